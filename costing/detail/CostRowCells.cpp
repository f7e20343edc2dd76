/*
 * Builds the cells, sort order, headings and reset of a cost row list on top of a CostDetailTable,
 * which does the costing itself. A cell carries the text to show and, for numeric fields, the
 * unrounded number behind it, and the comparison goes by the numbers when both cells have one.
 * Building cells and grouping leave the table unchanged, while the reset writes to its rows and
 * then has the total recomputed.
 */
#include "costing/detail/CostRowCells.h"

#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "jobs/JobItem.h"

#include <algorithm>

namespace {

String CostRowMoney(double value)
{
    String text;
    text.formatNumber(value, 2, 2, true, false);
    return text;
}

} // namespace

bool IsCostRowField(int field)
{
    switch (field) {
    case CostRowName: case CostRowUnitTotal: case CostRowMaterial: case CostRowInstallation: case CostRowFabrication:
    case CostRowQuantity: case CostRowTotal: case CostRowBooked: case CostRowOpen: case CostRowInsulation:
        return true;
    default:
        return false;
    }
}

CostRowCell CostRowCellOf(const CostDetailTable& table, int row, int field, int measureDecimals, const char* measureUnit)
{
    CostRowCell cell;
    const CostRow* target = table.row(row);
    if (!target)
        return cell;
    const unsigned o = table.showWithPercentages ? CostAll : CostRaw;
    switch (field) {
    case CostRowMaterial: cell.number = table.materialValue(row, o); break;
    case CostRowInsulation: cell.number = table.insulationValue(row, o); break;
    case CostRowFabrication: cell.number = table.fabricationValue(row, o); break;
    case CostRowInstallation: cell.number = table.installationValue(row, o); break;
    case CostRowUnitTotal: cell.number = table.unitTotal(row, o); break;
    case CostRowTotal: cell.number = table.rowTotal(row, o); break;
    case CostRowBooked: cell.number = target->booked(); break;
    // Open counts every percentage even while the list shows raw values: a full total of 500 with
    // 200 booked gives 300, and booking more than the total gives a negative amount.
    case CostRowOpen: cell.number = table.rowTotal(row, CostAll) - target->booked(); break;
    case CostRowQuantity: {
        cell.number = table.rowQuantity(row);
        const JobItem* first = table.itemAt(row, 0);
        if (first && first->costByMeasure()) {
            cell.text.formatNumber(cell.number, 0, std::max(0, measureDecimals), false, false);
            if (measureUnit && *measureUnit)
                cell.text.appendFormat(" %s", measureUnit);
        } else {
            // The cast cuts towards zero, so the added half rounds halves away from it: 2.5
            // becomes 3 and -2.5 becomes -3. Only the text is rounded; cell.number keeps its
            // fraction for sorting.
            cell.text.format("%d", int(cell.number + (cell.number < 0 ? -0.5 : 0.5)));
        }
        return cell;
    }
    case CostRowName: {
        cell.numeric = false;
        const bool fixed = table.isFixedCostRow(row) != 0;
        for (size_t m = 0; m < target->members.size(); ++m) {
            const JobItem* item = table.itemAt(row, int(m));
            if (!item)
                continue;
            // Testing the text rather than m means a skipped first member leaves no leading comma.
            if (!cell.text.isEmpty())
                cell.text.append(", ");
            cell.text.append(fixed ? item->description().c_str() : item->itemName.c_str());
        }
        return cell;
    }
    default: return cell;
    }
    cell.text = CostRowMoney(cell.number);
    return cell;
}

int CompareCostRowCells(const CostRowCell& a, const CostRowCell& b)
{
    if (a.numeric && b.numeric)
        return a.number > b.number ? 1 : a.number < b.number ? -1 : 0;
    const int order = a.text.compareNatural(b.text.c_str(), true);
    return order > 0 ? 1 : order < 0 ? -1 : 0;
}

void ResetCostRows(CostDetailTable& table, const std::vector<int>& rows, bool withBooked)
{
    for (int r : rows) {
        CostRow* target = table.row(r);
        if (!target || !table.itemAt(r, 0))
            continue;
        // This covers the row's spread factor too, as it is the last slot of the same array.
        std::fill(std::begin(target->factors), std::end(target->factors), 1.0);
        target->extraFlag = 0;
        if (withBooked)
            target->extraAmount = 0.0;
    }
    if (withBooked)
        table.spreadFactor = 1.0;
    table.computeTotal();
}

CostRowGroups GroupCostRows(const CostDetailTable& table, int fieldId, RecordContext& context)
{
    CostRowGroups groups;
    if (fieldId <= 0)
        return groups;
    FilterTerm term(fieldId);
    if (!term.table())
        return groups;
    for (int r = 0; r < table.rowCount(); ++r) {
        JobItem* first = table.itemAt(r, 0);
        if (!first) {
            // The placeholder keeps groupOfRow indexed by row number.
            groups.groupOfRow.push_back(-1);
            continue;
        }
        context.setRecord(first);
        term.bind(&context);
        const String text = term.cellText(0);
        int group = 0;
        // Texts A, B, A give groups 0, 1, 0. A search that runs off the end leaves group at the
        // index the new heading is about to take.
        while (group < int(groups.headings.size()) && !groups.headings[size_t(group)].equals(text))
            ++group;
        if (group == int(groups.headings.size()))
            groups.headings.push_back(text);
        groups.groupOfRow.push_back(group);
    }
    return groups;
}
