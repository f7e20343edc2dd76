/*
 * Prints ancillaries kind by kind. The rate mask of a kind decides the columns, the table is
 * scanned for its records, these are sorted by name, and the finished grid goes to the printout in
 * one call. Rates are numbered 0 to 7, and the heading and the rows walk the same rate list, which
 * keeps each price under its caption.
 */
#include "tables/components/AncillaryReport.h"

#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditing.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

#include <algorithm>
#include <vector>

namespace {

enum : int { TextReportAncillaryNone = 38, TextReportAncillaryName = 173, TextReportAncillaryEach = 2773 };
constexpr double ReportAncillaryFirstColumn = 20.0;

// The rates of the kind in print order: per piece before per length, measure by measure.
std::vector<int> ReportAncillaryRates(unsigned mask)
{
    std::vector<int> rates;
    // Bits 0 to 3 of the mask stand for rates 0 to 3 and bits 8 to 11 for rates 4 to 7. Mask
    // 0x0705 therefore gives the order 0, 4, 5, 2, 6.
    for (int k = 0; k < 4; ++k) {
        if (mask & (1u << k))
            rates.push_back(k);
        if (mask & (0x100u << k))
            rates.push_back(4 + k);
    }
    return rates;
}

String ReportAncillaryPrice(const Ancillary& record, int rate, const SupplierTable* suppliers)
{
    String text;
    // Only rate 0 can be replaced by a supplier's item code, and only when both link numbers are
    // set; a record with an incomplete link prints its stored number.
    if (rate == 0 && record.supplierPriced && record.supplierIndex != 0 && record.supplierItemIndex != 0) {
        const SupplierItem* item =
            suppliers ? suppliers->supplierItem(record.supplierIndex, record.supplierItemIndex, true) : nullptr;
        if (item)
            text = item->code;
        else
            text.format("*%s: %s*", record.supplierName.c_str(), record.supplierItemCode.c_str());
        return text;
    }
    text.format("%1.2f", record.values[rate]);
    return text;
}

}  // namespace

void PrintAncillaryKind(TablePrintout& out, const AncillaryTable& table, int kind, const SupplierTable* suppliers)
{
    out.printf("\n%s: ", AncillaryTable::kindName(kind));
    std::vector<const Ancillary*> records;
    for (int i = 1; i <= table.count(true); ++i)
        if (const Ancillary* r = table.recordOrNull(i); r && r->kind == kind)
            records.push_back(r);
    // The sort is stable, so records whose names compare equal stay in table order.
    std::stable_sort(records.begin(), records.end(), [](const Ancillary* a, const Ancillary* b) {
        return a->name.compareNatural(b->name.c_str(), true) < 0;
    });
    if (records.empty()) {
        out.printf("%s", DictionaryText(TextReportAncillaryNone));
    } else {
        const std::vector<int> rates = ReportAncillaryRates(AncillaryTable::maskOfKind(kind));
        TablePrintGrid grid;
        grid.widthPercent.push_back(ReportAncillaryFirstColumn);
        // The rates share the 80 percent left beside the name column: five rates get 16 percent
        // each.
        for (size_t i = 0; i < rates.size(); ++i)
            grid.widthPercent.push_back(80.0 / double(rates.size()));
        if (rates.size() > 5)
            grid.lineSpacing = 0.75;
        std::vector<String> heading{String(DictionaryText(TextReportAncillaryName))};
        for (int rate : rates) {
            String text;
            if (rate < 4)
                text.format("%s %s", DictionaryText(AncillaryMeasureCaption(rate)),
                            DictionaryText(TextReportAncillaryEach));
            else
                text = AncillaryRateLabel(rate - 4, true);
            heading.push_back(text);
        }
        grid.rows.push_back(heading);
        grid.rowBorders.push_back(PrintRowBoxed);
        for (const Ancillary* record : records) {
            std::vector<String> row{record->name};
            for (int rate : rates)
                row.push_back(ReportAncillaryPrice(*record, rate, suppliers));
            grid.rows.push_back(row);
            grid.rowBorders.push_back(PrintRowSides);
        }
        // The records are not empty here, so the last border belongs to a record row and never to
        // the heading.
        grid.rowBorders.back() = PrintRowLast;
        out.grid(grid);
    }
    out.pageBreak(1);
}

void PrintAncillaries(TablePrintout& out, const AncillaryTable& table, bool all, int kind,
                      const SupplierTable* suppliers)
{
    if (!all) {
        PrintAncillaryKind(out, table, kind, suppliers);
        return;
    }
    for (int k : AncillaryKinds)
        PrintAncillaryKind(out, table, k, suppliers);
}
