#pragma once
// The angled rectangular transition: from end 1 (W1 x D1), turned about the vertical by the angle A, to end 2
// (W2 x D2), which may be offset both ways and turned within its own plane by the angle B. The four walls
// are in general warped: each is laid flat from its four corners as two triangles along a diagonal, which
// becomes the wall's bend line, with a collar at each end. Pattern 525 is the mirrored variant: its ends
// change places and its second end stays centred in depth and untwisted.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 D2, 4 the length (from the middle of end 1's width to end 2's plane),
// 5 A, 6 and 7 the collars, 8 the width offset, 9 the depth offset, 10 B (degrees). Option 0 moves every
// bend line to the other diagonal.

#include "items/model/Point3D.h"
#include "items/rectangular/RectangularItem.h"

class ItemClass1281 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1281;
    static constexpr int32_t MirroredPattern = 525;

    explicit ItemClass1281(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(4); }
    int connectorKind(int) override { return 4; }

    // Wall n (1 to 4): its corners Q0 Q1 on end 1 and Q2 Q3 on end 2, and its diagonal choice after the
    // swap (0 a plane wall, 1 the diagonal Q1Q3, 2 Q0Q2).
    void wallCorners(int n, Point3D q[4]) const;
    int wallChoice(int n) const;
    // The diagonal a wall is laid out along: 1 Q1Q3, 2 Q0Q2 (a plane wall takes its longer one).
    int diagonalUsed(int n) const;

    // Working values of the last readDimensions.
    double w1 = 0, d1 = 0, w2 = 0, d2 = 0, L = 0, A = 0, E1 = 0, E2 = 0, X = 0, Y = 0, B = 0;
    int32_t swap = 0;
    int32_t mirrored = 0;          // pattern 525, set by upgradeParameters
    Point3D corners[9];            // C1 to C8; index 0 is not used
    int32_t choices[5] = {0, 0, 0, 0, 0};   // k1 to k4 before the swap; index 0 is not used

private:
    void developWall(int n);
};
