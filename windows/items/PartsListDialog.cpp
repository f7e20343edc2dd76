#include "windows/items/PartsListDialog.h"

#include "controls/EditBox.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ToolBar.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/CommonDialogs.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "windows/items/ItemOptionGrid.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MsgCaption = 4575;
constexpr int MsgName = 15;
constexpr int MsgDimension = 351;
constexpr int MsgOption = 355;
constexpr int MsgOrder = 7793;
constexpr int MsgAlias = 1538;
constexpr int MsgArea = 1235;
constexpr int MsgWeight = 1233;
constexpr int MsgCadBlock = 4608;
constexpr int MsgImportTitle = 4568;
constexpr int MsgFilter = 3345;
constexpr int MsgUnreadable = 7794;
constexpr int MsgColumnCaption = 7795;
constexpr double ValueLimit = 2147483647;
constexpr int OptionDecimals = 5;
constexpr double ColumnShare = 100.0 / 390.0;

// The tool bar: command, image, tooltip message; a 0 command is a separator.
struct PartsListTool {
    int command;
    int image;
    int tip;
};
const PartsListTool PartsListTools[] = {
    {PartsListDialog::CmdImport, 1, 4563},     {0, 0, 0},
    {PartsListDialog::CmdAddColumn, 16, 7795}, {PartsListDialog::CmdDeleteColumns, 10, 7797}, {0, 0, 0},
    {PartsListDialog::CmdColumnLeft, 18, 4564}, {PartsListDialog::CmdColumnRight, 20, 4565}, {0, 0, 0},
    {PartsListDialog::CmdUndo, 6, 1030},       {PartsListDialog::CmdRedo, 7, 1031},          {0, 0, 0},
    {PartsListDialog::CmdAddRow, 16, 7796},    {PartsListDialog::CmdDeleteRows, 10, 7798},
    {PartsListDialog::CmdRowUp, 19, 4566},     {PartsListDialog::CmdRowDown, 21, 4567},
};

// The extra columns left to right with their captions.
struct ExtraColumn {
    int kind;
    int message;
};
const ExtraColumn ExtraColumns[] = {{PartsColumnOrder, MsgOrder},   {PartsColumnAlias, MsgAlias},
                                    {PartsColumnArea, MsgArea},     {PartsColumnWeight, MsgWeight},
                                    {PartsColumnCadBlock, MsgCadBlock}};

bool HasExtra(const PartsListImport& list, int kind)
{
    switch (kind) {
    case PartsColumnOrder: return list.hasOrderColumn();
    case PartsColumnAlias: return list.hasAliasColumn();
    case PartsColumnArea: return list.hasAreaColumn();
    case PartsColumnWeight: return list.hasWeightColumn();
    case PartsColumnCadBlock: return list.hasCadBlockColumn();
    default: return false;
    }
}

void Beep()
{
    MessageBeep(MB_ICONWARNING);
}

}  // namespace

std::vector<PartsListGridColumn> PartsListGridColumns(const PartsListImport& list)
{
    std::vector<PartsListGridColumn> columns{{-1, 0}};
    for (int i = 0; i < list.dimensionColumnCount(); ++i)
        columns.push_back({PartsColumnDimension, i});
    for (int i = 0; i < list.optionColumnCount(); ++i)
        columns.push_back({PartsColumnOption, i});
    for (const ExtraColumn& extra : ExtraColumns)
        if (HasExtra(list, extra.kind))
            columns.push_back({extra.kind, 0});
    return columns;
}

PartsListDialog::PartsListDialog(Window* parent, PartsListImport* list, const String& startFolder)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), target(list), folder(startFolder),
      work(list ? *list : PartsListImport())
{
}

PartsListDialog::~PartsListDialog() = default;

int PartsListDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgCaption));
    revision = work.list().revision;
    new EditBox(this, ItemRevision, &revision);
    SetDlgItemTextA(handle(), ItemRevision, revision.c_str());
    RECT place{};
    HWND placeholder = GetDlgItem(handle(), ItemBar);
    GetWindowRect(placeholder, &place);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
    ShowWindow(placeholder, SW_HIDE);
    bar = new ToolBar(this, LayoutRule::constructWithRect(IntRect(place.left, place.top, place.right, place.bottom)),
                      WS_CHILD | WS_VISIBLE, ItemBar);
    bar->loadStandardImages();
    for (const PartsListTool& tool : PartsListTools) {
        if (!tool.command) {
            bar->addSeparator();
            continue;
        }
        bar->addButton(tool.command, tool.image, DictionaryText(tool.tip));
        onCommand(this, &PartsListDialog::onToolCommand, tool.command);
    }
    table = new Multibox(this, ItemGrid, nullptr);
    rebuild(-1, -1);
    return 1;
}

