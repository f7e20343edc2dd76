#include "tables/further/SpecRowEditors.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/ConnectorPickers.h"
#include "tables/components/SeamPickers.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/FurtherPickers.h"
#include "tables/further/SplitterEditors.h"
#include "tables/further/StiffenerEditors.h"
#include "tables/materials/GaugeDialog.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    TextSpecRowEdit = 1408, TextSpecRowNew = 744, TextSpecRowCut = 1621, TextSpecRowCopy = 2687,
    TextSpecRowPaste = 1169, TextSpecRowDelete = 266, TextSpecRowDeleteCaption = 268, TextSpecRowDiffers = 2463,
    TextSpecRowAutomatic = 44, TextSpecRowLabel = 1409, TextSpecRowValue = 135, TextSpecRowName = 129,
    TextSpecRowNumber = 1589
};

constexpr double SpecRowMax = 2147483647.0;

const char* SpecRowText(int message)
{
    return TheDictionary().text(message);
}

bool MayChangeSpecRows()
{
    return UserHasRights(RightChangeTables);
}

int SpecDecimals()
{
    int shown = 2;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The gauge cell

GaugeCell::GaugeCell(Multibox* grid, double* gauge, const Material* material, int tabOrder)
    : RecordPickerCell(grid, gauge, tabOrder), material(material)
{
}

bool GaugeCell::recordText(int index, String& out) const
{
    const Gauge* gauge = material ? material->gaugeSlot(index) : nullptr;
    if (gauge)
        out = gauge->label();
    return gauge != nullptr;
}

Control* GaugeCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    auto* box = new GaugeComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound);
    box->fill(material, GaugeComboBox::NoThickness);
    box->load();
    return box;
}

// ------------------------------------------------------------------------------------------------
// The row list

SpecRowListView::SpecRowListView(Window* dialog, int itemId, const SpecRowTables& tables)
    : ListView(dialog, itemId), view(tables)
{
    setUp();
}

SpecRowListView::SpecRowListView(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                 const SpecRowTables& tables)
    : ListView(parent, rule, style | LVS_REPORT | LVS_SHOWSELALWAYS, controlId), view(tables)
{
    setUp();
}

void SpecRowListView::setUp()
{
    onCommand(this, &SpecRowListView::onNew, CmdRecordNew);
    onCommand(this, &SpecRowListView::onEdit, CmdRecordEdit);
    onCommand(this, &SpecRowListView::onCut, CmdSpecRowCut);
    onCommand(this, &SpecRowListView::onCopy, CmdSpecRowCopy);
    onCommand(this, &SpecRowListView::onPaste, CmdSpecRowPaste);
    onCommand(this, &SpecRowListView::onDelete, CmdRecordDelete);
}

void SpecRowListView::setView(ParameterSet* specification, int shape, int material, double measure, int itemClass)
{
    view.setView(specification, shape, material, measure, itemClass);
    refill(true);
}

void SpecRowListView::setMeasure(double x)
{
    view.setMeasure(x);
    refill(true);
}

void SpecRowListView::showRow(int displayIndex, const ParameterList& row)
{
    if (displayIndex < 0)
        return;
    for (int c = 0; c < view.columnCount(); ++c)
        setItemText(displayIndex, c, view.cellText(row, c).c_str());
}

