// The remnant library's work on the folder: the free name of a new remnant, remnants made of an imported
// drawing (ezdxf's part.DXF: a plate with a hole, a square and a circle), the writes with the overwrite
// answers and refused names, and the layout file.

#include "windows/sheets/RemnantLibraryWork.h"

#include "exchange/PartImport.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "nesting/Sheet.h"
#include "nesting/tests/RemnantTestKit.h"
#include "tables/further/LayerTable.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks the library's folder work without opening its window. Each test builds NewRemnant values,
// from a name and a pair or from imported job items, hands them to StoreNewRemnants and compares
// the returned counts with the files found in the store folder. The fixture opens the test
// dictionary, where STEEL 1.5 and ALU 2.0 are pairs the tests rely on. The layout test writes,
// cuts short and reads back a layout file inside the same store folder.
class RemnantLibraryWorkTest : public nesttest::RemnantStoreTest {
protected:
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        // SetUp runs for each test, but the initializer of a static local runs once per process,
        // so the classes are registered a single time.
        static bool registered = [] {
            RegisterLayerTable();
            RegisterRemnantLibraryClasses();
            return true;
        }();
        (void)registered;
        OpenTestDictionary();
        db->loaded = 1;
        db->setup().dxfImportOption1 = db->setup().dxfImportOption2 = db->setup().dxfImportOption3 = 1;
    }
    // The drawing's parts as remnants of STEEL 1.5 (the chosen pair).
    std::vector<NewRemnant> importDrawing()
    {
        PartImport import;
        import.addType(new PartFileType(PartFileDxf, 4043, "AutoCAD DXF", "*.DXF"));
        const std::string drawing = std::string(SOURCE_DIR) + "/windows/sheets/tests/fixtures/part.DXF";
        import.files = {drawing.c_str()};
        import.importFiles(nullptr, nullptr);
        DynPtrArray<JobItem> items(true);
        // The loop variable is a reference to the slot, so setting it to null hands the item over:
        // afterwards just the owning items list holds it.
        for (JobItem*& item : import.imported) {
            items.insertAt(item, -1);
            item = nullptr;
        }
        // The items are deleted before the remnants are returned, so a remnant must not depend on
        // the geometry of the item it came from.
        std::vector<NewRemnant> made = RemnantsFromImport(items, "STEEL", 1.5);
        items.deleteAllObjects();
        return made;
    }
    static NewRemnant named(const char* name)
    {
        NewRemnant made = MakeRectangularRemnant(name, "ALU", 2.0);
        return made;
    }
    static std::vector<NewRemnant> several(std::initializer_list<const char*> names)
    {
        std::vector<NewRemnant> list;
        for (const char* name : names)
            list.push_back(named(name));
        return list;
    }
    void touch(const char* name) { storeRemnant(name, 1, 0, 0, 1); }
};

TEST_F(RemnantLibraryWorkTest, ANewRemnantTakesTheFirstFreeNumber)
{
    const String base(DictionaryText(136));
    // The folder object is made once, before any file is stored, so each later call must notice
    // files added since. With the base name taken the next is base2, then base3; there is no
    // base1.
    RemnantFolderRecords folder(store.c_str());
    EXPECT_STREQ(FreeRemnantName(folder).c_str(), base.c_str());
    touch(base.c_str());
    EXPECT_STREQ(FreeRemnantName(folder).c_str(), base.plus("2").c_str());
    touch(base.plus("2").c_str());
    EXPECT_STREQ(FreeRemnantName(folder).c_str(), base.plus("3").c_str());
}

TEST_F(RemnantLibraryWorkTest, ANewRectangularRemnantIsTheGaugesSheetAndReadsBack)
{
    std::vector<NewRemnant> made;
    made.push_back(MakeRectangularRemnant("Offcut", "STEEL", 1.5));
    ASSERT_TRUE(made[0].sheet->outline);
    // STEEL 1.5 is found in the test tables at material 1, gauge 1, so a fallback to 0 and 0 would
    // show here.
    EXPECT_EQ(made[0].sheet->materialIndex, 1);
    EXPECT_EQ(made[0].sheet->gaugeIndex, 1);
    const RemnantStoreCount count = StoreNewRemnants(store, made, nullptr, false, nullptr);
    EXPECT_EQ(count.written, 1);
    Sheet back;
    RemnantRecord record;
    ASSERT_EQ(back.readRemnantFile(remnantPath("Offcut").c_str(), &record), 1);
    EXPECT_STREQ(record.materialName.c_str(), "STEEL");
    EXPECT_DOUBLE_EQ(record.thickness, 1.5);
    EXPECT_EQ(record.count, 1);
    ASSERT_TRUE(back.outline);
    EXPECT_STREQ(back.outline->name.c_str(), "Offcut");
    // The sign of area() is left out of the comparison; for a rectangle the area equals the width
    // times the height of the recorded size.
    EXPECT_NEAR(std::abs(back.outline->area()), record.size.width() * record.size.height(), 1e-6);
    EXPECT_FALSE(FileExists(store.plus("/Offcut.LOK").c_str())) << "the lock goes with the write";

    // No pair chosen, or one the table lacks: the table's first gauge.
    for (const char* material : {"", "BRASS"}) {
        SCOPED_TRACE(material);
        // Neither name matches a material, so the given 3.0 is dropped as well and the record gets
        // ALU with that gauge's own 2.0.
        NewRemnant first = MakeRectangularRemnant("Other", material, 3.0);
        EXPECT_EQ(first.sheet->materialIndex, 0);
        EXPECT_EQ(first.sheet->gaugeIndex, 0);
        EXPECT_STREQ(first.record->materialName.c_str(), "ALU");
        EXPECT_DOUBLE_EQ(first.record->thickness, 2.0);
    }
}

