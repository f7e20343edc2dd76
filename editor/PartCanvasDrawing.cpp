// How the canvas paints: the full picture in its layers, the grid, and the inverted feedback drawn over it.

#include "editor/PartCanvas.h"

#include "database/Database.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "geometry/PartChecker.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobPart.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <cmath>
#include <memory>

namespace {

// Above this many grid lines across the width the automatic grid is dropped; above the second the step
// doubles until the lines fit.
constexpr double GridLinesDropped = 10000;
constexpr double GridLinesKept = 1000;

// The checker's marker lists and the keys of their pens, in drawing order.
struct CheckMarkerPen {
    // Each row pairs a drawing method of the checker with a colour key, so the callers can loop
    // over the table, push the pen for the key and call the method through the pointer.
    void (PartChecker::*draw)(ViewTransform&, const Extent*);
    const char* key;
};
// The row order matters twice. A later row paints over an earlier one, and paintPart picks rows 0
// and 2 by index for the element-ends mode, so moving or inserting a row changes what that mode
// draws.
constexpr CheckMarkerPen CheckMarkerPens[] = {{&PartChecker::drawGapMarkers, "PC_GP"},
                                              {&PartChecker::drawOpenEnds, "PC_OE"},
                                              {&PartChecker::drawOverlays, "PC_DP"},
                                              {&PartChecker::drawCrossings, "PC_SL"}};

// Compares island pointers, not geometry, and passes over empty selection entries. paintPart uses
// it to keep selected islands out of the main pass, where the main pen would cover their
// highlight.
bool IsSelectedIsland(const DynPtrArray<ElementIterator>& selection, const Island* island)
{
    for (ElementIterator* it : selection)
        if (it && it->island == island)
            return true;
    return false;
}

}  // namespace

// The answer is 0 when there is no working part, in which case nothing is drawn and snapMarkersOn
// keeps its value.
int PartCanvas::paint(WindowMessage&)
{
    if (!workingPart)
        return 0;
    paintPart(nullptr);
    snapMarkersOn = true;
    return 1;
}

// Draws one island in a single pen: no clip and no colour table are passed. A null island or a
// missing draw context is accepted, so callers can hand over hover.island or a selection entry's
// island unchecked. The text colour is left to the caller.
void PartCanvas::drawIslandWith(Island* island, Pen* pen, int mask)
{
    DrawContext* dc = drawContext();
    if (!island || !dc)
        return;
    dc->pushPen(pen);
    island->draw(&transform, nullptr, nullptr, 1, 1, mask);
    dc->popPen();
}

