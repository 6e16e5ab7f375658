#pragma once

#include <string>
#include <vector>

namespace platform {

// The game keeps text as Windows-1252 bytes; SDL and the tools speak UTF-8.

// The Unicode code point of a Windows-1252 byte, or 0 for the five bytes the code page leaves
// undefined.
char32_t Windows1252ToUnicode(unsigned char c);

// Undefined bytes become '?'.
std::string Windows1252ToUtf8(const std::string& text);

// Characters with no Windows-1252 form become missing.
std::string Utf8ToWindows1252(const std::string& text, char missing = '?');

// The lines of a text without their line ends: CR LF or LF alone, and a stray CR is never kept.
std::vector<std::string> SplitLines(const std::string& text);

} // namespace platform
