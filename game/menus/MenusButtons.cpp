/*
 * A small widget set for the menus: a form owns buttons, lists whose items are buttons, images,
 * labels and edit boxes, along with the style handed to each. ShowForm stores the current idle and
 * input handlers in the form, points the input at the form's handlers and makes each idle step
 * draw the form. HideForm puts back exactly what was stored, so shows and hides nest like a stack.
 * Keys and pad move a highlight through visible buttons and list items in reading order and press
 * it. Every event handler runs through a copy, so it may replace itself.
 */
#include "game/menus/MenusButtons.h"

#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "platform/Pad.h"

#include <algorithm>

namespace {

// Forms in the order they were shown; HideForm and the form's destructor take them out, so a freed
// form is never listed.
std::vector<TWobForm*> shownForms;

// Strictly inside: a point on an edge is outside.
bool Inside(int x, int y, int left, int top, int width, int height) {
    // With left 10 and width 20, x 10 and x 30 are outside, and 11 to 29 are inside.
    return left < x && x < left + width && top < y && y < top + height;
}

int ButtonLeft(const TWobButton& b) {
    // For a list item, Area is the list's rectangle when the item was added, so the item draws at
    // that origin plus its own offset.
    return b.Area.Left + b.X;
}

int ButtonTop(const TWobButton& b) {
    return b.Area.Top + b.Y;
}

bool InsideButton(const TWobButton& b, int x, int y) {
    return Inside(x, y, ButtonLeft(b), ButtonTop(b), b.Width, b.Height);
}

// Items are hit-tested at the list's current X and Y plus their own offset.
bool InsideItem(const TWobList& list, const TWobButton& item, int x, int y) {
    return Inside(x, y, list.X + item.X, list.Y + item.Y, item.Width, item.Height);
}

bool InsideBox(const TEditText& box, int x, int y) {
    return Inside(x, y, box.X, box.Y, box.Width, box.Height);
}

// Skips a missing picture, and the zero or negative sizes that clipping yields for controls at or
// past the screen's right or bottom edge.
void Blit(const TAdvSurface* view, int x, int y, int width, int height) {
    if (view != nullptr && width > 0 && height > 0) {
        BlitSurface(view->Surface, x, y, view->SourceX, view->SourceY, width, height,
                    view->Transparent);
    }
}

// Calls a copy of a handler: the handler may replace itself while it runs.
template <typename Handler, typename... Args> void Call(const Handler& slot, Args&&... args) {
    if (slot) {
        // The copy keeps the running closure alive when it reassigns its own slot, as the level
        // menu does when it clears OnItemClick from inside that handler.
        const Handler handler = slot;
        handler(std::forward<Args>(args)...);
    }
}

void DrawButton(TWobButton& b) {
    const int x = ButtonLeft(b);
    const int y = ButtonTop(b);
    // Width and height are cut at the screen's right and bottom edges.
    int w = std::min(x + b.Width, kScreenWidth) - x;
    const int h = std::min(y + b.Height, kScreenHeight) - y;
    if (b.PictureMode) {
        // Pressed wins over hover, and hover over normal.
        const TAdvSurface* view = b.Pressed ? b.PressedPicture.get()
                                  : b.Hover ? b.HighlightPicture.get()
                                            : b.NormalPicture.get();
        Blit(view, x, y, w, h);
        return;
    }
    int offset = 0;
    const TWobFont* font = b.Font;
    if (b.Pressed) {
        // The pressed caption moves one pixel right and down, so a caption as wide as the screen
        // gives up one pixel of width.
        if (w == kScreenWidth) {
            w = kScreenWidth - 1;
        }
        font = b.HighlightFont;
        offset = 1;
    } else if (b.Hover) {
        font = b.HighlightFont;
    }
    const TTextSize size = MeasureText(font, w, b.Caption);
    int tx = x + offset;
    int ty = y + offset;
    if (b.Centered) {
        // A width of 375 with a caption 175 wide puts the text 100 pixels in.
        tx = x + (b.Width - size.Width) / 2 + offset;
        ty = y + (b.Height - size.Height) / 2 + offset;
    }
    WriteText(font, tx, ty, w, b.Caption);
}

void DrawList(TWobList& list) {
    const TTextSize caption = MeasureText(list.Font, list.Width, list.Caption);
    WriteText(list.Font, list.X + (list.Width - caption.Width) / 2, list.Y + 5, list.Width,
              list.Caption);
    // Item places are recomputed on each draw. Visible items stack below the caption plus 25
    // pixels, each one font height tall, and hidden items leave no gap. Hit tests use these
    // places, so they hold from the first draw on, and the height set by AddChoiceItem is
    // overwritten here.
    int r = caption.Height + 25;
    const int itemHeight = list.Font != nullptr ? list.Font->Height : 0;
    for (const auto& item : list.Items) {
        if (!item->Visible) {
            continue;
        }
        item->Y = r;
        item->Height = itemHeight;
        DrawButton(*item);
        r += item->Height;
    }
}

void DrawImage(const TWobImage& image) {
    const int w = std::min(image.X + image.Width, kScreenWidth) - image.X;
    const int h = std::min(image.Y + image.Height, kScreenHeight) - image.Y;
    Blit(image.Picture, image.X, image.Y, w, h);
}

void DrawLabel(const TWobLabel& label) {
    WriteText(label.Font, label.X, label.Y, std::min(label.X + label.Width, kScreenWidth) - label.X,
              label.Text);
}

void DrawEditText(const TEditText& box) {
    // A box that would run past the right or bottom edge is drawn moved back inside the screen;
    // hit tests still use its stored X and Y.
    const int x = box.X + box.Width > kScreenWidth ? kScreenWidth - box.Width : box.X;
    const int y = box.Y + box.Height > kScreenHeight ? kScreenHeight - box.Height : box.Y;
    if (box.PictureMode) {
        Blit(box.Hover || box.Pressed ? box.HighlightBoxPicture.get() : box.BoxPicture.get(), x, y,
             box.Width, box.Height);
    }
    // Caret is 1-based. With Text "abcd", Caret 3 and SelLength 1, "ab" is drawn in the normal
    // font, "c" in the highlight font and "d" after it, with the caret picture right after the
    // "c".
    const size_t caret = static_cast<size_t>(std::max(box.Caret - 1, 0));
    const std::string before = box.Text.substr(0, std::min(caret, box.Text.size()));
    const std::string selection =
        box.Text.substr(before.size(), static_cast<size_t>(std::max(box.SelLength, 0)));
    const std::string rest = box.Text.substr(before.size() + selection.size());
    const int w1 = MeasureText(box.Font, box.Width, before).Width;
    const int w2 = MeasureText(box.HighlightFont, box.Width, selection).Width;
    WriteText(box.Font, x + 1, y + 1, box.Width, before);
    WriteText(box.HighlightFont, x + 1 + w1, y + 1, box.Width, selection);
    WriteText(box.Font, x + 1 + w1 + w2, y + 1, box.Width, rest);
    Blit(box.CaretPicture, x + w1 + w2 + 1, y, box.CaretWidth, box.CaretHeight);
}

// The fonts and sounds a control takes from its form or list.
template <typename Control, typename Owner> void TakeLook(Control& control, const Owner& owner) {
    control.Font = owner.Font;
    control.HighlightFont = owner.HighlightFont;
    control.HoverSound = owner.HoverSound;
    control.ClickSound = owner.ClickSound;
}

template <typename T, typename Draw>
void DrawVisible(const std::vector<std::unique_ptr<T>>& controls, Draw draw) {
    for (const auto& control : controls) {
        if (control->Visible) {
            draw(*control);
        }
    }
}

// One line of text at the box's width, with its font.
bool Fits(const TEditText& box, const std::string& text) {
    // A text is accepted only when, wrapped at the box's width, it still measures exactly one line
    // high.
    const int lineHeight = box.Font != nullptr ? box.Font->LineHeight : 0;
    return MeasureText(box.Font, box.Width, text).Height == lineHeight;
}

int ItemIndex(const TWobList& list, const TWobButton& item) {
    for (size_t i = 0; i < list.Items.size(); ++i) {
        if (list.Items[i].get() == &item) {
            return static_cast<int>(i);
        }
    }
    // Returns -1 when the item is no longer among the list's items.
    return -1;
}

// The item's events relay to the list's, with the item's index; nothing while it is hidden.
void WireItem(TWobList& list, TWobButton& item) {
    TWobList* owner = &list;
    // Each relay keeps the list and the list's event member and looks the index up at event time.
    // The list owns its items, so the pointer lives as long as any item that can call it.
    const auto relay = [owner](const TItemEvent TWobList::*event) {
        return [owner, event](TWobButton& b) {
            const int index = ItemIndex(*owner, b);
            if (owner->Visible && index >= 0) {
                Call(owner->*event, *owner, index, b);
            }
        };
    };
    const auto relayAt = [owner](const TItemMouseEvent TWobList::*event) {
        return [owner, event](TWobButton& b, int x, int y) {
            const int index = ItemIndex(*owner, b);
            if (owner->Visible && index >= 0) {
                Call(owner->*event, *owner, index, b, x, y);
            }
        };
    };
    item.OnClick = relay(&TWobList::OnItemClick);
    item.OnMouseEnter = relay(&TWobList::OnItemEnter);
    item.OnMouseLeave = relay(&TWobList::OnItemLeave);
    item.OnMouseMove = relayAt(&TWobList::OnItemMouseMove);
    item.OnMouseDown = relayAt(&TWobList::OnItemMouseDown);
    item.OnMouseUp = relayAt(&TWobList::OnItemMouseUp);
}

// Mouse move over one button-like control at screen position (left, top).
void MoveOver(TWobButton& b, bool inside, int x, int y, int left, int top) {
    // Enter fires once per entry, with the hover sound, and moves report the position relative to
    // the control. Leaving also drops Pressed, so the control draws unpressed again.
    if (inside) {
        if (!b.Hover) {
            b.Hover = true;
            PlaySample(b.HoverSound);
            Call(b.OnMouseEnter, b);
        }
        Call(b.OnMouseMove, b, x - left, y - top);
    } else if (b.Hover) {
        b.Hover = false;
        b.Pressed = false;
        Call(b.OnMouseLeave, b);
    }
}

// A release inside clicks whether or not the press began on this control, because FormMouseUp
// calls this on position alone.
void ReleaseOver(TWobButton& b, int x, int y, int left, int top) {
    b.Hover = true;
    b.Pressed = false;
    Call(b.OnMouseUp, b, x - left, y - top);
    Call(b.OnClick, b);
}

// The first focused box, its caret and selection brought back inside the text.
TEditText* FocusedBox(const TWobForm& form) {
    for (const auto& box : form.EditTexts) {
        if (box->Focused) {
            const int length = static_cast<int>(box->Text.size());
            // Length 4 with Caret 9 and SelLength 3 becomes Caret 5 and SelLength 0: the caret
            // sits after the last character and nothing is selected.
            box->Caret = std::clamp(box->Caret, 1, length + 1);
            box->SelLength = std::clamp(box->SelLength, 0, length + 1 - box->Caret);
            return box.get();
        }
    }
    return nullptr;
}

template <typename T>
T* FindNamed(const std::vector<std::unique_ptr<T>>& controls, const std::string& name) {
    for (const auto& control : controls) {
        if (control->Name == name) {
            return control.get();
        }
    }
    return nullptr;
}

// Left and Top are screen positions used for ordering; Item marks list items, which are pressed
// without the click sound.
struct THighlightTarget {
    TWobButton* Control = nullptr;
    int Left = 0;
    int Top = 0;
    bool Item = false;
};

// Visible form buttons come first, then the items of visible lists; a stable sort by top, then
// left, keeps that order for controls at the same place.
std::vector<THighlightTarget> ReadingOrder(const TWobForm& form) {
    std::vector<THighlightTarget> targets;
    for (const auto& b : form.Buttons) {
        if (b->Visible) {
            targets.push_back({b.get(), ButtonLeft(*b), ButtonTop(*b), false});
        }
    }
    for (const auto& list : form.Lists) {
        if (!list->Visible) {
            continue;
        }
        for (const auto& item : list->Items) {
            if (item->Visible) {
                targets.push_back({item.get(), list->X + item->X, list->Y + item->Y, true});
            }
        }
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const THighlightTarget& a, const THighlightTarget& b) {
                         return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
                     });
    return targets;
}

