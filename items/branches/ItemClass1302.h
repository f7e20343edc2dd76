#pragma once
// The reducing tee with added branch groups: the reducing main (a cone from D1 to D2 over its length) with
// any number of round branch groups, added one at a time through the item's own command, each of one of
// four types: a straight branch by its foot and length (0), one placed by the height of its end above the
// main's axis (1), a straight branch sized by the cone at a centred foot (2) and a branch with a shoe (3).
// Each branch's saddle is unrolled into the cone's development as its opening.
//
// Group i has its eight parameters and eight options from 5 + 8i; the group count is element 0 of the
// stored ints. Lengths and positions are measured on the surface or, with the job item's setting, to the
// centre lines; a type-1 group keeps its own measures in both.

#include "items/branches/ReducingMain.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class ConeBranchTap;

class ItemClass1302 : public Item {
public:
    static constexpr int32_t TypeId = 1302;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int FirstGroup = 5, GroupStride = 8;
    // Within a group's parameters.
    enum : int { BranchDiameter, BranchHeight, BranchLength, BranchAngle, BranchPosition, BranchOffset,
                 BranchRotation, BranchExtension };
    // Within a group's options.
    enum : int { BranchType, BranchMeasure, BranchPieces, BranchSeamAngle, BranchSeamSide, OpeningValue,
                 BranchValue, BranchRange };
    enum : int { TypeStraight, TypeByHeight, TypeSizedByCone, TypeShoe, TypeCount };

    explicit ItemClass1302(int32_t patternNumber = 0);
    ~ItemClass1302() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void prepareParameters() override;
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    // The branch ends are declared as their groups are added: a refresh must not drop the user's choices
    // for them. Only an item whose declared ends are not the main's two and one a group (new in its job
    // item, or given groups before it was placed) declares them all afresh.
    int redeclaresAttachments() override { return connectorPairs.size() == size_t(2 + groupCount()) ? 0 : 1; }
    // The main's ends and seam, then each group's end and seam (those added before the item was placed).
    void declareConnectors() override;
    // The cone's length.
    double length() override { return parameterValue(ReducingMain::Length); }
    void radiusToThroat() override;
    void radiusToCentre() override;
    int valueFor(String& text) override;
    void optionDialog() override;

    void addBranchGroup(int type);
    int groupCount() const;
    static int groupStart(int i) { return FirstGroup + GroupStride * i; }

    struct Branch {
        int group = 0;
        int type = 0;
        std::unique_ptr<ConeBranchTap> piece;
    };

    ReducingMain main;
    std::vector<Branch> branches;

private:
    enum class Convention { Surface, CentreLine };
    void convertGroup(int i, Convention to);
    void declareGroup(int i);
};
