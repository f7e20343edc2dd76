#pragma once
// The framework's top-level window: its own window class, a menu bar, the recent-files list, the
// notification-area icons that belong to it, and the bars docked on its sides.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "framework/Window.h"

#include <vector>

class CommandEntry;
class CommandEntryList;
class FrameWindow;
class Menu;

// Program message of the notification-area icons: wParam the icon id, lParam the mouse message.
constexpr unsigned MsgTrayIcon = 0x8005;

// The bars belong to the controls layer (tool bars 11, rebars 12, floating bars 13), which installs these at
// start-up (InstallFrameBarHooks); the frame only finds the bars, moves them between their hosts (a rebar
// per side, floating windows) and keeps their places in its bar layout. "Host" is a rebar or a floating
// window.
struct FrameBarHooks {
    // The buttons with that id on a bar window of any of the three kinds; the number of items changed.
    int (*enableButton)(Window* bar, int id, bool enabled) = nullptr;
    int (*checkButton)(Window* bar, int id, bool checked) = nullptr;
    // A new, hidden rebar child of the frame for a side (1 left, 2 top, 3 right, 4 bottom), laid out by a
    // dock rule of that side that skips it while hidden.
    Window* (*createDockBar)(FrameWindow* frame, int side) = nullptr;
    // A new floating window of the frame with its top-left at the screen point, and moving one there or
    // sizing it to an outer size (each kept inside the work area).
    Window* (*createFloatingBar)(FrameWindow* frame, const IntPoint& screenPoint) = nullptr;
    void (*moveFloatingBar)(Window* floating, const IntPoint& screenPoint) = nullptr;
    void (*fitFloatingBar)(Window* floating, const IntPoint& size) = nullptr;
    // A host takes a bar in under its id, or lets the bar of an id go (1 when it held it).
    int (*hostBar)(Window* host, Window* bar, int id) = nullptr;
    int (*releaseBar)(Window* host, int id) = nullptr;
    // The bars a host holds, in band or entry order: the position of an id (-1 when not held), how many,
    // and the id and bar at a position (-1 and null when none).
    int (*indexOfBar)(Window* host, int id) = nullptr;
    int (*barCount)(Window* host) = nullptr;
    int (*barIdAt)(Window* host, int index) = nullptr;
    Window* (*barAt)(Window* host, int index) = nullptr;
    // A rebar's thickness across its bands.
    int (*dockBarThickness)(Window* dockBar) = nullptr;
    // A bar leaves the screen before it changes hosts (a tool bar closes) and comes back after (a tool bar
    // lays itself out).
    void (*hideBar)(Window* bar) = nullptr;
    void (*showBar)(Window* bar) = nullptr;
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
    // How many recent files are kept (MaximumRecentFiles unless a program sets its own).
    void setRecentFileMaximum(int maximum) { recentMaximum = maximum > 0 ? maximum : MaximumRecentFiles; }
    // An empty text out of range.
    const String& recentFile(int index) const;

    // Bars on the frame's sides and in floating windows, by id. dockBar and floatBar take a bar out of
    // wherever it is first; each answers the host it put the bar in (null without the controls' hooks).
    Window* dockBar(int side, Window* bar, int id);
    Window* floatBar(const IntPoint& screenPoint, Window* bar, int id);
    // The end of a drag of a bar to a screen point: docks it on the side under the point or in a side's
    // edge zone, tears it off into a floating window, or leaves it; Shift always floats. 1 when it moved.
    int moveBar(int id, const IntPoint& screenPoint);
    int removeBar(int id);
    // 1-4, or 0 when the bar is not docked; the index among the floating windows, or -1.
    int dockSideOf(int id) const;
    int floatingIndexOf(int id) const;
    // The bar layout is its owner's; setBarLayout answers the previous one. replaceBarLayout optionally
    // records the current places first, takes every bar of the current layout down, and applies the new.
    CommandEntryList* setBarLayout(CommandEntryList* layout);
    CommandEntryList* barLayout() const { return layoutOfBars; }
    void replaceBarLayout(CommandEntryList* layout, bool saveFirst);
    // Places every shown entry of the layout (docked sides in band order, floating ones last).
    void applyBarLayout();
    // Records where each placed bar is now; answers the number recorded.
    int saveBarLayout();
    // id -1: every bar of the layout. Hiding records the bar's place and takes it down; showing puts it
    // back there.
    bool isBarShown(int id) const;
    void hideBar(int id);
    void showBar(int id);
    // Every floating window that holds a bar.
    void hideFloatingBars();
    void showFloatingBars();
    Window* dockBarOf(int side) const { return side >= 1 && side <= 4 ? dockBars[side - 1] : nullptr; }
    int floatingBarCount() const { return floatingBars.count(); }
    Window* floatingBar(int index) const { return floatingBars.at(index); }

    // Notification-area icons that the frame deletes when it goes.
    void addNotificationIcon(int id);
    int notificationIconCount() const { return static_cast<int>(notificationIcons.size()); }

protected:
    // The class name a subclass registers (MdiFrame and MdiChild add their suffixes).
    String frameClassName;
    // The recent files changed (an entry added, moved to the front, renamed or removed): a program that keeps
    // them in a settings file writes them now, so a run that is killed keeps them.
    virtual void onRecentFilesChanged() {}

private:
    int onTrayIconMessage(WindowMessage& m);
    void releaseSystemResources();
    template <class F> int forEachBar(F action);
    // Bar placement (FrameBars.cpp).
    Window* ensureDockBar(int side);
    void placeDockBar(Window* dock, int side);
    // Hides the bar, makes it a child of the host with a fresh base rule, lets the host take it and shows it.
    void hostBarIn(Window* host, Window* bar, int id);
    // The host holding an id: a dock bar (side 1-4 in side) or a floating window (side 0); null when none.
    Window* hostOf(int id, int* side) const;
    void recordPlacement(CommandEntry& entry);
    void placeEntry(CommandEntry& entry);
    IntRect floatingRectInClient(Window* floating);
    // Every floating window that holds a bar, shown with the command (SW_HIDE ...).
    void showFloatingWindows(int command);

    Menu* menuBar = nullptr;                  // owned
    std::vector<int> notificationIcons;
    DynPtrArray<String> recentFiles;          // owning, most recent first
    int recentMaximum = MaximumRecentFiles;
    Window* dockBars[4] = {};                 // children of the frame, by side 1-4
    DynPtrArray<Window> floatingBars{false};  // children of the frame: deleted with the children
    CommandEntryList* layoutOfBars = nullptr; // not owned
};
