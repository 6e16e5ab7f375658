/*
 * Drives the level editor's main window the way a user does: key presses, mouse clicks, catalogue
 * lists and the property value field. It then checks the result through the level model in Env(),
 * the undo stack, the scripted dialogs and the saved files. Window builds a fresh fixture, dialog
 * script and form for each test, so no state carries from one test to the next. An object is added
 * by making a catalogue line current and pressing A in the view, and several tests repeat that
 * step inline. The last tests hand the form to the shared document checks through LevelEditor, and
 * read saved levels back with InspectJson and ReadLevelFile.
 */
#include "LevelFixture.h"
#include "support/DocumentLifeCycle.h"
#include "support/InspectRun.h"
#include "support/ScriptedDialogs.h"

#include "editors/stagesmith/MainForm.h"
#include "shared/content/LevelFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace stagesmith;

namespace {

// The window on the fixture's content, with scripted dialogs.
struct Window {
    // Declared before form, so both are built before the form that takes them and are destroyed
    // after it.
    LevelFixture fixture;
    ScriptedDialogs dialogs;
    TMainForm form{fixture.Root(), dialogs};

    TDevEnv& Env() { return form.Env(); }
    void Key(Qt::Key key) { QTest::keyClick(form.View(), key); }
    void AddFromCatalogue(const QString& line) {
        // Makes the exact line current in every list that holds it; if no list holds it, the A key
        // below still adds whatever catalogue line was already current.
        for (QListWidget* list : form.findChildren<QListWidget*>()) {
            const QList<QListWidgetItem*> items = list->findItems(line, Qt::MatchExactly);
            if (!items.isEmpty()) {
                list->setCurrentItem(items.first());
            }
        }
        Key(Qt::Key_A);
    }
    // Index of the named property in the selected object's Properties, or -1 when that object has
    // no property by that name.
    int PropertyRow(const QString& name) {
        const std::vector<TWobProperty>& properties = Env().Selected().Properties;
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (properties[i].Name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void ChooseProperty(const QString& name) {
        // Relies on the property list showing its rows in the same order as Properties.
        form.PropertyList()->setCurrentRow(PropertyRow(name));
    }
};

} // namespace

TEST(StagesmithWindow, KeysChangeTheSelectedObject) {
    Window w;
    w.AddFromCatalogue("elt: bloc.elt");
    struct Case {
        Qt::Key key;
        QString property;
        QString value;
    };
    // Each case presses one key and checks the property it changed, so values chain from the case
    // before: two Right presses take Left from 0 to 50 to 100, Up goes past zero to -50, and
    // PageUp at Down 0 leaves it at 0.
    const Case cases[] = {
        {Qt::Key_Right, "Left", "50"},  {Qt::Key_Right, "Left", "100"},
        {Qt::Key_Left, "Left", "50"},   {Qt::Key_Down, "Top", "50"},
        {Qt::Key_Up, "Top", "0"},       {Qt::Key_Up, "Top", "-50"},
        {Qt::Key_D, "DownInf", "True"}, {Qt::Key_D, "DownInf", "False"},
        {Qt::Key_Z, "ZOrder", "4"},     {Qt::Key_PageDown, "Down", "1"},
        {Qt::Key_PageUp, "Down", "0"},  {Qt::Key_PageUp, "Down", "0"},
    };
    for (const Case& c : cases) {
        w.Key(c.key);
        EXPECT_EQ(PropertyValue(w.Env().Selected(), c.property), c.value)
            << c.property.toStdString();
    }
    // No key in the table may raise a message.
    EXPECT_TRUE(w.dialogs.Messages().isEmpty());
    // The property list follows every change.
    EXPECT_EQ(w.form.PropertyList()->item(0)->text(), "Gauche = 50");
}

TEST(StagesmithWindow, KeysForTheCommands) {
    Window w;
    w.AddFromCatalogue("elt: bloc.elt");
    // E copies the selected object: the copy becomes the third object, is selected, and sits at
    // Left 100.
    w.Key(Qt::Key_E);
    EXPECT_EQ(w.Env().Objects.size(), 3u);
    EXPECT_EQ(w.Env().SelectedIndex(), 2);
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "Left"), "100");
    // Select changes only the model; S is then checked on the third object, whose Left goes from
    // 100 to 150.
    w.Env().Select(1);
    w.Key(Qt::Key_S);
    EXPECT_EQ(PropertyValue(w.Env().Objects[2], "Left"), "150");
    // Deleting the selected object leaves the background (index 0) selected, and the next steps
    // rely on that.
    w.Key(Qt::Key_Delete);
    EXPECT_EQ(w.Env().Objects.size(), 2u);
    EXPECT_EQ(w.Env().SelectedIndex(), 0);
    // On the background: arrows do nothing, Delete tells why.
    const std::vector<TWobObject> before = w.Env().Objects;
    w.Key(Qt::Key_Right);
    w.Key(Qt::Key_Delete);
    EXPECT_EQ(w.Env().Objects, before);
    EXPECT_EQ(w.dialogs.Messages(), QStringList({"Vous ne pouvez pas supprimer cet objet."}));
}

