// The drawing commands' action steps. New geometry goes into an island of the current layer; outlines
// drawn piece by piece are put into the part by the canvas's commit, which joins them to the outline they
// start or end on.

#include "editor/DrawingSteps.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "editor/DraftGeometry.h"
#include "editor/PartCanvas.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <windows.h>

#include <cmath>

namespace {

// These message numbers also serve as the titles of the circle and mapper commands, so the undo
// entry reads like the command.
enum : int { DrawCircleUndoText = 2427, DrawMapperUndoText = 3950 };
constexpr double DrawPi = 3.14159265358979323846;

// The result is in degrees, as cosd and sind and the half turn added in StartArcAngles expect.
double DrawAngleOf(const Point3& from, const Point3& to)
{
    return VectorAngle((to.y - from.y) * 100, (to.x - from.x) * 100, true, 0.01);
}

// A new island that the canvas put into the part: the checker looks at it again and the view follows.
void DrawAddIsland(PartCanvas& c, Island* island)
{
    // The three closed-shape commands and their undo order meet here: callers push the undo record
    // first, because from appendIsland on the part is changed.
    c.classifyDrawnIsland(*island);
    c.workingPart->appendIsland(island);
    c.workingPart->invalidate(false, true, false);
    if (c.checker)
        c.checker->markAll();
}

// The arc under construction goes into the part as an outline of its own, joined where it meets one;
// an arc without sweep or radius adds nothing.
void DrawCommitArc(PartCanvas& c)
{
    // The cast gives null for an empty rubberElement as well, so a caller may come here after
    // dropping its arc and still get the picks cleared and the view refreshed.
    auto* arc = dynamic_cast<ArcElement*>(c.rubberElement);
    c.arcPending = false;
    if (arc) {
        // The radius and sweep are brought up to date first, because the test below decides by
        // them whether the arc is worth keeping.
        arc->computeExtent();
        arc->update();
    }
    // The negated comparison also turns away a radius that is not a number, which a plain "r <=
    // tolerance" would let through.
    if (!arc || !(arc->r > c.tolerance) || arc->isDegenerate() || !c.workingPart) {
        delete c.rubberElement;
        c.rubberElement = nullptr;
    } else {
        // An arc forms a draft island of its own, so whatever preview was left over is deleted
        // before the new one takes its place.
        delete c.previewIsland;
        c.previewIsland = c.newIsland(nullptr);
        c.addElement(c.previewIsland, arc);
        c.commitDraftIsland();
    }
    c.pickedPoints.clear();
    c.refresh(1, 1);
}

// The tangent points on a circle (centre, radius) seen from a point: the one nearer `closeTo`.
bool DrawTangentFrom(const Point3& centre, double r, const Point3& from, const Point3& closeTo, Point3& out)
{
    // No tangent exists from a point inside the circle, and on the circle the touching point would
    // be the point itself. Both give false and leave `out` untouched, as does a radius of 0.
    const double d = std::hypot(from.x - centre.x, from.y - centre.y);
    if (d <= r || r <= 0)
        return false;
    const double base = DrawAngleOf(centre, from);
    // Centre, touching point and outside point form a right triangle with the right angle at the
    // touching point, so cos a = r / d. With the centre at (0, 0), r = 5 and the point at (10, 0),
    // a is 60 degrees and the touching points are (2.5, 4.33) and (2.5, -4.33).
    const double a = RadToDeg(std::acos(r / d));
    const Point3 p1(centre.x + r * cosd(base + a), centre.y + r * sind(base + a), 0);
    const Point3 p2(centre.x + r * cosd(base - a), centre.y + r * sind(base - a), 0);
    out = std::hypot(p2.x - closeTo.x, p2.y - closeTo.y) < std::hypot(p1.x - closeTo.x, p1.y - closeTo.y) ? p2 : p1;
    return true;
}

}  // namespace

// --- polylines

int StartLineStart(PartCanvas& c, String&)
{
    // Leftovers of an earlier polyline are dropped before the new island and rubber line are made;
    // the line starts with no length at the clicked point.
    delete c.previewIsland;
    c.previewIsland = c.newIsland(nullptr);
    delete c.rubberLine;
    const Point3 p = c.movedStartPoint;
    c.rubberLine = new LineElement(p.x, p.y, p.x, p.y);
    c.addDraftSnap(p);
    c.moveRubberLine(nullptr);
    c.nextStep(0);
    return 1;
}

