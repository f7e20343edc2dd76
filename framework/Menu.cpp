/*
 * Builds, edits, translates and draws menus on top of system menu handles. A Menu holds one
 * handle, the submenu objects put into it and the painters of its owner-drawn items; a painter
 * travels as the item's data and comes back to it in the owner window's draw and measure messages.
 * Methods that need a handle answer 0, -1, null or an empty text without one, so a failed creation
 * or load shows up as calls that do nothing. Owner-drawn items need an owner window, whose
 * handlers are added on insertion and taken off again on destruction. PopupMenu adds a screen
 * position and runs the popup until it closes.
 */
#include "framework/Menu.h"

#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "framework/Window.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Looks through the whole level before going into popups, so an item in the outer menu wins over a
// nested one with the same id. Entries that open a popup don't count as matches, whatever id they
// carry. An invalid handle gives a count of -1, and the loops don't run.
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

// By position, every negative value becomes -1, which InsertMenuItem takes as "append at the end".
// By command the number is an id and goes through unchanged.
UINT where(int item, bool byPosition)
{
    return byPosition && item < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(item);
}

// Searches this level only, unlike findIn; callers with a nested id must first find the popup that
// holds it.
int positionIn(HMENU menu, int id)
{
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(GetMenuItemID(menu, i)) == id && !GetSubMenu(menu, i))
            return i;
    return -1;
}

bool isSeparator(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    // When the query fails, the position counts as an ordinary item.
    return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

// One line of text vertically centred in r (DT_SINGLELINE, so '&' underlines the mnemonic), from r's left
// edge or, with DT_RIGHT, ending at its right edge.
void drawLineText(HDC dc, const String& text, const IntRect& r, int height, UINT align)
{
    // With r from 10 to 30 and a text height of 14, the top is 10 + (20 - 14) / 2 = 13.
    const int top = r.top + (r.height() - height) / 2;
    RECT box{r.left, top, r.right, top + height};
    DrawTextA(dc, text.c_str(), text.length(), &box, DT_SINGLELINE | DT_NOCLIP | align);
}

// A single '&' before a character: the text brings its own mnemonic.
bool hasOwnMnemonic(const String& text)
{
    // "Cut && &Paste" answers true: the doubled '&' is a literal one and is skipped as a pair.
    // "Cut && Paste" and a lone '&' at the very end answer false.
    for (const char* p = text.c_str(); *p; ++p) {
        if (*p != '&')
            continue;
        if (p[1] != '&')
            return p[1] != 0;
        ++p;
    }
    return false;
}

} // namespace

// ---- MenuItemPainter

MenuItemPainter::MenuItemPainter(const char* itemText) : text(itemText ? itemText : "") {}

MenuItemPainter::~MenuItemPainter() = default;

// The text colour set here stays in the context for the later steps: the text is drawn in it and
// the colour swatch is framed in it. A greyed item under the selection bar gets white instead of
// the usual grey.
void MenuItemPainter::drawBackground(const DRAWITEMSTRUCT& item, DrawContext& context, IntRect& r)
{
    const bool greyed = (item.itemState & ODS_GRAYED) != 0;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    Brush fill(Colour::fromValue(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU)));
    context.fillRect(r, &fill);
    if (selected)
        context.setTextColor(greyed ? Colour(255, 255, 255) : SystemColour(COLOR_HIGHLIGHTTEXT));
    else
        context.setTextColor(Colour::fromValue(GetSysColor(greyed ? COLOR_GRAYTEXT : COLOR_MENUTEXT)));
    // The later steps work inside a one-pixel margin; measure allows for it on both sides.
    r = IntRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
}

void MenuItemPainter::drawMark(const DRAWITEMSTRUCT& item, DrawContext& context, IntRect& r)
{
    if (item.itemState & ODS_CHECKED) {
        Bitmap mark{ResourceRef(MenuCheckBitmap)};
        context.drawBitmap(IntPoint(r.left, r.top), &mark);
    }
    // The column is skipped whether or not a mark was drawn, so checked and unchecked texts line
    // up.
    r.left += GetSystemMetrics(SM_CXMENUCHECK) + 2;
}

