/*
 * Tests the menu widgets of TWobForm with a synthetic font whose fixed glyph widths make layout
 * exact. It covers edit-box keys and focus, pointer hit tests and hover events, list layout and
 * item relays, highlight moves by keyboard and controller, caption wrapping, and stacking forms
 * over one another. The form's key, pad and mouse handlers are called directly. DrawForm is called
 * wherever list items need their positions.
 */
#include "support/HeadlessGame.h"

#include "game/core/AppLoop.h"
#include "game/core/InputUnit.h"
#include "game/menus/MenusButtons.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "platform/Display.h"
#include "platform/Pad.h"

#include <gtest/gtest.h>

namespace {

// A font whose glyphs are 10 pixels wide ('W' 20) and 19 high, drawn white.
class TestFont {
  public:
    // Every glyph from 32 up is present, and the all-white sheet draws text in white, which
    // WhiteBelow looks for.
    TestFont() {
        sheet_.Picture = platform::Surface565(32, 32);
        std::fill(sheet_.Picture->pixels.begin(), sheet_.Picture->pixels.end(), 0xFFFF);
        font.Sheet = TSurfaceRef(&sheet_);
        font.Loaded = true;
        font.LineHeight = 20;
        font.Height = 20;
        for (int c = 32; c < 256; ++c) {
            TGlyph& g = font.Glyphs[static_cast<size_t>(c)];
            g.Character = static_cast<std::uint8_t>(c);
            g.Present = true;
            g.Width = c == 'W' ? 20 : 10;
        }
    }
    ~TestFont() { font.Sheet.release(); } // the sheet is not in the registry
    // Copying is deleted because font.Sheet points at this object's own sheet_.
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;

    TWobFont font;

  private:
    TWobSurface sheet_{"test sheet"};
};

class MenusButtonsTest : public testing::Test {
  protected:
    HeadlessGame game;
    TestFont font;
    // Both font slots use the test font; the other three slots stay null.
    TWobForm form{&font.font, &font.font, nullptr, nullptr, nullptr};

    // Adds a focused box at (100, 100), 30 high; the default width of 51 fits five 10-pixel
    // glyphs. Caret counts from 1: caret 1 is before the first character, and the length plus 1 is
    // after the last.
    TEditText& Box(const std::string& text, int caret, int selLength, int width = 51) {
        TEditText* box = AddEditText(form, "box");
        box->X = 100;
        box->Y = 100;
        box->Width = width;
        box->Height = 30;
        box->Text = text;
        box->Caret = caret;
        box->SelLength = selLength;
        box->Focused = true;
        return *box;
    }
};

// A non-zero typed goes through FormKeyPress; otherwise key and shift go to FormKeyDown.
struct EditCase {
    const char* what;
    const char* text;
    int caret;
    int selLength;
    char typed; // 0: press key instead
    int key;    // key-down code
    bool shift;
    const char* expectedText;
    int expectedCaret;
    int expectedSel;
};

// The box holds 5 glyphs of 10 pixels: at 51 pixels a sixth would start a second line.
const EditCase kEditCases[] = {
    {"typing into a full box", "abcde", 6, 0, 'x', 0, false, "abcde", 6, 0},
    {"typing over a selection of a full box", "abcde", 2, 1, 'W', 0, false, "abcde", 3, 0},
    {"typing over a selection", "abcde", 2, 2, 'x', 0, false, "axde", 3, 0},
    {"typing inserts at the caret", "abc", 2, 0, 'x', 0, false, "axbc", 3, 0},
    {"Return is never inserted", "ab", 3, 0, '\r', 0, false, "ab", 3, 0},
    {"Backspace at caret 1", "abc", 1, 0, '\b', 0, false, "abc", 1, 0},
    {"Backspace removes the character before", "abc", 3, 0, '\b', 0, false, "ac", 2, 0},
    {"Backspace removes the selection", "abcd", 2, 2, '\b', 0, false, "ad", 2, 0},
    {"Delete at the end", "abc", 4, 0, 0, 46, false, "abc", 4, 0},
    {"Delete at the caret", "abc", 2, 0, 0, 46, false, "ac", 2, 0},
    {"Delete removes the selection", "abcd", 1, 3, 0, 46, false, "d", 1, 0},
    {"Shift+Left shortens the selection", "abc", 2, 1, 0, 37, true, "abc", 2, 0},
    {"Shift+Left never moves the caret", "abc", 2, 0, 0, 37, true, "abc", 2, 0},
    {"Shift+Right grows the selection", "abc", 2, 0, 0, 39, true, "abc", 2, 1},
    {"Shift+Right stops at the end", "abc", 3, 1, 0, 39, true, "abc", 3, 1},
    {"Left stops at caret 1", "abc", 1, 2, 0, 37, false, "abc", 1, 0},
    {"Right moves and drops the selection", "abc", 1, 2, 0, 39, false, "abc", 2, 0},
    {"Right stops after the text", "abc", 4, 0, 0, 39, false, "abc", 4, 0},
    {"a caret out of range is brought back", "abc", 9, 5, 0, 46, false, "abc", 4, 0},
};

TEST_F(MenusButtonsTest, EditBoxKeys) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.what);
        // Cleared so that each case works on a single box.
        form.EditTexts.clear();
        // Take "abc" at caret 2 with 'x': the x goes before b, giving "axbc" at caret 3. With
        // caret 2 and a selection of 2, 'x' replaces b and c to give "axde". In the full box, a
        // 20-pixel 'W' in place of b would need 60 pixels, so the text stays but the caret still
        // moves past the selection to 3.
        TEditText& box = Box(c.text, c.caret, c.selLength);
        if (c.typed != 0) {
            FormKeyPress(form, c.typed);
        } else {
            FormKeyDown(form, c.key, c.shift);
        }
        EXPECT_EQ(box.Text, c.expectedText);
        EXPECT_EQ(box.Caret, c.expectedCaret);
        EXPECT_EQ(box.SelLength, c.expectedSel);
    }
}

