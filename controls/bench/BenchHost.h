#pragma once
// The bare top-level window the controls' benchmarks put their lists on, and a pump for what is queued.

#include "framework/LayoutRule.h"
#include "framework/Window.h"

#include <windows.h>

class BenchHost : public Window {
public:
    explicit BenchHost(const char* title) : Window(nullptr, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)), 0)
    {
        registerClass("BrxBenchHost", 0, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_BTNFACE + 1)), nullptr);
        IntRect r(0, 0, 780, 600);
        createHandle("BrxBenchHost", title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, &r, nullptr, 0);
    }
};

inline void PumpBenchMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
