// The snap table of the dimension pick view on a small fixture part: a 200 x 100 rectangle, a 40 mm hole
// and a 60 degree arc. What each element offers, and what the pointer is over.

#include "windows/items/DimensionSnaps.h"

#include "ItemWindowsTestKit.h"
#include "geometry/Part.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Part> SnapFixturePart()
{
    return std::unique_ptr<Part>(itemtests::DimensionFixturePart());
}

}  // namespace

TEST(DimensionSnaps, EachElementOffersItsPointsAndAnArcOnlyTheQuarterPointsOnIt)
{
    auto part = SnapFixturePart();
    std::vector<DimensionSnapSet> sets = BuildDimensionSnaps(*part, 0.001);
    ASSERT_EQ(sets.size(), 6u);   // four lines, the circle, the arc
    EXPECT_EQ(sets[0].codes, (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(sets[0].points[2].x, 100);
    EXPECT_DOUBLE_EQ(sets[2].points[1].x, 0);
    EXPECT_EQ(sets[4].codes, (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_DOUBLE_EQ(sets[4].points[2].y, 70);   // 90 degrees
    // Of the arc from 0 to 60 degrees only the 0 degree point lies on it.
    EXPECT_EQ(sets[5].codes, (std::vector<int>{1, 2, 4, 5}));
}

TEST(DimensionSnaps, APointBeatsAnElementAndTheFirstOfEquallyNearPointsWins)
{
    auto part = SnapFixturePart();
    std::vector<DimensionSnapSet> sets = BuildDimensionSnaps(*part, 0.001);
    struct HotCase {
        Point3 cursor;
        bool hot;
        int code;
        int set;
    };
    const std::vector<HotCase> cases = {
        {Point3(99, 2), true, 3, 0},                    // the middle of the bottom, though the line is nearer
        {Point3(25, 1), true, SnapCodeElement, 0},      // only the line in reach
        {Point3(181, 50), true, 1, 5},                  // arc start and its 0 degree point: the start, found first
        {Point3(150, 82), false, 0, -1},                // where the arc would have its 90 degree point
        {Point3(200.5, 100.5), true, 2, 1},             // a corner: the end of the right side, found first
    };
    for (const HotCase& c : cases) {
        const DimensionHot hot = FindDimensionHot(sets, c.cursor, 5);
        EXPECT_EQ(hot.hot, c.hot) << c.cursor.x << " " << c.cursor.y;
        EXPECT_EQ(hot.code, c.code) << c.cursor.x << " " << c.cursor.y;
        EXPECT_EQ(hot.set, c.set) << c.cursor.x << " " << c.cursor.y;
    }
}
