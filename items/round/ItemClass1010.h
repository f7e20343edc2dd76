#pragma once
// The plain round straight duct: a tube of a diameter and a length with a connector at each end and one
// longitudinal seam, developed by a round run wrap. Its variants, by pattern number: 40 and 2040 show the
// length unit and the extra width (and are cut into sheet lengths, 40 only); 78 carries two round or
// rounded openings half-way along; 413 is the ONorm straight; below 2000 the length may be left not given
// and is then taken from the sheet; above 2000 the connector lengths may be taken off the length.
//
// Dimensions: 0 the nominal diameter, 1 the length, 2 and 3 the allowances at ends 1 and 2, 4 and 5 the
// openings' width and height. Options: 0 the seam's angle, 1 the size measure, 2 the length unit, 3 the
// extra width in per cent, 4 which openings, 5 whether the connector lengths come off the length.

#include "items/model/Item.h"

class RoundRunWrap;

class ItemClass1010 : public Item {
public:
    static constexpr int32_t TypeId = 1010;
    // The parameter set's version after upgradeParameters.
    static constexpr int32_t CurrentVersion = 8;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1010(int32_t patternNumber = 0);
    ~ItemClass1010() override;

    int32_t classId() const override { return TypeId; }
    int setSize(double size) override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    int kind() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 1; }
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int wantsSecondPass() override { return 1; }

    // The working values of the last readDimensions.
    double diameter = 0;
    double runLength = 0;        // -1: taken from the sheet
    double allowance1 = 0;
    double allowance2 = 0;
    double seamAngle = 0;
    double openingWidth = 0;
    double openingHeight = 0;
    bool openingAt90 = false;
    bool openingAt270 = false;
    RoundRunWrap* run = nullptr;   // owned; rebuilt for every build

private:
    void buildRun();
    void deleteRun();
};
