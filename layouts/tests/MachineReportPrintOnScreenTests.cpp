// A machine's set-up report printed on the test printer: a machine with its "NULL TOOL" table, web cuts on,
// marking text items 3 and -1 and a torch table with tools, a tool item and a rule. The PostScript stays in
// the build (layouts/machine-report) for check_machine_report.sh, which reads it back through ghostscript
// and poppler and compares the text with the golden one beside this file. With SCREENSHOT_DIR set the print
// window is photographed.

#include "layouts/PrintoutPanel.h"
#include "layouts/TablePrintList.h"
#include "layouts/TablePrintoutWindow.h"
#include "layouts/tests/TablePrintListFixture.h"

#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineItemPages.h"
#include "tables/machines/MachineReport.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/tests/MachineTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds nothing to the fixture; the name of its own becomes the test's suite name, by which a test
// filter can select it.
class MachineReportPrintOnScreen : public TablePrintListOnScreen {};

// Sets the values the report is built from. The torch table is put together completely before it
// joins the machine; the test finds it again by its stem "CT1", not by its name "Torch".
void MakeReportMachine(Machine& m)
{
    m.name = "Laser";
    m.homeCorner = CornerBottomLeft;
    m.startCorner = CornerTopRight;
    m.cornerEntry3 = CornerTopLeft;
    m.fourthCornerOn = 1;
    m.cornerEntry4 = CornerBottomRight;
    m.endOptionOn = 1;
    m.endOptionValue = 12.5;
    m.webCutOn = 1;
    m.sizeX = 3000;
    m.sizeY = 1500;
    m.ncOption1 = 1;
    m.preKerfed = 1;
    m.coordinateMode = 1;
    m.defaultFeed = 2500;
    m.pluginPath = "C:\\BRX\\ZOVIZPOST.VPL";
    m.ncExtension = "NC";
    m.ncDecimals = 2;
    m.unitsForced = 1;
    m.markingTextOn = 1;
    m.markingTextItems = {3, -1};
    m.ensureDefaultTools();
    auto* torch = new ToolTable("Torch");
    torch->stem = "CT1";
    // One tool for each of the kinds 0, 2, 1 and 5; the first three carry a number and an empty
    // text, the last a text and the number 0.
    struct { const char* code; const char* name; int kind; double number; const char* text; } tools[] = {
        {"TI04", "Kerf", 0, 0.25, ""}, {"TI34", "Pierce", 2, 1, ""}, {"TI10", "Passes", 1, 2, ""},
        {"TI20", "Gas", 5, 0, "O2"}};
    for (const auto& t : tools) {
        auto* tool = new Tool;
        tool->code = t.code;
        tool->name = t.name;
        tool->kind = t.kind;
        tool->number = t.number;
        tool->text = t.text;
        torch->tools.insertAt(tool);
    }
    torch->items.insertAt(new ToolItem("TI03", "Feed", 0));
    auto* rule = new ToolRule("CC01", "Small holes", 1);
    rule->items.insertAt(new ToolItem("TI05", "Pierce time", 0));
    torch->rules.insertAt(rule);
    // Built after the torch has its item and rule, because rows.at(0) and ruleTables.at(0) are
    // used at once without being inserted here. The row gets one number, as the torch has one
    // item.
    auto* record = new ToolMaterialRecord(*torch, "Steel", 1.0);
    record->rows.at(0)->numbers = {2500.0};
    ToolRuleTable* small = record->ruleTables.at(0);
    // Both keys go in before rows 0 and 1 are filled. Each row holds a single number, as the rule
    // has the single item TI05.
    small->insertNumberKey(50.0, 1);
    small->insertNumberKey(2147483647.0, 1);
    small->rows.at(0)->numbers = {0.5};
    small->rows.at(1)->numbers = {1.25};
    m.toolTables.insertAt(torch);
    m.toolOrderOn = 1;
    m.toolOrder = {String("CT1"), String("NT0")};
}

}  // namespace

TEST_F(MachineReportPrintOnScreen, TheReportOfAMachineWithWebCutsPrintsAsTheGoldenText)
{
    machinetest::Prepare();
    machinetest::TestMaterialTable materials{{{"Steel", {{1.0, 20}, {2.0, 14}}}}};
    Machine machine;
    MakeReportMachine(machine);
    TablePrintout out("");
    PrintMachineReport(out, machine, host.get());
    EXPECT_STREQ(out.title.c_str(), "Laser");
    const std::string text = out.plainText().c_str();
    // An empty dictionary text would be found at position 0, so a missing entry fails this check
    // instead of passing it.
    EXPECT_EQ(text.find(TheDictionary().text(914)), std::string::npos) << "web cuts on: no size lines";
    EXPECT_EQ(text.find(TheDictionary().text(1356)), std::string::npos) << "... and no mode lines";
    // The negative entry -1 is expected as the name of item 1 followed by a plus sign at the
    // line's end.
    EXPECT_NE(text.find(std::string(MarkingTextItemName(1).c_str()) + "+\n"), std::string::npos);
    EXPECT_EQ(machine.toolTable(machine.findToolTable("CT1", false))->materialRecords.count(), 1)
        << "the value list's records for every material stay off the machine";

    auto* window = new TablePrintList(host.get(), printer.get());
    FillTablePrintList(*window, out);
    window->run(false, false);
    // Windows paints through messages, so they are pumped before the screenshot and before the
    // problem count is read.
    PumpMessages(10);
    SaveScreenshot("machine_report");
    EXPECT_EQ(window->printout()->lastProblems(), 0) << "every text fits its column";
    // Creates the last level only, so the parent must exist. The result is ignored because the
    // call also fails when the directory is already there.
    CreateDirectoryA(BINARY_DIR "/layouts/machine-report", nullptr);
    const std::string file = BINARY_DIR "/layouts/machine-report/machine-report.ps";
    // Removes the file of an earlier run, which could otherwise satisfy the page check below.
    DeleteFileA(file.c_str());
    window->printout()->outputFile = file.c_str();
    EXPECT_EQ(window->printout()->print(out.title.c_str()), 1);
    // The header line "%%Pages:" does not match because of its "s"; only the start of a page does.
    EXPECT_NE(testkit::ReadBytes(file.c_str()).find("%%Page:"), std::string::npos);
}
