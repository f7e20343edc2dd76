// The job item window in a main frame whose MDI client records the hand-over requests and answers like the
// frame: OK in each mode, cancel, a refused value, a locked item file, the tabs an item gets, the views,
// and who deletes the source item (counted in the memory pool's blocks).

#include "framework/tests/TestMdiFrame.h"
#include "windows/items/MDetailWindow.h"

#include "ItemWindowsTestKit.h"
#include "controls/Button.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"   // before the record form: it takes back the name the system headers define
#include "controls/TabWindow.h"
#include "costing/tables/CostRecordsPage.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionDialog.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "database/FilterTerm.h"
#include "database/SelectionSet.h"
#include "framework/Dispatch.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/Screenshot.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "foundation/Hooks.h"
#include "foundation/MemoryPoolCounts.h"
#include "foundation/tests/TestKit.h"
#include "frame/FrameRequest.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "windows/items/AttachmentGrids.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/JobItemPages.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/EditorShape.h"
#include "database/TakeoffSettings.h"
#include "windows/items/ItemStructureDialog.h"
#include "windows/items/ParameterGrid.h"
#include "windows/items/PartsListDialog.h"
#include "items/nonduct/ItemClass1263.h"
#include "items/nonduct/ItemClass1998.h"
#include "geometry/PartDimension.h"
#include "windows/items/DimensionEditor.h"
#include "windows/items/DimensionPickView.h"
#include "controls/ListBox.h"
#include "controls/ToolBar.h"
#include "foundation/Archive.h"
#include "jobs/PartsListImport.h"
#include "windows/items/TabListPage.h"
#include "windows/items/View3DWindow.h"
#include "framework/FontDescription.h"
#include "items/model/View3DSettings.h"
#include "items/model/Pattern3d.h"
#include "items/model/Def3DAnnotation.h"
#include "framework/tests/DrawingTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <windows.h>
#include <prsht.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the window handed the frame.
struct DetailHandOver {
    int code = 0;
    JobItem* item = nullptr;
    std::string path;
    int firstInt = -1;
    int secondInt = -1;
    int partCount = -1;
    double blankWidth = 0;
};

// Answers like the frame: `answer` for every request; an added item becomes the recorder's.
class DetailRecorder {
public:
    int onRequest(WindowMessage& m)
    {
        auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
        if (!FrameRequest::isLive(request))
            return 0;
        DetailHandOver record;
        record.code = request->code;
        DynPtrArray<JobItem>* items = nullptr;
        if (auto* save = dynamic_cast<SaveItemsRequest*>(request)) {
            items = &save->items;
            record.path = save->path.c_str();
            record.firstInt = save->askOverwrite;
            record.secondInt = save->writePicture;
        } else if (auto* add = dynamic_cast<AddItemsRequest*>(request)) {
            items = &add->items;
            record.firstInt = add->splitQuantities;
        } else if (auto* refresh = dynamic_cast<RefreshItemsRequest*>(request)) {
            items = &refresh->items;
        }
        if (items && items->count() == 1) {
            record.item = items->at(0);
            record.partCount = record.item->parts.count();
            if (record.partCount > 0 && record.item->parts.at(0)->geometry) {
                Extent box;
                record.item->parts.at(0)->geometry->extents(box, 0);
                record.blankWidth = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
            }
            if (record.code == AddItemsRequest::Code && answer)
                added.emplace_back(record.item);
        }
        records.push_back(record);
        delete request;
        return answer;
    }

    std::vector<DetailHandOver> records;
    std::vector<std::unique_ptr<JobItem>> added;
    int answer = 1;
};

int DetailCancelEveryBox(const char*, const char*, unsigned)
{
    return IDCANCEL;
}

class MDetailWindowOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        CreateDirectoryA((scratch / "catalogue").c_str(), nullptr);
        itemtests::WriteFixtureCatalogue(scratch / "catalogue/");
        ControlHostApp();
        TheApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(700, client);
        client->addHandler(&recorder, &DetailRecorder::onRequest, MsgFrameRequest);
        job.resetItemTemplate();
        PumpMessages(10);
    }
    void TearDown() override
    {
        if (window && IsWindow(window->handle()))
            SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        PumpMessages(10);
        client->removeHandler(&recorder, &DetailRecorder::onRequest, MsgFrameRequest);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
    }

    // The round straight of the fixture catalogue, loaded as the frame loads an item file.
    JobItem* loadStraight(const char* name = "Round straight.ITM")
    {
        auto* item = new JobItem;
        const String path = (scratch / "catalogue/").plus(name);
        EXPECT_TRUE(item->loadFromFile(path.c_str(), 0, 0x1, true));
        return item;
    }
    MDetailWindow* open(JobItem* source, int mode, const char* path = "")
    {
        ItemWindowRequest request(mode == 1 || mode == 2 ? nullptr : &job, ItemWindowRequest::RequestCommandMask);
        request.item = source;
        request.kind = mode;
        request.path = path;
        window = new MDetailWindow(client, request);
        SendMessageA(client->handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window->handle()), 0);
        PumpMessages(30);
        return window;
    }
    bool windowOpen() const { return window && IsWindow(windowHandle); }
    // Cancel, and the messages pumped until the window is gone: its close is posted, and on a busy machine
    // the messages of its close and of saving its layout come further apart than a quiet pump waits.
    void closeWindow()
    {
        const HWND closing = window->handle();
        window->cancel();
        for (const DWORD start = GetTickCount(); IsWindow(closing) && GetTickCount() - start < 10000;)
            PumpMessages(20);
        PumpMessages(20);
    }
    void remember() { windowHandle = window->handle(); }
    // The diameter's value cell in the parameter grid: its editor gets the text.
    bool typeIntoFirstValue(const char* text)
    {
        ParameterGrid* grid = window->parameterGrid();
        if (!grid || grid->rowCount() == 0 || !grid->setCurrentCell(CellPosition(2, 0), true))
            return false;
        MultiboxCell* cell = grid->cell(2, 0);
        if (!cell || !cell->editorWindow())
            return false;
        SetWindowTextA(cell->editorWindow()->handle(), text);
        return true;
    }

    testkit::ScratchFolder scratch;
    Job job;
    DetailRecorder recorder;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    MDetailWindow* window = nullptr;
    HWND windowHandle = nullptr;
};

TEST_F(MDetailWindowOnScreen, AnAddedStraightHandsItsDevelopedBlankToTheFrame)
{
    JobItem* source = loadStraight();
    open(source, 4);
    remember();
    EXPECT_EQ(window->views().count(), 4);
    EXPECT_EQ(window->currentTabKind(), DetailTabParameters);
    EXPECT_EQ(job.templateItem->sequenceNumber, 1);
    ASSERT_TRUE(typeIntoFirstValue("500"));
    Screenshot("detail_window_mode4");
    EXPECT_EQ(window->accept(), 1);
    PumpMessages(30);
    ASSERT_EQ(recorder.records.size(), 1u);
    const DetailHandOver& sent = recorder.records[0];
    EXPECT_EQ(sent.code, 1);
    EXPECT_EQ(sent.item, source);
    ASSERT_GT(sent.partCount, 0);
    const double girth = 500 * 3.14159265358979;
    EXPECT_GT(sent.blankWidth, girth - 0.5);
    EXPECT_LT(sent.blankWidth, girth + 60);
    std::printf("blank width %.3f, 500 pi %.3f\n", sent.blankWidth, girth);
    EXPECT_FALSE(windowOpen());
}

// An added item goes out as DXF into the set-up's folder, named by its number, when the set-up asks for it;
// command 7775 flips the set-up's add switch.
TEST_F(MDetailWindowOnScreen, TheAutomaticDxfExportWritesIntoTheSetUpsFolder)
{
    ItemWindowSwitches& switches = GetDatabase().setup().switches.itemWindows;
    const String folder = scratch / "exports";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    switches.automaticDxfExport = 1;
    switches.dxfFolder = folder;
    JobItem* source = loadStraight();
    open(source, 4);
    remember();
    window->toggleAddOption();
    EXPECT_EQ(switches.addItemsSwitch, 1);
    window->toggleAddOption();
    EXPECT_EQ(switches.addItemsSwitch, 0);
    ASSERT_TRUE(typeIntoFirstValue("500"));
    EXPECT_EQ(window->accept(), 1);
    PumpMessages(30);
    switches = ItemWindowSwitches();
    std::vector<std::string> written;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(folder.plus("/*.DXF").c_str(), &found);
    for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
        written.push_back(found.cFileName);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    ASSERT_FALSE(written.empty()) << "nothing in " << folder.c_str();
    for (const std::string& name : written)
        EXPECT_EQ(name.rfind(source->itemNumber.c_str(), 0), 0u) << name << " is named by " << source->itemNumber.c_str();
    EXPECT_FALSE(FileExists((scratch / "exports.DXF").c_str())) << "the folder is no file name";
}