// The place of the highlighted control among the targets, or of the one under the pointer;
// -1 when neither is there.
int HighlightIndex(const TWobForm& form, const std::vector<THighlightTarget>& targets) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].Control == form.Highlighted) {
            return static_cast<int>(i);
        }
    }
    // The hovered control is the fallback start, so key navigation carries on from whatever the
    // mouse last pointed at.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].Control->Hover) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

TAdvSurface::TAdvSurface(const std::string& fileName) {
    Surface = LoadSurface(fileName);
}

TWobForm::TWobForm(const TWobFont* font, const TWobFont* highlightFont, TAdvSurface* background,
                   TWobSample* hoverSound, TWobSample* clickSound)
    : Font(font), HighlightFont(highlightFont), Background(background), HoverSound(hoverSound),
      ClickSound(clickSound) {}

TWobForm::~TWobForm() {
    std::erase(shownForms, this);
}

std::unique_ptr<TWobForm> NewForm(const TMenuStyle& style) {
    return std::make_unique<TWobForm>(style.Font, style.HighlightFont, style.Background,
                                      style.HoverSound, style.ClickSound);
}

TWobButton* AddButton(TWobForm& form, const std::string& name) {
    auto button = std::make_unique<TWobButton>();
    button->Name = name;
    TakeLook(*button, form);
    form.Buttons.push_back(std::move(button));
    return form.Buttons.back().get();
}

