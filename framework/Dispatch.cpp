/*
 * Takes messages from Windows, finds the object stored in the handle's user data, and offers it
 * the message in two stages, PreDispatch and then DispatchEvent. A nonzero result ends the search
 * and becomes the answer, while zero means unanswered and lets the caller pass the message to a
 * default or previous procedure. Messages that arrive before a handle is bound fall back, in some
 * procedures, on pointers held by the application object, such as dialogBeingCreated, which the
 * property page callback also sets and clears. Handlers may delete their own object, so what is
 * needed after the stages is read before them. Work from other threads travels the same road as a
 * registered message, taken out ahead of both stages.
 */
#include "framework/Dispatch.h"

#include "foundation/Hooks.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/HelpManager.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "framework/Window.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>

// Relies on the user data slot holding a Window pointer or zero, since the value is cast without a
// check. A handle whose slot is still zero gives null, just as a null handle does.
Window* WindowFromHandle(HWND hwnd)
{
    return hwnd ? reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)) : nullptr;
}

namespace {

bool isKeyMessage(unsigned message)
{
    switch (message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_KEYUP: case WM_SYSKEYUP: case WM_CHAR: case WM_SYSCHAR:
        return true;
    default:
        return false;
    }
}

// Separates typed characters from key releases: PreDispatch sends both to handleKeyUp and passes
// this result as the flag that tells them apart.
bool isCharMessage(unsigned message)
{
    return message == WM_CHAR || message == WM_SYSCHAR;
}

// Looks the candidate up by its pointer and does not follow it, so the pointer may belong to an
// object that has already been deleted. The parent is followed and must be alive.
bool isOneOfChildren(Window* parent, Window* candidate)
{
    return parent && candidate && parent->children().indexOf(candidate) >= 0;
}

// The receiving window has first say, through its virtual method and then its handler list. After
// that come tooltip text requests, and last the control that sent the notification. The first
// nonzero result stops the chain, so a parent that answers keeps the notification from its
// control.
intptr_t handleNotify(Window* window, WindowMessage& record)
{
    if (int r = window->onNotify(record))
        return r;
    if (int r = window->dispatchNotify(record))
        return r;
    NMHDR* header = reinterpret_cast<NMHDR*>(record.lParam);
    if (!header)
        return 0;
    if (header->code == TTN_GETDISPINFOA) {
        // The cast holds because NMTTDISPINFOA begins with its NMHDR, so both share one address.
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // With this flag idFrom carries the tool's window handle instead of a number; without it
        // the value must not be used as a handle.
        if (info->uFlags & TTF_IDISHWND) {
            if (Window* tool = WindowFromHandle(reinterpret_cast<HWND>(header->idFrom))) {
                // The tool is asked about the point under the cursor in its own client
                // coordinates, so one window can give different texts for its different areas.
                POINT p;
                GetCursorPos(&p);
                if (tool->handle())
                    ScreenToClient(tool->handle(), &p);
                String text;
                if (tool->tooltipText(text, IntPoint(p.x, p.y))) {
                    String shown = ShortenTooltipText(text);
                    // strncpy writes no terminator when the source fills the count, hence the
                    // explicit zero in the last byte. A shortened text has at most 31 + 3 + 32 =
                    // 66 characters.
                    std::strncpy(info->szText, shown.c_str(), sizeof(info->szText) - 1);
                    info->szText[sizeof(info->szText) - 1] = 0;
                }
            }
        }
        // The answer travels in the structure, not in the result, and the request is not reflected
        // to a sender.
        return 0;
    }
    // Reflected to the control that sent it, so handlers on the control's own list run.
    if (header->hwndFrom && header->hwndFrom != window->handle()) {
        if (Window* sender = WindowFromHandle(header->hwndFrom)) {
            if (int r = sender->onNotify(record))
                return r;
            return sender->dispatchNotify(record);
        }
    }
    return 0;
}

// Menu and accelerator commands carry no control in lParam, so they end with this window. A
// control's command that the window leaves unanswered is offered to the control itself, unless the
// control is this window, which has already seen it.
intptr_t handleCommand(Window* window, WindowMessage& record)
{
    if (int r = window->onCommand(record))
        return r;
    if (int r = window->dispatchCommand(record))
        return r;
    HWND control = reinterpret_cast<HWND>(record.lParam);
    if (control && control != window->handle()) {
        if (Window* sender = WindowFromHandle(control)) {
            if (int r = sender->onCommand(record))
                return r;
            return sender->dispatchCommand(record);
        }
    }
    return 0;
}

// Returning 0 lets the default procedure go on and destroy the window, and returning 1 keeps it
// open. Only the application's main window gets the print job check and ends the message loop;
// other windows just pass through.
intptr_t handleClose(Window* window, WindowMessage& record)
{
    if (int r = window->onClose(record))
        return r;
    Application* app = TheApp();
    if (!app || app->mainWindow != window)
        return 0;
    if (app->printJobs.count() > 0) {
        // The main window may be hidden or disabled at this moment, so it is brought back into a
        // usable state before the user is told to wait.
        if (HWND h = window->handle()) {
            ShowWindow(h, SW_SHOW);
            EnableWindow(h, TRUE);
            SetFocus(h);
        }
        FoundationMessage("Please wait until printing is finished or cancel the prints jobs before exiting",
                          "Print jobs active", HookIconInformation);
        return 1;
    }
    // The quit message is only posted, so the message loop still runs while the default procedure
    // destroys the window after this return.
    PostQuitMessage(0);
    return 0;
}

// A window that paints its background itself does so through its own context, begun on the message's
// device context; without a context (or with one in use) the default procedure erases.
intptr_t handleErase(Window* window, WindowMessage& record)
{
    if (int r = window->onEraseBackground(record))
        return r;
    DrawContext* context = window->drawContext();
    if (!context || context->beginCount() > 0 || !record.wParam)
        return 0;
    // From here to end() the context counts as in use, so a nested erase or paint that finds the
    // same context falls through to the default procedure instead of beginning it again.
    context->begin(reinterpret_cast<HDC>(record.wParam));
    const int answer = window->eraseBackground(record);
    context->end();
    return answer;
}

// Windows without a draw context (or with one in use) are painted by their default procedure.
intptr_t handlePaint(Window* window, WindowMessage& record)
{
    // An empty update region also returns 0 here, before BeginPaint is called.
    DrawContext* context = window->drawContext();
    HWND h = window->handle();
    if (!context || context->beginCount() > 0 || !h || !GetUpdateRect(h, nullptr, FALSE))
        return 0;
    PAINTSTRUCT ps;
    if (!BeginPaint(h, &ps))
        return 0;
    context->begin(ps.hdc);
    // The conversion must follow begin(), because it depends on the context being attached to the
    // paint's device context. Handlers therefore receive the invalid rectangle in logical units,
    // the ones they draw in.
    const IntPoint topLeft = context->deviceToLogical(ps.rcPaint.left, ps.rcPaint.top);
    const IntPoint bottomRight = context->deviceToLogical(ps.rcPaint.right, ps.rcPaint.bottom);
    ps.rcPaint = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // lParam now points to a local structure, so handlers may read the PAINTSTRUCT while they run
    // but must not keep the pointer.
    record.lParam = reinterpret_cast<LPARAM>(&ps);
    // PreDispatch leaves WM_PAINT alone so that onMessage and the handler list meet it here, with
    // the context ready. If either answers nonzero, the window's own paint() is not called.
    intptr_t answer = window->onMessage(record);
    if (!answer)
        answer = window->dispatch(record);
    if (!answer)
        answer = window->paint(record);
    // The context has to let go first, because EndPaint gives the device context back to the
    // system.
    context->end();
    EndPaint(h, &ps);
    // Painted and validated: the default procedure has nothing left to do.
    return answer ? answer : 1;
}

// The sender is the control in lParam, else the window's own bar of that direction; scroll bars and track
// bars (told by their class names) answer through their scroll handling.
intptr_t handleScroll(Window* window, WindowMessage& record)
{
    // A window's standard scroll bars send a null lParam, so the direction selects the object: 0
    // for horizontal, 1 for vertical.
    Window* sender = record.lParam ? WindowFromHandle(reinterpret_cast<HWND>(record.lParam))
                                   : window->barObject(record.message == WM_HSCROLL ? 0 : 1);
    auto onScroll = TheScrollBarHooks().onScrollMessage;
    if (!sender || !onScroll)
        return 0;
    // Other controls can send scroll messages too; the class name keeps them away from the scroll
    // handling, and they go on to the default procedure.
    const String& name = sender->windowClassName();
    if (!name.equalsNoCase("SCROLLBAR") && !name.equalsNoCase(TRACKBAR_CLASSA))
        return 0;
    return onScroll(sender, record);
}

// Print Screen held while the middle button double-clicks a caption: the window's pixels go to a .bmp file
// the user names.
intptr_t captureWindow(Window* window)
{
    // The pixels are taken before the dialog opens, so the dialog cannot appear in the picture.
    // The bitmap belongs to this function, which deletes it on the way out whether the user saves
    // or cancels.
    Bitmap* capture = window->captureBitmap(true);
    if (!capture)
        return 0;
    Application* app = TheApp();
    String suggested = app ? app->lastCapturePath : String();
    String title;
    window->text(title);
    if (!title.isEmpty()) {
        // A title may hold a path or a colon; the suggestion must stay one file in the folder.
        String name = FolderPart(suggested.c_str(), false);
        name.appendString(MakeValidFileName(title.c_str(), true));
        name.append(".bmp");
        suggested = name;
    }
    const char* const filters[] = {"Bitmap Files (*.bmp)", "*.bmp", nullptr};
    SaveFileDialog dialog(window, "Save Window Capture As", suggested.c_str(), filters);
    if (dialog.chosen) {
        File named(dialog.fileName());
        named.normaliseSlashes();
        String path = named.name;
        // The extension is settled before the path is remembered and used, so the next suggestion
        // starts from the name that was really passed to saveAs. The path is remembered even when
        // saving fails.
        ChangeExtension(".bmp", path);
        if (app)
            app->lastCapturePath = path;
        if (!capture->saveAs(path.c_str(), 0)) {
            MessageAnswer answer;
            ShowMessageBox(answer, window, "Failed to save bitmap", "Error", MB_ICONERROR);
        }
    }
    // The 0 that follows leaves the double click unanswered, so the default procedure still acts
    // on it.
    delete capture;
    return 0;
}

} // namespace

