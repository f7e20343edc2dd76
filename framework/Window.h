#pragma once
// Every window of the program is a Window: at most one Win32 handle whose user data points back to the
// object, a handler list, a layout rule and the child objects. Message operations answer nonzero for
// "handled" and that value becomes the window procedure's result.

#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"

class Application;
struct AnchorEntry;
class Bitmap;
class Brush;
class Cursor;
class DrawContext;
class Font;
class Icon;
class LayoutRule;
class ScrollBar;
class Window;

// The typed-line record the console hands to its owner with message 0x8039; the owner's answer lands in
// handled.
struct ConsoleLine {
    Window* console = nullptr;
    String text;
    int handled = 0;
};

// Window kinds, tested elsewhere to find controls, MDI children, groups and bars.
enum : int {
    KindWindow = 0, KindControl = 1, KindPanel = 2, KindTextOutput = 3, KindDialog = 4, KindFrame = 5,
    KindMdiFrame = 6, KindMdiChild = 7, KindMdiClient = 9, KindGroup = 10, KindToolBar = 11, KindReBar = 12,
    KindFloatingToolBar = 13, KindStatusBar = 14
};

class Window : public MessageTarget {
public:
    // Without a rule a base LayoutRule is made; the window joins the parent's children.
    Window(Window* parent = nullptr, LayoutRule* rule = nullptr, unsigned style = 0);
    // Children first, then the handle, then what the window owns.
    ~Window() override;

    // The handler-list registrations share their names with the virtual operations below; a class that
    // overrides onCommand or onNotify brings them back with "using Window::onCommand;".
    using MessageTarget::onCommand;
    using MessageTarget::onNotify;

    // Virtual operations, in their order.
    virtual void create();
    virtual void onDestroy();
    virtual void onSysColorChange();
    virtual int onActivate(WindowMessage& m);
    virtual int onSize(WindowMessage& m);
    virtual void setRect(const IntRect& r, bool repaint);
    virtual int onMove(WindowMessage& m);
    virtual int onFocus(WindowMessage& m);
    virtual int onClose(WindowMessage& m);
    virtual void close();
    virtual int paint(WindowMessage& m);
    virtual int onMouseMove(WindowMessage& m);
    virtual int onButtonDown(WindowMessage& m);
    virtual int onButtonUp(WindowMessage& m);
    virtual int onMouseWheel(WindowMessage& m);
    virtual int eraseBackground(WindowMessage& m);
    virtual int onEraseBackground(WindowMessage& m);
    virtual int onContextMenu(WindowMessage& m);
    virtual int onKeyDown(WindowMessage& m);
    virtual int onChar(WindowMessage& m);
    virtual int onKeyUp(WindowMessage& m);
    virtual Brush* ctlColor(WindowMessage& m);
    virtual int onNotify(WindowMessage& m);
    virtual int onCommand(WindowMessage& m);
    virtual int onMessage(WindowMessage& m);
    virtual int onUpdateRequest(WindowMessage& m);
    virtual int onConsoleCommand(ConsoleLine* line);
    virtual int onIdle(int n);
    virtual int attach(HWND hwnd);
    virtual int detach();
    // 0: the focus was placed; 1: nothing done here, the caller may go on.
    virtual int focusNext();
    virtual int focusPrevious();
    virtual Window* nextControl(Window* from, bool wrap);
    virtual Window* previousControl(Window* from, bool wrap);
    virtual int onWheelZoom(bool zoomOut, int amount);
    virtual void text(String& out);
    virtual int isEnabled();
    virtual void clientRect(IntRect& out);
    virtual void contentRect(IntRect& out);
    virtual void convertPoint(IntPoint& out, const IntPoint& in);
    virtual void defaultBarSize(IntPoint& out, int orientation);
    virtual int tooltipText(String& out, const IntPoint& point);
    virtual void onDeferred(LPARAM lParam);
    // Sends WM_SETFONT; the previous font is deleted when it was owned. 0 without a handle.
    virtual int setFont(Font* font, bool redraw, bool owns);
    // Both replace (and delete) the background brush; the given brush is taken over.
    virtual void setBackgroundColour(Colour colour, bool redraw);
    virtual void setBackgroundBrush(Brush* brush, bool redraw);

