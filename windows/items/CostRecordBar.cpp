/*
 * Builds the tool bar that filters a job items list by cost record and can make a new record. The
 * attached list gets a pointer to the bar's current choice, so a change is stored first and the
 * list rebuilt after it. Combo changes arrive in handleCommand and pass through choose to
 * reloadList. While refill remakes the combo, the filling flag makes choose do nothing.
 */
#include "windows/items/CostRecordBar.h"

#include "controls/ComboBox.h"
#include "costing/tables/CostRecordDialogs.h"
#include "costing/tables/CostRecordOrdering.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "tables/materials/CostTable.h"
#include "windows/jobs/JobItemListView.h"

#include <windows.h>

namespace {

enum : int { MsgRecordLabel = 2646, MsgComboTip = 3210, MsgNewTip = 3209, MsgEveryRecord = 9953, NewImage = 16 };
constexpr int ComboWidth = 150;

}  // namespace

std::vector<CostRecordBarEntry> CostRecordBarEntries(const CostTable& table)
{
    auto& records = const_cast<CostTable&>(table);
    // The order is the cost table's own; the texts are the bar's.
    std::vector<PickerEntry> ordered = CostRecordEntries(table, true, true, false);
    // Numbers are shown for the whole list or not at all: a single record with number 0 leaves the
    // others bare too. The two entries with data 0 and -1 are no records and do not count.
    bool numbered = true;
    for (const PickerEntry& entry : ordered)
        if (entry.data > 0)
            numbered = numbered && records.record(entry.data, true)->number != 0;
    std::vector<CostRecordBarEntry> out;
    for (const PickerEntry& entry : ordered) {
        CostRecordBarEntry bar;
        bar.data = entry.data;
        if (entry.data < 0) {
            // The dictionary's 3212 reads "Unchanged" for the record editors; here -1 lists every record.
            bar.text = DictionaryText(MsgEveryRecord);
        } else if (entry.data == 0) {
            bar.text = entry.text;
        } else {
            const CostRecord& record = *records.record(entry.data, true);
            // Number 7, name "Site" and group "North" give " 7) Site (North)"; without full
            // numbering the text is "Site (North)".
            if (numbered)
                bar.text.format("%2i) %s", record.number, record.name.c_str());
            else
                bar.text = record.name;
            if (!record.groupName.isEmpty())
                bar.text.appendFormat(" (%s)", record.groupName.c_str());
        }
        out.push_back(bar);
    }
    return out;
}

CostRecordBar::CostRecordBar(Window* parent, LayoutRule* rule, int id, CostTable* table)
    : ToolBar(parent, rule, WS_CHILD, id), table(table)
{
    useSharedImages();
    addTextButton(DictionaryText(MsgRecordLabel), -1, 0);
    box = new ComboBox(this, LayoutRule::constructWithRect(IntRect(0, 0, ComboWidth, 200)),
                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CostRecordCombo);
    addHostedCombo(box, ComboWidth, DictionaryText(MsgComboTip));
    addButton(CmdNewCostRecord, NewImage, DictionaryText(MsgNewTip));
    refill();
}

CostRecordBar::~CostRecordBar()
{
    target = nullptr;
}

CostTable* CostRecordBar::costs()
{
    return table ? table : CostsOf(GetDatabase());
}

void CostRecordBar::attach(JobItemListView* list, bool own)
{
    target = list;
    ownCommand = own;
    // The list is handed the address of current, not its value, so the bar has to stay alive as
    // long as the list filters by it.
    if (list)
        list->setGroupFilter(&current);
}

int CostRecordBar::choice() const
{
    if (!box)
        return -1;
    const int index = box->getCurSel();
    return index < 0 ? -1 : int(box->itemData(index));
}

int CostRecordBar::refill()
{
    if (!box)
        return 0;
    filling = true;
    const int before = current;
    box->clear();
    if (CostTable* records = costs())
        for (const CostRecordBarEntry& entry : CostRecordBarEntries(*records))
            box->addString(entry.text.c_str(), entry.data);
    // Without a table or entries the combo still offers "none" and "every record", so the fallback
    // to -1 below finds an entry to select.
    if (box->count() == 0) {
        box->addString(DictionaryText(38), 0);
        box->addString(DictionaryText(MsgEveryRecord), -1);
    }
    // The earlier choice is looked up by item data rather than by position, since records may have
    // moved in the order. When it is gone, the filter widens to every record and the answer is 1.
    if (box->selectData(before) < 0) {
        current = -1;
        box->selectData(-1);
    }
    filling = false;
    return current != before ? 1 : 0;
}

void CostRecordBar::reloadList()
{
    if (!target)
        return;
    target->rebuild(1);
    target->loadOrUpdate(0);
}

void CostRecordBar::choose(int index)
{
    if (filling || !box)
        return;
    // A negative index means that the combo's selection has already changed, as in handleCommand;
    // then it is just read back.
    if (index >= 0)
        box->setCurSel(index);
    current = choice();
    reloadList();
}

int CostRecordBar::newRecord()
{
    CostTable* records = costs();
    if (!records)
        return 0;
    const int index = records->addNew();
    if (index <= 0)
        return 0;
    CostRecordDialog dialog(this, records->record(index, true), true, false, records);
    dialog.run(1);
    if (!dialog.accepted) {
        // The record was added before the dialog opened so that the dialog could edit it in place;
        // cancelling takes it out again, and the table is not saved.
        records->remove(index);
        return 0;
    }
    filling = true;
    // Set before refill, which keeps the entry that current names.
    current = index;
    refill();
    box->selectData(index);
    filling = false;
    reloadList();
    records->save();
    return index;
}

int CostRecordBar::handleCommand(int command)
{
    if (command == CostRecordCombo) {
        choose(-1);
        return 1;
    }
    // With ownCommand off the command is answered with 0, which leaves it unhandled here.
    if (command == CmdNewCostRecord && ownCommand) {
        newRecord();
        return 1;
    }
    return 0;
}
