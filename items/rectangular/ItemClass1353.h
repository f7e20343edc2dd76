#pragma once
// The flanged box: W wide, D deep and L long, made of two end pieces and a wrapper round three of its sides
// (depth, width, depth), open on the fourth. Each end piece is a (W - 2t) x (D - 2t) panel, t the
// material's thickness, with a flange f7 on three sides and a flange folded twice (f4, f3, f6) on the open
// side; the wrapper carries a seam allowance f5 and a side tab f3 at both ends and an edge strip f6 along
// the open side. Folds take notches of option 0's size and option 1's angle.
//
// Dimensions: 0 W, 1 D, 2 L, 3 f3, 4 f4, 5 f5, 6 f6, 7 f7 (parameter set 2). Options (parameter set 2): 0
// the notch size, 1 the notch angle.

#include "items/rectangular/RectangularItem.h"

class ItemClass1353 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1353;
    static constexpr int32_t CurrentVersion = 2;
    enum Dimension : int { Width, Depth, Length, SideTab, FirstFold, SeamAllowance, EdgeStrip, EndFlange };
    enum Choice : int { NotchSize, NotchAngle };

    explicit ItemClass1353(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int isRoundOrOval() override { return 1; }
    int modelDrawFlag() override { return 1; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, L = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0;

private:
    void foldNotch();
    void drawEndPiece(bool mirrored);
    void drawWrapper();
};
