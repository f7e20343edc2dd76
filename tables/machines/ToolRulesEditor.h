#pragma once
// The tool table editor: one table's fixed tools in a grid, its per-material items and rules in the value
// list below, and the commands that add, move and remove tool items within what the machine's plug-in
// supports. It edits the table in place and keeps an exact copy: Cancel (or the close box and No) puts
// the table back as it was. Without the right to change the tables everything is read-only and the table
// is put back whichever way the editor closes.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class Bitmap;
class Machine;
class Multibox;
class ToolItem;
class ToolPluginSupport;
class ToolTable;
class ToolValuesList;

class ToolRulesEditor : public FormDialog {
public:
    static constexpr int TemplateId = 4037;
    enum : int {
        ItemUpperTabs = 4511,
        ItemLowerTabs = 4506,
        ItemAdd = 4515,
        ItemMove = 5438,
        ItemRemove = 4513,
        ItemToolsGrid = 4512
    };

    ToolRulesEditor(Window* parent, Machine& machine, ToolTable& table);
    ~ToolRulesEditor() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    int onMessage(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;

    // The item commands.
    void addItem();
    void moveItem();
    void removeItem();
    // Shows lower tab `tab` (0 the per-material items).
    void selectTab(int tab);

    Multibox* toolsGrid() const { return grid; }
    ToolValuesList* valueList() const { return values; }
    const String& supported() const { return supportedCodes; }
    // The rule positions of the lower tabs after the first.
    const std::vector<int>& ruleTabs() const { return tabRules; }
    const ToolTable& backupTable() const { return *backup; }
    bool wasRestored() const { return restored != 0; }

private:
    int onAddButton(WindowMessage& m);
    int onMoveButton(WindowMessage& m);
    int onRemoveButton(WindowMessage& m);
    int onLowerTab(WindowMessage& m);
    void rebuildGrid();
    void layOut();
    void restore();
    // Whether the item may go to that destination (0 tools, 1 per-material items, rule position + 2).
    bool allowed(const ToolItem& item, int destination);
    // Adds the item at the destination (Add, step 4).
    void addAt(const ToolItem& item, int destination);
    // Removes the item from its place; false when the removal was declined or found nothing.
    bool removeFrom(const ToolItem& item, int place);
    // The items in use in the chooser: a copy of the one chosen, named as edited, with its destination;
    // null when none is in use (said) or the chooser was cancelled.
    std::unique_ptr<ToolItem> chooseInUse(int caption, bool withDestination, int& destination);
    // The lower tab that shows the view (0 items, rule position + 1), -1 when none.
    int tabOfView(int view) const;

    Machine& machine;
    ToolTable& table;
    std::unique_ptr<ToolTable> backup;
    std::unique_ptr<ToolPluginSupport> plugin;
    String supportedCodes;
    DynPtrArray<String> tableNames;
    DynPtrArray<String> threeWay;
    std::unique_ptr<Bitmap> unchecked;
    std::unique_ptr<Bitmap> checked;
    std::vector<int> tabRules;
    Multibox* grid = nullptr;           // a child of the dialog
    ToolValuesList* values = nullptr;   // a child of the dialog
    int restored = 0;
    bool mayChange = false;
    bool ended = false;
};

// Chooses one tool item of a list, with an editable name and, when asked, where it goes: 0 the tools, 1
// the per-material items, 2 and up the table's rules in order.
class ToolItemChooser : public FormDialog {
public:
    static constexpr int TemplateId = 4075;
    enum : int {
        ItemItems = 4807,
        ItemItemsLabel = 4808,
        ItemName = 4805,
        ItemNameLabel = 4806,
        ItemDestinations = 5439,
        ItemDestinationLabel = 5440
    };

    // items and table stay the caller's; caption null: the template's.
    ToolItemChooser(Window* parent, const DynPtrArray<ToolItem>& items, const ToolTable& table, bool withDestination,
                    const char* caption);

    int onInit(WindowMessage& m) override;
    int validate() override;

    int chosen = -1;
    String name;
    int destination = 0;

private:
    int onItemChosen(WindowMessage& m);

    const DynPtrArray<ToolItem>& items;
    const ToolTable& table;
    bool withDestination;
    String caption;
};
