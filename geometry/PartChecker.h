#pragma once
// The part checker: a short-lived object built around one part that says what would stop the part from
// being cut (gaps, crossings, islands outside every outline, layers without a tool, overlays) and on request
// mends it: loose elements chained into contours, holes told from outlines, drawn leads recognised, small
// gaps and overlays mended, holes ordered before the contour they lie in. Job parts, the item base, the
// part import, the part editor, the island grouping and the output preparation build one, ask, read the
// answer and the markers, and drop it. It never owns an island.
//
// An island takes part in the steps while its check mark is set (new islands have it set); regions (boxes)
// remember where the part was touched, so an edit can be checked again where it happened.
//
// The steps live in four sources: the object, drivers and small checks (PartChecker.cpp), chaining and
// sort order (PartCheckerChains.cpp), the fault checks with their markers and joins
// (PartCheckerFaults.cpp), and classification, splitting and lead detection (PartCheckerContours.cpp).

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/EndPointIndex.h"

#include <cstdint>
#include <vector>

class Island;
class IslandPath;
class Part;
class PathElement;
class WorkProgress;
class ViewTransform;

// Elements the short-element step measures: the contour paths without markers (points, notches, marks).
constexpr uint32_t MaskShortElements = 835;

// The answer of PartChecker::run: 1 plus a bit per fault found. Job parts keep these bits.
enum : int {
    CheckClean = 1,
    FaultGaps = 2,               // open ends of cut contours nearer than the check distance
    FaultCrossings = 4,          // two contours cross
    FaultUnenclosed = 8,         // an island lies in no closed outline
    FaultNoToolLayer = 16,       // a path's layer names no tool type
    FaultNoCuttingElement = 32,  // nothing to cut at all
    FaultInnerOrder = 256,       // a hole stands after the outline around it
    FaultOverlays = 512          // elements lie on top of each other
};
// Every check, and the part editor's set (gaps, crossings, unenclosed islands, inner order, overlays).
constexpr int CheckEveryFault = -2;
constexpr int CheckEditorFaults = 782;

// A fault marker: a place and the element ends it is about. A gap joins two ends, an open end, a crossing
// and an overlay name their elements. Markers hold references to elements, never the elements.
class CheckMarker {
public:
    explicit CheckMarker(const Point3& point);
    virtual ~CheckMarker();
    CheckMarker(const CheckMarker&) = delete;
    CheckMarker& operator=(const CheckMarker&) = delete;

    // End markers at the marker's point and at its ends, and the ends' elements; ends whose island has left
    // the part are passed over.
    virtual void draw(ViewTransform& view, const Extent* clip, Part& part);
    // The smallest distance to an end's point; NoValue when no end has one.
    virtual double distanceTo(const Point3& point) const;

    // side EndAtStart or EndAtEnd: the element's start or end point; EndWholeElement: the element, no point.
    void addEnd(const ElementIterator& reference, int32_t side);
    int endCount() const { return ends.count(); }
    EndPointEntry* end(int k) const { return ends.at(k); }
    // The element of the k-th end, found again wherever edits of the part moved it; none when it has left
    // the part. The iterator (when given) is set onto it.
    PathElement* elementOf(int k, Part& part, ElementIterator* iterator = nullptr) const;

    Point3 point;                          // x NoValue: none
    DynPtrArray<EndPointEntry> ends{true};  // owned
};

// Two elements on top of each other: drawn as the stretch they share.
class OverlayMarker : public CheckMarker {
public:
    OverlayMarker(const Point3& point, double checkDistance) : CheckMarker(point), checkDistance(checkDistance) {}
    void draw(ViewTransform& view, const Extent* clip, Part& part) override;

    double checkDistance;
};

// Joins two elements at one point: the end of the first and the start of the second move there. Lines
// move their ends; an arc is fitted anew through its other end and the point with the sweep it had.
class ElementJoin {
public:
    // Without a point the join point is where the elements (extended) meet nearest the middle of the gap.
    ElementJoin(PathElement* first, PathElement* second, const Point3* point, bool closing);
    bool succeeded() const { return success != 0; }

    uint8_t success = 0;
    uint8_t closing = 0;   // the join closes a gap
    Point3 joinPoint;

protected:
    ElementJoin() = default;
    void join(PathElement* first, PathElement* second, const Point3* point);
};

// The join of a gap marker's two ends: the islands are turned so the first end is an end and the second a
// start, the elements joined, and the second island's elements appended to the first.
class GapJoin : public ElementJoin {
public:
    GapJoin(CheckMarker& marker, Part& part, const Point3* point, bool closing);
};

// Resolves an overlay marker: a covered element goes, a partly covered one of another kind is cut back;
// what is left apart is joined as a gap.
class OverlayResolution {
public:
    OverlayResolution(CheckMarker& marker, Part& part, double checkDistance);
    bool succeeded() const { return success != 0; }

    uint8_t success = 1;
};