String ShortenTooltipText(const String& text)
{
    // For example, a text of 100 characters keeps characters 0 to 30, then "...", then 68 to 99,
    // which makes 66 in all. A text of exactly 64 is returned unchanged.
    const int n = text.length();
    if (n <= 64)
        return text;
    const char* s = text.c_str();
    String shown;
    shown.reserve(66);
    for (int i = 0; i < 31; ++i)
        shown.appendChar(s[i]);
    shown.append("...");
    shown.append(s + n - 32);
    return shown;
}

// For a key message the application's own key handling comes first, then its forwarding, and only
// then the window's handler list and onMessage. A nonzero result at any step ends the message, so
// an application shortcut wins over the focused window.
int PreDispatch(Window* window, WindowMessage& record)
{
    Application* app = TheApp();
    const unsigned message = record.message;
    if (app && isKeyMessage(message)) {
        int r = 0;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            r = app->handleKeyDown(record);
        else
            r = app->handleKeyUp(record, isCharMessage(message));
        if (r)
            return r;
        if (intptr_t f = app->forwardKey(record, isCharMessage(message)))
            return static_cast<int>(f);
    }
    // handlePaint offers the paint message itself, once a device context exists; offering it here
    // as well would run the handlers twice.
    if (message == WM_PAINT)
        return 0;
    // Commands and notifications meet the handler list in DispatchEvent, with their selectors; offering
    // them here too would run a registration for any id twice.
    if (message != WM_COMMAND && message != WM_NOTIFY) {
        if (int r = window->dispatch(record))
            return r;
    }
    return window->onMessage(record);
}

