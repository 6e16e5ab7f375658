#pragma once

#include <string>
#include <vector>

namespace platform {

// The path to open for a content file: the path itself when it exists, otherwise the one entry
// of its folder whose name matches case-insensitively (content made on a case-insensitive file
// system names files in any case), otherwise the path unchanged.
std::string ResolveContentPath(const std::string& path);

// Whole file as bytes; false when it cannot be read, with the reason in *reason when asked
// ("No such file or directory", "is a folder", ...).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* reason = nullptr);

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
