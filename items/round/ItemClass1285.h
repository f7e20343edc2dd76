#pragma once
// A straight round main carrying a round branch: the branch leaves the main through a collar and turns
// through a segmented bend. The main may be split by up to four seams round its girth, or left out of the
// flat parts; the bend's first gore runs down to the collar's saddle on the main. Pattern 899 measures the
// branch angle the other way: the collar leans at the angle, and the bend's radius follows from the branch
// height.
//
// Dimensions: 0 Dm, 1 Lm, 2 and 3 the main's end allowances, 4 Db, 5 the bend's centreline radius, 6 the bend
// angle a, 7 the branch's position along the main (not given: the middle), 8 the branch height H0, 9 the
// bend's turn, 10 the branch's straight extension.

#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundRunWrap;
class SegmentedBend;
class StraightBranchTap;

class ItemClass1285 : public Item {
public:
    static constexpr int32_t TypeId = 1285;
    enum : int { MainDiameter, MainLength, MainAllowance1, MainAllowance2, BranchDiameter, BendRadius, BendAngle,
                 Position, BranchHeight, Turn, BranchExtension };
    enum : int { MainMeasure, MainSeamAngle, MainSeams, SecondSeam, ThirdSeam, FourthSeam, BranchMeasure,
                 BranchSeamAngle, BranchPieces, Gores, OneByOne, GroupFirst, GroupLast, JointKind, OpeningValue,
                 BendValue15, BendValue16, BendValue17, CollarValue };
    enum : int { LeaningPattern = 899 };

    explicit ItemClass1285(int32_t patternNumber = 0);
    ~ItemClass1285() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;

    bool leaning() const { return patternNumber == LeaningPattern; }

    // Working values of the last readDimensions: the sizes, the branch's position X along the main, the bend's
    // throat radius r, the collar's near side G and height H.
    double Dm = 0, Lm = 0, A1 = 0, A2 = 0, Db = 0, Rb = 0, a = 0, Eb = 0, H0 = 0, X = 0, r = 0, G = 0, H = 0;
    // The main's seam angles, the first the reference of the others, each once.
    std::vector<double> seamAngles;
    std::unique_ptr<RoundRunWrap> main;
    std::unique_ptr<StraightBranchTap> collar;
    std::unique_ptr<SegmentedBend> bend;
};
