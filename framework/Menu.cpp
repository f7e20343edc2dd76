#include "framework/Menu.h"

#include <windows.h>

namespace {

HMENU findIn(HMENU menu, int id)
{
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(GetMenuItemID(menu, i)) == id && !GetSubMenu(menu, i))
            return menu;
    for (int i = 0; i < n; ++i)
        if (HMENU sub = GetSubMenu(menu, i))
            if (HMENU found = findIn(sub, id))
                return found;
    return nullptr;
}

UINT where(int item, bool byPosition)
{
    return byPosition && item < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(item);
}

} // namespace

Menu::Menu(Window* owner) : ownerWindow(owner) {}

Menu* Menu::constructWrapping(HMENU handle, bool ownsHandle)
{
    Menu* m = new Menu(nullptr);
    m->menuHandle = handle;
    m->ownsMenuHandle = ownsHandle ? 1 : 0;
    m->submenus.setOwns(false);
    return m;
}

Menu* Menu::constructNew(int id, Window* owner)
{
    Menu* m = new Menu(owner);
    m->menuHandle = CreateMenu();
    m->menuId = id;
    return m;
}

Menu* Menu::constructPopup(int id, Window* owner)
{
    Menu* m = new Menu(owner);
    m->menuHandle = CreatePopupMenu();
    m->menuId = id;
    return m;
}

Menu::~Menu()
{
    // A submenu's handle goes with its parent's DestroyMenu; the objects only let go of it.
    const bool destroying = ownsMenuHandle && menuHandle;
    if (submenus.ownsElements()) {
        for (Menu* sub : submenus) {
            if (destroying)
                sub->ownsMenuHandle = 0;
            delete sub;
        }
    }
    submenus.setSize(0);
    if (destroying)
        DestroyMenu(menuHandle);
    menuHandle = nullptr;
}

int Menu::insertText(const char* text, int id, int item, bool byPosition)
{
    if (!menuHandle)
        return 0;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING;
    info.wID = static_cast<UINT>(id);
    info.dwTypeData = const_cast<char*>(text ? text : "");
    return InsertMenuItemA(menuHandle, where(item, byPosition), byPosition, &info) ? 1 : 0;
}

int Menu::insertSeparator(int item, bool byPosition)
{
    if (!menuHandle)
        return 0;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    info.fType = MFT_SEPARATOR;
    return InsertMenuItemA(menuHandle, where(item, byPosition), byPosition, &info) ? 1 : 0;
}

int Menu::insertSubmenu(Menu* submenu, const char* text, int item, bool byPosition)
{
    if (!submenu)
        return 0;
    submenus.insertAt(submenu, -1);
    if (!menuHandle || !submenu->menuHandle)
        return 0;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING;
    info.hSubMenu = submenu->menuHandle;
    info.wID = static_cast<UINT>(submenu->menuId);
    info.dwTypeData = const_cast<char*>(text ? text : "");
    return InsertMenuItemA(menuHandle, where(item, byPosition), byPosition, &info) ? 1 : 0;
}

HMENU Menu::insertSubmenuFrom(HMENU otherMenu, int position, int at)
{
    if (!menuHandle || !otherMenu)
        return nullptr;
    HMENU sub = GetSubMenu(otherMenu, position);
    if (!sub)
        return nullptr;
    char text[256] = {};
    GetMenuStringA(otherMenu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING;
    info.hSubMenu = sub;
    info.wID = GetMenuItemID(otherMenu, position);
    info.dwTypeData = text;
    return InsertMenuItemA(menuHandle, at < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(at), TRUE, &info) ? sub : nullptr;
}

int Menu::remove(int item, bool byPosition)
{
    if (!menuHandle)
        return 0;
    return RemoveMenu(menuHandle, static_cast<UINT>(item), byPosition ? MF_BYPOSITION : MF_BYCOMMAND) ? 1 : 0;
}

int Menu::removeSubmenu(HMENU submenu)
{
    const int position = positionOfSubmenu(submenu);
    return position >= 0 ? remove(position, true) : 0;
}

int Menu::enable(int id, bool enabled)
{
    if (!menuHandle)
        return 0;
    const DWORD previous = EnableMenuItem(menuHandle, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    return previous == static_cast<DWORD>(-1) ? 0 : 1;
}

int Menu::check(int id, bool checked)
{
    if (!menuHandle)
        return 0;
    const DWORD previous = CheckMenuItem(menuHandle, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    return previous == static_cast<DWORD>(-1) ? 0 : 1;
}

int Menu::setDefault(int id)
{
    if (!menuHandle)
        return 0;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    if (!GetMenuItemInfoA(menuHandle, static_cast<UINT>(id), FALSE, &info))
        return 0;
    info.fState |= MFS_DEFAULT;
    return SetMenuItemInfoA(menuHandle, static_cast<UINT>(id), FALSE, &info) ? 1 : 0;
}

int Menu::itemCount() const
{
    if (!menuHandle)
        return 0;
    const int n = GetMenuItemCount(menuHandle);
    return n < 0 ? 0 : n;
}

int Menu::itemId(int position) const
{
    if (!menuHandle || position < 0 || position >= itemCount())
        return -1;
    return static_cast<int>(GetMenuItemID(menuHandle, position));
}

int Menu::positionOf(int id) const
{
    const int n = itemCount();
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(GetMenuItemID(menuHandle, i)) == id && !GetSubMenu(menuHandle, i))
            return i;
    return -1;
}

HMENU Menu::submenuAt(int position) const
{
    return menuHandle ? GetSubMenu(menuHandle, position) : nullptr;
}

int Menu::positionOfSubmenu(HMENU submenu) const
{
    if (!submenu)
        return -1;
    const int n = itemCount();
    for (int i = 0; i < n; ++i)
        if (GetSubMenu(menuHandle, i) == submenu)
            return i;
    return -1;
}

String Menu::itemText(int item, bool byPosition) const
{
    String out;
    if (!menuHandle)
        return out;
    const UINT flag = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    const int n = GetMenuStringA(menuHandle, static_cast<UINT>(item), nullptr, 0, flag);
    if (n <= 0)
        return out;
    out.reserve(n + 1);
    GetMenuStringA(menuHandle, static_cast<UINT>(item), out.buffer(), n + 1, flag);
    out.syncLength();
    return out;
}

int Menu::setText(int item, bool byPosition, const char* text)
{
    if (!menuHandle)
        return 0;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text ? text : "");
    return SetMenuItemInfoA(menuHandle, static_cast<UINT>(item), byPosition, &info) ? 1 : 0;
}

HMENU Menu::findMenuWithId(int id) const
{
    return menuHandle ? findIn(menuHandle, id) : nullptr;
}

String Menu::escapeAmpersands(const char* text, bool keep)
{
    String out(text ? text : "");
    if (keep || !text)
        return out;
    String escaped;
    for (const char* p = text; *p; ++p) {
        escaped.appendChar(*p);
        if (*p == '&' && p[1] && p[1] != '&')
            escaped.appendChar('&');
    }
    return escaped;
}
