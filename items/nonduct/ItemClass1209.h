#pragma once
// The flat blank of a tray or cover: a central rectangle W x H with a flange flap on each side (f on the
// left and right, g on the top and bottom, the corners cut away) and up to four round holes placed from
// the rectangle's top-left corner. Pattern 833 is the cover: one centred hole with a bolt circle round it,
// and option 0 choosing whether W and H are outside sizes that include the flanges.
//
// Dimensions: 0 W, 1 H, 2 f, 3 to 14 the four holes (diameter, x from the left edge, y down from the top
// edge); from version 2, 15 g, 16 the bolt circle's diameter, 17 the bolt hole diameter, 18 the bolt count.
// Option 0 (version 3): the cover's sizes include the flanges (choice 0) or not.

#include "items/nonduct/FlatPlate.h"

class ItemClass1209 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1209;
    static constexpr int32_t CurrentVersion = 4;
    static constexpr int32_t CoverPattern = 833;
    enum : int { Width, Height, SideFlange, FirstHole = 3, TopFlange = 15, BoltCircle, BoltHole, BoltCount };
    enum : int { OutsideSizes };
    static constexpr int Holes = 4;
    // Hole k's parameters (k from 0).
    static int holeDiameterIndex(int k) { return FirstHole + 3 * k; }
    // The most bolt holes a circle may hold.
    static constexpr int MostBolts = 3600;
    // What checkDimensions answers when the bolt circle does not fit the blank.
    static constexpr int BoltCircleRefused = 16;

    explicit ItemClass1209(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Holes inside the blank and clear of its cut-away corners; the bolt circle inside the rectangle and
    // its flanges.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    // Working values: the rectangle, its flanges, the holes and the bolt circle.
    bool inside = false;
    double W = 0, H = 0, f = 0, g = 0;
    double holeRadius[Holes] = {}, holeX[Holes] = {}, holeY[Holes] = {};
    double boltPitchRadius = 0, boltRadius = 0;
    int boltCount = 0;
};
