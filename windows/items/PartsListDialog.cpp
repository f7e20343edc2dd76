/*
 * Edits a parts list through a grid, two tool bars and a working copy with undo. A tool bar
 * command passes through command(), which first closes an open cell editor, then changes the copy
 * and rebuilds the grid from it; a cell edit runs from createEditor to commitCell and ends in the
 * same copy. The grid keeps a table from its column numbers to the list's fields, computed again
 * at each reload, and column marks are numbers into that table. Marks and selection drive the
 * button states through the changed callback. The revision text is held beside the copy and joins
 * it in validate(), just before the copy goes to the caller's list.
 */
#include "windows/items/PartsListDialog.h"

#include "controls/EditBox.h"
#include "controls/ToolBar.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/CommonDialogs.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "windows/items/ItemOptionGrid.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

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
// Options use this count in both the cell text and the editor; other numbers follow
// ItemGridDecimals().
constexpr int OptionDecimals = 5;
constexpr int EditorId = 900;

// The tool bars: command, image, tooltip message; a 0 command is a separator.
struct PartsListTool {
    int command;
    int image;
    int tip;
};
const PartsListTool PartsListTools[] = {
    {PartsListDialog::CmdImport, 1, 4563},     {0, 0, 0},
    {PartsListDialog::CmdAddColumn, 16, 7795}, {PartsListDialog::CmdDeleteColumns, 10, 7797}, {0, 0, 0},
    {PartsListDialog::CmdColumnLeft, 18, 4564}, {PartsListDialog::CmdColumnRight, 20, 4565}, {0, 0, 0},
    {PartsListDialog::CmdUndo, 6, 1030},       {PartsListDialog::CmdRedo, 7, 1031},
};
const PartsListTool PartsListRowTools[] = {
    {0, 0, 0}, {PartsListDialog::CmdAddRow, 16, 7796}, {PartsListDialog::CmdDeleteRows, 10, 7798}, {0, 0, 0},
    {PartsListDialog::CmdRowUp, 19, 4566}, {PartsListDialog::CmdRowDown, 21, 4567},
};

// The extra columns left to right with their captions.
struct ExtraColumn {
    int kind;
    int message;
};
// This order is both the left-to-right order in the grid and the order in the new column's kind
// list. ColumnCaption finds its captions here too, so a kind without an entry would get neither a
// column nor a caption.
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

// Grid column 0 is the name, so list columns start at 1. A list with two dimensions, one option
// and an area gives name, dimension 0, dimension 1, option 0 and area as grid columns 0 to 4.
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

// ---- the list

namespace {

bool IsTextColumn(int kind)
{
    return kind < 0 || kind == PartsColumnOrder || kind == PartsColumnAlias || kind == PartsColumnCadBlock;
}

// Indexes count from 0 but captions from 1, so the dimension with index 0 is headed with the
// number 1.
String ColumnCaption(const PartsListGridColumn& c)
{
    String caption;
    if (c.kind < 0)
        caption = DictionaryText(MsgName);
    else if (c.kind == PartsColumnDimension || c.kind == PartsColumnOption)
        caption.format("%s %i", DictionaryText(c.kind == PartsColumnDimension ? MsgDimension : MsgOption), c.index + 1);
    else
        for (const ExtraColumn& extra : ExtraColumns)
            if (extra.kind == c.kind)
                caption = DictionaryText(extra.message);
    return caption;
}

// Points into the given row, so writing through the result changes that row. Null means a number
// column, and callers then turn to NumberField.
String* TextField(PartsListRow& row, int kind)
{
    switch (kind) {
    case -1: return &row.name;
    case PartsColumnOrder: return &row.order;
    case PartsColumnAlias: return &row.alias;
    case PartsColumnCadBlock: return &row.blockName;
    default: return nullptr;
    }
}

// The index is used as it comes, so the column must stem from PartsListGridColumns for the list
// that holds the row.
double* NumberField(PartsListRow& row, const PartsListGridColumn& c)
{
    switch (c.kind) {
    case PartsColumnDimension: return &row.dimensions[size_t(c.index)];
    case PartsColumnOption: return &row.options[size_t(c.index)];
    case PartsColumnArea: return &row.area;
    case PartsColumnWeight: return &row.weight;
    default: return nullptr;
    }
}

}  // namespace

