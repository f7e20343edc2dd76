// The fittings that lay several pieces out on one blank leave a kerf between them: in TWMAIN that kerf is
// the current machine's. The start-up's own registration connects the look-up; on a new installation
// (machine ZOVIZ, its plasma table CT1 with a kerf of 1.0 at 0.8 mm and 1.2 at 1.6 mm of the default
// material) each of those fittings, placed in a job and rebuilt there, grows by its kerf terms; without a
// machine, on a machine whose cutting table knows nothing of the material, or on one that only has the null
// tool, it is drawn as before. The job's outlines at a kerf of 1.0 go to the build folder, where the item
// harness's runs with that kerf given by hand are compared with them.

#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"

#include "database/Database.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/components/SeamReference.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"
#include "tables/materials/MaterialTable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

const char* const KerfMaterial = "Galvanised steel";

// One fitting as the harness's cases give it: class, pattern, option commands, then values.
struct KerfFitting {
    const char* name;
    int32_t classId;
    int32_t pattern;
    int commands;
    std::vector<std::pair<int, double>> parameters;
    std::vector<std::pair<int, double>> options;
};

std::vector<Extent> OutlineBoxes(const JobItem& jobItem, int kind)
{
    std::vector<Extent> boxes;
    for (const JobPart* part : jobItem.parts) {
        if (!part || !part->geometry)
            continue;
        for (int copy = 0; copy < std::max(1, int(part->perItem)); ++copy)
            for (Island* island : part->geometry->islands)
                if (island && island->kind == kind)
                    island->extents(boxes.emplace_back(), MaskContour);
    }
    return boxes;
}

// Every outline's width and height added up, each part as often as the item has it.
double OutlineSizes(const JobItem& jobItem)
{
    double sum = 0;
    for (const Extent& box : OutlineBoxes(jobItem, IslandOuter))
        sum += (box.max.x - box.min.x) + (box.max.y - box.min.y);
    return sum;
}

// The tube's first joint cut: the lowest open island (the strip's square start is its edge, no cut).
double FirstJointCut(const JobItem& jobItem)
{
    std::vector<double> lows;
    for (const Extent& box : OutlineBoxes(jobItem, IslandOpen))
        lows.push_back(box.min.y);
    std::sort(lows.begin(), lows.end());
    return lows.empty() ? 0 : lows.front();
}

