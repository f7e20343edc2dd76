// The canvas's snap points: the rebuild after an edit, the searches around the pointer, the marker, the
// tooltip and the marks users add and delete.

#include "editor/PartCanvas.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <cmath>

namespace {

// The tag of the five box points the selection adds, so that they are moved rather than added again.
// Mark texts of this length or more are not drawn as labels.
constexpr int MarkLabelLimit = 15;
// Marks the canvas adds snap (their flag word has a snapping bit).
constexpr int32_t CanvasMarkFlags = 1;
// Undo texts of the mark commands.
constexpr int UndoAddMarkText = 3648;
constexpr int UndoDeleteMarkText = 2746;
constexpr int ReferencePartSuffixText = 3039;
// Stands for "no marker on the screen" when both coordinates of markerPosition have this value.
constexpr int CanvasNoPixel = 2147483647;

// Inverted drawing with a one-pixel pen of the highlight's colour, restored when it goes.
class CanvasXorPen {
public:
    // A null context is accepted, and then neither constructor nor destructor does anything.
    CanvasXorPen(DrawContext* context, Colour colour) : dc(context), pen(colour)
    {
        if (!dc)
            return;
        dc->begin();
        dc->pushPen(&pen);
        // In this mode a second drawing of the same shape restores the pixels beneath it, and
        // updateSnapMarker uses that to remove its marker.
        oldRop = dc->setRop2(R2_NOTXORPEN);
    }
    ~CanvasXorPen()
    {
        if (!dc)
            return;
        // Undone in the reverse order of the constructor, while the pen member still exists.
        dc->setRop2(oldRop);
        dc->popPen();
        dc->end();
    }
    CanvasXorPen(const CanvasXorPen&) = delete;
    CanvasXorPen& operator=(const CanvasXorPen&) = delete;

private:
    DrawContext* dc;
    Pen pen;
    int oldRop = R2_COPYPEN;
};

}  // namespace

// The two flags are separate: refit measures the part and fits the view to it, rebuild makes the
// snap points anew. A negative snapMask leaves the snap points as they are.
void PartCanvas::refresh(int refit, int rebuild)
{
    if (!workingPart)
        return;
    Extent box;
    bool boxMade = false;
    if (refit) {
        workingPart->invalidate(true, true, true);
        workingPart->extents(box, static_cast<uint32_t>(islandMask()));
        if (referencePart) {
            Extent other;
            referencePart->extents(other, static_cast<uint32_t>(islandMask()));
            box = box.united(other);
        }
        const Point3 sheet = MachineSheetSize();
        const double sx = sheet.x, sy = sheet.y;
        // Each direction is checked by itself, so a valid box 100 wide without height keeps its
        // width and only its height comes from the sheet. With a sheet size of 3000 by 1500 the
        // replacements run from -3000 to 3000 and from -1500 to 1500.
        if (!box.isValid() || box.width() < tolerance || box.minX() >= 999999999) {
            box.minX() = -sx;
            box.maxX() = sx;
        }
        if (!box.isValid() || box.height() < tolerance || box.minY() >= 999999999) {
            box.minY() = -sy;
            box.maxY() = sy;
        }
        boxMade = true;
    }
    if (rebuild && snaps.snapMask >= 0) {
        snaps.clearPoints();
        findDynamicSnaps(0);
        // addMarkAtSnap takes the number in a new mark's name from this counter.
        snaps.markCounter = 0;
        Extent partBox;
        // With a selection, the box given to addPartPoints covers only the islands of the picked
        // elements instead of the whole part.
        if (selection.count() > 0)
            pickedExtents(partBox, 1);
        else
            workingPart->extents(partBox, MaskSelectableAll);
        snaps.addPartPoints(workingPart, EditorSettings::showReferencePart() ? referencePart : nullptr, partBox, false);
        // The outline being drawn keeps its ends through a rebuild (a zoom in the middle of a line).
        if (previewIsland)
            for (IslandPath* path : previewIsland->paths)
                for (int i = 0; path && i < path->count(); ++i) {
                    addDraftSnap(path->element(i)->startPoint());
                    addDraftSnap(path->element(i)->endPoint());
                }
        if (rubberLine)
            addDraftSnap(rubberLine->startPoint());
    }
    // Without refit the box was never filled, so the view keeps its position and zoom.
    if (boxMade && !box.isEmpty())
        setExtents(box, true, nullptr);
    if (refit)
        invalidate();
    postUpdateRequest();
}

