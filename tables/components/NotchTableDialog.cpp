/*
 * Edits profile notches in a private copy of the notch table and hands the copy to the database
 * when the sheet is accepted. The constructor fills the copy, onInit builds the controls, and
 * selectNotch binds the angles, the seam and the step cells straight to the fields of the current
 * record. storeEditor carries what was typed into that record, so it has to run before another
 * record becomes current; validate then assigns the copy to the database's table and saves it. The
 * flag updating keeps the notch, seam and angle handlers quiet while code fills the controls, and
 * shown holds storeEditor back until onInit is done. Step cells hold addresses of vector elements,
 * so the grid is rebuilt whenever a step is inserted or removed.
 */
#include "tables/components/NotchTableDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/LayoutRule.h"
#include "tables/components/NotchPreview.h"
#include "tables/components/SeamPickers.h"
#include "tables/components/SeamTable.h"

#include <windows.h>

#include <algorithm>

namespace {

// Message numbers for NotchText; the wording itself comes from the dictionary.
enum : int {
    TextNotchPageCaption = 1163, TextNotchSideM = 175, TextNotchSideF = 176, TextNotchX = 169, TextNotchY = 170,
    TextNotchDeleteStep = 1142, TextNotchCannotUndo = 267, TextNotchDeleteCaption = 268, TextNotchCopyAsk = 1164,
    TextNotchCopyCaption = 1165, TextNotchCopyOf = 1136, TextNotchDelete = 1166, TextNotchClearAsk = 4682,
    TextNotchClearCaption = 274, TextNotchOrigin = 1910, TextNotchPrintAll = 8734, TextNotchProfile = 8735,
    TextNotchName = 8736, TextNotchSeam = 1953, TextNotchSlit = 1175, TextNotchRelief = 1956, TextNotchYes = 66,
    TextNotchNo = 65
};
// Bitmap resources for the grid's buttons, unlike the numbers below, which pick images from the
// application's image list.
enum : int { NotchInsertBitmap = 2007, NotchDeleteBitmap = 2008 };
enum : int { NotchImageNew = 16, NotchImageDelete = 10, NotchImageClear = 37, NotchImagePrint = 23 };
// The x and y cells take this limit with either sign, so steps may have negative coordinates.
constexpr double NotchStepLimit = 2147483646.0;

const char* NotchText(int message)
{
    return TheDictionary().text(message);
}

// The page asks for the right anew at each use, while the grid page keeps the answer it was given
// when onInit made it.
bool NotchMayChange()
{
    return UserHasRights(RightChangeTables);
}

// The seam stays the seam table's own; the result is null only when the database has no seam
// table.
const Seam* NotchSeamOf(const Notch& notch)
{
    const SeamTable* seams = SeamsOf(GetDatabase());
    return seams ? &seams->record(notch.seam) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The step grid

NotchProfilePage::NotchProfilePage(Multibox* grid, bool change) : GridEditor(grid, false), mayChange(change)
{
    setCaptions(NotchText(TextNotchProfile), "");
    // Both images must exist before fillRows runs, because the button cells receive plain pointers
    // to them.
    insertImage = std::make_unique<Bitmap>(ResourceRef(NotchInsertBitmap));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(NotchDeleteBitmap));
}

// The body runs before the members are destroyed, so the cells go while the strings and images
// they point at still exist.
NotchProfilePage::~NotchProfilePage()
{
    // The cells point at the page's row numbers, images and the notch's steps.
    if (gridWindow && shownState() != NotShown)
        gridWindow->clear();
}

// Only the pointer changes here. The grid keeps its old cells until the caller detaches, binds and
// shows again, as selectNotch does.
void NotchProfilePage::setNotch(Notch* notch)
{
    edited = notch;
}

// Without a notch the page counts as unbound, and fillRows then makes no rows.
int NotchProfilePage::bind()
{
    setBound(edited != nullptr);
    return isBound();
}

// Needs a notch: edited is not checked here, so callers test it first. A side other than 0 means
// side F.
std::vector<Point3>& NotchProfilePage::steps(int side) const
{
    return side == 0 ? edited->profileM : edited->profileF;
}

// The columns must be added in the order of the Column constants, five for each side, because
// cellChanged works out side and meaning from the column number alone. The side's name stands over
// its row numbers.
void NotchProfilePage::buildColumns()
{
    for (int side = 0; side < 2; ++side) {
        const char* heading = NotchText(side == 0 ? TextNotchSideM : TextNotchSideF);
        gridWindow->columns.insertAt(new MultiboxColumn(5, 0, ""), -1);
        gridWindow->columns.insertAt(new MultiboxColumn(10, -1, heading), -1);
        gridWindow->columns.insertAt(new MultiboxColumn(15, 1, NotchText(TextNotchX)), -1);
        gridWindow->columns.insertAt(new MultiboxColumn(15, 1, NotchText(TextNotchY)), -1);
        gridWindow->columns.insertAt(new MultiboxColumn(5, 0, ""), -1);
    }
}

// The longer side sets the number of rows, plus one for the last insert button. With 3 steps on
// side M, 5 on side F and the right to change, there are 6 rows; side M's extra button is in row
// 3, side F's in row 5.
int NotchProfilePage::fillRows()
{
    if (!edited)
        return 0;
    const int extra = mayChange ? 1 : 0;
    const int counts[2] = {int(edited->profileM.size()), int(edited->profileF.size())};
    const int rows = std::max(counts[0], counts[1]) + extra;
    // The labels of the last filling point into these strings, so those cells must be gone by now;
    // rebuild and selectNotch detach the grid first.
    rowNumbers.deleteAllObjects();
    gridWindow->insertRows(0, rows);
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    for (int side = 0; side < 2; ++side) {
        const int first = side * ColumnsPerSide;
        // Tab numbers run down one side before the other: the third step of side M gets 4 and 5,
        // the first step of side F 10000 and 10001. The ranges stay apart up to 5000 steps on side
        // M.
        int tab = side == 0 ? 0 : SideFTabs;
        std::vector<Point3>& shown = steps(side);
        for (int row = 0; row < counts[side]; ++row) {
            if (mayChange) {
                gridWindow->setCell(first + ColumnInsert, row, new ButtonCell(gridWindow, insertImage.get(), false));
                gridWindow->setCell(first + ColumnDelete, row, new ButtonCell(gridWindow, deleteImage.get(), false));
            }
            auto* number = new String;
            number->format("%i", row + 1);
            rowNumbers.insertAt(number, -1);
            gridWindow->setCell(first + ColumnNumber, row, new LabelCell(gridWindow, number->c_str(), -1));
            // The cell edits the step in place through its address. Inserting or erasing in the
            // vector can move the steps, after which these cells must be replaced.
            gridWindow->setCell(first + ColumnX, row,
                                new NumberCell(gridWindow, &shown[size_t(row)].x, -NotchStepLimit, NotchStepLimit, 0,
                                               decimals, tab++));
            gridWindow->setCell(first + ColumnY, row,
                                new NumberCell(gridWindow, &shown[size_t(row)].y, -NotchStepLimit, NotchStepLimit, 0,
                                               decimals, tab++));
        }
        // This button sits one row below the side's last step; pressing it calls insertStep with
        // row equal to the number of steps, which appends. A side without steps gets it in row 0.
        if (mayChange)
            gridWindow->setCell(first + ColumnInsert, counts[side],
                                new ButtonCell(gridWindow, insertImage.get(), false));
    }
    gridWindow->setReadOnly(!mayChange);
    // The count leaves out the extra button row, while the returned number includes it.
    count = std::max(counts[0], counts[1]);
    return rows;
}

// Replaces all cells after the step vectors changed. A currentRow of -1, or one past the side's
// steps, sets no current cell.
void NotchProfilePage::rebuild(int side, int currentRow)
{
    // Read before detach, so that the grid comes back in the same mode, read-only or editable.
    const int state = shownState();
    // Drawing is off while the cells are swapped, so the half-built grid is not painted. Turning
    // it on again does not repaint by itself, hence the refresh at the end.
    SendMessageA(gridWindow->handle(), WM_SETREDRAW, FALSE, 0);
    detach();
    if (state == ShownReadOnly)
        showReadOnly();
    else
        show();
    SendMessageA(gridWindow->handle(), WM_SETREDRAW, TRUE, 0);
    if (currentRow >= 0 && currentRow < int(steps(side).size()))
        gridWindow->setCurrentCell(CellPosition(side * ColumnsPerSide + ColumnX, currentRow), false);
    gridWindow->layout();
    gridWindow->refresh();
}

// A row equal to the number of steps is allowed and appends. With 3 steps and row 1, the new step
// takes row 1 and the old rows 1 and 2 become 2 and 3.
int NotchProfilePage::insertStep(int side, int row)
{
    if (!edited || !mayChange || row < 0 || row > int(steps(side).size()))
        return 0;
    // Typed values have to reach the steps while the cells' addresses still fit; after the
    // insertion they may not.
    gridWindow->save();
    steps(side).insert(steps(side).begin() + row, Point3());
    rebuild(side, row);
    return 1;
}

// Unlike insertStep, this refuses the row below the last step, as there is nothing to remove. The
// question shows the row counted from 1, as the grid does.
int NotchProfilePage::removeStep(int side, int row, bool quiet)
{
    if (!edited || !mayChange || row < 0 || row >= int(steps(side).size()))
        return 0;
    if (!quiet) {
        String question;
        question.format("%s %i (%s)\n\n%s?", NotchText(TextNotchDeleteStep), row + 1,
                        NotchText(side == 0 ? TextNotchSideM : TextNotchSideF), NotchText(TextNotchCannotUndo));
        if (FoundationMessage(question.c_str(), NotchText(TextNotchDeleteCaption), HookYesNo | HookIconWarning) !=
            AnswerYes)
            return 0;
    }
    gridWindow->save();
    // No cell may stay current while the step it belongs to is erased.
    gridWindow->setCurrentCell(CellPosition(), false);
    steps(side).erase(steps(side).begin() + row);
    rebuild(side, -1);
    return 1;
}

// Turns a grid position into side and kind of cell: column 7 is side 1 and ColumnX, thus the x of
// side F. The row number column and columns past side F give NoticeNothing.
int NotchProfilePage::cellChanged(int column, int row, bool quiet)
{
    if (!edited || row < 0 || column < 0)
        return NoticeNothing;
    const int side = column / ColumnsPerSide;
    const int within = column % ColumnsPerSide;
    if (side > 1)
        return NoticeNothing;
    switch (within) {
    case ColumnInsert: return insertStep(side, row) ? NoticeInserted : NoticeNothing;
    case ColumnDelete: return removeStep(side, row, quiet) ? NoticeRemoved : NoticeNothing;
    case ColumnX:
    case ColumnY:
        // The shorter side has no value cells beside the longer side's last rows, nor does the row
        // with only an insert button.
        if (row >= int(steps(side).size()))
            return NoticeNothing;
        if (MultiboxCell* cell = gridWindow->cell(column, row))
            cell->save();
        return NoticeStored;
    default: return NoticeNothing;
    }
}

// ------------------------------------------------------------------------------------------------
// The printout

void PrintNotch(TablePrintout& out, const Notch& notch, const SeamTable* seams)
{
    // Without a seam table the name falls back to a dictionary text, and the picture below is
    // drawn with a null seam.
    const String seamName = seams ? seams->record(notch.seam).name : String(NotchText(38));
    out.printf("\n%s: %s", NotchText(TextNotchName), notch.name.c_str());
    out.printf("\n%s: %s", NotchText(TextNotchSeam), seamName.c_str());
    out.printf(", %s: %s", NotchText(TextNotchSideM), DisplayNumber(notch.angleM).c_str());
    out.printf(", %s: %s\n\n", NotchText(TextNotchSideF), DisplayNumber(notch.angleF).c_str());
    out.picture(NotchPictureItem::HeightMm, NotchPictureItem(notch, seams ? &seams->record(notch.seam) : nullptr));
    auto yesNo = [](bool on) { return String(NotchText(on ? TextNotchYes : TextNotchNo)); };
    TablePrintGrid options;
    options.widthPercent = {30, 20, 20};
    options.rows.push_back({String(), String(NotchText(TextNotchSideM)), String(NotchText(TextNotchSideF))});
    // Each side stores one option number: 1 prints yes for the slit, 2 yes for the relief, and
    // another value no for both, so the two rows can't both say yes for one side.
    options.rows.push_back({String(NotchText(TextNotchSlit)), yesNo(notch.optionM == 1), yesNo(notch.optionF == 1)});
    options.rows.push_back({String(NotchText(TextNotchRelief)), yesNo(notch.optionM == 2), yesNo(notch.optionF == 2)});
    out.grid(std::move(options));
    out.printf("\n");
    TablePrintGrid steps;
    steps.widthPercent = {16, 16, 16, 16, 16, 16};
    steps.rows.push_back({String(NotchText(TextNotchSideM)), String(NotchText(TextNotchX)), String(NotchText(TextNotchY)),
                          String(NotchText(TextNotchSideF)), String(NotchText(TextNotchX)),
                          String(NotchText(TextNotchY))});
    const size_t rows = std::max(notch.profileM.size(), notch.profileF.size());
    for (size_t i = 0; i < rows; ++i) {
        // Each row has three cells for side M and three for side F, starting at 3 * side. With 2
        // steps on M and 4 on F, the last two rows leave the first three cells empty.
        std::vector<String> row(6);
        for (int side = 0; side < 2; ++side) {
            const std::vector<Point3>& profile = side == 0 ? notch.profileM : notch.profileF;
            if (i >= profile.size())
                continue;
            row[size_t(3 * side)].format("%i", int(i + 1));
            row[size_t(3 * side + 1)] = DisplayNumber(profile[i].x);
            row[size_t(3 * side + 2)] = DisplayNumber(profile[i].y);
        }
        steps.rows.push_back(std::move(row));
    }
    out.grid(std::move(steps));
    out.pageBreak(1);
}

// ------------------------------------------------------------------------------------------------
// The page

NotchTableDialog::NotchTableDialog(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), NotchText(TextNotchPageCaption))
{
    // Made first, so that the copy has the built-in notches even when the database has no notch
    // table to assign from.
    working.createBuiltIns();
    if (const NotchTable* current = NotchesOf(GetDatabase()))
        working.assign(*current);
    selected = working.firstUsedIndex();
}

