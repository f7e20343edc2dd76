// The remnant window on a stored 1000 x 500 remnant in a test frame: points typed into its command line
// draw a profile that becomes a region; straight cuts split the outline; contours are deleted, the remnant
// turned and given an origin, each undone and redone. The outline and region areas of every step are written
// to remnant-edits.txt for shapely to measure outside the program. Then the close question in every case
// (no edit, Cancel, No, Yes, a second remnant over an edited one, a remnant locked elsewhere, a write that
// fails) against the bytes of the file on disk, and the undo item's text.

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/TextOutputWindow.h"
#include "controls/ToolBar.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/CommandEntryList.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/TestMdiFrame.h"
#include "foundation/TypeRegistry.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "nesting/NestOptions.h"
#include "nesting/NestingHooks.h"
#include "nesting/tests/RemnantTestKit.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "windows/sheets/CommandLineWindow.h"
#include "windows/sheets/OriginDialog.h"
#include "windows/sheets/RDetailSheetView.h"
#include "windows/sheets/RDetailWindow.h"
#include "windows/sheets/RemnantTools.h"
#include "windows/sheets/tests/SheetTestKit.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

// Answers for the coming message boxes, taken from the front. They are globals because the message
// hook is a plain function pointer and cannot carry a test object.
std::deque<int> RdAnswers;
// The text of each message box in the order asked, so tests can check both how many there were and
// what they said.
std::vector<std::string> RdAsked;

// Stands in for the message box while a fixture is active. It records the text, with null as an
// empty string, and returns the next queued answer. With an empty queue a Yes/No/Cancel question
// gets Cancel, so a question the test did not foresee neither writes nor discards an edit.
int RdScriptedAnswer(const char* text, const char*, unsigned type)
{
    RdAsked.push_back(text ? text : "");
    if (!RdAnswers.empty()) {
        const int answer = RdAnswers.front();
        RdAnswers.pop_front();
        return answer;
    }
    // The low four bits of a Win32 message box type hold the button set; the mask drops the icon
    // and other flags before comparing.
    return (type & 0xF) == HookYesNoCancel ? AnswerCancel : AnswerOk;
}

// The island's corners as "x,y" pairs, for shapely.
std::string RdCorners(Island& island)
{
    std::string text;
    char buffer[64];
    for (IslandPath* path : island.paths)
        for (int i = 0; path && i < path->count(); ++i) {
            // Each element gives its start point only, so a closed contour of four lines yields
            // four pairs and the first corner is not repeated at the end.
            const Point3 p = path->element(i)->startPoint();
            std::snprintf(buffer, sizeof buffer, "%s%.6f,%.6f", text.empty() ? "" : " ", p.x, p.y);
            text += buffer;
        }
    return text;
}

