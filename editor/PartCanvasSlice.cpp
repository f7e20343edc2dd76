// The canvas in slice mode: drawing, moving, lengthening and deleting slice lines with the mouse, the two
// slice rulers, the slicer's lines, the slice-line snaps and the line operations the slice command uses.

#include "editor/PartCanvas.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "editor/EditorMenus.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "editor/SliceRuler.h"
#include "editor/Slicer.h"
#include "framework/DrawContext.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The ids whose names contain Inches take an offset of 1 in showSliceRulers when the units are not
// metric, so 3657 becomes 3658. The number after each of them is therefore taken, while the
// percent ids and the last two are used as they stand.
enum : int {
    SliceScaleInchesBottom = 3657,   // metric; + 1 imperial (millimetres)
    SliceScaleInchesLeft = 3659,
    SliceScaleHeightPercent = 3661,
    SliceScaleWidthPercent = 3662,
    SliceScaleWidthPercentRight = 3663,
    SliceScaleHeightPercentTop = 3664,
    SliceScaleInchesTop = 3665,
    SliceScaleInchesRight = 3667,
    SliceScaleFromRight = 3669,
    SliceScaleFromTop = 3670,
};

constexpr int SliceVerticalRulerWidth = 48;     // side 1, measures y
constexpr int SliceHorizontalRulerWidth = 32;   // side 2, measures x

// True only for a label of exactly one character: "h" matches 'h', while "hv", an empty label and
// a line without a label do not.
bool IsSliceCode(const PathElement* line, char code)
{
    return line && line->label && line->label->text.length() == 1 && line->label->text.c_str()[0] == code;
}

}  // namespace

// With set zero this only reports the state and ignores on; otherwise it stores the state and
// changes the cursor to suit. A line being held is left untouched by the switch.
int PartCanvas::sliceSnap(int on, int set)
{
    if (set) {
        sliceSnapOn = on != 0;
        setCanvasCursor(sliceSnapOn ? CursorSliceSnap : CursorDrafting);
    }
    return sliceSnapOn ? 1 : 0;
}

void PartCanvas::resetSliceMode(int show)
{
    if (!show)
        return;
    setCanvasCursor(sliceSnapOn ? CursorSliceSnap : CursorDrafting);
    invalidate();
}

// Returns the index of the line under p, or -1. In end it reports 1 for the end point, -1 for the
// start point and 0 for the body of the line; when both ends are equally near, the end point is
// taken.
int PartCanvas::hitSliceLine(const Point3& p, int& end)
{
    const double r = pixelLength(EditorSettings::pickRadius());
    double best = r;
    int hit = -1;
    end = 0;
    for (int i = 0; i < sliceLines.count(); ++i) {
        PathElement* line = sliceLines.at(i);
        if (!line)
            continue;
        const double ds = p.distanceTo(line->startPoint()), de = p.distanceTo(line->endPoint());
        const bool atEnd = ds <= r || de <= r;
        // An end in reach scores its distance as a negative number, so it can beat a line body
        // that is no nearer. With a radius of 5 and a body found at 2, an end at distance 1 scores
        // -1 and wins, but one at 3 scores -3 and loses, because 3 is greater than 2.
        const double score = atEnd ? -std::min(ds, de) : p.distanceTo(line->closestPoint(p));
        if (score < best && std::fabs(score) <= std::fabs(best)) {
            best = score;
            hit = i;
            end = !atEnd ? 0 : de <= ds ? 1 : -1;
        }
    }
    return hit;
}

// Hands the held line back to sliceLines, which owns it again, and clears rubberLine so that it is
// not deleted twice.
void PartCanvas::putBackSliceLine()
{
    if (!rubberLine)
        return;
    rubberLine->computeExtent();
    // An index equal to the count is valid because the line itself was taken out: the last of
    // three lines has home 2, and two lines remain when it returns.
    const int at = sliceLineHome >= 0 && sliceLineHome <= sliceLines.count() ? sliceLineHome : -1;
    sliceLines.insertAt(rubberLine, at);
    rubberLine = nullptr;
    sliceLineHome = -1;
}

