/*
 * Fills combo boxes with cost records, hourly rates, notes and numbered entries, and offers the
 * rate, note and entry lists as editors opened over a grid cell. The record, rate and entry combos
 * select by item data, so the bound int holds a slot index or an entry number and not a row of the
 * list. Their constructors switch to data mode, then fill, then load, because a selection can be
 * found only among strings that are already in the list. A cell keeps the value itself, draws it
 * in text() and gives the combo from createEditor() the address of that value.
 */
#include "costing/tables/CostPickers.h"

#include "controls/Multibox.h"
#include "costing/NumberedEntry.h"
#include "costing/tables/CostRecordOrdering.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "jobs/ValueHistory.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/NoteTable.h"

#include <windows.h>

namespace {

enum : int { TextNotGiven = 2463 };
constexpr int NotGivenValue = -100000;
// The drop-down part of an editor made in place over a cell.
constexpr int CellListHeight = 100;

// The height given to a Windows drop-down combo box counts its open list, so the rule covers the
// cell and the space below it. A cell whose bottom is 40 gives a rectangle that ends at 140.
LayoutRule* ListRule(const IntRect& r)
{
    IntRect list = r;
    list.bottom = r.bottom + CellListHeight;
    return LayoutRule::constructWithRect(list);
}

}  // namespace

CostTable* PickerCosts(CostTable* given)
{
    // The database is asked at each call and not once at construction, so a picker made without a
    // table lists whatever database is current when it fills.
    return given ? given : CostsOf(GetDatabase());
}

NoteTable* PickerNotes(NoteTable* given)
{
    return given ? given : NotesOf(GetDatabase());
}

// ------------------------------------------------------------------------------------------------
// Difficulty records

CostRecordComboBox::CostRecordComboBox(Window* parent, int itemId, int* index, CostTable* table, bool withNone,
                                       bool withMinusOne, bool withMinusTwo)
    : ComboBox(parent, itemId, index), costs(table), withNone(withNone), withMinusOne(withMinusOne),
      withMinusTwo(withMinusTwo)
{
    setByData(true);
    refill();
    load();
}

CostRecordComboBox::CostRecordComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                       CostTable* table, bool withNone, bool withMinusOne, bool withMinusTwo)
    : ComboBox(parent, rule, style | WS_VSCROLL, controlId, index), costs(table), withNone(withNone),
      withMinusOne(withMinusOne), withMinusTwo(withMinusTwo)
{
    setByData(true);
    refill();
    load();
}

// The arguments serve this call and are not stored: a later refill() goes back to the table and
// options of the constructor.
int CostRecordComboBox::fill(CostTable* table, bool none, bool minusOne, bool minusTwo)
{
    clear();
    CostTable* source = PickerCosts(table);
    if (!source)
        return 0;
    int records = 0;
    for (const PickerEntry& entry : CostRecordEntries(*source, none, minusOne, minusTwo)) {
        addString(entry.text.c_str(), entry.data);
        // The extra entries carry 0, -1 or -2 and are not counted. Three records with a "none"
        // entry in front give four strings and the answer 3.
        records += entry.data > 0 ? 1 : 0;
    }
    return records;
}

int CostRecordComboBox::load()
{
    const int answer = ComboBox::load();
    // The index is matched with the item data, as the list is sorted by number or name and a slot
    // says nothing of the row: slot 3 may well stand in row 0.
    if (holdsData())
        selectData(intValue);
    return answer;
}

// ------------------------------------------------------------------------------------------------
// Hourly rates

HourlyRateComboBox::HourlyRateComboBox(Window* parent, int itemId, int* index, CostTable* table, int list,
                                       bool withValues)
    : ComboBox(parent, itemId, index), costs(table), list(list), withValues(withValues)
{
    setByData(true);
    refill();
    load();
}