// Command 7775 from the window's menu keeps the flipped add switch for the next start in the set-up's file,
// but only for a user who may change the tables; for the others it holds for this run.
unsigned TestUserRights = RightsAll;
bool TestUserHasRights(unsigned mask)
{
    return (TestUserRights & mask) == mask;
}

TEST_F(MDetailWindowOnScreen, TheAddSwitchIsKeptInTheSetUpFileOnlyWithTheRightToChangeTables)
{
    const DatabaseHooks savedHooks = TheDatabaseHooks();
    const auto savedLoaded = GetDatabase().loaded;
    TheDatabaseHooks().hasRights = &TestUserHasRights;
    GetDatabase().loaded = 1;
    const struct {
        const char* name;
        unsigned rights;
        bool kept;
    } cases[] = {{"may change the tables", RightsAll, true}, {"may not", RightsAll & ~RightChangeTables, false}};
    for (const auto& c : cases) {
        const String folder = scratch / (c.kept ? "kept" : "not-kept");
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        TheProgramPaths().reset();
        TheProgramPaths().addPath(PathDatabase, folder.c_str());
        TheProgramPaths().loaded = 1;
        TestUserRights = c.rights;
        ItemWindowSwitches& switches = TheItemWindowSwitches();
        switches.addItemsSwitch = 0;
        open(loadStraight(), 4);
        remember();
        SendMessageA(window->handle(), WM_COMMAND, MAKEWPARAM(CmdDetailAddOption, 0), 0);
        PumpMessages(5);
        EXPECT_EQ(switches.addItemsSwitch, 1) << c.name << ": on for this run";
        ::Setup stored;
        EXPECT_EQ(FileExists(folder.plus("/").plus(::Setup::FileName).c_str()), c.kept) << c.name;
        if (c.kept) {
            ASSERT_EQ(stored.load(1), 1) << c.name;
            EXPECT_EQ(stored.switches.itemWindows.addItemsSwitch, 1) << c.name << ": read back on the next start";
        }
        SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        PumpMessages(10);
        window = nullptr;
        switches.addItemsSwitch = 0;
    }
    TestUserRights = RightsAll;
    GetDatabase().loaded = savedLoaded;
    TheDatabaseHooks() = savedHooks;
    TheProgramPaths().reset();
}

// With the take-off switch on, the size given to an added item is kept in TAKEOFF.BRX and the next added
// item starts with it; with the switch off nothing is kept.
TEST_F(MDetailWindowOnScreen, AnAddedItemsConnectorSizeIsRememberedForTheNextOne)
{
    const DatabaseHooks savedHooks = TheDatabaseHooks();
    const auto savedLoaded = GetDatabase().loaded;
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    const TakeoffSettings savedTakeoff = takeoff;
    TheDatabaseHooks().hasRights = &TestUserHasRights;
    TestUserRights = RightsAll;
    GetDatabase().loaded = 1;
    const struct {
        const char* name;
        int switchOn;
    } cases[] = {{"switch on", 1}, {"switch off", 0}};
    for (const auto& c : cases) {
        const String folder = scratch / (c.switchOn ? "on" : "off");
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        TheProgramPaths().reset();
        TheProgramPaths().addPath(PathDatabase, folder.c_str());
        TheProgramPaths().loaded = 1;
        takeoff.applyRememberedSize = c.switchOn;
        takeoff.rememberedConnectorWidth = 0;
        takeoff.rememberedConnectorHeight = 0;
        open(loadStraight(), 4);
        Item* first = window->workingCopy()->item;
        ASSERT_NE(first, nullptr);
        const double fixtureDiameter = first->parameterValue(first->connectorPairFirst(first->defaultConnectorIndex()));
        ASSERT_NE(fixtureDiameter, 500);
        ASSERT_TRUE(typeIntoFirstValue("500")) << c.name;
        ASSERT_EQ(window->accept(), 1) << c.name;
        PumpMessages(30);
        window = nullptr;

        TakeoffSettings stored;
        EXPECT_EQ(stored.load(0), c.switchOn) << c.name << ": the file is written only to keep a size";
        if (c.switchOn) {
            EXPECT_DOUBLE_EQ(stored.rememberedConnectorWidth, 500) << c.name;
        }
        open(loadStraight(), 4);
        Item* next = window->workingCopy()->item;
        ASSERT_NE(next, nullptr);
        const int diameter = next->connectorPairFirst(next->defaultConnectorIndex());
        ASSERT_GE(diameter, 0);
        const double expected = c.switchOn ? 500 : fixtureDiameter;
        EXPECT_DOUBLE_EQ(next->parameterValue(diameter), expected) << c.name << ": what the next item starts with";
        SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        PumpMessages(10);
        window = nullptr;
    }
    takeoff = savedTakeoff;
    GetDatabase().loaded = savedLoaded;
    TheDatabaseHooks() = savedHooks;
    TheProgramPaths().reset();
}

