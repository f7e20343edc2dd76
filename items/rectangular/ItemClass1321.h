#pragma once
// The flanged rectangular plate: a blanking plate over a duct opening W x D, a flange F all round with
// outer corners of radius R, a lip L folded back on each side, and four slots Sl x Sw on the outward
// diagonals So from the opening's corners. Pattern 504 is the bought-in plate: no flat pattern, no slots,
// one connector, and the opening taken as W and D less the corner radius on both sides.
//
// Dimensions: 0 W, 1 D, 2 F, 3 L, 4 R, 5 Sw, 6 Sl, 7 So. No options.

#include "items/rectangular/RectangularItem.h"

class ItemClass1321 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1321;
    static constexpr int32_t BoughtInPattern = 504;
    enum Dimension : int { Width, Depth, Flange, Lip, CornerRadius, SlotWidth, SlotLength, SlotOffset };

    explicit ItemClass1321(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // Besides the ranges, a corner radius larger than the flange (index 4); with partCheck the last part
    // must pass the part check.
    int checkDimensions(int partCheck) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int isRoundOrOval() override { return 1; }
    int validatesAfterBuild() override { return 1; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, F = 0, L = 0, R = 0;
    double slotWidth = 0, slotLength = 0, slotOffset = 0;
    double straightFlange = 0;   // E = F - R, the flange's straight run before a corner arc
    bool slotsWanted = false;

private:
    bool boughtIn() const { return patternNumber == BoughtInPattern; }
    // One flange corner of the outline: E at a, the arc of R from s to e, E at b.
    void drawFlangeCorner(double a, double s, double e, double b);
    void addCorner(Pattern3d& model, int i, const Point3D& corner, const Point3D& zFlange, const Point3D& yFlange);
};
