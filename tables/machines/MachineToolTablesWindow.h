#pragma once
// A machine's tool tables in a tree under the seven tool types: a table is made from a tool name of
// TOOLBASE.TXT, deleted with its file, renamed in place, marked off, available or default of its type by
// clicks on its mark, and edited in the tool table editor. Closing writes the machine with every table,
// for a user with the right to change the tables; without it the window only shows them.

#include "controls/FormDialog.h"
#include "controls/TreeView.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class ComboBox;
class Machine;
class ToolPluginSupport;
class ToolTable;

class ToolTableTree : public TreeView {
public:
    static constexpr int ItemId = 4530;
    // The mark pictures: off, available, default of its type.
    static constexpr int MarkBitmaps[3] = {4182, 4084, 4085};

    ToolTableTree(Window* dialog, Machine& machine);

    // The seven type nodes, expanded, with every table of the machine; the first type node selected.
    void build();
    // A node for the table under its type's node; 0 when the tree refuses it. A new table that is its
    // type's first shows the default mark.
    int insertTable(ToolTable* table, bool isNew);
    // The table's node goes; when the table was its type's default, the next table of the type (else the
    // one before) takes one step of marks, and with no other table the default stem is the bare code.
    void removeTable(ToolTable* table);
    // One click on the node's mark.
    void cycleState(TreeItem* node);

    int markOf(const ToolTable* table);
    ToolTable* selectedTable();
    TreeItem* typeNode(int type) const { return type >= 0 && type < 7 ? typeNodes[type] : nullptr; }
    bool isLocked() const { return locked; }
    void setLocked(bool on);

    bool allowLabelEdit(TreeItem& item) override;
    bool acceptLabelEdit(TreeItem& item, const char* text, int maximumLength) override;
    void onDeleteKey(TreeItem& item) override;
    bool onItemActivate(TreeItem& item) override;
    int onMessage(WindowMessage& m) override;

private:
    // The nodes of the type's tables and their marks, in tree order.
    void marksOfType(int type, std::vector<TreeItem*>& nodes, std::vector<int>& marks);
    void applyMarks(int type);

    Machine& machine;
    TreeItem* typeNodes[7] = {};
    bool locked = false;
};

class MachineToolTablesWindow : public FormDialog {
public:
    static constexpr int TemplateId = 4038;
    enum : int { ItemEdit = 4522, ItemNew = 4521, ItemDelete = 4520 };

    // machine null: the database's current machine.
    MachineToolTablesWindow(Window* parent, Machine* machine);

    int onInit(WindowMessage& m) override;
    // Closing by OK, the close box or Escape writes the machine (with the right to change the tables).
    int validate() override;
    int onCancel() override;

    void newTable();
    void deleteTable(ToolTable* table);
    void editSelected();

    Machine* shownMachine() const { return machine; }
    ToolTableTree* tree() const { return tables; }
    // Whether closing wrote the machine folder.
    bool wroteMachine() const { return written; }

private:
    int onSelectionChanged(WindowMessage& m);
    int onEditButton(WindowMessage& m);
    int onNewButton(WindowMessage& m);
    int onDeleteButton(WindowMessage& m);
    void updateButtons();
    void finish();

    Machine* machine;   // not owned
    ToolTableTree* tables = nullptr;
    bool mayChange = false;
    bool written = false;
    bool finished = false;
};

// The new table's tool name (from [Tool Names] of TOOLBASE.TXT, as the plug-in supports them) and name.
class NewToolTableDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4076;
    enum : int { ItemToolNames = 4811, ItemName = 4809 };

    NewToolTableDialog(Window* parent, Machine& machine);
    ~NewToolTableDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // After OK: the chosen entry's stem (empty when none was chosen) and the edited name.
    String chosenStem;
    String chosenName;
    // The entries as offered, with their stems.
    std::vector<String> entries;
    std::vector<String> stems;
    // The machine's plug-in, loaded when the dialog opened (null when it did not load).
    ToolPluginSupport* plugin() const { return loaded.get(); }

private:
    int onToolChosen(WindowMessage& m);

    Machine& machine;
    std::vector<String> texts;
    ComboBox* names = nullptr;
    std::unique_ptr<ToolPluginSupport> loaded;
};
