// The frame's bars: docking rows on its four sides, floating windows, dragging bars between them, and the
// bar layout that remembers where each bar lives. The bars themselves belong to the controls layer and are
// reached through TheFrameBarHooks.

#include "framework/CommandEntryList.h"
#include "framework/Dialog.h"
#include "framework/FrameWindow.h"
#include "framework/LayoutRule.h"

#include <windows.h>

namespace {

// True only when every callback is set, so the methods that check this first can call any of them
// without testing it singly.
bool hooksInstalled()
{
    const FrameBarHooks& h = TheFrameBarHooks();
    return h.createDockBar && h.createFloatingBar && h.moveFloatingBar && h.fitFloatingBar && h.hostBar &&
           h.releaseBar && h.indexOfBar && h.barCount && h.barIdAt && h.barAt && h.dockBarThickness &&
           h.hideBar && h.showBar;
}

// Where a new dock bar goes among the frame's children, as preferences tried in order: next to an existing
// dock bar of a side (after it or before it). The result is always top, left, right, bottom: the top bar
// spans the width, the side bars the height below it, the bottom bar the width between them.
struct DockNeighbour {
    // The side is one of the Dock constants, numbered from 1, so tables and dockBars are indexed
    // with side - 1.
    int side;
    // True puts the new bar just behind the neighbour in the child order, false in the neighbour's
    // own place, pushing it back.
    bool after;
};
// The rows must stay in the order of the Dock constants. For a new right bar, an existing left bar
// puts it after that; failing that it goes after the top bar, and failing that before the bottom
// one.
const DockNeighbour DockOrder[4][3] = {
    {{DockTop, true}, {DockRight, false}, {DockBottom, false}},  // left
    {{DockLeft, false}, {DockRight, false}, {DockBottom, false}}, // top
    {{DockLeft, true}, {DockTop, true}, {DockBottom, false}},    // right
    {{DockRight, true}, {DockTop, true}, {DockLeft, true}},      // bottom
};

// The edge zones in which a dropped bar docks: 12 dialog units wide on the left and right, high on the top
// and bottom.
IntPoint edgeZone()
{
    // Dialog units follow the dialog font, so the zone is converted to pixels on each call and its
    // width and height can differ.
    const IntPair pixels = IntPair(12, 12).inPixels();
    return IntPoint(pixels.x, pixels.y);
}

IntRect grown(const IntRect& r, int dx, int dy)
{
    return IntRect(r.left - dx, r.top - dy, r.right + dx, r.bottom + dy);
}

} // namespace

void FrameWindow::placeDockBar(Window* dock, int side)
{
    // The dock is moved out of the way first, so that it does not count among the positions worked
    // out below.
    moveChild(dock, -1);
    int index = 0;
    // By default after the status bars that lead the children.
    while (index < children().count() && children().at(index)->kind() == KindStatusBar)
        ++index;
    for (const DockNeighbour& n : DockOrder[side - 1]) {
        Window* neighbour = dockBars[n.side - 1];
        const int at = neighbour ? children().indexOf(neighbour) : -1;
        // A dock bar that is recorded but not among the children is passed over, and the next
        // preference is tried.
        if (at >= 0) {
            index = n.after ? at + 1 : at;
            break;
        }
    }
    moveChild(dock, index);
}

// Makes the side's dock bar on first use and hands back the same one afterwards. If creation fails
// the slot stays null, so a later call tries again.
Window* FrameWindow::ensureDockBar(int side)
{
    if (side < DockLeft || side > DockBottom || !hooksInstalled())
        return nullptr;
    if (!dockBars[side - 1]) {
        Window* dock = TheFrameBarHooks().createDockBar(this, side);
        if (!dock)
            return nullptr;
        dockBars[side - 1] = dock;
        placeDockBar(dock, side);
    }
    return dockBars[side - 1];
}

// Moves a bar into its new host while hidden, so it is not seen halfway. Callers release it from
// its old host first.
void FrameWindow::hostBarIn(Window* host, Window* bar, int id)
{
    const FrameBarHooks& hooks = TheFrameBarHooks();
    hooks.hideBar(bar);
    bar->setParent(host, false, true);
    // The bar gets a fresh layout rule, so placement from the previous host does not carry over.
    bar->setLayoutRule(new LayoutRule(), false, false);
    hooks.hostBar(host, bar, id);
    hooks.showBar(bar);
}

// Finds the dock bar or floating window that holds the bar, docks first. side may be null and is
// written only on success, so callers set it to 0 beforehand.
Window* FrameWindow::hostOf(int id, int* side) const
{
    if (!hooksInstalled())
        return nullptr;
    const FrameBarHooks& hooks = TheFrameBarHooks();
    for (int s = DockLeft; s <= DockBottom; ++s) {
        Window* dock = dockBars[s - 1];
        if (dock && hooks.indexOfBar(dock, id) >= 0) {
            if (side)
                *side = s;
            return dock;
        }
    }
    for (Window* floating : floatingBars) {
        if (hooks.indexOfBar(floating, id) >= 0) {
            if (side)
                *side = BarFloating;
            return floating;
        }
    }
    return nullptr;
}

