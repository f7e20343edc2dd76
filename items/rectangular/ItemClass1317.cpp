/*
 * Develops the flat pattern and builds the 3D model of a transition from a large rectangle up to a
 * cap rectangle, with curved corner edges. Both routes start with readDimensions, which turns the
 * parameters into the working fields, and then call buildArcs, which derives the four corner arcs
 * from them. Panels or surfaces are drawn from pairs of these arcs, and deleteArcs frees them.
 * buildArcs must therefore follow readDimensions, and drawPanel needs the arcs before they are
 * freed.
 */
#include "items/rectangular/ItemClass1317.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RectangularPlate.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Each list ends with -1, and an entry's position is the index readDimensions gets from
// parameterSpecialIndex: in the depth list 0, 1 and 2 match the three constants below.
const int32_t CapAcrossWidthNames[] = {837, -1};
const int32_t CapAcrossDepthNames[] = {1121, 1122, 837, -1};
// Special values of the cap's place across the depth.
constexpr int CapAtFirstSide = 0, CapAtSecondSide = 1, CapInMiddle = 2;
// An included angle of 0 is taken as this: practically straight edges.
constexpr double StraightArcAngle = 0.0001;
constexpr double HoodArcTolerance = 0.01;
// The spigot's text of the part marker and the shortest spigot the model shows, in unit scales.
constexpr int32_t SpigotMessage = 1380;
constexpr double ShortestSpigot = 0.2;
constexpr int SpigotMarkerKind = 2;

} // namespace

ItemClass1317::ItemClass1317(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The entries follow the order of the Dimension enum, so 730 and 510 are the default W1 and
    // D1, and 365 and 255 put the cap's centre in the middle of both.
    addDimensions({{2, 730}, {1329, 510}, {0, 180}, {1330, 180}, {194, 140}, {197, 350}, {212, 365}, {213, 255},
                   {5, 70}, {1380, 0}, {3, 60, UnitKindPlain}});
    this->patternNumber = patternNumber;
}

ItemClass1317::~ItemClass1317()
{
    deleteArcs();
}

void ItemClass1317::upgradeParameters()
{
    if (Parameter* p = parameter(CapAcrossWidth))
        p->setSpecialValues(CapAcrossWidthNames);
    if (Parameter* p = parameter(CapAcrossDepth))
        p->setSpecialValues(CapAcrossDepthNames);
}

void ItemClass1317::readDimensions()
{
    ensureCalculated();
    W1 = parameterValue(LargeWidth);
    D1 = parameterValue(LargeDepth);
    W2 = parameterValue(CapWidth);
    D2 = parameterValue(CapDepth);
    spigot = parameterValue(SpigotDiameter);
    L = parameterValue(Height);
    collar = parameterValue(Collar);
    spigotLength = parameterValue(SpigotLength);
    capW = parameterSpecialIndex(CapAcrossWidth) == 0 ? W1 / 2 : parameterValue(CapAcrossWidth);
    switch (parameterSpecialIndex(CapAcrossDepth)) {
    case CapAtFirstSide:
        capD = D2 / 2;
        break;
    case CapAtSecondSide:
        capD = D1 - D2 / 2;
        break;
    case CapInMiddle:
        capD = D1 / 2;
        break;
    default:
        capD = parameterValue(CapAcrossDepth);
        break;
    }
    setParameterFallback(CapAcrossWidth, capW);
    setParameterFallback(CapAcrossDepth, capD);
    // With the defaults capW is 365 and capD 255, so nearW = 365 - 90 = 275 and nearD = 255 - 90 =
    // 165. The margins and the cap add up to the large end: nearW + W2 + farW = W1.
    nearD = capD - D2 / 2;
    farD = D1 - nearD - D2;
    nearW = capW - W2 / 2;
    farW = W1 - nearW - W2;
}

