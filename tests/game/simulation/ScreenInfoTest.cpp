/*
 * Tests what touching level elements does to the local player, and how the display shows the
 * results. The tests cover which objects act, life, weapons, points, secrets, teleporters, the
 * level's end, flying icons, the life gauge, the weapon preview and the guardian bar. The
 * EffectsTest fixture starts the player at (100, 350) on CombatWorld. It places elements with
 * Touchable or Place and runs one pass of ApplyElementEffects through Apply. Flying icons are
 * cleared in both the constructor and the destructor, and the end-level hook is reset, so no
 * test's icons or hook reach the next test. The final test loads real level files through a world
 * and moves through its levels.
 */
#include "CombatWorld.h"

#include "game/drawing/HudDrawing.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/ScreenInfo.h"
#include "platform/Display.h"
#include "platform/Random.h"
#include "shared/content/Mondes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr platform::Rgb kGreen{0, 255, 0};
constexpr platform::Rgb kBlue{0, 0, 255};
constexpr platform::Rgb kKey{255, 0, 255};

// The local player stands at (100, 350): its box is 100..140 x 350..400.
class EffectsTest : public CombatWorld {
  protected:
    EffectsTest() {
        StartPlayer(100, 350);
        // StartPlayer can leave icons in the list, so they are cleared before each test.
        Playfield->FlyingIcons.clear();
    }
    ~EffectsTest() override {
        // Tests set the end-level hook to lambdas that capture local variables. Resetting it keeps
        // the hook from calling those lambdas after the test's locals are gone.
        SetEndLevelHook(nullptr);
        Playfield->FlyingIcons.clear();
    }

    // A 20 x 20 object at (x, y) of a new walk-on element.
    TWobElement* Touchable(int x = 110, int y = 360, int layer = 1) {
        TWobElement* element = AddElement(20, 20);
        Place(element, x, y, layer);
        return element;
    }

    void Apply() { ApplyElementEffects(*Playfield, *player); }

    // Start-up found no display pictures in the test's folder: writes them, one colour with the
    // key colour at the pixel each is keyed with, and loads them again.
    void LoadHudPictures() {
        const auto write = [this](const char* name, int w, int h, int keyX, int keyY) {
            platform::Surface565 picture(w, h);
            std::fill(picture.pixels.begin(), picture.pixels.end(), Px(kGreen));
            // Each picture is one colour except for a single pixel of the key colour, which the
            // drawing treats as transparent.
            picture.At(keyX, keyY) = Px(kKey);
            game.WriteBmp(std::string("data/bmp/") + name, picture);
        };
        write("lifelevel.bmp", 24, 200, 0, 199);
        write("LargeNuke.bmp", 30, 30, 0, 0);
        write("extralife.bmp", 24, 25, 0, 0);
        write("lifeadd.bmp", 24, 25, 0, 0);
        const THudResources& hud = HudResources();
        for (TWobSurface* picture : {hud.LifeLevel, hud.LargeNuke, hud.ExtraLife, hud.LifeAdd}) {
            // The surfaces loaded at start-up are released before InitHud loads the newly written
            // pictures.
            ReleaseSurface(picture);
        }
        InitHud();
    }

    static platform::Surface565& ClearScreen() {
        platform::Surface565& screen = platform::BackBuffer();
        std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
        return screen;
    }
};