NotchTableDialog::~NotchTableDialog()
{
    // The grid's cells point at the page's images and the copy's steps.
    steps.reset();
}

int NotchTableDialog::onInit(WindowMessage&)
{
    const bool mayChange = NotchMayChange();
    // Without an application object the buttons are made with a null image list.
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    new ImageButton(this, ItemNew, images, NotchImageNew, false, nullptr, false);
    new ImageButton(this, ItemDelete, images, NotchImageDelete, false, nullptr, false);
    new ImageButton(this, ItemClearOrigin, images, NotchImageClear, false, nullptr, false);
    new ImageButton(this, ItemPrint, images, NotchImagePrint, false, nullptr, false);
    // The list is bound to selected: load shows that index and save writes the chosen one back to
    // it.
    notches = new NotchComboBox(this, ItemNotches, &selected, &working, false, false, false);
    notches->onSelect(this, &NotchTableDialog::onNotchChosen);
    // Seam and angles start out on the stand-by fields noSeam and noAngle; selectNotch binds them
    // to a record later.
    seams = new SeamComboBox(this, ItemSeam, &noSeam, nullptr, true, 0, -1);
    seams->onSelect(this, &NotchTableDialog::onSideChanged);
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    angleM = new NumberEdit(this, ItemAngleM, &noAngle, 0, decimals, 1, 179);
    angleF = new NumberEdit(this, ItemAngleF, &noAngle, 0, decimals, 1, 179);
    angleM->onChange(this, &NotchTableDialog::onSideChanged);
    angleF->onChange(this, &NotchTableDialog::onSideChanged);
    // The order matters: box k belongs to options[k], and both selectNotch and storeEditor read 0
    // and 1 as slit and relief of side M, 2 and 3 as those of side F.
    const int boxIds[4] = {ItemSlitM, ItemReliefM, ItemSlitF, ItemReliefF};
    for (int k = 0; k < 4; ++k) {
        boxes[k] = new CheckBox(this, boxIds[k], &options[k]);
        onCommand(this, &NotchTableDialog::onOption, boxIds[k]);
    }
    onCommand(this, &NotchTableDialog::onNew, ItemNew);
    onCommand(this, &NotchTableDialog::onDelete, ItemDelete);
    onCommand(this, &NotchTableDialog::onClear, ItemClearOrigin);
    onCommand(this, &NotchTableDialog::onPrint, ItemPrint);

    HWND area = GetDlgItem(handle(), ItemPreviews);
    RECT box{};
    GetWindowRect(area, &box);
    // Two points are converted at once, the corners of the rectangle, from screen to page
    // coordinates. The control itself only marks the area and is hidden.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&box), 2);
    ShowWindow(area, SW_HIDE);
    // Whole-number division gives side F the odd pixel: from 10 to 111 the middle is 60, so the
    // previews are 50 and 51 wide.
    const int middle = (box.left + box.right) / 2;
    previewM = new NotchPreviewView(this, LayoutRule::constructWithRect(IntRect(box.left, box.top, middle, box.bottom)), 0);
    previewF = new NotchPreviewView(this, LayoutRule::constructWithRect(IntRect(middle, box.top, box.right, box.bottom)), 1);
    for (NotchPreviewView* view : {previewM, previewF}) {
        const IntRect r = view->layoutRule()->rectangle();
        MoveWindow(view->handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        ShowWindow(view->handle(), SW_SHOWNA);
    }

    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &NotchTableDialog::onCellChanged);
    steps = std::make_unique<NotchProfilePage>(table, mayChange);
    refillNotches(selected);
    selectNotch(workingNotch(selected));
    // Set last, because storeEditor reads the controls back and must not do so before they have
    // been loaded.
    shown = true;
    return 1;
}