PartsListView::PartsListView(Window* dialog, int itemId, PartsListEdits& edits) : RecordListView(dialog, itemId), edits(edits)
{
    SendMessageA(handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Image 0 stands for an unmarked column and image 1 for a marked one, as showMarks picks them.
    markImages = MakeCheckBoxImages(MarkImages, 2);
    setHeaderImages(markImages, true);
}

void PartsListView::reload(const std::vector<int>& selectRows)
{
    // The editor stands on a cell that is about to go, so it is closed while the old rows and
    // columns still exist.
    closeEditor();
    deleteAllItems(false);
    // Deleting from the right keeps the numbers of the remaining columns valid.
    while (columnCount() > 0)
        deleteColumn(columnCount() - 1);
    const PartsListImport& list = edits.list();
    shown = PartsListGridColumns(list);
    // Marks are grid column numbers, so those past the new column count are dropped: with four
    // columns, marks 2 and 5 become 2 alone. The name column, 0, is dropped as well.
    for (auto it = marked.begin(); it != marked.end();)
        it = *it <= 0 || *it >= int(shown.size()) ? marked.erase(it) : std::next(it);
    for (size_t k = 0; k < shown.size(); ++k) {
        const PartsListGridColumn& c = shown[k];
        const int width = c.kind < 0 ? 100 : IsTextColumn(c.kind) ? 110 : 90;
        insertColumn(int(k), ColumnCaption(c).c_str(), width, IsTextColumn(c.kind) ? LVCFMT_LEFT : LVCFMT_CENTER, -1);
    }
    showMarks();
    for (int r = 0; r < list.rows.count(); ++r) {
        insertItem(new ListViewItem(this, "", -1, nullptr), -1);
        textRow(r);
    }
    selectOnly(-1, false);
    // Rows outside the list are skipped, so a caller may pass -1 to select nothing.
    for (int r : selectRows)
        if (r >= 0 && r < list.rows.count())
            selectItems(r, true);
}

// Writes all cells of one list row from the working copy. The row is given by its index in the
// list, not by its place on screen.
void PartsListView::textRow(int r)
{
    const PartsListImport& list = edits.list();
    if (r < 0 || r >= list.rows.count())
        return;
    PartsListRow& row = *list.rows.at(r);
    const int decimals = ItemGridDecimals();
    for (size_t k = 0; k < shown.size(); ++k) {
        const PartsListGridColumn& c = shown[k];
        String text;
        if (String* field = TextField(row, c.kind))
            text = *field;
        else if (double* value = NumberField(row, c))
            text.setFixed(*value, c.kind == PartsColumnOption ? 0 : decimals,
                          c.kind == PartsColumnOption ? OptionDecimals : decimals);
        // The list index is turned into the display index here; selectedRows makes the opposite
        // step with itemIndex.
        setItemText(displayIndexOf(r), int(k), text.c_str());
    }
}

void PartsListView::showMarks()
{
    for (size_t k = 1; k < shown.size(); ++k)
        setColumnImage(int(k), isMarked(int(k)) ? 1 : 0);
    // The header draws the marks from its own images, beside the caption.
    HWND h = reinterpret_cast<HWND>(SendMessageA(handle(), LVM_GETHEADER, 0, 0));
    // Without a header control the column images set above are all there is to show.
    if (!h)
        return;
    if (markImages)
        SendMessageA(h, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(markImages->handle()));
    for (size_t k = 1; k < shown.size(); ++k) {
        // The present format is read first and the image flag added to it. Writing HDF_IMAGE alone
        // would lose the column's alignment and text flags.
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        SendMessageA(h, HDM_GETITEMA, WPARAM(k), reinterpret_cast<LPARAM>(&item));
        item.mask = HDI_FORMAT | HDI_IMAGE;
        item.fmt |= HDF_IMAGE;
        item.iImage = isMarked(int(k)) ? 1 : 0;
        SendMessageA(h, HDM_SETITEMA, WPARAM(k), reinterpret_cast<LPARAM>(&item));
    }
}

void PartsListView::toggleMark(int column)
{
    if (column <= 0 || column >= int(shown.size()))
        return;
    // erase answers how many entries it removed; 0 means the column was not marked, so it is
    // inserted instead.
    if (!marked.erase(column))
        marked.insert(column);
    showMarks();
    if (changed)
        changed();
}

// A column outside the grid, or the name column, leaves nothing marked.
void PartsListView::markAlone(int column)
{
    marked.clear();
    if (column > 0 && column < int(shown.size()))
        marked.insert(column);
    showMarks();
    if (changed)
        changed();
}

// Unlike toggleMark and markAlone this does not call changed, so the caller has to refresh the
// tool bars itself.
void PartsListView::setMarks(const std::set<int>& columns)
{
    marked.clear();
    for (int column : columns)
        if (column > 0 && column < int(shown.size()))
            marked.insert(column);
    showMarks();
}

// Translates grid columns into the list's own indexes and kinds. With two dimensions and one
// option, marks 2 and 3 give dimension 1 and option 0. The set is ordered, so the indexes in each
// group come out ascending.
PartsListMarks PartsListView::marks() const
{
    PartsListMarks out;
    for (int column : marked) {
        const PartsListGridColumn& c = shown[size_t(column)];
        if (c.kind == PartsColumnDimension)
            out.dimensions.push_back(c.index);
        else if (c.kind == PartsColumnOption)
            out.options.push_back(c.index);
        else if (c.kind >= 0)
            out.extras.push_back(c.kind);
    }
    return out;
}

// The result is in list indexes, sorted ascending because the display order may differ. command()
// relies on this when it takes front() as the topmost selected row.
std::vector<int> PartsListView::selectedRows()
{
    std::vector<int> out;
    for (int shownRow = firstSelected(); shownRow >= 0; shownRow = nextItem(shownRow, LVNI_SELECTED))
        out.push_back(itemIndex(shownRow));
    std::sort(out.begin(), out.end());
    return out;
}

bool PartsListView::onColumnClick(int column)
{
    toggleMark(column);
    return true;
}

Control* PartsListView::createEditor(const ListCell& cell, const IntRect& r)
{
    const PartsListImport& list = edits.list();
    if (cell.row < 0 || cell.row >= list.rows.count() || cell.column < 0 || cell.column >= int(shown.size()))
        return nullptr;
    const PartsListGridColumn& c = shown[size_t(cell.column)];
    // The editor is bound to a field of this copy, not to the list's row, so the working list
    // stays as it was until commitCell hands the whole copy over.
    editing = *list.rows.at(cell.row);
    editingRow = cell.row;
    // Editing a name leaves the marks as they are.
    if (c.kind >= 0)
        markAlone(cell.column);
    const unsigned style = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
    Control* editor = nullptr;
    if (String* field = TextField(editing, c.kind))
        editor = new EditBox(this, LayoutRule::constructWithRect(r), style, EditorId, field);
    else
        editor = new NumberEdit(this, LayoutRule::constructWithRect(r), style, EditorId, NumberField(editing, c), 10,
                                c.kind == PartsColumnOption ? OptionDecimals : ItemGridDecimals(), -ValueLimit,
                                ValueLimit);
    // Puts the bound field's value into the new control.
    editor->load();
    return editor;
}

void PartsListView::commitCell(const ListCell& cell)
{
    // A commit for a row other than the one copied is ignored. As editingRow goes back to -1
    // below, a repeated commit cannot write the same copy twice.
    if (cell.row != editingRow)
        return;
    // One undo step when the row differs from what it was.
    edits.setRow(cell.row, editing);
    textRow(cell.row);
    editingRow = -1;
    if (changed)
        changed();
}

void PartsListView::onItemSelected(const ListItemChange& change)
{
    RecordListView::onItemSelected(change);
    if (changed)
        changed();
}

void PartsListView::onItemDeselected(const ListItemChange& change)
{
    RecordListView::onItemDeselected(change);
    if (changed)
        changed();
}

// ---- the dialog

PartsListDialog::PartsListDialog(Window* parent, PartsListImport* list, const String& startFolder)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), target(list), folder(startFolder),
      work(list ? *list : PartsListImport())
{
}

