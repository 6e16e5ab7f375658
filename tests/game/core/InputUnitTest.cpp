/*
 * Tests the input layer: the French names given to key codes, the platform key state behind the
 * default bindings, the picture cursor clipped at the screen edges, which cursor the system shows,
 * and how TInputEvents passes window events to whichever handler set is installed. A screen swaps
 * handler sets with SaveHandlers and RestoreHandlers. Events reach handlers only after
 * HookWindowEvents.
 */
#include "game/core/InputUnit.h"
#include "game/presentation/GestionDX.h"
#include "game/state/GlobalVar.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(InputUnit, KeyNames) {
    const struct {
        int key;
        const char* name; // Windows-1252
    } cases[] = {
        {65, "A"},
        {90, "Z"},
        {48, "0"},
        {186, ""},
        {1, ""},
        {12, "Touche Effacer"},
        {254, "Touche Effacer"},
        {100, "Touche 4 (pav\xE9 num\xE9rique)"},
        {8, "Touche Retour arri\xE8re"},
        {145, "Touche Arr\xEAt d\xE9"
              "filement"},
        {252, "R\xE9serv\xE9"
              "e \xE0 un usage futur"},
        {112, "Touche F1"},
        {135, "Touche F24"},
        {32, "Barre d'espace"},
        {-1, ""},
        {256, ""},
    };
    // Several codes can share a name, as 12 and 254 do. Codes with no name, and -1 and 256 outside
    // 0 to 255, give an empty string.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name) << c.key;
    }
}

// Every default binding is seen held from the platform key that stands for it.
TEST(InputUnit, DefaultBindingsMapToKeyboardKeys) {
    // These are the eight default key codes plus 65. Each one, sent through its scancode and back,
    // must read as held under its own code.
    for (const int vk : {39, 37, 38, 40, 17, 16, 32, 18, 65}) {
        // Released first, so that a key held from the previous pass cannot break the EXPECT_FALSE
        // below.
        platform::ReleaseAllKeys();
        const int scancode = platform::ScancodeFromVirtualKey(vk);
        ASSERT_NE(scancode, 0) << vk;
        EXPECT_FALSE(platform::IsVirtualKeyDown(vk));
        platform::SetVirtualKeyDown(platform::VirtualKeyFromScancode(scancode), true);
        EXPECT_TRUE(platform::IsVirtualKeyDown(vk)) << vk;
    }
    platform::ReleaseAllKeys();
    // Mouse buttons share the key state: the left button reads as code 1, while code 2 stays up.
    platform::SetVirtualKeyDown(platform::kVkLeftButton, true);
    EXPECT_TRUE(platform::IsVirtualKeyDown(1));
    EXPECT_FALSE(platform::IsVirtualKeyDown(2));
    platform::ReleaseAllKeys();
}

// Pixel (c, r) of the cursor picture: red holds the column, green the row + 1, so every pixel
// is distinct and none is black. Pixel (31, 0) gives the transparent colour.
std::uint16_t CursorPixel(int c, int r) {
    // Pixel (31, 0) gives 31 << 11 | 1 << 5 | 1. The low bit keeps every value non-zero, which the
    // drawing check relies on when it skips black pixels.
    return static_cast<std::uint16_t>((c << 11) | ((r + 1) << 5) | 1);
}

TEST(InputUnit, CursorIsCutAtTheScreenEdges) {
    HeadlessGame game;
    platform::Surface565 picture(32, 32);
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            picture.At(c, r) = CursorPixel(c, r);
        }
    }
    TPicCursor cursor;
    cursor.Picture = LoadSurface(game.WriteBmp("data/mnu/Pointer.bmp", picture));
    // Pixel (31, 0) becomes the colour key, so that one pixel of the picture is never drawn.
    SetColorKeyFromPixel(cursor.Picture, 31, 0);
    SetCursorEnabled(cursor, true);
    SetCursorVisible(cursor, true);

    // At (790, 590) only 10 x 10 fits before the 800 x 600 edge. A pointer at x -5, or a hot spot
    // of (15, 25) at (10, 20), puts the picture 5 pixels past the left or top edge, so 27 columns
    // or rows show from source offset 5.
    const struct {
        int mouseX, mouseY;
        int hotX, hotY;
        int left, top, width, height; // on screen
        int srcX, srcY;
    } cases[] = {
        {100, 100, 0, 0, 100, 100, 32, 32, 0, 0},
        {790, 590, 0, 0, 790, 590, 10, 10, 0, 0},
        {-5, 0, 0, 0, 0, 0, 27, 32, 5, 0},
        {10, 20, 15, 25, 0, 0, 27, 27, 5, 5},
    };
    const platform::Surface565& back = platform::BackBuffer();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mouseX) + "," + std::to_string(c.mouseY));
        // Cleared on each pass, so only the pixels of this draw are counted.
        std::fill(platform::BackBuffer().pixels.begin(), platform::BackBuffer().pixels.end(), 0);
        platform::SetMousePosition(c.mouseX, c.mouseY);
        cursor.HotSpotX = c.hotX;
        cursor.HotSpotY = c.hotY;
        DrawCursor(cursor);
        int drawn = 0;
        int outside = 0;
        for (int y = 0; y < back.height; ++y) {
            for (int x = 0; x < back.width; ++x) {
                const bool inside =
                    x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
                // Black is background here, since no cursor pixel is 0.
                if (back.At(x, y) == 0) {
                    continue;
                }
                if (!inside) {
                    ++outside;
                } else if (back.At(x, y) == CursorPixel(c.srcX + x - c.left, c.srcY + y - c.top)) {
                    ++drawn;
                }
            }
        }
        EXPECT_EQ(outside, 0);
        // The key pixel falls inside the drawn area only when that area starts at source row 0 and
        // reaches column 32. One pixel fewer then appears: 32 x 32 - 1 in the first case and 27 x
        // 32 - 1 in the third.
        const bool keyInside = c.srcY == 0 && c.srcX + c.width == 32;
        EXPECT_EQ(drawn, c.width * c.height - (keyInside ? 1 : 0));
    }

    std::fill(platform::BackBuffer().pixels.begin(), platform::BackBuffer().pixels.end(), 0);
    // A hidden cursor and a disabled one both leave the buffer black.
    SetCursorVisible(cursor, false);
    DrawCursor(cursor);
    SetCursorVisible(cursor, true);
    SetCursorEnabled(cursor, false);
    DrawCursor(cursor);
    EXPECT_TRUE(std::all_of(back.pixels.begin(), back.pixels.end(),
                            [](std::uint16_t p) { return p == 0; }));
}

