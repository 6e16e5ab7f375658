/*
 * Drives the world editor window through its widgets and checks both what it shows and the binary
 * .wrd file it writes. The fixture gives each test a temporary root holding data/wrd, a set of
 * scripted dialogs and one window. Its helpers add a level by clicking the add button, selecting
 * the new last row and typing a name and file. They save by queuing a path for the save dialog.
 * The shared document checks run through WorldEditor; the byte-level tests read saved files at
 * fixed header offsets, or with TWorld and the wobble-inspect tool.
 */
#include "editors/atlassmith/WorldWindow.h"
#include "editors/common/EditorFiles.h"
#include "platform/Files.h"
#include "support/DocumentLifeCycle.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class WorldWindowTest : public testing::Test {
  protected:
    // Every WorldPath lies under data/wrd, so the folder must exist before any save; a fatal
    // assertion in SetUp stops the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath("data/wrd"));
    }

    QString WorldPath(const QString& name) const {
        return Root.path() + "/data/wrd/" + name + ".wrd";
    }

    // Level edits go to the current row, so tests select a level before typing into the level
    // fields.
    void Select(int row) { Window.levelList->setCurrentRow(row); }

    // A level named name, in the file name.lev.
    void AddNamedLevel(const QString& name) {
        Window.addLevelButton->click();
        // The new level is appended, so count() - 1 is its row; selecting it makes the name and
        // file edits that follow apply to it.
        Select(Window.levelList->count() - 1);
        Window.levelNameEdit->setText(name);
        Window.levelFileEdit->setText(name + ".lev");
    }

    void SaveAs(const QString& name) {
        Dialogs.saveFiles.push_back(WorldPath(name));
        // The joined messages are printed only when the save fails, showing whatever error the
        // window reported through the dialogs.
        ASSERT_TRUE(Window.SaveAs()) << Dialogs.Messages().join('\n').toStdString();
    }

    QTemporaryDir Root;
    ScriptedDialogs Dialogs;
    // Declared after Dialogs because members are built in declaration order, so the window
    // receives a dialog object that already exists.
    WorldWindow Window{Dialogs};
};

// Bundles, in order, a factory for the window, an edit that types one character into the world
// name to modify the document, the demo world to open and the extension.
EditorUnderTest WorldEditor() {
    return {[](ScriptedDialogs& dialogs) { return std::make_unique<WorldWindow>(dialogs); },
            [](editors::DocumentWindow& window) {
                QTest::keyClicks(static_cast<WorldWindow&>(window).worldNameEdit, "x");
            },
            editors::DataDir() + "wrd/aventure.wrd", "wrd"};
}

TEST(WorldWindowDocument, LifeCycle) {
    CheckLifeCycle(WorldEditor());
}

TEST(WorldWindowDocument, Menus) {
    CheckMenus(WorldEditor());
}

TEST(WorldWindowDocument, FileNames) {
    CheckFileNames(WorldEditor());
}

