#pragma once
// The harness's own fitting, by which its CTest steps check the harness and the builder end to end: a
// rectangular plate A x B with corners of radius C and an optional round hole of diameter D in its middle.
// Its outline is four paths: the left and right sides are the two sides of seam 1, the bottom and the top
// are the connector ends 1 and 2, the bottom with a notch at its middle. Its model is the plate as a slab of
// the sheet's thickness, labelled with its dimensions, connectors and seam. No catalogue class uses its id.

#include "items/model/Item.h"

class HarnessPlate : public Item {
public:
    static constexpr int32_t TypeId = 99100;

    // Pattern number 0 makes the empty object that reading fills.
    explicit HarnessPlate(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;
    int wantsSecondPass() override { return 1; }
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
};
