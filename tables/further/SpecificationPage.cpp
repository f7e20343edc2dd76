/*
 * Shows and edits specifications on a working copy of the table, which validate puts back and
 * saves if the user may change tables. The current index together with material, shape, measure
 * and class decides what is on view, and select brings the name list, tabs, row list and buttons
 * into line with them. Button handlers ask the user and then call methods such as changeMeasure or
 * deleteSpecification, which test the right to change again themselves. Typed text reaches the
 * working copy through applyPending, so that has to run before another specification becomes
 * current. Two small dialogs at the end gather the choices for a new specification and for copying
 * rows.
 */
#include "tables/further/SpecificationPage.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/InputDialog.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "tables/further/SpecPicker.h"
#include "tables/further/SpecRowEditors.h"
#include "tables/further/SpecRows.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    TextSpecPageTitle = 1446, TextSpecName = 129, TextSpecAllRows = 10414, TextSpecRowCount = 1957, TextSpecChangeMeasure = 4180,
    TextSpecNewMeasure = 4181, TextSpecCopyToMeasure = 4183, TextSpecDeleteMeasure = 4184,
    TextSpecDeleteCaption = 268, TextSpecNew = 1448, TextSpecDelete = 1449, TextSpecDeleteRows = 1450,
    TextSpecCannotUndo = 267, TextSpecOrigin = 1910, TextSpecDetachAsk = 4682, TextSpecDetachCaption = 274,
    TextSpecCopyRows = 1958, TextSpecNoneForShape = 1455, TextSpecPrintAsk = 4118, TextSpecPrintCaption = 154
};

const char* PageText(int message)
{
    return TheDictionary().text(message);
}

bool MayChangeSpecifications()
{
    return UserHasRights(RightChangeTables);
}

// The order here is the order in the class list. Each value travels as the entry's data and comes
// back as itemClass in onViewChange.
constexpr int SpecClasses[] = {255, 1, 2};

// A number asked for with the number input dialog; false on Cancel.
bool AskMeasure(Window* owner, int titleMessage, double& value)
{
    String prompt;
    prompt.format("%s %s", PageText(TextSpecNewMeasure), CurrentUnits().unitName(UnitCode(256)).c_str());
    // The dialog works on a copy, so the caller's value is unchanged after Cancel.
    double asked = value;
    InputDialog dialog(owner, PageText(titleMessage), prompt.c_str(), &asked, 0, 0, 0, 2147483647.0);
    dialog.run(1);
    if (!dialog.accepted)
        return false;
    value = asked;
    return true;
}

// Any answer other than Yes counts as a refusal.
bool AskYesNo(Window* owner, const char* text, int captionMessage, unsigned icon)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, PageText(captionMessage), icon | MB_YESNO);
    return answer.answer == IDYES;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The page

SpecificationPage::SpecificationPage(PropertySheet* sheet, SpecTable* table, int currentIndex)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), PageText(TextSpecPageTitle)),
      edited(table ? table : SpecificationsOf(GetDatabase())), working(new SpecTable), current(currentIndex)
{
    // Edits go to working alone, so leaving the page without OK or Apply drops them. With no table
    // to edit the copy stays empty and the page shows nothing.
    if (edited)
        working->assign(*edited);
}

SpecificationPage::~SpecificationPage()
{
    // The working copy belongs to the page; edited belongs to its database or the caller and is
    // left alone.
    delete working;
}

ParameterSet* SpecificationPage::shown() const
{
    // Null for an index without a record and for a record of another kind. The other methods take
    // null as "nothing to act on", so they need no check of current itself.
    ParameterSet* set = working->recordOrNull(current);
    return set && set->kind == 0 ? set : nullptr;
}

