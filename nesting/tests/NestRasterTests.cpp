// Span lists and nesting rasters: the row rules' edge cases as a table, then seeded random rows and rasters
// against an oracle that works on plain cell sets.

#include "nesting/NestRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using RasterSpans = std::vector<CellSpan>;

RasterSpans SpansOf(const SpanList& row)
{
    return row.all();
}

// Every stored span of a raster in absolute cells, by absolute row; empty rows left out.
std::map<int, RasterSpans> AbsoluteRows(const NestRaster& raster)
{
    std::map<int, RasterSpans> out;
    for (int k = 0; k < raster.rowCount(); ++k) {
        const SpanList* row = raster.rowAt(k);
        if (!row || row->isEmpty())
            continue;
        for (const CellSpan& s : row->all())
            out[raster.originY + k].push_back(CellSpan{s.start + raster.originX, s.end + raster.originX});
    }
    return out;
}

// ---- the oracle: a row as a set of cells, cell c covered by a span [s, e] when s <= c < e

using CellSet = std::set<int>;

CellSet CellsOf(const RasterSpans& spans)
{
    CellSet cells;
    for (const CellSpan& s : spans)
        for (int c = s.start; c < s.end; ++c)
            cells.insert(c);
    return cells;
}

RasterSpans RunsOf(const CellSet& cells)
{
    RasterSpans runs;
    for (int c : cells) {
        if (!runs.empty() && runs.back().end == c)
            runs.back().end = c + 1;
        else
            runs.push_back(CellSpan{c, c + 1});
    }
    return runs;
}

// The runs of each row that covers any cell.
std::map<int, RasterSpans> RunsByRow(const std::map<int, CellSet>& rows)
{
    std::map<int, RasterSpans> out;
    for (const auto& [row, cells] : rows)
        if (!cells.empty())
            out[row] = RunsOf(cells);
    return out;
}

// Gaps between covered cells of at most `gap` cells are filled.
CellSet OracleClose(CellSet cells, int gap)
{
    RasterSpans runs = RunsOf(cells);
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        if (runs[i + 1].start - runs[i].end <= gap)
            for (int c = runs[i].end; c < runs[i + 1].start; ++c)
                cells.insert(c);
    return cells;
}

// The part span [c, d] fits in a free row when the cells c .. d (its end cell included) lie in one run.
bool OracleRowHolds(const CellSet& free, const RasterSpans& part, int dx)
{
    for (const CellSpan& p : part)
        for (int c = p.start + dx; c <= p.end + dx; ++c)
            if (!free.count(c))
                return false;
    return true;
}

// Each part span cuts every free span apart; a piece left of a part span must be at least the minimum
// long, a piece split off to its right longer than the minimum, and a free span wholly right of the part
// span is measured again too. Spans wholly left of the part span are not looked at.
RasterSpans OracleSubtract(RasterSpans free, const RasterSpans& part, int dx, int minimum)
{
    for (const CellSpan& p : part) {
        const int g = p.start + dx;
        const int m = p.end + dx;
        RasterSpans next;
        for (const CellSpan& s : free) {
            if (s.end <= g && s.start < g) {
                next.push_back(s);
                continue;
            }
            const bool hasLeft = s.start < g;
            const bool hasRight = s.end > m;
            if (hasLeft && hasRight) {
                if (g - s.start >= minimum)
                    next.push_back(CellSpan{s.start, g});
                if (s.end - m > minimum)
                    next.push_back(CellSpan{m, s.end});
            } else if (hasLeft) {
                if (g - s.start >= minimum)
                    next.push_back(CellSpan{s.start, g});
            } else if (hasRight) {
                const CellSpan right{std::max(s.start, m), s.end};
                if (right.length() >= minimum)
                    next.push_back(right);
            }
        }
        free = next;
    }
    return free;
}