TWobList* AddList(TWobForm& form, const std::string& name) {
    auto list = std::make_unique<TWobList>();
    list->Name = name;
    TakeLook(*list, form);
    // A new list is twice the highlight font's height plus 4; a font height of 20 gives 44.
    list->Height = 2 * (form.HighlightFont != nullptr ? form.HighlightFont->Height : 0) + 4;
    form.Lists.push_back(std::move(list));
    return form.Lists.back().get();
}

TWobButton* AddListItem(TWobList& list, const std::string& name) {
    auto item = std::make_unique<TWobButton>();
    item->Centered = false;
    // The list's rectangle is copied now, so the list must be placed before its items are added,
    // as AddChoiceList does.
    item->Area = {list.X, list.Y, list.X + list.Width, list.Y + list.Height};
    item->Name = name;
    TakeLook(*item, list);
    WireItem(list, *item);
    list.Items.push_back(std::move(item));
    return list.Items.back().get();
}

TWobImage* AddImage(TWobForm& form, const std::string& name) {
    auto image = std::make_unique<TWobImage>();
    image->Name = name;
    form.Images.push_back(std::move(image));
    return form.Images.back().get();
}

TWobLabel* AddLabel(TWobForm& form, const std::string& name, const std::string& text) {
    auto label = std::make_unique<TWobLabel>();
    label->Name = name;
    label->Text = text;
    label->Font = form.Font;
    // The label is sized to its text measured at full screen width; AddLabelAt then sets its own
    // box.
    const TTextSize size = MeasureText(form.Font, kScreenWidth, text);
    label->Width = size.Width;
    label->Height = size.Height;
    form.Labels.push_back(std::move(label));
    return form.Labels.back().get();
}

