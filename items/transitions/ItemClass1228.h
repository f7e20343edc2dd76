#pragma once
// The rectangular breeches with two outlets side by side: the main end (end 1) parts into outlet 1 (end 2)
// and outlet 2 (end 3) across the width, a gap G between them. The outlets may be shallower than the main
// end and offset against it both ways; collars run at the main end and at the outlets. The outlets' inner
// sides meet at a crotch where the two diagonals from each outer main corner to the opposite outlet's inner
// corner cross, unless its place along the fitting is given. Flat pattern: two cheeks (the second
// mirrored), the two outer side panels and one crotch panel, all in true lengths. Pattern 480 is the ONorm
// variant (its labels and order, S read with the opposite sign).
//
// Dimensions: 0 W, 1 D, 2 W2, 3 W3, 4 D' (inactive: D), 5 L, 6 G, 7 S (across, main side to outlet 1's
// outer side), 8 T (depth offset on the second cheek's side), 9 E1, 10 E2, 11 K (the crotch's place from
// the start of the transition; not given: where the diagonals cross). Options: 0 and 1 the cheeks' and the
// panels' notch sizes (not given: the seam's), 2 and 3 their second values.

#include "items/rectangular/RectangularItem.h"

class NotchElement;

class ItemClass1228 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1228;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int32_t OnormPattern = 480;
    enum Dimension : int {
        Width,
        Depth,
        Width2,
        Width3,
        OutletDepth,
        Length,
        Gap,
        Offset,
        DepthOffset,
        Collar1,
        Collar2,
        Crotch
    };
    enum Choice : int { CheekNotchSize, PanelNotchSize, CheekNotchValue, PanelNotchValue };

    explicit ItemClass1228(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int applyOnormLabels() override;
    double onormDimensionValue(int type) override;
    double onormDerivedValue() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int) override { return 5; }

    // The collars shortened by the ends' connector allowances, the length by all of them, and the crotch
    // found again; inModel: the collars take the allowances back, as the model shows the connectors.
    void applyConnectorAllowances(bool inModel);

    // Working values of the last readDimensions.
    double W = 0, D = 0, W2 = 0, W3 = 0, Dp = 0, L = 0, G = 0, S = 0, T = 0, E1 = 0, E2 = 0;
    double Lt = 0;                 // the transition body between the collars
    double R = 0;                  // the offset across on outlet 2's side
    double Rd = 0;                 // the depth offset on the first cheek's side
    double U1 = 0, U2 = 0, C = 0;  // the crotch: across from each outlet's inner corner, back from the outlets
    double phi = 0;                // the crotch's angle
    double tC = 0, rC = 0, Dc = 0; // the depth offsets and the depth at the crotch

private:
    void findCrotch();
    void drawCheek(NotchElement& notch, double offset, double crotchOffset, bool mirrored);
    void drawSidePanel(NotchElement& notch, int end, double run, double firstSlope, double secondSlope);
    void drawCrotchPanel(NotchElement& notch);
};
