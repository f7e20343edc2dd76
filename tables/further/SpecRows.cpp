/*
 * Works out which rows of one specification a view shows, in what order and with what texts, and
 * carries out the row commands on them. setView fixes shape, material, class and measure;
 * shownRows filters the specification's list through shows() and sorts the result with compare(),
 * while headings and cells are derived from the column list ColumnsOf builds for that shape. The
 * sort affects only the view: the list itself keeps a size order per shape and material, which
 * newRow, editRows and paste maintain through placeSorted. The commands work directly on the
 * specification's own rows, and the clipboard holds separate clones or cut rows that survive a
 * change of view. The functions outside the class create, copy between and print specifications,
 * the printout using a SpecRowView of its own.
 */
#include "tables/further/SpecRows.h"

#include "database/Database.h"
#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/ConnectorListing.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SupportTable.h"
#include "database/TablePrintout.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <algorithm>
#include <cmath>

namespace {

// Message numbers that RowsText turns into dictionary text; none of them is a parameter or a
// record index.
enum : int {
    TextRowsNone = 38, TextRowsAutomatic = 44, TextRowsDiffers = 2463, TextRowsDelete = 266,
    TextRowsCannotUndo = 267, TextRowsOneRow = 1588, TextRowsRows = 1957, TextRowsStiffener = 8080,
    TextRowsSecondSeam = 8081, TextPrintedName = 129, TextPrintedMaterial = 134, TextPrintedShape = 128,
    TextPrintedMeasure = 8094, TextPrintedClass = 4262, TextPrintedNoShape = 251
};

const char* RowsText(int message)
{
    return TheDictionary().text(message);
}

// What a column shows: its heading (with the size prefix), width, kind and parameter.
struct SpecColumn {
    int heading;   // 0: empty
    bool sizePrefix;
    int width;
    SpecColumnKind kind;
    int parameter;
};

// The single source of the column layout: count, heading, width, alignment, cell text and sort all
// call it with the same arguments, so a column number means the same thing to each of them. It
// gives 5 columns for the other shape, 14 for rectangular and the ovals, and 15 for round.
std::vector<SpecColumn> ColumnsOf(int shape, bool oneSize, bool measureMode)
{
    // This shape returns early with its own short layout, so neither the one-size flag nor the
    // measure mode changes its columns.
    if (shape == SpecShapeOther)
        return {{4176, true, 75, SpecColumnNumber, SpecRowFirstSize},
                {0, false, 75, SpecColumnNone, 0},
                {4845, false, 70, SpecColumnConnector, SpecRowConnector},
                {4846, false, 70, SpecColumnConnector, SpecRowSecondConnector},
                {4520, false, 70, SpecColumnNumberOrAuto, SpecRowEndLength}};
    const bool round = shape == SpecShapeRound;
    const bool rectangular = shape == SpecShapeRectangular;
    // With one size, the second column stays as an empty placeholder instead of being dropped, so
    // the gauge is column 2 and the connectors are columns 4 and 5 whether a row has one size or
    // two.
    std::vector<SpecColumn> columns = {
        {round || oneSize ? 4176 : 4177, true, 75, SpecColumnNumber, SpecRowFirstSize},
        round || oneSize ? SpecColumn{0, false, 75, SpecColumnNone, 0}
                         : SpecColumn{4178, true, 75, SpecColumnNumber, SpecRowSecondSize},
        {122, false, 55, SpecColumnGauge, SpecRowGauge},
        {1586, false, 70, SpecColumnNumber, SpecRowAllowance},
        {4845, false, 70, SpecColumnConnector, SpecRowConnector},
        {4846, false, 70, SpecColumnConnector, SpecRowSecondConnector},
        {131, false, 70, SpecColumnSeam, SpecRowSeam},
        {TextRowsStiffener, false, 70, SpecColumnStiffener, SpecRowStiffener},
        measureMode ? SpecColumn{4179, false, 60, SpecColumnWhole, SpecRowStiffenerPitch}
                    : SpecColumn{1587, false, 60, SpecColumnNumber, SpecRowStiffenerPitch},
        {2681, false, 70, SpecColumnSupport, SpecRowSupport},
        {1587, false, 60, SpecColumnNumber, SpecRowSupportPitch},
        {1412, false, 70, SpecColumnAncillary, SpecRowAncillary},
        rectangular ? SpecColumn{1528, false, 70, SpecColumnSplitter, SpecRowSplitter}
                    : SpecColumn{TextRowsSecondSeam, false, 70, SpecColumnSeam, SpecRowSecondSeam},
        rectangular ? SpecColumn{1583, false, 70, SpecColumnAirturn, SpecRowAirturn}
                    : SpecColumn{3487, false, 70, SpecColumnDamper, SpecRowDamper}};
    // Appended last, so the numbers of the other 14 columns are the same for round as for the
    // remaining shapes.
    if (round)
        columns.push_back({4520, false, 70, SpecColumnNumberOrAuto, SpecRowEndLength});
    return columns;
}

// Display name of a record in one of the tables that share the record(index) interface, or an
// empty text when the caller supplied no such table.
template <class Table>
String NameIn(const Table* table, int index)
{
    if (!table)
        return String();
    const auto& record = table->record(index);
    return RecordDisplayName(record.name, record.origin);
}

int CompareNumbers(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Thickness behind a gauge number, used as the sort key. A missing table or gauge counts as 0, so
// such rows come first in an ascending sort.
double GaugeThickness(const MaterialTable* materials, int material, double value)
{
    const Gauge* gauge = materials ? materials->gauge(material, TruncatedInt32(value)) : nullptr;
    return gauge ? gauge->thickness : 0;
}

}  // namespace

// Shape, material, class, measure and both sizes are left out on purpose: they decide where a row
// is shown and placed, so editing several rows through this list cannot move any of them. A
// parameter added here is both merged and written back.
const std::vector<int>& SpecRowSharedParameters()
{
    static const std::vector<int> ids = {
        SpecRowGauge,    SpecRowAllowance,   SpecRowConnector,      SpecRowSecondConnector, SpecRowSeam,
        SpecRowStiffener, SpecRowStiffenerPitch, SpecRowSupport,    SpecRowSupportPitch,    SpecRowAncillary,
        SpecRowSplitter, SpecRowAirturn,     SpecRowSecondSeam,     SpecRowDamper,          SpecRowEndLength};
    return ids;
}

// Collects plain pointers to the tables of the database that is current at the time of the call. A
// SpecRowView copies the struct, not the tables, so the tables must outlive the view.
SpecRowTables SpecRowTables::current()
{
    Database& db = GetDatabase();
    SpecRowTables t;
    t.materials = MaterialsOf(db);
    t.seams = SeamsOf(db);
    t.connectors = ConnectorsOf(db);
    t.stiffeners = StiffenersOf(db);
    t.supports = SupportsOf(db);
    t.ancillaries = AncillariesOf(db);
    t.splitters = SplittersOf(db);
    t.airturns = AirturnsOf(db);
    t.dampers = DampersOf(db);
    return t;
}

// Flat oval is not listed and therefore gets 0, like an unknown shape.
int SpecConnectorSection(int shape)
{
    switch (shape) {
    case SpecShapeRectangular: return 1;
    case SpecShapeRound:
    case SpecShapeOther: return 2;
    case SpecShapeOval: return 3;
    default: return 0;
    }
}

String SpecGaugeCellText(const Material* material, double value)
{
    // Tested before the truncation, because the mark would otherwise be taken for gauge number
    // -100000 and shown as a missing gauge.
    if (value == SpecValueDiffers)
        return String(RowsText(TextRowsDiffers));
    const int index = TruncatedInt32(value);
    if (const Gauge* gauge = material ? material->gaugeSlot(index) : nullptr)
        return gauge->label();
    String text(RowsText(TextRowsNone));
    // The star tells a number whose gauge does not exist from a real 0: with no gauge in slot 7,
    // the value 7 shows the none text followed by "*", while 0 shows the none text alone.
    if (index != 0)
        text.append("*");
    return text;
}

// Builds the row for editing several rows at once. It is a new clone that belongs to the caller,
// and the source rows are untouched. With gauges 2, 2, 5 and connectors 1, 1, 1 the clone has the
// gauge marked as differing and the connector still 1.
ParameterList* MergeSpecRows(const std::vector<ParameterList*>& rows)
{
    if (rows.empty() || !rows.front())
        return nullptr;
    ParameterList* merged = rows.front()->clone();
    for (size_t r = 1; r < rows.size(); ++r)
        for (int id : SpecRowSharedParameters())
            if (rows[r]->valueOf(id) != merged->valueOf(id))
                merged->value(id) = SpecValueDiffers;
    return merged;
}

// Counterpart of MergeSpecRows. A parameter still carrying the mark after editing leaves each row
// its own value; one that was given a new value, or was equal from the start, is written to all
// the rows.
void ApplyMergedSpecRow(const ParameterList& merged, const std::vector<ParameterList*>& rows)
{
    for (int id : SpecRowSharedParameters()) {
        const double value = merged.valueOf(id);
        if (value == SpecValueDiffers)
            continue;
        for (ParameterList* row : rows)
            row->value(id) = value;
    }
}

SpecRowView::SpecRowView(const SpecRowTables& tables) : records(tables) {}

SpecRowView::~SpecRowView() = default;

// Changes only the selection. The sort column, its direction and the clipboard stay, so rows
// copied in one view can be pasted in another.
void SpecRowView::setView(ParameterSet* specification, int shape, int material, double measure, int itemClass)
{
    shown = specification;
    viewShape = shape;
    viewMaterial = material;
    viewMeasure = measure;
    viewClass = itemClass;
}

void SpecRowView::setMeasure(double x)
{
    setView(shown, viewShape, viewMaterial, x, viewClass);
}

// The measure is compared in every mode, also where the specification does not use it. The 0 that
// FitRowToMode writes for such a mode is what lets those rows appear in a view whose measure is 0.
bool SpecRowView::shows(const ParameterList& row) const
{
    return row.matches(SpecRowShape, viewShape) && row.matches(SpecRowMaterial, viewMaterial) &&
           row.valueOf(SpecRowClass) == viewClass &&
           std::fabs(row.valueOf(SpecRowMeasure) - viewMeasure) < CurrentUnits().tolerance();
}

// The returned vector is a snapshot of pointers to the specification's own rows, so callers may
// change, insert or delete rows while walking through it.
std::vector<ParameterList*> SpecRowView::shownRows() const
{
    std::vector<ParameterList*> rows;
    if (!shown)
        return rows;
    for (ParameterList* row : shown->lists)
        if (row && shows(*row))
            rows.push_back(row);
    // The sort is stable and both directions use a strict comparison, so rows with equal cells
    // keep their order in the specification, descending as well as ascending.
    std::stable_sort(rows.begin(), rows.end(), [&](const ParameterList* a, const ParameterList* b) {
        const int order = compare(*a, *b, sortedColumn);
        return descending ? order > 0 : order < 0;
    });
    return rows;
}

// Out-of-range columns are clamped to the present layout: with 14 columns, -1 becomes 0 and 20
// becomes 13. The column is not clamped again when the view changes; compare() copes with one that
// no longer exists.
void SpecRowView::sortBy(int column, bool down)
{
    sortedColumn = std::clamp(column, 0, std::max(columnCount() - 1, 0));
    descending = down;
}

bool SpecRowView::oneSize() const
{
    return viewShape == SpecShapeRound || (shown && shown->usesOneSize());
}

int SpecRowView::columnCount() const
{
    return int(ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure()).size());
}

