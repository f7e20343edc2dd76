// The picker cell of the table editors: its drop-down editor reaches twelve cell heights below the cell,
// and a choice made in it reaches the grid as a change notice.

#include "controls/tests/MultiboxTestKit.h"
#include "database/PickerCell.h"

#include "controls/ComboBox.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>

namespace {

// A colour picker as a table editor would derive it.
class ColourPicker : public PickerCell {
public:
    ColourPicker(Multibox* grid, int* variable) : PickerCell(grid, variable, 1) {}
    void text(String& out) override { out = intValue == 1 ? "Green" : "Red"; }
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*) override
    {
        // The list is unsorted, so an entry's position, 0 for Red and 1 for Green, is the number
        // text() goes by. The names go in before load(), which picks the entry for intValue.
        auto* combo = new ComboBox(pane, LayoutRule::constructWithRect(r), WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST,
                                   CellEditorId, &intValue);
        combo->addText("Red");
        combo->addText("Green");
        combo->load();
        return hookEditor(combo);
    }
};

TEST(PickerCellOnScreen, TheEditorDropsDownTwelveCellHeightsAndReportsAChoice)
{
    PlainHost host(IntRect(40, 40, 400, 300));
    auto* grid = new Multibox(&host, LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)),
                              WS_CHILD | WS_VISIBLE, nullptr, 10);
    grid->columns.insertAt(new MultiboxColumn(100, -1, "Colour"), -1);
    grid->insertRows(0, 1);
    int colour = 0;
    auto* cell = new ColourPicker(grid, &colour);
    grid->setCell(0, 0, cell);
    EXPECT_EQ(cell->cellType(), CellCombo);

    IntRect editor;
    // The cell is 20 high. The editor starts one pixel above it, at 99, which makes 21, and
    // reaches 12 * 21 = 252 below the cell's bottom: 120 + 252 = 372. The sides stay.
    cell->editorRect(editor, IntRect(10, 100, 90, 120));
    EXPECT_EQ(editor.top, 99);
    EXPECT_EQ(editor.bottom, 372);
    EXPECT_EQ(editor.left, 10);
    EXPECT_EQ(editor.right, 90);

    GridNotices notices;
    notices.listen(*grid);
    grid->setCurrentCell(CellPosition(0, 0), false);
    Control* combo = cell->editorWindow();
    ASSERT_NE(combo, nullptr);
    SendMessageA(combo->handle(), CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sends no notification by itself, so the message a real choice would cause is
    // sent by hand to the combo box's parent.
    SendMessageA(GetParent(combo->handle()), WM_COMMAND, MAKEWPARAM(CellEditorId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->handle()));
    PumpMessages(30);
    EXPECT_EQ(notices.messages(MsgCellChanged).size(), 1u);
    // Saving carries the choice from the cell into the caller's variable.
    EXPECT_EQ(grid->save(), 1);
    EXPECT_EQ(colour, 1);
}

}
