// The frame's actions on single job items and item files, without a frame: removing items with placed
// pieces and their for-all questions, opening items and item files, saving item files with their pictures,
// the DXF export of their parts, and the part and parts-list imports. What the item files and drawings
// hold is read back here and, for the picture and the drawing, by Pillow and ezdxf (check_item_files.py).

#include "frame/tests/FrameActionsTestKit.h"

#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "frame/FrameRequest.h"
#include "frame/RunApplication.h"
#include "framework/MessageBox.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/tests/ItemTestKit.h"
#include "jobs/ItemFile.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::FrameActionsTest;
using testkit::ReadBytes;
using testkit::WriteBytes;

// The query box of the for-all questions, answered as the test says and every question written down.
class ForAllAnswers {
public:
    ForAllAnswers(int answer, int toAll) : saved(TheFoundationHooks().messageToAll)
    {
        Answer() = answer;
        ToAll() = toAll;
        Asked().clear();
        TheFoundationHooks().messageToAll = &record;
    }
    ~ForAllAnswers() { TheFoundationHooks().messageToAll = saved; }
    ForAllAnswers(const ForAllAnswers&) = delete;
    ForAllAnswers& operator=(const ForAllAnswers&) = delete;
    static std::vector<std::string>& Asked()
    {
        static std::vector<std::string> asked;
        return asked;
    }

private:
    static int& Answer()
    {
        static int answer = AnswerYes;
        return answer;
    }
    static int& ToAll()
    {
        static int toAll = 0;
        return toAll;
    }
    static int record(const char* text, const char*, unsigned, int* toAll)
    {
        Asked().push_back(text ? text : "");
        if (toAll)
            *toAll = ToAll();
        return Answer();
    }
    int (*saved)(const char*, const char*, unsigned, int*);
};

// A square part item with its one piece to nest, in the job.
JobItem* PartItem(const char* name, double side = 50)
{
    auto* item = new JobItem;
    item->itemName = name;
    item->categoryBits = JobCategoryPartItem;
    item->quantity = 1;
    item->material = 0;
    item->gauge = 0;
    auto* part = new JobPart(item, nesttest::SquarePart(side), 0, 0, 1, 1, 0);
    part->number = 1;
    item->parts.insertAt(part);
    item->partCount = 1;
    return item;
}

Island* RoundHole(double x, double y, double r)
{
    auto* hole = new Island(IslandInner);
    auto* path = new IslandPath("CT", 0);
    path->append(new CircleElement(x, y, r, 0, 0));
    hole->appendPath(path);
    return hole;
}

class ItemActionsTest : public FrameActionsTest {
protected:
    void SetUp() override
    {
        FrameActionsTest::SetUp();
        job.reset();
        host.job = &job;
    }
    JobItem* addItem(const char* name)
    {
        JobItem* item = PartItem(name);
        job.addItem(item, false, false);
        return item;
    }
    Sheet& addSheet(const char* name)
    {
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, name), nullptr, nullptr);
        job.sheets.insertAt(sheet);
        return *sheet;
    }
    static void Place(Sheet& sheet, JobItem& item)
    {
        EXPECT_GT(sheet.layouts.addLayout(item.parts.at(0), Point3(10, 10), 0, true, 1, 0, 1), 0);
        EXPECT_GT(item.partQuantity(3), 0);
    }
    static CursorList<int> Rows(std::initializer_list<int> rows)
    {
        CursorList<int> list;
        for (int row : rows)
            list.insertAt(row);
        return list;
    }
    int placedPieces() const
    {
        int n = 0;
        for (const JobItem* item : job.items)
            n += item->partQuantity(3);
        return n;
    }
};

