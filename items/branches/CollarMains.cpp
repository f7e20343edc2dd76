/*
 * Builds the parts that round mains with collar branches have in common: default parameters, flat
 * patterns, the model with its annotations, and the test for colliding openings. A flat pattern
 * goes through a fixed sequence, in which the main is developed, the openings are cut into it, and
 * only then are its pieces copied to the owner. Connector and seam choices travel to the
 * components in a Passer, whose values are added in a set order. The overlap test reduces each
 * opening to a stretch along the main and an arc round it, and reports a collision only when both
 * coincide.
 */
#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/BranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/RunWrap.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

void AddRoundMainParameters(Item& item, double diameter, double length)
{
    item.addParameter(InDatabaseUnits(new Parameter(0, diameter, 1087, UnitKindLength)));
    item.addParameter(InDatabaseUnits(new Parameter(1, length, 1089, UnitKindLength)));
    item.addParameter(InDatabaseUnits(new Parameter(2, 50, 119, UnitKindLength)));
    item.addParameter(InDatabaseUnits(new Parameter(3, 50, 77, UnitKindLength)));
}

void AddTwoRoundBranchGroups(Item& item, int extensionLabel)
{
    for (int k = 0; k < 2; ++k) {
        // The groups fill 4 to 10 and 11 to 17, following the main's 0 to 3 without a gap.
        const int g = 4 + 7 * k;
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{200, 1088, UnitKindLength}, {50, 1090, UnitKindLength}, {45, 3, UnitKindPlain},
                      {200, 1048, UnitKindLength}, {0, 967, UnitKindLength},
                      {k == 0 ? 90.0 : 270.0, 1091, UnitKindPlain}, {50, extensionLabel, UnitKindLength}};
        for (int i = 0; i < 7; ++i)
            item.addParameter(InDatabaseUnits(new Parameter(g + i, places[i].value, places[i].label, places[i].unitKind)));
    }
}

double MainSeamStart(Item& item, int option, bool hasBranch, double branchAngle)
{
    const int special = item.optionSpecialIndex(option);
    double seam = special >= 0 ? 0 : item.optionValue(option);
    // With a branch at 270 degrees, special value 1 gives 270 + 180 = 450, which is normalised to
    // 90. Any special value other than 1 takes the branch's own angle.
    if (special >= 0 && hasBranch)
        seam = special == 1 ? branchAngle + 180 : branchAngle;
    return NormaliseAngle(seam);
}

void DevelopMainWithOpenings(RunWrap& main, const std::vector<BranchTap*>& collars, double openingValue, int endB)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(endB);
    passer.addInt2(1);
    main.develop(&passer, 0, 0, 0);
    // The openings need the developed blank to be cut into, and must all be in it before the girth
    // cut and the copy, since the owner receives the pieces as they stand at that moment.
    for (BranchTap* collar : collars)
        collar->cutOpening(main, openingValue);
    main.cutAlongGirth();
    main.copyPiecesToOwner();
}

void DrawOpeningFrame(Item& item, BranchTap& collar, double along, double across, double openingValue,
                      bool rectangle)
{
    if (!(along > 0 || across > 0))
        return;
    // The outline may be null, in which case no frame is drawn; otherwise it is owned here and
    // freed after drawing.
    if (std::unique_ptr<Island> outline{collar.openingOutline()}) {
        outline->setPathValue(-openingValue / 2, false);
        item.drawCollarPart(outline.get(), along, across, 0, rectangle ? 1 : 0);
    }
}

void DevelopCollar(BranchTap& collar, int end, int seam, double value)
{
    Passer passer;
    passer.addInt1(end);
    passer.addInt2(seam);
    passer.addDouble(value);
    collar.developStub(&passer);
    collar.copyPiecesToOwner();
}

void DevelopOutletReducer(RoundBranchPiece& reducer, int joint)
{
    Passer passer;
    passer.addInt1(joint);
    passer.addInt1(2);
    passer.addInt2(1);
    reducer.develop(&passer, 0, nullptr, 0);
    reducer.regroupParts();
    reducer.copyPiecesToOwner();
}

void BuildMainWithReducer(Item& item, Pattern3d& model, RunWrap& main, RoundBranchPiece* reducer, double L, double R,
                          double seamAlong)
{
    constexpr int EndView = 45, MarkView = 9;
    const Point3D O(0, 0, 0);
    main.buildModel(O, 1, reducer ? 0 : 2);
    if (reducer)
        reducer->buildModel(O.plusX(L), 0, 0, 2);
    // The second pass needs the model alone, so the annotations are left out.
    if (item.secondPass)
        return;
    const double e1 = item.parameterValue(2);
    // The far end lies behind the reducer when there is one, else behind the main's own second
    // extension.
    const double end = reducer ? L + reducer->L : L + item.parameterValue(3);
    model.annotateDimension(0, O.minusX(e1), EndView, 0, 0);
    model.annotateDimension(1, O.plusX(L / 2), MarkView, 0, 0);
    model.annotateConnector(O.minusX(e1), EndView, 0, 1, 0);
    model.annotateConnector(O.plusX(end), EndView, 0, 1, 0);
    model.annotateSeam(Point3D(seamAlong, R, 0), MarkView, 0, 1);
}

bool OpeningsOverlap(const BranchTap& a, double fromA, double sweepA, const BranchTap& b, double fromB,
                     double sweepB)
{
    // Openings that merely touch along the main don't count as overlapping: one from 100 to 300
    // and one starting at 300 are apart.
    if (a.position + a.footprint <= b.position || b.position + b.footprint <= a.position)
        return false;
    // Two arcs meet when one starts inside the other, and normalising the difference carries this
    // across 0 degrees. With A from 350 over 30 and B from 10, the difference is 20, less than 30,
    // so they overlap.
    return NormaliseAngle(fromB - fromA) < sweepA || NormaliseAngle(fromA - fromB) < sweepB;
}

bool BranchOpeningsOverlap(const BranchTap& a, const BranchTap& b, double R)
{
    auto arc = [R](const BranchTap& t, double& from, double& sweep) {
        // The clamp keeps asin defined when a branch side lies beyond the main's radius; such a
        // side counts as 90 degrees.
        auto side = [&](double z) { return RadToDeg(std::asin(std::clamp(z / R, -1.0, 1.0))); };
        // On a main of radius 100, a branch of depth 100 without offset has its sides at +30 and
        // -30 degrees, so its arc starts 30 before the rotation and sweeps 60.
        const double high = side(t.offset + t.depth / 2), low = side(t.offset - t.depth / 2);
        from = NormaliseAngle(t.rotation - high);
        sweep = high - low;
    };
    double fa = 0, sa = 0, fb = 0, sb = 0;
    arc(a, fa, sa);
    arc(b, fb, sb);
    return OpeningsOverlap(a, fa, sa, b, fb, sb);
}

int FirstOverlappingOpening(const std::vector<BranchTap*>& collars, double R)
{
    // The later collar of a colliding pair is the one reported, as an index from 0 into the list.
    for (size_t c = 1; c < collars.size(); ++c)
        for (size_t e = 0; e < c; ++e)
            if (BranchOpeningsOverlap(*collars[e], *collars[c], R))
                return int(c);
    return -1;
}
