#include "windows/sheets/LeadTool.h"

#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "windows/sheets/RepeatDialog.h"
#include "windows/sheets/SheetView.h"

namespace {

enum : int { TextLeadToolName = 4080, TextLeadStep = 2919 };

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
    if (toolState == StateDragging)
        closeChange(false);
    toolState = StateIdle;
    clearPicks();
    return 1;
}

bool LeadTool::nearestPick(const Point3& point, int pixels, SheetPick& out)
{
    ToolNotice n(OpNearestPick);
    n.point = point;
    n.tolerance = pixelsToWorld(pixels, true);
    const int found = notifyView(n);
    out = n.pick;
    return found > 0 && found != NotHandled && out.island();
}

int LeadTool::leadAt(const SheetPick& pick)
{
    ToolNotice n(OpCutOrderItemAt);
    n.pick = pick;
    n.tolerance = pixelsToWorld(PickPixels, true);
    const int index = notifyView(n);
    return index == NotHandled ? -1 : index;
}

int LeadTool::placeLead(const SheetPick& pick, bool final)
{
    ToolNotice n(OpPlaceLead);
    n.pick = pick;
    n.value = length;
    n.index = final ? 1 : 0;
    const int answer = notifyView(n);
    return answer == NotHandled ? 0 : answer;
}

bool LeadTool::onPickedIsland(const SheetPick& pick) const
{
    return pick.island() && pick.island() == hovered.island();
}

Cursor* LeadTool::onButtonDown(const Point3& point, int buttons, int keys)
{
    if (!(buttons & ButtonLeft) || toolState != StateIdle || !view())
        return nullptr;
    if (!nearestPick(point, PickPixels, hovered)) {
        hovered.clear();
        return defaultCursor();
    }
    if (keys & ToolKeyCtrl) {
        hovered.clear();
        return defaultCursor();
    }
    pickedLead = leadAt(hovered);
    openChange(DictionaryText(TextLeadStep));
    if (!placeLead(hovered, false)) {
        closeChange(false);
        clearPicks();
        return defaultCursor();
    }
    toolState = StateDragging;
    target = hovered;
    return overLead.get();
}

Cursor* LeadTool::onMouseMove(const Point3& point, int)
{
    if (toolState == StateDragging) {
        SheetPick moved;
        nearestPick(point, DragPixels, moved);
        if (moved.differs(target))
            target = moved;
        if (onPickedIsland(target)) {
            const int there = leadAt(target);
            if ((there == pickedLead || there == -1) && placeLead(target, false))
                return overLead.get();
        }
        return noTarget.get();
    }
    SheetPick under;
    if (nearestPick(point, PickPixels, under) && leadAt(under) >= 0)
        return overLead.get();
    return defaultCursor();
}

Cursor* LeadTool::onButtonUp(const Point3& point, int buttons, int)
{
    if (toolState != StateDragging || !(buttons & ButtonLeft))
        return onMouseMove(point, 0);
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

int LeadTool::showOptions()
{
    if (!view())
        return 0;
    double value = length;
    LeadDialog dialog(view(), &value, nullptr, nullptr);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    length = value;
    return 1;
}