// Returns the index of the first dimension found wrong, or DimensionsValid. readDimensions runs
// before the margin tests because they use the fields it sets.
int ItemClass1317::checkDimensions(int)
{
    for (int n : {int(LargeWidth), int(LargeDepth), int(Height)})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {int(CapWidth), int(CapDepth), int(SpigotDiameter), int(Collar), int(SpigotLength)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    if (!parameterInRange(ArcAngle, 0, 90))
        return ArcAngle;
    readDimensions();
    // The width margins must be positive, while a depth margin may be zero: with D2 = 180 the
    // first special place gives capD = 90 and nearD = 0, which passes.
    if (nearW <= 0 || farW <= 0)
        return CapAcrossWidth;
    if (nearD < 0 || farD < 0)
        return CapAcrossDepth;
    if (spigot > D2 || spigot > W2)
        return SpigotDiameter;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Corners and arcs: x across the width, up y to the cap, the depth towards -z

void ItemClass1317::cornerPoints(Point3D (&large)[4], Point3D (&cap)[4]) const
{
    large[ArcA] = Point3D(0, 0, 0);
    large[ArcB] = Point3D(0, 0, -D1);
    large[ArcC] = Point3D(W1, 0, 0);
    large[ArcD] = Point3D(W1, 0, -D1);
    cap[ArcA] = Point3D(nearW, L, -nearD);
    cap[ArcB] = cap[ArcA].minusZ(D2);
    cap[ArcC] = cap[ArcA].plusX(W2);
    cap[ArcD] = cap[ArcC].minusZ(D2);
}

Def3DArc2* ItemClass1317::arcThrough(const Point3D& P, const Point3D& Q, double angle, bool mirrored) const
{
    // The chord, the radius and the centre in the plane of the cap corner; the chord leaves Q at t.
    const double chord = Length3(P.x - Q.x, P.y - Q.y, 0);
    // Half the chord subtends half the angle at the centre. At 60 degrees sin 30 is 0.5, so R
    // equals the chord; an angle of exactly 0 would divide by zero, which is why buildArcs
    // replaces it.
    const double R = (chord / 2) / sind(angle / 2);
    // t is the direction from Q to P; P lies above Q, so an arccosine between 0 and 180 degrees is
    // enough. By default corner A steps 275 across and 350 up, a chord of about 445 with t about
    // 51.8.
    const double t = arccosd(P.x - Q.x, chord, false, HoodArcTolerance);
    // The chord and the two radii form an isosceles triangle, and e is its angle at Q: 60 for an
    // arc of 60 degrees.
    const double e = (180 - angle) / 2;
    // Both sides' arcs bend the same way seen from the hood: the second side's centre lies on the other
    // side of its chord.
    const double s = mirrored ? t - e : t + e;
    const Point3D centre = Point3D(Q.x, Q.y, P.z).polarXY(R, s);
    // The direction from the centre back to Q. In the example s = 111.8, so Q is seen at 291.8 and
    // P at 351.8.
    const double atQ = s + 180;
    if (!mirrored)
        return new Def3DArc2(centre, Q, P, R, atQ, atQ + angle, 0, segments, 0);
    // This sweep starts at P, so the arc is then reversed to run from Q to P like the unmirrored
    // ones; drawPanel relies on each arc running from the large end to the cap.
    auto* arc = new Def3DArc2(centre, P, Q, R, atQ - angle, atQ, 0, segments, 0);
    arc->reverse(0);
    return arc;
}

void ItemClass1317::buildArcs(bool forModel)
{
    deleteArcs();
    Point3D large[4], cap[4];
    cornerPoints(large, cap);
    // Set before the loop because arcThrough reads segments.
    segments = std::max(1, forModel ? segmentSetting() : patternSegmentSetting());
    const double angle = parameterValue(ArcAngle) == 0 ? StraightArcAngle : parameterValue(ArcAngle);
    for (int i = ArcA; i <= ArcD; ++i)
        arcs[i] = arcThrough(cap[i], large[i], angle, i >= ArcC);
}

void ItemClass1317::deleteArcs()
{
    // Each pointer is cleared after its delete, so a repeated call, as from buildArcs or the
    // destructor, does not free an arc twice.
    for (Def3DArc2*& arc : arcs) {
        delete arc;
        arc = nullptr;
    }
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1317::drawPanel(const Def3DArc2& first, const Def3DArc2& second, bool depthPanel, bool mirror)
{
    // Each segment keeps its true length: its run across the panel is its step in z (depth panels) or x
    // (width panels), its rise the rest.
    auto step = [&](const Def3DLine& segment, double sign) {
        const double dx = segment.to.x - segment.from.x, dy = segment.to.y - segment.from.y;
        const double dz = segment.to.z - segment.from.z;
        if (depthPanel)
            lineBy(sign * dz, sign * std::sqrt(dx * dx + dy * dy));
        else
            lineBy(sign * dx, sign * std::sqrt(dy * dy + dz * dz));
    };
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    // The outline climbs the second arc, crosses the cap edge and comes down the first arc, read
    // backwards with its steps negated. For a depth panel the runs add up to farD + D2 + nearD =
    // D1.
    for (const Def3DLine* segment : second.segments)
        step(*segment, 1);
    finishPath();
    beginPath(1, 0);
    lineByPolar(depthPanel ? D2 : W2, 0);
    finishPath();
    beginPath(1, 0);
    for (int i = first.segments.count() - 1; i >= 0; --i)
        step(*first.segments.at(i), -1);
    finishPath();
    // The collar, and the large end back to the start. With the cap off the middle the two curved edges
    // differ in length; the large end then closes on the start rather than leave the outline open.
    beginPath(1, 0);
    lineByPolar(collar, 270);
    // Measured from the actual pen position, the next line ends at x = 0, one collar below the
    // start, and the last collar edge then closes on the origin.
    double x = 0, y = 0;
    penPosition(x, y);
    lineBy(-x, -collar - y);
    lineByPolar(collar, 90);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
    if (mirror)
        mirrorPart(-1, 0);
}

void ItemClass1317::developFlatPattern()
{
    readDimensions();
    buildArcs(false);
    resetParts(1);
    setTitle(1115);
    drawPanel(*arcs[ArcA], *arcs[ArcB], true, false);
    setTitle(1114);
    drawPanel(*arcs[ArcC], *arcs[ArcD], true, true);
    setTitle(1112);
    drawPanel(*arcs[ArcC], *arcs[ArcA], false, false);
    setTitle(1113);
    drawPanel(*arcs[ArcD], *arcs[ArcB], false, true);
    deleteArcs();
    // A cap of zero width or depth passes checkDimensions but gets no plate.
    if (W2 != 0 && D2 != 0) {
        RectangularPlate cap(this, W2, D2, nullptr, 0, 0, 1, nullptr);
        cap.developFlatPattern();
        if (spigot > 0 && cap.drawCircleHole(spigot / 2, 0, 1, 0)) {
            std::unique_ptr<Island> hole(cap.takeLooseIsland());
            cap.placeIsland(hole.get(), W2 / 2, -D2 / 2);
        }
        cap.copyPiecesToOwner();
    }
    addConnectorStrip(spigot, spigotLength, 0, DictionaryText(SpigotMessage), 0, SpigotMarkerKind);
}

// ------------------------------------------------------------------------------------------------
// Model

void ItemClass1317::fillModel(Pattern3d* model)
{
    readDimensions();
    buildArcs(true);
    Point3D large[4], cap[4];
    cornerPoints(large, cap);
    // One surface for each side panel, from the same pairs that developFlatPattern draws.
    const int pairs[4][2] = {{ArcA, ArcB}, {ArcC, ArcD}, {ArcA, ArcC}, {ArcB, ArcD}};
    for (const auto& pair : pairs)
        model->joinRings(*arcs[pair[0]], *arcs[pair[1]], 10, 0, 0, 0, 0, 1);
    deleteArcs();
    // The corners go round the cap in order; A, B, C, D in turn would cross the quad over itself.
    addSolidQuad(*model, cap[ArcA], cap[ArcC], cap[ArcD], cap[ArcB], 15);
    model->addRectangularRun(collar, Point3D(W1 / 2, 0, -D1 / 2), W1, D1, 180, 3, 0, 0, 0, 0);
    const Point3D capCentre(nearW + W2 / 2, L, -nearD - D2 / 2);
    if (spigot > 0)
        model->addRoundRun(std::max(spigotLength, ShortestSpigot * unitScale()), capCentre, spigot, 0,
                           patternSegmentSetting(), 3, 0, 0, 0, 0);
    model->annotateDimension(LargeWidth, midpoint(large[ArcA], large[ArcC]), AllViews, 0, 0);
    model->annotateDimension(LargeDepth, midpoint(large[ArcC], large[ArcD]), AllViews, 0, 0);
    model->annotateDimension(CapWidth, midpoint(cap[ArcA], cap[ArcC]), AllViews, 0, 0);
    model->annotateDimension(CapDepth, midpoint(cap[ArcC], cap[ArcD]), AllViews, 0, 0);
    model->annotateDimension(SpigotDiameter, capCentre, AllViews, 0, 0);
    // Guide lines for the height and the cap's place.
    const Point3D foot(capCentre.x, 0, capCentre.z);
    model->addLine(foot, capCentre, AllViews, StyleModelLine);
    model->annotateDimension(Height, midpoint(foot, capCentre), AllViews, 0, 0);
    // This line and the next one below run from the x = 0 and z = 0 edges of the large end to the
    // foot, so their lengths are capW and capD.
    model->addLine(Point3D(0, 0, foot.z), foot, AllViews, StyleModelLine);
    model->annotateDimension(CapAcrossWidth, Point3D(foot.x / 2, 0, foot.z), AllViews, 0, 0);
    model->addLine(Point3D(foot.x, 0, 0), foot, AllViews, StyleModelLine);
    model->annotateDimension(CapAcrossDepth, Point3D(foot.x, 0, foot.z / 2), AllViews, 0, 0);
    model->annotateDimension(ArcAngle, midpoint(large[ArcA], cap[ArcA]), AllViews, 0, 0);
}
