// The nest sheet view on the test display, bound to a job of five parts in two materials and one sheet:
// binding, the scripted placement edits with the job parts' quantities checked after every step (for each
// part the pieces still to nest and those placed on the sheet add up to what it had), undo and redo with
// their byte cap, and the dialogs of the view.

#include "windows/sheets/tests/SheetTestKit.h"

#include "database/Setup.h"
#include "database/Units.h"
#include "controls/ScrollBar.h"
#include "foundation/Archive.h"
#include "foundation/Trig.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "framework/DrawContext.h"
#include "framework/FrameWindow.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "framework/tests/HeldKeys.h"
#include "framework/tests/TestMdiFrame.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"
#include "framework/tests/Screenshot.h"
#include "cutpaths/CutPath.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/tests/IslandTestKit.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "database/ToolUsageTally.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "geometry/Part.h"
#include "geometry/LineElement.h"
#include "nc/windows/Tracer.h"
#include "nesting/ChopLine.h"
#include "nesting/Sheet.h"
#include "tables/machines/RectangleParts.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"
#include "geometry/TextElement.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestLayout.h"
#include "cutpaths/IslandLink.h"
#include "windows/jobs/SheetListView.h"
#include "windows/sheets/CutStartTool.h"
#include "windows/sheets/LeadTool.h"
#include "windows/sheets/LinkTool.h"
#include "windows/sheets/ShearLineTool.h"
#include "tables/machines/LinkSettingsDialog.h"
#include "windows/sheets/NDetailSheetView.h"
#include "windows/sheets/RepeatDialog.h"
#include "nc/windows/SheetPrepareDialog.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The lower left corner is the part's own origin, so at angle 0 a layout's position is that corner
// of the placed outline: a 100 wide part placed at (300, 100) covers x 300 to 400. The expected
// coordinates in the tests below are worked out that way.
Part* RectanglePart(double w, double h)
{
    return MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0);
}

// The fixture builds the job first, places three parts straight into the sheet's layouts and then
// opens a window with the view bound to that sheet. Tests edit through the view, or behind its
// back through sheet->layouts followed by refreshSheet() or a new binding. The counts kept in the
// job parts are compared with what the layouts hold, so both routes must keep the two in step.
class NestSheetViewTest : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        db->loaded = 1;
        // Several expected numbers rest on this gap of 10 and on the margin of 0: a part 100 wide
        // sliding towards b at x 300 must stop just below 300 - 10 - 100 = 190, and copies of a 50
        // high part stand a little over 60 apart.
        options().partGap = 10;
        options().edgeMargin = 0;
        // The first argument is the quantity: a has 4 pieces, b 3, c 10, d 2 and e 1. The second
        // is the size, the third the size of a hole. With one piece each of a, b and c placed
        // below, 3, 2 and 9 of them are still to nest, while d and e stay off the sheet.
        a = addPart(4);
        b = addPart(3);
        c = addPart(10, 50);
        d = addPart(2, 80);
        d->material = 1;   // the second material: never on this sheet
        e = addPart(1, 100, 40);
        // Recorded before anything is placed, so that the totals are a reference independent of
        // the bookkeeping which the placements, undo and redo later change.
        for (JobPart* part : {a, b, c, d, e})
            total[part] = part->remaining + part->placed;
        sheet = new Sheet(0, 0, nesttest::SheetOutline(1000, 500, "S1"), nullptr, nullptr);
        job.sheets.insertAt(sheet);
        // The three start in one row at y 100: a covers x 100 to 200, b 300 to 400 and c 500 to
        // 550. A horizontal line at y 150 therefore meets all of them, running along the top edge
        // of c, which is 50 high.
        place(a, 100, 100);
        place(b, 300, 100);
        place(c, 500, 100);
        open();
        // Set after open(), so told holds no text from the first binding, and a test can take an
        // empty told to mean that nothing was said since.
        SetUnattended(true, &told);
    }
    // The view is a child of the host, so the pointer is dropped before the host goes. The
    // unattended mode ends after that and before the fixture's members are destroyed, because it
    // holds the address of told.
    void TearDown() override
    {
        view = nullptr;
        host.reset();
        SetUnattended(false, nullptr);
        SheetViewTest::TearDown();
    }
    // Adds one copy at angle 0 directly to the layouts; the view does not learn of it until
    // refreshSheet() or a new binding. The assertion ends this helper and not the calling test, so
    // a failed placement shows up as a failure here while the test runs on.
    void place(JobPart* part, double x, double y)
    {
        ASSERT_EQ(sheet->layouts.addLayout(part, Point3(x, y), 0, true, 1, 0, 0), 1);
    }
    // Replaces any earlier window, so it can be called again on the same sheet. The undo and redo
    // lists belong to the fixture and are merely handed to the view, which is why they survive a
    // change of window or sheet.
    void open()
    {
        view = nullptr;
        host.reset();
        InstallScrollBarHooks();
        SendMouse(0, 2, 2);
        // The window is 600 by 300 pixels for a sheet of 1000 by 500. With the whole sheet in view
        // a pixel covers at least 1000 / 600, about 1.7 units, and a posted mouse position is
        // rounded to whole pixels. Tests that work through the mouse therefore compare places with
        // a tolerance of a unit or more.
        host = std::make_unique<FrameWindow>(nullptr, LayoutRule::constructWithRect(IntRect(40, 40, 640, 340)),
                                             WS_POPUP | WS_CLIPCHILDREN, "Nest sheet", false);
        host->create();
        view = new NDetailSheetView(host.get(), new FillLayoutRule(), WS_CHILD | WS_VISIBLE, &job, nullptr);
        host->show(SW_SHOW);
        // The view gets its place in the host before the sheet is bound, so setSheet() already
        // meets the final size of the client area.
        host->layoutRule()->arrange();
        view->setSheet(sheet, &undos, &redos, 1);
        PumpMessages(30);
    }
    // For every job part: what is still to nest and what the sheet holds add up to its quantity.
    void expectQuantities(const char* step)
    {
        // Counted afresh from the layouts, not taken from the parts. A part with no entry gets 0
        // from the map's operator[], so d and e are checked too and must have placed == 0 while
        // they are off the sheet.
        std::map<JobPart*, int> onSheet;
        for (int i = 0; i < sheet->layouts.count(); ++i)
            for (NestPartEntry* entry : sheet->layouts.layout(i)->parts.entries)
                onSheet[entry->part] += entry->count;
        // The second check holds while this sheet has all the placed pieces. Tests that let
        // another nest take pieces with takeQuantity() raise placed without a layout here, so they
        // compare the sum alone or add the pieces taken elsewhere.
        for (JobPart* part : {a, b, c, d, e}) {
            EXPECT_EQ(part->remaining + part->placed, total[part]) << step;
            EXPECT_EQ(part->placed, onSheet[part]) << step;
            EXPECT_GE(part->remaining, 0) << step;
        }
    }
    // The view's pointer moved there by a posted message.
    void pointerAt(const Point3& world)
    {
        // Sent without a button flag, so the tools see a pointer that hovers; PostAt() below is
        // the one for dragging. The message goes through the queue and is dispatched by the
        // pumping, so its effects are there when this returns.
        const IntPoint p = view->transform.worldToScreen(world);
        PostMessageA(view->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        PumpMessages(10);
    }
    // The index must be that of an existing layout, as the result is dereferenced unchecked. Do
    // not pass on an entryOf() that may be -1.
    Point3 positionOf(int entry) const { return sheet->layouts.layout(entry)->position; }
    // Gives the lowest index if the part has several placements and -1 if it has none. Indices
    // shift when layouts are added or removed, so the tests ask again after each edit and do not
    // keep the number.
    int entryOf(JobPart* part) const
    {
        for (int i = 0; i < sheet->layouts.count(); ++i)
            if (sheet->layouts.layout(i)->part() == part)
                return i;
        return -1;
    }
    // Turns the whole state of the layouts into a string, so that two states can be compared byte
    // for byte with a plain ==. Anything the archive writes counts, the cut paths as well as the
    // positions. Each name makes a file of its own, which stays for as long as the scratch folder
    // does.
    std::string layoutBytes(const char* name)
    {
        const std::string file = path(name).c_str();
        {
            // The inner scope ends the archive before the file is read back; read while it is
            // still open, the file might lack its last bytes.
            Archive out(file.c_str(), ArchiveWrite);
            EXPECT_EQ(out.writeObject(&sheet->layouts), 1);
            EXPECT_EQ(out.close(), 1);
        }
        return testkit::ReadBytes(file.c_str());
    }

    JobPart *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    std::map<JobPart*, int> total;
    Sheet* sheet = nullptr;   // the job's
    DynPtrArray<NestEditStep> undos{true}, redos{true};
    String told;
    std::unique_ptr<FrameWindow> host;
    NDetailSheetView* view = nullptr;   // a child of the host
};

} // namespace

namespace {

// A mouse message posted to the view at a world point and dispatched.
void PostAt(NDetailSheetView* view, unsigned message, const Point3& world)
{
    // The button flag is set for a press and for a move, so a move posted here is a drag. A
    // release carries 0, as Windows leaves the button just let go out of the flags. The helper
    // knows the left button alone; a test that needs the right one posts its own messages.
    const IntPoint p = view->transform.worldToScreen(world);
    PostMessageA(view->handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PumpMessages(10);
}

// Elements are counted from 0 starting at the point where the cut starts. Moving the start or
// placing a lead therefore changes which side a number means, so take the point before or after
// such an edit deliberately. The number must exist on the island, as the result of seek() is not
// looked at.
Point3 ElementMiddle(Island* island, int n)
{
    ElementIterator it(MaskSelectableContour, island);
    it.seek(n);
    return it.element()->midPoint();
}

// The lead tool's notice that places a lead of the length in the middle of the position's element.
ToolNotice FinalLeadAt(ElementIterator& position, double length)
{
    // The index of 1 is what makes the notice final. With the index left alone the view treats the
    // same notice as a preview: it answers whether a lead fits and adds none. The position must
    // stand on a valid element, whose middle becomes the pick's point.
    ToolNotice lead(OpPlaceLead);
    lead.toolType = ToolLead;
    lead.pick.position.assign(position);
    lead.pick.point = position.element()->midPoint();
    lead.value = length;
    lead.index = 1;
    return lead;
}

} // namespace

// Rebinding is recognised by the sheet itself: the list of placed parts must be the same object
// afterwards, compared by address, not an equal one built again. Tests that change a sheet behind
// the view rely on this rule in reverse and bind no sheet first, or call refreshSheet().
TEST_F(NestSheetViewTest, BindingTheSameSheetChangesNothingAndNoSheetEmptiesTheView)
{
    PartList* placed = view->placedParts();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->count(), 3);
    view->setSheet(sheet, &undos, &redos, 1);
    EXPECT_EQ(view->placedParts(), placed) << "nothing was rebuilt";
    EXPECT_EQ(view->layerFilterIndex(), -1) << "an empty filter list";
    // With an empty list there is no entry to fall back on, so the index stays -1. With a filled
    // list an index beyond the end gives 0 instead, as the layer filter test further down shows.
    view->setLayerFilter(3);
    EXPECT_EQ(view->layerFilterIndex(), -1);
    EXPECT_EQ(view->currentTool()->type(), ToolMoveRotate);
    EXPECT_TRUE(told.isEmpty()) << told.c_str();

