#include "items/components/RunWrap.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/ProfileSplitter.h"
#include "items/components/RectanglePanel.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemOwner.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Titles of the blanks.
enum : int { MessageRoundBlank = 1120, MessageOvalBlank = 182 };
// The owner patterns whose runs are cut into sheet lengths.
constexpr int RoundSplitPattern = 40;
constexpr int OvalSplitPattern = 120;
// Oval seam codes.
constexpr double SeamAtRoundStart = 1000, SeamMidFlat = 1001, SeamMidRound = 1002;
// End kinds of the end marks: connector ends and seam ends.
enum : int { ConnectorEnds = 1, SeamEnds = 2 };
// The cutting line reaches this far past both ends of the blank.
constexpr double CutOverhang = 100;
// A girth position within this many unit scales of 0 or of the girth is taken as that.
constexpr double GirthSnap = 0.00004;
// A lateral offset within this is no offset.
constexpr double OffsetZero = 0.01;
// The model's lines along the run (the cuts) and its axis.
constexpr int CutLineStyle = 18;
constexpr int CutLineViews = 2;
constexpr int AxisStyle = 63;
constexpr int AxisViews = 4;
constexpr int RunLoft = 3;
// Every island element but the contour's notches, as the cutting mask measures an island.
constexpr uint32_t IslandExtentMask = MaskContour;

} // namespace

// ------------------------------------------------------------------------------------------------
// RunWrap

RunWrap::RunWrap(Item* owner) : PatternComponent(owner) {}

RunWrap::~RunWrap()
{
    delete passer;
}

void RunWrap::setPasser(const Passer* given)
{
    if (!given)
        return;
    delete passer;
    passer = given->clone();
}

double RunWrap::stretchValue(double girth) const
{
    return stretchPercent != 0 ? girth * stretchPercent / 100 : 0;
}

int RunWrap::connectorA() const
{
    return passer ? passer->int1(0) : 0;
}

int RunWrap::connectorB() const
{
    return passer ? passer->int1(1) : 0;
}

int RunWrap::seamConnector() const
{
    return passer ? passer->int2(0) : 0;
}

void RunWrap::cutAtGirthPositions(const std::vector<double>& positions, int markConnectorEnds, int markOtherEnds)
{
    if (parts.count() == 0 || !parts.at(0))
        return;
    std::unique_ptr<Part> rest(parts.at(0)->clone());
    parts.deleteAllObjects();
    // The splitter builds new parts: each piece takes the blank's title and copy count again.
    const String title = rest->name;
    const int32_t copies = rest->repeatCount;
    const auto keep = [&](Part* piece) {
        if (piece) {
            piece->name = title;
            piece->repeatCount = copies;
        }
        return piece;
    };

    SeamReferenceFacts seam;
    const int seamNumber = seamConnector();
    const bool tagged = seamReference(seamNumber, seam);
    for (double y : positions) {
        IslandPath profile("", 0);
        profile.append(new LineElement(-CutOverhang, y, length + CutOverhang, y));
        if (tagged)
            profile.setSeamTag(seam.seamIndex, 0, 1, seamNumber, 0);
        ProfileSplitter splitter;
        if (!splitter.buildFromProfile(*rest, profile, markConnectorEnds, markOtherEnds) ||
            splitter.build(true, true) <= 0 || splitter.firstCount() < 1 || splitter.secondCount() < 1)
            continue;
        // Below the cut: a finished piece; above it: what is cut next.
        for (int i = 0; i < splitter.secondCount(); ++i)
            if (Part* piece = keep(splitter.secondGroup(i, true)))
                parts.insertAt(piece, -1);
        rest.reset(keep(splitter.firstGroup(0, true)));
        for (int i = 1; i < splitter.firstCount(); ++i)
            if (Part* piece = keep(splitter.firstGroup(i, true)))
                parts.insertAt(piece, -1);
        if (!rest)
            return;
    }
    parts.insertAt(rest.release(), -1);
}

void RunWrap::drawBlanks(int splitPattern, double extraA)
{
    int count = 1;
    double remainder = 0;
    if (owningItem->patternNumber == splitPattern)
        splitByUsableLength(length, connectorA(), connectorB(), count, remainder, 0, extraA, allowanceB);
    resetParts(1);
    for (int i = 0; i < count; ++i)
        drawBlank();
    if (remainder != 0) {
        const double full = length;
        length = remainder;
        drawBlank();
        length = full;
    }
}

