#pragma once
// An interactive AutoNest run opens its options sheet modally. While one of these lives, a thread timer
// (which the sheet's modal loop dispatches) presses the chosen button on every options sheet of the thread
// that appears, so tests about the run itself go straight on; it counts the sheets it saw.

#include "foundation/Dictionary.h"
#include "nesting/windows/NestOptionPages.h"

#include <windows.h>
#include <commctrl.h>

class OptionsSheetAnswer {
public:
    explicit OptionsSheetAnswer(int button = PSBTN_OK)
    {
        state() = State{button, 0, nullptr};
        timer = SetTimer(nullptr, 0, 30, &OptionsSheetAnswer::tick);
    }
    ~OptionsSheetAnswer()
    {
        KillTimer(nullptr, timer);
        state() = State{};
    }
    OptionsSheetAnswer(const OptionsSheetAnswer&) = delete;
    OptionsSheetAnswer& operator=(const OptionsSheetAnswer&) = delete;
    int sheetsSeen() const { return state().seen; }

private:
    struct State {
        int button = PSBTN_OK;
        int seen = 0;
        HWND last = nullptr;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND sheet = FindWindowA("#32770", DictionaryText(NestOptionsSheet::TitleText));
        if (!sheet || !IsWindowVisible(sheet) || GetWindowThreadProcessId(sheet, nullptr) != GetCurrentThreadId())
            return;
        State& s = state();
        if (sheet != s.last) {
            s.last = sheet;
            ++s.seen;
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, WPARAM(s.button), 0);
    }
    UINT_PTR timer = 0;
};
