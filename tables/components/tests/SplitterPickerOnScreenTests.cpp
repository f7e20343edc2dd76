// The splitter table on a window: the picker of a splitter reference, the list in its three page modes,
// and the record form's splitter field on a job item holding splitter references.

#include "StiffeningTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/tests/BlankFormRecord.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"

#include "database/FilterTerm.h"
#include "database/FormRecord.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/TableRegistry.h"
#include "tables/components/SplitterPickers.h"

#include <commctrl.h>

#include <map>
#include <string>

using namespace stiffeningtest;

namespace {

// A job item as the record form sees it, holding splitter references only.
class SplitterItem : public BlankFormRecord {
public:
    std::vector<int> splitterIndex;   // one per splitter reference
    std::map<int, int> locks;         // per reference

    // The map creates a missing flag as 0 and keeps its address when others are added, so a
    // pointer handed out earlier stays good.
    int* lockFlag(int table, int entry) override { return table == LockSplitter ? &locks[entry] : nullptr; }
    int entryCount(int id) override { return id == 112 ? int(splitterIndex.size()) : 1; }
    int* referenceIndex(int id, int entry) override
    {
        // The pointer leads into the vector, so it is lost when the vector is resized; an entry
        // out of range or another field gets null.
        return id == 112 && entry >= 0 && entry < int(splitterIndex.size()) ? &splitterIndex[size_t(entry)] : nullptr;
    }
};

struct SplitterOnScreenTest : StiffeningFolderTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        StiffeningFolderTest::SetUp();
        ControlHostApp();
        host = new ControlHost(IntRect(40, 40, 700, 460));
        auto* vane = new Splitter("Vane");
        vane->minAngle = 60;
        vane->fixingSize = SplitterFixingFirst;
        vane->makePart = 1;
        vane->timeEach = 4;
        vane->fixingAncillary = addAncillary(AncillaryKindFixing, "Rivet");
        vane->lineType = "DOT";
        splitters().add(vane);
        splitters().add(new Splitter("Gone"));
        auto* merged = new Splitter("Merged");
        merged->origin = "JOB4";
        splitters().add(merged);
        // Removing the middle record leaves a gap: Merged keeps number 3 but is the second record
        // shown. The tests use this to tell a row's position from its record number.
        splitters().remove(2);
    }
    void TearDown() override
    {
        // The window goes first and its remaining messages are pumped before the base fixture is
        // taken down, the reverse of the order in SetUp.
        delete host;
        PumpMessages(5);
        StiffeningFolderTest::TearDown();
    }
    // Joins each entry's stored record number and its text, so one comparison covers order,
    // numbers and names.
    static std::vector<std::string> items(ComboBox& combo)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.count(); ++i)
            out.push_back(std::to_string(combo.itemData(i)) + " " + combo.itemText(i).c_str());
        return out;
    }
    void choose(ComboBox& combo, int index, Window& parent)
    {
        // Windows sends no CBN_SELCHANGE when a program sets the selection, so the notification is
        // sent to the parent by hand, as if the user had chosen.
        SendMessageA(combo.handle(), CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(parent.handle(), WM_COMMAND, MAKEWPARAM(combo.controlId(), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo.handle()));
    }
};

std::vector<std::string> SplitterListRow(ListView& list, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < list.columnCount(); ++c)
        cells.push_back(list.cellText(row, c).c_str());
    return cells;
}

} // namespace

TEST_F(SplitterOnScreenTest, ThePickerListsTheRecordsByNumberAndSavesTheChoice)
{
    int chosen = 3;
    const unsigned style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
    auto* combo = new SplitterComboBox(host, LayoutRule::constructWithRect(IntRect(10, 10, 300, 200)), style, 501,
                                       &chosen);
    EXPECT_EQ(items(*combo), (std::vector<std::string>{"0 None", "1 Vane", "3 Merged {JOB4}"}));
    EXPECT_EQ(combo->itemData(combo->getCurSel()), 3) << "the reference's record is chosen";
    // Selects the entry at position 1, which is Vane. The variable changes only through save(),
    // which writes the entry's record number to the address given to the constructor.
    SendMessageA(combo->handle(), CB_SETCURSEL, 1, 0);
    combo->save();
    EXPECT_EQ(chosen, 1);

    int dangling = 2;
    // The last argument false leaves out the "None" entry, so only Vane and Merged remain. Record
    // 2 was removed in SetUp, so the reference matches neither.
    auto* plain = new SplitterComboBox(host, LayoutRule::constructWithRect(IntRect(10, 40, 300, 200)), style, 502,
                                       &dangling, nullptr, false);
    EXPECT_EQ(plain->count(), 2);
    EXPECT_EQ(plain->getCurSel(), -1) << "a deleted record is no entry";
    plain->save();
    EXPECT_EQ(dangling, 2) << "nothing chosen keeps the reference";
}

