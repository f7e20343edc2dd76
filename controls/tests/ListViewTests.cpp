// List views: header clicks that sort with the selection following its rows, type-ahead that highlights
// first and selects after the pause, select-all refused in single-selection lists, icons put back where
// the user dragged them after a sort, text-callback rows, bounded cell formatting, the selection mirror
// across insertions and deletions, activation notices and the check-box list.

#include "RealInput.h"

#include "controls/HeaderControl.h"
#include "controls/HoverTip.h"
#include "controls/ListView.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Fruit {
    const char* name;
    int size;
};

// A report list of fruit: column 0 sorts by name, column 1 by size.
class FruitList : public ListView {
public:
    FruitList(Window* parent, unsigned style)
        : ListView(parent, LayoutRule::constructWithRect(IntRect(10, 10, 390, 290)), style | WS_VISIBLE, 700)
    {
        insertColumn(0, "Name", 150, LVCFMT_LEFT, -1);
        insertColumn(1, "Size", 80, LVCFMT_RIGHT, -1);
    }
    void add(const Fruit& fruit)
    {
        const int row = insertItem(new ListViewItem(this, fruit.name, -1, const_cast<Fruit*>(&fruit)), -1);
        setItemTextF(row, 1, "%d", fruit.size);
    }
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override
    {
        if (column == 1)
            return static_cast<const Fruit*>(a.data)->size - static_cast<const Fruit*>(b.data)->size;
        return lstrcmpiA(a.text.c_str(), b.text.c_str());
    }
    void onItemActivate() override { ++activations; }
    void onDeleteKey() override { deletedRows = selectedRows(); }
    std::vector<std::string> deletedRows;
    std::vector<std::string> rows()
    {
        std::vector<std::string> names;
        for (int row = 0; row < itemCount(); ++row)
            names.push_back(itemAt(row)->text.c_str());
        return names;
    }
    std::vector<std::string> selectedRows()
    {
        std::vector<std::string> names;
        for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED))
            names.push_back(itemAt(row)->text.c_str());
        return names;
    }
    int rowOf(const char* name)
    {
        for (int row = 0; row < itemCount(); ++row)
            if (itemAt(row)->text.equals(String(name)))
                return row;
        return -1;
    }
    int activations = 0;
};

const Fruit fruits[] = {{"pear", 3}, {"apple", 10}, {"fig", 1}, {"banana", 7}, {"cherry", 5}};

struct ListViewFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        host = new ControlHost(IntRect(20, 20, 420, 320));
    }
    void TearDown() override
    {
        HoldKey(VK_CONTROL, false);
        delete host;
        PumpMessages(5);
    }
    FruitList* makeList(unsigned style = LVS_REPORT)
    {
        auto* list = new FruitList(host, style);
        for (const Fruit& fruit : fruits)
            list->add(fruit);
        return list;
    }
    ControlHost* host = nullptr;
};

// The centre of a header item on the header window.
POINT headerItemCentre(HeaderControl* header, int index)
{
    RECT r{};
    SendMessageA(header->handle(), HDM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(ListViewFixture, HeaderClicksSortAscendingThenDescendingThenAnotherColumnWithTheSelectionFollowing)
{
    FruitList* list = makeList();
    list->selectItems(2, false);   // fig
    list->selectItems(3, false);   // banana
    HeaderControl* header = list->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->count(), 2);

    struct Step {
        int column;
        std::vector<std::string> order;
        int key;
    };
    const Step steps[] = {
        {0, {"apple", "banana", "cherry", "fig", "pear"}, 1},
        {0, {"pear", "fig", "cherry", "banana", "apple"}, ~0},
        {1, {"fig", "pear", "cherry", "banana", "apple"}, 2},
    };
    int shift = 0;
    for (const Step& step : steps) {
        // Each click a little apart from the last, so that two are never taken for a double click.
        const POINT at = headerItemCentre(header, step.column);
        ClickAt(header->handle(), at.x + shift, at.y);
        shift += 12;
        EXPECT_EQ(list->rows(), step.order) << "column " << step.column;
        EXPECT_EQ(list->sortKey(), step.key);
        std::vector<std::string> selected = list->selectedRows();
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<std::string>{"banana", "fig"}));
    }
    // The mirror still names the rows by their places in items.
    CursorList<int> positions = list->selectedPositions();
    EXPECT_EQ(positions.count(), 2);
    EXPECT_GE(positions.indexOf(2), 0);
    EXPECT_GE(positions.indexOf(3), 0);
    list->show(SW_SHOW);
    Screenshot("list-view-sorted-by-size");
}