void RunWrap::drawEndEdge(int connector, const std::vector<double>& pieces, const std::vector<int>& marks,
                          double angle, double allowance)
{
    useEndConnector(connector, 0, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0 && i - 1 < marks.size() && marks[i - 1])
            addSectionSizedElement(0, 0);
        lineByPolar(pieces[i], angle);
    }
    setPathExtraAllowance(allowance);
    markEndIfEnabled(ConnectorEnds, 1, 0);
    finishPath();
}

void RunWrap::drawSeamEdge(double dx, double dy, int side, double allowance)
{
    drawSeamLineBy(dx, dy, seamConnector(), side, 0, 1);
    setPathExtraAllowance(allowance);
    markEndIfEnabled(SeamEnds, 1, 0);
}

double RunWrap::onGirth(double y)
{
    const double snap = GirthSnap * unitScale();
    if (std::fabs(y) < snap)
        return 0;
    if (std::fabs(y - girth) < snap)
        return girth;
    return y;
}

namespace {

// A full circle has no ends for an edge to cut it at: two half arcs in its place, so that the notch the
// edge makes of it keeps the half on the blank.
void HalveCircles(Island& island)
{
    for (IslandPath* path : island.paths)
        for (int i = path->count() - 1; i >= 0; --i) {
            auto* circle = dynamic_cast<CircleElement*>(path->element(i));
            if (!circle)
                continue;
            const Point3 c = circle->centre();
            const double r = circle->radius(), a = circle->startAngle(), turn = circle->clockwise ? -180 : 180;
            auto* first = new ArcElement(c.x, c.y, r, a, a + turn, circle->clockwise);
            auto* second = new ArcElement(c.x, c.y, r, a + turn, a + 2 * turn, circle->clockwise);
            path->elements.removeAt(i, true);
            path->elements.insertAt(second, i);
            path->elements.insertAt(first, i);
        }
    island.invalidate(true);
}

// The elements of the island's contour in their order; false when it has none.
bool ContourElements(Island& island, std::vector<PathElement*>& elements)
{
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return false;
    do
        elements.push_back(it.element());
    while (!it.advance());
    return true;
}

// An opening lying on an edge of the blank (within touch of the line where the given axis is at) reaches
// over it by reach: its lines ending on the edge go on in their own direction, those along it move out, so
// that the edge notches it where it meets the blank and what lies on the blank keeps its shape. False (the
// opening left as it was) where a curve ends on the edge.
bool ReachOverEdge(Island& island, int axis, double at, double reach, double touch)
{
    std::vector<PathElement*> elements;
    if (!ContourElements(island, elements))
        return false;
    const auto coordinate = [axis](const Point3& p) { return axis == 0 ? p.x : p.y; };
    const auto on = [&](const Point3& p) { return std::fabs(coordinate(p) - at) <= touch; };
    // The point of a line from `from` through `to` where the axis is at + reach.
    const auto beyond = [&](const Point3& from, const Point3& to) {
        const double t = (at + reach - coordinate(from)) / (coordinate(to) - coordinate(from));
        return Point3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    };
    const size_t n = elements.size();
    std::vector<Point3> starts(n), ends(n);
    std::vector<bool> lying(n);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        starts[i] = elements[i]->startPoint();
        ends[i] = elements[i]->endPoint();
        lying[i] = elements[i]->kind == KindLine && on(starts[i]) && on(ends[i]);
        any = any || lying[i];
    }
    // A point where a curve only touches the edge is no stretch along it: left as it is.
    if (!any)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (lying[i])
            continue;
        const bool a = lying[(i + n - 1) % n], b = lying[(i + 1) % n];
        if ((a || b) && elements[i]->kind != KindLine)
            return false;
        const Point3 start = starts[i], end = ends[i];
        if (a)
            starts[i] = beyond(end, start);
        if (b)
            ends[i] = beyond(start, end);
    }
    for (size_t i = 0; i < n; ++i) {
        if (!lying[i])
            continue;
        const size_t before = (i + n - 1) % n, after = (i + 1) % n;
        if (lying[before] || lying[after])
            return false;
        starts[i] = ends[before];
        ends[i] = starts[after];
    }
    for (size_t i = 0; i < n; ++i) {
        elements[i]->setStartPoint(starts[i]);
        elements[i]->setEndPoint(ends[i]);
    }
    island.invalidate(true);
    return true;
}

