// The nesting options: NESTING.BRX against bytes laid out by hand, older and damaged files, the raster
// cell and speed rules, the sheet-edge allowances, and the database's answers that come from them.

#include "nesting/NestOptions.h"

#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"

#include <gtest/gtest.h>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

// Registers the record classes that the tests read from files and look up in the database. The
// static initialiser runs once in the process however many tests call this, so no class is
// registered twice.
void PrepareNestOptions()
{
    static bool done = [] {
        RegisterNestOptions();
        RegisterMachineTables();
        return true;
    }();
    (void)done;
}

// The records of the golden file, each with values unlike its defaults.
Bytes ViewOptionsBlock()
{
    // The first number is switches[0] and the closing double is the rotation step. The order of
    // calls is the byte order in the file, so it must not be rearranged.
    return Block(NestViewOptions::TypeId, {Bytes().i32(1).i32(0).i32(1).i32(0).i32(1).i32(1).i32(1).f64(22.5)});
}

Bytes AutoNestBlock()
{
    Bytes fixed;
    // The checked values in file order are 75 for pairEfficiency, 2.5 for rasterCell, 3 for
    // strategy, 4 for positionStep and 2 for rasterDivisor. Integers and doubles differ in width,
    // so a wrong type would shift what follows it.
    fixed.i32(0).i32(0).f64(75).i32(0).f64(2.5).i32(3).i32(4).i32(0).i32(0).f64(2).i32(1).i32(0).i32(1).i32(1).i32(1);
    // The second braced part holds the later additions, among them the machine name and the
    // batching switch.
    return Block(AutoNestOptions::TypeId, {fixed, Bytes().i32(1).i32(0).i32(1).str("LASER").i32(0).i32(1)});
}

Bytes StripBlock(double length)
{
    // Mode 2, selector 1 and count 3 come before the length. Only the length is a parameter,
    // because it alone has a value with a special reading.
    return Block(SheetStripOptions::TypeId, {Bytes().i32(2).i32(1).i32(3).f64(length).i32(0)});
}

Bytes EdgeBlock()
{
    Bytes b;
    // The lengths are not stored in numeric order: edgeLength1 and edgeLength3 stand together,
    // then the four sideB flags, and edgeLength2 comes last. Their values 4, 1 and 6 differ, so
    // swapped fields show up.
    b.i32(1).i32(1).i32(0).i32(1).i32(0).f64(4).f64(1).i32(1).i32(0).i32(0).i32(1).f64(6);
    return Block(SheetEdgeOptions::TypeId, {b});
}

// This much is present in older files as well, so the test for those reuses it with nothing behind
// it.
Bytes OptionsFixedPart(double stripLength)
{
    Bytes fixed;
    fixed.add(ViewOptionsBlock()).add(AutoNestBlock()).f64(12).f64(0.5).i32(2).add(StripBlock(stripLength));
    fixed.f64(3).f64(1.5).i32(7).i32(0).f64(40).i32(0).i32(1);
    return fixed;
}

Bytes OptionsFile(double stripLength = 250)
{
    Bytes later;
    later.i32(1).add(EdgeBlock());
    later.add(Block(ExtraCutOptions::TypeId, {Bytes().i32(1).f64(30).f64(5).f64(0.25)}));
    // The list of numbers is preceded by its length: 3, then 7, -2 and 11. The negative entry
    // shows that they are read as signed.
    later.i32(3).i32(7).i32(-2).i32(11);
    later.add(Block(RemnantViewOptions::TypeId, {Bytes().i32(1).i32(2)}));
    later.i32(1);   // sheets turned
    return Header(NestOptions::FileType).add(Block(NestOptions::TypeId, {OptionsFixedPart(stripLength), later}));
}

class NestOptionsTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        // The classes are registered before the base set-up starts, so they are known by the time
        // anything there or in a test asks for them.
        PrepareNestOptions();
        DatabaseFolderTest::SetUp();
        db->loaded = 1;
    }
    // Returns the object held by the database, not a copy, so what a test loads or sets here also
    // changes the database's own answers.
    NestOptions& installed() { return *static_cast<NestOptions*>(db->member(MemberNesting)); }
    void putFile(const Bytes& bytes)
    {
        dbtest::WriteBytes(path(NestOptions::FileName).c_str(), archivetest::AsString(bytes));
    }
};