void SpecRowListView::refill(bool rebuildColumns)
{
    // The user's last sort stays across refills.
    const int key = sortKey();
    if (key > 0)
        view.sortBy(key - 1, false);
    else if (key < 0)
        view.sortBy(~key, true);
    deleteAllItems(false);
    // The columns are made again only when the view's shape or mode gives other ones: remaking them is
    // the slow part of a refill.
    std::vector<std::string> headings;
    for (int c = 0; c < view.columnCount(); ++c)
        headings.push_back(view.heading(c).c_str());
    rebuildColumns = rebuildColumns && headings != shownHeadings;
    if (rebuildColumns) {
        while (columnCount() > 0)
            deleteColumn(0);
        for (int c = 0; c < view.columnCount(); ++c)
            insertColumn(c, view.heading(c).c_str(), view.width(c), view.rightAligned(c) ? LVCFMT_RIGHT : LVCFMT_LEFT,
                         -1);
        shownHeadings = headings;
    }
    const auto shown = view.shownRows();
    // Without drawing while it fills: a cell drawn for each text set is most of a fill's time.
    if (handle())
        SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    reserve(int(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        const int at = insertItemAt(new ListViewItem(this, view.cellText(*shown[i], 0).c_str(), -1, shown[i]), int(i));
        showRow(at, *shown[i]);
    }
    if (rebuildColumns && !shown.empty())
        fitColumns(0, columnCount() - 1);
    if (handle()) {
        SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(handle(), nullptr, TRUE);
    }
}

void SpecRowListView::refillAndSelect(const std::vector<ParameterList*>& rows)
{
    refill(false);
    bool first = true;
    for (const ParameterList* row : rows) {
        const int at = findData(row);
        if (at < 0)
            continue;
        if (first)
            selectOnly(itemIndex(at), true);
        else
            selectItems(itemIndex(at), false);
        first = false;
    }
}

void SpecRowListView::setMeasureOfShown(double x)
{
    view.setMeasureOfShown(x);
}

void SpecRowListView::deleteShown()
{
    view.deleteShown();
    deleteAllItems(false);
}

void SpecRowListView::duplicateShown(double x)
{
    view.duplicateShown(x);
}

std::vector<ParameterList*> SpecRowListView::selectedRows()
{
    std::vector<ParameterList*> out;
    for (int at = nextItem(-1, LVNI_SELECTED); at >= 0; at = nextItem(at, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(at))
            out.push_back(static_cast<ParameterList*>(item->data));
    return out;
}

SpecRowEditor SpecRowListView::editor()
{
    return [this](const std::vector<ParameterList*>& rows, bool) {
        if (rows.size() == 1) {
            SpecRowDialog dialog(topLevelWindow(), view.specification(), *rows.front(), view.tables());
            dialog.run(1);
            return dialog.accepted != 0;
        }
        SpecRowDialog dialog(topLevelWindow(), view.specification(), rows, view.tables());
        dialog.run(1);
        return dialog.accepted != 0;
    };
}

bool SpecRowListView::ask(const String& text)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, text.c_str(), SpecRowText(TextSpecRowDeleteCaption), MB_ICONWARNING | MB_YESNO);
    return answer.answer == IDYES;
}

ParameterList* SpecRowListView::newRow()
{
    if (!MayChangeSpecRows() || !view.specification())
        return nullptr;
    ParameterList* made = view.newRow(editor());
    if (made)
        refillAndSelect({made});
    return made;
}

void SpecRowListView::editSelected()
{
    const auto rows = selectedRows();
    if (rows.empty() || !view.specification())
        return;
    if (rows.size() == 1) {
        const double first = rows.front()->valueOf(SpecRowFirstSize), second = rows.front()->valueOf(SpecRowSecondSize),
                     measure = rows.front()->valueOf(SpecRowMeasure);
        const bool moved = view.editRows(rows, editor());
        const bool sizesSame = rows.front()->valueOf(SpecRowFirstSize) == first &&
                               rows.front()->valueOf(SpecRowSecondSize) == second &&
                               rows.front()->valueOf(SpecRowMeasure) == measure;
        if (moved || !sizesSame)
            refillAndSelect(rows);
        else
            showRow(findData(rows.front()), *rows.front());
        return;
    }
    view.editRows(rows, editor());
    refillAndSelect(rows);
}

void SpecRowListView::copySelected()
{
    if (MayChangeSpecRows())
        view.copyRows(selectedRows());
}

int SpecRowListView::cutSelected(bool quiet)
{
    if (!MayChangeSpecRows())
        return 0;
    const int removed =
        view.removeRows(selectedRows(), true, [&](const String& text) { return quiet || ask(text); });
    if (removed)
        refill(false);
    return removed;
}

std::vector<ParameterList*> SpecRowListView::pasteRows()
{
    if (!MayChangeSpecRows())
        return {};
    auto pasted = view.paste(editor());
    if (!pasted.empty())
        refillAndSelect(pasted);
    return pasted;
}

int SpecRowListView::deleteSelected(bool quiet)
{
    if (!MayChangeSpecRows())
        return 0;
    const int removed =
        view.removeRows(selectedRows(), false, [&](const String& text) { return quiet || ask(text); });
    if (removed)
        refill(false);
    return removed;
}

int SpecRowListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    return view.compare(*static_cast<const ParameterList*>(a.data), *static_cast<const ParameterList*>(b.data), column);
}

void SpecRowListView::onItemActivate()
{
    editSelected();
}

void SpecRowListView::onDeleteKey()
{
    deleteSelected();
}

int SpecRowListView::onMessage(WindowMessage& m)
{
    // Backspace deletes as the Delete key does.
    if (m.message == WM_KEYDOWN && m.wParam == VK_BACK) {
        deleteSelected();
        return 0;
    }
    return ListView::onMessage(m);
}

