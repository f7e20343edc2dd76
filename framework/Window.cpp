#include "framework/Window.h"

#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

AutoScrollStarter autoScrollStarter = nullptr;

RECT toRECT(const IntRect& r)
{
    RECT out{r.left, r.top, r.right, r.bottom};
    return out;
}

IntRect fromRECT(const RECT& r)
{
    return IntRect(r.left, r.top, r.right, r.bottom);
}

} // namespace

ScrollBarHooks& TheScrollBarHooks()
{
    static ScrollBarHooks hooks;
    return hooks;
}

void SetAutoScrollStarter(AutoScrollStarter starter)
{
    autoScrollStarter = starter;
}

AutoScrollStarter GetAutoScrollStarter()
{
    return autoScrollStarter;
}

Window::Window(Window* parent, LayoutRule* layout, unsigned style)
    : parentWindow(parent), styleBits(style)
{
    visible = (style & (WS_VISIBLE | WS_MAXIMIZE)) ? 1 : 0;
    rule = layout ? layout : new LayoutRule();
    rule->bindWindow(this);
    if (parent) {
        parent->childList.insertAt(this, -1);
        rule->take(parent->rule);
    }
}

Window::~Window()
{
    beingDeleted = true;
    if (parentWindow)
        parentWindow->removeChild(this);
    parentWindow = nullptr;
    if (Application* app = TheApp())
        app->forgetWindow(this);

    // From a copy: each child leaves the list as it goes.
    DynPtrArray<Window> doomed(false);
    doomed.appendAll(childList);
    for (int i = 0; i < doomed.count(); ++i) {
        Window* child = doomed.at(i);
        if (childList.indexOf(child) >= 0)
            delete child;
    }
    childList.setSize(0);

    if (hwnd) {
        HWND h = hwnd;
        DestroyWindow(h);
        // A handle served by someone else's procedure never told us.
        if (hwnd == h) {
            if (IsWindow(h) && reinterpret_cast<Window*>(GetWindowLongPtrA(h, GWLP_USERDATA)) == this)
                SetWindowLongPtrA(h, GWLP_USERDATA, 0);
            hwnd = nullptr;
        }
    }

    delete rule;
    rule = nullptr;
    delete context;
    context = nullptr;
    if (ownsFontObject)
        delete fontObject;
    fontObject = nullptr;
    delete background;
    background = nullptr;

    if (classRegistered) {
        if (Application* app = TheApp())
            app->unregisterClass(className.c_str());
    }
}

int Window::moveChild(Window* child, int index)
{
    if (childList.indexOf(child) < 0)
        return 0;
    childList.removeValue(child);
    childList.insertAt(child, index);
    return 1;
}

void Window::removeChild(Window* child)
{
    childList.removeValue(child);
    if (child == verticalBar)
        verticalBar = nullptr;
    if (child == horizontalBar)
        horizontalBar = nullptr;
}

// Virtual operations: the base answers 0 or does nothing unless said otherwise.

void Window::create() {}

void Window::onDestroy()
{
    if (!hwnd || !classIconReplaced)
        return;
    SetClassLongPtrA(hwnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(replacedClassIcon));
    if (ownsIconSet && iconSet)
        DestroyIcon(static_cast<HICON>(iconSet));
    classIconReplaced = false;
    replacedClassIcon = nullptr;
    iconSet = nullptr;
    ownsIconSet = false;
}

void Window::onSysColorChange() {}

int Window::onActivate(WindowMessage&) { return 0; }

int Window::onSize(WindowMessage&) { return 0; }

void Window::setRect(const IntRect& r, bool repaint)
{
    if (rule)
        rule->setRect(r);
    if (!hwnd)
        return;
    MoveWindow(hwnd, r.left, r.top, r.width(), r.height(), repaint ? TRUE : FALSE);
    if (hasStyle(WS_CHILD) && parentWindow && parentWindow->rule)
        parentWindow->rule->arrange();
}

int Window::onMove(WindowMessage&) { return 0; }

