#pragma once

// Player character descriptions (.prs files in data/prs/).

#include "game/content/CharacterFile.h"
#include "game/content/Sprites.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSrcPlayer {
  public:
    std::int32_t Life = 0;
    std::int32_t MaxLife = 0;
    // How forgiving the jump is, in milliseconds ("CoyoteMs=", "JumpBufferMs=", 100 when absent):
    // a jump is still taken this long after walking off a ledge, and a jump pressed this long
    // before landing is taken on landing, once for each press. 0 takes a jump only while
    // standing, and then whenever the key is held.
    std::int32_t CoyoteMs = kDefaultJumpGraceMs;
    std::int32_t JumpBufferMs = kDefaultJumpGraceMs;
    std::vector<std::unique_ptr<TMovement>> Movements; // file order
    std::string FileName;                              // the full path read
    TCharacterSounds Sounds{};                         // slots 0 to 2 used
    std::vector<std::unique_ptr<TSprite>> Sprites;     // the sprites the movements show, each once
};

// Reads a player file (full path). Throws ContentError naming the file and line on a file that
// cannot be read or a malformed number; a missing picture or sound is logged, not fatal.
std::unique_ptr<TSrcPlayer> LoadPlayerSource(const std::string& path);