String SpecRowView::heading(int column) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    if (column < 0 || column >= int(columns.size()) || !columns[size_t(column)].heading)
        return String();
    const SpecColumn& c = columns[size_t(column)];
    String text;
    // Sizes are upper limits, hence the "<= " in front of the size headings.
    text.format("%s%s", c.sizePrefix ? "<= " : "", RowsText(c.heading));
    return text;
}

int SpecRowView::width(int column) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    return column >= 0 && column < int(columns.size()) ? columns[size_t(column)].width : 0;
}

bool SpecRowView::rightAligned(int column) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    if (column < 0 || column >= int(columns.size()))
        return false;
    const SpecColumnKind kind = columns[size_t(column)].kind;
    // Gauges count as names here, since their cells show a label rather than the number stored in
    // the row.
    return kind == SpecColumnNumber || kind == SpecColumnWhole || kind == SpecColumnNumberOrAuto;
}

int SpecRowView::columnParameter(int column) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    return column >= 0 && column < int(columns.size()) ? columns[size_t(column)].parameter : 0;
}

// Maps the record number stored in a row to the name shown. It serves both cellText and compare,
// so these columns sort by the text the user sees and not by the record number. Columns that name
// no record give an empty text.
String SpecRowView::recordName(int column, int index) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    if (column < 0 || column >= int(columns.size()))
        return String();
    switch (columns[size_t(column)].kind) {
    case SpecColumnConnector: return records.connectors ? ConnectorIndexText(*records.connectors, index) : String();
    case SpecColumnSeam: return NameIn(records.seams, index);
    case SpecColumnStiffener: return NameIn(records.stiffeners, index);
    case SpecColumnSupport: return NameIn(records.supports, index);
    case SpecColumnAncillary: {
        // Only the ancillaries attached to items belong here; any other shows as none.
        const AncillaryTable* table = records.ancillaries;
        if (!table)
            return String();
        const Ancillary& record = table->record(index);
        // Index 0 is let through because it is the entry whose name stands for none, and an index
        // without a record is left to the ordinary lookup below.
        if (index != 0 && table->recordOrNull(index) && record.kind != AncillaryKindItem)
            return NameIn(table, 0);
        return NameIn(table, index);
    }
    case SpecColumnSplitter: return NameIn(records.splitters, index);
    case SpecColumnAirturn: return NameIn(records.airturns, index);
    case SpecColumnDamper: return NameIn(records.dampers, index);
    default: return String();
    }
}