    // Without a sheet the extents collapse to a zero box. The job parts must keep their counts,
    // since leaving the view does not take anything off the sheet.
    view->setSheet(nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(view->placedParts(), nullptr);
    EXPECT_EQ(view->extents.min.x, 0);
    EXPECT_EQ(view->extents.min.y, 0);
    EXPECT_EQ(view->extents.max.x, 0);
    EXPECT_EQ(view->extents.max.y, 0);
    expectQuantities("no sheet");
}

// Each row sets up the machine names, the program file, the remnant file and the taken flag, binds
// the sheet afresh and compares the texts told. The texts must appear in the row's order, and
// three of them must be absent where the row does not list them.
TEST_F(NestSheetViewTest, ASheetWithOutputRecordsAndAnNcFileWarnsOfBothInOrderWhenItIsBound)
{
    // The sheet's program on file: its machine known, the NC folder a scratch one.
    auto* machine = new Machine;
    machine->name = "M1";
    machine->ncExtension = "NC";
    MachinesOf(*db).machines.insertAt(machine);
    TheProgramPaths().addPath(PathCnc, path("cnc").c_str());
    File(path("cnc").plus("/")).createFolder();
    // The tally's name is how the sheet finds its machine. That machine in turn decides the folder
    // and extension of the program file, so the path in the next line depends on this being set
    // first.
    sheet->layouts.cutPaths.extraObject = new ToolUsageTally("M1");
    const std::string program = machine->filePath(sheet->name().c_str()).c_str();
    ASSERT_TRUE(testkit::WriteBytes(program.c_str(), "N1"));
    // A remnant the sheet was cut from, in the store: only then is it said to be in stock.
    sheet->sourceRemnantName = "STOCKED";
    const String stocked = sheet->remnantFileName("STOCKED");
    ASSERT_FALSE(stocked.isEmpty());
    // The store's folder may not exist yet in the scratch area, and writing the remnant file below
    // needs it.
    CreateDirectoryA(FolderPart(stocked.c_str(), false).c_str(), nullptr);
    // Row by row: no records, no text; records alone give 2103 and 2104; a program file adds 3901
    // and a text on the remnant. That text is 10600 while the remnant is not in the store and 3884
    // while it is. Once the remnant is marked as taken, both additions go, although the program
    // file is still there.
    const struct {
        bool records, file, remnantTaken, inStore;
        std::vector<int> texts;   // in the order told
    } cases[] = {
        {false, false, false, false, {}},
        {true, false, false, false, {2103, 2104}},
        {true, true, false, false, {2103, 2104, 10600, 3901}},
        {true, true, false, true, {2103, 2104, 3884, 3901}},
        {true, true, true, true, {2103, 2104}},
    };
    for (const auto& c : cases) {
        if (c.inStore)
            ASSERT_TRUE(testkit::WriteBytes(stocked.c_str(), "R"));
        else
            std::remove(stocked.c_str());
        // Binding the same sheet again does nothing, so the view is emptied before each row;
        // otherwise no row after the first would produce a text.
        view->setSheet(nullptr, nullptr, nullptr, 1);
        sheet->ncMachineNames.deleteAllObjects();
        if (c.records)
            sheet->ncMachineNames.insertAt(new String("M1"));
        if (!c.file)
            std::remove(program.c_str());
        else
            ASSERT_TRUE(testkit::WriteBytes(program.c_str(), "N1"));
        sheet->remnantTaken = c.remnantTaken ? 1 : 0;
        told = String();
        view->setSheet(sheet, &undos, &redos, 1);
        const std::string shown = told.c_str();
        // The search for each text starts where the last one was found, which is what checks the
        // order. When a text is missing the place stays put, so one failure does not spoil the
        // search for those after it.
        size_t at = 0;
        for (int text : c.texts) {
            const size_t found = shown.find(DictionaryText(text), at);
            EXPECT_NE(found, std::string::npos) << text << " after place " << at << ": " << shown;
            at = found == std::string::npos ? at : found;
        }
        for (int text : {2103, 3884, 10600}) {
            // This told is a local flag that hides the fixture's string of the same name; the text
            // itself was copied to shown before.
            const bool told = std::find(c.texts.begin(), c.texts.end(), text) != c.texts.end();
            EXPECT_EQ(shown.find(DictionaryText(text)) != std::string::npos, told) << text << ": " << shown;
        }
        // The caption must come exactly when at least one warning does, so the first row also
        // proves that no empty box is shown.
        EXPECT_EQ(shown.find(DictionaryText(274)) != std::string::npos, !c.texts.empty()) << "the caption";
        EXPECT_EQ(shown.find(".."), std::string::npos) << "one full stop after a text that has its own: " << shown;
    }
    sheet->remnantTaken = 0;
    sheet->sourceRemnantName = String();
    std::remove(stocked.c_str());
}

// Walks the view through a chain of tool changes. Tools that edit cut paths work on copies of the
// placed parts, and while those exist the islands of the cut paths point into them. The test
// checks presence, absence and the pointers after each change.
TEST_F(NestSheetViewTest, CutPathToolsHaveWorkingPartsThatZoomAndMeasureKeepAndOthersDrop)
{
    LayoutGroup& group = sheet->layouts;
    ASSERT_GT(group.cutPaths.count(), 0);
    // A machine the sheet names, so that the cut orders ask nothing.
    auto* machine = new Machine;
    machine->name = "M1";
    MachinesOf(*db).machines.insertAt(machine);
    group.cutPaths.extraObject = new ToolUsageTally("M1");
    ASSERT_EQ(sheet->findMachine(), machine);
    // Each row starts from the tool the row before ended with, and the outcome depends on that
    // history: zoom after the lead tool keeps the working parts, while measure after select has
    // none to keep. The cut order mode is not reset on leaving: the last row drops the working
    // parts and still reports 2.
    const struct {
        int from, to;
        bool working;
        int cutOrder;
    } steps[] = {
        {ToolMoveRotate, 11, true, 0},   // the lead tool
        {11, ToolZoom, true, 0},
        {ToolZoom, ToolSelect, false, 0},
        {ToolSelect, ToolMeasure, false, 0},
        {ToolMeasure, 7, true, 0},       // a link tool
        {7, ToolCutOrder, true, 1},
        {ToolCutOrder, ToolCutOrderSecond, true, 2},
        {ToolCutOrderSecond, ToolMoveRotate, false, 2},
    };
    for (const auto& step : steps) {
        // Despite its name the call does more than answer: it builds or drops the working parts
        // and sets the cut order mode, which is why the tests can use it without selecting a tool.
        EXPECT_EQ(view->canSwitchTool(step.from, step.to), 1);
        EXPECT_EQ(view->workingParts() != nullptr, step.working) << step.from << " to " << step.to;
        EXPECT_EQ(view->cutOrderMode(), step.cutOrder) << step.from << " to " << step.to;
        // The cut paths point into the working parts exactly while they exist.
        for (CutPath* path : group.cutPaths.paths) {
            // Looks for the path's island by address among the islands of the working parts,
            // because an equal island elsewhere would not do: edits would then go to the wrong
            // copy. The test for a null island keeps an empty slot from matching a path that has
            // no island.
            bool inWorking = false;
            for (int i = 0; view->workingParts() && i < view->workingParts()->count(); ++i)
                if (Part* part = view->workingParts()->part(i))
                    for (Island* island : part->islands)
                        inWorking = inWorking || (island && island == path->island);
            EXPECT_EQ(path->island != nullptr, step.working) << step.from << " to " << step.to;
            EXPECT_EQ(inWorking, step.working) << step.from << " to " << step.to;
        }
        ASSERT_NE(view->placedParts(), nullptr);
        EXPECT_EQ(view->placedParts()->count(), group.count());
    }
    // A link tool's filter lists the outlines' layer once; an edit undone keeps the working parts in step.
    view->canSwitchTool(ToolMoveRotate, 7);
    ASSERT_EQ(view->layerFilters().count(), 1);
    EXPECT_EQ(view->layerFilterIndex(), 0);
    EXPECT_STREQ(view->layerFilters().at(0)->name.c_str(), "CT");
    EXPECT_EQ(view->layerFilters().at(0)->kind, IslandOuter);
    // Clearing removes the layouts under the working parts, so the filter list must run empty with
    // them. The undo then has to rebuild the working parts and connect the cut paths again, or the
    // tool would go on with islands that no longer exist.
    view->clearSheet();
    EXPECT_EQ(group.count(), 0);
    EXPECT_EQ(view->layerFilterIndex(), -1) << "nothing left to filter";
    view->undo();
    ASSERT_NE(view->workingParts(), nullptr);
    EXPECT_EQ(view->layerFilters().count(), 1);
    for (CutPath* path : group.cutPaths.paths)
        EXPECT_NE(path->island, nullptr);
    expectQuantities("cleared and undone with working parts");
    view->canSwitchTool(7, ToolMoveRotate);
}

// For both cut order tools the switch itself succeeds with 1 even when the machine dialog is
// cancelled. What must not happen is a trace of it: the undo list stays empty and the layouts keep
// their bytes.
TEST_F(NestSheetViewTest, ACutOrderOnASheetWithoutAMachineAsksForOneFirstAndCancelRecordsNothing)
{
    ASSERT_EQ(sheet->findMachine(), nullptr);
    // From a link tool, so that the cut paths know their layouts already.
    view->canSwitchTool(ToolMoveRotate, 7);
    // Taken after the change to the link tool, since that change may already write the layouts
    // into the cut paths; taken earlier, the comparison would blame the cut order for it.
    const std::string before = layoutBytes("before-machine.lay");
    for (const int toolType : {ToolCutOrder, ToolCutOrderSecond}) {
        bool asked = false;
        ModalScript script;
        // The first step is tried again until it returns true, which is when the dialog is up; the
        // second then acts on it. The script has to be started before the call that opens the
        // dialog, because that call does not return until the dialog closes.
        script.then([&] { return ShownThreadDialog(host->handle()) != nullptr; })
            .then([&] {
                HWND shown = ShownThreadDialog(host->handle());
                // The dialog is told by its machine field. Whatever dialog comes up is cancelled
                // all the same, so a wrong one fails the check on asked and does not block the
                // test.
                asked = GetDlgItem(shown, SheetPrepareDialog::ItemMachine) != nullptr;
                ClickItem(shown, IDCANCEL);
                return true;
            });
        script.start(40, 8000);
        EXPECT_EQ(view->canSwitchTool(7, toolType), 1);
        EXPECT_FALSE(script.timedOut()) << toolType;
        EXPECT_TRUE(asked) << "the machine preparation, for tool " << toolType;
        EXPECT_EQ(undos.count(), 0) << "cancelled: no step";
        EXPECT_EQ(layoutBytes("after-machine.lay"), before);
        view->canSwitchTool(toolType, 7);
    }
    // Switching to other tools asks nothing.
    EXPECT_EQ(view->canSwitchTool(7, ToolSelect), 1);
    EXPECT_TRUE(told.isEmpty()) << told.c_str();
}

// Five outlines and one hole give four entries. The hole's kind comes first; then the outlines'
// layers CT, CT9 and CT10, with CT listed once although c and the holed plate both use it. CT9
// stands before CT10 because the number is compared; as plain text the order would be the other
// way round.
TEST_F(NestSheetViewTest, TheLayerFilterListsEachLayerAndKindOnceByKindThenByNumber)
{
    // The list is built from the parts when the cut path tool gets its working parts, so the names
    // are changed while no sheet is bound and take effect with the next binding.
    view->setSheet(nullptr, nullptr, nullptr, 1);
    JobPart* holed = addPart(1, 100, 40);
    total[holed] = 1;
    for (auto [part, layer] : {std::pair{a, "CT10"}, {b, "CT9"}})
        part->geometry->island(0)->paths.at(0)->name = layer;
    place(holed, 700, 100);
    view->setSheet(sheet, &undos, &redos, 1);
    view->canSwitchTool(ToolMoveRotate, 7);
    std::vector<std::string> texts;
    for (LayerFilterEntry* entry : view->layerFilters())
        texts.push_back(entry->text().c_str());
    const auto kind = [](int text, const char* layer) { return std::string(DictionaryText(text)) + ": [" + layer + "]"; };
    EXPECT_EQ(texts, (std::vector<std::string>{kind(838, "CT"), kind(839, "CT"), kind(839, "CT9"), kind(839, "CT10")}));
    view->setLayerFilter(9);
    EXPECT_EQ(view->layerFilterIndex(), 0) << "an index beyond the list takes the first";
    view->canSwitchTool(7, ToolMoveRotate);
}

// A move is tried whole first and then along each axis. Moved by (150, 30), a would cover x 250 to
// 350 and hit b at 300, so just the 30 upwards are taken and the result is still 1. The answer 0
// is left for the case where neither axis is free.
TEST_F(NestSheetViewTest, AMoveIntoAnotherPartSlidesAlongTheFreeAxisAndStaysWhenNoneIsFree)
{
    ASSERT_EQ(view->select(entryOf(a)), 1);
    expectQuantities("picked up");
    // Right and up: the way right is blocked by b, the way up is free.
    EXPECT_EQ(view->moveSelection(Point3(150, 30)), 1);
    EXPECT_NEAR(positionOf(entryOf(a)).x, 100, 1e-6);
    EXPECT_NEAR(positionOf(entryOf(a)).y, 130, 1e-6);
    Extent copies;
    // The copies show where the pointer wants the part, 100 + 150 = 250, while the layout stays at
    // the last free place. So the two may differ during a drag, and the copies' place may be an
    // occupied one.
    view->testCopies()->extents(copies, MaskSelectableContour);
    EXPECT_NEAR(copies.min.x, 250, 1e-6) << "the copies follow the pointer";
    EXPECT_FALSE(view->testCopiesFree());
    expectQuantities("moved");
    EXPECT_EQ(view->deselect(-1, 1), 1);
    EXPECT_EQ(view->placedParts()->part(entryOf(a)) != nullptr, true);

    // In the sheet's top right corner no axis is free.
    ASSERT_EQ(view->select(entryOf(c)), 1);
    // From (500, 100) this puts c at (945, 445), its far corner at (995, 495) and 5 short of the
    // sheet's corner. A further 20 on either axis would end at 1015 or 515, beyond the sheet, so
    // that move must leave the place untouched.
    view->moveSelection(Point3(445, 345));
    const Point3 corner = positionOf(entryOf(c));
    EXPECT_NEAR(corner.x, 945, 1e-6);
    EXPECT_NEAR(corner.y, 445, 1e-6);
    EXPECT_EQ(view->moveSelection(Point3(20, 20)), 0);
    EXPECT_NEAR(positionOf(entryOf(c)).x, 945, 1e-6);
    EXPECT_NEAR(positionOf(entryOf(c)).y, 445, 1e-6);
    view->deselect(-1, 1);
    expectQuantities("put back");
    // The placed part rebuilt from the layout lies where the fixed part was left.
    view->refreshSheet();
    Extent rebuilt;
    view->placedParts()->part(entryOf(c))->extents(rebuilt, MaskSelectableContour);
    EXPECT_NEAR(rebuilt.min.x, 945, 1e-6);
    EXPECT_NEAR(rebuilt.max.y, 495, 1e-6);
}

// The L covers (600, 100) to (800, 300) with its notch at the upper right, and b sits inside the
// notch. A step of 5 to the right is free for the true outline but not for the box, which contains
// b. Whether the step goes through thus tells which of the two shapes was checked.
TEST_F(NestSheetViewTest, APartWithFaultsIsMovedAsTheBoxesOfItsOutlines)
{
    // An L whose notch holds a small square clear of it: a step right is free for the L itself, not for
    // its box.
    view->setSheet(nullptr, nullptr, nullptr, 1);
    sheet->layouts.clear(true);
    auto* item = new JobItem;
    auto* shape = new Part;
    shape->appendIsland(PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, 200), Point3(100, 200), Point3(100, 100),
                                                    Point3(200, 100), Point3(200, 0)}, 1));
    JobPart* ell = new JobPart(item, shape, 0, 0, 1, 1, 0);
    item->parts.insertAt(ell);
    job.items.insertAt(item);
    // b shrunk to 30 sits in the notch, 40 from the L's edges.
    b->geometry->islands.deleteAllObjects();
    b->geometry->appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 30, true), 1));
    // The islands were exchanged directly, so whatever the part has cached about its old outline
    // must be thrown away before it is placed.
    b->geometry->invalidate(true, true, true);
    place(ell, 600, 100);
    place(b, 740, 240);
    // The box is used when flag 1 comes together with 0x02 or 0x20. Flag 1 alone, or 0x20 without
    // it, leaves the true outline in use.
    const struct {
        int checkFlags;
        bool moves;
    } cases[] = {{0, true}, {1, true}, {1 | 0x02, false}, {1 | 0x20, false}, {0x20, true}};
    for (const auto& c : cases) {
        // Changed while no sheet is bound, so the binding in the next line already works with the
        // flags of this row.
        ell->checkFlags = c.checkFlags;
        view->setSheet(sheet, &undos, &redos, 1);
        // Index 0 is the L, as it was the first part placed after the layouts were cleared.
        ASSERT_EQ(view->select(0), 1);
        EXPECT_EQ(view->moveSelection(Point3(5, 0)), c.moves ? 1 : 0) << "flags " << c.checkFlags;
        EXPECT_NEAR(positionOf(0).x, c.moves ? 605 : 600, 1e-6) << "flags " << c.checkFlags;
        view->deselect(-1, 1);
        // Each row expects the L to start at x 600, so a successful step is taken back, here
        // directly in the layouts and without the view, which leaves the undo list alone.
        if (c.moves)
            sheet->layouts.layout(0)->move(&sheet->layouts.cutPaths, Point3(-5, 0));
        view->setSheet(nullptr, nullptr, nullptr, 1);
        expectQuantities("a faulty part moved");
    }
    ell->checkFlags = 0;
}

// At 995 wide the part has 5 units of play on a sheet of 1000. The plain result of the move would
// be x = 3 + 1 = 4; instead the part is put against the left edge, 20 tolerances from it. The fine
// limit of 1e-9 keeps a result that is merely near from passing.
TEST_F(NestSheetViewTest, APartAsWideAsTheSheetSnapsToItsLeftEdge)
{
    auto* item = new JobItem;
    JobPart* wide = new JobPart(item, RectanglePart(995, 100), 0, 0, 1, 1, 0);
    item->parts.insertAt(wide);
    job.items.insertAt(item);
    place(wide, 3, 300);
    view->refreshSheet();
    ASSERT_EQ(view->select(entryOf(wide)), 1);
    EXPECT_EQ(view->moveSelection(Point3(1, 0)), 1);
    EXPECT_NEAR(positionOf(entryOf(wide)).x, 20 * CurrentUnits().tolerance(), 1e-9);
}

// A step of 10 allows 10 either way, hence a range of 20, around 0 and again around 180. An angle
// outside goes to the nearest limit: 85 is 75 from 10 and 85 from 170, so it becomes 10, while 95
// becomes 170. At an equal distance the side of the unturned part wins: 90 gives 10 and 270 gives
// 350.
TEST_F(NestSheetViewTest, TurnsOfAPartLimitedToTenDegreesAreClampedToTheRangeOrItsHalfTurn)
{
    a->rotationStep = 10;
    ASSERT_EQ(view->select(entryOf(a)), 1);
    EXPECT_DOUBLE_EQ(view->rotationRange(), 20);
    const struct {
        double proposed, allowed;
    } cases[] = {{185, 185}, {85, 10}, {95, 170}, {5, 5}, {90, 10}, {350, 350}, {270, 350}, {265, 190}};
    for (const auto& c : cases) {
        double angle = c.proposed;
        view->clampAngle(&angle);
        EXPECT_NEAR(angle, c.allowed, 1e-9) << "proposed " << c.proposed;
    }
    view->deselect(-1, 1);
    double free = 85;
    EXPECT_EQ(view->clampAngle(&free), 0) << "nothing selected, nothing limited";
    EXPECT_EQ(free, 85);
}

// Copying takes no pieces, pasting does. Of the two copied parts a has 3 pieces left and e has
// none, so the paste still succeeds with 1, adds a single placement and tells the user about e.
// The counts must agree both while the paste hangs on the pointer and after it is put down.
TEST_F(NestSheetViewTest, PasteTakesWhatTheJobStillHasAndWarnsAboutTheRest)
{
    ASSERT_EQ(entryOf(e), -1) << "e is not on the sheet";
    place(e, 700, 300);
    view->refreshSheet();
    ASSERT_EQ(view->select(entryOf(a)), 1);
    ASSERT_EQ(view->select(entryOf(e)), 1);
    ASSERT_EQ(view->copySelection(), 1);
    view->deselect(-1, 1);
    EXPECT_EQ(view->clipboardCount(), 2);
    expectQuantities("copied");

    const int before = sheet->layouts.count();
    const int aLeft = a->remaining;
    EXPECT_EQ(view->paste(), 1);
    EXPECT_EQ(sheet->layouts.count(), before + 1) << "a was there to take, e was not";
    EXPECT_EQ(a->remaining, aLeft - 1);
    EXPECT_EQ(e->remaining, 0);
    String expected;
    // The warning is made of two dictionary texts and one full stop, so the test builds it the
    // same way and looks for it anywhere in what was told.
    expected.format("%s %s.", DictionaryText(550), DictionaryText(549));
    EXPECT_NE(std::string(told.c_str()).find(expected.c_str()), std::string::npos) << told.c_str();
    expectQuantities("pasted");
    view->deselect(-1, 1);
    expectQuantities("pasted and put down");
}

// A paste lands under the pointer even if the place is taken, and its piece is booked at once.
// Until it is moved somewhere free the placement is not valid: it cannot be copied, and
// deselecting removes it and returns the piece, so nothing overlapping is left on the sheet.
TEST_F(NestSheetViewTest, DeselectingAPasteOnOccupiedSpaceGivesItsPiecesBack)
{
    ASSERT_EQ(view->select(entryOf(b)), 1);
    ASSERT_EQ(view->copySelection(), 1);
    view->deselect(-1, 1);
    const int bLeft = b->remaining;
    // The pointer stands on a: the pasted part lands on it.
    pointerAt(Point3(150, 150));
    ASSERT_EQ(view->paste(), 1);
    EXPECT_EQ(b->remaining, bLeft - 1);
    expectQuantities("pasted");
    EXPECT_FALSE(view->isPlacementValid()) << "pasted onto a";
    EXPECT_EQ(view->copySelection(), 0) << "an invalid placement is not copied";
    EXPECT_EQ(view->deselect(-1, 1), 1);
    EXPECT_EQ(b->remaining, bLeft) << "the pasted placement is gone and its piece given back";
    EXPECT_EQ(sheet->layouts.count(), 3);
    expectQuantities("deselected");
}

