#pragma once

// What ammosmith keeps of one munition, read and written through the shared munition record.
// The property values stay text, as the user typed them: the editor writes them back unchanged
// and only the game converts them.

#include "shared/content/MunitionFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// One picture: a projectile picture, or the preview (whose Sounds hold the munition's three
// sound file names: shot, explosion, rebound).
struct TWobImage {
    QString FileName; // bare name in data/bmp/, or empty
    int Width = 0;
    int Height = 0;
    int TransX = 0;
    int TransY = 0;
    bool UsesTransparency = false;
    bool FullyConsistant = false;
    int ConsistantLeft = 0;
    int ConsistantRight = 0;
    int ConsistantTop = 0;
    int ConsistantBottom = 0;
    std::vector<int> ShootStyles; // positions 0 to 6 of the checked directions, in list order
    std::array<QString, 3> Sounds;
};

// The directions offered, by position: the code written in the file and the caption shown.
constexpr int ShootStyleCount = 7;
extern const std::array<const char*, ShootStyleCount> ShootStyleCodes;
extern const std::array<QString, ShootStyleCount> ShootStyleCaptions;

// The numeric properties, each a text line "Key=value" and an edit of the "Propriétés" page.
enum class MunitionProperty {
    Velocity,
    Frequency,
    Damage,
    Weight,
    Delay,
    Range,
    RSLose,
    VitInitX,
    VitInitY
};
constexpr int MunitionPropertyCount = 9;

// Collision choices by their radio button; None when no button is checked.
enum class CollisionChoice { None, Rebound, Disappear, Explode, Stop };

class TMunitionModel {
  public:
    std::vector<TWobImage> Images;
    TWobImage Preview;
    std::array<QString, MunitionPropertyCount> Properties;
    bool UsesGravity = false;
    CollisionChoice OnCollision = CollisionChoice::None;
    int LaunchStyle = -1; // 0 "lsHorizontal", 1 "lsVertUp", 2 "lsVertDown"; -1 none
    bool HasFileName = false;
    QString FilePath; // where the munition was last read or saved

    // The image appended by "Ajouter": fully consistant.
    static TWobImage NewImage();

    // The model showing a munition read by the game's reader.
    static TMunitionModel FromRecord(const TMunitionRecord& munition);

    // The munition the game reads from the saved file; a property the game would refuse counts
    // as absent (see SaveProblem).
    TMunitionRecord Record() const;

    // The lines of the file, without their line ends: the shared writer's, with each property
    // as typed.
    QStringList MunitionLines() const;

    // Why the game would refuse the file, in French (the field and its range), or an empty
    // string when it would read it.
    QString SaveProblem() const;

    // The text of an edit for a property, and its key ("Velocity").
    QString& Property(MunitionProperty property) {
        return Properties[static_cast<size_t>(property)];
    }
    const QString& Property(MunitionProperty property) const {
        return Properties[static_cast<size_t>(property)];
    }
    static QString PropertyKey(MunitionProperty property);

    // Removes the image at index.
    void RemoveImage(int index);
};

// Reads a whole munition file into a new model, as the game reads it (whatever its encoding).
// False with a French message naming the file (and the line, when a line is at fault), and when
// saving the model would give the game another munition.
bool ReadMunitionFile(const QString& path, TMunitionModel& model, QString& error);

// The list entry, and section header, of the image at a position: "Projectile0".
QString ProjectileEntry(int position);
