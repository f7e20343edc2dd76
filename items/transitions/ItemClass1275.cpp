/*
 * Develops and models a flat casing with a half-disc at one end, straight sides and a pointed or
 * square other end: two faces joined by a wrapper round the edge. readDimensions fills the working
 * values that drawing and modelling share. developFlatPattern draws the faces with drawFace, then
 * the wrapper in strips with drawWrapperStrip, whose lengths and edge flags have to match the
 * faces. Both drawing methods share a remembered connector type, stored by useConnectorType and
 * applied by beginConnectorTypePath. fillModel builds the shape in 3D, with the steepness of the
 * point capped.
 */
#include "items/transitions/ItemClass1275.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace half_round {

const int32_t EdgeFlagChoices[] = {38, 1352, 1353, -1};
// The place in the list is the option value, and -1 ends the list: value 1 sets flagA, 2 sets
// flagB, and the fourth entry, value 3, sets both.
const int32_t AllEdgeFlagChoices[] = {38, 1352, 1353, 2601, -1};
const int32_t DiameterEdgeChoices[] = {1189, 1191, -1};
const int32_t CrossEdgeChoices[] = {65, 1352, 1353, -1};
const int32_t NoSplitValues[] = {65, -1};
constexpr int SquareEndPattern = 368;
constexpr int NotGiven = 0;
// The model's point is never steeper than this.
constexpr double SteepestModelPoint = 75;
// The seam strip that marks a split in the model.
constexpr double SeamStripWidth = 0.2;
constexpr int HalfRoundClockwise = 1;
// A split part narrower than this (in unit scales) would be no part: the builder's shortest stroke.
constexpr double ShortestPartWidth = 0.0004;
constexpr int HalfRoundCutLayer = 0;
constexpr int HalfRoundLeftSide = 1;
// Titles of the parts and strips.
enum : int32_t {
    NearDisc = 2818,
    FarDisc = 2820,
    NearRectangle = 2817,
    FarRectangle = 2819,
    NearFirst = 2812,
    FarFirst = 2810,
    NearSecond = 2813,
    FarSecond = 2815,
    DiscStrip = 1518,
    SideStrip = 1519,
    FirstStrip = 2800,
    SecondStrip = 2802
};
// Faces of a prism by their build bits: the quad itself, its copy, and the sides along its edges.
enum : int { PrismTop = 1, PrismBottom = 2, SideT3T0 = 4, SideT1T2 = 16, SideT2T3 = 32 };

Point3D RoundEndPoint(double x, double y, double z)
{
    return Point3D(x, y, z);
}

} // namespace half_round

ItemClass1275::ItemClass1275(int32_t patternNumber)
{
    using namespace half_round;
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Radius, 200, 69, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Straight, 200, 197, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth, 200, 120, UnitKindLength)));
    addParameter(new Parameter(PointAngle, 5, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(SplitPosition, SpecialValueBase, 2804, UnitKindLength)));
    // The list holds one special value, at index 0, which readDimensions takes as no split.
    setParameterSpecialValues(SplitPosition, NoSplitValues);
    addOption(new ChoiceOption(EdgeFlags, 0, 2806, EdgeFlagChoices));
    addOption(new ChoiceOption(DiameterEdge, 0, 132, DiameterEdgeChoices));
    addOption(new RangeOption(NotchSize, 0, -1, 1000, 59), 2);
    addOption(new RangeOption(NotchValue, 30, -1, 180, 61));
    this->patternNumber = patternNumber;
}

void ItemClass1275::upgradeParameters()
{
    using namespace half_round;
    // The constructor doesn't add CrossEdgeConnectors, so drawWrapperStrip, which reads it,
    // depends on this method having run. Storing version 2 keeps a repeated call from adding the
    // option again.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(CrossEdgeConnectors, 0, 3727, CrossEdgeChoices));
        parameterSetVersion = 2;
    }
    if (patternNumber == SquareEndPattern)
        hideParameter(PointAngle);
    // Stays outside the version test because the constructor's list stops at value 2.
    setOptionChoices(EdgeFlags, AllEdgeFlagChoices);
}

void ItemClass1275::readDimensions()
{
    using namespace half_round;
    ensureCalculated();
    R = parameterValue(Radius);
    S = parameterValue(Straight);
    angle = parameterValue(PointAngle);
    D = parameterValue(Depth);
    // split is -1 for none, otherwise the distance across the width, held to 2R at most: with R =
    // 100 an entry of 250 becomes 200. A point overrides the entry, and drawFace depends on that
    // for its slant.
    if (parameterSpecialIndex(SplitPosition) == NotGiven)
        split = -1;
    else if (angle > 0)
        split = R;   // the split falls on the point
    else
        split = std::min(parameterValue(SplitPosition), 2 * R);
    setParameterFallback(SplitPosition, split);
    const int flags = int(optionValue(EdgeFlags));
    flagA = flags == 1 || flags == 3;
    flagB = flags == 2 || flags == 3;
    // True puts the connector of the joint on the diameter on the rectangle, false on the
    // half-disc.
    edgeFlag = optionValue(DiameterEdge) != 1;
    notchSize = optionValue(NotchSize);
    notchValue = optionValue(NotchValue);
}

