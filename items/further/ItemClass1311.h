#pragma once
// A short round duct through the ridge of a pitched roof, with a flat flashing plate. The ridge point is
// the origin; the duct runs up y to its round end at (0, b, 0) and is cut below by the two roof planes,
// which meet along the ridge (parallel to z) at the included angle A (180: a flat roof). Develops the duct
// as one surface between its round end and the cut, and, with a margin e above 0, a plate with the
// elliptical hole the duct passes through: semi-axes R = r / sin(A/2) across the ridge and r along it.
//
// Dimensions: 0 D, 1 b, 2 A, 3 e. Options: 0 the seam's angle, 1 the hole value (minus half of it is the
// override value of the hole's paths), 2 how D is measured, 3 the duct surface's allowance on the cut.

#include "items/model/Item.h"

class CrossSection;

class ItemClass1311 : public Item {
public:
    static constexpr int32_t TypeId = 1311;
    enum : int { Diameter, Length, RoofAngle, PlateMargin };
    enum : int { SeamAngle, HoleValue, SizeMeasure, CutAllowance };

    explicit ItemClass1311(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    // A roof angle of 0 or 360 has no ridge to cut (R grows without bound); a diameter or length not
    // above 0 leaves nothing to develop.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int connectorKind(int) override { return Length; }
    double length() override { return parameterValue(Length); }

    // The round end S0, the cut SC (each half in its roof plane) for n segments.
    void buildSections(int n, CrossSection& end, CrossSection& cut);

    // Working values of the last readDimensions.
    double D = 0, b = 0, A = 0, e = 0, r = 0, R = 0;
};