String SpecRowView::cellText(const ParameterList& row, int column) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    if (column < 0 || column >= int(columns.size()))
        return String();
    const SpecColumn& c = columns[size_t(column)];
    // Parameter 0 marks a column without data, so the row is not asked for it.
    const double value = c.parameter ? row.valueOf(c.parameter) : 0;
    switch (c.kind) {
    case SpecColumnNone: return String();
    case SpecColumnNumber: return DisplayNumber(value);
    case SpecColumnWhole: {
        String text;
        text.format("%i", TruncatedInt32(value));
        return text;
    }
    case SpecColumnNumberOrAuto:
        // Tests the exact value that stands for "not given"; any other number, 0 included, is
        // shown as a number.
        return value == ParameterNotGiven ? String(RowsText(TextRowsAutomatic)) : DisplayNumber(value);
    case SpecColumnGauge: {
        // The gauge number is looked up in the view's material, not the row's own, so the text is
        // meaningful for rows the view shows.
        const Gauge* gauge = records.materials ? records.materials->gauge(viewMaterial, TruncatedInt32(value)) : nullptr;
        if (gauge)
            return gauge->labelWithOrigin(true);
        String text = DisplayNumber(0);
        text.append("*");
        return text;
    }
    default: return recordName(column, TruncatedInt32(value));
    }
}

