#include "game/content/Players.h"

#include "game/content/CharacterFile.h"
#include "game/content/ContentKeys.h"

namespace {

// Sound keys of a player file and their slots.
struct TSoundKey {
    const char* Key;
    int Slot;
};

constexpr TSoundKey kPlayerSounds[] = {
    {"SoundOnJump=", csJump},
    {"SoundOnLifeLose=", csLifeLost},
    {"SoundOnDeath=", csDeath},
};

constexpr TContentRange kJumpGraceRange{0, 1000};

} // namespace

std::unique_ptr<TSrcPlayer> LoadPlayerSource(const std::string& path) {
    TCharacterFile file(path);
    std::int32_t life = 0;
    std::int32_t maxLife = 0;
    std::int32_t coyoteMs = kDefaultJumpGraceMs;
    std::int32_t jumpBufferMs = kDefaultJumpGraceMs;
    file.ReadSprites([&](const std::string& line, size_t index) {
        std::string value;
        if (KeyValue(line, "MaxLife=", value)) {
            maxLife = file.Number(value, index, kAmountRange);
            return true;
        }
        if (KeyValue(line, "Life=", value)) {
            life = file.Number(value, index, kAmountRange);
            return true;
        }
        if (KeyValue(line, "CoyoteMs=", value)) {
            coyoteMs = file.Number(value, index, kJumpGraceRange);
            return true;
        }
        if (KeyValue(line, "JumpBufferMs=", value)) {
            jumpBufferMs = file.Number(value, index, kJumpGraceRange);
            return true;
        }
        return false;
    });

    auto player = std::make_unique<TSrcPlayer>();
    player->Life = life;
    player->MaxLife = maxLife;
    player->CoyoteMs = coyoteMs;
    player->JumpBufferMs = jumpBufferMs;
    player->FileName = path;
    for (size_t index = 0; index < file.Lines().size(); ++index) {
        const std::string& line = file.Lines()[index];
        if (file.ReadMovementLine(line, index, true, false, player->Movements)) {
            continue;
        }
        std::string value;
        for (const TSoundKey& sound : kPlayerSounds) {
            if (KeyValue(line, sound.Key, value)) {
                LoadCharacterSound(player->Sounds, sound.Slot, value);
            }
        }
    }
    player->Sprites = file.TakeLoadedSprites();
    return player;
}