// The job's parts as the harness's summary lists an item's: each part (as often as the item has it) a block
// of its islands' kinds and extents from the part's own corner, four decimals, in a sorted order (the job
// moves parts to their corner and merges equal ones; the harness lists each where it was drawn).
std::vector<std::string> PartBlocks(const JobItem& jobItem)
{
    std::vector<std::string> blocks;
    for (const JobPart* part : jobItem.parts) {
        if (!part || !part->geometry)
            continue;
        std::vector<Extent> boxes;
        std::vector<int> kinds;
        Extent whole;
        for (Island* island : part->geometry->islands) {
            if (!island)
                continue;
            island->extents(boxes.emplace_back(), MaskContour);
            kinds.push_back(island->kind);
            whole = whole.united(boxes.back());
        }
        std::vector<std::string> lines;
        for (size_t i = 0; i < boxes.size(); ++i) {
            char line[160];
            std::snprintf(line, sizeof line, "kind %d extents %.4f %.4f %.4f %.4f\n", kinds[i],
                          boxes[i].min.x - whole.min.x, boxes[i].min.y - whole.min.y, boxes[i].max.x - whole.min.x,
                          boxes[i].max.y - whole.min.y);
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        std::string block = "part\n";
        for (const std::string& line : lines)
            block += line;
        for (int copy = 0; copy < std::max(1, int(part->perItem)); ++copy)
            blocks.push_back(block);
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

class ItemKerfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrameTestApplication();
        savedWorking = WorkingFolder();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
        // Whatever an earlier test connected: only the start-up's registration may fill it here.
        TheItemModelHooks().cutToolDimension = nullptr;
        PrepareFrameStart(folder.path);
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, (folder / "database").c_str());
        paths.loaded = 1;
        SetCurrentDatabase(&database);
        database.loadAll(0);
        ASSERT_NE(MaterialsOf(database), nullptr);
        ASSERT_TRUE(MaterialsOf(database)->findGauge(KerfMaterial, 0.8, material, gauge));
    }
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        ResetStartupConnections();
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }

    // The fitting placed in the job on the material and gauge, and rebuilt there; withoutSeams takes none
    // of the seams the job would choose (the harness's cases, which draw no seam allowance, use none).
    JobItem* place(const KerfFitting& f, int onGauge = -1, bool withoutSeams = false)
    {
        auto* jobItem = new JobItem;
        Item* item = MakeItemOfClass(f.classId, f.pattern);
        EXPECT_NE(item, nullptr) << f.name;
        if (!item)
            return nullptr;
        item->ensureCalculated();
        jobItem->setItem(item);
        for (int i = 0; i < f.commands; ++i)
            item->optionDialog();
        for (auto [n, value] : f.parameters)
            item->parameter(n)->value = value;
        for (auto [k, value] : f.options)
            item->option(k)->value = value;
        if (!f.options.empty())
            item->applyOptionStates();
        jobItem->changeMaterial(material, onGauge >= 0 ? onGauge : gauge);
        if (withoutSeams) {
            jobItem->redeclareAttachments();
            for (int i = 0; jobItem->seamRef(i, 0); ++i) {
                jobItem->seamRef(i, 0)->seamIndex = 0;
                jobItem->seamRef(i, 0)->chosenByUser = 1;
            }
        }
        job.addItem(jobItem, false, false);
        EXPECT_EQ(jobItem->rebuild(), 1) << f.name;
        return jobItem;
    }

    // A machine of the database made current: its one tool table, when given.
    void useMachine(const char* name, ToolTable* table)
    {
        auto* machine = new Machine;
        machine->name = name;
        if (table)
            machine->toolTables.insertAt(table);
        machine->ensureDefaultTools();
        MachinesOf(database).machines.insertAt(machine);
        database.selectMachine(MachinesOf(database).machines.count() - 1);
    }

    ScratchFolder folder;
    String savedWorking;
    Database database;
    Job job;
    int material = -1, gauge = -1;
};

const KerfFitting Sections = {"sections", 1324, 1, 3, {{1, 200}, {2, 0}, {3, 300}}, {}};

// The outline of sections 200, 0 and 300 and their one cross cut.
void ExpectSections(const JobItem& jobItem, double kerf, const char* what)
{
    const std::vector<Extent> outline = OutlineBoxes(jobItem, IslandOuter), cuts = OutlineBoxes(jobItem, IslandOpen);
    ASSERT_EQ(outline.size(), 1u) << what;
    ASSERT_EQ(cuts.size(), 1u) << what;
    EXPECT_NEAR(outline[0].max.x - outline[0].min.x, 500 + kerf, 1e-9) << what;
    EXPECT_NEAR(cuts[0].min.x - outline[0].min.x, 200 + kerf / 2, 1e-9) << what;
}

} // namespace

// The start-up fills the look-up; the new installation's machine cuts the job item's material with its
// kerf for that gauge: 500 + t long, the cut at 200 + t / 2.
TEST_F(ItemKerfTest, TheStartUpGivesTheFittingsTheKerfOfTheMachineForTheirGauge)
{
    ASSERT_NE(TheItemModelHooks().cutToolDimension, nullptr) << "the start-up's registration connects the look-up";
    ASSERT_NE(database.currentMachine(), nullptr);
    EXPECT_STREQ(database.currentMachine()->name.c_str(), "ZOVIZ");
    ExpectSections(*place(Sections), 1.0, "0.8 mm");
    int thicker = -1, thickerMaterial = -1;
    ASSERT_TRUE(MaterialsOf(database)->findGauge(KerfMaterial, 1.6, thickerMaterial, thicker));
    ExpectSections(*place(Sections, thicker), 1.2, "1.6 mm");
}

