#pragma once
// A flat T-shaped plate: a rectangular head (L left of the tab, B over it, Rw right of it, Hh high) with
// its two top corners chamfered at 45 degrees along Cl, and a tab B wide hanging Tl below the head, joined
// to it by two inside fillets of the radius Rf. A grid of nx columns by ny rows of holes of the diameter d
// starts at (Gx, -Gy) from the left end of the top edge: the first column runs down, the next up, and so
// on. The part is checked after developing: a hole outside the outline or across it refuses the plate.
//
// Dimensions: 0 L, 1 B, 2 Rw, 3 Tl, 4 Hh, 5 Gx, 6 Gy, 7 Px, 8 Py (the grid's pitches), 9 d, 10 nx, 11 ny,
// 12 Rf, 13 Cl. No options.

#include "items/nonduct/FlatPlate.h"

class ItemClass1296 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1296;
    enum : int {
        HeadLeft,
        TabWidth,
        HeadRight,
        TabLength,
        HeadHeight,
        GridX,
        GridY,
        ColumnPitch,
        RowPitch,
        HoleDiameter,
        Columns,
        Rows,
        FilletRadius,
        ChamferLength
    };
    // A grid of more holes than this is refused before anything is drawn.
    static constexpr double MostHoles = 100000;

    explicit ItemClass1296(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // Before developing only the grid's size; after it, the part checker's verdict.
    int checkDimensions(int showMessages) override;
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double L = 0, B = 0, Rw = 0, Tl = 0, Hh = 0, Gx = 0, Gy = 0, Px = 0, Py = 0, d = 0, Rf = 0, Cl = 0;
    int nx = 0, ny = 0;
    // The chamfer's run each way, the top edge and the hole radius.
    double c = 0, Tw = 0, r = 0;

private:
    bool gridTooLarge() const;
};
