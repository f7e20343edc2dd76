// The menu walk: TWMAIN's start-up run in this process, through the same installs as the program's entry,
// on a new installation with a users folder (one user with every right), a named job of the catalogue's
// items nested on sheets, one stored process, one web link and the job in the recent list, and the
// catalogue view open. It reads the frame's own menu 800 and chooses every item, pop-ups included, as the
// menu does: each must be enabled, have the caption its command's description gives, and open a window,
// dialog, box or file dialog, or change the job, a document window or a file. What opens is photographed
// and closed again by a script on the thread's timer; Close Job and Close come last. The test fails naming
// each item that was greyed, idle or wrongly captioned.

#include "WalkKit.h"

#include "exchange/ProcessTable.h"
#include "foundation/Dictionary.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum : int { TextUnknownValue = 251 };

// What each command's description says it is, as its menu item must show it ('&' left out).
const std::map<int, std::string> CommandCaptions = {
    {802, "New Job..."}, {875, "Job File List..."}, {803, "Open Job..."}, {804, "Close Job"}, {805, "Save Job"},
    {806, "Save Job As..."}, {834, "Delete Job Files..."}, {807, "Job Information..."},
    {818, "Import Item Files..."}, {872, "Import Estimate Headers..."}, {830, "Import Parts..."},
    {879, "Import Parts List..."}, {859, "Fabrication Times"}, {861, "Installation Times"}, {862, "Suppliers"},
    {883, "Specifications"}, {866, "Export Items..."}, {882, "Export Ancillaries..."}, {873, "Export Sheets..."},
    {878, "Export Placed Parts..."}, {867, "Export Job Totals..."}, {863, "Fabrication Times"}, {864, "Installation Times"},
    {865, "Suppliers"}, {884, "Specifications"}, {808, "Print Preview"}, {809, "Print"},
    {822, "Set-up Options..."}, {828, "Defaults..."}, {871, "Cutting Options..."}, {886, "Cost Options..."},
    {857, "Suppliers and Cost Tables..."}, {858, "Cost Detail..."}, {824, "Machines"},
    {831, "Machine Definitions..."}, {832, "Part Orientation..."}, {853, "Decoiler..."}, {876, "Address Book"},
    {880, "Export Settings..."}, {885, "Database Check"}, {814, "Nest Report Settings..."},
    {815, "Item reports"}, {881, "Ancillary reports"}, {826, "Nest reports"}, {827, "Part reports"},
    {819, "Tool reports"}, {816, "Labels"}, {850, "Worksheets"}, {868, "User Password"}, {838, "Close"},
    {825, "Item Catalogue"}, {817, "Items"}, {829, "Quantities"}, {801, "The sheets window"}, {869, "Drawing"},
    {919, "Settings"},
    {821, "AutoNest"}, {823, "NC Programs of the Sheets"}, {856, "NC Output for the Job"},
    {855, "Decoiler Output"}, {835, "Open NC Program..."}, {847, "Help Topics\tF1"}, {887, "Mail to Support..."},
    {849, "About..."},
    // The fixture's one entry of each generated list.
    {980, "1 Walk"}, {920, "Walk"}, {910, "Walk link"},
};
const std::set<std::string> PopupCaptions = {"File",       "Import",    "Export", "Settings",
                                             "Print Definitions", "Report Templates", "Recent Jobs", "View",
                                             "Processes", "Help",      "Web Links"};

using walk::ClassOf;
using walk::Passing;
using walk::Plain;
using walk::ThreadWindows;

const char* const ProgressTitle = "Progress";

// Every file below the folder with its size and time of writing.
void ListTree(const std::string& folder, std::map<std::string, std::string>& out)
{
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ListTree(path, out);
        } else {
            char stamp[96];
            std::snprintf(stamp, sizeof stamp, "%lu:%lu:%lu", found.nFileSizeLow, found.ftLastWriteTime.dwHighDateTime,
                          found.ftLastWriteTime.dwLowDateTime);
            out[path] = stamp;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The popups and items of the menu, depth first in menu order.
struct MenuEntry {
    int id;
    std::string caption;
    std::string where;
};

// Every command id of a menu and its submenus.
void MenuIds(HMENU menu, std::set<int>& ids)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            MenuIds(sub, ids);
        else
            ids.insert(int(GetMenuItemID(menu, i)));
    }
}

