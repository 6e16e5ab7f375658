/*
 * Bridges the editors' QString world and the platform layer's byte strings. Paths pass through
 * Qt's local 8-bit file-name encoding. Content text goes through a Windows-1252 codec built on
 * platform::Windows1252ToUnicode, with DecodeByte and EncodeCharacter as its per-character pair.
 * ReadTextLines and WriteTextLines join that codec to the platform's whole-file read, line split
 * and atomic write. The remaining functions turn failures into French text: the game's file-name
 * rules, content reader messages matched by their English wording, and errno values.
 */
#include "editors/common/EditorFiles.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "shared/content/ContentError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace editors {

namespace {

// The five bytes Windows-1252 leaves undefined travel as the control characters of the same
// value, which the code page has no other use for.
char32_t DecodeByte(unsigned char byte) {
    const char32_t unicode = platform::Windows1252ToUnicode(byte);
    // A zero from the table for a non-zero byte marks an undefined byte, which then decodes to its
    // own value. Byte 0 keeps whatever the table gives, so it is never mistaken for an undefined
    // byte.
    return unicode != 0 || byte == 0 ? unicode : char32_t(byte);
}

// ASCII and U+00A0 to U+00FF are the byte of the same value, so U+00E9 is byte 0xE9. Anything else
// is searched for by decoding each byte from 0x80 to 0x9F, which also finds the undefined bytes as
// their control characters.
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

// Paths cross to the platform layer in Qt's local 8-bit file-name encoding and come back the same
// way.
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
    // Whichever separator comes last wins. With neither, lastIndexOf gives -1 and mid(0) returns
    // the whole path, so "a\b/c.mnt" and "c.mnt" both give "c.mnt".
    const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(slash + 1);
}

QString DataDir() {
    // Appends directly, relying on ProgramDir's trailing '/'.
    return ProgramDir() + QStringLiteral("data/");
}

QString ResolveContentPath(const QString& path) {
    return FromLocalPath(platform::ResolveContentPath(LocalPath(path)));
}

QString CommandLineFile(const QString& argument) {
    const QFileInfo given(argument);
    // An absolute path, or a relative one found from the working folder, is only resolved for
    // case.
    if (given.isAbsolute() || given.exists()) {
        return ResolveContentPath(given.absoluteFilePath());
    }
    // cleanPath folds "./" and "../" in the argument once it is joined to the program folder.
    const QString besideProgram = QDir::cleanPath(ProgramDir() + argument);
    const QString resolved = ResolveContentPath(besideProgram);
    if (QFileInfo::exists(resolved)) {
        return resolved;
    }
    // When found nowhere, the working-folder form is returned, absolute, even though no file is
    // there.
    return given.absoluteFilePath();
}

QString FromWindows1252(const std::string& bytes) {
    QString text;
    // Each byte appends exactly one QChar, so the text has as many characters as there are bytes.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(QChar(static_cast<char16_t>(DecodeByte(static_cast<unsigned char>(byte)))));
    }
    return text;
}

std::string ToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the BMP writes a single '?'.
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
    // The list is emptied only after a successful read, so a failed read leaves the caller's lines
    // as they were.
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
        // Every line, the last included, ends with CR LF; an empty list writes an empty file.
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
        // The check runs per UTF-16 unit and only 0x20 to 0x7E pass. The first accented letter,
        // tab or other control character is the one named.
        if (character.unicode() < 0x20 || character.unicode() > 0x7E) {
            return QStringLiteral("Le nom « %1 » contient le caractère « %2 », que le jeu ne "
                                  "sait pas ouvrir : utilisez seulement des lettres sans "
                                  "accent, des chiffres et la ponctuation simple.")
                .arg(name, QString(character));
        }
    }
    // This is reached only with an all-ASCII name, so characters and bytes count alike: a
    // 256-character name fails and a 255-character one passes.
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

