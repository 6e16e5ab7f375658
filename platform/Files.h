#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The path to open for a content file: the path itself when it exists, otherwise the one entry
// of its folder whose name matches case-insensitively (content made on a case-insensitive file
// system names files in any case), otherwise the path unchanged.
std::string ResolveContentPath(const std::string& path);

// The largest file ReadWholeFile takes unless told otherwise: well above every content file and
// picture, well below what would exhaust memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// Whole file as bytes; false when it cannot be read, with the reason in *reason when asked
// ("No such file or directory", "is a folder", ...). Only regular files are read, and only up
// to maxBytes: the size is checked on the opened file before anything is read, and a file that
// grows past it meanwhile is refused too.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* reason = nullptr,
                   std::size_t maxBytes = kMaxReadBytes);

// The reason ReadWholeFile gives for a file larger than maxBytes, in the users' language.
std::string TooLargeReason(std::size_t maxBytes);

// Writes to a temporary file in the same folder, then renames it over path, so a failed save
// never destroys the old file; the new file keeps the old one's permissions. False (and the old
// file untouched) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Names (not paths) of the regular files of folder whose name ends with suffix
// (case-insensitive), sorted by name so that every machine lists them in the same order.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix);

// Folder of the running program, ending with '/'.
std::string ProgramDir();

} // namespace platform
