/*
 * Tests drive MunitionWindow through its own widgets and mouse events, with ScriptedDialogs
 * standing in for every dialog: tests queue the files it will pick and the answers it will give,
 * then read back the messages it recorded. Each fixture owns a temporary folder, the dialogs and
 * the window; Picture writes a white BMP and queues it for the next file dialog, so it must run
 * before the button that opens one. The checks follow data from clicks and typed fields into the
 * window's Model, then through SaveDocument to bytes on disk, the game's munition reader and the
 * inspection tool. MunitionEditor feeds the same window to the shared document life-cycle, menu,
 * file-name and damaged-file checks.
 */
#include "editors/ammosmith/MunitionWindow.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/PictureView.h"
#include "shared/content/MunitionFile.h"
#include "support/DocumentLifeCycle.h"
#include "support/InspectRun.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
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

// Reads the whole file as raw bytes so line endings are compared exactly; a file that cannot be
// opened yields an empty string.
std::string Bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes through the editors' own line reader; a read failure is a non-fatal expectation carrying
// the reader's error, and whatever lines were read are still returned.
QStringList Lines(const QString& path) {
    QStringList lines;
    QString error;
    EXPECT_TRUE(editors::ReadTextLines(path, lines, error)) << error.toStdString();
    return lines;
}

class MunitionWindowTest : public ::testing::Test {
  protected:
    // The name is appended directly to dir.Path(), with no separator added here.
    QString Path(const char* name) const { return QString::fromStdString(dir.Path() + name); }

    // A picture of the given size, chosen in the next picture dialog.
    QString Picture(const char* name, int width, int height) {
        // RGB32 filled with white gives a known background, so red rectangle pixels can be told
        // apart from untouched ones.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString path = Path(name);
        picture.save(path, "BMP");
        // Queued rather than chosen at once: the path is consumed by whichever file dialog opens
        // next.
        dialogs.openFiles.push_back(path);
        return path;
    }

    // Adds an image and gives it a picture of 64 x 64 from outside data/bmp/ (the editor warns).
    TWobImage& AddImageWithPicture() {
        // Adding first makes the new image current, so the load button below gives the picture to
        // that image.
        form.addImageButton->click();
        Picture("work.bmp", 64, 64);
        form.loadImageButton->click();
        return form.Model.Images.back();
    }

    TempDir dir;
    // Declared before form because form keeps a reference to it and members are built in
    // declaration order.
    ScriptedDialogs dialogs;
    MunitionWindow form{dialogs};
};

TEST_F(MunitionWindowTest, RightDragGivesTheOrderedRectangle) {
    TWobImage& image = AddImageWithPicture();
    EXPECT_EQ(image.Width, 64);
    // Pressing at (40,30) and releasing at (10,50) stores the corners ordered: left = min(40,10) =
    // 10, top = min(30,50) = 30, right 40, bottom 50; the move in between does not change the
    // result.
    QTest::mousePress(form.imageView, Qt::RightButton, {}, QPoint(40, 30));
    QTest::mouseMove(form.imageView, QPoint(20, 45));
    QTest::mouseRelease(form.imageView, Qt::RightButton, {}, QPoint(10, 50));
    EXPECT_EQ(image.ConsistantLeft, 10);
    EXPECT_EQ(image.ConsistantTop, 30);
    EXPECT_EQ(image.ConsistantRight, 40);
    EXPECT_EQ(image.ConsistantBottom, 50);
    EXPECT_FALSE(image.FullyConsistant);
    EXPECT_TRUE(form.partialBox->isChecked());
    // Fields are concatenated top, left, bottom, right: "30" + "10" + "50" + "40".
    EXPECT_EQ(form.boxTopEdit->text() + form.boxLeftEdit->text() + form.boxBottomEdit->text() +
                  form.boxRightEdit->text(),
              "30105040");
    // The rectangle is drawn in red over the picture.
    EXPECT_EQ(form.imageView->Picture().pixelColor(25, 30), QColor(Qt::red));
    // (25,30) lies on the top edge, so it is red; (25,40) is inside the rectangle and stays white.
    EXPECT_EQ(form.imageView->Picture().pixelColor(25, 40), QColor(Qt::white));
}