// Opened and saved again, a world is the same file: the game reads the same record.
TEST(WorldWindowDocument, TheDemoWorldsWriteBackByteForByte) {
    // Each demo world is copied into its own temporary folder, so Save overwrites the copy and
    // leaves the demo data untouched.
    for (const char* name : {"aventure.wrd", "cimes.wrd", "duels.wrd"}) {
        SCOPED_TRACE(name);
        const QByteArray demo = FileBytes(editors::DataDir() + "wrd/" + name);
        ASSERT_FALSE(demo.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(demo);
        file.close();
        ScriptedDialogs dialogs;
        WorldWindow window(dialogs);
        ASSERT_TRUE(window.OpenDocument(path));
        EXPECT_FALSE(window.IsModified());
        // Save writes back to the opened path, so the copy is compared with the demo bytes it
        // started from.
        ASSERT_TRUE(window.Save());
        EXPECT_EQ(FileBytes(path), demo);
    }
}

// A world is binary: its damages are a cut, bytes that are no world, and names it cannot hold.
TEST(WorldWindowDocument, DamagedFiles) {
    const QByteArray demo = FileBytes(editors::DataDir() + "wrd/aventure.wrd");
    std::vector<DamagedFile> files = CommonDamage(demo);
    // A world with no levels is 1042 bytes, as the header test shows, so 1042 + 528 lies inside
    // the first level's record; writing "../" there gives that level a file name with a folder,
    // which joins the common damages.
    files.push_back({"level file in a folder", QByteArray(demo).replace(1042 + 528, 3, "../")});
    CheckDamagedFiles(WorldEditor(), files,
                      ThrowingReader([](const std::string& path) { TWorld(path, false); }));
}

TEST_F(WorldWindowTest, StartsWithANewWorldAndTheLevelFieldsDisabled) {
    // An unsaved document has no file name, so the title uses the untitled name with the [*]
    // marker that Qt replaces by the modified sign.
    EXPECT_EQ(Window.windowTitle(), "Sans titre[*] — Éditeur de mondes");
    // Widened only as far as the identifiers need, and within a 1024-pixel screen.
    EXPECT_EQ(Window.height(), 391);
    EXPECT_GE(Window.width(), 914);
    EXPECT_LE(Window.width(), 1024);
    // A fresh world already carries a generated identifier shown as text.
    EXPECT_EQ(Window.worldGuidEdit->text().size(), 38);
    // With no level selected, every level control is off and only adding a level is possible.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Window.levelNameEdit, Window.requiredList, Window.availableBox,
             Window.deleteLevelButton, Window.levelDescriptionMemo}) {
        EXPECT_FALSE(control->isEnabled());
    }
    EXPECT_TRUE(Window.addLevelButton->isEnabled());
}