// Opens the remnant window on one of two identical stored remnants, R1 and R2, and drives it
// through its command line, menu commands and WM_CLOSE. Message boxes are answered from RdAnswers.
// The helpers pump messages after each action, so a test sees the state once posted work has been
// handled.
class RDetailWindowTest : public nesttest::RemnantStoreTest {
protected:
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        ColoursOf(*db).supplyDefaults();
        RegisterType<CommandEntry>(CommandEntry::TypeId);
        RegisterType<CommandEntryList>(CommandEntryList::TypeId);
        // Saved before it is replaced, so TearDown can put it back.
        previousHook = TheFoundationHooks().message;
        TheFoundationHooks().message = &RdScriptedAnswer;
        SetUnattended(true, &told);
        // The globals outlive a test, so leftovers from an earlier one are dropped here.
        RdAnswers.clear();
        RdAsked.clear();
        // A layout file left by an earlier window would otherwise shape the one this test opens.
        File(RDetailWindow::layoutPath().c_str()).remove();
        storeRemnant("R1", 1, 0, 0, 1);
        storeRemnant("R2", 1, 0, 0, 1);
        TheApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(700, client);
        PumpMessages(10);
    }
    void TearDown() override
    {
        // An edited window asks before closing. With an empty queue the answer would be Cancel and
        // the window would stay, so No is queued several times to let it go without writing.
        RdAnswers.assign(8, AnswerNo);
        if (window && window->handle())
            SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        // The window object deletes itself when its window is destroyed, so the pointer must not
        // be used after this.
        window = nullptr;
        PumpMessages(10);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        // The failing-write test leaves R1 read-only, and Windows refuses to delete or overwrite
        // such a file until the attribute is cleared.
        SetFileAttributesA(remnantPath("R1").c_str(), FILE_ATTRIBUTE_NORMAL);
        // Put back after the windows are gone, since closing them may still ask through the
        // scripted hook.
        TheFoundationHooks().message = previousHook;
        SetUnattended(false, nullptr);
        File(RDetailWindow::layoutPath().c_str()).remove();
        RemnantStoreTest::TearDown();
    }
    // Builds the document as the window expects it: a new sheet is handed over first, then one
    // read of the file fills both the sheet and the document's record. Each call reads from disk
    // again, so edits made in a window do not show up in a later document.
    RemnantDocument document(const char* name)
    {
        auto* sheet = new Sheet;
        RemnantDocument d(sheet, remnantPath(name).c_str(), 1);
        EXPECT_EQ(sheet->readRemnantFile(remnantPath(name).c_str(), d.record.get()), 1) << name;
        return d;
    }
    // Overwrites the window pointer, so an earlier window must have been closed before this is
    // called again.
    RDetailWindow& open(const char* name = "R1")
    {
        window = new RDetailWindow(client, document(name));
        PumpMessages(20);
        return *window;
    }
    // This and the sheet accessor below dereference the window unchecked; call them only while a
    // window is open and has a sheet.
    RDetailSheetView& view() { return *window->sheetView(); }
    Sheet& sheet() { return *window->shownSheet(); }
    // A line typed into the command line and Return pressed in its edit box.
    void type(const char* text)
    {
        // The Return key is sent to the edit box itself, so the line goes the way of a typed one.
        // An empty text is a bare Return, which finishes the current tool's input.
        EditBox* edit = window->commandLine()->editBox();
        window->commandLine()->setTypedText(text);
        SendMessageA(edit->handle(), WM_KEYDOWN, VK_RETURN, 0);
        PumpMessages(5);
    }
    void command(int id)
    {
        SendMessageA(window->handle(), WM_COMMAND, WPARAM(id), 0);
        PumpMessages(5);
    }
    // Sends WM_CLOSE and answers whether the window really went, which depends on the answers
    // queued beforehand.
    bool closes()
    {
        // The handle is copied first because a successful close deletes the window object;
        // IsWindow is then asked about the copy.
        const HWND h = window->handle();
        SendMessageA(h, WM_CLOSE, 0, 0);
        PumpMessages(20);
        const bool gone = !IsWindow(h);
        if (gone)
            window = nullptr;
        return gone;
    }
    // The lock of a remnant is a file beside it with the extension .LOK, so its presence on disk
    // shows whether somebody holds the remnant.
    bool lockFileThere(const char* name) const
    {
        String lock = remnantPath(name);
        ChangeExtension(".LOK", lock);
        return FileExists(lock.c_str());
    }
    // A missing outline counts as area 0, as does a missing region list below.
    double outlineArea() { return sheet().outline ? sheet().outline->area() : 0; }
    double regionArea() { return sheet().occupiedParts ? sheet().occupiedParts->area() : 0; }
    // One state for shapely: the expected areas, then each contour with its kind.
    void record(const char* label, double outline, double regions)
    {
        // Fields are separated by bars, for example "region|500000.000000|40000.000000|outline
        // ...|region ...". The two areas are the test's expected numbers, not measured ones, so
        // the outside check does not lean on the program's own area code.
        std::string line = std::string(label) + "|" + std::to_string(outline) + "|" + std::to_string(regions);
        if (Part* part = sheet().outline)
            for (Island* island : part->islands)
                if (island)
                    line += "|outline " + std::to_string(island->kind) + " " + RdCorners(*island);
        if (PartList* list = sheet().occupiedParts)
            for (int i = 0; i < list->count(); ++i)
                for (Island* island : list->part(i)->islands)
                    if (island)
                        line += "|region " + std::to_string(island->kind) + " " + RdCorners(*island);
        states.push_back(line);
    }
    void writeStates()
    {
        // Opened with "w", so each run replaces the states of the one before.
        FILE* out = std::fopen((std::string(BINARY_DIR) + "/windows/sheets/remnant-edits.txt").c_str(), "w");
        ASSERT_TRUE(out);
        for (const std::string& s : states)
            std::fprintf(out, "%s\n", s.c_str());
        std::fclose(out);
    }

    MdiFrame* frame = nullptr;
    // Filled in by MakeTestMdiFrame through its reference parameter; open() creates the remnant
    // window in it.
    MdiClient* client = nullptr;
    // What the command line's log shows.
    std::string logged() const
    {
        HWND log = window->commandLine()->output()->handle();
        // One character more than the length, because GetWindowTextA also writes a terminating
        // null. Its return value excludes that null, so the resize cuts it off again.
        std::string text(size_t(GetWindowTextLengthA(log)) + 1, '\0');
        text.resize(size_t(GetWindowTextA(log, text.data(), int(text.size()))));
        return text;
    }
    RDetailWindow* window = nullptr;   // deletes itself when its window goes
    int (*previousHook)(const char*, const char*, unsigned) = nullptr;
    String told;
    // One line per call of record, collected over the test and written out together by
    // writeStates.
    std::vector<std::string> states;
};