PartsListDialog::~PartsListDialog() = default;

// The dialog template holds a placeholder control where the bar belongs; the bar takes its
// rectangle and the placeholder is hidden. The vertical bar gets the row commands, the other one
// the column, import and undo commands.
ToolBar* PartsListDialog::makeBar(int placeholder, int id, bool vertical)
{
    RECT place{};
    HWND spot = GetDlgItem(handle(), placeholder);
    GetWindowRect(spot, &place);
    // GetWindowRect answers screen coordinates, while a child window is placed in the dialog's
    // client coordinates. The RECT is converted as two points.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
    ShowWindow(spot, SW_HIDE);
    auto* made = new ToolBar(this, LayoutRule::constructWithRect(IntRect(place.left, place.top, place.right, place.bottom)),
                             WS_CHILD | WS_VISIBLE, id);
    if (vertical)
        made->setBarOrientation(CCS_VERT);
    made->loadStandardImages();
    const PartsListTool* first = vertical ? PartsListRowTools : PartsListTools;
    const size_t count = vertical ? std::size(PartsListRowTools) : std::size(PartsListTools);
    for (size_t i = 0; i < count; ++i) {
        const PartsListTool& tool = first[i];
        if (!tool.command) {
            made->addSeparator();
            continue;
        }
        made->addButton(tool.command, tool.image, DictionaryText(tool.tip));
        // All buttons share one handler, so a new table entry also needs its case in command().
        onCommand(this, &PartsListDialog::onToolCommand, tool.command);
    }
    return made;
}

int PartsListDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgCaption));
    // Filled before the edit box is bound to it, so the box and the member start with the same
    // text.
    revision = work.list().revision;
    auto* revisionEdit = new EditBox(this, ItemRevision, &revision);
    SetDlgItemTextA(handle(), ItemRevision, revision.c_str());
    bar = makeBar(ItemBar, TopBarId, false);
    rows = makeBar(ItemRowBar, RowBarId, true);
    table = new PartsListView(this, ItemGrid, work);
    // Set once both bars exist. A notification that arrives while the grid is still being
    // constructed finds no callback, and updateBars also checks its pointers.
    table->changed = [this] { updateBars(); };
    auto* label = new DialogItem(this, ItemRevisionLabel);
    // The list takes what the dialog gains; the bars follow its edges, the rest the bottom right.
    const AnchorEntry anchors[] = {
        {bar, 1, 1, 2, 1},
        {rows, 1, 1, 1, 2},
        {table, 1, 1, 2, 2},
        {label, 1, 2, 1, 2},
        {revisionEdit, 1, 2, 1, 2},
        {okButton(), 2, 2, 2, 2},
        {cancelButton(), 2, 2, 2, 2},
        {nullptr, 0, 0, 0, 0},
    };
    anchorChildren(anchors);
    rebuild({});
    return 1;
}

void PartsListDialog::rebuild(const std::vector<int>& selectRows)
{
    table->reload(selectRows);
    updateBars();
}

int PartsListDialog::onToolCommand(WindowMessage& m)
{
    return command(LOWORD(m.wParam));
}

