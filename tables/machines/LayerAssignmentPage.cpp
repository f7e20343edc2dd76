/*
 * Edits copies of the set-up's DXF layer assignments in a grid and puts them back on OK. load()
 * copies the stored records into a working list and builds the tool and layer choices. rebuild()
 * then lays out columns and cells for the list shown, bound either straight to the working records
 * or to per-row choice indices. A change of list, a new row and a deletion keep one order:
 * writeBack() brings the grid's values into the records, the change is made, and rebuild() starts
 * the grid afresh. The set-up is written when validate() calls apply(), which needs the right to
 * change tables.
 */
#include "tables/machines/LayerAssignmentPage.h"

#include "controls/Button.h"
#include "controls/ImageButton.h"
#include "controls/ToolTip.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "tables/machines/DxfIndexColourCell.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTableComboBox.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

// The Text values are dictionary message numbers, the Bitmap values are bitmap resource ids, and
// ImageAdd is an index into the application's image list.
enum : int {
    TextPage = 4036,
    TextIgnored = 43,
    TextCuttingTool = 218,
    TextMarkingTool = 219,
    TextDefaultEntry = 1604,
    TextRowNumber = 2098,
    TextTool = 1324,
    TextWrittenAs = 2614,
    TextDxfLayer = 3580,
    TextLayer = 4040,
    TextElements = 265,
    TextTexts = 1081,
    ImageAdd = 16,
    BitmapUnchecked = 1008,
    BitmapChecked = 1009,
    BitmapDelete = 2008
};

// A record holds a position in these lists, not a message number: option1 or option2 of 2 shows
// message 43, a flag of 1 shows message 3611. Reordering an array would change what stored records
// mean.
const int OptionTexts[] = {1979, 3426, 43};
const int FlagTexts[] = {1921, 3611};
constexpr const char* NullTool = "NT0";

// The one gate for adding, deleting, editing in the grid and writing on OK, so these cannot
// disagree about who may change the lists.
bool MayChangeLayers()
{
    return UserHasRights(RightChangeTables);
}

// The set-up's list holds records of the general base type, so the type id is checked before the
// cast. Null and records of another type both give null, which callers take as "not ours".
LayerToolAssignment* AsAssignment(Persistent* record)
{
    return record && record->typeId() == LayerToolAssignment::TypeId ? static_cast<LayerToolAssignment*>(record)
                                                                      : nullptr;
}

// The export sheet's entries are the export list's: an import assignment that names the same tool is no
// export entry, and must survive the export sheet's OK.
bool IsExportEntry(const LayerToolAssignment& record, const LayerToolChoice& tool)
{
    return record.recordKind != LayerKindImport && record.tool.equals(tool.value);
}

// The list is emptied first, so that filling it again does not double its entries. The order of
// the messages becomes the order of the combo's choices.
void FillTexts(DynPtrArray<String>& list, std::initializer_list<int> messages)
{
    list.deleteAllObjects();
    for (int message : messages)
        list.insertAt(new String(TheDictionary().text(message)));
}

}  // namespace

DynPtrArray<Persistent>& LayerAssignmentsOf(Setup& setup)
{
    return setup.layerAliases;
}

int32_t& LayerExportChoiceOf(Setup& setup)
{
    // The set-up keeps the export choice where older versions kept the current alias.
    return setup.currentLayerAlias;
}

// ------------------------------------------------------------------------------------------------
// LayerAssignmentEditing

LayerAssignmentEditing::LayerAssignmentEditing(bool forExport, const DynPtrArray<LayerToolAssignment>* records)
    : exportSheet(forExport), layerRecords(records)
{
}