// Runs one long editing session in which each stage starts from the sheet the previous one left,
// so the order of the steps matters. Area shows that a cut loses no material, the island count
// shows the pieces, and the undo and redo counts show which actions count as edits.
TEST_F(RDetailWindowTest, TypedPointsMakeARegionAndCutsSplitTheOutlineEachUndoneAndRedone)
{
    open();
    ASSERT_TRUE(window->shownSheet());
    EXPECT_NEAR(outlineArea(), 500000, 1e-6);
    record("opened", 500000, 0);

    // A closed profile inside becomes a region.
    command(CmdRemnantProfileTool);
    ASSERT_EQ(view().currentTool()->type(), RemnantToolProfile);
    EXPECT_EQ(window->commandLine()->inputHandler(), view().currentTool());
    EXPECT_NE(logged().find("\n<Profile> "), std::string::npos) << "the tool by its own name: " << logged();
    // The five lines trace a square: (100,100), then 200 to the right gives (300,100), 200 at 90
    // degrees gives (300,300), then (100,300) absolute, and "c" closes it. Its area is 200 x 200 =
    // 40000.
    type("100,100");
    type("@200,0");
    type("@200<90");
    type("100,300");
    type("c");
    EXPECT_STREQ(window->commandLine()->typedText().c_str(), "") << "the tool took the word";
    // The bare Return ends the command, and only then does the closed profile become a region.
    type("");
    ASSERT_TRUE(sheet().occupiedParts);
    ASSERT_EQ(sheet().occupiedParts->count(), 1);
    EXPECT_NEAR(regionArea(), 40000, 1e-6);
    // The region is kept beside the outline and not cut out of it, so the outline keeps its full
    // 1000 x 500.
    EXPECT_NEAR(outlineArea(), 500000, 1e-6);
    EXPECT_EQ(view().undoCount(), 1);
    record("region", 500000, 40000);
    view().undo();
    EXPECT_EQ(sheet().occupiedParts, nullptr) << "the region list goes with its only region";
    record("region undone", 500000, 0);
    view().redo();
    EXPECT_NEAR(regionArea(), 40000, 1e-6);
    // Leaves the region on the redo list on purpose, so the next cut has something to drop.
    view().undo();

    // A straight cut across at y 250 splits the outline and hands over to the delete tool.
    command(CmdRemnantCutXTool);
    EXPECT_NE(logged().find("\n<Straight Cut> "), std::string::npos) << logged();
    EXPECT_EQ(logged().find("Slice"), std::string::npos) << "no part editor menu text: " << logged();
    // The cut runs along x, so the y of the point places it: 250 halves the height of 500 into two
    // pieces of 1000 x 250.
    type("0,250");
    type("");
    ASSERT_EQ(sheet().outline->islandCount(), 2);
    EXPECT_NEAR(outlineArea(), 500000, 1e-3);
    EXPECT_EQ(view().currentTool()->type(), RemnantToolDelete);
    EXPECT_EQ(view().redoCount(), 0) << "a new edit drops the redo list";
    record("cut across", 500000, 0);
    // One along y at x 500 gives four pieces; a line off the remnant changes nothing.
    command(CmdRemnantCutYTool);
    // Here the x of the point places the cut. It crosses both halves, leaving four pieces of 500 x
    // 250, each 125000 in area.
    type("500,0");
    type("");
    ASSERT_EQ(sheet().outline->islandCount(), 4);
    const int edits = view().undoCount();
    command(CmdRemnantCutXTool);
    // The remnant ends at y 500, so a line at y 900 meets nothing.
    type("0,900");
    type("");
    EXPECT_EQ(sheet().outline->islandCount(), 4);
    EXPECT_EQ(view().undoCount(), edits) << "a line that cuts nothing is no edit";
    record("four pieces", 500000, 0);

    // Two pieces picked with the delete tool and deleted in one step.
    command(CmdRemnantDeleteTool);
    // The two points lie in diagonally opposite pieces, lower left and upper right. Deleting both
    // leaves 2 x 125000 = 250000.
    type("100,100");
    type("900,400");
    EXPECT_EQ(view().selectedCount(), 2);
    Island* kept = sheet().outline->island(1);
    (void)kept;
    // False carries the command out, here deleting the selection; true cancels it.
    view().currentTool()->endCommand(false);
    EXPECT_EQ(sheet().outline->islandCount(), 2);
    EXPECT_NEAR(outlineArea(), 250000, 1e-3);
    record("two deleted", 250000, 0);
    view().undo();
    EXPECT_EQ(sheet().outline->islandCount(), 4);
    // Undo brings the pieces back but not their selection.
    EXPECT_EQ(view().selectedCount(), 0);
    record("delete undone", 500000, 0);
    view().redo();
    EXPECT_EQ(sheet().outline->islandCount(), 2);
    // Undone once more so that the redo list is not empty when the turn below has to clear it.
    view().undo();
    // A new edit after the undo: nothing is left to redo.
    command(CmdRemnantTurn);
    EXPECT_EQ(view().redoCount(), 0);
    writeStates();
}

TEST_F(RDetailWindowTest, TurningBackGoesAboutTheCentreOfTheExtentAtThatMoment)
{
    open();
    command(CmdRemnantTurn);
    // The 1000 x 500 box turns a quarter about its centre (500, 250). The half sizes 500 and 250
    // change places, so x runs from 500 - 250 to 500 + 250 and y from 250 - 500 to 250 + 500.
    Extent box = sheet().extent(false);
    EXPECT_NEAR(box.min.x, 250, 1e-6);
    EXPECT_NEAR(box.min.y, -250, 1e-6);
    EXPECT_NEAR(box.max.x, 750, 1e-6);
    EXPECT_NEAR(box.max.y, 750, 1e-6);
    // The turned box has the same centre, (500, 250), so turning back about it lands exactly on
    // the original position.
    command(CmdRemnantUndo);
    box = sheet().extent(false);
    EXPECT_NEAR(box.min.x, 0, 1e-6);
    EXPECT_NEAR(box.min.y, 0, 1e-6);
    EXPECT_NEAR(box.max.x, 1000, 1e-6);
    EXPECT_NEAR(box.max.y, 500, 1e-6);
    EXPECT_EQ(view().redoCount(), 1);
}

TEST_F(RDetailWindowTest, DefiningTheOriginIsUndoneClearingItIsNot)
{
    // The hooks are global to the program, so they are saved here and put back at the end, or
    // later tests would use these transforms.
    const NestingHooks saved = TheNestingHooks();
    // With both transforms returning the point unchanged, machine and drawing coordinates agree
    // and the expected numbers can be read straight off the remnant.
    TheNestingHooks().toMachine = [](int, double, double, const Point3& p) { return p; };
    TheNestingHooks().fromMachine = [](int, double, double, const Point3& p) { return p; };
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    auto* machine = new Machine;
    machine->name = "M";
    machines.machines.insertAt(machine);
    open();
    // The machine just inserted is last in the list, and defineOrigin takes the machine by its
    // index.
    const int index = machines.machines.count() - 1;
    // The picked corner (1000, 500) is to become (0, 0), so the whole sheet moves by -1000 in x
    // and -500 in y, and its right edge goes from 1000 to 0.
    ASSERT_EQ(view().defineOrigin(Point3(1000, 500), Point3(0, 0), index, true), 1);
    EXPECT_EQ(sheet().originShifted, 1);
    EXPECT_NEAR(sheet().extent(false).max.x, 0, 1e-6) << "the picked corner moved onto the origin";
    EXPECT_EQ(view().undoCount(), 1);
    view().undo();
    EXPECT_EQ(sheet().originShifted, 0);
    EXPECT_NEAR(sheet().extent(false).max.x, 1000, 1e-6);
    view().redo();
    EXPECT_EQ(sheet().originShifted, 1);
    // Taken after the redo, so the comparison below concerns the clearing alone.
    const int edits = view().undoCount();
    command(CmdRemnantOriginTool);
    type("clear");
    EXPECT_EQ(sheet().originShifted, 0);
    EXPECT_EQ(view().undoCount(), edits) << "clearing the origin is no undoable edit";
    TheNestingHooks() = saved;
}

