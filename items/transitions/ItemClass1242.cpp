/*
 * Develops and models a breeches piece that parts a round main into two round legs, each leg a
 * surface between its end circle and a shared crotch section. readDimensions brings the pattern
 * variants to one set of values: each leg's outer corner (x, h), the crotch's height H and its
 * shift e from the main's axis. From these, sections builds the cross sections that both the flat
 * pattern and the model use. checkDimensions runs readDimensions itself and has to pass before
 * sections are built, because a layout without a crotch is marked there and not thrown.
 */
#include "items/transitions/ItemClass1242.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/BreechesSeams.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const int32_t SizeChoices1242[] = {113, 114, 115, -1};
const int32_t SeamChoices1242[] = {1352, 1353, 1709, 1710, -1};
const int32_t SeamElementChoices1242[] = {171, 2406, 38, -1};
const int32_t DisplayOrder1242[] = {0, 1, 3, 5, 7, 9, 2, 4, 6, 8, 10, 11, 12, 13, 14, 2147483647};
const int32_t AcrossNotGiven1242[] = {3973, -1};
const int32_t Centred1242[] = {837, -1};
constexpr double NotGiven1242 = 1e6;
constexpr int RoundSection1242 = 2;
constexpr int MainLookup1242 = 1, LegLookup1242 = 2;
constexpr int Leg2Title1242 = 1191, Leg1Title1242 = 1189;
constexpr int View1242 = 9, SymmetricView1242 = 18, AcrossView1242 = 36, LineStyle1242 = 2, CentreLineStyle1242 = 63,
              CentreLineView1242 = 4;
// A denominator this near 0 leaves the layout undefined.
constexpr double Degenerate1242 = 1e-9;

bool Usable(double d)
{
    // Guards the sines used as divisors. The sine of a straight angle may come out as about 1e-16
    // instead of 0, and dividing by that would give a huge but finite length.
    return std::isfinite(d) && std::fabs(d) > Degenerate1242;
}

} // namespace

ItemClass1242::ItemClass1242(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace places[] = {
        {MainDiameter, 400, 96}, {Leg1Diameter, 200, 1702}, {Leg1Angle, 45, 1183, UnitKindPlain},
        {Leg1Length, 300, 1704}, {Leg1Height, 200, 1184}, {Leg1Offset, 200, 1706}, {Leg2Diameter, 200, 1701},
        {Leg2Angle, 45, 1182, UnitKindPlain}, {Leg2Length, 300, 1703}, {Leg2Height, 200, 1185},
        {Leg2Offset, 200, 1705}, {MainLength, 400, 197}, {MainExtension, 50, 1713}, {Leg1Extension, 50, 1715},
        {Leg2Extension, 50, 1714}};
    AddParameterPlaces(*this, places);
    addOption(new ChoiceOption(MainSize, 0, 103, SizeChoices1242));
    addOption(new ChoiceOption(Leg1Size, 0, 1708, SizeChoices1242));
    addOption(new ChoiceOption(Leg2Size, 0, 1707, SizeChoices1242));
    addOption(new ChoiceOption(SeamPlace, 0, 98, SeamChoices1242));
    this->patternNumber = patternNumber;
    // Heights and offsets are results in pattern 100, where readDimensions works them out from the
    // angles and leg lengths.
    if (patternNumber == 99 || patternNumber == 100)
        for (int n : {Leg1Height, Leg1Offset, Leg2Height, Leg2Offset})
            hideParameter(n);
    if (patternNumber == 73 || patternNumber == 99 || patternNumber == 869) {
        hideParameter(Leg1Length);
        hideParameter(Leg2Length);
    }
    if (patternNumber != 100 && patternNumber != 863)
        hideParameter(MainLength);
}