// Starts from empty lists, so it can run again. The null tool goes in first in both modes, which
// makes it entry 0, the one toolIndex() falls back to.
void LayerAssignmentEditing::load(Database& database)
{
    Dictionary& dictionary = TheDictionary();
    Setup& setup = database.setup();
    tools.clear();
    layers.clear();
    working.assignments.deleteAllObjects();

    tools.push_back({String(dictionary.text(TextIgnored)), String(NullTool)});
    if (exportSheet) {
        tools.push_back({String(dictionary.text(TextCuttingTool)), String(Machine::toolTypeCode(0))});
        tools.push_back({String(dictionary.text(TextMarkingTool)), String(Machine::toolTypeCode(1))});
    } else {
        // Gathered apart from tools, so that the default can head this part while the null tool
        // stays entry 0; the default then ends up as entry 1.
        std::vector<LayerToolChoice> listed;
        // The value identifies an entry: a second one with the same value is dropped and the first
        // text stays. A table stem listed under two types therefore appears once, with the earlier
        // type's name.
        auto add = [&](const String& text, const String& value) {
            for (const LayerToolChoice& entry : listed)
                if (entry.value.equals(value))
                    return;
            // The first default tool table heads the list.
            if (value.equals(setup.defaultLayer))
                listed.insert(listed.begin(), {text, value});
            else
                listed.push_back({text, value});
        };
        // Each type's own code goes in ahead of its tables, so the general entry for a type
        // precedes them unless one of them is the default.
        for (int type = 0; type < ToolTypeCount; ++type) {
            const String typeName = Machine::toolTypeName(type);
            String text;
            text.format("%s %s", dictionary.text(TextDefaultEntry), typeName.c_str());
            add(text, String(Machine::toolTypeCode(type)));
            for (const ToolTableListing& table : ToolTablesOfType(nullptr, type)) {
                // The null tool already heads the list; a table of that name, in whatever case,
                // would offer it twice.
                if (table.stem.equalsNoCase(NullTool))
                    continue;
                text.format("%s %s", table.name.c_str(), typeName.c_str());
                add(text, table.stem);
            }
        }
        tools.insert(tools.end(), listed.begin(), listed.end());

        // Entry 0 stands for no layer. The cut layers follow, then the uncut ones, both in the
        // order of the layer records; without layer records this entry is the only one.
        layers.push_back(String(dictionary.text(TextNone)));
        for (int32_t kind : {LayerKindCut, LayerKindUncut})
            if (layerRecords)
                for (const LayerToolAssignment* record : *layerRecords)
                    if (record && record->recordKind == kind)
                        layers.push_back(record->layerRef);
    }

    DynPtrArray<Persistent>& stored = LayerAssignmentsOf(setup);
    if (exportSheet) {
        for (const LayerToolChoice& tool : tools) {
            LayerToolAssignment* found = nullptr;
            for (Persistent* entry : stored) {
                LayerToolAssignment* record = AsAssignment(entry);
                // The first match is taken. Further stored entries for the same tool are not
                // shown, but apply() removes them too, so OK leaves one entry per tool.
                if (!found && record && IsExportEntry(*record, tool))
                    found = record;
            }
            if (found) {
                // A copy, so that edits stay out of the set-up until apply().
                working.add(found->copy());
                continue;
            }
            const bool nullTool = tool.value.equals(NullTool);
            // No entry is stored for this tool yet: it starts on DXF layer 0 with colour index 7,
            // the palette's black, and takes the tool's displayed text as its layer reference.
            auto* made = new LayerToolAssignment("0", tool.value.c_str(), tool.text.c_str(), 7);
            made->recordKind = nullTool ? LayerKindUncut : LayerKindExport;
            // Only the marking type's entry starts on the second of the flag choices; the others
            // start on the first.
            made->flag = tool.value.equals(Machine::toolTypeCode(1)) ? 1 : 0;
            working.add(made);
        }
        // Fixes the sheet on the export list chosen by tool, as its radio buttons are hidden. The
        // choice stored in the set-up is not read here, and apply() does not write it from this
        // sheet.
        working.listShown = 1;
        working.chooseByLayer = 0;
    } else {
        for (Persistent* entry : stored)
            if (LayerToolAssignment* record = AsAssignment(entry))
                working.add(record->copy());
        working.chooseByLayer = LayerExportChoiceOf(setup);
    }
}