// A part 100 by 600 is too high for a sheet of 500 and lies at 600 by 100 after a quarter turn,
// which a limit of 10 forbids; it is then still added, unturned. A part too wide is turned in
// spite of its limit. One that fits is never turned, whatever the limit would allow.
TEST_F(NestSheetViewTest, APartTooLargeForTheSheetTurnsAsItsLimitAllows)
{
    const struct {
        double sheetW, sheetH, partW, partH, limit, angle;
    } cases[] = {
        {1000, 500, 100, 600, 360, 90},   // taller, free to turn
        {1000, 500, 100, 600, 10, 0},     // taller, limited below 90
        {500, 1000, 600, 100, 10, 90},    // wider: turned whatever the limit
        {1000, 500, 100, 100, 360, 0},    // fits as it is
    };
    for (const auto& c : cases) {
        // Each row has its own sheet and part in the job, so the rows do not affect one another's
        // quantities; the part has a single piece, which must be gone from remaining after the
        // call.
        view->setSheet(nullptr, nullptr, nullptr, 1);
        auto* other = new Sheet(0, 0, nesttest::SheetOutline(c.sheetW, c.sheetH, "S2"), nullptr, nullptr);
        job.sheets.insertAt(other);
        auto* item = new JobItem;
        JobPart* part = new JobPart(item, RectanglePart(c.partW, c.partH), 0, 0, 1, 1, 0);
        part->rotationStep = c.limit;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        view->setSheet(other, &undos, &redos, 1);
        NestPartList list;
        list.add(part, 0);
        ASSERT_EQ(view->addJobPart(part, list), 1);
        ASSERT_EQ(other->layouts.count(), 1);
        EXPECT_NEAR(NormaliseAngle(other->layouts.layout(0)->angle), c.angle, 1e-6)
            << c.partW << " x " << c.partH << " on " << c.sheetW << " x " << c.sheetH << " limit " << c.limit;
        EXPECT_EQ(part->remaining, 0);
        EXPECT_EQ(part->placed, 1);
        EXPECT_EQ(view->clipboardCount(), 0) << "the clipboard set aside comes back";
        view->deselect(-1, 1);
    }
}

// Direction 2 is to the right. The first call happens with Esc down and must neither move the part
// nor record a step, which is why a single step is expected at the end of the test.
TEST_F(NestSheetViewTest, SlidingStopsAtTheNextPartAndMovesNothingWhileEscIsHeld)
{
    ASSERT_EQ(view->select(entryOf(a)), 1);
    {
        // The key counts as held for the life of this object; the closing brace lets it go before
        // the second slide.
        HeldKeys esc({VK_ESCAPE});
        EXPECT_EQ(view->slideSelection(2), 0);
    }
    EXPECT_NEAR(positionOf(entryOf(a)).x, 100, 1e-9);
    EXPECT_EQ(view->slideSelection(2), 1);
    const double x = positionOf(entryOf(a)).x;
    // a is 100 wide and b begins at 300, so touching would be at 200 and the gap of 10 makes it
    // 190. The result lies a little below that because tolerances are added to the gap.
    EXPECT_GT(x, 185) << "slid towards b";
    EXPECT_LT(x, 190) << "and stopped a gap short of it";
    view->deselect(-1, 1);
    expectQuantities("slid");
    EXPECT_EQ(undos.count(), 1);
}

// With a pitch of a little over 60 the copies of c start near 160, 220, 280, 340 and 400. The next
// would start near 460 and end at 510, above the sheet's 500, so five are made although c has nine
// pieces left. All six stay selected until they are put down.
TEST_F(NestSheetViewTest, StepAndRepeatMakesCopiesWhileTheSheetAndTheQuantityLast)
{
    ASSERT_EQ(view->select(entryOf(c)), 1);
    // c is 50 high at y 100; copies go up 50 + 10 + 2 tolerances apart while below 500.
    EXPECT_EQ(view->stepAndRepeat(0, 0), 5);
    EXPECT_EQ(c->placed, 6);
    expectQuantities("stepped");
    EXPECT_EQ(view->selectedCount(), 6);
    view->deselect(-1, 1);
    EXPECT_EQ(view->placedCount(), 8);

    // b has two pieces left: two copies, whatever room there is.
    ASSERT_EQ(view->select(entryOf(b)), 1);
    // Direction 1 is downwards: the first copy of b would start at about 100 - 110 = -10, below
    // the sheet. Upwards the copies start near 210 and 320 and use up b's last two pieces.
    EXPECT_EQ(view->stepAndRepeat(1, 0), 0) << "no room below";
    EXPECT_EQ(view->stepAndRepeat(0, 0), 2);
    EXPECT_EQ(b->remaining, 0);
    view->deselect(-1, 1);
    expectQuantities("stepped b");
}

// Makes two steps in two ways: the move is wrapped by hand in an open and a close notice, while
// step and repeat records its own. Undoing both must give back the first bytes exactly, and
// redoing both the edited ones; the quantities are checked at each stage because they live in the
// job parts, outside those bytes.
TEST_F(NestSheetViewTest, UndoAndRedoRestoreTheLayoutBytesAndTheQuantities)
{
    const std::string before = layoutBytes("before.lay");
    ToolNotice open(OpOpenChange);
    open.text = "Move";
    open.toolType = ToolMoveRotate;
    view->onToolNotify(open);
    ASSERT_EQ(view->select(entryOf(a)), 1);
    view->moveSelection(Point3(0, 200));
    view->deselect(-1, 1);
    ToolNotice close(OpCloseChange);
    // An index of 1 keeps the change as a step.
    close.index = 1;
    view->onToolNotify(close);
    ASSERT_EQ(view->select(entryOf(c)), 1);
    EXPECT_EQ(view->stepAndRepeat(0, 0), 5);
    view->deselect(-1, 1);
    ASSERT_EQ(undos.count(), 2);
    const std::string edited = layoutBytes("edited.lay");
    expectQuantities("edited");

    view->undo();
    view->undo();
    EXPECT_EQ(redos.count(), 2);
    EXPECT_EQ(layoutBytes("undone.lay"), before);
    expectQuantities("undone");
    EXPECT_EQ(c->placed, 1);
    view->redo();
    view->redo();
    EXPECT_EQ(undos.count(), 2);
    EXPECT_EQ(layoutBytes("redone.lay"), edited);
    expectQuantities("redone");
    EXPECT_EQ(c->placed, 6);
    // The pictures of both states for the outside comparison.
    CopyFileA(path("before.lay").c_str(), (std::string(BINARY_DIR) + "/windows/sheets/undo-before.lay").c_str(), FALSE);
    CopyFileA(path("undone.lay").c_str(), (std::string(BINARY_DIR) + "/windows/sheets/undo-undone.lay").c_str(), FALSE);
    CopyFileA(path("edited.lay").c_str(), (std::string(BINARY_DIR) + "/windows/sheets/undo-edited.lay").c_str(), FALSE);
    CopyFileA(path("redone.lay").c_str(), (std::string(BINARY_DIR) + "/windows/sheets/undo-redone.lay").c_str(), FALSE);
}

// The first step is over the limit by its name alone. It survives as the newest, then goes as soon
// as "small" takes that place and the large one starts to count. "second" pushes nothing out,
// since "small" fits under the limit. A change committed with 0 leaves the list as it was.
TEST_F(NestSheetViewTest, TheUndoCapNeverCountsTheNewestStepAndKeepsOne)
{
    const std::string huge(NDetailSheetView::UndoByteLimit + 100, 'x');
    auto step = [&](const std::string& name) {
        view->beginChange(name.c_str());
        view->commitChange(1);
    };
    step(huge);
    EXPECT_EQ(undos.count(), 1) << "one step stays however large";
    step("small");
    ASSERT_EQ(undos.count(), 1) << "the large step went once it was not the newest";
    EXPECT_TRUE(undos.at(0)->description.equals(String("small")));
    step("second");
    EXPECT_EQ(undos.count(), 2);
    // The name has five characters, so a size above 80 shows that the stored state is counted too
    // and not just the description.
    EXPECT_GT(undos.at(0)->byteSize(), 80);
    view->beginChange("dropped");
    view->commitChange(0);
    EXPECT_EQ(undos.count(), 2);
}

// The window is asked through a handler that always answers 0. Each way to edit is tried in turn:
// selecting, clearing, the lead dialog, a lead notice and a shear line. All must answer 0 and
// leave the layouts, the island and the lines alone.
TEST_F(NestSheetViewTest, AnEditTheWindowRefusesChangesNothing)
{
    struct Refuser : MessageTarget {
        int asked = 0;
        int answer(WindowMessage&)
        {
            ++asked;
            return 0;
        }
    } refuser;
    view->onMayEdit(&refuser, &Refuser::answer);
    EXPECT_EQ(view->select(entryOf(a)), 0);
    EXPECT_EQ(view->selectedCount(), 0);
    EXPECT_EQ(view->clearSheet(), 0);
    EXPECT_EQ(sheet->layouts.count(), 3);
    // The cut paths have islands only while a cut path tool has its working parts, and the
    // iterator in the next line needs one.
    view->canSwitchTool(ToolMoveRotate, 5);
    ElementIterator first(MaskSelectableContour, sheet->layouts.cutPaths.paths.at(0)->island);
    // No script is running here to close a dialog, so the refusal has to come before one is
    // opened.
    EXPECT_EQ(view->editIslandLeads(first), 0) << "no lead dialog";
    ToolNotice lead = FinalLeadAt(first, 8);
    EXPECT_EQ(view->onToolNotify(lead), 0);
    EXPECT_EQ(first.island->leadCount(), 0);
    ToolNotice shear(OpAddShearAcross);
    shear.toolType = ToolShearAcross;
    shear.value = 200;
    EXPECT_EQ(view->onToolNotify(shear), 0);
    EXPECT_EQ(sheet->chopLineCount(), 0);
    view->canSwitchTool(5, ToolMoveRotate);
    EXPECT_GE(refuser.asked, 3);
    // The handler is a local of this test and the view lives on until TearDown(), so it must be
    // taken off before it goes out of scope.
    view->removeHandler(&refuser, &Refuser::answer, MsgNestMayEdit);
}

// The dialog edits the lead of the working island, while the layouts keep the lead in the cut
// path. OK has to carry it over, or it would be lost when the working parts are dropped; Cancel
// must leave the cut path without one. Cancel runs first, so that its check starts from a path
// with no lead.
TEST_F(NestSheetViewTest, AnIslandLeadConfirmedGoesIntoItsCutPathAndCancelledDoesNot)
{
    view->canSwitchTool(ToolMoveRotate, 5);
    CutPath* path = sheet->layouts.cutPaths.paths.at(0);
    ASSERT_NE(path->island, nullptr);
    ASSERT_EQ(path->lead, nullptr);
    for (const int button : {IDCANCEL, IDOK}) {
        ModalScript script;
        script.then([&] { return ShownThreadDialog(host->handle()) != nullptr; })
            .then([&] {
                ClickItem(ShownThreadDialog(host->handle()), button);
                return true;
            });
        script.start(40, 8000);
        ElementIterator first(MaskSelectableContour, path->island);
        EXPECT_EQ(view->editIslandLeads(first), button == IDOK ? 1 : 0);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(path->lead != nullptr, button == IDOK) << "the cut path keeps the island's lead";
    }
    view->canSwitchTool(5, ToolMoveRotate);
}

// Clearing gives back one piece each of a, b and c, and undo takes them again. Both have to tell
// the window, which shows the parts' quantities from this notice; at least two notices are
// therefore expected over the pair.
TEST_F(NestSheetViewTest, ClearingTheSheetGivesEveryPieceBackAndUndoTakesThemAgain)
{
    int changedNotices = 0;
    struct Counter : MessageTarget {
        int* count;
        int seen(WindowMessage&)
        {
            ++*count;
            return 1;
        }
    } counter;
    counter.count = &changedNotices;
    view->onJobPartsChanged(&counter, &Counter::seen);
    EXPECT_EQ(view->clearSheet(), 1);
    EXPECT_EQ(sheet->layouts.count(), 0);
    EXPECT_EQ(a->placed + b->placed + c->placed, 0);
    expectQuantities("cleared");
    view->undo();
    EXPECT_EQ(sheet->layouts.count(), 3);
    expectQuantities("clear undone");
    EXPECT_EQ(a->placed, 1);
    EXPECT_GE(changedNotices, 2);
    // The counter is a local object, so the view must forget it before the test returns.
    view->removeHandler(&counter, &Counter::seen, MsgNestJobPartsChanged);
}

// An undo brings back old placements but cannot bring back pieces used since. After the removal a
// has all 4 pieces free and another nest takes them, so the restored placement finds none: it is
// dropped and the user is told. The sum must still be 4; expectQuantities() would not do, as those
// pieces are not on this sheet.
TEST_F(NestSheetViewTest, UndoAfterThePiecesWereUsedElsewhereDropsThePlacementsItCannotTake)
{
    view->beginChange("remove");
    sheet->layouts.removeLayout(entryOf(a), true);
    view->commitChange(1);
    view->refreshSheet();
    // The piece a gave back is taken by another nest meanwhile, with all the others.
    ASSERT_EQ(a->takeQuantity(a->remaining, 0), 1);
    view->undo();
    EXPECT_EQ(entryOf(a), -1) << "the placement whose piece is gone is dropped";
    EXPECT_NE(std::string(told.c_str()).find(DictionaryText(552)), std::string::npos) << told.c_str();
    EXPECT_EQ(a->remaining + a->placed, total[a]);
}

namespace {

// Each colour key its own colour, so that a census of the view's pixels tells who drew what.
const struct {
    // The counts compare exact values, so a colour added here must differ from the others, from
    // Workspace and from the inverse of a colour that lies under a marker.
    const char* key;
    COLORREF colour;
} CensusColours[] = {
    {"NC_SH", RGB(0, 0, 96)},  {"NC_UR", RGB(200, 0, 200)}, {"TC_CT_O", RGB(0, 255, 0)},
    {"TW_CH", RGB(255, 0, 0)}, {"TW_BR", RGB(0, 0, 255)},   {"TC_SL", RGB(255, 255, 0)},
    {"TC_CT_C", RGB(0, 255, 255)},
};
constexpr COLORREF Workspace = RGB(64, 64, 64);

// Pictures are tested by counting pixels. The colour table gets one distinct colour per key,
// repaint() draws the view, pixels() copies what stands on the screen and census() counts one
// colour in it, in the whole view or in a box given in sheet coordinates.
class NestSheetPictureTest : public NestSheetViewTest {
protected:
    void SetUp() override
    {
        NestSheetViewTest::SetUp();
        ColourTable& colours = ColoursOf(*db);
        // Keys are matched without regard to case, and empty slots in the table are passed over.
        // The colours are changed after the first painting, so SetUp() has to end with a repaint.
        for (const auto& c : CensusColours)
            for (int i = 0; i < colours.count(); ++i)
                if (colours.names.at(i) && colours.names.at(i)->equalsNoCase(c.key))
                    colours.colours[size_t(i)] = Colour::fromValue(c.colour);
        // Changes a colour of the whole system for as long as the object lives. TearDown() ends it
        // before the rest is taken down, so later tests see the usual colour again.
        workspace = std::make_unique<SystemColours>(std::initializer_list<std::pair<int, COLORREF>>{
            {COLOR_APPWORKSPACE, Workspace}});
        options().view.switches[DisplayToolColours] = 0;
        repaint();
    }
    void TearDown() override
    {
        workspace.reset();
        NestSheetViewTest::TearDown();
    }
    // The placed parts are built again from the layouts before painting, so a test may have edited
    // the layouts directly. update() paints at once; the pumping afterwards deals with what is
    // still in the queue.
    void repaint()
    {
        view->refreshSheet();
        view->invalidate();
        view->update();
        PumpMessages(10);
    }
    // Copies the pixels as they stand, without asking for a repaint. The XOR and preview tests
    // depend on it: a repaint would wipe out exactly the leftovers they look for.
    std::unique_ptr<Bitmap> pixels() const
    {
        IntRect r;
        view->clientRect(r);
        DrawContext* dc = view->drawContext();
        std::unique_ptr<Bitmap> copy(Bitmap::constructCompatible(IntPoint(r.width(), r.height()), dc));
        dc->begin();
        HDC memory = CreateCompatibleDC(dc->hdc());
        HGDIOBJ before = SelectObject(memory, copy->hbitmap());
        BitBlt(memory, 0, 0, r.width(), r.height(), dc->hdc(), 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory context before that is deleted; while it is
        // selected there it could not be read reliably by the caller.
        SelectObject(memory, before);
        DeleteDC(memory);
        dc->end();
        return copy;
    }
    // How many pixels of the colour the view shows, in the world box when one is given.
    int census(COLORREF colour, const Extent* box = nullptr) const
    {
        std::unique_ptr<Bitmap> shown = pixels();
        const std::vector<COLORREF> all = BitmapPixels(shown.get());
        const int width = shown->size().x;
        // The box is half open: its right and bottom lines do not count, as usual for Windows
        // rectangles.
        IntRect within(0, 0, width, shown->size().y);
        if (box)
            within = view->transform.rectToScreen(*box, true);
        int n = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            // The pixels come row by row, so the index splits into column and row: in a picture
            // 600 wide, index 1205 is x 5 in row 2.
            const int x = int(i % size_t(width)), y = int(i / size_t(width));
            if (all[i] == colour && x >= within.left && x < within.right && y >= within.top && y < within.bottom)
                ++n;
        }
        return n;
    }

