#include "items/components/SegmentedBend.h"

#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The title of a segment, followed by its number.
constexpr int MessageBendSegment = 1312;
constexpr int BendRunLoft = 3;
constexpr int BendCentreLineStyle = 63;
constexpr int BendMarkModeElements = 2;
constexpr int BendMarkModeNoCorners = 3;

// The inlet's girth from outline index p0 to p0 + 1 (wrapping round its count of points, N + 8). The steps
// into the quarter and half points run along the flats; every other step spans 360 / N of a corner round,
// which the sheet rolls to its arc, not to the chord between the two points.
double GirthStep(const CrossSection& inlet, int p0, int count)
{
    const Point3D* from = inlet.points.at(p0 % count);
    const Point3D* to = inlet.points.at((p0 + 1) % count);
    if (!from || !to)
        return 0;
    const double chord = std::hypot(to->x - from->x, to->y - from->y, to->z - from->z);
    const int N = count - 8, j = (p0 + 1) % count;
    if (N < 4 || j == 0 || j == 1 || j == N / 4 + 2 || j == N / 4 + 3 || j == N / 2 + 4 || j == N / 2 + 5 ||
        j == 3 * N / 4 + 6 || j == 3 * N / 4 + 7)
        return chord;
    const double half = Pi / N;
    return chord * half / std::sin(half);
}

// The inlet's girth from outline index p0 on to p1.
double GirthBetween(const CrossSection& inlet, int p0, int p1, int count)
{
    double girth = 0;
    for (int p = p0; p < p1; ++p)
        girth += GirthStep(inlet, p, count);
    return girth;
}

} // namespace

bool SegmentedBend::reducesOnKind10Owner() const
{
    return reducing && owningItem && owningItem->isOwnerKind10();
}

SegmentedBend::SegmentedBend(Item* owner, double a, double b, double c, double d, double r, double A, double e1,
                             double e2, double t, int n)
    : PatternComponent(owner), a(a), b(b), c(c), d(d), throatRadius(r), bendAngle(A), e1(e1), e2(e2), rise(t),
      segmentCount(n)
{
    reducing = a != c || b != d;
    inletFlatX = std::max(a - b, 0.0);
    inletFlatY = std::max(b - a, 0.0);
    inletRadius = (a - inletFlatX) / 2;
    outletFlatX = std::max(c - d, 0.0);
    outletFlatY = std::max(d - c, 0.0);
    outletRadius = (c - outletFlatX) / 2;
    centreRadius = a / 2 + r;
    heelRadius = a + r;
    inletGirth = 2 * (inletFlatX + inletFlatY) + 2 * Pi * inletRadius;
    if (n < 2)
        return;
    halfMitre = A / (n - 1) / 2;
    const double k = 1 / cosd(halfMitre);
    mitreHeelRadius = heelRadius * k;
    mitreWidthIn = a * k;
    mitreWidthOut = c * k;
    mitreFlatIn = inletFlatX * k;
    mitreFlatOut = outletFlatX * k;
    mitreRadiusIn = inletRadius * k;
    mitreRadiusOut = outletRadius * k;
    // The sizes step over the middle segments; two segments have none, and nothing is stepped.
    const double steps = n - 2;
    if (steps > 0) {
        widthStep = (mitreWidthIn - mitreWidthOut) / steps;
        depthStep = (b - d) / steps;
        flatAcrossStep = (mitreFlatIn - mitreFlatOut) / steps;
        flatDepthStep = (inletFlatY - outletFlatY) / steps;
        radiusAcrossStep = (mitreRadiusIn - mitreRadiusOut) / steps;
        radiusDepthStep = (inletRadius - outletRadius) / steps;
        riseStep = t / steps;
    }
    mitreCentreRadius = centreRadius * k;
    throatHalfStraight = tand(halfMitre) * r;
    throatStraight = 2 * throatHalfStraight;
}

namespace {

// The heel (farthest: true) or the throat point of a section about the bend's axis, by the distance in the
// bend's plane: of a flat heel or throat (an oval on end) its middle, not its ends. -1 without points.
int FarthestFromAxis(const CrossSection& section, int count, bool farthest)
{
    int best = -1;
    double bestRadius = 0, bestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const Point3D* p = section.points.at(i);
        if (!p)
            continue;
        const double radius = std::hypot(p->x, p->y), depth = std::fabs(p->z);
        const double tolerance = 1e-9 * std::max(1.0, radius);
        const bool level = best >= 0 && std::fabs(radius - bestRadius) <= tolerance;
        const bool beyond = farthest ? radius > bestRadius : radius < bestRadius;
        if (best < 0 || (level ? depth < bestDepth : beyond)) {
            best = i;
            bestRadius = radius;
            bestDepth = depth;
        }
    }
    return best;
}

} // namespace