// Answers 0 only for an id it does not know; a refused or cancelled command still answers 1.
int PartsListDialog::command(int id)
{
    // The cell being edited is taken first (a refused value keeps its editor).
    if (!table->closeEditor()) {
        Beep();
        return 1;
    }
    // Selection and row count are read before the switch, because the commands change the list and
    // the rebuild replaces the selection.
    const std::vector<int> selected = table->selectedRows();
    const int rowsNow = work.list().rows.count();
    std::vector<int> keep = selected;
    std::set<int> marksAfter;
    bool keepMarks = false;
    bool done = false;
    switch (id) {
    case CmdUndo: done = work.undo(); break;
    case CmdRedo: done = work.redo(); break;
    case CmdAddRow:
        keep = {work.addRow()};
        done = true;
        break;
    case CmdDeleteRows:
        done = !selected.empty() && work.deleteRows(selected);
        // Selects the row that moves into the gap, or the last one left. Of 5 rows, deleting 1 and
        // 2 gives min(1, 2) = 1; deleting row 4 gives min(4, 3) = 3; deleting all gives min(0, -1)
        // = -1, which reload skips.
        keep = done ? std::vector<int>{std::min(selected.front(), rowsNow - int(selected.size()) - 1)} : selected;
        break;
    case CmdRowUp:
    case CmdRowDown: {
        const int by = id == CmdRowUp ? -1 : 1;
        done = selected.size() == 1 && work.moveRow(selected.front(), by);
        // The selection follows the moved row; a refused move keeps the old one.
        if (done)
            keep = {selected.front() + by};
        break;
    }
    case CmdDeleteColumns: done = work.deleteColumns(table->marks()); break;
    case CmdColumnLeft:
    case CmdColumnRight: {
        const int by = id == CmdColumnLeft ? -1 : 1;
        const PartsListMarks marks = table->marks();
        done = work.moveColumn(marks, by);
        // The mark goes with its column.
        if (done)
            for (int column = 1; column < int(table->gridColumns().size()); ++column)
                if (table->isMarked(column)) {
                    // The grid still has its old columns here, so the new place is worked out: a
                    // mark on column 3 moved right becomes 4.
                    marksAfter.insert(column + by);
                    keepMarks = true;
                }
        break;
    }
    case CmdAddColumn: {
        PartsListColumnDialog ask(this, work.list());
        ask.run(1);
        // Cancelling returns before the rebuild, so grid, selection and marks stay untouched.
        if (!ask.accepted)
            return 1;
        // The typed text is passed both as a number and as text, and addColumn uses the one its
        // kind needs. Text that does not begin with a number gives 0.
        const double number = std::atof(ask.value.c_str());
        done = work.addColumn(ask.kind, number, ask.value.c_str());
        break;
    }
    case CmdImport: {
        const String start = folder.isEmpty() ? String(WorkingFolder()) : folder;
        // Kept in a local string because the filter array below holds a pointer into it.
        String filter(DictionaryText(MsgFilter));
        const char* filters[] = {filter.c_str(), "*.txt;*.csv", nullptr};
        OpenFileDialog ask(this, DictionaryText(MsgImportTitle), start.c_str(), filters);
        const String chosen = ask.fileName();
        if (chosen.isEmpty())
            return 1;
        // importFile rebuilds the grid and reloads the revision itself, so the common ending below
        // is left out.
        importFile(chosen.c_str());
        return 1;
    }
    default: return 0;
    }
    // A refused command still runs through the rebuild, with the earlier selection and marks put
    // back.
    if (!done)
        Beep();
    // Collected before the rebuild, since reload may drop marks.
    std::set<int> before;
    for (int column = 1; column < int(table->gridColumns().size()); ++column)
        if (table->isMarked(column))
            before.insert(column);
    rebuild(keep);
    // A change of the columns leaves no column marked, except a moved one, which keeps its mark.
    if (!done || keepMarks || (id != CmdDeleteColumns && id != CmdAddColumn && id != CmdUndo && id != CmdRedo))
        table->setMarks(keepMarks ? marksAfter : before);
    // setMarks does not report its change, so the buttons set during the rebuild have to be worked
    // out again.
    updateBars();
    // An undo step is a whole list including its revision, so the edit box is filled from the list
    // now restored.
    if (id == CmdUndo || id == CmdRedo) {
        revision = work.list().revision;
        SetDlgItemTextA(handle(), ItemRevision, revision.c_str());
    }
    return 1;
}

