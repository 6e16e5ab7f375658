#pragma once

// Munitions (.mnt files in data/mnt/): what a weapon fires. Every munition loaded stays in the
// registry until the program ends; network messages name munitions by their load number.

#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// What a projectile does when it hits an obstacle.
enum TOnCollision : std::uint8_t {
    ocRebound = 0,
    ocExplode = 1,
    ocStop = 2,
    ocDisappear = 3,
};

enum TLaunchStyle : std::uint8_t {
    lsHorizontal = 0,
    lsVertUp = 1,
    lsVertDown = 2,
};

// A 3 x 3 table indexed by direction: [x + 1][y + 1], x and y from -1 to +1 (x +1 right, y +1
// down).
template <typename T> using TDirectionTable = std::array<std::array<T, 3>, 3>;

// One projectile picture and the directions it is meant for.
class TProjectile {
  public:
    bool HasStyle(int x, int y) const { return ShootStyles[x + 1][y + 1]; }

    TSurfaceRef Surface;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    TDirectionTable<bool> ShootStyles{};
    bool UsesTransparency = false;
    std::int32_t TransX = 0;
    std::int32_t TransY = 0;
};

class TMunition {
  public:
    // The picture drawn for a projectile moving in direction (x, y), signs from -1 to +1.
    TProjectile* Picture(int x, int y) const { return ByDirection[x + 1][y + 1]; }

    std::vector<std::unique_ptr<TProjectile>> Projectiles; // file order
    TDirectionTable<TProjectile*> ByDirection{};           // references into Projectiles
    TSurfaceRef PreviewSurface;
    std::int32_t PrevWidth = 0;
    std::int32_t PrevHeight = 0;
    bool PreviewUsesTransparency = false;
    std::int32_t PreviewTransX = 0;
    std::int32_t PreviewTransY = 0;
    // Collision rectangle of a projectile, from its position.
    std::int32_t ConsistantTop = 0;
    std::int32_t ConsistantBottom = 0;
    std::int32_t ConsistantLeft = 0;
    std::int32_t ConsistantRight = 0;
    std::int32_t Velocity = 0;
    std::int32_t RSLose = 0;
    std::int32_t Damage = 0;
    std::int32_t Range = 0;
    std::int32_t Delay = 0;
    std::int32_t Weight = 0;
    std::int32_t VitInitX = 0;
    std::int32_t VitInitY = 0;
    float Frequency = 0;
    bool UsesGravity = false;
    TOnCollision OnCollision = ocRebound;
    std::int32_t Id = 0; // load number
    std::string Name;    // the file name less its last four characters
    TSampleRef SndOnShoot;
    TSampleRef SndOnExplosion;
    TSampleRef SndOnRebounce;
    TLaunchStyle LaunchStyle = lsHorizontal;
};

// Every munition loaded during the run, newest first.
using TMunitionRegistry = std::list<std::unique_ptr<TMunition>>;
const TMunitionRegistry& MunitionRegistry();

// Reads data/mnt/fileName into a new registered munition (a new one at every call) and returns
// it. The load number is taken first, so a file that fails still uses one. Throws ContentError
// naming the file and line when the file cannot be read or a number is malformed.
TMunition* LoadMunition(const std::string& fileName);

// Puts the munition at the head of the registry, which owns it from then on.
TMunition* RegisterMunition(std::unique_ptr<TMunition> munition);

// Whether candidate should take direction (x, y) from holder.
bool PrefersImage(const TProjectile& candidate, const TProjectile& holder, int x, int y);

// Gives every direction a picture: the first picture holds them all until a later one wins one
// by PrefersImage.
void BuildByDirection(TMunition& munition);
