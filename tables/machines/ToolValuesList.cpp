/*
 * Shows one view of a tool table as a report list and edits the table in place. refill makes an
 * entry for a visible row and the list item carries a pointer to it; commands go from the selected
 * lines through entryAt to the record, rule table or value row they change. Changed values just
 * have their line rewritten, while added or removed keys, items and records lead to a refill,
 * because entries hold row positions that may no longer fit. ToolValuesDialog binds its cells to
 * the stored row, and RuleKeyDialog collects one key for addKeyRow.
 */
#include "tables/machines/ToolValuesList.h"

#include "controls/EditBox.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Bitmap.h"
#include "framework/Menu.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolTableEditing.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    TextValuesMaterial = 134,
    TextValuesGauge = 10,
    TextValuesKey = 8811,
    TextValuesNoItems = 38,
    TextValuesEdit = 1408,
    TextValuesAddKey = 2409,
    TextValuesDeleteKeys = 2410,
    TextValuesCopy = 2687,
    TextValuesPaste = 1169,
    TextValuesDeleteRecord = 266,
    TextValuesRemoveAsk = 1712,
    TextValuesDeleteCaption = 268,
    TextValuesConfirmCaption = 268,
    TextValuesLastKey = 2424,
    TextValuesPerMaterial = 797,
    TextValuesName = 173,
    TextValuesValue = 4784,
    TextValuesDefault = 1604,
    TextValuesYes = 66,
    TextValuesNo = 65,
    ValuesUnchecked = 1008,
    ValuesChecked = 1009,
};

constexpr const char* TextKeyHeading = "<<Rules>>";
// The largest signed 32-bit integer, used with both signs as the limits of the number cells.
constexpr double ValueLimit = 2147483647.0;

bool MayChangeValues()
{
    return UserHasRights(RightChangeTables);
}

// Casting the difference to int would not do: thicknesses 0.5 and 0.75 differ by -0.25, which
// would be cut to 0 and count as equal.
int Sign(double difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

int CompareNames(const ToolValueEntry& a, const ToolValueEntry& b)
{
    return Sign(a.record->materialName.compareNatural(b.record->materialName.c_str(), true));
}

int CompareThickness(const ToolValueEntry& a, const ToolValueEntry& b)
{
    return Sign(a.record->thickness - b.record->thickness);
}

// The material is still in the material table: records of removed materials stay unseen.
bool MaterialKnown(const ToolMaterialRecord& record)
{
    MaterialLookup& materials = TheMaterialLookup();
    int material = -1;
    int gauge = -1;
    // Without the hook no record counts as known, and the list shows no rows.
    return materials.findGauge && materials.findGauge(record.materialName.c_str(), record.thickness, material, gauge);
}

}  // namespace

// The entry keeps the row list and a position, so the row is looked up at the time of the call. An
// entry is good until its record is deleted or rows of its list are moved.
ToolValueRow* ToolValueEntry::valueRow() const
{
    return rows ? rows->at(row) : nullptr;
}

// ------------------------------------------------------------------------------------------------
// ToolValuesList

ToolValuesList::ToolValuesList(Window* parent, unsigned style, ToolTable& edited, ToolPluginSupport* editorPlugin)
    : ListView(parent, nullptr, style | LVS_REPORT, ControlId), table(edited), plugin(editorPlugin)
{
    setFullRowSelect(true);
    onCommand(this, &ToolValuesList::onCommandEdit, CommandEdit);
    onCommand(this, &ToolValuesList::onCommandAddKey, CommandAddKey);
    onCommand(this, &ToolValuesList::onCommandDeleteKeys, CommandDeleteKeys);
    onCommand(this, &ToolValuesList::onCommandCopy, CommandCopy);
    onCommand(this, &ToolValuesList::onCommandPaste, CommandPaste);
    onCommand(this, &ToolValuesList::onCommandDeleteRecord, CommandDeleteRecord);
    // Has to come before the first view is shown, so that materials without a record appear too.
    // Opening the list can thus add records to the table although nothing has been edited.
    AddRecordsForEveryMaterial(table);
    showView(0);
}

ToolValuesList::~ToolValuesList() = default;

DynPtrArray<ToolItem>* ToolValuesList::items() const
{
    return ViewItems(table, shown);
}

