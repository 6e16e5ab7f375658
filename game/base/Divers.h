#pragma once

#include "shared/content/ContentText.h"

#include <cstdint>
#include <string>
#include <vector>

// Line utilities shared by every content reader. Comparisons are exact and case-sensitive.

// The first count characters of text (all of it when shorter).
std::string LeftChars(const std::string& text, int count);

// Writes the message to the log, shows the "Erreur fatale" box (standard error when no box can
// be shown) and asks the program to end with a failure status; the end happens when control
// next returns to the main loop, so the caller's code after the call still runs.
void FatalError(const std::string& message);
bool FatalErrorRaised();
void ClearFatalError();

// The lines of a content file, as ReadContentText reads them, with a log line when characters
// had no place in Windows-1252.
std::vector<std::string> ReadContentLines(const std::string& path);

// a + b, held at the 32-bit limits instead of overflowing.
std::int32_t AddClamped(std::int32_t a, std::int32_t b);
