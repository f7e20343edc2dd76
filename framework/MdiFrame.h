#pragma once
// The program's main window as an MDI frame: the frame, the system's MDI client area it hosts, and the
// document windows inside. The active child's menu bar is merged into the frame's, its key commands are
// active only while it is, and menu commands reach it before the frame. A child's popup named as one of the
// frame's own (View beside View) is not put in the bar: copies of its items follow the frame's own items in
// the frame's popup, after a separator, and go again when the child unmerges. The frame's own items never
// move, so no order of activation or destruction can take them away.

#include "foundation/DynPtrArray.h"
#include "framework/FrameWindow.h"

#include <vector>

class Menu;
class MdiChild;
class MdiClient;
struct HMENU__;

class MdiFrame : public FrameWindow {
public:
    // Created at once, as the main window.
    MdiFrame(const char* title, LayoutRule* rule, unsigned style);
    ~MdiFrame() override;

    int onMessage(WindowMessage& m) override;
    int registerClass() override;
    int setMenu(Menu* menu, bool deleteOld) override;
    // An MDI child's handle was destroyed (0x8018), and the like; the base answers 0.
    virtual int onChildNotice(WindowMessage& m);

    MdiClient* client() const { return mdiClient; }
    void setClient(MdiClient* client);
    // Merged menus go offset items before the end of the frame's own items; answers the previous offset.
    int setMenuInsertion(int offset, int ownItemCount = -1);
    int ownMenuItemCount() const { return ownItems; }

    // Answer the number of bar items inserted or removed.
    int mergeChildMenu(MdiChild* child);
    int unmergeChildMenu(MdiChild* child);
    MdiChild* mergedChild() const { return merged; }
    // Where the merged child's items start in one of the frame's own popups (after their separator), or -1
    // when the popup holds none.
    int childItemsAt(HMENU__* popup) const;

private:
    // A frame popup holding copies of a child popup's items, and a copied submenu with its original.
    struct MenuCopy {
        HMENU__* copy = nullptr;
        HMENU__* original = nullptr;
    };
    bool joinPopup(const Menu& childBar, int position);
    void fillJoined(const MenuCopy& join);
    void copyItems(HMENU__* from, HMENU__* to, int at);
    // Takes the copied items out of a menu (only those marked as copies unless all), destroying the copied
    // submenus among them.
    void dropCopies(HMENU__* menu, bool all);
    void destroyCopy(HMENU__* copy);
    // WM_INITMENUPOPUP of a popup that holds copies: the child sets its own items, then the copies follow.
    // Answers whether the popup was one; answer is the child's for a copied submenu, else 0 (the frame's
    // own items in a joined popup are still the frame's to set).
    bool refreshCopies(WindowMessage& m, int& answer);
    // The joined popup (top) or copied submenu that popup is, else null.
    const MenuCopy* copyOf(HMENU__* popup, bool& top) const;

    MdiClient* mdiClient = nullptr; // a child window, not owned here
    int ownItems = 0;
    int insertionOffset = 0;
    MdiChild* merged = nullptr;
    DynPtrArray<HMENU__> mergedPopups{false}; // the child's popups now in the bar
    std::vector<MenuCopy> joined;             // the frame's popups with the child's items in them
    std::vector<MenuCopy> copiedSubmenus;     // owned copies
};

class MdiClient : public Window {
public:
    // The window menu's first popup lists the children; the menu is owned.
    MdiClient(MdiFrame* frame, unsigned style, Menu* windowMenu, int firstChildId);
    ~MdiClient() override;

    void create() override;
    int onMessage(WindowMessage& m) override;

    MdiChild* activeChild() const;
    bool activeIsMaximized() const;
    void tile(bool horizontal, bool includeDisabled);
    void cascade(bool includeDisabled);
    void arrangeIcons();
    // Asks the child's onClose; when it answers 0 the child is destroyed (and deletes itself).
    int closeChild(MdiChild* child);
    Menu* windowMenu() const { return windowMenuObject; }

private:
    Menu* windowMenuObject = nullptr; // owned
    int firstChild;
};

class MdiChild : public FrameWindow {
public:
    // With the client as parent an MDI child; without a parent a plain frame window.
    MdiChild(Window* parent, const char* title, LayoutRule* rule, unsigned style);

    void create() override;
    int onMessage(WindowMessage& m) override;
    int registerClass() override;
    int setMenu(Menu* menu, bool deleteOld) override;
    virtual int onChildNotice(WindowMessage& m);

    void activate();
    bool isActive() const;
    // The child's own bar while it is an MDI child (merged into the frame's while active).
    Menu* childMenu() const { return ownMenu; }

private:
    Menu* ownMenu = nullptr; // owned
    bool inClient() const;
public:
    ~MdiChild() override;
};