TEST_F(MenusButtonsTest, ReturnCallsOnReturnOfTheFocusedBox) {
    TEditText& first = Box("a", 2, 0);
    TEditText& second = Box("b", 2, 0);
    // Only the focused box's OnReturn runs, so unfocusing the first box leaves the second as the
    // target.
    first.Focused = false;
    int returns = 0;
    second.OnReturn = [&](TEditText& box) {
        EXPECT_EQ(&box, &second);
        ++returns;
    };
    FormKeyPress(form, '\r');
    EXPECT_EQ(returns, 1);
}

TEST_F(MenusButtonsTest, APressOutsideEveryBoxTakesTheFocusAway) {
    TEditText& box = Box("ab", 3, 0);
    box.Visible = false; // a press does not look at visibility
    // (10, 10) is outside the box, so the focus goes and typing is ignored. (110, 110) lies within
    // 100 to 151 across and 100 to 130 down, so the focus returns and 'x' goes in at caret 3.
    FormMouseDown(form, 10, 10);
    EXPECT_FALSE(box.Focused);
    FormKeyPress(form, 'x');
    EXPECT_EQ(box.Text, "ab");
    FormMouseDown(form, 110, 110);
    EXPECT_TRUE(box.Focused);
    FormKeyPress(form, 'x');
    EXPECT_EQ(box.Text, "abx");
}

