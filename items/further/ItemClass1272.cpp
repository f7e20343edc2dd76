/*
 * Works out a duct piece that splits into two curved, gored legs and produces its flat parts and
 * its 3D model. readDimensions is the hub: it turns rows and options into the working fields,
 * finds the angle at which each leg leaves the crotch and builds a bend component for each leg
 * that has a width. buildSections makes the outlines for both the flat pattern and the model from
 * those fields, so readDimensions has to run first. upgradeParameters decides by pattern number
 * which rows are shown, and the later code falls back to other rows where one is inactive.
 */
#include "items/further/ItemClass1272.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/SegmentedBend.h"
#include "items/further/ParameterRows.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int GoredRoundPattern = 821, GoredRoundAlternativePattern = 2821, GoredModelOnlyPattern = 2831;
constexpr int GoredNoLegTwoPattern = 826, GoredNoLegLengthPattern = 824;
// Stored in a row in place of a real measure. GoredGiven does not compare with it but goes by the
// row's special index.
constexpr double GoredNotGiven = 1000000;
constexpr int GoredLegGoresMinimum = 8;
const int32_t GoredMeasures[] = {113, 114, 115, -1};
const int32_t GoredApart[] = {65, 66, -1};
const int32_t GoredMarks[] = {171, 2406, 38, -1};

bool GoredIsRound(int pattern)
{
    return pattern == GoredRoundPattern || pattern == GoredRoundAlternativePattern;
}

// Wider than GoredIsRound: 825 has no outlet either, but keeps separate widths and depths.
bool GoredHasNoOutlet(int pattern)
{
    return pattern == 825 || GoredIsRound(pattern);
}

// A length counts as given while it is shown and not at its special value (computed).
bool GoredGiven(Item& item, int n)
{
    return item.isParameterActive(n) && item.parameterSpecialIndex(n) != 0;
}

} // namespace

ItemClass1272::ItemClass1272(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The order fixes the row numbers 0 to 18 that the rest of the class uses as literals, so a
    // row put in the middle would shift the later ones.
    AddParameterRows(*this, {{700, 2, true},   {300, 1329, true}, {400, 0, true},    {300, 1330, true},
                             {400, 210, true}, {300, 211, true},  {400, 208, true},  {300, 209, true},
                             {800, 197, true}, {400, 1185, true}, {400, 1184, true}, {200, 215, true},
                             {100, 214, true}, {90, 1182, false}, {90, 1183, false}, {100, 5, true},
                             {100, 4, true},   {50, 77, true},    {50, 119, true}});
    addOption(new ChoiceOption(0, 0, 103, GoredMeasures));
    addOption(new ChoiceOption(1, 0, 104, GoredMeasures));
    addOption(new ChoiceOption(2, 0, 1707, GoredMeasures));
    addOption(new ChoiceOption(3, 0, 1708, GoredMeasures));
    addOption(new IntegerOption(4, 2, 1, 20, 78));
    addOption(new IntegerOption(5, 1, 1, 20, 78));
    addOption(new ChoiceOption(6, 0, 100, GoredApart));
    addOption(new ChoiceOption(7, 0, 2407, GoredMarks));
    this->patternNumber = patternNumber;
}

ItemClass1272::~ItemClass1272() = default;

int ItemClass1272::category()
{
    if (patternNumber == GoredRoundPattern)
        return CategoryRound;
    if (patternNumber == GoredRoundAlternativePattern)
        return CategoryRoundAlternative;
    return CategoryRound | CategoryOval;
}

int ItemClass1272::kind()
{
    return patternNumber == GoredModelOnlyPattern ? ItemKindModelOnly : ItemKindOrdinary;
}

double ItemClass1272::length()
{
    // connectorKind tests the same two rows, so the two conditions have to change together.
    return isParameterActive(8) && isParameterPlain(5) ? parameterValue(8) : 0;
}

int ItemClass1272::connectorKind(int i)
{
    return isParameterActive(8) && isParameterPlain(5) ? 8 : Item::connectorKind(i);
}