// The parts list editor's marked columns and selected rows: a header click toggles a mark and its image,
// editing a cell marks its column alone, the column commands act on all marked columns (a move only on
// exactly one, its mark going along), the row commands on the selected rows; resizing keeps the rules.
class PartsListMarksOnScreen : public MDetailWindowOnScreen {
protected:
    static PartsListImport MarkedList()
    {
        PartsListImport list;
        list.addDimensionColumns(2);
        list.appendOptionColumn(0);
        list.setArea(0);
        const char* names[] = {"P1", "P2", "P3"};
        for (int i = 0; i < 3; ++i) {
            list.addRow(names[i]);
            PartsListRow& row = *list.rows.at(i);
            row.dimensions = {100.0 * (i + 1), 50};
            row.options = {double(i)};
            row.area = 0.5 + i;
        }
        return list;
    }
    // A real click on the header of a column, as the header control reports it.
    static void ClickHeader(PartsListView* grid, int column)
    {
        HWND header = reinterpret_cast<HWND>(SendMessageA(grid->handle(), LVM_GETHEADER, 0, 0));
        RECT r{};
        SendMessageA(header, HDM_GETITEMRECT, WPARAM(column), reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(header, WM_LBUTTONUP, 0, at);
        PumpMessages(5);
    }
    static bool Enabled(ToolBar* bar, int command)
    {
        const int index = bar->indexOf(command);
        return index >= 0 && bar->item(index)->enabled != 0;
    }
    static IntRect RectOf(HWND h)
    {
        RECT r{};
        GetWindowRect(h, &r);
        return IntRect(r.left, r.top, r.right, r.bottom);
    }
};

TEST_F(PartsListMarksOnScreen, HeadersMarkColumnsAndTheCommandsActOnTheMarksAndTheSelection)
{
    PartsListImport list = MarkedList();
    PartsListDialog dialog(frame, &list, "");
    ModalScript script;
    script.then([&] {
        PartsListView* grid = dialog.grid();
        if (!grid || !IsWindowVisible(dialog.handle()))
            return false;
        ToolBar* top = dialog.toolBar();
        ToolBar* rows = dialog.rowBar();
        EXPECT_NE(top, rows) << "the row commands have a bar of their own";
        EXPECT_EQ(rows->indexOf(PartsListDialog::CmdAddRow) >= 0, true);
        EXPECT_LT(top->indexOf(PartsListDialog::CmdAddRow), 0);
        // Name, two dimensions, the option, the area: every header but the name's shows the open mark.
        EXPECT_EQ(grid->gridColumns().size(), 5u);
        for (int column = 1; column < 5; ++column)
            EXPECT_EQ(grid->columnImage(column), 0) << column;
        EXPECT_FALSE(Enabled(top, PartsListDialog::CmdDeleteColumns));

        ClickHeader(grid, 2);
        ClickHeader(grid, 4);
        ClickHeader(grid, 0);
        EXPECT_EQ(grid->columnImage(2), 1);
        EXPECT_EQ(grid->columnImage(4), 1);
        EXPECT_FALSE(grid->isMarked(0)) << "the name column takes no mark";
        EXPECT_TRUE(Enabled(top, PartsListDialog::CmdDeleteColumns));
        EXPECT_FALSE(Enabled(top, PartsListDialog::CmdColumnLeft)) << "a move needs exactly one mark";
        Screenshot("parts_list_marks");
        ClickHeader(grid, 4);
        EXPECT_EQ(grid->columnImage(4), 0) << "a second click takes the mark away";
        EXPECT_TRUE(Enabled(top, PartsListDialog::CmdColumnLeft));
        ClickHeader(grid, 4);

        // Both marked columns go at once: the second dimension, and the area's flag (its values stay).
        dialog.command(PartsListDialog::CmdDeleteColumns);
        EXPECT_EQ(dialog.edits().list().dimensionColumnCount(), 1);
        EXPECT_FALSE(dialog.edits().list().hasAreaColumn());
        EXPECT_EQ(dialog.edits().list().rows.at(2)->area, 2.5);
        EXPECT_EQ(dialog.edits().undoCount(), 1);
        dialog.command(PartsListDialog::CmdUndo);
        EXPECT_EQ(grid->gridColumns().size(), 5u);

        // Editing a cell of the first dimension marks that column alone; the move takes the mark along.
        ClickHeader(grid, 3);
        EXPECT_EQ(grid->moveToCell(ListCell(1, 0), true), 1);
        EXPECT_TRUE(grid->isMarked(1));
        EXPECT_FALSE(grid->isMarked(3));
        SetWindowTextA(grid->editor()->handle(), "150");
        EXPECT_EQ(grid->closeEditor(), 1);
        EXPECT_EQ(dialog.edits().list().rows.at(0)->dimensions[0], 150);
        EXPECT_FALSE(Enabled(top, PartsListDialog::CmdColumnLeft));
        dialog.command(PartsListDialog::CmdColumnRight);
        EXPECT_EQ(dialog.edits().list().rows.at(0)->dimensions, (std::vector<double>{50, 150}));
        EXPECT_TRUE(grid->isMarked(2));
        EXPECT_FALSE(grid->isMarked(1));

        // Several rows: the moves want one, Delete takes them all.
        grid->selectOnly(0, false);
        grid->selectItems(2, false);
        PumpMessages(5);
        EXPECT_EQ(grid->selectedRows(), (std::vector<int>{0, 2}));
        EXPECT_TRUE(Enabled(rows, PartsListDialog::CmdDeleteRows));
        EXPECT_FALSE(Enabled(rows, PartsListDialog::CmdRowDown));
        dialog.command(PartsListDialog::CmdRowDown);
        EXPECT_STREQ(dialog.edits().list().rows.at(0)->name.c_str(), "P1") << "refused with two rows";
        dialog.command(PartsListDialog::CmdDeleteRows);
        EXPECT_EQ(dialog.edits().list().rows.count(), 1);
        EXPECT_STREQ(dialog.edits().list().rows.at(0)->name.c_str(), "P2");

        // Resizing: the list and the bars stretch, the buttons and the revision keep to the bottom edge.
        const IntRect list0 = RectOf(grid->handle()), top0 = RectOf(top->handle()), rows0 = RectOf(rows->handle());
        const IntRect ok0 = RectOf(GetDlgItem(dialog.handle(), IDOK));
        const IntRect revision0 = RectOf(GetDlgItem(dialog.handle(), PartsListDialog::ItemRevision));
        const IntRect whole = RectOf(dialog.handle());
        MoveWindow(dialog.handle(), whole.left, whole.top, whole.width() + 100, whole.height() + 60, TRUE);
        PumpMessages(10);
        const IntRect list1 = RectOf(grid->handle()), top1 = RectOf(top->handle()), rows1 = RectOf(rows->handle());
        const IntRect ok1 = RectOf(GetDlgItem(dialog.handle(), IDOK));
        const IntRect revision1 = RectOf(GetDlgItem(dialog.handle(), PartsListDialog::ItemRevision));
        EXPECT_EQ(list1.width() - list0.width(), 100);
        EXPECT_EQ(list1.height() - list0.height(), 60);
        EXPECT_EQ(top1.width() - top0.width(), 100);
        EXPECT_EQ(top1.height(), top0.height());
        EXPECT_EQ(rows1.height() - rows0.height(), 60);
        EXPECT_EQ(rows1.width(), rows0.width());
        EXPECT_EQ(ok1.left - ok0.left, 100);
        EXPECT_EQ(ok1.top - ok0.top, 60);
        EXPECT_EQ(revision1.left, revision0.left);
        EXPECT_EQ(revision1.top - revision0.top, 60);
        QueueClickOnItem(dialog.handle(), IDCANCEL);
        return true;
    });
    script.start();
    dialog.run(1);
    script.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(list.rows.count(), 3) << "Cancel leaves the item's list alone";
    EXPECT_EQ(list.dimensionColumnCount(), 2);
}

TEST_F(MDetailWindowOnScreen, ARefusedValueBeepsAndSendsNothing)
{
    open(loadStraight(), 4);
    remember();
    ASSERT_TRUE(typeIntoFirstValue("-5"));
    EXPECT_EQ(window->accept(), 0);
    PumpMessages(20);
    EXPECT_TRUE(recorder.records.empty());
    EXPECT_TRUE(windowOpen());
}

TEST_F(MDetailWindowOnScreen, CancelDeletesAnAddedItemAndResetsTheTemplateButLeavesTheJobsOwn)
{
    const long long before = MemoryPoolLiveBlocks();
    open(loadStraight(), 4);
    remember();
    EXPECT_EQ(job.templateItem->sequenceNumber, 1);
    closeWindow();
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(job.templateItem->sequenceNumber, 0);
    EXPECT_TRUE(recorder.records.empty());
    // The window's own blocks and the source are gone; what stays is the application's (key lists).
    EXPECT_LE(MemoryPoolLiveBlocks() - before, 64);

    std::unique_ptr<JobItem> jobsOwn(loadStraight());
    jobsOwn->quantity = 7;
    open(jobsOwn.get(), 3);
    remember();
    closeWindow();
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(jobsOwn->quantity, 7);   // alive and as it was
}

TEST_F(MDetailWindowOnScreen, ACatalogueItemIsSavedWithoutDevelopingParts)
{
    const String path = scratch / "catalogue/Round straight.ITM";
    JobItem* source = loadStraight();
    open(source, 1, path.c_str());
    remember();
    Screenshot("detail_window_mode1");
    EXPECT_EQ(window->accept(), 1);
    PumpMessages(30);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].code, 9);
    EXPECT_EQ(recorder.records[0].path, std::string(path.c_str()));
    EXPECT_EQ(recorder.records[0].partCount, 0);
    EXPECT_FALSE(windowOpen());
}

TEST_F(MDetailWindowOnScreen, ARefusedSaveKeepsTheWindowOpen)
{
    recorder.answer = 0;
    const String path = scratch / "catalogue/Round straight.ITM";
    open(loadStraight(), 2, path.c_str());
    remember();
    EXPECT_EQ(window->accept(), 0);
    PumpMessages(20);
    EXPECT_EQ(recorder.records.size(), 1u);
    EXPECT_TRUE(windowOpen());
}

TEST_F(MDetailWindowOnScreen, AnItemLockedElsewhereOpensReadOnly)
{
    const String path = scratch / "catalogue/Taper.ITM";
    String lock(path);
    ChangeExtension(".lok", lock);
    ASSERT_TRUE(testkit::WriteBytes(lock.c_str(), "someone else"));
    FoundationHooks& hooks = TheFoundationHooks();
    auto* previous = hooks.message;
    hooks.message = &DetailCancelEveryBox;
    open(loadStraight("Taper.ITM"), 1, path.c_str());
    hooks.message = previous;
    remember();
    EXPECT_FALSE(window->isEditable());
    PushButton* ok = window->button(DetailButtonOk);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(IsWindowEnabled(ok->handle()));
    EXPECT_EQ(window->accept(), 0);
    EXPECT_EQ(window->apply(), 1);
    EXPECT_TRUE(recorder.records.empty());
    closeWindow();
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(FileExists(lock.c_str()));   // the other user's lock stays
}

TEST_F(MDetailWindowOnScreen, TabsFollowTheItemAndARefusedValueKeepsTheTab)
{
    JobItem* source = loadStraight();
    const bool withOptions = source->item && source->item->hasOptions();
    open(source, 4);
    remember();
    EXPECT_EQ(window->tabKinds(), withOptions ? (std::vector<int>{1, 2, 3, 4}) : (std::vector<int>{1, 3, 4}));
    RECT shown{};
    GetWindowRect(window->parameterGrid()->handle(), &shown);
    EXPECT_GT(shown.right - shown.left, 100);   // the page has the tab's area
    if (withOptions) {
        window->tabWindow()->selectByData(DetailTabOptions);
        WindowMessage change;
        window->onTabChange(change);
        EXPECT_EQ(window->currentTabKind(), DetailTabOptions);
        Screenshot("detail_window_options");
        window->tabWindow()->selectByData(DetailTabRecord);
        window->onTabChange(change);
        EXPECT_EQ(window->currentTabKind(), DetailTabRecord);
        EXPECT_GT(window->fieldSelection().columns.count(), 0);
        EXPECT_GT(window->recordForm()->groupList().count(), 0);
        Screenshot("detail_window_record");
        window->tabWindow()->selectByData(DetailTabParameters);
        window->onTabChange(change);
    }
    ASSERT_EQ(window->currentTabKind(), DetailTabParameters);
    ASSERT_TRUE(typeIntoFirstValue("99999999999"));   // past the cell's range: refused
    window->tabWindow()->selectByData(DetailTabRecord);
    WindowMessage change;
    window->onTabChange(change);
    EXPECT_EQ(window->currentTabKind(), DetailTabParameters);
    closeWindow();

    JobItem* bare = loadStraight();
    if (bare->item)
        bare->item->options.deleteAllObjects();
    open(bare, 4);
    remember();
    EXPECT_EQ(window->tabKinds(), (std::vector<int>{1, 3, 4}));
}

