#pragma once

// What the player and enemy loaders share: turning a character record's sprites and movements
// into the game's, with their pictures, and its sounds.

#include "game/content/Sprites.h"
#include "game/presentation/Sound.h"
#include "shared/content/CharacterFile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Sound slots of a character description, by kind.
enum TCharacterSound : int {
    csJump = kSoundJump,
    csLifeLost = kSoundLifeLost,
    csDeath = kSoundDeath,
    csTouchesPlayer = kSoundTouchesPlayer,
    csKillsPlayer = kSoundKillsPlayer,
};

using TCharacterSounds = std::array<TSampleRef, kCharacterSoundCount>;

// The movements of the record, in file order, and the sprites they show, each once, in file
// order. A movement shows the first sprite of its name; each sprite a movement named gets its
// picture (keyed when transparent) and, with restartOnLoad, a fresh animation clock. A sprite
// that no movement named is not kept.
struct TCharacterParts {
    std::vector<std::unique_ptr<TMovement>> Movements;
    std::vector<std::unique_ptr<TSprite>> Sprites;
};
TCharacterParts BuildCharacterParts(const TCharacterRecord& character, bool restartOnLoad);

// Loads data/snd/fileName into the slot, releasing what it held.
void LoadCharacterSound(TCharacterSounds& sounds, int slot, const std::string& fileName);
