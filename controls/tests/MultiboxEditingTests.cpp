// Editing in the grid with real input (SendInput under Wine and Xvfb): Tab, Return and Ctrl+Tab in a
// dialog and in a grid that is its own tab root, clicks that may or may not make a cell current, drags,
// button and check cells, refused entries, vetoes, a disabled grid, the colour cell's dialog, and a form
// dialog that saves its grid only when every cell passes.

#include "MultiboxTestKit.h"

#include "controls/EditBox.h"
#include "controls/FormDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Simulated input is merely queued, so the grid has seen nothing of a key or click until messages
// are pumped. The function is also handed to ClickCell as its callback.
void pump()
{
    PumpMessages(30);
}

// The test template 9003: the grid 110, the note field 111, OK and Cancel.
struct TableForm : FormDialog {
    explicit TableForm(Window* owner) : FormDialog(owner, ResourceRef(9003), 1, 1) {}
    // Runs while run() brings up the dialog, so build has to be set before that. Until then grid
    // and note are null, which is why the scripts test form.grid before they use it.
    int onInit(WindowMessage&) override
    {
        grid = new Multibox(this, 110, nullptr);
        note = new EditBox(this, 111, &noteText);
        if (build)
            build(*grid);
        return 1;
    }
    Multibox* grid = nullptr;
    EditBox* note = nullptr;
    // The note field is given this String's address, so the text lives in the form and not in the
    // control.
    String noteText;
    std::function<void(Multibox&)> build;
};

// A text cell whose editor counts the Return keys that reach it: what the grid leaves alone.
struct CountingEdit : EditBox {
    CountingEdit(Window* pane, const IntRect& r, String* value, int* returns)
        : EditBox(pane, LayoutRule::constructWithRect(r), WS_CHILD | ES_AUTOHSCROLL, CellEditorId, value),
          returns(returns)
    {
    }
    // Counts and does nothing else; a Return that the grid takes for itself does not get here, so
    // the counter stays as it was.
    int onKeyDown(WindowMessage& m) override
    {
        if (m.wParam == VK_RETURN)
            ++*returns;
        return 0;
    }
    // Points at a counter in the test, so the count does not depend on how long an editor lives.
    int* returns;
};

struct CountingTextCell : TextCell {
    CountingTextCell(Multibox* grid, String* value, int tabOrder, int* returns)
        : TextCell(grid, value, tabOrder), returns(returns)
    {
    }
    // Differs from a plain text cell in the editor it makes. That editor works on the cell's own
    // textValue, not on the String given to the constructor, so an entry stays in the cell until
    // the grid is saved.
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*) override
    {
        return hooked(new CountingEdit(pane, r, &textValue, returns));
    }
    int* returns;
};

// Column first, then row, the same order as in CellPosition, setCell and the click helper.
bool isCurrent(Multibox& grid, int column, int row)
{
    return grid.currentCell().equals(CellPosition(column, row));
}

// Gives null in two cases: no cell is current, or the current cell has no editor, as after a veto.
// The first is tested before cellAt, so cellAt is asked for a real position and its result can be
// used directly.
HWND editorOf(Multibox& grid)
{
    if (grid.currentCell().isNone())
        return nullptr;
    Control* editor = grid.cellAt(grid.currentCell())->editorWindow();
    return editor ? editor->handle() : nullptr;
}

struct EditingFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        InstallScrollBarHooks();
        OpenTestDictionary();
    }
    // Cells are given pointers to these strings. Each String has its own allocation, so its
    // address stays the same when the vector grows, and it lives until the fixture is destroyed,
    // after the test body has ended.
    std::vector<std::unique_ptr<String>> texts;
    String* text(const char* value)
    {
        texts.emplace_back(new String(value));
        return texts.back().get();
    }
};

