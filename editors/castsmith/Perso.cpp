/*
 * Converts between the editor's character model and the file record, and gives the window the
 * model changes it needs: type defaults, new sprites and movements, and deletions that keep links
 * in step. A movement's sprite is held on the sprite side, as the movement positions listed in
 * that sprite's UsedBy, while the record names the sprite in each movement. PersoOfRecord resolves
 * those names to the first sprite that has the name, and RecordOfPerso writes the name back.
 * SaveProblem writes the record, reads it back and compares the two before a save is allowed, and
 * explains in French why not when they differ.
 */
#include "editors/castsmith/Perso.h"

#include "editors/common/EditorFiles.h"
#include "shared/content/ContentError.h"

#include <algorithm>
#include <limits>

namespace castsmith {

namespace {

// Record text is Windows-1252 bytes; this helper and Bytes below convert every string this file
// passes between the record and the model.
QString Text(const std::string& bytes) {
    return editors::FromWindows1252(bytes);
}

std::string Bytes(const QString& text) {
    return editors::ToWindows1252(text);
}

} // namespace

// Accepts an optional leading minus and then 1 to 10 decimal digits, with no spaces or plus sign,
// so "" and "-" fail. The ten-digit cap keeps the long long sum from overflowing, and the final
// check then rejects "2147483648" but keeps "-2147483648". On failure value is left untouched.
bool ParseInteger(const QString& text, int& value) {
    const qsizetype start = text.startsWith('-') ? 1 : 0;
    if (text.size() == start || text.size() - start > 10) {
        return false;
    }
    long long number = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c.unicode() - '0');
    }
    if (start == 1) {
        number = -number;
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// Resets only the chosen type's fields; those of the other type keep their values. Any other type
// string sets TypePerso and nothing else.
void ChooseType(TPerso& perso, const QString& type) {
    perso.TypePerso = type;
    if (type == kJoueur) {
        perso.Life = 3;
        perso.MaxLife = 15;
        perso.Consistant = true;
    } else if (type == kEnnemi) {
        perso.StartLife = 10;
        perso.Arme.clear();
        perso.HorMovement = 150;
        perso.VertMovement = 0;
        perso.CanFly = false;
        perso.Consistant = true;
        perso.Damage = 0;
    }
}

// The name is the file name of the path. The collision box and shoot start keep TSprite's own
// defaults.
TSprite NewSprite(const QString& path) {
    TSprite sprite;
    sprite.FilePath = path;
    sprite.Name = editors::FileNameOf(path);
    sprite.FramesCount = 15;
    sprite.FrameWidth = 70;
    sprite.FrameHeight = 100;
    sprite.FrameSep = 0;
    sprite.TransColorX = 1;
    sprite.TransColorY = 1;
    sprite.Transparent = true;
    sprite.FPS = 15;
    return sprite;
}

TMouvement NewMouvement(const QString& name) {
    TMouvement mouvement;
    mouvement.Name = name;
    mouvement.Speed = 1;
    mouvement.Direction = -1;
    return mouvement;
}

// Period goes back to 100 only when the option is turned on; turning it off leaves the period as
// it was.
void SetAlternative(TMouvement& mouvement, bool on) {
    mouvement.Alternative = on;
    if (on) {
        mouvement.Period = 100;
    }
}

// Turning the option on makes each existing sprite's box cover its whole frame: with FrameSep 2
// and a 70 by 100 frame the box becomes (2,2) to (70,100). Turning it off leaves the boxes alone.
void SetFullyConsistant(TPerso& perso, bool on) {
    perso.FullyConsistant = on;
    if (!on) {
        return;
    }
    for (TSprite& sprite : perso.Sprites) {
        sprite.TopLeftX = sprite.FrameSep;
        sprite.TopLeftY = sprite.FrameSep;
        sprite.BottomRightX = sprite.FrameWidth;
        sprite.BottomRightY = sprite.FrameHeight;
    }
}

// Refused for a character that does not collide, or when any coordinate is below 1; the sprite is
// then unchanged. The corners are put in order, so picking (50,80) and then (10,20) gives the box
// (10,20) to (50,80).
bool TakePickedBox(TPerso& perso, TSprite& sprite, int x1, int y1, int x2, int y2) {
    if (!perso.Consistant || std::min({x1, y1, x2, y2}) < 1) {
        return false;
    }
    sprite.TopLeftX = std::min(x1, x2);
    sprite.BottomRightX = std::max(x1, x2);
    sprite.TopLeftY = std::min(y1, y2);
    sprite.BottomRightY = std::max(y1, y2);
    return true;
}

// Gives the index of the first sprite listing the movement, or -1 when none does; if several list
// it, the first one wins.
int SpriteOfMouvement(const TPerso& perso, int mouvement) {
    for (size_t i = 0; i < perso.Sprites.size(); ++i) {
        const std::vector<int>& usedBy = perso.Sprites[i].UsedBy;
        if (std::find(usedBy.begin(), usedBy.end(), mouvement) != usedBy.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An index out of range does nothing. The remaining links are renumbered so they still point at
// the same movements: deleting movement 1 turns UsedBy {0,1,3} into {0,2}.
void DeleteMouvement(TPerso& perso, int index) {
    if (index < 0 || index >= static_cast<int>(perso.Mouvements.size())) {
        return;
    }
    perso.Mouvements.erase(perso.Mouvements.begin() + index);
    for (TSprite& sprite : perso.Sprites) {
        // Links to the deleted movement must go before the shift; shifting first would turn
        // index+1 into index and remove that link too.
        std::erase(sprite.UsedBy, index);
        for (int& position : sprite.UsedBy) {
            if (position > index) {
                --position;
            }
        }
    }
}

// Links go with the sprite, so the movements it showed are left with no sprite.
void DeleteSprite(TPerso& perso, int index) {
    if (index >= 0 && index < static_cast<int>(perso.Sprites.size())) {
        perso.Sprites.erase(perso.Sprites.begin() + index);
    }
}

namespace {

// The fields the editor's sprite and movement hold as the record does, each named once: the
// conversions both ways visit them with one of the two copies below.
template <typename Sprite, typename Record, typename Copy>
void ForSharedSpriteFields(Sprite& sprite, Record& record, Copy copy) {
    copy(sprite.TopLeftX, record.TopLeftX);
    copy(sprite.TopLeftY, record.TopLeftY);
    copy(sprite.BottomRightX, record.BottomRightX);
    copy(sprite.BottomRightY, record.BottomRightY);
    copy(sprite.ShootStartX, record.ShootStartX);
    copy(sprite.ShootStartY, record.ShootStartY);
    copy(sprite.FramesCount, record.FramesCount);
    copy(sprite.PictureWidth, record.PictureWidth);
    copy(sprite.PictureHeight, record.PictureHeight);
    copy(sprite.FrameWidth, record.FrameWidth);
    copy(sprite.FrameHeight, record.FrameHeight);
    copy(sprite.FrameSep, record.FrameSep);
    copy(sprite.FPS, record.FPS);
    copy(sprite.TransColorX, record.TransColorX);
    copy(sprite.TransColorY, record.TransColorY);
    copy(sprite.Transparent, record.Transparent);
}

template <typename Movement, typename Record, typename Copy>
void ForSharedMovementFields(Movement& movement, Record& record, Copy copy) {
    copy(movement.Increase, record.Increase);
    copy(movement.Speed, record.Speed);
    copy(movement.Direction, record.Direction);
    copy(movement.Jump, record.Jump);
    copy(movement.Down, record.Down);
    copy(movement.Alternative, record.Alternative);
    copy(movement.Period, record.Period);
    copy(movement.Derapage, record.Derapage);
    copy(movement.MMinLife, record.MMinLife);
    copy(movement.MMaxLife, record.MMaxLife);
}

// Arguments come as (editor field, record field), the order the two visitors pass them in; the
// visitor's const side decides which of these two can compile.
const auto CopyFromRecord = [](auto& editor, const auto& record) { editor = record; };
const auto CopyToRecord = [](const auto& editor, auto& record) { record = editor; };

} // namespace

// Fields of both types are read whatever the kind.
TPerso PersoOfRecord(const TCharacterRecord& record) {
    TPerso perso;
    const bool player = record.Kind == TCharacterKind::Player;
    perso.TypePerso = player ? kJoueur : kEnnemi;
    perso.Life = record.Life;
    perso.MaxLife = record.MaxLife;
    perso.StartLife = record.StartLife;
    perso.Arme = Text(record.Arme);
    perso.Damage = record.Damage;
    perso.HorMovement = record.HorMovement;
    perso.VertMovement = record.VertMovement;
    perso.CanFly = record.CanFly;
    // A player always collides.
    perso.Consistant = player || record.Consistant;
    perso.FullyConsistant = record.FullyConsistant;
    for (size_t slot = 0; slot < perso.Sons.size(); ++slot) {
        perso.Sons[slot] = Text(record.Sounds[slot]);
    }
    for (const TCharacterSprite& from : record.Sprites) {
        TSprite& sprite = perso.Sprites.emplace_back();
        sprite.Name = Text(from.Name);
        sprite.FilePath = Text(from.FilePath);
        ForSharedSpriteFields(sprite, from, CopyFromRecord);
    }
    for (const TCharacterMovement& from : record.Movements) {
        const int position = static_cast<int>(perso.Mouvements.size());
        TMouvement& mouvement = perso.Mouvements.emplace_back();
        mouvement.Name = Text(from.Name);
        ForSharedMovementFields(mouvement, from, CopyFromRecord);
        mouvement.MArme = Text(from.MArme);
        // A movement links to the first sprite with the same non-empty name; an empty name or no
        // match leaves it with no sprite. position was taken before emplace_back, so it is the new
        // movement's index.
        for (size_t i = 0; i < record.Sprites.size(); ++i) {
            if (!from.Sprite.empty() && record.Sprites[i].Name == from.Sprite) {
                perso.Sprites[i].UsedBy.push_back(position);
                break;
            }
        }
    }
    return perso;
}

// Only the current type's fields are written; the other type's fields keep the record's defaults.
TCharacterRecord RecordOfPerso(const TPerso& perso) {
    TCharacterRecord record;
    const bool player = perso.IsPlayer();
    record.Kind = player ? TCharacterKind::Player : TCharacterKind::Enemy;
    if (player) {
        record.Life = perso.Life;
        record.MaxLife = perso.MaxLife;
    } else {
        record.StartLife = perso.StartLife;
        record.Arme = Bytes(perso.Arme);
        record.Damage = perso.Damage;
        record.HorMovement = perso.HorMovement;
        record.VertMovement = perso.VertMovement;
        record.CanFly = perso.CanFly;
        // Written only for an enemy, which matches PersoOfRecord treating every player as
        // colliding.
        record.Consistant = perso.Consistant;
    }
    record.FullyConsistant = perso.FullyConsistant;
    // A player keeps the jump, life-lost and death sounds; an enemy keeps life-lost, death,
    // touches-player and kills-player. Every other slot stays empty in the record.
    for (const int slot : player ? std::vector<int>{kSoundJump, kSoundLifeLost, kSoundDeath}
                                 : std::vector<int>{kSoundLifeLost, kSoundDeath,
                                                    kSoundTouchesPlayer, kSoundKillsPlayer}) {
        record.Sounds[static_cast<size_t>(slot)] = Bytes(perso.Sons[static_cast<size_t>(slot)]);
    }
    for (const TSprite& from : perso.Sprites) {
        TCharacterSprite& sprite = record.Sprites.emplace_back();
        sprite.Name = Bytes(from.Name);
        sprite.FilePath = Bytes(from.FilePath);
        ForSharedSpriteFields(from, sprite, CopyToRecord);
    }
    for (int i = 0; i < static_cast<int>(perso.Mouvements.size()); ++i) {
        const TMouvement& from = perso.Mouvements[static_cast<size_t>(i)];
        TCharacterMovement& mouvement = record.Movements.emplace_back();
        mouvement.Name = Bytes(from.Name);
        const int sprite = SpriteOfMouvement(perso, i);
        if (sprite >= 0) {
            mouvement.Sprite = Bytes(perso.Sprites[static_cast<size_t>(sprite)].Name);
            // One entry for each movement that has a sprite, so a sprite shown by two movements is
            // named twice.
            record.SpritesNamed.push_back(mouvement.Sprite);
        }
        ForSharedMovementFields(from, mouvement, CopyToRecord);
        // The movement's weapon is written only for a player.
        if (player) {
            mouvement.MArme = Bytes(from.MArme);
        }
    }
    return record;
}

// True when opening the record in the editor and saving it unchanged would give back an equal
// record.
bool EditorKeepsRecord(const TCharacterRecord& record) {
    TCharacterRecord kept = RecordOfPerso(PersoOfRecord(record));
    return kept == record;
}

// Returns an empty string when the character can be saved, else a message in French.
QString SaveProblem(const TPerso& perso) {
    // The game shows the first sprite of a name: a movement shown by a later one would change.
    for (int i = 0; i < static_cast<int>(perso.Mouvements.size()); ++i) {
        // A movement with no sprite gives -1, so the inner loop does not run. With sprites A, B, A
        // and a movement shown by index 2, j = 0 matches and the save is refused.
        const int shown = SpriteOfMouvement(perso, i);
        for (int j = 0; j < shown; ++j) {
            if (perso.Sprites[static_cast<size_t>(j)].Name ==
                perso.Sprites[static_cast<size_t>(shown)].Name) {
                return QStringLiteral("Le mouvement « %1 » montre le second de deux sprites nommés "
                                      "« %2 » : le jeu montrerait le premier. Le personnage n'est "
                                      "pas enregistré.")
                    .arg(perso.Mouvements[static_cast<size_t>(i)].Name,
                         perso.Sprites[static_cast<size_t>(shown)].Name);
            }
        }
    }
    // A round trip through the file's lines must give back an equal record.
    const TCharacterRecord record = RecordOfPerso(perso);
    const std::vector<std::string> lines = WriteCharacter(record);
    try {
        if (ReadCharacter(lines, std::string(), record.Kind) == record) {
            return QString();
        }
    } catch (const ContentError& error) {
        // error.line is 1-based, hence the -1. The section is the nearest line at or above it that
        // starts with '['.
        const std::string& line = lines.at(static_cast<size_t>(error.line - 1));
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        std::string section;
        for (int i = error.line - 1; i >= 0 && section.empty(); --i) {
            if (lines[static_cast<size_t>(i)].rfind('[', 0) == 0) {
                section = lines[static_cast<size_t>(i)];
            }
        }
        // The message states the range that key accepts, taken from CharacterKeyRange.
        const TContentRange range = CharacterKeyRange(key);
        return QStringLiteral("La valeur « %1 » de %2%3 doit être un nombre entier de %4 à %5 : le "
                              "personnage n'est pas enregistré.")
            .arg(Text(line.substr(equals + 1)), Text(key),
                 section.empty() ? QString() : QStringLiteral(" (section %1)").arg(Text(section)),
                 QString::number(range.Min), QString::number(range.Max));
    }
    // Reached when the read gives a different record without raising ContentError; the message
    // puts this down to a name character the file cannot hold.
    return QStringLiteral("Un nom de sprite ou de mouvement contient un caractère que le fichier "
                          "ne peut pas garder : le personnage n'est pas enregistré.");
}

// The file's lines as saving would write them, decoded for display; SaveProblem's checks are not
// run here.
QStringList CharacterLines(const TPerso& perso) {
    QStringList lines;
    for (const std::string& line : WriteCharacter(RecordOfPerso(perso))) {
        lines << Text(line);
    }
    return lines;
}

} // namespace castsmith
