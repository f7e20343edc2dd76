// Nest sheets: the stored form against bytes laid out by hand, the sheet inside a job file read back in
// a fresh process, measures worked out by hand, names and numbers, the counted part list, strips, the
// alignment to the machine corner and moving.

#include "nesting/Sheet.h"
#include "nesting/NestingHooks.h"
#include "nesting/tests/NestingTestKit.h"

#include "jobs/tests/JobRecordKit.h"

#include "database/RecordContext.h"
#include "database/ToolUsageTally.h"
#include "foundation/CommonTexts.h"
#include "foundation/ProgramPaths.h"
#include "database/Setup.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/JobHeader.h"
#include "tables/machines/Machine.h"
#include "tables/machines/RectangleParts.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/Material.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <memory>
#include <string>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace nesttest {
namespace {

class SheetTest : public StockTest {
protected:
    Machine& addMachine(const char* name, int corner)
    {
        auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
        auto* machine = new Machine;
        machine->name = name;
        machine->startCorner = corner;
        machines.machines.insertAt(machine);
        return *machine;
    }
    // The sheet is prepared for the machine: its tally names it.
    static void prepareFor(Sheet& sheet, const Machine& machine)
    {
        delete sheet.layouts.cutPaths.extraObject;
        sheet.layouts.cutPaths.extraObject = new ToolUsageTally(machine.name.c_str());
    }
    void place(Sheet& sheet, JobPart* part, double x, double y)
    {
        ASSERT_GT(sheet.layouts.addLayout(part, Point3(x, y), 0, true, 1, 0, 1), 0);
    }
    static String outputFolder()
    {
        String folder(BINARY_DIR "/nesting/");
        File(folder).createFolder();
        return folder;
    }
};

// Job files carry the records of every registered table: the job tests' registrations, with nesting's.
class SheetJobTest : public jobtest::JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        RegisterNestingTestClasses();
        db->ensureDefaults();
        db->setup().geometryTolerance = db->setup().units().tolerance();
        db->setup().checkTolerance = 10 * db->setup().units().tolerance();
        File(folderName()).createFolder();
        TheProgramPaths().addPath(PathProject, folderName().c_str());
    }
    static String folderName()
    {
        String folder(BINARY_DIR "/nesting/");
        File(folder).createFolder();
        return folder;
    }
};