// Packs the canvas state into a query, so that the snap code needs no access to the canvas itself.
int PartCanvas::findDynamicSnaps(int update)
{
    SnapQuery query;
    query.current = currentPoint;
    // The radius is set in pixels and converted here, which keeps the reach on the screen the same
    // at every zoom.
    query.radius = pixelLength(snaps.pickRadius);
    query.gridShown = gridShown;
    query.gridSpacing = gridSpacing;
    query.workingPart = workingPart;
    query.previewIsland = previewIsland;
    query.rubberLine = rubberLine;
    // A negative result means that the key is down at this moment, because the top bit of the
    // returned short is set.
    query.shiftHeld = GetAsyncKeyState(VK_SHIFT) < 0;
    query.tolerance = tolerance;
    return snaps.findDynamic(query, update != 0);
}

int PartCanvas::findSnapNearCursor()
{
    const int n = snaps.findNearCursor(currentPoint, pixelLength(snaps.pickRadius), tolerance);
    SnapPoint* chosen = snaps.chosen();
    // deleteMarkAtSnap refuses to work while markIndex is negative, so this search must have
    // chosen a mark before one can be deleted.
    snaps.markIndex = chosen && chosen->kind == SnapMark ? snaps.snapPoints.indexOf(chosen) : -1;
    return n;
}

// Keeps five snap points on the box of the selection. They are found by the first tagged corner
// and taken to lie next to each other in the list, so their order and adjacency must be kept. The
// near search comes last because it has to see the moved points.
void PartCanvas::refreshSelectionSnaps()
{
    findDynamicSnaps(1);
    if (selection.count() > 0) {
        Extent box;
        pickedExtents(box, 1);
        // The corners run round the box and the centre comes last: a box from (0,0) to (10,4)
        // gives (0,0), (10,0), (10,4), (0,4) and (5,2). The test k < 4 below relies on this order
        // to choose the kind.
        const Point3 corners[5] = {box.min, box.cornerMaxXMinY(), box.max, box.cornerMinXMaxY(), box.centre()};
        int first = -1;
        for (int i = 0; i < snaps.snapPoints.count(); ++i)
            if (SnapPoint* s = snaps.snapPoints.at(i); s && s->kind == SnapBoxCorner && s->tag == SnapTagSelection) {
                first = i;
                break;
            }
        for (int k = 0; k < 5; ++k) {
            // Existing points are moved in place; those that are missing are added at the end.
            if (first >= 0 && first + k < snaps.snapPoints.count()) {
                SnapPoint* s = snaps.snapPoints.at(first + k);
                if (s->tag != SnapTagSelection)
                    snaps.pointsChanged();
                s->point = Point3(corners[k].x, corners[k].y, 0);
            }
            else
                snaps.snapPoints.insertAt(
                    new ElementSnapPoint(k < 4 ? SnapBoxCorner : SnapBoxCentre, corners[k], nullptr, nullptr, SnapTagSelection));
        }
    }
    findSnapNearCursor();
}

void PartCanvas::updateSnapMarker(int draw)
{
    if (!workingPart || !snapMarkersOn)
        return;
    CanvasXorPen xorPen(drawContext(), highlightColour);
    // Drawing the old marker again with the inverting pen takes it away, which needs the same
    // pixel and the same kind as before.
    if (markerPosition.x != CanvasNoPixel || markerPosition.y != CanvasNoPixel)
        drawSnapMarker(markerPosition.x, markerPosition.y, markerKind);
    const int points = snaps.snapPoints.count();
    const int nearCount = static_cast<int>(snaps.nearSnapIndices.size());
    if (points > 0 && nearCount > 0 && nearCount <= points + 4 && snaps.snapMask >= 1 && snaps.currentSnapIndex >= 0) {
        if (!draw || snaps.currentSnapIndex >= nearCount)
            return;
        if (SnapPoint* s = snaps.snapPoints.at(snaps.nearSnapIndices[static_cast<std::size_t>(snaps.currentSnapIndex)])) {
            const IntPoint p = transform.worldToScreen(s->point);
            drawSnapMarker(p.x, p.y, s->kind);
            // The pixel is remembered, not the part position, so the marker can be removed where
            // it was drawn even if the view has moved since.
            markerPosition = p;
            markerKind = s->kind;
            return;
        }
    }
    // Kind 0 also tells tooltipText that there is no marker to describe.
    markerPosition = IntPoint(CanvasNoPixel, CanvasNoPixel);
    markerKind = 0;
}

