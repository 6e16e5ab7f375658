#include "editors/ammosmith/MunitionModel.h"

#include "editors/common/EditorFiles.h"
#include "shared/content/ContentError.h"
#include "shared/content/MunitionFile.h"

#include <algorithm>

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

const std::array<const char*, MunitionPropertyCount> PropertyKeys = {
    "Velocity", "Frequency", "Damage",   "Weight",  "Delay",
    "Range",    "RSLose",    "VitInitX", "VitInitY"};

struct CollisionWord {
    CollisionChoice choice;
    const char* word;
};
const std::array<CollisionWord, 4> CollisionWords = {{{CollisionChoice::Rebound, "rebound"},
                                                      {CollisionChoice::Disappear, "disappear"},
                                                      {CollisionChoice::Explode, "explode"},
                                                      {CollisionChoice::Stop, "stop"}}};

const std::array<const char*, 3> LaunchStyleWords = {"lsHorizontal", "lsVertUp", "lsVertDown"};
const std::array<const char*, 3> SoundKeys = {"SndOnShoot", "SndOnExplosion", "SndOnRebounce"};

// The value of "key=" at the start of line; false when the line holds another key or an empty
// value (which counts as absent).
bool ValueOfKey(const QString& line, const QString& key, QString& value) {
    const QString prefix = key + QLatin1Char('=');
    if (!line.startsWith(prefix) || line.size() == prefix.size()) {
        return false;
    }
    value = line.mid(prefix.size());
    return true;
}

int ToInteger(const QString& key, const QString& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok) {
        throw MunitionLineError(
            QStringLiteral("la valeur « %1 » de « %2= » n'est pas un nombre entier.")
                .arg(value, key));
    }
    return number;
}

QString TrueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

bool IsTrueText(const QString& text) {
    return text == QLatin1String("TRUE") || text == QLatin1String("true") ||
           text == QLatin1String("True");
}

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
    current_ = -1;
}

void TMunitionModel::ParseMunitionLine(const QString& line) {
    QString value;
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        if (ValueOfKey(line, QLatin1String(PropertyKeys[i]), value)) {
            Properties[static_cast<size_t>(i)] = value;
        }
    }
    if (ValueOfKey(line, QStringLiteral("UsesGravity"), value)) {
        UsesGravity = IsTrueText(value);
    }
    if (ValueOfKey(line, QStringLiteral("OnCollision"), value)) {
        for (const CollisionWord& word : CollisionWords) {
            if (value == QLatin1String(word.word)) {
                OnCollision = word.choice;
            }
        }
    }
    if (ValueOfKey(line, QStringLiteral("LaunchStyle"), value)) {
        LaunchStyle = -1;
        for (int i = 0; i < 3; ++i) {
            if (value == QLatin1String(LaunchStyleWords[static_cast<size_t>(i)])) {
                LaunchStyle = i;
            }
        }
    }
    for (size_t i = 0; i < SoundKeys.size(); ++i) {
        if (ValueOfKey(line, QLatin1String(SoundKeys[i]), value)) {
            Preview.Sounds[i] = value;
        }
    }

    struct IntegerKey {
        const char* key;
        int TWobImage::*field;
    };
    static const IntegerKey previewIntegers[] = {{"PrevWidth", &TWobImage::Width},
                                                 {"PrevHeight", &TWobImage::Height},
                                                 {"PreviewTransX", &TWobImage::TransX},
                                                 {"PreviewTransY", &TWobImage::TransY}};
    if (ValueOfKey(line, QStringLiteral("PreviewFileName"), value)) {
        Preview.FileName = value;
    }
    for (const IntegerKey& key : previewIntegers) {
        if (ValueOfKey(line, QLatin1String(key.key), value)) {
            Preview.*key.field = ToInteger(QLatin1String(key.key), value);
        }
    }
    if (ValueOfKey(line, QStringLiteral("PreviewUsesTransparency"), value)) {
        Preview.UsesTransparency = IsTrueText(value);
    }

    if (line.startsWith(QLatin1String("[Projectile"))) {
        Images.push_back(TWobImage());
        current_ = static_cast<int>(Images.size()) - 1;
    }
    if (current_ < 0) {
        return;
    }
    TWobImage& image = Images[static_cast<size_t>(current_)];
    static const IntegerKey imageIntegers[] = {{"Width", &TWobImage::Width},
                                               {"Height", &TWobImage::Height},
                                               {"TransX", &TWobImage::TransX},
                                               {"TransY", &TWobImage::TransY},
                                               {"ConsistantLeft", &TWobImage::ConsistantLeft},
                                               {"ConsistantRight", &TWobImage::ConsistantRight},
                                               {"ConsistantTop", &TWobImage::ConsistantTop},
                                               {"ConsistantBottom", &TWobImage::ConsistantBottom}};
    if (ValueOfKey(line, QStringLiteral("FileName"), value)) {
        image.FileName = value;
    }
    for (const IntegerKey& key : imageIntegers) {
        if (ValueOfKey(line, QLatin1String(key.key), value)) {
            image.*key.field = ToInteger(QLatin1String(key.key), value);
        }
    }
    if (ValueOfKey(line, QStringLiteral("UsesTransparency"), value)) {
        image.UsesTransparency = IsTrueText(value);
    }
    if (ValueOfKey(line, QStringLiteral("FullyConsistant"), value)) {
        image.FullyConsistant = IsTrueText(value);
    }
    // "ShootStyleK=CODE": a direction the editor offers, kept once; "ShootStyle0=None" and the
    // codes it does not offer mark none.
    if (line.startsWith(QLatin1String("ShootStyle"))) {
        const QString code = line.mid(line.indexOf(QLatin1Char('=')) + 1);
        for (int position = 0; position < ShootStyleCount; ++position) {
            if (code == QLatin1String(ShootStyleCodes[static_cast<size_t>(position)]) &&
                std::find(image.ShootStyles.begin(), image.ShootStyles.end(), position) ==
                    image.ShootStyles.end()) {
                image.ShootStyles.push_back(position);
            }
        }
    }
}

