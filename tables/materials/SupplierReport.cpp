/*
 * Writes suppliers and time records as text and value tables to a printout. The table-level
 * functions walk the slots, skip empty ones and pass the chosen records to the function that
 * prints one record; that one writes a heading block first and its layers after it. Captions come
 * from the dictionary by number, and stored measure kinds are turned into such numbers through two
 * lookup lists. Both kinds of report share the captions for price unit, columns, rows and notes.
 */
#include "tables/materials/SupplierReport.h"

#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/TimeTable.h"

// Entries are found by code, so their order matters to the page's list alone. Text 38 of the first
// entry does not reach the printout, because SupplierKindMessage answers code 0 with message 44
// before searching.
const SupplierKindText SupplierMeasureKinds[20] = {
    {0, 38},     {1, 1227},   {2, 1229},   {4, 1235},   {5, 1233},   {6, 122},    {20, 133},
    {7, 2940},   {8, 2941},   {9, 2942},   {10, 2943},  {11, 2944},  {12, 2945},  {13, 2499},
    {14, 2501},  {15, 2584},  {19, 4043},  {16, 2585},  {17, 2583},  {18, 2496}};

// Time tables number their kinds differently from supplier items: text 1227 is code 11 here and
// code 1 above. A code must be looked up in the list of its own table.
const SupplierKindText TimeMeasureKinds[20] = {
    {1, 2583},  {11, 1227}, {12, 1229}, {2, 2499},  {3, 2501},  {4, 2584},  {19, 4043}, {5, 2585},
    {6, 2496},  {7, 1233},  {10, 1235}, {13, 2940}, {14, 2941}, {15, 2942}, {16, 2943}, {17, 2944},
    {18, 2945}, {20, 31},   {21, 122},  {22, 133},
};

namespace {

enum : int {
    TextSupplierNotGiven = 44, TextSupplierName = 2931, TextSupplierPercent = 2703, TextSupplierItem = 2639,
    TextSupplierPriceUnit = 2728, TextSupplierColumns = 3282, TextSupplierRows = 3283, TextSupplierNotes = 173,
    TextSupplierLayer = 134, TextSupplierAnyMaterial = 4315, TextSupplierDiscount = 2735
};

const char* SupplierText(int number)
{
    return DictionaryText(number);
}

String SupplierUnitText(UnitCode unit)
{
    String text;
    unit.format(&text, UnitCode(UnitCodeUnset));
    return text;
}

void PrintSupplierAxis(TablePrintout& out, int heading, int kind, int match, UnitCode unit)
{
    // Any match mode other than MatchAtOrBelow prints as an equals sign.
    out.printf("\n%s: %s %s %s", SupplierText(heading), SupplierText(SupplierKindMessage(kind)),
               match == SupplierItem::MatchAtOrBelow ? "<=" : "=", SupplierUnitText(unit).c_str());
}

void PrintSupplierItem(TablePrintout& out, const SupplierItem& item)
{
    out.printf("\n%s: %s", SupplierText(TextSupplierItem), item.code.c_str());
    String unit;
    // An item priced per measure has a second unit code in its price unit. Otherwise that code is
    // left unset and the fixed word in brackets is added, which does not come from the dictionary.
    if (item.perMeasure) {
        CurrentUnits().formatRange(&unit, UnitCode(0x40000), UnitCode(0x100));
    } else {
        CurrentUnits().formatRange(&unit, UnitCode(0x40000), UnitCode(UnitCodeUnset));
        unit.append(" (each)");
    }
    out.printf("\n%s: %s", SupplierText(TextSupplierPriceUnit), unit.c_str());
    PrintSupplierAxis(out, TextSupplierColumns, item.columnKind, item.columnMatch, item.columnUnit);
    PrintSupplierAxis(out, TextSupplierRows, item.rowKind, item.rowMatch, item.rowUnit);
    if (!item.notes.isEmpty()) {
        out.printf("\n%s:\n", SupplierText(TextSupplierNotes));
        // A note of any length wraps as its own item.
        out.note(item.notes);
    }
    out.printf("\n");
    for (int layer = 0; layer < item.layerCount(); ++layer) {
        // The conditional makes a temporary String, which the const reference keeps alive until
        // the end of this pass. A layer beyond the end of the names prints as any material, and
        // one beyond the discounts as 0.00.
        const String& name = layer < int(item.materialNames.size()) ? item.materialNames[size_t(layer)] : String();
        out.printf("\n%s: %s", SupplierText(TextSupplierLayer),
                   name.isEmpty() ? SupplierText(TextSupplierAnyMaterial) : name.c_str());
        const double discount = layer < int(item.discounts.size()) ? item.discounts[size_t(layer)] : 0.0;
        // The percent sign goes in as a character argument, since a bare one in the format would
        // start a conversion. A discount of 12.5 prints as 12.50%.
        out.printf("\n%s: %1.2f%c", SupplierText(TextSupplierDiscount), discount, '%');
        // Each supplier layer has a table of its own, so the layer asked for inside it is 0. A
        // time record keeps its layers in one table and passes the layer number instead.
        out.values(item.table(layer), 0);
        out.pageBreak(1);
    }
}

}  // namespace

