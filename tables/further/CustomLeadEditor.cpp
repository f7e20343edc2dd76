/*
 * Edits the elements of a custom lead as grid rows, one per line or arc, with buttons that insert
 * and delete. The number and check cells write directly into the lead's segments, which are
 * rebuilt from the lead whenever the rows are filled. Inserting or removing an element therefore
 * saves the grid, changes the lead and builds the grid anew through rebuildGrid. cellChanged is
 * where the grid's column and row become one of these actions, and its notice tells the caller
 * what happened. Without the right to change, the buttons are left out and the grid is read-only.
 */
#include "tables/further/CustomLeadEditor.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "geometry/ArcElement.h"
#include "geometry/LineElement.h"
#include "tables/machines/CustomLead.h"

#include <windows.h>

namespace {

// Two kinds of number share this list: the Image entries are bitmap resources, the others are
// dictionary texts.
enum : int {
    LeadEditorCaption = 3392,
    LeadEditorNumberTitle = 2098,
    LeadEditorKindTitle = 2455,
    LeadEditorLineText = 2426,
    LeadEditorArcText = 2428,
    LeadEditorFirstTitle = 130,
    LeadEditorSecondTitle = 1699,
    LeadEditorThirdTitle = 1698,
    LeadEditorImageDelete = 2008,
    LeadEditorImageInsertLine = 2081,
    LeadEditorImageInsertArc = 2082,
    LeadEditorImageDirectionOff = 2083,
    LeadEditorImageDirectionOn = 2084
};

constexpr double LeadValueLimit = 2147483646.0;

// The units report two counts; the number cells use the second, the precision, and the first is
// dropped.
int LeadEditorDecimals()
{
    int shown = 0, precision = 0;
    CurrentUnits().decimals(&shown, &precision);
    return precision;
}

}  // namespace

CustomLeadEditor::CustomLeadEditor(Multibox* grid, bool mayChange) : GridEditor(grid, false), mayChange(mayChange)
{
    Dictionary& dictionary = TheDictionary();
    setCaptions(dictionary.text(LeadEditorCaption), "");
    lineText = dictionary.text(LeadEditorLineText);
    arcText = dictionary.text(LeadEditorArcText);
    insertLineImage = std::make_unique<Bitmap>(ResourceRef(LeadEditorImageInsertLine));
    insertArcImage = std::make_unique<Bitmap>(ResourceRef(LeadEditorImageInsertArc));
    directionOff = std::make_unique<Bitmap>(ResourceRef(LeadEditorImageDirectionOff));
    directionOn = std::make_unique<Bitmap>(ResourceRef(LeadEditorImageDirectionOn));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(LeadEditorImageDelete));
}

CustomLeadEditor::~CustomLeadEditor()
{
    // The cells point at the editor's texts and images.
    if (gridWindow && shownState() != NotShown)
        gridWindow->clear();
}

// Only remembers the lead; rows already on show are not rebuilt here.
void CustomLeadEditor::setLead(CustomLead* lead)
{
    edited = lead;
}

// Without a lead the editor counts as unbound.
int CustomLeadEditor::bind()
{
    setBound(edited != nullptr);
    return isBound();
}

void CustomLeadEditor::buildColumns()
{
    Dictionary& dictionary = TheDictionary();
    struct ColumnPlan {
        double width;
        int alignment;
        int title;
    };
    // Title 0 stands for a column without a heading, as for the button columns, and is never
    // looked up in the dictionary.
    const ColumnPlan plan[ColumnCount] = {{5, 0, 0},
                                          {5, 0, 0},
                                          {10, -1, LeadEditorNumberTitle},
                                          {18, -1, LeadEditorKindTitle},
                                          {15, 1, LeadEditorFirstTitle},
                                          {18, 1, LeadEditorSecondTitle},
                                          {18, 1, LeadEditorThirdTitle},
                                          {5, 0, 0},
                                          {5, 0, 0}};
    for (const ColumnPlan& c : plan)
        gridWindow->columns.insertAt(
            new MultiboxColumn(c.width, c.alignment, c.title ? dictionary.text(c.title) : ""), -1);
}

int CustomLeadEditor::fillRows()
{
    if (!edited)
        return 0;
    // Must come before any row is built, because the cells take the addresses of the segments'
    // fields.
    edited->rebuildSegments();
    const int rows = edited->elementCount();
    rowNumbers.deleteAllObjects();
    // With the right to change there is one more row than elements, holding just the two insert
    // buttons. For a lead of 3 elements that is row 3, and inserting there adds behind the last
    // element; an empty lead still offers row 0.
    gridWindow->insertRows(0, rows + (mayChange ? 1 : 0));
    for (int row = 0; row < rows; ++row)
        buildRow(row);
    if (mayChange) {
        gridWindow->setCell(ColumnInsertLine, rows, new ButtonCell(gridWindow, insertLineImage.get(), false));
        gridWindow->setCell(ColumnInsertArc, rows, new ButtonCell(gridWindow, insertArcImage.get(), false));
    }
    numberCells();
    gridWindow->setReadOnly(!mayChange);
    count = rows;
    return rows;
}