// The 18 steps of the stored form, by hand: format, indices and names, the empty layout group, two NC
// machines, the outline without occupied parts, the strip and edge settings, one annotation.
TEST_F(SheetTest, StoredFormIsReadAndWrittenAgainUnchanged)
{
    LayoutGroup emptyGroup;
    std::unique_ptr<Part> outline(SheetOutline(3000, 1500, "SHEET7"));
    SheetStripOptions strips;
    strips.mode = 1;
    strips.count = 3;
    SheetEdgeOptions edges;
    LineElement line(0, 750, 3000, 750);

    Bytes fixed;
    fixed.i32(1).i32(2).i32(0).i32(4).str("REM1").str("REM1-2").i32(1).i32(7).str("GROUP").i32(1);
    fixed.f64(10).f64(20).f64(0).i32(1).f64(-5).f64(-6).f64(0);
    Bytes layouts = Bytes().add(archivetest::ObjectBlock(emptyGroup)).i32(2).str("PLASMA").str("LASER");
    Bytes parts = Bytes().i32(1).add(archivetest::ObjectBlock(*outline)).i32(0);
    Bytes settings = Bytes().add(archivetest::ObjectBlock(strips)).add(archivetest::ObjectBlock(edges));
    Bytes annotation = Block(NestAnnotation::TypeId, {Bytes().i32(1).add(archivetest::ObjectBlock(line)).i32(-1)
                                                          .f64(1500).f64(760).f64(0).str("1A").i32(0)});
    Bytes last = Bytes().i32(1).add(annotation);
    const Bytes golden = Header(0).add(Block(Sheet::TypeId, {fixed, layouts, parts, settings, last}));

    const std::string path = archivetest::ScratchPath("sheet.bin");
    archivetest::WriteFileBytes(path, golden);
    std::unique_ptr<Sheet> read;
    {
        Archive in(path.c_str(), ArchiveRead, 0);
        read.reset(in.readObjectAs<Sheet>());
        EXPECT_EQ(in.error(), 0);
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(read->materialIndex, 2);
    EXPECT_EQ(read->gaugeIndex, 0);
    EXPECT_EQ(read->sourceIndex, 4);
    EXPECT_STREQ(read->sourceRemnantName.c_str(), "REM1");
    EXPECT_STREQ(read->storedRemnantName.c_str(), "REM1-2");
    EXPECT_EQ(read->remnantTaken, 1);
    EXPECT_EQ(read->sheetNumber, 7);
    EXPECT_STREQ(read->groupName.c_str(), "GROUP");
    EXPECT_EQ(read->originPoint.y, 20);
    EXPECT_EQ(read->originShifted, 1);
    EXPECT_EQ(read->originOffset.x, -5);
    ASSERT_EQ(read->ncProgramCount(), 2);
    EXPECT_STREQ(read->ncProgramMachine(1).c_str(), "LASER");
    EXPECT_STREQ(read->name().c_str(), "SHEET7");
    EXPECT_EQ(read->occupiedParts, nullptr);
    EXPECT_EQ(read->stripSettings.count, 3);
    ASSERT_EQ(read->annotations.count(), 1);
    EXPECT_STREQ(read->annotations.at(0)->name.c_str(), "1A");
    EXPECT_NE(read->annotations.at(0)->line, nullptr);
    EXPECT_EQ(read->partListUses, 0);
    EXPECT_EQ(read->partList, nullptr);
    EXPECT_EQ(read->numberOffset(), 0);

    const std::string again = archivetest::ScratchPath("sheet-again.bin");
    {
        Archive out(again.c_str(), ArchiveWrite, 0);
        out.writeObject(read.get());
        EXPECT_EQ(out.close(), 1);
    }
    Bytes rewritten;
    rewritten.v = archivetest::ReadFileBytes(again);
    EXPECT_TRUE(rewritten.v == golden.v);
    const String folder = outputFolder();
    archivetest::WriteFileBytes(folder.plus("sheet.golden").c_str(), golden);
    archivetest::WriteFileBytes(folder.plus("sheet.rewritten").c_str(), rewritten);
}

// A damaged count (more NC machines than the block can hold) fails the read: no half-read sheet.
TEST_F(SheetTest, DamagedCountGivesNoSheet)
{
    LayoutGroup emptyGroup;
    Bytes fixed;
    fixed.i32(1).i32(-1).i32(-1).i32(-1).str("").str("").i32(0).i32(-1).str("").i32(1);
    fixed.f64(0).f64(0).f64(0).i32(0).f64(0).f64(0).f64(0);
    Bytes layouts = Bytes().add(archivetest::ObjectBlock(emptyGroup)).i32(1000000).str("PLASMA");
    const Bytes damaged = Header(0).add(Block(Sheet::TypeId, {fixed, layouts, Bytes().i32(0).i32(0)}));
    const std::string path = archivetest::ScratchPath("sheet-damaged.bin");
    archivetest::WriteFileBytes(path, damaged);
    Archive in(path.c_str(), ArchiveRead, 0);
    in.setOptions(ArchiveIgnoreAll);
    std::unique_ptr<Persistent> read(in.readObject());
    EXPECT_EQ(read, nullptr);
    EXPECT_NE(in.errorBits() & ArchiveBadLength, 0);
}

// The sheet inside a job file; a second process (SheetJobFreshProcess) reads it and writes it again.
TEST_F(SheetJobTest, SheetTravelsInAJobFile)
{
    Job written;
    written.setLockingEnabled(0);
    written.createNew(folderName().c_str(), "SHEETJOB", 0);
    // What a read gives items without an item object.
    written.defaultItem->serviceCode = 0;
    auto* item = new JobItem;
    item->itemNumber = "A1";
    item->itemName = "Blank";
    item->quantity = 1;
    item->groupNumber = 1;
    item->serviceCode = 0;
    item->materialChosenByHand = 1;
    JobPart* part = new JobPart(item, SquarePart(100), 0, 0, 1, 1, 0);
    part->number = 1;
    item->parts.insertAt(part);
    item->partCount = 1;
    written.addItem(item, false, false);
    auto* sheet = new Sheet(-1, -1, SheetOutline(2500, 1250, "JOBSHEET 12"), nullptr, nullptr);
    sheet->setName("JOBSHEET 12", true, nullptr);
    sheet->groupName = "DUCTS";
    sheet->stripSettings.mode = 1;
    sheet->ncMachineNames.insertAt(new String("PLASMA"));
    ASSERT_GT(sheet->layouts.addLayout(part, Point3(40, 60), 90, true, 1, 0, 1), 0);
    written.sheets.insertAt(sheet);
    const String path = folderName().plus("SHEETJOB.BXJ");
    written.header.setName(path.c_str());
    ASSERT_EQ(written.writeFile(nullptr, path.c_str(), false), 1);
}

TEST_F(SheetJobTest, SheetJobFreshProcess)
{
    const String path = folderName().plus("SHEETJOB.BXJ");
    Job job;
    job.setLockingEnabled(0);
    ASSERT_EQ(job.load(nullptr, path.c_str()), 1) << (messages.count() ? messages[0].text : std::string());
    ASSERT_EQ(job.sheets.count(), 1);
    auto* sheet = dynamic_cast<Sheet*>(job.sheets.at(0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->name().c_str(), "JOBSHEET 12");
    EXPECT_EQ(sheet->sheetNumber, 12);
    EXPECT_STREQ(sheet->groupName.c_str(), "DUCTS");
    ASSERT_EQ(sheet->layouts.count(), 1);
    ASSERT_EQ(job.items.count(), 1);
    EXPECT_EQ(sheet->layoutAt(0)->part(), job.items.at(0)->parts.at(0)) << "the layout finds its part again";
    EXPECT_EQ(sheet->layoutAt(0)->angle, 90);
    EXPECT_EQ(sheet->partList, nullptr);
    EXPECT_EQ(sheet->derivedLayouts.count(), 0);
    EXPECT_EQ(sheet->numberOffset(), 0);
    ASSERT_EQ(job.writeFile(nullptr, folderName().plus("SHEETJOB-AGAIN.BXJ").c_str(), false), 1);
}

// 3000 x 1500 with one 100 x 100 layout, part gap 10, steel of 7850 kg/m3 at 1 mm: worked out by hand.
TEST_F(SheetTest, MeasuresOfAStockSheet)
{
    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("STEEL", {{1.0}})});
    MaterialsOf(*db)->materialSlot(0)->baseDensity = 7850;
    Sheet sheet(0, 0, SheetOutline(3000, 1500, "S"), nullptr, nullptr);
    place(sheet, addPart(1, 100), 200, 300);

    struct Case {
        const char* what;
        double value, expected;
    };
    const Case cases[] = {
        {"area", sheet.area(), 4.5e6},
        {"extent area", sheet.extentArea(), 4.5e6},
        {"parts area", sheet.partsArea(), 1e4},
        {"used %", sheet.usedPercent(true), 1e4 / 4.5e6 * 100},
        {"used width", sheet.usedSize().width(), 120},
        {"used height", sheet.usedSize().height(), 120},
        {"used rectangle", sheet.usedRectangleArea(), 14400},
        {"kg/m2", sheet.weightPerArea(), 7.85},
        {"parts kg", sheet.partsWeight(), 0.01 * 7.85},
        {"used rectangle kg", sheet.usedRectangleWeight(), 0.0144 * 7.85},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-9 * std::max(1.0, c.expected)) << c.what;
    EXPECT_EQ(sheet.isNearlyRectangular(), 1);

    Sheet bare;
    EXPECT_STREQ(bare.name().c_str(), DictionaryText(TextNewRecord));
    EXPECT_EQ(bare.area(), 0);
    EXPECT_EQ(bare.usedPercent(true), 0);
    EXPECT_EQ(bare.weightPerArea(), 0);
}

