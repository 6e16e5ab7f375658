#include "game/menus/ConfigMenu.h"

#include "game/core/AppLoop.h"
#include "game/core/EngineSettings.h"
#include "game/core/InputUnit.h"
#include "game/state/GlobalVar.h"
#include "platform/Events.h"
#include "platform/Text.h"

namespace {

constexpr int kEscape = 27;

struct TActionItem {
    const char* Name;
    const char* Label; // UTF-8
    bool Listed;
};

constexpr TActionItem kActionItems[8] = {
    {"RIGHT", "Droite", true}, {"LEFT", "Gauche", true},
    {"UP", "Sauter", true},    {"DOWN", "Se baisser", false},
    {"RUN", "Courir", true},   {"SLOW", "Ralentir", true},
    {"SHOOT", "Tirer", true},  {"NEXTWEAPON", "Changer d'arme", true},
};

} // namespace

std::string ActionLabel(int index) {
    return platform::Utf8ToWindows1252(kActionItems[index].Label);
}

TConfigMenu::TConfigMenu(const TMenuStyle& style) : Form(NewForm(style)) {
    AddMenuImage(*Form, "Titre", "configuration.bmp", 100, 50, 600, 100);
    TWobButton* ok = AddPictureButton(*Form, "OK", 700, 500, 75, 50);
    ok->Caption = "OK";
    ok->Centered = false;
    ok->OnClick = [this](TWobButton&) { HideForm(*Form); };
    List = AddList(*Form, "Liste des boutons");
    List->Caption = "Liste des touches";
    List->X = 150;
    List->Y = 200;
    List->Width = 500;
    List->Height = 500;
    List->OnItemClick = [this](TWobList&, int index, TWobButton&) { Rebind(index); };
    for (int i = 0; i < 8; ++i) {
        TWobButton* item = AddListItem(*List, kActionItems[i].Name);
        item->Width = 500;
        item->Height = 230;
        item->Visible = kActionItems[i].Listed;
        UpdateCaption(i);
    }
}

void TConfigMenu::UpdateCaption(int index) {
    List->Items[static_cast<size_t>(index)]->Caption =
        ActionLabel(index) + " : " + KeyName(GameEnv->Keys[static_cast<size_t>(index)]);
}

void TConfigMenu::Show() {
    for (int i = 0; i < 8; ++i) {
        UpdateCaption(i);
    }
    ShowForm(*Form);
}

void TConfigMenu::TakeKey(int index, int code) {
    for (int other = 0; other < 8; ++other) {
        if (other != index && GameEnv->Keys[static_cast<size_t>(other)] == code) {
            GameEnv->Keys[static_cast<size_t>(other)] = 0;
        }
    }
    GameEnv->Keys[static_cast<size_t>(index)] = code;
    UpdateCaption(index);
    WriteEngineSetting("Controls", "Key" + std::to_string(index), std::to_string(code));
}

// The wait keeps taking the window's events, so that the desktop does not see a hung program
// and a key pressed and released between two looks is still seen; Escape gives up and keeps
// the old binding, and so does closing the window.
void TConfigMenu::Rebind(int index) {
    if (index < 0 || index >= 8) {
        return;
    }
    TWobButton& item = *List->Items[static_cast<size_t>(index)];
    item.Caption = "Appuyez sur une touche...";
    TPicCursor& cursor = InputEvents->Mouse->Cursor;
    SetCursorVisible(cursor, false);
    DrawForm(*Form);

    // Every named key down at this moment, in increasing code order; true when one was taken.
    const auto takeKeysDown = [&] {
        bool taken = false;
        for (int code = 0; code < 256; ++code) {
            if (code != kEscape && IsKeyDown(code) && !KeyName(code).empty()) {
                TakeKey(index, code);
                taken = true;
            }
        }
        return taken;
    };
    bool done = false;
    while (!done) {
        platform::InputEvent event;
        while (!done && platform::PollEvent(event)) {
            if (event.kind == platform::InputEvent::Kind::Quit) {
                Terminate();
                done = true;
            } else if (event.kind == platform::InputEvent::Kind::KeyDown) {
                done = event.key == kEscape || takeKeysDown();
            }
        }
        if (done || IsKeyDown(kEscape) || Terminated()) {
            break;
        }
        done = takeKeysDown();
        if (!done) {
            platform::WaitForEvents(10);
        }
    }
    UpdateCaption(index);
    SetCursorVisible(cursor, true);
}
