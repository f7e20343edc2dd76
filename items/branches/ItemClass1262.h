#pragma once
// A straight round main with up to four branch groups, each of one of seven types: a straight round collar
// (0), a shoe (1, and 2 with its heel the other way), a tapered collar (3) and a rectangular saddle collar
// in its three sub-kinds (4 to 6). Group k (from 0) holds diameter (width of a rectangular branch), length,
// angle, position, offset, rotation and extension from 7k + 4, and a rectangular branch's height at 32 + k;
// its options (type, allowance choice, pieces) from 3k + 6.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions. Options: 0 main pieces, 1 to 3
// the main's further split angles, 4 its first, 5 its allowance choice, 18 the openings' value, 19 the
// collars' value, 20 the ends' taper (pattern 148), 21 where style-2 collars start their seams.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class BranchTap;
class RoundRunWrap;

class ItemClass1262 : public Item {
public:
    static constexpr int32_t TypeId = 1262;
    static constexpr int32_t CurrentVersion = 6;
    static constexpr int GroupCount = 4;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    enum : int { GroupDiameter, GroupLength, GroupAngle, GroupPosition, GroupOffset, GroupRotation, GroupExtension };
    enum : int { MainPieces, MainSeam2, MainSeam3, MainSeam4, MainSeam1, MainAllowance };
    enum : int { OpeningValue = 18, CollarValue = 19, EndTaper = 20, ShoeSeamStart = 21 };
    enum : int { TypeStraight, TypeShoe, TypeShoeReversed, TypeTapered, TypeRectangular };

    explicit ItemClass1262(int32_t patternNumber = 0);
    ~ItemClass1262() override;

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
    // The branch lengths and positions into the surface convention, and back.
    void radiusToThroat() override;
    void radiusToCentre() override;

    static int groupStart(int k) { return 7 * k + 4; }
    static int heightOf(int k) { return 32 + k; }
    static int typeOption(int k) { return 3 * k + 6; }
    static int allowanceOption(int k) { return 3 * k + 7; }
    static int piecesOption(int k) { return 3 * k + 8; }
    // The group's type 0 to 6 (any other value read as 0).
    int branchType(int k);
    static bool isRectangular(int type) { return type >= 4 && type <= 6; }
    // The pieces of a group: choices 0 to 3 are 0, 1, 2 and 4 pieces.
    int branchPieces(int k);

    // The working values of the last readDimensions.
    DynPtrArray<BranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;              // the group of each collar
    std::unique_ptr<RoundRunWrap> main;
    double D = 0, R = 0, L = 0;
    // A rectangular branch at 90 degrees given on the centre line: its position cannot be brought to the
    // surface (the tangent's pole); the check names its angle.
    int poleGroup = -1;

private:
    void convertGroups(bool toSurface);
};
