/*
 * Builds a player description from a character file. The life and jump-grace values are copied
 * from the parsed record, and movements and sprites are taken from the built parts. Only the jump,
 * life-lost and death sound slots that have a name are loaded.
 */
#include "game/content/Players.h"

#include "game/base/Divers.h"
#include "game/content/CharacterFile.h"

std::unique_ptr<TSrcPlayer> LoadPlayerSource(const std::string& path) {
    const TCharacterRecord record =
        ReadCharacter(ReadContentLines(path), path, TCharacterKind::Player);
    auto player = std::make_unique<TSrcPlayer>();
    player->Life = record.Life;
    player->MaxLife = record.MaxLife;
    player->CoyoteMs = record.CoyoteMs;
    player->JumpBufferMs = record.JumpBufferMs;
    player->FileName = path;
    TCharacterParts parts = BuildCharacterParts(record, false);
    player->Movements = std::move(parts.Movements);
    for (const int slot : {csJump, csLifeLost, csDeath}) {
        if (!record.Sounds[static_cast<size_t>(slot)].empty()) {
            LoadCharacterSound(player->Sounds, slot, record.Sounds[static_cast<size_t>(slot)]);
        }
    }
    // Moving the unique_ptrs keeps the sprites at their addresses, so the movements' Sprite
    // pointers stay valid.
    player->Sprites = std::move(parts.Sprites);
    return player;
}
