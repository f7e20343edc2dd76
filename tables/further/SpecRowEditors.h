#pragma once
// The row list of the specification dialog and its row editor: the rows of one view of a specification
// (shape, material, class, measure) as a report list with the row commands, and the grid dialog that
// edits one row, or several together, showing a value that differs between them as such. The logic is
// SpecRows.h's; these only show it.

#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "database/PickerCell.h"
#include "tables/further/SpecRows.h"

#include <memory>
#include <string>
#include <vector>

class Material;
class Multibox;
class ParameterList;
class ParameterSet;

// The row list's commands besides the record commands (new 3805, edit 3806, delete 3807).
enum : int { CmdSpecRowCopy = 3836, CmdSpecRowCut = 3853, CmdSpecRowPaste = 3854 };

// A gauge number of a material in a grid, held as a double: the gauge's label, message 2463 for a value
// that differs, message 38 (with "*" for a number other than 0) without such a gauge; edited with the
// material's gauge list.
class GaugeCell : public RecordPickerCell {
public:
    GaugeCell(Multibox* grid, double* gauge, const Material* material, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    Control* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const Material* material;   // not owned; may be null
};

class SpecRowListView : public ListView {
public:
    SpecRowListView(Window* dialog, int itemId, const SpecRowTables& tables = SpecRowTables::current());
    SpecRowListView(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                    const SpecRowTables& tables = SpecRowTables::current());

    void setView(ParameterSet* specification, int shape, int material, double measure, int itemClass);
    void setMeasure(double x);
    void refill() override { refill(true); }
    void refill(bool rebuildColumns);
    void refillAndSelect(const std::vector<ParameterList*>& rows);
    void setMeasureOfShown(double x);
    void deleteShown();
    void duplicateShown(double x);
    SpecRowView& rows() { return view; }
    std::vector<ParameterList*> selectedRows();

    // The commands; the changing ones need the right to change tables. quiet answers the delete question
    // with Yes.
    ParameterList* newRow();
    void editSelected();
    void copySelected();
    int cutSelected(bool quiet = false);
    std::vector<ParameterList*> pasteRows();
    int deleteSelected(bool quiet = false);

    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    void onItemActivate() override;
    void onDeleteKey() override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    int onMessage(WindowMessage& m) override;

private:
    void setUp();
    SpecRowEditor editor();
    bool ask(const String& text);
    void showRow(int displayIndex, const ParameterList& row);
    int onNew(WindowMessage&);
    int onEdit(WindowMessage&);
    int onCut(WindowMessage&);
    int onCopy(WindowMessage&);
    int onPaste(WindowMessage&);
    int onDelete(WindowMessage&);

    SpecRowView view;
    std::vector<std::string> shownHeadings;   // the columns made last
};

// One row (or several) of a specification on dialog 2017; the rows change only on OK.
class SpecRowDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2017;
    enum : int { GridId = 2550, UnusedButtonId = 2551, SizesId = 2553 };

    SpecRowDialog(Window* parent, ParameterSet* specification, ParameterList& row,
                  const SpecRowTables& tables = SpecRowTables::current());
    SpecRowDialog(Window* parent, ParameterSet* specification, const std::vector<ParameterList*>& rows,
                  const SpecRowTables& tables = SpecRowTables::current());
    ~SpecRowDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    Multibox* grid() const { return table; }
    bool severalMode() const { return edited.size() > 1; }
    // The caption the dialog shows.
    String caption() const;

private:
    void fillRows();
    void addRow(const char* label, MultiboxCell* cell);
    void addRow(int label, MultiboxCell* cell);
    MultiboxCell* numberCell(double* value, double minimum, double maximum, int decimals, int tab);
    double* bound(int id);

    ParameterSet* specification;          // not owned; may be null
    std::vector<ParameterList*> edited;   // not owned
    std::unique_ptr<ParameterList> working;   // what the grid edits: a clone (several: the merged clone)
    SpecRowTables tables;
    Multibox* table = nullptr;            // child of the dialog
    int shape = 0;
    int section = 0;
    int row = 0;
    std::vector<std::unique_ptr<double>> scratch;   // values of ids the row lacks
};
