// Drafting on the canvas: the island and path that new geometry goes into, the rubber line with its length
// readout, the arc under construction (three points, a moved centre, a tangent continuation), putting a
// finished outline into the working part (joined to the outline of the current layer it starts or ends
// on), and reference marks.

#include "editor/PartCanvas.h"

#include "controls/StatusBar.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "editor/DraftGeometry.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum : int { DraftCommitUndoText = 2455 };
// A mark kind with this bit is the one "Ip" mark of the part.
constexpr int DraftIpMarkBit = 4;
// The readout's angle: the units keep no decimals of their own for angles.
constexpr int DraftAngleDecimals = 2;

double DraftAngleOf(const Point3& from, const Point3& to)
{
    // Scaled up so that short vectors keep their direction.
    return VectorAngle((to.y - from.y) * 100, (to.x - from.x) * 100, true, 0.01);
}

bool DraftSame(const Point3& a, const Point3& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

IslandPath* DraftFirstPath(Island* island)
{
    return island && island->pathCount() > 0 ? island->path(0) : nullptr;
}

}  // namespace

Island* PartCanvas::newIsland(Island* model)
{
    auto* island = new Island(model ? model->kind : 0);
    island->setLayer(currentLayer);
    island->appendPath(new IslandPath(GetDatabase().setup().defaultLayer.c_str()));
    return island;
}

int PartCanvas::addElement(Island* island, PathElement* element)
{
    if (!island || !element || island->pathCount() == 0)
        return 0;
    IslandPath* path = island->path(island->pathCount() - 1);
    path->append(element);
    island->invalidate(true);
    return path->count();
}

void PartCanvas::moveRubberLine(const Point3* point)
{
    if (!rubberLine)
        return;
    if (!point || DraftSame(*point, rubberLine->endPoint(), 0)) {
        invalidate();
        return;
    }
    rubberLine->setEndPoint(*point);
    rubberLine->clearFlag(~0u);
    rubberLine->extentValid = 0;
    rubberLine->computeExtent();
    invalidate();
    if (rulerReadout && editor && editor->statusBar) {
        const Point3 s = rubberLine->startPoint();
        String angle;
        angle.format("%.*f", DraftAngleDecimals, DraftAngleOf(s, *point));
        String readout;
        readout.format("%s @ %s", FormatLength(std::hypot(point->x - s.x, point->y - s.y)).c_str(), angle.c_str());
        editor->statusBar->setPaneText(readout.c_str(), 1);
    }
}

void PartCanvas::drawRubberElement()
{
    // The paint draws the arc over the part: it shows once it has length and its two angles differ.
    if (rubberElement)
        invalidate();
}

void PartCanvas::drawDragElement()
{
    if (dragElement)
        invalidate();
}

ArcElement* PartCanvas::draftArc()
{
    if (!rubberElement)
        rubberElement = new ArcElement;
    return dynamic_cast<ArcElement*>(rubberElement);
}

void PartCanvas::recomputeDraftArc()
{
    auto* arc = dynamic_cast<ArcElement*>(rubberElement);
    if (!arc)
        return;
    const Point3 c = arc->centre();
    arc->r = std::hypot(arcStartPoint.x - c.x, arcStartPoint.y - c.y);
    arc->angleStart = DraftAngleOf(c, arcStartPoint);
    arc->angleEnd = DraftAngleOf(c, arcEndPoint);
    arc->clearFlag(~0u);
    arc->update();
    arc->extentValid = 0;
}

int PartCanvas::updateThreePointArc()
{
    auto* arc = dynamic_cast<ArcElement*>(rubberElement);
    if (!arc || pickedPoints.size() < 2)
        return 0;
    const Point3 a = pickedPoints[0], b = pickedPoints[1];
    const Point3 c = pickedPoints.size() > 2 ? pickedPoints[2] : snappedPoint();
    Point3 centre;
    double radius = 0, start = 0, end = 0;
    bool clockwise = false;
    // Points in one line make no arc: the previous one stays.
    if (!ArcThroughThreePoints(a, b, c, centre, radius, start, end, clockwise))
        return 0;
    arc->cx = centre.x;
    arc->cy = centre.y;
    arc->r = radius;
    arc->angleStart = start;
    arc->angleEnd = end;
    arc->clockwise = clockwise ? 1 : 0;
    arc->clearFlag(~0u);
    arc->update();
    arc->extentValid = 0;
    return 1;
}

void PartCanvas::setArcCentre(const Point3& centre)
{
    auto* arc = dynamic_cast<ArcElement*>(rubberElement);
    if (!arc)
        return;
    arc->cx = centre.x;
    arc->cy = centre.y;
    recomputeDraftArc();
}

