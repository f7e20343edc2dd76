#pragma once
// A round breeches whose two legs leave a common point on the main's axis at their own angles and
// lengths, with the main developed as a surface of its own: three developed surfaces (leg 2, leg 1, main),
// each between its end section and a section blended from two oval crotch sections that meet at the
// crotch.
//
// Frame: the main's end at the origin, its axis along +y; the legs' common point at (0, M), leg 1 leaving
// at a1 to the -x side, leg 2 at a2 to the +x side; the crotch ovals centred at (0, E0 + C).
//
// Dimensions: 0 D0, 1 M, 2 D1, 3 L1, 4 a1, 5 D2, 6 L2, 7 a2, 8 T (1e6: derived), 9 C (1e6: M - E0),
// 10-12 the extensions E0, E1, E2 (1e6: the connector's). Options: 0-2 how D0, D1, D2 are measured, 3 where
// the seam lies.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

class ItemClass1367 : public Item {
public:
    static constexpr int32_t TypeId = 1367;
    enum : int { MainDiameter, CommonHeight, Leg1Diameter, Leg1Length, Leg1Angle, Leg2Diameter, Leg2Length,
                 Leg2Angle, OverallHeight, CrotchHeight, MainExtension, Leg1Extension, Leg2Extension };
    enum : int { MainSize, Leg1Size, Leg2Size, SeamPlace };

    explicit ItemClass1367(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void upgradeParameters() override;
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
    // The height a leg reaches above the common point, less what its end's slant takes back.
    static double legReach(double a, double R, double L);

    // The sections for n segments: the three ends and the crotch ovals O, U, V.
    struct Sections {
        CrossSection S0, S1, S2, O, U, V;
    };
    Sections sections(int n);

    // Working values of the last readDimensions.
    double D0 = 0, R0 = 0, M = 0, D1 = 0, R1 = 0, L1 = 0, a1 = 0, D2 = 0, R2 = 0, L2 = 0, a2 = 0;
    double T = 0, C = 0, E0 = 0, E1 = 0, E2 = 0;
};
