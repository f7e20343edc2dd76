#pragma once
// The structure of a user-defined item, whose dimensions, options, connectors and seams are made by the
// user: four tabs of rows with add, remove, edit and move buttons, all on a working copy of the job item
// that reaches it only on OK. The rules themselves are in ItemStructureEdits. Also the small dialog that
// declares one connector: its section kind and the one or two dimensions that size it.

#include "controls/FormDialog.h"
#include "jobs/JobItem.h"
#include "windows/items/ItemStructureEdits.h"

class ComboBox;
class ListBox;
class TabWindow;

class ItemStructureDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7031;
    enum : int {
        ItemPattern = 7301, ItemTabs = 7313, ItemRows = 7305, ItemAdd = 7303, ItemRemove = 7304, ItemEdit = 7308,
        ItemUp = 7309, ItemDown = 7310
    };

    // item: not owned; changed only on OK.
    ItemStructureDialog(Window* parent, JobItem* item);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // What the buttons do, also for the tests.
    void showTab(int tab);
    void add();
    void remove();
    void edit();
    void move(int by);
    void select(int row);

    JobItem& workingCopy() { return copy; }
    int shownTab() const { return tab; }
    int selectedRow();
    ListBox* rowList() const { return rows; }

private:
    int onTabChange(WindowMessage& m);
    int onButton(WindowMessage& m);
    int onRowChange(WindowMessage& m);
    void fill(int select);
    void updateButtons();

    JobItem* target;   // not owned
    JobItem copy;
    int tab = StructureParameters;
    int listRow = -1;
    TabWindow* tabs = nullptr;   // children of the dialog
    ListBox* rows = nullptr;
};

class ConnectorDeclarationDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7032;
    enum : int { ItemKind = 7314, ItemFirst = 7315, ItemSecond = 7316, ItemFirstLabel = 7317, ItemSecondLabel = 7318 };

    // kind and pair: the caller's, written on OK. item: its parameters are offered (not owned).
    ConnectorDeclarationDialog(Window* parent, int* kind, ConnectorPair* pair, Item* item);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    int onKindChosen(WindowMessage& m);
    void showKind();

    int* kind;            // not owned
    ConnectorPair* pair;  // not owned
    Item* item;           // not owned
    int chosenKind;
    ComboBox* kinds = nullptr;   // a child of the dialog
};
