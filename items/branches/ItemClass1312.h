#pragma once
// A straight round main given as two lengths, before and after the point where the axis of an inclined round
// branch meets the main's axis, with the branch on a shoe collar whose collar angle and length follow from
// the branch's geometry.
//
// Dimensions: 0 main diameter, 1 and 2 the main's extensions, 3 branch diameter, 4 branch length along its
// axis from the main's axis, 5 the branch's offset along the main from the axes' meeting point, 6 and 7 the
// main's lengths before and after it, 8 the branch angle, 9 the branch's extension. Options: 0 main pieces,
// 1 branch pieces, 2 the main's seam, 3 the seam of a one-piece branch, 4 and 5 the allowance choices, 6 the
// branch's value, 7 the opening's value, 8 the main ends' taper.

#include "items/model/Item.h"

#include <memory>

class RoundRunWrap;
class ShoeBranchTap;

class ItemClass1312 : public Item {
public:
    static constexpr int32_t TypeId = 1312;
    enum : int {
        MainDiameter, MainExtension1, MainExtension2, BranchDiameter, BranchLength, BranchOffset, Length1, Length2,
        BranchAngle, BranchExtension
    };
    enum : int {
        MainPieces, BranchPieces, MainSeam, BranchSeam, MainAllowance, BranchAllowance, BranchValue, OpeningValue,
        EndTaper
    };

    explicit ItemClass1312(int32_t patternNumber = 0);
    ~ItemClass1312() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;

    // The working values of the last readDimensions (angles in degrees): m the branch's turn from square,
    // theta the collar's angle and lambda its length.
    std::unique_ptr<RoundRunWrap> main;
    std::unique_ptr<ShoeBranchTap> collar;
    double D = 0, R = 0, d = 0, m = 0, theta = 0, lambda = 0;
};
