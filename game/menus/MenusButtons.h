#pragma once

// The game's own widget set: full-screen forms of picture buttons, text lists, images, labels
// and one-line edit boxes, drawn with bitmap fonts. A shown form takes over the idle handler and
// the input slots; hiding it gives them back, so forms stack over play and over each other.

#include "game/core/AppLoop.h"
#include "game/core/InputUnit.h"
#include "game/presentation/GestionDX.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWobSurface;
class TWobFont;
class TWobSample;
class TWobButton;
class TWobList;
class TEditText;
class TWobForm;

// A view on a shared picture: the part drawn starts at the source origin.
class TAdvSurface {
  public:
    explicit TAdvSurface(const std::string& fileName); // LoadSurface

    TSurfaceRef Surface; // released with the view
    std::int32_t SourceX = 0;
    std::int32_t SourceY = 0;
    bool Transparent = false;
};

struct TWobRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

using TButtonEvent = std::function<void(TWobButton& button)>;
// Positions are relative to the control's top-left corner.
using TButtonMouseEvent = std::function<void(TWobButton& button, int x, int y)>;
using TItemEvent = std::function<void(TWobList& list, int index, TWobButton& item)>;
using TItemMouseEvent =
    std::function<void(TWobList& list, int index, TWobButton& item, int x, int y)>;
using TEditEvent = std::function<void(TEditText& box)>;
using TEditMouseEvent = std::function<void(TEditText& box, int x, int y)>;
using TFormEvent = std::function<void(TWobForm& form)>;

class TWobButton {
  public:
    bool Hover = false;
    bool Pressed = false;
    std::unique_ptr<TAdvSurface> NormalPicture;
    std::unique_ptr<TAdvSurface> HighlightPicture;
    std::unique_ptr<TAdvSurface> PressedPicture;
    bool PictureMode = false;
    TWobRect Area{0, 0, 800, 600}; // Left and Top are the origin of X and Y
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool Visible = true;
    bool Centered = true;
    std::string Caption;
    std::string Name;
    TWobSample* HoverSound = nullptr;
    TWobSample* ClickSound = nullptr;
    const TWobFont* Font = nullptr;
    const TWobFont* HighlightFont = nullptr;
    TButtonEvent OnClick;
    TButtonEvent OnMouseEnter;
    TButtonEvent OnMouseLeave;
    TButtonMouseEvent OnMouseMove;
    TButtonMouseEvent OnMouseDown;
    TButtonMouseEvent OnMouseUp;
};

class TWobList {
  public:
    std::vector<std::unique_ptr<TWobButton>> Items;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 100;
    std::int32_t Height = 0;
    bool Visible = true;
    std::string Name;
    std::string Caption;
    const TWobFont* Font = nullptr;
    const TWobFont* HighlightFont = nullptr;
    TWobSample* HoverSound = nullptr;
    TWobSample* ClickSound = nullptr;
    TItemEvent OnItemClick;
    TItemEvent OnItemEnter;
    TItemEvent OnItemLeave;
    TItemMouseEvent OnItemMouseMove;
    TItemMouseEvent OnItemMouseDown;
    TItemMouseEvent OnItemMouseUp;
};

class TWobImage {
  public:
    TAdvSurface* Picture = nullptr;          // the view shown; may be changed at any time
    std::unique_ptr<TAdvSurface> OwnPicture; // the view this image was made with, if any
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::string Name;
    bool Visible = true;
};

class TWobLabel {
  public:
    std::string Text;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string Name;
    const TWobFont* Font = nullptr;
    bool Visible = true;
};

class TEditText {
  public:
    bool Hover = false;
    bool Pressed = false;
    TAdvSurface* CaretPicture = nullptr; // shared, not owned
    std::int32_t CaretWidth = 0;
    std::int32_t CaretHeight = 0;
    bool PictureMode = false;
    bool Visible = true;
    std::unique_ptr<TAdvSurface> BoxPicture;
    std::unique_ptr<TAdvSurface> HighlightBoxPicture;
    std::unique_ptr<TAdvSurface> ThirdPicture; // kept, never drawn
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Focused = false;
    std::string Text;
    std::string Name;
    std::int32_t Caret = 1;     // 1-based index of the first character after the insertion point
    std::int32_t SelLength = 0; // the selection runs from the caret to the right
    TWobSample* HoverSound = nullptr;
    TWobSample* ClickSound = nullptr;
    const TWobFont* Font = nullptr;
    const TWobFont* HighlightFont = nullptr;
    TEditEvent OnReturn;
    TEditEvent OnClick;
    TEditEvent OnMouseEnter;
    TEditEvent OnMouseLeave;
    TEditMouseEvent OnMouseMove;
    TEditMouseEvent OnMouseDown;
    TEditMouseEvent OnMouseUp;
};