TEST_F(EffectsTest, OnlyActiveWalkOnObjectsThatOverlapThePlayerAct) {
    struct Case {
        const char* what;
        int x, y;
        TActivationType activation;
        bool active;
        int down;
        bool downInf;
        bool animated;
        bool acts;
    };
    const Case cases[] = {
        {"overlapping", 110, 360, atWalkOn, true, 0, false, false, true},
        {"sharing the right edge", 140, 360, atWalkOn, true, 0, false, false, false},
        {"one pixel in", 139, 360, atWalkOn, true, 0, false, false, true},
        {"action button", 110, 360, atActionButton, true, 0, false, false, false},
        {"no activation", 110, 360, atNone, true, 0, false, false, false},
        {"used up", 110, 360, atWalkOn, false, 0, false, false, false},
        {"above the player", 110, 300, atWalkOn, true, 0, false, false, false},
        {"its column of 2 reaching down", 110, 300, atWalkOn, true, 2, false, false, true},
        {"down to the level's bottom", 110, 0, atWalkOn, true, 0, true, false, true},
        {"animated: its frame, not its picture", 60, 360, atWalkOn, true, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Layer 1 is held in Layers[0]. Clearing it keeps earlier cases' objects from acting.
        Playfield->Layers[0].clear();
        player->Score = 0;
        TWobElement* element = AddElement(20, 20);
        element->ActivationType = c.activation;
        // Each element gives one point, so a score of 1 shows the object acted.
        element->ContinueGiven = 1;
        if (c.animated) {
            element->Animated = true;
            element->FrameWidth = 20;
            element->FrameHeight = 20;
            // The sheet is 200 wide, which would reach the player, but an animated element's frame
            // is only 20 wide. At x 60 the frame ends at 80, short of the player's left edge at
            // 100.
            element->PictureWidth = 200;
        }
        TWobObject* object = Place(element, c.x, c.y);
        object->Active = c.active;
        object->Down = c.down;
        object->DownInf = c.downInf;
        Apply();
        EXPECT_EQ(player->Score, c.acts ? 1 : 0);
    }
}

TEST_F(EffectsTest, LifeBonusAtFullLifeVanishesPlaysOnceAndFlies) {
    int plays = 0;
    TWobElement* bonus = Touchable();
    bonus->LifeGiven = 3;
    bonus->DisappearsAfterUse = true;
    bonus->SoundSample = Share(CountingSample(&plays));
    Apply();
    Apply();
    // At full life, the bonus does not raise life above 10, yet it is still used up and flies as
    // an icon.
    EXPECT_EQ(player->Life, 10);
    EXPECT_FALSE(Playfield->Layers[0][0]->Active);
    // The second Apply finds the object inactive, so the sound plays only once.
    EXPECT_EQ(plays, 1);
    ASSERT_EQ(Playfield->FlyingIcons.size(), 1u);
    const TFlyingIcon& icon = Playfield->FlyingIcons.front();
    EXPECT_EQ(icon.Picture, HudResources().LifeAdd);
    EXPECT_EQ(std::make_pair(icon.X, icon.Y), std::make_pair(110, 360));
    EXPECT_EQ(std::make_pair(icon.TargetX, icon.TargetY), std::make_pair(750, 550));
    EXPECT_EQ(std::make_pair(icon.Width, icon.Height), std::make_pair(24, 25));
    EXPECT_TRUE(icon.Transparent);
}

TEST_F(EffectsTest, SpikeHurtsOnceWhileThePlayerIsProtected) {
    int plays = 0;
    TWobElement* spike = Touchable();
    spike->LifeGiven = -2;
    spike->SoundSample = Share(CountingSample(&plays));
    Apply();
    // The spike takes 10 - 2 = 8. After exactly 1000 ms the player is still protected, and only
    // after 2001 ms does the spike hurt again.
    EXPECT_EQ(player->Life, 8);
    EXPECT_EQ(plays, 1);
    Tick(1000);
    Apply();
    EXPECT_EQ(player->Life, 8);
    EXPECT_EQ(plays, 1);
    Tick(1001);
    Apply();
    EXPECT_EQ(player->Life, 6);
    EXPECT_EQ(plays, 2);
}

TEST_F(EffectsTest, WeaponsAndMunitionsGoToTheSlotOfTheirOwnMunition) {
    TMunition* first = AddMunition();
    TMunition* second = AddMunition();
    TMunition* notCarried = AddMunition();
    struct Give {
        TMunition* munition;
        bool givesWeapon;
        int amount;
    };
    const Give gives[] = {
        {first, true, 5},       {second, true, 7},  {first, false, 3},
        {notCarried, false, 4}, {second, false, 0}, // neither weapon nor munitions: nothing, not
                                                    // even an icon
    };
    for (const Give& g : gives) {
        TWobElement* element = Touchable();
        element->PictureHeight = 30;
        element->LinkedWeapon = g.munition;
        element->GivesWeapon = g.givesWeapon;
        element->MunitionsAmount = g.amount;
    }
    // One pass applies every element. Added munitions go to the slot that already carries that
    // munition: first gets 5 + 3 = 8. notCarried has no slot and adds no weapon.
    Apply();
    ASSERT_EQ(player->Weapons.size(), 2u);
    EXPECT_EQ(player->Weapons[0].Munition, first);
    EXPECT_EQ(player->Weapons[0].Count, 8);
    EXPECT_EQ(player->Weapons[1].Munition, second);
    EXPECT_EQ(player->Weapons[1].Count, 7);
    EXPECT_EQ(player->WeaponIndex, 0);
    // The four gives that carry a weapon or munitions each send an icon. The last give, which has
    // neither, sends none.
    ASSERT_EQ(Playfield->FlyingIcons.size(), 4u);
    EXPECT_EQ(std::make_pair(Playfield->FlyingIcons.front().TargetX,
                             Playfield->FlyingIcons.front().TargetY),
              std::make_pair(50, 520));
}

TEST_F(EffectsTest, SecretPassageShowsItsMessageAndCountsEachFrameOfContact) {
    Touchable()->SecretPlace = true;
    Apply();
    Tick();
    Apply();
    // Each Apply in contact counts one more secret, so two passes give 2.
    EXPECT_EQ(player->Secrets, 2);
    EXPECT_EQ(Playfield->MessageText, "Passage secret !");
    EXPECT_EQ(Playfield->MessageDuration, 2000);
    EXPECT_EQ(Playfield->MessageStart, Now());
}

TEST_F(EffectsTest, TeleporterActsOnlyOnAPlayerWhollyInsideIt) {
    struct Case {
        int x, y;
        bool hasDestination;
        bool teleports;
    };
    const Case cases[] = {
        {90, 340, true, true},  {80, 340, true, true},   {120, 340, true, false},
        {90, 351, true, true},  {90, 352, true, false},  {81, 340, true, true},
        {90, 339, true, false}, {90, 340, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "teleporter at " << c.x << "," << c.y);
        Playfield->Layers[0].clear();
        StartPlayer(100, 350);
        // Teleporting is cleared for each case, so a previous case's teleport does not block this
        // one.
        player->Teleporting = false;
        player->SpeedX = 120;
        player->SpeedY = 30;
        TWobElement* teleporter = AddElement(60, 60);
        teleporter->Teleporter = true;
        TWobObject* object = Place(teleporter, c.x, c.y);
        if (c.hasDestination) {
            object->Teleports = {{500, 100}, {700, 200}};
        }
        Apply();
        ASSERT_EQ(player->Teleporting, c.teleports);
        if (!c.teleports) {
            EXPECT_EQ(player->SpeedX, 120.0f);
            continue;
        }
        EXPECT_EQ(player->TeleportPhase, 1);
        EXPECT_EQ(std::make_pair(player->TeleportFromX, player->TeleportFromY),
                  std::make_pair(100, 350));
        const std::pair<int, int> destination{player->TeleportDestX, player->TeleportDestY};
        EXPECT_TRUE(destination == std::make_pair(500, 100) ||
                    destination == std::make_pair(700, 200));
        // The beam starts at the middle of the player's bottom edge: 100 + 40 / 2 = 120, and 350 +
        // 50 = 400.
        EXPECT_EQ(std::make_pair(player->BeamX, player->BeamY), std::make_pair(120, 400));
        EXPECT_EQ(player->BeamWidth, 0.0f);
        // A teleport stops the player's speed. When the player is not teleported, the speed of 120
        // is left unchanged.
        EXPECT_EQ(player->SpeedX, 0.0f);
        EXPECT_EQ(player->SpeedY, 0.0f);
    }
}

TEST_F(EffectsTest, TheSeedOfTheRandomEngineReplaysTeleportDestinations) {
    TWobElement* teleporter = AddElement(60, 60);
    teleporter->Teleporter = true;
    Place(teleporter, 90, 340)->Teleports = {{500, 100}, {700, 200}, {900, 300}};
    const auto destination = [this](std::uint32_t seed) {
        platform::SeedRandom(seed);
        // Clearing Teleporting lets the same object teleport the player again on the next call.
        player->Teleporting = false;
        Apply();
        return player->TeleportDestX;
    };
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        const int first = destination(seed);
        EXPECT_EQ(destination(seed), first) << "seed " << seed;
        seen.insert(first);
    }
    // Over 30 seeds, all three destinations are chosen at least once.
    EXPECT_EQ(seen, (std::set<int>{500, 700, 900}));
}

