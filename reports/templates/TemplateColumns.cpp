#include "reports/templates/TemplateColumns.h"

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

std::vector<TemplateLine> TemplateLines(const DynPtrArray<ColumnSet>& groups)
{
    std::vector<TemplateLine> lines;
    for (int g = 0; g < groups.count(); g++) {
        lines.push_back({g, -1});
        for (int c = 0; c < groups.at(g)->columns.count(); c++)
            lines.push_back({g, c});
    }
    lines.push_back({});
    return lines;
}

int TemplateLineOf(const std::vector<TemplateLine>& lines, int group, int column)
{
    for (int i = 0; i < int(lines.size()); i++)
        if (lines[size_t(i)].group == group && lines[size_t(i)].column == column)
            return i;
    return int(lines.size()) - 1;
}

std::vector<TemplateColumnSort> SortPositionsOf(const ColumnSet& group)
{
    std::vector<TemplateColumnSort> sorts(size_t(group.columns.count()));
    int position = 0;
    for (int key : group.sortKeys) {
        const int column = std::abs(key) - 1;
        if (key == 0 || column >= int(sorts.size()) || sorts[size_t(column)].position != 0)
            continue;
        sorts[size_t(column)].position = ++position;
        sorts[size_t(column)].descending = key < 0;
    }
    return sorts;
}

