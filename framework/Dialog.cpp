/*
 * Runs dialogs made from templates, modal or modeless, and helps other modal windows find an owner
 * and come to the front. Dialog::run leads to create, which names the dialog in the application
 * while its window is made; WM_INITDIALOG then attaches the handle and wraps the buttons. OK and
 * Cancel pass through validate or onCancel to a posted WM_CLOSE, whose handler calls close. An
 * owned modeless dialog also listens to its owner's messages, to follow its activation, enabling
 * and hiding. The sound handlers and the list of forward watches are shared by all callers.
 */
#include "framework/Dialog.h"

#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

BeepHandler beepHandler = nullptr;
AlertSoundHandler alertHandler = nullptr;

// The size grip answers in the last 16 pixels both ways and is drawn over the last 14.
constexpr int GripHitSize = 16;
constexpr int GripLines = 14;

// A standard dialog procedure hands most results back through DWLP_MSGRESULT; the frame class of framed
// dialogs answers directly.
int answerDialog(HWND hwnd, LRESULT value)
{
    // The dialog manager uses DWLP_MSGRESULT only when the procedure answers nonzero, so a value
    // of 0 is stored but answered with 1.
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, value);
    return value ? static_cast<int>(value) : 1;
}

BOOL CALLBACK collectDescendant(HWND child, LPARAM list)
{
    reinterpret_cast<DynPtrArray<HWND__>*>(list)->insertAt(child, -1);
    return TRUE;
}

} // namespace

// ---- IntPair

IntPair IntPair::toPixels(const IntPair& units, int baseWidth, int baseHeight)
{
    // Multiplying before dividing keeps the precision: 50 x 14 units at a base of 8 x 16 give 50 *
    // 8 / 4 = 100 and 14 * 16 / 8 = 28 pixels.
    return IntPair(units.x * baseWidth / 4, units.y * baseHeight / 8);
}

IntPair IntPair::toUnits(const IntPair& pixels, int baseWidth, int baseHeight)
{
    // Division drops the remainder, so a round trip can lose pixels: 51 pixels at base width 8
    // give 25 units, and those give 50 pixels. A base of 0 answers 0 instead of dividing by it.
    return IntPair(baseWidth ? pixels.x * 4 / baseWidth : 0, baseHeight ? pixels.y * 8 / baseHeight : 0);
}

void IntPair::dialogToPixels(IntPair& out) const
{
    // These are the base units of the system font; a dialog that uses another font has a different
    // measure.
    const LONG units = GetDialogBaseUnits();
    out = toPixels(*this, LOWORD(units), HIWORD(units));
}

IntPair IntPair::inPixels() const
{
    IntPair out;
    dialogToPixels(out);
    return out;
}

void IntPair::toDialogUnits(IntPair& out) const
{
    const LONG units = GetDialogBaseUnits();
    out = toUnits(*this, LOWORD(units), HIWORD(units));
}

IntPair& IntPair::convertToDialogUnits()
{
    IntPair out;
    toDialogUnits(out);
    *this = out;
    return *this;
}

// ---- DialogItem

DialogItem::DialogItem(Window* dialog, int id) : Window(dialog, nullptr, 0), itemId(id)
{
    // The dialog manager has already made the control from the template, so it is looked up and
    // bound, not created. If it cannot be found, the object stays without a handle and enable does
    // nothing.
    HWND item = dialog && dialog->handle() ? GetDlgItem(dialog->handle(), id) : nullptr;
    if (item) {
        bindHandle(item, reinterpret_cast<intptr_t>(&SubclassProc));
        style();
        setVisibleFlag((GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) != 0);
    }
}

DialogItem::~DialogItem()
{
    // The dialog destroys its items; this object only lets go.
    detach();
}

void DialogItem::enable(bool on)
{
    if (handle())
        EnableWindow(handle(), on ? TRUE : FALSE);
}

// ---- Beeps

BeepHandler SetBeepHandler(BeepHandler handler)
{
    // The former handler is answered so that a caller can put it back later.
    BeepHandler previous = beepHandler;
    beepHandler = handler;
    return previous;
}

