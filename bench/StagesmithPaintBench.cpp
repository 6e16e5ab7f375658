// One paint of the level editor's view on a level 16,000 pixels wide with 1,300 objects (the
// demo's longest level, its objects copied further along until there are that many), at 100 %
// and at 25 % (a view of 1000 x 600 pixels showing four times as much of the level each way),
// and the undo record of one edit on it.
// Run by hand:
//     build/bin/wobble-bench-stagesmith-paint
#include "editors/stagesmith/DevEnv.h"
#include "editors/stagesmith/LevelChange.h"
#include "editors/stagesmith/LevelPainter.h"

#include <QObject>
#include <QTest>

using namespace stagesmith;

namespace {

const int ObjectCount = 1300;

} // namespace

class PaintBench : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QStringList messages;
        QString error;
        QVERIFY2(env.ReadLevel(QStringLiteral(WOBBLE_BIN_DIR "/data/lev/premiers_pas.lev"),
                               messages, error),
                 qPrintable(error));
        QVERIFY(env.UpdateLevelSize(error));
        const std::size_t original = env.Objects.size();
        for (std::size_t i = 1; env.Objects.size() < ObjectCount; ++i) {
            TWobObject copy = env.Objects[1 + (i - 1) % (original - 1)];
            const int left = TDevEnv::FindProperty(copy, QStringLiteral("Left")).Value.toInt();
            TDevEnv::SetProperty(copy, QStringLiteral("Left"),
                                 QString::number((left + 7919) % env.GraphicEnv.LevelWidth),
                                 TypeInteger);
            copy.IndexInList = static_cast<int>(env.Objects.size());
            env.Objects.push_back(copy);
        }
        env.GraphicEnv.ScrollX = env.GraphicEnv.LevelWidth / 2;
        env.GraphicEnv.ScrollY = 0;
    }

    void paint_data() {
        QTest::addColumn<int>("zoomPercent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("25 %") << 25;
    }

    void paint() {
        QFETCH(int, zoomPercent);
        env.GraphicEnv.ViewWidth = 1000 * 100 / zoomPercent;
        env.GraphicEnv.ViewHeight = 600 * 100 / zoomPercent;
        QStringList problems;
        QBENCHMARK {
            const QImage image = PaintLevel(env, problems, zoomPercent / 100.0);
            QVERIFY(!image.isNull());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // What undo costs for one arrow-key move on that level: the level before it, the move, and
    // the run of objects that changed.
    void edit() {
        env.Select(static_cast<int>(env.Objects.size()) / 2);
        QString error;
        QBENCHMARK {
            const TDocumentState before = env.State();
            QVERIFY(env.MoveSelected(50, 0, error));
            const TLevelChange change = ChangeBetween(before, env);
            QCOMPARE(change.After.size(), std::size_t{1});
        }
    }

  private:
    TDevEnv env{QStringLiteral(WOBBLE_BIN_DIR "/")};
};

QTEST_MAIN(PaintBench)
#include "StagesmithPaintBench.moc"
