// The machine set-up window and a machine's general and web cut pages on the test display, on a scratch
// database of three machines in two groups: the default machine's refusals, regrouping, deletion down to
// one machine, a copy renamed through its general page (the bad name refused, the missing folder made), a
// rename moving the folder, OK refused without a default machine writing nothing, Cancel restoring, and
// the pages' corner and web cut rules. With SCREENSHOT_DIR set each window is photographed.

#include "MachineScreenKit.h"

#include "controls/PropertySheet.h"
#include "database/Setup.h"
#include "database/TablePrintout.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MachineListWindow.h"
#include "tables/machines/MachinePages.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace machinetest;

namespace {

// A control the dialog doesn't have reads as disabled too, because IsWindowEnabled answers FALSE
// for the null handle GetDlgItem then gives.
bool ItemEnabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The first step: the window shows, its handle kept.
ModalScript::Step WindowShown(MachineListWindow& window, HWND& handle)
{
    // Both references are read when the step runs, long after this function has returned, so the
    // window and the handle variable must outlive the script.
    return [&window, &handle] {
        handle = window.handle();
        // Answering false keeps the script at this step. The handle alone is not enough, since a
        // window can exist for a while before it is visible.
        return handle && IsWindowVisible(handle);
    };
}

// A step for the machine's property sheet once it shows: the name edit's text kept (when asked), the new
// name typed, and OK pressed.
ModalScript::Step RenameOnGeneralPage(HWND& window, const char* newName, std::string* shownName)
{
    // The window handle is captured by reference because the tests build their whole script before
    // the window opens: at that moment the handle is still null, and WindowShown fills it later.
    // The two pointers are copied, so what they point at must live until the script has run.
    return [&window, newName, shownName] {
        HWND sheet = NestedDialog(window);
        HWND name = sheet ? DescendantItem(sheet, MachineGeneralPage::ItemName) : nullptr;
        // Null covers both a sheet that is not up yet and a general page whose edit is not made
        // yet; either way the step is tried again.
        if (!name)
            return false;
        // Callers that pass null skip the photograph as well, so a second rename in the same test
        // does not overwrite the first picture.
        if (shownName) {
            *shownName = WindowText(name);
            SaveScreenshot("machine_general_page");
        }
        SetWindowTextA(name, newName);
        // Posted rather than sent: OK may refuse the name with a message or close the sheet, and
        // neither should happen while this step is still on the stack.
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    };
}

class MachineSetupOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the saving below needs its database folder and the
        // loading needs its database.
        MachinePageTest::SetUp();
        for (const char* name : {"Laser", "Plasma", "Router"}) {
            Machine machine;
            machine.name = name;
            // The tests lean on this 3000: one changes it in memory and expects Cancel to bring it
            // back, another expects to find it in a copied machine's file.
            machine.sizeX = 3000;
            machine.ensureDefaultTools();
            // Each machine has to be on disk before the three are loaded below. A result of 1
            // means written; saving without the right to change gives 0.
            ASSERT_EQ(machine.saveToFolder(true), 1) << name;
        }
        LoadThreeMachinesInTwoGroups(*db);
    }

    // Looks the machine up afresh on each call and gives null for an unknown name, so a test need
    // not hold a pointer across a deletion or a reload.
    Machine* named(const char* name) { return db->findMachine(name) >= 0 ? db->machine(db->findMachine(name)) : nullptr; }
    MachineGroup* group(const char* name)
    {
        MachineGroups& groups = MachineGroupsOf(*db);
        return groups.indexOf(name) >= 0 ? groups.group(groups.indexOf(name)) : nullptr;
    }
    // Every file of the database folder with its bytes.
    std::map<std::string, std::string> disk() const
    {
        // Keyed by relative path, so comparing two of these maps shows a file added, removed or
        // altered. Folders holding no files do not appear in it.
        std::map<std::string, std::string> files;
        for (const std::string& file : allFiles())
            files[file] = bytesOf(file.c_str());
        return files;
    }
};

