/*
 * Lists the levels of one world with one item, one preview and one Locked entry per level, all at
 * the level's own index. Show sets each item's lock, visibility and fonts from the solo unlock
 * rule or the network filter. Pointing at an item shows its preview with its description or lock
 * text, and, in solo on an open level, its saved record. Clicking an open item starts it through
 * PlayLevel and calls OnExit with false. The shared helpers give the list, items, preview and
 * description their fixed places.
 */
#include "game/menus/LevelChoiceMenu.h"

#include "game/core/EngineSettings.h"
#include "game/core/LevelRecords.h"
#include "game/menus/LevelFlow.h"
#include "game/menus/MenuNetwork.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"

namespace {

// A font of data/bft/ by name; fallback when it was not loaded.
const TWobFont* FontNamed(const std::string& name, const TWobFont* fallback) {
    // The first loaded font with exactly that name wins.
    for (const auto& font : GameEnv->Fonts) {
        if (font->Name == name) {
            return font.get();
        }
    }
    return fallback;
}

std::string RecordLines(const TLevelRecord& r) {
    return platform::Utf8ToWindows1252("Meilleur score : " + std::to_string(r.Score) +
                                       "   Meilleur temps : " + TimeText(r.TimeMs) +
                                       "\rPièces : " + std::to_string(r.Coins) + " / " +
                                       std::to_string(r.CoinsTotal) +
                                       "   Passages secrets : " + std::to_string(r.Secrets) +
                                       " / " + std::to_string(r.SecretsTotal));
}

} // namespace

TLevelMenu::TLevelMenu(const TMenuStyle& style, TWorld* world)
    : World(world), Form(NewForm(style)), Style(style),
      GreyFont(FontNamed("AdLibBTGrey", style.Font)) {
    // Every level starts out counted as open; only Show sets the real lock state, so StartLevel
    // called before Show would treat every level as open.
    Locked.assign(World->Levels.size(), false);
    List = AddChoiceList(*Form, "Levels");
    List->OnItemEnter = [this](TWobList&, int index, TWobButton&) { PointAt(index); };
    List->OnItemClick = [this](TWobList&, int index, TWobButton&) { StartLevel(index); };
    for (const auto& level : World->Levels) {
        Previews.push_back(std::make_unique<TAdvSurface>(DataPath("bmp", level->Image)));
        AddChoiceItem(*List, level->FileName, level->Name);
    }
    Preview = AddPreviewImage(*Form);
    Description = AddDescriptionLabel(*Form);
    AddMenuImage(*Form, "Titre", "LevelChoice.bmp", 175, 30, 450, 60);
    Records = AddLabelAt(*Form, "records", "", 325, 500, 460, 50);
    Records->Font = GameEnv->MainTextFont != nullptr ? GameEnv->MainTextFont : style.Font;
    TWobButton* ok = AddPictureButton(*Form, "Ok", 675, 500, 75, 50);
    ok->Visible = false;
    TWobButton* prev = AddPictureButton(*Form, "Prev", 50, 500, 260, 50);
    prev->OnClick = [this](TWobButton& button) {
        if (button.Name == "Prev") {
            HideForm(*Form);
            NetCall(OnExit, true);
        }
    };
    ok->OnClick = prev->OnClick;
}

TWobList* AddChoiceList(TWobForm& form, const std::string& name) {
    TWobList* list = AddList(form, name);
    list->X = 50;
    list->Y = 150;
    list->Width = 350;
    list->Height = 450;
    return list;
}

TWobButton* AddChoiceItem(TWobList& list, const std::string& name, const std::string& caption) {
    TWobButton* item = AddListItem(list, name);
    item->Caption = caption;
    item->Width = 350;
    item->Height = 50;
    return item;
}

TWobImage* AddPreviewImage(TWobForm& form) {
    TWobImage* preview = AddImage(form, "PreviewImage");
    preview->X = 500;
    preview->Y = 125;
    preview->Width = 200;
    preview->Height = 275;
    preview->Visible = false;
    return preview;
}

