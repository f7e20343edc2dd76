#pragma once
// A round main with one round branch whose mouth widens on its heel side: the branch stands square on the
// main, its front side runs straight down to the main, its heel side runs straight down for x1 below the
// branch end to a mitre and from there slopes to the main at the branch angle A. The mitre is the plane that
// cuts the branch from its heel wall, x1 below the end, down to the two points where the branch's sides meet
// the main, so no cheek closes the sides. The upper surface (the round branch down to the main in front and
// to the mitre behind) is developed as one surface in the branch's pieces; the sloped heel below the mitre
// by triangulation; the main is a round run with the opening cut in.
//
// Frame: the main along +x from end 1 at the origin, y up (its top line at y = R), z across; the branch's
// axis at x = P, its end E = (P, R + B, 0); the heel lies on the -x side. The sections' first half (points 0
// to N/2 + 4) is the heel side, the second half the front side.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

#include <memory>

class RoundRunWrap;

class ItemClass1331 : public Item {
public:
    static constexpr int32_t TypeId = 1331;
    enum : int {
        MainDiameter, MainLength, MainExtension1, MainExtension2, BranchDiameter, BranchLength, BranchAngle,
        BranchPosition, StraightPart, BranchExtension
    };
    enum : int {
        MainAllowance, BranchAllowance, MainPieces, FirstSplit, SecondSplit, ThirdSplit, FourthSplit, BranchPieces,
        BranchSeam, OpeningValue, SeamValue
    };

    explicit ItemClass1331(int32_t patternNumber = 0);
    ~ItemClass1331() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;

    // The sections for n segments: the branch end J, the mitre K, the front's saddle L on the main and the
    // sloped heel's saddle M (the mitre's heel half carried down the slope to the main; its front half L's).
    struct Sections {
        CrossSection J, K, L, M;
    };
    Sections sections(int n);
    // The branch's pieces (0, 1, 2 or 4).
    int branchPieces();

    // Working values of the last readDimensions (angles in degrees): s the depth of the main's surface at the
    // branch's sides below its top line, h the mitre's angle and k its half length along its slope, u the
    // opening's reach back from the front foot.
    double D = 0, R = 0, L = 0, e1 = 0, e2 = 0;
    double b = 0, r = 0, B = 0, A = 0, P = 0, x1 = 0, x2 = 0;
    double s = 0, h = 0, k = 0, u = 0;
    std::unique_ptr<RoundRunWrap> main;

private:
    void developHeel(const Sections& sec, int n);
    void developHeelPiece(const Sections& sec, int from, int to);
    void developMain(const Sections& sec, int n);
};