void SegmentedBend::cutOpening(const Island* island, int k, double along)
{
    if (!island)
        return;
    // Turned so that its x (along the main it was drawn for) runs down the gore's generators.
    std::shared_ptr<Island> copy(island->clone());
    copy->rotate(Point3(0, 0), -90);
    openings.push_back({k, along, copy});
}

double SegmentedBend::segmentRotation(int k) const
{
    if (k <= 1)
        return 0;
    if (k >= segmentCount)
        return bendAngle;
    return (2 * k - 3) * halfMitre;
}

double SegmentedBend::segmentStartAngle(int k) const
{
    if (k <= 1)
        return 90;
    if (k >= segmentCount)
        return 90 - bendAngle;
    return (180 - 2 * halfMitre) / 2 - (2 * k - 3) * halfMitre;
}

SegmentedBend::MitreSizes SegmentedBend::mitreSizes(int j) const
{
    const double s = std::clamp(j - 1, 0, std::max(segmentCount - 2, 0));
    MitreSizes m;
    m.width = mitreWidthIn - s * widthStep;
    m.depth = b - s * depthStep;
    m.flatAcross = mitreFlatIn - s * flatAcrossStep;
    m.flatDepth = inletFlatY - s * flatDepthStep;
    m.radiusAcross = mitreRadiusIn - s * radiusAcrossStep;
    m.radiusDepth = inletRadius - s * radiusDepthStep;
    m.drop = s * riseStep;
    return m;
}

CrossSection SegmentedBend::mitreSection(int j, double planeAngle, int segments, double drop) const
{
    MitreSizes m = mitreSizes(j);
    // Two segments meet at one mitre whose outlet side has the outlet's sizes.
    if (j >= segmentCount - 1 && segmentCount == 2 && reducing && planeAngle != 180 - halfMitre) {
        m.flatAcross = mitreFlatOut;
        m.flatDepth = outletFlatY;
        m.radiusAcross = mitreRadiusOut;
        m.radiusDepth = outletRadius;
    }
    const Point3D at = Point3D().polarXY(mitreCentreRadius, planeAngle).minusZ(drop);
    CrossSection s =
        CrossSection::constructOvalByFlats(at, m.radiusAcross, m.radiusDepth, planeAngle, segments, m.flatAcross,
                                           m.flatDepth);
    if (kind8)
        s.kind = SectionSlice;
    return s;
}

CrossSection SegmentedBend::endSection(int atOutlet, double extension, int segments) const
{
    if (!atOutlet) {
        CrossSection s = MakeRoundedCrossSection(Point3D(-centreRadius, -extension, 0), a, b, -1, 180, segments, 0);
        if (kind8)
            s.kind = SectionSlice;
        return s;
    }
    const double phi = 180 - bendAngle;
    const Point3D at = Point3D()
                           .polarXY(centreRadius, phi)
                           .plus(extension * sind(phi), -extension * cosd(phi), 0)
                           .minusZ(rise);
    CrossSection s = MakeRoundedCrossSection(at, c, d, -1, phi, segments, 0);
    if (kind8)
        s.kind = SectionSlice;
    return s;
}

void SegmentedBend::setSplitIndexes(int segmentMode)
{
    splitIndexes.clear();
    const double turn = segmentMode ? 90 : 0;
    for (int i = 0; i < pieces; ++i) {
        const int index = segmentIndexForAngle(i * 360.0 / pieces + seamAngle - turn, outlineSegments, 0);
        if (std::find(splitIndexes.begin(), splitIndexes.end(), index) == splitIndexes.end())
            splitIndexes.push_back(index);
    }
}