int32_t LayerAssignmentEditing::shownKind() const
{
    return exportSheet || working.listShown == 1 ? LayerKindExport : LayerKindImport;
}

// The pointers belong to the working list. They hold until a record is removed or load() runs
// again, so a caller that keeps them must fetch them anew after either.
std::vector<LayerToolAssignment*> LayerAssignmentEditing::shownRecords() const
{
    std::vector<LayerToolAssignment*> shown;
    for (LayerToolAssignment* record : working.assignments)
        if (record && record->recordKind == shownKind())
            shown.push_back(record);
    return shown;
}

int LayerAssignmentEditing::toolIndex(const LayerToolAssignment& record) const
{
    for (std::size_t i = 0; i < tools.size(); ++i)
        if (tools[i].value.equals(record.tool))
            return int(i);
    return 0;
}

// On the export sheet the layer list is empty and the answer is still 0, which is then no valid
// index; setLayer() ignores it through its range check.
int LayerAssignmentEditing::layerIndex(const LayerToolAssignment& record) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].equals(record.layerRef))
            return int(i);
    return 0;
}

void LayerAssignmentEditing::setTool(LayerToolAssignment& record, int index) const
{
    if (index >= 0 && std::size_t(index) < tools.size())
        record.tool = tools[std::size_t(index)].value;
}

void LayerAssignmentEditing::setLayer(LayerToolAssignment& record, int index) const
{
    if (index >= 0 && std::size_t(index) < layers.size())
        record.layerRef = layers[std::size_t(index)];
}

// The name counts the rows of the list shown, the colour counts the working records of both lists.
// With 3 export rows among 5 records, the new one is named "4" and gets colour 6.
LayerToolAssignment* LayerAssignmentEditing::addRow()
{
    String name;
    name.format("%i", int(shownRecords().size()) + 1);
    auto* made = new LayerToolAssignment(name.c_str(), tools.empty() ? "" : tools.front().value.c_str(),
                                         layers.empty() ? "" : layers.front().c_str(),
                                         working.assignments.count() + 1);
    made->recordKind = shownKind();
    working.add(made);
    return made;
}

// The record is looked up by its pointer, and one that is not in the working list is left alone.
// After a removal the caller's pointer is dead.
void LayerAssignmentEditing::removeRecord(LayerToolAssignment* record)
{
    const int at = working.assignments.indexOf(record);
    if (at >= 0)
        working.assignments.removeAt(at, true);
}

// Old entries go first and the working copies are added after, since the removal test would match
// the new ones as well. The set-up receives copies of its own, so the page's records stay usable
// afterwards.
void LayerAssignmentEditing::apply(Setup& setup) const
{
    DynPtrArray<Persistent>& stored = LayerAssignmentsOf(setup);
    // Entries this page does not edit stay where they are.
    auto replaced = [&](const LayerToolAssignment& record) {
        if (!exportSheet)
            return true;
        // From the export sheet only entries for its three tools are replaced. Import records
        // stay, and so do export entries that name a single tool table.
        for (const LayerToolChoice& tool : tools)
            if (IsExportEntry(record, tool))
                return true;
        return false;
    };
    // Runs from the end, so that a removal does not shift the entries still to be looked at.
    for (int i = stored.count() - 1; i >= 0; --i) {
        const LayerToolAssignment* record = AsAssignment(stored.at(i));
        if (record && replaced(*record))
            stored.removeAt(i, true);
    }
    for (const LayerToolAssignment* record : working.assignments)
        if (record)
            stored.insertAt(record->copy());
    // The export sheet forced this choice to 0 in load(); writing it back would overwrite what was
    // chosen on the set-up options.
    if (!exportSheet)
        LayerExportChoiceOf(setup) = working.chooseByLayer;
}

// ------------------------------------------------------------------------------------------------
// LayerAssignmentPage

