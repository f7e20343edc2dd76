#include "controls/ToolBarHost.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

double SplitPercentage(double percentage, int side, int distance, const IntRect& area)
{
    const bool across = side == DockLeft || side == DockRight;
    const double extent = across ? area.width() : area.height();
    if (distance == 0 || extent == 0)
        return percentage;
    const double moved = distance / extent * 100.0;
    return side == DockLeft || side == DockTop ? percentage + moved : percentage - moved;
}

int ClampSplitPosition(int coordinate, int thickness, int extent)
{
    const int low = thickness / 2 + 1;
    const int high = extent - thickness / 2 - 2;
    if (coordinate > high)
        coordinate = high;
    if (coordinate < low)
        coordinate = low;
    return coordinate;
}

ToolBarHost::ToolBarHost(Window* parent, Window* neighbourWindow, double* shared, int barThickness)
    : WindowGroup(parent, new DockLayoutRule(DockLeft, 0)), neighbour(neighbourWindow), thickness(barThickness),
      share(shared)
{
    host = ancestorWithHandle();
    if (host) {
        host->addHandler(this, &ToolBarHost::onHostMouseMove, WM_MOUSEMOVE);
        host->addHandler(this, &ToolBarHost::onHostButtonDown, WM_LBUTTONDOWN);
        host->addHandler(this, &ToolBarHost::onHostButtonUp, WM_LBUTTONUP);
    }
    if (share)
        relink();
}

ToolBarHost::~ToolBarHost()
{
    if (host) {
        host->removeHandler(this, &ToolBarHost::onHostMouseMove, WM_MOUSEMOVE);
        host->removeHandler(this, &ToolBarHost::onHostButtonDown, WM_LBUTTONDOWN);
        host->removeHandler(this, &ToolBarHost::onHostButtonUp, WM_LBUTTONUP);
    }
}

void ToolBarHost::link()
{
    auto* rule = neighbour ? dynamic_cast<ProportionalDockLayoutRule*>(neighbour->layoutRule()) : nullptr;
    if (!rule)
        return;
    vertical = rule->side() == DockLeft || rule->side() == DockRight ? 1 : 0;
    setLayoutRule(new DockLayoutRule(rule->side(), thickness), false, false);
    if (share)
        rule->setPercentage(*share);
}

void ToolBarHost::relink()
{
    link();
    if (host && host->layoutRule())
        host->layoutRule()->arrange();
}

void ToolBarHost::applyDrag(int distance, const IntRect& area)
{
    auto* rule = neighbour ? dynamic_cast<ProportionalDockLayoutRule*>(neighbour->layoutRule()) : nullptr;
    if (!rule)
        return;
    const double next = SplitPercentage(rule->percentage(), rule->side(), distance, area);
    if (next == rule->percentage())
        return;
    rule->setPercentage(next);
    if (share)
        *share = next;
}

IntRect ToolBarHost::barRect()
{
    IntRect r;
    clientRect(r);
    return r;
}

void ToolBarHost::setSizingCursor()
{
    SetCursor(LoadCursorA(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS));
}

void ToolBarHost::drawTracking(const IntRect& old, const IntRect& next)
{
    if (old.equals(next))
        return;
    DrawContext screen;
    screen.begin();
    screen.setRop2(R2_NOTXORPEN);
    const Colour face = SystemColour(COLOR_BTNFACE);
    Pen pen(face);
    Brush brush(face);
    screen.pushPen(&pen);
    screen.pushBrush(&brush);
    if (old.width() > 0 && old.height() > 0)
        screen.rectangle(old);
    if (next.width() > 0 && next.height() > 0)
        screen.rectangle(next);
    screen.popBrush();
    screen.popPen();
    screen.end();
}

int ToolBarHost::onHostMouseMove(WindowMessage& m)
{
    const IntPoint p(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    if (!dragging) {
        if (barRect().containsPoint(p))
            setSizingCursor();
        return 0;
    }
    IntRect client;
    host->clientRect(client);
    if (vertical) {
        const int x = ClampSplitPosition(p.x, thickness, client.width());
        const IntRect old = trackRect;
        trackRect.offsetX(x - current.x);
        current.x = x;
        drawTracking(old, trackRect);
    } else {
        const int y = ClampSplitPosition(p.y, thickness, client.height());
        const IntRect old = trackRect;
        trackRect.offsetY(y - current.y);
        current.y = y;
        drawTracking(old, trackRect);
    }
    return 0;
}

int ToolBarHost::onHostButtonDown(WindowMessage& m)
{
    const IntPoint p(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    const IntRect r = barRect();
    if (dragging || !host || !host->handle() || !r.containsPoint(p))
        return 0;
    dragging = 1;
    current = p;
    start = p;
    const IntPoint a = host->clientToScreen(IntPoint(r.left - 1, r.top - 1));
    trackRect = IntRect(a.x, a.y, a.x + r.width() + 2, a.y + r.height() + 2);
    SetCapture(host->handle());
    setSizingCursor();
    drawTracking(IntRect(), trackRect);
    return 0;
}

int ToolBarHost::onHostButtonUp(WindowMessage&)
{
    if (!dragging)
        return 0;
    drawTracking(trackRect, IntRect());
    dragging = 0;
    if (GetCapture() == host->handle())
        ReleaseCapture();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    const int distance = vertical && neighbour ? current.x - start.x : current.y - start.y;
    if (neighbour && neighbour->layoutRule())
        applyDrag(distance, neighbour->layoutRule()->offeredArea());
    if (host->layoutRule())
        host->layoutRule()->arrange();
    return 0;
}
