// The arithmetic of the bars without a window: tool-bar item layout and thickness, status-bar part edges,
// tab expansion of the text panel, and the split bar's drag.

#include "controls/StatusBar.h"
#include "controls/TextOutputWindow.h"
#include "controls/ToolBar.h"
#include "controls/ToolBarHost.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const IntPoint ButtonSize(24, 24);
// A size of 0 by 0 is what makes an item a separator, since LayoutToolItems gets no other sign of
// it.
const IntPoint Separator(0, 0);
// The rectangle expected for a separator that gets no place.
const IntRect None;

std::string Show(const IntRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

TEST(ToolBarLayout, ItemsFlowInRowsOrStackInAColumn)
{
    // The rects stand in the order of the sizes, one for each item, and box is the extent of the
    // whole bar with its 2-pixel margin.
    struct Case {
        const char* what;
        std::vector<IntPoint> sizes;
        bool vertical;
        int width;
        std::vector<IntRect> rects;
        IntRect box;
    };
    // In the first case the buttons start at 2, 28 and 54, each 24 wide with a gap of 2. A fourth
    // would run from 80 to 104, past 100, so it moves to the next row at 2 + 24 + 2 = 28. In the
    // case of the 40-pixel item, that item wraps, yet the row it leaves already counts its height,
    // so it lands at 2 + 40 + 2 = 44 and not at 28.
    const Case cases[] = {
        {"four buttons in 100 pixels: the fourth wraps", {ButtonSize, ButtonSize, ButtonSize, ButtonSize}, false, 100,
         {IntRect(2, 2, 26, 26), IntRect(28, 2, 52, 26), IntRect(54, 2, 78, 26), IntRect(2, 28, 26, 52)},
         IntRect(0, 0, 80, 54)},
        {"vertical: one column with 2-pixel gaps", {ButtonSize, ButtonSize, ButtonSize, ButtonSize}, true, 28,
         {IntRect(2, 2, 26, 26), IntRect(2, 28, 26, 52), IntRect(2, 54, 26, 78), IntRect(2, 80, 26, 104)},
         IntRect(0, 0, 28, 106)},
        {"a separator within a row is the line at the first button's right edge", {ButtonSize, Separator, ButtonSize},
         false, 200, {IntRect(2, 2, 26, 26), IntRect(26, 2, 26, 26), IntRect(28, 2, 52, 26)}, IntRect(0, 0, 54, 28)},
        {"a separator at the end stays empty", {ButtonSize, Separator}, false, 200, {IntRect(2, 2, 26, 26), None},
         IntRect(0, 0, 28, 28)},
        {"two separators in a row: the first faces a gap", {ButtonSize, Separator, Separator, ButtonSize}, false, 200,
         {IntRect(2, 2, 26, 26), None, IntRect(26, 2, 26, 26), IntRect(28, 2, 52, 26)}, IntRect(0, 0, 54, 28)},
        {"a separator before a wrapped button runs across under the row", {ButtonSize, ButtonSize, Separator, ButtonSize},
         false, 60, {IntRect(2, 2, 26, 26), IntRect(28, 2, 52, 26), IntRect(2, 26, 58, 26), IntRect(2, 28, 26, 52)},
         IntRect(0, 0, 54, 54)},
        {"vertical separator lies under the button above", {ButtonSize, Separator, ButtonSize}, true, 40,
         {IntRect(2, 2, 26, 26), IntRect(2, 26, 38, 26), IntRect(2, 28, 26, 52)}, IntRect(0, 0, 28, 54)},
        {"the row height counts the item that wraps", {ButtonSize, IntPoint(24, 40)}, false, 40,
         {IntRect(2, 2, 26, 26), IntRect(2, 44, 26, 84)}, IntRect(0, 0, 28, 86)},
        {"the first item never wraps", {IntPoint(120, 24)}, false, 100, {IntRect(2, 2, 122, 26)},
         IntRect(0, 0, 124, 28)},
    };
    for (const Case& c : cases) {
        std::vector<IntRect> rects;
        const IntRect box = LayoutToolItems(c.sizes, c.vertical, c.width, false, &rects);
        EXPECT_TRUE(box.equals(c.box)) << c.what << ": box " << Show(box);
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(rects.size(), c.rects.size()) << c.what;
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_TRUE(rects[i].equals(c.rects[i])) << c.what << ": item " << i << " " << Show(rects[i]);

        // Starts with one odd rectangle, so that a measuring call which clears the list or adds to
        // it changes the size.
        std::vector<IntRect> untouched{IntRect(7, 7, 7, 7)};
        const IntRect measured = LayoutToolItems(c.sizes, c.vertical, c.width, true, &untouched);
        EXPECT_TRUE(measured.equals(c.box)) << c.what << ": measuring gives the same box";
        EXPECT_EQ(untouched.size(), 1u) << c.what << ": measuring places nothing";
    }
}

TEST(ToolBarLayout, ThicknessIsTheTallerOfImagesAndItemsPlusFourDialogUnits)
{
    struct Case {
        int imageHeight;
        std::vector<IntPoint> sizes;
        int baseHeight;
        int thickness;
    };
    // Four dialog units are half the base height, rounded down: 16 gives 8, 13 gives 6 and 20
    // gives 10. In the last case the separator adds no height and the 20-pixel item beats the
    // 16-pixel images, so 20 + 10 is expected.
    const Case cases[] = {
        {16, {ButtonSize, IntPoint(100, 24)}, 16, 24 + 8},
        {30, {ButtonSize}, 16, 30 + 8},
        {0, {}, 13, 6},
        {16, {Separator, IntPoint(60, 20)}, 20, 20 + 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolBarThickness(c.imageHeight, c.sizes, c.baseHeight), c.thickness) << c.imageHeight;
}

TEST(StatusBarParts, PanesArePlacedFromTheRight)
{
    // The edges are worked out backwards from the bar's width: the last is 500, then 500 - 60 =
    // 440, then 440 - 60 = 380. Pane 0 takes what is left.
    EXPECT_EQ(StatusPartEdges({-1, 60, 60}, 500), (std::vector<int>{380, 440, 500}));
    EXPECT_EQ(StatusPartEdges({-1}, 500), (std::vector<int>{-1})) << "one pane reaches the right end";
    EXPECT_EQ(StatusPartEdges({200, 100, 50}, 400), (std::vector<int>{250, 350, 400})) << "pane 0's width unused";
    // Panes wider than the bar are not squeezed: 400 - 300 = 100 and 100 - 300 = -200, so an edge
    // may be negative.
    EXPECT_EQ(StatusPartEdges({-1, 300, 300}, 400), (std::vector<int>{-200, 100, 400}));
}

TEST(TextOutputTabs, TabsRunToTheNextColumnOfSixteen)
{
    struct Case {
        const char* text;
        int start;
        std::string expanded;
    };
    // A tab adds 16 - column % 16 spaces, so it adds at least one. After one character 15 are
    // missing, while a tab that already stands on column 16 adds a full 16. The start column
    // counts as text already on the line, which is why a leading tab from column 1 gives 15.
    const Case cases[] = {
        {"a\tb", 0, "a" + std::string(15, ' ') + "b"},
        {"\ty", 1, std::string(15, ' ') + "y"},
        {"\t", 0, std::string(16, ' ')},
        {"\t", 16, std::string(16, ' ')},
        {"0123456789abcdef\tz", 0, "0123456789abcdef" + std::string(16, ' ') + "z"},
        {"no tabs", 5, "no tabs"},
    };
    for (const Case& c : cases) {
        const String out = ExpandTabs(c.text, static_cast<int>(std::string(c.text).size()), c.start);
        EXPECT_EQ(std::string(out.c_str()), c.expanded) << c.text << " from column " << c.start;
    }
}

TEST(SplitBar, ADragChangesTheNeighboursShareInDoubles)
{
    const IntRect area(0, 0, 400, 300);
    struct Case {
        int side;
        double percentage;
        int distance;
        double expected;
    };
    // The distance is taken as a percentage of the area's width for left and right docks and of
    // its height for top and bottom ones. Right and bottom docks change against the sign of the
    // distance: -30 of 300 is -10 %, which takes a top dock from 40 to 30 and a bottom dock from
    // 40 to 50.
    const Case cases[] = {
        {DockLeft, 25, 50, 37.5},      // 50 of 400 pixels: 12.5 % more
        {DockRight, 25, 50, 12.5},     // a right dock grows when dragged left
        {DockTop, 40, -30, 30},        // 30 of 300 pixels up
        {DockBottom, 40, -30, 50},
        {DockLeft, 25, 1, 25.25},      // fractions are kept
        {DockLeft, 25, 0, 25},         // nothing for no distance
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SplitPercentage(c.percentage, c.side, c.distance, area), c.expected)
            << "side " << c.side << " distance " << c.distance;
    // Left and right both at 10 leave a width of 0 to divide by, and the share must come back
    // unchanged.
    EXPECT_DOUBLE_EQ(SplitPercentage(25, DockLeft, 50, IntRect(10, 0, 10, 300)), 25) << "an area without width";
}

TEST(SplitBar, ThePointerIsKeptInsideTheHost)
{
    // thickness 6 in 400 pixels: [4, 395].
    EXPECT_EQ(ClampSplitPosition(-20, 6, 400), 4);
    EXPECT_EQ(ClampSplitPosition(4, 6, 400), 4);
    EXPECT_EQ(ClampSplitPosition(200, 6, 400), 200);
    // 395 is 400 - 3 - 2, with 3 as half the thickness. Both limits count as inside, so 4 and 395
    // come back as they are.
    EXPECT_EQ(ClampSplitPosition(395, 6, 400), 395);
    EXPECT_EQ(ClampSplitPosition(399, 6, 400), 395);
    EXPECT_EQ(ClampSplitPosition(100, 5, 400), 100);
    EXPECT_EQ(ClampSplitPosition(500, 5, 400), 396) << "odd thickness: 400 - 2 - 2";
}

} // namespace