TEST(StagesmithWindow, SelectionShowsItsMarkersAndItsLineInTheObjectList) {
    Window w;
    for (int n = 0; n < 4; ++n) {
        // The four markers stay hidden until the window is shown and an object is selected.
        EXPECT_FALSE(w.form.Marker(n)->isVisible());
    }
    w.form.show();
    w.AddFromCatalogue("elt: bloc.elt");
    EXPECT_EQ(w.form.ObjectList()->currentText(), "Elément1 [bloc.elt]");
    EXPECT_EQ(w.form.ObjectList()->itemText(0), "[Fond]");
    EXPECT_TRUE(w.form.Marker(0)->isVisible());
    // Marker offsets follow the placed block: markers 0 and 1 are 109 pixels apart across, and
    // markers 0 and 3 are 49 pixels apart down.
    EXPECT_EQ(w.form.Marker(1)->pos() - w.form.Marker(0)->pos(), QPoint(109, 0));
    EXPECT_EQ(w.form.Marker(3)->pos() - w.form.Marker(0)->pos(), QPoint(0, 49));
    // A click outside every object selects the background and hides the markers; a click at 10,10
    // falls on the block.
    w.form.ClickView(300, 300);
    EXPECT_EQ(w.Env().SelectedIndex(), 0);
    EXPECT_FALSE(w.form.Marker(0)->isVisible());
    w.form.ClickView(10, 10);
    EXPECT_EQ(w.Env().SelectedIndex(), 1);
}

TEST(StagesmithWindow, ValueFieldFollowsThePropertyType) {
    Window w;
    w.AddFromCatalogue("elt: bloc.elt");
    // A boolean property gives a fixed list of two choices, with False shown as Non; index 0 is
    // the True choice.
    w.ChooseProperty("DownInf");
    EXPECT_FALSE(w.form.ValueField()->isEditable());
    EXPECT_EQ(w.form.ValueField()->count(), 2);
    EXPECT_EQ(w.form.ValueField()->currentText(), "Non");
    EXPECT_EQ(w.form.PropertyList()->currentItem()->text(),
              QString::fromUtf8("Répété jusqu'en bas = Non"));
    w.form.ValueField()->setCurrentIndex(0);
    w.form.ValueButton()->click();
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "DownInf"), "True");

    // An integer property gives an editable field and an OK button that applies the typed text.
    w.ChooseProperty("Left");
    EXPECT_TRUE(w.form.ValueField()->isEditable());
    EXPECT_EQ(w.form.ValueButton()->text(), "OK");
    EXPECT_EQ(w.form.ValueField()->currentText(), "0");
    w.form.ValueField()->setEditText("150");
    w.form.ValueButton()->click();
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "Left"), "150");

    // Both the model and the form move to the background, so the property list shows the
    // background's properties.
    w.Env().Select(0);
    w.form.SelectObject(0);
    int asked = 0;
    // The hook receives the current picture and fills chosen; returning true applies it, and it
    // must run exactly once for the one click.
    w.form.ChooseBackground = [&asked](const QString& current, QString& chosen) {
        ++asked;
        EXPECT_EQ(current, "aube.bmp");
        chosen = "ciel.bmp";
        return true;
    };
    w.ChooseProperty("Picture");
    EXPECT_EQ(w.form.ValueButton()->text(), "...");
    w.form.ValueButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "Picture"), "ciel.bmp");
    // The view is redrawn with the new picture, which is checked on one pixel.
    EXPECT_EQ(w.form.ViewImage().pixelColor(5, 5), QColor(Qt::darkGray));
}