int SpecificationPage::onInit(WindowMessage&)
{
    names = new ComboBox(this, NameId);
    names->setByData(true);
    shortName = new EditBox(this, ShortNameId);
    // The box is given the address of material and writes the chosen one there on save(), which
    // onViewChange calls.
    materials = new MaterialComboBox(this, MaterialId, &material, MaterialsOf(GetDatabase()), nullptr, MaterialSheet,
                                     false);
    shapes = new ComboBox(this, ShapeId);
    shapes->setByData(true);
    for (int bit : SpecShapeBits())
        shapes->addString(SpecShapeName(bit).c_str(), bit);
    classes = new ComboBox(this, ClassId);
    classes->setByData(true);
    for (int c : SpecClasses)
        classes->addString(PageText(SpecClassMessage(c)), c);
    rowList = new SpecRowListView(this, RowsId);
    // The handlers are connected after the lists have been filled, so filling them can't call a
    // handler of the page.
    names->onSelect(this, &SpecificationPage::onName);
    materials->onSelect(this, &SpecificationPage::onViewChange);
    shapes->onSelect(this, &SpecificationPage::onViewChange);
    classes->onSelect(this, &SpecificationPage::onViewChange);
    onNotify(this, &SpecificationPage::onTab, TabsId, unsigned(TCN_SELCHANGE));
    onCommand(this, &SpecificationPage::onChangeMeasure, CmdSpecChangeMeasure);
    onCommand(this, &SpecificationPage::onNewMeasure, CmdSpecNewMeasure);
    onCommand(this, &SpecificationPage::onDeleteMeasure, CmdSpecDeleteMeasure);
    onCommand(this, &SpecificationPage::onNew, NewId);
    onCommand(this, &SpecificationPage::onDelete, DeleteId);
    onCommand(this, &SpecificationPage::onCopyRows, CopyRowsId);
    onCommand(this, &SpecificationPage::onPrint, PrintId);
    onCommand(this, &SpecificationPage::onDetach, DetachId);
    // A positive index is taken as given; otherwise the first specification opens. If there is
    // none the index is 0, and select clears the page.
    select(current > 0 ? current : working->findFirst(0, 0, 0));
    return 1;
}

void SpecificationPage::setCombos()
{
    // While guard is set, onName and onViewChange return at once. Without it a selection made by
    // the program could run them as if the user had chosen, applying half-updated fields and
    // entering select again. It is a plain flag, not a counter, so guarded stretches must not be
    // nested.
    guard = true;
    materials->select(material);
    shapes->selectData(shape);
    classes->selectData(itemClass);
    guard = false;
}

void SpecificationPage::fillNames()
{
    guard = true;
    names->clear();
    // The entry's data is the record index, so gaps do no harm: with record 2 gone the entries
    // still carry 1 and 3.
    for (int i = 1; i <= working->count(true); ++i)
        if (const ParameterSet* set = working->recordOrNull(i))
            names->addString(set->name.c_str(), i);
    names->selectData(current);
    guard = false;
    const ParameterSet* set = shown();
    const ParameterFact forMaterial[] = {{SpecRowMaterial, double(material)}};
    const ParameterFact forShape[] = {{SpecRowShape, double(shape)}};
    // Material and shape are tested one at a time. The beep comes when no row has the material or
    // no row has the shape, but not when both occur in different rows.
    if (set && (!set->hasMatchAll(forMaterial, 1) || !set->hasMatchAll(forShape, 1)))
        WarningBeep(600, 100);
}

void SpecificationPage::showOrigin()
{
    const ParameterSet* set = shown();
    String text;
    // With no origin the text stays empty, which clears what the previous specification left in
    // the field.
    if (set && !set->origin.isEmpty())
        text.format("%s: %s", PageText(TextSpecOrigin), set->origin.c_str());
    SetDlgItemTextA(handle(), OriginId, text.c_str());
    EnableWindow(GetDlgItem(handle(), DetachId), set && !set->origin.isEmpty() && MayChangeSpecifications());
}

void SpecificationPage::enableCommands()
{
    const bool any = shown() != nullptr;
    const bool mayChange = MayChangeSpecifications();
    EnableWindow(GetDlgItem(handle(), NewId), mayChange);
    EnableWindow(GetDlgItem(handle(), DeleteId), any && mayChange);
    EnableWindow(GetDlgItem(handle(), CopyRowsId), any && mayChange);
    EnableWindow(GetDlgItem(handle(), PrintId), any);
    // The name box stays usable without the right to change, since it is also how a specification
    // is chosen. The short name is made read-only instead of disabled for the same user.
    EnableWindow(GetDlgItem(handle(), NameId), any);
    EnableWindow(GetDlgItem(handle(), ShortNameId), any);
    SendDlgItemMessageA(handle(), ShortNameId, EM_SETREADONLY, mayChange ? FALSE : TRUE, 0);
    // The tab commands change rows as the other edit commands do: not without the right.
    const bool measured = any && shown()->usesMeasure();
    EnableWindow(GetDlgItem(handle(), CmdSpecChangeMeasure), measured && mayChange);
    EnableWindow(GetDlgItem(handle(), CmdSpecNewMeasure), measured && mayChange);
    // At least two tabs are needed, the same rule deleteMeasure applies, so a specification in
    // measure mode keeps one.
    EnableWindow(GetDlgItem(handle(), CmdSpecDeleteMeasure), measured && mayChange && tabValues.size() >= 2);
    for (int id : {CmdSpecChangeMeasure, CmdSpecNewMeasure, CmdSpecDeleteMeasure})
        ShowWindow(GetDlgItem(handle(), id), measured ? SW_SHOW : SW_HIDE);
}

