#pragma once
// Cutting one island along a straight line and keeping what lies left of it: the NC output trims parts that
// reach over a sheet's edge this way, one edge at a time. The cut is the island grouping's (ProfileSplitter):
// lines, arcs and circles are cut where the line crosses them and arcs stay arcs.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

class Island;

// The pieces of a copy of the island that lie left of the line from `from` to `to` (which should reach
// past the island on both sides). Each piece is closed along the line by an uncut "NT0" stretch, keeps the
// island's kind and orientation, starts on a stretch that is cut, and has the leads of its layer built
// again. Answers false, with no pieces, when the line does not divide the island (it lies on one side, or
// only touches it); true when it does, even when no piece lies on the left.
bool CutIslandAlongLine(const Island& island, const Point3& from, const Point3& to, DynPtrArray<Island>& pieces);

class Extent;

// The island trimmed to the box: cut along each of the box's four edges in turn, keeping what lies inside.
// Answers false when no edge divides the island and it lies in the box (or round it): it stays as it is.
// True otherwise, with the pieces that remain: none for an island wholly outside the box.
bool TrimIslandToBox(const Island& island, const Extent& box, DynPtrArray<Island>& pieces);
