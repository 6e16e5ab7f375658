/*
 * Converts between the editor's text model and the shared TMunitionRecord that the game's reader
 * and writer work on. FromRecord turns a read record into property texts, a collision choice,
 * pictures and direction positions. Record goes the other way, passing each property line alone
 * through ReadMunition. MunitionLines writes that record with WriteMunition, then puts back each
 * property exactly as typed. ReadMunitionFile accepts a file only when the lines the editor would
 * save read back to the same record, and SaveProblem names the first line the reader rejects.
 */
#include "editors/ammosmith/MunitionModel.h"

#include "editors/common/EditorFiles.h"
#include "shared/content/ContentError.h"
#include "shared/content/MunitionFile.h"

// A position indexes this table, ShootStyleCaptions and the Directions table below, so the three
// must keep one order.
const std::array<const char*, ShootStyleCount> ShootStyleCodes = {"DG",   "GD",   "BH",  "BGHD",
                                                                  "BDHG", "HGBD", "HDBG"};
const std::array<QString, ShootStyleCount> ShootStyleCaptions = {
    QStringLiteral("Droite-Gauche"),
    QStringLiteral("Gauche-Droite"),
    QStringLiteral("Bas-Haut"),
    QStringLiteral("(BasGauche)-(HautDroite)"),
    QStringLiteral("(BasDroite)-(HautGauche)"),
    QStringLiteral("(HautGauche)-(BasDroite)"),
    QStringLiteral("(HautDroite)-(BasGauche)")};

