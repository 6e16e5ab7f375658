/*
 * Drives the munition editor window TForm1 through its buttons, mouse and menus, with every file
 * choice and answer scripted beforehand. ScriptedDialogs holds queues (openFiles, saveFiles,
 * answers, confirms) that the form's dialogs consume in order, and it records what was shown, so a
 * test pushes its answers before the command that asks. Each test checks the model the form edits,
 * its widgets, the lines or bytes it saves, and in one case what the game reads from the saved
 * file through InspectJson. Files live in a TempDir owned by the fixture.
 */
#include "editors/ammosmith/Form1.h"
#include "editors/ammosmith/PictureView.h"
#include "editors/common/EditorFiles.h"
#include "support/InspectRun.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The whole file, CR LF included, for byte-for-byte comparisons.
std::string Bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads through the editors' own line reader; a failure is reported as a test failure carrying its
// message.
QStringList Lines(const QString& path) {
    QStringList lines;
    QString error;
    EXPECT_TRUE(editors::ReadTextLines(path, lines, error)) << error.toStdString();
    return lines;
}

class Form1Test : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return QString::fromStdString(dir.Path() + name); }

    // A picture of the given size, chosen in the next picture dialog.
    QString Picture(const char* name, int width, int height) {
        // A plain white picture, so drawn overlays such as the red rectangle are easy to find; its
        // path is queued as the next answer of the open dialog.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString path = Path(name);
        picture.save(path, "BMP");
        dialogs.openFiles.push_back(path);
        return path;
    }

    // Adds an image and gives it a picture of 64 x 64 from outside data/bmp/ (the editor warns).
    TWobImage& AddImageWithPicture() {
        // Button2 adds the image; btnChangeImgProj then takes the queued path.
        form.Button2->click();
        Picture("work.bmp", 64, 64);
        form.btnChangeImgProj->click();
        return form.Model.Images.back();
    }

    TempDir dir;
    // Declared before form, which is built with it, because members are constructed in declaration
    // order.
    ScriptedDialogs dialogs;
    TForm1 form{dialogs};
};

TEST_F(Form1Test, RightDragGivesTheOrderedRectangle) {
    TWobImage& image = AddImageWithPicture();
    EXPECT_EQ(image.Width, 64);
    // Pressed at (40, 30) and released at (10, 50): the rectangle is ordered to left 10, top 30,
    // right 40, bottom 50, whatever the direction of the drag.
    QTest::mousePress(form.imgProj, Qt::RightButton, {}, QPoint(40, 30));
    QTest::mouseMove(form.imgProj, QPoint(20, 45));
    QTest::mouseRelease(form.imgProj, Qt::RightButton, {}, QPoint(10, 50));
    EXPECT_EQ(image.ConsistantLeft, 10);
    EXPECT_EQ(image.ConsistantTop, 30);
    EXPECT_EQ(image.ConsistantRight, 40);
    EXPECT_EQ(image.ConsistantBottom, 50);
    EXPECT_FALSE(image.FullyConsistant);
    EXPECT_TRUE(form.CheckBox3->isChecked());
    // The four edits show top, left, bottom and right: 30, 10, 50, 40.
    EXPECT_EQ(form.Edit9->text() + form.Edit10->text() + form.Edit11->text() + form.Edit12->text(),
              "30105040");
    // The rectangle is drawn in red over the picture.
    EXPECT_EQ(form.imgProj->pixmap().toImage().pixelColor(25, 30), QColor(Qt::red));
    // Row 40 lies between the top 30 and the bottom 50, inside the rectangle, where the picture
    // stays white.
    EXPECT_EQ(form.imgProj->pixmap().toImage().pixelColor(25, 40), QColor(Qt::white));
}

