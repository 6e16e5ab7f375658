#pragma once

#include "game/presentation/GestionDX.h"
#include "platform/Events.h"
#include "platform/Input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using TNotifyHandler = std::function<void()>;
using TMouseHandler = std::function<void(platform::MouseButton button,
                                         const platform::ShiftState& shift, int x, int y)>;
using TMouseMoveHandler = std::function<void(const platform::ShiftState& shift, int x, int y)>;
// The handler may change the character or the key code.
using TKeyPressHandler = std::function<void(char& key)>;
using TKeyHandler = std::function<void(int& key, const platform::ShiftState& shift)>;
// A button of the playing controller went down (platform::PadButton).
using TPadHandler = std::function<void(int button)>;

// The eight handler slots of the window's events and the controller's slot, saved and restored
// as one block by the screens that stack over play. An empty slot drops its event.
struct TInputHandlers {
    TNotifyHandler OnClick;
    TNotifyHandler OnDblClick;
    TMouseHandler OnMouseDown;
    TMouseHandler OnMouseUp;
    TMouseMoveHandler OnMouseMove;
    TKeyPressHandler OnKeyPress;
    TKeyHandler OnKeyDown;
    TKeyHandler OnKeyUp;
    TPadHandler OnPadDown;
};

// The picture drawn in place of the system's mouse pointer.
class TPicCursor {
  public:
    bool Enabled = false; // replaces the system cursor
    bool Visible = false; // currently drawn
    TSurfaceRef Picture;
    std::int32_t Width = 32;
    std::int32_t Height = 32;
    std::int32_t HotSpotX = 0; // the picture's point that lies under the mouse position
    std::int32_t HotSpotY = 0;
};

class TMyMouse {
  public:
    TPicCursor Cursor;
};

// Sits between the window and whichever screen currently takes its keyboard and mouse events.
class TInputEvents {
  public:
    bool Hooked = false; // the window's events are forwarded to this object
    TInputHandlers Handlers;
    std::unique_ptr<TMyMouse> Mouse;
};

// The game's one input events object, made and hooked by start-up, freed by shutdown.
extern std::unique_ptr<TInputEvents> InputEvents;

// Takes over the window's eight input events and creates the mouse holder and its cursor.
void HookWindowEvents(TInputEvents& events);
// Frees the mouse holder, clears the window's events and frees the events object.
void UnhookWindowEvents(std::unique_ptr<TInputEvents>& events);

TInputHandlers SaveHandlers(const TInputEvents& events);
void RestoreHandlers(TInputEvents& events, const TInputHandlers& saved);

// The forwarders: hands one window event to its slot's handler, when the events object is
// hooked and the slot is set. Activation and quit events are not input events and are dropped.
void DispatchInputEvent(const TInputEvents& events, const platform::InputEvent& event);

void SetCursorEnabled(TPicCursor& cursor, bool on);
void SetCursorVisible(TPicCursor& cursor, bool on);
// Draws the picture at the mouse position, cut at the fixed 800 x 600 screen.
void DrawCursor(const TPicCursor& cursor);

// The French display name of a key (Windows-1252 bytes), or the empty string.
std::string KeyName(int virtualKey);

// True while the key or mouse button with this Windows virtual key code is held.
bool IsKeyDown(int virtualKey);

// The French display name of a controller button (Windows-1252 bytes), or the empty string
// for no button.
std::string PadButtonName(int button);
