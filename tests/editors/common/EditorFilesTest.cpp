/*
 * Tests the editors' shared file helpers: Windows-1252 conversion, line reading over CRLF or LF,
 * errors that name the file, saves that fail without harming the old file, French wording for
 * content reader messages, case-insensitive content paths, program folder and file name helpers,
 * and standard shortcuts. TempDir gives each test its own folder, and Bytes reads back exactly
 * what was written.
 */
#include "editors/common/EditorFiles.h"
#include "editors/common/Shortcuts.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Reads the whole file raw. A missing file gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QString Q(const std::string& path) {
    return QString::fromStdString(path);
}

TEST(EditorFiles, Windows1252RoundTripWithAccents) {
    TempDir dir;
    const QString path = Q(dir.Path() + "arme.mnt");
    const QStringList lines = {QStringLiteral("Nom=Flèche à tête d'or"), QStringLiteral("Prix=5 €"),
                               QString(), QStringLiteral("Fin")};
    QString error;
    // Every line, the empty one and the last included, is written in Windows-1252 and ends in
    // CRLF: è, à, ê and € each become one byte.
    ASSERT_TRUE(editors::WriteTextLines(path, lines, error)) << error.toStdString();
    EXPECT_EQ(Bytes(path.toStdString()), "Nom=Fl\xE8"
                                         "che \xE0 t\xEAte d'or\r\nPrix=5 \x80\r\n\r\nFin\r\n");

    QStringList read;
    ASSERT_TRUE(editors::ReadTextLines(path, read, error));
    EXPECT_EQ(read, lines);
}

// Every byte value from 0 to 255 decodes and encodes back unchanged. A character Windows-1252
// lacks becomes '?'.
TEST(EditorFiles, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(editors::ToWindows1252(editors::FromWindows1252(all)), all);
    EXPECT_EQ(editors::FromWindows1252("\x9C\xC9"), QStringLiteral("œÉ"));
    EXPECT_EQ(editors::ToWindows1252(QStringLiteral("a\u4E2Db")), "a?b");
}

