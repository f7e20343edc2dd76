/*
 * Edits the diameter table's two sets of rows in grids: segment counts in a modal dialog, end
 * sizes on a property sheet page. Each window fills a table object of its own from the database's,
 * and its grid cells point straight at the numbers inside that copy. So a change to the rows runs
 * in a fixed order: save the grid, change the rows, build the grid again. On OK, validate() copies
 * the rows back into the database's table, puts them in order there and has them saved.
 */
#include "tables/further/DiameterEditors.h"

#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/MessageBox.h"
#include "tables/further/DiameterTable.h"
#include "tables/further/FurtherEditors.h"
#include "tables/materials/GaugeDialog.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

#include <climits>

namespace {

enum : int {
    TextDiameterAtMost = 76, TextDiameterCount = 135, TextDiameterSizes = 148, TextDiameterSegments = 1596,
    TextDiameterDefault = 1604, TextDiameterDeleteRow = 3270, TextDiameterDeleteAsk = 1492,
    TextDiameterDeleteCaption = 268, TextDiameterPrint = 154, TextDiameterFirstSize = 3692
};
// The first of six consecutive bitmap resources, 2000 to 2005, one for each size column.
enum : int { DiameterFirstEndPicture = 2000 };
// The print picture of the program's shared 16 x 16 image list.
constexpr int DiameterPrintImage = 23;
// Ids of entries in a row's parameter list. DiameterTable.cpp defines the same numbers under names
// of its own (Bound, Segments), so the two must be changed together.
enum : int { DiameterBound = 1001, DiameterSegmentCount = 4100 };
// The order here is the order of the size columns in the grid and the printout: grid column 2 + k
// shows entry k, so column 5 (k = 3) shows 16401. The pictures and the heading texts are counted
// by the same k.
constexpr int DiameterSizeIds[6] = {16384, 16385, 16386, 16401, 16402, 16403};

const char* DiameterText(int message)
{
    return TheDictionary().text(message);
}

// The format must take a string, a precision with its double (%.*f) and a closing string, in that
// order, as the arguments are passed unchecked. An answer other than Yes keeps the row.
bool AskDeleteDiameterRow(Window* owner, const char* format, double value)
{
    String question;
    question.format(format, DiameterText(TextDiameterDeleteRow), ShownDecimals(), value,
                    DiameterText(TextDiameterDeleteAsk));
    MessageAnswer answer;
    ShowMessageBox(answer, owner, question.c_str(), DiameterText(TextDiameterDeleteCaption), MB_ICONWARNING | MB_YESNO);
    return answer.answer == IDYES;
}

// Removes row r of the rows after asking (unless quiet); the caller rebuilds its grid. False when kept.
bool RemoveDiameterRow(Window* owner, Multibox* grid, ParameterSet& rows, int r, bool quiet, const char* format)
{
    ParameterList* row = rows.list(r);
    if (!row)
        return false;
    if (!quiet && !AskDeleteDiameterRow(owner, format, row->valueOf(DiameterBound)))
        return false;
    // Pending input is stored and the current cell given up while the row still exists, because
    // the grid's cells point into it. From removeAt on, this row's cells must not be used, which
    // is why the caller rebuilds the grid.
    grid->save();
    grid->setCurrentCell(CellPosition(), false);
    rows.lists.removeAt(r, true);
    return true;
}

// A value entry of the row, made when missing, for a cell to bind to.
double* DiameterValue(ParameterList& row, int id)
{
    if (id == DiameterBound)
        return &row.value(id);
    // The entry is made first because findValue's result is dereferenced without a test. A row
    // just inserted has none of these entries until its cells are built.
    row.ensureValue(id, -1);
    return &row.findValue(id)->value;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Segment counts

DiameterSegmentsDialog::DiameterSegmentsDialog(Window* owner)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), working(std::make_unique<DiameterTable>(false))
{
    // Copying from a null table changes nothing; the normalising that follows then makes an empty
    // set, so buildGrid can dereference segmentRows without a test.
    working->copySegmentRows(DiametersOf(GetDatabase()));
    working->normaliseSegmentRows();
}

// Defined here, where DiameterTable is a complete type: the header just declares it, and the
// unique_ptr needs the full class to delete it.
DiameterSegmentsDialog::~DiameterSegmentsDialog() = default;

int DiameterSegmentsDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DiameterText(TextDiameterSegments));
    ArrangeGridDialog(handle(), false);
    makeRowGrid(this, GridId);
    AddAppMessageHandler(table, this, &DiameterSegmentsDialog::onCellChanged);
    buildGrid();
    centre(true);
    return 1;
}