// Ends the drawing or moving of the held line. A home of 0 or more marks a line picked up from the
// list, which can have dependants in the slice graph; a newly drawn line has -1 and skips that
// step. The dependants must be met first, while rubberLine still points to the line.
void PartCanvas::placeSliceLine()
{
    // The lines that end on a moved line are cut back, or drawn out, to it where it now lies.
    if (rubberLine && sliceLineHome >= 0)
        if (SliceNode* node = editor->sliceGraph.nodeOf(rubberLine))
            for (SliceNode* child : node->children)
                MeetSliceLine(child->line, rubberLine);
    if (rubberLine && rubberLine->length() > UnitTolerance())
        putBackSliceLine();
    // putBackSliceLine has cleared rubberLine if the line was long enough, so this frees only a
    // line that was too short to keep.
    delete rubberLine;
    rubberLine = nullptr;
    sliceLineHome = -1;
    editor->linkSliceLines();
}

// Works by separate clicks, not by press and release: one click picks a line up and the next puts
// it down. With slice snap on, each left click ends the current line and starts another. Otherwise
// rubberLine tells whether something is held, and sliceDragEnd whether it is a whole line (0) or
// one end (1 or -1).
int PartCanvas::sliceModeButtonDown(WindowMessage& m)
{
    currentPoint = snappedPoint();
    if (m.isButton(1)) {
        if (sliceSnapOn) {
            // A line being drawn ends here; one without length is dropped.
            if (rubberLine)
                placeSliceLine();
            // The line starts without length, and sliceModeMove then pulls its end after the
            // pointer. Since the previous line has just ended at the same point, successive clicks
            // give connected lines.
            rubberLine = new LineElement(currentPoint.x, currentPoint.y, currentPoint.x, currentPoint.y);
            rubberLine->setLabel("f");
            sliceDragEnd = 0;
            invalidate();
        } else if (rubberLine && sliceDragEnd == 0) {
            // A new or moved line is placed where it is.
            placeSliceLine();
            invalidate();
        } else if (rubberLine) {
            // The dragged end stays on the line's own direction.
            const Point3 p = projectOntoElement(currentPoint, rubberLine);
            if (sliceDragEnd > 0)
                rubberLine->setEndPoint(p);
            else
                rubberLine->setStartPoint(p);
            // The line goes straight back to its home index, without the length test and the
            // cutting of dependent lines that placeSliceLine does.
            putBackSliceLine();
            sliceDragEnd = 0;
            editor->linkSliceLines();
            setCanvasCursor(CursorDrafting);
            invalidate();
        } else {
            int end = 0;
            const int hit = hitSliceLine(currentPoint, end);
            if (hit < 0) {
                setCanvasCursor(CursorDrafting);
            } else {
                sliceLineHome = hit;
                // The line leaves the list without being deleted, so rubberLine is its only owner
                // until it is put back. Its index was kept beforehand to restore its place in the
                // order.
                rubberLine = sliceLines.removeAt(hit, false);
                sliceDragEnd = end;
                invalidate();
                UpdateWindow(handle());
            }
        }
    } else if (m.isButton(2) && sliceDragEnd == 0) {
        // The line being drawn or moved, else the line under the pointer, goes with its links.
        PathElement* doomed = rubberLine;
        rubberLine = nullptr;
        sliceLineHome = -1;
        if (!doomed) {
            int end = 0;
            const int hit = hitSliceLine(currentPoint, end);
            if (hit >= 0)
                doomed = sliceLines.removeAt(hit, false);
        }
        if (doomed) {
            sliceLines.eraseValue(doomed, false);
            // The node refers to the line, so it has to leave the graph before the line is
            // deleted. The links are then worked out again from the remaining lines.
            if (SliceNode* node = editor->sliceGraph.nodeOf(doomed))
                editor->sliceGraph.remove(node, false, true);
            delete doomed;
            editor->linkSliceLines();
            invalidate();
        }
    }
    postUpdateRequest();
    return 1;
}