// Removal of three items whose pieces lie on sheets: one question for the last row offers for-all. No for
// all changes nothing; Yes for all takes every piece off and removes the three without the closing question.
TEST_F(ItemActionsTest, RemovingPlacedItemsAsksOnceWithForAll)
{
    struct Case {
        int answer;
        int items;
        int placed;
    } cases[] = {{AnswerNo, 3, 3}, {AnswerYes, 0, 0}};
    for (const Case& c : cases) {
        job.items.deleteAllObjects();
        job.sheets.deleteAllObjects();
        job.reset();
        Sheet& sheet = addSheet("S1");
        for (const char* name : {"A", "B", "C"})
            Place(sheet, *addItem(name));
        ForAllAnswers forAll(c.answer, 1);
        testkit::Messages plain(AnswerYes);
        EXPECT_EQ(actions.removeItems(Rows({0, 1, 2}), 1, 1), 3 - c.items) << c.answer;
        EXPECT_EQ(job.itemCount(), c.items) << c.answer;
        EXPECT_EQ(placedPieces(), c.placed) << c.answer;
        EXPECT_EQ(sheet.placedCount(), c.placed) << c.answer;
        ASSERT_EQ(ForAllAnswers::Asked().size(), 1u) << c.answer;
        EXPECT_NE(ForAllAnswers::Asked()[0].find("'C ("), std::string::npos) << "asked for the last row first";
        EXPECT_EQ(plain.count(), 0u) << "no closing question";
    }
}

// Items without placed pieces: one question naming the one item; removal recorded in the current revision
// keeps the item in the earlier one, while whole removal takes it out of every revision's list.
TEST_F(ItemActionsTest, RemovalIsRecordedInTheRevisionOrWhole)
{
    for (const char* name : {"A", "B", "C"})
        addItem(name);
    job.revisions.insertAt(job.newRevision(0));
    ASSERT_EQ(job.setCurrentRevision(1), 1);
    {
        testkit::Messages answers(AnswerYes);
        EXPECT_EQ(actions.removeItems(Rows({1}), 0, 1), 1);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers[0].text, std::string(DictionaryText(2977)) + " " + DictionaryText(239) + " \"B\".\n\n" +
                                       DictionaryText(267));
    }
    ASSERT_EQ(job.itemCount(), 3) << "a recorded removal keeps the item";
    EXPECT_TRUE(job.itemAt(1)->isAbsentInRevision(1));
    EXPECT_FALSE(job.itemAt(1)->isAbsentInRevision(0));
    {
        testkit::Messages answers(AnswerNo);
        EXPECT_EQ(actions.removeItems(Rows({0}), 1, 1), 0);
        EXPECT_EQ(job.itemCount(), 3) << "No keeps it";
    }
    {
        testkit::Messages answers(AnswerYes);
        EXPECT_EQ(actions.removeItems(Rows({0}), 1, 1), 1);
        EXPECT_NE(answers[0].text.find(DictionaryText(266)), std::string::npos);
    }
    ASSERT_EQ(job.itemCount(), 2);
    EXPECT_STREQ(job.itemAt(0)->itemName.c_str(), "B");
    for (const JobRevision* revision : job.revisions)
        EXPECT_EQ(revision->itemNumbers.size(), 2u) << "gone from every revision";
    // Without ask nothing is asked.
    testkit::Messages answers(AnswerNo);
    EXPECT_EQ(actions.removeItems(Rows({1}), 1, 0), 1);
    EXPECT_EQ(answers.count(), 0u);
}

// Unplacing one item leaves the other items' pieces on the sheet; a sheet with NC programs asks first.
TEST_F(ItemActionsTest, UnplacingTakesOnlyTheItemsPieces)
{
    Sheet& sheet = addSheet("S1");
    JobItem* a = addItem("A");
    JobItem* b = addItem("B");
    Place(sheet, *a);
    Place(sheet, *b);
    EXPECT_EQ(actions.unplaceItem(a, true), 1);
    EXPECT_EQ(a->partQuantity(3), 0);
    EXPECT_EQ(b->partQuantity(3), 1);
    EXPECT_EQ(sheet.placedCount(), 1);
    EXPECT_EQ(actions.unplaceItem(nullptr, true), 1);
}