    std::unique_ptr<SystemColours> workspace;
};

} // namespace

TEST_F(NestSheetPictureTest, TheSheetAndItsPartsAreDrawnInTheirKeysColours)
{
    SaveScreenshot("nest-sheet-view");
    EXPECT_GT(census(RGB(0, 0, 96)), 10000) << "the sheet in NC_SH";
    EXPECT_GT(census(Workspace), 0) << "the workspace around it";
    // a covers 100 to 200 both ways; 5 units more on each side make sure the outline's pixels fall
    // inside after rounding, without reaching b. The other boxes around parts are made the same
    // way.
    const Extent aBox = Extent::fromBounds(95, 95, 205, 205);
    EXPECT_GT(census(RGB(0, 255, 0), &aBox), 40) << "a's outline in CT_O";
    EXPECT_EQ(census(RGB(255, 0, 0)) + census(RGB(0, 0, 255)), 0) << "no links";
}

// The same contour is there twice, once marked as a chain and once as a bridge. Drawn over each
// other, the bridge must show through the gaps of the dotted chain, so both colours have to appear
// in e's box, and the chain's colour nowhere else.
TEST_F(NestSheetPictureTest, AChainAndBridgeIslandIsDrawnDottedInTheChainColourOverTheBridgeColour)
{
    // The geometry is changed before the part is placed, so the placement already starts from the
    // marked paths.
    Island* island = e->geometry->island(0);
    ASSERT_NE(island, nullptr);
    island->paths.at(0)->processKind = ProcessChainLink;
    IslandPath* bridge = island->paths.at(0)->clone();
    bridge->processKind = ProcessBridgeFirst;
    island->paths.insertAt(bridge);
    place(e, 700, 300);
    // The links show on the cut paths' working parts, which a link tool has.
    view->canSwitchTool(ToolMoveRotate, 7);
    // The outlines' layer filtered, so that e's outline is drawn in its own style.
    const DynPtrArray<LayerFilterEntry>& filters = view->layerFilters();
    for (int i = 0; i < filters.count(); ++i)
        if (filters.at(i)->kind == IslandOuter)
            view->setLayerFilter(i);
    repaint();
    const Extent eBox = Extent::fromBounds(695, 295, 805, 405);
    EXPECT_GT(census(RGB(255, 0, 0), &eBox), 20) << "TW_CH dots";
    EXPECT_GT(census(RGB(0, 0, 255), &eBox), 20) << "TW_BR between them";
    EXPECT_EQ(census(RGB(255, 0, 0), nullptr), census(RGB(255, 0, 0), &eBox)) << "only the linked island";
}

// The list puts the hole's kind first, so index 0 gives the hole its own colour and the outlines
// the unused one, and index 1 the reverse. Counting 0 pixels of the wrong colour at a shows that
// the outline is not drawn twice, once in each colour.
TEST_F(NestSheetPictureTest, IslandsOutsideTheLayerFilterAreDrawnInTheUnusedColour)
{
    const COLORREF unused = RGB(200, 0, 200), own = RGB(0, 255, 0);
    view->setSheet(nullptr, nullptr, nullptr, 1);
    JobPart* holed = addPart(1, 100, 40);
    total[holed] = 1;
    place(holed, 700, 100);
    view->setSheet(sheet, &undos, &redos, 1);
    view->canSwitchTool(ToolMoveRotate, 7);
    ASSERT_EQ(view->layerFilters().count(), 2) << "a hole and an outline, all on one layer";
    const Extent aBox = Extent::fromBounds(95, 95, 205, 205), hole = Extent::fromBounds(725, 125, 775, 175);
    const struct {
        int filter;
        bool outlinesOwn, holeOwn;
    } cases[] = {{0, false, true}, {1, true, false}};
    for (const auto& c : cases) {
        view->setLayerFilter(c.filter);
        // There is no invalidate() before this, so the new picture depends on setLayerFilter()
        // having asked for the repaint itself.
        view->update();
        PumpMessages(10);
        EXPECT_GT(census(c.outlinesOwn ? own : unused, &aBox), 40) << "a's outline, filter " << c.filter;
        EXPECT_EQ(census(c.outlinesOwn ? unused : own, &aBox), 0) << "filter " << c.filter;
        EXPECT_GT(census(c.holeOwn ? own : unused, &hole), 40) << "the hole, filter " << c.filter;
    }
    expectQuantities("filtered");
}

// The two lines of the remnant differ in name and height alone, so the difference in drawing can
// only come from the name. CT appears while a cut path tool is current and is hidden without one;
// nt0 appears in neither case.
TEST_F(NestSheetPictureTest, TheRemnantsCutLinesAreDrawnButNotItsPathsWithoutATool)
{
    auto* remnant = new Part;
    for (const auto& [name, y] : {std::pair{"CT", 420.0}, {"nt0", 460.0}}) {
        auto* island = new Island(IslandOpen);
        auto* path = new IslandPath(name);
        path->append(new LineElement(50, y, 950, y));
        island->appendPath(path);
        remnant->appendIsland(island);
    }
    sheet->layouts.cutPaths.remnantPart = remnant;
    for (const bool cutPathTool : {false, true}) {
        view->canSwitchTool(cutPathTool ? ToolMoveRotate : 7, cutPathTool ? 7 : ToolSelect);
        repaint();
        // Both bands lie above every part, the highest of which ends at y 200, and are 10 high, so
        // each catches its own line and no outline.
        const Extent cutLine = Extent::fromBounds(0, 415, 1000, 425), noTool = Extent::fromBounds(0, 455, 1000, 465);
        EXPECT_EQ(census(RGB(0, 255, 255), &cutLine) > 300, cutPathTool) << "the cut line in CT_C with cut paths";
        EXPECT_EQ(census(RGB(0, 255, 255), &noTool), 0) << "nt0";
    }
}

// XOR drawing restores a pixel when it is repeated at the same place, so an even number of
// drawings must give back the picture exactly. A missed or extra drawing anywhere, also after a
// move there and back, leaves pixels that differ, and where tells the first place.
TEST_F(NestSheetPictureTest, XorOutlinesDrawnTwiceAndASelectionPutBackLeaveThePixels)
{
    std::unique_ptr<Bitmap> plain = pixels();
    ASSERT_EQ(view->select(entryOf(a)), 1);
    PumpMessages(10);
    std::unique_ptr<Bitmap> selected = pixels();
    std::string where;
    EXPECT_FALSE(sheettest::SamePixels(plain.get(), selected.get())) << "the outlines show";
    view->drawXorOutlines(true, false, false);
    EXPECT_FALSE(sheettest::SamePixels(selected.get(), pixels().get()));
    view->drawXorOutlines(true, false, false);
    EXPECT_TRUE(sheettest::SamePixels(selected.get(), pixels().get(), &where)) << where;
    view->moveSelection(Point3(0, 40));
    view->moveSelection(Point3(0, -40));
    EXPECT_TRUE(sheettest::SamePixels(selected.get(), pixels().get(), &where)) << "moved and back: " << where;
    view->deselect(-1, 1);
    PumpMessages(10);
    EXPECT_TRUE(sheettest::SamePixels(plain.get(), pixels().get(), &where)) << "put back: " << where;
}

// The corner has no width on its row, so a fill that treats touching as crossing would colour a
// pixel or more there. For the case to arise at all the corner must lie exactly on a row, so its
// height is taken from the view's own transform.
TEST_F(NestSheetPictureTest, FillPartsLeavesARowThatOnlyTouchesACornerUnfilled)
{
    // A diamond whose top corner lies exactly on a pixel row's world y.
    const int row = view->transform.worldToScreen(Point3(0, 300)).y;
    const double top = view->transform.screenToWorld(IntPoint(0, row)).y;
    view->setSheet(nullptr, nullptr, nullptr, 1);
    sheet->layouts.clear(true);
    auto* item = new JobItem;
    auto* geometry = new Part;
    geometry->appendIsland(PolygonIsland(IslandOuter, {Point3(300, top - 100), Point3(200, top - 50),
                                                       Point3(300, top), Point3(400, top - 50)}, 1));
    JobPart* diamond = new JobPart(item, geometry, 0, 0, 1, 1, 0);
    item->parts.insertAt(diamond);
    job.items.insertAt(item);
    // Placed at the origin, so the coordinates of the geometry are also those on the sheet.
    place(diamond, 0, 0);
    view->setSheet(sheet, &undos, &redos, 1);
    PumpMessages(10);
    view->update();
    // The height was worked out before the sheet was bound again. If the new binding scaled the
    // picture differently, the corner would fall between two rows and the test would prove
    // nothing.
    ASSERT_EQ(view->transform.worldToScreen(Point3(0, top)).y, row) << "the same picture as before";
    ASSERT_EQ(view->fillParts(), 1);
    std::unique_ptr<Bitmap> shown = pixels();
    auto yellowIn = [&](int y) {
        int n = 0;
        for (int x = 0; x < shown->size().x; ++x)
            n += BitmapPixel(shown.get(), x, y) == RGB(255, 255, 0) ? 1 : 0;
        return n;
    };
    // Screen rows grow downwards, so row + 5 lies five pixels below the corner and inside the
    // diamond, which is 100 units high.
    EXPECT_EQ(yellowIn(row), 0) << "the corner's row";
    EXPECT_GT(yellowIn(row + 5), 0) << "a row through the diamond";
}

// The state says index 1 at (950, 450): the first line is done and the second still to go, and
// each has its own colour. The repaint has to draw both from the tracer, since the screen holds
// nothing to start from after an invalidate.
TEST_F(NestSheetPictureTest, ARepaintWhileATraceRunsKeepsWhatWasTracedAndTheMarker)
{
    const COLORREF done = RGB(255, 128, 0), todo = RGB(0, 128, 128);
    // Not started: the run stands where the view last got it, at the start of the second line.
    auto* tracer = new Tracer(view);
    tracer->addCutStep(1, new LineElement(50, 450, 950, 450), Colour::fromValue(done), Colour::fromValue(todo));
    tracer->addCutStep(1, new LineElement(950, 450, 950, 50), Colour::fromValue(done), Colour::fromValue(todo));
    TraceState at;
    at.point = Point3(950, 450);
    at.index = 1;
    tracer->setShownState(at);
    view->setTracer(tracer);
    view->tracerMarker = at;
    const Extent marker = Extent::fromBounds(900, 400, 1000, 500);
    const Extent aBox = Extent::fromBounds(95, 95, 205, 205);
    // Two passes, because the marker inverts what is below it: drawn once too often it would
    // vanish, and a single pass could miss that it alternates.
    for (int pass = 0; pass < 2; ++pass) {
        view->invalidate();
        view->update();
        PumpMessages(10);
        EXPECT_GT(census(done), 300) << "the traced line, pass " << pass;
        EXPECT_GT(census(todo), 150) << "the line still to go, pass " << pass;
        // The marker inverts what lies under it: the sheet colour turns light.
        EXPECT_GT(census(RGB(255, 255, 159), &marker), 50) << "the marker, pass " << pass;
        EXPECT_EQ(census(RGB(0, 255, 0), &aBox), 0) << "the parts wait while the trace runs, pass " << pass;
    }
    view->setTracer(nullptr);
    repaint();
    EXPECT_EQ(census(done), 0);
    EXPECT_GT(census(RGB(0, 255, 0), &aBox), 40) << "the parts come back";
}

namespace {

// The window the nest sheet view lives in for the real drag: an MDI child whose Ctrl+Z undoes, as the
// nested sheets window's does.
class NestSheetChild : public MdiChild {
public:
    NestSheetChild(Window* client, Job* job) : MdiChild(client, "Nest sheet", nullptr, WS_VISIBLE), job(job) {}
    // The view needs a parent window that exists, so the base class creates that first. The
    // handlers are added before a sheet is bound, so that no notice of the binding is missed.
    void create() override
    {
        MdiChild::create();
        view = new NDetailSheetView(this, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, job, nullptr);
        view->addHandler(this, &NestSheetChild::onKey, WM_KEYDOWN);
        view->onJobPartsChanged(this, &NestSheetChild::onJobParts);
        layoutRule()->arrange();
    }
    // The notice carries a pointer to the list of changed parts in its lParam. The pointers are
    // copied out, and each notice replaces what the one before left, so a test sees the latest.
    int onJobParts(WindowMessage& m)
    {
        lastChanged.clear();
        for (JobPart* part : *reinterpret_cast<DynPtrArray<JobPart>*>(m.lParam))
            lastChanged.push_back(part);
        return 1;
    }
    // Answers 1 for Ctrl+Z alone; 0 leaves other keys to whoever handles them next.
    int onKey(WindowMessage& m)
    {
        if (m.wParam == 'Z' && KeyHeld(VK_CONTROL)) {
            view->undo();
            return 1;
        }
        return 0;
    }
    Job* job;
    NDetailSheetView* view = nullptr;   // a child
    std::vector<JobPart*> lastChanged;  // what the view last told
};

} // namespace

// The view in a maximised MDI child of a test frame, in front and bound to the sheet, for real input by
// xdotool: the script waits for the screen points the test writes and removes the file when it is done.
class NestSheetChildTest : public NestSheetViewTest {
protected:
    // Does nothing of its own for a test that was skipped before it made a frame. Otherwise the
    // sheet is unbound first, so that the view lets go of it and of the undo lists while all of
    // them still exist.
    void TearDown() override
    {
        if (frame) {
            shown->setSheet(nullptr, nullptr, nullptr, 1);
            DestroyWindow(frame->handle());
            PumpMessages(10);
            // release() gives up the pointer without deleting, as the window has already been
            // destroyed above. The application's two pointers are cleared next, so that nothing
            // refers to the old frame in later tests.
            frame.release();
            TheApp()->mainWindow = nullptr;
            TheApp()->mdiClient = nullptr;
        }
        NestSheetViewTest::TearDown();
    }
    // Closes the fixture's popup window first, so that the sheet and its undo lists are bound to
    // one view at a time; from here on the tests use shown, not view. The sheet is bound after the
    // child is maximised, and the frame is brought to the front, as real input goes to the front
    // window.
    void showInChild()
    {
        view = nullptr;
        host.reset();
        MdiClient* client = nullptr;
        frame.reset(MakeTestMdiFrame(600, client));
        auto* child = new NestSheetChild(client, &job);
        child->create();
        SendMessageA(client->handle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->handle()), 0);
        PumpMessages(30);
        shown = child->view;
        shownChild = child;
        shown->setSheet(sheet, &undos, &redos, 1);
        shown->layoutRule()->arrange();
        child->layoutRule()->arrange();
        SetForegroundWindow(frame->handle());
        PumpMessages(50);
    }
    // The world points as screen points, a line each, into the file the script waits for.
    void tellPoints(const String& file, std::initializer_list<Point3> world)
    {
        // Writing the file is what starts the script, so the view must be ready and drawn at its
        // final place before this is called. A later move or zoom would make the points wrong.
        std::string points;
        for (const Point3& p : world) {
            const IntPoint at = shown->clientToScreen(shown->transform.worldToScreen(p));
            points += std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        }
        ASSERT_TRUE(testkit::WriteBytes(file.c_str(), points));
    }
    // Messages pumped until the script has removed the file; after each pass the watcher runs.
    void pumpWhileScriptRuns(const String& file, const std::function<void()>& watcher = nullptr)
    {
        // The removal of the file is the script's signal that it is done. The number of passes is
        // limited, so a script that dies does not hang the test; the expectations after it then
        // fail instead. The last pumping takes in input that was still on its way.
        for (int i = 0; i < 2000 && GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) {
            PumpMessages(10);
            if (watcher)
                watcher();
        }
        PumpMessages(50);
    }
    // The script's file as this program names it, empty when the script did not start the test.
    static String scriptFile(const char* variable)
    {
        const char* name = std::getenv(variable);
        if (!name || !*name)
            return String();
        // The script gives a Unix path. Wine shows the Unix root as drive Z:, so /tmp/drag becomes
        // Z:/tmp/drag for this program.
        String wineName("Z:");
        wineName.append(name);
        return wineName;
    }

    std::unique_ptr<MdiFrame> frame;
    NDetailSheetView* shown = nullptr;   // the child's
    NestSheetChild* shownChild = nullptr;
};

