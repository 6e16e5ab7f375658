#include "game/content/CharacterFile.h"

#include "game/base/AppPaths.h"
#include "game/content/ContentKeys.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"

#include <utility>

TCharacterFile::TCharacterFile(std::string path)
    : path_(std::move(path)), lines_(ReadContentLines(path_)) {}

int TCharacterFile::Number(const std::string& value, size_t index, TContentRange range) const {
    return ParseContentInt(value, path_, LineNumber(index), range);
}

void TCharacterFile::ReadSprites(const std::function<bool(const std::string&, size_t)>& header) {
    for (size_t index = 0; index < lines_.size(); ++index) {
        const std::string& line = lines_[index];
        if (StartsWith(line, "[M")) {
            return;
        }
        if (header(line, index)) {
            continue;
        }
        if (StartsWith(line, "[S")) {
            sprites_.push_back(std::make_unique<TSprite>());
            sprites_.back()->FileName = SectionName(line);
            continue;
        }
        if (sprites_.empty()) {
            continue; // sprite keys before the first sprite header have no sprite
        }
        TSprite& sprite = *sprites_.back();
        std::string value;
        const auto field = [&](const char* key, std::int32_t& target, TContentRange range) {
            if (!KeyValue(line, key, value)) {
                return false;
            }
            target = Number(value, index, range);
            return true;
        };
        if (KeyValue(line, "Transparent=", value)) {
            sprite.Transparent = value == "True";
        } else {
            field("TopLeftX=", sprite.TopLeftX, kOffsetRange) ||
                field("TopLeftY=", sprite.TopLeftY, kOffsetRange) ||
                field("BottomRightX=", sprite.BottomRightX, kOffsetRange) ||
                field("BottomRightY=", sprite.BottomRightY, kOffsetRange) ||
                field("FramesCount=", sprite.FramesCount, kFrameCountRange) ||
                field("FrameWidth=", sprite.FrameWidth, kSizeRange) ||
                field("FrameHeight=", sprite.FrameHeight, kSizeRange) ||
                field("FrameSep=", sprite.FrameSep, kSizeRange) ||
                field("FPS=", sprite.FPS, kRateRange) ||
                field("TransColorX=", sprite.TransColorX, kOffsetRange) ||
                field("TransColorY=", sprite.TransColorY, kOffsetRange) ||
                field("PictureWidth=", sprite.PictureWidth, kSizeRange) ||
                field("PictureHeight=", sprite.PictureHeight, kSizeRange);
        }
    }
}

bool TCharacterFile::ReadMovementLine(const std::string& line, size_t index, bool readsMArme,
                                      bool restartOnLoad,
                                      std::vector<std::unique_ptr<TMovement>>& movements) {
    if (StartsWith(line, "[M")) {
        movements.push_back(std::make_unique<TMovement>());
        return true;
    }
    if (movements.empty()) {
        return false; // movement keys before the first movement header have no movement
    }
    TMovement& movement = *movements.back();
    std::string value;
    if (KeyValue(line, "Sprite=", value)) {
        movement.Sprite = nullptr;
        for (const std::unique_ptr<TSprite>& sprite : sprites_) {
            if (sprite->FileName == value) {
                movement.Sprite = sprite.get();
                break;
            }
        }
        TSprite* sprite = movement.Sprite;
        if (sprite != nullptr && !sprite->Loaded) {
            sprite->Surface = LoadSurface(DataPath("bmp", sprite->FileName));
            if (sprite->Transparent) {
                SetColorKeyFromPixel(sprite->Surface, sprite->TransColorX, sprite->TransColorY);
            }
            sprite->Loaded = true;
            if (restartOnLoad) {
                RestartAnimation(sprite);
            }
        }
        return true;
    }
    if (readsMArme && KeyValue(line, "MArme=", value)) {
        movement.MArme = value;
        return true;
    }
    const auto field = [&](const char* key, std::int32_t& target, TContentRange range) {
        if (!KeyValue(line, key, value)) {
            return false;
        }
        target = Number(value, index, range);
        return true;
    };
    const auto flag = [&](const char* key, bool& target) {
        if (!KeyValue(line, key, value)) {
            return false;
        }
        target = value == "True";
        return true;
    };
    return field("Speed=", movement.Speed, kSpeedRange) ||
           field("Increase=", movement.Increase, kSpeedRange) ||
           field("Direction=", movement.Direction, kSpeedRange) ||
           field("Jump=", movement.Jump, kSpeedRange) || flag("Down=", movement.Down) ||
           field("MMinLife=", movement.MMinLife, kAmountRange) ||
           field("MMaxLife=", movement.MMaxLife, kAmountRange) ||
           flag("Alternative=", movement.Alternative) || flag("Derapage=", movement.Derapage) ||
           field("Period=", movement.Period, kAmountRange);
}

std::vector<std::unique_ptr<TSprite>> TCharacterFile::TakeLoadedSprites() {
    std::vector<std::unique_ptr<TSprite>> kept;
    for (std::unique_ptr<TSprite>& sprite : sprites_) {
        if (sprite->Loaded) {
            kept.push_back(std::move(sprite));
        }
    }
    sprites_.clear();
    return kept;
}

void LoadCharacterSound(TCharacterSounds& sounds, int slot, const std::string& fileName) {
    sounds[slot] = LoadSample(DataPath("snd", fileName));
}