int SpecRowView::compare(const ParameterList& a, const ParameterList& b, int column) const
{
    const auto columns = ColumnsOf(viewShape, shown && shown->usesOneSize(), shown && shown->usesMeasure());
    // A sort column left over from a shape with more columns ends here: all rows compare equal and
    // the stable sort keeps them in specification order.
    if (column < 0 || column >= int(columns.size()))
        return 0;
    const SpecColumn& c = columns[size_t(column)];
    switch (c.kind) {
    case SpecColumnNone: return 0;
    case SpecColumnNumber:
    case SpecColumnWhole:
    case SpecColumnNumberOrAuto: return CompareNumbers(a.valueOf(c.parameter), b.valueOf(c.parameter));
    case SpecColumnGauge:
        // Compares the thicknesses, not the gauge numbers, because the numbers are positions in
        // the material's list and need not rise with the thickness.
        return CompareNumbers(GaugeThickness(records.materials, viewMaterial, a.valueOf(c.parameter)),
                              GaugeThickness(records.materials, viewMaterial, b.valueOf(c.parameter)));
    default:
        return recordName(column, TruncatedInt32(a.valueOf(c.parameter)))
            .compareNatural(recordName(column, TruncatedInt32(b.valueOf(c.parameter))).c_str(), true);
    }
}

