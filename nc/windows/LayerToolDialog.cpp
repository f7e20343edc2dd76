/*
 * Matches each layer of a drawing with a layer assignment and a tool, editing the caller's layer
 * records in place. LayerToolEditing keeps parallel vectors indexed by grid row, and the grid's
 * cells get pointers into those vectors and into the records themselves. The dialog's handlers
 * therefore save the grid first, then change the records, then load the cells again. A tool picked
 * on its own reaches its record in accept, while used flags, options and applied assignments get
 * there earlier, which is why restore exists. The preview reads the same records when it paints,
 * so a change needs no more than an invalidate.
 */
#include "nc/windows/LayerToolDialog.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "tables/machines/DxfIndexColourCell.h"
#include "tables/machines/DxfIndexPalette.h"
#include "tables/machines/LayerAssignmentPage.h"
#include "tables/machines/LayerToolAssignment.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

enum : int {
    LayerTextNone = 38, LayerTextRowNumber = 2098, LayerTextName = 3580, LayerTextAssignment = 4040,
    LayerTextTool = 1324, LayerTextElements = 265, LayerTextTexts = 1081, LayerTextTitle = 8951,
    LayerBitmapUnchecked = 1008, LayerBitmapChecked = 1009
};
// The order counts: both option cells show this list for the number held in the record's option
// field.
const int LayerOptionTexts[] = {1979, 3426, 43};

int IndexOfName(const std::vector<String>& list, const String& name)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].equals(name))
            return int(i);
    // A name that is not in the list gives the same result as a match on the first entry.
    return 0;
}

// Fraction of the longer side: a box of 200 by 100 is inflated by 10.
constexpr double LayerPreviewMargin = 0.05;

} // namespace

// --- the logic without a window

LayerToolEditing::LayerToolEditing(const DynPtrArray<LayerToolAssignment>& layerList) : layers(layerList)
{
    Database& database = GetDatabase();
    if (LayerTable* table = LayersOf(database))
        assignments.assign(*table);
    // The none entry has to stay at index 0: applyAssignment takes choice 0 as the none record,
    // and IndexOfName falls back to it.
    assignmentNames.push_back(String(TheDictionary().text(LayerTextNone)));
    // One pass for each kind puts the cut names before the uncut ones, whatever the table's order.
    // Records A (uncut) and B (cut) give the list none, B, A, so an index here is no table
    // position and applyAssignment has to search by name.
    for (int32_t kind : {LayerKindCut, LayerKindUncut})
        for (int position = 1; position <= assignments.count(true); ++position)
            if (const LayerToolAssignment* record = assignments.recordOrNull(position); record && record->recordKind == kind)
                assignmentNames.push_back(record->layerRef);
    // The tools as the layer assignment page offers them: the null tool, each type's default, the tables.
    LayerAssignmentEditing tools(false, nullptr);
    tools.load(database);
    // Texts and names grow together: one index gives both the text shown and the name stored.
    for (const LayerToolChoice& choice : tools.tools) {
        toolTexts.push_back(choice.text);
        toolNames.push_back(choice.value);
    }
}

void LayerToolEditing::fillRows()
{
    // Run this before any edit and before the cells are built. A second call would take edited
    // values as the ones to restore, and would refill the vectors the cells point into.
    rowLayers.clear();
    assignmentChoice.clear();
    toolChoice.clear();
    kept.clear();
    for (LayerToolAssignment* layer : layers) {
        // Null entries get no row, so a row is not a list position: with A, null, B, row 1 is B.
        if (!layer)
            continue;
        rowLayers.push_back(layer);
        kept.push_back({layer->layerRef, layer->tool, layer->colour, layer->enabled, layer->option1, layer->option2});
        assignmentChoice.push_back(IndexOfName(assignmentNames, layer->layerRef));
        toolChoice.push_back(IndexOfName(toolNames, layer->tool));
    }
}

