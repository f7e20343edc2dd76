#include "tables/further/LayerDialog.h"

#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "tables/machines/DxfIndexColourCell.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    TextLayersPage = 3579,
    // Messages 3426 and 43 already name the DXF reader's "Joined" and "Ignored": the tabs have their own.
    TextCutLayers = 4041,
    TextUncutLayers = 4042,
    TextLayerColumn = 4040,
    TextToolColumn = 1324,
    LayerImageAdd = 16,
    LayerUnchecked = 1008,
    LayerChecked = 1009,
    LayerDelete = 2008
};

bool MayChangeLayerTable()
{
    return UserHasRights(RightChangeTables);
}

LayerTable* DatabaseLayers()
{
    return LayersOf(GetDatabase());
}

const LayerTable& LayersOrEmpty()
{
    static const LayerTable empty;
    const LayerTable* own = DatabaseLayers();
    return own ? *own : empty;
}

}  // namespace

LayerDialog::LayerDialog(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(TextLayersPage)),
      edit(LayersOrEmpty(), LayerEditing::ToolChoicesOf(GetDatabase()))
{
}

LayerDialog::~LayerDialog()
{
    // The grid's cells point at the page's texts and images: the grid goes before them.
    delete table;
}

int LayerDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    HWND tabs = GetDlgItem(handle(), ItemTabs);
    const int tabTexts[] = {TextCutLayers, TextUncutLayers};
    for (int i = 0; i < 2; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(dictionary.text(tabTexts[i]));
        SendMessageA(tabs, TCM_INSERTITEMA, WPARAM(i), LPARAM(&item));
    }
    onNotify(this, &LayerDialog::onTab, ItemTabs, unsigned(TCN_SELCHANGE));
    for (const LayerToolChoice& tool : edit.tools)
        toolTexts.insertAt(new String(tool.text));
    unchecked = std::make_unique<Bitmap>(ResourceRef(LayerUnchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(LayerChecked));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(LayerDelete));
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemAddRow, app ? app->imageList() : nullptr, LayerImageAdd, false, tips, false);
    onButton(this, &LayerDialog::onAddRow, ItemAddRow);
    EnableWindow(GetDlgItem(handle(), ItemAddRow), MayChangeLayerTable());
    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &LayerDialog::onCellChanged);
    placeGrid();
    fillGrid();
    return 1;
}

void LayerDialog::placeGrid()
{
    HWND tabs = GetDlgItem(handle(), ItemTabs);
    RECT r;
    GetWindowRect(tabs, &r);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&r), 2);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, LPARAM(&r));
    MoveWindow(table->handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // The grid lies over the tab control: it must be drawn after it.
    SetWindowPos(table->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void LayerDialog::selectTab(int tab)
{
    SendMessageA(GetDlgItem(handle(), ItemTabs), TCM_SETCURSEL, WPARAM(tab), 0);
    table->save();
    edit.showTab(tab);
    fillGrid();
}

int LayerDialog::onTab(WindowMessage&)
{
    selectTab(int(SendMessageA(GetDlgItem(handle(), ItemTabs), TCM_GETCURSEL, 0, 0)));
    return 1;
}

void LayerDialog::fillGrid()
{
    Dictionary& dictionary = TheDictionary();
    table->clear();
    std::fill(std::begin(columns), std::end(columns), -1);
    const bool cutTab = edit.shownTab == LayerEditing::TabCut;
    struct ColumnPlan {
        int kind;
        double width;
        int heading;
    };
    std::vector<ColumnPlan> plan = {{ColumnNumber, 10, 0}};
    if (!cutTab)
        plan.push_back({ColumnOn, 5, 0});
    plan.push_back({ColumnColour, 5, 0});
    plan.push_back({ColumnName, 35, TextLayerColumn});
    if (cutTab)
        plan.push_back({ColumnTool, 35, TextToolColumn});
    plan.push_back({ColumnDelete, 5, 0});
    for (std::size_t c = 0; c < plan.size(); ++c) {
        table->columns.insertAt(
            new MultiboxColumn(plan[c].width, -1, plan[c].heading ? dictionary.text(plan[c].heading) : ""), -1);
        columns[plan[c].kind] = int(c);
    }
    table->insertRows(0, edit.rowCount());
    for (int row = 0; row < edit.rowCount(); ++row) {
        LayerToolAssignment& record = *edit.rowRecord(row);
        const int tab = row * 3;
        auto* number = new LabelCell(table, "", -1);
        number->setLabelKind(3);
        table->setCell(columns[ColumnNumber], row, number);
        if (!cutTab)
            table->setCell(columns[ColumnOn], row,
                           new CheckCell(table, unchecked.get(), checked.get(), 0, &record.enabled));
        table->setCell(columns[ColumnColour], row, new DxfIndexColourCell(table, &record.colour, tab));
        table->setCell(columns[ColumnName], row, new TextCell(table, &record.layerRef, tab + 1));
        if (cutTab)
            table->setCell(columns[ColumnTool], row,
                           new ComboCell(table, &edit.rowTools[std::size_t(row)], &toolTexts, tab + 2));
        table->setCell(columns[ColumnDelete], row, new ButtonCell(table, deleteImage.get(), false));
        followEnabled(row);
    }
    table->setReadOnly(!MayChangeLayerTable());
    table->layout();
    table->refresh();
}

void LayerDialog::followEnabled(int row)
{
    const LayerToolAssignment* record = edit.rowRecord(row);
    if (!record)
        return;
    for (int c = 0; c < table->columnCount(); ++c) {
        if (c == columns[ColumnOn] || c == columns[ColumnDelete])
            continue;
        MultiboxCell* cell = table->cell(c, row);
        if (!cell)
            continue;
        if (record->enabled)
            cell->enable(nullptr);
        else
            cell->disable();
        table->redrawCell(cell);
    }
}

int LayerDialog::onAddRow(WindowMessage&)
{
    if (!MayChangeLayerTable())
        return 1;
    table->save();
    edit.addRow();
    fillGrid();
    return 1;
}

int LayerDialog::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (row < 0 || row >= edit.rowCount())
        return 0;
    if (column == columns[ColumnDelete] && MayChangeLayerTable()) {
        table->save();
        edit.removeRow(row);
        fillGrid();
        return 1;
    }
    if (column == columns[ColumnOn] || column == columns[ColumnName]) {
        table->save();
        followEnabled(row);
    }
    return 0;
}

int LayerDialog::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    table->save();
    if (!MayChangeLayerTable())
        return 0;
    if (LayerTable* own = DatabaseLayers()) {
        edit.apply(*own);
        own->save();
    }
    return 0;
}
