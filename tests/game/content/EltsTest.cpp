/*
 * Tests for LoadElement. It reads a "key=value" element file into a new TWobElement appended to
 * Elements, whose Index is its position there. Keys match case and the later line wins. Only
 * "True" is true, and an empty value leaves the field unchanged. The colour key comes from the
 * TransX/TransY pixel or pixel (0, 0). Each element loads its own linked munition, and an
 * unreadable one is logged and left null. A bad number throws ContentError with file and line, and
 * a missing file also logs and appends nothing.
 */
#include "support/ContentFixture.h"

#include "game/content/Elts.h"
#include "game/content/MunitionLoader.h"
#include "shared/content/ContentError.h"

namespace {

class EltsTest : public ContentTest {
  protected:
    // Every test here may name tile.bmp as BitmapFile.
    EltsTest() { WritePicture("bmp/tile.bmp"); }
};

TEST_F(EltsTest, ReadsEveryKeyTheGameUses) {
    // An empty sound file on disk backs SoundFile=ding.wav.
    Write("snd/ding.wav", {});
    Write("elt/bonus.elt", {"BitmapFile=tile.bmp",
                            "OriginalFileName=C:\\art\\tile.bmp",
                            "PictureWidth=4",
                            "PictureHeight=2",
                            "UsesTransparency=True",
                            "TransX=1",
                            "TransY=0",
                            "Type=bonus",
                            "Animated=True",
                            "FramesCount=2",
                            "FrameWidth=2",
                            "FrameHeight=+2",
                            "FrameSeparator=0",
                            "FPS=12",
                            "DisappearsAfterUse=True",
                            "Teleporter=False",
                            "SaveZone=True",
                            "GivesLife=True",
                            "LifeGiven=-2",
                            "ContinueGiven=100",
                            "ExtraLifeGiven=1",
                            "SecretPlace=True",
                            "EndLevel=True",
                            "ShowMessage=True",
                            "MsgText=Bravo = gagné",
                            "MsgTime=3",
                            "GivesWeapon=True",
                            "GivesMunitions=True",
                            "MunitionsAmount=25",
                            "SoundFile=ding.wav",
                            "ActivationType=ActionButton"});
    // This is the first element loaded in this fixture, so its Index is 0.
    const TWobElement& e = *LoadElement("bonus.elt");
    EXPECT_EQ(e.FileName, "bonus.elt");
    EXPECT_EQ(e.Index, 0);
    EXPECT_EQ(e.BitmapFile, "tile.bmp");
    EXPECT_EQ(e.PictureWidth, 4);
    EXPECT_EQ(e.PictureHeight, 2);
    EXPECT_TRUE(e.UsesTransparency);
    EXPECT_TRUE(e.Animated);
    EXPECT_EQ(e.FramesCount, 2);
    EXPECT_EQ(e.FrameWidth, 2);
    // The leading '+' in "+2" is accepted.
    EXPECT_EQ(e.FrameHeight, 2);
    EXPECT_EQ(e.FPS, 12);
    EXPECT_TRUE(e.DisappearsAfterUse);
    EXPECT_FALSE(e.Teleporter);
    EXPECT_TRUE(e.SaveZone);
    EXPECT_EQ(e.LifeGiven, -2);
    EXPECT_EQ(e.ContinueGiven, 100);
    EXPECT_EQ(e.ExtraLifeGiven, 1);
    EXPECT_TRUE(e.SecretPlace);
    EXPECT_TRUE(e.EndLevel);
    EXPECT_TRUE(e.ShowMessage);
    // Only the first '=' splits key from value, so the later '=' stays in the text.
    EXPECT_EQ(e.MsgText, "Bravo = gagné");
    EXPECT_EQ(e.MsgTime, 3);
    // There is no LinkedWeapon line, so no munition is linked even though GivesWeapon is true.
    EXPECT_EQ(e.LinkedWeapon, nullptr);
    EXPECT_TRUE(e.GivesWeapon);
    EXPECT_EQ(e.MunitionsAmount, 25);
    EXPECT_TRUE(e.HasSound);
    EXPECT_NE(e.SoundSample, nullptr);
    EXPECT_EQ(e.ActivationType, atActionButton);
    ASSERT_NE(e.Surface, nullptr);
    // TransX=1 and TransY=0 select pixel (1, 0), which is red.
    EXPECT_EQ(e.Surface->ColorKey, Px(kRed));
}

TEST_F(EltsTest, KeyRules) {
    const struct {
        const char* Name;
        std::initializer_list<std::string> Lines;
        bool Animated;
        int Fps;
        int LifeGiven;
        TActivationType Activation;
    } cases[] = {
        {"only True is true", {"Animated=true"}, false, 0, 0, atNone},
        {"a blank before = is another key", {"FPS =5", "Animated=True"}, true, 0, 0, atNone},
        {"an empty value is absent", {"LifeGiven=3", "LifeGiven="}, false, 0, 3, atNone},
        {"the later line wins", {"FPS=5", "FPS=6", "LifeGiven=-1"}, false, 6, -1, atNone},
        {"walk on", {"ActivationType=WalkOn"}, false, 0, 0, atWalkOn},
        {"unknown activation leaves it",
         {"ActivationType=WalkOn", "ActivationType=Touch"},
         false,
         0,
         0,
         atWalkOn},
        {"keys match case", {"fps=5", "Fps=5"}, false, 0, 0, atNone},
    };
    // The same file is rewritten for each case, and each load appends a fresh element.
    for (const auto& c : cases) {
        Write("elt/k.elt", c.Lines);
        const TWobElement& e = *LoadElement("k.elt");
        EXPECT_EQ(e.Animated, c.Animated) << c.Name;
        EXPECT_EQ(e.FPS, c.Fps) << c.Name;
        EXPECT_EQ(e.LifeGiven, c.LifeGiven) << c.Name;
        EXPECT_EQ(e.ActivationType, c.Activation) << c.Name;
    }
    // Each load appends an element indexed by its position.
    ASSERT_EQ(Elements.size(), std::size(cases));
    // There are seven cases, so the last element's Index is 6.
    EXPECT_EQ(Elements.back()->Index, static_cast<int>(std::size(cases)) - 1);
}

TEST_F(EltsTest, TheColourKeyComesFromTheTransPixelOrPixelZero) {
    const struct {
        std::initializer_list<std::string> Lines;
        std::uint16_t Key;
    } cases[] = {
        {{"BitmapFile=tile.bmp", "UsesTransparency=True", "TransX=1", "TransY=0"}, Px(kRed)},
        {{"BitmapFile=tile.bmp", "UsesTransparency=True"}, Px(kBlue)},
        {{"BitmapFile=tile.bmp", "UsesTransparency=False", "TransX=1"}, Px(kRed)},
    };
    // The third case shows that TransX still picks the key when UsesTransparency is False.
    for (const auto& c : cases) {
        Write("elt/t.elt", c.Lines);
        EXPECT_EQ(LoadElement("t.elt")->Surface->ColorKey, c.Key);
    }
}

TEST_F(EltsTest, EachElementHasItsOwnMunitionAndAnUnreadableOneGivesNone) {
    Write("mnt/gun.mnt", {"Damage=5"});
    Write("elt/a.elt", {"LinkedWeapon=gun.mnt", "GivesWeapon=True"});
    Write("elt/b.elt", {"LinkedWeapon=rien", "GivesWeapon=True"});
    const TWobElement* first = LoadElement("a.elt");
    // Loading the same file twice gives two elements, each with its own munition.
    const TWobElement* second = LoadElement("a.elt");
    ASSERT_NE(first->LinkedWeapon, nullptr);
    EXPECT_NE(first->LinkedWeapon, second->LinkedWeapon);
    EXPECT_EQ(second->LinkedWeapon->Damage, 5);
    // "rien" has no munition file. The element loads with no weapon, and the log names the
    // element.
    EXPECT_EQ(LoadElement("b.elt")->LinkedWeapon, nullptr);
    EXPECT_NE(game.LogText().find("PANIC MODE : Could not load munition rien for element b.elt"),
              std::string::npos);
}

TEST_F(EltsTest, FailuresNameTheFileAndLine) {
    Write("elt/bad.elt", {"BitmapFile=tile.bmp", "PictureWidth=wide"});
    try {
        LoadElement("bad.elt");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file, AppDir + "data/elt/bad.elt");
        EXPECT_EQ(error.line, 2);
    }
    // A missing element file throws and must not append to Elements.
    const size_t count = Elements.size();
    EXPECT_THROW(LoadElement("none.elt"), ContentError);
    EXPECT_EQ(Elements.size(), count);
    EXPECT_NE(game.LogText().find("PANIC MODE : Could not find element none.elt"),
              std::string::npos);
}

} // namespace