TEST(EditorFiles, ReadsCrLfAndLfAloneWithoutKeepingAStrayCr) {
    struct Case {
        std::string bytes;
        QStringList lines;
    };
    // A last line without a newline is kept, a lone trailing CR is stripped, a final newline adds
    // no empty line, and an empty file gives no lines.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb=\r", {"a", "", "b="}},
        {"", {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Every case rewrites the same f.txt.
        const std::string path = dir.Write("f.txt", c.bytes);
        QStringList lines;
        QString error;
        ASSERT_TRUE(editors::ReadTextLines(Q(path), lines, error));
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST(EditorFiles, ReadingAMissingFileNamesIt) {
    TempDir dir;
    QStringList lines = {"kept"};
    QString error;
    // On failure the output list is left as it was, and the error names the missing file.
    EXPECT_FALSE(editors::ReadTextLines(Q(dir.Path() + "absent.mnt"), lines, error));
    EXPECT_TRUE(error.contains("absent.mnt")) << error.toStdString();
    EXPECT_EQ(lines, QStringList{"kept"});
}

// A save that cannot be written whole (the file size limit stops it midway) or cannot take the
// old file's place (a folder stands there) leaves what was there and no temporary file.
TEST(EditorFiles, AFailedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.Write("arme.mnt", "old\r\n");
    const std::string folder = dir.Path() + "dossier.mnt";
    std::filesystem::create_directories(folder + "/inside");
    // 4096 characters, far beyond the 16-byte size limit set below.
    const QStringList longer = {QString(4096, 'x')};

    QString error;
    rlimit saved{};
    // Lowering RLIMIT_FSIZE to 16 bytes makes the write fail midway. Ignoring SIGXFSZ turns that
    // into a write error instead of killing the process. Both are restored before any assertion
    // runs.
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = editors::WriteTextLines(Q(path), longer, error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains("arme.mnt")) << error.toStdString();
    EXPECT_EQ(Bytes(path), "old\r\n");

    error.clear();
    // A folder standing at the target makes the save fail, and the folder and its contents stay.
    EXPECT_FALSE(editors::WriteTextLines(Q(folder), longer, error));
    EXPECT_TRUE(error.contains("dossier.mnt"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/inside"));

    // Only the two original entries remain, so neither failed save left a temporary file behind.
    EXPECT_EQ(QDir(Q(dir.Path())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"arme.mnt", "dossier.mnt"}));
}

TEST(EditorFiles, ContentReaderMessagesReadInFrench) {
    // Quoted values and numbers are carried into the French text. "%2" is kept literally, not
    // filled in as an argument.
    const std::pair<const char*, const char*> cases[] = {
        {"\"abc\" is not an integer", "\"abc\" n'est pas un nombre entier"},
        {"\"5000\" is outside 0..1000", "\"5000\" n'est pas entre 0 et 1000"},
        {"\"-3\" is outside -16384..16384", "\"-3\" n'est pas entre -16384 et 16384"},
        {"\"x\" is not a number", "\"x\" n'est pas un nombre"},
        {"cannot read the file: No such file or directory",
         "impossible de lire le fichier (fichier introuvable)"},
        {"cannot read the file: is a folder", "impossible de lire le fichier (c'est un dossier)"},
        {"the file is larger than 64 MB", "le fichier dépasse 64 Mo"},
        {"cannot open the world file: not a regular file",
         "impossible d'ouvrir le fichier de monde (ce n'est pas un fichier ordinaire)"},
        {"the file holds 100 bytes, less than the 1042-byte world header",
         "fichier incomplet : 100 octets, moins que les 1042 octets de l'en-tête d'un monde"},
        {"the file ends at byte 1132, inside level record 1 of 3; the header says 8014 bytes",
         "fichier incomplet : il s'arrête à l'octet 1132, dans le niveau 1 sur 3, quand "
         "l'en-tête annonce 8014 octets"},
        {"level 2 names its file \"%2/x\", not a bare file name in the level folder",
         "le niveau 2 nomme son fichier \"%2/x\", qui n'est pas un simple nom de fichier du "
         "dossier des niveaux"},
        {"level 3 has no file name", "le niveau 3 n'a pas de nom de fichier"},
    };
    for (const auto& [english, french] : cases) {
        EXPECT_EQ(editors::ContentErrorText(english), QString::fromUtf8(french)) << english;
    }
}

// The file exists only as "Fleche.MNT". Resolving, reading and the command-line lookup all find it
// from other spellings of its case.
TEST(EditorFiles, ContentPathsFallBackToACaseInsensitiveMatch) {
    TempDir dir;
    const std::string path = dir.Write("mnt/Fleche.MNT", "Nom=x\r\n");
    EXPECT_EQ(editors::ResolveContentPath(Q(dir.Path() + "mnt/fleche.mnt")), Q(path));
    QStringList lines;
    QString error;
    ASSERT_TRUE(editors::ReadTextLines(Q(dir.Path() + "mnt/FLECHE.mnt"), lines, error));
    EXPECT_EQ(lines, QStringList{"Nom=x"});
    EXPECT_EQ(editors::CommandLineFile(Q(dir.Path() + "mnt/fleche.mnt")), Q(path));
}

TEST(EditorFiles, ProgramFolderAndFileNames) {
    EXPECT_TRUE(editors::ProgramDir().endsWith('/'));
    EXPECT_EQ(editors::DataDir(), editors::ProgramDir() + "data/");
    EXPECT_EQ(editors::FileNameOf("data/mnt/Fleche.mnt"), "Fleche.mnt");
    // FileNameOf splits on backslashes as well as slashes.
    EXPECT_EQ(editors::FileNameOf("data\\mnt\\Fleche.mnt"), "Fleche.mnt");
    EXPECT_EQ(editors::FileNameOf("Fleche.mnt"), "Fleche.mnt");
    EXPECT_EQ(editors::ContentErrorMessage("a.mnt", 3, "valeur"),
              QStringLiteral("Erreur dans le fichier « a.mnt », ligne 3 : valeur"));
}

// SaveAs gets F12 when the action has no shortcut, while an action that already has F2 keeps it.
TEST(Shortcuts, TheUsualKeyOnlyWhereACommandHasNone) {
    QAction plain;
    editors::GiveStandardShortcut(&plain, editors::FileCommand::SaveAs);
    EXPECT_EQ(plain.shortcut(), QKeySequence(Qt::Key_F12));
    QAction own;
    own.setShortcut(QKeySequence(Qt::Key_F2));
    editors::GiveStandardShortcut(&own, editors::FileCommand::Save);
    EXPECT_EQ(own.shortcut(), QKeySequence(Qt::Key_F2));
}

} // namespace