Window* FrameWindow::dockBar(int side, Window* bar, int id)
{
    if (!bar || side < DockLeft || side > DockBottom || !hooksInstalled())
        return nullptr;
    // A bar has one host at a time, so it leaves the old one before joining the new; the old host
    // may be this same dock.
    removeBar(id);
    Window* dock = ensureDockBar(side);
    if (!dock)
        return nullptr;
    hostBarIn(dock, bar, id);
    dock->show(SW_SHOW);
    // The dock may have just appeared or changed thickness, so the frame's children are laid out
    // again.
    layoutRule()->rearrange();
    return dock;
}

Window* FrameWindow::floatBar(const IntPoint& screenPoint, Window* bar, int id)
{
    if (!bar || !hooksInstalled())
        return nullptr;
    const FrameBarHooks& hooks = TheFrameBarHooks();
    // Releasing comes before the search below, so a floating window that held only this bar counts
    // as empty and can be reused for it.
    removeBar(id);
    // An empty floating window is reused before a new one is made.
    Window* floating = nullptr;
    for (Window* candidate : floatingBars) {
        if (hooks.barCount(candidate) == 0) {
            floating = candidate;
            hooks.moveFloatingBar(floating, screenPoint);
            break;
        }
    }
    if (!floating) {
        floating = hooks.createFloatingBar(this, screenPoint);
        if (!floating)
            return nullptr;
        floatingBars.insertAt(floating, -1);
    }
    // The first bar names the window. This must come before hosting, after which the count is no
    // longer zero.
    if (hooks.barCount(floating) == 0)
        floating->setText(bar->title().c_str());
    hostBarIn(floating, bar, id);
    // Shown without activation, so the keyboard focus stays where it was.
    floating->show(SW_SHOWNOACTIVATE);
    return floating;
}

int FrameWindow::removeBar(int id)
{
    Window* host = hostOf(id, nullptr);
    if (!host)
        return 0;
    // Only takes the bar out of its host. It is neither hidden nor deleted here, and an emptied
    // host stays in place for reuse.
    TheFrameBarHooks().releaseBar(host, id);
    return 1;
}

int FrameWindow::dockSideOf(int id) const
{
    int side = 0;
    // 0 means the bar has no host. A floating bar gives BarFloating, so a non-zero answer does not
    // by itself mean docked.
    return hostOf(id, &side) ? side : 0;
}

int FrameWindow::floatingIndexOf(int id) const
{
    int side = 0;
    Window* host = hostOf(id, &side);
    // A docked bar gives -1, just like one without a host.
    return host && side == BarFloating ? floatingBars.indexOf(host) : -1;
}