int SupplierKindMessage(int code)
{
    if (code != 0)
        for (const SupplierKindText& kind : SupplierMeasureKinds)
            if (kind.code == code)
                return kind.text;
    return TextSupplierNotGiven;
}

void PrintSupplier(TablePrintout& out, const Supplier& supplier, int onlyItem)
{
    out.printf("\n%s: %s", SupplierText(TextSupplierName), supplier.name.c_str());
    out.printf("\n%s: %1.2f%c", SupplierText(TextSupplierPercent), supplier.percentage, '%');
    out.printf("\n");
    // Item numbers are slot numbers counted from 1. If onlyItem names an empty slot, the
    // supplier's heading is still printed, with no item below it.
    for (int i = 1; i <= supplier.itemSlots(); ++i)
        if (const SupplierItem* item = supplier.itemOrNull(i); item && (onlyItem <= 0 || onlyItem == i))
            PrintSupplierItem(out, *item);
}

int PrintSuppliers(TablePrintout& out, const SupplierTable& table, bool all, int shown)
{
    int printed = 0;
    // The number shown is compared with the slot, not with a count of present suppliers. If that
    // slot is empty, nothing is printed and the answer is 0.
    for (int s = 1; s <= table.count(true); ++s) {
        const Supplier* supplier = table.recordOrNull(s);
        if (!supplier || (!all && s != shown))
            continue;
        PrintSupplier(out, *supplier, 0);
        out.printf("\n");
        ++printed;
    }
    return printed;
}

int TimeKindMessage(int code)
{
    // Codes that the list does not hold, such as 8 and 9, end at message 44 like code 0.
    if (code != 0)
        for (const SupplierKindText& kind : TimeMeasureKinds)
            if (kind.code == code)
                return kind.text;
    return TextSupplierNotGiven;
}

namespace {
enum : int { TextReportTimeName = 2587, TextReportTimeLayer = 3293, TextReportTimeRate = 2591 };
}  // namespace

void PrintTimeRecord(TablePrintout& out, const TimeRecord& record, const CostTable* costs, bool fabrication)
{
    out.printf("\n%s: %s", SupplierText(TextReportTimeName), record.name.c_str());
    // With a rate mass unit the result is written as a combination of two units, otherwise as the
    // result unit alone.
    String result;
    if (record.rateMassUnit.isSet())
        CurrentUnits().formatRange(&result, record.rateMassUnit, record.resultUnit);
    else
        result = SupplierUnitText(record.resultUnit);
    out.printf("\n%s: %s", SupplierText(TextSupplierPriceUnit), result.c_str());
    // Unlike a supplier item's axes, these lines show no match sign.
    out.printf("\n%s: %s %s", SupplierText(TextSupplierColumns), SupplierText(TimeKindMessage(record.columnKind)),
               SupplierUnitText(record.columnUnit).c_str());
    out.printf("\n%s: %s %s", SupplierText(TextSupplierRows), SupplierText(TimeKindMessage(record.rowKind)),
               SupplierUnitText(record.rowUnit).c_str());
    if (!record.notes.isEmpty()) {
        out.printf("\n%s:\n", SupplierText(TextSupplierNotes));
        out.note(record.notes);
    }
    out.printf("\n");
    // The hourly unit is the same for all layers, so it is formatted once before the loop.
    String perHour;
    CurrentUnits().formatRange(&perHour, UnitCode(0x40000), UnitCode(0x20200));
    for (int layer = 0; layer < record.values.layerCount(); ++layer) {
        // The layer stores a rate's index, and the fabrication flag decides which of the two rate
        // lists it refers to, so a wrong flag would name an unrelated rate. Without a cost table
        // or a matching rate, the layer still prints, with an empty name and 0.00.
        const int index = record.layerRates[layer];
        const HourlyRate* rate = !costs ? nullptr
                                 : fabrication ? costs->fabricationRate(index)
                                               : costs->installationRate(index);
        String value;
        value.format("%1.2f %s", rate ? rate->value : 0.0, perHour.c_str());
        // Layers are counted from 0 in the code and from 1 on paper.
        out.printf("%s %i: %s \"%s\" @ %s\n", SupplierText(TextReportTimeLayer), layer + 1, SupplierText(TextReportTimeRate),
                   rate ? rate->name.c_str() : "", value.c_str());
        out.values(record.values, layer);
    }
    // The break follows the whole record, whereas a supplier item has one after each layer.
    out.pageBreak(1);
}

int PrintTimeRecords(TablePrintout& out, const TimeTable& table, bool all, int shown, const CostTable* costs,
                     bool fabrication)
{
    int printed = 0;
    for (int r = 1; r <= table.count(true); ++r) {
        const TimeRecord* record = table.recordOrNull(r);
        // Slots are chosen as in PrintSuppliers: shown is a slot number and is ignored when all is
        // set.
        if (!record || (!all && r != shown))
            continue;
        PrintTimeRecord(out, *record, costs, fabrication);
        out.printf("\n");
        ++printed;
    }
    return printed;
}
