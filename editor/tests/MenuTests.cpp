// The editor's menus, tool bars and command routing: every id of the three menu bars and the bars
// reaches its word or action, the ids whose actions are still to come are left out (each later step
// empties its share of that list), the enable rules by drafting state, the layer and ratio choices, and a
// draw button that behaves as the typed word.

#include "EditorTestKit.h"

#include "controls/ComboBox.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "editor/EditorMenus.h"
#include "tables/further/LayerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace editortest;

namespace {

// Every command id of a menu and its popups.
void MenuIdsOf(HMENU menu, std::set<int>& ids)
{
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            MenuIdsOf(sub, ids);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1))
            ids.insert(static_cast<int>(id));
    }
}

MenuItemState MenuStateOf(const std::vector<MenuItemState>& states, int id)
{
    for (const MenuItemState& s : states)
        if (s.id == id)
            return s;
    return {id, true, false};
}

class MenusOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        EditorSettings::setPreselect(true);
        job = std::make_unique<Job>();
        f = std::make_unique<EditorFrame>();
    }
    void TearDown() override
    {
        f.reset();
        job.reset();
    }
    PartEditor& open(int mode)
    {
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 400, 300));
        item = AddToJob(*job, KitItem("menus", {part}));
        PartEditRequest request(item, 0, nullptr);
        request.job = job.get();
        request.askFileName = 0;
        request.initialMode = mode;
        return *f->open(request);
    }
    std::unique_ptr<Job> job;
    std::unique_ptr<EditorFrame> f;
    JobItem* item = nullptr;
};

}  // namespace

TEST(EditorMenuRules, WhatIsStillToComeIsListedByWhoBringsIt)
{
    std::map<std::string, std::vector<int>> byOwner;
    for (int id : DisabledToComeIds())
        byOwner[FindMenuRoute(id)->owner].push_back(id);
    const std::map<std::string, std::vector<int>> expected = {};
    EXPECT_EQ(byOwner, expected);
    // Each id is routed once; the draw words are there and enabled.
    std::set<int> seen;
    for (const MenuRoute& route : EditorMenuRoutes())
        EXPECT_TRUE(seen.insert(route.id).second) << route.id;
    for (int id : {9860, 9862, 9901, 9902, 9881, 9883, 9884, 9885, 9886, 9853})
        EXPECT_EQ(FindMenuRoute(id)->kind, MenuRouteKind::Word) << id;
}

TEST(EditorMenuRules, TheEnableTableForInspectionDraftingAndSlicing)
{
    struct Case {
        const char* name;
        int state, mode;
        bool picked, clipboard;
        // 9850, 9852, 9221, 9222, 9865, 9859 enabled; 9824 checked
        bool cut, paste, rulers, grid, bar, erase, slicing;
    };
    const Case cases[] = {
        {"inspection", 0, ModeSelect, false, false, false, false, true, false, false, false, false},
        {"drafting", 1, ModeDrafting, true, true, true, true, true, true, true, true, false},
        {"one command", -1, ModeDrafting, true, false, true, false, true, false, true, false, false},
        {"slicing", 0, ModeSlice, false, true, false, true, false, false, false, false, true},
    };
    for (const Case& k : cases) {
        MenuFacts facts;
        facts.draftingState = k.state;
        facts.mode = k.mode;
        facts.itemsPicked = k.picked;
        facts.clipboardFilled = k.clipboard;
        const auto states = EditorMenuState(facts);
        EXPECT_EQ(MenuStateOf(states, 9850).enabled, k.cut) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9851).enabled, k.cut) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9852).enabled, k.paste) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9221).enabled, k.rulers) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9222).enabled, k.grid) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9865).enabled, k.bar) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9859).enabled, k.erase) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9824).checked, k.slicing) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9937).enabled, k.paste) << k.name;
        EXPECT_EQ(MenuStateOf(states, 9947).enabled, k.paste) << k.name;
        // The page layout is always offered: it has no rule.
        for (int id : {9931})
            EXPECT_TRUE(std::none_of(states.begin(), states.end(), [id](const MenuItemState& st) { return st.id == id; }))
                << k.name << " " << id;
        EXPECT_FALSE(MenuStateOf(states, 9224).enabled) << k.name << ": no split part";
        EXPECT_FALSE(MenuStateOf(states, 9920).enabled) << k.name;
        EXPECT_FALSE(MenuStateOf(states, 9833).enabled) << k.name;
        EXPECT_TRUE(MenuStateOf(states, 9860).enabled) << k.name;
    }
}

