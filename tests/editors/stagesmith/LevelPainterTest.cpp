/*
 * Paints levels built from the fixture's content and samples pixels to check drawing order between
 * layers, transparency keys, bound outlines, hidden layers, repetition and scrolling. It also
 * checks how unreadable values are reported. Drawing holds a new level and places catalogue lines
 * at given corners. PaintLevel returns the image and fills a list of problems that the tests also
 * compare.
 */
#include "LevelFixture.h"

#include "editors/stagesmith/DevEnv.h"
#include "editors/stagesmith/LevelPainter.h"

#include <gtest/gtest.h>

using namespace stagesmith;

namespace {

struct Drawing {
    LevelFixture fixture;
    // Built after fixture, whose root it needs, by declaration order.
    TDevEnv env{fixture.Root()};
    Drawing() { env.NewLevel(); }

    // Selects the background, adds, then positions the object the add left selected. The returned
    // reference is the environment's own object, so later property changes act on the level.
    TWobObject& Add(const QString& line, int left, int top) {
        env.Select(0);
        QString error;
        EXPECT_TRUE(env.AddFromCatalogue(line, error)) << error.toStdString();
        TDevEnv::SetProperty(env.Selected(), "Left", QString::number(left), TypeInteger);
        TDevEnv::SetProperty(env.Selected(), "Top", QString::number(top), TypeInteger);
        return env.Selected();
    }
    QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
};

// The fill of the fixture's aube.bmp; the tests expect it wherever nothing is drawn.
const QColor Background = QColor(Qt::darkRed);

} // namespace

TEST(StagesmithDrawing, ObjectsLayersBoundsAndCharacters) {
    Drawing d;
    d.Add("elt: bloc.elt", 0, 0);
    d.Add("elt: porte.elt", 200, 0);
    d.Add("bnd: sol.bmp", 400, 0);
    d.Add("enm: monstre.enm", 40, 30); // layer 3, behind the block (layer 1)
    d.Add("prs: heros.prs", 500, 0);
    QStringList problems;
    const QImage image = PaintLevel(d.env, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_EQ(image.size(), QSize(800, 600));
    struct Case {
        int x, y;
        QColor colour;
    };
    // Qt::darkRed is 0x80, 0, 0, so the inverted outline over the background is 0x7f, 0xff, 0xff.
    // The enemy's 24 x 16 frame at 40, 30 runs to y 46, so the 100 x 40 block hides it at y 35 and
    // it shows yellow at y 45.
    const Case cases[] = {
        {10, 10, Qt::blue},                  // the block
        {45, 35, Qt::blue},                  // the enemy lies behind it
        {45, 45, Qt::yellow},                // and shows below it
        {212, 5, Qt::green},                 // the teleporter's frame 0
        {201, 1, Background},                // its key colour is transparent
        {400, 10, QColor(0x7f, 0xff, 0xff)}, // the bound's outline inverts what lies below
        {449, 49, QColor(0x7f, 0xff, 0xff)},
        {410, 10, Background}, // and leaves its inside alone
        {505, 5, Background},  // the player's key colour (its corner pixel)
        {700, 300, Background},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.At(image, c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST(StagesmithDrawing, HiddenLayersAreLeftOut) {
    Drawing d;
    d.Add("elt: bloc.elt", 0, 0);      // layer 1
    d.Add("enm: monstre.enm", 40, 30); // layer 3, behind the block
    d.Add("bnd: sol.bmp", 400, 0);     // the bounds
    struct Case {
        int hidden;
        QColor block, enemyBehindBlock, boundEdge;
    };
    const QColor inverted(0x7f, 0xff, 0xff);
    // Judging by the expected colours, index 0 governs the bounds outline and index 1 the block's
    // layer. Hiding layer 3 changes nothing at 45, 35 because the block still covers the enemy
    // there.
    const Case cases[] = {
        {-1, Qt::blue, Qt::blue, inverted},
        {1, Background, Qt::yellow, inverted},
        {3, Qt::blue, Qt::blue, inverted},
        {0, Qt::blue, Qt::blue, Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        // The same level is painted once per case, so every layer is made visible again before one
        // is hidden.
        d.env.GraphicEnv.LayerShown = {true, true, true, true, true};
        if (c.hidden >= 0) {
            d.env.GraphicEnv.LayerShown[static_cast<std::size_t>(c.hidden)] = false;
        }
        QStringList problems;
        const QImage image = PaintLevel(d.env, problems);
        EXPECT_EQ(d.At(image, 10, 10), c.block);
        EXPECT_EQ(d.At(image, 45, 35), c.enemyBehindBlock);
        EXPECT_EQ(d.At(image, 400, 10), c.boundEdge);
    }
}

TEST(StagesmithDrawing, RepetitionsAndScrolling) {
    Drawing d;
    TWobObject& counted = d.Add("elt: bloc.elt", 0, 100);
    // Down 2 adds two copies under the 40-high block at y 100, so blue runs from 100 to 220: y 185
    // is inside and y 225 is past it.
    TDevEnv::SetProperty(counted, "Down", "2", TypeInteger);
    TWobObject& endless = d.Add("elt: bloc.elt", 300, 100);
    TDevEnv::SetProperty(endless, "DownInf", "True", TypeBoolean);
    // With ScrollX 50, the block spanning level x 0 to 100 shows at 0 to 50 and the endless one at
    // 300 shows from 250. The last two checks show that endless repetition goes downward only.
    d.env.GraphicEnv.ScrollX = 50;
    QStringList problems;
    const QImage image = PaintLevel(d.env, problems);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(d.At(image, 10, 105), QColor(Qt::blue));
    EXPECT_EQ(d.At(image, 10, 185), QColor(Qt::blue));
    EXPECT_EQ(d.At(image, 10, 225), Background);
    EXPECT_EQ(d.At(image, 60, 105), Background); // scrolled: the block ends at 50
    EXPECT_EQ(d.At(image, 260, 595), QColor(Qt::blue));
    EXPECT_EQ(d.At(image, 260, 95), Background);
}

TEST(StagesmithDrawing, AValueThatIsNotANumberIsReportedAndTheRestDrawn) {
    Drawing d;
    TWobObject& broken = d.Add("elt: bloc.elt", 0, 0);
    TDevEnv::SetProperty(broken, "Left", "x", TypeInteger);
    TWobObject& endless = d.Add("elt: bloc.elt", 300, 0);
    TDevEnv::SetProperty(endless, "DownInf", "True", TypeBoolean);
    // Height 0 on the endlessly repeated block; painting must still finish and draw it at 310, 10.
    TDevEnv::SetProperty(endless, "Height", "0", TypeInteger);
    // Objects[0] is the level. Its missing picture is reported as a path under data/back, ahead of
    // the object's bad Left.
    TDevEnv::SetProperty(d.env.Objects[0], "Picture", "absent.bmp", TypeFile);
    QStringList problems;
    const QImage image = PaintLevel(d.env, problems);
    EXPECT_EQ(problems,
              QStringList(
                  {"Impossible de lire l'image « " + d.fixture.Path("data/back/absent.bmp") + " ».",
                   "La propriété « Gauche » de l'objet « Elément1 » n'est pas un nombre : "
                   "« x »."}));
    EXPECT_EQ(d.At(image, 310, 10), QColor(Qt::blue));
}
