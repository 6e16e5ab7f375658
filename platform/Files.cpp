/*
 * File helpers for the game on POSIX and std::filesystem: finding content files whatever the case
 * of their names, reading a whole regular file under a size cap, replacing a file through a
 * temporary file and a rename, listing a folder's files by suffix and locating the program's
 * folder. ReadWholeFile resolves its path through ResolveContentPath, so callers may name content
 * in any case. Failures come back as false, with a reason text where the function offers one.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <strings.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

// Only the last component is matched case-insensitively; the folder must exist as written. The
// first match in directory order wins, and the path comes back unchanged when nothing matches or
// the folder cannot be read.
std::string ResolveContentPath(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        return path;
    }
    const fs::path wanted(path);
    const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    const std::string name = wanted.filename().string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0) {
            return (wanted.has_parent_path() ? folder / candidate : fs::path(candidate)).string();
        }
    }
    return path;
}

std::string TooLargeReason(std::size_t maxBytes) {
    // Whole units, rounded down: 3145728 gives 3 Mo, 1.5 MiB gives 1 Mo, 524288 gives 512 Ko.
    const std::string limit = maxBytes >= (std::size_t{1} << 20)
                                  ? std::to_string(maxBytes >> 20) + " Mo"
                                  : std::to_string(maxBytes >> 10) + " Ko";
    return "fichier trop volumineux (plus de " + limit + ")";
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* reason,
                   std::size_t maxBytes) {
    const auto fail = [reason](const std::string& why) {
        if (reason != nullptr) {
            *reason = why;
        }
        return false;
    };
    // Non-blocking, so that opening a pipe or a device that has no data never waits.
    const int fd = ::open(ResolveContentPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // When fstat itself fails, info stays zeroed and the reason is the generic one.
        const std::string why = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
        ::close(fd);
        return fail(why);
    }
    // Checked against the size at open, before anything is reserved.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(TooLargeReason(maxBytes));
    }
    std::string read;
    read.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                // A read interrupted by a signal is simply retried.
                continue;
            }
            const std::string why = std::strerror(errno);
            ::close(fd);
            return fail(why);
        }
        // The cap is checked again while reading, since the file can grow after fstat.
        if (read.size() + static_cast<size_t>(count) > maxBytes) {
            ::close(fd);
            return fail(TooLargeReason(maxBytes)); // it grew while being read
        }
        read.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    // bytes is only replaced on success; on every failure it keeps its earlier content.
    bytes = std::move(read);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    std::random_device random;
    // The temporary name does not grow with the target's, so that any name the folder accepts
    // can be saved.
    const fs::path temp =
        target.parent_path() / (".wobble-save-" + std::to_string(random()) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) {
        // An existing target's permissions carry over to the replacement; a new file keeps the
        // default ones.
        fs::permissions(temp, old.permissions(), ec);
    }
    // rename replaces an existing target; on failure the temporary file is removed and the target
    // is untouched.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be read, or an error midway, ends the listing with what was found so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        // The suffix match ignores case, so ".bmp" also lists "A.BMP"; an empty suffix lists every
        // regular file.
        if (name.size() >= suffix.size() &&
            strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0) {
            names.push_back(name);
        }
    }
    // Byte-wise order, so upper-case names sort before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ProgramDir() {
    std::error_code ec;
    // Linux's link to the running executable; when it cannot be read, the current folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "./";
    }
    return exe.parent_path().string() + "/";
}

} // namespace platform
