#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <filesystem>
#include <strings.h>
#include <system_error>
#include <vector>

namespace platform {

namespace {

constexpr size_t kMaxValue = 255;

std::string Trim(const std::string& s) {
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
    const size_t close = t.find(']');
    if (close == std::string::npos) {
        return false;
    }
    name = Trim(t.substr(1, close - 1));
    return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

} // namespace

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        return "";
    }
    bool inSection = false;
    for (const std::string& line : SplitLines(text)) {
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

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
    // A file that exists but cannot be read is left alone: writing it from nothing would lose
    // every other value it holds.
    std::string text;
    std::error_code ec;
    if (!ReadWholeFile(path, text) && (std::filesystem::exists(path, ec) || ec)) {
        return false;
    }
    std::vector<std::string> lines = SplitLines(text);
    const std::string entry = key + "=" + value;
    bool inSection = false;
    bool sectionFound = false;
    bool written = false;
    size_t sectionEnd = 0;
    for (size_t i = 0; i < lines.size() && !written; ++i) {
        std::string name;
        if (SectionOf(lines[i], name)) {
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
            if (KeyOf(lines[i], k, v) && SameName(k, key)) {
                lines[i] = k + "=" + value;
                written = true;
            } else if (!Trim(lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!written) {
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
        } else {
            if (!lines.empty() && !Trim(lines.back()).empty()) {
                lines.emplace_back();
            }
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\r\n";
    }
    return WriteFileAtomically(path, out);
}

} // namespace platform
