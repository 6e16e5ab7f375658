#pragma once

#include <string>

namespace platform {

// Private-profile files: "[Section]" header lines, then "Key=Value" lines. Section and key
// names compare case-insensitively; values are cut at 255 characters; anything missing reads
// as the empty string.
std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key);

// Writes one value, creating the file and the section when missing, through a temporary file
// renamed over the old one that keeps its permissions. False when the file cannot be written,
// or exists and cannot be read (it is then left as it was).
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

} // namespace platform
