/*
 * Elements collect in one open path; closing it moves the path into an island and the island into
 * the part, after which the builder refers to that island only through its pending list. The
 * expected order is beginPart, then settings and elements with closeOutline between outlines, then
 * takePart. Layer and side are latched at a path's first element, so a later change counts from
 * the next outline on. Leads wait in the pending list until all outlines are in, since only then
 * is it known which contours are holes and which way they run.
 */
#include "geometry/PartOutlineBuilder.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LeadBuilder.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PointElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The layer names of the file's layer codes 1 to 10.
const char* const LayerCodeNames[] = {"CT2", "CT4", "MT1", "PT1", "DT4", "CT3", "CT1", "CT6", "BT1", "BT2"};

// Ends of an outline this near close it. The files write coordinates to a hundredth; the hair above it
// keeps a gap of exactly 0.01 closed whatever the last bit of the doubles says.
constexpr double ClosingGap = 0.01 + 1e-9;

// A full turn within 0.01 degree.
bool FullTurn(double sweep)
{
    // A sweep of 359.995 degrees passes, one of 359.98 does not.
    return std::fabs(sweep - 360) <= 0.01;
}

// Centre and radius may differ by the unit tolerance, but the direction must match: two half arcs
// running opposite ways go out and back instead of round.
bool SameCircle(const ArcElement& a, const ArcElement& b)
{
    double t = UnitTolerance();
    return std::fabs(a.cx - b.cx) <= t && std::fabs(a.cy - b.cy) <= t && std::fabs(a.r - b.r) <= t &&
           a.clockwise == b.clockwise;
}

// The circle starts at the arc's start angle and keeps its direction, so the cut still begins at
// the same place. The caller owns it.
CircleElement* CircleOf(const ArcElement& arc)
{
    return new CircleElement(arc.cx, arc.cy, arc.r, arc.angleStart, arc.clockwise);
}