// Grid row r shows row r of the set. One more row at the end holds the default count, so three
// segment rows give four grid rows, with the default in row 3. Tab numbers run on along each row:
// bound 2r, count 2r + 1, the default last.
void DiameterSegmentsDialog::buildGrid()
{
    beginRows();
    String atMost;
    atMost.format("<=%s", DiameterText(TextDiameterAtMost));
    table->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
    table->columns.insertAt(new MultiboxColumn(40, 1, atMost.c_str()), -1);
    table->columns.insertAt(new MultiboxColumn(40, -1, DiameterText(TextDiameterCount)), -1);
    table->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
    ParameterSet& rows = *working->segmentRows;
    const int n = rows.listCount();
    table->insertRows(0, n + 1);
    int tab = 0;
    for (int r = 0; r < n; ++r) {
        ParameterList& row = *rows.list(r);
        rowButtons(r, 3);
        table->setCell(1, r, new NumberCell(table, DiameterValue(row, DiameterBound), 0, 2147483647.0, 0,
                                            ShownDecimals(), tab++));
        // The lower limit and the step are both 24, so stepping from 24 stays on whole multiples.
        // A count in between, such as 50, would be brought to 48 by normaliseSegmentRows on OK.
        table->setCell(2, r, new SpinIntCell(table, DiameterValue(row, DiameterSegmentCount), 24, INT_MAX,
                                             DiameterTable::SegmentStep, tab++));
    }
    // The default's row passes -1 where the others pass column 3, as it stands for no row of the
    // set that could be deleted.
    rowButtons(n, -1);
    table->setCell(1, n, new LabelCell(table, DiameterText(TextDiameterDefault), -1));
    table->setCell(2, n, new SpinIntCell(table, &working->defaultSegments, 24, INT_MAX, DiameterTable::SegmentStep, tab++));
    endRows(n > 0 ? CellPosition(1, 0) : CellPosition(2, n));
}

// The grid is saved first, as the rebuild makes new cells that read the copy; the new row thus
// also gets a default count typed a moment ago. The row stays where it was inserted until OK sorts
// the rows by bound.
void DiameterSegmentsDialog::insertRow(int r)
{
    table->save();
    ParameterList* row = working->segmentRows->insertList(r);
    row->value(DiameterSegmentCount) = working->defaultSegments;
    buildGrid();
    table->setCurrentCell(CellPosition(1, r), false);
}

bool DiameterSegmentsDialog::deleteRow(int r, bool quiet)
{
    if (!RemoveDiameterRow(this, table, *working->segmentRows, r, quiet, "%s <= %.*f\n\n%s?"))
        return false;
    buildGrid();
    return true;
}

// The row count is read afresh for each message, since insertions and deletions change it. The 3
// is the delete column that buildGrid gives to rowButtons; the two must agree.
int DiameterSegmentsDialog::onCellChanged(WindowMessage& m)
{
    return onRowButton(*this, m, working->segmentRows->listCount(), 3);
}

// A nonzero result from the base class goes back before anything is written. The database's table
// gets the copy's rows first and is normalised afterwards, so rows typed out of order are sorted
// before the save.
int DiameterSegmentsDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    if (DiameterTable* current = DiametersOf(GetDatabase())) {
        current->copySegmentRows(working.get());
        current->normaliseSegmentRows();
        current->save();
    }
    return 0;
}

bool EditDiameterSegments(Window* owner)
{
    return RunModalDialog<DiameterSegmentsDialog>(owner);
}

// ------------------------------------------------------------------------------------------------
// End sizes

DiameterSizesPage::DiameterSizesPage(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DiameterText(TextDiameterSizes)),
      working(std::make_unique<DiameterTable>(false))
{
    working->copySizeRows(DiametersOf(GetDatabase()));
    working->sortSizeRows();
}

// Defined here for the same reason as the dialog's destructor; Bitmap, too, is just declared in
// the header.
DiameterSizesPage::~DiameterSizesPage() = default;

int DiameterSizesPage::onInit(WindowMessage&)
{
    // The page owns the pictures and loads them once, before the first buildGrid: the columns take
    // plain pointers to them, and each rebuild makes new columns from the same six.
    for (int k = 0; k < 6; ++k)
        endPictures[k] = std::make_unique<Bitmap>(ResourceRef(DiameterFirstEndPicture + k));
    makeRowGrid(this, GridId);
    AddAppMessageHandler(table, this, &DiameterSizesPage::onCellChanged);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, PrintId, app ? app->imageList() : nullptr, DiameterPrintImage, false, tips, false);
    // The button sits on the grid's corner, over the grid, which must not paint over it.
    table->addStyle(WS_CLIPSIBLINGS);
    SetWindowPos(GetDlgItem(handle(), PrintId), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    onCommand(this, &DiameterSizesPage::onPrint, PrintId);
    buildGrid();
    return 1;
}