// The cast is needed because NotchTable has its own recordOrNull, which hides the base's and gives
// only const records.
Notch* NotchTableDialog::workingNotch(int index)
{
    // The slots' records only: the built-in notches are the copy's own and never edited.
    return static_cast<RecordTable<Notch>&>(working).recordOrNull(index);
}

// selected is set before load, which shows it in the list. The current notch is left alone, so
// callers go on with selectNotch.
void NotchTableDialog::refillNotches(int select)
{
    updating = true;
    selected = select;
    notches->fill();
    notches->load();
    EnableWindow(notches->handle(), working.count(false) > 0);
    updating = false;
}

// Makes the notch current, or none for null, and points the grid and the controls at it. What was
// typed for the former notch is not stored here; callers run storeEditor beforehand.
void NotchTableDialog::selectNotch(Notch* notch)
{
    updating = true;
    // An empty record is treated like no notch at all.
    if (notch && notch->kind == NotchNone)
        notch = nullptr;
    current = notch;
    // The new notch is set before bind, which looks at it, and the old cells are detached before
    // show makes new ones.
    steps->setNotch(notch);
    steps->detach();
    steps->bind();
    if (NotchMayChange())
        steps->show();
    else
        steps->showReadOnly();
    if (notch) {
        // This changes the record in the copy, not just the display: an angle of 0 becomes 90 as
        // soon as the notch is selected, while 45 stays.
        if (notch->angleM < 1)
            notch->angleM = 90;
        if (notch->angleF < 1)
            notch->angleF = 90;
        angleM->bindDouble(&notch->angleM);
        angleF->bindDouble(&notch->angleF);
        seams->bindInt(&notch->seam);
        options[0] = notch->optionM == 1;
        options[1] = notch->optionM == 2;
        options[2] = notch->optionF == 1;
        options[3] = notch->optionF == 2;
    } else {
        // Back to the page's own fields, so that no control keeps an address inside a record that
        // may be about to be deleted.
        angleM->bindDouble(&noAngle);
        angleF->bindDouble(&noAngle);
        seams->bindInt(&noSeam);
        std::fill(std::begin(options), std::end(options), 0);
    }
    angleM->load();
    angleF->load();
    seams->load();
    for (CheckBox* box : boxes)
        box->load();
    String origin;
    if (notch && !notch->origin.isEmpty())
        origin.format("%s: %s", NotchText(TextNotchOrigin), notch->origin.c_str());
    SetDlgItemTextA(handle(), ItemOrigin, origin.c_str());
    enableControls();
    updating = false;
    // Called on every selection, also with no notch, where it empties the previews.
    refreshPreviews();
}