TEST_F(Form1Test, LeftClickSetsTheTransparentPixelOnlyOnAPicture) {
    form.Button2->click();
    // An image without a picture ignores the click: nothing is set and the edits stay empty.
    QTest::mouseClick(form.imgProj, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_FALSE(form.Model.Images[0].UsesTransparency);
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_TRUE(form.Edit2->text().isEmpty());

    TWobImage& image = AddImageWithPicture();
    QTest::mouseClick(form.imgProj, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_TRUE(image.UsesTransparency);
    EXPECT_EQ(image.TransX, 5);
    EXPECT_EQ(image.TransY, 7);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.Edit2->text(), "5");
    // Edit2 shows the X and Edit1 the Y.
    EXPECT_EQ(form.Edit1->text(), "7");
}

TEST_F(Form1Test, RemovingTheSecondOfThreeRenamesTheThird) {
    for (int i = 0; i < 3; ++i) {
        form.Button2->click();
    }
    // After three Button2 clicks the third image is current, so row 6 of the directions list is
    // set on it.
    form.CheckListBox2->item(6)->setCheckState(Qt::Checked); // marks the third image
    form.ListBox1->setCurrentRow(1);
    form.Button1->click();

    ASSERT_EQ(form.ListBox1->count(), 2);
    // Names follow positions, so the former third image becomes Projectile1 and keeps its
    // direction.
    EXPECT_EQ(form.ListBox1->item(0)->text(), "Projectile0");
    EXPECT_EQ(form.ListBox1->item(1)->text(), "Projectile1");
    EXPECT_EQ(form.ListBox1->currentRow(), 1);
    EXPECT_EQ(form.Model.Images[1].ShootStyles, std::vector<int>{6});
    // The page shows the image now selected.
    EXPECT_EQ(form.CheckListBox2->item(6)->checkState(), Qt::Checked);

    form.ListBox1->setFocus();
    // The Delete key removes the selected image as Button1 does: two removals empty the list, and
    // the page is disabled with nothing to show.
    QTest::keyClick(form.ListBox1, Qt::Key_Delete);
    form.Button1->click();
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_FALSE(form.CheckListBox2->isEnabled());
    EXPECT_FALSE(form.btnChangeImgProj->isEnabled());
}

TEST_F(Form1Test, PreviewTakesItsTransparentPixelFromAnyButton) {
    Picture("apercu.bmp", 40, 40);
    form.BtnChgImgApercu->click();
    EXPECT_EQ(form.Model.Preview.FileName, "apercu.bmp");
    EXPECT_EQ(form.Model.Preview.Width, 40);
    EXPECT_EQ(form.Label1->text(), "Bitmap: apercu.bmp");
    EXPECT_TRUE(form.chkTranspColor->isEnabled());

    // A right click sets the preview's pixel just as a left one would.
    QTest::mouseClick(form.ImgApercu, Qt::RightButton, {}, QPoint(3, 4));
    EXPECT_TRUE(form.Model.Preview.UsesTransparency);
    EXPECT_TRUE(form.chkTranspColor->isChecked());
    EXPECT_EQ(form.edtTransX->text(), "3");
    EXPECT_EQ(form.edtTransY->text(), "4");
}

TEST_F(Form1Test, ANegativeInitialSpeedIsRefusedAndTheFileKept) {
    // Written beforehand to show whether the refused save touched the file.
    const QString path = QString::fromStdString(dir.Write("arme.mnt", "old\r\n"));
    form.Edit14->setText("-5");
    EXPECT_FALSE(form.SaveMunition(path));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{"Sauvegarde annulée: la coordonée X de la vitesse initiale doit être "
                          "une valeur positive!"});
    // The refusal clears the edit, so the next save goes through with an empty VitInitX.
    EXPECT_TRUE(form.Edit14->text().isEmpty());
    EXPECT_EQ(Bytes(path), "old\r\n");

    EXPECT_TRUE(form.SaveMunition(path));
    EXPECT_TRUE(Lines(path).contains("VitInitX="));
}

// After "Nouveau", a munition with no collision choice and one image without a file.
TEST_F(Form1Test, NewMunitionSavesEmptyLines) {
    ASSERT_TRUE(form.OpenMunition(editors::DataDir() + "mnt/eclair.mnt"));
    // Answering No to the save question discards the opened munition.
    dialogs.answers.push_back(editors::Answer::No);
    form.mnuNouveau->trigger();
    EXPECT_EQ(form.lblSoundFile1->text(), "Fichier: ");
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    form.Button2->click();
    const QString path = Path("vide.mnt");
    ASSERT_TRUE(form.SaveMunition(path));
    // The whole file: unset numbers are written empty, and the image without a file stops after
    // its size.
    EXPECT_EQ(
        Lines(path),
        (QStringList{"[PROPERTIES]",      "Velocity=",        "Frequency=",      "Damage=",
                     "Weight=",           "Delay=",           "Range=",          "RSLose=",
                     "UsesGravity=False", "VitInitX=",        "VitInitY=",       "OnCollision=",
                     "LaunchStyle=",      "SndOnShoot=",      "SndOnExplosion=", "SndOnRebounce=",
                     "[PREVIEW PICTURE]", "PreviewFileName=", "[Projectile0]",   "FileName=",
                     "Width=0",           "Height=0"}));
}

