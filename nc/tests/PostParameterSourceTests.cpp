// The parameter source on fixture machines: special names, tool table binding by "ST", contour measures,
// and the shared text buffer.

#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"
#include "nc/PostParameterSource.h"
#include "nc/tests/NcTestKit.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/tests/MachineTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Asks a PostParameterSource for numbers and texts by name, the way a plug-in does, over machines,
// tool tables, sheets and contours built by hand. What a name answers depends on what was bound,
// selected or set before it, so the order of calls within each test matters. A name beginning with
// ST works as a command: it changes the bound table for the questions that follow. The value
// written and the returned found flag are checked apart, because either can change without the
// other.
ToolTable* FixtureToolTable(const char* stem, const char* name, double feed)
{
    auto* table = new ToolTable(name);
    table->stem = stem;
    table->tools.insertAt(new Tool("TI03", "Cutting feed", feed, ToolKindNumber));
    return table;
}

// A table whose cutting feed is a per-material item: 2000 on steel 1.0, 3000 on aluminium 2.0.
ToolTable* FixtureMaterialTable()
{
    auto* table = new ToolTable("Plasma per material");
    table->stem = "CT2";
    // The item goes in first: each record built on the table below is asked for its row 0 at once,
    // and numbers[0] of that row is the feed.
    table->items.insertAt(new ToolItem("TI03", "Cutting feed", ToolKindNumber));
    (new ToolMaterialRecord(*table, "Mild Steel", 1.0))->rows.at(0)->numbers[0] = 2000;
    (new ToolMaterialRecord(*table, "Alu", 2.0))->rows.at(0)->numbers[0] = 3000;
    return table;
}

// A sheet of that material and gauge with a rectangular outline.
Sheet* FixtureSheet(int material, double width, double length)
{
    auto* outline = new Part;
    outline->appendIsland(
        PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, length), Point3(width, length), Point3(width, 0)}, 1));
    // The 0 is the gauge index, so material 1 in the table used below means Alu at its single
    // gauge, 2.0.
    return new Sheet(material, 0, outline, nullptr, nullptr);
}

class ParameterSource : public nctest::NcTest {
protected:
    // Declared before the source and so destroyed after it: the source holds pointers to this
    // machine and its tables.
    Machine machine;
    PostParameterSource source;
    void SetUp() override
    {
        NcTest::SetUp();
        machine.name = "ZOVIZ";
        machine.defaultFeed = 15000;
        // The order of insertion matters, since the tests reach the tables by index: 0 is CT1, 1
        // is MT4 and 2 is the per-material CT2.
        machine.toolTables.insertAt(FixtureToolTable("CT1", "Plasma torch", 2500));
        machine.toolTables.insertAt(FixtureToolTable("MT4", "Marker", 8000));
        machine.toolTables.insertAt(FixtureMaterialTable());
    }
    // The way a plug-in asks: through the operation table, the caller's value serving as the default.
    double ask(const char* name, double initial, int* found = nullptr)
    {
        double value = initial;
        int answer = source.operations->numberByName(&source, name, 0, &value);
        if (found)
            *found = answer;
        return value;
    }
};

TEST_F(ParameterSource, SelectsToolTablesByName)
{
    source.bind(nullptr, nullptr, &machine);
    int found = -1;
    EXPECT_EQ(ask("TI03", -1, &found), -1) << "no table bound: the default stays";
    EXPECT_EQ(found, 0);
    // The two literals join into "stMT4". The returned number is ignored; the call is made for its
    // effect on source.toolTable.
    ask("st" "MT4", 0);
    EXPECT_EQ(source.toolTable, machine.toolTable(1)) << "the prefix ignores case";
    EXPECT_EQ(ask("TI03", -1, &found), 8000);
    EXPECT_EQ(found, 1);
    // MT4 is still bound here, so the null that follows shows that an unknown code clears the
    // selection instead of keeping the last one.
    ask("STXX9", 0);
    EXPECT_EQ(source.toolTable, nullptr) << "an unknown code binds nothing";
    EXPECT_EQ(ask("TI03", 0), 0);
    ask("STCT1", 0);
    EXPECT_EQ(ask("TI03", 0), 2500);
    EXPECT_EQ(ask("TI47", 0, &found), 15000) << "the machine's traverse speed";
    EXPECT_EQ(found, 0) << "written, yet not found: a table's item of that name would win";
    EXPECT_EQ(ask("TI71", 0), 2) << "before any program start";
}

