// The item quantities window in a main frame whose MDI client stands in for the frame: loading the file
// list's selection by kind, the focus ring, form mode, adding single items and collections, and taking a
// quantity from an existing item of the job.

#include "framework/tests/TestMdiFrame.h"
#include "windows/items/QDetailWindow.h"

#include "ItemWindowsTestKit.h"
#include "controls/StatusBar.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "windows/items/TakeFromItemDialog.h"
#include "windows/items/AttachmentGrids.h"
#include "controls/MultiboxCell.h"
#include "tables/components/ConnectorReference.h"
#include "framework/Dispatch.h"
#include "items/model/Item.h"
#include "jobs/ItemChanges.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"
#include "tables/materials/CostTable.h"
#include "database/Database.h"
#include "windows/items/CollectionListBox.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/JobItemPages.h"
#include "windows/items/ItemOptionGrid.h"
#include "windows/items/MDetailWindow.h"
#include "windows/items/ParameterGrid.h"
#include "items/model/Parameter.h"
#include "windows/items/QDetailEntries.h"
#include "windows/items/QDetailLayoutFile.h"
#include "windows/items/QDetailDigitizer.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/ItemFolderTree.h"
#include "windows/jobs/DetailListView.h"
#include "database/FilterTerm.h"
#include "foundation/Archive.h"
#include "windows/jobs/JobItemListView.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionDialog.h"
#include "geometry/Island.h"
#include "tables/machines/PartPreviewView.h"
#include "tables/machines/RectangleParts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// Stands in for the frame: an add puts the items into the job as the frame does (numbered, recorded), a
// replacement is refused unless acting is set. Every request is written down and deleted.
struct QtyFrame {
    struct Record {
        int code = 0;
        int items = 0;
        int asOneCollection = 0;
        int splitQuantities = -1;
        bool withCopy = false;
    };
    int onRequest(WindowMessage& m)
    {
        auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
        if (!FrameRequest::isLive(request))
            return 0;
        Record record;
        record.code = request->code;
        if (auto* add = dynamic_cast<AddItemsRequest*>(request)) {
            record.items = add->items.count();
            record.asOneCollection = add->asOneCollection;
            record.splitQuantities = add->splitQuantities;
            for (JobItem* item : add->items)
                job->addItem(item, true, true);
        }
        if (auto* replace = dynamic_cast<ReplaceItemRequest*>(request)) {
            record.withCopy = replace->newItem != nullptr;
            const int index = job->items.indexOf(replace->oldItem);
            if (acting && index >= 0 && replace->newItem)
                job->replaceItem(index, replace->newItem, true);
            else
                delete replace->newItem;
        }
        records.push_back(record);
        delete request;
        return 1;
    }
    Job* job = nullptr;
    bool acting = false;
    std::vector<Record> records;
};

class QDetailOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        CreateDirectoryA((scratch / "catalogue").c_str(), nullptr);
        itemtests::WriteFixtureCatalogue(scratch / "catalogue/");
        // A collection of three fittings, and one whose members all fail.
        CreateDirectoryA((scratch / "catalogue/Three.COL").c_str(), nullptr);
        for (const char* name : {"A", "B", "C"})
            itemtests::WriteFixtureFitting(scratch / (std::string("catalogue/Three.COL/") + name + ".ITM").c_str(),
                                           1010, 40);
        String ini;
        ini.format("[ITEM FOLDERS]\r\n#1#Catalogue=%scatalogue/\r\n[GENERAL]\r\nSELECTION=0\r\n", scratch.path.c_str());
        ASSERT_TRUE(testkit::WriteBytes(settingsPath.c_str(), ini.c_str()));
        ASSERT_TRUE(settings.load());
        Application* app = ControlHostApp();
        static const int images = app->loadImageCache();
        (void)images;
        app->mainWindow = nullptr;
        frame = MakeTestMdiFrame(760, client);
        stand.job = &job;
        client->addHandler(&stand, &QtyFrame::onRequest, MsgFrameRequest);
        job.opened = 1;
        wasUnattended = SetUnattended(true, &captured);
        job.revisions.insertAt(new JobRevision);
        job.resetItemTemplate();
        PumpMessages(10);
        // The window keeps its layout in the working folder: each test starts from the built layout.
        DeleteFileA(String(WorkingFolder()).plus("QDETAIL.BRX").c_str());
        beforeWindow();
        window = new QDetailWindow(client, "Quantities", &job, &settings, ~0x2000);
        handle = window->handle();
        SendMessageA(client->handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(handle), 0);
        PumpMessages(30);
        waitForLoader();
    }
    // What a fixture needs in place before the window is made.
    virtual void beforeWindow() {}
    void TearDown() override
    {
        if (IsWindow(handle))
            SendMessageA(handle, WM_CLOSE, 0, 0);
        PumpMessages(20);
        DeleteFileA(String(WorkingFolder()).plus("QDETAIL.BRX").c_str());
        client->removeHandler(&stand, &QtyFrame::onRequest, MsgFrameRequest);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
        SetUnattended(wasUnattended, nullptr);
    }
    void waitForLoader()
    {
        for (int i = 0; i < 300 && window->fileList()->loaderRunning(); ++i)
            PumpMessages(10);
        PumpMessages(20);
    }
    // Selects the rows of the files named (none: nothing selected) and loads the selection.
    void choose(std::initializer_list<const char*> names)
    {
        ItemFileList* list = window->fileList();
        list->selectOnly(-1, false);
        for (const char* name : names) {
            const int row = list->findRowByFileName(name);
            ASSERT_GE(row, 0) << name;
            list->selectItems(list->itemIndex(row), false);
        }
        // A selection reaches the window by the list's notice; none is loaded by hand.
        if (names.size() == 0)
            window->loadSelection();
        PumpMessages(20);
    }
    // The boxes shown since the window was made (unattended: each answers itself with its first button).
    std::string said() const { return captured.c_str(); }

    ScratchFolder scratch;
    String settingsPath = scratch / "FOLDERS.INI";
    ItemFolderSettings settings{settingsPath.c_str()};
    Job job;
    QtyFrame stand;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    QDetailWindow* window = nullptr;
    HWND handle = nullptr;
    String captured;
    bool wasUnattended = false;
};

