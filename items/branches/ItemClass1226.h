#pragma once
// The most general round branch fitting: a round main with one or two round branches (twenty for pattern
// 830), each joined to the main by a collar (a straight round branch tap), with an optional reducer at the
// main's outlet, an optional patch round each opening, and variants for a saddle-cut duct (392), a
// branch-only tap (875, 2875) and the exact saddle opening (80).
//
// Dimensions: 0 main diameter, 1 main length, 2 and 3 the main's extensions; per branch group seven places
// (diameter, length, angle, position, offset, rotation, extension) from 4 and 11, and from 21 on for the
// groups 3 to 20; 18 and 19 the reducer's outlet diameter and length; 20 the patch margin of pattern 70.
// Options: 0 main pieces, 1 collar pieces, 2 to 4 the main's further seams, 5 its first seam, 6 to 8 the
// allowance choices of the main and the two branches, 9 the opening's value, 10 the collar's value, 11 the
// collar's first seam, 12 the collar angle, 13 the reducer's allowance choice, 14 the patch corner radius,
// 15 and 20 the patch margins, 16 the patch outline, 17 the size percentage, 18 the collar percentage, 19 one
// seam for every collar, 21 and 22 the widening of pattern 80's opening, 23 the connector lengths taken off.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

class RoundBranchPiece;
class RoundRunWrap;
class StraightBranchTap;

class ItemClass1226 : public Item {
public:
    static constexpr int32_t TypeId = 1226;
    // The parameter set's version after upgradeParameters.
    static constexpr int32_t CurrentVersion = 16;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1226(int32_t patternNumber = 0);
    ~ItemClass1226() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    void prepareParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int primaryDrawFlag() override;
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    void radiusToThroat() override;
    void radiusToCentre() override;
    int wantsSecondPass() override { return 1; }
    int classFlagB() override;

    // The working values of the last readDimensions.
    DynPtrArray<StraightBranchTap> collars{true, 32};   // owning
    std::vector<int32_t> collarGroups;                   // the group of each collar
    RoundRunWrap* mainRun = nullptr;                     // owned
    RoundBranchPiece* reducer = nullptr;                 // owned, or none
    double mainLength = 0;
    double mainRadius = 0;
    double outletExtension = 0;
    bool saddleCut = false;
    bool noBranch = false;
    int groupCount = 2;

    // The first parameter of group g.
    static int groupStart(int g);
    bool oneBranch() const;

private:
    void deleteComponents();
    void readCollars();
    void setMainSplits();
    double seamStart(double theta);
    void developCollar(int g, StraightBranchTap& collar, int mainPieces, int collarPieces);
    void convertGroups(bool toSurface);
    void applyVariants();
};