// One record with text keys is enough to make the whole view text-keyed. The answer sets the
// heading of the key column and the kind of key that addKeyRow asks for.
bool ToolValuesList::textKeyed() const
{
    if (shown <= 0)
        return false;
    for (const ToolMaterialRecord* record : table.materialRecords)
        if (const ToolRuleTable* rules = record ? ViewRuleTable(*record, shown) : nullptr)
            if (rules->byText)
                return true;
    return false;
}

void ToolValuesList::showView(int view)
{
    // A view equal to the rule count is still valid, as it stands for the last rule; anything
    // outside falls back to the per-material items.
    shown = view >= 0 && view <= table.rules.count() ? view : 0;
    refill();
}

void ToolValuesList::refill()
{
    // The copied numbers belong to rows that a refill may have removed or made shorter.
    clearCopy();
    // The view number is already stored at this point, so a refill made once the window exists
    // shows the right view.
    if (!handle())
        return;
    // The list items point at the entries, so they are removed before the entries are freed.
    reset();
    entries.clear();
    Dictionary& dictionary = TheDictionary();
    DynPtrArray<ToolItem>* list = items();
    if (!list || list->isEmpty()) {
        insertColumn(0, dictionary.text(TextValuesNoItems), 100, LVCFMT_LEFT, -1);
        return;
    }
    int column = 0;
    // Material, gauge, the key in a rule view, then the items: writeEntry and compareItems count
    // the columns in this same order and have to change with it.
    insertColumn(column++, dictionary.text(TextValuesMaterial), 80, LVCFMT_LEFT, -1);
    insertColumn(column++, dictionary.text(TextValuesGauge), 50, LVCFMT_LEFT, -1);
    if (shown > 0)
        insertColumn(column++, textKeyed() ? TextKeyHeading : dictionary.text(TextValuesKey), 60, LVCFMT_LEFT, -1);
    for (const ToolItem* item : *list)
        insertColumn(column++, item ? item->name.c_str() : "", 60, LVCFMT_RIGHT, -1);

    for (ToolMaterialRecord* record : table.materialRecords) {
        if (!record || !MaterialKnown(*record))
            continue;
        DynPtrArray<ToolValueRow>* rows = ViewRows(*record, shown);
        if (!rows)
            continue;
        for (int r = 0; r < rows->count(); ++r) {
            if (!rows->at(r))
                continue;
            // Padding lengthens the stored row itself, so showing a view can change the table.
            // Pasting relies on it, since it writes no further than the row's own values.
            PadToolValueRow(*rows->at(r), list->count());
            auto entry = std::make_unique<ToolValueEntry>();
            entry->record = record;
            entry->rows = rows;
            entry->row = r;
            // The item takes the entry's plain address. Moving the unique_ptr afterwards does not
            // move the entry, so the address holds until the entries are cleared.
            const int at = insertItem(new ListViewItem(this, record->materialName.c_str(), -1, entry.get()), -1);
            entries.push_back(std::move(entry));
            writeEntry(at);
        }
    }
    fitColumns(0, column - 1);
    // The rows went in by table order, so a sort key that is set has to be applied again.
    if (sortKey())
        resort(sortKey());
}

void ToolValuesList::writeEntry(int displayIndex)
{
    const ToolValueEntry* entry = entryAt(displayIndex);
    DynPtrArray<ToolItem>* list = items();
    if (!entry || !list)
        return;
    const ToolValueRow* row = entry->valueRow();
    int column = 0;
    setItemText(displayIndex, column++, entry->record->materialName.c_str());
    setItemText(displayIndex, column++, entry->record->gaugeText().c_str());
    if (shown > 0) {
        const ToolRuleTable* rules = ViewRuleTable(*entry->record, shown);
        setItemText(displayIndex, column++, rules ? RuleKeyText(*rules, entry->row).c_str() : "");
    }
    for (int i = 0; i < list->count(); ++i) {
        const ToolItem* item = list->at(i);
        // An absent item still uses up its column, which keeps the later values under their
        // headings.
        setItemText(displayIndex, column++, row && item ? ToolValueText(*row, i, item->kind).c_str() : "");
    }
}

