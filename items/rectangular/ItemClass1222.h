#pragma once
// The rectangular shoe take-off: an outlet W x D at height L above the main duct, a straight part c at the
// outlet and a heel widening the base on the duct by b, a straight slope or a quarter circle of radius b.
// The class reads its dimensions into an owned shoe tap, rebuilt by every readDimensions, which develops
// the cheeks, the back and the heel strips and builds the body; the class adds the annotations.
//
// Dimensions: 0 W, 1 D, 2 L, 3 c, 4 b (not given: L - c, a 45-degree slope on a square shoe), 5 the base
// width W + b. Pattern 417 gives the base width in place of c and b. Options: 0 the heel (1 straight,
// 0 radiused), 2 the shoe in one piece, 8 to 10 the two notches, 13 to 15 the third notch.

#include "items/rectangular/RectangularItem.h"

class RectangularShoeTap;

class ItemClass1222 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1222;
    static constexpr int32_t CurrentVersion = 3;
    static constexpr int32_t BaseWidthPattern = 417;

    explicit ItemClass1222(int32_t patternNumber = 0);
    ~ItemClass1222() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int applyOnormLabels() override;
    double onormDimensionValue(int code) override;
    double onormDerivedValue() override;
    double onormValue() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int applyOptionStates() override;
    void declareConnectors() override;
    int primaryDrawFlag() override { return connectorSolids() ? 0 : 1; }
    int alternateDrawFlag() override { return connectorSolids() ? 1 : 0; }
    double length() override { return parameterValue(2); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return connectorSolids() ? -1 : 2; }
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int wantsSecondPass() override { return 1; }
    int reportFlagB() override { return 1; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, L = 0, c = 0, b = 0;
    double baseWidth = 0;          // W + b
    int32_t straightHeel = 0;      // option 0 is 1
    int32_t heelGiven = 0;         // a straight heel whose length b is given
    RectangularShoeTap* shoe = nullptr;   // owned, or none

private:
    bool connectorSolids() const { return (stateBits & 2) != 0; }
    void applyHeelState();
};