double ItemClass1272::costMeasure()
{
    if (isParameterActive(8) && isParameterPlain(8))
        return parameterValue(8);
    readDimensions();
    // Without a plain overall length, each leg adds the sideways travel of its throat, R(1 - cos
    // A): R 200 adds 200 at 90 degrees and 100 at 60.
    return (1 - cosd(A[1])) * R[1] + (1 - cosd(A[2])) * R[2] + overall;
}

void ItemClass1272::upgradeParameters()
{
    const int p = patternNumber;
    const bool round = GoredIsRound(p);
    if (p == 821 || p == 824 || p == 825 || p == 826 || p == 2821)
        hideParameter(10);
    if (p == GoredNoLegLengthPattern)
        hideParameter(9);
    if (GoredHasNoOutlet(p)) {
        for (int n : {2, 3, 16, 9})
            hideParameter(n);
        hideOption(1);
        Item::setParameter(8, GoredNotGiven);
    }
    // Leg 2 loses its own depth, radius and angle rows here. readDimensions then takes the radius
    // and angle from leg 1, and the depth from leg 2's width.
    if (p == GoredNoLegTwoPattern) {
        for (int n : {7, 12, 14, 16, 18})
            hideParameter(n);
        Item::setParameter(9, GoredNotGiven);
    }
    if (GoredHasNoOutlet(p))
        setParameterSpecialValue(8);
    hideParameter(8);
    if (round) {
        // The first number is a width row, the second its new label. The row after it, the depth,
        // is hidden, so that one size describes a round end.
        const int labels[][2] = {{0, 96}, {2, 97}, {4, 1701}, {6, 1702}};
        for (const auto& label : labels) {
            setParameterLabel(label[0], label[1]);
            hideParameter(label[0] + 1);
        }
    }
    if (p == GoredRoundAlternativePattern) {
        hideOption(6);
        hideOption(7);
        for (int k : {4, 5})
            if (Option* o = option(k)) {
                // The stored value is raised along with the minimum: 5 gores become 8, 12 stay 12.
                o->setMinimum(GoredLegGoresMinimum);
                o->value = std::max(o->value, double(GoredLegGoresMinimum));
            }
    }
    setParameterSpecialValue(9);
    setParameterSpecialValue(10);
}

int ItemClass1272::takeDimensionRecord(const DimensionRecord& record)
{
    const int dims[] = {1, 2, 3, 10, 15, 5, 6, 6, 12, 9, 14, 16, 13, 6, 11, 7};
    for (int n = 0; n < 16; ++n)
        takeRecordDimension(dims[n], n, record);
    // Both legs' options are filled from one entry of the record, which sits one place lower for
    // 824.
    const bool noLength = patternNumber == GoredNoLegLengthPattern;
    for (int k : {2, 3})
        takeRecordOption(noLength ? 3 : 4, k, record);
    for (int k : {4, 5})
        takeRecordOption(noLength ? 4 : 5, k, record);
    const bool noLegTwo = patternNumber == GoredNoLegTwoPattern;
    takeRecordDimensionIntoOption(1, noLegTwo ? 0 : 1, record);
    takeRecordDimensionIntoOption(2, noLegTwo ? 6 : 0, record);
    if (noLength)
        for (int k : {6, 7})
            takeRecordDimensionIntoOption(3, k, record);
    if (record.optionValue(3) == 0 && !noLength)
        Item::setParameter(5, GoredNotGiven);
    ensureCalculated();
    return 1;
}

