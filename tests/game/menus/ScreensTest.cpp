/*
 * Drives the game's menu screens without a window, on the demo content built next to the tests.
 * The fixture links that content into the headless game's folder, loads the fonts and builds every
 * screen the way start-up does. Each test then acts as a player would: it calls a button's
 * OnClick, holds keys through the platform's virtual key state or sends them with FormKeyDown, and
 * runs single passes of the idle handler. Results are read back from form flags, captions, the
 * engine settings the screens write and the playfield. TearDown frees the screens, so every test
 * starts from a fresh set.
 */
#include "support/HeadlessGame.h"

#include "game/content/Elts.h"
#include "game/core/AppLoop.h"
#include "game/core/EngineSettings.h"
#include "game/core/FrameCycle.h"
#include "game/core/InputUnit.h"
#include "game/menus/GameScreens.h"
#include "game/presentation/Sound.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/WobObject.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Pad.h"
#include "platform/Profile.h"
#include "shared/content/Mondes.h"
#include "support/VirtualPad.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The demo game's content under the headless game's folder, with every screen made as start-up
// makes them.
class ScreensTest : public testing::Test {
  protected:
    void SetUp() override {
        // The content folder comes from WOBBLE_BIN_DIR, or from the working directory when that
        // variable is unset. Without the adventure world file the whole test is skipped rather
        // than failed.
        const char* bin = std::getenv("WOBBLE_BIN_DIR");
        const std::filesystem::path data = std::string(bin != nullptr ? bin : ".") + "/data";
        if (!std::filesystem::exists(data / "wrd" / "aventure.wrd")) {
            GTEST_SKIP() << "the demo content is not built in " << data;
        }
        // The symbolic link makes the game's own data path, under the headless folder, lead to the
        // built content without copying it.
        std::filesystem::create_directory_symlink(data, game.AppDir() + "data");
        LoadFonts(GameEnv->Fonts);
        // The red and blue fonts are picked by name. If either is missing from the list, that
        // pointer is left as it was.
        for (const auto& font : GameEnv->Fonts) {
            if (font->Name == "AdLibBTRed") {
                GameEnv->RedFont = font.get();
            } else if (font->Name == "AdLibBTBlue") {
                GameEnv->BlueFont = font.get();
            }
        }
        CreateScreens([] { Terminate(); });
        // Both pointers stay valid until TearDown frees the screens. The world menu is reached
        // through the game-type menu.
        main = Screens->MainMenu.get();
        worlds = main->GameType->WorldMenu.get();
    }
    void TearDown() override {
        FreeScreens();
        // Handing the frame an empty screen list leaves it holding none of the forms just freed.
        SetFrameScreens({});
    }

    // True when the idle handler draws this form: it is the screen on top.
    static bool Drawing(TWobForm& f) {
        // Swaps in a draw handler that only sets a flag, runs one idle pass, then restores the
        // saved handler, so the form is never really drawn. A form lying under another one is not
        // reached by that pass, and the result stays false.
        bool drawn = false;
        TFormEvent saved = f.OnDraw;
        f.OnDraw = [&](TWobForm&) { drawn = true; };
        bool done = true;
        GetIdleHandler()(done);
        f.OnDraw = saved;
        return drawn;
    }
    static void Click(TWobButton* button) {
        // An ASSERT inside a void helper stops only the helper. A missing button records a fatal
        // failure, but the calling test goes on past the click.
        ASSERT_NE(button, nullptr);
        button->OnClick(*button);
    }
    // Starts the demo world's level index through the level menu.
    void StartDemoLevel(int index) {
        // Follows the player's path: Jouer, then Mode Solo, then the first world of the list, then
        // the given level of that world.
        main->Show();
        Click(FindButton(*main->Form, "Jouer"));
        Click(FindButton(*main->GameType->Form, "Mode Solo"));
        worlds->OpenWorld(0);
        worlds->LevelMenu->StartLevel(index);
        ASSERT_NE(Playfield->Player1, nullptr);
    }
    TWorld& World(const std::string& fileName) {
        // Matches on the file name after the last slash of each world's path. When nothing
        // matches, the failure is recorded and the first world is returned, so callers still get a
        // reference to work with.
        for (const TAWorld& entry : worlds->Worlds) {
            if (entry.Path.ends_with("/" + fileName)) {
                return *entry.World;
            }
        }
        ADD_FAILURE() << "no world " << fileName;
        return *worlds->Worlds.front().World;
    }
    void OpenWorld(const std::string& fileName) {
        // Compares world pointers rather than names, and opens the world-menu entry at that index.
        for (size_t i = 0; i < worlds->Worlds.size(); ++i) {
            if (worlds->Worlds[i].World.get() == &World(fileName)) {
                worlds->OpenWorld(static_cast<int>(i));
            }
        }
    }
    static std::string Finished(const TWorld& world, int index) {
        // The finished flag lives in the Finished Levels section, keyed by the level's GUID
        // written as text.
        return ReadEngineSetting("Finished Levels",
                                 GuidToText(world.Levels[static_cast<size_t>(index)]->Guid));
    }

