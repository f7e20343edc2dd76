#pragma once
// The tray tee: a straight main run of width W with a branch of width W2 leaving it at right angles, the
// two inner corners radiused with R, every end continued straight for E. With pattern number 879 the tee
// lies flat; with any other the branch is turned about the main run's axis by 90 degrees (down), or by 270
// (up) as option 2 asks. Built as an open channel, a closed box, a ladder or a basket.
//
// Dimensions: 0 W, 1 D, 2 W2 (not given: W), 3 R, 4 E, 5-9 the rail and rung block, 10-12 the wire block.
// Options: 0 the construction, 1 flat inner corners, 2 the branch's turn, 3 the bottom pattern, 4 and 5
// its slot width and length.

#include "items/further/TrayFamily.h"

class ItemClass1349 : public TrayItem {
public:
    static constexpr int32_t TypeId = 1349;
    static constexpr int32_t CurrentVersion = 7;
    // The pattern number of the flat tee.
    static constexpr int32_t FlatPattern = 879;
    enum : int { Width, Depth, BranchWidth, Radius, Extension, RungBlock, WireBlock = 10 };
    enum : int { Construction, FlatCorners, BranchTurn, BottomPattern };

    explicit ItemClass1349(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // The branch is turned out of the main run's plane: every pattern but the flat one. Derived from the
    // pattern number wherever it is read, so that an item read from a file and calculated before it joins
    // a job builds the same model as one whose ends were declared.
    bool turned() const { return patternNumber != FlatPattern; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, W2 = 0, R = 0, E = 0;
    double rungDrop = 0;   // the rung centres lie this far below mid height

private:
    void buildLadder(Pattern3d& model);
    void buildWalls(Pattern3d& model, bool closed);
};