TEditText* AddEditText(TWobForm& form, const std::string& name) {
    auto box = std::make_unique<TEditText>();
    box->Name = name;
    // Only the form's fonts are copied, not its sounds.
    box->Font = form.Font;
    box->HighlightFont = form.HighlightFont;
    form.EditTexts.push_back(std::move(box));
    return form.EditTexts.back().get();
}

TWobLabel* AddLabelAt(TWobForm& form, const std::string& name, const std::string& text, int x,
                      int y, int width, int height) {
    TWobLabel* label = AddLabel(form, name, text);
    label->X = x;
    label->Y = y;
    label->Width = width;
    label->Height = height;
    return label;
}

std::string MenuPicturePath(const std::string& fileName) {
    return DataPath("mnu", fileName);
}

TWobButton* AddPictureButton(TWobForm& form, const std::string& name, int x, int y, int width,
                             int height, const std::string& pictureName) {
    TWobButton* button = AddButton(form, name);
    // A button named "Ok" with no picture name loads "Ok.bmp", with "HOk.bmp" for highlight and
    // "DOk.bmp" for pressed, all through MenuPicturePath.
    const std::string picture = pictureName.empty() ? name + ".bmp" : pictureName;
    button->NormalPicture = std::make_unique<TAdvSurface>(MenuPicturePath(picture));
    button->HighlightPicture = std::make_unique<TAdvSurface>(MenuPicturePath("H" + picture));
    button->PressedPicture = std::make_unique<TAdvSurface>(MenuPicturePath("D" + picture));
    button->PictureMode = true;
    button->X = x;
    button->Y = y;
    button->Width = width;
    button->Height = height;
    return button;
}

