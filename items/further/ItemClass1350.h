#pragma once
// The vertical tray bend: the tray turns up or down by the angle A instead of sideways. In the model the
// bend lies in the xy plane with the tray's width along z, so its depth D is radial; the inner radius b is
// derived from P and the extensions E (b = P - E / tan(A/2)). The ladder builds each rail as a chain of n
// straight pieces touching the arc of the rails' centre line (n the rung count) with a rung on each piece;
// the channel and the closed box are smooth bends.
//
// Dimensions: 0 W, 1 D, 2 A (degrees), 3 P, 4 E, 5-9 the rail and rung block. Options: 0 the rung count,
// 1 the construction, 2 the direction (down, up).

#include "items/further/TrayFamily.h"

class ItemClass1350 : public TrayItem {
public:
    static constexpr int32_t TypeId = 1350;
    static constexpr int32_t CurrentVersion = 3;
    enum : int { Width, Depth, Angle, RadiusBase, Extension, RungBlock };
    enum : int { RungCount, Construction, Direction };
    static constexpr int Up = 1;

    explicit ItemClass1350(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;

    // Working values of the last readDimensions.
    double W = 0, D = 0, A = 0, P = 0, E = 0;
    int rungs = 0;
    bool up = false;
    double innerRadius = 0;   // b
    double step = 0;          // A / (n - 1), the turn from one rail piece to the next
    double midRadius = 0;     // Rc = D / 2 + b, the circle the rails' pieces touch
    double halfPiece = 0;     // m = tan(step / 2) x Rc
    double jointRadius = 0;   // j = Rc / cos(step / 2)

private:
    void buildLadder(Pattern3d& model);
};
