#pragma once
// The concentric taper with openings: a rectangular taper from W1 x D1 to W2 x D2 over L, developed as four
// panels (two carrying the widths, two the depths) with a straight at each end. Pattern 153 adds, below
// W1 x D1, a second stage from W3 x D3 over L2 and a flare S long at an angle, and has no straights at
// end 1. The width panels can carry a row of rectangular openings under the end-2 straight.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 D2, 4 L, 5 and 6 the depth panels' straights at ends 1 and 2, 7 and 8
// the width panels', 9 W3, 10 D3, 11 L2, 12 S, 13 the flare's angle (degrees) (9 to 13 from parameter set
// 2, pattern 153 only). Options: 0 and 1 an opening's width and height, 2 half the gap between openings
// (0: spread evenly), 3 their distance below the end-2 straight, 4 the width per opening, 5 openings in both
// width panels.

#include "items/rectangular/RectangularItem.h"

class ItemClass1308 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1308;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int32_t StagedPattern = 153;
    enum Dimension : int {
        W1,
        D1,
        W2,
        D2,
        Length,
        DepthStraight1,
        DepthStraight2,
        WidthStraight1,
        WidthStraight2,
        W3,
        D3,
        StageLength,
        FlareLength,
        FlareAngle
    };
    enum Choice : int { OpeningWidth, OpeningHeight, HalfGap, OpeningDrop, WidthPerOpening, BothPanels };

    explicit ItemClass1308(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // -2 when the openings asked for do not fit across W2; nothing else is checked.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(Length); }
    int connectorKind(int) override { return Length; }

    // Working values of the last readDimensions.
    double w1 = 0, d1 = 0, w2 = 0, d2 = 0, L = 0, w3 = 0, d3 = 0, L2 = 0, S = 0, flareAngle = 0;
    double flareRise = 0, flareRun = 0;        // sF and cF: the flare's rise and run
    double flareW = 0, flareD = 0;             // WF, DF: the flare's far sizes
    double halfW = 0, halfD = 0;               // dW, dD: the main taper's half differences
    double slopeW = 0, slopeD = 0;             // aW, aD: its slopes
    bool staged = false;                       // the second stage is there (W3 and D3 not 0)
    double stageW = 0, stageD = 0;             // kW, kD: the second stage's half differences
    double stageSlopeW = 0, stageSlopeD = 0;   // bW, bD
    double flareOffsetW = 0, flareOffsetD = 0; // gW, gD
    bool openings = false, secondOpenings = false;
    bool openingsOverflow = false;             // wanted, but n of them do not fit across W2
    int32_t openingCount = 0;
    double margin = 0, halfGap = 0;

private:
    struct PanelValues {
        double top, slope, half, stageSlope, stageOffset, flareOffset, bottom;
        double straight1, straight2, flap;   // m, o, r
        bool openings;
    };
    void drawPanel(const PanelValues& panel, bool widthPanel);
};
