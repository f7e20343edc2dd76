#pragma once
// A transition between two rounded-rectangle ends: each end a sharp rectangle, a rounded one, a flat oval or
// a circle by its corner radius, inclined by its own angle, end 2 offset both ways. The body is one
// developed surface between the two sections, in one, two or four pieces; each end carries an extension in
// the model.
//
// Dimensions: 0-2 width, depth and corner radius of end 1, 3-5 of end 2, 6 the length, 7 and 8 the ends'
// angles, 9 and 10 the offsets across the width and the depth (special: flush, none, centred), 11 and 12
// the extensions. Option 0: the pieces.

#include "items/model/Item.h"

#include <vector>

class CrossSection;

class ItemClass1241 : public Item {
public:
    static constexpr int32_t TypeId = 1241;

    explicit ItemClass1241(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular | CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // End 2's centre; end 1's is the origin and the axis runs along x.
    Point3D secondCentre() const;
    // The ends' sections at n segments.
    CrossSection firstSection(int n) const;
    CrossSection secondSection(int n) const;
    // The outline indexes the pieces are cut at, for a section of n segments (n + 8 points).
    std::vector<int32_t> seamIndexes(int n);

    double W1 = 0, D1 = 0, R1 = 0, W2 = 0, D2 = 0, R2 = 0, L = 0, a1 = 0, a2 = 0;
    double o1 = 0, o2 = 0, o3 = 0, o4 = 0, E1 = 0, E2 = 0, H = 0;
    int segments = 0;
};
