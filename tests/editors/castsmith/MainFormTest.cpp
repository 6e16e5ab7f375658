/*
 * Exercises the character editor window through its named widgets: movements, sprites, numeric
 * fields, the frame picker, the shot point, saving by kind, opening and quitting. Each test works
 * on FormFixture's shown window and scripted dialogs, queuing answers and file paths before the
 * action that consumes them. The frame picker is also tested on its own, and the shared document
 * checks run through CharacterEditor. The last test compares the game reader's record of several
 * variants of the demo player file before opening and after saving.
 */
#include "FormFixture.h"
#include "support/DocumentLifeCycle.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

using namespace castsmith;

namespace {

class MainFormTest : public FormFixture {};

} // namespace

TEST_F(MainFormTest, ComboBoxAddsOneMovementPerChosenOrConfirmedName) {
    ShowPage(CharacterWindow::kPageMouvements);
    QComboBox* combo = Find<QComboBox>("ComboMoveName");
    // Typing alone adds nothing; only Return or a chosen line adds a movement, and the combo text
    // is cleared afterwards.
    QTest::keyClicks(combo, "nag");
    EXPECT_TRUE(form.Perso().Mouvements.empty());
    QTest::keyClicks(combo, "e");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(combo->currentText().isEmpty());

    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // Row 6 of the combo's model is "saut avant", as the expected list shows; clicking its
    // rectangle in the open popup chooses it.
    const QModelIndex sautAvant = combo->model()->index(6, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(sautAvant).center());

    EXPECT_EQ(MovementNames(), QStringList({"nage", "saut avant"}));
    const TMouvement& added = form.Perso().Mouvements.back();
    // A new movement starts with Speed 1 and Direction -1 and becomes the shown movement.
    EXPECT_EQ(added.Speed, 1);
    EXPECT_EQ(added.Direction, -1);
    EXPECT_EQ(Find<QLabel>("lblMoveName")->text(), QStringLiteral("saut avant"));
}

TEST_F(MainFormTest, DeletingMovementsMovesTheSelectionAndKeepsSprites) {
    AddSprite("bebe_repos.bmp");
    AddMovements({"un", "deux", "trois"});
    ShowPage(CharacterWindow::kPageSprites);
    QListWidget* used = Find<QListWidget>("CheckSpritesUsed");
    ASSERT_EQ(used->count(), 3);
    // Three movements share one sprite; ticking row 2 ties the sprite to "trois".
    used->item(2)->setCheckState(Qt::Checked);

    ShowPage(CharacterWindow::kPageMouvements);
    QListWidget* list = Find<QListWidget>("lstMouvements");
    // The last movement added is the current one.
    EXPECT_EQ(list->currentRow(), 2);
    list->setCurrentRow(0);
    Find<QPushButton>("DeleteMoveButton")->click();
    // Deleting row 0 keeps the selection at row 0, now "deux", and "trois", now at index 1, still
    // uses sprite 0.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Find<QLabel>("lblMoveName")->text(), QStringLiteral("deux"));
    EXPECT_EQ(SpriteOfMouvement(form.Perso(), 1), 0); // "trois" keeps its sprite

    list->setCurrentRow(1);
    Find<QPushButton>("DeleteMoveButton")->click();
    EXPECT_EQ(MovementNames(), QStringList({"deux"}));
    EXPECT_EQ(list->currentRow(), 0);
    // Deleting "trois" also removes it from the sprite's UsedBy list.
    EXPECT_TRUE(form.Perso().Sprites[0].UsedBy.empty());
}

