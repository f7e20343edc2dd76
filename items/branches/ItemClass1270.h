#pragma once
// A straight round main with one or two rectangular branches, each leaving the main at an angle on a
// rectangular saddle collar. Patterns 58 and 69 have one branch at 45 degrees on top; patterns 58 and 817
// take the collar's sub-kind 1, 837 sub-kind 2, the others sub-kind 0.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; branch k (from 0) from 8k + 4:
// width, depth, length, angle, position, offset, rotation, extension. Options: 0 the main's allowance
// choice, 1 and 2 the collars' values, 4 main pieces, 5 branch pieces, 6 to 8 the main's further split
// angles, 9 its first, 10 the openings' value, 11 and 15 the frame margins, 12 the collars' extra drop, 13
// and 14 the collars' arc notches, 16 how a wall that misses the main stands (pattern 58).

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RectangularSaddleTap;
class RoundRunWrap;

class ItemClass1270 : public Item {
public:
    static constexpr int32_t TypeId = 1270;
    static constexpr int32_t CurrentVersion = 6;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    enum : int {
        GroupWidth, GroupDepth, GroupLength, GroupAngle, GroupPosition, GroupOffset, GroupRotation, GroupExtension
    };
    enum : int {
        MainAllowance, CollarValue1, CollarValue2, UnusedValue, MainPieces, BranchPieces, MainSeam2, MainSeam3,
        MainSeam4, MainSeam1, OpeningValue, FrameAcross, ExtraDrop, NotchSpacing, NotchValue, FrameAlong, MissMode
    };

    explicit ItemClass1270(int32_t patternNumber = 0);
    ~ItemClass1270() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;

    static int groupStart(int k) { return 8 * k + 4; }
    bool oneBranch() const { return patternNumber == 58 || patternNumber == 69; }
    int collarSubKind() const;
    // The main is developed and modelled unless its pieces are 0.
    bool hasMainDuct() { return optionValue(MainPieces) != 0; }

    // The working values of the last readDimensions.
    DynPtrArray<RectangularSaddleTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    std::unique_ptr<RoundRunWrap> main;
    double D = 0, R = 0, L = 0;
};
