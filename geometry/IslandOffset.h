#pragma once
// The contour work record: everything that moves, joins or repairs the contours of a developed part works
// through one of these, for one island of one operation. It holds the island being worked on, the offset
// distance or the rule that gives each path its own (its allowance, or half the kerf of the tool that cuts
// it), the machine, material and gauge the kerf is read for, and the corner points an offset records.
//
// - Outline at a distance (collars, part spacing): offsetIsland, then roundCorners or bevelCorners, then
//   tidyOffsetIsland, then resultIsland (IslandOffset.cpp).
// - Per-path distances: offsetEdges moves each path by its edge distance; closeGaps and removeLoops make the
//   contour continuous again (ContourGaps.cpp), finishIsland runs both.
// - Kerf compensation for a machine whose programs carry the kerf (ContourKerf.cpp).
// - Notches and corner elements on allowance edges (ContourNotches.cpp) and seam allowances with their
//   tapers and notch profiles (ContourSeams.cpp).
//
// Conventions of all of them: two points are one when they differ by no more than the unit tolerance in x
// and y; an element of no more than that length has none; directions within 0.1 degree of 0 or 180 apart
// are parallel. Element flag 1 marks an element for removal (removeFlaggedElements deletes them in one
// sweep), flag 2 an element a notch made. No operation reports to the user: failure is the answer, and an
// operation that would leave an island empty gives it back its paths.
//
// The record never owns the island, the machine or an element; the elements it makes go to the island at
// once. A record lives on one thread: two workers preparing parts each hold their own.

#include "foundation/Point3.h"

#include <cstdint>
#include <vector>

class ElementIterator;
class Island;
class IslandPath;
class LineDirections;
class Machine;
class NotchRecord;
class PathElement;

// Where long contour work reports how far it got (the progress box adapts it); not owned.
class ContourProgress {
public:
    virtual ~ContourProgress() = default;
    virtual void setPosition(double position) = 0;
};

// What the notch pass reads of the shop's set-up: whether two named notches on one corner are a pair (1)
// or a corner notch (0), the size and opening of the plain notch put at a paired corner, and the relief
// width of corner elements with a negative value (the width nesting also reads). The record holds it and
// the caller that runs the pass fills it from the shop's settings; the defaults put a plain notch of no
// size and cut no relief.
struct NotchSetup {
    int32_t pairedNotches = 0;
    double plainNotchSize = 0;
    double plainNotchOpening = 0;
    double reliefWidth = 0;
};

// Result bits of kerfIsland beyond the plain 1.
enum : int {
    KerfFreeOfCrossings = 0x1,
    KerfClosingFailed = 0x2,
    KerfCrossesItself = 0x4,
    KerfStartMoved = 0x10,
    KerfLeadsShortened = 0x20
};

class IslandOffset {
public:
    // Distance 0, no island, no mode, no machine, material and gauge -1.
    IslandOffset();
    // Allowance mode when allowance is non-zero, else kerf mode; the machine may be null.
    IslandOffset(int allowance, const Machine* machine, int material, int gauge);

    // Empties the corner points; callers call it before they drop the record.
    void clear();

    // --- edge distances
    // On: allowance mode; off: kerf mode.
    void setAllowanceMode(bool on);
    // What the path's seam or connector adds to its edge, with the path's own value; 0 while its
    // allowance is not pending.
    static double pathAllowance(const IslandPath& path);
    // Half the kerf width "TI04" of the machine's tool table the path's layer names, for the record's
    // material and gauge, negated for kerf side 2 and times the kerf sign; 0 without a machine or table,
    // and for a path without a kerf side (unless its tooling mode is 6). The table is only read.
    double halfKerf(const IslandPath& path) const;
    // Allowance mode: pathAllowance; kerf mode: halfKerf; otherwise the record's distance.
    double edgeDistance(const IslandPath& path) const;

    // --- the outline at a distance (one distance for the whole island)
    // Moves the island's elements by distance (positive: to the left of travel; an outer island's elements
    // are replaced by their offset copies, an arc that would lose its radius by its offset chord). Lead
    // paths are run round, there and back. The drop flags delete the lead-in, lead-out and joined-lead paths
    // first; keepLeadsOnly deletes every element of the ordinary paths. 0 when the island is null or has no
    // element to move; distance 0 stops after the deletions with 1.
    int offsetIsland(Island* target, double distance, int keepLeadsOnly, int dropLeadIns, int dropLeadOuts,
                     int dropJoinedLeads);
    // Joins the gaps at the recorded corners with arcs about them (a line between a lead-in and a lead-out
    // path); a gap that an arc would close the long way round is left to tidyOffsetIsland. Answers the
    // number of joins.
    int roundCorners();
    // Meets the elements at their crossing when it lies within twice the distance of both, else bevels the
    // corner with two lines through an apex at the distance from the corner point. Answers the joins.
    int bevelCorners();
    // Trims neighbours that cross at their first crossing. Answers 0.
    int joinAtIntersections();
    // Deletes the elements marked for removal, then trims crossing neighbours.
    int tidyOffsetIsland();
    // Deletes the marked contour elements and drops emptied paths; 0 when the island has no contour element.
    int removeFlaggedElements();
    // How many contour elements removeFlaggedElements would delete.
    int flaggedElementCount() const;
    // The island when it still has an element, else none.
    Island* resultIsland() const;

    PathElement* makeLine(const Point3& p, const Point3& q) const;
    // The arc about centre from p to q, clockwise for a distance >= 0 (the short way round the corner of an
    // outline grown to the left of its travel), counter-clockwise otherwise; none when it would sweep more
    // than 180.01 degrees.
    PathElement* makeCornerArc(const Point3& p, const Point3& q, const Point3& centre, double radius) const;

