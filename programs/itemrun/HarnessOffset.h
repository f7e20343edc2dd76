#pragma once
// The harness's fitting 99105, by which its CTest steps drive the rectangular radius offset end to end (the
// catalogue classes that own it come with their own issue): an S-offset from W1 x D1 (A, B) to W2 x D2
// (C, D) over the length E with collars F and G, wall A moved by H across the width and the top face by I
// across the depth; the radii J (wall A) and K (wall B), each not given below 0. Option 0 = 1 gives both
// arcs of a wall its radius. Ends are connectors 1 and 2, seam 1 the corners. The offset is not valid while
// its arcs overlap or a size or radius is out of range. No catalogue class uses its id.

#include "items/model/Item.h"

class RectangularRadiusOffset;

class HarnessOffset : public Item {
public:
    static constexpr int32_t TypeId = 99105;

    // Pattern number 0 makes the empty object that reading fills.
    explicit HarnessOffset(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;
    void fillModel(Pattern3d* model) override;

    // A fresh component for the current dimensions (the caller's).
    RectangularRadiusOffset* makeOffset();
};
