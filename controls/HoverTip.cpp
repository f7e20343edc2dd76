#include "controls/HoverTip.h"

#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>

namespace {

bool asyncControlDown()
{
    return GetAsyncKeyState(VK_CONTROL) < 0;
}

HoverTip::ControlKeyReader controlKeyReader = &asyncControlDown;

} // namespace

// --- TipInfo

TipInfo::TipInfo()
{
    reset();
}

TipInfo::TipInfo(const TipInfo& other)
    : x(other.x), y(other.y), text(other.text), rect(other.rect), backColour(other.backColour),
      textColour(other.textColour), align(other.align), show(other.show)
{
}

TipInfo& TipInfo::operator=(const TipInfo& other)
{
    x = other.x;
    y = other.y;
    text = other.text;
    rect = other.rect;
    backColour = other.backColour;
    textColour = other.textColour;
    align = other.align;
    show = other.show;
    return *this;
}

int TipInfo::differs(const TipInfo& other) const
{
    const bool same = show == other.show && align == other.align && x == other.x && y == other.y
        && rect.equals(other.rect) && backColour.equals(other.backColour) && textColour.equals(other.textColour)
        && text.equals(other.text);
    return same ? 0 : 1;
}

void TipInfo::reset()
{
    text.free();
    rect = IntRect();
    align = -1;
    show = 0;
    backColour = SystemColour(COLOR_INFOBK);
    textColour = SystemColour(COLOR_INFOTEXT);
}

// --- HoverTip

void HoverTip::setControlKeyReader(ControlKeyReader reader)
{
    controlKeyReader = reader ? reader : &asyncControlDown;
}

HoverTip::HoverTip(Window* owner, unsigned delay)
    : Panel(owner, LayoutRule::constructWithRect(IntRect()), WS_POPUP | WS_BORDER, 0)
{
    current.reset();
    if (delay)
        delayTimer = new OneShotTimer(this, &HoverTip::onDelay, delay);
    watch(owner);
}

HoverTip::~HoverTip()
{
    delete delayTimer;
    delayTimer = nullptr;
    unwatch(parent());
}

bool HoverTip::isWaiting() const
{
    return delayTimer && delayTimer->isRunning();
}

int HoverTip::onDelay(void* self)
{
    static_cast<HoverTip*>(self)->update();
    return 1;
}

void HoverTip::watch(Window* owner)
{
    if (!owner)
        return;
    owner->addHandler(this, &HoverTip::onOwnerMouseMove, WM_MOUSEMOVE);
    for (unsigned message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_ENABLE, WM_KILLFOCUS, WM_CANCELMODE})
        owner->addHandler(this, &HoverTip::onOwnerCancel, message);
}

void HoverTip::unwatch(Window* owner)
{
    if (!owner)
        return;
    owner->removeHandler(this, &HoverTip::onOwnerMouseMove, WM_MOUSEMOVE);
    for (unsigned message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_ENABLE, WM_KILLFOCUS, WM_CANCELMODE})
        owner->removeHandler(this, &HoverTip::onOwnerCancel, message);
}

int HoverTip::onOwnerMouseMove(WindowMessage& m)
{
    hoverWindow = m.hwnd;
    if (!shown && delayTimer) {
        if (!controlKeyReader()) {
            if (delayTimer->isRunning())
                delayTimer->restart();
            else
                delayTimer->start(false);
            return 0;
        }
        if (delayTimer->isRunning())
            delayTimer->stop();
    }
    update();
    return 0;
}

int HoverTip::onOwnerCancel(WindowMessage& m)
{
    if ((shown && m.hwnd == hoverWindow) || isWaiting())
        hide();
    return 0;
}