TEST_F(ListViewFixture, TypedLettersHighlightTheShortestMatchAndSelectItAfterThePause)
{
    auto* list = new FruitList(host, LVS_REPORT);
    const Fruit words[] = {{"bedroom", 1}, {"Beta", 2}, {"apple", 3}, {"bed", 4}, {"bear", 5}};
    for (const Fruit& word : words)
        list->add(word);
    list->setTypeAhead(true);
    list->selectOnly(2, false);
    ASSERT_EQ(list->selectedRows(), std::vector<std::string>{"apple"});
    list->setFocus();

    TypeKey(list->handle(), 'B', 'b');
    TypeKey(list->handle(), 'E', 'e');
    PumpFor(250);
    EXPECT_EQ(list->pendingRow(), list->rowOf("bed"));
    EXPECT_TRUE(SendMessageA(list->handle(), LVM_GETITEMSTATE, WPARAM(list->rowOf("bed")), LVIS_DROPHILITED));
    EXPECT_EQ(list->selectedRows(), std::vector<std::string>{"apple"}) << "only highlighted so far";
    EXPECT_STREQ(list->typeAheadText().c_str(), "be");
    PumpFor(600);
    EXPECT_EQ(list->selectedRows(), std::vector<std::string>{"bed"});
    EXPECT_EQ(list->pendingRow(), -1);
    EXPECT_FALSE(SendMessageA(list->handle(), LVM_GETITEMSTATE, WPARAM(list->rowOf("bed")), LVIS_DROPHILITED));
    PumpFor(300);
    EXPECT_STREQ(list->typeAheadText().c_str(), "") << "emptied 700 ms after the last key";

    // With Ctrl held when the pause ends, the match joins the selection.
    TypeKey(list->handle(), 'B', 'b');
    TypeKey(list->handle(), 'E', 'e');
    TypeKey(list->handle(), 'A', 'a');
    HoldKey(VK_CONTROL, true);
    PumpFor(900);
    HoldKey(VK_CONTROL, false);
    std::vector<std::string> selected = list->selectedRows();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"bear", "bed"}));

    // An arrow key moves only the highlight; the selection follows after the pause.
    list->selectOnly(0, false);
    TypeKey(list->handle(), VK_DOWN);
    EXPECT_EQ(list->pendingRow(), 1);
    EXPECT_EQ(list->selectedRows(), std::vector<std::string>{"bedroom"});
    PumpFor(900);
    EXPECT_EQ(list->selectedRows(), std::vector<std::string>{"Beta"});

    // Delete at once after an arrow acts on the highlighted row, not on the one it left.
    TypeKey(list->handle(), VK_DOWN);
    TypeKey(list->handle(), VK_DELETE);
    EXPECT_EQ(list->deletedRows, std::vector<std::string>{"apple"});
    EXPECT_EQ(list->pendingRow(), -1);

    // Shift with an arrow widens the selection at once, as the control does without the search.
    HoldKey(VK_SHIFT, true);
    TypeKey(list->handle(), VK_UP);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(list->pendingRow(), -1);
    selected = list->selectedRows();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"Beta", "apple"}));
}

TEST_F(ListViewFixture, CtrlASelectsEverythingOnlyInAMultipleSelectionList)
{
    struct Case {
        unsigned style;
        size_t selected;
    };
    for (const Case& c : {Case{LVS_REPORT | LVS_SINGLESEL, 1}, Case{LVS_REPORT, 5}}) {
        FruitList* list = makeList(c.style);
        list->selectOnly(1, false);
        HoldKey(VK_CONTROL, true);
        TypeKey(list->handle(), 'A');
        HoldKey(VK_CONTROL, false);
        EXPECT_EQ(list->selectedRows().size(), c.selected);
        EXPECT_EQ(list->selectedPositions().count(), int(c.selected));
        EXPECT_EQ(list->selectItems(-1, false), 0) << "refused, or nothing more to select";
        delete list;
    }

    // A list on a page not shown stays hidden while every row is selected and dropped again at once.
    FruitList* hidden = makeList();
    hidden->show(SW_HIDE);
    EXPECT_EQ(hidden->selectItems(-1, false), 1);
    EXPECT_EQ(hidden->selectedPositions().count(), 5);
    EXPECT_EQ(hidden->selectOnly(3, false), 1);
    EXPECT_EQ(hidden->selectedRows().size(), 1u);
    ASSERT_EQ(hidden->selectedPositions().count(), 1);
    EXPECT_EQ(*hidden->selectedPositions().begin(), 3);
    EXPECT_FALSE(IsWindowVisible(hidden->handle()));
}