// A hook between mark and text, empty here; an override may draw there and move r.left to push the
// text along.
void MenuItemPainter::drawBetween(const DRAWITEMSTRUCT&, DrawContext&, IntRect&) {}

void MenuItemPainter::drawText(const DRAWITEMSTRUCT& item, DrawContext& context, IntRect& r)
{
    r.left += 2;
    const int previousMode = context.setBkMode(TRANSPARENT);
    String label(text);
    String shortcut;
    const int tab = label.findChar('\t');
    // The arithmetic takes tab as a one-based position. For "Open\tCtrl+O" with tab 5, the
    // shortcut starts at offset 5 ("Ctrl+O") and the label keeps characters 1 to 4 ("Open"). The
    // shortcut has to be copied before the label is cut.
    if (tab > 0) {
        shortcut = label.c_str() + tab;
        label.keepRange(1, tab - 1);
    }
    const int height = context.textExtent(text).y;
    HDC dc = context.hdc();
    // Draws label and shortcut together, shifted down and right by offset, so that the embossed
    // look is two passes of the same code.
    auto drawAt = [&](int offset) {
        IntRect shifted(r.left + offset, r.top + offset, r.right + offset, r.bottom + offset);
        drawLineText(dc, label, shifted, height, DT_LEFT);
        if (!shortcut.isEmpty()) {
            shifted.right -= 2;
            drawLineText(dc, shortcut, shifted, height, DT_RIGHT);
        }
    };
    if (item.itemState & ODS_GRAYED) {
        // Embossed: the highlight shows below and right of the grey text.
        const Colour textColour = context.textColor();
        // The highlight pass must come first, or it would cover the grey text; the saved colour is
        // then put back for the pass at offset 0.
        context.setTextColor(SystemColour(COLOR_BTNHIGHLIGHT));
        drawAt(1);
        context.setTextColor(textColour);
    }
    drawAt(0);
    context.setBkMode(previousMode);
}

