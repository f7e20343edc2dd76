#include "tables/machines/MachineReport.h"

#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineItemPages.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolValuesList.h"

#include <windows.h>

#include <iterator>

namespace {

enum : int {
    ReportYes = 66, ReportNo = 65, ReportTitle = 1351, ReportTop = 1352, ReportBottom = 1353, ReportLeft = 1189,
    ReportRight = 1191, ReportHomeCorner = 8934, ReportStartCorner = 331, ReportThirdCorner = 913,
    ReportFourthCorner = 332, ReportEndOption = 1354, ReportEndValue = 1355, ReportWebCut = 2582,
    ReportFirstMode = 1356, ReportSecondMode = 1357, ReportModeValue = 1358, ReportSpacingX = 914,
    ReportSpacingY = 915, ReportNcOption1 = 1360, ReportSequencingOff = 1938, ReportPreKerfed = 1364,
    ReportToolOrder = 1365, ReportCoordinates = 1367, ReportFeed = 1369, ReportPlugin = 1370,
    ReportExtension = 1371, ReportDecimals = 1372, ReportScale = 1373, ReportUnits = 1374,
    ReportUnitsForced = 10859, ReportAutoLoad = 1375, ReportMarkingText = 1376, ReportToolTable = 952,
    ReportTextTools = 798, ReportNone = 38, ReportTextToolName = 173, ReportTextToolValue = 4784, ReportTextToolItems = 2060,
};

// The value lists print in blocks of this many columns.
constexpr int ReportColumnsPerBlock = 6;

const char* ReportText(int message)
{
    return TheDictionary().text(message);
}

const char* ReportYesNo(int32_t on)
{
    return ReportText(on ? ReportYes : ReportNo);
}

// The vertical word, then the horizontal one.
void ReportCorner(TablePrintout& out, int label, int32_t corner)
{
    const bool top = corner == CornerTopLeft || corner == CornerTopRight;
    const bool right = corner == CornerBottomRight || corner == CornerTopRight;
    out.printf("%s %s, %s\n", ReportText(label), ReportText(top ? ReportTop : ReportBottom),
               ReportText(right ? ReportRight : ReportLeft));
}

String ReportToolValue(const Tool& tool)
{
    String text;
    switch (tool.kind) {
    case 1:
    case 3: text.format("%1.0f", tool.number); break;
    case 2:
    case 4: text = ReportYesNo(tool.number != 0.0); break;
    case 5: text = tool.text; break;
    default: text.format("%1.3f", tool.number); break;
    }
    return text;
}

void ReportTools(TablePrintout& out, const ToolTable& table)
{
    out.printf("%s:\n", ReportText(ReportTextTools));
    if (table.tools.isEmpty()) {
        out.printf(" %s\n", ReportText(ReportNone));
        return;
    }
    TablePrintGrid grid;
    grid.widthPercent = {40.0, 20.0};
    grid.rows.push_back({String(ReportText(ReportTextToolName)), String(ReportText(ReportTextToolValue))});
    for (const Tool* tool : table.tools)
        if (tool)
            grid.rows.push_back({tool->name, ReportToolValue(*tool)});
    out.grid(std::move(grid));
}

// The value list as it stands, in blocks that repeat the first `frozen` columns.
void ReportValueList(TablePrintout& out, ToolValuesList& list, int frozen)
{
    std::vector<int> widths;
    for (int c = 0; c < list.columnCount(); ++c)
        widths.push_back(list.columnWidth(c));
    for (const std::vector<int>& columns : ListColumnBlocks(widths, frozen, ReportColumnsPerBlock)) {
        double total = 0.0;
        for (int c : columns)
            total += widths[std::size_t(c)];
        TablePrintGrid grid;
        std::vector<String> heading;
        for (int c : columns) {
            grid.widthPercent.push_back(total > 0 ? widths[std::size_t(c)] * 100.0 / total : 0.0);
            heading.push_back(list.columnText(c));
        }
        grid.rows.push_back(std::move(heading));
        for (int row = 0; row < list.itemCount(); ++row) {
            std::vector<String> cells;
            for (int c : columns)
                cells.push_back(list.cellText(row, c));
            grid.rows.push_back(std::move(cells));
        }
        out.grid(std::move(grid));
    }
}

void ReportToolItems(TablePrintout& out, const Machine& machine, const ToolTable& table, Window* host)
{
    out.printf("\n%s:\n", ReportText(ReportTextToolItems));
    ToolConditionListHost listHost(host, machine, table);
    listHost.run(0);
    ToolValuesList* list = listHost.list();
    if (table.items.isEmpty() || !list) {
        out.printf(" %s\n", ReportText(ReportNone));
    } else {
        ReportValueList(out, *list, 2);
    }
    for (int r = 0; list && r < table.rules.count(); ++r) {
        const ToolRule* rule = table.rules.at(r);
        out.printf("\n%s\n", rule ? rule->name.c_str() : "");
        list->showView(r + 1);
        ReportValueList(out, *list, 3);
    }
    listHost.close();
}

}  // namespace

