/*
 * Drives the pointer and typed-input tools that shape a remnant: drawing an open profile, laying a
 * straight cut, picking contours to toggle or delete, and placing the origin. The remnant itself
 * is reached by sending a ToolNotice to the view and reading the answer from its return value or
 * its fields. Feedback is drawn straight onto the view in XOR, so a shape has to be toggled off
 * before its points change and toggled on again afterwards. The left button enters points or
 * picks, the right one calls endCommand(false), and deactivating the profile or cut tool ends the
 * command as cancelled.
 */
#include "windows/sheets/RemnantTools.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "tables/machines/ColourTable.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

#include <cmath>
#include <cstring>

namespace {

enum : int {
    RtMsgAxisX = 169,
    RtMsgAxisY = 170,
    RtMsgProfileName = 10608,
    RtMsgCutName = 10609,
    RtMsgSelectName = 1816,
    RtMsgDeleteName = 266,
    RtMsgOriginName = 4533,
    RtMsgProfileFirst = 4490,
    RtMsgProfileNext = 4491,
    RtMsgProfileCancelled = 4492,
    RtMsgProfileDone = 4493,
    RtMsgCutPrompt = 4494,
    RtMsgCutCancelled = 4495,
    RtMsgCutDone = 4496,
    RtMsgDeletePrompt = 4497,
    RtMsgPickNext = 4498,
    RtMsgOriginPrompt = 4536,
};

constexpr int RtHoverCursorId = 4036;
constexpr int32_t RtPictureMask = 1025;
constexpr double RtNoneCoordinate = 2147483647.0;

// In the rubber state the feedback follows the pointer. Only the profile uses the pressed state: a
// point was just entered by a press and the pointer has not moved since.
enum : int { RtStateIdle = 0, RtStateRubber = 1, RtStatePressed = 3 };

void RtRedraw(SheetView* view)
{
    if (view)
        view->invalidateWorldBox(nullptr);
}

// The island drawn in the tools' red, one pixel wide.
void RtDrawRed(SheetView* view, DrawContext* dc, Island* island)
{
    if (!view || !dc || !island)
        return;
    Pen red(Colour(255, 0, 0), PS_SOLID, 1);
    dc->pushPen(&red);
    island->draw(&view->transform, nullptr, nullptr, 0, 0, RtPictureMask);
    dc->popPen();
}

// The island in red in XOR over the picture: drawn twice it is gone, so feedback never waits on a repaint.
void RtDrawXor(SheetView* view, DrawContext* dc, Island* island)
{
    if (!dc || !island)
        return;
    // The mode stores NOT(pen XOR screen). Red over white gives NOT(0,255,255) = (255,0,0), so it
    // shows red; red over that red gives NOT(0,0,0), white again.
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    RtDrawRed(view, dc, island);
    dc->setRop2(oldRop);
}

// The same straight onto the view, outside its paint.
void RtToggle(SheetView* view, Island* island)
{
    // Callers may pass an island that does not exist yet, or have a view without a window; then
    // nothing is drawn.
    DrawContext* dc = view && view->handle() && island ? view->drawContext() : nullptr;
    if (!dc)
        return;
    dc->begin();
    RtDrawXor(view, dc, island);
    dc->end();
}

bool RtSameWord(const char* word, const char* a, const char* b)
{
    // Case does not matter, a null word matches nothing, and the second spelling may be left null.
    return word && (_stricmp(word, a) == 0 || (b && _stricmp(word, b) == 0));
}

bool RtIsNone(const Point3& p)
{
    // Only x is compared, and exactly; y plays no part in whether a point counts as none.
    return p.x == RtNoneCoordinate;
}

// A menu text as a tool's name: without its mnemonic marks.
String RtToolName(int message)
{
    String name;
    // A null text gives an empty name, and each ampersand is dropped, doubled ones included.
    for (const char* c = DictionaryText(message); c && *c; ++c)
        if (*c != '&')
            name.appendChar(*c);
    return name;
}

} // namespace

