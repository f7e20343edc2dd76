#include "controls/Control.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

HINSTANCE appInstance()
{
    Application* app = TheApp();
    return app ? app->instance() : GetModuleHandleA(nullptr);
}

} // namespace

Control::Control(Window* parent, int controlId, int setFocusCode, int killFocusCode, int controlKind)
    : Window(parent, nullptr, 0), ValueLink(controlKind), setFocusCodeValue(setFocusCode),
      killFocusCodeValue(killFocusCode), dialogItem(true), controlIdValue(controlId)
{
    setKind(KindControl);
    textColourValue = SystemColour(COLOR_BTNTEXT);
    if (controlId >= 0)
        create();
}

Control::Control(Window* parent, LayoutRule* rule, unsigned style, int controlId, int setFocusCode,
                 int killFocusCode, int controlKind)
    : Window(parent, rule, style), ValueLink(controlKind), setFocusCodeValue(setFocusCode),
      killFocusCodeValue(killFocusCode), dialogItem(false), controlIdValue(controlId)
{
    setKind(KindControl);
    textColourValue = SystemColour(COLOR_BTNTEXT);
}

Control::~Control()
{
    removeFocusHandlers();
    // The dialog owns its items' windows and destroys them itself.
    if (dialogItem && handle())
        detach();
}

void Control::setControlClass(const char* name)
{
    setClassName(name);
}

void Control::create()
{
    if (handle())
        return;
    HWND owner = ancestorHandle();
    IntPoint pos, size;
    layoutRule()->position(pos, size);
    HWND h = nullptr;
    if (dialogItem) {
        h = owner ? GetDlgItem(owner, controlIdValue) : nullptr;
        if (h) {
            const unsigned readStyle = static_cast<unsigned>(GetWindowLongA(h, GWL_STYLE));
            exStyle = static_cast<unsigned>(GetWindowLongA(h, GWL_EXSTYLE));
            setStyle(readStyle);
            setVisibleFlag((readStyle & WS_VISIBLE) != 0);
        }
    } else {
        h = CreateWindowExA(exStyle, windowClassName().c_str(), "", cachedStyle(), pos.x, pos.y, size.x, size.y,
                            owner, reinterpret_cast<HMENU>(static_cast<intptr_t>(controlIdValue)),
                            appInstance(), nullptr);
    }
    if (h) {
        dialogCodeValue |= static_cast<unsigned>(SendMessageA(h, WM_GETDLGCODE, 0, 0));
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)) != &SubclassProc)
            bindHandle(h, reinterpret_cast<intptr_t>(&SubclassProc));
        else
            adoptHandle(h);
        style();
        adoptAncestorFont();
        layoutRule()->arrange();
    }
    addFocusHandlers();
}

void Control::adoptAncestorFont()
{
    Window* ancestor = ancestorWithHandle();
    if (!handle() || !ancestor)
        return;
    const bool guard = inSizeOrMove();
    setInSizeOrMove(true);
    setFont(ancestor->font(), false, false);
    setInSizeOrMove(guard);
}

void Control::addFocusHandlers()
{
    if (focusHandlersOn || setFocusCodeValue <= 0 || killFocusCodeValue <= 0)
        return;
    focusHandlerWindow = handle();
    onCommand(this, &Control::onFocusCommand, controlIdValue, static_cast<unsigned>(setFocusCodeValue),
              focusHandlerWindow);
    onCommand(this, &Control::onFocusCommand, controlIdValue, static_cast<unsigned>(killFocusCodeValue),
              focusHandlerWindow);
    focusHandlersOn = true;
}

void Control::removeFocusHandlers()
{
    if (!focusHandlersOn)
        return;
    removeCommand(this, &Control::onFocusCommand, controlIdValue, static_cast<unsigned>(setFocusCodeValue),
                  focusHandlerWindow);
    removeCommand(this, &Control::onFocusCommand, controlIdValue, static_cast<unsigned>(killFocusCodeValue),
                  focusHandlerWindow);
    focusHandlersOn = false;
    focusHandlerWindow = nullptr;
}

int Control::onFocusCommand(WindowMessage& m)
{
    WindowMessage record = m;
    record.message = static_cast<int>(HIWORD(m.wParam)) == killFocusCodeValue ? WM_KILLFOCUS : WM_SETFOCUS;
    return onFocus(record);
}

int Control::attach(HWND h)
{
    if (h && h == handle())
        return 1;
    if (handle())
        detach();
    if (!h)
        return 0;
    controlIdValue = static_cast<int>(GetWindowLongA(h, GWL_ID));
    dialogCodeValue |= static_cast<unsigned>(SendMessageA(h, WM_GETDLGCODE, 0, 0));
    int answer = 1;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)) != &SubclassProc)
        answer = bindHandle(h, reinterpret_cast<intptr_t>(&SubclassProc));
    else
        adoptHandle(h);
    style();
    layoutRule()->arrange();
    setVisibleFlag(true);
    return answer;
}