TEST_F(EffectsTest, TheEndElementStopsEveryOtherEffect) {
    int ends = 0;
    SetEndLevelHook([&] { ++ends; });
    std::optional<TPlayerResults> sent;
    NetworkHooks.SendLevelEnd = [&](const TPlayerResults& results) { sent = results; };
    Playfield->NetworkGame = true;
    Playfield->PeerStatsReceived = true;
    // The layers are handled so that layer 4 acts before the end element on layer 3. The test
    // expects the 5 points of layer 4 and the end's secret, but none of the end's 1000 points and
    // nothing from the objects after it.
    Touchable(110, 360, 4)->ContinueGiven = 5;
    TWobElement* end = Touchable(110, 360, 3);
    end->EndLevel = true;
    end->SecretPlace = true;
    end->DisappearsAfterUse = true;
    end->ContinueGiven = 1000;
    Touchable(110, 360, 3)->ContinueGiven = 20;
    Touchable(110, 360, 1)->ContinueGiven = 300;
    Apply();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Playfield->LevelEnded);
    EXPECT_EQ(player->Score, 5);
    EXPECT_EQ(player->Secrets, 1);
    // The end element is on layer 3, which is stored in Layers[2]. It disappears after use.
    EXPECT_FALSE(Playfield->Layers[2][0]->Active);
    EXPECT_FALSE(Playfield->PeerStatsReceived);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->Number, 1);
    EXPECT_EQ(sent->Score, 5);
    EXPECT_EQ(sent->Secrets, 1);
    EXPECT_EQ(sent->Life, 10);
    // The results sent to the peer carry player number 1 and the current score, secrets, life and
    // lives.
    EXPECT_EQ(sent->Lives, 2);
}

