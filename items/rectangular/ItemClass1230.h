#pragma once
// The reducing radius elbow: a rectangular radius elbow from W1 x D1 to W2 x D2 through the angle A, whose
// second end may be displaced across the depth. The class reads its dimensions into an owned radius
// elbow component, rebuilt by every readDimensions, which develops the cheeks, the throat and the heel and
// builds the body; the class adds the annotations and answers the ONorm questions of pattern 399.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 D2, 4 A (degrees), 5 the end-2 straight, 6 the end-1 straight, 7 the
// throat radius (the tangent length when option 0 chooses tangents), 8 the heel radius, 9 the depth offset
// (special values: none, the whole difference, centred). Option 0 chooses the throat's arc, chord or
// tangents; options 10 and 11 say how the depth offset is measured and whether the hand is flipped.
// Pattern 320 is the plain elbow (W2 reads W1, the heel computed, the offset the whole difference).

#include "items/rectangular/RectangularItem.h"

class RectangularRadiusElbow;

class ItemClass1230 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1230;
    static constexpr int32_t CurrentVersion = 3;
    static constexpr int32_t PlainPattern = 320;
    static constexpr int32_t OnormPattern = 399;

    explicit ItemClass1230(int32_t patternNumber = 0);
    ~ItemClass1230() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(4); }
    int wantsSecondPass() override { return 1; }
    int reportFlagB() override { return 1; }
    double onormValue() override;

    // Working values of the last readDimensions.
    double w1 = 0, d1 = 0, w2 = 0, d2 = 0, A = 0;
    double straight4 = 0, straight5 = 0;   // e4 (end 2) and e5 (end 1)
    double throat = 0;
    double depthOffset = 0;
    double heel = -1;                      // -1: computed
    int32_t flip = 0, chord = 0, tangent = 0;
    RectangularRadiusElbow* elbow = nullptr;   // owned, or none

private:
    bool isOnorm() const { return onormCode != 0; }
    void readDepthOffset();
};
