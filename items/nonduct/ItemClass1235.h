#pragma once
// A hood of trapezoidal section: a top plate T wide and D long, two side plates sloping down and out from
// its long edges into an outward flange F, and an end plate closing one end, its two top corners rounded
// by Rc. The top and side plates are three parts, or one part folded along the top plate's long edges.
// Holes and slot grids as the dimensions place them.
//
// Dimensions: 0 T, 1 B, 2 H, 3 D, 4 k, 5 dh, 6 F, 7 to 11 the flange-side slots (apart, from the flange
// edge, from the end, length, width), 12 to 16 the top grid (rows apart, columns apart, from the notched
// edge, length, width), 17 to 20 the notches (centre depth and width, corner width and depth), 21 to 26 the
// side grid (from the end, from the fold, columns apart, rows apart, length, width), 27 Rc. Options: 0 the
// end plate's top allowance u, 1 side holes (entry 0), 2 one part (entry 1), 3 the thickness taken off
// each slope in one part (1000000: the material's).

#include "items/nonduct/FlatPlate.h"

#include <memory>

class ItemClass1235 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1235;
    enum : int { Top, Bottom, Height, Depth, HoleDistance, HoleDiameter, Flange, FlangeSlotsApart,
                 FlangeSlotInset, FlangeSlotFromEnd, FlangeSlotLength, FlangeSlotWidth, TopRows, TopColumns,
                 TopGridFromEdge, TopSlotLength, TopSlotWidth, CentreNotchDepth, CentreNotchWidth,
                 CornerNotchWidth, CornerNotchDepth, SideGridFromEnd, SideGridFromFold, SideColumns, SideRows,
                 SideSlotLength, SideSlotWidth, CornerRadius };
    enum : int { TopAllowance, SideHoles, OnePart, SlopeThickness };
    static constexpr int Dimensions = 28;
    static constexpr int CurrentVersion = 4;

    explicit ItemClass1235(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Sizes that leave every outline closed and simple: the mend refuses a height of 0 under rounded corners,
    // whose tangent length would be unbounded.
    int checkDimensions(int showMessages) override;
    // Judged again after developing: every cut-out inside its part, none crossing another.
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double P[Dimensions] = {};
    // The side plate's run and its angle from the vertical; c the top plate's edge beside the centre notch.
    double a = 0, sideAngle = 0, c = 0;
    bool sideHoles = false;
    OwnedPanels topSlots;
    std::unique_ptr<RectanglePanel> flangeSlot, sideSlot, hole;

    // The end plate's run, slope angle, slope length and corner tangent length (allowance u included).
    void endPlateValues(double& w, double& s0, double& f, double& g);
    // The thickness taken off each slope in one part.
    double slopeThickness();

private:
    void drawEndPlate();
    void drawSidePlate();
    void drawTopPlate();
    void drawOnePart();
    void drawNotchedEdge(bool cornerNotchesAsSteps);
};
