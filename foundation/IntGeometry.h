#pragma once
// Integer points and rectangles in device units, and the growable point arrays that collect screen
// coordinates for polylines. IntPoint and IntRect keep the platform's POINT and RECT layouts.

#include "foundation/DynPtrArray.h"

#include <cstdint>

// Pixel arithmetic is done wide and brought into the 32-bit range at the end: a world box far larger than
// the picture must give a picture far off the screen, not a wrapped-round one. Truncates; NaN gives 0.
inline int32_t ClampToInt32(double value)
{
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    if (value > 2147483647.0)
        return INT32_MAX;
    return int32_t(value);
}

class IntPoint {
public:
    int32_t x = 0;
    int32_t y = 0;

    IntPoint() = default;
    IntPoint(int32_t x, int32_t y) : x(x), y(y) {}

    IntPoint plus(const IntPoint& other) const { return IntPoint(x + other.x, y + other.y); }
    IntPoint& add(const IntPoint& other) { x += other.x; y += other.y; return *this; }
    IntPoint& subtract(const IntPoint& other) { x -= other.x; y -= other.y; return *this; }
    bool equals(const IntPoint& other) const { return x == other.x && y == other.y; }
};

// Holds the points with left <= x < right and top <= y < bottom.
class IntRect {
public:
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    IntRect() = default;
    IntRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    IntRect& copy(const IntRect& other) { return *this = other; }
    static IntRect fromPoints(const IntPoint& corner, const IntPoint& size);
    bool equals(const IntRect& other) const;
    bool containsPoint(const IntPoint& p) const;
    // All zero when the rectangles are apart.
    IntRect intersection(const IntRect& other) const;
    // Rectangles sharing only an edge intersect; a single shared corner does not.
    bool intersects(const IntRect& other) const;
    // An all-zero rectangle takes part like any other.
    IntRect unite(const IntRect& other) const;
    IntPoint centre() const;
    IntPoint topLeft() const { return IntPoint(left, top); }
    IntPoint topRight() const { return IntPoint(right, top); }
    IntPoint bottomLeft() const { return IntPoint(left, bottom); }
    IntPoint bottomRight() const { return IntPoint(right, bottom); }
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    IntRect& offset(const IntPoint& p);
    IntRect& offsetX(int32_t dx);
    IntRect& offsetY(int32_t dy);
    // Keeps width and height.
    IntRect& moveTo(const IntPoint& p);
};

class IntPointArray {
public:
    // step <= 0 means 1.
    explicit IntPointArray(int step = 32);
    // step 0 means count.
    IntPointArray(const IntPoint* points, int count, int step);
    ~IntPointArray();
    IntPointArray(const IntPointArray&) = delete;
    IntPointArray& operator=(const IntPointArray&) = delete;

    // 0 releases the data; otherwise grows to whole steps above n. Answers 0 when n is negative.
    int reserve(int n);
    // 1 when added, 0 when the point repeats the last one.
    int addPoint(const IntPoint& p);
    void offset(const IntPoint& p);
    IntPointArray* clone() const;
    void clear();

    int count() const { return used; }
    int capacity() const { return cap; }
    int growthStep() const { return step; }
    bool isEmpty() const { return used == 0; }
    // Null when empty; valid until the next change.
    IntPoint* points() { return data; }
    const IntPoint* points() const { return data; }
    // Out of range a shared point that is reset on every call.
    IntPoint& at(int index);

private:
    int step = 1;
    IntPoint* data = nullptr;
    int used = 0;
    int cap = 0;
};

// Always holds at least one polyline once built; the last one is where new points go.
class IntPolylineList {
public:
    explicit IntPolylineList(int step = 32);
    ~IntPolylineList();
    IntPolylineList(const IntPolylineList&) = delete;
    IntPolylineList& operator=(const IntPolylineList&) = delete;

    void reset();
    void startPolyline();
    IntPointArray* lastPolyline() const;
    // Adopted polylines become the list's; otherwise a clone is kept.
    void addPolyline(IntPointArray* polyline, bool adopt);
    void appendAll(const IntPolylineList& other);
    void offset(const IntPoint& p);

    int count() const;
    IntPointArray* polyline(int index) const;

private:
    int step;
    DynPtrArray<IntPointArray> polylines{true};
};