void ItemClass1242::upgradeParameters()
{
    // The steps build on each other: a set of version 1 gets the seam option and then the three
    // dimensions, a set of version 2 just the dimensions. The settings after them are applied on
    // every call and need the added dimensions to exist.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(SeamElements, 0, 2407, SeamElementChoices1242));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        const ParameterPlace added[] = {{LegDistance, 400, 1014}, {Leg1Across, 0, 3397}, {Leg2Across, 0, 3399}};
        AddParameterPlaces(*this, added);
        parameterSetVersion = CurrentVersion;
    }
    setParameterDisplayOrder(DisplayOrder1242);
    for (int n : {MainExtension, Leg1Extension, Leg2Extension})
        setParameterSpecialValue(n);
    if (Parameter* p = parameter(Leg2Across))
        p->setSpecialValues(AcrossNotGiven1242);
    if (patternNumber == 863) {
        for (int n = Leg1Height; n <= Leg2Offset; ++n)
            hideParameter(n);
        setParameterLabel(Leg1Length, 3395);
        setParameterLabel(Leg2Length, 3644);
        setParameterLabel(MainLength, 3645);
        setParameterLabel(Leg1Diameter, 97);
        setParameterLabel(Leg1Angle, 3);
    }
    // The legs stand parallel to the main here, so the angles are fixed at 0. One height serves
    // both legs, and leg 2's offset follows from the distance between the legs.
    if (patternNumber == 869) {
        setCalculatedParameter(Leg1Angle, 0);
        setCalculatedParameter(Leg2Angle, 0);
        setParameterLabel(Leg1Height, 197);
        hideParameter(Leg2Height);
        hideParameter(Leg2Offset);
        if (Parameter* p = parameter(Leg1Offset))
            p->setSpecialValues(Centred1242);
    } else {
        hideParameter(LegDistance);
    }
    if (patternNumber != 73 && patternNumber != 869) {
        setCalculatedParameter(Leg1Across, 0);
        setCalculatedParameter(Leg2Across, 0);
    }
}

int ItemClass1242::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Pairs of record place and dimension index. Places 3 and 13 each fill two dimensions, 3 and 4
    // or 8 and 9.
    const int map[][2] = {{1, 0}, {2, 1}, {5, 2}, {3, 3}, {3, 4}, {4, 5},   {12, 6},  {15, 7},
                          {13, 8}, {13, 9}, {14, 10}, {8, 11}, {17, 12}, {18, 13}, {19, 14}};
    for (const auto& m : map)
        takeRecordDimension(m[0], m[1], record);
    // In this pattern place 1 holds the seam's place, so the three sizes sit one place further on
    // than in the other patterns.
    if (patternNumber == 100) {
        for (int k = 0; k < 3; ++k)
            takeRecordDimensionIntoOption(k + 2, k, record);
        // Record dimension 1 into option 3.
        const double v = record.dimension(1);
        if (isGiven(v) && isOptionActive(SeamPlace))
            optionValue(SeamPlace) = v;
    } else {
        for (int k = 0; k < 3; ++k)
            takeRecordDimensionIntoOption(k + 1, k, record);
    }
    return 1;
}

