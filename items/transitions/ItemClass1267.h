#pragma once
// The flat-sided rectangular body with shaped ends: two flat faces a depth apart, each cut along its centre
// line into two halves whose outline has an edge line, a corner arc and the straight at each end; with the
// corner radii equal to the half-width the ends are semicircles. Each face may carry a round opening; long
// halves are split at the split positions. The pattern number selects the variant: which dimensions
// show, notches at square corners, and where connectors go.
//
// Dimensions: 0 W (both halves' width when 1 and 2 are hidden; the corner radius where 7 or 9 is), 1 and 2
// the left and right half-widths, 3 the straight (4 always hidden), 5 the depth, 6 the start angle, 7 the
// start radius, 8 the end angle (hidden), 9 the end radius, 10 and 12 the openings of the far and the near
// face (11 and 13, their positions, hidden), 14 and 15 the split positions of the left and right halves.

#include "items/transitions/RectBodyItem.h"

class ItemClass1267 : public RectBodyItem {
public:
    static constexpr int32_t TypeId = 1267;
    static constexpr int32_t CurrentVersion = 2;

    enum Dimension : int {
        Width,
        LeftHalf,
        RightHalf,
        Straight,
        SecondStraight,
        Depth,
        StartAngle,
        StartRadius,
        EndAngle,
        EndRadius,
        FarOpening,
        FarPosition,
        NearOpening,
        NearPosition,
        LeftSplit,
        RightSplit
    };
    enum Choice : int {
        LeftEdges,
        RightEdges,
        HolesWanted,
        PanelNotch,
        PanelNotchValue,
        WrapperNotch,
        WrapperNotchValue,
        LeftAllowance,
        CrossEdgeConnectors
    };

    explicit ItemClass1267(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // The database's settings of the wrapper's holes.
    struct HoleSettings {
        double threshold = 0;      // a depth above it takes two rows of holes
        double edgeDistance = 0;   // of those rows from the long edges
        double holeSize = 0;
        double spacing = 0;        // of a pair of holes
        double endDistance = 0;    // of a pair from the strip's end
        double otherSpacing = 0;   // the same at an end that takes connectors
        double otherEndDistance = 0;
    };
    static HoleSettings holeSettings();

    // Working values of the last readDimensions.
    double W = 0, wl = 0, wr = 0, L = 0, L2 = 0;
    double a1 = 0, a2 = 0, r1 = 0, r2 = 0;
    double sL = -1, sR = -1;               // split positions, -1 none
    int32_t holes = 0;
    double panelNotchSize = 0, panelNotchValue = 0;
    double wrapperNotchSize = 0, wrapperNotchValue = 0;
    double allowance = 0;                  // what the left pieces grow by

protected:
    RectBody* makeBody() override;
    double panelReferenceLength() override { return L; }
    double leftAllowance() override { return allowance; }
    void drawSharpCorner() override;
    double panelPartAngle() override;
    void stripCrossFlags(const RectBodySide& piece, int& f, int& g) override;
    void addStripJoint(bool startSide) override;
    void drawStripHoles(const RectBodySide& piece, double length) override;
};