TEST_F(EditingFixture, TabReturnAndCtrlTabInADialog)
{
    ControlHost owner(IntRect(0, 0, 10, 10), false);
    TableForm form(&owner);
    form.build = [this](Multibox& grid) {
        for (const char* h : {"Name", "Code", "Run"})
            grid.columns.insertAt(new MultiboxColumn(30, -1, h), -1);
        grid.insertRows(0, 2);
        // Tab orders: 1 1 (button) / 1 2: equal numbers go row by row, the button never.
        grid.setCell(0, 0, new TextCell(&grid, text("Plasma"), 1));
        grid.setCell(1, 0, new TextCell(&grid, text("P1"), 1));
        grid.setCell(2, 0, new ButtonCell(&grid, nullptr, false));
        grid.setCell(0, 1, new TextCell(&grid, text("Laser"), 1));
        grid.setCell(1, 1, new TextCell(&grid, text("L1"), 2));
    };
    // The script records what it sees and the checks follow after run() has returned: without the
    // keyboard the recorded values mean nothing and the test is skipped.
    bool active = false, roundTrip = false;
    std::vector<CellPosition> visited;
    HWND focusAfterLast = nullptr, focusAfterCtrlTab = nullptr, note = nullptr;
    bool backInGrid = false;
    CellPosition afterReturn, afterShiftReturn;
    ModalScript script;
    // A step that returns false is tried again later, one that returns true hands over to the
    // next. This first step therefore waits until the dialog and its grid are really there.
    script.then([&] { return form.grid && form.grid->handle() && IsWindowVisible(form.handle()); })
        .then([&] {
            SetForegroundWindow(form.handle());
            // Windows may refuse to bring a window to the front, so whether it worked is noted
            // here and decides later between checking and skipping.
            active = HoldsActivation();
            note = form.note->handle();
            form.grid->setFocus();
            form.grid->setCurrentCell(CellPosition(0, 0), true);
            roundTrip = GetFocus() == editorOf(*form.grid);
            TypeKey(VK_TAB);
            return true;
        })
        .then([&] {
            // Each key is judged one step after it was typed, because the dialog's own message
            // loop has to deliver it in between. Reading the current cell right after TypeKey
            // would show the old one.
            visited.push_back(form.grid->currentCell());
            TypeKey(VK_TAB);
            return true;
        })
        .then([&] {
            visited.push_back(form.grid->currentCell());
            TypeKey(VK_TAB);
            return true;
        })
        .then([&] {
            visited.push_back(form.grid->currentCell());
            TypeKey(VK_TAB); // from the last cell out of the grid
            return true;
        })
        .then([&] {
            focusAfterLast = GetFocus();
            TypeKey(VK_TAB, {VK_SHIFT}); // and back into it
            return true;
        })
        .then([&] {
            // The grid kept (1, 1) as its current cell while the note field had the focus, so
            // coming back lands there and not on the first cell.
            backInGrid = GetFocus() == editorOf(*form.grid) && isCurrent(*form.grid, 1, 1);
            // Return and Shift+Return are tried from the first cell, so that one goes a cell
            // forward and the other brings it back.
            form.grid->setCurrentCell(CellPosition(0, 0), true);
            TypeKey(VK_RETURN);
            return true;
        })
        .then([&] {
            afterReturn = form.grid->currentCell();
            TypeKey(VK_RETURN, {VK_SHIFT});
            return true;
        })
        .then([&] {
            afterShiftReturn = form.grid->currentCell();
            TypeKey(VK_TAB, {VK_CONTROL});
            return true;
        })
        .then([&] {
            focusAfterCtrlTab = GetFocus();
            // Ends the modal run(1) below; without it the test would not get past that call.
            ClickItem(form.handle(), IDCANCEL);
            return true;
        });
    script.start();
    form.run(1);
    ASSERT_TRUE(script.finished());
    if (!active)
        GTEST_SKIP() << "another program holds the keyboard";
    EXPECT_TRUE(roundTrip) << "the editor of the first cell has the focus";
    ASSERT_EQ(visited.size(), 3u);
    // Traced from (0, 0) with order 1: the next 1 in row 0 is (1, 0), then comes the 1 of row 1 at
    // (0, 1), and last the 2 at (1, 1). The button at (2, 0) is passed over.
    EXPECT_TRUE(visited[0].equals(CellPosition(1, 0)));
    EXPECT_TRUE(visited[1].equals(CellPosition(0, 1))) << "equal tab orders go row by row";
    EXPECT_TRUE(visited[2].equals(CellPosition(1, 1)));
    EXPECT_EQ(focusAfterLast, note) << "Tab after the last cell goes to the next control";
    EXPECT_TRUE(backInGrid) << "Shift+Tab comes back to the current cell's editor";
    EXPECT_TRUE(afterReturn.equals(CellPosition(1, 0))) << "Return acts as Tab";
    EXPECT_TRUE(afterShiftReturn.equals(CellPosition(0, 0))) << "Shift+Return acts as Shift+Tab";
    EXPECT_EQ(focusAfterCtrlTab, note) << "Ctrl+Tab leaves the grid at once";
}

