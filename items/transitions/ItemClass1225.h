#pragma once
// The rectangular double-bend offset: leg 1 runs from end 1, turns through 90 degrees into a middle run
// and turns back through 90 degrees into leg 2, parallel to leg 1 and F across from it. Each turn has a
// heel and a throat radius of its own (0: a square corner, which may carry air turns); the two ends may
// differ in width, the depth D stays. Two cheeks (the second mirrored) and a wrapper strip along each
// side, with forming records at the turns. Pattern 11 takes the overall length instead of the middle
// run's width and has square turns; 366 is the ONorm offset.
//
// Side A starts at end 1's outer corner and holds turn 1's heel and turn 2's throat; side B starts at the
// inner corner and holds turn 1's throat and turn 2's heel.
//
// Dimensions: 0 W1, 1 D, 2 W2, 3 M (pattern 11: the overall length), 4 L1, 5 L2, 6 F, 7 H1, 8 T1, 9 H2,
// 10 T2. Options: 2 and 3 the cheeks' and the strips' notch sizes at a square corner, 4 both notches'
// second value, 5 W2 as a percentage of W1.

#include "items/components/AirturnPiece.h"
#include "items/rectangular/RectangularItem.h"

#include <memory>

class NotchElement;

class ItemClass1225 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1225;
    static constexpr int32_t LengthPattern = 11, OnormPattern = 366;
    enum Dimension : int { Width1, Depth, Width2, Middle, Leg1, Leg2, Offset, Heel1, Throat1, Heel2, Throat2 };
    enum Choice : int { Unused0, Unused1, CornerNotchSize, StripNotchSize, NotchValue, Width2Percent };

    explicit ItemClass1225(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void prepareParameters() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int airturnSetCount() override;
    double length() override { return parameterValue(Middle); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int) override { return 3; }

    // The leg straights shortened by the ends' connector allowances (a shortfall taken from the turn's
    // radius into the middle straight); inModel: the allowances are added back on the legs.
    void applyConnectorAllowances(bool inModel);

    // Working values of the last readDimensions.
    double W1 = 0, D = 0, W2 = 0, M = 0, L1 = 0, L2 = 0, F = 0, H1 = 0, T1 = 0, H2 = 0, T2 = 0;
    double overall = 0;                          // pattern 11: the overall length
    double A1 = 0, A2 = 0, A3 = 0, B1 = 0, B2 = 0, B3 = 0;   // the straights of sides A and B
    std::unique_ptr<AirturnPiece> airturn1, airturn2;      // owned, or none

private:
    void makeAirturnPieces();
    void drawCheek(NotchElement& notch, bool mirrored);
};