void NotchTableDialog::enableControls()
{
    const bool mayChange = NotchMayChange();
    // Angles can be edited only with a seam chosen; a seam number of 0 means none. Printing needs
    // a notch but not the right to change.
    const bool withSeam = current && current->seam > 0;
    EnableWindow(angleM->handle(), mayChange && withSeam);
    EnableWindow(angleF->handle(), mayChange && withSeam);
    angleM->setReadOnly(!mayChange);
    angleF->setReadOnly(!mayChange);
    EnableWindow(seams->handle(), mayChange && current);
    for (CheckBox* box : boxes)
        EnableWindow(box->handle(), mayChange && current);
    EnableWindow(GetDlgItem(handle(), ItemPrint), current != nullptr);
    EnableWindow(GetDlgItem(handle(), ItemNew), mayChange);
    EnableWindow(GetDlgItem(handle(), ItemDelete), mayChange && current);
    EnableWindow(GetDlgItem(handle(), ItemClearOrigin), mayChange && current && !current->origin.isEmpty());
}

// Writes the grid, the angles, the seam and the options into the current record of the copy.
// Without the right to change, validate leaves the database's table as it was.
void NotchTableDialog::storeEditor()
{
    if (!current || !shown)
        return;
    steps->save();
    angleM->save();
    angleF->save();
    seams->save();
    for (int k = 0; k < 4; ++k)
        options[k] = IsDlgButtonChecked(handle(), boxes[k]->controlId()) == BST_CHECKED;
    // Folds two boxes into one number: slit gives 1, relief alone 2, neither 0. Slit would win if
    // both were checked.
    current->optionM = options[0] ? 1 : options[1] ? 2 : 0;
    current->optionF = options[2] ? 1 : options[3] ? 2 : 0;
}

