// How the nest sheet view paints its sheet: the workspace around the sheet, the sheet in its colour with
// its outlines, the placed parts with their repeats in their colours, the sheet's reserved parts, the
// tool's overlay, and the XOR outlines of a selection being moved.

#include "windows/sheets/NDetailSheetView.h"

#include "cutpaths/CutPath.h"
#include "database/Database.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "nesting/NestOptions.h"
#include "nc/windows/Tracer.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "windows/sheets/RepeatDialog.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The elements of part outlines on screen: every contour without leads; in shape mode the repeats too.
constexpr uint32_t OutlineMask = MaskSelectableContour;
constexpr uint32_t OutlineMaskRepeats = 6895;
// What the view draws of a part.
constexpr int32_t PictureMask = 1025;

// StyleOwn has no pen of its own in paint, so the island keeps the tool colours or the pen already
// selected. StyleUnfiltered never comes from StyleOf; paint assigns it to islands that fall
// outside the current filter entry.
enum IslandStyle : int { StyleOwn = -1, StyleUnfiltered = 0, StyleChain = 1, StyleBridge = 2, StyleChainOverBridge = 3 };

// The island's pen by the links its paths carry.
int StyleOf(const Island& island)
{
    // Both flags are gathered over all paths before choosing, because one island can carry both
    // kinds of link. One chain path and one bridge path together give StyleChainOverBridge, while
    // an island with neither gives StyleOwn.
    bool chain = false, bridge = false;
    for (IslandPath* path : island.paths) {
        if (!path)
            continue;
        chain = chain || path->processKind == ProcessChainLink;
        bridge = bridge || path->processKind == ProcessBridgeFirst || path->processKind == ProcessBridgeSecond;
    }
    if (chain && bridge)
        return StyleChainOverBridge;
    if (chain)
        return StyleChain;
    return bridge ? StyleBridge : StyleOwn;
}

