#pragma once
// A breeches of flat-oval duct: an oval main (W0 x H0 in the plane y = 0 about the origin, the duct up y)
// parts at the crotch height G into two oval legs, leg 1 towards -x and leg 2 towards +x, each at its own
// angle from the vertical and its own offsets. Each leg is one surface from its half of the main's outline
// (the main's side half and the crotch arc) to the leg's outline; a leg square to the side (mode 2, 90
// degrees) or straight up (mode 1, 0 degrees) gets a heel, a short mitred turn, between the two.
//
// Dimensions: 0-5 W0, H0, W1, H1, W2, H2; 6 and 7 the legs' angles (special: square to the side, straight
// up); 8 G; 9-14 X1, X2, Y1, Y2, Z1, Z2; 15-17 the collars C0, C1, C2. Options: 0-2 how the ends are
// measured, 3 the seam.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

// The mitred turn of a duct of width w that rises r over the run u: the heel length and half angle; false
// (both 0) when the turn cannot be made (w beyond the distance to bridge, or a negative run).
bool FitMitredTurn(double w, double r, double u, double& length, double& halfAngle);

class ItemClass1259 : public Item {
public:
    static constexpr int32_t TypeId = 1259;
    static constexpr int CurrentVersion = 2;

    explicit ItemClass1259(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void upgradeParameters() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double costMeasure() override;

    struct Sections {
        CrossSection S0, S1, S2, H1, H2, M1, M2;
    };
    Sections buildSections(int n) const;

    // Working values of the last readDimensions; index 1 and 2 the legs.
    double W0 = 0, H0 = 0, W[3] = {}, H[3] = {}, A[3] = {}, G = 0, X[3] = {}, Y[3] = {}, Z[3] = {}, C0 = 0,
           C[3] = {}, T[3] = {}, B[3] = {};
    int mode[3] = {};
    bool heelFailed = false;
};