TEST_F(ListViewFixture, RestorePositionsPutsDraggedIconsBackAfterASort)
{
    FruitList* list = makeList(LVS_ICON);
    ImageList* images = MakeCheckBoxImages(std::vector<int>{1025}.data(), 1);
    list->setLargeImages(images, true);
    for (int row = 0; row < list->itemCount(); ++row)
        list->setItemImage(row, 0);
    ASSERT_FALSE(list->autoArranges());
    // The control lays its icons out once after it is made; places set before that would be lost.
    PumpFor(100);
    list->setItemPosition(0, IntPoint(20, 20));
    list->setItemPosition(1, IntPoint(200, 30));
    list->setItemPosition(2, IntPoint(-5, 150));   // clamped to 0
    EXPECT_EQ(list->itemPosition(2).x, 0);

    // The user drags "apple" by its icon to another place.
    const IntPoint before = list->itemPosition(1);
    RECT icon{};
    icon.left = LVIR_ICON;
    SendMessageA(list->handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&icon));
    const POINT grab{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    list->selectOnly(1, false);
    DragFromTo(list->handle(), grab, POINT{grab.x + 60, grab.y + 120});
    const IntPoint dragged = list->itemPosition(1);
    EXPECT_NEAR(dragged.x, before.x + 60, 2);
    EXPECT_NEAR(dragged.y, before.y + 120, 2);
    EXPECT_EQ(list->itemAt(1)->iconPosition.x, dragged.x) << "the place is remembered in the item";

    list->recordPositions();
    std::vector<std::string> order = list->rows();
    std::vector<IntPoint> places;
    for (int row = 0; row < list->itemCount(); ++row)
        places.push_back(list->itemPosition(row));
    list->sortItems(0, true, true);
    list->arrange();
    list->restorePositions();
    EXPECT_EQ(list->rows(), order);
    for (int row = 0; row < list->itemCount(); ++row) {
        EXPECT_EQ(list->itemPosition(row).x, places[size_t(row)].x) << row;
        EXPECT_EQ(list->itemPosition(row).y, places[size_t(row)].y) << row;
    }
}

TEST_F(ListViewFixture, TextCallbackRowsTakeOnlyColumnZeroAndShowTheItemsText)
{
    auto* list = new FruitList(host, LVS_REPORT);
    list->enableTextCallback();
    list->add(fruits[0]);
    EXPECT_EQ(list->setItemTextF(0, 1, "%d", 99), 0);
    EXPECT_STREQ(list->cellText(0, 1).c_str(), "");
    EXPECT_EQ(list->setItemTextF(0, 0, "%s", "quince"), 1);
    EXPECT_STREQ(list->itemAt(0)->text.c_str(), "quince");
    // The control asks for the text when it shows the row.
    char shown[64] = {};
    LVITEMA cell{};
    cell.pszText = shown;
    cell.cchTextMax = sizeof shown;
    SendMessageA(list->handle(), LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&cell));
    EXPECT_STREQ(shown, "quince");
}

TEST_F(ListViewFixture, FormattedCellsAreBoundedAndNamesStayLiteral)
{
    FruitList* list = makeList();
    EXPECT_EQ(list->setItemTextF(0, 0, "%s", "50%s %d done"), 1);
    EXPECT_STREQ(list->cellText(0, 0).c_str(), "50%s %d done");
    EXPECT_EQ(list->setItemText(1, 0, "%n%n%s"), 1);
    EXPECT_STREQ(list->cellText(1, 0).c_str(), "%n%n%s");
    const std::string longName(3000, 'x');
    EXPECT_EQ(list->setItemTextF(2, 1, "%s", longName.c_str()), 1);
    EXPECT_EQ(list->cellText(2, 1).length(), 1023);
}

