/*
 * Places the breeches' end circles and turns the surface between them into two flat halves or a 3D
 * model. Both outputs go through readDimensions, placeOutletCentres and buildRings in that order,
 * each step reading members the one before has set. buildRings gives two rings matched point for
 * point: developFlatPattern unrolls the strip between them for drawHalf to outline twice,
 * fillModel joins the same pairs with triangles. upgradeParameters settles which outlets a pattern
 * shows, and a hidden outlet goes through all this with diameter 0.
 */
#include "items/transitions/ItemClass1322.h"

#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t BreechesNoYes[] = {65, 66, -1};
constexpr int BreechesRoundSection = 2;
constexpr int BreechesLayer = 0, BreechesPathCode = 1;
constexpr int BreechesOuterIsland = 2;
constexpr int BreechesStripMode = 2;
constexpr int BreechesLoft = 3, BreechesRunSwap = 1;
constexpr int BreechesPlacement = 9;
constexpr double BreechesShortest = 0.2;
constexpr double BreechesMostTilt = 80;
// Marker texts of the main end, the legs and the middle outlets.
constexpr int32_t BreechesMainText = 1713, BreechesLeg1Text = 1715, BreechesLeg2Text = 1714,
                  BreechesOutletText = 1380;

// Samples an arc into a plain vector. Angles run from 270 on the left over 360 at the top to 90 on
// the right, so an upper half circle goes from 270 to 90 and counts n / 2 + 1 points with both
// ends, 9 for n = 16. The points are copied out before the array deletes its objects.
std::vector<Point3D> BreechesArc(double radius, double tilt, const Point3D& centre, int n, double from, double to)
{
    DynPtrArray<Point3D> points;
    ArcPointRing(radius, radius, tilt, centre, n, &points, from, to, 1, 0, 0);
    std::vector<Point3D> out;
    for (int i = 0; i < points.count(); ++i)
        out.push_back(*points.at(i));
    points.deleteAllObjects();
    return out;
}

} // namespace

ItemClass1322::ItemClass1322(int32_t patternNumber)
{
    // Pattern number 0 leaves the item without parameters and options.
    if (patternNumber == 0)
        return;
    // A row's place is its parameter's number, so the rows have to follow the header's enum. The
    // two tilts skip the conversion to database units, as an angle does not depend on the unit of
    // length.
    const struct {
        double value;
        int label;
    } lengths[] = {{200, 96},  {150, 1702}, {100, 1701}, {125, 76},  {125, 76},  {300, 197}, {40, 120},
                   {22.5, 1183}, {22.5, 1182}, {50, 1713}, {50, 1715}, {50, 1714}, {50, 1380}, {50, 1380}};
    for (int n = 0; n < 14; ++n) {
        const bool angle = n == Tilt1 || n == Tilt2;
        Parameter* p = new Parameter(n, lengths[n].value, lengths[n].label, angle ? UnitKindPlain : UnitKindLength);
        addParameter(angle ? p : InDatabaseUnits(p));
    }
    // The other three options are added by upgradeParameters, according to the item's version.
    addOption(new ChoiceOption(ExtensionsOnPaths, 0, 3948, BreechesNoYes));
    this->patternNumber = patternNumber;
}

void ItemClass1322::upgradeParameters()
{
    if (patternNumber == TwoMiddlePattern) {
        outletCount = 4;
    } else {
        // A diameter and its extension are hidden as a pair, since readDimensions lets the
        // diameter alone decide for both.
        hideParameter(Outlet4Diameter);
        hideParameter(MainExtension + 4);
        outletCount = 3;
        if (patternNumber != OneMiddlePattern) {
            hideParameter(Outlet3Diameter);
            hideParameter(MainExtension + 3);
            outletCount = 2;
        }
    }
    for (int n = MainExtension; n <= MainExtension + 4; ++n)
        setParameterSpecialValue(n);
    // Each step raises the version as soon as its options are in, so a repeated call adds none
    // twice, and an item at version 2 gets just the two mark angles.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(FlushLeg, 0, 1124, BreechesNoYes));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(CrotchMarkAngle, 0, 0, 45, 108));
        addOption(new RangeOption(FirstHalfMarkAngle, 0, 0, 45, 4035));
        parameterSetVersion = 3;
    }
    if (patternNumber == NoFlushPattern)
        hideOption(FlushLeg);
}