void SegmentedBend::develop(const Passer* passer, int pieceCount, int bySegmentFlag, double seamStart, int mode,
                            int first, int last)
{
    resetParts(1);
    if (!developable())
        return;
    pieces = std::max(1, pieceCount);
    bySegment = bySegmentFlag;
    seamAngle = seamStart;
    markMode = mode;
    if (passer) {
        edgeConnector = passer->int1(0);
        inletConnector = passer->int1(1);
        outletConnector = passer->int1(2);
        seamConnector = passer->int2(0);
    }
    seamValueA = seamValue0(seamConnector);
    seamValueB = seamValue1(seamConnector);
    keptSeamValueA = keptSeamValueB = 0;
    if (seamValueA < 0)
        keptSeamValueA = seamValueA, seamValueA = 0;
    if (seamValueB < 0)
        keptSeamValueB = seamValueB, seamValueB = 0;
    toolWidth = cutToolDimension();
    OvalSegmentedBend* oval = dynamic_cast<OvalSegmentedBend*>(this);
    if (oval && oval->flatSides) {
        pieces = 4;
        bySegment = 0;
        seamAngle = 3;
        seamValueA = seamValueB;
    }
    outlineSegments = roundUpToMultiple(pieces, diameterRowValue(std::max(std::max(a, b), std::max(c, d))));
    setSplitIndexes(bySegment);
    if (last < 0 || last > segmentCount)
        last = segmentCount;
    first = std::max(first, 1);
    if (bySegment) {
        for (int k = first; k <= last; ++k)
            developNumberedSegment(k);
    } else {
        prepareStrips();
        developStrips(first, last);
    }
    drawFlatSides();
    if (!openings.empty())
        for (Part* part : parts)
            if (part)
                DropOrNotchOpenings(*part);
}

void SegmentedBend::setUpSurface(DevelopedSurface& surface) const
{
    surface.clearTitle = 0;
    surface.cornerMarks = markMode != BendMarkModeNoCorners;
    surface.setMarkElementMode(markMode == BendMarkModeElements ? 2 : 0);
}

void SegmentedBend::developNumberedSegment(int k)
{
    String title;
    title.format("%s %i", DictionaryText(MessageBendSegment), k);
    setTitleText(title.c_str());
    if (k == 1)
        developEndSegment(e1, 0);
    else if (k < segmentCount)
        developSegment(k);
    else
        developEndSegment(e2, 1);
}

void SegmentedBend::developSegment(int k)
{
    const int N = outlineSegments;
    const MitreSizes before = mitreSizes(k - 1);
    CrossSection A = mitreSection(k - 1, 180 - halfMitre, N, 0);
    CrossSection B = mitreSection(k, 180 - 3 * halfMitre, N, mitreSizes(k).drop - before.drop);
    Passer passer;
    passer.addInt1(edgeConnector);
    passer.addInt1(edgeConnector);
    passer.addInt2(seamConnector);
    // Openings on the heel: the outline point farthest from the bend's centre, half the heel's length from
    // the downstream mitre (side B), each reference point `along` further downstream.
    std::vector<SurfacePlacedIsland*> placed;
    for (const SegmentOpening& opening : openings) {
        if (opening.segment != k || !opening.island)
            continue;
        const int heel = FarthestFromAxis(A, A.pointCount(), true);
        const double half = A.pointAt(heel).distanceTo(B.pointAt(heel)) / 2;
        placed.push_back(new SurfacePlacedIsland(opening.island.get(), half - opening.along, heel));
        // An opening over the seam shows at both side edges of a piece that spans the girth: a copy a girth
        // on either way (the one that misses the piece goes when the piece is tidied).
        if (pieces == 1)
            for (double shift : {-inletGirth, inletGirth}) {
                std::unique_ptr<Island> moved(opening.island->clone());
                moved->move(Point3(shift, 0));
                placed.push_back(new SurfacePlacedIsland(moved.get(), half - opening.along, heel));
            }
    }
    DevelopedSurface surface(this, &A, &B, splitIndexes, &passer, 0, 0);
    for (SurfacePlacedIsland* record : placed)
        surface.placedIslands.insertAt(record, -1);
    setUpSurface(surface);
    if (!reducing)
        surface.fixedStep = 2 * Pi * inletRadius / N;
    surface.connectorValueA = 1;
    surface.developPieces(0);
    surface.copyPiecesToOwner();
    if (!reducing && a == b && pieces == 1)
        setPartAttachment(a, 0, 0);
}