// Turns the rubber line into a real segment of the preview island and starts the next one at its
// end. Nothing reaches the part yet; that happens when the draft island is committed.
int StartLineSegment(PartCanvas& c, String&)
{
    if (c.rubberLine && c.previewIsland) {
        const Point3 end = c.movedStartPoint;
        c.rubberLine->setEndPoint(end);
        if (c.firstTangent) {
            if (c.secondTangent) {
                c.tangentLine(c.firstTangent, c.secondTangent);
            } else if (c.firstTangent->isCircular()) {
                Point3 touch;
                if (DrawTangentFrom(c.firstTangent->centre(), c.firstTangent->radius(), end, end, touch))
                    c.rubberLine->setStartPoint(touch);
            }
            // A tangent pick counts for one segment, so it is forgotten as soon as it has been
            // applied.
            c.firstTangent = c.secondTangent = nullptr;
        }
        // The end points were moved, so the stored extent no longer fits the line.
        c.rubberLine->extentValid = 0;
        // A second click on the same place adds no segment of no length.
        if (c.rubberLine->length() > c.tolerance) {
            // The end point is copied before addElement, because from then on the line belongs to
            // the island and rubberLine is pointed at a new element.
            const Point3 next = c.rubberLine->endPoint();
            c.addDraftSnap(c.rubberLine->startPoint());
            c.addDraftSnap(next);
            c.addElement(c.previewIsland, c.rubberLine);
            c.rubberLine = new LineElement(next.x, next.y, next.x, next.y);
        }
        c.invalidate();
    }
    c.nextStep(0);
    return 1;
}

// Needs the island and rubber line that the line command left behind; without them, or with no
// segment drawn yet, it just finishes the command.
int StartCloseLine(PartCanvas& c, String&)
{
    if (c.previewIsland && c.rubberLine && c.previewIsland->pathCount() > 0 && c.previewIsland->path(0)->count() > 0) {
        c.rubberLine->setEndPoint(c.previewIsland->path(0)->element(0)->startPoint());
        c.rubberLine->extentValid = 0;
        // When the last segment already ends on the first point, no closing line is added and the
        // island is committed as it is.
        if (c.rubberLine->length() > c.tolerance) {
            c.addElement(c.previewIsland, c.rubberLine);
            // The island holds the line now, so the pointer is dropped to keep a later delete from
            // freeing it twice.
            c.rubberLine = nullptr;
        }
        c.commitDraftIsland();
    }
    c.finishCommand(1);
    return 0;
}

// --- arcs by points

int StartArcStart(PartCanvas& c, String&)
{
    c.draftArc();
    c.arcStartPoint = c.movedStartPoint;
    // The arc steps have two lives. Before ArcAngles they only store a point and move on at once;
    // after it, arcAngles is set and the step stays current, so that the pointer can drag the arc
    // until a click ends it.
    if (!c.arcAngles)
        c.nextStep(0);
    return 1;
}

// In arc1 this step stores the typed or clicked end and advances; in arc2 and arc3 it comes after
// ArcAngles and waits for ClickArcEnd.
int StartArcEnd(PartCanvas& c, String&)
{
    c.draftArc();
    c.arcEndPoint = c.movedStartPoint;
    if (!c.arcAngles)
        c.nextStep(0);
    return 1;
}

// In arc2 and arc3 this fixes the centre and advances; in arc1 it comes last and waits for
// ClickArcCentre.
int StartArcCentre(PartCanvas& c, String&)
{
    ArcElement* arc = c.draftArc();
    arc->cx = c.movedStartPoint.x;
    arc->cy = c.movedStartPoint.y;
    if (!c.arcAngles)
        c.nextStep(0);
    return 1;
}

// Switches the arc from collecting points to following the pointer. The step after this one tells
// which point is still open, so ArcCentre or ArcEnd must follow directly in the command's table.
int StartArcAngles(PartCanvas& c, String&)
{
    c.arcAngles = true;
    if (auto* arc = dynamic_cast<ArcElement*>(c.rubberElement)) {
        const Point3 s = c.arcStartPoint, e = c.arcEndPoint;
        if (c.currentCommand.stepKindAt(c.stepIndex + 1) == StepKind::ArcCentre) {
            // Start and end given: a half circle over them until the centre is placed.
            const Point3 m((s.x + e.x) / 2, (s.y + e.y) / 2, 0);
            // With s = (0, 0) and e = (10, 0) the centre is (5, 0), the radius 5, and the arc runs
            // from 180 to 360 degrees.
            arc->cx = m.x;
            arc->cy = m.y;
            arc->angleStart = DrawAngleOf(m, s);
            arc->angleEnd = arc->angleStart + 180;
            arc->r = std::hypot(e.x - s.x, e.y - s.y) / 2;
            c.movedStartPoint = m;
            arc->update();
            arc->extentValid = 0;
            c.drawRubberElement();
        } else {
            // Centre and start are given, so the start alone sets the radius. The end point
            // contributes only its direction, and MoveArcEnd replaces it as the pointer moves.
            const Point3 centre = arc->centre();
            arc->r = std::hypot(s.x - centre.x, s.y - centre.y);
            arc->angleStart = DrawAngleOf(centre, s);
            arc->angleEnd = DrawAngleOf(centre, e);
            arc->update();
            arc->extentValid = 0;
        }
    }
    c.nextStep(0);
    return 1;
}