// Exact on purpose, and z is ignored: even the smallest gap between elements has to be noticed so
// that it can be snapped shut.
bool SamePoint(const Point3& a, const Point3& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

PartOutlineBuilder::PartOutlineBuilder(int mode)
{
    // The pointers are already null from their initialisers in the class, so the deletes in reset
    // do nothing here.
    reset(mode);
}

PartOutlineBuilder::~PartOutlineBuilder()
{
    // An appended path or island has its pointer set to null here, so these deletes reach only
    // what was never handed on and nothing is freed twice.
    delete path;
    delete island;
    delete part;
}

void PartOutlineBuilder::reset(int mode)
{
    layerDefaultsMode = mode;
    delete path;
    delete island;
    delete part;
    path = nullptr;
    island = nullptr;
    part = nullptr;
    // The entries point at islands of the part just deleted, so they must go with it.
    pending.clear();
    const Setup& setup = GetDatabase().setup();
    defaultLayer = setup.defaultLayer;
    pathLayer = defaultLayer;
    latchedLayer = defaultLayer;
    defaultCompensation = setup.defaultCompensation;
    pendingCompensation = defaultCompensation;
    latchedCompensation = defaultCompensation;
    applyFileLeads = 0;
    // Only the starting value: leadsOn and leadsOff change it afterwards, and in mode 0 each
    // closed outline sets it back to 0.
    leadsSet = mode == 1 ? 1 : 0;
}

void PartOutlineBuilder::startOutline()
{
    island = new Island(IslandInner);
    path = new IslandPath(pathLayer.c_str(), pendingCompensation);
}

int PartOutlineBuilder::beginPart()
{
    if (part)
        return 0;
    // A layer or side set before the part began is dropped here; lead settings are kept.
    pathLayer = defaultLayer;
    latchedLayer = defaultLayer;
    pendingCompensation = defaultCompensation;
    latchedCompensation = defaultCompensation;
    part = new Part;
    // Pieces left from an outline started outside a part are freed before startOutline overwrites
    // both pointers.
    delete island;
    delete path;
    startOutline();
    return 1;
}

void PartOutlineBuilder::setLayerCode(int code)
{
    if (code < 1 || code > 10) {
        pathLayer = "NT0";
        return;
    }
    pathLayer = LayerCodeNames[code - 1];
    // With no tool table on any machine for the full name, only the range of it kept here is used
    // as the layer.
    if (!GetDatabase().anyMachineHasToolTable(pathLayer.c_str()))
        pathLayer.keepRange(1, 2);
}

void PartOutlineBuilder::useDefaultLayer()
{
    pathLayer = defaultLayer;
}

void PartOutlineBuilder::setCompensation(int side)
{
    pendingCompensation = side;
}

void PartOutlineBuilder::setLeadIn(int type, double length)
{
    // Takes effect for the current outline even after its first element, because closeOutline
    // copies the lead settings at the end. Whether they are applied at all was latched at the
    // first element.
    lead.inKind = type;
    lead.inLength = length;
}

void PartOutlineBuilder::setLeadOut(int type, double length, double value)
{
    lead.outKind = type;
    lead.outLength = length;
    lead.overcut = value;
}

void PartOutlineBuilder::latchIfEmpty()
{
    // Must run before the element is appended, as afterwards the path is no longer empty and the
    // settings of the previous outline's end would stay.
    if (path && path->count() == 0) {
        applyFileLeads = leadsSet;
        latchedCompensation = pendingCompensation;
        latchedLayer = pathLayer;
    }
}

void PartOutlineBuilder::append(PathElement* element)
{
    latchIfEmpty();
    element->clearFlag(~0u);
    path->append(element);
}

PathElement* PartOutlineBuilder::lastElement() const
{
    return path && path->count() > 0 ? path->element(path->count() - 1) : nullptr;
}

int PartOutlineBuilder::addLine(const Point3& from, const Point3& to, int leadMarker)
{
    if (!path || SamePoint(from, to))
        return 0;
    // The given start yields to the path: if the last element ends at (10, 5) and the line is
    // given from (10.01, 5) to (20, 5), it runs from (10, 5).
    Point3 start = from;
    // The files chain their elements: a line starts where the path stands.
    if (PathElement* last = lastElement(); last && !SamePoint(last->endPoint(), start))
        start = last->endPoint();
    // Snapping can shrink a very short line to nothing, so the length is tested a second time.
    if (SamePoint(start, to))
        return 0;
    LineElement* line = LineElement::fromPoints(start, to);
    line->leadMarker = leadMarker;
    append(line);
    return 1;
}

int PartOutlineBuilder::addArc(const Point3& centre, double radius, double startAngle, double endAngle, int direction,
                               int leadMarker)
{
    // Written as a negation so that a radius that is not a number is refused too.
    if (!path || !(radius > 0))
        return 0;
    double s = NormaliseAngle(startAngle);
    double e = NormaliseAngle(endAngle);
    // Equal angles are taken as a whole turn, not as an empty arc. Lead geometry stays an arc,
    // because convertLeadRuns reads its radius by the arc kind.
    if (s == e && leadMarker == 0)
        return addCircle(centre, radius, s, direction, 0);
    auto* arc = new ArcElement(centre.x, centre.y, radius, s, e, direction ? 1 : 0);
    arc->leadMarker = leadMarker;
    // Arcs are exact: the path before them is brought onto their start.
    if (PathElement* last = lastElement())
        last->setEndPoint(arc->startPoint());
    append(arc);
    return 1;
}

int PartOutlineBuilder::addCircle(const Point3& centre, double radius, double angle, int direction, int leadMarker)
{
    if (!path || !(radius > 0))
        return 0;
    auto* circle = new CircleElement(centre.x, centre.y, radius, NormaliseAngle(angle), direction ? 1 : 0);
    circle->leadMarker = leadMarker;
    append(circle);
    return 1;
}

int PartOutlineBuilder::addArcByPoints(const Point3& start, const Point3& centre, const Point3& end, int direction,
                                       int leadMarker)
{
    // The radius comes from the start point alone; the end point gives only an angle, so an end
    // slightly off the circle is moved onto it.
    double radius = centre.distanceTo(start);
    double a = VectorAngle(start.y - centre.y, start.x - centre.x, false, 0.01);
    double b = VectorAngle(end.y - centre.y, end.x - centre.x, false, 0.01);
    return addArc(centre, radius, a, b, direction, leadMarker);
}

PathElement* PartOutlineBuilder::addPoint(const Point3& point)
{
    if (!island || !path || path->count() > 0)
        return nullptr;
    latchIfEmpty();
    auto* element = new PointElement(point.x, point.y, 0);
    path->append(element);
    // These follow latchIfEmpty, which would otherwise overwrite them: a point gets no file leads
    // and no compensation side.
    applyFileLeads = 0;
    latchedCompensation = 0;
    island->kind = IslandOpen;
    return element;
}

void PartOutlineBuilder::tidyCircles()
{
    // The outline's path has just been appended, so it is the last one of the island.
    IslandPath* closed = island->pathCount() > 0 ? island->path(island->pathCount() - 1) : nullptr;
    if (!closed)
        return;
    auto* first = dynamic_cast<ArcElement*>(closed->element(0));
    if (closed->count() == 1 && first && FullTurn(first->sweep())) {
        // The circle is built from the arc before the arc is deleted, and takes over its slot in
        // the path.
        closed->elements.at(0) = CircleOf(*first);
        delete first;
        island->invalidate(true);
        return;
    }
    auto* second = dynamic_cast<ArcElement*>(closed->element(1));
    // Two arcs of 180 degrees on one circle add up to 360 and become a circle. Arcs marked as lead
    // are left for convertLeadRuns.
    if (closed->count() == 2 && first && second && SameCircle(*first, *second) && first->leadMarker == 0 &&
        second->leadMarker == 0 && FullTurn(first->sweep() + second->sweep())) {
        CircleElement* circle = CircleOf(*first);
        closed->elements.deleteAllObjects();
        closed->append(circle);
        island->invalidate(true);
    }
}

int PartOutlineBuilder::closeOutline(int startNew)
{
    // Without a part there is nowhere to put the outline, so it is dropped.
    if (!part) {
        delete island;
        delete path;
        island = nullptr;
        path = nullptr;
        return 0;
    }
    if (island && path) {
        if (path->count() > 0) {
            // The path was created with the settings of that moment; those latched at its first
            // element replace them here.
            path->directionCode = latchedCompensation;
            path->name = latchedLayer;
            island->appendPath(path);
        } else {
            delete path;
        }
        path = nullptr;

        if (island->pathCount() == 0) {
            delete island;
        } else if (island->kind == IslandOpen) {
            // A point island goes in without a pending entry, so neither closing, leads nor
            // classification touches it.
            part->appendIsland(island);
        } else {
            ElementIterator first(MaskAllPaths, island);
            ElementIterator last(first);
            if (!first.isValid() || !last.last()) {
                delete island;
            } else {
                Point3 start = first.element()->startPoint();
                Point3 end = last.element()->endPoint();
                // The gap is measured per axis, not as a distance: ends 0.01 apart in both x and y
                // still close.
                if (std::fabs(end.x - start.x) > ClosingGap || std::fabs(end.y - start.y) > ClosingGap) {
                    island->kind = IslandOpen;
                } else {
                    if (!SamePoint(start, end))
                        last.element()->setEndPoint(start);
                    // Outer for now, clockwise: inner and outer are told apart once every outline is known.
                    island->kind = IslandOuter;
                    // The end point and kind may just have changed, so cached values are dropped
                    // before the area is asked for.
                    island->invalidate(true);
                    if (island->signedArea() < 0)
                        island->reverse(false);
                    island->isClosed(true);
                }
                if (layerDefaultsMode == 1) {
                    if (island->kind == IslandOpen)
                        for (IslandPath* each : island->paths)
                            each->directionCode = 0;
                    tidyCircles();
                }
                part->appendIsland(island);
                // The entry holds its own copy of the lead, as the shared one may be reset or
                // changed before takePart.
                pending.push_back({island, applyFileLeads != 0, std::make_unique<Lead>(lead)});
            }
        }
        island = nullptr;
    } else {
        delete island;
        delete path;
        island = nullptr;
        path = nullptr;
    }

    // In mode 0 lead settings last for one outline only, while pathLayer and pendingCompensation
    // carry over to the next.
    if (layerDefaultsMode == 0) {
        lead.reset();
        leadsSet = 0;
    }
    latchedCompensation = defaultCompensation;
    applyFileLeads = 0;
    latchedLayer = defaultLayer;
    if (startNew)
        startOutline();
    return 1;
}

void PartOutlineBuilder::classifyContours()
{
    std::vector<Island*> closed;
    for (const PendingLeads& entry : pending)
        if (entry.island->kind != IslandOpen)
            closed.push_back(entry.island);
    // Every closed outline runs clockwise as an outer one until here, so that each can be asked whether
    // it holds another. An outline inside an odd number of others is a hole.
    std::vector<int32_t> kinds;
    // A hole in a plate has one outline around it and is inner; a piece lying in that hole has two
    // and is outer again.
    for (Island* candidate : closed) {
        int around = 0;
        for (Island* other : closed)
            if (other != candidate && other->encloses(*candidate, true))
                ++around;
        kinds.push_back(around % 2 ? IslandInner : IslandOuter);
    }
    // Kinds are written only after all questions are answered, since changing them earlier would
    // alter the contours still being compared.
    for (size_t i = 0; i < closed.size(); ++i) {
        closed[i]->kind = kinds[i];
        closed[i]->orient();
    }
}

void PartOutlineBuilder::convertLeadRuns(Island& target)
{
    double reach = 100 * UnitTolerance();
    bool firstRun = true;
    for (;;) {
        // The walk is rebuilt on each pass because removing a run and building a lead change the
        // elements. A pass handles the first marked run and removes at least one element.
        std::vector<ElementIterator> walk;
        ElementIterator it(MaskAllPaths, &target);
        if (!it.isValid())
            break;
        do
            walk.push_back(it);
        while (!it.advance());
        size_t n = walk.size();
        size_t a = 0;
        while (a < n && !walk[a].element()->leadMarker)
            ++a;
        if (a == n)
            break;

        Point3 p = walk[a].element()->startPoint();
        p.setTolerance(reach);
        if (firstRun) {
            target.lead.inKind = 1;
            target.lead.inLength = walk[a].element()->length();
            target.lead.loopAngle = 180;
        }
        // The file draws a lead as an excursion from the contour back to where it left it.
        size_t b = a;
        // The run ends at the first unmarked element or once an end point is back at the departure
        // point, so two excursions drawn one after the other are treated separately.
        while (b < n && walk[b].element()->leadMarker) {
            PathElement* element = walk[b].element();
            if (firstRun && element->kind == KindArc) {
                target.lead.inKind = 3;
                target.lead.inLength = 2 * element->radius();
            }
            bool back = p.equals(element->endPoint());
            walk[b].replaceCurrent(nullptr, true);
            ++b;
            if (back)
                break;
        }
        firstRun = false;

        // Neighbours wrap round the outline: with six elements and a run at 0 and 1, the one
        // before is 5 and the one after is 2. If the whole outline is marked, both fall inside the
        // run and no lead is built.
        size_t beforeIndex = a > 0 ? a - 1 : n - 1;
        size_t afterIndex = b < n ? b : 0;
        bool haveBefore = beforeIndex < a || beforeIndex >= b;
        bool haveAfter = afterIndex < a || afterIndex >= b;
        if (haveBefore && haveAfter) {
            double turn = std::trunc(walk[beforeIndex].element()->turnAngleTo(walk[afterIndex].element(), false));
            // A turn of 270 degrees gives 90. Over several runs the smallest angle is kept.
            target.lead.loopAngle = std::min(target.lead.loopAngle, turn - 180);
        }
        if (haveAfter) {
            ElementIterator position(walk[afterIndex]);
            // Constructing the builder does the work; the object is not used afterwards.
            LeadBuilder shaper(position, target.lead, true, false, false);
        }
    }
    target.purgeEmptyPaths(true);
    target.invalidate(true);
}

void PartOutlineBuilder::applyPendingLeads()
{
    for (PendingLeads& entry : pending) {
        Island& target = *entry.island;
        if (layerDefaultsMode == 1)
            target.applyLayerLeads();
        else if (entry.applyFile)
            target.applyLeads(*entry.settings);
        // Runs last, so that lead geometry drawn in the file overrides the kind and length set
        // above.
        convertLeadRuns(target);
    }
    pending.clear();
}

Part* PartOutlineBuilder::takePart()
{
    closeOutline(0);
    if (!part)
        return nullptr;
    // The contours are classified and the leads built only now: a hole may come before its outline in
    // the file, and a lead follows the direction of its contour.
    classifyContours();
    applyPendingLeads();
    part->invalidate(true, true, false);
    Part* taken = part;
    // The caller now owns the part, and beginPart accepts a new one.
    part = nullptr;
    return taken;
}
