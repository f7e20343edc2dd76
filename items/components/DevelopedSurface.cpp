/*
 * Unrolls the surface between two cross sections into flat pieces and draws each as a part with
 * its seams, connectors, corner notches, marks and openings. The constructor turns both sections
 * to the first split; developPieces then takes the pieces in order, developPiece fills flatA and
 * flatB, and drawPiece draws from them and clears them. Three index systems meet here: outline
 * indexes (segmentCount + 8 of them, each quadrant point having a neighbour on either side),
 * section indexes, which also count repeated points, and indexes within a piece. toSection,
 * baseIndex and relativeIndex convert between them, and corner and mark rules are written in
 * outline indexes.
 */
#include "items/components/DevelopedSurface.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandLineCut.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/CrossSection.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemOwner.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/SurfaceMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double NotSet = 2147483647.0;
constexpr double AngleTol = 0.01;
constexpr int MarkLayer = 1;

bool Holds(const std::vector<int32_t>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The heading in degrees of the line between two flat points; 90 points straight up the sheet.
double Direction(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, false, AngleTol);
}

} // namespace

// Rows: kind A 0 to 4; columns: kind B 0, 2, 3, 4, 5, 6, 7 (kind 1 as B and any other kind give 0).
int TransitionCode(int kindA, int kindB)
{
    // Maps kind B to a table column, with -1 for a kind that has none. Kind A 2 with kind B 3
    // takes column 2 of row 2, which is 7.
    static const int columns[] = {0, -1, 1, 2, 3, 4, 5, 6};
    static const int table[5][7] = {
        {0, 10, 0, 0, 0, 0, 0},
        {0, 1, 9, 9, 0, 0, 0},
        {10, 2, 7, 6, 4, 3, 5},
        {0, 7, 8, 8, 0, 0, 0},
        {0, 6, 8, 8, 0, 0, 0},
    };
    if (kindA < 0 || kindA > 4 || kindB < 0 || kindB > 7 || columns[kindB] < 0)
        return 0;
    return table[kindA][columns[kindB]];
}

// How many outline steps lie between two marks. Settings 1 to 3 aim at a number of marks round the
// outline: 32 segments at setting 1 give a mark every 32 / 8 = 4. The others fix the step itself,
// and 0 stands for no spaced marks, so a caller must test for it before dividing.
int MarkSpacingFor(int setting, int segmentCount)
{
    // Held at 1 or more, because 0 would read as no marks on an outline with few segments.
    auto share = [segmentCount](int d) { return segmentCount < d ? 1 : segmentCount / d; };
    switch (setting) {
    case 1: return share(8);
    case 2: return share(12);
    case 3: return share(24);
    case 4: return 1;
    case 5: return 2;
    case 6: return 3;
    case 7: return 6;
    default: return 0;
    }
}

// ------------------------------------------------------------------------------------------------

SurfacePlacedIsland::SurfacePlacedIsland(const Island* source, double distance, int index)
    : island(source ? source->clone() : nullptr), distance(distance), index(index)
{
}

SurfacePlacedIsland* SurfacePlacedIsland::clone() const
{
    return new SurfacePlacedIsland(island, distance, index);
}

void SurfacePlacedIsland::destroyIsland()
{
    delete island;
    // Cleared so that a second call deletes nothing and later tests see the record as empty.
    island = nullptr;
}

// ------------------------------------------------------------------------------------------------

DevelopedSurface::DevelopedSurface(Item* owner, CrossSection* a, CrossSection* b,
                                   const std::vector<int32_t>& splits, const Passer* passer, int r, int)
    : PatternComponent(owner), sectionA(a), sectionB(b), splitIndexes(splits), repeatedPoints(r)
{
    readPasser(passer);
    segmentCount = a->segmentCount;
    markSpacing = MarkSpacingFor(Takeoff().componentOptionB, segmentCount);
    startIndex = splitIndexes.empty() ? 0 : splitIndexes[0];
    // Read before the loop below rewrites the splits; both sections take the same shift so that
    // their points stay paired.
    const int shift = toSection(startIndex);
    sectionA->shiftStart(shift);
    sectionB->shiftStart(shift);
    for (int32_t& s : splitIndexes) {
        s = toSection(s) - shift;
        // The last point repeats the first, so a full turn is one less than the point count.
        if (s < 0)
            s += sectionA->pointCount() - 1;
    }
    partName = owner->partName;
}

DevelopedSurface::~DevelopedSurface()
{
    placedIslands.deleteAllObjects();
}

// With no passer the members keep their values. The doubles come in another order than the
// connectors: the two B overrides first, side A's last.
void DevelopedSurface::readPasser(const Passer* passer)
{
    if (!passer)
        return;
    endConnectorA = passer->int1(0);
    endConnectorB1 = passer->int1(1);
    endConnectorB2 = passer->int1(2);
    seamConnector = passer->int2(0);
    sliceConnector = passer->int2(1);
    overrideB1 = passer->doubleAt(0);
    overrideB2 = passer->doubleAt(1);
    overrideA = passer->doubleAt(2);
}

