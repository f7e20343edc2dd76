#pragma once
// The straight duct with a rectangular hump: a duct W x D of length Len whose sides carry a raised box
// Hh high and Hl long at a chosen place, to pass over an obstacle. The profile of each side rises by Hh
// over the hump; the face between the sides follows it. Developed as one wrap of side, flat face and side
// (the hump on both long edges) with the humped face apart, or with option 0 every face apart.
//
// Dimensions: 0 W (the side's height), 1 D, 2 Len, 3 Hl, 4 Hh, 5 the hump's centre from end 1 (special
// value 0: not given, the middle). Option 0 (from parameter set 2): develop the faces separately.

#include "items/rectangular/RectangularItem.h"

class ItemClass1289 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1289;
    static constexpr int32_t CurrentVersion = 2;
    enum Dimension : int { Width, Depth, Length, HumpLength, HumpHeight, HumpCentre };
    enum Choice : int { Separate };

    explicit ItemClass1289(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // Sizes of at least 0.2 unit scales; a hump that leaves less than that before or after it is refused
    // as dimension 5.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override { declareTwoConnectorsAndSeam(); }
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(Length); }
    int connectorKind(int) override { return Length; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, Len = 0, Hl = 0, Hh = 0;
    double centre = 0;   // Pc
    double before = 0;   // a: the run before the hump
    double after = 0;    // b: the run after it

private:
    // The side's top edge over the hump, from end 1 to end 2 or back, as one seam path.
    void drawHumpEdge(bool forward);
    // An end edge of the wrap's three faces, going up at end 1 or down at end 2.
    void drawEndEdges(int end, double angle, bool wrap);
    void drawWrap();
    void drawSeparateFaces();
    void drawHumpFace();
};
