/*
 * Lays out a round taper or pipe as flat parts and builds its model. The constructor decides
 * whether the piece is a straight cone; develop then draws it as sectors about an apex at the
 * origin, or passes two round sections to a developed surface. The cone path stores the sector's
 * radii and sweep, which addJoinOutline, cutIntoRings and regroupParts read, so these come after
 * develop. Seam angles are set before it, since their number decides the sectors of a full cone.
 */
#include "items/components/RoundBranchPiece.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/ArcElement.h"
#include "geometry/LineElement.h"
#include "geometry/ProfileSplitter.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ItemOwner.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemOwner.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double BranchPieceAngleTol = 0.01;
// The collar markers' labels of the two ends.
constexpr int MessageBranchPieceEndA = 1715;
constexpr int MessageBranchPieceEndB = 1714;
constexpr int BranchPieceStripMode = 2;
constexpr int BranchPieceClockwise = 1;
constexpr int BranchPieceCounterClockwise = 0;
// The end kinds of the takeoff's end-mark switches.
constexpr int BranchPieceConnectorEnd = 1, BranchPieceSeamEnd = 2;
// The profiles that cut the sector reach this far past its outer arc.
constexpr double BranchPieceOverreach = 10;
constexpr int BranchPieceLoft = 3;
constexpr int BranchPieceSeamLineStyle = 18;
constexpr int BranchPieceCentreLineStyle = 63;

// fmod keeps the sign of its argument, so negative results are lifted by a turn: -90 gives 270 and
// 720 gives 0.
double BranchPieceNormalised(double a)
{
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

} // namespace

RoundBranchPiece::RoundBranchPiece(Item* owner, double D1, double D2, double L, double o1, double o2, double k1,
                                   double k2, int centred, int noCone, double axisAngle)
    : PatternComponent(owner), D1(D1), D2(D2), r1(D1 / 2), r2(D2 / 2), L(L), k1(k1), k2(k2), o1(o1), o2(o2),
      axisAngle(axisAngle)
{
    if (centred) {
        // The parameters hide the members of the same name, so the members need this-> to be
        // changed.
        this->o1 = this->o2 = r1 - r2;
        cone = 1;
    } else {
        // Both deviations must be exactly zero for a cone. With D1 200, D2 100 and axisAngle 90,
        // offsets of 50 and 50 give 0 and 0; an o1 of 0 gives s1 50 and the piece is developed as
        // a surface.
        s1 = r1 - sind(axisAngle) * r2 - o1;
        s2 = r2 + o2 - r1;
        cone = s1 == 0 && s2 == 0;
    }
    // Equal diameters have no apex to draw a sector about, so they take the surface path even when
    // centred.
    if (noCone || D1 == D2)
        cone = 0;
}

double RoundBranchPiece::radiusAt(double x) const
{
    // Linear between the ends and not clamped, so an x beyond L carries the taper on. D1 200, D2
    // 100 and L 100 give 75 at x 50.
    return L == 0 ? r1 : r1 - (r1 - r2) * x / L;
}

// Starts from the cone's radius at x and shrinks it in small steps until the branch's corner one
// segment round lies within the narrower cone there. With r1 100, r2 50, L 100, x 0, angle 90 and
// n 12, the corner needs 0.866 f where the cone offers 100 - 0.25 f, so f stops near 89.6 and the
// result is about 179.
double RoundBranchPiece::largestInscribedDiameter(double x, double angle, int n)
{
    const double step = 0.04 * unitScale();
    const double s = sind(angle);
    // A zero sine would divide by zero below, and a step that is not positive would never end the
    // loop.
    if (n <= 0 || s == 0 || !(step > 0))
        return 2 * radiusAt(x);
    const double turn = 360.0 / n;
    double f = radiusAt(x);
    while (f > 0 && radiusAt(x + f * sind(turn) / s) < f * cosd(turn))
        f -= step;
    return 2 * std::max(f, 0.0);
}

