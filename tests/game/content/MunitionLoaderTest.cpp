/*
 * Tests for LoadMunition. It reads the "[PROPERTIES]", "[PREVIEW PICTURE]" and "[ProjectileN]"
 * sections of a munition file. The ShootStyle codes of each projectile decide which picture
 * TMunition::Picture returns for each of the nine directions. Each load builds a new munition with
 * the next Id and puts it at the front of the registry. A file that fails still uses up an Id but
 * is not registered, and it throws ContentError with file and line (0 for a missing file).
 */
#include "support/ContentFixture.h"

#include "game/content/MunitionLoader.h"
#include "shared/content/ContentError.h"

#include <sstream>
#include <vector>

namespace {

class MunitionTest : public ContentTest {};

// Projectile sections with the given shoot-style lines, one string of codes per picture
// (codes separated by spaces).
std::vector<std::string> PictureLines(const std::vector<std::string>& pictures) {
    // Builds the projectile sections. For example, {"DG GD", "XX"} gives "[Projectile0]",
    // "ShootStyle0=DG", "ShootStyle1=GD", "[Projectile1]" and "ShootStyle0=XX".
    std::vector<std::string> lines;
    for (size_t n = 0; n < pictures.size(); ++n) {
        lines.push_back("[Projectile" + std::to_string(n) + "]");
        std::istringstream codes(pictures[n]);
        std::string code;
        // k numbers the codes within one picture and starts again for each picture.
        for (int k = 0; codes >> code; ++k) {
            lines.push_back("ShootStyle" + std::to_string(k) + "=" + code);
        }
    }
    return lines;
}

// Index of the picture held at each direction, x from -1 to 1 and within it y from -1 to 1
// ('-' for none).
std::string Holders(const TMunition& munition) {
    // Builds nine characters. For example, "000010111" means picture 0 for every x = -1 and x = 0
    // direction except (0, 0), and picture 1 for (0, 0) and every x = 1 direction.
    std::string text;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            const TProjectile* held = munition.Picture(x, y);
            char c = '-';
            // The held pointer is matched against each projectile to find its index. A null or
            // unmatched pointer stays '-'.
            for (size_t n = 0; n < munition.Projectiles.size(); ++n) {
                if (munition.Projectiles[n].get() == held) {
                    c = static_cast<char>('0' + n);
                }
            }
            text += c;
        }
    }
    return text;
}

struct DirectionCase {
    const char* Name;
    std::vector<std::string> Pictures;
    const char* Holders;
};

TEST_F(MunitionTest, EachDirectionGoesToThePictureThatSuitsItBest) {
    // The Holders strings follow the order of Holders: x from -1 to 1, then y within it.
    const DirectionCase cases[] = {
        {"no picture", {}, "---------"},
        {"one picture draws every direction", {"HB"}, "000000000"},
        {"one picture without a style", {"None"}, "000000000"},
        {"left then right", {"GD", "DG"}, "000010111"},
        {"up then down: down takes the downward ones", {"BH", "HB"}, "001001001"},
        {"down then up: up also takes the still one", {"HB", "BH"}, "100110100"},
        {"diagonals win their columns and rows", {"DG GD", "BGHD HDBG"}, "101101101"},
        {"unknown codes mark nothing", {"DG", "dg XX"}, "000000000"},
    };
    for (const DirectionCase& c : cases) {
        std::vector<std::string> lines = PictureLines(c.Pictures);
        std::string text;
        // The lines are joined with CRLF endings and written through the directory directly, so
        // the reader is tested on CRLF text.
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        game.Dir().Write("data/mnt/dir.mnt", text);
        const TMunition* munition = LoadMunition("dir.mnt");
        EXPECT_EQ(Holders(*munition), c.Holders) << c.Name;
    }
}

