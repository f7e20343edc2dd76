#pragma once
// The round main with a swept branch (model only): the branch leaves the main tangentially at the origin
// along the main's axis and turns through the branch angle towards +y in a segmented bend of 12 segments,
// followed by a straight extension. With pattern 2882 the main is a run of its own length with up to two
// further straight branches on collars, and a second swept branch may be turned about the main.
//
// Dimensions: 0 the main's and 1 the branch's diameter, 2 the branch length (the bend's end above the
// main's surface; with 2882 the bend's tangent length), 3-7 (2882) the main's length, the branch's place,
// the main's end extensions and the branch angle, 8 the branch extension, 9-13 and 14-18 (2882) the
// further branches (diameter, length, place, extension, turn). Options: 0 the side the branch sweeps to,
// 1 (2882) the turn of a second swept branch.

#include "items/further/TrayFamily.h"

class ItemClass1339 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1339;
    static constexpr int32_t CurrentVersion = 4;
    static constexpr int32_t MainRunPattern = 2882;
    enum : int { MainDiameter, BranchDiameter, BranchLength, MainLength, BranchPlace, StartExtension, EndExtension,
                 BranchAngle, BranchExtension, SecondBranch, ThirdBranch = 14 };
    // Offsets within a further branch's five.
    enum : int { FurtherDiameter, FurtherLength, FurtherPlace, FurtherExtension, FurtherTurn };
    enum : int { Side, SecondTurn };
    static constexpr int BendSegments = 12;

    explicit ItemClass1339(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return patternNumber > 2000 ? CategoryRoundAlternative : CategoryRound; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int primaryDrawFlag() override { return patternNumber == MainRunPattern ? 2 : 0; }
    int alternateDrawFlag() override { return 1; }

    // The bend worked out by fillModel from the branch reach b: its angle A, centre-line radius c and end P.
    void workOutBend(double& angle, double& radius, Point3D& end);
    // The branch sweeps towards +x (turned), or towards -x.
    bool turned();

    // Working values of the last readDimensions.
    double mainDiameter = 0, branchDiameter = 0, secondDiameter = 0, thirdDiameter = 0;
    double R0 = 0, R1 = 0, branchReach = 0, branchExtension = 0;
};