TEST_F(EditingFixture, AGridThatIsItsOwnTabRootWrapsAndLeavesReturnAlone)
{
    PlainHost host(IntRect(60, 60, 400, 260));
    auto* grid = new Multibox(&host, LayoutRule::constructWithRect(IntRect(5, 5, 330, 190)), WS_VISIBLE, nullptr, 7);
    // The rest of the test depends on this: inside a surrounding tab root, Tab would leave the
    // grid after the last cell instead of wrapping.
    ASSERT_TRUE(grid->isTabRoot()) << "no tab root around it";
    grid->columns.insertAt(new MultiboxColumn(50, -1, "A"), -1);
    grid->columns.insertAt(new MultiboxColumn(50, -1, "B"), -1);
    grid->insertRows(0, 1);
    int returns = 0;
    // The counting cell has the lowest tab order, so the wrap from the last cell ends in it and
    // the Return typed next meets its editor.
    grid->setCell(0, 0, new CountingTextCell(grid, text("first"), 0, &returns));
    grid->setCell(1, 0, new TextCell(grid, text("last"), 1));
    if (!Activate(host))
        GTEST_SKIP() << "another program holds the keyboard";
    grid->setFocus();
    // The result 1 says that the cell did become current; starting anywhere else, the Tab below
    // would prove no wrap.
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 0), true), 1);
    pump();
    TypeKey(VK_TAB);
    pump();
    EXPECT_TRUE(isCurrent(*grid, 0, 0)) << "Tab from the last cell wraps to the first";
    EXPECT_EQ(GetFocus(), editorOf(*grid));
    TypeKey(VK_RETURN);
    pump();
    EXPECT_TRUE(isCurrent(*grid, 0, 0)) << "without a tab root around the grid Return does not move";
    // Together with the unchanged current cell this shows that the key was passed on and not
    // swallowed: it reached the editor, and exactly once.
    EXPECT_EQ(returns, 1) << "and is left to the editor";
    TypeKey(VK_TAB, {VK_SHIFT});
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 0)) << "Shift+Tab wraps backwards";
}

struct MouseFixture : EditingFixture {
    void SetUp() override
    {
        // The base set-up goes first, since the windows made below need the application. That is
        // also why host and grid are pointers and not plain members.
        EditingFixture::SetUp();
        host = new ControlHost(IntRect(60, 60, 560, 330));
        grid = new Multibox(host, LayoutRule::constructWithRect(IntRect(10, 10, 490, 260)), WS_VISIBLE, nullptr, 7);
        // Five shares of 20 make 100, so the grid has no sideways scrolling and each column can be
        // reached with the mouse.
        for (const char* h : {"No.", "Name", "Speed", "Run", "On"})
            grid->columns.insertAt(new MultiboxColumn(20, -1, h), -1);
        grid->insertRows(0, 5);
        for (int r = 0; r < 5; ++r) {
            auto* number = new LabelCell(grid, "", -1);
            number->setLabelKind(3);
            grid->setCell(0, r, number);
            // Tab orders run on from row to row: 0 and 1 in row 0, 3 and 4 in row 1, 6 and 7 in
            // row 2. Return in the name of a row therefore leads to the speed of the same row.
            grid->setCell(1, r, new TextCell(grid, text("machine"), 3 * r));
            grid->setCell(2, r, new IntCell(grid, &speeds[r], 1, 10, 3 * r + 1));
        }
        grid->setCell(3, 0, new ButtonCell(grid, nullptr, false));
        grid->setCell(4, 0, new CheckCell(grid, nullptr, nullptr, 0, &on));
        // Listening starts after the cells are in place, so what a test finds in notices.seen
        // comes from its own actions.
        notices.listen(*grid);
        host->update();
        pump();
    }
    void TearDown() override
    {
        // The point (2, 2) lies outside the hosts, which start at (60, 60), so the next test's
        // window does not open under the pointer.
        SendMouse(0, IntPoint(2, 2));
        // The grid was made with host as its parent and is not deleted separately.
        delete host;
    }
    void click(int column, int row) { ClickCell(*grid, column, row, &pump); }