const ToolValueEntry* ToolValuesList::entryAt(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    return item ? static_cast<const ToolValueEntry*>(item->data) : nullptr;
}

std::vector<int> ToolValuesList::selectedRows()
{
    std::vector<int> rows;
    // The search runs down from the top, so the first element is the uppermost selected line.
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

int ToolValuesList::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const auto& ea = *static_cast<const ToolValueEntry*>(a.data);
    const auto& eb = *static_cast<const ToolValueEntry*>(b.data);
    if (column == 0) {
        const int byName = CompareNames(ea, eb);
        // Equal names are ordered by thickness, and in the gauge column equal thicknesses by name,
        // so the order does not depend on how the rows went in.
        return byName ? byName : CompareThickness(ea, eb);
    }
    if (column == 1) {
        const int byThickness = CompareThickness(ea, eb);
        return byThickness ? byThickness : CompareNames(ea, eb);
    }
    if (shown > 0 && column == 2) {
        const ToolRuleTable* ta = ViewRuleTable(*ea.record, shown);
        const ToolRuleTable* tb = ViewRuleTable(*eb.record, shown);
        if (!ta || !tb)
            return 0;
        // If either table has text keys, both are compared by the text shown. Pure number keys are
        // compared by value below, because their texts begin with "<=" or ">".
        if (ta->byText || tb->byText)
            return Sign(RuleKeyText(*ta, ea.row).compareNatural(RuleKeyText(*tb, eb.row).c_str(), true));
        auto key = [](const ToolRuleTable& t, int row) {
            return row >= 0 && std::size_t(row) < t.keys.size() ? t.keys[std::size_t(row)] : 0.0;
        };
        return Sign(key(*ta, ea.row) - key(*tb, eb.row));
    }
    DynPtrArray<ToolItem>* list = items();
    // The leading columns are taken off: column 4 is item position 1 in a rule view and 2 in the
    // per-material view.
    const int position = column - (shown > 0 ? 3 : 2);
    const ToolItem* item = list ? list->at(position) : nullptr;
    const ToolValueRow* ra = ea.valueRow();
    const ToolValueRow* rb = eb.valueRow();
    if (!item || !ra || !rb)
        return 0;
    if (item->kind == ToolKindText)
        return Sign(String(ra->text(position)).compareNatural(rb->text(position), true));
    return Sign(ra->number(position) - rb->number(position));
}

// The menu greys out its commands by this, and adding, deleting, copying and pasting ask it again
// before they act, as they can be reached through the registered command handlers too.
bool ToolValuesList::commandEnabled(int command)
{
    const bool right = MayChangeValues();
    const std::size_t selected = selectedRows().size();
    switch (command) {
    case CommandEdit:
    case CommandDeleteRecord:
        return right && selected > 0;
    case CommandAddKey:
    case CommandDeleteKeys:
        return right && shown > 0 && selected > 0;
    case CommandCopy:
        return right && selected <= 1;
    case CommandPaste:
        // Copied numbers go by position, and a position stands for the same item just within one
        // view.
        return right && copied.has_value && copied.view == shown && selected > 0;
    default:
        return false;
    }
}

bool ToolValuesList::fillItemContextMenu(Menu& menu)
{
    Dictionary& dictionary = TheDictionary();
    const std::pair<int, int> commands[] = {{CommandEdit, TextValuesEdit},     {CommandAddKey, TextValuesAddKey},
                                            {CommandDeleteKeys, TextValuesDeleteKeys}, {CommandCopy, TextValuesCopy},
                                            {CommandPaste, TextValuesPaste},   {CommandDeleteRecord, TextValuesDeleteRecord}};
    for (const auto& [command, text] : commands) {
        menu.appendText(dictionary.text(text), command);
        menu.enable(command, commandEnabled(command));
    }
    return true;
}

bool ToolValuesList::fillBackgroundContextMenu(Menu& menu)
{
    return fillItemContextMenu(menu);
}

void ToolValuesList::onItemActivate()
{
    editEntry();
}