// Both previews get the same extent, worked out from the whole notch, so the sides can be compared
// in size.
void NotchTableDialog::refreshPreviews()
{
    if (!previewM || !previewF)
        return;
    if (!current) {
        for (NotchPreviewView* view : {previewM, previewF}) {
            view->setNotch(nullptr, nullptr);
            InvalidateRect(view->handle(), nullptr, TRUE);
        }
        return;
    }
    const Seam* seam = NotchSeamOf(*current);
    const Extent box = NotchPreviewExtent(*current, seam);
    for (NotchPreviewView* view : {previewM, previewF}) {
        view->setNotch(current, seam);
        view->showExtent(box);
    }
}

int NotchTableDialog::onNotchChosen(WindowMessage&)
{
    if (updating)
        return 0;
    // The order is fixed: store first, while current is still the old notch, then let the list
    // write the new index to selected, then select by it.
    storeEditor();
    notches->save();
    selectNotch(workingNotch(selected));
    return 1;
}

int NotchTableDialog::onSideChanged(WindowMessage&)
{
    if (updating || !current)
        return 0;
    // The values are stored before enableControls and refreshPreviews, which both read them from
    // the record: choosing a seam enables the angle fields at once.
    seams->save();
    angleM->save();
    angleF->save();
    enableControls();
    refreshPreviews();
    return 1;
}

