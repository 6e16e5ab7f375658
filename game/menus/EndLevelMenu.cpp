/*
 * Builds and drives the end-of-level score form. ShowEndLevel fills one column per player (two in
 * a network game, with a separator and the winner image) and installs Poll as the form's draw
 * hook. OK goes through Action, which either moves on at once or switches to the waiting state. In
 * a network game the side holding Player1, or with no local player, picks and sends the next
 * level, and the other side sends ready and waits for it. Poll runs at each draw: it processes
 * messages, fills the peer's column when its stats arrive and ends the wait that OK began, with
 * OkPressed, LevelReceived and MenuNetwork's flags carrying the state.
 */
#include "game/menus/EndLevelMenu.h"

#include "game/core/EngineSettings.h"
#include "game/core/LevelTime.h"
#include "game/menus/MainMenuUnit.h"
#include "game/menus/MenuNetwork.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "shared/content/Mondes.h"

namespace {

// In ShowEndLevel column 0 takes the first caption; column 1, and any column Poll fills, takes the
// second.
constexpr const char* kSecretsSolo = "Passages Secrets:   ";
constexpr const char* kSecretsPeer = "Passages Secrets   ";

// Every label gets the same height of 50.
void PlaceLabel(TWobLabel* label, const std::string& text, int x, int y, int width) {
    label->Text = text;
    label->X = x;
    label->Y = y;
    label->Width = width;
    label->Height = 50;
}

} // namespace

TEndLevelMenu::TEndLevelMenu(TMainMenu* mainMenu, const TMenuStyle& style)
    : MainMenu(mainMenu), Form(NewForm(style)) {
    Separator = AddMenuImage(*Form, "separator", "Separator.bmp", 400, 100, 5, 350);
    Separator->Visible = false;
    AddMenuImage(*Form, "Titre", "EndLevel.bmp", 175, 75, 450, 60);
    for (TColumn& column : Columns) {
        column.Points = AddLabel(*Form, "Points", "");
        column.Name = AddLabel(*Form, "Name", "");
        column.Lives = AddLabel(*Form, "Lifes", "");
        column.Secrets = AddLabel(*Form, "PasSecrets", "");
        column.Score = AddLabel(*Form, "Score", "");
    }
    Winner = AddMenuImage(*Form, "Winner", "Winner.bmp", 0, 520, 200, 60);
    Winner->Visible = false;
    Waiting = AddLabelAt(*Form, "Waiting", "En attente de l'autre joueur...", 200, 300, 400, 200);
    Waiting->Visible = false;
    Time = AddLabel(*Form, "Time", "");
    Abort = AddPictureButton(*Form, "Abort", 300, 500, 200, 50, "Abandonner.bmp");
    Abort->Visible = false;
    Ok = AddPictureButton(*Form, "OK", 700, 500, 75, 50);
    Abort->OnClick = [this](TWobButton& b) { Action(b); };
    Ok->OnClick = Abort->OnClick;
}

// Visibility of the name label is left to the caller. For example, a player with 2 secrets in a
// level holding 5 gets "Passages Secrets:   2 / 5 * 1000".
void TEndLevelMenu::FillColumn(int column, const TPlayer& player, int x,
                               const std::string& secretsCaption) {
    TColumn& c = Columns[static_cast<size_t>(column)];
    PlaceLabel(c.Name, "Joueur:   " + player.Name, x, 150, 250);
    PlaceLabel(c.Points, "Points:   " + std::to_string(player.Score) + " * 100", x, 225, 250);
    PlaceLabel(c.Lives, "Vies:   " + std::to_string(player.Lives) + " * 1000", x, 300, 250);
    PlaceLabel(c.Secrets,
               secretsCaption + std::to_string(player.Secrets) + " / " +
                   std::to_string(CountSecretObjects()) + " * 1000",
               x, 375, 300);
    PlaceLabel(c.Score, "Score:   " + std::to_string(TotalScore(player)), x, 450, 250);
    for (TWobLabel* label : {c.Points, c.Lives, c.Secrets, c.Score}) {
        label->Visible = true;
    }
}

// Needs both players. The image goes under the higher total: x 100 when Player1 leads, 505
// otherwise. For example, totals of 5000 and 7000 put it at 505, and a tie hides it.
void TEndLevelMenu::PlaceWinner() {
    const std::int64_t total1 = TotalScore(*Playfield->Player1);
    const std::int64_t total2 = TotalScore(*Playfield->Player2);
    Winner->X = total2 < total1 ? 100 : 505;
    Winner->Visible = total1 != total2;
}

