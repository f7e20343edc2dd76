// The items view in a main frame whose MDI client records the requests: the job item list's rows, filter,
// pictures and menu, the sheet list's thumbnails and DXF files, the cost record bar's order, detail.brx,
// and the typed commands as console transcripts.

#include "framework/tests/TestMdiFrame.h"
#include "windows/items/ItemsView.h"

#include "ItemWindowsTestKit.h"
#include "controls/ComboBox.h"
#include "controls/ShellModeWindow.h"
#include "controls/TabWindow.h"
#include "database/FilterTerm.h"
#include "controls/tests/ControlHost.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "costing/tables/CostRecordDialogs.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobTotals.h"
#include "foundation/Hooks.h"
#include "foundation/Archive.h"
#include "jobs/JobPart.h"
#include "nesting/Sheet.h"
#include "nesting/NestLayout.h"
#include "controls/TextOutputWindow.h"
#include "geometry/Island.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/CostTable.h"
#include "windows/items/CostRecordBar.h"
#include "windows/jobs/DuplicateItemsDialog.h"
#include "windows/jobs/JobItemListView.h"
#include "windows/jobs/PartCheckDialog.h"
#include "controls/InputDialog.h"
#include "controls/ProgressBox.h"
#include "geometry/Island.h"
#include "geometry/tests/IslandTestKit.h"
#include "jobs/ItemChanges.h"
#include "database/ConditionWording.h"
#include "windows/items/ConditionFilterDialog.h"
#include "jobs/windows/SpecificationsDialog.h"
#include "tables/components/PartLabel.h"
#include "windows/jobs/SheetListView.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// Stands in for the frame: every request written down (code and the items or rows it carries) and
// deleted; code 24 answered with autoNest.
struct ListRecorder {
    // What one request carried, copied out because the request is deleted before a test looks.
    // Which vectors are filled depends on the request's type; the others stay empty, and a type
    // none of the casts below matches leaves its code alone.
    struct Record {
        int code = 0;
        std::vector<JobItem*> items;
        std::vector<int> rows;
        std::vector<std::string> names;
        std::vector<int> numbers;
        std::vector<double> measures;
    };
    // Handler for MsgFrameRequest, added to the MDI client in SetUp. The request travels as a bare
    // pointer in lParam and this handler takes it over: its contents are copied, then it is
    // deleted. The item pointers kept in a record still belong to the job, so tests compare them
    // by identity.
    int onRequest(WindowMessage& m)
    {
        auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
        // The pointer arrives as a plain number, so it is asked for before anything behind it is
        // read. A request that is no longer live is neither recorded nor deleted.
        if (!FrameRequest::isLive(request))
            return 0;
        Record record;
        record.code = request->code;
        auto takeItems = [&](const DynPtrArray<JobItem>& list) {
            for (JobItem* item : list)
                record.items.push_back(item);
        };
        auto takeRows = [&](const CursorList<int>& list) {
            // The cast lets at() be called through the const reference; the rows are read and left
            // as they are.
            for (int i = 0; i < list.count(); ++i)
                record.rows.push_back(const_cast<CursorList<int>&>(list).at(i));
        };
        if (auto* r = dynamic_cast<EditItemsRequest*>(request))
            takeItems(r->items);
        if (auto* r = dynamic_cast<AutoNestRequest*>(request))
            takeItems(r->items);
        if (auto* r = dynamic_cast<RemoveItemsRequest*>(request))
            takeRows(r->rows);
        if (auto* r = dynamic_cast<ExportSelectionRequest*>(request))
            takeRows(r->rows);
        if (auto* r = dynamic_cast<ReplaceItemRequest*>(request)) {
            // The frame would put the new item in the old one's place; here its quantity and measure are kept.
            record.items.push_back(r->oldItem);
            record.numbers.push_back(r->newItem->quantity);
            record.measures.push_back(r->newItem->itemObjectMeasure());
            // The request hands over a finished new item and no job takes it here, so it is
            // deleted once its numbers are noted. The old item is still in the job and must not be
            // deleted.
            delete r->newItem;
        }
        if (auto* r = dynamic_cast<ShowNcProgramRequest*>(request))
            record.names.push_back(r->path.c_str());
        if (auto* r = dynamic_cast<EditItemPartRequest*>(request)) {
            record.items.push_back(r->item);
            record.numbers.push_back(r->target);
        }
        if (auto* r = dynamic_cast<AddItemsRequest*>(request)) {
            // The frame would take the copies into the job; here their names and numbers are kept.
            for (JobItem* item : r->items) {
                record.names.push_back(item->itemName.c_str());
                record.numbers.push_back(item->sequenceNumber);
                // The copies have no other owner in the tests. Their names were copied into
                // std::string above and so outlive them.
                delete item;
            }
        }
        // The code is read before the delete because it decides the answer afterwards.
        const int code = request->code;
        delete request;
        // The query is answered without leaving a record. Building a menu asks it, so recording it
        // would upset the tests that count the records after a command.
        if (code == AutoNestQueryRequest::Code)
            return autoNest;
        records.push_back(record);
        return 1;
    }
    std::vector<Record> records;
    // The answer to the query for a running automatic nesting; 0 unless a test sets it before it
    // builds a menu.
    int autoNest = 0;
};

// A 24-bit bitmap file of one colour, as a picture of an item file.
bool WriteBitmap(const char* path, int side, Colour colour)
{
    // Bitmap rows are padded to a multiple of four bytes. A side of 32 gives 96 bytes and needs no
    // padding; a side of 5 would give 15, rounded up to 16.
    const int row = (side * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. The bytes start at zero, so
    // header fields not written below, such as the compression, read as zero, which means plain
    // uncompressed pixels.
    std::string bytes(54 + size_t(row * side), '\0');
    // Writes the low n bytes of a value, lowest first, as the bitmap headers want them: 54 over
    // four bytes becomes 54, 0, 0, 0.
    auto put = [&](size_t at, uint32_t value, int n) {
        for (int i = 0; i < n; ++i)
            bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, uint32_t(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(side), 4);
    // A positive height means the rows are stored from the bottom up. With one colour throughout
    // the direction makes no difference to the picture.
    put(22, uint32_t(side), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const size_t at = 54 + size_t(y * row + x * 3);
            // A 24-bit pixel is stored blue, green, red.
            bytes[at] = char(colour.blue());
            bytes[at + 1] = char(colour.green());
            bytes[at + 2] = char(colour.red());
        }
    return testkit::WriteBytes(path, bytes);
}

// A rectangle from the origin to w by h, used as the outline of a Sheet. Its name matters: the DXF
// test gets its file names from it.
Part* SheetOutline(double w, double h, const char* name)
{
    Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0);
    part->name = name;
    return part;
}

// Each test gets its own frame, recorder, empty job and scratch folder. A test fills the job with
// addItem and addSheet, calls open() to put the view on screen and then drives it. Items added or
// removed after open() appear in the list once updateRows() has run. Commands reach the recorder
// as posted requests, so a test pumps messages before it reads the records.
class ItemsViewOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        Application* app = ControlHostApp();
        app->mainWindow = nullptr;
        frame = MakeTestMdiFrame(700, client);
        // The recorder listens before any view exists, so a request sent while a view opens is
        // taken and deleted as well.
        client->addHandler(&recorder, &ListRecorder::onRequest, MsgFrameRequest);
        job.opened = 1;
        PumpMessages(10);
    }
    void TearDown() override
    {
        // view stays non-null after a test has closed its window, so the stored handle is asked
        // whether there is still something to close. Asking view for its handle here would mean
        // going through an object that may have gone with its window.
        if (view && IsWindow(viewHandle))
            SendMessageA(viewHandle, WM_CLOSE, 0, 0);
        // Messages are run before the handler is removed, so requests posted while the view closed
        // still reach the recorder, which deletes them.
        PumpMessages(20);
        client->removeHandler(&recorder, &ListRecorder::onRequest, MsgFrameRequest);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        // These pointers belong to the application, which outlives the test. Left alone they would
        // point at the frame just destroyed.
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
    }

    // Builds an item of quantity 1 and appends it to the job. The fitting is set before rebuild(),
    // which needs it to develop the parts. A test that takes the item out again with
    // removeAt(index, false) has to delete it itself.
    JobItem* addItem(const char* name, int classId = 1217, int pattern = 1)
    {
        auto* item = new JobItem;
        item->setItem(itemtests::MakeFixtureFitting(classId, pattern));
        item->itemName = name;
        item->quantity = 1;
        item->rebuild();
        job.items.insertAt(item, -1);
        return item;
    }
    // Appends a sheet of fixed height 1250. Calls with the same name and width give equal sheets,
    // which the thumbnail test relies on.
    Sheet* addSheet(const char* name, double width = 2500)
    {
        auto* sheet = new Sheet(0, 0, SheetOutline(width, 1250, name), new PartList, nullptr);
        job.sheets.insertAt(sheet, -1);
        return sheet;
    }
    // Opens the view on the job with its files in the scratch folder. The default flags give both
    // tabs and the cost bar; ItemsViewSheetsTab gives the sheets tab alone. May be called again
    // after the first view was closed.
    void open(int flags = -1)
    {
        view = new ItemsView(client, "Items", &job, scratch.path.c_str(), flags);
        viewHandle = view->handle();
        SendMessageA(client->handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(viewHandle), 0);
        PumpMessages(30);
        // The background icon pass is stopped so that pictures are made when a test asks for them
        // and not at some moment in between. A later updateRows() starts a pass again.
        view->itemList()->stopIconWorker();
    }
    // The names of the job item list's rows in display order.
    std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        JobItemListView* list = view->itemList();
        for (int row = 0; row < list->itemCount(); ++row)
            names.push_back(static_cast<JobItemRow*>(list->itemAt(row))->itemName.c_str());
        return names;
    }
    // Replaces the selection with the given display rows. The first call clears what was selected
    // and the loop adds row by row. A display row is turned into the list's own item index first,
    // since the two need not agree once the list is sorted.
    void select(std::initializer_list<int> rows)
    {
        JobItemListView* list = view->itemList();
        list->selectOnly(-1, false);
        for (int row : rows)
            list->selectItems(list->itemIndex(row), false);
    }
    // What the command printed, its lines joined by '\n' and led by one.
    std::string typed(const char* line)
    {
        // Whether the view knew the command is dropped here, so an unknown command has to be
        // tested by calling runTypedCommand directly.
        const std::string text =
            itemtests::TypedTranscript(frame, [&](Window* console) { view->runTypedCommand(console, line); });
        return text;
    }

    // Members are destroyed in reverse order, so the folder goes last, after the job and the
    // recorder.
    ScratchFolder scratch;
    Job job;
    ListRecorder recorder;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    ItemsView* view = nullptr;
    // Kept beside view so that TearDown can ask Windows about the window without touching the
    // view.
    HWND viewHandle = nullptr;
};

