#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Line utilities shared by every content reader. Comparisons are exact and case-sensitive.

// The first count characters of text (all of it when shorter).
std::string LeftChars(const std::string& text, int count);

// The characters from the third to the last but one: "[SWalk]" gives "Walk". A line of three
// characters or fewer gives the empty string.
std::string SectionName(const std::string& line);

// What follows name + "=" when the line begins exactly with it, else the empty string.
std::string ValueOfName(const std::string& line, const std::string& name);

// What follows key when the line begins exactly with it, else the empty string.
std::string ValueOfKey(const std::string& line, const std::string& key);

// Writes the message to the log, shows the "Erreur fatale" box (standard error when no box can
// be shown) and asks the program to end with a failure status; the end happens when control
// next returns to the main loop, so the caller's code after the call still runs.
void FatalError(const std::string& message);
bool FatalErrorRaised();
void ClearFatalError();

// The lines of a content file without their line ends (CR LF, LF alone or CR alone). A file
// that starts with a UTF-8 or UTF-16 byte-order mark is converted to Windows-1252, with a log
// line when characters had no place in it. Throws ContentError, saying why, when the file cannot
// be read or is larger than kMaxContentFileBytes; never lets an allocation failure out.
constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;
std::vector<std::string> ReadContentLines(const std::string& path);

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

// a + b, held at the 32-bit limits instead of overflowing.
std::int32_t AddClamped(std::int32_t a, std::int32_t b);
