/*
 * Fills drop-down lists from the seam and notch tables and turns record indices into text for grid
 * cells. Each list item carries its table index as item data, so filtering and sorting never
 * change what is stored. The lists are filled before the bound value is loaded, because loading
 * selects among the items present. A cell shows its text through recordText and, for editing,
 * makes a matching list with the same table and options.
 */
#include "tables/components/SeamPickers.h"

#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "tables/components/Notch.h"
#include "tables/components/NotchTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int SeamPickerNotGiven = 2463;

// The fallback is looked up at each use rather than kept, so a picker without its own table
// follows the current database. The answer can still be null, and callers test for it.
const SeamTable* SeamSource(const SeamTable* given)
{
    return given ? given : SeamsOf(GetDatabase());
}

const NotchTable* NotchSource(const NotchTable* given)
{
    return given ? given : NotchesOf(GetDatabase());
}

bool SeamPassesFilter(const Seam& seam, int notchFilter)
{
    // A filter of 1 passes only seams with a corner notch, 0 only those without; -1 skips the
    // test.
    return notchFilter == SeamNotchAny || int(seam.hasNotch()) == notchFilter;
}

const char* SeamNoneText(int noneText)
{
    return DictionaryText(noneText != -1 ? noneText : TextNone);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Seam list

SeamComboBox::SeamComboBox(Window* parent, int controlId, int* bound, const SeamTable* table, bool withNone,
                           int notchFilter, int noneText)
    : ComboBox(parent, controlId, bound), table(table), withNone(withNone), notchFilter(notchFilter),
      noneText(noneText)
{
    // The order matters: item data must be the key and the items must be there before load looks
    // for the bound index.
    setByData(true);
    fill();
    load();
}

SeamComboBox::SeamComboBox(Window* parent, LayoutRule* rule, unsigned style, int* bound, const SeamTable* table,
                           bool withNone, int notchFilter, int noneText, int controlId)
    : ComboBox(parent, rule, style | WS_VSCROLL | WS_HSCROLL, controlId, bound), table(table), withNone(withNone),
      notchFilter(notchFilter), noneText(noneText)
{
    setByData(true);
    fill();
    load();
}

void SeamComboBox::setTable(const SeamTable* newTable)
{
    // The old items carry indices of the former table, so the list is refilled before the bound
    // value is selected again.
    table = newTable;
    fill();
    load();
}

void SeamComboBox::fill()
{
    clear();
    // Slots count from 1 and empty ones are skipped. If slot 2 is empty or filtered out, the items
    // carry 1 and 3, not their positions in the list.
    if (const SeamTable* source = SeamSource(table))
        for (int i = 1; i <= source->count(true); ++i)
            if (const Seam* seam = source->recordOrNull(i); seam && SeamPassesFilter(*seam, notchFilter))
                addString(seam->displayName().c_str(), i);
    // Added last but inserted at position 0, so it heads the list; it is there even when no table
    // was found.
    if (withNone)
        insertString(SeamNoneText(noneText), 0, 0);
}

// ------------------------------------------------------------------------------------------------
// Notch list

NotchComboBox::NotchComboBox(Window* parent, int controlId, int* bound, const NotchTable* table, bool withNone,
                             bool withBuiltIns, bool with32002)
    : ComboBox(parent, controlId, bound), table(table), withNone(withNone), withBuiltIns(withBuiltIns),
      with32002(with32002)
{
    setByData(true);
    fill();
    load();
}

NotchComboBox::NotchComboBox(Window* parent, LayoutRule* rule, unsigned style, int* bound, const NotchTable* table,
                             bool withNone, bool withBuiltIns, bool with32002, int controlId)
    : ComboBox(parent, rule, style | WS_VSCROLL, controlId, bound), table(table), withNone(withNone),
      withBuiltIns(withBuiltIns), with32002(with32002)
{
    setByData(true);
    fill();
    load();
}

void NotchComboBox::setTable(const NotchTable* newTable)
{
    table = newTable;
    fill();
    load();
}

void NotchComboBox::fill()
{
    clear();
    // Without a table the list stays empty, even of the none item, since the built-in names come
    // from the table as well.
    const NotchTable* source = NotchSource(table);
    if (!source)
        return;
    std::vector<int> builtIns;
    if (withNone)
        builtIns.push_back(0);
    if (withBuiltIns) {
        builtIns.push_back(NotchTable::BuiltInFirst);
        builtIns.push_back(NotchTable::BuiltInFirst + 1);
    }
    if (with32002)
        builtIns.push_back(NotchTable::BuiltInLast);
    for (int index : builtIns)
        addString(source->record(index).name.c_str(), index);

    // Pointers are sorted rather than names, so that indexOf can still give each notch its table
    // index afterwards.
    std::vector<const Notch*> sorted;
    for (int i = 1; i <= source->count(true); ++i)
        if (const Notch* notch = source->recordOrNull(i))
            sorted.push_back(notch);
    // "Notch 9" before "Notch 10": runs of digits compare by value.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Notch* a, const Notch* b) {
        // Names that compare equal keep their table order, because the sort is stable.
        return a->name.compareNatural(b->name.c_str(), true) < 0;
    });
    // withNone also picks the wording: lists with a none item show the display name, the others
    // the plain name.
    for (const Notch* notch : sorted)
        addString(withNone ? notch->displayName().c_str() : notch->name.c_str(), source->indexOf(notch));
}