// With both tabs, 0 is the items list and 1 the sheet list. Next from 0 gives 1, and next from 1
// comes round to 0.
TEST_F(ItemsViewOnScreen, ViewReachesBothTabsAndTabWraps)
{
    addItem("Taper");
    addSheet("S1");
    open();
    EXPECT_EQ(view->currentTab(), 0);
    EXPECT_EQ(view->itemList()->itemCount(), 1);
    view->runCommand(CmdItemsViewNextTab);
    EXPECT_EQ(view->currentTab(), 1);
    EXPECT_EQ(view->sheetList()->itemCount(), 1);
    view->runCommand(CmdItemsViewNextTab);
    EXPECT_EQ(view->currentTab(), 0);
}

// Without the items tab the sheet list moves up to index 0, so code that shows it must ask
// sheetsTabIndex(). Where both tabs exist, as in the other tests, showTab(1) reaches it.
TEST_F(ItemsViewOnScreen, SheetsOnlyViewHasOneTabAndNoBarCommand)
{
    addSheet("S1");
    open(ItemsViewSheetsTab);
    EXPECT_EQ(view->tabs()->itemCount(), 1);
    EXPECT_EQ(view->sheetsTabIndex(), 0);
    EXPECT_EQ(view->currentList(), static_cast<DetailListView*>(view->sheetList()));
    EXPECT_EQ(view->costBar(), nullptr);
}

TEST_F(ItemsViewOnScreen, RowsSortByNumberAndByNaturalText)
{
    JobItem* a = addItem("Item 10");
    JobItem* b = addItem("Item 9");
    JobItem* c = addItem("item 100");
    a->quantity = 3;
    b->quantity = 20;
    c->quantity = 1;
    open();
    JobItemListView* list = view->itemList();
    // Column 1 is the description (text), column 2 the quantity (a number).
    list->sortByColumn(2);
    // The quantities 1, 3 and 20 sort as numbers. Compared as text, "20" would come before "3" and
    // Item 9 before Item 10.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"item 100", "Item 10", "Item 9"}));
    list->settings().columns.columns.at(1)->caption = "";
    // Finds the column by its field, since its position depends on the column settings. -1 means
    // the list has no such column, and the assertion below stops the test before it sorts by it.
    auto nameColumn = [&] {
        for (int column = 0; column < list->columnCount(); ++column)
            if (list->settings().columns.columns.at(column)->fieldId == 3)
                return column;
        return -1;
    };
    for (JobItem* item : job.items)
        item->extraText = item->itemName;
    // The rows hold texts of their own, so they are refreshed after the items change and before
    // the sort compares them.
    list->refreshRows(0);
    ASSERT_GE(nameColumn(), 0);
    list->sortByColumn(nameColumn());
    // Runs of digits compare by their value: 9, 10, 100. Character by character, "Item 10" would
    // come before "Item 9" because '1' is less than '9'.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Item 9", "Item 10", "item 100"}));
}

TEST_F(ItemsViewOnScreen, DeletingAnItemRemovesExactlyItsRowAndANewOneComesSelected)
{
    addItem("A");
    JobItem* b = addItem("B");
    addItem("C");
    open();
    // false takes the item out of the job without deleting it. The list still has a row for it
    // until updateRows(), so the object must live until then and is deleted at the end of the
    // test.
    job.items.removeAt(job.items.indexOf(b), false);
    JobItem* d = addItem("D");
    view->itemList()->updateRows();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"A", "C", "D"}));
    // The row that is new since the last update becomes the whole selection, which lets a user go
    // on working with an item just added.
    EXPECT_EQ(view->itemList()->selectedItems(), std::vector<JobItem*>{d});
    delete b;
}

// The frame's removal: the rows of the items it is about to delete go before the job deletes them, with
// the icon pass that reads them; the pass itself runs in a box that stays hidden for its first minute.
TEST_F(ItemsViewOnScreen, RemovedItemsLeaveNoRowsBeforeTheRefresh)
{
    addItem("A");
    JobItem* b = addItem("B");
    JobItem* c = addItem("C");
    addItem("D");
    open();
    JobItemListView* list = view->itemList();
    // open() stopped the icon pass; this update starts one again, so there is a running pass for
    // dropItemRows to stop.
    list->updateRows();
    ProgressBox* box = list->iconProgressBox();
    ASSERT_NE(box, nullptr) << "the pass runs in its box";
    EXPECT_FALSE(IsWindowVisible(box->handle())) << "a pass shorter than a minute shows no box";
    EXPECT_NE(GetActiveWindow(), box->handle()) << "nor takes the activation";

    view->dropItemRows({b, c});
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"A", "D"})) << "gone before the job removes them";
    EXPECT_EQ(list->iconProgressBox(), nullptr) << "the pass that read them is stopped";
    // This is the order the frame must keep: first the rows and the pass let go of the items, then
    // the job gives them up, then they are deleted. Deleting first would leave rows and pass with
    // pointers to freed items.
    for (JobItem* gone : {b, c}) {
        job.items.removeAt(job.items.indexOf(gone), false);
        delete gone;
    }
    // Messages posted while the items still lived are handled now that they are gone; a leftover
    // that read one of them would show here.
    PumpMessages(30);
    list->updateRows();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"A", "D"}));
    // An empty list of items drops no rows, so a caller need not check for it.
    view->dropItemRows({});
    EXPECT_EQ(list->itemCount(), 2);
}

TEST_F(ItemsViewOnScreen, TheCostRecordBarFiltersTheItems)
{
    CostTable* costs = CostsOf(GetDatabase());
    ASSERT_NE(costs, nullptr);
    // The cost table belongs to the database, which the tests share. It is emptied here so the
    // test knows its records, and again at the end so that none are left for the next test.
    costs->reset();
    const int first = costs->addNew();
    const int second = costs->addNew();
    JobItem* a = addItem("A");
    JobItem* b = addItem("B");
    addItem("C");
    a->costIndex = first;
    b->costIndex = second;
    open();
    CostRecordBar* bar = view->costBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->choice(), -1);
    EXPECT_EQ(rowNames().size(), 3u);
    // choose() takes a position in the combo box while choice() gives the data of the entry, so a
    // record number goes through findData first. The record of B leaves one row; data -1 stands
    // for no filter and brings back all three.
    bar->choose(bar->combo()->findData(second));
    EXPECT_EQ(rowNames(), std::vector<std::string>{"B"});
    bar->choose(bar->combo()->findData(-1));
    EXPECT_EQ(rowNames().size(), 3u);
    costs->reset();
}