// CBS_SORT is masked out because HourlyRateEntries() has already put the rates in order of value;
// with that style Windows would sort the strings alphabetically as they are added.
HourlyRateComboBox::HourlyRateComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                       CostTable* table, int list, bool withValues)
    : ComboBox(parent, rule, style & ~unsigned(CBS_SORT), controlId, index), costs(table), list(list),
      withValues(withValues)
{
    setByData(true);
    refill();
    load();
}

int HourlyRateComboBox::fill(CostTable* table, int whichList, bool values)
{
    clear();
    CostTable* source = PickerCosts(table);
    if (!source)
        return 0;
    const std::vector<PickerEntry> entries = HourlyRateEntries(*source, whichList, values);
    for (const PickerEntry& entry : entries)
        addString(entry.text.c_str(), entry.data);
    // Slot 0 is a real rate here and not a "none" entry as in the record combo, so the whole list
    // counts.
    return int(entries.size());
}

int HourlyRateComboBox::load()
{
    return ComboBox::load();
}

HourlyRateCell::HourlyRateCell(Multibox* grid, int* index, CostTable* table, int list, int tabOrder)
    : EditorCell(grid, tabOrder, CellCombo, ValueInt, 5, false), costs(table), list(list)
{
    bindInt(index);
    load();
}

void HourlyRateCell::text(String& out)
{
    const CostTable* source = PickerCosts(costs);
    // The name is asked of the table itself; the drop-down takes its texts from
    // HourlyRateEntries(), which adds "*" to slot 0.
    out = source ? HourlyRateName(*source, list, intValue) : String();
}

Control* HourlyRateCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    // The combo edits the cell's own intValue and not the int the cell was bound to.
    return hooked(new HourlyRateComboBox(pane, ListRule(r), WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                         CellEditorId, &intValue, costs, list, false));
}

// ------------------------------------------------------------------------------------------------
// Notes

NoteComboBox::NoteComboBox(Window* parent, int itemId, String* text, NoteTable* notes)
    : EditComboBox(parent, itemId, text), notes(notes)
{
    fill();
    load();
}

// CBS_AUTOHSCROLL lets a text longer than the box be typed.
NoteComboBox::NoteComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* text,
                           NoteTable* notes)
    : EditComboBox(parent, rule, style | CBS_AUTOHSCROLL | WS_VSCROLL, controlId, text), notes(notes)
{
    fill();
    load();
}

void NoteComboBox::fill()
{
    clear();
    const NoteTable* source = PickerNotes(notes);
    // Without a table the list stays empty, and the text can still be typed.
    if (!source)
        return;
    for (int i = 0; i < source->count(); ++i)
        addText(source->note(i).c_str());
}

NoteCell::NoteCell(Multibox* grid, String* text, NoteTable* notes, int tabOrder)
    : PickerCell(grid, text, tabOrder), notes(notes)
{
}

void NoteCell::text(String& out)
{
    out = textValue;
}

Control* NoteCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    // CBS_DROPDOWN keeps the edit field open for free text, which CBS_DROPDOWNLIST would not.
    return hookEditor(new NoteComboBox(pane, ListRule(r), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CellEditorId,
                                       &textValue, notes));
}

// ------------------------------------------------------------------------------------------------
// Numbered entries

NumberedEntryCombo::NumberedEntryCombo(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                       ValueHistory* history, const NumberedEntryList* list)
    : ComboBox(parent, rule, style | CBS_DROPDOWNLIST | WS_VSCROLL, controlId, &chosen), list(list), history(history)
{
    // In the history form the base class is bound to chosen, since a ValueHistory is changed
    // through setValue() and not by writing to an int. setUpList() brings the history's value into
    // chosen before it loads.
    setUpList();
}

NumberedEntryCombo::NumberedEntryCombo(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* number,
                                       const NumberedEntryList* list)
    : ComboBox(parent, rule, style | CBS_DROPDOWNLIST | WS_VSCROLL, controlId, number), list(list)
{
    // history stays null in the two int forms, so load() and save() work on the bound int alone.
    setUpList();
}

