/*
 * Drives the main window and its level view with synthetic mouse, wheel, key and drop events. The
 * tests check zoom, panning, dragging, selection, layer locks, catalogue drops, the clipboard, the
 * status bar, the minimap, the level check, test play and the window's size. Window builds a form
 * on the fixture with scripted dialogs, widens the level to 4000 x 3000 and clears the undo stack,
 * so each test counts only its own steps. The helpers send events straight to the view, and the
 * form is shown only where keyboard focus or geometry needs it.
 */
#include "LevelFixture.h"
#include "support/ScriptedDialogs.h"

#include "editors/stagesmith/LevelView.h"
#include "editors/stagesmith/MainForm.h"
#include "editors/stagesmith/Minimap.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace stagesmith;

namespace {

// The window on the fixture's content, on a level 4000 x 3000 so that the view scrolls freely.
struct Window {
    LevelFixture fixture;
    ScriptedDialogs dialogs;
    // Declared after fixture and dialogs, which it uses, so both exist before it is built.
    TMainForm form{fixture.Root(), dialogs};

    Window() {
        // Objects[0] carries the level's size. The selection and undo history left by this setup
        // are reset afterwards.
        TDevEnv::SetProperty(Env().Objects[0], "LevelWidth", "4000", TypeInteger);
        TDevEnv::SetProperty(Env().Objects[0], "LevelHeight", "3000", TypeInteger);
        form.SelectObject(0);
        form.UndoStack().clear();
    }

    TDevEnv& Env() { return form.Env(); }
    TLevelView* View() { return form.LevelView(); }
    QPoint Scroll() { return {Env().GraphicEnv.ScrollX, Env().GraphicEnv.ScrollY}; }

    // A block of the catalogue placed at (left, top); returns its index.
    int Block(int left, int top, int layer = 1) {
        // Places the block and gives it the layer, then reselects the background and clears undo.
        // The returned index assumes the new object went to the end of Objects.
        Env().Select(0);
        QString error;
        EXPECT_TRUE(Env().PlaceFromCatalogue("elt: bloc.elt", left, top, error));
        TDevEnv::SetProperty(Env().Selected(), "ZOrder", QString::number(layer), TypeInteger);
        form.SelectObject(0);
        form.UndoStack().clear();
        return static_cast<int>(Env().Objects.size()) - 1;
    }
    QPoint At(int index) {
        return {PropertyValue(Env().Objects[index], "Left").toInt(),
                PropertyValue(Env().Objects[index], "Top").toInt()};
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = {}) {
        // The global position is mapped from the view. The event is delivered synchronously to the
        // view, so no window needs to be shown.
        QMouseEvent event(type, QPointF(at), View()->mapToGlobal(QPointF(at)), button, held,
                          modifiers);
        QApplication::sendEvent(View(), &event);
    }
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = {}) {
        // Press, a move halfway, a move to the end, then release. The moves carry NoButton as the
        // event's button but keep the button in the held set, as Qt reports drags.
        Mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button, modifiers);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
        Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    }
    void Wheel(QPoint at, int notches) {
        // 120 units of angle delta make one notch; positive notches turn the wheel forward.
        QWheelEvent event(QPointF(at), View()->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(View(), &event);
    }
    void Drop(const QString& line, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QMimeData data;
        data.setData(CatalogueMime, line.toUtf8());
        // The drop is preceded by an enter event carrying the same mime data, the way a real drag
        // reaches the view.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(View(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(View(), &drop);
    }
};

} // namespace

