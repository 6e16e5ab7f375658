#include "editors/common/EditorFiles.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "shared/content/ContentError.h"

#include <QDir>
#include <QFileInfo>

namespace editors {

namespace {

// The five bytes Windows-1252 leaves undefined travel as the control characters of the same
// value, which the code page has no other use for.
char32_t DecodeByte(unsigned char byte) {
    const char32_t unicode = platform::Windows1252ToUnicode(byte);
    return unicode != 0 || byte == 0 ? unicode : char32_t(byte);
}

char EncodeCharacter(char32_t unicode) {
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF)) {
        return static_cast<char>(unicode);
    }
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (DecodeByte(static_cast<unsigned char>(byte)) == unicode) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

QString ProgramDir() {
    return FromLocalPath(platform::ProgramDir());
}

QString FileNameOf(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(slash + 1);
}

QString DataDir() {
    return ProgramDir() + QStringLiteral("data/");
}

QString ResolveContentPath(const QString& path) {
    return FromLocalPath(platform::ResolveContentPath(LocalPath(path)));
}

QString CommandLineFile(const QString& argument) {
    const QFileInfo given(argument);
    if (given.isAbsolute() || given.exists()) {
        return ResolveContentPath(given.absoluteFilePath());
    }
    const QString besideProgram = QDir::cleanPath(ProgramDir() + argument);
    const QString resolved = ResolveContentPath(besideProgram);
    if (QFileInfo::exists(resolved)) {
        return resolved;
    }
    return given.absoluteFilePath();
}

QString FromWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(QChar(static_cast<char16_t>(DecodeByte(static_cast<unsigned char>(byte)))));
    }
    return text;
}

std::string ToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const char32_t unicode : text.toUcs4()) {
        bytes.push_back(EncodeCharacter(unicode));
    }
    return bytes;
}

bool ReadTextLines(const QString& path, QStringList& lines, QString& error) {
    std::string bytes;
    if (!platform::ReadWholeFile(LocalPath(path), bytes)) {
        error = QStringLiteral("Impossible de lire le fichier « %1 ».").arg(path);
        return false;
    }
    lines.clear();
    for (const std::string& line : platform::SplitLines(bytes)) {
        lines.append(FromWindows1252(line));
    }
    return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines, QString& error) {
    std::string bytes;
    for (const QString& line : lines) {
        bytes += ToWindows1252(line);
        bytes += "\r\n";
    }
    if (!platform::WriteFileAtomically(LocalPath(path), bytes)) {
        error = QStringLiteral("Impossible d'enregistrer le fichier « %1 ». "
                               "Le fichier existant n'a pas été modifié.")
                    .arg(path);
        return false;
    }
    return true;
}

QString GameFileNameProblem(const QString& path) {
    const QString name = FileNameOf(path);
    for (const QChar character : name) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7E) {
            return QStringLiteral("Le nom « %1 » contient le caractère « %2 », que le jeu ne "
                                  "sait pas ouvrir : utilisez seulement des lettres sans "
                                  "accent, des chiffres et la ponctuation simple.")
                .arg(name, QString(character));
        }
    }
    if (name.size() > MaxContentNameBytes) {
        return QStringLiteral("Le nom du fichier est trop long pour le jeu : %1 caractères, au "
                              "plus %2.")
            .arg(name.size())
            .arg(MaxContentNameBytes);
    }
    return QString();
}

QString ContentErrorMessage(const QString& path, int line, const QString& what) {
    if (line == 0) {
        return QStringLiteral("Erreur dans le fichier « %1 » : %2").arg(path, what);
    }
    return QStringLiteral("Erreur dans le fichier « %1 », ligne %2 : %3")
        .arg(path, QString::number(line), what);
}

QString ContentErrorMessage(const ContentError& error) {
    return ContentErrorMessage(FromLocalPath(error.file), error.line,
                               FromWindows1252(error.message));
}

} // namespace editors
