// The tool data check without windows: which tables it looks at (the plug-in's detail support), the two
// lists a machine's gaps fall into, and the fills from the same material and from another one.

#include "DetailPluginStub.h"
#include "MachineTestKit.h"

#include "tables/machines/Machine.h"
#include "tables/machines/ToolDataCheck.h"
#include "tables/machines/ToolTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace machinetest;

namespace {

// The record is made with its table and never inserted by hand, so callers may drop the returned
// pointer and still find the record by material and thickness.
ToolMaterialRecord* CheckRecord(ToolTable& table, const char* material, double thickness, double kerf)
{
    auto* record = new ToolMaterialRecord(table, material, thickness);
    // Both numbers derive from the kerf, so a copied record shows which one it came from: 0.2
    // gives {0.2, 200}, 0.4 gives {0.4, 400}.
    record->rows.at(0)->numbers = {kerf, 1000.0 * kerf};
    return record;
}

class ToolDataCheckTest : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        machine.name = "Laser";
        machine.ensureDefaultTools();
        torch = new ToolTable("Torch");
        torch->stem = "CT1";
        torch->items.insertAt(new ToolItem("TI04", "Kerf", 0));
        torch->items.insertAt(new ToolItem("TI03", "Feed", 0));
        machine.toolTables.insertAt(torch);
        // Steel complete, Alu with one gauge of two, Brass with none; Copper has no gauges at all.
        CheckRecord(*torch, "Steel", 1.0, 0.2);
        CheckRecord(*torch, "Steel", 2.0, 0.3);
        CheckRecord(*torch, "Alu", 1.5, 0.4);
    }

    // Declared before the machine, so the materials are built first and destroyed last. The first
    // number of each pair is the thickness a record is looked up by.
    TestMaterialTable materials{{{"Steel", {{1.0, 20}, {2.0, 14}}},
                                 {"Alu", {{1.5, 16}, {3.0, 11}}},
                                 {"Brass", {{1.0, 20}, {2.5, 12}}},
                                 {"Copper", {}}}};
    Machine machine;
    ToolTable* torch = nullptr;   // the machine's
};

// Turns gaps into plain strings in list order, so a failed comparison prints readable text.
std::vector<std::string> CheckEntries(const std::vector<ToolDataGap>& gaps)
{
    std::vector<std::string> out;
    for (const ToolDataGap& gap : gaps)
        out.push_back(gap.entryText().c_str());
    return out;
}

}  // namespace

TEST_F(ToolDataCheckTest, OnlyTablesWithDetailSupportAreCheckedAndGapsSplitByWhatTheMaterialHas)
{
    EXPECT_EQ(FindToolDataGaps(machine, nullptr).missed, 0) << "no plug-in, nothing to check";
    // A plug-in that supports no stem must give the same result as no plug-in, though it goes
    // through the per-table question.
    DetailPlugin none({});
    const ToolDataGaps quiet = FindToolDataGaps(machine, &none);
    EXPECT_EQ(quiet.found + quiet.missed, 0) << "no detail support: every table skipped";

    DetailPlugin plugin({"CT1"});
    const ToolDataGaps gaps = FindToolDataGaps(machine, &plugin);
    // The type name is asked of the machine, not spelled out, so the expected entries follow
    // whatever text it gives.
    const std::string type = Machine::toolTypeName(0).c_str();
    // An entry stands for a material in a table, not for a gauge. Alu is partial because 1.5 has a
    // record and 3.0 has none.
    EXPECT_EQ(CheckEntries(gaps.partial), (std::vector<std::string>{type + ": Torch,Alu,CT1"}));
    EXPECT_EQ(CheckEntries(gaps.missing), (std::vector<std::string>{type + ": Torch,Brass,CT1"}));
    // The counters go by gauge: Steel 1.0, Steel 2.0 and Alu 1.5 are found.
    EXPECT_EQ(gaps.found, 3);
    EXPECT_EQ(gaps.missed, 3) << "Alu 3.0 and both Brass gauges; Copper, without gauges, never counts";
    ASSERT_EQ(gaps.missing.size(), 1u);
    EXPECT_STREQ(gaps.missing[0].lineText().c_str(), ("Brass, " + type + ": Torch").c_str());
    // Alu is offered as a source although it has a gap itself; Copper, without gauges, is not.
    const std::vector<String> sources = ToolDataSourceMaterials(gaps.missing);
    ASSERT_EQ(sources.size(), 2u) << "every material with gauges but the missing one";
    EXPECT_STREQ(sources[0].c_str(), "Steel");
    EXPECT_STREQ(sources[1].c_str(), "Alu");
}

