/*
 * Shows a nest while it is being worked out. Requests arrive as window messages whose wParam and
 * lParam carry colours, flags and pointers; a handler either draws at once over what is on screen
 * or stores state that paint() uses later. paint() rebuilds the picture from the sheet, its
 * layouts, the pushed overlays and the status text, so options, parts, rasters and cells drawn
 * straight from a message are gone after the next paint. World coordinates reach the screen
 * through the inherited transform, which the extents and the nesting corner set. The measuring
 * tool borrows the status line and puts the former text back when the button is released.
 */
#include "nesting/windows/NestProgressView.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/CursorList.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

namespace {

// The word before the measured length in the status bar.
constexpr int TextMeasuredDistance = 1014;
// Side of a debug cell's square, in pixels.
constexpr int DebugCellPixels = 4;

// The window the senders send to.
void* WindowOfView(NestProgressView* view)
{
    return view->handle();
}

// The lowest byte becomes the first component, the next two follow and the top byte is dropped:
// 0x00FF8040 gives Colour(64, 128, 255).
Colour ColourOfValue(uint32_t value)
{
    return Colour(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The part's contours mapped by the turn and move, as screen polylines.
void DrawTurnedPart(DrawContext& dc, const ViewTransform& transform, Part& part, int quarterTurns, const Point3& t)
{
    // Each island becomes a polyline of its own. The points are collected in the part's
    // coordinates first, then turned, moved and converted to pixels one by one, so the part itself
    // is not changed.
    for (int n = 0; n < part.islandCount(); ++n) {
        Island* island = part.island(n);
        if (!island)
            continue;
        CursorList<Point3> ring;
        ElementIterator it(OutlineMask, island);
        if (!it.isValid())
            continue;
        // The start point goes in by hand, ahead of what the elements append. The do loop relies
        // on the isValid() test above, because it uses an element before it first calls advance();
        // a true answer from advance() ends the contour.
        ring.insertAt(it.element()->startPoint(), -1);
        do
            it.element()->appendPoints(ring);
        while (!it.advance());
        IntPointArray points;
        for (int i = 0; i < ring.count(); ++i) {
            Point3 p = ring.at(i);
            // One step maps (x, y) to (-y, x), a quarter turn about the origin: (10, 2) becomes
            // (-2, 10), then (-10, -2). The mask makes 5 turns act as 1 and -1 as 3.
            for (int k = 0; k < (quarterTurns & 3); ++k)
                p = Point3(-p.y, p.x);
            // The move comes after the turn, so t is given in sheet directions and is not turned
            // with the part. Its z is not used.
            points.addPoint(transform.worldToScreen(p.x + t.x, p.y + t.y));
        }
        dc.polyline(points);
    }
}

} // namespace

// The 3000 by 1500 area stands in until a sheet or extents are sent, so paint() has something to
// map from the start. Constructing a view does not make it the current one; that takes
// setCurrent().
NestProgressView::NestProgressView(Window* parent, LayoutRule* rule)
    : DrawingView(parent, rule, WS_CHILD | WS_VISIBLE, 0), sheetArea(Extent::fromBounds(0, 0, 3000, 1500))
{
    // Each handler registered here has its counterpart in the destructor. A new message needs a
    // line in both lists.
    addHandler(this, &NestProgressView::onDrawOption, MsgNestDrawOption);
    addHandler(this, &NestProgressView::onRedraw, MsgNestRedraw);
    addHandler(this, &NestProgressView::onDrawPart, MsgNestDrawPart);
    addHandler(this, &NestProgressView::onSetSheet, MsgNestSetSheet);
    addHandler(this, &NestProgressView::onSetStatus, MsgNestSetStatus);
    addHandler(this, &NestProgressView::onSetExtents, MsgNestSetExtents);
    addHandler(this, &NestProgressView::onOverlay, MsgNestOverlay);
    addHandler(this, &NestProgressView::onOrientation, MsgNestOrientation);
    addHandler(this, &NestProgressView::onDrawRaster, MsgNestDrawRaster);
    addHandler(this, &NestProgressView::onDrawCell, MsgNestDrawCell);
    setExtents(sheetArea, false, nullptr);
    // A plain function without state is handed over, so it serves whichever view is current and
    // need not be taken back when one view goes.
    SetNestViewWindowOf(WindowOfView);
}

NestProgressView::~NestProgressView()
{
    removeHandler(this, &NestProgressView::onDrawOption, MsgNestDrawOption);
    removeHandler(this, &NestProgressView::onRedraw, MsgNestRedraw);
    removeHandler(this, &NestProgressView::onDrawPart, MsgNestDrawPart);
    removeHandler(this, &NestProgressView::onSetSheet, MsgNestSetSheet);
    removeHandler(this, &NestProgressView::onSetStatus, MsgNestSetStatus);
    removeHandler(this, &NestProgressView::onSetExtents, MsgNestSetExtents);
    removeHandler(this, &NestProgressView::onOverlay, MsgNestOverlay);
    removeHandler(this, &NestProgressView::onOrientation, MsgNestOrientation);
    removeHandler(this, &NestProgressView::onDrawRaster, MsgNestDrawRaster);
    removeHandler(this, &NestProgressView::onDrawCell, MsgNestDrawCell);
    // Cleared just when it still points here: if another view has become current in the meantime,
    // it stays current.
    if (CurrentNestView() == this)
        SetCurrentNestView(nullptr);
}

NestProgressView* NestProgressView::current()
{
    return CurrentNestView();
}

void NestProgressView::setCurrent(NestProgressView* view)
{
    SetCurrentNestView(view);
}

// Height of one text line plus 4 pixels, two above and two below the text. It opens and closes the
// drawing context itself, which is why paint() and drawStatusBar() ask for it before their own
// begin().
int NestProgressView::statusHeight() const
{
    DrawContext* dc = const_cast<NestProgressView*>(this)->drawContext();
    // Without a drawing context there is no font to measure, so a fixed height keeps drawingRect()
    // usable.
    if (!dc)
        return 20;
    dc->begin();
    const int h = dc->textExtent("X").y + 4;
    dc->end();
    return h;
}

IntRect NestProgressView::drawingRect() const
{
    // The strip is taken off the top of the base rectangle, so the sheet is laid out below the
    // status bar.
    IntRect r = DrawingView::drawingRect();
    r.top += statusHeight();
    return r;
}

// wParam is the colour, lParam the option. The copies form a column: with corner y 10, step 25 and
// 3 copies they are drawn at raster y 10, 35 and 60. A null option or candidate draws nothing and
// is still answered as handled.
int NestProgressView::onDrawOption(WindowMessage& m)
{
    const auto* option = reinterpret_cast<const NestSearchOption*>(m.lParam);
    if (option && option->candidate)
        for (int k = 0; k < option->copies; ++k)
            drawCandidate(*option->candidate, option->quad,
                          RasterPosition{option->corner.x, option->corner.y + k * option->step}, uint32_t(m.wParam));
    return 1;
}

int NestProgressView::onRedraw(WindowMessage&)
{
    invalidate(nullptr, true);
    // A running nest gets its picture right away. After a stop the invalidation is enough and the
    // paint comes with the normal message flow.
    if (!runStopped)
        update();
    return 1;
}

int NestProgressView::onDrawPart(WindowMessage& m)
{
    auto* part = reinterpret_cast<Part*>(m.lParam);
    DrawContext* dc = drawContext();
    if (!part || !dc)
        return 1;
    // No turn and no move: the part is drawn where its own coordinates place it. The pen is a
    // local object, so it has to be popped before the function ends and destroys it.
    dc->begin();
    Pen pen(ColourOfValue(uint32_t(m.wParam)), PS_SOLID, 1);
    dc->pushPen(&pen);
    DrawTurnedPart(*dc, transform, *part, 0, Point3());
    dc->popPen();
    dc->end();
    return 1;
}

int NestProgressView::onSetSheet(WindowMessage& m)
{
    // The pointer is kept beyond this message and paint() reads through it, so the sender has to
    // send another sheet or null before it destroys this one.
    sheet = reinterpret_cast<Sheet*>(m.lParam);
    if (sheet && sheet->outline) {
        Extent box;
        sheet->outline->extents(box, MaskContour);
        // sheetArea is left alone here, because paint() takes both areas from the sheet as long as
        // that has an outline. Without an outline the former extents stay in force and a repaint
        // is enough.
        setExtents(box, false, nullptr);
    } else {
        invalidate(nullptr, true);
    }
    return 1;
}

int NestProgressView::onSetStatus(WindowMessage& m)
{
    // The sender waits in its send, so the text it asked back for can be handed to it here.
    if (auto* previous = reinterpret_cast<String*>(m.wParam))
        *previous = status;
    const char* text = reinterpret_cast<const char*>(m.lParam);
    // A null text clears the line. The former text had to be copied out above, since this
    // overwrites it.
    status = text ? text : "";
    // Before the window exists the text is just stored, and paint() shows it later.
    if (handle())
        drawStatusBar();
    return 1;
}

// Two independent values: lParam is the whole sheet area, wParam the usable area, which becomes
// the view's extents and the dotted box. A null pointer leaves its area as it was.
int NestProgressView::onSetExtents(WindowMessage& m)
{
    if (const auto* outer = reinterpret_cast<const Extent*>(m.lParam))
        sheetArea = *outer;
    if (const auto* inner = reinterpret_cast<const Extent*>(m.wParam))
        setExtents(*inner, false, nullptr);
    return 1;
}

// wParam 1 pushes, any other value pops. Neither repaints, so a change shows at the next paint.
// The view keeps the bare pointer, and the overlay has to outlive its stay in the list.
int NestProgressView::onOverlay(WindowMessage& m)
{
    if (m.wParam == 1) {
        if (auto* overlay = reinterpret_cast<NestOverlay*>(m.lParam))
            overlays.push_back(overlay);
        // A push answers the new depth of the stack; a null overlay is not added and the depth
        // stays the same.
        return int(overlays.size());
    }
    // A handler answers an int: the popped overlay goes back through the caller's slot in lParam.
    auto** slot = reinterpret_cast<NestOverlay**>(m.lParam);
    // The last one pushed comes off first. With an empty stack the slot receives null and the
    // answer is 0, so a caller never reads an old value from it.
    NestOverlay* last = nullptr;
    if (!overlays.empty()) {
        last = overlays.back();
        overlays.pop_back();
    }
    if (slot)
        *slot = last;
    return last ? 1 : 0;
}

int NestProgressView::onOrientation(WindowMessage& m)
{
    corner = int(m.lParam);
    // The machine's nesting corner goes to the lower left: 1 top left flips y, 2 bottom right flips x, 3 both.
    static const int Modes[4] = {FlipYOnly, FlipNone, FlipBoth, FlipXOnly};
    // A corner outside 0 to 3 gets the same flip as 0, but the member keeps the number as sent and
    // nestingCorner() returns that.
    transform.setFlipMode(corner >= 0 && corner <= 3 ? Modes[corner] : FlipYOnly, false);
    // The flip changes where the world lies on the screen, so the view is fitted again before the
    // repaint.
    showAll();
    invalidate(nullptr, true);
    return 1;
}

int NestProgressView::onDrawRaster(WindowMessage& m)
{
    const auto* drawing = reinterpret_cast<const NestRasterDrawing*>(m.lParam);
    if (drawing && drawing->raster)
        drawRaster(*drawing->raster, drawing->x, drawing->y, uint32_t(m.wParam), drawing->direction);
    return 1;
}

int NestProgressView::onDrawCell(WindowMessage& m)
{
    const auto* cell = reinterpret_cast<const NestCellDrawing*>(m.lParam);
    DrawContext* dc = drawContext();
    if (!cell || !dc)
        return 1;
    // The cell number times the cell size gives the world point: cell (10, 5) of size 2.5 lies at
    // (25, 12.5). The mark is centred on that point and stays 4 pixels wide at any zoom, so at
    // pixel (100, 200) it spans 98 to 102 and 198 to 202.
    const IntPoint at = transform.worldToScreen(cell->x * cell->cellSize, cell->y * cell->cellSize);
    dc->begin();
    Brush fill(ColourOfValue(uint32_t(m.wParam)));
    dc->fillRect(IntRect(at.x - DebugCellPixels / 2, at.y - DebugCellPixels / 2, at.x + DebugCellPixels / 2,
                         at.y + DebugCellPixels / 2), &fill);
    dc->end();
    return 1;
}

void NestProgressView::showStatus(const char* text)
{
    status = text;
    drawStatusBar();
}

// Drawn in not-xor, so drawing the same line again takes it away.
void NestProgressView::drawRubberLine()
{
    // Both ends must be the same as when the line was drawn, or the second pass leaves the old
    // line and adds a new one. That is why the callers erase before they change measureEnd.
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    dc->begin();
    // The former raster operation is put back below, otherwise later drawing in this context would
    // be inverted too.
    const int rop = dc->setRop2(R2_NOTXORPEN);
    Pen pen(Colour(0, 0, 0), PS_SOLID, 1);
    dc->pushPen(&pen);
    dc->line(transform.worldToScreen(measureStart), transform.worldToScreen(measureEnd));
    dc->popPen();
    dc->setRop2(rop);
    dc->end();
}

int NestProgressView::onButtonDown(WindowMessage& m)
{
    // A second press during a measurement, and the other buttons, go to the base view.
    if (m.message != WM_LBUTTONDOWN || measuring)
        return DrawingView::onButtonDown(m);
    const IntPoint at(short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
    // Equal ends also mean that no line is on the screen yet. The move and release handlers test
    // for this before they erase.
    measureStart = measureEnd = transform.screenToWorld(at);
    // With the capture, moves and the release still arrive when the mouse leaves the window;
    // without it a release outside would leave the tool measuring.
    SetCapture(handle());
    measuring = 1;
    // Saved before showStatus() overwrites the status with the measured length.
    measureText = status;
    String text;
    text.format("%s = %1.2f", DictionaryText(TextMeasuredDistance), 0.0);
    showStatus(text.c_str());
    return 1;
}

int NestProgressView::onMouseMove(WindowMessage& m)
{
    if (!measuring)
        return DrawingView::onMouseMove(m);
    // The casts to short keep the sign. Under capture the mouse may be left of or above the
    // window, where -5 would otherwise be read as 65531.
    const IntPoint at(short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
    // Erase the old line, move the end, draw the new one. From (0, 0) to (3, 0) there is nothing
    // to erase; going on to (3, 4) takes the first line away, draws the second and shows a length
    // of 5.
    if (measureStart.x != measureEnd.x || measureStart.y != measureEnd.y)
        drawRubberLine();
    measureEnd = transform.screenToWorld(at);
    if (measureStart.x != measureEnd.x || measureStart.y != measureEnd.y)
        drawRubberLine();
    // Measured between world points, so the zoom has no effect on the result.
    const double length = std::hypot(measureEnd.x - measureStart.x, measureEnd.y - measureStart.y);
    String text;
    text.format("%s = %s", DictionaryText(TextMeasuredDistance), DisplayNumber(length).c_str());
    showStatus(text.c_str());
    return 1;
}

int NestProgressView::onButtonUp(WindowMessage& m)
{
    if (m.message != WM_LBUTTONUP || !measuring)
        return DrawingView::onButtonUp(m);
    // Takes the last line off the picture, so no repaint is needed to end a measurement.
    if (measureStart.x != measureEnd.x || measureStart.y != measureEnd.y)
        drawRubberLine();
    ReleaseCapture();
    measuring = 0;
    showStatus(measureText.c_str());
    return 1;
}

void NestProgressView::drawStatusBar()
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    IntRect client;
    clientRect(client);
    // statusHeight() is called here, ahead of begin(), because it uses the same drawing context.
    IntRect bar(client.left, client.top, client.right, client.top + statusHeight());
    dc->begin();
    Brush face(Colour::fromValue(GetSysColor(COLOR_BTNFACE)));
    dc->fillRect(bar, &face);
    Brush edge(Colour::fromValue(GetSysColor(COLOR_BTNTEXT)));
    dc->frameRect(bar, &edge);
    const int mode = dc->setBkMode(TRANSPARENT);
    const Colour text = dc->setTextColor(Colour::fromValue(GetSysColor(COLOR_BTNTEXT)));
    const IntPoint size = dc->textExtent(status);
    // Centred: in a bar from 0 to 400 a text 100 pixels wide starts at 150. A text wider than the
    // bar starts left of it and is cut at both ends.
    dc->textOut(IntPoint((bar.left + bar.right - size.x) / 2, bar.top + 2), status.c_str());
    dc->setTextColor(text);
    dc->setBkMode(mode);
    dc->end();
}

void NestProgressView::drawCandidate(PartCandidate& candidate, int quad, const RasterPosition& at, uint32_t colour)
{
    DrawContext* dc = drawContext();
    const Part* part = candidate.partCopy();
    if (!dc || !part)
        return;
    // The part copy sits inside its outline by the part offset: place the outline, then the part in it.
    const Point3 t = candidate.worldPositionFor(at, quad);
    dc->begin();
    Pen pen(ColourOfValue(colour), PS_SOLID, 1);
    dc->pushPen(&pen);
    // The cast is there because DrawTurnedPart() walks the islands through a non-const Part.
    DrawTurnedPart(*dc, transform, *const_cast<Part*>(part), quad, t);
    dc->popPen();
    dc->end();
}

// Draws one line per span rather than single cells. A null row counts as empty.
void NestProgressView::drawRaster(const NestRaster& raster, int32_t x, int32_t y, uint32_t colour, int direction)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    dc->begin();
    Pen pen(ColourOfValue(colour), PS_SOLID, 1);
    dc->pushPen(&pen);
    const double c = raster.cellSize;
    for (int k = 0; k < raster.rowCount(); ++k) {
        const SpanList* row = raster.rowAt(k);
        if (!row)
            continue;
        // Origin, offset and row number are added as cells and scaled once: origin -2, offset 10,
        // row 3 and cell size 0.5 give 11 cells, or 5.5 in the world.
        const double wy = (raster.originY + y + k) * c;
        for (const CellSpan& s : row->all()) {
            const double x0 = (raster.originX + x + s.start) * c;
            const double x1 = (raster.originX + x + s.end) * c;
            // In direction 1 the raster's rows run along the world's y axis, so the two
            // coordinates change places.
            if (direction == 1)
                dc->line(transform.worldToScreen(wy, x0), transform.worldToScreen(wy, x1));
            else
                dc->line(transform.worldToScreen(x0, wy), transform.worldToScreen(x1, wy));
        }
    }
    dc->popPen();
    dc->end();
}

int NestProgressView::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    const ColourTable& colours = ColoursOf(GetDatabase());
    // These stored areas count as long as no sheet with an outline is set; such a sheet supplies
    // its own full and usable extent.
    Extent area = sheetArea;
    Extent usable = extents;
    if (sheet && sheet->outline) {
        area = sheet->extent(false);
        usable = sheet->extent(true);
    }
    IntRect plot = drawingRect();
    const IntPoint a = transform.worldToScreen(area.minX(), area.minY());
    const IntPoint b = transform.worldToScreen(area.maxX(), area.maxY());
    // A flipped axis swaps the two corners on the screen, so they are sorted to get a rectangle
    // with left before right and top before bottom.
    const IntRect sheetRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    dc->begin();
    Brush workspace(Colour::fromValue(GetSysColor(COLOR_APPWORKSPACE)));
    dc->fillOutside(plot, sheetRect, &workspace);
    Brush sheetFill(colours.colourByName("NC_SH"));
    dc->fillRect(sheetRect, &sheetFill);
    const IntPoint u0 = transform.worldToScreen(usable.minX(), usable.minY());
    const IntPoint u1 = transform.worldToScreen(usable.maxX(), usable.maxY());
    Pen dotted(colours.colourByName("NC_UR"), PS_DOT, 1);
    dc->pushPen(&dotted);
    // These corners need no sorting: the five points close the box whichever way it is flipped.
    IntPoint box[5] = {u0, IntPoint(u1.x, u0.y), u1, IntPoint(u0.x, u1.y), u0};
    dc->polyline(box, 5);
    dc->popPen();
    Pen solid(colours.colourByName("TC_CT_O"), PS_SOLID, 1);
    dc->pushPen(&solid);
    if (sheet && sheet->outline)
        DrawTurnedPart(*dc, transform, *sheet->outline, 0, Point3());
    else
        dc->outlineRect(sheetRect);
    if (sheet) {
        for (int i = 0; i < sheet->layouts.layouts.count(); ++i) {
            NestLayout* layout = sheet->layouts.layouts.at(i);
            if (!layout)
                continue;
            // Every paint builds each layout's part anew and frees it at the end of its turn, so
            // the picture follows the layouts as they are now, at a cost that grows with their
            // number.
            std::unique_ptr<Part> built(layout->buildPart(OutputCaches, nullptr, nullptr));
            if (built)
                DrawTurnedPart(*dc, transform, *built, 0, Point3());
        }
    }
    dc->popPen();
    // Closed before the overlays, because drawCandidate() and drawRaster() open the context
    // themselves. Overlays come after the sheet and in push order, so later ones lie on top.
    dc->end();
    for (NestOverlay* o : overlays) {
        switch (o->kind) {
        case NestOverlay::CandidateAt:
            if (o->candidate)
                drawCandidate(*o->candidate, o->quad, RasterPosition{o->x, o->y}, o->colour);
            break;
        case NestOverlay::Raster:
            if (o->raster)
                drawRaster(*o->raster, o->x, o->y, o->colour);
            break;
        case NestOverlay::Placements:
            if (o->list)
                for (const auto& p : *o->list)
                    for (int k = 0; k < p->copies && p->candidate; ++k)
                        drawCandidate(*p->candidate, p->quad,
                                      RasterPosition{o->x + p->cell.x, o->y + p->cell.y + k * p->pitch}, o->colour);
            break;
        default:
            // The kinds from QuadFirst to QuadLast name one raster of the candidate, counted from
            // QuadFirst: QuadFirst + 2 asks for quad(2).
            if (o->kind >= NestOverlay::QuadFirst && o->kind <= NestOverlay::QuadLast && o->candidate)
                if (const NestRaster* q = o->candidate->quad(o->kind - NestOverlay::QuadFirst))
                    drawRaster(*q, o->x, o->y, o->colour);
            break;
        }
    }
    // Drawn last, so anything that reached up into the strip is covered by the bar.
    drawStatusBar();
    return 1;
}
