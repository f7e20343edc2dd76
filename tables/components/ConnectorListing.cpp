/*
 * Works out the texts, order and grouping of connectors for lists, pickers, grid cells and
 * printouts, and merges several connectors into one. Static tables give the columns of each page,
 * one set for rectangular connectors and one for the rest, and each column carries a ConnectorShow
 * value that selects the field to read. Cell text, sorting and printing all go through that value,
 * so they agree on what a column means. Column 0 is the description on each page and is not in the
 * tables, so a table entry sits one below its column number. Group keys are positions in
 * ConnectorGroups::names, and the heading rows and record rows must use the same numbering.
 */
#include "tables/components/ConnectorListing.h"

#include "controls/ReportRows.h"
#include "database/Database.h"
#include "database/PickerCell.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "tables/components/Ancillary.h"
#include "tables/components/ConnectorAncillaries.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Notch.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/ParameterSet.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <iterator>

namespace {

enum : int {
    TextListingNone = 38, TextListingAutomatic = 44, TextListingDiffers = 2463, TextListingYes = 66,
    TextListingNo = 65, TextListingName = 15, TextListingNoGroup = 4644, TextListingRecord = 132,
    TextListingDimensions = 8725, TextListingAncillaries = 982, TextListingPiecesPer = 1431
};
// Held as a double but compared as an int in ConnectorIndexText; the value is whole, so the
// conversion is exact.
constexpr double ListingAutomatic = -1000000.0;

// What a column shows of a connector.
enum class ConnectorShow : int {
    // A value needs a case in ConnectorTextOf, ConnectorNumberOf or ConnectorIntOf, or its cells
    // stay empty. The number and integer functions also decide whether the column sorts by value
    // or by text.
    Name, SizeB, SizeC, SizeExtra, Corner, NtnNotch, TnNotch, DrawingKind, AllowanceW, AllowanceD, PerimeterOn,
    ShowFlag, MaximumOn, MaximumSize, SizeAllowance, FirstAncillary, SecondAncillary, CostA, CostB, AncillaryA,
    AncillaryB, AncillaryC, AncillaryD, CountA, CountB, RateA, RateB, HalveD, Colour1, Colour2, LineType, EndType
};

// The RateA and RateB columns are an exception: their heading is built at run time from the
// current units, whatever is stored here.
struct ConnectorColumn {
    ConnectorShow value;
    int heading;          // dictionary message; 0 where the heading is a literal or made
    const char* literal;  // the literal heading where heading is 0
    int width;
};

constexpr ConnectorColumn ConnectorNameColumn = {ConnectorShow::Name, TextListingName, nullptr, 90};

// The order here is the order on screen and in print. SizeB is column 1 and Corner column 3,
// because the name takes column 0.
constexpr ConnectorColumn RectangularDimensions[] = {
    {ConnectorShow::SizeB, 199, nullptr, 59},       {ConnectorShow::SizeExtra, 8720, nullptr, 59},
    {ConnectorShow::Corner, 1527, nullptr, 59},     {ConnectorShow::NtnNotch, 1157, nullptr, 130},
    {ConnectorShow::TnNotch, 1158, nullptr, 130},   {ConnectorShow::DrawingKind, 16, nullptr, 75},
    {ConnectorShow::AllowanceW, 1261, nullptr, 50}, {ConnectorShow::AllowanceD, 1263, nullptr, 50},
    {ConnectorShow::PerimeterOn, 8721, nullptr, 50}, {ConnectorShow::ShowFlag, 8722, nullptr, 50},
    {ConnectorShow::MaximumOn, 3734, nullptr, 50},  {ConnectorShow::MaximumSize, 3735, nullptr, 50}};
constexpr ConnectorColumn RoundDimensions[] = {
    {ConnectorShow::SizeB, 1159, nullptr, 120},      {ConnectorShow::SizeC, 1160, nullptr, 120},
    {ConnectorShow::Corner, 1527, nullptr, 59},      {ConnectorShow::DrawingKind, 16, nullptr, 75},
    {ConnectorShow::PerimeterOn, 8721, nullptr, 50}, {ConnectorShow::SizeAllowance, 4295, nullptr, 50}};
constexpr ConnectorColumn RectangularAncillaries[] = {
    {ConnectorShow::FirstAncillary, 4827, nullptr, 80}, {ConnectorShow::SecondAncillary, 4828, nullptr, 80},
    {ConnectorShow::CostA, 2858, nullptr, 70},          {ConnectorShow::CostB, 2859, nullptr, 70},
    {ConnectorShow::AncillaryC, 1267, nullptr, 70},     {ConnectorShow::AncillaryA, 1265, nullptr, 70},
    {ConnectorShow::CountA, 1237, nullptr, 35},         {ConnectorShow::RateA, TextListingPiecesPer, nullptr, 50},
    {ConnectorShow::AncillaryB, 1410, nullptr, 70},     {ConnectorShow::CountB, 1237, nullptr, 35},
    {ConnectorShow::RateB, TextListingPiecesPer, nullptr, 50}, {ConnectorShow::AncillaryD, 153, nullptr, 70},
    {ConnectorShow::HalveD, 3682, nullptr, 40}};
constexpr ConnectorColumn RoundAncillaries[] = {
    {ConnectorShow::FirstAncillary, 8723, nullptr, 80}, {ConnectorShow::CostA, 2858, nullptr, 70},
    {ConnectorShow::CostB, 2859, nullptr, 70},          {ConnectorShow::AncillaryA, 1265, nullptr, 70},
    {ConnectorShow::CountA, 1237, nullptr, 35},         {ConnectorShow::RateA, TextListingPiecesPer, nullptr, 50},
    {ConnectorShow::AncillaryB, 1410, nullptr, 70},     {ConnectorShow::CountB, 1237, nullptr, 35},
    {ConnectorShow::RateB, TextListingPiecesPer, nullptr, 50}, {ConnectorShow::AncillaryD, 153, nullptr, 70},
    {ConnectorShow::HalveD, 3682, nullptr, 40}};
// The literals are split after the hex escape because such an escape takes in every hex digit that
// follows. Written in one piece, the E of "End Type", or the F of "Flange Colour" below, would
// become part of the character code.
constexpr ConnectorColumn RectangularDrawing[] = {
    {ConnectorShow::Colour1, 0, "\xAB" "Line 1 Colour" "\xBB", 50},
    {ConnectorShow::Colour2, 0, "\xAB" "Line 2 Colour" "\xBB", 50},
    {ConnectorShow::LineType, 0, "\xAB" "LineType" "\xBB", 60},
    {ConnectorShow::EndType, 0, "\xAB" "End Type" "\xBB", 80},
    {ConnectorShow::SizeB, 199, nullptr, 50}, {ConnectorShow::SizeExtra, 8720, nullptr, 50}};
constexpr ConnectorColumn RoundDrawing[] = {
    {ConnectorShow::Colour1, 0, "\xAB" "Flange Colour" "\xBB", 50},
    {ConnectorShow::Colour2, 0, "\xAB" "Swage Colour" "\xBB", 50},
    {ConnectorShow::LineType, 0, "\xAB" "LineType" "\xBB", 60},
    {ConnectorShow::EndType, 0, "\xAB" "End Type" "\xBB", 80}};

struct ConnectorColumns {
    const ConnectorColumn* columns;
    int count;
};

// Takes the array by reference so that its length is deduced, which keeps the count right when a
// column is added or removed.
template <size_t N>
constexpr ConnectorColumns ColumnsOf(const ConnectorColumn (&columns)[N])
{
    return {columns, int(N)};
}

// By page, then rectangular or round.
constexpr ConnectorColumns ConnectorPageColumns[ConnectorPageCount][2] = {
    {ColumnsOf(RectangularDimensions), ColumnsOf(RoundDimensions)},
    {ColumnsOf(RectangularAncillaries), ColumnsOf(RoundAncillaries)},
    {ColumnsOf(RectangularDrawing), ColumnsOf(RoundDrawing)}};

// Any kind other than ConnectorRectangular, including 0 for every kind, gets the round columns. A
// page out of range gives null, which the callers turn into no columns, empty text or width 0.
const ConnectorColumns* ColumnsOfPage(int kind, int page)
{
    if (page < 0 || page >= ConnectorPageCount)
        return nullptr;
    return &ConnectorPageColumns[page][kind == ConnectorRectangular ? 0 : 1];
}

const ConnectorColumn* ColumnOf(int kind, int page, int column)
{
    const ConnectorColumns* shown = ColumnsOfPage(kind, page);
    // A column equal to the count is valid since column 0 is the name. The 12 rectangular
    // dimension entries serve columns 1 to 12, and column 12 reads entry 11.
    if (!shown || column < 0 || column > shown->count)
        return nullptr;
    return column == 0 ? &ConnectorNameColumn : &shown->columns[column - 1];
}

String ListingNumber(double value)
{
    return DisplayNumber(value);
}

String ListingInt(int value)
{
    String text;
    text.setInt(value);
    return text;
}

String ListingYesNo(int32_t value)
{
    return String(DictionaryText(value ? TextListingYes : TextListingNo));
}

// An index without a notch shows the dictionary's text for none, whereas an ancillary index
// without a record shows the name held by the none record.
String ListingNotchName(int index)
{
    const Notch* notch = NotchRecordOf(index);
    return notch ? notch->name : String(DictionaryText(TextListingNone));
}

// CostA is looked up among the fabrication rates and CostB among the installation rates, so the
// same index can name different rates. Without a cost table the cell is empty.
String ListingRateName(int index, bool secondList)
{
    const CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return String();
    return secondList ? costs->installationRateName(index) : costs->fabricationRateName(index);
}

String ListingAncillaryName(int index)
{
    return AncillaryRecordOrNone(index).name;
}

// The rate heading: message 1431 and the name of the length the rate counts over.
String ListingRateHeading()
{
    String heading;
    heading.format("%s %s", DictionaryText(TextListingPiecesPer), CurrentUnits().unitName(LargeLength).c_str());
    return heading;
}

// The fields of the two classes by what a column shows; null where the class has none.
struct ConnectorFields {
    // At most one of the two pointers is set. Both stay null for a kind that is neither
    // rectangular, circular nor oval, and the readers then fall back to 0. The casts rely on the
    // record's kind matching its actual class.
    const RectangularConnector* rectangular = nullptr;
    const RoundConnector* round = nullptr;

