/*
 * Reads one value from the registration file and starts the command it holds. ReadRegisteredValue
 * scans the file line by line, SplitCommand cuts the value into program and parameters, and
 * StartCommand runs the program without waiting for it.
 */
#include "uninstall/Registration.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <spawn.h>
#include <vector>

extern char** environ;

namespace uninstall {

namespace {

// Far more than any registration holds.
constexpr std::size_t kMaxRegistrationBytes = std::size_t{1} << 20;

} // namespace

std::optional<std::string> ReadRegisteredValue(const std::string& path, const std::string& key,
                                               const std::string& name) {
    std::string text;
    if (!platform::ReadWholeFile(path, text, nullptr, kMaxRegistrationBytes)) {
        return std::nullopt;
    }
    const std::string keyLine = "[" + key + "]";
    const std::string prefix = name + "=";
    bool inKey = false;
    bool found = false;
    for (const std::string& line : platform::SplitLines(text)) {
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // A later section with the same key is searched too, and any other section header
            // stops the matching.
            inKey = line == keyLine;
            // Records that the key was seen, so a key without the value yields an empty string.
            found = found || inKey;
        } else if (inKey && line.compare(0, prefix.size(), prefix) == 0) {
            // The first matching line in the key wins, and later duplicates are ignored.
            return line.substr(prefix.size());
        }
    }
    return found ? std::optional<std::string>("") : std::nullopt;
}

Command SplitCommand(const std::string& command) {
    const size_t blank = command.find(' ');
    if (blank == std::string::npos) {
        return {command, ""};
    }
    return {command.substr(0, blank), command.substr(blank + 1)};
}

bool StartCommand(const Command& command) {
    // An empty program is refused before anything is spawned.
    if (command.program.empty()) {
        return false;
    }
    std::vector<char*> argv{const_cast<char*>(command.program.c_str())};
    if (!command.parameters.empty()) {
        argv.push_back(const_cast<char*>(command.parameters.c_str()));
    }
    // posix_spawn needs argv to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child gets a session of its own, apart from this process's terminal and group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failure =
        posix_spawn(&child, command.program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    // Only the spawn result counts; the child's pid is not kept and the child is not waited for.
    return failure == 0;
}

} // namespace uninstall
