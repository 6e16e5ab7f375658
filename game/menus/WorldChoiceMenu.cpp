/*
 * Lists every world file found in data/wrd and opens a level menu for the one clicked. The
 * constructor reads all worlds once, keeping each with its preview picture, and adds their list
 * items in the same order, so a list index is also an index into Worlds. Show hides the worlds
 * that have no level playable in the current mode. OpenWorld creates a fresh level menu whose
 * required-level names come from LevelName.
 */
#include "game/menus/WorldChoiceMenu.h"

#include "game/base/Debugger.h"
#include "game/menus/MenuNetwork.h"
#include "game/state/GlobalVar.h"
#include "platform/Files.h"
#include "shared/content/ContentError.h"
#include "shared/content/Mondes.h"

TWorldMenu::TWorldMenu(const TMenuStyle& style) : Style(style), Form(NewForm(style)) {
    List = AddChoiceList(*Form, "world");
    List->OnItemEnter = [this](TWobList&, int index, TWobButton&) {
        const TAWorld& world = Worlds[static_cast<size_t>(index)];
        Preview->Picture = world.Preview.get();
        Preview->Visible = true;
        Description->Text = world.World->Description;
    };
    List->OnItemClick = [this](TWobList&, int index, TWobButton&) { OpenWorld(index); };
    for (const std::string& fileName : platform::ListFiles(AppDir + "data/wrd", ".wrd")) {
        TAWorld entry;
        entry.Path = DataPath("wrd", fileName);
        try {
            entry.World = std::make_unique<TWorld>(entry.Path, false);
        } catch (const ContentError& failure) {
            WriteLog(std::string("PANIC MODE : Could not read world ") + failure.what());
            continue;
        }
        entry.Preview = std::make_unique<TAdvSurface>(DataPath("bmp", entry.World->Image));
        for (const auto& level : entry.World->Levels) {
            // A world counts as multiplayer as soon as one of its levels is.
            entry.MultiPlayer = entry.MultiPlayer || level->MultiPlayer;
        }
        Worlds.push_back(std::move(entry));
    }
    for (const TAWorld& world : Worlds) {
        AddChoiceItem(*List, world.Path, world.World->Name);
    }
    Preview = AddPreviewImage(*Form);
    Description = AddDescriptionLabel(*Form);
    AddMenuImage(*Form, "Titre", "WorldChoice.bmp", 175, 30, 450, 60);
    TWobButton* prev = AddPictureButton(*Form, "Prev", 50, 500, 260, 50);
    prev->OnClick = [this](TWobButton& button) {
        // Only the Prev button reaches the exit, which is told true for going back.
        if (button.Name == "Prev") {
            HideForm(*Form);
            NetCall(OnExit, true);
        }
    };
}

TWorldMenu::~TWorldMenu() {
    // The level menu's views are released before the worlds they show.
    LevelMenu.reset();
}

void TWorldMenu::Show() {
    for (size_t i = 0; i < Worlds.size(); ++i) {
        bool shown = false;
        for (const auto& level : Worlds[i].World->Levels) {
            // In network mode, a world shows when one of its levels is multiplayer and the peer
            // also has that level; alone, it shows when one of its levels is not multiplayer.
            shown = shown ||
                    (NetworkMode ? level->MultiPlayer && level->PeerHasLevel : !level->MultiPlayer);
        }
        List->Items[i]->Visible = shown;
    }
    ShowForm(*Form);
}

void TWorldMenu::OpenWorld(int index) {
    // Each opening replaces the previous level menu, and the name lookup keeps the opened world's
    // pointer.
    LevelMenu = std::make_unique<TLevelMenu>(Style, Worlds[static_cast<size_t>(index)].World.get());
    LevelMenu->NetworkMode = NetworkMode;
    const TWorld* opened = LevelMenu->World;
    LevelMenu->RequiredName = [this, opened](const TGuid& level) {
        return LevelName(level, *opened);
    };
    LevelMenu->OnExit = [this](bool back) {
        // Going back from the level menu leaves this menu shown; any other exit hides it and
        // reports false.
        if (!back) {
            HideForm(*Form);
            NetCall(OnExit, false);
        }
    };
    LevelMenu->Show();
}

bool TWorldMenu::OpensAnotherWorld(const TWorld& world) const {
    for (const TAWorld& other : Worlds) {
        if (other.World.get() == &world) {
            continue;
        }
        for (const auto& level : other.World->Levels) {
            for (const TGuid& required : level->Required) {
                for (const auto& own : world.Levels) {
                    if (SameGuid(own->Guid, required)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

std::string TWorldMenu::LevelName(const TGuid& level, const TWorld& world) const {
    for (const TAWorld& entry : Worlds) {
        for (const auto& candidate : entry.World->Levels) {
            if (SameGuid(candidate->Guid, level)) {
                // The first level with that GUID across all worlds wins. For example, a level Cave
                // of world Nord, named from another world, reads "Cave (Nord)".
                return entry.World.get() == &world
                           ? candidate->Name
                           : candidate->Name + " (" + entry.World->Name + ")";
            }
        }
    }
    return "un niveau absent";
}
