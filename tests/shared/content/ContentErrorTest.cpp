/*
 * ContentError keeps the file, the line and the message as separate fields. It builds what() as
 * "file:line: message", and leaves out the ":line" part when the line is 0.
 */
#include "shared/content/ContentError.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentErrorTest, NamesFileAndLineWhenThereIsOne) {
    const struct {
        const char* file;
        int line;
        const char* message;
        const char* what;
    } cases[] = {
        {"data/lev/un.lev", 12, "bad number", "data/lev/un.lev:12: bad number"},
        {"data/wrd/a.wrd", 0, "truncated", "data/wrd/a.wrd: truncated"},
    };
    for (const auto& c : cases) {
        const ContentError error(c.file, c.line, c.message);
        EXPECT_STREQ(error.what(), c.what);
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.message, c.message);
    }
}

} // namespace
