// The main menu's rule as a function: conditions in, enabled and checked items out.

#include "frame/MenuState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Feeds hand-made MenuConditions to the menu rule and checks the rows that come back by command
// number. MainMenuState gives the rule's rows, ShownMenuState those the menu displays, and
// CommandAllowed answers for a single command, so the later tests compare the last two with each
// other. MenuByIdOf turns the row list into a map; at() then throws for a missing row, and of two
// rows with the same number the first is kept.
std::map<int, MenuItemState> MenuByIdOf(const std::vector<MenuItemState>& state)
{
    std::map<int, MenuItemState> byId;
    for (const MenuItemState& item : state)
        byId.emplace(item.id, item);
    return byId;
}

// The run flag, the item editor and the window flags stay at their defaults, so a test that needs
// one sets it itself.
MenuConditions OpenNamedJobWithEverything()
{
    MenuConditions c;
    c.job = c.editable = c.items = c.sheets = c.named = true;
    // All 32 bits are set, so a test for any single right passes.
    c.rights = 0xffffffffu;
    c.usersFolder = true;
    return c;
}

TEST(MainMenuState, AnOpenAutoNestRunBlocksJobChangesAndSettingsAndIsChecked)
{
    MenuConditions c = OpenNamedJobWithEverything();
    auto idle = MenuByIdOf(MainMenuState(c));
    // Nothing but the run differs between the two maps, so it alone explains each change.
    c.run = true;
    auto running = MenuByIdOf(MainMenuState(c));
    for (int id : {802, 803, 875, 834, 822, 824, 828, 871, 919, 804, 805, 806, 808, 809, 801, 821, 823, 855, 856}) {
        // Without this half, a row disabled for some other reason would pass the next check
        // unnoticed.
        EXPECT_TRUE(idle.at(id).enabled) << id;
        EXPECT_FALSE(running.at(id).enabled) << id;
    }
    EXPECT_FALSE(idle.at(821).checked);
    EXPECT_TRUE(running.at(821).checked);
    // What needs only a job stays.
    for (int id : {807, 817, 818, 829})
        EXPECT_TRUE(running.at(id).enabled) << id;
    EXPECT_FALSE(RecentJobsEnabled(c));
    EXPECT_FALSE(ProcessesEnabled(c));
}

TEST(MainMenuState, SavingNeedsANameButSavingAsDoesNot)
{
    // The first four fields are the conditions, the last two the expected state of 805 and 806.
    // The empty named job has neither items nor sheets, so 805 is off while 806 stays on.
    struct SaveCase {
        bool named, items, sheets, editable;
        bool save, saveAs;
    };
    const SaveCase cases[] = {
        {false, true, false, true, false, true},   // an unnamed job with items
        {true, true, false, true, true, true},
        {true, false, true, true, true, true},     // sheets alone are content
        {true, false, false, true, false, true},   // an empty named job
        {true, true, true, false, false, false},   // a job locked by someone else
    };
    for (const SaveCase& s : cases) {
        MenuConditions c;
        c.job = true;
        c.named = s.named;
        c.items = s.items;
        c.sheets = s.sheets;
        c.editable = s.editable;
        auto menu = MenuByIdOf(MainMenuState(c));
        // The flags print without separators, so the empty named job reads truefalsefalsetrue.
        EXPECT_EQ(menu.at(805).enabled, s.save) << s.named << s.items << s.sheets << s.editable;
        EXPECT_EQ(menu.at(806).enabled, s.saveAs) << s.named << s.items << s.sheets << s.editable;
    }
}

TEST(MainMenuState, NcOutputNeedsSheetsAndTheItemEditorBlocksNesting)
{
    MenuConditions c;
    c.job = true;
    c.items = true;
    auto noSheets = MenuByIdOf(MainMenuState(c));
    EXPECT_FALSE(noSheets.at(823).enabled);
    EXPECT_TRUE(noSheets.at(821).enabled);
    EXPECT_TRUE(noSheets.at(856).enabled);
    // Both flags can change at once because they act on different rows: sheets turn 823 on, the
    // editor turns 821 and 801 off.
    c.sheets = true;
    c.itemEditor = true;
    auto withSheets = MenuByIdOf(MainMenuState(c));
    EXPECT_TRUE(withSheets.at(823).enabled);
    EXPECT_FALSE(withSheets.at(821).enabled) << "the job item window is open";
    EXPECT_FALSE(withSheets.at(801).enabled);

    MenuConditions none;
    auto noJob = MenuByIdOf(MainMenuState(none));
    for (int id : {804, 805, 806, 807, 808, 823, 855, 856})
        EXPECT_FALSE(noJob.at(id).enabled) << id;
    for (int id : {802, 803, 825, 857, 869, 879})
        EXPECT_TRUE(noJob.at(id).enabled) << id;
}

