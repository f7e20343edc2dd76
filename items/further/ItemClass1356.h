#pragma once
// The tray offset: over the length L the tray steps by S in the plane of its depth, as a straight piece,
// a sloped piece and a straight piece, the joints mitred as for a bend of radius D. In the model the tray
// runs along x with its width along z and its depth along y, and the offset is along y. Built as an open
// channel, a closed box, or baskets joined by rods; the rung count is registered but not used.
//
// Dimensions: 0 W, 1 D, 2 L, 3 S (signed), 4 E, 5-7 the wire block. Options: 0 the rung count, 1 the
// construction (channel, rod-joined basket, closed box).

#include "items/further/TrayFamily.h"

class ItemClass1356 : public TrayItem {
public:
    static constexpr int32_t TypeId = 1356;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Width, Depth, Length, Offset, Extension, WireBlock };
    enum : int { RungCount, Construction };
    // This class's construction values.
    enum : int { OffsetChannel = 0, OffsetRodBasket = 1, OffsetBox = 2 };

    explicit ItemClass1356(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    double length() override { return parameterValue(Length); }

    // Working values of the last readDimensions.
    double W = 0, D = 0, L = 0, S = 0, E = 0;
    int rungs = 0;
    // The slope's geometry, worked out by fillModel: the tangent length g and the mitre's half angle q of
    // the bend of radius D that reaches the offset (both 0 when S is 0 or the bend cannot reach), the
    // slope's direction and length.
    double tangentLength = 0;
    double halfTurn = 0;
    double slopeAngle = 0;
    double slopeLength = 0;

    void workOutSlope();

private:
    void buildRodBasket(Pattern3d& model, const Point3D& firstJoint);
};
