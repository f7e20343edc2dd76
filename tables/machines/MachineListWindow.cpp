/*
 * Runs the machine set-up window: a tree of groups with their machines, and buttons that edit
 * both. Changes go straight into the database's machine list, groups and setup; validate() writes
 * them to disk and onCancel() reads the disk back, but a deleted machine's folder is gone at once.
 * Tree nodes hold bare pointers to groups and machines, told apart by the node flag, so a node has
 * to go before the object it points to. Groups and the setup refer to machines by name, so a
 * rename must be carried to both.
 */
#include "tables/machines/MachineListWindow.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/ShellItemList.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MachinePages.h"
#include "tables/machines/MachinePluginPages.h"
#include "tables/machines/MachineReport.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/MachineToolTablesWindow.h"
#include "tables/machines/ToolDataCheck.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

enum : int {
    SetupTextCaption = 1664, SetupTextReadOnly = 1407, SetupTextEdit = 1408, SetupTextToolTables = 953, SetupTextNew = 744,
    SetupTextDelete = 266, SetupTextCheckTools = 8930, SetupTextPrint = 154, SetupTextAddToGroup = 2021, SetupTextRemoveFromGroup = 2022,
    SetupTextCopyAsk = 943, SetupTextNewCaption = 944, SetupTextCopyOf = 1136, SetupTextDefaultNotDeleted = 945,
    SetupTextDeleteMachine = 946, SetupTextCannotUndo = 267, SetupTextDeleteCaption = 274, SetupTextFolderNotDeleted = 812,
    SetupTextErrorCaption = 290, SetupTextNoDefault = 947, SetupTextSheetCaption = 924,
};

constexpr const char* SetupDefaultNotRemoved = "The default machine cannot be removed.";

Dictionary& SetupTexts()
{
    return TheDictionary();
}

void SetupShowError(const char* text)
{
    FoundationMessage(text, SetupTexts().text(SetupTextErrorCaption), HookOk | HookIconError);
}

String SetupDotsText(int message)
{
    String text(SetupTexts().text(message));
    text.append("...");
    return text;
}

bool SetupIsDefault(const Machine* machine)
{
    // The default is known by its name, ignoring case, not by its index. Null gives false, which
    // lets callers pass a group entry whose machine is gone.
    return machine && machine->name.equalsNoCase(GetDatabase().setup().machineName.c_str());
}

MachineList& SetupMachines()
{
    return MachinesOf(GetDatabase());
}

// The flag of a machine node; group nodes carry their group.
enum : int { SetupGroupNodeFlag = 0, SetupMachineNodeFlag = 1 };

}  // namespace

// ------------------------------------------------------------------------------------------------
// MachineGroupTree

MachineGroupTree::MachineGroupTree(Window* dialog, MachineGroups& machineGroups)
    : TreeView(dialog, ItemId), groups(machineGroups)
{
}

TreeItem* MachineGroupTree::addMachineNode(TreeItem* groupItem, Machine* machine)
{
    auto* node = new TreeItem(this, machine->name.c_str(), -1, machine, SetupMachineNodeFlag);
    if (!insertItem(node, groupItem, nullptr, false, false)) {
        delete node;
        return nullptr;
    }
    node->setCheckState(SetupIsDefault(machine) ? 1 : 0);
    return node;
}

void MachineGroupTree::build()
{
    enableCheckBoxes();
    deleteAll();
    TreeItem* current = nullptr;
    Machine* defaultMachine = GetDatabase().currentMachine();
    // Empty slots are passed over, and so are names whose machine is gone, though the group keeps
    // those names. A machine may stand in several groups; the first node of the current one is
    // selected at the end.
    for (int g = 0; g < groups.groups.count(); ++g) {
        MachineGroup* group = groups.group(g);
        if (!group)
            continue;
        auto* groupItem = new TreeItem(this, group->name.c_str(), -1, group, SetupGroupNodeFlag);
        if (!insertItem(groupItem, nullptr, nullptr, false, false)) {
            delete groupItem;
            continue;
        }
        groupItem->setCheckState(-1);
        for (int n = 0; n < int(group->machineNames.size()); ++n)
            if (Machine* machine = group->machine(n))
                if (TreeItem* node = addMachineNode(groupItem, machine); node && machine == defaultMachine && !current)
                    current = node;
        expand(groupItem);
    }
    if (current)
        select(current);
}

