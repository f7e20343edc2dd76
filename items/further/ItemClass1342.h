#pragma once
// The round body with two legs (model only): a round body along x, a leg at end 1 and a riser at end 2
// coming down to the body from the height H2, in three arrangements: the leg along the axis to the
// riser's foot (0), the leg standing up beside the riser (1, the riser at x = 0), or a leg of its own
// diameter hanging down the body's size H1 (2).
//
// Dimensions: 0 D1, 1 D2, 2 L, 3 H1, 4 H2, 5 x (the riser's place), 6 e (the neck; not given: a fifth of
// the body's reach), 7 the hanging leg's diameter, 8 and 9 the ends' offsets across the axis. Options: 0
// the arrangement, 1 whether the body's front disc is as wide as the neck.

#include "items/further/TrayFamily.h"

class ItemClass1342 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1342;
    static constexpr int32_t CurrentVersion = 3;
    enum : int { FirstDiameter, SecondDiameter, Length, BodySize, RiserHeight, RiserPlace, Neck, LegDiameter,
                 FirstOffset, SecondOffset };
    enum : int { Arrangement, FrontDisc };
    enum : int { AlongAxis = 0, StandingLeg = 1, HangingLeg = 2 };

    explicit ItemClass1342(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRoundAlternative; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Working values of the last readDimensions and model: the body's reach b = L - x - D2/2, its neck e,
    // cone length c and cylinder length r.
    double D1 = 0, D2 = 0, L = 0, H1 = 0, H2 = 0, x = 0, e = 0, z1 = 0, z2 = 0;
    double reach = 0, coneLength = 0, cylinderLength = 0;
    bool standing = false, hanging = false;
};
