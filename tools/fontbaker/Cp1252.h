// Windows-1252, the code page of the game's text, as seen from Unicode tools.
#pragma once

#include <string>

namespace wobble::tools {

// The Unicode code point of a Windows-1252 byte, or 0 for the five bytes the code page leaves
// undefined.
char32_t Cp1252ToUnicode(unsigned char c);

// UTF-8 text of Windows-1252 bytes; undefined bytes become '?'.
std::string Cp1252ToUtf8(const std::string& text);

// UTF-8 encoding of one code point of the Basic Multilingual Plane.
std::string Utf8(char32_t cp);

} // namespace wobble::tools
