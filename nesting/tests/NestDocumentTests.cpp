// Older nest documents: a document laid out by hand from its stored form (three placed parts, one written
// before positions were reference points and one whose job item is gone, a rip part, a chop line, two usage
// records and two NC machine names) read into a fixture job, bound and converted; the outdated variant, a
// count cut short, and a remnant file of type 6.

#include "nesting/NestDocument.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "tables/machines/Machine.h"

#include <memory>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using archivetest::ObjectBlock;

namespace nesttest {
namespace {

class NestDocumentTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addPart(1, 100);
        // The second item's part lies off its origin: its reference point moves with it.
        auto* item = new JobItem;
        Part* shape = SquarePart(200);
        shape->move(Point3(50, 50));
        shape->origin = Point3();
        auto* part = new JobPart(item, shape, 0, 0, 1, 1, 0);
        item->parts.insertAt(part);
        job.items.insertAt(item);
        auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
        for (const char* name : {"PLASMA", "LASER", "OXY"}) {
            auto* machine = new Machine;
            machine->name = name;
            machines.machines.insertAt(machine);
        }
        GetDatabase().selectMachine(0);
    }

    static Bytes placedPart(int item, int part, double x, double y, double angle, bool withConverted, int excluded)
    {
        Bytes fixed;
        fixed.f64(x).f64(y).f64(angle).i32(0);
        if (withConverted)
            fixed.i32(1).i32(excluded);
        return Block(OldPlacedPart::TypeId, {Bytes().i32(part).i32(item), fixed, Bytes().i32(0).i32(0).i32(0)});
    }

    // The 17 steps of the stored form; placedCount may promise more parts than follow.
    Bytes document(int outdated, int placedCount = 3, const char* name = "OLD", int number = 7)
    {
        Bytes first;
        first.i32(0).i32(0).i32(2).str("SRC").str("STORED").i32(1).i32(number);
        Bytes placed;
        placed.i32(outdated);
        if (!outdated) {
            placed.i32(placedCount);
            placed.add(placedPart(0, 0, 100, 100, 0, true, 1));
            placed.add(placedPart(1, 0, 500, 500, 0, false, 0));
            placed.add(placedPart(9, 0, 900, 900, 0, true, 0));
        }
        if (outdated)
            return Block(NestDocument::TypeId, {first, placed});
        std::unique_ptr<Part> outline(SheetOutline(2500, 1250, name));
        std::unique_ptr<Part> rip(MakeRectanglePart(Extent::fromBounds(0, 0, 2500, 700), IslandOpen, "CT", 0));
        Bytes shapes;
        shapes.i32(1).add(ObjectBlock(*outline)).i32(0);
        shapes.f64(0).f64(0).f64(0).f64(2500).f64(1250).f64(0);
        shapes.i32(1).add(ObjectBlock(*rip));
        Bytes usage;
        usage.i32(2).str("PLASMA").str("LASER");
        ToolUsageTally laser("LASER"), oxy("OXY");
        oxy.traverseDistance = 123;
        usage.i32(2).add(ObjectBlock(laser)).add(ObjectBlock(oxy));
        SheetStripOptions strips;
        strips.mode = 1;
        strips.count = 4;
        NestEmptyRecord empty;
        ChopLine chop(600, true);
        chop.segments.insertAt(new LineElement(0, 600, 2500, 600));
        chop.computed = 1;
        SheetEdgeOptions edges;
        edges.applied = 1;
        if (!dumpFolder.empty()) {
            // The embedded objects' blocks, for the struct-built copy of this document.
            CreateDirectoryA(dumpFolder.c_str(), nullptr);
            const std::pair<const char*, Persistent*> parts[] = {{"outline", outline.get()}, {"rip", rip.get()},
                {"laser", &laser}, {"oxy", &oxy}, {"strips", &strips}, {"empty", &empty}, {"chop", &chop},
                {"edges", &edges}};
            for (const auto& [name, object] : parts)
                archivetest::WriteFileBytes(dumpFolder + "/" + name + ".bin", ObjectBlock(*object));
        }
        Bytes rest;
        rest.add(ObjectBlock(strips)).add(ObjectBlock(empty)).i32(1).add(ObjectBlock(chop)).add(ObjectBlock(edges));
        return Block(NestDocument::TypeId, {first, placed, shapes, usage, rest});
    }

    std::string dumpFolder;