void SegmentedBend::developEndSegment(double extension, int atOutlet)
{
    const int N = outlineSegments;
    // A bend without a throat radius meets its end planes in a point: nudged so that the surface has a width.
    if (throatRadius == 0)
        extension += unitScale() * 0.0005;
    const bool onTap = linkedTap && !atOutlet;
    CrossSection end = onTap ? linkedSaddle(N) : endSection(atOutlet, extension, N);
    CrossSection mitre = atOutlet ? mitreSection(segmentCount - 1, 180 - bendAngle + halfMitre, N, rise)
                                  : mitreSection(1, 180 - halfMitre, N, 0);
    Passer passer;
    passer.addInt1(atOutlet ? outletConnector : inletConnector);
    passer.addInt1(edgeConnector);
    passer.addInt2(seamConnector);
    passer.setDouble(2, onTap ? (collarValue != 0 ? collarValue : linkedTap->extension) : extension);
    DevelopedSurface surface(this, &end, &mitre, splitIndexes, &passer, 0, 0);
    setUpSurface(surface);
    surface.girthStepA = 2 * Pi * (atOutlet ? outletRadius : inletRadius) / N;
    surface.parallel = 1;
    if (atOutlet)
        surface.connectorValueB = 1;
    surface.developPieces(atOutlet);
    surface.copyPiecesToOwner();
    if (!reducing && a == b && pieces == 1)
        setPartAttachment(endWidth(atOutlet), atOutlet ? 180 : 0, 0);
}

void SegmentedBend::prepareStrips()
{
    // u(p): how far the first mitre stands out from the throat's straight at each outline point of the
    // inlet, measured from the bend centre in the inlet plane.
    const int N = outlineSegments;
    CrossSection inlet = MakeRoundedCrossSection(Point3D(-centreRadius, 0, 0), a, b, -1, 180, N, 0);
    stripOffsets.clear();
    const double t = tand(halfMitre);
    for (const Point3D* p : inlet.points)
        stripOffsets.push_back(p ? t * (-p->x - throatRadius) : 0);
    ringOffsets.clear();
    if (linkedTap) {
        // Below the tap's end, less the tap's own length: the saddle's depth under its foot line.
        const CrossSection saddle = linkedSaddle(N);
        for (const Point3D* p : saddle.points)
            ringOffsets.push_back(p ? -p->y - linkedTap->branchLength : 0);
    }
}

CrossSection SegmentedBend::linkedSaddle(int segments) const
{
    const StraightBranchTap& tap = *linkedTap;
    // The tap as it stands on its main (the main's axis along x through the origin), carried so that its
    // branch end lands on the inlet plane's centre and its branch rises along +y as the bend's inlet does; a
    // leaning tap is stood upright. A square tap's width lies along the bend's x, as the inlet's a does.
    const Point3D E(-centreRadius, 0, 0);
    const Point3D F(tap.position + tap.footprint, tap.mainDiameter / 2, tap.offset);
    const Point3D end = Along(Along(F, Across(tap.angle), tap.branchLength), Across(tap.angle + 90), tap.width / 2);
    auto toBend = [&](const Point3D& p) {
        Point3D q(p.x - end.x, p.y - end.y, p.z - end.z);
        q.rotateZ(90 - tap.angle);
        return Point3D(q.x + E.x, q.y + E.y, q.z + E.z);
    };
    CrossSection saddle = CrossSection::constructJoinRounded(F, tap.mainDiameter, tap.width, tap.depth, tap.cornerRadius,
                                                             tap.angle, tap.offset, segments, 0);
    for (Point3D* p : saddle.points)
        if (p) {
            const Point3D q = toBend(*p);
            p->x = q.x, p->y = q.y, p->z = q.z;
        }
    if (collarTurn != 0) {
        // The main turned about the branch's axis: each generator keeps its place round the branch (so the
        // points still pair with the mitre's) and ends where its line meets the turned main's surface, on
        // the side towards the inlet.
        Point3D A = toBend(Point3D(0, 0, 0)), u(1, 0, 0);
        u.rotateZ(90 - tap.angle);
        Point3D a(A.x - E.x, A.y, A.z - E.z);
        a.rotateY(collarTurn);
        A = Point3D(a.x + E.x, a.y, a.z + E.z);
        u.rotateY(collarTurn);
        const double Rm = tap.mainDiameter / 2, qa = 1 - u.y * u.y;
        for (Point3D* p : saddle.points) {
            if (!p || !(qa > 1e-12))
                continue;
            const double wx = p->x - A.x, wy = -A.y, wz = p->z - A.z;
            const double wu = wx * u.x + wy * u.y + wz * u.z;
            const double qb = 2 * (wy - wu * u.y), qc = wx * wx + wy * wy + wz * wz - wu * wu - Rm * Rm;
            p->y = (-qb + std::sqrt(std::max(qb * qb - 4 * qa * qc, 0.0))) / (2 * qa);
        }
    }
    if (kind8)
        saddle.kind = SectionSlice;
    return saddle;
}

