/*
 * Moves a template column's settings between the column and the controls of the tab pages that
 * edit it. ColumnPageSet::bind hands the column to each page's showColumn, which copies the
 * settings into the page's own members; applyColumn copies them back, either when a page is left
 * or when store runs over all pages. A page may be bound before its window exists, so showColumn
 * stops after filling the members and onInit calls it again once the controls are there. Pages
 * keep plain pointers to the column, its group and the sort entry, so these must stay alive until
 * the next bind.
 */
#include "reports/templates/ColumnPages.h"

#include "controls/Button.h"
#include "controls/ListBox.h"
#include "controls/TabControl.h"
#include "database/ColumnSet.h"
#include "database/ConditionWording.h"
#include "database/FieldCondition.h"
#include "database/FieldConditionEditor.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "foundation/Dictionary.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "reports/templates/FieldFormatPage.h"

#include <windows.h>

namespace {
enum : int {
    MsgFormulaHint = 486, MsgConditionHint = 484, MsgBadCondition = 3047, MsgBadConditionChoice = 3048,
    MsgBadConditionTitle = 9762
};
// Limits both what the spin edit accepts and what a stored position is clamped to, so the two stay
// in step.
constexpr int SortPositionLimit = 999;

// EnumChildWindows also visits nested children, so the inner windows of composite controls are
// switched too. Returning TRUE keeps the enumeration going.
BOOL CALLBACK EnableChild(HWND child, LPARAM on)
{
    EnableWindow(child, on ? TRUE : FALSE);
    return TRUE;
}

void SetHint(HWND page, int item, int message)
{
    String text(TheDictionary().text(message));
    text.appendChar('.');
    SetDlgItemTextA(page, item, text.c_str());
}

// The formula's edit takes no text of its own: every key goes to the page, which builds the formula.
class FormulaEdit : public EditBox {
public:
    FormulaEdit(ColumnFormulaPage* page, int itemId) : EditBox(page, itemId), page(page) {}