Colour WorkspaceColour()
{
    // Read from the system on every call, so a changed colour scheme shows at the next erase.
    return Colour::fromValue(GetSysColor(COLOR_APPWORKSPACE));
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Background and content

int NDetailSheetView::eraseBackground(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 0;
    IntRect client;
    clientRect(client);
    // worldBox is a member that outlives this call: collectPartOutline clips against it, so it has
    // to follow the current client area and transform.
    worldBox = transform.screenRectToWorld(client, true);
    Brush workspace(WorkspaceColour());
    if (!sheet || !sheet->outline) {
        dc->fillRect(client, &workspace);
        return 1;
    }
    Extent partBox;
    sheet->outline->extents(partBox, MaskSelectableContour);
    // Only the visible piece of the sheet's box is converted to pixels. If nothing of it is in
    // view, the whole client area becomes workspace.
    const Extent shown = partBox.intersection(worldBox);
    if (shown.isValid()) {
        // World y grows upwards and screen y downwards, so the top left corner takes min.x with
        // max.y. The right and bottom of a rectangle are exclusive, hence the + 1: corners at 10
        // and 110 give 10 to 111, which still covers pixel 110.
        const IntPoint a = transform.worldToScreen(shown.min.x, shown.max.y);
        const IntPoint b = transform.worldToScreen(shown.max.x, shown.min.y);
        const IntRect s(a.x, a.y, b.x + 1, b.y + 1);
        // Four bands around the sheet, so no pixel is filled first as workspace and then as sheet,
        // which would flicker. In a client area of 200 by 100 with the sheet at (10, 20, 111, 71),
        // the upper band covers rows 0 to 20, the lower one 71 to 100, and the side bands only
        // rows 20 to 71. A band is empty where the sheet reaches the edge of the view.
        const IntRect bands[4] = {IntRect(client.left, client.top, client.right, s.top),
                                  IntRect(client.left, s.bottom, client.right, client.bottom),
                                  IntRect(client.left, s.top, s.left, s.bottom),
                                  IntRect(s.right, s.top, client.right, s.bottom)};
        for (const IntRect& band : bands)
            if (band.width() > 0 && band.height() > 0)
                dc->fillRect(band, &workspace);
        Brush sheetBrush(sheetColour);
        dc->fillRect(s, &sheetBrush);
    } else {
        dc->fillRect(client, &workspace);
    }
    // GDI fills the gaps of a dotted pen with the background colour, so it has to match the sheet
    // beneath.
    dc->setBkColor(sheetColour);
    if (outline) {
        Pen dotted(unusedColour, PS_DOT, 1);
        dc->pushPen(&dotted);
        outline->draw(&transform, &worldBox, nullptr, 0, 0, 0, PictureMask);
        dc->popPen();
    }
    Pen own(ColoursOf(GetDatabase()).colourByName("TC_CT_O"));
    dc->pushPen(&own);
    sheet->outline->draw(&transform, &worldBox, nullptr, 0, 0, 0, PictureMask);
    dc->popPen();
    return 1;
}

int NDetailSheetView::paint(WindowMessage& m)
{
    // Painting runs from back to front: parts, cut paths, shear lines, reserved parts, selection,
    // tool overlay and finally the XOR outlines. Moving a step changes what covers what.
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    IntRect client;
    clientRect(client);
    // lParam is read as a pointer to the PAINTSTRUCT; when it is null the whole client area counts
    // as invalid.
    IntRect update = client;
    if (const auto* ps = reinterpret_cast<const PAINTSTRUCT*>(m.lParam))
        update = IntRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom);
    worldBox = transform.screenRectToWorld(client, true);
    // Two boxes are in use: updateBox limits drawing to the invalid area, while worldBox stays the
    // full view for the outlines.
    const Extent updateBox = transform.screenRectToWorld(update, true);
    // While a tracer painter is present the sheet's content is left out, and only the trace at the
    // end is redrawn.
    if (sheet && !tracerPainter()) {
        ColourTable& colours = ColoursOf(GetDatabase());
        const bool toolColours = InstalledNestOptions().view.switches[DisplayToolColours] != 0;
        // The sub-table is owned here and freed on return. Without tool colours it stays null, and
        // ownPen is pushed below as the base pen for the whole sheet.
        std::unique_ptr<ColourTable> toolSet(toolColours ? colours.subTable("TC") : nullptr);
        Pen ownPen(colours.colourByName("TC_CT_O"));
        if (!toolColours)
            dc->pushPen(&ownPen);
        const bool shape = shapeMode();
        Pen repeatPen(unusedColour, PS_SOLID, 1);
        Pen chainPen(colours.colourByName("TW_CH"), PS_SOLID, 1);
        Pen chainDotted(colours.colourByName("TW_CH"), PS_DOT, 1);
        Pen bridgePen(colours.colourByName("TW_BR"), PS_SOLID, 1);
        Pen unfilteredPen(unusedColour, PS_SOLID, 1);
        const Colour bridgeColour = colours.colourByName("TW_BR");
        // The returned options point at locals of paint such as updateBox, toolSet and repeatPen,
        // so they must not be kept beyond this call. A null entry, or one with 0 copies, still
        // gives one copy.
        auto drawStyle = [&](NestLayout* entry) {
            DrawOptions options(&transform, &updateBox, toolSet.get());
            options.mask = PictureMask;
            options.repeatCount = entry ? std::max(entry->copies, 1) : 1;
            options.repeatStep = entry ? repeatPitchOf(*entry) : 0;
            options.extraPen = shape ? &repeatPen : nullptr;
            return options;
        };
        // With a working layout the islands are reached through the cut paths, because each needs
        // a pen for its links and filter state. Otherwise the placed parts are drawn directly with
        // their layout entries.
        if (working && layout) {
            // The remnant's cut lines; its edges on the sheet's own edge carry no tool.
            if (Part* extra = layout->cutPaths.remnantPart) {
                std::unique_ptr<ColourTable> fresh(colours.subTable("TC"));
                Pen cutPen(fresh->colourByName("CT_C"));
                dc->pushPen(&cutPen);
                for (Island* island : extra->islands) {
                    if (!island)
                        continue;
                    for (IslandPath* path : island->paths)
                        if (path && !path->name.equalsNoCase("NT0"))
                            path->drawElements(transform, &updateBox, nullptr);
                }
                dc->popPen();
            }
            layout->indexCutPaths();
            // An index out of range means no filter: current stays null and every island keeps the
            // style of its links.
            const LayerFilterEntry* current = filterIndex >= 0 && filterIndex < filters.count() ? filters.at(filterIndex) : nullptr;
            Pen* pushed = nullptr;
            for (CutPath* path : layout->cutPaths.paths) {
                if (!path || !path->island)
                    continue;
                Island* island = path->island;
                int style = StyleOf(*island);
                // The filter outranks the links: an island with a chain link that does not match
                // the entry loses its chain pen.
                if (current && !(filterEntryOf(*island) == *current))
                    style = StyleUnfiltered;
                Pen* pen = style == StyleUnfiltered ? &unfilteredPen : style == StyleChain ? &chainPen
                         : style == StyleBridge ? &bridgePen : style == StyleChainOverBridge ? &chainDotted : nullptr;
                // At most one pen lies above the base pen, and pushed remembers which. For chain,
                // chain, own, the chain pen is pushed once, kept for the second island and popped
                // for the third. Popping before pushing keeps the stack level for the base pen's
                // own pop later.
                if (pen != pushed) {
                    if (pushed)
                        dc->popPen();
                    if (pen)
                        dc->pushPen(pen);
                    pushed = pen;
                }
                // For an island with both links, the dotted chain pen gets its gaps filled in the
                // bridge colour, so both colours show along one line.
                dc->setBkColor(style == StyleChainOverBridge ? bridgeColour : sheetColour);
                DrawOptions options = drawStyle(layout->layout(path->layoutIndex));
                // The repeats from the layout entry are replaced by the cut path's own count, with
                // a minimum of one so the island itself is still drawn.
                options.repeatCount = std::max(path->repeatCountOf(layout, true), 1);
                options.repeatStep = shape ? path->pitchOf(layout, true) : sheet->stripLength();
                // Clearing the table lets the pushed pen set the colour; islands in their own
                // style keep the tool colours.
                if (pen)
                    options.colourTable = nullptr;
                island->drawWithOptions(options);
            }
            // A style pen may still be pushed after the last island. It has to go before the
            // marks, and before the base pen is popped.
            if (pushed)
                dc->popPen();
            dc->setBkColor(sheetColour);
            for (NestLayout* entry : layout->layouts)
                if (entry)
                    entry->drawMarks(transform, toolSet.get());
        } else {
            // Placed parts and layout entries share one index, so a skipped null part must not
            // shift the numbering.
            for (int i = 0; placed && i < placed->count(); ++i) {
                Part* part = placed->part(i);
                NestLayout* entry = layout ? layout->layout(i) : nullptr;
                if (!part)
                    continue;
                const DrawOptions options = drawStyle(entry);
                for (Island* island : part->islands)
                    if (island)
                        island->drawWithOptions(options);
                if (entry)
                    entry->drawMarks(transform, toolSet.get());
            }
        }
        if (layout)
            layout->drawCutPaths(transform, 1, &updateBox);
        // The shear lines as the machine cuts them, whichever tool is in hand.
        drawShearLines(-1, dc);
        // The condition must match the one that pushed ownPen, or the pen stack goes out of
        // balance.
        if (!toolColours)
            dc->popPen();
        if (sheet->occupiedParts && sheet->occupiedParts->count() > 0) {
            Pen reserved(unusedColour);
            dc->pushPen(&reserved);
            sheet->occupiedParts->draw(&transform, &updateBox, nullptr, 0);
            dc->popPen();
        }
        if (!islandSelection.empty()) {
            // The selected islands over everything else, in the selection colour.
            Pen selected(colours.colourByName("TC_SL"), PS_SOLID, 2);
            dc->pushPen(&selected);
            // A null entry limits the highlight to one copy with a step of 0, so the repeats are
            // not highlighted. The loop does not test for null, so islandSelection must hold valid
            // islands only.
            DrawOptions options = drawStyle(nullptr);
            options.colourTable = nullptr;
            for (Island* island : islandSelection)
                island->drawWithOptions(options);
            dc->popPen();
        }
        if (SheetViewTool* tool = currentTool())
            tool->paint(dc);
        // The repaint has covered the outlines, so they are put back. The later erase works by
        // drawing them a second time, and would leave a trace if they were absent from the screen.
        drawXorOutlines(true, false, true);
    }
    // What a running trace has drawn so far comes back with every repaint.
    if (auto* trace = dynamic_cast<Tracer*>(tracerPainter())) {
        // This runs even without a sheet. The cast gives null both for no painter and for one that
        // is not a Tracer.
        trace->redraw(&updateBox);
        trace->drawMarker(tracerMarker, transform);
    }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// XOR outlines

Colour NDetailSheetView::selectionPen() const
{
    return selectionColour;
}

void NDetailSheetView::drawXorOutlines(bool current, bool next, bool withRubberBox)
{
    DrawContext* dc = handle() ? drawContext() : nullptr;
    if (!dc)
        return;
    dc->begin();
    // Drawing the same line twice restores the pixels. A pen value of 0x30 on 0xF0 gives 0x3F, and
    // drawing again gives 0xF0. A pair of calls therefore needs the same points, colour and
    // placementValid, or remains stay on screen.
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    // White leaves a pixel unchanged under this mode, so the gaps of the dotted pen do not disturb
    // the picture.
    const Colour oldBk = dc->setBkColor(Colour(255, 255, 255));
    auto polylines = [&](IntPolylineList& list) {
        // Lists can hold empty polylines or single points, because collectPartOutline starts a
        // polyline before it knows whether points will follow.
        for (int i = 0; i < list.count(); ++i)
            if (IntPointArray* line = list.polyline(i); line && line->count() > 1)
                dc->polyline(*line);
    };
    Pen dotted(selectionPen(), PS_DOT, 1);
    dc->pushPen(&dotted);
    if (withRubberBox) {
        Extent box = rubberBox();
        // Normalising orders the corners whichever way the box was dragged. The first corner is
        // repeated as the fifth point to close the rectangle.
        box.normalise();
        if (!box.isEmpty()) {
            const IntPoint a = transform.worldToScreen(box.min.x, box.max.y);
            const IntPoint b = transform.worldToScreen(box.max.x, box.min.y);
            IntPoint corners[5] = {a, IntPoint(b.x, a.y), b, IntPoint(a.x, b.y), a};
            dc->polyline(corners, 5);
        }
    }
    if (current)
        polylines(moving[0]);
    if (next)
        polylines(moving[1]);
    dc->popPen();
    if (placementValid) {
        Pen solid(selectionPen(), PS_SOLID, 1);
        dc->pushPen(&solid);
        if (current)
            polylines(fixedOutline[0]);
        if (next)
            polylines(fixedOutline[1]);
        dc->popPen();
    }
    dc->setBkColor(oldBk);
    dc->setRop2(oldRop);
    dc->end();
}

int NDetailSheetView::drawRubberBox()
{
    // A second call with an unchanged box removes it again.
    drawXorOutlines(false, false, true);
    return 1;
}

void NDetailSheetView::eraseSelectionOutlines(bool erase)
{
    // The erase must come before the resets, since the stored points are the only record of what
    // was drawn. With erase false the pixels stay until something repaints them.
    if (erase)
        drawXorOutlines(true, false, false);
    moving[0].reset();
    fixedOutline[0].reset();
}

void NDetailSheetView::redrawSelectionOutlines(bool draw)
{
    // Nothing is erased here: outlines still on screen have to be removed first with
    // eraseSelectionOutlines, because their points are dropped now. Without fixed both lists stay
    // empty.
    moving[0].reset();
    fixedOutline[0].reset();
    if (!fixed)
        return;
    collectOutlines(test.get(), moving[0], true);
    collectOutlines(fixed.get(), fixedOutline[0], true);
    if (draw)
        drawXorOutlines(true, false, false);
}

void NDetailSheetView::collectOutlines(PartList* list, IntPolylineList& collector, bool clearFirst)
{
    // With clearFirst false the outlines of several lists can be gathered in one collector. A null
    // list with clearFirst true just empties it.
    if (clearFirst)
        collector.reset();
    if (!list)
        return;
    for (Part* part : list->parts)
        if (part)
            collectPartOutline(part, collector);
}

void NDetailSheetView::collectPartOutline(Part* part, IntPolylineList& collector)
{
    const uint32_t mask = shapeMode() ? OutlineMaskRepeats : OutlineMask;
    for (Island* island : part->islands) {
        if (!island)
            continue;
        ElementIterator it(mask, island);
        if (!it.isValid())
            continue;
        // Each island starts its own polyline, so separate contours are not joined by a line.
        collector.startPolyline();
        do {
            if (PathElement* element = it.element())
                if (element->appendScreenPoints(transform, *collector.lastPolyline(), &worldBox) == 0)
                    collector.startPolyline();
        } while (!it.advance());
    }
}

void NDetailSheetView::swapOutlines()
{
    // The next outlines become the current ones without any drawing. Slot 0 is cleared first
    // because appendAll adds to what is there, and slot 1 is emptied for the next position.
    moving[0].reset();
    moving[0].appendAll(moving[1]);
    moving[1].reset();
    fixedOutline[0].reset();
    fixedOutline[0].appendAll(fixedOutline[1]);
    fixedOutline[1].reset();
}

// ------------------------------------------------------------------------------------------------
// Repaints

double NDetailSheetView::repeatPitchOf(const NestLayout& entry) const
{
    // Outside shape mode the copies follow the sheet's strips, whatever the entry once kept.
    if (!shapeMode() && sheet)
        return sheet->stripLength();
    return entry.pitch;
}

void NDetailSheetView::invalidatePart(Part* part, int repeatCount, double pitch)
{
    if (!part || !handle())
        return;
    Extent box;
    part->extents(box, MaskSelectableContour);
    // A pixel's width of margin, for lines drawn on the box's edges.
    const double margin = std::fabs(transform.screenToWorldX(3));
    box.inflate(margin);
    // Each copy is offset from the original box, not from the previous copy: 3 copies at a pitch
    // of 500 lie at 0, 500 and 1000 in y. A count of 0 or less still invalidates the part itself.
    for (int i = 0; i < std::max(repeatCount, 1); ++i) {
        Extent copy = box;
        copy.offset(Point3(0, i * pitch));
        const IntRect r = transform.rectToScreen(copy, true);
        invalidate(&r, true);
    }
}

void NDetailSheetView::invalidateSelected(int index)
{
    if (!fixed || index < 0 || index >= fixed->count())
        return;
    // selection runs parallel to fixed and holds layout indices, so it must be at least as long as
    // fixed. Without an entry, one copy is invalidated.
    NestLayout* entry = layout ? layout->layout(selection[size_t(index)]) : nullptr;
    invalidatePart(fixed->part(index), entry ? entry->copies : 1, entry ? repeatPitchOf(*entry) : 0);
}

void NDetailSheetView::invalidatePlaced(int index)
{
    if (!placed || index < 0 || index >= placed->count())
        return;
    NestLayout* entry = layout ? layout->layout(index) : nullptr;
    if (entry)
        invalidatePart(placed->part(index), entry->copies, repeatPitchOf(*entry));
}

// ------------------------------------------------------------------------------------------------
// Fill parts

int NDetailSheetView::fillParts()
{
    // Fills the parts one pixel row at a time: the row is intersected with the closed contours of
    // all parts, the crossings are sorted by x, and lines are drawn between where material starts
    // and where it ends.
    DrawContext* dc = handle() ? drawContext() : nullptr;
    if (!sheet || !placed || !dc)
        return 0;
    IntRect client;
    clientRect(client);
    const double h = std::fabs(transform.screenToWorldX(1)) / 2;
    Pen pen(ColoursOf(GetDatabase()).colourByName("TC_SL"));
    dc->begin();
    dc->pushPen(&pen);
    for (int row = client.top; row < client.bottom; ++row) {
        const Point3 left = transform.screenToWorld(IntPoint(client.left, row));
        const Point3 right = transform.screenToWorld(IntPoint(client.right, row));
        const double y = left.y;
        LineElement segment(left.x, y, right.x, y);
        std::vector<std::pair<double, bool>> crossings;
        for (Part* part : placed->parts) {
            if (!part)
                continue;
            Extent box;
            part->extents(box, MaskSelectableContour);
            // Parts whose box misses the row are skipped before the costlier element tests.
            if (y < box.min.y || y > box.max.y || box.max.x < left.x || box.min.x > right.x)
                continue;
            for (Island* island : part->islands) {
                // An open island encloses no area, so it has nothing to fill.
                if (!island || island->kind == IslandOpen)
                    continue;
                ElementIterator it(MaskContour, island);
                if (!it.isValid())
                    continue;
                do {
                    PathElement* element = it.element();
                    // continue in a do loop jumps to the condition, so the iterator still advances
                    // past a missing element.
                    if (!element)
                        continue;
                    Point3 hits[2];
                    const int n = element->intersect(segment, &hits[0], &hits[1], 1);
                    // An element such as an arc can cross the row twice, and hits has room for
                    // two. The flag comes from a point h to the left of the crossing: on the
                    // negative side there is material on the left, so the run ends here.
                    for (int k = 0; k < std::min(n, 2); ++k)
                        crossings.emplace_back(hits[k].x, element->sideOfPoint(Point3(hits[k].x - h, y)) < 0);
                } while (!it.advance());
            }
        }
        // Pairs sort by x and then by flag with false first, so at equal x a start comes before an
        // end.
        std::sort(crossings.begin(), crossings.end());
        // Two crossings less than half a pixel apart touch a corner: neither starts or ends a run.
        for (size_t i = 1; i < crossings.size();) {
            if (crossings[i].first - crossings[i - 1].first < h) {
                // Both crossings go, and i steps back so the new neighbours are compared too. With
                // h at 0.5 and crossings at 1, 4, 4.2 and 9, the middle two vanish and 1 is then
                // compared with 9, leaving one run. i never drops below 1, which keeps i - 1
                // valid.
                crossings.erase(crossings.begin() + long(i - 1), crossings.begin() + long(i + 1));
                if (i > 1)
                    --i;
            } else {
                ++i;
            }
        }
        if (!crossings.empty()) {
            // Starting at the left edge covers material that enters from outside the view: a row
            // whose first crossing is an end at pixel 40 is filled from client.left to 40.
            int from = client.left;
            bool open = false;
            for (const auto& [x, closes] : crossings) {
                const int sx = transform.worldToScreen(x, y).x;
                if (closes) {
                    dc->line(IntPoint(from, row), IntPoint(sx, row));
                    open = false;
                } else {
                    from = sx;
                    open = true;
                }
            }
            // A run still open after the last crossing continues beyond the view, so it is filled
            // to the right edge.
            if (open)
                dc->line(IntPoint(from, row), IntPoint(client.right, row));
        } else {
            // Without crossings the row lies either wholly inside a part or wholly outside, so one
            // point in the middle decides for the full width. The first part that contains it is
            // enough.
            const Point3 middle = transform.screenToWorld(IntPoint((client.left + client.right) / 2, row));
            for (Part* part : placed->parts)
                if (part && part->containsPoint(middle, false)) {
                    dc->line(IntPoint(client.left, row), IntPoint(client.right, row));
                    break;
                }
        }
    }
    dc->popPen();
    dc->end();
    return 1;
}