// Nine columns: buttons, the nominal diameter, six sizes and the delete button, whose widths add
// up to 100 (8 + 12 + 6 x 12 + 8). The delete column is therefore 8, the number used in rowButtons
// and onCellChanged.
void DiameterSizesPage::buildGrid()
{
    beginRows();
    table->columns.insertAt(new MultiboxColumn(8, -1, ""), -1);
    table->columns.insertAt(new MultiboxColumn(12, 1, DiameterText(TextDiameterAtMost)), -1);
    // The end forms' pictures stand for the texts, which the headings' tips still show.
    for (int k = 0; k < 6; ++k)
        table->columns.insertAt(
            new MultiboxColumn(12, 0, endPictures[k].get(), false, DiameterText(TextDiameterFirstSize + k)), -1);
    table->columns.insertAt(new MultiboxColumn(8, -1, ""), -1);
    ParameterSet& rows = *working->sizeRows;
    const int n = rows.listCount();
    // The extra row has buttons but no values, so there is a place to add a row at the end or to
    // an empty table.
    table->insertRows(0, n + 1);
    int tab = 0;
    for (int r = 0; r < n; ++r) {
        ParameterList& row = *rows.list(r);
        rowButtons(r, 8);
        table->setCell(1, r, new NumberCell(table, DiameterValue(row, DiameterBound), 0, 2147483646.0, 0,
                                            ShownDecimals(), tab++));
        for (int k = 0; k < 6; ++k)
            table->setCell(2 + k, r, new NumberCell(table, DiameterValue(row, DiameterSizeIds[k]), 0, 2147483646.0, 0,
                                                    ShownDecimals(), tab++));
    }
    rowButtons(n, -1);
    endRows(n > 0 ? CellPosition(1, 0) : CellPosition());
}

// The inserted list has no sizes yet. While buildGrid makes the cells, DiameterValue creates the
// missing entries, so each cell has a number to point at.
void DiameterSizesPage::insertRow(int r)
{
    table->save();
    working->sizeRows->insertList(r);
    buildGrid();
    table->setCurrentCell(CellPosition(1, r), false);
}

bool DiameterSizesPage::deleteRow(int r, bool quiet)
{
    if (!RemoveDiameterRow(this, table, *working->sizeRows, r, quiet, "%s %.*f\n\n%s?"))
        return false;
    buildGrid();
    return true;
}

int DiameterSizesPage::onCellChanged(WindowMessage& m)
{
    return onRowButton(*this, m, working->sizeRows->listCount(), 8);
}

// Reads the copy, not the grid, so input still in a cell is missing unless the grid was saved
// first, as onPrint does. Seven columns of 14.28 percent make 99.96 percent of the width.
PrintedTableRecord DiameterSizesPage::printout() const
{
    PrintedTableRecord out;
    out.block.widthPercent = std::vector<double>(7, 14.28);
    std::vector<String> heading = {String(DiameterText(TextDiameterAtMost))};
    for (int k = 0; k < 6; ++k)
        heading.push_back(String(DiameterText(TextDiameterFirstSize + k)));
    out.block.rows.push_back(std::move(heading));
    const int decimals = ShownDecimals();
    for (int r = 0; r < working->sizeRows->listCount(); ++r) {
        const ParameterList& row = *working->sizeRows->list(r);
        std::vector<String> cells;
        String text;
        text.format("%.*f", decimals, row.valueOf(DiameterBound));
        cells.push_back(text);
        for (int id : DiameterSizeIds) {
            text.format("%.*f", decimals, row.valueOf(id));
            cells.push_back(text);
        }
        out.block.rows.push_back(std::move(cells));
    }
    return out;
}

int DiameterSizesPage::onPrint(WindowMessage&)
{
    table->save();
    ShowTableRecords(topLevelWindow(), DiameterText(TextDiameterSizes), {printout()});
    return 1;
}

// Nothing is written when the base class refuses. The sort follows the copying because
// copySizeRows takes the rows in the order they had in the grid, which may be the order of
// insertion.
int DiameterSizesPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    if (DiameterTable* current = DiametersOf(GetDatabase())) {
        current->copySizeRows(working.get());
        current->sortSizeRows();
        if (MayChangeTables())
            current->save();
    }
    return 0;
}
