/*
 * Reads and writes character files, whose key=value lines are divided by "[S" sprite headers and
 * "[M" movement headers. Reading takes two passes over the same lines. ReadSprites reads a
 * player's own keys and the sprite sections up to the first movement header; ReadMovements then
 * reads every line again for the enemy keys, the sounds and the movement sections. The key tables
 * tie each name to a field and its range, and they serve TLineReader, CharacterKeyRange and, for
 * sprites, WriteCharacter, which writes one fixed layout for each kind.
 */
#include "shared/content/CharacterFile.h"

#include "shared/content/ContentKeys.h"
#include "shared/content/ContentLines.h"

#include <utility>

namespace {

// Every key once, in the order the writer puts them.
constexpr TIntKey<TCharacterSprite> kSpriteInts[] = {
    {"TopLeftX", &TCharacterSprite::TopLeftX, kOffsetRange},
    {"TopLeftY", &TCharacterSprite::TopLeftY, kOffsetRange},
    {"BottomRightX", &TCharacterSprite::BottomRightX, kOffsetRange},
    {"BottomRightY", &TCharacterSprite::BottomRightY, kOffsetRange},
    {"PictureWidth", &TCharacterSprite::PictureWidth, kSizeRange},
    {"PictureHeight", &TCharacterSprite::PictureHeight, kSizeRange},
    {"FramesCount", &TCharacterSprite::FramesCount, kFrameCountRange},
    {"FrameWidth", &TCharacterSprite::FrameWidth, kSizeRange},
    {"FrameHeight", &TCharacterSprite::FrameHeight, kSizeRange},
    {"FrameSep", &TCharacterSprite::FrameSep, kSizeRange},
    {"FPS", &TCharacterSprite::FPS, kRateRange},
    {"ShootStartX", &TCharacterSprite::ShootStartX, kOffsetRange},
    {"ShootStartY", &TCharacterSprite::ShootStartY, kOffsetRange},
    {"TransColorX", &TCharacterSprite::TransColorX, kOffsetRange},
    {"TransColorY", &TCharacterSprite::TransColorY, kOffsetRange},
};

// Read inside a movement section and looked up by CharacterKeyRange; WriteCharacter writes these
// keys by name, not from this table.
constexpr TIntKey<TCharacterMovement> kMovementInts[] = {
    {"Increase", &TCharacterMovement::Increase, kSpeedRange},
    {"Speed", &TCharacterMovement::Speed, kSpeedRange},
    {"Jump", &TCharacterMovement::Jump, kSpeedRange},
    {"Direction", &TCharacterMovement::Direction, kSpeedRange},
    {"Period", &TCharacterMovement::Period, kAmountRange},
    {"MMinLife", &TCharacterMovement::MMinLife, kAmountRange},
    {"MMaxLife", &TCharacterMovement::MMaxLife, kAmountRange},
};

// Read only inside a movement section, after the first movement header.
constexpr TFlagKey<TCharacterMovement> kMovementFlags[] = {
    {"Down", &TCharacterMovement::Down},
    {"Alternative", &TCharacterMovement::Alternative},
    {"Derapage", &TCharacterMovement::Derapage},
};

// Read only in the first pass and only for a player, so these keys count only before the first
// movement header.
constexpr TIntKey<TCharacterRecord> kPlayerInts[] = {
    {"Life", &TCharacterRecord::Life, kAmountRange},
    {"MaxLife", &TCharacterRecord::MaxLife, kAmountRange},
    {"CoyoteMs", &TCharacterRecord::CoyoteMs, kJumpGraceRange},
    {"JumpBufferMs", &TCharacterRecord::JumpBufferMs, kJumpGraceRange},
};

// Read in the second pass and only for an enemy, on any line of the file.
constexpr TIntKey<TCharacterRecord> kEnemyInts[] = {
    {"StartLife", &TCharacterRecord::StartLife, kAmountRange},
    {"Damage", &TCharacterRecord::Damage, kAmountRange},
    {"HorMovement", &TCharacterRecord::HorMovement, kPositionRange},
    {"VertMovement", &TCharacterRecord::VertMovement, kPositionRange},
};

constexpr TFlagKey<TCharacterRecord> kEnemyFlags[] = {
    {"CanFly", &TCharacterRecord::CanFly},
    {"Consistant", &TCharacterRecord::Consistant},
};

// Slot is an index into TCharacterRecord::Sounds, so SoundOnLifeLose, which appears in both lists,
// fills the same slot for either kind.
struct TSoundKey {
    const char* Name;
    int Slot;
};

constexpr TSoundKey kPlayerSounds[] = {
    {"SoundOnJump", kSoundJump},
    {"SoundOnLifeLose", kSoundLifeLost},
    {"SoundOnDeath", kSoundDeath},
};

constexpr TSoundKey kEnemySounds[] = {
    {"SoundOnLifeLose", kSoundLifeLost},
    {"SoundOnDeath", kSoundDeath},
    {"SoundOnPlayerLifeLose", kSoundTouchesPlayer},
    {"SoundOnPlayerDeath", kSoundKillsPlayer},
};

// True only when prefix sits at the very start of the line: a header with a space before its
// bracket is not seen as a header.
bool StartsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

// One line and where it is, with the key lookups every table uses.
class TLineReader {
  public:
    // Holds references to line and path, so a reader must not outlive them; each reader here lives
    // for a single turn of a loop.
    TLineReader(const std::string& line, const std::string& path, int lineNo)
        : line_(line), path_(path), lineNo_(lineNo) {}

