/*
 * Marks each cut start the view reports with a circle and a direction arrow, and lets the user
 * drag a start, turn the cut round or open the lead settings. Mouse moves keep hovered and
 * overArrow up to date, and a press acts on those two without searching again, so a move has to
 * come first. Each edit goes to the view as a notice between openChange and closeChange, the
 * latter told whether it succeeded. Painting combines with the screen, so while hovering the old
 * highlight is drawn a second time before either value changes.
 */
#include "windows/sheets/CutStartTool.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/PathElement.h"
#include "tables/machines/ColourTable.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

#include <cmath>

namespace {

enum : int { StartTextName = 1806, StartTextMove = 1641, StartTextReverse = 3892, StartTextLeads = 3649, StartTextProperties = 264 };
constexpr int StartMarkerRadius = 8;
constexpr int StartArrowReach = 20;     // from the start to the point the reverse arrow is tested at
// The arrow spans 8 to 32 pixels from the start, so a reach of 20 is its middle. A hit radius of
// 16 covers 4 to 36 along it, still inside HoverPixels (42), so the marker is not lost while the
// pointer is on its arrow.
constexpr int StartArrowHit = 16;

// The arrow's outline, pointing along +x from the start.
constexpr int StartArrowShape[][2] = {{8, 0}, {8, 3}, {20, 3}, {20, 8}, {32, 0}, {20, -8}, {20, -3}, {8, -3}, {8, 0}};

// Turns the outline about the start and rounds each point to whole pixels. With y downwards 90
// degrees points down: the tip (32, 0) lands at (at.x, at.y + 32).
void StartDrawArrow(DrawContext& dc, const IntPoint& at, double degrees)
{
    const double c = std::cos(degrees * DegreesToRadians), s = std::sin(degrees * DegreesToRadians);
    IntPoint points[9];
    for (int i = 0; i < 9; ++i) {
        const double x = StartArrowShape[i][0], y = StartArrowShape[i][1];
        points[i] = IntPoint(at.x + int(std::lround(x * c - y * s)), at.y + int(std::lround(x * s + y * c)));
    }
    dc.polyline(points, 9);
}

} // namespace

CutStartTool::CutStartTool(SheetView* view)
    : SheetViewTool(view, ToolCutStart), overStart(LoadToolCursor(CursorOverStart)),
      arrowCursor(LoadToolCursor(CursorOverArrow))
{
    toolName = DictionaryText(StartTextName);
}

CutStartTool::~CutStartTool() = default;

Cursor* CutStartTool::cursorFor() const
{
    if (overArrow)
        return arrowCursor.get();
    return hovered.island() ? overStart.get() : defaultCursor();
}

int CutStartTool::activate()
{
    setViewMode(0);
    toolState = StateIdle;
    hovered.clear();
    moved = overArrow = false;
    drawAll();
    return 1;
}

int CutStartTool::deactivate()
{
    // A drag cut short by a change of tool is closed as failed, so that the change opened at the
    // press does not stay open.
    if (toolState == StateDragging)
        closeChange(false);
    drawHovered();
    drawAll();
    toolState = StateIdle;
    hovered.clear();
    moved = overArrow = false;
    return 1;
}

// Normally the start angle of the element at the pick, negated for the screen: a world angle of 90
// gives -90, which StartDrawArrow draws upwards. A pick without a valid element gives 0.
double CutStartTool::directionAt(const SheetPick& pick) const
{
    ElementIterator at;
    at.assign(pick.position);
    PathElement* start = at.isValid() ? at.element() : nullptr;
    Island* island = pick.island();
    // An island whose direction asks for the other winding than its elements run is cut backwards from
    // its start: along the element before it (the last one for the first), turned round.
    if (start && island && island->needsReversalForDirection()) {
        // One pass finds both candidates: before ends as the element just ahead of start, last as
        // the final one of the contour. With elements A, B, C and start B the cut leaves along A;
        // with start A nothing precedes it, so C is used.
        ElementIterator it(MaskContour, island);
        PathElement* before = nullptr;
        PathElement* last = nullptr;
        bool reached = false;
        if (it.isValid())
            do {
                PathElement* element = it.element();
                if (!element)
                    continue;
                if (element == start)
                    reached = true;
                else if (!reached)
                    before = element;
                last = element;
            } while (!it.advance());
        // Running an element backwards from its end means its end angle plus half a turn: an end
        // angle of 0 gives -180, an arrow to the left.
        if (PathElement* behind = before ? before : last)
            return -(behind->endAngle() + 180.0);
    }
    // World angles run anticlockwise, the screen's y downwards.
    return start ? -start->startAngle() : 0.0;
}

Point3 CutStartTool::reverseArrowPoint() const
{
    if (!hovered.island() || !view())
        return hovered.point;
    // Goes back from screen to world degrees and half a turn on: a direction of -90 gives 270, so
    // the point lies below a start whose cut runs upwards.
    const double world = (180.0 - directionAt(hovered)) * DegreesToRadians;
    const double reach = pixelsToWorld(StartArrowReach, true);
    return Point3(hovered.point.x + reach * std::cos(world), hovered.point.y + reach * std::sin(world));
}

