/*
 * Builds and runs the controls-and-sound form: a list of the eight actions, each captioned with
 * its current key or controller button, a pair of arrows around each volume, a defaults button and
 * a button that switches the list between keys and controller. Clicking a list item runs Rebind,
 * which polls events until a key or button arrives and hands it to TakeKey or TakePadButton. Those
 * change GameEnv's binding arrays, refresh the captions and write every binding back to the
 * settings. PadMode is state the methods share: it picks which array the captions show, which set
 * RestoreDefaults resets and what Rebind waits for.
 */
#include "game/menus/ConfigMenu.h"

#include "game/core/AppLoop.h"
#include "game/core/EngineSettings.h"
#include "game/core/InputUnit.h"
#include "game/presentation/Sound.h"
#include "game/state/GlobalVar.h"
#include "platform/Events.h"
#include "platform/Pad.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// Codes as Rebind compares them with IsKeyDown and with a KeyDown event's key.
constexpr int kReturn = 13;
constexpr int kEscape = 27;

struct TActionItem {
    const char* Name;
    const char* Label; // UTF-8
};

// Entry i names list item i and labels the bindings GameEnv->Keys[i] and GameEnv->PadButtons[i];
// the loops in this file all assume exactly eight entries.
constexpr TActionItem kActionItems[8] = {
    {"RIGHT", "Droite"}, {"LEFT", "Gauche"},   {"UP", "Sauter"},   {"DOWN", "Se baisser"},
    {"RUN", "Courir"},   {"SLOW", "Ralentir"}, {"SHOOT", "Tirer"}, {"NEXTWEAPON", "Changer d'arme"},
};

// One arrow click moves a volume by this many points on the 0 to 100 scale.
constexpr int kVolumeStep = 10;

} // namespace

// Index must be 0 to 7. Labels are kept in UTF-8 and converted so that accented text shows in the
// menu's Windows-1252 captions.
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
    // Wide enough for the longest caption ("Changer d'arme : Bouton d'épaule droit") on one line.
    List->X = 100;
    List->Y = 160;
    List->Width = 600;
    List->Height = 300;
    List->OnItemClick = [this](TWobList&, int index, TWobButton&) { Rebind(index); };
    for (int i = 0; i < 8; ++i) {
        TWobButton* item = AddListItem(*List, kActionItems[i].Name);
        item->Width = 600;
        item->Height = 230;
        // This has to follow AddListItem, because UpdateCaption writes through List->Items[i];
        // PadMode is still false here, so the keyboard captions come first.
        UpdateCaption(i);
    }
    // Returns the button so that callers can still set its caption and centring after the shared
    // fields are filled in.
    const auto formButton = [this](const char* name, int x, int y, int width,
                                   const TButtonEvent& onClick) {
        TWobButton* button = AddButton(*Form, name);
        button->X = x;
        button->Y = y;
        button->Width = width;
        button->Height = 30;
        button->Centered = false;
        button->OnClick = onClick;
        return button;
    };
    // Each volume sits between an arrow that lowers it and one that raises it.
    const auto volumeRow = [&](const char* name, int x, bool music) {
        // The arrows are named after the row plus "-" or "+", so each row's three buttons get
        // distinct names.
        TWobButton* down = formButton((std::string(name) + "-").c_str(), x, 470, 30,
                                      [this, music](TWobButton&) { StepVolume(music, -1); });
        down->Caption = "<";
        down->Centered = true;
        TWobButton* up = formButton((std::string(name) + "+").c_str(), x + 215, 470, 30,
                                    [this, music](TWobButton&) { StepVolume(music, 1); });
        up->Caption = ">";
        up->Centered = true;
        // It has no click handler, so it only shows the caption UpdateVolumeCaptions writes into
        // it.
        TWobButton* caption = formButton(name, x + 30, 470, 185, nullptr);
        caption->Centered = true;
        return caption;
    };
    // The music row spans x 100 to 345 and the effects row 355 to 600, side by side at y 470.
    Music = volumeRow("MUSIC", 100, true);
    Effects = volumeRow("EFFECTS", 355, false);
    formButton("DEFAULTS", 400, 515, 290, [this](TWobButton&) { RestoreDefaults(); })->Caption =
        platform::Utf8ToWindows1252("Touches par défaut");
    Mode = AddButton(*Form, "MODE");
    Mode->X = 100;
    Mode->Y = 515;
    Mode->Width = 290;
    Mode->Height = 30;
    Mode->Centered = false;
    Mode->OnClick = [this](TWobButton&) { ShowBindings(!PadMode); };
    UpdateVolumeCaptions();
    ShowBindings(false);
}