void WarningBeep(unsigned frequency, unsigned milliseconds)
{
    if (beepHandler)
        beepHandler(frequency, milliseconds);
    else
        Beep(frequency, milliseconds);
}

void ErrorBeep()
{
    // A handler is called with 0 and 0 here, as this beep has no frequency or length of its own.
    if (beepHandler)
        beepHandler(0, 0);
    else
        MessageBeep(MB_ICONERROR);
}

AlertSoundHandler SetAlertSoundHandler(AlertSoundHandler handler)
{
    AlertSoundHandler previous = alertHandler;
    alertHandler = handler;
    return previous;
}

void AlertSound(unsigned type)
{
    if (alertHandler)
        alertHandler(type);
    else
        MessageBeep(type);
}

// ---- The owner of modal windows

namespace {

bool Shown(HWND window)
{
    return window && IsWindowVisible(window) && IsWindowEnabled(window);
}

bool OwnedBy(HWND window, HWND top)
{
    // The walk starts at the window itself, so top counts as owned by top; DialogOwnerHandle
    // relies on this when top is the active window.
    for (HWND w = window; w; w = GetWindow(w, GW_OWNER))
        if (w == top)
            return true;
    return false;
}

struct ThreadWindows {
    HWND top = nullptr;
    HWND owned = nullptr;  // the topmost shown, enabled window that top owns
    HWND any = nullptr;    // the topmost shown, enabled window of the thread
};

BOOL CALLBACK collectThreadWindow(HWND window, LPARAM data)
{
    auto* found = reinterpret_cast<ThreadWindows*>(data);
    // TRUE keeps the enumeration going. The fields are filled once and not overwritten, so the
    // first window that fits wins.
    if (window == found->top || !Shown(window))
        return TRUE;
    if (!found->owned && OwnedBy(window, found->top))
        found->owned = window;
    if (!found->any)
        found->any = window;
    return TRUE;
}

// A timer callback receives the timer's id but no object, so the running watches are listed here
// for tick to search.
std::vector<ModalForwardWatch*>& ForwardWatches()
{
    static std::vector<ModalForwardWatch*> watches;
    return watches;
}

BOOL CALLBACK collectTopWindow(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

} // namespace

// Tries in turn the active window if top owns it, top itself, another usable window top owns, any
// usable window of the thread, and at last top as it is. Usable means visible and enabled. If main
// window M is disabled by an open box B that it owns, asking for M gives B, so a new dialog is
// stacked above B and disables it.
HWND DialogOwnerHandle(HWND wanted)
{
    if (!wanted)
        if (Application* app = TheApp(); app && app->mainWindow)
            wanted = app->mainWindow->handle();
    // A control or child window is replaced by its top-level window, since only such a window can
    // own another. A handle that is no longer a window gives null.
    HWND top = wanted && IsWindow(wanted) ? GetAncestor(wanted, GA_ROOT) : nullptr;
    if (!top)
        return nullptr;
    const DWORD thread = GetWindowThreadProcessId(top, nullptr);
    GUITHREADINFO keys{};
    keys.cbSize = sizeof(keys);
    if (GetGUIThreadInfo(thread, &keys) && Shown(keys.hwndActive) && OwnedBy(keys.hwndActive, top))
        return keys.hwndActive;
    if (Shown(top))
        return top;
    ThreadWindows found;
    found.top = top;
    EnumThreadWindows(thread, &collectThreadWindow, reinterpret_cast<LPARAM>(&found));
    if (found.owned)
        return found.owned;
    return found.any ? found.any : top;
}

HWND DialogOwnerHandle(Window* wanted)
{
    HWND handle = nullptr;
    if (wanted)
        handle = wanted->handle() ? wanted->handle() : wanted->ancestorHandle();
    return DialogOwnerHandle(handle);
}

void BringModalForward(HWND window)
{
    if (!window || !IsWindowVisible(window))
        return;
    HWND focus = GetFocus();
    // Nothing is done when the window is active and the focus is already in it, so a control the
    // user is typing in keeps the focus.
    if (GetActiveWindow() == window && (focus == window || IsChild(window, focus)))
        return;
    SetForegroundWindow(window);
    BringWindowToTop(window);
    SetActiveWindow(window);
    // Activation may have moved the focus to a control inside, so it is asked for again and set
    // only when it is still elsewhere.
    focus = GetFocus();
    if (focus != window && !IsChild(window, focus))
        SetFocus(window);
}

// ---- ModalForwardWatch

ModalForwardWatch::ModalForwardWatch(HWND ownerHandle) : owner(ownerHandle)
{
    // A null owner switches the watch off: no timer is started and it does not enter the list.
    if (!owner)
        return;
    // Remembers the windows that exist beforehand, so that newWindow can tell the modal one from
    // them.
    EnumThreadWindows(GetCurrentThreadId(), &collectTopWindow, reinterpret_cast<LPARAM>(&before));
    // The modal loop dispatches the thread's timers, so the first ticks come once it runs.
    timer = SetTimer(nullptr, 0, 50, reinterpret_cast<TIMERPROC>(&ModalForwardWatch::tick));
    if (timer)
        ForwardWatches().push_back(this);
}

ModalForwardWatch::~ModalForwardWatch()
{
    if (timer)
        KillTimer(nullptr, timer);
    // Taking the watch off the list is what keeps tick from reaching a destroyed object: a
    // WM_TIMER still in the queue after KillTimer then finds no watch with its id.
    auto& watches = ForwardWatches();
    for (size_t i = 0; i < watches.size(); ++i)
        if (watches[i] == this) {
            watches.erase(watches.begin() + static_cast<long long>(i));
            break;
        }
}

HWND ModalForwardWatch::newWindow() const
{
    std::vector<HWND> now;
    EnumThreadWindows(GetCurrentThreadId(), &collectTopWindow, reinterpret_cast<LPARAM>(&now));
    // The window must belong directly to the owner, be visible and be absent from the first list.
    // One that is still hidden is passed over and can be found at a later tick.
    for (HWND window : now)
        if (GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window) &&
            std::find(before.begin(), before.end(), window) == before.end())
            return window;
    return nullptr;
}