void SpecificationPage::select(int index)
{
    current = index;
    ParameterSet* set = shown();
    // With nothing to show, the controls are emptied one by one and the tabs fall back to the
    // single entry for all rows. Material, shape and class are kept for the next specification.
    if (!set) {
        tabValues = {0};
        measure = 0;
        rebuildTabs();
        // The edit box holds the address of a record's short name; letting go of it keeps a later
        // save from writing to a record that is no longer shown.
        shortName->bindString(nullptr);
        SetDlgItemTextA(handle(), ShortNameId, "");
        rowList->setView(nullptr, shape, material, 0, itemClass);
        guard = true;
        names->clear();
        guard = false;
        showOrigin();
        enableCommands();
        return;
    }
    // Runs only while material or shape is still unset (-1 or 0). If neither matches a row, both
    // come from the first row; if one matches, it is kept and the other is read from the first row
    // that has it. With material 5 chosen and shape 0, the shape becomes that of the first row for
    // material 5.
    if (material < 0 || shape == 0) {
        const bool materialMatched = material >= 0 && set->hasMatch(SpecRowMaterial, material);
        const bool shapeMatched = shape != 0 && set->hasMatch(SpecRowShape, shape);
        const ParameterList* first = set->list(0);
        if (!materialMatched && !shapeMatched && first) {
            material = TruncatedInt32(first->valueOf(SpecRowMaterial));
            shape = TruncatedInt32(first->valueOf(SpecRowShape));
        } else if (materialMatched && !shapeMatched) {
            if (const ParameterList* r = set->list(set->indexOfMatch(SpecRowMaterial, material)))
                shape = TruncatedInt32(r->valueOf(SpecRowShape));
        } else if (shapeMatched && !materialMatched) {
            if (const ParameterList* r = set->list(set->indexOfMatch(SpecRowShape, shape)))
                material = TruncatedInt32(r->valueOf(SpecRowMaterial));
        }
        setCombos();
    }
    fillNames();
    // Bound to the record in the working copy; load then puts its text on screen.
    shortName->bindString(&set->shortName);
    shortName->load();
    showOrigin();
    // Must come before setView, because rebuildTabs may change measure and the row list has to be
    // given the final value.
    rebuildTabs();
    rowList->setView(set, shape, material, measure, itemClass);
    enableCommands();
}

void SpecificationPage::rebuildTabs()
{
    HWND tabs = GetDlgItem(handle(), TabsId);
    SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0);
    const ParameterSet* set = shown();
    auto addTab = [&](const String& text) {
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char*>(text.c_str());
        // Inserting at the current count appends, which keeps the tabs in the order of tabValues.
        SendMessageA(tabs, TCM_INSERTITEMA, WPARAM(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)), LPARAM(&tab));
    };
    if (set && set->usesMeasure()) {
        // tabValues and the tabs run in step: tab i stands for tabValues[i]. Whatever adds or
        // removes one has to do the same to the other.
        tabValues = SpecMeasureValues(*set, shape, material);
        auto at = std::find(tabValues.begin(), tabValues.end(), measure);
        // The measure on view may have no tab for this shape and material; the first tab is taken
        // then.
        if (at == tabValues.end())
            at = tabValues.begin();
        measure = *at;
        for (double x : tabValues)
            addTab(DisplayNumber(x));
        SendMessageA(tabs, TCM_SETCURSEL, WPARAM(at - tabValues.begin()), 0);
    } else {
        // Outside measure mode there is one tab for all rows, with 0 as its value.
        tabValues = {0};
        measure = 0;
        addTab(String(PageText(TextSpecAllRows)));
        SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
    }
    if (handle())
        enableCommands();
}