TEST_F(Form1Test, DemoMunitionsComeBackByteForByte) {
    const QStringList names = QDir(editors::DataDir() + "mnt").entryList({"*.mnt"}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    // One form and one copy path serve every demo file, each opening replacing the previous
    // munition.
    for (const QString& name : names) {
        const QString original = editors::DataDir() + "mnt/" + name;
        ASSERT_TRUE(form.OpenMunition(original)) << name.toStdString();
        const QString copy = Path("copie.mnt");
        ASSERT_TRUE(form.SaveMunition(copy));
        EXPECT_EQ(Bytes(copy), Bytes(original)) << name.toStdString();
    }
}

TEST_F(Form1Test, OpeningShowsTheFirstImageAndTheProperties) {
    ASSERT_TRUE(form.OpenMunition(editors::DataDir() + "mnt/eclair.mnt"));
    EXPECT_EQ(form.Edit3->text(), "520");
    // The frequency keeps the file's decimal comma.
    EXPECT_EQ(form.Edit4->text(), "0,2");
    EXPECT_TRUE(form.RadioButton2->isChecked());
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.lblSoundFile1->text(), "Fichier: tir_eclair.wav");
    EXPECT_EQ(form.ListBox1->count(), 2);
    EXPECT_EQ(form.ListBox1->currentRow(), 0);
    EXPECT_EQ(form.Label2->text(), "Bitmap: eclair_d.bmp");
    // The picture widgets take their pictures' sizes: 26 x 10 for the projectile, 40 x 40 for the
    // preview.
    EXPECT_EQ(form.imgProj->size(), QSize(26, 10));
    EXPECT_EQ(form.ImgApercu->size(), QSize(40, 40));
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.CheckListBox2->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.CheckListBox2->item(1)->checkState(), Qt::Unchecked);

    // Selecting another row reloads the page, so the label and the directions follow the selected
    // image.
    form.ListBox1->setCurrentRow(1);
    EXPECT_EQ(form.Label2->text(), "Bitmap: eclair_g.bmp");
    EXPECT_EQ(form.CheckListBox2->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.CheckListBox2->item(1)->checkState(), Qt::Checked);
}

TEST_F(Form1Test, AFileThatCannotBeReadLeavesTheMunitionAsItWas) {
    form.Edit3->setText("123");
    // The third line of the file holds a word where a width is expected.
    const QString bad = QString::fromStdString(
        dir.Write("casse.mnt", "[Projectile0]\r\nFileName=a.bmp\r\nWidth=large\r\n"));
    // Confirms dropping the edited munition, then gives the bad file to the open dialog.
    dialogs.confirms.push_back(true);
    dialogs.openFiles.push_back(bad);
    form.mnuOuvrir->trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("casse.mnt"));
    EXPECT_TRUE(dialogs.Messages()[0].contains("ligne 3"));
    // A refused file changes nothing: the edit keeps 123 and no image appears.
    EXPECT_EQ(form.Edit3->text(), "123");
    EXPECT_EQ(form.ListBox1->count(), 0);
}

TEST_F(Form1Test, FileCommandsAskBeforeLosingWork) {
    form.Edit3->setText("123");
    dialogs.confirms.push_back(false); // "Ouvrir...": Annuler
    form.mnuOuvrir->trigger();
    dialogs.answers.push_back(editors::Answer::Cancel); // "Nouveau": Annuler
    form.mnuNouveau->trigger();
    // Cancelling the save dialog cancels "Nouveau" too, so the edit survives all three commands.
    dialogs.answers.push_back(editors::Answer::Yes); // "Nouveau": Oui, then the save is cancelled
    dialogs.saveFiles.push_back(QString());
    form.mnuNouveau->trigger();
    EXPECT_EQ(form.Edit3->text(), "123");

    form.show();
    dialogs.answers.push_back(editors::Answer::Cancel); // "Quitter": Annuler
    form.mnuQuitter->trigger();
    EXPECT_TRUE(form.isVisible());
    const QString path = Path("fin.mnt");
    dialogs.answers.push_back(editors::Answer::Yes); // "Quitter": Oui, saved under a name
    dialogs.saveFiles.push_back(path);
    form.mnuQuitter->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Lines(path).contains("Velocity=123"));
    // Every queued answer was consumed, so each command asked exactly the dialogs scripted for it.
    EXPECT_TRUE(dialogs.openFiles.empty() && dialogs.saveFiles.empty() && dialogs.answers.empty());
    EXPECT_EQ(dialogs.shown[1].text, "Voulez-vous enregistrez les modifications effectuées ?");
    EXPECT_EQ(dialogs.shown.back().title, "Enregistrer la munition");
}

