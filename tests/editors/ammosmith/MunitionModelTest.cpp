/*
 * Checks TMunitionModel, the editor's view of a munition, against the shared reader and writer.
 * Parse sends lines through ReadMunition and builds the model with FromRecord, so each case sees
 * what the game reads; other tests go the other way, from the model's lines back to a record. The
 * cases cover shoot-style codes, keys before and after sections, errors named by file and line,
 * the exact lines written, round trips over altered copies of the demo file, and the messages for
 * values the game would refuse.
 */
#include "editors/ammosmith/MunitionModel.h"
#include "shared/content/MunitionFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// The model of the munition the game reads from lines.
TMunitionModel Parse(const QStringList& lines) {
    // Each QString becomes UTF-8 bytes; the empty path only appears in error messages.
    std::vector<std::string> bytes;
    for (const QString& line : lines) {
        bytes.push_back(line.toStdString());
    }
    return TMunitionModel::FromRecord(ReadMunition(bytes, std::string()));
}

TEST(MunitionModel, ShootStyleLines) {
    struct Case {
        QStringList lines;
        std::vector<int> styles;
    };
    // Codes compare exactly after "ShootStyleN=": "None" and "gd" match nothing, while "NONE" and
    // "HB" are read but have no place among the model's choices, so they are dropped. A repeated
    // code counts once, and the index in the key does not matter.
    const Case cases[] = {
        {{"ShootStyle0=None"}, {}},
        {{"ShootStyle0=GD", "ShootStyle1=DG", "ShootStyle2=HDBG"}, {0, 1, 6}},
        {{"ShootStyle0=HB", "ShootStyle1=NONE", "ShootStyle2=gd"}, {}}, // not offered
        {{"ShootStyle0=BH", "ShootStyle1=BH"}, {2}},
        {{"ShootStyle3=BGHD"}, {3}},
    };
    for (const Case& c : cases) {
        QStringList lines = {"[Projectile0]", "FileName=a.bmp"};
        lines += c.lines;
        const TMunitionModel model = Parse(lines);
        ASSERT_EQ(model.Images.size(), 1u);
        EXPECT_EQ(model.Images[0].ShootStyles, c.styles) << c.lines.join(' ').toStdString();
    }
}

TEST(MunitionModel, ReadingKeysAndSections) {
    const TMunitionModel model = Parse({"FileName=before.bmp",
                                        "Width=99", // picture keys before any picture: ignored
                                        "Velocity=300",
                                        "Frequency=0,5",
                                        "UsesGravity=true",
                                        "VitInitX=",
                                        "OnCollision=stop",
                                        "OnCollision=fly",
                                        "LaunchStyle=lsVertDown",
                                        "SndOnRebounce=boing.wav",
                                        "PreviewFileName=p.bmp",
                                        "PrevWidth=40",
                                        "PreviewUsesTransparency=True",
                                        "PreviewTransY=3",
                                        "[Projectile0]",
                                        "FullyConsistant=True",
                                        "[Projectile1]",
                                        "FileName=a.bmp",
                                        "Width=16",
                                        "Height=8",
                                        "UsesTransparency=TRUE",
                                        "TransX=2",
                                        "FullyConsistant=False",
                                        "ConsistantLeft=1",
                                        "ConsistantBottom=7"});
    // "VitInitX=" counts as absent, so the field keeps 0 and shows "0".
    EXPECT_EQ(model.Property(MunitionProperty::Velocity), "300");
    EXPECT_EQ(model.Property(MunitionProperty::Frequency), "0,5");
    EXPECT_EQ(model.Property(MunitionProperty::VitInitX), "0");
    EXPECT_TRUE(model.UsesGravity);
    EXPECT_EQ(model.OnCollision, CollisionChoice::Stop); // an unknown word changes nothing
    EXPECT_EQ(model.LaunchStyle, 2);
    EXPECT_EQ(model.Preview.Sounds[2], "boing.wav");
    EXPECT_EQ(model.Preview.FileName, "p.bmp");
    EXPECT_EQ(model.Preview.Width, 40);
    EXPECT_TRUE(model.Preview.UsesTransparency);
    EXPECT_EQ(model.Preview.TransY, 3);

    ASSERT_EQ(model.Images.size(), 2u);
    // The first section has only "FullyConsistant=True", read before any size, and no file name.
    EXPECT_TRUE(model.Images[0].FullyConsistant);
    EXPECT_TRUE(model.Images[0].FileName.isEmpty());
    const TWobImage& first = model.Images[1];
    EXPECT_EQ(first.FileName, "a.bmp");
    EXPECT_EQ(first.Width, 16);
    EXPECT_EQ(first.Height, 8);
    EXPECT_TRUE(first.UsesTransparency);
    EXPECT_EQ(first.TransX, 2);
    EXPECT_FALSE(first.FullyConsistant);
    // These lines come after the last picture's "FullyConsistant=False", so they stand.
    EXPECT_EQ(first.ConsistantLeft, 1);
    EXPECT_EQ(first.ConsistantBottom, 7);
}