int Window::onFocus(WindowMessage&) { return 0; }

int Window::onClose(WindowMessage&) { return 0; }

void Window::close() {}

int Window::paint(WindowMessage&) { return 0; }

int Window::onMouseMove(WindowMessage&) { return 0; }

int Window::onButtonDown(WindowMessage&) { return 0; }

int Window::onButtonUp(WindowMessage&) { return 0; }

namespace {

// The wheel's step on one of the window's bars: sign x page / 4; false when the bar cannot scroll (page +
// minimum not below maximum) or does not exist.
bool wheelStep(HWND hwnd, Window* barObject, int bar, int sign, int& position, int& step)
{
    if (!barObject || !hwnd)
        return false;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!GetScrollInfo(hwnd, bar, &info))
        return false;
    if (static_cast<int>(info.nPage) + info.nMin >= info.nMax)
        return false;
    position = info.nPos;
    step = sign * (static_cast<int>(info.nPage) / 4);
    return true;
}

} // namespace

int Window::onMouseWheel(WindowMessage& m)
{
    if (!wheelScrolling)
        return 0;
    const short delta = static_cast<short>(HIWORD(m.wParam));
    if (delta == 0)
        return 0;
    const unsigned keys = LOWORD(m.wParam);
    if (keys & MK_CONTROL) {
        onWheelZoom(delta < 0, std::abs(static_cast<int>(delta)));
        return 0;
    }
    // Whatever the delta's size, one step: towards the end when the wheel turns towards the user.
    const int sign = delta < 0 ? 1 : -1;
    int vPosition = 0, vStep = 0, hPosition = 0, hStep = 0;
    const bool vertical = wheelStep(hwnd, verticalBar, SB_VERT, sign, vPosition, vStep);
    const bool horizontal = wheelStep(hwnd, horizontalBar, SB_HORZ, sign, hPosition, hStep);
    auto setPosition = TheScrollBarHooks().setPosition;
    if (!setPosition)
        return 0;
    if (horizontal && (!vertical || (keys & MK_SHIFT)))
        setPosition(horizontalBar, hPosition + hStep, true, true);
    else if (vertical)
        setPosition(verticalBar, vPosition + vStep, true, true);
    return 0;
}

int Window::eraseBackground(WindowMessage&) { return 0; }

int Window::onEraseBackground(WindowMessage& m)
{
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    if (!background || !dc || !hwnd)
        return 0;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, background->hbrush());
    return 1;
}

int Window::onContextMenu(WindowMessage&) { return 0; }

int Window::onKeyDown(WindowMessage&) { return 0; }

int Window::onChar(WindowMessage&) { return 0; }

int Window::onKeyUp(WindowMessage&) { return 0; }

Brush* Window::ctlColor(WindowMessage&) { return background; }

int Window::onNotify(WindowMessage&) { return 0; }

int Window::onCommand(WindowMessage&) { return 0; }

int Window::onMessage(WindowMessage&) { return 0; }

int Window::onUpdateRequest(WindowMessage&) { return 0; }

int Window::onConsoleCommand(ConsoleLine*) { return 0; }

int Window::onIdle(int) { return 0; }

int Window::attach(HWND h)
{
    if (h && h == hwnd)
        return 1;
    if (hwnd)
        detach();
    if (!h || hwnd)
        return 0;
    int answer = 0;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)) != &WindowProc)
        answer = bindHandle(h, reinterpret_cast<intptr_t>(&WindowProc));
    else
        hwnd = h;
    if (rule)
        rule->arrange();
    visible = 1;
    return answer;
}

int Window::bindHandle(HWND h, intptr_t procedure)
{
    if (!h)
        return 0;
    hwnd = h;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previousProc = SetWindowLongPtrA(h, GWLP_WNDPROC, procedure);
    return 1;
}

int Window::detach()
{
    if (!hwnd)
        return 0;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (previousProc)
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, previousProc);
    previousProc = 0;
    hwnd = nullptr;
    return 1;
}