String RemnantCoordinates(const Point3& point)
{
    String text;
    text.format("%s=%1.2f %s=%1.2f", DictionaryText(RtMsgAxisX), point.x, DictionaryText(RtMsgAxisY), point.y);
    return text;
}

// ------------------------------------------------------------------------------------------------
// The profile

PointInputTool::PointInputTool(SheetView* view) : SheetViewTool(view, RemnantToolProfile)
{
    toolName = RtToolName(RtMsgProfileName);
}

PointInputTool::~PointInputTool() = default;

int PointInputTool::activate()
{
    setViewMode(0);
    toolState = RtStateIdle;
    sendText(1, DictionaryText(RtMsgProfileFirst));
    return 1;
}

int PointInputTool::deactivate()
{
    toolState = RtStateIdle;
    // Cancelling takes the unfinished profile off the view and drops it without applying it.
    endCommand(true);
    return 1;
}

// The last element of the path is the line still being drawn, from the last fixed point to the
// pointer. The first point A starts it as A-A; a further point B fixes it as A-B and appends B-B
// as the new one.
void PointInputTool::enterPoint(const Point3& point)
{
    sendLine(RemnantCoordinates(point).c_str());
    if (!drawn) {
        drawn = std::make_unique<Island>(IslandOpen);
        auto* path = new IslandPath("");
        path->append(LineElement::fromPoints(point, point));
        drawn->appendPath(path);
        drawn->invalidate(true);
        RtToggle(view(), drawn.get());
        sendText(1, DictionaryText(RtMsgProfileNext));
        return;
    }
    // A press commits the point the pointer snapped to and its release adds nothing; a typed point goes on
    // the profile whether or not the pointer moved since.
    if (toolState == RtStatePressed)
        return;
    // The old picture must be erased while the path still has the points it was drawn with;
    // toggling after the change would leave the old lines on the view.
    RtToggle(view(), drawn.get());
    IslandPath* path = drawn->path(0);
    if (PathElement* last = path->element(path->count() - 1))
        last->setEndPoint(point);
    sendLine(RemnantCoordinates(point).c_str());
    path->append(LineElement::fromPoints(point, point));
    drawn->invalidate(true);
    RtToggle(view(), drawn.get());
    sendText(1, DictionaryText(RtMsgProfileNext));
}

void PointInputTool::endCommand(bool cancelled)
{
    sendText(0, DictionaryText(cancelled ? RtMsgProfileCancelled : RtMsgProfileDone));
    result = 0;
    if (drawn) {
        // Erased before the trailing line is removed, for the path must still match what is on the
        // view.
        RtToggle(view(), drawn.get());
        IslandPath* path = drawn->path(0);
        // The rubber line (the line a typed point started) is no part of the profile; after a press that
        // did not move the pointer its zero-length line stays.
        if (toolState != RtStatePressed && path && path->count() > 0)
            path->elements.removeAt(path->count() - 1, true);
        if (!path || path->count() == 0)
            drawn.reset();
    }
    if (!cancelled && drawn) {
        drawn->invalidate(true);
        ToolNotice n(RemnantOpApplyProfile);
        // The island is only lent for the length of the notice: this tool still owns it and
        // destroys it right after, so the receiver must not keep the pointer.
        n.pick.position.attach(drawn.get());
        result = notifyView(n);
        if (result == NotHandled)
            result = 0;
    }
    drawn.reset();
    toolState = RtStateIdle;
    // An answer of 2 or more from the view holds back the prompt for a new profile.
    if (result < 2)
        sendText(1, DictionaryText(RtMsgProfileFirst));
}

int PointInputTool::enterWord(const char* word)
{
    if (!RtSameWord(word, "c", "close"))
        return 0;
    // Closed, the profile is done: it becomes the region at once, with no further line to end it.
    // A click just before leaves its rubber line waiting for the pointer: the first point ends it.
    const bool drawing = drawn != nullptr;
    // After A, B and C, closing fixes the last line as C-A and appends A-A. In the rubber state
    // endCommand strips that A-A, leaving the three sides.
    if (drawing)
        toolState = RtStateRubber;
    enterPoint(startPoint());
    if (drawing)
        endCommand(false);
    return 1;
}

