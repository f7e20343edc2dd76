#pragma once
// The oval-to-oval transition: a straight transition between two flat-oval ends (end 1 W1 x D1, end 2
// W2 x D2), end 2 offset both ways, with extensions at both ends. The oval transition body develops the
// surface, its pieces and end extensions and builds the model's body; the class keeps the dimensions, the
// seam layout by pattern (122: the half-rounds' middles, 163: chosen) and the annotations. Pattern 132
// adds straight parts of the surface at both ends.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 D2, 4 the length, 5 and 6 the offsets across the width and the depth,
// 7 and 8 the straight parts (132), 9 and 10 the extensions. Options: 0 pieces (132, 163), 1 and 2 how the
// larger and the smaller end are measured, 3 the seam layout (163), 4 and 5 the strips' values (132).

#include "items/model/Item.h"

#include <memory>

class OvalTransitionBody;

class ItemClass1253 : public Item {
public:
    static constexpr int32_t TypeId = 1253;
    static constexpr int32_t CurrentVersion = 3;
    enum : int { Width1, Depth1, Width2, Depth2, Length, OffsetWidth, OffsetDepth, Straight1, Straight2,
                 Extension1, Extension2 };
    enum : int { Pieces, MeasureLarger, MeasureSmaller, SeamLayout, StripValueA, StripValueB };

    explicit ItemClass1253(int32_t patternNumber = 0);
    ~ItemClass1253() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    int connectorKind(int) override { return 4; }
    double length() override { return parameterValue(Length); }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int takeDimensionRecord(const DimensionRecord& record) override;

    // The seam layout code handed to the body: 1000 to 1002.
    int seamLayout();

    // Working values of the last readDimensions; the body is made afresh by each.
    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, L = 0, O1 = 0, O2 = 0, X7 = 0, X8 = 0, X9 = 0, X10 = 0;
    double C1 = 0, C2 = 0;
    int pieces = 2;
    // Which option measured end 1 (1: the larger end's, 2: the smaller's).
    int end1Measure = MeasureLarger;
    std::unique_ptr<OvalTransitionBody> body;
};
