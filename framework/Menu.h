#pragma once
// One Win32 menu handle: the menu bars of frame windows and the menus built at run time. A menu owns its
// handle unless it only wraps one; submenus attached as Menu objects are owned by their parent menu.
// Items are addressed by command id, or by position when byPosition is set (position -1 = the end).

#include "foundation/DynPtrArray.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"

struct HMENU__;
typedef HMENU__* HMENU;

class Window;

class Menu : public MessageTarget {
public:
    // No handle yet; owns what it will get.
    explicit Menu(Window* owner = nullptr);
    // A view of an existing handle, without owner; the arrays do not own.
    static Menu* constructWrapping(HMENU handle, bool ownsHandle);
    // A new empty menu bar (CreateMenu), owned.
    static Menu* constructNew(int id, Window* owner);
    // A new popup (CreatePopupMenu), owned: what submenus are made of.
    static Menu* constructPopup(int id, Window* owner);
    ~Menu() override;

    HMENU handle() const { return menuHandle; }
    Window* owner() const { return ownerWindow; }
    void setOwner(Window* window) { ownerWindow = window; }
    bool ownsHandle() const { return ownsMenuHandle != 0; }
    // A frame whose bar this is destroys the handle with its window; the menu then must not.
    void setOwnsHandle(bool on) { ownsMenuHandle = on ? 1 : 0; }
    int id() const { return menuId; }

    int insertText(const char* text, int id, int item, bool byPosition);
    int appendText(const char* text, int id) { return insertText(text, id, -1, true); }
    int insertSeparator(int item, bool byPosition);
    int appendSeparator() { return insertSeparator(-1, true); }
    // The submenu is owned from then on, also when the insertion fails; null answers 0.
    int insertSubmenu(Menu* submenu, const char* text, int item, bool byPosition);
    int appendSubmenu(Menu* submenu, const char* text) { return insertSubmenu(submenu, text, -1, true); }
    // The submenu at position of another menu, with its text, at position at (appended when at < 0); both
    // menus then refer to the same submenu handle.
    HMENU insertSubmenuFrom(HMENU otherMenu, int position, int at);
    HMENU appendSubmenuFrom(HMENU otherMenu, int position) { return insertSubmenuFrom(otherMenu, position, -1); }
    // Neither destroys a submenu's handle.
    int remove(int item, bool byPosition);
    int removeSubmenu(HMENU submenu);

    int enable(int id, bool enabled);
    int check(int id, bool checked);
    int setDefault(int id);
    int itemCount() const;
    int itemId(int position) const;
    int positionOf(int id) const;
    HMENU submenuAt(int position) const;
    int positionOfSubmenu(HMENU submenu) const;
    String itemText(int item, bool byPosition) const;
    String textOf(int id) const { return itemText(id, false); }
    String textAt(int position) const { return itemText(position, true); }
    int setText(int item, bool byPosition, const char* text);
    int setTextOf(int id, const char* text) { return setText(id, false, text); }
    // The menu or nested submenu (depth first, in position order) holding an item with that id.
    HMENU findMenuWithId(int id) const;
    // Doubles each '&' that would otherwise mark a mnemonic (unless keep).
    static String escapeAmpersands(const char* text, bool keep);

private:
    Window* ownerWindow = nullptr; // not owned
    HMENU menuHandle = nullptr;
    DynPtrArray<Menu> submenus;    // owned unless the menu only wraps a handle
    int ownsMenuHandle = 1;
    int menuId = -1;
};