QString ContentErrorText(const std::string& message) {
    const auto endsWith = [&message](const std::string& tail) {
        return message.size() >= tail.size() &&
               message.compare(message.size() - tail.size(), tail.size(), tail) == 0;
    };
    const auto head = [&message](size_t cut) { return FromWindows1252(message.substr(0, cut)); };
    // "PREFIX: REASON", the reason being the system's or the reader's own.
    static const std::pair<const char*, const char*> kFailures[] = {
        {"cannot read the file: ", "impossible de lire le fichier"},
        {"cannot open the world file: ", "impossible d'ouvrir le fichier de monde"},
        {"read error: ", "erreur de lecture"},
    };
    static const std::pair<const char*, const char*> kReasons[] = {
        {"No such file or directory", "fichier introuvable"},
        {"Permission denied", "accès refusé"},
        {"is a folder", "c'est un dossier"},
        {"Is a directory", "c'est un dossier"},
        {"is not a regular file", "ce n'est pas un fichier ordinaire"},
        {"not a regular file", "ce n'est pas un fichier ordinaire"},
    };
    for (const auto& [prefix, failure] : kFailures) {
        // Only the start of the message is compared. The first prefix that matches decides, and
        // everything after it is the reason.
        if (message.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string reason = message.substr(std::string(prefix).size());
        QString french = FromWindows1252(reason);
        // A reason is translated only on an exact match. "read error: Permission denied" gives
        // "erreur de lecture (accès refusé)", while an unknown reason is kept, decoded, inside the
        // parentheses.
        for (const auto& [english, translated] : kReasons) {
            if (reason == english) {
                french = QString::fromUtf8(translated);
            }
        }
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(failure), french);
    }
    // The world reader's messages, their numbers and names kept.
    static const std::pair<const char*, const char*> kWorldMessages[] = {
        {R"(^the file holds (\d+) bytes, less than the (\d+)-byte world header$)",
         "fichier incomplet : %1 octets, moins que les %2 octets de l'en-tête d'un monde"},
        {R"(^the file ends at byte (\d+), inside level record (\d+) of (\d+); the header says (\d+) bytes$)",
         "fichier incomplet : il s'arrête à l'octet %1, dans le niveau %2 sur %3, quand "
         "l'en-tête annonce %4 octets"},
        {R"(^level (\d+) names its file (.*), not a bare file name in the level folder$)",
         "le niveau %1 nomme son fichier %2, qui n'est pas un simple nom de fichier du dossier "
         "des niveaux"},
        {R"(^level (\d+) has no file name$)", "le niveau %1 n'a pas de nom de fichier"},
    };
    const QString text = FromWindows1252(message);
    for (const auto& [pattern, french] : kWorldMessages) {
        // Each pattern is anchored at both ends, so only a whole message matches.
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromUtf8(pattern)).match(text);
        if (!match.hasMatch()) {
            continue;
        }
        // One pass over the placeholders, so that a captured name holding "%2" stays as it is.
        const QString form = QString::fromUtf8(french);
        const auto group = [&match](int index) { return match.captured(index); };
        // The index of the last group decides how many captures go to one multi-argument arg. For
        // example, "the file holds 10 bytes, less than the 20-byte world header" has two groups
        // and gives "fichier incomplet : 10 octets, moins que les 20 octets de l'en-tête d'un
        // monde".
        switch (match.lastCapturedIndex()) {
        case 2:
            return form.arg(group(1), group(2));
        case 3:
            return form.arg(group(1), group(2), group(3));
        default:
            return form.arg(group(1), group(2), group(3), group(4));
        }
    }
    const std::string larger = "the file is larger than ";
    // Drops the trailing " MB" and then the prefix, so "the file is larger than 64 MB" gives "le
    // fichier dépasse 64 Mo". The prefix is ASCII, so its byte length is also its character length
    // after decoding.
    if (message.rfind(larger, 0) == 0 && endsWith(" MB")) {
        return QStringLiteral("le fichier dépasse %1 Mo")
            .arg(head(message.size() - 3).mid(static_cast<qsizetype>(larger.size())));
    }
    if (message == "not enough memory to read the file") {
        return QStringLiteral("mémoire insuffisante pour lire le fichier");
    }
    static const std::pair<const char*, const char*> kValueTails[] = {
        {" is not an integer", " n'est pas un nombre entier"},
        {" is not a number", " n'est pas un nombre"},
        {" is not a point x,y", " n'est pas un point x,y"},
    };
    for (const auto& [english, french] : kValueTails) {
        // The text before the tail, quotes included, is kept as the reader wrote it.
        if (endsWith(english)) {
            return head(message.size() - std::string(english).size()) + QString::fromUtf8(french);
        }
    }
    const size_t outside = message.rfind(" is outside ");
    const size_t dots = message.rfind("..");
    // Both markers are searched from the end, and the dots must follow " is outside ". So "\"300\"
    // is outside 0..255" gives "\"300\" n'est pas entre 0 et 255".
    if (outside != std::string::npos && dots != std::string::npos && dots > outside) {
        const size_t from = outside + std::string(" is outside ").size();
        return head(outside) + QStringLiteral(" n'est pas entre %1 et %2")
                                   .arg(FromWindows1252(message.substr(from, dots - from)),
                                        FromWindows1252(message.substr(dots + 2)));
    }
    return FromWindows1252(message);
}

QString SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("dossier ou fichier introuvable");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case ENOSPC:
        return QStringLiteral("disque plein");
    case EROFS:
        return QStringLiteral("disque en lecture seule");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("nom trop long");
    default:
        return QStringLiteral("erreur système %1").arg(error);
    }
}

QString ContentErrorMessage(const ContentError& error) {
    // The file name comes back from the local encoding. The line is passed as the reader gave it,
    // so 0 drops the line part.
    return ContentErrorMessage(FromLocalPath(error.file), error.line,
                               ContentErrorText(error.message));
}

} // namespace editors
