#pragma once
// A breeches whose three ends are each round, flat oval or a rectangle with rounded corners: the main at
// the origin (the duct up y) and two legs in the xy plane, leg 1 towards -x and leg 2 towards +x, each
// developed from its saddle (its half of the main's outline and the crotch outline) to its end. Patterns 99
// and 100 hide the legs' second sizes and angles; 854 places the legs by a common apex and has a crotch of
// its own; every other pattern the general placement.
//
// Dimensions: 0-2 W0, H0, R0; 3-5 W1, H1, R1; 6-8 W2, H2, R2 (H special: round; R special: oval); 9 and 10
// the legs' angles; 13 the legs' rise; 14 and 15 the legs' lengths (100); 16 and 17 the side offsets (854);
// 18-20 the collars (hidden). Options: 0-2 how the ends are measured, 3 the seam.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

// The legs' placement: the crotch spread S, the apex's Z, the legs' X and Y (index 1 and 2).
struct MixedBreechesPlacement {
    double S = 0, Z = 0, h0 = 0, X[3] = {}, Y[3] = {};
};
// The general placement from the main's width, the legs' widths and angles.
MixedBreechesPlacement MixedBreechesGeneral(double W0, const double W[3], const double A[3]);
// The apex placement of pattern 854 from the rise and the side offsets (X and Y in place given).
MixedBreechesPlacement MixedBreechesApex(double W0, const double W[3], const double A[3], double rise,
                                         const double offset[3]);

class ItemClass1309 : public Item {
public:
    static constexpr int32_t TypeId = 1309;
    static constexpr int32_t ApexPattern = 854;

    explicit ItemClass1309(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular | CategoryRound | CategoryOval; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void upgradeParameters() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(2); }

    struct Sections {
        CrossSection S0, S1, S2, F1, F2;
    };
    Sections buildSections(int n) const;
    CrossSection apexCrotch(int n) const;

    // Working values of the last readDimensions; index 0 the main, 1 and 2 the legs.
    double W[3] = {}, H[3] = {}, R[3] = {}, A[3] = {}, C[3] = {}, T[3] = {};
    int sectionType[3] = {};
    MixedBreechesPlacement place;
    double spread = 0, turn = 0;
};