TEST(StagesmithWindow, AValueThatIsNotANumberIsToldOnceAndTheDrawingGoesOn) {
    Window w;
    w.AddFromCatalogue("elt: bloc.elt");
    // The second block is the one changed, so the message names it Elément2.
    w.AddFromCatalogue("elt: bloc.elt");
    w.ChooseProperty("Top");
    w.form.ValueField()->setEditText("haut");
    w.form.ValueButton()->click();
    // The text is kept as typed, and one message names the property by its label and the object by
    // its name.
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "Top"), "haut");
    EXPECT_EQ(w.dialogs.Messages(),
              QStringList({"La propriété « Haut » de l'objet « Elément2 » n'est pas un nombre : "
                           "« haut »."}));
    // Drawing still reaches the pixel at 10,10 despite the bad value.
    EXPECT_EQ(w.form.ViewImage().pixelColor(10, 10), QColor(Qt::blue));
    w.form.SelectObject(1);
    // Selecting another object does not repeat the message.
    EXPECT_EQ(w.dialogs.Messages().size(), 1);
}

TEST(StagesmithWindow, LettersTypedInTheValueFieldStayText) {
    Window w;
    w.form.show();
    // The window must be active for the line edit to take real keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.AddFromCatalogue("elt: bloc.elt");
    w.ChooseProperty("Left");
    QLineEdit* edit = w.form.ValueField()->lineEdit();
    edit->setFocus();
    edit->clear();
    // ZEDAS is made of the view's command letters; they must end up in the text without adding
    // objects or changing ZOrder from its placed value of 1.
    QTest::keyClicks(edit, "ZEDAS");
    EXPECT_EQ(edit->text(), "ZEDAS");
    EXPECT_EQ(w.Env().Objects.size(), 2u);
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "ZOrder"), "1");
}

