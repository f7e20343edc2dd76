// The caption walk: on the menu walk's fixture, once the job is nested and saved, every document window
// TWMAIN opens is opened through the program's own commands and read: each pop-up and item of the menu
// bar it merges in, each tool bar tip and text button, the status bar's texts, the context menus of the
// palette cell and the remnant library, and the title. What was read is written to caption-walk.tsv beside
// this program and compared with the reviewed table window-captions.tsv: a caption unlike its row, a caption
// without a row and a row that nothing showed fail, and so do an '&' shown in a tip, text button or title
// and a title ending in "..." (a menu text is no title). Each window is photographed. The dialog walk below
// goes the same road to one window and chooses every command of its menus, reading what opens.

#include "WalkKit.h"

#include "controls/PropertySheet.h"
#include "controls/TabWindow.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "exchange/ProcessTable.h"
#include "framework/Dialog.h"
#include "framework/Dispatch.h"
#include "framework/Menu.h"
#include "jobs/Job.h"
#include "windows/items/CatalogueItemList.h"
#include "windows/items/CatalogueView.h"
#include "windows/items/ItemsView.h"
#include "windows/jobs/JobItemListView.h"
#include "windows/jobs/JobWindow.h"
#include "windows/jobs/SheetListView.h"
#include "windows/sheets/NDetailWindow.h"
#include "windows/sheets/NcProgramWindow.h"
#include "windows/sheets/NestPartPalette.h"
#include "windows/sheets/RemnantLibraryWindow.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using walk::ClassOf;
using walk::Plain;

// The Window list's entries and the system menu of a maximised child are the MDI client's, not a command's.
constexpr int FirstWindowListId = 40000;
constexpr DWORD OpenLimitMs = 60000;

struct Row {
    std::string window, place, id, caption;
    std::string key() const { return window + "\t" + place + "\t" + id; }
};

// A row of the dialog walk: the dialog's title, the window class and command that opened it, the page's tab
// text, the control ('title', its id or 'tab <id>:<index>') and the caption as shown.
struct DialogRow {
    std::string dialog, openedBy, page, control, caption;
    std::string key() const { return dialog + "\t" + openedBy + "\t" + page + "\t" + control; }
};

