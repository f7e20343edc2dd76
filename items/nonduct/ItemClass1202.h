#pragma once
// A flat plate of four straight sides: the base A, the side B standing on it at the angle alpha, the side
// C at the angle beta to B, and the side that closes the outline back to the base's start.
//
// Dimensions: 0 A, 1 B, 2 C, 3 alpha, 4 beta (degrees). No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1202 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1202;
    enum : int { Base, FirstSide, SecondSide, FirstAngle, SecondAngle };

    explicit ItemClass1202(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // C must stop a unit short of the base it would reach, unless B and C do not converge.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    double A = 0, B = 0, C = 0, alpha = 0, beta = 0;
};
