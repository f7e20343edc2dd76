#pragma once
// A flat rectangular plate whose four corners are rounded with one radius: W the vertical side and H the
// horizontal side of the part, drawn clockwise from the origin.
//
// Dimensions: 0 W, 1 H, 2 r. No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1208 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1208;
    enum : int { Height, Width, CornerRadius };

    explicit ItemClass1208(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    double W = 0, H = 0, r = 0;
};