void ToolValuesList::editEntry()
{
    // Takes the uppermost selected line. No right is asked for here: the dialog makes its grid
    // read-only without it, so activating a line still lets the user look at the values.
    const std::vector<int> rows = selectedRows();
    const ToolValueEntry* entry = rows.empty() ? nullptr : entryAt(rows.front());
    if (!entry)
        return;
    ToolValuesDialog dialog(this, *entry, table, shown);
    dialog.run(1);
    // The dialog works on the stored row, so the line is rewritten however the dialog was closed.
    writeEntry(rows.front());
}

void ToolValuesList::addKeyRow()
{
    if (!commandEnabled(CommandAddKey))
        return;
    const bool byText = textKeyed();
    RuleKeyDialog dialog(this, !byText);
    dialog.run(1);
    if (!dialog.accepted)
        return;
    const ToolRule* rule = table.rules.at(shown - 1);
    // A new key's row is made with as many values as the rule has items.
    const int itemCount = rule ? rule->items.count() : 0;
    // Just the record is read from the entry, because an insert may shift the row positions that
    // the entries hold. The refill after the loop renews them.
    for (int row : selectedRows()) {
        const ToolValueEntry* entry = entryAt(row);
        ToolRuleTable* rules = entry ? ViewRuleTable(*entry->record, shown) : nullptr;
        if (!rules)
            continue;
        if (byText)
            rules->insertTextKey(dialog.text.c_str(), itemCount);
        else
            rules->insertNumberKey(dialog.number, itemCount);
    }
    refill();
}

void ToolValuesList::deleteKeyRows()
{
    if (!commandEnabled(CommandDeleteKeys))
        return;
    Dictionary& dictionary = TheDictionary();
    struct Gathered {
        ToolRuleTable* rules;
        int row;
        String line;
    };
    // Rows are gathered first and removed after the question, so a cancel leaves the tables as
    // they were.
    std::vector<Gathered> gathered;
    bool refused = false;
    for (int displayIndex : selectedRows()) {
        const ToolValueEntry* entry = entryAt(displayIndex);
        ToolRuleTable* rules = entry ? ViewRuleTable(*entry->record, shown) : nullptr;
        if (!rules)
            continue;
        // The last number key is the open range and has to stay, or a size above the other keys
        // would find no row. With three keys, row 2 is refused; text keys have no such row.
        if (!rules->byText && std::size_t(entry->row) + 1 == rules->keys.size()) {
            refused = true;
            continue;
        }
        String line;
        const String key = rules->byText ? RuleKeyText(*rules, entry->row)
                                         : DisplayNumber(rules->keys[std::size_t(entry->row)]);
        line.format("%s %s: <=%s\n", entry->record->materialName.c_str(), entry->record->gaugeText().c_str(),
                    key.c_str());
        gathered.push_back({rules, entry->row, line});
    }
    // Told once, however many rows were refused; the others are still offered for deletion.
    if (refused)
        FoundationMessage(dictionary.text(TextValuesLastKey), dictionary.text(TextErrorCaption), HookOk | HookIconError);
    if (gathered.empty())
        return;
    String text(dictionary.text(TextValuesDeleteKeys));
    text.append("\n\n");
    for (const Gathered& one : gathered)
        text.append(one.line.c_str());
    if (FoundationMessage(text.c_str(), dictionary.text(TextValuesDeleteCaption), HookOkCancel | HookIconQuestion)
        != AnswerOk)
        return;
    // Rows of one table go from the last up, so the positions of the others stay right.
    std::sort(gathered.begin(), gathered.end(), [](const Gathered& a, const Gathered& b) {
        // With rows 1 and 3 of one table, 3 goes first. The other way round, the old row 3 would
        // by then be row 2.
        return a.rules != b.rules ? a.rules < b.rules : a.row > b.row;
    });
    // Equal pairs stand side by side after the sort, so looking at the one before is enough to
    // remove a row once.
    for (std::size_t i = 0; i < gathered.size(); ++i)
        if (i == 0 || gathered[i].rules != gathered[i - 1].rules || gathered[i].row != gathered[i - 1].row)
            gathered[i].rules->removeKey(gathered[i].row);
    refill();
}

void ToolValuesList::copyEntry()
{
    if (!commandEnabled(CommandCopy))
        return;
    clearCopy();
    const std::vector<int> rows = selectedRows();
    const ToolValueEntry* entry = rows.empty() ? nullptr : entryAt(rows.front());
    const ToolValueRow* row = entry ? entry->valueRow() : nullptr;
    if (!row)
        return;
    copied.has_value = true;
    copied.view = shown;
    // The numbers are copied by value, so later edits of the row do not reach them. The texts are
    // left out.
    copied.numbers = row->numbers;
}