// The tab of the kind clicked for real: its rectangle from the tab control.
bool ClickTab(MDetailWindow* window, int kind)
{
    TabWindow* tabs = window->tabWindow();
    for (int i = 0; i < tabs->itemCount(); ++i)
        if (tabs->itemData(i) == kind) {
            RECT r{};
            if (!SendMessageA(tabs->handle(), TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)))
                return false;
            ClickAt(tabs->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            PumpMessages(30);
            return window->currentTabKind() == kind;
        }
    return false;
}

// Tab 4 by a real click shows the working copy's connectors; a connector picked there and OK hand the item
// over with it, chosen by the user. A two-sided straight has tab 5 with its second side's connectors.
TEST_F(MDetailWindowOnScreen, TheAttachmentsTabHandsAPickedConnectorOverAndTheSidesTabComesWithASecondSide)
{
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    if (!table)
        GTEST_SKIP() << "no connector table";
    const int slip = table->create(1, "Slip joint", 0, 0, 0, 0, 0, 0, 0, nullptr);
    ASSERT_GT(slip, 0);
    JobItem* source = loadStraight();
    open(source, 4);
    remember();
    ASSERT_TRUE(ClickTab(window, DetailTabAttachments));
    JobItemAttachmentsPage* page = window->attachmentsPage();
    ASSERT_TRUE(page && IsWindowVisible(page->handle()));
    EXPECT_EQ(page->parameterGrid(), nullptr);
    ConnectorGrid* grid = page->connectorGrid();
    ASSERT_GT(window->workingCopy()->connectors.count(), 0);
    ASSERT_EQ(grid->rowCount(), window->workingCopy()->connectors.count());
    EXPECT_TRUE(IsWindowVisible(grid->handle()));
    Screenshot("detail_window_attachments");
    const std::vector<int> oneSided = window->tabKinds();
    EXPECT_EQ(std::find(oneSided.begin(), oneSided.end(), int(DetailTabSides)), oneSided.end());

    grid->cell(1, 0)->intValue = slip;
    SendMessageA(grid->handle(), MsgCellChanged, 1, 0);
    window->accept();
    PumpMessages(30);
    ASSERT_EQ(recorder.added.size(), 1u);
    const JobItem* added = recorder.added[0].get();
    ASSERT_GT(added->connectors.count(), 0);
    EXPECT_EQ(added->connectors.at(0)->connectorIndex, slip);
    EXPECT_EQ(added->connectors.at(0)->chosenByUser, 1);

    JobItem* twoSided = loadStraight();
    twoSided->secondPassEnabled = 1;
    twoSided->materialB = twoSided->material;
    twoSided->gaugeB = twoSided->gauge;
    // In the job (mode 3): an added item would take the job's own second side.
    job.items.insertAt(twoSided);
    open(twoSided, 3);
    remember();
    const std::vector<int> kinds = window->tabKinds();
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), int(DetailTabSides)), kinds.end());
    ASSERT_TRUE(ClickTab(window, DetailTabSides));
    EXPECT_TRUE(IsWindowVisible(window->sidesPage()->handle()));
    EXPECT_EQ(window->sidesPage()->connectorGrid()->rowCount(), window->workingCopy()->secondPassConnectors.count());
    Screenshot("detail_window_sides");
    // Its second side switched off and applied: the tab goes, the attachments tab stays.
    window->workingCopy()->secondPassEnabled = 0;
    ASSERT_TRUE(window->apply());
    const std::vector<int> after = window->tabKinds();
    EXPECT_EQ(std::find(after.begin(), after.end(), int(DetailTabSides)), after.end());
    EXPECT_NE(window->currentTabKind(), DetailTabSides);
    closeWindow();
}