void ItemClass1242::readDimensions()
{
    ensureCalculated();
    // Reset on each reading, or one refused layout would leave the item refused after its sizes
    // were corrected.
    solvable = true;
    const bool second = isParameterActive(Leg2Diameter);
    D0 = sizeWithConnectorParam(parameterValue(MainDiameter), MainLookup1242, MainSize, 1);
    D1 = sizeWithConnectorParam(parameterValue(Leg1Diameter), LegLookup1242, Leg1Size, 2);
    D2 = second ? sizeWithConnectorParam(parameterValue(Leg2Diameter), LegLookup1242, Leg2Size, 3) : D1;
    R0 = D0 / 2;
    R1 = D1 / 2;
    R2 = D2 / 2;
    a1 = parameterValue(Leg1Angle);
    L1 = parameterValue(Leg1Length);
    h1 = parameterValue(Leg1Height);
    x1 = parameterValue(Leg1Offset);
    // Centres the gap between the legs on the main's axis. With a main of 400, legs of 200 and a
    // distance of 400, x1 = (400 - 100 - 100) / 2 + 200 - 200 = 100, which puts the leg centres
    // 200 to either side when the angles are 0.
    if (isParameterActive(Leg1Offset) && x1 == NotGiven1242) {
        x1 = (parameterValue(LegDistance) - R1 - R2) / 2 + D1 - R0;
        setParameterFallback(Leg1Offset, x1);
    }
    // Leg 2 takes over leg 1's value wherever its own dimension is inactive.
    a2 = isParameterActive(Leg2Angle) ? parameterValue(Leg2Angle) : a1;
    L2 = isParameterActive(Leg2Length) ? parameterValue(Leg2Length) : L1;
    h2 = isParameterActive(Leg2Height) ? parameterValue(Leg2Height) : h1;
    // Needs x1 in its final form, so the centring above must come first. In the example there it
    // gives 400 + 100 + 100 - 100 - 400 = 100 as well.
    x2 = isParameterActive(LegDistance) ? parameterValue(LegDistance) + R2 + R1 - x1 - D0 : parameterValue(Leg2Offset);
    H = parameterValue(MainLength);
    E0 = parameterOrConnectorValue(MainExtension, 1);
    E1 = parameterOrConnectorValue(Leg1Extension, 2);
    E2 = parameterOrConnectorValue(Leg2Extension, 3);
    z1 = parameterValue(Leg1Across);
    z2 = parameterValue(Leg2Across);
    if (z2 == NotGiven1242) {
        z2 = z1;
        setParameterFallback(Leg2Across, z2);
    }
    t0 = 0;
    e = 0;
    if (offsetLegs()) {
        // The crotch is where two diagonals cross, each from one side of the main to the inner
        // corner of the opposite leg. g1 and g2 are their angles at the main, and the sine rule on
        // the base D0 gives the crossing. With a main of 400, upright legs of 200, heights of 300
        // and offsets of 100, both angles are 45 degrees, so H is 200 and e is 0. A positive e
        // lies toward leg 2.
        const double g1 = VectorAngle(sind(a1) * D1 + h1, (x1 + D0) - cosd(a1) * D1, false, 0.01);
        const double g2 = VectorAngle(sind(a2) * D2 + h2, (x2 + D0) - cosd(a2) * D2, false, 0.01);
        const double s = sind(180 - g1 - g2);
        // Parallel diagonals never cross, and the sine is then 0.
        solvable = Usable(s);
        const double w = solvable ? sind(g1) * D0 / s : 0;
        H = sind(g2) * w;
        e = w * cosd(g2) - R0;
    } else if (patternNumber == 100) {
        // The main length is the crotch's height here, and each leg's inner side runs the leg
        // length from it at the leg's angle. The outer corner is found by going back across the
        // leg's diameter.
        h1 = cosd(a1) * L1 + H - sind(a1) * D1;
        x1 = cosd(a1) * D1 + sind(a1) * L1 - R0;
        h2 = cosd(a2) * L2 + H - sind(a2) * D2;
        x2 = cosd(a2) * D2 + sind(a2) * L2 - R0;
    } else if (patternNumber == 863) {
        a2 = a1;
        D2 = D1;
        R2 = R1;
        L2 = L1;
        // The leg length is measured along the leg's centre line, from a point on the main's axis
        // at the main length less its extension; E0 must therefore be read before this.
        const double h = cosd(a1) * L1 - sind(a1) * R1 + (H - E0);
        const double x = cosd(a1) * R1 + sind(a1) * L1 - R0;
        // Over tan t as times cos t over sin t: only a tangent of 0 leaves no crotch.
        const double t = VectorAngle(h, x, false, 0.01) + 2 * a1 - 90;
        solvable = Usable(sind(t));
        // H changes meaning on this line, from the main length to the crotch's height. Starting at
        // the leg's inner corner, the inner side is followed down to the axis.
        H = sind(a1) * D1 + h - (solvable ? (sind(a1) * L1 - cosd(a1) * R1) * cosd(t) / sind(t) : 0);
        h1 = h2 = h;
        x1 = x2 = x;
    } else {
        // Each leg's centre line is D0 long and starts on the axis at the height R0.
        t0 = R0;
        h1 = cosd(a1) * D0 + t0 - sind(a1) * R1;
        x1 = cosd(a1) * R1 + sind(a1) * D0 - R0;
        h2 = cosd(a2) * D0 + t0 - sind(a2) * R2;
        x2 = cosd(a2) * R2 + sind(a2) * D0 - R0;
        // The taper: the angle between a leg's centre line and its outer side.
        const double d1 = a1 - VectorAngle(x1, h1, false, 0.01);
        const double d2 = a2 - VectorAngle(x2, h2, false, 0.01);
        auto reach = [&](double d, double a, double r) {
            // Finds how far above t0 a leg's inner side meets the main's axis, by the sine rule in
            // the triangle of axis, centre line and inner side. A main of 400 and a leg of 200 at
            // 45 degrees have a taper of about 24.6 and reach about 274.5. Without a taper the
            // triangle has no third corner, and the layout is refused.
            const double s = sind(180 - d - a);
            if (!Usable(s) || !Usable(sind(d))) {
                solvable = false;
                return 0.0;
            }
            return sind(d) * (D0 + r * cosd(d) / sind(d)) / s;
        };
        const double B = reach(d1, a1, R1), G = reach(d2, a2, R2);
        // The two legs may meet the axis at different heights, and the higher one sets the crotch:
        // 200 + 274.5 = 474.5 in that example.
        H = t0 + std::max(B, G);
    }
    // Length and angle of the crotch line from the centre of the main's end, the form in which
    // sections needs it.
    c = std::hypot(H, e);
    u = VectorAngle(H, e, false, 0.01);
    if (!std::isfinite(H) || !std::isfinite(e) || !std::isfinite(x1) || !std::isfinite(x2))
        solvable = false;
}

