/*
 * Routes window input events to the replaceable handler slots of the game's single TInputEvents
 * object. It also draws the picture cursor that stands in for the system pointer, and names keys
 * and controller buttons for display. Start-up hooks the events object, which creates its mouse
 * holder, and dispatch forwards events only while the object stays hooked. Unhooking clears the
 * handlers and frees the object. The key-name table is built on the first KeyName call, and both
 * name lookups return Windows-1252 bytes converted from UTF-8 text.
 */
#include "game/core/InputUnit.h"

#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/presentation/GestionDX.h"
#include "platform/Pad.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <utility>

// UnhookWindowEvents resets this pointer, and the message loop dispatches only while it is set.
std::unique_ptr<TInputEvents> InputEvents;

namespace {

struct NamedKey {
    int code;
    const char* name; // UTF-8
};

// Codes with a fixed name, written in UTF-8 and converted to Windows-1252 when the table is built.
// Any code listed nowhere in the builder keeps an empty name.
constexpr NamedKey kNamedKeys[] = {
    {8, "Touche Retour arrière"},
    {9, "Touche Tabulation"},
    {12, "Touche Effacer"},
    {13, "Touche Entrée"},
    {16, "Touche Maj"},
    {17, "Touche Ctrl"},
    {18, "Touche Alt"},
    {19, "Touche Pause"},
    {20, "Touche Verrouillage majuscule"},
    {27, "Touche Echap"},
    {32, "Barre d'espace"},
    {33, "Touche Page précédente"},
    {34, "Touche Page suivante"},
    {35, "Touche Fin"},
    {36, "Touche Début"},
    {37, "Touche flèche vers la gauche"},
    {38, "Touche flèche vers le haut"},
    {39, "Touche flèche vers la droite"},
    {40, "Touche flèche vers le bas"},
    {41, "Touche de sélection"},
    {42, "Touche Impression (spécifique au clavier)"},
    {43, "Touche d'exécution"},
    {44, "Touche Impression écran"},
    {45, "Touche Insertion"},
    {46, "Touche Suppression"},
    {47, "Touche d'aide"},
    {91, "Touche gauche Windows (clavier Microsoft)"},
    {92, "Touche droite Windows (clavier Microsoft)"},
    {93, "Touche Applications (clavier Microsoft)"},
    {106, "Touche Multiplication (pavé numérique)"},
    {107, "Touche Plus (pavé numérique)"},
    {108, "Touche Séparateur (pavé numérique)"},
    {109, "Touche Moins (pavé numérique)"},
    {110, "Touche décimale (pavé numérique)"},
    {111, "Touche Division (pavé numérique)"},
    {144, "Touche Verr Num"},
    {145, "Touche Arrêt défilement"},
    {160, "Touche Maj gauche"},
    {161, "Touche Maj droite"},
    {162, "Touche Ctrl gauche"},
    {163, "Touche Ctrl droite"},
    {164, "Touche Alt gauche"},
    {165, "Touche Alt droite"},
    {229, "Touche de processus"},
    {246, "Touche Attn"},
    {247, "Touche CrSel"},
    {248, "Touche ExSel"},
    {249, "Touche Erase EOF"},
    {250, "Touche Lecture"},
    {251, "Touche Zoom"},
    {252, "Réservée à un usage futur"},
    {253, "Touche PA1"},
    {254, "Touche Effacer"},
};

// Every key's name in Windows-1252, built once.
std::array<std::string, 256> BuildKeyNames() {
    // The index is the key code, 0 to 255. Every entry left unfilled stays the empty string, which
    // KeyName returns as it is.
    std::array<std::string, 256> names;
    // Letter and digit keys are named by their own character code, so code 65 reads "A".
    for (int k = 'A'; k <= 'Z'; ++k) {
        names[k] = std::string(1, static_cast<char>(k));
    }
    for (int k = '0'; k <= '9'; ++k) {
        names[k] = std::string(1, static_cast<char>(k));
    }
    // Codes 96 to 105 get the numeric-pad names for digits 0 to 9.
    for (int digit = 0; digit <= 9; ++digit) {
        names[96 + digit] =
            platform::Utf8ToWindows1252("Touche " + std::to_string(digit) + " (pavé numérique)");
    }
    // Codes 112 to 135 become F1 to F24. These names are plain ASCII and need no conversion.
    for (int number = 1; number <= 24; ++number) {
        names[111 + number] = "Touche F" + std::to_string(number);
    }
    for (const NamedKey& key : kNamedKeys) {
        names[key.code] = platform::Utf8ToWindows1252(key.name);
    }
    return names;
}

// Calls a copy of the slot's handler: the handler may replace the slots, or free the events
// object, while it runs.
template <typename Handler, typename... Args> void Forward(const Handler& slot, Args&&... args) {
    if (slot) {
        const Handler handler = slot;
        // The arguments are forwarded as given, so the caller's local key and character variables
        // bind to handlers that take them by reference.
        handler(std::forward<Args>(args)...);
    }
}

} // namespace

void HookWindowEvents(TInputEvents& events) {
    events.Hooked = true;
    events.Mouse = std::make_unique<TMyMouse>();
}