Window* Window::focusedChild()
{
    for (Window* child : childList) {
        if (!child->hasFocus(true))
            continue;
        // Groups have no focus of their own: look into them.
        if (child->kind() == KindGroup) {
            if (Window* inner = child->focusedChild())
                return inner;
        }
        return child;
    }
    return nullptr;
}

int Window::focusStep(bool forward)
{
    if (!hasFocus(true))
        return 0;
    bool wrap = tabRootFlag;
    for (Window* a = parentWindow; a && wrap; a = a->parentWindow)
        if (a->tabRootFlag && a->isEnabled())
            wrap = false;
    Window* current = focusedChild();
    if (!current)
        return 1;
    if ((forward ? current->focusNext() : current->focusPrevious()) == 0)
        return 0;
    // Bounded: a control chain that never comes back to its start must not hang the keyboard.
    for (int guard = 0; guard < 10000; ++guard) {
        Window* next = forward ? nextControl(current, wrap) : previousControl(current, wrap);
        if (!next)
            return 1;
        if (next == current || (next->isVisible() && next->isEnabled())) {
            next->setFocus(false);
            return 0;
        }
        current = next;
    }
    return 1;
}

int Window::focusNext() { return focusStep(true); }

int Window::focusPrevious() { return focusStep(false); }

Window* Window::nextControl(Window*, bool) { return nullptr; }

Window* Window::previousControl(Window*, bool) { return nullptr; }

int Window::onWheelZoom(bool, int) { return 0; }

void Window::text(String& out)
{
    out = titleText;
}

int Window::isEnabled()
{
    return hwnd ? (IsWindowEnabled(hwnd) ? 1 : 0) : 0;
}

void Window::clientRect(IntRect& out)
{
    RECT r{};
    if (hwnd && GetClientRect(hwnd, &r))
        out = fromRECT(r);
    else
        out = IntRect();
}

void Window::contentRect(IntRect& out)
{
    clientRect(out);
}

void Window::convertPoint(IntPoint& out, const IntPoint& in)
{
    out = in;
}

void Window::defaultBarSize(IntPoint& out, int orientationBits)
{
    const LONG units = GetDialogBaseUnits();
    const int baseWidth = LOWORD(units);
    const int baseHeight = HIWORD(units);
    if (orientationBits == 0x80)
        out = IntPoint(12 * baseWidth / 4, 4 * baseHeight / 8);
    else
        out = IntPoint(4 * baseWidth / 4, 12 * baseHeight / 8);
}

int Window::tooltipText(String&, const IntPoint&) { return 0; }

void Window::onDeferred(LPARAM) {}

// Structure.

int Window::setParent(Window* newParent, bool relayout, bool reparentHandle)
{
    if (parentWindow)
        parentWindow->removeChild(this);
    parentWindow = newParent;
    if (newParent)
        newParent->childList.insertAt(this, -1);
    int answer = 0;
    if (reparentHandle && hwnd) {
        // The new parent's own handle when it has one (a rebar, a floating window), else its ancestor's.
        HWND target = newParent ? (newParent->hwnd ? newParent->hwnd : newParent->ancestorHandle()) : nullptr;
        SetParent(hwnd, target);
        answer = 1;
    }
    if (relayout && newParent && newParent->rule)
        newParent->rule->arrange();
    return answer;
}

LayoutRule* Window::setLayoutRule(LayoutRule* newRule, bool keepOld, bool relayout)
{
    if (!newRule)
        return nullptr;
    // The rule in use again: it stays the window's, neither freed nor handed back.
    if (newRule == rule) {
        if (relayout && parentWindow && parentWindow->rule)
            parentWindow->rule->arrange();
        return nullptr;
    }
    LayoutRule* old = rule;
    if (!keepOld && old)
        newRule->setRect(old->rectangle());
    rule = newRule;
    rule->bindWindow(this);
    if (relayout && parentWindow && parentWindow->rule)
        parentWindow->rule->arrange();
    if (keepOld)
        return old;
    delete old;
    return nullptr;
}

