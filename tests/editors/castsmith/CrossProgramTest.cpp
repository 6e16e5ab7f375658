/*
 * Builds characters in the editor through its widgets, saves them under a temporary content root
 * and checks the JSON that wobble-inspect gives for them. The fixture creates real prs and enm
 * folders for the saved characters and links bmp, snd and mnt to the demo folders, so the readers
 * find the files the characters name. Helpers pick a sprite and tick the movements that show it,
 * save by queuing a path for the save dialog, and run the tool.
 */
#include "FormFixture.h"
#include "support/InspectRun.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QListWidget>
#include <filesystem>

using namespace castsmith;

namespace {

// Characters made with the editor, read back by the game's own readers (wobble-inspect) from a
// content folder whose pictures, sounds and munitions are the demo's.
class CrossProgramTest : public FormFixture {
  protected:
    CrossProgramTest() {
        // The prs and enm folders are real so saves land in the temporary root; the three content
        // folders are symbolic links, so the demo files are used in place.
        const std::filesystem::path data = std::filesystem::path(root.Path()) / "data";
        std::filesystem::create_directories(data / "prs");
        std::filesystem::create_directories(data / "enm");
        for (const char* folder : {"bmp", "snd", "mnt"}) {
            std::filesystem::create_directory_symlink(editors::DataDir().toStdString() + folder,
                                                      data / folder);
        }
    }

    // The JSON the game's reader gives for the character NAME of the root.
    nlohmann::ordered_json Inspect(const std::string& name) {
        // The root is passed on so the tool reads this test's data folder.
        return InspectJson({"character", name}, root.Path());
    }

    // Shows sprite i in the movements at positions.
    void Use(int sprite, const std::vector<int>& positions) {
        ShowPage(CharacterWindow::kPageSprites);
        Find<QListWidget>("lstSprites")->setCurrentRow(sprite);
        for (const int position : positions) {
            Find<QListWidget>("CheckSpritesUsed")->item(position)->setCheckState(Qt::Checked);
        }
    }

    void SaveAs(const std::string& relativePath) {
        dialogs.saveFiles.push_back(QString::fromStdString(root.Path() + relativePath));
        ASSERT_TRUE(form.SaveAs());
    }

    TempDir root;
};

} // namespace

TEST_F(CrossProgramTest, APlayerMadeInTheEditorPlaysInTheGame) {
    ClickType(0);
    AddSprite("bebe_repos.bmp");
    AddSprite("bebe_marche_d.bmp");
    AddSprite("bebe_saut_d.bmp"); // shown by no movement
    AddMovements({"repos", "marche droite", "sans image"});
    // Typed after the three movements are added, so the speed goes to the last one, "sans image",
    // which the reader shows with Speed 170.
    Type("edtMoveSpeed", "170");
    Use(0, {0});
    Use(1, {1});
    form.findChild<QCheckBox*>(QStringLiteral("chkFullyConsistant"))->click();
    SaveAs("data/prs/neuf.prs");

    const auto player = Inspect("neuf.prs");
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["Kind"], "player");
    EXPECT_EQ(player["Life"], 3);
    EXPECT_EQ(player["MaxLife"], 15);
    // Three sprites were added, but the reader lists two: the one no movement shows is not among
    // them.
    ASSERT_EQ(player["Sprites"].size(), 2u);
    EXPECT_EQ(player["Sprites"][0]["FileName"], "bebe_repos.bmp");
    EXPECT_EQ(player["Sprites"][1]["FileName"], "bebe_marche_d.bmp");
    EXPECT_EQ(player["Sprites"][1]["PictureWidth"], 434);
    EXPECT_EQ(player["Sprites"][1]["BottomRightX"], 70);
    ASSERT_EQ(player["Movements"].size(), 3u);
    EXPECT_EQ(player["Movements"][0]["Sprite"], 0);
    EXPECT_EQ(player["Movements"][1]["Sprite"], 1);
    // "sans image" was given no sprite, so its Sprite is null.
    EXPECT_TRUE(player["Movements"][2]["Sprite"].is_null());
    EXPECT_EQ(player["Movements"][2]["Speed"], 170);
}

TEST_F(CrossProgramTest, AnEnemyMadeInTheEditorPlaysInTheGame) {
    ClickType(1);
    // The queued path answers the open dialog that ChooseArmeButton shows.
    dialogs.openFiles.push_back(editors::DataDir() + QStringLiteral("mnt/epine.mnt"));
    Find<QPushButton>("ChooseArmeButton")->click();
    Type("edtDommages", "4");
    AddSprite("pikou_g.bmp");
    AddMovements({"gauche", "droite"});
    Use(0, {0, 1});
    SaveAs("data/enm/neuf.enm");

    const auto enemy = Inspect("neuf.enm");
    ASSERT_TRUE(enemy.is_object());
    EXPECT_EQ(enemy["Kind"], "enemy");
    // StartLife, HorMovement and Consistant were never edited, so these are the values a new enemy
    // starts with.
    EXPECT_EQ(enemy["StartLife"], 10);
    EXPECT_EQ(enemy["Damage"], 4);
    EXPECT_EQ(enemy["HorMovement"], 150);
    EXPECT_EQ(enemy["Consistant"], true);
    EXPECT_FALSE(enemy["Arme"].is_null());
    ASSERT_EQ(enemy["Sprites"].size(), 1u);
    ASSERT_EQ(enemy["Movements"].size(), 2u);
    // One sprite ticked for both movements gives both of them index 0.
    EXPECT_EQ(enemy["Movements"][0]["Sprite"], 0);
    EXPECT_EQ(enemy["Movements"][1]["Sprite"], 0);
}
