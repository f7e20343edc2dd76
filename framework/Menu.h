#pragma once
// One Win32 menu handle: the menu bars of frame windows, menus loaded from resources (their texts
// translated through the dictionary, with mnemonics), menus built at run time, and PopupMenu, the context
// menu a window shows at the mouse. A menu owns its handle unless it only wraps one; submenus attached as
// Menu objects are owned by their parent menu. Items are addressed by command id, or by position when
// byPosition is set (position -1 = the end).
//
// Owner-drawn items are drawn by a MenuItemPainter each; the menu owns its painters and registers its
// WM_DRAWITEM and WM_MEASUREITEM handlers on its owner window, which must outlive the menu or have a handle
// that is gone with it.

#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"

#include <functional>

struct HMENU__;
typedef HMENU__* HMENU;
struct tagDRAWITEMSTRUCT;
struct tagMENUITEMINFOA;

class DrawContext;
class ResourceRef;
class Window;

// The bitmap resource of the check mark that owner-drawn items show when checked.
constexpr int MenuCheckBitmap = 1009;

// The drawing object behind one owner-drawn item; its address is the item's data. The item record is the
// system's DRAWITEMSTRUCT; the rectangle is narrowed by each step for the next.
class MenuItemPainter {
public:
    // An optional tab separates a right-aligned shortcut text.
    explicit MenuItemPainter(const char* text);
    virtual ~MenuItemPainter();
    MenuItemPainter(const MenuItemPainter&) = delete;
    MenuItemPainter& operator=(const MenuItemPainter&) = delete;

    // The item's colours (selected: highlight; greyed: grey text) and background; the rectangle shrinks by
    // 1 on every side.
    virtual void drawBackground(const tagDRAWITEMSTRUCT& item, DrawContext& context, IntRect& r);
    // The check-mark column: bitmap 1009 when checked.
    virtual void drawMark(const tagDRAWITEMSTRUCT& item, DrawContext& context, IntRect& r);
    // Between mark and text; nothing here.
    virtual void drawBetween(const tagDRAWITEMSTRUCT& item, DrawContext& context, IntRect& r);
    // The text, embossed when greyed; what follows a tab ends 2 pixels left of the right edge.
    virtual void drawText(const tagDRAWITEMSTRUCT& item, DrawContext& context, IntRect& r);
    // All steps into the record's device context; 0 without one.
    virtual int draw(const tagDRAWITEMSTRUCT& item);
    // (w + SM_CXMENUCHECK + 6, max(h, SM_CYMENUCHECK + 2) + 2) of the text's extent in the context's font.
    virtual IntPoint measure(DrawContext& context);

    String text;
};

// An item with a colour swatch in its mark column (the colour picker's).
class OwnerDrawMenuItem : public MenuItemPainter {
public:
    OwnerDrawMenuItem(Colour colour, const char* text);
    void drawMark(const tagDRAWITEMSTRUCT& item, DrawContext& context, IntRect& r) override;