// The bar's pop-ups that come from menu 800: the MDI client's window menu sits beside them.
std::vector<HMENU> OwnPopups(HMENU bar)
{
    std::set<int> own;
    if (HMENU resource = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(MainMenuResource))) {
        MenuIds(resource, own);
        DestroyMenu(resource);
    }
    std::vector<HMENU> popups;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        HMENU sub = GetSubMenu(bar, i);
        std::set<int> ids;
        if (sub)
            MenuIds(sub, ids);
        for (int id : ids)
            if (own.count(id)) {
                popups.push_back(sub);
                break;
            }
    }
    return popups;
}

void ReadMenu(HMENU menu, const std::string& where, std::vector<MenuEntry>& items, std::vector<std::string>& popups,
              const std::vector<HMENU>* only = nullptr)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
            continue;
        char text[256] = {};
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        const std::string caption = Plain(text);
        if (info.hSubMenu) {
            if (only && std::find(only->begin(), only->end(), info.hSubMenu) == only->end())
                continue;
            popups.push_back(caption);
            ReadMenu(info.hSubMenu, where.empty() ? caption : where + " > " + caption, items, popups);
        } else {
            items.push_back({int(info.wID), caption, where});
        }
    }
}

// The walk, driven by a timer of the thread: the login answered, the fixture job nested and saved, then one
// menu item each tick. Whatever a command opens, the closer script closes.
class MenuWalk {
public:
    std::string installation;   // '\' separators
    std::string marker;         // the web link's trace
    std::vector<std::string> failures;
    std::vector<std::string> report;

    void startTimer() { timer = SetTimer(nullptr, 0, 100, &MenuWalk::tick); }
    void stopTimer()
    {
        if (timer)
            KillTimer(nullptr, timer);
        timer = 0;
    }

    static MenuWalk*& current()
    {
        static MenuWalk* walk = nullptr;
        return walk;
    }

