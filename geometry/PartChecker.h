#pragma once
// The part checker: a short-lived object built around one part that examines its islands before the part
// is nested, cut, exported or saved, and mends what it can. The cut-path preparation owns the checker,
// but the profile splitting and the island grouping of the geometry run some of its steps, so the object
// and those steps sit with the geometry, as the lead builder does; the preparation's own steps build on
// them.
//
// An island takes part in the steps while its check mark is set (new islands have it set).

#include "foundation/Point3.h"

#include <cstdint>
#include <vector>

class Extent;
class Island;
class Part;
class ViewTransform;

// What a checking run found and could not mend: a gap (two open ends within the check distance, the line
// that would close it), an open end (one point), an overlay or a crossing.
struct CheckMarker {
    Point3 from;
    Point3 to;
    Island* first = nullptr;    // not owned: the islands the marker belongs to
    Island* second = nullptr;
};

// The marker lists, in the order the part editor draws them.
enum : int { MarkerGaps = 0, MarkerOpenEnds = 1, MarkerOverlays = 2, MarkerCrossings = 3, MarkerListCount = 4 };

// The check flags of a run: 1 checked, and the faults found.
enum : int32_t {
    CheckFlagPassed = 0x1,
    CheckFlagGaps = 0x2,
    CheckFlagCrossings = 0x4,
    CheckFlagUnenclosed = 0x8,
    CheckFlagLayerWithoutTool = 0x10,
    CheckFlagNoCuttingElement = 0x20,
    CheckFlagInnerOrder = 0x100,
    CheckFlagOverlays = 0x200
};

// Elements the short-element step measures: the contour paths without markers (points, notches, marks).
constexpr uint32_t MaskShortElements = 835;

class PartChecker {
public:
    // Without a part the checker makes an empty one of its own, which it deletes.
    explicit PartChecker(Part* part, int* cancelFlag = nullptr);
    ~PartChecker();
    PartChecker(const PartChecker&) = delete;
    PartChecker& operator=(const PartChecker&) = delete;

    // The tolerances are read again at the start of every step that uses them, so a change of the set-up
    // between calls takes effect.
    void refreshTolerances();
    bool isCancelled() const { return cancelFlag && *cancelFlag != 0; }

    // On every marked island, deletes the elements shorter than the gap tolerance; then, when asked,
    // removeEmptyIslands. Answers 0.
    int removeShortElements(bool thenRemoveEmpty);
    // Takes out of the part (and deletes) every empty slot, every island without a contour element and
    // every island whose length is below the unit tolerance. Answers how many went.
    int removeEmptyIslands();
    // Chooses where a closed "CT" island starts: a hole at the middle of the element whose lead has the
    // most room inside it, anything else at the element that starts nearest the corner of its box (1
    // minimum x and maximum y, 2 maximum x and minimum y, 3 maximum x and y, else minimum x and y).
    // Answers 1 when the start moved.
    int placeStart(Island& island, int corner);

    // --- the checking run (PartCheckRun.cpp). Until the chaining, overlay and classification steps join
    // it, a run looks at the open ends of the marked islands' contours: two ends within the check distance
    // are a gap (a fault), any other is an open end. Every run starts with empty marker lists.
    // Answers the check flags; the step set is accepted as the callers pass it.
    int run(int steps);
    // Up to the given number of runs, until one passes; answers the last run's flags.
    int runRounds(int rounds);
    void markAllForCheck();
    void clearMarkers();
    int gapMarkerCount() const { return static_cast<int>(markerLists[MarkerGaps].size()); }
    const std::vector<CheckMarker>& markers(int list) const { return markerLists[list]; }
    // One list through the view with the context's current pen: a gap as its line with a small box at each
    // end, an open end as a small circle.
    void drawMarkers(int list, ViewTransform& view, const Extent* clip) const;
    // Takes the island out of every list before its owner removes it: its markers go.
    void forgetIsland(const Island* island);

    Part* part;                    // the part under check; owned only when the checker made it
    bool ownsPart = false;
    int* cancelFlag;               // the caller's; not owned
    double gapTolerance = 0;       // two ends nearer than this are one point; also the shortest element
    // Two open ends nearer than this are a gap; the owner sets it from the set-up's check tolerance. Never
    // taken below the gap tolerance.
    double checkDistance = 0;
    std::vector<CheckMarker> markerLists[MarkerListCount];
};
