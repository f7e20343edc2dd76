// The machine report's text on the test display (its value lists live in a hidden dialog): a table without
// tools or tool items prints "None" for both, the mode and size lines print without web cuts, switches
// that are off end their lines, and each kind of fixed tool prints its value in its own form.

#include "MachineScreenKit.h"

#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineReport.h"
#include "tables/machines/ToolTable.h"

#include <string>

using namespace machinetest;

namespace {

class MachineReportOnScreen : public MachinePageTest {};

std::string ReportText(const Machine& machine, Window* host)
{
    TablePrintout out("");
    PrintMachineReport(out, machine, host);
    return out.plainText().c_str();
}

std::string Word(int message)
{
    return TheDictionary().text(message);
}

}  // namespace

TEST_F(MachineReportOnScreen, ModesSizesAndEmptyTablesPrintAsTheSettingsAre)
{
    Machine machine;
    machine.name = "Router";
    machine.firstModeOn = 1;
    machine.firstModeValue = 2.5;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    machine.ensureDefaultTools();
    auto* drill = new ToolTable("Drill");
    drill->stem = "DT1";
    machine.toolTables.insertAt(drill);
    const std::string text = ReportText(machine, &host);
    const std::string yes = Word(66), no = Word(65);
    for (const std::string& line : {Word(332) + " " + no + " \n", Word(1356) + " " + yes + "\n" + Word(1358) + " 2.500\n",
                                    Word(1357) + " " + no + "\n" + Word(914) + " 3000.000\n" + Word(915) + " 1500.000\n",
                                    Word(1374) + " " + Word(10859) + " " + no + " \n", Word(1367) + "  Absolute\n",
                                    Word(1376) + " " + no + "\n\n" + Word(952)})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    const std::string drillPart = text.substr(text.find(" - Drill\n"));
    EXPECT_EQ(drillPart, " - Drill\n" + Word(798) + ":\n " + Word(38) + "\n\n" + Word(2060) + ":\n " + Word(38) + "\n");
    EXPECT_EQ(text.find(Word(2582)), std::string::npos) << "web cuts off: no web cut line";
}

TEST_F(MachineReportOnScreen, EachKindOfToolPrintsItsValueInItsOwnForm)
{
    Machine machine;
    machine.name = "Laser";
    auto* torch = new ToolTable("Torch");
    torch->stem = "CT1";
    const struct { int kind; double number; const char* expected; } cases[] = {
        {0, 0.25, "0.250"}, {1, 3.0, "3"}, {2, 1.0, "Yes"}, {2, 0.0, "No"}, {3, 2.0, "2"}, {4, 0.0, "No"},
        {5, 0.0, "O2"}, {9, 1.5, "1.500"}};
    for (const auto& c : cases) {
        auto* tool = new Tool("TI99", "T", c.number, c.kind);
        tool->text = "O2";
        torch->tools.insertAt(tool);
    }
    machine.toolTables.insertAt(torch);
    // The printed rows of the tools grid, below its heading.
    TablePrintout out("");
    PrintMachineReport(out, machine, &host);
    const TablePrintGrid* grid = nullptr;
    for (const TablePrintPiece& piece : out.pieces)
        if (piece.kind == TablePrintPiece::Grid && !grid)
            grid = &piece.grid;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_STREQ(grid->rows[i + 1][1].c_str(), cases[i].expected) << "kind " << cases[i].kind;
}
