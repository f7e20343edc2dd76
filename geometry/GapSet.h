#pragma once
// The uncut gaps of an island: short stretches the tool leaves standing so that the part stays held in
// the sheet. The set keeps the layout values; each gap keeps where it lies and, once placed, copies of
// the contour it covers for display.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/PathElement.h"

#include <cstdint>

class Lead;
class ViewTransform;

class Gap : public Persistent {
public:
    static constexpr int32_t TypeId = 13049901;

    Gap() = default;
    // The lead is copied when given.
    Gap(const Point3& firstPoint, const Point3& secondPoint, const Lead* lead);
    Gap(const Gap&) = delete;
    Gap& operator=(const Gap&) = delete;
    ~Gap() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Gap* clone() const;
    // Placed on the contour: it holds its end point and the stretch it covers. Until then the second point
    // holds the width, (width, 0); its y alone cannot tell, as a contour may well run along y = 0.
    bool isPlaced() const { return secondPoint.y != 0 || elements.count() > 0; }
    // The covered contour: the element lengths up to the first mark.
    double length() const;
    // Half-way along the covered contour; between the two points when it covers nothing.
    Point3 midPoint() const;
    // The second point moves with the gap only once it is a point: a width is not moved.
    void move(const Point3& offset);
    void rotate(const Point3& centre, double angle);
    void mirror(const Point3& axisPoint);
    // Its display elements but the mark (IslandDrawing.cpp).
    void draw(ViewTransform& view, const Extent* clip);

    Point3 firstPoint;
    Point3 secondPoint;   // (width, 0) until the gap is placed on the contour, then its end point
    DynPtrArray<PathElement> elements;   // owned display elements
    Lead* lead = nullptr;                // owned, or none
};

class GapSet : public Persistent {
public:
    static constexpr int32_t TypeId = 26019901;

    GapSet() = default;
    // Pending, without gaps; the lead template is copied when given.
    GapSet(double width, int32_t count, int32_t atEnds, const Lead* leadTemplate);
    GapSet(const GapSet&) = delete;
    GapSet& operator=(const GapSet&) = delete;
    ~GapSet() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Built from the layout values, so a clone is pending again whatever this set is.
    GapSet* clone() const;
    // The layout values and the leads; the gaps themselves are not compared.
    bool equals(const GapSet& other) const;
    void move(const Point3& offset);
    void rotate(const Point3& centre, double angle);
    void mirror(const Point3& axisPoint);
    // Every gap (IslandDrawing.cpp).
    void draw(ViewTransform& view, const Extent* clip);

    double width = 0;
    int32_t count = 0;
    int32_t atEnds = 0;
    int32_t pending = 1;   // not yet laid out
    Lead* leadTemplate = nullptr;   // owned, or none
    DynPtrArray<Gap> gaps;          // owned
};