namespace {

// Listed in MunitionProperty order, so the enum value is the index. MunitionLines finds a
// property's line by the prefix "Key=".
const std::array<const char*, MunitionPropertyCount> PropertyKeys = {
    "Velocity", "Frequency", "Damage",   "Weight",  "Delay",
    "Range",    "RSLose",    "VitInitX", "VitInitY"};

// The property fields of the record, by property (Frequency is not an integer).
constexpr std::array<std::int32_t TMunitionRecord::*, MunitionPropertyCount> PropertyFields = {
    &TMunitionRecord::Velocity, nullptr,
    &TMunitionRecord::Damage,   &TMunitionRecord::Weight,
    &TMunitionRecord::Delay,    &TMunitionRecord::Range,
    &TMunitionRecord::RSLose,   &TMunitionRecord::VitInitX,
    &TMunitionRecord::VitInitY};

// Pairs each radio choice with the record's collision value; FromRecord and Record scan it in
// opposite directions. CollisionChoice::None has no entry. A record value matching no entry
// therefore leaves the model at None, and None leaves the record's default-constructed collision.
struct CollisionWord {
    CollisionChoice choice;
    TMunitionCollision collision;
};
const std::array<CollisionWord, 4> CollisionWords = {
    {{CollisionChoice::Rebound, TMunitionCollision::Rebound},
     {CollisionChoice::Disappear, TMunitionCollision::Disappear},
     {CollisionChoice::Explode, TMunitionCollision::Explode},
     {CollisionChoice::Stop, TMunitionCollision::Stop}}};

// The directions offered, by position, as the record's [x + 1][y + 1].
struct Direction {
    int x;
    int y;
};
// Example: position 3 is {1, -1}, so its flag is ShootStyles[2][0]; position 0 is {1, 0}, giving
// [2][1]. Each component is -1, 0 or 1, so both indexes stay within 0 to 2.
constexpr std::array<Direction, ShootStyleCount> Directions = {
    {{1, 0}, {-1, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};

// Every string passing between model and record goes through Windows-1252: Unicode text in the
// model, bytes in the record.
std::string Bytes(const QString& text) {
    return editors::ToWindows1252(text);
}

QString Text(const std::string& bytes) {
    return editors::FromWindows1252(bytes);
}

// The collision rectangle of a picture as the game applies it, from the munition's one.
void ShowRectangle(TWobImage& image, const TMunitionRecord& munition) {
    // A fully consistant 32×16 picture gets 0, 0, 32, 16. Any other picture takes the munition's
    // single rectangle, so all partial pictures of one munition show the same rectangle.
    if (image.FullyConsistant) {
        image.ConsistantLeft = image.ConsistantTop = 0;
        image.ConsistantRight = image.Width;
        image.ConsistantBottom = image.Height;
    } else {
        image.ConsistantLeft = munition.ConsistantLeft;
        image.ConsistantTop = munition.ConsistantTop;
        image.ConsistantRight = munition.ConsistantRight;
        image.ConsistantBottom = munition.ConsistantBottom;
    }
}

} // namespace

// Position 0 gives "Projectile0"; the number is the position alone, with no padding.
QString ProjectileEntry(int position) {
    return QStringLiteral("Projectile") + QString::number(position);
}

TWobImage TMunitionModel::NewImage() {
    TWobImage image;
    image.FullyConsistant = true;
    return image;
}

QString TMunitionModel::PropertyKey(MunitionProperty property) {
    return QLatin1String(PropertyKeys[static_cast<size_t>(property)]);
}

void TMunitionModel::RemoveImage(int index) {
    Images.erase(Images.begin() + index);
}

TMunitionModel TMunitionModel::FromRecord(const TMunitionRecord& munition) {
    TMunitionModel model;
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        const auto field = PropertyFields[static_cast<size_t>(i)];
        // Integer fields print with QString::number; Frequency, which has no field pointer, is
        // printed through MunitionFrequencyText instead.
        model.Properties[static_cast<size_t>(i)] =
            field != nullptr ? QString::number(munition.*field)
                             : Text(MunitionFrequencyText(munition.Frequency));
    }
    model.UsesGravity = munition.UsesGravity;
    // The values are distinct, so at most one entry matches.
    for (const CollisionWord& word : CollisionWords) {
        if (word.collision == munition.OnCollision) {
            model.OnCollision = word.choice;
        }
    }
    // Record maps back only 0 to 2, so a launch style outside that range is not written back.
    model.LaunchStyle = static_cast<int>(munition.LaunchStyle);
    model.Preview.Sounds = {Text(munition.SndOnShoot), Text(munition.SndOnExplosion),
                            Text(munition.SndOnRebounce)};
    model.Preview.FileName = Text(munition.PreviewFileName);
    model.Preview.Width = munition.PrevWidth;
    model.Preview.Height = munition.PrevHeight;
    model.Preview.UsesTransparency = munition.PreviewUsesTransparency;
    model.Preview.TransX = munition.PreviewTransX;
    model.Preview.TransY = munition.PreviewTransY;
    for (const TMunitionPicture& picture : munition.Pictures) {
        TWobImage& image = model.Images.emplace_back();
        image.FileName = Text(picture.FileName);
        image.Width = picture.Width;
        image.Height = picture.Height;
        image.UsesTransparency = picture.UsesTransparency;
        image.TransX = picture.TransX;
        image.TransY = picture.TransY;
        image.FullyConsistant = picture.FullyConsistant;
        ShowRectangle(image, munition);
        // Positions are pushed in ascending order, which is the order OnStylesChanged produces, so
        // a round trip compares equal.
        for (int position = 0; position < ShootStyleCount; ++position) {
            const Direction& direction = Directions[static_cast<size_t>(position)];
            if (picture.ShootStyles[direction.x + 1][direction.y + 1]) {
                image.ShootStyles.push_back(position);
            }
        }
    }
    return model;
}

TMunitionRecord TMunitionModel::Record() const {
    TMunitionRecord munition;
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        // Each property read alone by the game's reader: what it refuses stays absent.
        const std::string line = PropertyKeys[static_cast<size_t>(i)] + std::string("=") +
                                 Bytes(Properties[static_cast<size_t>(i)]);
        // Example: "Velocity=abc" makes ReadMunition throw ContentError. The catch keeps Velocity
        // at its default-constructed value and moves on to the next property.
        try {
            const TMunitionRecord read = ReadMunition({line}, std::string());
            const auto field = PropertyFields[static_cast<size_t>(i)];
            if (field != nullptr) {
                // Only the one field is copied from the one-line read, so the defaults of read's
                // other fields never overwrite properties taken earlier.
                munition.*field = read.*field;
            } else {
                munition.Frequency = read.Frequency;
            }
        } catch (const ContentError&) {
        }
    }
    munition.UsesGravity = UsesGravity;
    for (const CollisionWord& word : CollisionWords) {
        if (word.choice == OnCollision) {
            munition.OnCollision = word.collision;
        }
    }
    // The -1 of "no choice", or any index from 3 up, leaves the record's default launch style.
    if (LaunchStyle >= 0 && LaunchStyle < 3) {
        munition.LaunchStyle = static_cast<TMunitionLaunch>(LaunchStyle);
    }
    munition.SndOnShoot = Bytes(Preview.Sounds[0]);
    munition.SndOnExplosion = Bytes(Preview.Sounds[1]);
    munition.SndOnRebounce = Bytes(Preview.Sounds[2]);
    munition.PreviewFileName = Bytes(Preview.FileName);
    munition.PrevWidth = Preview.Width;
    munition.PrevHeight = Preview.Height;
    munition.PreviewUsesTransparency = Preview.UsesTransparency;
    munition.PreviewTransX = Preview.TransX;
    munition.PreviewTransY = Preview.TransY;
    // The preview gets a key only when transparency is on and a preview file is named. The key
    // pixel is then the transparency point.
    munition.PreviewKeyed = Preview.UsesTransparency && !Preview.FileName.isEmpty();
    if (munition.PreviewKeyed) {
        munition.PreviewKeyX = Preview.TransX;
        munition.PreviewKeyY = Preview.TransY;
    }
    for (const TWobImage& image : Images) {
        TMunitionPicture& picture = munition.Pictures.emplace_back();
        picture.FileName = Bytes(image.FileName);
        picture.Width = image.Width;
        picture.Height = image.Height;
        picture.UsesTransparency = image.UsesTransparency;
        picture.TransX = image.TransX;
        picture.TransY = image.TransY;
        // The writer gives a named picture its key when it writes its pixel.
        picture.Keyed = !image.FileName.isEmpty() &&
                        (image.UsesTransparency || image.TransX != 0 || image.TransY != 0);
        picture.KeyX = image.TransX;
        picture.FullyConsistant = image.FullyConsistant;
        for (const int position : image.ShootStyles) {
            const Direction& direction = Directions[static_cast<size_t>(position)];
            picture.ShootStyles[direction.x + 1][direction.y + 1] = true;
        }
        // The game keeps one rectangle: the last picture's.
        munition.ConsistantLeft = image.FullyConsistant ? 0 : image.ConsistantLeft;
        munition.ConsistantTop = image.FullyConsistant ? 0 : image.ConsistantTop;
        munition.ConsistantRight = image.FullyConsistant ? image.Width : image.ConsistantRight;
        munition.ConsistantBottom = image.FullyConsistant ? image.Height : image.ConsistantBottom;
    }
    return munition;
}