// The script drags a from its middle 200 units up and then presses Ctrl+Z, all before it removes
// the file. The end position alone would look the same if the drag had never happened, so the
// watcher notes the greatest height reached on the way.
TEST_F(NestSheetChildTest, RealDragMovesAPartAndCtrlZPutsItBack)
{
    const String file = scriptFile("NEST_DRAG_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by real-drag.sh, which drags with xdotool";
    showInChild();
    tellPoints(file, {Point3(150, 150), Point3(150, 350)});
    const Point3 before = positionOf(entryOf(a));
    double furthest = 0;
    pumpWhileScriptRuns(file, [&] { furthest = std::max(furthest, positionOf(entryOf(a)).y - before.y); });
    EXPECT_GT(furthest, 150) << "the drag moved a up";
    EXPECT_NEAR(positionOf(entryOf(a)).y, before.y, 1e-6) << "Ctrl+Z put it back";
    EXPECT_EQ(redos.count(), 1);
    expectQuantities("dragged and undone");
}

// The lead is placed by a notice and then dragged by the real mouse. The step count is taken after
// the placing, so the one step expected belongs to the drag.
TEST_F(NestSheetChildTest, RealDragWithTheLeadToolMovesALeadAlongItsIsland)
{
    const String file = scriptFile("NEST_LEAD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by real-lead.sh, which drags with xdotool";
    showInChild();
    shown->selectToolOfType(ToolLead);
    PumpMessages(10);
    LayoutGroup& group = sheet->layouts;
    ASSERT_NE(shown->workingParts(), nullptr);
    Island* island = group.cutPaths.pathAt(0)->island;
    ASSERT_NE(island, nullptr);
    // A lead in the middle of the island's first side, dragged to the middle of its third.
    ElementIterator side(MaskSelectableContour, island);
    ToolNotice lead = FinalLeadAt(side, 12);
    ASSERT_EQ(shown->onToolNotify(lead), 1);
    shown->invalidate();
    PumpMessages(20);
    const Point3 from = lead.pick.point;
    ElementIterator start(MaskSelectableContour, island);
    ASSERT_LT(start.element()->startPoint().distanceTo(from), 1e-6) << "the lead starts the cut";
    // Asked for after the lead was placed. The cut then starts in the middle of the first side, so
    // element 0 is that side's second half, 1 the next side and 2 the one opposite.
    const Point3 to = ElementMiddle(island, 2);
    tellPoints(file, {from, to});
    const size_t steps = undos.count();
    pumpWhileScriptRuns(file);
    // The path and its island are fetched again, as an edit may have put other objects in their
    // place.
    CutPath* path = group.cutPaths.pathAt(0);
    ASSERT_NE(path->island, nullptr);
    EXPECT_EQ(path->island->leadCount(), 1);
    ElementIterator first(MaskSelectableContour, path->island);
    EXPECT_LT(first.element()->startPoint().distanceTo(to), 3) << "the cut starts where the lead was dropped";
    EXPECT_POINT(path->startPoint, first.element()->startPoint().x, first.element()->startPoint().y);
    EXPECT_EQ(undos.count(), steps + 1) << "one step";
}

// The script right-clicks b first and types a repeat count, then a to see its properties. Three
// copies raise b's placed count from 1 to 3 in one step. The properties of a add no step, but the
// view must tell the window which parts they concern.
TEST_F(NestSheetChildTest, RealRightClicksOnPartsOpenTheirRepeatSettingsAndTheirProperties)
{
    const String file = scriptFile("NEST_REPEAT_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by real-repeat.sh, which right-clicks and types with xdotool";
    // Repeats are set in shape nesting, where the select tool's item menu offers them.
    setLayoutMode(true);
    showInChild();
    shown->selectToolOfType(ToolSelect);
    PumpMessages(10);
    tellPoints(file, {Point3(350, 150), Point3(150, 150)});
    pumpWhileScriptRuns(file);
    const NestLayout* entry = sheet->layouts.layout(entryOf(b));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->copies, 3) << "the count typed in the dialog";
    EXPECT_EQ(b->placed, 3);
    EXPECT_EQ(undos.count(), 1);
    EXPECT_EQ(shownChild->lastChanged, std::vector<JobPart*>{a}) << "a's item's parts, after its properties";
    expectQuantities("repeated by real input");
    setLayoutMode(false);
}

// Follows a through several edits. Mirroring keeps the piece count and is one step; cutting
// returns the piece, from 3 left to 4, while the placement stays on the clipboard. Once the job
// item is gone the clipboard has to forget the part, as it would otherwise paste one the job no
// longer has.
TEST_F(NestSheetViewTest, MirrorCutHoverAndForgettingAPartKeepTheQuantities)
{
    ASSERT_EQ(view->select(entryOf(a)), 1);
    EXPECT_EQ(view->mirrorSelection(), 1);
    EXPECT_EQ(sheet->layouts.layout(entryOf(a))->mirrored, 1);
    EXPECT_EQ(undos.count(), 1) << "the mirror is one step";
    EXPECT_TRUE(view->isPlacementValid());
    view->deselect(-1, 1);
    expectQuantities("mirrored");

    const String text = view->hoverText(Point3(150, 150));
    EXPECT_NE(std::string(text.c_str()).find(a->label().c_str()), std::string::npos) << text.c_str();
    EXPECT_TRUE(view->hoverText(Point3(250, 450)).isEmpty()) << "nothing there";

    const int aLeft = a->remaining;
    ASSERT_EQ(view->select(entryOf(a)), 1);
    EXPECT_EQ(view->cutSelection(), 1);
    EXPECT_EQ(entryOf(a), -1);
    EXPECT_EQ(a->remaining, aLeft + 1) << "the cut placement's piece goes back";
    EXPECT_EQ(view->clipboardCount(), 1);
    expectQuantities("cut");

    // The job item of a goes: the clipboard may no longer paste it.
    JobItem* owner = a->owner;
    // The false takes the item out of the list without deleting it, since it is put back at the
    // end of the test and freed with the job as usual.
    job.items.removeAt(job.items.indexOf(owner), false);
    view->forgetJobParts(job);
    EXPECT_EQ(view->clipboardCount(), 0);
    job.items.insertAt(owner);
}

// The rows build on each other. Three copies use all of b's pieces. Nine are more than it has, so
// the request is refused with a text and nothing changes. Two copies leave one piece over, which
// becomes a second placement, so placed stays 3 while the number of placements grows to 2.
TEST_F(NestSheetViewTest, TheRepeatSettingsTakeTheirPiecesWhenCopiesArePieces)
{
    setLayoutMode(true);
    sheet->layouts.clear(true);
    place(b, 300, 100);
    view->refreshSheet();
    ASSERT_EQ(b->placed, 1);
    // Fewer copies split the rest off into a placement of their own, which keeps its pieces.
    const struct {
        const char* count;
        int copies, placed, placements;
    } cases[] = {{"3", 3, 3, 1}, {"9", 3, 3, 1}, {"2", 2, 3, 2}};
    for (const auto& c : cases) {
        ModalScript script;
        script.then([&] { return ShownThreadDialog(host->handle()) != nullptr; })
            .then([&] {
                HWND shown = ShownThreadDialog(host->handle());
                // The dialog is filled in by control number and confirmed like a user's entry, so
                // the checks on the typed count run too.
                SetDlgItemTextA(shown, RepeatDialog::ItemCount, c.count);
                SetDlgItemTextA(shown, RepeatDialog::ItemPitch, "120");
                ClickItem(shown, IDOK);
                return true;
            });
        script.start(40, 8000);
        view->editRepeat(0, 0);
        EXPECT_FALSE(script.timedOut());
        ASSERT_EQ(sheet->layouts.count(), c.placements) << c.count;
        EXPECT_EQ(sheet->layouts.layout(0)->copies, c.copies) << c.count;
        EXPECT_EQ(b->placed, c.placed) << c.count;
        EXPECT_EQ(b->remaining + b->placed, total[b]) << c.count;
    }
    EXPECT_NE(std::string(told.c_str()).find(DictionaryText(4253)), std::string::npos)
        << "nine copies were more than b has: " << told.c_str();
    setLayoutMode(false);
}

// One placement can hold several pieces, and the undo has to give back the right number when it
// drops one. a has 4: one is on the sheet from the start and three were in the removed placement
// and then went elsewhere. At the end placed must be 1 + 3 = 4, with nothing counted twice or
// lost.
TEST_F(NestSheetViewTest, AnUndoThatMustDropPlacementsOfSeveralPiecesGivesBackWhatTheSheetNoLongerHolds)
{
    setLayoutMode(true);
    ASSERT_EQ(sheet->layouts.addLayout(a, Point3(100, 300), 0, true, 3, 0, 0), 1);
    view->refreshSheet();
    ASSERT_EQ(a->placed, 4);
    view->beginChange("remove");
    // The placement added last has the highest index, so this removes the one with three copies.
    ASSERT_EQ(sheet->layouts.removeLayout(sheet->layouts.count() - 1, true), 1);
    view->commitChange(1);
    view->refreshSheet();
    // Another nest takes the three pieces meanwhile.
    ASSERT_EQ(a->takeQuantity(3, 0), 1);
    const int elsewhere = 3;
    view->undo();
    int onSheet = 0;
    for (int i = 0; i < sheet->layouts.count(); ++i)
        for (NestPartEntry* entry : sheet->layouts.layout(i)->parts.entries)
            onSheet += entry->part == a ? entry->count : 0;
    EXPECT_EQ(a->placed, onSheet + elsewhere) << "every placed piece is on a sheet";
    EXPECT_EQ(a->remaining + a->placed, total[a]);
    setLayoutMode(false);
}

namespace {

// The first contour element of the cut path's island.
PathElement* FirstElementOf(CutPath* path)
{
    // Needs a path with an island, so a tool with working parts must be current. The start point
    // of this element is where the cut starts, which the tests use to see whether a start or a
    // lead has moved.
    ElementIterator it(MaskSelectableContour, path->island);
    return it.element();
}

// A notice from a tool, with a pick on the island at the point.
ToolNotice Notice(int toolType, int opcode)
{
    // Sets the tool and the operation and nothing else; the caller fills in point, tolerance, pick
    // or index as the operation needs. The tool type matters, since the view handles one and the
    // same opcode differently for different tools.
    ToolNotice n(opcode);
    n.toolType = toolType;
    return n;
}

} // namespace

// Drives both tools by notices, without the mouse. The same operation means a start point for one
// and a lead for the other, and a missing tolerance means no limit for the start tool but no
// result for the lead tool. A lead also moves the cut's start, which ties the two halves together.
TEST_F(NestSheetViewTest, TheCutStartAndLeadToolsFindAndMoveStartsAndLeadsOnTheirOwnIslands)
{
    place(e, 700, 100);   // a plate with a hole
    view->refreshSheet();
    view->canSwitchTool(ToolMoveRotate, ToolCutStart);
    LayoutGroup& group = sheet->layouts;
    ASSERT_NE(view->workingParts(), nullptr);
    ToolNotice count = Notice(ToolCutStart, OpCutOrderCount);
    EXPECT_EQ(view->onToolNotify(count), group.cutPaths.count());

    // Start points: by index, and the nearest one, without a limit when no tolerance comes.
    CutPath* first = group.cutPaths.pathAt(0);
    ToolNotice label = Notice(ToolCutStart, OpLabelPlace);
    EXPECT_EQ(view->onToolNotify(label), 1);
    EXPECT_POINT(label.pick.point, FirstElementOf(first)->startPoint().x, FirstElementOf(first)->startPoint().y);
    struct Nearest {
        std::optional<double> tolerance;
        int answer;
    };
    // The point (5000, 5000) is far off the sheet, so any start found there proves that no limit
    // was applied, while a tolerance of 1 must find nothing.
    for (const Nearest& c : {Nearest{std::nullopt, 1}, Nearest{1.0, 0}}) {
        ToolNotice n = Notice(ToolCutStart, OpCutOrderItemAt);
        n.point = Point3(5000, 5000);
        n.tolerance = c.tolerance;
        EXPECT_EQ(view->onToolNotify(n), c.answer) << (c.tolerance ? "within 1" : "no limit");
    }
    // The lead tool's own search finds nothing without a tolerance.
    ToolNotice none = Notice(ToolLead, OpNearestPick);
    none.point = FirstElementOf(first)->midPoint();
    EXPECT_EQ(view->onToolNotify(none), 0);
    EXPECT_EQ(none.pick.island(), nullptr);

    // A lead placed in the middle of a side starts the cut there; the tool finds it and removes it.
    ToolNotice find = Notice(ToolLead, OpNearestPick);
    find.point = FirstElementOf(first)->midPoint();
    find.tolerance = 2.0;
    ASSERT_EQ(view->onToolNotify(find), 1);
    Island* island = find.pick.island();
    ASSERT_EQ(island, first->island);
    const Point3 at = find.pick.point;
    // The index is not set, so this is a preview: the answer 1 says that a lead would fit, and the
    // island stays without one. The same notice with index 1 then does place it.
    ToolNotice preview = Notice(ToolLead, OpPlaceLead);
    preview.pick = find.pick;
    preview.value = 8;
    EXPECT_EQ(view->onToolNotify(preview), 1);
    EXPECT_EQ(island->leadCount(), 0) << "a preview adds nothing";
    ToolNotice lead = preview;
    lead.index = 1;
    ASSERT_EQ(view->onToolNotify(lead), 1);
    EXPECT_EQ(island->leadCount(), 1);
    EXPECT_POINT(FirstElementOf(first)->startPoint(), at.x, at.y);
    ASSERT_NE(first->lead, nullptr) << "the cut path keeps the lead";
    EXPECT_NEAR(first->lead->inLength, 8, 1e-9);
    ToolNotice onLead = Notice(ToolLead, OpCutOrderItemAt);
    // The iterator runs over all paths, since the mask for the contour would leave the lead-in
    // out. The check on isValid() ends the walk if the island has none.
    ElementIterator leadIn(MaskAllPaths, island);
    while (leadIn.isValid() && !leadIn.path()->isLeadIn())
        leadIn.advance();
    ASSERT_TRUE(leadIn.isValid());
    onLead.pick.position.assign(leadIn);
    onLead.pick.point = leadIn.element()->startPoint();
    onLead.tolerance = 0.5;
    EXPECT_EQ(view->onToolNotify(onLead), 0);
    ToolNotice remove = Notice(ToolLead, OpRemoveLead);
    remove.pick = onLead.pick;
    remove.index = 0;
    EXPECT_EQ(view->onToolNotify(remove), 1);
    EXPECT_EQ(island->leadCount(), 0);

    // The start tool moves the start to a picked point of the island.
    ToolNotice nearby = Notice(ToolCutStart, OpNearestPick);
    // The pick already names the island when it is sent; the view completes it with the nearest
    // place on it.
    nearby.pick.position.attach(island);
    ElementIterator third(MaskSelectableContour, island);
    ASSERT_EQ(third.seek(2), 1);
    const Point3 other = third.element()->midPoint();
    // The point lies 0.3 off on both axes, about 0.42 from the outline's middle point. The pick
    // must come back on the outline itself, hence the limit of 0.5 below.
    nearby.point = Point3(other.x + 0.3, other.y + 0.3);
    nearby.tolerance = 5.0;
    ASSERT_EQ(view->onToolNotify(nearby), 1);
    ToolNotice move = Notice(ToolCutStart, OpMove);
    move.pick = nearby.pick;
    EXPECT_EQ(view->onToolNotify(move), 1);
    EXPECT_NEAR(nearby.pick.point.distanceTo(other), 0, 0.5);
    EXPECT_POINT(FirstElementOf(first)->startPoint(), nearby.pick.point.x, nearby.pick.point.y);
    // The start is kept twice, as the first element of the island and as a field of the cut path.
    // A move has to change both.
    EXPECT_POINT(first->startPoint, nearby.pick.point.x, nearby.pick.point.y);
    view->canSwitchTool(ToolCutStart, ToolMoveRotate);
}

// Lines of one direction that lie closer than the tolerance count as the same line. The count
// asked for with either tool covers both directions, which is why it reaches 2 with one line
// across and one along.
TEST_F(NestSheetViewTest, AShearLineNextToOneOfItsDirectionReplacesItAndATakeUpMissChangesNothing)
{
    struct Step {
        int tool, opcode;
        double at, tolerance;
        int takeUp;
        int answer;
        int lines;
    };
    // An added line answers 1. A search answers the index of the line found, here 0, or -1 for
    // none. With takeUp set, the line found is removed as well, as it is when the user picks it up
    // to drag; a search that finds nothing must not remove any.
    const Step steps[] = {
        {ToolShearAcross, OpAddShearAcross, 300, 5, 0, 1, 1},
        {ToolShearAcross, OpAddShearAcross, 303, 5, 0, 1, 1},    // replaces the line at 300
        {ToolShearAlong, OpAddShearAlong, 303, 5, 0, 1, 2},      // the other direction stays apart
        {ToolShearAcross, OpFindShearAcross, 400, 5, 1, -1, 2},  // nothing within the tolerance
        {ToolShearAcross, OpFindShearAcross, 304, 5, 0, 0, 2},   // found, left there
        {ToolShearAcross, OpFindShearAcross, 304, 5, 1, 0, 1},   // taken up
    };
    for (const Step& s : steps) {
        ToolNotice n = Notice(s.tool, s.opcode);
        n.value = s.at;
        n.tolerance = s.tolerance;
        n.second = s.takeUp;
        EXPECT_EQ(view->onToolNotify(n), s.answer) << s.opcode << " at " << s.at;
        ToolNotice count = Notice(s.tool, OpCutOrderCount);
        EXPECT_EQ(view->onToolNotify(count), s.lines) << s.opcode << " at " << s.at;
    }
    ASSERT_EQ(sheet->chopLineCount(), 1);
    EXPECT_EQ(sheet->chopLineAt(0)->position, 303);
    EXPECT_EQ(sheet->chopLineAt(0)->across, 0);
}


// Goes through the mouse: a click places a lead, a drag moves it, an undo takes the move back, and
// a drag to another island does nothing. The islands are read from the cut path again after an
// edit, because the edit may replace them.
TEST_F(NestSheetViewTest, ALeadDraggedAlongItsIslandMovesInOneStepAndOntoAnotherIslandChangesNothing)
{
    view->selectToolOfType(ToolLead);
    auto* tool = dynamic_cast<LeadTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(view->workingParts(), nullptr);
    LayoutGroup& group = sheet->layouts;
    CutPath* path = group.cutPaths.pathAt(0);
    Island* island = path->island;
    ASSERT_NE(island, nullptr);

    // A click on a side places a lead there.
    const Point3 first = ElementMiddle(island, 0);
    PostAt(view, WM_LBUTTONDOWN, first);
    // Press and release at the same point, without a move between, are a click; the lead appears
    // on the release.
    PostAt(view, WM_LBUTTONUP, first);
    ASSERT_EQ(path->island, island);
    ASSERT_EQ(island->leadCount(), 1);
    const size_t steps = undos.count();
    const Point3 start = FirstElementOf(path)->startPoint();
    EXPECT_NEAR(start.distanceTo(first), 0, 2);

    // Pressed on it and released on another side of the same island: moved, in one step.
    const Point3 other = ElementMiddle(island, 2);
    PostAt(view, WM_LBUTTONDOWN, start);
    PostAt(view, WM_MOUSEMOVE, other);
    EXPECT_EQ(view->shownCursor(), tool->overLeadCursor());
    PostAt(view, WM_LBUTTONUP, other);
    island = path->island;
    EXPECT_EQ(island->leadCount(), 1);
    const Point3 moved = FirstElementOf(path)->startPoint();
    EXPECT_NEAR(moved.distanceTo(other), 0, 2);
    EXPECT_EQ(undos.count(), steps + 1);
    view->undo();
    // The undo restores the cut paths from their saved state, so pointers taken before it must not
    // be used any more.
    path = group.cutPaths.pathAt(0);
    island = path->island;
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->leadCount(), 1);
    EXPECT_POINT(FirstElementOf(path)->startPoint(), start.x, start.y);

    // Dragged onto the next part's outline: the no-target cursor, and the release changes nothing.
    const std::string before = layoutBytes("before");
    const size_t kept = undos.count();
    CutPath* next = nullptr;
    // Takes the last outline that is not the lead's own; any other one would serve as well.
    for (CutPath* each : group.cutPaths.paths)
        if (each->island && each != path && each->island->kind == IslandOuter)
            next = each;
    ASSERT_NE(next, nullptr);
    const Point3 elsewhere = ElementMiddle(next->island, 1);
    PostAt(view, WM_LBUTTONDOWN, start);
    PostAt(view, WM_MOUSEMOVE, elsewhere);
    EXPECT_EQ(view->shownCursor(), tool->noTargetCursor());
    PostAt(view, WM_LBUTTONUP, elsewhere);
    EXPECT_EQ(path->island->leadCount(), 1);
    EXPECT_EQ(next->island->leadCount(), 0);
    EXPECT_EQ(layoutBytes("after"), before);
    EXPECT_EQ(undos.count(), kept);
    view->selectToolOfType(ToolMoveRotate);
}

// Reverses twice and expects the second turn to restore the first state. The kerf side must change
// with the direction, because the side of the material is seen from the direction of travel, while
// the start stays where it is.
TEST_F(NestSheetViewTest, TheStartToolsReverseTurnsTheCutRoundWithoutMovingItsStart)
{
    view->canSwitchTool(ToolMoveRotate, ToolCutStart);
    CutPath* path = sheet->layouts.cutPaths.pathAt(0);
    Island* island = path->island;
    ASSERT_NE(island, nullptr);
    ToolNotice reverse(OpRotate);
    reverse.toolType = ToolCutStart;
    reverse.pick.position.attach(island);
    ASSERT_TRUE(path->kerfSide == 1 || path->kerfSide == 2) << path->kerfSide;
    const int side0 = path->kerfSide;
    const Point3 start = FirstElementOf(path)->startPoint();
    // signedArea() keeps its result, so the flag is cleared to have it worked out again from the
    // elements; otherwise the sign could be that from before the turn.
    island->areaValid = 0;
    const double area = island->signedArea();
    // The two sides are 1 and 2, so 3 - side gives the other one: 3 - 1 = 2 and 3 - 2 = 1.
    for (int side : {3 - side0, side0}) {
        EXPECT_EQ(view->onToolNotify(reverse), 1);
        EXPECT_EQ(path->kerfSide, side);
        EXPECT_POINT(FirstElementOf(path)->startPoint(), start.x, start.y);
        island->areaValid = 0;
        EXPECT_NEAR(island->signedArea(), side == side0 ? area : -area, 1e-6) << "turned round";
    }
    path->setKerfSide(0);
    EXPECT_EQ(view->onToolNotify(reverse), 0) << "a cut path without a direction has nothing to reverse";
    view->canSwitchTool(ToolCutStart, ToolMoveRotate);
}

namespace {

// The working island of the cut path whose island holds the point inside its box.
CutPath* PathAround(LayoutGroup& group, const Point3& point)
{
    // Paths without an island are passed over, which is all of them while there are no working
    // parts, and so are holes. The box is tested and not the outline, and a point on its edge
    // counts; that is enough here, as the plates' boxes do not overlap.
    for (CutPath* path : group.cutPaths.paths) {
        if (!path->island || path->island->kind != IslandOuter)
            continue;
        Extent box;
        path->island->extents(box, MaskSelectableContour);
        if (box.contains(point))
            return path;
    }
    return nullptr;
}

// A pick on the middle of the island's n-th element.
SheetPick PickOn(Island* island, int n)
{
    // The position is attached before it is moved on, as seek() counts along the island it is
    // attached to. The number must exist on that island.
    SheetPick pick;
    pick.position.attach(island);
    pick.position.seek(n);
    pick.point = pick.position.element()->midPoint();
    return pick;
}

// A visible control of that id in any window of this thread; none when there is none.
HWND VisibleControlOfThread(int id)
{
    // The field sits on a page inside the property sheet, so it is not a direct child of the top
    // window, and GetDlgItem() on that would miss it. EnumChildWindows() goes down through all
    // levels. The callbacks cannot capture anything, so the search record travels through their
    // LPARAM.
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND top, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            EnumChildWindows(
                top,
                [](HWND child, LPARAM q) -> BOOL {
                    auto* t = reinterpret_cast<Search*>(q);
                    if (GetDlgCtrlID(child) == t->id && IsWindowVisible(child)) {
                        // FALSE stops the walk through this window's children; the check after it
                        // then stops the walk through the top windows too, so the first match
                        // stays.
                        t->found = child;
                        return FALSE;
                    }
                    return TRUE;
                },
                p);
            return s->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Meant for tests that expect one link of the kind at most: with several it would give the last. A
// null result is also used to show that there is no link left.
IslandLink* OnlyLink(LayoutGroup& group, int kind)
{
    IslandLink* found = nullptr;
    for (CutPath* path : group.cutPaths.paths)
        for (IslandLink* link : path->links)
            if (link->linkType == kind)
                found = link;
    return found;
}

} // namespace

TEST_F(NestSheetViewTest, TheViewHasItsTwelveToolsInTheirOrder)
{
    std::vector<int> types;
    for (int i = 0; i < view->toolCount(); ++i)
        types.push_back(view->toolAt(i)->type());
    EXPECT_EQ(types, (std::vector<int>{ToolSelect, ToolMoveRotate, ToolZoom, ToolMeasure, ToolCutStart, ToolLead,
                                       ToolBridge, ToolChain, ToolCutOrder, ToolCutOrderSecond, ToolShearAcross,
                                       ToolShearAlong}));
}

// Joins a and b by a chain from (200, 150) to (300, 150) and deletes it again. Two linked plates
// are cut in one go, so the number of cut paths falls by one and comes back with the deletion.
TEST_F(NestSheetViewTest, TheLinkToolsPickOtherIslandsMakeFindAndDeleteLinksEachInOneStep)
{
    view->canSwitchTool(ToolMoveRotate, ToolChain);
    LayoutGroup& group = sheet->layouts;
    CutPath* left = PathAround(group, Point3(150, 150));
    CutPath* right = PathAround(group, Point3(350, 150));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const int paths = group.cutPaths.count();

    // The nearest point on another island than the pick's own, without a limit when no tolerance comes.
    ToolNotice other = Notice(ToolChain, OpNearestPick);
    // A pick sent with the search tells which island the link starts on. The nearest point is on
    // that very island, at distance 0, so it has to be left out for any other to be found.
    other.pick = PickOn(left->island, 1);
    other.point = other.pick.point;
    ASSERT_EQ(view->onToolNotify(other), 1);
    EXPECT_NE(other.pick.island(), left->island) << "its own island is skipped";
    ToolNotice distant = Notice(ToolChain, OpNearestPick);
    distant.point = Point3(950, 450);
    distant.tolerance = 1.0;
    EXPECT_EQ(view->onToolNotify(distant), 0) << "nothing within 1";
    EXPECT_EQ(distant.pick.island(), nullptr);

    // A chain from the right side of the left plate to the left side of the right one.
    ToolNotice open = Notice(ToolChain, OpOpenChange);
    open.text = "Chain";
    view->onToolNotify(open);
    ToolNotice make = Notice(ToolChain, OpCreateLink);
    make.link.a = PickOn(left->island, 1);
    make.link.b = PickOn(right->island, 3);
    const Point3 endA = make.link.a.point, endB = make.link.b.point;
    ASSERT_EQ(view->onToolNotify(make), 1);
    ToolNotice close = Notice(ToolChain, OpCloseChange);
    close.index = 1;
    view->onToolNotify(close);
    EXPECT_EQ(group.cutPaths.count(), paths - 1) << "the two cut paths joined";
    IslandLink* chain = OnlyLink(group, LinkChain);
    ASSERT_NE(chain, nullptr);
    const size_t steps = undos.count();

    // Found by either end: a chain names only the end found; the bridge tool does not see it.
    struct Find {
        int tool;
        Point3 at;
        int answer;
        bool endA, endB;
    };
    for (const Find& f : {Find{ToolChain, endA, 1, true, false}, Find{ToolChain, endB, 1, false, true},
                          Find{ToolBridge, endA, 0, false, false}}) {
        ToolNotice find = Notice(f.tool, OpCutOrderItemAt);
        // The point is half a unit beside the end, within the tolerance of 3, so the search and
        // not an exact match is tested. The other end is 100 away and cannot be meant.
        find.point = Point3(f.at.x + 0.5, f.at.y);
        find.tolerance = 3.0;
        EXPECT_EQ(view->onToolNotify(find), f.answer);
        EXPECT_EQ(find.link.a.island() != nullptr, f.endA);
        EXPECT_EQ(find.link.b.island() != nullptr, f.endB);
        if (f.answer)
            EXPECT_EQ(find.link.link, chain);
    }

    // Deleted by its second end: one step, the paths apart again; undo joins them.
    ToolNotice find = Notice(ToolChain, OpCutOrderItemAt);
    find.point = endB;
    ASSERT_EQ(view->onToolNotify(find), 1);
    ToolNotice remove = Notice(ToolChain, OpRemoveLead);
    // The link found is handed on as it is, including which end was picked.
    remove.link = find.link;
    EXPECT_EQ(view->onToolNotify(remove), 1);
    EXPECT_EQ(OnlyLink(group, LinkChain), nullptr);
    EXPECT_EQ(group.cutPaths.count(), paths);
    EXPECT_EQ(undos.count(), steps + 1);
    view->undo();
    EXPECT_NE(OnlyLink(sheet->layouts, LinkChain), nullptr);
    view->canSwitchTool(ToolChain, ToolMoveRotate);
}

// The point is 5 below the outline of a at y 100 and no tolerance is set, so the first row finds
// a's outline. In the second row the filter names a layer without islands, and the same search
// must come back empty.
TEST_F(NestSheetViewTest, WithALayerFilterTheLinkToolsFindNothingOutsideIt)
{
    view->canSwitchTool(ToolMoveRotate, ToolBridge);
    ASSERT_GE(view->layerFilters().count(), 1);
    struct Case {
        const char* filter;
        int answer;
    };
    for (const Case& c : {Case{"", 1}, Case{"another layer", 0}}) {
        // A filter entry of a layer no island is on.
        if (*c.filter) {
            auto* entry = new LayerFilterEntry;
            entry->name = c.filter;
            entry->kind = IslandOuter;
            // The view gives its list out as const, and there is no call to add an entry of a
            // layer nobody uses, so the test writes to it directly. The new entry goes to the end,
            // which is why count() - 1 selects it.
            const_cast<DynPtrArray<LayerFilterEntry>&>(view->layerFilters()).insertAt(entry);
            view->setLayerFilter(view->layerFilters().count() - 1);
            ASSERT_EQ(view->layerFilterIndex(), view->layerFilters().count() - 1);
        }
        ToolNotice n = Notice(ToolBridge, OpNearestPick);
        n.point = Point3(150, 95);
        EXPECT_EQ(view->onToolNotify(n), c.answer) << c.filter;
    }
    view->canSwitchTool(ToolBridge, ToolMoveRotate);
}

// Cancel and OK are tried in turn with the same entry of 7. The size must change in the link
// alone, in one step, while the defaults used for new bridges keep theirs; that would fail if the
// link shared its settings with the set-up.
TEST_F(NestSheetViewTest, ABridgesPropertiesChangeOnlyItsOwnRecordInOneStep)
{
    view->canSwitchTool(ToolMoveRotate, ToolBridge);
    LayoutGroup& group = sheet->layouts;
    CutPath* left = PathAround(group, Point3(150, 150));
    CutPath* right = PathAround(group, Point3(350, 150));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ToolNotice make = Notice(ToolBridge, OpCreateLink);
    make.link.a = PickOn(left->island, 1);
    make.link.b = PickOn(right->island, 3);
    ASSERT_EQ(view->onToolNotify(make), 1);
    auto* bridge = dynamic_cast<BrLink*>(OnlyLink(group, LinkBridge));
    ASSERT_NE(bridge, nullptr);
    const double defaultSize = bridge->settings.size;
    const size_t steps = undos.count();
    for (bool ok : {false, true}) {
        ModalScript script;
        // The step gives false until the size field can be seen, and is then tried again, so it
        // waits for the property sheet by itself.
        script.then([&] {
            HWND edit = VisibleControlOfThread(LinkSettingsDialog::ItemBridgeSize);
            if (!edit)
                return false;
            SetWindowTextA(edit, "7");
            HWND top = GetAncestor(edit, GA_ROOT);
            // Posted and not sent, so that the script's step is over before the sheet acts on the
            // button and closes.
            PostMessageA(top, PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
            return true;
        });
        script.start();
        ToolNotice properties = Notice(ToolBridge, OpFirstItemCommand);
        properties.link.link = bridge;
        EXPECT_EQ(view->onToolNotify(properties), ok ? 1 : 0);
        EXPECT_FALSE(script.timedOut());
        // Looked up again after each dialog, since the change may have replaced the link object.
        bridge = dynamic_cast<BrLink*>(OnlyLink(sheet->layouts, LinkBridge));
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(bridge->settings.size, ok ? 7.0 : defaultSize);
        EXPECT_EQ(undos.count(), steps + (ok ? 1 : 0));
        EXPECT_FALSE(view->hasPendingChange());
    }
    auto* defaults = dynamic_cast<BridgeSettings*>(db->setup().bridgeSettings);
    if (defaults)
        EXPECT_EQ(defaults->size, defaultSize) << "the set-up's default stays";
    view->canSwitchTool(ToolBridge, ToolMoveRotate);
}

// The press starts a change before it is known whether a link will come of it. Released on the
// same island, that change must be dropped, hence the check for a pending one as well as for a
// step.
TEST_F(NestSheetViewTest, ADragWithTheChainToolLinksTwoIslandsAndOneOnItsOwnIslandMakesNothing)
{
    view->selectToolOfType(ToolChain);
    auto* tool = dynamic_cast<LinkTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    LayoutGroup& group = sheet->layouts;
    CutPath* left = PathAround(group, Point3(150, 150));
    CutPath* right = PathAround(group, Point3(350, 150));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const Point3 from = ElementMiddle(left->island, 1);
    const Point3 along = ElementMiddle(left->island, 2);
    const Point3 to = ElementMiddle(right->island, 3);
    const int paths = group.cutPaths.count();

    // Pressed and released on the island it began on: nothing, and no step left open.
    const size_t steps = undos.count();
    // The pointer is moved to the outline before the button goes down, because the tool takes up
    // the point it has already found while hovering.
    pointerAt(from);
    PostAt(view, WM_LBUTTONDOWN, from);
    pointerAt(along);
    PostAt(view, WM_LBUTTONUP, along);
    EXPECT_EQ(OnlyLink(group, LinkChain), nullptr);
    EXPECT_EQ(undos.count(), steps);
    EXPECT_FALSE(view->hasPendingChange());

    // From one plate to the other: one chain, one step.
    pointerAt(from);
    PostAt(view, WM_LBUTTONDOWN, from);
    pointerAt(to);
    EXPECT_EQ(view->shownCursor(), tool->linkingCursor());
    PostAt(view, WM_LBUTTONUP, to);
    EXPECT_NE(OnlyLink(group, LinkChain), nullptr);
    EXPECT_EQ(group.cutPaths.count(), paths - 1);
    EXPECT_EQ(undos.count(), steps + 1);
    EXPECT_FALSE(view->hasPendingChange());

    // Its menu's delete names the end picked: the link goes, in one more step.
    IslandLink* chain = OnlyLink(group, LinkChain);
    auto* points = dynamic_cast<ChLink*>(chain);
    ASSERT_NE(points, nullptr);
    // Picks the link by its second end, so the pick names b and leaves a empty. The command in the
    // message below works on this pick, just as a menu opened there would, without the menu having
    // to be shown.
    ASSERT_TRUE(tool->pickLinkAt(points->p2));
    EXPECT_EQ(tool->linkPick().a.island(), nullptr);
    EXPECT_NE(tool->linkPick().b.island(), nullptr) << "the second end";
    SendMessageA(view->handle(), WM_COMMAND, LinkTool::CommandDelete, 0);
    EXPECT_EQ(OnlyLink(sheet->layouts, LinkChain), nullptr);
    EXPECT_EQ(undos.count(), steps + 2);
    view->selectToolOfType(ToolMoveRotate);
}

// Takes one line through its life: placed and dragged in one go, picked up and put back, then
// pulled off the sheet. The pick-up removes the line while it is dragged, so putting it back at
// the same place must not count as a change.
TEST_F(NestSheetViewTest, AShearLineDraggedShowsThePointersYAndOffTheSheetIsDeleted)
{
    view->selectToolOfType(ToolShearAcross);
    auto* tool = dynamic_cast<ShearLineTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    const size_t steps = undos.count();
    // Placed by a click on the sheet.
    pointerAt(Point3(700, 300));
    // Pressed at 300 and released at 320, so the final position shows that the line follows the
    // pointer and does not stay where it was first put.
    PostAt(view, WM_LBUTTONDOWN, Point3(700, 300));
    PostAt(view, WM_MOUSEMOVE, Point3(700, 320));
    EXPECT_EQ(tool->state(), ShearLineTool::StateDragging);
    EXPECT_STREQ(tool->movingText().c_str(), DisplayNumber(tool->coordinate()).c_str());
    EXPECT_NEAR(tool->coordinate(), 320, 2) << "the pointer's y";
    PostAt(view, WM_LBUTTONUP, Point3(700, 320));
    ASSERT_EQ(sheet->chopLineCount(), 1);
    EXPECT_EQ(sheet->chopLineAt(0)->across, 1);
    const double y = sheet->chopLineAt(0)->position;
    EXPECT_NEAR(y, 320, 2);
    EXPECT_EQ(undos.count(), steps + 1);
    pointerAt(Point3(700, y));
    EXPECT_EQ(view->shownCursor(), tool->overLineCursor());

    // Taken up and dropped where it was: no step.
    PostAt(view, WM_LBUTTONDOWN, Point3(700, y));
    PostAt(view, WM_LBUTTONUP, Point3(700, y));
    EXPECT_EQ(sheet->chopLineCount(), 1);
    EXPECT_EQ(undos.count(), steps + 1);

    // Dragged off the sheet: deleted, in a step of its own that undo takes back.
    const Point3 off(700, -40);
    PostAt(view, WM_LBUTTONDOWN, Point3(700, y));
    PostAt(view, WM_MOUSEMOVE, off);
    PostAt(view, WM_LBUTTONUP, off);
    EXPECT_EQ(sheet->chopLineCount(), 0);
    EXPECT_EQ(undos.count(), steps + 2);
    EXPECT_FALSE(view->hasPendingChange());
    view->undo();
    EXPECT_EQ(sheet->chopLineCount(), 1);
    view->selectToolOfType(ToolMoveRotate);
}

// The arrow belongs to the start under the pointer, so the pointer has to go to the start first;
// its place is asked for afterwards and the click is made there.
TEST_F(NestSheetViewTest, AClickOnTheStartToolsReverseArrowTurnsTheCutRoundInOneStep)
{
    view->selectToolOfType(ToolCutStart);
    auto* tool = dynamic_cast<CutStartTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    CutPath* path = PathAround(sheet->layouts, Point3(150, 150));
    ASSERT_NE(path, nullptr);
    const int side = path->kerfSide;
    const Point3 start = FirstElementOf(path)->startPoint();
    pointerAt(start);
    ASSERT_NE(tool->hoveredPick().island(), nullptr);
    EXPECT_EQ(view->shownCursor(), tool->overStartCursor());
    const Point3 arrow = tool->reverseArrowPoint();
    pointerAt(arrow);
    EXPECT_TRUE(tool->overReverseArrow());
    EXPECT_EQ(view->shownCursor(), tool->overArrowCursor());
    const size_t steps = undos.count();
    PostAt(view, WM_LBUTTONDOWN, arrow);
    PostAt(view, WM_LBUTTONUP, arrow);
    // Fetched again after the click, as the turn may have exchanged the path or its island.
    path = PathAround(sheet->layouts, Point3(150, 150));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->kerfSide, 3 - side);
    EXPECT_POINT(FirstElementOf(path)->startPoint(), start.x, start.y);
    EXPECT_EQ(undos.count(), steps + 1);

    // A start dragged along its island moves there; one released where it was pressed opens no step.
    pointerAt(start);
    PostAt(view, WM_LBUTTONDOWN, start);
    PostAt(view, WM_LBUTTONUP, start);
    EXPECT_EQ(undos.count(), steps + 1);
    EXPECT_FALSE(view->hasPendingChange());
    view->selectToolOfType(ToolMoveRotate);
}

// The first cut order works on outlines, so its index counts those and not the cut paths: here
// four outlines, but five paths with the plate's hole. A move by such an index has to be
// translated to the paths and must take the hole along.
TEST_F(NestSheetViewTest, TheFirstCutOrderShowsOuterContoursOnlyAndMovesTheirHolesWithThem)
{
    // A plate whose hole comes first, as the parts' holes do.
    auto* item = new JobItem;
    auto* geometry = new Part;
    geometry->appendIsland(PolygonIsland(IslandInner, SquareCorners(30, 30, 40, false), 2));
    geometry->appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true), 1));
    auto* holed = new JobPart(item, geometry, 0, 0, 1, 1, 0);
    holed->number = 1;
    item->parts.insertAt(holed);
    job.items.insertAt(item);
    total[holed] = 1;
    place(holed, 700, 100);
    view->refreshSheet();
    // The sheet has no machine: the machine preparation asks first, and is cancelled.
    auto chooseCancelled = [&](int toolType) {
        ModalScript script;
        script.then([&] { return ShownThreadDialog(host->handle()) != nullptr; }).then([&] {
            ClickItem(ShownThreadDialog(host->handle()), IDCANCEL);
            return true;
        });
        script.start(40, 8000);
        view->selectToolOfType(toolType);
        EXPECT_FALSE(script.timedOut());
    };
    chooseCancelled(ToolCutOrder);
    ASSERT_EQ(view->cutOrderMode(), 1);
    LayoutGroup& group = sheet->layouts;
    int outer = 0;
    for (CutPath* path : group.cutPaths.paths)
        outer += path->island && path->island->kind == IslandOuter ? 1 : 0;
    ToolNotice count = Notice(ToolCutOrder, OpCutOrderCount);
    EXPECT_EQ(view->onToolNotify(count), outer);
    ASSERT_GT(group.cutPaths.count(), outer) << "the plate's hole is a cut path of its own";
    // The plate to the front: its hole comes along.
    int plate = -1;
    // The plate is found by its label: it starts at x 700, and the other three end at 550 or
    // before.
    for (int i = 0; i < outer; ++i) {
        ToolNotice label = Notice(ToolCutOrder, OpLabelPlace);
        label.index = i;
        ASSERT_EQ(view->onToolNotify(label), 1);
        if (label.point.x > 690 && label.point.x < 2000)
            plate = i;
    }
    // The plate must not be the first already, or moving it to the front would show nothing.
    ASSERT_GT(plate, 0);
    ToolNotice move = Notice(ToolCutOrder, OpMove);
    move.index = plate;
    move.second = 0;
    EXPECT_EQ(view->onToolNotify(move), 1);
    ASSERT_NE(group.cutPaths.pathAt(0)->island, nullptr);
    ASSERT_NE(group.cutPaths.pathAt(1)->island, nullptr);
    // The plate and its hole lead the order together.
    for (int i : {0, 1}) {
        // The plate starts at x 700 and its hole at 730, so both pass the limit of 690 and no
        // other part does.
        Extent box;
        group.cutPaths.pathAt(i)->island->extents(box, MaskSelectableContour);
        EXPECT_GT(box.min.x, 690) << i;
    }
    // The sum accepts either order of the two and still asks for one hole and one outline.
    EXPECT_EQ(group.cutPaths.pathAt(0)->island->kind + group.cutPaths.pathAt(1)->island->kind,
              IslandInner + IslandOuter);
    // The second order counts every cut path.
    chooseCancelled(ToolCutOrderSecond);
    ToolNotice all = Notice(ToolCutOrderSecond, OpCutOrderCount);
    EXPECT_EQ(view->onToolNotify(all), group.cutPaths.count());
    view->selectToolOfType(ToolMoveRotate);
}