TEST_F(SheetTest, SetNameTakesTheDigitsAsOneNumber)
{
    const struct {
        const char* name;
        int32_t number;
    } cases[] = {
        {"A1B2C3", 123},
        {"SHEET", 0},
        {"C:/NC/X9/PART4", 4},
        {"N2147483647", 2147483647},
        {"N2147483648", -1},
        {"12345678901234567890", -1},
    };
    for (const auto& c : cases) {
        Sheet sheet(-1, -1, SheetOutline(10, 10, ""), nullptr, nullptr);
        ASSERT_EQ(sheet.setName(c.name, true, nullptr), 1);
        EXPECT_EQ(sheet.sheetNumber, c.number) << c.name;
    }
    Sheet none;
    EXPECT_EQ(none.setName("X1", true, nullptr), 0);

    Machine& plasma = addMachine("PLASMA", 0);
    Sheet sheet(-1, -1, SheetOutline(10, 10, ""), nullptr, nullptr);
    sheet.setName("S1", false, &plasma);
    sheet.setName("S1", false, &plasma);
    EXPECT_EQ(sheet.ncProgramCount(), 1);
    EXPECT_EQ(sheet.sheetNumber, -1);
    EXPECT_EQ(sheet.forgetNcMachine(&plasma), 1);
    EXPECT_EQ(sheet.forgetNcMachine(&plasma), 0);
}