Window* Window::ancestorWithHandle() const
{
    for (Window* w = parentWindow; w; w = w->parentWindow)
        if (w->hwnd)
            return w;
    return nullptr;
}

HWND Window::ancestorHandle() const
{
    Window* w = ancestorWithHandle();
    return w ? w->hwnd : nullptr;
}

Window* Window::topLevelWindow() const
{
    for (Window* w = parentWindow; w; w = w->parentWindow)
        if (w->hwnd && !(GetWindowLongA(w->hwnd, GWL_STYLE) & WS_CHILD))
            return w;
    return nullptr;
}

// Operations on the handle.

int Window::postMessage(Window* window, const WindowMessage& record)
{
    if (!window || !window->hwnd)
        return 0;
    return PostMessageA(window->hwnd, record.message, record.wParam, record.lParam) ? 1 : 0;
}

intptr_t Window::sendMessage(Window* window, const WindowMessage& record)
{
    if (!window || !window->hwnd)
        return 0;
    return SendMessageA(window->hwnd, record.message, record.wParam, record.lParam);
}

int Window::show(int command)
{
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, command);
    visible = command != SW_HIDE ? 1 : 0;
    if (rule && rule->skipsWhenHidden() && parentWindow && parentWindow->rule)
        parentWindow->rule->rearrange();
    return 1;
}

int Window::update()
{
    return hwnd && UpdateWindow(hwnd) ? 1 : 0;
}

int Window::invalidate(const IntRect* r, bool erase)
{
    if (!hwnd)
        return 0;
    if (r) {
        if (r->width() == 0 || r->height() == 0)
            return 0;
        RECT rr = toRECT(*r);
        return InvalidateRect(hwnd, &rr, erase ? TRUE : FALSE) ? 1 : 0;
    }
    return InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE) ? 1 : 0;
}

int Window::scrollRect(int dx, int dy, const IntRect& r)
{
    if (!hwnd)
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT area = (r.width() == 0 || r.height() == 0) ? client : toRECT(r);
    return ScrollWindow(hwnd, dx, dy, &area, &client) ? 1 : 0;
}

int Window::setWindowPos(unsigned flags, bool topmost, const IntRect* r)
{
    if (!hwnd)
        return 0;
    HWND after = topmost ? HWND_TOPMOST : HWND_NOTOPMOST;
    if (!r)
        return SetWindowPos(hwnd, after, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE) ? 1 : 0;
    return SetWindowPos(hwnd, after, r->left, r->top, r->width(), r->height(), flags) ? 1 : 0;
}

void Window::windowRect(IntRect& out)
{
    RECT r{};
    if (hwnd && GetWindowRect(hwnd, &r))
        out = fromRECT(r);
    else
        out = IntRect();
}

IntPoint Window::cursorPos()
{
    POINT p{};
    GetCursorPos(&p);
    return IntPoint(p.x, p.y);
}

IntPoint Window::screenToClient(const IntPoint& p)
{
    POINT q{p.x, p.y};
    if (hwnd)
        ScreenToClient(hwnd, &q);
    return IntPoint(q.x, q.y);
}

IntPoint Window::clientToScreen(const IntPoint& p)
{
    POINT q{p.x, p.y};
    if (hwnd)
        ClientToScreen(hwnd, &q);
    return IntPoint(q.x, q.y);
}

unsigned Window::style(bool extended)
{
    if (!hwnd)
        return extended ? 0u : styleBits;
    SetLastError(0);
    LONG value = GetWindowLongA(hwnd, extended ? GWL_EXSTYLE : GWL_STYLE);
    if (!extended && (value != 0 || GetLastError() == 0))
        styleBits = static_cast<unsigned>(value);
    return static_cast<unsigned>(value);
}

int Window::setStyle(unsigned value, bool extended)
{
    if (!extended)
        styleBits = value;
    if (!hwnd)
        return 0;
    SetWindowLongA(hwnd, extended ? GWL_EXSTYLE : GWL_STYLE, static_cast<LONG>(value));
    return 1;
}