// Each step gets the same r and narrows it for the next, so the order is also the layout from left
// to right. The background has to come first, because it fills the whole item and chooses the text
// colour.
int MenuItemPainter::draw(const DRAWITEMSTRUCT& item)
{
    if (!item.hDC)
        return 0;
    DrawContext context;
    context.begin(item.hDC, 1);
    IntRect r(item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    drawBackground(item, context, r);
    drawMark(item, context, r);
    drawBetween(item, context, r);
    drawText(item, context, r);
    context.end();
    return 1;
}

// The 6 extra pixels match the drawing steps: 1 margin left, 2 after the mark, 2 before the text,
// 1 margin right. A text of 60 by 15 with a 15 by 15 check mark gives 60 + 15 + 6 = 81 wide and
// max(15, 17) + 2 = 19 high.
IntPoint MenuItemPainter::measure(DrawContext& context)
{
    const IntPoint extent = context.textExtent(text);
    const int height = std::max(extent.y, GetSystemMetrics(SM_CYMENUCHECK) + 2) + 2;
    return IntPoint(extent.x + GetSystemMetrics(SM_CXMENUCHECK) + 6, height);
}

OwnerDrawMenuItem::OwnerDrawMenuItem(Colour swatch, const char* itemText) : MenuItemPainter(itemText), colour(swatch)
{
}

// Puts a colour swatch where the base draws its check mark. Since the swatch takes up the mark's
// place, a checked item is shown by a second outline one pixel outside it.
void OwnerDrawMenuItem::drawMark(const DRAWITEMSTRUCT& item, DrawContext& context, IntRect& r)
{
    const int w = GetSystemMetrics(SM_CXMENUCHECK);
    const int h = GetSystemMetrics(SM_CYMENUCHECK);
    const int top = r.top + (r.height() - h) / 2;
    const IntRect swatch(r.left, top, r.left + w, top + h);
    // Framed in the item's text colour: the pen the system leaves selected may draw nothing.
    Pen frame(context.textColor());
    Brush fill(colour);
    context.pushPen(&frame);
    context.pushBrush(&fill);
    context.rectangle(swatch);
    if (item.itemState & ODS_CHECKED)
        context.outlineRect(IntRect(swatch.left - 1, swatch.top - 1, swatch.right + 1, swatch.bottom + 1));
    // Popped in the reverse order of the pushes, while the local pen and brush still exist.
    context.popBrush();
    context.popPen();
    r.left += w + 4;
}

// ---- Menu

Menu::Menu(Window* owner) : ownerWindow(owner) {}

// The wrapper has no owner window, so insertOwnerDraw refuses to work on it, and its lists don't
// own what is put into them. The handle outlives the wrapper unless ownsHandle is set.
Menu* Menu::constructWrapping(HMENU handle, bool ownsHandle)
{
    Menu* m = new Menu(nullptr);
    m->menuHandle = handle;
    m->ownsMenuHandle = ownsHandle ? 1 : 0;
    m->submenus.setOwns(false);
    m->painters.setOwns(false);
    return m;
}

// Makes a menu bar; constructPopup makes the drop-down kind. The id becomes the item id when this
// menu is later inserted as a submenu.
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

Menu* Menu::constructFromResource(const ResourceRef& resource, Window* owner)
{
    Menu* m = new Menu(owner);
    ResourceRef ref(resource);
    // Without a module, or when loading fails, the handle stays null and translate has nothing to
    // do; the caller still gets a Menu object. The reference is released through the local copy,
    // and only after instance has answered.
    if (HINSTANCE module = ref.instance()) {
        m->menuHandle = LoadMenuA(module, MAKEINTRESOURCEA(ref.id));
        ref.release();
    }
    m->menuId = resource.id;
    m->translate();
    return m;
}

Menu::~Menu()
{
    // Must run while this object is still whole, since the owner's handlers point to it.
    releaseOwnerHandlers();
    // A submenu's handle goes with its parent's DestroyMenu; the objects only let go of it.
    const bool destroying = ownsMenuHandle && menuHandle;
    // A submenu gives up its handle only when this menu is about to destroy its own; otherwise it
    // keeps its own ownership setting. In a list that doesn't own its elements, the submenu
    // objects are left alone.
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
    if (painters.ownsElements())
        painters.deleteAllObjects();
    painters.setSize(0);
}

void Menu::releaseOwnerHandlers()
{
    if (!handlersOnOwner || !ownerWindow)
        return;
    // Cleared before the checks, so a second call does nothing whichever way this one ends.
    handlersOnOwner = false;
    // An owner whose handle is gone may be gone itself: its list went with it.
    if (handlerWindow && (!IsWindow(handlerWindow) || WindowFromHandle(handlerWindow) != ownerWindow))
        return;
    ownerWindow->removeHandler(this, &Menu::onDrawItem, WM_DRAWITEM);
    ownerWindow->removeHandler(this, &Menu::onMeasureItem, WM_MEASUREITEM);
}

int Menu::insertText(const char* text, int id, int item, bool byPosition)
{
    MENUITEMINFOA info{};
    // The state is asked for but left zero, which makes the new item enabled and unchecked.
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING;
    info.wID = static_cast<UINT>(id);
    info.dwTypeData = const_cast<char*>(text ? text : "");
    return insertInfo(info, item, byPosition);
}

int Menu::insertSeparator(int item, bool byPosition)
{
    MENUITEMINFOA info{};
    info.fMask = MIIM_FTYPE;
    info.fType = MFT_SEPARATOR;
    return insertInfo(info, item, byPosition);
}

// Fills in the structure size for its callers and does the actual insertion. By position, item is
// the place the new entry takes; by command, it is the id of the entry to insert before.
int Menu::insertInfo(tagMENUITEMINFOA& info, int item, bool byPosition)
{
    if (!menuHandle)
        return 0;
    info.cbSize = sizeof(info);
    return InsertMenuItemA(menuHandle, where(item, byPosition), byPosition, &info) ? 1 : 0;
}

// Takes over the painter from the call on: it is deleted here when there is no owner or the
// insertion fails, and otherwise goes into the painters list. The caller must not delete it, even
// after an answer of 0.
int Menu::insertOwnerDraw(MenuItemPainter* painter, int id, int item, bool byPosition)
{
    if (!painter)
        return 0;
    if (!ownerWindow) {
        MessageAnswer answer;
        ShowInfoMessage(answer, "%s", "Warning - OwnerDraw menu item's menu must know its owner");
        delete painter;
        return 0;
    }
    MENUITEMINFOA info{};
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    info.fType = MFT_OWNERDRAW;
    info.wID = static_cast<UINT>(id);
    info.dwItemData = reinterpret_cast<ULONG_PTR>(painter);
    if (!insertInfo(info, item, byPosition)) {
        delete painter;
        return 0;
    }
    painters.insertAt(painter, -1);
    ownerWindow->addHandler(this, &Menu::onDrawItem, WM_DRAWITEM);
    ownerWindow->addHandler(this, &Menu::onMeasureItem, WM_MEASUREITEM);
    // The owner's handle is recorded with the first item only; releaseOwnerHandlers compares
    // against it later.
    if (!handlersOnOwner)
        handlerWindow = ownerWindow->handle();
    handlersOnOwner = true;
    return 1;
}

int Menu::insertSubmenu(Menu* submenu, const char* text, int item, bool byPosition)
{
    if (!submenu)
        return 0;
    // The object joins the list before its handle is checked, so with an owning list it belongs to
    // this menu even when the answer is 0.
    submenus.insertAt(submenu, -1);
    if (!submenu->menuHandle)
        return 0;
    MENUITEMINFOA info{};
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING;
    info.hSubMenu = submenu->menuHandle;
    info.wID = static_cast<UINT>(submenu->menuId);
    info.dwTypeData = const_cast<char*>(text ? text : "");
    return insertInfo(info, item, byPosition);
}

// Puts the other menu's popup itself into this one, not a copy, so both menus then show the same
// handle. Destroying either menu would destroy the popup for both; take it out first with
// removeSubmenu, using the handle answered here. Titles are cut at 255 characters.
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
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING;
    info.hSubMenu = sub;
    info.wID = GetMenuItemID(otherMenu, position);
    info.dwTypeData = text;
    return insertInfo(info, at, true) ? sub : nullptr;
}

