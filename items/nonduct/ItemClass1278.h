#pragma once
// A straight duct of trapezoidal section: a base A, a top C set in by G from the base's left end, a
// vertical side under each slope (Dv right, Ev left) and the slopes between them, B high and L long. The
// section is wrapped as one strip, or (option 0 not at entry 0) one strip per side that is not 0. Under
// pattern 415 it is the ONorm form 15 fitting.
//
// Dimensions: 0 A, 1 B, 2 C, 3 Dv, 4 Ev, 5 G, 6 L. Option 0: one strip, or one per side.

#include "items/rectangular/RectangularItem.h"

#include <vector>

class ItemClass1278 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1278;
    static constexpr int32_t OnormPattern = 415;
    enum Dimension : int { BaseWidth, Height, TopWidth, RightSide, LeftSide, TopOffset, DuctLength };
    enum Choice : int { StripPerSide };

    explicit ItemClass1278(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int kind() override { return ItemKindOrdinary; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;
    int connectorKind(int) override { return 6; }

    // The sides in wrapping order, those exactly 0 left out: Ev, left slope, C, right slope, Dv, A.
    std::vector<double> wrappedSides() const;

    // Working values of the last readDimensions.
    double A = 0, B = 0, C = 0, Dv = 0, Ev = 0, G = 0, L = 0;
    double x1 = 0;  // run of the right slope
    double y1 = 0;  // rise of the right slope
    double y2 = 0;  // rise of the left slope
    double s1 = 0;  // right slope
    double s2 = 0;  // left slope
};
