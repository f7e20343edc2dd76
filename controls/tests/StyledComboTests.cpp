// Icon combo boxes keep their item objects in step with the system items. Styled and marked combo boxes: a partner's selection paints the items that do not fit it red and the
// fitting ones bold, and an item that may not be chosen stays grey even under the mouse.

#include "RealInput.h"

#include "controls/IconComboBox.h"
#include "controls/StyledComboBox.h"
#include "framework/GdiObject.h"

#include <gtest/gtest.h>

namespace {

// The dropped list is a window of its own, which the combo box reports through COMBOBOXINFO.
// cbSize must be set before the call. The structure starts zeroed, so a failed call gives null,
// which the tests assert against.
HWND dropListOf(ComboBox& combo)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo.handle(), &info);
    return info.hwndList;
}

// The number of pure red pixels in the dropped list's row.
int redPixelsInRow(HWND list, int row)
{
    // GetPixel reads what has been painted, so the list must be open and its messages pumped
    // first. The item rectangle and the DC both use the list's client coordinates.
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
    int red = 0;
    HDC dc = GetDC(list);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            red += GetPixel(dc, x, y) == RGB(255, 0, 0) ? 1 : 0;
    ReleaseDC(list, dc);
    return red;
}

// Item data are sheet gauges; a thickness fits the partner's selected gauge when it is not thinner.
struct GaugeCombo : MarkedComboBox {
    using MarkedComboBox::MarkedComboBox;
    void pair(GaugeCombo& other) { pairWith(other); }
    // The partner is used without a check, so this may be called only while the boxes are paired.
    // Nothing selected there means that everything fits. With 2 mm selected, 1 does not fit, while
    // 2 and 3 do.
    int isMatch(intptr_t data) override
    {
        const int sel = partner->getCurSel();
        return sel < 0 || data >= partner->itemData(sel);
    }
};

struct StyledComboFixture : HostedControlTest {
    // The 150 pixels of height include the dropped list, not just the closed box.
    LayoutRule* at(int top) { return LayoutRule::constructWithRect(IntRect(10, top, 200, top + 150)); }
};

TEST_F(StyledComboFixture, APartnersSelectionMarksTheItemsThatDoNotFitIt)
{
    // Each box is bound to one of these: load() selects from it and save() writes back to it. They
    // must outlive the boxes' use of them.
    int thickness = 2, gauge = 0;
    auto* left = new GaugeCombo(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &thickness);
    auto* right = new GaugeCombo(host, at(50), WS_VISIBLE | WS_VSCROLL, 402, &gauge);
    for (GaugeCombo* c : {left, right})
        for (int g : {1, 2, 3})
            c->addString(String().format("%d mm", g).c_str(), g);
    // Loading comes after the items are added, since there is nothing to select before that.
    left->load();
    right->load();

    ItemStyle plain;
    // A result of 0 means the style was left alone, which is why the bold flag and the unset
    // colour are checked too.
    EXPECT_EQ(left->itemStyle(plain, 1), 0) << "no partner: the defaults";
    EXPECT_EQ(plain.bold, 0);
    EXPECT_FALSE(ItemStyle::isSet(plain.textColour));

    left->pair(*right);
    // Pairing from one side sets the partner on both, and unpair() below clears both again.
    EXPECT_EQ(right->partnerBox(), left);
    right->selectIndex(1); // 2 mm
    ItemStyle thin, thick;
    // The second argument is the item's data, not its row: 1 is the 1 mm sheet in row 0.
    EXPECT_EQ(left->itemStyle(thin, 1), 1);
    left->itemStyle(thick, 3);
    EXPECT_EQ(thin.textColour.value, Colour(255, 0, 0).value);
    EXPECT_EQ(thin.bold, 0);
    EXPECT_EQ(thick.textColour.value, SystemColour(COLOR_WINDOWTEXT).value);
    EXPECT_EQ(thick.bold, 1);

    // As the user sees it in the dropped list: only the row that does not fit is red.
    left->setFocus(false);
    left->showDropDown();
    // The list has to paint itself before its pixels can be counted.
    PumpMessages(50);
    HWND list = dropListOf(*left);
    ASSERT_TRUE(list);
    EXPECT_GT(redPixelsInRow(list, 0), 0);
    EXPECT_EQ(redPixelsInRow(list, 2), 0);
    Screenshot("marked-combo");
    SendMessageA(left->handle(), CB_SHOWDROPDOWN, FALSE, 0);

    left->unpair();
    EXPECT_EQ(right->partnerBox(), nullptr);
    EXPECT_EQ(left->itemStyle(plain, 1), 0);
    left->save();
    // The 2 mm item stands at index 1, so a result of 2 shows that the data is stored and not the
    // index.
    EXPECT_EQ(thickness, 2) << "bound to the selected item's data";
}