TEST_F(MunitionWindowTest, LeftClickSetsTheTransparentPixelOnlyOnAPicture) {
    form.addImageButton->click();
    // The first image has no picture yet, so the click must leave its transparency unset.
    QTest::mouseClick(form.imageView, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_FALSE(form.Model.Images[0].UsesTransparency);
    EXPECT_FALSE(form.transparencyBox->isChecked());
    EXPECT_TRUE(form.transXEdit->text().isEmpty());

    TWobImage& image = AddImageWithPicture();
    QTest::mouseClick(form.imageView, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_TRUE(image.UsesTransparency);
    EXPECT_EQ(image.TransX, 5);
    EXPECT_EQ(image.TransY, 7);
    EXPECT_TRUE(form.transparencyBox->isChecked());
    EXPECT_EQ(form.transXEdit->text(), "5");
    EXPECT_EQ(form.transYEdit->text(), "7");
}

TEST_F(MunitionWindowTest, RemovingTheSecondOfThreeRenamesTheThird) {
    for (int i = 0; i < 3; ++i) {
        form.addImageButton->click();
    }
    // Row 6 of the style list belongs to the current image, the third one added.
    form.shootStyleList->item(6)->setCheckState(Qt::Checked); // marks the third image
    form.imageList->setCurrentRow(1);
    // Removing row 1 renumbers the names that follow, so the old Projectile2 becomes Projectile1
    // and stays selected at row 1 with its style 6.
    form.removeImageButton->click();

    ASSERT_EQ(form.imageList->count(), 2);
    EXPECT_EQ(form.imageList->item(0)->text(), "Projectile0");
    EXPECT_EQ(form.imageList->item(1)->text(), "Projectile1");
    EXPECT_EQ(form.imageList->currentRow(), 1);
    EXPECT_EQ(form.Model.Images[1].ShootStyles, std::vector<int>{6});
    // The page shows the image now selected.
    EXPECT_EQ(form.shootStyleList->item(6)->checkState(), Qt::Checked);

    form.imageList->setFocus();
    // Delete on the focused list removes one image and the button removes the last; with nothing
    // left, the per-image controls are disabled.
    QTest::keyClick(form.imageList, Qt::Key_Delete);
    form.removeImageButton->click();
    EXPECT_EQ(form.imageList->count(), 0);
    EXPECT_FALSE(form.shootStyleList->isEnabled());
    EXPECT_FALSE(form.loadImageButton->isEnabled());
}

TEST_F(MunitionWindowTest, PreviewTakesItsTransparentPixelFromAnyButton) {
    Picture("apercu.bmp", 40, 40);
    form.loadPreviewButton->click();
    EXPECT_EQ(form.Model.Preview.FileName, "apercu.bmp");
    EXPECT_EQ(form.Model.Preview.Width, 40);
    EXPECT_EQ(form.previewNameLabel->text(), "Image : apercu.bmp");
    EXPECT_TRUE(form.previewTransparencyBox->isEnabled());

    // A right click, not only a left one, sets the preview's transparent pixel.
    QTest::mouseClick(form.previewView, Qt::RightButton, {}, QPoint(3, 4));
    EXPECT_TRUE(form.Model.Preview.UsesTransparency);
    EXPECT_TRUE(form.previewTransparencyBox->isChecked());
    EXPECT_EQ(form.previewTransXEdit->text(), "3");
    EXPECT_EQ(form.previewTransYEdit->text(), "4");
}

TEST_F(MunitionWindowTest, ANegativeInitialSpeedIsRefusedAndTheFileKept) {
    const QString path = QString::fromStdString(dir.Write("arme.mnt", "old\r\n"));
    form.initialSpeedXEdit->setText("-5");
    // The negative value stops the save before anything is written: the message is shown, the
    // field is emptied and the file keeps its old bytes.
    EXPECT_FALSE(form.SaveDocument(path));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{"Enregistrement annulé : la coordonnée X de la vitesse initiale doit "
                          "être une valeur positive."});
    EXPECT_TRUE(form.initialSpeedXEdit->text().isEmpty());
    EXPECT_EQ(Bytes(path), "old\r\n");

    // With the field now empty the save goes through and writes the key with an empty value.
    EXPECT_TRUE(form.SaveDocument(path));
    EXPECT_TRUE(Lines(path).contains("VitInitX="));
}

// After "Nouveau", a munition with the game's default choices and one image without a file.
TEST_F(MunitionWindowTest, NewMunitionSavesTheGameDefaults) {
    // A demo file is opened first, so NewDocument has to clear the sound label, preview label and
    // launch style it filled.
    ASSERT_TRUE(form.OpenDocument(editors::DataDir() + "mnt/eclair.mnt"));
    ASSERT_TRUE(form.NewDocument());
    EXPECT_EQ(form.shotSoundLabel->text(), "Fichier:");
    EXPECT_EQ(form.previewNameLabel->text(), "Image :");
    EXPECT_EQ(form.launchStyleCombo->currentIndex(), -1);
    form.addImageButton->click();
    const QString path = Path("vide.mnt");
    ASSERT_TRUE(form.SaveDocument(path));
    // The properties stay as typed (empty); the game reads its defaults and one picture.
    EXPECT_TRUE(Lines(path).contains("Velocity="));
    TMunitionRecord expected;
    expected.Pictures.emplace_back().FullyConsistant = true;
    EXPECT_EQ(ReadMunitionFile(QFile::encodeName(path).toStdString()), expected);
}

TEST_F(MunitionWindowTest, DemoMunitionsComeBackByteForByte) {
    // Every demo file is reopened and saved to the same copy path, each save overwriting the last.
    const QStringList names = QDir(editors::DataDir() + "mnt").entryList({"*.mnt"}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const QString original = editors::DataDir() + "mnt/" + name;
        ASSERT_TRUE(form.OpenDocument(original)) << name.toStdString();
        const QString copy = Path("copie.mnt");
        ASSERT_TRUE(form.SaveDocument(copy));
        EXPECT_EQ(Bytes(copy), Bytes(original)) << name.toStdString();
    }
}

TEST_F(MunitionWindowTest, OpeningShowsTheFirstImageAndTheProperties) {
    ASSERT_TRUE(form.OpenDocument(editors::DataDir() + "mnt/eclair.mnt"));
    EXPECT_EQ(form.speedEdit->text(), "520");
    // The frequency is shown with a comma as decimal separator.
    EXPECT_EQ(form.frequencyEdit->text(), "0,2");
    EXPECT_TRUE(form.disappearButton->isChecked());
    EXPECT_EQ(form.launchStyleCombo->currentIndex(), 0);
    EXPECT_EQ(form.shotSoundLabel->text(), "Fichier: tir_eclair.wav");
    EXPECT_EQ(form.imageList->count(), 2);
    EXPECT_EQ(form.imageList->currentRow(), 0);
    EXPECT_EQ(form.imageNameLabel->text(), "Image : eclair_d.bmp");
    // The view takes the picture's size, 26 x 10 for the first image.
    EXPECT_EQ(form.imageView->size(), QSize(26, 10));
    EXPECT_EQ(form.previewView->size(), QSize(40, 40));
    EXPECT_TRUE(form.transparencyBox->isChecked());
    EXPECT_EQ(form.shootStyleList->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.shootStyleList->item(1)->checkState(), Qt::Unchecked);

    form.imageList->setCurrentRow(1);
    EXPECT_EQ(form.imageNameLabel->text(), "Image : eclair_g.bmp");
    EXPECT_EQ(form.shootStyleList->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.shootStyleList->item(1)->checkState(), Qt::Checked);
}

TEST_F(MunitionWindowTest, AFileThatCannotBeReadLeavesTheMunitionAsItWas) {
    // Typing leaves unsaved changes; the No answer is queued ahead of the file choice.
    QTest::keyClicks(form.speedEdit, "123");
    const QString bad = QString::fromStdString(
        dir.Write("casse.mnt", "[Projectile0]\r\nFileName=a.bmp\r\nWidth=large\r\n"));
    dialogs.answers.push_back(editors::Answer::No);
    dialogs.openFiles.push_back(bad);
    form.OpenWithDialog();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("casse.mnt"));
    EXPECT_TRUE(dialogs.Messages()[0].contains("ligne 3"));
    // The unreadable file replaces nothing: the typed speed stays and no image is added.
    EXPECT_EQ(form.speedEdit->text(), "123");
    EXPECT_EQ(form.imageList->count(), 0);
}