void ModalForwardWatch::tick(HWND, unsigned, uintptr_t timerId, unsigned long)
{
    HWND window = nullptr;
    for (ModalForwardWatch* watch : ForwardWatches())
        if (watch->timer == timerId) {
            if ((window = watch->newWindow()) != nullptr) {
                // The timer stops at the first find, so the window is brought forward once and not
                // every 50 milliseconds. The id of 0 tells the destructor that no timer is left to
                // kill.
                KillTimer(nullptr, watch->timer);
                watch->timer = 0;
            }
            break;
        }
    // Brought forward once the watch is done with: what that sends may end the modal run, and the watch.
    if (window)
        BringModalForward(window);
}

// ---- ModalScope

ModalScope::ModalScope(HWND owner) : focus(GetFocus()), forward(owner)
{
    // Both calls are undone by the destructor in reverse order, so the object has to live exactly
    // as long as the modal call it covers.
    if (Application* app = TheApp()) {
        app->beginModal(nullptr);
        app->showArrowWhileBusy();
    }
}

ModalScope::~ModalScope()
{
    if (Application* app = TheApp()) {
        app->restoreBusyCursor();
        app->endModal(nullptr);
    }
    // The window that had the focus may have been destroyed during the modal run, hence the
    // IsWindow test.
    if (focus && IsWindow(focus))
        SetFocus(focus);
}

// ---- Dialog

Dialog::Dialog(Window* parent, const ResourceRef& resource, int ok, int cancel)
    : FrameWindow(parent ? parent : (TheApp() ? TheApp()->mainWindow : nullptr), nullptr, WS_CAPTION, "", false),
      wantOk(ok), wantCancel(cancel), dialogTemplate(resource), templateId(resource.id)
{
    setTabRoot(true);
    setKind(KindDialog);
    setClassName(windowClassName().plus("(Dialog)").c_str());
}