// A control's text as drawn: a single '&' marks the key and is not shown, "&&" shows one.
std::string KeyMarksOut(const std::string& text)
{
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// A text for one field of the listing: a tab written as \t, a line's end as \n, the installation's folder
// as <installation>.
std::string Field(std::string text, const std::string& installation)
{
    std::string slashed = installation;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    for (const std::string& folder : {installation, slashed})
        for (size_t at; !folder.empty() && (at = text.find(folder)) != std::string::npos;)
            text.replace(at, folder.size(), "<installation>");
    std::string out;
    for (char c : text)
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    return out;
}

// Every window below the window, at any depth.
std::vector<HWND> Children(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

std::string MenuText(HMENU menu, int position)
{
    char text[256] = {};
    GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// True for a pop-up of the frame's own: one holding a command of menu 800 or the client's window commands.
bool FramePopup(HMENU popup, const std::map<int, bool>& frameIds)
{
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        if (HMENU sub = GetSubMenu(popup, i)) {
            if (FramePopup(sub, frameIds))
                return true;
        } else if (frameIds.count(int(GetMenuItemID(popup, i)))) {
            return true;
        }
    }
    return false;
}

// The walk, driven by a timer of the thread, one step of the current window each tick.
class CaptionWalk {
public:
    std::string installation;
    std::vector<Row> rows;
    std::vector<std::string> failures;
    std::string walked;                 // the dialog walk's window; empty for the caption walk
    std::vector<DialogRow> dialogRows;
    int dialogsRead = 0;

    void startTimer() { timer = SetTimer(nullptr, 0, 100, &CaptionWalk::tick); }
    void stopTimer()
    {
        if (timer)
            KillTimer(nullptr, timer);
        timer = 0;
    }
    static CaptionWalk*& current()
    {
        static CaptionWalk* walk = nullptr;
        return walk;
    }

    // Whatever box a window opens on the way (a warning that the job is in use, a save question as a
    // window closes) is answered No, else Cancel, else OK; the job window the walk itself reads stays.
    bool answerBoxes()
    {
        if (!frame || steps.empty())
            return false;
        if (armed) {
            readAndClose();
            return false;
        }
        // A context menu the walk opened is read as it shows and closed.
        if (!popupPlace.empty()) {
            HWND menuWindow = FindWindowA("#32768", nullptr);
            if (menuWindow && IsWindowVisible(menuWindow)) {
                if (HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)))
                    readMenu(popupWindow, menu, popupPlace);
                popupPlace.clear();
                PostKey(menuWindow, VK_ESCAPE);
            }
            return false;
        }
        for (HWND window : walk::ThreadWindows()) {
            if (window == frame->handle() || walk::Passing(window) || window == readingDialog)
                continue;
            // A progress box goes by itself when its work is done.
            if (WindowTitle(window) == "Progress" || !IsWindowEnabled(window))
                continue;
            const std::string kind = ClassOf(window);
            if (kind != "#32770" && kind != Dialog::FrameClassName)
                continue;
            if (dynamic_cast<JobWindow*>(WindowFromHandle(window)))
                continue;
            for (int id : {IDNO, IDCANCEL, IDOK})
                if (HWND button = GetDlgItem(window, id); button && IsWindowVisible(button)) {
                    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
                    break;
                }
        }
        return false;
    }

private:
    struct Step {
        std::string window;
        std::function<void()> open;
        std::function<HWND()> shown;   // the window once it is there
        std::function<void(HWND)> more;
        bool keep = false;             // stays open for the steps after it
    };

    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CaptionWalk* walk = current();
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
        std::fflush(stdout);
    }

    void step()
    {
        if (!frame) {
            std::string failed;
            frame = start.frame(&failed);
            if (!failed.empty()) {
                fail(failed);
                done = true;
                PostQuitMessage(1);
            } else if (frame) {
                setUp();
            }
            return;
        }
        if (done)
            return;
        if (walking) {
            walkCommand();
            return;
        }
        if (next >= steps.size()) {
            done = true;
            PostMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(CmdExit, 0), 0);
            return;
        }
        Step& s = steps[next];
        if (!opened) {
            std::printf("opening %s\n", s.window.c_str());
            std::fflush(stdout);
            opened = true;
            openedAt = GetTickCount();
            s.open();
            return;
        }
        HWND window = s.shown();
        if (!window || !IsWindowVisible(window) || ShownThreadDialog(window) != nullptr) {
            if (GetTickCount() - openedAt > OpenLimitMs) {
                fail(s.window + " does not open");
                ++next;
                opened = false;
            }
            return;
        }
        if (!walked.empty() && s.window == walked) {
            beginDialogWalk(window);
            return;
        }
        // The dialog walk opens the windows before its own only as the road to it.
        if (walked.empty()) {
            read(s.window, window);
            if (s.more)
                s.more(window);
            SaveScreenshot(("caption-walk-" + s.window).c_str());
        }
        if (!s.keep) {
            if (dynamic_cast<Dialog*>(WindowFromHandle(window)))
                PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else
                PostMessageA(window, WM_CLOSE, 0, 0);
        }
        readingDialog = nullptr;
        ++next;
        opened = false;
    }

    void command(int id) { SendMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    HWND handleOf(Window* window) const { return window ? window->handle() : nullptr; }

    // An MDI child of the frame of that kind.
    template <class T> HWND childOf()
    {
        if (MdiClient* client = frame->client())
            for (Window* child : client->children())
                if (dynamic_cast<T*>(child) && child->handle())
                    return child->handle();
        return nullptr;
    }

    ItemsView* itemsView() const { return dynamic_cast<ItemsView*>(frame->itemsView); }

    static void selectFirstRow(HWND list)
    {
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }

    void setUp()
    {
        // The job gets its sheets and their NC from the fixture's process, and is saved with them.
        ProcessTable& processes = frame->processTable();
        const int walkProcess = processes.findLast(String("Walk"));
        if (walkProcess < 0 || !frame->runProcess(walkProcess, true))
            fail("the fixture's process does not nest the job");
        if (frame->saveJob(1, 0, 0) != SaveDone)
            fail("the fixture job is not saved");
        // The frame's own commands, by which its pop-ups are told from those a child merges in.
        if (HMENU resource = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(MainMenuResource))) {
            std::function<void(HMENU)> collect = [&](HMENU menu) {
                for (int i = 0; i < GetMenuItemCount(menu); ++i)
                    if (HMENU sub = GetSubMenu(menu, i))
                        collect(sub);
                    else if (const int id = int(GetMenuItemID(menu, i)); id > 0)
                        frameIds[id] = true;
            };
            collect(resource);
            DestroyMenu(resource);
        }
        for (int id = 841; id <= 849; ++id)
            frameIds[id] = true;

        steps = {
            {"MainFrame", [] {}, [this] { return frame->handle(); }, nullptr, true},
            {"CatalogueView", [this] { command(825); }, [this] { return handleOf(frame->catalogueView); }, nullptr,
             true},
            {"ItemsView", [this] { command(817); }, [this] { return handleOf(frame->itemsView); }, nullptr, true},
            // Read once its file list has handed it the working item, which names it in the title.
            {"QDetailWindow", [this] { command(829); },
             [this]() -> HWND {
                 HWND window = handleOf(frame->quantitiesWindow);
                 return window && WindowTitle(window).find(" - ") != std::string::npos ? window : nullptr;
             }},
            {"NDetailWindow", [this] { command(801); }, [this] { return handleOf(frame->sheetsWindow); },
             [this](HWND) {
                 auto* sheets = dynamic_cast<NDetailWindow*>(frame->sheetsWindow);
                 NestPartPalette* palette = sheets ? sheets->palette() : nullptr;
                 if (!palette || palette->cellCount() == 0) {
                     fail("the sheets window's palette has no cell to right-click");
                     return;
                 }
                 const IntRect cell = palette->cellRect(0);
                 const LPARAM centre = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
                 openContextMenu("NDetailWindow", "context menu > cell", [palette, centre] {
                     SendMessageA(palette->handle(), WM_RBUTTONDOWN, MK_RBUTTON, centre);
                     SendMessageA(palette->handle(), WM_RBUTTONUP, 0, centre);
                 });
             }},
            {"RemnantLibraryWindow", [this] { command(869); }, [this] { return handleOf(frame->drawingWindow); },
             [this](HWND window) { readLibraryMenus(window); }, true},
            {"RDetailWindow",
             [this] {
                 auto* library = dynamic_cast<RemnantLibraryWindow*>(frame->drawingWindow);
                 if (library && library->list()) {
                     selectFirstRow(library->list()->handle());
                     SendMessageA(library->list()->handle(), WM_COMMAND, MAKEWPARAM(CmdRemnantOpen, 0), 0);
                 }
             },
             [this] { return handleOf(frame->remnantWindow); }},
            {"NcProgramWindow",
             [this] {
                 if (ItemsView* view = itemsView(); view && view->sheetList()) {
                     view->activate();
                     view->showTab(1);
                     selectFirstRow(view->sheetList()->handle());
                     SendMessageA(view->sheetList()->handle(), WM_COMMAND, MAKEWPARAM(CmdSheetNcFirst, 0), 0);
                 }
             },
             [this] { return childOf<NcProgramWindow>(); },
             [this](HWND window) {
                 // Its panes tell the program's end once it is stepped there.
                 SendMessageA(window, WM_COMMAND, MAKEWPARAM(CmdNcLastLine, 0), 0);
                 readStatus("NcProgramWindow", window, true);
             }},
            {"PartEditor",
             [this] {
                 if (ItemsView* view = itemsView(); view && view->itemList()) {
                     view->activate();
                     selectFirstRow(view->itemList()->handle());
                     SendMessageA(view->itemList()->handle(), WM_COMMAND, MAKEWPARAM(CmdItemEditParts, 0), 0);
                 }
             },
             [this] { return handleOf(frame->partEditor); }},
            // The catalogue's Open on its straight, once the list shows that file.
            {"MDetailWindow", [] {},
             [this]() -> HWND {
                 if (HWND window = handleOf(frame->jobItemWindow))
                     return window;
                 auto* view = dynamic_cast<CatalogueView*>(frame->catalogueView);
                 CatalogueItemList* list = view ? view->itemList() : nullptr;
                 if (catalogueOpened || !list || list->loaderRunning())
                     return nullptr;
                 const int row = list->findRowByFileName("Round straight.ITM");
                 if (row < 0)
                     return nullptr;
                 view->activate();
                 LVITEMA none{};
                 none.stateMask = LVIS_SELECTED;
                 SendMessageA(list->handle(), LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&none));
                 LVITEMA chosen{};
                 chosen.stateMask = chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
                 SendMessageA(list->handle(), LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&chosen));
                 SendMessageA(list->handle(), WM_COMMAND, MAKEWPARAM(CmdCatalogueOpen, 0), 0);
                 catalogueOpened = true;
                 return nullptr;
             }},
            {"JobWindow", [this] { PostMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(875, 0), 0); },
             [this]() -> HWND {
                 for (HWND window : walk::ThreadWindows())
                     if (dynamic_cast<JobWindow*>(WindowFromHandle(window))) {
                         readingDialog = window;
                         return window;
                     }
                 return nullptr;
             }},
        };
    }

    // A second row of the same window, place and id (two labels on one bar) is told apart by its count.
    void add(const std::string& window, const std::string& place, const std::string& id, const std::string& caption)
    {
        Row row{window, place, id, Field(caption, installation)};
        if (const int n = ++seen[row.key()]; n > 1)
            row.id += "#" + std::to_string(n);
        rows.push_back(row);
    }

    void read(const std::string& name, HWND window)
    {
        add(name, "title", "", WindowTitle(window));
        readMenuBar(name, window);
        readToolBars(name, window);
        if (name != "NcProgramWindow")
            readStatus(name, window, false);
    }

    void readMenuBar(const std::string& name, HWND window)
    {
        // A child's menu joins the frame's bar while it is active; a dialog has none.
        if (dynamic_cast<Dialog*>(WindowFromHandle(window)))
            return;
        HMENU bar = GetMenu(frame->handle());
        SendMessageA(frame->handle(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        const bool own = name == "MainFrame";
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            HMENU popup = GetSubMenu(bar, i);
            // A child's popup named as one of the frame's lends its items to the frame's, after the frame's own.
            const bool lent = popup && !own && FramePopup(popup, frameIds) && frame->childItemsAt(popup) >= 0;
            if (!popup || (FramePopup(popup, frameIds) != own && !lent))
                continue;
            const std::string caption = Plain(MenuText(bar, i).c_str());
            if (caption.empty())
                continue;   // a maximised child's system menu
            add(name, "menu", std::to_string(i), caption);
            readMenu(name, popup, "menu > " + caption, lent);
        }
    }

    void readMenu(const std::string& name, HMENU menu, const std::string& place, bool childPart = false)
    {
        SendMessageA(frame->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        // A child's items in a frame's popup are counted from their own first, as in the child's menu.
        const int first = childPart ? frame->childItemsAt(menu) : 0;
        for (int i = first; i >= 0 && i < GetMenuItemCount(menu); ++i) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
            if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
                continue;
            const std::string caption = Plain(MenuText(menu, i).c_str());
            if (info.hSubMenu) {
                add(name, place, "at " + std::to_string(i - first), caption);
                readMenu(name, info.hSubMenu, place + " > " + caption);
            } else if (int(info.wID) < FirstWindowListId) {
                add(name, place, std::to_string(info.wID), caption);
            }
        }
    }

    void readToolBars(const std::string& name, HWND window)
    {
        for (HWND child : Children(window)) {
            auto* bar = dynamic_cast<ToolBar*>(WindowFromHandle(child));
            if (!bar)
                continue;
            const std::string place = "tool bar " + WindowTitle(child);
            for (int i = 0; i < bar->itemCount(); ++i) {
                ToolButton* button = bar->item(i);
                if (auto* text = dynamic_cast<TextToolButton*>(button)) {
                    add(name, place, "text", text->text.c_str());
                } else if (auto* image = dynamic_cast<ImageToolButton*>(button)) {
                    // What the tip shows as the pointer rests on the button.
                    String tip;
                    const IntRect r = image->rect();
                    if (bar->tooltipText(tip, IntPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)))
                        add(name, place, std::to_string(image->id()), tip.c_str());
                }
            }
        }
    }

    void readStatus(const std::string& name, HWND window, bool all)
    {
        std::vector<HWND> bars;
        EnumChildWindows(
            window,
            [](HWND child, LPARAM data) -> BOOL {
                if (ClassOf(child) == STATUSCLASSNAMEA)
                    reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&bars));
        for (HWND bar : bars) {
            const int panes = int(SendMessageA(bar, SB_GETPARTS, 0, 0));
            for (int i = 0; i < panes; ++i) {
                char text[512] = {};
                if (LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, WPARAM(i), 0)) >= sizeof text)
                    continue;
                SendMessageA(bar, SB_GETTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(text));
                // Counts, places and times are the window's state, not its captions: their digits are left
                // out.
                std::string shown;
                for (const char* c = text; *c; ++c)
                    if (*c < '0' || *c > '9')
                        shown += *c;
                    else if (shown.empty() || shown.back() != '#')
                        shown += '#';
                if (!shown.empty() && (all || i == 0))
                    add(name, "status pane " + std::to_string(i), "", shown);
            }
        }
    }

    // The menu runs its own loop while it shows; the closer reads it there.
    void openContextMenu(const std::string& window, const std::string& place, const std::function<void()>& open)
    {
        popupWindow = window;
        popupPlace = place;
        open();
        if (!popupPlace.empty())
            fail(window + " " + place + " does not show");
        popupPlace.clear();
    }

    void readLibraryMenus(HWND)
    {
        auto* library = dynamic_cast<RemnantLibraryWindow*>(frame->drawingWindow);
        HWND list = library && library->list() ? library->list()->handle() : nullptr;
        if (!list)
            return;
        // Right-clicked below the rows, with nothing selected: the list's own menu.
        LVITEMA none{};
        none.stateMask = LVIS_SELECTED;
        SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&none));
        RECT client{};
        GetClientRect(list, &client);
        POINT corner{client.right - 4, client.bottom - 4};
        ClientToScreen(list, &corner);
        openContextMenu("RemnantLibraryWindow", "context menu > background", [list, corner] {
            SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(corner.x, corner.y));
        });
        // From the keyboard on the selected remnant: its menu.
        selectFirstRow(list);
        openContextMenu("RemnantLibraryWindow", "context menu > remnant", [list] {
            SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), LPARAM(-1));
        });
    }

    // ---- The dialog walk: every command of the walked window's menus (a job window's buttons), one a tick;
    // whatever opens is read and closed by the closer.

    struct Command {
        int id;
        std::string caption;
        HWND button;   // the job window, for its tool bar's command; null for a menu command
        HMENU menu;    // the pop-up that holds a menu command
    };

    // A menu command's tick as the menu shows it now.
    bool checked(const Command& c)
    {
        if (!c.menu || !IsMenu(c.menu))
            return false;
        SendMessageA(frame->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(c.menu), 0);
        return (GetMenuState(c.menu, UINT(c.id), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    void send(const Command& c)
    {
        if (c.button) {
            SendMessageA(target, WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
            return;
        }
        if (walked != "MainFrame")
            SendMessageA(frame->client()->handle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(target), 0);
        SendMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
    }

    void collectCommands(HMENU menu, std::vector<Command>& out, bool childPart = false)
    {
        SendMessageA(frame->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        for (int i = childPart ? frame->childItemsAt(menu) : 0; i >= 0 && i < GetMenuItemCount(menu); ++i) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STATE;
            if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
                continue;
            if (info.hSubMenu) {
                collectCommands(info.hSubMenu, out);
                continue;
            }
            if (int(info.wID) >= FirstWindowListId || (info.fState & MFS_DISABLED))
                continue;
            out.push_back({int(info.wID), Plain(MenuText(menu, i).c_str()), nullptr, menu});
        }
    }

    void beginDialogWalk(HWND window)
    {
        target = window;
        if (!commands.empty()) {
            // Opened again after a command closed it: the walk goes on with the next command.
            if (readingDialog == nullptr && dynamic_cast<JobWindow*>(WindowFromHandle(window)))
                readingDialog = window;
            for (Command& c : commands)
                if (c.button)
                    c.button = window;
            walking = true;
            return;
        }
        std::vector<Command> all;
        if (dynamic_cast<JobWindow*>(WindowFromHandle(window))) {
            readingDialog = window;
            // The job window has no menu: its tool bars' buttons are its commands.
            for (HWND child : Children(window))
                if (auto* bar = dynamic_cast<ToolBar*>(WindowFromHandle(child)))
                    for (int i = 0; i < bar->itemCount(); ++i)
                        if (auto* image = dynamic_cast<ImageToolButton*>(bar->item(i))) {
                            String tip;
                            const IntRect r = image->rect();
                            bar->tooltipText(tip, IntPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                            all.push_back({image->id(), tip.c_str(), window, nullptr});
                        }
        } else {
            if (walked != "MainFrame")
                SendMessageA(frame->client()->handle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
            HMENU bar = GetMenu(frame->handle());
            SendMessageA(frame->handle(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
            const bool own = walked == "MainFrame";
            // The items a child lends to the frame's popups come last, where they stood in its own menu.
            std::vector<HMENU> lent;
            for (int i = 0; i < GetMenuItemCount(bar); ++i) {
                HMENU popup = GetSubMenu(bar, i);
                if (!popup || MenuText(bar, i).empty())
                    continue;
                if (FramePopup(popup, frameIds) == own)
                    collectCommands(popup, all);
                else if (!own && frame->childItemsAt(popup) >= 0)
                    lent.push_back(popup);
            }
            for (HMENU popup : lent)
                collectCommands(popup, all, true);
        }
        // What ends the program, closes the window or leaves it (help, mail, a web link) is not chosen; what
        // changes the fixture comes last.
        const std::set<int> leaving = {CmdExit, CmdCloseJob, 838, 847, 887, 910};
        std::vector<Command> last;
        std::set<int> chosen;
        for (const Command& c : all) {
            if (!chosen.insert(c.id).second || leaving.count(c.id) || c.caption.rfind("Close", 0) == 0 ||
                c.caption.rfind("Exit", 0) == 0)
                continue;
            const bool changes = c.caption.find("Delete") != std::string::npos ||
                                 c.caption.find("Empty") != std::string::npos ||
                                 c.caption.find("Clear") != std::string::npos ||
                                 c.caption.find("Remove") != std::string::npos;
            (changes ? last : commands).push_back(c);
        }
        commands.insert(commands.end(), last.begin(), last.end());
        if (commands.empty())
            fail(walked + " has no command to choose");
        walking = true;
    }

    std::set<HWND> mdiChildren()
    {
        std::set<HWND> found;
        if (MdiClient* client = frame->client())
            for (Window* child : client->children())
                if (child && child->handle())
                    found.insert(child->handle());
        return found;
    }

    void walkCommand()
    {
        const bool closed = !IsWindow(target) || !IsWindowVisible(target);
        if (closed && nextCommand < commands.size()) {
            // A command that closes the window (its Save, say): it is opened again for the next.
            if (++reopened <= 5) {
                walking = false;
                opened = false;
                catalogueOpened = false;
                return;
            }
            fail(walked + " closes on every command");
        }
        if (nextCommand >= commands.size() || closed) {
            walking = false;
            done = true;
            PostMessageA(frame->handle(), WM_COMMAND, MAKEWPARAM(CmdExit, 0), 0);
            return;
        }
        const Command c = commands[nextCommand++];
        std::printf("%s %d \"%s\"\n", walked.c_str(), c.id, c.caption.c_str());
        std::fflush(stdout);
        before = walk::ThreadWindows();
        const std::set<HWND> children = mdiChildren();
        opener = walked + " " + std::to_string(c.id);
        seenWindows.clear();
        cancelled = false;
        armed = true;
        const bool tickedBefore = checked(c);
        send(c);
        walk::Pump(600);
        // A switch (a pane shown or hidden) is put back: the windows keep such layouts beside the program,
        // where the other walks read them.
        if (IsWindow(target) && checked(c) != tickedBefore) {
            send(c);
            walk::Pump(300);
        }
        // What stays open goes, so that the next command starts where this one did.
        for (HWND child : mdiChildren())
            if (!children.count(child) && child != target)
                SendMessageA(frame->client()->handle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        for (int wait = 0; wait < 100; ++wait) {
            bool open = false;
            for (HWND window : walk::ThreadWindows())
                if (!before.count(window) && window != frame->handle() && !walk::Passing(window))
                    open = true;
            if (!open)
                break;
            walk::Pump(100);
        }
        armed = false;
    }

    // The closer's step while a command runs: each new window read once, then answered Cancel, else No
    // (Yes to the question a Cancel asks), else OK, pressed again while it stays and ended after some
    // seconds; any other window closed.
    void readAndClose()
    {
        for (HWND window : walk::ThreadWindows()) {
            if (before.count(window) || window == frame->handle() || walk::Passing(window))
                continue;
            if (WindowTitle(window) == "Progress" || !IsWindowEnabled(window))
                continue;
            const std::string kind = ClassOf(window);
            const bool dialog = kind == "#32770" || kind == Dialog::FrameClassName;
            if (!seenWindows.count(window)) {
                seenWindows[window] = 0;
                if (dialog)
                    readDialog(window);
            }
            int& tries = seenWindows[window];
            if (++tries % 10 != 1 && tries <= 60)
                continue;
            if (!dialog) {
                PostMessageA(window, WM_CLOSE, 0, 0);
            } else if (tries > 60) {
                EndDialog(window, IDCANCEL);
                ShowWindow(window, SW_HIDE);
            } else {
                // A question that follows a Cancel asks whether to drop what was there: yes.
                for (int id : {IDCANCEL, cancelled ? IDYES : IDNO, IDOK, IDCLOSE, IDYES})
                    if (HWND button = GetDlgItem(window, id); button && IsWindowVisible(button)) {
                        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
                        cancelled = cancelled || id == IDCANCEL;
                        break;
                    }
            }
            return;
        }
    }

    void addDialogRow(const std::string& dialog, const std::string& page, const std::string& control,
                      const std::string& caption)
    {
        DialogRow row{Field(dialog, installation), opener, page, control, Field(caption, installation)};
        // The same dialog shown again by the same command adds nothing; another text on the same place does.
        if (!dialogShown.insert(row.key() + "\t" + row.caption).second)
            return;
        if (const int n = ++dialogSeen[row.key()]; n > 1)
            row.control += "#" + std::to_string(n);
        dialogRows.push_back(row);
    }

    static std::vector<std::string> TabTexts(HWND tabs)
    {
        std::vector<std::string> texts;
        const int count = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            TCITEMA tab{};
            tab.mask = TCIF_TEXT;
            tab.pszText = text;
            tab.cchTextMax = sizeof text;
            SendMessageA(tabs, TCM_GETITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&tab));
            texts.push_back(text);
        }
        return texts;
    }

    // Every visible control's text below root, with its id, and every tab of every tab control; the
    // controls of the skipped windows (a sheet's pages) are read with their page.
    void readControls(const std::string& dialog, const std::string& page, HWND root, const std::set<HWND>& skipped)
    {
        for (HWND child : Children(root)) {
            bool inSkipped = false;
            for (HWND s : skipped)
                inSkipped = inSkipped || child == s || IsChild(s, child);
            if (inSkipped || !IsWindowVisible(child))
                continue;
            const std::string kind = ClassOf(child);
            const std::string id = std::to_string(GetDlgCtrlID(child));
            if (kind == WC_TABCONTROLA) {
                const std::vector<std::string> tabs = TabTexts(child);
                std::set<std::string> texts;
                for (size_t i = 0; i < tabs.size(); ++i) {
                    addDialogRow(dialog, page, "tab " + id + ":" + std::to_string(i), tabs[i]);
                    if (!texts.insert(tabs[i]).second)
                        fail(dialog + " " + page + " tab " + id + ": two tabs read \"" + tabs[i] + "\"");
                }
                continue;
            }
            if (kind != "Button" && kind != "Static")
                continue;
            const std::string text = WindowTitle(child);
            if (text.empty())
                continue;
            const bool noPrefix = kind == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_NOPREFIX);
            addDialogRow(dialog, page, id, noPrefix ? text : KeyMarksOut(text));
        }
    }

    void readDialog(HWND window)
    {
        const std::string title = WindowTitle(window);
        const std::string dialog = title.empty() ? ClassOf(window) : title;
        ++dialogsRead;
        addDialogRow(dialog, "", "title", title);
        const std::string picture = "dialog-walk-" + walked + "-" + std::to_string(dialogsRead);
        auto* sheet = dynamic_cast<PropertySheet*>(WindowFromHandle(window));
        if (!sheet || sheet->pageCount() == 0) {
            readControls(dialog, "", window, {});
            SaveScreenshot(picture.c_str());
            return;
        }
        HWND strip = sheet->tabs() ? sheet->tabs()->handle()
                                   : reinterpret_cast<HWND>(SendMessageA(window, PSM_GETTABCONTROL, 0, 0));
        const int shownFirst = sheet->current();
        for (int i = 0; i < sheet->pageCount(); ++i) {
            if (i != sheet->current())
                sheet->selectPage(i, true);
            const std::vector<std::string> tabs = strip ? TabTexts(strip) : std::vector<std::string>();
            const std::string page = size_t(i) < tabs.size() ? tabs[size_t(i)] : std::to_string(i);
            if (HWND pageWindow = sheet->page(i)->handle())
                readControls(dialog, page, pageWindow, {});
            if (i == 0)
                SaveScreenshot(picture.c_str());
        }
        std::set<HWND> pages;
        for (int i = 0; i < sheet->pageCount(); ++i)
            if (HWND pageWindow = sheet->page(i)->handle())
                pages.insert(pageWindow);
        readControls(dialog, "", window, pages);
        if (shownFirst >= 0 && shownFirst != sheet->current())
            sheet->selectPage(shownFirst, true);
    }

    HWND target = nullptr;
    std::vector<Command> commands;
    size_t nextCommand = 0;
    int reopened = 0;
    bool walking = false;
    bool armed = false;
    bool cancelled = false;
    std::string opener;
    std::set<HWND> before;
    std::map<HWND, int> seenWindows;
    std::map<std::string, int> dialogSeen;
    std::set<std::string> dialogShown;

    walk::WalkStart start;
    UINT_PTR timer = 0;
    bool busy = false;
    bool done = false;
    MainFrame* frame = nullptr;
    std::map<int, bool> frameIds;
    std::map<std::string, int> seen;
    std::vector<Step> steps;
    size_t next = 0;
    bool opened = false;
    DWORD openedAt = 0;
    HWND readingDialog = nullptr;
    bool catalogueOpened = false;
    std::string popupWindow, popupPlace;   // the context menu the closer reads next
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

TEST(CaptionWalk, EveryWindowsMenusBarsAndTitleSayWhatTheirCommandsDo)
{
    testkit::ScratchFolder scratch;
    const std::string installation = walk::MakeWalkInstallation(scratch);
    ASSERT_FALSE(installation.empty()) << "the fixture is not written";
    // The stored remnant the library opens.
    ASSERT_TRUE(walk::RunFixture(installation, "remnant Walk 1200 600"));
    CaptionWalk walk;
    walk.installation = installation;
    CaptionWalk::current() = &walk;
    walk.startTimer();
    bool closerTimedOut = false;
    const int exitCode =
        walk::RunWalkedProgram(installation, scratch.path, [&walk] { return walk.answerBoxes(); }, &closerTimedOut);
    walk.stopTimer();
    CaptionWalk::current() = nullptr;
    EXPECT_EQ(exitCode, 0);

    // The reviewed table: window, place, id, caption, and what the command does where its number reads
    // otherwise here.
    std::map<std::string, std::string> table;
    std::map<std::string, bool> shown;
    std::ifstream tableFile(SOURCE_DIR "/programs/main/tests/window-captions.tsv");
    ASSERT_TRUE(tableFile.good()) << "window-captions.tsv";
    std::string line;
    std::getline(tableFile, line);
    while (std::getline(tableFile, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() >= 4)
            table[f[0] + "\t" + f[1] + "\t" + f[2]] = f[3];
    }

    std::ofstream listing(FolderOfThisProgram() + "caption-walk.tsv", std::ios::binary);
    listing << "window\tplace\tid\tcaption\texpected\n";
    std::map<std::string, bool> windows;
    for (const Row& row : walk.rows) {
        const auto expected = table.find(row.key());
        listing << row.key() << "\t" << row.caption << "\t" << (expected == table.end() ? "" : expected->second) << "\n";
        windows[row.window] = true;
        const std::string where = row.window + " " + row.place + " " + row.id + " \"" + row.caption + "\"";
        if (expected == table.end())
            walk.failures.push_back(where + " has no row");
        else if (expected->second != row.caption)
            walk.failures.push_back(where + " should say \"" + expected->second + "\"");
        shown[row.key()] = true;
        const bool menu = row.place.rfind("menu", 0) == 0 || row.place.rfind("context menu", 0) == 0;
        if (!menu && row.place.rfind("status", 0) != 0 && row.caption.find('&') != std::string::npos)
            walk.failures.push_back(where + " shows an '&'");
        if (row.place == "title" && row.caption.size() >= 3 &&
            row.caption.compare(row.caption.size() - 3, 3, "...") == 0)
            walk.failures.push_back(where + " is a menu text, not a title");
    }
    for (const auto& [key, caption] : table)
        if (!shown.count(key))
            walk.failures.push_back(key + " \"" + caption + "\": nothing showed it");

    EXPECT_FALSE(closerTimedOut) << "a box stayed open";
    EXPECT_EQ(windows.size(), 11u) << "every document window read";
    std::string failed;
    for (const std::string& why : walk.failures)
        failed += "\n  " + why;
    EXPECT_TRUE(walk.failures.empty()) << failed;
}

} // namespace

namespace {

// dialog-walk.tsv: the windows' listings beside this program as they stand, one header, written aside and
// moved into place so that a walk ending meanwhile never reads half of it.
void JoinDialogListings()
{
    const std::string folder = FolderOfThisProgram();
    std::ostringstream joined;
    joined << "dialog\topened by\tpage\tcontrol\tcaption\texpected\n";
    for (const char* window : {"MainFrame", "CatalogueView", "ItemsView", "QDetailWindow", "NDetailWindow",
                               "RemnantLibraryWindow", "RDetailWindow", "NcProgramWindow", "PartEditor",
                               "MDetailWindow", "JobWindow"}) {
        std::ifstream one(folder + "dialog-walk-" + window + ".tsv", std::ios::binary);
        std::string line;
        std::getline(one, line);
        while (std::getline(one, line))
            joined << line << "\n";
    }
    const std::string aside = folder + "dialog-walk-" + std::to_string(GetCurrentProcessId()) + ".part";
    std::ofstream(aside, std::ios::binary) << joined.str();
    MoveFileExA(aside.c_str(), (folder + "dialog-walk.tsv").c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The dialog walk of one window (DIALOG_WALK_WINDOW, as the caption walk names it): every command of its
// menus (the job window's tool bar buttons) chosen, and every dialog, sheet, page and box that opens read,
// listed in dialog-walk-<window>.tsv beside this program (dialog-walk.tsv joins the windows' listings) and
// compared with the rows of the reviewed table dialog-captions.tsv that this window's commands open. A title
// holding '&' or ending in "..." and two tabs of one tab control with one text fail whatever the table says.
TEST(DialogWalk, EveryDialogPageAndTabSaysWhatItHolds)
{
    const char* window = std::getenv("DIALOG_WALK_WINDOW");
    if (!window || !*window)
        GTEST_SKIP() << "DIALOG_WALK_WINDOW names the window to walk";
    testkit::ScratchFolder scratch;
    const std::string installation = walk::MakeWalkInstallation(scratch, true);
    ASSERT_FALSE(installation.empty()) << "the fixture is not written";
    ASSERT_TRUE(walk::RunFixture(installation, "remnant Walk 1200 600"));
    CaptionWalk walk;
    walk.installation = installation;
    walk.walked = window;
    CaptionWalk::current() = &walk;
    walk.startTimer();
    bool closerTimedOut = false;
    const int exitCode =
        walk::RunWalkedProgram(installation, scratch.path, [&walk] { return walk.answerBoxes(); }, &closerTimedOut);
    walk.stopTimer();
    CaptionWalk::current() = nullptr;
    EXPECT_EQ(exitCode, 0);

    // The table: dialog, opened by, page, control, caption, and what the control does where its number
    // reads otherwise here; this walk answers for the rows its window's commands open.
    const std::string mine = std::string(window) + " ";
    std::map<std::string, std::string> table;
    std::ifstream tableFile(SOURCE_DIR "/programs/main/tests/dialog-captions.tsv");
    ASSERT_TRUE(tableFile.good()) << "dialog-captions.tsv";
    std::string line;
    std::getline(tableFile, line);
    while (std::getline(tableFile, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() >= 5 && f[1].rfind(mine, 0) == 0)
            table[f[0] + "\t" + f[1] + "\t" + f[2] + "\t" + f[3]] = f[4];
    }

    std::ofstream listing(FolderOfThisProgram() + "dialog-walk-" + window + ".tsv", std::ios::binary);
    listing << "dialog\topened by\tpage\tcontrol\tcaption\texpected\n";
    std::set<std::string> shown;
    for (const DialogRow& row : walk.dialogRows) {
        const auto expected = table.find(row.key());
        listing << row.key() << "\t" << row.caption << "\t" << (expected == table.end() ? "" : expected->second)
                << "\n";
        shown.insert(row.key());
        const std::string where = row.openedBy + ": " + row.dialog + " " + row.page + " " + row.control + " \"" +
                                  row.caption + "\"";
        if (expected == table.end())
            walk.failures.push_back(where + " has no row");
        else if (expected->second != row.caption)
            walk.failures.push_back(where + " should say \"" + expected->second + "\"");
        if (row.control == "title" && (row.caption.find('&') != std::string::npos ||
                                       (row.caption.size() >= 3 &&
                                        row.caption.compare(row.caption.size() - 3, 3, "...") == 0)))
            walk.failures.push_back(where + ": a title holding '&' or ending in \"...\"");
    }
    for (const auto& [key, caption] : table)
        if (!shown.count(key))
            walk.failures.push_back(key + " \"" + caption + "\": nothing showed it");
    listing.close();
    JoinDialogListings();

    EXPECT_FALSE(closerTimedOut) << "a box stayed open";
    EXPECT_GT(walk.dialogsRead, 0) << "no command of " << window << " opened a dialog";
    std::string failed;
    for (const std::string& why : walk.failures)
        failed += "\n  " + why;
    EXPECT_TRUE(walk.failures.empty()) << failed;
}

} // namespace