// The origin a remnant's picked point gets through the chosen machine: in origin mode 1 the point itself
// converted by the machine's transform (the typed point goes unused), in mode 0 the typed point.
class RemnantOriginMode : public RDetailWindowTest {};

TEST_F(RemnantOriginMode, ModeOneConvertsThePickedPointModeZeroTakesTheTypedOne)
{
    const NestingHooks saved = TheNestingHooks();
    // A table whose x runs from the right: machine x = size x - drawing x.
    TheNestingHooks().toMachine = [](int, double sx, double, const Point3& p) { return Point3(sx - p.x, p.y); };
    // The same formula as toMachine, because mirroring is its own inverse: with a size of 3000,
    // drawing x 1000 becomes machine x 2000, and 2000 becomes 1000 again.
    TheNestingHooks().fromMachine = [](int, double sx, double, const Point3& p) { return Point3(sx - p.x, p.y); };
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    // Mode 1 turns the picked x of 1000 into 3000 - 1000 = 2000 in machine coordinates, which is
    // the same place, so nothing moves. Mode 0 takes the typed x of 20, which is 3000 - 20 = 2980
    // in the drawing, and the picked right edge moves there.
    const struct {
        int mode;
        Point3 origin;      // in machine coordinates
        double outlineMaxX; // the remnant's right edge after the shift (1000 before)
    } cases[] = {
        {1, Point3(2000, 500), 1000},
        {0, Point3(20, 30), 2980},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* machine = new Machine;
        machine->name = c.mode ? "PICKED" : "TYPED";
        // Reaches the transforms above as sx; without it the mirrored x would be measured from the
        // wrong edge.
        machine->sizeX = 3000;
        machine->originMode = c.mode;
        machines.machines.insertAt(machine);
        ASSERT_EQ(view().defineOrigin(Point3(1000, 500), Point3(20, 30), machines.machines.count() - 1, true), 1);
        EXPECT_NEAR(sheet().originPoint.x, c.origin.x, 1e-6);
        EXPECT_NEAR(sheet().originPoint.y, c.origin.y, 1e-6);
        EXPECT_NEAR(sheet().extent(false).max.x, c.outlineMaxX, 1e-6);
        // Puts the right edge back at 1000, so the second case starts from the same sheet as the
        // first.
        view().undo();
        EXPECT_NEAR(sheet().extent(false).max.x, 1000, 1e-6);
    }
    TheNestingHooks() = saved;
}