TEST_F(ItemsViewOnScreen, CancellingTheNewRecordEditorLeavesTableAndChoiceAlone)
{
    CostTable* costs = CostsOf(GetDatabase());
    ASSERT_NE(costs, nullptr);
    costs->reset();
    const int kept = costs->addNew();
    addItem("A")->costIndex = kept;
    open();
    CostRecordBar* bar = view->costBar();
    bar->choose(bar->combo()->findData(kept));
    // The number of slots before the editor opens, to bound the growth after Cancel.
    const int slots = costs->recordSlots();
    ModalScript script;
    // newRecord() does not return while its editor is open, so the answer has to be scripted and
    // started before the call. The step reports false as long as the editor, known by its name
    // field, is not there.
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog || !GetDlgItem(dialog, CostRecordDialog::ItemName))
            return false;
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    script.start();
    EXPECT_EQ(bar->newRecord(), 0);
    script.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(bar->choice(), kept);
    int records = 0;
    // Slots count from 1 and may be empty, so records are counted by asking each slot. A cancelled
    // record may leave one more slot behind, but no record in it.
    for (int i = 1; i <= costs->recordSlots(); ++i)
        records += costs->record(i, true) ? 1 : 0;
    EXPECT_EQ(records, 1);
    EXPECT_LE(costs->recordSlots(), slots + 1);
    EXPECT_EQ(rowNames(), std::vector<std::string>{"A"});
    costs->reset();
}

TEST(CostRecordBar, ListsByNumberWhenAllAreNumberedElseByName)
{
    itemtests::RegisterItemWindowTestClasses();
    // One set of records and the texts the bar should show for it, in order.
    struct Case {
        std::vector<std::pair<const char*, int>> records;   // name, order number
        std::vector<std::string> texts;                      // between the two fixed entries
    };
    // In the first case each record has a number, so the numbers 1, 2, 3 set the order and stand
    // before the names. In the second "fittings" has 0, which counts as not numbered, and one such
    // record turns the whole list to names without numbers. Case is ignored there: by character
    // codes "fittings" would come after "Plates".
    const Case cases[] = {
        {{{"Ducts", 3}, {"Fittings", 1}, {"Plates", 2}}, {" 1) Fittings", " 2) Plates", " 3) Ducts"}},
        {{{"Ducts", 3}, {"fittings", 0}, {"Plates", 2}}, {"Ducts", "fittings", "Plates"}},
    };
    for (const Case& c : cases) {
        CostTable table;
        for (const auto& [name, number] : c.records) {
            CostRecord* record = table.record(table.addNew(), true);
            record->name = name;
            record->number = number;
        }
        // The records stand between two fixed entries, data 0 first and data -1 last, so record
        // text i is at entry i + 1. Two records more or fewer than expected would make that
        // indexing wrong, hence the assertion on the size.
        std::vector<CostRecordBarEntry> entries = CostRecordBarEntries(table);
        ASSERT_EQ(entries.size(), c.texts.size() + 2);
        EXPECT_EQ(entries.front().data, 0);
        EXPECT_EQ(entries.back().data, -1);
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(entries[i + 1].text.c_str(), c.texts[i]);
    }
    CostTable table;
    CostRecord* record = table.record(table.addNew(), true);
    record->name = "A";
    record->number = 0;
    record->groupName = "B";
    // A record with a group name shows it in brackets after its own name.
    EXPECT_STREQ(CostRecordBarEntries(table)[1].text.c_str(), "A (B)");
}

TEST_F(ItemsViewOnScreen, TwoItemsOfOneIconShareItsImageAndAMissingOneIsDrawnThenReplaced)
{
    const String shared = scratch / "shared.bmp";
    const String later = scratch / "later.bmp";
    ASSERT_TRUE(WriteBitmap(shared.c_str(), 32, Colour(255, 0, 0)));
    JobItem* a = addItem("A");
    JobItem* b = addItem("B");
    // A part item: duct fittings show their pictures only, a part item draws its part.
    auto* c = new JobItem;
    c->itemName = "C";
    c->categoryBits = JobCategoryPartItem;
    // This item has no fitting to develop, so its part is made by hand and rebuild() is not
    // called; that is why the part's number and the item's partCount are set here too.
    auto* part = new JobPart(c, MakeRectanglePart(Extent::fromBounds(0, 0, 400, 200), IslandOuter, "CT", 0), 0, 0, 1, 1, 0);
    part->number = 1;
    c->parts.insertAt(part);
    c->partCount = 1;
    job.items.insertAt(c, -1);
    a->storedIconPath = shared;
    b->storedIconPath = shared;
    // No file exists at this path yet, so the first pass has to draw the item from its part.
    c->storedIconPath = later;
    open();
    JobItemListView* list = view->itemList();
    list->makeAllIcons();
    const int imageA = list->itemImage(list->rowOfItem(a));
    EXPECT_GE(imageA, JobItemListView::FirstPicture);
    EXPECT_EQ(list->itemImage(list->rowOfItem(b)), imageA);
    // A loads shared.bmp and puts it in the cache, and B finds it there: one entry, one hit. The
    // drawn picture of C is not counted in the cache, which leaves room for its file to be taken
    // up later.
    EXPECT_EQ(list->iconCacheSize(), 1);
    EXPECT_EQ(list->iconCacheHits(), 1);
    const int drawn = list->itemImage(list->rowOfItem(c));
    EXPECT_GE(drawn, JobItemListView::FirstPicture);
    EXPECT_NE(drawn, imageA);
    ASSERT_TRUE(WriteBitmap(later.c_str(), 32, Colour(0, 0, 255)));
    // The file of C exists now, so a second pass loads it in place of the drawing, and the cache
    // holds two pictures.
    list->makeAllIcons();
    const int loaded = list->itemImage(list->rowOfItem(c));
    EXPECT_NE(loaded, drawn);
    EXPECT_EQ(list->iconCacheSize(), 2);
}

TEST_F(ItemsViewOnScreen, MenuCommandsPostTheSelectedItemsAndARunningAutoNestDisablesTheirEntries)
{
    JobItem* a = addItem("A");
    addItem("B");
    JobItem* c = addItem("C");
    open();
    JobItemListView* list = view->itemList();
    select({0, 2});
    list->runCommand(CmdJobItemProperties);
    list->runCommand(CmdItemAutoNest);
    list->runCommand(CmdItemExport);
    // The commands post their requests, so nothing has reached the recorder before the messages
    // are run.
    PumpMessages(10);
    ASSERT_EQ(recorder.records.size(), 3u);
    EXPECT_EQ(recorder.records[0].code, EditItemsRequest::Code);
    EXPECT_EQ(recorder.records[0].items, (std::vector<JobItem*>{a, c}));
    EXPECT_EQ(recorder.records[1].code, AutoNestRequest::Code);
    EXPECT_EQ(recorder.records[1].items, (std::vector<JobItem*>{a, c}));
    // The export request carries display rows where the two requests before it carry items.
    EXPECT_EQ(recorder.records[2].rows, (std::vector<int>{0, 2}));

    select({0});
    struct Entry {
        int id;
        bool whileRunning;
    };
    const Entry entries[] = {{CmdItemOpen, false}, {CmdJobItemProperties, false}, {CmdJobItemDelete, false},
                             {CmdItemExport, false}, {CmdItemAutoNest, false}, {CmdItemPrint, true}};
    for (int running : {0, 1}) {
        // Set before the menu is built, because buildItemMenu asks the frame and fixes the
        // entries' states at that moment. For the same reason each round builds a new menu.
        recorder.autoNest = running;
        std::unique_ptr<Menu> menu(list->buildItemMenu());
        for (const Entry& entry : entries) {
            const UINT state = GetMenuState(menu->handle(), UINT(entry.id), MF_BYCOMMAND);
            // GetMenuState gives -1 for an entry that does not exist. Its bits are all set, so
            // without this check a missing entry would pass for a disabled one.
            ASSERT_NE(state, UINT(-1)) << entry.id;
            const bool enabled = !(state & (MF_GRAYED | MF_DISABLED));
            EXPECT_EQ(enabled, running ? entry.whileRunning : true) << entry.id << " running " << running;
        }
    }
}