void TEndLevelMenu::ShowEndLevel() {
    // The end element may be touched again before the screen takes over: it is shown once.
    if (Form->Shown) {
        return;
    }
    // Every label, button and network flag is reset on each showing, so a ready or ended flag from
    // an earlier level cannot complete this level's wait.
    OkPressed = false;
    for (const TColumn& c : Columns) {
        for (TWobLabel* label : {c.Name, c.Points, c.Lives, c.Secrets, c.Score}) {
            label->Visible = false;
        }
    }
    Time->Visible = true;
    Separator->Visible = false;
    Winner->Visible = false;
    Abort->Visible = false;
    Waiting->Visible = false;
    Ok->Visible = true;
    MenuNetwork.PeerReady = false;
    MenuNetwork.GameEnded = false;
    TPlayfield& field = *Playfield;
    if (field.Player1) {
        // The peer's column first shows the local copy of Player2; Poll fills it again when the
        // peer's stats arrive.
        if (field.NetworkGame && field.Player2) {
            FillColumn(0, *field.Player1, 75, kSecretsSolo);
            Columns[0].Name->Visible = true;
            FillColumn(1, *field.Player2, 480, kSecretsPeer);
            Columns[1].Name->Visible = true;
            Separator->Visible = true;
            PlaceWinner();
            // Between the winner's two places, under the columns.
            PlaceLabel(Time, "Temps:   " + TimeText(LevelTimeMs()), 302, 525, 202);
        } else {
            FillColumn(0, *field.Player1, 175, kSecretsSolo);
            // Alone on the screen, the secrets line has room to stay on one line.
            Columns[0].Secrets->Width = 450;
            PlaceLabel(Time, "Temps:   " + TimeText(LevelTimeMs()), 175, 150, 450);
            // The run is recorded only when the level has a non-empty key.
            const std::string key = CurrentLevelKey();
            if (!key.empty()) {
                RecordRun(key, RunResults(*field.Player1));
            }
        }
    }
    // Set on each showing, so Poll runs with every draw of the form.
    Form->OnDraw = [this](TWobForm&) { Poll(); };
    ShowForm(*Form);
}

// The names stay visible while the figures, time, separator and winner are hidden, and OK gives
// way to Abort.
void TEndLevelMenu::ShowWaiting() {
    for (const TColumn& c : Columns) {
        for (TWobLabel* label : {c.Points, c.Lives, c.Secrets, c.Score}) {
            label->Visible = false;
        }
    }
    Time->Visible = false;
    Separator->Visible = false;
    Winner->Visible = false;
    Waiting->Visible = true;
    Abort->Visible = true;
    Ok->Visible = false;
}

// The level is cleared before the form is hidden and the main menu shown.
void TEndLevelMenu::BackToMainMenu() {
    ClearLevel();
    HideForm(*Form);
    MainMenu->Show();
}

// OK and Abort share this handler and are told apart by the button's name.
void TEndLevelMenu::Action(const TWobButton& button) {
    TPlayfield& field = *Playfield;
    const bool server = field.LocalPlayer == nullptr || field.LocalPlayer == field.Player1.get();
    if (button.Name == "OK") {
        OkPressed = true;
        // Messages are processed first, so PeerReady and GameEnded include what the peer sent
        // before the click.
        NetCall(MenuNetwork.ProcessMessages);
        if (server) {
            if (!field.NetworkGame || MenuNetwork.PeerReady) {
                AdvanceAfterLevel();
            } else {
                ShowWaiting();
            }
        } else if (MenuNetwork.GameEnded) {
            BackToMainMenu();
        } else {
            ShowWaiting();
            LevelReceived = false;
            MenuNetwork.LevelReceived = &LevelReceived;
            NetCall(MenuNetwork.SendReady);
            NetCall(MenuNetwork.Flush);
        }
    } else if (button.Name == "Abort") {
        // The server sends an empty level choice, which AdvanceAfterLevel also sends when there is
        // no next level; the client sends ready. Both then send a quit before returning to the
        // menu.
        if (server) {
            NetCall(MenuNetwork.SendLevelChoice, std::string());
        } else {
            NetCall(MenuNetwork.SendReady);
        }
        NetCall(MenuNetwork.SendQuit, std::string());
        NetCall(MenuNetwork.Flush);
        BackToMainMenu();
    }
}