TEST(StagesmithWindow, UndoingEveryChangeGivesBackTheSavedFile) {
    Window w;
    // The file is written by hand, then opened and saved once, so saved holds the editor's own
    // output for the byte-for-byte comparison after the undos.
    const QString path = w.fixture.WriteLines("data/lev/depart.lev", {"[Object0]",
                                                                      "Style=Object",
                                                                      "Name=Elément0",
                                                                      "Source=BackGround",
                                                                      "Prop0Name=Picture",
                                                                      "Prop0Value=ciel.bmp",
                                                                      "Prop0Style=File",
                                                                      "Prop1Name=LevelWidth",
                                                                      "Prop1Value=2000",
                                                                      "Prop1Style=Integer",
                                                                      "Prop2Name=LevelHeight",
                                                                      "Prop2Value=600",
                                                                      "Prop2Style=Integer",
                                                                      "[Object1]",
                                                                      "Style=Object",
                                                                      "Name=Bloc",
                                                                      "Source=bloc.elt",
                                                                      "Prop0Name=Left",
                                                                      "Prop0Value=300",
                                                                      "Prop0Style=Integer",
                                                                      "Prop1Name=Top",
                                                                      "Prop1Value=100",
                                                                      "Prop1Style=Integer",
                                                                      "Prop2Name=Width",
                                                                      "Prop2Value=100",
                                                                      "Prop2Style=Integer",
                                                                      "Prop3Name=ZOrder",
                                                                      "Prop3Value=2",
                                                                      "Prop3Style=Integer"});
    ASSERT_TRUE(w.form.OpenDocument(path));
    ASSERT_TRUE(w.form.Save());
    const QByteArray saved = LevelFixture::ReadBytes(path);
    EXPECT_FALSE(w.form.isWindowModified());

    // Seven undoable changes follow: add, Right, E, S, Z, Delete and the value; SelectObject adds
    // none.
    w.AddFromCatalogue("enm: monstre.enm");
    w.Key(Qt::Key_Right);
    w.Key(Qt::Key_E);
    w.form.SelectObject(1);
    w.Key(Qt::Key_S);
    w.Key(Qt::Key_Z);
    w.Key(Qt::Key_Delete);
    // After Delete the background is selected, which is why LevelWidth can be chosen here.
    w.ChooseProperty("LevelWidth");
    w.form.ValueField()->setEditText("2500");
    w.form.ValueButton()->click();
    EXPECT_TRUE(w.form.isWindowModified());
    EXPECT_EQ(w.form.UndoStack().count(), 7);

    // Undoing to the bottom of the stack returns to the state saved above, so the form reports no
    // change and writes the same bytes.
    while (w.form.UndoStack().canUndo()) {
        w.form.UndoStack().undo();
    }
    EXPECT_FALSE(w.form.isWindowModified());
    ASSERT_TRUE(w.form.Save());
    EXPECT_EQ(LevelFixture::ReadBytes(path), saved);

    // Redo replays the first change, which brings back monstre.enm as the third object.
    w.form.UndoStack().redo();
    EXPECT_EQ(w.Env().Objects.size(), 3u);
    EXPECT_EQ(w.Env().Objects[2].Source, "monstre.enm");
}

TEST(StagesmithWindow, QuitAsksOnlyWithUnsavedChanges) {
    Window w;
    w.form.show();
    // An unmodified window closes without any dialog.
    EXPECT_TRUE(w.form.close());
    EXPECT_TRUE(w.dialogs.shown.empty());

    w.form.show();
    w.AddFromCatalogue("bnd: sol.bmp");
    // One answer is used per close: Cancel keeps the window open, Yes then needs a file name, and
    // No closes without saving.
    w.dialogs.answers = {editors::Answer::Cancel, editors::Answer::Yes, editors::Answer::No};
    EXPECT_FALSE(w.form.close());
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.dialogs.shown[0].title, "Éditeur de niveaux");
    EXPECT_EQ(w.dialogs.shown[0].text,
              "Voulez-vous enregistrer les modifications de « Sans titre » ?");
    // Yes on a level never saved asks for a name; cancelling that keeps the window open.
    w.dialogs.saveFiles = {""};
    EXPECT_FALSE(w.form.close());
    // No discards the change, so the window closes.
    EXPECT_TRUE(w.form.close());
}

TEST(StagesmithWindow, SaveAsNamesTheLevelAndAFailedSaveKeepsTheName) {
    Window w;
    // The first SaveAs uses the first path; the second path points into folders that do not exist.
    w.dialogs.saveFiles = {w.fixture.Path("data/lev/neuf.lev"),
                           w.fixture.Path("absent/dossier/x.lev")};
    ASSERT_TRUE(w.form.SaveAs());
    EXPECT_EQ(w.Env().FileName, w.fixture.Path("data/lev/neuf.lev"));
    EXPECT_TRUE(QFile::exists(w.Env().FileName));
    // The failed save keeps FileName on neuf.lev and shows one message; the title keeps that name
    // with Qt's [*] modified placeholder.
    EXPECT_FALSE(w.form.SaveAs());
    EXPECT_EQ(w.Env().FileName, w.fixture.Path("data/lev/neuf.lev"));
    EXPECT_EQ(w.dialogs.Messages().size(), 1);
    EXPECT_EQ(w.form.windowTitle(), "neuf.lev[*] — Éditeur de niveaux");
}