// PadMode is set before the captions are rewritten because UpdateCaption reads it to choose
// between pad buttons and keys.
void TConfigMenu::ShowBindings(bool pad) {
    PadMode = pad;
    List->Caption = pad ? "Liste des boutons de la manette" : "Liste des touches";
    Mode->Caption = pad ? "Voir les touches" : "Voir la manette";
    for (int i = 0; i < 8; ++i) {
        UpdateCaption(i);
    }
}

// For example, index 6 in keyboard mode gives "Tirer : " followed by KeyName of GameEnv->Keys[6].
void TConfigMenu::UpdateCaption(int index) {
    const size_t n = static_cast<size_t>(index);
    List->Items[n]->Caption =
        ActionLabel(index) + " : " +
        (PadMode ? PadButtonName(GameEnv->PadButtons[n]) : KeyName(GameEnv->Keys[n]));
}

void TConfigMenu::UpdateVolumeCaptions() {
    Music->Caption = "Musique : " + std::to_string(MusicVolume());
    Effects->Caption = "Effets : " + std::to_string(EffectsVolume());
}

// The form always opens on the keyboard view, and the volume captions are read again from the
// current levels.
void TConfigMenu::Show() {
    ShowBindings(false);
    UpdateVolumeCaptions();
    ShowForm(*Form);
}

// For example, music at 95 with step 1 gives 105, clamped to 100; at 0 with step -1 it stays 0.
// The other volume is passed back unchanged to SetVolumes, and only the changed one is stored.
void TConfigMenu::StepVolume(bool music, int step) {
    const int volume =
        std::clamp((music ? MusicVolume() : EffectsVolume()) + step * kVolumeStep, 0, 100);
    if (music) {
        SetVolumes(volume, EffectsVolume());
    } else {
        SetVolumes(MusicVolume(), volume);
    }
    WriteEngineSetting("Sound", music ? "MusicVolume" : "EffectsVolume", std::to_string(volume));
    UpdateVolumeCaptions();
}

// The old key is read before the loop so that it can be handed over. For example, if RIGHT holds
// key A and SHOOT holds B, binding B to RIGHT gives SHOOT the key A. Binding the key an action
// already holds finds no other owner and changes nothing.
void TConfigMenu::TakeKey(int index, int code) {
    const int previous = GameEnv->Keys[static_cast<size_t>(index)];
    for (int other = 0; other < 8; ++other) {
        if (other != index && GameEnv->Keys[static_cast<size_t>(other)] == code) {
            GameEnv->Keys[static_cast<size_t>(other)] = previous;
            UpdateCaption(other);
        }
    }
    GameEnv->Keys[static_cast<size_t>(index)] = code;
    UpdateCaption(index);
    SaveKeys();
}

// Only the set on screen is reset and saved; the other set keeps its bindings.
void TConfigMenu::RestoreDefaults() {
    for (int n = 0; n < 8; ++n) {
        if (PadMode) {
            GameEnv->PadButtons[static_cast<size_t>(n)] = DefaultPadButton(n);
        } else {
            GameEnv->Keys[static_cast<size_t>(n)] = DefaultKey(n);
        }
        UpdateCaption(n);
    }
    if (PadMode) {
        SavePadButtons();
    } else {
        SaveKeys();
    }
}

