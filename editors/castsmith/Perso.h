#pragma once

// The character being edited: a player (.prs) or an enemy (.enm), its sprites and its
// movements, and the reading and writing of its file. Nothing here depends on the window.

#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <vector>

namespace castsmith {

inline const QString kJoueur = QStringLiteral("Joueur");
inline const QString kEnnemi = QStringLiteral("Ennemi");

// Sound slots by kind.
enum SoundKind { kSoundJump, kSoundLifeLose, kSoundDeath, kSoundPlayerLifeLose, kSoundPlayerDeath };
inline constexpr int kSoundCount = 5;

struct TSprite {
    QString Name;     // the picture's file name; heads the sprite's section
    QString FilePath; // where the picture was chosen on this machine
    int ShootStartX = 0;
    int ShootStartY = 0;
    std::vector<int> UsedBy; // positions in Mouvements of the movements showing this sprite
    int FramesCount = 0;
    int PictureWidth = 0;
    int PictureHeight = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int FrameSep = 0;
    int FPS = 0;
    int TransColorX = 0;
    int TransColorY = 0;
    bool Transparent = false;
    bool Used = false;
};

struct TMouvement {
    QString Name;
    int Speed = 0;
    int Direction = 0; // -1 left, 0 in place, 1 right
    bool Down = false;
    int Jump = 0;
    bool Alternative = false;
    bool Derapage = false;
    int Period = 0;
    int MMinLife = 0;
    int MMaxLife = 0;
    int Increase = 0;
    QString MArme;
};

struct TPerso {
    QString TypePerso; // kJoueur, kEnnemi or empty
    int Life = 0;
    int MaxLife = 0;
    int StartLife = 0;
    QString Arme;
    int Damage = 0;
    int HorMovement = 0;
    int VertMovement = 0;
    bool CanFly = false;
    bool Consistant = false;
    bool FullyConsistant = false;
    int TopLeftX = 0;
    int TopLeftY = 0;
    int BottomRightX = 0;
    int BottomRightY = 0;
    std::vector<TMouvement> Mouvements;
    std::vector<TSprite> Sprites;
    std::array<QString, kSoundCount> Sons;
    bool BoxSet = false;

    bool IsPlayer() const { return TypePerso == kJoueur; }
};

// A line of a character file that cannot be applied; what() is a French explanation.
class CharacterLineError : public std::runtime_error {
  public:
    explicit CharacterLineError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// A decimal integer with an optional leading minus that fits 32 bits, the whole text.
bool ParseInteger(const QString& text, int& value);

// Choosing a type in the window: the type's defaults, and the box is forgotten.
void ChooseType(TPerso& perso, const QString& type);

// A sprite for the picture at path, with the defaults of a new sprite.
TSprite NewSprite(const QString& path);

// A movement with the defaults of a new movement.
TMouvement NewMouvement(const QString& name);

// Turning the alternative option on gives the default period.
void SetAlternative(TMouvement& mouvement, bool on);

// The full consistency option; when on and a sprite exists, the box becomes its whole frame.
void SetFullyConsistant(TPerso& perso, bool on);

// The box picked on a sprite: taken, normalised, when the character is consistent and every
// coordinate is 1 or more; otherwise the box stays. True when it was taken.
bool TakePickedBox(TPerso& perso, int x1, int y1, int x2, int y2);

// The sprite a movement shows: the first whose UsedBy holds its position, or -1.
int SpriteOfMouvement(const TPerso& perso, int mouvement);

// Removing a movement; the positions after it move down by one in every UsedBy, so each other
// movement keeps its sprite.
void DeleteMouvement(TPerso& perso, int index);

void DeleteSprite(TPerso& perso, int index);

// Applies one line of a character file. Throws CharacterLineError for a number that is not one.
void ParseCharacterLine(TPerso& perso, const QString& line);

// Reads a whole file's lines into a fresh character. Throws CharacterLineError, with the 1-based
// line number in lineNumber, at the first line that cannot be applied.
TPerso ReadCharacter(const QStringList& lines, int& lineNumber);

// The lines of the character's file, in the order the game expects. An enemy's movements all
// take its weapon first.
QStringList CharacterLines(TPerso& perso);

} // namespace castsmith