// currentPoint is set before the snaps are renewed, because addSliceSnaps measures from it. What
// moves next depends on the same state that sliceModeButtonDown keeps.
int PartCanvas::sliceModeMove(WindowMessage&)
{
    currentPoint = snappedPoint();
    addSliceSnaps();
    if (sliceSnapOn) {
        sliceDragEnd = 0;
        if (rubberLine && rubberLine->endPoint().distanceTo(currentPoint) > 0) {
            rubberLine->setEndPoint(currentPoint);
            rubberLine->computeExtent();
            invalidate();
        }
        return 1;
    }
    if (rubberLine) {
        if (sliceDragEnd == 0) {
            // A horizontal or vertical line keeps its direction and slides sideways by the
            // pointer's distance from its end point: with the end at y 40 and the pointer at y 55,
            // an "h" line shifts by 15 in y and keeps its x. Lines with other labels keep their
            // start and swing their end to the pointer.
            const Point3 end = rubberLine->endPoint();
            if (IsSliceCode(rubberLine, 'h'))
                rubberLine->move(Point3(0, currentPoint.y - end.y));
            else if (IsSliceCode(rubberLine, 'v'))
                rubberLine->move(Point3(currentPoint.x - end.x, 0));
            else
                rubberLine->setEndPoint(currentPoint);
        } else {
            // The projection is not limited to the present ends, so an end can be pulled outwards
            // as well as in while the line keeps its direction.
            const Point3 p = projectOntoElement(currentPoint, rubberLine);
            if (sliceDragEnd > 0)
                rubberLine->setEndPoint(p);
            else
                rubberLine->setStartPoint(p);
        }
        rubberLine->computeExtent();
        setCanvasCursor(sliceDragEnd != 0 ? CursorSliceEnd : CursorSliceHover);
        invalidate();
        return 1;
    }
    int end = 0;
    if (hitSliceLine(currentPoint, end) >= 0)
        setCanvasCursor(end != 0 ? CursorSliceEnd : CursorSliceHover);
    return 1;
}

// The islands of the shown layers are drawn first, in the order of sliceLayers, so the slice lines
// lie on top. The held line needs its own call because it is not in sliceLines while it is held.
void PartCanvas::drawSlices(const Extent* clip)
{
    DrawContext* dc = drawContext();
    if (!dc || !workingPart)
        return;
    for (const auto& choice : sliceLayers) {
        if (!choice || !choice->shown())
            continue;
        for (Island* island : workingPart->islands)
            if (island && island->layer == choice->layer)
                island->draw(&transform, clip, nullptr, 1, 1, CanvasDraftingMask);
    }
    Pen pen(highlightColour);
    dc->pushPen(&pen);
    for (PathElement* line : sliceLines)
        if (line)
            transform.drawObject(line);
    if (rubberLine)
        transform.drawObject(rubberLine);
    dc->popPen();
}

// Outside slice mode, or without a part, this only hides the rulers that are there.
int PartCanvas::showSliceRulers()
{
    hideAllRulers();
    if (editor->mode != ModeSlice || !workingPart)
        return 0;
    // A box no larger than this in one direction gets no percent scales for it, which keeps the
    // divisions below away from zero.
    const double l = 100 * UnitTolerance();
    Extent b;
    workingPart->invalidate(false, false, true);
    workingPart->extents(b, static_cast<uint32_t>(islandMask()));
    const bool metric = UnitsAreMetric();
    // The factor converts to the other unit system: 254 mm times 0.0393700787 reads as 10 inches,
    // and 10 inches times 25.4 as 254 mm.
    const double inch = metric ? 0.0393700787 : 25.4;
    const int unitText = metric ? 0 : 1;
    auto* vertical = new SliceRuler(this, RulerLeft, SliceVerticalRulerWidth);
    auto* horizontal = new SliceRuler(this, RulerTop, SliceHorizontalRulerWidth);
    const Point3 low = b.minCorner(), high = b.maxCorner();
    // Scales from the low corner have positive factors and those from the high corner negative
    // ones, so both count upwards into the part. For a height of 200 the percent factor is 0.5,
    // and 50 units from the bottom make 25 percent.
    vertical->addScale(low, inch, SliceScaleInchesBottom + unitText);
    horizontal->addScale(low, inch, SliceScaleInchesLeft + unitText);
    if (b.height() > l)
        vertical->addScale(low, 100 / b.height(), SliceScaleHeightPercent);
    if (b.width() > l) {
        horizontal->addScale(low, 100 / b.width(), SliceScaleWidthPercent);
        horizontal->addScale(high, -100 / b.width(), SliceScaleWidthPercentRight);
    }
    if (b.height() > l)
        vertical->addScale(high, -100 / b.height(), SliceScaleHeightPercentTop);
    vertical->addScale(high, -inch, SliceScaleInchesTop + unitText);
    horizontal->addScale(high, -inch, SliceScaleInchesRight + unitText);
    horizontal->addScale(high, -1, SliceScaleFromRight);
    vertical->addScale(high, -1, SliceScaleFromTop);
    for (SliceRuler* ruler : {vertical, horizontal}) {
        ruler->updateButtons();
        adoptRuler(ruler, ruler == vertical ? SliceVerticalRulerWidth : SliceHorizontalRulerWidth);
    }
    return 0;
}

