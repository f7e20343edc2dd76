#pragma once
// The round reducing tee: a main that reduces from D1 to D2 over its length L, its top line dropping by
// the offset K, with one round branch standing on that top line at an angle. The main develops as a
// surface between its two round ends with the branch's opening cut in on the top generator; the branch as
// a reducer tap, its saddle fitted to the cone under it.
//
// Dimensions: 0 D1, 1 D2, 2 L, 3 K, 4 and 5 the main's extensions, 6 the branch diameter, 7 its length, 8
// its angle, 9 its position along the top line (centred when not given), 10 its extension. Options: 0 main
// pieces, 1 branch pieces, 2 the main's seam layout, 3 to 5 how D1, D2 and the branch are measured, 6 the
// opening's value, 7 the branch's value, 8 the branch's cut-back angle.

#include "items/model/Item.h"

#include <memory>
#include <vector>

class Island;
class ReducerBranchTap;
class RoundBranchPiece;

class ItemClass1264 : public Item {
public:
    static constexpr int32_t TypeId = 1264;
    enum : int {
        MainDiameter1,
        MainDiameter2,
        MainLength,
        MainOffset,
        Extension1,
        Extension2,
        BranchDiameter,
        BranchLength,
        BranchAngle,
        BranchPosition,
        BranchExtension
    };
    enum : int {
        MainPieces,
        BranchPieces,
        SeamLayout,
        Measure1,
        Measure2,
        BranchMeasure,
        OpeningValue,
        BranchValue,
        CutBackAngle
    };

    explicit ItemClass1264(int32_t patternNumber = 0);
    ~ItemClass1264() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(MainLength); }
    int connectorKind(int) override { return MainLength; }

    // The main's split list: outline indexes of its development of n segments.
    std::vector<int32_t> mainSplits(int n);
    // The branch's opening turned onto the main's surface: its origin at the branch's far foot, the near
    // foot up along +y, the girth across x. The caller owns it; none when the branch has no foot.
    Island* openingOnSurface();

    // The working values of the last readDimensions.
    std::unique_ptr<RoundBranchPiece> main;
    std::unique_ptr<ReducerBranchTap> branch;
    double D1 = 0, D2 = 0, L = 0, K = 0, E1 = 0, E2 = 0;
};
