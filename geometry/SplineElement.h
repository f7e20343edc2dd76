#pragma once
// The rational B-spline (kind 13) as drawings deliver it. The curve itself is never drawn, cut or
// intersected: on first use it is flattened into short lines, which the arc fitter turns into a shorter
// chain of lines, arcs and circles, and that chain (the pieces) stands for the curve from then on.
// Pieces and box are valid together; any change of the curve drops both.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "geometry/PathElement.h"
#include "geometry/SplinePoint.h"

// More pieces than this are never made: a longer curve gets longer pieces, and is faulty.
constexpr int MaxSplinePieces = 100000;
// Degrees beyond this are no drawing's but a damaged record's.
constexpr int MaxSplineDegree = 25;

class SplineElement : public PathElement {
public:
    static constexpr int32_t TypeId = 20109901;

    SplineElement();
    ~SplineElement() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void appendPoints(CursorList<Point3>& points) const override;
    void appendPointCopies(DynPtrArray<Point3>& points) const override;
    // Flattens the curve into the pieces and the box, when they are not valid.
    void computeExtent() override;
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    // The curve without pieces: a copy builds its own on use.
    PathElement* clone() const override;
    // The curve at the first knot, half a unit tolerance before the last (the curve vanishes at the last
    // knot itself) and at half the last knot; the no point without knots.
    Point3 startPoint() const override;
    Point3 endPoint() const override;
    Point3 midPoint() const override;
    void move(const Point3& offset) override;
    // Appends clones of the pieces at the end of the list, whatever the index.
    bool expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const override;

    // Each invalidates the pieces; answers the new index.
    int addControlPoint(const SplinePoint& point);
    int addKnot(double value);
    // Cox-de Boor basis function i of order k; 0 for k <= 0 and for knots the vector does not have.
    double basis(int i, int k, double u) const;
    // The curve point; the no point where no control point has weight (outside the knots, or at the last).
    Point3 evaluate(double u) const;
    SplinePoint evaluatePoint(double u) const;
    // Points along the curve at about the step apart (at least 48 of them), for the free-form edges of
    // items.
    void samplePoints(CursorList<SplinePoint>& list, double step) const;
    // The record asked for more pieces than are made, or its degree was beyond a drawing's.
    bool isFaulty() const { return faulty; }

    int32_t degree = 1;
    CursorList<SplinePoint> controlPoints;
    CursorList<double> knots;
    DynPtrArray<PathElement> pieces;   // owned: the kept chain

private:
    // The pieces as they are (without building them): the const readers build them through this.
    SplineElement& mutableSelf() const { return const_cast<SplineElement&>(*this); }
    void dropPieces();

    bool faulty = false;
};
