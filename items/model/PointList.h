#pragma once
// An item's list of 3D points, each node holding its own copy. Reads hand out copies, so a caller never
// keeps a reference into the list.

#include "foundation/CursorList.h"
#include "items/model/Point3D.h"

class PointList : public CursorList<Point3D> {
public:
    // -1 or an index past the end appends; answers the new count.
    int insertAt(const Point3D& point, int index = -1) { return CursorList<Point3D>::insertAt(point, index); }
    // The origin when the index is out of range.
    Point3D at(int index) { return CursorList<Point3D>::at(index); }
    // The point at count - 1; the origin when the list is empty.
    Point3D last() { return CursorList<Point3D>::at(count() - 1); }
};
