// The frame's actions without a frame: a recording host stands in for it. Adding items (the short road,
// splitting, the checks, the page road that is not there yet, the save-after-items rule), the sheets
// window's say before sheets change, AutoNest's one window, and sheet NC output with the range of numbers
// the job records.

#include "frame/FrameActions.h"
#include "frame/RunApplication.h"
#include "frame/ItemCollection.h"
#include "frame/tests/FrameActionsTestKit.h"

#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "database/Setup.h"
#include "foundation/ItemWindowRequest.h"
#include "foundation/ProgramPaths.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/TestMdiFrame.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/windows/ItemCollectionPage.h"
#include "nc/NcFileNaming.h"
#include "nc/tests/NcTestKit.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/windows/AutoNestWindow.h"
#include "nesting/windows/tests/OptionsSheetAnswer.h"
#include "tables/machines/Machine.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/PartLabel.h"
#include "tables/machines/ToolTable.h"

#include <memory>
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using frametest::ActionsRecordingHost;
using frametest::FrameActionsTest;

TEST_F(FrameActionsTest, OnePlainItemGoesInAtOnceWithoutAnyBox)
{
    AddItemsRequest request;
    JobItem* item = ReadyItem("ONE");
    request.items.insertAt(item);
    EXPECT_EQ(actions.addItems(request), 1);
    EXPECT_EQ(jobNames(), std::vector<std::string>{"ONE"});
    EXPECT_EQ(host.inserted, std::vector<JobItem*>{item}) << "the active item list shows it";
    EXPECT_EQ(actions.addedItems, 1);
    EXPECT_EQ(messages.count(), 0u);
}

// A quantity shared out as single items: names from the comma list (an empty field keeps the name before),
// or counted up, and the reference text counted with them when both switches say so.
TEST_F(FrameActionsTest, SplitQuantitiesNameEveryUnit)
{
    struct Case {
        const char* name;
        int autoNumber;
        int numberReferences;
        std::vector<std::string> names;
        std::vector<std::string> references;
    } cases[] = {
        {"A1,A2,A3", 0, 0, {"A1", "A2", "A3"}, {"R1", "R1", "R1"}},
        {"A1,,A3", 0, 0, {"A1", "A1", "A3"}, {"R1", "R1", "R1"}},
        {"A1", 0, 0, {"A1", "A1", "A1"}, {"R1", "R1", "R1"}},
        {"B07", 1, 1, {"B07", "B08", "B09"}, {"R1", "R2", "R3"}},
    };
    for (const Case& c : cases) {
        job.items.deleteAllObjects();
        host.refreshed.clear();
        db->setup().switches.adding.autoNumberNames = c.autoNumber;
        db->setup().switches.adding.numberReferences = db->setup().switches.adding.numberReferencesToo = c.numberReferences;
        AddItemsRequest request;
        request.splitQuantities = 1;
        JobItem* item = ReadyItem(c.name, 3);
        item->itemReference = "R1";
        request.items.insertAt(item);
        EXPECT_EQ(actions.addItems(request), 1) << c.name;
        EXPECT_EQ(jobNames(), c.names) << c.name;
        std::vector<std::string> references;
        for (const JobItem* added : job.items) {
            EXPECT_EQ(added->quantity, 1) << c.name;
            references.push_back(added->itemReference.c_str());
        }
        EXPECT_EQ(references, c.references) << c.name;
        ASSERT_EQ(host.refreshed.size(), 1u) << c.name;
        EXPECT_EQ(host.refreshed[0], c.names) << "the added items, not the whole job";
    }
}

// Collections that cannot go in are named in one message and dropped; the others go in.
TEST_F(FrameActionsTest, TheChecksDropOnlyTheFaultyItemsAndSayItOnce)
{
    AddItemsRequest request;
    request.items.insertAt(ReadyItem("GOOD"));
    JobItem* noCategory = ReadyItem("NOCAT");
    noCategory->categoryBits = 0;
    request.items.insertAt(noCategory);
    JobItem* undeveloped = ReadyItem("RAW");
    undeveloped->mode = 0;
    request.items.insertAt(undeveloped);
    EXPECT_EQ(actions.addItems(request), 1);
    EXPECT_EQ(jobNames(), std::vector<std::string>{"GOOD"});
    ASSERT_EQ(messages.count(), 1u);
    const std::string& text = messages[0].text;
    EXPECT_NE(text.find(TheDictionary().text(1727)), std::string::npos);
    EXPECT_NE(text.find(std::string("\nNOCAT ") + TheDictionary().text(1097) + "."), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\nRAW ") + TheDictionary().text(1401) + "."), std::string::npos) << text;
    EXPECT_EQ(messages[0].caption, TheDictionary().text(290));
    delete noCategory;
    delete undeveloped;
}

// From 16 collections on the user may add without pages: No adds them all once none waits for a material;
// an item that uses material and has none gets the item material dialog first, and when it is closed
// without a choice the whole list stays out. (Yes, and fewer collections, show the pages:
// CollectionPagesOnScreen.)
TEST_F(FrameActionsTest, ALargeListMayGoInWithoutPages)
{
    struct Case {
        int count;
        int answer;
        int withoutMaterial;   // 1: the first item uses material and has none; 2: has none, uses none
        size_t added;
        size_t boxes;
        size_t materialDialogs;
    } cases[] = {
        {16, AnswerNo, 0, 16, 1, 0},
        {16, AnswerNo, 1, 0, 1, 1},
        {16, AnswerNo, 2, 16, 1, 0},
    };
    for (const Case& c : cases) {
        job.items.deleteAllObjects();
        host.materialAsks.clear();
        testkit::Messages answers(c.answer);
        AddItemsRequest request;
        request.showPages = 1;
        for (int i = 0; i < c.count; ++i) {
            JobItem* item = ReadyItem("L");
            item->material = item->gauge = i == 0 && c.withoutMaterial ? -1 : 0;
            item->materialChosenByHand = i == 0 && c.withoutMaterial == 1 ? 1 : 0;
            request.items.insertAt(item);
        }
        actions.addItems(request);
        EXPECT_EQ(size_t(job.items.count()), c.added) << c.count << " " << c.answer;
        if (c.added == 0)
            for (JobItem* item : request.items)
        delete item;
        EXPECT_EQ(answers.count(), c.boxes) << c.count << " " << c.answer;
        EXPECT_EQ(host.materialAsks.size(), c.materialDialogs) << c.withoutMaterial;
        if (c.count >= 16)
            EXPECT_EQ(answers[0].caption, TheDictionary().text(1099));
    }
}

TEST_F(FrameActionsTest, AnEmptyCollectionFolderSaysSoAndAddsNothing)
{
    const String collection = folder / "EMPTY.COL";
    ASSERT_TRUE(CreateDirectoryA(collection.c_str(), nullptr));
    testkit::WriteBytes(collection.plus("/notes.txt").c_str(), "not an item");
    DynPtrArray<String> paths(true);
    paths.insertAt(new String(collection));
    EXPECT_EQ(actions.addItemFiles(paths), 0);
    paths.deleteAllObjects();
    EXPECT_TRUE(host.loaded.empty()) << "only item and link files are read";
    EXPECT_TRUE(job.items.isEmpty());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, std::string(collection.c_str()) + "\n\n" + TheDictionary().text(1094) + ".");
    EXPECT_TRUE(host.openedKinds.empty());
}