TEST_F(SheetTest, PartListIsCountedAndKeepsItsFirstMode)
{
    Sheet sheet(-1, -1, SheetOutline(1000, 1000, "S"), nullptr, nullptr);
    place(sheet, addPart(2, 100), 0, 0);
    place(sheet, addPart(2, 50), 300, 0);
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    ASSERT_NE(sheet.partList, nullptr);
    EXPECT_EQ(sheet.partList->count(), 2);
    PartList* first = sheet.partList;
    EXPECT_EQ(sheet.acquirePartList(3), 0) << "another mode while held";
    EXPECT_EQ(sheet.acquirePartList(0x40 | 1), 1) << "low bits 1 take any list";
    EXPECT_EQ(sheet.partList, first);
    EXPECT_EQ(sheet.releaseList(), 0);
    EXPECT_EQ(sheet.releaseList(), 0);
    EXPECT_NE(sheet.partList, nullptr);
    EXPECT_EQ(sheet.releaseList(), 1);
    EXPECT_EQ(sheet.partList, nullptr);
    EXPECT_EQ(sheet.partListMode, 0);
    EXPECT_EQ(sheet.releaseList(), 0);
    EXPECT_EQ(sheet.partListUses, 0);
}

// The derived layouts hold the common-line cut paths only with the third preparation switch: two squares
// one part gap apart give one outline round both and one cut along the shared edge, written for ezdxf.
TEST_F(SheetTest, DerivedLayoutsCutTheSharedEdgeOnce)
{
    options().partGap = 4;
    Sheet sheet(-1, -1, SheetOutline(1000, 1000, "S"), nullptr, nullptr);
    place(sheet, addPart(2, 100), 0, 0);
    place(sheet, addPart(2, 100), 104, 0);
    ASSERT_EQ(sheet.acquirePartList(5, nullptr, nullptr), 1);
    EXPECT_EQ(sheet.derivedLayouts.count(), 0) << "switch off";
    EXPECT_EQ(sheet.releaseList(), 1);

    auto* settings = new SheetMachineSettings;
    settings->commonLineLayouts = 1;
    delete sheet.layouts.cutPaths.settings;
    sheet.layouts.cutPaths.settings = settings;
    ASSERT_EQ(sheet.acquirePartList(5, nullptr, nullptr), 1);
    ASSERT_EQ(sheet.derivedLayouts.count(), 2) << "every layout cloned";
    const CutPathList& paths = sheet.derivedLayouts.cutPaths;
    ASSERT_EQ(paths.count(), 2);
    int open = 0;
    Part drawing;
    for (int i = 0; i < paths.count(); ++i) {
        Island* island = paths.at(i).island;
        ASSERT_NE(island, nullptr);
        if (!island->isClosed(true)) {
            ++open;
            Extent box;
            island->extents(box, MaskContour);
            EXPECT_NEAR(box.min.x, 102, 1e-6) << "the middle of the gap";
            EXPECT_NEAR(box.max.x, 102, 1e-6);
        }
        drawing.appendIsland(island->clone());
    }
    EXPECT_EQ(open, 1) << "the shared edge is cut once";
    EXPECT_EQ(drawing.writeDxf((std::string(BINARY_DIR) + "/nesting/common_line_sheet.dxf").c_str(), true), 1);
    EXPECT_EQ(sheet.releaseList(), 1);
    EXPECT_EQ(sheet.layouts.count(), 2) << "the sheet's own layouts stay";

    // The offset: half the part gap, less half the cutting table's kerf on a machine that cuts pre-kerfed.
    Machine& plasma = addMachine("PLASMA", 0);
    EXPECT_DOUBLE_EQ(sheet.commonLineOffset(&plasma), 2.0);
    auto* table = new ToolTable("Plasma");
    table->stem = "CT";
    table->tools.insertAt(new Tool("TI04", "Kerf", 2.0, ToolKindNumber));
    plasma.toolTables.insertAt(table);
    EXPECT_DOUBLE_EQ(sheet.commonLineOffset(&plasma), 2.0) << "without the kerf switch";
    plasma.preKerfed = 1;
    EXPECT_DOUBLE_EQ(sheet.commonLineOffset(&plasma), 1.0);
    table->tools.at(0)->number = 10.0;
    EXPECT_DOUBLE_EQ(sheet.commonLineOffset(&plasma), 0.0) << "never below 0";
}