TEST_F(Form1Test, TheUsualKeys) {
    EXPECT_EQ(form.mnuNouveau->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(form.mnuOuvrir->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(form.mnuEnregistrer->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(form.mnuEnregistrerSous->shortcut(), QKeySequence("F12"));
    EXPECT_EQ(form.mnuQuitter->shortcut(), QKeySequence("Ctrl+Q"));

    const QString path =
        QString::fromStdString(dir.Write("clavier.mnt", "[PROPERTIES]\r\nVelocity=10\r\n"));
    ASSERT_TRUE(form.OpenMunition(path));
    form.Edit3->setText("20");
    form.show();
    form.activateWindow();
    // The shortcut reaches the form only while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Ctrl+S saves under the opened name without any dialog, as the empty shown list checks.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Lines(path).contains("Velocity=20"));
    EXPECT_TRUE(dialogs.shown.empty());
}

// A munition made with the editor's commands, read by the game.
TEST_F(Form1Test, TheGameReadsWhatTheEditorMakes) {
    const QString bmp = editors::DataDir() + "bmp/";
    // Pictures from data/bmp/ bring no warning, unlike the one AddImageWithPicture gives.
    for (const char* name : {"eclair_d.bmp", "eclair_g.bmp"}) {
        form.Button2->click();
        dialogs.openFiles.push_back(bmp + name);
        form.btnChangeImgProj->click();
    }
    ASSERT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('\n').toStdString();
    form.ListBox1->setCurrentRow(0);
    form.CheckListBox2->item(0)->setCheckState(Qt::Checked); // Droite-Gauche
    form.ListBox1->setCurrentRow(1);
    form.CheckListBox2->item(1)->setCheckState(Qt::Checked); // Gauche-Droite
    // The drag is on the second image, now current: (20, 2) to (4, 8) is ordered to left 4, top 2,
    // right 20, bottom 8, the rectangle the game then reports.
    QTest::mousePress(form.imgProj, Qt::RightButton, {}, QPoint(20, 2));
    QTest::mouseRelease(form.imgProj, Qt::RightButton, {}, QPoint(4, 8));
    form.Edit3->setText("400");
    // The game reads this choice as collision 3.
    form.RadioButton2->setChecked(true);

    const std::string root = dir.Path() + "jeu/";
    // The saved file and its pictures sit under one root passed to InspectJson, which then reports
    // a surface for the second picture.
    std::filesystem::create_directories(root + "data/mnt");
    std::filesystem::create_directories(root + "data/bmp");
    for (const char* name : {"eclair_d.bmp", "eclair_g.bmp"}) {
        std::filesystem::copy_file((bmp + name).toStdString(), root + "data/bmp/" + name);
    }
    ASSERT_TRUE(form.SaveMunition(QString::fromStdString(root + "data/mnt/fabrique.mnt")));

    const nlohmann::ordered_json munition = InspectJson({"munition", "fabrique.mnt"}, root);
    ASSERT_TRUE(munition.is_object());
    EXPECT_EQ(munition["Velocity"], 400);
    EXPECT_EQ(munition["OnCollision"], 3);
    EXPECT_EQ(munition["ConsistantLeft"], 4);
    EXPECT_EQ(munition["ConsistantTop"], 2);
    EXPECT_EQ(munition["ConsistantRight"], 20);
    EXPECT_EQ(munition["ConsistantBottom"], 8);
    ASSERT_EQ(munition["Projectiles"].size(), 2u);
    // Droite-Gauche reads as direction (1, 0) and Gauche-Droite as (-1, 0).
    EXPECT_EQ(munition["Projectiles"][0]["ShootStyles"], nlohmann::json::parse("[[1,0]]"));
    EXPECT_EQ(munition["Projectiles"][1]["ShootStyles"], nlohmann::json::parse("[[-1,0]]"));
    EXPECT_EQ(munition["Projectiles"][1]["HasSurface"], true);
    EXPECT_EQ(munition["ByDirection"], nlohmann::json::parse("[[1,1,1],[0,1,0],[0,0,0]]"));
}

} // namespace