double SegmentedBend::ringOffset(int p) const
{
    return p >= 0 && size_t(p) < ringOffsets.size() ? ringOffsets[size_t(p)] : 0;
}

double SegmentedBend::stripSegmentLength(int k, int p) const
{
    if (p < 0 || size_t(p) >= stripOffsets.size())
        return 0;
    const double u = stripOffsets[size_t(p)];
    const double T = toolWidth;
    auto* self = const_cast<SegmentedBend*>(this);
    const double heelOffset = tand(halfMitre) * a;
    if (k == 1) {
        // On a tap the inlet runs on down to the saddle: the tap's length and the saddle's depth there take
        // the place of the inlet connector's allowance.
        const double end = linkedTap ? linkedTap->branchLength + ringOffset(p) : self->connectorValue0(inletConnector);
        return u + T / 2 + self->connectorValue0(edgeConnector) + throatHalfStraight + e1 + end;
    }
    if (k < segmentCount) {
        // The gores turn end for end in turn: an even one stands with its heel where the odd one has its throat.
        const double w = k % 2 ? u : heelOffset - u;
        return 2 * w + self->connectorValue1(edgeConnector) + self->connectorValue0(edgeConnector) + T +
               throatStraight;
    }
    const double w = segmentCount % 2 == 0 ? heelOffset - u + T / 2 : u + T / 2;
    return w + self->connectorValue1(edgeConnector) + throatHalfStraight + e2 + self->connectorValue0(outletConnector);
}