// Paints from bottom to top, so the order of the blocks is the stacking order: grid and marks,
// transient elements, preview and reference part, selection, the other islands, the extras of the
// mode, checker markers, dimensions and the snap marker. Each block pops the pens it pushed and
// puts back the text colour it changed, since the next block relies on both.
void PartCanvas::paintPart(const Extent* clip)
{
    if (!checker || !workingPart)
        return;
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    dc->begin();
    const bool drafting = editor->isDrafting();
    // The table is owned here while toolColours only borrows it, so it has to live until the
    // islands are drawn. If the group is missing, the main pen falls back to the highlight colour.
    std::unique_ptr<ColourTable> tools(colourGroup("TC"));
    Pen mainPen(drafting ? colourOf("MP_MD") : (tools ? tools->colourByName("MV") : highlightColour));
    // While the checker knows of gaps the islands show in the main pen only, so the gaps stand out.
    const DrawingColours* toolColours = checker->gapMarkerCount() > 0 ? nullptr : tools.get();

    // The converted corners can come out swapped, and drawGrid counts from the minimum to the
    // maximum, so the box is put in order before it is used.
    visibleBox = transform.screenRectToWorld(drawingRect(), false);
    visibleBox.normalise();
    if (gridShown)
        drawGrid(visibleBox);
    if (marksShown)
        drawMarkPoints(&visibleBox, -1, -1);

    Pen highlight(highlightColour);
    dc->pushPen(&highlight);
    for (PathElement* transient : {rubberLine, dragElement})
        if (transient)
            transform.drawObject(transient);
    // This element is drawn only once it has some length, unlike the two above, which need only
    // exist.
    if (rubberElement && rubberElement->length() > 0)
        transform.drawObject(rubberElement);
    dc->popPen();
    if (previewIsland) {
        Pen dotted(highlightColour, PS_DOT);
        const Colour oldText = dc->setTextColor(highlightColour);
        drawIslandWith(previewIsland, &dotted, CanvasDrawMask);
        dc->setTextColor(oldText);
    }
    if (referencePart) {
        Pen reference(colourOf("NC_UR"));
        const Colour oldText = dc->setTextColor(reference.colour);
        for (Island* island : referencePart->islands)
            drawIslandWith(island, &reference, CanvasDrawMask);
        dc->setTextColor(oldText);
    }

    // Selected islands are skipped by the main pass below, so outside select and start-point mode
    // this overlay is what shows them. It is left out while islands are being moved and in
    // drafting mode.
    const int mode = editor->mode;
    if (!moving && mode != ModeDrafting)
        drawSelectionOverlay(0, clip);

    const Colour oldText = dc->setTextColor(mainPen.colour);
    dc->pushPen(&mainPen);
    // While picks are dragged the picture is the part as the drag found it; their outline goes over it.
    Part* shown = previewPart ? previewPart : workingPart;
    // Counting down paints the island with index 0 last, so where islands overlap the lower index
    // lies on top.
    for (int i = shown->islandCount() - 1; i >= 0; --i) {
        Island* island = shown->island(i);
        if (!island || IsSelectedIsland(selection, island))
            continue;
        if (drafting)
            island->draw(&transform, clip, nullptr, 1, 1, CanvasDraftingMask);
        else
            island->draw(&transform, clip, toolColours, 1, 1, CanvasDrawMask);
    }
    dc->popPen();
    dc->setTextColor(oldText);

    // Besides drawing the highlight above the other islands, this call hides the island panel when
    // the selection is empty, so a repaint can change the panel too.
    if (mode == ModeSelect || mode == ModeStartPoint)
        drawSelection();
    if (mode == ModeStartPoint) {
        // The start handle is drawn by inversion. A full repaint has wiped it, so it is drawn
        // exactly once here; otherwise the next startModeMove would draw a handle where it means
        // to erase one.
        drawStartPoints();
        // A start being moved keeps its handle over the fresh picture.
        if (editedIsland)
            drawStartHandle(movedStartPoint);
    }
    if (mode == ModeDrafting && !previewPart)
        drawPickedItems();
    if (mode == ModeSequence)
        drawSequenceLabels();
    if (mode == ModeSlice)
        drawSlices(clip);
    if (mode == ModeElementEnds)
        for (const CheckMarkerPen& row : {CheckMarkerPens[0], CheckMarkerPens[2]}) {
            Pen pen(colourOf(row.key));
            dc->pushPen(&pen);
            (checker->*row.draw)(transform, clip);
            dc->popPen();
        }

    for (const CheckMarkerPen& row : CheckMarkerPens) {
        Pen pen(colourOf(row.key));
        dc->pushPen(&pen);
        (checker->*row.draw)(transform, clip);
        dc->popPen();
    }
    // The part's dimensions and labels go over it while drafting; a picked one is drawn by its pick.
    if (drafting && stepIndex >= 0 && workingPart) {
        Pen dimensions(colourOf("PC_DM"));
        dc->pushPen(&dimensions);
        for (PartRecord* shape : workingPart->shapes) {
            if (!shape || !shape->isLaidOut() || isPickedShape(shape))
                continue;
            shape->draw(transform);
        }
        dc->popPen();
    }
    updateSnapMarker(0);
    dc->end();
    if (previewPart)
        drawDragOutline(rubberPolylines[0]);
}