TEST(StagesmithWindow, ALevelMadeWithTheCommandsIsReadByTheGame) {
    // A content folder on the demo's files, with a level folder of its own.
    QTemporaryDir root;
    QDir(root.path()).mkpath("data/lev");
    // Each listed content kind of the built demo is linked, not copied, under the temporary root.
    for (const char* kind : {"elt", "bnd", "prs", "enm", "bmp", "back", "snd", "mnt"}) {
        QFile::link(BinDir() + "data/" + kind, root.path() + "/data/" + QString(kind));
    }
    ScriptedDialogs dialogs;
    TMainForm form(root.path() + '/', dialogs);
    // Same steps as Window::AddFromCatalogue, done on this form.
    const auto add = [&form](const QString& line) {
        for (QListWidget* list : form.findChildren<QListWidget*>()) {
            const QList<QListWidgetItem*> items = list->findItems(line, Qt::MatchExactly);
            if (!items.isEmpty()) {
                list->setCurrentItem(items.first());
            }
        }
        QTest::keyClick(form.View(), Qt::Key_A);
    };
    // The first ground is moved down and given Z; the second is added while the first is still
    // selected, and is expected to its right at X groundWidth with the same Y of 50.
    add("elt: terre.elt");
    QTest::keyClick(form.View(), Qt::Key_Down);
    QTest::keyClick(form.View(), Qt::Key_Z);
    add("elt: terre.elt");
    // The form goes back to the background before each later add; the player then gets one Right
    // (X 50) and the enemy two (X 100).
    form.SelectObject(0);
    add("bnd: bloc.bmp");
    QTest::keyClick(form.View(), Qt::Key_PageDown);
    form.SelectObject(0);
    add("prs: bebe.prs");
    QTest::keyClick(form.View(), Qt::Key_Right);
    form.SelectObject(0);
    add("enm: grumpf.enm");
    QTest::keyClick(form.View(), Qt::Key_Right);
    QTest::keyClick(form.View(), Qt::Key_Right);
    const TDevEnv& env = form.Env();
    // Six objects are expected: the background and five placed ones. On failure, the dialog
    // messages show why an add was refused.
    ASSERT_EQ(env.Objects.size(), 6u) << dialogs.Messages().join('\n').toStdString();
    const int groundWidth = PropertyValue(env.Objects[1], "Width").toInt();
    dialogs.saveFiles = {root.path() + "/data/lev/fait.lev"};
    ASSERT_TRUE(form.SaveAs());

    // Reads the saved level through InspectJson with the temporary content root.
    const nlohmann::ordered_json level =
        InspectJson({"level", "fait.lev"}, root.path().toStdString());
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(level["LevelWidth"], 800);
    const nlohmann::ordered_json& layers = level["Layers"];
    ASSERT_EQ(layers.size(), 4u);
    // Layer 3 must hold the ground that was given Z, and layer 0 the other one.
    const nlohmann::ordered_json& front = layers[0];
    const nlohmann::ordered_json& back = layers[3];
    ASSERT_EQ(front.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]["Source"], "terre.elt");
    EXPECT_EQ(back[0]["X"], 0);
    EXPECT_EQ(back[0]["Y"], 50);
    EXPECT_EQ(front[0]["X"], groundWidth);
    EXPECT_EQ(front[0]["Y"], 50);
    const nlohmann::ordered_json& bounds = level["PlacedBounds"];
    ASSERT_EQ(bounds.size(), 2u + 4u);
    EXPECT_EQ(bounds[0]["Name"], "bloc");
    EXPECT_EQ(bounds[1]["Y"], 50);
    EXPECT_EQ(level["Player1"]["X"], 50.0);
    EXPECT_EQ(level["Player1"]["Y"], 0.0);
    const nlohmann::ordered_json& enemies = level["Ennemies"];
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]["X"], 100.0);
    EXPECT_EQ(enemies[0]["Range"], 0);
}