int NotchComboBox::save()
{
    const int selected = getCurSel();
    // intValue must hold the chosen item's index before the base class saves it. No selection
    // gives a negative position, which has no item data to read.
    intValue = selected >= 0 ? int(itemData(selected)) : 0;
    return ValueLink::save();
}

int NotchComboBox::load()
{
    const int answer = ValueLink::load();
    // The list is searched for intValue after the base class has loaded. If index 7 is not
    // offered, the none item is selected, and a later save then stores 0. The count test covers a
    // list left empty for want of a table.
    if (selectData(intValue) < 0)
        setCurSel(withNone && count() > 0 ? 0 : -1);
    return answer;
}

// ------------------------------------------------------------------------------------------------
// Cells

SeamChoiceCell::SeamChoiceCell(Multibox* grid, int* bound, const SeamTable* table, int notchFilter, int tabIndex,
                               int noneText)
    : RecordPickerCell(grid, bound, tabIndex), table(table), notchFilter(notchFilter), noneText(noneText)
{
    load();
}

SeamChoiceCell::SeamChoiceCell(Multibox* grid, double* bound, const SeamTable* table, int notchFilter,
                               int tabIndex, int noneText)
    : RecordPickerCell(grid, bound, tabIndex), table(table), notchFilter(notchFilter), noneText(noneText)
{
    load();
}

void SeamChoiceCell::text(String& out)
{
    // A cell bound to a double holds its index in doubleValue, so it is cut to an int before the
    // lookup.
    const int index = controlKind() == ValueDouble ? int(doubleValue) : intValue;
    if (recordText(index, out))
        return;
    if (index == RecordIndexNotGiven) {
        out = DictionaryText(SeamPickerNotGiven);
        return;
    }
    // Index 0 reads as the plain none text. Index 7 with an empty slot, or with a seam the filter
    // rejects, gets the star, so a set index that cannot be shown differs from none.
    out = SeamNoneText(noneText);
    if (index != 0)
        out.append("*");
}

bool SeamChoiceCell::recordText(int index, String& out) const
{
    const SeamTable* source = SeamSource(table);
    const Seam* seam = source ? source->recordOrNull(index) : nullptr;
    // The cell applies the same filter as its list, so it does not name a seam that the list would
    // not offer.
    if (!seam || !SeamPassesFilter(*seam, notchFilter))
        return false;
    out = seam->displayName();
    return true;
}

ComboBox* SeamChoiceCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    // The none item is always included, so the user can set the index back to 0.
    return new SeamComboBox(pane, rule, WS_CHILD | CBS_DROPDOWNLIST, bound, table, true, notchFilter, noneText);
}

NotchChoiceCell::NotchChoiceCell(Multibox* grid, int* bound, const NotchTable* table, int tabIndex, bool with32002)
    : RecordPickerCell(grid, bound, tabIndex), table(table), with32002(with32002)
{
    load();
}

NotchChoiceCell::NotchChoiceCell(Multibox* grid, double* bound, const NotchTable* table, int tabIndex,
                                 bool with32002)
    : RecordPickerCell(grid, bound, tabIndex), table(table), with32002(with32002)
{
    load();
}

bool NotchChoiceCell::recordText(int index, String& out) const
{
    const NotchTable* source = NotchSource(table);
    // Index 0 is refused here so that the cell falls back to its text for none instead of the name
    // of the table's record 0.
    const Notch* notch = source && index != 0 ? source->recordOrNull(index) : nullptr;
    if (!notch)
        return false;
    out = notch->name;
    return true;
}

ComboBox* NotchChoiceCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    // None and the first two built-ins are always offered; only 32002 depends on the cell.
    return new NotchComboBox(pane, rule, WS_CHILD | CBS_DROPDOWNLIST, bound, table, true, true, with32002);
}
