#include "framework/Application.h"

#include "foundation/Hooks.h"
#include "foundation/WindowsVersion.h"
#include "framework/Dispatch.h"
#include "framework/ImageCache.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/RegistryKey.h"
#include "framework/Timer.h"
#include "framework/Window.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The combo box whose list is dropped down and holds the keyboard (the combo or its edit field).
bool DroppedComboHasFocus()
{
    HWND focus = GetFocus();
    char name[16];
    for (int up = 0; focus && up < 2; ++up, focus = GetParent(focus))
        if (GetClassNameA(focus, name, sizeof name) && lstrcmpiA(name, "ComboBox") == 0)
            return SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0) != 0;
    return false;
}

Application* currentApp = nullptr;

const char* const themeEntryNames[7] = {
    "OpenThemeData", "IsAppThemed", "IsThemeActive", "DrawThemeText", "DrawThemeBackground",
    "GetThemeBackgroundContentRect", "CloseThemeData",
};

void CALLBACK applicationTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (Application* app = TheApp())
        app->fireTimers();
}

// The pool's notice: sent, not posted, so a worker that ran out waits until the user has been told.
void notifyOutOfMemory()
{
    Application* app = TheApp();
    if (app && app->mainWindow && app->mainWindow->handle())
        SendMessageA(app->mainWindow->handle(), MsgOutOfMemory, 0, 0);
}

// The foundation's working folder is the application's.
const char* appWorkingFolder()
{
    Application* app = TheApp();
    return app ? app->workingFolder().c_str() : "";
}

void setAppWorkingFolder(const char* folder)
{
    if (Application* app = TheApp())
        app->setWorkingFolder(folder);
}

int readAsyncModifiers(LPARAM lParam)
{
    int modifiers = 0;
    if (GetAsyncKeyState(VK_SHIFT) < 0)
        modifiers += KeyShift;
    if (lParam & (1 << 29))
        modifiers += KeyAlt;
    if (GetAsyncKeyState(VK_CONTROL) < 0)
        modifiers += KeyCtrl;
    return modifiers;
}

char localeChar(LCTYPE type, char fallback)
{
    char buffer[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof(buffer)) > 0)
        return buffer[0];
    return fallback;
}

} // namespace

Application* TheApp()
{
    return currentApp;
}

void SetTheApp(Application* app)
{
    currentApp = app;
}

int KeyCommand::resume()
{
    if (suspendCount > 0)
        --suspendCount;
    if (suspendCount == 0 && !enabled) {
        enabled = 1;
        return 1;
    }
    return 0;
}

int KeyCommand::suspend()
{
    ++suspendCount;
    if (enabled) {
        enabled = 0;
        return 1;
    }
    return 0;
}