void MachineGroupTree::setLocked(bool on)
{
    locked = on;
    setReadOnly(on);
}

Machine* MachineGroupTree::selectedMachine()
{
    TreeItem* node = selection();
    // data is an untyped pointer, so the flag has to be tested before the cast.
    return node && node->flag == SetupMachineNodeFlag ? static_cast<Machine*>(node->data) : nullptr;
}

MachineGroup* MachineGroupTree::selectedGroup()
{
    TreeItem* node = selection();
    // A machine node answers the group it stands under, so with a machine selected both
    // selectedMachine() and selectedGroup() give a result.
    if (node && node->flag == SetupMachineNodeFlag)
        node = node->parent();
    return node ? static_cast<MachineGroup*>(node->data) : nullptr;
}

TreeItem* MachineGroupTree::groupNode(const MachineGroup* group)
{
    for (TreeItem* node : itemArray())
        if (node->flag == SetupGroupNodeFlag && node->data == group)
            return node;
    return nullptr;
}

TreeItem* MachineGroupTree::machineNode(const MachineGroup* group, const Machine* machine)
{
    TreeItem* parentNode = groupNode(group);
    for (TreeItem* node = parentNode ? parentNode->firstChild() : nullptr; node; node = node->nextSibling())
        if (node->data == machine)
            return node;
    return nullptr;
}

void MachineGroupTree::refreshChecks()
{
    // Every machine node is set again, as the old default loses its tick and the new one may stand
    // in several groups.
    for (TreeItem* node : itemArray())
        if (node->flag == SetupMachineNodeFlag)
            node->setCheckState(SetupIsDefault(static_cast<Machine*>(node->data)) ? 1 : 0);
}

void MachineGroupTree::makeDefault(TreeItem* node)
{
    if (!node || node->flag != SetupMachineNodeFlag)
        return;
    Database& database = GetDatabase();
    auto* machine = static_cast<Machine*>(node->data);
    // Index and name are set together, and the name before refreshChecks(), which compares names.
    // The call of selectMachine() waits for validate().
    database.setup().currentMachine = database.findMachine(machine->name.c_str());
    database.setup().machineName = machine->name;
    refreshChecks();
}

void MachineGroupTree::newMachine()
{
    Machine* source = selectedMachine();
    bool copy = false;
    if (source) {
        String question;
        question.format("%s '%s'?", SetupTexts().text(SetupTextCopyAsk), source->name.c_str());
        const int answer = FoundationMessage(question.c_str(), SetupTexts().text(SetupTextNewCaption), HookYesNoCancel | HookIconQuestion);
        // Cancel leaves before anything is made; No goes on with a blank machine.
        if (answer == AnswerCancel)
            return;
        copy = answer == AnswerYes;
    }
    auto* machine = new Machine;
    if (copy) {
        machine->assign(*source);
        machine->name.format("%s %s", SetupTexts().text(SetupTextCopyOf), source->name.c_str());
    } else {
        machine->makeUniqueName(false);
    }
    machine->ensureDefaultTools();
    // The machine joins the list before a group takes its name, because MachineGroup::add()
    // appends a name only when the database finds a machine by it.
    SetupMachines().machines.insertAt(machine);

    // A copy goes to the first group that holds its source, whichever group is selected; otherwise
    // the first slot that is not empty is taken. With the source in the second and fourth group,
    // the copy lands in the second.
    MachineGroup* group = nullptr;
    if (copy)
        for (int g = 0; g < groups.groups.count() && !group; ++g)
            if (groups.group(g) && groups.group(g)->indexOf(source->name.c_str()) >= 0)
                group = groups.group(g);
    for (int g = 0; g < groups.groups.count() && !group; ++g)
        group = groups.group(g);
    if (!group) {
        groups.add(new MachineGroup(DefaultMachineGroupName()));
        group = groups.group(groups.groups.count() - 1);
        auto* groupItem = new TreeItem(this, group->name.c_str(), -1, group, SetupGroupNodeFlag);
        if (insertItem(groupItem, nullptr, nullptr, false, false))
            groupItem->setCheckState(-1);
        else
            delete groupItem;
    }
    group->add(machine->name.c_str());
    if (TreeItem* node = addMachineNode(groupNode(group), machine))
        select(node);
    // The answer is not used: the machine stays in the list and its group even when the sheet is
    // cancelled.
    editMachine(machine);
}

