#pragma once
// A flat rectangular sheet with a turned rim, developed by a rectangular plate: the end cap of a rectangular
// duct (pattern 12, its rim carrying the duct's connector; 401 the ONorm cap), a plate with four separately
// chosen corners (222), or a perforated plate with a grid of round holes (127). Other patterns make a plain
// rim plate.
//
// Dimensions: 0 the width W, 1 the depth D, 2 the rim height L; for the perforated plate 3 and 4 the hole
// margins across D and across W, 5 and 6 the hole pitches, 7 and 8 the hole counts (not given: as many as
// fit) and 9 the hole diameter. Options: 0 the rim's corner angle, 1 added to both W and D, 2 the plate's
// extend switch, 3 to 6 the corner kinds and 7 all corners as the first (pattern 222), 8 the smallest area
// the ONorm value counts (pattern 401).

#include "items/model/Item.h"

class ItemClass1232 : public Item {
public:
    static constexpr int32_t TypeId = 1232;
    static constexpr int32_t CurrentVersion = 4;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1232(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    const char* onormShortName() override { return "DE"; }
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;

    // The working values of the last readDimensions.
    double width = 0;
    double depth = 0;
    double rim = 0;
    bool noConnector = true;
    int holesAcrossDepth = 0;    // k1
    int holesAcrossWidth = 0;    // k2
    double marginAcrossDepth = 0;
    double marginAcrossWidth = 0;
    double pitchAcrossDepth = 0;
    double pitchAcrossWidth = 0;
    double holeDiameter = 0;

private:
    // The rim less the connector's allowance (patterns 12 and 401), with the allowance added back for a
    // model that shows the connector.
    void takeRimAllowance(bool addBack);
    // k for a count parameter: its value, or as many holes as fit at the pitch when it is not given.
    int holeCount(int n, double size, double margin, double pitch);
    // The checks of the hole grid on the working values: -1, or the index of the dimension that refuses it.
    int gridAnswer();
    // The grid is drawn: holes both ways, and not refused.
    bool drawsGrid();
};