// Handles a bar dropped at a screen point: works out a target side, else decides between staying
// and floating, then moves the bar and updates its layout entry. Answers 1 when it acted on the
// drop, 0 when the bar stays.
int FrameWindow::moveBar(int id, const IntPoint& screenPoint)
{
    int ownSide = 0;
    Window* host = hostOf(id, &ownSide);
    if (!host || !handle())
        return 0;
    const FrameBarHooks& hooks = TheFrameBarHooks();
    Window* bar = hooks.barAt(host, hooks.indexOfBar(host, id));
    if (!bar)
        return 0;
    // The high bit, which makes the value negative, means the key is down. Shift turns docking
    // off, so a docked bar floats wherever it is dropped.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool floating = ownSide == BarFloating;
    IntRect client;
    clientRect(client);
    const IntPoint p = screenToClient(screenPoint);
    const IntPoint zone = edgeZone();

    int target = 0;
    if (!shift) {
        // Over another side's visible dock bar.
        for (int s = DockLeft; s <= DockBottom && !target; ++s) {
            Window* dock = dockBars[s - 1];
            // The bar's own dock is skipped, so that dropping it there can still count as near
            // another edge.
            if (!dock || s == ownSide || !dock->isVisible() || !dock->handle())
                continue;
            IntRect r;
            dock->clientRect(r);
            const IntPoint local = dock->screenToClient(screenPoint);
            if (r.containsPoint(local))
                target = s;
        }
        // In the edge zone of a side of the client area.
        const IntRect zones[4] = {
            IntRect(client.left, client.top, client.left + zone.x, client.bottom),
            IntRect(client.left, client.top, client.right, client.top + zone.y),
            IntRect(client.right - zone.x, client.top, client.right, client.bottom),
            IntRect(client.left, client.bottom - zone.y, client.right, client.bottom),
        };
        // Corner points lie in two zones and the lower side number wins: with zones of 12 pixels,
        // (5, 5) is in both left and top and docks left.
        for (int s = DockLeft; s <= DockBottom && !target; ++s)
            if (zones[s - 1].containsPoint(p))
                target = s;
    }
    if (target != 0 && target == ownSide)
        return 0;
    if (!target) {
        // A bar that already floats and hit no side has nothing to change here.
        if (floating)
            return 0;
        // A docked bar dropped near the frame's edges, short of the inner area, stays where it is.
        auto thicknessOf = [&](int s) {
            Window* dock = dockBars[s - 1];
            return dock && dock->isVisible() ? hooks.dockBarThickness(dock) : 0;
        };
        // Leaves out the visible dock bars and one more zone on each side. With a left bar 30
        // thick and a zone of 12, inner starts 42 from the client's left edge, so a drop at 40
        // leaves the bar docked.
        const IntRect inner(client.left + thicknessOf(DockLeft) + zone.x, client.top + thicknessOf(DockTop) + zone.y,
                            client.right - thicknessOf(DockRight) - zone.x,
                            client.bottom - thicknessOf(DockBottom) - zone.y);
        if (!shift && grown(client, zone.x, zone.y).containsPoint(p) && !inner.containsPoint(p))
            return 0;
    }

    CommandEntry* entry = layoutOfBars ? layoutOfBars->find(id) : nullptr;
    // The floating rectangle must be read before dockBar releases the bar from its window; it
    // gives the size for the next time the bar floats.
    if (floating && entry)
        recordPlacement(*entry);
    if (target) {
        dockBar(target, bar, id);
        if (entry) {
            entry->side = target;
            entry->visible = 1;
        }
        return 1;
    }
    Window* window = floatBar(screenPoint, bar, id);
    if (entry) {
        // Only the remembered size is restored; the position is the drop point. An empty rectangle
        // means no size is known and leaves the window as it is.
        if (window && entry->floatRect.width() > 0 && entry->floatRect.height() > 0)
            hooks.fitFloatingBar(window, IntPoint(entry->floatRect.width(), entry->floatRect.height()));
        entry->side = BarFloating;
        entry->visible = 1;
    }
    return 1;
}

// ---- The bar layout

CommandEntryList* FrameWindow::setBarLayout(CommandEntryList* layout)
{
    // Only swaps the pointer: no bar is moved and the old list is handed back undeleted.
    // replaceBarLayout is the one that also moves the bars.
    CommandEntryList* previous = layoutOfBars;
    layoutOfBars = layout;
    return previous;
}

IntRect FrameWindow::floatingRectInClient(Window* floating)
{
    IntRect r;
    floating->windowRect(r);
    // Kept relative to the client area, so a saved position follows the frame when it moves.
    // placeEntry converts it back to the screen.
    const IntPoint a = screenToClient(r.topLeft());
    const IntPoint b = screenToClient(r.bottomRight());
    return IntRect(a.x, a.y, b.x, b.y);
}

void FrameWindow::recordPlacement(CommandEntry& entry)
{
    int side = 0;
    Window* host = hostOf(entry.id, &side);
    // Without a host the entry stays untouched and so keeps the last known place.
    if (!host)
        return;
    entry.visible = 1;
    entry.side = side;
    // Only the part that applies is written: docking keeps the old floating rectangle, and
    // floating keeps the old order.
    if (side != BarFloating)
        entry.order = TheFrameBarHooks().indexOfBar(host, entry.id);
    else
        entry.floatRect = floatingRectInClient(host);
}

int FrameWindow::saveBarLayout()
{
    if (!layoutOfBars)
        return 0;
    int recorded = 0;
    for (int i = 0; i < layoutOfBars->count(); ++i) {
        CommandEntry& entry = *layoutOfBars->at(i);
        // Bars without a host are neither changed nor counted, so their entries keep the visible
        // flag they had.
        if (hostOf(entry.id, nullptr)) {
            recordPlacement(entry);
            ++recorded;
        }
    }
    return recorded;
}

void FrameWindow::placeEntry(CommandEntry& entry)
{
    if (!entry.bar)
        return;
    // An entry whose side is neither a dock side nor BarFloating is not placed at all.
    if (entry.side >= DockLeft && entry.side <= DockBottom) {
        dockBar(entry.side, entry.bar, entry.id);
        return;
    }
    if (entry.side != BarFloating)
        return;
    Window* floating = floatBar(clientToScreen(entry.floatRect.topLeft()), entry.bar, entry.id);
    if (floating && entry.floatRect.width() > 0 && entry.floatRect.height() > 0)
        TheFrameBarHooks().fitFloatingBar(floating, IntPoint(entry.floatRect.width(), entry.floatRect.height()));
}