Application::Application(HINSTANCE instanceHandle, HWND hostWindow, HINSTANCE resources) : images(new ImageCache)
{
    if (!currentApp)
        currentApp = this;
    gdiLimit = GdiCoordinateLimit();
    if (instanceHandle || !hostWindow) {
        moduleInstance = instanceHandle ? instanceHandle : GetModuleHandleA(nullptr);
        resourceModule = resources ? resources : moduleInstance;
        checkCommonControls();
        INITCOMMONCONTROLSEX icc{sizeof(icc), 0x5FF};
        InitCommonControlsEx(&icc);
        CoInitialize(nullptr);
        if (HMODULE shell = GetModuleHandleA("shell32.dll")) {
            using GetSettingsFn = void(WINAPI*)(SHELLFLAGSTATE*, DWORD);
            auto fn = reinterpret_cast<GetSettingsFn>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetSettings")));
            if (fn) {
                // The shell's own default is a double click: a shell that does not answer the flag (Wine's)
                // leaves it so, rather than turning every list into one that opens on a click.
                SHELLFLAGSTATE state{};
                state.fDoubleClickInWebView = 1;
                fn(&state, SSF_DOUBLECLICKINWEBVIEW | SSF_WIN95CLASSIC);
                singleClick = !state.fDoubleClickInWebView && !state.fWin95Classic;
            }
        }
    } else {
        moduleInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hostWindow, GWLP_HINSTANCE));
        resourceModule = resources ? resources : moduleInstance;
        // The host's own procedure keeps serving the handle.
        Window* host = new Window(nullptr, nullptr, 0);
        host->adoptHandle(hostWindow);
        mainWindow = host;
        hosted = true;
    }

    wheelMsg = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    active = 1;
    readWorkingFolder();
    if (HMODULE theme = LoadLibraryA("uxtheme.dll")) {
        themeModule = theme;
        for (int i = 0; i < 7; ++i)
            themeEntries[i] = reinterpret_cast<void*>(GetProcAddress(theme, themeEntryNames[i]));
    }
    readLocale();

    FoundationHooks& hooks = TheFoundationHooks();
    hooks.outOfMemory = &notifyOutOfMemory;
    hooks.workingFolder = &appWorkingFolder;
    hooks.setWorkingFolder = &setAppWorkingFolder;
    InstallRegistryHook();
    // Foundation code shows real boxes from here on (console programs stay unattended).
    InstallMessageHooks();
}

Application::~Application()
{
    closeConsole();
    if (themeModule)
        FreeLibrary(static_cast<HMODULE>(themeModule));
    themeModule = nullptr;
    if (!hosted)
        CoUninitialize();
    if (timerId)
        KillTimer(nullptr, timerId);
    timerId = 0;
    for (int i = timers.count() - 1; i >= 0; --i)
        if (Timer* t = timers.at(i))
            t->stop();
    timers.setSize(0);
    delete popup;
    popup = nullptr;
    parkedPopups.deleteAllObjects();
    delete images;
    images = nullptr;
    if (hosted && mainWindow) {
        Window* host = mainWindow;
        host->adoptHandle(nullptr);
        mainWindow = nullptr;
        delete host;
    }
    keyCommands.deleteAllObjects();
    pendingKeyUps.setSize(0);
    keyListeners.deleteAllObjects();
    idleWindows.setSize(0);
    RemoveMessageHooks();
    FoundationHooks& hooks = TheFoundationHooks();
    if (hooks.outOfMemory == &notifyOutOfMemory)
        hooks.outOfMemory = nullptr;
    if (hooks.workingFolder == &appWorkingFolder) {
        hooks.workingFolder = nullptr;
        hooks.setWorkingFolder = nullptr;
    }
    if (currentApp == this)
        currentApp = nullptr;
}

void Application::checkCommonControls()
{
    DWORD major = 0, minor = 0;
    bool known = false;
    if (HMODULE comctl = LoadLibraryA("comctl32.dll")) {
        using GetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
        auto fn = reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
        if (fn) {
            DLLVERSIONINFO info{};
            info.cbSize = sizeof(info);
            if (SUCCEEDED(fn(&info))) {
                major = info.dwMajorVersion;
                minor = info.dwMinorVersion;
                known = true;
            }
        } else {
            major = 4;
        }
        FreeLibrary(comctl);
    }
    const bool recent = major >= 5 || (major == 4 && minor >= 71);
    if (known && recent)
        return;
    String version;
    if (major == 0 && minor == 0)
        version = "Unknown";
    else
        version.format("%i.%i", static_cast<int>(major), static_cast<int>(minor));
    String text;
    text.format("Incorrect Version: COMCTL32.DLL (%s)\n\nVersion 4.71 or above is required to run this program",
                version.c_str());
    FoundationMessage(text.c_str(), "Problem", HookIconError);
}

void Application::readWorkingFolder()
{
    DWORD needed = GetCurrentDirectoryA(0, nullptr);
    String path;
    if (needed > 0) {
        path.reserve(static_cast<int>(needed) + 1);
        if (char* buffer = path.buffer()) {
            GetCurrentDirectoryA(needed + 1, buffer);
            path.syncLength();
        }
    }
    setWorkingFolder(path.c_str());
}