    // Owns the temporary game folder for the test's lifetime. The two pointers below point into
    // screens that TearDown frees.
    HeadlessGame game;
    TMainMenu* main = nullptr;
    TWorldMenu* worlds = nullptr;
};

TEST_F(ScreensTest, EscapeEndsTheIntroAtOnce) {
    main->Show();
    main->ShowIntro();
    // Escape is held only around a single idle pass, and that one pass must hide the intro and
    // clear its sheet. Releasing the key afterwards keeps it from leaking into later steps.
    platform::SetVirtualKeyDown(27, true);
    bool done = true;
    GetIdleHandler()(done);
    platform::SetVirtualKeyDown(27, false);
    EXPECT_FALSE(main->Intro->Form->Shown);
    EXPECT_EQ(main->Intro->SheetUp, nullptr);
}

TEST_F(ScreensTest, RebindingSwapsWithAnotherActionEscapeGivesUpAndDefaultsComeBack) {
    TConfigMenu& config = *main->Config;
    main->Show();
    config.Show();
    // Key 32 starts as action 6's binding, and action 0's is 39, as the defaults restore further
    // down.
    ASSERT_EQ(GameEnv->Keys[6], 32);
    platform::SetVirtualKeyDown(32, true);
    // Rebind takes the key already held when it is called. Giving 32 to action 0 swaps the
    // bindings: action 6 takes action 0's old 39. Both new values are written to Controls as
    // decimal text, so Key0 becomes 32 and Key6 becomes 39.
    config.Rebind(0);
    platform::SetVirtualKeyDown(32, false);
    EXPECT_EQ(GameEnv->Keys[0], 32);
    EXPECT_EQ(GameEnv->Keys[6], 39);
    EXPECT_EQ(ReadEngineSetting("Controls", "Key0"), "32");
    EXPECT_EQ(ReadEngineSetting("Controls", "Key6"), "39");
    EXPECT_EQ(config.List->Items[0]->Caption, "Droite : Barre d'espace");
    EXPECT_EQ(config.List->Items[6]->Caption, "Tirer : Touche fl\xE8"
                                              "che vers la droite");
    // Once the wait for a key is over, the mouse cursor is expected to be visible again.
    EXPECT_TRUE(InputEvents->Mouse->Cursor.Visible);

    // Escape while rebinding action 1 keeps its old key 37, and the stored setting stays 37 as
    // well.
    platform::SetVirtualKeyDown(27, true);
    config.Rebind(1);
    platform::SetVirtualKeyDown(27, false);
    EXPECT_EQ(GameEnv->Keys[1], 37);
    EXPECT_EQ(ReadEngineSetting("Controls", "Key1"), "37");
    EXPECT_EQ(config.List->Items[1]->Caption.rfind("Gauche : ", 0), 0u);

    // DEFAULTS puts every action back, here 39 for action 0 and 32 for action 6, and updates both
    // the settings and the captions.
    Click(FindButton(*config.Form, "DEFAULTS"));
    EXPECT_EQ(GameEnv->Keys[0], 39);
    EXPECT_EQ(GameEnv->Keys[6], 32);
    EXPECT_EQ(ReadEngineSetting("Controls", "Key6"), "32");
    EXPECT_EQ(config.List->Items[6]->Caption, "Tirer : Barre d'espace");
}