bool SpecRowListView::fillItemContextMenu(Menu& menu)
{
    const bool mayChange = MayChangeSpecRows();
    const bool any = firstSelected() >= 0;
    menu.appendText(SpecRowText(TextSpecRowEdit), CmdRecordEdit);
    menu.setDefault(CmdRecordEdit);
    menu.appendSeparator();
    menu.appendText(SpecRowText(TextSpecRowNew), CmdRecordNew);
    menu.appendSeparator();
    menu.appendText(SpecRowText(TextSpecRowCut), CmdSpecRowCut);
    menu.appendText(SpecRowText(TextSpecRowCopy), CmdSpecRowCopy);
    menu.appendText(SpecRowText(TextSpecRowPaste), CmdSpecRowPaste);
    menu.appendSeparator();
    menu.appendText(SpecRowText(TextSpecRowDelete), CmdRecordDelete);
    menu.enable(CmdRecordEdit, any);
    menu.enable(CmdRecordNew, mayChange && view.specification());
    menu.enable(CmdSpecRowCut, mayChange && any);
    menu.enable(CmdSpecRowCopy, mayChange && any);
    menu.enable(CmdSpecRowPaste, mayChange && view.clipboard().count() > 0);
    menu.enable(CmdRecordDelete, mayChange && any);
    return true;
}

bool SpecRowListView::fillBackgroundContextMenu(Menu& menu)
{
    if (!view.specification())
        return false;
    const bool mayChange = MayChangeSpecRows();
    menu.appendText(SpecRowText(TextSpecRowNew), CmdRecordNew);
    menu.appendSeparator();
    menu.appendText(SpecRowText(TextSpecRowPaste), CmdSpecRowPaste);
    menu.enable(CmdRecordNew, mayChange);
    menu.enable(CmdSpecRowPaste, mayChange && view.clipboard().count() > 0);
    return true;
}

int SpecRowListView::onNew(WindowMessage&)
{
    newRow();
    return 1;
}

int SpecRowListView::onEdit(WindowMessage&)
{
    editSelected();
    return 1;
}

int SpecRowListView::onCut(WindowMessage&)
{
    cutSelected();
    return 1;
}

int SpecRowListView::onCopy(WindowMessage&)
{
    copySelected();
    return 1;
}

int SpecRowListView::onPaste(WindowMessage&)
{
    pasteRows();
    return 1;
}

int SpecRowListView::onDelete(WindowMessage&)
{
    deleteSelected();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The row dialog

SpecRowDialog::SpecRowDialog(Window* parent, ParameterSet* specification, ParameterList& row,
                             const SpecRowTables& tables)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), specification(specification), edited{&row},
      working(row.clone()), tables(tables)
{
}

SpecRowDialog::SpecRowDialog(Window* parent, ParameterSet* specification, const std::vector<ParameterList*>& rows,
                             const SpecRowTables& tables)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), specification(specification), edited(rows),
      working(rows.size() > 1 ? MergeSpecRows(rows) : rows.empty() ? nullptr : rows.front()->clone()),
      tables(tables)
{
}

SpecRowDialog::~SpecRowDialog() = default;

String SpecRowDialog::caption() const
{
    if (!specification)
        return String();
    int position = 0;
    if (!severalMode() && !edited.empty())
        position = specification->lists.indexOf(edited.front()) + 1;
    String text;
    text.format("%s \"%s\", %s %i", SpecRowText(TextSpecRowName), specification->name.c_str(),
                SpecRowText(TextSpecRowNumber), position);
    return text;
}

double* SpecRowDialog::bound(int id)
{
    if (ParameterEntry* entry = working->findCondition(id))
        return &static_cast<ConditionEntry*>(entry)->value;
    if (ValueEntry* entry = working->findValue(id))
        return &entry->value;
    scratch.push_back(std::make_unique<double>(0));
    return scratch.back().get();
}

void SpecRowDialog::addRow(const char* label, MultiboxCell* cell)
{
    table->insertRows(row, 1);
    table->setCell(0, row, new LabelCell(table, label, -1));
    table->setCell(1, row, cell);
    ++row;
}

void SpecRowDialog::addRow(int label, MultiboxCell* cell)
{
    addRow(SpecRowText(label), cell);
}

MultiboxCell* SpecRowDialog::numberCell(double* value, double minimum, double maximum, int decimals, int tab)
{
    auto* cell = new NumberChoiceCell(table, value, minimum, maximum, 0, decimals, tab);
    if (severalMode())
        cell->addChoice(SpecRowText(TextSpecRowDiffers), SpecValueDiffers);
    return cell;
}