TEST(EditorMenuRules, TheLayerChoiceRunsFromNoneToTheUncutEntryAndTheRatiosFromTwoToTwelve)
{
    const std::string cut = DictionaryString(3426), uncut = DictionaryString(43);
    auto entries = LayerChoiceEntries({});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().text, "None");
    EXPECT_EQ(entries.front().data, 0);
    EXPECT_EQ(entries.back().text, uncut);
    EXPECT_EQ(entries.back().data, -1);
    entries = LayerChoiceEntries({{1, "Marking", true, true}, {2, "Outer", true, false}, {3, "Spare", false, false}});
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].text, cut + ": Outer");
    EXPECT_EQ(entries[1].data, 2);
    EXPECT_EQ(entries[2].text, uncut + ": Marking");
    EXPECT_EQ(entries[3].data, -1);

    // From the table: an emptied slot keeps the positions after it; the off layer stays out.
    LayerTable table;
    table.add(new LayerToolAssignment("", "CT1", "Outer"));
    const int gone = table.add(new LayerToolAssignment("", "NT0", "Old"));
    auto* marking = new LayerToolAssignment("", "MT4", "Marking");
    marking->recordKind = LayerKindUncut;
    table.add(marking);
    auto* spare = new LayerToolAssignment("", "CT1", "Spare");
    spare->enabled = 0;
    table.add(spare);
    table.add(new LayerToolAssignment("", "CT1", "Inner"));
    table.removeRecord(gone);
    EXPECT_TRUE(LayerChoiceSources(nullptr).empty());
    entries = LayerChoiceEntries(LayerChoiceSources(&table));
    std::vector<std::pair<std::string, int>> shown;
    for (const LayerChoiceEntry& entry : entries)
        shown.emplace_back(entry.text, entry.data);
    const std::vector<std::pair<std::string, int>> expected = {
        {"None", 0}, {cut + ": Outer", 1}, {cut + ": Inner", 5}, {uncut + ": Marking", 3}, {uncut, -1}};
    EXPECT_EQ(shown, expected);
    const auto ratios = RatioChoiceEntries();
    ASSERT_EQ(ratios.size(), 11u);
    EXPECT_EQ(ratios.front(), "1:2");
    EXPECT_EQ(ratios.back(), "1:12");
}

