#pragma once
// A closed housing whose outline is the hull of two circles by their outer tangents: a front and a back
// plate with flanges along both straight sides, a disc with a bolt circle, a band round each rounded end,
// and two covers for the openings cut in the back plate's flanges, slotted or cut open, with optional
// rows of fixing holes. The plates' origin is the first centre; the second lies A below it.
//
// Dimensions: 0 A, 1 Sh, 2 R1, 3 D3, 4 R2, 5 D5, 6 Dp, 7 Dd, 8 Db, 9 Dh, 10 nd, 11 Ff (1000000: from the
// fixing holes' edge distance and the thickness), 12 nf, 13 Df, 14 Ef, 15 Bc, 16 Ov. Options: 0 slotted
// covers (entry 0) or cut open, 1 Ws, 2 ns, 3 Gs, 4 Io.

#include "items/nonduct/FlatPlate.h"

#include "foundation/Point3.h"

class ItemClass1364 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1364;
    enum : int { Distance, Shift, FirstRadius, FirstHole, SecondRadius, SecondHole, Depth, DiscDiameter,
                 BoltCircle, BoltHole, BoltCount, FrontFlange, FixingCount, FixingHole, EdgeDistance,
                 CoverBorder, Overlap };
    enum : int { CutOpen, SlotWidth, SlotCount, SlotGap, Inset };
    static constexpr int Dimensions = 17;

    explicit ItemClass1364(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Checked after developing: the mend refuses ends that the other contains (|R1 - R2| not below A);
    // every part must pass the part checker.
    int checkDimensions(int showMessages) override;
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double A = 0, Sh = 0, R1 = 0, R2 = 0, h3 = 0, h5 = 0, Dp = 0, Dd = 0, rb = 0, rh = 0, Ff = 0, rf = 0, Ef = 0,
           Bc = 0, Ov = 0, rs = 0, Gs = 0, Io = 0;
    int nd = 0, nf = 0, ns = 0;
    bool slotsOn = true, rowsOnFlanges = false, rowsOnCovers = false;
    double theta = 0, dx = 0, dy = 0, Ht = 0, Pc = 0, Pf = 0;

private:
    void drawPlate(bool back);
    void drawCover(bool first);
    // A hole of radius rf at each of count points from start, pitch apart along the angle.
    void drawFixingRow(Point3 start, double angle, double pitch, int count);
    // The closed four-sided hole, counter-clockwise whatever order the corners come in.
    void drawQuadHole(const Point3 (&corners)[4]);
};