// Stores the end before recomputeDraftArc, then commits the arc. Only a mouse click advances the
// step here.
int ClickArcEnd(PartCanvas& c, const Point3& point, int byMouse)
{
    if (!c.rubberElement)
        return 0;
    c.arcEndPoint = point;
    c.recomputeDraftArc();
    DrawCommitArc(c);
    if (byMouse)
        c.nextStep(0);
    return 0;
}

// The pointer rarely lies where a centre can, so BulgePoint first brings it onto the perpendicular
// bisector of the chord; both ends then stay at the same distance from it.
int ClickArcCentre(PartCanvas& c, const Point3& point, int byMouse)
{
    if (!c.rubberElement)
        return 0;
    c.setArcCentre(BulgePoint(point, c.arcStartPoint, c.arcEndPoint));
    DrawCommitArc(c);
    if (byMouse)
        c.nextStep(0);
    return 0;
}

// Does nothing until ArcAngles has run, since the earlier ArcEnd step only collects a point.
int MoveArcEnd(PartCanvas& c, const Point3& point)
{
    if (!c.arcAngles || !c.rubberElement)
        return 0;
    c.arcEndPoint = point;
    c.recomputeDraftArc();
    c.drawRubberElement();
    return 0;
}

// Uses the same BulgePoint rule as ClickArcCentre, so the arc shown while dragging is the one a
// click at that place commits.
int MoveArcCentre(PartCanvas& c, const Point3& point)
{
    if (!c.arcAngles || !c.rubberElement)
        return 0;
    c.setArcCentre(BulgePoint(point, c.arcStartPoint, c.arcEndPoint));
    c.drawRubberElement();
    return 0;
}

// --- the tangent arc

int StartArcFromLast(PartCanvas& c, String&)
{
    // The flag is set by the ArcAngles step that opens arc4, so that step has to come before this
    // one.
    PathElement* base = c.tangentBase();
    if (!c.arcAngles || !base) {
        // Nothing drawn yet to continue from.
        c.finishCommand(0);
        return 0;
    }
    delete c.rubberElement;
    c.rubberElement = new ArcElement;
    c.arcStartPoint = base->endPoint();
    // The step does not advance: it stays current while MoveArcFromLast bends the arc and
    // ClickArcFromLast ends it.
    return 1;
}

// Where no tangent arc reaches the pointer, nothing is redrawn.
int MoveArcFromLast(PartCanvas& c, const Point3& point)
{
    if (c.updateTangentArc(point))
        c.drawRubberElement();
    return 0;
}

int ClickArcFromLast(PartCanvas& c, const Point3& point, int byMouse)
{
    if (!c.rubberElement)
        return 0;
    // With no tangent arc to this point the draft is dropped, and DrawCommitArc then finds nothing
    // to add but still clears the picks and refreshes.
    if (!c.updateTangentArc(point)) {
        delete c.rubberElement;
        c.rubberElement = nullptr;
    }
    DrawCommitArc(c);
    if (byMouse)
        c.nextStep(0);
    return 0;
}

// --- chains of three-point arcs

int StartArcPoint(PartCanvas& c, String&)
{
    const Point3 p = c.movedStartPoint;
    // Repaints a box of four pixels to each side of the point, converted to drawing units.
    c.invalidateWorldBox(Extent::fromBounds(p.x - c.pixelLength(4), p.y - c.pixelLength(4), p.x + c.pixelLength(4),
                                            p.y + c.pixelLength(4)));
    // The step runs three times per arc and tells the passes apart by its state: no rubber element
    // means the first point, arcPending set means the second, and arcPending cleared means the
    // third, which completes the arc.
    if (!c.rubberElement) {
        c.pickedPoints.clear();
        c.pickedPoints.push_back(p);
        c.draftArc();
        c.addDraftSnap(p);
        c.arcPending = true;
    } else if (c.arcPending) {
        c.arcPending = false;
    } else {
        if (c.updateThreePointArc()) {
            DrawCommitArc(c);
        } else {
            delete c.rubberElement;
            c.pickedPoints.clear();
        }
        // The next arc starts at this arc's last point.
        c.rubberElement = nullptr;
        // Back at the first step, nextStep goes on to the ArcPoint behind it without asking for a
        // point. That pass finds no rubber element and takes the unchanged movedStartPoint as the
        // new arc's first point.
        c.stepIndex = 0;
    }
    c.nextStep(0);
    return 1;
}