void SpecificationPage::chooseMeasureTab(int tab)
{
    // Also catches the -1 that the tab control reports when no tab is selected.
    if (tab < 0 || tab >= int(tabValues.size()))
        return;
    // The control sends no TCN_SELCHANGE for a selection set by message, so this does not lead
    // back into onTab.
    SendMessageA(GetDlgItem(handle(), TabsId), TCM_SETCURSEL, WPARAM(tab), 0);
    measure = tabValues[size_t(tab)];
    rowList->setMeasure(measure);
}

void SpecificationPage::applyPending()
{
    ParameterSet* set = shown();
    if (!set)
        return;
    const String typed = names->windowText();
    // An emptied name box is ignored and the old name stays.
    if (!typed.isEmpty() && !typed.equals(set->name) && MayChangeSpecifications())
        set->name = typed;
    if (MayChangeSpecifications())
        shortName->save();
    // The shape is part of the view, not of the record, so it is read even without the right to
    // change.
    const int at = shapes->getCurSel();
    if (at >= 0)
        shape = int(shapes->itemData(at));
}

int SpecificationPage::onName(WindowMessage&)
{
    if (guard)
        return 0;
    // Must run while current is still the old index, because the short name box is bound to that
    // record and shown() looks it up.
    applyPending();
    const int at = names->getCurSel();
    if (at < 0)
        return 0;
    current = int(names->itemData(at));
    ParameterSet* set = shown();
    if (set) {
        const ParameterFact both[] = {{SpecRowMaterial, double(material)}, {SpecRowShape, double(shape)}};
        // If no row has both the material and the shape on view, the view moves to the row that
        // has most of them, or to row 0 if none has either. From material 5 and shape 2, a
        // specification whose rows for material 5 are all shape 4 and that has no shape 2 opens at
        // material 5, shape 4.
        if (!set->hasMatchAll(both, 2)) {
            int best = set->indexOfMostMatches(both, 2);
            if (best < 0)
                best = 0;
            if (const ParameterList* r = set->list(best)) {
                material = TruncatedInt32(r->valueOf(SpecRowMaterial));
                shape = TruncatedInt32(r->valueOf(SpecRowShape));
                setCombos();
            }
        }
    }
    select(current);
    return 1;
}

int SpecificationPage::onViewChange(WindowMessage&)
{
    if (guard)
        return 0;
    applyPending();
    // The material is fetched here, not in applyPending, and has to be in place before select
    // reads it.
    materials->save();
    const int c = classes->getCurSel();
    if (c >= 0)
        itemClass = int(classes->itemData(c));
    select(current);
    return 0;
}

int SpecificationPage::onTab(WindowMessage&)
{
    chooseMeasureTab(int(SendMessageA(GetDlgItem(handle(), TabsId), TCM_GETCURSEL, 0, 0)));
    return 1;
}

bool SpecificationPage::changeMeasure(double value)
{
    ParameterSet* set = shown();
    if (!set || !set->usesMeasure() || !MayChangeSpecifications())
        return false;
    // Changes the rows while they are still the ones on view. measure is set next so that
    // rebuildTabs, which collects the values anew, selects the tab of the new value.
    rowList->setMeasureOfShown(value);
    measure = value;
    rebuildTabs();
    rowList->setView(set, shape, material, measure, itemClass);
    return true;
}

bool SpecificationPage::newMeasure(double value, bool copyRows)
{
    ParameterSet* set = shown();
    if (!set || !set->usesMeasure() || !MayChangeSpecifications())
        return false;
    // Copies the rows of the old tab, so it has to come before the switch to the new one.
    if (copyRows)
        rowList->duplicateShown(value);
    HWND tabs = GetDlgItem(handle(), TabsId);
    const String label = DisplayNumber(value);
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(label.c_str());
    const int at = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    SendMessageA(tabs, TCM_INSERTITEMA, WPARAM(at), LPARAM(&tab));
    // Without copied rows the new value stands only in this list. rebuildTabs takes the values
    // from the specification again, so the empty tab lasts until then unless rows are entered.
    tabValues.push_back(value);
    // at was the count before the insertion and is now the index of the new tab.
    chooseMeasureTab(at);
    enableCommands();
    return true;
}