TEST_F(RDetailWindowTest, TheCommandLineReadsWordsOnlyWhereNoPointIsExpected)
{
    open();
    CommandLineWindow& line = *window->commandLine();
    command(CmdRemnantProfileTool);
    type("xyz");
    // The cast is unchecked. It holds because the profile tool was chosen just above and nothing
    // has changed the tool since.
    auto* tool = static_cast<PointInputTool*>(view().currentTool());
    ASSERT_TRUE(tool->profile()) << "xyz reads as the point (0, 0) while a point is expected";
    EXPECT_NEAR(tool->startPoint().x, 0, 1e-9);
    // An offset of zero from the last point is still accepted as a point, so the path grows to two
    // elements although nothing has moved.
    type("@0,0");
    EXPECT_EQ(tool->profile()->path(0)->count(), 2) << "the last point again";
    SendMessageA(line.editBox()->handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages(5);
    EXPECT_FALSE(tool->profile()) << "Escape cancels the profile";
    // Prompts again with 0, so that no point is expected. The same "xyz" that was read as a point
    // above is now looked up as a word and not found.
    line.prompt(view().currentTool(), 0, "plain");
    type("xyz");
    EXPECT_STREQ(line.typedText().c_str(), "xyz") << "an unknown word stays for correcting";
    const String last = line.output()->line(line.output()->lineCount() - 1);
    EXPECT_NE(std::string(last.c_str()).find("Unknown Command"), std::string::npos) << last.c_str();

    // A second command line that no tool has prompted, so neither the cancel nor the typed point
    // has a handler to go to.
    CommandLineWindow fresh(window, nullptr, WS_CHILD);
    fresh.cancel();
    fresh.processLine("12,4");
    EXPECT_EQ(fresh.inputHandler(), nullptr) << "without a prompting tool nothing happens";
}

TEST_F(RDetailWindowTest, CloseAsksOnlyAfterAnEditAndWritesOnlyOnYes)
{
    // The file's bytes are compared as a whole, so a rewrite that changed even one of them would
    // show.
    const std::string before = bytes("R1");
    open();
    EXPECT_TRUE(lockFileThere("R1"));
    EXPECT_TRUE(closes());
    EXPECT_TRUE(RdAsked.empty()) << "no edit, no question";
    EXPECT_EQ(bytes("R1"), before);
    EXPECT_FALSE(lockFileThere("R1"));

    open();
    command(CmdRemnantTurn);
    RdAnswers = {AnswerCancel};
    EXPECT_FALSE(closes());
    // One question in total: the first close, without an edit, added none.
    ASSERT_EQ(RdAsked.size(), 1u);
    EXPECT_NE(RdAsked[0].find("R1"), std::string::npos) << RdAsked[0];
    EXPECT_TRUE(lockFileThere("R1")) << "Cancel keeps the window and the lock";
    // The same window is closed again with its edit still pending. No lets it go, and the lock
    // goes with it.
    RdAnswers = {AnswerNo};
    EXPECT_TRUE(closes());
    EXPECT_EQ(bytes("R1"), before);
    EXPECT_FALSE(lockFileThere("R1"));

    open();
    command(CmdRemnantTurn);
    RdAnswers = {AnswerYes};
    EXPECT_TRUE(closes());
    EXPECT_NE(bytes("R1"), before);
    // Reads the file into a separate sheet, so the check concerns what is on disk and not what the
    // window held.
    Sheet read;
    RemnantRecord record;
    ASSERT_EQ(read.readRemnantFile(remnantPath("R1").c_str(), &record), 1);
    EXPECT_NEAR(read.extent(false).min.y, -250, 1e-6) << "the turned remnant was written";
    // R2 was stored with the same arguments as R1 and is not edited here, so it supplies the
    // material to compare with.
    EXPECT_STREQ(record.materialName.c_str(), stock("R2").materialName.c_str()) << "the record kept its material";
}

TEST_F(RDetailWindowTest, ASecondRemnantOverAnEditedOneAsksTheSame)
{
    open("R1");
    command(CmdRemnantTurn);
    RdAnswers = {AnswerCancel};
    // Cancel makes open answer 0 and changes nothing. The second attempt below passes a newly read
    // document, not the refused one.
    EXPECT_EQ(window->open(document("R2")), 0);
    // find answers -1 when the text is absent, so anything else means the path still names R1.
    EXPECT_NE(window->shownDocument().path.find("R1"), -1) << "the first remnant stays";
    RdAnswers = {AnswerNo};
    EXPECT_EQ(window->open(document("R2")), 1);
    EXPECT_NE(window->shownDocument().path.find("R2"), -1);
    // Changing remnants moves the lock: the old one is released and the new one taken.
    EXPECT_FALSE(lockFileThere("R1"));
    EXPECT_TRUE(lockFileThere("R2"));
    command(CmdRemnantTurn);
    // Cleared so that the count below covers the second remnant's question alone.
    RdAsked.clear();
    RdAnswers = {AnswerCancel};
    EXPECT_FALSE(closes());
    EXPECT_EQ(RdAsked.size(), 1u) << "edits of the second remnant are asked about again";
}

TEST_F(RDetailWindowTest, ARemnantLockedElsewhereIsReadOnlyAndNeverWritten)
{
    const std::string before = bytes("R1");
    RemnantRecord elsewhere;
    // Locked before the window opens, so the window finds the remnant already taken.
    ASSERT_EQ(elsewhere.lock(remnantPath("R1").c_str(), nullptr), 1);
    open();
    ASSERT_EQ(RdAsked.size(), 1u) << "the read-only notice";
    EXPECT_EQ(RdAsked[0], DictionaryText(4482));
    EXPECT_FALSE(IsWindowEnabled(window->saveButton()->handle()));
    command(CmdRemnantTurn);
    // Yes is queued so that a save question, if one came, would be answered with a write; the
    // unchanged bytes then show that none took place.
    RdAnswers = {AnswerYes};
    EXPECT_TRUE(closes());
    EXPECT_EQ(bytes("R1"), before);
    EXPECT_TRUE(lockFileThere("R1")) << "the other's lock stays";
    // Released by the record that took it, since closing the window has left this lock alone.
    elsewhere.unlock();
}

TEST_F(RDetailWindowTest, AWriteThatFailsKeepsTheWindowTheSheetAndTheLock)
{
    const std::string before = bytes("R1");
    open();
    command(CmdRemnantTurn);
    // Set after the remnant was opened and edited, so that writing is the step that fails.
    ASSERT_TRUE(SetFileAttributesA(remnantPath("R1").c_str(), FILE_ATTRIBUTE_READONLY));
    RdAsked.clear();
    // Sends the status bar the message that a click on its save button would produce.
    SendMessageA(window->statusBar()->handle(), WM_COMMAND, WPARAM(RemnantButtonSave),
                 LPARAM(window->saveButton()->handle()));
    PumpMessages(20);
    // Asserted before anything else is read through the pointer, because a window that had closed
    // would have deleted itself.
    ASSERT_TRUE(window && IsWindow(window->handle())) << "the window stays";
    EXPECT_TRUE(window->shownSheet());
    EXPECT_EQ(view().undoCount(), 1) << "the edit is still there";
    EXPECT_TRUE(lockFileThere("R1"));
    EXPECT_FALSE(RdAsked.empty()) << "the failure is told";
    EXPECT_EQ(bytes("R1"), before);
}

TEST_F(RDetailWindowTest, TheUndoItemNamesTheEditOnTop)
{
    open();
    // Starts true, so the false below must have been written by undoText.
    bool enabled = true;
    String text = window->undoText(false, &enabled);
    EXPECT_EQ(std::string(text.c_str()), std::string(DictionaryText(1030)) + "\t[CTRL+Z]");
    EXPECT_FALSE(enabled);
    command(CmdRemnantTurn);
    text = window->undoText(false, &enabled);
    // With an edit on top, its own name comes between the general undo text and the shortcut.
    EXPECT_EQ(std::string(text.c_str()), std::string(DictionaryText(1030)) + " " + DictionaryText(4486) + "\t[CTRL+Z]");
    EXPECT_TRUE(enabled);
    // Fills the menu from the same text, so the item and undoText must agree.
    window->updateMenu();
    EXPECT_EQ(std::string(window->childMenu()->textOf(CmdRemnantUndo).c_str()), std::string(text.c_str()));
    // A snap slot without a flag changes nothing.
    const int flags = view().snapFlagBits();
    command(CmdRemnantSnapFirst + 3);
    EXPECT_EQ(view().snapFlagBits(), flags);
}

} // namespace

