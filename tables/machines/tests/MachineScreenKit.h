#pragma once
// Helpers of the machine tables' window tests: combo box entries read and chosen as the user chooses them,
// and a modal dialog run by a script.

#include "controls/tests/SheetScript.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "tables/machines/MachineGroups.h"
#include "MachineTestKit.h"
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

// The lines of the dialog's list box.
inline std::vector<std::string> ListLines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    HWND list = GetDlgItem(dialog, id);
    for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

inline bool ItemOn(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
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

// A real click in the middle of a dialog's item.
inline void ClickDialogItem(HWND dialog, int id)
{
    RECT r;
    HWND item = GetDlgItem(dialog, id);
    GetClientRect(item, &r);
    ClickAt(item, r.right / 2, r.bottom / 2);
}

// A page of the machine tables on the test display: the database loaded, the application's images and the
// dictionary there, and the right to change the tables as the test sets it.
class MachinePageTest : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        ASSERT_EQ(db->loadAll(0), 1);
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        mayChange() = true;
        TheDatabaseHooks().hasRights = [](unsigned) { return mayChange(); };
    }
    void TearDown() override
    {
        TheDatabaseHooks().hasRights = nullptr;
        PumpMessages(5);
        MachineFolderTest::TearDown();
    }
    static bool& mayChange()
    {
        static bool right = true;
        return right;
    }

    ControlHost host{IntRect(20, 20, 200, 120)};
};

// The set-up of the window tests: Laser, Plasma and Router (saved before) loaded, Laser the default, in the
// groups "Cutting" (Laser, Plasma) and "Other" (Router), which are saved.
inline void LoadThreeMachinesInTwoGroups(Database& db)
{
    db.setup().machineName = "Laser";
    ASSERT_EQ(db.loadMachines(), 3);
    MachineGroups& groups = MachineGroupsOf(db);
    groups.groups.deleteAllObjects();
    auto* cutting = new MachineGroup("Cutting");
    cutting->add("Laser");
    cutting->add("Plasma");
    auto* other = new MachineGroup("Other");
    other->add("Router");
    groups.add(cutting);
    groups.add(other);
    ASSERT_EQ(groups.save(), 1);
}

// A top-level dialog of this thread other than the given one (a sheet's nested dialog), or null.
// Whether a message of exactly that text was shown since the recorder started.
inline bool MessageWasShown(const std::string& text)
{
    for (const auto& shown : Messages::shown())
        if (shown.text == text)
            return true;
    return false;
}

// A control of that id anywhere below the window (a sheet's page is a child of the sheet).
inline HWND DescendantItem(HWND window, int id)
{
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND h, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(h) == s->id) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible top-level window of this thread with that title, or null.
inline HWND TitledWindow(const char* title)
{
    struct Search {
        const char* title;
        HWND found;
    } search{title, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char text[256] = {};
            GetWindowTextA(h, text, sizeof text);
            if (std::string(text) == s->title && IsWindowVisible(h)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The open-file dialog of that title, once it shows: the file typed as a user types it (the system's
// separators) and OK. False while it is not there.
inline bool TypeIntoFileDialog(const char* title, const std::string& file)
{
    HWND dialog = TitledWindow(title);
    if (!dialog)
        return false;
    std::string typed(file);
    for (char& c : typed)
        if (c == '/')
            c = '\\';
    SetDlgItemTextA(dialog, 1148, typed.c_str());
    ClickItem(dialog, IDOK);
    return true;
}

inline HWND NestedDialog(HWND except)
{
    return FindThreadWindow("#32770", except);
}

}  // namespace machinetest