TEST(StagesmithWindow, OneLetterCommandsActOnlyInTheViewAndReturnAppliesTheValue) {
    Window w;
    w.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.AddFromCatalogue("elt: bloc.elt");
    const TDocumentState placed = w.Env().State();

    // The catalogue browsed by keyboard leaves the level alone.
    QListWidget* catalogue = nullptr;
    // The catalogue is taken to be a list other than the property list; the last one found wins.
    for (QListWidget* list : w.form.findChildren<QListWidget*>()) {
        if (list != w.form.PropertyList()) {
            catalogue = list;
        }
    }
    ASSERT_NE(catalogue, nullptr);
    catalogue->setFocus();
    catalogue->setCurrentRow(0);
    // These keys are commands in the view; here they only move through the catalogue, so State()
    // must be unchanged and the row must have moved.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_S, Qt::Key_A, Qt::Key_Z, Qt::Key_Delete}) {
        QTest::keyClick(catalogue, key);
    }
    EXPECT_EQ(w.Env().State(), placed);
    EXPECT_NE(catalogue->currentRow(), 0);

    w.ChooseProperty("Left");
    QLineEdit* edit = w.form.ValueField()->lineEdit();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "250");
    // Return in the field applies the value, which leaves two undo entries: the placing and this
    // change.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(PropertyValue(w.Env().Selected(), "Left"), "250");
    EXPECT_EQ(w.form.UndoStack().count(), 2);
}

TEST(StagesmithWindow, UndoForgetsTheOldestChangesPastItsLimit) {
    Window w;
    w.AddFromCatalogue("elt: bloc.elt");
    const int limit = w.form.UndoStack().undoLimit();
    ASSERT_GT(limit, 0);
    // Pressing Right limit+5 times pushes more entries than the stack keeps, so the oldest are
    // dropped.
    for (int i = 0; i < limit + 5; ++i) {
        w.Key(Qt::Key_Right);
    }
    // Undoing every kept entry takes back limit moves from (limit+5)*50, which leaves Left at 5*50
    // = 250 with the block still placed.
    EXPECT_EQ(w.form.UndoStack().count(), limit);
    while (w.form.UndoStack().canUndo()) {
        w.form.UndoStack().undo();
    }
    // The placing and the first five moves are forgotten.
    EXPECT_EQ(w.Env().Objects.size(), 2u);
    EXPECT_EQ(PropertyValue(w.Env().Objects[1], "Left"), QString::number(5 * 50));
}

TEST(StagesmithWindow, AClickSelectsTheTopmostObjectAndAltClickTheOnesBelow) {
    Window w;
    w.AddFromCatalogue("elt: bloc.elt");
    // The second block is added while the background is selected.
    w.form.SelectObject(0);
    w.AddFromCatalogue("elt: bloc.elt");
    for (std::size_t i : {1u, 2u}) {
        // SetProperty puts both blocks at 0,0 directly in the model, outside the undo stack, so
        // they overlap fully.
        TDevEnv::SetProperty(w.Env().Objects[i], "Left", "0", TypeInteger);
        TDevEnv::SetProperty(w.Env().Objects[i], "Top", "0", TypeInteger);
    }
    w.form.SelectObject(0);
    const QPoint inside(10, 10);
    struct Step {
        Qt::KeyboardModifiers modifiers;
        int selected;
    };
    // With equal ZOrder, a plain click takes the newer block (2); an Alt-click takes the one below
    // it (1), a second Alt-click comes back to 2, and plain clicks keep 2.
    for (const Step step : {Step{{}, 2}, Step{Qt::AltModifier, 1}, Step{Qt::AltModifier, 2},
                            Step{{}, 2}, Step{{}, 2}}) {
        QTest::mouseClick(w.form.View(), Qt::LeftButton, step.modifiers, inside);
        EXPECT_EQ(w.Env().SelectedIndex(), step.selected);
    }
    // The one drawn in front wins over the newer one behind it.
    TDevEnv::SetProperty(w.Env().Objects[2], "ZOrder", "4", TypeInteger);
    QTest::mouseClick(w.form.View(), Qt::LeftButton, {}, inside);
    // A ZOrder of 4 puts block 2 behind block 1, so the same click now selects 1.
    EXPECT_EQ(w.Env().SelectedIndex(), 1);
}

