#pragma once
// Small real windows for the framework tests, the one application object they share, and a message pump.

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/Window.h"

#include <windows.h>

#include <string>
#include <vector>

// The application every framework test runs under (made on first use).
Application* TestApp();

// Dispatches what is queued (sent messages included) until the queue stays empty for a moment.
void Pump(int quietMs = 30);

// A window of its own class served by WindowProc; counts what reaches its virtual operations.
class TestWindow : public Window {
public:
    explicit TestWindow(Window* parent = nullptr, unsigned style = 0);
    ~TestWindow() override;

    void create() override;

    using Window::onCommand;
    using Window::onNotify;
    int onCommand(WindowMessage& m) override;
    int onNotify(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    int onKeyDown(WindowMessage& m) override;
    int onKeyUp(WindowMessage& m) override;
    int onChar(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;

    std::vector<std::string>* log = nullptr; // where the operations write what they saw
    const char* name = "window";
    int commandAnswer = 0;
    int notifyAnswer = 0;
    int closeAnswer = 0;
    int updates = 0;
    int keyDowns = 0;
    int keyUps = 0;
    int chars = 0;
    int sizes = 0;
    int nestedSizeOnSize = 0; // sends this many further WM_SIZE from inside onSize
    bool* deleted = nullptr;
    HWND parentHandleAtDeath = nullptr;
    bool parentHandleAliveAtDeath = false;
};

// A standard control (a push button) bound the way controls are: SubclassProc serves it and the control's
// own procedure stays the default.
class TestButton : public Window {
public:
    TestButton(TestWindow* parent, int id);
    ~TestButton() override;
    int id;
    bool* deleted = nullptr;
};

// Handlers that write their name into a log and answer a set value.
struct Recorder {
    std::vector<std::string> log;
    int answerA = 0, answerB = 0, answerC = 0;
    int a(WindowMessage&) { log.push_back("a"); return answerA; }
    int b(WindowMessage&) { log.push_back("b"); return answerB; }
    int c(WindowMessage&) { log.push_back("c"); return answerC; }
};