// F9 offers the cost records at the working copy's own; OK takes the record the page shows, Cancel keeps
// the index the copy had.
TEST_F(MDetailWindowOnScreen, F9ChoosesTheCostRecordOnOkAndCancelKeepsTheIndex)
{
    open(loadStraight(), 4);
    remember();
    for (const bool ok : {true, false}) {
        window->workingCopy()->costIndex = 7;
        window->recordForm()->load();
        int shown = -1;
        ModalScript script;
        script.then([&] {
                  HWND sheet = ShownThreadDialog(nullptr);
                  HWND child = sheet ? FindWindowExA(sheet, nullptr, "#32770", nullptr) : nullptr;
                  auto* page = child ? dynamic_cast<CostRecordsPage*>(WindowFromHandle(child)) : nullptr;
                  if (!page)
                      return false;
                  shown = page->currentRecord();
                  if (ok)
                      Screenshot("detail_window_cost_record");
                  PostMessageA(sheet, PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
                  return true;
              });
        script.start();
        SendMessageA(window->handle(), WM_COMMAND, CmdDetailCostRecord, 0);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(window->workingCopy()->costIndex, ok ? shown : 7) << ok;
    }
}

std::string StoredListBytes(const PartsListImport& list, const testkit::ScratchFolder& folder)
{
    const String name = folder / "list.brx";
    {
        Archive archive(name.c_str(), ArchiveWrite, 1);
        archive.writeObject(const_cast<PartsListImport*>(&list));
    }
    return testkit::ReadBytes(name.c_str());
}

// A straight in the job with a parts list of two diameters: the bar lists them, a row chosen sets the
// diameter, the editor's OK reorders the combo, and Cancel after an unreadable import leaves the list's
// stored form as it was.
TEST_F(MDetailWindowOnScreen, ThePartsListBarChoosesARowAndItsEditorWritesOnlyOnOk)
{
    JobItem* source = loadStraight();
    ASSERT_TRUE(source->item);
    source->mode = 1;
    source->setPartsListActive(1);
    PartsListImport& list = *source->partsListRows;
    list.addDimensionColumns(2);
    list.addRow("Small");
    list.rows.at(0)->dimensions = {250, 800};
    list.addRow("Large");
    list.rows.at(1)->dimensions = {500, 1200};
    job.items.insertAt(source);
    open(source, 3);
    remember();
    PartsListRowCombo* combo = window->partsListCombo();
    ASSERT_TRUE(combo && window->partsListBar());
    ASSERT_EQ(window->workingCopy()->partsListRows->rows.count(), 2);
    ASSERT_NE(window->partsListBar()->handle(), nullptr);
    ASSERT_NE(combo->handle(), nullptr);
    combo->fill();
    ASSERT_EQ(int(SendMessageA(combo->handle(), CB_GETCOUNT, 0, 0)), 2);
    EXPECT_EQ(window->workingCopy()->item->parameterInOrder(0)->value, 250) << "the first row is applied at once";
    const String name = window->workingCopy()->itemName;
    combo->setCurSel(1);
    SendMessageA(GetParent(combo->handle()), WM_COMMAND, MAKEWPARAM(PartsListRowCombo::ComboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->handle()));
    PumpMessages(20);
    EXPECT_EQ(window->partsListRow(), 1);
    EXPECT_EQ(window->workingCopy()->item->parameterInOrder(0)->value, 500);
    EXPECT_STREQ(window->workingCopy()->itemName.c_str(), name.c_str()) << "the item keeps its name";

    // The editor: the first row moved down, OK.
    ModalScript ok;
    ok.then([&] {
        auto* dialog = dynamic_cast<PartsListDialog*>(WindowFromHandle(ShownThreadDialog(nullptr)));
        if (!dialog || !dialog->grid())
            return false;
        Screenshot("detail_window_parts_list_editor");
        dialog->grid()->selectOnly(0, false);
        dialog->command(PartsListDialog::CmdRowDown);
        EXPECT_STREQ(dialog->edits().list().rows.at(0)->name.c_str(), "Large");
        EXPECT_EQ(dialog->edits().undoCount(), 1);
        QueueClickOnItem(dialog->handle(), IDOK);
        return true;
    });
    ok.start();
    SendMessageA(window->handle(), WM_COMMAND, CmdDetailEditPartsList, 0);
    EXPECT_TRUE(ok.finished());
    ASSERT_EQ(int(SendMessageA(combo->handle(), CB_GETCOUNT, 0, 0)), 2);
    EXPECT_STREQ(combo->itemText(0).c_str(), "Large");

    // Cancel after an import that could not be read.
    const std::string before = StoredListBytes(*window->workingCopy()->partsListRows, scratch);
    const String cut = scratch / "cut.csv";
    ASSERT_TRUE(testkit::WriteBytes(cut.c_str(), "NAME,DI"));
    ModalScript cancel;
    int imported = -1;
    cancel.then([&] {
        auto* dialog = dynamic_cast<PartsListDialog*>(WindowFromHandle(ShownThreadDialog(nullptr)));
        if (!dialog || !dialog->grid())
            return false;
        imported = dialog->importFile(cut.c_str());
        EXPECT_EQ(dialog->edits().list().rows.count(), 0);
        QueueClickOnItem(dialog->handle(), IDCANCEL);
        return true;
    });
    cancel.start();
    SendMessageA(window->handle(), WM_COMMAND, CmdDetailEditPartsList, 0);
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(StoredListBytes(*window->workingCopy()->partsListRows, scratch), before);
    EXPECT_EQ(int(SendMessageA(combo->handle(), CB_GETCOUNT, 0, 0)), 2);
    closeWindow();
}

// A rectangular straight made by hand in the catalogue: width, second side and length, two ends, a seam.
JobItem* FreeStraightItem()
{
    auto* jobItem = new JobItem;
    jobItem->categoryBits = JobCategoryRunTimeParameters;
    jobItem->itemName = "Free straight";
    auto* item = new ItemClass1263(999);
    jobItem->setItem(item);
    item->buildRectangularStraight();
    return jobItem;
}

std::string StoredItemBytes(JobItem& item, const testkit::ScratchFolder& folder)
{
    const String name = folder / "item.brx";
    {
        Archive archive(name.c_str(), ArchiveWrite, 1);
        archive.writeObject(&item);
    }
    return testkit::ReadBytes(name.c_str());
}

// Button 7311 comes only in the catalogue modes. Clicked, the structure dialog edits a copy: Cancel after a
// removed seam, or after a round end declared by the connector dialog, leaves the working copy's stored
// form as it was; OK after a removed dimension hands it to the window, whose dimensions tab shows the rows
// left.
TEST_F(MDetailWindowOnScreen, TheStructureButtonEditsACopyOfAUserDefinedItemInTheCatalogueModes)
{
    for (int mode : {1, 2, 3, 4, 6}) {
        JobItem* source = FreeStraightItem();
        open(source, mode);
        remember();
        const bool catalogue = mode == 1 || mode == 2 || mode == 6;
        EXPECT_EQ(window->button(DetailButtonStructure) != nullptr, catalogue) << mode;
        closeWindow();
        window = nullptr;
        if (mode == 3)   // the job's own item: the window leaves it alone
            delete source;
    }

    // The row buttons' pictures, as the program loads them at its start.
    static const bool images = TheApp()->imageList() || TheApp()->loadImageCache() >= 0;
    ASSERT_TRUE(images);
    open(FreeStraightItem(), 1);
    remember();
    PushButton* structure = window->button(DetailButtonStructure);
    ASSERT_TRUE(structure);
    const std::string before = StoredItemBytes(*window->workingCopy(), scratch);
    RECT r{};
    GetClientRect(structure->handle(), &r);

    ModalScript cancel;
    int seamsLeft = -1;
    cancel.then([&] {
        auto* dialog = dynamic_cast<ItemStructureDialog*>(WindowFromHandle(ShownThreadDialog(nullptr)));
        if (!dialog || !dialog->rowList())
            return false;
        EXPECT_EQ(dialog->rowList()->count(), 3);
        Screenshot("detail_window_item_structure");
        dialog->showTab(StructureSeams);
        dialog->select(0);
        dialog->remove();
        seamsLeft = dialog->rowList()->count();
        QueueClickOnItem(dialog->handle(), IDCANCEL);
        return true;
    });
    cancel.start();
    ClickAt(structure->handle(), r.right / 2, r.bottom / 2);
    PumpMessages(20);
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(seamsLeft, 0);
    EXPECT_EQ(StoredItemBytes(*window->workingCopy(), scratch), before);

    // A round end declared by the connector dialog, sized by the length, then the structure cancelled.
    ModalScript declare;
    ItemStructureDialog* structureDialog = nullptr;
    int connectorsAfter = -1;
    bool secondHidden = false;
    declare
        .then([&] {
            structureDialog = dynamic_cast<ItemStructureDialog*>(WindowFromHandle(ShownThreadDialog(nullptr)));
            if (!structureDialog || !structureDialog->rowList())
                return false;
            structureDialog->showTab(StructureConnectors);
            PostMessageA(structureDialog->handle(), WM_COMMAND, ItemStructureDialog::ItemAdd, 0);
            return true;
        })
        .then([&] {
            auto* ask = dynamic_cast<ConnectorDeclarationDialog*>(WindowFromHandle(ShownThreadDialog(nullptr)));
            if (!ask)
                return false;
            HWND kinds = GetDlgItem(ask->handle(), ConnectorDeclarationDialog::ItemKind);
            SendMessageA(kinds, CB_SETCURSEL, 1, 0);
            SendMessageA(ask->handle(), WM_COMMAND, MAKEWPARAM(ConnectorDeclarationDialog::ItemKind, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(kinds));
            secondHidden = !IsWindowVisible(GetDlgItem(ask->handle(), ConnectorDeclarationDialog::ItemSecond));
            SendDlgItemMessageA(ask->handle(), ConnectorDeclarationDialog::ItemFirst, CB_SETCURSEL, 2, 0);
            Screenshot("detail_window_connector_declaration");
            QueueClickOnItem(ask->handle(), IDOK);
            return true;
        })
        .then([&] {
            if (ShownThreadDialog(nullptr) != structureDialog->handle())
                return false;
            connectorsAfter = structureDialog->rowList()->count();
            const Item* item = structureDialog->workingCopy().item;
            EXPECT_EQ(item->connectorPairs.back().first, 2);
            EXPECT_EQ(structureDialog->workingCopy().connectors.at(2)->sectionType, StructureKindRound);
            QueueClickOnItem(structureDialog->handle(), IDCANCEL);
            return true;
        });
    declare.start();
    ClickAt(structure->handle(), r.right / 2, r.bottom / 2);
    PumpMessages(20);
    EXPECT_TRUE(declare.finished());
    EXPECT_TRUE(secondHidden) << "a round end is sized by one dimension";
    EXPECT_EQ(connectorsAfter, 3);
    EXPECT_EQ(StoredItemBytes(*window->workingCopy(), scratch), before);

    ModalScript ok;
    ok.then([&] {
        auto* dialog = dynamic_cast<ItemStructureDialog*>(WindowFromHandle(ShownThreadDialog(nullptr)));
        if (!dialog || !dialog->rowList())
            return false;
        // The length sizes no end.
        dialog->select(2);
        dialog->remove();
        EXPECT_EQ(dialog->rowList()->count(), 2);
        EXPECT_EQ(dialog->selectedRow(), 1) << "the new last row";
        QueueClickOnItem(dialog->handle(), IDOK);
        return true;
    });
    ok.start();
    ClickAt(structure->handle(), r.right / 2, r.bottom / 2);
    PumpMessages(20);
    EXPECT_TRUE(ok.finished());
    ASSERT_TRUE(window->workingCopy()->item);
    EXPECT_EQ(window->workingCopy()->item->parameters.count(), 2);
    EXPECT_EQ(window->currentTabKind(), DetailTabParameters);
    EXPECT_EQ(window->parameterGrid()->rowCount(), 2);
    closeWindow();
}

// A part item driven by dimensions: a 200 x 100 rectangle with a 40 mm hole and a 60 degree arc as its part.
JobItem* DimensionDrivenItem()
{
    auto* jobItem = new JobItem;
    jobItem->categoryBits = JobCategoryNonDuct | JobCategoryKeepsParts;
    jobItem->itemName = "Driven plate";
    jobItem->setItem(new ItemClass1998(ItemClass1998::RegistryPattern));
    jobItem->parts.insertAt(new JobPart(jobItem, itemtests::DimensionFixturePart(), 0, 0, 1, 1, 0), 0);
    return jobItem;
}

// The colours of the pixels around a client point of a window.
std::vector<COLORREF> PixelsAround(HWND window, IntPoint at, int reach)
{
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window);
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
}

// Mode 2 for the part item: the strip below the grid and the pick view beside. A linear dimension made by
// real clicks (7035, two corners, the place below, the typed name with 7042) becomes a parameter of 200
// named as typed and bound to the corners; the marker drawn twice leaves the pixels as they were.
TEST_F(MDetailWindowOnScreen, TheDimensionStripStoresALinearDimensionPickedOnThePart)
{
    static const bool images = TheApp()->imageList() || TheApp()->loadImageCache() >= 0;
    ASSERT_TRUE(images);
    open(DimensionDrivenItem(), 2);
    remember();
    DimensionEditor* editor = window->dimensionEditor();
    ASSERT_TRUE(editor);
    DimensionPickView* picks = editor->pickView();
    ASSERT_TRUE(picks && picks->shownPart());
    EXPECT_EQ(picks->snapSets().size(), 6u);
    PumpMessages(20);
    auto screen = [&](double x, double y) { return picks->transform.worldToScreen(Point3(x, y)); };

    HWND start = GetDlgItem(editor->handle(), DimensionEditor::ItemNew);
    ASSERT_TRUE(start);
    RECT r{};
    GetClientRect(start, &r);
    ClickAt(start, r.right / 2, r.bottom / 2);
    EXPECT_EQ(editor->currentStepCode(), DimensionEditor::StepSnapPoint);
    for (const Point3& corner : {Point3(0, 0), Point3(200, 0)}) {
        const IntPoint p = screen(corner.x, corner.y);
        ClickAt(picks->handle(), p.x, p.y);
    }
    EXPECT_EQ(editor->referenceCount(), 2);
    ASSERT_TRUE(editor->shape());
    const IntPoint below = screen(100, -5);
    ClickAt(picks->handle(), below.x, below.y);
    ASSERT_EQ(editor->currentStepCode(), DimensionEditor::StepText);
    Screenshot("detail_window_dimension_strip");
    SetWindowTextA(GetDlgItem(editor->handle(), DimensionEditor::ItemText), "Plate width");
    HWND acceptText = GetDlgItem(editor->handle(), DimensionEditor::ItemAccept);
    GetClientRect(acceptText, &r);
    ClickAt(acceptText, r.right / 2, r.bottom / 2);
    EXPECT_EQ(editor->currentStepCode(), 0);

    auto* item = dynamic_cast<ItemClass1998*>(window->workingCopy()->item);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->parameters.count(), 1);
    EXPECT_STREQ(item->parameter(0)->text.c_str(), "Plate width");
    EXPECT_NEAR(item->parameter(0)->value, 200, 1e-6);
    PartDimension* bound = item->dimensionOf(0);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->kind, PartDimension::Horizontal);
    EXPECT_NEAR(bound->measure(), 200, 1e-6);
    EXPECT_EQ(window->parameterGrid()->rowCount(), 1);
    EXPECT_TRUE(picks->annotationList()->isEmpty()) << "the shape goes once the dimension is stored";

    // The marker on the hole's centre, erased and drawn again.
    const IntPoint centre = screen(50, 50);
    picks->pointerAt(centre);
    ASSERT_TRUE(picks->hotState().point);
    const std::vector<COLORREF> marked = PixelsAround(picks->handle(), centre, 8);
    picks->drawHotMarker();
    const std::vector<COLORREF> erased = PixelsAround(picks->handle(), centre, 8);
    picks->drawHotMarker();
    EXPECT_NE(erased, marked);
    EXPECT_EQ(PixelsAround(picks->handle(), centre, 8), marked);
    closeWindow();
}