Dialog::~Dialog()
{
    // The handlers in the owner point to this object, so they have to go before it does.
    removeOwnerHandlers();
    if (handle())
        close();
    // After EndDialog the window can still exist, so the pointer that attachDialogWindow stored in
    // it is cleared before the object is gone.
    if (handle())
        SetWindowLongPtrA(handle(), GWLP_USERDATA, 0);
    if (ownsBackground)
        delete background;
    background = nullptr;
    dialogTemplate.destroy();
}

void Dialog::text(String& out)
{
    out.setInt(templateId);
}

Window* Dialog::owner() const
{
    if (explicitOwner)
        return explicitOwner;
    Application* app = TheApp();
    Window* main = app ? app->mainWindow : nullptr;
    return main == this ? nullptr : main;
}

void Dialog::setOwner(Window* window)
{
    Application* app = TheApp();
    // The main window is stored as null because owner() falls back to it anyway, and so follows a
    // later change of main window. The dialog itself is refused, as it cannot own itself.
    if (window == this || (app && window == app->mainWindow))
        window = nullptr;
    explicitOwner = window;
}

bool Dialog::isFramed() const
{
    return windowClassName().equalsNoCase(FrameClassName);
}

bool Dialog::isOwnedModeless()
{
    return !modal && !(cachedStyle() & WS_CHILD) && owner() != nullptr;
}

int Dialog::setSizeGrip(bool on, bool redraw)
{
    // The grip can be switched on only for the frame class; switching it off succeeds for any
    // dialog.
    if (on && !isFramed())
        return 0;
    sizeGrip = on ? 1 : 0;
    if (redraw)
        invalidate(nullptr, true);
    return 1;
}

void Dialog::setBackground(Bitmap* bitmap, bool owned)
{
    // Passing the bitmap already in use does not delete it, so such a call can change just the
    // ownership.
    if (ownsBackground && background != bitmap)
        delete background;
    background = bitmap;
    ownsBackground = owned ? 1 : 0;
}

void Dialog::run(int modalRun)
{
    modal = modalRun;
    if (handle())
        return;
    // The hooks go in before the window exists; create takes them out again when no window comes
    // about or it turns out to be a child.
    if (!modal && owner())
        addOwnerHandlers(owner());
    create();
}

void Dialog::addOwnerHandlers(Window* ownerWindow)
{
    // One owner is hooked at a time, and a second call changes nothing, so no handler is added
    // twice.
    if (!ownerWindow || hookedOwner)
        return;
    hookedOwner = ownerWindow;
    ownerWindow->addHandler(this, &Dialog::onOwnerMessage, WM_ACTIVATE);
    ownerWindow->addHandler(this, &Dialog::onOwnerMessage, WM_ACTIVATEAPP);
    ownerWindow->addHandler(this, &Dialog::onOwnerMessage, WM_ENABLE);
}

void Dialog::removeOwnerHandlers()
{
    if (!hookedOwner)
        return;
    hookedOwner->removeHandler(this, &Dialog::onOwnerMessage, WM_ACTIVATE);
    hookedOwner->removeHandler(this, &Dialog::onOwnerMessage, WM_ACTIVATEAPP);
    hookedOwner->removeHandler(this, &Dialog::onOwnerMessage, WM_ENABLE);
    hookedOwner = nullptr;
}

int Dialog::registerClass()
{
    Application* app = TheApp();
    HINSTANCE instance = app ? app->instance() : GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    // A class that is already registered counts as success, which lets create call this before
    // every dialog.
    if (GetClassInfoExA(instance, FrameClassName, &existing))
        return 1;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &DialogFrameProc;
    // The dialog manager keeps its own data in these extra bytes, so a window class used for
    // dialogs has to reserve them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = FrameClassName;
    return RegisterClassExA(&wc) ? 1 : 0;
}

