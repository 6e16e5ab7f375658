/*
 * One table-driven test for range checks in the readers of elements, characters, munitions and
 * bounds. Each case writes a file holding a number the game could not use. It calls the matching
 * reader through a std::function and expects a ContentError with the file, the line and the exact
 * message "\"value\" is outside low..high". The ranges shown include 0..16384 for frame sizes,
 * -16384..16384 for sprite corners, 0..86400 for message time and ±1000000 for gifts, velocity and
 * bound points.
 */
#include "support/ContentFixture.h"

#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "shared/content/ContentError.h"

#include <functional>

namespace {

class RangesTest : public ContentTest {};

// Numbers that the game's arithmetic could not hold are refused where they are read, with the
// file, the line and the range.
TEST_F(RangesTest, NumbersOutsideTheirRangeAreRefusedByTheReaders) {
    struct Case {
        const char* file;
        std::initializer_list<std::string> lines;
        // Each lambda loads the case's file with the reader that owns it.
        std::function<void()> read;
        int line;
        const char* message;
    };
    // The separator check shows that -24 is refused even though FrameWidth=24 would absorb it.
    const Case cases[] = {
        {"elt/sep.elt",
         {"Animated=True", "FrameWidth=24", "FrameSeparator=-24"},
         [] { LoadElement("sep.elt"); },
         3,
         "\"-24\" is outside 0..16384"},
        {"elt/msg.elt",
         {"MsgTime=2147483647"},
         [] { LoadElement("msg.elt"); },
         1,
         "\"2147483647\" is outside 0..86400"},
        {"elt/gift.elt",
         {"ContinueGiven=1000001"},
         [] { LoadElement("gift.elt"); },
         1,
         "\"1000001\" is outside -1000000..1000000"},
        {"prs/wide.prs",
         {"Life=3", "[Swalk.bmp]", "FrameWidth=2147483647"},
         [] { LoadPlayerSource(AppDir + "data/prs/wide.prs"); },
         3,
         "\"2147483647\" is outside 0..16384"},
        {"enm/box.enm",
         {"[Swalk.bmp]", "TopLeftX=-2147483648"},
         [] { LoadEnemySource(AppDir + "data/enm/box.enm"); },
         2,
         "\"-2147483648\" is outside -16384..16384"},
        {"mnt/fast.mnt",
         {"Velocity=2147483647"},
         [] { LoadMunition("fast.mnt"); },
         1,
         "\"2147483647\" is outside -1000000..1000000"},
        {"mnt/often.mnt",
         {"Frequency=nan"},
         [] { LoadMunition("often.mnt"); },
         1,
         "\"nan\" is outside 0..1000"},
        {"bnd/far.bnd",
         {"0,0", "2147483647,0"},
         [] { LoadBound("far"); },
         2,
         "\"2147483647\" is outside -1000000..1000000"},
    };
    // The files live in several folders, so each case gives its path under data/.
    for (const Case& c : cases) {
        Write(c.file, c.lines);
        try {
            c.read();
            ADD_FAILURE() << c.file << " was read";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file, AppDir + "data/" + c.file);
            EXPECT_EQ(error.line, c.line) << c.file;
            // The message must match exactly, including the quoted value as written in the file
            // and the bounds.
            EXPECT_EQ(error.message, c.message) << c.file;
        }
    }
}

} // namespace
