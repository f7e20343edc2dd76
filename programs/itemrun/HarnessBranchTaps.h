#pragma once
// The harness's fourth fitting, by which its CTest steps drive the branch taps end to end: a round main
// (a RoundRunWrap of diameter A and length B) with one branch, whose tap option 0 chooses:
//   0 straight, 1 shoe, 2 tapered, 3 rectangular saddle, 4 flared, 5 conical, 6 twin-flared, 7 the
//   rectangular branch stub.
// Option 1 is the form: 0 the member itself (corner radius -1), 1 its round form, 2 its flat-oval form; for
// the saddle tap the sub-kind; for the stub 1 puts a panel on its top. Option 2 is the piece count,
// option 3 the split start (an angle or a seam code 1000 to 1003), option 4 the rotation round the main,
// option 5 the reversed shoe or the centred saddle tap, option 6 the opening's value x, option 7 the saddle
// tap's miss mode.
// Dimensions: A main diameter, B main length, C branch width (the diameter of a round branch), D branch
// depth, E branch length L, F branch angle, G position, H offset, I extension, J the shoe's front angle, K
// the flare, L the second flare (-1 symmetric), M the cone's base diameter, N its base offset, O its
// footprint (0: d / sin of the angle), P the saddle tap's extra drop, Q the neck.
// Ends: connectors 1 and 2 the main's, 3 the branch's; seams: 1 the main's, 2 the branch's. No catalogue
// class uses its id.

#include "items/model/Item.h"

#include <memory>

class BranchTap;
class RunWrap;

class HarnessBranchTaps : public Item {
public:
    static constexpr int32_t TypeId = 99103;

    // Pattern number 0 makes the empty object that reading fills.
    explicit HarnessBranchTaps(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;
    void fillModel(Pattern3d* model) override;

private:
    // The tap the options choose (none for the stub), split as they ask.
    std::unique_ptr<BranchTap> makeTap();
    std::unique_ptr<RunWrap> makeMain();
    void developStub(RunWrap& main);
};