NumberedEntryCombo::NumberedEntryCombo(Window* parent, int itemId, int* number, const NumberedEntryList* list)
    : ComboBox(parent, itemId, number), list(list)
{
    setUpList();
}

void NumberedEntryCombo::setUpList()
{
    setByData(true);
    if (history)
        chosen = history->value;
    fill();
    load();
}

void NumberedEntryCombo::fill()
{
    clear();
    if (list)
        for (int i = 0; i < list->count(); ++i) {
            const NumberedEntry& entry = list->entryAt(i);
            // The data is the entry's own number and not its position, so an entry numbered 7 in
            // row 2 is found by 7.
            addString(entry.text(true, true).c_str(), entry.number);
        }
    offerNotGiven();
    selectData(intValue);
}

// Must run once the entries are in, because findData() looks for one that already carries the
// value. The same test keeps a second call from adding the text twice. No string is added for
// other values without an entry, such as 12.
void NumberedEntryCombo::offerNotGiven()
{
    // A value that names no entry yet (-1), or that differs between several items (-100000), shows as
    // "not given" and stays until the user chooses an entry.
    if ((intValue == -1 || intValue == NotGivenValue) && findData(intValue) < 0)
        addString(TheDictionary().text(TextNotGiven), intValue);
}

int NumberedEntryCombo::load()
{
    // Read again at each load, so a value set in the history since the last one is shown.
    if (history)
        chosen = history->value;
    // This calls ValueLink::load() and not ComboBox::load(), as the selection is made below, after
    // offerNotGiven() has had its turn with the value just loaded.
    const int answer = ValueLink::load();
    offerNotGiven();
    selectData(intValue);
    return answer;
}

int NumberedEntryCombo::save()
{
    // Must come before the comparison, which relies on chosen holding the new choice. With 3 in
    // the history and 5 chosen, setValue(5) follows; with 3 chosen again nothing does.
    const int answer = ComboBox::save();
    // The same entry chosen again is no change: the history keeps no new node for it.
    if (history && chosen != history->value)
        history->setValue(chosen);
    return answer;
}

NumberedEntryCell::NumberedEntryCell(Multibox* grid, int* number, const NumberedEntryList* list, int tabOrder)
    : EditorCell(grid, tabOrder, CellCombo, ValueInt, 5, false), list(list)
{
    bindInt(number);
    load();
}

void NumberedEntryCell::text(String& out)
{
    // A negative number shows the "not given" text even without a list; a number from 0 up without
    // a list shows nothing.
    if (intValue < 0 || !list) {
        out = intValue < 0 ? String(TheDictionary().text(TextNotGiven)) : String();
        return;
    }
    out = list->byNumber(intValue).text(true, true);
}

Control* NumberedEntryCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    // The drop-down list style and the scroll bar are left out here because the combo's
    // constructor adds them.
    return hooked(new NumberedEntryCombo(pane, ListRule(r), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CellEditorId,
                                         &intValue, list));
}

int FileNameCell::save()
{
    // An open editor is saved first so that a name still being typed reaches textValue. The
    // characters are replaced next, and ValueLink::save() comes last so that it stores the cleaned
    // text.
    if (editor)
        editor->save();
    textValue.replaceFileChars();
    return ValueLink::save();
}

// The entry must not be null, as the cell is bound to its name here, and it must outlive the cell,
// which keeps the pointer.
EntryNameCell::EntryNameCell(Multibox* grid, NumberedEntry* entry, int tabOrder)
    : TextCell(grid, &entry->name, tabOrder), entry(entry)
{
}

void EntryNameCell::text(String& out)
{
    out = textValue;
    // The link is added to the drawn text and not to textValue, so editing touches the name alone.
    // The name "Duct" with the linked file "duct.dat" is drawn as "Duct (duct.dat)".
    if (entry && !entry->linkedFile.isEmpty()) {
        String link;
        link.format(" (%s)", entry->linkedFile.c_str());
        out.appendString(link);
    }
}