// The order matters: the sizes come first, then the crotch angles that need them, then the half
// angles and bend components that need the angles. Index 0 of the leg arrays stays unused.
void ItemClass1272::readDimensions()
{
    ensureCalculated();
    M1 = parameterValue(0);
    M2 = isParameterActive(1) ? parameterValue(1) : M1;
    sizesWithConnector(M1, M2, 1, 0, 1);
    for (int k : {1, 2}) {
        // A leg 2 whose own sizes are not listed (826) is leg 1's mirror.
        auto value = [&](int n, int fromLegOne) {
            return isParameterActive(n) ? parameterValue(n) : k == 2 ? parameterValue(fromLegOne) : 0;
        };
        // The leg number picks the rows: leg 1 has its width and depth in 4 and 5, leg 2 in 6 and
        // 7.
        W[k] = parameterValue(2 * k + 2);
        D[k] = isParameterActive(2 * k + 3) ? parameterValue(2 * k + 3) : W[k];
        present[k] = W[k] > 0;
        R[k] = value(10 + k, 11);
        A[k] = value(12 + k, 13);
        // At least one gore, since the half angle below divides by this.
        gores[k] = std::max(1, int(optionValue(3 + k)));
        lengthGiven[k] = GoredGiven(*this, 8 + k);
        legLength[k] = lengthGiven[k] ? parameterValue(8 + k) : 0;
        remainder[k] = 0;
    }
    // Ends are numbered without gaps: leg 2 is end 3 behind leg 1 but end 2 without it, and the
    // outlet takes the next number.
    legEnd[1] = 2;
    legEnd[2] = present[1] ? 3 : 2;
    for (int k : {1, 2})
        if (present[k])
            sizesWithConnector(W[k], D[k], 2, 1 + k, legEnd[k]);
    outletWidth = parameterValue(2);
    outletDepth = isParameterActive(3) ? parameterValue(3) : outletWidth;
    hasOutlet = outletWidth > 0;
    outletEnd = 4 - !present[1] - !present[2];
    if (hasOutlet)
        sizesWithConnector(outletWidth, outletDepth, 2, 1, outletEnd);
    overallGiven = GoredGiven(*this, 8);
    overall = overallGiven ? parameterValue(8) : 0;

    // Where the heels meet the crotch.
    if (present[1] && present[2] && !hasOutlet) {
        // With a given overall length the main's width is shared in proportion to the legs'
        // widths, and each leg is solved alone: M1 450 with legs of 400 and 200 gives shares of
        // 300 and 150.
        if (overallGiven) {
            for (int k : {1, 2})
                offsetRiseGeometry(overall, M1 * W[k] / (W[1] + W[2]), R[k], A[k], W[k], 0, d[k], a[k]);
        } else {
            // Otherwise both legs are solved together, and the overall length follows from leg 1's
            // result.
            offsetArcGeometry(M1, R[1], W[1], 0, R[2], W[2], 0, d[1], a[1], d[2], a[2]);
            overall = d[1] * sind(a[1]);
        }
    } else {
        const bool centred = present[1] && present[2] && hasOutlet;
        // Two legs beside an outlet each get half of what it leaves: M1 700 and an outlet of 300
        // give 200 a side. A single leg gets the whole 400.
        const double w = centred ? (M1 - outletWidth) / 2 : M1 - outletWidth;
        for (int k : {1, 2}) {
            if (!present[k])
                continue;
            if (lengthGiven[k]) {
                offsetRiseGeometry(legLength[k], w, R[k], A[k], W[k], 0, d[k], a[k]);
                remainder[k] = overall - legLength[k];
            } else {
                offsetArcGeometryHalf(M1, outletWidth, W[k], R[k], overall, 0, centred, d[k], a[k], remainder[k], 0);
                legLength[k] = d[k] * sind(a[k]);
            }
        }
    }
    setParameterFallback(8, overall);
    setParameterFallback(9, legLength[1]);
    setParameterFallback(10, legLength[2]);
    for (int k : {1, 2}) {
        // The gored part from a to A holds two half angles per gore: A 90, a 30 and 3 gores give
        // 60 / 6 = 10 degrees, which puts the first joint at 40.
        halfAngle[k] = (A[k] - a[k]) / (2 * gores[k]);
        // Cleared even when the leg is now absent, because the other methods test this pointer to
        // tell whether there is a leg to build.
        bend[k].reset();
        if (present[k])
            bend[k] = std::make_unique<OvalSegmentedBend>(this, W[k], D[k], W[k], D[k], R[k], A[k] - a[k], 0,
                                                          parameterValue(16 + k), 0, gores[k] + 1, 0);
    }
    // The crotch point from the origin, seen from leg 1 (or from leg 2 without it).
    const int k = present[1] ? 1 : 2;
    // The bend centre, the origin and the crotch point form a triangle, with the angle a at the
    // bend centre between heel and across. Heel 500, across 400 and cos a = 0.8 give a reach of
    // 300 at 90 degrees.
    const double heel = R[k] + W[k], across = M1 / 2 + R[k];
    crotchReach = TriangleSide(a[k], heel, across);
    const double angle = TriangleAngle(heel, across, crotchReach, 90);
    // Leg 2's triangle is the mirror image, so its angle counts from the other side.
    crotchAngle = k == 1 ? angle : 180 - angle;
}