// --- index conversion

int DevelopedSurface::toSection(int a) const
{
    const int r = repeatedPoints, m = outlineCount() / 2;
    if (r == 0 || a == 0)
        return a;
    if (a < m)
        return a + r / 2;
    if (a == m)
        return a + r;
    if (a <= segmentCount + 7)
        return a + 3 * r / 2;
    return a + 2 * r;
}

// Point j of the current piece as an outline index, undoing toSection: with 32 segments and r = 2,
// section index 33 first loses 1 and then 2, giving 30. Repeated points fall onto the quadrant
// point they repeat. The closing point is 0, or the full count when keepEnd is set, which lets a
// caller tell a piece's end from its start.
int DevelopedSurface::baseIndex(int j, int keepEnd)
{
    const int r = repeatedPoints, c = outlineCount(), m = c / 2;
    int b = toSection(startIndex) + pieceStart + j;
    if (r > 0) {
        b = b > r / 2 ? b - r / 2 : 0;
        if (b > m - 1)
            b = b - m > r ? b - r : m;
        if (b > segmentCount + 7)
            b = c;
    }
    // A piece that starts late in the outline runs over the closing point: start 30 and j 15 on 40
    // give 5.
    if (b > c)
        b -= c;
    return b == c && !keepEnd ? 0 : b;
}

// Counts an outline index from the first split, wrapping round: with start 30 on 40, index 5
// becomes 15.
int DevelopedSurface::relativeIndex(int x) const
{
    const int d = x - startIndex;
    return d < 0 ? d + outlineCount() : d;
}

// The closing index is not counted as a quadrant point, so callers that keep it must reduce or
// test it themselves.
bool DevelopedSurface::isQuadrant(int x) const
{
    const int c = outlineCount();
    return x == 0 || x == c / 4 || x == c / 2 || x == 3 * c / 4;
}

// The first or last index of the run between two quadrant points that holds point i, or 0 on a
// quadrant point. On 40 indexes the runs are 1 to 9, 11 to 19, 21 to 29 and 31 to 39. With
// shortEnd the last index gives 0 too, since the step that leaves it goes to a quadrant point and
// no longer belongs to the run.
int DevelopedSurface::zoneEnd(int i, int wantStart, int shortEnd)
{
    const int c = outlineCount();
    const int x = baseIndex(i, 0);
    if (isQuadrant(x))
        return 0;
    const int firsts[] = {1, c / 4 + 1, c / 2 + 1, 3 * c / 4 + 1};
    const int lasts[] = {c / 4 - 1, c / 2 - 1, 3 * c / 4 - 1, segmentCount + 7};
    for (int z = 0; z < 4; ++z) {
        if (x < firsts[z] || x > lasts[z])
            continue;
        if (shortEnd && x == lasts[z])
            return 0;
        return wantStart ? firsts[z] : lasts[z];
    }
    return 0;
}

// --- developing

void DevelopedSurface::developPieces(int mirror)
{
    const int c = outlineCount();
    // Taken before the loop, so that the copies added for the seam are not converted in their
    // turn.
    const int islandCount = placedIslands.count();
    for (int k = 0; k < islandCount; ++k) {
        SurfacePlacedIsland* record = placedIslands.at(k);
        record->index = relativeIndex(record->index);
        if (record->index != 0)
            continue;
        // On the seam: the island shows on the first piece's start and the last piece's end, and a notch
        // there would cut into the seam.
        if (record->island)
            record->island->removeElementsOfKind(KindNotch);
        // Copied after the notches are removed, so neither end of the seam gets one.
        SurfacePlacedIsland* atEnd = record->clone();
        atEnd->index = c;
        placedIslands.insertAt(atEnd);
    }
    resetParts(clearTitle);
    meshShares.clear();
    const int count = int(splitIndexes.size());
    for (int i = 0; i < count; ++i) {
        if (mirrorMode != 0 && count > 1) {
            // Neighbouring pieces take opposite seam flags; mode 1 gives the first piece flag 1,
            // any other mode gives it 0.
            const bool plain = mirrorMode == 1 ? i % 2 == 1 : i % 2 == 0;
            seamFlagStart = seamFlagEnd = plain ? 0 : 1;
        }
        pieceStart = splitIndexes[size_t(i)];
        // The generator at a split belongs to both pieces: splits 0 and 20 on 41 points give 0 to
        // 20 and 20 to 40.
        pieceEnd = i + 1 < count ? splitIndexes[size_t(i + 1)] : sectionA->pointCount() - 1;
        // A title of 0, or a list shorter than the pieces, leaves the title as it stands.
        if (i < int(titles.size()) && titles[size_t(i)] != 0)
            setTitle(titles[size_t(i)]);
        developPiece();
        drawPiece(i + 1, count);
        if (mirror)
            mirrorPart(-1, 0);
    }
}

