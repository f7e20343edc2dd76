// Free rectangles: the split around a box, containment, the minimum sides, and the cells they cover
// against a cell grid after random boxes.

#include "nesting/FreeRectSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

std::set<std::vector<int32_t>> FreeRectsOf(const FreeRectSet& set)
{
    std::set<std::vector<int32_t>> all;
    for (int i = 0; i < set.count(); ++i)
        all.insert({set.at(i).left, set.at(i).top, set.at(i).right, set.at(i).bottom});
    return all;
}

TEST(FreeRectSet, ABoxFromTheMiddleLeavesFourOverlappingRectangles)
{
    FreeRectSet set;
    set.reset(IntRect(0, 0, 100, 50));
    set.subtract(IntRect(40, 20, 60, 30));
    EXPECT_EQ(FreeRectsOf(set), (std::set<std::vector<int32_t>>{
                                    {0, 0, 40, 50}, {60, 0, 100, 50}, {0, 0, 100, 20}, {0, 30, 100, 50}}));
    // A box across the whole width keeps what lies below and above it.
    set.reset(IntRect(0, 0, 100, 50));
    set.subtract(IntRect(-5, 10, 105, 20));
    EXPECT_EQ(FreeRectsOf(set), (std::set<std::vector<int32_t>>{{0, 0, 100, 10}, {0, 20, 100, 50}}));
}

TEST(FreeRectSet, PointsSmallPiecesAndContainedOnesAreRefused)
{
    FreeRectSet set;
    set.minimumShort = 5;
    set.minimumLong = 10;
    set.reset(IntRect(0, 0, 100, 50));
    const struct {
        IntRect rect;
        bool added;
    } cases[] = {
        {IntRect(200, 0, 200, 0), false},   // a point
        {IntRect(200, 0, 204, 40), false},  // shorter side below 5
        {IntRect(200, 0, 209, 9), false},   // longer side below 10
        {IntRect(200, 0, 205, 10), true},   // exactly the minimums
        {IntRect(10, 10, 50, 40), false},   // inside the first
        {IntRect(0, 0, 100, 50), false},    // equal to the first
        {IntRect(50, 10, 150, 40), true},   // overlapping only
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.add(c.rect), c.added) << c.rect.left << "," << c.rect.top << "," << c.rect.right;
}

// The rectangle cut down to exactly the minimum sides goes; a new piece of exactly those sides stays.
TEST(FreeRectSet, ACutRectangleMustExceedTheMinimumsWhileANewPieceMayEqualThem)
{
    FreeRectSet set;
    set.minimumShort = 10;
    set.minimumLong = 20;
    set.reset(IntRect(0, 0, 30, 20));
    set.subtract(IntRect(10, 0, 20, 20));   // leaves 10 x 20 on the left (kept in place) and on the right (new)
    EXPECT_EQ(FreeRectsOf(set), (std::set<std::vector<int32_t>>{{20, 0, 30, 20}}));
}

// With no minimums the rectangles cover exactly the free cells, whatever boxes were taken out.
TEST(FreeRectSet, TheRectanglesCoverExactlyTheFreeCellsOfAGrid)
{
    std::mt19937 random(91);
    for (int round = 0; round < 40; ++round) {
        const int w = 30, h = 20;
        std::vector<char> used(size_t(w * h), 0);
        FreeRectSet set;
        set.reset(IntRect(0, 0, w, h));
        for (int k = 0; k < 8; ++k) {
            const int x0 = int(random() % w), y0 = int(random() % h);
            const int x1 = std::min(w, x0 + 1 + int(random() % 10)), y1 = std::min(h, y0 + 1 + int(random() % 8));
            set.subtract(IntRect(x0, y0, x1, y1));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    used[size_t(y * w + x)] = 1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool covered = false;
                    for (int i = 0; i < set.count() && !covered; ++i) {
                        const IntRect& r = set.at(i);
                        covered = x >= r.left && x + 1 <= r.right && y >= r.top && y + 1 <= r.bottom;
                    }
                    ASSERT_EQ(covered, !used[size_t(y * w + x)]) << round << " " << k << " " << x << "," << y;
                }
        }
    }
}

} // namespace
