/*
 * Checks that the change computed between two document states holds only the objects an edit
 * touched, and that applying it backwards and forwards gives back each state. Each case starts
 * from a fresh twenty-block document, snapshots it, runs one edit, snapshots again, and compares
 * the sizes of the change's Before and After lists with the expected counts.
 */
#include "LevelFixture.h"

#include "editors/stagesmith/LevelChange.h"

#include <functional>
#include <gtest/gtest.h>

using namespace stagesmith;

namespace {

// A document with the background and twenty blocks side by side, 100 pixels apart; the tenth
// is selected, so a shift moves it and the ten after it.
struct Blocks {
    LevelFixture fixture;
    // Declared after fixture because members are built in declaration order and the environment
    // needs the fixture's root.
    TDevEnv env{fixture.Root()};
    Blocks() {
        env.NewLevel();
        QString error;
        for (int i = 0; i < 20; ++i) {
            env.Select(0);
            EXPECT_TRUE(env.AddFromCatalogue("elt: bloc.elt", error));
            // Adding leaves the new object selected, so this places block i at i * 100; index 0 is
            // the background, so the block selected at index 10 is i = 9, at 900.
            TDevEnv::SetProperty(env.Selected(), "Left", QString::number(i * 100), TypeInteger);
        }
        env.Select(10);
    }
};

} // namespace

TEST(StagesmithUndo, AChangeKeepsOnlyTheObjectsItTouchedAndGoesBothWays) {
    struct Case {
        const char* edit;
        std::function<void(TDevEnv&)> run;
        std::size_t before;
        std::size_t after;
    };
    QString error;
    // A delete keeps the block only on the Before side and a copy only on the After side. A shift
    // records the selected block and the ten after it, 11 on each side; doing nothing records
    // neither.
    const Case cases[] = {
        {"move", [&](TDevEnv& e) { e.MoveSelected(50, 0, error); }, 1, 1},
        {"delete", [&](TDevEnv& e) { e.DeleteSelected(error); }, 1, 0},
        {"copy", [&](TDevEnv& e) { e.CopySelected(error); }, 0, 1},
        {"layer", [&](TDevEnv& e) { e.LowerZOrder(error); }, 1, 1},
        {"shift", [&](TDevEnv& e) { e.ShiftRight(error); }, 11, 11},
        {"nothing", [](TDevEnv&) {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // A fresh document per case, so one edit never carries into the next.
        Blocks doc;
        const TDocumentState before = doc.env.State();
        c.run(doc.env);
        const TDocumentState after = doc.env.State();
        const TLevelChange change = ChangeBetween(before, after);
        EXPECT_EQ(change.Before.size(), c.before);
        EXPECT_EQ(change.After.size(), c.after);

        // false applies the change backwards and true forwards; each must reproduce its snapshot
        // exactly.
        ApplyChange(doc.env, change, false);
        EXPECT_EQ(doc.env.State(), before);
        ApplyChange(doc.env, change, true);
        EXPECT_EQ(doc.env.State(), after);
    }
}
