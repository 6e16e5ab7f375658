#include "game/menus/LevelChoiceMenu.h"

#include "game/core/EngineSettings.h"
#include "game/menus/MenuNetwork.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "shared/content/Mondes.h"

TLevelMenu::TLevelMenu(const TMenuStyle& style, TWorld* world)
    : World(world), Form(NewForm(style)) {
    List = AddChoiceList(*Form, "Levels");
    List->OnItemEnter = [this](TWobList&, int index, TWobButton&) {
        Preview->Picture = Previews[static_cast<size_t>(index)].get();
        Preview->Visible = true;
        Description->Text = World->Levels[static_cast<size_t>(index)]->Description;
    };
    List->OnItemClick = [this](TWobList&, int index, TWobButton&) { StartLevel(index); };
    for (const auto& level : World->Levels) {
        Previews.push_back(std::make_unique<TAdvSurface>(DataPath("bmp", level->Image)));
        AddChoiceItem(*List, level->FileName, level->Name);
    }
    Preview = AddPreviewImage(*Form);
    Description = AddDescriptionLabel(*Form);
    AddMenuImage(*Form, "Titre", "LevelChoice.bmp", 175, 30, 450, 60);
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

void TLevelMenu::Show() {
    for (size_t i = 0; i < List->Items.size(); ++i) {
        const TLevel& level = *World->Levels[i];
        List->Items[i]->Visible = NetworkMode ? level.PeerHasLevel && level.MultiPlayer
                                              : LevelUnlocked(*World, static_cast<int>(i));
    }
    ShowForm(*Form);
}

void TLevelMenu::StartLevel(int index) {
    const TLevel& level = *World->Levels[static_cast<size_t>(index)];
    HideForm(*Form);
    if (NetworkMode) {
        NetCall(MenuNetwork.SendLevelChoice, level.FileName);
        NetCall(MenuNetwork.Flush);
        NetCall(MenuNetwork.AllowSends);
    }
    // A level that cannot be loaded has been logged; the player stays on this screen.
    if (!::StartLevel(level.FileName)) {
        Show();
        return;
    }
    Playfield->NetworkGame = NetworkMode;
    GameEnv->CurrentWorld = World;
    GameEnv->LevelIndex = index;
    Playfield->LocalPlayer = Playfield->Player1.get();
    List->OnItemClick = nullptr;
    List->OnItemEnter = nullptr;
    NetCall(OnExit, false);
}