    ControlHost* host = nullptr;
    Multibox* grid = nullptr;
    GridNotices notices;
    // The speed cells are bound to these variables, but an entry reaches them no earlier than the
    // grid's save; tests compare the two to tell a cell's value from a saved one.
    int speeds[5] = {1, 2, 3, 4, 5};
    int on = 0;
};

TEST_F(MouseFixture, ClicksThatMakeNothingCurrent)
{
    // Rows 2 and 3 are prepared before any click. Each refused click leaves no current cell, so
    // the next check starts from the same state.
    grid->cell(1, 2)->hide();
    grid->cell(1, 3)->disable();
    click(0, 1);
    EXPECT_TRUE(grid->currentCell().isNone()) << "a label";
    click(1, 2);
    EXPECT_TRUE(grid->currentCell().isNone()) << "an invisible cell";
    click(1, 3);
    EXPECT_TRUE(grid->currentCell().isNone()) << "a disabled cell";
    grid->setReadOnly(true);
    click(1, 1);
    EXPECT_TRUE(grid->currentCell().isNone()) << "a read-only grid";
    grid->setReadOnly(false);
    // The same cell that was refused a moment ago is now accepted, which shows that the earlier
    // clicks failed because of the grid's state and not because they missed.
    click(1, 1);
    EXPECT_TRUE(isCurrent(*grid, 1, 1));
    EXPECT_NE(editorOf(*grid), nullptr);
}

TEST_F(MouseFixture, ADragMovesTheCurrentCellAndTheReleaseKeepsTheEditor)
{
    SendMouse(0, CellCentre(*grid, 1, 0));
    SendMouse(MOUSEEVENTF_LEFTDOWN, CellCentre(*grid, 1, 0));
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 0));
    // The button is still down, so this is a drag and not a mere move over the grid.
    SendMouse(0, CellCentre(*grid, 1, 1));
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 1));
    SendMouse(0, CellCentre(*grid, 1, 3));
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 3));
    SendMouse(MOUSEEVENTF_LEFTUP, CellCentre(*grid, 1, 3));
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 3)) << "a text cell stays current after the release";
    EXPECT_NE(editorOf(*grid), nullptr);
    std::vector<WPARAM> reasons;
    for (const GridNotices::Notice& n : notices.seen)
        if (n.message == MsgCellChanging)
            reasons.push_back(n.wParam);
    // One notice for the press in row 0 and one for each of the two moves. The pointer jumps from
    // row 1 to row 3, so row 2 is not reported.
    EXPECT_EQ(reasons, (std::vector<WPARAM>{9, 9, 9})) << "each move told with the mouse's reason";
}

TEST_F(MouseFixture, AButtonCellTellsPressReleaseAndChangeAndStaysNotCurrent)
{
    click(3, 0);
    pump();
    std::vector<GridNotices::Notice> told;
    // Notices about the current cell changing are left out, because the order of press, release
    // and change is what counts here.
    for (const GridNotices::Notice& n : notices.seen)
        if (n.message != MsgCellChanging)
            told.push_back(n);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].message, MsgCellButton);
    EXPECT_EQ(told[0].wParam, 1u);
    // The button notice carries the cell itself in lParam, and wParam tells the press (1) from the
    // release (0). The change notice that follows has 3 and 0 instead, matching column 3 and row 0
    // of the button.
    EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(grid->cell(3, 0)));
    EXPECT_EQ(told[1].message, MsgCellButton);
    EXPECT_EQ(told[1].wParam, 0u);
    EXPECT_EQ(told[2].message, MsgCellChanged);
    EXPECT_EQ(told[2].wParam, 3u);
    EXPECT_EQ(told[2].lParam, 0);
    EXPECT_TRUE(grid->currentCell().isNone());
}

