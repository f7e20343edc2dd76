#pragma once
// The flat-sided rectangular body with independent halves: the shaped-end body with each half described on
// its own (straight length, half-width, angles and radii at both ends, a slope that kinks the straight
// outward). Pattern 369 is a body with rounded ends given by its width, length and two insets; 390 and 828
// take the half-widths, two corner radii and a split distance from the far end; other patterns take the
// dimensions as they stand.

#include "items/transitions/RectBodyItem.h"

class ItemClass1274 : public RectBodyItem {
public:
    static constexpr int32_t TypeId = 1274;

    enum Dimension : int {
        Width,
        LeftHalf,
        RightHalf,
        LeftStraight,
        RightStraight,
        Depth,
        LeftStartAngle,
        LeftStartRadius,
        RightStartAngle,
        RightStartRadius,
        FarOpening,
        FarPosition,
        NearOpening,
        NearPosition,
        LeftSplit,
        RightSplit,
        RightEndAngle,
        RightEndRadius,
        LeftEndAngle,
        LeftEndRadius,
        LeftSlope,
        RightSlope
    };
    enum Choice : int { LeftEdges, RightEdges, SplitMode };

    explicit ItemClass1274(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Notches before every line of the current path but the first (its lines of some length), the size
    // and value the database gives rectangular sections.
    void notchLineJoints();

    // Working values of the last readDimensions.
    double wl = 0, wr = 0, Ll = 0, Lr = 0;
    double a1l = 0, r1l = 0, a2l = 0, r2l = 0;
    double a1r = 0, r1r = 0, a2r = 0, r2r = 0;
    double slopeLeft = 0, slopeRight = 0;
    double sl = -1, sr = -1;

protected:
    RectBody* makeBody() override;
    double panelReferenceLength() override { return Ll; }
    double panelPartAngle() override { return patternNumber == 369 ? 0 : 90; }
    void stripCrossFlags(const RectBodySide& piece, int& f, int& g) override;
    void finishStripEdge() override { notchLineJoints(); }
};
