/*
 * Prints the materials of one kind as text lines followed by grids. PrintMaterials picks one
 * material or walks the table, and PrintMaterial writes the heading, a grid of gauges with their
 * sheet sizes and, for insulation, a second grid of labour times and rates. Numbers and unit
 * captions follow the current units, and wording comes from the dictionary. In each grid, rows and
 * rowBorders grow together and must stay equally long.
 */
#include "tables/materials/MaterialReport.h"

#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <vector>

namespace {

enum : int {
    TextReportNone = 38, TextReportNotGiven = 44, TextReportNo = 65, TextReportYes = 66, TextReportThickness = 122,
    TextReportGauge = 133, TextReportPrice = 11, TextReportWeight = 1233, TextReportAllowance = 3271,
    TextReportDecoiler = 2393, TextReportX = 120, TextReportY = 50, TextReportSheet = 352, TextReportChosen = 1604,
    TextReportName = 134, TextReportDensity = 31, TextReportTime1 = 1250, TextReportRate1 = 2858,
    TextReportTime2 = 1252, TextReportRate2 = 2859, TextReportInsulation = 1217, TextReportSheetMaterials = 1867
};

const char* ReportText(int number)
{
    return DictionaryText(number);
}

String ReportNumber(double value, int decimals)
{
    String text;
    text.format("%1.*f", decimals, value);
    return text;
}

// Each code selects a unit, and the formatter writes the combined caption for the pair.
String ReportRange(uint32_t a, uint32_t b)
{
    String text;
    CurrentUnits().formatRange(&text, UnitCode(a), UnitCode(b));
    return text;
}

// An empty unit leaves the bare text, without a trailing space.
String ReportHeading(int message, const String& unit)
{
    String text(ReportText(message));
    if (!unit.isEmpty()) {
        text.append(" ");
        text.append(unit.c_str());
    }
    return text;
}

// The rate index is looked up in the fabrication names for the first rate and in the installation
// names for the second. Without a cost table the none text stands in for either.
String ReportRateName(const CostTable* costs, bool first, int index)
{
    if (!costs)
        return String(ReportText(TextReportNone));
    return first ? costs->fabricationRateName(index) : costs->installationRateName(index);
}

}  // namespace

const char* MaterialReportTitle(int kind)
{
    return ReportText(kind == MaterialInsulation ? TextReportInsulation : TextReportSheetMaterials);
}

