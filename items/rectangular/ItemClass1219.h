#pragma once
// The offset taper made of two cheeks and two wrappers: the width changes from W1 at end 1 to W2 at end 2
// over the length L while the depth D stays; side wall a shifts by s1 from end 1 to end 2 and side wall b
// by s2 = s1 + W2 - W1, so the walls slope by different amounts. Two flat cheeks (the second mirrored) and
// one wrapper per side wall, a strip D wide bent twice. Each end has a straight E1, E2; a sloped wall may
// get a side extension at either end so that its break line lies square (given, computed or none).
// Pattern 30 hides W2 and may take the length from a slope angle; 252 hides W2 and reads the offset the
// other way; 460 and 461 are the ONorm tapers.
//
// Dimensions: 0 W1, 1 D, 2 W2 (not given: W1), 3 L, 4 E1, 5 E2, 6 the offset of wall a, 7 the slope angle,
// 8 and 9 the side lengths at ends 1 and 2 (E plus the side extension; special values: computed, none).

#include "items/rectangular/RectangularItem.h"

class NotchElement;

class ItemClass1219 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1219;
    enum Dimension : int { Width1, Depth, Width2, Length, End1, End2, Offset, Slope, Side1, Side2 };
    enum Choice : int {
        RecordChoice, RecordValue1, RecordValue2, CheekNotchSize, WrapperNotchSize, NotchValue, Width2Percent,
        OffsetFromOther, AngleGiven
    };
    // Special values of the side lengths.
    enum : int { SideComputed = 0, SideNone = 1 };

    explicit ItemClass1219(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void prepareParameters() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    const char* onormShortName() override;
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int code) override;
    double onormValue() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int) override { return 3; }
    int adjustableParameterPair(int& first, int& second) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int wantsSecondPass() override { return 1; }
    int reportFlagB() override { return 1; }

    // Working values of the last readDimensions.
    double W1 = 0, D = 0, W2 = 0, L = 0, E1 = 0, E2 = 0;
    double s1 = 0, s2 = 0;                    // the shifts of walls a and b from end 1 to end 2
    double B = 0;                             // the body between the straights
    double X1a = 0, X1b = 0, X2a = 0, X2b = 0;   // the side extensions
    double Aa = 0, Ab = 0;                    // the walls' slope angles
    bool invalid = false;                     // a computed side extension could not be built

private:
    // The body and the side extensions from L, E1, E2 and the side lengths.
    void split();
    // L, E1 and E2 less the ends' connector allowances; inModel keeps the allowances in the straights.
    void applyConnectorAllowances(bool inModel);
    void drawCheek(NotchElement& notch, bool mirrored);
    bool hides2() const;
};