// A nonzero erase draws the selected islands in the background colour to take them off the screen.
// That also cuts through reference lines lying under them, so the reference part is drawn again
// afterwards.
void PartCanvas::drawSelectionOverlay(int erase, const Extent*)
{
    Pen pen(erase ? backgroundColour : highlightColour);
    for (ElementIterator* it : selection)
        if (it)
            drawIslandWith(it->island, &pen, CanvasDrawMask);
    if (erase && referencePart) {
        Pen reference(colourOf("NC_UR"));
        for (Island* island : referencePart->islands)
            drawIslandWith(island, &reference, CanvasDrawMask);
    }
}

void PartCanvas::drawSelection()
{
    if (selection.count() == 0)
        hideIslandPanel();
    Pen pen(highlightColour);
    for (ElementIterator* it : selection)
        if (it)
            drawIslandWith(it->island, &pen, CanvasDrawMask);
}

void PartCanvas::drawHover()
{
    if (!hover.island)
        return;
    // The same rule as in paintPart: while there are gap markers the island is drawn in the one
    // main colour, so that hovering does not bring the tool colours back.
    if (checker && checker->gapMarkerCount() > 0) {
        std::unique_ptr<ColourTable> tools(colourGroup("TC"));
        Pen pen(tools ? tools->colourByName("MV") : highlightColour);
        drawIslandWith(hover.island, &pen, CanvasDrawMask);
        return;
    }
    std::unique_ptr<ColourTable> tools(colourGroup("TC"));
    if (DrawContext* dc = drawContext()) {
        dc->begin();
        hover.island->draw(&transform, nullptr, tools.get(), 1, 1, CanvasDrawMask);
        dc->end();
    }
}

void PartCanvas::drawHoverWithPen(Pen* pen)
{
    drawIslandWith(hover.island, pen, CanvasDrawMask);
}

// Draws just the element under the pointer, not its island. The pen is checked for null because
// its colour is also read for the text colour.
void PartCanvas::drawHoverElement(Pen* pen)
{
    DrawContext* dc = drawContext();
    PathElement* element = hover.island ? hover.element() : nullptr;
    if (!dc || !element || !pen)
        return;
    dc->begin();
    dc->pushPen(pen);
    const Colour oldText = dc->setTextColor(pen->colour);
    transform.drawObject(element);
    dc->setTextColor(oldText);
    dc->popPen();
    dc->end();
}

// Inverts the frame on the screen, so a second call with the same dragStart and dragEnd removes
// it. Callers therefore draw once to erase, change dragEnd, and draw again; changing dragEnd
// before the erasing call would leave the old frame behind.
void PartCanvas::drawDragFrame(PathElement* line, const Extent*)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    const Colour colour = highlightColour;
    Pen pen(colour);
    dc->begin();
    dc->pushPen(&pen);
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    // Without a line the frame is a rectangle in screen pixels, closed by repeating the first
    // corner. From (10,10) to (50,30) the points are (10,10), (50,10), (50,30), (10,30), (10,10).
    if (!line) {
        IntPoint corners[5] = {dragStart, IntPoint(dragEnd.x, dragStart.y), dragEnd, IntPoint(dragStart.x, dragEnd.y),
                               dragStart};
        dc->polyline(corners, 5);
    } else {
        // The line passed in only selects this branch; its geometry is not read. The segment is
        // rebuilt from the two drag points in world coordinates, because drawObject applies the
        // view transform itself.
        LineElement segment(transform.screenToWorld(dragStart).x, transform.screenToWorld(dragStart).y,
                            transform.screenToWorld(dragEnd).x, transform.screenToWorld(dragEnd).y);
        transform.drawObject(&segment);
    }
    dc->setRop2(oldRop);
    dc->popPen();
    dc->end();
}

