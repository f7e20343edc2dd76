#pragma once
// The rectangular dip: a straight leg at end 1, a slope down at theta, a straight bottom, a slope back up
// and a straight leg at end 2, both ends at one level, every bend a mitre. The dip keeps the narrower end's
// width; with ends of different widths the wider end's second slope on side A is solved so the width
// changes across that bend. Two cheeks (the second mirrored) and a strip along each side, with fold
// records at the bends.
//
// Side A runs from the upper corner of end 1 and holds the outer corners of the first and last bends; the
// dip goes toward side B, which starts at end 1's lower corner.
//
// Dimensions: 0 W1, 1 D, 2 W2, 3 M (bottom on side A), 4 L1 and 5 L2 (legs on side B), 6 F (the dip's
// depth on side A), 7 theta. Options: 0 and 1 the cheeks' and the strips' notch sizes (not given: the
// seam's), 2 both notches' second value.

#include "items/rectangular/RectangularItem.h"

class NotchElement;

class ItemClass1229 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1229;
    enum Dimension : int { Width1, Depth, Width2, Bottom, Leg1, Leg2, Drop, Slope };
    enum Choice : int { CheekNotchSize, StripNotchSize, NotchValue };

    explicit ItemClass1229(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Bottom); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 3; }

    // The legs shortened by the ends' connector allowances (a leg no longer than its allowance goes);
    // inModel: the allowances are added back on afterwards, as the model shows the connectors.
    void applyConnectorAllowances(bool inModel);

    // Working values of the last readDimensions.
    double W1 = 0, D = 0, W2 = 0, M = 0, L1 = 0, L2 = 0, F = 0, theta = 0;
    double m = 0;                  // the width kept through the dip
    double dB1 = 0, dB2 = 0;       // the drops of side B's two slopes
    double h = 0, k = 0;           // half the bend angle, and one bend's mitre extra
    double a1 = 0, a2 = 0;         // side A's slope angles
    double kA1 = 0, kA2 = 0;       // side A's mitre extras
    double sA1 = 0, sA2 = 0, sB1 = 0, sB2 = 0;   // the slant lengths

private:
    void drawCheek(NotchElement& notch, bool mirrored);
};