namespace {

// Adds real mouse messages to the window fixture. Positions are given in the remnant's coordinates
// and converted to whole pixels, so points picked this way can be off by a fraction of a unit.
class RDetailMouseTest : public RDetailWindowTest {
protected:
    // A mouse message at a world point of the view, dispatched.
    void mouse(unsigned message, const Point3& at, WPARAM buttons)
    {
        // Uses the view's current transform, so the message hits the intended place whatever the
        // zoom.
        const IntPoint p = view().transform.worldToScreen(at);
        SendMessageA(view().handle(), message, buttons, MAKELPARAM(p.x, p.y));
        PumpMessages(5);
    }
    void leftClick(const Point3& at)
    {
        // A press is preceded by a move, as with a real mouse, so the tool has seen the position
        // before the button goes down.
        mouse(WM_MOUSEMOVE, at, 0);
        mouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        mouse(WM_LBUTTONUP, at, 0);
    }
    void rightClick(const Point3& at)
    {
        mouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
        mouse(WM_RBUTTONUP, at, 0);
    }
};

TEST_F(RDetailMouseTest, ClickedCornersClosedByTheWordBecomeARegionWithoutTheRubberLine)
{
    open();
    // With snapping off, the corners stay where they were clicked and are not drawn to nearby
    // geometry.
    view().setSnapFlags(0);
    command(CmdRemnantProfileTool);
    // The three corners form a right triangle with legs of 400 and 200, so its area is 400 x 200 /
    // 2 = 40000.
    leftClick(Point3(200, 150));
    leftClick(Point3(600, 150));
    leftClick(Point3(600, 350));
    // Drags the rubber line away from the last corner. Were its loose end taken as a fourth
    // corner, the area would be 70000, far outside the tolerance below.
    mouse(WM_MOUSEMOVE, Point3(400, 400), 0);
    type("c");
    // The right button finishes the profile, as a bare Return does on the command line.
    rightClick(Point3(400, 400));
    ASSERT_TRUE(sheet().occupiedParts) << "the closed triangle is a region";
    ASSERT_EQ(sheet().occupiedParts->count(), 1);
    // Pixel rounding moves the corners by a fraction of a unit at most.
    EXPECT_NEAR(regionArea(), 40000, 400);
    EXPECT_EQ(view().undoCount(), 1);
}

TEST_F(RDetailMouseTest, EscapeOnlyClearsTheDeleteToolsSelectionAndTheRightButtonDeletes)
{
    open();
    view().setSnapFlags(0);
    command(CmdRemnantCutXTool);
    type("0,250");
    type("");
    ASSERT_EQ(sheet().outline->islandCount(), 2);
    // The finished cut has already switched to the delete tool, so the clicks below pick pieces
    // without a further command.
    ASSERT_EQ(view().currentTool()->type(), RemnantToolDelete);
    // Inside a piece, far from every edge: the pick's second stage finds the piece the point lies in.
    leftClick(Point3(500, 400));
    EXPECT_EQ(view().selectedCount(), 1);
    // Escape goes to the command line's edit box, which passes the cancel on to the tool that
    // prompted.
    SendMessageA(window->commandLine()->editBox()->handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages(5);
    EXPECT_EQ(view().selectedCount(), 0);
    EXPECT_EQ(sheet().outline->islandCount(), 2) << "Escape deletes nothing";
    // Escape cleared the selection, so the piece is picked again before the right button deletes
    // it. One of the two halves remains, 1000 x 250.
    leftClick(Point3(500, 400));
    rightClick(Point3(500, 400));
    EXPECT_EQ(sheet().outline->islandCount(), 1);
    EXPECT_NEAR(outlineArea(), 250000, 1e-3);
    EXPECT_EQ(view().undoCount(), 2) << "the cut and the deletion";
}

} // namespace

namespace {

TEST_F(RDetailWindowTest, TheLayoutFileIsWrittenOnCloseAndADamagedOneLeavesTheBuiltLayout)
{
    open();
    // Turns the rulers on by the menu command, giving the close something that differs from the
    // starting state.
    command(CmdRemnantRulers);
    EXPECT_TRUE(window->rulersOn());
    ASSERT_TRUE(closes());
    ASSERT_TRUE(FileExists(RDetailWindow::layoutPath().c_str()));
    // The rulers flag is kept in the nest options and not only in the layout file, so it survives
    // the damage done to that file below.
    EXPECT_EQ(InstalledNestOptions().remnantView.settings[0], 1) << "the rulers flag is kept";
    FILE* out = std::fopen(RDetailWindow::layoutPath().c_str(), "wb");
    ASSERT_TRUE(out);
    std::fputs("not a layout", out);
    std::fclose(out);
    open();
    EXPECT_TRUE(window->rulersOn());
    EXPECT_TRUE(window->toolBar() && IsWindow(window->toolBar()->handle()));
    EXPECT_TRUE(window->shownSheet()) << "the window opens on its built layout";
    // Switches the rulers off again, so the stored flag is seen to follow both ways.
    command(CmdRemnantRulers);
    ASSERT_TRUE(closes());
    EXPECT_EQ(InstalledNestOptions().remnantView.settings[0], 0);
}

} // namespace

namespace {

// The origin tool by the mouse: a press on the outer contour marks the point, the right button opens the
// origin dialog, and its OK with X and Y typed defines the origin as one undoable edit.
TEST_F(RDetailMouseTest, TheOriginPickedOnTheOuterContourTakesTheDialogsCoordinates)
{
    const NestingHooks saved = TheNestingHooks();
    // Unchanged coordinates in both directions, so the X and Y typed in the dialog are also the
    // drawing coordinates checked at the end.
    TheNestingHooks().toMachine = [](int, double, double, const Point3& p) { return p; };
    TheNestingHooks().fromMachine = [](int, double, double, const Point3& p) { return p; };
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    auto* machine = new Machine;
    machine->name = "ORIGIN M";
    machines.machines.insertAt(machine);
    open();
    view().setSnapFlags(0);
    command(CmdRemnantOriginTool);
    // The point lies on the right edge of the 1000 x 500 remnant, halfway up.
    mouse(WM_LBUTTONDOWN, Point3(1000, 250), MK_LBUTTON);
    mouse(WM_LBUTTONUP, Point3(1000, 250), 0);
    auto* tool = static_cast<OriginTool*>(view().currentTool());
    // The tolerance is far finer than a pixel, so the mark must lie on the contour itself and not
    // at the rounded mouse position.
    EXPECT_NEAR(tool->markedPoint().x, 1000, 1e-6) << "the press lies on the outer contour";
    std::string title;
    // The dialog is modal and opens from within the right-button message below, so its input has
    // to be scripted beforehand.
    ModalScript script;
    script.then([&] { return ShownThreadDialog(window->handle()) != nullptr; }).then([&] {
        HWND dialog = ShownThreadDialog(window->handle());
        title = WindowText(dialog);
        SaveScreenshot("remnant-origin-dialog");
        SetDlgItemTextA(dialog, OriginDialog::ItemX, "20");
        SetDlgItemTextA(dialog, OriginDialog::ItemY, "30");
        // Selects the machine added above, which is last in the list.
        SendMessageA(GetDlgItem(dialog, OriginDialog::ItemMachine), CB_SETCURSEL,
                     WPARAM(machines.machines.count() - 1), 0);
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start(40, 8000);
    // Clicked away from the marked point: the origin must come from the mark at (1000, 250), not
    // from where the button went down.
    mouse(WM_RBUTTONDOWN, Point3(500, 250), MK_RBUTTON);
    mouse(WM_RBUTTONUP, Point3(500, 250), 0);
    EXPECT_EQ(title, DictionaryText(4534));
    EXPECT_EQ(sheet().originShifted, 1);
    EXPECT_NEAR(sheet().originPoint.x, 20, 1e-6);
    EXPECT_NEAR(sheet().originPoint.y, 30, 1e-6);
    EXPECT_EQ(view().undoCount(), 1);
    Point3 start;
    // Asks the view for the point that was picked; after the shift it must lie at the typed (20,
    // 30).
    ASSERT_TRUE(view().originPoint(start));
    EXPECT_NEAR(start.x, 20, 1e-6) << "the picked point moved onto the origin";
    EXPECT_NEAR(start.y, 30, 1e-6);
    TheNestingHooks() = saved;
}

} // namespace

namespace {

// The command line hidden stays hidden in the next window; a damaged layout file gives the built layout,
// the command line shown.
TEST_F(RDetailWindowTest, RDetailLayoutKeepsTheCommandLineAsLeft)
{
    File(RDetailWindow::layoutPath().c_str()).remove();
    open();
    ASSERT_TRUE(IsWindowVisible(window->commandLine()->handle()));
    // The command is a toggle: the first use hides the command line, the next one shows it.
    command(CmdRemnantShowCommandLine);
    EXPECT_FALSE(IsWindowVisible(window->commandLine()->handle()));
    ASSERT_TRUE(closes());
    open();
    EXPECT_FALSE(IsWindowVisible(window->commandLine()->handle())) << "reopened without it";
    EXPECT_TRUE(window->toolBar() && IsWindow(window->toolBar()->handle()));
    command(CmdRemnantShowCommandLine);
    EXPECT_TRUE(IsWindowVisible(window->commandLine()->handle()));
    // Hidden once more before closing, so the last good layout says hidden. A visible command line
    // after the file is damaged can then come only from the built layout.
    command(CmdRemnantShowCommandLine);
    ASSERT_TRUE(closes());
    FILE* out = std::fopen(RDetailWindow::layoutPath().c_str(), "wb");
    ASSERT_TRUE(out);
    std::fputs("\x2d\xe8\x04\x01garbage", out);
    std::fclose(out);
    open();
    EXPECT_TRUE(IsWindowVisible(window->commandLine()->handle())) << "the built layout";
    ASSERT_TRUE(closes());
    File(RDetailWindow::layoutPath().c_str()).remove();
}

// The tools' rubber line, cut line and origin marker go on and off the picture in XOR: the view is never
// asked to repaint for them, a figure drawn twice leaves the pixels as they were, and a cancelled
// command leaves the picture as before.
TEST_F(RDetailWindowTest, RemnantToolsXorFeedbackComesAndGoesWithoutARepaint)
{
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    machines.machines.insertAt(new Machine);
    open();
    RDetailSheetView& v = view();
    v.setSnapFlags(0);
    // Copies what is on the view's client area into a bitmap without asking the view to paint, so
    // figures drawn straight onto the picture are included.
    const auto shot = [&] {
        IntRect r;
        v.clientRect(r);
        DrawContext* dc = v.drawContext();
        std::unique_ptr<Bitmap> copy(Bitmap::constructCompatible(IntPoint(r.width(), r.height()), dc));
        dc->begin();
        HDC memory = CreateCompatibleDC(dc->hdc());
        HGDIOBJ before = SelectObject(memory, copy->hbitmap());
        BitBlt(memory, 0, 0, r.width(), r.height(), dc->hdc(), 0, 0, SRCCOPY);
        // The context's own bitmap is selected back before the context is deleted, so the copy is
        // no longer tied to it and can be used by the caller.
        SelectObject(memory, before);
        DeleteDC(memory);
        dc->end();
        return copy;
    };
    // Has the view paint in full and handles what is pending, so that an update region seen later
    // was caused by the tool.
    const auto settled = [&] {
        v.invalidate();
        UpdateWindow(v.handle());
        PumpMessages(10);
    };
    // With a null rectangle and FALSE, GetUpdateRect merely reports whether an update region
    // exists and does not start erasing. UpdateWindow or a message pump before this check would
    // hide a repaint request.
    const auto noRepaint = [&] { return GetUpdateRect(v.handle(), nullptr, FALSE) == FALSE; };
    // Each tool gets a press and two move positions. The cut line is told apart by y and the
    // marker runs along the right edge at x 1000. cancelErases is false for the marker, whose
    // round ends with a button release and no picture check.
    const struct {
        const char* what;
        int command;
        Point3 press, first, second;
        bool cancelErases;
    } tools[] = {
        {"the profile's rubber line", CmdRemnantProfileTool, Point3(200, 100), Point3(600, 300), Point3(700, 350), true},
        {"the cut line", CmdRemnantCutXTool, Point3(500, 100), Point3(500, 200), Point3(500, 300), true},
        {"the origin marker", CmdRemnantOriginTool, Point3(1000, 250), Point3(1000, 300), Point3(1000, 400), false},
    };
    std::string where;
    for (const auto& t : tools) {
        command(t.command);
        SheetViewTool* tool = v.currentTool();
        ASSERT_NE(tool, nullptr) << t.what;
        settled();
        std::unique_ptr<Bitmap> before = shot();
        // The tool's handlers are called directly, with no message pumped in between, so a repaint
        // the tool asked for would still be pending at the check.
        tool->onButtonDown(t.press, ButtonLeft, 0);
        tool->onMouseMove(t.first, 0);
        EXPECT_TRUE(noRepaint()) << t.what;
        std::unique_ptr<Bitmap> shown = shot();
        EXPECT_FALSE(sheettest::SamePixels(before.get(), shown.get())) << t.what << " shows";
        // Each move must erase the old figure before drawing the new one. Going to the second
        // position and back has to give the same pixels as the first visit; a missed erase would
        // leave a trace.
        tool->onMouseMove(t.second, 0);
        tool->onMouseMove(t.first, 0);
        EXPECT_TRUE(noRepaint()) << t.what;
        EXPECT_TRUE(sheettest::SamePixels(shown.get(), shot().get(), &where)) << t.what << " moved and back: " << where;
        DrawContext* dc = v.drawContext();
        dc->begin();
        // In XOR the first drawing takes the visible figure off and the second puts it back, so an
        // even number of calls changes nothing.
        tool->paint(dc);
        tool->paint(dc);
        dc->end();
        EXPECT_TRUE(sheettest::SamePixels(shown.get(), shot().get(), &where)) << t.what << " drawn twice: " << where;
        if (t.cancelErases) {
            // True cancels the command, and the picture must be the one from before the press.
            tool->endCommand(true);
            EXPECT_TRUE(noRepaint()) << t.what;
            EXPECT_TRUE(sheettest::SamePixels(before.get(), shot().get(), &where)) << t.what << " cancelled: " << where;
        } else {
            tool->onButtonUp(t.first, ButtonLeft, 0);
        }
        // Leaves the tested tool, so each round begins by switching from the profile tool.
        command(CmdRemnantProfileTool);
    }
}

// X and Y are greyed while the chosen machine fixes the origin (origin mode 1), on opening and after each
// change of the choice; a machine without the mode counts as not fixing it.
TEST_F(RDetailWindowTest, OriginDialogFixedGreysXAndYForAMachineThatFixesTheOrigin)
{
    auto& machines = *static_cast<MachineList*>(db->member(MemberMachines));
    auto* free = new Machine;
    free->name = "FREE";
    auto* fixed = new Machine;
    fixed->name = "FIXED";
    fixed->originMode = 1;
    machines.machines.insertAt(free);
    machines.machines.insertAt(fixed);
    // Looked up after both insertions, so the indexes fit the finished list.
    const int freeIndex = machines.machines.indexOf(free), fixedIndex = machines.machines.indexOf(fixed);
    open();
    std::vector<std::pair<bool, bool>> enabled;   // X, Y after each step
    ModalScript script;
    script.then([&] { return ShownThreadDialog(window->handle()) != nullptr; }).then([&] {
        HWND dialog = ShownThreadDialog(window->handle());
        const auto note = [&] {
            enabled.emplace_back(IsWindowEnabled(GetDlgItem(dialog, OriginDialog::ItemX)) != 0,
                                 IsWindowEnabled(GetDlgItem(dialog, OriginDialog::ItemY)) != 0);
        };
        // Noted before anything is chosen, to catch a dialog that greys the fields only after a
        // change.
        note();
        HWND list = GetDlgItem(dialog, OriginDialog::ItemMachine);
        for (int index : {freeIndex, fixedIndex}) {
            SendMessageA(list, CB_SETCURSEL, WPARAM(index), 0);
            // CB_SETCURSEL changes the selection without notifying the parent, so the notification
            // a user's choice would cause is sent by hand.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(OriginDialog::ItemMachine, CBN_SELCHANGE), LPARAM(list));
            note();
        }
        SaveScreenshot("remnant-origin-fixed");
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    script.start(40, 8000);
    // Opens with the fixing machine already chosen; the script then goes to the free one and back.
    OriginDialog dialog(window, Point3(), fixedIndex);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    // Asserted because the lines below index the vector: one note on opening and one after each of
    // the two choices.
    ASSERT_EQ(enabled.size(), 3u);
    EXPECT_EQ(enabled[0], std::make_pair(false, false)) << "opened on the fixing machine";
    EXPECT_EQ(enabled[1], std::make_pair(true, true)) << "a free machine chosen";
    EXPECT_EQ(enabled[2], std::make_pair(false, false)) << "the fixing one again";
}

} // namespace