TEST(MainMenuState, RightsAndWindowsDecideTheirRows)
{
    // No job is set in this test, so these rows must follow from rights and windows alone.
    MenuConditions c;
    c.rights = 4;
    auto templates = MenuByIdOf(MainMenuState(c));
    for (int id : {815, 850})
        EXPECT_TRUE(templates.at(id).enabled) << id;
    EXPECT_FALSE(templates.at(853).enabled);
    EXPECT_FALSE(templates.at(885).enabled);
    c.rights = 2;
    EXPECT_FALSE(MenuByIdOf(MainMenuState(c)).at(885).enabled) << "the check needs right 64 as well";
    EXPECT_FALSE(MenuByIdOf(MainMenuState(c)).at(850).enabled) << "worksheet layouts need right 4";
    // Rights are bits in a mask: 2 alone was refused for 885 above, 2 | 64 = 66 passes.
    c.rights = 2 | 64;
    EXPECT_TRUE(MenuByIdOf(MainMenuState(c)).at(885).enabled);
    EXPECT_FALSE(MenuByIdOf(MainMenuState(c)).at(868).enabled);
    c.usersFolder = true;
    c.catalogueView = c.itemsView = c.quantitiesWindow = c.sheetsWindow = c.drawingWindow = true;
    auto windows = MenuByIdOf(MainMenuState(c));
    EXPECT_TRUE(windows.at(868).enabled);
    for (int id : {825, 817, 829, 801, 869})
        EXPECT_TRUE(windows.at(id).checked) << id;
}

TEST(MainMenuState, TheNestReportSettingsAndLabelLayoutsAreShownAndRunOnlyWithTheTemplateRight)
{
    MenuConditions c = OpenNamedJobWithEverything();
    // The second value is 0xfffffffb, every right except 4. Together the two show that right 4 is
    // enough and that no other right replaces it.
    for (unsigned rights : {4u, 0xffffffffu & ~4u}) {
        c.rights = rights;
        const auto shown = MenuByIdOf(ShownMenuState(c));
        const bool expected = (rights & 4u) != 0;
        for (int id : {814, 816}) {
            // Without the right the row is still listed, only disabled. ASSERT stops here before
            // at() could throw.
            ASSERT_EQ(shown.count(id), 1u) << id << " is in the menu";
            EXPECT_EQ(shown.at(id).enabled, expected) << id << " with rights " << rights;
            EXPECT_EQ(CommandAllowed(c, id), expected) << id << " with rights " << rights;
        }
    }
}

TEST(MainMenuState, CommandsWithoutActionAreLeftOutAndRefused)
{
    // What this program does not offer yet; everything else in the rule is built. The help index stays
    // out for good.
    const std::vector<int> withoutAction = {
        810, 811, 812, 813,
        848,
    };
    const auto listed = CommandsWithoutAction();
    // The vectors compare in order as well as content, so a command that gains an action must
    // leave both lists.
    EXPECT_EQ(std::vector<int>(listed.begin(), listed.end()), withoutAction);

    const MenuConditions c = OpenNamedJobWithEverything();
    const auto shown = MenuByIdOf(ShownMenuState(c));
    for (int id : withoutAction) {
        EXPECT_EQ(shown.count(id), 0u) << id << " is not in the menu to be enabled";
        EXPECT_FALSE(CommandAllowed(c, id)) << id;
    }
    // Everything the menu shows passes its rule with a named job and every right, and may run.
    for (const MenuItemState& item : ShownMenuState(c)) {
        // No window is open and no run is on here, so a new row that depends on either would fail
        // this loop.
        EXPECT_TRUE(item.enabled) << item.id;
        EXPECT_TRUE(CommandAllowed(c, item.id)) << item.id;
    }
    for (int built : {857, 868, 885})
        EXPECT_EQ(shown.count(built), 1u) << built;
    for (int built : {828, 832, 849, 876, 880, 887})
        EXPECT_TRUE(CommandAllowed(c, built)) << built;
    EXPECT_TRUE(CommandAllowed(c, CmdTablePrintList));
    // The rule still guards what is built: a posted save of an unnamed job is refused.
    MenuConditions unnamed = c;
    unnamed.named = false;
    EXPECT_FALSE(CommandAllowed(unnamed, 805));
    EXPECT_TRUE(CommandAllowed(unnamed, 806));
    EXPECT_TRUE(CommandAllowed(unnamed, 838));
    EXPECT_TRUE(CommandAllowed(unnamed, 980));
    // Without the users folder the password command is refused, and the database check needs both rights.
    MenuConditions single = c;
    single.usersFolder = false;
    // Right 2 without 64 refuses 885, while 868 fails for want of the users folder.
    single.rights = 2;
    EXPECT_FALSE(CommandAllowed(single, 868));
    EXPECT_FALSE(CommandAllowed(single, 885));
}

} // namespace
