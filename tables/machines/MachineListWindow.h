#pragma once
// The machine set-up window: the database's machines in their groups, where machines are made, copied,
// edited, deleted and regrouped and the default machine is chosen; the tool tables window is reached from
// it. The window works on the database's lists at once; OK writes every machine and the groups, Cancel
// reads both back from disk (only deleted folders stay deleted).

#include "controls/FormDialog.h"
#include "controls/TreeView.h"
#include "foundation/String.h"

class ComboBox;
class Machine;
class MachineGroup;
class MachineGroups;

class MachineGroupTree : public TreeView {
public:
    static constexpr int ItemId = 5488;

    MachineGroupTree(Window* dialog, MachineGroups& groups);

    // One node per group, one child per machine of the group that exists; the default machine checked
    // and selected.
    void build();

    void makeDefault(TreeItem* machineNode);
    // A copy of the selected machine (asked) or a new one; then its property sheet.
    void newMachine();
    // The machine's property sheet; 1 when it ended with OK.
    int editMachine(Machine* machine);
    void deleteMachine(Machine* machine);
    void addGroup();
    void removeGroup(MachineGroup* group);
    // machine null: chosen in the add machine dialog.
    void addMachineToGroup(MachineGroup* group, Machine* machine);
    void removeMachineFromGroup(Machine* machine, MachineGroup* group);

    Machine* selectedMachine();
    // The selected group node's group, or the group of the selected machine node.
    MachineGroup* selectedGroup();
    TreeItem* groupNode(const MachineGroup* group);
    TreeItem* machineNode(const MachineGroup* group, const Machine* machine);
    bool isLocked() const { return locked; }
    void setLocked(bool on);

    bool allowLabelEdit(TreeItem& item) override;
    bool acceptLabelEdit(TreeItem& item, const char* text, int maximumLength) override;
    void onDeleteKey(TreeItem& item) override;
    bool onItemActivate(TreeItem& item) override;
    bool canDropOn(TreeItem& dragged, TreeItem& target) override;
    bool confirmDrop(TreeItem& dragged, TreeItem& target) override;
    int onMessage(WindowMessage& m) override;

private:
    TreeItem* addMachineNode(TreeItem* groupItem, Machine* machine);
    void refreshChecks();

    MachineGroups& groups;
    bool locked = false;
};

class MachineListWindow : public FormDialog {
public:
    static constexpr int TemplateId = 4039;
    enum : int {
        ItemEdit = 4535, ItemToolTables = 4532, ItemNew = 4533, ItemDelete = 4531, ItemCheck = 4536,
        ItemReport = 4537, ItemAddGroup = 5489, ItemRemoveGroup = 5490, ItemAddToGroup = 5491,
        ItemRemoveFromGroup = 5492
    };

    explicit MachineListWindow(Window* parent);

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;

    MachineGroupTree* tree() const { return groupTree; }
    void updateButtons();

private:
    int onSelectionChanged(WindowMessage& m);
    int onCheckClicked(WindowMessage& m);
    int onButtonCommand(WindowMessage& m);

    MachineGroupTree* groupTree = nullptr;
    bool mayChange = false;
    String startDefault;   // the set-up's default machine name when the window opened
};

// The name of a new group.
class NewGroupDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4001;
    enum : int { ItemName = 5605 };
    explicit NewGroupDialog(Window* parent);
    int onInit(WindowMessage& m) override;
    String name;
};

// A machine of the database, chosen to join a group.
class AddMachineDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4176;
    enum : int { ItemMachines = 5493 };
    explicit AddMachineDialog(Window* parent);
    int onInit(WindowMessage& m) override;
    int chosen = 0;
};

// Runs the set-up window for the current database (menu command 824).
void RunMachineSetup(Window* parent);
