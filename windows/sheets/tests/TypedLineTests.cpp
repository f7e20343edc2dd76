// The lines typed into the remnant window's command line, as a table: points absolute, relative and polar,
// words the tool takes or nobody does, and the empty line.

#include "windows/sheets/TypedLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Each row passes through ReadTypedLine with the same last point, so only rows starting with a
// single '@' depend on it: "@10,0" gives 100 + 10 and 50 + 0.
TEST(TypedLine, LinesReadAsTheToolExpects)
{
    const Point3 last(100, 50);
    struct Case {
        const char* text;
        // Takes precedence over pointExpected: "c" with both flags set comes back as Word, not as
        // a point.
        bool wordTaken;
        // Decides what unclaimed text becomes: "xyz" reads as the point 0,0 when set and as
        // Unknown when clear, and an empty or blank line is Finish only when set.
        bool pointExpected;
        bool imperial;
        TypedLineKind kind;
        double x, y;
    };
    // Polar rows give distance<degrees, counter-clockwise from +x. "@-5<180" goes -5 along 180
    // degrees, which is +5 in x, hence 105. In the imperial row 2'-6" is 2 * 12 + 6 = 30.
    const Case cases[] = {
        {"12.5,40", false, true, false, TypedLineKind::Point, 12.5, 40},
        {"  12.5 , 40  ", false, true, false, TypedLineKind::Point, 12.5, 40},
        {"@10,0", false, true, false, TypedLineKind::Point, 110, 50},
        {"100<30", false, true, false, TypedLineKind::Point, 100 * std::cos(std::numbers::pi / 6), 50},
        {"@50<90", false, true, false, TypedLineKind::Point, 100, 100},
        {"@0,0", false, true, false, TypedLineKind::Point, 100, 50},
        {"-20,-7.25", false, true, false, TypedLineKind::Point, -20, -7.25},
        {"@-5<180", false, true, false, TypedLineKind::Point, 105, 50},
        // Two '@' undo each other.
        {"@@3,4", false, true, false, TypedLineKind::Point, 3, 4},
        {"5", false, true, false, TypedLineKind::Point, 5, 0},
        {"7 8", false, true, false, TypedLineKind::Point, 7, 8},
        {"2'-6\",1'", false, true, true, TypedLineKind::Point, 30, 12},
        {"c", true, true, false, TypedLineKind::Word, 0, 0},
        {"xyz", false, true, false, TypedLineKind::Point, 0, 0},
        {"xyz", false, false, false, TypedLineKind::Unknown, 0, 0},
        {"12,4", false, false, false, TypedLineKind::Unknown, 0, 0},
        {"", false, true, false, TypedLineKind::Finish, 0, 0},
        {"   ", false, true, false, TypedLineKind::Finish, 0, 0},
        {"", false, false, false, TypedLineKind::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedLine line = ReadTypedLine(c.text, c.wordTaken, c.pointExpected, last, c.imperial);
        EXPECT_EQ(line.kind, c.kind);
        // Coordinates count only for points; the zeros in the other rows are filler.
        if (c.kind == TypedLineKind::Point) {
            EXPECT_NEAR(line.point.x, c.x, 1e-9);
            EXPECT_NEAR(line.point.y, c.y, 1e-9);
        }
    }
}

TEST(TypedLine, HugeAndBrokenNumbersStayFinite)
{
    for (const char* text : {"1e999,2", "99999999999999999999999999999,1", "1\r\n2,3", "--,++", ",,,"}) {
        SCOPED_TRACE(text);
        const TypedLine line = ReadTypedLine(text, false, true, Point3(), false);
        // A fatal check, so a wrong kind ends the test before the remaining strings run.
        ASSERT_EQ(line.kind, TypedLineKind::Point);
        EXPECT_TRUE(std::isfinite(line.point.x));
        EXPECT_TRUE(std::isfinite(line.point.y));
    }
    // Unlike the space in "7 8", which separates x from y, the break joins 1 and 2 into 12.
    EXPECT_NEAR(ReadTypedLine("1\r\n2,3", false, true, Point3(), false).point.x, 12, 1e-9)
        << "line breaks inside a number are dropped";
}

} // namespace