void RoundBranchPiece::setSeamAngles(double first, int n)
{
    // The first angle is kept as given, and only the later ones are brought into one turn. Angle 0
    // with n 3 gives 0, 120 and 240; an n below 1 still leaves one seam.
    seamAngles.assign(1, first);
    for (int i = 1; i < n; ++i) {
        const double a = BranchPieceNormalised(first + i * 360.0 / n);
        if (std::find(seamAngles.begin(), seamAngles.end(), a) == seamAngles.end())
            seamAngles.push_back(a);
    }
}

int RoundBranchPiece::seamFits(int seam)
{
    if (seamAngles.size() > 1 || !cone)
        return 1;
    // The unrolled cone as in developCone: m is the inner radius and theta the sector's sweep.
    // With r1 100, r2 50 and L 50, m is 70.7 and theta 254.6, which leaves a gap of 105.4 degrees.
    const double phi = VectorAngle(std::fabs(r1 - r2), L, false, BranchPieceAngleTol);
    const double m = std::min(r1, r2) / sind(phi);
    const double theta = std::max(r1, r2) * 360 / (L / cosd(phi) + m);
    if (theta <= 180)
        return 1;
    // Measured at the inner radius, where an allowance of a given width takes up the widest angle.
    // Allowances of 10 at m 70.7 take about 8 degrees each.
    const double taken = VectorAngle(seamValue0(seam), m, false, BranchPieceAngleTol) +
                         VectorAngle(seamValue1(seam), m, false, BranchPieceAngleTol);
    return 360 - theta > taken ? 1 : 0;
}

void RoundBranchPiece::develop(const Passer* passer, int segments, const SurfacePlacedIsland* placed, int mode)
{
    readDimensions();
    resetParts(1);
    // Without a passer the connector and seam numbers already held stay in force.
    if (passer) {
        endA = passer->int1(0);
        endB = passer->int1(1);
        seamNumber = passer->int2(0);
        ringSeamNumber = passer->int2(1);
    }
    if (cone) {
        // regroupParts needs a first seam to measure the others from, so a cone always has at
        // least one. The segments, placed and mode arguments have no effect on this path.
        if (seamAngles.empty())
            seamAngles.push_back(0);
        developCone();
    } else {
        if (splitIndexes.empty())
            splitIndexes.push_back(0);
        developSurface(passer, segments, placed, mode);
    }
    // The collars follow the piece itself, because regroupParts takes the part at index 0 for the
    // cone's sector.
    addConnectorStrip(D1, k1, endA, DictionaryText(MessageBranchPieceEndA), 0, BranchPieceStripMode);
    addConnectorStrip(D2, k2, endB, DictionaryText(MessageBranchPieceEndB), 0, BranchPieceStripMode);
}

// The pen must already stand at the arc's start, since the straight is drawn relative to it, and
// from and to must span twice halfSweep. With a unit scale of 1 and radius 1000, a halfSweep of
// 0.5 gives a straight and one of 1 an arc.
void RoundBranchPiece::drawSectorArc(double radius, double from, double to, int clockwise, double straightAngle)
{
    const double chord = 2 * radius * sind(halfSweep);
    const double arcLength = radius * halfSweep * 0.0349066;
    // A sector so slim that its arc is a straight within the cutting tolerance is cut as one.
    if (std::fabs(chord - arcLength) / Pi < 0.0004 * unitScale())
        lineByPolar(chord, straightAngle);
    else
        arcBy(radius, from, to, clockwise);
}