// Opening an item or an item file: a link names nothing to open; an item of neither an item object nor
// parts is said so and dropped; the window or the editor it opens in, by the request's flags.
TEST_F(ItemActionsTest, OpeningChoosesTheWindowOrSaysWhyNot)
{
    const String file = folder / "Kept.ITM";
    WriteBytes(file.c_str(), "item");
    {
        testkit::Messages shown;
        EXPECT_EQ(actions.openItem(nullptr, "C:/catalogue/Duct.lnk", 0, 0), 0);
        ASSERT_EQ(shown.count(), 1u);
        EXPECT_EQ(shown[0].text, DictionaryText(1100));
        EXPECT_TRUE(host.loaded.empty()) << "nothing is read";
    }
    struct Case {
        bool object;
        int parts;
        int mode;
        int fromCatalogue;
        int editorOnly;
        int windowKind;      // 0 none
        bool editor;
        const char* editorPath;
    } cases[] = {
        {true, 1, 0, 0, 0, 1, false, ""},
        {true, 1, 1, 0, 0, 2, false, ""},
        {true, 1, 1, 6, 0, 6, false, ""},
        {true, 1, 1, 0, 1, 0, true, "Kept.ITM"},
        {false, 1, 0, 1, 0, 0, true, ""},
        {false, 0, 0, 0, 0, 0, false, ""},
    };
    const int liveBefore = itemtest::TestItem::live();
    for (const Case& c : cases) {
        host.openedKinds.clear();
        host.editorOrders.clear();
        host.loader = [&c](const char*) {
            JobItem* item = c.parts ? PartItem("P") : new JobItem;
            if (c.object)
                item->setItem(new itemtest::TestItem(1));
            item->mode = c.mode;
            return item;
        };
        testkit::Messages shown;
        EXPECT_EQ(actions.openItem(nullptr, file.c_str(), c.fromCatalogue, c.editorOnly), c.windowKind || c.editor);
        EXPECT_EQ(host.openedKinds, c.windowKind ? std::vector<int>{c.windowKind} : std::vector<int>{});
        ASSERT_EQ(host.editorOrders.size(), c.editor ? 1u : 0u);
        if (c.editor) {
            // A new item from the catalogue goes back into the folder it was opened in.
            const String expected = c.fromCatalogue ? folder.path : file;
            EXPECT_STREQ(host.editorOrders[0].path.c_str(), expected.c_str());
            EXPECT_EQ(host.editorOrders[0].askFileName, 0);
            EXPECT_EQ(host.editorOrders[0].addToJob, 0);
        }
        EXPECT_EQ(shown.count(), c.windowKind || c.editor ? 0u : 1u);
        if (!c.windowKind && !c.editor) {
            EXPECT_EQ(shown[0].text, DictionaryText(750));
        }
    }
    EXPECT_EQ(itemtest::TestItem::live(), liveBefore) << "every opened or refused item was let go";
    EXPECT_TRUE(FileExists(file.c_str())) << "the file stays";
}

// A job item's placed pieces stay while the part editor only shows its parts; taking them off is asked when
// changed parts are to replace them, and No keeps them placed.
TEST_F(ItemActionsTest, EditingAPartLeavesItsPiecesPlacedUntilAChangeTakesThemOff)
{
    Sheet& sheet = addSheet("S1");
    JobItem* item = addItem("P");
    Place(sheet, *item);
    {
        testkit::Messages answers(AnswerNo);
        EXPECT_EQ(actions.editItemPart(item, 1), 1);
        EXPECT_EQ(answers.count(), 0u) << "looking asks nothing";
    }
    ASSERT_EQ(host.editorOrders.size(), 1u);
    EXPECT_EQ(host.editorOrders[0].readOnly, 0);
    EXPECT_EQ(host.editorOrders[0].job, &job);
    EXPECT_TRUE(host.editorOrders[0].path.isEmpty());
    EXPECT_EQ(item->partQuantity(3), 1);
    {
        testkit::Messages answers(AnswerNo);
        EXPECT_EQ(actions.takePartsOff(item), 0);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_NE(answers[0].text.find(DictionaryText(2310)), std::string::npos);
        EXPECT_EQ(answers[0].caption, DictionaryText(1082));
    }
    EXPECT_EQ(item->partQuantity(3), 1) << "No keeps them placed";
    {
        testkit::Messages answers(AnswerYes);
        EXPECT_EQ(actions.takePartsOff(item), 1);
    }
    EXPECT_EQ(item->partQuantity(3), 0);
    EXPECT_FALSE(sheet.holdsPart(item->parts.at(0)));
    {
        testkit::Messages answers(AnswerNo);
        EXPECT_EQ(actions.takePartsOff(item), 1) << "nothing placed: nothing to ask";
        EXPECT_EQ(answers.count(), 0u);
    }
    // Not a part item and without an item object: its properties.
    JobItem* plain = addItem("Q");
    plain->categoryBits = JobCategoryRectangular;
    EXPECT_EQ(actions.editItemPart(plain, 1), 1);
    EXPECT_EQ(host.propertiesOf, std::vector<JobItem*>{plain});
    JobItem stranger;
    EXPECT_EQ(actions.editItemPart(&stranger, 1), 0) << "only items of the job";
}