TEST_F(MouseFixture, ACheckCellTogglesOncePerClickOnTheRelease)
{
    auto* check = static_cast<CheckCell*>(grid->cell(4, 0));
    const IntPoint at = CellCentre(*grid, 4, 0);
    // Press and release are sent apart, with a pump after each, so the state between them can be
    // checked.
    SendMouse(0, at);
    SendMouse(MOUSEEVENTF_LEFTDOWN, at);
    pump();
    EXPECT_FALSE(check->isChecked()) << "not on the press";
    SendMouse(MOUSEEVENTF_LEFTUP, at);
    pump();
    EXPECT_TRUE(check->isChecked());
    // A quick second click is a double click for the system: still one toggle per click.
    click(4, 0);
    EXPECT_FALSE(check->isChecked());
    click(4, 0);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(on, 0) << "the variable waits for the grid's save";
    // After three toggles the cell is checked while the variable still holds its first value; save
    // copies the cell's state out.
    grid->save();
    EXPECT_EQ(on, 1);
}

TEST_F(MouseFixture, ARefusedEntryKeepsItsEditorAndAVetoLeavesNoEditor)
{
    click(2, 1);
    ASSERT_TRUE(isCurrent(*grid, 2, 1));
    SetWindowTextA(editorOf(*grid), "55");
    // Leaving the cell makes the grid check the open entry first. As 55 is refused, the click on
    // the other cell has no effect.
    click(1, 3);
    EXPECT_TRUE(isCurrent(*grid, 2, 1)) << "55 is outside 1 to 10";
    ASSERT_NE(editorOf(*grid), nullptr);
    EXPECT_EQ(WindowText(editorOf(*grid)), "55") << "the user's text stays";
    SetWindowTextA(editorOf(*grid), "7");
    // Set after the valid 7 is in the editor and before the press, so the veto meets the move to
    // the new cell and not the entry being left.
    notices.veto = 1;
    // Not done with click(), because the state between press and release matters: the vetoed cell
    // is current without an editor until the button comes up.
    SendMouse(0, CellCentre(*grid, 1, 3));
    SendMouse(MOUSEEVENTF_LEFTDOWN, CellCentre(*grid, 1, 3));
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 3)) << "the vetoed cell is current";
    EXPECT_EQ(editorOf(*grid), nullptr) << "but gets no editor";
    SendMouse(MOUSEEVENTF_LEFTUP, CellCentre(*grid, 1, 3));
    pump();
    EXPECT_TRUE(grid->currentCell().isNone()) << "a cell without editor is let go on the release";
    String shown;
    // The old cell had taken its entry before the new one was vetoed, so the veto does not cost
    // the user the 7.
    grid->cell(2, 1)->text(shown);
    EXPECT_STREQ(shown.c_str(), "7") << "the valid entry went into its cell";
    EXPECT_EQ(speeds[1], 2) << "and waits there for the save";
}

TEST_F(MouseFixture, ADisabledGridIgnoresClicksAndSwallowsReturn)
{
    if (!Activate(*host))
        GTEST_SKIP() << "another program holds the keyboard";
    grid->setFocus();
    // A cell is made current while the grid is still enabled, so there is an open editor to send
    // keys to once it is disabled.
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 0), true), 1);
    grid->disableWindow();
    EXPECT_TRUE(grid->isDisabled());
    click(1, 2);
    EXPECT_TRUE(isCurrent(*grid, 1, 0)) << "the click was ignored";
    // The focus is put on the editor explicitly; otherwise a Return that went to some other window
    // would look like one the grid had swallowed.
    SetFocus(editorOf(*grid));
    TypeKey(VK_RETURN);
    pump();
    EXPECT_TRUE(isCurrent(*grid, 1, 0)) << "Return did not move on";
    // Sent directly to the editor and not typed, so the result can be read: 1 means that the key
    // was dealt with before the editor could act on it.
    EXPECT_EQ(SendMessageA(editorOf(*grid), WM_KEYDOWN, 'A', 0), 1) << "every key is swallowed";
    grid->enableWindow();
    EXPECT_FALSE(grid->isDisabled());
    SetFocus(editorOf(*grid));
    TypeKey(VK_RETURN);
    pump();
    // From order 0 in the name cell to order 1 in the speed cell. The same key that was swallowed
    // before now works, in the same cell and with the same focus.
    EXPECT_TRUE(isCurrent(*grid, 2, 0)) << "enabled again: Return moves on";
}

