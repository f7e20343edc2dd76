#pragma once
// The round Y-piece with opposed outlets: the inlet runs along +Y up to the origin, two branches rise from
// it at the plan angles theta and 180 - theta, and at each branch's end a mitre turns the duct into +X or
// -X, where a straight outlet runs to its end. Developed as five mitred pieces, or as the inlet piece and
// two half-pieces, each a blank holding a branch and its outlet laid flat with the elbow's cut across it.
//
// Dimensions: 0 D, 1 L1 (inlet), 2 L2 (outlets), 3 X and 4 Y (the outlet's offsets), 5 E1 (inlet's
// extension), 6 E2 (each outlet's). Options: 0 how D is measured, 1 two drawn halves or five pieces, 2 the
// marks' mode.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

class ItemClass1266 : public Item {
public:
    static constexpr int32_t TypeId = 1266;
    enum : int { Diameter, InletLength, OutletLength, OffsetX, OffsetY, InletExtension, OutletExtension };
    enum : int { SizeMeasure, PieceChoice, MarkChoice };

    explicit ItemClass1266(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(OffsetX); }

    struct Sections {
        CrossSection inlet, elbowRight, elbowLeft, outletRight, outletLeft;
        CrossSection cutRight, cutLeft, cutInlet;
    };
    void buildSections(int n, Sections& out) const;

    // Working values of the last readDimensions (angles in degrees): theta the branches' plan angle, len
    // their run between the offsets, a and b the crotch's and the inlet joint's half-axes, psi the elbow's
    // turn, c its half-axis, k the distance from the origin to each elbow.
    double D = 0, L1 = 0, L2 = 0, X = 0, Y = 0, E1 = 0, E2 = 0;
    double dx = 0, dy = 0, theta = 0, len = 0, r = 0, a = 0, phi = 0, b = 0, t = 0;
    double e = 0, f = 0, g = 0, psi = 0, k = 0, c = 0;

    Point3D inletEnd() const { return Point3D(0, -(t + L1), 0); }
    Point3D elbow(int side) const { return Point3D().polarXY(k, side ? theta : 180 - theta); }
    // The outlet runs its straight L2 past the elbow's mitre, which reaches g / 2 either side of the axis: its
    // end stands at r + X across and r + Y up from the inlet's end, as the drawn halves' height has it.
    Point3D outletEnd(int side) const { return elbow(side).plusX((side ? 1 : -1) * (g / 2 + L2)); }

private:
    // flag 0 the left half, 1 the right one (mirrored).
    void drawHalf(int flag, int n, int markMode);
};