// The 1-based result lets callers test for a row that is not in the list with a plain zero check;
// they subtract 1 before using it as a list position.
int SpecRowView::listIndex(const ParameterList* row) const
{
    return shown ? shown->lists.indexOf(row) + 1 : 0;
}

// Finds the row with the smallest first size not below this one's, then the smallest second size
// among equal first sizes. With (500,200), (500,400), (800,100) in the list, a row (500,300) gets
// position 1, in front of (500,400). The result counts positions while the row itself is still in
// the list, which placeSorted has to correct for.
int SpecRowView::sortedPosition(const ParameterList& row) const
{
    if (!shown)
        return 0;
    // Fixed, not the units' tolerance: sizes closer than this count as equal.
    constexpr double Near = 0.001;
    const bool single = viewShape == SpecShapeRound || shown->usesOneSize();
    double best1 = 2147483647.0, best2 = 2147483647.0;
    int position = -1;
    for (int i = 0; i < shown->listCount(); ++i) {
        const ParameterList* other = shown->list(i);
        // Only shape and material must agree. Class and measure are ignored, so rows from other
        // views take part in the same size order.
        if (!other || other == &row || other->valueOf(SpecRowShape) != row.valueOf(SpecRowShape) ||
            other->valueOf(SpecRowMaterial) != row.valueOf(SpecRowMaterial))
            continue;
        const double d1 = other->valueOf(SpecRowFirstSize) - row.valueOf(SpecRowFirstSize);
        const double d2 = other->valueOf(SpecRowSecondSize) - row.valueOf(SpecRowSecondSize);
        if (d1 <= -Near)
            continue;
        if (std::fabs(d1) >= Near || single) {
            // The strict comparison keeps the first of several equal rows, so a new row goes in
            // front of its equals.
            if (d1 < best1) {
                best1 = d1;
                position = i;
            }
        } else if (d2 > -Near && d2 < best2) {
            // An equal first size beats a larger one found earlier, so best1 is not tested here.
            // Storing the near-zero d1 in it then stops later rows with a larger first size from
            // taking the position back.
            best2 = d2;
            best1 = d1;
            position = i;
        }
    }
    if (position < 0)
        position = shown->listCount();
    const int at = listIndex(&row) - 1;
    // Being placed directly before its own successor means the row is already right. The same
    // holds for the last row when the position is the end of the list.
    if (at >= 0 && position == at + 1)
        position = at;
    return position;
}

void SpecRowView::placeSorted(ParameterList* row)
{
    if (!shown || !row)
        return;
    int position = sortedPosition(*row);
    const int at = listIndex(row) - 1;
    if (at >= 0) {
        if (position == at)
            return;
        // The false keeps the row alive, as it is about to be inserted again.
        shown->lists.removeAt(at, false);
        // Taking the row out moves everything behind it one place forward: a row at 1 with target
        // 4 must go in at 3.
        if (position > at)
            --position;
    }
    shown->lists.insertAt(row, position);
}

// The new row belongs to the caller until it is inserted. The view's values are written after
// conform() so that they stand over what the template supplies.
ParameterList* SpecRowView::makeRow() const
{
    if (!shown)
        return nullptr;
    auto* row = new ParameterList;
    shown->conform(*row);
    row->value(SpecRowShape) = viewShape;
    row->value(SpecRowMaterial) = viewMaterial;
    row->value(SpecRowClass) = viewClass;
    if (shown->usesMeasure())
        row->value(SpecRowMeasure) = viewMeasure;
    return row;
}

// The editor sees the row before it is in the list, so cancelling only has to delete it and leaves
// the specification unchanged.
ParameterList* SpecRowView::newRow(const SpecRowEditor& editor)
{
    ParameterList* row = makeRow();
    if (!row)
        return nullptr;
    if (!editor({row}, true)) {
        delete row;
        return nullptr;
    }
    placeSorted(row);
    return row;
}