void PartsListDialog::rebuild(int row, int column)
{
    table->suspendRedraw();
    table->clear();
    PartsListImport& list = work.list();
    const std::vector<PartsListGridColumn> columns = PartsListGridColumns(list);
    const int decimals = ItemGridDecimals();
    for (const PartsListGridColumn& c : columns) {
        String caption;
        if (c.kind < 0)
            caption = DictionaryText(MsgName);
        else if (c.kind == PartsColumnDimension || c.kind == PartsColumnOption)
            caption.format("%s %i", DictionaryText(c.kind == PartsColumnDimension ? MsgDimension : MsgOption),
                           c.index + 1);
        else
            for (const ExtraColumn& extra : ExtraColumns)
                if (extra.kind == c.kind)
                    caption = DictionaryText(extra.message);
        const bool text = c.kind < 0 || c.kind == PartsColumnOrder || c.kind == PartsColumnAlias ||
                          c.kind == PartsColumnCadBlock;
        // The grid's widths are shares of the list's width, which holds about four columns.
        const double width = c.kind < 0 ? 100 : text ? 110 : 90;
        table->columns.insertAt(new MultiboxColumn(width * ColumnShare, text ? -1 : 0, caption.c_str()), -1);
    }
    const int rows = list.rows.count();
    table->insertRows(0, rows);
    int tab = 0;
    for (int r = 0; r < rows; ++r) {
        PartsListRow& data = *list.rows.at(r);
        for (size_t k = 0; k < columns.size(); ++k) {
            const PartsListGridColumn& c = columns[k];
            MultiboxCell* cell = nullptr;
            switch (c.kind) {
            case -1: cell = new TextCell(table, &data.name, tab++); break;
            case PartsColumnDimension:
                cell = new NumberCell(table, &data.dimensions[size_t(c.index)], -ValueLimit, ValueLimit, 10, decimals,
                                      tab++);
                break;
            case PartsColumnOption:
                cell = new NumberCell(table, &data.options[size_t(c.index)], -ValueLimit, ValueLimit, 10,
                                      OptionDecimals, tab++);
                break;
            case PartsColumnOrder: cell = new TextCell(table, &data.order, tab++); break;
            case PartsColumnAlias: cell = new TextCell(table, &data.alias, tab++); break;
            case PartsColumnArea:
                cell = new NumberCell(table, &data.area, -ValueLimit, ValueLimit, 10, decimals, tab++);
                break;
            case PartsColumnWeight:
                cell = new NumberCell(table, &data.weight, -ValueLimit, ValueLimit, 10, decimals, tab++);
                break;
            default: cell = new TextCell(table, &data.blockName, tab++); break;
            }
            table->setCell(int(k), r, cell);
        }
    }
    table->resumeRedraw(true, true);
    table->refresh();
    if (row >= 0 && row < rows && column >= 0 && column < int(columns.size()))
        table->setCurrentCell(CellPosition(column, row), false);
    updateBar();
}

void PartsListDialog::takeCells()
{
    if (!table)
        return;
    work.change([&](PartsListImport& list) {
        const PartsListImport before(list);
        table->save();
        return list != before;
    });
}

PartsListMarks PartsListDialog::markedColumn() const
{
    PartsListMarks marks;
    const CellPosition at = table->currentCell();
    const std::vector<PartsListGridColumn> columns = PartsListGridColumns(work.list());
    if (at.column <= 0 || at.column >= int(columns.size()))
        return marks;
    const PartsListGridColumn& c = columns[size_t(at.column)];
    if (c.kind == PartsColumnDimension)
        marks.dimensions.push_back(c.index);
    else if (c.kind == PartsColumnOption)
        marks.options.push_back(c.index);
    else
        marks.extras.push_back(c.kind);
    return marks;
}

int PartsListDialog::onToolCommand(WindowMessage& m)
{
    return command(LOWORD(m.wParam));
}