TEST_F(NestOptionsTest, GoldenFileReadsEveryFieldAndWritesBackTheSameBytes)
{
    const Bytes golden = OptionsFile();
    putFile(golden);
    NestOptions& options = installed();
    // A result of 1 means that the file was found and read to its end; a missing or broken file
    // gives 0.
    ASSERT_EQ(options.load(1), 1);
    EXPECT_EQ(options.partGap, 12);
    EXPECT_EQ(options.partThreshold, 0.5);
    EXPECT_EQ(options.sheetSource, 2);
    EXPECT_EQ(options.edgeMargin, 3);
    EXPECT_EQ(options.islandValue, 1.5);
    EXPECT_EQ(options.islandCount, 7);
    EXPECT_EQ(options.islandSwitch, 0);
    EXPECT_EQ(options.stockValue, 40);
    EXPECT_EQ(options.source0Switch, 1);
    EXPECT_EQ(options.applyEdgeOptions, 1);
    EXPECT_EQ(options.view.switches[0], 1);
    EXPECT_EQ(options.view.rotationStep, 22.5);
    EXPECT_EQ(options.autoNest.pairEfficiency, 75);
    EXPECT_EQ(options.autoNest.rasterCell, 2.5);
    EXPECT_EQ(options.autoNest.strategy, 3);
    EXPECT_EQ(options.autoNest.positionStep, 4);
    EXPECT_EQ(options.autoNest.rasterDivisor, 2);
    EXPECT_EQ(options.autoNest.result5Switch, 1);
    EXPECT_EQ(options.autoNest.machineChoice2, 1);
    EXPECT_EQ(options.autoNest.machineChoice, 0);
    EXPECT_STREQ(options.autoNest.machineName.c_str(), "LASER");
    EXPECT_EQ(options.autoNest.batching, 1);
    EXPECT_EQ(options.strips.mode, 2);
    EXPECT_EQ(options.strips.selector, 1);
    EXPECT_EQ(options.strips.count, 3);
    EXPECT_EQ(options.strips.length, 250);
    EXPECT_EQ(options.edges.edgeLength1, 4);
    EXPECT_EQ(options.edges.edgeLength3, 1);
    EXPECT_EQ(options.edges.edgeLength2, 6);
    EXPECT_EQ(options.edges.sideB[3], 1);
    EXPECT_EQ(options.extraCut.angle, 30);
    EXPECT_EQ(options.extraCut.lengthB, 0.25);
    EXPECT_EQ(options.numbers, (std::vector<int32_t>{7, -2, 11}));
    EXPECT_EQ(options.remnantView.settings[1], 2);
    EXPECT_EQ(options.turnedSheets, 1);

    // The database's answers come from the options now.
    EXPECT_EQ(db->nestPartGap(), 12);
    // The sheet margin follows the part gap of 12, while the nest edge margin is the separate
    // value 3.
    EXPECT_EQ(db->sheetMargin(), 12);
    EXPECT_EQ(db->nestEdgeMargin(), 3);
    EXPECT_EQ(db->nestFullHeightFit(), 1);

    // Saving from a copy puts copy and save to the test together: a field lost by either returns
    // to its default and makes the bytes differ wherever the golden value is not that default.
    NestOptions copied;
    copied.copy(options);
    ASSERT_EQ(copied.save(1), 1);
    const std::string written = dbtest::ReadBytes(path(NestOptions::FileName).c_str());
    EXPECT_EQ(written, archivetest::AsString(golden));
    // Kept for cmp and the frame reader beside the tests.
    String folder(BINARY_DIR "/nesting/");
    File(folder).createFolder();
    dbtest::WriteBytes(folder.plus("NESTING.golden").c_str(), archivetest::AsString(golden));
    dbtest::WriteBytes(folder.plus("NESTING.BRX").c_str(), written);
}

