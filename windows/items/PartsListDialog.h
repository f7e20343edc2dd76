#pragma once
// The parts list editor of the job item window: the list's rows in a list edited cell by cell on a copy
// of the list, a tool bar of its column, import and undo commands above it, one of its row commands beside
// it, and the revision. Nothing reaches the job item's list before OK. The column commands act on the
// columns whose headers are marked (a header click toggles a mark, editing a cell marks its column alone),
// the row commands on the selected rows. Also the combo of the window's parts-list bar, one line per row.

#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "controls/RecordListView.h"
#include "windows/items/PartsListEdits.h"

#include <memory>
#include <set>

class ImageList;
class ToolBar;

// What a column of the grid shows: the name, a dimension or option by index, or an extra column by kind.
struct PartsListGridColumn {
    int kind = -1;     // -1 the name, else PartsColumnDimension ... PartsColumnCadBlock
    int index = 0;     // the dimension's or option's index
};
// The grid's columns for a list, left to right.
std::vector<PartsListGridColumn> PartsListGridColumns(const PartsListImport& list);

// The rows of the edited list, one column per grid column; the headers but the name's show whether the
// column is marked.
class PartsListView : public RecordListView {
public:
    static constexpr int MarkImages[2] = {4084, 4085};

    PartsListView(Window* dialog, int itemId, PartsListEdits& edits);

    // Columns, rows and marks again from the list; the selection becomes the given rows.
    void reload(const std::vector<int>& selectRows);
    const std::vector<PartsListGridColumn>& gridColumns() const { return shown; }
    bool isMarked(int column) const { return marked.count(column) != 0; }
    // The name column is never marked.
    void toggleMark(int column);
    void markAlone(int column);
    void setMarks(const std::set<int>& columns);
    PartsListMarks marks() const;
    std::vector<int> selectedRows();
    // Called when a mark or the selection changed (the dialog's tool bars).
    std::function<void()> changed;

    bool onColumnClick(int column) override;
    Control* createEditor(const ListCell& cell, const IntRect& r) override;
    void commitCell(const ListCell& cell) override;
    void onItemSelected(const ListItemChange& change) override;
    void onItemDeselected(const ListItemChange& change) override;

private:
    void textRow(int row);
    void showMarks();

    PartsListEdits& edits;
    std::vector<PartsListGridColumn> shown;
    std::set<int> marked;     // grid columns
    ImageList* markImages = nullptr; // the header's, owned by the list
    PartsListRow editing;     // the edited row's copy while an editor stands
    int editingRow = -1;
};

class PartsListDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4201;
    enum : int {
        ItemGrid = 5623, ItemBar = 5624, ItemRowBar = 5625, ItemRevision = 5636, ItemRevisionLabel = 5637,
        TopBarId = 100, RowBarId = 101,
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
    PartsListView* grid() const { return table; }
    ToolBar* toolBar() const { return bar; }
    ToolBar* rowBar() const { return rows; }
    void updateBars();

private:
    int onToolCommand(WindowMessage& m);
    int onUpdate(WindowMessage& m);
    ToolBar* makeBar(int placeholder, int id, bool vertical);
    void rebuild(const std::vector<int>& selectRows);

    PartsListImport* target;   // not owned
    String folder;
    PartsListEdits work;
    PartsListView* table = nullptr;
    ToolBar* bar = nullptr;
    ToolBar* rows = nullptr;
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