LayerAssignmentPage::LayerAssignmentPage(PropertySheet* sheet, bool exportSheet,
                                         const DynPtrArray<LayerToolAssignment>* layerRecords)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(TextPage)), edit(exportSheet, layerRecords)
{
    // Loaded before the window exists, as onInit() copies the choice texts from here and binds the
    // radio groups to the working list.
    edit.load(GetDatabase());
}

LayerAssignmentPage::~LayerAssignmentPage()
{
    // The grid's cells point at the page's texts and images: the grid goes before them.
    delete table;
}

// Texts and bitmaps are made before the grid is filled, because its cells take pointers to them.
// The radio groups are loaded before the first rebuild(), which comes last.
int LayerAssignmentPage::onInit(WindowMessage&)
{
    for (const LayerToolChoice& tool : edit.tools)
        toolTexts.insertAt(new String(tool.text));
    for (const String& layer : edit.layers)
        layerTexts.insertAt(new String(layer));
    FillTexts(optionTexts, {OptionTexts[0], OptionTexts[1], OptionTexts[2]});
    FillTexts(flagTexts, {FlagTexts[0], FlagTexts[1]});
    unchecked = std::make_unique<Bitmap>(ResourceRef(BitmapUnchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(BitmapChecked));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(BitmapDelete));

    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &LayerAssignmentPage::onCellChanged);
    listGroup = new RadioGroup(this, ItemListGroup, ItemImportList, ItemExportList, &edit.working.listShown);
    choiceGroup = new RadioGroup(this, ItemChoiceGroup, ItemByTool, ItemByLayer, &edit.working.chooseByLayer);
    listGroup->load();
    choiceGroup->load();
    listGroup->onClick(this, &LayerAssignmentPage::onListChosen);
    choiceGroup->onClick(this, &LayerAssignmentPage::onListChosen);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemAddRow, app ? app->imageList() : nullptr, ImageAdd, false, tips, false);
    onButton(this, &LayerAssignmentPage::onAddRow, ItemAddRow);
    if (edit.exportSheet) {
        for (int item : {ItemListGroup, ItemImportList, ItemExportList, ItemChoiceGroup, ItemByTool, ItemByLayer,
                         ItemAddRow})
            ShowWindow(GetDlgItem(handle(), item), SW_HIDE);
        // The grid takes the room of the hidden choices.
        RECT grid, top{0, 4, 0, 0};
        GetWindowRect(table->handle(), &grid);
        // Turns the screen rectangle into page coordinates; the count of 2 treats the RECT as its
        // two corner points.
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&grid), 2);
        // Converts the top margin of 4 from dialog units to pixels, so it follows the dialog's
        // font. The grid keeps its left edge, width and bottom: with a top of 7 pixels and a
        // bottom at 200 it becomes 193 high.
        MapDialogRect(handle(), &top);
        MoveWindow(table->handle(), grid.left, top.top, grid.right - grid.left, grid.bottom - top.top, TRUE);
    }
    if (!MayChangeLayers())
        EnableWindow(GetDlgItem(handle(), ItemAddRow), FALSE);
    rebuild();
    return 1;
}

int LayerAssignmentPage::columnOf(int kind) const
{
    return kind >= 0 && kind < ColumnKinds ? columns[kind] : -1;
}

// Saving the grid fills the variables its cells are bound to. Names, colours, flags and options
// land in the records directly, while tools and layers arrive as list indices and are translated
// here. Must run before rebuild(), which discards the cells and computes the indices afresh.
// Before onInit() there is no grid and nothing to do.
void LayerAssignmentPage::writeBack()
{
    if (!table)
        return;
    table->save();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only a column on show is written. The index is 0 for a tool missing from the list, so
        // writing a hidden column could replace that tool with the first entry.
        if (columns[ColumnTool] >= 0)
            edit.setTool(*rows[i], toolChoices[i]);
        if (columns[ColumnLayer] >= 0)
            edit.setLayer(*rows[i], layerChoices[i]);
    }
}