    // The closer's one step, asked every tick and never done: each new window is photographed once and
    // closed, a dialog by its buttons (the answer to a save question No where the walk asks for it, else
    // Cancel), any other window by a close.
    bool closeWhatOpened()
    {
        if (!armed)
            return false;
        for (HWND window : ThreadWindows()) {
            if (before.count(window) || (frame && window == frame->handle()) || Passing(window))
                continue;
            const std::string title = WindowTitle(window);
            if (!seen.count(window)) {
                seen[window] = 0;
                opened.push_back(title.empty() ? ClassOf(window) : title);
                SaveScreenshot(("menu-walk-" + std::to_string(currentId) + "-" + std::to_string(opened.size())).c_str());
            }
            // A progress box goes by itself when its work is done; a window under a box waits for the box.
            if (title == ProgressTitle || !IsWindowEnabled(window))
                continue;
            // Pressed once, and again only when it stays a while; ended after some seconds.
            int& tries = seen[window];
            if (++tries % 10 != 1 && tries <= 60)
                continue;
            const std::string kind = ClassOf(window);
            const bool dialog = kind == "#32770" || kind == Dialog::FrameClassName;
            if (!dialog) {
                PostMessageA(window, WM_CLOSE, 0, 0);
            } else if (tries > 60) {
                EndDialog(window, IDCANCEL);
                ShowWindow(window, SW_HIDE);
            } else {
                // A question that follows a Cancel asks whether to drop what was there: yes.
                std::vector<int> order = {IDCANCEL, cancelled ? IDYES : IDNO, IDOK, IDYES};
                if (preferNo)
                    order = {IDNO, IDCANCEL, IDOK, IDYES};
                for (int id : order)
                    if (HWND button = GetDlgItem(window, id); button && IsWindowVisible(button)) {
                        // Posted: what the button opens runs its own loop, in which this script goes on.
                        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
                        cancelled = cancelled || id == IDCANCEL;
                        break;
                    }
            }
            return false;
        }
        return false;
    }

private:
    enum class Phase { Starting, Setup, Walking, Done };

    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        MenuWalk* walk = current();
        if (!walk || walk->busy)
            return;
        walk->busy = true;
        walk->step();
        walk->busy = false;
    }

    void fail(const std::string& why)
    {
        failures.push_back(why);
        std::printf("FAILED: %s\n", why.c_str());
    }

    void step()
    {
        if (phase == Phase::Starting) {
            std::string failed;
            frame = start.frame(&failed);
            if (!failed.empty()) {
                fail(failed);
                phase = Phase::Done;
                PostQuitMessage(1);
            } else if (frame) {
                phase = Phase::Setup;
            }
            return;
        }
        switch (phase) {
        case Phase::Starting:
            return;
        case Phase::Setup:
            setUp();
            return;
        case Phase::Walking:
            if (next < items.size())
                walkItem(items[next++]);
            else
                finish();
            return;
        case Phase::Done:
            return;
        }
    }

    void setUp()
    {
        // The job gets its sheets from the fixture's process, and is saved with them.
        ProcessTable& processes = frame->processTable();
        const int walkProcess = processes.findLast(String("Walk"));
        if (walkProcess < 0 || !frame->runProcess(walkProcess, true))
            fail("the fixture's process does not nest the job");
        if (frame->saveJob(1, 0, 0) != SaveDone)
            fail("the fixture job is not saved");
        // The frame's own pop-ups: a document window's menus join the bar beside them while it is active.
        HMENU bar = frame->menu()->handle();
        SendMessageA(frame->handle(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        std::vector<MenuEntry> all;
        std::vector<std::string> popups;
        const std::vector<HMENU> own = OwnPopups(bar);
        ReadMenu(bar, "", all, popups, &own);
        frame->showCatalogueView();
        Job& job = frame->openJobDocument();
        if (job.itemCount() == 0 || job.sheets.isEmpty() || !frame->isJobNamed() || !frame->catalogueView)
            fail("the fixture is not a named job with items and sheets beside the catalogue view");
        for (const std::string& popup : popups)
            if (!PopupCaptions.count(popup))
                fail("the pop-up \"" + popup + "\" has no description of that name");
        // Close Job and Close end the walk.
        for (const MenuEntry& entry : all)
            if (entry.id != CmdCloseJob && entry.id != CmdExit)
                items.push_back(entry);
        for (int last : {CmdCloseJob, CmdExit})
            for (const MenuEntry& entry : all)
                if (entry.id == last)
                    items.push_back(entry);
        phase = Phase::Walking;
    }

    struct State {
        std::set<HWND> children;
        HWND active = nullptr;
        std::string job;
        std::string title;
        std::map<std::string, std::string> files;
    };

    State look()
    {
        State s;
        frame->refreshWindowPointers();
        if (MdiClient* client = frame->client()) {
            for (Window* child : client->children())
                if (child && child->handle() && IsWindowVisible(child->handle()))
                    s.children.insert(child->handle());
            if (MdiChild* active = client->activeChild())
                s.active = active->handle();
        }
        Job& job = frame->openJobDocument();
        s.job = std::to_string(job.opened) + "|" + job.header.path.c_str() + "|" + std::to_string(job.itemCount()) +
                "|" + std::to_string(job.sheets.count()) + "|" + (frame->isJobNamed() ? "named" : "");
        s.title = WindowTitle(frame->handle());
        ListTree(installation, s.files);
        return s;
    }

    void walkItem(const MenuEntry& entry)
    {
        if (entry.id == CmdCatalogueView && frame->catalogueView) {
            // Brought forward it would change nothing: it opens afresh.
            MdiChild* view = frame->catalogueView;
            frame->client()->closeChild(view);
            frame->refreshWindowPointers();
        }
        // The menu as it opens now: the generated lists are built again then.
        HMENU bar = frame->menu()->handle();
        SendMessageA(frame->handle(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        char text[256] = {};
        GetMenuStringA(bar, UINT(entry.id), text, sizeof text, MF_BYCOMMAND);
        const std::string caption = Plain(text);
        const std::string name = std::to_string(entry.id) + " \"" + caption + "\" (" + entry.where + ")";
        std::printf("%s\n", name.c_str());
        std::fflush(stdout);
        const auto described = CommandCaptions.find(entry.id);
        if (described == CommandCaptions.end())
            fail(name + " has no description");
        else if (Plain(described->second.c_str()) != caption)
            fail(name + " should say \"" + described->second + "\"");
        if (GetMenuState(bar, UINT(entry.id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) {
            fail(name + " is greyed");
            return;
        }
        const State was = look();
        before = ThreadWindows();
        seen.clear();
        opened.clear();
        cancelled = false;
        currentId = entry.id;
        preferNo = entry.id == CmdCloseJob || entry.id == CmdExit;
        armed = true;
        if (entry.id == CmdExit) {
            // The program ends through its own close; the walk is over.
            PostMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(entry.id, 0), 0);
            report.push_back(name + ": closes the program");
            phase = Phase::Done;
            return;
        }
        SendMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(entry.id, 0), 0);
        walk::Pump(600);
        if (entry.id == CmdWebLinkFirst)
            for (int i = 0; i < 150 && GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
                walk::Pump(100);
        const State now = look();
        std::vector<std::string> did;
        for (const std::string& title : opened) {
            did.push_back("opened \"" + title + "\"");
            // "Unknown" names a value nobody knows, never what a box is about.
            if (title == DictionaryText(TextUnknownValue))
                fail(name + " opens a box titled \"" + title + "\"");
        }
        if (now.job != was.job)
            did.push_back("changed the job");
        if (now.children != was.children || now.active != was.active || now.title != was.title)
            did.push_back("changed the document windows");
        for (const auto& [path, stamp] : now.files) {
            const auto old = was.files.find(path);
            if (old == was.files.end() || old->second != stamp) {
                did.push_back("wrote " + path.substr(installation.size() + 1));
                break;
            }
        }
        // What stays open goes, so that the next item starts where this one did.
        for (HWND child : now.children)
            if (!was.children.count(child) && (!frame->catalogueView || child != frame->catalogueView->handle()))
                SendMessageA(frame->client()->handle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        for (HWND window : ThreadWindows())
            if (!before.count(window) && window != frame->handle() && !Passing(window))
                PostMessageA(window, WM_CLOSE, 0, 0);
        walk::Pump(300);
        armed = false;
        std::string said;
        for (const std::string& one : did)
            said += (said.empty() ? "" : ", ") + one;
        report.push_back(name + ": " + (said.empty() ? "nothing" : said));
        if (did.empty())
            fail(name + " does nothing");
    }

    void finish() { phase = Phase::Done; }

    walk::WalkStart start = [] {
        walk::WalkStart s;
        s.loginPicture = "menu-walk-login";
        return s;
    }();
    UINT_PTR timer = 0;
    bool busy = false;
    Phase phase = Phase::Starting;
    MainFrame* frame = nullptr;
    std::vector<MenuEntry> items;
    size_t next = 0;
    // The closer's state for the item being walked.
    bool armed = false;
    bool preferNo = false;
    bool cancelled = false;
    int currentId = 0;
    std::set<HWND> before;
    std::map<HWND, int> seen;
    std::vector<std::string> opened;
};

TEST(MenuWalk, EveryItemOfTheMainMenuIsEnabledAndDoesWhatItSays)
{
    testkit::ScratchFolder scratch;
    const std::string installation = walk::MakeWalkInstallation(scratch);
    ASSERT_FALSE(installation.empty()) << "the fixture is not written";
    MenuWalk walk;
    walk.installation = installation;
    walk.marker = installation + "\\walked.txt";
    const std::string link = installation + "\\walk.bat";
    ASSERT_TRUE(testkit::WriteBytes(link.c_str(), "@echo walked > \"" + walk.marker + "\"\r\n"));
    WritePrivateProfileStringA("WEB LINKS", "Walk link", link.c_str(), (installation + "\\BRX.INI").c_str());

    MenuWalk::current() = &walk;
    walk.startTimer();
    bool closerTimedOut = false;
    const int exitCode = walk::RunWalkedProgram(installation, scratch.path, [&walk] { return walk.closeWhatOpened(); },
                                                &closerTimedOut);
    walk.stopTimer();
    MenuWalk::current() = nullptr;

    for (const std::string& line : walk.report)
        std::printf("%s\n", line.c_str());
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(closerTimedOut) << "a window stayed open";
    std::string failed;
    for (const std::string& why : walk.failures)
        failed += "\n  " + why;
    EXPECT_TRUE(walk.failures.empty()) << failed;
    EXPECT_GT(walk.report.size(), 40u) << "the walk did not get through the menu";
}

} // namespace