TEST(QDetailEntries, KindsByExtension)
{
    struct Case {
        const char* path;
        QDetailEntry kind;
    };
    const Case cases[] = {
        {"c:/f/Taper.ITM", QDetailEntry::Item},       {"c:/f/taper.itm", QDetailEntry::Item},
        {"c:/f/Link.LNK", QDetailEntry::Item},        {"c:/f/Ducts.COL", QDetailEntry::Collection},
        {"c:/f/More.CAL", QDetailEntry::CatalogueFolder}, {"c:/f/notes.txt", QDetailEntry::None},
        {"", QDetailEntry::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(QDetailEntryOf(c.path)), int(c.kind)) << c.path;
}

TEST(QDetailEntries, CollectionValuesMultiplyAndMark)
{
    DynPtrArray<JobItem> members(true);
    for (int quantity : {1, 3}) {
        auto* member = new JobItem;
        member->quantity = quantity;
        member->itemNumber.format("M%i", quantity);
        members.insertAt(member);
    }
    members.at(1)->orderNumber = "own";
    JobItem collection;
    collection.itemName = "Run";
    collection.quantity = 2;
    collection.orderNumber = "PO-7";
    EXPECT_EQ(std::string(CollectionRowText("Run", *members.at(0)).c_str()), "1 x Run-M1");
    ApplyCollectionValues(collection, members);
    EXPECT_EQ(members.at(0)->quantity, 2);
    EXPECT_EQ(members.at(1)->quantity, 6);
    EXPECT_EQ(std::string(members.at(0)->itemNumber.c_str()), "Run-M1");
    EXPECT_EQ(std::string(members.at(0)->orderNumber.c_str()), "PO-7");
    EXPECT_EQ(std::string(members.at(1)->orderNumber.c_str()), "own") << "a member's own text stays";
    collection.quantity = -1;
    ApplyCollectionValues(collection, members);
    EXPECT_EQ(members.at(1)->quantity, 6) << "a negative collection quantity changes nothing";
}

TEST_F(QDetailOnScreen, SelectionLoadsByKind)
{
    struct Case {
        std::vector<const char*> rows;
        bool working;
        bool collection;
        bool catalogue;
        int members;
    };
    const Case cases[] = {
        {{"Taper.ITM"}, true, false, false, 0},
        {{"Link.LNK"}, true, false, false, 0},
        {{"Three.COL"}, true, true, false, 3},
        {{"More.CAL"}, true, false, true, 0},
        {{}, false, false, false, 0},
    };
    for (const Case& c : cases) {
        ItemFileList* list = window->fileList();
        list->selectOnly(-1, false);
        for (const char* name : c.rows) {
            const int row = list->findRowByFileName(name);
            ASSERT_GE(row, 0) << name;
            list->selectItems(list->itemIndex(row), false);
        }
        window->loadSelection();
        const std::string label = c.rows.empty() ? "nothing" : c.rows[0];
        EXPECT_EQ(window->workingItem() != nullptr, c.working) << label << " " << c.rows.size();
        EXPECT_EQ(window->collectionMode(), c.collection) << label;
        EXPECT_EQ(window->catalogueFolderMode(), c.catalogue) << label;
        EXPECT_EQ(window->collectionMembers().count(), c.members) << label;
    }
    choose({"Three.COL"});
    EXPECT_EQ(window->workingItem()->quantity, 1);
    EXPECT_EQ(std::string(window->workingItem()->itemName.c_str()), "Three");
    EXPECT_EQ(window->collectionList()->count(), 3);
}

TEST_F(QDetailOnScreen, CollectionWhoseItemsAllFailWarnsWithTheCount)
{
    captured = "";
    choose({"Ducts.COL"});
    EXPECT_EQ(window->workingItem(), nullptr);
    EXPECT_NE(said().find("left out (x2)"), std::string::npos) << said();
    EXPECT_EQ(said().find("(x2)"), said().rfind("(x2)")) << "said once: " << said();
}

TEST_F(QDetailOnScreen, QuantityZeroIsShownAsOne)
{
    Item* fitting = itemtests::MakeFixtureFitting(1217, 1);
    JobItem zero;
    zero.setItem(fitting);
    zero.quantity = 0;
    ASSERT_TRUE(zero.saveToFile((scratch / "catalogue/Zero.ITM").c_str(), 0));
    window->refreshFolders();
    waitForLoader();
    choose({"Zero.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    EXPECT_EQ(window->workingItem()->quantity, 1);
    EXPECT_EQ(window->shownQuantity(), 1);
}

TEST_F(QDetailOnScreen, TabWithoutAnItemWrapsThroughTheShownPanes)
{
    // Focusing the list would choose its first row; the walk keeps nothing chosen.
    window->fileList()->setSelectFirst(false);
    choose({});
    SetFocus(window->fileList()->handle());
    captured = "";
    // Files, then (the working item's panes hidden) the job items list and the tree, and round again.
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        window->runCommand(CmdQtyNextField);
        PumpMessages(10);
        visited.push_back(window->paneOf(WindowFromHandle(GetFocus())));
    }
    EXPECT_EQ(visited, (std::vector<int>{QtyPaneJobItems, QtyPaneTree, QtyPaneFiles, QtyPaneJobItems}));
    EXPECT_EQ(said().find(DictionaryText(1610)), std::string::npos) << "no question without a working item";
}

TEST_F(QDetailOnScreen, TabFromTheFilesGivesTheFirstDimensionTheKeys)
{
    choose({"Taper.ITM"});
    SetFocus(window->fileList()->handle());
    PumpMessages(20);
    window->runCommand(CmdQtyNextField);
    PumpMessages(20);
    char kind[64] = {};
    GetClassNameA(GetFocus(), kind, sizeof kind);
    EXPECT_EQ(window->paneOf(WindowFromHandle(GetFocus())), QtyPaneAttachments);
    EXPECT_EQ(std::string(kind), "Edit") << "an editor on the first value";
}

TEST_F(QDetailOnScreen, FormModeMovesTheFormRightAndCollapsesGroupC)
{
    choose({"Taper.ITM"});
    auto rule = [](Window* w) { return dynamic_cast<ProportionalDockLayoutRule*>(w->layoutRule()); };
    ASSERT_NE(rule(window->recordForm()), nullptr);
    EXPECT_EQ(rule(window->recordForm())->side(), DockBottom);
    EXPECT_TRUE(IsWindowVisible(window->attachmentsPage()->handle()));
    window->runCommand(CmdQtyFormMode);
    EXPECT_EQ(rule(window->recordForm())->side(), DockRight);
    EXPECT_DOUBLE_EQ(rule(window->recordForm())->percentage(), 75);
    EXPECT_DOUBLE_EQ(rule(window->groupC())->percentage(), 0);
    EXPECT_FALSE(IsWindowVisible(window->attachmentsPage()->handle()));
    window->runCommand(CmdQtyFormMode);
    EXPECT_EQ(rule(window->recordForm())->side(), DockBottom);
    EXPECT_DOUBLE_EQ(rule(window->recordForm())->percentage(), 40);
    EXPECT_DOUBLE_EQ(rule(window->groupC())->percentage(), 50);
    EXPECT_TRUE(IsWindowVisible(window->attachmentsPage()->handle()));
}

TEST_F(QDetailOnScreen, SameItemTwiceGivesTwoItemsWithTheNextNumber)
{
    CostsOf(GetDatabase())->rateItemsEnabled = 0;
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    JobItem* first = window->workingItem();
    EXPECT_EQ(window->addItem(false), 1);
    JobItem* second = window->workingItem();
    ASSERT_NE(second, nullptr) << "a copy stays for the next entry";
    EXPECT_NE(second, first);
    EXPECT_EQ(window->addItem(false), 1);
    ASSERT_EQ(job.items.count(), 2);
    EXPECT_EQ(job.items.at(0), first);
    EXPECT_EQ(job.items.at(1), second);
    EXPECT_EQ(job.items.at(1)->sequenceNumber, job.items.at(0)->sequenceNumber + 1);
    EXPECT_EQ(job.items.at(1)->costState, 0) << "extra over off: state 0";
    ASSERT_EQ(stand.records.size(), 2u);
    EXPECT_EQ(stand.records[0].code, AddItemsRequest::Code);
}

// An add shows the next working item without laying the panes out again: the form keeps its place and
// shows a row for each field, as it did before the add.
TEST_F(QDetailOnScreen, AnAddKeepsTheFormInItsPlaceWithItsRows)
{
    CostsOf(GetDatabase())->rateItemsEnabled = 0;
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    auto shownRows = [&] {
        int rows = 0;
        for (HWND child = GetWindow(window->recordForm()->handle(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            rows += IsWindowVisible(child) ? 1 : 0;
        return rows;
    };
    RECT before{}, after{};
    GetWindowRect(window->recordForm()->handle(), &before);
    const int rowsBefore = shownRows();
    ASSERT_GT(rowsBefore, 0);
    ASSERT_EQ(window->addItem(false), 1);
    ASSERT_EQ(window->addItem(false), 1);
    GetWindowRect(window->recordForm()->handle(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(IsWindowVisible(window->recordForm()->handle()));
    EXPECT_EQ(shownRows(), rowsBefore);
    EXPECT_EQ(job.items.count(), 2);
}

TEST_F(QDetailOnScreen, WithoutATabletTheStatusBarHasNoScalePane)
{
    // The title, revision, database and extra-over panes, then the four buttons.
    EXPECT_EQ(window->statusBar()->paneCount(), 8);
    EXPECT_EQ(window->tablet(), nullptr);
}

// A catalogue item of one flat part and no item object.
struct QDetailPartsAloneOnScreen : QDetailOnScreen {
    void beforeWindow() override
    {
        const String path = scratch / "catalogue/Plate.ITM";
        JobItem plate;
        plate.setNamesFromPath(path.c_str(), false);
        plate.addPart(MakeRectanglePart(Extent::fromBounds(0, 0, 600, 300), IslandOuter, "CT", 0), 0, 0);
        ASSERT_TRUE(plate.saveToFile(path.c_str(), 0));
    }
};

TEST_F(QDetailPartsAloneOnScreen, AnItemOfPartsAloneShowsItsFirstPart)
{
    choose({"Plate.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    ASSERT_GT(window->workingItem()->parts.count(), 0) << "the file kept its part";
    EXPECT_EQ(window->itemPaneKind(), 3);
    EXPECT_NE(window->partPreview()->part(), nullptr);
    EXPECT_TRUE(IsWindowVisible(window->partPreview()->handle()));
    // A fitting shows its model again; the part view goes.
    choose({"Taper.ITM"});
    EXPECT_EQ(window->itemPaneKind(), 2);
    EXPECT_FALSE(IsWindowVisible(window->partPreview()->handle()));
}

// An item whose fabrication time record is gone would be priced without labour: the user is asked, No
// adds nothing and keeps the working item, Yes adds it. The refused add has recalculated the item, which
// declares its connectors anew: a connector picked before the second add is the item's.
TEST_F(QDetailOnScreen, MissingCostDataAsksBeforeTheAdd)
{
    CostsOf(GetDatabase())->rateItemsEnabled = 0;
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    JobItem* working = window->workingItem();
    working->fabricationTimeIndex = -1;

    // A real box, answered No by a click.
    SetUnattended(false, nullptr);
    ModalScript script;
    script.then([&] {
        HWND box = ShownThreadDialog(nullptr);
        if (!box)
            return false;
        SaveScreenshot("quantities-cost-check");
        ClickItem(box, IDNO);
        return true;
    });
    script.start();
    EXPECT_EQ(window->addItem(false), 0);
    script.stop();
    SetUnattended(true, &captured);
    EXPECT_TRUE(script.finished()) << "the question was asked";
    EXPECT_EQ(job.items.count(), 0);
    EXPECT_TRUE(stand.records.empty()) << "no request reaches the frame";
    EXPECT_EQ(window->workingItem(), working);

    ConnectorGrid* grid = window->attachmentsPage()->connectorGrid();
    ASSERT_GE(grid->rowCount(), 1);
    ASSERT_GE(working->connectors.count(), 1);
    const int picked = working->connectors.at(0)->connectorIndex == 2 ? 1 : 2;
    grid->cell(1, 0)->intValue = picked;
    SendMessageA(grid->handle(), MsgCellChanged, 1, 0);
    EXPECT_EQ(working->connectors.at(0)->connectorIndex, picked);
    EXPECT_EQ(working->connectors.at(0)->chosenByUser, 1);

    // Yes (the unattended answer) adds it; the question named what is missing.
    captured = "";
    EXPECT_EQ(window->addItem(false), 1);
    ASSERT_EQ(job.items.count(), 1);
    EXPECT_NE(said().find("fabrication time record gives no time"), std::string::npos) << said();
    EXPECT_EQ(job.items.at(0)->connectors.at(0)->connectorIndex, picked);

    // With every record giving its value nothing is asked.
    captured = "";
    window->workingItem()->fabricationTimeIndex = 0;
    EXPECT_EQ(window->addItem(false), 1);
    EXPECT_EQ(job.items.count(), 2);
    EXPECT_EQ(said().find("fabrication time"), std::string::npos) << said();
}

TEST_F(QDetailOnScreen, EditedQuantityGoesWithTheItem)
{
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    // The record form's quantity field as the user typed 3 into it.
    RecordFormPanel* form = window->recordForm();
    ASSERT_TRUE(form->hasField(29));
    window->workingItem()->quantity = 3;
    form->load();
    EXPECT_EQ(window->addItem(false), 1);
    ASSERT_EQ(job.items.count(), 1);
    EXPECT_EQ(job.items.at(0)->quantity, 3);
}

TEST_F(QDetailOnScreen, CollectionOfThreeWithQuantityTwoAddsThreeDoubledAsOne)
{
    choose({"Three.COL"});
    ASSERT_TRUE(window->collectionMode());
    window->workingItem()->quantity = 2;
    window->recordForm()->load();
    EXPECT_EQ(window->addItem(false), 1);
    ASSERT_EQ(stand.records.size(), 1u);
    EXPECT_EQ(stand.records[0].items, 3);
    EXPECT_EQ(stand.records[0].asOneCollection, 1);
    ASSERT_EQ(job.items.count(), 3);
    for (JobItem* item : job.items)
        EXPECT_EQ(item->quantity, 2);
    EXPECT_EQ(window->collectionMembers().count(), 3) << "copies stay for the next entry";
}

TEST_F(QDetailOnScreen, TakingFromTheOnlyLargerItemAsksOnceAndARefusalLeavesTheJob)
{
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    auto* existing = new JobItem;
    existing->assign(*window->workingItem());
    ASSERT_TRUE(existing->changeQuantity(5 - existing->quantity, nullptr));
    job.items.insertAt(existing);
    auto* revision = new JobRevision;
    job.revisions.insertAt(revision);
    job.currentRevision = job.revisions.count() - 1;
    ASSERT_EQ(TakeFromCandidates(job, *window->workingItem()).size(), 1u);

    // The frame refuses: the job keeps its item and the user hears of it.
    captured = "";
    EXPECT_EQ(window->takeFromExisting(window->workingItem()), 0) << said();
    EXPECT_EQ(job.items.count(), 1);
    EXPECT_EQ(job.items.at(0), existing);
    EXPECT_EQ(existing->quantity, 5);
    ASSERT_EQ(stand.records.size(), 1u) << said();
    EXPECT_EQ(stand.records[0].code, ReplaceItemRequest::Code);
    EXPECT_TRUE(stand.records[0].withCopy);
    EXPECT_NE(said().find("x5"), std::string::npos) << "the question names the candidate's quantity";
    EXPECT_NE(said().find("did not take the change"), std::string::npos) << said();

    // The frame acts: the reduced copy takes the item's place.
    stand.acting = true;
    EXPECT_EQ(window->takeFromExisting(window->workingItem()), 1) << said();
    ASSERT_GE(job.items.count(), 1);
    JobItem* replacement = job.items.at(job.items.count() - 1);
    EXPECT_NE(replacement, existing);
    EXPECT_EQ(replacement->quantity, 4);
    EXPECT_TRUE(job.items.indexOf(existing) < 0 || existing->isAbsentInRevision(job.currentRevision));
}

// From the last item to the first; one of the new item's own mark is taken alone, wherever it stands.
TEST(QDetailEntries, TheSameMarkIsTheOnlyCandidate)
{
    Job job;
    const char* marks[] = {"A1", "B2", "C3"};
    std::vector<JobItem*> items;
    for (const char* mark : marks) {
        auto* item = new JobItem;
        item->itemName = "Run";
        item->itemNumber = mark;
        item->quantity = 4;
        job.items.insertAt(item);
        items.push_back(item);
    }
    JobItem wanted;
    wanted.itemName = "Run";
    wanted.quantity = 2;
    wanted.itemNumber = "Z9";
    EXPECT_EQ(TakeFromCandidates(job, wanted), (std::vector<JobItem*>{items[2], items[1], items[0]}));
    wanted.itemNumber = "B2";
    EXPECT_EQ(TakeFromCandidates(job, wanted), std::vector<JobItem*>{items[1]});
    wanted.quantity = 5;
    EXPECT_TRUE(TakeFromCandidates(job, wanted).empty()) << "none gives five";
}

TEST(QDetailEntries, EqualQuantityCostReplacesWithNoCopy)
{
    JobItem existing, wanted;
    existing.quantity = 2;
    wanted.quantity = 2;
    ReducedCopyFault fault = ReducedCopyFault::Quantity;
    EXPECT_EQ(ReducedCopy(existing, wanted, fault), nullptr);
    EXPECT_EQ(int(fault), int(ReducedCopyFault::None));
    existing.quantity = 5;
    JobItem* copy = ReducedCopy(existing, wanted, fault);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->quantity, 3);
    EXPECT_EQ(int(fault), int(ReducedCopyFault::None));
    delete copy;
}

// A straight run costed by its length: the run taken is shared over the existing item's pieces, which
// each get shorter and keep their count; a run that cannot be made that length is a fault, not a copy.
TEST(QDetailEntries, AMeasuredRunGivesItsLengthNotItsPieces)
{
    itemtests::RegisterItemWindowTestClasses();
    auto run = [](int quantity, double length) {
        JobItem source;
        source.setItem(itemtests::MakeFixtureFitting(1010, 40));
        source.quantity = quantity;
        EXPECT_TRUE(source.rebuild());
        std::unique_ptr<JobItem> sized(NewItemWithMeasure(source, length));
        EXPECT_TRUE(sized);
        // The measures costing takes (the job's costing is not installed here): the run's length, and the
        // whole run of all pieces in the costing record.
        if (sized) {
            sized->measures.itemMeasure = sized->itemObjectMeasure();
            sized->decideCostByMeasure();
            sized->attachmentParameters.setQuantity(sized->quantity, sized->measureInLargeUnits());
        }
        return sized;
    };
    std::unique_ptr<JobItem> existing = run(3, 3000), wanted = run(1, 1500);
    ASSERT_TRUE(existing && wanted);
    {
        // Like items for all their quantities: a run of three pieces gives to a run of one.
        Job job;
        std::unique_ptr<JobItem> same = run(3, 1500);
        ASSERT_TRUE(same);
        JobItem* inJob = same.release();
        job.items.insertAt(inJob);
        EXPECT_EQ(TakeFromCandidates(job, *wanted), std::vector<JobItem*>{inJob});
    }
    ASSERT_TRUE(TakesFromByLength(*existing));
    EXPECT_NEAR(QuantityCostOf(*existing), 9, 1e-9) << "metres of run";
    const std::string shown = TakeFromQuantityText(*existing).c_str();
    EXPECT_EQ(shown.rfind("9000", 0), 0u) << shown;
    EXPECT_NE(shown.find(" mm"), std::string::npos) << shown;

    ReducedCopyFault fault = ReducedCopyFault::Quantity;
    std::unique_ptr<JobItem> shorter(ReducedCopy(*existing, *wanted, fault));
    ASSERT_TRUE(shorter);
    EXPECT_EQ(int(fault), int(ReducedCopyFault::None));
    EXPECT_EQ(shorter->quantity, 3) << "the pieces stay";
    EXPECT_NEAR(shorter->itemObjectMeasure(), 2500, 1e-6) << "each 500 shorter";
    EXPECT_NEAR(existing->itemObjectMeasure(), 3000, 1e-6) << "the job's item is the frame's to replace";

    // A run that no longer develops cannot be shortened.
    existing->item->parameter(0)->value = std::nan("");
    EXPECT_EQ(ReducedCopy(*existing, *wanted, fault), nullptr);
    EXPECT_EQ(int(fault), int(ReducedCopyFault::Split));
}


// An existing item of just the quantity wanted: the request carries no copy, and the frame removes it.
TEST_F(QDetailOnScreen, TakingAnEqualQuantitySendsTheReplacementWithoutACopy)
{
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    auto* existing = new JobItem;
    existing->assign(*window->workingItem());
    job.items.insertAt(existing);
    job.revisions.insertAt(new JobRevision);
    job.currentRevision = job.revisions.count() - 1;
    EXPECT_EQ(window->takeFromExisting(window->workingItem()), 0) << "the stand refuses: " << said();
    ASSERT_EQ(stand.records.size(), 1u);
    EXPECT_EQ(stand.records[0].code, ReplaceItemRequest::Code);
    EXPECT_FALSE(stand.records[0].withCopy);
    EXPECT_EQ(job.items.at(0), existing) << "refused, the job keeps its item";
}

// The layout file's objects without a window: the list's settings (without a list they keep nothing), the
// panes' table, the record and the four selections on their tables.
struct LayoutObjects {
    LayoutObjects()
    {
        panes.defaults = QtyPaneDefaults;
        panes.ensureDefaults(true);
        plain.setOwner(QtyPlainFields, CataloguePairs);
        collections.setOwner(QtyCollectionFields, CataloguePairs);
        form.setOwner(QtyFormFields, CataloguePairs);
        catalogue.setOwner(QtyCatalogueFields, CataloguePairs);
        for (SelectionSet* set : {&plain, &collections, &form, &catalogue})
            set->rebuild();
    }
    QDetailLayoutObjects objects() { return {&list, &panes, &layout, &plain, &collections, &form, &catalogue}; }
    std::vector<int> ids(SelectionSet& set)
    {
        std::vector<int> out;
        set.fieldIds(out);
        return out;
    }
    DetailListSettings list;
    DetailTabList panes;
    QDetailLayout layout;
    SelectionSet plain, collections, form, catalogue;
};

TEST(QDetailLayoutFile, WrittenReadAndWrittenAgainIsTheSame)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    const String first = scratch / "QDETAIL.BRX";
    const String second = scratch / "again.brx";
    LayoutObjects written;
    written.layout.listViewKind = 1;
    written.layout.lastFolder = "c:/shop/ducts/";
    written.layout.panes[2] = 61;
    written.plain.removeField(19);
    ASSERT_EQ(WriteQDetailLayout(first.c_str(), written.objects()), 1);
    LayoutObjects read;
    ASSERT_EQ(int(ReadQDetailLayout(first.c_str(), read.objects())), int(QDetailLayoutRead::Read));
    EXPECT_EQ(read.layout.listViewKind, 1);
    EXPECT_DOUBLE_EQ(read.layout.panes[2], 61);
    EXPECT_EQ(read.ids(read.plain), written.ids(written.plain));
    ASSERT_EQ(WriteQDetailLayout(second.c_str(), read.objects()), 1);
    EXPECT_EQ(testkit::ReadBytes(first.c_str()), testkit::ReadBytes(second.c_str()));
}

TEST(QDetailLayoutFile, DamagedFilesLeaveEveryObjectAsItWas)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    const String path = scratch / "QDETAIL.BRX";
    LayoutObjects written;
    written.layout.listViewKind = 0;
    written.plain.removeField(20);
    ASSERT_EQ(WriteQDetailLayout(path.c_str(), written.objects()), 1);
    const std::string whole = testkit::ReadBytes(path.c_str());
    // A huge pane count, cut files at several lengths, and a foreign file.
    std::string bigCount = whole;
    const std::string marker(reinterpret_cast<const char*>(&DetailTabList::TypeId), 4);
    const size_t at = bigCount.find(marker);
    ASSERT_NE(at, std::string::npos);
    for (size_t i = at + 4; i < at + 64 && i + 4 <= bigCount.size(); ++i)
        if (bigCount.compare(i, 4, std::string("\x05\x00\x00\x00", 4)) == 0) {
            bigCount.replace(i, 4, std::string("\xff\xff\xff\x0f", 4));
            break;
        }
    const std::vector<std::string> files = {bigCount, whole.substr(0, whole.size() / 3), whole.substr(0, 40),
                                            std::string("\x02\x00\x00\x00garbage and more garbage", 28)};
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(testkit::WriteBytes(path.c_str(), files[i]));
        LayoutObjects read;
        const std::vector<int> before = read.ids(read.plain);
        const QDetailLayoutRead answer = ReadQDetailLayout(path.c_str(), read.objects());
        if (answer == QDetailLayoutRead::Read) {
            // Only a file cut between its selections reads: the record whole, the rest rebuilt.
            EXPECT_EQ(read.layout.listViewKind, 0) << i;
            continue;
        }
        EXPECT_EQ(int(answer), int(QDetailLayoutRead::Damaged)) << i;
        EXPECT_EQ(read.layout.listViewKind, 3) << "the record keeps its defaults " << i;
        EXPECT_EQ(read.ids(read.plain), before) << i;
        EXPECT_EQ(read.panes.count(), 5) << i;
    }
}

TEST(QDetailLayoutFile, OlderFileGivesItsFlaggedFields)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    const String path = scratch / "QDETAIL.BRX";
    {
        DetailListSettings list;
        DetailTabList fields, panes, collections, form, catalogue;
        fields.entries.insertAt(new DetailTabEntry(29, "", 1));
        fields.entries.insertAt(new DetailTabEntry(5, "", 0));
        fields.entries.insertAt(new DetailTabEntry(20, "", 1));
        collections.entries.insertAt(new DetailTabEntry(3, "", 1));
        panes.defaults = QtyPaneDefaults;
        panes.ensureDefaults(true);
        QDetailLayout layout;
        layout.listViewKind = 2;
        Archive archive(path.c_str(), ArchiveWrite, QDetailLayoutOldFileType);
        for (Persistent* part : std::initializer_list<Persistent*>{&list, &fields, &panes, &layout, &collections,
                                                                   &form, &catalogue})
            archive.writeObject(part);
        ASSERT_TRUE(archive.close());
    }
    LayoutObjects read;
    ASSERT_EQ(int(ReadQDetailLayout(path.c_str(), read.objects())), int(QDetailLayoutRead::ReadOlder));
    EXPECT_EQ(read.ids(read.plain), (std::vector<int>{29, 20}));
    EXPECT_EQ(read.ids(read.collections), (std::vector<int>{3}));
    EXPECT_EQ(read.layout.listViewKind, 2);
    // The next write is the current form.
    ASSERT_EQ(WriteQDetailLayout(path.c_str(), read.objects()), 1);
    Archive again(path.c_str(), ArchiveRead, 0, ArchiveWrongFileType);
    EXPECT_EQ(again.peekFileType(), QDetailLayoutFileType);
}

TEST_F(QDetailOnScreen, LayoutFileKeepsViewFolderAndColumnsAndADamagedOneIsSaidOnce)
{
    const String path = scratch / "QDETAIL.BRX";
    // A stored view kind of 7 is the report view; a stored folder that is gone leaves the tree alone.
    ItemFolder* shown = window->folderTree()->selectedFolder();
    window->layoutRecord().listViewKind = 7;
    window->layoutRecord().lastFolder = "c:/no/such/folder/";
    window->applySettings();
    EXPECT_EQ(window->fileList()->viewStyle(), LVS_REPORT);
    EXPECT_EQ(window->folderTree()->selectedFolder(), shown);

    // A job items column taken out (as the layout sheet does) stays out when the file is read again.
    SelectionSet& columns = window->jobItemList()->settings().columns;
    std::vector<int> ids;
    columns.fieldIds(ids);
    ASSERT_FALSE(ids.empty());
    const int removed = ids.back();
    columns.removeField(removed);
    ASSERT_EQ(window->writeLayoutFile(path.c_str()), 1);
    const std::string bytes = testkit::ReadBytes(path.c_str());
    columns.addField(removed, -1);
    EXPECT_EQ(window->readLayoutFile(path.c_str(), true), 1);
    EXPECT_FALSE(window->jobItemList()->settings().columns.contains(removed));
    ASSERT_EQ(window->writeLayoutFile(path.c_str()), 1);
    EXPECT_EQ(testkit::ReadBytes(path.c_str()), bytes) << "read and written again, the same bytes";

    captured = "";
    ASSERT_TRUE(testkit::WriteBytes(path.c_str(), bytes.substr(0, bytes.size() / 2)));
    EXPECT_EQ(window->readLayoutFile(path.c_str(), true), 0);
    EXPECT_TRUE(window->jobItemList()->settings().columns.contains(removed)) << "the default columns";
    EXPECT_EQ(window->paneOrder().count(), 5);
    EXPECT_NE(said().find("damaged"), std::string::npos) << said();
    EXPECT_EQ(said().find("damaged"), said().rfind("damaged")) << "said once: " << said();
}

// The item file list's columns are the window's: a column taken out on the layout sheet's page of them
// leaves the list at once, and the window made again from QDETAIL.BRX shows the list without it.
TEST_F(QDetailOnScreen, AFileColumnTakenOutInTheSheetStaysOutInTheNextWindow)
{
    choose({"Taper.ITM"});
    ItemFileList* list = window->fileList();
    const int columns = list->columnCount();
    ASSERT_GT(columns, 2);
    const std::string second = list->columnText(1).c_str();
    const std::string third = list->columnText(2).c_str();
    std::string pageTitle;
    ModalScript script;
    script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
        HWND sheet = ShownThreadDialog(nullptr);
        // The pane order, four field selections, then the file list's columns.
        SendMessageA(sheet, PSM_SETCURSEL, 5, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        char text[64] = {};
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = text;
        tab.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, 5, LPARAM(&tab));
        pageTitle = text;
        HWND chosen = GetDlgItem(page, SelectionDialog::ItemColumns);
        SendMessageA(chosen, LB_SETCURSEL, 1, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(SelectionDialog::ItemColumns, LBN_SELCHANGE), LPARAM(chosen));
        ClickItem(page, SelectionDialog::ItemRemove);
        SaveScreenshot("quantities-file-columns-page");
        ClickItem(sheet, IDOK);
        return true;
    });
    script.start(40, 8000);
    window->runCommand(CmdQtySettings);
    script.stop();
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(pageTitle, DictionaryText(10405));
    waitForLoader();
    EXPECT_EQ(list->columnCount(), columns - 1);
    EXPECT_EQ(std::string(list->columnText(1).c_str()), third);
    ASSERT_NE(window->workingItem(), nullptr) << "the working item stays";

    // Closed (the layout written) and made again.
    SendMessageA(handle, WM_CLOSE, 0, 0);
    PumpMessages(20);
    ASSERT_FALSE(IsWindow(handle));
    window = new QDetailWindow(client, "Quantities", &job, &settings, ~0x2000);
    handle = window->handle();
    PumpMessages(30);
    waitForLoader();
    EXPECT_EQ(window->fileList()->columnCount(), columns - 1);
    EXPECT_EQ(std::string(window->fileList()->columnText(1).c_str()), third);
    for (int c = 0; c < window->fileList()->columnCount(); ++c)
        EXPECT_NE(std::string(window->fileList()->columnText(c).c_str()), second) << c;
}

// The window over an older layout file: its flagged fields are the plain items' form, and the file is
// written in the current form when the window closes.
struct QDetailOlderLayoutOnScreen : QDetailOnScreen {
    void beforeWindow() override
    {
        const String path = String(WorkingFolder()).plus("QDETAIL.BRX");
        DetailListSettings list;
        DetailTabList fields, panes, collections, form, catalogue;
        fields.entries.insertAt(new DetailTabEntry(29, "", 1));
        fields.entries.insertAt(new DetailTabEntry(5, "", 0));
        fields.entries.insertAt(new DetailTabEntry(20, "", 1));
        panes.defaults = QtyPaneDefaults;
        panes.ensureDefaults(true);
        QDetailLayout layout;
        Archive archive(path.c_str(), ArchiveWrite, QDetailLayoutOldFileType);
        for (Persistent* part : std::initializer_list<Persistent*>{&list, &fields, &panes, &layout, &collections,
                                                                   &form, &catalogue})
            archive.writeObject(part);
        ASSERT_TRUE(archive.close());
    }
};

TEST_F(QDetailOlderLayoutOnScreen, IsReadOnceAndWrittenInTheNewFormOnClose)
{
    std::vector<int> ids;
    window->fieldSelection(0).fieldIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{29, 20}));
    const String path = String(WorkingFolder()).plus("QDETAIL.BRX");
    SendMessageA(handle, WM_CLOSE, 0, 0);
    PumpMessages(20);
    ASSERT_FALSE(IsWindow(handle));
    {
        Archive again(path.c_str(), ArchiveRead, 0, ArchiveWrongFileType);
        EXPECT_EQ(again.peekFileType(), QDetailLayoutFileType);
    }
    LayoutObjects read;
    ASSERT_EQ(int(ReadQDetailLayout(path.c_str(), read.objects())), int(QDetailLayoutRead::Read));
    EXPECT_EQ(read.ids(read.plain), (std::vector<int>{29, 20}));
}

}  // namespace