bool SpecificationPage::deleteMeasure(bool quiet)
{
    ParameterSet* set = shown();
    if (!set || !set->usesMeasure() || !MayChangeSpecifications() || tabValues.size() < 2)
        return false;
    HWND tabs = GetDlgItem(handle(), TabsId);
    // No selection, reported as -1, is treated as the first tab.
    const int at = std::max(int(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)), 0);
    const int shownRows = int(rowList->rows().shownRows().size());
    // The question is put only when rows would go with the tab; quiet skips it.
    if (shownRows > 0 && !quiet) {
        String text;
        text.format("%s %s (%i %s)", PageText(TextSpecDeleteMeasure), DisplayNumber(tabValues[size_t(at)]).c_str(),
                    shownRows, PageText(TextSpecRowCount));
        if (!AskYesNo(this, text.c_str(), TextSpecDeleteCaption, MB_ICONWARNING))
            return false;
    }
    SendMessageA(tabs, TCM_DELETEITEM, WPARAM(at), 0);
    tabValues.erase(tabValues.begin() + at);
    // Works on the rows on view, so it must precede chooseMeasureTab, which would put another
    // measure's rows in their place.
    rowList->deleteShown();
    // The tab that moves up into the gap is chosen, or the new last one: deleting tab 2 of three
    // leaves two, and min(2, 1) selects tab 1.
    chooseMeasureTab(std::min(at, int(tabValues.size()) - 1));
    enableCommands();
    return true;
}

int SpecificationPage::onChangeMeasure(WindowMessage&)
{
    double value = measure;
    if (MayChangeSpecifications() && AskMeasure(this, TextSpecChangeMeasure, value))
        changeMeasure(value);
    return 1;
}

int SpecificationPage::onNewMeasure(WindowMessage&)
{
    double value = measure;
    if (!MayChangeSpecifications() || !AskMeasure(this, TextSpecNewMeasure, value))
        return 1;
    const bool any = !rowList->rows().shownRows().empty();
    // The offer to copy is skipped when no rows are shown, and the new tab then starts empty.
    newMeasure(value, any && AskYesNo(this, PageText(TextSpecCopyToMeasure), TextSpecNewMeasure, MB_ICONQUESTION));
    return 1;
}

int SpecificationPage::onDeleteMeasure(WindowMessage&)
{
    deleteMeasure(false);
    return 1;
}

int SpecificationPage::newSpecification(const String& name, int mode, bool copyCurrent)
{
    if (!MayChangeSpecifications())
        return 0;
    // Puts typed changes into the current record first, so that a copy of it includes them.
    applyPending();
    const ParameterSet* set = shown();
    // A specification that isn't a copy is made for the material and shape on view, so unset ones
    // get a value: the first sheet material, or 0 if there is none, and the rectangular shape.
    if (!(copyCurrent && set)) {
        if (material < 0)
            if (const MaterialTable* table = MaterialsOf(GetDatabase()))
                material = std::max(table->firstOfKind(false, MaterialSheet), 0);
        if (shape == 0)
            shape = SpecShapeRectangular;
    }
    ParameterSet* made = MakeSpecification(name, mode, copyCurrent ? set : nullptr, shape, material, itemClass);
    const int index = working->add(made);
    // select sets these boxes only when material or shape is unset, which no longer holds here, so
    // they are updated beforehand.
    setCombos();
    select(index);
    return index;
}

bool SpecificationPage::deleteSpecification(bool quiet)
{
    const ParameterSet* set = shown();
    if (!set || !MayChangeSpecifications())
        return false;
    if (!quiet) {
        String text;
        text.format("%s \"%s\" %s.\n\n%s?", PageText(TextSpecDelete), set->name.c_str(), PageText(TextSpecDeleteRows),
                    PageText(TextSpecCannotUndo));
        if (!AskYesNo(this, text.c_str(), TextSpecDeleteCaption, MB_ICONWARNING))
            return false;
    }
    // The place in the name list has to be taken before the record is removed, as it decides what
    // is shown next.
    const int position = std::max(names->findData(current), 0);
    // The row list lets go of the record before it is removed, so it does not go on pointing at
    // it.
    rowList->setView(nullptr, shape, material, 0, itemClass);
    working->remove(current);
    std::vector<int> left;
    for (int i = 1; i <= working->count(true); ++i)
        if (working->recordOrNull(i))
            left.push_back(i);
    // Material and shape go back to unset, so the next specification opened supplies them through
    // select.
    if (left.empty()) {
        material = -1;
        shape = 0;
        select(working->findFirst(0, 0, 0));
        return true;
    }
    // Carries on at the same place or at the last entry: position 3 with three records left gives
    // index 2.
    select(left[size_t(std::min(position, int(left.size()) - 1))]);
    return true;
}

