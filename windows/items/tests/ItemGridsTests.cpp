// The option and parameter grids: which options are listed and which value cells are shut, the values named
// choices store, and on the display the list-mode grid with and without its buttons.

#include "windows/items/ItemOptionGrid.h"
#include "windows/items/ParameterGrid.h"

#include "ItemWindowsTestKit.h"
#include "controls/MultiboxCell.h"
#include "controls/tests/ControlHost.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "windows/items/DetailWindowModes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Follows the options by their index in the item: 0 and 4 are always listed, 1 never, 2 when
// keep-value options are shown, and 3 in the catalogue or when locked options are shown.
TEST(ItemOptionRows, KindThreeIsNeverListedAndTheSwitchesBringTheOthers)
{
    itemtests::RegisterItemWindowTestClasses();
    std::unique_ptr<Item> item = itemtests::OptionGridItem();
    struct Case {
        bool catalogue;
        int showKeepValue;
        int showLocked;
        std::vector<int> listed;
    };
    // The middle rows turn on one condition at a time, so each extra index has one cause: the
    // catalogue or showLocked brings 3, and showKeepValue brings 2.
    const Case cases[] = {
        {false, 0, 0, {0, 4}},
        {true, 0, 0, {0, 3, 4}},
        {false, 1, 0, {0, 2, 4}},
        {false, 0, 1, {0, 3, 4}},
        {true, 1, 1, {0, 2, 3, 4}},
    };
    // The grid reads the switches of the set-up.
    ItemWindowSwitches& switches = GetDatabase().setup().switches.itemWindows;
    for (const Case& c : cases) {
        switches.showKeepValueOptions = c.showKeepValue;
        switches.showLockedOptions = c.showLocked;
        EXPECT_EQ(ListedOptionIndexes(*item, c.catalogue, TheItemWindowSwitches()), c.listed)
            << c.catalogue << c.showKeepValue << c.showLocked;
    }
    // The switches belong to the shared set-up, so they go back to their defaults here; otherwise
    // the last case would leak into later tests.
    switches = ItemWindowSwitches();
    // Shut: read-only, keep-value, and locked outside the catalogue.
    EXPECT_FALSE(OptionValueShut(*item->options.at(0), false, false));
    // The second argument is read-only and the third the catalogue. Read-only shuts the value even
    // in the catalogue, and so does keep-value on option 2. The lock of option 3 holds just
    // outside it.
    EXPECT_TRUE(OptionValueShut(*item->options.at(0), true, true));
    EXPECT_TRUE(OptionValueShut(*item->options.at(2), false, true));
    EXPECT_TRUE(OptionValueShut(*item->options.at(3), false, false));
    EXPECT_FALSE(OptionValueShut(*item->options.at(3), false, true));
    EXPECT_EQ(OptionEditorKind(*item->options.at(4)), OptionEditorChoice);

    // The -1 ends the list, so there are two named values.
    const int32_t names[] = {553, 554, -1};
    item->options.at(0)->setSpecialValues(names);
    EXPECT_EQ(OptionEditorKind(*item->options.at(0)), OptionEditorNamed);
    // Named values are stored as a million plus their position, counted from 0: the second one is
    // 1000001, whatever its dictionary number.
    EXPECT_EQ(OptionNamedValues(*item->options.at(0)).at(1), 1000001);
}