TEST(JobItemList, NamesCountOnByTheirTrailingDigits)
{
    // The last run of digits counts up and keeps its leading zeros: "A009" gives "A010". It grows
    // when it must, as "A9" to "A10", and earlier digits stay, as in "R2D3". A name without digits
    // at its end gets a 1, and so does the empty name.
    const struct {
        const char* name;
        const char* next;
    } cases[] = {{"A009", "A010"}, {"B", "B1"}, {"A9", "A10"}, {"99", "100"}, {"R2D2", "R2D3"}, {"", "1"}};
    for (const auto& c : cases)
        EXPECT_STREQ(CountNameOn(String(c.name)).c_str(), c.next) << c.name;
    // The pieces are "a", " ", "b", "" and "c "; the blank one and the empty one do not count,
    // which leaves three.
    EXPECT_EQ(NonEmptyNames(String("a, ,b,,c ")), 3);
}

// Two items three times from a list of names: five are refused with a box and the dialog stays; six are
// taken, one per copy in round order, with item numbers counted on from the one the dialog showed.
TEST_F(ItemsViewOnScreen, DuplicatingTwoItemsThreeTimesNeedsSixNames)
{
    addItem("A");
    addItem("B");
    open();
    select({0, 1});
    std::string buttonText;
    HWND dialog = nullptr;
    bool stayed = false;
    // The refusal's box answers itself here; its text is caught.
    String said;
    // The previous setting is kept and put back right after the script, before the first assertion
    // that can end the test, so that no later box writes into a string that is gone.
    const bool wasUnattended = SetUnattended(true, &said);
    ModalScript script;
    script
        .then([&] {
            dialog = ShownThreadDialog(nullptr);
            if (!dialog || !GetDlgItem(dialog, DuplicateItemsDialog::ItemNameList))
                return false;
            SetDlgItemTextA(dialog, DuplicateItemsDialog::ItemCopies, "3");
            ClickItem(dialog, DuplicateItemsDialog::ItemListNames);
            SetDlgItemTextA(dialog, DuplicateItemsDialog::ItemNameList, "n1,n2,n3,n4,n5");
            // Two items three times need six names and five are typed, so the button counts 5/6.
            // The text is read before OK, while five are in the field.
            buttonText = WindowText(GetDlgItem(dialog, DuplicateItemsDialog::ItemListNames));
            SaveScreenshot("duplicate-items-dialog");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] {
            // The refusal must leave the same dialog open, so this step goes on with the handle
            // the first step found.
            stayed = IsWindowVisible(dialog) != 0;
            SetDlgItemTextA(dialog, DuplicateItemsDialog::ItemNameList, "n1,n2,n3,n4,n5,n6");
            ClickItem(dialog, IDOK);
            return true;
        });
    script.start();
    view->itemList()->runCommand(CmdItemDuplicate);
    script.stop();
    SetUnattended(wasUnattended, nullptr);
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(stayed);
    EXPECT_NE(std::string(said.c_str()).find(DictionaryText(4251)), std::string::npos) << said.c_str();
    EXPECT_EQ(buttonText, std::string(DictionaryText(4248)) + " (5/6 " + DictionaryText(4249) + ")");
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].code, AddItemsRequest::Code);
    EXPECT_EQ(recorder.records[0].names, (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5", "n6"}));
    // The recorder deleted the copies and took none into the job, so the job's next number is
    // still the one the dialog started from.
    const int first = job.nextItemNumber();
    EXPECT_EQ(recorder.records[0].numbers,
              (std::vector<int>{first, first + 1, first + 2, first + 3, first + 4, first + 5}));
}

TEST(JobItemList, NcSubmenuHoldsAtMostFortyNineEntries)
{
    itemtests::RegisterItemWindowTestClasses();
    std::vector<String> files;
    for (int i = 0; i < 60; ++i)
        files.push_back(String("P").plus(std::to_string(i).c_str()));
    files[3] = "";
    std::vector<ItemNcEntry> entries = ItemNcEntries(files);
    // The limit applies to the places of the files and not to the entries made. Places 0 to 48 are
    // looked at; place 3 has no file and gives no entry, so 48 entries remain and the last one
    // still belongs to part 48.
    EXPECT_EQ(entries.size(), 48u);
    EXPECT_EQ(entries.back().partIndex, 48);
    files[3] = "A&B";
    entries = ItemNcEntries(files);
    EXPECT_EQ(entries.size(), 49u);
    // With a name at place 3 the entries reach 49 and entry 3 is that file. The ampersand is
    // doubled because a menu would take a single one as the mark of a shortcut letter.
    EXPECT_NE(std::string(entries[3].text.c_str()).find("(A&&B)"), std::string::npos);
}

TEST_F(ItemsViewOnScreen, ThumbnailSizeAndEqualSheetsDrawnOnce)
{
    for (int i = 0; i < 10; ++i)
        addSheet("Same");
    open();
    SheetListView* sheets = view->sheetList();
    view->showTab(1);
    EXPECT_EQ(sheets->itemCount(), 10);
    // The ten sheets look the same, so one drawing serves all their rows.
    EXPECT_EQ(sheets->thumbnailsDrawn(), 1);
    // Sizes from 16 to 1024 are taken as asked, both ends included. A size outside is not moved to
    // the nearer end but replaced by 64, so 8 and 2000 give the same result.
    const std::pair<int, int> sizes[] = {{8, 64}, {2000, 64}, {16, 16}, {1024, 1024}, {128, 128}};
    for (const auto& [asked, got] : sizes) {
        sheets->setThumbnailSize(asked);
        EXPECT_EQ(sheets->thumbnailSize(), got) << asked;
    }
}

TEST_F(ItemsViewOnScreen, ClearingNcOutputTakesTheRedCornerAway)
{
    Sheet* sheet = addSheet("S1");
    // One machine name is enough for the sheet to count as having NC output.
    sheet->ncMachineNames.insertAt(new String("Plasma"), -1);
    open();
    view->showTab(1);
    SheetListView* sheets = view->sheetList();
    ASSERT_EQ(sheets->itemCount(), 1);
    EXPECT_EQ(sheets->rowAt(0)->ncMark, 1);
    // The count is noted before the change. The mark is part of the picture, so clearing it must
    // cost exactly one new drawing; a count that stays the same would mean the old picture is
    // still shown.
    const int drawn = sheets->thumbnailsDrawn();
    sheet->removeNcProgram(0);
    sheets->updateRows();
    EXPECT_EQ(sheets->rowAt(0)->ncMark, 0);
    EXPECT_EQ(sheets->thumbnailsDrawn(), drawn + 1);
}

TEST(SheetList, DxfOfEachSheetAndABadNameFailsAlone)
{
    itemtests::RegisterItemWindowTestClasses();
    const std::string folder = std::string(BINARY_DIR) + "/windows/items/sheet-dxf/";
    CreateDirectoryA(folder.c_str(), nullptr);
    // The folder lies in the build tree and survives the run. Files of an earlier run would
    // satisfy the checks at the end even if nothing were written now.
    for (const char* old : {"One.DXF", "Two.DXF"})
        DeleteFileA((folder + old).c_str());
    // One part item whose part is placed once on each sheet.
    JobItem owner;
    // Three pieces, one for each of the three sheets below.
    owner.quantity = 3;
    auto* part = new JobPart(&owner, MakeRectanglePart(Extent::fromBounds(0, 0, 300, 200), IslandOuter, "CT", 0), 0, 0,
                             1, 3, 0);
    part->number = 1;
    owner.parts.insertAt(part);
    // The sheets are declared after the owner and so destroyed before it: their layouts refer to
    // its part.
    Sheet one(0, 0, SheetOutline(2500, 1250, "One"), nullptr, nullptr);
    Sheet two(0, 0, SheetOutline(2000, 1000, "Two"), nullptr, nullptr);
    Sheet bad(0, 0, SheetOutline(2000, 1000, "a/b"), nullptr, nullptr);
    for (Sheet* sheet : {&one, &two, &bad})
        ASSERT_EQ(sheet->layouts.addLayout(part, Point3(100, 100), 0, true, 1, 0, 1), 1);
    // The bad sheet stands in the middle so that the file of the one after it shows that a refusal
    // does not end the run.
    const SheetDxfResult result = WriteSheetsDxf({&one, &bad, &two}, folder.c_str());
    ASSERT_EQ(result.written.size(), 2u);
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_STREQ(result.refused[0].c_str(), "a/b");
    EXPECT_TRUE(FileExists((folder + "One.DXF").c_str()));
    EXPECT_TRUE(FileExists((folder + "Two.DXF").c_str()));
    // The slash in "a/b" must not be read as a folder with a file in it.
    EXPECT_FALSE(FileExists((folder + "a").c_str()));
}

TEST_F(ItemsViewOnScreen, DetailFileWritesReadsAndWritesAgainTheSameBytes)
{
    addItem("A");
    open();
    // Each list gets one setting that the test can recognise, so that the file has something to
    // bring back for both.
    view->itemList()->settings().windowFlag = 1;
    view->sheetList()->setViewKind(ListViewList);
    const String first = scratch / "first.brx";
    const String second = scratch / "second.brx";
    ASSERT_EQ(view->writeLayoutFile(first.c_str()), 1);
    // readLayoutFile reads the view's own path, so the file written under another name is copied
    // there. The settings are then changed away, and only the file can bring them back.
    ASSERT_TRUE(CopyFileA(first.c_str(), view->layoutPath().c_str(), FALSE));
    view->itemList()->settings().windowFlag = 0;
    view->sheetList()->setViewKind(ListViewIcon);
    EXPECT_TRUE(view->readLayoutFile(true));
    EXPECT_EQ(view->itemList()->settings().windowFlag, 1);
    EXPECT_EQ(view->sheetList()->viewKind(), ListViewList);
    ASSERT_EQ(view->writeLayoutFile(second.c_str()), 1);
    // Equal bytes show that reading loses nothing the file holds, including settings the two
    // checks above do not look at.
    EXPECT_EQ(testkit::ReadBytes(first.c_str()), testkit::ReadBytes(second.c_str()));
}

TEST_F(ItemsViewOnScreen, ColumnsListOfNoneWidthsFromReportStyleAndACancelledChooser)
{
    addItem("A&B");
    open();
    JobItemListView* list = view->itemList();
    // Widths are taken in report style only: in icon style the last report widths stay.
    list->setViewKind(ListViewReport);
    list->setColumnWidth(0, 210);
    list->storeColumnWidths();
    FilterTerm* first = list->settings().columns.columns.at(0);
    // Widths are stored as a hundredth of the pixels: 210 becomes 2.1.
    EXPECT_DOUBLE_EQ(first->width, 2.1);
    list->setViewKind(ListViewIcon);
    // The 50 set in icon style must not reach the stored width; taking it would spoil the report
    // the next time it is shown.
    list->setColumnWidth(0, 50);
    list->storeColumnWidths();
    EXPECT_DOUBLE_EQ(first->width, 2.1);

    // A heading with an ampersand shows it in the sort entry.
    first->caption = "A&B";
    list->refreshRows(1);
    EXPECT_NE(std::string(list->sortEntryText(0).c_str()).find("A&&B"), std::string::npos);

    // Cancel in the chooser leaves the columns as they were.
    std::vector<int> before;
    // The field numbers in their order, compared again after Cancel, so a changed order would be
    // noticed as well as a changed choice.
    list->settings().columns.fieldIds(before);
    ModalScript script;
    script.then([&] {
        HWND sheet = ShownThreadDialog(nullptr);
        if (!sheet || !GetDlgItem(sheet, IDCANCEL))
            return false;
        ClickItem(sheet, IDCANCEL);
        return true;
    });
    script.start();
    list->runCommand(CmdDetailChooseColumns);
    script.stop();
    EXPECT_TRUE(script.finished());
    std::vector<int> after;
    list->settings().columns.fieldIds(after);
    EXPECT_EQ(after, before);

    // Without columns the sort submenu is empty and nothing is stored.
    list->settings().columns.columns.deleteAllObjects();
    list->rebuild(0);
    list->loadOrUpdate(0);
    EXPECT_EQ(list->columnCount(), 0);
    std::unique_ptr<Menu> background(Menu::constructPopup(0, list));
    list->fillBackgroundContextMenu(*background);
    // With no columns, none of the command numbers reserved for sorting may be in the menu; -1 is
    // the answer for an entry that does not exist.
    for (int i = 0; i < DetailSortEntries; ++i)
        EXPECT_EQ(GetMenuState(background->handle(), UINT(CmdDetailSortFirst + i), MF_BYCOMMAND), UINT(-1));
    list->setViewKind(ListViewReport);
    // Storing widths in report style with no columns finds nothing to store and must not add any.
    list->storeColumnWidths();
    EXPECT_EQ(list->settings().columns.columns.count(), 0);
}

TEST_F(ItemsViewOnScreen, AnOlderDetailFileGivesItsTotalsSelectionToJobTotalsOnce)
{
    // Puts the working folder back when the test body ends, also when an assertion leaves it
    // early. That is before the fixture removes the scratch folder, which Windows would refuse
    // while it is the current folder.
    struct KeptFolder {
        std::string folder = WorkingFolder();
        ~KeptFolder() { SetWorkingFolder(folder.c_str()); }
    } keptFolder;
    // JobTotals::load() below is given no folder, so the working folder has to be the one the
    // totals file is written to.
    SetWorkingFolder(scratch.path.c_str());
    addItem("A");
    open();
    // An older detail.brx: both lists' settings, then the totals' field selection.
    {
        // The order of the objects is the format: item list settings, sheet list settings, totals
        // selection. The archive is closed and its result checked before the view reads the file.
        Archive archive(view->layoutPath().c_str(), ArchiveWrite, 1);
        archive.writeObject(&view->itemList()->settings());
        archive.writeObject(&view->sheetList()->settings());
        SelectionSet totals;
        totals.setOwner(JobTotalsFieldTable(), CataloguePairs);
        totals.setFieldIds({139, 30});
        archive.writeObject(&totals);
        ASSERT_EQ(archive.close(), 1);
    }
    const String totalsPath = JobTotals::filePath(scratch.path.c_str());
    ASSERT_FALSE(FileExists(totalsPath.c_str()));
    EXPECT_TRUE(view->readLayoutFile(false));
    ASSERT_TRUE(FileExists(totalsPath.c_str()));
    JobTotals saved;
    ASSERT_EQ(saved.load(), 1);
    std::vector<int> ids;
    saved.selection.fieldIds(ids);
    // The selection comes over with its fields in the order they were written, 139 before 30.
    EXPECT_EQ(ids, (std::vector<int>{139, 30}));
    // Read again, the totals file that is there now is left alone.
    const std::string bytes = testkit::ReadBytes(totalsPath.c_str());
    EXPECT_TRUE(view->readLayoutFile(false));
    EXPECT_EQ(testkit::ReadBytes(totalsPath.c_str()), bytes);
}

TEST_F(ItemsViewOnScreen, TruncatedDetailFileGivesBothListsTheirDefaultColumns)
{
    addItem("A");
    open();
    JobItemListView* list = view->itemList();
    const int defaults = list->settings().columns.columns.count();
    // One column is taken away before writing, so the list holds one fewer than the defaults. When
    // the count is back at the defaults, it can only have come from the recovery after the failed
    // read.
    list->settings().columns.columns.removeAt(0, true);
    const String whole = scratch / "whole.brx";
    ASSERT_EQ(view->writeLayoutFile(whole.c_str()), 1);
    std::string bytes = testkit::ReadBytes(whole.c_str());
    ASSERT_GT(bytes.size(), 40u);
    // Cutting off the last 30 bytes ends the file in the middle of its contents; the check on the
    // size keeps the subtraction from running below zero.
    bytes.resize(bytes.size() - 30);
    ASSERT_TRUE(testkit::WriteBytes(view->layoutPath().c_str(), bytes));
    EXPECT_FALSE(view->readLayoutFile(true));
    EXPECT_EQ(list->settings().columns.columns.count(), defaults);
    EXPECT_GT(view->sheetList()->settings().columns.columns.count(), 0);
}

TEST_F(ItemsViewOnScreen, TypedCommandsPrintTheirTexts)
{
    JobItem* item = addItem("Taper");
    open();
    select({0});
    EXPECT_EQ(typed("extraover maybe"), "\nUnknown parameter \"maybe\"; use \"on\" or \"off\"");
    // A parameter the command does not know changes nothing on the selected item.
    EXPECT_EQ(item->costState, 0);
    EXPECT_EQ(typed("costby weight"), "\nUnknown parameter \"weight\"; use \"qty\" or \"length\"");
    EXPECT_EQ(typed("ICONPATH Z:/no/such/folder"), "\nUsage:\nICONPATH <new path of bitmaps> for all items");
    typed("nesticonsize 128");
    EXPECT_EQ(view->sheetList()->thumbnailSize(), 128);
    // False tells the caller that the view has no such command. No console is needed to find that
    // out.
    EXPECT_FALSE(view->runTypedCommand(nullptr, "nosuchcommand"));

    std::string prices = typed("prices 100 200 50");
    std::vector<std::string> sizes;
    // The search starts at 1 to pass over the newline that leads the transcript, so the heading is
    // skipped. From each later line the part before " = " is kept, which is the size.
    for (size_t at = prices.find('\n', 1); at != std::string::npos; at = prices.find('\n', at + 1))
        sizes.push_back(prices.substr(at + 1, prices.find(" = ", at) - at - 1));
    // 100 to 200 by 50 gives 100, 150 and 200. Each is paired with itself and the larger ones, so
    // a pair appears once and not also turned round: 3 + 2 + 1 = 6 sizes.
    EXPECT_EQ(sizes, (std::vector<std::string>{"100.0x100.0", "150.0x100.0", "200.0x100.0", "150.0x150.0",
                                                "200.0x150.0", "200.0x200.0"}))
        << prices;
    // The limits are given the wrong way round and are exchanged, and the step of 5 is raised to
    // 10. (300 - 100) / 10 + 1 gives the 21 values, and 21 * 22 / 2 = 231 sizes with the heading
    // make 232 lines.
    std::string swapped = typed("prices 300 100 5");
    int lines = 0;
    for (char ch : swapped)
        lines += ch == '\n' ? 1 : 0;
    // 100 to 300 by 10: 21 values, each with the values from it to 300 beside it, and the heading.
    EXPECT_EQ(lines, 1 + 21 * 22 / 2) << swapped.substr(0, 200);
}

}  // namespace