// Without a kerf for the job item's material the pieces are drawn as they are: a machine whose cutting
// table has no record of the material, one with only the null tool, and no machine at all.
TEST_F(ItemKerfTest, WithoutTheMachinesKerfTheFittingsAreDrawnWithoutOne)
{
    auto* otherMetal = new ToolTable("Plasma");
    otherMetal->stem = "CT1";
    otherMetal->items.insertAt(new ToolItem("TI04", "Kerf", ToolKindNumber));
    auto* record = new ToolMaterialRecord(*otherMetal, "Copper", 0.8);
    record->rows.at(0)->numbers = {2.5};
    useMachine("COPPER", otherMetal);
    ExpectSections(*place(Sections), 0, "a cutting table without the material");
    const int records = otherMetal->materialRecords.count();
    EXPECT_EQ(records, 1) << "the look-up adds no record to the machine's table";

    useMachine("NULL", nullptr);
    ASSERT_EQ(database.currentMachine()->toolTables.count(), 1) << "the null tool alone";
    ExpectSections(*place(Sections), 0, "only the null tool");

    MachinesOf(database).machines.deleteAllObjects();
    ASSERT_EQ(database.currentMachine(), nullptr);
    ExpectSections(*place(Sections), 0, "no machine");
}

// Each fitting that lays pieces out on one blank, rebuilt in the job at the machine's kerf of 1.0 and with
// no machine, differs by its kerf terms: the sections' outline by t; the equal-gore strip's sides by the
// three kerfs between its four gores (4 h + 3 t: every gore keeps its chord); the tube's first joint cut by
// t / 2 (its half gore's t / 2); the Y-piece's two strips by k each; the offset strip by one kerf per turn
// (A = c + I1 + J1, two); the oval mitred blank by 2 k; the segmented bend's strip by T / 2 at each end and
// T between its middle segments; the one-blank branch by k (H = ... + k + c1 + c0), once on the eccentric
// reducer and on each of the tee's two branches. The outlines at 1.0 go to the build folder.
TEST_F(ItemKerfTest, EveryFittingOnOneBlankGrowsByItsKerfTermsInTheJob)
{
    struct Case {
        KerfFitting fitting;
        std::function<double(const JobItem&)> measure;
        double perKerf;
    } cases[] = {
        {Sections, OutlineSizes, 1},
        {{"equal_gores", 1336, 1, 0, {}, {}}, OutlineSizes, 3},
        {{"tube", 1328, 1, 0, {}, {{3, 2000}}}, FirstJointCut, 0.5},
        {{"y_piece", 1266, 1, 0, {}, {}}, OutlineSizes, 2},
        {{"offset_strips", 1246, 68, 0, {}, {}}, OutlineSizes, 2},
        {{"oval_mitred", 1252, 1, 0, {}, {}}, OutlineSizes, 2},
        {{"gored_strip", 1009, 1, 0, {}, {}}, OutlineSizes, 3},
        {{"eccentric_branch", 1265, 1, 0, {}, {}}, OutlineSizes, 1},
        {{"mitred_branches", 1261, 1, 0, {}, {}}, OutlineSizes, 2},
    };
    CreateDirectoryA(BINARY_DIR "/frame", nullptr);
    CreateDirectoryA(BINARY_DIR "/frame/kerf-outlines", nullptr);
    std::vector<double> atKerf;
    for (const Case& c : cases) {
        const JobItem* jobItem = place(c.fitting, -1, true);
        ASSERT_NE(jobItem, nullptr);
        ASSERT_FALSE(jobItem->parts.isEmpty()) << c.fitting.name;
        atKerf.push_back(c.measure(*jobItem));
        std::ofstream out(std::string(BINARY_DIR "/frame/kerf-outlines/") + c.fitting.name + ".txt");
        for (const std::string& block : PartBlocks(*jobItem))
            out << block;
    }
    MachinesOf(database).machines.deleteAllObjects();
    ASSERT_EQ(database.currentMachine(), nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const JobItem* jobItem = place(c.fitting, -1, true);
        ASSERT_NE(jobItem, nullptr);
        EXPECT_NEAR(atKerf[i] - c.measure(*jobItem), c.perKerf * 1.0, 1e-6) << c.fitting.name;
    }
}
