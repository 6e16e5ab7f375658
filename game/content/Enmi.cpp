#include "game/content/Enmi.h"

#include "game/base/Debugger.h"
#include "game/content/CharacterFile.h"
#include "game/content/ContentKeys.h"
#include "game/content/MunitionLoader.h"
#include "game/presentation/Sound.h"
#include "shared/content/ContentError.h"

namespace {

struct TSoundKey {
    const char* Key;
    int Slot;
};

constexpr TSoundKey kEnemySounds[] = {
    {"SoundOnLifeLose=", csLifeLost},
    {"SoundOnDeath=", csDeath},
    {"SoundOnPlayerLifeLose=", csTouchesPlayer},
    {"SoundOnPlayerDeath=", csKillsPlayer},
};

// The enemy's weapon; a munition that cannot be read leaves it unarmed.
TMunition* LoadWeapon(const std::string& fileName, const std::string& path) {
    try {
        return LoadMunition(fileName);
    } catch (const ContentError& error) {
        WriteLog("PANIC MODE : Could not load munition " + fileName + " for " + path + " : " +
                 error.what());
        return nullptr;
    }
}

// One header line of the second pass; true when the line was one.
bool ReadEnemyHeader(TCharacterFile& file, TSrcEnnemy& enemy, const std::string& line,
                     size_t index) {
    std::string value;
    const auto field = [&](const char* key, std::int32_t& target, TContentRange range) {
        if (!KeyValue(line, key, value)) {
            return false;
        }
        target = file.Number(value, index, range);
        return true;
    };
    if (field("StartLife=", enemy.StartLife, kAmountRange)) {
        return true;
    }
    if (KeyValue(line, "Arme=", value)) {
        enemy.Arme = LoadWeapon(value, file.Path());
        return true;
    }
    if (field("HorMovement=", enemy.HorMovement, kPositionRange) ||
        field("VertMovement=", enemy.VertMovement, kPositionRange) ||
        field("Damage=", enemy.Damage, kAmountRange)) {
        return true;
    }
    if (KeyValue(line, "CanFly=", value)) {
        enemy.CanFly = value == "True";
        return true;
    }
    for (const TSoundKey& sound : kEnemySounds) {
        if (KeyValue(line, sound.Key, value)) {
            LoadCharacterSound(enemy.Sounds, sound.Slot, value);
            if (enemy.Sounds[sound.Slot] != nullptr) {
                SetSoundVolume(enemy.Sounds[sound.Slot], 255);
            }
            return true;
        }
    }
    if (KeyValue(line, "Consistant=", value)) {
        enemy.Consistant = value == "True";
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<TSrcEnnemy> LoadEnemySource(const std::string& path) {
    TCharacterFile file(path);
    file.ReadSprites([](const std::string&, size_t) { return false; });

    auto enemy = std::make_unique<TSrcEnnemy>();
    enemy->FileName = path;
    for (size_t index = 0; index < file.Lines().size(); ++index) {
        const std::string& line = file.Lines()[index];
        if (!ReadEnemyHeader(file, *enemy, line, index)) {
            file.ReadMovementLine(line, index, false, true, enemy->Movements);
        }
    }
    enemy->Sprites = file.TakeLoadedSprites();
    return enemy;
}

bool IsArmoured(const TSrcEnnemy& source) {
    return source.StartLife == -1;
}

std::int32_t StartingLife(const TSrcEnnemy& source) {
    return IsArmoured(source) ? kArmouredLife : source.StartLife;
}
