#pragma once
// A segmented round bend carrying a round branch on the heel of one of its whole gores: the branch leaves
// through a collar at the angle b to the bend's inlet axis, the collar's opening cut into that gore's
// developed piece. With pattern 326 the branch stands across the heel joint of gore k and gore k + 1: two
// collars, one on each gore, cut the one branch, their openings notch both gores' pieces at the joint, and
// a transition piece runs from the branch end down to where the branch meets either gore (the combined
// base).
//
// Dimensions: 0 D, 1 the radius (throat or centreline by the owner's switch; [1810, 161] special values),
// 2 A, 3 and 4 the end extensions, 5 Db, 6 the collar's height h0, 7 b, 8 the branch's straight length.
// Options: 0 the gores n, 1 the seam angle, 2 gores one by one, 3 and 4 how D and Db are measured, 5 the
// joints, 6 the gore k that carries the branch (at most n - 1), 7 the collar's development value.

#include "items/model/Item.h"

#include <memory>

class CrossSection;
class Passer;
class SegmentedBend;
class StraightBranchTap;

class ItemClass1276 : public Item {
public:
    static constexpr int32_t TypeId = 1276;
    enum : int { Diameter, Radius, Angle, Extension1, Extension2, BranchDiameter, CollarHeight, BranchAngle,
                 BranchLength };
    enum : int { Gores, SeamAngle, OneByOne, SizeMeasure, BranchMeasure, JointKind, BranchGore, CollarValue };
    enum : int { AcrossJointPattern = 326 };

    explicit ItemClass1276(int32_t patternNumber = 0);
    ~ItemClass1276() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(Angle); }
    int offersField148() override { return 1; }
    void radiusToThroat() override;
    void radiusToCentre() override;

    // Working values of the last readDimensions: the bend's D and throat radius r, the gore k, the collar's
    // turn (180 when the last collar leans back past square), the transition's segment count.
    double D = 0, r = 0, Db = 0, b = 90, e = 0;
    int k = 2;
    double collarTurn = 0;
    int transitionSegments = 0;
    // The branch's angle to the axis of gore g (default k), from the flow.
    double collarAngle() const;
    double collarAngle(int g) const;
    // Pattern 326: the branch end (top) and where each of the branch's generators meets the bend (the
    // combined base), with the model's segment count or the diameter table's.
    void transitionSections(bool model, CrossSection& top, CrossSection& combined);
    // Point i of the combined base: base 1's point i when it lies at least as far from the top's point i as
    // base 2's does, else base 2's (going down a generator, the bend's wall is the later of the two gores'
    // cylinders at the heel). Base 1's kind.
    static CrossSection CombineBases(const CrossSection& base1, const CrossSection& base2, const CrossSection& top);
    // Pattern 326: the transition piece between the top and the combined base, into the finished parts.
    void developTransition();
    // What a collar's surface is told: the branch end's connector, the seam, the collar's value.
    void fillCollarPasser(Passer& passer);
    std::unique_ptr<SegmentedBend> bend;
    std::unique_ptr<StraightBranchTap> collar;    // the collar on gore k
    std::unique_ptr<StraightBranchTap> collar2;   // pattern 326: the collar on gore k + 1
};