// Sorted spans with at least one free cell between neighbours (the shape of a free or taken row).
RasterSpans RandomRow(std::mt19937& random, int width, int maxSpans, int minLength = 1)
{
    RasterSpans spans;
    int at = int(random() % 4);
    const int n = int(random() % unsigned(maxSpans + 1));
    for (int i = 0; i < n && at < width; ++i) {
        const int length = minLength + int(random() % 9);
        if (at + length > width)
            break;
        spans.push_back(CellSpan{at, at + length});
        at += length + 1 + int(random() % 6);
    }
    return spans;
}

SpanList RowOf(const RasterSpans& spans)
{
    SpanList row;
    for (const CellSpan& s : spans)
        row.insertSpan(s.start, s.end);
    row.widest();
    return row;
}

// A raster made by the rows' own operations: spans added at rows then normalised.
void FillRaster(NestRaster& raster, const std::vector<RasterSpans>& rows, int y0)
{
    for (size_t k = 0; k < rows.size(); ++k)
        for (const CellSpan& s : rows[k])
            raster.addSpanAt(s, y0 + int(k));
    raster.normalise(true);
}

struct SpanCase {
    const char* name;
    RasterSpans before;
    RasterSpans other;
    int dx;
    int value;      // gap or minimum
    RasterSpans after;
};

TEST(SpanListTest, UnitingAndSubtractingFollowTheRowRules)
{
    const std::vector<SpanCase> unites = {
        {"touching spans merge", {{0, 5}}, {{5, 9}}, 0, 0, {{0, 9}}},
        {"a gap of 2 stays at gap 1", {{0, 5}}, {{7, 9}}, 0, 1, {{0, 5}, {7, 9}}},
        {"a gap of 2 closes at gap 2", {{0, 5}}, {{7, 9}}, 0, 2, {{0, 9}}},
        {"shifted by dx", {{0, 2}}, {{0, 2}}, 10, 0, {{0, 2}, {10, 12}}},
        {"grown span reaching over the next span of other", {{0, 2}, {4, 10}}, {{1, 5}, {6, 7}}, 0, 0, {{0, 10}}},
    };
    for (const SpanCase& c : unites) {
        SpanList row = RowOf(c.before);
        row.unite(RowOf(c.other), c.dx, c.value);
        EXPECT_EQ(SpansOf(row), c.after) << c.name;
    }
    const std::vector<SpanCase> subtracts = {
        {"minimum 3 keeps both pieces", {{0, 10}}, {{3, 6}}, 0, 3, {{0, 3}, {6, 10}}},
        {"minimum 4: left too short, right not split off at exactly 4", {{0, 10}}, {{3, 6}}, 0, 4, {}},
        {"short span right of the part goes, left of it stays", {{0, 1}, {20, 21}}, {{3, 6}}, 0, 3, {{0, 1}}},
    };
    for (const SpanCase& c : subtracts) {
        SpanList row = RowOf(c.before);
        row.subtract(RowOf(c.other), c.dx, c.value);
        EXPECT_EQ(SpansOf(row), c.after) << c.name;
    }
}

TEST(SpanListTest, EmptyRowsGapsSlackAndCells)
{
    SpanList empty;
    EXPECT_EQ(empty.extent(), std::make_pair(999999999, -999999999));
    EXPECT_EQ(empty.firstStart(), NoCell);
    EXPECT_EQ(empty.lastEnd(), NoCell);
    EXPECT_EQ(empty.widest(), 0);

    const SpanList free{{0, 10}};
    EXPECT_EQ(free.slackFor(SpanList{{2, 9}}, 0), 1);
    EXPECT_EQ(free.slackFor(SpanList{{2, 10}}, 0), -1);
    EXPECT_EQ(free.slackFor(SpanList{}, 0), NoCell);

    SpanList gaps;
    EXPECT_EQ(gaps.setGapsOf(SpanList{{2, 4}, {6, 8}}, 10, false), 3);
    EXPECT_EQ(SpansOf(gaps), (RasterSpans{{0, 2}, {4, 6}, {8, 10}}));
    EXPECT_EQ(gaps.setGapsOf(SpanList{{2, 4}, {6, 8}}, 10, true), 1);
    EXPECT_EQ(SpansOf(gaps), (RasterSpans{{4, 6}}));

    SpanList cells{{0, 3}, {6, 9}};
    EXPECT_TRUE(cells.addCell(5));
    EXPECT_EQ(SpansOf(cells), (RasterSpans{{0, 3}, {5, 9}}));
    EXPECT_TRUE(cells.addCell(4));
    EXPECT_EQ(SpansOf(cells), (RasterSpans{{0, 4}, {5, 9}}));
    EXPECT_FALSE(cells.addCell(4));
}