namespace {

// Boxes answer themselves into said while it lives, also when an assertion leaves the test early.
struct AnsweredBoxes {
    // said is declared before was and so exists when its address is handed over here. Exchanging
    // the two members would pass on a string not yet constructed.
    AnsweredBoxes() : was(SetUnattended(true, &said)) {}
    ~AnsweredBoxes() { SetUnattended(was, nullptr); }
    String said;
    bool was;
};

// The job's second revision, current: the list's revision entries show.
void AddRevision(Job& job)
{
    // Needs a job with at most one revision: the base is made if there is none, and the new one
    // then lands at index 1, which is made current.
    if (job.revisions.count() == 0)
        job.revisions.insertAt(job.newBaseRevision());
    job.revisions.insertAt(job.newRevision(0));
    job.setCurrentRevision(1);
}

// The input dialog's field typed and OK pressed by the script's next step.
void AnswerInput(ModalScript& script, const char* typed, std::string* prompt)
{
    // The step runs after this function has returned, so it captures by value. What the two
    // pointers point at belongs to the caller and must live until the script is done; prompt may
    // be null.
    script.then([=] {
        HWND dialog = ShownThreadDialog(nullptr);
        if (!dialog || !GetDlgItem(dialog, InputDialog::ItemEdit))
            return false;
        if (prompt)
            *prompt = WindowText(GetDlgItem(dialog, InputDialog::ItemPrompt));
        SetDlgItemTextA(dialog, InputDialog::ItemEdit, typed);
        ClickItem(dialog, IDOK);
        return true;
    });
}

}  // namespace

