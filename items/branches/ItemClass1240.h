#pragma once
// A straight round main with one or two round branches, each leaving the main at an angle on a tapered
// collar whose walls slope down to the main; pattern 65 has one branch. A flange plate round each opening
// is drawn when its margins ask for one.
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; branch k (from 0) from 7k + 4:
// diameter, length, angle, position, offset, rotation, extension. Options: 0 main pieces, 1 branch pieces,
// 2 the main's seam, 3 to 5 the allowance choices, 6 the branches' value, 7 the openings' value, 8 to 10 the
// flange's margins and outline.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundRunWrap;
class TaperedBranchTap;

class ItemClass1240 : public Item {
public:
    static constexpr int32_t TypeId = 1240;
    static constexpr int32_t CurrentVersion = 4;
    enum : int { MainDiameter, MainLength, MainExtension1, MainExtension2 };
    enum : int { GroupDiameter, GroupLength, GroupAngle, GroupPosition, GroupOffset, GroupRotation, GroupExtension };
    enum : int {
        MainPieces, BranchPieces, MainSeam, MainAllowance, Branch1Allowance, Branch2Allowance, BranchValue,
        OpeningValue, FlangeAcross, FlangeOutline, FlangeAlong
    };

    explicit ItemClass1240(int32_t patternNumber = 0);
    ~ItemClass1240() override;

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
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    void radiusToThroat() override;
    void radiusToCentre() override;

    static int groupStart(int k) { return 7 * k + 4; }
    bool oneBranch() const { return patternNumber == 65; }

    DynPtrArray<TaperedBranchTap> collars{true, 32};   // owning
    std::vector<int> collarGroups;
    std::unique_ptr<RoundRunWrap> main;
    double D = 0, R = 0, L = 0;

private:
    void convertGroups(bool toSurface);
};