void ItemClass1322::readDimensions()
{
    ensureCalculated();
    for (int n = 0; n < 5; ++n) {
        // A hidden outlet ends up with R = 0, and R > 0 is the test for an outlet's presence
        // everywhere below. Connector numbers are one above the array index.
        const bool shown = isParameterActive(n);
        D[n] = shown ? parameterValue(n) : 0;
        R[n] = D[n] * 0.5;
        E[n] = shown ? parameterOrConnectorValue(MainExtension + n, n + 1) : 0;
    }
    L = parameterValue(Length);
    S = parameterValue(Gap);
    A1 = parameterValue(Tilt1);
    A2 = parameterValue(Tilt2);
}

// Finds K1, leg 1's inner rim point at y = L, in one of three ways; all that lies to its right is
// then measured from K1. The working values must have been read before.
void ItemClass1322::placeOutletCentres()
{
    const Point3D O;
    // With a main of 200, leg 1 of 150 at 22.5 degrees and L = 300, the outer rim point is (-100,
    // 242.6) and K1 comes to (38.6, 300).
    if (isOptionActive(FlushLeg) && optionValue(FlushLeg) == 1) {
        // The outer side of leg 1 continues the main's side.
        C1 = Point3D(-R[0], L - D[1] * sind(A1), 0).polarXY(R[1], A1);
        K1 = C1.polarXY(R[1], A1);
    } else if (patternNumber == CentredLegPattern) {
        // The leg's axis starts at the main's centre. C1 lies R[1] * sin(A1) below L so that K1
        // comes up to y = L, and the cosine turns this height into a distance along the axis. The
        // tilt limit of 80 in checkDimensions keeps the divisor away from 0.
        C1 = O.polarXY((L - R[1] * sind(A1)) / cosd(A1), A1 + 90);
        K1 = C1.polarXY(R[1], A1);
    } else {
        // The distance of K1 to the left of x = 0. With S = 40 and middle outlets of 125, two give
        // 60 + 125 = 185, so their common gap is centred on x = 0; one gives 62.5 + 40 = 102.5 and
        // stands centred itself; none gives 20.
        const double e = R[3] > 0 && R[4] > 0 ? 1.5 * S + D[3]
                         : R[3] > 0 || R[4] > 0 ? std::max(R[3], R[4]) + S
                                                : 0.5 * S;
        K1 = Point3D(-e, L, 0);
        C1 = K1.polarXY(R[1], A1 + 180);
    }
    // J moves on to the right rim point of each middle outlet placed and stays at K1 without one.
    // Outlet 4 is therefore set from whatever stands left of it, and J to K2 is the last gap, the
    // one fillModel dimensions.
    J = K1;
    // From K1 to K2 there is one gap more than there are middle outlets: 250 + 120 = 370 for two
    // of 125 with S = 40, 125 + 80 = 205 for one, 40 for none.
    const double d = R[3] > 0 && R[4] > 0 ? D[3] + D[4] + 3 * S
                     : R[3] > 0 || R[4] > 0 ? std::max(D[3], D[4]) + 2 * S
                                            : S;
    K2 = K1.plusX(d);
    C2 = K2.polarXY(R[2], -A2);
    if (R[3] > 0) {
        G3 = K1.plusX(S);
        C3 = G3.plusX(R[3]);
        J = G3.plusX(D[3]);
    }
    if (R[4] > 0) {
        G4 = J.plusX(S);
        C4 = G4.plusX(R[4]);
        J = G4.plusX(D[4]);
    }
}

