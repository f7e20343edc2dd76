#pragma once
// What the report template editor does to a template's column groups, without the editor: the lines of
// its column list, moves of a column or a group by one place, the columns' sort positions taken from and
// put back into a group's sort list, widths fitted to 100 and the field palettes of the five template
// types.

#include "foundation/DynPtrArray.h"
#include "reports/templates/ColumnPages.h"

#include <span>
#include <vector>

class ColumnSet;
class FilterTerm;

// One line of the column list: a group line (column -1), a column line, or the closing line (group -1).
struct TemplateLine {
    int group = -1;
    int column = -1;
    bool isGroup() const { return group >= 0 && column < 0; }
    bool isColumn() const { return group >= 0 && column >= 0; }
    bool isEnd() const { return group < 0; }
};

// For every group its line and its column lines, then the closing line.
std::vector<TemplateLine> TemplateLines(const DynPtrArray<ColumnSet>& groups);
// The line showing the group's line (column -1) or one of its columns; the closing line when none does.
int TemplateLineOf(const std::vector<TemplateLine>& lines, int group, int column);

// A column's place in its group's sort list while it is edited (the column pages' sort entry).
using TemplateColumnSort = ColumnSort;

// The positions and flags of a group's columns from its stored sort list (1-based column numbers, negative
// for descending); entries naming no column are dropped.
std::vector<TemplateColumnSort> SortPositionsOf(const ColumnSet& group);
// The group's sort list from its columns: those with a position in order of position (a column whose group
// mode starts groups without a position sorts first), each as its 1-based number, negative when descending.
void StoreSortPositions(ColumnSet& group, const std::vector<TemplateColumnSort>& sorts);

// The group's formulas fixed for a column inserted, deleted or moved at index, left without the closing ','
// renumbering writes (the formula page reads each ',' as the start of a token). With a window the user is
// asked first about references that would be dropped; false, and nothing changes, when he says no.
class Window;
bool RenumberColumns(ColumnSet& group, int index, int delta, bool swap, Window* window);

// Moves the column (column >= 0) within its group, or the group among the groups, by one place (delta -1
// up, 1 down). False, and nothing changes, at the first or last place or when a formula's reference could
// not follow. sorts (per group, per column; may be null) move along.
bool MoveTemplateLine(DynPtrArray<ColumnSet>& groups, int group, int column, int delta,
                      std::vector<std::vector<TemplateColumnSort>>* sorts);

// Whether any group's widths add up to more than 100.
bool AnyGroupOverFull(const DynPtrArray<ColumnSet>& groups);
// Every group's widths scaled to 100 and rounded to two decimals (the groups over 100 alone with onlyOverFull).
void FitGroupWidths(DynPtrArray<ColumnSet>& groups, bool onlyOverFull);

// A titled group of the field palette: its title message and the report field ids it lists, in order.
struct PaletteGroup {
    int title;
    std::span<const int> fields;
};
// The palette of a template type (2 items, 14 ancillaries, 4 nests, 5 parts, 6 tools); empty for another.
std::vector<PaletteGroup> TemplatePalette(int templateType);