TEST_F(ListViewFixture, TheSelectionMirrorFollowsInsertionsDeletionsAndBulkFilling)
{
    FruitList* list = makeList();
    list->selectItems(1, false);   // apple
    list->selectItems(4, false);   // cherry
    const Fruit lime{"lime", 2};
    list->insertItem(new ListViewItem(list, lime.name, -1, const_cast<Fruit*>(&lime)), 0);
    EXPECT_EQ(std::vector<int>(list->selectedPositions().begin(), list->selectedPositions().end()),
              (std::vector<int>{2, 5}));
    EXPECT_EQ(list->deleteItem(list->rowOf("apple")), 1);
    EXPECT_EQ(std::vector<int>(list->selectedPositions().begin(), list->selectedPositions().end()),
              std::vector<int>{4});
    EXPECT_STREQ(list->itemArray().at(4)->text.c_str(), "cherry");

    // Bulk filling: reserved slots filled in place, an occupied slot pushed up over the last empty one.
    list->deleteAllItems(false);
    EXPECT_TRUE(list->selectedPositions().isEmpty());
    list->reserve(3);
    EXPECT_EQ(list->itemArray().count(), 3);
    list->insertItemAt(new ListViewItem(list, "one", -1, nullptr), 0);
    list->insertItemAt(new ListViewItem(list, "two", -1, nullptr), 1);
    list->insertItemAt(new ListViewItem(list, "zero", -1, nullptr), 0);
    EXPECT_EQ(list->itemArray().count(), 3);
    EXPECT_STREQ(list->itemArray().at(0)->text.c_str(), "zero");
    EXPECT_STREQ(list->itemArray().at(2)->text.c_str(), "two");
    EXPECT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->displayIndexOf(2), list->rowOf("two"));
    EXPECT_EQ(list->findData(nullptr), list->displayIndexOf(0));
}

struct Notices {
    std::vector<LPARAM> changed;
    std::vector<LPARAM> activated;
    bool takeActivation = true;
    int onChanged(WindowMessage& m)
    {
        changed.push_back(m.lParam);
        return 0;
    }
    int onActivated(WindowMessage& m)
    {
        activated.push_back(m.lParam);
        return takeActivation ? 1 : 0;
    }
};

TEST_F(ListViewFixture, SelectionAndActivationNoticesWithTheFallbackToTheListItself)
{
    FruitList* list = makeList();
    Notices notices;
    list->addHandler(&notices, &Notices::onChanged, MsgItemNotice);
    list->onItemActivated(&notices, &Notices::onActivated);
    list->selectOnly(3, false);
    ASSERT_EQ(notices.changed.size(), 1u);
    EXPECT_EQ(reinterpret_cast<ListViewItem*>(notices.changed[0]), list->itemArray().at(3));

    TypeKey(list->handle(), VK_RETURN);
    EXPECT_EQ(notices.activated, std::vector<LPARAM>{3});
    EXPECT_EQ(list->activations, 0) << "the handler took it";
    notices.takeActivation = false;
    TypeKey(list->handle(), VK_RETURN);
    EXPECT_EQ(list->activations, 1) << "once, though the control reports Enter too";

    list->selectItems(0, false);
    notices.activated.clear();
    TypeKey(list->handle(), VK_RETURN);
    EXPECT_EQ(notices.activated, std::vector<LPARAM>{-1}) << "not exactly one selected";
}

