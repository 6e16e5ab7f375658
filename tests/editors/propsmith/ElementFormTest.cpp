/*
 * Tests the propsmith element window through its widgets and its file output. The fixture builds a
 * temporary root holding data/elt and data/bmp with a 4 x 3 picture. ScriptedDialogs hands out
 * queued file names and answers in order and records the messages the form shows. Tests drive the
 * form, then compare ElementLines, saved bytes or the records ReadElementFile gives. The last
 * tests plug the window into the shared document checks through ElementEditor.
 */
#include "editors/propsmith/ElementForm.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/PictureView.h"
#include "shared/content/ElementFile.h"
#include "support/DocumentLifeCycle.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An unset variable gives an empty folder, so demo paths become rooted at "/".
QString BinDir() {
    return QString::fromLocal8Bit(qgetenv("WOBBLE_BIN_DIR"));
}

// Gives empty bytes when the file cannot be opened.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT here returns only from this helper, not from the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ElementFormTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath("data/elt"));
        ASSERT_TRUE(QDir(Root.path()).mkpath("data/bmp"));
        // A 4 x 3 picture, every pixel of its own colour.
        QImage picture(4, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                picture.setPixelColor(x, y, QColor(60 * x, 80 * y, 200));
            }
        }
        ASSERT_TRUE(picture.save(PicturePath(), "BMP"));
    }

    QString PicturePath() const { return Root.path() + "/data/bmp/essai.bmp"; }
    QString ElementPath(const QString& name) const { return Root.path() + "/data/elt/" + name; }

    // The path must be queued before ChoosePicture, which takes it from the open dialog.
    void ChooseTestPicture() {
        Dialogs.openFiles.push_back(PicturePath());
        Form.ChoosePicture();
    }

    // Saves the form as name through "Enregistrer sous...".
    void SaveAs(const QString& name) {
        Dialogs.saveFiles.push_back(ElementPath(name));
        ASSERT_TRUE(Form.SaveAs());
    }

    // Form keeps a reference to Dialogs, so Dialogs must be declared before it: it is built first
    // and destroyed after.
    QTemporaryDir Root;
    ScriptedDialogs Dialogs;
    ElementWindow Form{Dialogs};
};

TEST_F(ElementFormTest, StartsWithTheDefaults) {
    EXPECT_EQ(Form.windowTitle(), "Sans titre[*] — Éditeur d'éléments");
    EXPECT_EQ(Form.size(), QSize(499, 512));
    ASSERT_EQ(Form.pgcPages->count(), 2);
    EXPECT_EQ(Form.pgcPages->tabText(0), "Apparence");
    EXPECT_EQ(Form.pgcPages->tabText(1), "Propriétés");
    EXPECT_FALSE(Form.grpAnimation->isEnabled());
    // A new form writes only the unconditional keys. Conditional ones such as TransX or
    // FramesCount are absent even though their edits hold defaults.
    const QStringList expected = {
        "BitmapFile=",     "OriginalFileName=",        "PictureWidth=0",
        "PictureHeight=0", "UsesTransparency=False",   "Type=",
        "Animated=False",  "DisappearsAfterUse=False", "Teleporter=False",
        "SaveZone=False",  "GivesLife=False",          "SecretPlace=False",
        "EndLevel=False",  "ShowMessage=False"};
    EXPECT_EQ(Form.ElementLines(), expected);
    EXPECT_EQ(Form.edtTransX->text(), "0");
    EXPECT_EQ(Form.edtFramesCount->text(), "2");
    EXPECT_EQ(Form.edtFrameWidth->text(), "50");
    EXPECT_EQ(Form.edtMsgTime->text(), "2");
}

