#pragma once
// The rows of one specification as its row list shows them, worked out without a window: which rows a
// view (shape, material, class, measure) shows, the columns with their texts and sort order, where a row
// belongs among its fellows, and the row commands (new, edit one or several, copy, cut, paste, delete)
// with the editor and the questions handed in, so that the list window and the tests drive one code.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <functional>
#include <vector>

class AirturnTable;
class AncillaryTable;
class ConnectorTable;
class DamperTable;
class Material;
class MaterialTable;
class ParameterList;
class ParameterSet;
class SeamTable;
class SplitterTable;
class StiffenerTable;
class SpecTable;
class SupportTable;
class TablePrintout;

// The parameters of a specification row.
enum : int {
    SpecRowShape = 1000, SpecRowFirstSize = 1001, SpecRowSecondSize = 1003, SpecRowMeasure = 1004,
    SpecRowClass = 1005, SpecRowMaterial = 3000, SpecRowGauge = 3001, SpecRowStiffener = 3002,
    SpecRowStiffenerPitch = 3003, SpecRowAllowance = 3004, SpecRowSplitter = 3005, SpecRowAirturn = 3006,
    SpecRowAncillary = 3007, SpecRowSupport = 3014, SpecRowSupportPitch = 3015, SpecRowDamper = 3016,
    SpecRowEndLength = 3019, SpecRowConnector = 2000, SpecRowSecondConnector = 2003, SpecRowSeam = 2001,
    SpecRowSecondSeam = 2002
};
// The shape bits of condition 1000.
enum : int { SpecShapeRectangular = 2, SpecShapeRound = 4, SpecShapeOval = 8, SpecShapeFlatOval = 16,
             SpecShapeOther = 256 };

// In the editor of several rows: a value that differs between them.
constexpr double SpecValueDiffers = -100000.0;

// The parameters the editor of several rows carries over, in the grid's order.
const std::vector<int>& SpecRowSharedParameters();

// The tables whose records the rows name; the current database's unless a caller gives its own.
struct SpecRowTables {
    const MaterialTable* materials = nullptr;
    const SeamTable* seams = nullptr;
    const ConnectorTable* connectors = nullptr;
    const StiffenerTable* stiffeners = nullptr;
    const SupportTable* supports = nullptr;
    const AncillaryTable* ancillaries = nullptr;
    const SplitterTable* splitters = nullptr;
    const AirturnTable* airturns = nullptr;
    const DamperTable* dampers = nullptr;
    static SpecRowTables current();
};

// The connector section the cells of a shape offer: rectangular 1, round and other 2, oval 3, else 0.
int SpecConnectorSection(int shape);
// A gauge number in a grid: message 2463 for the several-rows mark; the gauge's label; else message 38,
// with "*" for a number other than 0.
String SpecGaugeCellText(const Material* material, double value);

// The working row of the editor of several rows: a clone of the first whose shared parameters are marked
// as differing wherever another row has another value. Null for no rows.
ParameterList* MergeSpecRows(const std::vector<ParameterList*>& rows);
// Every shared parameter of the working row that is not marked goes into every row; sizes stay.
void ApplyMergedSpecRow(const ParameterList& merged, const std::vector<ParameterList*>& rows);

// A row command's editor: the rows (one, or several in several mode), whether the one row is new; true
// for OK. The question of a delete: its text; true for Yes.
using SpecRowEditor = std::function<bool(const std::vector<ParameterList*>& rows, bool isNew)>;
using SpecRowQuestion = std::function<bool(const String& text)>;

class SpecRowView {
public:
    explicit SpecRowView(const SpecRowTables& tables);
    ~SpecRowView();
    SpecRowView(const SpecRowView&) = delete;
    SpecRowView& operator=(const SpecRowView&) = delete;

    // The specification is not owned; null shows nothing.
    void setView(ParameterSet* specification, int shape, int material, double measure, int itemClass);
    void setMeasure(double x);
    ParameterSet* specification() const { return shown; }
    int shape() const { return viewShape; }
    int material() const { return viewMaterial; }
    int itemClass() const { return viewClass; }
    double measure() const { return viewMeasure; }
    const SpecRowTables& tables() const { return records; }

    bool shows(const ParameterList& row) const;
    // The rows shown, in the order of the last sort chosen (column 0 ascending at first).
    std::vector<ParameterList*> shownRows() const;
    void sortBy(int column, bool descending);
    int sortColumn() const { return sortedColumn; }
    bool sortDescending() const { return descending; }