// RemoveMenu detaches a popup without destroying it, which shared popups and popups with their own
// Menu object rely on.
int Menu::remove(int item, bool byPosition)
{
    if (!menuHandle)
        return 0;
    return RemoveMenu(menuHandle, static_cast<UINT>(item), byPosition ? MF_BYPOSITION : MF_BYCOMMAND) ? 1 : 0;
}

namespace {

// Removes the commands for which absent answers true, in this level and below, and answers how
// many went. Popups left empty and surplus separators go too but aren't counted. A popup is
// cleaned up before its count is looked at, so one with only separators left disappears as well.
int RemoveCommandsIn(HMENU menu, const std::function<bool(int id)>& absent)
{
    int taken = 0;
    // Runs from the end, so a deletion doesn't shift the positions still to be visited.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            taken += RemoveCommandsIn(sub, absent);
            if (GetMenuItemCount(sub) == 0)
                DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        } else if (!isSeparator(menu, i) && absent(static_cast<int>(GetMenuItemID(menu, i)))) {
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            ++taken;
        }
    }
    // Drops a separator at the end or directly before another one; the loop after it clears the
    // front. Separator, separator, Copy, separator becomes separator, Copy here, and then just
    // Copy.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (isSeparator(menu, i) && (i == GetMenuItemCount(menu) - 1 || isSeparator(menu, i + 1)))
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    while (GetMenuItemCount(menu) > 0 && isSeparator(menu, 0))
        DeleteMenu(menu, 0, MF_BYPOSITION);
    return taken;
}

}  // namespace

int Menu::removeCommands(const std::function<bool(int id)>& absent)
{
    return menuHandle && absent ? RemoveCommandsIn(menuHandle, absent) : 0;
}