    // --- per-path distances
    // Moves every contour path by its edge distance. In kerf mode a half circle or more whose radius shrank
    // to a chord no longer than twice the kerf is split at its middle, so the gap closing can meet each
    // half. 1 when done or when no mode is on; 0 without an island or contour element.
    int offsetEdges(Island* target);

    // --- gap closing and loop removal (ContourGaps.cpp)
    // Walks the contour junction by junction from the iterator's element and makes it continuous: taper
    // marks, corner marks, crossings, tangents and rounded spikes; what none of them closes is bridged by a
    // line when strict, or where the two distances differ. 1 when every gap closed, 0 when one needed a
    // line the rules did not allow.
    int closeGaps(ElementIterator& start, int strict, ContourProgress* progress, double end, double begin);
    // Cuts away the loops crossing neighbours leave: each open junction is joined where the two elements
    // (or the nearest ones that meet) cross, and what lies between goes. Answers 1.
    int removeLoops(ContourProgress* progress, double end, double begin);
    // closeGaps loosely, removeLoops, the marked elements deleted, and every path's allowance no longer
    // pending. 0 when the island has no contour element.
    int finishIsland(ElementIterator& start);
    int finishCurrentIsland();

    // --- kerf compensation (ContourKerf.cpp)
    // Moves every path of the island by its half kerf, closes the contour again and keeps its leads clear
    // of it. 0 when not in kerf mode or without an island; 1 alone when nothing was to move; otherwise the
    // Kerf bits. An island left without a contour element gets its old paths back.
    int kerfIsland(Island* target, int loose, ContourProgress* progress, double end, double start);
    // With the machine's acute-corner relief on: a spike along the bisector of every corner of the cut-away
    // side sharper than 45 degrees, so the kerf reaches into it; below that, sharper corners are opened.
    int relieveAcuteCorners(Island* target, double h);
    // Two lines running back on each other (a zero-width slit) that the offset moved exactly d1 + d2 apart
    // are pushed back so one bridging line closes the slit. 1 when moved. A walk may lend its record of
    // line directions.
    int separateFacingLines(PathElement& a, PathElement& b, double d1, double d2, LineDirections* directions = nullptr);
    // The element before the first starts the closed contour, the leads moving with it.
    int restartOneEarlier();
    // The leads at half their size.
    int halveLeads();
    // No lead crosses the contour but at its own ends, and a hole's leads stay within its box.
    int leadsAreClear(Island* target);
    // No two contour elements that are not neighbours cross. 0 for an island without elements.
    int isFreeOfCrossings(ContourProgress* progress, double end, double start);

    // --- notches and corner elements on allowance edges (ContourNotches.cpp)
    // Moves the edges by their allowances and turns the active named notches and corner elements into cut
    // geometry, then closes the contour. Answers 0; does nothing outside allowance mode or on an island
    // without a kind; an island that cannot be closed gets its old paths back.
    int applyNotches(Island* target, int withLoopRemoval);

    // --- seam allowances (ContourSeams.cpp)
    // Raises the pending seam allowance of every seam edge of a closed island once, with its tapers and
    // notch profiles. Answers 0.
    int applySeamAllowances(Island* target);
    // The general method: notch profiles placed at both ends of each raised seam edge.
    int applySeamNotchProfiles(Island* target);

    double distance = 0;
    Island* island = nullptr;        // not owned
    std::vector<Point3> cornerPoints;
    int32_t allowanceMode = 0;
    int32_t kerfMode = 0;
    int32_t pendingLeft = 0;          // a paired notch asks for material left of its corner
    int32_t pendingRight = 0;
    const Machine* machine = nullptr; // not owned
    int32_t material = -1;
    int32_t gauge = -1;
    int32_t kerfSign = 1;             // set by kerfIsland from the island's direction
    NotchSetup notchSetup;
};

// --- element services that need no record

// Lengthens the line by the distance at its end (atEnd) or start; a negative distance shortens it. 1 for
// distance 0 on any element and for a line; 0 for any other element, which stays as it was.
int ExtendLineElement(PathElement* element, double distance, int atEnd);
// Puts first the point whose summed plane distances to a and b are smaller: 1 when it exchanged p and q.
int NearerPointFirst(Point3& p, Point3& q, const Point3& a, const Point3& b);
// The point where a and b cross as unbounded curves at which a can be trimmed at its end and b at its
// start with the smallest product of the two length changes. 1 when one qualified.
int BestCornerIntersection(Point3& point, double& change1, double& change2, PathElement& a, PathElement& b);
// Makes a end where b starts, at their meeting point; nothing when either is null or they do not meet.
void JoinElements(PathElement* a, PathElement* b);
// Moves every run of consecutive axis-parallel elements (along y with vertical, else along x) into a path
// of its own with the model's settings (the island's first path without one). A negative tolerance is the
// unit tolerance. With dropTrailingRun a run that ends a path is dropped (a closing edge that another part
// draws). Answers the empty slots purged.
int SeparateAxisRuns(Island* island, const IslandPath* model, double tolerance, bool vertical,
                     bool dropTrailingRun = false);
// The direction of travel of the element at the point: a line's own, a curve's tangent there.
double ElementDirectionAt(const PathElement* element, const Point3& point);
// The run-in a neighbouring seam or connector edge asks of a seam edge's end: the connector's corner value
// (while its allowance is not pending) or the seam's end value of the path's side; 0 otherwise.
double SeamLeadLength(const IslandPath& path);
