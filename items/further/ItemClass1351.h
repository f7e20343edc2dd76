#pragma once
// The tray reducer with an offset: the tray narrows from W1 x D1 to W2 x D2 over the length L. One or both
// side walls run straight, slope inwards, and run straight again; the offset choice says which sides
// slope. The slope is given (its angle a from the across direction and the straight S before it) or
// calculated so that it takes the whole length. Built as an open channel, a closed box, a ladder (with one
// rung at each end, whatever the length) or a basket.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 a (degrees), 4 L, 5 S, 6-10 the rail and rung block, 11-13 the wire
// block, 14 D2 (not given: D1). Options: 0 which sides slope (both, side 2, side 1), 1 the construction,
// 2 the slope given or calculated, 3 the bottom pattern, 4 and 5 its slot width and length.

#include "items/further/TrayFamily.h"

class ItemClass1351 : public TrayItem {
public:
    static constexpr int32_t TypeId = 1351;
    static constexpr int32_t CurrentVersion = 7;
    enum : int { Width1, Depth1, Width2, SlopeAngle, Length, Straight, RungBlock = 6, WireBlock = 11, Depth2 = 14 };
    enum : int { Offset, Construction, SlopeMode, BottomPattern };
    // Offset choices, and the slope mode that works the slope out.
    enum : int { BothSidesSlope = 0, SideTwoSlopes = 1, SideOneSlopes = 2 };
    static constexpr int SlopeCalculated = 1;

    explicit ItemClass1351(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    // A given slope makes the angle and the straight inputs; a calculated one shows them as calculated
    // values that keep what they hold.
    int applyOptionStates() override;

    // Working values of the last readDimensions.
    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, L = 0;
    double offset = 0;       // how far a sloping side moves in (half the difference when both slope)
    bool slopeGiven = true;
    double angle = 0;        // of the slope, from the across direction
    double straight = 0;     // S, before the slope
    double slopeRun = 0;     // r, the slope's length along the tray
    double narrowRun = 0;    // n, the straight after the slope
    double slopeLength = 0;  // s

    // Whether a side (1 at -x, 2 at +x) slopes; the narrow end's shift across against the wide end's side 1.
    bool slopes(int side);
    double narrowShift();

private:
    void buildLadder(Pattern3d& model);
    void buildWalls(Pattern3d& model, bool closed);
};