namespace {

TEST_F(QDetailOnScreen, SeveralLargerItemsAreChosenFromTheList)
{
    choose({"Taper.ITM"});
    ASSERT_NE(window->workingItem(), nullptr);
    std::vector<JobItem*> larger;
    for (int quantity : {4, 6}) {
        auto* existing = new JobItem;
        existing->assign(*window->workingItem());
        existing->itemNumber.format("E%i", quantity);
        ASSERT_TRUE(existing->changeQuantity(quantity - existing->quantity, nullptr));
        job.items.insertAt(existing);
        larger.push_back(existing);
    }
    job.revisions.insertAt(new JobRevision);
    job.currentRevision = job.revisions.count() - 1;
    stand.acting = true;
    // The chooser lists the candidates from the last; its second row (the item of 4) is taken.
    std::vector<std::string> rows;
    ModalScript script;
    script.then([&] {
        HWND dialog = ShownThreadDialog(nullptr);
        HWND list = dialog ? GetDlgItem(dialog, TakeFromItemDialog::ListId) : nullptr;
        if (!list)
            return false;
        for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
            char text[256] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
            rows.push_back(text);
        }
        SaveScreenshot("quantities-take-from-chooser");
        SendMessageA(list, LB_SETCURSEL, 1, 0);
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start();
    EXPECT_EQ(window->takeFromExisting(window->workingItem()), 1) << said();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("x 6"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("x 4"), std::string::npos) << rows[1];
    EXPECT_TRUE(larger[0]->isAbsentInRevision(job.currentRevision) || job.items.indexOf(larger[0]) < 0);
    EXPECT_FALSE(larger[1]->isAbsentInRevision(job.currentRevision));
    EXPECT_EQ(job.items.at(job.items.count() - 1)->quantity, 3);
}

}  // namespace

// The window over our tablet double (tests/wintab32, loaded through WINEDLLOVERRIDES=wintab32=n): the
// template's fields and measuring with scripted pen packets.
namespace {

constexpr unsigned PenDown = wintab::ButtonDown << 16 | 1;
const double TabletCountsPerMm = 1000 / 25.4;
const Point3 TabletOrigin(1000, 2000);

struct QDetailTablet : QDetailOnScreen {
    using Entry = void(__stdcall*)(int);
    using Queue = void(__stdcall*)(unsigned, int, int);
    void beforeWindow() override
    {
        wintab::Interface();
        module = GetModuleHandleA("wintab32.dll");
        setTablet = module ? reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "DoubleSetTablet")))
                           : nullptr;
        queue = module ? reinterpret_cast<Queue>(reinterpret_cast<void*>(GetProcAddress(module, "DoubleQueuePacket")))
                       : nullptr;
        ASSERT_TRUE(setTablet && queue) << "the tablet double was not loaded (WINEDLLOVERRIDES=wintab32=n)";
        setTablet(1);
        previousSetting = TheItemWindowSwitches().digitizerSetting;
        TheItemWindowSwitches().digitizerSetting = 2;
        TheApp()->mainWindow = frame;
    }
    void TearDown() override
    {
        QDetailOnScreen::TearDown();
        TheItemWindowSwitches().digitizerSetting = previousSetting;
    }
    // A press at template millimetres from the lower left.
    void pen(double x, double y)
    {
        queue(PenDown, int(std::lround(TabletOrigin.x + x * TabletCountsPerMm)),
              int(std::lround(TabletOrigin.y + y * TabletCountsPerMm)));
        PumpMessages(20);
    }
    // A press in a field given as printed (from the template's top left), dx, dy from the field's lower left.
    void field(double x, double y, double height, double dx, double dy) { pen(x - 10 + dx, 200 - y - height + dy); }
    // Command 7772 with the calibration dialog answered by two corner presses on template type 1 or 2.
    void switchOn(int templateType)
    {
        ModalScript script;
        script.then([&] { return FindThreadWindow("#32770") != nullptr; })
            .then([&] {
                HWND dialog = FindThreadWindow("#32770");
                SendDlgItemMessageA(dialog, 1254, CB_SETCURSEL, WPARAM(templateType - 1), 0);
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1254, CBN_SELCHANGE),
                             LPARAM(GetDlgItem(dialog, 1254)));
                queue(PenDown, int(TabletOrigin.x), int(TabletOrigin.y));
                return true;
            })
            .then([&] {
                queue(PenDown, int(std::lround(TabletOrigin.x + 265 * TabletCountsPerMm)),
                      int(std::lround(TabletOrigin.y + 190 * TabletCountsPerMm)));
                return true;
            });
        script.start();
        window->runCommand(CmdQtyDigitizer);
        script.stop();
        PumpMessages(20);
    }
    std::string focusedText()
    {
        HWND editor = nullptr;
        window->digitizerField(editor);
        char text[64] = {};
        if (editor)
            GetWindowTextA(editor, text, sizeof text);
        return text;
    }
    // The item loaded and the focus on its first dimension.
    void intoFirstDimension()
    {
        choose({"Taper.ITM"});
        SetFocus(window->fileList()->handle());
        PumpMessages(20);
        window->runCommand(CmdQtyNextField);
        PumpMessages(20);
        HWND editor = nullptr;
        ASSERT_EQ(window->digitizerField(editor), 28);
    }

    HMODULE module = nullptr;
    Entry setTablet = nullptr;
    Queue queue = nullptr;
    int previousSetting = 0;
};