    bool Has(const char* name) {
        // Each lookup leaves its value in value_, which Ints, Flags and Text then use; a key with
        // an empty value counts as absent and leaves its field as it was.
        value_ = ValueOfName(line_, name);
        return !value_.empty();
    }

    template <typename Record, size_t N>
    bool Ints(Record& record, const TIntKey<Record> (&keys)[N]) {
        // Stops at the first key of the table that the line holds, so one line sets at most one
        // field; the range check is ParseContentInt's, given path and line number.
        for (const TIntKey<Record>& key : keys) {
            if (Has(key.Name)) {
                record.*key.Field = ParseContentInt(value_, path_, lineNo_, key.Range);
                return true;
            }
        }
        return false;
    }

    template <typename Record, size_t N>
    bool Flags(Record& record, const TFlagKey<Record> (&keys)[N]) {
        for (const TFlagKey<Record>& key : keys) {
            if (Has(key.Name)) {
                // Only the exact value "True" sets the flag; any other non-empty value clears it.
                record.*key.Field = value_ == "True";
                return true;
            }
        }
        return false;
    }

    bool Text(const char* name, std::string& field) {
        if (!Has(name)) {
            return false;
        }
        field = value_;
        return true;
    }

    template <size_t N> bool Sounds(TCharacterRecord& character, const TSoundKey (&keys)[N]) {
        for (const TSoundKey& key : keys) {
            if (Text(key.Name, character.Sounds[static_cast<size_t>(key.Slot)])) {
                return true;
            }
        }
        return false;
    }

  private:
    const std::string& line_;
    const std::string& path_;
    int lineNo_;
    std::string value_;
};

// First pass: up to the first movement header.
void ReadSprites(TCharacterRecord& character, const std::vector<std::string>& lines,
                 const std::string& path) {
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        // Sprite sections after the first movement header are never read as sprites; the second
        // pass starts again from the first line.
        if (StartsWith(line, "[M")) {
            return;
        }
        TLineReader reader(line, path, static_cast<int>(index) + 1);
        // Player keys are tried before the sprite header test, so they are taken even from inside
        // a sprite section.
        if (character.Kind == TCharacterKind::Player && reader.Ints(character, kPlayerInts)) {
            continue;
        }
        if (StartsWith(line, "[S")) {
            character.Sprites.emplace_back().Name = SectionName(line);
            continue;
        }
        if (character.Sprites.empty()) {
            continue; // sprite keys before the first sprite header have no sprite
        }
        TCharacterSprite& sprite = character.Sprites.back();
        // Transparent is tried first, then the numbers, then FilePath, so each line sets at most
        // one sprite field.
        if (reader.Has("Transparent")) {
            sprite.Transparent = ValueOfName(line, "Transparent") == "True";
        } else if (!reader.Ints(sprite, kSpriteInts)) {
            reader.Text("FilePath", sprite.FilePath);
        }
    }
}

