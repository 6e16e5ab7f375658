/*
 * Keeps a profile file as its list of lines and edits it in place. Get and Set walk the lines
 * while tracking which section header came last, and Text joins the lines back, so lines that
 * neither method understands survive a load and save unchanged. LoadProfile decodes the file's
 * bytes into text before splitting it, and SaveProfile writes Text in one piece.
 */
#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <strings.h>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr size_t kMaxValue = 255;

std::string Trim(const std::string& s) {
    // Only spaces and tabs are trimmed; a line holding nothing else comes back empty.
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The section named by a "[Name]" line, or false when the line is not a section header.
bool SectionOf(const std::string& line, std::string& name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') {
        return false;
    }
    // The name ends at the first ']' and anything after it is ignored: "[Keys] x" names "Keys".
    const size_t close = t.find(']');
    if (close == std::string::npos) {
        return false;
    }
    name = Trim(t.substr(1, close - 1));
    return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value) {
    // Splits at the first '=', so "A=b=c" gives key "A" and value "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat counts a symbolic link as existing even when what it points to is missing.
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

Profile::Profile(const std::string& text) : lines_(SplitLines(text)) {}

std::string Profile::Get(const std::string& section, const std::string& key) const {
    bool inSection = false;
    // Every section with a matching name is searched in file order, and the first matching key
    // wins.
    for (const std::string& line : lines_) {
        std::string name;
        if (SectionOf(line, name)) {
            inSection = SameName(name, section);
            continue;
        }
        std::string k;
        std::string v;
        if (inSection && KeyOf(line, k, v) && SameName(k, key)) {
            return v.substr(0, kMaxValue);
        }
    }
    return "";
}

void Profile::Set(const std::string& section, const std::string& key, const std::string& value) {
    bool inSection = false;
    bool sectionFound = false;
    size_t sectionEnd = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string name;
        if (SectionOf(lines_[i], name)) {
            // Only the first section with the name is edited: the scan stops at the header that
            // follows it.
            if (inSection) {
                break;
            }
            inSection = SameName(name, section);
            if (inSection) {
                sectionFound = true;
                sectionEnd = i + 1;
            }
            continue;
        }
        std::string k;
        std::string v;
        if (inSection) {
            if (KeyOf(lines_[i], k, v) && SameName(k, key)) {
                // The file's spelling of the key is kept; the value is stored whole, and Get cuts
                // it only when reading.
                lines_[i] = k + "=" + value;
                return;
            }
            // sectionEnd follows the last non-blank line, so a new key goes before the blank lines
            // that part this section from the next.
            if (!Trim(lines_[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    const std::string entry = key + "=" + value;
    if (sectionFound) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
        return;
    }
    // A blank line parts the new section from the text above it, unless the text is empty or
    // already ends with a blank line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) {
        lines_.emplace_back();
    }
    lines_.push_back("[" + section + "]");
    lines_.push_back(entry);
}

std::string Profile::Text() const {
    std::string out;
    for (const std::string& line : lines_) {
        // Every line, the last one included, ends with CR LF.
        out += line + "\r\n";
    }
    return out;
}

bool LoadProfile(const std::string& path, Profile& profile, std::string* reason) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, reason, kMaxProfileBytes)) {
        // A read failure on a missing path gives an empty profile; on a path that exists it is an
        // error, and profile is left as it was.
        if (Exists(path)) {
            return false;
        }
        bytes.clear();
    }
    profile = Profile(DecodeTextFile(bytes));
    return true;
}

bool SaveProfile(const std::string& path, const Profile& profile) {
    return WriteFileAtomically(path, profile.Text());
}

} // namespace platform