TWobImage* AddMenuImage(TWobForm& form, const std::string& name, const std::string& fileName, int x,
                        int y, int width, int height) {
    TWobImage* image = AddImage(form, name);
    image->OwnPicture = std::make_unique<TAdvSurface>(MenuPicturePath(fileName));
    image->Picture = image->OwnPicture.get();
    image->X = x;
    image->Y = y;
    image->Width = width;
    image->Height = height;
    return image;
}

void KeyOutCornerColour(TWobImage& image) {
    if (image.OwnPicture) {
        // The colour of the top-left pixel becomes transparent; images without their own picture
        // are left as they are.
        SetColorKeyFromPixel(image.OwnPicture->Surface.get(), 0, 0);
        image.OwnPicture->Transparent = true;
    }
}

void ShowForm(TWobForm& form) {
    TWobForm* shown = &form;
    form.SavedIdle = GetIdleHandler();
    if (InputEvents) {
        // All input slots are saved, then blanked, and only the mouse, key and pad slots are
        // installed, so every other slot stays empty while the form is up.
        form.SavedHandlers = SaveHandlers(*InputEvents);
        TInputHandlers& slots = InputEvents->Handlers;
        slots = TInputHandlers{};
        // These handlers keep the form's address, so a form must be hidden before it is freed.
        slots.OnMouseDown = [shown](platform::MouseButton, const platform::ShiftState&, int x,
                                    int y) { FormMouseDown(*shown, x, y); };
        slots.OnMouseUp = [shown](platform::MouseButton, const platform::ShiftState&, int x,
                                  int y) { FormMouseUp(*shown, x, y); };
        slots.OnMouseMove = [shown](const platform::ShiftState&, int x, int y) {
            FormMouseMove(*shown, x, y);
        };
        slots.OnKeyPress = [shown](char& key) { FormKeyPress(*shown, key); };
        slots.OnKeyDown = [shown](int& key, const platform::ShiftState& shift) {
            FormKeyDown(*shown, key, shift.shift);
        };
        slots.OnPadDown = [shown](int button) { FormPadDown(*shown, button); };
        SetCursorVisible(InputEvents->Mouse->Cursor, true);
    }
    // A form rests between frames: the loop waits for an event or the next frame's time.
    SetIdleHandler([shown](bool& done) {
        done = true;
        DrawForm(*shown);
    });
    form.Shown = true;
    shownForms.push_back(&form);
}

void HideForm(TWobForm& form) {
    // Restores what ShowForm stored; hiding forms out of the order they were shown would reinstall
    // a hidden form's handlers.
    SetIdleHandler(form.SavedIdle);
    if (InputEvents) {
        RestoreHandlers(*InputEvents, form.SavedHandlers);
    }
    form.Shown = false;
    std::erase(shownForms, &form);
}

const std::vector<TWobForm*>& ShownForms() {
    return shownForms;
}

void DrawForm(TWobForm& form) {
    // Drawing goes back to front: background, title centred at y 10, lists, buttons, images,
    // labels, boxes, the form's own OnDraw, then the cursor on top, followed by one flip.
    Blit(form.Background, 0, 0, kScreenWidth, kScreenHeight);
    const int titleWidth =
        std::min(MeasureText(form.HighlightFont, kScreenWidth, form.Title).Width, kScreenWidth);
    WriteText(form.HighlightFont, (kScreenWidth - titleWidth) / 2, 10, kScreenWidth, form.Title);
    DrawVisible(form.Lists, DrawList);
    DrawVisible(form.Buttons, DrawButton);
    DrawVisible(form.Images, DrawImage);
    DrawVisible(form.Labels, DrawLabel);
    DrawVisible(form.EditTexts, DrawEditText);
    Call(form.OnDraw, form);
    if (InputEvents && InputEvents->Mouse) {
        DrawCursor(InputEvents->Mouse->Cursor);
    }
    FlipScreenIfChanged();
}