TWobLabel* AddDescriptionLabel(TWobForm& form) {
    return AddLabelAt(form, "description", "", 50, 425, 700, 50);
}

bool LevelUnlocked(const TWorld& world, int index) {
    // index must be in range, and a level that requires nothing is open. If a level requires A and
    // B and only A reads "True", it stays locked.
    const TLevel& level = *world.Levels[static_cast<size_t>(index)];
    if (level.Available) {
        return true;
    }
    for (const TGuid& required : level.Required) {
        if (ReadEngineSetting("Finished Levels", GuidToText(required)) != "True") {
            return false;
        }
    }
    return true;
}

std::string TLevelMenu::LockText(int index) const {
    std::string names;
    for (const TGuid& required : World->Levels[static_cast<size_t>(index)]->Required) {
        if (ReadEngineSetting("Finished Levels", GuidToText(required)) != "True") {
            // Only levels not yet finished are named, joined by ", "; when none are left, the text
            // is the bare prefix.
            const std::string name = RequiredName ? RequiredName(required) : GuidToText(required);
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    return "Terminez d'abord : " + names;
}

void TLevelMenu::PointAt(int index) {
    const auto i = static_cast<size_t>(index);
    Preview->Picture = Previews[i].get();
    Preview->Visible = true;
    Description->Text = Locked[i] ? LockText(index) : World->Levels[i]->Description;
    // There is no record in network play or on a locked level, and without a record the label is
    // emptied rather than keeping the previous level's text.
    const auto record = NetworkMode || Locked[i]
                            ? std::nullopt
                            : ReadLevelRecord(GuidToText(World->Levels[i]->Guid));
    Records->Text = record ? RecordLines(*record) : std::string();
}

void TLevelMenu::Show() {
    bool anyOpen = false;
    // Walks the items, relying on their one-to-one order with the world's levels. In network play
    // every level counts as open, and only those the peer also has and that allow several players
    // are listed. Because of that, the closed-world caption can appear only in solo.
    for (size_t i = 0; i < List->Items.size(); ++i) {
        const TLevel& level = *World->Levels[i];
        TWobButton& item = *List->Items[i];
        const bool open = NetworkMode || LevelUnlocked(*World, static_cast<int>(i));
        Locked[i] = !open;
        anyOpen = anyOpen || open;
        item.Visible = NetworkMode ? level.PeerHasLevel && level.MultiPlayer
                                   : open || level.VisibleIfNotAvailable;
        item.Font = open ? Style.Font : GreyFont;
        item.HighlightFont = open ? Style.HighlightFont : GreyFont;
    }
    // A world none of whose levels is open says what opens it: what its first level requires.
    List->Caption = anyOpen || World->Levels.empty()
                        ? std::string()
                        : platform::Utf8ToWindows1252("Monde fermé. ") + LockText(0);
    // Clears what the last pointing left, so nothing shows until an item is pointed at again.
    Description->Text.clear();
    Records->Text.clear();
    Preview->Visible = false;
    ShowForm(*Form);
}

void TLevelMenu::StartLevel(int index) {
    // Greyed items are still listed, but their clicks stop here.
    if (Locked[static_cast<size_t>(index)]) {
        return;
    }
    HideForm(*Form);
    // The choice is queued, sent and the send tokens handed back before the level loads, so the
    // peer hears of it even if loading then fails.
    if (NetworkMode) {
        NetCall(MenuNetwork.SendLevelChoice, World->Levels[static_cast<size_t>(index)]->FileName);
        NetCall(MenuNetwork.Flush);
        NetCall(MenuNetwork.AllowSends);
    }
    // A level that cannot be loaded has been logged; the player stays on this screen.
    if (!PlayLevel(World, index)) {
        Show();
        return;
    }
    Playfield->NetworkGame = NetworkMode;
    // The list's handlers are cleared from inside its own OnItemClick; the item relay ran a copy
    // of that handler through Call, so the running closure stays valid.
    List->OnItemClick = nullptr;
    List->OnItemEnter = nullptr;
    NetCall(OnExit, false);
}