// The result says whether the caller must expect a new order, not whether anything was edited.
// Several rows give false even after OK, because that editor leaves the sizes alone.
bool SpecRowView::editRows(const std::vector<ParameterList*>& rows, const SpecRowEditor& editor)
{
    if (!shown || rows.empty())
        return false;
    if (rows.size() > 1) {
        editor(rows, false);
        return false;
    }
    ParameterList* row = rows.front();
    // Read before the editor runs, as it changes the row in place and the old values could not be
    // recovered afterwards.
    const double first = row->valueOf(SpecRowFirstSize), second = row->valueOf(SpecRowSecondSize),
                 measure = row->valueOf(SpecRowMeasure);
    if (!editor(rows, false))
        return false;
    if (row->valueOf(SpecRowFirstSize) == first && row->valueOf(SpecRowSecondSize) == second &&
        row->valueOf(SpecRowMeasure) == measure)
        return false;
    // Reached when a size or the measure changed. The row may still end up where it was, for
    // example when 400 becomes 450 between 300 and 500.
    placeSorted(row);
    return true;
}

// The clipboard is emptied before the clones are made, so the rows passed in must not be the
// clipboard's own.
void SpecRowView::copyRows(const std::vector<ParameterList*>& rows)
{
    clip.deleteAllObjects();
    for (const ParameterList* row : rows)
        clip.insertAt(row->clone(), -1);
}

// Inserts clones, so the same clipboard can be pasted again. Each clone takes the view's shape,
// material and class, and its measure where one is used, but keeps its sizes, which then decide
// its place in the list.
std::vector<ParameterList*> SpecRowView::paste(const SpecRowEditor& editor)
{
    std::vector<ParameterList*> pasted;
    if (!shown || clip.count() == 0)
        return pasted;
    const bool single = clip.count() == 1;
    for (const ParameterList* source : clip) {
        ParameterList* row = source->clone();
        row->value(SpecRowShape) = viewShape;
        row->value(SpecRowMaterial) = viewMaterial;
        row->value(SpecRowClass) = viewClass;
        if (shown->usesMeasure())
            row->value(SpecRowMeasure) = viewMeasure;
        // Cancelling the editor drops the clone, and the answer is then an empty vector.
        if (single && !editor({row}, true)) {
            delete row;
            continue;
        }
        placeSorted(row);
        pasted.push_back(row);
    }
    return pasted;
}

String SpecRowView::removeQuestion(const std::vector<ParameterList*>& rows) const
{
    String text;
    if (rows.size() == 1)
        text.format("%s <= %s\n\n%s", RowsText(TextRowsOneRow),
                    DisplayNumber(rows.front()->valueOf(SpecRowFirstSize)).c_str(), RowsText(TextRowsCannotUndo));
    else
        text.format("%s %i %s\n\n%s", RowsText(TextRowsDelete), int(rows.size()), RowsText(TextRowsRows),
                    RowsText(TextRowsCannotUndo));
    return text;
}

int SpecRowView::removeRows(const std::vector<ParameterList*>& rows, bool cut, const SpecRowQuestion& ask)
{
    if (!shown || rows.empty())
        return 0;
    std::vector<int> indices;
    // Rows that are not in the list are dropped here, and if none remain the question is not
    // asked.
    for (const ParameterList* row : rows)
        if (const int at = listIndex(row))
            indices.push_back(at - 1);
    if (indices.empty() || !ask(removeQuestion(rows)))
        return 0;
    // Working from the highest position down keeps the remaining positions valid: 1, 4, 2 is
    // removed as 4, 2, 1. The sort also brings duplicates together for unique(), without which a
    // row named twice would take its neighbour with it.
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // Emptied only after the answer was yes, so a refused cut keeps the earlier clipboard.
    if (cut)
        clip.deleteAllObjects();
    for (int at : indices) {
        ParameterList* row = shown->lists.removeAt(at, !cut);
        // Inserting at the front undoes the descending order, so the clipboard holds the rows in
        // list order. The row was removed without being deleted and now belongs to the clipboard.
        if (cut)
            clip.insertAt(row, 0);
    }
    return int(indices.size());
}

// The view keeps its old measure, so afterwards the changed rows are no longer shown unless x lies
// within the tolerance; setMeasure(x) follows them.
void SpecRowView::setMeasureOfShown(double x)
{
    for (ParameterList* row : shownRows())
        row->value(SpecRowMeasure) = x;
}