// Return chooses an item through the highlight and is still held when the wait begins: it is
// not the new key, the other key held is.
TEST_F(ScreensTest, TheReturnThatChoseTheItemIsNotTheNewKey) {
    TConfigMenu& config = *main->Config;
    main->Show();
    config.Show();
    DrawForm(*config.Form);
    // Key 40 is expected to move the highlight onto the first item, which is action 0.
    FormKeyDown(*config.Form, 40, false);
    ASSERT_EQ(config.Form->Highlighted, config.List->Items[0].get());
    // Both 13 and 8 are held when Return reaches the form. The rebind that the highlighted item
    // starts therefore sees two keys down and must pick 8.
    platform::SetVirtualKeyDown(13, true);
    platform::SetVirtualKeyDown(8, true);
    FormKeyDown(*config.Form, 13, false);
    // Clears every virtual key so that none stays held for the following tests.
    platform::ReleaseAllKeys();
    EXPECT_EQ(GameEnv->Keys[0], 8);
}

TEST_F(ScreensTest, TheControllerListWaitsForAButton) {
    TConfigMenu& config = *main->Config;
    main->Show();
    config.Show();
    VirtualPad pad;
    // Every queued event is drained first, so only the button pressed below can reach the rebind.
    platform::InputEvent event;
    while (platform::PollEvent(event)) {
    }
    // Mode switches the list from keyboard keys to controller buttons, and the captions then name
    // buttons.
    Click(config.Mode);
    EXPECT_EQ(config.List->Caption, "Liste des boutons de la manette");
    EXPECT_EQ(config.List->Items[6]->Caption, "Tirer : Bouton gauche");

    // Pad buttons do not swap the way keys do. Action 0 takes the X button as kPadWest, while
    // action 6, which held it, is left with kPadNone and an empty caption instead of receiving
    // action 0's old button.
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    config.Rebind(0);
    pad.Button(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_EQ(GameEnv->PadButtons[0], platform::kPadWest);
    EXPECT_EQ(GameEnv->PadButtons[6], platform::kPadNone);
    EXPECT_EQ(config.List->Items[0]->Caption, "Droite : Bouton gauche");
    EXPECT_EQ(config.List->Items[6]->Caption, "Tirer : ");
    EXPECT_EQ(ReadPadBinding(0), platform::kPadWest);
    EXPECT_EQ(ReadPadBinding(6), platform::kPadNone);
    EXPECT_EQ(ReadKeyBinding(0), 39); // the keys are untouched

    platform::SetVirtualKeyDown(27, true); // Escape keeps the old button
    config.Rebind(1);
    platform::SetVirtualKeyDown(27, false);
    EXPECT_EQ(GameEnv->PadButtons[1], platform::kPadLeft);

    Click(config.Mode); // back to the keys: a button gives up
    pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
    // In key mode the held Y button is not taken, so both key 38 and kPadSouth for action 2 stay
    // as they were.
    config.Rebind(2);
    EXPECT_EQ(GameEnv->Keys[2], 38);
    EXPECT_EQ(GameEnv->PadButtons[2], platform::kPadSouth);
    EXPECT_EQ(config.List->Items[2]->Caption, "Sauter : Touche fl\xE8"
                                              "che vers le haut");
}

// Each volume has an arrow down and an arrow up, by ten, held within 0 to 100.
TEST_F(ScreensTest, VolumesStepByTenBetweenTheirArrowsAndMKeyMutes) {
    TConfigMenu& config = *main->Config;
    main->Show();
    config.Show();
    EXPECT_EQ(config.Music->Caption, "Musique : 100");
    // Music starts at 100 and the plus arrow holds it there. Two steps down then give 80.
    Click(FindButton(*config.Form, "MUSIC+"));
    EXPECT_EQ(MusicVolume(), 100);
    Click(FindButton(*config.Form, "MUSIC-"));
    Click(FindButton(*config.Form, "MUSIC-"));
    // Eleven steps down reach the floor of 0 from any start up to 100, so the single step up gives
    // 10 and not a negative value.
    for (int i = 0; i < 11; ++i) {
        Click(FindButton(*config.Form, "EFFECTS-"));
    }
    Click(FindButton(*config.Form, "EFFECTS+"));
    EXPECT_EQ(config.Music->Caption, "Musique : 80");
    EXPECT_EQ(config.Effects->Caption, "Effets : 10");
    EXPECT_EQ(ReadVolume("MusicVolume"), 80);
    EXPECT_EQ(ReadVolume("EffectsVolume"), 10);
    // Changing a volume writes no key binding, so Controls Key0 is still unwritten.
    EXPECT_EQ(ReadEngineSetting("Controls", "Key0"), "");

    EXPECT_FALSE(Muted());
    // Key 77 on the configuration form flips mute each time it is pressed.
    FormKeyDown(*config.Form, 77, false);
    EXPECT_TRUE(Muted());
    FormKeyDown(*config.Form, 77, false);
    EXPECT_FALSE(Muted());
}

TEST_F(ScreensTest, MusicFollowsTheCreditsAndStaysOnPrev) {
    // The music checks need an opened audio device; without one the test is skipped.
    if (!platform::AudioIsOpen()) {
        GTEST_SKIP() << "no audio device";
    }
    main->Show();
    EXPECT_TRUE(platform::MusicIsPlaying(main->Music.Handle));
    // The credits play their own music and stop the menu's. OK on the credits brings the menu's
    // music back.
    main->Credits->Show();
    EXPECT_TRUE(platform::MusicIsPlaying(main->Credits->Music.Handle));
    EXPECT_FALSE(platform::MusicIsPlaying(main->Music.Handle));
    Click(FindButton(*main->Credits->Form, "OK"));
    EXPECT_TRUE(platform::MusicIsPlaying(main->Music.Handle));

    Click(FindButton(*main->Form, "Jouer"));
    // Prev from the game-type menu returns to the main menu without stopping its music, and the
    // main form is once more the one on top.
    Click(FindButton(*main->GameType->Form, "Prev"));
    EXPECT_TRUE(platform::MusicIsPlaying(main->Music.Handle));
    EXPECT_TRUE(Drawing(*main->Form));
}

TEST(LevelUnlocked, NeedsEveryRequiredLevelFinished) {
    HeadlessGame game;
    TWorld world(game.AppDir() + "w.wrd", true);
    const TGuid a = NewGuid();
    const TGuid b = NewGuid();
    TLevel& open = world.AddLevel();
    // Level 0 is available, so it counts as unlocked whatever its required level a says.
    open.Available = true;
    open.Required = {a};
    TLevel& locked = world.AddLevel();
    // Level 1 opens only when a and b both read exactly True. An empty value, a lower-case true
    // and False all keep it locked, as the table traces.
    locked.Required = {a, b};
    world.AddLevel(); // unavailable and requiring nothing
    const struct {
        const char* valueA;
        const char* valueB;
        bool unlocked;
    } cases[] = {{"True", "True", true},
                 {"True", "", false},
                 {"True", "true", false},
                 {"False", "True", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.valueA << "/" << c.valueB);
        WriteEngineSetting("Finished Levels", GuidToText(a), c.valueA);
        WriteEngineSetting("Finished Levels", GuidToText(b), c.valueB);
        // Levels 0 and 2 stay unlocked in every row; only level 1 follows the table.
        EXPECT_TRUE(LevelUnlocked(world, 0));
        EXPECT_EQ(LevelUnlocked(world, 1), c.unlocked);
        EXPECT_TRUE(LevelUnlocked(world, 2));
    }
}

// Finishing a world's last level returns to the main menu with the world's scores over it; their
// OK leads to the credits after the world that opens no other.
TEST_F(ScreensTest, TheLastLevelOfAWorldShowsItsTotalThenTheCreditsAfterTheLastWorld) {
    const struct {
        const char* world;
        bool credits;
    } cases[] = {{"aventure.wrd", false}, {"cimes.wrd", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        StartDemoLevel(0);
        TWorld& world = World(c.world);
        // The last index, for example 4 in a five-level world, is made current so that ending it
        // counts as ending the world.
        const int last = static_cast<int>(world.Levels.size()) - 1;
        GameEnv->CurrentWorld = &world;
        GameEnv->LevelIndex = last;
        Playfield->Player1->Score = 7;
        // The world total is read before OK, because OK frees Player1.
        Screens->EndLevel->ShowEndLevel();
        const std::int64_t total = TotalScore(*Playfield->Player1);
        Click(Screens->EndLevel->Ok);
        // OK stores True as the level's finished flag and drops the player.
        EXPECT_EQ(Finished(world, last), "True");
        EXPECT_EQ(Playfield->Player1, nullptr);
        TWorldCompleteMenu& complete = *Screens->WorldComplete;
        // The world's scores are drawn on top, with the main menu already shown beneath them.
        EXPECT_TRUE(Drawing(*complete.Form));
        EXPECT_TRUE(main->Form->Shown);
        EXPECT_EQ(complete.WorldName->Text, world.Name);
        EXPECT_EQ(complete.Total->Text, "Total du monde :   " + std::to_string(total));
        Click(FindButton(*complete.Form, "OK"));
        // Credits follow only for cimes, the world that opens no other. For aventure the main menu
        // comes back straight away.
        EXPECT_EQ(Drawing(*main->Credits->Form), c.credits);
        if (c.credits) {
            Click(FindButton(*main->Credits->Form, "OK"));
        }
        EXPECT_TRUE(Drawing(*main->Form));
        // Hiding the main form ends the round, so the next case reaches its level from a hidden
        // menu.
        HideForm(*main->Form);
    }
}

// A late frame runs as several steps: the end element touched in the first shows the score
// screen once, and the steps after it do not run.
TEST_F(ScreensTest, ALateFrameEndsTheLevelOnce) {
    StartDemoLevel(0);
    TPlayer& player = *Playfield->Player1;
    // The player is placed on each end element in turn, so it finishes on the last one found
    // across the layers.
    for (const auto& layer : Playfield->Layers) {
        for (const auto& object : layer) {
            if (Elements[static_cast<size_t>(object->EltIndex)]->EndLevel) {
                player.X = static_cast<float>(object->X);
                player.Y = static_cast<float>(object->Y);
            }
        }
    }
    // 400 ms of clock makes GameFrame catch up over several steps in one call. The end screen must
    // then appear in ShownForms exactly once.
    platform::AdvanceClock(400);
    GameFrame();
    EXPECT_EQ(std::count(ShownForms().begin(), ShownForms().end(), Screens->EndLevel->Form.get()),
              1);
    // OK on the end screen hides it and moves on to level index 1.
    Click(Screens->EndLevel->Ok);
    EXPECT_FALSE(Screens->EndLevel->Form->Shown);
    EXPECT_EQ(GameEnv->LevelIndex, 1);
}

// The pause offers to start the level again (alone), the configuration over it, and leaving.
TEST_F(ScreensTest, PauseRestartsConfiguresAndLeaves) {
    StartDemoLevel(0);
    TMenuPause& pause = *Screens->Pause;
    TPlayer* player = Playfield->Player1.get();
    const float startX = player->X;
    player->X += 300;
    player->Score = 5;
    // Key 19 opens the pause. FormOnKeyDown takes the key by reference, which is why a variable is
    // used.
    int key = 19;
    FormOnKeyDown(key);
    EXPECT_TRUE(pause.Restart->Visible);
    // Configure opens the configuration on top of the pause, and its OK returns to the pause
    // rather than to the main menu.
    Click(pause.Configure);
    EXPECT_TRUE(Drawing(*main->Config->Form));
    Click(FindButton(*main->Config->Form, "OK"));
    EXPECT_TRUE(Drawing(*pause.Form));
    // Restart rebuilds level 0 from its start: the 300 of movement and the score of 5 are gone,
    // and no pause stays requested.
    Click(pause.Restart);
    EXPECT_FALSE(pause.Form->Shown);
    EXPECT_FALSE(Playfield->PauseRequested);
    ASSERT_NE(Playfield->Player1, nullptr);
    EXPECT_EQ(Playfield->Player1->X, startX);
    EXPECT_EQ(Playfield->Player1->Score, 0);
    EXPECT_EQ(GameEnv->LevelIndex, 0);

    key = 19;
    FormOnKeyDown(key);
    // Leave frees the player and brings the main menu back.
    Click(pause.Leave);
    EXPECT_EQ(Playfield->Player1, nullptr);
    EXPECT_TRUE(Drawing(*main->Form));

    // A network game shares its level: no starting again.
    Playfield->NetworkGame = true;
    pause.Show();
    EXPECT_FALSE(pause.Restart->Visible);
    EXPECT_TRUE(pause.Leave->Visible);
    Playfield->NetworkGame = false;
}

// A locked level is listed greyed when its world says so and cannot be started; a world none of
// whose levels is open says which level opens it; the duel world is for network play only.
TEST_F(ScreensTest, LockedLevelsAreGreyedAndALockedWorldSaysWhatOpensIt) {
    main->Show();
    Click(FindButton(*main->Form, "Jouer"));
    Click(FindButton(*main->GameType->Form, "Mode Solo"));
    std::vector<std::string> listed;
    // Only worlds whose list item is visible are collected, and just the two solo worlds are
    // expected.
    for (size_t i = 0; i < worlds->Worlds.size(); ++i) {
        if (worlds->List->Items[i]->Visible) {
            listed.push_back(worlds->Worlds[i].World->Name);
        }
    }
    EXPECT_EQ(listed,
              (std::vector<std::string>{World("aventure.wrd").Name, World("cimes.wrd").Name}));
    const struct {
        const char* world;
        const char* caption;
        bool firstOpen;
    } cases[] = {
        {"aventure.wrd", "", true},
        {"cimes.wrd",
         "Monde ferm\xE9. Terminez d'abord : Le grand final (Le voyage de B\xE9"
         "b\xE9)",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        // In aventure the first level is open and the caption is empty. In cimes no level is open,
        // so the caption names the level that opens the world.
        OpenWorld(c.world);
        TLevelMenu& levels = *worlds->LevelMenu;
        EXPECT_EQ(levels.List->Caption, c.caption);
        EXPECT_EQ(levels.Locked[0], !c.firstOpen);
        // Level 1 is locked in both worlds yet still listed, in the grey font, and its lock text
        // names level 0 of the same world.
        EXPECT_TRUE(levels.Locked[1]);
        EXPECT_TRUE(levels.List->Items[1]->Visible);
        EXPECT_EQ(levels.List->Items[1]->Font->Name, "AdLibBTGrey");
        EXPECT_EQ(levels.LockText(1), "Terminez d'abord : " + levels.World->Levels[0]->Name);
        // Starting a locked level does nothing: no player is created and the level menu stays on
        // top.
        levels.StartLevel(1);
        EXPECT_EQ(Playfield->Player1, nullptr);
        EXPECT_TRUE(Drawing(*levels.Form));
        // Prev leaves the level menu, so the next case opens its world from the world list.
        Click(FindButton(*levels.Form, "Prev"));
    }
    // A world may keep a locked level out of the list.
    World("aventure.wrd").Levels[1]->VisibleIfNotAvailable = false;
    OpenWorld("aventure.wrd");
    EXPECT_FALSE(worlds->LevelMenu->List->Items[1]->Visible);
    EXPECT_TRUE(worlds->LevelMenu->List->Items[2]->Visible);
}

// The game-over screen shows the score; "Réessayer" plays the same level again from its start.
TEST_F(ScreensTest, GameOverShowsTheScoreAndRetriesTheLevel) {
    StartDemoLevel(0);
    TPlayer& player = *Playfield->Player1;
    player.Score = 12;
    player.Life = 0;
    player.Lives = 0;
    // The player dies at Now with no lives left. The first frame takes the death, and the second
    // frame, 3001 ms later, opens the game-over screen.
    player.DeathTime = Now();
    GameFrame();
    platform::AdvanceClock(3001);
    GameFrame();
    TGameOverMenu& over = *main->GameOver;
    EXPECT_TRUE(Drawing(*over.Form));
    // With Score 12 the screen is expected to read 1200.
    EXPECT_EQ(over.Score->Text, "Score:   1200");
    EXPECT_TRUE(over.Retry->Visible);
    // Retry hides both the game-over form and the main form, then restarts level 0 with a score of
    // 0 and two lives.
    Click(over.Retry);
    EXPECT_FALSE(over.Form->Shown);
    EXPECT_FALSE(main->Form->Shown);
    ASSERT_NE(Playfield->Player1, nullptr);
    EXPECT_EQ(Playfield->Player1->Score, 0);
    EXPECT_EQ(Playfield->Player1->Lives, 2);
    EXPECT_EQ(GameEnv->LevelIndex, 0);
}

TEST_F(ScreensTest, NonOnTheQuitQuestionShiftsEveryTimer) {
    StartDemoLevel(0);
    TPlayer& player = *Playfield->Player1;
    // Both timers are set in the past so that the shift below is measured from known values.
    player.LastHit = Now() - 100;
    Playfield->MessageStart = Now() - 200;
    const TDateTime hit = player.LastHit;
    const TDateTime message = Playfield->MessageStart;
    // Escape during play raises the quit question.
    int escape = 27;
    FormOnKeyDown(escape);
    EXPECT_TRUE(Drawing(*Screens->Continue->Form));
    // 5000 ms pass while the question waits. Answering Non adds them to each timer, so every timer
    // keeps the same distance to Now that it had before the question. LastFrameTime becomes Now as
    // well.
    platform::AdvanceClock(5000);
    Click(FindButton(*Screens->Continue->Form, "Non"));
    EXPECT_EQ(player.LastHit, hit + 5000);
    EXPECT_EQ(Playfield->MessageStart, message + 5000);
    EXPECT_EQ(Playfield->LastFrameTime, Now());
    EXPECT_FALSE(Screens->Continue->Form->Shown);
    EXPECT_FALSE(Terminated());
}

TEST_F(ScreensTest, TheLastDeathOpensTheGameOverScreenOverTheMainMenu) {
    StartDemoLevel(0);
    TPlayer& player = *Playfield->Player1;
    player.Life = 0;
    player.Lives = 0;
    player.DeathTime = Now();
    GameFrame();
    // The first frame takes the last death and drops Lives from 0 to -1. 3001 ms later the next
    // frame opens the game-over screen.
    EXPECT_EQ(player.Lives, -1);
    platform::AdvanceClock(3001);
    GameFrame();
    EXPECT_TRUE(Drawing(*main->GameOver->Form));
    // OK there frees the player and leaves the main menu on top.
    Click(FindButton(*main->GameOver->Form, "OK"));
    EXPECT_EQ(Playfield->Player1, nullptr);
    EXPECT_TRUE(Drawing(*main->Form));
}

TEST_F(ScreensTest, PauseResumesAndClearsTheRequest) {
    StartDemoLevel(0);
    int pause = 19;
    // Key 19 sets PauseRequested and shows the pause, whose chat box stays hidden in a solo game.
    FormOnKeyDown(pause);
    EXPECT_TRUE(Playfield->PauseRequested);
    EXPECT_TRUE(Drawing(*Screens->Pause->Form));
    EXPECT_FALSE(Screens->Pause->ChatEdit->Visible);
    Click(Screens->Pause->Continue);
    EXPECT_FALSE(Playfield->PauseRequested);
    EXPECT_FALSE(Screens->Pause->Form->Shown);
}

TEST_F(ScreensTest, AnsweringTheAbortQuestionClearsTheDeparture) {
    StartDemoLevel(0);
    // A second player plus a peer that has left, set up on top of a solo level.
    Playfield->Player2 = std::make_unique<TPlayer>();
    Playfield->NetworkGame = true;
    Playfield->PeerAborted = true;
    Screens->Aborted->Show();
    // Oui ends the network game. The departure flag and the network flag are cleared and Player2
    // is freed, while the local Player1 stays.
    Click(FindButton(*Screens->Aborted->Form, "Oui"));
    EXPECT_FALSE(Playfield->PeerAborted);
    EXPECT_FALSE(Playfield->NetworkGame);
    EXPECT_EQ(Playfield->Player2, nullptr);
    EXPECT_NE(Playfield->Player1, nullptr);
}

} // namespace