void Dialog::create()
{
    Application* app = TheApp();
    registerClass();

    // Cleared for each run, so a dialog object can be opened again after it was closed.
    ended = false;
    if (modal) {
        setVisibleFlag(true);
        focusBefore = GetFocus();
        if (app)
            app->beginModal(nullptr);
    }

    // A modal dialog belongs to the window the user sees on top, which it disables while it runs.
    HWND parentHandle = modal ? DialogOwnerHandle(ancestorHandle()) : ancestorHandle();
    HINSTANCE module = dialogTemplate.instance();
    templateId = dialogTemplate.id;
    // Messages arrive while the window is still being made, before the system call has answered a
    // handle; until then this pointer tells which object is being created.
    if (app)
        app->dialogBeingCreated = this;

    if (modal) {
        const bool busy = app && app->busyLevel() > 0;
        if (busy)
            app->showArrowWhileBusy();
        // Results travel in the dialog's fields, not in the value the modal loop answers.
        {
            // A null handle leaves the watch idle for dialogs that do not want to be brought
            // forward. The watch must exist before the call below, which returns only when the
            // dialog has ended.
            ModalForwardWatch forward(comesForward() ? parentHandle : nullptr);
            DialogBoxParamA(module, MAKEINTRESOURCEA(templateId), parentHandle, &DialogProc, 0);
        }
        if (busy)
            app->restoreBusyCursor();
        // A dialog that never opened (no template) or that the system ended must not leave the key
        // commands suspended.
        if (!ended && app)
            app->endModal(nullptr);
        ended = true;
        if (focusBefore && IsWindow(focusBefore))
            SetFocus(focusBefore);
        focusBefore = nullptr;
    } else {
        HWND h = CreateDialogParamA(module, MAKEINTRESOURCEA(templateId), parentHandle, &DialogProc, 0);
        if (h) {
            style();
            // The field holds whether the dialog itself was enabled, which later decides if it is
            // enabled again along with its owner.
            ownerWasEnabled = IsWindowEnabled(h) ? 1 : 0;
        }
        if (!h || !isOwnedModeless())
            removeOwnerHandlers();
        if (h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE))
            setVisibleFlag(true);
    }

    // Cleared only while it still names this dialog, as another dialog made in the meantime may
    // have put itself there.
    if (app && app->dialogBeingCreated == this)
        app->dialogBeingCreated = nullptr;
    dialogTemplate.release();
}

void Dialog::close()
{
    Application* app = TheApp();
    if (app)
        app->removeKeyCommands(this);
    HWND h = handle();
    if (!h || ended)
        return;
    // Set before the window goes, because destroying it sends messages at once and these may lead
    // back here; the test above then makes the second call do nothing.
    ended = true;
    if (modal) {
        // EndDialog only marks the dialog as finished, and DialogBoxParamA in create returns
        // later. Since ended is set, create does not call endModal a second time.
        EndDialog(h, 0);
        if (app)
            app->endModal(nullptr);
    } else {
        DestroyWindow(h);
    }
}

void Dialog::attachDialogWindow(HWND h)
{
    adoptHandle(h);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (LayoutRule* rule = layoutRule()) {
        RECT r{};
        GetWindowRect(h, &r);
        rule->setRect(IntRect(r.left, r.top, r.right, r.bottom));
        rule->arrange();
    }
    style();
}

void Dialog::wrapStandardButtons(HWND h)
{
    if (wantOk && GetDlgItem(h, IDOK))
        okItem = new DialogItem(this, IDOK);
    if (wantCancel && GetDlgItem(h, IDCANCEL))
        cancelItem = new DialogItem(this, IDCANCEL);
}

int Dialog::onInitDialog(WindowMessage& m)
{
    // The order matters: onInit finds the handle attached, the OK and Cancel items wrapped and the
    // texts translated. Centring comes after it, so a size changed in onInit is taken into
    // account.
    attachDialogWindow(m.hwnd);
    wrapStandardButtons(m.hwnd);

    translateOwnTexts(true);
    const int answer = onInit(m);

    if (flags & DialogCentre)
        centre(true);
    if (flags & DialogAnimate)
        animateCaption(true);
    return answer;
}