int PartsListDialog::importFile(const char* path)
{
    HCURSOR was = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    table->closeEditor();
    const int answer = work.import(path);
    SetCursor(was);
    revision = work.list().revision;
    SetDlgItemTextA(handle(), ItemRevision, revision.c_str());
    // Runs before any message appears and whatever the read answered, so the grid behind the
    // message box shows the copy as it now is.
    rebuild({});
    if (!answer) {
        String text;
        text.format(DictionaryText(MsgUnreadable), path);
        MessageAnswer said;
        ShowMessageBox(said, this, text.c_str(), DictionaryText(MsgCaption), MB_OK | MB_ICONWARNING);
    }
    return answer;
}

void PartsListDialog::updateBars()
{
    // Notifications can arrive while onInit is still creating the controls.
    if (!bar || !rows || !table)
        return;
    const std::vector<int> selected = table->selectedRows();
    const int count = work.list().rows.count();
    const bool one = selected.size() == 1;
    const PartsListMarks marks = table->marks();
    const PartsListImport& list = work.list();
    bool left = false, right = false;
    // The same condition as in PartsListEdits::moveColumn: one marked dimension or option and no
    // extra column. Extra columns have a fixed place.
    if (marks.extras.empty() && marks.dimensions.size() + marks.options.size() == 1) {
        const int index = marks.dimensions.empty() ? marks.options.front() : marks.dimensions.front();
        const int columns = marks.dimensions.empty() ? list.optionColumnCount() : list.dimensionColumnCount();
        // Movement stays within the group. With three dimensions, index 2 can go left (2 > 0) but
        // not right, as 2 + 1 < 3 fails, even if options follow.
        left = index > 0;
        right = index + 1 < columns;
    }
    rows->enableButton(CmdDeleteRows, !selected.empty());
    rows->enableButton(CmdRowUp, one && selected.front() > 0);
    rows->enableButton(CmdRowDown, one && selected.front() + 1 < count);
    bar->enableButton(CmdUndo, work.undoCount() > 0);
    bar->enableButton(CmdRedo, work.redoCount() > 0);
    bar->enableButton(CmdDeleteColumns, !marks.empty());
    bar->enableButton(CmdColumnLeft, left);
    bar->enableButton(CmdColumnRight, right);
}

int PartsListDialog::onUpdate(WindowMessage&)
{
    updateBars();
    return 0;
}

// Answers 0 to accept and 1 to keep the dialog open. The caller's list is touched only at the very
// end, after both checks have passed.
int PartsListDialog::validate()
{
    // A value the editor refuses keeps the dialog open.
    if (table && !table->closeEditor()) {
        Beep();
        return 1;
    }
    if (FormDialog::validate())
        return 1;
    // Must precede finish(), which assigns the whole copy to the target. Written directly into the
    // copy, it makes no undo step.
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
    // The combo gives back the data of the chosen entry, not its position. Positions would not do,
    // as they shift when an extra kind is left out.
    kinds->setByData(true);
    kinds->addString(DictionaryText(MsgDimension), PartsColumnDimension);
    kinds->addString(DictionaryText(MsgOption), PartsColumnOption);
    // Dimensions and options are offered whatever the list holds, since it can have several; an
    // extra kind can be there once.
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
    // Each entry carries its row index, so rows with equal names stay distinct.
    setByData(true);
    fill();
}

// Has to be called again after setList or a change of the rows, because setList just stores the
// pointer. Without a list the combo ends up empty.
void PartsListRowCombo::fill()
{
    clear();
    if (list)
        for (int i = 0; i < list->rows.count(); ++i)
            addString(list->rows.at(i)->name.c_str(), i);
    // Comes last, when the entries the bound row index may refer to are in place.
    load();
}