int Window::addStyle(unsigned bits, bool extended)
{
    return setStyle(style(extended) | bits, extended);
}

int Window::removeStyle(unsigned bits, bool extended)
{
    return setStyle(style(extended) & ~bits, extended);
}

bool Window::hasStyle(unsigned bits, bool extended)
{
    return (style(extended) & bits) == bits;
}

void Window::setText(const char* text)
{
    titleText = text ? text : "";
    if (hwnd)
        SetWindowTextA(hwnd, titleText.c_str());
}

bool Window::hasFocus(bool inside)
{
    HWND focus = GetFocus();
    if (hwnd) {
        if (focus == hwnd)
            return true;
        return inside && focus && IsChild(hwnd, focus);
    }
    if (windowKind == KindGroup || inside) {
        for (Window* child : childList)
            if (child->hasFocus(inside))
                return true;
    }
    return false;
}

void Window::setFocus(bool inside)
{
    if (!hwnd || hasFocus(inside))
        return;
    SetFocus(hwnd);
}

void Window::suspendRedraw()
{
    if (suspendCount == 0 && hwnd)
        SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    ++suspendCount;
}

void Window::resumeRedraw(bool redraw, bool allChildren)
{
    if (suspendCount <= 0)
        return;
    if (suspendCount > 1) {
        --suspendCount;
        return;
    }
    suspendCount = 0;
    if (!hwnd)
        return;
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    if (visible && redraw) {
        UINT flags = RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;
        if (allChildren)
            flags |= RDW_ALLCHILDREN;
        RedrawWindow(hwnd, nullptr, nullptr, flags);
    }
}

void Window::beginWait()
{
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
}

void Window::endWait()
{
    if (Application* app = TheApp())
        app->popBusyCursor(this);
}

void Window::centre(bool onOwner)
{
    centreWithFlags(onOwner, 0);
}

void Window::centreWithFlags(bool onOwner, unsigned flags)
{
    const IntRect work = WorkArea();
    IntRect reference = work;
    if (onOwner && parentWindow)
        parentWindow->windowRect(reference);
    IntRect own;
    windowRect(own);
    if (!hwnd && rule && !rule->isUnset())
        own = rule->rectangle();
    const int width = own.width();
    const int height = own.height();
    int left = reference.left + (reference.width() - width) / 2;
    int top = reference.top + (reference.height() - height) / 2;
    if (left < work.left)
        left = work.left;
    if (top < work.top)
        top = work.top;
    if (onOwner) {
        const int overRight = left + width - work.right;
        if (overRight > 0)
            left -= std::min(overRight, left - work.left);
        const int overBottom = top + height - work.bottom;
        if (overBottom > 0)
            top -= std::min(overBottom, top - work.top);
    }
    IntRect placed(left, top, left + width, top + height);
    if (flags)
        setWindowPos(flags, false, &placed);
    else
        setRect(placed, true);
}

void Window::enableIdle(bool on)
{
    Application* app = TheApp();
    if (!app)
        return;
    if (on)
        app->addIdleWindow(this);
    else
        app->removeIdleWindow(this);
}

int Window::postUpdateRequest()
{
    Window* root = this;
    while (root && !root->updateRootFlag)
        root = root->parentWindow;
    if (!root || !root->hwnd)
        return 0;
    MSG queued;
    if (PeekMessageA(&queued, root->hwnd, MsgUpdateRequest, MsgUpdateRequest, PM_NOREMOVE))
        return 0;
    return PostMessageA(root->hwnd, MsgUpdateRequest, 0, 0) ? 1 : 0;
}

int Window::deleteLater()
{
    if (!parentWindow || !parentWindow->hwnd)
        return 0;
    return PostMessageA(parentWindow->hwnd, MsgDeleteLater, reinterpret_cast<WPARAM>(parentWindow->hwnd),
                        reinterpret_cast<LPARAM>(this))
        ? 1 : 0;
}

