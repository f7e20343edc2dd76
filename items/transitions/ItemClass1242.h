#pragma once
// A round breeches: a main duct end that divides into two round legs, each leaving at its own angle,
// height and side offset (and offset across in z for the offset-leg variants). Each leg is developed as one
// surface between its end section and a section halfway between the main's end and the crotch section
// where the legs meet, so the main is shared by the two leg surfaces.
//
// Frame: the main's end at the origin, its axis along +y; leg 1 on the -x side, leg 2 on the +x side.
//
// Dimensions: 0 D0, 1 D1, 2 a1, 3 L1, 4 h1, 5 x1 (1e6: from 15), 6 D2, 7 a2, 8 L2, 9 h2, 10 x2, 11 H, 12-14
// the extensions E0, E1, E2 (1e6: the connector's), 15 the distance between the legs, 16 z1, 17 z2 (1e6:
// z1). Options: 0-2 how D0, D1, D2 are measured, 3 where the seam lies, 4 the seam edge elements.
// Patterns: 73 and 869 offset legs (869 vertical, set apart by 15), 99 heights from the main, 100 legs by
// their lengths, 863 one leg's dimensions for both.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

class ItemClass1242 : public Item {
public:
    static constexpr int32_t TypeId = 1242;
    static constexpr int32_t CurrentVersion = 3;
    enum : int { MainDiameter, Leg1Diameter, Leg1Angle, Leg1Length, Leg1Height, Leg1Offset, Leg2Diameter,
                 Leg2Angle, Leg2Length, Leg2Height, Leg2Offset, MainLength, MainExtension, Leg1Extension,
                 Leg2Extension, LegDistance, Leg1Across, Leg2Across };
    enum : int { MainSize, Leg1Size, Leg2Size, SeamPlace, SeamElements };

    explicit ItemClass1242(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void upgradeParameters() override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    // The development at n segments a turn (the diameter table's count of the largest end), once checked.
    void developAt(int n);
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    double secondLength() override;

    // The seam's outline index for n segments by option 3.
    int seamIndex(int n);
    bool offsetLegs() const { return patternNumber == 73 || patternNumber == 869; }

    struct Sections {
        CrossSection S0, S1, S2, SC;
    };
    // The end sections and the crotch section for n segments.
    Sections sections(int n);

    // Working values of the last readDimensions; `solvable` is false where a denominator of the layout
    // came out 0 (the check refuses the item then).
    double D0 = 0, R0 = 0, D1 = 0, R1 = 0, D2 = 0, R2 = 0;
    double a1 = 0, L1 = 0, h1 = 0, x1 = 0, a2 = 0, L2 = 0, h2 = 0, x2 = 0;
    double H = 0, e = 0, E0 = 0, E1 = 0, E2 = 0, t0 = 0, c = 0, u = 0, z1 = 0, z2 = 0;
    bool solvable = true;

private:
    // The offset legs' crotch: where the lines from the main's end points to the leg's meet the crotch
    // plane, n + 9 points in the standard layout.
    CrossSection offsetCrotch(int n);
};
