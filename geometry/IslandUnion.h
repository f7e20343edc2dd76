#pragma once
// Merges the overlapping closed islands of a part into the outlines of their unions, in place: the part
// editor lets the user draw overlapping shapes and then make one outline of them.
//
// What merges: islands of one kind whose contours cross, or run along each other for a stretch (shapes side
// by side on a shared edge), and so on through the group; a shape that lies inside the union of several
// others merges with them. What stays apart: shapes that only touch at points, and a shape that lies wholly
// inside one other (a hole drawn inside an outline stays a hole); such shapes merge only with shapes nested
// as deeply as themselves. Two copies of one shape become one. Open islands are never merged and come first
// in the part afterwards; an island whose contour holds elements other than lines, arcs and circles, or
// does not close, stays as it is.
//
// How: each group's contours are cut wherever they meet each other; a piece is kept when it lies outside
// the other islands of its group (a stretch run along by two islands the same way is kept once, run against
// each other it lies inside the union); the pieces are chained into closed outlines, one per loop, so that a
// hole comes out as an island of its own. Islands and elements that may meet are found through trees of
// their boxes, islands whose boxes miss are never compared, and a piece is judged only where another
// contour meets its own: the work grows with the elements near each other, not with every pair.

#include "geometry/Part.h"

class IslandUnion {
public:
    explicit IslandUnion(Part& part);
    IslandUnion(const IslandUnion&) = delete;
    IslandUnion& operator=(const IslandUnion&) = delete;

    int unions = 0;   // groups of two or more islands replaced by their outlines
    int failed = 0;   // groups whose pieces did not close into outlines: their islands stay as they were
};