TEST_F(QDetailTablet, MenuEntriesFollowTheTabletAndTheSwitch)
{
    ASSERT_NE(window->tablet(), nullptr);
    HMENU menu = window->childMenu()->handle();
    EXPECT_FALSE(GetMenuState(menu, CmdQtyDigitizer, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(menu, CmdQtyCalibrate, MF_BYCOMMAND) & MF_GRAYED);
    switchOn(1);
    EXPECT_TRUE(window->tabletActive());
    EXPECT_TRUE(GetMenuState(menu, CmdQtyDigitizer, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(window->tablet()->mouseArea().isEmpty()) << "template type 1 has a pointer area";
    window->runCommand(CmdQtyDigitizer);
    EXPECT_FALSE(window->tabletActive());
}

int& SoundsAsked()
{
    static int asked = 0;
    return asked;
}

bool CountingSoundPlayer(const char*)
{
    ++SoundsAsked();
    return true;
}

// Every item window switch of the set-up against the code that reads it: off and on, the reader answers
// differently. The quantities window stands here over the tablet double, which the digitizer row needs.
TEST_F(QDetailTablet, ItemWindowSwitchesReachTheirReaders)
{
    ItemWindowSwitches& switches = TheItemWindowSwitches();   // the set-up's own
    const ItemWindowSwitches saved = switches;
    std::unique_ptr<Item> optioned = itemtests::OptionGridItem();
    ASSERT_NE(optioned->parameter(1), nullptr);
    optioned->parameter(1)->locked.value = 1;
    const int withLocked = optioned->rebuildParameterOrder(1);
    const auto optionRows = [&] {
        ItemOptionGrid grid(window, LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)), WS_CHILD, nullptr,
                            ItemOptionGrid::GridId, optioned.get(), nullptr, false, false, false);
        return int(grid.rowOptions().size());
    };
    const auto parameterRows = [&] {
        ParameterGrid grid(window, LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)), WS_CHILD, nullptr,
                           ParameterGrid::GridId);
        grid.setItem(optioned.get(), nullptr, true, false);
        return grid.rowCount();
    };
    const auto addedSplit = [&] {
        CostsOf(GetDatabase())->rateItemsEnabled = 0;
        choose({"Taper.ITM"});
        stand.records.clear();
        window->addItem(false);
        return stand.records.empty() ? -1 : stand.records.back().splitQuantities;
    };
    const String exports = scratch / "exports";
    CreateDirectoryA(exports.c_str(), nullptr);
    switches.dxfFolder = exports;
    const auto exportedFiles = [&] {
        auto* source = new JobItem;
        EXPECT_TRUE(source->loadFromFile((scratch / "catalogue/Round straight.ITM").c_str(), 0, 0x1, true));
        ItemWindowRequest request(&job, ItemWindowRequest::RequestCommandMask);
        request.item = source;
        request.kind = 4;
        auto* detail = new MDetailWindow(client, request);
        PumpMessages(30);
        detail->accept();
        PumpMessages(30);
        int count = 0;
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA(exports.plus("/*.DXF").c_str(), &found);
        for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
            DeleteFileA(exports.plus("/").plus(found.cFileName).c_str()), ++count;
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        return count > 0 ? 1 : 0;
    };
    const auto soundsAsked = [&] {
        const ItemSoundPlayer previous = SetItemSoundPlayer(&CountingSoundPlayer);
        SoundsAsked() = 0;
        choose({"Round straight.ITM"});
        SetItemSoundPlayer(previous);
        return SoundsAsked() > 0 ? 1 : 0;
    };
    const auto tabletOpened = [&] {
        SendMessageA(handle, WM_CLOSE, 0, 0);
        PumpMessages(20);
        window = new QDetailWindow(client, "Quantities", &job, &settings, ~0x2000);
        handle = window->handle();
        PumpMessages(30);
        waitForLoader();
        return window->tablet() ? 1 : 0;
    };
    struct Row {
        const char* name;
        int32_t ItemWindowSwitches::*field;
        int32_t off, on;
        std::function<int()> read;
        int readOff, readOn;
    };
    // The option item lists 0 and 4 as they are, 2 with keep-value and 3 with locked options shown; its
    // straight has two parameters, one locked.
    const Row rows[] = {
        {"show locked options", &ItemWindowSwitches::showLockedOptions, 0, 1, optionRows, 2, 3},
        {"show keep-value options", &ItemWindowSwitches::showKeepValueOptions, 0, 1, optionRows, 2, 3},
        {"show locked parameters", &ItemWindowSwitches::showLockedParameters, 0, 1, parameterRows, withLocked - 1,
         withLocked},
        {"add items", &ItemWindowSwitches::addItemsSwitch, 0, 1, addedSplit, 0, 1},
        {"automatic DXF export", &ItemWindowSwitches::automaticDxfExport, 0, 1, exportedFiles, 0, 1},
        {"play item sounds", &ItemWindowSwitches::playItemSounds, 0, 1, soundsAsked, 0, 1},
        {"digitizer", &ItemWindowSwitches::digitizerSetting, -1, 2, tabletOpened, 0, 1},
    };
    for (const Row& row : rows) {
        switches.*row.field = row.off;
        EXPECT_EQ(row.read(), row.readOff) << row.name << " off";
        switches.*row.field = row.on;
        EXPECT_EQ(row.read(), row.readOn) << row.name << " on";
        switches.*row.field = saved.*row.field;
    }
    switches = saved;
}

