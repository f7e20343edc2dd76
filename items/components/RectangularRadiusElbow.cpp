/*
 * Turns the sizes of a curved rectangular elbow into four flat pieces (two cheeks, a throat strip
 * and a heel strip) or into a 3D model. The constructor derives the heel from the throat;
 * applyAllowances then adjusts the lengths for the connectors, and buildPoints derives the
 * straights, the heel length and its midpoint from them, so it has to follow every change of a
 * collar or extension. Cheeks and model both take their corner points from face, while the strips
 * use the derived lengths directly. The heights of the two faces change linearly from end 1 to end
 * 2, which keeps strip edges and cheek edges in step.
 */
#include "items/components/RectangularRadiusElbow.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/PathElement.h"
#include "items/components/ComponentOutlines.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TitleCheek = 1110, TitleOtherCheek = 1111, TitleThroat = 1109, TitleHeel = 1108;
// The roll-bend and bend records of the elbow's pieces carry this number.
constexpr int ElbowBendNumber = 2;
constexpr double ElbowAngleTol = 0.01;
// Heel points in FaceOutline::heel and throat points in FaceOutline::throat.
enum : int { HeelEnd1, HeelCollarEnd, HeelArcStart, HeelMiddle, HeelArcEnd, HeelCollarStart, HeelEnd2 };
// The throat has no straight beside its arc and so two points fewer than the heel. In the stations
// below, ThroatCollarEnd and ThroatArcEnd each serve two rungs, which gives both sides seven
// entries.
enum : int { ThroatEnd1, ThroatCollarEnd, ThroatMiddle, ThroatArcEnd, ThroatEnd2 };
// The cheek is laid flat station by station: the heel and throat point of each rung.
constexpr int ElbowStations[][2] = {{HeelEnd1, ThroatEnd1},       {HeelCollarEnd, ThroatCollarEnd},
                                    {HeelArcStart, ThroatCollarEnd}, {HeelMiddle, ThroatMiddle},
                                    {HeelArcEnd, ThroatArcEnd},     {HeelCollarStart, ThroatArcEnd},
                                    {HeelEnd2, ThroatEnd2}};

} // namespace

// For a tangent throat the given size is the length of one tangent, and r becomes the radius that
// touches both: 100 at 60 degrees gives 100 / tan 30 = 173.2. At 90 degrees the two are equal. The
// depth change d1 - d2 is shared between the faces: depthOffset falls to the top one and the rest
// to the bottom one.
RectangularRadiusElbow::RectangularRadiusElbow(Item* owner, double w1, double d1, double w2, double d2, double angle,
                                               double throat, double collar1, double collar2, double depthOffset,
                                               double heelRadius, int chord, int tangent, const Passer* passer)
    : PatternComponent(owner), w1(w1), d1(d1), w2(w2), d2(d2), angle(angle), r(throat), collar1(collar1),
      collar2(collar2), depthOffset(depthOffset), bottomOffset(d1 - depthOffset - d2), givenHeel(heelRadius),
      chord(chord), tangent(tangent)
{
    // A tangent pair through 180 degrees has no corner: its owner refuses it, and nothing divides by 0 here.
    if (tangent && tand(angle / 2) != 0)
        r = r / tand(angle / 2);
    computedHeel = mitreLength(w2, w1, r, angle);
    // A given heel radius of -1 means the computed one. This must be settled before the
    // extensions, which depend on it. Here, as in absorbConnectorAllowances, the end 2 values are
    // passed ahead of those of end 1.
    this->heelRadius = givenHeel == -1 ? computedHeel : givenHeel;
    offsetSideLengths(w2, w1, angle, this->heelRadius, extension2, extension1, computedHeel, collar2, collar1);
    if (passer) {
        connectorA = passer->int1(0);
        connectorB = passer->int1(1);
        seam = passer->int2(0);
        // The notches are cloned and freed by the destructor, so the Passer's own objects need not
        // outlive this call. The outlines below take their notch from index 1.
        for (int k = 0; k < 2; ++k)
            if (const PathElement* notch = passer->object(k))
                notches[k] = notch->clone();
    }
    buildPoints(0);
}

RectangularRadiusElbow::~RectangularRadiusElbow()
{
    for (PathElement*& notch : notches) {
        delete notch;
        notch = nullptr;
    }
}

