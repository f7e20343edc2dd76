// Editing a label layout without a window: splits, merges and the marks that say which cells may merge,
// guide moves that would collapse a cell, the editor's grid snap and guide hit test. Every sequence ends
// with a layout that saves and reads back to the same bytes.

#include "ReportKit.h"

#include "foundation/Point3.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "layouts/LabelLayout.h"

#include <string>
#include <vector>

using namespace reportkit;

namespace {

class LabelLayoutEditingTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        layout.setTargetRect(IntRect(100, 50, 500, 450)); // 400 x 400: one percent is four pixels
    }

    // Saves, reads back into a fresh layout and saves again: both files hold the same bytes.
    std::vector<uint8_t> savedAndReloaded(LabelLayout& which)
    {
        const std::string first = archivetest::ScratchPath("edit-1.lzn");
        const std::string second = archivetest::ScratchPath("edit-2.lzn");
        EXPECT_EQ(which.save(first.c_str()), 1);
        LabelLayout reread;
        EXPECT_EQ(reread.load(first.c_str()), 1);
        EXPECT_EQ(reread.save(second.c_str()), 1);
        const auto bytes = archivetest::ReadFileBytes(first);
        EXPECT_EQ(bytes, archivetest::ReadFileBytes(second));
        return bytes;
    }
    std::vector<uint8_t> emptyBytes()
    {
        LabelLayout empty;
        return savedAndReloaded(empty);
    }
    LayoutCell* cellAt(int x, int y) { return layout.cellAt(IntPoint(x, y)); }
    // Left, top, right, bottom marks as one number, 1000 * left + 100 * top + 10 * right + bottom.
    static int marks(const LayoutCell* cell)
    {
        return cell->marks[0] * 1000 + cell->marks[1] * 100 + cell->marks[2] * 10 + cell->marks[3];
    }

    LabelLayout layout;
};