// Gauge 20 is out of stock: shown, never chosen.
struct StockCombo : StyledComboBox {
    using StyledComboBox::StyledComboBox;
    // Returning 1 makes the box use the style filled in here. Only the choice is restricted, so
    // the item stays in the list.
    int itemStyle(ItemStyle& style, intptr_t data) override
    {
        style.selectable = data != 20;
        return 1;
    }
};

TEST_F(StyledComboFixture, AnItemThatMayNotBeChosenStaysGreyUnderTheMouse)
{
    int gauge = 18;
    auto* combo = new StockCombo(host, at(10), WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED, 403, &gauge);
    for (int g : {18, 20, 22})
        combo->addString(String().format("Gauge %d", g).c_str(), g);
    combo->load();
    combo->setFocus(false);
    combo->showDropDown();
    PumpMessages(50);
    HWND list = dropListOf(*combo);
    ASSERT_TRUE(list);

    // Moves the real mouse onto a row, gives the list time to repaint, and returns a pixel near
    // the right edge. The short texts do not reach that far, so the pixel is the row's background.
    auto hoverRow = [&](int row) {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        const POINT p = ScreenPoint(list, r.right - 20, (r.top + r.bottom) / 2);
        SendMouseAt(0, p);
        PumpFor(80);
        return PixelOf(list, r.right - 6, (r.top + r.bottom) / 2).value;
    };
    // The selectable row is tried first. It proves that the list follows the mouse; without that,
    // a grey row 1 would prove nothing.
    EXPECT_EQ(hoverRow(2), SystemColour(COLOR_HIGHLIGHT).value) << "a selectable item lights up";
    EXPECT_EQ(hoverRow(1), SystemColour(COLOR_BTNFACE).value) << "the out-of-stock one stays grey";
    SendMessageA(combo->handle(), CB_SHOWDROPDOWN, FALSE, 0);
}

// Makes the item on the heap. The tests hand it to insertItem and do not delete it themselves.
IconComboItem* folderItem(const char* text, int indent)
{
    auto* item = new IconComboItem;
    item->text = text;
    item->indent = indent;
    return item;
}

TEST_F(StyledComboFixture, IconComboObjectsFollowTheSystemItemsOneToOne)
{
    // The system combo box is created first, and the IconComboBox below then attaches to it by its
    // id, 404.
    host->addItem("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 404,
                  IntRect(10, 10, 200, 160));
    int chosen = 1;
    auto* combo = new IconComboBox(host, 404, &chosen);
    // Compares the system's count with the object's own, then checks that each system row leads to
    // the object at the same position. A missed or doubled insertion on either side breaks one of
    // the two.
    auto matchOneToOne = [&] {
        const int n = static_cast<int>(SendMessageA(combo->handle(), CB_GETCOUNT, 0, 0));
        EXPECT_EQ(n, combo->count());
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(combo->itemIndex(i), i) << i;
    };
    // Position -1 appends. The result is the index the item received, so inserting at 0 later
    // pushes these two down by one.
    EXPECT_EQ(combo->insertItem(folderItem("Jobs", 0), -1), 0);
    EXPECT_EQ(combo->insertItem(folderItem("Nesting", 1), -1), 1);
    EXPECT_EQ(combo->insertItem(folderItem("Archive", 0), 0), 0) << "inserted at the front";
    matchOneToOne();
    EXPECT_STREQ(combo->item(0)->text.c_str(), "Archive");
    combo->load();
    Screenshot("icon-combo");

    combo->clear();
    EXPECT_EQ(combo->count(), 0);
    for (const char* t : {"C:", "D:", "E:"})
        combo->insertItem(folderItem(t, 1), -1);
    matchOneToOne();
    combo->select(2);
    combo->save();
    // "E:" was added third, so its position 2 replaces the initial 1.
    EXPECT_EQ(chosen, 2);

    // Deletes from the end, so the remaining indexes stay valid as the list shrinks.
    for (int i = 2; i >= 0; --i)
        EXPECT_EQ(combo->deleteItem(i), 1);
    EXPECT_EQ(combo->count(), 0) << "the last item's object goes with it";
    EXPECT_EQ(combo->deleteItem(0), 0);
    EXPECT_EQ(combo->itemIndex(0), -1);

    // No control has the id -1, so there is no system list to insert into. The insertion must then
    // fail with -1 and keep no object, or the two counts would drift apart.
    IconComboBox unmade(host, -1, nullptr);
    EXPECT_EQ(unmade.insertItem(folderItem("x", 0), -1), -1);
    EXPECT_EQ(unmade.count(), 0);
}

} // namespace
