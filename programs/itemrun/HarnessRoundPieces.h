#pragma once
// The harness's round pieces, by which its CTest steps drive the cones, gored bends, flat-wall taps and
// oval bodies end to end. Option 0 chooses the component:
//   0 the round branch piece (a cone, or a surface when it is none), 1 the round gored bend, 2 the oval
//   gored bend, 3 the round tap on a flat wall, 4 the oval transition body, 5 the reducer tap, 6 the
//   reducer elbow tap, 7 a branch on a cone, 8 the angled stub on a round main, 9 the model of a branch
//   standing square on the cone (the cone develops; the branch is model only).
// Option 1 is the form: the cone's pieces cut at the seam angles (1) or its rings alone (0); the oval
// bend's flat sides (1); the round bend's inlet on a main of twice its diameter, the branch of a tap (1);
// the flat-wall tap's boot (1); the elbow tap's and the stub's one blank (1); the
// branch on a cone straight (0), by the height of its end (1), with a shoe (2) or centred (3). Option 2 is the piece count, option 3 the seam
// angle (a seam code for the oval body: 1000 + the option), option 4 the cone's ring count, option 5 the
// bends' strip mode (1) or segments (0), option 6 the mark mode, option 7 the model's loft style.
// Dimensions: A D1 (the inlet's width), B D2 (the inlet's depth of an oval), C the length, D and E the
// outlet's width and depth, F the throat radius, G the angle, H and I the extensions, J the segment count,
// K the rise, L and M the collars. The branches on a cone (and the stub, on a round main of A) are E across,
// F long at the angle G, their foot (or position) K (0: not given, centred), extension H, the elbow's
// top length I, the offset branch's end D above the cone's axis; the shoe's angle is option 3,
// and so is the stub's turn round the main from the top.
// The branch of the model alone is E across, its end F above the cone's axis and K across it, extension H.
// Their parts: the stub's, and a plate holding the opening the branch cuts in the main's development.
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