bool SpecificationPage::detachFromOrigin(bool quiet)
{
    ParameterSet* set = shown();
    if (!set || set->origin.isEmpty() || !MayChangeSpecifications())
        return false;
    if (!quiet && !AskYesNo(this, PageText(TextSpecDetachAsk), TextSpecDetachCaption, MB_ICONWARNING))
        return false;
    // Only the note of the origin is cleared; name and rows stay as they are.
    set->origin = String();
    showOrigin();
    return true;
}

int SpecificationPage::copyRowsFrom(int sourceIndex, int sourceMaterial)
{
    ParameterSet* set = shown();
    const ParameterSet* source = working->recordOrNull(sourceIndex);
    if (!set || !source || !MayChangeSpecifications())
        return 0;
    const int copied = CopySpecRows(*set, *source, sourceMaterial, shape, material);
    // Copied rows can bring measures that have no tab yet, so the tabs are rebuilt before the rows
    // are shown.
    rebuildTabs();
    rowList->setView(set, shape, material, measure, itemClass);
    return copied;
}

int SpecificationPage::onNew(WindowMessage&)
{
    applyPending();
    String name = ProposeSpecificationName(*working);
    const ParameterSet* set = shown();
    // The dialog proposes the mode of the current specification, or 0 without one. It writes its
    // answers into these local variables by reference.
    int mode = set ? set->mode : 0;
    int copyCurrent = 0;
    NewSpecificationDialog dialog(topLevelWindow(), name, mode, copyCurrent, set != nullptr);
    dialog.run(1);
    if (dialog.accepted)
        newSpecification(name, mode, copyCurrent != 0);
    return 1;
}

int SpecificationPage::onDelete(WindowMessage&)
{
    deleteSpecification(false);
    return 1;
}

int SpecificationPage::onCopyRows(WindowMessage&)
{
    // Checked before the dialog opens, so the user is not asked for choices that copyRowsFrom
    // would refuse.
    if (!shown() || !MayChangeSpecifications())
        return 1;
    CopyRowsDialog dialog(topLevelWindow(), *working, current, shape);
    dialog.run(1);
    if (dialog.accepted)
        copyRowsFrom(dialog.chosenSource(), dialog.chosenMaterial());
    return 1;
}

void SpecificationPage::fillPrintout(TablePrintout& out, bool every)
{
    std::vector<int> printed;
    // every lists all records that exist; otherwise the list holds the current one, or stays empty
    // when none is shown.
    if (every) {
        for (int i = 1; i <= working->count(true); ++i)
            if (working->recordOrNull(i))
                printed.push_back(i);
    } else if (shown()) {
        printed.push_back(current);
    }
    PrintSpecifications(out, *working, printed, SpecRowTables::current());
}

int SpecificationPage::onPrint(WindowMessage&)
{
    // The printout reads the working copy, so typed changes have to be in it first.
    applyPending();
    MessageAnswer answer;
    ShowMessageBox(answer, this, PageText(TextSpecPrintAsk), PageText(TextSpecPrintCaption),
                   MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer.answer == IDCANCEL)
        return 1;
    TablePrintout out(PageText(TextSpecPageTitle));
    // Yes prints all specifications and No just the current one; Cancel has already returned.
    fillPrintout(out, answer.answer == IDYES);
    ShowTablePrintout(topLevelWindow(), out);
    return 1;
}

int SpecificationPage::onDetach(WindowMessage&)
{
    detachFromOrigin(false);
    return 1;
}

int SpecificationPage::validate()
{
    // A non-zero answer means refused, and the page then stays as it is with nothing written back.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    applyPending();
    okPressed = true;
    // Without the right to change tables the page only shows.
    if (edited && MayChangeSpecifications()) {
        // The whole table is replaced, not just the specification on view, so edits, additions and
        // deletions made on the page arrive together.
        edited->assign(*working);
        edited->save();
    }
    return 0;
}

int SpecificationPage::onExtraButton()
{
    return apply();
}

// ------------------------------------------------------------------------------------------------
// The new specification

