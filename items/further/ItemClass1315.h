#pragma once
// The oval offset with mitre joints: two rounded ends (end 1 W1 x D1, end 2 W2 x D2; round when width and
// depth are equal) offset from each other both ways. The offset across the width is taken by the
// transition body alone or by one or two mitre joints: a straight run from the end, a mitre cut tilted by
// half the joint's angle and the tilted body. One to three surfaces, each in one, two or four pieces, and
// the model.
//
// Dimensions: 0 W1, 1 D1 (special: W1), 2 W2, 3 D2 (special: W2), 4 the length, 5 and 6 the offsets
// across the width and the depth, 7 and 8 the straight runs before the mitres, 9 and 10 the extensions.
// Options: 0 seam layout, 1 pieces, 2 and 3 how the ends are measured, 4 the mitre joints (none, both, at
// end 1, at end 2), 5 and 6 what the offsets are measured from.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

class ItemClass1315 : public Item {
public:
    static constexpr int32_t TypeId = 1315;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Width1, Depth1, Width2, Depth2, Length, OffsetWidth, OffsetDepth, Straight1, Straight2,
                 Extension1, Extension2 };
    enum : int { SeamLayout, Pieces, Measure1, Measure2, Joints, OffsetWidthFrom, OffsetDepthFrom };
    enum : int { NoJoints, BothJoints, JointAtEnd1, JointAtEnd2 };

    explicit ItemClass1315(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    int connectorKind(int) override { return 4; }
    double length() override { return parameterValue(Length); }
    double costMeasure() override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // The ends S1 at P1 and S2 at P2 and the mitre cuts S3 at P3 and S4 at P4 (only at a joint), of n
    // segments.
    struct Sections {
        Point3D P1, P2, P3, P4;
        CrossSection S1, S2, S3, S4;
    };
    Sections buildSections(int n) const;
    int pieceCount();

    // Working values of the last readDimensions.
    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, L = 0, O1 = 0, O2 = 0, X7 = 0, X8 = 0, X9 = 0, X10 = 0;
    double C1 = 0, C2 = 0, Ls = 0, s1 = 0, s2 = 0, e1 = 0, t1 = 0, e2 = 0, t2 = 0;
    bool J1 = false, J2 = false, failed = false;
};