TEST_F(ListViewFixture, AWideCellAnswersTheHoverTipWithItsWholeText)
{
    FruitList* list = makeList();
    list->setColumnWidth(0, 30);
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageA(list->handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    TipInfo tip;
    tip.x = r.left + 5;
    tip.y = (r.top + r.bottom) / 2;
    SendMessageA(list->handle(), MsgTipRequest, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(tip.show, 1);
    EXPECT_STREQ(tip.text.c_str(), "apple");
    // A cell wide enough needs no tip.
    TipInfo wide;
    RECT size{};
    size.top = 1;
    size.left = LVIR_BOUNDS;
    SendMessageA(list->handle(), LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&size));
    wide.x = size.left + 5;
    wide.y = (size.top + size.bottom) / 2;
    SendMessageA(list->handle(), MsgTipRequest, 0, reinterpret_cast<LPARAM>(&wide));
    EXPECT_EQ(wide.show, 0);
}

TEST_F(ListViewFixture, AHoverOverAListThatAnotherWindowCoversLeavesThatWindowTheKeysAndTheSelection)
{
    FruitList* list = makeList();
    SendMessageA(list->handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_TRACKSELECT, LVS_EX_TRACKSELECT);
    list->selectOnly(0, false);
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageA(list->handle(), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    POINT at{item.left + 20, (item.top + item.bottom) / 2};
    const LPARAM where = MAKELPARAM(at.x, at.y);
    ClientToScreen(list->handle(), &at);
    RECT shown{};
    GetWindowRect(list->handle(), &shown);
    // A window opened over the list, holding the keys, with the pointer resting on it.
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER, shown.left, shown.top,
                                 shown.right - shown.left, shown.bottom - shown.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    SetFocus(cover);
    SetCursorPos(at.x, at.y);
    PumpMessages(5);
    ASSERT_EQ(WindowFromPoint(at), cover);
    SendMessageA(list->handle(), WM_MOUSEHOVER, 0, where);
    PumpMessages(5);
    EXPECT_EQ(GetFocus(), cover);
    EXPECT_EQ(list->selectedRows(), std::vector<std::string>{"pear"});

    // Uncovered, the hover over the list is the control's own.
    DestroyWindow(cover);
    PumpMessages(5);
    ASSERT_EQ(WindowFromPoint(at), list->handle());
    SendMessageA(list->handle(), WM_MOUSEHOVER, 0, where);
    PumpMessages(5);
    EXPECT_EQ(list->selectedRows(), std::vector<std::string>{list->itemAt(2)->text.c_str()});
}

TEST_F(ListViewFixture, ACheckBoxClickGivesEverySelectedRowTheOppositeStateAndSavesIntoTheInts)
{
    host->addItem(WC_LISTVIEWA, "", LVS_REPORT | LVS_NOCOLUMNHEADER, 710, IntRect(10, 10, 300, 200));
    auto* list = new CheckListView(host, 710);
    list->insertColumn(0, "", 200, LVCFMT_LEFT, -1);
    int values[] = {1, 0, 0};
    list->addRow("first", &values[0]);
    list->addRow("second", &values[1]);
    list->addRow("third", &values[2]);
    EXPECT_EQ(list->checkState(0), 1);
    EXPECT_EQ(list->checkState(1), 0);

    list->selectOnly(1, false);
    list->selectItems(2, false);
    RECT state{};
    state.left = LVIR_BOUNDS;
    SendMessageA(list->handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&state));
    ClickAt(list->handle(), state.left + 8, (state.top + state.bottom) / 2);
    EXPECT_EQ(list->checkState(1), 1);
    EXPECT_EQ(list->checkState(2), 1) << "every selected row";
    EXPECT_EQ(list->checkState(0), 1);
    list->save();
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[2], 1);

    // A click on a box of a row that was not selected selects it alone.
    state = RECT{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list->handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&state));
    ClickAt(list->handle(), state.left + 8, (state.top + state.bottom) / 2);
    EXPECT_EQ(list->checkState(0), 0);
    EXPECT_EQ(list->checkState(1), 1);
    values[2] = 0;
    list->load();
    EXPECT_EQ(list->checkState(2), 0);
    Screenshot("check-list-view");
}

TEST(HeaderControl, AlignmentOneIsRightZeroAndTwoAreCentredMinusOneIsLeft)
{
    ControlHostApp();
    ControlHost host;
    auto* header = new HeaderControl(&host, LayoutRule::constructWithRect(IntRect(0, 0, 300, 24)), WS_VISIBLE, 720);
    struct Case {
        int alignment;
        int read;
        int format;
    };
    const Case cases[] = {{1, 1, HDF_RIGHT}, {0, 0, HDF_CENTER}, {2, 0, HDF_CENTER}, {-1, -1, HDF_LEFT}};
    for (const Case& c : cases) {
        const int at = header->insertItem("Title", 60, c.alignment, -1);
        ASSERT_GE(at, 0);
        EXPECT_EQ(header->itemAlignment(at), c.read) << c.alignment;
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        SendMessageA(header->handle(), HDM_GETITEMA, WPARAM(at), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, c.format) << c.alignment;
    }
    EXPECT_EQ(header->count(), 4);
    EXPECT_STREQ(header->itemText(0).c_str(), "Title");
    EXPECT_EQ(header->itemWidth(1), 60);
    header->setItemWidth(1, 90);
    EXPECT_EQ(header->itemWidth(1), 90);
    EXPECT_EQ(header->itemAlignment(17), 0) << "an item that cannot be read";
    header->deleteAll();
    EXPECT_EQ(header->count(), 0);
    HeaderControl unbound(&host, -1);
    EXPECT_EQ(unbound.insertItem("x", 10, 0, -1), -1);
    EXPECT_EQ(unbound.itemWidth(0), 0);
}

} // namespace
