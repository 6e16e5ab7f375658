#pragma once

#include <cstdint>

// How long the level in play has been played: the rules' steps added up, so that the screens
// shown over the level (pause, questions) do not count. The screens that start a level set it
// back to zero.
void ResetLevelTime();
void AddLevelTime(float seconds);
std::int64_t LevelTimeMs();