namespace {

// A clock that never moves on: the trace stays at its start while the test reads it.
class StillClock : public TraceClock {
public:
    // With the ticks standing still no trace time goes by. The sleep is a real one of a
    // millisecond, so a loop that waits for the clock does not take the whole processor.
    uint32_t ticks() override { return 0; }
    void sleep(int) override { Sleep(1); }
};

} // namespace

// The trace is made while the start tool has working parts, and the tool must have them again
// after it. There is one group for each of the five islands and one more for the way home, six in
// all, in the order of the cut paths.
TEST_F(NestSheetViewTest, TheCutTraceVisitsTheIslandsInTheCutPathOrderAndKeepsTheWorkingParts)
{
    place(e, 700, 100);   // a plate with a hole
    view->refreshSheet();
    view->selectToolOfType(ToolCutStart);
    LayoutGroup& group = sheet->layouts;
    // The cut paths' islands, in their order, by their boxes.
    std::vector<Extent> expected;
    for (CutPath* path : group.cutPaths.paths)
        if (path->island) {
            Extent box;
            path->island->extents(box, MaskSelectableContour);
            expected.push_back(box);
        }
    ASSERT_GE(expected.size(), 5u);
    // The clock is a local that the trace uses, so the tracer is taken away with
    // setTracer(nullptr) before the test ends.
    StillClock clock;
    ASSERT_EQ(view->traceCutPaths(&clock), 1);
    auto* tracer = dynamic_cast<Tracer*>(view->tracerPainter());
    ASSERT_NE(tracer, nullptr);
    // Then the way home.
    ASSERT_EQ(size_t(tracer->groupCount()), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        // A group runs from where the one before ended, so its far corner is its island's.
        const Extent& traced = tracer->group(int(i))->extent;
        EXPECT_NEAR(traced.max.x, expected[i].max.x, 12) << "island " << i;
        EXPECT_NEAR(traced.max.y, expected[i].max.y, 12) << "island " << i;
    }
    view->setTracer(nullptr);
    EXPECT_NE(view->workingParts(), nullptr) << "built again for the start tool";
    EXPECT_NE(group.cutPaths.pathAt(0)->island, nullptr);
    view->selectToolOfType(ToolMoveRotate);
}

