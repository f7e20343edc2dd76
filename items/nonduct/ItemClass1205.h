#pragma once
// A flat round disc of the diameter D with one round hole of the diameter d, placed by its distances x
// from the disc's left edge and y down from its top edge; pattern 205 hides both and centres the hole.
// The hole lies at the origin of the part.
//
// Dimensions: 0 D, 1 d, 2 x, 3 y. No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1205 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1205;
    enum : int { Diameter, HoleDiameter, HoleX, HoleY };
    static constexpr int32_t CentredPattern = 205;
    static constexpr int32_t RecordPlacedPattern = 207;

    explicit ItemClass1205(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    // The hole stays inside the disc.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    // Working values: the radii, the hole's distances from the edges and its centre from the disc's.
    double R = 0, r = 0, x = 0, y = 0, dx = 0, dy = 0;
};