namespace {

BOOL CALLBACK collectChild(HWND child, LPARAM list)
{
    reinterpret_cast<DynPtrArray<HWND__>*>(list)->insertAt(child, -1);
    return TRUE;
}

int translateOne(HWND h)
{
    char start[16] = {};
    if (GetWindowTextA(h, start, sizeof(start)) <= 0)
        return 0;
    String text(start);
    if (!TheDictionary().expand(text))
        return 0;
    SetWindowTextA(h, text.c_str());
    return 1;
}

} // namespace

int Window::translateTexts(HWND h, bool recurse)
{
    if (!h)
        return 0;
    int replaced = translateOne(h);
    if (recurse) {
        DynPtrArray<HWND__> descendants(false);
        EnumChildWindows(h, &collectChild, reinterpret_cast<LPARAM>(&descendants));
        for (HWND child : descendants)
            replaced += translateOne(child);
    }
    return replaced;
}

int Window::translateOwnTexts(bool recurse)
{
    return translateTexts(hwnd, recurse);
}

int Window::animate(unsigned flags, unsigned time, bool onlyWithMenuAnimation)
{
    if (!hwnd)
        return 0;
    if (onlyWithMenuAnimation) {
        BOOL on = FALSE;
        if (!SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &on, 0) || !on)
            return 0;
    }
    HMODULE user = LoadLibraryA("user32.dll");
    if (!user)
        return 0;
    using AnimateFn = BOOL(WINAPI*)(HWND, DWORD, DWORD);
    auto fn = reinterpret_cast<AnimateFn>(reinterpret_cast<void*>(GetProcAddress(user, "AnimateWindow")));
    int answer = 0;
    if (fn) {
        fn(hwnd, time, flags);
        answer = 1;
    }
    FreeLibrary(user);
    return answer;
}

void Window::sendToChildren(const WindowMessage& record)
{
    for (int i = 0; i < childList.count(); ++i) {
        Window* child = childList.at(i);
        if (child->hwnd)
            SendMessageA(child->hwnd, record.message, record.wParam, record.lParam);
        else
            child->sendToChildren(record);
    }
}

int Window::addKeyCommand(int id, int virtualKey, int modifiers)
{
    Application* app = TheApp();
    return app ? app->addKeyCommand(this, id, virtualKey, modifiers) : 0;
}

int Window::addCharKeyCommand(int id, char character, int modifiers)
{
    return addKeyCommand(id, VkKeyScanA(character) & 0xFF, modifiers);
}

int Window::removeKeyCommand(int id)
{
    Application* app = TheApp();
    return app ? app->removeKeyCommand(this, id) : 0;
}

int Window::addKeyListener(Window* listener)
{
    Application* app = TheApp();
    return app ? (app->addKeyListener(this, listener) > 0 ? 1 : 0) : 0;
}

int Window::registerClass(const char* name, unsigned classStyle, void* cursor, void* background, void* icon)
{
    return registerClassWith(name, classStyle, cursor, background, icon, reinterpret_cast<intptr_t>(&WindowProc));
}

int Window::registerClassWith(const char* name, unsigned classStyle, void* cursor, void* background, void* icon,
                              intptr_t procedure)
{
    Application* app = TheApp();
    HINSTANCE instance = app ? app->instance() : GetModuleHandleA(nullptr);
    className = name;
    if (app && app->classExists(name))
        return 1;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(procedure);
    wc.hInstance = instance;
    wc.hCursor = cursor ? static_cast<HCURSOR>(cursor) : LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(background);
    wc.hIcon = static_cast<HICON>(icon);
    wc.lpszClassName = name;
    if (!RegisterClassExA(&wc))
        return 0;
    classRegistered = true;
    return 1;
}

