#pragma once
// The harness's round pieces, by which its CTest steps drive the cones, gored bends, flat-wall taps and
// oval bodies end to end. Option 0 chooses the component:
//   0 the round branch piece (a cone, or a surface when it is none), 1 the round gored bend, 2 the oval
//   gored bend, 3 the round tap on a flat wall, 4 the oval transition body.
// Option 1 is the form: the cone's pieces cut at the seam angles (1) or its rings alone (0); the oval
// bend's flat sides (1); the flat-wall tap's boot (1). Option 2 is the piece count, option 3 the seam
// angle (a seam code for the oval body: 1000 + the option), option 4 the cone's ring count, option 5 the
// bends' strip mode (1) or segments (0), option 6 the mark mode, option 7 the model's loft style.
// Dimensions: A D1 (the inlet's width), B D2 (the inlet's depth of an oval), C the length, D and E the
// outlet's width and depth, F the throat radius, G the angle, H and I the extensions, J the segment count,
// K the rise, L and M the collars.
// Ends: connectors 1 and 2 the two ends; seam 1. No catalogue class uses its id.

#include "items/model/Item.h"

class HarnessRoundPieces : public Item {
public:
    static constexpr int32_t TypeId = 99104;

    // Pattern number 0 makes the empty object that reading fills.
    explicit HarnessRoundPieces(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;
    void fillModel(Pattern3d* model) override;
};