// One catalogue item to set up goes to the job item window instead of the job; the items of a collection
// folder without material get the item material dialog over all of them, and when it is closed without a
// choice none of them goes in and none is left behind.
TEST_F(FrameActionsTest, OneItemFileOpensInTheItemWindowAndAFolderWaitsForItsPages)
{
    const int liveBefore = itemtest::TestItem::live();
    host.loader = [](const char* path) {
        auto* item = ReadyItem(FileNamePart(path, false).c_str());
        item->setItem(new itemtest::TestItem(1));
        item->mode = String(path).find(".COL/") > 0 ? 1 : 0;
        return item;
    };
    DynPtrArray<String> paths(true);
    paths.insertAt(new String("C:/catalogue/DUCT.ITM"));
    EXPECT_EQ(actions.addItemFiles(paths), 1);
    EXPECT_EQ(host.openedKinds, std::vector<int>{4});
    EXPECT_EQ(host.openedPaths, std::vector<std::string>{"C:/catalogue/DUCT.ITM"});
    EXPECT_TRUE(job.items.isEmpty());
    paths.deleteAllObjects();

    const String collection = folder / "PLENUMS.COL";
    ASSERT_TRUE(CreateDirectoryA(collection.c_str(), nullptr));
    for (const char* name : {"B.LNK", "A.ITM", "C.TXT"})
        testkit::WriteBytes(collection.plus("/").plus(name).c_str(), "x");
    host.loaded.clear();
    paths.insertAt(new String(collection));
    EXPECT_EQ(actions.addItemFiles(paths), 0);
    paths.deleteAllObjects();
    const std::string base(collection.c_str());
    EXPECT_EQ(host.loaded, (std::vector<std::string>{base + "/A.ITM", base + "/B.LNK"})) << "item files, then links";
    EXPECT_TRUE(job.items.isEmpty());
    EXPECT_EQ(host.materialAsks, std::vector<size_t>{2});
    EXPECT_EQ(messages.count(), 0u) << "closing the dialog is answer enough";
    EXPECT_EQ(itemtest::TestItem::live(), liveBefore);
}

TEST_F(FrameActionsTest, TheJobIsSavedWhenTheSetCountOfItemsIsReached)
{
    db->setup().switches.adding.saveAfterItems = 1;
    db->setup().switches.adding.saveAfterItemsCount = 3;
    for (const char* name : {"S1", "S2"})
        EXPECT_EQ(actions.addSingleItem(ReadyItem(name), 0), 1);
    EXPECT_EQ(host.quickSaves, 0);
    EXPECT_EQ(actions.addedItems, 2);
    EXPECT_EQ(actions.addSingleItem(ReadyItem("S3"), 0), 1);
    EXPECT_EQ(host.quickSaves, 1);
    EXPECT_EQ(actions.addedItems, 0) << "the save starts the count again";

    // A split item counts every unit it became.
    AddItemsRequest request;
    request.splitQuantities = 1;
    request.items.insertAt(ReadyItem("T1,T2,T3", 3));
    EXPECT_EQ(actions.addItems(request), 1);
    EXPECT_EQ(host.quickSaves, 2);

    // Off, the count only grows.
    db->setup().switches.adding.saveAfterItems = 0;
    for (const char* name : {"U1", "U2", "U3", "U4"})
        actions.addSingleItem(ReadyItem(name), 0);
    EXPECT_EQ(host.quickSaves, 2);
    EXPECT_EQ(actions.addedItems, 4);
}

// The adding switches as a saved set-up gives them back after a start: names counted up, the job saved
// after the set count, and an imported part without material taking the job template's.
TEST_F(FrameActionsTest, ItemAddingStoredSwitches)
{
    ItemAddingSwitches& stored = db->setup().switches.adding;
    stored.autoNumberNames = 1;
    stored.saveAfterItems = 1;
    stored.saveAfterItemsCount = 2;
    stored.defaultMaterials = 1;
    db->loaded = 1;
    ASSERT_EQ(db->setup().save(), 1);
    db->setup().reset();
    ASSERT_EQ(stored.autoNumberNames, 0);
    ASSERT_EQ(db->setup().load(1), 1);

    AddItemsRequest request;
    request.splitQuantities = 1;
    request.items.insertAt(ReadyItem("Duct-1", 2));
    EXPECT_EQ(actions.addItems(request), 1);
    EXPECT_EQ(jobNames(), (std::vector<std::string>{"Duct-1", "Duct-2"}));
    EXPECT_EQ(host.quickSaves, 1);

    job.templateItem = new JobItem;
    job.templateItem->material = 3;
    job.templateItem->gauge = 4;
    JobItem imported, withOwn;
    withOwn.material = 1;
    withOwn.gauge = 2;
    actions.applyDefaultMaterial(imported);
    actions.applyDefaultMaterial(withOwn);
    EXPECT_EQ(std::pair(imported.material, imported.gauge), std::pair(3, 4));
    EXPECT_EQ(std::pair(withOwn.material, withOwn.gauge), std::pair(1, 2)) << "its own material stays";
    stored.defaultMaterials = 0;
    JobItem off;
    actions.applyDefaultMaterial(off);
    EXPECT_EQ(off.material, -1);
}

// What the job does not take stays the sender's: the job item window, answered 0, keeps its item and deletes
// it on Cancel, so the frame must not have deleted it already.
TEST_F(FrameActionsTest, ItemsTheJobDoesNotTakeStayTheSenders)
{
    const int liveBefore = itemtest::TestItem::live();
    auto senderItem = [](const char* name, int categoryBits) {
        JobItem* item = ReadyItem(name);
        item->categoryBits = categoryBits;
        item->setItem(new itemtest::TestItem(1));
        return item;
    };
    JobItem* refused = senderItem("X1", JobCategoryRectangular);
    JobItem* dropped = senderItem("X2", 0);
    JobItem* taken = senderItem("X3", JobCategoryRectangular);

    job.setLockingEnabled(1);
    ASSERT_EQ(job.canModify(nullptr), 0);
    AddItemsRequest readOnly;
    readOnly.items.insertAt(refused);
    EXPECT_EQ(actions.addItems(readOnly), 0);
    EXPECT_EQ(actions.addSingleItem(nullptr, 0), 0);

    job.setLockingEnabled(0);
    AddItemsRequest mixed;
    mixed.items.insertAt(dropped);
    mixed.items.insertAt(taken);
    EXPECT_EQ(actions.addItems(mixed), 1);
    EXPECT_EQ(jobNames(), std::vector<std::string>{"X3"});
    EXPECT_EQ(itemtest::TestItem::live(), liveBefore + 3) << "nothing of the sender's was deleted";
    delete refused;
    delete dropped;
    EXPECT_EQ(itemtest::TestItem::live(), liveBefore + 1);
}

