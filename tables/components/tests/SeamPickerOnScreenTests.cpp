// The seam and notch pickers on a window: what the cells show for empty slots and filtered seams, the notch
// list's natural order, and the seam list's notch filter.

#include "SeamTableTestKit.h"
#include "controls/Multibox.h"
#include "controls/tests/ControlHost.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "tables/components/Notch.h"
#include "tables/components/NotchTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamPickers.h"
#include "tables/components/SeamTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Puts the seam and notch pickers on a real host window and reads back their texts, item data and
// selection. SetUp builds the window, a one-column grid and a three-slot seam table for each test.
// The pickers work on an int of the test through its address, reading it when they load and
// writing it on save, so that int must stay in place while they are used.
class SeamPickersOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<ControlHost>(IntRect(20, 20, 420, 320));
        grid = new Multibox(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 390, 290)),
                            WS_CHILD | WS_VISIBLE, nullptr, 300);
        grid->columns.insertAt(new MultiboxColumn(60, 0, "Seam"), -1);
        Seam* notched = new Seam("Notched");
        notched->seamNotch = new SeamNotch;
        // Slot 1 has no corner notch, slot 2 is empty and slot 3 has one; the tests use these
        // numbers.
        Fill(seams, {new Seam("Pittsburgh"), nullptr, notched});
    }
    void TearDown() override { host.reset(); }

    std::string cellText(MultiboxCell* cell)
    {
        String out;
        cell->text(out);
        return out.c_str();
    }

    // Declared before the host, so it is destroyed after it: controls that point to the table go
    // first.
    SeamTable seams;
    std::unique_ptr<ControlHost> host;
    Multibox* grid = nullptr;
};

TEST_F(SeamPickersOnScreen, TheSeamCellNamesItsSeamOrTheNoneText)
{
    const std::string none = DictionaryText(TextNone);
    struct Case {
        int value;
        int filter;
        std::string text;
    };
    // Filter 0 takes seams without a corner notch, 1 those with one, and SeamNotchAny takes both.
    // The star marks an index that is set but names no seam the cell may show; 0 gives the plain
    // text.
    const std::vector<Case> cases = {
        {1, 0, "Pittsburgh"},
        {5, 0, none + "*"},    // past the table
        {2, 0, none + "*"},    // an empty slot
        {0, 0, none},
        {3, 0, none + "*"},    // its corner notch keeps it out of the list
        {3, 1, "Notched"},
        {3, SeamNotchAny, "Notched"},
    };
    // Sized at once because the cells get addresses of its elements, and growing it would move
    // them.
    std::vector<int> values(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        values[i] = cases[i].value;
        auto* cell = new SeamChoiceCell(grid, &values[i], &seams, cases[i].filter, int(i));
        grid->setCell(0, int(i), cell);
        EXPECT_EQ(cellText(cell), cases[i].text) << cases[i].value << " filter " << cases[i].filter;
    }
}

TEST_F(SeamPickersOnScreen, TheNotchListPutsNineBeforeTenAndSavesNoneForAnUnofferedValue)
{
    NotchTable notches;
    notches.createBuiltIns();
    notches.add(new Notch("Notch 10"));
    notches.add(new Notch("notch 9"));
    notches.add(new Notch("Alpha"));
    // Starts on a built-in notch, which this list leaves out.
    int chosen = NotchTable::BuiltInLast;
    auto* list = new NotchComboBox(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 200, 200)),
                                   WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, &chosen, &notches, true, false, false);
    std::vector<std::string> texts;
    std::vector<int> data;
    for (int i = 0; i < list->count(); ++i) {
        texts.push_back(list->itemText(i).c_str());
        data.push_back(int(list->itemData(i)));
    }
    // The none item and the three added notches.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
              (std::vector<std::string>{"Alpha", "notch 9", "Notch 10"}));
    EXPECT_EQ(list->getCurSel(), 0);   // 32002 is not offered: the none item
    list->save();
    EXPECT_EQ(chosen, 0);
}

TEST_F(SeamPickersOnScreen, TheSeamListShowsOnlySeamsOfItsFilter)
{
    int bound = 3;
    auto* list = new SeamComboBox(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 200, 200)),
                                  WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, &bound, &seams, false, 1, -1);
    ASSERT_EQ(list->count(), 1);
    // The item data is the slot in the table, not the position in the list.
    EXPECT_EQ(list->itemData(0), 3);
    bound = 1;   // a seam without a notch: nothing selected
    // Reads the changed int again. This list has no none item to fall back on, so the selection is
    // -1, not 0.
    list->load();
    EXPECT_EQ(list->getCurSel(), -1);
}

}  // namespace