int MachineGroupTree::editMachine(Machine* machine)
{
    if (!machine)
        return 0;
    // Copied first, because the pages change the machine in place and the old name is needed to
    // find it in the groups and the setup.
    const String oldName = machine->name;
    PropertySheet sheet(parent(), SetupTexts().text(SetupTextSheetCaption), PSH_NOAPPLYNOW, false);
    AddMachinePages(sheet, *machine);
    sheet.run(1);
    if (!sheet.allAccepted() || !UserHasRights(RightChangeTables))
        return 0;
    if (!machine->name.equals(oldName)) {
        // remove() finds the old entry without asking for its machine, and add() finds the machine
        // under its new name. The new name goes to the end: {A, B, C} with A renamed to D becomes
        // {B, C, D}, while the tree nodes keep their places until the next build().
        for (int g = 0; g < groups.groups.count(); ++g)
            if (MachineGroup* group = groups.group(g); group && group->remove(oldName.c_str()) >= 0)
                group->add(machine->name.c_str());
        for (TreeItem* node : itemArray())
            if (node->data == machine)
                node->setText(machine->name.c_str());
        // Without this the renamed default would no longer match by name and would lose its tick
        // at the next refreshChecks().
        if (oldName.equalsNoCase(GetDatabase().setup().machineName.c_str()))
            GetDatabase().setup().machineName = machine->name;
    }
    return 1;
}

void MachineGroupTree::deleteMachine(Machine* machine)
{
    if (!machine)
        return;
    String text;
    if (SetupIsDefault(machine)) {
        text.format("%s '%s'", SetupTexts().text(SetupTextDefaultNotDeleted), machine->name.c_str());
        SetupShowError(text.c_str());
        return;
    }
    text.format("%s '%s'\n\n%s", SetupTexts().text(SetupTextDeleteMachine), machine->name.c_str(), SetupTexts().text(SetupTextCannotUndo));
    if (FoundationMessage(text.c_str(), SetupTexts().text(SetupTextDeleteCaption), HookYesNo | HookIconWarning) != AnswerYes)
        return;
    // The folder goes first and at once, not on OK. When it cannot be deleted, the machine stays
    // in the list and the tree, so the window still shows what is on disk. A machine without a
    // folder, such as one not saved yet, skips this step.
    const String folder = machine->folderPath();
    if (File(folder).exists()) {
        ShellItemList shell;
        std::string platform(folder.c_str());
        // Trailing separators are cut off before the path goes to the shell: "Mill/" becomes
        // "Mill".
        while (!platform.empty() && (platform.back() == '/' || platform.back() == '\\'))
            platform.pop_back();
        if (!shell.deleteFile(parent(), platform.c_str(), 0, 0)) {
            text.format("%s\n  [%s]", SetupTexts().text(SetupTextFolderNotDeleted), folder.c_str());
            SetupShowError(text.c_str());
            return;
        }
    }
    // Counting down keeps the indices still to come valid while entries are taken out. The nodes
    // go before the machine, whose pointer they hold.
    for (int i = itemArray().count() - 1; i >= 0; --i)
        if (TreeItem* node = itemArray().at(i); node->data == machine)
            deleteItem(node, true);
    SetupMachines().machines.eraseValue(machine, true);
    // The index of the default machine follows the list.
    Database& database = GetDatabase();
    // With the default at index 3, deleting the machine at index 1 moves it to 2.
    database.setup().currentMachine = database.findMachine(database.setup().machineName.c_str());
}

