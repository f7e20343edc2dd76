/*
 * Lets the user choose which report definitions to print, with page range and copies for each. The
 * tree groups the definitions under category rows, and the page below edits the numbers of the
 * selected, checked definition, which it keeps in bound. Numbers are written to the definition
 * whenever the selection or a check changes, while the check marks reach the active flags only in
 * validate. EditReportSelection runs the page in a property sheet and answers 1 when the sheet was
 * accepted and at least one active definition has a usable page range.
 */
#include "layouts/ReportSelection.h"

#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "reports/ReportSettings.h"

#include <windows.h>
#include <commctrl.h>

#include <climits>
#include <cstdlib>

namespace {

enum : int {
    CategoryItemReports = 1757, CategoryNestReports = 1758, CategoryPartReports = 1759, CategoryToolReports = 1760,
    CategoryLabels = 2487, CategoryWorksheets = 2348, CategoryAncillaryReports = 4438, SelectionPageCaption = 3425
};

// Category number, caption text (0: the category's first definition names it).
struct SelectionCategory {
    int category;
    // Above 0 it is a dictionary number; -1 leaves the category without a caption.
    int caption;
};

SelectionCategory CategoryFor(int printType)
{
    switch (printType) {
    case ReportTypeNestPrintout: return {1, 0};
    case ReportTypeItems: return {2, CategoryItemReports};
    case ReportTypeNests: return {4, CategoryNestReports};
    case ReportTypeParts: return {5, CategoryPartReports};
    case ReportTypeTools: return {6, CategoryToolReports};
    case ReportTypePartLabels:
    case ReportTypeOversizeLabels:
    case ReportTypeItemLabels:
    case ReportTypeNestLabels:
    case ReportTypeDecoilerLabels:
    case ReportTypeAirturnLabels: return {10, CategoryLabels};
    case ReportTypeItemWorksheet:
    case ReportTypePartWorksheet: return {9, CategoryWorksheets};
    case ReportTypeAncillaries: return {14, CategoryAncillaryReports};
    // An unlisted type becomes a category of its own under its own number, so its definitions
    // still appear in the tree.
    default: return {printType, -1};
    }
}

// An int of a dialog edit, or fallback when it holds none.
int SelectionEditInt(HWND dialog, int item, int fallback)
{
    char text[32] = {};
    GetDlgItemTextA(dialog, item, text, sizeof text);
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text that does not start with a number, an empty edit included, gives the fallback; "12abc"
    // gives 12.
    if (end == text)
        return fallback;
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

} // namespace

// --------------------------------------------------------------------------------------------------------
// The tree

ReportSelectionTree::ReportSelectionTree(Window* dialog, int controlId, DynPtrArray<ReportKind>* kinds)
    : TreeView(dialog, controlId), kinds(kinds)
{
    enableCheckBoxes();
    fill(kinds);
}

int ReportSelectionTree::categoryOf(int printType)
{
    return CategoryFor(printType).category;
}

ReportKind* ReportSelectionTree::kindOf(const TreeItem* item)
{
    // Category rows carry null data and definition rows their definition. The whole tree code
    // tells the two apart by this.
    return item ? static_cast<ReportKind*>(item->data) : nullptr;
}

// Finds the category row for a print type or makes it on first use. Types that share a category
// number, such as the label types, meet in one row.
TreeItem* ReportSelectionTree::categoryItem(int printType)
{
    const SelectionCategory category = CategoryFor(printType);
    for (TreeItem* top = root(); top; top = top->nextSibling())
        if (!top->data && top->flag == category.category)
            return top;
    const char* caption = category.caption > 0 ? TheDictionary().text(category.caption) : "";
    if (category.caption == 0 && kinds)
        for (ReportKind* kind : *kinds)
            if (kind && kind->typeCode == printType) {
                caption = kind->name.c_str();
                break;
            }
    auto* made = new TreeItem(this, caption, -1, nullptr, category.category);
    // A row that could not be inserted is still ours to delete; fill then drops the definition's
    // row as well.
    if (!insertItem(made, nullptr, nullptr, false, false)) {
        delete made;
        return nullptr;
    }
    made->setCheckState(-1);
    return made;
}

// Rebuilds the rows from the list. A definition that is not ready is made inactive and gets no
// row, so it cannot stay chosen out of sight. The answer counts the ready ones. The first active
// definition is selected, or else the first category is opened.
int ReportSelectionTree::fill(DynPtrArray<ReportKind>* list)
{
    kinds = list;
    if (!list)
        return 0;
    int available = 0;
    TreeItem* firstSelected = nullptr;
    for (ReportKind* kind : *list) {
        if (!kind)
            continue;
        if (!kind->ready()) {
            kind->active = 0;
            continue;
        }
        ++available;
        TreeItem* category = categoryItem(kind->typeCode);
        auto* item = new TreeItem(this, kind->name.c_str(), -1, kind, 0);
        if (!category || !insertItem(item, category, nullptr, false, false)) {
            delete item;
            continue;
        }
        item->setCheck(kind->active != 0, false);
        if (kind->active) {
            expand(category);
            if (!firstSelected)
                firstSelected = item;
        }
    }
    if (firstSelected)
        select(firstSelected);
    else if (TreeItem* top = root())
        expand(top);
    return available;
}

int ReportSelectionTree::setCheck(TreeItem* item, bool state, bool recursive)
{
    if (!item)
        return 0;
    int set = 0;
    if (item->data) {
        item->setCheck(state, false);
        ++set;
    }
    if (recursive)
        for (TreeItem* child = item->firstChild(); child; child = child->nextSibling())
            set += setCheck(child, state, true);
    return set;
}

// Writes the check marks of this row and all rows below it into the active flags and answers how
// many are checked.
int ReportSelectionTree::collectChecks(TreeItem* item)
{
    if (!item)
        return 0;
    int checked = 0;
    if (ReportKind* kind = kindOf(item)) {
        kind->active = item->isChecked() ? 1 : 0;
        checked += kind->active;
    }
    for (TreeItem* child = item->firstChild(); child; child = child->nextSibling())
        checked += collectChecks(child);
    return checked;
}

void ReportSelectionTree::markAll(bool on)
{
    for (TreeItem* top = root(); top; top = top->nextSibling())
        for (TreeItem* child = top->firstChild(); child; child = child->nextSibling())
            setCheck(child, on, true);
}

int ReportSelectionTree::save()
{
    for (TreeItem* top = root(); top; top = top->nextSibling())
        collectChecks(top);
    return 1;
}

int ReportSelectionTree::load()
{
    // Drawing is off while the rows are replaced. Switching it on again does not repaint by
    // itself, hence the InvalidateRect.
    SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    deleteAll();
    fill(kinds);
    SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(handle(), nullptr, TRUE);
    return 1;
}

// --------------------------------------------------------------------------------------------------------
// The page

ReportSelectionPage::ReportSelectionPage(PropertySheet* sheet, DynPtrArray<ReportKind>* kinds, const char* caption)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption), kinds(kinds)
{
}