// The item page's part-edit switch: a job item without item object and not a part item goes to the part
// editor with it set, to its properties without it.
TEST_F(ItemActionsTest, ItemGeneralPageSwitchSendsBareItemsToThePartEditor)
{
    JobItem* item = addItem("Q");
    item->categoryBits = JobCategoryRectangular;
    for (int partEdit : {1, 0}) {
        item->extraIntC = partEdit;
        host.editorOrders.clear();
        host.propertiesOf.clear();
        EXPECT_EQ(actions.editItemPart(item, 1), 1);
        EXPECT_EQ(host.editorOrders.size(), partEdit ? 1u : 0u) << partEdit;
        EXPECT_EQ(host.propertiesOf.size(), partEdit ? 0u : 1u) << partEdit;
    }
}

// Saving item files: a folder asks for the name, No to the overwrite question asks again; an empty name
// takes the description; a name that leads out of the folder is refused and nothing is written.
TEST_F(ItemActionsTest, ItemFilesAskAndStayInTheirFolder)
{
    const String into = folder / "catalogue";
    CreateDirectoryA(into.c_str(), nullptr);
    const String existing = into.plus("/DUCT.ITM");
    WriteBytes(existing.c_str(), "old");
    std::unique_ptr<JobItem> duct(PartItem("DUCT"));
    host.fileAnswers = {existing.c_str()};
    {
        testkit::Messages answers(AnswerNo);
        const String backslash = into.plus("\\");
        EXPECT_TRUE(actions.saveItemFile(duct.get(), backslash.c_str(), 0, 0, 0, 1).isEmpty());
        ASSERT_EQ(host.fileDialogs.size(), 2u) << "No asks for another name";
        EXPECT_EQ(host.fileDialogs[0], std::string(into.c_str()) + "\\DUCT.ITM");
        EXPECT_EQ(host.fileDialogs[1], std::string(existing.c_str()));
        ASSERT_EQ(answers.count(), 1u);
        // The question is the box's text after the file it is about; its title says it is a question.
        EXPECT_EQ(answers[0].caption, DictionaryText(274));
        EXPECT_EQ(answers[0].text, std::string(existing.c_str()) + "\n\n" + DictionaryText(753));
    }
    EXPECT_EQ(ReadBytes(existing.c_str()), "old");

    host.fileDialogs.clear();
    DynPtrArray<JobItem> none(false);
    EXPECT_EQ(actions.saveItemFiles(none, "", 0, 0, 0, 1), 0);
    EXPECT_TRUE(host.fileDialogs.empty());

    DynPtrArray<JobItem> items(false);
    std::unique_ptr<JobItem> described(PartItem(""));
    described->extraText = "Plate 3";
    std::unique_ptr<JobItem> evil(PartItem("..\\evil"));
    std::unique_ptr<JobItem> slashed(PartItem("A/B"));
    items.insertAt(described.get());
    items.insertAt(evil.get());
    items.insertAt(slashed.get());
    {
        testkit::Messages shown;
        EXPECT_EQ(actions.saveItemFiles(items, into.plus("/").c_str(), 0, 0, 1, 1), 2);
        ASSERT_EQ(shown.count(), 1u);
        EXPECT_NE(shown[0].text.find(DictionaryText(9903)), std::string::npos);
    }
    EXPECT_TRUE(FileExists(into.plus("/Plate 3.ITM").c_str()));
    EXPECT_TRUE(FileExists(into.plus("/A_B.ITM").c_str()));
    EXPECT_FALSE(FileExists((folder / "evil.ITM").c_str()));
    EXPECT_FALSE(FileExists((folder / "evil.BMP").c_str()));
    CursorList<String> names;
    ListFolder(folder.path.c_str(), "*", ListFiles, names);
    for (const String& name : names)
        EXPECT_EQ(std::string(name.c_str()).find("evil"), std::string::npos) << name.c_str();
    EXPECT_EQ(host.fileListRefreshes, 1);
}

