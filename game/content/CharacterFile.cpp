/*
 * Builds a character's game sprites and movements from its record and loads its sounds. Every
 * sprite record first becomes a TSprite, and movements find theirs by name. Only sprites named in
 * SpritesNamed get their pictures, and only those loaded sprites are handed over with the
 * movements.
 */
#include "game/content/CharacterFile.h"

#include "game/base/AppPaths.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"

namespace {

// Copies the record's frame layout and key pixel; the picture itself comes later through
// LoadPicture.
std::unique_ptr<TSprite> MakeSprite(const TCharacterSprite& record) {
    auto sprite = std::make_unique<TSprite>();
    sprite->FileName = record.Name;
    sprite->TopLeftX = record.TopLeftX;
    sprite->TopLeftY = record.TopLeftY;
    sprite->BottomRightX = record.BottomRightX;
    sprite->BottomRightY = record.BottomRightY;
    sprite->PictureWidth = record.PictureWidth;
    sprite->PictureHeight = record.PictureHeight;
    sprite->FramesCount = record.FramesCount;
    sprite->FrameWidth = record.FrameWidth;
    sprite->FrameHeight = record.FrameHeight;
    sprite->FrameSep = record.FrameSep;
    sprite->FPS = record.FPS;
    sprite->Transparent = record.Transparent;
    sprite->TransColorX = record.TransColorX;
    sprite->TransColorY = record.TransColorY;
    return sprite;
}

// Copies the record's numbers; the caller sets Sprite after resolving the name.
std::unique_ptr<TMovement> MakeMovement(const TCharacterMovement& record) {
    auto movement = std::make_unique<TMovement>();
    movement->Increase = record.Increase;
    movement->Speed = record.Speed;
    movement->Direction = record.Direction;
    movement->Jump = record.Jump;
    movement->Down = record.Down;
    movement->MArme = record.MArme;
    movement->Alternative = record.Alternative;
    movement->Derapage = record.Derapage;
    movement->Period = record.Period;
    movement->MMinLife = record.MMinLife;
    movement->MMaxLife = record.MMaxLife;
    return movement;
}

void LoadPicture(TSprite& sprite, bool restartOnLoad) {
    sprite.Surface = LoadSurface(DataPath("bmp", sprite.FileName));
    if (sprite.Transparent) {
        // The colour key is the colour of the picture's pixel at (TransColorX, TransColorY).
        SetColorKeyFromPixel(sprite.Surface, sprite.TransColorX, sprite.TransColorY);
    }
    // Marked so that a name listed twice loads its picture once, and so that the sprite is kept in
    // the result.
    sprite.Loaded = true;
    if (restartOnLoad) {
        RestartAnimation(&sprite);
    }
}

} // namespace

TCharacterParts BuildCharacterParts(const TCharacterRecord& character, bool restartOnLoad) {
    std::vector<std::unique_ptr<TSprite>> sprites;
    for (const TCharacterSprite& record : character.Sprites) {
        sprites.push_back(MakeSprite(record));
    }
    // Returns the first sprite whose FileName matches, so a duplicate name resolves to the earlier
    // record; null when none matches.
    const auto find = [&sprites](const std::string& name) -> TSprite* {
        for (const std::unique_ptr<TSprite>& sprite : sprites) {
            if (sprite->FileName == name) {
                return sprite.get();
            }
        }
        return nullptr;
    };
    for (const std::string& name : character.SpritesNamed) {
        TSprite* sprite = find(name);
        if (sprite != nullptr && !sprite->Loaded) {
            LoadPicture(*sprite, restartOnLoad);
        }
    }
    TCharacterParts parts;
    for (const TCharacterMovement& record : character.Movements) {
        parts.Movements.push_back(MakeMovement(record));
        // An empty sprite name leaves the movement without a sprite.
        parts.Movements.back()->Sprite = record.Sprite.empty() ? nullptr : find(record.Sprite);
    }
    for (std::unique_ptr<TSprite>& sprite : sprites) {
        if (sprite->Loaded) {
            // Moving the unique_ptr keeps the TSprite at its address, so movements pointing to it
            // still hold; sprites left behind are destroyed with the local vector.
            parts.Sprites.push_back(std::move(sprite));
        }
    }
    return parts;
}

void LoadCharacterSound(TCharacterSounds& sounds, int slot, const std::string& fileName) {
    // Assigning the new reference gives back the one the slot held.
    sounds[slot] = LoadSample(DataPath("snd", fileName));
}