// The sheets window is asked to go only when it shows the sheet about to change; No or a refusal stops.
TEST_F(FrameActionsTest, TheSheetsWindowHasItsSayBeforeItsSheetChanges)
{
    auto* shown = new Sheet;
    auto* other = new Sheet;
    job.sheets.insertAt(shown);
    job.sheets.insertAt(other);
    host.shownSheet = shown;

    EXPECT_EQ(actions.closeSheetView(other), 1);
    EXPECT_EQ(actions.closeSheetView(nullptr), 1);
    EXPECT_EQ(messages.count(), 0u);
    {
        testkit::Messages saysNo(AnswerNo);
        EXPECT_EQ(actions.closeAllSheetViews(), 0);
        EXPECT_EQ(host.shownSheet, shown);
        ASSERT_EQ(saysNo.count(), 1u);
        EXPECT_NE(saysNo[0].text.find(TheDictionary().text(1494)), std::string::npos);
    }
    {
        testkit::Messages saysYes(AnswerYes);
        host.sheetsWindowRefuses = true;
        EXPECT_EQ(actions.closeSheetView(shown), 0);
        ASSERT_EQ(saysYes.count(), 2u);
        EXPECT_NE(saysYes[1].text.find(TheDictionary().text(1496)), std::string::npos);
        host.sheetsWindowRefuses = false;
        EXPECT_EQ(actions.closeSheetView(shown), 1);
        EXPECT_EQ(host.shownSheet, nullptr);
    }
}

// View > The sheets window and the show request: made once on the sheet, then brought forward and moved to
// another sheet only when it shows a different one; AutoNest asks before it takes the shown sheet away.
TEST_F(FrameActionsTest, TheSheetsWindowIsMadeOnceAndShowsTheAskedSheet)
{
    auto* first = new Sheet;
    auto* second = new Sheet;
    job.sheets.insertAt(first);
    job.sheets.insertAt(second);
    struct Case {
        const char* what;
        Sheet* asked;
        std::vector<std::string> calls;
        const Sheet* shown;
    } cases[] = {
        {"no window yet", second, {"open"}, second},
        {"the window on another sheet", first, {"show 0", "activate"}, first},
        {"the window on the same sheet", first, {"activate"}, first},
        {"the menu's command", nullptr, {"activate"}, first},
    };
    for (const Case& c : cases) {
        host.sheetsWindowCalls.clear();
        EXPECT_EQ(actions.showSheetsWindow(c.asked), 1) << c.what;
        EXPECT_EQ(host.sheetsWindowCalls, c.calls) << c.what;
        EXPECT_EQ(host.shownSheet, c.shown) << c.what;
    }
    EXPECT_EQ(messages.count(), 0u);

    testkit::Messages saysNo(AnswerNo);
    actions.runAutoNest(nullptr, false);
    ASSERT_EQ(saysNo.count(), 1u);
    EXPECT_NE(saysNo[0].text.find(TheDictionary().text(1494)), std::string::npos) << saysNo[0].text;
    EXPECT_EQ(host.autoNestWindow(), nullptr) << "No keeps the shown sheet and starts no run";
    EXPECT_EQ(host.shownSheet, first);
}

// Sheet NC output through recpost, with the numbering in the scratch folder's NC.INI.
class SheetNcOutputTest : public FrameActionsTest {
protected:
    void SetUp() override
    {
        FrameActionsTest::SetUp();
        cnc = folder / "cnc";
        TheProgramPaths().addPath(PathCnc, cnc.c_str());
        File(cnc.plus("/").c_str()).createFolder();
        Machine* machine = nctest::RecpostMachine("REC");
        MachinesOf(*db).machines.insertAt(machine);
        rec = machine;
        SetEnvironmentVariableA("RECPOST_TRACE", (std::string(folder.path.c_str()) + "calls.trc").c_str());
        naming = std::make_unique<NcFileNaming>(folder.path.c_str(), 0);
        naming->nextSheetNumber = 100;
        ASSERT_TRUE(naming->save());
        host.naming = naming.get();
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("RECPOST_TRACE", nullptr);
        naming.reset();
        FrameActionsTest::TearDown();
    }
    Sheet& addSheet(const char* name)
    {
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, name), nullptr, nullptr);
        EXPECT_GT(sheet->layouts.addLayout(addPart(1, 50), Point3(10, 10), 0, true, 1, 0, 1), 0);
        sheet->assignMachine(&job, rec, nullptr);
        job.sheets.insertAt(sheet);
        return *sheet;
    }
    static DynPtrArray<Sheet> List(std::initializer_list<Sheet*> sheets)
    {
        DynPtrArray<Sheet> list(false);
        for (Sheet* sheet : sheets)
            list.insertAt(sheet);
        return list;
    }
    bool ncFile(const char* name) const { return FileExists(cnc.plus("/").plus(name).c_str()); }
    std::string ncIni() const { return testkit::ReadBytes((folder / "NC.INI").c_str()); }

    String cnc;
    Machine* rec = nullptr;
    std::unique_ptr<NcFileNaming> naming;
};

TEST_F(SheetNcOutputTest, NoSheetToOutputSaysSoAndChangesNothing)
{
    auto* empty = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "E"), nullptr, nullptr);
    job.sheets.insertAt(empty);
    const std::string before = ncIni();
    EXPECT_EQ(actions.writeSheetsNc(List({empty}), 1, 0), FrameActionStatus::NothingToDo);
    EXPECT_TRUE(shownOnce(682));
    EXPECT_EQ(host.ncOptionsShown, 0);
    EXPECT_EQ(ncIni(), before);
    EXPECT_EQ(actions.writeSheetsNc(List({empty}), 1, 1), FrameActionStatus::NothingToDo);
    EXPECT_EQ(messages.count(), 1u) << "a process is not told";
}

