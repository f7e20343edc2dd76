/*
 * Joins two islands by a link dragged from one to the other, and moves, deletes or edits an
 * existing link through a right-click menu. Idle moves keep first at the contour point and picked
 * at the link under the pointer. A left press makes first the tail of a rubber arrow whose head is
 * second, and the release asks the view to create the link. Menu commands return through
 * onMenuCommand; moving the ends only switches the state, and the next left release finishes it.
 * One class serves bridges and chains, with the tool type choosing texts and colours.
 */
#include "windows/sheets/LinkTool.h"

#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/LinkSettingsDialog.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>
#include <prsht.h>

#include <cmath>

namespace {

enum : int {
    LinkTextBridge = 1645, LinkTextChain = 1647, LinkTextMoveEnds = 12063, LinkTextDelete = 266, LinkTextProperties = 264,
    LinkTextOptions = 146
};
constexpr int LinkCrossHalf = 8;
constexpr int LinkArrowHalf = 8;
constexpr int LinkEndHalf = 4;

void LinkHourglass(DrawContext& dc, const IntPoint& at)
{
    IntPoint p[] = {{at.x - LinkCrossHalf, at.y - LinkCrossHalf}, {at.x + LinkCrossHalf, at.y + LinkCrossHalf},
                    {at.x - LinkCrossHalf, at.y + LinkCrossHalf}, {at.x + LinkCrossHalf, at.y - LinkCrossHalf},
                    {at.x - LinkCrossHalf, at.y - LinkCrossHalf}};
    dc.polyline(p, 5);
}

} // namespace

LinkTool::LinkTool(SheetView* view, int toolType)
    : SheetViewTool(view, toolType), linking(LoadToolCursor(CursorLinking))
{
    toolName = DictionaryText(toolType == ToolBridge ? LinkTextBridge : LinkTextChain);
    // The menu's commands arrive at the view, so the tool registers its handler there. The
    // destructor has to remove the same three, or the view would keep a handler for a tool that is
    // gone.
    if (view)
        for (int command : {int(CommandMoveEnds), int(CommandDelete), int(CommandProperties)})
            view->onCommand(this, &LinkTool::onMenuCommand, command);
}

LinkTool::~LinkTool()
{
    if (SheetView* v = view())
        for (int command : {int(CommandMoveEnds), int(CommandDelete), int(CommandProperties)})
            v->removeCommand(this, &LinkTool::onMenuCommand, command);
}

void LinkTool::clearAll()
{
    first.clear();
    second.clear();
    picked.clear();
}

int LinkTool::activate()
{
    deselect(-1);
    toolState = StateIdle;
    clearAll();
    return 1;
}

// The feedback is erased before the state and picks are reset, since paint needs both to repeat
// the same figures.
int LinkTool::deactivate()
{
    drawFeedback();
    toolState = StateIdle;
    clearAll();
    return 1;
}

// The pick goes in as well as out: during a rubber drag it arrives with the first pick's island
// attached. On failure its position is detached, so that this island is not mistaken for one that
// was found.
bool LinkTool::nearestOther(const Point3& point, SheetPick& pick)
{
    ToolNotice n(OpNearestPick);
    n.point = point;
    n.tolerance = pixelsToWorld(PickPixels, true);
    n.pick = pick;
    const int found = notifyView(n);
    pick = n.pick;
    if (found <= 0 || found == NotHandled) {
        pick.position.detach();
        return false;
    }
    return pick.island() != nullptr;
}

bool LinkTool::findLinkAt(const Point3& point, LinkPick& out)
{
    ToolNotice n(OpCutOrderItemAt);
    n.point = point;
    n.tolerance = pixelsToWorld(PickPixels, true);
    const int found = notifyView(n);
    out = n.link;
    return found > 0 && found != NotHandled && out.hasLink();
}

Cursor* LinkTool::onMouseMove(const Point3& point, int)
{
    if (!view())
        return nullptr;
    if (toolState == StateRubber) {
        SheetPick next;
        next.position.attach(first.island());
        nearestOther(point, next);
        if (next.differs(second)) {
            drawFeedback();
            second = next;
            drawFeedback();
        }
        return linking.get();
    }
    // Both ends follow the pointer, each on its own island. An end that was not found is skipped,
    // and one the view cannot place stays where it was.
    if (toolState == StateMoving) {
        drawFeedback();
        for (SheetPick* end : {&picked.a, &picked.b}) {
            if (!end->island())
                continue;
            ToolNotice n(OpNearestOnIsland);
            n.pick = *end;
            n.pick.point = point;
            const int put = notifyView(n);
            if (put > 0 && put != NotHandled)
                *end = n.pick;
        }
        drawFeedback();
        return linking.get();
    }
    LinkPick hover;
    findLinkAt(point, hover);
    SheetPick next;
    nearestOther(point, next);
    // Redraws only when the link or the contour point has changed, so that a still picture does
    // not flicker with each move.
    if (hover.link != picked.link || next.differs(first)) {
        drawFeedback();
        picked = hover;
        first = next;
        drawFeedback();
    }
    return defaultCursor();
}

