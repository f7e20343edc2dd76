/*
 * Sets up a database, a job and a tool base file on disk, so that sheet preparation and its tool
 * condition questions can run against known data. The material table and the tool base come first,
 * then a test adds machines to the database and sheets to the job, in the order that later gives
 * their indexes. Answers to conditions are kept among the extra records of a sheet's cut paths;
 * the helpers write them there and read them back as short texts for comparison.
 */
#pragma once
// The machine preparation tests' fixture: machines asking through toolpost for condition "CC01", whose
// tool tables key that rule for Mild Steel 1.0, and sheets of that material with a part each.

#include "nc/tests/NcTestKit.h"
#include "nc/windows/SheetPrepareDialog.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "nesting/LayoutRecords.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolConditionQuestion.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/tests/MachineTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace prepare {

// The condition's name here, "Island area", is what the questions show in front of the table's
// name; the code on its left is what rules and answers are matched by.
const char* const PrepareToolBase =
    "[Tool Names]\r\n"
    "CT1 Plasma torch\r\n"
    "MT1 Marker\r\n"
    "NT0 Nothing\r\n"
    "\r\n"
    "[Tool Conditions]\r\n"
    "CC01=Island area,N\r\n"
    "CC02=Hole kind,T\r\n";

// A table of the stem with rule CC01 (keys 20, 50 and the open range) for Mild Steel 1.0 when withRecord.
inline ToolTable* ConditionTable(const char* name, const char* stem, bool withRecord)
{
    auto* table = new ToolTable(name);
    table->stem = stem;
    auto* rule = new ToolRule("CC01", "CC01", 0);
    // One item in the rule, hence one number and one text in each row below.
    rule->items.insertAt(new ToolItem("TI06", "TI06", 0));
    table->rules.insertAt(rule);
    if (withRecord) {
        auto* record = new ToolMaterialRecord(*table, "Mild Steel", 1.0);
        ToolRuleTable& sized = *record->ruleTables.at(0);
        // Keys and rows run in parallel: key 20 has the value 6, key 50 has 7 and the open range
        // has 8. A key added here needs a row in the loop as well.
        sized.keys = {20.0, 50.0, OpenRangeKey};
        for (int i = 0; i < 3; ++i) {
            auto* row = new ToolValueRow;
            row->numbers = {6.0 + i};
            row->texts = {String("")};
            sized.rows.insertAt(row);
        }
    }
    return table;
}

class PrepareTest : public nesttest::NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        machinetest::Prepare();
        materials = std::make_unique<machinetest::TestMaterialTable>(
            std::vector<machinetest::TestMaterial>{{"Mild Steel", {{1.0, 20}}}});
        dbtest::WriteBytes(path("TOOLBASE.TXT").c_str(), PrepareToolBase);
    }
    void TearDown() override
    {
        materials.reset();
        NestingTest::TearDown();
    }

    // The database holds the machine; the reference stays with the test for assigning sheets. The
    // first machine added has index 0, the second index 1.
    Machine& addMachine(const char* name, const char* plugin = "toolpost")
    {
        auto* machine = new Machine;
        machine->name = name;
        machine->pluginPath = nctest::PluginPath(plugin);
        machine->sizeX = 3000;
        machine->sizeY = 1500;
        machine->toolTables.insertAt(ConditionTable("Plasma", "CT1", true));
        MachinesOf(*db).machines.insertAt(machine);
        return *machine;
    }
    // A Mild Steel 1.0 sheet of one part; with a machine, assigned with the first switch as given.
    Sheet& addSheet(const char* name, Machine* machine, int prepareSwitch)
    {
        auto* sheet = new Sheet(0, 0, nesttest::SheetOutline(1000, 500, name), nullptr, nullptr);
        EXPECT_GT(sheet->layouts.addLayout(addPart(1, 100), Point3(10, 10), 0, true, 1, 0, 1), 0);
        // Without a machine the sheet gets no settings and the switch passed in is ignored.
        if (machine) {
            SheetMachineSettings settings;
            settings.prepareForCutting = prepareSwitch;
            sheet->assignMachine(&job, machine, &settings);
        }
        job.sheets.insertAt(sheet);
        return *sheet;
    }
    // The value -99 marks a sheet without settings; it differs from 0, 1 and the indeterminate -1.
    static int32_t prepareSwitchOf(const Sheet& sheet)
    {
        return sheet.machineSettings() ? sheet.machineSettings()->prepareForCutting : -99;
    }
    static void addAnswer(Sheet& sheet, const char* name, double value)
    {
        auto* answer = new ToolConditionValue;
        answer->name = name;
        answer->caption = name;
        answer->value = value;
        sheet.layouts.cutPaths.extraRecords.insertAt(answer);
    }
    // Gives one text per answer, such as "CC01=50.0" for a stored 50, so that a whole list can be
    // compared at once.
    static std::vector<std::string> answersOf(const Sheet& sheet)
    {
        std::vector<std::string> out;
        for (const ToolConditionValue* value : SheetToolConditions(sheet))
            out.push_back(std::string(value->name.c_str()) + "=" + value->valueText().c_str());
        return out;
    }

    std::unique_ptr<machinetest::TestMaterialTable> materials;
};

} // namespace prepare
