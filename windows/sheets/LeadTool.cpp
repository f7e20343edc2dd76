/*
 * Turns presses and drags on contours into lead placements that the view carries out. A press
 * picks a contour point and has placeLead try a lead there; moves repeat the trial at other points
 * of the same island and show the result, and the release places the lead for good. The change
 * opened at the press is closed at a refusal, at the release or on deactivation. A press beside
 * the contours starts a rubber box instead. What paint draws depends on toolState, hovered and
 * preview, so a figure is erased before these change.
 */
#include "windows/sheets/LeadTool.h"

#include "foundation/Dictionary.h"
#include "database/Database.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/IslandPath.h"
#include "tables/machines/ColourTable.h"
#include "windows/sheets/RepeatDialog.h"
#include "windows/sheets/SheetView.h"

namespace {

enum : int { TextLeadToolName = 4080, TextLeadStep = 2919, TextLeadSettings = 3891 };
constexpr int LeadHourglassHalf = 8;

} // namespace

LeadTool::LeadTool(SheetView* view)
    : SheetViewTool(view, ToolLead), overLead(LoadToolCursor(CursorOverLead)), noTarget(LoadToolCursor(CursorNoTarget))
{
    toolName = DictionaryText(TextLeadToolName);
}

LeadTool::~LeadTool() = default;

void LeadTool::clearPicks()
{
    hovered.clear();
    target.clear();
    pickedLead = -1;
}

int LeadTool::activate()
{
    setViewMode(1);
    toolState = StateIdle;
    clearPicks();
    return 1;
}

int LeadTool::deactivate()
{
    // Comes first because paint chooses its figure by toolState and needs the preview still there
    // to draw it a second time.
    drawHover();
    preview.reset();
    if (toolState == StateDragging)
        closeChange(false);
    if (toolState == StateBox && view()) {
        view()->drawRubberBox();
        view()->resetRubberBox();
    }
    toolState = StateIdle;
    clearPicks();
    return 1;
}

// The notice's pick is copied to out even when nothing is found, so callers clear it on false or
// test its island themselves.
bool LeadTool::nearestPick(const Point3& point, int pixels, SheetPick& out)
{
    ToolNotice n(OpNearestPick);
    n.point = point;
    n.tolerance = pixelsToWorld(pixels, true);
    const int found = notifyView(n);
    out = n.pick;
    return found > 0 && found != NotHandled && out.island();
}

// The view's index of the lead at the pick. Callers take -1 as a free place and 0 or more as an
// existing lead.
int LeadTool::leadAt(const SheetPick& pick)
{
    ToolNotice n(OpCutOrderItemAt);
    n.pick = pick;
    n.tolerance = pixelsToWorld(PickPixels, true);
    const int index = notifyView(n);
    return index == NotHandled ? -1 : index;
}

// Sends the same notice for a trial and for the real placement, told apart by its index field.
// Only a trial touches preview, which becomes null when the view refuses.
int LeadTool::placeLead(const SheetPick& pick, bool final)
{
    ToolNotice n(OpPlaceLead);
    n.pick = pick;
    n.value = length;
    n.index = final ? 1 : 0;
    const int answer = notifyView(n);
    if (!final)
        preview = answer > 0 && answer != NotHandled ? n.lead : nullptr;
    return answer == NotHandled ? 0 : answer;
}

// The first test keeps two empty picks from counting as the same island.
bool LeadTool::onPickedIsland(const SheetPick& pick) const
{
    return pick.island() && pick.island() == hovered.island();
}

Cursor* LeadTool::onButtonDown(const Point3& point, int buttons, int keys)
{
    if (!(buttons & ButtonLeft) || toolState != StateIdle || !view())
        return nullptr;
    // Erases the hourglass while hovered still holds its place; the search on the next line
    // overwrites it.
    drawHover();
    if (!nearestPick(point, PickPixels, hovered)) {
        // Beside every island: a rubber box of islands.
        hovered.clear();
        toolState = StateBox;
        view()->startRubberBox(point);
        view()->drawRubberBox();
        return defaultCursor();
    }
    // With Ctrl the press only selects, or toggles with Alt, and no drag begins. A press beside
    // the contours never gets here, so it starts a box even with Ctrl held.
    if (keys & ToolKeyCtrl) {
        ToolNotice n((keys & ToolKeyAlt) ? OpToggle : OpSelect);
        n.pick = hovered;
        notifyView(n);
        hovered.clear();
        return defaultCursor();
    }
    pickedLead = leadAt(hovered);
    openChange(DictionaryText(TextLeadStep));
    if (!placeLead(hovered, false)) {
        preview.reset();
        closeChange(false);
        clearPicks();
        return defaultCursor();
    }
    // The state has to change before drawHover, which would otherwise draw the hourglass again
    // instead of the preview.
    toolState = StateDragging;
    target = hovered;
    drawHover();
    return overLead.get();
}