TEST_F(MachineSetupOnScreen, TheDefaultMachineIsKeptMachinesRegroupAndOkWritesWhatTheWindowShows)
{
    // The middle step drives the tree directly, and its order matters: the refusals need Laser as
    // default machine, the drop needs Plasma still in Cutting, and the deletions come last because
    // they leave Laser alone for the button test.
    MachineListWindow window(&host);
    HWND h = nullptr;
    // The two flags expected to end false start true, and the others start false, so a step that
    // never ran cannot pass for a good result. deleteOffAtOne holds whether the Delete button is
    // enabled, hence false is the wanted value.
    bool laserChecked = false, laserSelected = false, deleteOn = false, deleteOffAtOne = true, ownGroupDrop = true;
    int groupNodes = 0;
    ModalScript script;
    script.then(WindowShown(window, h));
    script.then([&] {
        MachineGroupTree* tree = window.tree();
        Machine* laser = named("Laser");
        TreeItem* laserNode = tree->machineNode(group("Cutting"), laser);
        laserChecked = laserNode && laserNode->isChecked();
        laserSelected = tree->selectedMachine() == laser;
        deleteOn = ItemEnabled(h, MachineListWindow::ItemDelete);
        // A node without a parent is a group and machines hang below one, so this counts the
        // groups shown: Cutting and Other make 2.
        for (TreeItem* node : tree->itemArray())
            groupNodes += node->parent() == nullptr ? 1 : 0;
        SaveScreenshot("machine_setup_window");

        // All three calls aim at the default machine or the group holding it, and must leave both
        // in place: the lines below still look up Cutting and select Laser in it.
        tree->deleteMachine(laser);
        tree->removeGroup(group("Cutting"));
        tree->removeMachineFromGroup(laser, group("Cutting"));
        // A drop on the machine's own group is not offered; on the other group it moves the machine.
        TreeItem* plasmaNode = tree->machineNode(group("Cutting"), named("Plasma"));
        ownGroupDrop = plasmaNode && tree->canDropOn(*plasmaNode, *tree->groupNode(group("Cutting")));
        // canDropOn is asked before confirmDrop, so a move that is wrongly not offered does not
        // happen and shows up later as Plasma missing from Other.
        if (plasmaNode && tree->canDropOn(*plasmaNode, *tree->groupNode(group("Other"))))
            tree->confirmDrop(*plasmaNode, *tree->groupNode(group("Other")));

        tree->deleteMachine(named("Router"));
        tree->deleteMachine(named("Plasma"));
        tree->select(tree->machineNode(group("Cutting"), laser));
        // The deletions came from the script and not from the window's buttons, so the button
        // states are brought up to date before Delete is read.
        window.updateButtons();
        deleteOffAtOne = ItemEnabled(h, MachineListWindow::ItemDelete);
        return true;
    });
    script.then([&] {
        ClickItem(h, IDOK);
        return true;
    });
    // Lives until the end of the test: it answers Yes to whatever the tree asks during the run and
    // keeps the texts that MessageWasShown searches afterwards.
    Messages shown(AnswerYes);
    // The script is started before run, because run does not return until the window closes and
    // the steps have to be carried out inside its message loop.
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(laserChecked) << "the default machine is ticked";
    EXPECT_TRUE(laserSelected);
    EXPECT_EQ(groupNodes, 2);
    EXPECT_TRUE(deleteOn) << "three machines";
    EXPECT_FALSE(deleteOffAtOne) << "the last machine cannot be deleted";
    EXPECT_FALSE(ownGroupDrop);
    EXPECT_TRUE(MessageWasShown("The default machine cannot be deleted: 'Laser'"));
    EXPECT_TRUE(MessageWasShown("The default machine cannot be removed."));
    EXPECT_FALSE(exists("Router.mch")) << "deleting removes the folder at once";
    EXPECT_FALSE(exists("Plasma.mch"));

    // What OK wrote reads back through the machine and group classes.
    MachineGroups& groups = MachineGroupsOf(*db);
    // The groups in memory are dropped first, so whatever the following loads find can only have
    // come from the files.
    groups.groups.deleteAllObjects();
    ASSERT_EQ(db->loadMachines(), 1);
    ASSERT_EQ(groups.load(1), 1);
    ASSERT_NE(group("Cutting"), nullptr);
    EXPECT_EQ(group("Cutting")->indexOf("Laser"), 0);
    ASSERT_NE(group("Other"), nullptr);
    EXPECT_EQ(group("Other")->machineNames.size(), 2u) << "Plasma moved there; the deleted machines' names stay";
    EXPECT_EQ(group("Other")->indexOf("Router"), -1);
    EXPECT_EQ(group("Cutting")->indexOf("Plasma"), -1) << "a drop removes the machine from its old group";
    // An index into the machines just loaded: Laser is the one machine left, so it stands at 0.
    EXPECT_EQ(db->setup().currentMachine, 0);
}

