#pragma once

// The text layer of every line-based content format: reading a file into lines, the key lines,
// the numbers and their ranges, and the names a content file may give for another file.
// Comparisons are exact and case-sensitive; strings are Windows-1252 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What follows name + "=" when the line begins exactly with it, else the empty string.
std::string ValueOfName(const std::string& line, const std::string& name);

// What follows key when the line begins exactly with it, else the empty string.
std::string ValueOfKey(const std::string& line, const std::string& key);

// The characters from the third to the last but one: "[SWalk]" gives "Walk". A line of three
// characters or fewer gives the empty string.
std::string SectionName(const std::string& line);

// The lines of a content file without their line ends (CR LF, LF alone or CR alone). A file
// that starts with a UTF-8 or UTF-16 byte-order mark is converted to Windows-1252; Lost counts
// the characters that had no place in it (read as '?'), Encoding names the file's encoding.
// Throws ContentError, saying why, when the file cannot be read, is not a regular file or is
// larger than kMaxContentFileBytes; never lets an allocation failure out.
constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;
struct TContentText {
    std::vector<std::string> Lines;
    int Lost = 0;
    std::string Encoding;
};
TContentText ReadContentText(const std::string& path);

// The inclusive range a content number may take. Each range is chosen so that the game's
// arithmetic on values of two of them stays far from the 32-bit limits.
struct TContentRange {
    std::int32_t Min;
    std::int32_t Max;
};
constexpr TContentRange kSizeRange{0, 16384};              // picture, frame and glyph sizes
constexpr TContentRange kOffsetRange{-16384, 16384};       // points and offsets in a picture
constexpr TContentRange kPositionRange{-1000000, 1000000}; // level pixels
constexpr TContentRange kLevelSizeRange{0, 1000000};       // level pixels
constexpr TContentRange kRepeatRange{-100000, 100000};     // copies drawn or placed down
constexpr TContentRange kAmountRange{-1000000, 1000000};   // life, points, munitions, damage
constexpr TContentRange kSpeedRange{-1000000, 1000000};    // pixels per second (per second)
constexpr TContentRange kFrameCountRange{0, 16384};
constexpr TContentRange kRateRange{0, 1000}; // frames per second
constexpr TContentRange kSecondsRange{0, 86400};
constexpr TContentRange kAnyInt{INT32_MIN, INT32_MAX};

// A decimal integer with an optional sign, the whole text, inside range. Throws ContentError
// naming file, line (1-based) and the range when the text is not one or lies outside it.
int ParseContentInt(const std::string& text, const std::string& file, int line,
                    TContentRange range = kAnyInt);

// A value quoted for a message: the quote, the backslash and control bytes escaped ("\r",
// "\x1b"), cut after 80 characters with "..." when longer.
std::string QuotedValue(const std::string& text);

// A bare file name, as content files and network messages name other files: not empty, no
// folder, drive or "..", no control bytes.
bool IsBareFileName(const std::string& name);