void TEndLevelMenu::AdvanceAfterLevel() {
    TGameEnv& env = *GameEnv;
    TPlayfield& field = *Playfield;
    TWorld* world = env.CurrentWorld;
    const int index = env.LevelIndex;
    // Guards every later use of index in world->Levels against a missing world or an index out of
    // range.
    const bool inWorld =
        world != nullptr && index >= 0 && static_cast<size_t>(index) < world->Levels.size();
    // The level is marked as finished in the settings only in solo play.
    if (!field.NetworkGame && inWorld) {
        WriteEngineSetting("Finished Levels",
                           GuidToText(world->Levels[static_cast<size_t>(index)]->Guid), "True");
    }
    const bool player1 = field.LocalPlayer == nullptr || field.LocalPlayer == field.Player1.get();
    const size_t next = static_cast<size_t>(index) + 1;
    if (player1 && inWorld && next < world->Levels.size()) {
        if (!field.NetworkGame) {
            // A level that cannot be loaded has been logged; the player is taken back to the
            // main menu rather than left without a level.
            if (!PlayLevel(world, static_cast<int>(next))) {
                BackToMainMenu();
                return;
            }
            HideForm(*Form);
            return;
        }
        // Levels the peer lacks are skipped. For example, with next at 3 and only level 4 marked
        // PeerHasLevel, j becomes 4. If no later level qualifies, the empty choice sends both
        // sides back to the menu.
        size_t j = next;
        while (j < world->Levels.size() && !world->Levels[j]->PeerHasLevel) {
            ++j;
        }
        if (j == world->Levels.size()) {
            NetCall(MenuNetwork.SendLevelChoice, std::string());
            NetCall(MenuNetwork.Flush);
            BackToMainMenu();
            return;
        }
        NetCall(MenuNetwork.SendLevelChoice, world->Levels[j]->FileName);
        NetCall(MenuNetwork.Flush);
        // The names are copied before StartLevel and written back into whatever players it leaves.
        SavedNames = {field.Player1 ? field.Player1->Name : std::string(),
                      field.Player2 ? field.Player2->Name : std::string()};
        if (!StartLevel(world->Levels[j]->FileName)) {
            BackToMainMenu();
            return;
        }
        ResetLevelTime();
        if (field.Player1) {
            field.Player1->Name = SavedNames[0];
        }
        if (field.Player2) {
            field.Player2->Name = SavedNames[1];
        }
        // Set after StartLevel, which restores this side's role as the networked Player1.
        env.LevelIndex = static_cast<int>(j);
        field.NetworkGame = true;
        field.LocalPlayer = field.Player1.get();
        HideForm(*Form);
        return;
    }
    // The client does nothing here and waits for the server's choice.
    if (field.NetworkGame && !player1) {
        return;
    }
    if (field.NetworkGame) {
        NetCall(MenuNetwork.SendLevelChoice, std::string());
        NetCall(MenuNetwork.Flush);
    }
    // Worked out while world and the network flag are still read before BackToMainMenu clears the
    // level; the world-complete screen then opens over the main menu.
    const bool worldDone = !field.NetworkGame && player1 && inWorld;
    BackToMainMenu();
    if (worldDone) {
        NetCall(OnWorldComplete, *world);
    }
}

// In solo play nothing happens, because OK moves on directly in Action.
void TEndLevelMenu::Poll() {
    TPlayfield& field = *Playfield;
    if (!field.NetworkGame) {
        return;
    }
    NetCall(MenuNetwork.ProcessMessages);
    const bool server = field.LocalPlayer == field.Player1.get();
    // After OK, a peer that has aborted sends this side straight back to the main menu.
    if (OkPressed && Playfield->PeerAborted) {
        // Nobody is left to wait for.
        BackToMainMenu();
        return;
    }
    if (OkPressed) {
        if (server) {
            if (MenuNetwork.PeerReady) {
                AdvanceAfterLevel();
            }
        } else if (MenuNetwork.GameEnded) {
            BackToMainMenu();
        } else if (LevelReceived) {
            LevelReceived = false;
            MenuNetwork.LevelReceived = nullptr;
            HideForm(*Form);
        }
    } else if (Playfield->PeerStatsReceived && field.Player1 && field.Player2) {
        TPlayer& other = server ? *field.Player2 : *field.Player1;
        const int column = server ? 1 : 0;
        const int x = server ? 480 : 75;
        FillColumn(column, other, x, kSecretsPeer);
        Columns[static_cast<size_t>(column)].Name->Visible = true;
        PlaceWinner();
    }
}
