// The cost breakdown dialog on the test display: a fixture item's breakdown as the tree shows it, the
// top level expanded, the print button at the bottom left, closed with its default button.

#include "costing/CostBreakdownDialog.h"
#include "costing/tests/ItemCostingKit.h"
#include "controls/TreeView.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

// The dialog is modal, so a test cannot look at it from the line after run. The readings are taken
// by a script while the dialog is open and compared once it has closed.
class CostBreakdownOnScreenTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
    }
    static HWND shownDialog()
    {
        // "#32770" is the window class Windows gives its standard dialogs. The visibility check
        // holds the readings back until the dialog is on screen, and the null answer tells the
        // script it is not there yet.
        HWND dialog = FindThreadWindow("#32770");
        return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
    }
};

TEST_F(CostBreakdownOnScreenTest, TheTreeShowsTheBreakdownAndClosesWithItsButton)
{
    costs().fabricationRate(0)->value = 30;
    addRectangle(1000, 500, 2);
    job.itemName = "Panel";
    job.extraFabricationTime = 20;
    // The title is taken after the name is set, because the tree's first text is compared with it
    // at the end.
    CostLine root(job.estimateText().c_str());
    job.computeCosts(&root);

    // These values also stand if the script never reads the dialog. printLeft and treeLeft would
    // then be equal at -1, but shownItems at 0 and printBottom at -1 still fail their checks.
    int shownItems = 0;
    int printLeft = -1, printBottom = -1, treeLeft = -1, okRight = -1, dialogRight = -1;
    std::string firstText;
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; }).then([&] {
        HWND dialog = shownDialog();
        HWND tree = GetDlgItem(dialog, CostBreakdownDialog::ItemTree);
        shownItems = int(SendMessageA(tree, TVM_GETCOUNT, 0, 0));
        char text[512] = {};
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        // The root handle has to be fetched first, since TVM_GETITEMA finds its item by hItem and
        // copies the text into the buffer given here.
        item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        firstText = text;
        const IntRect print = ScreenRect(GetDlgItem(dialog, CostBreakdownDialog::ItemPrint));
        const IntRect treeRect = ScreenRect(tree);
        const IntRect ok = ScreenRect(GetDlgItem(dialog, IDOK));
        RECT client;
        GetClientRect(dialog, &client);
        // A client rectangle starts at 0,0, so its right and bottom are a size. ClientToScreen
        // turns them into the screen coordinates that the ScreenRect values use.
        POINT corner{client.right, client.bottom};
        ClientToScreen(dialog, &corner);
        printLeft = print.left;
        printBottom = print.bottom;
        treeLeft = treeRect.left;
        okRight = ok.right;
        dialogRight = corner.x;
        SaveScreenshot("cost-breakdown");
        // A drag that starts and ends at one point is a click. On the default button it closes the
        // dialog and lets run return.
        IntRect r = ScreenRect(GetDlgItem(dialog, IDOK));
        IntPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        DragMouse(middle, middle);
        return true;
    });
    // The script has to be started before run, as its last step is what ends the dialog.
    script.start();
    CostBreakdownDialog dialog(nullptr, {&root});
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_GT(shownItems, 10);
    // rfind from position 0 is a prefix test, so text after the title is allowed.
    EXPECT_EQ(firstText.rfind(job.estimateText().c_str(), 0), 0u) << firstText;
    EXPECT_EQ(printLeft, treeLeft) << "print at the bottom left";
    // With the client edge at 800, the button's right side must lie beyond 780.
    EXPECT_GT(okRight, dialogRight - 20) << "the default button at the bottom right";
    EXPECT_GT(printBottom, 0);
}

} // namespace