TEST_F(LabelLayoutEditingTest, ASplitOfANewLayoutMergesBackFromEitherSide)
{
    struct Case {
        bool horizontal;
        int newFirst;        // new cell above or left
        IntPoint mergedFrom; // the cell merged away
    };
    const Case cases[] = {
        {true, 0, {300, 400}}, {true, 1, {300, 100}}, {true, 0, {300, 100}},
        {false, 0, {450, 250}}, {false, 1, {150, 250}}, {false, 1, {450, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.newFirst << " " << c.mergedFrom.x << "," << c.mergedFrom.y);
        const IntPoint at(200, 150); // 25 % across, 25 % down
        ASSERT_EQ(c.horizontal ? layout.splitHorizontally(at, c.newFirst) : layout.splitVertically(at, c.newFirst), 1);
        EXPECT_EQ(layout.cellCount(), 2);
        EXPECT_EQ(layout.horizontalGuides.count() + layout.verticalGuides.count(), 1);
        const LayoutGuide* guide = c.horizontal ? layout.horizontalGuides.at(0) : layout.verticalGuides.at(0);
        EXPECT_DOUBLE_EQ(guide->position, 25.0);
        // The new cell comes first in the list, on the side asked for.
        const IntRect made = layout.cellRect(0);
        const IntRect first = c.horizontal ? IntRect(100, 50, 500, 150) : IntRect(100, 50, 200, 450);
        const IntRect second = c.horizontal ? IntRect(100, 150, 500, 450) : IntRect(200, 50, 500, 450);
        EXPECT_TRUE(made.equals(c.newFirst ? first : second));
        EXPECT_TRUE(layout.cellRect(1).equals(c.newFirst ? second : first));
        ASSERT_EQ(layout.mergeCell(cellAt(c.mergedFrom.x, c.mergedFrom.y), nullptr), 1);
        EXPECT_EQ(layout.cellCount(), 0);
        EXPECT_EQ(layout.horizontalGuides.count() + layout.verticalGuides.count(), 0);
        EXPECT_EQ(savedAndReloaded(layout), emptyBytes());
    }
}

TEST_F(LabelLayoutEditingTest, AHalfSplitAcrossBlocksTheMergeUpUntilTheQuartersMerge)
{
    ASSERT_EQ(layout.splitHorizontally(IntPoint(300, 250), 0), 1); // lower half new
    LayoutCell* lower = cellAt(300, 400);
    ASSERT_EQ(layout.splitVertically(IntPoint(200, 150), 0), 1);   // upper half split, right quarter new
    LayoutCell* upperLeft = cellAt(150, 150);
    LayoutCell* upperRight = cellAt(400, 150);
    ASSERT_EQ(layout.cellCount(), 3);
    EXPECT_EQ(marks(lower), 0);
    EXPECT_EQ(marks(upperLeft), 10);
    EXPECT_EQ(marks(upperRight), 1000);

    const auto split = savedAndReloaded(layout);
    EXPECT_EQ(layout.mergeCell(lower, nullptr), 0);
    EXPECT_EQ(savedAndReloaded(layout), split); // refused without a change

    ASSERT_EQ(layout.mergeCell(upperRight, nullptr), 1);
    ASSERT_EQ(layout.cellCount(), 2);
    EXPECT_TRUE(layout.cellRect(upperLeft).equals(IntRect(100, 50, 500, 250)));
    EXPECT_EQ(marks(lower), 100);
    EXPECT_EQ(marks(upperLeft), 1);
    savedAndReloaded(layout);

    ASSERT_EQ(layout.mergeCell(lower, nullptr), 1);
    EXPECT_EQ(layout.cellCount(), 0);
    EXPECT_EQ(savedAndReloaded(layout), emptyBytes());
}

TEST_F(LabelLayoutEditingTest, EditsThatWouldCollapseACellAreRefusedWithoutAChange)
{
    ASSERT_EQ(layout.splitVertically(IntPoint(300, 250), 1), 1);    // guide at x 300
    ASSERT_EQ(layout.splitHorizontally(IntPoint(400, 250), 1), 1);  // right half, guide at y 250
    const auto before = savedAndReloaded(layout);
    const LayoutGuide* across = layout.horizontalGuides.at(0);
    const LayoutGuide* down = layout.verticalGuides.at(0);

    struct Case {
        const char* what;
        int (*edit)(LabelLayout&);
    };
    const Case refused[] = {
        {"split on the cell's left edge", [](LabelLayout& l) { return l.splitVertically(IntPoint(300, 100), 0); }},
        {"split on the label's right edge", [](LabelLayout& l) { return l.splitVertically(IntPoint(500, 100), 0); }},
        {"split on the guide across", [](LabelLayout& l) { return l.splitHorizontally(IntPoint(400, 250), 0); }},
        {"split on the label's top", [](LabelLayout& l) { return l.splitHorizontally(IntPoint(400, 50), 1); }},
        {"split outside the label", [](LabelLayout& l) { return l.splitHorizontally(IntPoint(400, 600), 1); }},
        {"merge of the left half (its edge parts it from two cells)",
         [](LabelLayout& l) { return l.mergeCell(l.cellAt(IntPoint(150, 250)), nullptr); }},
        {"merge of the whole-label cell", [](LabelLayout& l) { return l.mergeCell(l.cellAt(IntPoint(0, 0)), nullptr); }},
        {"merge of a cell of another layout", [](LabelLayout& l) {
             LabelLayout other;
             other.cells.insertAt(new LayoutCell());
             return l.mergeCell(other.cells.at(0), nullptr);
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.edit(layout), 0);
        EXPECT_EQ(savedAndReloaded(layout), before);
    }

    // The guide across bounds the upper right cell (top 50) and the lower right (bottom 450); the guide
    // down bounds the left half (left 100) and both right cells (right 500).
    struct Move {
        const LayoutGuide* guide;
        bool vertical;
        int to;
        int allowed;
    };
    const Move moves[] = {
        {across, false, 51, 1}, {across, false, 50, 0}, {across, false, 20, 0}, {across, false, 449, 1},
        {across, false, 450, 0}, {down, true, 101, 1}, {down, true, 100, 0}, {down, true, 499, 1},
        {down, true, 500, 0}, {down, true, 900, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.to);
        EXPECT_EQ(m.vertical ? layout.canMoveVerticalGuide(m.guide, m.to) : layout.canMoveHorizontalGuide(m.guide, m.to),
                  m.allowed);
    }
}

TEST_F(LabelLayoutEditingTest, TheEditorSnapsToItsGridFromTheTargetAndHitsGuidesAsItsToleranceSays)
{
    struct Snap {
        IntPoint in, step, out;
    };
    const Snap snaps[] = {
        {{101, 53}, {4, 4}, {100, 54}}, // a quarter step down, three quarters up
        {{102, 52}, {4, 4}, {104, 54}}, // half a step rounds up
        {{97, 49}, {4, 4}, {96, 50}},   // left of and above the target
        {{103, 103}, {1, 4}, {103, 102}}, // a step below 2 leaves the axis free
        {{333, 77}, {0, 0}, {333, 77}},
    };
    for (const Snap& s : snaps) {
        const IntPoint got = SnapToGrid(IntRect(100, 50, 500, 450), s.in, s.step);
        EXPECT_EQ(got.x, s.out.x) << s.in.x;
        EXPECT_EQ(got.y, s.out.y) << s.in.y;
    }

    ASSERT_EQ(layout.splitVertically(IntPoint(300, 250), 0), 1);   // guide at x 300 over the whole height
    ASSERT_EQ(layout.splitHorizontally(IntPoint(150, 250), 0), 1);  // left half, guide at y 250 over 100..300
    const IntPoint tolerance(3, 3);
    struct Hit {
        IntPoint at;
        int which; // 0 none, 1 the vertical guide, 2 the horizontal one
    };
    const Hit hits[] = {
        {{303, 100}, 1}, {{297, 100}, 1}, {{304, 100}, 0}, {{300, 450}, 1},
        {{150, 253}, 0}, {{150, 247}, 0}, {{150, 252}, 2}, {{150, 248}, 2},
        {{299, 250}, 1}, // where the two meet the vertical guide wins
        {{400, 250}, 0}, // the horizontal guide does not reach the right half
    };
    for (const Hit& h : hits) {
        const GuideHit got = HitGuide(layout, h.at, tolerance);
        const LayoutGuide* expected = h.which == 1   ? layout.verticalGuides.at(0)
                                      : h.which == 2 ? layout.horizontalGuides.at(0)
                                                     : nullptr;
        EXPECT_EQ(got.guide, expected) << h.at.x << "," << h.at.y;
    }
    const GuideHit down = HitGuide(layout, IntPoint(301, 60), tolerance);
    EXPECT_TRUE(down.vertical);
    EXPECT_TRUE(down.span.equals(IntRect(300, 50, 300, 450)));
    EXPECT_TRUE(layout.horizontalGuideSpan(0).equals(IntRect(100, 250, 300, 250)));
    EXPECT_TRUE(layout.verticalGuideSpan(5).equals(IntRect()));

    // A guide moved to a snapped point reads back where it was put.
    const IntPoint to = SnapToGrid(layout.target, IntPoint(355, 0), IntPoint(4, 4));
    ASSERT_EQ(layout.canMoveVerticalGuide(down.guide, to.x), 1);
    down.guide->position = layout.toPercent(to).x;
    EXPECT_EQ(layout.guideX(down.guide), 356);
    savedAndReloaded(layout);
}

} // namespace