// Zero means that the default procedure still runs. Several cases do their work and return 0 on
// purpose so that Windows can finish its part, while those that must stop the default action
// return nonzero.
intptr_t DispatchEvent(Window* window, WindowMessage& record)
{
    Application* app = TheApp();
    switch (record.message) {
    case WM_DESTROY:
        // Once the handle is forgotten, a further WM_DESTROY does nothing. onDestroy runs first,
        // while the object still knows its handle.
        if (window->handle()) {
            window->onDestroy();
            window->forgetHandle();
        }
        return 0;
    case WM_MOVE: {
        // The same flag guards WM_MOVE and WM_SIZE. If a handler moves or resizes its own window,
        // the nested message returns 0 here and goes to the default procedure instead of
        // recursing.
        if (window->inSizeOrMove())
            return 0;
        window->setInSizeOrMove(true);
        int r = window->onMove(record);
        window->setInSizeOrMove(false);
        return r;
    }
    case WM_SIZE: {
        if (window->inSizeOrMove())
            return 0;
        window->setInSizeOrMove(true);
        int r = window->onSize(record);
        // Children are arranged after onSize, so the rule works with whatever onSize has changed,
        // and still under the guard.
        if (LayoutRule* rule = window->layoutRule())
            rule->arrange();
        window->setInSizeOrMove(false);
        return r;
    }
    case WM_ACTIVATE:
        return window->onActivate(record);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return window->onFocus(record);
    case WM_PAINT:
        return handlePaint(window, record);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // Windows sends this to the parent, with the control's handle in lParam. The control's
        // object picks the brush; without an object or a brush, 0 leaves the default colours. The
        // system uses the returned handle after this call, so the brush must outlive it.
        Window* control = WindowFromHandle(reinterpret_cast<HWND>(record.lParam));
        Brush* brush = control ? control->ctlColor(record) : nullptr;
        return brush ? reinterpret_cast<intptr_t>(brush->hbrush()) : 0;
    }
    case WM_CLOSE:
        return handleClose(window, record);
    case WM_ERASEBKGND:
        return handleErase(window, record);
    case WM_SYSCOLORCHANGE:
        window->onSysColorChange();
        window->sendToChildren(record);
        return 0;
    case WM_ENDSESSION:
        window->close();
        return 0;
    case WM_ACTIVATEAPP:
        if (app)
            app->setActive(record.wParam != 0 ? 1 : 0);
        return 0;
    case WM_DRAWITEM: {
        // Menu items: their menus registered handlers on this window's list, which PreDispatch has
        // offered the record already (WM_MEASUREITEM likewise).
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(record.lParam);
        if (!item || item->CtlType == ODT_MENU)
            return 0;
        // Owner-drawn controls report to their parent, so the record is handed back to the control
        // that is to be drawn.
        if (Window* control = WindowFromHandle(item->hwndItem)) {
            if (int r = control->onMessage(record))
                return r;
            return control->dispatch(record);
        }
        return 0;
    }
    case WM_NOTIFY:
        return handleNotify(window, record);
    case WM_HELP:
        // Zero from onHelp counts as handled, and only a negative value lets the default procedure
        // pass the request on to the parent window.
        return GetHelpManager().onHelp(window, record) >= 0 ? 1 : 0;
    case WM_CONTEXTMENU:
        window->onContextMenu(record);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return window->onKeyDown(record);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return window->onKeyUp(record);
    case WM_CHAR:
    case WM_SYSCHAR:
        return window->onChar(record);
    case WM_COMMAND:
        return handleCommand(window, record);
    case WM_HSCROLL:
    case WM_VSCROLL:
        return handleScroll(window, record);
    case WM_NCMBUTTONDBLCLK:
        // The top bit of the result is set while the key is down, which makes the short value
        // negative.
        if (GetAsyncKeyState(VK_SNAPSHOT) < 0)
            return captureWindow(window);
        return 0;
    case WM_MOUSEMOVE:
        return window->onMouseMove(record);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // Auto-scrolling begins only if the window left a middle button press unanswered, scrolls
        // by wheel, and a starter is registered. The press then counts as answered.
        int r = window->onButtonDown(record);
        if (r || record.message != WM_MBUTTONDOWN || !window->wheelScrolls())
            return r;
        AutoScrollStarter starter = GetAutoScrollStarter();
        if (!starter)
            return 0;
        // The words are signed: a low word of 0xFFF6 means x = -10, which can occur while the
        // mouse is captured, and without the cast it would read as 65526.
        IntPoint at(static_cast<short>(LOWORD(record.lParam)), static_cast<short>(HIWORD(record.lParam)));
        starter(window, at);
        return 1;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return window->onButtonUp(record);
    case WM_MOUSEWHEEL:
        return window->onMouseWheel(record);
    case WM_ENTERMENULOOP:
        // Menu tracking runs its own message loop, so it is counted as a modal state; the begin
        // here is matched by the end at WM_EXITMENULOOP.
        if (app)
            app->beginModal(nullptr);
        return 0;
    case WM_EXITMENULOOP:
        if (app)
            app->endModal(nullptr);
        return 0;
    case WM_PALETTECHANGED:
        window->sendToChildren(record);
        return 0;
    case MsgConsoleCommand:
        if (record.lParam) {
            ConsoleLine* line = reinterpret_cast<ConsoleLine*>(record.lParam);
            // The sender learns the outcome from the line's handled field, since the message
            // itself returns 0.
            line->handled = window->onConsoleCommand(line);
        }
        return 0;
    case MsgDeferredCall:
        window->onDeferred(record.lParam);
        return 0;
    case MsgUpdate:
        window->onUpdateRequest(record);
        window->sendToChildren(record);
        return 0;
    case MsgUpdateRequest:
        // Sent through the window's own handle, so the update passes through the full procedure
        // and its handlers before the MsgUpdate case spreads it to the children.
        if (window->handle())
            SendMessageA(window->handle(), MsgUpdate, 0, 0);
        return 0;
    case MsgOutOfMemory: {
        String caption = window->title();
        MessageBoxA(record.hwnd, "Out of memory\n\nPlease close down some applications before continuing",
                    caption.c_str(), MB_ICONHAND | MB_SYSTEMMODAL);
        return 0;
    }
    case MsgDeleteLater: {
        Window* parent = WindowFromHandle(reinterpret_cast<HWND>(record.wParam));
        Window* child = reinterpret_cast<Window*>(record.lParam);
        // Only a window still among the parent's children: one deleted meanwhile is not touched twice.
        if (isOneOfChildren(parent, child))
            delete child;
        return 0;
    }
    default:
        return 0;
    }
}