TEST(NestRasterTest, FreeSheetZeroAreaPartAndFirstRowRefusal)
{
    const NestRaster sheet(1.0, 20, 8);
    EXPECT_EQ(sheet.area, 160);
    ASSERT_EQ(sheet.rowCount(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(SpansOf(*sheet.rowAt(k)), (RasterSpans{{0, 20}}));

    NestRaster nothing;
    FillRaster(nothing, {{}, {}, {}}, 0);
    nothing.addSpanAt(CellSpan{0, 0}, 0);
    nothing.addSpanAt(CellSpan{3, 3}, 2);
    nothing.normalise(true);
    EXPECT_EQ(nothing.area, 0);
    EXPECT_TRUE(sheet.fitsAt(&nothing, 0, 0));
    EXPECT_TRUE(sheet.fitsAt(&nothing, 15, 5));
    EXPECT_FALSE(sheet.fitsAt(&nothing, 0, 6));

    // The first part row is wider than the room left in sheet row 0; later rows alone would fit.
    NestRaster sheetWithNotch(1.0, 20, 8);
    sheetWithNotch.subtractPart(NestRaster(1.0, 18, 1), 1, 0, 0);
    NestRaster part;
    FillRaster(part, {{{0, 4}}, {{0, 4}}}, 0);
    EXPECT_FALSE(sheetWithNotch.leftmostFitInRow(part, 0).found());
    EXPECT_EQ(sheetWithNotch.leftmostFitInRow(part, 1), (RasterPosition{0, 1}));
}

TEST(NestRasterTest, AreaOfAFineSheetRasterDoesNotWrap)
{
    // 3000 x 1500 at a cell of 0.025: 120000 x 60000 cells, 7.2e9 in all.
    const NestRaster sheet(0.025, 120000, 60000);
    EXPECT_EQ(sheet.area, int64_t(7200000000));
    NestRaster part;
    FillRaster(part, {{{0, 10}}, {{0, 10}}}, 0);
    EXPECT_TRUE(sheet.fitsAt(&part, 119000, 59000));
    EXPECT_TRUE(NestRaster::cellRangeFits(3000, 1500, 0.025));
    EXPECT_FALSE(NestRaster::cellRangeFits(3000, 1500, 1e-6));
    EXPECT_FALSE(NestRaster::cellRangeFits(3000, 1500, 0));
}

// The pair tries resize one free raster to frame after frame. Rows added in a resize that also widens were
// widened a second time (two spans over one run), and a narrowing left spans past the new end; the fit
// search then doubled its intervals with every such row and ran out of memory.
TEST(NestRasterTest, ResizedFreeSpaceRowsStayOneRunPerGapThroughEveryFrame)
{
    NestRaster part;
    FillRaster(part, {{{0, 4}}, {{0, 6}}, {{2, 6}}}, 0);
    part.fullWidth = 6;
    part.fullHeight = 3;
    NestRaster free;
    free.setFreeSpaceOf(part, false, false);
    const std::vector<RasterSpans> partRows{{{4, 6}}, {}, {{0, 2}}};
    const std::pair<int, int> frames[] = {{10, 5}, {7, 3}, {12, 6}, {6, 3}, {9, 4}, {6, 6}, {12, 6}};
    for (const auto& [w, h] : frames) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        ASSERT_TRUE(free.resize(w, h));
        ASSERT_EQ(free.rowCount(), h);
        int64_t area = 0;
        for (int k = 0; k < h; ++k) {
            CellSet cells = k < 3 ? CellsOf(partRows[size_t(k)]) : CellSet{};
            for (int c = k < 3 ? 6 : 0; c < w; ++c)
                cells.insert(c);
            EXPECT_EQ(SpansOf(*free.rowAt(k)), RunsOf(cells)) << "row " << k;
            area += int64_t(cells.size());
        }
        EXPECT_EQ(free.area, area);
    }
    // A part as tall as the frame answers at once (the doubled intervals took minutes and gigabytes here).
    NestRaster tall;
    std::vector<RasterSpans> tallRows(5, RasterSpans{{0, 3}});
    FillRaster(tall, tallRows, 0);
    EXPECT_EQ(free.leftmostFitInRow(tall, 0), (RasterPosition{6, 0}));
}

class RandomRowsTest : public ::testing::Test {
protected:
    std::mt19937 random{20261218};
};

TEST_F(RandomRowsTest, RowOperationsMatchTheCellOracle)
{
    for (int round = 0; round < 3000; ++round) {
        const RasterSpans a = RandomRow(random, 60, 5);
        const RasterSpans b = RandomRow(random, 60, 4);
        const int dx = int(random() % 11) - 5;
        const int value = int(random() % 5);

        SpanList united = RowOf(a);
        united.unite(RowOf(b), dx, value);
        RasterSpans shifted = b;
        for (CellSpan& s : shifted)
            s.start += dx, s.end += dx;
        CellSet both = CellsOf(a);
        for (int c : CellsOf(shifted))
            both.insert(c);
        ASSERT_EQ(SpansOf(united), RunsOf(OracleClose(both, value))) << "unite round " << round;
        ASSERT_EQ(united.cachedWidest(), SpanList(united).widest());

        SpanList rest = RowOf(a);
        rest.subtract(RowOf(b), dx, value);
        ASSERT_EQ(SpansOf(rest), OracleSubtract(a, shifted, 0, value)) << "subtract round " << round;

        SpanList gaps;
        const bool interior = random() % 2;
        gaps.setGapsOf(RowOf(a), 70, interior);
        CellSet holes;
        for (int c = 0; c < 70; ++c)
            if (!CellsOf(a).count(c))
                holes.insert(c);
        RasterSpans expected = RunsOf(holes);
        if (interior && !expected.empty() && expected.front().start == 0)
            expected.erase(expected.begin());
        if (interior && !expected.empty() && expected.back().end == 70)
            expected.pop_back();
        ASSERT_EQ(SpansOf(gaps), expected) << "gaps round " << round;

        const SpanList free = RowOf(a);
        const SpanList part = RowOf(b);
        ASSERT_EQ(free.canHold(part, dx), b.empty() || OracleRowHolds(CellsOf(a), b, dx))
            << "fit round " << round;
    }
}

TEST_F(RandomRowsTest, AddedCellsAreCoveredAndSpansNeverShareAPoint)
{
    for (int round = 0; round < 500; ++round) {
        SpanList row;
        std::set<int> points;
        for (int i = 0; i < 25; ++i) {
            const int x = int(random() % 40);
            // A cell inside a span changes nothing, unless an earlier span ends just before it: that span
            // grows onto it and merges with the one holding it.
            row.addCell(x);
            points.insert(x);
        }
        std::set<int> covered;
        for (int k = 0; k < row.count(); ++k) {
            const CellSpan& s = row.at(k);
            for (int x = s.start; x <= s.end; ++x)
                covered.insert(x);
            if (k > 0) {
                ASSERT_LT(row.at(k - 1).end, s.start);
            }
        }
        ASSERT_EQ(covered, points);
    }
}

// A random taken raster (spans with free cells between) on a sheet of the given size.
NestRaster* RandomPart(std::mt19937& random, int maxRows)
{
    auto* part = new NestRaster;
    std::vector<RasterSpans> rows;
    const int n = 1 + int(random() % unsigned(maxRows));
    for (int k = 0; k < n; ++k)
        rows.push_back(RandomRow(random, 14, 2));
    if (rows.front().empty())
        rows.front().push_back(CellSpan{0, 3});
    FillRaster(*part, rows, 0);
    part->fullWidth = part->originX + part->usedWidth;
    part->fullHeight = part->originY + part->rowCount();
    return part;
}

// Every position, row by row from the bottom, at which the cell oracle says the part fits.
bool OracleFitsAt(const NestRaster& sheet, const NestRaster& part, int x, int y)
{
    if (part.area > sheet.area || part.widest > sheet.widest)
        return false;
    const int r = part.originY + y - sheet.originY;
    const int c = x + part.originX - sheet.originX;
    if (r < 0 || r + part.usedHeight >= sheet.rowCount() || c < 0 || c + part.usedWidth > sheet.usedWidth)
        return false;
    for (int k = 0; k < part.rowCount(); ++k) {
        const SpanList* row = part.rowAt(k);
        if (!row || row->isEmpty())
            continue;
        const SpanList* free = sheet.rowAt(r + k);
        if (!free || !OracleRowHolds(CellsOf(free->all()), row->all(), c))
            return false;
    }
    return true;
}

TEST_F(RandomRowsTest, EveryFitFoundPassesTheRowTestAndTheOracle)
{
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        NestRaster sheet(1.0, 40, 20);
        for (int i = 0; i < 6; ++i) {
            std::unique_ptr<NestRaster> taken(RandomPart(random, 6));
            sheet.subtractPart(*taken, int(random() % 40), int(random() % 20), int(random() % 3));
        }
        std::unique_ptr<NestRaster> part(RandomPart(random, 4));
        for (int x = -2; x < 42; ++x)
            for (int y = -2; y < 22; ++y)
                ASSERT_EQ(sheet.fitsAt(part.get(), x, y), OracleFitsAt(sheet, *part, x, y))
                    << "round " << round << " at " << x << ", " << y;
        for (int y = 0; y < 20; ++y) {
            const RasterPosition fit = sheet.leftmostFitInRow(*part, y);
            if (!fit.found())
                continue;
            ++found;
            ASSERT_EQ(fit.y, y);
            ASSERT_TRUE(sheet.fitsAt(part.get(), fit.x, fit.y)) << "round " << round << " row " << y;
        }
        const int step = 1 + int(random() % 3);
        const RasterPosition first = sheet.findFit(*part, 0, step);
        if (first.found()) {
            ASSERT_TRUE(OracleFitsAt(sheet, *part, first.x, first.y));
        }
    }
    EXPECT_GT(found, 100);
}