// The whole section, so that a binding swapped with another action stays so at next start.
void TConfigMenu::SaveKeys() {
    for (int n = 0; n < 8; ++n) {
        // Each code is stored as a decimal string under "Key0" to "Key7" in the "Controls"
        // section.
        WriteEngineSetting("Controls", "Key" + std::to_string(n),
                           std::to_string(GameEnv->Keys[static_cast<size_t>(n)]));
    }
}

void TConfigMenu::SavePadButtons() {
    for (int n = 0; n < 8; ++n) {
        WritePadBinding(n, GameEnv->PadButtons[static_cast<size_t>(n)]);
    }
}

// Unlike keys, a button taken from another action is not swapped: that action is set to kPadNone,
// so it is left without a button.
void TConfigMenu::TakePadButton(int index, int button) {
    for (int other = 0; other < 8; ++other) {
        if (other != index && GameEnv->PadButtons[static_cast<size_t>(other)] == button) {
            GameEnv->PadButtons[static_cast<size_t>(other)] = platform::kPadNone;
            UpdateCaption(other);
        }
    }
    GameEnv->PadButtons[static_cast<size_t>(index)] = button;
    UpdateCaption(index);
    SavePadButtons();
}

// The wait keeps taking the window's events, so that the desktop does not see a hung program
// and a key pressed and released between two looks is still seen; Escape gives up and keeps
// the old binding, and so does closing the window. Return held when the wait begins (it chose
// the item) counts only once it has been let go. While the screen shows
// the controller, the wait is for a button; while it shows the keys, a button gives up.
void TConfigMenu::Rebind(int index) {
    // List->Items is indexed below, so out-of-range indices return before anything changes.
    if (index < 0 || index >= 8) {
        return;
    }
    TWobButton& item = *List->Items[static_cast<size_t>(index)];
    // DrawForm shows the prompt at once, because the loop below keeps control until the wait ends.
    item.Caption = PadMode ? "Appuyez sur un bouton..." : "Appuyez sur une touche...";
    TPicCursor& cursor = InputEvents->Mouse->Cursor;
    SetCursorVisible(cursor, false);
    DrawForm(*Form);

    // True when Return is down as the wait starts. takeKeysDown clears it as soon as it sees
    // Return up, and only after that can Return be bound.
    bool returnHeld = IsKeyDown(kReturn);
    // Every named key down at this moment, in increasing code order; true when one was taken.
    const auto takeKeysDown = [&] {
        bool taken = false;
        // All codes are scanned in increasing order and each named key that is down is taken, so
        // if A (65) and D (68) are both down, D is bound last.
        for (int code = 0; code < 256; ++code) {
            const bool down = IsKeyDown(code);
            if (code == kReturn) {
                returnHeld = returnHeld && down;
            }
            // Escape is never bound, and a key with an empty name is skipped.
            if (code != kEscape && down && !(code == kReturn && returnHeld) &&
                !KeyName(code).empty()) {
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
                // A KeyDown starts a scan of the key states rather than binding event.key, so the
                // Return and name rules apply. In controller mode any key other than Escape is
                // ignored and the wait goes on.
                done = event.key == kEscape || (!PadMode && takeKeysDown());
            } else if (event.kind == platform::InputEvent::Kind::PadDown) {
                // Any button ends the wait; it is bound only in controller mode, so on the
                // keyboard view a button gives up.
                if (PadMode) {
                    TakePadButton(index, event.key);
                }
                done = true;
            }
        }
        // Escape and the program's end are checked again from their state, which covers a press
        // with no event of its own.
        if (done || IsKeyDown(kEscape) || Terminated()) {
            break;
        }
        done = !PadMode && takeKeysDown();
        if (!done) {
            // Blocks in WaitForEvents with argument 10 between scans, so the wait does not spin.
            platform::WaitForEvents(10);
        }
    }
    // Puts back the binding's caption in place of the prompt: the new binding, or the old one when
    // the wait gave up.
    UpdateCaption(index);
    SetCursorVisible(cursor, true);
}