namespace {

// The message that carries a worker's work to the user-interface thread (lParam the work).
unsigned InterfaceWorkMessage()
{
    // Registration gives an identifier that does not collide with the framework's own message
    // numbers. The static makes it happen once, on first use.
    static const unsigned id = RegisterWindowMessageA("BRX work for the user-interface thread");
    return id;
}

// The main window while it exists; a main window that is gone leaves each thread to show its own boxes.
HWND InterfaceWindow()
{
    Application* app = TheApp();
    HWND main = app && app->mainWindow ? app->mainWindow->handle() : nullptr;
    return main && IsWindow(main) ? main : nullptr;
}

// The stages shared by most of the procedures. answered is false exactly when both stages returned
// 0, so a handler cannot suppress the default procedure while answering 0. The window may be gone
// on return, so callers must not touch it afterwards.
LRESULT runStages(Window* window, HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam, bool& answered)
{
    answered = true;
    // Taken before the stages, so no handler can swallow the work. The pointer belongs to the
    // sending thread, which stays blocked until this returns.
    if (message == InterfaceWorkMessage() && lParam) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 1;
    }
    // The record takes lParam before wParam, the reverse of the procedure's parameters.
    WindowMessage record(hwnd, lParam, wParam, message);
    if (int r = PreDispatch(window, record))
        return r;
    if (intptr_t r = DispatchEvent(window, record))
        return r;
    answered = false;
    return 0;
}

} // namespace