// The job records the range of numbers of a run only when the range says which sheets hold them.
TEST_F(SheetNcOutputTest, ARangeIsRecordedOnlyWhenItNamesItsSheets)
{
    Sheet& first = addSheet("A");
    Sheet& second = addSheet("B");
    Sheet& third = addSheet("C");
    EXPECT_EQ(actions.writeSheetsNc(List({&third}), 1, 0), FrameActionStatus::Done);
    EXPECT_TRUE(third.hasNcMachines());
    EXPECT_EQ(job.header.ncFirst, 100);
    EXPECT_EQ(job.header.ncLast, 100);

    // Two of three while the third has a program: the numbers would not be one run's.
    job.header.ncFirst = 1;
    job.header.ncLast = 0;
    host.saves = 0;
    EXPECT_EQ(actions.writeSheetsNc(List({&first, &second}), 1, 0), FrameActionStatus::Done);
    EXPECT_TRUE(ncFile("101.NC") && ncFile("102.NC"));
    EXPECT_EQ(job.header.ncFirst, 1);
    EXPECT_EQ(job.header.ncLast, 0);
    EXPECT_EQ(host.saves, 1) << "written job sheets save the job";
    EXPECT_GE(host.jobRefreshes, 1);

    // Every sheet with a program again: one run, recorded.
    EXPECT_EQ(actions.writeSheetsNc(List({&first, &second, &third}), 1, 0), FrameActionStatus::Done);
    EXPECT_EQ(job.header.ncFirst, 103);
    EXPECT_EQ(job.header.ncLast, 105);
    EXPECT_EQ(host.ncOptionsShown, 3);
}

// After a run the next number lies on the step grid through the run's first number, in NC.INI too.
TEST_F(SheetNcOutputTest, TheNextNumberFollowsTheStepGridAfterARun)
{
    naming->stepValue = 5;
    naming->save();
    Sheet& a = addSheet("A");
    Sheet& b = addSheet("B");
    Sheet& c = addSheet("C");
    EXPECT_EQ(actions.writeSheetsNc(List({&a, &b, &c}), 1, 0), FrameActionStatus::Done);
    EXPECT_TRUE(ncFile("100.NC") && ncFile("102.NC"));
    EXPECT_EQ(job.header.ncFirst, 100);
    EXPECT_EQ(job.header.ncLast, 102);
    EXPECT_EQ(job.header.ncStep, 5);
    NcFileNaming again(folder.path.c_str(), 0);
    EXPECT_EQ(again.nextSheetNumber, 105);
}

// A process reuses the job's range only when enough of it is left for the sheets still to number.
TEST_F(SheetNcOutputTest, ABatchRunReusesTheJobsRangeOnlyWhenItIsLargeEnough)
{
    Sheet& a = addSheet("A");
    Sheet& b = addSheet("B");
    Sheet& c = addSheet("C");
    job.header.ncFirst = 10;
    job.header.ncLast = 17;
    job.header.ncStep = 10;
    ASSERT_EQ(job.header.ncCount(), 10);
    ASSERT_EQ(job.header.ncSpare(), 2);
    EXPECT_EQ(actions.writeSheetsNc(List({&a, &b, &c}), 1, 1), FrameActionStatus::Done);
    EXPECT_EQ(host.ncOptionsShown, 0);
    EXPECT_TRUE(ncFile("100.NC") && ncFile("101.NC") && ncFile("102.NC")) << "numbered from NC.INI";
    EXPECT_EQ(job.header.ncFirst, 100);
}

class SheetNcOutputOnScreen : public SheetNcOutputTest {};