TEST_F(ToolDataCheckTest, FillsCopyTheNearestRecordOfTheMaterialOrOfTheChosenSource)
{
    DetailPlugin plugin({"CT1"});
    ToolDataGaps gaps = FindToolDataGaps(machine, &plugin);
    // The result is the number of records added, here the one for Alu 3.0.
    EXPECT_EQ(FillPartialToolData(machine, gaps.partial), 1);
    const ToolMaterialRecord* alu = torch->selectMaterialByName("Alu", 3.0, 0);
    ASSERT_NE(alu, nullptr);
    EXPECT_EQ(alu->rows.at(0)->numbers, (std::vector<double>{0.4, 400.0})) << "from Alu 1.5";

    // A refused source leaves the gaps usable, so the same list serves the next call.
    EXPECT_EQ(FillMissingToolData(machine, gaps.missing, "Nickel"), 0) << "a source the table does not know";
    // The source's name is matched without regard to case. Brass 1.0 meets Steel 1.0 exactly;
    // Brass 2.5 lies 0.5 from Steel 2.0 and 1.5 from Steel 1.0.
    EXPECT_EQ(FillMissingToolData(machine, gaps.missing, "steel"), 2);
    const ToolMaterialRecord* thin = torch->selectMaterialByName("Brass", 1.0, 0);
    const ToolMaterialRecord* thick = torch->selectMaterialByName("Brass", 2.5, 0);
    ASSERT_NE(thin, nullptr);
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(thin->rows.at(0)->numbers, (std::vector<double>{0.2, 200.0})) << "Steel 1.0";
    EXPECT_EQ(thick->rows.at(0)->numbers, (std::vector<double>{0.3, 300.0})) << "Steel 2.0, the nearer";

    // The gaps are a snapshot that a fill does not bring up to date, so they are looked for again.
    gaps = FindToolDataGaps(machine, &plugin);
    EXPECT_EQ(gaps.missed, 0);
    EXPECT_EQ(FillPartialToolData(machine, gaps.partial), 0);
}

TEST_F(ToolDataCheckTest, AGapWhoseTableIsGoneOrWhoseNameHoldsCommasIsHandledByItsParts)
{
    // A comma in a material's name cannot shift the parts of an entry: the fill works on the parts. Nor
    // does a name holding another material's name hide that one from the sources.
    TestMaterials()[2].name = "Alu, half hard";
    // The rename of entry 2, Brass until then, has to come before the search, since the gaps carry
    // the name they were found under.
    DetailPlugin plugin({"CT1"});
    ToolDataGaps gaps = FindToolDataGaps(machine, &plugin);
    ASSERT_EQ(gaps.missing.size(), 1u);
    const std::vector<String> sources = ToolDataSourceMaterials(gaps.missing);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_STREQ(sources[1].c_str(), "Alu");
    // Alu still has just its 1.5 record here, as the partial gap was not filled, and that one
    // record serves both gauges.
    EXPECT_EQ(FillMissingToolData(machine, gaps.missing, "Alu"), 2);
    EXPECT_NE(torch->selectMaterialByName("Alu, half hard", 2.5, 0), nullptr);

    // A copy is altered, so the material and the rest stay valid and the stem alone decides the
    // outcome.
    ToolDataGap gone = gaps.partial.at(0);
    gone.stem = "CT9";
    EXPECT_EQ(FillPartialToolData(machine, {gone}), 0) << "no table of that stem: nothing, no fallback";
}