    // --- columns of the view's shape
    int columnCount() const;
    String heading(int column) const;
    int width(int column) const;
    bool rightAligned(int column) const;
    String cellText(const ParameterList& row, int column) const;
    int compare(const ParameterList& a, const ParameterList& b, int column) const;

    // Where the row belongs in the specification's list: before the first row of its shape and material
    // at least as large (first size, then second size for two-size rows); the end without one.
    int sortedPosition(const ParameterList& row) const;
    // Moves (or inserts, when it is not in the list) the row to its sorted position.
    void placeSorted(ParameterList* row);
    // A new row for the view, not inserted: the kind's template with the view's shape, material, class
    // and, in measure mode, measure.
    ParameterList* makeRow() const;

    // --- commands; each answers what it changed. Null or empty when nothing was shown or done.
    ParameterList* newRow(const SpecRowEditor& editor);
    // One row: true when it moved to another place. Several: edits them together.
    bool editRows(const std::vector<ParameterList*>& rows, const SpecRowEditor& editor);
    void copyRows(const std::vector<ParameterList*>& rows);
    // One clipboard row goes through the editor first; several go in directly. Answers the rows inserted.
    std::vector<ParameterList*> paste(const SpecRowEditor& editor);
    // Asks first; cut moves the rows into the clipboard, delete deletes them. Answers the number removed.
    int removeRows(const std::vector<ParameterList*>& rows, bool cut, const SpecRowQuestion& ask);
    // The question removeRows asks.
    String removeQuestion(const std::vector<ParameterList*>& rows) const;
    const DynPtrArray<ParameterList>& clipboard() const { return clip; }

    // --- the measure tabs' operations on the rows shown
    void setMeasureOfShown(double x);
    int deleteShown();
    int duplicateShown(double x);

private:
    // 1-based specification index of a row, 0 when it is not in the list.
    int listIndex(const ParameterList* row) const;
    bool oneSize() const;
    String recordName(int column, int index) const;
    int columnParameter(int column) const;

    SpecRowTables records;
    ParameterSet* shown = nullptr;   // not owned
    int viewShape = 0;
    int viewMaterial = -1;
    int viewClass = 255;
    double viewMeasure = 0;
    int sortedColumn = 0;
    bool descending = false;
    DynPtrArray<ParameterList> clip{true, 32};   // owned clones
};

// The record columns of the list, for the sort and the cell texts.
enum SpecColumnKind : int {
    SpecColumnNone, SpecColumnNumber, SpecColumnWhole, SpecColumnNumberOrAuto, SpecColumnGauge,
    SpecColumnConnector, SpecColumnSeam, SpecColumnStiffener, SpecColumnSupport, SpecColumnAncillary,
    SpecColumnSplitter, SpecColumnAirturn, SpecColumnDamper
};

// --- the specification dialog's work on the table, without its window
// The distinct measure values (exactly equal values once) of the rows of the shape and material, in
// ascending order; {0} when there are none.
std::vector<double> SpecMeasureValues(const ParameterSet& specification, int shape, int material);
// A new specification of kind 0 named so in the mode: with a current one to copy, its clone with an empty
// short name, each row's second size cleared for a one-size mode and its measure for a mode without
// measure (mode 3 keeps both); otherwise one row of the shape, material and class.
ParameterSet* MakeSpecification(const String& name, int mode, const ParameterSet* copyOf, int shape, int material,
                                int itemClass);
// The shape bits in their order, their names (message 251 for none; the oval shape is message 143
// everywhere), and the message of a class (255, 1, 2).
const std::vector<int>& SpecShapeBits();
String SpecShapeName(int shape);
int SpecClassMessage(int itemClass);
// The printout of the specifications: per specification its line, then per material, shape, measure
// (descending) and class with rows a heading line and the rows as the row list shows them, then a
// preferred page break.
void PrintSpecifications(TablePrintout& out, const SpecTable& table, const std::vector<int>& indices,
                         const SpecRowTables& tables);
// The materials (0-based, table order) for which the source has a row of exactly that material and shape.
std::vector<int> SpecRowMaterials(const ParameterSet& source, const MaterialTable& materials, int shape);
// Every source row of the material and shape appended to the target with the target's material; sizes
// the target's mode does not use are cleared when the modes differ and the source's is not 3. Answers
// how many.
int CopySpecRows(ParameterSet& target, const ParameterSet& source, int sourceMaterial, int shape, int targetMaterial);