int Menu::removeSubmenu(HMENU submenu)
{
    const int position = positionOfSubmenu(submenu);
    return position >= 0 ? remove(position, true) : 0;
}

// The answer tells whether the item was found, not whether its state changed: the system gives the
// previous state, or -1 for an unknown id.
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
    // The current state is read first and added to, so that a check mark or greying survives.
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

// -1 stands both for a position out of range and for an item that opens a popup, for which the
// system itself gives -1.
int Menu::itemId(int position) const
{
    if (!menuHandle || position < 0 || position >= itemCount())
        return -1;
    return static_cast<int>(GetMenuItemID(menuHandle, position));
}

int Menu::positionOf(int id) const
{
    return menuHandle ? positionIn(menuHandle, id) : -1;
}

HMENU Menu::submenuAt(int position) const
{
    return menuHandle ? GetSubMenu(menuHandle, position) : nullptr;
}

// Compares handles in this level only; a popup nested deeper answers -1.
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

// An item's data may come from elsewhere and be no painter at all, so the pointer is only looked
// up in the lists, here and in the submenus, before anything is read through it.
bool Menu::isOurPainter(const void* data) const
{
    if (!data)
        return false;
    if (painters.indexOf(static_cast<const MenuItemPainter*>(data)) >= 0)
        return true;
    for (const Menu* sub : submenus)
        if (sub->isOurPainter(data))
            return true;
    return false;
}

MenuItemPainter* Menu::painterOf(HMENU menu, int item, bool byPosition) const
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!menu || !GetMenuItemInfoA(menu, static_cast<UINT>(item), byPosition, &info) || !(info.fType & MFT_OWNERDRAW))
        return nullptr;
    void* data = reinterpret_cast<void*>(info.dwItemData);
    return isOurPainter(data) ? static_cast<MenuItemPainter*>(data) : nullptr;
}

// An owner-drawn item was inserted without a string, so its text comes from the painter. For the
// others the first call only asks for the length, and the second fills the buffer, with one more
// character for the closing zero.
String Menu::textIn(HMENU menu, int item, bool byPosition) const
{
    String out;
    if (!menu)
        return out;
    if (MenuItemPainter* painter = painterOf(menu, item, byPosition))
        return painter->text;
    const UINT flag = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    const int n = GetMenuStringA(menu, static_cast<UINT>(item), nullptr, 0, flag);
    if (n <= 0)
        return out;
    out.reserve(n + 1);
    GetMenuStringA(menu, static_cast<UINT>(item), out.buffer(), n + 1, flag);
    out.syncLength();
    return out;
}

// The counterpart of textIn: changing the painter's text is enough for an owner-drawn item, while
// other items are changed in the system's menu. A null text becomes an empty one.
int Menu::setTextIn(HMENU menu, int item, bool byPosition, const char* text)
{
    if (!menu)
        return 0;
    if (MenuItemPainter* painter = painterOf(menu, item, byPosition)) {
        painter->text = text ? text : "";
        return 1;
    }
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text ? text : "");
    return SetMenuItemInfoA(menu, static_cast<UINT>(item), byPosition, &info) ? 1 : 0;
}

String Menu::itemText(int item, bool byPosition) const
{
    return textIn(menuHandle, item, byPosition);
}

int Menu::setText(int item, bool byPosition, const char* text)
{
    return setTextIn(menuHandle, item, byPosition, text);
}

HMENU Menu::findMenuWithId(int id) const
{
    return menuHandle ? findIn(menuHandle, id) : nullptr;
}

// Makes a plain text show its '&' instead of underlining the next letter: "R&D" becomes "R&&D". An
// '&' at the very end stays single. With keep the text comes back as it is.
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

// Gives the title without its menu dressing: "Save &As...\tF12" stops at the tab, loses the '&'
// and then the dots, and ends as "Save As". A doubled '&' leaves one. The dots go before the
// spaces, so "Open ..." becomes "Open".
String Menu::plainText(const char* text)
{
    std::string title;
    for (const char* p = text ? text : ""; *p && *p != '\t'; ++p) {
        if (*p == '&' && p[1])
            ++p;
        title += *p;
    }
    if (title.size() >= 3 && title.compare(title.size() - 3, 3, "...") == 0)
        title.erase(title.size() - 3);
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return String(title.c_str());
}

