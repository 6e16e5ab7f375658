/*
 * Turns SDL events into InputEvents queued in pending, updating the held-key table, pointer
 * position and window activity while it translates. PollEvent hands out pending events first,
 * pulling SDL events only until one of them queues something, and takes scripted events from
 * posted only when nothing else is pending; those set their held state when taken. Controller
 * events go to TrackPadEvent before any other handling. WaitForEvents either sleeps on SDL or, in
 * a scripted run, calls the waiter instead.
 */
#include "platform/Events.h"

#include "platform/Display.h"
#include "platform/Pad.h"
#include "platform/Text.h"

#include <SDL.h>
#include <deque>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::deque<InputEvent> pending;
std::deque<InputEvent> posted;
std::function<void()> eventWaiter;

// The virtual key that holds a mouse button's state.
int ButtonKey(MouseButton button) {
    // Anything other than Right or Middle counts as the left button.
    return button == MouseButton::Right    ? kVkRightButton
           : button == MouseButton::Middle ? kVkMiddleButton
                                           : kVkLeftButton;
}

ShiftState CurrentShift() {
    ShiftState s;
    // Read from the held-key table, so it reflects events already translated, not the live
    // keyboard.
    s.shift = IsVirtualKeyDown(16);
    s.ctrl = IsVirtualKeyDown(17);
    s.alt = IsVirtualKeyDown(18);
    s.left = IsVirtualKeyDown(kVkLeftButton);
    s.right = IsVirtualKeyDown(kVkRightButton);
    s.middle = IsVirtualKeyDown(kVkMiddleButton);
    return s;
}

// The window is active while it has the focus and is not minimised (a minimised window may keep
// the focus; an unmapped one is reported minimised, and mapped again restored).
bool windowFocused = true;
// The window is assumed focused and shown until SDL says otherwise.
bool windowMinimised = false;

void PushActivation(InputEvent::Kind kind) {
    if (kind == InputEvent::Kind::Deactivate) {
        // ReleaseAllKeys runs before Deactivate is queued, so whoever takes it sees the keys
        // already released.
        ReleaseAllKeys();
    }
    InputEvent out;
    out.kind = kind;
    pending.push_back(out);
}

