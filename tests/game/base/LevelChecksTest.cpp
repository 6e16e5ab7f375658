/*
 * Tests CheckLevel on one small level, changed by one case at a time. Each change must produce
 * exactly the listed problems, in order, each with the id of the object at fault, and the
 * unchanged level must produce none. Each problem also carries a place and a French text, and
 * ProblemCode gives a fixed code for each kind.
 */
#include "game/base/LevelChecks.h"

#include <functional>
#include <gtest/gtest.h>

using namespace levelcheck;

namespace {

// A level 1,000 pixels wide: ground from y = 500 down, a player standing on it at x = 100, a
// finish flag at x = 900 and an enemy walking 100 pixels either side of x = 600.
TLevelDescription Fixture() {
    TLevelDescription level;
    // The ground's top edge is y = 500 across the whole width.
    level.Ground.push_back({{0, 500}, {1000, 500}, {1000, 600}, {0, 600}});
    // The player's bottom is exactly 500, so standing on the ground is not being inside it.
    level.Players.push_back({1, "Joueur 1", {100, 440, 130, 500}, 0});
    TPlacedThing finish;
    finish.Id = 1;
    finish.Name = "Drapeau";
    finish.Box = {900, 400, 950, 500};
    finish.EndsLevel = true;
    level.Things.push_back(finish);
    // The enemy's box spans x 600..640 and it walks 100 either way, so its walk covers x 500..740.
    level.Enemies.push_back({1, "Grumpf", {600, 460, 640, 500}, 100});
    return level;
}

// Sets only the id, the name and the box; each case sets the flags it needs after pushing.
TPlacedThing Thing(int id, TCollisionBox box) {
    TPlacedThing thing;
    thing.Id = id;
    thing.Name = "Objet";
    thing.Box = box;
    return thing;
}

} // namespace

TEST(LevelChecks, FindsEachProblemOnceAndNothingOnASoundLevel) {
    struct Case {
        const char* name;
        std::function<void(TLevelDescription&)> change;
        std::vector<TProblemKind> expected;
        int id;
    };
    const Case cases[] = {
        {"sound level", [](TLevelDescription&) {}, {}, 0},
        {"player sunk into the ground",
         [](TLevelDescription& l) {
             // The bottom at 520 is 20 pixels below the ground's top.
             l.Players[0].Box = {100, 460, 130, 520};
         },
         {TProblemKind::PlayerInGround},
         1},
        {"player standing on the finish",
         [](TLevelDescription& l) {
             l.Players[0].Box = {910, 440, 940, 500};
         },
         {TProblemKind::PlayerInFinish},
         1},
        {"coin buried in the ground",
         [](TLevelDescription& l) {
             l.Things.push_back(Thing(2, {300, 520, 320, 540}));
             // PickUp is what makes the buried coin a problem; the same box as scenery gives none.
             l.Things.back().PickUp = true;
         },
         {TProblemKind::ThingInGround},
         2},
        {"coin half sunk into a slope can still be taken",
         [](TLevelDescription& l) {
             // Only 10 of its 30 pixels lie below y = 500, so the coin is partly sunk and still
             // accepted.
             l.Things.push_back(Thing(2, {300, 480, 320, 510}));
             l.Things.back().PickUp = true;
         },
         {},
         0},
        {"secret sealed in a closed polygon",
         [](TLevelDescription& l) {
             // A closed square of ground, separate from the floor, wholly surrounds the secret.
             l.Ground.push_back({{200, 100}, {300, 100}, {300, 200}, {200, 200}});
             l.Things.push_back(Thing(3, {230, 130, 270, 170}));
             l.Things.back().Secret = true;
         },
         {TProblemKind::ThingInGround},
         3},
        {"scenery inside the ground is no problem",
         [](TLevelDescription& l) {
             l.Things.push_back(Thing(2, {300, 520, 320, 540}));
         },
         {},
         0},
        {"enemy inside the ground",
         [](TLevelDescription& l) {
             l.Enemies[0].Box = {600, 480, 640, 520};
         },
         {TProblemKind::EnemyInGround},
         1},
        {"no finish",
         [](TLevelDescription& l) { l.Things[0].EndsLevel = false; },
         {TProblemKind::NoFinish},
         -1},
        {"arrival inside the ground",
         [](TLevelDescription& l) {
             l.Things.push_back(Thing(4, {50, 440, 80, 500}));
             // The problem names the thing (id 4), not the arrival; the arrival's box reaches down
             // to y = 540.
             l.Things.back().Arrivals = {{300, 480, 330, 540}};
         },
         {TProblemKind::ArrivalInGround},
         4},
        {"arrival on the enemy's walk, beside its start",
         [](TLevelDescription& l) {
             l.Things.push_back(Thing(4, {50, 440, 80, 500}));
             // x 700..730 lies within the walk 500..740, though clear of the enemy's starting box.
             l.Things.back().Arrivals = {{700, 440, 730, 500}};
         },
         {TProblemKind::ArrivalOnPatrol},
         4},
        {"arrival beyond the enemy's walk",
         [](TLevelDescription& l) {
             l.Things.push_back(Thing(4, {50, 440, 80, 500}));
             // x 760 starts past the walk's end at 740.
             l.Things.back().Arrivals = {{760, 440, 790, 500}};
         },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLevelDescription level = Fixture();
        c.change(level);
        const std::vector<TLevelProblem> problems = CheckLevel(level);
        // ASSERT ends the case before the loop could index past the expected kinds.
        ASSERT_EQ(problems.size(), c.expected.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_EQ(problems[i].Kind, c.expected[i]);
            EXPECT_EQ(problems[i].Id, c.id);
            EXPECT_FALSE(problems[i].Text.empty());
        }
    }
}

TEST(LevelChecks, AProblemTellsTheNameAndThePlaceInFrench) {
    TLevelDescription level = Fixture();
    level.Enemies[0].Box = {600, 480, 640, 520};
    const std::vector<TLevelProblem> problems = CheckLevel(level);
    ASSERT_EQ(problems.size(), 1u);
    // The place reported is the top-left of the enemy's box.
    EXPECT_EQ(problems[0].X, 600);
    EXPECT_EQ(problems[0].Y, 480);
    // The text gives the name in guillemets, the problem, and the place in parentheses.
    EXPECT_EQ(problems[0].Text, "« Grumpf » : l'ennemi est placé dans le sol (600, 480)");
    EXPECT_STREQ(ProblemCode(problems[0].Kind), "enemy-in-ground");
}