    explicit ConnectorFields(const Connector& record)
    {
        if (record.kind == ConnectorRectangular)
            rectangular = static_cast<const RectangularConnector*>(&record);
        else if (record.kind == ConnectorCircular || record.kind == ConnectorOval)
            round = static_cast<const RoundConnector*>(&record);
    }
};

// The number a numeric column shows; false for columns that show a text.
bool ConnectorNumberOf(const Connector& record, ConnectorShow show, double& out)
{
    const ConnectorFields f(record);
    const RectangularConnector* r = f.rectangular;
    const RoundConnector* o = f.round;
    switch (show) {
    // A field the record's class lacks reads as 0 and still answers true, so the column stays
    // numeric for sorting. SizeC of a rectangular connector is 0, for example.
    case ConnectorShow::SizeB: out = r ? r->sizeB : o ? o->sizeB : 0; return true;
    case ConnectorShow::SizeC: out = o ? o->sizeC : 0; return true;
    case ConnectorShow::SizeExtra: out = r ? r->sizeExtra : 0; return true;
    case ConnectorShow::Corner: out = record.cornerValue; return true;
    case ConnectorShow::AllowanceW: out = r ? r->allowanceW : 0; return true;
    case ConnectorShow::AllowanceD: out = r ? r->allowanceD : 0; return true;
    case ConnectorShow::MaximumSize: out = r ? r->maximumSize : 0; return true;
    case ConnectorShow::SizeAllowance: out = o ? o->sizeAllowance : 0; return true;
    case ConnectorShow::RateA: out = r ? r->rateA : o ? o->rateA : 0; return true;
    case ConnectorShow::RateB: out = r ? r->rateB : o ? o->rateB : 0; return true;
    // Leaves out untouched, so a caller may use it only after a true answer.
    default: return false;
    }
}

// The whole number an integer, yes/no or choice column shows; false for the others.
bool ConnectorIntOf(const Connector& record, ConnectorShow show, int& out)
{
    const ConnectorFields f(record);
    const RectangularConnector* r = f.rectangular;
    const RoundConnector* o = f.round;
    switch (show) {
    // This number serves sorting; the cell itself shows drawingKindText, because ConnectorTextOf
    // handles the column before it asks for a number.
    case ConnectorShow::DrawingKind: out = record.drawingKindOf(); return true;
    case ConnectorShow::PerimeterOn: out = r ? r->perimeterAncillaryOn : o ? o->perimeterAncillaryOn : 0; return true;
    case ConnectorShow::ShowFlag: out = r ? r->showFlag1 : 0; return true;
    case ConnectorShow::MaximumOn: out = r ? r->maximumOn : 0; return true;
    case ConnectorShow::CountA: out = r ? r->countA : o ? o->countA : 0; return true;
    case ConnectorShow::CountB: out = r ? r->countB : o ? o->countB : 0; return true;
    case ConnectorShow::HalveD: out = r ? r->halveLengthD : o ? o->halveLengthD : 0; return true;
    case ConnectorShow::Colour1: out = record.colour1; return true;
    case ConnectorShow::Colour2: out = record.colour2; return true;
    case ConnectorShow::EndType: out = record.endType; return true;
    default: return false;
    }
}

// These columns are read as integers and sort as such, so no (0) comes before yes (1); only their
// cell text is replaced by words.
bool ConnectorShowsYesNo(ConnectorShow show)
{
    return show == ConnectorShow::PerimeterOn || show == ConnectorShow::ShowFlag || show == ConnectorShow::MaximumOn
        || show == ConnectorShow::HalveD;
}

String ConnectorTextOf(const Connector& record, ConnectorShow show)
{
    const ConnectorFields f(record);
    // Columns with a text of their own return here first. What remains is tried as a number and
    // then as an integer, and a value that none of them knows gives an empty cell.
    switch (show) {
    case ConnectorShow::Name: return record.description();
    case ConnectorShow::NtnNotch: return ListingNotchName(record.ntnNotch);
    case ConnectorShow::TnNotch: return ListingNotchName(record.tnNotch);
    case ConnectorShow::DrawingKind: return record.drawingKindText(-1);
    case ConnectorShow::FirstAncillary: return ListingAncillaryName(record.firstAncillary);
    case ConnectorShow::SecondAncillary: return ListingAncillaryName(record.secondAncillary);
    case ConnectorShow::CostA: return ListingRateName(record.costA, false);
    case ConnectorShow::CostB: return ListingRateName(record.costB, true);
    case ConnectorShow::AncillaryA:
        return ListingAncillaryName(f.rectangular ? f.rectangular->ancillaryA : f.round ? f.round->ancillaryA : 0);
    case ConnectorShow::AncillaryB:
        return ListingAncillaryName(f.rectangular ? f.rectangular->ancillaryB : f.round ? f.round->ancillaryB : 0);
    case ConnectorShow::AncillaryC: return ListingAncillaryName(f.rectangular ? f.rectangular->ancillaryC : 0);
    case ConnectorShow::AncillaryD:
        return ListingAncillaryName(f.rectangular ? f.rectangular->ancillaryD : f.round ? f.round->ancillaryD : 0);
    case ConnectorShow::LineType: return record.lineType;
    case ConnectorShow::EndType: return record.endTypeName();
    default: break;
    }
    if (double number = 0; ConnectorNumberOf(record, show, number))
        return ListingNumber(number);
    if (int whole = 0; ConnectorIntOf(record, show, whole))
        return ConnectorShowsYesNo(show) ? ListingYesNo(whole) : ListingInt(whole);
    return String();
}

bool ConnectorOfKind(const Connector& record, int kind)
{
    return kind == 0 || record.kind == kind;
}

// Natural order compares runs of digits by value, so "Flange 9" comes before "Flange 10". Groups,
// the picker and text columns share this comparison.
int ConnectorCompareNames(const String& a, const String& b)
{
    return a.compareNatural(b.c_str(), true);
}

void WriteConnectorCells(ReportRow& shown, int page)
{
    // Heading rows and rows without a record have nothing to write. The data pointer must be a
    // Connector, as FillConnectorRows stores it.
    if (shown.isGroup() || !shown.data)
        return;
    const Connector& record = *static_cast<const Connector*>(shown.data);
    // Counts the columns by the record's own kind, not the list's. On the dimensions page a
    // rectangular connector fills 13 cells and a round one 7.
    for (int c = 0; c < ConnectorColumnCount(record.kind, page); ++c)
        shown.setCellText(c, ConnectorCellText(record, page, c).c_str());
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Groups and orders

int ConnectorGroups::keyOf(const Connector& record) const
{
    if (record.group.isEmpty())
        return 0;
    // Starts at 1 because entry 0 is the no-group heading and not a group name. A group that is
    // not in the list also answers 0.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i].equals(record.group))
            return int(i);
    return 0;
}

ConnectorGroups GroupConnectors(const ConnectorTable& table, int kind)
{
    ConnectorGroups out;
    std::vector<String> named;
    for (int i : ConnectorsOfKind(table, kind)) {
        // Needs no null check, since ConnectorsOfKind returns only indices that have a record.
        const Connector* record = table.recordOrNull(i);
        if (record->group.isEmpty()) {
            out.anyUngrouped = true;
            continue;
        }
        out.anyGrouped = true;
        if (std::none_of(named.begin(), named.end(), [record](const String& n) { return n.equals(record->group); }))
            named.push_back(record->group);
    }
    // Names that compare as equal keep the order in which the table first mentions them.
    std::stable_sort(named.begin(), named.end(),
                     [](const String& a, const String& b) { return ConnectorCompareNames(a, b) < 0; });
    // Added after the sort so that it stays at entry 0 whatever its text, as keyOf and the heading
    // rows expect. It is present even when no record lacks a group; anyUngrouped tells whether to
    // show it.
    out.names.push_back(String(DictionaryText(TextListingNoGroup)));
    out.names.insert(out.names.end(), named.begin(), named.end());
    return out;
}

std::vector<int> ConnectorsOfKind(const ConnectorTable& table, int kind)
{
    std::vector<int> out;
    // Indices are 1-based and the last is included. Slots without a record are skipped, so the
    // result can have gaps.
    for (int i = 1; i <= table.count(true); ++i)
        if (const Connector* record = table.recordOrNull(i); record && ConnectorOfKind(*record, kind))
            out.push_back(i);
    return out;
}

std::vector<int> ConnectorsByName(const ConnectorTable& table, int kind)
{
    std::vector<int> out = ConnectorsOfKind(table, kind);
    // Compares the name, not the description shown in lists. Records with equal names stay in slot
    // order.
    std::stable_sort(out.begin(), out.end(), [&table](int a, int b) {
        return ConnectorCompareNames(table.recordOrNull(a)->name, table.recordOrNull(b)->name) < 0;
    });
    return out;
}

// ------------------------------------------------------------------------------------------------
// Columns

int ConnectorColumnCount(int kind, int page)
{
    const ConnectorColumns* shown = ColumnsOfPage(kind, page);
    // One more than the table holds, for the name column; an unknown page has no columns at all,
    // not even the name.
    return shown ? shown->count + 1 : 0;
}

String ConnectorColumnHeading(int kind, int page, int column)
{
    const ConnectorColumn* c = ColumnOf(kind, page, column);
    if (!c)
        return String();
    // Depends on the units in force at the call, so a heading fetched before a change of units has
    // to be fetched again.
    if (c->value == ConnectorShow::RateA || c->value == ConnectorShow::RateB)
        return ListingRateHeading();
    return String(c->heading ? DictionaryText(c->heading) : c->literal);
}

int ConnectorColumnWidth(int kind, int page, int column)
{
    const ConnectorColumn* c = ColumnOf(kind, page, column);
    return c ? c->width : 0;
}

String ConnectorCellText(const Connector& record, int page, int column)
{
    const ConnectorColumn* c = ColumnOf(record.kind, page, column);
    return c ? ConnectorTextOf(record, c->value) : String();
}

int CompareConnectorRows(const Connector& a, const Connector& b, int page, int column)
{
    // Both records are read through the column of a's kind, so a column number means the same for
    // both when they share a kind.
    const ConnectorColumn* c = ColumnOf(a.kind, page, column);
    if (!c)
        return 0;
    double x = 0;
    double y = 0;
    // Comparing values and not their texts puts 9 before 10.
    if (ConnectorNumberOf(a, c->value, x) && ConnectorNumberOf(b, c->value, y))
        return CompareDoubles(x, y);
    int i = 0;
    int j = 0;
    // EndType is left out so that it sorts by the name in the cell and not by its code. The
    // comparison avoids a subtraction, which could overflow for values of opposite sign.
    if (c->value != ConnectorShow::EndType && ConnectorIntOf(a, c->value, i) && ConnectorIntOf(b, c->value, j))
        return i < j ? -1 : i > j ? 1 : 0;
    return ConnectorCompareNames(ConnectorTextOf(a, c->value), ConnectorTextOf(b, c->value));
}

// ------------------------------------------------------------------------------------------------
// Rows of a report list

ConnectorGroups FillConnectorRows(ReportListModel& list, ConnectorTable& table, int kind, int page)
{
    list.clearRows();
    const ConnectorGroups groups = GroupConnectors(table, kind);
    if (groups.showsHeadings()) {
        for (size_t key = 0; key < groups.names.size(); ++key) {
            // Skipping the no-group heading does not renumber the rest: the first named group
            // keeps key 1, which is what keyOf answers for its records.
            if (key == 0 && !groups.anyUngrouped)
                continue;
            list.addGroup(new ReportGroupRow(&list, int(key), groups.names[key].c_str(), -1, nullptr, true));
        }
    }
    // Each row carries a plain pointer to its record, and WriteConnectorRow reads the record
    // through it later. The record must therefore outlive the row, or the list must be filled
    // again.
    for (int i : ConnectorsOfKind(table, kind)) {
        Connector* record = table.recordOrNull(i);
        // The cells are written before the row joins the list: a row of the list looks itself up to
        // repaint each cell, which over a whole table would cost a search per cell.
        auto* shown = new ReportTextRow(nullptr, record->description().c_str(), -1, record);
        WriteConnectorCells(*shown, page);
        shown->owner = &list;
        // Key -1 puts the row under no group, which applies to the whole list when no record has a
        // group.
        list.addRow(shown, groups.showsHeadings() ? groups.keyOf(*record) : -1);
    }
    return groups;
}

void WriteConnectorRow(ReportListModel& list, int row, int page)
{
    // A row number without a row is ignored.
    if (ReportRow* shown = list.row(row))
        WriteConnectorCells(*shown, page);
}

// ------------------------------------------------------------------------------------------------
// The cell's text

String ConnectorIndexText(const ConnectorTable& table, int index)
{
    // A real record is looked for first, so the special codes matter only for an index that names
    // none.
    if (const Connector* record = table.recordOrNull(index))
        return record->description();
    if (index == RecordIndexNotGiven)
        return String(DictionaryText(TextListingDiffers));
    if (index == int(ListingAutomatic))
        return String(DictionaryText(TextListingAutomatic));
    String text(DictionaryText(TextListingNone));
    // The star tells a reference to a missing record from a deliberate 0: index 57 in a table of
    // 40 shows the text for none followed by "*".
    if (index != 0)
        text.append("*");
    return text;
}

// ------------------------------------------------------------------------------------------------
// Combine

int ConnectorNameNumber(const String& name)
{
    const char* text = name.c_str();
    // The cast is needed because isdigit is undefined for a negative char, which a character above
    // 127 can be.
    while (*text && !std::isdigit(static_cast<unsigned char>(*text)))
        ++text;
    long long n = 0;
    // Reads the first run of digits and stops, so "Flange 30 x 2" gives 30 and "1.5" gives 1. A
    // sign before the digits is ignored.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        n = n * 10 + (*text - '0');
        // Checked after each digit, so the long long never grows past about ten times INT_MAX. A
        // longer number such as 99999999999 answers INT_MAX.
        if (n > INT_MAX)
            return INT_MAX;
    }
    return int(n);
}

// The first record supplies everything except the name and the draw-parameter rows. The source
// records are left unchanged, and the caller receives the new one. A null first record gives null,
// while a later null, or one without draw parameters, is skipped.
Connector* CombineConnectors(const std::vector<const Connector*>& records)
{
    if (records.size() < 2 || !records.front())
        return nullptr;
    Connector* combined = records.front()->clone();
    combined->name.assign("COMBINED");
    ParameterSet& rows = *combined->drawParameters;
    // The clone brings the first record's rows along. They go because the loop adds that record's
    // rows again like the others', and they would otherwise appear twice.
    rows.lists.deleteAllObjects();
    for (const Connector* record : records) {
        if (!record || !record->drawParameters)
            continue;
        const int n = ConnectorNameNumber(record->name);
        for (int r = 0; r < record->drawParameters->listCount(); ++r) {
            ParameterList* copy = record->drawParameters->list(r)->clone();
            // Narrows a row that applies to any size to the size in the connector's name: in
            // "Flange 500" a first condition of 99999 becomes 500. A name without digits, or with
            // the number 0, leaves the row as it is, and a row with its own limit is kept.
            if (n != 0 && copy->valueOf(DrawConditionFirst) == DrawRowAnySize)
                copy->value(DrawConditionFirst) = n;
            const double first = copy->valueOf(DrawConditionFirst);
            int at = 0;
            // Keeps the rows ascending by their first condition, starting from the emptied set.
            // With 300 and 500 in place, a new 400 goes to position 1. A second 500 goes to
            // position 2, behind the equal one, so rows with the same limit keep the order of the
            // records. A remaining 99999 ends up behind every smaller limit.
            while (at < rows.listCount() && rows.list(at)->valueOf(DrawConditionFirst) <= first)
                ++at;
            rows.lists.insertAt(copy, at);
        }
    }
    return combined;
}

// ------------------------------------------------------------------------------------------------
// Printing

void PrintConnectors(TablePrintout& out, const std::vector<const Connector*>& records)
{
    for (const Connector* record : records) {
        if (!record)
            continue;
        PrintedTableRecord printed;
        printed.heading.format("\n%s \"%s\"", DictionaryText(TextListingRecord), record->description().c_str());
        // Five cells adding up to 100 percent: heading and value of a dimension, a narrow empty
        // gap, then heading and value of an ancillary field.
        printed.block.widthPercent = {25, 23, 4, 25, 23};
        printed.block.rows.push_back({String(DictionaryText(TextListingDimensions)), String(), String(),
                                      String(DictionaryText(TextListingAncillaries)), String()});
        const int left = ConnectorColumnCount(record->kind, ConnectorPageDimensions);
        const int right = ConnectorColumnCount(record->kind, ConnectorPageAncillaries);
        // Starts at 1 because the description is already in the heading line, and runs to the
        // longer side. A rectangular connector has 12 dimension and 13 ancillary fields, so it
        // prints 13 rows, the last with its left half empty. A round one has 6 and 11 and prints
        // 11.
        for (int i = 1; i < std::max(left, right); ++i) {
            // Every row needs all five cells to match the widths above; those not filled below
            // stay empty.
            std::vector<String> row(5);
            if (i < left) {
                row[0] = ConnectorColumnHeading(record->kind, ConnectorPageDimensions, i);
                row[1] = ConnectorCellText(*record, ConnectorPageDimensions, i);
            }
            if (i < right) {
                row[3] = ConnectorColumnHeading(record->kind, ConnectorPageAncillaries, i);
                row[4] = ConnectorCellText(*record, ConnectorPageAncillaries, i);
            }
            printed.block.rows.push_back(std::move(row));
        }
        out.record(printed);
    }
}