TEST(ParameterRows, LockedParametersStayOpenWithAJobItemAndNamedValuesCountFromAMillion)
{
    Parameter plain(0, 500);
    Parameter locked(1, 20);
    locked.locked.value = 1;
    Parameter secondary(2, 1, -1, UnitKindLength, ParameterSecondary);
    struct Case {
        const Parameter* parameter;
        bool readOnly;
        bool withJobItem;
        bool shut;
        bool grey;
    };
    // Shut and grey are separate answers. Read-only shuts a plain parameter without greying it. A
    // locked one is shut and grey without a job item but open with one, while a secondary one
    // stays shut and grey even then.
    const Case cases[] = {
        {&plain, false, false, false, false}, {&plain, true, true, true, false},
        {&locked, false, true, false, false}, {&locked, false, false, true, true},
        {&secondary, false, true, true, true},
    };
    for (const Case& c : cases) {
        const ParameterValueRule rule = ParameterValueRuleOf(*c.parameter, c.readOnly, c.withJobItem);
        EXPECT_EQ(rule.shut, c.shut) << c.parameter->orderKey << c.readOnly << c.withJobItem;
        EXPECT_EQ(rule.grey, c.grey) << c.parameter->orderKey << c.readOnly << c.withJobItem;
    }
    // Three numbers before the closing -1 give three values, 1000000 to 1000002, in the order of
    // the list.
    const int32_t three[] = {553, 554, 555, -1};
    plain.setSpecialValues(three);
    EXPECT_EQ(ParameterNamedValues(plain), (std::vector<double>{1000000, 1000001, 1000002}));
}

class ItemGridsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 420, 320));
    }
    // The host and the grids in it go first, while the item and the job item they were given still
    // exist.
    void TearDown() override { host.reset(); }

    std::unique_ptr<Item> item;
    JobItem jobItem;
    std::unique_ptr<ControlHost> host;
};

TEST_F(ItemGridsOnScreen, AReadOnlyListHasNoButtonsAndAnEditableOneAddsAndDeletesRows)
{
    jobItem.parameterValues = {100, 200};
    auto* grid = new ParameterGrid(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 390, 290)),
                                   WS_CHILD | WS_VISIBLE, nullptr, ParameterGrid::GridId);
    // The last argument makes the list read-only: the two values fill two rows, with neither a
    // button column nor an add row.
    grid->setList(&jobItem, true, true);
    EXPECT_FALSE(grid->hasButtonColumn());
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->rowCount(), 2);

    grid->setList(&jobItem, true, false);
    EXPECT_EQ(grid->columnCount(), 3);
    ASSERT_EQ(grid->rowCount(), 3);   // the add row
    // The message carries the pressed cell, addressed by column and then row. Row 2 lies after the
    // two values, so it is the add row, and pressing there appends a 0.
    WindowMessage press(grid->handle(), reinterpret_cast<LPARAM>(grid->cell(0, 2)), 0, 0x8004);
    grid->onCellButtonPressed(press);
    EXPECT_EQ(jobItem.parameterValues, (std::vector<double>{100, 200, 0}));
    // Column 2 holds the buttons, and in a row with a value the button deletes it: row 0 takes
    // away the 100 and the rest move up.
    WindowMessage remove(grid->handle(), reinterpret_cast<LPARAM>(grid->cell(2, 0)), 0, 0x8004);
    grid->onCellButtonPressed(remove);
    EXPECT_EQ(jobItem.parameterValues, (std::vector<double>{200, 0}));
}

TEST_F(ItemGridsOnScreen, TheOptionGridListsItsRowsWithTheCatalogueChecks)
{
    item = itemtests::OptionGridItem();
    auto* grid = new ItemOptionGrid(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 390, 290)),
                                    WS_CHILD | WS_VISIBLE, nullptr, ItemOptionGrid::GridId, item.get(), nullptr,
                                    true, true, false);
    EXPECT_EQ(grid->columnCount(), 4);
    // The same indexes as the catalogue case with both switches off, which relies on the shared
    // switches being at their defaults.
    EXPECT_EQ(grid->rowOptions(), (std::vector<int>{0, 3, 4}));
    EXPECT_TRUE(grid->focusFirstValue());
    // The same item is set again with the last argument now true, and the value cell of the first
    // row, which could take the focus a moment ago, is disabled.
    grid->setItem(item.get(), nullptr, true, true);
    EXPECT_FALSE(grid->cell(2, 0)->isEnabled());
}

}  // namespace