// Swaps the two sizes only when both ends are distinct, known and in the wrong order: 100 at the
// big end and 200 at the small one are exchanged, equal sizes are left alone.
void RoundBranchPiece::orderEndSizes(bool swapped)
{
    if (!owner || endA <= 0 || endB <= 0 || endA == endB)
        return;
    const int bigEnd = swapped ? endB : endA, smallEnd = swapped ? endA : endB;
    ConnectorReferenceFacts big, small;
    if (!connectorReference(bigEnd, big) || !connectorReference(smallEnd, small))
        return;
    // An end whose size is not known yet gives no order to correct.
    if (big.firstSize > 0 && small.firstSize > 0 && big.firstSize < small.firstSize)
        owner->swapConnectorSizes(bigEnd, smallEnd, referenceSide());
}

void RoundBranchPiece::developCone()
{
    const bool swapped = r2 > r1;
    const double big = std::max(r1, r2), small = std::min(r1, r2);
    const double phi = VectorAngle(big - small, L, false, BranchPieceAngleTol);
    const double slant = L / cosd(phi);
    // The slant distance from the apex to the small end. With r1 100, r2 50 and L 50 the radii are
    // 70.7 and 141.4 and the sweep is 254.6.
    innerRadius = sind(phi) == 0 ? 0 : small / sind(phi);
    outerRadius = innerRadius + slant;
    if (!(outerRadius > 0))
        return;
    sweep = 360 * big / outerRadius;
    const bool fullCone = small <= 0;
    // Only a cone that runs to a point is drawn as several sectors here. A cone with two open ends
    // is drawn whole, whatever its seam count, and regroupParts cuts it later.
    const int pieces = fullCone ? std::max(1, int(seamAngles.size())) : 1;
    halfSweep = sweep / (2 * pieces);
    const double half = halfSweep;
    const double allowance = fullCone ? std::max(seamValue0(seamNumber), seamValue1(seamNumber)) : 0;
    // The big end lies on the outer arc: with D2 the bigger, the ends change arcs.
    const int outerEnd = swapped ? endB : endA, innerEnd = swapped ? endA : endB;
    orderEndSizes(swapped);
    for (int piece = 0; piece < pieces; ++piece) {
        beginPart();
        setPartAngle(90);
        setPenPosition(0, 0);
        drawDamperHolesOnArc(outerEnd, 180 + half, 180 - half, outerRadius, 0, 0);
        if (!fullCone)
            drawDamperHolesOnArc(innerEnd, 180 + half, 180 - half, innerRadius, 0, 1);
        // The outline starts at the lower end of the outer arc and runs up that arc, in along one
        // seam, back down the inner arc and out along the other seam. Each step starts where the
        // last one ended, so the order closes the outline.
        setPenPosition(outerRadius * cosd(180 + half), outerRadius * sind(180 + half));
        beginIsland(IslandOuter, 1);
        useEndConnector(outerEnd, 0, endConnectorValue, 0);
        beginConnectorPath(LeftSide, CutLayer);
        drawSectorArc(outerRadius, 180 + half, 180 - half, BranchPieceClockwise, 90);
        if (!fullCone)
            markEndIfEnabled(BranchPieceConnectorEnd, 1, 0);
        finishPath();
        if (!fullCone) {
            drawSectorSeam(slant, 360 - half, 0, true);
            useEndConnector(innerEnd, 0, endConnectorValue, 0);
            beginConnectorPath(LeftSide, CutLayer);
            drawSectorArc(innerRadius, 180 - half, 180 + half, BranchPieceCounterClockwise, 270);
            markEndIfEnabled(BranchPieceConnectorEnd, 1, 0);
            finishPath();
            // The last corner is the outer arc's start: marked there only when both its edges take an
            // allowance.
            drawSectorSeam(slant, 180 + half, 1, seamValue1(seamNumber) > 0 && endConnectorValue > 0);
        } else {
            drawSeamLine(slant, 360 - half, seamNumber, 0, 0, 0);
            // The seam allowance stands beside the second radial edge, outside the sector: out from the apex
            // at b to the edge, up it, and back in to the outer arc's start. On an edge shorter than the
            // bevel's run the bevel meets the outer end first: the allowance narrows to a triangle there
            // rather than running past the arc and leaving the outline open.
            const double b = std::min(180 - half, 45.0);
            // The gap between the sector's edges is 360 - 2 half, so capping the bevel at half of
            // it keeps the allowance out of the other edge's side. A half of 150 gives a bevel of
            // 30.
            beginPath(LeftSide, CutLayer);
            if (allowance > 0 && allowance / tand(b) < slant) {
                // With allowance 10, b 45 and slant 100 this goes 14.1 out along the bevel, 90 up
                // beside the edge and 10 back in.
                lineByPolar(allowance / sind(b), 180 + half + b);
                lineByPolar(slant - allowance / tand(b), 180 + half);
                lineByPolar(allowance, half + 90);
            } else if (allowance > 0) {
                lineByPolar(slant / cosd(b), 180 + half + b);
                lineByPolar(slant * tand(b), half + 90);
            } else {
                lineByPolar(slant, 180 + half);
            }
            finishPath();
        }
        finishIsland(1, 0);
        if (centreMark)
            addBend(0, 180 + half, 0, 0);
        finishPart(0, 0);
    }
}