void ItemClass1322::buildRings(int n, std::vector<Point3D>& ringA, std::vector<Point3D>& ringB) const
{
    const Point3D O;
    const int m = middleCount();
    ringA = BreechesArc(R[1], A1, C1, n, 270, 90);
    if (R[3] > 0) {
        const std::vector<Point3D> arc = BreechesArc(R[3], 0, C3, n, 270, 90);
        ringA.insert(ringA.end(), arc.begin(), arc.end());
    }
    if (R[4] > 0) {
        const std::vector<Point3D> arc = BreechesArc(R[4], 0, C4, n, 270, 90);
        ringA.insert(ringA.end(), arc.begin(), arc.end());
    }
    const std::vector<Point3D> leg2 = BreechesArc(R[2], -A2, C2, n, 270, 90);
    ringA.insert(ringA.end(), leg2.begin(), leg2.end());
    // Ring B has to match ring A's (m + 2) * (n / 2 + 1) points. For n = 16 and one middle outlet,
    // ring A has 3 * 9 = 27 and ring B 5 for the left quarter, 1 + 2 * 8 = 17 at the top and 5 for
    // the right quarter.
    ringB = BreechesArc(R[0], 0, O, n, 270, 360);
    // Every crotch between the outlets fans to the main's top.
    ringB.insert(ringB.end(), size_t(m + (m + 1) * n / 2), O.plusZ(R[0]));
    const std::vector<Point3D> right = BreechesArc(R[0], 0, O, n, 0, 90);
    ringB.insert(ringB.end(), right.begin(), right.end());
}