TEST_F(SplitterOnScreenTest, TheListShowsEachModesColumns)
{
    auto* list = new SplitterListView(host, LayoutRule::constructWithRect(IntRect(10, 10, 650, 400)), 601);
    list->refill();
    ASSERT_EQ(list->itemCount(), 2);
    // Row 1 is Merged, whose record number is 3, not 2: the list skips the removed record.
    EXPECT_EQ(list->numberAt(1), 3);
    EXPECT_EQ(list->columnCount(), 11);
    EXPECT_STREQ(list->columnText(0).c_str(), "Name");
    EXPECT_STREQ(list->columnText(6).c_str(), "Fixing size");
    EXPECT_EQ(SplitterListRow(*list, 0), (std::vector<std::string>{"Vane", "60.0", "0.0", "0.0", "0.0", "100.0",
                                                                   "Rivet", "Yes", "0.0", "0.0", "No"}));
    SaveScreenshot("splitter-list-blade");

    // No refill() follows a change of mode, so setMode has to rebuild both the columns and the
    // rows itself: 11 columns become 6.
    list->setMode(SplitterListView::ModeCosts);
    EXPECT_EQ(list->columnCount(), 6);
    EXPECT_STREQ(list->columnText(1).c_str(), SplitterListView::modeColumnHeading(1, 1).c_str());
    EXPECT_EQ(SplitterListRow(*list, 0)[1], "4.0");
    EXPECT_EQ(SplitterListRow(*list, 0)[4], "Rivet") << "the fixing ancillary's name";
    EXPECT_EQ(SplitterListRow(*list, 1)[0], "Merged {JOB4}");

    list->setMode(SplitterListView::ModeDrawing);
    EXPECT_EQ(SplitterListRow(*list, 0), (std::vector<std::string>{"Vane", "60.0", "0.0", "2", "DOT"}));
    EXPECT_STREQ(list->columnText(4).c_str(), "\xAB" "LineType" "\xBB");
}

TEST_F(SplitterOnScreenTest, TheRecordFormPicksTheSplitterOfEachReference)
{
    TableRegistry& registry = GetTableRegistry();
    // The registry is shared by the whole program, so it is emptied before the test and again at
    // its end; the fixture field must not reach other tests.
    registry.reset();
    registry.add(new reportkit::FixtureField(112, "Splitter", 0, true));
    SplitterItem item;
    // The first reference names Vane and the second names no splitter, so the second picker starts
    // on the entry with number 0.
    item.splitterIndex = {1, 0};
    SelectionSet columns;
    columns.columns.insertAt(new FilterTerm(112));
    auto* panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 600, 400)), &item, -1,
                                      &columns, nullptr, -1);
    panel->show(SW_SHOW);
    PumpMessages(10);

    ASSERT_EQ(panel->groupList().count(), 2) << "a picker per splitter reference";
    PanelGroup& second = *panel->groupList().at(1);
    EXPECT_EQ(second.editBit, 0x1000);
    EXPECT_EQ(second.lockTable, LockSplitter);
    auto* picker = dynamic_cast<SplitterComboBox*>(second.editors.at(0));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->itemData(picker->getCurSel()), 0);
    SaveScreenshot("splitter-record-form");

    // Choosing a record is a watched change: the padlock closes, and the save writes the reference.
    choose(*picker, 2, *panel);
    EXPECT_EQ(item.locks[1], 1);
    EXPECT_EQ(panel->save(), 1);
    EXPECT_EQ(item.splitterIndex[1], 3);
    EXPECT_EQ(item.splitterIndex[0], 1);

    item.splitterIndex.clear();
    // The panel was built for two references, so it needs a rebuild after the item's vector is
    // cleared; its pickers would otherwise still refer to entries that are gone.
    panel->rebuild();
    EXPECT_EQ(panel->groupList().count(), 0) << "no reference, no picker";
    // Deleted while the item and the columns it was given still exist, and before the registry
    // drops the field it was built from.
    delete panel;
    registry.reset();
}