// Handles the throat side (collars with r) and the heel side (extensions with heelRadius) alike.
// With addBack each end's allowance is added again to both its collar and its extension, so their
// difference, the heel straight, isn't altered by that second step. Call buildPoints afterwards,
// as the straights and heel length aren't updated here.
void RectangularRadiusElbow::applyAllowances(int addBack)
{
    absorbConnectorAllowances(connectorB, connectorA, collar2, collar1, angle, r);
    absorbConnectorAllowances(connectorB, connectorA, extension2, extension1, angle, heelRadius);
    if (addBack) {
        const double a = connectorAllowance(connectorA), b = connectorAllowance(connectorB);
        collar1 += a;
        extension1 += a;
        collar2 += b;
        extension2 += b;
    }
}

// A straight is what the heel extension has beyond the collar of the same end. With keepSign a
// negative one is stored as it is; otherwise it is stored as 0. The heel length counts it as 0
// either way.
void RectangularRadiusElbow::buildPoints(int keepSign)
{
    straight1 = extension1 - collar1;
    straight2 = extension2 - collar2;
    if (!keepSign) {
        straight1 = std::max(straight1, 0.0);
        straight2 = std::max(straight2, 0.0);
    }
    heelArc = heelRadius * angle * Pi / 180;
    // A negative straight is taken off the collar beside it (see face), so it adds no length to the heel.
    heelLength = heelArc + std::max(straight1, 0.0) + std::max(straight2, 0.0);
    const double half = heelLength / 2;
    const double s1 = std::max(straight1, 0.0), s2 = std::max(straight2, 0.0);
    // Finds the arc angle at which half the heel length is reached. With radius 100, 90 degrees,
    // s1 = 20 and s2 = 0, the arc is 157.08 and half the length 88.54, so the split is at 90 *
    // 68.54 / 157.08 = 39.27 degrees. If one straight is longer than half, the midpoint lies off
    // the arc and half the angle is used. The heelArc test also prevents a division by 0.
    if (heelArc > 0 && s2 <= half && s1 <= half) {
        splitAngle = angle * (half - s1) / heelArc;
        splitAtHalf = 0;
    } else {
        splitAngle = angle / 2;
        splitAtHalf = 1;
    }
}

// The height of a face at distance s along the heel, measured from the start of the end 1
// straight. With d1 = 300, d2 = 200 and depthOffset = 40, bottomOffset is 60: the top falls from
// 150 to 110, the bottom rises from -150 to -90, and 200 is left between them. A heel of no length
// keeps the end 1 height.
double RectangularRadiusElbow::heelDepthAt(int bottom, double s) const
{
    const double share = heelLength > 0 ? s / heelLength : 0;
    return bottom ? -d1 / 2 + bottomOffset * share : d1 / 2 - depthOffset * share;
}