void Dialog::animateCaption(bool opening)
{
    HWND h = handle();
    if (!h)
        return;
    RECT own{};
    GetWindowRect(h, &own);
    RECT corner = own;
    POINT origin{0, 0};
    if (Window* ancestor = ancestorWithHandle()) {
        RECT a{};
        GetWindowRect(ancestor->handle(), &a);
        origin = POINT{a.left, a.top};
    }
    // Moves a copy of the dialog's rectangle to the ancestor's top left corner, or to the screen's
    // origin without an ancestor. A dialog at 300, 200 to 500, 350 with an ancestor at 100, 50 is
    // shifted by -200, -150 and gives 100, 50 to 300, 200.
    OffsetRect(&corner, origin.x - own.left, origin.y - own.top);
    if (opening)
        DrawAnimatedRects(h, IDANI_CAPTION, &corner, &own);
    else
        DrawAnimatedRects(h, IDANI_CAPTION, &own, &corner);
}

int Dialog::onInit(WindowMessage&) { return 0; }

// For this method and onCancel, 0 lets the dialog close; an override answers nonzero to keep it
// open.
int Dialog::validate() { return 0; }

int Dialog::onCancel() { return 0; }

int Dialog::wrapItem(int itemId)
{
    HWND item = handle() ? GetDlgItem(handle(), itemId) : nullptr;
    if (!item)
        return 0;
    // A control that already has an object keeps it, so wrapping an item twice is harmless and
    // answers 1 both times.
    if (!WindowFromHandle(item))
        new DialogItem(this, itemId);
    return 1;
}

int Dialog::onCommandMessage(WindowMessage& m)
{
    const int code = HIWORD(m.wParam);
    const int id = LOWORD(m.wParam);
    if (code != 0 && code != 1 && code != 5)
        return 0;
    HWND control = reinterpret_cast<HWND>(m.lParam);
    int answer;
    // A command from an accelerator has code 1 and no control handle, so it skips the test that
    // the sender is this dialog's own button. When the dialog has no such button both handles are
    // null and equal, so Escape can still cancel.
    if (wantOk && id == IDOK && (code == 1 || control == GetDlgItem(m.hwnd, IDOK)))
        answer = validate();
    else if (wantCancel && id == IDCANCEL && (code == 1 || control == GetDlgItem(m.hwnd, IDCANCEL)))
        answer = onCancel();
    else
        return 0;
    if (answer)
        return answer;
    // Posted and not called, so the button's message is finished before the window goes, and
    // closing takes the same way as the close box, including onClose.
    PostMessageA(m.hwnd, WM_CLOSE, 0, 0);
    return 1;
}

int Dialog::onCloseMessage(WindowMessage& m)
{
    if (onClose(m) == 0) {
        close();
        if (flags & DialogAnimate)
            animateCaption(false);
        Application* app = TheApp();
        // When the dialog is the program's main window, closing it also ends the message loop.
        if (app && app->mainWindow == this)
            PostQuitMessage(0);
    }
    return 1;
}

int Dialog::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_INITDIALOG: {
        char name[1024] = {};
        // The template decides the window class, so the real name is read from the window;
        // isFramed compares this name and must come after it.
        GetClassNameA(m.hwnd, name, sizeof(name));
        setClassName(name);
        if (isFramed()) {
            if (!drawContext())
                setDrawContext(new DrawContext(this));
            const LONG windowStyle = GetWindowLongA(m.hwnd, GWL_STYLE);
            if ((windowStyle & WS_THICKFRAME) && !(windowStyle & WS_CHILD)) {
                // A resizable dialog is repainted completely at each change of size; clipping the
                // children keeps that from painting over the controls.
                SetWindowLongA(m.hwnd, GWL_STYLE, windowStyle | WS_CLIPCHILDREN);
                sizeGrip = 1;
            }
        }
        return onInitDialog(m);
    }
    case WM_COMMAND:
        return onCommandMessage(m);
    case WM_CLOSE:
        return onCloseMessage(m);
    case WM_NCHITTEST: {
        if (!sizeGrip)
            return 0;
        // The casts keep the sign: on a monitor left of the primary one x can be -5, which LOWORD
        // alone would give as 65531.
        POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
        ScreenToClient(m.hwnd, &p);
        RECT client{};
        GetClientRect(m.hwnd, &client);
        // Answering HTBOTTOMRIGHT makes the system treat the grip as the window's corner, so
        // dragging it resizes the dialog.
        if (p.x > client.right - GripHitSize && p.y > client.bottom - GripHitSize)
            return isFramed() ? HTBOTTOMRIGHT : answerDialog(m.hwnd, HTBOTTOMRIGHT);
        return 0;
    }
    case WM_SIZE:
        if (isFramed())
            invalidate(nullptr, true);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(m.wParam) == WA_INACTIVE && isOwnedModeless()) {
            Window* o = owner();
            // When the activation passes to the owner, the caption is drawn as active again, so
            // that dialog and owner look active together. The WM_ACTIVATE case of onOwnerMessage
            // does the same for the opposite direction.
            if (o && o->handle() && reinterpret_cast<HWND>(m.lParam) == o->handle())
                SendMessageA(m.hwnd, WM_NCACTIVATE, TRUE, 0);
        }
        return 0;
    case WM_DESTROY:
        if (isOwnedModeless())
            removeOwnerHandlers();
        return FrameWindow::onMessage(m);
    default:
        return FrameWindow::onMessage(m);
    }
}