void ToolValuesList::pasteEntries()
{
    if (!commandEnabled(CommandPaste))
        return;
    for (int displayIndex : selectedRows()) {
        const ToolValueEntry* entry = entryAt(displayIndex);
        if (ToolValueRow* row = entry ? entry->valueRow() : nullptr) {
            PasteToolValues(copied.numbers, *row);
            // Rewriting this line is enough, as no row moves. A refill would clear the copy, which
            // can be pasted again this way.
            writeEntry(displayIndex);
        }
    }
}

void ToolValuesList::deleteRecord()
{
    if (!commandEnabled(CommandDeleteRecord))
        return;
    const std::vector<int> rows = selectedRows();
    const ToolValueEntry* entry = rows.empty() ? nullptr : entryAt(rows.front());
    if (!entry)
        return;
    if (FoundationMessage("Delete Selected Row?", TheDictionary().text(TextValuesConfirmCaption),
                          HookYesNo | HookIconQuestion) != AnswerYes)
        return;
    // Kept as a number because the refill frees the entry.
    const int at = rows.front();
    clearCopy();
    // The whole record goes, with its rows in the per-material view and in the rule views, not
    // just the selected line. Until the refill the entries of that record point at freed memory,
    // so nothing may read them in between.
    table.materialRecords.eraseValue(entry->record, true);
    refill();
    const int count = itemCount();
    if (count > 0)
        selectOnly(itemIndex(std::min(at, count - 1)), true);
}

int ToolValuesList::addItem(const ToolItem& item, int view)
{
    AddViewItem(table, item, view);
    // Builds the columns anew so that the item gets its own, and switches to the view it was added
    // to.
    showView(view);
    return 1;
}

int ToolValuesList::removeItem(const ToolItem& item, int view)
{
    Dictionary& dictionary = TheDictionary();
    String text;
    text.format("%s\n%s\n", dictionary.text(TextValuesRemoveAsk), item.name.c_str());
    if (FoundationMessage(text.c_str(), dictionary.text(TextValuesDeleteCaption), HookOkCancel | HookIconQuestion)
        != AnswerOk)
        return 0;
    // The item passed in may be the table's own and be deleted by this call, so it is not used
    // afterwards. The answer is 0 when the view has no such code, and the list then stays as it
    // is.
    const int removed = RemoveViewItem(table, item.code.c_str(), view);
    if (removed)
        showView(view);
    return removed;
}

int ToolValuesList::onCommandEdit(WindowMessage&)
{
    editEntry();
    return 1;
}

int ToolValuesList::onCommandAddKey(WindowMessage&)
{
    addKeyRow();
    return 1;
}

int ToolValuesList::onCommandDeleteKeys(WindowMessage&)
{
    deleteKeyRows();
    return 1;
}

int ToolValuesList::onCommandCopy(WindowMessage&)
{
    copyEntry();
    return 1;
}

int ToolValuesList::onCommandPaste(WindowMessage&)
{
    pasteEntries();
    return 1;
}

int ToolValuesList::onCommandDeleteRecord(WindowMessage&)
{
    deleteRecord();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// ToolValuesDialog

ToolValuesDialog::ToolValuesDialog(Window* parent, const ToolValueEntry& shownEntry, ToolTable& edited, int shownView)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), entry(shownEntry), toolTable(edited), view(shownView)
{
    setFlags(DialogCentre);
}

ToolValuesDialog::~ToolValuesDialog()
{
    // The cells point at the images and texts: the grid goes first.
    delete table;
    table = nullptr;
}

int ToolValuesDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    const ToolRule* rule = view > 0 ? toolTable.rules.at(view - 1) : nullptr;
    String caption;
    if (rule)
        caption = rule->name;
    else
        caption.format("%s ", dictionary.text(TextValuesPerMaterial));
    setText(caption.c_str());
    // The order is the meaning of the stored number: 0 default, 1 yes, 2 no, as ToolValueText
    // reads it.
    for (int text : {TextValuesDefault, TextValuesYes, TextValuesNo})
        threeWay.insertAt(new String(dictionary.text(text)));
    unchecked = std::make_unique<Bitmap>(ResourceRef(ValuesUnchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(ValuesChecked));
    int decimals = 0;
    CurrentUnits().decimals(&decimals, nullptr);

    DynPtrArray<ToolItem>* list = ViewItems(toolTable, view);
    ToolValueRow* row = entry.valueRow();
    const int itemCount = list ? list->count() : 0;
    // Has to happen before the cells take addresses inside the row, since growing the vectors
    // later would leave them pointing at freed memory.
    if (row)
        PadToolValueRow(*row, itemCount);

    table = new Multibox(this, ItemGrid, nullptr);
    table->columns.insertAt(new MultiboxColumn(50.0, -1, dictionary.text(TextValuesName)), -1);
    table->columns.insertAt(new MultiboxColumn(50.0, -1, dictionary.text(TextValuesValue)), -1);
    struct Fixed {
        String label;
        String value;
    };
    std::vector<Fixed> fixed = {{dictionary.text(TextValuesMaterial), entry.record->materialName},
                                {dictionary.text(TextValuesGauge), entry.record->gaugeText()}};
    // A rule view has a third fixed line for the key, so the item cells start at grid row 3 there
    // and at row 2 otherwise.
    if (const ToolRuleTable* rules = ViewRuleTable(*entry.record, view))
        fixed.push_back({rules->byText ? String(TextKeyHeading) : String(dictionary.text(TextValuesKey)),
                         RuleKeyText(*rules, entry.row)});
    const int fixedRows = int(fixed.size());
    // Without a value row the grid holds the fixed lines alone. In a rule view with four items it
    // has seven rows.
    table->insertRows(0, fixedRows + (row ? itemCount : 0));
    for (int r = 0; r < fixedRows; ++r) {
        table->setCell(0, r, new LabelCell(table, fixed[std::size_t(r)].label.c_str(), -1));
        table->setCell(1, r, new LabelCell(table, fixed[std::size_t(r)].value.c_str(), -1));
    }
    for (int i = 0; row && i < itemCount; ++i) {
        const ToolItem* item = list->at(i);
        const int r = fixedRows + i;
        table->setCell(0, r, new LabelCell(table, item ? item->name.c_str() : "", -1));
        // The cell gets the address of the stored number; no working copy is made here, so this
        // dialog has no old value to go back to.
        double* number = &row->numbers[std::size_t(i)];
        MultiboxCell* cell = nullptr;
        // An absent item is shown as a plain number with an empty label, so the later items keep
        // their rows.
        switch (item ? item->kind : ToolKindNumber) {
        case ToolKindInteger:
            cell = new IntCell(table, number, -ValueLimit, ValueLimit, i);
            break;
        case ToolKindYesNo:
            cell = new CheckCell(table, unchecked.get(), checked.get(), 0, number);
            break;
        case ToolKindThreeWay:
            cell = new ComboCell(table, number, &threeWay, i);
            break;
        case ToolKindText:
            // Padding left at least as many texts as numbers, so this position exists.
            cell = new TextCell(table, &row->texts[std::size_t(i)], i);
            break;
        default:
            cell = new NumberCell(table, number, -ValueLimit, ValueLimit, 0, decimals, i);
            break;
        }
        table->setCell(1, r, cell);
    }
    table->layout();
    if (MayChangeValues()) {
        // Starts at the first value, below the fixed lines.
        if (row && itemCount > 0)
            table->setCurrentCell(CellPosition(1, fixedRows), false);
    } else {
        table->setReadOnly(true);
    }
    table->refresh();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// RuleKeyDialog

RuleKeyDialog::RuleKeyDialog(Window* parent, bool numericKey)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), numeric(numericKey)
{
    setFlags(DialogCentre);
}

int RuleKeyDialog::onInit(WindowMessage&)
{
    // One control is made, bound to the member that addKeyRow reads: it passes true here when the
    // view's keys are numbers, and then takes the number, otherwise the text.
    if (numeric)
        new NumberEdit(this, ItemKey, &number, 0, 6);
    else
        new EditBox(this, ItemKey, &text);
    return 1;
}
