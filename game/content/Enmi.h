#pragma once

// Enemy character descriptions (.enm files in data/enm/).

#include "game/content/Players.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMunition;

class TSrcEnnemy {
  public:
    std::int32_t StartLife = 0; // -1: an armoured enemy (see IsArmoured)
    std::int32_t HorMovement = 0;
    std::int32_t VertMovement = 0;
    bool Consistant = false;
    bool CanFly = false;
    TCharacterSounds Sounds{}; // slots 1 to 4 used
    std::vector<std::unique_ptr<TMovement>> Movements;
    std::string FileName;      // the full path read
    TMunition* Arme = nullptr; // held by the munition registry
    std::int32_t Damage = 0;
    std::vector<std::unique_ptr<TSprite>> Sprites; // the sprites the movements show, each once
};

// Reads an enemy file (full path). Throws ContentError naming the file and line on a file that
// cannot be read or a malformed number. An "Arme=" munition that cannot be read leaves the
// enemy unarmed and is logged.
std::unique_ptr<TSrcEnnemy> LoadEnemySource(const std::string& path);

// An armoured enemy (StartLife -1) wears a shell: explosions never hurt it, and a shot hurts it
// only when it strikes at least kArmourPiercingDamage without exploding; other shots glance off.
inline constexpr std::int32_t kArmouredLife = 4;
inline constexpr std::int32_t kArmourPiercingDamage = 2;

bool IsArmoured(const TSrcEnnemy& source);

// The life an enemy of this description starts a level with.
std::int32_t StartingLife(const TSrcEnnemy& source);
