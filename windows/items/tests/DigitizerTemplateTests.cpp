// The digitizer template's arithmetic and layouts: measured and ruler lengths, the number grid, the command
// grids' cells and what they do.

#include "windows/items/DigitizerTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitizerTemplate, MeasuredPairsWriteAndFurtherPairsAdd)
{
    // Points are taken in pairs: the first is only remembered and returns false, the second gives
    // the length. The object also remembers whether a pair has been written, so write() replaces
    // the field's value the first time and adds after that.
    DigitizerMeasure m(false);
    double field = 0, length = 0;
    EXPECT_FALSE(m.measure(10, 10, length)) << "a first point writes nothing";
    ASSERT_TRUE(m.measure(51, 10, length));
    EXPECT_DOUBLE_EQ(length, 2050) << "41 mm at 1:50, rounded to 50";
    field = m.write(field, length);
    EXPECT_DOUBLE_EQ(field, 2050);
    EXPECT_FALSE(m.measure(51, 30, length));
    ASSERT_TRUE(m.measure(51, 40, length));
    field = m.write(field, length);
    EXPECT_DOUBLE_EQ(field, 2050 + 500) << "the second pair adds";
    m.restart();
    EXPECT_FALSE(m.measure(0, 0, length));
    ASSERT_TRUE(m.measure(0, 2, length));
    EXPECT_DOUBLE_EQ(m.write(field, length), 100) << "after a restart the pair replaces";
}

TEST(DigitizerTemplate, RulersScaleAndRound)
{
    struct Case {
        bool imperial;
        int ruler;
        double x;
        double length;
    };
    // Metric lengths round to 50: 12.3 mm at 1:50 is 615 and becomes 600, at 1:100 it is 1230 and
    // becomes 1250. In imperial one inch on ruler 1 and half an inch on ruler 2 both give 48.
    const Case cases[] = {
        {false, 2, 12.3, 1250}, {false, 1, 12.3, 600}, {false, 1, 0, 0},
        {true, 1, 25.4, 48},    {true, 2, 12.7, 48},
    };
    for (const Case& c : cases) {
        DigitizerMeasure m(c.imperial);
        EXPECT_DOUBLE_EQ(m.rulerLength(c.x, TemplateRulerScale(c.ruler, c.imperial)), c.length) << c.x << " " << c.ruler;
    }
}

TEST(DigitizerTemplate, NumberGridStripThenCell)
{
    int base = 0;
    EXPECT_EQ(NumberGridClick(20, 5, 90, base), 0) << "the strip";
    EXPECT_EQ(base, 40);
    // The strip's 40 is added to cell 2 and then used up, so the next click gives a plain 8. With
    // four cells to a row, counted from 1, that is 1 * 4 + 3 + 1.
    EXPECT_EQ(NumberGridClick(20, 85, 90, base), 42);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(NumberGridClick(50, 85 - 16, 90, base), 8) << "row 1, column 3";
}

TEST(DigitizerTemplate, CommandGridsAndLayouts)
{
    // Grid 1: 60 x 120, 12 rows of 10 mm; the top row's cells are the panes.
    EXPECT_EQ(CommandGridCell(10, 115, 60, 120, 12), 0);
    // Heights count from the bottom edge and rows from the top, two cells to a row. At 105 of 120
    // the point is 15 mm down, in row 1, and its right cell is 1 * 2 + 1 = 3.
    EXPECT_EQ(CommandGridCell(40, 115, 60, 120, 12), 1);
    EXPECT_EQ(CommandGridCell(40, 105, 60, 120, 12), 3);
    EXPECT_EQ(CommandGridField(1, 1), QtyCellPane0 + 1);
    EXPECT_EQ(CommandGridField(1, 3), 29);
    EXPECT_EQ(CommandGridField(1, 22), QtyCellScale);
    EXPECT_EQ(CommandGridField(1, 23), 0);
    EXPECT_EQ(CommandGridField(2, 5), 28);
    EXPECT_EQ(CommandGridField(2, 16), QtyCellScale);
    EXPECT_EQ(CommandGridField(2, 17), 0);

    const DigitizerTemplateLayout one = QDetailTemplateLayout(1);
    const DigitizerTemplateLayout two = QDetailTemplateLayout(2);
    EXPECT_TRUE(one.pointerArea);
    EXPECT_FALSE(two.pointerArea);
    EXPECT_EQ(one.areas.size(), 12u);
    EXPECT_EQ(two.areas.size(), 10u);
    EXPECT_EQ(one.keys.size(), 26u);
    EXPECT_EQ(two.keys.size(), 26u);
    // Without this flag the loop would pass unnoticed if the layout had no second command grid.
    bool grid2 = false;
    for (const TemplateArea& area : two.areas)
        if (area.action == TemplateAction::CommandGrid2) {
            grid2 = true;
            EXPECT_EQ(CommandGridCell(10, area.height - 1, area.width, area.height, 9), 0);
            EXPECT_EQ(CommandGridCell(60, 1, area.width, area.height, 9), 17) << "9 rows";
        }
    EXPECT_TRUE(grid2);
}

}  // namespace