// Found by brute force: offset 1 fits at row 0, yet the search answers 18. The offsets of a row are listed
// part span by part span, so row 2 lists the offset 9 (first part span at the second free span) before 1
// (second part span at the second free span); the answer is the first interval that survives, not the
// smallest. Offset 9 itself must not come out: it puts the first part row's end on the free end of row 0,
// so the offset intervals are half-open.
TEST(NestRasterTest, LeftmostFitAnswersTheFirstSurvivingIntervalNotTheSmallest)
{
    NestRaster sheet;
    FillRaster(sheet, {{{0, 12}, {18, 40}}, {{0, 9}, {14, 40}}, {{0, 7}, {10, 40}}}, 0);
    NestRaster part;
    FillRaster(part, {{{0, 3}}, {}, {{1, 5}, {9, 13}}}, 0);
    EXPECT_TRUE(sheet.fitsAt(&part, 1, 0));
    EXPECT_EQ(sheet.leftmostFitInRow(part, 0), (RasterPosition{18, 0}));
    EXPECT_TRUE(sheet.fitsAt(&part, 18, 0));
    EXPECT_FALSE(sheet.fitsAt(&part, 9, 0));
}

TEST_F(RandomRowsTest, PlacedPartsSubtractAndUniteCellByCell)
{
    for (int round = 0; round < 300; ++round) {
        NestRaster free(1.0, 30, 16);
        NestRaster taken(1.0);
        taken.fullWidth = 30;
        taken.fullHeight = 16;
        std::map<int, RasterSpans> freeOracle = AbsoluteRows(free);
        std::map<int, CellSet> takenOracle;
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<NestRaster> part(RandomPart(random, 5));
            const int x = int(random() % 26);
            const int y = int(random() % 12);
            const int minimum = int(random() % 3);
            const int gap = int(random() % 3);
            free.subtractPart(*part, x, y, minimum);
            // Rows inside the stored range are united (and their gaps closed); rows past it come in as copies.
            int lastStored = -1;
            for (const auto& [row, cells] : takenOracle)
                if (!cells.empty())
                    lastStored = std::max(lastStored, row);
            taken.unitePart(*part, x, y, gap);
            // Every part row counts, an empty one too: uniting it still closes the gaps of its target row.
            const std::map<int, RasterSpans> partRows = AbsoluteRows(*part);
            for (int k = 0; k < part->rowCount(); ++k) {
                const int row = part->originY + k;
                const RasterSpans spans = partRows.count(row) ? partRows.at(row) : RasterSpans{};
                const int target = row + y;
                if (freeOracle.count(target)) {
                    freeOracle[target] = OracleSubtract(freeOracle[target], spans, x, minimum);
                    if (freeOracle[target].empty())
                        freeOracle.erase(target);
                }
                if (target >= taken.fullHeight)
                    continue;
                for (const CellSpan& s : spans)
                    for (int c = s.start + x; c < s.end + x; ++c)
                        takenOracle[target].insert(c);
                if (target <= lastStored)
                    takenOracle[target] = OracleClose(takenOracle[target], gap);
            }
            ASSERT_EQ(AbsoluteRows(free), freeOracle) << "subtract round " << round;
            ASSERT_EQ(AbsoluteRows(taken), RunsByRow(takenOracle)) << "unite round " << round;
        }

        NestRaster turned;
        turned.setRotated180Of(taken);
        std::map<int, CellSet> turnedOracle;
        for (const auto& [row, cells] : takenOracle)
            for (int c : cells)
                turnedOracle[taken.fullHeight - row].insert(taken.fullWidth - 1 - c);
        ASSERT_EQ(AbsoluteRows(turned), RunsByRow(turnedOracle)) << "turn round " << round;

        NestRaster gaps;
        gaps.setFreeSpaceOf(taken, false, true);
        for (int y = 0; y < taken.fullHeight; ++y) {
            CellSet holes;
            for (int c = 0; c < taken.fullWidth; ++c)
                if (!takenOracle[y].count(c))
                    holes.insert(c);
            const SpanList* row = gaps.rowAtY(y);
            RasterSpans got;
            if (row)
                for (const CellSpan& s : row->all())
                    got.push_back(CellSpan{s.start + gaps.originX, s.end + gaps.originX});
            ASSERT_EQ(got, RunsOf(holes)) << "free space round " << round << " row " << y;
        }
    }
}