    // Structure.
    HWND handle() const { return hwnd; }
    Window* parent() const { return parentWindow; }
    const DynPtrArray<Window>& children() const { return childList; }
    LayoutRule* layoutRule() const { return rule; }
    int kind() const { return windowKind; }
    const String& windowClassName() const { return className; }
    int setParent(Window* newParent, bool relayout, bool reparentHandle);
    // Without keepOld the new rule takes the old one's rectangle and the old one is freed (answer null);
    // with it the old rule is handed back.
    LayoutRule* setLayoutRule(LayoutRule* newRule, bool keepOld, bool relayout);
    HWND ancestorHandle() const;
    Window* ancestorWithHandle() const;
    Window* topLevelWindow() const;

    // Operations on the handle; each answers 0 or does nothing without one.
    static int postMessage(Window* window, const WindowMessage& record);
    static intptr_t sendMessage(Window* window, const WindowMessage& record);
    int show(int command);
    int isVisible() const { return visible; }
    int update();
    // A given rectangle without width or height invalidates nothing.
    int invalidate(const IntRect* r = nullptr, bool erase = true);
    int scrollRect(int dx, int dy, const IntRect& r);
    int setWindowPos(unsigned flags, bool topmost, const IntRect* r);
    void windowRect(IntRect& out);
    static IntPoint cursorPos();
    IntPoint screenToClient(const IntPoint& p);
    IntPoint clientToScreen(const IntPoint& p);
    unsigned style(bool extended = false);
    int setStyle(unsigned value, bool extended = false);
    int addStyle(unsigned bits, bool extended = false);
    int removeStyle(unsigned bits, bool extended = false);
    bool hasStyle(unsigned bits, bool extended = false);
    void setText(const char* text);
    String title() const { return titleText; }
    void setFocus(bool inside = false);
    bool hasFocus(bool inside = false);
    void suspendRedraw();
    void resumeRedraw(bool redraw, bool allChildren);
    int redrawSuspension() const { return suspendCount; }
    void beginWait();
    void endWait();
    void centre(bool onOwner);
    void centreWithFlags(bool onOwner, unsigned flags);
    void enableIdle(bool on);
    // Posts 0x8066 to the nearest update root unless one is already queued for it.
    int postUpdateRequest();
    // Asks the parent to delete this window after the current message (0x8068).
    int deleteLater();
    // Replaces window texts that begin with a dictionary reference (first 15 characters read).
    static int translateTexts(HWND hwnd, bool recurse);
    int translateOwnTexts(bool recurse);
    int animate(unsigned flags, unsigned time, bool onlyWithMenuAnimation);
    void sendToChildren(const WindowMessage& record);
    // Posts WM_CLOSE.
    int postClose();
    // The placement as the system keeps it: the rectangle stays empty when minimised or maximised.
    int placement(IntRect& rect, bool& maximised, bool& minimised);
    // Shows the window maximised, minimised or at the rectangle (which must fit the work area at no less
    // than half the rule rectangle's size); 1 when something was shown.
    int restorePlacement(const IntRect& rect, bool maximised, bool minimised);
    // Gives each child of the table (ended by a line without a window) an anchor rule, then lays this
    // window out; answers the number of children.
    int anchorChildren(const AnchorEntry* table);
    bool inSizeOrMove() const { return sizeMoveGuard; }