TEST(StagesmithView, WheelZoomsAroundThePointer) {
    Window w;
    w.Env().GraphicEnv.ScrollX = 1000;
    w.Env().GraphicEnv.ScrollY = 500;
    w.form.Redraw();
    struct Case {
        int notches;
        QPoint pointer;
        double zoom;
    };
    // The cases run in order on one window, so each starts from the zoom the previous one left:
    // 1.0 to 1.25, to 2.0, back to 1.0, then held at 0.25 twice and stopped at 4.0.
    const Case cases[] = {
        {1, {100, 100}, 1.25}, {2, {300, 50}, 2.0},  {-3, {10, 200}, 1.0},
        {-9, {10, 10}, 0.25},  {-1, {10, 10}, 0.25}, {20, {400, 300}, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        // The level point under the pointer before the wheel must still be under it afterwards,
        // within 2 pixels of rounding.
        const QPoint under = w.View()->LevelPoint(c.pointer);
        w.Wheel(c.pointer, c.notches);
        EXPECT_DOUBLE_EQ(w.View()->Zoom(), c.zoom);
        const QPoint after = w.View()->LevelPoint(c.pointer);
        EXPECT_LE((after - under).manhattanLength(), 2) << after.x() << "," << after.y();
        EXPECT_TRUE(w.form.StatusText().contains(
            QStringLiteral("zoom %1 %").arg(static_cast<int>(c.zoom * 100))))
            << w.form.StatusText().toStdString();
    }
    // The view shows as much of the level as the zoom lets it.
    EXPECT_EQ(w.Env().GraphicEnv.ViewWidth, (w.View()->width() + 3) / 4);

    // Shown and active so that the key click reaches the view.
    w.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    QTest::keyClick(w.View(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.View()->Zoom(), 1.0);
    w.View()->FitLevel();
    EXPECT_DOUBLE_EQ(w.View()->Zoom(), 0.25); // 4000 wide does not fit at the smallest zoom
    EXPECT_EQ(w.Scroll(), QPoint(0, 0));
    // At 400 x 300 the level fits, so the zoom is the smaller of the view's two ratios.
    TDevEnv::SetProperty(w.Env().Objects[0], "LevelWidth", "400", TypeInteger);
    TDevEnv::SetProperty(w.Env().Objects[0], "LevelHeight", "300", TypeInteger);
    w.form.Redraw();
    w.View()->FitLevel();
    EXPECT_DOUBLE_EQ(w.View()->Zoom(),
                     std::min(w.View()->width() / 400.0, w.View()->height() / 300.0));
}

TEST(StagesmithView, MiddleDragAndSpaceDragPan) {
    Window w;
    w.Env().GraphicEnv.ScrollX = 1000;
    w.Env().GraphicEnv.ScrollY = 1000;
    w.View()->SetZoom(2.0, QPointF(0, 0));
    const TDocumentState level = w.Env().State();
    // At zoom 2, a drag of 100, 50 screen pixels toward the top left scrolls 50, 25 level pixels
    // the other way: 1000, 1000 becomes 1050, 1025.
    w.Drag({300, 300}, {200, 250}, Qt::MiddleButton);
    EXPECT_EQ(w.Scroll(), QPoint(1050, 1025));
    QTest::keyPress(w.View(), Qt::Key_Space);
    // With Space held a left drag pans too: 100 pixels right is 50 level pixels back, from 1050 to
    // 1000.
    w.Drag({300, 300}, {400, 300});
    QTest::keyRelease(w.View(), Qt::Key_Space);
    EXPECT_EQ(w.Scroll(), QPoint(1000, 1025));
    // Panning never scrolls past the level's corner, nor changes it.
    w.Drag({0, 0}, {500, 500}, Qt::MiddleButton);
    w.Drag({0, 0}, {500, 500}, Qt::MiddleButton);
    w.Drag({0, 0}, {500, 500}, Qt::MiddleButton);
    w.Drag({0, 0}, {500, 500}, Qt::MiddleButton);
    w.Drag({0, 0}, {500, 500}, Qt::MiddleButton);
    // Each drag pulls 250 level pixels back, so five of them from 1000, 1025 would pass zero; the
    // scroll stops at the corner instead.
    EXPECT_EQ(w.Scroll(), QPoint(0, 0));
    EXPECT_EQ(w.Env().State(), level);
    EXPECT_EQ(w.form.UndoStack().count(), 0);
}

TEST(StagesmithView, DraggingMovesTheSelectionInOneUndoStep) {
    struct Case {
        const char* name;
        QPoint to;
        Qt::KeyboardModifiers modifiers;
        double zoom;
        QPoint block;
    };
    // The block sits at 100, 50 with the view scrolled there, so the drag from 10, 10 starts on
    // it. A move of 73, 20 snaps to 50, 0, while 20, 20 snaps to no move and leaves no undo step.
    // Shift keeps 73, 20, and at zoom 2 the move is halved to 36, 10.
    const Case cases[] = {
        {"snapped to the grid", {83, 30}, {}, 1.0, {50, 0}},
        {"near the old place", {30, 30}, {}, 1.0, {0, 0}},
        {"Shift: no grid", {83, 30}, Qt::ShiftModifier, 1.0, {73, 20}},
        {"at 200 %", {83, 30}, Qt::ShiftModifier, 2.0, {36, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        const int block = w.Block(100, 50);
        const int other = w.Block(300, 50);
        w.Env().GraphicEnv.ScrollX = 100;
        w.Env().GraphicEnv.ScrollY = 50;
        w.View()->SetZoom(c.zoom, QPointF(0, 0));
        const TDocumentState before = w.Env().State();
        w.Drag({10, 10}, c.to, Qt::LeftButton, c.modifiers);
        EXPECT_EQ(w.Env().SelectedIndex(), block);
        EXPECT_EQ(w.At(block) - QPoint(100, 50), c.block);
        EXPECT_EQ(w.At(other), QPoint(300, 50));
        EXPECT_EQ(w.form.UndoStack().count(), c.block.isNull() ? 0 : 1);
        // Undo on an empty stack leaves the objects unchanged, so both kinds of case end where
        // they began.
        w.form.UndoStack().undo();
        EXPECT_EQ(w.Env().Objects, before.Objects);
    }
}

TEST(StagesmithView, RubberBandAndCtrlClickSelectSeveralThatMoveAndDeleteTogether) {
    Window w;
    const int a = w.Block(0, 0);
    const int b = w.Block(200, 0);
    const int c = w.Block(0, 200);
    // A band from an empty spot over a and b only.
    w.Drag({350, 100}, {50, 20});
    // The band spans x 50 to 350 and y 20 to 100, whichever corner it starts from. Only part of a
    // lies inside it, yet a is taken; c at y 200 is not.
    EXPECT_EQ(w.Env().Selection(), std::vector<int>({a, b}));
    EXPECT_TRUE(w.form.StatusText().contains("2 objets choisis"));
    // Ctrl+click adds c, then takes b out and puts it back.
    for (const int index : {c, b, b}) {
        QPoint spot = w.At(index) + QPoint(10, 10);
        w.Mouse(QEvent::MouseButtonPress, spot, Qt::LeftButton, Qt::LeftButton,
                Qt::ControlModifier);
        w.Mouse(QEvent::MouseButtonRelease, spot, Qt::LeftButton, Qt::NoButton,
                Qt::ControlModifier);
    }
    // The selection is listed by index, not by the order of the clicks.
    EXPECT_EQ(w.Env().Selection(), std::vector<int>({a, b, c}));
    // Dragging one of them moves all three.
    w.Drag({10, 10}, {60, 60});
    // The drag started on a moves all three by the same 50, 50.
    EXPECT_EQ(w.At(a), QPoint(50, 50));
    EXPECT_EQ(w.At(b), QPoint(250, 50));
    EXPECT_EQ(w.At(c), QPoint(50, 250));
    // Z and Delete act on all of them.
    QTest::keyClick(w.View(), Qt::Key_Z);
    // Z has put each of them on layer 4.
    for (const int index : {a, b, c}) {
        EXPECT_EQ(PropertyValue(w.Env().Objects[index], "ZOrder"), "4");
    }
    QTest::keyClick(w.View(), Qt::Key_Delete);
    EXPECT_EQ(w.Env().Objects.size(), 1u);
    // Three steps: the move, the layer change and the delete. One undo brings the three blocks
    // back.
    EXPECT_EQ(w.form.UndoStack().count(), 3);
    w.form.UndoStack().undo();
    EXPECT_EQ(w.Env().Objects.size(), 4u);
}

TEST(StagesmithView, LockedAndHiddenLayersAreNotTaken) {
    Window w;
    const int front = w.Block(0, 0, 1);
    const int back = w.Block(0, 0, 4);
    struct Case {
        const char* name;
        QAction* action;
        int clicked;
    };
    // The cases build on each other. Locking layer 1 lets the click reach the block on layer 4,
    // and hiding layer 4 as well leaves only the background, index 0.
    const Case cases[] = {
        {"all open", nullptr, front},
        {"front locked", w.form.LayerLockedAction(1), back},
        {"back hidden too", w.form.LayerShownAction(4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.action != nullptr) {
            c.action->toggle();
        }
        w.form.ClickView(10, 10);
        EXPECT_EQ(w.Env().SelectedIndex(), c.clicked);
    }
    // With the front layer locked and the back layer hidden, a band over both takes nothing.
    w.Drag({300, 300}, {5, 5});
    EXPECT_TRUE(w.Env().Selection().empty());
}

TEST(StagesmithView, CatalogueLinesDroppedOnTheViewArePlacedWhereTheyFall) {
    struct Case {
        QString line;
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        QPoint placed;
        TObjectKind kind;
    };
    // Without Shift a drop lands on the grid: 130, 170 becomes 100, 150 and 49, 0 becomes 0, 0.
    // With Shift the bound stays exactly where it fell.
    const Case cases[] = {
        {"elt: bloc.elt", {130, 170}, {}, {100, 150}, KindElement},
        {"bnd: sol.bmp", {130, 170}, Qt::ShiftModifier, {130, 170}, KindBound},
        {"enm: monstre.enm", {49, 0}, {}, {0, 0}, KindCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Window w;
        w.Drop(c.line, c.at, c.modifiers);
        // The new object follows the level at index 1; on failure, the scripted dialogs' messages
        // tell why.
        ASSERT_EQ(w.Env().Objects.size(), 2u) << w.dialogs.Messages().join('\n').toStdString();
        EXPECT_EQ(w.Env().Objects[1].Kind, c.kind);
        EXPECT_EQ(w.At(1), c.placed);
        EXPECT_EQ(w.Env().SelectedIndex(), 1);
        EXPECT_EQ(w.form.UndoStack().count(), 1);
    }
    // The catalogue hands out its lines whole, however narrow the list.
    Window w;
    QListWidget* catalogue = w.form.Catalogue();
    const QList<QListWidgetItem*> items = catalogue->findItems("elt: bloc.elt", Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty());
    // The mime data built for the catalogue row carries the whole line, and the tooltip repeats it
    // for a list too narrow to show it.
    std::unique_ptr<QMimeData> data(catalogue->model()->mimeData(
        {catalogue->model()->index(catalogue->row(items.first()), 0)}));
    EXPECT_EQ(data->data(CatalogueMime), "elt: bloc.elt");
    EXPECT_EQ(items.first()->toolTip(), "elt: bloc.elt");
}

TEST(StagesmithView, CopyCutPasteAndDuplicateAreEachOneUndoStep) {
    Window w;
    const int a = w.Block(0, 0);
    const int b = w.Block(200, 100);
    w.Env().SelectAll({a, b});
    w.form.CopySelection();
    w.Env().GraphicEnv.ScrollX = 1000;
    w.Env().GraphicEnv.ScrollY = 520;
    w.form.Redraw();
    w.form.PasteClipboard();
    ASSERT_EQ(w.Env().Objects.size(), 5u);
    EXPECT_EQ(w.Env().Selection(), std::vector<int>({3, 4}));
    // Pasting puts the group's first object at the view's corner on the grid, 1000, 520 becoming
    // 1000, 500, and keeps b's offset of 200, 100.
    EXPECT_EQ(w.At(3), QPoint(1000, 500)); // the view's corner, on the grid
    EXPECT_EQ(w.At(4), QPoint(1200, 600));
    EXPECT_NE(w.Env().Objects[3].Name, w.Env().Objects[a].Name);
    EXPECT_EQ(w.Env().Objects[4].Properties.size(), w.Env().Objects[b].Properties.size());

    w.form.DuplicateSelection();
    ASSERT_EQ(w.Env().Objects.size(), 7u);
    // Duplicate places the copy 50, 50 from the pasted pair it copies, which starts at 1000, 500.
    EXPECT_EQ(w.At(5), QPoint(1050, 550));
    w.form.CutSelection();
    // Cut removes the two duplicates. Paste, duplicate and cut make three steps.
    EXPECT_EQ(w.Env().Objects.size(), 5u);
    EXPECT_EQ(w.form.UndoStack().count(), 3);

    // Into a second window on another level: the objects find their elements there.
    Window other;
    // The clipboard still holds the copied pair. In the second window the pasted block's Source is
    // looked up again, which gives it a valid RefIndex.
    other.form.PasteClipboard();
    ASSERT_EQ(other.Env().Objects.size(), 3u);
    EXPECT_EQ(other.Env().Objects[1].Source, "bloc.elt");
    EXPECT_GE(other.Env().Objects[1].RefIndex, 0);
    EXPECT_EQ(other.form.UndoStack().count(), 1);

    // Undoing every step leaves the background and the two original blocks.
    while (w.form.UndoStack().canUndo()) {
        w.form.UndoStack().undo();
    }
    EXPECT_EQ(w.Env().Objects.size(), 3u);
}

TEST(StagesmithView, StatusBarAndMinimapFollowThePointerAndTheView) {
    Window w;
    const int block = w.Block(100, 50);
    w.form.SelectObject(block);
    w.Mouse(QEvent::MouseMove, {123, 45}, Qt::NoButton, Qt::NoButton);
    const QString status = w.form.StatusText();
    // The status shows the pointer's level position, the zoom, and the selected object's name,
    // source and size.
    EXPECT_TRUE(status.contains("x 123, y 45")) << status.toStdString();
    EXPECT_TRUE(status.contains("zoom 100 %")) << status.toStdString();
    EXPECT_TRUE(status.contains("Elément1 [bloc.elt] : 100 x 40")) << status.toStdString();

    // G shows and hides the grid; the level stays as it is.
    const bool grid = w.View()->GridShown();
    // G flips the grid display; pressing it twice restores the display and adds no undo step.
    QTest::keyClick(w.View(), Qt::Key_G);
    EXPECT_NE(w.View()->GridShown(), grid);
    QTest::keyClick(w.View(), Qt::Key_G);
    EXPECT_EQ(w.View()->GridShown(), grid);
    EXPECT_EQ(w.form.UndoStack().count(), 0);

    TMinimap* minimap = w.form.Minimap();
    const QPoint target(3000, 2000);
    const QPoint spot = minimap->LevelPoint(QPointF(0, 0)); // the level's corner
    EXPECT_EQ(spot, QPoint(0, 0));
    // The minimap fits the 4000 x 3000 level by the smaller of its two ratios. Clicking the
    // target's minimap pixel centres the view on it, within the level distance that two minimap
    // pixels cover.
    const double scale = std::min(minimap->width() / 4000.0, minimap->height() / 3000.0);
    QTest::mouseClick(
        minimap, Qt::LeftButton, {},
        QPoint(static_cast<int>(target.x() * scale), static_cast<int>(target.y() * scale)));
    const QPoint centre =
        w.View()->LevelPoint(QPointF(w.View()->width() / 2.0, w.View()->height() / 2.0));
    EXPECT_LE((centre - target).manhattanLength(), static_cast<int>(2 / scale));
    // The minimap's shown rectangle starts at the view's scroll.
    EXPECT_EQ(minimap->Shown.topLeft(), w.Scroll());
}

TEST(StagesmithView, TheCheckListsTheLevelsProblemsAndGoesToThem) {
    Window w;
    w.Block(0, 0);
    const QString hero = "prs: heros.prs";
    w.Drop(hero, {500, 500});
    // With only a block and a player, the check fails and lists at least one problem whose text
    // contains fin.
    EXPECT_FALSE(w.form.CheckLevel());
    QListWidget* problems = w.form.ProblemList();
    ASSERT_GE(problems->count(), 1);
    bool noFinish = false;
    for (int row = 0; row < problems->count(); ++row) {
        noFinish = noFinish || problems->item(row)->text().contains("fin");
    }
    EXPECT_TRUE(noFinish);
    // Going to the first problem must not raise any dialog.
    w.form.GoToProblem(0);
    EXPECT_TRUE(w.dialogs.Messages().isEmpty()) << w.dialogs.Messages().join('\n').toStdString();
}

TEST(StagesmithView, TestPlayChecksTheLevelFirstAndAsksWhenItHasProblems) {
    Window w;
    // The scripted dialogs answer No to the one question the play test asks.
    w.dialogs.answers = {editors::Answer::No};
    w.form.PlayTest();
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.dialogs.shown[0].text,
              "Le niveau a des problèmes (voir la liste). Le tester quand même ?");
    // Answered no: nothing saved, nothing started.
    EXPECT_TRUE(w.Env().FileName.isEmpty());
    // Answered no, the level is not saved, since it still has no file name, and the problem list
    // stays filled.
    EXPECT_GE(w.form.ProblemList()->count(), 1);
}

TEST(StagesmithView, TheWindowGrowsFreelyAndKeepsItsSize) {
    {
        Window w;
        w.form.show();
        w.form.resize(1500, 1000);
        // A shown window takes the size it is asked for, and after a redraw the view has most of
        // the height.
        EXPECT_EQ(w.form.size(), QSize(1500, 1000));
        w.form.Redraw();
        EXPECT_GT(w.View()->height(), 700);
        w.form.hide();
    }
    Window again;
    // A new window opens at the size the previous one was left at.
    EXPECT_EQ(again.form.size(), QSize(1500, 1000));
    again.form.show();
    // Set back to 1024 x 768 before hiding, so later windows start from that size by the same
    // rule.
    again.form.resize(1024, 768);
    again.form.hide();
}