TEST_F(NestOptionsTest, OlderFilesAndTheUnsetStripLength)
{
    // Records that end at their fixed parts: what came later keeps its defaults.
    Bytes older = Header(1).add(Block(NestOptions::TypeId, {OptionsFixedPart(1000000.0)}));
    // This file contains only the outer record's first part, although the records inside it are of
    // the current form. Values up to source0Switch are read, and the edge options, extra cuts,
    // numbers and remnant view are not.
    putFile(older);
    NestOptions& options = installed();
    options.turnedSheets = 1;   // an older file says the sheets are not turned, whatever was set before
    ASSERT_EQ(options.load(1), 1);
    EXPECT_EQ(options.partGap, 12);
    EXPECT_EQ(options.strips.length, 0) << "1,000,000 stood for no length";
    EXPECT_EQ(options.applyEdgeOptions, 0);
    EXPECT_EQ(options.edges.edgeLength2, 0);
    EXPECT_EQ(options.edges.sideA[2], 1);
    EXPECT_EQ(options.extraCut.on, 0);
    EXPECT_TRUE(options.numbers.empty());
    EXPECT_EQ(options.remnantView.settings[0], 0);
    EXPECT_EQ(options.turnedSheets, 0);

    // Just below the special value, 999999.5 is an ordinary length and is kept. The conversion to
    // 0 must not catch large lengths in general.
    putFile(OptionsFile(999999.5));
    ASSERT_EQ(options.load(1), 1);
    EXPECT_EQ(options.strips.length, 999999.5);
}

// A file that breaks part-way is the shop's all the same: reported, nothing of it taken over, and set aside
// unchanged before the options are written again. A missing file is quiet.
TEST_F(NestOptionsTest, DamagedFileKeepsTheDefaultsAndIsSetAsideUnchanged)
{
    Bytes damaged = OptionsFile();
    // Cutting 30 bytes from the end leaves the early fields whole. The gap of 12 can therefore be
    // read before the break is met, and the check for 10 shows that it was not taken over.
    damaged.v.resize(damaged.v.size() - 30);
    putFile(damaged);
    NestOptions& options = installed();
    EXPECT_EQ(options.load(1), 0);
    EXPECT_EQ(options.partGap, 10) << "no half-read value";
    EXPECT_EQ(options.autoNest.rasterCell, 1.0);
    EXPECT_GE(messages.count(), 1u);
    // Saving has to move the broken file aside before it writes the new one, or the only copy of
    // its contents would be lost.
    ASSERT_EQ(options.save(1), 1);
    ASSERT_TRUE(exists("NESTING.BAD"));
    EXPECT_EQ(dbtest::ReadBytes(path("NESTING.BAD").c_str()), archivetest::AsString(damaged));

    DeleteFileA(path(NestOptions::FileName).c_str());
    // The damaged file has already raised at least one message, so the missing file is judged by
    // the count not growing. Both cases return 0 from load.
    const size_t shown = messages.count();
    NestOptions fresh;
    EXPECT_EQ(fresh.load(0), 0);
    EXPECT_EQ(messages.count(), shown);
    EXPECT_EQ(fresh.partGap, 10);
}

// The machine to nest for is found by name; its nesting corner is the run's view corner.
TEST_F(NestOptionsTest, SelectedMachineAndItsCorner)
{
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    // Insertion order gives the indices, PLASMA 0 and LASER 1. The corners differ, so picking the
    // wrong machine would show in the corner as well.
    for (const char* name : {"PLASMA", "LASER"}) {
        auto* machine = new Machine;
        machine->name = name;
        machine->startCorner = name[0] == 'L' ? CornerTopRight : CornerTopLeft;
        machines.machines.insertAt(machine);
    }
    AutoNestOptions& autoNest = installed().autoNest;
    EXPECT_EQ(autoNest.selectedMachine(), nullptr) << "an empty name is the current machine, none selected";
    EXPECT_EQ(autoNest.machineKindFor(1), 0);
    // Written in lower case although the machine is called LASER, so the search must ignore case.
    autoNest.machineName = "laser";
    ASSERT_EQ(autoNest.selectedMachine(), machines.machine(1));
    EXPECT_EQ(autoNest.machineKindFor(1), CornerTopRight);
    // Only argument 1 yields the corner; 2 gives 0 even with a machine selected.
    EXPECT_EQ(autoNest.machineKindFor(2), 0);
    autoNest.machineName = "WATERJET";
    // A name without a machine behaves like the empty name and gives null, so callers have to be
    // ready for that.
    EXPECT_EQ(autoNest.selectedMachine(), nullptr);
}