TEST_F(RemnantLibraryWorkTest, EveryPartOfADrawingIsARemnantAndItsHolesAreRegions)
{
    std::vector<NewRemnant> made = importDrawing();
    ASSERT_EQ(made.size(), 3u);
    // The first part takes the drawing's name unnumbered; numbering starts at 2 with the second
    // part.
    const char* names[] = {"part", "part-2", "part-3"};
    int withRegions = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        Sheet& sheet = *made[i].sheet;
        ASSERT_TRUE(sheet.outline);
        EXPECT_STREQ(sheet.outline->name.c_str(), names[i]);
        for (int k = 0; k < sheet.outline->islandCount(); ++k)
            EXPECT_EQ(sheet.outline->island(k)->kind, IslandOuter) << "no hole is left in an outline";
        EXPECT_STREQ(made[i].record->materialName.c_str(), "STEEL");
        EXPECT_EQ(made[i].record->count, 1);
        if (sheet.occupiedParts && sheet.occupiedParts->count() > 0) {
            ++withRegions;
            ASSERT_EQ(sheet.occupiedParts->count(), 1);
            // The hole is 200 by 100, or 20000, and the plate 1000 by 500. The outline must
            // measure the full 500000, not 480000, because the hole has moved to occupiedParts.
            EXPECT_NEAR(std::abs(sheet.occupiedParts->part(0)->area()), 200 * 100, 1e-6);
            EXPECT_NEAR(std::abs(sheet.outline->area()), 1000 * 500, 1e-6) << "the hole is no longer cut out";
            // The region covers 4 percent of the plate, yet a region made from a hole does not
            // count as used.
            EXPECT_NEAR(made[i].record->usedPercent, 0, 1e-9);
        }
    }
    // The checks on regions sit inside a condition, so without this count the loop would also pass
    // if no part had any.
    EXPECT_EQ(withRegions, 1);

    const RemnantStoreCount count = StoreNewRemnants(store, made, nullptr, false, nullptr);
    EXPECT_EQ(count.written, 3);
    for (const char* name : names) {
        Sheet back;
        RemnantRecord record;
        EXPECT_EQ(back.readRemnantFile(remnantPath(name).c_str(), &record), 1) << name;
    }
}

TEST_F(RemnantLibraryWorkTest, OutlinesImportedAsItemsOfTheirOwnAreNumberedByName)
{
    // The import's "separate outlines" gives one item per outline, each named after the drawing; a part of
    // its own name and a piece without an outline (an open stroke) take no number.
    DynPtrArray<JobItem> items(true);
    // An item's name and its part's name are separate: the geometry keeps its own name if it has
    // one, and otherwise the remnant is named after the item.
    auto addItem = [&](const char* itemName, Part* geometry) {
        auto* item = new JobItem;
        item->itemName = itemName;
        item->parts.insertAt(new JobPart(item, geometry, -1, -1, 1, 1, 0), -1);
        items.insertAt(item, -1);
    };
    addItem("part", nesttest::SquarePart(100));
    auto* stroke = new Part;
    // A lone open island of two points encloses nothing, so this item yields no remnant.
    stroke->appendIsland(PolygonIsland(IslandOpen, {Point3(0, 0), Point3(50, 0)}, 1));
    addItem("part", stroke);
    addItem("part", nesttest::SquarePart(200, 50));
    Part* named = nesttest::SquarePart(300);
    named->name = "Lid";
    addItem("part", named);
    addItem("part", nesttest::SquarePart(400));
    std::vector<NewRemnant> made = RemnantsFromImport(items, "ALU", 2.0);
    std::vector<std::string> names;
    for (const NewRemnant& remnant : made)
        names.push_back(remnant.sheet->outline->name.c_str());
    // Five items give four remnants. The squares of 100, 200 and 400 become part, part-2 and
    // part-3; neither the stroke nor Lid uses up a number between them.
    EXPECT_EQ(names, (std::vector<std::string>{"part", "part-2", "Lid", "part-3"}));
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0].sheet->materialIndex, 0) << "a part without material takes the chosen pair";
    // This is the square made with a second argument; its inner region is kept in occupiedParts
    // and, as with the imported plate, leaves the used share at 0.
    ASSERT_TRUE(made[1].sheet->occupiedParts);
    EXPECT_NEAR(made[1].record->usedPercent, 0, 1e-9);
}