void FrameWindow::applyBarLayout()
{
    if (!layoutOfBars || !hooksInstalled())
        return;
    // Bars are hosted in list order, so the list must be sorted before any is placed.
    layoutOfBars->sort();
    for (int i = 0; i < layoutOfBars->count(); ++i) {
        CommandEntry& entry = *layoutOfBars->at(i);
        if (entry.visible) {
            // A visible bar that already has a host is taken out and hosted again, so applying a
            // layout twice rebuilds the arrangement.
            placeEntry(entry);
        } else if (removeBar(entry.id) && entry.bar) {
            TheFrameBarHooks().hideBar(entry.bar);
        }
    }
}

// Order matters: the old layout is saved while its bars still have hosts, then those bars are
// taken off, and only then does the new list take effect. The old list is not deleted. A null
// layout just clears the bars of the old one.
void FrameWindow::replaceBarLayout(CommandEntryList* layout, bool saveFirst)
{
    if (saveFirst)
        saveBarLayout();
    if (layoutOfBars && hooksInstalled()) {
        for (int i = 0; i < layoutOfBars->count(); ++i) {
            CommandEntry& entry = *layoutOfBars->at(i);
            if (removeBar(entry.id) && entry.bar)
                TheFrameBarHooks().hideBar(entry.bar);
        }
    }
    layoutOfBars = layout;
    applyBarLayout();
}

bool FrameWindow::isBarShown(int id) const
{
    // The layout's flag has the last word for a listed bar; only unlisted ones are judged by
    // whether they have a host.
    if (const CommandEntry* entry = layoutOfBars ? layoutOfBars->find(id) : nullptr)
        return entry->visible != 0;
    return hostOf(id, nullptr) != nullptr;
}

void FrameWindow::hideBar(int id)
{
    if (!hooksInstalled())
        return;
    auto hideOne = [&](int barId, Window* bar, CommandEntry* entry) {
        // Recording needs the host, so it comes before removal. It also sets visible to 1, so the
        // flag is cleared last.
        if (entry)
            recordPlacement(*entry);
        if (removeBar(barId) && bar)
            TheFrameBarHooks().hideBar(bar);
        if (entry)
            entry->visible = 0;
    };
    // An id of -1 stands for all bars of the layout. A single bar can be hidden without an entry;
    // it is then fetched from its host.
    if (id != -1) {
        int side = 0;
        Window* host = hostOf(id, &side);
        CommandEntry* entry = layoutOfBars ? layoutOfBars->find(id) : nullptr;
        Window* bar = entry ? entry->bar
                            : host ? TheFrameBarHooks().barAt(host, TheFrameBarHooks().indexOfBar(host, id)) : nullptr;
        hideOne(id, bar, entry);
        return;
    }
    if (!layoutOfBars)
        return;
    // Every place is recorded before any bar leaves, so that the band positions are the ones on screen.
    for (int i = 0; i < layoutOfBars->count(); ++i)
        if (layoutOfBars->at(i)->visible)
            recordPlacement(*layoutOfBars->at(i));
    // Of two bars at positions 0 and 1, removing the first before recording the second would have
    // stored 0 for both, hence the separate loop.
    for (int i = 0; i < layoutOfBars->count(); ++i) {
        CommandEntry* entry = layoutOfBars->at(i);
        if (!entry->visible)
            continue;
        if (removeBar(entry->id) && entry->bar)
            TheFrameBarHooks().hideBar(entry->bar);
        entry->visible = 0;
    }
}

void FrameWindow::showBar(int id)
{
    if (!layoutOfBars || !hooksInstalled())
        return;
    if (id != -1) {
        // A bar without an entry cannot be shown, since both its window and its place come from
        // the layout.
        if (CommandEntry* entry = layoutOfBars->find(id)) {
            entry->visible = 1;
            placeEntry(*entry);
        }
        return;
    }
    layoutOfBars->sort();
    for (int i = 0; i < layoutOfBars->count(); ++i) {
        CommandEntry& entry = *layoutOfBars->at(i);
        entry.visible = 1;
        placeEntry(entry);
    }
}

void FrameWindow::showFloatingWindows(int command)
{
    if (!hooksInstalled())
        return;
    // Empty windows, kept for reuse by floatBar, are left alone so they do not appear without
    // content.
    for (Window* floating : floatingBars)
        if (TheFrameBarHooks().barCount(floating) > 0)
            floating->show(command);
}

void FrameWindow::hideFloatingBars()
{
    // Only the windows disappear: the bars keep their hosts and layout flags, so isBarShown gives
    // the same answer as before.
    showFloatingWindows(SW_HIDE);
}

void FrameWindow::showFloatingBars()
{
    showFloatingWindows(SW_SHOWNOACTIVATE);
}