Point3 PointInputTool::anchorPoint()
{
    if (!drawn || !drawn->path(0) || drawn->path(0)->count() == 0)
        return Point3();
    IslandPath* path = drawn->path(0);
    // The start of the line being drawn is the last fixed point; its end is merely where the
    // pointer was.
    return path->element(path->count() - 1)->startPoint();
}

Point3 PointInputTool::startPoint()
{
    if (!drawn || !drawn->path(0) || drawn->path(0)->count() == 0)
        return Point3();
    return drawn->path(0)->element(0)->startPoint();
}

Cursor* PointInputTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (buttons & ButtonLeft) {
        // The state is set after the call, since enterPoint adds nothing to an existing profile in
        // the pressed state; the other way round, clicks after the first would be lost.
        enterPoint(point);
        toolState = RtStatePressed;
    } else if (buttons & ButtonRight) {
        endCommand(false);
    }
    return nullptr;
}

Cursor* PointInputTool::onButtonUp(const Point3& point, int buttons, int)
{
    // A plain click arrives here still pressed and enterPoint ignores it. After a drag the state
    // is rubber, so the release fixes the line's far end: press at A, drag, release at B gives
    // A-B.
    if ((buttons & ButtonLeft) && drawn && (toolState == RtStateRubber || toolState == RtStatePressed))
        enterPoint(point);
    return nullptr;
}

Cursor* PointInputTool::onMouseMove(const Point3& point, int)
{
    // While the state is idle, as after typed points alone, the pointer does not pull the line
    // along.
    if (drawn && (toolState == RtStateRubber || toolState == RtStatePressed)) {
        RtToggle(view(), drawn.get());
        IslandPath* path = drawn->path(0);
        if (PathElement* last = path->element(path->count() - 1))
            last->setEndPoint(point);
        drawn->invalidate(true);
        // Leaving the pressed state is what lets the next press or release count as a new point.
        toolState = RtStateRubber;
        RtToggle(view(), drawn.get());
    }
    return nullptr;
}

int PointInputTool::paint(DrawContext* context)
{
    // Painted in XOR as well, so that the next toggle erases what a repaint has drawn.
    RtDrawXor(view(), context, drawn.get());
    return drawn ? 1 : 0;
}

SnapResult PointInputTool::snap(const Point3& point, double tolerance, int snapFlags)
{
    SnapResult best;
    if (!drawn || !(snapFlags & 1))
        return best;
    IslandPath* path = drawn->path(0);
    // The bound leaves out the last element, the line being drawn: with three elements the starts
    // of the first two are offered, and the last fixed point is not.
    for (int i = 0; path && i + 1 < path->count(); ++i) {
        const Point3 start = path->element(i)->startPoint();
        best.offer(SnapEnds, start, start.distanceTo(point), tolerance);
    }
    return best;
}

// ------------------------------------------------------------------------------------------------
// The straight cut

StraightCutTool::StraightCutTool(SheetView* view, int type) : SheetViewTool(view, type)
{
    toolName = RtToolName(RtMsgCutName);
}

StraightCutTool::~StraightCutTool() = default;

int StraightCutTool::activate()
{
    setViewMode(0);
    toolState = RtStateIdle;
    sendText(1, DictionaryText(RtMsgCutPrompt));
    return 1;
}

int StraightCutTool::deactivate()
{
    toolState = RtStateIdle;
    endCommand(true);
    return 1;
}

