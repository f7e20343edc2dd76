#include "framework/FrameWindow.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"

#include <windows.h>
#include <shellapi.h>

FrameBarHooks& TheFrameBarHooks()
{
    static FrameBarHooks hooks;
    return hooks;
}

namespace {

String normalisedPath(const char* path)
{
    String p(path ? path : "");
    for (int i = 1; i <= p.length(); ++i)
        if (*p.at(i) == '\\')
            *p.at(i) = '/';
    return p;
}

} // namespace

FrameWindow::FrameWindow(Window* parent, LayoutRule* rule, unsigned style, const char* title, bool makeMain)
    : Window(parent, rule, style)
{
    setKind(KindFrame);
    Application* app = TheApp();
    frameClassName.format("BRX:t1:n%i", app ? app->nextFrameClassNumber() : 0);
    setClassName(frameClassName.c_str());
    setText(title);
    setUpdateRoot(true);
    addHandler(this, &FrameWindow::onTrayIconMessage, MsgTrayIcon);
    if (makeMain && app && !app->mainWindow)
        app->mainWindow = this;
}

FrameWindow::~FrameWindow()
{
    releaseSystemResources();
    // The window's DestroyMenu (in the Window destructor) takes the bar's handle; the object goes now.
    if (menuBar && handle())
        SetMenu(handle(), nullptr);
    if (menuBar)
        menuBar->setOwnsHandle(true);
    delete menuBar;
    menuBar = nullptr;
    recentFiles.deleteAllObjects();
    Application* app = TheApp();
    if (app && app->mainWindow == this)
        app->mainWindow = nullptr;
}

int FrameWindow::registerClass()
{
    return registerClassWith(frameClassName.c_str(), CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_WINDOW + 1)), nullptr,
                             reinterpret_cast<intptr_t>(&WindowProc));
}

void FrameWindow::create()
{
    if (handle())
        return;
    registerClass();
    const LayoutRule* rule = layoutRule();
    const IntRect r = rule->isUnset() ? IntRect() : rule->rectangle();
    if (!createHandle(frameClassName.c_str(), title().c_str(), cachedStyle(), 0, &r, ancestorHandle(), 0))
        return;
    layoutRule()->arrange();
}

void FrameWindow::releaseSystemResources()
{
    if (HWND h = handle()) {
        for (auto it = notificationIcons.begin(); it != notificationIcons.end();) {
            NOTIFYICONDATAA data{};
            data.cbSize = sizeof(data);
            data.hWnd = h;
            data.uID = static_cast<UINT>(*it);
            if (Shell_NotifyIconA(NIM_DELETE, &data))
                it = notificationIcons.erase(it);
            else
                ++it;
        }
    }
    Application* app = TheApp();
    if (!app)
        return;
    app->removeKeyCommands(app->mainWindow == this ? nullptr : this);
    app->removeKeyListeners(this);
}

int FrameWindow::onMessage(WindowMessage& m)
{
    if (m.message == WM_DESTROY || m.message == WM_ENDSESSION)
        releaseSystemResources();
    // The system would destroy the bar with the window; the Menu object does that itself.
    if (m.message == WM_DESTROY && menuBar && m.hwnd)
        SetMenu(m.hwnd, nullptr);
    return 0;
}

int FrameWindow::onTrayIcon(int, WindowMessage&) { return 0; }

int FrameWindow::onTrayIconMessage(WindowMessage& m)
{
    const unsigned mouse = static_cast<unsigned>(m.lParam);
    switch (mouse) {
    case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        break;
    default:
        return 0;
    }
    const IntPoint p = cursorPos();
    WPARAM keys = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    WindowMessage record(handle(), static_cast<LPARAM>(p.y) * 65536 + p.x, keys, mouse);
    return onTrayIcon(static_cast<int>(m.wParam), record);
}

void FrameWindow::addNotificationIcon(int id)
{
    notificationIcons.push_back(id);
}

int FrameWindow::setMenu(Menu* newMenu, bool deleteOld)
{
    Menu* old = menuBar;
    menuBar = newMenu;
    if (newMenu)
        newMenu->setOwnsHandle(false);
    int answer = 0;
    if (handle())
        answer = SetMenu(handle(), newMenu ? newMenu->handle() : nullptr) ? 1 : 0;
    if (old) {
        old->setOwnsHandle(true);
        if (deleteOld)
            delete old;
    }
    return answer;
}

template <class F> int FrameWindow::forEachBar(F action)
{
    int n = 0;
    auto visit = [&](Window* w) {
        const int k = w->kind();
        if (k == KindToolBar || k == KindReBar || k == KindFloatingToolBar)
            n += action(w);
    };
    for (Window* child : children()) {
        visit(child);
        if (child->kind() == KindGroup)
            for (Window* inner : child->children())
                visit(inner);
    }
    return n;
}

int FrameWindow::enableCommand(int id, bool enable)
{
    int n = menuBar ? menuBar->enable(id, enable) : 0;
    if (auto hook = TheFrameBarHooks().enableButton)
        n += forEachBar([&](Window* bar) { return hook(bar, id, enable); });
    return n;
}

int FrameWindow::checkCommand(int id, bool check)
{
    int n = menuBar ? menuBar->check(id, check) : 0;
    if (auto hook = TheFrameBarHooks().checkButton)
        n += forEachBar([&](Window* bar) { return hook(bar, id, check); });
    return n;
}

void FrameWindow::addRecentFile(const char* path)
{
    const String p = normalisedPath(path);
    for (int i = 0; i < recentFiles.count(); ++i) {
        if (recentFiles.at(i)->equals(p)) {
            if (i == 0)
                return;
            String* entry = recentFiles.at(i);
            recentFiles.removeAt(i, false);
            recentFiles.insertAt(entry, 0);
            onRecentFilesChanged();
            return;
        }
    }
    recentFiles.insertAt(new String(p), 0);
    while (recentFiles.count() > recentMaximum)
        recentFiles.removeAt(recentFiles.count() - 1, true);
    onRecentFilesChanged();
}

void FrameWindow::removeRecentFile(const char* path)
{
    const String p = normalisedPath(path);
    for (int i = 0; i < recentFiles.count(); ++i) {
        if (recentFiles.at(i)->equals(p)) {
            recentFiles.removeAt(i, true);
            onRecentFilesChanged();
            return;
        }
    }
}

int FrameWindow::renameRecentFile(const char* oldPath, const char* newPath)
{
    const String from = normalisedPath(oldPath);
    const String to = normalisedPath(newPath);
    int found = -1;
    for (int i = 0; i < recentFiles.count(); ++i)
        if (recentFiles.at(i)->equalsNoCase(from.c_str())) {
            found = i;
            break;
        }
    if (found < 0)
        return 0;
    // When the new path is listed already, that entry moves to the front with the new text and the renamed
    // one goes, so that the list never holds a path twice.
    String* renamed = recentFiles.at(found);
    String* existing = nullptr;
    for (String* entry : recentFiles)
        if (entry != renamed && entry->equalsNoCase(to.c_str()))
            existing = entry;
    if (!existing) {
        *renamed = to;
        onRecentFilesChanged();
        return 1;
    }
    recentFiles.removeValue(renamed);
    delete renamed;
    *existing = to;
    recentFiles.removeValue(existing);
    recentFiles.insertAt(existing, 0);
    onRecentFilesChanged();
    return 1;
}

const String& FrameWindow::recentFile(int index) const
{
    static const String empty;
    return index >= 0 && index < recentFiles.count() ? *recentFiles.at(index) : empty;
}