TEST(MunitionModel, ABadNumberNamesTheFileAndTheLine) {
    TempDir dir;
    // Two bad numbers: the reader stops at the first, on the second line of the file.
    const std::string path = dir.Write("casse.mnt", "[PROPERTIES]\r\nVelocity=abc\r\n"
                                                    "[Projectile0]\r\nWidth=douze\r\n");
    TMunitionModel model;
    // A failed read must leave the model as it was.
    model.Property(MunitionProperty::Velocity) = "kept";
    QString error;
    EXPECT_FALSE(ReadMunitionFile(QString::fromStdString(path), model, error));
    EXPECT_TRUE(error.contains("casse.mnt")) << error.toStdString();
    EXPECT_TRUE(error.contains("ligne 2")) << error.toStdString(); // the first the game refuses
    EXPECT_TRUE(error.contains("abc")) << error.toStdString();
    EXPECT_EQ(model.Property(MunitionProperty::Velocity), "kept");
}

TEST(MunitionModel, WrittenLinesFollowWhatEachPictureHas) {
    TMunitionModel model;
    model.Property(MunitionProperty::Velocity) = "250";
    model.Preview.FileName = "p.bmp";
    model.Preview.Width = 40;
    model.Preview.Height = 30;
    TWobImage partial = TMunitionModel::NewImage();
    partial.FileName = "a.bmp";
    partial.Width = 16;
    partial.Height = 8;
    partial.UsesTransparency = true;
    partial.TransX = 1;
    partial.TransY = 2;
    partial.FullyConsistant = false;
    partial.ConsistantLeft = 3;
    partial.ConsistantRight = 12;
    partial.ConsistantTop = 1;
    partial.ConsistantBottom = 7;
    partial.ShootStyles = {4, 0};
    // bare has only a file name; the image in the middle is left as NewImage makes it.
    TWobImage bare = TMunitionModel::NewImage();
    bare.FileName = "b.bmp";
    // The game keeps one collision rectangle: the last picture's.
    model.Images = {bare, TMunitionModel::NewImage(), partial};

    const QStringList expected = {"[PROPERTIES]",
                                  "Velocity=250",
                                  "Frequency=",
                                  "Damage=",
                                  "Weight=",
                                  "Delay=",
                                  "Range=",
                                  "RSLose=",
                                  "UsesGravity=False",
                                  "VitInitX=",
                                  "VitInitY=",
                                  "OnCollision=rebound",
                                  "LaunchStyle=lsHorizontal",
                                  "SndOnShoot=",
                                  "SndOnExplosion=",
                                  "SndOnRebounce=",
                                  "[PREVIEW PICTURE]",
                                  "PreviewFileName=p.bmp",
                                  "PrevWidth=40",
                                  "PrevHeight=30",
                                  "PreviewUsesTransparency=False",
                                  "PreviewTransX=0",
                                  "PreviewTransY=0",
                                  "[Projectile0]",
                                  "FileName=b.bmp",
                                  "Width=0",
                                  "Height=0",
                                  "UsesTransparency=False",
                                  "FullyConsistant=True",
                                  "[Projectile1]",
                                  "FileName=",
                                  "Width=0",
                                  "Height=0",
                                  "UsesTransparency=False",
                                  "FullyConsistant=True",
                                  "[Projectile2]",
                                  "FileName=a.bmp",
                                  "Width=16",
                                  "Height=8",
                                  "UsesTransparency=True",
                                  "TransX=1",
                                  "TransY=2",
                                  "FullyConsistant=False",
                                  "ShootStyle0=DG",
                                  "ShootStyle1=BDHG",
                                  "ConsistantTop=1",
                                  "ConsistantBottom=7",
                                  "ConsistantLeft=3",
                                  "ConsistantRight=12"};
    // The rectangle lines end the file because the last picture, partial, is not fully consistent;
    // TransX and TransY are written only for it, the one with nonzero offsets.
    EXPECT_EQ(model.MunitionLines(), expected);
    // Reading the lines back gives the model's own record.
    EXPECT_EQ(Parse(expected).Record(), model.Record());
}

} // namespace

