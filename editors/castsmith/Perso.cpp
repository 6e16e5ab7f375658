#include "editors/castsmith/Perso.h"

#include "editors/common/EditorFiles.h"

#include <algorithm>
#include <limits>

namespace castsmith {

namespace {

// The value of key (its "=" included) when the line begins exactly with it; empty otherwise,
// and an empty value counts as absent.
bool KeyValue(const QString& line, const QString& key, QString& value) {
    if (!line.startsWith(key)) {
        return false;
    }
    value = line.mid(key.size());
    return !value.isEmpty();
}

int Integer(const QString& line, const QString& value) {
    int number = 0;
    if (!ParseInteger(value, number)) {
        throw CharacterLineError(QStringLiteral("« %1 » n'est pas un nombre entier (%2)")
                                     .arg(value, line.left(line.indexOf('=') + 1)));
    }
    return number;
}

// Reads an integer key into field; true when the line held the key.
bool ReadInteger(const QString& line, const QString& key, int& field) {
    QString value;
    if (!KeyValue(line, key, value)) {
        return false;
    }
    field = Integer(line, value);
    return true;
}

bool ReadBoolean(const QString& line, const QString& key, bool& field) {
    QString value;
    if (!KeyValue(line, key, value)) {
        return false;
    }
    field = value == QStringLiteral("True");
    return true;
}

bool ReadText(const QString& line, const QString& key, QString& field) {
    QString value;
    if (!KeyValue(line, key, value)) {
        return false;
    }
    field = value;
    return true;
}

// "[SName]" gives "Name": everything between the two-character tag and the last character.
QString SectionName(const QString& line) {
    return line.size() > 3 ? line.mid(2, line.size() - 3) : QString();
}

QString Boolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString Line(const char* key, int value) {
    return QString::fromLatin1(key) + QString::number(value);
}

bool ParseSpriteLine(TSprite& sprite, const QString& line) {
    return ReadText(line, QStringLiteral("FilePath="), sprite.FilePath) ||
           ReadInteger(line, QStringLiteral("FramesCount="), sprite.FramesCount) ||
           ReadInteger(line, QStringLiteral("FrameWidth="), sprite.FrameWidth) ||
           ReadInteger(line, QStringLiteral("FrameHeight="), sprite.FrameHeight) ||
           ReadInteger(line, QStringLiteral("FrameSep="), sprite.FrameSep) ||
           ReadInteger(line, QStringLiteral("FPS="), sprite.FPS) ||
           ReadInteger(line, QStringLiteral("TransColorX="), sprite.TransColorX) ||
           ReadInteger(line, QStringLiteral("TransColorY="), sprite.TransColorY) ||
           ReadBoolean(line, QStringLiteral("Transparent="), sprite.Transparent) ||
           ReadInteger(line, QStringLiteral("PictureWidth="), sprite.PictureWidth) ||
           ReadInteger(line, QStringLiteral("PictureHeight="), sprite.PictureHeight) ||
           ReadInteger(line, QStringLiteral("ShootStartX="), sprite.ShootStartX) ||
           ReadInteger(line, QStringLiteral("ShootStartY="), sprite.ShootStartY);
}

bool ParseMouvementLine(TMouvement& mouvement, const QString& line) {
    return ReadInteger(line, QStringLiteral("Increase="), mouvement.Increase) ||
           ReadInteger(line, QStringLiteral("Speed="), mouvement.Speed) ||
           ReadInteger(line, QStringLiteral("Direction="), mouvement.Direction) ||
           ReadInteger(line, QStringLiteral("Jump="), mouvement.Jump) ||
           ReadBoolean(line, QStringLiteral("Down="), mouvement.Down) ||
           ReadBoolean(line, QStringLiteral("Alternative="), mouvement.Alternative) ||
           ReadInteger(line, QStringLiteral("Period="), mouvement.Period) ||
           ReadBoolean(line, QStringLiteral("Derapage="), mouvement.Derapage) ||
           ReadText(line, QStringLiteral("MArme="), mouvement.MArme) ||
           ReadInteger(line, QStringLiteral("MMinLife="), mouvement.MMinLife) ||
           ReadInteger(line, QStringLiteral("MMaxLife="), mouvement.MMaxLife);
}

void AppendSpriteLines(QStringList& lines, const TPerso& perso, const TSprite& sprite,
                       bool consistent) {
    lines << QStringLiteral("[S") + sprite.Name + QStringLiteral("]");
    lines << QStringLiteral("FilePath=") + sprite.FilePath;
    if (consistent) {
        lines << Line("TopLeftX=", perso.TopLeftX) << Line("TopLeftY=", perso.TopLeftY)
              << Line("BottomRightX=", perso.BottomRightX)
              << Line("BottomRightY=", perso.BottomRightY);
    }
    lines << Line("PictureWidth=", sprite.PictureWidth)
          << Line("PictureHeight=", sprite.PictureHeight)
          << Line("FramesCount=", sprite.FramesCount) << Line("FrameWidth=", sprite.FrameWidth)
          << Line("FrameHeight=", sprite.FrameHeight) << Line("FrameSep=", sprite.FrameSep)
          << Line("FPS=", sprite.FPS) << Line("ShootStartX=", sprite.ShootStartX)
          << Line("ShootStartY=", sprite.ShootStartY);
    if (sprite.Transparent) {
        lines << QStringLiteral("Transparent=True") << Line("TransColorX=", sprite.TransColorX)
              << Line("TransColorY=", sprite.TransColorY);
    } else {
        lines << QStringLiteral("Transparent=False");
    }
}

void AppendMouvementLines(QStringList& lines, const TPerso& perso, int index) {
    const TMouvement& mouvement = perso.Mouvements[static_cast<size_t>(index)];
    lines << QStringLiteral("[M") + mouvement.Name + QStringLiteral("]");
    const int sprite = SpriteOfMouvement(perso, index);
    if (sprite >= 0) {
        // The game finds the sprite by its section name.
        lines << QStringLiteral("Sprite=") + perso.Sprites[static_cast<size_t>(sprite)].Name;
    }
    lines << Line("Increase=", mouvement.Increase) << Line("Speed=", mouvement.Speed)
          << Line("Jump=", mouvement.Jump);
    if (mouvement.Direction >= -1 && mouvement.Direction <= 1) {
        lines << Line("Direction=", mouvement.Direction);
    }
    lines << QStringLiteral("Down=") + Boolean(mouvement.Down);
    if (mouvement.Alternative) {
        lines << QStringLiteral("Alternative=True") << Line("Period=", mouvement.Period);
    } else {
        lines << QStringLiteral("Alternative=False");
    }
    lines << QStringLiteral("MArme=") + mouvement.MArme << Line("MMinLife=", mouvement.MMinLife)
          << Line("MMaxLife=", mouvement.MMaxLife)
          << QStringLiteral("Derapage=") + Boolean(mouvement.Derapage);
}

} // namespace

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

void ChooseType(TPerso& perso, const QString& type) {
    perso.TypePerso = type;
    if (type == kJoueur) {
        perso.Life = 3;
        perso.MaxLife = 15;
        perso.Consistant = true;
    } else if (type == kEnnemi) {
        perso.StartLife = 10;
        perso.Arme = QStringLiteral("rien");
        perso.HorMovement = 150;
        perso.VertMovement = 0;
        perso.CanFly = false;
        perso.Consistant = true;
        perso.Damage = 0;
    }
    perso.BoxSet = false;
}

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

void SetAlternative(TMouvement& mouvement, bool on) {
    mouvement.Alternative = on;
    if (on) {
        mouvement.Period = 100;
    }
}

void SetFullyConsistant(TPerso& perso, bool on) {
    perso.FullyConsistant = on;
    if (on && !perso.Sprites.empty()) {
        const TSprite& first = perso.Sprites.front();
        perso.BoxSet = true;
        perso.TopLeftX = first.FrameSep;
        perso.TopLeftY = first.FrameSep;
        perso.BottomRightX = first.FrameWidth;
        perso.BottomRightY = first.FrameHeight;
    }
}

bool TakePickedBox(TPerso& perso, int x1, int y1, int x2, int y2) {
    if (!perso.Consistant || std::min({x1, y1, x2, y2}) < 1) {
        return false;
    }
    perso.TopLeftX = std::min(x1, x2);
    perso.BottomRightX = std::max(x1, x2);
    perso.TopLeftY = std::min(y1, y2);
    perso.BottomRightY = std::max(y1, y2);
    perso.BoxSet = true;
    return true;
}

int SpriteOfMouvement(const TPerso& perso, int mouvement) {
    for (size_t i = 0; i < perso.Sprites.size(); ++i) {
        const std::vector<int>& usedBy = perso.Sprites[i].UsedBy;
        if (std::find(usedBy.begin(), usedBy.end(), mouvement) != usedBy.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DeleteMouvement(TPerso& perso, int index) {
    if (index < 0 || index >= static_cast<int>(perso.Mouvements.size())) {
        return;
    }
    perso.Mouvements.erase(perso.Mouvements.begin() + index);
    for (TSprite& sprite : perso.Sprites) {
        std::erase(sprite.UsedBy, index);
        for (int& position : sprite.UsedBy) {
            if (position > index) {
                --position;
            }
        }
    }
}

void DeleteSprite(TPerso& perso, int index) {
    if (index >= 0 && index < static_cast<int>(perso.Sprites.size())) {
        perso.Sprites.erase(perso.Sprites.begin() + index);
    }
}

void ParseCharacterLine(TPerso& perso, const QString& line) {
    QString value;
    if (KeyValue(line, QStringLiteral("TypePerso="), value)) {
        if (value == kJoueur || value == kEnnemi) {
            perso.TypePerso = value;
        }
        return;
    }
    if (ReadInteger(line, QStringLiteral("Life="), perso.Life) ||
        ReadInteger(line, QStringLiteral("MaxLife="), perso.MaxLife) ||
        ReadInteger(line, QStringLiteral("StartLife="), perso.StartLife) ||
        ReadText(line, QStringLiteral("Arme="), perso.Arme) ||
        ReadInteger(line, QStringLiteral("Damage="), perso.Damage) ||
        ReadInteger(line, QStringLiteral("HorMovement="), perso.HorMovement) ||
        ReadInteger(line, QStringLiteral("VertMovement="), perso.VertMovement) ||
        ReadBoolean(line, QStringLiteral("CanFly="), perso.CanFly)) {
        return;
    }
    static const std::array<QString, kSoundCount> soundKeys = {
        QStringLiteral("SoundOnJump="), QStringLiteral("SoundOnLifeLose="),
        QStringLiteral("SoundOnDeath="), QStringLiteral("SoundOnPlayerLifeLose="),
        QStringLiteral("SoundOnPlayerDeath=")};
    for (int slot = 0; slot < kSoundCount; ++slot) {
        if (ReadText(line, soundKeys[static_cast<size_t>(slot)],
                     perso.Sons[static_cast<size_t>(slot)])) {
            return;
        }
    }
    if (ReadBoolean(line, QStringLiteral("Consistant="), perso.Consistant) ||
        ReadBoolean(line, QStringLiteral("FullyConsistant="), perso.FullyConsistant)) {
        return;
    }
    if (line.startsWith(QStringLiteral("[S"))) {
        TSprite sprite;
        sprite.Name = SectionName(line);
        perso.Sprites.push_back(sprite);
        return;
    }
    // Every sprite section carries the character's one box: the last one read wins.
    if (ReadInteger(line, QStringLiteral("TopLeftX="), perso.TopLeftX) ||
        ReadInteger(line, QStringLiteral("TopLeftY="), perso.TopLeftY) ||
        ReadInteger(line, QStringLiteral("BottomRightX="), perso.BottomRightX) ||
        ReadInteger(line, QStringLiteral("BottomRightY="), perso.BottomRightY)) {
        perso.BoxSet = true;
        return;
    }
    if (!perso.Sprites.empty() && ParseSpriteLine(perso.Sprites.back(), line)) {
        return;
    }
    if (line.startsWith(QStringLiteral("[M"))) {
        TMouvement mouvement;
        mouvement.Name = SectionName(line);
        perso.Mouvements.push_back(mouvement);
        return;
    }
    if (!perso.Mouvements.empty() && ParseMouvementLine(perso.Mouvements.back(), line)) {
        return;
    }
    if (KeyValue(line, QStringLiteral("Sprite="), value) && !perso.Mouvements.empty()) {
        for (TSprite& sprite : perso.Sprites) {
            if (sprite.Name == value) {
                sprite.UsedBy.push_back(static_cast<int>(perso.Mouvements.size()) - 1);
                sprite.Used = true;
                break;
            }
        }
    }
}

TPerso ReadCharacter(const QStringList& lines, int& lineNumber) {
    TPerso perso;
    lineNumber = 0;
    for (const QString& line : lines) {
        ++lineNumber;
        ParseCharacterLine(perso, line);
    }
    return perso;
}

QStringList CharacterLines(TPerso& perso) {
    if (perso.TypePerso == kEnnemi) {
        for (TMouvement& mouvement : perso.Mouvements) {
            mouvement.MArme = perso.Arme;
        }
    }
    QStringList lines;
    const bool player = perso.IsPlayer();
    if (player) {
        lines << QStringLiteral("TypePerso=Joueur") << QStringLiteral("Consistant=True")
              << Line("Life=", perso.Life) << Line("MaxLife=", perso.MaxLife)
              << QStringLiteral("CanFly=") + Boolean(perso.CanFly)
              << QStringLiteral("SoundOnJump=") + perso.Sons[kSoundJump]
              << QStringLiteral("SoundOnLifeLose=") + perso.Sons[kSoundLifeLose]
              << QStringLiteral("SoundOnDeath=") + perso.Sons[kSoundDeath];
    } else {
        lines << QStringLiteral("TypePerso=Ennemi") << Line("StartLife=", perso.StartLife)
              << QStringLiteral("Arme=") + perso.Arme << Line("Damage=", perso.Damage)
              << Line("HorMovement=", perso.HorMovement)
              << QStringLiteral("CanFly=") + Boolean(perso.CanFly)
              << QStringLiteral("SoundOnLifeLose=") + perso.Sons[kSoundLifeLose]
              << QStringLiteral("SoundOnDeath=") + perso.Sons[kSoundDeath]
              << QStringLiteral("SoundOnPlayerLifeLose=") + perso.Sons[kSoundPlayerLifeLose]
              << QStringLiteral("SoundOnPlayerDeath=") + perso.Sons[kSoundPlayerDeath]
              << Line("VertMovement=", perso.VertMovement)
              << QStringLiteral("Consistant=") + Boolean(perso.Consistant);
    }
    // A player always has its box.
    const bool consistent = player || perso.Consistant;
    for (const TSprite& sprite : perso.Sprites) {
        AppendSpriteLines(lines, perso, sprite, consistent);
    }
    for (int i = 0; i < static_cast<int>(perso.Mouvements.size()); ++i) {
        AppendMouvementLines(lines, perso, i);
    }
    return lines;
}

} // namespace castsmith