// List 0 holds the new outline and list 1 the one on the screen. With keep at zero both are
// inverted, so the old one vanishes as the new one appears; otherwise only list 0 is drawn and the
// old picture stays.
void PartCanvas::drawRubberPolylines(int keep)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    Pen pen(highlightColour);
    dc->begin();
    dc->pushPen(&pen);
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    for (int list = 0; list < (keep ? 1 : 2); ++list)
        for (int i = 0; i < rubberPolylines[list].count(); ++i)
            if (IntPointArray* polyline = rubberPolylines[list].polyline(i); polyline && polyline->count() > 1)
                dc->polyline(*polyline);
    dc->setRop2(oldRop);
    dc->popPen();
    dc->end();
    // What was just drawn is what the next call erases.
    IntPolylineList drawn;
    // The lists change places through a temporary one. If list 0 held B and list 1 held A, list 1
    // now holds B, ready to be erased, and list 0 holds A until it is filled anew.
    drawn.appendAll(rubberPolylines[0]);
    rubberPolylines[0].reset();
    rubberPolylines[0].appendAll(rubberPolylines[1]);
    rubberPolylines[1].reset();
    rubberPolylines[1].appendAll(drawn);
}

// Returns the number of lines drawn, 0 when the grid is left out. It also writes the step it
// settles on back to gridSpacing, so that member can change during a paint.
int PartCanvas::drawGrid(const Extent& box)
{
    DrawContext* dc = drawContext();
    if (!workingPart || !dc)
        return 0;
    const IntPoint origin = transform.worldToScreen(Point3(0, 0, 0));
    const IntPoint step = transform.worldToScreen(Point3(gridSpacing.x, gridSpacing.y, 0));
    // A step that covers less than one pixel on either axis would fill the area with solid colour,
    // so no grid is drawn.
    if (std::abs(step.x - origin.x) < 1 || std::abs(step.y - origin.y) < 1)
        return 0;
    const double smallest = 10 * tolerance;
    std::unique_ptr<ColourTable> group(colourGroup("PC"));
    Pen pen(group ? group->colourByName("GR") : highlightColour);
    if (autoGridSpacing) {
        const double s = AutoGridStep(box.height());
        gridSpacing = Point3(s, s, 0);
    }
    // If either step is too small both are replaced, which makes the grid square. It also keeps
    // very small steps out of the divisions below.
    if (gridSpacing.x < smallest || gridSpacing.y < smallest)
        gridSpacing = Point3(smallest, smallest, 0);
    const double width = box.width();
    if (autoGridSpacing && width / gridSpacing.x > GridLinesDropped)
        return 0;
    // Both steps double together, so their ratio is kept. With a width of 12000 and a fixed step
    // of 1 the step goes to 2, 4, 8 and 16, where 750 lines fit; with automatic spacing the same
    // 12000 lines exceed the limit above and nothing is drawn. Only the width is tested.
    while (width / gridSpacing.x > GridLinesKept) {
        gridSpacing.x *= 2;
        gridSpacing.y *= 2;
    }
    int lines = 0;
    dc->begin();
    dc->pushPen(&pen);
    // Lines lie on whole multiples of the step, so the grid stays fixed to the world origin while
    // the view moves. The cast cuts towards zero: from -25 to 25 with step 10, k runs from -2 to
    // 2. For a positive minimum of 25 it starts at 20, one line outside the box.
    const auto first = [](double v, double s) { return static_cast<long long>(v / s); };
    for (long long k = first(box.minX(), gridSpacing.x); k <= first(box.maxX(), gridSpacing.x); ++k, ++lines) {
        const double x = k * gridSpacing.x;
        dc->line(transform.worldToScreen(Point3(x, box.minY(), 0)), transform.worldToScreen(Point3(x, box.maxY(), 0)));
    }
    for (long long k = first(box.minY(), gridSpacing.y); k <= first(box.maxY(), gridSpacing.y); ++k, ++lines) {
        const double y = k * gridSpacing.y;
        dc->line(transform.worldToScreen(Point3(box.minX(), y, 0)), transform.worldToScreen(Point3(box.maxX(), y, 0)));
    }
    dc->popPen();
    dc->end();
    return lines;
}