TEST_F(MunitionTest, ReadsPropertiesPreviewAndPictures) {
    WritePicture("bmp/shot.bmp");
    WritePicture("bmp/prev.bmp");
    // The munition's name is "Gun", taken from the file name without ".mnt", with its case kept.
    Write("mnt/Gun.mnt", {"[PROPERTIES]",
                          "Velocity=300",
                          "Frequency=0,5",
                          "Damage=-2",
                          "Weight=+3",
                          "Delay=4",
                          "Range=0",
                          "RSLose=20",
                          "UsesGravity=TRUE",
                          "VitInitX=10",
                          "VitInitY=-5",
                          "OnCollision=stop",
                          "LaunchStyle=lsVertDown",
                          "SndOnShoot=bang.wav",
                          "SndOnExplosion=",
                          "[PREVIEW PICTURE]",
                          "PreviewFileName=prev.bmp",
                          "PrevWidth=4",
                          "PrevHeight=2",
                          "PreviewUsesTransparency=True",
                          "PreviewTransX=1",
                          "PreviewTransY=0",
                          "[Projectile0]",
                          "FileName=shot.bmp",
                          "Width=16",
                          "Height=8",
                          "UsesTransparency=true",
                          "TransX=1",
                          "TransY=0",
                          "FullyConsistant=True",
                          "ShootStyle0=None",
                          "[Projectile1]",
                          "FileName=shot.bmp",
                          "Width=4",
                          "Height=2",
                          "UsesTransparency=False",
                          "FullyConsistant=False",
                          "ConsistantLeft=1",
                          "ConsistantRight=3",
                          "ConsistantTop=0",
                          "ConsistantBottom=2",
                          "ShootStyle0=DG"});
    const TMunition& m = *LoadMunition("Gun.mnt");
    EXPECT_EQ(m.Name, "Gun");
    EXPECT_EQ(m.Velocity, 300);
    EXPECT_FLOAT_EQ(m.Frequency, 0.5f);
    EXPECT_EQ(m.Damage, -2);
    EXPECT_EQ(m.Weight, 3);
    EXPECT_EQ(m.Delay, 4);
    EXPECT_EQ(m.RSLose, 20);
    EXPECT_TRUE(m.UsesGravity);
    EXPECT_EQ(m.VitInitX, 10);
    EXPECT_EQ(m.VitInitY, -5);
    EXPECT_EQ(m.OnCollision, ocStop);
    EXPECT_EQ(m.LaunchStyle, lsVertDown);
    EXPECT_NE(m.SndOnShoot, nullptr);
    EXPECT_EQ(m.SndOnExplosion, nullptr);
    ASSERT_NE(m.PreviewSurface, nullptr);
    EXPECT_EQ(m.PreviewSurface->ColorKey, Px(kRed));
    ASSERT_EQ(m.Projectiles.size(), 2u);
    const TProjectile& first = *m.Projectiles[0];
    EXPECT_TRUE(first.UsesTransparency);
    EXPECT_EQ(first.Width, 16);
    EXPECT_EQ(first.Surface->ColorKey, Px(kRed));
    // "None" sets no direction, so the table keeps all its default values.
    EXPECT_EQ(first.ShootStyles, TDirectionTable<bool>{});
    EXPECT_FALSE(m.Projectiles[1]->UsesTransparency);
    // The later picture's rectangle lines replace the first picture's whole rectangle.
    EXPECT_EQ(m.ConsistantLeft, 1);
    EXPECT_EQ(m.ConsistantRight, 3);
    EXPECT_EQ(m.ConsistantTop, 0);
    EXPECT_EQ(m.ConsistantBottom, 2);
}

TEST_F(MunitionTest, WordsAndTruthValues) {
    const struct {
        const char* Word;
        TOnCollision Expected;
    } collisions[] = {{"rebound", ocRebound},
                      {"explode", ocExplode},
                      {"stop", ocStop},
                      {"disappear", ocDisappear},
                      {"Explode", ocExplode}}; // unlisted: the earlier line's value stays
    for (const auto& c : collisions) {
        // The first line sets explode, so an unlisted word shows up as explode staying in place.
        Write("mnt/w.mnt", {"OnCollision=explode", std::string("OnCollision=") + c.Word});
        EXPECT_EQ(LoadMunition("w.mnt")->OnCollision, c.Expected) << c.Word;
    }
}

TEST_F(MunitionTest, EveryLoadIsANewMunitionWithTheNextNumber) {
    Write("mnt/a.mnt", {"Damage=1"});
    const TMunition* first = LoadMunition("a.mnt");
    const TMunition* second = LoadMunition("a.mnt");
    // Loading the same file again builds a second munition rather than reusing the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Id, first->Id + 1);
    // The newest munition is at the front, with the earlier one after it.
    EXPECT_EQ(MunitionRegistry().front().get(), second);
    EXPECT_EQ(std::next(MunitionRegistry().begin())->get(), first);
    Write("mnt/.mnt", {"Damage=1"});
    // The file name ".mnt" gives the empty name.
    EXPECT_EQ(LoadMunition(".mnt")->Name, "");
}

TEST_F(MunitionTest, AFileThatFailsIsCountedNotRegistered) {
    Write("mnt/bad.mnt", {"[PROPERTIES]", "Velocity=fast"});
    Write("mnt/badf.mnt", {"Frequency=0.5.1"});
    Write("mnt/ok.mnt", {});
    const struct {
        const char* File;
        int Line;
    } cases[] = {{"bad.mnt", 2}, {"badf.mnt", 1}, {"missing.mnt", 0}};
    for (const auto& c : cases) {
        const size_t registered = MunitionRegistry().size();
        // Loading ok.mnt shows the current Id. The failed load is expected to take the next one,
        // so the following ok.mnt gets next + 1.
        const std::int32_t next = LoadMunition("ok.mnt")->Id + 1;
        try {
            LoadMunition(c.File);
            ADD_FAILURE() << c.File << " loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file, AppDir + "data/mnt/" + c.File);
            EXPECT_EQ(error.line, c.Line) << c.File;
        }
        // Only the ok.mnt load adds to the registry. The failed file does not.
        EXPECT_EQ(MunitionRegistry().size(), registered + 1) << c.File;
        EXPECT_EQ(LoadMunition("ok.mnt")->Id, next + 1) << c.File;
    }
}

} // namespace