TEST_F(ElementFormTest, EveryConditionalLineIsWrittenInTheKeyOrder) {
    ChooseTestPicture();
    Form.chkTransparence->setChecked(true);
    Form.PickTransparentColour(3, 2);
    Form.rdbBonus->setChecked(true);
    Form.chkAnime->setChecked(true);
    Form.edtFPS->setText("12");
    Form.chkDisparait->setChecked(true);
    Form.chkVie->setChecked(true);
    Form.edtVie->setText("+4");
    Form.chkPoints->setChecked(true);
    Form.edtPoints->setText("10");
    Form.chkExtraLife->setChecked(true);
    Form.edtExtraLife->setText("1");
    Form.chkMessage->setChecked(true);
    Form.edtMessage->setText("Bravo à toi");
    Form.edtArme->setText("balle.mnt");
    Form.chkDonneMunitions->setChecked(true);
    Form.edtMunitions->setText("5");
    Form.chkGardien->setChecked(true);
    Form.rdbCommande->setChecked(true);
    // Each ticked box adds its lines in key order. BitmapFile is the bare name, OriginalFileName
    // the full path, and the size comes from the 4 x 3 picture. "+4" is written as 4, Points goes
    // to ContinueGiven, and the command button gives ActionButton.
    const QStringList expected = {"BitmapFile=essai.bmp",
                                  "OriginalFileName=" + PicturePath(),
                                  "PictureWidth=4",
                                  "PictureHeight=3",
                                  "UsesTransparency=True",
                                  "TransX=3",
                                  "TransY=2",
                                  "Type=bonus",
                                  "Animated=True",
                                  "FramesCount=2",
                                  "FrameWidth=50",
                                  "FrameHeight=50",
                                  "FrameSeparator=0",
                                  "FPS=12",
                                  "DisappearsAfterUse=True",
                                  "Teleporter=False",
                                  "SaveZone=False",
                                  "GivesLife=True",
                                  "LifeGiven=4",
                                  "ContinueGiven=10",
                                  "ExtraLifeGiven=1",
                                  "SecretPlace=False",
                                  "EndLevel=False",
                                  "ClosedWhileGuarded=True",
                                  "ShowMessage=True",
                                  "MsgText=Bravo à toi",
                                  "MsgTime=2",
                                  "LinkedWeapon=balle.mnt",
                                  "GivesWeapon=False",
                                  "GivesMunitions=True",
                                  "MunitionsAmount=5",
                                  "ActivationType=ActionButton"};
    EXPECT_EQ(Form.ElementLines(), expected);

    SaveAs("plein.elt");
    const QByteArray bytes = ReadBytes(ElementPath("plein.elt"));
    // The saved file uses CRLF and stores à as the single Windows-1252 byte.
    EXPECT_TRUE(bytes.startsWith("BitmapFile=essai.bmp\r\n"));
    EXPECT_TRUE(bytes.contains("MsgText=Bravo \xe0 toi\r\n"));
    EXPECT_EQ(Form.FilePath(), ElementPath("plein.elt"));
}

struct RoundTrip {
    const char* name;
    std::function<void(ElementWindow&)> set;
    std::function<void(const ElementWindow&)> check;
};

