#pragma once
// The cone-ended body: a short duct, round (diameter 2W) or arched (a half-round of radius W on straight
// sides of depth D), whose cone end slopes at A towards an opening E1 and whose far end is a plate with an
// opening E2, or open and cut to sit on a round main of diameter M. Every piece is developed in two
// mirrored halves, each split in two at its split height when one is given. Pattern 314 develops cone
// quarters, flat quarter rings and body strips; 834 sectors of the cone, the plate and two collars; the
// other round patterns (309 and 319 with saddle edges on the main) ring sectors and strips.

#include "items/model/Item.h"

#include <initializer_list>

class ItemClass1273 : public Item {
public:
    static constexpr int32_t TypeId = 1273;
    static constexpr int32_t CurrentVersion = 4;

    enum Dimension : int {
        Radius,
        Depth,
        Slope,
        Length,
        ConeOpening,
        FarOpening,
        FirstSplit,
        SecondSplit,
        MainDiameter,
        SaddleOverride,
        ConeCollarRadius,
        ConeCollarHeight,
        FarCollarRadius,
        FarCollarHeight,
        SectorCount
    };
    enum Choice : int {
        FirstEdges,
        SecondEdges,
        StoredA,
        StoredB,
        NotchSizeChoice,
        NotchAngleChoice,
        MainOrientation,
        CentreEdges
    };

    explicit ItemClass1273(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    int isRoundOrOval() override { return 1; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    void fillModel(Pattern3d* model) override;

    bool isArched() const;
    bool hasSaddle() const;   // 309 and 319: the far end sits on a round main

    // Working values of the last readDimensions.
    double W = 0, D = 0, A = 0, L = 0, straight = 0, M = 0;
    double E1 = 0, E2 = 0, S1 = -1, S2 = -1;
    double C1 = -1, C2 = -1, H1 = 0, H2 = 0;
    int sectors = 1;
    double notchSize = 0, notchAngle = 0;
    // Per half (0 first, 1 second): the centre-line flag and the two split-seam flags.
    int32_t F[2] = {0, 0}, K1[2] = {0, 0}, K2[2] = {0, 0};

    // Pattern 834: n sectors per half of the flat ring (outer R0, inner diameter d1), the cone (inner d2,
    // slope s) and three strips; the flag pairs are the start joints, the end joints and the outer edges.
    void drawRoundSectorParts(int n, double R0, double d1, double d2, double s, double Ra, double Ha, double Rb,
                              double Hb, double H0, const int32_t startJoint[2], const int32_t endJoint[2],
                              const int32_t outer[2]);

private:
    // Piece titles by half (first, second): index 0 the half unsplit, 1 and 2 its split pieces in drawing order.
    static constexpr int32_t ConeTitles[2][3] = {{2817, 2813, 2812}, {2818, 2814, 2811}};
    static constexpr int32_t FarTitles[2][3] = {{2819, 2810, 2815}, {2820, 2809, 2816}};
    static constexpr int32_t StripTitles[2][3] = {{1519, 2800, 2802}, {1518, 2801, 2803}};
    static bool allFinite(std::initializer_list<double> values);

    bool split(int half) const { return (half == 0 ? S1 : S2) >= 0; }
    void drawQuarterPieces(int half, double outer, double inner, double sweep, int connector, const int32_t titles[3],
                           bool firstSplitK1);
    void drawStraightStrips(int half);
    void drawSectorMethod();
    double drawSaddleEdge(double x0, double U, double V, int n, double sx, double sy);
    void beginConnectorTypePath(int connector);
    void edge(double length, double angle, int flag, int startMark, int finishMark, int markKind = 0);
    void finishPiece(int32_t title, double angle, bool mirror);
    // The arched patterns: a half's split height from the bottom (D / 2 when not given), and its pieces.
    double archedSplit(int half) const;
    void sectionElement();
    void arcUnlessEmpty(double radius, double from, double to, int direction);
    void drawArchedPieces();
    void drawArchedConePiece(int half);
    void drawArchedPlate(int half);
    void drawArchedStrip(int half);
    void fillArchedModel(Pattern3d* model);
};