void SpecRowDialog::fillRows()
{
    const int decimals = SpecDecimals();
    const bool oneSize = (specification && specification->usesOneSize()) || shape == SpecShapeRound ||
                         shape == SpecShapeOther;
    int tab = 0;
    if (!severalMode()) {
        String first;
        first.format("<= %s", SpecRowText(oneSize ? 4176 : 4177));
        addRow(first.c_str(), numberCell(bound(SpecRowFirstSize), 0, SpecRowMax, decimals, tab++));
        if (!oneSize) {
            String second;
            second.format("<= %s", SpecRowText(4178));
            addRow(second.c_str(), numberCell(bound(SpecRowSecondSize), 0, SpecRowMax, decimals, tab++));
        }
    }
    auto endLength = [&] {
        auto* cell = new NumberChoiceCell(table, bound(SpecRowEndLength), -SpecRowMax, SpecRowMax, 0, decimals, tab++);
        cell->addChoice(SpecRowText(TextSpecRowAutomatic), ParameterNotGiven);
        if (severalMode())
            cell->addChoice(SpecRowText(TextSpecRowDiffers), SpecValueDiffers);
        addRow(4520, cell);
    };
    if (shape == SpecShapeOther) {
        addRow(4845, new ConnectorCell(table, bound(SpecRowConnector), tables.connectors, section, false, tab++));
        addRow(4846, new ConnectorCell(table, bound(SpecRowSecondConnector), tables.connectors, section, true, tab++));
        endLength();
        return;
    }
    const int material = TruncatedInt32(working->valueOf(SpecRowMaterial));
    const Material* materialRecord = tables.materials ? tables.materials->materialSlot(material) : nullptr;
    addRow(122, new GaugeCell(table, bound(SpecRowGauge), materialRecord, tab++));
    addRow(1586, numberCell(bound(SpecRowAllowance), -SpecRowMax, SpecRowMax, decimals, tab++));
    addRow(4845, new ConnectorCell(table, bound(SpecRowConnector), tables.connectors, section, false, tab++));
    addRow(4846, new ConnectorCell(table, bound(SpecRowSecondConnector), tables.connectors, section, true, tab++));
    addRow(131, new SeamChoiceCell(table, bound(SpecRowSeam), tables.seams, 0, tab++));
    addRow(8080, new StiffenerCell(table, bound(SpecRowStiffener), tables.stiffeners, tab++));
    if (specification && specification->usesMeasure())
        addRow(4179, numberCell(bound(SpecRowStiffenerPitch), 0, SpecRowMax, 0, tab++));
    else
        addRow(1587, numberCell(bound(SpecRowStiffenerPitch), 0, SpecRowMax, decimals, tab++));
    addRow(2636, new SupportCell(table, bound(SpecRowSupport), tables.supports, tab++));
    addRow(1587, numberCell(bound(SpecRowSupportPitch), 0, SpecRowMax, decimals, tab++));
    addRow(1412, new AncillaryCell(table, bound(SpecRowAncillary), AncillaryKindItem, tables.ancillaries, true, tab++));
    if (shape == SpecShapeRectangular) {
        addRow(1528, new SplitterCell(table, bound(SpecRowSplitter), tables.splitters, tab++));
        addRow(1583, new AirturnCell(table, bound(SpecRowAirturn), tables.airturns, tab++));
    } else {
        addRow(8081, new SeamChoiceCell(table, bound(SpecRowSecondSeam), tables.seams, 0, tab++));
        addRow(3487, new DamperCell(table, bound(SpecRowDamper), tables.dampers, tab++));
    }
    if (shape == SpecShapeRound)
        endLength();
}

int SpecRowDialog::onInit(WindowMessage&)
{
    if (!working)
        return 1;
    shape = TruncatedInt32(working->valueOf(SpecRowShape));
    section = SpecConnectorSection(shape);
    SetWindowTextA(handle(), caption().c_str());
    ArrangeGridDialog(handle(), false);
    table = new Multibox(this, GridId, nullptr);
    table->columns.insertAt(new MultiboxColumn(50, 1, SpecRowText(TextSpecRowLabel)), -1);
    table->columns.insertAt(new MultiboxColumn(50, -1, SpecRowText(TextSpecRowValue)), -1);
    fillRows();
    table->load();
    if (!MayChangeSpecRows())
        table->setReadOnly(true);
    else if (row > 0)
        table->setCurrentCell(CellPosition{1, 0}, false);
    centre(true);
    return 1;
}

int SpecRowDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // Without the right to change tables the grid only shows: OK writes nothing.
    if (!working || !MayChangeSpecRows()) {
        accepted = 0;
        return 0;
    }
    if (severalMode()) {
        ApplyMergedSpecRow(*working, edited);
    } else if (!edited.empty()) {
        ParameterList& target = *edited.front();
        for (const ConditionEntry* c : working->conditions)
            if (c)
                target.value(c->id) = c->value;
        for (const ValueEntry* v : working->values)
            if (v)
                target.value(v->id) = v->value;
    }
    return 0;
}
