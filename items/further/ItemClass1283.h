#pragma once
// A round elbow of two straight legs joined by one mitre cut: leg 1 of diameter D1 and leg 2 of D2 meet
// at the angle A. The two diameters may differ by one unit step at most, so that an end with another
// connector allowance still fits the mitre; the larger always becomes D1 (each length stays with its
// diameter). Develops one flat part per leg, the round end stretched to its true girth, and the model of
// the two legs.
//
// Dimensions: 0 D1, 1 D2, 2 A, 3 L1, 4 L2. Options: 0 the seam's angle, 1 and 2 how D1 and D2 are
// measured, 3 the allowance on the mitre edge.

#include "items/model/Item.h"

class CrossSection;

class ItemClass1283 : public Item {
public:
    static constexpr int32_t TypeId = 1283;
    enum : int { Diameter1, Diameter2, Angle, Length1, Length2 };
    enum : int { SeamAngle, Measure1, Measure2, MitreAllowance };

    explicit ItemClass1283(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double secondLength() override { return parameterValue(Angle); }

    // S1 the round end of leg 1, S2 that of leg 2, S3 and S4 the mitre ellipses of legs 1 and 2.
    void buildSections(int n, CrossSection& s1, CrossSection& s2, CrossSection& s3, CrossSection& s4);

    // Working values of the last readDimensions: E1, E2 the rises of the mitre across the legs, W the
    // mitre ellipse's long axis, T the tilt of the mitre plane.
    double D1 = 0, D2 = 0, A = 0, L1 = 0, L2 = 0, E1 = 0, E2 = 0, W = 0, T = 0;
};