TEST_F(MachineSetupOnScreen, OkWithoutADefaultMachineWritesNothingAndCancelRestoresTheDisk)
{
    // Taken before the window is made, so anything that opening it wrote would count as a
    // difference too.
    const auto before = disk();
    MachineListWindow window(&host);
    HWND h = nullptr;
    bool stayedOpen = false, unchangedAfterRefusal = false;
    ModalScript script;
    script.then(WindowShown(window, h));
    script.then([&] {
        MachineGroupTree* tree = window.tree();
        // Three kinds of change are made in memory, a group's members, a machine's size and the
        // default machine, and each has its own expectation after Cancel.
        tree->addMachineToGroup(group("Other"), named("Plasma"));
        named("Laser")->sizeX = 1234;
        tree->makeDefault(tree->machineNode(group("Other"), named("Router")));
        // Opening made a machine current; the guard is for a set-up that has lost it since.
        db->setup().currentMachine = -1;
        ClickItem(h, IDOK);
        return true;
    });
    script.then([&] {
        // Looked at in a step of its own, after OK was handled and before Cancel closes the
        // window. The disk is compared here as well, so the refusal is judged apart from what
        // Cancel does.
        stayedOpen = IsWindow(h) && IsWindowVisible(h);
        unchangedAfterRefusal = disk() == before;
        ClickItem(h, IDCANCEL);
        return true;
    });
    Messages shown;
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(MessageWasShown("Please choose a default machine (tick its box) first."));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(unchangedAfterRefusal) << "a refused OK writes nothing";
    EXPECT_TRUE(disk() == before);
    ASSERT_NE(named("Laser"), nullptr);
    EXPECT_EQ(named("Laser")->sizeX, 3000) << "Cancel read the machines back";
    EXPECT_GE(group("Cutting")->indexOf("Plasma"), 0) << "and the groups";
    EXPECT_STREQ(db->setup().machineName.c_str(), "Laser") << "and the default machine";
    // The setup holds the default machine both by name and by index; after Cancel the two must
    // agree again.
    EXPECT_EQ(db->setup().currentMachine, db->findMachine("Laser"));
}

TEST_F(MachineSetupOnScreen, GroupsNamingOnlyMachinesThatAreGoneTakeTheMachinesIn)
{
    MachineGroups& groups = MachineGroupsOf(*db);
    groups.groups.deleteAllObjects();
    // The group belongs to the list once added, and deleteAllObjects below frees it, so the
    // pointer is not used after the save.
    auto* stale = new MachineGroup("Old");
    stale->machineNames.push_back(String("Gone"));
    groups.add(stale);
    ASSERT_EQ(groups.save(), 1);
    // Without this the group made above would still be in memory and the load would not be tested
    // on the file alone.
    groups.groups.deleteAllObjects();
    ASSERT_EQ(groups.load(1), 1);
    int grouped = 0;
    for (const char* name : {"Laser", "Plasma", "Router"})
        for (MachineGroup* group : groups.groups)
            grouped += group && group->indexOf(name) >= 0 ? 1 : 0;
    EXPECT_EQ(grouped, 3) << "every machine is shown in a group";
}

namespace {

// The printout the set-up window's report button hands to the print window, kept.
std::string& ShownReport()
{
    // A static, because the print hook below captures nothing and so cannot reach a local of the
    // test. It outlasts a test, which is why the test empties it first.
    static std::string text;
    return text;
}

}  // namespace

TEST_F(MachineSetupOnScreen, WithoutTheRightToChangeOnlyTheToolTablesWindowAndTheReportOpen)
{
    // Set before the window is made, so the window is built and opened without the right.
    mayChange() = false;
    ShownReport().clear();
    // The hooks are shared by the whole program, so the old ones are kept here and put back after
    // the run.
    const TablePrintHooks savedPrinting = TheTablePrintHooks();
    // Stands in for the print window: it keeps the title and text joined by a bar and returns at
    // once, so no further window opens that the script would have to close.
    TheTablePrintHooks().show = [](Window*, const TablePrintout& printout) {
        ShownReport() = std::string(printout.title.c_str()) + "|" + printout.plainText().c_str();
        return true;
    };
    MachineListWindow window(&host);
    HWND h = nullptr;
    std::string title;
    std::map<int, bool> enabled;
    bool readOnly = false, toolTablesOpened = false;
    ModalScript script;
    script.then(WindowShown(window, h));
    script.then([&] {
        title = WindowText(h);
        for (int id : {MachineListWindow::ItemEdit, MachineListWindow::ItemToolTables, MachineListWindow::ItemNew,
                       MachineListWindow::ItemDelete, MachineListWindow::ItemCheck, MachineListWindow::ItemReport,
                       MachineListWindow::ItemAddGroup,
                       MachineListWindow::ItemRemoveGroup, MachineListWindow::ItemAddToGroup,
                       MachineListWindow::ItemRemoveFromGroup})
            enabled[id] = ItemEnabled(h, id);
        readOnly = window.tree()->isReadOnly();
        // Posted, because the tool tables window runs a loop of its own: a click that waited for
        // it would hold this step open and the next one could not close that window.
        PostMessageA(GetDlgItem(h, MachineListWindow::ItemToolTables), BM_CLICK, 0, 0);
        return true;
    });
    script.then([&] {
        HWND tables = NestedDialog(h);
        if (!tables)
            return false;
        // The machine's name in the title shows that the window opened for the default machine,
        // which is selected without the script choosing it.
        toolTablesOpened = WindowText(tables).find("Laser") != std::string::npos;
        ClickItem(tables, IDOK);
        return true;
    });
    // The set-up window is used again only once the nested one has gone, since a window is
    // disabled while a modal one is open above it.
    script.then([&] { return NestedDialog(h) == nullptr; });
    script.then([&] {
        ClickItem(h, MachineListWindow::ItemReport);
        ClickItem(h, IDCANCEL);
        return true;
    });
    const auto before = disk();
    Messages shown;
    script.start();
    window.run(1);
    // Put back right after the run and before the expectations, so that a failing one cannot leave
    // the missing right or the hook to the next test.
    mayChange() = true;
    TheTablePrintHooks() = savedPrinting;
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(title, "Machines (read only)");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(toolTablesOpened);
    // Both ways at once: the two named buttons must be enabled and each other one in the map
    // disabled. A failure prints the control's id.
    for (const auto& [id, on] : enabled)
        EXPECT_EQ(on, id == MachineListWindow::ItemToolTables || id == MachineListWindow::ItemReport) << id;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix: the title, the bar, then the first line of the text.
    EXPECT_EQ(ShownReport().rfind("Laser|Machine Settings\n", 0), 0u) << ShownReport();
    EXPECT_TRUE(disk() == before) << "nothing written";
}