// A count asked and the copy posted with the item; a run costed by measure asked its length; a count
// below what the sheets hold refused with a box and nothing posted; the entry only where the job keeps
// revisions.
TEST_F(ItemsViewOnScreen, QuantityChangeAsksCountOrLengthAndARefusalPostsNothing)
{
    JobItem* counted = addItem("A");
    counted->attachmentParameters.byMeasure = 0;
    JobItem* run = addItem("B", 1010, 40);
    run->attachmentParameters.byMeasure = 1;
    JobItem* placed = addItem("C");
    placed->attachmentParameters.byMeasure = 0;
    // One more piece brings the item to a quantity of 2. All its pieces are then taken as placed,
    // so the count of 1 typed later is less than the sheets hold.
    placed->changeQuantity(1, nullptr);
    for (JobPart* part : placed->parts)
        part->takeQuantity(part->remaining, 0);
    open();
    select({0});
    {
        std::unique_ptr<Menu> menu(view->itemList()->buildItemMenu());
        EXPECT_EQ(GetMenuState(menu->handle(), CmdItemQuantityChange, MF_BYCOMMAND), UINT(-1)) << "no revisions";
    }
    AddRevision(job);
    ASSERT_TRUE(AsksForMeasure(*run));
    ASSERT_FALSE(AsksForMeasure(*counted));

    struct Case {
        JobItem* item;
        const char* typed;
        bool posted;
        int quantity;
        double measure;
    };
    // A gets the count 3. B is asked its length, 1500, and keeps its quantity of 1. C has pieces
    // for two items on sheets, so a count of 1 is refused; its last two numbers are not looked at.
    const Case cases[] = {{counted, "3", true, 3, 0}, {run, "1500", true, 1, 1500}, {placed, "1", false, 0, 0}};
    AnsweredBoxes boxes;
    String& said = boxes.said;
    for (const Case& c : cases) {
        // The recorder and the caught text are emptied for each case, since the checks below ask
        // for exactly one request or none.
        recorder.records.clear();
        said = "";
        select({view->itemList()->rowOfItem(c.item)});
        std::unique_ptr<Menu> menu(view->itemList()->buildItemMenu());
        const UINT state = GetMenuState(menu->handle(), CmdItemQuantityChange, MF_BYCOMMAND);
        ASSERT_NE(state, UINT(-1)) << c.typed;
        EXPECT_FALSE(state & (MF_GRAYED | MF_DISABLED)) << c.typed;
        std::string prompt;
        ModalScript script;
        AnswerInput(script, c.typed, &prompt);
        script.start();
        view->itemList()->runCommand(CmdItemQuantityChange);
        script.stop();
        PumpMessages(10);
        ASSERT_TRUE(script.finished()) << c.typed;
        if (c.measure > 0)
            EXPECT_EQ(prompt.rfind(DictionaryText(4795), 0), 0u) << prompt;
        else
            EXPECT_EQ(prompt, DictionaryText(4796));
        if (!c.posted) {
            EXPECT_TRUE(recorder.records.empty());
            EXPECT_NE(std::string(said.c_str()).find(DictionaryText(4811)), std::string::npos) << said.c_str();
            continue;
        }
        ASSERT_EQ(recorder.records.size(), 1u) << c.typed;
        EXPECT_EQ(recorder.records[0].code, ReplaceItemRequest::Code);
        EXPECT_EQ(recorder.records[0].items, (std::vector<JobItem*>{c.item}));
        EXPECT_EQ(recorder.records[0].numbers[0], c.quantity);
        if (c.measure > 0)
            EXPECT_NEAR(recorder.records[0].measures[0], c.measure, 1e-6);
        EXPECT_TRUE(said.isEmpty()) << said.c_str();
    }
    EXPECT_EQ(counted->quantity, 1) << "the job's item is the frame's to replace";
}

