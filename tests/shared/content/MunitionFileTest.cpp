/*
 * Tests the munition reader and writer. ReadMunition takes text already split into lines plus a
 * file name, and the tests check three things. Fields must keep the values they had when their
 * line was read, even when later lines change the same values. A malformed number must raise
 * ContentError carrying the 1-based line that held it. Every munition file in the source tree's
 * data/mnt must read back unchanged through MunitionWritesBack.
 */
#include "shared/content/MunitionFile.h"

#include "shared/content/ContentError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// std::getline splits on '\n' only and drops it, so "a\nb\n" gives {"a", "b"} with no empty last
// line; a CR would stay at the end of its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Lines that act when they are read leave in the record what they did then.
TEST(MunitionFile, KeepsWhatTheLinesDidWhenRead) {
    // Lines before the first [ProjectileN] header set the munition itself, and each header opens a
    // new picture. The order of lines inside each section is what the expectations below depend
    // on.
    const TMunitionRecord munition = ReadMunition(Lines("ConsistantTop=3\n"
                                                        "Width=99\n"
                                                        "UsesGravity=TRUE\n"
                                                        "Frequency=0,5\n"
                                                        "OnCollision=explode\n"
                                                        "OnCollision=Stop\n"
                                                        "[Projectile0]\n"
                                                        "Width=14\n"
                                                        "Height=10\n"
                                                        "TransX=4\n"
                                                        "TransY=2\n"
                                                        "FileName=a.bmp\n"
                                                        "FullyConsistant=TRUE\n"
                                                        "Height=12\n"
                                                        "ConsistantLeft=1\n"
                                                        "ShootStyle0=DG\n"
                                                        "ShootStyle1=HDBG\n"
                                                        "ShootStyle2=None\n"
                                                        "[Projectile1]\n"
                                                        "FileName=b.bmp\n"
                                                        "TransY=5\n"
                                                        "PreviewTransY=1\n"
                                                        "PreviewFileName=p.bmp\n"
                                                        "PreviewUsesTransparency=True\n"
                                                        "PreviewTransX=6\n"
                                                        "PreviewTransY=7\n"
                                                        "PreviewTransX=8\n"),
                                                  "m.mnt");
    EXPECT_TRUE(munition.UsesGravity);
    // "Frequency=0,5" is expected to read as 0.5, so a comma is taken as the decimal separator.
    EXPECT_EQ(munition.Frequency, 0.5f);
    // Two OnCollision lines are given, lowercase "explode" first and "Stop" later, and the record
    // is expected to keep Explode.
    EXPECT_EQ(munition.OnCollision, TMunitionCollision::Explode);
    // Two section headers give exactly two pictures; ASSERT stops here so the indexing below
    // cannot run past the end.
    ASSERT_EQ(munition.Pictures.size(), 2u);
    const TMunitionPicture& first = munition.Pictures[0];
    // The top-level Width=99 came before any picture existed, so only the section's own Width=14
    // reaches this picture.
    EXPECT_EQ(first.Width, 14);
    EXPECT_FALSE(first.Keyed); // keyed before its picture was named
    // FullyConsistant=TRUE came after Width=14 and Height=10 but before Height=12, so the
    // rectangle it fills is 0,0,14,10. The later ConsistantLeft=1 changes only its left side, and
    // the earlier top-level ConsistantTop=3 is overwritten.
    EXPECT_TRUE(first.FullyConsistant);
    // These three entries pin how the reader fills the ShootStyles table from the ShootStyle0,
    // ShootStyle1 and ShootStyle2 lines.
    EXPECT_TRUE(first.ShootStyles[2][1]);
    EXPECT_TRUE(first.ShootStyles[0][2]);
    EXPECT_FALSE(first.ShootStyles[1][1]);
    // The rectangle of the first picture at its "FullyConsistant" line, then one side changed.
    EXPECT_EQ(std::vector<int>({munition.ConsistantLeft, munition.ConsistantTop,
                                munition.ConsistantRight, munition.ConsistantBottom}),
              std::vector<int>({1, 0, 14, 10}));
    const TMunitionPicture& second = munition.Pictures[1];
    // The second picture's section has only TransY after its FileName, yet it is keyed because
    // FileName came first.
    EXPECT_TRUE(second.Keyed);
    EXPECT_EQ(second.KeyX, 4); // the last TransX of any picture
    // The expected key is 6,7: the PreviewTransY=1 given before PreviewFileName and the
    // PreviewTransX=8 given last are both expected not to show.
    EXPECT_TRUE(munition.PreviewKeyed);
    EXPECT_EQ(std::vector<int>({munition.PreviewKeyX, munition.PreviewKeyY}),
              std::vector<int>({6, 7}));
}

TEST(MunitionFile, RefusesAMalformedNumberNamingTheLine) {
    const std::pair<const char*, int> cases[] = {
        {"Velocity=vite", 1},
        {"[PROPERTIES]\nFrequency=1001", 2},
        {"Damage=1\n[Projectile0]\nWidth=-1", 3},
        {"ConsistantTop=99999", 1},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        // A text that reads without throwing is a failure. An exception other than ContentError
        // would leave the test as an error rather than a failed expectation.
        try {
            ReadMunition(Lines(text), "m.mnt");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line, line);
        }
    }
}

// WOBBLE_SOURCE_DIR must be set in the environment. Every entry of data/mnt is read as a munition
// file, whatever its extension.
TEST(MunitionFile, WritesWhatReadsBackForEveryDemoFile) {
    const std::string data = std::string(std::getenv("WOBBLE_SOURCE_DIR")) + "/data/mnt";
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        SCOPED_TRACE(entry.path().string());
        const TMunitionRecord record = ReadMunitionFile(entry.path().string());
        EXPECT_FALSE(record.Pictures.empty());
        EXPECT_TRUE(MunitionWritesBack(record));
    }
    // A default record with a right side that the picture lines would not produce, and a Frequency
    // of 0.1 that a float cannot hold exactly, checks that writing keeps stored values rather than
    // rederiving them.
    TMunitionRecord unusual;
    unusual.ConsistantRight = 5; // not what the pictures' lines give
    unusual.Frequency = 0.1f;
    EXPECT_TRUE(MunitionWritesBack(unusual));
}

} // namespace