TEST(NestOptionRules, RasterCellFollowsThePartGap)
{
    struct Case {
        double gap, divisor, cell, divisorAfter;
    };
    // The cell is the gap divided by twice the divisor: 10 / 2 = 5 and 4 / 4 = 1. A divisor of 0
    // cannot be used and is replaced by 5, which gives 10 / 10 = 1.
    for (const Case& c : {Case{10, 1, 5, 1}, Case{10, 0, 1, 5}, Case{4, 2, 1, 2}}) {
        AutoNestOptions autoNest;
        autoNest.rasterDivisor = c.divisor;
        autoNest.confirmRasterCell(c.gap);
        EXPECT_EQ(autoNest.rasterCell, c.cell) << c.gap << " / " << c.divisor;
        EXPECT_EQ(autoNest.rasterDivisor, c.divisorAfter);
    }
    NestOptions options;
    options.partGap = 0.5;
    options.autoNest.rasterCell = 1.0;
    // The cell of 1.0 is coarser than the gap of 0.5 and is brought down to 0.1, a fifth of the
    // gap. The second call must not raise it again when the gap grows to 10.
    options.prepareRasterCell();
    EXPECT_DOUBLE_EQ(options.autoNest.rasterCell, 0.1);
    options.partGap = 10;
    options.prepareRasterCell();
    EXPECT_DOUBLE_EQ(options.autoNest.rasterCell, 0.1) << "a cell finer than the gap stays";
}

TEST(NestOptionRules, RasterCellOfZeroStopsARasterStrategy)
{
    NestOptions options;
    options.autoNest.rasterCell = 0;
    {
        // The braces end this message catcher before the next one, with the other answer, is set
        // up.
        testkit::Messages messages(AnswerNo);
        EXPECT_TRUE(RasterCellAllowsRun(options, false, -1, nullptr));
        EXPECT_FALSE(RasterCellAllowsRun(options, true, -1, nullptr));
        EXPECT_FALSE(RasterCellAllowsRun(options, true, 4, "Rectangles"));
        // Two of the three calls ask. The first is not for a raster strategy, so a cell of 0 does
        // not matter to it and no message appears.
        EXPECT_EQ(messages.count(), 2u);
        EXPECT_EQ(options.autoNest.strategy, 0);
    }
    testkit::Messages messages(AnswerYes);
    EXPECT_TRUE(RasterCellAllowsRun(options, true, 4, "Rectangles"));
    // Answering yes does not mend the cell; it switches the options to the strategy offered,
    // number 4, and so lets the run go on. Answering no above left the strategy at 0.
    EXPECT_EQ(options.autoNest.strategy, 4);
}

TEST(NestOptionRules, SpeedTableRows)
{
    EXPECT_EQ(NestOptions::ratioIndex(2.0, 3), 4);
    EXPECT_EQ(NestOptions::ratioIndex(3.0, 1), 0);
    EXPECT_EQ(NestOptions::ratioIndex(1.0, 10), 6);
    EXPECT_EQ(NestOptions::ratioIndex(0.0, 10), 0) << "r = 0 lies nearest the finest row";
    // Row 2 is an ordinary row, and 7 and -1 must give the same values. An index without a row of
    // its own thus falls back to row 2 instead of reaching beyond the table.
    for (int row : {7, -1, 2}) {
        NestOptions options;
        options.setSpeedRow(row);
        EXPECT_EQ(options.autoNest.rasterDivisor, 5.0) << row;
        EXPECT_EQ(options.autoNest.positionStep, 10) << row;
    }
    NestOptions options;
    options.setSpeedRow(3);
    EXPECT_EQ(options.autoNest.rasterDivisor, 2.0);
    EXPECT_EQ(options.autoNest.positionStep, 2);
}

TEST(NestOptionRules, ExtendOutlineMovesEachSideByItsAllowance)
{
    SheetEdgeOptions edges;
    edges.edgeLength2 = 4;
    edges.edgeLength3 = 1;
    // Side 0 is the left one, where x is smallest; it alone is flagged for edgeLength2.
    edges.sideB[0] = 1;
    Extent box = Extent::fromBounds(0, 0, 100, 50);
    EXPECT_TRUE(edges.extendOutline(box, 10));
    // Each side moves out by the given 10 plus edgeLength3, which makes 11. On the left,
    // edgeLength2 is taken off again: 10 + 1 - 4 = 7, hence -7.
    EXPECT_EQ(box.minX(), -7);
    EXPECT_EQ(box.maxX(), 111);
    EXPECT_EQ(box.minY(), -11);
    EXPECT_EQ(box.maxY(), 61);

    SheetEdgeOptions none;
    Extent same = Extent::fromBounds(0, 0, 100, 50);
    // With default lengths and a margin of 0 nothing moves, and the return value says so.
    EXPECT_FALSE(none.extendOutline(same, 0));
    EXPECT_EQ(same.maxX(), 100);
}

} // namespace
