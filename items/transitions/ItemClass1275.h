#pragma once
// The flat body with a half-round end: two faces a depth apart, each a half-disc of radius R joined to a
// rectangle 2R wide and S long whose far end is square or pointed (a shallow point on the centre line at an
// angle). Each face is drawn as a half-disc part and a rectangle part, the rectangle optionally split across
// its width; two wrapper strips go round: one round the half-disc, one along the straight sides and the
// end (two when the rectangle is split). Pattern 368 hides the angle: its end is square.

#include "items/rectangular/RectangularItem.h"

class ItemClass1275 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1275;
    static constexpr int32_t CurrentVersion = 2;

    enum Dimension : int { Radius, Straight, Depth, PointAngle, SplitPosition };
    enum Choice : int { EdgeFlags, DiameterEdge, NotchSize, NotchValue, CrossEdgeConnectors };

    explicit ItemClass1275(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Working values of the last readDimensions.
    double R = 0, S = 0, D = 0, angle = 0;
    double split = -1;                 // across the rectangle, -1 none
    int32_t flagA = 0, flagB = 0;
    int32_t edgeFlag = 1;              // the diameter edge takes no connector, the rectangle's side does
    double notchSize = 0, notchValue = 0;

private:
    // One face: the half-disc and the rectangle (one part or two), mirrored for the far face.
    void drawFace(bool nearFace);
    // A strip as wide as the depth round a straight u, the main length x (notched at its middle when asked)
    // and a straight v.
    void drawWrapperStrip(double x, double straight, bool middleNotch, int32_t title);
    // The connector type the next connector-type path takes, and such a path.
    void useConnectorType(int n, int end, int allowance, int selector);
    void beginConnectorTypePath();
    void finishFacePart(int32_t title, double partAngle, bool mirror);

    int32_t connectorType[4] = {1, 0, 1, 0};
};