void CustomLeadEditor::buildRow(int row)
{
    // A reference into the segments, whose field addresses go to the cells below: the segments
    // must not be rebuilt or resized while these cells are still in use.
    CustomLeadSegment& segment = edited->segments[std::size_t(row)];
    const int decimals = LeadEditorDecimals();
    if (mayChange) {
        gridWindow->setCell(ColumnInsertLine, row, new ButtonCell(gridWindow, insertLineImage.get(), false));
        gridWindow->setCell(ColumnInsertArc, row, new ButtonCell(gridWindow, insertArcImage.get(), false));
        gridWindow->setCell(ColumnDelete, row, new ButtonCell(gridWindow, deleteImage.get(), false));
    }
    auto* number = new String;
    number->format("%i", row + 1);
    rowNumbers.insertAt(number, -1);
    auto* label = new LabelCell(gridWindow, number->c_str(), -1);
    label->setLabelKind(3);
    gridWindow->setCell(ColumnNumber, row, label);
    gridWindow->setCell(ColumnKind, row, new LabelCell(gridWindow, (segment.lineFlag ? lineText : arcText).c_str(), -1));
    gridWindow->setCell(ColumnFirst, row,
                        new NumberCell(gridWindow, &segment.first, -LeadValueLimit, LeadValueLimit, 1, decimals, -1));
    gridWindow->setCell(ColumnSecond, row,
                        new NumberCell(gridWindow, &segment.second, -LeadValueLimit, LeadValueLimit, 1, decimals, -1));
    // A line has only the first two values. Its third value and direction get no cell, so they
    // cannot be edited.
    if (!segment.lineFlag) {
        gridWindow->setCell(ColumnThird, row,
                            new NumberCell(gridWindow, &segment.third, -LeadValueLimit, LeadValueLimit, 1, decimals, -1));
        gridWindow->setCell(ColumnDirection, row,
                            new CheckCell(gridWindow, directionOff.get(), directionOn.get(), 0, &segment.direction));
    }
}

// Numbers the value cells row by row, left to right, replacing the -1 they were made with. A line
// followed by an arc gets 0 and 1, then 2, 3 and 4. Positions without a cell of their own are
// skipped, as the default cell must not be given a number.
void CustomLeadEditor::numberCells()
{
    int order = 0;
    for (int row = 0; row < gridWindow->rowCount(); ++row)
        for (int column = ColumnFirst; column <= ColumnThird; ++column)
            if (MultiboxCell* cell = gridWindow->cell(column, row); cell && cell != gridWindow->defaultCell())
                cell->tabOrder = order++;
}

void CustomLeadEditor::rebuildGrid(int currentRow)
{
    // Read before detach, so that the grid comes back in the same state, read-only or editable.
    const int shown = shownState();
    // Painting is held back while the cells are replaced. Turning it on again does not repaint by
    // itself, hence the refresh at the end.
    SendMessageA(gridWindow->handle(), WM_SETREDRAW, FALSE, 0);
    detach();
    if (shown == ShownReadOnly)
        showReadOnly();
    else
        show();
    SendMessageA(gridWindow->handle(), WM_SETREDRAW, TRUE, 0);
    // The row may be gone after a removal, for then the grid can be shorter; in that case no cell
    // is made current.
    if (currentRow >= 0 && currentRow < gridWindow->rowCount())
        gridWindow->setCurrentCell(CellPosition(ColumnFirst, currentRow), false);
    gridWindow->layout();
    gridWindow->refresh();
}

int CustomLeadEditor::insertElement(bool arc, int row)
{
    if (!edited || !mayChange)
        return 0;
    // Stores typed values in the segments first, since the rebuild throws the present cells away.
    gridWindow->save();
    // The new element starts where the one above it ends, so the path stays joined there. At row 0
    // nothing precedes it and a default point is used. A line begins with both ends on that point
    // and has no length until its values are typed.
    const PathElement* before = row > 0 ? edited->element(row - 1) : nullptr;
    const Point3 start = before ? before->endPoint() : Point3();
    PathElement* added = arc ? static_cast<PathElement*>(new ArcElement(start.x, start.y, 0, 270, 90, 0))
                             : static_cast<PathElement*>(new LineElement(start.x, start.y, start.x, start.y));
    edited->insertElement(added, row);
    rebuildGrid(row);
    return 1;
}

int CustomLeadEditor::removeElement(int row)
{
    // The bounds also exclude the extra insert row, which has no element to remove.
    if (!edited || !mayChange || row < 0 || row >= edited->elementCount())
        return 0;
    gridWindow->save();
    edited->removeElement(row);
    // The same row number now names the element that moved up, or the insert row when the last
    // element was removed.
    rebuildGrid(row);
    return 1;
}

int CustomLeadEditor::cellChanged(int column, int row)
{
    if (!edited || row < 0)
        return NoticeNothing;
    switch (column) {
    case ColumnInsertLine:
        return insertElement(false, row) ? NoticeInserted : NoticeNothing;
    case ColumnInsertArc:
        return insertElement(true, row) ? NoticeInserted : NoticeNothing;
    case ColumnDelete:
        return removeElement(row) ? NoticeRemoved : NoticeNothing;
    case ColumnFirst:
    case ColumnSecond:
    case ColumnThird:
    case ColumnDirection:
        // The cells write the value themselves, so this only reports it, and only for rows that
        // hold an element.
        return row < edited->elementCount() ? NoticeStored : NoticeNothing;
    default:
        return NoticeNothing;
    }
}
