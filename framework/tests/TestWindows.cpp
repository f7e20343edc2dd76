/*
 * Gives the window tests one shared application, a message pump, and windows that count or log
 * what reaches them. TestApp makes the application on its first call and returns the same one
 * afterwards; the TestWindow constructor calls it too. Handlers return answers the test can set,
 * and destructors report through a flag the test supplies.
 */
#include "TestWindows.h"

Application* TestApp()
{
    static Application* app = [] {
        Application* a = new Application(GetModuleHandleA(nullptr));
        SetTheApp(a);
        return a;
    }();
    return app;
}

void Pump(int quietMs)
{
    // The quiet time must pass without a break: in Pump(200) a message handled at 150 ms moves the
    // end to 350 ms. The unsigned subtraction stays right when the tick count wraps round.
    DWORD quietSince = GetTickCount();
    while (GetTickCount() - quietSince < static_cast<DWORD>(quietMs)) {
        MSG msg;
        bool any = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            any = true;
        }
        if (any)
            quietSince = GetTickCount();
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

TestWindow::TestWindow(Window* parent, unsigned style) : Window(parent, nullptr, style)
{
    TestApp();
}

TestWindow::~TestWindow()
{
    // Noted while the parent can still be asked, so a test can tell whether the parent's window
    // outlived this one.
    if (parent()) {
        parentHandleAtDeath = parent()->handle();
        parentHandleAliveAtDeath = parentHandleAtDeath && IsWindow(parentHandleAtDeath);
    }
    if (deleted)
        *deleted = true;
}

void TestWindow::create()
{
    registerClass("BrxTestWindow", 0, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_WINDOW + 1)), nullptr);
    IntRect r(10, 10, 310, 210);
    if (parent())
        createHandle("BrxTestWindow", name, WS_CHILD | WS_VISIBLE, 0, &r, parent()->handle(), 0);
    else
        createHandle("BrxTestWindow", name, WS_POPUP | WS_BORDER | WS_VISIBLE, 0, &r, nullptr, 0);
}

int TestWindow::onCommand(WindowMessage&)
{
    if (log)
        log->push_back(std::string(name) + ".onCommand");
    return commandAnswer;
}

int TestWindow::onNotify(WindowMessage&)
{
    if (log)
        log->push_back(std::string(name) + ".onNotify");
    return notifyAnswer;
}

int TestWindow::onUpdateRequest(WindowMessage&)
{
    ++updates;
    return 0;
}

int TestWindow::onKeyDown(WindowMessage&)
{
    ++keyDowns;
    return 0;
}

int TestWindow::onKeyUp(WindowMessage&)
{
    ++keyUps;
    return 0;
}

int TestWindow::onChar(WindowMessage&)
{
    ++chars;
    return 0;
}

int TestWindow::onSize(WindowMessage&)
{
    ++sizes;
    // SendMessageA delivers each message before it returns, so the nested sizes arrive while the
    // outer one is still being handled.
    for (int i = 0; i < nestedSizeOnSize; ++i)
        SendMessageA(handle(), WM_SIZE, 0, MAKELPARAM(100, 100));
    return 0;
}

int TestWindow::onClose(WindowMessage&)
{
    return closeAnswer;
}

TestButton::TestButton(TestWindow* parent, int id) : Window(parent, nullptr, WS_CHILD | WS_VISIBLE), id(id)
{
    // The parent needs its handle by now, as a child window cannot be made without one.
    HWND h = CreateWindowExA(0, "BUTTON", "Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 80, 24,
                             parent->handle(), reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                             GetModuleHandleA(nullptr), nullptr);
    bindHandle(h, reinterpret_cast<intptr_t>(&SubclassProc));
    setKind(KindControl);
}

TestButton::~TestButton()
{
    if (deleted)
        *deleted = true;
}