// One line of the second pass that belongs to a movement; true when it was one.
bool ReadMovementLine(TCharacterRecord& character, const std::string& line, TLineReader& reader) {
    if (StartsWith(line, "[M")) {
        // Each movement header opens a new movement, and the keys below it go to the newest one.
        character.Movements.emplace_back().Name = SectionName(line);
        return true;
    }
    if (character.Movements.empty()) {
        return false; // movement keys before the first movement header have no movement
    }
    TCharacterMovement& movement = character.Movements.back();
    if (reader.Text("Sprite", movement.Sprite)) {
        // Every Sprite line adds its name to SpritesNamed, repeats included.
        character.SpritesNamed.push_back(movement.Sprite);
        return true;
    }
    // MArme is read into the movement only for a player; after it come the numbers and then the
    // flags.
    return (character.Kind == TCharacterKind::Player && reader.Text("MArme", movement.MArme)) ||
           reader.Ints(movement, kMovementInts) || reader.Flags(movement, kMovementFlags);
}

// Second pass: every line.
void ReadMovements(TCharacterRecord& character, const std::vector<std::string>& lines,
                   const std::string& path) {
    const bool enemy = character.Kind == TCharacterKind::Enemy;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        TLineReader reader(line, path, static_cast<int>(index) + 1);
        // For an enemy, the character's own keys are tried before anything else, so they are taken
        // from any line, inside a section or outside one.
        if (enemy &&
            (reader.Ints(character, kEnemyInts) || reader.Text("Arme", character.Arme) ||
             reader.Flags(character, kEnemyFlags) || reader.Sounds(character, kEnemySounds))) {
            continue;
        }
        // FullyConsistant is read for both kinds, from any line of the file.
        if (reader.Has("FullyConsistant")) {
            character.FullyConsistant = ValueOfName(line, "FullyConsistant") == "True";
            continue;
        }
        // A player's sound keys are read from any line that is not a movement key, before the
        // first movement header as well as inside sections.
        if (!ReadMovementLine(character, line, reader) && !enemy) {
            reader.Sounds(character, kPlayerSounds);
        }
    }
}

} // namespace

TCharacterRecord ReadCharacter(const std::vector<std::string>& lines, const std::string& path,
                               TCharacterKind kind) {
    TCharacterRecord character;
    character.Kind = kind;
    // The first pass stops at the first movement header and the second starts again from the top;
    // each fills its own list, sprites and then movements.
    ReadSprites(character, lines, path);
    ReadMovements(character, lines, path);
    return character;
}

TCharacterRecord ReadCharacterFile(const std::string& path, TCharacterKind kind) {
    return ReadCharacter(ReadContentText(path).Lines, path, kind);
}

TContentRange CharacterKeyRange(const std::string& key) {
    // Gives the range of the first table that names the key, searched in the order sprite,
    // movement, player, enemy. Names are compared exactly, case included, and a key in no table,
    // such as a flag or text key, keeps kAnyInt.
    const auto find = [&key](const auto& keys, TContentRange& range) {
        for (const auto& entry : keys) {
            if (key == entry.Name) {
                range = entry.Range;
                return true;
            }
        }
        return false;
    };
    TContentRange range = kAnyInt;
    find(kSpriteInts, range) || find(kMovementInts, range) || find(kPlayerInts, range) ||
        find(kEnemyInts, range);
    return range;
}

TCharacterKind CharacterKindOfName(const std::string& name) {
    // Only a name ending in lowercase ".enm" is an enemy: "boss.enm" is one, while "boss.ENM" and
    // any other name are players.
    const bool enemy = name.size() >= 4 && name.compare(name.size() - 4, 4, ".enm") == 0;
    return enemy ? TCharacterKind::Enemy : TCharacterKind::Player;
}

