#pragma once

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

// Shows the "Erreur fatale" box and asks the program to end; the end happens when control
// next returns to the main loop, so the caller's code after the call still runs.
void FatalError(const std::string& message);
bool FatalErrorRaised();
void ClearFatalError();

// The lines of a content file without their line ends (CR LF or LF alone; a stray CR is never
// kept). Throws ContentError when the file cannot be read.
std::vector<std::string> ReadContentLines(const std::string& path);

// A decimal integer with an optional sign, the whole text. Throws ContentError naming file and
// line (1-based) when the text is not one.
int ParseContentInt(const std::string& text, const std::string& file, int line);