// With every stored class: the file written reloads to the item it was made from, and its picture is
// 64 x 64 (Pillow reads it, check_item_files.py).
class ItemFileRoundTrip : public ItemActionsTest {
protected:
    void SetUp() override
    {
        static bool registered = [] {
            RegisterAllPersistentClasses();
            return true;
        }();
        (void)registered;
        ItemActionsTest::SetUp();
        InstallDatabaseMerger();
    }
};

TEST_F(ItemFileRoundTrip, TheItemFileReadsBackAsItWasSaved)
{
    const String out = String(BINARY_DIR).plus("/frame/item-files/");
    File(out).createFolder();
    std::unique_ptr<JobItem> item(PartItem("Round plate", 300));
    // The scratch database has no materials: the item names none. A read gives a service code below 0 the
    // shape's, so the item has one of its own.
    item->material = item->gauge = -1;
    item->serviceCode = 0;
    item->parts.at(0)->material = item->parts.at(0)->gauge = -1;
    item->parts.at(0)->geometry->appendIsland(RoundHole(150, 150, 40));
    item->parts.at(0)->check(true);
    item->extraText = "Plate with a hole";
    const String written = actions.saveItemFile(item.get(), out.plus("Round plate.ITM").c_str(), 0, 0, 1, 0);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(FileExists(out.plus("Round plate.BMP").c_str()));
    JobItem loaded;
    ASSERT_EQ(loaded.loadFromFile(written.c_str(), 0, 2, false), 1);
    JobItem expected;
    expected.assign(*item);
    expected.itemName = "";
    expected.setState(0);
    for (JobPart* part : expected.parts)
        part->takeQuantity(part->remaining, 0);
    EXPECT_TRUE(loaded.equals(expected, true));
    ASSERT_EQ(loaded.parts.count(), 1);
    EXPECT_EQ(loaded.parts.at(0)->geometry->islandCount(), 2);
    EXPECT_STREQ(loaded.extraText.c_str(), "Plate with a hole");
}