bool PrintMaterial(TablePrintout& out, const MaterialTable& table, int index, int kind, const CostTable* costs)
{
    // A negative index is caught before the lookup. An empty slot or a material of another kind
    // prints nothing and returns false.
    const Material* material = index >= 0 ? table.materialSlot(index) : nullptr;
    if (!material || material->kind != kind)
        return false;
    const bool insulation = kind == MaterialInsulation;
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    out.printf("\n%s: %s (%s)", ReportText(TextReportName), material->name.c_str(), material->description.c_str());
    out.printf("\n%s: %s %s", ReportText(TextReportDensity), ReportNumber(material->baseDensity, decimals).c_str(),
               ReportRange(0x10100, 0x102).c_str());
    out.printf("\n%s: ", ReportText(TextReportThickness));

    // These pointers still belong to the material, so the table must not change while printing.
    // Sorting them leaves the material's own gauge order alone.
    std::vector<const Gauge*> gauges;
    for (int g = 0; g < material->gaugeCount(); ++g)
        if (const Gauge* gauge = material->gaugeSlot(g))
            gauges.push_back(gauge);
    std::stable_sort(gauges.begin(), gauges.end(),
                     [](const Gauge* a, const Gauge* b) { return a->thickness < b->thickness; });
    // A material without gauges still counts as printed. Returning here also keeps the grid code
    // below from running without a gauge row.
    if (gauges.empty()) {
        out.printf("%s", ReportText(TextReportNone));
        out.separator();
        return true;
    }

    const String perKg = ReportRange(0x40000, insulation ? 0x101 : 0x10100);
    TablePrintGrid sizes;
    // Eight columns of 12.5 make 100 percent. Each row below has to supply eight cells: five for
    // the gauge and three for a sheet size.
    sizes.widthPercent = {12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5};
    sizes.rows.push_back({String(ReportText(TextReportThickness)), String(ReportText(TextReportGauge)),
                          ReportHeading(TextReportPrice, insulation ? perKg : String()),
                          String(ReportText(TextReportWeight)),
                          String(ReportText(insulation ? TextReportAllowance : TextReportDecoiler)),
                          String(ReportText(TextReportX)), String(ReportText(TextReportY)),
                          String(ReportText(TextReportSheet))});
    sizes.rowBorders.push_back(PrintRowBoxed);
    for (const Gauge* gauge : gauges) {
        // Gives the last three cells for sheet s; the chosen text appears only where s equals the
        // gauge's selected sheet.
        auto sizeCells = [&](size_t s) {
            const Size& size = gauge->sheetSizes[s];
            return std::vector<String>{ReportNumber(size.x, decimals), ReportNumber(size.y, decimals),
                                       String(int(s) == gauge->selectedSheet ? ReportText(TextReportChosen) : "")};
        };
        // A weight of exactly 0 prints as not given. The fifth cell holds the allowance for
        // insulation and the decoiler answer otherwise, in line with the heading row.
        std::vector<String> row{ReportNumber(gauge->thickness, decimals), String(), ReportNumber(gauge->price, 2),
                                gauge->weightPerArea == 0 ? String(ReportText(TextReportNotGiven))
                                                          : ReportNumber(gauge->weightPerArea, decimals),
                                insulation ? ReportNumber(gauge->allowance, decimals)
                                           : String(ReportText(gauge->decoiler ? TextReportYes : TextReportNo))};
        row[1].format("%i", int(gauge->gaugeNumber));
        // A gauge without sheets gets three blank cells to keep the row at eight; otherwise its
        // first sheet shares the gauge's row.
        if (gauge->sheetSizes.empty())
            row.insert(row.end(), {String(), String(), String()});
        else
            for (String& cell : sizeCells(0))
                row.push_back(cell);
        sizes.rows.push_back(row);
        sizes.rowBorders.push_back(PrintRowSides);
        // Further sheets get rows of their own, with five blanks under the gauge columns. A gauge
        // with three sheets thus takes three rows, and only the first shows its values.
        for (size_t s = 1; s < gauge->sheetSizes.size(); ++s) {
            std::vector<String> more(5);
            for (String& cell : sizeCells(s))
                more.push_back(cell);
            sizes.rows.push_back(more);
            sizes.rowBorders.push_back(PrintRowSides);
        }
    }
    // The final row's border can be known only once all rows are in. At least one gauge exists
    // here, so this never overwrites the heading's box.
    sizes.rowBorders.back() = PrintRowLast;
    out.grid(sizes);

    if (insulation) {
        const String perArea = ReportRange(0x20100, 0x101);
        TablePrintGrid labour;
        // Two columns of 15 and four of 17.5 make 100 percent. Gauges keep the order of the first
        // grid, one row each regardless of their sheets.
        labour.widthPercent = {15, 15, 17.5, 17.5, 17.5, 17.5};
        labour.rows.push_back({String(ReportText(TextReportThickness)), String(ReportText(TextReportGauge)),
                               ReportHeading(TextReportTime1, perArea), String(ReportText(TextReportRate1)),
                               ReportHeading(TextReportTime2, perArea), String(ReportText(TextReportRate2))});
        labour.rowBorders.push_back(PrintRowBoxed);
        for (const Gauge* gauge : gauges) {
            String number;
            number.format("%i", int(gauge->gaugeNumber));
            labour.rows.push_back({ReportNumber(gauge->thickness, decimals), number,
                                   ReportNumber(gauge->labourTime1, 2), ReportRateName(costs, true, gauge->labourRate1),
                                   ReportNumber(gauge->labourTime2, 2),
                                   ReportRateName(costs, false, gauge->labourRate2)});
            labour.rowBorders.push_back(PrintRowSides);
        }
        labour.rowBorders.back() = PrintRowLast;
        out.grid(labour);
    }
    out.separator();
    return true;
}

int PrintMaterials(TablePrintout& out, const MaterialTable& table, int kind, bool all, int shown,
                   const CostTable* costs)
{
    // When a single material is wanted, shown is its table index; a wrong kind or an empty slot
    // gives 0.
    if (!all)
        return PrintMaterial(out, table, shown, kind, costs) ? 1 : 0;
    int printed = 0;
    // Materials print in table order, not by name. Those of another kind return false and add
    // nothing to the count.
    for (int i = 0; i < table.materialCount(); ++i)
        printed += PrintMaterial(out, table, i, kind, costs) ? 1 : 0;
    return printed;
}
