/*
 * Tests TWorldForm, the world editor, on a temporary root whose data/wrd folder serves as its
 * WorldFolder, with ScriptedDialogs supplying typed names, answers and file choices and recording
 * messages. A world is always started through NewWorld, which needs a queued name, and levels are
 * then added, selected and edited through the form's widgets, which write into the World() model.
 * The checks cover the empty starting state, the File menu, the byte layout of a saved world,
 * level identifiers, the required-levels list, refused names and paths, failed reads and saves,
 * and closing with changes. The last test lists the saved file as the game does and reads it with
 * the wobble-inspect process.
 */
#include "editors/atlassmith/WorldForm.h"
#include "platform/Files.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class WorldFormTest : public testing::Test {
  protected:
    void SetUp() override {
        // WorldFolder ends with a slash because WorldPath appends the name directly.
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath("data/wrd"));
        Form.WorldFolder = Root.path() + "/data/wrd/";
    }

    // A new world named name, through the "Nouveau" command.
    void NewWorld(const QString& name) {
        // The name must be queued before NewWorld, which asks for it through the dialogs.
        Dialogs.inputs.push_back(name);
        Form.NewWorld();
        // A fatal assertion in a helper returns only from the helper, not from the calling test.
        ASSERT_NE(Form.World(), nullptr);
    }

    QString WorldPath(const QString& name) const { return Form.WorldFolder + name + ".wrd"; }

    void Select(int row) { Form.lstLevels->setCurrentRow(row); }

    void AddNamedLevel(const QString& name) {
        Form.AddLevel();
        // Selecting the new last row makes the name edit apply to that level and no other.
        Select(Form.lstLevels->count() - 1);
        Form.edtLevelName->setText(name);
    }

    QTemporaryDir Root;
    // Declared before Form, which is built with a reference to it.
    ScriptedDialogs Dialogs;
    TWorldForm Form{Dialogs};
};

TEST_F(WorldFormTest, StartsWithNoWorldAndEveryFieldDisabled) {
    EXPECT_EQ(Form.windowTitle(), "WobbleWick - Éditeur de mondes");
    EXPECT_EQ(Form.size(), QSize(914, 391));
    for (QWidget* control : std::initializer_list<QWidget*>{
             Form.edtWorldName, Form.memWorldDescription, Form.lstLevels, Form.edtLevelName,
             Form.lstRequired, Form.chkDisponible, Form.btnAjouterNiveau}) {
        EXPECT_FALSE(control->isEnabled());
    }
}

TEST_F(WorldFormTest, TheFileMenuCarriesItsShortcuts) {
    QStringList commands;
    for (const QAction* command : Form.menuBar()->actions().at(0)->menu()->actions()) {
        commands << command->text() + " " + command->shortcut().toString();
    }
    const QStringList expected = {"Nouveau Ctrl+N", "&Ouvrir... Ctrl+O", "&Enregistrer Ctrl+S",
                                  "Quitter Ctrl+Q"};
    EXPECT_EQ(Form.menuBar()->actions().at(0)->text(), "&Fichier");
    EXPECT_EQ(commands, expected);
}

