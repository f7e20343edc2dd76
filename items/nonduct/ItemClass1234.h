#pragma once
// A channel folded from one blank: a base L long and W wide, a side flap on each long edge falling from H1
// at the right end to H2 at the left, an end flap H2 deep on the left end, and two by two slots near the
// right end of the base. The origin is the base's centre.
//
// Dimensions: 0 W, 1 L, 2 H1, 3 H2, 4 Sy (slot rows apart), 5 Sx (slot columns apart), 6 E (right slot column
// from the right end), 7 a (slot length along x), 8 b (slot width). No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1234 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1234;
    enum : int { Width, Length, RightHeight, LeftHeight, RowDistance, ColumnDistance, EndDistance, SlotLength,
                 SlotWidth };

    explicit ItemClass1234(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // Base sides of at least a unit scale; flaps and slots not below 0.
    int checkDimensions(int showMessages) override;
    // Judged again after developing: every cut-out inside its part, none crossing another.
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double W = 0, L = 0, H1 = 0, H2 = 0, Sy = 0, Sx = 0, E = 0, a = 0, b = 0;
    OwnedPanels slots;
};