void Application::setWorkingFolder(const char* path)
{
    folder = path ? path : "";
    for (int i = 1; i <= folder.length(); ++i)
        if (*folder.at(i) == '\\')
            *folder.at(i) = '/';
    if (folder.isEmpty() || folder.lastChar() != '/')
        folder.appendChar('/');
}

void Application::readLocale()
{
    decimalSeparator = localeChar(LOCALE_SDECIMAL, '.');
    thousandsSeparator = localeChar(LOCALE_STHOUSAND, 0);
    timeSeparator = localeChar(LOCALE_STIME, ':');
    char pattern[80] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, sizeof(pattern)) > 0 && pattern[0])
        shortDateFormat = pattern;

    LocaleChars& chars = TheLocaleChars();
    if (decimalSeparator)
        chars.decimal = decimalSeparator;
    if (thousandsSeparator)
        chars.thousands = thousandsSeparator;
    if (timeSeparator)
        chars.time = timeSeparator;
    std::strncpy(chars.shortDatePattern, shortDateFormat.c_str(), sizeof(chars.shortDatePattern) - 1);
    chars.shortDatePattern[sizeof(chars.shortDatePattern) - 1] = 0;
}

int Application::messageLoop()
{
    MSG msg;
    for (;;) {
        bool got = false;
        while (idleWindows.count() > 0) {
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                got = true;
                break;
            }
            int more = 0;
            for (int i = idleWindows.count() - 1; i >= 0; --i) {
                if (i >= idleWindows.count())
                    continue;
                if (idleWindows.at(i)->onIdle(active))
                    more = 1;
            }
            if (!more)
                break;
        }
        if (!got) {
            BOOL r = GetMessageA(&msg, nullptr, 0, 0);
            if (r == -1)
                return -1;
        }
        if (msg.message == WM_QUIT)
            return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int Application::mainWindowEnabled() const
{
    return mainWindow && mainWindow->handle() && IsWindowEnabled(mainWindow->handle()) ? 1 : 0;
}

HWND Application::mdiClientHandle() const
{
    return mdiClient ? mdiClient->handle() : nullptr;
}

int Application::classExists(const char* name) const
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    return name && GetClassInfoExA(moduleInstance, name, &wc) ? 1 : 0;
}

int Application::unregisterClass(const char* name)
{
    return name && UnregisterClassA(name, moduleInstance) ? 1 : 0;
}

int Application::themesActive() const
{
    for (void* entry : themeEntries)
        if (!entry)
            return 0;
    using BoolFn = BOOL(WINAPI*)();
    auto isAppThemed = reinterpret_cast<BoolFn>(themeEntries[1]);
    auto isThemeActive = reinterpret_cast<BoolFn>(themeEntries[2]);
    return isAppThemed() && isThemeActive() ? 1 : 0;
}

namespace {

int nextClassNumber(int& counter)
{
    int value = counter;
    counter = value == 2147483647 ? 0 : value + 1;
    return value;
}

} // namespace

int Application::nextPanelClassNumber()
{
    return nextClassNumber(panelClassCounter);
}

int Application::nextFrameClassNumber()
{
    return nextClassNumber(frameClassCounter);
}

