#pragma once
// The rectangular taper: a straight fitting from a rectangular end W1 x D1 to an end W2 x D2 over a length
// L, with a straight at each end and end 2 shifted against end 1 by a width offset and a depth offset. The
// class works out the geometry and hands it to a RectangularTaperWalls component, which develops the
// walls; when a part is too large for every sheet of its material, the taper develops again in more
// pieces. Patterns 440 and 441 are the ONorm tapers.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 D2, 4 L, 5 S1 and 6 S2 (the straights), 7 the width offset, 8 the depth
// offset (special values: not given, none, centred), 9 the slope angle. Option 28 chooses whether the
// length or the angle is given; option 30 is the steepest slope without splitter plates.

#include "items/rectangular/RectangularItem.h"

class RectangularTaperWalls;

class ItemClass1217 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1217;
    static constexpr int32_t CurrentVersion = 10;

    explicit ItemClass1217(int32_t patternNumber = 0);
    ~ItemClass1217() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void prepareParameters() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    const char* onormShortName() override;
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override { declareTaperConnectors(); }
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(4); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override { return addTaperConnectionPoint(list); }
    double costMeasure() override;
    int connectorKind(int) override { return 4; }
    int adjustableParameterPair(int& first, int& second) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int offersField148() override { return onormCode == 0 ? 1 : 0; }
    void radiusToThroat() override;
    void radiusToCentre() override;
    int wantsSecondPass() override { return 1; }
    const char* helpTopic() override { return "fitdoc_taper.htm"; }
    int reportFlagB() override { return 1; }
    double onormValue() override;

    // Another development is needed: the next fewer-pieces fallback when a part fits no sheet, then once
    // more as the user chose.
    bool nextPass();
    // The wall component for the current working values (the previous one deleted).
    void makeWalls();

    // Working values of the last readDimensions.
    double w1 = 0, d1 = 0, w2 = 0, d2 = 0, L = 0, s1 = 0, s2 = 0;
    double offsetW = 0, offsetD = 0;        // the effective width and depth offsets
    double oppositeW = 0, oppositeD = 0;    // W1 - W2 - offsetW, D1 - D2 - offsetD
    double slopeLength = 0;                 // L - S1 - S2
    double largestOffset = 0;
    double slopeAngle = 0;
    int32_t splitters = 0;                  // the slope is too steep: splitter plates
    int32_t splitterCount = 0;
    int32_t splitterOrientation = 0;
    double steepestWithout = 0;
    int32_t passState = 0;
    RectangularTaperWalls* walls = nullptr;   // owned, or none

private:
    bool isOnorm() const { return onormCode != 0; }
    void readOffsets();
    void readLengthAndAngle();
    void readSplitters();
};