TEST_F(WorldFormTest, NewWorldSavedWithoutLevelsIsAHeaderWithAnIdentifier) {
    NewWorld("essai");
    EXPECT_EQ(Dialogs.shown.at(0).title, "Nom du fichier");
    EXPECT_EQ(Dialogs.shown.at(0).text, "Saisissez le nom du fichier (sans l'extension)");
    // The world exists only in memory until SaveWorld.
    EXPECT_FALSE(QFileInfo::exists(WorldPath("essai"))); // nothing is written before saving
    EXPECT_TRUE(Form.edtWorldName->isEnabled());
    EXPECT_EQ(Form.edtWorldGuid->text().size(), 38);
    EXPECT_EQ(Form.edtFileName->text(), "essai.wrd");

    Form.edtWorldName->setText("Monde d'essai");
    ASSERT_TRUE(Form.SaveWorld());
    QFile file(WorldPath("essai"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An empty world is 1042 bytes: the name starts at offset 2 (13 bytes for "Monde d'essai") and
    // the last 16 bytes, offsets 1026 to 1041, hold a non-zero identifier.
    ASSERT_EQ(bytes.size(), 1042);
    EXPECT_EQ(bytes.mid(2, 13), "Monde d'essai");
    EXPECT_NE(bytes.mid(1026, 16), QByteArray(16, '\0'));
}

TEST_F(WorldFormTest, NewAnsweredEmptyOrWithAFolderMakesNoWorld) {
    for (const QString& answer : {QString(), QStringLiteral("../ailleurs")}) {
        Dialogs.inputs.push_back(answer);
        Form.NewWorld();
        EXPECT_EQ(Form.World(), nullptr) << answer.toStdString();
    }
    // Both answers leave no world, and only one message is shown for the two of them.
    EXPECT_EQ(Dialogs.Messages().size(), 1);
}

TEST_F(WorldFormTest, TwoLevelsAddedInARowDifferInIdentifier) {
    NewWorld("essai");
    Form.AddLevel();
    Form.AddLevel();
    ASSERT_EQ(Form.lstLevels->count(), 2);
    const TLevel* first = Form.World()->Level(0);
    const TLevel* second = Form.World()->Level(1);
    // Both levels take the same default name, so only their identifiers tell them apart.
    EXPECT_EQ(first->Name, "Nom du monde");
    EXPECT_EQ(second->Name, "Nom du monde");
    EXPECT_FALSE(IsNullGuid(first->Guid));
    EXPECT_NE(first->Guid, second->Guid);
}

TEST_F(WorldFormTest, RenamingALevelUpdatesItsLine) {
    NewWorld("essai");
    AddNamedLevel("Grotte");
    EXPECT_EQ(Form.lstLevels->item(0)->text(), "Grotte");
    EXPECT_EQ(Form.World()->Level(0)->Name, "Grotte");
    EXPECT_EQ(Form.lstLevels->currentRow(), 0);
}

TEST_F(WorldFormTest, DisponibleEmptiesTheRequiredListButKeepsRequired) {
    NewWorld("essai");
    AddNamedLevel("Prairie");
    AddNamedLevel("Grotte");
    // With Grotte selected, the required list shows only the one other level, Prairie.
    ASSERT_EQ(Form.lstRequired->count(), 1);
    EXPECT_TRUE(Form.chkVisible->isEnabled());
    Form.lstRequired->item(0)->setCheckState(Qt::Checked);
    const TGuid prairie = Form.World()->Level(0)->Guid;
    ASSERT_EQ(Form.World()->Level(1)->Required, std::vector<TGuid>{prairie});

    // Checking Disponible empties the list and disables chkVisible, yet Required keeps Prairie in
    // the model and in the saved file.
    Form.chkDisponible->setChecked(true);
    EXPECT_EQ(Form.lstRequired->count(), 0);
    EXPECT_FALSE(Form.chkVisible->isEnabled());
    EXPECT_TRUE(Form.World()->Level(1)->Available);
    ASSERT_TRUE(Form.SaveWorld());

    const TWorld saved(QFile::encodeName(WorldPath("essai")).toStdString(), false);
    EXPECT_TRUE(saved.Level(1)->Available);
    EXPECT_EQ(saved.Level(1)->Required, std::vector<TGuid>{prairie});
}

TEST_F(WorldFormTest, EachRequiredLineStandsForItsOwnLevel) {
    NewWorld("essai");
    AddNamedLevel("Pareil");
    AddNamedLevel("Pareil");
    AddNamedLevel("Final");
    // A requirement on a level of another world, which the list cannot show.
    TGuid elsewhere;
    elsewhere.Bytes[0] = 7;
    // A foreign identifier matches no line; the list shows the two other levels of this world.
    Form.World()->Level(2)->Required = {elsewhere};
    Form.RefreshWindow();

    ASSERT_EQ(Form.lstRequired->count(), 2);
    Form.lstRequired->item(1)->setCheckState(Qt::Checked);
    const std::vector<TGuid> expected = {Form.World()->Level(1)->Guid, elsewhere};
    EXPECT_EQ(Form.World()->Level(2)->Required, expected);

    Form.RefreshWindow();
    EXPECT_EQ(Form.lstRequired->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Form.lstRequired->item(1)->checkState(), Qt::Checked);
}

TEST_F(WorldFormTest, DeletingALevelRemovesItsLine) {
    NewWorld("essai");
    AddNamedLevel("Prairie");
    AddNamedLevel("Grotte");
    Select(0);
    Form.DeleteLevel();
    ASSERT_EQ(Form.lstLevels->count(), 1);
    EXPECT_EQ(Form.lstLevels->item(0)->text(), "Grotte");
    EXPECT_EQ(Form.World()->Level(0)->Name, "Grotte");
}

TEST_F(WorldFormTest, AnUnreadableFileIsReportedAndTheOpenWorldStays) {
    NewWorld("essai");
    AddNamedLevel("Prairie");
    const QString broken = Root.path() + "/data/wrd/court.wrd";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 100 bytes, fewer than the 1042 of an empty world, so the read must fail.
    file.write(QByteArray(100, '\1'));
    file.close();

    Dialogs.answers.push_back(editors::Answer::No);
    Dialogs.openFiles.push_back(broken);
    Form.OpenWorld();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("court.wrd"));
    ASSERT_NE(Form.World(), nullptr);
    EXPECT_EQ(Form.lstLevels->item(0)->text(), "Prairie");
}

TEST_F(WorldFormTest, QuittingWithChangesAsksFirst) {
    NewWorld("essai");
    Form.show();
    Dialogs.answers.push_back(editors::Answer::Cancel);
    // Cancel refuses the close and keeps the world.
    EXPECT_FALSE(Form.close());
    EXPECT_NE(Form.World(), nullptr);

    Dialogs.answers.push_back(editors::Answer::Yes);
    // Yes saves before closing, so the file exists afterwards.
    EXPECT_TRUE(Form.close());
    EXPECT_TRUE(QFileInfo::exists(WorldPath("essai")));
}

TEST_F(WorldFormTest, AFailedSaveIsReportedAndKeepsTheChanges) {
    NewWorld("essai");
    // The folder "absent" is never created, so writing fails.
    Form.World()->FileName = QFile::encodeName(Root.path() + "/absent/essai.wrd").toStdString();
    EXPECT_FALSE(Form.SaveWorld());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages().at(0).contains("essai.wrd"));
    // A failed save leaves the world marked as modified.
    EXPECT_TRUE(Form.Modified());
}

