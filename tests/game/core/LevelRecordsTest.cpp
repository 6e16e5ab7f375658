#include "game/core/LevelRecords.h"
#include "game/core/EngineSettings.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelRecords, ValuesReadBackOrReadAsNoRecord) {
    const TLevelRecord full{12300, 65432, 12, 15, 1, 2};
    EXPECT_EQ(ParseRecord(RecordText(full)), full);
    EXPECT_EQ(RecordText(full), "12300,65432,12,15,1,2");
    for (const char* bad : {"", "1,2,3,4,5", "1,2,3,4,5,6,7", "1,2,3,4,5,x", "-1,2,3,4,0,1",
                            "1,2,5,4,0,1", "1,2,3,4,2,1", "1,2,3,4,0,1 ", "1;2;3;4;0;1",
                            "99999999999999999999,2,3,4,0,1", "1,2,3,2000000,0,1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseRecord(bad), std::nullopt);
    }
}

// Each figure keeps its best on its own; the level's totals are those of the latest run.
TEST(LevelRecords, EachFigureKeepsItsBest) {
    const struct {
        TLevelRecord best;
        TLevelRecord run;
        TLevelRecord kept;
    } cases[] = {
        {{5000, 60000, 3, 10, 0, 1}, {7000, 70000, 2, 10, 1, 1}, {7000, 60000, 3, 10, 1, 1}},
        {{9000, 90000, 10, 10, 1, 1}, {1000, 30000, 0, 10, 0, 1}, {9000, 30000, 10, 10, 1, 1}},
        // The level lost coins since: no more are kept than it now holds.
        {{9000, 90000, 10, 10, 2, 2}, {1000, 30000, 4, 6, 0, 1}, {9000, 30000, 6, 6, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BestOf(c.best, c.run), c.kept);
    }
}

TEST(LevelRecords, TimesReadAsMinutesAndSeconds) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {{0, "0:00"}, {999, "0:00"}, {65432, "1:05"}, {600000, "10:00"}, {-5, "0:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText(c.ms), c.text) << c.ms;
    }
}

// A run is merged into the level's record in a section of its own: nothing else in the file
// changes, and a value that does not read is replaced by the run.
TEST(LevelRecords, RunsAreKeptInTheirOwnSection) {
    TempDir dir;
    const std::string before = "[Controls]\r\nKey0=65\r\n\r\n[Finished Levels]\r\n{A}=True\r\n"
                               "\r\n[Level Records]\r\n{B}=garbage\r\n";
    const std::string ini = dir.Write("Engine.ini", before);
    SetSettingsFolder(dir.Path());
    EXPECT_EQ(ReadLevelRecord("{A}"), std::nullopt);
    EXPECT_EQ(ReadLevelRecord("{B}"), std::nullopt);
    RecordRun("{A}", {4000, 50000, 2, 5, 0, 1});
    EXPECT_EQ(RecordRun("{A}", {3000, 40000, 5, 5, 1, 1}), (TLevelRecord{4000, 40000, 5, 5, 1, 1}));
    EXPECT_EQ(RecordRun("{B}", {100, 900, 0, 0, 0, 0}), (TLevelRecord{100, 900, 0, 0, 0, 0}));
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(ini, text));
    EXPECT_EQ(text, "[Controls]\r\nKey0=65\r\n\r\n[Finished Levels]\r\n{A}=True\r\n"
                    "\r\n[Level Records]\r\n{B}=100,900,0,0,0,0\r\n{A}=4000,40000,5,5,1,1\r\n");
    SetSettingsFolder("");
}

} // namespace