TEST_F(ParameterSource, SheetValuesAndItsMaterial)
{
    machinetest::TestMaterialTable materials({{"Mild Steel", {{1.0, 20}}}, {"Alu", {{2.0, 14}}}});
    std::unique_ptr<Sheet> sheet(FixtureSheet(1, 3000, 1500));
    source.bind(nullptr, sheet.get(), &machine);
    ask("stCT2", 0);
    EXPECT_EQ(ask("TI03", 0), 3000) << "the sheet's material record of the table bound by name";
    int found = -1;
    EXPECT_DOUBLE_EQ(ask("TI00", 0, &found), 2.0) << "the gauge's thickness";
    EXPECT_EQ(found, 0);
    EXPECT_DOUBLE_EQ(ask("TI61", 0, &found), 3000) << "the sheet width, left in the value";
    EXPECT_EQ(found, 0) << "the table has no TI61";
    EXPECT_DOUBLE_EQ(ask("TI62", 0), 1500);
    // Added only after TI61 was asked once, so the same question moves from the sheet's 3000 to
    // the item's 2500 and its flag from 0 to 1.
    machine.toolTable(2)->tools.insertAt(new Tool("TI61", "Width", 2500, ToolKindNumber));
    EXPECT_DOUBLE_EQ(ask("TI61", 0, &found), 2500) << "a tool item of the name wins";
    EXPECT_EQ(found, 1);

    std::unique_ptr<Sheet> steel(FixtureSheet(0, 2500, 1250));
    source.bind(machine.toolTable(2), steel.get(), &machine);
    EXPECT_EQ(ask("TI03", 0), 2000) << "binding selects the new sheet's material";
    source.bind(nullptr, nullptr, &machine);
    EXPECT_EQ(ask("TI00", -1), -1) << "no sheet: nothing written";
}

TEST_F(ParameterSource, MeasuresTheCurrentContour)
{
    // 80 wide and 120 high, which gives the numbers below: height 120, area 80 * 120 = 9600,
    // outline 2 * (80 + 120) = 400.
    std::unique_ptr<Island> contour(
        PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, 120), Point3(80, 120), Point3(80, 0)}, 1));
    int found = 0;
    // The reverse of TI47: the name counts as found although the value keeps its -1.
    EXPECT_EQ(ask("CC03", -1, &found), -1) << "no contour: nothing written";
    EXPECT_EQ(found, 1);
    source.setCurrentIsland(contour.get());
    EXPECT_DOUBLE_EQ(ask("CC03", 0), 120);
    EXPECT_DOUBLE_EQ(ask("CC01", 0), 9600);
    EXPECT_DOUBLE_EQ(ask("CC02", 0), 400);
    EXPECT_EQ(ask("CC07", 5, &found), 5);
    EXPECT_EQ(found, 1);
    // Setting an island hands back the one before it. The test still owns the contour, and the
    // source lets go of it before it is freed.
    EXPECT_EQ(source.setCurrentIsland(nullptr), contour.get());
}

TEST_F(ParameterSource, TextsShareOneBuffer)
{
    auto text = [&](const char* name, int number) {
        return source.operations->textByNameWithNumber(&source, name, number);
    };
    EXPECT_EQ(text("TS00", 0), nullptr) << "no machine";
    Machine bare;
    source.bind(nullptr, nullptr, &bare);
    EXPECT_EQ(text("TS00", 0), nullptr) << "a machine without tool tables";
    // Without CT2 the list of codes below comes to exactly "CT1,MT4".
    machine.toolTables.removeAt(2, true);
    source.bind(machine.toolTable(0), nullptr, &machine);
    const char* first = text("TS00", 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "CT1,MT4");
    const char* second = text("TS01", 0);
    EXPECT_EQ(second, first) << "one buffer";
    // A caller that needs a text beyond its next question has to copy it first.
    EXPECT_STREQ(first, "Plasma torch") << "the second answer overwrote the first";
}

}