TEST_F(WorldFormTest, ALevelFileOutsideTheLevelFolderIsNotSaved) {
    for (const char* name : {"../..", "/etc/passwd", "sous\\un.lev"}) {
        SCOPED_TRACE(name);
        // Each name gets a fresh form and dialogs, so the message count starts from zero every
        // time.
        ScriptedDialogs dialogs;
        TWorldForm form{dialogs};
        form.WorldFolder = Form.WorldFolder;
        dialogs.inputs.push_back("essai");
        form.NewWorld();
        form.AddLevel();
        form.lstLevels->setCurrentRow(0);
        form.edtLevelFileName->setText(QString::fromUtf8(name));
        EXPECT_FALSE(form.SaveWorld());
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_TRUE(dialogs.Messages().at(0).contains("sans dossier"));
        // The level file name is refused before anything is written, so no world file appears.
        EXPECT_FALSE(QFile::exists(WorldPath("essai")));
    }
}

// The game lists data/wrd/*.wrd for its world menu and reads each with its world module; the
// inspection tool reads the world as the game does.
TEST_F(WorldFormTest, AWorldMadeHereIsListedAndReadByTheGame) {
    NewWorld("atelier");
    Form.edtWorldName->setText("Atelier");
    AddNamedLevel("Prairie");
    Form.edtLevelFileName->setText("premiers_pas.lev");
    Form.chkDisponible->setChecked(true);
    ASSERT_TRUE(Form.SaveWorld());

    const auto listed =
        platform::ListFiles(QFile::encodeName(Form.WorldFolder).toStdString(), ".wrd");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "atelier.wrd"), listed.end());

    QProcess inspect;
    // The tool's folder comes from the WOBBLE_BIN_DIR environment variable and the temporary root
    // is passed as --root; the process gets 30 seconds to finish.
    inspect.start(QString::fromLocal8Bit(qgetenv("WOBBLE_BIN_DIR")) + "/wobble-inspect",
                  {"--root", Root.path(), "world", "atelier.wrd"});
    ASSERT_TRUE(inspect.waitForFinished(30000));
    const QString json = QString::fromUtf8(inspect.readAllStandardOutput());
    EXPECT_EQ(inspect.exitCode(), 0) << inspect.readAllStandardError().toStdString();
    EXPECT_TRUE(json.contains("\"Name\": \"Atelier\""));
    EXPECT_TRUE(json.contains("\"FileName\": \"premiers_pas.lev\""));
    // The level's identifier must appear in the tool's output in its text form.
    EXPECT_TRUE(json.contains(QString::fromStdString(GuidToText(Form.World()->Level(0)->Guid))));
}

} // namespace
