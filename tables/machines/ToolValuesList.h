#pragma once
// The per-material values of one tool table in the tool table editor: on view 0 a row per material and
// gauge with the table's items, on view n a row per key of rule n - 1 for every material and gauge. Its
// context menu edits a row, adds and deletes rule keys, copies one row's numbers onto others and deletes
// a material's record. Without the right to change the tables it only shows them.

#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class Bitmap;
class Multibox;
class ToolItem;
class ToolMaterialRecord;
class ToolPluginSupport;
class ToolTable;
class ToolValueRow;

// One shown row: the material record, the row list it lies in and its position there.
struct ToolValueEntry {
    ToolMaterialRecord* record = nullptr;
    DynPtrArray<ToolValueRow>* rows = nullptr;
    int row = -1;
    ToolValueRow* valueRow() const;
};

class ToolValuesList : public ListView {
public:
    static constexpr int ControlId = 5428;
    enum : int {
        CommandEdit = 5859,
        CommandAddKey = 5862,
        CommandDeleteKeys = 5863,
        CommandCopy = 5860,
        CommandPaste = 5861,
        CommandDeleteRecord = 5873
    };

    // A child list of the parent; every material and gauge gets a record in the table, then view 0 shows.
    ToolValuesList(Window* parent, unsigned style, ToolTable& table, ToolPluginSupport* plugin);
    ~ToolValuesList() override;

    void showView(int view);
    int view() const { return shown; }
    void refill() override;
    int addItem(const ToolItem& item, int view);
    // Asks first; 1 when the item was removed.
    int removeItem(const ToolItem& item, int view);

    // The commands (the context menu's, and for tests).
    void editEntry();
    void addKeyRow();
    void deleteKeyRows();
    void copyEntry();
    void pasteEntries();
    void deleteRecord();
    // The enabled state of a command now, as the menu shows it.
    bool commandEnabled(int command);

    int entryCount() const { return int(entries.size()); }
    const ToolValueEntry* entryAt(int displayIndex);
    std::vector<int> selectedRows();
    bool hasCopy() const { return copied.has_value; }
    // Whether any record's table of the shown rule is text-keyed.
    bool textKeyed() const;
    DynPtrArray<ToolItem>* items() const;

    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    void onItemActivate() override;

private:
    struct Copied {
        bool has_value = false;
        int view = -1;
        std::vector<double> numbers;
    };

    int onCommandEdit(WindowMessage& m);
    int onCommandAddKey(WindowMessage& m);
    int onCommandDeleteKeys(WindowMessage& m);
    int onCommandCopy(WindowMessage& m);
    int onCommandPaste(WindowMessage& m);
    int onCommandDeleteRecord(WindowMessage& m);
    void writeEntry(int displayIndex);
    void clearCopy() { copied = Copied(); }

    ToolTable& table;
    ToolPluginSupport* plugin;   // the editor's, not owned
    int shown = 0;
    std::vector<std::unique_ptr<ToolValueEntry>> entries;
    Copied copied;
};

// One row's values: the material, gauge and key, then a cell per item; read-only without the right to
// change the tables. Edits go straight into the row.
class ToolValuesDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4170;
    enum : int { ItemGrid = 2550, ItemApply = 2551 };

    ToolValuesDialog(Window* parent, const ToolValueEntry& entry, ToolTable& table, int view);
    ~ToolValuesDialog() override;

    int onInit(WindowMessage& m) override;
    Multibox* grid() const { return table; }

private:
    ToolValueEntry entry;
    ToolTable& toolTable;
    int view;
    Multibox* table = nullptr;
    std::unique_ptr<Bitmap> unchecked;
    std::unique_ptr<Bitmap> checked;
    DynPtrArray<String> threeWay;
    std::vector<String> labels;
};

// A new rule key: a number (six decimals, no range) or a text.
class RuleKeyDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4074;
    enum : int { ItemKey = 4802 };

    RuleKeyDialog(Window* parent, bool numeric);

    int onInit(WindowMessage& m) override;

    bool numeric;
    double number = 0.0;
    String text;
};