int NotchTableDialog::onOption(WindowMessage& m)
{
    // The low word of a command message is the control's id. The last branch is left for side F's
    // relief, whose partner is its slit.
    const int id = LOWORD(m.wParam);
    // Slit and relief of one side exclude each other; both may be off.
    const int partner = id == ItemSlitM ? ItemReliefM : id == ItemReliefM ? ItemSlitM : id == ItemSlitF ? ItemReliefF
                                                                                                  : ItemSlitF;
    if (IsDlgButtonChecked(handle(), id) == BST_CHECKED)
        CheckDlgButton(handle(), partner, BST_UNCHECKED);
    storeEditor();
    return 1;
}

int NotchTableDialog::onCellChanged(WindowMessage& m)
{
    if (!current)
        return 0;
    // The message carries the column in wParam and the row in lParam. After an inserted or removed
    // step the grid has already been rebuilt on return.
    const int did = steps->cellChanged(int(m.wParam), int(m.lParam));
    if (did != NotchProfilePage::NoticeNothing)
        refreshPreviews();
    return did != NotchProfilePage::NoticeNothing ? 1 : 0;
}

int NotchTableDialog::newNotch(bool quiet, bool copy)
{
    if (!NotchMayChange())
        return 0;
    // Stored first, so that a copy takes over what was typed last.
    storeEditor();
    auto* made = new Notch("", NotchProfile, 0, 90, 90);
    if (current) {
        bool take = copy;
        // When the user is asked, the answer replaces the copy argument. Without a current notch
        // there is no question, and the new notch starts unnamed, without seam and with both
        // angles 90.
        if (!quiet) {
            String question;
            question.format("%s \"%s\"?", NotchText(TextNotchCopyAsk), current->name.c_str());
            take = FoundationMessage(question.c_str(), NotchText(TextNotchCopyCaption), HookYesNo | HookIconQuestion) ==
                   AnswerYes;
        }
        if (take) {
            made->assign(*current);
            made->name.format("%s %s", NotchText(TextNotchCopyOf), current->name.c_str());
            // The copy gets a name of its own and does not keep the origin of the notch it was
            // made from.
            made->origin = String();
        }
    }
    // The record lives on in the working copy and is not freed here; the slot number returned
    // selects it in the list.
    const int slot = working.add(made);
    refillNotches(slot);
    selectNotch(made);
    return slot;
}