void LayerToolEditing::applyAssignment(int row)
{
    if (row < 0 || std::size_t(row) >= rowLayers.size())
        return;
    const int choice = assignmentChoice[std::size_t(row)];
    if (choice < 0 || std::size_t(choice) >= assignmentNames.size())
        return;
    const String& name = assignmentNames[std::size_t(choice)];
    const LayerToolAssignment* found = nullptr;
    // From the none record (position 0) on.
    for (int position = 0; position <= assignments.count(true) && !found; ++position) {
        const LayerToolAssignment* record = assignments.record(position, position > 0);
        // Position 0 answers to choice 0 alone. For another choice it is passed over, even if the
        // none record's own name happened to be equal.
        if (record && (position == 0 ? choice == 0 : record->layerRef.equals(name)))
            found = record;
    }
    // The layer keeps its values here, although the row's choice stays as picked.
    if (!found)
        return;
    // A record marked used hands over to the first real record of its name: the none record is always used,
    // so a table that holds a real record named as the none entry gives that record's values.
    if (found->enabled) {
        for (int position = 1; position <= assignments.count(true); ++position) {
            const LayerToolAssignment* record = assignments.record(position, true);
            if (record && record->layerRef.equals(name)) {
                found = record;
                break;
            }
        }
    }
    LayerToolAssignment& layer = *rowLayers[std::size_t(row)];
    // Choice 0 stores the none entry's text, so that a later IndexOfName finds entry 0 by
    // equality.
    layer.layerRef = choice == 0 ? name : found->layerRef;
    layer.enabled = found->enabled;
    layer.colour = found->colour;
    layer.tool = found->tool;
    layer.option1 = found->option1;
    layer.option2 = found->option2;
    // Without this, accept would write the name of the row's former tool choice over the tool just
    // taken.
    toolChoice[std::size_t(row)] = IndexOfName(toolNames, layer.tool);
}

void LayerToolEditing::setAllUsed()
{
    for (LayerToolAssignment* layer : rowLayers)
        layer->enabled = 1;
}

void LayerToolEditing::invertUsed()
{
    // A nonzero flag of whatever value counts as used and becomes 0; 0 becomes 1.
    for (LayerToolAssignment* layer : rowLayers)
        layer->enabled = layer->enabled ? 0 : 1;
}

void LayerToolEditing::clearUsed()
{
    for (LayerToolAssignment* layer : rowLayers)
        layer->enabled = 0;
}

void LayerToolEditing::accept()
{
    // An index outside its list, such as -1, leaves that name in the record untouched. A layer
    // whose name was not in the list has choice 0 from fillRows, so unless another is picked it
    // gets the first entry's name here.
    for (std::size_t i = 0; i < rowLayers.size(); ++i) {
        const int a = assignmentChoice[i];
        const int t = toolChoice[i];
        if (a >= 0 && std::size_t(a) < assignmentNames.size())
            rowLayers[i]->layerRef = assignmentNames[std::size_t(a)];
        if (t >= 0 && std::size_t(t) < toolNames.size())
            rowLayers[i]->tool = toolNames[std::size_t(t)];
    }
}

void LayerToolEditing::restore()
{
    // Both vectors come from the same fillRows loop, so entry i of each belongs to the same layer.
    for (std::size_t i = 0; i < rowLayers.size() && i < kept.size(); ++i) {
        LayerToolAssignment& layer = *rowLayers[i];
        layer.layerRef = kept[i].layerRef;
        layer.tool = kept[i].tool;
        layer.colour = kept[i].colour;
        layer.enabled = kept[i].enabled;
        layer.option1 = kept[i].option1;
        layer.option2 = kept[i].option2;
    }
}

// --- the preview

LayerPreview::LayerPreview(Window* parent, LayoutRule* rule, Part* drawing, const DynPtrArray<LayerToolAssignment>& layers)
    : DrawingView(parent, rule, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE), drawing(drawing), layers(layers)
{
    setBackgroundColour(SystemColour(COLOR_WINDOW), false);
    fit();
}

void LayerPreview::fit()
{
    Extent box;
    if (drawing)
        drawing->extents(box, MaskAll);
    // When the box is not valid, the view keeps the extents it had.
    if (box.isValid()) {
        const double grow = LayerPreviewMargin * std::max(box.width(), box.height());
        // A drawing with neither width nor height, a single point for instance, would leave a view
        // of no size; it is inflated by 1 instead.
        box.inflate(grow > 0 ? grow : 1);
        setExtents(box, false, nullptr);
    }
    ShowScrollBar(handle(), SB_BOTH, FALSE);
    invalidate();
}

// The shapes come from the groups held by the layer records; the drawing itself serves only for
// the extent in fit.
int LayerPreview::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    dc->begin();
    for (const LayerToolAssignment* layer : layers) {
        if (!layer || !layer->enabled)
            continue;
        // DXF marks a layer that is switched off by a negative colour number. The palette needs
        // the plain index, so -5 is drawn in colour 5.
        const Colour colour = DxfIndexPalette::colour(layer->colour < 0 ? -layer->colour : layer->colour);
        Pen pen(colour, PS_SOLID, 1);
        // The pen lives for one turn of the loop and must be popped before it goes out of scope.
        dc->pushPen(&pen);
        const Colour text = dc->setTextColor(colour);
        for (int slot = 0; slot < LayerToolAssignment::SlotCount; ++slot)
            if (Island* group = layer->object(slot))
                group->draw(&transform, nullptr, nullptr, 0, 0, MaskAll);
        dc->setTextColor(text);
        dc->popPen();
    }
    dc->end();
    return 1;
}

// --- the dialog

