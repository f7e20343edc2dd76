#pragma once
// A marked point (kind 7) from the NC output, the DXF reader and the outline import. It keeps the
// zero-length bit that every element starts with, so it draws nothing until its creator clears the bit.

#include "geometry/PathElement.h"

class PointElement : public PathElement {
public:
    static constexpr int32_t TypeId = 617;

    PointElement();
    PointElement(double x, double y, char mark);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void computeExtent() override;
    PathElement* clone() const override;
    Point3 startPoint() const override { return Point3(x, y); }
    void setStartPoint(const Point3& p) override;
    Point3 endPoint() const override { return Point3(x, y); }
    Point3 midPoint() const override { return Point3(x, y); }
    void setEndPoint(const Point3& p) override { setStartPoint(p); }
    void move(const Point3& offset) override;
    void rotate(const Point3& about, double angle) override;
    int mirrorX(double axisX) override;
    Point3 closestPoint(const Point3&) const override { return Point3(x, y); }
    // A small counter-clockwise circle: radius 1 mm, or 0.05 inch.
    bool expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const override;
    // The mark character centred on the point, then the point's pixel.
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    double x = 0;
    double y = 0;
    char mark = 0;   // 0 none; the NC output marks "X"
};