TEST_F(RemnantLibraryWorkTest, TheOverwriteAnswersDecideWhatIsWritten)
{
    struct Case {
        const char* trace;
        bool yes;
        bool toAll;
        int written;
        int skipped;
        int asked;
    };
    // Five remnants, B and D in the folder already.
    const Case cases[] = {
        {"No to all at B keeps the folder from there on", false, true, 1, 4, 1},
        {"No alone skips only the one asked about", false, false, 3, 2, 2},
        {"Yes to all at B overwrites D unasked", true, true, 5, 0, 1},
        {"Yes alone asks again at D", true, false, 5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // The case before may have written all five names, so they are cleared and just B and D
        // put back.
        for (const char* name : {"A", "B", "C", "D", "E"})
            File(remnantPath(name)).remove();
        touch("B");
        touch("D");
        // touch() stores D with another pair than the ALU 2.0 of the new remnants, so an overwrite
        // shows in the bytes.
        const std::string before = bytes("D");
        std::vector<NewRemnant> made = several({"A", "B", "C", "D", "E"});
        int asked = 0;
        const RemnantStoreCount count = StoreNewRemnants(
            store, made,
            [&](const String&, bool, bool& all) {
                ++asked;
                // The last parameter is an output: once set, the answer holds for the remaining
                // remnants and the callback is not called again.
                all = c.toAll;
                return c.yes;
            },
            false, nullptr);
        EXPECT_EQ(count.written, c.written);
        EXPECT_EQ(count.skipped, c.skipped);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(bytes("D") == before, !c.yes) << "D is replaced only after a yes";
    }
}

TEST_F(RemnantLibraryWorkTest, ANameThatIsNoFileNameIsRefusedAndTheOthersAreWritten)
{
    // Has to exist before the store call, so that the messages about refused names are counted.
    testkit::Messages messages;
    // Both refused names contain a path separator. They stand between and before good ones, so a
    // refusal must not end the run.
    std::vector<NewRemnant> made = several({"Good", "..\\x", "sub/y", "Fine"});
    const int before = filesInStore();
    const RemnantStoreCount count = StoreNewRemnants(store, made, nullptr, true, nullptr);
    EXPECT_EQ(count.written, 2);
    EXPECT_EQ(count.refused, 2);
    // Compared with the count taken beforehand, so a stray file under an unexpected name would
    // show as well.
    EXPECT_EQ(filesInStore(), before + 2);
    EXPECT_GE(messages.count(), 2u) << "each refused name is told";
    // The name must not be shortened to its last part and stored as x either.
    EXPECT_FALSE(FileExists(path("x.rem").c_str()));
    EXPECT_FALSE(FileExists(store.plus("/../x.rem").c_str()));
}

TEST_F(RemnantLibraryWorkTest, TheLayoutFileKeepsTheFilterAndADamagedOneLeavesItEmpty)
{
    const String file = path("rvdetail.brx");
    RemnantLibraryLayout written;
    written.filter.material = "STEEL";
    written.filter.thickness = 1.5;
    written.filter.mode = RemnantsUnused;
    ASSERT_EQ(WriteRemnantLibraryLayout(file.c_str(), written), 1);
    RemnantLibraryLayout read;
    ASSERT_EQ(ReadRemnantLibraryLayout(file.c_str(), read), 1);
    EXPECT_STREQ(read.filter.material.c_str(), "STEEL");
    EXPECT_DOUBLE_EQ(read.filter.thickness, 1.5);
    EXPECT_EQ(read.filter.mode, RemnantsUnused);

    std::string whole;
    {
        // Binary mode keeps the bytes as they are, so the cuts below are true file positions, and
        // the inner block closes the stream before the file is rewritten.
        std::ifstream in(file.c_str(), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Nothing, half, and all but the last byte: a file of 100 bytes would be cut to 0, 50 and 99.
    // The last cut shows that even a nearly whole file is rejected.
    for (std::size_t cut : {std::size_t(0), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(file.c_str(), std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        RemnantLibraryLayout damaged;
        // Filled beforehand, so the check below proves that a failed read clears the filter and
        // not merely that it started empty.
        damaged.filter.material = "left over";
        EXPECT_EQ(ReadRemnantLibraryLayout(file.c_str(), damaged), 0);
        EXPECT_TRUE(damaged.filter.material.isEmpty());
    }
    RemnantLibraryLayout missing;
    // A missing file gives the same result as a damaged one: 0 and an empty filter.
    EXPECT_EQ(ReadRemnantLibraryLayout(path("none.brx").c_str(), missing), 0);
    EXPECT_TRUE(missing.filter.material.isEmpty());
}

} // namespace