// Refits the arc from a to b keeping its sweep and sense. Refused (the arc unchanged) for a sweep of 0 or
// 360 degrees and for a and b at one point: no circle goes through them with that sweep.
bool RefitArc(PathElement& arc, const Point3& a, const Point3& b);

// A part taken apart into the pieces that do not hang together: every outline that no other outline holds
// (or that lies in a hole) starts a piece, which takes the islands inside it. The islands of every piece
// but the first move into new parts appended to the list; the part keeps the first piece and the islands no
// outline holds. Answers the pieces made.
int SeparatePieces(Part& part, DynPtrArray<Part>& pieces);

// Sort condition of the part splitting: the smaller contour first (not strict).
int IslandAreaLess(const Island* a, const Island* b);

class PartChecker {
public:
    // Without a part the checker makes an empty one of its own, which it deletes. The cancel flag is the
    // caller's; the checker is cancelled while it is set and non-zero.
    explicit PartChecker(Part* part, int* cancelFlag = nullptr);
    // Step texts as the progress's status, and its stages; the progress may be null.
    PartChecker(Part* part, WorkProgress* progress, int* cancelFlag);
    ~PartChecker();
    PartChecker(const PartChecker&) = delete;
    PartChecker& operator=(const PartChecker&) = delete;

    // --- drivers (PartChecker.cpp)
    // Checks only (the islands with nothing to cut move to the end of the list). Answers 1 plus the bits of
    // the faults found, in the order of the steps; without continueAfterFault it stops at the first.
    int run(int flags, bool continueAfterFault);
    // Prepares the part: chaining, leads, classification, orientation, start points, cutting order, and the
    // mending of gaps and overlays when the set-up allows it; answers run's word of the last check (32 when
    // cancelled before it).
    int runRounds(bool continueAfterFault);
    // Closes the gap markers and resolves the overlay markers of the result's bits, clearing a bit whose
    // markers all went; a result made clean has the part chained again.
    int mendFaults(int result);
    int checkStandard() { return run(CheckEditorFaults, true); }
    void clearMarkers();

    // --- scope
    void markAll();
    // Every island whose box, grown by half the check distance, meets the box; the box becomes a region.
    void collectIslands(const Extent& box);
    void unmarkIsland(Island& island);
    void addRegionsOfMarked();
    void markIslandsInRegions();
    void clearRegions();

    // --- the small checks the drivers call
    // 1 when every island that is not a closed outline stands before each closed island around it.
    int checkInnerOrder();
    // With collect: the unenclosed islands go to the list, answer 1 when there are none; without, 0 at the
    // first one.
    int findUnenclosed(bool collect);
    // 0 at the first path whose layer names no tool type.
    int checkLayers();
    void orientIsland(Island& island);
    void orientMarked();
    void clearKinds();

    // --- queries and drawing for the part editor
    int gapMarkerCount() const { return gapMarkers.count(); }
    void drawOpenEnds(ViewTransform& view, const Extent* clip);
    void drawGapMarkers(ViewTransform& view, const Extent* clip);
    void drawCrossings(ViewTransform& view, const Extent* clip);
    void drawOverlays(ViewTransform& view, const Extent* clip);
    // NoValue and -1 without gap markers.
    double nearestGapMarker(const Point3& point, int& index) const;
    // Joins the gap marker nearest the point, only while the set-up closes gaps. 1 when it closed.
    int closeGapAt(const Point3& point);
    // The contour element of a selectable island nearest the point; NoValue when none (the first found wins
    // ties).
    double smallestDistance(const Point3& point, ElementIterator& position, int& islandIndex);
    // Deletes every element that asks to be dropped; 1 when any went.
    int dropMarkedElements();
    // Takes the island out of every list (its markers, the unenclosed list, the chain, the end index)
    // before its owner removes it, so nothing here points at it afterwards.
    void forgetIsland(const Island* island);

    // --- status and progress; each does nothing without a progress
    void setStatusText(const char* text);
    void beginStage(const char* text, int steps);
    void stepProgress();
    void setProgress(double position, double total);
    void endStage();
    bool isCancelled() const { return cancelFlag && *cancelFlag != 0; }

