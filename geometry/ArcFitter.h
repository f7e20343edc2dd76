#pragma once
// Replaces runs of short lines and arcs by the fewest lines, arcs and circles that stay within given
// tolerances of the points they replace: developed patterns and imported drawings describe curves as
// many chords, and a machine cuts a few arcs far better than hundreds of chords.
//
// The cut-path preparation owns the fitting, but the geometry (splines) and the items (finished parts)
// fit too, so it sits with the geometry as the lead builder does.
//
// Which tolerance applies depends on the side: a point left of the fitted element's travel may lie up to
// the inside tolerance from it, one on its right up to the outside tolerance; an open island uses the
// open tolerance on both sides.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"

#include <vector>

class ArcElement;
class Island;
class Part;
class PathElement;

// One island.
class IslandFitter {
public:
    IslandFitter(Island* island, bool outer, double insideTolerance, double outsideTolerance, double openTolerance,
                 double closeness, int maxTurn);

    // Fits every run of two or more lines and arcs of one path. 0 without an island or with fewer than
    // two elements.
    int fitIsland(bool fitArcs, bool fitLines);
    // Fits the run from runStart to runEnd (both on the island; callers that fit one run set them).
    int fitRun(bool fitArcs, bool fitLines);

    double insideTolerance;
    double outsideTolerance;
    double openTolerance;
    double closeness;   // two points this near are one
    int maxTurn;        // degrees a fitted arc's end tangents may differ from the elements it replaces
    // The current run: the start of every element followed by the end of the last; the middle of every
    // element; for each vertex the direction to its element's middle (the last one's points backwards).
    std::vector<Point3> vertices;
    std::vector<Point3> midpoints;
    std::vector<double> directions;
    int outer = 0;
    int open = 0;
    int lookAhead = 8;  // further ends tried after the last one that fitted
    int minRun = 2;     // the fewest elements one fitted element replaces
    // The most elements one fitted element replaces. Each further end tried costs a test of every point
    // before it, so an unbounded straight run of n chords would cost n squared; a run longer than this
    // becomes several elements in a row.
    int maxSpan = 1000;
    Island* island;     // not owned
    ElementIterator position;
    ElementIterator walkEnd;
    ElementIterator runStart;
    ElementIterator runEnd;

private:
    bool lineFits(int s, int e) const;
    // The arc through vertices s, (s + e) / 2 and e; none when there is no such arc or its ends turn away
    // from the elements by more than maxTurn. wholeContour lifts the limit on the arc's two halves.
    ArcElement* arcThrough(int s, int e, bool wholeContour) const;
    bool arcFits(const ArcElement& arc, int s, int e) const;
    double toleranceFor(bool leftOfTravel) const;
};

// A whole part: fits a copy of the source, island by island.
class ArcFitter {
public:
    // Takes the source part, which it deletes.
    ArcFitter(Part* source, double insideTolerance, double outsideTolerance, double openTolerance, double closeness,
              int maxTurn);
    ~ArcFitter();
    ArcFitter(const ArcFitter&) = delete;
    ArcFitter& operator=(const ArcFitter&) = delete;

    // The result is a fitted copy of the source; callers copy it before the fitter goes. Answers 0.
    int run(bool fitArcs, bool fitLines);

    double insideTolerance;
    double outsideTolerance;
    double openTolerance;
    double closeness;
    int maxTurn;
    Part* source;             // owned
    Part* result = nullptr;   // owned
    DynPtrArray<IslandFitter> islands;   // owned
};
