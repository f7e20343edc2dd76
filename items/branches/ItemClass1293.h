#pragma once
// A flat-oval (round when its sizes are equal) main with up to four branch groups standing on its round
// ends, each of six kinds: a straight collar (0), a shoe (1) and a reversed shoe (2), a tapered collar (3),
// and a flared collar (4) or one of two flares (5), whose angles stop short of the tangent to the main. The
// patterns 377, 378, 140, 159, 135, 118, 154, 846 and 136 keep fewer groups and fix their kind.
//
// Dimensions: 0 and 1 the main's width and depth, 2 its length, 3 and 4 its extensions; group k (from 0)
// from 8k + 5: width, depth, length, angle, position (special: calculated), offset, rotation, extension; 37
// the first branch's neck (kinds 1 and 3). Options: 0 the main's pieces, 1 its seam, 2 its allowance choice,
// 3 the openings' clearance, 4 the branches' value; group k from 3k + 5: kind, allowance choice, pieces; 17
// and 18 the flange margin and shape, 19 two of four pieces kept (118), 20 the branches' seam, 21 and 22
// the neck's strip values.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class BranchTap;
class DimensionRecord;
class RunWrap;

class ItemClass1293 : public Item {
public:
    static constexpr int32_t TypeId = 1293;
    static constexpr int32_t CurrentVersion = 6;
    static constexpr int GroupCount = 4;
    enum : int { MainWidth, MainDepth, MainLength, MainExtension1, MainExtension2, Neck = 37 };
    enum : int { BranchWidth, BranchDepth, BranchLength, BranchAngle, BranchPosition, BranchOffset, BranchRotation,
                 BranchExtension };
    enum : int { MainPieces, MainSeam, MainAllowance, OpeningClearance, BranchValue, FlangeMargin = 17, FlangeShape,
                 KeepTwo, BranchSeam, NeckValue1, NeckValue2 };
    enum : int { KindStraight, KindShoe, KindShoeReversed, KindTapered, KindFlared, KindTwinFlared };

    explicit ItemClass1293(int32_t patternNumber = 0);
    ~ItemClass1293() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;

    static int groupStart(int k) { return 5 + 8 * k; }
    static int kindOption(int k) { return 5 + 3 * k; }
    static int allowanceOption(int k) { return 6 + 3 * k; }
    static int piecesOption(int k) { return 7 + 3 * k; }
    // The kind of group k: its option when shown, else the pattern's.
    int branchKind(int k);
    // The pieces of group k: choice 3 is four, but three of pattern 135 (whose choice 4 is four).
    int branchPieces(int k);
    // The angle at which a branch of half depth b, reaching c above the main's axis at offset d, touches the
    // main's circle of radius r.
    static double tangentAngle(double r, double b, double c, double d);

    // The working values of the last readDimensions.
    std::unique_ptr<RunWrap> main;
    DynPtrArray<BranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    std::vector<int> collarKinds;
    double R = 0, L = 0, W = 0;
};