// With no specification the snapshot is empty, so the list is not touched through a null pointer.
int SpecRowView::deleteShown()
{
    const auto rows = shownRows();
    for (ParameterList* row : rows)
        shown->lists.eraseValue(row, true);
    return int(rows.size());
}

int SpecRowView::duplicateShown(double x)
{
    const auto rows = shownRows();
    for (ParameterList* row : rows) {
        ParameterList* copy = row->clone();
        copy->value(SpecRowMeasure) = x;
        // Looked up afresh for each row, since every copy inserted before it shifts the positions.
        const int at = listIndex(row) - 1;
        // Keeps original and copy in ascending measure: for a row of measure 10 at position 2, a
        // copy with 20 goes to 3, while one with 5 goes to 2 and pushes the original to 3.
        shown->lists.insertAt(copy, x > row->valueOf(SpecRowMeasure) ? at + 1 : at);
    }
    return int(rows.size());
}

std::vector<double> SpecMeasureValues(const ParameterSet& specification, int shape, int material)
{
    std::vector<double> values;
    for (const ParameterList* row : specification.lists) {
        if (!row || !row->matches(SpecRowShape, shape) || !row->matches(SpecRowMaterial, material))
            continue;
        const double x = row->valueOf(SpecRowMeasure);
        if (std::find(values.begin(), values.end(), x) == values.end())
            values.push_back(x);
    }
    std::sort(values.begin(), values.end());
    // Gives callers at least one value to work with, even for a specification without suitable
    // rows.
    if (values.empty())
        values.push_back(0);
    return values;
}

namespace {

// Sizes the mode does not use are cleared.
void FitRowToMode(ParameterList& row, const ParameterSet& set)
{
    if (set.usesOneSize())
        row.value(SpecRowSecondSize) = 0;
    if (!set.usesMeasure())
        row.value(SpecRowMeasure) = 0;
}

}  // namespace

// The result is a new object that belongs to the caller, and the specification copied from stays
// as it is.
ParameterSet* MakeSpecification(const String& name, int mode, const ParameterSet* copyOf, int shape, int material,
                                int itemClass)
{
    ParameterSet* made = nullptr;
    if (copyOf) {
        made = copyOf->clone();
        made->shortName = String();
        // Must be set before the loop, because FitRowToMode asks the set itself which sizes its
        // mode uses.
        made->mode = mode;
        if (mode != 3)
            for (ParameterList* row : made->lists)
                if (row)
                    FitRowToMode(*row, *made);
    } else {
        made = new ParameterSet(0);
        made->mode = mode;
        ParameterList* row = made->insertList(-1);
        row->value(SpecRowShape) = shape;
        row->value(SpecRowMaterial) = material;
        row->value(SpecRowClass) = itemClass;
    }
    made->name = name;
    made->mode = mode;
    return made;
}

// Compares the values exactly and does not go through matches(). Empty material slots are skipped,
// but the numbers returned are still slot numbers, as the rows store them.
std::vector<int> SpecRowMaterials(const ParameterSet& source, const MaterialTable& materials, int shape)
{
    std::vector<int> out;
    for (int m = 0; m < materials.materialCount(); ++m) {
        if (!materials.materialSlot(m))
            continue;
        for (const ParameterList* row : source.lists)
            if (row && row->valueOf(SpecRowMaterial) == m && row->valueOf(SpecRowShape) == shape) {
                out.push_back(m);
                // One fitting row is enough, and stopping here keeps each material in the result
                // once.
                break;
            }
    }
    return out;
}

// Copies go to the end of the target without being placed by size, and rows already there for the
// target material remain.
int CopySpecRows(ParameterSet& target, const ParameterSet& source, int sourceMaterial, int shape, int targetMaterial)
{
    std::vector<ParameterList*> copies;
    for (const ParameterList* row : source.lists) {
        if (!row || row->valueOf(SpecRowMaterial) != sourceMaterial || row->valueOf(SpecRowShape) != shape)
            continue;
        ParameterList* copy = row->clone();
        copy->value(SpecRowMaterial) = targetMaterial;
        if (source.mode != target.mode && source.mode != 3)
            FitRowToMode(*copy, target);
        copies.push_back(copy);
    }
    // Cloned first: the source may be the target itself.
    for (ParameterList* copy : copies)
        target.lists.insertAt(copy, -1);
    return int(copies.size());
}