// An opening whose corner (two lines meeting) only touches an edge of the blank would pinch the outline
// there, cut round the opening and back through one point. The corner moves over the edge by depth, so
// the edge opens a notch where the opening meets it; what lies on the blank keeps its shape but for
// slivers of about depth. False where no such corner touches.
bool CornerOverEdge(Island& island, int axis, double at, double depth, double touch)
{
    std::vector<PathElement*> elements;
    if (!ContourElements(island, elements))
        return false;
    const auto coordinate = [axis](const Point3& p) { return axis == 0 ? p.x : p.y; };
    const size_t n = elements.size();
    bool moved = false;
    for (size_t i = 0; i < n; ++i) {
        PathElement* in = elements[i];
        PathElement* out = elements[(i + 1) % n];
        if (in->kind != KindLine || out->kind != KindLine)
            continue;
        Point3 corner = in->endPoint();
        if (std::fabs(coordinate(corner) - at) > touch || std::fabs(coordinate(in->startPoint()) - at) <= touch ||
            std::fabs(coordinate(out->endPoint()) - at) <= touch)
            continue;
        (axis == 0 ? corner.x : corner.y) = at + depth;
        in->setEndPoint(corner);
        out->setStartPoint(corner);
        moved = true;
    }
    if (moved)
        island.invalidate(true);
    return moved;
}

} // namespace

void RunWrap::placeOnBlank(const Island* island, double along, double girthAt)
{
    std::unique_ptr<Island> copy(island->clone());
    Extent box;
    copy->extents(box, IslandExtentMask);
    // An opening lying on an edge (within the shortest stroke drawn) is a notch in it as one crossing it
    // is; its copy across the seam would lie wholly off the blank (a branch as wide as the main, its seam
    // opposite, lies on both edges).
    const double touch = 0.0004 * unitScale();
    const bool crossesSeam = box.max.y + girthAt > girth + touch || box.min.y + girthAt < -touch;
    const bool crossesEnd = box.min.x + along < -touch || box.max.x + along > length + touch;
    bool onEdge = false;
    const double reach = unitScale();
    const struct {
        int axis;
        double at, out;
        bool lies;
    } edges[] = {{1, girth - girthAt, reach, std::fabs(box.max.y + girthAt - girth) <= touch},
                 {1, -girthAt, -reach, std::fabs(box.min.y + girthAt) <= touch},
                 {0, -along, -reach, std::fabs(box.min.x + along) <= touch},
                 {0, length - along, reach, std::fabs(box.max.x + along - length) <= touch}};
    for (const auto& edge : edges)
        if (edge.lies && (ReachOverEdge(*copy, edge.axis, edge.at, edge.out, touch) ||
                          CornerOverEdge(*copy, edge.axis, edge.at, edge.out > 0 ? 2 * touch : -2 * touch, touch)))
            onEdge = true;
    // An opening cut by an edge of the blank loses its notches: they would stand out of the cut.
    if (crossesSeam || crossesEnd || onEdge) {
        copy->removeElementsOfKind(KindNotch);
        HalveCircles(*copy);
    }
    addIslandCopy(copy.get(), along, girthAt);
    if (crossesSeam)
        addIslandCopy(copy.get(), along, box.max.y + girthAt > girth ? girthAt - girth : girthAt + girth);
    // Only what lies on the blank is cut: an opening over an edge is a notch in it, each copy across the
    // seam the other half of the one opening.
    if (crossesSeam || crossesEnd || onEdge) {
        if (Part* part = partAt(-1))
            NotchCrossingHoles(*part);
        finishLastPartMarks();
    }
}

// ------------------------------------------------------------------------------------------------
// RoundRunWrap

RoundRunWrap::RoundRunWrap(Item* owner, double diameter, double length, double allowanceA, double allowanceB,
                           const Passer* given)
    : RunWrap(owner), diameter(diameter), radius(diameter / 2), width(diameter), height(diameter)
{
    this->length = length;
    this->allowanceA = allowanceA;
    this->allowanceB = allowanceB;
    setPasser(given);
    if (length == -1)
        this->length = usableLength(connectorA(), connectorB(), 0, 0) - allowanceA - allowanceB;
}

void RoundRunWrap::addRoundOpening(double openingWidth, double openingHeight, double along, double angle,
                                   int roundCorners)
{
    RectanglePanel panel(this, openingWidth, openingHeight, roundCorners);
    std::unique_ptr<Island> island(panel.drawPart());
    if (island)
        placeOpening(island.get(), along, 0, angle);
}