void MachineGroupTree::addGroup()
{
    NewGroupDialog dialog(parent());
    dialog.run(1);
    if (!dialog.accepted)
        return;
    auto* group = new MachineGroup(dialog.name.c_str());
    // groups owns the group from here on, so a refused node is deleted alone.
    groups.add(group);
    auto* node = new TreeItem(this, group->name.c_str(), -1, group, SetupGroupNodeFlag);
    if (!insertItem(node, nullptr, nullptr, false, false)) {
        delete node;
        return;
    }
    node->setCheckState(-1);
    select(node);
}

void MachineGroupTree::removeGroup(MachineGroup* group)
{
    if (!group)
        return;
    // The whole group is checked before anything changes. A name without a machine gives null,
    // which does not count as the default.
    for (int n = 0; n < int(group->machineNames.size()); ++n)
        if (SetupIsDefault(group->machine(n))) {
            SetupShowError(SetupDefaultNotRemoved);
            return;
        }
    // The node goes first, because remove() deletes the group its data points to. The machines
    // themselves stay in the database and can be put into a group again.
    if (TreeItem* node = groupNode(group))
        deleteItem(node, true);
    groups.remove(group);
}

void MachineGroupTree::addMachineToGroup(MachineGroup* group, Machine* machine)
{
    if (!group)
        return;
    // No machine given means the user is asked; chosen is checked against the list because it is
    // used as an index into it.
    if (!machine) {
        AddMachineDialog dialog(parent());
        dialog.run(1);
        if (!dialog.accepted || dialog.chosen < 0 || dialog.chosen >= SetupMachines().count())
            return;
        machine = SetupMachines().machine(dialog.chosen);
    }
    // The machine is taken out of each group that shows it, the target included, so it ends up in
    // one group. Left in the target, it would make add() answer -1, and the node made below would
    // be a second one there.
    for (int g = 0; g < groups.groups.count(); ++g)
        if (MachineGroup* other = groups.group(g))
            if (TreeItem* node = machineNode(other, machine)) {
                other->remove(machine->name.c_str());
                deleteItem(node, true);
            }
    group->add(machine->name.c_str());
    if (TreeItem* node = addMachineNode(groupNode(group), machine))
        select(node);
}

void MachineGroupTree::removeMachineFromGroup(Machine* machine, MachineGroup* group)
{
    if (!machine || !group)
        return;
    if (SetupIsDefault(machine)) {
        SetupShowError(SetupDefaultNotRemoved);
        return;
    }
    if (TreeItem* node = machineNode(group, machine))
        deleteItem(node, true);
    group->remove(machine->name.c_str());
}

bool MachineGroupTree::allowLabelEdit(TreeItem& item)
{
    // Only groups are renamed in the tree. A machine's name is changed in its sheet, where
    // editMachine() carries it to the groups and the setup.
    return !locked && item.flag == SetupGroupNodeFlag;
}

bool MachineGroupTree::acceptLabelEdit(TreeItem& item, const char* text, int)
{
    if (locked || item.flag != SetupGroupNodeFlag || !text || !*text)
        return false;
    static_cast<MachineGroup*>(item.data)->name = text;
    return true;
}

void MachineGroupTree::onDeleteKey(TreeItem& item)
{
    if (!locked && item.flag == SetupMachineNodeFlag) {
        deleteMachine(static_cast<Machine*>(item.data));
        // The key does not come through onButtonCommand(), so the buttons are updated here.
        if (auto* window = dynamic_cast<MachineListWindow*>(parent()))
            window->updateButtons();
    }
}

bool MachineGroupTree::onItemActivate(TreeItem& item)
{
    if (!locked && item.flag == SetupMachineNodeFlag)
        editMachine(static_cast<Machine*>(item.data));
    return true;
}

bool MachineGroupTree::canDropOn(TreeItem& dragged, TreeItem& target)
{
    // A drop on the group the node already stands under is refused, as it would only move the
    // entry to the end.
    return !locked && dragged.flag == SetupMachineNodeFlag && target.flag == SetupGroupNodeFlag && dragged.parent() != &target;
}