// Describes the level editor for the shared checks: a factory for a form on the fixture's root, an
// edit that adds sol.bmp from the catalogue, the sample file and the lev extension. The fixture is
// captured by reference, so it must outlive the returned value.
EditorUnderTest LevelEditor(const LevelFixture& fixture, const QString& sample) {
    return {[&fixture](ScriptedDialogs& dialogs) {
                return std::make_unique<TMainForm>(fixture.Root(), dialogs);
            },
            [](editors::DocumentWindow& window) {
                for (QListWidget* list : window.findChildren<QListWidget*>()) {
                    const QList<QListWidgetItem*> items =
                        list->findItems("bnd: sol.bmp", Qt::MatchExactly);
                    if (!items.isEmpty()) {
                        list->setCurrentItem(items.first());
                    }
                }
                QTest::keyClick(static_cast<TMainForm&>(window).View(), Qt::Key_A);
            },
            sample, "lev"};
}

TEST(StagesmithWindow, SharesTheDocumentLifeCycleMenusAndFileNames) {
    LevelFixture fixture;
    const QString sample = fixture.Path("data/lev/vide.lev");
    {
        ScriptedDialogs dialogs;
        TMainForm form(fixture.Root(), dialogs);
        ASSERT_TRUE(form.SaveDocument(sample));
    }
    const EditorUnderTest editor = LevelEditor(fixture, sample);
    CheckLifeCycle(editor);
    CheckMenus(editor);
    CheckFileNames(editor);
}

TEST(StagesmithWindow, DamagedFiles) {
    LevelFixture fixture;
    // An element file whose bitmap does not exist; it is used below as a damaged source for the
    // level.
    fixture.WriteLines("data/elt/sans_image.elt",
                       {"BitmapFile=absente.bmp", "PictureWidth=10", "PictureHeight=10"});
    const QString sample = fixture.Path("data/lev/bloc.lev");
    {
        ScriptedDialogs dialogs;
        TMainForm form(fixture.Root(), dialogs);
        for (QListWidget* list : form.findChildren<QListWidget*>()) {
            const QList<QListWidgetItem*> items =
                list->findItems("elt: bloc.elt", Qt::MatchExactly);
            if (!items.isEmpty()) {
                list->setCurrentItem(items.first());
            }
        }
        QTest::keyClick(form.View(), Qt::Key_A);
        ASSERT_TRUE(form.SaveDocument(sample));
    }
    const QByteArray demo = FileBytes(sample);
    ASSERT_TRUE(demo.contains("Source=bloc.elt"));
    // The value line after the object's "Left" name line.
    const qsizetype left = demo.indexOf("Value=", demo.indexOf("Name=Left"));
    ASSERT_GT(left, 0);
    std::vector<DamagedFile> files = CommonDamage(demo);
    files.push_back(
        {"missing picture", QByteArray(demo).replace("Source=bloc.elt", "Source=sans_image.elt")});
    // left+6 skips the six characters of Value=, so abc lands in front of the number.
    files.push_back({"non-numeric field", QByteArray(demo).insert(left + 6, "abc")});
    // The game-side check reads the level with ReadLevelFile through ThrowingReader, and the level
    // it returns is ignored.
    CheckDamagedFiles(
        LevelEditor(fixture, sample), files,
        ThrowingReader([](const std::string& path) { static_cast<void>(ReadLevelFile(path)); }));
}