TEST_F(MenusOnScreen, EveryMenuAndBarIdReachesItsWordOrAction)
{
    PartEditor& editor = open(ModeDrafting);
    std::set<int> ids;
    for (Menu* menu : editor.menus)
        MenuIdsOf(menu->handle(), ids);
    for (ToolBar* bar : editor.toolBars)
        for (int i = 0; i < bar->itemCount(); ++i)
            if (bar->item(i)->id() > 0)
                ids.insert(bar->item(i)->id());
    EXPECT_GT(ids.size(), 100u);
    // Only commands that act are shown: the ids still to come are absent from the menus and the bars, and
    // each of the others is routed to a word or an action.
    for (int id : DisabledToComeIds())
        EXPECT_EQ(ids.count(id), 0u) << id;
    for (int id : {9224, 9894, 9807})
        EXPECT_EQ(ids.count(id), 1u) << id;
    std::vector<std::string> log;
    editor.routeLog = &log;
    std::vector<std::string> expected;
    for (int id : ids) {
        const MenuRoute* route = FindMenuRoute(id);
        ASSERT_NE(route, nullptr) << id;
        EXPECT_NE(route->kind, MenuRouteKind::ToCome) << id;
        // The zoom ids are the canvas's own.
        if (id == 3800 || id == 3801 || id == 3802)
            continue;
        PostMessageA(editor.handle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        expected.push_back(std::to_string(id) + " " + route->word);
    }
    PumpMessages(50);
    editor.routeLog = nullptr;
    EXPECT_EQ(log, expected);
}

TEST_F(MenusOnScreen, EraseOnlyWhileDraftingAndTheBarsChoices)
{
    PartEditor& editor = open(ModeSelect);
    PartCanvas& c = *editor.canvas;
    ASSERT_EQ(editor.draftingState, StateInspection);
    const int steps = c.undoHistory.count();
    SendMessageA(editor.handle(), WM_COMMAND, CmdDeletePicked, 0);
    EXPECT_EQ(c.undoHistory.count(), steps);
    editor.startOneCommand();
    ASSERT_EQ(editor.draftingState, StateOneCommand);
    SendMessageA(editor.handle(), WM_COMMAND, CmdDeletePicked, 0);
    EXPECT_EQ(c.undoHistory.count(), steps);
    EXPECT_FALSE(c.currentCommand.word.equalsNoCase("erase"));

    ASSERT_NE(editor.layerChoice, nullptr);
    ASSERT_EQ(editor.layerChoice->count(), 2);
    EXPECT_STREQ(editor.layerChoice->itemText(0).c_str(), "None");
    EXPECT_EQ(editor.layerChoice->itemData(0), 0);
    EXPECT_EQ(editor.layerChoice->itemData(1), -1);
    ASSERT_NE(editor.ratioCombo, nullptr);
    EXPECT_EQ(editor.ratioCombo->count(), 11);
    EXPECT_EQ(editor.ratioCombo->getCurSel(), 1);
    // The bars draw the editor's own images first and the shared ones after them: the line button its own
    // image 3, cut the shared scissors (3).
    for (ToolBar* bar : editor.toolBars)
        EXPECT_EQ(bar->leadingImageCount(), EditorImageCount);
    ToolBar* draw = editor.toolBars[0];
    ToolBar* edit = editor.toolBars[1];
    EXPECT_EQ(draw->item(draw->indexOf(9860))->image(), 3);
    EXPECT_EQ(edit->item(edit->indexOf(9850))->image(), EditorImageCount + 3);
    EXPECT_GT(edit->imageCount(), EditorImageCount + 10);
    // Choosing the last layer entry makes -1 the layer of new geometry.
    editor.layerChoice->setCurSel(1);
    SendMessageA(editor.handle(), WM_COMMAND, MAKEWPARAM(LayerChoiceId, 1), 0);
    EXPECT_EQ(c.currentLayer, -1);
}

TEST_F(MenusOnScreen, EraseTakesWhatIsPickedInOneUndoStepAndLeftWithoutAPickChangesNothing)
{
    PartEditor& editor = open(ModeDrafting);
    PartCanvas& c = *editor.canvas;
    ASSERT_EQ(editor.draftingState, StateDrafting);
    const int steps = c.undoHistory.count();
    // Nothing picked: the erase waits for a pick; left there, the part is as it was.
    editor.currentPart()->checkFlags = CheckClean;
    SendMessageA(editor.handle(), WM_COMMAND, CmdDeletePicked, 0);
    EXPECT_TRUE(c.currentCommand.word.equalsNoCase("erase"));
    c.finishStep(0);
    EXPECT_EQ(c.undoHistory.count(), steps);
    EXPECT_EQ(editor.currentPart()->checkFlags, CheckClean);
    // Picked first: erased at once, one step back.
    c.enterCommand("a");
    ASSERT_EQ(c.pickedItems.count(), 1);
    SendMessageA(editor.handle(), WM_COMMAND, CmdDeletePicked, 0);
    EXPECT_EQ(c.workingPart->islandCount(), 0);
    ASSERT_EQ(c.undoHistory.count(), steps + 1);
    EXPECT_NE(std::string(c.latestUndoForPart()->actionText.c_str()).find(DictionaryString(2429)), std::string::npos);
    c.undo(0, 1);
    EXPECT_EQ(c.workingPart->islandCount(), 1);
    // Escape lets the picks go.
    c.enterCommand("a");
    ASSERT_EQ(c.pickedItems.count(), 1);
    SendMessageA(editor.handle(), WM_COMMAND, CmdLeaveCommand, 0);
    EXPECT_EQ(c.pickedItems.count(), 0);
    EXPECT_EQ(c.workingPart->islandCount(), 1);
}

TEST_F(MenusOnScreen, TheCommandBarSwitchHoldsWhenTheDraftingModeIsEnteredAgain)
{
    PartEditor& editor = open(ModeDrafting);
    PartCanvas& c = *editor.canvas;
    ASSERT_NE(c.commandBar, nullptr);
    auto barShown = [&c] { return IsWindowVisible(c.commandBar->handle()) != FALSE; };
    ASSERT_TRUE(barShown());
    SendMessageA(editor.handle(), WM_COMMAND, 9865, 0);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(MenuStateOf(EditorMenuState(editor.menuFacts()), 9865).checked);
    // Picking elements begins the command mode again: the bar stays as the user left it.
    SendMessageA(editor.handle(), WM_COMMAND, CmdDraftingPick, 0);
    EXPECT_FALSE(barShown());
    SendMessageA(editor.handle(), WM_COMMAND, 9865, 0);
    EXPECT_TRUE(barShown());
    EXPECT_TRUE(MenuStateOf(EditorMenuState(editor.menuFacts()), 9865).checked);
}

TEST_F(MenusOnScreen, ADrawButtonAndTheTypedWordGiveEqualParts)
{
    PartEditor& editor = open(ModeDrafting);
    PartCanvas& c = *editor.canvas;
    auto draw = [&](bool byButton, double x) {
        if (byButton)
            SendMessageA(editor.handle(), WM_COMMAND, 9901, 0);
        else
            c.enterCommand("rectangle");
        for (const std::string& line : {std::to_string(x) + ",0", std::to_string(x + 60) + ",40", std::string("5")})
            c.enterCommand(line.c_str());
        return c.workingPart->island(c.workingPart->islandCount() - 1);
    };
    Island* typed = draw(false, 1000);
    Island* pressed = draw(true, 2000);
    ASSERT_NE(typed, pressed);
    pressed->move(Point3(-1000, 0, 0));
    EXPECT_TRUE(typed->sameAs(*pressed, false));
    // In inspection the word starts nothing.
    editor.toggleDrafting(1, 0);
    ASSERT_EQ(editor.draftingState, StateInspection);
    const int before = c.workingPart->islandCount();
    SendMessageA(editor.handle(), WM_COMMAND, 9901, 0);
    EXPECT_FALSE(c.currentCommand.word.equalsNoCase("rectangle"));
    EXPECT_EQ(editor.mode, ModeSelect);
    EXPECT_EQ(c.workingPart->islandCount(), before);
    // Nor does the engine itself: the editor stays inspecting and typed points go nowhere.
    c.startCommand("rectangle");
    EXPECT_FALSE(c.currentCommand.word.equalsNoCase("rectangle"));
    EXPECT_EQ(editor.mode, ModeSelect);
    for (const char* line : {"0,0", "60,40", "5"})
        c.enterCommand(line);
    EXPECT_EQ(c.workingPart->islandCount(), before);
}
