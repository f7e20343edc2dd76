// The quantities of one stiffening position: bars by size, the frame members and corners of narrow and
// wide positions, the tie bars and nuts, and the five lines handed to the ancillaries.

#include "StiffeningTestKit.h"

#include "database/CostLine.h"

using namespace stiffeningtest;

namespace {

// Works out the pieces, lengths and costs that one stiffener gives for a position of a certain
// width and depth. Size decides the bar count and whether the position is narrow; the stiffening
// bits, the position and the ancillary references then decide which members exist. The first tests
// check these counts and lengths one by one, and the last follows them into price, time and
// totals. Most expectations are small sums that can be redone by hand.
class StiffeningQuantities : public StiffeningFolderTest {};

// The rows keep the order given, which lets a test place a larger limit first. The caller owns the
// result.
Stiffener* StiffenerWithBarRows(std::initializer_list<std::pair<double, double>> rows)
{
    auto* s = new Stiffener("Rows");
    for (auto [limit, bars] : rows) {
        ParameterList* row = s->barsBySize->insertList(-1);
        row->value(Stiffener::SizeParameter) = limit;
        row->value(Stiffener::BarCountParameter) = bars;
    }
    return s;
}

} // namespace

TEST_F(StiffeningQuantities, BarsBySizeTakeTheNearestRowThatHoldsTheSize)
{
    // The larger limit comes first on purpose: taking the first row that fits would give 2 bars
    // for 300 instead of 1.
    std::unique_ptr<Stiffener> s(StiffenerWithBarRows({{800, 2}, {400, 1}}));
    // 400.0005 still counts as 400, so rounding in a size does not jump to the next row. Above the
    // largest limit no row applies and the count is 0.
    const std::pair<double, int> cases[] = {{300, 1}, {400, 1}, {400.0005, 1}, {401, 2}, {800, 2}, {801, 0}};
    for (auto [size, bars] : cases)
        EXPECT_EQ(s->barsForSize(size), bars) << size;
    Stiffener empty;
    EXPECT_EQ(empty.barsForSize(100), 0);
}

