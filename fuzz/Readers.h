#pragma once

// The content readers (and the network message handler) as fuzzing targets: each takes the bytes of
// one file, hands them to its reader in a headless game and returns once the reader has accepted or
// refused them. A refusal is the reader's own error; anything else (a crash, a sanitizer report,
// another exception) is a finding.

#include <string>
#include <vector>

namespace fuzz {

struct TReaderTarget {
    const char* Name;
    void (*Feed)(const std::string& bytes);
};

// Every target: level (with its bounds), bound, element, character, munition, world, font, bmp, and
// message (what the other machine of a network game sends).
const std::vector<TReaderTarget>& ReaderTargets();

// The target of that name, or null.
const TReaderTarget* FindReaderTarget(const std::string& name);

// Starts a headless game over a fresh folder holding a copy of contentDir (the demo's text
// content, so that a level can name its elements, bounds and characters). Message boxes and
// log lines are dropped. Once per process; StopReaders ends it.
void StartReaders(const std::string& contentDir);
void StopReaders();

} // namespace fuzz
