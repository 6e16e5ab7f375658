/*
 * Shows a finished world's summary. Show reads each level's saved record, lists the scores and
 * their total, and adds the closing sentence when this is the last world. OK then hides the form,
 * and it opens the credits only in that case.
 */
#include "game/menus/WorldCompleteMenu.h"

#include "game/core/LevelRecords.h"
#include "game/menus/MainMenuUnit.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"

#include <cstdint>

TWorldCompleteMenu::TWorldCompleteMenu(TMainMenu* mainMenu, const TMenuStyle& style)
    : Form(NewForm(style)), MainMenu(mainMenu) {
    AddMenuImage(*Form, "Titre", "WorldComplete.bmp", 175, 30, 450, 60);
    WorldName = AddLabelAt(*Form, "World", "", 100, 110, 600, 40);
    Levels = AddLabelAt(*Form, "Levels", "", 100, 170, 600, 220);
    Total = AddLabelAt(*Form, "Total", "", 100, 400, 600, 40);
    Ending = AddLabelAt(*Form, "Ending", "", 100, 450, 580, 40);
    AddPictureButton(*Form, "OK", 700, 500, 75, 50)->OnClick = [this](TWobButton&) {
        HideForm(*Form);
        if (LastWorld) {
            MainMenu->Credits->Show();
        }
    };
}

void TWorldCompleteMenu::Show(const TWorld& world, bool lastWorld) {
    LastWorld = lastWorld;
    WorldName->Text = world.Name;
    std::string lines;
    std::int64_t total = 0;
    for (const auto& level : world.Levels) {
        const auto record = ReadLevelRecord(GuidToText(level->Guid));
        // A level with no record counts as zero, and the total is kept in 64 bits.
        const std::int64_t score = record ? record->Score : 0;
        total += score;
        // Carriage returns separate the lines rather than end them, so the label has no trailing
        // empty line.
        lines += (lines.empty() ? "" : "\r") + level->Name + " :   " + std::to_string(score);
    }
    Levels->Text = lines;
    Total->Text = "Total du monde :   " + std::to_string(total);
    Ending->Text = lastWorld
                       ? platform::Utf8ToWindows1252("Bravo, vous avez terminé tous les mondes !")
                       : std::string();
    ShowForm(*Form);
}