int PartCanvas::updateTangentArc(const Point3& point)
{
    auto* arc = dynamic_cast<ArcElement*>(rubberElement);
    PathElement* last = tangentBase();
    if (!arc || !last)
        return 0;
    const Point3 s = last->endPoint();
    arcStartPoint = s;
    arcEndPoint = point;
    if (!TangentArcThrough(s, last->endAngle(), point, *arc))
        return 0;
    // The end the arc reaches may miss the point by rounding: the arc says so.
    if (!DraftSame(arc->endPoint(), point, tolerance))
        arc->setFlag(1);
    return 1;
}

PathElement* PartCanvas::tangentBase()
{
    if (lastDrawnElement)
        return lastDrawnElement;
    for (PickedItem* item : pickedItems)
        if (item && item->element())
            return item->element();
    return nullptr;
}

int PartCanvas::tangentLine(PathElement* first, PathElement* second)
{
    if (!rubberLine || !first || !second)
        return 0;
    auto circleOf = [](PathElement* e, Point3& c, double& r) {
        if (e->isCircular()) {
            c = e->centre();
            r = e->radius();
        } else {
            c = e->endPoint();
            r = 0;
        }
    };
    Point3 c1, c2;
    double r1 = 0, r2 = 0;
    circleOf(first, c1, r1);
    circleOf(second, c2, r2);
    if (std::hypot(c2.x - c1.x, c2.y - c1.y) <= CurrentUnits().tolerance())
        return 0;
    // A rubber line that crosses the line of centres asks for the inner tangent.
    LineElement centres(c1.x, c1.y, c2.x, c2.y);
    Point3 hit1, hit2;
    const bool inner = centres.intersect(*rubberLine, &hit1, &hit2, 1) > 0;
    Point3 t1, t2;
    if (!TangentLineBetween(c1, r1, c2, r2, inner, rubberLine->endPoint(), t1, t2) &&
        !TangentLineBetween(c1, r1, c2, r2, false, rubberLine->endPoint(), t1, t2))
        return 0;
    rubberLine->setStartPoint(t1);
    rubberLine->setEndPoint(t2);
    movedStartPoint = t2;
    return 1;
}

void PartCanvas::addDraftSnap(const Point3& at)
{
    for (SnapPoint* s : snaps.snapPoints)
        if (s && s->tag == SnapTagDraft && DraftSame(s->point, at, 0))
            return;
    snaps.snapPoints.insertAt(new ElementSnapPoint(SnapEnd, at, nullptr, nullptr, SnapTagDraft));
}

void PartCanvas::dropDraftSnaps()
{
    dropTaggedSnaps(SnapTagDraft);
}

void PartCanvas::dropTaggedSnaps(int32_t tag)
{
    bool dropped = false;
    for (int i = snaps.snapPoints.count() - 1; i >= 0; --i)
        if (SnapPoint* s = snaps.snapPoints.at(i); s && s->tag == tag) {
            snaps.snapPoints.removeAt(i, true);
            dropped = true;
        }
    // The near list pointed into the list as it was.
    if (dropped) {
        snaps.pointsChanged();
        snaps.nearSnapIndices.clear();
        snaps.currentSnapIndex = -1;
    }
}

int PartCanvas::commitDraftIsland()
{
    Island* draft = previewIsland;
    previewIsland = nullptr;
    dropDraftSnaps();
    // The rubber objects belong to the draft once they are in it; otherwise they go.
    auto inDraft = [draft](PathElement* e) {
        if (!draft || !e)
            return false;
        for (IslandPath* path : draft->paths)
            if (path)
                for (PathElement* own : path->elements)
                    if (own == e)
                        return true;
        return false;
    };
    if (!inDraft(rubberLine))
        delete rubberLine;
    rubberLine = nullptr;
    if (!inDraft(rubberElement))
        delete rubberElement;
    rubberElement = nullptr;
    if (!draft || !workingPart) {
        delete draft;
        return 0;
    }
    IslandPath* draftPath = DraftFirstPath(draft);
    if (!draftPath || draftPath->count() == 0) {
        delete draft;
        return 0;
    }
    delete lastDrawnElement;
    lastDrawnElement = draftPath->element(draftPath->count() - 1)->clone();

    pushUndo(DictionaryText(DraftCommitUndoText), 1);
    draft->invalidate(true);
    Island* joined = draft->isClosed(true) ? nullptr : joinDraft(*draft);
    Extent box;
    if (joined) {
        classifyDrawnIsland(*joined);
        joined->extents(box, MaskContour);
        delete draft;
    } else {
        classifyDrawnIsland(*draft);
        draft->extents(box, MaskContour);
        workingPart->appendIsland(draft);
    }
    workingPart->invalidate(false, true, false);
    if (checker)
        checker->markAll();
    if (box.isValid())
        invalidateWorldBox(box);
    return 1;
}