// The outline holds pixel offsets from x, y. Mirrored turns it by half a circle: the offset (3,-6)
// lands at (x - 3, y + 6). The polyline is not closed by itself, so a closed outline must repeat
// its first point.
void PartCanvas::drawShape(int x, int y, const std::vector<IntPoint>& outline, bool mirrored)
{
    DrawContext* dc = drawContext();
    if (!dc || outline.empty())
        return;
    std::vector<IntPoint> points;
    points.reserve(outline.size());
    for (const IntPoint& o : outline)
        points.push_back(mirrored ? IntPoint(x - o.x, y - o.y) : IntPoint(x + o.x, y + o.y));
    dc->polyline(points.data(), static_cast<int>(points.size()));
}

// Unlike updateSnapMarker this draws in plain colours, so erasing also paints background over
// whatever the marker crossed.
void PartCanvas::drawOriginMarker(const Point3& point, bool erase)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    // Drawn over in the background colour to take it away: the marker does not stay in the picture.
    Pen pen(erase ? backgroundColour : highlightColour);
    dc->begin();
    dc->pushPen(&pen);
    const IntPoint p = transform.worldToScreen(point);
    drawSnapMarker(p.x, p.y, SnapIslandCentre);
    dc->popPen();
    dc->end();
}

// Draws with the pen that the caller has pushed, which lets the same shapes serve for inverted
// drawing, plain drawing and erasing. A kind without a case draws nothing.
void PartCanvas::drawSnapMarker(int x, int y, int kind)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    auto stroke = [&](int x1, int y1, int x2, int y2) { dc->line(IntPoint(x + x1, y + y1), IntPoint(x + x2, y + y2)); };
    switch (kind) {
    case SnapEnd: drawShape(x, y, markerSquare, false); break;
    case SnapMiddle: drawShape(x, y, markerTriangle, false); break;
    case SnapQuadrant: drawShape(x, y, markerDiamond, false); break;
    case SnapCentre: drawShape(x, y, markerCircle, false); break;
    case SnapIslandCorner:
    case SnapBoxCorner:
        drawShape(x, y, markerSquare, false);
        // The added strokes tell a corner of an island or box from an ordinary end, which has the
        // same square.
        drawShape(x, y, {{-6, 3}, {-3, 3}, {-3, 6}}, false);
        break;
    case SnapIslandCentre:
    case SnapBoxCentre:
        drawShape(x, y, markerSquare, false);
        drawShape(x, y, {{-3, 3}, {-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, false);
        break;
    case SnapMark:
        // Two diamonds, moved 2 pixels down and up, set a mark apart from a quadrant point.
        drawShape(x, y + 2, markerDiamond, false);
        drawShape(x, y - 2, markerDiamond, false);
        break;
    case SnapGrid:
        drawShape(x, y, markerCircle, false);
        stroke(-6, -6, 6, 6);
        stroke(-6, 6, 6, -6);
        break;
    case SnapNearest:
        // The order of the points crosses over in the middle, which gives a closed hourglass.
        drawShape(x, y, {{-6, -6}, {6, -6}, {-6, 6}, {6, 6}, {-6, -6}}, false);
        break;
    case SnapIntersection:
        stroke(-6, -6, 6, 6);
        stroke(-6, 6, 6, -6);
        break;
    case SnapTangent:
        drawShape(x, y, markerCircle, false);
        stroke(6, -6, 3, -6);
        stroke(-6, -6, -3, -6);
        break;
    default:
        break;
    }
}

// The square takes the colour of the pen now in use, so a caller chooses the colour by pushing a
// pen; without one the highlight colour serves. The cross is cut out in the background colour.
void PartCanvas::drawMarkSymbol(int x, int y)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    Pen* pen = dc->currentPen();
    Brush fill(pen ? pen->colour : highlightColour);
    dc->fillRect(IntRect(x - 6, y - 6, x + 6, y + 6), &fill);
    Pen cross(backgroundColour);
    dc->pushPen(&cross);
    dc->line(IntPoint(x - 6, y - 6), IntPoint(x + 6, y + 6));
    dc->line(IntPoint(x - 6, y + 6), IntPoint(x + 6, y - 6));
    dc->popPen();
}