HWND Window::createHandle(const char* windowClass, const char* text, unsigned windowStyle, unsigned exStyle,
                          const IntRect* r, HWND parentHandle, intptr_t menuOrId)
{
    Application* app = TheApp();
    HINSTANCE instance = app ? app->instance() : GetModuleHandleA(nullptr);
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, w = CW_USEDEFAULT, h = CW_USEDEFAULT;
    if (r && r->width() > 0 && r->height() > 0) {
        x = r->left;
        y = r->top;
        w = r->width();
        h = r->height();
    }
    if (text)
        titleText = text;
    // Shown only after the object is bound, so that the first size and paint messages reach it.
    HWND created = CreateWindowExA(exStyle, windowClass, titleText.c_str(), windowStyle & ~WS_VISIBLE, x, y, w, h,
                                   parentHandle, reinterpret_cast<HMENU>(menuOrId), instance, this);
    if (!created)
        return nullptr;
    hwnd = created;
    SetWindowLongPtrA(created, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    styleBits = windowStyle;
    if (windowStyle & WS_VISIBLE)
        show((windowStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return created;
}

Window* Window::ensureBar(int bar)
{
    Window*& slot = bar == 0 ? horizontalBar : verticalBar;
    if (!slot && (bar == 0 || bar == 1)) {
        if (auto create = TheScrollBarHooks().create)
            slot = create(this, bar);
    }
    return slot;
}

void Window::removeVerticalScrollBar()
{
    // Its destructor takes it out of the children and clears the slot.
    delete verticalBar;
    verticalBar = nullptr;
}

int Window::setIcon(Icon* icon)
{
    if (!hwnd || !icon || !icon->handle) {
        delete icon;
        return 0;
    }
    HICON h = icon->hicon();
    const bool owned = icon->borrowed == 0;
    icon->borrowed = 1; // the handle is ours now
    delete icon;
    HICON previous = reinterpret_cast<HICON>(SetClassLongPtrA(hwnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(h)));
    if (!classIconReplaced) {
        replacedClassIcon = previous;
        classIconReplaced = true;
    } else if (ownsIconSet && iconSet && iconSet != h) {
        DestroyIcon(static_cast<HICON>(iconSet));
    }
    iconSet = h;
    ownsIconSet = owned;
    return 1;
}

namespace {

HCURSOR takeCursor(Cursor* cursor, bool takeOver)
{
    HCURSOR h = cursor ? cursor->hcursor() : nullptr;
    if (takeOver && cursor) {
        cursor->borrowed = 1; // kept for good: a class or the screen may show it any time
        delete cursor;
    }
    return h;
}

} // namespace

int Window::setClassCursor(Cursor* cursor, bool takeOver)
{
    HCURSOR h = takeCursor(cursor, takeOver);
    if (!hwnd)
        return 0;
    SetClassLongPtrA(hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(h));
    return 1;
}

int Window::setCursor(Cursor* cursor, bool takeOver)
{
    SetCursor(takeCursor(cursor, takeOver));
    return 1;
}

Bitmap* Window::captureBitmap(bool hideCursor)
{
    IntRect r;
    windowRect(r);
    if (r.width() <= 0 || r.height() <= 0)
        return nullptr;
    DrawContext screen;
    screen.begin(GetDC(nullptr));
    HDC screenDc = screen.hdc();
    Bitmap* copy = Bitmap::constructCompatible(IntPoint(r.width(), r.height()), &screen);
    if (HDC memory = CreateCompatibleDC(screenDc)) {
        HGDIOBJ old = SelectObject(memory, copy->handle);
        if (hideCursor)
            ShowCursor(FALSE);
        BitBlt(memory, 0, 0, r.width(), r.height(), screenDc, r.left, r.top, SRCCOPY);
        if (hideCursor)
            ShowCursor(TRUE);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    screen.end();
    ReleaseDC(nullptr, screenDc);
    return copy;
}

WindowGroup::WindowGroup(Window* parent, LayoutRule* layout) : Window(parent, layout, 0)
{
    setKind(KindGroup);
}

void WindowGroup::clientRect(IntRect& out)
{
    const IntRect& r = layoutRule()->rectangle();
    out = layoutRule()->isUnset() ? IntRect() : r;
}

void WindowGroup::contentRect(IntRect& out)
{
    clientRect(out);
}

int Window::postClose()
{
    return hwnd && PostMessageA(hwnd, WM_CLOSE, 0, 0) ? 1 : 0;
}

int Window::placement(IntRect& r, bool& maximised, bool& minimised)
{
    r = IntRect();
    maximised = false;
    minimised = false;
    if (!hwnd)
        return 0;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!GetWindowPlacement(hwnd, &wp))
        return 0;
    minimised = wp.showCmd == SW_SHOWMINIMIZED || wp.showCmd == SW_MINIMIZE || IsIconic(hwnd);
    maximised = !minimised && (wp.showCmd == SW_SHOWMAXIMIZED || IsZoomed(hwnd));
    if (!minimised && !maximised)
        windowRect(r);
    return 1;
}

int Window::restorePlacement(const IntRect& r, bool maximised, bool minimised)
{
    IntRect target = r;
    if (target.width() > 0 && target.height() > 0) {
        const IntRect& own = rule->rectangle();
        const IntPoint minimum = rule->isUnset() ? IntPoint(0, 0) : IntPoint(own.width() / 2, own.height() / 2);
        if (!FitToWorkArea(target, minimum, true, true))
            target = IntRect();
    }
    if (!hwnd)
        return 0;
    if (maximised) {
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        visible = 1;
        return 1;
    }
    if (minimised) {
        ShowWindow(hwnd, SW_MINIMIZE);
        visible = 1;
        return 1;
    }
    if (target.width() <= 0 || target.height() <= 0)
        return 0;
    setRect(target, true);
    show(SW_SHOW);
    return 1;
}

int Window::anchorChildren(const AnchorEntry* table)
{
    int count = 0;
    for (const AnchorEntry* e = table; e && e->window; ++e) {
        Window* child = e->window;
        child->addStyle(WS_CLIPSIBLINGS);
        LayoutRule* anchor = new AnchorLayoutRule(e->left, e->top, e->right, e->bottom);
        child->setLayoutRule(anchor, false, false);
        ++count;
    }
    if (rule)
        rule->arrange();
    return count;
}

int Window::setFont(Font* newFont, bool redraw, bool owns)
{
    Font* old = fontObject;
    const bool ownedOld = ownsFontObject;
    fontObject = newFont;
    ownsFontObject = newFont && owns;
    if (old && ownedOld && old != newFont)
        delete old;
    if (!hwnd)
        return 0;
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(newFont ? newFont->hfont() : nullptr), redraw ? TRUE : FALSE);
    return 1;
}

Font* Window::font()
{
    if (fontObject)
        return fontObject;
    if (hwnd) {
        if (HFONT h = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0))) {
            fontObject = Font::constructFromHandle(h);
            ownsFontObject = true;
            return fontObject;
        }
    } else if (Window* ancestor = ancestorWithHandle()) {
        return ancestor->font();
    }
    static Font* shared = Font::constructFromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    return shared;
}

Colour Window::backgroundColour() const
{
    return background ? background->colour : SystemColour(COLOR_WINDOW);
}

void Window::setBackgroundColour(Colour colour, bool redraw)
{
    setBackgroundBrush(new Brush(colour), redraw);
}

void Window::setBackgroundBrush(Brush* brush, bool redraw)
{
    if (brush != background)
        delete background;
    background = brush;
    if (redraw)
        invalidate(nullptr, true);
}

namespace {

KeyStateReader installedKeyReader = nullptr;

} // namespace

KeyStateReader SetKeyStateReader(KeyStateReader reader)
{
    KeyStateReader previous = installedKeyReader;
    installedKeyReader = reader;
    return previous;
}

bool KeyHeld(int virtualKey)
{
    if (installedKeyReader)
        return installedKeyReader(virtualKey, false);
    return GetKeyState(virtualKey) < 0;
}

bool KeyHeldNow(int virtualKey)
{
    if (installedKeyReader)
        return installedKeyReader(virtualKey, true);
    return GetAsyncKeyState(virtualKey) < 0;
}