// Plan coordinates have the middle of the duct at the base point, the throat at negative x and the
// heel at positive x. End 1 lies at y = -collar1, and the direction at end 2 is angle + 90.
// heelDepthAt uses heelLength and heelArc, so buildPoints must have run.
RectangularRadiusElbow::FaceOutline RectangularRadiusElbow::face(int bottom) const
{
    // Taken afresh with their sign, because straight1 and straight2 may have been raised to 0.
    const double s1 = extension1 - collar1, s2 = extension2 - collar2;
    const double along1 = std::max(s1, 0.0), along2 = std::max(s2, 0.0);
    // Plan points relative to the base point, and the face's height there.
    auto at = [&](const Point3& p, double depth) { return Point3D(origin.x + p.x, origin.y + p.y, origin.z + depth); };
    auto throatDepth = [&](double share) {
        return bottom ? -d1 / 2 + bottomOffset * share : d1 / 2 - depthOffset * share;
    };
    auto polar = [](const Point3& centre, double radius, double a) {
        return Point3(centre.x + radius * cosd(a), centre.y + radius * sind(a));
    };
    const Point3 throatCentre(-w1 / 2 - r, 0), collarEnd(-w1 / 2, 0);
    const Point3 arcEnd = polar(throatCentre, r, angle);
    // The middle point follows the throat's form: on the arc, at the corner where the two tangents
    // meet, or halfway along the chord. Tangent takes precedence over chord.
    Point3 middle = polar(throatCentre, r, angle / 2);
    if (tangent)
        middle = Point3(collarEnd.x, r * tand(angle / 2));
    else if (chord)
        middle = Point3((collarEnd.x + arcEnd.x) / 2, (collarEnd.y + arcEnd.y) / 2);
    FaceOutline f;
    f.throat.resize(5);
    f.throat[ThroatEnd1] = at(Point3(-w1 / 2, -collar1), throatDepth(0));
    f.throat[ThroatCollarEnd] = at(collarEnd, throatDepth(0));
    f.throat[ThroatMiddle] = at(middle, throatDepth(0.5));
    f.throat[ThroatArcEnd] = at(arcEnd, throatDepth(1));
    f.throat[ThroatEnd2] = at(polar(arcEnd, collar2, angle + 90), throatDepth(1));

    // The heel arc starts where its end-1 straight ends; a negative straight shortens the collar instead.
    const Point3 heelCentre(w1 / 2 - heelRadius, s1);
    const Point3 heelArcEnd = polar(heelCentre, heelRadius, angle);
    const double middleShare = angle != 0 ? splitAngle / angle : 0;
    f.heel.resize(7);
    f.heel[HeelEnd1] = at(Point3(w1 / 2, -collar1), heelDepthAt(bottom, 0));
    // With collar1 = 50 and extension1 = 45, s1 is -5: the collar ends at y = -5, where the arc
    // also starts, and the straight between them has no length.
    f.heel[HeelCollarEnd] = at(Point3(w1 / 2, std::min(s1, 0.0)), heelDepthAt(bottom, 0));
    f.heel[HeelArcStart] = at(Point3(w1 / 2, s1), heelDepthAt(bottom, along1));
    f.heel[HeelMiddle] =
        at(polar(heelCentre, heelRadius, splitAngle), heelDepthAt(bottom, along1 + heelArc * middleShare));
    f.heel[HeelArcEnd] = at(heelArcEnd, heelDepthAt(bottom, along1 + heelArc));
    f.heel[HeelCollarStart] = at(polar(heelArcEnd, along2, angle + 90), heelDepthAt(bottom, heelLength));
    // Measured from the arc end, this is extension2 whichever sign s2 has.
    f.heel[HeelEnd2] = at(polar(heelArcEnd, s2 + collar2, angle + 90), heelDepthAt(bottom, heelLength));
    return f;
}

// For a tangent throat this is one of the two tangents, so drawThroatStrip lays it twice; for the
// chord or the arc it is the whole run between the collars.
double RectangularRadiusElbow::throatLength() const
{
    if (tangent)
        return tand(angle / 2) * r;
    if (chord)
        return ChordLength(r, 0, angle, false);
    return r * angle * Pi / 180;
}