void FormMouseDown(TWobForm& form, int x, int y) {
    // Each box takes focus and hover when pressed inside and loses both otherwise, so pressing
    // anywhere else unfocuses every box.
    for (size_t i = 0; i < form.EditTexts.size(); ++i) {
        TEditText& box = *form.EditTexts[i];
        if (InsideBox(box, x, y)) {
            box.Hover = true;
            box.Focused = true;
            Call(box.OnMouseDown, box, x - box.X, y - box.Y);
            PlaySample(box.ClickSound);
        } else {
            box.Hover = false;
            box.Focused = false;
        }
    }
    for (size_t i = 0; i < form.Buttons.size(); ++i) {
        TWobButton& b = *form.Buttons[i];
        if (InsideButton(b, x, y)) {
            b.Hover = true;
            b.Pressed = true;
            Call(b.OnMouseDown, b, x - ButtonLeft(b), y - ButtonTop(b));
            PlaySample(b.ClickSound);
        }
    }
    // List items take the press without a click sound.
    for (size_t l = 0; l < form.Lists.size(); ++l) {
        TWobList& list = *form.Lists[l];
        for (size_t i = 0; i < list.Items.size(); ++i) {
            TWobButton& item = *list.Items[i];
            if (InsideItem(list, item, x, y)) {
                item.Hover = true;
                item.Pressed = true;
                Call(item.OnMouseDown, item, x - list.X - item.X, y - list.Y - item.Y);
            }
        }
    }
}

void FormMouseMove(TWobForm& form, int x, int y) {
    for (size_t i = 0; i < form.EditTexts.size(); ++i) {
        TEditText& box = *form.EditTexts[i];
        if (!box.Visible) {
            continue;
        }
        if (InsideBox(box, x, y)) {
            if (!box.Hover) {
                box.Hover = true;
                PlaySample(box.HoverSound);
                Call(box.OnMouseEnter, box);
            }
            Call(box.OnMouseMove, box, x - box.X, y - box.Y);
        } else if (box.Hover) {
            box.Hover = false;
            box.Pressed = false;
            Call(box.OnMouseLeave, box);
        }
    }
    for (size_t i = 0; i < form.Buttons.size(); ++i) {
        TWobButton& b = *form.Buttons[i];
        if (b.Visible) {
            MoveOver(b, InsideButton(b, x, y), x, y, ButtonLeft(b), ButtonTop(b));
        }
    }
    for (size_t l = 0; l < form.Lists.size(); ++l) {
        TWobList& list = *form.Lists[l];
        if (!list.Visible) {
            continue;
        }
        for (size_t i = 0; i < list.Items.size(); ++i) {
            TWobButton& item = *list.Items[i];
            if (item.Visible) {
                MoveOver(item, InsideItem(list, item, x, y), x, y, list.X + item.X,
                         list.Y + item.Y);
            }
        }
    }
}

void FormMouseUp(TWobForm& form, int x, int y) {
    // Buttons are handled first, then boxes, then list items; boxes get OnClick before OnMouseUp,
    // the reverse of buttons.
    for (size_t i = 0; i < form.Buttons.size(); ++i) {
        TWobButton& b = *form.Buttons[i];
        if (b.Visible && InsideButton(b, x, y)) {
            ReleaseOver(b, x, y, ButtonLeft(b), ButtonTop(b));
        }
    }
    for (size_t i = 0; i < form.EditTexts.size(); ++i) {
        TEditText& box = *form.EditTexts[i];
        if (box.Visible && InsideBox(box, x, y)) {
            box.Hover = true;
            Call(box.OnClick, box);
            Call(box.OnMouseUp, box, x - box.X, y - box.Y);
        }
    }
    for (size_t l = 0; l < form.Lists.size(); ++l) {
        TWobList& list = *form.Lists[l];
        if (!list.Visible) {
            continue;
        }
        for (size_t i = 0; i < list.Items.size(); ++i) {
            TWobButton& item = *list.Items[i];
            if (item.Visible && InsideItem(list, item, x, y)) {
                ReleaseOver(item, x, y, list.X + item.X, list.Y + item.Y);
            }
        }
    }
}

