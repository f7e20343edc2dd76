#include "controls/IntroWindow.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>

// ---- IntroWindow

IntroWindow::IntroWindow(const char* bitmapPath, int limit, StartupFunction startup)
    : Panel(nullptr, new LayoutRule(), WS_POPUP, WS_EX_TOPMOST), tickLimit(limit)
{
    setText("Intro");
    bitmap = Bitmap::constructFromFile(bitmapPath, true, false);
    const IntPoint size = bitmap ? bitmap->size() : IntPoint();
    setRect(IntRect(0, 0, size.x, size.y), true);
    centre(false);
    show(SW_SHOW);
    invalidate(nullptr, true);
    update();
    tickTimer = new Timer(this, &IntroWindow::onTick, 1000, true);
    if (startup)
        startup();
}

IntroWindow::~IntroWindow()
{
    if (handle())
        show(SW_HIDE);
    delete bitmap;
    bitmap = nullptr;
    delete tickTimer;
    tickTimer = nullptr;
}

namespace {

// The thread's desktop is not the window station's "Default" one.
bool OnOwnNamedDesktop()
{
    char name[64] = {};
    DWORD needed = 0;
    HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
    if (!desktop || !GetUserObjectInformationA(desktop, UOI_NAME, name, sizeof name - 1, &needed))
        return false;
    return lstrcmpiA(name, "Default") != 0;
}

}  // namespace

int IntroWindow::onTick(void* self)
{
    // Timer::fire touches nothing of the timer after this callback, so the close may delete it.
    auto* intro = static_cast<IntroWindow*>(self);
    ++intro->ticks;
    if (intro->ticks >= intro->tickLimit && intro->handle()) {
        SendMessageA(intro->handle(), WM_CLOSE, 0, 0);
        return 0;
    }
    // Wine's virtual desktop (a desktop of its own name, as tools/run-main starts it) draws the main window
    // over the top-most splash once the main window has been activated, after the start-up: there each tick
    // shows the splash anew, which puts it back on top for the seconds it has left.
    if (HWND window = intro->handle(); window && IsWindowVisible(window) && OnOwnNamedDesktop()) {
        ShowWindow(window, SW_HIDE);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
    }
    return 0;
}

int IntroWindow::onClose(WindowMessage&)
{
    show(SW_HIDE);
    delete bitmap;
    bitmap = nullptr;
    delete tickTimer;
    tickTimer = nullptr;
    return 0;
}

int IntroWindow::paint(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!bitmap || !bitmap->isValid() || !context)
        return 1;
    Palette* palette = bitmap->palette();
    if (palette)
        context->pushPalette(palette);
    context->drawBitmap(IntPoint(0, 0), bitmap);
    if (palette) {
        context->popPalette();
        delete palette;
    }
    return 1;
}

// ---- CallbackPanel

CallbackPanel::CallbackPanel(Window* parent, LayoutRule* rule, unsigned style, unsigned exStyle)
    : Panel(parent, rule, style, exStyle)
{
}

CallbackPanel::CallbackPanel(Window* dialog, int itemId) : Panel(dialog, itemId)
{
}

int CallbackPanel::setRedrawOnSize(int flag)
{
    const int previous = redrawOnSize;
    redrawOnSize = flag;
    return previous;
}

int CallbackPanel::onSize(WindowMessage&)
{
    if (redrawOnSize)
        invalidate(nullptr, true);
    return 0;
}

int CallbackPanel::paint(WindowMessage& m)
{
    return paintCallback.call(m, drawContext());
}

int CallbackPanel::eraseBackground(WindowMessage& m)
{
    return eraseCallback.call(m, drawContext());
}