int Dialog::onOwnerMessage(WindowMessage& m)
{
    HWND h = handle();
    if (!h || !hookedOwner || !isOwnedModeless())
        return 0;
    HWND ownerHandle = hookedOwner->handle();
    switch (m.message) {
    case WM_ACTIVATE:
        if (LOWORD(m.wParam) == WA_INACTIVE && reinterpret_cast<HWND>(m.lParam) == h && ownerHandle)
            SendMessageA(ownerHandle, WM_NCACTIVATE, TRUE, 0);
        break;
    case WM_ENABLE:
        if (!m.wParam) {
            // The owner is being disabled, usually for a modal window, and the dialog is disabled
            // with it. Its state is recorded first, so a dialog that was already disabled stays so
            // when the owner is enabled again.
            ownerWasEnabled = IsWindowEnabled(h) ? 1 : 0;
            if (ownerWasEnabled) {
                EnableWindow(h, FALSE);
                SendMessageA(h, WM_NCACTIVATE, FALSE, 0);
            }
            if (ownerHandle)
                SendMessageA(ownerHandle, WM_NCACTIVATE, FALSE, 0);
        } else {
            if (ownerWasEnabled) {
                EnableWindow(h, TRUE);
                SendMessageA(h, WM_NCACTIVATE, TRUE, 0);
            }
            if (ownerHandle)
                SendMessageA(ownerHandle, WM_NCACTIVATE, TRUE, 0);
        }
        break;
    case WM_ACTIVATEAPP:
        if (!m.wParam) {
            // The dialog is hidden while another application is active. Its state is remembered,
            // so one that was hidden already does not appear on return.
            wasVisible = isVisible();
            if (wasVisible)
                show(SW_HIDE);
        } else if (wasVisible) {
            if (IsWindowEnabled(h)) {
                show(SW_SHOW);
            } else {
                // A disabled dialog is shown without being activated. This goes past show(), so
                // the visible flag is set by hand afterwards.
                SetWindowPos(h, nullptr, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
                setVisibleFlag(true);
            }
        }
        if (ownerHandle)
            SetWindowPos(ownerHandle, nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        break;
    default:
        break;
    }
    return 0;
}

int Dialog::onEraseBackground(WindowMessage& m)
{
    // Standard dialogs leave their face to the dialog manager unless a picture or grip is asked for; those
    // erase through a context of their own, made on first need, in the common erase handling.
    if (!isFramed() && !background)
        return Window::onEraseBackground(m);
    if (!drawContext())
        setDrawContext(new DrawContext(this));
    return 0;
}

int Dialog::eraseBackground(WindowMessage& m)
{
    DrawContext* dc = drawContext();
    if (!dc || !handle() || (!isFramed() && !background))
        return 0;
    IntRect client;
    clientRect(client);
    Brush face(SystemColour(COLOR_BTNFACE));
    dc->fillRect(client, &face);
    if (background)
        dc->drawBitmap(IntPoint(0, 0), background);
    if (sizeGrip) {
        Pen shadow(SystemColour(COLOR_BTNSHADOW));
        Pen light(SystemColour(COLOR_BTNHIGHLIGHT));
        Pen plain(SystemColour(COLOR_BTNFACE));
        for (int t = 0; t < GripLines; ++t) {
            const IntPoint from(client.right - GripLines + t, client.bottom);
            const IntPoint to(client.right, client.bottom - GripLines + t);
            // In a client area smaller than the grip, lines that would begin or end outside it are
            // left out.
            if (from.x < client.left || to.y < client.top)
                continue;
            // The diagonals get shorter towards the corner and repeat in fours. For t = 0, 1, 2, 3
            // the value is 3, 2, 1, 0, which gives a plain, a light and two shadow lines: one
            // ridge of the grip.
            const int k = (GripLines - t + 1) % 4;
            Pen* pen = k <= 1 ? &shadow : (k == 2 ? &light : &plain);
            dc->pushPen(pen);
            dc->line(from, to);
            dc->popPen();
        }
    }
    // A dialog box procedure hands its answer over in the message result.
    return isFramed() ? 1 : answerDialog(m.hwnd, 1);
}

void Dialog::collectTabStops(DynPtrArray<Window>& list)
{
    if (!handle())
        return;
    DynPtrArray<HWND__> descendants(false);
    EnumChildWindows(handle(), &collectDescendant, reinterpret_cast<LPARAM>(&descendants));
    for (HWND child : descendants) {
        Window* object = WindowFromHandle(child);
        // Controls without a window object are passed over, so moving between controls reaches
        // only those that were wrapped.
        if (object && (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP))
            list.insertAt(object, -1);
    }
}

Window* Dialog::nextControl(Window* from, bool wrap)
{
    DynPtrArray<Window> list(false);
    collectTabStops(list);
    // A window that is not among the tab stops answers null even with wrap. With a single tab
    // stop, wrapping answers that same control.
    const int at = list.indexOf(from);
    if (at < 0)
        return nullptr;
    if (at + 1 < list.count())
        return list.at(at + 1);
    return wrap ? list.at(0) : nullptr;
}

Window* Dialog::previousControl(Window* from, bool wrap)
{
    DynPtrArray<Window> list(false);
    collectTabStops(list);
    const int at = list.indexOf(from);
    if (at < 0)
        return nullptr;
    if (at > 0)
        return list.at(at - 1);
    return wrap ? list.at(list.count() - 1) : nullptr;
}

IntRect DialogItemRect(HWND dialog, int itemId)
{
    HWND item = GetDlgItem(dialog, itemId);
    RECT r{};
    if (!item || !GetWindowRect(item, &r))
        return IntRect();
    // The two points are the rectangle's corners, converted from screen coordinates to the
    // dialog's client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

// Reads the size from the template resource without making a window. The result is in dialog
// units, so it needs a conversion before it can be compared with pixels.
IntPair Dialog::templateSize()
{
    HINSTANCE module = dialogTemplate.instance();
    const int id = dialogTemplate.id;
    HRSRC found = module && id >= 0 ? FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    const DWORD length = found ? SizeofResource(module, found) : 0;
    if (!bytes || length < 18)
        return IntPair(0, 0);
    // The extended template starts with its version 1 and the signature 0xFFFF; its size lies further on.
    WORD version = 0, signature = 0;
    std::memcpy(&version, bytes, sizeof version);
    std::memcpy(&signature, bytes + 2, sizeof signature);
    // In the plain template two 4-byte styles, a 2-byte count and two 2-byte coordinates come
    // before the width: 4 + 4 + 2 + 2 + 2 = 14. The extended one adds version, signature and a
    // 4-byte help id, which makes 22. Width and height take 2 bytes each, hence the 4 bytes the
    // next test asks for.
    const size_t at = (version == 1 && signature == 0xFFFF) ? 22 : 14;
    if (length < at + 4)
        return IntPair(0, 0);
    short cx = 0, cy = 0;
    std::memcpy(&cx, bytes + at, sizeof cx);
    std::memcpy(&cy, bytes + at + 2, sizeof cy);
    return IntPair(cx, cy);
}