class TWobForm {
  public:
    TWobForm(const TWobFont* font, const TWobFont* highlightFont, TAdvSurface* background,
             TWobSample* hoverSound, TWobSample* clickSound);
    ~TWobForm();
    TWobForm(const TWobForm&) = delete;
    TWobForm& operator=(const TWobForm&) = delete;

    TIdleHandler SavedIdle;
    TInputHandlers SavedHandlers;
    bool Shown = false;
    std::string Title;
    const TWobFont* Font = nullptr;
    const TWobFont* HighlightFont = nullptr;
    TAdvSurface* Background = nullptr; // shared
    std::vector<std::unique_ptr<TWobList>> Lists;
    std::vector<std::unique_ptr<TWobButton>> Buttons;
    std::vector<std::unique_ptr<TWobImage>> Images;
    std::vector<std::unique_ptr<TWobLabel>> Labels;
    std::vector<std::unique_ptr<TEditText>> EditTexts;
    TWobSample* HoverSound = nullptr;
    TWobSample* ClickSound = nullptr;
    TFormEvent OnDraw;
    // The button or list item that the arrow keys or the controller highlight; it shows as the
    // pointer would show it (its Hover is set). Null until the first move.
    TWobButton* Highlighted = nullptr;
};

// The shared look of every screen: fonts, background and sounds (owned by the main menu).
struct TMenuStyle {
    const TWobFont* Font = nullptr;
    const TWobFont* HighlightFont = nullptr;
    TAdvSurface* Background = nullptr;
    TWobSample* HoverSound = nullptr;
    TWobSample* ClickSound = nullptr;
};

std::unique_ptr<TWobForm> NewForm(const TMenuStyle& style);

TWobButton* AddButton(TWobForm& form, const std::string& name);
TWobList* AddList(TWobForm& form, const std::string& name);
TWobButton* AddListItem(TWobList& list, const std::string& name);
TWobImage* AddImage(TWobForm& form, const std::string& name);
TWobLabel* AddLabel(TWobForm& form, const std::string& name, const std::string& text);
TEditText* AddEditText(TWobForm& form, const std::string& name);

// A label at (x, y), width x height.
TWobLabel* AddLabelAt(TWobForm& form, const std::string& name, const std::string& text, int x,
                      int y, int width, int height);

// The path of a menu picture: data/mnu/ and the file name.
std::string MenuPicturePath(const std::string& fileName);
// A picture button named name, at (x, y), width x height, with the pictures pictureName,
// "H" + pictureName and "D" + pictureName from data/mnu/ (pictureName is name + ".bmp" when
// empty).
TWobButton* AddPictureButton(TWobForm& form, const std::string& name, int x, int y, int width,
                             int height, const std::string& pictureName = {});
// An image showing a data/mnu/ picture of its own.
TWobImage* AddMenuImage(TWobForm& form, const std::string& name, const std::string& fileName, int x,
                        int y, int width, int height);
// Draws an image's own picture without the pixels of its top-left corner's colour, for a
// picture shown over more than one backdrop.
void KeyOutCornerColour(TWobImage& image);

void ShowForm(TWobForm& form);
void HideForm(TWobForm& form);
// The forms shown now, from the first shown to the last: the stack of screens.
const std::vector<TWobForm*>& ShownForms();
// One frame of the shown form: background, title, controls, OnDraw, cursor; shown only when the
// picture changed since the form last showed one.
void DrawForm(TWobForm& form);

// The form's handlers, which ShowForm installs in the input slots (tests call them directly).
void FormMouseDown(TWobForm& form, int x, int y);
void FormMouseMove(TWobForm& form, int x, int y);
void FormMouseUp(TWobForm& form, int x, int y);
void FormKeyPress(TWobForm& form, char key);
// Besides editing the focused box: the arrow keys move the highlight (Up and Down only while a
// box has the focus), Return presses the highlighted control, Escape presses the screen's way
// back (Back) and M mutes or unmutes the sound.
void FormKeyDown(TWobForm& form, int key, bool shift);
// The controller: the D-pad (or stick) moves the highlight, south presses, east goes back.
void FormPadDown(TWobForm& form, int button);
// The visible buttons and the visible items of visible lists, in reading order (top to bottom,
// then left to right); step moves the highlight to the next (1) or previous (-1) one, round.
void MoveHighlight(TWobForm& form, int step);
// Highlights the first of them, whatever was highlighted or under the pointer before.
void HighlightFirst(TWobForm& form);
// Clicks the highlighted control as a press and release of the mouse over it would.
void PressHighlighted(TWobForm& form);
// Clicks the first visible button named "Prev", "Non", "OK" or "Continue"; false when the
// screen has none.
bool Back(TWobForm& form);

// Replaces the box's selection with s when the result stays on one line.
void ReplaceSelection(TEditText& box, const std::string& s);

// The control of that name, or null.
TWobButton* FindButton(const TWobForm& form, const std::string& name);
TWobImage* FindImage(const TWobForm& form, const std::string& name);
TWobLabel* FindLabel(const TWobForm& form, const std::string& name);