void LayerAssignmentPage::rebuild()
{
    Dictionary& dictionary = TheDictionary();
    // The old cells point into the choice vectors and records, so they go before those are
    // refilled. From then on the vectors must keep their size until the next clear, because the
    // new cells hold addresses of their elements.
    table->clear();
    std::fill(std::begin(columns), std::end(columns), -1);
    rows = edit.shownRecords();
    toolChoices.assign(rows.size(), 0);
    layerChoices.assign(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        toolChoices[i] = edit.toolIndex(*rows[i]);
        layerChoices[i] = edit.layerIndex(*rows[i]);
    }

    const bool exportList = edit.shownKind() == LayerKindExport;
    const bool byLayer = edit.working.chooseByLayer == 1;
    // Per column: what it holds, its share of the width, its heading (0: none).
    struct ColumnPlan {
        // A Column value, or a negative number for a column that columnOf() cannot find: -1 the
        // row number, -2 the choice for elements, -3 the choice for texts.
        int kind;
        double width;
        int heading;
    };
    // These two columns take 14 of the 100, so the columns added by each branch below must come to
    // 86, as in 44 + 10 + 32 for the export sheet.
    std::vector<ColumnPlan> plan = {{-1, 8, TextRowNumber}, {ColumnEnabled, 6, 0}};
    // The shares add up to 100: the grid then needs no horizontal scrolling.
    if (edit.exportSheet) {
        plan.insert(plan.end(), {{ColumnTool, 44, TextTool}, {ColumnColour, 10, 0}, {ColumnFlag, 32, TextWrittenAs}});
    } else if (!exportList) {
        plan.insert(plan.end(), {{ColumnName, 22, TextDxfLayer}, {ColumnLayer, 22, TextLayer},
                                 {-2, 18, TextElements}, {-3, 18, TextTexts}, {ColumnDelete, 6, 0}});
    } else {
        // An export entry chosen by layer has no colour column, and the 8 that frees goes to the
        // name: 30 instead of 22.
        plan.push_back(byLayer ? ColumnPlan{ColumnLayer, 30, TextLayer} : ColumnPlan{ColumnTool, 30, TextTool});
        plan.push_back({ColumnName, byLayer ? 30.0 : 22.0, TextDxfLayer});
        if (!byLayer)
            plan.push_back({ColumnColour, 8, 0});
        plan.insert(plan.end(), {{ColumnFlag, 20, TextWrittenAs}, {ColumnDelete, 6, 0}});
    }
    for (std::size_t c = 0; c < plan.size(); ++c) {
        table->columns.insertAt(new MultiboxColumn(plan[c].width, plan[c].kind == -1 ? 1 : -1,
                                                   plan[c].heading ? dictionary.text(plan[c].heading) : ""),
                                -1);
        // Records where a kind landed; kinds not in this plan keep -1. By tool the flag is column
        // 5, by layer it is column 4.
        if (plan[c].kind >= 0)
            columns[plan[c].kind] = int(c);
    }

    table->insertRows(0, int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        LayerToolAssignment& record = *rows[i];
        const int row = int(i);
        // Numbers the cells row by row from left to right. With 7 columns, row 2 starts at 14 and
        // its column 3 gets 17; cells that take no tab number leave gaps.
        const int tabBase = row * int(plan.size());
        for (std::size_t c = 0; c < plan.size(); ++c) {
            const int tab = tabBase + int(c);
            MultiboxCell* cell = nullptr;
            switch (plan[c].kind) {
            case -1: {
                auto* number = new LabelCell(table, "", -1);
                // A label kind other than 0 also keeps followEnabled() from touching the row
                // number.
                number->setLabelKind(3);
                cell = number;
                break;
            }
            case ColumnEnabled:
                cell = new CheckCell(table, unchecked.get(), checked.get(), 0, &record.enabled);
                break;
            case ColumnTool:
                // On the export sheet the tool is what the entry is for, so it is a plain label;
                // elsewhere it can be chosen.
                cell = edit.exportSheet ? static_cast<MultiboxCell*>(new LabelCell(
                                              table, edit.tools[std::size_t(toolChoices[i])].text.c_str(), -1))
                                        : new ComboCell(table, &toolChoices[i], &toolTexts, tab);
                break;
            case ColumnLayer:
                cell = new ComboCell(table, &layerChoices[i], &layerTexts, tab);
                break;
            case ColumnName:
                cell = new TextCell(table, &record.name, tab);
                break;
            case ColumnColour:
                cell = new DxfIndexColourCell(table, &record.colour, tab);
                break;
            case ColumnFlag:
                cell = new ComboCell(table, &record.flag, &flagTexts, tab);
                break;
            case ColumnDelete:
                cell = new ButtonCell(table, deleteImage.get(), false);
                break;
            case -2:
                cell = new ComboCell(table, &record.option1, &optionTexts, tab);
                break;
            case -3:
                cell = new ComboCell(table, &record.option2, &optionTexts, tab);
                break;
            default:
                break;
            }
            if (cell)
                table->setCell(int(c), row, cell);
        }
        // Comes after the row's cells are set, since it fetches them from the grid.
        followEnabled(row);
    }
    // The export sheet also counts as an export list, so without this test the controls hidden in
    // onInit() would come back.
    if (!edit.exportSheet) {
        ShowWindow(GetDlgItem(handle(), ItemChoiceGroup), exportList ? SW_SHOW : SW_HIDE);
        for (int item : {ItemByTool, ItemByLayer})
            ShowWindow(GetDlgItem(handle(), item), exportList ? SW_SHOW : SW_HIDE);
    }
    table->setReadOnly(!MayChangeLayers());
    table->layout();
    table->refresh();
}