void StoreSortPositions(ColumnSet& group, const std::vector<TemplateColumnSort>& sorts)
{
    std::vector<std::pair<int, int>> order; // position, column
    for (int c = 0; c < group.columns.count(); c++) {
        const int position = c < int(sorts.size()) ? sorts[size_t(c)].position : 0;
        if (position > 0)
            order.emplace_back(position, c);
        else if (group.columns.at(c)->groupMode == GroupStart)
            order.emplace_back(-1, c);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    group.sortKeys.clear();
    for (const auto& [position, c] : order) {
        const bool descending = c < int(sorts.size()) && sorts[size_t(c)].descending;
        group.sortKeys.push_back(descending ? -(c + 1) : c + 1);
    }
}

bool RenumberColumns(ColumnSet& group, int index, int delta, bool swap, Window* window)
{
    // With a window the user is only asked; the change itself is made without one.
    if (window && !group.renumber(index, delta, swap, window))
        return false;
    group.renumber(index, delta, swap, nullptr);
    for (FilterTerm* column : group.columns) {
        String& formula = column->formula;
        while (!formula.isEmpty() && formula.c_str()[formula.length() - 1] == ',') {
            if (formula.length() == 1)
                formula = "";
            else
                formula.keepRange(1, formula.length() - 1);
        }
    }
    return true;
}

bool MoveTemplateLine(DynPtrArray<ColumnSet>& groups, int group, int column, int delta,
                      std::vector<std::vector<TemplateColumnSort>>* sorts)
{
    if (group < 0 || group >= groups.count() || (delta != 1 && delta != -1))
        return false;
    if (column < 0) {
        const int to = group + delta;
        if (to < 0 || to >= groups.count())
            return false;
        std::swap(groups.at(group), groups.at(to));
        if (sorts && int(sorts->size()) > std::max(group, to))
            std::swap((*sorts)[size_t(group)], (*sorts)[size_t(to)]);
        return true;
    }
    ColumnSet& set = *groups.at(group);
    const int to = column + delta;
    if (column >= set.columns.count() || to < 0 || to >= set.columns.count())
        return false;
    // The formulas of the group follow the two columns; nothing is dropped by a swap.
    if (!RenumberColumns(set, column, delta, true, nullptr))
        return false;
    std::swap(set.columns.at(column), set.columns.at(to));
    if (sorts && group < int(sorts->size())) {
        std::vector<TemplateColumnSort>& own = (*sorts)[size_t(group)];
        if (int(own.size()) > std::max(column, to))
            std::swap(own[size_t(column)], own[size_t(to)]);
    }
    return true;
}

bool AnyGroupOverFull(const DynPtrArray<ColumnSet>& groups)
{
    // Widths are kept to hundredths: a sum a rounding step above 100 is full, not over.
    return std::any_of(groups.begin(), groups.end(), [](const ColumnSet* g) { return g->widthSum() > 100.005; });
}

void FitGroupWidths(DynPtrArray<ColumnSet>& groups, bool onlyOverFull)
{
    for (ColumnSet* group : groups)
        if (!onlyOverFull || group->widthSum() > 100.005)
            group->normaliseWidths();
}

namespace {
// Palette group titles whose older texts name something else take texts of their own.
enum : int { TitleNest = 9723, TitleOther = 9724, TitleONorm = 9725, TitlePartMarks = 9726, TitleJob = 9736 };

constexpr int ItemGeneral[] = {43, 80, 40, 480, 20, 286, 39, 107, 6, 3, 41, 23, 22, 28, 29, 8, 30, 257, 500, 501,
    138, 520, 521, 522, 550, 19, 142, 143, 144, 163, 164, 145, 146, 147, 161, 162, 420, 5027, 174, 9, 175, 176, 178,
    177, 179, 330, 433, 229, 341, 359, 387, 230, 300, 241, 76, 77, 17, 438, 5019, 5025, 5026, 491, 5015, 5016, 492,
    448};
constexpr int AncillaryGeneral[] = {43, 80, 480, 40, 20, 286, 39, 107, 6, 3, 41, 23, 22, 28, 29, 8, 30, 257, 500,
    501, 138, 520, 521, 522, 550, 19, 142, 143, 144, 163, 164, 145, 146, 147, 161, 162, 420, 5027, 174, 9, 175, 176,
    178, 177, 179, 330, 433, 229, 341, 359, 387, 230, 300, 241, 76, 77, 17, 438, 5019, 5025, 5026};
constexpr int ItemCosts[] = {218, 219, 220, 133, 231, 232, 233, 31, 32, 234, 235, 260, 261, 262, 288, 5020, 331, 332,
    266, 264, 265, 263, 284, 238, 285, 295, 301, 302, 303, 304, 305, 306, 308, 236, 281, 403, 483, 1035};
constexpr int AncillaryCosts[] = {218, 219, 220, 133, 231, 232, 233, 31, 32, 234, 235, 260, 261, 262, 288, 5020, 331,
    332, 266, 264, 265, 263, 284, 238, 285, 295, 301, 302, 303, 304, 305, 306, 308, 236, 281, 403};
constexpr int ItemCostParts[] = {5022, 5021, 5024, 5023};
constexpr int ItemUser[] = {344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 389, 460, 440};
constexpr int ItemRevisions[] = {292, 293, 291, 289, 290, 294, 406};
constexpr int ItemParts[] = {905, 901, 906, 900, 902, 907, 903, 904, 908, 909, 910, 911, 950};
constexpr int ItemPartMarks[] = {951, 952, 953, 954, 955, 956};
constexpr int ItemConnectors[] = {33, 34, 35, 36, 37, 99, 98, 287, 100, 298, 101, 116, 118, 117, 267, 268, 269, 270,
    393, 482, 394, 407, 408, 416, 417, 419};
constexpr int ItemSpigots[] = {209, 210, 211, 212, 213, 214, 215, 216, 217, 239, 240};
constexpr int ItemAirturns[] = {119, 120, 121, 310, 314, 309, 122, 311, 312, 313, 315, 277, 278, 279, 280};
constexpr int ItemSplitters[] = {123, 124, 125, 126, 127, 128, 320, 321};
constexpr int ItemDampers[] = {187, 188, 5014, 189, 5004, 190, 191, 192, 193, 325, 194, 326, 195, 327, 324, 196, 203,
    197, 204, 198, 201, 199, 200, 271, 272, 426, 427, 429, 428};
constexpr int ItemDecoiler[] = {155, 156, 157, 158, 159, 160};
constexpr int ItemSupports[] = {243, 244, 245, 246, 342, 247, 248, 249, 343, 250, 251, 252, 253, 254, 273, 274, 275,
    276, 316, 317, 318, 319};
constexpr int ItemSeams[] = {466, 467, 468, 469, 470, 471};
constexpr int ItemAncillaries[] = {396, 397, 398, 399, 400};
constexpr int ItemDamperRecords[] = {379, 380, 381, 382, 383, 384};
constexpr int ItemExtras[] = {134, 135, 136, 137, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612, 698,
    699};
constexpr int ItemExtraValues[] = {5006, 5007, 5008, 5005};
constexpr int ItemONorm[] = {702, 700, 701, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715};
constexpr int ItemSilencers[] = {494, 495, 496, 497, 498, 499, 5000, 5017};
constexpr int Other[] = {38, 109};
constexpr int AncillaryRecords[] = {472, 473, 474, 475, 476, 477, 478, 479};
constexpr int NestSheets[] = {45, 409, 377, 378, 65, 64, 48, 412, 49, 50, 51, 299, 68, 52, 53, 58, 55, 56, 57, 435,
    436, 445, 437, 442, 443, 69, 70, 95, 296, 297, 105, 106, 130, 131, 185, 184, 62, 82, 256};
constexpr int SheetUser[] = {362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 461, 390};
constexpr int PartLayouts[] = {94, 75, 108, 73, 74, 61, 72, 93, 81, 21, 63, 444, 132, 186, 5018, 180, 181, 182, 183,
    255, 360, 410, 441, 414, 415, 421, 422, 423, 424, 425, 5009, 5010};
constexpr int PartParts[] = {430, 432, 431};
constexpr int PartEntries[] = {800, 801, 802};
constexpr int PartItems[] = {43, 480, 40, 20, 19, 286, 39, 107, 3, 41, 23, 22, 26, 27, 29, 8, 30, 31, 133, 76, 77, 78,
    80, 6, 174, 284, 238, 285, 9, 175, 176, 178, 177, 179, 229, 341, 359, 387, 230, 300, 236, 281, 17, 385, 438, 5019,
    5025, 5026};
constexpr int PartUser[] = {344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 460, 389, 440};
constexpr int PartSheets[] = {45, 409, 377, 378, 65, 64, 48, 49, 50, 51, 435, 436, 445, 437, 442, 443, 299, 68, 52, 53,
    58, 55, 56, 57, 69, 70, 412, 95, 296, 297, 105, 106, 130, 184, 62, 82};
constexpr int ToolSummaries[] = {86, 87, 88, 91, 92, 391, 392};
constexpr int ToolSheets[] = {45, 409, 412, 377, 378, 65, 64, 48, 435, 49, 50, 51, 299, 68, 52, 53, 58, 55, 56, 57, 69,
    70, 95, 296, 297, 105, 106, 130, 131, 185, 184, 62, 82, 256};
} // namespace

std::vector<PaletteGroup> TemplatePalette(int templateType)
{
    switch (templateType) {
    case 2:
        return {{239, ItemGeneral}, {3070, ItemCosts}, {4732, ItemCostParts}, {TitleJob, ItemUser}, {2971, ItemRevisions},
                {1864, ItemParts}, {TitlePartMarks, ItemPartMarks}, {132, ItemConnectors}, {1380, ItemSpigots},
                {1583, ItemAirturns}, {1528, ItemSplitters}, {25, ItemDampers}, {2393, ItemDecoiler},
                {2636, ItemSupports}, {187, ItemSeams}, {1412, ItemAncillaries}, {3488, ItemDamperRecords},
                {2265, ItemExtras}, {4653, ItemExtraValues}, {TitleONorm, ItemONorm}, {4629, ItemSilencers},
                {TitleOther, Other}};
    case 14:
        return {{1416, AncillaryRecords}, {239, AncillaryGeneral}, {3070, AncillaryCosts}, {4732, ItemCostParts},
                {TitleJob, ItemUser}, {2971, ItemRevisions}, {2265, ItemExtras}, {TitleONorm, ItemONorm},
                {TitleOther, Other}};
    case 4:
        return {{TitleNest, NestSheets}, {TitleJob, SheetUser}, {TitleOther, Other}};
    case 5:
        return {{766, PartLayouts}, {1864, PartParts}, {3968, PartEntries}, {239, PartItems}, {TitleJob, PartUser},
                {TitleNest, PartSheets}, {TitleOther, Other}};
    case 6:
        return {{952, ToolSummaries}, {TitleNest, ToolSheets}, {TitleJob, SheetUser}, {TitleOther, Other}};
    default:
        return {};
    }
}