// Bundles a window factory, an edit that marks the document changed by typing into the speed
// field, a demo file and the "mnt" extension for the shared checks.
EditorUnderTest MunitionEditor() {
    return {[](ScriptedDialogs& dialogs) { return std::make_unique<MunitionWindow>(dialogs); },
            [](editors::DocumentWindow& window) {
                QTest::keyClicks(static_cast<MunitionWindow&>(window).speedEdit, "7");
            },
            editors::DataDir() + "mnt/eclair.mnt", "mnt"};
}

TEST(MunitionWindowDocument, LifeCycle) {
    CheckLifeCycle(MunitionEditor());
}

TEST(MunitionWindowDocument, Menus) {
    CheckMenus(MunitionEditor());
}

TEST(MunitionWindowDocument, FileNames) {
    CheckFileNames(MunitionEditor());
}

TEST(MunitionWindowDocument, DamagedFiles) {
    const QByteArray demo = FileBytes(editors::DataDir() + "mnt/eclair.mnt");
    std::vector<DamagedFile> files = CommonDamage(demo);
    files.push_back({"missing picture", QByteArray(demo).replace("=eclair_d.bmp", "=absente.bmp")});
    // Inserting text after the key turns Width=N into Width=abcN, so the value is no longer
    // numeric.
    files.push_back({"non-numeric field", QByteArray(demo).replace("Width=", "Width=abc")});
    // The game's reader is run on each damaged file and its result discarded; only whether it
    // throws matters.
    CheckDamagedFiles(MunitionEditor(), files, ThrowingReader([](const std::string& path) {
                          static_cast<void>(ReadMunitionFile(path));
                      }));
}