std::vector<std::string> WriteCharacter(const TCharacterRecord& character) {
    TContentLines out;
    const auto sound = [&](const char* key, int slot) {
        out.Text(key, character.Sounds[static_cast<size_t>(slot)]);
    };

    // The layout the content has always had. A player is always consistent; the player reader
    // reads neither of its "Consistant" and "CanFly" lines.
    const bool player = character.Kind == TCharacterKind::Player;
    if (player) {
        // The reader never reads TypePerso; the kind always comes from the caller.
        out.Text("TypePerso", "Joueur");
        out.Text("Consistant", "True");
        out.Number("Life", character.Life);
        out.Number("MaxLife", character.MaxLife);
        // Written only when they differ from the default, so older files keep their layout.
        if (character.CoyoteMs != kDefaultJumpGraceMs) {
            out.Number("CoyoteMs", character.CoyoteMs);
        }
        if (character.JumpBufferMs != kDefaultJumpGraceMs) {
            out.Number("JumpBufferMs", character.JumpBufferMs);
        }
        out.Flag("CanFly", character.CanFly);
        sound("SoundOnJump", kSoundJump);
        sound("SoundOnLifeLose", kSoundLifeLost);
        sound("SoundOnDeath", kSoundDeath);
    } else {
        out.Text("TypePerso", "Ennemi");
        out.Number("StartLife", character.StartLife);
        out.Text("Arme", character.Arme);
        out.Number("Damage", character.Damage);
        out.Number("HorMovement", character.HorMovement);
        out.Flag("CanFly", character.CanFly);
        sound("SoundOnLifeLose", kSoundLifeLost);
        sound("SoundOnDeath", kSoundDeath);
        sound("SoundOnPlayerLifeLose", kSoundTouchesPlayer);
        sound("SoundOnPlayerDeath", kSoundKillsPlayer);
        out.Number("VertMovement", character.VertMovement);
        out.Flag("Consistant", character.Consistant);
    }
    if (character.FullyConsistant) {
        out.Flag("FullyConsistant", true);
    }

    for (const TCharacterSprite& sprite : character.Sprites) {
        out.Section("S" + sprite.Name);
        out.Text("FilePath", sprite.FilePath);
        // kSpriteInts: the box, the sizes and the shot start, then the colour key.
        constexpr size_t kBox = 4;
        // kKey is the index of TransColorX, which holds only while the two colour-key entries stay
        // last in kSpriteInts.
        constexpr size_t kKey = std::size(kSpriteInts) - 2;
        const bool box = sprite.TopLeftX != 0 || sprite.TopLeftY != 0 || sprite.BottomRightX != 0 ||
                         sprite.BottomRightY != 0;
        // With all four box corners at 0 the box keys are left out: the loop starts at
        // PictureWidth, index 4, and stops before TransColorX, index 13.
        for (size_t i = box ? 0 : kBox; i < kKey; ++i) {
            out.Number(kSpriteInts[i].Name, sprite.*kSpriteInts[i].Field);
        }
        out.Flag("Transparent", sprite.Transparent);
        // The colour key is written when the sprite is transparent or either of its coordinates is
        // not 0.
        if (sprite.Transparent || sprite.TransColorX != 0 || sprite.TransColorY != 0) {
            out.Number("TransColorX", sprite.TransColorX);
            out.Number("TransColorY", sprite.TransColorY);
        }
    }
    for (const TCharacterMovement& movement : character.Movements) {
        out.Section("M" + movement.Name);
        if (!movement.Sprite.empty()) {
            out.Text("Sprite", movement.Sprite);
        }
        out.Number("Increase", movement.Increase);
        out.Number("Speed", movement.Speed);
        out.Number("Jump", movement.Jump);
        out.Number("Direction", movement.Direction);
        out.Flag("Down", movement.Down);
        out.Flag("Alternative", movement.Alternative);
        // Period is left out only when the movement is not alternative and its period is 0.
        if (movement.Alternative || movement.Period != 0) {
            out.Number("Period", movement.Period);
        }
        // An enemy's movements name its weapon, which only the editor reads back.
        out.Text("MArme", player ? movement.MArme : character.Arme);
        out.Number("MMinLife", movement.MMinLife);
        out.Number("MMaxLife", movement.MMaxLife);
        out.Flag("Derapage", movement.Derapage);
    }
    return std::move(out.Lines);
}