NewSpecificationDialog::NewSpecificationDialog(Window* parent, String& name, int& mode, int& copyCurrent,
                                               bool canCopy)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), name(name), mode(mode), copyCurrent(copyCurrent),
      canCopy(canCopy)
{
}

int NewSpecificationDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), PageText(TextSpecNew));
    SetDlgItemTextA(handle(), NameId, name.c_str());
    // The four mode buttons have consecutive ids, and button n stands for mode n. A mode out of
    // range is drawn to the nearest, so 7 checks the last button.
    CheckRadioButton(handle(), FirstModeId, FirstModeId + 3, FirstModeId + std::clamp(mode, 0, 3));
    CheckDlgButton(handle(), CopyId, copyCurrent && canCopy ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(handle(), CopyId), canCopy);
    centre(true);
    return 1;
}

int NewSpecificationDialog::validate()
{
    // Room for 255 characters and the terminator; a longer name is cut there.
    char text[256] = {};
    GetDlgItemTextA(handle(), NameId, text, sizeof(text));
    name = text;
    // If no button is checked, mode keeps the value it came with.
    for (int m = 0; m < 4; ++m)
        if (IsDlgButtonChecked(handle(), FirstModeId + m) == BST_CHECKED)
            mode = m;
    // canCopy is tested again, so the answer is 0 whenever there was nothing to copy.
    copyCurrent = canCopy && IsDlgButtonChecked(handle(), CopyId) == BST_CHECKED ? 1 : 0;
    return FormDialog::validate();
}

// ------------------------------------------------------------------------------------------------
// The rows copied from another specification

CopyRowsDialog::CopyRowsDialog(Window* parent, SpecTable& table, int target, int shape)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), table(table), target(target), shape(shape), source(target)
{
}

int CopyRowsDialog::onInit(WindowMessage&)
{
    String caption;
    caption.format("%s -> \"%s (%s)\"", PageText(TextSpecCopyRows), table.record(target).name.c_str(),
                   SpecShapeName(shape).c_str());
    SetWindowTextA(handle(), caption.c_str());
    sources = new SpecComboBox(this, SourceId, &source, &table, 0, false);
    sources->addFilter(SpecRowShape, shape);
    // Without any specification that has a row for the shape there is nothing to choose, so the
    // dialog explains and closes itself as cancelled. materialList is still unset at that point,
    // which validate allows for.
    if (sources->refill(true) == 0) {
        String text;
        text.format("%s: %s.", PageText(TextSpecNoneForShape), SpecShapeName(shape).c_str());
        MessageAnswer answer;
        ShowMessageBox(answer, this, text.c_str(), PageText(TextSpecCopyRows), MB_ICONERROR | MB_OK);
        EndDialog(handle(), IDCANCEL);
        return 1;
    }
    // The box starts from the target itself, which the shape filter may have left out; the first
    // entry is taken then.
    if (sources->selectedIndex() < 0)
        sources->select(sources->firstIndex());
    materialList = new ComboBox(this, MaterialId);
    materialList->setByData(true);
    sources->onSelect(this, &CopyRowsDialog::onSource);
    fillMaterials();
    centre(true);
    return 1;
}

void CopyRowsDialog::fillMaterials()
{
    // Cleared before the checks, so a source that can't be read leaves an empty list and not the
    // materials of the previous source.
    materialList->clear();
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const ParameterSet* chosen = table.recordOrNull(sources->selectedIndex());
    if (!materials || !chosen)
        return;
    // Each entry carries the material index as data, which validate reads back.
    for (int m : SpecRowMaterials(*chosen, *materials, shape))
        materialList->addString(materials->describe(m, -1, -1).c_str(), m);
    materialList->setCurSel(0);
}

int CopyRowsDialog::onSource(WindowMessage&)
{
    fillMaterials();
    return 0;
}

int CopyRowsDialog::validate()
{
    source = sources ? sources->selectedIndex() : 0;
    const int at = materialList ? materialList->getCurSel() : -1;
    sourceMaterial = at >= 0 ? int(materialList->itemData(at)) : -1;
    // Specification indices start at 1 and material indices at 0, hence the two limits. Returning
    // 1 refuses the OK and keeps the dialog open until both are chosen.
    if (source < 1 || sourceMaterial < 0)
        return 1;
    return FormDialog::validate();
}