// Removing a sheet's layouts gives their pieces back; asked to refresh, an item whose count follows what
// its nests placed (one unlimited part) follows them.
TEST_F(SheetTest, RemovedLayoutsRefreshTheItemsWhoseCountFollowsTheirNests)
{
    for (const bool refresh : {false, true}) {
        Sheet sheet(-1, -1, SheetOutline(1000, 1000, "S"), nullptr, nullptr);
        JobPart* part = addPart(5, 100);
        part->unlimited = 1;
        part->owner->partCount = 1;
        part->owner->quantity = 7;
        place(sheet, part, 0, 0);
        place(sheet, part, 300, 0);
        ASSERT_EQ(part->placed, 2);
        ASSERT_EQ(sheet.removeLayouts(nullptr, refresh), 1);
        EXPECT_EQ(part->placed, 0);
        EXPECT_EQ(part->owner->quantity, refresh ? 0 : 7) << refresh;
    }
}

// Three strips of 400 on a 1200 high sheet (edge margin 0, gap 10): from the bottom for a bottom corner,
// from the top for a top corner, where the last strip ends at the top edge.
TEST_F(SheetTest, StripBoxesNumberFromTheNestingCorner)
{
    Sheet sheet(-1, -1, SheetOutline(2000, 1200, "S"), nullptr, nullptr);
    sheet.stripSettings.mode = 1;
    sheet.stripSettings.selector = 0;
    sheet.stripSettings.count = 3;
    sheet.applyStripSettings();
    ASSERT_DOUBLE_EQ(sheet.stripLength(), 400);
    const double slack = 10 + 50 * 0.001;
    EXPECT_DOUBLE_EQ(sheet.stripBox(0).minY(), 0);
    EXPECT_DOUBLE_EQ(sheet.stripBox(1).maxY(), 800 + slack);
    EXPECT_DOUBLE_EQ(sheet.stripBox(5).maxY(), 1200) << "out of range: the whole box";

    prepareFor(sheet, addMachine("TOP", 1));
    EXPECT_DOUBLE_EQ(sheet.stripBox(2).maxY(), 1200);
    EXPECT_DOUBLE_EQ(sheet.stripBox(2).minY(), 800 - slack);
    EXPECT_DOUBLE_EQ(sheet.stripBox(0).maxY(), 400);

    sheet.stripSettings.selector = 1;
    sheet.stripSettings.length = 5000;
    EXPECT_EQ(sheet.stripCount(), 1) << "a strip longer than the sheet";
}

TEST_F(SheetTest, AlignToACornerAndMove)
{
    options().edgeMargin = 5;
    Sheet sheet(-1, -1, SheetOutline(3000, 1500, "S"), nullptr, nullptr);
    place(sheet, addPart(1, 100), 700, 600);
    place(sheet, addPart(1, 100), 900, 600);
    Machine& corner2 = addMachine("BR", 2);
    ASSERT_EQ(sheet.alignToOrigin(&corner2), 1);
    const Extent box = sheet.layoutsExtent(true);
    EXPECT_NEAR(box.maxX() + 15, 3000, 1e-9) << "touches the right edge with margin and gap";
    EXPECT_NEAR(box.minY() - 15, 0, 1e-9) << "and the bottom edge";

    Sheet bottomLeft(-1, -1, SheetOutline(3000, 1500, "S"), nullptr, nullptr);
    place(bottomLeft, addPart(1, 100), 15, 15);
    EXPECT_EQ(bottomLeft.alignToOrigin(&addMachine("BL", 0)), 0) << "already in its corner";

    sheet.sourceRemnantName = "REM";
    EXPECT_EQ(sheet.move(Point3(10, 0), false), 0);
    EXPECT_EQ(sheet.move(Point3(10, 0), true), 1);
    EXPECT_NEAR(sheet.layoutsExtent(true).maxX() + 15, 3010, 1e-9);
    EXPECT_EQ(sheet.move(Point3(0.0005, 0), true), 0) << "within the tolerance";
    EXPECT_EQ(sheet.alignToOrigin(&corner2), 0) << "a remnant's layouts stay";
}