// An end element closed while guarded does nothing while a guardian stands, whatever the other
// enemies' lives; it ends the level once every guardian is down.
TEST_F(EffectsTest, AnObjectClosedWhileGuardedOpensOnceEveryGuardianIsDown) {
    int ends = 0;
    SetEndLevelHook([&] { ++ends; });
    TWobElement* end = Touchable();
    end->EndLevel = true;
    end->ClosedWhileGuarded = true;
    TSrcEnnemy* kind = AddEnemySource({{}});
    TEnnemy* bystander = AddEnemy(kind, 600, 100);
    TEnnemy* first = AddEnemy(kind, 700, 100);
    TEnnemy* second = AddEnemy(kind, 750, 100);
    first->Guardian = true;
    second->Guardian = true;
    struct Step {
        int bystander, first, second;
        bool ends;
    };
    // The steps check three states: both guardians up, one guardian down, and both down. The
    // bystander's life changes between steps but never affects the outcome.
    const Step steps[] = {{3, 3, 3, false}, {0, 0, 3, false}, {3, 0, -2, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.first) + " " + std::to_string(step.second));
        bystander->Life = step.bystander;
        first->Life = step.first;
        second->Life = step.second;
        ends = 0;
        // LevelEnded is reset at every step, so each Apply is judged on its own.
        Playfield->LevelEnded = false;
        Apply();
        EXPECT_EQ(ends, step.ends ? 1 : 0);
        EXPECT_EQ(Playfield->LevelEnded, step.ends);
    }
}