int Menu::translate()
{
    return translate(menuHandle);
}

// Answers the number of texts changed in this menu and its popups. Each level starts with its own
// table of used mnemonics, so the same letter may occur again in another popup.
int Menu::translate(HMENU menu)
{
    if (!menu)
        return 0;
    const int n = GetMenuItemCount(menu);
    // Texts that bring a mnemonic of their own mark it first, so that no earlier item of the level takes
    // the same letter.
    std::vector<String> texts(n > 0 ? n : 0);
    std::vector<bool> expanded(texts.size(), false);
    bool used[36] = {};
    for (int i = 0; i < n; ++i) {
        texts[i] = textIn(menu, i, true);
        // Expanded first, because the translated text may bring a mnemonic that the original
        // lacked.
        expanded[i] = TheDictionary().expand(texts[i]) != 0;
        if (hasOwnMnemonic(texts[i])) {
            // Works on a copy: this pass is only meant to fill used, and the texts themselves get
            // their mnemonics in the next one.
            String probe(texts[i]);
            Dictionary::assignMnemonic(probe, used);
        }
    }
    int changed = 0;
    for (int i = 0; i < n; ++i) {
        const bool marked = texts[i].isEmpty() ? false : Dictionary::assignMnemonic(texts[i], used) != 0;
        // Items that neither pass altered are not written back; separators have an empty text and
        // get no mnemonic.
        if ((expanded[i] || marked) && setTextIn(menu, i, true, texts[i].c_str()))
            ++changed;
    }
    for (int i = 0; i < n; ++i)
        if (HMENU sub = GetSubMenu(menu, i))
            changed += translate(sub);
    return changed;
}

// Replaces a run of items with consecutive ids by a new list and answers how many commands it now
// holds. The run is found by firstId, wherever it is nested, so an item with that id must be
// present; without one nothing happens and the answer is 0.
int Menu::replaceItems(int firstId, int count, const DynPtrArray<String>* texts, const char* placeholder,
                       bool enabled)
{
    HMENU menu = findMenuWithId(firstId);
    if (!menu)
        return 0;
    const int start = positionIn(menu, firstId);

    // The old run: its items and whatever lies between them (separators).
    int last = start;
    // The old run ends at the first missing id. With ids 100 and 101 at positions 3 and 5 and a
    // separator at 4, start is 3 and last is 5, and all three go.
    for (int k = 1; k < count; ++k) {
        const int p = positionIn(menu, firstId + k);
        if (p < 0)
            break;
        last = std::max(last, p);
    }
    for (int p = last; p >= start; --p)
        RemoveMenu(menu, static_cast<UINT>(p), MF_BYPOSITION);

    // A temporary Menu over the popup found, to use the insert methods on it. It must not own the
    // handle, or leaving this method would destroy the live popup.
    Menu view(nullptr);
    view.menuHandle = menu;
    view.ownsMenuHandle = 0;
    int inserted = 0;
    int at = start;
    bool lastWasSeparator = false;
    const int available = texts ? std::min(count, texts->count()) : 0;
    for (int i = 0; i < available; ++i) {
        const String* text = texts->at(i);
        // A null or empty text asks for a separator; several in a row give one. Ids count only the
        // commands, so the texts "a", "", "b" get firstId, a separator and firstId + 1: a
        // command's id is not its index in texts when there are gaps.
        if (!text || text->isEmpty()) {
            if (!lastWasSeparator && view.insertSeparator(at, true)) {
                ++at;
                lastWasSeparator = true;
            }
            continue;
        }
        const String shown = escapeAmpersands(text->c_str(), false);
        if (view.insertText(shown.c_str(), firstId + inserted, at, true)) {
            view.enable(firstId + inserted, enabled);
            ++at;
            ++inserted;
            lastWasSeparator = false;
        }
    }
    // A separator never ends the run (nor stands alone).
    if (lastWasSeparator)
        RemoveMenu(menu, static_cast<UINT>(at - 1), MF_BYPOSITION);
    if (inserted > 0) {
        // Run on the whole menu, not on the view, after the insertions: the new items need
        // mnemonics that don't clash with their neighbours.
        translate();
        return inserted;
    }
    // With nothing to list, a disabled placeholder keeps firstId in the menu, so that the next
    // call can find the place again.
    view.insertText(placeholder, firstId, start, true);
    view.enable(firstId, false);
    return 0;
}