// The pick view reaches as far as the set-up's pick radius, which the part editor's snap settings set: a
// point 15 pixels off the part's corner (3-4-5 away, outside the part) is picked at 20, not at 10.
TEST_F(MDetailWindowOnScreen, DimensionPickAperture)
{
    open(DimensionDrivenItem(), 2);
    remember();
    DimensionPickView* picks = window->dimensionEditor() ? window->dimensionEditor()->pickView() : nullptr;
    ASSERT_TRUE(picks && picks->shownPart());
    PumpMessages(20);
    ::Setup& setup = GetDatabase().setup();
    const int32_t saved = setup.editorChoice2;
    const IntPoint corner = picks->transform.worldToScreen(Point3(0, 0));
    const IntPoint off(corner.x - 9, corner.y + 12);
    for (const auto& [radius, picked] : {std::pair{20, true}, std::pair{10, false}}) {
        setup.editorChoice2 = radius;
        picks->pointerAt(off);
        EXPECT_EQ(picks->hotState().hot, picked) << "radius " << radius;
    }
    setup.editorChoice2 = saved;
    closeWindow();
}

// A dimension of the item dimension editor takes the set-up's appearance, as the part editor's do.
TEST_F(MDetailWindowOnScreen, DimensionEditorAppearance)
{
    ::Setup& setup = GetDatabase().setup();
    Persistent* saved = setup.editorShapeSettings;
    auto* appearance = new ShapeAppearance;
    appearance->textHeight = 7.5;
    setup.editorShapeSettings = appearance;
    open(DimensionDrivenItem(), 2);
    remember();
    DimensionEditor* editor = window->dimensionEditor();
    ASSERT_TRUE(editor && editor->pickView());
    DimensionPickView* picks = editor->pickView();
    PumpMessages(20);
    editor->start(DimensionEditor::KindAligned);
    picks->pointerAt(picks->transform.worldToScreen(Point3(25, 0)));
    editor->performStep();
    EditorShape* shape = editor->shape();
    ASSERT_TRUE(shape);
    ASSERT_TRUE(shape->appearance);
    EXPECT_DOUBLE_EQ(shape->appearance->textHeight, 7.5);
    closeWindow();
    setup.editorShapeSettings = saved;
    delete appearance;
}

// The dimension editor's runs by the element picked, and the removal of a parameter: a radial dimension on
// a line and an aligned one on the circle reset, on the right elements they store the line's length and the
// hole's radius; a skipped snap step builds nothing and the store step resets, 7035 again drops the
// abandoned shape and references, a removed parameter leaves the others listed in stored order with new
// letters, and the set-up's mirroring of developed parts mirrors the part shown.
TEST_F(MDetailWindowOnScreen, TheDimensionEditorStoresByTheElementPickedAndResetsOnTheWrongOne)
{
    open(DimensionDrivenItem(), 2);
    remember();
    DimensionEditor* editor = window->dimensionEditor();
    ASSERT_TRUE(editor && editor->pickView());
    DimensionPickView* picks = editor->pickView();
    PumpMessages(20);
    auto clickAt = [&](double x, double y) {
        picks->pointerAt(picks->transform.worldToScreen(Point3(x, y)));
        editor->performStep();
    };
    struct WrongElement {
        int kind;
        Point3 on;
    };
    for (const WrongElement& c : {WrongElement{DimensionEditor::KindRadial, Point3(25, 0)},
                                  WrongElement{DimensionEditor::KindAligned, Point3(50, 70)}}) {
        editor->start(c.kind);
        clickAt(c.on.x, c.on.y);
        EXPECT_EQ(editor->stepIndex(), -1) << c.kind;
        EXPECT_EQ(picks->selectedCount(), 0) << c.kind;
        EXPECT_EQ(editor->shape(), nullptr) << c.kind;
    }

    // A line's length and the hole's radius, each picked as an element, stored with their kinds.
    struct Stored {
        int kind;
        Point3 on;
        int32_t dimensionKind;
        double value;
    };
    int stored = 0;
    for (const Stored& c : {Stored{DimensionEditor::KindAligned, Point3(25, 0), PartDimension::Aligned, 200},
                            Stored{DimensionEditor::KindRadial, Point3(50, 70), PartDimension::Radial, 20}}) {
        editor->start(c.kind);
        clickAt(c.on.x, c.on.y);
        ASSERT_TRUE(editor->shape()) << c.kind;
        clickAt(100, -5);
        ASSERT_EQ(editor->currentStepCode(), DimensionEditor::StepText) << c.kind;
        SetWindowTextA(GetDlgItem(editor->handle(), DimensionEditor::ItemText), "Picked");
        editor->acceptText();
        auto* driven = dynamic_cast<ItemClass1998*>(window->workingCopy()->item);
        ASSERT_EQ(driven->parameters.count(), ++stored) << c.kind;
        PartDimension* bound = driven->dimensionOf(stored - 1);
        ASSERT_TRUE(bound) << c.kind;
        EXPECT_EQ(bound->kind, c.dimensionKind);
        EXPECT_NEAR(driven->parameter(stored - 1)->value, c.value, 1e-6) << c.kind;
    }
    while (window->workingCopy()->item->parameters.count() > 0)
        window->workingCopy()->item->parameters.removeAt(0, true);
    editor->refresh();

    // One corner, the second snap step skipped: no shape; the steps run on and the store resets.
    editor->start(DimensionEditor::KindLinear);
    clickAt(0, 0);
    editor->skipStep();
    EXPECT_EQ(editor->shape(), nullptr);
    EXPECT_EQ(editor->currentStepCode(), DimensionEditor::StepPlace);
    clickAt(100, -5);
    EXPECT_EQ(editor->currentStepCode(), DimensionEditor::StepText);
    editor->acceptText();
    EXPECT_EQ(editor->stepIndex(), -1);
    EXPECT_EQ(window->workingCopy()->item->parameters.count(), 0);

    // Abandoned half-way: the shape and the references go. A first run lets the lists take their room.
    editor->start(DimensionEditor::KindLinear);
    clickAt(0, 0);
    clickAt(200, 100);
    editor->start(DimensionEditor::KindLinear);
    const long long fresh = MemoryPoolLiveBlocks();
    clickAt(0, 0);
    clickAt(200, 100);
    ASSERT_TRUE(editor->shape());
    EXPECT_EQ(picks->annotationList()->count(), 1);
    EXPECT_GT(MemoryPoolLiveBlocks(), fresh);
    editor->start(DimensionEditor::KindLinear);
    EXPECT_EQ(editor->stepIndex(), 0);
    EXPECT_EQ(editor->referenceCount(), 0);
    EXPECT_TRUE(picks->annotationList()->isEmpty());
    EXPECT_LE(MemoryPoolLiveBlocks(), fresh);

    // Three parameters listed C, A, B; the first listed goes.
    auto* item = dynamic_cast<ItemClass1998*>(window->workingCopy()->item);
    ASSERT_TRUE(item);
    for (const char* name : {"Top", "Side", "Hole"})
        item->addDimensionParameter(PartDimension::Horizontal, nullptr, name, 10);
    const int32_t keys[] = {1, 2, 0};
    for (int n = 0; n < 3; ++n)
        item->parameter(n)->orderKey = keys[n];
    editor->refresh();
    editor->parameterRow = 0;
    HWND list = GetDlgItem(editor->handle(), DimensionEditor::ItemParameters);
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    editor->removeParameter();
    ASSERT_EQ(item->parameters.count(), 2);
    std::vector<std::string> rows;
    for (int i = 0; i < int(SendMessageA(list, CB_GETCOUNT, 0, 0)); ++i) {
        char text[64] = {};
        SendMessageA(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        rows.emplace_back(text);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"[A] Top", "[B] Side"}));

    // With the set-up mirroring developed parts the view shows the part mirrored, as the item develops it.
    int32_t& mirrors = GetDatabase().takeoff().buildOption;
    const int32_t was = mirrors;
    mirrors = 1;
    picks->showPart(picks->firstPart());
    mirrors = was;
    Extent box;
    picks->shownPart()->extents(box, MaskContour);
    EXPECT_NEAR(box.min.x, -200, 1e-6);
    EXPECT_NEAR(box.max.x, 0, 1e-6);
    closeWindow();
}