int ItemClass1242::checkDimensions(int)
{
    // Has to come first, as the tests below judge the working values. The negated comparisons also
    // refuse values that are not numbers.
    readDimensions();
    for (int n : {MainDiameter, Leg1Diameter})
        if (!(parameterValue(n) > 0))
            return n;
    if (isParameterActive(Leg2Diameter) && !(parameterValue(Leg2Diameter) > 0))
        return Leg2Diameter;
    // The crotch must lie above the main's end; a layout whose triangle closes on itself has no crotch.
    if (!solvable)
        return patternNumber == 863 ? int(Leg1Angle) : int(DimensionsRefused);
    // The crotch's section is built with the length c - t0, so a crotch no farther away than t0
    // leaves nothing to build.
    if (!(c - t0 > 0) || !(H > 0))
        return DimensionsRefused;
    return DimensionsValid;
}

int ItemClass1242::seamIndex(int n)
{
    return BreechesSeamIndex(int(optionValue(SeamPlace)), n);
}

CrossSection ItemClass1242::offsetCrotch(int n)
{
    const bool onLeg2 = e > 0;
    const double a = onLeg2 ? a2 : a1, r = onLeg2 ? R2 : R1, h = onLeg2 ? h2 : h1, x = onLeg2 ? x2 : x1;
    // The angle at the origin in the triangle solved below. Its supplement is needed when the
    // crotch leans toward leg 2, since the angle is taken from the other side of the axis.
    double U = VectorAngle(H, std::fabs(e), false, 0.01);
    if (onLeg2)
        U = 180 - U;
    std::vector<Point3D> ring;
    for (int i = 0; i <= n; ++i) {
        const double theta = 360.0 * i / n;
        const double cx = -R0 * cosd(theta), cz = -R0 * sind(theta);
        // X and Y are the run and rise of the straight line from a point on the main's circle to
        // the matching point on the leg's circle, and K is its slope.
        const double Y = sind(a) * (cosd(theta) + 1) * r + h;
        const double X = (x + R0) - cosd(a) * (cosd(theta) + 1) * r - cx;
        const double K = VectorAngle(Y, X, false, 0.01);
        const double s = sind(180 - K - U);
        // N is the distance along that line to the crotch's plane. For an upright leg of 200 with
        // height 300, offset 100 and a main of 400, theta 0 gives cx -200, K 45 and U 90, so N =
        // 200 / 0.7071 = 282.8 and the point lands on the axis at height 200. Where the line runs
        // parallel to the plane, the point stays on the main's circle.
        const double N = Usable(s) ? -(sind(U) * cx) / s : 0;
        const double rise = sind(K) * N;
        // Depth is interpolated by the share of the rise covered so far, toward the mean of the
        // two legs' shifts, so that both legs get the same crotch.
        const double z = Usable(Y) ? cz - (cz - ((z1 + z2) / 2 - sind(theta) * r)) * rise / Y : cz;
        ring.push_back(Point3D(cx + cosd(K) * N, rise, z));
    }
    CrossSection section(n);
    auto put = [&](const Point3D& p) { section.points.insertAt(new (std::nothrow) Point3D(p)); };
    // The start is repeated at both ends and the quarter points are put three times. With n 16
    // this makes 17 + 2 + 6 = 25 points; n has to be a multiple of 4 for the repeats to fall on
    // true quarters.
    put(ring[0]);
    for (int i = 0; i <= n; ++i) {
        put(ring[size_t(i)]);
        if (i == n / 4 || i == n / 2 || i == 3 * n / 4) {
            put(ring[size_t(i)]);
            put(ring[size_t(i)]);
        }
    }
    put(ring[0]);
    // The amount matches the place of the middle copy of the first quarter point: for n 16 the
    // copies are at 5, 6 and 7, and the shift is 6.
    section.shiftStart(-(n / 4) - 2);
    return section;
}

