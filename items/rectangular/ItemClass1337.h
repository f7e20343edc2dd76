#pragma once
// The flanged rectangular box: a sleeve W x D, L high, folded from one cross-shaped blank (side W, side D,
// side W and a tab T at each end, rims F above and below with V-shaped reliefs at the folds) and closed by
// a band over the fourth side. A pair of round holes can sit beside each upper relief. Option 0 cuts the
// blank into three pieces at its two reliefs.
//
// Dimensions: 0 W, 1 D, 2 L, 3 the tab T, 4 the relief V, 5 the rim F, 6 the holes' diameter, 7 their
// distance from the relief, 8 their pitch. Option 0: cut the blank.

#include "items/rectangular/RectangularItem.h"

class ItemClass1337 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1337;
    enum Dimension : int { Width, Depth, Length, Tab, Relief, Rim, HoleDiameter, HoleDistance, HolePitch };
    enum Choice : int { CutBlank };

    explicit ItemClass1337(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(Length); }
    int connectorKind(int) override { return Length; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, L = 0, T = 0, V = 0, F = 0;

private:
    // The pair of holes beside a relief whose tip is at the pen, towards -x (side -1) or +x (side 1).
    void drawReliefHoles(double side);
    void drawBlank(bool holes);
    // The blank cut along the verticals through its reliefs' tips into three pieces.
    void cutBlank();
    void drawBand();
};