// Returns the first dimension out of range. It tests the parameters themselves and so needs no
// earlier readDimensions; the split isn't tested, as readDimensions limits it.
int ItemClass1275::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(Radius, u, NoUpperLimit()))
        return Radius;
    if (!parameterInRange(Straight, 0, NoUpperLimit()))
        return Straight;
    if (!parameterInRange(Depth, u, NoUpperLimit()))
        return Depth;
    // The tangent grows without bound towards 90 degrees: at 80 degrees and R = 100 the point
    // already stands out by 567.
    if (!parameterInRange(PointAngle, 0, 80))
        return PointAngle;
    return DimensionsValid;
}

void ItemClass1275::declareConnectors()
{
    declareConnector(0, 0, 1, -1, "", 1);
    declareSeam(0, 0, "");
}

// Stores the type without applying it. It stays in force for later paths and parts until the next
// call.
void ItemClass1275::useConnectorType(int n, int end, int allowance, int selector)
{
    connectorType[0] = n;
    connectorType[1] = end;
    connectorType[2] = allowance;
    connectorType[3] = selector;
}

void ItemClass1275::beginConnectorTypePath()
{
    using namespace half_round;
    // An edge drawn meanwhile chose its own connector: the path takes the type chosen last.
    useEndConnector(connectorType[0], connectorType[1], connectorType[2], connectorType[3]);
    beginConnectorPath(HalfRoundLeftSide, HalfRoundCutLayer);
}

// Closes a face part begun by drawFace. Mirroring comes last because the part is looked up as the
// final entry of parts, where it is expected after finishPart.
void ItemClass1275::finishFacePart(int32_t title, double partAngle, bool mirror)
{
    finishIsland(1, 0);
    setTitle(title);
    setPartAngle(partAngle);
    finishPart(1, 0);
    if (mirror)
        if (Part* part = parts.at(parts.count() - 1))
            part->mirror(Point3(0, 0), false);
}

