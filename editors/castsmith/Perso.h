#pragma once

// The character being edited: a player (.prs) or an enemy (.enm), its sprites and its
// movements, and the reading and writing of its file. Nothing here depends on the window.

#include "shared/content/CharacterFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace castsmith {

inline const QString kJoueur = QStringLiteral("Joueur");
inline const QString kEnnemi = QStringLiteral("Ennemi");

struct TSprite {
    QString Name;     // the picture's file name; heads the sprite's section
    QString FilePath; // where the picture was chosen on this machine
    int TopLeftX = 0; // the collision box within a frame, the game's for this sprite
    int TopLeftY = 0;
    int BottomRightX = 0;
    int BottomRightY = 0;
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
    std::vector<TMouvement> Mouvements;
    std::vector<TSprite> Sprites;
    std::array<QString, kCharacterSoundCount> Sons;

    bool IsPlayer() const { return TypePerso == kJoueur; }
};

// A decimal integer with an optional leading minus that fits 32 bits, the whole text.
bool ParseInteger(const QString& text, int& value);

// Choosing a type in the window: the type's defaults. A new enemy is unarmed.
void ChooseType(TPerso& perso, const QString& type);

// A sprite for the picture at path, with the defaults of a new sprite.
TSprite NewSprite(const QString& path);

// A movement with the defaults of a new movement.
TMouvement NewMouvement(const QString& name);

// Turning the alternative option on gives the default period.
void SetAlternative(TMouvement& mouvement, bool on);

// The full consistency option; when on, every sprite's box becomes its whole frame.
void SetFullyConsistant(TPerso& perso, bool on);

// The box picked on a sprite: taken, normalised, when the character is consistent and every
// coordinate is 1 or more; otherwise the box stays. True when it was taken.
bool TakePickedBox(TPerso& perso, TSprite& sprite, int x1, int y1, int x2, int y2);

// The sprite a movement shows: the first whose UsedBy holds its position, or -1.
int SpriteOfMouvement(const TPerso& perso, int mouvement);

// Removing a movement; the positions after it move down by one in every UsedBy, so each other
// movement keeps its sprite.
void DeleteMouvement(TPerso& perso, int index);

void DeleteSprite(TPerso& perso, int index);

// The character a record describes: the type is the record's kind, each movement is listed in
// the UsedBy of the first sprite of the name it shows.
TPerso PersoOfRecord(const TCharacterRecord& record);

// The record the game reads from the file the character is saved to. A character with no type
// is an enemy.
TCharacterRecord RecordOfPerso(const TPerso& perso);

// Whether the editor holds the whole of what the game reads from record: false when saving
// what it shows would give the game another character (a movement naming two sprites, or a
// sprite hidden behind another of the same name).
bool EditorKeepsRecord(const TCharacterRecord& record);

// Why the game would not read the character as the editor shows it, in French (the field, its
// section and the allowed range), or an empty string when it would.
QString SaveProblem(const TPerso& perso);

// The lines of the character's file.
QStringList CharacterLines(const TPerso& perso);

} // namespace castsmith
