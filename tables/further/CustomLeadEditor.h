#pragma once
// The element grid of the custom leads page: one row per line or arc of the lead (number, kind, the
// length or radius, the angles, an arc's direction), buttons that insert a line or an arc before a row and
// delete a row's element, and a last row that appends. Without the right to change tables it is read-only.

#include "controls/GridEditor.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>

class Bitmap;
class CustomLead;

class CustomLeadEditor : public GridEditor {
public:
    enum : int {
        ColumnInsertLine,
        ColumnInsertArc,
        ColumnNumber,
        ColumnKind,
        ColumnFirst,
        ColumnSecond,
        ColumnThird,
        ColumnDirection,
        ColumnDelete,
        ColumnCount
    };
    // What a grid notice did to the lead.
    enum : int { NoticeNothing, NoticeStored, NoticeInserted, NoticeRemoved };

    CustomLeadEditor(Multibox* grid, bool mayChange);
    ~CustomLeadEditor() override;

    void setLead(CustomLead* lead);
    CustomLead* lead() const { return edited; }
    int bind() override;
    void buildColumns() override;
    int fillRows() override;

    // The grid's notice for the cell at (column, row), sent after the cell stored its value: buttons insert
    // or delete, a value cell answers NoticeStored for the page to rebuild the element.
    int cellChanged(int column, int row);
    // A zero-length line or a zero-radius arc where the element before the row ends, the grid rebuilt and
    // the new row's first number current. 0 without a lead or the right.
    int insertElement(bool arc, int row);
    int removeElement(int row);
    // The number cells in reading order for the keyboard.
    void numberCells();

private:
    void buildRow(int row);
    void rebuildGrid(int currentRow);

    CustomLead* edited = nullptr;   // not owned
    bool mayChange;
    DynPtrArray<String> rowNumbers{true, 16};
    String lineText, arcText;
    std::unique_ptr<Bitmap> insertLineImage, insertArcImage, directionOff, directionOn, deleteImage;
};
