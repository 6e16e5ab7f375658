#pragma once

// Key lines of the content readers: a line holds key K (its "=" included) when it begins
// exactly with K; an empty value counts as absent.

#include "game/base/Divers.h"

#include <string>

// True, with the value, when the line holds key with a non-empty value.
inline bool KeyValue(const std::string& line, const std::string& key, std::string& value) {
    value = ValueOfKey(line, key);
    return !value.empty();
}

inline bool StartsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// The text without its last four characters (an extension such as ".mnt"); empty when it has
// four characters or fewer.
inline std::string WithoutExtension(const std::string& text) {
    return text.size() > 4 ? text.substr(0, text.size() - 4) : std::string();
}

// The line number (1-based) of the line at index, for errors.
inline int LineNumber(size_t index) {
    return static_cast<int>(index) + 1;
}