TEST_F(QDetailTablet, MeasuredPairsWriteAddAndRestartReplaces)
{
    switchOn(1);
    intoFirstDimension();
    field(15, 170, 15, 10, 7);   // measuring mode on
    EXPECT_EQ(window->tablet()->eventsOn(), 1);
    // 41 mm apart at 1:50, rounded to 50: 2050.
    pen(140, 5);
    pen(181, 5);
    EXPECT_EQ(focusedText(), "2050");
    // A further pair of 20 mm adds 1000.
    pen(140, 5);
    pen(160, 5);
    EXPECT_EQ(focusedText(), "3050");
    SaveScreenshot("quantities-tablet-measured");
    // The restart field (its Return moves on to the next field): back on the dimension, the next pair
    // replaces its value.
    field(145, 40, 15, 10, 7);
    window->focusDigitizerField(28);
    PumpMessages(20);
    HWND editor = nullptr;
    ASSERT_EQ(window->digitizerField(editor), 28);
    ASSERT_NE(editor, nullptr);
    pen(140, 5);
    pen(181, 5);
    EXPECT_EQ(focusedText(), "2050");
}

TEST_F(QDetailTablet, RulerNumberGridAndCountingField)
{
    switchOn(1);
    intoFirstDimension();
    // Ruler 2 at 12.3 mm: round(12.3 x 100 / 50) x 50.
    field(17.5, 27.5, 10, 12.3, 5);
    EXPECT_EQ(focusedText(), "1250");
    // Command grid 1, cell 1: the item file list; then the number grid's strip (base 40) and the second
    // cell of the first row.
    field(80, 40, 120, 45, 115);
    EXPECT_EQ(window->tablet()->pane(), 1);
    EXPECT_EQ(GetFocus(), window->fileList()->handle());
    field(15, 40, 90, 20, 5);
    EXPECT_EQ(window->tablet()->numberBase(), 40);
    field(15, 40, 90, 20, 80);
    EXPECT_EQ(std::string(window->tablet()->typedText().c_str()), "42");
    EXPECT_EQ(window->tablet()->numberBase(), 0);
    // The quantity counts: one per click while measuring.
    choose({"Taper.ITM"});
    window->focusDigitizerField(29);
    PumpMessages(20);
    HWND editor = nullptr;
    ASSERT_EQ(window->digitizerField(editor), 29);
    field(15, 170, 15, 10, 7);
    for (int i = 0; i < 3; ++i)
        pen(140, 5);
    EXPECT_EQ(focusedText(), "3");
}