int Control::detach()
{
    return Window::detach();
}

int Control::recreate()
{
    removeFocusHandlers();
    const bool wasVisible = isVisible() != 0;
    // A dialog item has no rule rectangle of its own: its window's place is kept instead.
    const IntRect r = layoutRule()->isUnset() ? layoutRule()->windowRectInParent() : layoutRule()->rectangle();
    HWND old = handle();
    const String caption = text();
    if (old)
        style(); // the style the new window is made with
    detach();
    dialogItem = false;
    create();
    if (old)
        DestroyWindow(old);
    if (!handle())
        return 0;
    if (!caption.isEmpty())
        SetWindowTextA(handle(), caption.c_str());
    if (r.width() > 0 && r.height() > 0)
        setRect(r, true);
    if (wasVisible)
        show(SW_SHOW);
    addFocusHandlers();
    return 1;
}

int Control::drawItem(void*) { return 0; }

void Control::enable(bool flag)
{
    if (flag)
        enableWindow();
    else
        disableWindow();
}

void Control::enableWindow()
{
    if (handle())
        EnableWindow(handle(), TRUE);
}

void Control::disableWindow()
{
    if (handle())
        EnableWindow(handle(), FALSE);
}

void Control::onFocusGained() {}

unsigned Control::setDialogCode(unsigned code)
{
    const unsigned previous = dialogCodeValue;
    dialogCodeValue = code;
    return previous;
}

int Control::setDoubleValue(double, bool) { return 0; }

int Control::setIntValue(int, bool) { return 0; }

int TabFromWindow(Window* window)
{
    for (Window* w = window ? window->parent() : nullptr; w; w = w->parent()) {
        if (!w->isTabRoot() || !w->isEnabled())
            continue;
        if (GetKeyState(VK_SHIFT) < 0)
            w->focusPrevious();
        else
            w->focusNext();
        return 1;
    }
    return 0;
}

void Control::setAsideClassProcedure()
{
    if (!handle() || setAsideProcedure ||
        GetWindowLongPtrA(handle(), GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&SubclassProc) || !previousProcedure())
        return;
    setAsideProcedure = previousProcedure();
    SetWindowLongPtrA(handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
    bindHandle(handle(), reinterpret_cast<intptr_t>(&SubclassProc));
}

void Control::putBackClassProcedure()
{
    if (!setAsideProcedure || !handle())
        return;
    SetWindowLongPtrA(handle(), GWLP_WNDPROC, setAsideProcedure);
    bindHandle(handle(), reinterpret_cast<intptr_t>(&SubclassProc));
    setAsideProcedure = 0;
}

int Control::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_SETFOCUS:
        onFocusGained();
        return 0;
    case WM_DRAWITEM:
        return drawItem(reinterpret_cast<void*>(m.lParam));
    case WM_GETDLGCODE:
        return static_cast<int>(dialogCodeValue | DLGC_WANTTAB);
    case WM_KEYDOWN:
        return m.wParam == VK_TAB ? TabFromWindow(this) : 0;
    default:
        return 0;
    }
}

Brush* Control::ctlColor(WindowMessage& m)
{
    Brush* brush = Window::ctlColor(m);
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    if (!brush || !dc)
        return nullptr;
    SetTextColor(dc, textColourValue.value);
    SetBkColor(dc, brush->colour.value);
    return brush;
}

int Control::onEraseBackground(WindowMessage&) { return 0; }

String Control::text()
{
    String out;
    if (!handle())
        return out;
    const int n = GetWindowTextLengthA(handle());
    if (n <= 0)
        return out;
    out.reserve(n + 1);
    GetWindowTextA(handle(), out.buffer(), n + 1);
    out.syncLength();
    return out;
}

int Control::setText(const String& value)
{
    Window::setText(value.c_str());
    return handle() ? 1 : 0;
}

int Control::setTextF(const char* format, ...)
{
    if (!handle() || !format)
        return 0;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    Window::setText(buffer);
    return 1;
}

Colour Control::setTextColour(Colour colour, bool redraw)
{
    const Colour previous = textColourValue;
    textColourValue = colour;
    if (redraw)
        invalidate();
    return previous;
}

DrawContext* Control::beginDraw()
{
    if (!handle())
        return nullptr;
    DrawContext* context = new DrawContext(this);
    context->begin();
    return context;
}

void Control::endDraw(DrawContext* context)
{
    if (!context)
        return;
    context->end();
    delete context;
}

int Control::scrollLine(int vertical, int code)
{
    if (!handle())
        return 0;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(handle(), bar, &info);
    const int previous = info.nPos;
    int position = previous;
    if (code == 0)
        --position;
    else if (code == 1)
        ++position;
    const int last = info.nMax - (info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0);
    if (position > last)
        position = last;
    if (position < info.nMin)
        position = info.nMin;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(handle(), bar, &info, TRUE);
    SendMessageA(handle(), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, previous), 0);
    return 1;
}