void DevelopedSurface::developPiece()
{
    markCounter = 0;
    std::vector<Point3D> a, b;
    for (int i = 0; i < sectionA->pointCount() && i < sectionB->pointCount(); ++i) {
        a.push_back(sectionA->pointAt(i));
        b.push_back(sectionB->pointAt(i));
    }
    // Emptied before the range check, because drawPiece takes empty rails as the sign that there
    // is nothing to draw.
    flatA.clear();
    flatB.clear();
    if (pieceStart < 0 || pieceEnd < pieceStart || pieceEnd >= int(a.size()))
        return;
    RailSteps steps;
    steps.stepA = girthStepA;
    steps.stepB = girthStepB;
    steps.straight = parallel != 0;
    steps.fixedStep = fixedStep;
    steps.straightKeepsEdgeA = true;
    // Tells the layout which steps are even girth steps; those next to a quadrant point are left
    // out.
    steps.inStepZone = [this](int k) { return zoneEnd(k, 0, 1) != 0; };
    const Rails rails = LayOutRails(a, b, pieceStart, pieceEnd, steps, unitScale());
    // Both rails run from 0 to pieceEnd - pieceStart, and point i of one faces point i of the
    // other across a generator.
    flatA = rails.a;
    flatB = rails.b;
    generatorLength = rails.lastRung;
    turnAngle = rails.theta;
}

// --- drawing

int DevelopedSurface::lineTo(const Point3& p)
{
    // From where the pen is: a step too short to draw is taken up by the next one, not lost.
    return lineBy(p.x - penX, p.y - penY);
}

// Draws the generators strictly inside the piece, leaving out those at quadrant points.
void DevelopedSurface::drawBendLines()
{
    const int n = pieceEnd - pieceStart, c = outlineCount();
    const double tol = unitScale() * 0.0004;
    auto same = [tol](const Point3& p, const Point3& q) { return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol; };
    int drawn = 0;
    for (int i = 1; i <= n - 1; ++i) {
        const int x = baseIndex(i, 1);
        if (x == 0 || x == c || isQuadrant(x))
            continue;
        // A line is skipped only when both ends coincide with the line before. Where one end stays
        // put, as at the tip of a fan, the line is still needed.
        if (i != 1 && same(flatA[size_t(i)], flatA[size_t(i - 1)]) && same(flatB[size_t(i)], flatB[size_t(i - 1)]))
            continue;
        // Counted after the skips, so that the directions alternate between lines really drawn.
        ++drawn;
        // Alternate directions, so the bending head travels back and forth.
        const Point3& from = drawn % 2 ? flatA[size_t(i)] : flatB[size_t(i)];
        const Point3& to = drawn % 2 ? flatB[size_t(i)] : flatA[size_t(i)];
        beginIsland(IslandOpen, 0);
        beginPath(0, MarkLayer);
        setPenPosition(from.x, from.y);
        lineBy(to.x - from.x, to.y - from.y);
        finishPath();
        finishIsland(0, 0);
    }
    setPenPosition(0, 0);
}

namespace {

// The angle round the outline, in degrees, of a base index of N segments: the quadrant points and the
// points either side of them stand at 0, 90, 180 and 270 (the first point and the closing one at 360 when
// atEnd); the others are spread evenly between, each quadrant passed taking two indexes.
double SurfaceOutlineAngle(int index, int segments, int atEnd)
{
    const int c = segments + 8;
    if (index <= 1 || index >= c - 1)
        return atEnd ? 360 : 0;
    int passed = 0;
    for (int q = 1; q <= 3; ++q) {
        const int centre = q * c / 4;
        if (index >= centre - 1 && index <= centre + 1)
            return 90.0 * q;
        if (index > centre + 1)
            ++passed;
    }
    // With 32 segments (40 indexes) index 5 gives 4 / 32 of the turn, 45 degrees, and index 15,
    // one quadrant further, gives (15 - 1 - 2) / 32, 135 degrees.
    return double(index - 1 - 2 * passed) / segments * 360;
}

} // namespace

// Works only where side A is round and unrolls to a straight edge with a known step, because the
// hole's place is found as a plain distance along that edge. The damper is the one at side A's
// connector.
void DevelopedSurface::drawSpindleHoles()
{
    DamperReferenceFacts damper;
    if (!owner || !sectionA || sectionA->kind != SectionRound || !parallel || !(girthStepA > 0) || flatA.empty() ||
        !owner->damperReference(endConnectorA, damper))
        return;
    const int n = pieceEnd - pieceStart;
    const double from = SurfaceOutlineAngle(baseIndex(0, 0), segmentCount, 0);
    const double to = SurfaceOutlineAngle(baseIndex(n, 1), segmentCount, 1);
    // The second hole stands opposite the first: brought round into 0 to 360, so that a first hole past
    // 180 degrees keeps its partner.
    const double angles[2] = {NormaliseAngle(damper.position), NormaliseAngle(damper.position + 180)};
    const double sizes[2] = {damper.holeSize, damper.secondHoleSize};
    double x = 0, y = 0;
    penPosition(x, y);
    for (int k = 0; k < 2; ++k) {
        // Each piece takes only the angles strictly between its own ends, so the two holes may
        // fall on different pieces.
        if (!(angles[k] > from && angles[k] < to))
            continue;
        setPenPosition(flatA[0].x, flatA[0].y);
        moveByPolar(damper.inset, 270);
        // The angle's share of the unrolled girth: 32 segments of 10 make 320, so a hole 90
        // degrees past the piece's start lies 80 along.
        moveByPolar((angles[k] - from) * segmentCount * girthStepA / 360, 0);
        drawSizedHole(sizes[k]);
        // Puts the pen back after each hole, so the drawing that follows is not displaced.
        setPenPosition(x, y);
    }
}