// Draws the half-disc and the one or two straight-sided parts of a face. The far face uses the
// same strokes as the near one and is mirrored part by part, so a change of outline reaches both.
void ItemClass1275::drawFace(bool nearFace)
{
    using namespace half_round;
    // How far the point stands out beyond the straight sides: 5 degrees and R = 100 give 8.75, a
    // square end gives 0.
    const double q = tand(angle) * R;
    const int E = edgeFlag, notE = !edgeFlag;
    const bool mirror = !nearFace;

    // The half-disc, its diameter against the rectangle.
    useConnectorType(1, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorTypePath();
    arcBy(R, 0, 180, HalfRoundClockwise);
    finishPath();
    // The disc and the rectangle meet on this edge. It takes notE here and E on the rectangle, so
    // one of the two sides has the connector, not both.
    drawConnectorEdgeIf(2 * R, 0, 1, 0, 0, 0, notE, notE, notE);
    finishFacePart(nearFace ? NearDisc : FarDisc, 0, mirror);

    if (split <= 0) {
        beginPart();
        beginIsland(IslandOuter, 1);
        // The strokes return to the start: down 2R, left S, out and back by q in two strokes of
        // height R, right S. At angle 0 the two middle strokes lie in line and form the square
        // end.
        drawConnectorEdgeIf(2 * R, 270, 1, 0, 0, 1, E, E, E);
        beginConnectorTypePath();
        lineBy(-S, 0);
        addMarkElement(0);
        lineBy(-q, R);
        addMarkElement(0);
        lineBy(q, R);
        addMarkElement(0);
        lineBy(S, 0);
        finishPath();
        finishFacePart(nearFace ? NearRectangle : FarRectangle, 90, mirror);
        return;
    }
    // Split across at p: the part on the diameter's first p, and the rest. A split at the far side leaves
    // nothing on one side: that part is not drawn (its strip still wraps the side it would have had).
    const double p = split, shortest = ShortestPartWidth * unitScale();
    if (p > shortest) {
        beginPart();
        beginIsland(IslandOuter, 1);
        drawConnectorEdgeIf(p, 270, 1, 0, 0, 1, E, E, 0);
        if (flagA)
            addMarkElement(0);
        // The cut along the split takes flagA on this part and flagB on the other, so the edge
        // option decides which side has the connector.
        drawConnectorEdgeIf(q + S, 180, 1, 0, 0, 1, flagA, 0, flagA);
        beginConnectorTypePath();
        // A slant of q over p has the right angle because readDimensions makes p equal to R
        // whenever there is a point. With a free p the slope would be wrong.
        lineBy(q, p);
        addMarkElement(0);
        lineBy(S, 0);
        finishPath();
        finishFacePart(nearFace ? NearFirst : FarFirst, 90, mirror);
    }
    // A split held at 2R makes this width 0, and the part is left out.
    if (2 * R - p > shortest) {
        beginPart();
        beginIsland(IslandOuter, 1);
        drawConnectorEdgeIf(2 * R - p, 270, 1, 0, 0, 1, E, 0, E);
        beginConnectorTypePath();
        lineBy(-S, 0);
        addMarkElement(0);
        lineBy(-q, 2 * R - p);
        finishPath();
        // The cut closes the outline: the path has ended level with the start and q + S to its
        // left.
        drawConnectorEdgeIf(q + S, 0, 1, 0, 0, 1, flagB, flagB, 0);
        if (flagB)
            addMarkElement(0);
        finishFacePart(nearFace ? NearSecond : FarSecond, 90, mirror);
    }
}

// Draws one strip, D wide and u + x + v long, where x runs round the disc or the end and u and v
// along the straight sides. FirstStrip has no v and SecondStrip no u. For a square end with S =
// 200, R = 100 and a split at 60 they measure 260 and 340, together the 600 of an unsplit
// SideStrip.
void ItemClass1275::drawWrapperStrip(double x, double straight, bool middleNotch, int32_t title)
{
    using namespace half_round;
    const double u = title == SecondStrip ? 0 : straight;
    const double v = title == FirstStrip ? 0 : straight;
    const int w = int(optionValue(CrossEdgeConnectors));
    const bool E = edgeFlag != 0;
    bool start = false, farEnd = false;
    // Where the disc strip meets the side strips, edgeFlag decides which of them has the
    // connector, as on the faces. On top of that, w = 1 adds one at the start of the disc strip
    // and w = 2 one at the far end of the side or second strip.
    switch (title) {
    case DiscStrip:
        start = !E || w == 1;
        farEnd = !E;
        break;
    case SideStrip:
        start = E;
        farEnd = E || w == 2;
        break;
    case FirstStrip:
        start = E;
        farEnd = flagA != 0;
        break;
    // SecondStrip starts at the split with flagB, where FirstStrip ends with flagA, matching the
    // cut edges in drawFace.
    default:
        start = flagB != 0;
        farEnd = E || w == 2;
        break;
    }
    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdgeIf(D, 0, 1, 1, 1, 1, start, start, start);
    beginConnectorTypePath();
    // A stretch of length 0 is skipped together with its notch; DiscStrip comes with straight = 0
    // and so gets no notch at its corners.
    if (u > 0) {
        lineBy(0, -u);
        addNotch(notchSize, notchValue);
    }
    lineBy(0, -x / 2);
    if (middleNotch)
        addNotch(notchSize, notchValue);
    lineBy(0, -x / 2);
    if (v > 0) {
        addNotch(notchSize, notchValue);
        lineBy(0, -v);
    }
    finishPath();
    drawConnectorEdgeIf(D, 180, 1, 1, 1, 1, farEnd, farEnd, farEnd);
    beginConnectorTypePath();
    // The second long side runs back in reverse, v before u, so that its notches stand opposite
    // those of the first.
    if (v > 0) {
        lineBy(0, v);
        addNotch(notchSize, notchValue);
    }
    lineBy(0, x / 2);
    if (middleNotch)
        addNotch(notchSize, notchValue);
    lineBy(0, x / 2);
    if (u > 0) {
        addNotch(notchSize, notchValue);
        lineBy(0, u);
    }
    finishPath();
    finishIsland(1, 0);
    setTitle(title);
    setPartAngle(90);
    finishPart(1, 0);
}

void ItemClass1275::developFlatPattern()
{
    using namespace half_round;
    readDimensions();
    const double q = tand(angle) * R;
    // The length of the half-circle that the disc strip wraps: 314.16 for R = 100.
    const double h = Pi * R;
    useEndConnector(1, 0, 1, 0);
    resetParts(1);
    drawFace(true);
    drawFace(false);
    // One wrapper for both faces: round the half-disc, and along the sides and the end.
    useConnectorType(1, 1, 1, 0);
    // One slanted half of the end: 100.38 at 5 degrees and R = 100. On a square end d equals R, so
    // 2 * d is the full width.
    const double d = std::hypot(q, R);
    drawWrapperStrip(h, 0, false, DiscStrip);
    if (split <= 0) {
        drawWrapperStrip(2 * d, S, true, SideStrip);
    } else if (q > 0) {
        // With a point the split lies on the tip and both strips wrap the same d; on a square end
        // they divide 2R at the split.
        drawWrapperStrip(d, S, false, FirstStrip);
        drawWrapperStrip(d, S, false, SecondStrip);
    } else {
        drawWrapperStrip(split, S, false, FirstStrip);
        drawWrapperStrip(2 * R - split, S, false, SecondStrip);
    }
}

void ItemClass1275::fillModel(Pattern3d* model)
{
    using namespace half_round;
    readDimensions();
    if (!model)
        return;
    // At least one step per quarter keeps the division below from zero, and the first and last
    // quads distinct.
    const int n = std::max(segmentSetting(), 1);
    const double step = 90.0 / n;
    // For an angle of 80 and R = 100 the model's point stands out by 373, while the flat pattern
    // keeps 567.
    const double q = tand(std::min(angle, SteepestModelPoint)) * R;

    // The half-disc of both faces and the wrapper between them, in 2n steps from (R, 0) round to (-R, 0).
    const Point3D centreNear = RoundEndPoint(0, 0, 0), centreFar = RoundEndPoint(0, 0, D);
    for (int k = 0; k < 2 * n; ++k) {
        const double from = k * step, to = (k + 1) * step;
        const double x0 = R * cosd(from), y0 = -R * sind(from), x1 = R * cosd(to), y1 = -R * sind(to);
        const bool first = k == 0, last = k == 2 * n - 1;
        // The end quads get an extra flag: with n = 2, disc runs 9, 1, 1, 3 and wrapper 13, 5, 5,
        // 7.
        const int disc = (first ? 9 : 1) + (last ? 2 : 0);
        const int wrapper = (first ? 13 : 5) + (last ? 2 : 0);
        // The centre is passed twice, which folds the quad into a triangle.
        model->addQuadFace(RoundEndPoint(x0, y0, 0), RoundEndPoint(x1, y1, 0), centreNear, centreNear, disc, -1, 0, 0);
        model->addQuadFace(RoundEndPoint(x0, y0, D), RoundEndPoint(x1, y1, D), centreFar, centreFar, disc, -1, 0, 0);
        model->addQuadFace(RoundEndPoint(x0, y0, 0), RoundEndPoint(x1, y1, 0), RoundEndPoint(x1, y1, D),
                           RoundEndPoint(x0, y0, D), wrapper, -1, 0, 0);
    }

    // The straight, from z = 0 up to the depth: a pointed end in two halves, a square end in one.
    if (q > 0) {
        // The sides of the two halves that meet on x = 0 are left out of both masks, as they lie
        // inside the body.
        model->addPrism(Point3(-R, 0), Point3(0, 0), Point3(0, S + q), Point3(-R, S), -D, SideT3T0 | SideT2T3,
                        PrismTop | PrismBottom | SideT3T0 | SideT2T3);
        model->addPrism(Point3(0, 0), Point3(R, 0), Point3(R, S), Point3(0, S + q), -D, SideT1T2 | SideT2T3,
                        PrismTop | PrismBottom | SideT1T2 | SideT2T3);
    } else {
        model->addPrism(Point3(-R, 0), Point3(R, 0), Point3(R, S), Point3(-R, S), -D, SideT3T0 | SideT1T2 | SideT2T3,
                        PrismTop | PrismBottom | SideT3T0 | SideT1T2 | SideT2T3);
    }
    if (split > 0) {
        // A pointed end is always split on its point: the strip runs up to the tip.
        const double x = R - split, half = SeamStripWidth / 2, tip = S + q;
        // The split counts from the side at x = R, so R = 100 and split = 60 centre the strip on x
        // = 40.
        const int seam = PrismTop | PrismBottom | SideT2T3;
        model->addPrism(Point3(x - half, 0), Point3(x + half, 0), Point3(x + half, tip), Point3(x - half, tip), -D,
                        seam, seam);
    }

    const int viewAll = 9, besideStraight = 27, acrossDepth = 54, lineStyle = 9, lineView = 2;
    // At 315 degrees the line runs into the half-disc, which lies at negative y; the radius label
    // sits halfway along it.
    model->addLine(centreNear, RoundEndPoint(R * cosd(315), R * sind(315), 0), lineView, lineStyle);
    model->annotateDimension(Radius, RoundEndPoint(R / 2 * cosd(315), R / 2 * sind(315), 0), viewAll, 0, 0);
    model->annotateDimension(Straight, RoundEndPoint(R, S / 2, 0), besideStraight, 0, 0);
    model->annotateDimension(Depth, RoundEndPoint(R, 0, D / 2), acrossDepth, 0, 0);
    // The label goes midway between the side at x = R and the split; -1, no split, gets none.
    if (split >= 0)
        model->annotateDimension(SplitPosition, RoundEndPoint(R - split / 2, S, 0), viewAll, 0, 0);
}
