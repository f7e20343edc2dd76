// The template editor's work on column groups without the editor: the list's lines, widths fitted to 100,
// sort positions taken from and put back into a group's sort list, moves by one place (refused at the
// ends, formulas following the columns) and the five field palettes.

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "reports/templates/TemplateColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Fields are numbered from 1 in the order of the widths, so the column at index i has field i + 1.
// Group and columns are allocated with new, and the tests built on this helper end with
// deleteAllObjects.
ColumnSet* AddGroup(DynPtrArray<ColumnSet>& groups, std::vector<double> widths)
{
    auto* group = groups.insertAt(new ColumnSet());
    int field = 1;
    for (double width : widths)
        group->columns.insertAt(new FilterTerm(field++, width));
    return group;
}

std::vector<double> Widths(const ColumnSet& group)
{
    std::vector<double> out;
    for (const FilterTerm* column : group.columns)
        out.push_back(column->width);
    return out;
}
} // namespace

TEST(TemplateColumns, LinesAreGroupLinesColumnLinesAndTheClosingLine)
{
    DynPtrArray<ColumnSet> groups;
    AddGroup(groups, {10, 20});
    AddGroup(groups, {});
    const std::vector<TemplateLine> lines = TemplateLines(groups);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].isGroup());
    EXPECT_TRUE(lines[2].isColumn());
    EXPECT_EQ(lines[2].column, 1);
    EXPECT_TRUE(lines[3].isGroup());
    EXPECT_EQ(lines[3].group, 1);
    EXPECT_TRUE(lines[4].isEnd());
    EXPECT_EQ(TemplateLineOf(lines, 0, 1), 2);
    EXPECT_EQ(TemplateLineOf(lines, 7, 0), 4) << "a line that is not there: the closing line";
    groups.deleteAllObjects();
}

TEST(TemplateColumns, FittingBringsAGroupOver100BackTo100InHundredths)
{
    DynPtrArray<ColumnSet> groups;
    ColumnSet* over = AddGroup(groups, {60, 30, 20});
    ColumnSet* under = AddGroup(groups, {30, 20});
    ColumnSet* empty = AddGroup(groups, {});
    EXPECT_TRUE(AnyGroupOverFull(groups));
    FitGroupWidths(groups, true);
    // The widths add up to 110, so each is multiplied by 100/110 and rounded: 60 becomes 54.55, 30
    // becomes 27.27 and 20 becomes 18.18, which is 100.00 again.
    EXPECT_EQ(Widths(*over), (std::vector<double>{54.55, 27.27, 18.18}));
    EXPECT_EQ(Widths(*under), (std::vector<double>{30, 20})) << "only the groups over 100";
    EXPECT_FALSE(AnyGroupOverFull(groups));
    FitGroupWidths(groups, false);
    // With false, groups below 100 are stretched too: 30 and 20 are doubled. The empty group has a
    // width sum of 0 and must come through without columns.
    EXPECT_EQ(Widths(*under), (std::vector<double>{60, 40}));
    EXPECT_EQ(empty->columns.count(), 0);
    // Three thirds do not round to 100: the shown widths still add up to it.
    ColumnSet* thirds = AddGroup(groups, {1, 1, 1});
    FitGroupWidths(groups, false);
    // Rounding each third to 33.33 would leave 99.99, so the odd hundredth has to go to one of the
    // columns. The tolerance only covers adding up binary fractions.
    EXPECT_NEAR(thirds->widthSum(), 100, 1e-9);
    groups.deleteAllObjects();
}

TEST(TemplateColumns, SortPositionsComeFromAndGoBackIntoTheSortList)
{
    DynPtrArray<ColumnSet> groups;
    ColumnSet* group = AddGroup(groups, {10, 10, 10, 10});
    group->sortKeys = {3, -1, 9, 3}; // a column that is not there and a repeat are dropped
    // The result has one entry per column, in column order, while the list is in sort order. Key 3
    // is the column at index 2, and a negative key sorts descending: -1 is index 0, descending.
    std::vector<TemplateColumnSort> sorts = SortPositionsOf(*group);
    ASSERT_EQ(sorts.size(), 4u);
    EXPECT_EQ(sorts[2].position, 1);
    EXPECT_FALSE(sorts[2].descending);
    EXPECT_EQ(sorts[0].position, 2);
    EXPECT_TRUE(sorts[0].descending);
    // Position 0 means that the column takes no part in the sort.
    EXPECT_EQ(sorts[1].position, 0);
    StoreSortPositions(*group, sorts);
    // Storing rebuilds the list from the positions, so the dropped keys 9 and the second 3 do not
    // come back.
    EXPECT_EQ(group->sortKeys, (std::vector<int>{3, -1}));
    // A column that starts groups sorts first even without a position.
    group->columns.at(3)->groupMode = GroupStart;
    sorts[1] = {1, true};
    // Positions only rank the columns and may have gaps. The group starter 4 comes first, then
    // position 1 (-2), position 2 (-1) and position 5 (3).
    sorts[2] = {5, false};
    StoreSortPositions(*group, sorts);
    EXPECT_EQ(group->sortKeys, (std::vector<int>{4, -2, -1, 3}));
    groups.deleteAllObjects();
}

