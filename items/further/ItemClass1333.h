#pragma once
// The flexible hose (model only): a round hose of diameter D along a free path in space, the item's stored
// point list. The path is cleared of hairpins (points where it doubles back), smoothed by a spline through
// its points, resampled at half the rib pitch and measured: the measured length becomes the hose length
// (parameter 1). The model is a corrugated tube of eight-sided rings, plain and rib rings in turn, along the
// whole resampled path.
//
// Dimensions: 0 D, 1 L. Options: 0 and 1 kept but used by no geometry, 2 the rib pitch, 3 the rib ratio.

#include "items/further/TrayFamily.h"

#include "foundation/CursorList.h"
#include "geometry/SplinePoint.h"
#include "items/model/PointList.h"

class ItemClass1333 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1333;
    enum : int { Diameter, Length };
    enum : int { FirstValue, SecondValue, RibPitch, RibRatio };
    // The rings a model holds at most: a long path at a fine pitch is resampled more coarsely.
    static constexpr int MostRings = 100000;

    explicit ItemClass1333(int32_t patternNumber = 0);
    ~ItemClass1333() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return Length; }
    int setValueByKind(int valueKind, double value, int a, int end) override;

    // The path: a point the same as the last one (within the unit tolerance) is not added. Each change
    // clears pathClean; both answer 1 when it is clear afterwards.
    int addPathPoint(const Point3D& p, int removeNear);
    int removePathPointsNear(const Point3D& p);
    // Drops the tip of every hairpin and the point after it, once after each change of the path.
    void removeHairpins();
    // The spline through the path sampled into smoothedPath, resampled at equal steps into resampledPath,
    // and the resampled path's length written to parameter 1.
    void smoothPath();

    // Working values of the last readDimensions.
    double diameter = 0, hoseLength = 0;
    double firstValue = 0, secondValue = 0, ribPitch = 0, ribRatio = 0;
    int32_t pathClean = 0;
    CursorList<SplinePoint> smoothedPath;
    PointList resampledPath;
    // Emptied with the others; nothing fills it.
    PointList thirdPoints;

private:
    bool samePoint(const Point3D& a, const Point3D& b) const;
};
