/*
 * Checks that ReadBound reads one integer vertex per "x,y" line and throws a ContentError whose
 * text is "file:line: reason" for anything else. It also checks that WriteBound yields lines that
 * ReadBound turns back into the same vertices.
 */
#include "shared/content/BoundFile.h"

#include "shared/content/ContentError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BoundFile, ReadsOneVertexALineAndRefusesWhatIsNotOne) {
    const struct {
        std::vector<std::string> lines;
        std::vector<TBoundPoint> points;
        // The empty line in the first case is skipped and "+10" reads as 10. In "1,2,3" the y part
        // is all text after the first comma, so "2,3" is what is refused.
        std::string error; // empty: read
    } cases[] = {
        {{"0,50", "", "-25,+10"}, {{0, 50}, {-25, 10}}, ""},
        {{}, {}, ""},
        {{"0,0", "12"}, {}, "slope.bnd:2: \"12\" is not a point x,y"},
        {{"0,0", "1,2,3"}, {}, "slope.bnd:2: \"2,3\" is not an integer"},
        {{"x,1"}, {}, "slope.bnd:1: \"x\" is not an integer"},
        {{"0,2000000"}, {}, "slope.bnd:1: \"2000000\" is outside -1000000..1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            // If ReadBound throws, the emptiness check is skipped and the catch compares the
            // message. If it returns, a case that expected an error fails that check.
            EXPECT_EQ(ReadBound(c.lines, "slope.bnd"), c.points);
            EXPECT_TRUE(c.error.empty());
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST(BoundFile, WhatIsWrittenReadsBackToTheSameVertices) {
    // Both ends of -1000000..1000000 are used, which shows that the range limits are accepted and
    // written back as they are.
    const std::vector<TBoundPoint> points = {{0, 0}, {-1000000, 1000000}, {50, -7}};
    EXPECT_EQ(WriteBound(points), (std::vector<std::string>{"0,0", "-1000000,1000000", "50,-7"}));
    EXPECT_EQ(ReadBound(WriteBound(points), "slope.bnd"), points);
}

} // namespace
