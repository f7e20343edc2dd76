#pragma once
// The flat-oval straight duct: a tube of a width, a height and a length with a connector at each end and one
// longitudinal seam, developed by an oval run wrap in one, two or four pieces round the girth. Patterns 120
// and 165 are sold by the length (kind 6): they hide the piece and seam choices and show the extra width, and
// pattern 120 is cut into sheet lengths and a remainder.
//
// Dimensions: 0 the width, 1 the height, 2 the length, 3 and 4 the allowances at ends 1 and 2. Options: 0 the
// pieces (1, 2 or 4), 1 where the seam lies (where a round end begins, in the middle of a flat side, in the
// middle of a round end), 2 the size measure, 3 the length unit, 4 the extra width in per cent.

#include "items/model/Item.h"

class OvalRunWrap;

class ItemClass1277 : public Item {
public:
    static constexpr int32_t TypeId = 1277;
    static constexpr int32_t CurrentVersion = 2;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1277(int32_t patternNumber = 0);
    ~ItemClass1277() override;

    int32_t classId() const override { return TypeId; }
    int setSize(double size) override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryOval; }
    int kind() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;
    int connectorKind(int) override { return 2; }

    // The seam code the run takes for option 1's choice.
    static double seamCodeFor(int choice);
    // The pieces round the girth for option 0's choice: 1, 2 or 4.
    static int pieceCountFor(int choice);

    // The working values of the last readDimensions.
    double width = 0;
    double height = 0;
    double runLength = 0;
    double allowance1 = 0;
    double allowance2 = 0;
    OvalRunWrap* run = nullptr;   // owned; rebuilt for every build

private:
    void buildRun();
    void deleteRun();
};