int ReportSelectionPage::onInit(WindowMessage&)
{
    // Without a list no tree is made, so updateFields and validate test tree for null.
    if (!kinds)
        return 1;
    tree = new ReportSelectionTree(this, ItemTree, kinds);
    // Ten characters are enough for the largest int, 2147483647.
    SendDlgItemMessageA(handle(), ItemFirstPage, EM_LIMITTEXT, 10, 0);
    SendDlgItemMessageA(handle(), ItemLastPage, EM_LIMITTEXT, 10, 0);
    SendDlgItemMessageA(handle(), ItemCopies, EM_LIMITTEXT, 10, 0);
    tree->onSelChanged(this, &ReportSelectionPage::onSelectionChange);
    tree->onCheckClicked(this, &ReportSelectionPage::onSelectionChange);
    onButton(this, &ReportSelectionPage::onAllPages, ItemAllPages);
    onButton(this, &ReportSelectionPage::onMarkAllButton, ItemCheckAll);
    onButton(this, &ReportSelectionPage::onMarkAllButton, ItemClearAll);
    updateFields();
    return 1;
}

void ReportSelectionPage::enableItem(int item, bool on)
{
    EnableWindow(GetDlgItem(handle(), item), on ? TRUE : FALSE);
}

// Writes the edits into the bound definition. An edit without a number keeps the old value; -5
// becomes page 0, and copies never fall below 1.
void ReportSelectionPage::storeFields()
{
    if (!bound || !handle())
        return;
    bound->firstPage = std::max(SelectionEditInt(handle(), ItemFirstPage, bound->firstPage), 0);
    bound->lastPage = std::max(SelectionEditInt(handle(), ItemLastPage, bound->lastPage), 0);
    bound->copies = std::max(SelectionEditInt(handle(), ItemCopies, bound->copies), 1);
}