Point3D ItemClass1272::legCentre(int k) const
{
    return k == 1 ? Point3D(M1 / 2 + R[1], 0, 0) : Point3D(-(M1 / 2 + R[2]), 0, 0);
}

ItemClass1272::Sections ItemClass1272::buildSections(int n)
{
    Sections s;
    const Point3D O;
    s.U = MakeRoundedCrossSection(O, M1, M2, -1, 180, n, 0);
    for (int k : {1, 2}) {
        if (!bend[k])
            continue;
        const OvalSegmentedBend& b = *bend[k];
        // The joint plane cuts the leg at the half angle, so the width and the distance from the
        // bend centre grow by 1 / cos h while the depth stays: at 10 degrees 500 becomes about
        // 507.7.
        const double h = halfAngle[k], c = cosd(h);
        // Seen from its bend centre, leg 1 counts down from 180 degrees and leg 2 up from 0; the
        // first joint is one half angle past a.
        const double turn = k == 1 ? 180 - a[1] - h : a[2] + h;
        s.leg[k] = CrossSection::constructOvalByFlats(legCentre(k).polarXY((W[k] / 2 + R[k]) / c, turn),
                                                      b.inletRadius / c, b.inletRadius, turn, n,
                                                      b.inletFlatX / c, b.inletFlatY);
    }
    // The crotch: reaching from the main's centre to the crotch point across, the main's own depth.
    const CrossSection K =
        CrossSection::constructOvalByFlats(O, crotchReach, s.U.radiusUp, crotchAngle, n, 0, s.U.flatHeight);
    s.half[1] = K.blend(s.U);
    // A second copy of the main, turned by half a turn, gives leg 2 the opposite half to blend
    // with.
    CrossSection turned = MakeRoundedCrossSection(O, M1, M2, -1, 180, n, 0);
    turned.turnHalf();
    s.half[2] = K.blend(turned);
    return s;
}