// A munition made with the editor's commands, read by the game.
TEST_F(MunitionWindowTest, TheGameReadsWhatTheEditorMakes) {
    const QString bmp = editors::DataDir() + "bmp/";
    for (const char* name : {"eclair_d.bmp", "eclair_g.bmp"}) {
        form.addImageButton->click();
        // Pictures come from data/bmp, so unlike AddImageWithPicture no warning is expected.
        dialogs.openFiles.push_back(bmp + name);
        form.loadImageButton->click();
    }
    ASSERT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('\n').toStdString();
    form.imageList->setCurrentRow(0);
    form.shootStyleList->item(0)->setCheckState(Qt::Checked); // Droite-Gauche
    form.imageList->setCurrentRow(1);
    form.shootStyleList->item(1)->setCheckState(Qt::Checked); // Gauche-Droite
    // Applied to image 1, now current: (20,2) to (4,8) orders into left 4, top 2, right 20, bottom
    // 8.
    QTest::mousePress(form.imageView, Qt::RightButton, {}, QPoint(20, 2));
    QTest::mouseRelease(form.imageView, Qt::RightButton, {}, QPoint(4, 8));
    form.speedEdit->setText("400");
    form.disappearButton->setChecked(true);

    // A separate game tree is built, with the pictures copied into its data/bmp, so the inspection
    // tool reads the munition and its pictures from one root.
    const std::string root = dir.Path() + "jeu/";
    std::filesystem::create_directories(root + "data/mnt");
    std::filesystem::create_directories(root + "data/bmp");
    for (const char* name : {"eclair_d.bmp", "eclair_g.bmp"}) {
        std::filesystem::copy_file((bmp + name).toStdString(), root + "data/bmp/" + name);
    }
    ASSERT_TRUE(form.SaveDocument(QString::fromStdString(root + "data/mnt/fabrique.mnt")));

    const nlohmann::ordered_json munition = InspectJson({"munition", "fabrique.mnt"}, root);
    ASSERT_TRUE(munition.is_object());
    EXPECT_EQ(munition["Velocity"], 400);
    EXPECT_EQ(munition["OnCollision"], 3);
    EXPECT_EQ(munition["ConsistantLeft"], 4);
    EXPECT_EQ(munition["ConsistantTop"], 2);
    EXPECT_EQ(munition["ConsistantRight"], 20);
    EXPECT_EQ(munition["ConsistantBottom"], 8);
    ASSERT_EQ(munition["Projectiles"].size(), 2u);
    // Style row 0 is read by the game as direction [1,0], row 1 as [-1,0].
    EXPECT_EQ(munition["Projectiles"][0]["ShootStyles"], nlohmann::json::parse("[[1,0]]"));
    EXPECT_EQ(munition["Projectiles"][1]["ShootStyles"], nlohmann::json::parse("[[-1,0]]"));
    EXPECT_EQ(munition["Projectiles"][1]["HasSurface"], true);
    EXPECT_EQ(munition["ByDirection"], nlohmann::json::parse("[[1,1,1],[0,1,0],[0,0,0]]"));
}

} // namespace
