// The column chooser and the sort order chooser on the test display, driven through their modal loops
// by the messages their controls send.

#include "ReportFieldKit.h"

#include "controls/tests/ControlHost.h"
#include "database/FilterTerm.h"
#include "database/SelectionDialog.h"
#include "database/SortOrderDialog.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Kept at namespace scope so the captureless handler in SetUp can count into it. The value
// outlives a single test, which is why SetUp zeroes it.
int beeps = 0;

class ReportDialogsOnScreen : public ReportTest {
protected:
    // The handler that SetUp displaced. TearDown puts it back, so the counting one does not stay
    // installed after the test.
    BeepHandler previous = nullptr;

    void SetUp() override
    {
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        ReportTest::SetUp();
        beeps = 0;
        previous = SetBeepHandler([](unsigned, unsigned) { ++beeps; });
    }
    void TearDown() override
    {
        SetBeepHandler(previous);
        ReportTest::TearDown();
    }
};

// The selection of a list as its owner hears of it.
void SelectLine(HWND dialog, int list, int index)
{
    HWND h = GetDlgItem(dialog, list);
    SendMessageA(h, LB_SETCURSEL, WPARAM(index), 0);
    // A list box sends no LBN_SELCHANGE in answer to LB_SETCURSEL, so the notification is sent by
    // hand; otherwise the dialog would not hear of the new selection.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

void Press(HWND dialog, int button)
{
    // SendMessage returns only once the click has been handled, so the next statement of a script
    // can already read the result.
    SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

std::vector<std::string> Lines(HWND dialog, int list)
{
    std::vector<std::string> lines;
    HWND h = GetDlgItem(dialog, list);
    // On failure this is LB_ERR, -1, and the loop then leaves the result empty.
    int count = int(SendMessageA(h, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is given no buffer size, so a line must fit in 127 characters and the
        // terminator.
        char text[128] = "";
        SendMessageA(h, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

bool Enabled(HWND dialog, int item)
{
    // A missing control also reads as disabled, because IsWindowEnabled returns 0 for a null
    // handle.
    return IsWindowEnabled(GetDlgItem(dialog, item)) != 0;
}

TEST_F(ReportDialogsOnScreen, TheSortOrderChooserEditsTheKeysAndShowsTheDirection)
{
    using D = SortOrderDialog;
    // A key is a field id whose sign is the direction: 5 sorts by Name ascending, -2 by Number
    // descending.
    std::vector<int> keys{TextField, -NumberField};
    // The 0 ends the list. No field 404 is registered by the fixture, so its line is expected to
    // read "Unknown".
    const int available[] = {NumberField, TextField, PlainField, 404, 0};
    D dialog(nullptr, keys, available, nullptr);
    std::vector<std::string> shownFields, shownKeys, tips;
    bool pictures[2] = {};
    // This and beepsAfterAdd start at values the checks reject, so a script that never ran cannot
    // pass.
    bool reverseWithoutKey = true;
    int beepsAfterAdd = -1;
    ModalScript script;
    // The first step holds the script back until the dialog has a window. The second reads the
    // controls while they exist and carries the results out through its reference captures.
    script.then([&] { return dialog.handle() != nullptr; }).then([&] {
        HWND h = dialog.handle();
        shownFields = Lines(h, D::ItemAvailable);
        shownKeys = Lines(h, D::ItemKeys);
        SelectLine(h, D::ItemKeys, 1);
        // Copied into a std::string, so the reversal that follows cannot change the tip already
        // recorded.
        tips.push_back(dialog.reverseTip().c_str());
        pictures[0] = SendDlgItemMessageA(h, D::ItemReverse, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
        Press(h, D::ItemReverse);
        tips.push_back(dialog.reverseTip().c_str());
        pictures[1] = SendDlgItemMessageA(h, D::ItemReverse, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
        SelectLine(h, D::ItemAvailable, 0); // Number: now chosen ascending, refused
        Press(h, D::ItemAdd);
        beepsAfterAdd = beeps;
        SelectLine(h, D::ItemAvailable, 2);
        Press(h, D::ItemAdd);
        SelectLine(h, D::ItemKeys, 0);
        Press(h, D::ItemDown);
        SaveScreenshot("sort-order-dialog");
        // Index -1 clears the selection. With no key selected, Reverse is expected to be disabled
        // and its tip empty.
        SendDlgItemMessageA(h, D::ItemKeys, LB_SETCURSEL, WPARAM(-1), 0);
        SelectLine(h, D::ItemKeys, -1);
        reverseWithoutKey = Enabled(h, D::ItemReverse);
        tips.push_back(dialog.reverseTip().c_str());
        Press(h, IDOK);
        return true;
    });
    // Must come before run, which stays in the modal loop until the script presses OK.
    script.start(40, 8000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(shownFields, (std::vector<std::string>{"Number", "Name", "Length", "Unknown"}));
    EXPECT_EQ(shownKeys, (std::vector<std::string>{"Name", "Number"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"Reverse Order (Descending)", "Reverse Order (Ascending)", ""}));
    EXPECT_TRUE(pictures[0] && pictures[1]) << "the direction picture";
    EXPECT_EQ(beepsAfterAdd, 1);
    EXPECT_FALSE(reverseWithoutKey);
    // From 5 -2, the reversal gives 5 2, the accepted add 5 2 7, and moving the first key down 2 5
    // 7.
    EXPECT_EQ(keys, (std::vector<int>{NumberField, TextField, PlainField}));
}

TEST_F(ReportDialogsOnScreen, TheColumnChooserAddsRemovesAndMovesColumns)
{
    using D = SelectionDialog;
    // Mode 1: a group captioned 239 with fields 3, 39, 107, 129 on and 6 off.
    static const int catalogue[] = {239, 3, 120, -1, 1, 39, 100, 0, 1, 107, 80, -1, 1, 129, 50, 0, 1, 6, 100, -1, 0,
                                    0, 0};
    SelectionSet set;
    set.setOwner(catalogue, CatalogueWidths);
    // Stops the test here on a mismatch, since the script selects columns by index and counts on
    // four at the start.
    ASSERT_EQ(set.rebuild(), 4);
    D dialog(static_cast<Window*>(nullptr), set);
    int treeEntries = 0;
    std::vector<std::string> before;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; }).then([&] {
        HWND h = dialog.handle();
        HWND tree = GetDlgItem(h, D::ItemTree);
        treeEntries = int(SendMessageA(tree, TVM_GETCOUNT, 0, 0));
        before = Lines(h, D::ItemColumns);
        // The last entry of the group, field 6, then field 3 once more: mode 1 allows repeats.
        HTREEITEM group = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        HTREEITEM entry = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(group)));
        // Remembered before the loop walks entry on to the last sibling; the second add needs
        // field 3 again.
        HTREEITEM first = entry;
        for (HTREEITEM next = entry; next;
             next = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(next))))
            entry = next;
        // Unlike the list box, a tree view notifies its parent of a selection set by message, so
        // nothing more is sent.
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(entry));
        SelectLine(h, D::ItemColumns, 3);
        Press(h, D::ItemAdd);                // after the last: appended
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
        SelectLine(h, D::ItemColumns, 1);
        Press(h, D::ItemAdd);                // before the second
        SelectLine(h, D::ItemColumns, 0);
        Press(h, D::ItemRemove);
        SelectLine(h, D::ItemColumns, 3);
        Press(h, D::ItemUp);
        SaveScreenshot("selection-dialog");
        Press(h, IDOK);
        return true;
    });
    script.start(40, 8000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(treeEntries, 6) << "the group and its five fields";
    EXPECT_EQ(before.size(), 4u);
    std::vector<int> ids;
    set.fieldIds(ids);
    // 3 39 107 129 -> +6 -> 3 3 39 107 129 6 -> -first -> 3 39 107 129 6 -> 129 up -> 3 39 129 107 6
    EXPECT_EQ(ids, (std::vector<int>{3, 39, 129, 107, 6}));
    // Column 4 is field 6, added from the tree; its catalogue width of 100 becomes 1.0.
    EXPECT_DOUBLE_EQ(set.columns.at(4)->width, 1.0);
}

TEST_F(ReportDialogsOnScreen, InPairsModeAFieldAlreadyShownIsRefusedWithABeep)
{
    using D = SelectionDialog;
    // Here each field is an id and an on flag, ended by 0: Name starts as a column, Number does
    // not.
    static const int pairs[] = {TextField, 1, NumberField, 0, 0};
    SelectionSet set;
    set.setOwner(pairs, CataloguePairs);
    set.rebuild();
    D dialog(static_cast<Window*>(nullptr), set);
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; }).then([&] {
        HWND h = dialog.handle();
        HWND tree = GetDlgItem(h, D::ItemTree);
        // There is no group in this mode, so the first root entry is already a field: Name.
        HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
        Press(h, D::ItemAdd);
        Press(h, IDCANCEL);
        return true;
    });
    script.start(40, 8000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(beeps, 1);
    // Still just Name: the refused add left no second column.
    EXPECT_EQ(set.columns.count(), 1);
}

}
