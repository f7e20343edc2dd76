#pragma once
// The parts list editor of the job item window: the list's rows in a grid on a copy of the list, a tool
// bar of its row, column, import and undo commands, and the revision. Nothing reaches the job item's list
// before OK. The column of the grid's current cell is the one the column commands act on, its row the one
// the row moves act on. Also the combo of the window's parts-list bar, one line per row.

#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "windows/items/PartsListEdits.h"

#include <memory>

class Multibox;
class ToolBar;

// What a column of the grid shows: the name, a dimension or option by index, or an extra column by kind.
struct PartsListGridColumn {
    int kind = -1;     // -1 the name, else PartsColumnDimension ... PartsColumnCadBlock
    int index = 0;     // the dimension's or option's index
};
// The grid's columns for a list, left to right.
std::vector<PartsListGridColumn> PartsListGridColumns(const PartsListImport& list);

class PartsListDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4201;
    enum : int {
        ItemGrid = 5623, ItemBar = 5624, ItemRevision = 5636,
        CmdImport = 5896, CmdAddColumn = 5891, CmdDeleteColumns = 5892, CmdColumnLeft = 5893,
        CmdColumnRight = 5894, CmdUndo = 5901, CmdRedo = 5902, CmdAddRow = 5887, CmdDeleteRows = 5888,
        CmdRowUp = 5889, CmdRowDown = 5890
    };

    // startFolder: where the import's file dialog opens (the working folder when empty).
    PartsListDialog(Window* parent, PartsListImport* list, const String& startFolder);
    ~PartsListDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The commands, also for the tests; a refused one beeps.
    int command(int id);
    // The import of one file into the copy (the file dialog's answer); a file that cannot be read is named.
    int importFile(const char* path);
    PartsListEdits& edits() { return work; }
    Multibox* grid() const { return table; }
    ToolBar* toolBar() const { return bar; }

private:
    int onToolCommand(WindowMessage& m);
    int onUpdate(WindowMessage& m);
    // The grid's cells into the copy: one step when a value changed.
    void takeCells();
    void rebuild(int row, int column);
    PartsListMarks markedColumn() const;
    void updateBar();

    PartsListImport* target;   // not owned
    String folder;
    PartsListEdits work;
    Multibox* table = nullptr;
    ToolBar* bar = nullptr;
    String revision;
};

// The kind and value of a new column; the extra kinds the list has already are not offered.
class PartsListColumnDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4202;
    enum : int { ItemKind = 5628, ItemValue = 5629 };

    PartsListColumnDialog(Window* parent, const PartsListImport& list);
    int onInit(WindowMessage& m) override;

    int kind = PartsColumnDimension;
    String value;

private:
    const PartsListImport& list;
};

// The row chooser of the parts-list bar: the rows' names, each with its index.
class PartsListRowCombo : public ComboBox {
public:
    static constexpr int ComboId = 7824;

    PartsListRowCombo(Window* parent, LayoutRule* rule, unsigned style, int id, int* row,
                      const PartsListImport* list);
    void fill();
    void setList(const PartsListImport* shown) { list = shown; }

private:
    const PartsListImport* list;   // not owned
};