bool MachineGroupTree::confirmDrop(TreeItem& dragged, TreeItem& target)
{
    // The membership changes here, with its own nodes; the tree's own move is not wanted.
    addMachineToGroup(static_cast<MachineGroup*>(target.data), static_cast<Machine*>(dragged.data));
    // By now addMachineToGroup() has removed the dragged node, so dragged must not be used any
    // more.
    return false;
}

int MachineGroupTree::onMessage(WindowMessage& m)
{
    return TreeView::onMessage(m);
}

// ------------------------------------------------------------------------------------------------
// MachineListWindow

MachineListWindow::MachineListWindow(Window* parent) : FormDialog(parent, ResourceRef(TemplateId), 1, 1)
{
    setFlags(DialogCentre);
}

int MachineListWindow::onInit(WindowMessage&)
{
    mayChange = UserHasRights(RightChangeTables);
    // Kept for onCancel(), since makeDefault() and a rename write to the setup at once.
    startDefault = GetDatabase().setup().machineName;
    String title(SetupTexts().text(SetupTextCaption));
    if (!mayChange) {
        String tail;
        tail.format(" (%s)", SetupTexts().text(SetupTextReadOnly));
        title.append(tail.c_str());
    }
    setText(title.c_str());
    const struct { int id; int text; bool dots; } buttons[] = {
        {ItemEdit, SetupTextEdit, true}, {ItemToolTables, SetupTextToolTables, true}, {ItemNew, SetupTextNew, true},
        {ItemDelete, SetupTextDelete, false}, {ItemCheck, SetupTextCheckTools, false}, {ItemReport, SetupTextPrint, false},
        {ItemAddGroup, SetupTextNew, false}, {ItemRemoveGroup, SetupTextDelete, false}, {ItemAddToGroup, SetupTextAddToGroup, false},
        {ItemRemoveFromGroup, SetupTextRemoveFromGroup, false},
    };
    for (const auto& button : buttons) {
        SetDlgItemTextA(handle(), button.id, button.dots ? SetupDotsText(button.text).c_str() : SetupTexts().text(button.text));
        onButton(this, &MachineListWindow::onButtonCommand, button.id);
    }
    groupTree = new MachineGroupTree(this, MachineGroupsOf(GetDatabase()));
    groupTree->build();
    groupTree->setLocked(!mayChange);
    groupTree->onSelChanged(this, &MachineListWindow::onSelectionChanged);
    addHandler(this, &MachineListWindow::onCheckClicked, MsgTreeCheckClicked);
    // build() makes its selection before the handler is registered, so the buttons need this first
    // update.
    updateButtons();
    return 1;
}

void MachineListWindow::updateButtons()
{
    HWND h = handle();
    Machine* machine = groupTree ? groupTree->selectedMachine() : nullptr;
    MachineGroup* group = groupTree ? groupTree->selectedGroup() : nullptr;
    auto enable = [h](int id, bool on) { EnableWindow(GetDlgItem(h, id), on); };
    enable(ItemEdit, mayChange && machine);
    enable(ItemDelete, mayChange && machine && SetupMachines().count() >= 2);
    // Tool tables and the report need only a machine, so they are open to users without the right
    // to change as well.
    enable(ItemToolTables, machine != nullptr);
    enable(ItemCheck, mayChange && machine);
    enable(ItemReport, machine != nullptr);
    enable(ItemNew, mayChange);
    enable(ItemAddGroup, mayChange);
    enable(ItemRemoveGroup, mayChange && group && MachineGroupsOf(GetDatabase()).groups.count() > 1);
    enable(ItemAddToGroup, mayChange && group);
    enable(ItemRemoveFromGroup, mayChange && machine && group);
}

int MachineListWindow::onSelectionChanged(WindowMessage&)
{
    updateButtons();
    return 0;
}

int MachineListWindow::onCheckClicked(WindowMessage& m)
{
    auto* node = reinterpret_cast<TreeItem*>(m.lParam);
    // The pointer comes out of a message, so holds() confirms that it is a node of this tree
    // before it is used.
    if (groupTree && groupTree->holds(node)) {
        // A click on the default's own box leaves it ticked, because refreshChecks() sets the
        // state from the name again; without the right to change, the tick is put back the same
        // way.
        if (mayChange)
            groupTree->makeDefault(node);
        else
            node->setCheckState(SetupIsDefault(static_cast<Machine*>(node->data)) ? 1 : 0);
    }
    return 1;
}