TEST_F(EditingFixture, ACancelledColourCellKeepsItsColourReportsAndOpensNoSecondDialog)
{
    ControlHost host(IntRect(60, 60, 460, 260));
    auto* grid = new Multibox(&host, LayoutRule::constructWithRect(IntRect(10, 10, 390, 190)), WS_VISIBLE, nullptr, 7);
    grid->columns.insertAt(new MultiboxColumn(50, -1, "Layer"), -1);
    grid->columns.insertAt(new MultiboxColumn(50, 0, "Colour"), -1);
    grid->insertRows(0, 2);
    // The colour cell is given this variable's address, so a change saved from the dialog would
    // show up here.
    Colour red(200, 0, 0);
    grid->setCell(0, 0, new LabelCell(grid, "Cut", -1));
    grid->setCell(1, 0, new ColourCell(grid, &red, 0));
    GridNotices notices;
    notices.listen(*grid);
    host.update();
    pump();

    const IntPoint at = CellCentre(*grid, 1, 0);
    int dialogs = 0, quietTicks = 0;
    ModalScript script;
    // "#32770" is the window class of Windows dialogs. While none is open the step returns false
    // and is tried again, so the script can be started before the press that opens the dialog.
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        ++dialogs;
        // The user lets the button go over the dialog, then cancels it.
        SendMouse(MOUSEEVENTF_LEFTUP, at);
        return true;
    });
    // A separate step from the release, so the dialog can handle the mouse button coming up before
    // it is closed.
    script.then([&] {
        if (HWND dialog = FindThreadWindow("#32770"))
            ClickItem(dialog, IDCANCEL);
        return true;
    });
    // Must run before the press: the dialog is modal, and the pumping below could not come to an
    // end if nothing cancelled it.
    script.start();
    SendMouse(0, at);
    SendMouse(MOUSEEVENTF_LEFTDOWN, at);
    PumpFor(200);
    ASSERT_TRUE(script.finished());
    script.stop();

    // The mouse moves on over the cell: no second dialog may open.
    ModalScript watch;
    // Closes any further dialog as well as counting it, so a failure is reported by the count and
    // does not leave the test stuck in a modal loop.
    watch.then([&] {
        if (HWND dialog = FindThreadWindow("#32770")) {
            ++dialogs;
            ClickItem(dialog, IDCANCEL);
        }
        // Returns false up to the tenth tick, which keeps the step alive and watching while the
        // mouse moves.
        return ++quietTicks > 10;
    });
    watch.start();
    for (int dx : {3, 6, 9, 12}) {
        SendMouse(0, IntPoint(at.x + dx, at.y));
        PumpFor(40);
    }
    PumpFor(300);
    watch.stop();

    EXPECT_EQ(dialogs, 1) << "one press, one dialog";
    EXPECT_EQ(red.value, Colour(200, 0, 0).value) << "cancelled: the colour stays";
    // Comparing the whole list demands exactly one change notice, so neither a missing nor a
    // repeated one would pass.
    EXPECT_EQ(notices.messages(MsgCellChanged), std::vector<unsigned>{MsgCellChanged}) << "0x8003 all the same";
    EXPECT_TRUE(grid->currentCell().isNone());
    const auto* pane = grid->paneAt(1);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isPressed()) << "the press ended when the dialog took the mouse";
}

