#pragma once
// The rectangular breeches with two angled legs and a middle outlet: the main end W x D (end 1) shared
// across its width by leg 2, the middle outlet and leg 1 (in that order along x, gaps between neighbours).
// Each leg leaves on its side through a bend of its own angle and radius (a radius elbow; leg 1 is the elbow
// turned over), the middle runs straight on through a radius offset. An outlet is there only when its width
// and depth are above 0; pattern 848 has no leg 1, pattern 849 no middle. The class shares the width, works
// out the offsets, collects the components' pieces, places them in the model and checks that a leg's heel
// does not run into the middle's.
//
// Dimensions: 0 W, 1 D, 2 and 3 the shares of leg 2 and leg 1, 4 and 5 the middle's outlet, 6-9 the legs'
// outlets, 10-12 the depth offsets (special: none, the whole difference, centred), 13 the middle's offset
// across its share (special likewise), 14 the middle's length, 15 and 16 the bend radii, 17 and 18 the leg
// angles, 19 and 20 the legs' main-side straights, 21 the middle's straight, 22 and 23 the legs' outlet
// straights. Options: 0 and 1 how each leg's radius is drawn, 2-5 the notches, 6 the gap.

#include "items/rectangular/RectangularItem.h"

#include <memory>

class RectangularRadiusElbow;
class RectangularRadiusOffset;

class ItemClass1300 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1300;
    static constexpr int32_t NoLeg1Pattern = 848, NoMiddlePattern = 849;

    explicit ItemClass1300(int32_t patternNumber = 0);
    ~ItemClass1300() override;

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // The outlets' end numbers: leg 1 end 2, then leg 2 and the middle after the outlets declared before.
    int leg1End() const { return 2; }
    int leg2End() const;
    int middleEnd() const;

    double W = 0, D = 0, S1 = 0, S2 = 0, Sm = 0, gap = 0;
    double J1 = 0, J2 = 0, Jm = 0, Xo = 0;
    std::unique_ptr<RectangularRadiusElbow> leg1, leg2;
    std::unique_ptr<RectangularRadiusOffset> middle;

private:
    // The components' base points in the model: leg 1 as built before it is turned over about the origin.
    void placeComponents();
};
