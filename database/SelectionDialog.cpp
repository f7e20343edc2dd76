#include "database/SelectionDialog.h"

#include "controls/ListBox.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/ReportDialogs.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace {
enum : int { MsgSelectedFields = 1221 };

HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, const char* text, int fieldId)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.lParam = fieldId;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}
}

int SelectionSet::fillTree(HWND tree) const
{
    int count = 0;
    HTREEITEM group = nullptr;
    int groupCaption = 0;
    for (const CatalogueEntry& entry : ReadCatalogue(catalogue, mode)) {
        // A registered field without a name (one kept for stored templates) is not offered.
        const ReportField* field = GetTableRegistry().find(entry.fieldId);
        if (!field || field->name.isEmpty())
            continue;
        HTREEITEM parent = TVI_ROOT;
        if (mode != CataloguePairs) {
            if (!group || entry.caption != groupCaption) {
                group = InsertTreeItem(tree, TVI_ROOT, TheDictionary().text(entry.caption), 0);
                groupCaption = entry.caption;
            }
            parent = group;
        }
        InsertTreeItem(tree, parent, ReportFieldName(entry.fieldId).c_str(), entry.fieldId);
        ++count;
    }
    return count;
}

namespace {

const char* SelectionTitleOr(const char* title)
{
    return title ? title : TheDictionary().text(MsgSelectedFields);
}

}  // namespace

SelectionDialog::SelectionDialog(Window* parent, SelectionSet& set, const char* title)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), target(set), title(SelectionTitleOr(title))
{
    working.copyFrom(set);
}

SelectionDialog::SelectionDialog(PropertySheet* sheet, SelectionSet& set, const char* title)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), SelectionTitleOr(title)), target(set),
      title(SelectionTitleOr(title))
{
    working.copyFrom(set);
}

SelectionDialog::~SelectionDialog()
{
    for (HICON icon : buttonIcons)
        if (icon)
            DestroyIcon(icon);
}

int SelectionDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    if (propertySheet()) {
        // The sheet's buttons serve the page.
        for (int id : {IDOK, IDCANCEL})
            ShowWindow(GetDlgItem(h, id), SW_HIDE);
    } else {
        setText(title.c_str());
    }
    HWND tree = GetDlgItem(h, ItemTree);
    working.fillTree(tree);
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (root) {
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        HTREEITEM first = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first ? first : root));
    }
    columnList = new ListBox(this, ItemColumns, nullptr);
    for (auto [id, image] : {std::pair{int(ItemAdd), int(ImageAdd)}, std::pair{int(ItemRemove), int(ImageRemove)},
                             std::pair{int(ItemUp), int(ImageUp)}, std::pair{int(ItemDown), int(ImageDown)}})
        buttonIcons.push_back(SetButtonImage(h, id, image));
    // Column properties need the report fields' own property pages, which this dialog does not offer yet.
    ShowWindow(GetDlgItem(h, ItemProperties), SW_HIDE);
    ShowWindow(GetDlgItem(h, ItemOwnColumns), SW_HIDE);
    onButton(this, &SelectionDialog::onAdd, ItemAdd);
    onButton(this, &SelectionDialog::onRemove, ItemRemove);
    onButton(this, &SelectionDialog::onUp, ItemUp);
    onButton(this, &SelectionDialog::onDown, ItemDown);
    onCommand(this, &SelectionDialog::onSelection, ItemColumns, LBN_SELCHANGE);
    onNotify(this, &SelectionDialog::onTreeNotify, ItemTree, TVN_SELCHANGEDA);
    fillColumns(working.columns.isEmpty() ? -1 : 0);
    return 1;
}

int SelectionDialog::validate()
{
    int keep = CaptionedDialog::validate();
    if (!keep) {
        std::vector<int> before, after;
        target.fieldIds(before);
        working.fieldIds(after);
        setChanged = before != after;
        target.copyFrom(working);
        target.bind();
    }
    return keep;
}

void SelectionDialog::reload()
{
    working.copyFrom(target);
    if (handle())
        fillColumns(working.columns.isEmpty() ? -1 : 0);
}

int SelectionDialog::onExtraButton()
{
    working.rebuild();
    if (handle())
        fillColumns(working.columns.isEmpty() ? -1 : 0);
    return 1;
}

int SelectionDialog::selectedTreeField() const
{
    HWND tree = GetDlgItem(handle(), ItemTree);
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return int(item.lParam);
}

void SelectionDialog::fillColumns(int select)
{
    columnList->clear();
    for (FilterTerm* column : working.columns)
        columnList->addItem(column->listText().c_str(), column->fieldId);
    if (select >= 0 && !working.columns.isEmpty())
        columnList->select(std::min(select, working.columns.count() - 1), false);
    updateButtons();
}

void SelectionDialog::updateButtons()
{
    HWND h = handle();
    const bool chosen = columnList->currentIndex() >= 0;
    EnableWindow(GetDlgItem(h, ItemAdd), selectedTreeField() > 0);
    for (int id : {ItemRemove, ItemUp, ItemDown})
        EnableWindow(GetDlgItem(h, id), chosen);
}

int SelectionDialog::onSelection(WindowMessage&)
{
    updateButtons();
    return 1;
}

int SelectionDialog::onTreeNotify(WindowMessage&)
{
    updateButtons();
    return 0;
}

int SelectionDialog::onAdd(WindowMessage&)
{
    const int id = selectedTreeField();
    if (id <= 0)
        return 1;
    if (working.mode == CataloguePairs) {
        FilterTerm probe(id);
        if (!probe.table() || (working.contains(id) && !probe.isMultiEntry())) {
            WarningBeep(300, 800);
            return 1;
        }
    }
    const int selected = columnList->currentIndex();
    const int last = working.columns.count() - 1;
    const int position = selected < 0 || selected == last ? -1 : selected;
    if (working.addField(id, position))
        fillColumns(position < 0 ? working.columns.count() - 1 : position);
    return 1;
}

int SelectionDialog::onRemove(WindowMessage&)
{
    const int selected = columnList->currentIndex();
    if (selected >= 0 && working.removeAt(selected))
        fillColumns(selected);
    return 1;
}

int SelectionDialog::onUp(WindowMessage&)
{
    const int selected = columnList->currentIndex();
    if (selected > 0 && working.move(selected, -1))
        fillColumns(selected - 1);
    return 1;
}

int SelectionDialog::onDown(WindowMessage&)
{
    const int selected = columnList->currentIndex();
    if (selected >= 0 && working.move(selected, 1))
        fillColumns(selected + 1);
    return 1;
}