// Reads the flag from the record, not from the check cell, so the grid must have been saved since
// the last click.
void LayerAssignmentPage::followEnabled(int row)
{
    if (row < 0 || std::size_t(row) >= rows.size())
        return;
    const bool on = rows[std::size_t(row)]->enabled != 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        // These two stay usable on a row that is switched off, so that it can be switched on again
        // or deleted. Where there is no delete column its -1 matches no column.
        if (c == columns[ColumnEnabled] || c == columns[ColumnDelete])
            continue;
        MultiboxCell* cell = table->cell(c, row);
        if (!cell || cell->labelKind() != 0)
            continue;
        if (on)
            cell->enable(nullptr);
        else
            cell->disable();
        table->redrawCell(cell);
    }
}

int LayerAssignmentPage::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (row < 0 || std::size_t(row) >= rows.size())
        return 0;
    if (column == columns[ColumnDelete] && MayChangeLayers()) {
        // Saves the edits of the other rows before the grid is rebuilt. Once the record is gone
        // its cells still point at it, so nothing may save the grid before rebuild() clears it.
        writeBack();
        edit.removeRecord(rows[std::size_t(row)]);
        rebuild();
        return 1;
    }
    if (column == columns[ColumnEnabled]) {
        // Brings the new check state into the record, where followEnabled() looks for it.
        table->save();
        followEnabled(row);
    }
    return 0;
}

// Serves both radio groups. The grid is written back while rows and columns still describe the old
// list; the groups then save the new choice, which rebuild() reads to pick records and columns.
int LayerAssignmentPage::onListChosen(WindowMessage&)
{
    writeBack();
    listGroup->save();
    choiceGroup->save();
    rebuild();
    return 1;
}

int LayerAssignmentPage::onAddRow(WindowMessage&)
{
    // Checked here as well as by disabling or hiding the button, so the handler keeps the rule by
    // itself.
    if (!MayChangeLayers() || edit.exportSheet)
        return 1;
    writeBack();
    edit.addRow();
    rebuild();
    return 1;
}

int LayerAssignmentPage::validate()
{
    // A non-zero result means a field was refused; it is passed on before anything is written
    // back.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    writeBack();
    // Without the right the page still closes normally with 0, but the values stay in the working
    // copies.
    if (!MayChangeLayers())
        return 0;
    Setup& setup = GetDatabase().setup();
    edit.apply(setup);
    // Until the settings sheets save what their pages changed, the page does.
    setup.save();
    return 0;
}