ItemClass1242::Sections ItemClass1242::sections(int n)
{
    const Point3D origin(0, 0, 0);
    // The circles' centres lie one radius in from the legs' outer corners, along the slanted end.
    // The crotch is an oval unless the legs are offset, when it is computed point by point.
    return {CrossSection::constructRound(origin, D0, 180, n),
            CrossSection::constructRound(Point3D(-(x1 + R0), h1, z1).polarXY(R1, a1), D1, a1, n),
            CrossSection::constructRound(Point3D(x2 + R0, h2, z2).polarXY(R2, 180 - a2), D2, 180 - a2, n),
            offsetLegs() ? offsetCrotch(n) : CrossSection::constructOvalByFlats(origin, c - t0, R0, u, n, 2 * t0, 0)};
}

void ItemClass1242::developFlatPattern()
{
    // The parts are cleared before the check, so refused sizes leave no parts of an earlier
    // development behind.
    resetParts(1);
    // Sizes the check refuses develop nothing: no undefined angle reaches a part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    // The largest diameter sets the division for all sections, as surfaces are spanned between
    // sections of the same n.
    developAt(diameterRowValue(std::max({D0, D1, D2})));
    // The extensions are the job item's strips of their ends.
    addConnectorStrip(D0, E0, 1, DictionaryText(1713), 0, 2);
    addConnectorStrip(D1, E1, 2, DictionaryText(1715), 0, 2);
    addConnectorStrip(D2, E2, 3, DictionaryText(1714), 0, 2);
}