// Only lines the writer produced are rewritten; no line is added. Example: typed "012" is read as
// 12 and written as "Velocity=12", and that line then becomes "Velocity=012" again.
QStringList TMunitionModel::MunitionLines() const {
    QStringList lines;
    for (const std::string& line : WriteMunition(Record())) {
        lines << Text(line);
    }
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        const QString prefix = QLatin1String(PropertyKeys[static_cast<size_t>(i)]) + '=';
        for (QString& line : lines) {
            if (line.startsWith(prefix)) {
                line = prefix + Properties[static_cast<size_t>(i)];
            }
        }
    }
    return lines;
}

namespace {

// The list form of Bytes, used to hand MunitionLines to ReadMunition.
std::vector<std::string> Bytes(const QStringList& lines) {
    std::vector<std::string> bytes;
    for (const QString& line : lines) {
        bytes.push_back(editors::ToWindows1252(line));
    }
    return bytes;
}

} // namespace

bool ReadMunitionFile(const QString& path, TMunitionModel& model, QString& error) {
    TMunitionRecord record;
    try {
        record = ReadMunitionFile(path.toStdString());
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    }
    TMunitionModel read = TMunitionModel::FromRecord(record);
    // What the editor would save must give the game the munition it reads now.
    bool same = false;
    try {
        same = ReadMunition(Bytes(read.MunitionLines()), path.toStdString()) == record;
    } catch (const ContentError&) {
    }
    if (!same) {
        error = QStringLiteral("Le fichier « %1 » décrit une munition que l'éditeur ne saurait "
                               "pas enregistrer sans la changer pour le jeu (ordre des lignes, "
                               "transparence, zone de collision ou direction de tir) : il n'est "
                               "pas ouvert.")
                    .arg(editors::FileNameOf(path));
        return false;
    }
    // The caller's model is assigned only on success, so on failure it keeps what it held.
    read.FilePath = path;
    read.HasFileName = true;
    model = read;
    return true;
}

// The lines are the ones MunitionLines would save. ContentError::line counts from 1, hence the
// minus one. Example: "Damage=x" yields "La valeur « x » de Damage doit être un nombre entier de"
// followed by the key's range from MunitionKeyRange. For Frequency the word "entier" is dropped
// and the range is 0 to kMaxMunitionFrequency.
QString TMunitionModel::SaveProblem() const {
    const std::vector<std::string> lines = Bytes(MunitionLines());
    try {
        ReadMunition(lines, std::string());
        return QString();
    } catch (const ContentError& error) {
        const std::string& line = lines.at(static_cast<size_t>(error.line - 1));
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const TContentRange range = MunitionKeyRange(key);
        const bool frequency = key == "Frequency";
        return QStringLiteral("La valeur « %1 » de %2 doit être un nombre %3de %4 à %5 : la "
                              "munition n'est pas enregistrée.")
            .arg(editors::FromWindows1252(line.substr(equals + 1)), editors::FromWindows1252(key),
                 frequency ? QString() : QStringLiteral("entier "),
                 QString::number(frequency ? 0 : range.Min),
                 QString::number(frequency ? static_cast<int>(kMaxMunitionFrequency) : range.Max));
    }
}
