#pragma once
// Moves every element of an island sideways by one distance and joins the moved elements again: the
// outline at a distance round an island (collars, part spacing). The corner points recorded by the offset
// are the centres and apexes of the joins that close the gaps at the corners afterwards.
//
// Calling order: offsetIsland, then roundCorners or bevelCorners, then tidyOffsetIsland, then resultIsland.
// The record never owns the island; the elements it makes go to the island at once.

#include "foundation/Point3.h"

#include <vector>

class Island;
class PathElement;

class IslandOffset {
public:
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
    // The island when it still has an element, else none.
    Island* resultIsland() const;

    PathElement* makeLine(const Point3& p, const Point3& q) const;
    // The arc about centre from p to q, clockwise for a distance >= 0 (the short way round the corner of an
    // outline grown to the left of its travel), counter-clockwise otherwise; none when it would sweep more
    // than 180.01 degrees.
    PathElement* makeCornerArc(const Point3& p, const Point3& q, const Point3& centre, double radius) const;

    double distance = 0;
    Island* island = nullptr;        // not owned
    std::vector<Point3> cornerPoints;
};