bool OnInterfaceThread()
{
    HWND main = InterfaceWindow();
    return !main || GetWindowThreadProcessId(main, nullptr) == GetCurrentThreadId();
}

void RunOnInterfaceThread(const std::function<void()>& work)
{
    // The caller waits inside SendMessageA, so it must not hold a lock that the interface thread
    // may need, or both stop for good.
    HWND main = InterfaceWindow();
    if (!main || GetWindowThreadProcessId(main, nullptr) == GetCurrentThreadId()) {
        work();
        return;
    }
    // SendMessageA returns 0 both on failure and for an unanswered message, so the flag, set after
    // the work, is what proves that it ran. The lambda may refer to locals because the send does
    // not return before the handler has finished.
    bool done = false;
    const std::function<void()> marked = [&] {
        work();
        done = true;
    };
    SendMessageA(main, InterfaceWorkMessage(), 0, reinterpret_cast<LPARAM>(&marked));
    // The main window went before the message reached it: the work is done here after all.
    if (!done)
        work();
}

// Messages sent during creation, before the user data is set, find no object and get the default
// treatment.
LRESULT __stdcall WindowProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    Window* window = WindowFromHandle(hwnd);
    if (!window)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    bool answered;
    LRESULT r = runStages(window, hwnd, message, wParam, lParam, answered);
    return answered ? r : DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT __stdcall SubclassProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    Window* window = WindowFromHandle(hwnd);
    if (!window)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // The previous procedure is read before the stages: a handler may detach or delete the object.
    const intptr_t previous = window->previousProcedure();
    bool answered;
    LRESULT r = runStages(window, hwnd, message, wParam, lParam, answered);
    if (answered)
        return r;
    // The replaced procedure holds the control's native behaviour, so it gets what the object
    // leaves unanswered. CallWindowProcA is required because the stored value may be a special
    // handle rather than a plain function address.
    if (previous)
        return CallWindowProcA(reinterpret_cast<WNDPROC>(previous), hwnd, message, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

long long __stdcall DialogProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    // Until the handle is bound, messages go to the dialog the application has marked as being
    // created, so even the earliest ones reach their object.
    Window* window = WindowFromHandle(hwnd);
    if (!window && TheApp())
        window = TheApp()->dialogBeingCreated;
    if (!window)
        return 0;
    bool answered;
    // A dialog procedure does not call a default procedure itself: returning 0 tells the system's
    // dialog handling to do so.
    return runStages(window, hwnd, message, wParam, lParam, answered);
}