TEST_F(WorldWindowTest, NewWorldSavedWithoutLevelsIsAHeaderWithAnIdentifier) {
    Window.worldNameEdit->setText("Monde d'essai");
    SaveAs("essai");
    // After SaveAs, the field and the title show only the file name, not the full path.
    EXPECT_EQ(Window.fileNameEdit->text(), "essai.wrd");
    EXPECT_EQ(Window.windowTitle(), "essai.wrd[*] — Éditeur de mondes");
    QFile file(WorldPath("essai"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A world without levels is the header alone, 1042 bytes; the name starts at byte 2 (13 bytes
    // for the 13 characters of "Monde d'essai"), and the 16 bytes from 1026, the identifier, must
    // not all be zero.
    ASSERT_EQ(bytes.size(), 1042);
    EXPECT_EQ(bytes.mid(2, 13), "Monde d'essai");
    EXPECT_NE(bytes.mid(1026, 16), QByteArray(16, '\0'));
}

TEST_F(WorldWindowTest, TwoLevelsAddedInARowDifferInIdentifier) {
    // AddLevel is called directly, so both levels keep the default name; names may repeat but each
    // level gets its own identifier.
    Window.AddLevel();
    Window.AddLevel();
    ASSERT_EQ(Window.levelList->count(), 2);
    const TLevel* first = Window.World().Level(0);
    const TLevel* second = Window.World().Level(1);
    EXPECT_EQ(first->Name, "Nom du monde");
    EXPECT_EQ(second->Name, "Nom du monde");
    EXPECT_FALSE(IsNullGuid(first->Guid));
    EXPECT_NE(first->Guid, second->Guid);
}

TEST_F(WorldWindowTest, RenamingALevelUpdatesItsLine) {
    // The list line follows the name edit, and the selection stays on the renamed row.
    AddNamedLevel("Grotte");
    EXPECT_EQ(Window.levelList->item(0)->text(), "Grotte");
    EXPECT_EQ(Window.World().Level(0)->Name, "Grotte");
    EXPECT_EQ(Window.levelList->currentRow(), 0);
}

TEST_F(WorldWindowTest, DisponibleEmptiesTheRequiredListButKeepsRequired) {
    AddNamedLevel("Prairie");
    AddNamedLevel("Grotte");
    // The required list offers every level but the selected one: with Grotte selected, only
    // Prairie is listed.
    ASSERT_EQ(Window.requiredList->count(), 1);
    EXPECT_TRUE(Window.visibleBox->isEnabled());
    // Checking the line stores Prairie's identifier in Grotte's Required.
    Window.requiredList->item(0)->setCheckState(Qt::Checked);
    const TGuid prairie = Window.World().Level(0)->Guid;
    ASSERT_EQ(Window.World().Level(1)->Required, std::vector<TGuid>{prairie});

    // Marking the level available empties the list and disables the visibility box, but Required
    // stays in the model and, as the reread file shows, on disk.
    Window.availableBox->setChecked(true);
    EXPECT_EQ(Window.requiredList->count(), 0);
    EXPECT_FALSE(Window.visibleBox->isEnabled());
    EXPECT_TRUE(Window.World().Level(1)->Available);
    SaveAs("essai");

    const TWorld saved(QFile::encodeName(WorldPath("essai")).toStdString(), false);
    EXPECT_TRUE(saved.Level(1)->Available);
    EXPECT_EQ(saved.Level(1)->Required, std::vector<TGuid>{prairie});
}

TEST_F(WorldWindowTest, EachRequiredLineStandsForItsOwnLevel) {
    // Two levels share a name, so rows must be matched to levels by position or identifier, not by
    // name.
    AddNamedLevel("Pareil");
    AddNamedLevel("Pareil");
    AddNamedLevel("Final");
    // A requirement on a level of another world, which the list cannot show.
    TGuid elsewhere;
    elsewhere.Bytes[0] = 7;
    Window.World().Level(2)->Required = {elsewhere};
    Window.RefreshWindow();

    // Final is selected, so its list shows only the two Pareil levels; the foreign identifier has
    // no line.
    ASSERT_EQ(Window.requiredList->count(), 2);
    Window.requiredList->item(1)->setCheckState(Qt::Checked);
    // Checking row 1 adds only level 1's identifier, and the foreign one is kept in Required.
    const std::vector<TGuid> expected = {Window.World().Level(1)->Guid, elsewhere};
    EXPECT_EQ(Window.World().Level(2)->Required, expected);

    // After another rebuild the marks are worked out again from Required, and only row 1 matches.
    Window.RefreshWindow();
    EXPECT_EQ(Window.requiredList->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Window.requiredList->item(1)->checkState(), Qt::Checked);
}

TEST_F(WorldWindowTest, DeletingALevelRemovesItsLine) {
    AddNamedLevel("Prairie");
    AddNamedLevel("Grotte");
    // Row 0 is deleted while row 1 exists, so both the list and the model must move Grotte to row
    // 0.
    Select(0);
    Window.deleteLevelButton->click();
    ASSERT_EQ(Window.levelList->count(), 1);
    EXPECT_EQ(Window.levelList->item(0)->text(), "Grotte");
    EXPECT_EQ(Window.World().Level(0)->Name, "Grotte");
}

// Every kind of edit is one step: undone, the world is as before it; redone, as after it.
TEST_F(WorldWindowTest, EveryEditIsUndoneAndRedone) {
    // Grotte, row 1, is the level being edited, and its required list has Prairie as its only
    // line, which the required case checks.
    AddNamedLevel("Prairie");
    AddNamedLevel("Grotte");
    Select(1);
    // The setup edits already count as modifications, so each case measures only its own step on
    // the undo stack.
    ASSERT_TRUE(Window.IsModified());
    struct EditCase {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<EditCase> cases = {
        {"world name", [&] { QTest::keyClicks(Window.worldNameEdit, "Monde"); }},
        {"world description", [&] { QTest::keyClicks(Window.worldDescriptionMemo, "Il"); }},
        {"level name", [&] { QTest::keyClicks(Window.levelNameEdit, "s"); }},
        {"level file", [&] { QTest::keyClicks(Window.levelFileEdit, "g.lev"); }},
        {"required", [&] { Window.requiredList->item(0)->setCheckState(Qt::Checked); }},
        {"available", [&] { Window.availableBox->click(); }},
        {"multiplayer", [&] { Window.multiplayerBox->click(); }},
        {"level added", [&] { Window.addLevelButton->click(); }},
        {"level deleted", [&] { Window.deleteLevelButton->click(); }},
    };
    for (const EditCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The result is ignored; the call sits before the index is read and again after the edit.
        Window.IsModified();
        const int steps = Window.UndoStack().index();
        // Gathers every field an edit can touch, with Required reduced to its length, so one
        // comparison catches any change and any leftover after undo.
        const auto lines = [&] {
            QStringList all;
            all << QString::fromStdString(Window.World().Name)
                << QString::fromStdString(Window.World().Description);
            for (const auto& level : Window.World().Levels) {
                all << QString::fromStdString(level->Name)
                    << QString::fromStdString(level->FileName)
                    << QString::number(level->Required.size()) << QString::number(level->Available)
                    << QString::number(level->MultiPlayer);
            }
            return all;
        };
        const QStringList original = lines();
        test.edit();
        Window.IsModified();
        const QStringList edited = lines();
        ASSERT_NE(edited, original);
        // Each edit, whatever its widget, must push exactly one undo step.
        ASSERT_EQ(Window.UndoStack().index(), steps + 1);
        Window.UndoStack().undo();
        EXPECT_EQ(lines(), original);
        Window.UndoStack().redo();
        EXPECT_EQ(lines(), edited);
        // The cases share one world: adding makes three rows and deleting removes the selected
        // one; reselecting row 1, or the last row if fewer than two remain, keeps the next case
        // editing a level.
        Select(std::min(1, Window.levelList->count() - 1));
    }
}

TEST_F(WorldWindowTest, ADamagedFileIsReportedInFrenchAndTheOpenWorldStays) {
    // A level is added first so each failed open can be shown to leave the current world as it
    // was.
    AddNamedLevel("Prairie");
    QFile sample(editors::DataDir() + "wrd/aventure.wrd");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    struct DamageCase {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    // A file too short for a header; a cut 90 bytes into the first level, so 1042 + 90 = 1132 is
    // both the length and the offset the message reports; and a level file name overwritten with
    // two parent-folder steps.
    const std::vector<DamageCase> cases = {
        {"short header", QByteArray(100, '\1'), "fichier incomplet : 100 octets"},
        {"truncated level", whole.left(1042 + 90),
         "fichier incomplet : il s'arrête à l'octet 1132, dans le niveau 1"},
        {"level file with a folder",
         [&] {
             QByteArray bytes = whole;
             bytes.replace(1042 + 528, 6, "../../");
             return bytes;
         }(),
         "qui n'est pas un simple nom de fichier"},
    };
    for (const DamageCase& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = WorldPath("abime");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test.bytes);
        file.close();
        // The log is cleared on each pass so exactly one message is expected for each damaged
        // file.
        Dialogs.shown.clear();
        EXPECT_FALSE(Window.OpenDocument(path));
        ASSERT_EQ(Dialogs.Messages().size(), 1);
        EXPECT_TRUE(Dialogs.Messages().at(0).contains("abime.wrd"));
        EXPECT_TRUE(Dialogs.Messages().at(0).contains(QString::fromUtf8(test.expected)))
            << Dialogs.Messages().at(0).toStdString();
        ASSERT_EQ(Window.levelList->count(), 1);
        EXPECT_EQ(Window.levelList->item(0)->text(), "Prairie");
    }
}

TEST_F(WorldWindowTest, AFailedSaveIsReportedInFrenchAndKeepsTheChanges) {
    Window.worldNameEdit->setText("Perdu");
    // The folder "absent" is never created, so the write fails; the message names the file and the
    // change stays unsaved.
    EXPECT_FALSE(Window.SaveDocument(Root.path() + "/absent/essai.wrd"));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("essai.wrd"));
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("introuvable"));
    EXPECT_TRUE(Window.IsModified());
}

// What the world file cannot hold whole is refused with the field and its limit; what fits
// exactly is saved whole. Nothing saved before is lost.
TEST_F(WorldWindowTest, WhatTheFileCannotHoldIsRefused) {
    // A saved baseline with one level; every refused case must leave this file's bytes unchanged.
    AddNamedLevel("Prairie");
    SaveAs("essai");
    struct LimitCase {
        const char* name;
        std::function<void()> edit;
        const char* message; // empty: saved
    };
    // 512 bytes is the most a world description holds, so the first case saves and becomes the new
    // baseline; 300 line ends are reported as 600 bytes, two bytes each, which passes 512;
    // Required gets 65 copies of the world's own identifier, and only the count is checked against
    // 64.
    const std::vector<LimitCase> cases = {
        {"world description of 512 bytes",
         [&] { Window.worldDescriptionMemo->setPlainText(QString(512, 'a')); }, ""},
        {"world description of 513 bytes",
         [&] { Window.worldDescriptionMemo->setPlainText(QString(513, 'a')); },
         "La description du monde fait 513 octets"},
        {"level description with line ends past 512 bytes",
         [&] { Window.levelDescriptionMemo->setPlainText(QString(300, '\n')); },
         "La description du niveau « Prairie » fait 600 octets"},
        {"level file in a folder", [&] { Window.levelFileEdit->setText("../../x.lev"); },
         "sans dossier"},
        {"level without a file", [&] { Window.levelFileEdit->clear(); },
         "Le niveau « Prairie » n'a pas de nom de fichier"},
        {"65 required levels",
         [&] { Window.World().Level(0)->Required.resize(65, Window.World().Guid); }, "au plus 64"},
    };
    for (const LimitCase& test : cases) {
        SCOPED_TRACE(test.name);
        QFile file(WorldPath("essai"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is read before the edit so a refused save can be compared with it byte for
        // byte.
        const QByteArray saved = file.readAll();
        file.close();
        Dialogs.shown.clear();
        test.edit();
        const bool expectSaved = std::string(test.message).empty();
        EXPECT_EQ(Window.Save(), expectSaved);
        if (expectSaved) {
            EXPECT_TRUE(Dialogs.Messages().isEmpty());
            const TWorld read(QFile::encodeName(WorldPath("essai")).toStdString(), false);
            EXPECT_EQ(read.Description, Window.World().Description);
        } else {
            ASSERT_EQ(Dialogs.Messages().size(), 1);
            EXPECT_TRUE(Dialogs.Messages().at(0).contains(QString::fromUtf8(test.message)))
                << Dialogs.Messages().at(0).toStdString();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), saved);
            file.close();
            // Revert asks first; the queued true accepts, so the saved world is reloaded and the
            // next case starts from what is on disk.
            Dialogs.confirms.push_back(true);
            ASSERT_TRUE(Window.Revert());
        }
        // Row 0 is selected again so the level edits of the next case reach Prairie.
        Select(0);
    }
}

// The game lists data/wrd/*.wrd for its world menu and reads each with its world module; the
// inspection tool reads the world as the game does.
TEST_F(WorldWindowTest, AWorldMadeHereIsListedAndReadByTheGame) {
    Window.worldNameEdit->setText("Atelier");
    AddNamedLevel("Prairie");
    Window.levelFileEdit->setText("premiers_pas.lev");
    Window.availableBox->setChecked(true);
    SaveAs("atelier");

    // ListFiles is given the data/wrd folder and the .wrd extension, as the game's world menu uses
    // them; the new file must be among the results.
    const auto listed =
        platform::ListFiles(QFile::encodeName(Root.path() + "/data/wrd/").toStdString(), ".wrd");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "atelier.wrd"), listed.end());

    QProcess inspect;
    // The tool is found through WOBBLE_BIN_DIR and reads atelier.wrd from the temporary root; the
    // test waits up to 30 seconds for it.
    inspect.start(QString::fromLocal8Bit(qgetenv("WOBBLE_BIN_DIR")) + "/wobble-inspect",
                  {"--root", Root.path(), "world", "atelier.wrd"});
    ASSERT_TRUE(inspect.waitForFinished(30000));
    const QString json = QString::fromUtf8(inspect.readAllStandardOutput());
    EXPECT_EQ(inspect.exitCode(), 0) << inspect.readAllStandardError().toStdString();
    // The JSON must carry the world name, the level file name and the level's identifier as text.
    EXPECT_TRUE(json.contains("\"Name\": \"Atelier\""));
    EXPECT_TRUE(json.contains("\"FileName\": \"premiers_pas.lev\""));
    EXPECT_TRUE(json.contains(QString::fromStdString(GuidToText(Window.World().Level(0)->Guid))));
}

} // namespace
