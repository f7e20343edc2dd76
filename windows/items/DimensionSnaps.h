#pragma once
// Where an item dimension may be picked on a flat part, without a window: one set of snap points per
// line, circle and arc (start 1, end 2, middle 3, centre 4, the quarter points 5 to 8 at 0, 90, 180 and
// 270 degrees; an arc keeps only the quarter points that lie on it), and what the pointer is over. A
// snap point in reach beats an element in reach; between equally near ones the first found wins.

#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"

#include <vector>

class Part;

constexpr int SnapCodeElement = 11;

struct DimensionSnapSet {
    ElementIterator at;           // positioned on the element
    std::vector<Point3> points;
    std::vector<int> codes;
};

// onArcTolerance: how far from an arc a quarter point may be and still count as on it.
std::vector<DimensionSnapSet> BuildDimensionSnaps(Part& part, double onArcTolerance);

struct DimensionHot {
    bool hot = false;
    bool point = false;   // a snap point (else an element)
    int code = 0;         // 1 to 8 for a point, SnapCodeElement for an element
    int set = -1;
    int index = -1;       // the point within its set
    Point3 at;            // the snap point, or the element's point nearest the cursor
};

// pick: the reach in world units.
DimensionHot FindDimensionHot(std::vector<DimensionSnapSet>& sets, const Point3& cursor, double pick);
