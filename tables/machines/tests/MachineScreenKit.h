#pragma once
// Helpers of the machine tables' window tests: combo box entries read and chosen as the user chooses them,
// and a modal dialog run by a script.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "framework/Dialog.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace machinetest {

inline std::vector<std::string> ComboTexts(HWND combo)
{
    std::vector<std::string> texts;
    const int n = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// The text of the selected entry of the dialog's combo box; empty when none is selected.
inline std::string Selected(HWND dialog, int id)
{
    HWND combo = GetDlgItem(dialog, id);
    const int index = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return "";
    char text[256] = {};
    SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// Chooses the entry of that text as the user does: the selection, then the notice to the dialog.
inline void Choose(HWND dialog, int id, const std::string& text)
{
    HWND combo = GetDlgItem(dialog, id);
    const int index = int(SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str())));
    ASSERT_GE(index, 0) << text;
    SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Runs the dialog; the step sees it open and answers the button that ends it.
inline void RunModal(Dialog& dialog, const std::function<int(HWND)>& step)
{
    ModalScript script;
    int button = IDCANCEL;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            button = step(dialog.handle());
            return true;
        })
        .then([&] {
            ClickItem(dialog.handle(), button);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
}

// Runs a system property sheet: once every page has been shown (each window exists then), the steps run
// one after another (a step answering false is asked again at the next tick), then the button (PSBTN_OK,
// PSBTN_CANCEL) closes the sheet.
inline void RunSheet(PropertySheet& sheet, const std::vector<std::function<bool()>>& steps, int button)
{
    ModalScript script;
    script.then([&] { return sheet.handle() && sheet.firstPage() && sheet.firstPage()->handle(); });
    for (int i = 1; i < sheet.pageCount(); ++i)
        script.then([&, i] {
            sheet.selectPage(i, true);
            return true;
        });
    script.then([&] {
        sheet.selectPage(0, true);
        return true;
    });
    for (const auto& step : steps)
        script.then(step);
    HWND window = nullptr;
    script.then([&] {
        window = sheet.handle();
        sheet.pressButton(button);
        return true;
    });
    // A sheet that stays open (a page refused OK) is ended when the script runs out of time.
    script.then([&] { return !IsWindow(window); });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_FALSE(IsWindow(window)) << "the sheet closed with the button";
}

// A step that runs once and is done.
inline std::function<bool()> Once(std::function<void()> action)
{
    return [action] {
        action();
        return true;
    };
}

// A top-level dialog of this thread other than the given one (a sheet's nested dialog), or null.
inline HWND NestedDialog(HWND except)
{
    return FindThreadWindow("#32770", except);
}

}  // namespace machinetest