// Tests the lengths as they stand at the call. An extension shorter than its collar passes, since
// a negative straight is allowed for; an extension below 0 does not.
int RectangularRadiusElbow::isValid()
{
    const double u = unitScale();
    if (w1 < u || w2 < u || d1 < u || d2 < u)
        return 0;
    if (collar1 < 0 || collar2 < 0 || extension1 < 0 || extension2 < 0 || heelRadius < 0)
        return 0;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Flat pieces

void RectangularRadiusElbow::develop(int endFlagValue, int swap)
{
    endFlag = endFlagValue;
    applyAllowances(0);
    buildPoints(0);
    resetParts(1);
    setTitle(TitleCheek);
    drawCheek(swap ? 1 : 0);
    setTitle(TitleOtherCheek);
    drawCheek(swap ? 0 : 1);
    mirrorPart(-1, 0);
    setTitle(TitleThroat);
    drawThroatStrip();
    setTitle(TitleHeel);
    drawHeelStrip();
}

void RectangularRadiusElbow::addNotch()
{
    if (notches[1])
        addElement(notches[1], 1);
}

// Lays the face flat from its 3D points, so a sloped cheek gets its developed shape and not its
// plan shape. Both chains must have one entry per station, because rungs pair them by index.
void RectangularRadiusElbow::drawCheek(int bottom)
{
    const FaceOutline f = face(bottom);
    std::vector<Point3D> heel, throat;
    for (const auto& station : ElbowStations) {
        heel.push_back(f.heel[size_t(station[0])]);
        throat.push_back(f.throat[size_t(station[1])]);
    }
    // Ring A is the heel, laid above the throat: the end-1 edge runs up from the throat, the outline clockwise.
    const Rails flat = LayOutRails(heel, throat, 0, int(heel.size()) - 1, RailSteps(), unitScale());
    auto heelAt = [&](int station) { return flat.a[size_t(station)]; };
    auto throatAt = [&](int station) { return flat.b[size_t(station)]; };
    // How far this face moves in height between the ends; 0 means it is level and needs no bend.
    const double offset = bottom ? bottomOffset : depthOffset;
    const bool flatFace = offset == 0;

    beginPart();
    beginIsland(IslandOuter, 1);
    OutlineTracer trace(*this, notches[1]);
    trace.connectorEdge(throatAt(0), heelAt(0), connectorA);
    // The heel: collar, straight, arc, straight, collar, a notch between two pieces.
    useSeam(seam, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(heelAt(0));
    trace.line(heelAt(1));
    trace.line(heelAt(2));
    trace.arc(heelAt(2), heelAt(3), heelAt(4));
    trace.line(heelAt(5));
    trace.line(heelAt(6));
    finishPath();
    trace.connectorEdge(heelAt(6), throatAt(6), connectorB);
    // The throat back to end 1: collar, the arc (its chord, or two tangents with a notch at the corner), collar.
    useSeam(seam, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(throatAt(6));
    // Stations 4 and 5 share one throat point, as do 1 and 2, so the return path skips 5 and 2.
    trace.line(throatAt(4));
    if (tangent) {
        trace.line(throatAt(3));
        trace.line(throatAt(1));
    } else if (chord && flatFace) {
        trace.line(throatAt(1));
    } else if (chord) {
        // A sloped face bends the chord at its middle.
        trace.line(throatAt(3));
        trace.lineWithoutNotch(throatAt(1));
    } else {
        trace.arc(throatAt(4), throatAt(3), throatAt(1));
    }
    trace.line(throatAt(0));
    finishPath();
    finishIsland(1, 0);
    // The bend record takes its angle from the height change over the whole heel length; a level
    // cheek has none.
    if (!flatFace)
        addBend(-offset, -VectorAngle(offset, heelLength, false, ElbowAngleTol), ElbowBendNumber, 0);
    finishPart(0, 0);
}

// The strip runs left from its end 1 edge, which is drawn downwards. The lower edge rises by e and
// the upper by d, so the outline closes only because d1 = d + e + d2: with the sizes 300, 40, 60
// and 200, it goes 300 down and 60 + 200 + 40 up.
void RectangularRadiusElbow::drawThroatStrip()
{
    const double t = throatLength();
    const double d = depthOffset, e = bottomOffset;
    useSeam(seam, 1, 1, 0);
    beginPart();
    addBendLine(r, angle, ElbowBendNumber);
    beginIsland(IslandOuter, 1);
    drawEdgeWithConnectors(d1, 270, connectorA, 1, 1, d != 0, e != 0, 0, 1, collar1, -1, 0, 1, 1);
    useSeam(seam, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(collar1, 180);
    addNotch();
    // The corner between the tangents lies at half the run, so each half takes half of the height
    // change and a notch marks the fold.
    if (tangent) {
        lineBy(-t, e / 2);
        addNotch();
        lineBy(-t, e / 2);
    } else {
        lineBy(-t, e);
    }
    addNotch();
    lineByPolar(collar2, 180);
    finishPath();
    drawEdgeWithConnectors(d2, 90, connectorB, 1, 1, e != 0, d != 0, 0, 1, collar2, -1, 0, 1, 1);
    useSeam(seam, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(collar2, 0);
    addNotch();
    if (tangent) {
        lineBy(t, d / 2);
        addNotch();
        lineBy(t, d / 2);
    } else {
        lineBy(t, d);
    }
    addNotch();
    lineByPolar(collar1, 0);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// Here the lower edge takes d and the upper e, the reverse of the throat strip, and the roll bend
// has the opposite sign. develop calls buildPoints(0) first, so h1 and h2 are never negative here.
void RectangularRadiusElbow::drawHeelStrip()
{
    const double d = depthOffset, e = bottomOffset, H = heelLength, a = heelArc;
    // A negative straight shortens its collar (see face): the strip is as long as the cheek's heel edge.
    const double b = collar1 + std::min(extension1 - collar1, 0.0), c = collar2 + std::min(extension2 - collar2, 0.0);
    const double h1 = straight1, h2 = straight2;
    // Spreads an offset over the heel pieces by length, matching heelDepthAt. For H = 400 and d =
    // 40, a straight of 100 takes 10 and an arc of 300 takes 30, which together make the full
    // offset. With H = 0 there is nothing to spread.
    auto share = [&](double length, double offset) { return H > 0 ? length / H * offset : 0; };
    useSeam(seam, 1, 1, 0);
    beginPart();
    addBendLine(heelRadius, -angle, ElbowBendNumber);
    beginIsland(IslandOuter, 1);
    drawEdgeWithConnectors(d1, 270, connectorA, 1, 1, e != 0, d != 0, 0, 1, b, -1, 0, endFlag, endFlag);
    useSeam(seam, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(b, 180);
    // Without a collar this point is the strip's corner, so no notch goes there.
    if (b > 0)
        addNotch();
    lineBy(-h1, share(h1, d));
    // The joins between straight and arc are marked only where that straight exists; otherwise arc
    // and collar meet directly. With no arc, a single notch marks where the two straights meet.
    if (a > 0) {
        if (h1 > 0)
            addSectionSizedElement(0, 0);
        lineBy(-a, share(a, d));
        if (h2 > 0)
            addSectionSizedElement(0, 0);
    } else {
        addNotch();
    }
    lineBy(-h2, share(h2, d));
    if (c > 0)
        addNotch();
    lineByPolar(c, 180);
    finishPath();
    drawEdgeWithConnectors(d2, 90, connectorB, 1, 1, d != 0, e != 0, 0, 1, c, -1, 0, 1, 1);
    useSeam(seam, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(c, 0);
    if (c > 0)
        addNotch();
    lineBy(h2, share(h2, e));
    if (a > 0) {
        if (h2 > 0)
            addSectionSizedElement(0, 0);
        lineBy(a, share(a, e));
        if (h1 > 0)
            addSectionSizedElement(0, 0);
    } else {
        addNotch();
    }
    lineBy(h1, share(h1, e));
    if (b > 0)
        addNotch();
    lineByPolar(b, 0);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void RectangularRadiusElbow::buildModel(const Point3D& base, double turn, int connector1, int connector2,
                                        Pattern3d* target)
{
    // A given target takes precedence over the owner's model; with neither, the method leaves
    // before changing anything.
    Pattern3d* model = target ? target : owningItem->model;
    if (!model)
        return;
    // face adds origin to its points, so it must be set before the faces are built.
    origin = base;
    // With this setting the elbow takes on the connectors passed in, and they stay stored after
    // the call. The allowances are absorbed and then added back, and buildPoints refreshes the
    // derived lengths.
    if (connectorsInModelSetting()) {
        connectorA = connector1;
        connectorB = connector2;
        applyAllowances(1);
    }
    buildPoints(1);
    const FaceOutline top = face(0), bottom = face(1);
    const int n = std::max(segmentSetting(), 2);
    // The elbow is put together in a pattern of its own, so that the turn at the end moves these
    // entities and not what the model already holds.
    Pattern3d local(owningItem);
    local.beginGroup();

    // The throat and heel arcs of both faces; the throat's surface between them.
    const Point3D throatCentre = origin.plus(-w1 / 2 - r, 0, 0);
    // The signed straight is used, as in face, so that the centre agrees with the heel points
    // taken from there.
    const Point3D heelCentre = origin.plus(w1 / 2 - heelRadius, extension1 - collar1, 0);
    // The centre is set at the height of the arc's first point; on a sloped face the last point
    // has another height. The arc is added to local and the returned pointer is read again for its
    // points, so nothing here deletes it.
    auto arcOf = [&](const Point3D& centre, double radius, const Point3D& from, const Point3D& to) {
        auto* arc = new Def3DArc2(Point3D(centre.x, centre.y, from.z), from, to, radius, 0, angle, AllViews, n, 0);
        local.addEntity(arc);
        return arc;
    };
    std::vector<Point3D> throatTop, throatBottom, heelTop, heelBottom;
    if (!tangent && !chord && r > 0) {
        Def3DArc2* a = arcOf(throatCentre, r, top.throat[ThroatCollarEnd], top.throat[ThroatArcEnd]);
        Def3DArc2* b = arcOf(throatCentre, r, bottom.throat[ThroatCollarEnd], bottom.throat[ThroatArcEnd]);
        local.joinRingsPlain(*a, *b, 0, 1);
        throatTop = CurvePoints(*a);
        throatBottom = CurvePoints(*b);
    } else {
        // A chord gives two points and one wall, a tangent pair three points and two walls. With r
        // = 0 and neither form chosen, the three points share one plan position.
        for (int i : {int(ThroatCollarEnd), int(ThroatMiddle), int(ThroatArcEnd)}) {
            if (chord && i == ThroatMiddle)
                continue;
            throatTop.push_back(top.throat[size_t(i)]);
            throatBottom.push_back(bottom.throat[size_t(i)]);
        }
        for (size_t i = 0; i + 1 < throatTop.size(); ++i)
            AddWallFace(local, throatTop[i], throatTop[i + 1], throatBottom[i + 1], throatBottom[i], 15);
    }
    if (heelRadius > 0 && angle > 0) {
        Def3DArc2* a = arcOf(heelCentre, heelRadius, top.heel[HeelArcStart], top.heel[HeelArcEnd]);
        Def3DArc2* b = arcOf(heelCentre, heelRadius, bottom.heel[HeelArcStart], bottom.heel[HeelArcEnd]);
        local.joinRings(*a, *b, 0, 0, 0, 0, 0, 1);
        heelTop = CurvePoints(*a);
        heelBottom = CurvePoints(*b);
    } else {
        // Without an arc the two end points still go into the chains, so the cheeks below can be
        // built in the same way.
        heelTop = {top.heel[HeelArcStart], top.heel[HeelArcEnd]};
        heelBottom = {bottom.heel[HeelArcStart], bottom.heel[HeelArcEnd]};
    }

    // The straight walls: collars and heel straights, the top and bottom of each.
    auto wall = [&](const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
        AddWallFace(local, a, b, c, d, 15);
    };
    const int throatWalls[][2] = {{ThroatEnd1, ThroatCollarEnd}, {ThroatArcEnd, ThroatEnd2}};
    for (const auto& w : throatWalls) {
        const size_t from = size_t(w[0]), to = size_t(w[1]);
        wall(top.throat[from], top.throat[to], bottom.throat[to], bottom.throat[from]);
    }
    // The heel has up to two walls at each end, collar and straight; a straight of 0 or less makes
    // its two points coincide.
    const int heelWalls[][2] = {{HeelEnd1, HeelCollarEnd}, {HeelCollarEnd, HeelArcStart}, {HeelArcEnd, HeelCollarStart},
                                {HeelCollarStart, HeelEnd2}};
    for (const auto& w : heelWalls)
        wall(top.heel[size_t(w[0])], top.heel[size_t(w[1])], bottom.heel[size_t(w[1])], bottom.heel[size_t(w[0])]);

    // The cheeks: the throat's side from end 1 to end 2 against the heel's, laid in triangles.
    for (int b = 0; b < 2; ++b) {
        const FaceOutline& f = b ? bottom : top;
        const std::vector<Point3D>& throatArc = b ? throatBottom : throatTop;
        const std::vector<Point3D>& heelArcPoints = b ? heelBottom : heelTop;
        // The arc chains bring the collar end and arc end with them, so only the outer points are
        // added. Both sides must run from end 1 to end 2 to be filled against each other.
        std::vector<Point3D> throatSide = {f.throat[ThroatEnd1]};
        throatSide.insert(throatSide.end(), throatArc.begin(), throatArc.end());
        throatSide.push_back(f.throat[ThroatEnd2]);
        std::vector<Point3D> heelSide = {f.heel[HeelEnd1], f.heel[HeelCollarEnd]};
        heelSide.insert(heelSide.end(), heelArcPoints.begin(), heelArcPoints.end());
        heelSide.push_back(f.heel[HeelCollarStart]);
        heelSide.push_back(f.heel[HeelEnd2]);
        FillBetweenChains(local, throatSide, heelSide);
        // Lines along both sides of each cheek mark its edges in the model.
        for (const std::vector<Point3D>* side : {&throatSide, &heelSide})
            for (size_t i = 0; i + 1 < side->size(); ++i)
                local.addLine((*side)[i], (*side)[i + 1], AllViews, StyleModelLine);
    }

    // The ends: runs of no length carry the connectors.
    const Point3D end1 = origin.plus(0, -collar1, 0);
    const Point3D end2 = top.throat[ThroatEnd2].plusPoint(top.heel[HeelEnd2]).scaled(0.5);
    local.addRectangularRun(0, end1, w1, d1, 180, 3, 0, 0, connectorA, 0);
    // end2 is the middle of the top edge only, so its height is replaced by the middle between the
    // faces: offsets of 40 and 60 give 10 above the origin, halfway between 110 and -90.
    const Point3D end2Centre(end2.x, end2.y, (bottomOffset - depthOffset) / 2 + origin.z);
    local.addRectangularRun(0, end2Centre, w2, d2, angle, 3, 0, 0, connectorB, 0);
    local.endGroup();
    // The group is closed and turned about the base point before it is appended, so the model
    // receives it in its final position.
    if (turn != 0)
        local.rotateGroup(origin, 0, 0, turn);
    model->append(local);
}
