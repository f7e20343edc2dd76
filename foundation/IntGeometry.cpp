#include "foundation/IntGeometry.h"

#include "foundation/MemoryPool.h"

#include <algorithm>
#include <cstring>

// ---- IntRect

IntRect IntRect::fromPoints(const IntPoint& corner, const IntPoint& size)
{
    return IntRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
}

bool IntRect::equals(const IntRect& other) const
{
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

bool IntRect::containsPoint(const IntPoint& p) const
{
    return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
}

IntRect IntRect::intersection(const IntRect& other) const
{
    IntRect r(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
              std::min(bottom, other.bottom));
    if (r.right < r.left || r.bottom < r.top)
        return IntRect();
    return r;
}

bool IntRect::intersects(const IntRect& other) const
{
    IntRect r = intersection(other);
    return !(r.left == r.right && r.top == r.bottom);
}

IntRect IntRect::unite(const IntRect& other) const
{
    return IntRect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                   std::max(bottom, other.bottom));
}

IntPoint IntRect::centre() const
{
    // Summed wide so rectangles near the coordinate limits do not wrap.
    return IntPoint(int32_t((int64_t(left) + right) / 2), int32_t((int64_t(top) + bottom) / 2));
}

IntRect& IntRect::offset(const IntPoint& p)
{
    left += p.x;
    right += p.x;
    top += p.y;
    bottom += p.y;
    return *this;
}

IntRect& IntRect::offsetX(int32_t dx)
{
    left += dx;
    right += dx;
    return *this;
}

IntRect& IntRect::offsetY(int32_t dy)
{
    top += dy;
    bottom += dy;
    return *this;
}

IntRect& IntRect::moveTo(const IntPoint& p)
{
    right = p.x + (right - left);
    bottom = p.y + (bottom - top);
    left = p.x;
    top = p.y;
    return *this;
}

// ---- IntPointArray

IntPointArray::IntPointArray(int step) : step(step > 0 ? step : 1)
{
}

IntPointArray::IntPointArray(const IntPoint* points, int count, int step)
{
    if (!points || count < 0)
        count = 0;
    if (step == 0)
        step = count;
    this->step = step > 0 ? step : 1;
    if (count > 0 && reserve(count)) {
        std::memcpy(static_cast<void*>(data), points, sizeof(IntPoint) * size_t(count));
        used = count;
    }
}

IntPointArray::~IntPointArray()
{
    clear();
}

int IntPointArray::reserve(int n)
{
    if (n < 0)
        return 0;
    if (n == 0) {
        clear();
        return 1;
    }
    if (cap < n) {
        int wanted = step * (n / step + 1);
        data = static_cast<IntPoint*>(TheMemoryPool().realloc(data, sizeof(IntPoint) * size_t(wanted)));
        cap = wanted;
    }
    return 1;
}

int IntPointArray::addPoint(const IntPoint& p)
{
    if (used > 0 && data[used - 1].equals(p))
        return 0;
    if (used >= cap)
        reserve(used + 1);
    data[used++] = p;
    return 1;
}

void IntPointArray::offset(const IntPoint& p)
{
    for (int i = 0; i < used; ++i)
        data[i].add(p);
}

IntPointArray* IntPointArray::clone() const
{
    IntPointArray* copy = new IntPointArray(step);
    if (used > 0) {
        copy->reserve(used);
        std::memcpy(static_cast<void*>(copy->data), data, sizeof(IntPoint) * size_t(used));
        copy->used = used;
    }
    return copy;
}

void IntPointArray::clear()
{
    if (data)
        TheMemoryPool().free(data);
    data = nullptr;
    used = 0;
    cap = 0;
}

IntPoint& IntPointArray::at(int index)
{
    if (index >= 0 && index < used)
        return data[index];
    static thread_local IntPoint outside;
    outside = IntPoint();
    return outside;
}

// ---- IntPolylineList

IntPolylineList::IntPolylineList(int step) : step(step)
{
    polylines.insertAt(new IntPointArray(step), -1);
}

IntPolylineList::~IntPolylineList()
{
    polylines.deleteAllObjects();
}

void IntPolylineList::reset()
{
    polylines.deleteAllObjects();
    polylines.insertAt(new IntPointArray(step), -1);
}

void IntPolylineList::startPolyline()
{
    IntPointArray* last = lastPolyline();
    if (!last || !last->isEmpty())
        polylines.insertAt(new IntPointArray(step), -1);
}

IntPointArray* IntPolylineList::lastPolyline() const
{
    return polylines.count() ? polylines.at(polylines.count() - 1) : nullptr;
}

void IntPolylineList::addPolyline(IntPointArray* polyline, bool adopt)
{
    if (!polyline)
        return;
    polylines.insertAt(adopt ? polyline : polyline->clone(), -1);
}

void IntPolylineList::appendAll(const IntPolylineList& other)
{
    IntPointArray* last = lastPolyline();
    if (last && last->isEmpty())
        polylines.removeAt(-1, true);
    int n = other.count();
    for (int i = 0; i < n; ++i)
        if (IntPointArray* polyline = other.polyline(i))
            polylines.insertAt(polyline->clone(), -1);
    // Points are always added to the last polyline, so there must be one.
    if (polylines.isEmpty())
        polylines.insertAt(new IntPointArray(step), -1);
}

void IntPolylineList::offset(const IntPoint& p)
{
    for (IntPointArray* polyline : polylines)
        polyline->offset(p);
}

int IntPolylineList::count() const
{
    return polylines.count();
}

IntPointArray* IntPolylineList::polyline(int index) const
{
    return polylines.at(index);
}
