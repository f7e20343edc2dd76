#pragma once
// The chamfered hood: flat panels round a six-cornered outline seen along the depth. The narrow edge D3
// carries the duct connection (a D3 x D4 plate with four optional bolt holes), two sloping sides widen to
// the wide edge D0 D2 further on, and its corners are chamfered (D5, D8 at the first, D6, D9 at the
// second); the depth grows from D4 at the narrow edge to D1 at the wide one. Developed as the connection
// plate, the two broad panels (the second mirrored) and the two sloping side panels; in the one-part form
// (option 0 = 1) the plate and the broad panels are one part folded round the narrow edge, notched at the
// plate's corners. The plate (the first part) takes the material's gauge nearest to D10.
//
// Dimensions: 0 D0, 1 D1, 2 D2, 3 D3, 4 D4, 5 D5, 6 D6 (special: D5), 7 D7 the overhang at the first side
// (special: (D0 - D3) / 2), 8 D8, 9 D9 (special: D8), 10 D10, 11 the hole diameter (0: none), 12 and 13
// the holes' insets along and across the narrow edge. Options (version 2): 0 the one-part form, 1 the
// corner notches' angle.

#include "items/model/Point3D.h"
#include "items/rectangular/RectangularItem.h"

class ItemClass1307 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1307;
    static constexpr int32_t CurrentVersion = 2;
    enum Dimension : int {
        WideEdge, WideDepth, PlanHeight, NarrowEdge, NarrowDepth, Chamfer1, Chamfer2, Overhang,
        ChamferHeight1, ChamferHeight2, PlateThickness, HoleDiameter, HoleInsetAlong, HoleInsetAcross
    };
    enum Choice : int { OnePart, NotchAngle };

    explicit ItemClass1307(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // Builds the top and bottom outlines from the working values: P0, P2, P4, P5, P3, P1 and the same
    // points lowered by the depth there.
    void buildOutlines();
    // The plate's holes are drawn: a diameter above 0 and, on both axes, each hole clear of the plate's
    // edges and of its neighbour.
    bool plateHasHoles() const;

    // Working values of the last readDimensions (D2, D1 and D4 change while developing).
    double D0 = 0, D1 = 0, D2 = 0, D3 = 0, D4 = 0, D5 = 0, D6 = 0, D7 = 0, D8 = 0, D9 = 0;
    double D10 = 0, D11 = 0, D12 = 0, D13 = 0;
    Point3D top[6], bottom[6];

private:
    void drawPlateHoles(double dx, double dy);
    void drawSidePanel(int from, int to);
};
