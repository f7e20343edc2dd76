#pragma once
// An island's contour as a list of points, for the outside checks and the sheet check's rings.

#include "foundation/Point3.h"

#include <vector>

class Island;

// From the first contour element's start to the last one's end: arcs and circles as chords within the
// tolerance, other elements by their own points. Empty without a contour.
std::vector<Point3> ContourPoints(Island& island, double tolerance);