bool ConfirmLayerTools(const DynPtrArray<LayerToolAssignment>& layers, Part* drawing, const char* path)
{
    const std::string full = path ? path : "";
    // Both kinds of slash separate folders: "in\new/part.dxf" gives "part.dxf". Without a slash
    // the whole path is the name, and a null path gives an empty one.
    const std::size_t slash = full.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    LayerToolDialog dialog(nullptr, layers, drawing, name.c_str());
    dialog.run(1);
    return dialog.accepted != 0;
}

// The name lists of the edit member are built here, without a window; its rows follow in onInit.
LayerToolDialog::LayerToolDialog(Window* parent, const DynPtrArray<LayerToolAssignment>& layers, Part* drawing,
                                 const char* name)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), fileName(name ? name : ""), drawing(drawing), edit(layers)
{
}

LayerToolDialog::~LayerToolDialog()
{
    // The grid's cells point at the dialog's texts and images: the grid goes before them.
    delete table;
}

int LayerToolDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    Dictionary& dictionary = TheDictionary();
    String title;
    title.format("%s - %s", dictionary.text(LayerTextTitle), fileName.c_str());
    SetWindowTextA(h, title.c_str());

    // The cells receive pointers to these lists and to the two bitmaps, so all of them must be
    // filled before buildRows.
    for (const String& text : edit.assignmentNames)
        assignmentTexts.insertAt(new String(text));
    for (const String& text : edit.toolTexts)
        toolTextList.insertAt(new String(text));
    for (int message : LayerOptionTexts)
        optionTexts.insertAt(new String(dictionary.text(message)));
    unchecked = std::make_unique<Bitmap>(ResourceRef(LayerBitmapUnchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(LayerBitmapChecked));

    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &LayerToolDialog::onCellChanged);
    onButton(this, &LayerToolDialog::onAllUsed, ItemAllUsed);
    onButton(this, &LayerToolDialog::onInvert, ItemInvert);
    onButton(this, &LayerToolDialog::onNoneUsed, ItemNoneUsed);

    // The template's control only marks the place: it is hidden, and the preview is created on its
    // rectangle.
    ShowWindow(GetDlgItem(h, ItemPreview), SW_HIDE);
    previewView = new LayerPreview(this, LayoutRule::constructWithRect(DialogItemRect(h, ItemPreview)), drawing,
                                   edit.layers);
    // The order is fixed: buildRows needs the choices from fillRows, and arrange does nothing
    // until grid and preview both exist.
    edit.fillRows();
    buildRows();
    arrange();
    setSizeGrip(true, false);
    centre(true);
    return 1;
}

void LayerToolDialog::buildRows()
{
    // Clearing drops the columns as well.
    table->clear();
    const struct {
        double width;
        int heading;
    } plan[ColumnCount] = {{6.0, LayerTextRowNumber}, {3.0, 0},  {3.0, 0},  {21.0, LayerTextName},
                           {21.0, LayerTextAssignment}, {21.0, LayerTextTool}, {12.0, LayerTextElements},
                           {12.0, LayerTextTexts}};
    // The plan's entries must stand in the order of the Column values, since cells are set by
    // those numbers. A heading of 0 means an empty one.
    for (int c = 0; c < ColumnCount; ++c)
        table->columns.insertAt(new MultiboxColumn(plan[c].width, c == ColumnHeader ? 1 : -1,
                                                   plan[c].heading ? TheDictionary().text(plan[c].heading) : ""),
                                -1);
    const int rows = int(edit.rowLayers.size());
    table->insertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
        LayerToolAssignment& layer = *edit.rowLayers[std::size_t(row)];
        // Each row reserves ColumnCount tab numbers, so rows never share one: row 2 starts at 16
        // and its combo cells take 17 to 20.
        const int tab = row * ColumnCount;
        auto* number = new LabelCell(table, "", -1);
        number->setLabelKind(3);
        table->setCell(ColumnHeader, row, number);
        // Bound to the record's own flag, so a saved tick is in the caller's layer before OK.
        table->setCell(ColumnUsed, row, new CheckCell(table, unchecked.get(), checked.get(), 0, &layer.enabled));
        table->setCell(ColumnColour, row, new LabelCell(table, "", -1));
        table->setCell(ColumnName, row, new LabelCell(table, layer.name.c_str(), -1));
        // The cell keeps the address of a vector element: the choice vectors must not grow or be
        // refilled while the grid's cells are in use.
        table->setCell(ColumnAssignment, row,
                       new ComboCell(table, &edit.assignmentChoice[std::size_t(row)], &assignmentTexts, tab + 1));
        table->setCell(ColumnTool, row, new ComboCell(table, &edit.toolChoice[std::size_t(row)], &toolTextList, tab + 2));
        table->setCell(ColumnOption1, row, new ComboCell(table, &layer.option1, &optionTexts, tab + 3));
        table->setCell(ColumnOption2, row, new ComboCell(table, &layer.option2, &optionTexts, tab + 4));
        // The layer's colour as a swatch label.
        const Colour swatch = DxfIndexPalette::colour(layer.colour < 0 ? -layer.colour : layer.colour);
        table->cell(ColumnColour, row)->setColours(swatch, swatch);
    }
    table->layout();
    refreshRows();
}