    // --- chaining and sort order (PartCheckerChains.cpp)
    // Re-chains every open island in scope end to end and joins open islands whose ends meet. Closed
    // islands are never re-chained.
    int sortAndJoin();
    // Chains the listed islands' elements into new islands of the part. The list owns the old islands from
    // the moment they leave the part. 1 when complete; cancelled, the sorted flag as it was.
    int countIslands(DynPtrArray<Island>& list, bool removeZeroLength);
    // Takes one index entry into the current chain; the element's end angle, 0 when refused.
    double appendToChain(int entryIndex, Point3& point);
    int joinTouchingIslands(double minimumGap);
    // Takes out of the part (and deletes) every empty slot, every island without a contour element and
    // every island whose length is below the unit tolerance. Answers how many went.
    int removeEmptyIslands();
    // Walks the island's contour from one element to another making the joints exact; with closeGaps a
    // joint that misses by up to maximumGap (at least the check distance) is joined. On failure `to` moves
    // to the element where the walk stopped.
    int checkContinuity(ElementIterator& from, ElementIterator& to, bool closeGaps, double maximumGap);
    int isContinuous(Island& island, bool closeGaps, double maximumGap);
    // Continuous, and the last end meets the first start; stored as the island's closed state.
    int checkClosed(Island& island, bool closeGaps, double maximumGap);
    // On every marked island, deletes the elements shorter than the gap tolerance; then, when asked,
    // removeEmptyIslands. Answers 0.
    int removeShortElements(bool thenRemoveEmpty);
    // The unenclosed islands trimmed to the cutting outlines (or, forced, always regrouped).
    int separateUnenclosed(bool force);
    // A line followed by its own reverse (a spike) moves into a path of its own, of process kind 6.
    int separateDoubledElements();
    int separateDoubledElementsOf(Island& island);
    // Chooses where a closed "CT" island starts: a hole at the middle of the element whose lead has the
    // most room inside it, anything else at the element that starts nearest the corner of its box (1
    // minimum x and maximum y, 2 maximum x and minimum y, 3 maximum x and y, else minimum x and y).
    // Answers 1 when the start moved.
    int placeStart(Island& island, int corner);
    // placeStart and the layer's lead for every island in scope whose lead was not taken from the drawing.
    int placeStarts(const std::vector<int32_t>& taken, int corner);

    // --- gaps, open ends, crossings and overlays (PartCheckerFaults.cpp)
    int checkGaps();
    int checkCrossings();
    // 1 when no overlay marker was made.
    int checkOverlays();

    // --- classification, splitting, order and leads (PartCheckerContours.cpp)
    int classifyContours();
    // One new part per outline with the smaller islands inside or across it; the caller owns them.
    int splitIntoParts(DynPtrArray<Part>& out);
    // The part keeps its first piece (an outline with its holes); every further piece is appended to the
    // list as a new part (the caller's). Answers how many.
    int separateParts(DynPtrArray<Part>& pieces);
    // Closed islands in cutting order from the point (x NoValue: none), open ones behind, holes first.
    int orderContours(const Point3& start);
    // Finds leads drawn into the contours; with apply they are taken. taken gets one flag per island.
    int detectLeads(std::vector<int32_t>& taken, bool apply);
    int detectIslandLead(Island& island, int32_t& taken, bool apply);
    // Where the drawn contour crosses itself near its ends: the iterators on the two elements, the point.
    int findLeadEnds(Island& island, Point3& point, ElementIterator& first, ElementIterator& second);
    // A path whose layer begins "CT" or "BT".
    static bool isCutLayerIsland(Island& island);
    static bool isOuterCutIsland(Island& island);
    // Empty slots removed and every path left without elements deleted, whenever it lost them.
    static void dropEmptyPaths(Island& island);

    // The tolerances are read again at the start of every step that uses them, so a change of the set-up
    // between calls takes effect.
    void refreshTolerances();

    Part* part;                    // the part under check; owned only when the checker made it
    bool ownsPart = false;
    Island* chainIsland = nullptr; // the chain being filled; none between chains
    IslandPath* chainPath = nullptr;
    int* cancelFlag;               // the caller's; not owned

    DynPtrArray<CheckMarker> openEndMarkers{true};
    DynPtrArray<CheckMarker> crossingMarkers{true};
    DynPtrArray<CheckMarker> overlayMarkers{true};
    DynPtrArray<CheckMarker> gapMarkers{true};
    DynPtrArray<Island> unenclosed{false};
    DynPtrArray<Extent> regions{true};
    EndPointIndex index{0, 2147483647.0};

    int32_t sorted = 0;
    int32_t classified = 0;
    int32_t crossingCount = -1;
    double gapTolerance = 0;       // two ends nearer than this are one point; also the shortest element
    double checkDistance = 0;      // the largest gap paired; the snap, region and overlay distance

private:
    void init(Part* part, int* cancelFlag);
    // The boxes of the part's islands under the mask (2799 is the one containment is tested with), in island
    // order; an invalid box for an empty slot. Pair tests look at the boxes first, so a drawing of many
    // contours is not tested pair by pair element by element.
    std::vector<Extent> islandBoxes(uint32_t mask = MaskSelectableContour) const;
    // The outer box holds the inner one within the containment test's margin.
    static bool boxMayHold(const Extent& outer, const Extent& inner);
    void drawMarkers(DynPtrArray<CheckMarker>& markers, ViewTransform& view, const Extent* clip);

    // Chaining state (PartCheckerChains.cpp).
    void closeChain();
    void startChain(Point3& point, double& angle);
    int remaining = 0;
    std::vector<char> chained;     // per used flag: the element went into a chain

    WorkProgress* progress = nullptr;   // not owned
};
