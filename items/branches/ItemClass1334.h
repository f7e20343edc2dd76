#pragma once
// A round main with one round branch shaped as a shoe: the branch's front side goes straight down to the
// main, its heel runs straight down for a length k below the branch end and then slopes to the main at the
// angle a; two flat triangular cheek plates close the sides below the mitre. The three branch pieces are
// developed by triangulation between the branch end J, the mitre K and the two saddles on the main (L under
// the front side, M under the sloped heel); the main is a round run with the opening cut in.
//
// Frame: the main along +x from end 1 at the origin, the branch standing up along +y at x, its end centre
// E = (x, R + l, 0); the heel lies on the -x side. The sections' first half (points 0 to N/2 + 4) is the heel
// side, the second half the front side.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundRunWrap;

class ItemClass1334 : public Item {
public:
    static constexpr int32_t TypeId = 1334;
    enum : int {
        MainDiameter, MainLength, MainExtension1, MainExtension2, BranchDiameter, BranchLength, HeelAngle,
        BranchPosition, HeelLength, BranchExtension
    };
    enum : int {
        MainAllowance, BranchAllowance, MainPieces, FirstSeam, SecondSeam, ThirdSeam, FourthSeam, BranchPieces,
        OpeningClearance, FreeEdgeValue
    };

    explicit ItemClass1334(int32_t patternNumber = 0);
    ~ItemClass1334() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;

    // The four sections for n segments: the branch end, the mitre and the two saddles on the main.
    struct Sections {
        CrossSection J, K, L, M;
    };
    Sections sections(int n);

    // Working values of the last readDimensions (angles in degrees).
    double Dm = 0, R = 0, L = 0, extension1 = 0, extension2 = 0;
    double d = 0, r = 0, l = 0, a = 0, x = 0, k = 0, extension = 0;
    double h0 = 0, beta = 0, m = 0, s = 0, c = 0, u = 0, t = 0;
    std::unique_ptr<RoundRunWrap> main;

private:
    // Ring A from a section's point from to to, ring B the same of the other; the piece is developed by
    // triangulation and redrawn as one outline of four paths (the start rung, ring A, the far rung and ring
    // B back), each chosen by drawEdge.
    struct EdgePaths {
        int startSeam, startSide;     // seam reference and side of the rungs; 0 none
        int ringAEnd;                 // 0: ring A as a seam path (ringASeam), 3: the branch end's connector
        int ringASeam, ringASide;
        int ringBSeam, ringBSide;     // 0: ring B a plain free edge
    };
    void developPiece(const CrossSection& a, const CrossSection& b, int from, int to, const EdgePaths& paths);
    void drawCheekPlate();
    void developMain(const Sections& s, int n);
};