void ReportSelectionPage::updateFields()
{
    // While all rows are being marked, each changed check could call this; busy holds that back
    // until the end.
    if (busy || !tree)
        return;
    // The edits still show the previous definition, so they are stored before bound changes;
    // otherwise its numbers would go to the new one.
    storeFields();
    bound = nullptr;
    TreeItem* selected = tree->selection();
    ReportKind* kind = ReportSelectionTree::kindOf(selected);
    if (kind && selected->isChecked()) {
        bound = kind;
        SetDlgItemInt(handle(), ItemFirstPage, static_cast<UINT>(kind->firstPage), FALSE);
        SetDlgItemInt(handle(), ItemLastPage, static_cast<UINT>(kind->lastPage), FALSE);
        SetDlgItemInt(handle(), ItemCopies, static_cast<UINT>(kind->copies), FALSE);
        // First page 1 with last page 0 is how a definition says all pages.
        const bool allPages = kind->firstPage == 1 && kind->lastPage == 0;
        CheckDlgButton(handle(), ItemAllPages, allPages ? BST_CHECKED : BST_UNCHECKED);
        enableItem(ItemFirstPage, !allPages);
        enableItem(ItemLastPage, !allPages);
        enableItem(ItemAllPages, true);
        enableItem(ItemCopies, true);
        return;
    }
    CheckDlgButton(handle(), ItemAllPages, BST_UNCHECKED);
    for (int item : {int(ItemAllPages), int(ItemFirstPage), int(ItemLastPage), int(ItemCopies)})
        enableItem(item, false);
}

int ReportSelectionPage::onSelectionChange(WindowMessage&)
{
    updateFields();
    return 0;
}

int ReportSelectionPage::onAllPages(WindowMessage&)
{
    if (!bound)
        return 1;
    const bool on = IsDlgButtonChecked(handle(), ItemAllPages) == BST_CHECKED;
    // Definition and edits are set together, so that a later storeFields reads back the same
    // values. Clearing the box only unlocks the edits.
    if (on) {
        bound->lastPage = 0;
        bound->firstPage = 1;
        SetDlgItemInt(handle(), ItemFirstPage, 1, FALSE);
        SetDlgItemInt(handle(), ItemLastPage, 0, FALSE);
    }
    enableItem(ItemFirstPage, !on);
    enableItem(ItemLastPage, !on);
    return 1;
}

int ReportSelectionPage::onMarkAllButton(WindowMessage& m)
{
    // Both buttons share this handler and are told apart by the control id in wParam. The fields
    // are refreshed once, after busy is cleared.
    busy = true;
    if (LOWORD(m.wParam) == ItemCheckAll)
        tree->checkAll();
    else
        tree->clearAll();
    busy = false;
    updateFields();
    return 1;
}

bool ReportSelectionPage::validRange(const ReportKind& kind)
{
    // A last page of 0 means up to the end: 1 to 0 is valid, 3 to 2 and 0 to 5 are not.
    if (kind.lastPage == 0)
        return kind.firstPage > 0;
    return kind.lastPage >= kind.firstPage && kind.firstPage > 0 && kind.lastPage > 0;
}

int ReportSelectionPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // Edits and checks must be in the definitions before the count below reads them. Having no
    // valid definition does not refuse the page; it only leaves result false.
    storeFields();
    if (tree)
        tree->save();
    int valid = 0;
    if (kinds)
        for (const ReportKind* kind : *kinds)
            if (kind && kind->active && validRange(*kind))
                ++valid;
    result = valid > 0;
    return 0;
}

// --------------------------------------------------------------------------------------------------------
// The sheet

int EditReportSelection(Window* parent, ReportSettings& settings, int captionText)
{
    PropertySheet sheet(parent, TheDictionary().text(captionText), PSH_NOAPPLYNOW, false);
    auto* page = new ReportSelectionPage(&sheet, &settings.kinds, TheDictionary().text(SelectionPageCaption));
    sheet.addPage(page);
    sheet.run(1);
    // The page is read here while the sheet that holds it still exists.
    return sheet.allAccepted() && page->result ? 1 : 0;
}

void InstallReportSelectionEditor()
{
    // Callers reach the editor through this slot, so it has to be filled before the first of them
    // uses it.
    TheReportSelectionEditor() = &EditReportSelection;
}
