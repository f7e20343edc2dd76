#pragma once
// A sheet-metal cabinet of flat panels: top, bottom and two sides round the carcass, vertical dividers
// between C columns, shelves between R rows in every column, one or two doors and a kick plate front and
// back below the bottom. Every panel develops as a plain rectangle titled with its name; the model is a
// block of the material's thickness per panel (without a job item the thickness is 0).
//
// Dimensions: 0 W, 1 H, 2 D, 3 K the kick plate's height, 4 kept and listed only. Options: 0 columns,
// 1 rows (whole numbers by truncation), 2 the shelves' setback from the front, 3 the front kick plate's
// setback, 4 the door count (the choice's index).

#include "items/model/Item.h"

class Cabinet : public Item {
public:
    static constexpr int32_t TypeId = 1347;
    enum : int { Width, Height, Depth, KickHeight, SpareSize };
    enum : int { Columns, Rows, ShelfSetback, KickSetback, Doors };

    explicit Cabinet(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategorySheetMetal; }
    void readDimensions() override;
    void developFlatPattern() override { listPanels(); }
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    // The view fits the model by its diagonal although it is flagged flat.
    int modelDrawFlag() override { return 1; }
    int refinesModelFaces() override { return 1; }
    int drawsLinesInFlatViews() override { return 1; }

    // One titled rectangle per panel, in the order top/bottom, sides, doors, dividers, shelves, kick plates.
    void listPanels();

    // Working values of the last readDimensions.
    double W = 0, H = 0, D = 0, K = 0, spare = 0;
    int columns = 1, rows = 1, doors = 0;
    double shelfSetback = 0, kickSetback = 0;
    double t = 0;    // the material's thickness
    double Wi = 0;   // between the sides
    double Hi = 0;   // between bottom and top, above the kick zone
    double cw = 0;   // one column between dividers
    double rh = 0;   // one row between shelves
};