    // The window's own scroll bars: ScrollBar objects of the controls layer (include controls/ScrollBar.h
    // to use them), children of this window, made on first use and reached by WM_HSCROLL/WM_VSCROLL
    // without a sender. Without the controls layer's ScrollBarHooks no bar objects are made (null).
    template <class Bar = ScrollBar> Bar* ensureVerticalScrollBar() { return static_cast<Bar*>(ensureBar(1)); }
    template <class Bar = ScrollBar> Bar* ensureHorizontalScrollBar() { return static_cast<Bar*>(ensureBar(0)); }
    template <class Bar = ScrollBar> Bar* verticalScrollBar() const { return static_cast<Bar*>(verticalBar); }
    template <class Bar = ScrollBar> Bar* horizontalScrollBar() const { return static_cast<Bar*>(horizontalBar); }
    void removeVerticalScrollBar();
    // The same objects as windows, for code below the controls layer: bar 0 horizontal, 1 vertical.
    Window* ensureBar(int bar);
    Window* barObject(int bar) const { return bar == 0 ? horizontalBar : bar == 1 ? verticalBar : nullptr; }

    // Sets the class icon from the icon, whose handle the window takes over (the object is deleted); the
    // class icon it replaced comes back when the window is destroyed. 0 without a handle or icon.
    int setIcon(Icon* icon);
    // GCL_HCURSOR of the window's class, and the cursor shown now. With takeOver the object is deleted and
    // its handle kept for good.
    int setClassCursor(Cursor* cursor, bool takeOver);
    static int setCursor(Cursor* cursor, bool takeOver);
    // A copy of the window's pixels on the screen (the caller's); null for an empty window rectangle.
    Bitmap* captureBitmap(bool hideCursor);

    // Drawing state. The font: the window's own, else a control's WM_GETFONT font, else (without a handle)
    // the nearest handled ancestor's, else a shared default.
    Font* font();
    bool ownsFont() const { return ownsFontObject; }
    Brush* backgroundBrush() const { return background; }
    // The background brush's colour, else COLOR_WINDOW.
    Colour backgroundColour() const;
    // The context painting and erasing use; deleted with the window. Setting one does not delete the
    // previous one (panels keep a stack of them).
    DrawContext* drawContext() const { return context; }
    void setDrawContext(DrawContext* drawing) { context = drawing; }
    void setInSizeOrMove(bool flag) { sizeMoveGuard = flag; }

    // Key commands of this window, through the application.
    int addKeyCommand(int id, int virtualKey, int modifiers);
    int addCharKeyCommand(int id, char character, int modifiers);
    int removeKeyCommand(int id);
    int addKeyListener(Window* listener);

    bool isTabRoot() const { return tabRootFlag; }
    void setTabRoot(bool on) { tabRootFlag = on; }
    bool isUpdateRoot() const { return updateRootFlag; }
    void setUpdateRoot(bool on) { updateRootFlag = on; }
    bool wheelScrolls() const { return wheelScrolling; }
    void setWheelScrolling(bool on) { wheelScrolling = on; }
    int barOrientation() const { return orientation; }
    void setBarOrientation(int value) { orientation = value; }
    unsigned cachedStyle() const { return styleBits; }
    intptr_t previousProcedure() const { return previousProc; }
    bool registeredClass() const { return classRegistered; }

    // Sets the handle of a window that someone else's procedure serves (the host window of a hosted
    // application): no user data, no subclassing.
    void adoptHandle(HWND h) { hwnd = h; }
    // Called by dispatch on WM_DESTROY: the handle is gone.
    void forgetHandle() { hwnd = nullptr; }
    // True while the destructor runs: a handle destroyed by it must not delete the object again.
    bool isBeingDeleted() const { return beingDeleted; }
    // Removes a child from the list without deleting it.
    void removeChild(Window* child);
    // Moves a child to a position in the list, which is the layout order (a negative index: the end);
    // 0 when it is not a child.
    int moveChild(Window* child, int index);

protected:
    // For classes that make their own handle: registers a class served by WindowProc (remembered, so the
    // destructor unregisters it) and creates the window with this object in its user data.
    int registerClass(const char* name, unsigned classStyle, void* cursor, void* background, void* icon);
    // The same with another of the family's procedures (FrameProc, MdiChildProc ...).
    int registerClassWith(const char* name, unsigned classStyle, void* cursor, void* background, void* icon,
                          intptr_t procedure);
    HWND createHandle(const char* windowClass, const char* text, unsigned style, unsigned exStyle,
                      const IntRect* r, HWND parentHandle, intptr_t menuOrId);
    // Binds an existing handle to this object and lets procedure serve it (WindowProc, SubclassProc ...);
    // the replaced procedure is kept for the default handling and for detach.
    int bindHandle(HWND h, intptr_t procedure);
    void setKind(int kind) { windowKind = kind; }
    // The Win32 class a control or a frame makes its handle of ("BUTTON", "MDICLIENT" ...).
    void setClassName(const char* name) { className = name ? name : ""; }
    void setVisibleFlag(bool on) { visible = on; }

private:
    Window* focusedChild();
    int focusStep(bool forward);

