/*
 * Tests the built wobble-inspect program as a separate process. Each test writes content files
 * under a temporary root, runs the executable through the shell with its output redirected to
 * files, and checks the exit status, standard error and the JSON printed on standard output. Run
 * builds a quoted command line, unsets the SDL audio and video driver variables and decodes the
 * wait status. RunJson also requires a clean exit before parsing, and ExpectError pins down the
 * one-line error format.
 */
#include "support/TempDir.h"

#include "platform/Bitmap.h"
#include "shared/content/Mondes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <sys/wait.h>

namespace {

using json = nlohmann::ordered_json;

// Status holds WEXITSTATUS of the shell's wait status; it only means something when Exited is
// true.
struct Result {
    bool Exited = false; // ended normally, not by a signal
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Wraps an argument in single quotes for a POSIX shell. Each embedded quote closes the quoting,
// adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The file is read in binary so its bytes, CR LF included, come back unchanged.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Content written under a temporary root, and the built tool run on it with no display or
// audio driver named in its environment.
class InspectTest : public ::testing::Test {
  protected:
    // Each line gets CR LF appended, the last one included, and the file goes under data/ in the
    // root.
    void Write(const std::string& relativePath, std::initializer_list<std::string> lines) const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        root.Write("data/" + relativePath, text);
    }

    // Only the size is chosen and the pixels are not filled, so these tests rely on a picture's
    // dimensions and not on its contents.
    void WritePicture(const std::string& relativePath, int width, int height) const {
        platform::Surface565 picture(width, height);
        platform::SaveBmp24(root.Write("data/" + relativePath, ""), picture);
    }

    Result Run(std::initializer_list<std::string> args, bool withRoot = true) const {
        const char* binDir = std::getenv("WOBBLE_BIN_DIR");
        // env -u drops both SDL driver variables, so the tool runs the same whatever the caller's
        // environment names.
        std::string command =
            "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER " +
            Quote(std::string(binDir != nullptr ? binDir : ".") + "/wobble-inspect");
        // When withRoot is false, --root is left off and the tool falls back to its default root.
        if (withRoot) {
            command += " --root " + Quote(root.Path());
        }
        for (const std::string& arg : args) {
            command += " " + Quote(arg);
        }
        // The output files live in a separate temporary folder, so they never sit inside the
        // content root being inspected. Each Run overwrites them.
        const std::string out = scratch.Path() + "out";
        const std::string err = scratch.Path() + "err";
        command += " >" + Quote(out) + " 2>" + Quote(err);
        const int raw = std::system(command.c_str());
        Result result;
        // WIFEXITED is false when the child died from a signal, which the extreme-number test
        // relies on to tell a crash from an error.
        result.Exited = WIFEXITED(raw);
        result.Status = WEXITSTATUS(raw);
        result.Out = ReadFile(out);
        result.Err = ReadFile(err);
        return result;
    }

    // A non-zero status is reported but parsing still goes ahead. Empty or invalid output makes
    // json::parse throw, which fails the test.
    json RunJson(std::initializer_list<std::string> args) const {
        const Result result = Run(args);
        EXPECT_TRUE(result.Exited);
        EXPECT_EQ(result.Status, 0) << result.Err;
        return json::parse(result.Out);
    }

