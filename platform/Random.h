#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The game's one random engine. It starts from a seed taken from the system's random source;
// tests and the inspect tool seed it to replay a run.
void SeedRandom(std::uint32_t seed);

// A whole number drawn uniformly from 0 to count - 1; 0 when count is below 1.
int RandomBelow(int count);

// The engine as it stands, and putting it back: a run saved and resumed draws the same numbers.
std::mt19937 RandomEngine();
void SetRandomEngine(const std::mt19937& engine);

} // namespace platform
