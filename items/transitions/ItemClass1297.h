#pragma once
// The oval transition: two elliptical ends of given axes over a length with an offset between their
// centres, the surface between them developed into pieces at seams round the ends. Pattern 149 is a round
// pipe of one diameter cut obliquely at both ends at the same angle, so that both ends are ellipses.
//
// Dimensions: 0 the width of end 1 (the diameter for pattern 149), 1 its depth, 2 and 3 end 2's width and
// depth, 4 the length, 5 the offset of end 2, 6 the angle of the cuts (pattern 149). Options: 0 seams, 1
// the first seam's angle.

#include "items/model/Item.h"

class CrossSection;

class ItemClass1297 : public Item {
public:
    static constexpr int32_t TypeId = 1297;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Width1, Depth1, Width2, Depth2, Length, Offset, CutAngle };
    enum : int { Seams, SeamAngle };

    explicit ItemClass1297(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int connectorKind(int) override { return 4; }

    bool isObliquePipe() const;
    // End 1 at the origin and end 2 at (L, -S, 0), of n segments.
    CrossSection endSection(int end, int n) const;

    // The working values of the last readDimensions.
    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, L = 0, S = 0;
};