// The machine usage tally follows the machine assigned; clearing the NC data empties it, the name and
// the NC machines.
TEST_F(SheetTest, AssignedMachineKeepsItsTally)
{
    Machine& plasma = addMachine("PLASMA", 0);
    Machine& laser = addMachine("LASER", 0);
    Sheet sheet(-1, -1, SheetOutline(1000, 1000, "S5"), nullptr, nullptr);
    place(sheet, addPart(1, 100), 0, 0);
    sheet.assignMachine(&job, &plasma, nullptr);
    ASSERT_NE(sheet.usage(), nullptr);
    EXPECT_STREQ(sheet.machineName().c_str(), "PLASMA");
    EXPECT_EQ(sheet.findMachine(), &plasma);
    EXPECT_EQ(sheet.selectUsageTool("CT1"), 0);
    EXPECT_EQ(sheet.selectUsageTool("MT4"), 1);
    ToolUsageTally* kept = sheet.usage();
    sheet.assignMachine(&job, &plasma, nullptr);
    EXPECT_EQ(sheet.usage(), kept) << "the same machine keeps its tally";

    SheetMachineSettings settings;
    settings.prepareForCutting = 0;
    settings.addLabelMarks = 0;
    sheet.assignMachine(&job, &laser, &settings);
    ASSERT_NE(sheet.usage(), nullptr);
    EXPECT_EQ(sheet.usage()->lineCount(), 0) << "a new machine starts a new tally";
    EXPECT_STREQ(sheet.machineName().c_str(), "LASER");
    ASSERT_NE(sheet.machineSettings(), nullptr);
    EXPECT_STREQ(sheet.machineSettings()->machineName.c_str(), "LASER");

    sheet.setName("S5", false, &laser);
    sheet.selectUsageTool("CT1");
    EXPECT_EQ(sheet.clearNc(), 1);
    EXPECT_STREQ(sheet.name().c_str(), DictionaryText(TextNewRecord));
    EXPECT_EQ(sheet.ncProgramCount(), 0);
    EXPECT_EQ(sheet.usage()->lineCount(), 0);
    sheet.assignMachine(&job, nullptr, nullptr);
    EXPECT_EQ(sheet.usage(), nullptr);
    EXPECT_EQ(sheet.clearNc(), 0);
}

// Report rows reach the job's sheets, their layouts and the parts of each copy through the record context.
TEST_F(SheetTest, RecordContextReachesSheetsLayoutsAndParts)
{
    JobPart* small = addPart(3, 50);
    JobPart* large = addPart(1, 200);
    auto* first = new Sheet(-1, -1, SheetOutline(1000, 1000, "S1"), nullptr, nullptr);
    auto* second = new Sheet(-1, -1, SheetOutline(1000, 1000, "S2"), nullptr, nullptr);
    place(*first, large, 0, 0);
    place(*second, small, 0, 0);
    place(*second, small, 100, 0);
    job.sheets.insertAt(first);
    job.sheets.insertAt(second);
    Machine& plasma = addMachine("PLASMA", 0);
    prepareFor(*second, plasma);

    RecordContext context(&job);
    ASSERT_TRUE(context.locateLayout(&job, 2, 0));
    EXPECT_EQ(context.sheet, second);
    EXPECT_EQ(context.layout, second->layoutAt(1));
    ASSERT_NE(context.part, nullptr);
    EXPECT_EQ(context.record, small->owner);
    EXPECT_TRUE(context.setMaterial(&plasma));
    EXPECT_FALSE(context.locateLayout(&job, 3, 0));
    ASSERT_TRUE(context.locateLayout(&job, 0, 0));
    EXPECT_EQ(context.record, large->owner);
    EXPECT_FALSE(context.setMaterial(&plasma)) << "the first sheet has no machine";

    Placement placed;
    placed.layoutIndex = 1;
    context.setSheet(second);
    context.setPlacement(&placed);
    EXPECT_EQ(context.layout, second->layoutAt(1)) << "a placement reaches its layout";
    EXPECT_EQ(context.record, small->owner);
    placed.layoutIndex = 5;
    context.setPlacement(&placed);
    EXPECT_EQ(context.layout, nullptr);
}