void ReplaceSelection(TEditText& box, const std::string& s) {
    // Replaces SelLength characters from Caret (1-based) with s and selects the inserted text.
    // With Text "abcd", Caret 2, SelLength 2 and s "X", the result is "aXd" with SelLength 1. A
    // result that does not fit changes nothing. Caret and SelLength must already be in range, as
    // FocusedBox makes them.
    const size_t start = static_cast<size_t>(box.Caret - 1);
    const std::string candidate =
        box.Text.substr(0, start) + s + box.Text.substr(start + static_cast<size_t>(box.SelLength));
    if (Fits(box, candidate)) {
        box.Text = candidate;
        box.SelLength = static_cast<std::int32_t>(s.size());
    }
}

void FormKeyPress(TWobForm& form, char key) {
    TEditText* box = FocusedBox(form);
    if (box == nullptr) {
        return;
    }
    // Return runs OnReturn. Then, if a box is still focused, Return goes on like any other
    // character and is inserted only if Fits accepts it.
    if (key == '\r') {
        Call(box->OnReturn, *box);
        // The handler may have hidden or emptied the box; it must still be in the form.
        box = FocusedBox(form);
        if (box == nullptr) {
            return;
        }
    }
    if (key == '\b') {
        // With "abc" and Caret 3, the caret steps back to 2, selects "b" and deletes it, leaving
        // "ac"; at Caret 1 nothing happens.
        if (box->SelLength == 0) {
            if (box->Caret > 1) {
                --box->Caret;
                box->SelLength = 1;
                ReplaceSelection(*box, {});
            }
        } else {
            ReplaceSelection(*box, {});
        }
        return;
    }
    // Typed characters go in before the caret, which moves past them; a character that would make
    // the box wrap is dropped.
    if (box->SelLength == 0) {
        std::string candidate = box->Text;
        candidate.insert(static_cast<size_t>(box->Caret - 1), 1, key);
        if (Fits(*box, candidate)) {
            box->Text = candidate;
            ++box->Caret;
        }
        return;
    }
    // With a selection, the key replaces it and the caret moves one on, leaving nothing selected.
    ReplaceSelection(*box, std::string(1, key));
    box->SelLength = 0;
    ++box->Caret;
}

namespace {

void EditKeyDown(TEditText* box, int key, bool shift) {
    const int length = static_cast<int>(box->Text.size());
    switch (key) {
    // Moves the caret forward one; with shift, the selection widens by one instead, never past the
    // end of the text.
    case 39:
        if (shift) {
            if (box->Caret + box->SelLength < length + 1) {
                ++box->SelLength;
            }
        } else {
            if (box->Caret < length + 1) {
                ++box->Caret;
            }
            box->SelLength = 0;
        }
        break;
    // Moves the caret back one; with shift, the selection narrows instead and the caret stays put.
    case 37:
        if (shift) {
            if (box->SelLength > 0) {
                --box->SelLength;
            }
        } else {
            if (box->Caret > 1) {
                --box->Caret;
            }
            box->SelLength = 0;
        }
        break;
    // Deletes the selection, or else the one character after the caret: "abc" at Caret 2 loses
    // "b".
    case 46:
        if (box->SelLength > 0) {
            ReplaceSelection(*box, {});
        } else if (box->Caret <= length) {
            box->SelLength = 1;
            ReplaceSelection(*box, {});
        }
        break;
    default:
        break;
    }
}

} // namespace

void FormKeyDown(TWobForm& form, int key, bool shift) {
    TEditText* box = FocusedBox(form);
    // Up, Down and Escape navigate even while a box has focus. With a box focused, Left and Right
    // move the caret instead of the highlight, and Return and M go to the box's editing, where
    // they do nothing here, so M mutes only when no box is focused.
    switch (key) {
    case vk::Up:
        MoveHighlight(form, -1);
        return;
    case vk::Down:
        MoveHighlight(form, 1);
        return;
    case vk::Escape:
        Back(form);
        return;
    default:
        break;
    }
    if (box != nullptr) {
        EditKeyDown(box, key, shift);
    } else if (key == vk::Left || key == vk::Right) {
        MoveHighlight(form, key == vk::Left ? -1 : 1);
    } else if (key == vk::Return) {
        PressHighlighted(form);
    } else if (key == vk::M) {
        SetMuted(!Muted());
    }
}