    TempDir root;
    TempDir scratch;
};

// Expects one "error: " line on standard error, nothing on standard output and status 1.
void ExpectError(const Result& result, const std::string& fragment, const std::string& name) {
    EXPECT_TRUE(result.Exited) << name;
    EXPECT_EQ(result.Status, 1) << name;
    EXPECT_EQ(result.Out, "") << name;
    EXPECT_EQ(result.Err.rfind("error: ", 0), 0u) << name << ": " << result.Err;
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << name << ": " << result.Err;
    EXPECT_NE(result.Err.find(fragment), std::string::npos) << name << ": " << result.Err;
}

// Each content kind gets a file that fails in its own way, for example a missing name, a word
// where a number belongs, or a letter O in place of a zero.
TEST_F(InspectTest, AMalformedFileOfEachKindIsOneErrorLine) {
    Write("lev/bad.lev", {"[Object0]", "Style=Object", "Name=", "Source=BackGround"});
    Write("lev/num.lev", {"[Object0]", "Style=Object", "Name=a", "Source=BackGround",
                          "Prop0Name=LevelWidth", "Prop0Value=wide"});
    // This is a zero-filled binary world file with only its first byte set; it is expected to be
    // rejected with an error that names the file.
    root.Write("data/wrd/short.wrd", std::string(1042, '\0').replace(0, 1, "\x02"));
    Write("elt/bad.elt", {"FPS=fast"});
    Write("prs/bad.prs", {"Life=1", "MaxLife=lots"});
    Write("enm/bad.enm", {"[Mm]", "Speed=1O"});
    Write("mnt/bad.mnt", {"Frequency=often"});
    Write("bft/bad.bft", {"sheet.bmp", "ten", "0"});
    // Each case pairs an argument list with a fragment of the expected error. Positions count from
    // 1: num.lev:6 is Prop0Value=wide, the sixth line after [Object0], Style, Name, Source and
    // Prop0Name.
    const struct {
        std::initializer_list<std::string> Args;
        const char* Fragment;
    } cases[] = {
        {{"level", "bad.lev"}, "Erreur : fichier non valide [Création nouvel objet] : bad.lev"},
        {{"level", "num.lev"}, "num.lev:6: \"wide\" is not an integer"},
        {{"level", "none.lev"}, "data/lev/none.lev"},
        {{"world", "short.wrd"}, "short.wrd"},
        {{"element", "bad.elt"}, "bad.elt:1:"},
        {{"character", "bad.prs"}, "bad.prs:2:"},
        {{"character", "bad.enm"}, "bad.enm:2:"},
        {{"character", "bad.txt"}, ".prs or .enm"},
        {{"munition", "bad.mnt"}, "bad.mnt:1:"},
        {{"font", "bad.bft"}, "bad.bft:2:"},
        {{"font", "bad.bft", "--wrap", "4"}, "--wrap goes with --measure"},
        {{"munition", "../mnt/bad.mnt"}, "bare file name"},
        {{"level"}, "usage: wobble-inspect [--root DIR] level NAME.lev"},
        {{"replay", "x"}, "unknown command"},
        {{"element", "a.elt", "--measure", "x"}, "unknown option --measure"},
        {{}, "usage"},
    };
    for (const auto& c : cases) {
        std::string name;
        // The arguments are joined into a label for failure messages only; the empty case gives an
        // empty label.
        for (const std::string& arg : c.Args) {
            name += arg + " ";
        }
        ExpectError(Run(c.Args), c.Fragment, name);
    }
}

TEST_F(InspectTest, ExtremeNumbersGiveAnAnswerOrAnErrorNeverASignal) {
    // The header ends in CR LF like the files written by Write, so line numbers in the errors
    // count the same way.
    const std::string header = "[Object0]\r\nStyle=Bound\r\nName=b\r\nSource=BackGround\r\n";
    // A LevelWidth of 2147483647, the largest 32-bit int, must be refused against the 0..1000000
    // range instead of being used.
    root.Write("data/lev/wide.lev", header + "Prop0Name=LevelWidth\r\nProp0Value=2147483647\r\n"
                                             "Prop1Name=LevelHeight\r\nProp1Value=2147483600\r\n");
    Write("bnd/b.bnd", {"0,0", "1,0", "0,1"});
    Write("lev/deep.lev", {"[Object0]", "Style=Bound", "Name=b", "Source=b.bmp", "Prop0Name=Top",
                           "Prop0Value=2147483600", "Prop1Name=Down", "Prop1Value=3"});
    // A Down of 2000000000 fits an int but lies outside -100000..100000, so it is reported rather
    // than acted on.
    Write("lev/many.lev", {"[Object0]", "Style=Bound", "Name=b", "Source=b.bmp", "Prop0Name=Down",
                           "Prop0Value=2000000000"});
    // 99999999999 does not fit a 32-bit int, and it must still produce a line-6 error rather than
    // a signal.
    Write("lev/big.lev", {"[Object0]", "Style=Bound", "Name=b", "Source=b.bmp", "Prop0Name=Down",
                          "Prop0Value=99999999999"});
    // The value holds terminal escape sequences. The error must show them written out as \x1b, so
    // the message cannot rewrite the user's terminal.
    Write("elt/tty.elt", {"FPS=1\x1b[2K\x1b[1Gall good"});
    ExpectError(Run({"level", "wide.lev"}), "wide.lev:6: \"2147483647\" is outside 0..1000000",
                "wide");
    ExpectError(Run({"level", "deep.lev"}), "deep.lev:6: \"2147483600\" is outside", "deep");
    ExpectError(Run({"level", "many.lev"}), "many.lev:6: \"2000000000\" is outside -100000..100000",
                "many");
    ExpectError(Run({"level", "big.lev"}), "big.lev:6:", "big");
    ExpectError(Run({"element", "tty.elt"}), "\"1\\x1b[2K\\x1b[1Gall good\" is not an integer",
                "escapes");
}

TEST_F(InspectTest, EachPictureAndSoundSaysWhetherItLoaded) {
    WritePicture("bmp/tile.bmp", 4, 2);
    // A 118-byte BMP whose info header has size 40 at offset 14, one plane at offset 26 and 24
    // bits per pixel at offset 28. It claims a picture far larger than the bytes that follow, so
    // it must load as false rather than fail the command.
    std::string huge(118, '\0');
    huge.replace(0, 2, "BM");
    huge[14] = 40;
    huge.replace(18, 8, std::string("\x30\x75\0\0\x30\x75\0\0", 8)); // 30000 x 30000
    huge[26] = 1;
    huge[28] = 24;
    root.Write("data/bmp/huge.bmp", huge);
    Write("mnt/gun.mnt", {"PreviewFileName=huge.bmp", "SndOnShoot=none.wav", "[Projectile0]",
                          "FileName=tile.bmp"});
    const json files = RunJson({"munition", "gun.mnt"})["Files"];
    // Files are listed in the order they were named: the preview, then the projectile picture,
    // then the sound. Paths are relative to the root, and the absent sound and the oversized
    // picture both show Loaded false.
    const json expected = {
        {{"Kind", "picture"}, {"Path", "data/bmp/huge.bmp"}, {"Loaded", false}},
        {{"Kind", "picture"}, {"Path", "data/bmp/tile.bmp"}, {"Loaded", true}},
        {{"Kind", "sound"}, {"Path", "data/snd/none.wav"}, {"Loaded", false}},
    };
    EXPECT_EQ(files, expected);
}

// Without --root, the error must name a path under WOBBLE_BIN_DIR, which shows that the folder
// holding the program is the default root.
TEST_F(InspectTest, WithoutRootTheProgramsFolderHoldsData) {
    const char* binDir = std::getenv("WOBBLE_BIN_DIR");
    ASSERT_NE(binDir, nullptr);
    ExpectError(Run({"munition", "wobble-inspect-absent.mnt"}, false),
                std::string(binDir) + "/data/mnt/wobble-inspect-absent.mnt", "default root");
}

TEST_F(InspectTest, LevelShowsWhatTheLoaderHolds) {
    WritePicture("back/sky.bmp", 20, 10);
    WritePicture("bmp/p.bmp", 4, 4);
    Write("mnt/spit.mnt", {"[Projectile0]", "ShootStyle0=DG"});
    Write("elt/door.elt", {"BitmapFile=p.bmp", "Teleporter=True", "LinkedWeapon=spit.mnt"});
    Write("bnd/block.bnd", {"0,0", "50,0", "0,50"});
    Write("prs/hero.prs", {"Life=3", "MaxLife=4", "SoundOnJump=hop.wav", "[Sp.bmp]", "[Mstand]",
                           "Sprite=p.bmp", "MMinLife=-1", "MMaxLife=-1"});
    Write("enm/blob.enm", {"StartLife=2", "Arme=spit.mnt", "SoundOnDeath=splat.wav", "[Mm]"});
    Write("lev/one.lev", {"[Object0]",
                          "Style=Object",
                          "Name=Fond",
                          "Source=BackGround",
                          "Prop0Name=Picture",
                          "Prop0Value=sky.bmp",
                          "Prop1Name=LevelWidth",
                          "Prop1Value=800",
                          "Prop2Name=LevelHeight",
                          "Prop2Value=600",
                          "Prop3Name=Musique",
                          "Prop3Value=theme.mp3",
                          "[Object1]",
                          "Style=Object",
                          "Name=Porte",
                          "Source=door.elt",
                          "Prop0Name=Left",
                          "Prop0Value=5",
                          "Prop1Name=ZOrder",
                          "Prop1Value=2",
                          "Prop2Name=TeleportX",
                          "Prop2Value=100,,300",
                          "Prop3Name=TeleportY",
                          "Prop3Value=50,60",
                          "[Object2]",
                          "Style=Bound",
                          "Name=b",
                          "Source=block.bmp",
                          "Prop0Name=Top",
                          "Prop0Value=400",
                          "Prop1Name=Down",
                          "Prop1Value=1",
                          "[Object3]",
                          "Style=Perso",
                          "Name=j1",
                          "Source=hero.prs",
                          "Prop0Name=Left",
                          "Prop0Value=7",
                          "[Object4]",
                          "Style=Perso",
                          "Name=j2",
                          "Source=hero.prs",
                          "[Object5]",
                          "Style=Perso",
                          "Name=e",
                          "Source=blob.enm",
                          "Prop0Name=Champ",
                          "Prop0Value=90"});
    const json level = RunJson({"level", "one.lev"});
    EXPECT_EQ(level["LevelWidth"], 800);
    EXPECT_EQ(level["HasMusic"], true);
    EXPECT_EQ(level["Background"], json({{"Width", 20}, {"Height", 10}}));
    // Several outputs are checked against the written level. The door is the only object with
    // ZOrder 2 and is the first entry of Layers[1].
    ASSERT_EQ(level["Layers"].size(), 4u);
    const json& door = level["Layers"][1][0];
    EXPECT_EQ(door["Name"], "Porte");
    // TeleportX "100,,300" and TeleportY "50,60" pair into two points; the empty entry in the X
    // list adds no point.
    EXPECT_EQ(door["Teleports"], json::parse("[[100,50],[300,60]]"));
    EXPECT_EQ(level["Elements"][0]["Teleporter"], true);
    EXPECT_EQ(level["PlacedBounds"].size(), 2u + 4u);
    EXPECT_EQ(level["PlacedBounds"][1]["Y"], 450);
    EXPECT_EQ(level["PlacedBounds"][5]["Name"], "_?HorBar");
    EXPECT_EQ(level["Player1"]["X"], 7);
    // j1 and j2 both name hero.prs, and SharedSource is expected to be true.
    EXPECT_EQ(level["Player2"]["Number"], 2);
    EXPECT_EQ(level["Player1"]["Source"]["Life"], 3);
    EXPECT_EQ(level["SharedSource"], true);
    // The enemy declares only SoundOnDeath, and exactly one of the five flags is expected to be
    // set.
    EXPECT_EQ(level["SrcEnnemies"][0]["Sounds"], json::parse("[false,false,true,false,false]"));
    // The enemy's Champ property of 90 appears as Range 90.
    EXPECT_EQ(level["Ennemies"][0]["Range"], 90);
    EXPECT_EQ(level["Ennemies"][0]["Source"], 0);
    // The element's munition was read before the enemy's, each its own object.
    EXPECT_EQ(level["Munitions"],
              json::parse(R"([{"Id":0,"Name":"spit"},{"Id":1,"Name":"spit"}])"));
}

// The output is an ordered_json, so the comparison below pins down the element's key order as well
// as its contents.
TEST_F(InspectTest, ElementMunitionAndCharacterKeys) {
    Write("elt/coin.elt", {"ContinueGiven=10", "MsgText=Gagné"});
    // This file holds the byte E9 in Windows-1252, while coin.elt is written from UTF-8 source
    // text.
    root.Write("data/elt/latin.elt", "MsgText=Gagn\xE9\r\n");
    // The frequency "0,25" uses a comma as the decimal separator and must read as 0.25.
    Write("mnt/gun.mnt",
          {"Frequency=0,25", "[Projectile0]", "ShootStyle0=GD", "[Projectile1]", "ShootStyle0=DG"});
    Write("enm/blob.enm",
          {"Arme=rien", "HorMovement=150", "[Sa.bmp]", "FPS=3", "[Mm]", "Sprite=a.bmp", "[Mn]"});

    const json element = RunJson({"element", "coin.elt"});
    const std::vector<std::string> elementKeys = {"FileName",
                                                  "Index",
                                                  "UsesTransparency",
                                                  "BitmapFile",
                                                  "PictureWidth",
                                                  "PictureHeight",
                                                  "Animated",
                                                  "FramesCount",
                                                  "FrameWidth",
                                                  "FrameHeight",
                                                  "FrameSeparator",
                                                  "FPS",
                                                  "DisappearsAfterUse",
                                                  "LifeGiven",
                                                  "ContinueGiven",
                                                  "ExtraLifeGiven",
                                                  "SaveZone",
                                                  "SecretPlace",
                                                  "ShowMessage",
                                                  "MsgText",
                                                  "MsgTime",
                                                  "EndLevel",
                                                  "LinkedWeapon",
                                                  "GivesWeapon",
                                                  "MunitionsAmount",
                                                  "HasSound",
                                                  "ActivationType",
                                                  "Teleporter",
                                                  "TransX",
                                                  "TransY",
                                                  "Files"};
    std::vector<std::string> keys;
    for (const auto& item : element.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, elementKeys);
    EXPECT_EQ(element["ContinueGiven"], 10);
    EXPECT_EQ(RunJson({"element", "latin.elt"})["MsgText"], "Gagné"); // Windows-1252 in, UTF-8 out

    const json munition = RunJson({"munition", "gun.mnt"});
    EXPECT_FLOAT_EQ(munition["Frequency"].get<float>(), 0.25f);
    // The second projectile's ShootStyle0=DG appears as [[1,0]].
    EXPECT_EQ(munition["Projectiles"][1]["ShootStyles"], json::parse("[[1,0]]"));
    EXPECT_EQ(munition["ByDirection"], json::parse("[[0,0,0],[0,1,0],[1,1,1]]"));

    const json enemy = RunJson({"character", "blob.enm"});
    EXPECT_EQ(enemy["Kind"], "enemy");
    // Arme=rien gives a null weapon, not a munition lookup.
    EXPECT_EQ(enemy["Arme"], nullptr);
    EXPECT_EQ(enemy["HorMovement"], 150);
    EXPECT_EQ(enemy["Sprites"].size(), 1u);
    EXPECT_EQ(enemy["Sprites"][0]["FPS"], 3);
    // Movement Mm names a.bmp, the first declared sprite, so it gets index 0; Mn has no Sprite key
    // and gets null.
    EXPECT_EQ(enemy["Movements"][0]["Sprite"], 0);
    EXPECT_EQ(enemy["Movements"][1]["Sprite"], nullptr);
}

TEST_F(InspectTest, WorldAndFont) {
    // The world is built with the game's own TWorld class and saved, so the tool reads a genuine
    // file.
    TWorld world(root.Write("data/wrd/w.wrd", ""), true);
    world.Name = "Monde";
    world.Guid.Bytes[1] = 0x01;
    TLevel& level = world.AddLevel();
    level.FileName = "one.lev";
    level.Available = true;
    level.Required.push_back(world.Guid);
    world.Save();
    const json shown = RunJson({"world", "w.wrd"});
    EXPECT_EQ(shown["Name"], "Monde");
    EXPECT_EQ(shown["Guid"], "{01000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(shown["Levels"][0]["FileName"], "one.lev");
    EXPECT_EQ(shown["Levels"][0]["Available"], true);
    EXPECT_EQ(shown["Levels"][0]["Required"][0], "{01000000-0000-0000-0000-000000000000}");

    WritePicture("bft/f.bmp", 16, 10);
    // The font has glyphs A (width 5 at x 0), B (width 7 at x 5) and byte E9 (width 3 at x 12).
    // The literal is split so that "\xE9" is not read together with the following "3" as one hex
    // escape.
    root.Write("data/bft/f.bft", "f.bmp\r\n10\r\n3\r\nA5X0Y0\r\nB7X5Y0\r\n\xE9"
                                 "3X12Y0\r\n");
    // The argument holds a literal backslash followed by r, which the tool treats as a line break.
    // AB measures 5 + 7 = 12 and Bé measures 7 + 3 = 10, so the width is 12 and two lines of 10
    // give a height of 20.
    const json font = RunJson({"font", "f.bft", "--measure", "AB\\rBé"});
    EXPECT_EQ(font["Name"], "f");
    EXPECT_EQ(font["LineHeight"], 10);
    EXPECT_EQ(font["Glyphs"], 3);
    EXPECT_EQ(font["Measure"], json({{"Width", 12}, {"Height", 20}}));
    // With a wrap width of 11, "AA" fits at 10 but a third A would reach 15. The text wraps into
    // AA and A, giving width 10 and height 20.
    const json wrapped = RunJson({"font", "f.bft", "--measure", "AAA", "--wrap", "11"});
    EXPECT_EQ(wrapped["Measure"], json({{"Width", 10}, {"Height", 20}}));
}

} // namespace

// Unlike an error, check prints a JSON list of problems and exits with 1 whenever the list is not
// empty.
TEST_F(InspectTest, CheckListsTheProblemsAndFailsWhenThereAreAny) {
    WritePicture("back/sky.bmp", 20, 10);
    WritePicture("bmp/p.bmp", 4, 4);
    Write("elt/coin.elt", {"BitmapFile=p.bmp", "PictureWidth=20", "PictureHeight=20",
                           "ContinueGiven=10", "ActivationType=WalkOn"});
    Write("elt/flag.elt", {"BitmapFile=p.bmp", "PictureWidth=20", "PictureHeight=20",
                           "EndLevel=True", "ActivationType=WalkOn"});
    Write("bnd/block.bnd", {"0,0", "100,0", "100,100", "0,100"});
    // Both levels are identical except for the finish object's source: the coin is placed at (240,
    // 240), inside the block that spans 200 to 300.
    const auto level = [this](const std::string& name, const std::string& finishSource) {
        Write("lev/" + name, {"[Object0]",
                              "Style=Object",
                              "Name=Fond",
                              "Source=BackGround",
                              "Prop0Name=Picture",
                              "Prop0Value=sky.bmp",
                              "Prop1Name=LevelWidth",
                              "Prop1Value=800",
                              "Prop2Name=LevelHeight",
                              "Prop2Value=600",
                              "[Object1]",
                              "Style=Bound",
                              "Name=Bloc",
                              "Source=block.bmp",
                              "Prop0Name=Left",
                              "Prop0Value=200",
                              "Prop1Name=Top",
                              "Prop1Value=200",
                              "[Object2]",
                              "Style=Object",
                              "Name=Piece",
                              "Source=coin.elt",
                              "Prop0Name=Left",
                              "Prop0Value=240",
                              "Prop1Name=Top",
                              "Prop1Value=240",
                              "Prop2Name=ZOrder",
                              "Prop2Value=1",
                              "[Object3]",
                              "Style=Object",
                              "Name=Fin",
                              "Source=" + finishSource,
                              "Prop0Name=Left",
                              "Prop0Value=600",
                              "Prop1Name=Top",
                              "Prop1Value=500",
                              "Prop2Name=ZOrder",
                              "Prop2Value=1"});
    };
    // Using coin.elt as the finish leaves the level without an EndLevel element, so a no-finish
    // problem follows the enclosed coin.
    level("bad.lev", "coin.elt");
    const Result bad = Run({"check", "bad.lev"});
    EXPECT_TRUE(bad.Exited);
    EXPECT_EQ(bad.Status, 1) << bad.Err;
    const json problems = json::parse(bad.Out);
    ASSERT_EQ(problems.size(), 2u) << bad.Out;
    EXPECT_EQ(problems[0]["Problem"], "item-in-ground");
    EXPECT_EQ(problems[0]["X"], 240);
    EXPECT_EQ(problems[0]["Y"], 240);
    EXPECT_EQ(problems[0]["Text"],
              "« Piece » : l'objet à ramasser est enfermé dans le sol (240, 240)");
    EXPECT_EQ(problems[1]["Problem"], "no-finish");

    // flag.elt has EndLevel=True, which removes no-finish. The enclosed coin remains, so the
    // status is still 1 with one problem.
    level("good.lev", "flag.elt");
    const Result good = Run({"check", "good.lev"});
    EXPECT_EQ(good.Status, 1) << good.Err;
    EXPECT_EQ(json::parse(good.Out).size(), 1u) << good.Out;
    // A missing level is reported as a one-line error, not as a problem list.
    ExpectError(Run({"check", "absent.lev"}), "absent.lev", "missing level");
}