// The DXF export: a collection folder without item files warns and writes nothing; items without made
// parts are left out with one message and the others are written (read by ezdxf, check_item_files.py).
TEST_F(ItemFileRoundTrip, TheDxfExportLeavesOutWhatHasNoParts)
{
    const String empty = folder / "Nothing.COL";
    CreateDirectoryA(empty.c_str(), nullptr);
    WriteBytes(empty.plus("/readme.txt").c_str(), "no items");
    {
        DynPtrArray<String> paths(true);
        paths.insertAt(new String(empty));
        testkit::Messages shown;
        EXPECT_EQ(actions.exportItemFilesDxf(paths), 0);
        paths.deleteAllObjects();
        ASSERT_EQ(shown.count(), 1u);
        EXPECT_EQ(shown[0].text, std::string("Nothing - ") + DictionaryText(1094) + "\n");
        EXPECT_EQ(host.folderDialogs, 0);
    }
    const String out = String(BINARY_DIR).plus("/frame/item-files/dxf/");
    File::removeFolder(out.c_str(), false);
    File(out).createFolder();
    host.folderAnswer = out.c_str();
    std::unique_ptr<JobItem> plate(PartItem("Plate/7", 200));
    plate->parts.at(0)->geometry->appendIsland(
        PolygonIsland(IslandInner, SquareCorners(20, 20, 60, false), 2));
    plate->parts.at(0)->geometry->appendIsland(RoundHole(140, 140, 30));
    plate->parts.at(0)->check(true);
    std::unique_ptr<JobItem> raw(PartItem("Raw"));
    raw->categoryBits = JobCategoryRectangular;
    raw->mode = 0;
    std::unique_ptr<JobItem> bare(new JobItem);
    bare->itemName = "Bare";
    DynPtrArray<JobItem> items(false);
    for (JobItem* item : {plate.get(), raw.get(), bare.get()})
        items.insertAt(item);
    testkit::Messages shown;
    EXPECT_EQ(actions.exportItemsDxf(items), 1);
    ASSERT_EQ(host.shownLines.size(), 1u);
    EXPECT_NE(host.shownLines[0].find("\"Raw\""), std::string::npos);
    EXPECT_NE(host.shownLines[0].find("\"Bare\""), std::string::npos);
    EXPECT_TRUE(FileExists(out.plus("Plate_7.DXF").c_str()));
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_EQ(shown[0].text, DictionaryText(1180));
}

// The remembered import type: a kind name, a comma and the file; unknown names are no kind.
TEST(ImportTypes, TheRememberedTypeNamesAKindAndAFile)
{
    struct Case {
        const char* type;
        int kind;
        const char* file;
    } cases[] = {{"NC,part1.nc", 4, "part1.nc"}, {" dxf , *.DXF", 1, "*.DXF"}, {"FILTER,", 8, ""},
                 {"PRF", 2, ""},          {"BOGUS,part1.nc", 0, "part1.nc"}, {"", 0, ""}};
    for (const Case& c : cases) {
        String file;
        EXPECT_EQ(FrameActions::ImportTypeKind(c.type, &file), c.kind) << c.type;
        EXPECT_STREQ(file.c_str(), c.file) << c.type;
    }
    EXPECT_STREQ(FrameActions::ImportTypeAfter("NC,part1.nc", 1, "a.dxf").c_str(), "DXF, a.dxf");
    EXPECT_STREQ(FrameActions::ImportTypeAfter("NC,part1.nc", 0, "a.x").c_str(), "NC, a.x");
}