void DevelopedSurface::drawPiece(int piece, int pieceCount)
{
    if (flatA.empty())
        return;
    startLabel = pieceCount > 0 ? piece : 0;
    // The two edges of a seam carry the same number, and the last piece closes onto the first:
    // three pieces are labelled 1-2, 2-3 and 3-1.
    endLabel = pieceCount > 0 ? (piece == pieceCount ? 1 : piece + 1) : 0;
    const int n = pieceEnd - pieceStart;
    beginPart();
    if (foldLineSetting() != 0)
        drawBendLines();
    drawSpindleHoles();
    drawOutline();
    placeSurfaceMeshes();
    placeIslands();
    // A piece to be sliced is not turned, since sliceLastPart removes it and draws the strips from
    // the rails.
    if (sliceCount < 2) {
        // The listed pieces are turned until the chord of their B edge is level; the others turn
        // by half of what turnAngle exceeds 90, so 110 turns them by 10.
        if (Holds(levelPieces, piece))
            rotateCurrentPart(-Direction(flatB.front(), flatB[size_t(n)]));
        else
            rotateCurrentPart((turnAngle - 90) * 0.5);
        setPartAngle(0);
    }
    finishPart(1, 0);
    finishLastPartMarks();
    // Needs the rails, so it comes before they are cleared.
    sliceLastPart();
    flatA.clear();
    flatB.clear();
}

// Runs once round the piece: up the start seam from B to A, along A with rising index, down the
// end seam to B, and back along B with falling index. Side B therefore meets the end seam first,
// which is why the corner helpers swap their start and end flags for it.
void DevelopedSurface::drawOutline()
{
    const int n = pieceEnd - pieceStart;
    beginIsland(IslandOuter, 1);
    setPenPosition(flatB[0].x, flatB[0].y);
    drawSeamLineBy(flatA[0].x - flatB[0].x, flatA[0].y - flatB[0].y, seamConnector, seamFlagStart, startLabel, 0);

    markRoundEnd(1);
    // The connector is chosen before its path is opened; every later change of connector finishes
    // the path first in the same way.
    useEndConnector(endConnectorA, connectorValueA, 1, 0);
    drawingA = 1;
    beginConnectorPath(LeftSide, CutLayer);
    if (overrideA != 0)
        setPathExtraAllowance(overrideA);
    for (int i = 1; i <= n; ++i) {
        cornerBefore(i - 1, 1, i == 1);
        // Marks go only on points inside the piece, and only where a line was really drawn, so
        // coinciding points do not collect marks.
        if (lineTo(flatA[size_t(i)]) && i < n)
            boundaryMark(i, 1);
        cornerAfter(i, 1, i == n);
    }
    finishPath();
    markRoundEnd(1);

    drawSeamLineBy(flatB[size_t(n)].x - flatA[size_t(n)].x, flatB[size_t(n)].y - flatA[size_t(n)].y, seamConnector,
                   seamFlagEnd, endLabel, 0);
    markRoundEnd(0);
    // Asked for n - 1 because the first step runs from n down to n - 1; n itself may be the
    // closing point, which reads as 0 and would select the other half.
    useBConnector(n - 1);
    drawingA = 0;
    beginConnectorPath(LeftSide, CutLayer);
    startBOverride(n);
    for (int t = n; t >= 1; --t) {
        cornerBefore(t, 0, t == n);
        if (splitBConnector)
            switchBConnector(t);
        // Comes after the connector switch, so that the allowance goes onto the path that carries
        // the next step.
        switchBOverride(t);
        if (lineTo(flatB[size_t(t - 1)]) && t - 1 > 0)
            boundaryMark(t - 1, 0);
        cornerAfter(t - 1, 0, t == 1);
    }
    finishPath();
    markRoundEnd(0);
    finishIsland(1, 0);
}

// --- side-B connectors and overrides

void DevelopedSurface::useBConnector(int t)
{
    if (!splitBConnector)
        useEndConnector(endConnectorB1, connectorValueB, 1, 0);
    else if (baseIndex(t, 0) > outlineCount() / 2)
        useEndConnector(endConnectorB1, connectorValueB1, 1, 0);
    else
        useEndConnector(endConnectorB2, connectorValueB2, 1, 0);
}

