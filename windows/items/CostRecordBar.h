#pragma once
// The tool bar above a job items list: a combo box of the cost table's records, whose choice filters the
// list's rows (and is the record a new working item takes), and a button that makes a new cost record.

#include "controls/ToolBar.h"
#include "foundation/String.h"

#include <vector>

class ComboBox;
class CostTable;
class DetailListView;
class JobItemListView;

enum : int { CostRecordCombo = 7765, CmdNewCostRecord = 7766 };

// One combo entry: its text and item data (0 none, -1 every record, else the record's 1-based slot).
struct CostRecordBarEntry {
    String text;
    int data = 0;
};
// The combo's entries in their order: message 38, the records (by order number when every one is
// numbered, else by name), message 3212.
std::vector<CostRecordBarEntry> CostRecordBarEntries(const CostTable& table);

class CostRecordBar : public ToolBar {
public:
    // The table null: the database's cost table.
    CostRecordBar(Window* parent, LayoutRule* rule, int id, CostTable* table = nullptr);
    ~CostRecordBar() override;

    // The list the choice filters; ownCommand: the bar answers 7766 itself.
    void attach(JobItemListView* list, bool ownCommand);
    // Fills the combo again keeping the choice (-1 when it went); 1 when the choice changed.
    int refill();
    int choice() const;
    // A new record edited in the cost record dialog: its index, 0 when cancelled (the record goes again).
    int newRecord();
    // The choice as the combo's selection changed to the entry at index.
    void choose(int index);

    int handleCommand(int command) override;

    ComboBox* combo() const { return box; }

private:
    CostTable* costs();
    void reloadList();

    CostTable* table;                // not owned; null: the database's
    ComboBox* box = nullptr;         // a child of the bar
    JobItemListView* target = nullptr;
    int current = -1;
    bool filling = false;
    bool ownCommand = true;
};