// Adds up the items as a single column: a separator counts as half a menu line, and owner-drawn
// items are measured by their painters. Two texts and a separator with a menu line of 20 give 4 +
// 20 + 10 + 20 = 54.
int Menu::menuHeight()
{
    int height = 4;
    const int n = itemCount();
    DrawContext context(ownerWindow);
    for (int i = 0; i < n; ++i) {
        if (MenuItemPainter* painter = painterOf(menuHandle, i, true)) {
            context.begin();
            height += painter->measure(context).y;
            context.end();
        } else if (isSeparator(menuHandle, i)) {
            height += GetSystemMetrics(SM_CYMENU) / 2;
        } else {
            height += GetSystemMetrics(SM_CYMENU);
        }
    }
    return height;
}

// The owner window also gets this message for controls and for items of other menus. The data is
// used as a painter only if it is in this menu's own list; otherwise the answer is 0.
int Menu::onDrawItem(WindowMessage& m)
{
    const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    if (!item || item->CtlType != ODT_MENU)
        return 0;
    void* data = reinterpret_cast<void*>(item->itemData);
    if (!painters.count() || painters.indexOf(static_cast<MenuItemPainter*>(data)) < 0)
        return 0;
    return static_cast<MenuItemPainter*>(data)->draw(*item);
}

int Menu::onMeasureItem(WindowMessage& m)
{
    MEASUREITEMSTRUCT* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.lParam);
    if (!item || item->CtlType != ODT_MENU)
        return 0;
    void* data = reinterpret_cast<void*>(item->itemData);
    if (!painters.count() || painters.indexOf(static_cast<MenuItemPainter*>(data)) < 0)
        return 0;
    // The message brings no device context, unlike the one for drawing, so the text is measured in
    // one begun here.
    DrawContext context;
    context.begin();
    const IntPoint size = static_cast<MenuItemPainter*>(data)->measure(context);
    context.end();
    item->itemWidth = static_cast<UINT>(size.x);
    item->itemHeight = static_cast<UINT>(size.y);
    return 1;
}

// ---- PopupMenu

PopupMenu::PopupMenu(Window* owner, const IntPoint& position) : Menu(owner), at(position)
{
    menuHandle = CreatePopupMenu();
}

// Blocks until the popup closes. With returnCommand the answer is the chosen id, or 0 when nothing
// was chosen; without it the choice goes to the window as a command message and the answer only
// tells success. A position given here is in screen coordinates and is kept for later calls.
int PopupMenu::track(bool returnCommand, unsigned flags, const IntPoint* position)
{
    if (position)
        at = *position;
    Application* app = TheApp();
    if (!returnCommand && app)
        app->setCurrentPopup(this);
    HWND window = owner() ? owner()->handle() : nullptr;
    // The system needs a window for the popup's messages, so the main window steps in when the
    // owner is absent or has no handle.
    if (!window && app && app->mainWindow)
        window = app->mainWindow->handle();
    if (!menuHandle)
        return 0;
    // idle is 0 exactly while the popup is being tracked; code run by messages during that time
    // can see it.
    idle = 0;
    UINT trackFlags = flags | TPM_RIGHTBUTTON;
    if (returnCommand)
        trackFlags |= TPM_RETURNCMD;
    const int answer = static_cast<int>(TrackPopupMenu(menuHandle, trackFlags, at.x, at.y, 0, window, nullptr));
    idle = 1;
    return answer;
}