// Lays the cut through the point over the full outline box, which the view fills into the notice.
// For a box from (0,0) to (1000,500) and the point (300,200), the cut across runs from (0,200) to
// (1000,200), the other from (300,0) to (300,500).
void StraightCutTool::place(const Point3& point)
{
    ToolNotice n(RemnantOpOutlineBox);
    notifyView(n);
    const Extent& box = n.box;
    const Point3 from = type() == RemnantToolCutAcross ? Point3(box.min.x, point.y) : Point3(point.x, box.min.y);
    const Point3 to = type() == RemnantToolCutAcross ? Point3(box.max.x, point.y) : Point3(point.x, box.max.y);
    // Erases the cut at its old place before its ends move; on the first call there is none and
    // this does nothing.
    RtToggle(view(), cut.get());
    if (cut && cut->path(0) && cut->path(0)->count() > 0) {
        // The same line is moved each time, so the cut never holds more than one element.
        PathElement* line = cut->path(0)->element(0);
        line->setStartPoint(from);
        line->setEndPoint(to);
    } else {
        cut = std::make_unique<Island>(IslandOpen);
        auto* path = new IslandPath("");
        path->append(LineElement::fromPoints(from, to));
        cut->appendPath(path);
    }
    cut->invalidate(true);
    RtToggle(view(), cut.get());
}

void StraightCutTool::enterPoint(const Point3& point)
{
    sendLine(RemnantCoordinates(point).c_str());
    place(point);
}

void StraightCutTool::endCommand(bool cancelled)
{
    sendText(0, DictionaryText(cancelled ? RtMsgCutCancelled : RtMsgCutDone));
    int result = 0;
    // Taken off the view while the island still exists; cut.reset() below leaves nothing to erase
    // it with.
    RtToggle(view(), cut.get());
    if (!cancelled && cut) {
        ToolNotice n(RemnantOpApplyProfile);
        // Lent for the notice only, as the island is destroyed once the view has answered.
        n.pick.position.attach(cut.get());
        result = notifyView(n);
        if (result == NotHandled)
            result = 0;
    }
    cut.reset();
    toolState = RtStateIdle;
    // As with the profile, an answer of 2 or more suppresses the prompt.
    if (result < 2)
        sendText(1, DictionaryText(RtMsgCutPrompt));
}

Point3 StraightCutTool::anchorPoint()
{
    if (!cut || !cut->path(0) || cut->path(0)->count() == 0)
        return Point3();
    return cut->path(0)->element(0)->endPoint();
}

Cursor* StraightCutTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (buttons & ButtonLeft) {
        toolState = RtStateRubber;
        enterPoint(point);
    } else if (buttons & ButtonRight) {
        endCommand(false);
    }
    return nullptr;
}

Cursor* StraightCutTool::onButtonUp(const Point3& point, int buttons, int)
{
    if ((buttons & ButtonLeft) && toolState == RtStateRubber && cut) {
        enterPoint(point);
        // The cut stays visible but no longer follows the pointer. It can be placed anew with
        // another press, or applied with the right button.
        toolState = RtStateIdle;
    }
    return nullptr;
}

Cursor* StraightCutTool::onMouseMove(const Point3& point, int)
{
    if (toolState != RtStateIdle && cut)
        place(point);
    return nullptr;
}

int StraightCutTool::paint(DrawContext* context)
{
    RtDrawXor(view(), context, cut.get());
    return cut ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// Selecting and deleting contours

IslandSelectTool::IslandSelectTool(SheetView* view, int type, int nameMessage)
    : SheetViewTool(view, type), hoverCursor(LoadToolCursor(RtHoverCursorId))
{
    toolName = RtToolName(nameMessage);
}

IslandSelectTool::~IslandSelectTool() = default;

int IslandSelectTool::activate()
{
    setViewMode(1);
    toolState = RtStateIdle;
    hovered = nullptr;
    sendText(1, DictionaryText(RtMsgSelectName));
    return 1;
}

int IslandSelectTool::deactivate()
{
    toolState = RtStateIdle;
    hovered = nullptr;
    return 1;
}

Island* IslandSelectTool::pickAt(const Point3& point)
{
    ToolNotice n(RemnantOpPick);
    n.point = point;
    notifyView(n);
    // Null when the view finds no contour at the point. The island is not owned here, so the
    // pointer is cleared whenever the tool starts or stops.
    hovered = n.pick.island();
    return hovered;
}

void IslandSelectTool::enterPoint(const Point3& point)
{
    // Picks again at the given point instead of relying on the hovered island, since a point can
    // arrive without a mouse move before it.
    if (Island* island = pickAt(point)) {
        ToolNotice n(RemnantOpToggle);
        n.pick.position.attach(island);
        notifyView(n);
    }
    sendText(1, DictionaryText(RtMsgPickNext));
}

Cursor* IslandSelectTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (buttons & ButtonLeft)
        enterPoint(point);
    else if (buttons & ButtonRight)
        endCommand(false);
    return nullptr;
}

