/*
 * Keeps one Mersenne Twister behind every draw, made on first use with a seed from
 * std::random_device; RandomEngine returns a copy of it and SetRandomEngine overwrites it.
 */
#include "platform/Random.h"

#include <random>

namespace platform {

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace

void SeedRandom(std::uint32_t seed) {
    Engine().seed(seed);
}

int RandomBelow(int count) {
    if (count < 1) {
        return 0;
    }
    std::uniform_int_distribution<int> pick(0, count - 1);
    return pick(Engine());
}

std::mt19937 RandomEngine() {
    return Engine();
}

void SetRandomEngine(const std::mt19937& engine) {
    Engine() = engine;
}

} // namespace platform