void RoundRunWrap::develop(const Passer* given, double endValue, int, int)
{
    endOverrideA = endValue != 0 ? endValue : allowanceA;
    setPasser(given);
    girth = diameter * Pi;
    drawBlanks(RoundSplitPattern, endOverrideA);
}

void RoundRunWrap::drawBlank()
{
    const double G = girth, L = length;
    const double f = lapShift * Pi / 2;
    const double g = std::max(-f, 0.0), fPositive = std::max(f, 0.0);
    const int a = connectorA(), b = connectorB();

    setTitle(MessageRoundBlank);
    beginPart();
    setPartAngle(90);
    // A blank of the full girth at both ends rolls into the round it was cut for: it carries its diameter.
    if (f == 0)
        setPartAttachment(diameter, 90, 0);
    drawDamperHoles(a, 90, G, 0);
    moveByPolar(L, 0);
    drawDamperHoles(b, 90, G, 1);

    resetCurrentPoint();
    beginIsland(IslandOuter, 1);
    drawEndEdge(a, {G - 2 * g}, {}, 90, endOverrideA);
    drawSeamEdge(L, g - fPositive, 0, stretchValue(G));
    drawEndEdge(b, {G - 2 * fPositive}, {}, 270, allowanceB);
    drawSeamEdge(-L, g - fPositive, 1, 0);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void RoundRunWrap::cutAlongGirth()
{
    if (cutAngles.empty())
        return;
    const double reference = cutAngles.front();
    std::vector<double> angles;
    for (size_t i = 1; i < cutAngles.size(); ++i)
        angles.push_back(NormaliseAngle(cutAngles[i] - reference));
    std::sort(angles.begin(), angles.end());
    std::vector<double> positions;
    for (double angle : angles)
        positions.push_back(angle * girth / 360);
    cutAtGirthPositions(positions, seamConnector(), 0);
}

void RoundRunWrap::placeOpening(const Island* island, double along, double offset, double angle)
{
    if (!island)
        return;
    const double t = NormaliseAngle(angle);
    const double phi = arcsind(std::fabs(offset), radius, false, 0.01);
    const int s = SignWithTolerance(offset, OffsetZero);
    const double reference = cutAngles.empty() ? 0 : cutAngles.front();
    placeOnBlank(island, along, onGirth(std::fabs(ArcLength(radius, NormaliseAngle(t - s * phi - reference)))));
}

void RoundRunWrap::buildModel(const Point3D& origin, int styleA, int styleB)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const int segments = segmentSetting();
    const Point3D far(origin.x + length, origin.y, origin.z);
    CrossSection a = CrossSection::constructRound(origin, diameter, 90, segments);
    CrossSection b = CrossSection::constructRound(far, diameter, 90, segments);
    model->loftCrossSections(a, b, RunLoft, 0, 0, 0, 0);
    // The end allowances stand out as short runs: end A's pointing back from the origin.
    model->addRoundRun(allowanceA, origin, diameter, 90, segments, RunLoft, 0, 0, styleA, 0);
    model->addRoundRun(allowanceB, far, diameter, 270, segments, RunLoft, 0, 0, styleB, 0);
    for (double angle : cutAngles) {
        const Point3D at = origin.polarYZ(radius, angle);
        model->addLine(at, Point3D(at.x + length, at.y, at.z), CutLineViews, CutLineStyle);
    }
    model->addLine(Point3D(origin.x - allowanceA, origin.y, origin.z),
                   Point3D(far.x + allowanceB, far.y, far.z), AxisViews, AxisStyle);
}

// ------------------------------------------------------------------------------------------------
// OvalRunWrap

OvalRunWrap::OvalRunWrap(Item* owner, double width, double height, double length, double allowanceA,
                         double allowanceB, const Passer* given)
    : RunWrap(owner), width(width), height(height), smaller(std::min(width, height)), larger(std::max(width, height)),
      radius(smaller / 2), halfRound(Pi * smaller / 2), flat(larger - smaller)
{
    this->length = length;
    this->allowanceA = allowanceA;
    this->allowanceB = allowanceB;
    girth = 2 * (flat + halfRound);
    setPasser(given);
}