// With x and y both -1 it draws the marks among the snap points, limited to box if there is one;
// any other pair draws a single symbol at that pixel without a label. Marks come from snapPoints
// and not from the part, so a new mark appears only after the snap points are rebuilt.
void PartCanvas::drawMarkPoints(const Extent* box, int x, int y)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    if (x != -1 || y != -1) {
        drawMarkSymbol(x, y);
        return;
    }
    ColourTable* group = colourGroup("MP");
    const Colour colour = group ? group->colourByName("LO") : highlightColour;
    // The colour has been copied out by now, and the group belongs to this method, which must free
    // it.
    delete group;
    Pen pen(colour);
    dc->pushPen(&pen);
    const Colour oldText = dc->setTextColor(colour);
    const int oldMode = dc->setBkMode(TRANSPARENT);
    for (SnapPoint* s : snaps.snapPoints) {
        if (!s || s->kind != SnapMark || (box && !box->contains(s->point)))
            continue;
        const IntPoint p = transform.worldToScreen(s->point);
        const String label = markLabel(s);
        // The text starts 8 pixels to the right of the mark and 18 above it, clear of the symbol,
        // which reaches 6 pixels to each side.
        if (!label.isEmpty())
            dc->textOut(IntPoint(p.x + 8, p.y - 6 - 12), label.c_str());
        drawMarkSymbol(p.x, p.y);
    }
    // The context is used by other drawing too, so its text mode and colour are put back.
    dc->setBkMode(oldMode);
    dc->setTextColor(oldText);
    dc->popPen();
}

String PartCanvas::markLabel(SnapPoint* point)
{
    auto* s = dynamic_cast<ElementSnapPoint*>(point);
    if (!s || !s->island || !workingPart)
        return String();
    // A snap point can outlast its island. The address is looked up in the part before the element
    // is touched, and a pointer that is not found is cleared so that it is not followed later.
    if (workingPart->islands.indexOf(s->island) < 0) {
        s->island = nullptr;
        return String();
    }
    auto* mark = dynamic_cast<MarkElement*>(s->element);
    // A text of 14 characters is still shown, one of 15 is not.
    if (!mark || mark->text.length() >= MarkLabelLimit)
        return String();
    return mark->text;
}

// Returns 0 without touching out unless a marker is on the screen and a snap is chosen. The screen
// position is stored in either case.
int PartCanvas::tooltipText(String& out, const IntPoint& point)
{
    tipScreen = point;
    SnapPoint* s = snaps.chosen();
    if (markerKind <= 0 || !s)
        return 0;
    String format;
    // The coordinates are written with the number format of the unit settings, and the finished
    // text has the form "name @ (x,y) suffix".
    GetDatabase().setup().units().numberFormat(&format, 0);
    String x, y;
    x.format(format.c_str(), s->point.x);
    y.format(format.c_str(), s->point.y);
    String suffix;
    auto* es = dynamic_cast<ElementSnapPoint*>(s);
    // The suffix appears only when the snap's island belongs to the reference part.
    if (es && es->island && referencePart && referencePart->islands.indexOf(es->island) >= 0)
        suffix = TheDictionary().text(ReferencePartSuffixText);
    const char* name = markerKind < PartEditor::SnapNameCount ? editor->snapNames[markerKind].c_str() : "";
    out.format("%s @ (%s,%s) %s", name, x.c_str(), y.c_str(), suffix.c_str());
    return 1;
}

// Adds a mark at the chosen snap on the current layer and returns 1, or 0 if there is no snap or
// part. The undo step is stored before the part changes.
int PartCanvas::addMarkAtSnap()
{
    SnapPoint* s = snaps.chosen();
    if (!s || !workingPart)
        return 0;
    pushUndo(TheDictionary().text(UndoAddMarkText), 1);
    String text;
    // With the counter at 4 the mark is named "R4".
    text.format("R%i", snaps.markCounter);
    auto* mark = new MarkElement(s->point, text.c_str(), CanvasMarkFlags, 0);
    // An island without paths is refused because the mark is appended to the last path, which has
    // to exist.
    auto onLayer = [this](Island* island) { return island && island->layer == currentLayer && island->pathCount() > 0; };
    // The island is sought in this order: that of the snap, that of the first picked element, the
    // one under the pointer if nothing is picked, then the first suitable one in the part. If none
    // is on the current layer, a new island is made for the mark.
    Island* target = nullptr;
    auto* es = dynamic_cast<ElementSnapPoint*>(s);
    if (es && onLayer(es->island) && workingPart->islands.indexOf(es->island) >= 0)
        target = es->island;
    else if (selection.count() > 0 && selection.at(0) && onLayer(selection.at(0)->island))
        target = selection.at(0)->island;
    else if (selection.count() == 0 && onLayer(hover.island))
        target = hover.island;
    else
        for (Island* island : workingPart->islands)
            if (onLayer(island)) {
                target = island;
                break;
            }
    if (target) {
        target->path(target->pathCount() - 1)->append(mark);
    } else {
        auto* island = new Island;
        island->setLayer(currentLayer);
        auto* path = new IslandPath("MT");
        path->append(mark);
        island->appendPath(path);
        workingPart->appendIsland(island);
    }
    workingPart->invalidate(true, true, true);
    // The rebuild turns the new mark into a snap point, which drawMarkPoints needs to show it.
    refresh(marksShown ? 1 : 0, 1);
    return 1;
}