    Window* parentWindow = nullptr;
    String className{"UnRegistered"};
    String titleText;
    HWND hwnd = nullptr;
    int visible = 0;
    bool classRegistered = false;
    bool tabRootFlag = false;
    bool updateRootFlag = false;
    unsigned styleBits = 0;
    LayoutRule* rule = nullptr; // owned, always present
    int suspendCount = 0;
    bool wheelScrolling = false;
    bool sizeMoveGuard = false;
    intptr_t previousProc = 0;
    int orientation = 0;
    int windowKind = KindWindow;
    bool beingDeleted = false;
    DynPtrArray<Window> childList{false}; // not owning, but the destructor deletes them
    Font* fontObject = nullptr;        // owned when ownsFontObject
    bool ownsFontObject = false;
    Brush* background = nullptr;       // owned
    DrawContext* context = nullptr;    // owned
    Window* verticalBar = nullptr;     // a child: deleted with the children
    Window* horizontalBar = nullptr;
    void* replacedClassIcon = nullptr; // valid while classIconReplaced
    bool classIconReplaced = false;
    void* iconSet = nullptr;           // the class icon setIcon installed
    bool ownsIconSet = false;
};

// A handle-less window that groups children for layout and focus; its areas are its rule's rectangle.
class WindowGroup : public Window {
public:
    WindowGroup(Window* parent, LayoutRule* rule);
    void clientRect(IntRect& out) override;
    void contentRect(IntRect& out) override;
};

// What the framework asks of the scroll bar objects, which belong to the controls layer; that layer fills
// these at start-up (InstallScrollBarHooks).
struct ScrollBarHooks {
    // A new ScrollBar child of owner on the owner's own bar (0 horizontal, 1 vertical).
    Window* (*create)(Window* owner, int bar) = nullptr;
    // ScrollBar::setPosition of such a bar.
    int (*setPosition)(Window* bar, int position, bool redraw, bool notify) = nullptr;
    // The scroll handling of a scroll bar or track bar object that WM_HSCROLL or WM_VSCROLL names as its
    // sender; 0 for any other object.
    int (*onScrollMessage)(Window* sender, WindowMessage& record) = nullptr;
};
ScrollBarHooks& TheScrollBarHooks();

// Middle-button auto-scrolling belongs to the printing layer; it installs its starter here. Without one
// the press goes on to the default procedure.
using AutoScrollStarter = int (*)(Window* window, const IntPoint& clientPoint);
void SetAutoScrollStarter(AutoScrollStarter starter);
AutoScrollStarter GetAutoScrollStarter();

// The one way the program asks whether a key is held: KeyHeld for the moment the current message was sent
// (GetKeyState), KeyHeldNow for this very moment (GetAsyncKeyState). Both ask the installed reader; tests
// install one that answers from a table (framework/tests/HeldKeys.h), and without one the platform answers.
using KeyStateReader = bool (*)(int virtualKey, bool now);
// Answers the reader it replaces; null puts the platform back.
KeyStateReader SetKeyStateReader(KeyStateReader reader);
bool KeyHeld(int virtualKey);
bool KeyHeldNow(int virtualKey);