int PartsListDialog::command(int id)
{
    if (!table->validate()) {
        Beep();
        return 1;
    }
    takeCells();
    const CellPosition at = table->currentCell();
    const int rows = work.list().rows.count();
    int row = at.row;
    int column = at.column;
    bool done = false;
    switch (id) {
    case CmdUndo: done = work.undo(); break;
    case CmdRedo: done = work.redo(); break;
    case CmdAddRow:
        row = work.addRow();
        column = 0;
        done = true;
        break;
    case CmdDeleteRows:
        done = at.row >= 0 && at.row < rows && work.deleteRows({at.row});
        row = std::min(at.row, rows - 2);
        break;
    case CmdRowUp:
    case CmdRowDown: {
        const int by = id == CmdRowUp ? -1 : 1;
        done = at.row >= 0 && work.moveRow(at.row, by);
        if (done)
            row += by;
        break;
    }
    case CmdDeleteColumns: done = work.deleteColumns(markedColumn()); break;
    case CmdColumnLeft:
    case CmdColumnRight: {
        const int by = id == CmdColumnLeft ? -1 : 1;
        done = work.moveColumn(markedColumn(), by);
        if (done)
            column += by;
        break;
    }
    case CmdAddColumn: {
        PartsListColumnDialog ask(this, work.list());
        ask.run(1);
        if (!ask.accepted)
            return 1;
        const double number = std::atof(ask.value.c_str());
        done = work.addColumn(ask.kind, number, ask.value.c_str());
        break;
    }
    case CmdImport: {
        const String start = folder.isEmpty() ? String(WorkingFolder()) : folder;
        String filter(DictionaryText(MsgFilter));
        const char* filters[] = {filter.c_str(), "*.txt;*.csv", nullptr};
        OpenFileDialog ask(this, DictionaryText(MsgImportTitle), start.c_str(), filters);
        const String chosen = ask.fileName();
        if (chosen.isEmpty())
            return 1;
        importFile(chosen.c_str());
        return 1;
    }
    default: return 0;
    }
    if (!done)
        Beep();
    rebuild(row, column);
    if (id == CmdUndo || id == CmdRedo) {
        revision = work.list().revision;
        SetDlgItemTextA(handle(), ItemRevision, revision.c_str());
    }
    return 1;
}

int PartsListDialog::importFile(const char* path)
{
    HCURSOR was = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const int answer = work.import(path);
    SetCursor(was);
    revision = work.list().revision;
    SetDlgItemTextA(handle(), ItemRevision, revision.c_str());
    rebuild(-1, -1);
    if (!answer) {
        String text;
        text.format(DictionaryText(MsgUnreadable), path);
        MessageAnswer said;
        ShowMessageBox(said, this, text.c_str(), DictionaryText(MsgCaption), MB_OK | MB_ICONWARNING);
    }
    return answer;
}

void PartsListDialog::updateBar()
{
    if (!bar)
        return;
    const CellPosition at = table->currentCell();
    const int rows = work.list().rows.count();
    const bool onRow = at.row >= 0 && at.row < rows;
    const PartsListMarks marks = markedColumn();
    const PartsListImport& list = work.list();
    bool left = false, right = false;
    if (marks.extras.empty() && marks.dimensions.size() + marks.options.size() == 1) {
        const int index = marks.dimensions.empty() ? marks.options.front() : marks.dimensions.front();
        const int count = marks.dimensions.empty() ? list.optionColumnCount() : list.dimensionColumnCount();
        left = index > 0;
        right = index + 1 < count;
    }
    bar->enableButton(CmdDeleteRows, onRow);
    bar->enableButton(CmdRowUp, onRow && at.row > 0);
    bar->enableButton(CmdRowDown, onRow && at.row + 1 < rows);
    bar->enableButton(CmdUndo, work.undoCount() > 0);
    bar->enableButton(CmdRedo, work.redoCount() > 0);
    bar->enableButton(CmdDeleteColumns, !marks.empty());
    bar->enableButton(CmdColumnLeft, left);
    bar->enableButton(CmdColumnRight, right);
}

int PartsListDialog::onUpdate(WindowMessage&)
{
    updateBar();
    return 0;
}

int PartsListDialog::validate()
{
    // The dialog's own check first: a grid value out of range keeps it open.
    if (table && !table->validate()) {
        Beep();
        return 1;
    }
    if (FormDialog::validate())
        return 1;
    takeCells();
    work.list().revision = revision;
    if (target)
        work.finish(*target);
    return 0;
}

// ---- the new column

PartsListColumnDialog::PartsListColumnDialog(Window* parent, const PartsListImport& shown)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), list(shown)
{
}

int PartsListColumnDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgColumnCaption));
    auto* kinds = new ComboBox(this, ItemKind, &kind);
    kinds->setByData(true);
    kinds->addString(DictionaryText(MsgDimension), PartsColumnDimension);
    kinds->addString(DictionaryText(MsgOption), PartsColumnOption);
    for (const ExtraColumn& extra : ExtraColumns)
        if (!HasExtra(list, extra.kind))
            kinds->addString(DictionaryText(extra.message), extra.kind);
    kinds->load();
    new EditBox(this, ItemValue, &value);
    return 1;
}

// ---- the row chooser

PartsListRowCombo::PartsListRowCombo(Window* parent, LayoutRule* rule, unsigned style, int id, int* row,
                                     const PartsListImport* shown)
    : ComboBox(parent, rule, style, id, row), list(shown)
{
    setByData(true);
    fill();
}

void PartsListRowCombo::fill()
{
    clear();
    if (list)
        for (int i = 0; i < list->rows.count(); ++i)
            addString(list->rows.at(i)->name.c_str(), i);
    load();
}