void SegmentedBend::developStrips(int first, int last)
{
    const int N = outlineSegments, c8 = N + 8;
    if (splitIndexes.empty() || stripOffsets.size() < size_t(c8 + 1))
        return;
    CrossSection inlet = MakeRoundedCrossSection(Point3D(-centreRadius, 0, 0), a, b, -1, 180, N, 0);
    std::vector<int32_t> starts = splitIndexes;
    std::sort(starts.begin(), starts.end());
    auto runLength = [&](int p) {
        double sum = 0;
        for (int k = first; k <= last; ++k)
            sum += stripSegmentLength(k, p % c8);
        if (first > 1)
            sum -= toolWidth / 2;
        if (last < segmentCount)
            sum -= toolWidth / 2;
        return sum;
    };
    for (size_t i = 0; i < starts.size(); ++i) {
        const int p0 = starts[i];
        const int p1 = i + 1 < starts.size() ? starts[i + 1] : starts[0] + c8;
        const double girth = GirthBetween(inlet, p0, p1, c8);
        const double left = runLength(p0), right = runLength(p1);
        // The inlet edge follows the tap's saddle: each side starts as far down as the saddle lies there.
        const double low0 = ringOffset(p0 % c8), low1 = ringOffset(p1 % c8);
        beginPart();
        setPartAngle(0);
        setPenPosition(0, -low0);
        beginIsland(IslandOuter, 1);
        useSeam(seamConnector, 0, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
        lineBy(0, left);
        finishPath();
        useEndConnector(outletConnector, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        lineBy(girth, (right - low1) - (left - low0));
        finishPath();
        useSeam(seamConnector, 1, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
        lineBy(0, -right);
        finishPath();
        drawBranchEndEdge(inlet, p0, p1, girth);
        finishIsland(1, 0);
        cutStripOpenings(inlet, p0, p1, first, last);
        finishPart(0, 0);
        if (Part* part = partAt(-1))
            part->repeatCount = copies;
        if (!reducing && a == b && pieces == 1)
            setPartAttachment(a, 0, 0);
    }
}

void SegmentedBend::cutStripOpenings(const CrossSection& inlet, int p0, int p1, int first, int last)
{
    const int c8 = outlineSegments + 8;
    // The heel and the throat of the inlet's layout: an odd gore has its heel over the inlet's heel, an even
    // one, turned end for end, over the inlet's throat.
    const int count = std::min(c8, inlet.pointCount());
    const int heel = FarthestFromAxis(inlet, count, true), throat = FarthestFromAxis(inlet, count, false);
    if (heel < 0)
        return;
    const double T = toolWidth;
    auto* self = const_cast<SegmentedBend*>(this);
    for (const SegmentOpening& opening : openings) {
        const int k = opening.segment;
        if (!opening.island || k <= 1 || k >= segmentCount || k < first || k > last)
            continue;
        const int at = k % 2 ? heel : throat;
        // On the strip, or on its far edge a whole girth on (an opening on a split shows on both strips).
        for (int p : {at, at + c8}) {
            if (p < p0 || p > p1)
                continue;
            const double x = GirthBetween(inlet, p0, p, c8);
            double y = -ringOffset(at);
            for (int j = first; j < k; ++j)
                y += stripSegmentLength(j, at);
            if (first > 1)
                y -= toolWidth / 2;
            const double u = stripOffsets[size_t(at)];
            const double w = k % 2 ? u : tand(halfMitre) * a - u;
            y += self->connectorValue1(edgeConnector) + T / 2 + w + throatHalfStraight + opening.along;
            // The flow runs up the strip: the island's upstream side turned to face down.
            std::unique_ptr<Island> copy(opening.island->clone());
            copy->rotate(Point3(0, 0), 180);
            addIslandCopy(copy.get(), x, y);
        }
    }
}

void SegmentedBend::drawBranchEndEdge(const CrossSection& inlet, int p0, int p1, double girth)
{
    if (!linkedTap) {
        useEndConnector(inletConnector, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        lineBy(-girth, 0);
        finishPath();
        return;
    }
    const int c8 = outlineSegments + 8;
    beginPath(LeftSide, CutLayer);
    // From p1 back to p0 along the saddle: each point aimed at from where the pen stands, so that a step
    // too short to draw is made up by the next.
    double x = 0, y = 0;
    penPosition(x, y);
    for (int p = p1; p > p0; --p) {
        x -= GirthStep(inlet, p - 1, c8);
        double penX = 0, penY = 0;
        penPosition(penX, penY);
        lineBy(x - penX, -ringOffset((p - 1) % c8) - penY);
    }
    finishPath();
}

void SegmentedBend::buildModel(const Point3D& origin, double angle, int connectorA, int connectorB)
{
    Pattern3d* model = owningItem->model;
    if (!model || !developable())
        return;
    const int ns = segmentSetting();
    model->beginGroup();
    const Point3D inletCentre = origin.minusX(centreRadius);
    const int firstGore = std::clamp(int(modelFirstGore), 1, int(segmentCount));
    if (e1 > 0 && firstGore == 1)
        model->addStraightRun(e1, inletCentre, a, b, -1, 180, ns, BendRunLoft, 0, 0.0, connectorA, 0, 0);
    CrossSection previous = MakeRoundedCrossSection(inletCentre, a, b, -1, 180, ns, 0);
    Point3D previousCentre = inletCentre;
    if (firstGore > 1) {
        const int j = firstGore - 1;
        const double planeAngle = 180 - (2 * j - 1) * halfMitre;
        previous = mitreSection(j, planeAngle, ns, mitreSizes(j).drop);
        previous.translate(origin.x, origin.y, origin.z);
        previousCentre = origin.polarXY(mitreCentreRadius, planeAngle).minusZ(mitreSizes(j).drop);
    }
    const int lastGore = modelGoreCount > 0 && modelGoreCount < segmentCount ? modelGoreCount : segmentCount;
    for (int j = firstGore; j <= lastGore; ++j) {
        const bool outlet = j == segmentCount;
        const double planeAngle = outlet ? 180 - bendAngle : 180 - (2 * j - 1) * halfMitre;
        CrossSection next = outlet ? MakeRoundedCrossSection(origin.polarXY(centreRadius, planeAngle).minusZ(rise), c,
                                                             d, -1, planeAngle, ns, 0)
                                   : mitreSection(j, planeAngle, ns, mitreSizes(j).drop);
        if (!outlet)
            next.translate(origin.x, origin.y, origin.z);
        // The quads between sections of different sizes are not flat: a reducing bend's are split in two.
        model->loftCrossSections(previous, next, loftStyle, reducing ? 1 : 0, 0, 0, 0);
        const Point3D centre = outlet ? origin.polarXY(centreRadius, planeAngle).minusZ(rise)
                                      : origin.polarXY(mitreCentreRadius, planeAngle).minusZ(mitreSizes(j).drop);
        model->addLine(previousCentre, centre, BendCentreLineStyle, 4);
        previousCentre = centre;
        previous = std::move(next);
    }
    if (e2 > 0 && lastGore == segmentCount)
        model->addStraightRun(e2, previousCentre, c, d, -1, 360 - bendAngle, ns, BendRunLoft, 0, 0.0, connectorB, 0,
                              0);
    model->endGroup();
    if (angle != 0)
        model->rotateGroup(origin, 0, 0, angle);
}

// ------------------------------------------------------------------------------------------------

RoundSegmentedBend::RoundSegmentedBend(Item* owner, double d1, double d2, double r, double A, double e1, double e2,
                                       double t, int n)
    : SegmentedBend(owner, d1, d1, d2, d2, r, A, e1, e2, t, n), inletDiameter(d1), outletDiameter(d2)
{
}

OvalSegmentedBend::OvalSegmentedBend(Item* owner, double a, double b, double c, double d, double r, double A,
                                     double e1, double e2, double t, int n, int flatSides)
    : SegmentedBend(owner, a, b, c, d, r, A, e1, e2, t, n), tall(b > a), flatSides(flatSides)
{
}

void OvalSegmentedBend::setSplitIndexes(int segmentMode)
{
    splitIndexes.clear();
    const int c8 = outlineSegments + 8;
    int start = 0;
    switch (int(seamAngle)) {
    case 1:
        start = c8 / 2;
        break;
    case 2:
        start = c8 / 4;
        break;
    case 3:
        start = tall ? c8 / 2 - 1 : c8 / 4 + 1;
        break;
    default:
        break;
    }
    for (int i = 0; i < pieces; ++i) {
        int index = (start + i * c8 / pieces) % c8;
        if (segmentMode)
            index = (index - c8 / 4 + c8) % c8;
        if (std::find(splitIndexes.begin(), splitIndexes.end(), index) == splitIndexes.end())
            splitIndexes.push_back(index);
    }
}

void OvalSegmentedBend::drawFlatSides()
{
    if (!flatSides || !developable())
        return;
    // The cheeks of the flats across the bend: between the throat's and the heel's polygon, over the
    // extensions and every mitre plane, the plane's radius stretched by the mitre.
    const double inner = throatRadius + std::min(inletRadius, outletRadius);
    const double outer = inner + std::min(inletFlatX, outletFlatX);
    if (!(outer > inner))
        return;
    std::vector<Point3> throat, heel;
    auto at = [](double radius, double angle) { return Point3(radius * cosd(angle), radius * sind(angle)); };
    throat.push_back(Point3(-inner, -e1));
    heel.push_back(Point3(-outer, -e1));
    for (int j = 0; j <= segmentCount; ++j) {
        const bool end = j == 0 || j == segmentCount;
        const double planeAngle = j == 0 ? 180 : j == segmentCount ? 180 - bendAngle : 180 - (2 * j - 1) * halfMitre;
        const double k = end ? 1 : 1 / cosd(halfMitre);
        throat.push_back(at(inner * k, planeAngle));
        heel.push_back(at(outer * k, planeAngle));
    }
    const double phi = 180 - bendAngle;
    const double alongX = e2 * sind(phi), alongY = -e2 * cosd(phi);
    throat.push_back(Point3(throat.back().x + alongX, throat.back().y + alongY));
    heel.push_back(Point3(heel.back().x + alongX, heel.back().y + alongY));
    for (int side = 0; side < 2; ++side) {
        beginPart();
        beginIsland(IslandOuter, 1);
        setPenPosition(heel.front().x, heel.front().y);
        // Clockwise: out along the heel to the outlet, across, back along the throat, across the inlet.
        useSeam(seamConnector, 0, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
        for (size_t i = 1; i < heel.size(); ++i)
            lineBy(heel[i].x - heel[i - 1].x, heel[i].y - heel[i - 1].y);
        finishPath();
        useEndConnector(outletConnector, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        lineBy(throat.back().x - heel.back().x, throat.back().y - heel.back().y);
        finishPath();
        useSeam(seamConnector, 1, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
        for (size_t i = throat.size() - 1; i > 0; --i)
            lineBy(throat[i - 1].x - throat[i].x, throat[i - 1].y - throat[i].y);
        finishPath();
        useEndConnector(inletConnector, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        lineBy(heel.front().x - throat.front().x, heel.front().y - throat.front().y);
        finishPath();
        finishIsland(1, 0);
        finishPart(0, 0);
        if (side == 1)
            mirrorPart(-1, 0);
    }
}