Cursor* IslandSelectTool::onMouseMove(const Point3& point, int)
{
    // Each move asks the view afresh, so the cursor tells whether a press here would hit a
    // contour.
    return pickAt(point) ? hoverCursor.get() : defaultCursor();
}

IslandDeleteTool::IslandDeleteTool(SheetView* view) : IslandSelectTool(view, RemnantToolDelete, RtMsgDeleteName) {}

int IslandDeleteTool::activate()
{
    IslandSelectTool::activate();
    // The base class has just sent the selection prompt; this one has to come after it to replace
    // it.
    sendText(1, DictionaryText(RtMsgDeletePrompt));
    return 1;
}

void IslandDeleteTool::endCommand(bool cancelled)
{
    // Forgotten before the notice, because the deletion may destroy the island it points to.
    hovered = nullptr;
    if (!cancelled) {
        ToolNotice n(RemnantOpDelete);
        notifyView(n);
    }
    toolState = RtStateIdle;
    // The selection is cleared on cancelling too, so nothing stays marked for a later deletion.
    ToolNotice clear(RemnantOpClearSelection);
    notifyView(clear);
    sendText(1, DictionaryText(RtMsgDeletePrompt));
}

// ------------------------------------------------------------------------------------------------
// The origin

OriginTool::OriginTool(SheetView* view) : SheetViewTool(view, RemnantToolOrigin), hoverCursor(LoadToolCursor(RtHoverCursorId))
{
    toolName = RtToolName(RtMsgOriginName);
}

OriginTool::~OriginTool() = default;

void OriginTool::readOrigin()
{
    ToolNotice n(RemnantOpOriginPoint);
    // The view answers 1 when it has an origin to give; any other answer leaves the tool without a
    // mark.
    marked = notifyView(n) == 1 ? n.point : Point3(NoPoint, NoPoint);
}

int OriginTool::activate()
{
    sendText(1, DictionaryText(RtMsgOriginPrompt));
    toolState = RtStateIdle;
    readOrigin();
    RtRedraw(view());
    return 1;
}

int OriginTool::deactivate()
{
    toolState = RtStateIdle;
    RtRedraw(view());
    return 1;
}

void OriginTool::enterPoint(const Point3& point)
{
    sendLine(RemnantCoordinates(point).c_str());
    // The first toggle erases the marker at the old point, the second draws it at the new one.
    // Without an old mark the first draws nothing.
    toggleMarker();
    marked = point;
    toggleMarker();
}

void OriginTool::toggleMarker()
{
    SheetView* v = view();
    DrawContext* dc = v && v->handle() ? v->drawContext() : nullptr;
    if (!dc)
        return;
    dc->begin();
    // paint() works in XOR, so the same call both shows and removes the marker; it must run with
    // the mark unchanged between the two.
    paint(dc);
    dc->end();
}

void OriginTool::endCommand(bool cancelled)
{
    if (!cancelled && !RtIsNone(marked)) {
        const Point3 at = marked;
        ToolNotice n(RemnantOpDefineOrigin);
        n.point = at;
        if (notifyView(n) == 1) {
            String text;
            text.format("%s @ %s", "\xAB" "Origin Defined" "\xBB", RemnantCoordinates(at).c_str());
            sendLine(text.c_str());
        }
    }
    // Whatever happened above, the mark goes back to what the view now holds, so a cancelled or
    // declined point does not linger. The mark changes here without being toggled off, hence the
    // full redraw.
    readOrigin();
    RtRedraw(view());
    sendText(1, DictionaryText(RtMsgOriginPrompt));
    toolState = RtStateIdle;
}