Cursor* LinkTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (!view() || toolState != StateIdle)
        return nullptr;
    if (buttons & ButtonLeft) {
        if (!first.island())
            return defaultCursor();
        drawFeedback();
        picked.clear();
        second.clear();
        // The link starts at first, as found by the last idle move, not at the press point. Its
        // island is attached to second before the search, just as onMouseMove does for later
        // points.
        second.position.attach(first.island());
        nearestOther(point, second);
        toolState = StateRubber;
        drawFeedback();
        return linking.get();
    }
    if (!(buttons & ButtonRight))
        return nullptr;
    if (!pickLinkAt(point) || !view()->handle())
        return defaultCursor();
    const IntPoint at = view()->clientToScreen(view()->transform.worldToScreen(point));
    auto* menu = new PopupMenu(view(), at);
    menu->appendText(DictionaryText(LinkTextMoveEnds), CommandMoveEnds);
    menu->appendSeparator();
    menu->appendText(DictionaryText(LinkTextDelete), CommandDelete);
    menu->appendSeparator();
    menu->appendText(DictionaryText(LinkTextProperties), CommandProperties);
    // The chosen command reaches the view as WM_COMMAND.
    menu->track(false, 0);
    return defaultCursor();
}

// Replaces what hovering found: first is emptied too, so that only the link stays marked while the
// menu is open.
bool LinkTool::pickLinkAt(const Point3& point)
{
    drawFeedback();
    first.clear();
    picked.clear();
    const bool found = findLinkAt(point, picked);
    drawFeedback();
    return found;
}

int LinkTool::onMenuCommand(WindowMessage& m)
{
    // The menu may outlive the tool's turn.
    if (view()->currentTool() != this || !picked.hasLink())
        return 0;
    // WM_COMMAND carries the command's number in the low word of wParam.
    menuCommand(LOWORD(m.wParam));
    return 1;
}

// Moving the ends keeps picked and its marker, because onMouseMove goes on to shift them. The
// other two commands erase the marker and send the link to the view at once.
int LinkTool::menuCommand(int command)
{
    if (!picked.hasLink())
        return 0;
    if (command == CommandMoveEnds) {
        toolState = StateMoving;
        return 1;
    }
    drawFeedback();
    ToolNotice n(command == CommandDelete ? OpRemoveLead : OpFirstItemCommand);
    n.link = picked;
    // Forgotten before the view acts, because the notice already carries the pick and a deletion
    // would leave this one pointing at a link that no longer exists.
    picked.clear();
    const int answer = notifyView(n);
    view()->invalidateWorldBox(nullptr);
    return answer == NotHandled ? 0 : answer;
}

Cursor* LinkTool::onButtonUp(const Point3& point, int buttons, int)
{
    if (!view() || !(buttons & ButtonLeft))
        return nullptr;
    if (toolState == StateRubber) {
        drawFeedback();
        // A link needs two found ends on different islands; a release anywhere else creates
        // nothing.
        if (first.isValid() && second.isValid() && first.island() != second.island()) {
            openChange(DictionaryText(type() == ToolBridge ? LinkTextBridge : LinkTextChain));
            ToolNotice n(OpCreateLink);
            n.link.a = first;
            n.link.b = second;
            // The picks may point into islands the link replaces: they are forgotten before anything else.
            first.clear();
            second.clear();
            const int made = notifyView(n);
            closeChange(made > 0 && made != NotHandled);
            view()->invalidateWorldBox(nullptr);
        } else {
            drawFeedback();
        }
        toolState = StateIdle;
        first.clear();
        second.clear();
    } else if (toolState == StateMoving) {
        drawFeedback();
        if (picked.a.island() || picked.b.island()) {
            ToolNotice n(OpMove);
            n.link = picked;
            // The notice carries both new ends, so the tool's own pick can be dropped before the
            // view alters the link.
            picked.clear();
            notifyView(n);
            view()->invalidateWorldBox(nullptr);
        }
        toolState = StateIdle;
        picked.clear();
    }
    return onMouseMove(point, 0);
}