TEST_F(EditingFixture, OkSavesTheGridOnlyWhenEveryCellPassesAndCancelSavesNothing)
{
    ControlHost owner(IntRect(0, 0, 10, 10), false);
    int speed = 4, limit = 50;
    String name("Plasma");
    // The lambda takes the variables by reference, and both dialogs below are built from them. The
    // second one therefore starts with what the first one saved.
    auto build = [&](Multibox& grid) {
        grid.columns.insertAt(new MultiboxColumn(40, -1, "Name"), -1);
        grid.columns.insertAt(new MultiboxColumn(30, 1, "Speed"), -1);
        grid.columns.insertAt(new MultiboxColumn(30, 1, "Limit"), -1);
        grid.insertRows(0, 1);
        grid.setCell(0, 0, new TextCell(&grid, &name, 0));
        grid.setCell(1, 0, new IntCell(&grid, &speed, 1, 10, 1));
        grid.setCell(2, 0, new IntCell(&grid, &limit, 1, 100, 2));
    };
    {
        TableForm form(&owner);
        form.build = build;
        int openAfterFirstOk = 0, openAfterSecondOk = 0;
        ModalScript script;
        script.then([&] { return form.grid && IsWindowVisible(form.handle()); })
            .then([&] {
                form.grid->setCurrentCell(CellPosition(0, 0), true);
                SetWindowTextA(editorOf(*form.grid), "Laser");
                // Moving on puts "Laser" into its cell but not into name, which is still "Plasma"
                // when the script looks later.
                form.grid->setCurrentCell(CellPosition(1, 0), true);
                SetWindowTextA(editorOf(*form.grid), "55"); // outside 1 to 10, in the open editor
                ClickItem(form.handle(), IDOK);
                return true;
            })
            .then([&] {
                openAfterFirstOk = IsWindowVisible(form.handle());
                // Corrects the open entry, so that the second OK can fail for no other reason than
                // the closed cell.
                SetWindowTextA(editorOf(*form.grid), "8");
                // A cell that is not open fails too: its loaded value is out of range.
                limit = 500;
                // Changing the variable alone would not reach the cell; load() copies the 500 into
                // it, past its upper limit of 100, without opening an editor.
                form.grid->cell(2, 0)->load();
                ClickItem(form.handle(), IDOK);
                return true;
            })
            .then([&] {
                openAfterSecondOk = IsWindowVisible(form.handle());
                // Checked while the dialog is still open. The name and speed cells hold valid new
                // values by now, but one failing cell is enough to hold back the saving of all of
                // them.
                EXPECT_STREQ(name.c_str(), "Plasma") << "nothing saved while a cell fails";
                EXPECT_EQ(speed, 4);
                // Opening the failing cell closes the speed editor, so the 8 goes into its cell
                // before the last OK.
                form.grid->setCurrentCell(CellPosition(2, 0), true);
                SetWindowTextA(editorOf(*form.grid), "60");
                ClickItem(form.handle(), IDOK);
                return true;
            });
        script.start();
        form.run(1);
        ASSERT_TRUE(script.finished());
        EXPECT_TRUE(openAfterFirstOk) << "the open editor's entry is refused";
        EXPECT_TRUE(openAfterSecondOk) << "a closed cell's value is refused";
        EXPECT_EQ(form.accepted, 1);
        EXPECT_STREQ(name.c_str(), "Laser");
        EXPECT_EQ(speed, 8);
        // The 60 was still in an open editor when OK was clicked, so saving has to take in that
        // entry first; it also replaces the 500 set during the script.
        EXPECT_EQ(limit, 60) << "the open editor's entry was saved";
    }
    {
        TableForm form(&owner);
        form.build = build;
        ModalScript script;
        script.then([&] { return form.grid && IsWindowVisible(form.handle()); })
            .then([&] {
                form.grid->setCurrentCell(CellPosition(0, 0), true);
                SetWindowTextA(editorOf(*form.grid), "Router");
                form.grid->setCurrentCell(CellPosition(1, 0), true);
                // Both entries are valid, so nothing but Cancel can be the reason that they are
                // not saved.
                SetWindowTextA(editorOf(*form.grid), "2");
                ClickItem(form.handle(), IDCANCEL);
                return true;
            });
        script.start();
        form.run(1);
        EXPECT_EQ(form.accepted, 0);
        // The values expected here are the ones the first dialog saved, not those the test began
        // with.
        EXPECT_STREQ(name.c_str(), "Laser") << "Cancel changes nothing";
        EXPECT_EQ(speed, 8);
    }
}

} // namespace
