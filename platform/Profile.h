#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A private-profile file held in memory: "[Section]" header lines, then "Key=Value" lines.
// Section and key names compare case-insensitively; values are cut at 255 characters; anything
// missing reads as the empty string. Lines it does not understand are kept as they are.
class Profile {
  public:
    Profile() = default;
    // From the text of a file, already in Windows-1252 (see DecodeTextFile).
    explicit Profile(const std::string& text);

    std::string Get(const std::string& section, const std::string& key) const;
    // Replaces the value, or adds the key at the end of its section, or the section at the end.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // The file's text, CR LF line ends.
    std::string Text() const;

  private:
    std::vector<std::string> lines_;
};

// The largest profile file read: far more than any settings file holds.
inline constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;

// Reads the profile file at path, a byte-order mark (UTF-8, UTF-16) read as the content files'.
// A missing file is an empty profile; false, with the reason, when the file exists but cannot
// be read (not a regular file, larger than kMaxProfileBytes, ...).
bool LoadProfile(const std::string& path, Profile& profile, std::string* reason = nullptr);

// Writes the whole profile through a temporary file renamed over the old one, which keeps the
// old file's permissions. False when it cannot be written.
bool SaveProfile(const std::string& path, const Profile& profile);

} // namespace platform
