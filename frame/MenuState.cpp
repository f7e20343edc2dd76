#include "frame/MenuState.h"

#include <algorithm>

namespace {

// The rows of the enabling rule: each row's ids share one condition.
enum class MenuRule {
    NotRun, JobNotRun, Save, SaveAs, Job, JobNoEditorNotRun, JobSheetsNotRun, JobContentNotRun, JobItemsNotRun,
    Templates, SharedData, DatabaseCheck, UsersFolder, Always
};

struct MenuRuleRow {
    MenuRule rule;
    std::initializer_list<int> ids;
};

const MenuRuleRow MenuRuleRows[] = {
    {MenuRule::NotRun, {802, 803, 875, 834, 822, 824, 828, 871, 919}},
    {MenuRule::JobNotRun, {804}},
    {MenuRule::Save, {805}},
    {MenuRule::SaveAs, {806}},
    {MenuRule::Job, {807, 817, 818, 829, 830, 858, 872, 874}},
    {MenuRule::JobNotRun, {808, 809, 866, 867, 873, 878, 882}},
    {MenuRule::JobNoEditorNotRun, {801, 821}},
    {MenuRule::JobSheetsNotRun, {823}},
    {MenuRule::JobContentNotRun, {855}},
    {MenuRule::JobItemsNotRun, {856}},
    {MenuRule::Templates, {814, 815, 816, 819, 826, 827, 850, 881}},
    {MenuRule::SharedData, {853, 859, 861, 862}},
    {MenuRule::DatabaseCheck, {885}},
    {MenuRule::UsersFolder, {868}},
    {MenuRule::Always, {857, 863, 864, 865, 869, 879}},
};

constexpr unsigned MenuRightSharedData = 2;
constexpr unsigned MenuRightTemplates = 4;
constexpr unsigned MenuRightDatabaseCheck = 64;

bool RulePasses(MenuRule rule, const MenuConditions& c)
{
    switch (rule) {
    case MenuRule::NotRun: return !c.run;
    case MenuRule::JobNotRun: return c.job && !c.run;
    case MenuRule::Save: return c.job && c.editable && (c.items || c.sheets) && c.named && !c.run;
    case MenuRule::SaveAs: return c.job && c.editable && !c.run;
    case MenuRule::Job: return c.job;
    case MenuRule::JobNoEditorNotRun: return c.job && !c.run && !c.itemEditor;
    case MenuRule::JobSheetsNotRun: return c.job && c.sheets && !c.run;
    case MenuRule::JobContentNotRun: return c.job && (c.items || c.sheets) && !c.run;
    case MenuRule::JobItemsNotRun: return c.job && c.items && !c.run;
    case MenuRule::Templates: return (c.rights & MenuRightTemplates) != 0;
    case MenuRule::SharedData: return (c.rights & MenuRightSharedData) != 0;
    case MenuRule::DatabaseCheck:
        return (c.rights & (MenuRightSharedData | MenuRightDatabaseCheck)) == (MenuRightSharedData | MenuRightDatabaseCheck);
    case MenuRule::UsersFolder: return c.usersFolder;
    case MenuRule::Always: return true;
    }
    return false;
}

bool CheckedBy(int id, const MenuConditions& c)
{
    switch (id) {
    case 801: return c.sheetsWindow;
    case 817: return c.itemsView;
    case 829: return c.quantitiesWindow;
    case 825: return c.catalogueView;
    case 869: return c.drawingWindow;
    case 821: return c.run;
    default: return false;
    }
}

// Everything the menu offers that this program cannot do yet: the frame takes these items out of its menu
// as it builds it, and each later piece of the frame takes its commands off this list, which brings them
// back. The catalogue view (825) and the window commands are not in the rule. The help index (848) stays
// out for good: the one help file opens from Help Topics.
const int NoActionCommands[] = {
    810, 811, 812, 813,
    848,
};

} // namespace

std::vector<MenuItemState> MainMenuState(const MenuConditions& conditions)
{
    std::vector<MenuItemState> state;
    for (const MenuRuleRow& row : MenuRuleRows) {
        const bool enabled = RulePasses(row.rule, conditions);
        for (int id : row.ids)
            state.push_back({id, enabled, CheckedBy(id, conditions)});
    }
    // The catalogue view is always offered; only its check follows the window.
    state.push_back({825, true, conditions.catalogueView});
    return state;
}

bool RecentJobsEnabled(const MenuConditions& conditions)
{
    return !conditions.run;
}

bool ProcessesEnabled(const MenuConditions& conditions)
{
    return conditions.job && !conditions.run;
}

std::span<const int> CommandsWithoutAction()
{
    return NoActionCommands;
}

bool HasNoAction(int id)
{
    return std::find(std::begin(NoActionCommands), std::end(NoActionCommands), id) != std::end(NoActionCommands);
}

std::vector<MenuItemState> ShownMenuState(const MenuConditions& conditions)
{
    std::vector<MenuItemState> state = MainMenuState(conditions);
    state.erase(std::remove_if(state.begin(), state.end(), [](const MenuItemState& item) { return HasNoAction(item.id); }),
                state.end());
    return state;
}

bool CommandAllowed(const MenuConditions& conditions, int id)
{
    if (HasNoAction(id))
        return false;
    if (id >= CmdRecentJobFirst && id <= CmdRecentJobLast)
        return RecentJobsEnabled(conditions);
    if (id >= CmdProcessFirst && id <= CmdProcessLast)
        return ProcessesEnabled(conditions);
    for (const MenuItemState& item : MainMenuState(conditions))
        if (item.id == id)
            return item.enabled;
    return true;
}