// Side B runs downwards, so passing 0 leads into the upper half and passing the halfway point into
// the lower one.
void DevelopedSurface::switchBConnector(int t)
{
    const int x = baseIndex(t, 0);
    if (x != 0 && x != outlineCount() / 2)
        return;
    finishPath();
    if (x == 0)
        useEndConnector(endConnectorB1, connectorValueB1, 1, 0);
    else
        useEndConnector(endConnectorB2, connectorValueB2, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
}

// Sets the allowance for the path that opens side B; switchBOverride takes over from there,
// beginning with the same point.
void DevelopedSurface::startBOverride(int t)
{
    const int x = baseIndex(t, 0), c = outlineCount();
    double value = 0;
    if (splitBOverride) {
        value = x == 0 || x == c / 2 ? overrideB1 : overrideB2;
    } else if (rangeOverride && overrideB1 != 0) {
        // The range may run over the closing point: with start 35 and end 5, index 38 and index 2
        // are both inside.
        const bool inside = rangeStart <= rangeEnd ? x > rangeStart && x < rangeEnd : x > rangeStart || x < rangeEnd;
        value = inside ? overrideB1 : overrideB1 * rangeFactor;
    } else {
        value = overrideB1;
    }
    if (value != 0)
        setPathExtraAllowance(value);
}

// Changes the allowance where side B crosses a limit. With the split on 40 indexes, B2 holds from
// 31 down to 29 and from 11 down to 9, round the two side quadrant points, and B1 elsewhere.
void DevelopedSurface::switchBOverride(int t)
{
    const int x = baseIndex(t, 0), c = outlineCount();
    double value = 0;
    if (splitBOverride) {
        if (x == c / 4 - 1 || x == 3 * c / 4 - 1)
            value = overrideB1;
        else if (x == c / 4 + 1 || x == 3 * c / 4 + 1)
            value = overrideB2;
    } else if (rangeOverride && overrideB1 != 0) {
        // Going down, the range is entered at its end and left at its start, where the reduced
        // value follows.
        if (x == rangeEnd)
            value = overrideB1;
        else if (x == rangeStart)
            value = rangeFactor * overrideB1;
    }
    // Zero means no change at this point, so the current path carries on.
    if (value == 0)
        return;
    finishPath();
    beginConnectorPath(LeftSide, CutLayer);
    setPathExtraAllowance(value);
}

// --- corners

int DevelopedSurface::sideKind(int sideA) const
{
    return sideA ? sectionA->kind : sectionB->kind;
}

// Corners get their own paths only on rectangles and ovals, only when a corner value is set, and
// only when no override already decides that side's allowance.
bool DevelopedSurface::cornerHandled(int sideA) const
{
    const int kind = sideKind(sideA);
    const double overrideValue = sideA ? overrideA : overrideB1;
    const double corner = sideA ? cornerValueA : cornerValueB;
    return (kind == SectionRectangle || kind == SectionOvalStanding || kind == SectionOvalLying) &&
           overrideValue == 0 && corner != NotSet;
}

// The point just before a quadrant point in the travel direction (side A runs up the indexes, B down).
bool DevelopedSurface::entersCorner(int j, int sideA)
{
    const int x = baseIndex(j, 1), c = outlineCount();
    if (sideA)
        return x == c / 4 - 1 || x == c / 2 - 1 || x == 3 * c / 4 - 1 || x == segmentCount + 7;
    return x == c / 4 + 1 || x == c / 2 + 1 || x == 3 * c / 4 + 1 || x == 1;
}

bool DevelopedSurface::leavesCorner(int j, int sideA)
{
    // The point where one direction enters a corner is where the other leaves it.
    return entersCorner(j, !sideA);
}

void DevelopedSurface::beginCornerPath(int sideA)
{
    beginConnectorPath(LeftSide, CutLayer);
    setPathExtraAllowance(sideA ? cornerValueA : cornerValueB);
}

void DevelopedSurface::cornerNotch(int sideA, int flag)
{
    if (sideKind(sideA) == SectionRectangle) {
        beginPath(LeftSide, CutLayer);
        appendElementDirect(new NotchElement(notchSize(CategoryRectangular), notchValue(CategoryRectangular), 1, flag),
                            0);
        finishPath();
    } else {
        addMarkElement(0);
        // The corner's own mark counts as the first of the spacing, so with a spacing of 4 three
        // points pass before the next mark.
        markCounter = 1;
    }
}

// Called with the point a step starts from. The running path is closed there and the corner's
// path, with its own allowance, takes the step.
void DevelopedSurface::cornerBefore(int j, int sideA, bool firstSegment)
{
    if (!cornerHandled(sideA))
        return;
    if (entersCorner(j, sideA)) {
        finishPath();
        cornerNotch(sideA, sideA ? seamFlagStart : seamFlagEnd);
        beginCornerPath(sideA);
    }
    // A piece that begins on the quadrant point begins in the middle of a corner and has no
    // entering point of its own.
    if (firstSegment && isQuadrant(baseIndex(j, 1)))
        cornerAtPieceEnd(1, sideA);
}

// Called with the point a step ends on; it closes the corner path opened by cornerBefore and goes
// back to a plain connector path.
void DevelopedSurface::cornerAfter(int j, int sideA, bool lastSegment)
{
    if (!cornerHandled(sideA))
        return;
    if (leavesCorner(j, sideA)) {
        finishPath();
        cornerNotch(sideA, sideA ? seamFlagEnd : seamFlagStart);
        beginConnectorPath(LeftSide, CutLayer);
    }
    // The remainder turns the closing index into 0, so a piece ending at the close is seen to end
    // on a quadrant point.
    if (lastSegment && isQuadrant(baseIndex(j, 1) % outlineCount()))
        cornerAtPieceEnd(0, sideA);
}

void DevelopedSurface::cornerAtPieceEnd(int entering, int sideA)
{
    finishPath();
    // Entering happens at the start seam on side A but at the end seam on side B, so the flag is
    // taken from the seam that is really there.
    const int flag = entering ? (sideA ? seamFlagStart : seamFlagEnd) : (sideA ? seamFlagEnd : seamFlagStart);
    // The whole corner at a piece end takes the notch chosen for corners in the takeoff settings.
    namedNotchPath(Takeoff().notchIndexA, flag);
    if (entering)
        beginCornerPath(sideA);
    else
        beginConnectorPath(LeftSide, CutLayer);
}

// --- marks

void DevelopedSurface::mark(int forced, int sideA)
{
    if (!cornerMarks && forced != 1)
        return;
    int e = 0;
    if (sectionA->kind != sectionB->kind) {
        const int kind = sideKind(sideA);
        e = kind == SectionRectangle ? CategoryRectangular
            : kind == SectionOvalStanding || kind == SectionOvalLying ? CategoryOval
                                                                      : CategoryRound;
    }
    addSectionSizedElement(markElementMode ? 2 : 0, e);
}

// Decides whether point j of a side gets a mark, from the pair of section kinds and the kind of
// this side. Forced marks come before the rules by kind but after the two switches above them, and
// their indexes count from the start of the piece, not of the outline.
void DevelopedSurface::boundaryMark(int j, int sideA)
{
    const int T = TransitionCode(sectionA->kind, sectionB->kind);
    const int K = sideKind(sideA);
    if (!sideA && !marksOnB)
        return;
    if (T == 3 && Takeoff().componentOptionA == 0)
        return;
    if (Holds(forcedMarks, j)) {
        mark(1, sideA);
        return;
    }
    const int x = baseIndex(j, 1), c = outlineCount();
    auto in = [x](std::initializer_list<int> set) { return std::find(set.begin(), set.end(), x) != set.end(); };
    // The eight points beside the quadrant points; the next two lists split them into those by the
    // quarter points and those by the start and halfway points.
    const bool junction = in({3 * c / 4 - 1, 3 * c / 4 + 1, c / 4 - 1, c / 4 + 1, segmentCount + 7, 1, c / 2 - 1, c / 2 + 1});
    const bool sideJunction = in({c / 4 - 1, c / 4 + 1, 3 * c / 4 - 1, 3 * c / 4 + 1});
    const bool endJunction = in({segmentCount + 7, c / 2 - 1, 1, c / 2 + 1});
    const double corner = sideA ? cornerValueA : cornerValueB;

    if ((T == 1 && K == SectionRound) || (T == 9 && (K == SectionOvalStanding || K == SectionOvalLying))) {
        // Quadrant points take no mark here and do not advance the counter.
        if (zoneEnd(j, 0, 0) == 0)
            return;
        // With a corner value set, the points round this oval's two corners are left out of the
        // spaced marks.
        if (corner != NotSet && K == SectionOvalLying && in({segmentCount + 7, 0, 1, c / 2 - 1, c / 2, c / 2 + 1}))
            return;
        if (corner != NotSet && K == SectionOvalStanding &&
            in({c / 4 - 1, c / 4, c / 4 + 1, 3 * c / 4 - 1, 3 * c / 4, 3 * c / 4 + 1}))
            return;
        if (entersCorner(j, sideA) || leavesCorner(j, sideA)) {
            // A corner's limit takes the connector's deduction element if there is one, else a
            // forced mark.
            if (!addDeductionElement(connectorValue(endConnectorB1, 0)))
                mark(1, sideA);
        } else if (markSpacing != 0 && markCounter % markSpacing == 0) {
            mark(0, sideA);
        }
        // Counts unmarked points too, since the spacing is measured in points.
        ++markCounter;
        return;
    }
    if (T == 8 || (T == 6 && K == SectionOvalLying) || (T == 7 && K == SectionOvalStanding)) {
        // The unset value is a large positive number, so it has to be told apart from a real
        // positive corner value.
        if (junction && !(corner != NotSet && corner > 0))
            mark(0, sideA);
        return;
    }
    bool marked = false;
    switch (K) {
    case SectionOvalStanding:
    case SectionJoinFirst:
    case SectionJoinSplayed:
        marked = sideJunction;
        break;
    case SectionOvalLying:
    case SectionJoinSecond:
        marked = (T == 6 && sideJunction) || endJunction;
        break;
    case SectionRound:
        marked = T == 6 || T == 10             ? junction
                 : T == 2 || T == 4 || T == 5 || T == 7 ? sideJunction
                 : T == 3                      ? endJunction
                                               : false;
        break;
    case SectionSlice:
        marked = entersCorner(j, sideA) || leavesCorner(j, sideA);
        break;
    default:
        break;
    }
    if (marked)
        mark(0, sideA);
}

void DevelopedSurface::markRoundEnd(int sideA)
{
    const int kind = sideKind(sideA);
    if (kind != SectionRound && kind != SectionJoinFirst && kind != SectionJoinSecond && kind != SectionJoinSplayed)
        return;
    const int T = TransitionCode(sectionA->kind, sectionB->kind);
    const int type = (sideA && parallel) || (T == 1 && !sideA) ? 1 : 0;
    // Type 1 marks the ends of connector edges, type 0 the other ends: each has its takeoff switch.
    markEndIfEnabled(type, 1, 0);
}

// --- islands and openings

void DevelopedSurface::placeIslands()
{
    for (const SurfacePlacedIsland* record : placedIslands) {
        if (!record || !record->island || record->index < pieceStart || record->index > pieceEnd)
            continue;
        const Point3& pA = flatA[size_t(record->index - pieceStart)];
        const Point3& pB = flatB[size_t(record->index - pieceStart)];
        const double h = Direction(pB, pA);
        // Works on a copy, because the same record may be drawn again on the next piece.
        Island* copy = record->island->clone();
        copy->rotate(Point3(0, 0), h - 90);
        addIslandCopy(copy, pB.x + record->distance * cosd(h), pB.y + record->distance * sind(h));
        delete copy;
    }
}

namespace {

// Which side of the line from a to b the point lies on: positive left, negative right.
double SideOf(const Point3& a, const Point3& b, const Point3& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The pieces of the islands that lie on the keep point's side of the generator line from b to a (the line
// drawn long enough to pass every island). An island the line does not divide is kept whole when it lies on
// that side and dropped when it lies on the other.
void KeepSideOfGenerator(DynPtrArray<Island>& islands, const Point3& b, const Point3& a, const Point3& keep)
{
    const double length = std::hypot(a.x - b.x, a.y - b.y);
    if (!(length > 0))
        return;
    // An opening lies on the surface between its two sides: a generator's length past each end passes it.
    const Point3 along(a.x - b.x, a.y - b.y);
    Point3 from(b.x - along.x, b.y - along.y), to(a.x + along.x, a.y + along.y);
    // Directs the line so that the side to keep is on its left, which the test for undivided
    // islands relies on.
    if (SideOf(b, a, keep) < 0)
        std::swap(from, to);
    DynPtrArray<Island> kept;
    for (Island* island : islands) {
        if (!island)
            continue;
        if (CutIslandAlongLine(*island, from, to, kept)) {
            delete island;
            continue;
        }
        // Not divided: the farthest point from the line tells the side.
        double side = 0;
        for (const IslandPath* path : island->paths)
            for (const PathElement* element : path->elements)
                if (element && std::fabs(SideOf(from, to, element->startPoint())) > std::fabs(side))
                    side = SideOf(from, to, element->startPoint());
        if (side > 0)
            kept.insertAt(island, -1);
        else
            delete island;
    }
    // Emptied before refilling, as its old pointers have by now been deleted or moved to kept.
    islands.setSize(0);
    for (Island* island : kept)
        islands.insertAt(island, -1);
    // Drops the pointers without deleting the islands, which belong to the caller's list again.
    kept.setSize(0);
}

} // namespace

// A mesh's columns are the flat images of the main's generator lines from its first line on; laid against
// this piece they cover the piece's generators from - pieceStart on. The opening is laid by one column onto
// the piece's generator of the same line: a share cut at the piece's end by that end's generator (so that
// the cut lands on the piece's edge), a whole opening by its first column.
int DevelopedSurface::placeMeshShare(SurfaceMesh& mesh, const Island& outline, int from)
{
    const int columns = mesh.developedA.count();
    const int low = std::max(from, pieceStart), high = std::min(from + columns - 1, pieceEnd);
    // The opening lies between the mesh's outer columns: one generator in common leaves nothing here.
    if (high - low < 1)
        return 0;
    const int first = low - from, last = high - from;
    DynPtrArray<Island> shares;
    shares.insertAt(outline.clone(), -1);
    auto column = [&mesh](int k, Point3& b, Point3& a) {
        b = mesh.developedB.at(k);
        a = mesh.developedA.at(k);
    };
    auto middle = [&mesh](int k) {
        const Point3 b = mesh.developedB.at(k), a = mesh.developedA.at(k);
        return Point3((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    Point3 b, a;
    if (first > 0) {
        column(first, b, a);
        // The middle of the neighbouring generator inside the piece serves as the point that tells
        // which side stays.
        KeepSideOfGenerator(shares, b, a, middle(first + 1));
    }
    if (last < columns - 1) {
        column(last, b, a);
        KeepSideOfGenerator(shares, b, a, middle(last - 1));
    }
    // When both ends are cut, the first cut is the one laid exactly on the piece's edge.
    const int anchor = first > 0 ? first : last < columns - 1 ? last : 0;
    column(anchor, b, a);
    const Point3& pieceB = flatB[size_t(from + anchor - pieceStart)];
    const Point3& pieceA = flatA[size_t(from + anchor - pieceStart)];
    int placed = 0;
    for (Island* share : shares) {
        // Column foot to the origin first, then the turn, so that the share turns about that foot
        // and lands on the piece's generator.
        share->move(Point3(-b.x, -b.y));
        share->rotate(Point3(0, 0), Direction(pieceB, pieceA) - Direction(b, a));
        addIslandCopy(share, pieceB.x, pieceB.y);
        ++placed;
    }
    shares.deleteAllObjects();
    return placed;
}

void DevelopedSurface::placeSurfaceMeshes()
{
    if (!surfaceMeshes)
        return;
    // Grows the list without clearing it, so the counts add up over all pieces; developPieces
    // empties it at the start.
    meshShares.resize(size_t(surfaceMeshes->count()), 0);
    for (int m = 0; m < surfaceMeshes->count(); ++m) {
        SurfaceMesh* mesh = surfaceMeshes->at(m);
        // A mesh without matching columns is passed over and keeps its count of 0, which
        // firstUnplacedMesh then reports.
        if (!mesh || mesh->developedA.count() < 2 || mesh->developedB.count() != mesh->developedA.count())
            continue;
        std::unique_ptr<Island> outline(mesh->developCutOutline(unitScale()));
        // The opening's first generator line as an index of the surface; a span running past the outline's
        // last point continues over the seam onto the first piece.
        const int first = relativeIndex(mesh->firstLine);
        for (int from : {first, first - outlineCount()})
            meshShares[size_t(m)] += placeMeshShare(*mesh, *outline, from);
    }
}

// Meaningful after developPieces. Gives the first mesh that left no share on any piece, or -1 when
// each one was placed.
int DevelopedSurface::firstUnplacedMesh() const
{
    if (!surfaceMeshes)
        return -1;
    for (int m = 0; m < surfaceMeshes->count(); ++m)
        if (surfaceMeshes->at(m) && (size_t(m) >= meshShares.size() || meshShares[size_t(m)] == 0))
            return m;
    return -1;
}

// Each strip is drawn whole from the developed points in place of the uncut piece: side A's connector on
// the first, side B's on the last, the slice connector on the cuts between them, which take side A's
// boundary marks. The strips follow in the order of the cuts from side A.
void DevelopedSurface::sliceLastPart()
{
    if (sliceCount < 2 || flatA.empty())
        return;
    // Takes away the whole piece that drawPiece has just finished, so it must run straight after
    // it.
    removePart(parts.count() - 1);
    const int n = pieceEnd - pieceStart;
    // The point at share t along generator i, from side A at 0 to side B at 1; three strips are
    // cut at 1/3 and 2/3.
    auto at = [this](int i, double t) {
        const Point3 &a = flatA[size_t(i)], &b = flatB[size_t(i)];
        return Point3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    };
    for (int j = 0; j < sliceCount; ++j) {
        const double top = double(j) / sliceCount, bottom = double(j + 1) / sliceCount;
        const bool first = j == 0, last = j == sliceCount - 1;
        beginPart();
        beginIsland(IslandOuter, 1);
        const Point3 start = at(0, bottom), upper = at(0, top);
        setPenPosition(start.x, start.y);
        drawSeamLineBy(upper.x - start.x, upper.y - start.y, seamConnector, seamFlagStart, startLabel, 0);
        if (first)
            useEndConnector(endConnectorA, connectorValueA, 1, 0);
        else
            useEndConnector(sliceConnector, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        for (int i = 1; i <= n; ++i)
            if (lineTo(at(i, top)) && i < n && !first)
                boundaryMark(i, 1);
        finishPath();
        const Point3 endTop = at(n, top), endBottom = at(n, bottom);
        drawSeamLineBy(endBottom.x - endTop.x, endBottom.y - endTop.y, seamConnector, seamFlagEnd, endLabel, 0);
        if (last)
            useBConnector(n - 1);
        else
            useEndConnector(sliceConnector, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        // The lower edge is drawn without marks; on a cut they stand on the upper edge of the
        // strip that follows.
        for (int t = n - 1; t >= 0; --t)
            lineTo(at(t, bottom));
        finishPath();
        finishIsland(1, 0);
        finishPart(1, 0);
    }
}