TEST_F(MainFormTest, DeletingTheLastOfThreeMovementsSelectsTheSecond) {
    AddMovements({"a", "b", "c"});
    QListWidget* list = Find<QListWidget>("lstMouvements");
    list->setCurrentRow(2);
    Find<QPushButton>("DeleteMoveButton")->click();
    // Deleting the last of three selects the new last row, 1.
    EXPECT_EQ(MovementNames(), QStringList({"a", "b"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(Find<QLabel>("lblMoveName")->text(), QStringLiteral("b"));
}

TEST_F(MainFormTest, MovementControlsEditTheSelectedMovement) {
    AddMovements({"a", "b"});
    Find<QListWidget>("lstMouvements")->setCurrentRow(0);
    Type("edtMoveSpeed", "250");
    Type("edtImpulseJump", "-40");
    // Direction button 2 gives Direction 1 and options button 1 sets Down; only the selected
    // movement changes, so movement 1 keeps Speed 1.
    Find<QButtonGroup>("rdgDirectionMove")->button(2)->click();
    Find<QButtonGroup>("rdgOptionsMove")->button(1)->click();
    Find<QCheckBox>("chkDerapage")->click();
    const TMouvement& a = form.Perso().Mouvements[0];
    EXPECT_EQ(a.Speed, 250);
    EXPECT_EQ(a.Jump, -40);
    EXPECT_EQ(a.Direction, 1);
    EXPECT_TRUE(a.Down);
    EXPECT_TRUE(a.Derapage);
    EXPECT_EQ(form.Perso().Mouvements[1].Speed, 1);
    EXPECT_TRUE(Find<QCheckBox>("chkDerapage")->isChecked());
}

TEST_F(MainFormTest, ATextThatIsNoNumberIsRefusedAndThePreviousValueStays) {
    ClickType(0);
    // A text that is no number raises one message naming it, and the field shows the kept value 3
    // again.
    Type("edtPlayVieDef", "beaucoup");
    EXPECT_EQ(form.Perso().Life, 3);
    EXPECT_EQ(Find<QLineEdit>("edtPlayVieDef")->text(), QStringLiteral("3"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("beaucoup")));

    // An empty text on this field raises no message and leaves MaxLife at 15.
    Type("edtPlayVieMax", "");
    EXPECT_EQ(form.Perso().MaxLife, 15);
    EXPECT_EQ(dialogs.Messages().size(), 1);

    ClickType(1);
    Type("edtEnnVertMovement", ""); // this one converts even an empty text
    // The empty text on that field does raise a message, bringing the count to 2.
    EXPECT_EQ(dialogs.Messages().size(), 2);
    // Negative numbers are accepted: StartLife becomes -1.
    Type("edtEnnVieStart", "-1");
    EXPECT_EQ(form.Perso().StartLife, -1);
}

TEST_F(MainFormTest, TypeChoiceGivesDefaultsAndItsSoundList) {
    // Choosing enemy empties the weapon and shows four sound lines, each a label, a dash and a
    // file name.
    ClickType(1);
    EXPECT_TRUE(form.Perso().Arme.isEmpty());
    QListWidget* sounds = Find<QListWidget>("lboxSound");
    ASSERT_EQ(sounds->count(), 4);
    EXPECT_EQ(sounds->item(2)->text(), QStringLiteral("TOUCHE LE JOUEUR - "));
    // Clicking the line opens a file dialog; only the file name of the chosen path is stored and
    // shown.
    dialogs.openFiles.push_back(QStringLiteral("/ailleurs/snd/aie.wav"));
    QTest::mouseClick(sounds->viewport(), Qt::LeftButton, {},
                      sounds->visualItemRect(sounds->item(2)).center());
    EXPECT_EQ(form.Perso().Sons[kSoundTouchesPlayer], QStringLiteral("aie.wav"));
    EXPECT_EQ(sounds->item(2)->text(), QStringLiteral("TOUCHE LE JOUEUR - aie.wav"));

    // Back to player, the life defaults return, three sound lines show and the enemy fields are
    // disabled.
    ClickType(0);
    EXPECT_EQ(form.Perso().Life, 3);
    EXPECT_EQ(form.Perso().MaxLife, 15);
    ASSERT_EQ(sounds->count(), 3);
    EXPECT_EQ(sounds->item(0)->text(), QStringLiteral("SAUT - "));
    EXPECT_FALSE(Find<QLineEdit>("edtEnnVieStart")->isEnabled());
}

TEST_F(MainFormTest, SpriteControlsActOnlyOnASelectedSpriteTheFirstIncluded) {
    ShowPage(CharacterWindow::kPageSprites);
    // With no sprite yet, these edits must change nothing, and Sprites stays empty.
    Type("edtFPS", "30");
    Find<QCheckBox>("chkSprUsesTransparency")->click();
    EXPECT_TRUE(form.Perso().Sprites.empty());

    AddSprite("bebe_repos.bmp");
    // The click turns transparency off, so a new sprite starts transparent; the edits that follow
    // go to sprite 0.
    Find<QCheckBox>("chkSprUsesTransparency")->click();
    Type("edtSprTransColorX", "5");
    Type("edtFPS", "30");
    const TSprite& first = form.Perso().Sprites[0];
    EXPECT_FALSE(first.Transparent);
    EXPECT_EQ(first.TransColorX, 5);
    EXPECT_EQ(first.FPS, 30);
    // The picture's own size, read when the page shows it.
    EXPECT_EQ(first.PictureWidth, 218);
    EXPECT_EQ(first.PictureHeight, 72);
}

TEST(FramePicker, CornersFollowThePickStates) {
    QImage picture(218, 72, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // With a 218-pixel picture the picker fits 4 frames in a row.
    FramePicker picker(picture, {218, 72, 4, 52, 68, 2});
    EXPECT_EQ(picker.PerRow(), 4);
    EXPECT_EQ(picker.State(), FramePicker::PickState::WaitingFirstCorner);
    // Two clicks set both corners; a third click starts a new pick with itself as the first
    // corner.
    picker.PictureMouseDown({10, 12});
    EXPECT_EQ(picker.State(), FramePicker::PickState::WaitingSecondCorner);
    picker.PictureMouseDown({40, 60});
    EXPECT_EQ(picker.State(), FramePicker::PickState::Done);
    EXPECT_EQ(picker.Corner1(), QPoint(10, 12));
    EXPECT_EQ(picker.Corner2(), QPoint(40, 60));
    picker.PictureMouseDown({3, 4});
    EXPECT_EQ(picker.State(), FramePicker::PickState::WaitingSecondCorner);
    EXPECT_EQ(picker.Corner1(), QPoint(3, 4));

    // The box is drawn in each of the four frames, and nowhere past them.
    // Room for five frames, four of them used.
    QImage wide(272, 72, QImage::Format_RGB32);
    wide.fill(Qt::white);
    FramePicker showing(wide, {272, 72, 4, 52, 68, 2});
    EXPECT_EQ(showing.PerRow(), 5);
    showing.ShowBox({5, 5}, {20, 30});
    const QImage overlay = showing.Overlay();
    for (int frame = 0; frame < 4; ++frame) {
        // Frames are checked 54 pixels apart from x = 5; the fifth slot, at 5 + 4 * 54 = 221,
        // stays white because only four frames are used.
        EXPECT_NE(overlay.pixel(5 + frame * 54, 10), qRgb(255, 255, 255)) << frame;
    }
    EXPECT_EQ(overlay.pixel(5 + 4 * 54, 10), qRgb(255, 255, 255));

    // Numbers at the ends of the integer range draw without overflowing.
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // Every parameter and every corner sits at an int limit, yet the overlay must keep the
    // picture's size.
    FramePicker extreme(picture, {218, 72, most, most, most, most});
    extreme.ShowBox({most, least}, {least, most});
    EXPECT_EQ(extreme.Overlay().size(), picture.size());
}

TEST_F(MainFormTest, PickerOkAndCancelRules) {
    // The type is set to enemy first; chkEnnConsistant is then used by the cases.
    ClickType(1);
    AddSprite("bebe_repos.bmp");
    struct Case {
        const char* name;
        bool consistant;
        bool ok;
        QPoint first, second;
        std::vector<int> box;
    };
    // The cases share one sprite: the first sets the box to 8, 6, 30, 40 from corners given
    // bottom-right first; a cancel, a corner with a 0 coordinate and consistency off must each
    // leave it so.
    const Case cases[] = {
        {"OK takes the normalised box", true, true, {30, 40}, {8, 6}, {8, 6, 30, 40}},
        {"Cancel", true, false, {2, 2}, {9, 9}, {8, 6, 30, 40}},
        {"a corner at 0", true, true, {0, 5}, {9, 9}, {8, 6, 30, 40}},
        {"not consistent", false, true, {2, 2}, {9, 9}, {8, 6, 30, 40}},
    };
    QLabel* preview = Find<QLabel>("PrevSprite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Find<QCheckBox>("chkEnnConsistant")->isChecked() != c.consistant) {
            Find<QCheckBox>("chkEnnConsistant")->click();
        }
        bool shown = false;
        // runPicker receives the picker when the preview is clicked; this one clicks both corners
        // and returns the case's answer.
        form.runPicker = [&](FramePicker& picker) {
            shown = true;
            picker.PictureMouseDown(c.first);
            picker.PictureMouseDown(c.second);
            return c.ok;
        };
        QTest::mouseClick(preview, Qt::LeftButton);
        EXPECT_TRUE(shown);
        const TSprite& p = form.Perso().Sprites[0];
        EXPECT_EQ(std::vector<int>({p.TopLeftX, p.TopLeftY, p.BottomRightX, p.BottomRightY}),
                  c.box);
    }
    // The accepted bottom edge, 40, also shows in its field.
    EXPECT_EQ(Find<QLineEdit>("edtBottomY")->text(), QStringLiteral("40"));
}

TEST_F(MainFormTest, ShotPointIsPlacedByAClickOnTheFrame) {
    AddSprite("bebe_repos.bmp");
    ShowPage(CharacterWindow::kPageTir);
    QLabel* frame = Find<QLabel>("ShootStart");
    // The zoom is the label width divided by the frame width, so a click at 20 and 30 times the
    // zoom maps back to frame point 20, 30.
    const int zoom = frame->width() / form.Perso().Sprites[0].FrameWidth;
    ASSERT_GE(zoom, 1);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(20 * zoom, 30 * zoom));
    EXPECT_EQ(form.Perso().Sprites[0].ShootStartX, 20);
    EXPECT_EQ(form.Perso().Sprites[0].ShootStartY, 30);
    EXPECT_EQ(Find<QLineEdit>("edtShootStartY")->text(), QStringLiteral("30"));
}

TEST_F(MainFormTest, AnEnemyIsSavedAsEnmAndAPlayerAsPrs) {
    TempDir dir;
    // The type is never chosen here, so Save asks with the enemy filter and suffix, and
    // SavingDialogs adds .enm to the bare name "sanstype".
    AddMovements({"m"});
    dialogs.saveFiles.push_back(QString::fromStdString(dir.Path() + "sanstype"));
    EXPECT_TRUE(form.Save());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Fichiers ennemi (*.enm)"));
    EXPECT_EQ(dialogs.lastSuffix, QStringLiteral("enm"));
    const QString saved = QString::fromStdString(dir.Path() + "sanstype.enm");
    EXPECT_TRUE(FileBytes(saved).startsWith("TypePerso=Ennemi\r\nStartLife=0\r\n"));
    EXPECT_EQ(form.FilePath(), saved);

    // A player given a name with the enemy's extension gets its own.
    ClickType(0);
    dialogs.saveFiles.push_back(QString::fromStdString(dir.Path() + "heros.enm"));
    EXPECT_TRUE(form.SaveAs());
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Fichiers joueur (*.prs)"));
    EXPECT_EQ(form.FilePath(), QString::fromStdString(dir.Path() + "heros.prs"));

    // Saving again writes to the same file without asking.
    const size_t shown = dialogs.shown.size();
    EXPECT_TRUE(form.Save());
    EXPECT_EQ(dialogs.shown.size(), shown);
}

TEST_F(MainFormTest, AFileThatCannotBeReadIsReportedAndTheCharacterStays) {
    TempDir dir;
    AddMovements({"garde"});
    const QString bad = QString::fromStdString(
        dir.Write("casse.prs", "TypePerso=Joueur\r\n[Sa.bmp]\r\nFPS=douze\r\n"));
    // The form has unsaved changes; the queued No answers the question asked before the file is
    // opened.
    dialogs.answers.push_back(editors::Answer::No);
    dialogs.openFiles.push_back(bad);
    form.OpenWithDialog();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("casse.prs")));
    EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("3")));
    EXPECT_EQ(MovementNames(), QStringList({"garde"}));
    EXPECT_TRUE(form.FilePath().isEmpty());

    // With Cancel, the open stops; no queued open path remains afterwards.
    dialogs.answers.push_back(editors::Answer::Cancel);
    form.OpenWithDialog();
    EXPECT_TRUE(dialogs.openFiles.empty());
}