// The single-cell rule on a plain row of closed intervals (a lone cell is [x, x]): a cell already inside
// changes nothing; otherwise the first interval it lies before or touches takes it, else it goes at the end;
// the changed interval then joins its left neighbour when that ends where it starts, else its right one
// when that starts where it ends.
void OracleAddCell(RasterSpans& row, int x)
{
    size_t changed = row.size();
    for (size_t i = 0; i < row.size(); ++i) {
        CellSpan& s = row[i];
        if (s.start <= x && x <= s.end)
            return;
        if (x < s.start - 1) {
            row.insert(row.begin() + long(i), CellSpan{x, x});
            changed = i;
            break;
        }
        if (x == s.start - 1 || x == s.end + 1) {
            (x < s.start ? s.start : s.end) = x;
            changed = i;
            break;
        }
    }
    if (changed == row.size()) {
        row.push_back(CellSpan{x, x});
        changed = row.size() - 1;
    }
    if (changed > 0 && row[changed - 1].end == row[changed].start) {
        row[changed - 1].end = row[changed].end;
        row.erase(row.begin() + long(changed));
    } else if (changed + 1 < row.size() && row[changed + 1].start == row[changed].end) {
        row[changed].end = row[changed + 1].end;
        row.erase(row.begin() + long(changed) + 1);
    }
}