// Fills sliceLines from a local Slicer, which also receives the marks of the slice rulers, or null
// where the ruler on that side is absent or of another type. The number passed on is the ratio
// choice plus 2, so choice 0 asks for 2.
int PartCanvas::addSliceLines(int kind)
{
    if (!workingPart)
        return 0;
    auto* vertical = dynamic_cast<SliceRuler*>(ruler(RulerLeft));
    auto* horizontal = dynamic_cast<SliceRuler*>(ruler(RulerTop));
    Slicer slicer(*workingPart, horizontal ? &horizontal->marks : nullptr, vertical ? &vertical->marks : nullptr);
    const int n = editor->ratioChoice + 2;
    const char* code = nullptr;
    switch (kind) {
    case 0: slicer.radialLines(n); code = "a"; break;
    case 1: slicer.horizontalLines(n); code = "h"; break;
    case 2: slicer.verticalLines(n); code = "v"; break;
    default: break;
    }
    // Each line is taken out without being deleted, which moves its ownership from the slicer to
    // the canvas. The label is more than a name: sliceModeMove uses "h" and "v" to restrict how a
    // line moves. An unknown kind leaves code null and adds nothing.
    while (code && slicer.lines.count() > 0) {
        PathElement* line = slicer.lines.removeAt(0, false);
        line->setLabel(code);
        line->computeExtent();
        sliceLines.insertAt(line);
    }
    invalidate();
    return 0;
}

// Slice snap is switched off first so that the next left click places this line instead of
// starting a new one. The line passes the part by 1000 tolerances at both ends: for y from 0 to
// 100 and a tolerance of 0.001 it runs from -1 to 101.
void PartCanvas::beginFullLengthLine(bool vertical)
{
    if (!workingPart)
        return;
    sliceSnap(0, 1);
    Extent b;
    workingPart->invalidate(false, false, true);
    workingPart->extents(b, static_cast<uint32_t>(islandMask()));
    const double e = 1000 * UnitTolerance();
    const Point3 at = currentPoint;
    // A line picked up from the list returns to its place, and one that was never placed is
    // deleted by the next statement.
    if (rubberLine && sliceLineHome >= 0)
        putBackSliceLine();
    delete rubberLine;
    rubberLine = vertical ? new LineElement(at.x, b.minY() - e, at.x, b.maxY() + e)
                          : new LineElement(b.minX() - e, at.y, b.maxX() + e, at.y);
    rubberLine->setLabel(vertical ? "v" : "h");
    rubberLine->computeExtent();
    sliceLineHome = -1;
    sliceDragEnd = 0;
    invalidate();
}

// The two flags are independent: rulers leaves slice mode and restores the usual rulers, lines
// throws the slice lines away.
int PartCanvas::endSliceMode(int rulers, int lines)
{
    if (rulers) {
        hideAllRulers();
        showRulers(EditorSettings::rulersShown(editor->isDrafting()) ? 1 : 0, 0);
        editor->setMode(ModeSelect, 0);
    }
    if (lines) {
        // The held line is outside sliceLines and must be deleted separately. Lines made in slice
        // mode carry a label; a rubber line without one is left alone.
        if (rubberLine && rubberLine->label) {
            delete rubberLine;
            rubberLine = nullptr;
        }
        sliceLineHome = -1;
        sliceDragEnd = 0;
        sliceLines.deleteAllObjects();
        editor->sliceGraph.clear();
    }
    invalidate();
    return 0;
}

