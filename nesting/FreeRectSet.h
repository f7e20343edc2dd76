#pragma once
// The free space of a sheet as maximal free rectangles in cells: they may overlap, none lies inside
// another, none is smaller than the smallest part. Taking out a placed box replaces every rectangle it
// touches by the pieces left around the box. Rectangles are (x0, y0, x1, y1) in IntRect's left, top,
// right, bottom.

#include "foundation/IntGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class FreeRectSet {
public:
    void reset(const IntRect& rect);
    // Refuses a point, a rectangle below the minimum sides, and one inside a rectangle of the set.
    bool add(const IntRect& rect);
    int subtract(const IntRect& used);
    // By lower-left corner, x first, then y.
    void sort();
    void clear() { rects.clear(); }

    int count() const { return int(rects.size()); }
    const IntRect& at(int i) const { return *rects[size_t(i)]; }

    int32_t minimumShort = 0;
    int32_t minimumLong = 0;

private:
    bool containedByOther(const IntRect& rect, size_t self) const;
    std::vector<std::unique_ptr<IntRect>> rects;   // a slot is empty only while a subtraction runs
};