// The colours depend on highlighted and overArrow, the arrows on directionAt, so erasing a marker
// needs the same values it was drawn with.
void CutStartTool::drawMarker(DrawContext& dc, const SheetPick& pick, bool highlighted)
{
    SheetView* v = view();
    const ColourTable& colours = ColoursOf(GetDatabase());
    const Colour sheetColour = colours.colourByName("NC_SH");
    const IntPoint at = v->transform.worldToScreen(pick.point);
    Pen outline(colours.xorPenColour("TC_CT_O", sheetColour), PS_SOLID, 1);
    Brush fill(colours.xorPenColour(highlighted ? "TC_SL" : "TC_MV", sheetColour));
    dc.pushPen(&outline);
    dc.pushBrush(&fill);
    dc.ellipse(IntRect(at.x - StartMarkerRadius, at.y - StartMarkerRadius, at.x + StartMarkerRadius, at.y + StartMarkerRadius));
    dc.popBrush();
    const double direction = directionAt(pick);
    StartDrawArrow(dc, at, direction);
    dc.popPen();
    if (highlighted) {
        Pen other(colours.xorPenColour(overArrow ? "TC_SL" : "NC_UR", sheetColour), PS_SOLID, 1);
        dc.pushPen(&other);
        StartDrawArrow(dc, at, direction + 180);
        dc.popPen();
    }
}

void CutStartTool::drawAll()
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    if (!dc)
        return;
    const int count = cutOrderCount();
    dc->begin();
    // This mode restores a pixel on the second pass: screen F0 with pen 0F becomes 00, and 00 with
    // pen 0F becomes F0 again.
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    for (int i = 0; i < count; ++i) {
        ToolNotice n(OpLabelPlace);
        n.index = i;
        const int found = notifyView(n);
        if (found > 0 && found != NotHandled)
            drawMarker(*dc, n.pick, false);
    }
    dc->setRop2(oldRop);
    dc->end();
}

void CutStartTool::drawHovered()
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    if (!dc || !hovered.island())
        return;
    dc->begin();
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    drawMarker(*dc, hovered, true);
    dc->setRop2(oldRop);
    dc->end();
}

Cursor* CutStartTool::onMouseMove(const Point3& point, int)
{
    if (!view())
        return nullptr;
    if (toolState == StateDragging) {
        // Any move during the drag counts, even one that leaves the pick where it is. Without one
        // the release sends no OpMove and closes the change as failed.
        moved = true;
        ToolNotice n(OpNearestPick);
        n.pick = hovered;
        n.point = point;
        notifyView(n);
        if (n.pick.differs(hovered)) {
            drawHovered();
            hovered = n.pick;
            drawHovered();
        }
        return overStart.get();
    }
    ToolNotice n(OpCutOrderItemAt);
    n.point = point;
    // A marker already hovered is searched for with the wide radius so that the pointer can travel
    // out to its reverse arrow. At 25 pixels from the start and off the arrow, the PickPixels test
    // below drops it again.
    n.tolerance = pixelsToWorld(hovered.island() ? HoverPixels : PickPixels, true);
    const int found = notifyView(n);
    SheetPick next;
    bool arrow = false;
    if (found > 0 && found != NotHandled) {
        next = n.pick;
        if (hovered.island() && !next.differs(hovered))
            arrow = point.distanceTo(reverseArrowPoint()) <= pixelsToWorld(StartArrowHit, true);
        if (!arrow && point.distanceTo(next.point) > pixelsToWorld(PickPixels, true))
            next.clear();
    }
    if (next.differs(hovered) || arrow != overArrow) {
        drawHovered();
        hovered = next;
        overArrow = arrow;
        drawHovered();
    }
    return cursorFor();
}

Cursor* CutStartTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (!view() || toolState != StateIdle || !hovered.island())
        return nullptr;
    ToolNotice editable(OpCutStartEditable);
    editable.pick = hovered;
    const int may = notifyView(editable);
    if (may <= 0 || may == NotHandled)
        return cursorFor();
    if (buttons & ButtonLeft) {
        if (overArrow) {
            openChange(DictionaryText(StartTextReverse));
            ToolNotice n(OpRotate);
            n.pick = hovered;
            const int reversed = notifyView(n);
            drawHovered();
            overArrow = false;
            hovered.clear();
            closeChange(reversed > 0 && reversed != NotHandled);
            view()->invalidateWorldBox(nullptr);
            return onMouseMove(point, 0);
        }
        toolState = StateDragging;
        moved = false;
        openChange(DictionaryText(StartTextMove));
        return overStart.get();
    }
    if ((buttons & ButtonRight) && view()->handle()) {
        // The change is opened before the menu shows; dismissing the menu leaves done at 0, which
        // closes the change as failed.
        openChange(DictionaryText(StartTextLeads));
        const IntPoint at = view()->clientToScreen(view()->transform.worldToScreen(point));
        PopupMenu menu(view(), at);
        menu.appendText(DictionaryText(StartTextProperties), CommandLeads);
        int done = 0;
        if (menu.track(true, 0) == CommandLeads) {
            ToolNotice n(OpFirstItemCommand);
            n.pick = hovered;
            done = notifyView(n);
            done = done > 0 && done != NotHandled ? 1 : 0;
            if (done)
                view()->invalidateWorldBox(nullptr);
        }
        closeChange(done != 0);
    }
    return cursorFor();
}

Cursor* CutStartTool::onButtonUp(const Point3& point, int, int)
{
    if (!view() || toolState != StateDragging)
        return onMouseMove(point, 0);
    int result = 0;
    if (moved) {
        ToolNotice n(OpMove);
        n.pick = hovered;
        const int answer = notifyView(n);
        result = answer > 0 && answer != NotHandled ? 1 : 0;
    }
    closeChange(result != 0);
    toolState = StateIdle;
    // Moved or put back on the current start: the whole picture is drawn again.
    hovered.clear();
    overArrow = false;
    view()->invalidateWorldBox(nullptr);
    return onMouseMove(point, 0);
}

// The context passed in is ignored, as both helpers fetch the view's own. The hovered start gets
// the plain marker and the highlight on top of it, the same state that onMouseMove leaves on the
// screen.
int CutStartTool::paint(DrawContext*)
{
    drawAll();
    drawHovered();
    return 1;
}