int ItemClass1272::checkDimensions(int)
{
    const double u = unitScale();
    // The main and the outlet need at least one unit. The rows from 4 on have a lower limit of 0,
    // as a leg of no width is simply left out.
    for (int n = 0; n <= 9; ++n)
        if (!parameterInRange(n, n <= 3 ? u : 0, NoUpperLimit()))
            return n;
    readDimensions();
    // A negative angle wraps to above 180, so -5 shows up as 355.
    for (int k : {2, 1})
        if (present[k] && NormaliseAngle(a[k]) > 180)
            return lengthGiven[k] ? 5 + k : 5;
    if (!(present[1] && present[2]))
        return DimensionsValid;
    // The heels' radii, projected on the line between the bend centres, must overlap by 0.2 of a
    // unit: R 200 on both sides and M1 600 put the centres 1000 apart, so the sum must reach
    // 1000.2 at a unit of 1.
    const double k1 = cosd(a[1] - halfAngle[1]), k2 = cosd(a[2] - halfAngle[2]);
    if (k1 * (W[1] + R[1]) + k2 * (W[2] + R[2]) - (R[1] + M1 + R[2]) < 0.2 * u)
        return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1272::developFlatPattern()
{
    readDimensions();
    // A multiple of 4 keeps the split index below exact: n = 16 gives 3 * 24 / 4 = 18.
    const int n = roundUpToMultiple(4, diameterRowValue(std::max(M1, M2)));
    Sections s = buildSections(n);
    resetParts(1);
    const std::vector<int32_t> split{3 * (n + 8) / 4};
    // The declared connectors: 1-3 the ends, 4-6 the main's and the legs' bodies.
    for (int k : {1, 2}) {
        if (!bend[k])
            continue;
        Passer passer;
        for (int v : {k + 4, 1, 4})
            passer.addInt1(v);
        passer.addInt2(1);
        // The surface is given pointers to the sections and the passer, so they have to outlive
        // the copying of its pieces.
        DevelopedSurface surface(this, &s.leg[k], &s.half[k], split, &passer, 0, 0);
        // The main's half carries the main end's connector, the crotch's half the main's body.
        surface.splitBConnector = 1;
        surface.connectorValueA = 1;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    const int marks = int(optionValue(7));
    for (int k : {1, 2}) {
        if (!bend[k])
            continue;
        Passer passer;
        for (int v : {k + 4, 0, k + 1})
            passer.addInt1(v);
        passer.addInt2(1);
        // The marks option maps to the component's own values: 1 becomes 2, 2 becomes 3, and the
        // rest 0.
        bend[k]->develop(&passer, 1, int(optionValue(6)) == 1, 0, marks == 1 ? 2 : marks == 2 ? 3 : 0, 2, -1);
        bend[k]->copyPiecesToOwner();
    }
    const double extension = parameterValue(15);
    if (M1 != M2)
        addConnectorStripForSizes(std::max(M1, M2), std::min(M1, M2), extension, 1, "", 0);
    else
        addConnectorStrip(M1, extension, 1, "", 0, 2);
}

void ItemClass1272::fillModel(Pattern3d* model)
{
    // Comes before the null test, so the working fields are refreshed even without a model.
    readDimensions();
    if (!model)
        return;
    const int n = roundUpToMultiple(4, segmentSetting());
    const Sections s = buildSections(n);
    for (int k : {1, 2})
        if (bend[k])
            model->loftCrossSections(s.half[k], s.leg[k], 3, 1, 0, 0, 0);
    // Each leg from its first joint on, in the component's frame about its bend centre: leg 1 turned back by
    // its start angle, leg 2 mirrored across the axis first.
    for (int k : {1, 2}) {
        if (!bend[k])
            continue;
        const Point3D C = legCentre(k);
        // The stretch from the crotch to the first joint is already lofted above, so the component
        // starts at its second gore.
        bend[k]->setModelFirstGore(2);
        bend[k]->buildModel(C, 0, -1, legEnd[k]);
        model->rotateGroup(C, 0, k == 2 ? 180 : 0, k == 1 ? -a[1] : a[2]);
    }
    model->addStraightRun(parameterValue(15), Point3D(), M1, M2, std::min(M1, M2) / 2, 180, n, 3, 0, 0.0, 1, 0, 0);
    if (secondPass)
        return;
    const Point3D C1 = legCentre(1), C2 = legCentre(2);
    const double c1 = W[1] / 2 + R[1], c2 = W[2] / 2 + R[2];
    model->annotateConnector(Point3D(), 27, 0, 0, 0);
    const Point3D ends[3] = {Point3D(), C1.polarXY(c1, 180 - A[1]), C2.polarXY(c2, A[2])};
    // The legs' body marks sit halfway along the gored part: A 90 and a 30 give 60 degrees of
    // turn, which is polar 120 for leg 1 and 60 for leg 2.
    const Point3D bodies[3] = {Point3D().polarXY(crotchReach / 2, crotchAngle),
                               C1.polarXY(c1, 180 - A[1] + (A[1] - a[1]) / 2),
                               C2.polarXY(c2, A[2] - (A[2] - a[2]) / 2)};
    // A missing leg still uses up its number, so the bodies keep 4 to 6 after the three ends.
    for (int k : {1, 2}) {
        if (present[k])
            model->annotateConnector(ends[k], 45, 0, 0, 0);
        else
            model->skipConnectorNumbers(1);
    }
    model->annotateConnector(bodies[0], 45, 0, 0, 0);
    for (int k : {1, 2}) {
        if (present[k])
            model->annotateConnector(bodies[k], 45, 0, 0, 0);
        else
            model->skipConnectorNumbers(1);
    }
}

void ItemClass1272::declareConnectors()
{
    // With t = 2 each connector names its width row twice; with t = 3 it names width and depth,
    // such as 4 and 5.
    const int t = GoredIsRound(patternNumber) ? 2 : 3;
    declareConnector(0, t - 2, t, -1, "", 1);
    declareConnector(4, t + 2, t, -1, "", 1);
    declareConnector(6, t + 4, t, -1, "", 1);
    declareConnectorMode3(0, t - 2, t, -1, "");
    declareConnectorMode3(4, t + 2, t, -1, "");
    declareConnectorMode3(6, t + 4, t, -1, "");
    declareSeam(0, 5, "");
}