long long __stdcall PageDialogProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return DialogProc(hwnd, message, wParam, lParam);
}

LRESULT __stdcall DialogFrameProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    Window* window = WindowFromHandle(hwnd);
    if (!window)
        return DefDlgProcA(hwnd, message, wParam, lParam);
    bool answered;
    LRESULT r = runStages(window, hwnd, message, wParam, lParam, answered);
    return answered ? r : DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT __stdcall FrameProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    Application* app = TheApp();
    // While the frame is being created its handle is not bound yet, so the main window object
    // stands in.
    Window* window = WindowFromHandle(hwnd);
    if (!window && app)
        window = app->mainWindow;
    HWND client = app && app->mdiClient ? app->mdiClient->handle() : nullptr;
    if (!window)
        return DefFrameProcA(hwnd, client, message, wParam, lParam);
    bool answered;
    LRESULT r = runStages(window, hwnd, message, wParam, lParam, answered);
    if (answered)
        return r;
    // Re-read: the client may have gone while the message ran.
    client = app && app->mdiClient ? app->mdiClient->handle() : nullptr;
    return DefFrameProcA(hwnd, client, message, wParam, lParam);
}

LRESULT __stdcall MdiClientProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    Window* window = WindowFromHandle(hwnd);
    // Early messages go to the application's MDI client object until the handle is bound. As in
    // SubclassProc, the previous procedure is read before the stages run.
    if (!window && TheApp())
        window = TheApp()->mdiClient;
    if (!window)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const intptr_t previous = window->previousProcedure();
    bool answered;
    LRESULT r = runStages(window, hwnd, message, wParam, lParam, answered);
    if (answered)
        return r;
    if (previous)
        return CallWindowProcA(reinterpret_cast<WNDPROC>(previous), hwnd, message, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT __stdcall MdiChildProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    Application* app = TheApp();
    Window* window = WindowFromHandle(hwnd);
    if (!window && app)
        window = app->mdiChildBeingCreated;
    if (!window)
        return DefMDIChildProcA(hwnd, message, wParam, lParam);
    // Runs the two stages directly instead of through runStages, because the WM_NCDESTROY work
    // below must happen whether or not a handler answered.
    WindowMessage record(hwnd, lParam, wParam, message);
    LRESULT r = PreDispatch(window, record);
    if (!r)
        r = DispatchEvent(window, record);
    // An object already being deleted is destroying its own handle, and deleting it here would
    // free it twice. Otherwise the link from the handle is cut first, then the parent's list, then
    // the client is told while the pointer is still valid, and the delete comes last.
    if (message == WM_NCDESTROY && !window->isBeingDeleted()) {
        // MDI children delete themselves with their handle.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        Window* client = app ? app->mdiClient : nullptr;
        if (client) {
            client->removeChild(window);
            if (client->handle())
                SendMessageA(client->handle(), MsgChildDestroyed, 0, reinterpret_cast<LPARAM>(window));
        }
        window->forgetHandle();
        delete window;
        return 1;
    }
    if (r)
        return r;
    return DefMDIChildProcA(hwnd, message, wParam, lParam);
}