// The arcs command has six steps, 0 to 5, so index 10 lies past its end and the chain stops
// instead of starting another arc.
int FinishArcPoint(PartCanvas& c, int)
{
    c.stepIndex = 10;
    c.nextStep(0);
    return 0;
}

// --- circles, rectangles, ellipses

int StartCircleStep(PartCanvas& c, String&)
{
    // The circle command runs this step twice. The first pass puts a drag circle at the snapped
    // point; the second, after the radius prompt, turns it into geometry.
    if (!c.dragElement) {
        const Point3 p = c.snappedPoint();
        c.dragElement = new CircleElement(p.x, p.y, c.currentCommand.defaultValue(0), 0, 0);
        c.drawDragElement();
        c.nextStep(0);
        return 1;
    }
    c.drawDragElement();
    const double r = c.currentCommand.defaultValue(0);
    PathElement* circle = c.dragElement;
    // The canvas lets go of the circle here; from now on it either goes into the island or is
    // deleted below.
    c.dragElement = nullptr;
    if (r > 0 && c.workingPart) {
        circle->radius(r);
        circle->clearFlag(~0u);
        circle->extentValid = 0;
        c.pushUndo(DictionaryText(DrawCircleUndoText), 1);
        Island* island = c.newIsland(nullptr);
        c.addElement(island, circle);
        DrawAddIsland(c, island);
        // The new circle is left picked, so that the command's closing Offset and MoveSelection
        // steps move it.
        c.pickIsland(island);
        Extent box;
        island->extents(box, MaskContour);
        c.invalidateWorldBox(box);
    } else {
        delete circle;
    }
    c.nextStep(0);
    return 1;
}

// The two picks are opposite corners. When either side is not longer than the tolerance nothing is
// drawn and no undo entry is made.
int StartDoRectangle(PartCanvas& c, String&)
{
    if (c.pickedPoints.size() == 2 && c.workingPart) {
        const Point3 a = c.pickedPoints[0], b = c.pickedPoints[1];
        if (std::fabs(b.x - a.x) > c.tolerance && std::fabs(b.y - a.y) > c.tolerance) {
            c.pushUndo("Rectangle", 1);
            Island* island = c.newIsland(nullptr);
            // The sign of the typed radius is dropped, so -5 rounds the corners like 5.
            AppendRoundedRectangle(*island->path(0), a, b, std::fabs(c.currentCommand.defaultValue(0)), c.tolerance);
            DrawAddIsland(c, island);
            c.refresh(1, 1);
        }
    }
    c.nextStep(0);
    return 1;
}

// The first point is the centre; the second gives both the first radius and the ellipse's
// direction. Default 0 is the other radius and default 1 the fineness.
int StartDoEllipse(PartCanvas& c, String&)
{
    if (c.pickedPoints.size() >= 2 && c.workingPart) {
        const Point3 centre = c.pickedPoints[0], p = c.pickedPoints[1];
        const double r1 = std::hypot(p.x - centre.x, p.y - centre.y);
        const double r2 = c.currentCommand.defaultValue(0);
        if (r1 > c.tolerance && r2 > c.tolerance) {
            c.pushUndo(c.currentCommand.title.c_str(), 1);
            EllipseElement ellipse(centre.x, centre.y, r1, r2, 0, DrawAngleOf(centre, p), 0);
            const int pieces = static_cast<int>(std::trunc(c.currentCommand.defaultValue(1)));
            DynPtrArray<PathElement> arcs(false);
            int index = -1;
            // Each arc takes two steps of the ellipse's angle.
            ellipse.expandInto(arcs, index, 4 * (pieces > 0 ? pieces : 1));
            Island* island = c.newIsland(nullptr);
            for (PathElement* arc : arcs)
                c.addElement(island, arc);
            DrawAddIsland(c, island);
            c.refresh(1, 1);
        }
    }
    c.invalidate();
    c.nextStep(0);
    return 1;
}