void TranslateWindowEvent(Uint8 event) {
    switch (event) {
    // Focus gained while minimised queues nothing; the Activate comes with the restore instead.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        windowFocused = true;
        if (!windowMinimised) {
            PushActivation(InputEvent::Kind::Activate);
        }
        break;
    // Queued even when the window is already minimised, so two Deactivates can arrive in a row.
    case SDL_WINDOWEVENT_FOCUS_LOST:
        windowFocused = false;
        PushActivation(InputEvent::Kind::Deactivate);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        windowMinimised = true;
        PushActivation(InputEvent::Kind::Deactivate);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // SHOWN counts as a restore, since an unmapped window is reported minimised; a repaint is
    // requested either way.
    case SDL_WINDOWEVENT_SHOWN:
        RequestRepaint();
        if (windowMinimised) {
            windowMinimised = false;
            if (windowFocused) {
                PushActivation(InputEvent::Kind::Activate);
            }
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        RequestRepaint();
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& e) {
    InputEvent out;
    std::vector<int> pressed;
    // Controller events stop here: one that pressed no button queues nothing.
    if (TrackPadEvent(e, pressed)) {
        for (const int button : pressed) {
            out.kind = InputEvent::Kind::PadDown;
            out.key = button;
            pending.push_back(out);
        }
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        out.kind = InputEvent::Kind::Quit;
        pending.push_back(out);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window.event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The held table gets vk itself, while the event below carries GenericVirtualKey(vk).
        const int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
        const bool down = e.type == SDL_KEYDOWN;
        SetVirtualKeyDown(vk, down);
        // Escape and Return answer questions: a held one answers only the first, and not the
        // question its own first press opened.
        if (vk == 0 || (e.key.repeat != 0 && (vk == 13 || vk == 27))) {
            break;
        }
        out.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.key = GenericVirtualKey(vk);
        out.shift = CurrentShift();
        pending.push_back(out);
        // Backspace, Return, Escape and Tab bring no SDL_TEXTINPUT text, so their code is queued
        // as a typed character as well.
        if (down && (vk == 8 || vk == 13 || vk == 27 || vk == 9)) {
            InputEvent press;
            press.kind = InputEvent::Kind::KeyPress;
            press.character = static_cast<char>(vk);
            pending.push_back(press);
        }
        break;
    }
    case SDL_TEXTINPUT: {
        // One UTF-8 event can yield zero or several KeyPress events; any zero byte in the
        // converted text is dropped.
        for (const char c : Utf8ToWindows1252(e.text.text, '\0')) {
            if (c != 0) {
                out.kind = InputEvent::Kind::KeyPress;
                out.character = c;
                pending.push_back(out);
            }
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // Coordinates are back-buffer pixels; points outside the picture pass through unclamped.
        WindowToPicture(e.motion.x, e.motion.y, out.x, out.y);
        SetMousePosition(out.x, out.y);
        out.kind = InputEvent::Kind::MouseMove;
        out.shift = CurrentShift();
        pending.push_back(out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        out.button = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                     : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                            : MouseButton::Left;
        SetVirtualKeyDown(ButtonKey(out.button), down);
        WindowToPicture(e.button.x, e.button.y, out.x, out.y);
        SetMousePosition(out.x, out.y);
        out.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        out.shift = CurrentShift();
        // SDL counts clicks per press, so a double click gives MouseDown, MouseUp, Click,
        // MouseDown with doubleClick set, MouseUp, DoubleClick; a third quick click counts 3 and
        // gives a plain Click.
        out.shift.doubleClick = down && e.button.clicks == 2;
        pending.push_back(out);
        if (!down && out.button == MouseButton::Left) {
            InputEvent click = out;
            click.kind =
                e.button.clicks == 2 ? InputEvent::Kind::DoubleClick : InputEvent::Kind::Click;
            pending.push_back(click);
        }
        break;
    }
    default:
        break;
    }
}

// Without a window only the controllers have events to take.
bool EventsToTake() {
    // A headless run without controllers never reads the SDL queue.
    return DisplayHasWindow() || PadsOpen();
}

// The held state a posted event leaves, as Translate sets it for a window event.
void ApplyPosted(InputEvent& event) {
    // Activation, Quit, KeyPress and PadDown return before the assignment below, keeping the shift
    // state they were posted with.
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        // A posted key sets the held table with its code as given, without the GenericVirtualKey
        // mapping window keys get.
        SetVirtualKeyDown(event.key, event.kind == InputEvent::Kind::KeyDown);
        break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
        SetVirtualKeyDown(ButtonKey(event.button), event.kind == InputEvent::Kind::MouseDown);
        SetMousePosition(event.x, event.y);
        break;
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::Click:
    case InputEvent::Kind::DoubleClick:
        SetMousePosition(event.x, event.y);
        break;
    default:
        return;
    }
    event.shift = CurrentShift();
}

} // namespace

bool PollEvent(InputEvent& event) {
    // The scripted controller is read on every poll, before any queue.
    ReadScriptedPad();
    if (pending.empty() && EventsToTake()) {
        SDL_Event e;
        // Stops as soon as one SDL event queued something, so window events are translated one
        // batch per taken event; events that queue nothing are consumed in the same loop.
        while (pending.empty() && SDL_PollEvent(&e) != 0) {
            Translate(e);
        }
    }
    if (!pending.empty()) {
        event = pending.front();
        pending.pop_front();
        return true;
    }
    // Posted events come only when no window event is pending.
    if (!posted.empty()) {
        event = posted.front();
        posted.pop_front();
        ApplyPosted(event);
        return true;
    }
    return false;
}

void WaitForEvents(int timeoutMs) {
    // With a waiter and empty queues the waiter replaces the sleep whatever the timeout; whatever
    // it posts is taken by the next PollEvent.
    if (eventWaiter && pending.empty() && posted.empty()) {
        eventWaiter();
        return;
    }
    SDL_Event e;
    // Returns at once when events are already pending or there is neither window nor controller;
    // otherwise at most one SDL event is translated.
    if (pending.empty() && EventsToTake() && SDL_WaitEventTimeout(&e, timeoutMs) != 0) {
        Translate(e);
    }
}

void PostEvent(const InputEvent& event) {
    posted.push_back(event);
}

void SetEventWaiter(std::function<void()> waiter) {
    eventWaiter = std::move(waiter);
}

} // namespace platform
