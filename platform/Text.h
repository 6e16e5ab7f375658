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

// Characters with no Windows-1252 form become missing; *lost, when given, counts them.
std::string Utf8ToWindows1252(const std::string& text, char missing = '?', int* lost = nullptr);

// The bytes of a text file as Windows-1252. A file that starts with a UTF-8, UTF-16 LE or
// UTF-16 BE byte-order mark is converted from that encoding, the mark dropped, characters the
// code page lacks becoming '?' (counted in *lost); any other file is Windows-1252 already.
// *encoding, when given, names the encoding found ("" for Windows-1252).
std::string DecodeTextFile(const std::string& bytes, int* lost = nullptr,
                           std::string* encoding = nullptr);

// The lines of a text without their line ends: CR LF, LF alone or CR alone.
std::vector<std::string> SplitLines(const std::string& text);

} // namespace platform