// Every span of the other raster gives a cell for each of its ends, in this raster's frame: row k of the
// other becomes a column, counted from the left for direction 0 and from the right for direction 1 (each
// end read the other way round); lone cells go afterwards.
TEST_F(RandomRowsTest, CombiningWithTheTurnedRasterAddsTheEndCellsOfItsSpans)
{
    for (int round = 0; round < 400; ++round) {
        const int width = 20 + int(random() % 30);
        const int height = 10 + int(random() % 20);
        std::vector<RasterSpans> mine;
        std::vector<RasterSpans> theirs;
        for (int k = 0; k < height - 2; ++k)
            mine.push_back(RandomRow(random, width, 3));
        for (int k = 0; k < width - 2; ++k)
            theirs.push_back(RandomRow(random, height, 3));
        NestRaster combined(1.0);
        FillRaster(combined, mine, int(random() % 2));
        combined.fullWidth = width;
        combined.fullHeight = height;
        NestRaster other(1.0);
        FillRaster(other, theirs, int(random() % 3));
        other.fullWidth = height;
        other.fullHeight = width;
        const int direction = int(random() % 2);

        std::map<int, RasterSpans> oracle = AbsoluteRows(combined);
        for (const auto& [k, spans] : AbsoluteRows(other)) {
            const int local = k - other.originY;
            for (const CellSpan& s : spans) {
                // Both ends in the other's own cells (the origin taken off again).
                const int end = s.end - other.originX;
                const int start = s.start - other.originX;
                int column;
                int cellRows[2];
                if (direction == 1) {
                    column = width - other.originY - local;
                    cellRows[0] = other.originX + end;
                    cellRows[1] = other.originX + start;
                } else {
                    column = other.originY + local;
                    cellRows[0] = height - end - other.originX;
                    cellRows[1] = height - other.originX - start;
                }
                for (int y : cellRows)
                    if (column >= 0 && column <= width && y >= 0 && y <= height)
                        OracleAddCell(oracle[y], column);
            }
        }
        for (auto it = oracle.begin(); it != oracle.end();) {
            RasterSpans& row = it->second;
            row.erase(std::remove_if(row.begin(), row.end(), [](const CellSpan& c) { return c.start == c.end; }),
                      row.end());
            it = row.empty() ? oracle.erase(it) : std::next(it);
        }

        combined.combineTransposed(other, direction);
        ASSERT_EQ(AbsoluteRows(combined), oracle) << "round " << round << " direction " << direction;
        for (int k = 0; k < combined.rowCount(); ++k)
            if (const SpanList* row = combined.rowAt(k)) {
                for (const CellSpan& c : row->all())
                    ASSERT_LT(c.start, c.end) << "round " << round;
            }
    }
}

} // namespace