void PrintMachineReport(TablePrintout& out, const Machine& m, Window* host)
{
    out.title = m.name;
    out.printf("%s\n", ReportText(ReportTitle));
    ReportCorner(out, ReportHomeCorner, m.homeCorner);
    ReportCorner(out, ReportStartCorner, m.startCorner);
    ReportCorner(out, ReportThirdCorner, m.cornerEntry3);
    out.printf("%s %s ", ReportText(ReportFourthCorner), ReportYesNo(m.fourthCornerOn));
    if (m.fourthCornerOn) {
        const bool top = m.cornerEntry4 == CornerTopLeft || m.cornerEntry4 == CornerTopRight;
        const bool right = m.cornerEntry4 == CornerBottomRight || m.cornerEntry4 == CornerTopRight;
        out.printf(" %s, %s\n", ReportText(top ? ReportTop : ReportBottom), ReportText(right ? ReportRight : ReportLeft));
    } else {
        out.printf("\n");
    }
    out.printf("%s %s\n", ReportText(ReportEndOption), ReportYesNo(m.endOptionOn));
    if (m.endOptionOn)
        out.printf("%s %1.3f\n", ReportText(ReportEndValue), m.endOptionValue);
    if (m.webCutOn) {
        out.printf("%s %s\n", ReportText(ReportWebCut), ReportYesNo(1));
    } else {
        out.printf("%s %s\n", ReportText(ReportFirstMode), ReportYesNo(m.firstModeOn));
        if (m.firstModeOn)
            out.printf("%s %1.3f\n", ReportText(ReportModeValue), m.firstModeValue);
        out.printf("%s %s\n", ReportText(ReportSecondMode), ReportYesNo(m.secondModeOn));
        if (m.secondModeOn)
            out.printf("%s %1.3f\n", ReportText(ReportModeValue), m.secondModeValue);
        out.printf("%s %1.3f\n", ReportText(ReportSpacingX), m.sizeX);
        out.printf("%s %1.3f\n", ReportText(ReportSpacingY), m.sizeY);
    }
    out.printf("%s %s\n", ReportText(ReportNcOption1), ReportYesNo(m.ncOption1));
    out.printf("%s %s\n", ReportText(ReportSequencingOff), ReportYesNo(m.sequencingOff));
    out.printf("%s %s\n", ReportText(ReportPreKerfed), ReportYesNo(m.preKerfed));
    out.printf("%s %s\n", ReportText(ReportToolOrder), ReportYesNo(m.toolOrderOn));
    if (m.toolOrderOn)
        for (const String& stem : m.toolOrder)
            out.printf("%s\n", stem.c_str());
    out.printf("%s ", ReportText(ReportCoordinates));
    out.printf(" %s\n", m.coordinateMode == 1 ? "Relative" : "Absolute");
    out.printf("%s %1.3f\n", ReportText(ReportFeed), m.defaultFeed);
    out.printf("%s %s\n", ReportText(ReportPlugin), m.pluginPath.c_str());
    out.printf("%s %s\n", ReportText(ReportExtension), m.ncExtension.c_str());
    out.printf("%s %i\n", ReportText(ReportDecimals), int(m.ncDecimals));
    out.printf("%s %1.3f\n", ReportText(ReportScale), m.scale);
    out.printf("%s ", ReportText(ReportUnits));
    out.printf("%s %s ", ReportText(ReportUnitsForced), ReportYesNo(m.unitsForced));
    if (m.unitsForced)
        out.printf(" %s\n", m.ncUnits == 1 ? "Inch" : "Metric");
    else
        out.printf("\n");
    out.printf("%s %s\n", ReportText(ReportAutoLoad), ReportYesNo(m.autoLoad));
    out.printf("%s %s\n", ReportText(ReportMarkingText), ReportYesNo(m.markingTextOn));
    if (m.markingTextOn)
        for (int32_t item : m.markingTextItems) {
            String name = MarkingTextItemName(item < 0 ? -item : item);
            if (item < 0)
                name.append("+");
            out.printf("%s\n", name.c_str());
        }
    for (const ToolTable* table : m.toolTables) {
        if (!table)
            continue;
        out.printf("\n%s: %s - %s\n", ReportText(ReportToolTable),
                   Machine::toolTypeName(Machine::toolTypeIndex(table->stem.c_str(), 0)).c_str(), table->name.c_str());
        if (table->stem.equalsNoCase("NT0"))
            continue;
        ReportTools(out, *table);
        ReportToolItems(out, m, *table, host);
    }
}

// ------------------------------------------------------------------------------------------------
// ToolConditionListHost

ToolConditionListHost::ToolConditionListHost(Window* parent, const Machine& forMachine, const ToolTable& table)
    : Dialog(parent, ResourceRef(TemplateId), 0, 0), machine(forMachine), shown(table.clone())
{
}

ToolConditionListHost::~ToolConditionListHost() = default;

int ToolConditionListHost::onInit(WindowMessage&)
{
    plugin = LoadToolPlugin(machine);
    values = new ToolValuesList(this, WS_VISIBLE, *shown, plugin.get());
    return 0;
}