void OvalRunWrap::develop(const Passer* given, double code, int pieces, int side)
{
    pieceCount = pieces;
    seamCode = code;
    seamCodeFlag = 0;
    const double h = halfRound, f = flat;
    auto set = [&](double s1, double s2, double s3, double s4, double s5, double angle) {
        segments[0] = s1;
        segments[1] = s2;
        segments[2] = s3;
        segments[3] = s4;
        segments[4] = s5;
        seamAngle = angle;
    };
    if (code == SeamAtRoundStart) {
        set(h, f, h, f, 0, 0);
        seamCodeFlag = 1;
    } else if (code == SeamMidFlat) {
        set(f / 2, h, f, h, f / 2, side ? 180 : 0);
    } else if (code == SeamMidRound) {
        set(h / 2, f, h, f, h / 2, 90);
    } else {
        const double a = code > 180 ? code - 180 : code;
        const double arc = ArcLength(radius, a);
        set(h - arc, f, h, f, arc, a);
    }
    for (int32_t& mark : marks)
        mark = 1;
    // Where the blank is cut into pieces the junction is the cut: no mark there.
    if (code == SeamAtRoundStart) {
        if (pieceCount > 1)
            marks[1] = 0;
        if (pieceCount > 2)
            marks[0] = marks[2] = 0;
    }

    setPasser(given);
    drawBlanks(OvalSplitPattern, allowanceA);
}

void OvalRunWrap::drawBlank()
{
    // End A runs up the girth from the seam, end B back down it.
    std::vector<double> pieces(segments, segments + (segments[4] > 0 ? 5 : 4));
    std::vector<int> between(marks, marks + pieces.size() - 1);

    setTitle(MessageOvalBlank);
    beginPart();
    setPartAngle(90);
    beginIsland(IslandOuter, 1);
    drawEndEdge(connectorA(), pieces, between, 90, allowanceA);
    drawSeamEdge(length, 0, 0, stretchValue(girth));
    drawEndEdge(connectorB(), std::vector<double>(pieces.rbegin(), pieces.rend()),
                std::vector<int>(between.rbegin(), between.rend()), 270, allowanceB);
    drawSeamEdge(-length, 0, 1, 0);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void OvalRunWrap::cutAlongGirth()
{
    if (pieceCount < 2)
        return;
    std::vector<double> positions;
    if (pieceCount == 2)
        positions = {girth / 2};
    else if (seamCodeFlag || seamAngle == SeamAtRoundStart)
        positions = {halfRound, halfRound + flat, 2 * halfRound + flat};
    else
        positions = {girth / 4, girth / 2, 3 * girth / 4};
    const TakeoffSettings& takeoff = Takeoff();
    cutAtGirthPositions(positions, takeoff.groupingOptionA, takeoff.groupingOptionB);
}

void OvalRunWrap::placeOpening(const Island* island, double along, double offset, double angle)
{
    if (!island)
        return;
    const double t = NormaliseAngle(angle);
    const double phi = arcsind(std::fabs(offset), radius, false, 0.01);
    const int s = SignWithTolerance(offset, OffsetZero);
    double h = NormaliseAngle(t - s * phi - seamAngle);
    if (h == 0 && t > 180)
        h = 360;
    const double o0 = seamCode == SeamMidFlat ? flat / 2 : 0;
    const double arc = std::fabs(ArcLength(radius, h));
    double y = o0 + arc;
    if ((t > 180 && seamAngle <= 180) || (t < 180 && seamAngle > 180))
        y += flat;
    else if (h > 180)
        y = 2 * flat + arc;
    placeOnBlank(island, along, onGirth(y));
}

void OvalRunWrap::buildModel(const Point3D& origin, int styleA, int styleB)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const int segments = segmentSetting();
    const Point3D far(origin.x + length, origin.y, origin.z);
    CrossSection a = MakeRoundedCrossSection(origin, width, height, smaller / 2, 90, segments, 0);
    CrossSection b = MakeRoundedCrossSection(far, width, height, smaller / 2, 90, segments, 0);
    model->loftCrossSections(a, b, RunLoft, 0, 0, 0, 0);
    model->addStraightRun(allowanceA, origin, width, height, smaller / 2, 90, segments, RunLoft, 0, 0, styleA, 2, 0);
    model->addStraightRun(allowanceB, far, width, height, smaller / 2, 270, segments, RunLoft, 0, 0, styleB, 2, 0);
}

// ------------------------------------------------------------------------------------------------

RunWrap* MakeRunWrap(Item* owner, double width, double height, double length, double allowanceA, double allowanceB)
{
    if (width != height)
        return new OvalRunWrap(owner, width, height, length, allowanceA, allowanceB, nullptr);
    return new RoundRunWrap(owner, width, length, allowanceA, allowanceB, nullptr);
}
