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

enum : int { TextSplitterPickerNone = 38, TextSplitterName = 15, TextPickerYes = 66, TextPickerNo = 65 };

// What a column of the list shows.
enum SplitterValue : int {
    ShowName, ShowMinAngle, ShowEndFold1, ShowEndFold2, ShowEndClearance, ShowMaxPitch, ShowFixingSize,
    ShowMakePart, ShowMinRatio, ShowEndDistance, ShowCoverExtensions, ShowTimeEach, ShowTimePerLength, ShowRate,
    ShowFixingAncillary, ShowFixingSpacing, ShowColour, ShowLineType
};

struct SplitterColumn {
    SplitterValue value;
    int heading;   // dictionary message; 0 where the heading is made (the time headings, the line type)
    int width;
};

// Column 0 of every mode, then the mode's own.
constexpr SplitterColumn NameColumn = {ShowName, TextSplitterName, 90};
constexpr SplitterColumn BladeColumns[] = {
    {ShowMinAngle, 1590, 59}, {ShowEndFold1, 1591, 59}, {ShowEndFold2, 1592, 59}, {ShowEndClearance, 1048, 59},
    {ShowMaxPitch, 1389, 59}, {ShowFixingSize, 1593, 80}, {ShowMakePart, 177, 70}, {ShowMinRatio, 2762, 59},
    {ShowEndDistance, 1458, 59}, {ShowCoverExtensions, 4458, 59}};
constexpr SplitterColumn CostColumns[] = {
    {ShowTimeEach, 0, 80}, {ShowTimePerLength, 0, 60}, {ShowRate, 2858, 70}, {ShowFixingAncillary, 3275, 80},
    {ShowFixingSpacing, 3276, 60}};
constexpr SplitterColumn DrawingColumns[] = {
    {ShowMinAngle, 1590, 59}, {ShowMinRatio, 2762, 59}, {ShowColour, 3352, 60}, {ShowLineType, 0, 60}};

struct SplitterMode {
    const SplitterColumn* columns;
    int count;
};
constexpr SplitterMode Modes[] = {{BladeColumns, int(std::size(BladeColumns))},
                                  {CostColumns, int(std::size(CostColumns))},
                                  {DrawingColumns, int(std::size(DrawingColumns))}};

const SplitterColumn* ColumnOf(int mode, int column)
{
    if (mode < 0 || mode >= int(std::size(Modes)) || column < 0 || column > Modes[mode].count)
        return nullptr;
    return column == 0 ? &NameColumn : &Modes[mode].columns[column - 1];
}

String YesNo(int32_t value)
{
    return String(TheDictionary().text(value ? TextPickerYes : TextPickerNo));
}

const SplitterTable& CurrentOrGiven(const SplitterTable* given)
{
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
    int* index = b.record.referenceIndex(SplitterField, b.entry);
    if (!index)
        return false;
    const unsigned style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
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
    setByData(true);
    fill();
    load();
}

SplitterComboBox::SplitterComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* splitter,
                                   const SplitterTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, splitter), table(table), withNone(withNone)
{
    setByData(true);
    fill();
    load();
}

void SplitterComboBox::fill()
{
    clear();
    if (withNone)
        addString(TheDictionary().text(TextSplitterPickerNone), 0);
    const SplitterTable& source = CurrentOrGiven(table);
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
    return CurrentOrGiven(table);
}

int SplitterListView::modeColumnCount(int mode)
{
    return mode >= 0 && mode < ModeCount ? Modes[mode].count + 1 : 0;
}

String SplitterListView::modeColumnHeading(int mode, int column)
{
    const SplitterColumn* c = ColumnOf(mode, column);
    if (!c)
        return String();
    switch (c->value) {
    case ShowTimeEach: return Splitter::timeEachHeading();
    case ShowTimePerLength: return Splitter::timePerLengthHeading();
    case ShowLineType: return String("LineType");
    default: return String(TheDictionary().text(c->heading));
    }
}

int SplitterListView::modeColumnWidth(int mode, int column)
{
    const SplitterColumn* c = ColumnOf(mode, column);
    return c ? c->width : 0;
}

String SplitterListView::cellText(const Splitter& s, int mode, int column)
{
    const SplitterColumn* c = ColumnOf(mode, column);
    if (!c)
        return String();
    switch (c->value) {
    case ShowName: return s.description();
    case ShowMinAngle: return Splitter::shownNumber(s.minAngle);
    case ShowEndFold1: return Splitter::shownNumber(s.endFold1);
    case ShowEndFold2: return Splitter::shownNumber(s.endFold2);
    case ShowEndClearance: return Splitter::shownNumber(s.endClearance);
    case ShowMaxPitch: return Splitter::shownNumber(s.maxPitch);
    case ShowFixingSize: return s.fixingSizeText();
    case ShowMakePart: return YesNo(s.makePart);
    case ShowMinRatio: return Splitter::shownNumber(s.minRatio);
    case ShowEndDistance: return Splitter::shownNumber(s.endDistance);
    case ShowCoverExtensions: return YesNo(s.coverExtensions);
    case ShowTimeEach: return Splitter::shownNumber(s.timeEach);
    case ShowTimePerLength: return Splitter::shownNumber(s.timePerLength);
    case ShowRate: return s.rateName();
    case ShowFixingAncillary: return s.fixingAncillaryName();
    case ShowFixingSpacing: return Splitter::shownNumber(s.fixingSpacing);
    case ShowColour: {
        String text;
        text.setInt(s.colour);
        return text;
    }
    case ShowLineType: return s.lineType;
    }
    return String();
}

void SplitterListView::makeColumns()
{
    while (columnCount() > 0)
        deleteColumn(0);
    for (int i = 0; i < modeColumnCount(pageMode); ++i)
        insertColumn(i, modeColumnHeading(pageMode, i).c_str(), modeColumnWidth(pageMode, i), LVCFMT_LEFT, -1);
}

void SplitterListView::showRow(int displayIndex, const Splitter& splitter)
{
    if (displayIndex < 0)
        return;
    for (int i = 0; i < modeColumnCount(pageMode); ++i)
        setItemText(displayIndex, i, cellText(splitter, pageMode, i).c_str());
}

void SplitterListView::refill()
{
    reset();
    makeColumns();
    const SplitterTable& records = source();
    for (int i = 1; i <= records.count(true); ++i) {
        const Splitter* splitter = records.recordOrNull(i);
        if (!splitter)
            continue;
        int row = insertItem(new ListViewItem(this, splitter->description().c_str(), -1,
                                              const_cast<Splitter*>(splitter)),
                             -1);
        showRow(row, *splitter);
    }
    fitColumns(0, columnCount() - 1);
}

void SplitterListView::setMode(int mode)
{
    if (mode < 0 || mode >= ModeCount)
        return;
    pageMode = mode;
    refill();
}

int SplitterListView::numberAt(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    return item ? source().indexOf(static_cast<const Splitter*>(item->data)) : 0;
}

void RegisterSplitterFormField()
{
    FormFieldRow row;
    row.fieldId = SplitterField;
    row.build = &BuildSplitterField;
    RegisterFormField(row);
}