void RoundBranchPiece::drawSectorSeam(double length, double angle, int side, bool endMark)
{
    useSeam(seamNumber, side, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(length, angle);
    if (endMark)
        markEndIfEnabled(BranchPieceSeamEnd, 1, 0);
    finishPath();
}

void RoundBranchPiece::developSurface(const Passer* passer, int segments, const SurfacePlacedIsland* placed, int mode)
{
    // Both ends get the same number of segments, so their corners pair up; without a given count
    // the bigger diameter sets it.
    const int n = segments > 0 ? segments : diameterRowValue(std::max(D1, D2));
    CrossSection a = CrossSection::constructRound(Point3D(), D1, 90, n);
    CrossSection b = CrossSection::constructRound(Point3D(L, s1, s2), D2, axisAngle, n);
    DevelopedSurface surface(this, &a, &b, splitIndexes, passer, 0, 0);
    surface.girthStepA = D1 * Pi / n;
    surface.girthStepB = D2 * Pi / n;
    // The surface receives a copy, so the caller's island stays its own.
    if (placed)
        surface.placedIslands.insertAt(placed->clone(), -1);
    // cutIntoRings leaves anything but a cone alone, so the rings of a surface are made here as
    // slices.
    surface.sliceCount = ringCount;
    surface.cornerMarks = mode != 3;
    surface.setMarkElementMode(mode == 2 ? 2 : 0);
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

void RoundBranchPiece::addJoinOutline(const Island& island, double angle, int keep)
{
    if (!cone || seamAngles.empty()) {
        addIslandCopy(&island, 0, 0);
        return;
    }
    const double s = r1 >= r2 ? 1 : -1;
    std::unique_ptr<Island> copy(island.clone());
    // A quarter of the sweep is a quarter turn round the rolled cone. The sign follows which end
    // is on the outer arc, as the sector is mirrored when D2 is the bigger.
    if (!keep)
        copy->rotate(Point3(), s * sweep / 4);
    // The sector's middle lies opposite the first seam, so d is the opening's distance from there,
    // taken the short way round. Seam 0 and angle 90 give -270, wrapped to 90; with a sweep of
    // 254.6 the outline turns by 63.7.
    double d = (seamAngles.front() - 180) - BranchPieceNormalised(angle);
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    copy->rotate(Point3(), s * sweep * d / 360);
    // An opening that straddles a radial seam edge is cut on both sides of the seam: once here and once
    // turned by the sector, where the other edge meets it when the cone is rolled.
    int crossed = 0;
    for (int edge = 0; edge < 2 && !crossed; ++edge) {
        const double a = edge == 0 ? 180 - halfSweep : 180 + halfSweep;
        LineElement seamLine(innerRadius * cosd(a), innerRadius * sind(a), outerRadius * cosd(a),
                             outerRadius * sind(a));
        if (copy->elementCrossings(seamLine, 0, nullptr, nullptr, nullptr))
            crossed = edge == 0 ? 1 : -1;
    }
    if (!crossed) {
        addIslandCopy(copy.get(), 0, 0);
        return;
    }
    // Notches go before the first copy is added, so neither of the two openings has them.
    copy->removeElementsOfKind(KindNotch);
    addIslandCopy(copy.get(), 0, 0);
    // An outline across the edge at 180 - halfSweep is turned forward to the other edge, and one
    // across 180 + halfSweep is turned back.
    copy->rotate(Point3(), crossed * sweep);
    addIslandCopy(copy.get(), 0, 0);
    finishLastPartMarks();
}

void RoundBranchPiece::tagToolPath(IslandPath& profile, int seam)
{
    // A seam without reference data leaves the path untagged, and the cut is still made.
    SeamReferenceFacts facts;
    if (seamReference(seam, facts))
        profile.setSeamTag(facts.seamIndex, 0, 1, seam, 0);
}

// Everything on the second side, and all of the first side but its first piece, goes to parts;
// that first piece becomes the new rest. When the profile misses, rest is left untouched, so the
// caller can still keep the part whole. Callers also test rest, which is empty when no first piece
// comes back.
bool RoundBranchPiece::cutOff(std::unique_ptr<Part>& rest, const IslandPath& profile)
{
    ProfileSplitter splitter;
    if (!splitter.buildFromProfile(*rest, profile, 0, 0) || splitter.build(true, true) <= 0 ||
        splitter.firstCount() < 1 || splitter.secondCount() < 1)
        return false;
    for (int i = 0; i < splitter.secondCount(); ++i)
        if (Part* piece = splitter.secondGroup(i, true))
            parts.insertAt(piece, -1);
    rest.reset(splitter.firstGroup(0, true));
    for (int i = 1; i < splitter.firstCount(); ++i)
        if (Part* piece = splitter.firstGroup(i, true))
            parts.insertAt(piece, -1);
    return rest != nullptr;
}

void RoundBranchPiece::cutIntoRings()
{
    if (!cone || ringCount <= 1 || !(outerRadius > innerRadius))
        return;
    // The list is emptied first because cutOff adds finished rings to it; looping over it directly
    // would cut those rings again.
    std::vector<Part*> finished;
    while (parts.count() > 0)
        finished.push_back(parts.removeAt(0, false));
    for (Part* taken : finished) {
        std::unique_ptr<Part> rest(taken);
        // From the inside out: the inner piece of each cut is a ring, the outer one is cut again.
        for (int i = 1; i < ringCount && rest; ++i) {
            // Equal steps along the slant: radii 70.7 and 141.4 with three rings are cut at 94.3
            // and 117.8.
            const double radius = innerRadius + i * (outerRadius - innerRadius) / ringCount;
            IslandPath profile("", 0);
            // The arc passes each edge by a degree so that it cuts right through, but stops short
            // of a full circle, where it would run over itself.
            const double reach = std::min(halfSweep + 1, 179.5);
            // Clockwise round the apex: the outer side lies left of the travel.
            profile.append(new ArcElement(0, 0, radius, 180 + reach, 180 - reach, BranchPieceClockwise));
            tagToolPath(profile, ringSeamNumber);
            if (!cutOff(rest, profile))
                break;
        }
        if (rest)
            parts.insertAt(rest.release(), -1);
    }
}

void RoundBranchPiece::regroupParts(int evenPieces)
{
    if (!cone || !(r1 > 0 && r2 > 0) || seamAngles.empty() || parts.count() < 1) {
        cutIntoRings();
        return;
    }
    // Only an odd number of pieces is halved; an even one is left as it is.
    const bool halve = evenPieces && seamAngles.size() % 2 == 1;
    const double first = seamAngles.front();
    // The first seam is the sector's own pair of edges and needs no cut. The call uses it up, so
    // seamAngles afterwards holds only the seams that were cut.
    seamAngles.erase(seamAngles.begin());
    std::unique_ptr<Part> rest(parts.removeAt(0, false));
    std::vector<double> fractions;
    for (double beta : seamAngles)
        fractions.push_back(BranchPieceNormalised(beta - first) / 360);
    std::sort(fractions.begin(), fractions.end());
    if (halve) {
        // Each piece is cut again half-way between its seams: twice the pieces, all alike.
        std::vector<double> bounds{0};
        bounds.insert(bounds.end(), fractions.begin(), fractions.end());
        bounds.push_back(1);
        // Seams at 0, 120 and 240 give cuts at 1/3 and 2/3; the middles 1/6, 1/2 and 5/6 join them
        // and make six pieces. They are sorted again because each cut must take off just the piece
        // next to the last one.
        for (size_t i = 0; i + 1 < bounds.size(); ++i)
            fractions.push_back((bounds[i] + bounds[i + 1]) / 2);
        std::sort(fractions.begin(), fractions.end());
    }
    for (double f : fractions) {
        // A seam that coincides with the first would cut along the sector's own edge.
        if (!rest || f <= 0)
            continue;
        // Cuts go from the edge at 180 + halfSweep towards the other. With a sweep of 254.6, a
        // third lies at 307.3 - 84.9 = 222.4.
        const double gamma = 180 + halfSweep - f * sweep;
        const double reach = outerRadius + BranchPieceOverreach;
        IslandPath profile("", 0);
        profile.append(new LineElement(reach * cosd(gamma), reach * sind(gamma), 0, 0));
        // The way back out runs along 0 degrees, opposite the sector's middle and so in its gap.
        // It closes off the side to remove without touching metal.
        profile.append(new LineElement(0, 0, reach, 0));
        tagToolPath(profile, seamNumber);
        if (!cutOff(rest, profile))
            break;
    }
    if (rest)
        parts.insertAt(rest.release(), -1);
    // Rings come last: the seam cuts work on one part only, so a sector already cut into rings
    // would have just its first ring divided.
    cutIntoRings();
}

void RoundBranchPiece::buildModel(const Point3D& origin, double angle, int connectorA, int connectorB)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    // The group exists only to be turned as a whole, so its opening, closing and rotation all hang
    // on the same test.
    if (angle != 0)
        model->beginGroup();
    const double tiny = 0.04 * unitScale();
    // A pointed end gets a tiny diameter, so that the loft and the collar still have a round
    // section to work with.
    const double dA = D1 == 0 ? tiny : D1, dB = D2 == 0 ? tiny : D2;
    const int ns = segmentSetting();
    const Point3D E = origin.plus(L, s1, s2);
    CrossSection a = CrossSection::constructRound(origin, dA, 90, ns);
    CrossSection b = CrossSection::constructRound(E, dB, axisAngle, ns);
    model->loftCrossSections(a, b, BranchPieceLoft, axisAngle != 90, 0, 0, 0);
    model->addRoundRun(k1, origin, dA, 90, ns, BranchPieceLoft, 0, 0.0, connectorA, 0);
    model->addRoundRun(k2, E, dB, axisAngle + 180, ns, BranchPieceLoft, 0, 0.0, connectorB, 0);
    for (double beta : seamAngles)
        model->addLine(origin, origin.polarYZ(r1, beta), BranchPieceSeamLineStyle, 2);
    model->addLine(origin, E, BranchPieceCentreLineStyle, 4);
    model->addLine(origin, origin.minusX(k1), BranchPieceCentreLineStyle, 4);
    // The collar's centre line follows the tilted end: at axisAngle 90 it runs on along +x.
    model->addLine(E, E.polarXY(k2, axisAngle + 270), BranchPieceCentreLineStyle, 4);
    if (angle != 0) {
        model->endGroup();
        model->rotateGroup(origin, angle, 0, 0);
    }
}