    std::unique_ptr<NestDocument> read(const Bytes& block, int& error)
    {
        const std::string path = archivetest::ScratchPath("nestdocument.bin");
        archivetest::WriteFileBytes(path, Bytes().add(Header(0)).add(block));
        std::unique_ptr<NestDocument> doc(ReadRecord<NestDocument>(path, error));
        return doc;
    }


    void checkBindsAndConverts(std::unique_ptr<NestDocument> doc, int error);
};

void NestDocumentTest::checkBindsAndConverts(std::unique_ptr<NestDocument> doc, int error)
{
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(doc->placedParts.count(), 3);
    EXPECT_EQ(doc->placedParts.at(1)->converted, 0) << "written before the field existed";
    EXPECT_EQ(doc->bindParts(job), 1) << "the part of item 9 is gone";
    ASSERT_EQ(doc->placedParts.count(), 2);
    EXPECT_EQ(doc->placedParts.at(0)->position.x, 100) << "a converted part is taken unchanged";
    EXPECT_NEAR(doc->placedParts.at(1)->position.x, 450, 1e-9) << "moved to the part's reference point";
    EXPECT_NEAR(doc->placedParts.at(1)->position.y, 450, 1e-9);

    Sheet sheet;
    FillSheetFromNestDocument(sheet, *doc, &job);
    ASSERT_EQ(sheet.layouts.count(), 2);
    EXPECT_EQ(sheet.layoutAt(0)->excluded, 1);
    EXPECT_EQ(sheet.layoutAt(1)->excluded, 0);
    EXPECT_STREQ(sheet.name().c_str(), "OLD");
    EXPECT_EQ(sheet.stripSettings.count, 4);
    EXPECT_EQ(sheet.edgeSettings.applied, 1);
    EXPECT_EQ(sheet.sourceIndex, 2);
    EXPECT_EQ(sheet.sheetNumber, 7);
    EXPECT_STREQ(sheet.sourceRemnantName.c_str(), "SRC");
    EXPECT_STREQ(sheet.storedRemnantName.c_str(), "STORED");
    EXPECT_EQ(sheet.remnantTaken, 1);
    ASSERT_EQ(sheet.ncProgramCount(), 2);
    EXPECT_STREQ(sheet.ncProgramMachine(1).c_str(), "LASER");
    ASSERT_EQ(sheet.chopLineCount(), 1);
    EXPECT_EQ(sheet.chopLineAt(0)->segments.count(), 1);
    ASSERT_NE(sheet.ripPart(), nullptr);
    ASSERT_NE(sheet.usage(), nullptr) << "the current machine is named by no record: the last record's";
    EXPECT_STREQ(sheet.machineName().c_str(), "OXY");
    EXPECT_EQ(sheet.usage()->traverseDistance, 123);
    EXPECT_EQ(sheet.partList, nullptr) << "derived data is built on demand";

    GetDatabase().selectMachine(1);
    EXPECT_STREQ(doc->findMachine(nullptr)->name.c_str(), "LASER") << "the current machine has a record";
    EXPECT_EQ(doc->findMachine(GetDatabase().machine(0)), nullptr) << "a named machine without a record";
}

// The document laid out here; its embedded objects' blocks and the whole file are left for
// make_nest_document.py, whose struct-built copy cmp compares with this one.
TEST_F(NestDocumentTest, HandMadeDocumentBindsAndConverts)
{
    dumpFolder = std::string(BINARY_DIR) + "/nesting/nestdoc";
    const Bytes block = document(0);
    dumpFolder.clear();
    archivetest::WriteFileBytes(std::string(BINARY_DIR) + "/nesting/nestdoc-here.bin", Bytes().add(Header(0)).add(block));
    int error = 0;
    std::unique_ptr<NestDocument> doc = read(block, error);
    checkBindsAndConverts(std::move(doc), error);
}

// The copy make_nest_document.py wrote with struct from the stored form's steps (run after the tests above).
TEST_F(NestDocumentTest, PythonGoldenBindsAndConverts)
{
    int error = 0;
    std::unique_ptr<NestDocument> doc(
        ReadRecord<NestDocument>(std::string(BINARY_DIR) + "/nesting/nestdoc.golden", error));
    checkBindsAndConverts(std::move(doc), error);
}

