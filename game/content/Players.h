#pragma once

// Player character descriptions (.prs files in data/prs/).

#include "game/content/Sprites.h"
#include "game/presentation/Sound.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Sound slots of a character description, by kind.
enum TCharacterSound : int {
    csJump = 0,
    csLifeLost = 1,
    csDeath = 2,
    csTouchesPlayer = 3,
    csKillsPlayer = 4,
};

using TCharacterSounds = std::array<TSampleRef, 5>;

class TSrcPlayer {
  public:
    std::int32_t Life = 0;
    std::int32_t MaxLife = 0;
    std::vector<std::unique_ptr<TMovement>> Movements; // file order
    std::string FileName;                              // the full path read
    TCharacterSounds Sounds{};                         // slots 0 to 2 used
    std::vector<std::unique_ptr<TSprite>> Sprites;     // the sprites the movements show, each once
};

// Reads a player file (full path). Throws ContentError naming the file and line on a file that
// cannot be read or a malformed number; a missing picture or sound is logged, not fatal.
std::unique_ptr<TSrcPlayer> LoadPlayerSource(const std::string& path);
