#pragma once
// A straight round main carrying up to twenty round branches, each on a collar with an oblong opening (a
// length along the main and a width across it) at an angle, a position, an offset and a rotation. Twenty
// groups of ten dimensions are always there; a branch exists where its diameter is positive (groups 1 and 2
// by default). Pattern numbers above 2000 offer only the first two groups. The collars are conical branch
// taps whose base is the opening; every branch uses the one branch connector (end 3).
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; group g (from 0) from 10g + 4:
// diameter, opening length, opening width, branch length, angle, position, offset, rotation, extension and
// the opening's side placement. Options: 0 main pieces, 1 branch pieces, 2 to 5 the main's split angles,
// 6 and 7 the allowance choices, 8 the opening's value, 9 the collars' value, 10 the collars' seam, 11 to 13
// the opening frame's margins and shape.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class ConicalBranchTap;
class RoundRunWrap;

class ItemClass1343 : public Item {
public:
    static constexpr int32_t TypeId = 1343;
    static constexpr int GroupCount = 20;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    // Offsets within a group.
    enum : int {
        GroupDiameter, GroupOpeningLength, GroupOpeningWidth, GroupLength, GroupAngle, GroupPosition, GroupOffset,
        GroupRotation, GroupExtension, GroupPlacement
    };
    enum : int {
        MainPieces, BranchPieces, MainSeam1, MainSeam2, MainSeam3, MainSeam4, MainAllowance, BranchAllowance,
        OpeningValue, CollarValue, CollarSeam, FrameAcross, FrameAlong, FrameShape
    };

    explicit ItemClass1343(int32_t patternNumber = 0);
    ~ItemClass1343() override;

    int32_t classId() const override { return TypeId; }
    int category() override;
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

    // The first dimension of group g (from 0).
    static int groupStart(int g) { return 10 * g + 4; }

    // The working values of the last readDimensions.
    DynPtrArray<ConicalBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;                     // the group of each collar
    std::unique_ptr<RoundRunWrap> main;
    double D = 0, R = 0, L = 0;

private:
    void convertGroups(bool toSurface);
    void setMainSplits();
};
