#pragma once
// What the element geometry reads of the database's tables. The database installs the real handlers
// when it has loaded the set-up and the diameter table; until then (and in tests) the defaults below
// apply: metric units and 48 pattern segments.

class Colour;
class Connector;
class ConnectorReference;
class DrawingColours;
class Island;
class JobItem;
class Lead;
class Machine;
class NotchRecord;
class Seam;

struct GeometryHooks {
    // The unit system of the current database (its set-up's unit system is 0).
    bool (*isMetric)() = nullptr;
    // The segment count of the diameter table's row for this diameter, or the table's pattern segments.
    int (*segmentsForDiameter)(double diameter) = nullptr;
    // The notch table's index of a notch record (0, 32000 to 32002 for the built-in ones, else 1-based).
    int (*notchIndexOf)(const NotchRecord* record) = nullptr;
    // The set-up's geometry tolerance, by which contours are joined and closed; 0 when it sets none.
    double (*setupGeometryTolerance)() = nullptr;
    // The layer table's record of a 1-based layer number: false when there is none; otherwise whether the
    // record shows its islands and whether it locks them.
    bool (*layerState)(int layer, bool& shown, bool& locked) = nullptr;
    // The colour of the layer table's record of a 1-based layer number; false when there is none.
    bool (*layerColour)(int layer, Colour& colour) = nullptr;
    // A lead shaper in place of the lead builder (tests replace it): builds and inserts the lead paths of the island for the settings, walking the island
    // as it would be cut (reversed: against its present direction). Answers whether it built a lead; it
    // records the settings it applied in the island's lead itself.
    bool (*shapeLeads)(Island& island, Lead& settings, bool reversed) = nullptr;
    // The takeoff settings' choice of what a bend description shows (0: the offset of plain bends first).
    int (*partGeometryOption)() = nullptr;
    // The tool defaults' lead set of an assignment (1 the first, 2 the second) for a layer name: its lead
    // for the island kind copied into out. False when there is none.
    bool (*layerLead)(const char* layerName, int assignment, int islandKind, Lead& out) = nullptr;
    // The seam table's record of a 1-based index: the table's fixed none record for 0 or an index without
    // a record. Null while there is no seam table. The seam table fills these three when it registers.
    const Seam* (*seamRecord)(int index) = nullptr;
    // A seam's allowance of side 0 (M) or 1 (F); any other side 0.
    double (*seamAllowance)(const Seam& seam, int side) = nullptr;
    // Whether the seam carries its corner notch, the drawing object that seam labels test for.
    bool (*seamHasDrawing)(const Seam& seam) = nullptr;
    // The seam's value of side 0 (M) or 1 (F) for notch elements: its own notch value, or the side's
    // allowance where the notch value holds -10001; any other side 0. The seam table fills it too.
    double (*seamNotchValue)(const Seam& seam, int side) = nullptr;
    // The connector table's allowance value (1 to 3) of a 1-based connector record: 1 and 2 the allowances
    // of its ends 0 and 1, 3 its third value (0 for every connector kind there is). The connector table
    // fills it when it registers. Null: every connector allowance is 0.
    double (*connectorAllowance)(int connectorIndex, int which) = nullptr;
    // The notch table's record of an index (0 and 32000 to 32002 its built-in notches, else 1-based): the
    // table's none record for an index without one; null while there is no notch table.
    const NotchRecord* (*notchRecord)(int index) = nullptr;
    // The connector table's record of a 1-based index, its none record for 0 or an index without one; null
    // while there is no connector table. And a connector's first (tn) or second (ntn) notch record.
    const Connector* (*connectorRecord)(int index) = nullptr;
    const NotchRecord* (*connectorNotchRecord)(const Connector& connector, bool first) = nullptr;
    // What edge labels show of a seam: the record of a 1-based index, null for 0 or an index without one
    // (no label then), and its name. The seam table fills these too.
    const Seam* (*seamRecordIfAny)(int index) = nullptr;
    const char* (*seamName)(const Seam& seam) = nullptr;
    // What edge labels show of a connector: the record of a 1-based index (null for 0 or an index without
    // one), its name, and whether it is a rectangular connector whose drawing marks its ends "(S)" and
    // "(D)". The connector table fills these.
    const Connector* (*connectorRecordIfAny)(int index) = nullptr;
    const char* (*connectorName)(const Connector& connector) = nullptr;
    bool (*connectorMarksEnds)(const Connector& connector) = nullptr;
    // What edge labels read of the job item whose part is shown: its connector reference of a 0-based
    // number (null when it has none), whether the "(S)" mark belongs to that reference's first end, and
    // its offset at the first (0) or second (1) end. The job items fill these.
    const ConnectorReference* (*connectorReference)(const JobItem& item, int index) = nullptr;
    bool (*referenceSEndFirst)(const ConnectorReference& reference) = nullptr;
    double (*referenceOffset)(const ConnectorReference& reference, int end) = nullptr;
    // The shop's colour table, whose "PC_DM" colours the part editor's dimensions in part drawings. Null
    // while there is none; the colour table fills it.
    const DrawingColours* (*colourTable)() = nullptr;

    // --- what contour work reads of the tables (IslandOffset.h)
    // The kerf width "TI04" of the machine's tool table that a layer names (a two-letter layer names the
    // first table of its type), for the material and gauge: 0 when there is no such table or value. The
    // table is only read, so workers on other parts may ask at the same time. The machine tables fill these.
    double (*toolKerfWidth)(const Machine& machine, const char* layer, int material, int gauge) = nullptr;
    // The machine writes its programs with the kerf applied: notches are cut with the tools' offsets.
    bool (*machinePreKerfed)(const Machine& machine) = nullptr;
    // The machine has a tool table: without one the output preparation applies no tools.
    bool (*machineHasTools)(const Machine& machine) = nullptr;
    // Kerf compensation gives the acute corners of the machine's parts a relief spike.
    bool (*machineRelievesAcuteCorners)(const Machine& machine) = nullptr;
    // A seam's end value of side 0 (M) or 1 (F): the run-in it asks of a neighbouring seam edge.
    double (*seamEndValue)(const Seam& seam, int side) = nullptr;
    // A seam's corner notch: false when it has none, else its notch table index and its angles in degrees
    // for edges of side 1 (F) and side 0 (M). The seam table fills these.
    bool (*seamNotchSetting)(const Seam& seam, int& notch, double& angleSide1, double& angleSide0) = nullptr;
    // The corner value of a 1-based connector record: the run-in it asks of a neighbouring seam edge.
    double (*connectorRunIn)(int connectorIndex) = nullptr;
};
GeometryHooks& TheGeometryHooks();

bool UnitsAreMetric();
// Point matches: 0.001 mm in metric databases, 0.00005 inch in imperial ones.
double UnitTolerance();
// Closure and joining of contours: the set-up's geometry tolerance, but never below ten point matches.
double GeometryTolerance();
// On-element and near-zero angle tests.
constexpr double SmallDistance = 0.01;
int SegmentsForDiameter(double diameter);