bool NotchTableDialog::deleteNotch(bool quiet)
{
    if (!NotchMayChange() || !current)
        return false;
    storeEditor();
    if (!quiet) {
        String question;
        question.format("%s \"%s\"\n\n%s", NotchText(TextNotchDelete), current->name.c_str(),
                        NotchText(TextNotchCannotUndo));
        if (FoundationMessage(question.c_str(), NotchText(TextNotchDeleteCaption), HookYesNo | HookIconWarning) !=
            AnswerYes)
            return false;
    }
    // Looked up by the record's address, not by selected; 0 means it is not in the table.
    const int index = working.indexOf(current);
    if (index <= 0)
        return false;
    // The item below the deleted one becomes current, the one above for the last.
    const int at = notches->findData(index);
    // Worked out before the list is refilled. With the indices 3, 5 and 8 listed, deleting 5 leads
    // to 8, deleting 8 leads to 5, and deleting the only item leaves 0.
    int next = 0;
    if (at >= 0 && at + 1 < notches->count())
        next = int(notches->itemData(at + 1));
    else if (at > 0)
        next = int(notches->itemData(at - 1));
    // The grid and the controls must let go of the record before remove deletes it.
    selectNotch(nullptr);
    working.remove(index);
    refillNotches(next);
    selectNotch(workingNotch(next));
    return true;
}