TEST_F(EffectsTest, BonusesThenTheLifeCapPointsAndTheirIcons) {
    player->Life = 8;
    player->X = 100.7f;
    TWobElement* bonus = Touchable();
    bonus->ExtraLifeGiven = 1;
    bonus->LifeGiven = 5;
    bonus->SaveZone = true;
    bonus->ContinueGiven = 7;
    bonus->ShowMessage = true;
    bonus->MsgText = "Bravo";
    bonus->MsgTime = 3;
    Playfield->ScrollX = 10;
    Apply();
    EXPECT_EQ(player->Lives, 3);
    // Lives rises to 3 at once, but LivesShown stays at 2 until the extra-life icon arrives.
    EXPECT_EQ(player->LivesShown, 2);
    // Life 8 + 5 is capped at 10.
    EXPECT_EQ(player->Life, 10);
    // The save zone sets the respawn point to the player's truncated position: 100.7 becomes 100.
    EXPECT_EQ(std::make_pair(player->RespawnX, player->RespawnY), std::make_pair(100, 350));
    EXPECT_EQ(player->Score, 7);
    EXPECT_EQ(Playfield->MessageText, "Bravo");
    // MsgTime 3 becomes a duration of 3000.
    EXPECT_EQ(Playfield->MessageDuration, 3000);
    // Newest first: points, life, extra life; each from the object's place on the screen.
    std::vector<std::pair<int, int>> targets;
    for (const TFlyingIcon& icon : Playfield->FlyingIcons) {
        targets.emplace_back(icon.TargetX, icon.TargetY);
        // Each icon starts at the object's place on the screen: 110 - ScrollX 10 = 100.
        EXPECT_EQ(std::make_pair(icon.X, icon.Y), std::make_pair(100, 360));
    }
    EXPECT_EQ(targets,
              (std::vector<std::pair<int, int>>{{750, 20}, {750, 550}, {800 - 85 - 70, 550}}));
}

// An animated element flies as the first frame of its sheet, any other as its whole picture.
TEST_F(EffectsTest, PointsFlyAsTheFirstFrameOfAnAnimatedElement) {
    struct Case {
        bool animated;
        std::array<int, 4> icon; // width, height, source x, source y
    };
    // An animated coin flies as its first 26 x 28 frame, taken from (2, 2) because of the
    // separator of 2. A plain coin flies as its whole 20 x 20 picture.
    const Case cases[] = {{true, {26, 28, 2, 2}}, {false, {20, 20, 0, 0}}};
    for (const Case& c : cases) {
        Playfield->FlyingIcons.clear();
        TWobElement* coin = Touchable();
        coin->ContinueGiven = 1;
        coin->DisappearsAfterUse = true;
        coin->Animated = c.animated;
        coin->FramesCount = 6;
        coin->FrameWidth = 26;
        coin->FrameHeight = 28;
        coin->FrameSeparator = 2;
        Apply();
        ASSERT_EQ(Playfield->FlyingIcons.size(), 1U);
        const TFlyingIcon& icon = Playfield->FlyingIcons.front();
        EXPECT_EQ((std::array<int, 4>{icon.Width, icon.Height, icon.SrcX, icon.SrcY}), c.icon)
            << "animated " << c.animated;
    }
}

