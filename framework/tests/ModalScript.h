#pragma once
// Drives modal loops from inside: the steps run one after another on a thread timer, which every modal
// loop (dialog boxes, message boxes, common dialogs) dispatches. A step answers true when it is done and
// false to be asked again at the next tick (waiting for a window to appear). Inline, so that the tests of
// several folders can use it.

#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "foundation/TypeRegistry.h"
#include "framework/Dialog.h"
#include "framework/tests/Screenshot.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

inline HWND FindThreadWindow(const char* className, HWND except = nullptr);

class ModalScript {
public:
    using Step = std::function<bool()>;

    ModalScript& then(Step step)
    {
        steps.push_back(std::move(step));
        return *this;
    }
    // Starts ticking; the destructor stops. A script that has not finished within limitMs ends every
    // dialog of the thread, so that a failing test reports instead of waiting for ever.
    void start(unsigned intervalMs = 40, DWORD limitMs = 15000)
    {
        current() = this;
        next = 0;
        started = GetTickCount();
        limit = limitMs;
        expired = false;
        timer = SetTimer(nullptr, 0, intervalMs, &ModalScript::tick);
    }
    ~ModalScript() { stop(); }
    void stop()
    {
        if (timer)
            KillTimer(nullptr, timer);
        timer = 0;
        if (current() == this)
            current() = nullptr;
    }
    bool finished() const { return next >= steps.size(); }
    bool timedOut() const { return expired; }

private:
    static ModalScript*& current()
    {
        static ModalScript* script = nullptr;
        return script;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalScript* script = current();
        if (!script || script->running)
            return;
        if (GetTickCount() - script->started > script->limit) {
            script->expired = !script->finished();
            script->stop();
            // The program's framed dialogs (the own-tab sheet among them) end too, or their loop waits on.
            for (const char* className : {"#32770", Dialog::FrameClassName}) {
                HWND dialog;
                while ((dialog = FindThreadWindow(className)) != nullptr) {
                    EndDialog(dialog, IDCANCEL);
                    ShowWindow(dialog, SW_HIDE);
                }
            }
            return;
        }
        if (script->finished())
            return;
        // A step may open a nested modal loop, whose ticks must not re-enter the same step.
        script->running = true;
        if (script->steps[script->next]())
            ++script->next;
        script->running = false;
    }

    std::vector<Step> steps;
    size_t next = 0;
    UINT_PTR timer = 0;
    bool running = false;
    DWORD started = 0;
    DWORD limit = 15000;
    bool expired = false;
};

// The first visible top-level window of this thread whose class is className (null: any), or null.
inline HWND FindThreadWindow(const char* className, HWND except)
{
    struct Search {
        const char* name;
        HWND except;
        HWND found;
    } search{className, except, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (h == s->except || !IsWindowVisible(h))
                return TRUE;
            char name[64] = {};
            GetClassNameA(h, name, sizeof(name));
            if (s->name && lstrcmpiA(name, s->name) != 0)
                return TRUE;
            s->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible dialog of this thread other than except (a sheet a test runs), or null.
inline HWND ShownThreadDialog(HWND except)
{
    HWND dialog = FindThreadWindow("#32770", except);
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// The visible own-tab property sheet (or other framed dialog) of this thread other than except, or null.
inline HWND ShownThreadSheet(HWND except)
{
    return FindThreadWindow(Dialog::FrameClassName, except);
}

// The texts of the popup menu this thread shows (a separator's is empty), after which the menu ends (look,
// when given, sees the menu first); false while no menu shows. A script step for a test that opens a
// context menu.
inline bool TakeShownMenuTexts(std::vector<std::string>& texts, const std::function<void(HMENU)>& look = nullptr)
{
    HWND menuWindow = FindWindowA("#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return false;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        char text[64] = "";
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    if (look && menu)
        look(menu);
    EndMenu();
    return true;
}

// Presses a button of a dialog as a click does (the parent gets its command).
inline void ClickItem(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A key as the keyboard gives it to the focused window: down, the character, up.
inline void PostKey(HWND target, int virtualKey, char character = 0)
{
    PostMessageA(target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
    if (character)
        PostMessageA(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), 1);
    PostMessageA(target, WM_KEYUP, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(0xC0000001u));
}

// Whether this thread holds the activation. Test programs share one display and run side by side; while
// another holds it, the keyboard focus cannot be checked here.
inline bool HoldsActivation()
{
    HWND foreground = GetForegroundWindow();
    return foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
}

inline std::string WindowText(HWND h)
{
    char text[1024] = {};
    GetWindowTextA(h, text, sizeof(text));
    return text;
}

// The built dictionary, opened once for tests that read texts of the framework.
inline void OpenTestDictionary()
{
    static bool opened = [] {
        RegisterFrameworkTypes();
        String commandLine;
        return TheDictionary().open(BINARY_DIR "/diction.ary", commandLine) != 0;
    }();
    (void)opened;
}

// A photograph of the display while a modal loop runs (see Screenshot.h); this thread keeps dispatching
// meanwhile, so that the windows are painted and handed to the X server.
inline void SaveScreenshot(const char* name)
{
    TakeScreenshot(name, [](int ms) {
        const DWORD until = GetTickCount() + DWORD(ms);
        while (GetTickCount() < until) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    });
}