// A press beside the islands draws a selection box instead of placing a lead. With a selected
// first, the second box with Alt switches a off and b on, so b alone is left and gets the lead.
TEST_F(NestSheetViewTest, TheLeadToolsRubberBoxSelectsIslandsAltTogglesAndTheRightButtonGivesThemLeads)
{
    view->selectToolOfType(ToolLead);
    CutPath* left = PathAround(sheet->layouts, Point3(150, 150));
    CutPath* right = PathAround(sheet->layouts, Point3(350, 150));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    auto box = [&](const Point3& from, const Point3& to) {
        // The pointer is moved to the corner before the press, and the drag has a point halfway,
        // so the box grows in stages as it does with a real mouse.
        pointerAt(from);
        PostAt(view, WM_LBUTTONDOWN, from);
        PostAt(view, WM_MOUSEMOVE, Point3((from.x + to.x) / 2, (from.y + to.y) / 2));
        PostAt(view, WM_MOUSEMOVE, to);
        PostAt(view, WM_LBUTTONUP, to);
    };
    // Pressed beside every island: the box around the left plate selects it.
    box(Point3(60, 60), Point3(230, 230));
    EXPECT_EQ(view->selectedIslands(), (std::vector<Island*>{left->island}));
    // With Alt, a box round both plates toggles each.
    {
        // Alt must be down for the whole drag and up again before the right click, which the block
        // around it sees to.
        HeldKeys alt({VK_MENU});
        box(Point3(60, 60), Point3(430, 230));
    }
    EXPECT_EQ(view->selectedIslands(), (std::vector<Island*>{right->island}));

    // The right button: the lead dialog, whose OK gives the selected island its lead, in one step.
    const size_t steps = undos.count();
    ModalScript script;
    script.then([&] { return ShownThreadDialog(host->handle()) != nullptr; }).then([&] {
        HWND dialog = ShownThreadDialog(host->handle());
        SetDlgItemTextA(dialog, LeadDialog::ItemLength, "12");
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start(40, 8000);
    // An empty place, clear of the parts. The messages are posted by hand because PostAt() sends
    // the flags of the left button. The dialog opens and closes within the pumping below, so the
    // script has to be running already.
    const IntPoint p = view->transform.worldToScreen(Point3(600, 400));
    PostMessageA(view->handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageA(view->handle(), WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PumpMessages(10);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(view->selectedIslands().empty()) << "the selection is cleared";
    EXPECT_NEAR(right->island->lead.inLength, 12, 1e-9);
    ASSERT_NE(right->lead, nullptr) << "its cut path keeps the lead";
    EXPECT_NEAR(right->lead->inLength, 12, 1e-9);
    EXPECT_EQ(left->lead, nullptr) << "an island no longer selected keeps none";
    EXPECT_EQ(undos.count(), steps + 1);
    view->selectToolOfType(ToolMoveRotate);
}

// The end to be moved is the one picked, here the second, on b. It follows the pointer from b's
// left side to the right side at x 400 and stays on b; the first end on a must not move at all.
TEST_F(NestSheetViewTest, AChainsEndMovedFromItsMenuStaysOnItsIslandAndAStartDraggedMovesThere)
{
    view->selectToolOfType(ToolChain);
    auto* tool = dynamic_cast<LinkTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    LayoutGroup& group = sheet->layouts;
    CutPath* left = PathAround(group, Point3(150, 150));
    CutPath* right = PathAround(group, Point3(350, 150));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ToolNotice make = Notice(ToolChain, OpCreateLink);
    make.link.a = PickOn(left->island, 1);
    make.link.b = PickOn(right->island, 3);
    ASSERT_EQ(view->onToolNotify(make), 1);
    auto* chain = dynamic_cast<ChLink*>(OnlyLink(group, LinkChain));
    ASSERT_NE(chain, nullptr);
    const Point3 first = chain->p1;
    const size_t steps = undos.count();

    // Move Ends on the second end: it follows the pointer along its own island, in one step.
    ASSERT_TRUE(tool->pickLinkAt(chain->p2));
    SendMessageA(view->handle(), WM_COMMAND, LinkTool::CommandMoveEnds, 0);
    EXPECT_EQ(tool->state(), LinkTool::StateMoving);
    const Point3 target(400, 150);   // the right plate's far side
    // No press comes before this: the menu command has already put the tool in its moving state,
    // and the release ends it.
    PostAt(view, WM_MOUSEMOVE, target);
    PostAt(view, WM_LBUTTONUP, target);
    chain = dynamic_cast<ChLink*>(OnlyLink(sheet->layouts, LinkChain));
    ASSERT_NE(chain, nullptr);
    EXPECT_NEAR(chain->p2.distanceTo(target), 0, 1) << "on the right plate's far side";
    EXPECT_POINT(chain->p1, first.x, first.y);
    EXPECT_EQ(undos.count(), steps + 1);
    view->selectToolOfType(ToolMoveRotate);

    // The start tool: a start dragged to another side of its island moves there, in one step.
    view->selectToolOfType(ToolCutStart);
    // c covers x 500 to 550 and y 100 to 150, so the point is its upper right corner, which still
    // counts as inside the box.
    CutPath* path = PathAround(sheet->layouts, Point3(550, 150));
    ASSERT_NE(path, nullptr);
    const Point3 start = FirstElementOf(path)->startPoint();
    const Point3 side = ElementMiddle(path->island, 2);
    pointerAt(start);
    PostAt(view, WM_LBUTTONDOWN, start);
    PostAt(view, WM_MOUSEMOVE, Point3((start.x + side.x) / 2, (start.y + side.y) / 2));
    PostAt(view, WM_MOUSEMOVE, side);
    PostAt(view, WM_LBUTTONUP, side);
    path = PathAround(sheet->layouts, Point3(550, 150));
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(FirstElementOf(path)->startPoint().distanceTo(side), 0, 1);
    EXPECT_EQ(undos.count(), steps + 2);
    view->selectToolOfType(ToolMoveRotate);
}

// Combines the three kinds of edit on one sheet and writes it out after the switch back to the
// move tool. What the file shows thus comes from what the edits stored in the cut paths, not from
// the islands they were made on.
TEST_F(NestSheetViewTest, TheSheetsCutsAfterStartLeadAndLinkEditsAreWrittenAsDxf)
{
    LayoutGroup& group = sheet->layouts;
    // A chain between the two left plates, a lead on the third, the first plate's start moved.
    view->selectToolOfType(ToolChain);
    CutPath* left = PathAround(group, Point3(150, 150));
    CutPath* right = PathAround(group, Point3(350, 150));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ToolNotice make = Notice(ToolChain, OpCreateLink);
    make.link.a = PickOn(left->island, 1);
    make.link.b = PickOn(right->island, 3);
    ASSERT_EQ(view->onToolNotify(make), 1);
    view->selectToolOfType(ToolLead);
    CutPath* third = PathAround(group, Point3(525, 125));
    ASSERT_NE(third, nullptr);
    ElementIterator side(MaskSelectableContour, third->island);
    ToolNotice lead = FinalLeadAt(side, 8);
    ASSERT_EQ(view->onToolNotify(lead), 1);
    view->selectToolOfType(ToolMoveRotate);
    // The working parts are gone: the output builds its own parts from the cut paths.
    const std::string folder = std::string(BINARY_DIR) + "/windows/sheets/cut-dxf";
    CreateDirectoryA(folder.c_str(), nullptr);
    const SheetDxfResult result = WriteSheetsDxf({sheet}, folder.c_str());
    ASSERT_EQ(result.written.size(), 1u);
    EXPECT_TRUE(result.refused.empty());
    // ezdxf audits the file outside the program (windows_sheets_cut_dxf).
    CopyFileA(result.written[0].c_str(), (folder + "/sheet.dxf").c_str(), FALSE);
}

// ---- the usable area, the copies' pitch, the shear lines, the lead and start feedback and the trace

TEST_F(NestSheetViewTest, NestSheetOutlineIsTheFirstStripTheTrimmedBoxOrTheMarginInset)
{
    Part* rectangle = sheet->outline;
    Part ell;
    ell.appendIsland(PolygonIsland(IslandOuter, {Point3(0, 0), Point3(1000, 0), Point3(1000, 250), Point3(500, 250),
                                                 Point3(500, 500), Point3(0, 500)}));
    const struct {
        const char* what;
        int nestingMode;   // the options' strips: 2 is shape mode
        int sheetStrips;   // 0: the sheet has none
        bool trim, lShaped;
        double margin;
        Extent usable;
    } rows[] = {
        {"no strips", 0, 0, false, false, 0, Extent::fromBounds(0, 0, 1000, 500)},
        {"three strips: the first with its gap", 0, 3, false, false, 0, Extent::fromBounds(0, 0, 1000, 500.0 / 3 + 10)},
        {"strips by layout: the whole sheet", 2, 3, false, false, 0, Extent::fromBounds(0, 0, 1000, 500)},
        // The margin box grown by the gap, less edge length 2 on the left.
        {"trim on a rectangle", 0, 0, true, false, 20, Extent::fromBounds(25, 10, 990, 490)},
        {"trim on an L: the margin only", 0, 0, true, true, 20, Extent::fromBounds(20, 20, 980, 480)},
        {"a margin", 0, 0, false, false, 20, Extent::fromBounds(20, 20, 980, 480)},
    };
    for (const auto& row : rows) {
        // All settings are written in each row, also those it does not use, so nothing is carried
        // over from the row before.
        options().strips.mode = row.nestingMode;
        options().edgeMargin = row.margin;
        sheet->stripSettings.mode = row.sheetStrips ? 1 : 0;
        sheet->stripSettings.selector = 0;
        sheet->stripSettings.count = row.sheetStrips;
        sheet->stripSettings.length = row.sheetStrips ? 500.0 / row.sheetStrips : 0;
        sheet->edgeSettings.applied = row.trim ? 1 : 0;
        sheet->edgeSettings.edgeLength2 = 15;
        sheet->edgeSettings.sideB[0] = 1;
        sheet->outline = row.lShaped ? &ell : rectangle;
        view->refreshSheet();
        ASSERT_NE(view->sheetOutline(), nullptr) << row.what;
        Extent box;
        const_cast<Part*>(view->sheetOutline())->extents(box, MaskSelectableContour);
        EXPECT_NEAR(box.min.x, row.usable.min.x, 0.1) << row.what;
        EXPECT_NEAR(box.min.y, row.usable.min.y, 0.1) << row.what;
        EXPECT_NEAR(box.max.x, row.usable.max.x, 0.1) << row.what;
        EXPECT_NEAR(box.max.y, row.usable.max.y, 0.1) << row.what;
    }
    // The L is a local object, so the sheet must have its own outline back before the test ends.
    // It is also needed for the strips below, which are measured on the full sheet.
    sheet->outline = rectangle;
    options().strips.mode = 0;
    options().edgeMargin = 0;
    sheet->edgeSettings.applied = 0;

    // In three strips c may not leave the first one; without strips the same move goes through.
    for (const int strips : {3, 0}) {
        sheet->stripSettings.mode = strips ? 1 : 0;
        sheet->stripSettings.count = strips;
        sheet->stripSettings.length = strips ? 500.0 / strips : 0;
        view->refreshSheet();
        ASSERT_EQ(view->select(entryOf(c)), 1);
        view->moveSelection(Point3(0, 100));
        view->deselect(-1, 1);
        const double top = positionOf(entryOf(c)).y + 50;
        if (strips)
            EXPECT_LE(top, 500.0 / 3 + 10 + 0.1) << "stays in the first strip";
        else
            EXPECT_NEAR(top, 250, 1e-6) << "moved";
        expectQuantities("moved up");
    }
    sheet->stripSettings.mode = 0;
}

// The entry's own pitch is 120 and the strip length 150, so the copies tell by their places which
// one was used: y 100, 220 and 340 in shape mode, or 100, 250 and 400 with strips.
TEST_F(NestSheetPictureTest, NestSheetPitchIsTheEntrysInShapeModeAndTheStripLengthOutside)
{
    NestLayout* entry = sheet->layouts.layout(entryOf(c));
    entry->copies = 3;
    entry->pitch = 120;
    sheet->stripSettings.mode = 1;
    sheet->stripSettings.count = 3;
    sheet->stripSettings.length = 150;
    const COLORREF own = RGB(0, 255, 0), repeat = RGB(200, 0, 200);
    const struct {
        const char* what;
        int nestingMode;
        double pitch;
    } rows[] = {{"shape mode: the entry's", 2, 120}, {"strips: the sheet's strip length", 1, 150}};
    for (const auto& row : rows) {
        options().strips.mode = row.nestingMode;
        repaint();
        for (int k = 0; k < 4; ++k) {
            const double y = 100 + k * row.pitch;
            // A narrow band about the lower edge where copy k should lie. Copies may have another
            // colour than the first one, so both are counted. The fourth band has to be empty, at
            // 460 or at 550.
            const Extent band = Extent::fromBounds(495, y - 2, 555, y + 2);
            const int drawn = census(own, &band) + census(repeat, &band);
            if (k < 3)
                EXPECT_GT(drawn, 10) << row.what << ", copy " << k;
            else
                EXPECT_EQ(drawn, 0) << row.what << ": no fourth copy";
        }
    }
    options().strips.mode = 0;
    sheet->stripSettings.mode = 0;
    // The copies were set without taking pieces for them, so they are set back before anything
    // counts the sheet again.
    entry->copies = 1;
}

// The line at y 150 is broken by the parts into 0 to 100, 200 to 300, 400 to 500 and 550 to 1000,
// four segments with no gap. The boxes lie well inside these stretches, so the parts' outlines do
// not fall into them.
TEST_F(NestSheetPictureTest, ShearLineDrawingStopsAtThePartsWhicheverToolIsCurrent)
{
    const COLORREF cut = RGB(0, 255, 255);
    sheet->addChopLine(new ChopLine(150, true));   // across a, b and c
    for (const int tool : {ToolSelect, ToolMoveRotate, ToolLead}) {
        view->selectToolOfType(tool);
        repaint();
        const Extent before = Extent::fromBounds(5, 148, 90, 152), between = Extent::fromBounds(215, 148, 285, 152);
        const Extent acrossA = Extent::fromBounds(110, 148, 190, 152), pastC = Extent::fromBounds(565, 148, 990, 152);
        EXPECT_GT(census(cut, &before), 40) << "from the edge to a, tool " << tool;
        EXPECT_GT(census(cut, &between), 40) << "between a and b, tool " << tool;
        EXPECT_GT(census(cut, &pastC), 200) << "past c, tool " << tool;
        EXPECT_EQ(census(cut, &acrossA), 0) << "not across a, tool " << tool;
    }
    ChopLine* line = sheet->chopLineAt(0);
    ASSERT_NE(line, nullptr);
    // The segments are worked out when they are first needed and then kept; the flag tells that
    // they are valid.
    EXPECT_EQ(line->computed, 1);
    EXPECT_GE(line->segments.count(), 4) << "one segment each side of every part";
    // A part moved onto the line makes the segments stale: they follow at the next paint.
    view->selectToolOfType(ToolMoveRotate);
    ASSERT_EQ(view->select(entryOf(c)), 1);
    // Moves c from 500 to 700, so the stretch from 505 to 545 must be drawn now and the one from
    // 705 to 745 left out. Without a new computation both checks would fail.
    view->moveSelection(Point3(200, 0));
    view->deselect(-1, 1);
    repaint();
    const Extent oldC = Extent::fromBounds(505, 148, 545, 152), newC = Extent::fromBounds(705, 148, 745, 152);
    EXPECT_GT(census(cut, &oldC), 20) << "where c was";
    EXPECT_EQ(census(cut, &newC), 0) << "where c is";
    expectQuantities("c moved");
}

// The preview is drawn over the picture in XOR and has to be drawn again at its old place before
// it moves on. One missed drawing would leave a ghost, which the comparison at the end finds, as
// nothing is repainted in between.
TEST_F(NestSheetPictureTest, LeadDragPreviewFollowsThePointerInXorAndLeavesNothingBehind)
{
    view->selectToolOfType(ToolLead);
    auto* tool = dynamic_cast<LeadTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    CutPath* left = PathAround(sheet->layouts, Point3(150, 150));
    ASSERT_NE(left, nullptr);
    // The pointer rests at the same point for the first picture and at the release, so a hover
    // effect there cannot make the two differ.
    pointerAt(Point3(800, 400));
    std::unique_ptr<Bitmap> before = pixels();
    PostAt(view, WM_LBUTTONDOWN, ElementMiddle(left->island, 0));
    ASSERT_NE(tool->previewLead(), nullptr) << "a lead fits there";
    std::unique_ptr<Bitmap> pressed = pixels();
    EXPECT_FALSE(sheettest::SamePixels(before.get(), pressed.get())) << "the lead the press would make";
    PostAt(view, WM_MOUSEMOVE, ElementMiddle(left->island, 1));
    std::unique_ptr<Bitmap> moved = pixels();
    EXPECT_FALSE(sheettest::SamePixels(pressed.get(), moved.get())) << "it follows the pointer";
    // Released where no lead goes: nothing changes and the preview leaves no pixel behind, unrepainted.
    const int leadsBefore = left->island->leadCount();
    PostAt(view, WM_LBUTTONUP, Point3(800, 400));
    std::string where;
    EXPECT_TRUE(sheettest::SamePixels(before.get(), pixels().get(), &where)) << where;
    EXPECT_EQ(tool->previewLead(), nullptr);
    EXPECT_EQ(left->island->leadCount(), leadsBefore);
    view->selectToolOfType(ToolMoveRotate);
}

// The direction is asked for at the corner where the square starts. When the code asks for the
// other winding, the cut leaves that corner along the last line backwards, which is up the left
// side.
TEST_F(NestSheetViewTest, CutStartMarkersPointAlongTheCutAndRoundForAReversedIsland)
{
    view->selectToolOfType(ToolCutStart);
    auto* tool = dynamic_cast<CutStartTool*>(view->currentTool());
    ASSERT_NE(tool, nullptr);
    // An anticlockwise square started at its lower left corner: its first line runs right, its last one
    // comes down the left side. Its direction code asks for that winding, for none, or for the other one.
    const struct {
        const char* what;
        int directionCode;
        double screenDegrees;
    } rows[] = {{"as wound", 2, 0}, {"no direction", 0, 0}, {"the other winding: up the left side", 1, 270}};
    for (const auto& row : rows) {
        std::unique_ptr<Island> square(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, false), row.directionCode));
        SheetPick start;
        start.position.attach(square.get());
        start.point = Point3(0, 0);
        // The result may be negative, so two turns are added before the remainder is taken: -90
        // becomes 630 and then 270. Screen angles are measured with y downwards, so 270 points up.
        const double angle = std::fmod(tool->directionAt(start) + 720.0, 360.0);
        EXPECT_NEAR(angle, row.screenDegrees, 1e-6) << row.what;
    }
    view->selectToolOfType(ToolMoveRotate);
}

// The expected order is shear line, label, the three plates and the way home, at least six groups.
// They are told apart by their places: the line is at y 450, the label near (320, 140) inside b,
// and the plates start at y 100.
TEST_F(NestSheetViewTest, CutTraceMarkingWritesTheMarksAfterTheLeadingShearLinesAndBeforeTheCuts)
{
    auto* machine = new Machine;
    machine->name = "M1";
    machine->webCutOn = 1;
    machine->webCutOption = 0;   // shear lines first
    auto* pen = new ToolTable("Pen");
    pen->stem = "PT1";
    pen->tools.insertAt(new Tool("TI22", "Text height", 5.0, ToolKindNumber));
    machine->toolTables.insertAt(pen);
    MachinesOf(*db).machines.insertAt(machine);
    // Names the machine whose settings and pen the trace is to use; without it the sheet would
    // have none, as the cut order test shows.
    sheet->layouts.cutPaths.extraObject = new ToolUsageTally("M1");
    ASSERT_EQ(sheet->findMachine(), machine);
    sheet->addChopLine(new ChopLine(450, true));   // clear of every part
    NestLayout* entry = sheet->layouts.layout(entryOf(b));
    entry->addMark(LayoutMark::Label, new TextElement("B7", 320, 140, 10, 0, 0, 1), 0);
    view->refreshSheet();
    StillClock clock;
    ASSERT_EQ(view->traceCutPaths(&clock), 1);
    auto* tracer = dynamic_cast<Tracer*>(view->tracerPainter());
    ASSERT_NE(tracer, nullptr);
    // A group holds the way there and its island: the shear line from the home corner, the label from the
    // line's end, every cut from the one before, and last the way home.
    ASSERT_GE(tracer->groupCount(), 6);
    EXPECT_NEAR(tracer->group(0)->extent.max.y, 450, 1) << "the shear line leads";
    const Extent& label = tracer->group(1)->extent;
    EXPECT_NEAR(label.min.x, 320, 10) << "then the label";
    EXPECT_NEAR(label.min.y, 140, 10) << "then the label";
    // Leaves out the first two groups and the last one, the way home, which touches no plate.
    for (int i = 2; i + 1 < tracer->groupCount(); ++i)
        EXPECT_NEAR(tracer->group(i)->extent.min.y, 100, 1) << "a cut about the parts, group " << i;
    // The islands for the marks are made for the trace alone. Kept in the entry, they would become
    // part of the layout.
    EXPECT_EQ(entry->markIslands.count(), 0) << "the trace's islands are not kept";
    view->setTracer(nullptr);
}