TEST(InputUnit, SystemCursorFollowsThePictureCursor) {
    const struct {
        bool enabled;
        bool visible;
        bool systemShown;
    } cases[] = {
        {true, true, false},
        {true, false, false},
        {false, true, true},
        {false, false, false},
    };
    // Enabling the picture cursor hides the system cursor whatever Visible is. When it is
    // disabled, the system cursor follows Visible.
    for (const auto& c : cases) {
        TPicCursor cursor;
        SetCursorEnabled(cursor, c.enabled);
        EXPECT_EQ(platform::SystemCursorVisible(), !c.enabled);
        SetCursorVisible(cursor, c.visible);
        EXPECT_EQ(cursor.Enabled, c.enabled);
        EXPECT_EQ(cursor.Visible, c.visible);
        EXPECT_EQ(platform::SystemCursorVisible(), c.systemShown)
            << c.enabled << " then " << c.visible;
    }
}

// The coordinates are fixed at (12, 34), which the game's move handler records.
platform::InputEvent Event(platform::InputEvent::Kind kind, int key = 0) {
    platform::InputEvent event;
    event.kind = kind;
    event.key = key;
    event.x = 12;
    event.y = 34;
    return event;
}

// A screen that stacks over play: it saves the slots, installs its own and puts the saved
// ones back when Escape closes it, from inside its own key handler.
TEST(InputUnit, ScreenLeavesTheGameHandlersAsBefore) {
    using Kind = platform::InputEvent::Kind;
    auto events = std::make_unique<TInputEvents>();
    HookWindowEvents(*events);
    ASSERT_NE(events->Mouse, nullptr);

    std::vector<std::string> calls;
    events->Handlers.OnMouseMove = [&](const platform::ShiftState&, int x, int y) {
        calls.push_back("game move " + std::to_string(x) + "," + std::to_string(y));
    };
    events->Handlers.OnKeyDown = [&](int& key, const platform::ShiftState&) {
        calls.push_back("game key " + std::to_string(key));
    };

    // The copy is taken before the menu's set goes in, so Escape can put the game's handlers back
    // from inside the menu's own key handler.
    const TInputHandlers saved = SaveHandlers(*events);
    TInputHandlers menu;
    menu.OnKeyDown = [&](int& key, const platform::ShiftState&) {
        calls.push_back("menu key " + std::to_string(key));
        if (key == 27) {
            RestoreHandlers(*events, saved);
        }
    };
    menu.OnKeyPress = [&](char& c) { calls.push_back(std::string("menu press ") + c); };
    RestoreHandlers(*events, menu);

    DispatchInputEvent(*events, Event(Kind::MouseMove)); // the menu has no move handler
    platform::InputEvent press = Event(Kind::KeyPress);
    press.character = 'q';
    DispatchInputEvent(*events, press);
    // Escape reaches the menu, which restores the game's set, and the game's handlers answer from
    // the next event on.
    DispatchInputEvent(*events, Event(Kind::KeyDown, 27));
    DispatchInputEvent(*events, Event(Kind::KeyDown, 39));
    DispatchInputEvent(*events, Event(Kind::MouseMove));
    DispatchInputEvent(*events, press); // the game has no key-press handler
    // Neither set has a key-up handler, so this adds nothing to calls.
    DispatchInputEvent(*events, Event(Kind::KeyUp, 39));

    const std::vector<std::string> expected = {"menu press q", "menu key 27", "game key 39",
                                               "game move 12,34"};
    EXPECT_EQ(calls, expected);

    // UnhookWindowEvents takes the owning pointer and leaves it null.
    UnhookWindowEvents(events);
    EXPECT_EQ(events, nullptr);
}

TEST(InputUnit, UnhookedEventsAreDropped) {
    TInputEvents events;
    int keys = 0;
    events.Handlers.OnKeyDown = [&](int&, const platform::ShiftState&) { ++keys; };
    // An event sent before HookWindowEvents is dropped; only the one sent after it is counted.
    DispatchInputEvent(events, Event(platform::InputEvent::Kind::KeyDown, 65));
    HookWindowEvents(events);
    DispatchInputEvent(events, Event(platform::InputEvent::Kind::KeyDown, 65));
    EXPECT_EQ(keys, 1);
}

} // namespace