// Empties the origin in the copy only; the database's table gets the change in validate. False
// when there was nothing to clear or the user declined.
bool NotchTableDialog::clearOrigin(bool quiet)
{
    if (!NotchMayChange() || !current || current->origin.isEmpty())
        return false;
    if (!quiet &&
        FoundationMessage(NotchText(TextNotchClearAsk), NotchText(TextNotchClearCaption), HookYesNo | HookIconWarning) !=
            AnswerYes)
        return false;
    current->origin = String();
    SetDlgItemTextA(handle(), ItemOrigin, "");
    enableControls();
    return true;
}

void NotchTableDialog::fillPrintout(TablePrintout& out, bool all)
{
    const SeamTable* seamTable = SeamsOf(GetDatabase());
    if (!all) {
        if (current)
            PrintNotch(out, *current, seamTable);
        return;
    }
    // Goes through the slots in index order and skips the empty ones, so gaps left by deleted
    // notches don't print.
    for (int i = 1; i <= working.count(true); ++i)
        if (const Notch* notch = working.recordOrNull(i); notch && notch->kind != NotchNone)
            PrintNotch(out, *notch, seamTable);
}

void NotchTableDialog::print(bool quiet, bool all)
{
    storeEditor();
    if (!current)
        return;
    // With fewer than two notches there is no question, and just the current one prints, even if
    // all was set.
    bool every = all;
    if (working.count(false) < 2)
        every = false;
    else if (!quiet)
        every = FoundationMessage(NotchText(TextNotchPrintAll), NotchText(TextNotchPageCaption),
                                  HookYesNo | HookIconQuestion) == AnswerYes;
    TablePrintout out(NotchText(TextNotchPageCaption));
    beginWait();
    fillPrintout(out, every);
    endWait();
    ShowTablePrintout(this, out);
}

int NotchTableDialog::onNew(WindowMessage&)
{
    newNotch(false, false);
    return 1;
}

int NotchTableDialog::onDelete(WindowMessage&)
{
    deleteNotch(false);
    return 1;
}

int NotchTableDialog::onClear(WindowMessage&)
{
    clearOrigin(false);
    return 1;
}

int NotchTableDialog::onPrint(WindowMessage&)
{
    print(false, false);
    return 1;
}

int NotchTableDialog::onSetActive()
{
    const int answer = CaptionedDialog::onSetActive();
    // The page can be activated before onInit has made the seam list. The refill runs under
    // updating, so that onSideChanged ignores notices from it, and the previews then look up the
    // seam again.
    if (seams) {
        updating = true;
        seams->fill();
        seams->load();
        updating = false;
        refreshPreviews();
    }
    return answer;
}

int NotchTableDialog::onKillActive(int direction)
{
    // Leaving the page stores the edits in the copy, so they are still there on return; the
    // database's table is not touched.
    storeEditor();
    return CaptionedDialog::onKillActive(direction);
}

int NotchTableDialog::validate()
{
    // A nonzero answer from the base class refuses the sheet's closing and is passed on before
    // anything is stored.
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    storeEditor();
    // 0 accepts the page: without the right to change, the sheet still closes but the table and
    // its file stay as they were.
    if (!NotchMayChange())
        return 0;
    // Without a notch table in the database the copy is dropped and the page is still accepted.
    if (NotchTable* target = NotchesOf(GetDatabase())) {
        target->assign(working);
        target->save();
    }
    return 0;
}
