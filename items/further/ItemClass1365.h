#pragma once
// The round pipe loop (model only): one diameter D laid out in the x-y plane, from the outlet end B a
// horizontal run, a 90-degree bend down, a vertical run and a 180-degree return bend, joined to the inlet
// end at the origin by one of four arrangements (the mode): an inlet run along the plane with a separate
// riser through A (0), an inlet run with its own 90-degree bend (1 and 3, which differ only in the inlet
// end's direction), or a riser only (2). The bends are round segmented bends of 12 segments.
//
// Dimensions: 0 D, 1 Lx, 2 Hy, 3 Oy, 4 Ox, 5 R5 (return bend), 6 R6 (90-degree bends), 7 Hy2 (mode 2).
// The bend radii are throat radii: the centre lines turn at R + D/2.

#include "items/further/TrayFamily.h"

#include "items/model/Point3D.h"

class ItemClass1365 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1365;
    enum : int { Diameter, SpanX, HeightY, RiseY, OffsetX, ReturnRadius, BendRadius, SecondHeight };
    enum : int { Mode };
    enum : int { RiserMode = 0, BentInletMode = 1, RiserOnlyMode = 2, BentInletLevelMode = 3 };

    explicit ItemClass1365(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRoundAlternative; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // Working values of the last readDimensions (f = D/2): the inlet run a, the riser part b, the outlet run
    // c, the vertical part e and the height Hm the measuring line shows.
    int mode = 0;
    double D = 0, Lx = 0, Hy = 0, Oy = 0, Ox = 0, R5 = 0, R6 = 0, Hy2 = 0, f = 0;
    double a = 0, b = 0, c = 0, e = 0, Hm = 0;

private:
    // A straight run of diameter D from a point at an angle in the plane; nothing for no length.
    void addRun(Pattern3d& model, const Point3D& from, double length, double angle);
    // A bend of throat radius r through angle degrees about its centre, the inlet plane at 180 + turn.
    void addBend(const Point3D& centre, double r, double angle, double turn);
};