    Colour colour;
};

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
    // A menu resource of the reference's module, owned; its id is the resource number and its texts are
    // translated. Without such a resource the menu has no handle.
    static Menu* constructFromResource(const ResourceRef& resource, Window* owner);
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
    // The painter belongs to the menu from here on (deleted at once when the item cannot be inserted). A
    // menu without owner refuses (with a warning): the owner receives the drawing messages.
    int insertOwnerDraw(MenuItemPainter* painter, int id, int item, bool byPosition);
    int appendOwnerDraw(MenuItemPainter* painter, int id) { return insertOwnerDraw(painter, id, -1, true); }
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
    // Takes every command the test calls absent out of the menu and its submenus: a submenu left empty
    // goes too, and no separator is left at either end of a menu or next to another. Answers the commands
    // taken.
    int removeCommands(const std::function<bool(int id)>& absent);

    int enable(int id, bool enabled);
    int check(int id, bool checked);
    int setDefault(int id);
    int itemCount() const;
    int itemId(int position) const;
    int positionOf(int id) const;
    HMENU submenuAt(int position) const;
    int positionOfSubmenu(HMENU submenu) const;
    // An owner-drawn item answers its painter's text.
    String itemText(int item, bool byPosition) const;
    String textOf(int id) const { return itemText(id, false); }
    String textAt(int position) const { return itemText(position, true); }
    int setText(int item, bool byPosition, const char* text);
    int setTextOf(int id, const char* text) { return setText(id, false, text); }
    // The menu or nested submenu (depth first, in position order) holding an item with that id.
    HMENU findMenuWithId(int id) const;
    // Doubles each '&' that would otherwise mark a mnemonic (unless keep).
    static String escapeAmpersands(const char* text, bool keep);
    // A menu text as a window's title or a tool tip shows its command: without key marks ("&&" stays one
    // '&'), without the key text after a tab and without the dots that promise a dialog.
    static String plainText(const char* text);

    // Expands the dictionary references of every text and gives each a mnemonic not yet used on its level
    // (a text that has one keeps it); submenus have levels of their own. Answers the items changed.
    int translate();
    int translate(HMENU menu);
    // Replaces the run of generated items (recent files, say) from firstId inside whichever submenu holds
    // it by at most count texts: an empty text is a separator (never two in a row, never the last), the
    // others get their ampersands escaped and ids from firstId on, disabled unless enabled. Without any
    // text the placeholder stands alone, disabled, with firstId. Answers the texts inserted; 0 also when
    // firstId is in no submenu.
    int replaceItems(int firstId, int count, const DynPtrArray<String>* texts, const char* placeholder,
                     bool enabled);
    // 4 plus the items' heights: an owner-drawn item's measure, half SM_CYMENU for a separator, else
    // SM_CYMENU.
    int menuHeight();

    // Handlers on the owner: a menu item of one of this menu's painters is drawn or measured by it.
    int onDrawItem(WindowMessage& m);
    int onMeasureItem(WindowMessage& m);
    int painterCount() const { return painters.count(); }

protected:
    HMENU menuHandle = nullptr;
    int menuId = -1;

private:
    // InsertMenuItemA with the record (its size filled in); 0 without a handle.
    int insertInfo(tagMENUITEMINFOA& info, int item, bool byPosition);
    // The painter behind an owner-drawn item of this menu (its data, when it is one of ours), else null.
    MenuItemPainter* painterOf(HMENU menu, int item, bool byPosition) const;
    bool isOurPainter(const void* data) const;
    String textIn(HMENU menu, int item, bool byPosition) const;
    int setTextIn(HMENU menu, int item, bool byPosition, const char* text);
    void releaseOwnerHandlers();

    Window* ownerWindow = nullptr;           // not owned
    DynPtrArray<MenuItemPainter> painters;   // owned
    DynPtrArray<Menu> submenus;              // owned unless the menu only wraps a handle
    int ownsMenuHandle = 1;
    bool handlersOnOwner = false;
    HWND handlerWindow = nullptr;            // the owner's handle when the handlers were registered
};

// The context menu a window shows at the mouse. The application deletes a popup that track handed to it
// once its tracking has ended (Application::setCurrentPopup).
class PopupMenu : public Menu {
public:
    // Screen coordinates.
    PopupMenu(Window* owner, const IntPoint& position);

    // Shows the menu at position (when given, it becomes the menu's) for the owner's window, else the
    // application's main window, and answers when it closes: with returnCommand the chosen command id (0
    // when the user cancelled) and the caller keeps the menu; without, non-zero on success (the command
    // arrives as WM_COMMAND at that window) and the application takes the menu. flags: TPM_ flags, to which
    // TPM_RIGHTBUTTON is added.
    int track(bool returnCommand, unsigned flags, const IntPoint* position = nullptr);

    const IntPoint& position() const { return at; }
    // 0 while the menu is being tracked.
    int isIdle() const { return idle; }

private:
    IntPoint at;
    int idle = 1;
};