int MachineListWindow::onButtonCommand(WindowMessage& m)
{
    if (!groupTree)
        return 1;
    // Read once for the switch; a case may delete either object, so neither is used after it and
    // updateButtons() asks the tree again.
    Machine* machine = groupTree->selectedMachine();
    MachineGroup* group = groupTree->selectedGroup();
    switch (int(m.wParam & 0xFFFF)) {
    case ItemEdit: if (mayChange) groupTree->editMachine(machine); break;
    case ItemToolTables:
        if (machine) {
            MachineToolTablesWindow window(this, machine);
            window.run(1);
        }
        break;
    case ItemCheck: if (mayChange && machine) ToolDataCheck({machine}, this); break;
    case ItemReport:
        if (machine) {
            TablePrintout report(machine->name.c_str());
            PrintMachineReport(report, *machine, this);
            ShowTablePrintout(this, report);
        }
        break;
    case ItemNew: if (mayChange) groupTree->newMachine(); break;
    case ItemDelete: if (mayChange && SetupMachines().count() >= 2) groupTree->deleteMachine(machine); break;
    case ItemAddGroup: if (mayChange) groupTree->addGroup(); break;
    case ItemRemoveGroup: if (mayChange) groupTree->removeGroup(group); break;
    case ItemAddToGroup: if (mayChange) groupTree->addMachineToGroup(group, nullptr); break;
    case ItemRemoveFromGroup: if (mayChange) groupTree->removeMachineFromGroup(machine, group); break;
    default: break;
    }
    updateButtons();
    return 1;
}

int MachineListWindow::validate()
{
    Database& database = GetDatabase();
    // The index is negative when findMachine() did not find the default's name.
    if (database.setup().currentMachine < 0) {
        // Nothing is written while OK is refused, so a later Cancel still finds the disk as it was.
        SetupShowError(SetupTexts().text(SetupTextNoDefault));
        return 1;
    }
    if (const int refused = FormDialog::validate())
        return refused;
    database.selectMachine(database.setup().currentMachine);
    // Every machine is written, changed or not, as the window keeps no record of which ones were
    // edited.
    for (int i = 0; i < SetupMachines().count(); ++i)
        SetupMachines().machine(i)->saveToFolder(true);
    MachineGroupsOf(database).save();
    return 0;
}

int MachineListWindow::onCancel()
{
    Database& database = GetDatabase();
    // The default machine chosen in the window goes back with the rest.
    database.setup().machineName = startDefault;
    database.loadMachines();
    // This comes after the machines, because load() ends in repair(), which looks the groups'
    // names up in the database's machine list.
    MachineGroupsOf(database).load(0);
    return FormDialog::onCancel();
}

// ------------------------------------------------------------------------------------------------
// NewGroupDialog, AddMachineDialog

NewGroupDialog::NewGroupDialog(Window* parent) : FormDialog(parent, ResourceRef(TemplateId), 1, 1)
{
    setFlags(DialogCentre);
    name = SetupTexts().text(136);
}

int NewGroupDialog::onInit(WindowMessage&)
{
    new EditBox(this, ItemName, &name);
    return 1;
}

AddMachineDialog::AddMachineDialog(Window* parent) : FormDialog(parent, ResourceRef(TemplateId), 1, 1)
{
    setFlags(DialogCentre);
}

int AddMachineDialog::onInit(WindowMessage&)
{
    auto* combo = new ComboBox(this, ItemMachines, &chosen);
    (void)combo;
    // The lines are added in list order, because addMachineToGroup() uses chosen as an index into
    // the same list.
    for (int i = 0; i < SetupMachines().count(); ++i)
        SendDlgItemMessageA(handle(), ItemMachines, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(SetupMachines().machine(i)->name.c_str()));
    SendDlgItemMessageA(handle(), ItemMachines, CB_SETCURSEL, 0, 0);
    return 1;
}

void RunMachineSetup(Window* parent)
{
    MachineListWindow window(parent);
    window.run(1);
}
