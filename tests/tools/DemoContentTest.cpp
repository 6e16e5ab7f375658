// The demo content beside the programs: every level of every world loads with the game's own
// readers, and every file that a content file names is there.
#include "game/content/Enmi.h"
#include "platform/Bitmap.h"
#include "shared/content/CharacterFile.h"
#include "shared/content/Mondes.h"
#include "tools/inspect/Inspect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Uses WOBBLE_BIN_DIR when it is set and the current folder otherwise; data lives in its data/
// subfolder.
std::string BinDir() {
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    return bin != nullptr ? bin : ".";
}

std::string DataDir() {
    return BinDir() + "/data/";
}

// Lists one folder without recursion. The extension test includes the dot and is case-sensitive,
// so ".LEV" is not matched by ".lev".
std::vector<std::string> FilesOf(const std::string& kind, const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(DataDir() + kind)) {
        if (entry.path().extension() == extension) {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// Drops a trailing CR, so CR LF files give bare lines and the exact key comparisons below still
// match.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Where a named file lives: the folder of data/ a key's value is resolved against.
struct Reference {
    const char* key;
    const char* folder;
};

// Each key includes its '=' and is matched only at the start of a line, so "FileName=" never
// matches a "PreviewFileName=" line.
const Reference kReferences[] = {
    {"BitmapFile=", "bmp"},
    {"SoundFile=", "snd"},
    {"LinkedWeapon=", "mnt"},
    {"SoundOnJump=", "snd"},
    {"SoundOnLifeLose=", "snd"},
    {"SoundOnDeath=", "snd"},
    {"SoundOnPlayerLifeLose=", "snd"},
    {"SoundOnPlayerDeath=", "snd"},
    {"Arme=", "mnt"},
    {"FileName=", "bmp"},
    {"PreviewFileName=", "bmp"},
    {"SndOnShoot=", "snd"},
    {"SndOnExplosion=", "snd"},
    {"SndOnRebounce=", "snd"},
};

// The files a content file names, as paths under data/.
std::vector<std::string> NamedFiles(const std::string& path) {
    std::vector<std::string> named;
    std::string property;
    for (const std::string& line : Lines(path)) {
        for (const Reference& r : kReferences) {
            const std::string key = r.key;
            // Checks that the line starts with the key, and skips keys whose value is empty.
            if (line.rfind(key, 0) == 0 && line.size() > key.size()) {
                named.push_back(std::string(r.folder) + "/" + line.substr(key.size()));
            }
        }
        // A header such as "[Sfoo.bmp]" loses "[S" and its last character and names "bmp/foo.bmp".
        // The length test needs at least one character of name.
        if (line.rfind("[S", 0) == 0 && line.size() > 3) {
            named.push_back("bmp/" + line.substr(2, line.size() - 3));
        }
        // Level sections: the background's picture and music, and each section's source.
        const size_t eq = line.find('=');
        // Lines without '=' get an empty value.
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        // Level properties come as Name/Value line pairs, so the latest Name is remembered to tell
        // what the following Value means. For example, a Name of Picture followed by a Value of
        // sky.bmp names "back/sky.bmp".
        if (line.rfind("Prop", 0) == 0 && line.find("Name=") != std::string::npos) {
            property = value;
        } else if (line.rfind("Prop", 0) == 0 && line.find("Value=") != std::string::npos &&
                   !value.empty()) {
            if (property == "Picture") {
                named.push_back("back/" + value);
            } else if (property == "Musique") {
                named.push_back("snd/" + value);
            }
        } else if (line.rfind("Source=", 0) == 0 && value != "BackGround" && value.size() > 4) {
            const std::string ext = value.substr(value.size() - 4);
            const std::string base = value.substr(0, value.size() - 4);
            named.push_back(ext == ".bmp" ? "bnd/" + base + ".bnd" : ext.substr(1) + "/" + value);
        }
    }
    return named;
}

struct FixedPicture {
    const char* path; // under data/
    int width;
    int height;
    bool button; // also an H and a D variant
};

// The pictures the game opens by a fixed name, with the sizes the screens draw them at.
const FixedPicture kFixedPictures[] = {
    {"mnu/Cursor1.bmp", 32, 32, false},
    {"mnu/Back.bmp", 800, 600, false},
    {"mnu/Jouer.bmp", 375, 75, true},
    {"mnu/Config.bmp", 375, 75, true},
    {"mnu/Credits.bmp", 375, 75, true},
    {"mnu/Quitter.bmp", 375, 75, true},
    {"mnu/SoloMode.bmp", 375, 75, true},
    {"mnu/NetWorkModeButton.bmp", 375, 75, true},
    {"mnu/Prev.bmp", 260, 50, true},
    {"mnu/OK.bmp", 75, 50, true},
    {"mnu/Oui.bmp", 100, 50, true},
    {"mnu/Non.bmp", 100, 50, true},
    {"mnu/Abandonner.bmp", 200, 50, true},
    {"mnu/Continue.bmp", 270, 50, true},
    {"mnu/Bebe.bmp", 173, 257, false},
    {"mnu/Bebecd.bmp", 173, 257, false},
    {"mnu/Bebecg.bmp", 173, 257, false},
    {"mnu/wobtitre.bmp", 644, 122, false},
    {"mnu/BebeIntroMarcheU.bmp", 800, 600, false},
    {"mnu/BebeIntroMarcheD.bmp", 800, 600, false},
    {"mnu/vexopresente.bmp", 400, 200, false},
    {"mnu/PlayType.bmp", 644, 122, false},
    {"mnu/Creds.bmp", 292, 408, false},
    {"mnu/Medit.bmp", 200, 207, false},
    {"mnu/configuration.bmp", 600, 100, false},
    {"mnu/WorldChoice.bmp", 450, 60, false},
    {"mnu/LevelChoice.bmp", 450, 60, false},
    {"mnu/EndLevel.bmp", 450, 60, false},
    {"mnu/Separator.bmp", 5, 350, false},
    {"mnu/Winner.bmp", 200, 60, false},
    {"mnu/GameOver.bmp", 578, 91, false},
    {"mnu/Abandon.bmp", 454, 92, false},
    {"mnu/QueryAbort.bmp", 474, 100, false},
    {"mnu/Pause.bmp", 600, 180, false},
    {"mnu/LargeEdit.bmp", 600, 30, false},
    {"mnu/StdEdit.bmp", 200, 30, false},
    {"mnu/SStdEdit.bmp", 200, 30, false},
    {"mnu/chkServer.bmp", 150, 25, false},
    {"mnu/chkServerSel.bmp", 150, 25, false},
    {"mnu/chkClient.bmp", 150, 25, false},
    {"mnu/chkClientSel.bmp", 150, 25, false},
    {"mnu/ServerParams.bmp", 644, 122, false},
    {"bmp/Teleport.bmp", 399, 6, false},
    {"bmp/lifelevel.bmp", 24, 200, false},
    {"bmp/LargeNuke.bmp", 30, 30, false},
    {"bmp/extralife.bmp", 24, 25, false},
    {"bmp/lifeadd.bmp", 24, 25, false},
};

TEST(DemoContentTest, FixedPicturesHaveTheSizesTheScreensDraw) {
    // A button picture is checked under three names, its own and the same name prefixed with H and
    // with D. ASSERT stops the test at the first picture that does not load.
    for (const FixedPicture& p : kFixedPictures) {
        const fs::path path(p.path);
        std::vector<std::string> names = {path.filename().string()};
        if (p.button) {
            names.push_back("H" + names[0]);
            names.push_back("D" + names[0]);
        }
        for (const std::string& name : names) {
            const std::string file = DataDir() + path.parent_path().string() + "/" + name;
            const auto picture = platform::LoadBmp565(file);
            ASSERT_TRUE(picture.has_value()) << file;
            EXPECT_EQ(picture->width, p.width) << file;
            EXPECT_EQ(picture->height, p.height) << file;
        }
    }
    // These sounds are only checked to exist.
    for (const char* sound :
         {"mnu/OnIn.wav", "mnu/OnClic.wav", "mnu/MenuPrincipal.mp3", "mnu/Zen.mp3"}) {
        EXPECT_TRUE(fs::exists(DataDir() + sound)) << sound;
    }
}

TEST(DemoContentTest, EveryFileNamedByTheContentIsThere) {
    int checked = 0;
    // Each kind is read from the folder of the same name, and only files with that kind as their
    // extension.
    for (const char* kind : {"lev", "elt", "prs", "enm", "mnt"}) {
        for (const std::string& file : FilesOf(kind, std::string(".") + kind)) {
            for (const std::string& named : NamedFiles(file)) {
                EXPECT_TRUE(fs::exists(DataDir() + named)) << file << " names " << named;
                ++checked;
            }
        }
    }
    // Stops the test from passing with nothing checked when the data folder is empty or missing.
    EXPECT_GT(checked, 0) << "no content found under " << DataDir();
}

// An enemy shows one of its movements at every life it can have, from its starting life down to
// 1, in each direction it walks at full life: without one it stands frozen and unseen.
TEST(DemoContentTest, EveryEnemyHasAMovementForEachLifeItCanHave) {
    // A maximum of -1 fits any life. Otherwise the life must be at most the maximum and at least a
    // minimum that is not -1. For example, a movement with minimum 2 and maximum 4 fits lives 2 to
    // 4 but not 1.
    const auto fits = [](const TCharacterMovement& movement, int life) {
        return movement.MMaxLife == -1 || (movement.MMaxLife >= life &&
                                           (movement.MMinLife == -1 || movement.MMinLife <= life));
    };
    for (const std::string& file : FilesOf("enm", ".enm")) {
        SCOPED_TRACE(file);
        const TCharacterRecord enemy = ReadCharacterFile(file, TCharacterKind::Enemy);
        // A starting life of -1 is checked as kArmouredLife.
        const int start = enemy.StartLife == -1 ? kArmouredLife : enemy.StartLife;
        std::set<int> directions;
        // The directions required at every life are those the enemy has at its starting life.
        for (const TCharacterMovement& movement : enemy.Movements) {
            if (fits(movement, start)) {
                directions.insert(movement.Direction);
            }
        }
        EXPECT_FALSE(directions.empty()) << "no movement at its starting life " << start;
        // Checks every life from 1 up to the start, in each of those directions, for at least one
        // fitting movement.
        for (int life = 1; life <= start; ++life) {
            for (const int direction : directions) {
                EXPECT_TRUE(std::ranges::any_of(enemy.Movements,
                                                [&](const auto& movement) {
                                                    return movement.Direction == direction &&
                                                           fits(movement, life);
                                                }))
                    << "life " << life << ", direction " << direction;
            }
        }
    }
}

TEST(DemoContentTest, EveryLevelOfEveryWorldLoadsWithTheGameReaders) {
    const std::vector<std::string> worlds = FilesOf("wrd", ".wrd");
    // At least three world files are required before their content is judged.
    ASSERT_GE(worlds.size(), 3u);
    int soloWorlds = 0;
    bool network = false;
    int openSolo = 0;
    std::set<std::string> soloLevels;
    std::vector<std::pair<std::string, std::string>> requirements; // level, the one it needs
    for (const std::string& path : worlds) {
        const TWorld world(path, false);
        EXPECT_TRUE(fs::exists(DataDir() + "bmp/" + world.Image)) << path;
        EXPECT_FALSE(world.Description.empty()) << path;
        bool solo = false;
        for (int i = 0; i < world.Count(); ++i) {
            const TLevel& level = *world.Level(i);
            EXPECT_TRUE(fs::exists(DataDir() + "bmp/" + level.Image)) << level.FileName;
            EXPECT_FALSE(level.Description.empty()) << level.FileName;
            std::ostringstream out;
            std::ostringstream err;
            // Each level must also go through wobble-inspect's level command with exit code 0, and
            // its error text is shown when it fails.
            EXPECT_EQ(inspect::RunInspect({"--root", BinDir(), "level", level.FileName}, BinDir(),
                                          out, err),
                      0)
                << level.FileName << ": " << err.str();
            if (level.MultiPlayer) {
                // Network levels are all open.
                EXPECT_TRUE(level.Available) << level.FileName;
                EXPECT_TRUE(level.Required.empty()) << level.FileName;
                network = true;
                continue;
            }
            // One solo level is open from the start; each other one opens when one level is
            // finished, the previous one of its world or the last one of an earlier world.
            solo = true;
            soloLevels.insert(GuidToText(level.Guid));
            openSolo += level.Available ? 1 : 0;
            // An open solo level requires nothing, and a locked one requires exactly one level.
            EXPECT_EQ(level.Required.size(), level.Available ? 0u : 1u) << level.FileName;
            if (!level.Required.empty()) {
                requirements.emplace_back(level.FileName, GuidToText(level.Required[0]));
            }
        }
        // World.Count() includes any network levels, so a world counts here when it has a solo
        // level and at least five levels of any kind.
        soloWorlds += solo && world.Count() >= 5 ? 1 : 0;
    }
    // Exactly one solo level is open across all worlds together.
    EXPECT_EQ(openSolo, 1);
    // Required levels are checked only after every world is read, because directory order is
    // unspecified and a required level may sit in a world read later.
    for (const auto& [level, required] : requirements) {
        EXPECT_TRUE(soloLevels.contains(required)) << level << " requires " << required;
    }
    EXPECT_GE(soloWorlds, 2) << "two solo worlds of five levels or more";
    EXPECT_TRUE(network) << "a world for network play";
}

// The first frame of each level, drawn headless by the game's frame cycle, shows a picture:
// many colours, not a cleared screen.
TEST(DemoContentTest, FirstFrameOfEveryLevelIsDrawn) {
    // One shared file is overwritten for each level and removed at the end; it stays behind if an
    // ASSERT stops the test first.
    const std::string shot = (fs::temp_directory_path() / "wobble_demo_first_frame.bmp").string();
    for (const std::string& path : FilesOf("wrd", ".wrd")) {
        const TWorld world(path, false);
        for (int i = 0; i < world.Count(); ++i) {
            const std::string& level = world.Level(i)->FileName;
            std::ostringstream out;
            std::ostringstream err;
            ASSERT_EQ(inspect::RunInspect(
                          {"--root", BinDir(), "render", level, "--frames", "1", "--out", shot},
                          BinDir(), out, err),
                      0)
                << level << ": " << err.str();
            const auto frame = platform::LoadBmp565(shot);
            ASSERT_TRUE(frame.has_value()) << level;
            // Counts distinct 16-bit colours. A frame with more than 200 of them is taken as a
            // drawn picture rather than a cleared screen.
            std::set<std::uint16_t> colours(frame->pixels.begin(), frame->pixels.end());
            EXPECT_GT(colours.size(), 200u) << level;
        }
    }
    fs::remove(shot);
}

} // namespace