TEST(JobItemChanges, NewQuantityAndLengthCopiesAndTheirRefusals)
{
    itemtests::RegisterItemWindowTestClasses();
    JobItem item;
    item.setItem(itemtests::MakeFixtureFitting(1010, 40));
    item.quantity = 2;
    ASSERT_TRUE(item.rebuild());
    const int perItem = item.parts.at(0)->perItem;
    std::unique_ptr<JobItem> more(NewItemWithQuantity(item, 5));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->quantity, 5);
    // The copy starts with nothing placed: five items' worth of pieces remain on its first part.
    EXPECT_EQ(more->parts.at(0)->remaining, 5 * perItem);
    EXPECT_EQ(item.quantity, 2) << "the source stays";
    EXPECT_EQ(NewItemWithQuantity(item, 0), nullptr);
    // Takes all pieces of a quantity of 2 as placed. One item would have perItem pieces, half of
    // what the sheets hold, so the copy is refused with null.
    item.parts.at(0)->takeQuantity(2 * perItem, 0);
    EXPECT_EQ(NewItemWithQuantity(item, 1), nullptr) << "fewer than the sheets hold";
    // Pieces already placed do not stop a copy with another length, unlike a lower quantity.
    std::unique_ptr<JobItem> longer(NewItemWithMeasure(item, 2500));
    ASSERT_TRUE(longer);
    EXPECT_NEAR(longer->itemObjectMeasure(), 2500, 1e-6);
    ASSERT_EQ(longer->parts.count(), item.parts.count());
    // The developed sheet grows with the length (its width, the girth, stays).
    EXPECT_GT(longer->parts.at(0)->area(), item.parts.at(0)->area() * 2);
    // Besides zero and a negative length, not-a-number and infinity are refused. Not-a-number is
    // false in every ordering comparison, so a test for "zero or less" would let it through.
    for (double bad : {0.0, -10.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(NewItemWithMeasure(item, bad), nullptr) << bad;
}

// A new specification is kept where the item still develops; where it does not, the item is given its
// old one back and the list's run says so.
TEST_F(ItemsViewOnScreen, ASpecificationTheItemCannotTakeIsGivenBack)
{
    JobItem* good = addItem("A");
    JobItem* bad = addItem("B");
    // The caller sets the new specification first and passes the old one, here 0, as the second
    // argument. The function tries the item with the new one and puts the old one back if it
    // fails.
    good->specificationIndex = 2;
    EXPECT_TRUE(TakeNewSpecification(*good, 0));
    EXPECT_EQ(good->specificationIndex, 2);
    // A value that is not a number makes the fitting impossible to develop, whatever the
    // specification.
    bad->item->parameter(0)->value = std::nan("");
    bad->specificationIndex = 2;
    EXPECT_FALSE(TakeNewSpecification(*bad, 0));
    EXPECT_EQ(bad->specificationIndex, 0);

    open();
    select({0, 1});
    {
        std::unique_ptr<Menu> menu(view->itemList()->buildItemMenu());
        const UINT state = GetMenuState(menu->handle(), CmdItemSpecification, MF_BYCOMMAND);
        ASSERT_NE(state, UINT(-1));
        EXPECT_FALSE(state & (MF_GRAYED | MF_DISABLED));
    }
    AnsweredBoxes boxes;
    String& said = boxes.said;
    ModalScript script;
    script.then([&] {
        HWND dialog = ShownThreadDialog(nullptr);
        if (!dialog || !GetDlgItem(dialog, SpecificationsDialog::BoxIds[0]))
            return false;
        SaveScreenshot("items-view-specifications");
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start();
    view->itemList()->runCommand(CmdItemSpecification);
    script.stop();
    ASSERT_TRUE(script.finished());
    EXPECT_NE(std::string(said.c_str()).find(DictionaryText(9956)), std::string::npos) << said.c_str();
    EXPECT_EQ(bad->specificationIndex, 0);

    // Where the view nests, items with pieces on sheets keep their parts.
    for (JobPart* part : good->parts)
        part->takeQuantity(1, 0);
    select({view->itemList()->rowOfItem(good)});
    std::unique_ptr<Menu> menu(view->itemList()->buildItemMenu());
    EXPECT_TRUE(GetMenuState(menu->handle(), CmdItemSpecification, MF_BYCOMMAND) & MF_GRAYED);
}

// Duplicate opens on the shop's naming of copies; a stored value it does not know keeps the names.
TEST_F(ItemsViewOnScreen, DuplicateNamingDefault)
{
    addItem("A");
    open();
    // A reference into the shared database: writing to it changes what the dialog reads when it
    // opens, and reset() at the end takes the changes back.
    SetupSwitches& stored = GetDatabase().setup().switches;
    using D = DuplicateItemsDialog;
    const std::pair<int, int> cases[] = {{0, D::ItemKeepNames}, {1, D::ItemNumberNames}, {2, D::ItemListNames},
                                         {7, D::ItemKeepNames}};
    for (const auto& [naming, expected] : cases) {
        stored.itemsView.duplicateNaming = naming;
        select({0});
        int checked = 0;
        ModalScript script;
        script.then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog || !GetDlgItem(dialog, D::ItemNameList))
                return false;
            // The three choices are radio buttons of which one should be checked; checked stays 0,
            // matching no case, if none is.
            for (int id : {D::ItemKeepNames, D::ItemNumberNames, D::ItemListNames})
                if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
                    checked = id;
            ClickItem(dialog, IDCANCEL);
            return true;
        });
        script.start();
        view->itemList()->runCommand(CmdItemDuplicate);
        script.stop();
        ASSERT_TRUE(script.finished());
        EXPECT_EQ(checked, expected) << "stored naming " << naming;
    }
    // Each round was cancelled, so no copies may have been asked for.
    EXPECT_TRUE(recorder.records.empty());
    stored.reset();
}

// After a change of specification the part check runs again by itself when the shop asks for it; an item
// that cannot take the new specification keeps its (here faulty) parts.
TEST_F(ItemsViewOnScreen, AutomaticPartCheck)
{
    JobItem* faulty = addItem("B");
    // The item cannot be developed again with this value, so the change of specification fails and
    // the part added below is still there when the check runs.
    faulty->item->parameter(0)->value = std::nan("");
    auto* open = new Part;
    auto* island = new Island(IslandOpen);
    // The path goes through three points and does not return to the first. An open path is no
    // outline of a part, which is what the check finds.
    island->appendPath(LinePath({Point3(0, 0), Point3(100, 0), Point3(100, 50)}, false, "CT"));
    open->appendIsland(island);
    faulty->addPart(open, faulty->material, faulty->gauge);
    ASSERT_FALSE(ItemPartCheck(*faulty).empty());
    // The local part is called open and hides the fixture's method, hence this->.
    this->open();
    JobItemListView* list = view->itemList();
    SetupSwitches& stored = GetDatabase().setup().switches;
    // Off comes first: a dialog left from the round with the check on would otherwise make the
    // round without it look wrong.
    for (int on : {0, 1}) {
        stored.itemsView.automaticPartCheck = on;
        select({list->rowOfItem(faulty)});
        // The refused specification is reported in a box; it is answered here so that the command
        // can return.
        AnsweredBoxes boxes;
        ModalScript script;
        script.then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog || !GetDlgItem(dialog, SpecificationsDialog::BoxIds[0]))
                return false;
            ClickItem(dialog, IDOK);
            return true;
        });
        script.start();
        list->runCommand(CmdItemSpecification);
        script.stop();
        ASSERT_TRUE(script.finished());
        PartCheckDialog* dialog = list->partCheckDialog();
        EXPECT_EQ(dialog != nullptr, on == 1) << "switch " << on;
        if (dialog)
            ClickItem(dialog->handle(), IDOK);
    }
    stored.reset();
}

// The parts whose check fails are listed with their items; the dialog's buttons ask the frame to open the
// item or its parts; closed with its button it lives on until the list next brings its rows up to date.
TEST_F(ItemsViewOnScreen, PartCheckListsTheFaultyPartsAndAClosedDialogGoesAtTheNextUpdate)
{
    addItem("A");
    JobItem* faulty = addItem("B");
    auto* open = new Part;
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath({Point3(0, 0), Point3(100, 0), Point3(100, 50)}, false, "CT"));
    open->appendIsland(island);
    // addPart gives the index of the new part, which may follow parts the fitting itself
    // developed.
    const int index = faulty->addPart(open, faulty->material, faulty->gauge);
    JobPart* bad = faulty->parts.at(index);
    const std::vector<JobPart*> found = ItemPartCheck(*faulty);
    ASSERT_NE(std::find(found.begin(), found.end(), bad), found.end());
    this->open();
    JobItemListView* list = view->itemList();
    select({list->rowOfItem(faulty)});
    list->runPartCheck(true);
    PartCheckDialog* dialog = list->partCheckDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(IsWindowVisible(dialog->handle()));
    HWND box = GetDlgItem(dialog->handle(), PartCheckDialog::ItemParts);
    const int entries = int(SendMessageA(box, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(entries, int(found.size()));
    // The length does not include the terminating zero that LB_GETTEXT writes as well; it falls on
    // the string's own terminator.
    std::string first(size_t(SendMessageA(box, LB_GETTEXTLEN, 0, 0)), '\0');
    SendMessageA(box, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first.data()));
    EXPECT_EQ(first, std::string(DictionaryText(239)) + " " + faulty->fullName().c_str() + ", " + DictionaryText(766) +
                         " " + found[0]->label().c_str());
    SaveScreenshot("items-view-part-check");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog->handle(), PartCheckDialog::ItemOpen)));
    ClickItem(dialog->handle(), PartCheckDialog::ItemEditParts);
    PumpMessages(10);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].code, EditItemPartRequest::Code);
    EXPECT_EQ(recorder.records[0].items, (std::vector<JobItem*>{faulty}));
    EXPECT_EQ(recorder.records[0].numbers, (std::vector<int>{1}));

    ClickItem(dialog->handle(), IDOK);
    PumpMessages(10);
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(list->partCheckDialog(), dialog) << "kept until the rows change";
    // Closing leaves the object in place, so the handler of its own button can finish; the next
    // update of the rows is the point where the list lets go of it.
    list->updateRows();
    EXPECT_EQ(list->partCheckDialog(), nullptr);

    // Items whose parts all pass: nothing opens, and asked from the menu the box says so.
    select({0});
    AnsweredBoxes boxes;
    String& said = boxes.said;
    // Whether the fixture's own parts pass is worked out and not assumed; the checks below apply
    // if they do. Passing true stands for a check the user asked for, which has to answer even
    // when there is nothing to list.
    const bool allPass = ItemPartCheck(*job.items.at(0)).empty();
    list->runPartCheck(true);
    if (allPass) {
        EXPECT_EQ(list->partCheckDialog(), nullptr);
        EXPECT_NE(std::string(said.c_str()).find(DictionaryText(1509)), std::string::npos) << said.c_str();
    }
}