Cursor* LeadTool::onMouseMove(const Point3& point, int)
{
    if (toolState == StateBox) {
        view()->moveRubberBox(point, true);
        return defaultCursor();
    }
    if (toolState == StateDragging) {
        SheetPick moved;
        nearestPick(point, DragPixels, moved);
        if (!moved.differs(target))
            return preview ? overLead.get() : noTarget.get();
        // The lead the drag would make follows the pointer in XOR: off where it was, on where it goes.
        drawHover();
        preview.reset();
        target = moved;
        if (onPickedIsland(target)) {
            const int there = leadAt(target);
            // A lead may go to a free place or back onto itself, but not onto another lead. With
            // pickedLead 4, answers of 4 and -1 are accepted and 7 is not; a drag from bare
            // contour (-1) accepts free places only.
            if ((there == pickedLead || there == -1) && placeLead(target, false)) {
                drawHover();
                return overLead.get();
            }
        }
        preview.reset();
        return noTarget.get();
    }
    SheetPick under;
    const bool onElement = nearestPick(point, PickPixels, under);
    if (!onElement)
        under.clear();
    if (under.differs(hovered)) {
        drawHover();
        hovered = under;
        drawHover();
    }
    if (onElement && leadAt(under) >= 0)
        return overLead.get();
    return defaultCursor();
}

Cursor* LeadTool::onButtonUp(const Point3& point, int buttons, int keys)
{
    // The notice goes out while the view still holds the box, hence the reset comes after it. An
    // empty box, such as a plain click leaves, selects nothing.
    if (toolState == StateBox && (buttons & ButtonLeft)) {
        view()->drawRubberBox();
        if (!view()->rubberBox().isEmpty()) {
            ToolNotice n((keys & ToolKeyAlt) ? OpToggleInBox : OpSelectInBox);
            notifyView(n);
        }
        view()->resetRubberBox();
        toolState = StateIdle;
        return defaultCursor();
    }
    if (toolState == StateIdle && (buttons & ButtonRight)) {
        // The lead settings of the selected islands.
        openChange(DictionaryText(TextLeadSettings));
        ToolNotice n(OpFirstItemCommand);
        const int applied = notifyView(n);
        closeChange(applied > 0 && applied != NotHandled);
        if (applied > 0 && applied != NotHandled)
            view()->invalidateWorldBox(nullptr);
        return defaultCursor();
    }
    if (toolState != StateDragging || !(buttons & ButtonLeft))
        return onMouseMove(point, 0);
    drawHover();
    preview.reset();
    // The target is searched again at the release point, which may differ from that of the last
    // move, and has to pass the same tests as during the drag.
    nearestPick(point, DragPixels, target);
    bool changed = false;
    // Only onto a point of the same island. The island keeps one lead record, so the lead placed there
    // takes the place of the one picked, and a refused placement leaves the old one as it was.
    if (onPickedIsland(target)) {
        const int there = leadAt(target);
        if (there == pickedLead || there == -1)
            changed = placeLead(target, true) > 0;
    }
    closeChange(changed);
    if (changed)
        view()->invalidateWorldBox(nullptr);
    toolState = StateIdle;
    clearPicks();
    return defaultCursor();
}

void LeadTool::drawHover()
{
    paint(nullptr);
}

// Draws on the view's own context, not the one passed in. A drag shows only the preview, and
// nothing where no lead may go; in the other states the hourglass marks hovered.
int LeadTool::paint(DrawContext*)
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    if (!dc)
        return 0;
    const ColourTable& colours = ColoursOf(GetDatabase());
    const Colour xorColour = colours.xorPenColour("TC_SL", colours.colourByName("NC_SH"));
    if (toolState == StateDragging) {
        if (!preview)
            return 0;
        Pen wide(xorColour, PS_SOLID, 3);
        dc->begin();
        dc->pushPen(&wide);
        const int oldRop = dc->setRop2(R2_NOTXORPEN);
        preview->drawElements(v->transform, nullptr, nullptr);
        dc->setRop2(oldRop);
        dc->popPen();
        dc->end();
        return 1;
    }
    if (!hovered.island())
        return 0;
    Pen pen(xorColour, PS_SOLID, 1);
    const IntPoint at = v->transform.worldToScreen(hovered.point);
    const int h = LeadHourglassHalf;
    // One closed stroke makes the two diagonals and the top and bottom sides. Around (100, 100) it
    // runs (92, 92), (108, 108), (92, 108), (108, 92), (92, 92).
    IntPoint p[] = {{at.x - h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}, {at.x + h, at.y - h}, {at.x - h, at.y - h}};
    dc->begin();
    dc->pushPen(&pen);
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    dc->polyline(p, 5);
    dc->setRop2(oldRop);
    dc->popPen();
    dc->end();
    return 1;
}

int LeadTool::showOptions()
{
    if (!view())
        return 0;
    // The dialog edits a copy, so cancelling leaves length as it was.
    double value = length;
    LeadDialog dialog(view(), &value, nullptr, nullptr);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    length = value;
    return 1;
}