// On the job's items the number typed chooses a row, and that row's cost details open: the keys reach the
// list before the dialog, which would take them itself.
TEST_F(QDetailTablet, NumberGridOnTheJobItemsOpensTheChosenRowsCosts)
{
    CostsOf(GetDatabase())->rateItemsEnabled = 0;
    choose({"Taper.ITM"});
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(window->addItem(false), 1);
    ASSERT_EQ(job.items.count(), 2);
    // The frame shows each added item in the window's list.
    for (JobItem* item : job.items)
        window->showNewJobItem(item, 0);
    PumpMessages(20);
    switchOn(1);
    // Command grid 1, row 1, left column: the job items list.
    field(80, 40, 120, 10, 105);
    ASSERT_EQ(window->tablet()->pane(), 2);
    ASSERT_EQ(GetFocus(), window->jobItemList()->handle());
    std::string title;
    int selectedThen = -2;
    ModalScript script;
    script.then([&] {
        HWND dialog = ShownThreadDialog(nullptr);
        if (!dialog)
            return false;
        char text[128] = {};
        GetWindowTextA(dialog, text, sizeof text);
        title = text;
        selectedThen = window->jobItemList()->firstSelected();
        SaveScreenshot("quantities-tablet-cost-details");
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        return true;
    });
    script.start();
    // The number grid's second cell of its first row: 2.
    field(15, 40, 90, 20, 80);
    script.stop();
    EXPECT_EQ(std::string(window->tablet()->typedText().c_str()), "2");
    EXPECT_TRUE(script.finished()) << "the cost details opened";
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(selectedThen, 1) << "the row numbered 2 was chosen before the dialog";
}

