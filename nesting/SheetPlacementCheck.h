#pragma once
// The last look at a sheet before it is cut, and at the end of an automatic nesting run: every layout's
// part as NC output cuts it (every copy, turned and mirrored) must lie inside the sheet's working area and
// clear of every other part. Bounding boxes first; only parts whose boxes leave the area or meet another's
// are compared by their outlines (as chords): an edge crossing another, or a point just inside one part on
// the other's material; parts that only touch (a common line) pass. A
// sheet with the edge options applied lets parts reach over its edge (output trims them there).

#include "foundation/String.h"

#include <vector>

class Island;
class Point3;
class Sheet;

// An island's contour as a ring of points, arcs as chords within the tolerance; closed by its first point
// again when its ends lie farther apart than the tolerance.
std::vector<Point3> ContourRing(Island& island, double tolerance);

struct SheetPlacementFault {
    int layout = -1;   // index in the sheet's layouts
    int other = -1;    // the layout it lies on; -1: it leaves the working area
};

std::vector<SheetPlacementFault> FindSheetPlacementFaults(Sheet& sheet);

// One line a fault, each naming the sheet (as the caller calls it) and the parts: "<sheet>: <part> lies
// outside the sheet's working area" or "<sheet>: <part> overlaps <part>"; empty without faults.
String SheetPlacementFaultLines(Sheet& sheet, const char* sheetName, const std::vector<SheetPlacementFault>& faults);

// How the messages name a sheet: "Sheet <number>" by its NC number (its place in the list without one),
// and its outline's name.
String SheetPlacementName(const Sheet& sheet, int place);