TEST_F(MainFormTest, OpeningAndSavingGivesTheSameBytes) {
    TempDir dir;
    const QString source = editors::DataDir() + QStringLiteral("enm/pikou.enm");
    const QString copy = QString::fromStdString(dir.Path() + "pikou.enm");
    ASSERT_TRUE(QFile::copy(source, copy));
    ASSERT_TRUE(form.OpenDocument(copy));
    EXPECT_EQ(form.FilePath(), copy); // Save writes back to the file opened
    EXPECT_EQ(form.Perso().TypePerso, kEnnemi);
    ShowPage(CharacterWindow::kPageSprites);
    EXPECT_GT(Find<QListWidget>("lstSprites")->count(), 0);
    EXPECT_TRUE(form.Save());
    // Saving the opened demo enemy must write exactly the demo bytes.
    EXPECT_EQ(FileBytes(copy), FileBytes(source));
}

TEST_F(MainFormTest, QuitAsksAndNothingIsLostWhenTheSaveDoesNotHappen) {
    AddMovements({"m"});
    // Cancel at the question keeps the window open, Yes with a cancelled save dialog keeps it open
    // too, and only No closes it without saving.
    dialogs.answers.push_back(editors::Answer::Cancel);
    EXPECT_FALSE(form.close());
    dialogs.answers.push_back(editors::Answer::Yes);
    dialogs.saveFiles.push_back(QString()); // the save dialog is cancelled
    EXPECT_FALSE(form.close());
    dialogs.answers.push_back(editors::Answer::No);
    EXPECT_TRUE(form.close());
}