TEST_F(SheetNcOutputOnScreen, CancelInTheOptionsSheetLeavesEverythingAsItWas)
{
    ControlHost owner;
    host.owner = &owner;
    Sheet& a = addSheet("A");
    const std::string before = ncIni();
    ASSERT_FALSE(before.empty());
    host.realNcOptions = true;
    ModalScript script;
    HWND sheetWindow = nullptr;
    script.then([&] {
        sheetWindow = FindThreadWindow("#32770");
        return sheetWindow != nullptr;
    });
    script.then([&] {
        PostMessageA(sheetWindow, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return true;
    });
    script.start();
    EXPECT_EQ(actions.writeSheetsNc(List({&a}), 1, 0), FrameActionStatus::Cancelled);
    script.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(ncIni(), before) << "byte for byte";
    EXPECT_EQ(job.header.ncFirst, 1);
    EXPECT_EQ(job.header.ncLast, 0);
    EXPECT_FALSE(ncFile("100.NC"));
    EXPECT_FALSE(a.hasNcMachines());
    EXPECT_EQ(host.saves, 0);
}

// The run on the worker of a modal progress box, as the frame has it.
TEST_F(SheetNcOutputOnScreen, TheProgressBoxRunsTheWriter)
{
    ControlHost owner;
    host.owner = &owner;
    host.realNcProgress = true;
    Sheet& a = addSheet("A");
    Sheet& b = addSheet("B");
    EXPECT_EQ(actions.writeSheetsNc(List({&a, &b}), 1, 0), FrameActionStatus::Done);
    EXPECT_EQ(actions.currentNcWriter, nullptr);
    EXPECT_TRUE(ncFile("100.NC") && ncFile("101.NC"));
    EXPECT_EQ(job.header.ncFirst, 100);
    EXPECT_EQ(job.header.ncLast, 101);
}

TEST_F(SheetNcOutputTest, DeletingNcFilesAsksAboutTheRowsAndKeepsTheOthers)
{
    Sheet& a = addSheet("A");
    Sheet& b = addSheet("B");
    Sheet& c = addSheet("C");
    ASSERT_EQ(actions.writeSheetsNc(List({&a, &b, &c}), 1, 0), FrameActionStatus::Done);
    CursorList<int> rows;
    rows.insertAt(0);
    rows.insertAt(1);
    {
        testkit::Messages saysNo(AnswerNo);
        EXPECT_EQ(actions.deleteSheetNcFiles(rows, true, true), 1);
        ASSERT_EQ(saysNo.count(), 1u);
        EXPECT_EQ(saysNo[0].text, std::string(TheDictionary().text(2320)) + " 2 " + TheDictionary().text(2321) + "?");
        EXPECT_TRUE(ncFile("100.NC")) << "No keeps them";
    }
    testkit::Messages saysYes(AnswerYes);
    const int refreshes = host.jobRefreshes;
    EXPECT_EQ(actions.deleteSheetNcFiles(rows, true, true), 1);
    EXPECT_FALSE(ncFile("100.NC") || ncFile("101.NC"));
    EXPECT_TRUE(ncFile("102.NC"));
    EXPECT_FALSE(a.hasNcMachines() || b.hasNcMachines());
    EXPECT_TRUE(c.hasNcMachines());
    EXPECT_EQ(host.jobRefreshes, refreshes + 1);

    CursorList<int> one;
    one.insertAt(2);
    const std::string programName = c.sheetName().c_str();
    EXPECT_EQ(actions.deleteSheetNcFiles(one, true, false), 1);
    EXPECT_EQ(saysYes[saysYes.count() - 1].text,
              std::string(TheDictionary().text(2320)) + " \"" + programName + "\"?");
    EXPECT_FALSE(ncFile("102.NC"));
}

// The answers the next boxes give (Yes when the list is empty), with the for-all choice, and what they asked.
struct ScriptedBoxes {
    struct Answer {
        int answer;
        int toAll;
    };
    ScriptedBoxes() : savedMessage(TheFoundationHooks().message), savedToAll(TheFoundationHooks().messageToAll)
    {
        answers().clear();
        asked().clear();
        TheFoundationHooks().message = [](const char* text, const char*, unsigned) {
            int toAll = 0;
            return next(text, &toAll);
        };
        TheFoundationHooks().messageToAll = [](const char* text, const char*, unsigned, int* toAll) {
            return next(text, toAll);
        };
    }
    ~ScriptedBoxes()
    {
        TheFoundationHooks().message = savedMessage;
        TheFoundationHooks().messageToAll = savedToAll;
    }
    static int next(const char* text, int* toAll)
    {
        asked().push_back(text ? text : "");
        if (answers().empty())
            return AnswerYes;
        const Answer a = answers().front();
        answers().erase(answers().begin());
        if (toAll)
            *toAll = a.toAll;
        return a.answer;
    }
    static std::vector<Answer>& answers()
    {
        static std::vector<Answer> list;
        return list;
    }
    static std::vector<std::string>& asked()
    {
        static std::vector<std::string> list;
        return list;
    }
    decltype(TheFoundationHooks().message) savedMessage;
    decltype(TheFoundationHooks().messageToAll) savedToAll;
};

CursorList<int> Rows(std::initializer_list<int> rows)
{
    CursorList<int> list;
    for (int row : rows)
        list.insertAt(row);
    return list;
}

// Emptying, deleting and making remnants of the sheets of the sheet list's rows, on a job of sheets with
// NC programs written: one question for all, the sheets with NC output that the user keeps, and the
// remnants that could not be made told by count.
TEST_F(SheetNcOutputTest, TheSheetRowActionsAskOnceKeepWhatTheUserKeepsAndCountFailures)
{
    // Four sheets with NC output, Yes for all: every program goes and nothing more is asked.
    Sheet& a = addSheet("A");
    Sheet& b = addSheet("B");
    Sheet& c = addSheet("C");
    Sheet& d = addSheet("D");
    ASSERT_EQ(actions.writeSheetsNc(List({&a, &b, &c, &d}), 1, 0), FrameActionStatus::Done);
    ASSERT_TRUE(ncFile("100.NC") && ncFile("103.NC"));
    {
        ScriptedBoxes boxes;
        ScriptedBoxes::answers() = {{AnswerYes, 1}};
        EXPECT_EQ(actions.clearSheets(Rows({0, 1, 2, 3}), true, true), 4);
        EXPECT_EQ(ScriptedBoxes::asked().size(), 1u);
        for (const char* name : {"100.NC", "101.NC", "102.NC", "103.NC"})
            EXPECT_FALSE(ncFile(name)) << name;
        for (Sheet* sheet : {&a, &b, &c, &d})
            EXPECT_EQ(sheet->placedCount(), 0);
    }

    // Two rows deleted, one holding parts: the question names 1; the other's NC question is answered No,
    // so that sheet stays with its program.
    Sheet& e = addSheet("E");
    ASSERT_EQ(actions.writeSheetsNc(List({&e}), 1, 0), FrameActionStatus::Done);
    e.removeLayouts(nullptr, true);
    Sheet& f = addSheet("F");
    const int before = job.sheets.count();
    {
        ScriptedBoxes boxes;
        ScriptedBoxes::answers() = {{AnswerYes, 0}, {AnswerNo, 0}};
        const int rowE = job.sheets.indexOf(&e), rowF = job.sheets.indexOf(&f);
        EXPECT_EQ(actions.deleteSheets(Rows({rowE, rowF}), true), 1);
        ASSERT_EQ(ScriptedBoxes::asked().size(), 2u);
        EXPECT_EQ(ScriptedBoxes::asked()[0].rfind("1 ", 0), 0u) << ScriptedBoxes::asked()[0];
        EXPECT_EQ(job.sheets.count(), before - 1);
        EXPECT_GE(job.sheets.indexOf(&e), 0) << "the sheet with NC output is kept";
        EXPECT_TRUE(e.hasNcMachines());
    }

    // Remnants of three sheets, one of them named so that no remnant file can bear its name: 1 of 3.
    const String remnants = folder / "remnants";
    File(remnants.plus("/").c_str()).createFolder();
    TheProgramPaths().addPath(PathRemnants, remnants.c_str());
    Sheet& g = addSheet("G");
    Sheet& h = addSheet("BAD?NAME");
    Sheet& i = addSheet("I");
    {
        ScriptedBoxes boxes;
        const int refreshes = host.jobRefreshes;
        const CursorList<int> rows = Rows({job.sheets.indexOf(&g), job.sheets.indexOf(&h), job.sheets.indexOf(&i)});
        EXPECT_EQ(actions.createRemnants(&rows), 2);
        ASSERT_EQ(ScriptedBoxes::asked().size(), 1u);
        EXPECT_EQ(ScriptedBoxes::asked()[0], std::string(TheDictionary().text(3883)) + " (1/3).");
        EXPECT_EQ(host.jobRefreshes, refreshes + 1);
    }
}

// The sheet list's machine preparation request: it runs on the listed sheets that are still the job's,
// refreshes the job's windows only after OK, and shows nothing when none is left.
TEST_F(SheetNcOutputTest, TheSheetDialogRunsOnTheListedSheetsStillInTheJob)
{
    Sheet& a = addSheet("A");
    Sheet& b = addSheet("B");
    // Deleted from the job after the sheet list posted the request.
    std::unique_ptr<Sheet> gone(&addSheet("GONE"));
    job.sheets.removeValue(gone.get());
    struct Case {
        std::vector<Sheet*> listed;
        int answer;
        int result;
        const char* shown;   // null: no dialog
    };
    const std::vector<Case> cases = {
        {{&a, &b}, 1, 1, "A,B"},
        {{&b, gone.get()}, 1, 1, "B"},
        {{gone.get()}, 1, 0, nullptr},
        {{}, 1, 0, nullptr},
        {{&a}, 0, 0, "A"},
    };
    for (const Case& c : cases) {
        host.sheetDialogs.clear();
        host.sheetDialogAnswer = c.answer;
        const int refreshes = host.jobRefreshes;
        DynPtrArray<Sheet> listed(false);
        for (Sheet* sheet : c.listed)
            listed.insertAt(sheet);
        EXPECT_EQ(actions.showSheetDialog(listed), c.result) << c.listed.size();
        EXPECT_EQ(host.sheetDialogs, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        EXPECT_EQ(host.jobRefreshes, refreshes + c.result);
    }
    host.sheetDialogs.clear();
    Job* open = host.job;
    host.job = nullptr;
    DynPtrArray<Sheet> one(false);
    one.insertAt(&a);
    EXPECT_EQ(actions.showSheetDialog(one), 0) << "no open job";
    EXPECT_TRUE(host.sheetDialogs.empty());
    host.job = open;
}

// AutoNest keeps one window: the query answers while it exists, a second run is refused, an empty
// selection opens nothing.
// A collection folder added with pages shows its collection page; OK there adds its members with the
// collection's quantity and the collection's name before their numbers, Cancel adds nothing.
class CollectionPagesOnScreen : public FrameActionsTest {};

TEST_F(CollectionPagesOnScreen, TheCollectionPageSetsTheMembersQuantity)
{
    ControlHost owner;
    host.owner = &owner;
    host.loader = [](const char* path) {
        JobItem* item = ReadyItem(FileNamePart(path, false).c_str(), 2);
        item->material = 0;
        item->gauge = 0;
        return item;
    };
    const String collection = folder / "PLENUMS.COL";
    ASSERT_TRUE(CreateDirectoryA(collection.c_str(), nullptr));
    for (const char* name : {"A.ITM", "B.ITM"})
        testkit::WriteBytes(collection.plus("/").plus(name).c_str(), "x");
    for (bool ok : {false, true}) {
        DynPtrArray<String> paths(true);
        paths.insertAt(new String(collection));
        ModalScript script;
        HWND sheetWindow = nullptr;
        script.then([&] { return (sheetWindow = FindThreadWindow("#32770")) != nullptr; })
            .then([&] {
                HWND page = PropSheet_GetCurrentPageHwnd(sheetWindow);
                if (!page)
                    return false;
                SetDlgItemTextA(page, 4885, "3");
                if (ok)
                    SaveScreenshot("add-items-collection-page");
                PostMessageA(sheetWindow, PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
                return true;
            });
        script.start();
        EXPECT_EQ(actions.addItemFiles(paths), ok ? 1 : 0);
        script.stop();
        EXPECT_TRUE(script.finished());
        paths.deleteAllObjects();
        if (!ok) {
            EXPECT_TRUE(job.items.isEmpty()) << "Cancel adds nothing";
            continue;
        }
        ASSERT_EQ(job.items.count(), 2);
        for (const JobItem* item : job.items) {
            EXPECT_EQ(item->quantity, 6) << "2 x 3";
            EXPECT_EQ(std::string(item->itemNumber.c_str()).rfind("PLENUMS-", 0), 0u) << item->itemNumber.c_str();
        }
        EXPECT_EQ(job.items.at(0)->sequenceNumber, 1) << "the cancelled batch gave its numbers back";
    }
}

// A catalogue folder added with pages shows its catalogue page: the member typed by name is the one
// added, with the page's quantity times its own; a name that matches no member keeps the page open.
TEST_F(CollectionPagesOnScreen, TheCataloguePageAddsTheChosenMember)
{
    ControlHost owner;
    host.owner = &owner;
    host.loader = [](const char* path) {
        std::string name(FileNamePart(path, false).c_str());
        name = name.substr(0, name.find('.'));
        JobItem* item = ReadyItem(name.c_str(), 2);
        item->fileName = name.c_str();
        item->material = 0;
        item->gauge = 0;
        return item;
    };
    const String catalogue = folder / "FITTINGS.CAL";
    ASSERT_TRUE(CreateDirectoryA(catalogue.c_str(), nullptr));
    for (const char* name : {"ELBOW.ITM", "TEE.ITM"})
        testkit::WriteBytes(catalogue.plus("/").plus(name).c_str(), "x");
    DynPtrArray<String> paths(true);
    paths.insertAt(new String(catalogue));
    ModalScript script;
    HWND sheetWindow = nullptr, page = nullptr;
    bool stayedOnWrongName = false;
    script.then([&] { return (sheetWindow = FindThreadWindow("#32770")) != nullptr; })
        .then([&] {
            page = PropSheet_GetCurrentPageHwnd(sheetWindow);
            if (!page)
                return false;
            SetDlgItemTextA(page, CollectionMemberPage::NameId, "BEND");
            PostMessageA(sheetWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
            return true;
        })
        .then([&] {
            stayedOnWrongName = IsWindow(sheetWindow) && PropSheet_GetCurrentPageHwnd(sheetWindow) == page;
            SetDlgItemTextA(page, CollectionMemberPage::NameId, "tee");
            SaveScreenshot("add-items-catalogue-page");
            PostMessageA(sheetWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
            return true;
        });
    script.start();
    EXPECT_EQ(actions.addItemFiles(paths), 1);
    script.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(stayedOnWrongName) << "no member is called BEND";
    ASSERT_EQ(job.items.count(), 1);
    EXPECT_STREQ(job.items.at(0)->fileName.c_str(), "TEE");
    EXPECT_EQ(job.items.at(0)->quantity, 2);
}

// A plain item added with pages shows its new-item page; OK adds it with what the page gave it.
TEST_F(CollectionPagesOnScreen, APlainItemGetsItsNewItemPage)
{
    ControlHost owner;
    host.owner = &owner;
    AddItemsRequest request;
    request.showPages = 1;
    JobItem* item = ReadyItem("DUCT", 1);
    item->quantity = -4;
    request.items.insertAt(item);
    ModalScript script;
    HWND sheetWindow = nullptr;
    script.then([&] { return (sheetWindow = FindThreadWindow("#32770")) != nullptr; })
        .then([&] {
            if (!PropSheet_GetCurrentPageHwnd(sheetWindow))
                return false;
            SaveScreenshot("add-items-new-item-page");
            PostMessageA(sheetWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
            return true;
        });
    script.start();
    EXPECT_EQ(actions.addItems(request), 1);
    script.stop();
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(job.items.count(), 1);
    EXPECT_EQ(job.items.at(0), item);
    EXPECT_EQ(item->quantity, 0) << "a new item's negative quantity becomes none";
}

// Plain items added with pages: a sheet of new-item pages per 16 collections; Cancel on the first sheet adds
// nothing, 17 items with Yes to the pages show a sheet of 16 and then a sheet of 1.
TEST_F(CollectionPagesOnScreen, PlainItemsComeInBatchesOfSixteenPages)
{
    ControlHost owner;
    host.owner = &owner;
    for (int count : {2, 17}) {
        job.items.deleteAllObjects();
        testkit::Messages answers(AnswerYes);
        AddItemsRequest request;
        request.showPages = 1;
        for (int i = 0; i < count; ++i) {
            JobItem* item = ReadyItem("P");
            item->material = item->gauge = 0;
            request.items.insertAt(item);
        }
        std::vector<int> pagesPerSheet;
        ModalScript script;
        HWND sheetWindow = nullptr;
        auto press = [&](bool ok) {
            return [&, ok] {
                HWND shown = FindThreadWindow("#32770");
                if (!shown || shown == sheetWindow || !PropSheet_GetCurrentPageHwnd(shown))
                    return false;
                sheetWindow = shown;
                pagesPerSheet.push_back(TabCtrl_GetItemCount(PropSheet_GetTabControl(shown)));
                PostMessageA(shown, PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
                return true;
            };
        };
        if (count == 2)
            script.then(press(false));
        else
            script.then(press(true)).then(press(true));
        script.start();
        actions.addItems(request);
        script.stop();
        EXPECT_TRUE(script.finished()) << count;
        if (count == 2) {
            EXPECT_TRUE(job.items.isEmpty()) << "Cancel adds nothing";
            EXPECT_EQ(pagesPerSheet, std::vector<int>{2});
            EXPECT_EQ(answers.count(), 0u);
            for (JobItem* item : request.items)
                delete item;
        } else {
            EXPECT_EQ(pagesPerSheet, (std::vector<int>{16, 1}));
            EXPECT_EQ(job.items.count(), 17);
            EXPECT_EQ(answers.count(), 1u) << "the large-list question";
        }
    }
}

class AutoNestActionOnScreen : public FrameActionsTest {
protected:
    void SetUp() override
    {
        FrameActionsTest::SetUp();
        ControlHostApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(600, client);
        messages.listen();
        host.client = client;
        PumpMessages(10);
    }
    void TearDown() override
    {
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
        FrameActionsTest::TearDown();
    }
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    OptionsSheetAnswer confirmed{PSBTN_OK};
};

TEST_F(AutoNestActionOnScreen, OneWindowAtATimeAndTheQueryFollowsIt)
{
    DynPtrArray<JobItem> none(false);
    EXPECT_EQ(actions.runAutoNest(&none, false), FrameActionStatus::NothingToDo);
    EXPECT_EQ(host.autoNestWindowsMade, 0);
    EXPECT_EQ(actions.isAutoNestRunning(), 0);

    // A job without parts: the run ends at once, its window stays for the user to read.
    EXPECT_EQ(actions.runAutoNest(nullptr, false), FrameActionStatus::Done);
    ASSERT_NE(host.autoNest, nullptr);
    PumpMessages(20);
    EXPECT_EQ(actions.isAutoNestRunning(), 1);
    EXPECT_EQ(actions.runAutoNest(nullptr, false), FrameActionStatus::Failed);
    EXPECT_EQ(host.autoNestWindowsMade, 1);

    DestroyWindow(host.autoNestHandle);
    PumpMessages(10);
    EXPECT_EQ(actions.isAutoNestRunning(), 0);

    // A process's run opens and closes its window within the call.
    actions.runAutoNest(nullptr, true);
    EXPECT_EQ(host.autoNestWindowsMade, 2);
    EXPECT_EQ(actions.isAutoNestRunning(), 0);
}

} // namespace

// The job's separately formed parts: a round straight whose blank carries its diameter and the angle 90,
// developed with its formed parts kept apart or not, in a metric and an imperial installation. Each formed
// part gets a program of its own numbered from LATHE.INI, through recpost (whose trace shows the lathe
// call) and zovizpost (a program the outside readers check against the blank's developed size).
class JobNcOutputTest : public SheetNcOutputTest {
protected:
    void SetUp() override
    {
        SheetNcOutputTest::SetUp();
        lathe = std::make_unique<NcFileNaming>(folder.path.c_str(), NcFileNaming::LatheKind);
        lathe->nextSheetNumber = 500;
        ASSERT_TRUE(lathe->save());
        host.partQuestions = [this](SheetNcWriter::Questions& questions) {
            questions.notice = [](const char*, const char*, unsigned) {};
            questions.savePath = [this](String& path, const char*) {
                proposed.push_back(FileNamePart(path.c_str(), false).c_str());
                return true;
            };
        };
    }
    void TearDown() override
    {
        GetDatabase().setup().unitSystem = 0;
        lathe.reset();
        SheetNcOutputTest::TearDown();
    }
    // The straight of the diameter and length, developed into the job.
    JobItem* addStraight(double diameter, double length, int formedApart)
    {
        auto* item = new JobItem;
        item->itemName = "STRAIGHT";
        item->material = item->gauge = 0;
        item->quantity = 1;
        auto straight = std::make_unique<ItemClass1010>(40);
        straight->setParameter(0, diameter);
        straight->setParameter(1, length);
        straight->ensureCalculated();
        item->setItem(straight.release());
        item->separateFormedParts = formedApart;
        item->redeclareAttachments();
        EXPECT_EQ(item->item->buildParts(0, nullptr), 1);
        item->takePartsFromItem(item->item, 1, 6);
        job.items.insertAt(item);
        return item;
    }
    static PartLabel* Record(const JobPart* part)
    {
        return part && part->geometry ? dynamic_cast<PartLabel*>(part->geometry->attachment) : nullptr;
    }
    std::string latheIni() const { return testkit::ReadBytes((folder / "LATHE.INI").c_str()); }
    std::vector<std::string> trace() const
    {
        std::vector<std::string> lines;
        std::ifstream in(std::string(folder.path.c_str()) + "calls.trc");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::unique_ptr<NcFileNaming> lathe;
    std::vector<std::string> proposed;
};

TEST_F(JobNcOutputTest, EveryFormedPartGetsItsProgramFromTheLatheNumbering)
{
    const ItemModelHooks saved = TheItemModelHooks();
    RegisterItemAttachments();
    TheItemModelHooks().materialThickness = [](int, int, double& thickness) {
        thickness = 0.6;
        return true;
    };
    struct Case {
        int imperial;
        double diameter, length;
    } cases[] = {{0, 400, 1200}, {1, 16, 48}};
    for (const Case& c : cases) {
        const std::string name = c.imperial ? "imperial" : "metric";
        GetDatabase().setup().unitSystem = c.imperial;
        job.items.deleteAllObjects();
        testkit::Messages::shown().clear();
        host.ncOptionsShown = 0;

        // Not kept apart: nothing to write, said once, LATHE.INI as it was.
        addStraight(c.diameter, c.length, 0);
        const std::string before = latheIni();
        EXPECT_EQ(actions.writeJobNc(0), FrameActionStatus::NothingToDo) << name;
        EXPECT_TRUE(shownOnce(682)) << name;
        EXPECT_EQ(latheIni(), before) << name << ": byte for byte";
        EXPECT_EQ(host.ncOptionsShown, 0);

        job.items.deleteAllObjects();
        JobItem* item = addStraight(c.diameter, c.length, 1);
        std::vector<JobPart*> formed;
        for (JobPart* part : item->parts)
            if (Record(part) && Record(part)->mode == 5)
                formed.push_back(part);
        ASSERT_FALSE(formed.empty()) << name << ": the blank is formed apart";
        ASSERT_EQ(item->formedPieces(), int(formed.size()));
        DeleteFileA((std::string(folder.path.c_str()) + "calls.trc").c_str());
        proposed.clear();
        job.header.latheFirst = 1;
        job.header.latheLast = 0;
        host.ncOptionsShown = 0;
        const int first = lathe->nextSheetNumber = NcFileNaming(folder.path.c_str(), 5).nextSheetNumber;
        EXPECT_EQ(actions.writeJobNc(0), FrameActionStatus::Done) << name;
        EXPECT_EQ(host.ncOptionsShown, 1);
        const int n = int(formed.size());
        ASSERT_EQ(int(proposed.size()), n);
        for (int i = 0; i < n; ++i) {
            const std::string file = std::to_string(first + i) + ".NC";
            EXPECT_EQ(proposed[size_t(i)], file) << name;
            EXPECT_TRUE(ncFile(file.c_str())) << name;
            EXPECT_EQ(Record(formed[size_t(i)])->number, first + i) << name;
            EXPECT_STREQ(FileNamePart(Record(formed[size_t(i)])->labelText().c_str(), false).c_str(), file.c_str());
        }
        EXPECT_EQ(job.header.latheFirst, first) << name;
        EXPECT_EQ(job.header.latheLast, first + n - 1) << name;
        EXPECT_EQ(NcFileNaming(folder.path.c_str(), 5).nextSheetNumber, first + n) << "LATHE.INI moved on";
        EXPECT_EQ(NcFileNaming(folder.path.c_str(), 0).nextSheetNumber, 100) << "NC.INI did not";
        // The plug-in heard a lathe program of half the record's diameter.
        char lathe[80];
        std::snprintf(lathe, sizeof lathe, "PPLActivateLathe [1 %g]", Record(formed[0])->value / 2);
        const std::vector<std::string> calls = trace();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(lathe)), n) << name << ": " << lathe;
        EXPECT_NEAR(Record(formed[0])->value, c.diameter, c.diameter * 0.05) << name;

        // A second, unattended run reuses the recorded range: the same programs, nothing asked, the numbering
        // where it was.
        const std::string after = latheIni();
        proposed.clear();
        EXPECT_EQ(actions.writeJobNc(1), FrameActionStatus::Done) << name;
        EXPECT_EQ(host.ncOptionsShown, 1) << "not shown again";
        EXPECT_TRUE(proposed.empty());
        EXPECT_EQ(latheIni(), after) << name;
        EXPECT_EQ(job.header.latheFirst, first);
        EXPECT_EQ(job.header.latheLast, first + n - 1);
        EXPECT_EQ(Record(formed[0])->number, first);
    }
    TheItemModelHooks() = saved;
}

// The item page's mark on a developed straight, the job saved and opened again: NC Output for the Job writes
// the blank's lathe program from LATHE.INI; unmarked the same job has nothing to write.
TEST_F(JobNcOutputTest, ItemGeneralPageSwitchesSurviveTheJobFile)
{
    // The job file holds the item object and the parts' records by class.
    static const int registered = RegisterAllPersistentClasses();
    ASSERT_EQ(registered, 1);
    const ItemModelHooks saved = TheItemModelHooks();
    RegisterItemAttachments();
    TheItemModelHooks().materialThickness = [](int, int, double& thickness) {
        thickness = 0.6;
        return true;
    };
    const String path = folder / "Marked.BXJ";
    for (int apart : {1, 0}) {
        job.items.deleteAllObjects();
        JobItem* item = addStraight(400, 1200, 0);
        ASSERT_EQ(item->formedPieces(), 0);
        item->setFormedPartsApart(apart);
        ASSERT_EQ(job.writeFile(nullptr, path.c_str(), false), 1);
        job.items.deleteAllObjects();
        // The fixture's tables are the shop's: reading the job merges its records into them.
        db->loaded = 1;
        Job reread;
        reread.setLockingEnabled(0);
        ASSERT_EQ(reread.load(nullptr, path.c_str()), 1);
        job.items.appendAll(reread.items);
        reread.items.setSize(0);
        ASSERT_EQ(job.items.count(), 1);
        EXPECT_EQ(job.items.at(0)->separateFormedParts, apart);
        ASSERT_EQ(GetDatabase().currentMachine(), rec) << "the shop's tables stay as they are";
        proposed.clear();
        const int first = NcFileNaming(folder.path.c_str(), 5).nextSheetNumber;
        if (!apart) {
            EXPECT_EQ(actions.writeJobNc(1), FrameActionStatus::NothingToDo);
            continue;
        }
        EXPECT_EQ(actions.writeJobNc(0), FrameActionStatus::Done);
        ASSERT_FALSE(proposed.empty());
        EXPECT_EQ(proposed[0], std::to_string(first) + ".NC");
        EXPECT_TRUE(ncFile(proposed[0].c_str()));
        EXPECT_EQ(NcFileNaming(folder.path.c_str(), 5).nextSheetNumber, first + int(proposed.size()));
    }
    TheItemModelHooks() = saved;
}

// Keeping one item of a three-item collection deletes the other two, whichever position it holds; an item
// that is not the collection's changes nothing.
TEST(ItemCollectionKeepOnly, EachPositionKeepsItselfAndDeletesTheOthers)
{
    for (int kept = 0; kept < 3; ++kept) {
        const int liveBefore = itemtest::TestItem::live();
        {
            ItemCollection collection("C:/catalogue/Three.COL");
            JobItem* items[3];
            for (JobItem*& item : items) {
                item = new JobItem;
                item->setItem(new itemtest::TestItem(1));
                collection.items.insertAt(item);
            }
            JobItem stranger;
            EXPECT_EQ(collection.keepOnly(&stranger), 0);
            EXPECT_EQ(collection.items.count(), 3);
            EXPECT_EQ(collection.keepOnly(items[kept]), 1);
            ASSERT_EQ(collection.items.count(), 1) << kept;
            EXPECT_EQ(collection.items.at(0), items[kept]);
            EXPECT_EQ(itemtest::TestItem::live(), liveBefore + 1) << kept;
        }
        EXPECT_EQ(itemtest::TestItem::live(), liveBefore);
    }
}