void HoverTip::update()
{
    Window* owner = parent();
    if (!owner || !owner->handle())
        return;
    const IntPoint point = owner->screenToClient(cursorPos());
    if (!shown) {
        IntRect client;
        owner->clientRect(client);
        if (!client.containsPoint(point))
            return;
    }
    TipInfo before(current);
    before.x = point.x;
    before.y = point.y;
    current.reset();
    current.x = point.x;
    current.y = point.y;
    WindowMessage request(owner->handle(), reinterpret_cast<LPARAM>(&current), 0, MsgTipRequest);
    Window::sendMessage(owner, request);
    if (shown) {
        if (!current.differs(before))
            return;
        if (!current.show) {
            hide();
            return;
        }
        const IntRect r = placement();
        if (handle())
            MoveWindow(handle(), r.left, r.top, r.width(), r.height(), TRUE);
        invalidate(nullptr, true);
        if (hoverWindow)
            SetCapture(hoverWindow);
        return;
    }
    if (!current.show)
        return;
    const IntRect r = placement();
    if (handle()) {
        MoveWindow(handle(), r.left, r.top, r.width(), r.height(), FALSE);
        ShowWindow(handle(), SW_SHOWNOACTIVATE);
        setVisibleFlag(true);
    }
    savedCapture = hoverWindow ? SetCapture(hoverWindow) : nullptr;
    shown = 1;
}

void HoverTip::hide()
{
    if (shown) {
        if (savedCapture != hoverWindow && GetCapture() == hoverWindow)
            ReleaseCapture();
        if (handle()) {
            ShowWindow(handle(), SW_HIDE);
            MoveWindow(handle(), 0, 0, 0, 0, TRUE);
        }
        setVisibleFlag(false);
        shown = 0;
    }
    if (isWaiting())
        delayTimer->stop();
}

Font* HoverTip::tipFont()
{
    Window* owner = parent();
    if (!owner)
        return font();
    DrawContext* ownerContext = owner->drawContext();
    if (ownerContext && ownerContext->fontCount() > 0)
        return ownerContext->currentFont();
    return owner->font();
}

IntRect HoverTip::placement()
{
    IntRect r = current.rect;
    IntPoint textSize, xSize;
    DrawContext measure;
    measure.begin();
    measure.pushFont(tipFont());
    textSize = measure.textExtent(current.text);
    xSize = measure.textExtent("X");
    measure.popFont();
    measure.end();
    const int needed = textSize.x + 2 * xSize.x;
    if (r.width() < needed) {
        if (current.align < 0) {
            r.right = r.left + needed;
        } else if (current.align == 0) {
            const int middle = (r.left + r.right) / 2;
            r.left = middle - needed / 2;
            r.right = middle + needed / 2;
        } else {
            r.left = r.right - needed;
        }
    }
    if (r.height() < textSize.y)
        r.bottom = r.top + textSize.y;
    if (Window* owner = parent()) {
        const IntPoint topLeft = owner->clientToScreen(IntPoint(r.left, r.top));
        const IntPoint bottomRight = owner->clientToScreen(IntPoint(r.right, r.bottom));
        r = IntRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    const IntRect work = WorkArea();
    if (r.width() > work.width()) {
        // Wrapped into as many lines as the width needs.
        const int lines = work.width() == 0 ? 1 : r.width() / work.width() + 1;
        r.bottom = r.top + lines * (r.bottom - r.top);
        if (r.bottom > work.bottom) {
            r.top -= r.bottom - work.bottom;
            r.bottom = work.bottom;
        }
        r.right = r.left + work.width();
    }
    if (r.right > work.right)
        r.offsetX(work.right - r.right);
    if (r.left < work.left)
        r.offsetX(work.left - r.left);
    return r;
}

int HoverTip::paint(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context)
        return 0;
    context->pushFont(tipFont());
    IntRect client;
    clientRect(client);
    Brush back(current.backColour);
    context->fillRect(client, &back);
    context->setTextColor(current.textColour);
    context->setBkColor(current.backColour);
    context->drawWrappedText(client, current.text.c_str(), 2, 0);
    context->popFont();
    return 1;
}

int HoverTip::onMessage(WindowMessage& m)
{
    if (m.message < WM_MOUSEMOVE || m.message > WM_MBUTTONDBLCLK)
        return 0;
    if (hoverWindow && IsWindowEnabled(hoverWindow)) {
        // Positions are the tip's: handed on in the hover window's own coordinates.
        POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
        if (handle())
            MapWindowPoints(handle(), hoverWindow, &p, 1);
        SetCapture(hoverWindow);
        SendMessageA(hoverWindow, m.message, m.wParam, MAKELPARAM(p.x, p.y));
    }
    return 1;
}