TEST_F(NestDocumentTest, OutdatedOrCutShortFailsCleanly)
{
    testkit::Messages messages;
    int error = 0;
    std::unique_ptr<NestDocument> outdated = read(document(1), error);
    EXPECT_EQ(outdated, nullptr);
    EXPECT_NE(error & ArchiveWrongFileType, 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("Nest format is no longer supported!"), std::string::npos);

    std::unique_ptr<NestDocument> wild = read(document(0, 1000000), error);
    EXPECT_EQ(wild, nullptr);
    EXPECT_NE(error, 0) << "a count the block cannot hold";
}

TEST_F(NestDocumentTest, TypeSixRemnantFileReadsAsARemnantSheet)
{
    RemnantRecord record;
    record.count = 2;
    const std::string path = std::string(BINARY_DIR) + "/nesting/OLDREM.rem";
    archivetest::WriteFileBytes(path, Bytes().add(Header(6)).add(ObjectBlock(record)).add(document(0)));
    Sheet sheet;
    RemnantRecord read;
    ASSERT_EQ(sheet.readRemnantFile(path.c_str(), &read), 1);
    EXPECT_EQ(read.count, 2);
    ASSERT_NE(sheet.outline, nullptr);
    EXPECT_STREQ(sheet.name().c_str(), "OLDREM");
    EXPECT_EQ(sheet.layouts.count(), 0) << "converted without binding: no job parts";
    EXPECT_EQ(sheet.ripPart(), nullptr) << "a remnant read keeps no rips";
}

// A job file of the older layout (type 5) holding the given nests (name and NC number each).
Job* LoadOlderJob(const Bytes& nests, int count, int ncLast, const char* file)
{
    JobHeader header;
    header.name = "OLD";
    header.ncLast = ncLast;
    Bytes body;
    body.add(ObjectBlock(header)).i32(count).add(nests).i32(0).i32(0).str("61199").i32(0).str("").i32(0).i32(0);
    body.i32(0).i32(0).i32(0);
    const std::string path = std::string(BINARY_DIR) + "/nesting/" + file;
    archivetest::WriteFileBytes(path, Bytes().add(Header(5)).add(Block(Job::TypeId, {body})));
    auto* older = new Job;
    older->setLockingEnabled(0);
    EXPECT_EQ(older->load(nullptr, path.c_str()), 1);
    return older;
}

// The nest becomes a sheet of the job; its placed parts, whose items the file does not hold, are dropped.
TEST_F(NestDocumentTest, OlderJobFileTurnsItsNestsIntoSheets)
{
    std::unique_ptr<Job> older(LoadOlderJob(document(0), 1, 0, "OLDNEST.BXJ"));
    ASSERT_EQ(older->sheets.count(), 1);
    auto* sheet = dynamic_cast<Sheet*>(older->sheets.at(0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->name().c_str(), "OLD");
    EXPECT_EQ(sheet->layouts.count(), 0);
    EXPECT_EQ(sheet->chopLineCount(), 1);
    EXPECT_NE(sheet->ripPart(), nullptr);
    EXPECT_EQ(older->header.ncFirst, 1) << "no sheet named by a number: the range stays";
    EXPECT_EQ(older->header.ncLast, 0);
}

// Older files kept no NC range: the numbers their NC-written sheets are named by give it, and a sheet
// without an NC number takes its name's. A range the header has is kept.
TEST_F(NestDocumentTest, OlderJobTakesItsNcRangeFromTheSheetNames)
{
    Bytes nests;
    nests.add(document(0, 3, "15", 4)).add(document(0, 3, "12", -1)).add(document(0, 3, "A9", -1));
    nests.add(document(0, 3, " 31 ", -1));
    std::unique_ptr<Job> older(LoadOlderJob(nests, 4, 0, "OLDRANGE.BXJ"));
    ASSERT_EQ(older->sheets.count(), 4);
    EXPECT_EQ(older->header.ncFirst, 12);
    EXPECT_EQ(older->header.ncLast, 31);
    const int numbers[] = {4, 12, -1, 31};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(older->sheets.at(i)->ncNumber(), numbers[i]) << "sheet " << i;

    std::unique_ptr<Job> ranged(LoadOlderJob(document(0, 3, "40", -1), 1, 20, "OLDRANGED.BXJ"));
    ASSERT_EQ(ranged->sheets.count(), 1);
    EXPECT_EQ(ranged->header.ncFirst, 1);
    EXPECT_EQ(ranged->header.ncLast, 20);
    EXPECT_EQ(ranged->sheets.at(0)->ncNumber(), -1) << "a job with a range numbers nothing";
}

} // namespace
} // namespace nesttest
