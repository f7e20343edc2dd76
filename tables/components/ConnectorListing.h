#pragma once
// What the connector list, picker, cell and printout show, worked out without a window: the groups and
// their headings, the columns of each page and kind with their cell texts and sort order, the picker's
// order, the cell's text, and the record that Combine makes of several.

#include "foundation/String.h"

#include <vector>

class Connector;
class ConnectorTable;
class ReportListModel;
class TablePrintout;

// The list's pages.
enum : int { ConnectorPageDimensions = 0, ConnectorPageAncillaries = 1, ConnectorPageDrawing = 2,
             ConnectorPageCount = 3 };

// The group names of the records of a kind (0: every kind): entry 0 the no-group heading, then each
// distinct non-empty group in natural order ignoring case. Headings are shown only when some record has
// a group; the no-group heading then only when some record has none.
struct ConnectorGroups {
    std::vector<String> names;
    bool anyGrouped = false;
    bool anyUngrouped = false;

    // The entry of the record's group; 0 for none.
    int keyOf(const Connector& record) const;
    bool showsHeadings() const { return anyGrouped; }
};
ConnectorGroups GroupConnectors(const ConnectorTable& table, int kind);

// The 1-based indices of the records of a kind (0: every kind) in slot order.
std::vector<int> ConnectorsOfKind(const ConnectorTable& table, int kind);
// The same sorted by name in natural order ignoring case, as the picker lists them.
std::vector<int> ConnectorsByName(const ConnectorTable& table, int kind);

// The columns of a page for a kind: column 0 the description, then the page's own.
int ConnectorColumnCount(int kind, int page);
String ConnectorColumnHeading(int kind, int page, int column);
int ConnectorColumnWidth(int kind, int page, int column);
String ConnectorCellText(const Connector& record, int page, int column);
// What a column sorts by: names in natural order ignoring case, numbers by value.
int CompareConnectorRows(const Connector& a, const Connector& b, int page, int column);

// Fills a report list (its rows and groups emptied first) with the records of the kind: a heading row per
// group (keys as ConnectorGroups numbers them) and one row per record under its group, carrying the
// record. Answers the groups.
ConnectorGroups FillConnectorRows(ReportListModel& list, ConnectorTable& table, int kind, int page);
// Rewrites the cells of the row from its record.
void WriteConnectorRow(ReportListModel& list, int row, int page);

// A connector index in a grid or form: the record's description; else message 2463 for -100000, 44 for
// -1000000, otherwise 38 with "*" for an index other than 0.
String ConnectorIndexText(const ConnectorTable& table, int index);

// The number that begins at the first digit of the name; 0 when it has none.
int ConnectorNameNumber(const String& name);
// One new record from the records (null with fewer than two): a clone of the first named "COMBINED", with
// every draw-parameter row of each record in turn, condition 1 set to the record's name number where it
// was 99999 and that number is not 0, each row before the first whose condition 1 is larger.
Connector* CombineConnectors(const std::vector<const Connector*>& records);

// The connectors' printout: per record its heading line, the dimension fields on the left and the
// ancillary fields on the right, then a preferred page break.
void PrintConnectors(TablePrintout& out, const std::vector<const Connector*>& records);