namespace {

// Windows-1252 text as UTF-16 LE with its mark.
std::string Utf16(const std::string& text) {
    // The mark FF FE, then each byte followed by a zero byte.
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::vector<std::string> Bytes(const QStringList& lines) {
    std::vector<std::string> bytes;
    for (const QString& line : lines) {
        bytes.push_back(line.toStdString());
    }
    return bytes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains from is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

} // namespace

// Opening a munition and saving it gives the game the same munition, or the editor refuses the
// file with a French message.
TEST(MunitionModel, OpenThenSaveKeepsWhatTheGameReads) {
    // The demo file is found through the WOBBLE_SOURCE_DIR environment variable.
    std::ifstream in(std::string(std::getenv("WOBBLE_SOURCE_DIR")) + "/data/mnt/eclair.mnt",
                     std::ios::binary);
    const std::string demo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(demo.empty());
    // Each variant must either come back as the game's record after the editor saves it, or be
    // refused with a message.
    const struct {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + demo, false},
        {"UTF-16", Utf16(demo), false},
        {"upper-case booleans", Replaced(demo, "=True", "=TRUE"), false},
        {"a collision box per picture",
         Replaced(demo, "FullyConsistant=True", "FullyConsistant=False\r\nConsistantTop=3"), false},
        {"truncated last section", demo.substr(0, demo.size() - 20), false},
        {"a direction the editor does not offer", demo + "ShootStyle3=HB\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = dir.Write("m.mnt", c.bytes);
        // What the game reads from the variant, the reference the saved lines are compared with.
        const TMunitionRecord before = ReadMunitionFile(path);
        TMunitionModel model;
        QString error;
        const bool opened = ReadMunitionFile(QString::fromStdString(path), model, error);
        EXPECT_EQ(opened, !c.refused) << error.toStdString();
        if (!opened) {
            EXPECT_TRUE(error.contains(QStringLiteral("n'est pas ouvert"))) << error.toStdString();
            continue;
        }
        EXPECT_TRUE(model.SaveProblem().isEmpty());
        EXPECT_EQ(ReadMunition(Bytes(model.MunitionLines()), path), before);
    }
}

TEST(MunitionModel, ASaveTheGameWouldRefuseNamesTheFieldAndItsRange) {
    TMunitionModel model;
    model.Property(MunitionProperty::Velocity) = "vite";
    // The message gives the value, the key and the range the reader checks.
    EXPECT_EQ(model.SaveProblem(),
              QStringLiteral("La valeur « vite » de Velocity doit être un nombre entier de "
                             "-1000000 à 1000000 : la munition n'est pas enregistrée."));
    model.Property(MunitionProperty::Velocity) = "300";
    model.Property(MunitionProperty::Frequency) = "2000";
    // Frequency is a real number, and 2000 is above kMaxMunitionFrequency.
    EXPECT_TRUE(model.SaveProblem().contains(QStringLiteral("un nombre de 0 à 1000")));
}