int OriginTool::enterWord(const char* word)
{
    if (!RtSameWord(word, "c", "clear"))
        return 0;
    // The marker has to be erased while its position is still known. The clearing then reaches the
    // view at once, without waiting for the right button.
    toggleMarker();
    marked = Point3(NoPoint, NoPoint);
    ToolNotice n(RemnantOpDelete);
    notifyView(n);
    RtRedraw(view());
    return 1;
}

Point3 OriginTool::anchorPoint()
{
    return RtIsNone(marked) ? Point3() : marked;
}

Cursor* OriginTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (buttons & ButtonLeft) {
        ToolNotice n(RemnantOpSnapOuter);
        n.point = point;
        if (notifyView(n) == 1) {
            // The view has moved the point in the notice to a place it accepts; that point is
            // used, not the raw pointer position.
            enterPoint(n.point);
            pressed = n.point;
            toolState = RtStateRubber;
        } else {
            sendLine("\xAB" "Point is not Valid" "\xBB");
        }
    } else if (buttons & ButtonRight) {
        endCommand(false);
    }
    return nullptr;
}

Cursor* OriginTool::onButtonUp(const Point3& point, int buttons, int)
{
    Cursor* shown = nullptr;
    if ((buttons & ButtonLeft) && toolState == RtStateRubber) {
        ToolNotice n(RemnantOpSnapOuter);
        n.point = point;
        // A release within the tolerance of the press belongs to the same click and enters
        // nothing; a longer drag enters its end point.
        if (notifyView(n) == 1 && n.point.distanceTo(pressed) > CurrentUnits().tolerance()) {
            enterPoint(n.point);
            shown = hoverCursor.get();
        }
    }
    // The drag is over even when the release point was not accepted; the marker then stays at the
    // last position that was.
    toolState = RtStateIdle;
    return shown;
}

Cursor* OriginTool::onMouseMove(const Point3& point, int)
{
    if (toolState != RtStateRubber)
        return defaultCursor();
    ToolNotice n(RemnantOpSnapOuter);
    n.point = point;
    // Many pointer positions can snap to the same point; the marker is redrawn only when that
    // point differs from the present mark.
    if (notifyView(n) == 1 && n.point.distanceTo(marked) > 0) {
        toggleMarker();
        marked = n.point;
        toggleMarker();
    }
    return hoverCursor.get();
}

int OriginTool::paint(DrawContext* context)
{
    SheetView* v = view();
    if (!context || !v || RtIsNone(marked))
        return 0;
    // The offsets below are added after the conversion to the screen, so the marker keeps its size
    // at any zoom.
    const IntPoint at = v->transform.worldToScreen(marked);
    const ColourTable& colours = ColoursOf(GetDatabase());
    Pen pen(colours.xorPenColour("TC_SL", colours.colourByName("NC_SH")), PS_SOLID, 1);
    context->pushPen(&pen);
    const int oldRop = context->setRop2(R2_NOTXORPEN);
    // Four triangles pointing at the mark, tips 1 pixel away and bases 10 pixels away. For a mark
    // at (100,100) the first runs (99,100), (90,109), (90,91) and back to (99,100); the repeated
    // first corner closes it in three lines.
    static const int arrows[4][4][2] = {{{-1, 0}, {-10, 9}, {-10, -9}, {-1, 0}},
                                        {{1, 0}, {10, 9}, {10, -9}, {1, 0}},
                                        {{0, 1}, {-9, 10}, {9, 10}, {0, 1}},
                                        {{0, -1}, {-9, -10}, {9, -10}, {0, -1}}};
    for (const auto& arrow : arrows)
        for (int i = 0; i < 3; ++i)
            context->line(IntPoint(at.x + arrow[i][0], at.y + arrow[i][1]),
                          IntPoint(at.x + arrow[i + 1][0], at.y + arrow[i + 1][1]));
    context->setRop2(oldRop);
    context->popPen();
    return 1;
}