void Application::pushBusyCursor(Window*)
{
    if (busyCount++ == 0)
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void Application::popBusyCursor(Window*)
{
    if (busyCount <= 0)
        return;
    if (--busyCount == 0)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void Application::showArrowWhileBusy()
{
    if (busyCount > 0 && mainWindow)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void Application::restoreBusyCursor()
{
    if (busyCount > 0 && mainWindow)
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

ConsoleHooks& TheConsoleHooks()
{
    static ConsoleHooks hooks;
    return hooks;
}

Window* Application::openConsole(Window* parent, int key, int modifiers, bool showIt)
{
    ConsoleHooks& hooks = TheConsoleHooks();
    if (!console && hooks.create)
        console = hooks.create(parent);
    consoleKey = key;
    consoleModifiers = modifiers;
    if (console && showIt != (console->isVisible() != 0))
        toggleConsole();
    return console;
}

void Application::closeConsole()
{
    Window* closing = console;
    console = nullptr;
    delete closing;
}

void Application::toggleConsole()
{
    if (!console)
        return;
    if (ConsoleHooks& hooks = TheConsoleHooks(); hooks.toggle) {
        hooks.toggle(console);
    } else if (console->isVisible()) {
        console->show(SW_HIDE);
    } else {
        console->show(SW_SHOW);
        console->setFocus(true);
    }
}

void Application::consolePrint(const char* text)
{
    if (!text)
        return;
    if (consoleOutput)
        consoleOutput->append(text);
    if (ConsoleHooks& hooks = TheConsoleHooks(); console && hooks.print)
        hooks.print(console, text);
}

void Application::consolePrintf(const char* format, ...)
{
    if (!format)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    consolePrint(buffer);
}

// Key commands.

int Application::addKeyCommand(Window* owner, int id, int virtualKey, int modifiers)
{
    if (!owner)
        return 0;
    KeyCommand* command = new KeyCommand;
    command->commandId = id;
    command->virtualKey = virtualKey & 0xFF;
    command->modifiers = modifiers;
    command->owner = owner;
    keyCommands.insertAt(command, -1);
    command->resume();
    return 1;
}

void Application::removeKeyCommands(Window* owner)
{
    for (int i = keyCommands.count() - 1; i >= 0; --i) {
        KeyCommand* command = keyCommands.at(i);
        if (owner && command->owner != owner)
            continue;
        if (command->enabled)
            command->suspend();
        // Always dropped from the pending key-ups, enabled or not: the entry is about to be freed.
        pendingKeyUps.removeValue(command);
        keyCommands.removeAt(i, true);
    }
}

int Application::removeKeyCommand(Window* owner, int id)
{
    int removed = 0;
    for (int i = keyCommands.count() - 1; i >= 0; --i) {
        KeyCommand* command = keyCommands.at(i);
        if (command->owner != owner || command->commandId != id)
            continue;
        if (command->enabled)
            command->suspend();
        pendingKeyUps.removeValue(command);
        keyCommands.removeAt(i, true);
        ++removed;
    }
    return removed ? 1 : 0;
}

int Application::handleKeyDown(WindowMessage& record)
{
    const int key = static_cast<int>(record.wParam & 0xFF);
    const int modifiers = readModifiers ? readModifiers(record.lParam) : readAsyncModifiers(record.lParam);

    if (console && consoleKey && consoleKey == key && consoleModifiers == modifiers) {
        toggleConsole();
        return 1;
    }

    // Return and Escape close a dropped list with or without its choice, as the user meant, before any
    // window's command for those keys.
    if ((key == VK_RETURN || key == VK_ESCAPE) && DroppedComboHasFocus())
        return 0;

    bool matched = false;
    for (int i = keyCommands.count() - 1; i >= 0; --i) {
        if (i >= keyCommands.count())
            continue;
        KeyCommand* command = keyCommands.at(i);
        if (!command->enabled || command->virtualKey != key || command->modifiers != modifiers)
            continue;
        matched = true;
        Window* owner = command->owner;
        WindowMessage commandRecord(owner->handle(), 0, static_cast<WPARAM>(command->commandId | 0x10000), WM_COMMAND);
        intptr_t answer = PreDispatch(owner, commandRecord);
        if (!answer)
            answer = DispatchEvent(owner, commandRecord);
        // The handler may have removed commands, this one included: only its address is compared.
        const int still = keyCommands.indexOf(command);
        if (still >= 0 && pendingKeyUps.indexOf(command) < 0)
            pendingKeyUps.insertAt(command, -1);
        if (answer)
            break;
        if (still >= 0)
            i = still;
    }
    return matched ? 1 : 0;
}

int Application::handleKeyUp(WindowMessage& record, bool isCharacter)
{
    int key;
    if (isCharacter) {
        key = VkKeyScanA(static_cast<char>(record.wParam)) & 0xFF;
        if (key == 0xFF)
            return 0;
    } else {
        key = static_cast<int>(record.wParam & 0xFF);
    }
    for (int i = 0; i < pendingKeyUps.count();) {
        KeyCommand* command = pendingKeyUps.at(i);
        if (keyCommands.indexOf(command) < 0) {
            pendingKeyUps.removeAt(i, false);
            continue;
        }
        if (command->enabled && command->virtualKey == key) {
            if (record.lParam & 0x80000000LL)
                pendingKeyUps.removeAt(i, false);
            return 1;
        }
        ++i;
    }
    return 0;
}

intptr_t Application::forwardKey(WindowMessage& record, bool isCharacter)
{
    const bool alt = isCharacter ? (VkKeyScanA(static_cast<char>(record.wParam)) & 0x400) != 0
                                 : (record.lParam & (1 << 29)) != 0;
    if (alt)
        return 0;
    for (int i = 0; i < keyListeners.count(); ++i) {
        KeyListener* entry = keyListeners.at(i);
        if (entry->suspendCount > 0 || !entry->listener || !entry->listener->handle())
            continue;
        if (entry->listener->handle() == record.hwnd)
            continue;
        if (LRESULT answer = SendMessageA(entry->listener->handle(), record.message, record.wParam, record.lParam))
            return answer;
    }
    return 0;
}

int Application::addKeyListener(Window* owner, Window* listener)
{
    KeyListener* entry = new KeyListener;
    entry->owner = owner;
    entry->listener = listener;
    keyListeners.insertAt(entry, -1);
    return 1;
}

int Application::removeKeyListeners(Window* owner)
{
    int removed = 0;
    for (int i = keyListeners.count() - 1; i >= 0; --i) {
        if (keyListeners.at(i)->owner == owner) {
            keyListeners.removeAt(i, true);
            ++removed;
        }
    }
    return removed;
}

void Application::suspendKeyListeners(Window* owner)
{
    for (KeyListener* entry : keyListeners)
        if (!owner || entry->owner == owner)
            ++entry->suspendCount;
}

void Application::resumeKeyListeners(Window* owner)
{
    for (KeyListener* entry : keyListeners)
        if ((!owner || entry->owner == owner) && entry->suspendCount > 0)
            --entry->suspendCount;
}

int Application::beginModal(Window* window)
{
    int changed = 0;
    for (KeyCommand* command : keyCommands) {
        if ((window && command->owner != window) || command->commandId == AlwaysActiveCommand)
            continue;
        if (command->suspend()) {
            ++changed;
            pendingKeyUps.removeValue(command);
        }
    }
    suspendKeyListeners(window);
    return changed;
}

int Application::endModal(Window* window)
{
    int changed = 0;
    for (KeyCommand* command : keyCommands) {
        if ((window && command->owner != window) || command->commandId == AlwaysActiveCommand)
            continue;
        changed += command->resume();
    }
    resumeKeyListeners(window);
    return changed;
}

// Idle windows.

void Application::addIdleWindow(Window* window)
{
    if (window && idleWindows.indexOf(window) < 0)
        idleWindows.insertAt(window, -1);
}

void Application::removeIdleWindow(Window* window)
{
    idleWindows.removeValue(window);
}

// Timers.

void Application::addTimer(Timer* timer)
{
    if (!timer || timers.indexOf(timer) >= 0)
        return;
    timers.insertAt(timer, -1);
    if (!timerId)
        timerId = SetTimer(nullptr, 1, 100, &applicationTimerProc);
}

void Application::removeTimer(Timer* timer)
{
    timers.removeValue(timer);
    if (timers.isEmpty() && timerId) {
        KillTimer(nullptr, timerId);
        timerId = 0;
    }
}

void Application::fireTimers()
{
    const DWORD now = GetTickCount();
    // Over a copy: a firing timer may stop, restart or delete itself and others. Timers started during
    // the pass wait for the next one.
    DynPtrArray<Timer> pass(false);
    pass.appendAll(timers);
    for (Timer* timer : pass) {
        if (timers.indexOf(timer) < 0)
            continue;
        if (static_cast<DWORD>(timer->lastTick() + timer->interval()) <= now)
            timer->fire();
    }
}

void Application::forgetWindow(Window* window)
{
    if (!window)
        return;
    if (mainWindow == window)
        mainWindow = nullptr;
    if (dialogBeingCreated == window)
        dialogBeingCreated = nullptr;
    if (mdiChildBeingCreated == window)
        mdiChildBeingCreated = nullptr;
    if (mdiClient == window)
        mdiClient = nullptr;
    if (console == window)
        console = nullptr;
    removeIdleWindow(window);
    removeKeyCommands(window);
    removeKeyListeners(window);
    for (int i = keyListeners.count() - 1; i >= 0; --i)
        if (keyListeners.at(i)->listener == window)
            keyListeners.removeAt(i, true);
    // A popup kept for later deletion must not reach back into its owner.
    if (popup && popup->owner() == window)
        popup->setOwner(nullptr);
    for (PopupMenu* parked : parkedPopups)
        if (parked->owner() == window)
            parked->setOwner(nullptr);
}

int Application::loadImageCache()
{
    return images->add(ToolBarImagesBitmap, IntPoint(16, 16), ILC_COLOR4);
}

ImageList* Application::imageList(const IntPoint* size) const
{
    return size ? images->imageList(size->x, size->y) : images->imageList(16, 16);
}

void Application::setCurrentPopup(PopupMenu* menu)
{
    deleteClosedPopups();
    if (popup && popup != menu) {
        if (popup->isIdle())
            delete popup;
        else
            parkedPopups.insertAt(popup, -1);
    }
    popup = menu;
}

void Application::deleteClosedPopups()
{
    for (int i = parkedPopups.count() - 1; i >= 0; --i)
        if (parkedPopups.at(i)->isIdle())
            parkedPopups.removeAt(i, true);
}

// System queries.

IntRect WorkArea()
{
    RECT r{};
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0))
        return IntRect(r.left, r.top, r.right, r.bottom);
    return IntRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

int FitToWorkArea(IntRect& rect, const IntPoint& minimumSize, bool move, bool shrink)
{
    const IntRect work = WorkArea();
    if (rect.width() > work.width()) {
        if (!shrink)
            return 0;
        rect.right = rect.left + work.width();
    }
    if (rect.height() > work.height()) {
        if (!shrink)
            return 0;
        rect.bottom = rect.top + work.height();
    }
    if (rect.left < work.left) {
        if (!move)
            return 0;
        rect.offsetX(work.left - rect.left);
    } else if (rect.right > work.right) {
        if (!move)
            return 0;
        rect.offsetX(work.right - rect.right);
    }
    if (rect.top < work.top) {
        if (!move)
            return 0;
        rect.offsetY(work.top - rect.top);
    } else if (rect.bottom > work.bottom) {
        if (!move)
            return 0;
        rect.offsetY(work.bottom - rect.bottom);
    }
    return rect.width() >= minimumSize.x && rect.height() >= minimumSize.y ? 1 : 0;
}

String UserName()
{
    char buffer[257] = {};
    DWORD size = sizeof(buffer);
    return GetUserNameA(buffer, &size) ? String(buffer) : String();
}

String ComputerName()
{
    char buffer[16] = {};
    DWORD size = sizeof(buffer);
    return GetComputerNameA(buffer, &size) ? String(buffer) : String();
}
