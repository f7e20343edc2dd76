#pragma once
// The tray cross: four arms of width W meet at right angles, the four inner corners radiused with R, each
// arm continued straight for E. Built as an open channel, a closed box or a ladder; the channel and the box
// may carry a bottom pattern.
//
// Dimensions: 0 W, 1 D, 2 R, 3 E, 4-8 the rail and rung block, 9-11 the wire block (the wire size is not
// used by the model). Options: 0 flat corners, 1 the construction, 2 the bottom pattern, 3 and 4 its slot
// width and length.

#include "items/further/TrayFamily.h"

class ItemClass1338 : public TrayItem {
public:
    static constexpr int32_t TypeId = 1338;
    static constexpr int32_t CurrentVersion = 5;
    enum : int { Width, Depth, Radius, Extension, RungBlock, WireBlock = 9 };
    enum : int { FlatCorners, Construction, BottomPattern };

    explicit ItemClass1338(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Working values of the last readDimensions.
    double W = 0, D = 0, R = 0, E = 0;

private:
    // Quadrant a (0, 90, 180, 270) owns the corner at a + 225, whose arc runs from a to a + 90 about its
    // centre, and the arm leaving along a - 90.
    void buildLadderQuadrant(Pattern3d& model, double a);
    void buildWallQuadrant(Pattern3d& model, double a, bool closed);
    Point3D cornerCentre(double a) const;
};