TEST_F(MainFormTest, OddFrameNumbersNeitherBreakTheShotPageNorThePicker) {
    AddSprite("bebe_repos.bmp");
    // Zero, negative and near-maximum frame sizes, each with a near-maximum frame count.
    const char* cases[][2] = {{"0", "0"}, {"-5", "-3"}, {"2000000000", "2000000000"}};
    for (const auto& [width, height] : cases) {
        SCOPED_TRACE(width);
        ShowPage(CharacterWindow::kPageSprites);
        Type("edtSprFrameWidth", width);
        Type("edtSprFrameHeight", height);
        Type("edtSprFramesCount", "2000000000");
        // This hook only checks that an overlay was built, then cancels.
        form.runPicker = [](FramePicker& picker) {
            EXPECT_FALSE(picker.Overlay().isNull());
            return false;
        };
        QTest::mouseClick(Find<QLabel>("PrevSprite"), Qt::LeftButton);
        ShowPage(CharacterWindow::kPageTir);
        QTest::mouseClick(Find<QLabel>("ShootStart"), Qt::LeftButton, {}, QPoint(3, 3));
    }
    // None of these values may raise a message.
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

namespace castsmith {
namespace {

// Bundles a factory for the window, an edit that adds the movement "garde" to modify it, the demo
// enemy and the enm extension.
EditorUnderTest CharacterEditor() {
    return {[](ScriptedDialogs& dialogs) { return std::make_unique<CharacterWindow>(dialogs); },
            [](editors::DocumentWindow& window) {
                window.findChild<QLineEdit*>("edtMoveName")->setText("garde");
                window.findChild<QPushButton*>("AddMoveButton")->click();
            },
            editors::DataDir() + "enm/pikou.enm", "enm"};
}

TEST(CharacterWindowDocument, LifeCycle) {
    CheckLifeCycle(CharacterEditor());
}

TEST(CharacterWindowDocument, Menus) {
    CheckMenus(CharacterEditor());
}

TEST(CharacterWindowDocument, FileNames) {
    CheckFileNames(CharacterEditor());
}

TEST(CharacterWindowDocument, DamagedFiles) {
    const QByteArray demo = FileBytes(editors::DataDir() + "enm/pikou.enm");
    std::vector<DamagedFile> files = CommonDamage(demo);
    // Two damages join the common ones: a picture name that does not exist and an FPS value that
    // is no number; the game's enemy reader is run on them alongside.
    files.push_back({"missing picture", QByteArray(demo).replace("pikou_g.bmp", "absente.bmp")});
    files.push_back({"non-numeric field", QByteArray(demo).replace("FPS=", "FPS=abc")});
    CheckDamagedFiles(CharacterEditor(), files, ThrowingReader([](const std::string& path) {
                          ReadCharacterFile(path, TCharacterKind::Enemy);
                      }));
}

} // namespace
} // namespace castsmith

namespace {

// Windows-1252 text as UTF-16 LE with its mark.
QByteArray Utf16(const QByteArray& text) {
    // The FF FE mark, then each byte followed by a zero byte as a 16-bit little-endian unit.
    QByteArray bytes("\xFF\xFE", 2);
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

} // namespace

// Opening a character and saving it gives the game the same character, or the editor refuses
// the file with a French message and writes nothing.
TEST_F(MainFormTest, OpenThenSaveKeepsWhatTheGameReads) {
    QByteArray demo = FileBytes(editors::DataDir() + QStringLiteral("prs/bebe.prs"));
    ASSERT_FALSE(demo.isEmpty());
    QByteArray boxes = demo;
    const qsizetype crouch = boxes.indexOf("[Sbebe_baisse_d.bmp]");
    ASSERT_GT(crouch, 0);
    // Only the crouch sprite's TopLeftY=14, searched after its section header, becomes 40; 11 is
    // the length of "TopLeftY=14".
    boxes.replace(boxes.indexOf("TopLeftY=14", crouch), 11, "TopLeftY=40");
    QByteArray twoSprites = demo;
    // A second Sprite line under the same movement, a file the editor refuses.
    twoSprites.replace("Sprite=bebe_repos.bmp", "Sprite=bebe_repos.bmp\r\nSprite=bebe_saut.bmp");
    // The variants cover a UTF-8 mark, UTF-16, upper-case booleans, different boxes per sprite and
    // a file cut 40 bytes short, all of which must open, and the two-sprite movement, which must
    // be refused.
    const struct {
        const char* name;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + demo, false},
        {"UTF-16", Utf16(demo), false},
        {"upper-case booleans", QByteArray(demo).replace("=True", "=TRUE"), false},
        {"a box per sprite", boxes, false},
        {"truncated last section", demo.left(demo.size() - 40), false},
        {"a movement naming two sprites", twoSprites, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString path = QString::fromStdString(dir.Write("perso.prs", c.bytes.toStdString()));
        // The game's reader reads every case before the editor touches it, the refused one
        // included; an opened file must read back the same after saving.
        const TCharacterRecord before =
            ReadCharacterFile(path.toStdString(), TCharacterKind::Player);
        const qsizetype messages = dialogs.Messages().size();
        // A refused file raises one more message and keeps the bytes it was written with.
        if (c.refused) {
            EXPECT_FALSE(form.OpenDocument(path));
            ASSERT_EQ(dialogs.Messages().size(), messages + 1);
            EXPECT_TRUE(dialogs.Messages().back().contains(QStringLiteral("n'est pas ouvert")));
            EXPECT_EQ(FileBytes(path), c.bytes);
            continue;
        }
        ASSERT_TRUE(form.OpenDocument(path));
        ASSERT_TRUE(form.Save());
        EXPECT_EQ(ReadCharacterFile(path.toStdString(), TCharacterKind::Player), before);
    }
}
