#pragma once
// Property sheets driven from inside their modal loop, for the window tests of any folder that shows pages.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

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