// The status bar's pane 4 as the control shows it.
std::string ScalePaneText(QDetailWindow* window)
{
    char text[64] = {};
    SendMessageA(window->statusBar()->handle(), SB_GETTEXTA, 4, LPARAM(text));
    return text;
}

TEST_F(QDetailTablet, ScaleCellSetsTheScaleAndRoundingOfMeasuring)
{
    switchOn(1);
    EXPECT_EQ(ScalePaneText(window), "1:50") << "the tablet's scale has a pane of its own";
    bool customOnly = false;
    ModalScript script;
    script.then([&] { return FindThreadWindow("#32770") != nullptr; })
        .then([&] {
            HWND dialog = FindThreadWindow("#32770");
            customOnly = !IsWindowEnabled(GetDlgItem(dialog, 7247));
            SendDlgItemMessageA(dialog, 7261, CB_SETCURSEL, 1, 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(7261, CBN_SELCHANGE), LPARAM(GetDlgItem(dialog, 7261)));
            SetDlgItemTextA(dialog, 7260, "10");
            SaveScreenshot("quantities-tablet-scale");
            ClickItem(dialog, IDOK);
            return true;
        });
    script.start();
    // Command grid 1, last row, left column: the scale dialog.
    field(80, 40, 120, 10, 5);
    script.stop();
    EXPECT_TRUE(customOnly) << "the scale is edited only for a custom scale";
    EXPECT_EQ(window->tablet()->measure().scale, 100);
    EXPECT_EQ(window->tablet()->measure().rounding, 10);
    EXPECT_EQ(ScalePaneText(window), "1:100");
    SaveScreenshot("quantities-tablet-scale-pane");
    intoFirstDimension();
    field(15, 170, 15, 10, 7);
    pen(140, 5);
    pen(181, 5);
    EXPECT_EQ(focusedText(), "4100");
}

TEST_F(QDetailTablet, TemplateTypeTwoHasANineRowGridAndNoPointerArea)
{
    switchOn(2);
    ASSERT_TRUE(window->tabletActive());
    EXPECT_EQ(window->tablet()->chosenTemplateType(), 1);
    EXPECT_TRUE(window->tablet()->mouseArea().isEmpty());
    // 14 mm from the top, left column: row 1 of nine, cell 2, the job items list (of twelve rows it would
    // be row 2, cell 4, a field).
    field(80, 120, 67.5, 10, 67.5 - 14);
    EXPECT_EQ(window->tablet()->pane(), 2);
}

}  // namespace