TEST_F(ElementFormTest, SavedFieldsOpenAgain) {
    // Each case writes from a fresh window with WriteElementFile and opens into another with
    // OpenDocument. The window that opens the file must not count as modified.
    const RoundTrip cases[] = {
        {"message",
         [](ElementWindow& f) {
             f.chkMessage->setChecked(true);
             f.edtMessage->setText("Attention à la lave");
             f.edtMsgTime->setText("7");
         },
         [](const ElementWindow& f) {
             EXPECT_TRUE(f.chkMessage->isChecked());
             EXPECT_EQ(f.edtMessage->text(), "Attention à la lave");
             EXPECT_EQ(f.edtMsgTime->text(), "7");
         }},
        {"fps",
         [](ElementWindow& f) {
             f.chkAnime->setChecked(true);
             f.edtFPS->setText("12");
         },
         [](const ElementWindow& f) {
             EXPECT_EQ(f.edtFPS->text(), "12");
             EXPECT_TRUE(f.grpAnimation->isEnabled());
         }},
        {"teleporter", [](ElementWindow& f) { f.chkTeleporteur->setChecked(true); },
         [](const ElementWindow& f) { EXPECT_TRUE(f.chkTeleporteur->isChecked()); }},
        {"points",
         [](ElementWindow& f) {
             f.chkPoints->setChecked(true);
             f.edtPoints->setText("25");
             f.rdbMarcher->setChecked(true);
         },
         [](const ElementWindow& f) {
             EXPECT_TRUE(f.chkPoints->isChecked());
             EXPECT_EQ(f.edtPoints->text(), "25");
             EXPECT_TRUE(f.rdbMarcher->isChecked());
         }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        ElementWindow written(dialogs);
        c.set(written);
        const QString path = ElementPath(QString(c.name) + ".elt");
        ASSERT_TRUE(written.WriteElementFile(path));
        ElementWindow read(dialogs);
        ASSERT_TRUE(read.OpenDocument(path));
        c.check(read);
        EXPECT_FALSE(read.IsModified());
    }
}

TEST_F(ElementFormTest, TrueIsReadOnlyAsTheGameReadsIt) {
    // The same form opens each spelling. Only exact "True" ticks Animated, and the animation
    // group's enabled state follows it.
    for (const char* spelling : {"true", "TRUE", "True", "tRUE"}) {
        SCOPED_TRACE(spelling);
        WriteBytes(ElementPath("anime.elt"), QByteArray("Animated=") + spelling + "\r\n");
        ASSERT_TRUE(Form.OpenElementFile(ElementPath("anime.elt")));
        const bool expected = QByteArray(spelling) == "True";
        EXPECT_EQ(Form.chkAnime->isChecked(), expected);
        EXPECT_EQ(Form.grpAnimation->isEnabled(), expected);
    }
}

// Opened and saved again, a file gives the game the record it gave before.
TEST_F(ElementFormTest, OpenThenSaveKeepsWhatTheGameReads) {
    // The UTF-16 bytes hold NULs, so their length of 40 is given explicitly: 2 mark bytes plus 19
    // two-byte characters. The other cases cover an uppercase flag, values under unticked flags,
    // and a last line with no newline. Records are compared rather than bytes.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF"
                       "BitmapFile=pi\xC3\xA8"
                       "ce.bmp\r\nUsesTransparency=True\r\n"},
        {"utf-16 mark", QByteArray("\xFF\xFE"
                                   "E\0n\0d\0L\0e\0v\0e\0l\0=\0T\0r\0u\0e\0\n\0"
                                   "F\0P\0S\0=\0"
                                   "3\0",
                                   40)},
        {"upper-case flag", "EndLevel=TRUE\r\nSecretPlace=True\r\n"},
        {"hidden numbers", "Animated=False\r\nFPS=9\r\nShowMessage=False\r\nMsgText=Chut\r\n"
                           "TransX=4\r\nGivesLife=False\r\nLifeGiven=6\r\n"},
        {"truncated last line", "BitmapFile=a.bmp\r\nTeleporter=True\r\nActivationType=Walk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = ElementPath("aller-retour.elt");
        WriteBytes(path, c.bytes);
        const TElementRecord before = ReadElementFile(path.toStdString());
        ScriptedDialogs dialogs;
        ElementWindow form(dialogs);
        ASSERT_TRUE(form.OpenDocument(path));
        EXPECT_FALSE(form.IsModified());
        ASSERT_TRUE(form.Save());
        EXPECT_EQ(ReadElementFile(path.toStdString()), before);
    }
}