// The part import's roads: one item into the editor or into an item file, several into the job, names that
// clash go to the rename dialog, and a part of two outlines becomes two items with the part check.
TEST_F(ItemActionsTest, ImportedPartsGoToTheEditorAFileOrTheJob)
{
    const String into = folder / "parts";
    CreateDirectoryA(into.c_str(), nullptr);
    host.folderAnswer = into.plus("/").c_str();
    auto importing = [this](std::vector<const char*> names) {
        host.importer = [names](DynPtrArray<JobItem>& items) {
            for (const char* name : names) {
                JobItem* item = PartItem(name);
                item->parts.at(0)->check(true);
                items.insertAt(item);
            }
            return 1;
        };
    };
    importing({"ONE"});
    {
        ImportPartsRequest request("", "", "", 0, 15);
        PartImportChoice choice;
        testkit::Messages answers(AnswerYes);
        EXPECT_EQ(actions.importParts(request, choice), 1);
        ASSERT_EQ(host.editorOrders.size(), 1u);
        EXPECT_STREQ(host.editorOrders[0].path.c_str(), into.plus("/ONE.ITM").c_str());
        EXPECT_EQ(host.editorOrders[0].closeFlags, 0x80);
        EXPECT_EQ(host.editorOrders[0].askFileName, 1);
        EXPECT_EQ(host.importKinds, std::vector<int>{15});
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers[0].text, DictionaryText(3882));
    }
    {
        ImportPartsRequest request("", "", "", 0, 15);
        PartImportChoice choice;
        testkit::Messages answers(AnswerNo);
        EXPECT_EQ(actions.importParts(request, choice), 1);
        EXPECT_EQ(host.folderDialogs, 2);
        EXPECT_TRUE(FileExists(into.plus("/ONE.ITM").c_str())) << "No saves an item file";
        EXPECT_TRUE(FileExists(into.plus("/ONE.BMP").c_str()));
    }
    {
        ImportPartsRequest request("", "", "", 1, 15);
        for (const char* name : {"A", "B", "A"})
            request.items.insertAt(PartItem(name));
        EXPECT_EQ(actions.prepareImportedItems(request, 0), 0);
        EXPECT_EQ(host.renamedGroups, (std::vector<std::vector<std::string>>{{"A", "A"}}));
        request.items.deleteAllObjects();
    }
    // Two outlines apart in one part: the part check makes them two items; without it they stay one.
    for (int check : {1, 0}) {
        ImportPartsRequest request("", "", "", 1, 15);
        JobItem* both = PartItem("TWO");
        both->parts.at(0)->geometry->appendIsland(PolygonIsland(IslandOuter, SquareCorners(200, 0, 50, true), 1));
        both->parts.at(0)->check(true);
        request.items.insertAt(both);
        EXPECT_EQ(actions.prepareImportedItems(request, check), check ? 1 : 0);
        ASSERT_EQ(request.items.count(), check ? 2 : 1);
        for (JobItem* item : request.items) {
            ASSERT_EQ(item->parts.count(), 1);
            EXPECT_EQ(item->parts.at(0)->geometry->islandCount(), check ? 1 : 2);
        }
        request.items.deleteAllObjects();
    }
}

// A parts list read quietly (the hot folder): its items join the job, its errors reach no box and go to
// the run's capture; read with someone there the errors are shown.
TEST_F(ItemActionsTest, AQuietPartsListShowsNothingAndLeavesItsErrorsWithTheRun)
{
    const String list = folder / "parts.BIF";
    WriteBytes(list.c_str(), "RECT,Panel,,0,4,,500,1000\r\nDXF,Missing,,0,1,Z:/no/such/file.DXF,,\r\n");
    {
        String capture;
        const bool was = SetUnattended(true, &capture);
        testkit::Messages shown;
        EXPECT_EQ(actions.importBifFile(list.c_str(), true), 1);
        SetUnattended(was, nullptr);
        EXPECT_EQ(shown.count(), 0u);
        EXPECT_TRUE(host.shownLines.empty());
        EXPECT_NE(std::string(capture.c_str()).find("file.DXF"), std::string::npos) << capture.c_str();
    }
    ASSERT_EQ(jobNames(), std::vector<std::string>{"Panel"});
    EXPECT_EQ(job.itemAt(0)->quantity, 4);
    EXPECT_EQ(actions.currentPartList, nullptr);
    const String failing = folder / "failing.BIF";
    WriteBytes(failing.c_str(), "DXF,Missing,,0,1,Z:/no/such/file.DXF,,\r\n");
    testkit::Messages shown;
    EXPECT_EQ(actions.importBifFile(failing.c_str(), false), 0);
    ASSERT_EQ(host.shownLines.size(), 1u);
    EXPECT_NE(host.shownLines[0].find("file.DXF"), std::string::npos);
    EXPECT_EQ(job.itemCount(), 1);
}

// Replacing: the job's item gives way; an item not of the job leaves the job as it was and the new item
// goes.
TEST_F(ItemActionsTest, ReplacingNeedsTheOldItemInTheJob)
{
    JobItem* old = addItem("OLD");
    EXPECT_EQ(actions.replaceItem(old, PartItem("NEW"), 1), 1);
    EXPECT_EQ(jobNames(), (std::vector<std::string>{"OLD", "NEW"})) << "the old one stays, recorded away";
    JobItem stranger;
    EXPECT_EQ(actions.replaceItem(&stranger, PartItem("LOST"), 1), 0);
    EXPECT_EQ(job.itemCount(), 2);
}

}  // namespace
