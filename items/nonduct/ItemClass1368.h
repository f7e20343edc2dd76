#pragma once
// One strip of four panels laid end to end along x, folded at the three joints into a four-sided frame.
// Each joint is notched on both long edges (a rectangular notch, or a notch element without a notch width),
// each of the four edges ends in a notch of the notch table, and an opening with 45-degree chamfered
// corners can be cut into the strip. The origin is the strip's lower left corner.
//
// Dimensions: 0 Ws (across), 1 to 4 the panel lengths, 5 Ox, 6 Oy (the opening's lower left corner),
// 7 Ow, 8 Oh. Options: 0 to 3 the notch-table record of each edge, 4 every edge as option 0, 5 Nw, 6 Nd,
// 7 Na (the joint notches), 8 C (the opening's chamfer).

#include "items/nonduct/FlatPlate.h"

class ItemClass1368 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1368;
    enum : int { StripWidth, FirstPanel, OpeningX = 5, OpeningY, OpeningWidth, OpeningHeight };
    enum : int { FirstEdgeNotch, SameNotches = 4, JointWidth, JointDepth, JointValue, Chamfer };
    static constexpr int Panels = 4;

    explicit ItemClass1368(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // A strip of some width and length whose joint notches stay inside their panels and edges; an opening
    // inside the strip with chamfers that leave no side turned back.
    int checkDimensions(int showMessages) override;
    // Judged again after developing: every cut-out inside its part, none crossing another.
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double Ws = 0, P[Panels] = {}, Ox = 0, Oy = 0, Ow = 0, Oh = 0, C = 0, Cd = 0, Nw = 0, Nd = 0, Na = 0;

private:
    // At a joint, the pen on the edge drawn along the angle (0: the upper edge, 180: the lower).
    void drawJointNotch(double along);
    double length() const { return P[0] + P[1] + P[2] + P[3]; }
};
