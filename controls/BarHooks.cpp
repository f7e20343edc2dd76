#include "controls/BarHooks.h"

#include "controls/FloatingToolBar.h"
#include "controls/ReBar.h"
#include "controls/ToolBar.h"
#include "framework/FrameWindow.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// The three kinds a frame keeps bars in, told apart by their window kinds.
ToolBar* asToolBar(Window* w) { return w && w->kind() == KindToolBar ? static_cast<ToolBar*>(w) : nullptr; }
ReBar* asReBar(Window* w) { return w && w->kind() == KindReBar ? static_cast<ReBar*>(w) : nullptr; }
FloatingToolBar* asFloating(Window* w)
{
    return w && w->kind() == KindFloatingToolBar ? static_cast<FloatingToolBar*>(w) : nullptr;
}

int enableButton(Window* bar, int id, bool enabled)
{
    if (ToolBar* t = asToolBar(bar))
        return t->enableButton(id, enabled);
    if (ReBar* r = asReBar(bar))
        return r->enableButton(id, enabled);
    if (FloatingToolBar* f = asFloating(bar))
        return f->enableButton(id, enabled);
    return 0;
}

int checkButton(Window* bar, int id, bool checked)
{
    if (ToolBar* t = asToolBar(bar))
        return t->checkButton(id, checked);
    if (ReBar* r = asReBar(bar))
        return r->checkButton(id, checked);
    if (FloatingToolBar* f = asFloating(bar))
        return f->checkButton(id, checked);
    return 0;
}

Window* createDockBar(FrameWindow* frame, int side)
{
    return new ReBar(frame, side, side + 50, WS_BORDER | RBS_VARHEIGHT);
}

Window* createFloatingBar(FrameWindow* frame, const IntPoint& screenPoint)
{
    return new FloatingToolBar(frame, frame->screenToClient(screenPoint));
}

void moveFloatingBar(Window* floating, const IntPoint& screenPoint)
{
    if (FloatingToolBar* f = asFloating(floating))
        f->placeAt(f->parent() ? f->parent()->screenToClient(screenPoint) : screenPoint);
}

void fitFloatingBar(Window* floating, const IntPoint& size)
{
    if (FloatingToolBar* f = asFloating(floating))
        f->fitToBar(size);
}

int hostBar(Window* host, Window* bar, int id)
{
    if (ReBar* r = asReBar(host))
        return r->insertBar(bar, id);
    if (FloatingToolBar* f = asFloating(host))
        return f->addBar(bar, id) >= 0 ? 1 : 0;
    return 0;
}

int releaseBar(Window* host, int id)
{
    if (ReBar* r = asReBar(host))
        return r->removeBar(id) ? 1 : 0;
    if (FloatingToolBar* f = asFloating(host))
        return f->removeBar(id);
    return 0;
}

int indexOfBar(Window* host, int id)
{
    if (ReBar* r = asReBar(host))
        return r->indexOfBar(id);
    if (FloatingToolBar* f = asFloating(host))
        return f->indexOf(id);
    return -1;
}

int barCount(Window* host)
{
    if (ReBar* r = asReBar(host))
        return r->bandCount();
    if (FloatingToolBar* f = asFloating(host))
        return f->count();
    return 0;
}

int barIdAt(Window* host, int index)
{
    if (ReBar* r = asReBar(host))
        return r->barIdAt(index);
    if (FloatingToolBar* f = asFloating(host))
        return f->idAt(index);
    return -1;
}

Window* barAt(Window* host, int index)
{
    if (ReBar* r = asReBar(host))
        return r->barAt(index);
    if (FloatingToolBar* f = asFloating(host))
        return f->barAt(index);
    return nullptr;
}

int dockBarThickness(Window* dockBar)
{
    ReBar* r = asReBar(dockBar);
    return r ? r->thickness() : 0;
}

void hideBar(Window* bar)
{
    if (ToolBar* t = asToolBar(bar))
        t->close();
    else if (bar)
        bar->show(SW_HIDE);
}

void showBar(Window* bar)
{
    if (ToolBar* t = asToolBar(bar))
        t->layout();
    else if (bar)
        bar->show(SW_SHOW);
}

} // namespace

void InstallFrameBarHooks()
{
    FrameBarHooks& hooks = TheFrameBarHooks();
    hooks.enableButton = &enableButton;
    hooks.checkButton = &checkButton;
    hooks.createDockBar = &createDockBar;
    hooks.createFloatingBar = &createFloatingBar;
    hooks.moveFloatingBar = &moveFloatingBar;
    hooks.fitFloatingBar = &fitFloatingBar;
    hooks.hostBar = &hostBar;
    hooks.releaseBar = &releaseBar;
    hooks.indexOfBar = &indexOfBar;
    hooks.barCount = &barCount;
    hooks.barIdAt = &barIdAt;
    hooks.barAt = &barAt;
    hooks.dockBarThickness = &dockBarThickness;
    hooks.hideBar = &hideBar;
    hooks.showBar = &showBar;
}
