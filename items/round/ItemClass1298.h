#pragma once
// One gore of a round bend: the duct surface between two round sections leaning to each other by the bend
// angle about the throat radius, split into pieces round the girth. Pattern 172 reduces to a second
// diameter at end 2. Dimensions: 0 the diameter, 1 the throat radius, 2 the angle, 3 the second diameter.
// Options: 0 pieces, 1 seam angle, 2 size measure.

#include "items/model/Item.h"

class CrossSection;

class ItemClass1298 : public Item {
public:
    static constexpr int32_t TypeId = 1298;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int32_t ReducingPattern = 172;

    explicit ItemClass1298(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double secondLength() override { return parameterValue(2); }

    // The section at end 2's centre, the bend centre moved back along the gore.
    Point3D endTwoCentre() const;
    // The split indexes round a section of m segments: the first at the seam, then every 360 / pieces.
    std::vector<int32_t> splitIndexes(int m);

    double d1 = 0, d2 = 0, throat = 0, angle = 0, centre1 = 0, centre2 = 0;
};