TEST_F(MachineSetupOnScreen, ACopyIsRenamedOnItsGeneralPageAndARenameMovesTheFolder)
{
    MachineListWindow window(&host);
    HWND h = nullptr;
    std::string copyName;
    bool refusedWithPoint = false;
    ModalScript script;
    script.then(WindowShown(window, h));
    // New with Laser selected, answered Yes: a copy, and its property sheet.
    script.then([&] {
        // Posted, since New asks its question and then runs the property sheet; the step has to
        // end before the next one can work on that sheet.
        PostMessageA(GetDlgItem(h, MachineListWindow::ItemNew), BM_CLICK, 0, 0);
        return true;
    });
    script.then(RenameOnGeneralPage(h, "Laser.2", &copyName));
    script.then([&] {
        // OK was only posted by the step before, so the refusal may not have come yet; the script
        // stays here until its message has been shown.
        refusedWithPoint = MessageWasShown("The name may not contain these characters: :\n\n'.'");
        if (!refusedWithPoint)
            return false;
        HWND sheet = NestedDialog(h);
        // A sheet that closed in spite of the refusal must not hang the script: it goes on, and
        // the expectations on the folders tell of the failure.
        if (!sheet)
            return true;
        // The sheet stays open after a refusal with the refused text still in it, so only the name
        // is replaced before OK is pressed again.
        SetWindowTextA(DescendantItem(sheet, MachineGeneralPage::ItemName), "Laser 2");
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    script.then([&] { return NestedDialog(h) == nullptr; });
    // Router renamed: its folder moves.
    script.then([&] {
        MachineGroupTree* tree = window.tree();
        // Edit works on the selected machine, and the copy was the last one dealt with, so Router
        // has to be selected first.
        tree->select(tree->machineNode(group("Other"), named("Router")));
        PostMessageA(GetDlgItem(h, MachineListWindow::ItemEdit), BM_CLICK, 0, 0);
        return true;
    });
    script.then(RenameOnGeneralPage(h, "Router 2", nullptr));
    script.then([&] { return NestedDialog(h) == nullptr; });
    script.then([&] {
        ClickItem(h, IDOK);
        return true;
    });
    Messages shown(AnswerYes);
    script.start(40, 30000);
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(copyName, "Copy of Laser");
    EXPECT_TRUE(MessageWasShown("Make the new machine a copy of 'Laser'?"));
    EXPECT_TRUE(refusedWithPoint) << "the point is named between quotes";
    EXPECT_TRUE(exists("Laser 2.mch/MACHINE.BRX")) << "the missing folder is made, then written by OK";
    EXPECT_TRUE(exists("Router 2.mch/MACHINE.BRX"));
    EXPECT_FALSE(exists("Router.mch")) << "the folder moved";
    EXPECT_GE(group("Cutting")->indexOf("Laser 2"), 0) << "the copy joins its source's group";
    EXPECT_GE(group("Other")->indexOf("Router 2"), 0) << "the group follows the rename";
    Machine copy;
    // Read into a new machine from the renamed folder, so the 3000 proves what was written and not
    // what the window held in memory.
    ASSERT_EQ(copy.load(path("Laser 2.mch/").c_str()), 1);
    EXPECT_EQ(copy.sizeX, 3000);
}

// The tab texts of the sheet's tab control.
std::vector<std::string> SheetTabs(HWND sheet)
{
    std::vector<std::string> tabs;
    // SysTabControl32 is the window class of the common tab control. A null sheet or a sheet
    // without one leaves tab null, the loop does not run, and the answer is an empty list.
    HWND tab = sheet ? FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr) : nullptr;
    for (int i = 0; tab && i < int(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); ++i) {
        // Cleared for each tab, so an item that cannot be read gives an empty text and not the one
        // before it. Longer texts are cut to fit.
        char text[128] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tab, TCM_GETITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        tabs.push_back(text);
    }
    return tabs;
}

TEST_F(MachineSetupOnScreen, TheMarkingTextPageJoinsTheSheetOfAMachineWithATextTool)
{
    // The table is added to the machine in memory only, before the window is made, and is never
    // saved: the sheet must judge by the tools the machine holds now.
    auto* text = new ToolTable("Pen");
    text->stem = "PT1";
    text->tools.insertAt(new Tool("TI22", "Text height", 4.0, 0));
    named("Plasma")->toolTables.insertAt(text);
    MachineListWindow window(&host);
    HWND h = nullptr;
    std::vector<std::string> laserTabs, plasmaTabs;
    ModalScript script;
    // Adds three steps for one machine: open its sheet, read the tabs and cancel, then wait until
    // the sheet has gone. Without the last, the next machine's Edit would be pressed under an open
    // sheet.
    auto editStep = [&](const char* group, const char* machine, std::vector<std::string>& tabs) {
        // The two name pointers are copied because the parameters are gone when the step runs. The
        // tabs parameter is a reference, so capturing it reaches the caller's vector, which is
        // still there.
        script.then([&, group, machine] {
            window.tree()->select(window.tree()->machineNode(this->group(group), named(machine)));
            PostMessageA(GetDlgItem(h, MachineListWindow::ItemEdit), BM_CLICK, 0, 0);
            return true;
        });
        script.then([&] {
            HWND sheet = NestedDialog(h);
            // The sheet's window can exist before its tabs are in place, so an empty list means
            // waiting and not a sheet without pages.
            if (!sheet || SheetTabs(sheet).empty())
                return false;
            tabs = SheetTabs(sheet);
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            return true;
        });
        script.then([&] { return NestedDialog(h) == nullptr; });
    };
    script.then(WindowShown(window, h));
    editStep("Cutting", "Laser", laserTabs);
    editStep("Cutting", "Plasma", plasmaTabs);
    script.then([&] {
        ClickItem(h, IDCANCEL);
        return true;
    });
    script.start(40, 30000);
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(laserTabs, (std::vector<std::string>{"General", "NC", "Post Processor", "Remarks", "Features", "Web Cut",
                                                   "Rip Shear"}));
    EXPECT_EQ(plasmaTabs, (std::vector<std::string>{"General", "NC", "Post Processor", "Marking Text", "Remarks",
                                                    "Features", "Web Cut", "Rip Shear"}));
}

TEST_F(MachineSetupOnScreen, BlockPointLeavesTheOtherDiagonalWebCutsSpaceTheSizeAndTheToolOrderMoves)
{
    Machine machine;
    machine.name = "Laser";
    machine.startCorner = CornerTopLeft;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    machine.webCutCountX = 3;
    machine.webCutOn = 1;
    machine.webCutOption = 1;
    for (const char* stem : {"NT0", "CT1", "CT1#2"}) {
        // Gives NT0 the name NULL TOOL, CT1 the name Plasma and CT1#2 the name Plasma fine; the
        // order list below is expected to show these names and not the stems.
        auto* table = new ToolTable(std::string(stem) == "CT1" ? "Plasma" : std::string(stem) == "NT0" ? "NULL TOOL" : "Plasma fine");
        table->stem = stem;
        machine.toolTables.insertAt(table);
    }
    machine.toolOrder = {String("NT0"), String("CT1"), String("CT1#2")};
    machine.toolOrderOn = 1;
    PropertySheet sheet(&host, "Machine", PSH_NOAPPLYNOW, false);
    auto* general = new MachineGeneralPage(&sheet, machine);
    auto* webCut = new MachineWebCutPage(&sheet, machine);
    auto* nc = new MachineNcPage(&sheet, machine);
    // The order of adding sets the numbers used by selectPage below: general is 0, web cut 1 and
    // NC 2.
    sheet.addPage(general);
    sheet.addPage(webCut);
    sheet.addPage(nc);
    std::vector<bool> cornersOn;
    bool countsOn = false, spacingOff = false;
    ModalScript script;
    // A page has no window until it is first shown, so each page is waited for before its controls
    // are touched.
    script.then([&] { return general->handle() != nullptr; });
    script.then([&] {
        HWND page = general->handle();
        Choose(page, MachineGeneralPage::ItemEntry, "Block Point");
        SendMessageA(GetDlgItem(page, MachineGeneralPage::ItemFourthCorner), BM_CLICK, 0, 0);
        // Asked in the order bottom left, top left, bottom right, top right. With the start corner
        // at top left, that corner's own diagonal is barred and the other remains, which gives on,
        // off, off, on.
        for (int id : {MachineGeneralPage::ItemBottomLeft, MachineGeneralPage::ItemTopLeft,
                       MachineGeneralPage::ItemBottomRight, MachineGeneralPage::ItemTopRight})
            cornersOn.push_back(ItemEnabled(page, id));
        SendMessageA(GetDlgItem(page, MachineGeneralPage::ItemTopRight), BM_CLICK, 0, 0);
        sheet.selectPage(1, true);
        return true;
    });
    script.then([&] { return webCut->handle() != nullptr; });
    script.then([&] {
        HWND page = webCut->handle();
        // With webCutOption at 1 the user gives the counts and the spacing is worked out, so the
        // count is open to typing and the spacing is not.
        countsOn = ItemEnabled(page, MachineWebCutPage::ItemCountX);
        spacingOff = !ItemEnabled(page, MachineWebCutPage::ItemSpacingX);
        SaveScreenshot("machine_web_cut_page");
        sheet.selectPage(2, true);
        return true;
    });
    std::vector<std::string> orderLines;
    bool listOn = false;
    script.then([&] { return nc->handle() != nullptr; });
    script.then([&] {
        HWND list = GetDlgItem(nc->handle(), MachineNcPage::ItemOrderList);
        for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
            char text[256] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            orderLines.push_back(text);
        }
        listOn = ItemEnabled(nc->handle(), MachineNcPage::ItemOrderList);
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        ClickItem(nc->handle(), MachineNcPage::ItemDown);
        SaveScreenshot("machine_nc_page");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(cornersOn, (std::vector<bool>{true, false, false, true})) << "bottom left and top right";
    EXPECT_TRUE(countsOn);
    EXPECT_TRUE(spacingOff);
    // Worked out from the size when the pages are stored: 3000 over a count of 3 gives 1000. In Y
    // the count was left at its default, and 1500 comes out as 750, half the size.
    EXPECT_EQ(machine.webCutSpacingX, 1000);
    EXPECT_EQ(machine.webCutSpacingY, 750);
    EXPECT_EQ(machine.cornerEntry5, CornerTopRight) << "the entry shown keeps its choice";
    EXPECT_EQ(machine.startCorner, CornerTopLeft);
    EXPECT_EQ(orderLines, (std::vector<std::string>{"Cutting tool - Plasma", "Cutting tool - Plasma fine"}))
        << "NT0 is not listed";
    EXPECT_TRUE(listOn);
    // An assertion and not an expectation, because the next lines index into the list.
    ASSERT_EQ(machine.toolOrder.size(), 2u) << "NT0 left the order";
    EXPECT_STREQ(machine.toolOrder[0].c_str(), "CT1#2") << "moved down";
    EXPECT_STREQ(machine.toolOrder[1].c_str(), "CT1");
    EXPECT_EQ(machine.toolOrderOn, 1);
}

// The page's controls as the user sees them: for each id whether it is checked (a check box or radio
// button) or its text (an edit), and whether it is enabled.
struct ShownControl {
    std::string value;
    bool enabled;
    // Compares value and enabled state together, which lets whole vectors and maps of controls be
    // compared in one expectation.
    bool operator==(const ShownControl&) const = default;
};

// Used by the test library to print a control when a comparison fails; it is found because it
// stands in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const ShownControl& c)
{
    return out << '"' << c.value << '"' << (c.enabled ? " enabled" : " disabled");
}

ShownControl Shown(HWND page, int id, bool edit = false)
{
    HWND item = GetDlgItem(page, id);
    // The edit flag must match the kind of control. For a button anything but BST_CHECKED, the
    // undecided state included, reads as off.
    return {edit ? WindowText(item) : (IsDlgButtonChecked(page, id) == BST_CHECKED ? "on" : "off"),
            IsWindowEnabled(item) != FALSE};
}

// Runs the sheet of the one page, the step at it once it shows, then OK.
template <class Page> void RunPage(PropertySheet& sheet, Page* page, const std::function<void(HWND)>& step)
{
    // The step and the page are used by reference inside run, which returns only after OK, so the
    // caller can look at the machine's fields as soon as this function is back.
    sheet.addPage(page);
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; });
    script.then([&] {
        step(page->handle());
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
}

TEST_F(MachineSetupOnScreen, TheRipShearPageLoadsAndStoresEachDirectionWhoseControlsFollowItsSwitch)
{
    using P = MachineRipShearPage;
    Machine& machine = *named("Laser");
    // The page's across controls belong to the ripY fields and its along controls to ripX. Across
    // starts on with all but its profile set; along starts off with its profile set, so a disabled
    // control must still show the value stored.
    machine.rip.ripY = 1;
    machine.rip.ripYLimit = 150;
    machine.rip.ripYAtBottom = 1;
    machine.rip.ripYSecond = 1;
    machine.rip.ripXProfile = 1;
    std::map<int, ShownControl> opened, alongOn, acrossOff;
    auto look = [](HWND page, std::map<int, ShownControl>& into) {
        for (int id : {P::ItemAcross, P::ItemAcrossAbove, P::ItemAcrossBelow, P::ItemAcrossSecond,
                       P::ItemAcrossProfile, P::ItemAlong, P::ItemAlongLeft, P::ItemAlongRight, P::ItemAlongSecond,
                       P::ItemAlongProfile})
            into[id] = Shown(page, id);
        for (int id : {P::ItemAcrossLimit, P::ItemAlongLimit})
            into[id] = Shown(page, id, true);
    };
    PropertySheet sheet(&host, "Machine", PSH_NOAPPLYNOW, false);
    RunPage(sheet, new P(&sheet, machine), [&](HWND page) {
        look(page, opened);
        // The along switch goes on before its limit, side and second cut are set, since those
        // controls are disabled until then.
        ClickDialogItem(page, P::ItemAlong);
        look(page, alongOn);
        SetWindowTextA(GetDlgItem(page, P::ItemAlongLimit), "300");
        ClickDialogItem(page, P::ItemAlongRight);
        ClickDialogItem(page, P::ItemAlongSecond);
        SaveScreenshot("machine_rip_shear_page");
        // Switched off last, after along has been filled in, so the look that follows shows across
        // alone going disabled while its values stay in the controls.
        ClickDialogItem(page, P::ItemAcross);
        look(page, acrossOff);
    });
    const std::map<int, ShownControl> expectOpened = {
        {P::ItemAcross, {"on", true}}, {P::ItemAcrossLimit, {"150.0", true}}, {P::ItemAcrossAbove, {"off", true}},
        {P::ItemAcrossBelow, {"on", true}}, {P::ItemAcrossSecond, {"on", true}}, {P::ItemAcrossProfile, {"off", true}},
        {P::ItemAlong, {"off", true}}, {P::ItemAlongLimit, {"0.0", false}}, {P::ItemAlongLeft, {"on", false}},
        {P::ItemAlongRight, {"off", false}}, {P::ItemAlongSecond, {"off", false}},
        {P::ItemAlongProfile, {"on", false}}};
    EXPECT_EQ(opened, expectOpened) << "each control shows its field; the along controls wait for their switch";
    for (int id : {P::ItemAlongLimit, P::ItemAlongLeft, P::ItemAlongRight, P::ItemAlongSecond, P::ItemAlongProfile})
        EXPECT_TRUE(alongOn[id].enabled) << id;
    for (int id : {P::ItemAcrossLimit, P::ItemAcrossAbove, P::ItemAcrossBelow, P::ItemAcrossSecond,
                   P::ItemAcrossProfile})
        EXPECT_FALSE(acrossOff[id].enabled) << id;
    EXPECT_TRUE(acrossOff[P::ItemAcross].enabled) << "a switch stays available";
    const MachineRipSettings& rip = machine.rip;
    EXPECT_EQ(rip.ripY, 0);
    EXPECT_DOUBLE_EQ(rip.ripYLimit, 150) << "a switched-off direction keeps its values";
    EXPECT_EQ(rip.ripYAtBottom, 1);
    // The along side took everything the step entered: the switch, 300, the right side and the
    // second cut. Its profile was set beforehand, was never clicked and must come back unchanged.
    EXPECT_EQ(rip.ripX, 1);
    EXPECT_DOUBLE_EQ(rip.ripXLimit, 300);
    EXPECT_EQ(rip.ripXAtRight, 1);
    EXPECT_EQ(rip.ripXSecond, 1);
    EXPECT_EQ(rip.ripXProfile, 1);
}

TEST_F(MachineSetupOnScreen, TheGeneralAndNcPagesStoreThePlacementAndOutputSwitches)
{
    Machine& machine = *named("Laser");
    machine.ncSwitches.markAllFirst = 1;
    machine.ncSwitches.traverseSpeed = 2500;
    std::vector<ShownControl> general, nc;
    {
        // The block ends this sheet and its page before the NC page gets a sheet of its own on the
        // same machine.
        PropertySheet sheet(&host, "Machine", PSH_NOAPPLYNOW, false);
        RunPage(sheet, new MachineGeneralPage(&sheet, machine), [&](HWND page) {
            general = {Shown(page, MachineGeneralPage::ItemAlign), Shown(page, MachineGeneralPage::ItemOriginFromPick)};
            // Each click turns a switch round from the state read just above: aligning goes from
            // on to off, the origin from pick from off to on.
            ClickDialogItem(page, MachineGeneralPage::ItemAlign);
            ClickDialogItem(page, MachineGeneralPage::ItemOriginFromPick);
        });
    }
    {
        PropertySheet sheet(&host, "Machine", PSH_NOAPPLYNOW, false);
        RunPage(sheet, new MachineNcPage(&sheet, machine), [&](HWND page) {
            for (int id : {MachineNcPage::ItemHomeAtSheetOrigin, MachineNcPage::ItemMarkAllFirst,
                           MachineNcPage::ItemFullCircles, MachineNcPage::ItemNoArcStubs})
                nc.push_back(Shown(page, id));
            nc.push_back(Shown(page, MachineNcPage::ItemTraverseSpeed, true));
            ClickDialogItem(page, MachineNcPage::ItemHomeAtSheetOrigin);
            ClickDialogItem(page, MachineNcPage::ItemMarkAllFirst);
            ClickDialogItem(page, MachineNcPage::ItemFullCircles);
            SetWindowTextA(GetDlgItem(page, MachineNcPage::ItemTraverseSpeed), "6000");
        });
    }
    EXPECT_EQ(general, (std::vector<ShownControl>{{"on", true}, {"off", true}})) << "a machine aligns by default";
    EXPECT_EQ(nc, (std::vector<ShownControl>{{"off", true}, {"on", true}, {"off", true}, {"off", true},
                                             {"2500.0", true}}));
    EXPECT_EQ(machine.alignToCorner, 0);
    EXPECT_EQ(machine.originMode, 1);
    const MachineNcSwitches& n = machine.ncSwitches;
    // Three switches were clicked and must be reversed, 0 to 1, 1 to 0 and 0 to 1. The fourth was
    // left alone and stays 0, which shows that storing the page does not disturb it.
    EXPECT_EQ(std::vector<int>({n.homeAtSheetOrigin, n.markAllFirst, n.fullCircles, n.noArcStubs}),
              std::vector<int>({1, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(n.traverseSpeed, 6000);

    // Without the right to change the tables what the pages took stays off the disk.
    mayChange() = false;
    // Taken after both pages have stored their values, so the machine in memory differs from its
    // file and a save that went through would show.
    const auto before = disk();
    EXPECT_EQ(machine.saveToFolder(true), 0);
    mayChange() = true;
    EXPECT_TRUE(disk() == before);
}

class MachineNames : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        // The problem texts compared below come from the dictionary, so it has to be open before a
        // name is tried.
        OpenTestDictionary();
        // Only the folder matters here: put makes Laser.mch on the way to writing the empty file,
        // and that is the existing machine the names run into.
        put("Laser.mch/MACHINE.BRX", std::string());
    }
};

TEST_F(MachineNames, ANewNameIsRefusedForItsCharactersEmptinessOrAnExistingFolder)
{
    // Each row gives the new name, the name the machine started with and the expected answer,
    // empty for a good name. The offending characters are listed in the order they occur, so
    // a<b>c? gives <>?. Laser is refused to a machine that was Plasma but allowed to Laser itself,
    // although the folder exists in both cases.
    const struct {
        const char* name;
        const char* start;
        const char* problem;
    } cases[] = {
        {"Laser.2", "Laser", "The name may not contain these characters: :\n\n'.'"},
        {"a<b>c?", "Laser", "The name may not contain these characters: :\n\n'<>?'"},
        {"", "Laser", "Please give the machine a name."},
        {"Laser", "Plasma", "A machine of this name exists already.\nPlease choose another name."},
        {"Laser", "Laser", ""},
        {"Plasma 2", "Plasma", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(MachineNameProblem(c.name, c.start).c_str()), c.problem) << c.name;
    EXPECT_FALSE(exists("Plasma 2.mch")) << "the test folder goes again";
}

TEST(MachinePageRules, CornersOfTheBlockPointAndTheModesExtra)
{
    // The answer is a mask with one bit for each corner, the corner's value being the bit's
    // number. For 4 the start corner and the one opposite are left out: bottom left leaves top
    // left and bottom right. For 1 all four bits are set, 0xF.
    EXPECT_EQ(AllowedCorners(4, CornerBottomLeft), (1u << CornerTopLeft) | (1u << CornerBottomRight));
    EXPECT_EQ(AllowedCorners(4, CornerBottomRight), (1u << CornerBottomLeft) | (1u << CornerTopRight));
    EXPECT_EQ(AllowedCorners(1, CornerTopLeft), 0xFu);

    Machine machine;
    // One machine serves all three questions, and each differs from the one before in a single
    // argument: clearing the first flag turns the answer to true, clearing the second turns it
    // back to false.
    machine.firstModeOn = machine.secondModeOn = machine.secondModeExtra = 1;
    EXPECT_FALSE(ModeSettingsDialog::extraAllowed(machine, true, true)) << "the second mode has both on";
    EXPECT_TRUE(ModeSettingsDialog::extraAllowed(machine, false, true));
    EXPECT_FALSE(ModeSettingsDialog::extraAllowed(machine, false, false)) << "the first order choice";
}

}  // namespace