// A profile leaves out only the frame's top line, which just touches the outline. A raster whose empty top
// line was trimmed away ends on a line that still carries the outline: that line counts, or a part pushed
// against it (a thin part dropped past a pair's corner) comes to rest a cell inside it.
TEST(NestRasterTest, ProfilesKeepTheLastLineBelowTheFramesTop)
{
    struct Case {
        const char* what;
        int storedLines;    // lines 0 .. storedLines - 1 hold [0, 4 + line)
        int frameHeight;
        std::vector<int32_t> right;   // the right profile by line; NoCell where none is written
    };
    const std::vector<Case> cases = {
        {"empty top line trimmed", 3, 3, {6, 5, 4, NoCell}},
        {"frame's top line stored", 4, 3, {6, 5, 4, NoCell}},
        {"a line below the frame's top", 2, 3, {6, 5, NoCell, NoCell}},
    };
    for (const Case& c : cases) {
        NestRaster raster(1.0);
        for (int line = 0; line < c.storedLines; ++line)
            raster.addSpanAt(CellSpan{0, 4 + line}, line);
        raster.normalise(true);
        raster.fullWidth = 10;
        raster.fullHeight = c.frameHeight;
        ProfileArray profile(4, NoCell);
        raster.fillProfile(false, profile, 0, false, 0);
        for (int line = 0; line < 4; ++line)
            EXPECT_EQ(profile[line], c.right[size_t(line)]) << c.what << ", line " << line;
    }
}