    // The box shows captions such as "[Price]*[Amount]" while the formula holds "#" indexes, so
    // text typed straight into it could not be turned back. Tab, Return and Escape still go to the
    // base class.
    int onMessage(WindowMessage& m) override
    {
        if (m.message == WM_CHAR) {
            const char key = char(m.wParam);
            if (key == '\t' || key == '\r' || key == 27)
                return EditBox::onMessage(m);
            page->typeKey(key);
            return 1;
        }
        // The Delete key sends no WM_CHAR, so it is caught here and passed on as 127, which clears
        // the formula like Backspace.
        if (m.message == WM_KEYDOWN && m.wParam == VK_DELETE) {
            page->typeKey(127);
            return 1;
        }
        // These would change the shown text without changing the formula behind it, so they are
        // swallowed.
        if (m.message == WM_PASTE || m.message == WM_CUT || m.message == WM_CLEAR)
            return 1;
        return EditBox::onMessage(m);
    }

private:
    ColumnFormulaPage* page; // the edit's parent
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// ColumnPage

ColumnPage::ColumnPage(TabControl* tabs, int templateId) : CaptionedDialog(tabs, ResourceRef(templateId))
{
}

// May be called before the window exists: enableAll then does nothing, and the flag takes effect
// when onInit shows the column.
void ColumnPage::setReadOnly(bool on)
{
    readOnly = on;
    enableAll();
}

void ColumnPage::enableAll()
{
    if (!handle())
        return;
    // All children are switched first and enableOwn runs afterwards; in the reverse order this
    // sweep would enable again what a page had just disabled.
    EnumChildWindows(handle(), &EnableChild, editable() ? 1 : 0);
    if (editable())
        enableOwn();
}

// The two results have opposite senses: here 1 means the page accepted its values and may be left,
// whereas validate answers 0 for accepted and 1 for refused.
int ColumnPage::onKillActive(int)
{
    return applyColumn() ? 1 : 0;
}

int ColumnPage::validate()
{
    return applyColumn() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------
// ColumnLayoutPage

ColumnLayoutPage::ColumnLayoutPage(TabControl* tabs) : ColumnPage(tabs, TemplateId)
{
}

// The controls are tied to the members by address. The closing showColumn repeats the binding made
// before the window existed, which could only fill the members.
int ColumnLayoutPage::onInit(WindowMessage&)
{
    new NumberEdit(this, ItemWidth, &width, 6, 2, 0, 100);
    new CheckBox(this, ItemShowZero, &showZero);
    new CheckBox(this, ItemTotal, &total);
    new CheckBox(this, ItemKeepZeroSums, &keepZeroSums);
    new CheckBox(this, ItemGrandTotal, &grandTotal);
    new CheckBox(this, ItemSuppressRepeats, &suppressRepeats);
    new CheckBox(this, ItemSeparateOnChange, &separateOnChange);
    showColumn(column, group, nullptr);
    return 1;
}

void ColumnLayoutPage::showColumn(FilterTerm* shown, ColumnSet* shownGroup, ColumnSort*)
{
    column = shown;
    group = shownGroup;
    ReportField* field = column ? column->table() : nullptr;
    numeric = field && field->isNumeric();
    width = column ? column->width : 0;
    // A column without a numeric field shows this box cleared and disabled; applyColumn then
    // leaves the stored value alone instead of overwriting it with this 0.
    showZero = column && numeric ? column->showZero != 0 : 0;
    total = column ? column->total != 0 : 0;
    keepZeroSums = column ? column->keepZeroSums() : 0;
    grandTotal = column ? column->grandTotal() : 0;
    suppressRepeats = column ? column->suppressRepeats() : 0;
    separateOnChange = column ? column->separateOnChange() : 0;
    if (!handle())
        return;
    firstInvalidControl();
    // Without a column the width member is 0, which would look like a real width, so the box is
    // emptied instead.
    if (!column)
        SetDlgItemTextA(handle(), ItemWidth, "");
    enableAll();
}

void ColumnLayoutPage::enableOwn()
{
    EnableWindow(GetDlgItem(handle(), ItemShowZero), numeric ? TRUE : FALSE);
}

bool ColumnLayoutPage::applyColumn()
{
    if (!editable())
        return true;
    // The base class is named explicitly because ColumnPage::validate calls applyColumn, and the
    // plain virtual call would recurse without end. The column is written only after this check,
    // so a refusal changes nothing in it.
    if (CaptionedDialog::validate())
        return false;
    column->width = width;
    if (numeric)
        column->showZero = showZero ? 1 : 0;
    column->total = total ? 1 : 0;
    column->optionA = keepZeroSums ? 1 : 0;
    // Option B holds three switches; each box changes its own bit only.
    int bits = column->optionB & ~(FilterTerm::PrintGrandTotal | FilterTerm::PrintSuppressRepeats |
                                   FilterTerm::PrintSeparateOnChange);
    if (grandTotal)
        bits |= FilterTerm::PrintGrandTotal;
    if (suppressRepeats)
        bits |= FilterTerm::PrintSuppressRepeats;
    if (separateOnChange)
        bits |= FilterTerm::PrintSeparateOnChange;
    column->optionB = bits;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// ColumnSortPage

ColumnSortPage::ColumnSortPage(TabControl* tabs) : ColumnPage(tabs, TemplateId)
{
}

int ColumnSortPage::onInit(WindowMessage&)
{
    new RadioGroup(this, ItemModeGroup, ItemModeFirst, ItemModeLast, &mode);
    new SpinEdit(this, ItemPosition, &position, 0, SortPositionLimit, 1);
    new CheckBox(this, ItemDescending, &descending);
    // Passes the remembered sort entry on, unlike the other pages, which pass null: showColumn
    // stores its argument, so a null here would lose the entry given by bind.
    showColumn(column, group, sort);
    return 1;
}

void ColumnSortPage::showColumn(FilterTerm* shown, ColumnSet* shownGroup, ColumnSort* shownSort)
{
    column = shown;
    group = shownGroup;
    sort = shownSort;
    const int stored = column ? column->groupMode : 0;
    mode = stored == 1 || stored == 2 ? stored : 0;
    // A stored 1200 shows as 999 and a negative position as 0, which means not sorted; the clamped
    // value is what applyColumn writes back.
    position = sort ? std::clamp(sort->position, 0, SortPositionLimit) : 0;
    descending = sort && sort->descending ? 1 : 0;
    if (!handle())
        return;
    firstInvalidControl();
    enableAll();
}

bool ColumnSortPage::applyColumn()
{
    if (!editable())
        return true;
    if (CaptionedDialog::validate())
        return false;
    column->groupMode = mode == 1 || mode == 2 ? mode : 0;
    // The position and direction go to the editor's sort entry and not into the column; without an
    // entry only the group mode is stored.
    if (sort) {
        sort->position = position;
        sort->descending = descending != 0;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// ColumnFormulaPage

ColumnFormulaPage::ColumnFormulaPage(TabControl* tabs) : ColumnPage(tabs, TemplateId)
{
}

int ColumnFormulaPage::onInit(WindowMessage&)
{
    edit = new FormulaEdit(this, ItemFormula);
    listed = new ListBox(this, ItemColumns, nullptr);
    listed->onDoubleClick(this, &ColumnFormulaPage::onColumnChosen);
    // The four operator buttons share one handler, which tells them apart by the control id in the
    // message.
    for (int id : {ItemTimes, ItemDivide, ItemPlus, ItemMinus}) {
        new PushButton(this, id);
        onCommand(this, &ColumnFormulaPage::onOperator, id, 0);
    }
    new PushButton(this, ItemClear);
    onCommand(this, &ColumnFormulaPage::onClear, ItemClear, 0);
    SetHint(handle(), ItemHint, MsgFormulaHint);
    showColumn(column, group, nullptr);
    return 1;
}

void ColumnFormulaPage::showColumn(FilterTerm* shown, ColumnSet* shownGroup, ColumnSort*)
{
    column = shown;
    group = shownGroup;
    formula = column ? column->formula : String();
    formulaField = column && column->fieldId == FormulaFieldId;
    captions.clear();
    own = FormulaColumn{};
    if (column) {
        own = FormulaColumn{column->listText(), column->table() != nullptr};
        // Every member is taken, even those after the column or without a field, because a "#"
        // index counts positions in the whole group; skipping one would shift all later
        // references.
        if (group)
            for (FilterTerm* member : group->columns)
                captions.push_back(FormulaColumn{member->listText(), member->table() != nullptr});
    }
    if (!handle())
        return;
    listed->clear();
    if (column && group) {
        // The numeric columns before this one: a formula only reads columns already computed.
        for (int i = 0; i < group->columns.count(); ++i) {
            FilterTerm* member = group->columns.at(i);
            // Stops before the column itself, so it can't be picked as its own operand. The item
            // data is the group index, not the row: if only columns 0 and 2 are numeric, row 1
            // carries 2 and adds "#2".
            if (member == column)
                break;
            ReportField* field = member->table();
            if (field && field->isNumeric())
                listed->addItem(member->listText().c_str(), i);
        }
    }
    showFormula();
    enableAll();
}

// A stored formula that does not read gives an empty text here, while the formula member keeps it
// unchanged.
String ColumnFormulaPage::readableText() const
{
    String readable;
    if (column)
        FormulaReadable(formula.c_str(), captions, own, formulaField, readable);
    return readable;
}

void ColumnFormulaPage::showFormula()
{
    if (!edit || !edit->handle())
        return;
    const String readable = readableText();
    edit->setText(readable.c_str());
    // The cursor stays at the end of the readable text.
    SendMessageA(edit->handle(), EM_SETSEL, WPARAM(readable.length()), LPARAM(readable.length()));
}

// Works on the page's copy of the formula; the column sees the result only in applyColumn.
void ColumnFormulaPage::typeKey(char key)
{
    if (!editable())
        return;
    if (!FormulaTypeKey(formula, key, captions, own, formulaField)) {
        AlertSound(MB_ICONEXCLAMATION);
        return;
    }
    showFormula();
}

// A row outside the list is ignored silently; the beep is kept for a column that doesn't fit at
// the end of the formula.
void ColumnFormulaPage::addListedColumn(int row)
{
    if (!editable() || row < 0 || row >= listed->count())
        return;
    if (!FormulaAddColumn(formula, int(listed->itemData(row)), captions, own, formulaField)) {
        AlertSound(MB_ICONEXCLAMATION);
        return;
    }
    showFormula();
}

int ColumnFormulaPage::onColumnChosen(WindowMessage&)
{
    addListedColumn(listed->currentIndex());
    return 1;
}

int ColumnFormulaPage::onOperator(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    typeKey(id == ItemTimes ? '*' : id == ItemDivide ? '/' : id == ItemPlus ? '+' : '-');
    return 1;
}

int ColumnFormulaPage::onClear(WindowMessage&)
{
    // Clearing goes through typeKey, so the button obeys the same read-only check as the keyboard.
    typeKey('\b');
    return 1;
}

// Never refuses. A formula ending in a lone operator, such as "+#1,*", counts as valid and is
// stored that way.
bool ColumnFormulaPage::applyColumn()
{
    if (!editable())
        return true;
    column->formula = FormulaToStore(formula, formulaField);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// ColumnConditionPage

ColumnConditionPage::ColumnConditionPage(TabControl* tabs) : ColumnPage(tabs, TemplateId)
{
}

int ColumnConditionPage::onInit(WindowMessage&)
{
    new RadioGroup(this, ItemModeGroup, ItemModeFirst, ItemModeLast, &mode);
    edit = new FieldConditionEditor(this, ItemCondition, &condition, nullptr);
    SetHint(handle(), ItemHint, MsgConditionHint);
    showColumn(column, group, nullptr);
    return 1;
}

void ColumnConditionPage::showColumn(FilterTerm* shown, ColumnSet* shownGroup, ColumnSort*)
{
    column = shown;
    group = shownGroup;
    condition = column ? column->filterText : String();
    // Kept for Cancel in applyColumn. It is set only here, so after a first condition was replaced
    // and stored, cancelling a later bad one brings back the first, not the one stored in between.
    shownCondition = condition;
    const int stored = column ? column->filterMode : 0;
    mode = stored >= 0 && stored <= 2 ? stored : 0;
    if (!handle())
        return;
    offerColumns();
    firstInvalidControl();
    enableAll();
}

void ColumnConditionPage::offerColumns()
{
    if (!edit)
        return;
    std::vector<int> ids;
    std::vector<String> captions;
    if (column && group)
        for (FilterTerm* listed : group->columns) {
            if (!listed)
                continue;
            // Members without a positive field id are left out; a 0 among the ids would also look
            // like the terminator added below.
            if (listed->fieldId > 0) {
                ids.push_back(listed->fieldId);
                captions.push_back(listed->caption);
            }
            // The test comes after the push, so the shown column is offered too, unlike in the
            // formula page's list.
            if (listed == column)
                break;
        }
    // The id list ends with a 0 that has no matching caption, so ids is always one longer than
    // captions; without a column it holds just this 0.
    ids.push_back(0);
    edit->setFields(ids.data(), &captions);
}

bool ColumnConditionPage::applyColumn()
{
    if (!editable())
        return true;
    if (CaptionedDialog::validate())
        return false;
    column->filterMode = mode;
    // An unchanged condition is not parsed again, so a stored one that does not parse raises no
    // message until the user edits it.
    if (condition.equals(column->filterText))
        return true;
    FieldCondition parsed;
    // Both tests are needed: text that parses is still refused when namesEveryField answers false
    // for it.
    if (parsed.parse(condition.c_str()) && ConditionWording::namesEveryField(condition)) {
        column->filterText = condition;
        column->dropCondition();
        return true;
    }
    AlertSound(MB_ICONHAND);
    if (edit)
        edit->setFocus(false);
    const Dictionary& dictionary = TheDictionary();
    String text;
    text.format("%s\n\n%s", dictionary.text(MsgBadCondition), dictionary.text(MsgBadConditionChoice));
    MessageAnswer answer;
    ShowMessageBox(answer, this, text.c_str(), dictionary.text(MsgBadConditionTitle),
                   MB_RETRYCANCEL | MB_ICONERROR);
    // Any answer other than Retry counts as Cancel: the page accepts, with the earlier condition
    // back in both the column and the control.
    if (answer.answer == IDRETRY)
        return false;
    condition = shownCondition;
    column->filterText = shownCondition;
    column->dropCondition();
    firstInvalidControl();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// ColumnPageSet

ColumnPageSet::ColumnPageSet(TabControl* tabs, bool imperial) : tabs(tabs)
{
    // Without a tab control the page pointers stay null, and the other methods check for that
    // before using them.
    if (!tabs)
        return;
    format = new FieldFormatPage(tabs, imperial);
    layout = new ColumnLayoutPage(tabs);
    sort = new ColumnSortPage(tabs);
    formula = new ColumnFormulaPage(tabs);
    condition = new ColumnConditionPage(tabs);
    // The order has to match the tab constants, since store and show use them as page indexes:
    // format is 0, condition is 4.
    for (CaptionedDialog* page : std::initializer_list<CaptionedDialog*>{format, layout, sort, formula, condition})
        tabs->addPage(page);
    tabs->selectPage(FormatTab);
    bind(nullptr, nullptr, nullptr, nullptr, 0);
}

ColumnPageSet::~ColumnPageSet() = default;

bool ColumnPageSet::show(int tab)
{
    return tabs && tabs->selectPage(tab);
}

int ColumnPageSet::current() const
{
    return tabs ? tabs->current() : -1;
}

void ColumnPageSet::bind(FilterTerm* column, ColumnSet* group, ColumnSort* columnSort, ListReport*, int)
{
    bound = column;
    if (!format)
        return;
    // Reset on each bind, so a line without a sort entry starts unsorted instead of showing what
    // was set for the line before it.
    spareSort = ColumnSort{};
    ColumnSort* entry = columnSort ? columnSort : &spareSort;
    // Each page drops what it held for the previous column, so edits that are to be kept have to
    // be stored before this call.
    format->showColumn(column);
    layout->showColumn(column, group, entry);
    sort->showColumn(column, group, entry);
    formula->showColumn(column, group, entry);
    condition->showColumn(column, group, entry);
}

void ColumnPageSet::setReadOnly(bool on)
{
    readOnly = on;
    if (!format)
        return;
    format->setReadOnly(on);
    layout->setReadOnly(on);
    sort->setReadOnly(on);
    formula->setReadOnly(on);
    condition->setReadOnly(on);
}

bool ColumnPageSet::store()
{
    if (!bound || readOnly || !format)
        return true;
    // The page in front first: when it refuses the user is already looking at it.
    const int front = current();
    auto applyPage = [&](int tab) {
        switch (tab) {
        case FormatTab: return format->applyColumn();
        case LayoutTab: return layout->applyColumn();
        case SortTab: return sort->applyColumn();
        case FormulaTab: return formula->applyColumn();
        case ConditionTab: return condition->applyColumn();
        // Reached when no page is current, as with -1: nothing is applied here, and the loop below
        // then goes through all five.
        default: return true;
        }
    };
    if (!applyPage(front))
        return false;
    // With the formula page in front the order is 3, 0, 1, 2, 4. Pages that accepted before
    // another refuses have already written into the column, and that is not undone.
    for (int tab = 0; tab < TabCount; ++tab) {
        if (tab == front)
            continue;
        if (!applyPage(tab)) {
            tabs->selectPage(tab);
            return false;
        }
    }
    return true;
}
