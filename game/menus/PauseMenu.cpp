/*
 * Builds and drives the pause screen. Show lays the form out for solo or network play. In a
 * network game, each draw of the form polls the peer's messages, closes the screen once the peer
 * lifts the pause, and appends the peer's chat lines, while Return in the chat box sends a line.
 * Continue resumes play and tells the peer when the game is networked. Restart and Leave close the
 * screen before running their callbacks, while Configure runs its callback with the screen still
 * shown.
 */
#include "game/menus/PauseMenu.h"

#include "game/menus/MenuNetwork.h"
#include "game/state/GlobalVar.h"
#include "platform/Text.h"

namespace {

// Captions are written here in UTF-8 and converted to Windows-1252 before display; every such
// button is 40 pixels high.
TWobButton* AddCaptionButton(TWobForm& form, const std::string& name, const std::string& caption,
                             int width) {
    TWobButton* button = AddButton(form, name);
    button->Caption = platform::Utf8ToWindows1252(caption);
    button->Width = width;
    button->Height = 40;
    return button;
}

} // namespace

TMenuPause::TMenuPause(const TMenuStyle& style) : Form(NewForm(style)) {
    CaretPicture = std::make_unique<TAdvSurface>(MenuPicturePath("Cursor1.bmp"));
    ChatEdit = AddEditText(*Form, "ChatEdit");
    ChatEdit->X = 100;
    ChatEdit->Y = 430;
    ChatEdit->Width = 600;
    ChatEdit->Height = 30;
    ChatEdit->PictureMode = true;
    ChatEdit->BoxPicture = std::make_unique<TAdvSurface>(MenuPicturePath("LargeEdit.bmp"));
    ChatEdit->HighlightBoxPicture = std::make_unique<TAdvSurface>(MenuPicturePath("LargeEdit.bmp"));
    ChatEdit->ThirdPicture = std::make_unique<TAdvSurface>(MenuPicturePath("LargeEdit.bmp"));
    ChatEdit->CaretPicture = CaretPicture.get();
    ChatEdit->CaretWidth = 1;
    ChatEdit->CaretHeight = 25;
    ChatEdit->Visible = false;
    ChatEdit->OnReturn = [this](TEditText&) { SendChatLine(); };
    ChatContent = AddLabelAt(*Form, "ChatContent", "", 100, 220, 600, 200);
    ChatContent->Visible = false;
    Continue = AddPictureButton(*Form, "Continue", 265, 400, 270, 50);
    Continue->OnClick = [this](TWobButton&) { Resume(); };
    PauseImage = AddMenuImage(*Form, "Pause", "Pause.bmp", 100, 200, 600, 180);
    Restart = AddCaptionButton(*Form, "Restart", "Recommencer le niveau", 400);
    Restart->OnClick = [this](TWobButton&) {
        Close();
        NetCall(OnRestart);
    };
    Configure = AddCaptionButton(*Form, "Configure", "Configuration", 240);
    Configure->OnClick = [this](TWobButton&) { NetCall(OnConfigure); };
    Leave = AddCaptionButton(*Form, "Leave", "Quitter le niveau", 260);
    Leave->OnClick = [this](TWobButton&) {
        Close();
        NetCall(OnLeave);
    };
}

void TMenuPause::Show() {
    ShowForm(*Form);
    const bool network = Playfield->NetworkGame;
    // Polling is hooked to drawing only in a network game, since a solo pause has no peer to hear
    // from.
    Form->OnDraw = network ? TFormEvent([this](TWobForm&) { Poll(); }) : TFormEvent();
    ChatEdit->Visible = network;
    ChatContent->Visible = network;
    ChatEdit->Focused = network;
    PauseImage->Y = network ? 20 : 40;
    // Alone, the choices stand in a column under the picture; in a network game the chat takes
    // the middle and there is no starting again, since the level is shared.
    Continue->Y = network ? 540 : 250;
    Restart->Visible = !network;
    Restart->X = 200;
    Restart->Y = 320;
    Configure->X = network ? 15 : 280;
    Configure->Y = network ? 545 : 370;
    Leave->X = network ? 535 : 270;
    Leave->Y = network ? 545 : 420;
    // Each showing empties the stored history; the label shows the history again only once a new
    // line arrives.
    History.fill(std::string());
}

// Playfield->PauseRequested is cleared in solo play too, so that a pause of a solo game does not
// open the pause screen at the start of a later network game.
void TMenuPause::Resume() {
    if (Playfield->NetworkGame) {
        // The peer is told the pause is over, and the message is flushed at once, before local
        // play goes on.
        NetCall(MenuNetwork.SendPause, false);
        NetCall(MenuNetwork.Flush);
    }
    Playfield->PauseRequested = false;
    HideForm(*Form);
    ResumeAfterPause();
}

void TMenuPause::Close() {
    // Unlike Resume, this tells the peer nothing and does not restart play; Restart and Leave then
    // hand over to their callbacks.
    Playfield->PauseRequested = false;
    HideForm(*Form);
}

void TMenuPause::AddHistoryLine(const std::string& line) {
    // Shifts every line one place down and drops the eighth, so index 0 holds the newest; the
    // label then lists the lines newest first, each ended by a carriage return.
    for (size_t i = History.size() - 1; i > 0; --i) {
        History[i] = History[i - 1];
    }
    History[0] = line;
    std::string text;
    for (const std::string& entry : History) {
        text += entry + "\r";
    }
    ChatContent->Text = text;
}

void TMenuPause::SendChatLine() {
    if (ChatEdit->Text.empty()) {
        return;
    }
    // Only the part before the first carriage return is sent, and it is logged with the local
    // player's name in front.
    const std::string line = ChatEdit->Text.substr(0, ChatEdit->Text.find('\r'));
    NetCall(MenuNetwork.SendChat, line);
    NetCall(MenuNetwork.Flush);
    const std::string name = Playfield->LocalPlayer ? Playfield->LocalPlayer->Name : std::string();
    AddHistoryLine(name + " : " + line);
    ChatEdit->Text.clear();
    ChatEdit->Caret = 1;
    ChatEdit->SelLength = 0;
}

void TMenuPause::Poll() {
    NetCall(MenuNetwork.ProcessMessages);
    // The peer has lifted the pause, so the screen closes and play resumes without sending
    // anything back.
    if (!Playfield->PauseRequested) {
        HideForm(*Form);
        ResumeAfterPause();
        return;
    }
    if (!MenuNetwork.ChatReceived.empty()) {
        // The received line is shown under the name of whichever player is not the local one, then
        // cleared so it is added only once.
        const TPlayer* other = Playfield->LocalPlayer == Playfield->Player1.get()
                                   ? Playfield->Player2.get()
                                   : Playfield->Player1.get();
        AddHistoryLine((other ? other->Name : std::string()) + " : " + MenuNetwork.ChatReceived);
        MenuNetwork.ChatReceived.clear();
    }
}