// Offers snaps on the slice line nearest to the pointer. The box test is a cheap filter, since a
// slanted line can pass it and still lie well away from the pointer; the measured distance then
// decides between the candidates.
int PartCanvas::addSliceSnaps()
{
    const double r = pixelLength(EditorSettings::pickRadius());
    if (!(r > UnitTolerance()))
        return 0;
    PathElement* nearest = nullptr;
    double distance = 0;
    Point3 foot;
    const Extent reach = Extent::fromBounds(currentPoint.x - r, currentPoint.y - r, currentPoint.x + r, currentPoint.y + r);
    for (PathElement* line : sliceLines) {
        if (!line)
            continue;
        line->computeExtent();
        const Extent box = Extent::fromBounds(line->extent.minX(), line->extent.minY(), line->extent.maxX(), line->extent.maxY());
        if (!box.intersects(reach))
            continue;
        const Point3 p = line->closestPoint(currentPoint);
        const double d = p.distanceTo(currentPoint);
        if (!nearest || d < distance) {
            nearest = line;
            distance = d;
            foot = p;
        }
    }
    // The previous line's snaps go even when no line is near now; otherwise they would pile up
    // with each mouse move.
    dropTaggedSnaps(SnapTagSliceLine);
    if (!nearest)
        return 0;
    const int32_t mask = snaps.snapMask;
    // nearSnapIndices holds positions in snapPoints, so the new point must be the last one when
    // its index is taken.
    auto add = [this](int kind, const Point3& p) {
        snaps.snapPoints.insertAt(new SnapPoint(kind, p, SnapTagSliceLine));
        snaps.nearSnapIndices.push_back(snaps.snapPoints.count() - 1);
    };
    // Bit 1024 asks for the nearest point, bit 1 for both ends and bit 2 for the middle. A mask of
    // 3 therefore gives three snaps and leaves out the nearest point.
    if (mask & 1024)
        add(SnapNearest, foot);
    if (mask & 1) {
        add(SnapEnd, nearest->startPoint());
        add(SnapEnd, nearest->endPoint());
    }
    if (mask & 2)
        add(SnapMiddle, nearest->midPoint());
    return 0;
}

// Replaces what lies on the layer with one open island made from copies of the slice lines. Layer
// 0 does nothing and a negative layer means 999. The old islands are removed before the lines are
// counted, so a call without slice lines just empties the layer.
int PartCanvas::makeSliceIsland(int layer, Part* into)
{
    Part* part = into ? into : workingPart;
    if (layer == 0 || !part)
        return 0;
    if (layer < 0)
        layer = 999;
    // Running backwards keeps the indices still to be visited valid after a removal.
    for (int i = part->islandCount() - 1; i >= 0; --i)
        if (Island* island = part->island(i); island && island->layer == layer)
            part->islands.removeAt(i, true);
    if (sliceLines.count() == 0)
        return 0;
    Island* island = newIsland(nullptr);
    island->kind = IslandOpen;
    for (PathElement* line : sliceLines) {
        if (!line)
            continue;
        PathElement* copy = line->clone();
        // Only the copy loses its label; the line in sliceLines keeps the one that sliceModeMove
        // reads.
        copy->setLabel(nullptr);
        addElement(island, copy);
    }
    island->setLayer(layer);
    part->appendIsland(island);
    return 0;
}

// Works on sliceLines in place, so a line held in rubberLine takes no part; the same holds for
// chainSliceLines.
int PartCanvas::mergeSliceLines()
{
    MergeSliceLines(sliceLines, UnitTolerance());
    return 0;
}

int PartCanvas::chainSliceLines()
{
    ChainSliceLines(sliceLines, UnitTolerance());
    return 0;
}

int PartCanvas::joinAtCorner(PathElement* a, PathElement* b, double reach, int apply)
{
    // A negative reach stands for the pick radius at the present zoom, while 0 is passed on as a
    // real reach of zero.
    const double w = reach < 0 ? pixelLength(EditorSettings::pickRadius()) : reach;
    return JoinSliceLinesAtCorner(a, b, w, apply != 0);
}