// The transform the start-up installs, as its home corners are documented: the corner becomes the machine
// origin, corners 1 and 2 with crossed axes. Each test puts the hooks back as it found them.
class SheetOriginTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        saved = TheNestingHooks();
    }
    void TearDown() override
    {
        TheNestingHooks() = saved;
        SheetTest::TearDown();
    }
    static void installFlips()
    {
        TheNestingHooks().toMachine = [](int corner, double w, double l, const Point3& p) {
            switch (corner) {
            case 1: return Point3(l - p.y, p.x);
            case 2: return Point3(p.y, w - p.x);
            case 3: return Point3(w - p.x, l - p.y);
            default: return Point3(p.x, p.y);
            }
        };
        TheNestingHooks().fromMachine = [](int corner, double w, double l, const Point3& m) {
            switch (corner) {
            case 1: return Point3(m.y, l - m.x);
            case 2: return Point3(w - m.y, m.x);
            case 3: return Point3(w - m.x, l - m.y);
            default: return Point3(m.x, m.y);
            }
        };
    }
    NestingHooks saved;
};

TEST_F(SheetOriginTest, PickedMachineOriginShiftsTheSheetAndIsUndone)
{
    Machine& machine = addMachine("TOPRIGHT", 0);
    machine.homeCorner = 3;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    auto* occupied = new PartList;
    occupied->add(SheetOutline(100, 100, "CUT"));
    Sheet sheet(-1, -1, SheetOutline(1000, 500, "S"), nullptr, occupied);
    Point3 drawn;
    TheNestingHooks() = NestingHooks();
    EXPECT_EQ(sheet.shiftToOrigin(Point3(1000, 500), Point3(0, 0), &machine), 0) << "no transform installed";
    installFlips();
    EXPECT_EQ(sheet.shiftToOrigin(Point3(1000, 500), Point3(0, 0), nullptr), 0);
    EXPECT_EQ(sheet.originInDrawing(&machine, drawn), 0) << "nothing picked yet";
    EXPECT_EQ(sheet.originShifted, 0);

    // The typed machine origin (0, 0) is the table's top right corner: the picked corner moves there.
    ASSERT_EQ(sheet.shiftToOrigin(Point3(1000, 500), Point3(0, 0), &machine), 1);
    EXPECT_EQ(sheet.originShifted, 1);
    const Extent moved = sheet.extent(false);
    EXPECT_NEAR(moved.maxX(), 3000, 1e-9);
    EXPECT_NEAR(moved.maxY(), 1500, 1e-9);
    EXPECT_NEAR(sheet.originOffset.x, -2000, 1e-9);
    EXPECT_NEAR(sheet.originOffset.y, -1000, 1e-9);
    Extent cut;
    occupied->extents(cut, 2220);
    EXPECT_NEAR(cut.minX(), 2000, 1e-9) << "the occupied parts move with the outline";
    ASSERT_EQ(sheet.originInDrawing(&machine, drawn), 1);
    EXPECT_NEAR(drawn.x, 3000, 1e-9);
    EXPECT_NEAR(drawn.y, 1500, 1e-9);

    ASSERT_EQ(sheet.undoOriginShift(), 1);
    EXPECT_NEAR(sheet.extent(false).maxX(), 1000, 1e-9);
    EXPECT_NEAR(sheet.extent(false).minY(), 0, 1e-9);
    EXPECT_EQ(sheet.originInDrawing(&machine, drawn), 0);

    // In origin mode 1 the picked point is the origin: its machine coordinates are kept and nothing moves.
    ASSERT_EQ(sheet.shiftToOrigin(Point3(1000, 500), Point3(7, 7), &machine, 1), 1);
    EXPECT_NEAR(sheet.originPoint.x, 2000, 1e-9);
    EXPECT_NEAR(sheet.originPoint.y, 1000, 1e-9);
    EXPECT_NEAR(sheet.extent(false).maxX(), 1000, 1e-9);
}

} // namespace
} // namespace nesttest
