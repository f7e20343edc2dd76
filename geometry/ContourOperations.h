#pragma once
// Surgery on contours that the profile splitting and the island union share: where a profile crosses an
// island, cutting the island's elements at points, copying stretches of a contour into new islands, and
// measuring places along a contour.
//
// Positions along a contour are lengths from its start over the elements of MaskAllPaths (lines, arcs
// and circles carry length; markers do not).

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"

#include <cstdint>

class ContourHit;
class Island;
class IslandPath;
class PathElement;

// Copies element ranges of islands into a new island, keeping the paths' settings: an element joins the
// path being written while it comes from the same source path, or from an untagged path whose settings
// equal that path's; otherwise a copy of its source path's settings starts a new path. A copier starts
// by writing into the target's last path.
class ContourCopier {
public:
    // From one position up to (not including) another, under the from position's filter; when from lies
    // after to the copy runs round the end of the island, and from equal to to copies the whole contour
    // once. Positions must be current (not left stale by edits). False when from is not valid even after
    // one step.
    bool copyRange(Island& target, const ElementIterator& from, const ElementIterator& to);
    // The whole source island without its lead paths (MaskNoLeads), from its first element round.
    bool copyAll(Island& target, Island& source);
    // One element (the target takes it) that came from the source path, joining the path being written
    // by the rule above.
    void append(Island& target, const IslandPath& source, PathElement* element);

    IslandPath* output = nullptr;            // not owned: the target's path being written
    const IslandPath* sourcePath = nullptr;  // not owned: the path output was started from
};

// The start of the first and the end of the last element that pass the mask (markers always left out);
// the no point when none passes.
Point3 FirstStartPoint(Island& island, uint32_t mask);
Point3 LastEndPoint(Island& island, uint32_t mask);

// The position of the point's place on its nearest element; the whole length for the no point.
double ContourPosition(Island& island, const Point3& point);
// The point at a position (clamped to the contour), and the element it lies on; the no point and an
// invalid position when the island has no element with a length.
Point3 PointAtPosition(Island& island, double position, ElementIterator* at);

// Cuts the element at the position into the pieces before and after the point. Afterwards the position
// stands on the element that starts at the point: the piece after it, or the next element when the point
// is the element's end (moved back again when that wrapped round an open island and stepBack is set).
// markChoice 1 or 2 inserts a text mark at the point before that element, the position moving back onto
// the mark (1) or staying after it (2). False when the position holds no element.
bool SplitContourAt(ElementIterator& position, const Point3& point, int markChoice, bool stepBack);
// The same at the island's contour element nearest the point; the position is set to it.
bool SplitIslandAt(Island& island, const Point3& point, ElementIterator& position, int markChoice, bool stepBack);

// Where the profile element crosses the island's contour elements on both elements (their lines and
// circles are intersected, the points tested on both within the unit tolerance): one hit per point on the
// island's element, referring to the profile element. Answers the number of hits added.
int ProfileCrossings(Island& island, PathElement& profileElement, DynPtrArray<ContourHit>& hits);
// The same, but only points on the piece that lie on the profile element's extension (not on the element
// itself) and not at the piece's start or end.
int ProfileExtensionCrossings(Island& piece, PathElement& profileElement, DynPtrArray<ContourHit>& hits);

// Cuts the island at every break of its contour (an end that misses the next start by the geometry
// tolerance) into islands of its kind, appended to the list: each run from one break to the next, the
// run across the island's start included. An island without breaks is copied whole. Answers how many.
int SplitAtBreaks(Island& island, DynPtrArray<Island>& out);

// The number of different points among the hits.
int DistinctHitPoints(const DynPtrArray<ContourHit>& hits);
// Sorts the hits along the island's contour, drops those at the same point or place as the one before
// (and the last when it equals the first), and cuts the island's elements at the rest. Afterwards every
// hit's position stands (under MaskNoLeads) on the element that starts at its point. Answers the hits
// left.
int SplitAtHits(Island& island, DynPtrArray<ContourHit>& hits);
// The contour from each hit to the next (the last round to the first) as new islands of the island's
// kind, appended to the list; withGaps gives pieces of islands that are not holes a copy of the gap set.
// Answers how many.
int CutAtHits(Island& island, DynPtrArray<ContourHit>& hits, DynPtrArray<Island>& pieces, bool withGaps);