// A button at (200, 100), 50 x 40: its edges are outside.
TEST_F(MenusButtonsTest, APointerOnAnEdgeIsOutside) {
    TWobButton* button = AddButton(form, "b");
    button->X = 200;
    button->Y = 100;
    button->Width = 50;
    button->Height = 40;
    int clicks = 0;
    button->OnClick = [&](TWobButton&) { ++clicks; };
    // Inside means strictly between the edges, x from 201 to 249 and y from 101 to 139. A press
    // there sets Pressed, and the release there clicks once.
    const struct {
        int x;
        int y;
        bool inside;
    } points[] = {{200, 120, false}, {201, 120, true}, {249, 120, true}, {250, 120, false},
                  {220, 100, false}, {220, 101, true}, {220, 139, true}, {220, 140, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        button->Hover = false;
        button->Pressed = false;
        clicks = 0;
        FormMouseDown(form, p.x, p.y);
        EXPECT_EQ(button->Pressed, p.inside);
        FormMouseUp(form, p.x, p.y);
        EXPECT_EQ(clicks, p.inside ? 1 : 0);
    }
}

TEST_F(MenusButtonsTest, HoverEntersOnceAndLeavingClearsPressed) {
    TWobButton* button = AddButton(form, "b");
    button->Width = 100;
    button->Height = 100;
    std::vector<std::string> events;
    button->OnMouseEnter = [&](TWobButton&) { events.push_back("enter"); };
    button->OnMouseLeave = [&](TWobButton&) { events.push_back("leave"); };
    button->OnMouseMove = [&](TWobButton&, int x, int y) {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    // The first move gives enter then move, and the press at (11, 20) adds no event. Leaving gives
    // leave and drops the Pressed that the press set.
    FormMouseMove(form, 10, 20);
    FormMouseDown(form, 11, 20);
    FormMouseMove(form, 12, 20);
    FormMouseMove(form, 300, 300);
    EXPECT_FALSE(button->Pressed);
    EXPECT_FALSE(button->Hover);
    const std::vector<std::string> expected = {"enter", "move 10,20", "move 12,20", "leave"};
    EXPECT_EQ(events, expected);
}

TEST_F(MenusButtonsTest, ListItemsRelayWithTheirIndexAndAreLaidOutAtEachDraw) {
    TWobList* list = AddList(form, "list");
    list->X = 50;
    list->Y = 150;
    list->Width = 300;
    list->Caption = "Title";
    for (const char* name : {"zero", "one", "two"}) {
        TWobButton* item = AddListItem(*list, name);
        item->Width = 300;
        item->Y = 999;
        item->Height = 3;
    }
    list->Items[1]->Visible = false;
    // DrawForm sets the items' positions and heights, replacing 999 and 3. Y is counted from the
    // list's top. The hidden item 1 takes no row, so item 2 follows item 0 at 45 + 20 = 65.
    DrawForm(form);
    // Caption 20 high, then 25: visible items stand one font height apart.
    EXPECT_EQ(list->Items[0]->Y, 45);
    EXPECT_EQ(list->Items[0]->Height, 20);
    EXPECT_EQ(list->Items[2]->Y, 65);
    std::vector<int> clicked;
    list->OnItemClick = [&](TWobList&, int index, TWobButton&) { clicked.push_back(index); };
    // (60, 220) is 70 below the list's top, inside item 2's row from 65 to 85, so OnItemClick gets
    // index 2. The same release on a hidden list does nothing.
    FormMouseUp(form, 60, 150 + 70);
    list->Visible = false;
    FormMouseUp(form, 60, 150 + 70);
    list->Visible = true;
    // An item's OnClick passes its index on to OnItemClick only while the list is visible.
    list->Items[2]->OnClick(*list->Items[2]);
    EXPECT_EQ(clicked, (std::vector<int>{2, 2}));
    list->Visible = false;
    list->Items[2]->OnClick(*list->Items[2]);
    EXPECT_EQ(clicked.size(), 2u);
}

// Keys and controller buttons walk the visible buttons and list items in reading order, round,
// and the highlight looks as the pointer would: one control has Hover, entered and left once.
TEST_F(MenusButtonsTest, TheHighlightMovesInReadingOrder) {
    const auto button = [&](const char* name, int x, int y) {
        TWobButton* b = AddButton(form, name);
        b->X = x;
        b->Y = y;
        b->Width = 100;
        b->Height = 50;
        return b;
    };
    // Reading order here is left, right, i0, i2, bottom: rows from top to bottom, then left to
    // right, without the hidden button or the hidden item.
    button("right", 400, 100);
    button("left", 100, 100);
    button("bottom", 100, 500);
    button("hidden", 0, 0)->Visible = false;
    TWobList* list = AddList(form, "list");
    list->X = 100;
    list->Y = 200;
    for (const char* name : {"i0", "i1", "i2"}) {
        AddListItem(*list, name)->Width = 100;
    }
    list->Items[1]->Visible = false;
    // The list items get their positions only here, and the order depends on them.
    DrawForm(form);
    std::vector<std::string> events;
    const auto watch = [&](TWobButton& b) {
        b.OnMouseEnter = [&events](TWobButton& c) { events.push_back("enter " + c.Name); };
        b.OnMouseLeave = [&events](TWobButton& c) { events.push_back("leave " + c.Name); };
    };
    for (const auto& b : form.Buttons) {
        watch(*b);
    }
    for (const auto& item : list->Items) {
        watch(*item);
    }
    // Down, Right and the controller's Down and Right step forward; Up, Left and the controller's
    // Up and Left step back. Both directions wrap, as bottom to left and left back to bottom show.
    // From no highlight, Down picks the first control.
    const struct {
        int key; // 0: the controller's button instead
        int pad;
        const char* highlighted;
    } steps[] = {
        {40, 0, "left"},
        {39, 0, "right"},
        {0, platform::kPadDown, "i0"},
        {0, platform::kPadRight, "i2"},
        {40, 0, "bottom"},
        {40, 0, "left"},
        {38, 0, "bottom"},
        {0, platform::kPadUp, "i2"},
        {37, 0, "i0"},
        {0, platform::kPadLeft, "right"},
    };
    std::string previous;
    for (const auto& step : steps) {
        events.clear();
        if (step.key != 0) {
            FormKeyDown(form, step.key, false);
        } else {
            FormPadDown(form, step.pad);
        }
        ASSERT_NE(form.Highlighted, nullptr);
        EXPECT_EQ(form.Highlighted->Name, step.highlighted);
        std::vector<std::string> expected;
        if (!previous.empty()) {
            expected.push_back("leave " + previous);
        }
        expected.push_back(std::string("enter ") + step.highlighted);
        EXPECT_EQ(events, expected);
        // After each step exactly one control has Hover, whether it is a button or a list item.
        int hovered = 0;
        for (const auto& b : form.Buttons) {
            hovered += b->Hover ? 1 : 0;
        }
        for (const auto& item : list->Items) {
            hovered += item->Hover ? 1 : 0;
        }
        EXPECT_EQ(hovered, 1) << step.highlighted;
        previous = step.highlighted;
    }
}

TEST_F(MenusButtonsTest, ReturnAndSouthPressTheHighlightEscapeAndEastGoBack) {
    std::vector<std::string> clicks;
    for (const char* name : {"Jouer", "Prev"}) {
        TWobButton* b = AddButton(form, name);
        b->Y = name[0] == 'J' ? 100 : 500;
        b->Width = 100;
        b->Height = 50;
        b->OnClick = [&clicks](TWobButton& c) { clicks.push_back(c.Name); };
    }
    TWobList* list = AddList(form, "list");
    list->Y = 200;
    AddListItem(*list, "item")->Width = 100;
    list->OnItemClick = [&](TWobList&, int index, TWobButton&) {
        clicks.push_back("item " + std::to_string(index));
    };
    DrawForm(form);
    FormKeyDown(form, 13, false); // nothing is highlighted yet
    FormPadDown(form, platform::kPadSouth);
    EXPECT_EQ(clicks, std::vector<std::string>{});
    // Down highlights Jouer and Return clicks it. The controller's Down moves to the list item,
    // and South relays it as item 0. Escape and East each click Prev.
    FormKeyDown(form, 40, false);
    FormKeyDown(form, 13, false);
    FormPadDown(form, platform::kPadDown);
    FormPadDown(form, platform::kPadSouth);
    FormKeyDown(form, 27, false);
    FormPadDown(form, platform::kPadEast);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Jouer", "item 0", "Prev", "Prev"}));
    // The clicked item keeps the highlight and is not left pressed.
    EXPECT_TRUE(list->Items[0]->Hover);
    EXPECT_FALSE(list->Items[0]->Pressed);

    // The pointer leaving the highlighted control takes the highlight with it.
    FormMouseMove(form, 10, 210 + 25);
    FormMouseMove(form, 700, 10);
    // Once the pointer has left, nothing is highlighted, so Return clicks nothing.
    FormKeyDown(form, 13, false);
    EXPECT_EQ(clicks.size(), 4u);

    // A focused box keeps Left, Right and Return; Up, Down and Escape still move and go back.
    TEditText& box = Box("abc", 2, 0);
    // The box takes Left and moves its caret from 2 to 1, while Up still moves the highlight, here
    // from none to Jouer.
    FormKeyDown(form, 37, false);
    EXPECT_EQ(box.Caret, 1);
    FormKeyDown(form, 38, false);
    EXPECT_EQ(form.Highlighted->Name, "Jouer");
    // Return goes to the box rather than to Jouer, and Escape still clicks Prev, the fifth click.
    FormKeyDown(form, 13, false);
    FormKeyDown(form, 27, false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Jouer", "item 0", "Prev", "Prev", "Prev"}));

    // A screen shown again highlights its first control, even with another one still hovered.
    MoveHighlight(form, 1);
    ASSERT_EQ(form.Highlighted->Name, "item");
    HighlightFirst(form);
    EXPECT_EQ(form.Highlighted->Name, "Jouer");
    EXPECT_FALSE(list->Items[0]->Hover);

    FindButton(form, "Prev")->Visible = false; // no way back on this screen
    // With Prev hidden, Back finds nothing to click and returns false.
    EXPECT_FALSE(Back(form));
}

// Rows of the back buffer below y that hold a white pixel.
bool WhiteBelow(int y) {
    const platform::Surface565& b = platform::BackBuffer();
    for (int row = y; row < b.height; ++row) {
        for (int x = 0; x < b.width; ++x) {
            if (b.pixels[static_cast<size_t>(row * b.width + x)] == 0xFFFF) {
                return true;
            }
        }
    }
    return false;
}

// 80 glyphs make 800 pixels: one line drawn at wrap width 800, two at 799.
TEST_F(MenusButtonsTest, APressedFullWidthCaptionWrapsAt799) {
    TWobButton* button = AddButton(form, "wide");
    button->Width = 800;
    button->Height = 20;
    button->Centered = false;
    button->Caption = std::string(80, 'a');
    // At rest, the 800-pixel caption fits the 800-pixel width on one line. Pressed, it wraps at
    // 799, so the last glyph moves to a second line that reaches below row 25.
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "at rest");
        button->Pressed = pressed;
        auto& pixels = platform::BackBuffer().pixels;
        std::fill(pixels.begin(), pixels.end(), 0);
        DrawForm(form);
        EXPECT_EQ(WhiteBelow(25), pressed);
    }
}

TEST_F(MenusButtonsTest, FormsStackOverEachOtherAndGiveBackWhatWasActive) {
    int idleRuns = 0;
    // The idle handler set before any form counts its own runs, which shows when it is back.
    SetIdleHandler([&](bool&) { ++idleRuns; });
    int keys = 0;
    InputEvents->Handlers.OnKeyDown = [&](int&, const platform::ShiftState&) { ++keys; };
    InputEvents->Handlers.OnClick = [] {};
    TWobForm over{&font.font, &font.font, nullptr, nullptr, nullptr};
    ShowForm(form);
    // Showing a form takes over the handlers, clearing OnClick, and makes the picture cursor
    // visible.
    EXPECT_FALSE(InputEvents->Handlers.OnClick);
    EXPECT_TRUE(InputEvents->Mouse->Cursor.Visible);
    ShowForm(over);
    HideForm(over);
    bool done = false;
    // With over hidden, form is active again. Its idle handler sets done, and the counting handler
    // does not run.
    GetIdleHandler()(done);
    EXPECT_TRUE(done); // the first form draws, then lets the loop wait for an event or a frame
    EXPECT_EQ(idleRuns, 0);
    // Hiding the last form gives back the first idle handler, OnKeyDown and OnClick.
    HideForm(form);
    GetIdleHandler()(done);
    EXPECT_EQ(idleRuns, 1);
    int key = 65;
    InputEvents->Handlers.OnKeyDown(key, {});
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(InputEvents->Handlers.OnClick);
}

} // namespace