// The NC submenu names the programs of the first item's formed parts and asks the frame for the chosen one
// with the current machine.
TEST_F(ItemsViewOnScreen, NcSubmenuListsTheItemsProgramsAndOpensTheChosenOne)
{
    JobItem* item = addItem("A");
    addItem("B");
    ASSERT_GT(item->parts.count(), 0);
    auto* label = new PartLabel(100, 0, 0);
    label->mode = 5;
    label->text = "C:/cnc/P0001.NC";
    // The part's geometry holds the label by a plain pointer, so the old one is deleted before the
    // new one takes its place.
    delete item->parts.at(0)->geometry->attachment;
    item->parts.at(0)->geometry->attachment = label;
    const std::vector<String> files = ItemPartNcFiles(*item);
    // There is one entry for each part, empty where the part has no program, so that the index of
    // a file is the index of its part.
    ASSERT_EQ(files.size(), size_t(item->parts.count()));
    EXPECT_STREQ(files[0].c_str(), "C:/cnc/P0001.NC");
    open();
    JobItemListView* list = view->itemList();
    // There are two rows, so 1 minus the row of the item is the row of the other one.
    for (int row : {list->rowOfItem(item), 1 - list->rowOfItem(item)}) {
        select({row});
        std::unique_ptr<Menu> menu(list->buildItemMenu());
        const UINT state = GetMenuState(menu->handle(), CmdItemNcFirst, MF_BYCOMMAND);
        ASSERT_NE(state, UINT(-1));
        char text[256] = {};
        GetMenuStringA(menu->handle(), CmdItemNcFirst, text, sizeof text, MF_BYCOMMAND);
        if (row == list->rowOfItem(item)) {
            EXPECT_FALSE(state & MF_GRAYED);
            EXPECT_NE(std::string(text).find("(C:/cnc/P0001.NC)"), std::string::npos) << text;
        } else {
            // Without a program the submenu still has its first entry, grey and with a fixed text,
            // so the menu never shows an empty submenu for this item.
            EXPECT_TRUE(state & MF_GRAYED);
            EXPECT_STREQ(text, DictionaryText(38));
        }
    }
    select({list->rowOfItem(item)});
    list->runCommand(CmdItemNcFirst);
    PumpMessages(10);
    // The request names a machine, so what is expected depends on whether the database has a
    // current one.
    if (GetDatabase().currentMachine()) {
        ASSERT_EQ(recorder.records.size(), 1u);
        EXPECT_EQ(recorder.records[0].code, ShowNcProgramRequest::Code);
        EXPECT_EQ(recorder.records[0].names, (std::vector<std::string>{"C:/cnc/P0001.NC"}));
    } else {
        EXPECT_TRUE(recorder.records.empty()) << "nothing without a current machine";
    }
}

TEST(ItemsViewFilter, HistoryTakesTheTrimmedTextToTheFront)
{
    std::vector<String> history;
    const struct {
        const char* typed;
        std::vector<std::string> after;
    } steps[] = {{"#29>2", {"#29>2"}},
                 {"  ", {"#29>2"}},
                 {"#3=A*", {"#3=A*", "#29>2"}},
                 {" #29>2 ", {"#29>2", "#3=A*"}}};
    for (const auto& step : steps) {
        RememberFilterText(history, String(step.typed));
        std::vector<std::string> shown;
        for (const String& entry : history)
            shown.push_back(entry.c_str());
        EXPECT_EQ(shown, step.after) << "[" << step.typed << "]";
    }
}

// The typed filter selects exactly the items its condition passes; a condition that passes none, or a text
// that is no condition, selects nothing and says so.
TEST_F(ItemsViewOnScreen, TheFilterCommandSelectsTheItemsItsConditionPasses)
{
    JobItem* one = addItem("A");
    JobItem* three = addItem("B");
    JobItem* five = addItem("C");
    // The items start with a quantity of 1, so adding 2 and 4 gives 3 and 5, as the names say.
    // "#29>2" then passes B and C, "#29<2" passes A and "#29>9" none.
    three->changeQuantity(2, nullptr);
    five->changeQuantity(4, nullptr);
    const struct {
        const char* stored;
        std::vector<JobItem*> matched;
    } cases[] = {{"#29>2", {three, five}}, {"#29<2", {one}}, {"#29>9", {}}, {"rubbish", {}}, {"", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(ConditionFilterDialog::Matching(job, String(c.stored)), c.matched) << c.stored;

    open();
    // The fields the wording may use; the 0 ends the list.
    const int fields[] = {29, 3, 0};
    ConditionWording wording;
    wording.setFields(fields);
    AnsweredBoxes boxes;
    for (const char* stored : {"#29>2", "#29>9"}) {
        boxes.said = "";
        select({0});
        // The dialog is given the readable wording and not the stored form, so the test also
        // covers turning typed words back into the condition.
        const std::string readable = wording.describe(String(stored)).c_str();
        ModalScript script;
        script.then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            if (!dialog || !GetDlgItem(dialog, ConditionFilterDialog::ItemCondition))
                return false;
            SetDlgItemTextA(dialog, ConditionFilterDialog::ItemCondition, readable.c_str());
            SaveScreenshot("items-view-filter");
            ClickItem(dialog, IDOK);
            return true;
        });
        script.start();
        typed("filter");
        script.stop();
        ASSERT_TRUE(script.finished()) << stored;
        std::vector<JobItem*> selected = view->itemList()->selectedItems();
        // Both lists are sorted by address, because the view gives its items in display order and
        // Matching gives them in the job's.
        std::sort(selected.begin(), selected.end());
        std::vector<JobItem*> wanted = ConditionFilterDialog::Matching(job, String(stored));
        if (wanted.empty()) {
            EXPECT_NE(std::string(boxes.said.c_str()).find("No Items Matched"), std::string::npos) << boxes.said.c_str();
            // Row 0 was selected before the command. A condition without a match must leave that
            // selection and not clear it.
            JobItem* first = static_cast<JobItemRow*>(view->itemList()->itemAt(0))->item();
            EXPECT_EQ(selected, (std::vector<JobItem*>{first})) << "the selection stays";
        } else {
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(selected, wanted) << readable;
        }
    }
}

// The layout file as the view writes it opens the next view without a word: it holds no totals selection
// after the lists, and reading stops there.
TEST_F(ItemsViewOnScreen, TheViewsOwnDetailFileOpensTheNextViewWithoutAMessage)
{
    addItem("A");
    open();
    view->sheetList()->setViewKind(ListViewList);
    // With null in place of a path the view writes its own layout file, the one the next view
    // reads when it opens.
    ASSERT_EQ(view->writeLayoutFile(nullptr), 1);
    SendMessageA(viewHandle, WM_CLOSE, 0, 0);
    PumpMessages(20);
    // Boxes are caught from before the second view opens, since reading the file happens during
    // opening.
    AnsweredBoxes boxes;
    open();
    EXPECT_TRUE(boxes.said.isEmpty()) << boxes.said.c_str();
    // The default would not tell whether the file was read at all; the list style set in the first
    // view does.
    EXPECT_EQ(view->sheetList()->viewKind(), ListViewList);
}

// An item deleted from the job leaves the open part check dialog at the list's next update: the dialog
// never offers to open an item the job no longer holds.
TEST_F(ItemsViewOnScreen, APartCheckEntryOfADeletedItemGoesAtTheNextUpdate)
{
    JobItem* faulty = addItem("B");
    auto* open = new Part;
    auto* island = new Island(IslandOpen);
    island->appendPath(LinePath({Point3(0, 0), Point3(100, 0), Point3(100, 50)}, false, "CT"));
    open->appendIsland(island);
    faulty->addPart(open, faulty->material, faulty->gauge);
    this->open();
    JobItemListView* list = view->itemList();
    select({0});
    list->runPartCheck(true);
    PartCheckDialog* dialog = list->partCheckDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_GT(dialog->entryCount(), 0);
    // The item leaves the job but is not deleted yet: the dialog still has an entry for it until
    // the update. It is deleted at the end, when nothing refers to it.
    job.items.removeAt(job.items.indexOf(faulty), false);
    list->updateRows();
    ASSERT_EQ(list->partCheckDialog(), dialog) << "still open";
    EXPECT_EQ(dialog->entryCount(), 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog->handle(), PartCheckDialog::ItemParts), LB_GETCOUNT, 0, 0), 0);
    // With no entries left there is nothing to open, so the button is disabled while the dialog
    // stays.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog->handle(), PartCheckDialog::ItemOpen)));
    delete faulty;
}
