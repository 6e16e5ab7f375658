/*
 * Builds an enemy description from a character file. ReadCharacter turns the file's lines into a
 * record, and its scalar fields are copied. The named munition is loaded through the munition
 * loader. Movements and sprites come from BuildCharacterParts, and the four enemy sound slots are
 * loaded. IsArmoured and StartingLife read StartLife -1 as armour worth kArmouredLife.
 */
#include "game/content/Enmi.h"

#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/content/CharacterFile.h"
#include "game/content/MunitionLoader.h"
#include "game/presentation/Sound.h"
#include "shared/content/ContentError.h"

namespace {

// The enemy's weapon; a munition that cannot be read leaves it unarmed.
TMunition* LoadWeapon(const std::string& fileName, const std::string& path) {
    // LoadMunition registers a new munition on success; on a ContentError nothing is registered,
    // though a load number is still used.
    try {
        return LoadMunition(fileName);
    } catch (const ContentError& error) {
        WriteLog("PANIC MODE : Could not load munition " + fileName + " for " + path + " : " +
                 error.what());
        return nullptr;
    }
}

} // namespace

std::unique_ptr<TSrcEnnemy> LoadEnemySource(const std::string& path) {
    const TCharacterRecord record =
        ReadCharacter(ReadContentLines(path), path, TCharacterKind::Enemy);
    auto enemy = std::make_unique<TSrcEnnemy>();
    enemy->FileName = path;
    enemy->StartLife = record.StartLife;
    enemy->HorMovement = record.HorMovement;
    enemy->VertMovement = record.VertMovement;
    enemy->Damage = record.Damage;
    enemy->CanFly = record.CanFly;
    enemy->Consistant = record.Consistant;
    // An empty "Arme" name leaves Arme null without a log entry, unlike a munition that fails to
    // load.
    if (!record.Arme.empty()) {
        enemy->Arme = LoadWeapon(record.Arme, path);
    }
    TCharacterParts parts = BuildCharacterParts(record, true);
    enemy->Movements = std::move(parts.Movements);
    // Only these four slots are filled; an empty name skips its slot.
    for (const int slot : {csLifeLost, csDeath, csTouchesPlayer, csKillsPlayer}) {
        const std::string& fileName = record.Sounds[static_cast<size_t>(slot)];
        if (fileName.empty()) {
            continue;
        }
        LoadCharacterSound(enemy->Sounds, slot, fileName);
        // The volume is set only when the slot actually received a sample.
        if (enemy->Sounds[slot] != nullptr) {
            SetSoundVolume(enemy->Sounds[slot], 255);
        }
    }
    // Moving the vector of unique_ptrs keeps each sprite at its address, so the Sprite pointers
    // held by Movements stay valid.
    enemy->Sprites = std::move(parts.Sprites);
    return enemy;
}

bool IsArmoured(const TSrcEnnemy& source) {
    return source.StartLife == -1;
}

std::int32_t StartingLife(const TSrcEnnemy& source) {
    // StartLife -1 gives 4 (kArmouredLife); StartLife 3 gives 3.
    return IsArmoured(source) ? kArmouredLife : source.StartLife;
}