TEST_F(EffectsTest, ExtraLifeIconsRaiseTheLivesShownOneByOneAsTheyArrive) {
    Touchable(110, 360)->ExtraLifeGiven = 1;
    // The second icon starts 25 pixels farther away, so it arrives after the first. LivesShown
    // goes from 2 to 3 to 4, one step per arrival.
    Touchable(85, 340)->ExtraLifeGiven = 1; // 25 pixels farther from the display
    Apply();
    EXPECT_EQ(player->Lives, 4);
    std::vector<int> shown;
    // The loop ends as soon as the list empties, and it is capped at 200 frames so a stuck icon
    // fails the test instead of hanging.
    for (int frame = 0; frame < 200 && !Playfield->FlyingIcons.empty(); ++frame) {
        Tick(5);
        MoveFlyingIcons(*Playfield);
        if (shown.empty() || shown.back() != player->LivesShown) {
            shown.push_back(player->LivesShown);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(Playfield->FlyingIcons.empty());
}

TEST_F(EffectsTest, IconsMoveAlongTheirLargerDistanceAndArriveInTurn) {
    struct Case {
        int x, y, targetX, targetY;
        int expectedX, expectedY;
    };
    // The icon moves 10 pixels along its larger distance, and the other axis moves in proportion:
    // toward (100, 50) it moves (10, 5). A target within one step, such as (-7, 3) or the starting
    // point itself, is reached at once.
    const Case cases[] = {
        {0, 0, 100, 50, 10, 5}, {0, 0, 30, 100, 3, 10},   {100, 100, 0, 0, 90, 90},
        {0, 0, -7, 3, -7, 3},   {50, 50, 50, 50, 50, 50},
    };
    for (const Case& c : cases) {
        int arrived = 0;
        Playfield->FlyingIcons.clear();
        AddFlyingIcon(*Playfield, nullptr, 5, 5, c.x, c.y, c.targetX, c.targetY, false,
                      [&](TPlayfield&) { ++arrived; });
        Playfield->FrameSeconds = 0.0109f; // 10 pixels
        MoveFlyingIcons(*Playfield);
        const bool there = c.expectedX == c.targetX && c.expectedY == c.targetY;
        EXPECT_EQ(arrived, there ? 1 : 0);
        if (!there) {
            ASSERT_EQ(Playfield->FlyingIcons.size(), 1u);
            EXPECT_EQ(
                std::make_pair(Playfield->FlyingIcons.front().X, Playfield->FlyingIcons.front().Y),
                std::make_pair(c.expectedX, c.expectedY));
        }
    }

    Playfield->FlyingIcons.clear();
    std::vector<char> order;
    AddFlyingIcon(*Playfield, nullptr, 5, 5, 0, 0, 300, 0, false,
                  [&](TPlayfield&) { order.push_back('c'); });
    AddFlyingIcon(*Playfield, nullptr, 5, 5, 0, 0, 200, 0, false,
                  [&](TPlayfield&) { order.push_back('b'); });
    AddFlyingIcon(*Playfield, nullptr, 5, 5, 0, 0, 100, 0, false,
                  [&](TPlayfield&) { order.push_back('a'); });
    // The three icons are added with their targets at 300, 200 and 100 pixels.
    Playfield->FrameSeconds = 0.0009f; // no whole pixel: nothing moves
    MoveFlyingIcons(*Playfield);
    EXPECT_EQ(Playfield->FlyingIcons.front().X, 0);
    Playfield->FrameSeconds = 0.01f;
    // Ten frames at 0.01 s move each icon 100 pixels. Only the icon aimed at 100 arrives. The next
    // icon in the list, aimed at 200, is then at X 100.
    for (int frame = 0; frame < 10; ++frame) {
        MoveFlyingIcons(*Playfield);
    }
    EXPECT_EQ(order, (std::vector<char>{'a'}));
    ASSERT_EQ(Playfield->FlyingIcons.size(), 2u);
    EXPECT_EQ(Playfield->FlyingIcons.front().X, 100);
    for (int frame = 0; frame < 20; ++frame) {
        MoveFlyingIcons(*Playfield);
    }
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_TRUE(Playfield->FlyingIcons.empty());
}

TEST_F(EffectsTest, LifeGaugeIsTheBottomRowsOfItsPictureInProportionToLife) {
    LoadHudPictures();
    // With LivesShown at 0, no life pictures are drawn.
    player->LivesShown = 0;
    struct Case {
        int life, maxLife, rows;
    };
    // The expected rows: full life fills all 200 rows, life 0 leaves 26 and 7 of 15 gives 107. A
    // MaxLife of 0 draws no gauge and writes a log line instead.
    const Case cases[] = {{15, 15, 200}, {0, 15, 26}, {7, 15, 107}, {5, 0, 0}};
    for (const Case& c : cases) {
        source->MaxLife = c.maxLife;
        player->Life = c.life;
        const platform::Surface565& screen = ClearScreen();
        DrawHud(*Playfield);
        int rows = 0;
        int lowest = -1;
        for (int y = 0; y < 600; ++y) {
            if (screen.At(760, y) == Px(kGreen)) {
                ++rows;
                lowest = y;
            }
        }
        EXPECT_EQ(rows, c.rows) << c.life << " of " << c.maxLife;
        if (c.rows > 0) {
            // Whatever its height, the gauge ends at row 574, so it grows upward from a fixed
            // bottom.
            EXPECT_EQ(lowest, 574);
        }
    }
    EXPECT_NE(game.LogText().find("PANIC MODE : Player's MaxLife = 0"), std::string::npos);
}

TEST_F(EffectsTest, DrawsTheWeaponPreviewAndOnePictureForEachLifeShown) {
    LoadHudPictures();
    TMunition* munition = AddMunition();
    munition->PreviewSurface = LoadSurface(game.WriteBmp("data/bmp/preview.bmp", 10, 8, kBlue));
    munition->PrevWidth = 10;
    munition->PrevHeight = 8;
    player->Weapons.push_back({munition, 3});
    player->WeaponIndex = 0;
    player->LivesShown = 3;
    const platform::Surface565& screen = ClearScreen();
    DrawHud(*Playfield);
    // The 10 x 8 preview covers x 30 to 39, and x 40 is left clear.
    EXPECT_EQ(screen.At(30, 562), Px(kBlue));
    EXPECT_EQ(screen.At(39, 569), Px(kBlue));
    EXPECT_EQ(screen.At(40, 569), 0);
    // One picture is drawn for each of the 3 lives shown, 35 pixels apart going left from 715. No
    // fourth picture appears at 610.
    for (const int x : {715, 680, 645}) {
        EXPECT_EQ(screen.At(x + 12, 562), Px(kGreen)) << x;
    }
    EXPECT_EQ(screen.At(610 + 12, 562), 0);
}

// The guardian in view shows its life as a bar across the top of the screen, in proportion to
// the life it started with; a guardian out of view or down, or any other enemy, shows none.
TEST_F(EffectsTest, TheGuardianInViewShowsItsLifeAsABar) {
    LoadHudPictures();
    TSrcEnnemy* kind = AddEnemySource({{}});
    kind->StartLife = 20;
    TEnnemy* enemy = AddEnemy(kind, 400, 300);
    // This update is called once, before any case, with the enemy at (400, 300).
    UpdateEnemy(*Playfield, *enemy);
    struct Case {
        const char* name;
        bool guardian;
        int life;
        int scrollX;
        int filled; // bright pixels along the bar's middle row; -1: no bar
    };
    // StartLife is 20 and the full bar fills 300 pixels, so each point of life is worth 15 pixels:
    // 10 fills 150 and 1 fills 15.
    const Case cases[] = {
        {"full", true, 20, 0, 300},          {"half", true, 10, 0, 150},
        {"last point", true, 1, 0, 15},      {"down", true, 0, 0, -1},
        {"out of view", true, 20, 2000, -1}, {"not a guardian", false, 20, 0, -1}};
    // The bar is centred on the 800-pixel-wide screen, and the pixels are counted along its middle
    // row.
    const int left = (800 - kGuardianBarWidth) / 2;
    const int row = kGuardianBarTop + kGuardianBarHeight / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->Guardian = c.guardian;
        enemy->Life = c.life;
        Playfield->ScrollX = c.scrollX;
        const platform::Surface565& screen = ClearScreen();
        DrawHud(*Playfield);
        if (c.filled < 0) {
            EXPECT_EQ(screen.At(left - 1, row), 0);
            EXPECT_EQ(screen.At(left + kGuardianBarWidth - 1, row), 0);
            continue;
        }
        const std::uint16_t frame = screen.At(left - 1, row);
        EXPECT_NE(frame, 0);
        // The frame pixel is the same colour on both sides of the bar.
        EXPECT_EQ(screen.At(left + kGuardianBarWidth, row), frame);
        int bright = 0;
        for (int x = left; x < left + kGuardianBarWidth; ++x) {
            // The filled pixels are those matching the bar's first pixel.
            bright += screen.At(x, row) == screen.At(left, row) ? 1 : 0;
        }
        EXPECT_EQ(bright, c.filled);
        // A full bar's last pixel still differs from the frame, so the frame is drawn outside the
        // bar's width.
        EXPECT_NE(screen.At(left + kGuardianBarWidth - 1, row), frame);
    }
}

// A level of that width and nothing else, as the level editor writes it.
std::string LevelOfWidth(int width) {
    // One background object whose width property varies, with the height fixed at 600.
    return "[Object0]\r\nStyle=Object\r\nName=Fond\r\nSource=BackGround\r\n"
           "Prop0Name=Picture\r\nProp0Value=sky.bmp\r\nProp0Style=Integer\r\n"
           "Prop1Name=LevelWidth\r\nProp1Value=" +
           std::to_string(width) +
           "\r\nProp1Style=Integer\r\n"
           "Prop2Name=LevelHeight\r\nProp2Value=600\r\nProp2Style=Integer\r\n";
}

TEST(ElementEffects, TheLevelsEndGoesOnThroughTheWorldAndBackToItsStart) {
    HeadlessGame game;
    game.WriteBmp("data/back/sky.bmp", 8, 6, kBlue);
    game.Dir().Write("data/lev/a.lev", LevelOfWidth(1000));
    game.Dir().Write("data/lev/b.lev", LevelOfWidth(2000));
    TWorld world(game.AppDir() + "data/wrd/w.wrd", true);
    for (const char* name : {"a.lev", "b.lev", "missing.lev"}) {
        // The third level's file is never written.
        world.AddLevel().FileName = name;
    }
    GameEnv->CurrentWorld = &world;
    struct Case {
        int index;
        int expectedIndex;
        int expectedWidth; // 0: no level
    };
    // After level 0 comes b.lev, 2000 wide. After level 1 comes the missing file, so the index
    // stays at 1 and no level is loaded (width 0). After level 2, and from -1, play goes back to
    // level 0, 1000 wide.
    const Case cases[] = {{0, 1, 2000}, {1, 1, 0}, {2, 0, 1000}, {-1, 0, 1000}};
    for (const Case& c : cases) {
        GameEnv->LevelIndex = c.index;
        GoToNextLevel();
        EXPECT_EQ(GameEnv->LevelIndex, c.expectedIndex) << "after level " << c.index;
        EXPECT_EQ(Playfield->LevelWidth, c.expectedWidth) << "after level " << c.index;
        EXPECT_EQ(Playfield->LocalPlayer, Playfield->Player1.get());
    }
    // The world is a local variable, so the global pointer is cleared before the world goes out of
    // scope.
    GameEnv->CurrentWorld = nullptr;
}

} // namespace
