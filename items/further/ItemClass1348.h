#pragma once
// The horizontal tray bend: the tray of width W and depth D turns counter-clockwise by the angle A about a
// vertical axis with the inner radius R, and runs straight for E beyond both ends of the curve. Built as an
// open channel, a closed box, a ladder (two rails and rungs), a basket of wire bars, or short baskets joined
// by rods where the tray turns.
//
// Dimensions: 0 W, 1 D, 2 A (degrees), 3 R, 4 E, 5-9 the rail and rung block, 10-12 the wire block.
// Options: 0 the rung count, 1 the construction, 2 a flat inner wall, 3 the outer wall (0 curved, 1 three
// flat faces, 2 two).

#include "items/further/TrayFamily.h"

class ItemClass1348 : public TrayItem {
public:
    static constexpr int32_t TypeId = 1348;
    static constexpr int32_t CurrentVersion = 4;
    // Parameters and options by index.
    enum : int { Width, Depth, Angle, Radius, Extension, RungBlock, WireBlock = 10 };
    enum : int { RungCount, Construction, FlatInnerWall, OuterWall };

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1348(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;

    // Working values of the last readDimensions.
    double W = 0, D = 0, A = 0, R = 0, E = 0;
    int rungs = 0;

private:
    void buildLadder(Pattern3d& model);
    void buildBasket(Pattern3d& model);
    void buildRodBasket(Pattern3d& model);
    // The free end of the outlet extension at radius r.
    Point3D outletEnd(double r) const;
};