// --- the unrolled cylinder

int StartDoMapper(PartCanvas& c, String&)
{
    // Both early returns still advance the step and come before beginWait, so the wait state is
    // never left open.
    if (c.pickedPoints.size() < 2 || c.pickedItems.count() == 0 || !c.workingPart) {
        c.nextStep(0);
        return 1;
    }
    const Point3 a = c.pickedPoints[0], b = c.pickedPoints[1];
    if (std::hypot(b.x - a.x, b.y - a.y) <= 0) {
        c.nextStep(0);
        return 1;
    }
    c.beginWait();
    c.pushUndo(DictionaryText(DrawMapperUndoText), 1);
    // The picks are turned until the axis is level, broken into short lines, shifted in height
    // point by point and turned back. Only heights over the axis change.
    const double radius = std::fabs(c.currentCommand.defaultValue(0));
    const double theta = DrawAngleOf(a, b);
    const Point3 origin(0, 0, 0);
    // The axis lies along x at the height of its rotated start.
    double ax = a.x, ay = a.y;
    // The axis start is turned about the same origin and by the same angle as the picks, so y0 is
    // the axis height in their turned position.
    RotateXY(ax, ay, -theta);
    const double y0 = ay;
    for (PickedItem* item : c.pickedItems)
        if (item)
            item->rotate(origin, -theta, c.currentLayer);
    // Islands are broken up into element picks, because the cutting and mapping below only handle
    // picks of kind PickedElement.
    c.explodeIslandPicks(751);
    // Long lines are cut into pieces of one circle segment, so that their ends follow the curve.
    const double piece = radius > 0 ? 2 * DrawPi * radius / c.circleSegments : 0;
    // The count is taken before the loop, because every cut adds a pick and those pieces need no
    // second visit.
    for (int i = 0, n = c.pickedItems.count(); piece > 0 && i < n; ++i) {
        PickedItem* item = c.pickedItems.at(i);
        ElementIterator* it = item && item->kind == PickedElement ? item->iterator() : nullptr;
        PathElement* e = it ? it->element() : nullptr;
        if (!e || e->kind != KindLine)
            continue;
        // The walk uses a copy of the iterator, so the item itself stays on the first piece of its
        // line.
        ElementIterator at(*it);
        // Stopping at one and a half pieces keeps the remainder above half a piece: a line of 4
        // pieces is cut three times, one of 1.4 pieces not at all.
        while (e && e->length() > 1.5 * piece) {
            const Point3 s = e->startPoint(), f = e->endPoint();
            const double len = e->length();
            const Point3 cut(s.x + (f.x - s.x) * piece / len, s.y + (f.y - s.y) * piece / len, 0);
            auto* rest = new LineElement(cut.x, cut.y, f.x, f.y);
            e->setEndPoint(cut);
            e->extentValid = 0;
            at.insert(rest, 1);
            at.advance();
            // Each new piece must be picked as well, since the mapping and the rotation back only
            // reach picked items.
            c.pickElement(at, 1, nullptr);
            e = at.element();
        }
    }
    // The mapping moves end points only, so arcs have to become short segments before it runs.
    c.segmentArcPicks(100 * CurrentUnits().tolerance(), nullptr);
    for (PickedItem* item : c.pickedItems) {
        PathElement* e = item && item->kind == PickedElement ? item->element() : nullptr;
        if (!e)
            continue;
        auto mapped = [&](Point3 p) {
            // With a radius of 25, a point 12.5 above the axis moves to 25 asin(0.5) = 13.09 above
            // it. Neighbouring pieces share end points and so get the same new point, which keeps
            // the outline joined.
            p.y = y0 + UnrolledHeight(p.y - y0, radius);
            return p;
        };
        const Point3 s = mapped(e->startPoint()), f = mapped(e->endPoint());
        e->setStartPoint(s);
        e->setEndPoint(f);
        e->extentValid = 0;
    }
    for (PickedItem* item : c.pickedItems)
        if (item)
            item->rotate(origin, theta, c.currentLayer);
    // The elements were changed through the picks, behind their islands' backs, so the islands and
    // the part are told to work out their stored data again.
    for (Island* island : c.workingPart->islands)
        if (island)
            island->invalidate(true);
    c.workingPart->invalidate(false, true, false);
    if (c.checker)
        c.checker->markAll();
    c.clearPickedItems(0);
    c.nextStep(0);
    c.refresh(1, 1);
    c.endWait();
    return 1;
}