QStringList TMunitionModel::MunitionLines() const {
    QStringList lines;
    lines << QStringLiteral("[PROPERTIES]");
    const auto property = [&](MunitionProperty which) {
        lines << PropertyKey(which) + QLatin1Char('=') + Property(which);
    };
    for (const MunitionProperty which :
         {MunitionProperty::Velocity, MunitionProperty::Frequency, MunitionProperty::Damage,
          MunitionProperty::Weight, MunitionProperty::Delay, MunitionProperty::Range,
          MunitionProperty::RSLose}) {
        property(which);
    }
    lines << QStringLiteral("UsesGravity=") + TrueFalse(UsesGravity);
    property(MunitionProperty::VitInitX);
    property(MunitionProperty::VitInitY);

    QString collision;
    for (const CollisionWord& word : CollisionWords) {
        if (word.choice == OnCollision) {
            collision = QLatin1String(word.word);
        }
    }
    lines << QStringLiteral("OnCollision=") + collision;
    lines << QStringLiteral("LaunchStyle=") +
                 (LaunchStyle >= 0 && LaunchStyle < 3
                      ? QLatin1String(LaunchStyleWords[static_cast<size_t>(LaunchStyle)])
                      : QLatin1String());
    for (size_t i = 0; i < SoundKeys.size(); ++i) {
        lines << QLatin1String(SoundKeys[i]) + QLatin1Char('=') + Preview.Sounds[i];
    }

    lines << QStringLiteral("[PREVIEW PICTURE]");
    lines << QStringLiteral("PreviewFileName=") + Preview.FileName;
    if (!Preview.FileName.isEmpty()) {
        lines << QStringLiteral("PrevWidth=") + QString::number(Preview.Width);
        lines << QStringLiteral("PrevHeight=") + QString::number(Preview.Height);
        lines << QStringLiteral("PreviewUsesTransparency=") + TrueFalse(Preview.UsesTransparency);
        if (Preview.UsesTransparency) {
            lines << QStringLiteral("PreviewTransX=") + QString::number(Preview.TransX);
            lines << QStringLiteral("PreviewTransY=") + QString::number(Preview.TransY);
        }
    }

    for (size_t i = 0; i < Images.size(); ++i) {
        const TWobImage& image = Images[i];
        lines << QLatin1Char('[') + ProjectileEntry(static_cast<int>(i)) + QLatin1Char(']');
        lines << QStringLiteral("FileName=") + image.FileName;
        lines << QStringLiteral("Width=") + QString::number(image.Width);
        lines << QStringLiteral("Height=") + QString::number(image.Height);
        if (image.FileName.isEmpty()) {
            continue;
        }
        lines << QStringLiteral("UsesTransparency=") + TrueFalse(image.UsesTransparency);
        if (image.UsesTransparency) {
            lines << QStringLiteral("TransX=") + QString::number(image.TransX);
            lines << QStringLiteral("TransY=") + QString::number(image.TransY);
        }
        lines << QStringLiteral("FullyConsistant=") + TrueFalse(image.FullyConsistant);
        if (!image.FullyConsistant) {
            lines << QStringLiteral("ConsistantLeft=") + QString::number(image.ConsistantLeft);
            lines << QStringLiteral("ConsistantRight=") + QString::number(image.ConsistantRight);
            lines << QStringLiteral("ConsistantTop=") + QString::number(image.ConsistantTop);
            lines << QStringLiteral("ConsistantBottom=") + QString::number(image.ConsistantBottom);
        }
        if (image.ShootStyles.empty()) {
            lines << QStringLiteral("ShootStyle0=None");
        }
        for (size_t k = 0; k < image.ShootStyles.size(); ++k) {
            lines << QStringLiteral("ShootStyle%1=%2")
                         .arg(k)
                         .arg(QLatin1String(
                             ShootStyleCodes[static_cast<size_t>(image.ShootStyles[k])]));
        }
    }
    return lines;
}

namespace {

std::vector<std::string> Bytes(const QStringList& lines) {
    std::vector<std::string> bytes;
    for (const QString& line : lines) {
        bytes.push_back(editors::ToWindows1252(line));
    }
    return bytes;
}

} // namespace

bool ReadMunitionFile(const QString& path, TMunitionModel& model, QString& error) {
    const std::string file = path.toStdString();
    TContentText text;
    TMunitionRecord record;
    try {
        text = ReadContentText(file);
        record = ReadMunition(text.Lines, file);
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    }
    TMunitionModel read;
    for (size_t i = 0; i < text.Lines.size(); ++i) {
        try {
            read.ParseMunitionLine(editors::FromWindows1252(text.Lines[i]));
        } catch (const MunitionLineError& failure) {
            error = editors::ContentErrorMessage(path, static_cast<int>(i) + 1, failure.text);
            return false;
        }
    }
    // What the editor would save must give the game the munition it reads now.
    bool same = false;
    try {
        same = ReadMunition(Bytes(read.MunitionLines()), file) == record;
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
    read.FilePath = path;
    read.HasFileName = true;
    model = read;
    return true;
}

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
