/*
 * Shows the splitter table in two controls, a combo box that picks a splitter by number and a list
 * with a choice of column sets. Constant column tables drive the list: the mode and column number
 * select an entry, and that entry decides heading, width and cell text. Both controls read the
 * table they were given, or the current database's when they were given none. The registration at
 * the end lets record forms build the combo box for their splitter field.
 */
#include "tables/components/SplitterPickers.h"

#include "database/Database.h"
#include "database/FormRecord.h"
#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "tables/components/SplitterTable.h"

#include <windows.h>
#include <commctrl.h>

#include <iterator>

namespace {

enum : int {
    TextSplitterPickerNone = 38, TextSplitterPickerName = 15, TextSplitterPickerYes = 66, TextSplitterPickerNo = 65
};

// What a column of the list shows.
enum class SplitterShow : int {
    // A value added here needs a case in cellText, or its cells stay empty. It also needs one in
    // modeColumnHeading when its table entry has heading 0.
    Name, MinAngle, EndFold1, EndFold2, EndClearance, MaxPitch, FixingSize, MakePart, MinRatio, EndDistance,
    CoverExtensions, TimeEach, TimePerLength, Rate, FixingAncillary, FixingSpacing, Colour, LineType
};

struct SplitterColumn {
    SplitterShow value;
    int heading;   // dictionary message; 0 where the heading is made (the time headings, the line type)
    int width;
};

// Column 0 of every mode, then the mode's own.
constexpr SplitterColumn SplitterNameColumn = {SplitterShow::Name, TextSplitterPickerName, 90};
// The order of the entries is the order on screen, starting at column 1 because the name takes
// column 0.
constexpr SplitterColumn SplitterBladeColumns[] = {
    {SplitterShow::MinAngle, 1590, 59},     {SplitterShow::EndFold1, 1591, 59},  {SplitterShow::EndFold2, 1592, 59},
    {SplitterShow::EndClearance, 1048, 59}, {SplitterShow::MaxPitch, 1389, 59},  {SplitterShow::FixingSize, 1593, 80},
    {SplitterShow::MakePart, 177, 70},      {SplitterShow::MinRatio, 2762, 59},  {SplitterShow::EndDistance, 1458, 59},
    {SplitterShow::CoverExtensions, 4458, 59}};
constexpr SplitterColumn SplitterCostColumns[] = {
    {SplitterShow::TimeEach, 0, 80},           {SplitterShow::TimePerLength, 0, 60},
    {SplitterShow::Rate, 2858, 70},            {SplitterShow::FixingAncillary, 3275, 80},
    {SplitterShow::FixingSpacing, 3276, 60}};
constexpr SplitterColumn SplitterDrawingColumns[] = {
    {SplitterShow::MinAngle, 1590, 59}, {SplitterShow::MinRatio, 2762, 59}, {SplitterShow::Colour, 3352, 60},
    {SplitterShow::LineType, 0, 60}};

// The count leaves out the shared name column, so a mode shows count + 1 columns.
struct SplitterMode {
    const SplitterColumn* columns;
    int count;
};
// The mode number is the index into this array, so the entries must keep the order of the list's
// mode constants and there must be one for each mode below ModeCount.
constexpr SplitterMode SplitterModes[] = {{SplitterBladeColumns, int(std::size(SplitterBladeColumns))},
                                  {SplitterCostColumns, int(std::size(SplitterCostColumns))},
                                  {SplitterDrawingColumns, int(std::size(SplitterDrawingColumns))}};

const SplitterColumn* SplitterColumnOf(int mode, int column)
{
    // A column equal to the count is still valid because of the name column. The blade mode has 10
    // entries, so column 10 is its last, read from columns[9], and column 11 gives null.
    if (mode < 0 || mode >= int(std::size(SplitterModes)) || column < 0 || column > SplitterModes[mode].count)
        return nullptr;
    return column == 0 ? &SplitterNameColumn : &SplitterModes[mode].columns[column - 1];
}

String SplitterYesNo(int32_t value)
{
    return String(TheDictionary().text(value ? TextSplitterPickerYes : TextSplitterPickerNo));
}

const SplitterTable& SplitterTableOrCurrent(const SplitterTable* given)
{
    // A given table comes first, then the current database's. The static empty table lets callers
    // hold a reference without a null test; it is made on first need and lasts until the program
    // ends.
    if (given)
        return *given;
    if (const SplitterTable* current = SplittersOf(GetDatabase()))
        return *current;
    static const SplitterTable empty;
    return empty;
}

// Field 112: the picker on splitter reference j, watched; locks with the splitter padlock.
constexpr int SplitterField = 112;
constexpr int SplitterFieldEditBit = 0x1000;

bool BuildSplitterField(FormFieldBuild& b)
{
    // A record without this reference gets no control, and the builder reports that with false
    // before anything is created.
    int* index = b.record.referenceIndex(SplitterField, b.entry);
    if (!index)
        return false;
    const unsigned style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The combo box receives the address of the record's own reference, so the record has to stay
    // in place while the control uses it.
    b.add(new SplitterComboBox(&b.panel, b.rule(), style, b.nextId++, index), true);
    b.group.editBit = SplitterFieldEditBit;
    b.group.lockTable = LockSplitter;
    return true;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The picker

SplitterComboBox::SplitterComboBox(Window* parent, int itemId, int* splitter, const SplitterTable* table,
                                   bool withNone)
    : ComboBox(parent, itemId, splitter), table(table), withNone(withNone)
{
    // Entries are matched by the number stored with them, because empty slots make list positions
    // and splitter numbers drift apart. The entries must exist before load can select the one that
    // fits the reference.
    setByData(true);
    fill();
    load();
}

SplitterComboBox::SplitterComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* splitter,
                                   const SplitterTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, splitter), table(table), withNone(withNone)
{
    // The same order as in the other constructor: data mode, entries, then the selection.
    setByData(true);
    fill();
    load();
}

void SplitterComboBox::fill()
{
    // Clearing first allows the list to be filled again after the table has changed.
    clear();
    if (withNone)
        addString(TheDictionary().text(TextSplitterPickerNone), 0);
    const SplitterTable& source = SplitterTableOrCurrent(table);
    // The count includes empty slots, so the loop reaches the highest number. With slot 2 of 3
    // empty, the entries carry 0, 1 and 3, where 0 is the optional none entry.
    for (int i = 1; i <= source.count(true); ++i)
        if (const Splitter* splitter = source.recordOrNull(i))
            addString(splitter->description().c_str(), i);
}

// ------------------------------------------------------------------------------------------------
// The list

SplitterListView::SplitterListView(Window* parent, LayoutRule* rule, int controlId, const SplitterTable* table,
                                   int mode)
    : ListView(parent, rule, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, controlId),
      table(table), pageMode(mode >= 0 && mode < ModeCount ? mode : ModeBlade)
{
}

const SplitterTable& SplitterListView::source() const
{
    // The table is looked up anew on each call, so a list without a table of its own follows a
    // change of the current database.
    return SplitterTableOrCurrent(table);
}

int SplitterListView::modeColumnCount(int mode)
{
    return mode >= 0 && mode < ModeCount ? SplitterModes[mode].count + 1 : 0;
}

String SplitterListView::modeColumnHeading(int mode, int column)
{
    const SplitterColumn* c = SplitterColumnOf(mode, column);
    if (!c)
        return String();
    // The time headings are built from the current units, so they have no fixed message. Columns
    // without a case of their own take the message from their table entry.
    switch (c->value) {
    case SplitterShow::TimeEach: return Splitter::timeEachHeading();
    case SplitterShow::TimePerLength: return Splitter::timePerLengthHeading();
    case SplitterShow::LineType: return String("\xAB" "LineType" "\xBB");
    default: return String(TheDictionary().text(c->heading));
    }
}

int SplitterListView::modeColumnWidth(int mode, int column)
{
    const SplitterColumn* c = SplitterColumnOf(mode, column);
    return c ? c->width : 0;
}

String SplitterListView::cellText(const Splitter& s, int mode, int column)
{
    const SplitterColumn* c = SplitterColumnOf(mode, column);
    if (!c)
        return String();
    // The cases use the same text functions as the printout where both show a value, so list and
    // print agree. There is no default branch, and a value without a case falls through to the
    // empty text below.
    switch (c->value) {
    case SplitterShow::Name: return s.description();
    case SplitterShow::MinAngle: return Splitter::shownNumber(s.minAngle);
    case SplitterShow::EndFold1: return Splitter::shownNumber(s.endFold1);
    case SplitterShow::EndFold2: return Splitter::shownNumber(s.endFold2);
    case SplitterShow::EndClearance: return Splitter::shownNumber(s.endClearance);
    case SplitterShow::MaxPitch: return Splitter::shownNumber(s.maxPitch);
    case SplitterShow::FixingSize: return s.fixingSizeText();
    case SplitterShow::MakePart: return SplitterYesNo(s.makePart);
    case SplitterShow::MinRatio: return Splitter::shownNumber(s.minRatio);
    case SplitterShow::EndDistance: return Splitter::shownNumber(s.endDistance);
    case SplitterShow::CoverExtensions: return SplitterYesNo(s.coverExtensions);
    case SplitterShow::TimeEach: return Splitter::shownNumber(s.timeEach);
    case SplitterShow::TimePerLength: return Splitter::shownNumber(s.timePerLength);
    case SplitterShow::Rate: return s.rateName();
    case SplitterShow::FixingAncillary: return s.fixingAncillaryName();
    case SplitterShow::FixingSpacing: return Splitter::shownNumber(s.fixingSpacing);
    // The colour is a plain integer, so it bypasses the number format that lengths and times get
    // from the units.
    case SplitterShow::Colour: {
        String text;
        text.setInt(s.colour);
        return text;
    }
    case SplitterShow::LineType: return s.lineType;
    }
    return String();
}

void SplitterListView::makeColumns()
{
    // Column 0 is removed repeatedly because the remaining columns move down after each deletion.
    while (columnCount() > 0)
        deleteColumn(0);
    for (int i = 0; i < modeColumnCount(pageMode); ++i)
        insertColumn(i, modeColumnHeading(pageMode, i).c_str(), modeColumnWidth(pageMode, i), LVCFMT_LEFT, -1);
}

void SplitterListView::showRow(int displayIndex, const Splitter& splitter)
{
    // A row that could not be inserted arrives as a negative index and is skipped. Column 0 is
    // rewritten too, so a caller can refresh a renamed record without refilling the list.
    if (displayIndex < 0)
        return;
    for (int i = 0; i < modeColumnCount(pageMode); ++i)
        setItemText(displayIndex, i, cellText(splitter, pageMode, i).c_str());
}

void SplitterListView::refill()
{
    reset();
    // The columns are made before the rows, since the cell texts need columns to go into.
    makeColumns();
    const SplitterTable& records = source();
    for (int i = 1; i <= records.count(true); ++i) {
        const Splitter* splitter = records.recordOrNull(i);
        if (!splitter)
            continue;
        // The item keeps the record's address, not its number. The cast only satisfies the item's
        // data type; the list does not change the record. Once records have been deleted or
        // replaced, these addresses are out of date and the list has to be filled again.
        int row = insertItem(new ListViewItem(this, splitter->description().c_str(), -1,
                                              const_cast<Splitter*>(splitter)),
                             -1);
        showRow(row, *splitter);
    }
    fitColumns(0, columnCount() - 1);
}

void SplitterListView::setMode(int mode)
{
    // An unknown mode leaves the present view alone, whereas the constructor turns one into the
    // blade mode. A valid mode refills the list even when it is already showing.
    if (mode < 0 || mode >= ModeCount)
        return;
    pageMode = mode;
    refill();
}

int SplitterListView::numberAt(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    // The row position cannot serve as the number: with slot 2 empty, the second row shows
    // splitter 3. The table is asked for the record's address instead, which also holds if the
    // rows stand in another order. 0 means there is no such row.
    return item ? source().indexOf(static_cast<const Splitter*>(item->data)) : 0;
}

void RegisterSplitterFormField()
{
    FormFieldRow row;
    row.fieldId = SplitterField;
    // Only the function is stored here; it runs later, when a form builds the field.
    row.build = &BuildSplitterField;
    RegisterFormField(row);
}