void PrintSpecifications(TablePrintout& out, const SpecTable& table, const std::vector<int>& indices,
                         const SpecRowTables& tables)
{
    const MaterialTable* materials = tables.materials;
    SpecRowView view(tables);
    for (int index : indices) {
        ParameterSet* set = table.recordOrNull(index);
        // Numbers without a record print nothing, not even a page break. Without a material table
        // only the name line and the page break appear.
        if (!set)
            continue;
        out.printf("\n%s: %s (%s)", RowsText(TextPrintedName), set->name.c_str(), set->shortName.c_str());
        for (int m = 0; materials && m < materials->materialCount(); ++m) {
            if (!materials->materialSlot(m))
                continue;
            for (int bit : SpecShapeBits()) {
                std::vector<double> values;
                for (const ParameterList* row : set->lists) {
                    if (!row || row->valueOf(SpecRowMaterial) != m || row->valueOf(SpecRowShape) != bit)
                        continue;
                    const double x = set->usesMeasure() ? row->valueOf(SpecRowMeasure) : 0;
                    // Uses the same tolerance as shows(), so measures closer than that share one
                    // heading and their rows are printed in one grid.
                    if (std::none_of(values.begin(), values.end(), [&](double v) {
                            return std::fabs(v - x) < CurrentUnits().tolerance();
                        }))
                        values.push_back(x);
                }
                std::sort(values.begin(), values.end(), std::greater<double>());
                for (double x : values)
                    for (int c : {1, 2, 255}) {
                        view.setView(set, bit, m, x, c);
                        const auto rows = view.shownRows();
                        if (rows.empty())
                            continue;
                        String line;
                        line.format("\n%s: %s, %s: %s", RowsText(TextPrintedMaterial), materials->describe(m, -1, -1).c_str(),
                                    RowsText(TextPrintedShape), SpecShapeName(bit).c_str());
                        if (set->usesMeasure()) {
                            String part;
                            part.format(", %s: %s", RowsText(TextPrintedMeasure), DisplayNumber(x).c_str());
                            line.append(part.c_str());
                        }
                        String part;
                        part.format(", %s: %s", RowsText(TextPrintedClass), RowsText(SpecClassMessage(c)));
                        line.append(part.c_str());
                        out.note(line);
                        TablePrintGrid grid;
                        grid.lineSpacing = 0.6;
                        const int columns = view.columnCount();
                        std::vector<String> headings;
                        for (int k = 0; k < columns; ++k) {
                            // The columns share the width equally and ignore width(): 5 columns
                            // get 20 percent each.
                            grid.widthPercent.push_back(100.0 / columns);
                            headings.push_back(view.heading(k));
                        }
                        // The headings are the first row of the grid, ahead of the data rows.
                        grid.rows.push_back(headings);
                        for (const ParameterList* row : rows) {
                            std::vector<String> cells;
                            for (int k = 0; k < columns; ++k)
                                cells.push_back(view.cellText(*row, k));
                            grid.rows.push_back(std::move(cells));
                        }
                        out.grid(std::move(grid));
                    }
            }
        }
        out.pageBreak(1);
    }
}


// Also sets the order in which PrintSpecifications goes through the shapes.
const std::vector<int>& SpecShapeBits()
{
    static const std::vector<int> bits = {SpecShapeRectangular, SpecShapeRound, SpecShapeOval, SpecShapeFlatOval,
                                          SpecShapeOther};
    return bits;
}

String SpecShapeName(int shape)
{
    switch (shape) {
    case SpecShapeRectangular: return String(RowsText(34));
    case SpecShapeRound: return String(RowsText(142));
    case SpecShapeOval: return String(RowsText(143));
    case SpecShapeFlatOval: return String(RowsText(144));
    case SpecShapeOther: return String(RowsText(4451));
    default: return String(RowsText(TextPrintedNoShape));
    }
}

// Any class other than 1 or 2 gets the message of class 255.
int SpecClassMessage(int itemClass)
{
    return itemClass == 1 ? 4260 : itemClass == 2 ? 4261 : 4259;
}
