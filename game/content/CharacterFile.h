#pragma once

// What the player and enemy readers share: the file's lines, its sprites and its movements.

#include "game/base/Divers.h"
#include "game/content/Sprites.h"
#include "game/presentation/Sound.h"

#include <array>
#include <functional>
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

class TCharacterFile {
  public:
    // Reads the lines; throws ContentError when the file cannot be read.
    explicit TCharacterFile(std::string path);

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Lines() const { return lines_; }

    // The integer value of the line at index, inside range; ContentError naming file, line and
    // range otherwise.
    int Number(const std::string& value, size_t index, TContentRange range) const;

    // First pass: from the first line to the first movement header included. header is asked
    // first about every line and returns true when it took it; sprite headers and keys follow.
    void ReadSprites(const std::function<bool(const std::string&, size_t)>& header);

    // One line of the second pass: a movement header or key. Returns true when it was one.
    // restartOnLoad: a sprite loaded for the first time restarts its animation clock.
    bool ReadMovementLine(const std::string& line, size_t index, bool readsMArme,
                          bool restartOnLoad, std::vector<std::unique_ptr<TMovement>>& movements);

    // The sprites some movement uses; the others are freed unloaded.
    std::vector<std::unique_ptr<TSprite>> TakeLoadedSprites();

  private:
    std::string path_;
    std::vector<std::string> lines_;
    std::vector<std::unique_ptr<TSprite>> sprites_;
};

// Loads data/snd/fileName into the slot, releasing what it held.
void LoadCharacterSound(TCharacterSounds& sounds, int slot, const std::string& fileName);