void ItemClass1242::developAt(int n)
{
    const std::vector<int32_t> seams{seamIndex(n)};
    const int elements = isOptionActive(SeamElements) ? int(optionValue(SeamElements)) : 0;
    Sections s = sections(n);
    // Leg 2's crotch must be blended before S0 is turned, because turnHalf changes S0 itself and
    // leg 1 needs the turned one. fillModel keeps the same order.
    CrossSection crotch2 = s.SC.blend(s.S0);
    s.S0.turnHalf();
    CrossSection crotch1 = s.SC.blend(s.S0);
    const struct {
        CrossSection *end, *crotch;
        int endConnector, title, half2, mirror;
    } legs[] = {{&s.S2, &crotch2, 3, Leg2Title1242, 0, 1}, {&s.S1, &crotch1, 2, Leg1Title1242, 1, 0}};
    for (const auto& leg : legs) {
        Passer passer;
        for (int v : {leg.endConnector, 1, 4})
            passer.addInt1(v);
        passer.addInt2(1);
        DevelopedSurface surface(this, leg.end, leg.crotch, seams, &passer, 0, 0);
        surface.setTitles({leg.title});
        surface.splitBConnector = 1;
        surface.connectorValueB1 = 0;
        surface.connectorValueB2 = leg.half2;
        // Option 4: 2 adds no seam elements, 1 those of the second kind.
        surface.cornerMarks = elements == 2 ? 0 : 1;
        surface.setMarkElementMode(elements == 1 ? 1 : 0);
        surface.developPieces(leg.mirror);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1242::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const int n = segmentSetting();
    Sections s = sections(n);
    model->loftCrossSections(s.SC.blend(s.S0), s.S2, 3, 1, 0, 0, 0);
    s.S0.turnHalf();
    model->loftCrossSections(s.SC.blend(s.S0), s.S1, 3, 1, 0, 0, 0);
    const Point3D origin(0, 0, 0);
    const Point3D end1 = Point3D(-(x1 + R0), h1, z1).polarXY(R1, a1);
    const Point3D end2 = Point3D(x2 + R0, h2, z2).polarXY(R2, 180 - a2);
    model->addRoundRun(E0, origin, D0, 180, n, 3, 0, 0, 1, 0);
    model->addRoundRun(E2, end2, D2, 360 - a2, n, 3, 0, 0, 3, 0);
    model->addRoundRun(E1, end1, D1, a1, n, 3, 0, 0, 2, 0);
    // The second pass needs the solid shapes alone; notes and dimensions are added in the other
    // one.
    if (secondPass)
        return;
    const bool symmetric = patternNumber == 863;
    model->annotateConnector(origin.minusY(E0), symmetric ? SymmetricView1242 : View1242, 0, 1, 0);
    // The extension leaves the slanted end at a right angle, hence a1 + 90 on the left and 90 - a2
    // on the right.
    model->annotateConnector(end1.polarXY(E1, a1 + 90), View1242, 0, 1, 0);
    model->annotateConnector(end2.polarXY(E2, 90 - a2), View1242, 0, 1, 0);
    model->annotateConnector(Point3D(0, H / 2, 0), View1242, 0, 1, 0);
    model->annotateDimension(MainDiameter, origin.minusX(R0), symmetric ? SymmetricView1242 : View1242, 0, 0);
    model->annotateDimension(Leg1Diameter, end1, View1242, 0, 0);
    model->annotateDimension(Leg1Length, end1.polarXY(R1, a1), View1242, 0, 0);
    model->annotateDimension(Leg1Height, Point3D(-(x1 + R0), h1 / 2, 0), View1242, 0, 0);
    model->annotateDimension(Leg1Offset, Point3D(-(x1 + R0) / 2, 0, 0), View1242, 0, 0);
    model->annotateDimension(Leg2Diameter, end2, View1242, 0, 0);
    model->annotateDimension(Leg2Length, end2.polarXY(R2, 180 - a2), View1242, 0, 0);
    model->annotateDimension(Leg2Height, Point3D(x2 + R0, h2 / 2, 0), View1242, 0, 0);
    model->annotateDimension(Leg2Offset, Point3D((x2 + R0) / 2, 0, 0), View1242, 0, 0);
    if (symmetric)
        model->addLine(origin, Point3D(0, H, 0), View1242, LineStyle1242);
    model->annotateDimension(MainLength, Point3D(0, H / 2, 0), View1242, 0, 0);
    if (isParameterActive(LegDistance)) {
        model->addLine(end1, end2, View1242, LineStyle1242);
        model->annotateDimension(LegDistance, end1.plusPoint(end2).dividedBy(2), View1242, 0, 0);
    }
    // A shift across is dimensioned where it was entered, not where it was calculated or taken
    // over from the other leg.
    for (int n2 : {Leg1Across, Leg2Across})
        if (isParameterActive(n2) && isParameterInput(n2)) {
            const Point3D at = n2 == Leg1Across ? end1 : end2;
            model->addLine(Point3D(at.x, at.y, 0), at, AcrossView1242, LineStyle1242);
            model->annotateDimension(n2, Point3D(at.x, at.y, at.z / 2), AcrossView1242, 0, 0);
        }
    model->addLine(origin, end1, CentreLineView1242, CentreLineStyle1242);
    model->addLine(origin, end2, CentreLineView1242, CentreLineStyle1242);
}

void ItemClass1242::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, RoundSection1242, -1, "", 1);
    declareConnector(Leg1Diameter, Leg1Diameter, RoundSection1242, -1, "", 1);
    // The symmetric pattern has one leg diameter for both ends, as readDimensions copies leg 1's
    // into D2. The order main, leg 1, leg 2 matches the numbers 1 to 3 used for these ends
    // elsewhere.
    const int second = patternNumber == 863 ? Leg1Diameter : Leg2Diameter;
    declareConnector(second, second, RoundSection1242, -1, "", 1);
    declareConnectorMode3(MainDiameter, MainDiameter, RoundSection1242, -1, "");
    declareSeam(0, 3, "");
}

int ItemClass1242::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // Half of each extension is added to the lengths here. A leg's length is that of its outer
    // side, from the main's edge to the leg's outer corner.
    list.insertAt(new ConnectionPoint(0, 1, 0, E0 / 2 + H, 0), -1);
    list.insertAt(new ConnectionPoint(1, 2, 0, std::hypot(x1, h1) + E1 / 2, 0), -1);
    list.insertAt(new ConnectionPoint(1, 3, 0, std::hypot(x2, h2) + E2 / 2, 0), -1);
    return 1;
}

double ItemClass1242::costMeasure()
{
    readDimensions();
    // The sum of the two outer sides: offsets and heights of 200 on both legs give 282.8 + 282.8 =
    // 565.7. Extensions do not count.
    return std::hypot(x1, h1) + std::hypot(x2, h2);
}

double ItemClass1242::secondLength()
{
    return parameterValue(Leg1Angle);
}
