#pragma once
// The conical tap with an oblique cut: a cone from a small round end (with its connector and extension) to
// a large end cut obliquely at an angle, so that it sits on another duct; the cut is an ellipse, and a flat
// flange plate can surround it. The cone develops between the small circle and the ellipse; the flange is
// a part of its own with the ellipse as its opening.
//
// Dimensions: 0 the large diameter, 1 the small one, 2 the length, 3 the extension, 4 the angle of the cut,
// 5 the flange width, 6 the cone's half-angle. Options: 0 how the ends are measured, 1 seams, 2 the first
// seam's angle, 3 the flange opening's cutting allowance, 4 the development's allowance on the cut.

#include "items/model/Item.h"

class CrossSection;

class ItemClass1292 : public Item {
public:
    static constexpr int32_t TypeId = 1292;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { LargeDiameter, SmallDiameter, Length, Extension, CutAngle, FlangeWidth, HalfAngle };
    enum : int { SizeMeasure, Seams, SeamAngle, OpeningValue, CutAllowance };

    explicit ItemClass1292(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int connectorKind(int) override { return 2; }
    int offersField148() override { return 1; }
    int offersField411() override { return 1; }
    void radiusToThroat() override;
    void radiusToCentre() override;

    // The cut's ellipse centre and the two sections of n segments.
    Point3D cutCentre() const;
    CrossSection smallEnd(int n) const;
    CrossSection cutSection(int n) const;

    // The working values of the last readDimensions.
    double D1 = 0, R1 = 0, D0 = 0, R0 = 0, L = 0, E = 0, A = 90, F = 0, beta = 0, W = 0, N = 0, FL = 0, FW = 0;
};