// Removes every mark in the part that has the same text and lies within tolerance in x and y, not
// just the chosen one, and returns how many went.
int PartCanvas::deleteMarkAtSnap()
{
    SnapPoint* s = snaps.chosen();
    if (!s || s->kind != SnapMark || snaps.markIndex < 0 || !workingPart)
        return 0;
    auto* target = dynamic_cast<MarkElement*>(static_cast<ElementSnapPoint*>(s)->element);
    if (!target)
        return 0;
    // Position and text are copied because the loop below deletes the target itself and still has
    // to compare the marks after it.
    const Point3 at = target->position;
    const String text = target->text;
    pushUndo(TheDictionary().text(UndoDeleteMarkText), 1);
    int removed = 0;
    for (Island* island : workingPart->islands) {
        if (!island)
            continue;
        for (IslandPath* path : island->paths) {
            if (!path)
                continue;
            for (int i = path->count() - 1; i >= 0; --i) {
                auto* mark = dynamic_cast<MarkElement*>(path->element(i));
                if (!mark || !mark->text.equals(text) || std::fabs(mark->position.x - at.x) > tolerance ||
                    std::fabs(mark->position.y - at.y) > tolerance)
                    continue;
                path->elements.removeAt(i, true);
                ++removed;
            }
        }
        // A path that held nothing but removed marks would otherwise stay behind empty.
        island->purgeEmptyPaths(true);
        island->invalidate(true);
    }
    if (removed) {
        workingPart->invalidate(true, true, true);
        refresh(marksShown ? 1 : 0, 1);
    }
    return removed;
}

void PartCanvas::toggleMarks()
{
    marksShown = !marksShown;
    // The refit also redraws the canvas; the snap points are not rebuilt, as the marks themselves
    // have not changed.
    refresh(1, 0);
}

// Gives the foot of p on the element's full line or circle. A null element or another kind gives
// the origin, which a caller cannot tell from a real result.
Point3 PartCanvas::projectOntoElement(const Point3& p, PathElement* element) const
{
    if (!element)
        return Point3(0, 0, 0);
    if (element->kind == KindLine) {
        const Point3 a = element->startPoint();
        const Point3 b = element->endPoint();
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        if (len2 == 0)
            return Point3(a.x, a.y, 0);
        // t is not held between 0 and 1: for a line from (0,0) to (10,0) and p at (15,4) it is
        // 1.5, and the foot is (15,0). Dragging the end of a slice line outwards depends on this.
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        return Point3(a.x + t * dx, a.y + t * dy, 0);
    }
    if (element->isCircular()) {
        const Point3 c = element->centre();
        const double r = element->radius();
        double dx = p.x - c.x, dy = p.y - c.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Close to the centre there is no usable direction, so the point on the positive x side is
        // taken. Elsewhere p is moved along its ray: with centre (0,0) and radius 5, (6,8) gives
        // (3,4).
        if (d < 0.01) {
            dx = 1;
            dy = 0;
        } else {
            dx /= d;
            dy /= d;
        }
        return Point3(c.x + r * dx, c.y + r * dy, 0);
    }
    return Point3(0, 0, 0);
}

// Joins the boxes of the islands that hold picked elements, so one picked element counts with its
// whole island. A nonzero fullMask measures with MaskContour, zero with MaskAllPaths.
Extent PartCanvas::pickedExtents(Extent& out, int fullMask)
{
    bool any = false;
    for (ElementIterator* it : selection) {
        if (!it || !it->island)
            continue;
        it->island->invalidate(true);
        Extent box;
        it->island->extents(box, fullMask ? MaskContour : MaskAllPaths);
        // The first box replaces whatever the caller had in out, so old contents never enter the
        // union.
        out = any ? out.united(box) : box;
        any = true;
    }
    // An empty selection gives a box of no size at the origin, so refresh and
    // refreshSelectionSnaps test the selection before they call.
    if (!any)
        out = Extent::fromBounds(0, 0, 0, 0);
    return out;
}