void LayerToolDialog::refreshRows()
{
    for (int row = 0; row < int(edit.rowLayers.size()); ++row) {
        const bool used = edit.rowLayers[std::size_t(row)]->enabled != 0;
        // Starts after the check box column, because an unused layer must still be possible to
        // tick again.
        for (int c = ColumnColour; c < ColumnCount; ++c) {
            MultiboxCell* cell = table->cell(c, row);
            if (!cell)
                continue;
            if (used)
                cell->enable(nullptr);
            else
                cell->disable();
        }
    }
    // Loading shows the bound values again, so callers save the grid first; otherwise entries not
    // yet saved would be lost.
    table->load();
    table->refresh();
    if (previewView)
        previewView->invalidate();
}

int LayerToolDialog::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (row < 0 || row >= int(edit.rowLayers.size()))
        return 0;
    // applyAssignment reads the row's choice from the vector, which holds the new pick only after
    // this save.
    table->save();
    if (column == ColumnAssignment) {
        edit.applyAssignment(row);
        // The colour swatch is set in buildRows alone, so a refresh would leave the old colour
        // showing.
        buildRows();
        return 1;
    }
    refreshRows();
    return column == ColumnUsed;
}

int LayerToolDialog::onAllUsed(WindowMessage&)
{
    // Saving comes before setting the flags: the other way round, the old ticks would overwrite
    // them.
    table->save();
    edit.setAllUsed();
    refreshRows();
    return 1;
}

int LayerToolDialog::onInvert(WindowMessage&)
{
    table->save();
    // Inverts the ticks as saved just above, including those changed since the last load.
    edit.invertUsed();
    refreshRows();
    return 1;
}

int LayerToolDialog::onNoneUsed(WindowMessage&)
{
    table->save();
    edit.clearUsed();
    refreshRows();
    return 1;
}

int LayerToolDialog::validate()
{
    // A nonzero result refuses OK, and the names then stay out of the records.
    if (FormDialog::validate())
        return 1;
    edit.accept();
    return 0;
}

int LayerToolDialog::onCancel()
{
    edit.restore();
    return FormDialog::onCancel();
}

int LayerToolDialog::onSize(WindowMessage& m)
{
    const int result = FormDialog::onSize(m);
    arrange();
    return result;
}

void LayerToolDialog::arrange()
{
    HWND h = handle();
    // A size message can arrive before onInit has created the children.
    if (!h || !table || !previewView)
        return;
    RECT client;
    GetClientRect(h, &client);
    // Four by eight dialog units map to the font's base size in pixels. With 8 by 16 the gap is 12
    // and a button is 100 by 28.
    RECT unit{0, 0, 4, 8};
    MapDialogRect(h, &unit);
    const int gap = unit.right * 3 / 2;
    const int buttonHeight = unit.bottom * 14 / 8;
    const int buttonWidth = unit.right * 50 / 4;
    const int width = client.right - 2 * gap;
    const int buttonsTop = client.bottom - gap - buttonHeight;
    // The three gaps lie above the preview, between it and the grid, and below the grid. With a
    // client height of 500 and the sizes above, the buttons start at 460 and 424 remain: the
    // preview takes 212 from 12, the grid 212 from 236, ending at 448.
    const int free = buttonsTop - 3 * gap;
    const int previewHeight = std::max(free / 2, 10);
    MoveWindow(previewView->handle(), gap, gap, width, previewHeight, TRUE);
    MoveWindow(table->handle(), gap, 2 * gap + previewHeight, width, std::max(free - previewHeight, 10), TRUE);
    int x = gap;
    for (int id : {int(ItemAllUsed), int(ItemInvert), int(ItemNoneUsed)}) {
        MoveWindow(GetDlgItem(h, id), x, buttonsTop, buttonWidth, buttonHeight, TRUE);
        x += buttonWidth + gap;
    }
    x = client.right - gap - buttonWidth;
    // Placed from the right edge leftwards, so Cancel is outermost and OK stands to its left.
    for (int id : {IDCANCEL, IDOK}) {
        MoveWindow(GetDlgItem(h, id), x, buttonsTop, buttonWidth, buttonHeight, TRUE);
        x -= buttonWidth + gap;
    }
    // The view's size has changed, so the extent is fitted to it anew.
    previewView->fit();
    // The moved buttons are painted again with the rest, over what the old frame left.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
