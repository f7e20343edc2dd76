#pragma once
// The mitred Y-piece in flat-oval duct: 1236's three legs of a W x D section (W in the plane of the Y, D
// upright). The mitres' ellipses keep the flats, each grown in the plan by its cut's slant.
//
// Dimensions: 0 W, 1 D, 2 L1, 3 L2, 4 A, 5 to 7 the extensions of the inlet and of the legs at 90 + A and
// 90 - A. Option 0: how W and D are measured.

#include "items/round/ItemClass1236.h"

class ItemClass1363 : public ItemClass1236 {
public:
    static constexpr int32_t TypeId = 1363;
    enum : int { Width, Depth, OvalInletLength, OvalLegLength, OvalLegAngle, OvalInletExtension, OvalLeftExtension,
                 OvalRightExtension };
    // Record dimension -> parameter: width and depth from the record's own, the rest from the dimensions
    // the round piece takes them from; the third extension has none.
    struct RecordSlot {
        int recordDimension;
        int parameter;
    };
    static constexpr RecordSlot RecordSlots[] = {{1, Width}, {2, Depth}, {2, OvalInletLength}, {11, OvalLegLength},
                                                 {5, OvalLegAngle}, {17, OvalInletExtension},
                                                 {18, OvalLeftExtension}};

    explicit ItemClass1363(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryOval; }
    void upgradeParameters() override {}
    void declareConnectors() override;
    int connectorKind(int end) override;
    int openingIndex(int) override { return 0; }

protected:
    int firstIndex() const override { return OvalInletLength; }
    Records records() const override { return {1, 2, 3, 4, 5}; }
    CrossSection endSection(const Point3D& at, double angle, int n) const override;
    double segmentWidth(int n) const override;
    int patternSegments() override;
    void readSizes() override;
    void readExtensions() override;
    void addEndRun(Pattern3d* model, double length, const Point3D& at, double angle, int n, int record) override;
    void annotateSizes(Pattern3d* model, const Point3D& at) override;
    void annotateConnectors(Pattern3d* model) override;
};