TEST(TemplateColumns, MovesStopAtTheEndsAndFormulasFollowTheColumns)
{
    DynPtrArray<ColumnSet> groups;
    ColumnSet* first = AddGroup(groups, {10, 20, 30});
    ColumnSet* second = AddGroup(groups, {40});
    first->columns.at(2)->formula = "*#0";
    // The sort entries lie parallel to the groups and their columns, so a move has to swap them as
    // well.
    std::vector<std::vector<TemplateColumnSort>> sorts = {{{1, false}, {}, {}}, {{}}};
    // The arguments are the group, the column (-1 moves the group itself) and the direction. A
    // refused move returns false and leaves the order as it was.
    EXPECT_FALSE(MoveTemplateLine(groups, 0, -1, -1, &sorts)) << "the first group up";
    EXPECT_EQ(groups.at(0), first);
    EXPECT_FALSE(MoveTemplateLine(groups, 1, -1, 1, &sorts)) << "the last group down";
    EXPECT_FALSE(MoveTemplateLine(groups, 0, 0, -1, &sorts)) << "the first column up";
    EXPECT_FALSE(MoveTemplateLine(groups, 0, 2, 1, &sorts)) << "the last column down";
    EXPECT_EQ(Widths(*first), (std::vector<double>{10, 20, 30}));

    EXPECT_TRUE(MoveTemplateLine(groups, 0, 0, 1, &sorts));
    EXPECT_EQ(Widths(*first), (std::vector<double>{20, 10, 30}));
    // Formulas name columns by 0-based index. The column of width 10 went from 0 to 1, so the
    // reference to it changes although the formula's own column stayed at 2.
    EXPECT_EQ(std::string(first->columns.at(2)->formula.c_str()), "*#1") << "as the formula page reads it";
    EXPECT_EQ(sorts[0][1].position, 1) << "the sort entry moves with its column";
    EXPECT_TRUE(MoveTemplateLine(groups, 1, -1, -1, &sorts));
    EXPECT_EQ(groups.at(0), second);
    // The whole row of sort entries moved with its group, from sorts[0] to sorts[1].
    EXPECT_EQ(sorts[1][1].position, 1);
    groups.deleteAllObjects();
}

TEST(TemplateColumns, EveryTypeHasItsPaletteAndTheAncillariesTheirOwnOrder)
{
    for (int type : {2, 4, 5, 6, 14})
        EXPECT_FALSE(TemplatePalette(type).empty()) << type;
    EXPECT_TRUE(TemplatePalette(9).empty());
    const std::vector<PaletteGroup> ancillaries = TemplatePalette(14);
    ASSERT_GE(ancillaries.size(), 3u);
    EXPECT_EQ(ancillaries[0].title, 1416);
    const auto& general = ancillaries[1].fields;
    const auto at = [&](int id) { return std::find(general.begin(), general.end(), id) - general.begin(); };
    // An id that is not found yields the size of the list, which is never less than another
    // result, so this also proves that 480 is present.
    EXPECT_LT(at(480), at(40));
    EXPECT_EQ(general.back(), 5026);
    const auto costs = ancillaries[2].fields;
    EXPECT_EQ(std::count(costs.begin(), costs.end(), 483) + std::count(costs.begin(), costs.end(), 1035), 0);
}

TEST(TemplateColumns, RenumberingAfterADeletedColumnDropsItsReferenceAndShiftsTheRest)
{
    ColumnSet group;
    for (int i = 0; i < 4; i++)
        group.columns.insertAt(new FilterTerm(i + 1, 10));
    group.columns.at(3)->formula = "+#0,*#1,-#2";
    // Index 1 with a shift of -1 stands for a column taken out there: the term *#1 goes together
    // with its operator, and #2 becomes #1. The call works on the formulas alone, so the formula
    // is still found at column 3.
    EXPECT_TRUE(RenumberColumns(group, 1, -1, false, nullptr));
    EXPECT_STREQ(group.columns.at(3)->formula.c_str(), "+#0,-#1");
    // A shift of 1 from index 0 makes room for a new first column, so both references go up by
    // one.
    EXPECT_TRUE(RenumberColumns(group, 0, 1, false, nullptr));
    EXPECT_STREQ(group.columns.at(3)->formula.c_str(), "+#1,-#2");
}