void LinkTool::drawFeedback()
{
    paint(nullptr);
}

// Draws the figures for the current state on the view's own context and returns 1 if there were
// any. Since the mode undoes itself on a second pass, drawFeedback uses this both to show and to
// erase, with the same picks and state each time.
int LinkTool::paint(DrawContext*)
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    if (!dc)
        return 0;
    const ColourTable& colours = ColoursOf(GetDatabase());
    const Colour sheetColour = colours.colourByName("NC_SH");
    Pen selection(colours.xorPenColour("TC_SL", sheetColour), PS_SOLID, 1);
    Pen linkPen(colours.xorPenColour(type() == ToolBridge ? "TW_BR" : "TW_CH", sheetColour), PS_SOLID, 1);
    dc->begin();
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    dc->pushPen(&selection);
    int drawn = 0;
    // While the ends are being moved only the link marker shows, without the contour hourglass.
    const bool withFirst = first.island() != nullptr && toolState != StateMoving;
    if (withFirst) {
        LinkHourglass(*dc, v->transform.worldToScreen(first.point));
        ++drawn;
    }
    const bool withSecond = toolState == StateRubber && second.island() != nullptr;
    if (withSecond) {
        LinkHourglass(*dc, v->transform.worldToScreen(second.point));
        ++drawn;
    }
    if (picked.hasLink()) {
        // The link marker: a small square at each end found and a line between them.
        IntPoint ends[2];
        int count = 0;
        for (const SheetPick* end : {&picked.a, &picked.b})
            if (end->island())
                ends[count++] = v->transform.worldToScreen(end->point);
        for (int i = 0; i < count; ++i) {
            IntPoint sq[] = {{ends[i].x - LinkEndHalf, ends[i].y - LinkEndHalf}, {ends[i].x + LinkEndHalf, ends[i].y - LinkEndHalf},
                             {ends[i].x + LinkEndHalf, ends[i].y + LinkEndHalf}, {ends[i].x - LinkEndHalf, ends[i].y + LinkEndHalf},
                             {ends[i].x - LinkEndHalf, ends[i].y - LinkEndHalf}};
            dc->polyline(sq, 5);
        }
        // A link with just one end found gets its square but no line.
        if (count == 2)
            dc->line(ends[0], ends[1]);
        ++drawn;
    }
    dc->popPen();
    if (withFirst && withSecond) {
        // The rubber arrow from the first pick to the second.
        const IntPoint a = v->transform.worldToScreen(first.point);
        const IntPoint b = v->transform.worldToScreen(second.point);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // Guards the division when both picks fall on the same pixel.
        if (length > 0.01) {
            const IntPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
            // A vector across the arrow, 8 pixels long, gives the base of the head. From (0, 0) to
            // (100, 0) the middle is (50, 0) and the offset (0, 8), so the head runs (100, 0),
            // (50, 8), (50, -8) and back.
            const int ox = int(std::lround(-dy / length * LinkArrowHalf)), oy = int(std::lround(dx / length * LinkArrowHalf));
            dc->pushPen(&linkPen);
            dc->line(a, middle);
            IntPoint head[] = {b, {middle.x + ox, middle.y + oy}, {middle.x - ox, middle.y - oy}, b};
            dc->polyline(head, 4);
            dc->popPen();
        }
    }
    dc->setRop2(oldRop);
    dc->end();
    return drawn > 0 ? 1 : 0;
}

int LinkTool::showOptions()
{
    if (!view())
        return 0;
    // The set-up's defaults that new links are made with.
    ::Setup& setup = GetDatabase().setup();
    // Settings that are absent or of another class become null. The page opens with whichever of
    // the two there is, and without both there is nothing to edit.
    auto* chain = dynamic_cast<ChainSettings*>(setup.chainSettings);
    auto* bridge = dynamic_cast<BridgeSettings*>(setup.bridgeSettings);
    if (!chain && !bridge)
        return 0;
    PropertySheet sheet(view(), DictionaryText(LinkTextOptions), PSH_NOAPPLYNOW, false);
    sheet.addPage(new LinkSettingsDialog(&sheet, chain, bridge));
    sheet.run(1);
    if (!sheet.allAccepted())
        return 0;
    // A user without the right to change tables still gets 1 for an accepted sheet, but the set-up
    // is not saved.
    if (UserHasRights(RightChangeTables))
        setup.save();
    return 1;
}