// The pixels darker than mid-grey that a window shows on the display.
int DarkPixelsOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                ++dark;
        }
    ReleaseDC(window, dc);
    return dark;
}

// The record form is laid out hidden and sized when its tab comes up: every caption of a field is drawn then,
// not only the edits.
TEST_F(MDetailWindowOnScreen, TheItemTabDrawsTheCaptionOfEveryField)
{
    open(loadStraight(), 4);
    remember();
    window->tabWindow()->selectByData(DetailTabRecord);
    WindowMessage change;
    window->onTabChange(change);
    PumpMessages(30);
    ASSERT_EQ(window->currentTabKind(), DetailTabRecord);
    int captions = 0;
    for (PanelGroup* group : window->recordForm()->groupList()) {
        if (!group->captionControl || group->caption.isEmpty())
            continue;
        ++captions;
        EXPECT_GT(DarkPixelsOf(group->captionControl->handle()), 10) << "caption \"" << group->caption.c_str() << "\"";
    }
    EXPECT_GE(captions, 3);
    Screenshot("detail_window_item_tab");
}

TEST_F(MDetailWindowOnScreen, ApplyRedrawsEveryViewFromTheNewModel)
{
    open(loadStraight(), 4);
    remember();
    std::vector<const Pattern3d*> before;
    for (View3DWindow* view : window->views())
        before.push_back(view->shownModel());
    ASSERT_TRUE(typeIntoFirstValue("400"));
    EXPECT_EQ(window->apply(), 1);
    for (int i = 0; i < window->views().count(); ++i)
        EXPECT_NE(window->views().at(i)->shownModel(), before[size_t(i)]) << i;
}

namespace {

// The ink of a surface cut to the box of its inked pixels; empty without ink.
std::string InkedGlyphs(Surface& s, Colour ink)
{
    int left = s.width, top = s.height, right = -1, bottom = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.is(x, y, ink)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? std::string() : s.picture(ink, left, top, right + 1, bottom + 1);
}

// "0123456789" as a view of the given size draws it: a label at the centre of a model with the shown model's
// extents, under the view's own settings and font, the model's lines and faces in colours of their own.
std::string DigitsInView(const View3DWindow& window, int width, int height)
{
    constexpr const char* Digits = "0123456789";
    Surface s(width, height);
    View3DSettings view(&s.dc(), &window.settings(), window.viewNumber(), 0);
    view.drawTarget = &s.dc();
    view.annotate = 1;
    view.backColour = Colour(255, 255, 255);
    view.textColour = Colour(0, 0, 0);
    view.lineColour = view.dimLineColour = view.faceColour = Colour(0, 0, 255);
    Pattern3d model;
    const Pattern3d& shown = *window.shownModel();
    model.minCorner = shown.minCorner;
    model.maxCorner = shown.maxCorner;
    const Point3D centre((shown.minCorner.x + shown.maxCorner.x) / 2, (shown.minCorner.y + shown.maxCorner.y) / 2,
                         (shown.minCorner.z + shown.maxCorner.z) / 2);
    model.addEntity(new Def3DAnnotation(centre, Digits, view.viewCode, 0, 0, -1, AnnotationText, AlignCentred, ""));
    model.draw(view, nullptr);
    return InkedGlyphs(s, Colour(0, 0, 0));
}

// The same digits with the same font on a plain pixel surface: the font's own glyphs at that size.
std::string DigitsUnmapped(const FontDescription& description)
{
    Surface s(400, 80);
    DrawContext& dc = s.dc();
    dc.begin();
    std::unique_ptr<Font> font(description.createFont(&dc, 1));
    dc.pushFont(font.get());
    dc.setBkMode(TRANSPARENT);
    dc.setTextColor(Colour(0, 0, 0));
    dc.textOut(IntPoint(4, 4), "0123456789");
    dc.popFont();
    dc.end();
    return InkedGlyphs(s, Colour(0, 0, 0));
}

}  // namespace

// The dimension texts of the end views at the window's opening size and at half of it: the digits are the
// font's own glyphs, pixel for pixel (a cell a pixel short drew "400" as "4CC").
TEST_F(MDetailWindowOnScreen, TheViewsWriteDigitsAsTheirFontDrawsThemAtOpeningAndHalfSize)
{
    open(loadStraight(), 4);
    ASSERT_GT(window->views().count(), 0);
    for (View3DWindow* view : window->views()) {
        ASSERT_NE(view->shownModel(), nullptr);
        const std::string own = DigitsUnmapped(view->settings().font);
        ASSERT_FALSE(own.empty());
        RECT client{};
        GetClientRect(view->handle(), &client);
        ASSERT_GT(client.right, 20);
        // Its opening size, half of it, and between them the sizes where the model's 10,000 units across
        // the longer side come to a whole number per pixel, where the font mapper truncates a cell a pixel
        // short.
        const auto heightFor = [&client](int width) { return int(double(client.bottom) * width / client.right); };
        std::vector<int> widths = {client.right, client.right / 2};
        for (int width = client.right / 2 + 1; width < client.right; ++width)
            if (10000 % std::max(width, heightFor(width)) == 0)
                widths.push_back(width);
        for (int width : widths) {
            const int height = heightFor(width);
            EXPECT_EQ(DigitsInView(*view, width, height), own)
                << "view " << view->viewNumber() << " at " << width << " x " << height << "\n" << own;
        }
    }
}

// The script that runs these (real-typing.sh) types with xdotool into the diameter's editor, which has the
// focus, then presses End; the window must hand the item over only for a good value.
class MDetailWindowTyping : public MDetailWindowOnScreen {
protected:
    void typeWithXdotool(const char* text, bool expectHandOver)
    {
        const char* typingFile = std::getenv("ITEM_TYPING_FILE");
        if (!typingFile || !*typingFile)
            GTEST_SKIP() << "run by real-typing.sh, which types with xdotool";
        open(loadStraight(), 4);
        remember();
        ParameterGrid* grid = window->parameterGrid();
        ASSERT_TRUE(grid->setCurrentCell(CellPosition(2, 0), true));
        MultiboxCell* cell = grid->cell(2, 0);
        ASSERT_TRUE(cell && cell->editorWindow());
        SetForegroundWindow(frame->handle());
        SetFocus(cell->editorWindow()->handle());
        PumpMessages(50);
        RECT r{};
        GetWindowRect(cell->editorWindow()->handle(), &r);
        String wineName("Z:");
        wineName.append(typingFile);
        ASSERT_TRUE(testkit::WriteBytes(wineName.c_str(), std::to_string((r.left + r.right) / 2) + " " +
                                                              std::to_string((r.top + r.bottom) / 2) + " " + text +
                                                              "\n"));
        // Keys sent to Xvfb are now and then lost: the script types again until the cell holds the text,
        // which it learns from the second file, and only then presses End.
        String typedName(wineName);
        typedName.append(".typed");
        // End follows the confirmation at once; a refused value leaves the window open, so after the
        // confirmation the wait is short.
        DWORD typedAt = 0;
        for (int i = 0; i < 1500 && recorder.records.empty() && windowOpen(); ++i) {
            PumpMessages(10);
            if (!windowOpen())   // OK closed it: the window is gone
                break;
            char shown[64] = {};
            if (MultiboxCell* open = window->parameterGrid()->cell(2, 0); open && open->editorWindow())
                GetWindowTextA(open->editorWindow()->handle(), shown, sizeof(shown));
            if (std::string(shown) == text && !FileExists(typedName.c_str())) {
                testkit::WriteBytes(typedName.c_str(), "typed\n");
                typedAt = GetTickCount();
            }
            if (typedAt != 0 && GetTickCount() - typedAt > 5000)
                break;
        }
        PumpMessages(300);
        char shown[64] = {};
        if (windowOpen())
            if (MultiboxCell* typed = window->parameterGrid()->cell(2, 0); typed && typed->editorWindow())
                GetWindowTextA(typed->editorWindow()->handle(), shown, sizeof(shown));
        if (expectHandOver) {
            ASSERT_EQ(recorder.records.size(), 1u);
            EXPECT_EQ(recorder.records[0].code, AddItemsRequest::Code);
            // No seams in the fixture database: the blank's girth is the diameter's circumference.
            EXPECT_NEAR(recorder.records[0].blankWidth, 500 * 3.14159265358979, 0.01);
            EXPECT_FALSE(windowOpen());
        } else {
            EXPECT_TRUE(recorder.records.empty());
            ASSERT_TRUE(windowOpen());
            EXPECT_STREQ(shown, text);   // the refused value is the one typed
        }
    }
};

