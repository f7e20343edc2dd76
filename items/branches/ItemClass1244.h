#pragma once
// A round main with one or two branch groups, each branch a flared piece from an opening on the main (a
// width along it, wrapped round it between two angles) to a round branch. Patterns 379 and 383 put two
// flared pieces in a group, the second at rotation 270 with the offset negated; patterns 81, 379, 383 and
// 384 draw each piece in one part with the main's opening itself (developDirect); pattern 886 is the branch
// piece without a main.
//
// Dimensions: 0 main diameter, 1 main length (inactive: 2 l tan t + d of the first branch), 2 and 3 the
// main's extensions; group k (from 0) from 11k + 4: diameter d, length l, opening width, taper angle t,
// branch angle, the distances of the opening's two edges, position, offset, rotation, extension. Options: 0
// to 2 the allowance choices, 3 the openings' clearance, 4 and 5 the branches' allowances, 6 the main's seam,
// 7 main pieces, 8 branch pieces, 9 the branch seams' placement, 10 the mark at a direct piece's joints.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class FlaredBranchTap;
class RoundRunWrap;

class ItemClass1244 : public Item {
public:
    static constexpr int32_t TypeId = 1244;
    static constexpr int32_t CurrentVersion = 6;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    enum : int {
        GroupDiameter, GroupLength, GroupWidth, GroupTaper, GroupAngle, GroupEdge1, GroupEdge2, GroupPosition,
        GroupOffset, GroupRotation, GroupExtension
    };
    enum : int {
        MainAllowance, Branch1Allowance, Branch2Allowance, OpeningClearance, BranchAllowance1, BranchAllowance2,
        MainSeam, MainPieces, BranchPieces, SeamPlacement, JointMark
    };

    explicit ItemClass1244(int32_t patternNumber = 0);
    ~ItemClass1244() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int primaryDrawFlag() override;
    double length() override;
    double costMeasure() override;
    int classFlagB() override { return hasMainDuct() ? 1 : 0; }
    void radiusToThroat() override;
    void radiusToCentre() override;

    static int groupStart(int k) { return 11 * k + 4; }
    bool hasMainDuct() const { return patternNumber != 886; }
    static bool directPattern(int p);
    // The directly developed patterns: each flared piece in its two halves and the arc of the main the
    // openings leave uncovered as a strip between the main's ends.
    void developDirect();
    // The arc length G of the main the openings leave uncovered: with one piece its walls' gap round the
    // bottom; with two, part 0's gap from the second piece's far wall to the first's near one, part 1's the
    // other way.
    double uncoveredArc(int part) const;
    // The mark option 10 asks for where a directly developed piece's halves meet the main's strip and where
    // the branch end's halves meet: a connector notch of the end, a section-sized element, the section's
    // notch, or none.
    void addJointMarker(int end);

    DynPtrArray<FlaredBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    std::unique_ptr<RoundRunWrap> main;
    double Dm = 0, L = 0, e1 = 0, e2 = 0;   // e2: e1 while the second extension is not active
    bool direct = false;

private:
    // The taper of group p's branch of diameter d and length l: its parameter, or worked out from the
    // opening's width (the main's length when that is not active).
    double taperAngle(int p, double d, double l, double mainLength);
    void convertGroups(bool toSurface);
};