LRESULT __stdcall SheetSubclassProc(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam)
{
    // An unbound handle goes straight to the default procedure; a bound one is treated like any
    // subclassed window.
    if (!hwnd || !WindowFromHandle(hwnd))
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return SubclassProc(hwnd, message, wParam, lParam);
}

unsigned __stdcall PageCallback(HWND, unsigned message, void* page)
{
    Application* app = TheApp();
    if (!app || !page)
        return 1;
    // The page's lParam must hold its Window pointer, put there when the page was described.
    // DialogProc then finds the object through dialogBeingCreated.
    Window* pageObject = reinterpret_cast<Window*>(static_cast<PROPSHEETPAGEA*>(page)->lParam);
    if (message == PSPCB_CREATE)
        app->dialogBeingCreated = pageObject;
    else if (message == PSPCB_RELEASE && app->dialogBeingCreated == pageObject)
        app->dialogBeingCreated = nullptr;
    // For PSPCB_CREATE a zero would stop the page from being created.
    return 1;
}

int __stdcall PropertySheetCallback(HWND hwnd, unsigned message, LPARAM lParam)
{
    Application* app = TheApp();
    Window* sheet = WindowFromHandle(hwnd);
    if (!sheet && app) {
        sheet = app->dialogBeingCreated;
        // The system creates the start page before it reports the sheet initialised, and that page's
        // callback took the pointer over: the page's parent is the sheet.
        if (sheet && sheet->handle() && sheet->handle() != hwnd)
            sheet = sheet->parent();
    }
    // The kind check must come before the cast below, which trusts that the object is a Dialog.
    if (!sheet || sheet->kind() != KindDialog || message != PSCB_INITIALIZED)
        return 0;
    WindowMessage record(hwnd, lParam, 0, 1);
    return static_cast<Dialog*>(sheet)->onInitDialog(record);
}