TEST_F(ElementFormTest, AFileTheGameRefusesSaysWhyAndOpensNothing) {
    WriteBytes(ElementPath("faux.elt"), "Animated=True\r\nFPS=vite\r\n");
    Form.chkSecret->setChecked(true);
    EXPECT_FALSE(Form.OpenElementFile(ElementPath("faux.elt")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("ligne 2"))
        << Dialogs.Messages().at(0).toStdString();
    EXPECT_TRUE(Form.chkSecret->isChecked());
}

TEST_F(ElementFormTest, InterrupteurSetsTheFrameCountBackToTwo) {
    Form.chkAnime->setChecked(true);
    Form.edtFramesCount->setText("5");
    // Interrupteur forces two frames and locks the count, even after Animated is toggled, and
    // Decor unlocks it.
    Form.rdbInterrupteur->click();
    EXPECT_EQ(Form.edtFramesCount->text(), "2");
    EXPECT_FALSE(Form.edtFramesCount->isEnabled());
    Form.chkAnime->setChecked(false);
    Form.chkAnime->setChecked(true);
    EXPECT_FALSE(Form.edtFramesCount->isEnabled());
    Form.rdbDecor->click();
    EXPECT_TRUE(Form.edtFramesCount->isEnabled());
}

TEST_F(ElementFormTest, OpeningShowsOnlyWhatTheFileSays) {
    Form.chkPoints->setChecked(true);
    Form.edtPoints->setText("3");
    Form.chkExtraLife->setChecked(true);
    Form.chkTeleporteur->setChecked(true);
    Form.rdbSol->setChecked(true);
    // Opening clears every field the file does not set, so the points text empties and Type=decor
    // selects Decor.
    WriteBytes(ElementPath("simple.elt"), "Teleporter=False\nType=decor\n");
    ASSERT_TRUE(Form.OpenElementFile(ElementPath("simple.elt")));
    EXPECT_FALSE(Form.chkPoints->isChecked());
    EXPECT_FALSE(Form.chkExtraLife->isChecked());
    EXPECT_TRUE(Form.edtPoints->text().isEmpty());
    EXPECT_FALSE(Form.chkTeleporteur->isChecked());
    EXPECT_TRUE(Form.rdbDecor->isChecked());
}

TEST_F(ElementFormTest, APictureOutOfReachKeepsTheElementAndItsSize) {
    // A picture that cannot be found still opens the element, with one message naming the picture,
    // and keeps the stored size and original path for saving.
    WriteBytes(ElementPath("loin.elt"), "BitmapFile=absente.bmp\r\nOriginalFileName=C:\\Jeu\\"
                                        "absente.bmp\r\nPictureWidth=64\r\nPictureHeight=32\r\n"
                                        "EndLevel=True\r\nClosedWhileGuarded=True\r\n");
    ASSERT_TRUE(Form.OpenElementFile(ElementPath("loin.elt")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("absente.bmp"));
    EXPECT_TRUE(Form.chkFinNiveau->isChecked());
    EXPECT_TRUE(Form.chkGardien->isChecked());
    EXPECT_TRUE(Form.ElementLines().contains("PictureWidth=64"));
    EXPECT_TRUE(Form.ElementLines().contains("OriginalFileName=C:\\Jeu\\absente.bmp"));
}

TEST_F(ElementFormTest, AFileThatCannotBeReadLeavesTheFormAsItWas) {
    Form.chkSecret->setChecked(true);
    EXPECT_FALSE(Form.OpenElementFile(ElementPath("absent.elt")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("absent.elt"));
    EXPECT_TRUE(Form.chkSecret->isChecked());
}

TEST_F(ElementFormTest, ClickingThePicturePicksTheTransparentColour) {
    ChooseTestPicture();
    EXPECT_EQ(Form.lblBitmap->text(), "essai.bmp");
    const auto sample = [this] { return Form.edtTransX->palette().color(QPalette::Base); };
    // The click's pixel (2,1) becomes the transparent colour, shown as the TransX edit's base
    // colour. (4,3) lies just past the 4 x 3 picture and changes nothing.
    QTest::mouseClick(Form.imgPicture, Qt::LeftButton, {}, QPoint(2, 1));
    EXPECT_EQ(Form.edtTransX->text(), "2");
    EXPECT_EQ(Form.edtTransY->text(), "1");
    EXPECT_EQ(sample(), QColor(120, 80, 200));
    Form.PickTransparentColour(4, 3); // just outside the picture
    EXPECT_EQ(Form.edtTransX->text(), "2");

    // Moving over the picture shows the colour under the mouse; leaving it, the chosen one.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 2), QPointF(0, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Form.imgPicture, &move);
    EXPECT_EQ(sample(), QColor(0, 160, 200));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form.imgPicture, &leave);
    EXPECT_EQ(sample(), QColor(120, 80, 200));
}

TEST_F(ElementFormTest, TheSoundBoxAsksForAFileWhenNoneIsNamed) {
    // An empty answer leaves the box unticked. The named sound need not exist, since data/snd is
    // never created, and it is written as a bare file name.
    Dialogs.openFiles.push_back(QString());
    Form.chkSon->click();
    EXPECT_FALSE(Form.chkSon->isChecked()); // no file answered: the box stays unticked
    Dialogs.openFiles.push_back(Root.path() + "/data/snd/tic.wav");
    Form.chkSon->click();
    EXPECT_TRUE(Form.chkSon->isChecked());
    EXPECT_EQ(Form.lblSon->text(), "tic.wav");
    EXPECT_TRUE(Form.ElementLines().contains("SoundFile=tic.wav"));
    Form.chkSon->click();
    // Only the two ticks opened a dialog.
    EXPECT_EQ(Dialogs.shown.size(), 2u); // unticking opens nothing
}

TEST_F(ElementFormTest, ANumberThatIsNotOneIsNotWritten) {
    WriteBytes(ElementPath("ancien.elt"), "EndLevel=True\r\n");
    Form.chkAnime->setChecked(true);
    // FPS counts only while Animated is ticked, so "douze" is checked, refused with value, key and
    // range, and the old file keeps its bytes.
    Form.edtFPS->setText("douze");
    EXPECT_FALSE(Form.WriteElementFile(ElementPath("ancien.elt")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("« douze » de FPS"));
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("de 0 à 1000"));
    EXPECT_EQ(ReadBytes(ElementPath("ancien.elt")), "EndLevel=True\r\n");
}

TEST_F(ElementFormTest, QuittingWithChangesAsksFirst) {
    // A close with no change asks nothing. After a change, Cancel keeps the window open, while Yes
    // saves through Save As, the form being untitled, and then closes.
    Form.show();
    EXPECT_TRUE(Form.close());
    Form.show();
    Form.chkSecret->setChecked(true);
    Dialogs.answers.push_back(editors::Answer::Cancel);
    EXPECT_FALSE(Form.close());
    Dialogs.answers.push_back(editors::Answer::Yes);
    Dialogs.saveFiles.push_back(ElementPath("secret.elt"));
    EXPECT_TRUE(Form.close());
    EXPECT_TRUE(ReadBytes(ElementPath("secret.elt")).contains("SecretPlace=True\r\n"));
}

TEST_F(ElementFormTest, TheDemoElementsWriteBackByteForByte) {
    // The demos come from BinDir, must open with no message, and must be rewritten byte for byte.
    for (const char* name : {"piece.elt", "teleporteur.elt", "coeur.elt"}) {
        SCOPED_TRACE(name);
        const QString demo = BinDir() + "/data/elt/" + name;
        ASSERT_TRUE(Form.OpenElementFile(demo));
        EXPECT_TRUE(Dialogs.Messages().isEmpty());
        ASSERT_TRUE(Form.WriteElementFile(ElementPath(name)));
        EXPECT_EQ(ReadBytes(ElementPath(name)), ReadBytes(demo));
    }
}

TEST_F(ElementFormTest, AnElementMadeHereLoadsInTheGame) {
    ChooseTestPicture();
    Form.chkTransparence->setChecked(true);
    Form.PickTransparentColour(1, 1);
    Form.rdbBonus->setChecked(true);
    Form.chkVie->setChecked(true);
    Form.edtVie->setText("-2");
    Form.chkMessage->setChecked(true);
    Form.edtMessage->setText("Aïe");
    Form.rdbMarcher->setChecked(true);
    SaveAs("aie.elt");

    QProcess inspect;
    // wobble-inspect loads the saved element under the temporary root and prints JSON, checked
    // only by substrings. The process gets 30 seconds.
    inspect.start(BinDir() + "/wobble-inspect", {"--root", Root.path(), "element", "aie.elt"});
    ASSERT_TRUE(inspect.waitForFinished(30000));
    const QString json = QString::fromUtf8(inspect.readAllStandardOutput());
    ASSERT_EQ(inspect.exitCode(), 0) << inspect.readAllStandardError().toStdString();
    for (const char* expected :
         {"\"UsesTransparency\": true", "\"PictureWidth\": 4", "\"LifeGiven\": -2",
          "\"MsgText\": \"Aïe\"", "\"MsgTime\": 2", "\"ActivationType\": 1", "\"TransX\": 1"}) {
        EXPECT_TRUE(json.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << json.toStdString();
    }
}

} // namespace

// Supplies the shared checks with a window factory, an edit that marks the document changed, a
// demo file and the "elt" extension.
EditorUnderTest ElementEditor() {
    return {[](ScriptedDialogs& dialogs) { return std::make_unique<ElementWindow>(dialogs); },
            [](editors::DocumentWindow& window) {
                static_cast<ElementWindow&>(window).chkSecret->click();
            },
            editors::DataDir() + "elt/piece.elt", "elt"};
}

TEST(ElementWindowDocument, LifeCycle) {
    CheckLifeCycle(ElementEditor());
}

TEST(ElementWindowDocument, Menus) {
    CheckMenus(ElementEditor());
}

TEST(ElementWindowDocument, FileNames) {
    CheckFileNames(ElementEditor());
}

// QByteArray::replace changes every occurrence, so "Width=abc" damages every key ending in Width.
// ReadElementFile wrapped by ThrowingReader serves as the reference reader for judging each
// damaged file.
TEST(ElementWindowDocument, DamagedFiles) {
    const QByteArray demo = FileBytes(editors::DataDir() + "elt/piece.elt");
    std::vector<DamagedFile> files = CommonDamage(demo);
    files.push_back({"missing picture", QByteArray(demo).replace("=piece.bmp", "=absente.bmp")});
    files.push_back({"non-numeric field", QByteArray(demo).replace("Width=", "Width=abc")});
    CheckDamagedFiles(ElementEditor(), files, ThrowingReader(ReadElementFile));
}