// Returns the number of the first parameter out of range, or DimensionsValid. The lower limit for
// lengths is scaled to the unit in use; the tilt limits are plain degrees.
int ItemClass1322::checkDimensions(int)
{
    const double shortest = BreechesShortest * unitScale();
    for (int n = MainDiameter; n <= Gap; ++n)
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    for (int n : {Tilt1, Tilt2})
        if (!parameterInRange(n, 0, BreechesMostTilt))
            return n;
    for (int n = MainExtension; n <= MainExtension + 4; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

void ItemClass1322::developFlatPattern()
{
    readDimensions();
    placeOutletCentres();
    const int n = roundUpToMultiple(1, diameterRowValue(D[0]));
    std::vector<Point3D> ringA, ringB;
    buildRings(n, ringA, ringB);
    // Rings that do not match end the run here, with the parts reset and neither outline nor
    // markers added, because drawHalf indexes both rails by the same counts.
    resetParts(1);
    if (ringA.size() != ringB.size() || ringA.empty())
        return;
    const Rails rails = LayOutRails(ringA, ringB, 0, int(ringA.size()) - 1, RailSteps(), unitScale());
    drawHalf(1, n, rails.a, rails.b);
    drawHalf(2, n, rails.a, rails.b);
    const bool onPaths = optionValue(ExtensionsOnPaths) == 1;
    const int32_t texts[5] = {BreechesMainText, BreechesLeg1Text, BreechesLeg2Text, BreechesOutletText,
                              BreechesOutletText};
    // With the extensions on the end paths only the main end keeps its marker.
    for (int end = 0; end < (onPaths ? 1 : 5); ++end)
        addConnectorStrip(D[end], E[end], end + 1, DictionaryText(texts[end]), 0, BreechesStripMode);
}

// Draws one closed outline: the side seam at leg 1, rail A across outlets and crotches to leg 2,
// the other side seam, then rail B back. For n = 16, leg 1 is rail points 0 to 8, the first crotch
// the step from 8 to 9 and the next outlet 9 to 17. Half 2 uses the same rails and is mirrored
// once finished.
void ItemClass1322::drawHalf(int half, int n, const std::vector<Point3>& a, const std::vector<Point3>& b)
{
    const bool onPaths = optionValue(ExtensionsOnPaths) == 1;
    // The two options turn the marks opposite ways from square: 10 degrees in each gives 80 at the
    // crotches and 100 at the first half's ends. The second half's ends stay at 90.
    const double crotchMark = 90 - optionValue(CrotchMarkAngle);
    const double endMark = half == 1 ? optionValue(FirstHalfMarkAngle) + 90 : 90;
    // The database's marking setting for connector paths, only asked: the square marks at the seams' and
    // the ends' corners follow it, the angled ones are always drawn.
    const bool seamMarks = markEndIfEnabled(1, 1, 1) != 0;
    auto squareMarks = [&](bool atStart, bool atEnd) {
        if (seamMarks && atStart)
            markPathStart(90);
        if (seamMarks && atEnd)
            markPathEnd(90);
    };
    // A half whose side of seam 2 adds nothing is notched at its crotch, except beside an end whose
    // extension rides on its path.
    const bool notched = seamValue(2, half - 1) == 0;
    auto plain = [&](int end) { return notched && !(onPaths && E[end] > 0); };
    // plain takes an array index, bare a connector number, which is one higher. An absent middle
    // outlet passes on the flag of its left neighbour, so t4 stands for the outlet left of the
    // last crotch however many there are.
    const bool t1 = plain(1), t2 = plain(2);
    const bool t3 = R[3] > 0 ? plain(3) : t1;
    const bool t4 = R[4] > 0 ? plain(4) : t3;
    auto bare = [&](int end) { return connectorValue0(end) == 0; };
    const int crotches = 1 + middleCount();
    const int q = n / 4, arc = n / 2 + 1;
    const size_t last = a.size() - 1;
    // From where the pen is: a step too short to draw is taken up by the next one, not lost.
    auto lineTo = [&](const Point3& p) {
        double x = 0, y = 0;
        penPosition(x, y);
        lineBy(p.x - x, p.y - y);
    };
    // Expects the pen at rail[from] and works in both directions; equal indices draw nothing.
    auto along = [&](const std::vector<Point3>& rail, size_t from, size_t to) {
        const int step = to >= from ? 1 : -1;
        for (size_t i = from; i != to; i += step)
            lineTo(rail[i + step]);
    };
    beginPart();
    beginIsland(BreechesOuterIsland, 1);
    setPenPosition(b[0].x, b[0].y);
    // The side seam at leg 1: the halves take its two sides.
    useSeam(1, half != 1 ? 1 : 0, 1, 0);
    beginSeamPath(BreechesPathCode, BreechesLayer);
    lineTo(a[0]);
    squareMarks(true, true);
    finishPath();
    useEndConnector(2, 0, 1, 0);
    beginConnectorPath(BreechesPathCode, BreechesLayer);
    along(a, 0, size_t(q));
    addSectionSizedElement(0, BreechesRoundSection);
    along(a, size_t(q), size_t(n / 2));
    if (onPaths && E[1] != 0)
        setPathExtraAllowance(E[1]);
    squareMarks(true, false);
    markPathEnd(endMark);
    finishPath();
    for (int i = 0; i < crotches; ++i) {
        const size_t start = size_t(n / 2 + i * arc);
        const bool lastCrotch = i == crotches - 1;
        // x decides the notch at the crotch's left end, y at its right. With one middle outlet,
        // the last crotch has connector 4 on its left and leg 2's connector 3 on its right.
        const bool x = notched && (i == 0                 ? t1 && bare(2)
                                   : lastCrotch          ? t4 && bare(crotches == 1 ? 2 : crotches + 2)
                                                         : t3 && bare(4));
        const bool y = notched && (lastCrotch ? t2 && bare(3) : i == 0 ? t3 && bare(crotches != 1 ? 4 : 3)
                                                                       : t4 && bare(crotches == 2 ? 3 : 5));
        // A notch at either end makes the whole crotch a plain path; it is a seam path when both
        // ends go without.
        if (!x && !y) {
            useSeam(2, half != 1 ? 1 : 0, 1, 0);
            beginSeamPath(BreechesPathCode, BreechesLayer);
        } else {
            beginPath(BreechesPathCode, BreechesLayer);
        }
        if (x)
            addSectionSizedElement(0, BreechesRoundSection);
        along(a, start, start + 1);
        if (y)
            addSectionSizedElement(0, BreechesRoundSection);
        markPathEnds(crotchMark, crotchMark);
        finishPath();
        // The outlet to the right of this crotch: leg 2 after the last, else middle outlet 3 or 4.
        const int outlet = lastCrotch ? 2 : 3 + i;
        // The connectors do not follow the order along the rail: with two middle outlets they come
        // as 2, 4, 5, 3.
        useEndConnector(outlet + 1, 0, 1, 0);
        beginConnectorPath(BreechesPathCode, BreechesLayer);
        if (lastCrotch) {
            along(a, start + 1, start + 1 + size_t(q));
            addSectionSizedElement(0, BreechesRoundSection);
            along(a, start + 1 + size_t(q), start + size_t(arc));
        } else {
            along(a, start + 1, start + size_t(arc));
        }
        if (onPaths && E[outlet] != 0)
            setPathExtraAllowance(E[outlet]);
        markPathStart(endMark);
        if (!lastCrotch)
            markPathEnd(endMark);
        squareMarks(false, lastCrotch);
        finishPath();
    }
    // Half 1 took side 0 at leg 1 and takes side 1 here, half 2 the reverse, so the halves meet
    // with opposite sides at both side seams.
    useSeam(1, half == 1 ? 1 : 0, 1, 0);
    beginSeamPath(BreechesPathCode, BreechesLayer);
    lineTo(b[last]);
    squareMarks(true, true);
    finishPath();
    // The main end back along rail B, notched at its top, where the crotches meet.
    useEndConnector(1, 0, 1, 0);
    beginConnectorPath(BreechesPathCode, BreechesLayer);
    // Rail B's points from q to last - q all stem from the main's top, so the notch at q + 1 sits
    // there.
    along(b, last, size_t(q) + 1);
    addSectionSizedElement(0, BreechesRoundSection);
    along(b, size_t(q) + 1, 0);
    if (onPaths && E[0] != 0)
        setPathExtraAllowance(E[0]);
    squareMarks(true, true);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
    if (half == 2)
        mirrorPart(-1, 0);
}

void ItemClass1322::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    placeOutletCentres();
    const int h = roundUpToMultiple(1, segmentSetting());
    std::vector<Point3D> ringA, ringB;
    buildRings(h, ringA, ringB);
    // The upper half's triangles and their mirror images below; a crotch's fans meet in the main's top, so
    // their triangles of no area are left out.
    const double tiny = 1e-9 * std::max(1.0, D[0]) * std::max(1.0, D[0]);
    // The cross product's length is twice the area; for a main of 200 the limit is 0.00004.
    // Negating z gives the lower half because the end centres lie at z = 0.
    auto triangle = [&](const Point3D& p, const Point3D& q, const Point3D& r) {
        const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z, vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        if (std::sqrt(cx * cx + cy * cy + cz * cz) <= tiny)
            return;
        model->addTriangle(p, q, r, 15, 15);
        model->addTriangle(Point3D(p.x, p.y, -p.z), Point3D(q.x, q.y, -q.z), Point3D(r.x, r.y, -r.z), 15, 15);
    };
    // Each four-sided piece is split from ringB[i] to ringA[i + 1]. While ring B rests at the top
    // the second triangle vanishes and the first ones form the fan, including the flat triangle
    // between two neighbouring outlets.
    for (size_t i = 0; i + 1 < ringA.size() && i + 1 < ringB.size(); ++i) {
        triangle(ringA[i], ringA[i + 1], ringB[i]);
        triangle(ringB[i], ringA[i + 1], ringB[i + 1]);
    }
    const Point3D O;
    const Point3D centres[5] = {O, C1, C2, C3, C4};
    const double angles[5] = {180, A1, -A2, 0, 0};
    // The test on R also keeps out a middle outlet whose centre placeOutletCentres did not set.
    for (int end = 0; end < 5; ++end)
        if (R[end] > 0 && E[end] > 0)
            model->addRoundRun(E[end], centres[end], D[end], angles[end], h, BreechesLoft, BreechesRunSwap, 0,
                               end + 1, 0);
    // The second pass gets the surface and the end runs but no dimensions, connector texts or
    // helper lines.
    if (secondPass)
        return;
    for (int end = 0; end < 5; ++end)
        if (R[end] > 0) {
            model->annotateDimension(end, centres[end], BreechesPlacement, 0, 0);
            model->annotateConnector(centres[end], BreechesPlacement, 0, 0, 0);
        }
    model->addLine(O, O.plusY(L), 2, 9);
    model->annotateDimension(Length, O.plusY(L / 2), BreechesPlacement, 0, 0);
    model->annotateDimension(Gap, J.scaled(0.5).plusPoint(K2.scaled(0.5)), BreechesPlacement, 0, 0);
    if (patternNumber == CentredLegPattern)
        model->addLine(O, C1, 2, 9);
}

void ItemClass1322::declareConnectors()
{
    // Read from the pattern number, not from outletCount, so the result does not depend on
    // upgradeParameters having run.
    const int ends = patternNumber == TwoMiddlePattern ? 5 : patternNumber == OneMiddlePattern ? 4 : 3;
    for (int end = 0; end < ends; ++end)
        declareConnector(end, end, BreechesRoundSection, -1, "", 1);
    // The order of declaration gives the numbers drawHalf passes to useSeam: 1 the side seams, 2
    // the crotches.
    declareSeam(0, 4, "");
    declareSeam(0, 4, "");
}