TEST_F(StiffeningQuantities, FramesOfNarrowAndWidePositions)
{
    // In the wide case the members are 1000 + 50 and 300 + 40, and the perimeter is 2 x 1050 + 2 x
    // 340 = 2780. With a smallest frame size of 400 the side of 300 makes the position narrow: two
    // long members of plain 1000 remain, giving 2000, with no short members or corners.
    struct Case {
        const char* what;
        double minFrameSize;
        int32_t stiffening;
        bool frame;
        bool corners;
        double longLength;
        int longCount;
        double shortLength;
        int shortCount;
        double perimeter;
        int cornerCount;
    } cases[] = {
        {"narrow: long members without allowance", 400, 2, true, true, 1000, 2, 0, 0, 2000, 0},
        {"wide", 300, 2, true, true, 1050, 2, 340, 2, 2780, 4},
        {"wide, no corner ancillary", 300, 2, true, false, 1050, 2, 340, 2, 2780, 0},
        {"position without frame", 300, 2, false, true, 0, 0, 0, 0, 0, 0},
        {"stiffening without the frame bit", 300, 1, true, true, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Stiffener s;
        s.minFrameSize = c.minFrameSize;
        s.frameLongAllowance = 50;
        s.frameShortAllowance = 40;
        s.stiffening = c.stiffening;
        // A count only asks whether the reference is non-zero, so no corner ancillary has to exist
        // in the table.
        s.cornerAncillary = c.corners ? 1 : 0;
        StiffenerPosition p = Position(1000, 300, 0, 0, c.frame);
        EXPECT_DOUBLE_EQ(s.frameLongLength(p), c.longLength) << c.what;
        EXPECT_EQ(s.frameLongCount(p), c.longCount) << c.what;
        EXPECT_DOUBLE_EQ(s.frameShortLength(p), c.shortLength) << c.what;
        EXPECT_EQ(s.frameShortCount(p), c.shortCount) << c.what;
        EXPECT_DOUBLE_EQ(s.framePerimeter(p), c.perimeter) << c.what;
        EXPECT_EQ(s.cornerCount(p), c.cornerCount) << c.what;
    }
    Stiffener s;
    s.minFrameSize = 400;
    EXPECT_TRUE(s.isNarrow(1000, 300));
    EXPECT_FALSE(s.isNarrow(400, 1000)) << "a side equal to the smallest frame size is not narrow";
}

TEST_F(StiffeningQuantities, TieBarsAndNuts)
{
    Stiffener s;
    s.barAllowance = 60;
    s.barAncillary = 1;
    s.nutAncillary = 2;
    s.nutsPerBar = 2;
    StiffenerPosition p = Position(1000, 300, 2, 0);
    // The two bars span the 300 side, so each is 300 + 60 = 360. A direction without bars has
    // length 0, not the bare allowance.
    EXPECT_EQ(s.barLengths(p), (std::pair<double, double>{360, 0}));
    EXPECT_DOUBLE_EQ(s.longBarLength(p), 360);
    EXPECT_EQ(s.longBarCount(p), 2);
    EXPECT_DOUBLE_EQ(s.shortBarLength(p), 0);
    EXPECT_EQ(s.shortBarCount(p), 0);
    // 2 bars with 2 nuts each.
    EXPECT_EQ(s.nutCount(p), 4);

    StiffenerPosition both = Position(1000, 300, 2, 1);
    EXPECT_EQ(s.longBarCount(both), 1) << "the D-side bar spans W, the longer";
    EXPECT_DOUBLE_EQ(s.longBarLength(both), 1060);
    EXPECT_EQ(s.shortBarCount(both), 2);
    // The side of 300 is now below the smallest frame size. The two bars of 360 are dropped, while
    // the long one is not part of this check.
    s.minFrameSize = 500;
    EXPECT_EQ(s.shortBarCount(both), 0) << "a narrow position has no short bars";

    // Without a bar ancillary there are no bars, and the nuts follow because they are counted from
    // the bars.
    s.barAncillary = 0;
    EXPECT_EQ(s.barCount(both), 0);
    EXPECT_EQ(s.nutCount(both), 0);
    EXPECT_EQ(s.barCounts(both), (std::pair<int, int>{0, 0}));
}

TEST_F(StiffeningQuantities, FiveLinesReachTheAncillaries)
{
    Stiffener s;
    s.minFrameSize = 300;
    s.frameLongAllowance = 50;
    s.frameShortAllowance = 40;
    s.barAllowance = 60;
    s.nutsPerBar = 2;
    s.frameAncillary = addAncillary(StiffenerFrameAncillaryKind, "Frame", 1, 10);   // 10 a metre
    s.barAncillary = addAncillary(AncillaryKindBar, "Bar", 0, 2);                    // 2 a bar
    s.nutAncillary = addAncillary(AncillaryKindFixing, "Nut", 0, 0.1);
    s.cornerAncillary = addAncillary(AncillaryKindCorner, "Corner", 0, 0.5);
    ancillaries().recordOrNull(s.barAncillary)->values[RateLengthPrice] = 1;           // and 1 a metre
    ancillaries().recordOrNull(s.barAncillary)->values[RatePieceTimeA] = 3;
    StiffenerPosition p = Position(1000, 300, 2, 0);

    // Frame 2.78 m x 10, bars 2 x 2 + 0.72 m x 1, nuts 4 x 0.1, corners 4 x 0.5.
    CostLine detail("stiffening", UnitCode(0x50000), UnitCode(0x40000), 0);
    EXPECT_NEAR(s.price(p, &detail), 27.8 + 4.72 + 0.4 + 2, 1e-9);
    EXPECT_EQ(detail.childCount(), 5) << "frame by length, bars by piece and by length, nuts, corners";
    // Passing no cost line must not change the sum, only leave out the details.
    EXPECT_NEAR(s.price(p, nullptr), 34.92, 1e-9);
    // 2 bars at 3 each; no other ancillary here has a time set.
    EXPECT_NEAR(s.timeA(p, nullptr), 6, 1e-9);
    EXPECT_NEAR(s.weight(p, nullptr), 0, 1e-9);

    AncillaryTotals totals;
    s.addToTotals(totals, p);
    // The price has five lines but the totals four rows, because the pieces and the length of the
    // bars are collected under the same ancillary.
    ASSERT_EQ(totals.count(), 4);
    EXPECT_EQ(totals.row(0).index, s.frameAncillary);
    EXPECT_NEAR(totals.row(0).length, 2.78, 1e-9);
    EXPECT_EQ(totals.row(1).index, s.barAncillary);
    EXPECT_DOUBLE_EQ(totals.row(1).count, 2);
    // The two bars of 360 add up to 720, kept here in metres.
    EXPECT_NEAR(totals.row(1).length, 0.72, 1e-9);
    EXPECT_DOUBLE_EQ(totals.row(2).count, 4);
    EXPECT_DOUBLE_EQ(totals.row(3).count, 4);

    // Without a bar ancillary the counts are 0, the bar lines still go to the none record, which no total
    // keeps; the nuts go with the bars.
    s.barAncillary = 0;
    AncillaryTotals withoutBars;
    s.addToTotals(withoutBars, p);
    ASSERT_EQ(withoutBars.count(), 2);
    EXPECT_EQ(withoutBars.row(0).index, s.frameAncillary);
    EXPECT_EQ(withoutBars.row(1).index, s.cornerAncillary);
}