void UnhookWindowEvents(std::unique_ptr<TInputEvents>& events) {
    // Does nothing on a null pointer, so a second call, or one made before start-up, is harmless.
    if (!events) {
        return;
    }
    events->Mouse.reset();
    events->Hooked = false;
    events->Handlers = TInputHandlers{};
    events.reset();
}

TInputHandlers SaveHandlers(const TInputEvents& events) {
    return events.Handlers;
}

void RestoreHandlers(TInputEvents& events, const TInputHandlers& saved) {
    events.Handlers = saved;
}

void DispatchInputEvent(const TInputEvents& events, const platform::InputEvent& event) {
    if (!events.Hooked) {
        return;
    }
    const TInputHandlers& slots = events.Handlers;
    using Kind = platform::InputEvent::Kind;
    switch (event.kind) {
    case Kind::Click:
        Forward(slots.OnClick);
        break;
    case Kind::DoubleClick:
        Forward(slots.OnDblClick);
        break;
    case Kind::MouseDown:
        Forward(slots.OnMouseDown, event.button, event.shift, event.x, event.y);
        break;
    case Kind::MouseUp:
        Forward(slots.OnMouseUp, event.button, event.shift, event.x, event.y);
        break;
    case Kind::MouseMove:
        Forward(slots.OnMouseMove, event.shift, event.x, event.y);
        break;
    case Kind::KeyPress: {
        // The character and key are copied into locals because their handlers take non-const
        // references. Any change a handler makes stays in the local and does not reach the event.
        char character = event.character;
        Forward(slots.OnKeyPress, character);
        break;
    }
    case Kind::KeyDown: {
        int key = event.key;
        Forward(slots.OnKeyDown, key, event.shift);
        break;
    }
    case Kind::KeyUp: {
        int key = event.key;
        Forward(slots.OnKeyUp, key, event.shift);
        break;
    }
    case Kind::PadDown:
        Forward(slots.OnPadDown, event.key);
        break;
    // The message loop acts on these three itself; here they are dropped.
    case Kind::Activate:
    case Kind::Deactivate:
    case Kind::Quit:
        break;
    }
}

// Turning the picture cursor on hides the system pointer, and turning it off shows the pointer
// again, whatever Visible holds.
void SetCursorEnabled(TPicCursor& cursor, bool on) {
    cursor.Enabled = on;
    platform::SetSystemCursorVisible(!on);
}

void SetCursorVisible(TPicCursor& cursor, bool on) {
    cursor.Visible = on;
    platform::SetSystemCursorVisible(on && !cursor.Enabled);
}

void DrawCursor(const TPicCursor& cursor) {
    if (!cursor.Visible || !cursor.Enabled) {
        return;
    }
    int mouseX = 0;
    int mouseY = 0;
    platform::MousePosition(mouseX, mouseY);
    // The hot spot is subtracted so that this point of the picture lies under the mouse.
    const int x = mouseX - cursor.HotSpotX;
    const int y = mouseY - cursor.HotSpotY;
    int width = cursor.Width;
    // Clipping example: a 32-wide picture at x = -10 draws 22 columns, starting at source column
    // 10, at screen x 0. At x = kScreenWidth - 10 it draws 10 columns.
    if (x < 0) {
        width = cursor.Width + x;
    } else if (x + cursor.Width > kScreenWidth) {
        width = kScreenWidth - x;
    }
    int height = cursor.Height;
    if (y < 0) {
        height = cursor.Height + y;
    } else if (y + cursor.Height > kScreenHeight) {
        height = kScreenHeight - y;
    }
    BlitSurface(cursor.Picture, std::max(x, 0), std::max(y, 0), x < 0 ? -x : 0, y < 0 ? -y : 0,
                width, height, true);
}

std::string KeyName(int virtualKey) {
    // Built on the first call and shared afterwards. Codes outside 0 to 255 get the empty string
    // instead of an out-of-range index.
    static const std::array<std::string, 256> names = BuildKeyNames();
    if (virtualKey < 0 || virtualKey >= static_cast<int>(names.size())) {
        return {};
    }
    return names[static_cast<size_t>(virtualKey)];
}

bool IsKeyDown(int virtualKey) {
    return platform::IsVirtualKeyDown(virtualKey);
}

std::string PadButtonName(int button) {
    // UTF-8, in platform::PadButton order from the south button.
    static constexpr const char* kNames[] = {
        "Bouton bas",
        "Bouton droit",
        "Bouton gauche",
        "Bouton haut",
        "Bouton Select",
        "Bouton central",
        "Bouton Start",
        "Clic du stick gauche",
        "Clic du stick droit",
        "Bouton d'épaule gauche",
        "Bouton d'épaule droit",
        "Croix haut",
        "Croix bas",
        "Croix gauche",
        "Croix droite",
    };
    // Index button - 1 maps the first value after kPadNone to the first name. Values at or below
    // kPadNone, or at kPadButtonCount and above, get the empty string.
    if (button <= platform::kPadNone || button >= platform::kPadButtonCount) {
        return {};
    }
    return platform::Utf8ToWindows1252(kNames[button - 1]);
}