void PartCanvas::classifyDrawnIsland(Island& island)
{
    island.invalidate(true);
    if (!island.isClosed(true)) {
        island.kind = IslandOpen;
        return;
    }
    // Inside an odd number of outlines a closed contour is a hole.
    int around = 0;
    if (workingPart)
        for (Island* other : workingPart->islands)
            if (other && other != &island && other->kind == IslandOuter && other->encloses(island, false))
                ++around;
    island.kind = around % 2 ? IslandInner : IslandOuter;
    island.orient();
    island.invalidate(true);
}

Island* PartCanvas::joinDraft(Island& draft)
{
    // Only outlines of a real layer take new strokes; on layer 0 every stroke stays an island of its own.
    if (currentLayer <= 0 || !workingPart)
        return nullptr;
    IslandPath* draftPath = DraftFirstPath(&draft);
    const Point3 s = draftPath->element(0)->startPoint();
    const Point3 e = draftPath->element(draftPath->count() - 1)->endPoint();
    const double tol = std::max(tolerance, CurrentUnits().tolerance());
    for (Island* island : workingPart->islands) {
        if (!island || island->layer != currentLayer || island->pathCount() == 0)
            continue;
        // The free ends of an open outline only: joining at a corner of a closed one would branch it.
        if (island->isClosed(true))
            continue;
        IslandPath* first = island->path(0);
        IslandPath* last = island->path(island->pathCount() - 1);
        if (first->count() == 0 || last->count() == 0)
            continue;
        const Point3 head = first->element(0)->startPoint();
        const Point3 tail = last->element(last->count() - 1)->endPoint();
        // Which end the draft meets, and whether it must run backwards to chain on.
        bool atTail = false, reversed = false;
        if (DraftSame(s, tail, tol))
            atTail = true;
        else if (DraftSame(e, tail, tol))
            atTail = reversed = true;
        else if (DraftSame(e, head, tol))
            atTail = false;
        else if (DraftSame(s, head, tol))
            reversed = true;
        else
            continue;
        std::vector<PathElement*> moved;
        for (int i = 0; i < draftPath->count(); ++i)
            moved.push_back(draftPath->element(i));
        draftPath->elements.setSize(0);
        if (reversed) {
            std::reverse(moved.begin(), moved.end());
            for (PathElement* piece : moved)
                piece->reverse();
        }
        if (atTail) {
            for (PathElement* piece : moved)
                last->append(piece);
        } else {
            for (int i = static_cast<int>(moved.size()) - 1; i >= 0; --i)
                first->elements.insertAt(moved[static_cast<size_t>(i)], 0);
        }
        return island;
    }
    return nullptr;
}

int PartCanvas::placeMark(const Point3& point)
{
    if (!workingPart)
        return 0;
    if (markKind & DraftIpMarkBit) {
        for (Island* island : workingPart->islands) {
            if (!island)
                continue;
            for (IslandPath* path : island->paths)
                for (int i = path ? path->count() - 1 : -1; i >= 0; --i) {
                    auto* mark = dynamic_cast<MarkElement*>(path->element(i));
                    if (mark && (mark->markFlags & markKind))
                        path->elements.removeAt(i, true);
                }
        }
    }
    // The element end of the current layer at the point, else the nearest one.
    Island* found = nullptr;
    IslandPath* foundPath = nullptr;
    int foundIndex = -1;
    double best = 0;
    for (Island* island : workingPart->islands) {
        if (!island || island->layer != currentLayer)
            continue;
        for (IslandPath* path : island->paths)
            for (int i = 0; path && i < path->count(); ++i) {
                PathElement* e = path->element(i);
                if (!e || e->kind == KindMark)
                    continue;
                for (const Point3& end : {e->startPoint(), e->endPoint()}) {
                    const double d = std::hypot(end.x - point.x, end.y - point.y);
                    if (!found || d < best - tolerance) {
                        found = island;
                        foundPath = path;
                        foundIndex = i;
                        best = d;
                    }
                }
            }
    }
    String text;
    if (markKind & DraftIpMarkBit)
        text = "Ip";
    else
        text.format("R%i", markCounter++);
    auto* mark = new MarkElement(point, text.c_str(), markKind, 0);
    if (found && foundPath) {
        foundPath->elements.insertAt(mark, foundIndex + 1);
        found->invalidate(false);
    } else {
        Island* alone = newIsland(nullptr);
        addElement(alone, mark);
        workingPart->appendIsland(alone);
    }
    workingPart->invalidate(false, false, false);
    invalidate();
    return 1;
}
