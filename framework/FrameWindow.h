#pragma once
// The framework's top-level window: its own window class, a menu bar, the recent-files list, the
// notification-area icons that belong to it, and the bars docked on its sides.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "framework/Window.h"

#include <vector>

class Menu;

// Program message of the notification-area icons: wParam the icon id, lParam the mouse message.
constexpr unsigned MsgTrayIcon = 0x8005;

// The bars of the controls layer (tool bars 11, rebars 12, floating bars 13) set their buttons through
// these, which that layer installs; the frame only finds the bars.
struct FrameBarHooks {
    int (*enableButton)(Window* bar, int id, bool enabled) = nullptr;
    int (*checkButton)(Window* bar, int id, bool checked) = nullptr;
};
FrameBarHooks& TheFrameBarHooks();

class FrameWindow : public Window {
public:
    static constexpr int MaximumRecentFiles = 4;

    // With makeMain and no main window yet, the frame becomes the application's main window. The handle
    // is made by create.
    FrameWindow(Window* parent, LayoutRule* rule, unsigned style, const char* title, bool makeMain);
    ~FrameWindow() override;

    using Window::onCommand;
    using Window::onNotify;

    void create() override;
    int onMessage(WindowMessage& m) override;

    // Registers the frame's window class (once per name).
    virtual int registerClass();
    // A mouse message on one of the frame's notification icons; the base answers 0.
    virtual int onTrayIcon(int iconId, WindowMessage& record);

    Menu* menu() const { return menuBar; }
    // The window destroys the bar's handle from now on; the old bar destroys its own again and is deleted
    // when asked.
    virtual int setMenu(Menu* menu, bool deleteOld);
    template <class T, class U> int onInitMenuPopup(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, 0x0117u /* WM_INITMENUPOPUP */, -1, 0, nullptr);
    }
    // The menu item and the buttons with that id on every bar of the frame.
    int enableCommand(int id, bool enable);
    int checkCommand(int id, bool check);

    // Recent files, most recent first; '\' is stored as '/'.
    void addRecentFile(const char* path);
    void removeRecentFile(const char* path);
    // 1 when the old path was listed (compared without case).
    int renameRecentFile(const char* oldPath, const char* newPath);
    int recentFileCount() const { return recentFiles.count(); }
    // An empty text out of range.
    const String& recentFile(int index) const;

    // Notification-area icons that the frame deletes when it goes.
    void addNotificationIcon(int id);
    int notificationIconCount() const { return static_cast<int>(notificationIcons.size()); }

protected:
    // The class name a subclass registers (MdiFrame and MdiChild add their suffixes).
    String frameClassName;

private:
    int onTrayIconMessage(WindowMessage& m);
    void releaseSystemResources();
    template <class F> int forEachBar(F action);

    Menu* menuBar = nullptr;                  // owned
    std::vector<int> notificationIcons;
    DynPtrArray<String> recentFiles;          // owning, most recent first
};