void FormPadDown(TWobForm& form, int button) {
    // The pad does no editing: up or left and down or right always move the highlight, South
    // presses, and East goes back.
    switch (button) {
    case platform::kPadUp:
    case platform::kPadLeft:
        MoveHighlight(form, -1);
        break;
    case platform::kPadDown:
    case platform::kPadRight:
        MoveHighlight(form, 1);
        break;
    case platform::kPadSouth:
        PressHighlighted(form);
        break;
    case platform::kPadEast:
        Back(form);
        break;
    default:
        break;
    }
}

void MoveHighlight(TWobForm& form, int step) {
    const std::vector<THighlightTarget> targets = ReadingOrder(form);
    if (targets.empty()) {
        return;
    }
    const int count = static_cast<int>(targets.size());
    const int current = HighlightIndex(form, targets);
    // Steps wrap: with 4 targets, 3 + 1 gives 0 and 0 - 1 gives 3. With nothing highlighted,
    // forward starts at the first target and backward at the last.
    const int next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    TWobButton& chosen = *targets[static_cast<size_t>(next)].Control;
    // Every other hovered target gets its leave event as the mouse would give it, and the chosen
    // one gets its enter event and hover sound. Handlers that react to pointing, such as the level
    // preview, therefore follow the keys too.
    for (const THighlightTarget& target : targets) {
        TWobButton& b = *target.Control;
        if (&b != &chosen && b.Hover) {
            b.Hover = false;
            b.Pressed = false;
            Call(b.OnMouseLeave, b);
        }
    }
    form.Highlighted = &chosen;
    if (!chosen.Hover) {
        chosen.Hover = true;
        PlaySample(chosen.HoverSound);
        Call(chosen.OnMouseEnter, chosen);
    }
}

void HighlightFirst(TWobForm& form) {
    const std::vector<THighlightTarget> targets = ReadingOrder(form);
    if (targets.empty()) {
        return;
    }
    // One step on from the last one, round to the first.
    form.Highlighted = targets.back().Control;
    MoveHighlight(form, 1);
}

void PressHighlighted(TWobForm& form) {
    const std::vector<THighlightTarget> targets = ReadingOrder(form);
    const int index = HighlightIndex(form, targets);
    // Nothing happens unless the highlighted control is still among the visible targets and still
    // hovered; hiding it, or the mouse leaving it, cancels the press.
    if (index < 0 || targets[static_cast<size_t>(index)].Control != form.Highlighted ||
        !form.Highlighted->Hover) {
        return;
    }
    const THighlightTarget& target = targets[static_cast<size_t>(index)];
    TWobButton& b = *target.Control;
    if (!target.Item) {
        PlaySample(b.ClickSound);
    }
    b.Hover = true;
    b.Pressed = false;
    // A list item's OnClick relays to its list's OnItemClick.
    Call(b.OnClick, b);
}

bool Back(TWobForm& form) {
    // Clicks the first visible button with one of these names, in this order, with its sound, and
    // returns true when one was found. A form with a visible "OK" and "Prev" goes to "Prev".
    for (const char* name : {"Prev", "Non", "OK", "Continue"}) {
        TWobButton* b = FindButton(form, name);
        if (b != nullptr && b->Visible) {
            PlaySample(b->ClickSound);
            Call(b->OnClick, *b);
            return true;
        }
    }
    return false;
}

TWobButton* FindButton(const TWobForm& form, const std::string& name) {
    // The first control with exactly that name, or null.
    return FindNamed(form.Buttons, name);
}

TWobImage* FindImage(const TWobForm& form, const std::string& name) {
    return FindNamed(form.Images, name);
}

TWobLabel* FindLabel(const TWobForm& form, const std::string& name) {
    return FindNamed(form.Labels, name);
}