TEST_F(MDetailWindowTyping, RealTypingOf500AndEndAddsTheItem)
{
    typeWithXdotool("500", true);
}

TEST_F(MDetailWindowTyping, RealTypingOfAnInvalidValueStaysOpen)
{
    typeWithXdotool("0", false);   // no straight has a diameter of 0
}

// A source item that tells when it is deleted: the window must delete exactly the ones it owns.
class WatchedJobItem : public JobItem {
public:
    explicit WatchedJobItem(bool* gone) : gone(gone) {}
    ~WatchedJobItem() override { *gone = true; }

private:
    bool* gone;
};

TEST_F(MDetailWindowOnScreen, TheWindowDeletesTheSourceExactlyWhereItOwnsIt)
{
    const String path = scratch / "catalogue/Round straight.ITM";
    for (const itemtests::DetailOwnershipCase& c : itemtests::DetailOwnershipCases()) {
        bool gone = false;
        auto* source = new WatchedJobItem(&gone);
        ASSERT_TRUE(source->loadFromFile(path.c_str(), 0, 0x1, true));
        recorder.answer = c.outcome == itemtests::DetailRefused ? 0 : 1;
        open(source, c.mode, path.c_str());
        remember();
        if (c.outcome == itemtests::DetailCancelled)
            window->cancel();
        else
            window->accept();
        PumpMessages(20);
        if (windowOpen())   // a refused hand-over keeps it open until the user closes it
            SendMessageA(windowHandle, WM_CLOSE, 0, 0);
        PumpMessages(20);
        EXPECT_FALSE(windowOpen()) << c.mode << " " << c.outcome;
        EXPECT_EQ(gone, c.deleted) << c.mode << " " << c.outcome;
        String lock(path);
        ChangeExtension(".lok", lock);
        EXPECT_FALSE(FileExists(lock.c_str())) << c.mode << " " << c.outcome;
        // What the window left alive is the job's or the frame's: given back here.
        if (!gone) {
            for (auto& added : recorder.added)
                if (added.get() == source)
                    added.release();
            delete source;
        }
        recorder.added.clear();
        recorder.records.clear();
        window = nullptr;
    }
}

// A real drag of the first row's handle onto the third: the row passed over shows where the row would go,
// the row under the pointer at the release takes it.
TEST_F(MDetailWindowOnScreen, ARowIsDraggedByItsHandle)
{
    JobItem* source = loadStraight();
    if (source->item && !source->item->hasOptions())
        GTEST_SKIP() << "the fixture straight has no options tab";
    open(source, 4);
    remember();
    const std::vector<int> before = window->tabKinds();
    ASSERT_EQ(before.size(), 4u);
    TabListPage* page = nullptr;
    COLORREF passedMark = CLR_INVALID;
    ModalScript script;
    script.then([&] {
              HWND sheet = ShownThreadDialog(nullptr);
              HWND child = sheet ? FindWindowExA(sheet, nullptr, "#32770", nullptr) : nullptr;
              page = child ? dynamic_cast<TabListPage*>(WindowFromHandle(child)) : nullptr;
              return page != nullptr && page->grid() && page->grid()->paneAt(0);
          })
        .then([&] {
            Multibox* grid = page->grid();
            HWND pane = grid->paneAt(0)->handle();
            SetWindowPos(GetAncestor(pane, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            const auto middle = [&](int row) {
                const IntRect r = grid->cellRect(0, row);
                POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                ClientToScreen(pane, &p);
                return p;
            };
            SendMouseAt(0, middle(0));
            PumpFor(30);
            SendMouseAt(MOUSEEVENTF_LEFTDOWN, middle(0));
            PumpFor(50);
            SendMouseAt(0, middle(1));
            PumpFor(80);
            EXPECT_EQ(page->takenRow(), 0);
            {
                const IntRect r = grid->cellRect(0, 1);
                HDC dc = GetDC(pane);
                passedMark = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                ReleaseDC(pane, dc);
            }
            SendMouseAt(0, middle(2));
            PumpFor(80);
            SendMouseAt(MOUSEEVENTF_LEFTUP, middle(2));
            PumpFor(100);
            EXPECT_EQ(page->takenRow(), -1);
            PostMessageA(GetParent(page->handle()), PSM_PRESSBUTTON, PSBTN_OK, 0);
            return true;
        });
    script.start();
    window->showLayoutSettings();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(passedMark, RGB(0x1f, 0x5f, 0xbf)) << "the drop mark on the row passed over";
    EXPECT_EQ(window->tabKinds(), (std::vector<int>{before[1], before[2], before[0], before[3]}));
    window->tabList().flagOnly(0);   // back to the defaults for the other tests
    window->tabList().rebuildFromDefaults(true);
}

// An item with its own choice of record fields shows that choice in the record form, not the window's
// (the parameter grid's fields still left out).
TEST_F(MDetailWindowOnScreen, TheRecordFormShowsTheItemsOwnFields)
{
    JobItem* source = loadStraight();
    SelectionSet own;
    for (int id : {29, 17, 28})
        own.columns.insertAt(new FilterTerm(id));
    source->setOwnFields(&own);
    open(source, 4);
    EXPECT_TRUE(window->recordForm()->hasField(29));
    EXPECT_TRUE(window->recordForm()->hasField(17));
    EXPECT_FALSE(window->recordForm()->hasField(28)) << "the parameter grid shows it";
    std::vector<int> windowFields, leftOut;
    window->fieldSelection().fieldIds(windowFields);
    for (int id : windowFields)
        if (id != 29 && id != 17 && id != 28 && id != 33 && id != 259)
            leftOut.push_back(id);
    ASSERT_FALSE(leftOut.empty()) << "the window's selection has fields the item's leaves out";
    for (int id : leftOut)
        EXPECT_FALSE(window->recordForm()->hasField(id)) << id;
}

TEST_F(MDetailWindowOnScreen, TheLayoutSheetReordersTheTabsAndChoosesTheFirst)
{
    JobItem* source = loadStraight();
    if (source->item && !source->item->hasOptions())
        GTEST_SKIP() << "the fixture straight has no options tab";
    open(source, 4);
    remember();
    TabListPage* page = nullptr;
    int removedField = 0;
    ModalScript script;
    script.then([&] {
              HWND sheet = ShownThreadDialog(nullptr);
              HWND child = sheet ? FindWindowExA(sheet, nullptr, "#32770", nullptr) : nullptr;
              page = child ? dynamic_cast<TabListPage*>(WindowFromHandle(child)) : nullptr;
              return page != nullptr;
          })
        .then([&] {
            Screenshot("detail_layout_sheet");
            page->dropRow(1, 2);   // the options after the record form
            page->clickFlag(2);    // which now opens first
            // The record fields page: its first column goes.
            HWND sheet = GetParent(page->handle());
            SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
            PumpMessages(20);
            HWND fieldsPage = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            HWND columns = fieldsPage ? GetDlgItem(fieldsPage, SelectionDialog::ItemColumns) : nullptr;
            EXPECT_NE(columns, nullptr);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(fieldsPage, IDOK))) << "the sheet's OK serves the page";
            if (columns && SendMessageA(columns, LB_GETCOUNT, 0, 0) > 0) {
                removedField = int(SendMessageA(columns, LB_GETITEMDATA, 0, 0));
                SendMessageA(columns, LB_SETCURSEL, 0, 0);
                SendMessageA(fieldsPage, WM_COMMAND, MAKEWPARAM(SelectionDialog::ItemColumns, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(columns));
                SendMessageA(fieldsPage, WM_COMMAND, MAKEWPARAM(SelectionDialog::ItemRemove, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(fieldsPage, SelectionDialog::ItemRemove)));
                Screenshot("detail_layout_fields");
            }
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
            return true;
        });
    script.start();
    window->showLayoutSettings();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(window->tabKinds(), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(window->tabList().flaggedId(), 2);
    ASSERT_GT(removedField, 0);
    EXPECT_FALSE(window->fieldSelection().contains(removedField));
    EXPECT_FALSE(window->recordForm()->hasField(removedField)) << "the form follows the new selection";
    window->fieldSelection().rebuild();   // back to the defaults for the other tests
    // Saved on closing, the next window opens on the options.
    closeWindow();
    open(loadStraight(), 4);
    remember();
    EXPECT_EQ(window->currentTabKind(), DetailTabOptions);
    window->tabList().flagOnly(0);   // back to the parameters for the other tests
    window->tabList().rebuildFromDefaults(true);
}

}  // namespace
