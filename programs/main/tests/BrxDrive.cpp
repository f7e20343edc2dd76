// brxdrive: drives TWMAIN.exe from outside, as its user would, by a script of steps (one a line; a '#' that
// begins a word begins a comment; double quotes keep blanks in an argument, '\' takes the next character as
// it is; ${NAME} is the environment's value). Usage:
//   brxdrive --folder INSTALLATION [--program TWMAIN.exe] [--requests FOLDER] SCRIPT
// The steps:
//   start [ARG...]         starts TWMAIN in the installation folder with the arguments and waits until it is idle
//   idle                   waits until TWMAIN waits for input
//   need-main-frame        ends the run as skipped (exit code 77) unless the main window is an MDI frame
//   console LINE...        enters the line in the console and prints what it answered
//   read-console           prints what the console printed since it was last read (typed lines' answers)
//   expect-console TEXT    the last answer holds the text
//   command ID             posts the menu command to the main window and waits until TWMAIN is idle
//   menu TEXT [TEXT...]    real clicks on the menu bar's item with the text, then on the items of the
//                          popups it opens (found where the display shows them; "A|B" for an item named A
//                          or B); waits until TWMAIN is idle
//   main-size W H          gives the X window of TWMAIN's main window that size, where it stands
//   windows                lists TWMAIN's visible top-level windows with class, title and their items' texts
//   wait-window TITLE [S]  waits (default 60 s) for a shown top-level or document window with the title
//   wait-gone TITLE [S]    waits until no such window is shown
//   wait-dialog TITLE [S]  waits (default 60 s) for a shown dialog box with the title (not a document window)
//   key-if TITLE S KEY...  real keys when a dialog box with the title comes within S seconds, else goes on
//   wait-new-window [S]    waits for a document window that was not there at the last command or wait; its
//                          title becomes ${CHILD}
//   no-dialog              no dialog but the console is shown
//   no-window TITLE        no shown window has the title
//   expect-caption TITLE   the shown window with the title has a caption bar to show it in
//   wait-quiet [S [MS]]    waits until no dialog but the console has been shown for MS (default 1500) and
//                          TWMAIN is idle
//   press-if TITLE BUTTON S presses the button when such a window comes within S seconds, else goes on
//   answer UNTIL S TITLE TEXT BUTTON [TITLE TEXT BUTTON...]  answers the questions as they come, however
//                          many, until UNTIL (within S seconds): a shown dialog with a TITLE whose labels hold
//                          its TEXT ("*": any) gets its BUTTON pressed and is gone before the next look. UNTIL
//                          is "quiet" (for 1.5 s no dialog and no other window of the main window's, such as
//                          a progress notice, and TWMAIN idle) or a dialog "TITLE=TEXT" (or "TITLE") that ends
//                          the wait unanswered; prints how many of each were answered. A BUTTON "key:KEYS"
//                          answers by those real keys instead
//   title-to FILE          writes the main window's title into the file
//   press TITLE BUTTON     presses the button (by its text, '&' left out) in the window with the title
//   set-text TITLE ID TEXT sets the text of the item with the id in the window with the title
//   expect-list TITLE ID TEXT  the list view or list box with the id in the window holds a row with the text
//   not-shown TITLE ID     no shown item of the window has the id (a page that must be out of sight)
//   file-dialog PATH       types the path into the shown file dialog's name field and presses its OK
//   scroll-to NAME WINDOW BAR  ${NAME} is the position of the window's own bar (h or v); WINDOW as for click
//   wait-scroll WINDOW BAR OP N [S]  waits (default 10 s) until the bar's position is above, below or at
//                          (OP above, below, at) N
//   click WINDOW X Y       a real click at the client point; WINDOW is a title, "TITLE>CLASS" for its first
//                          shown descendant of that class ("CLASS*": whose class begins so),
//                          "TITLE>CLASS=TEXT" for the first such that shows the text, or "TITLE>#ID" for its
//                          item with that id
//   tab WINDOW TEXT        a real click on the tab with the text ('&' left out) of the tab control WINDOW
//                          (named as for click: "TITLE>SysTabControl32"), wherever its tabs lie
//   right-click WINDOW X Y the same with the right button (a context menu); key-until clicks so again
//   click-row WINDOW TEXT  a real click on the row of the list view WINDOW whose first column reads TEXT,
//                          wherever it shows (brought into view), again until it is the selected row;
//                          right-click-row the same with the right button
//   popup TEXT             a real click on the item with the text in the popup menu shown last (a context
//                          menu a right-click opened); waits until TWMAIN is idle
//   point WINDOW X Y       moves the pointer there without a click
//   type TEXT / key KEY... real typing and keys (xdotool) where the pointer rests
//   key-until TITLE S KEY...  the keys, again with the last click before them until a window with the title
//                          shows (within S seconds): a key sent while the click is still being taken is lost
//   type-field TEXT        real typing into the focused field, again until it holds the text; the field of
//                          the last click is clicked again while the focus is outside it
//   set NAME TEXT          ${NAME} is the text from here on
//   xdotool ARG...         any xdotool command on the display
//   screenshot NAME        a picture of the whole display, NAME.png in the screenshot folder
//   allow TITLE            the watchdog passes over windows with the title ("TEXT*": that begins with TEXT)
//   watchdog SECONDS       how long another dialog may stay open before the run fails (default 30)
//   close [CODE [TITLE BUTTON]] command 838 to the main frame (a close to a plain main window), the question
//                          with the title answered with the button; then the exit code must be CODE (default 0)
//   expect-exit CODE [S]   waits for TWMAIN to end by itself with that exit code
//   kill                   ends TWMAIN as a killed run ends: the shell side sends SIGKILL to the Wine process of
//                          this TWMAIN.exe that runs in the installation folder; waits until it is gone
//   add-user NAME PASSWORD [RIGHTS]  gives the installation a users folder holding that user, with every
//                          right, or with the rights of the mask RIGHTS (decimal or 0x hexadecimal)
//   wait-file PATH [S]     waits (default 60 s) until the file exists (another program's output, a hand-over)
//   sleep MS, echo TEXT
// Real input and pictures are made on the shell side (brxdrive.sh serves the requests folder): a Unix program
// started from inside Wine may take the starter's place. The watchdog fails the run, with a picture of the
// display and the texts of TWMAIN's windows, when a dialog stays open longer than its limit. Answers 0 when
// every step held, 77 when need-main-frame skipped the run, 1 otherwise.

#include "DriveInstallation.h"

#include "framework/tests/ProgramDriver.h"

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int DriveSkipped = 77;
constexpr int CloseCommand = 838;
constexpr DWORD IdleLimitMs = 120000;
constexpr int ConsoleInputId = 1250;
// The explorer-style file dialog's name field (a combo box) and the old style's edit.
constexpr int FileNameCombo = 0x047c;
constexpr int FileNameEdit = 0x0480;
const char* const ConsoleTitle = "Console";
const char* const DialogClassName = "#32770";

using Words = std::vector<std::string>;

struct DriveState {
    std::string program;
    std::string folder;
    std::string requests; // empty: no real input and no pictures
    std::string failurePicture = "brxdrive-failure"; // named after the script: runs side by side keep theirs
    PROCESS_INFORMATION pi{};
    bool running = false;
    std::string lastAnswer;
    std::string consoleSeen; // the console's text when it was last read
    std::set<HWND> knownChildren; // the frame's document windows at the last command or new-window wait
    HWND clicked = nullptr;       // the window of the last click step, and its point and button there
    POINT clickedAt{};
    int clickedButton = 1;
    std::mutex watch;                 // guards the two below
    std::set<std::string> allowed;    // titles the watchdog passes over
    DWORD watchLimitMs = 30000;
    std::atomic<bool> failing{false};
    int requestCount = 0;
    std::mutex requestLock;
};

DriveState Drive;

std::string DriveClassOf(HWND window)
{
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A window's text through the message, which is carried across processes (GetWindowText answers only the
// caption for another process's window).
std::string RemoteText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length) || length == 0)
        return std::string();
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                             5000, &copied))
        return std::string();
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

std::vector<HWND> TopWindowsOf(DWORD processId, bool visibleOnly)
{
    struct Gather {
        DWORD processId;
        bool visibleOnly;
        std::vector<HWND> found;
    } gather{processId, visibleOnly, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* g = reinterpret_cast<Gather*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == g->processId && (!g->visibleOnly || IsWindowVisible(window)))
                g->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&gather));
    return gather.found;
}

std::vector<HWND> DescendantsOf(HWND window)
{
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The first shown window of the list that answers, else the first hidden one: a page made from a dialog
// template of its own keeps that dialog's OK and Cancel hidden under the sheet's, and comes before them.
template <typename Answers> HWND ShownFirst(const std::vector<HWND>& windows, Answers answers)
{
    HWND hidden = nullptr;
    for (HWND window : windows)
        if (answers(window)) {
            if (IsWindowVisible(window))
                return window;
            if (!hidden)
                hidden = window;
        }
    return hidden;
}

std::string WithoutAmpersands(const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != '&')
            plain += c;
    return plain;
}

// One line per window, top of the stacking order first: class, title, its owner, whether it is disabled or
// active or holds the keyboard focus; then the texts of its items that have one.
std::string DescribeWindows(DWORD processId)
{
    std::string out;
    GUITHREADINFO keys{};
    keys.cbSize = sizeof keys;
    if (!Drive.running || !GetGUIThreadInfo(Drive.pi.dwThreadId, &keys))
        keys = GUITHREADINFO{};
    for (HWND top : TopWindowsOf(processId, true)) {
        char line[1024];
        RECT r{};
        GetWindowRect(top, &r);
        std::snprintf(line, sizeof line, "window \"%s\" (%s) at %ld,%ld %ldx%ld", WindowTitle(top).c_str(),
                      DriveClassOf(top).c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top);
        out += line;
        if (HWND owner = GetWindow(top, GW_OWNER))
            out += ", owned by \"" + WindowTitle(owner) + "\"";
        if (!IsWindowEnabled(top))
            out += ", disabled";
        if (keys.hwndActive == top)
            out += ", active";
        if (keys.hwndFocus && (keys.hwndFocus == top || IsChild(top, keys.hwndFocus)))
            out += ", keyboard in " + DriveClassOf(keys.hwndFocus) + " #" + std::to_string(GetDlgCtrlID(keys.hwndFocus));
        out += "\n";
        for (HWND child : DescendantsOf(top)) {
            if (!IsWindowVisible(child))
                continue;
            std::string text = RemoteText(child);
            if (text.empty())
                continue;
            if (text.size() > 400)
                text = "..." + text.substr(text.size() - 400);
            std::snprintf(line, sizeof line, "  %s #%d: ", DriveClassOf(child).c_str(), GetDlgCtrlID(child));
            out += line + text + "\n";
        }
    }
    return out;
}

// A request to the shell side (brxdrive.sh): the kind and its arguments one a line; waits for its answer,
// the command's exit code; -1 without a requests folder or when no answer came within the time.
int AskShell(const std::string& kind, const Words& arguments, DWORD milliseconds = 60000)
{
    std::lock_guard<std::mutex> hold(Drive.requestLock);
    if (Drive.requests.empty())
        return -1;
    const std::string base = Drive.requests + "\\" + std::to_string(++Drive.requestCount);
    {
        std::ofstream part(base + ".part", std::ios::binary);
        part << kind << "\n";
        for (const std::string& a : arguments)
            part << a << "\n";
    }
    MoveFileA((base + ".part").c_str(), (base + ".request").c_str());
    const std::string done = base + ".done";
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        std::ifstream answer(done);
        int code = -1;
        if (answer >> code) {
            answer.close();
            DeleteFileA(done.c_str());
            return code;
        }
        Sleep(50);
    }
    return -1;
}

void Screenshot(const std::string& name)
{
    if (AskShell("screenshot", {name}) == 0)
        std::printf("  picture: %s.png\n", name.c_str());
    else
        std::printf("  (no picture of %s: no requests folder or it failed)\n", name.c_str());
}

// Ends the run: the windows' texts, a picture, TWMAIN ended.
[[noreturn]] void FailRun(const std::string& why)
{
    if (Drive.failing.exchange(true)) {
        Sleep(INFINITE);
    }
    std::printf("FAILED: %s\n", why.c_str());
    if (Drive.running) {
        std::printf("%s", DescribeWindows(Drive.pi.dwProcessId).c_str());
        Screenshot(Drive.failurePicture);
        TerminateProcess(Drive.pi.hProcess, 99);
    }
    std::fflush(stdout);
    ExitProcess(1);
}

bool Ended()
{
    return !Drive.running || WaitForSingleObject(Drive.pi.hProcess, 0) == WAIT_OBJECT_0;
}

// TWMAIN's main window: its visible top-level window that no one owns and that is no dialog, an MDI frame
// before any other.
HWND MainWindow()
{
    HWND plain = nullptr;
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true)) {
        const LONG style = GetWindowLongA(top, GWL_STYLE);
        if (GetWindow(top, GW_OWNER) || DriveClassOf(top) == DialogClassName || !(style & WS_CAPTION))
            continue;
        if (FindWindowExA(top, nullptr, "MDIClient", nullptr))
            return top;
        if (!plain)
            plain = top;
    }
    return plain;
}

bool IsMdiFrame(HWND window)
{
    return window && FindWindowExA(window, nullptr, "MDIClient", nullptr) != nullptr;
}

// A shown dialog other than the console; null when there is none.
HWND ShownDialog()
{
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true))
        if (DriveClassOf(top) == DialogClassName && WindowTitle(top) != ConsoleTitle)
            return top;
    return nullptr;
}

bool ShowsDialog()
{
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true))
        if (DriveClassOf(top) == DialogClassName)
            return true;
    return false;
}

// Idle: its main window or a dialog is shown, its thread waits for input and answers a message sent to its
// main window. (The thread is idle for a moment before its first window, while the splash shows.)
bool WaitIdle(DWORD milliseconds = IdleLimitMs)
{
    DWORD waited = 0;
    for (; waited < milliseconds && !MainWindow() && !ShowsDialog(); waited += 50) {
        if (Ended())
            return false;
        Sleep(50);
    }
    if (Ended() || WaitForInputIdle(Drive.pi.hProcess, milliseconds) != 0)
        return false;
    if (HWND main = MainWindow()) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &ignored))
            return false;
    }
    return WaitForInputIdle(Drive.pi.hProcess, milliseconds) == 0;
}

// Idle, or on its way out: a program that is ending answers no idle question.
bool IdleOrEnded()
{
    if (WaitIdle())
        return true;
    WaitForSingleObject(Drive.pi.hProcess, 10000);
    return Ended();
}

// A shown top-level window with the title, else a shown document window of the main frame with it.
// A title ending in "*" stands for every title that begins with the rest (titles that name an item).
bool TitleMatches(const std::string& shown, const std::string& title)
{
    if (!title.empty() && title.back() == '*')
        return shown.compare(0, title.size() - 1, title, 0, title.size() - 1) == 0;
    return shown == title;
}

HWND FindTopWindow(const std::string& title, bool visibleOnly = true)
{
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, visibleOnly))
        if (TitleMatches(WindowTitle(top), title))
            return top;
    HWND main = MainWindow();
    HWND client = main ? FindWindowExA(main, nullptr, "MDIClient", nullptr) : nullptr;
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && TitleMatches(WindowTitle(child), title))
            return child;
    return nullptr;
}

HWND WaitTopWindow(const std::string& title, DWORD milliseconds)
{
    for (DWORD waited = 0; waited <= milliseconds; waited += 50) {
        if (HWND found = FindTopWindow(title))
            return found;
        if (Ended())
            return nullptr;
        Sleep(50);
    }
    return nullptr;
}

// A shown dialog box of TWMAIN's (not a document window or the main window) with the title, within the time.
HWND WaitDialog(const std::string& title, DWORD milliseconds)
{
    for (DWORD waited = 0;; waited += 50) {
        for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true))
            if (DriveClassOf(top) == DialogClassName && TitleMatches(WindowTitle(top), title))
                return top;
        if (waited >= milliseconds || Ended())
            return nullptr;
        Sleep(50);
    }
}

std::set<HWND> DocumentWindows()
{
    std::set<HWND> found;
    HWND main = MainWindow();
    HWND client = main ? FindWindowExA(main, nullptr, "MDIClient", nullptr) : nullptr;
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            found.insert(child);
    return found;
}

// A document window that was not there at the last look; its title goes to the environment as CHILD.
void WaitNewDocumentWindow(DWORD milliseconds)
{
    for (DWORD waited = 0; waited <= milliseconds && !Ended(); waited += 50) {
        for (HWND child : DocumentWindows())
            if (!Drive.knownChildren.count(child)) {
                // A window may name its document only once it is built.
                WaitIdle();
                const std::string title = WindowTitle(child);
                SetEnvironmentVariableA("CHILD", title.c_str());
                std::printf("  new window \"%s\" (%s)\n", title.c_str(), DriveClassOf(child).c_str());
                Drive.knownChildren = DocumentWindows();
                return;
            }
        Sleep(50);
    }
    FailRun("no new document window comes");
}

// "TITLE", "TITLE>CLASS", "TITLE>CLASS=TEXT" (the first shown one that shows the text) or "TITLE>#ID".
HWND FindNamedWindow(const std::string& where)
{
    const size_t cut = where.find('>');
    HWND top = WaitTopWindow(where.substr(0, cut), 20000);
    if (!top || cut == std::string::npos)
        return top;
    const std::string inner = where.substr(cut + 1);
    if (!inner.empty() && inner[0] == '#')
        return ShownFirst(DescendantsOf(top),
                          [&](HWND child) { return GetDlgCtrlID(child) == std::atoi(inner.c_str() + 1); });
    const size_t equals = inner.find('=');
    const std::string className = inner.substr(0, equals);
    for (HWND child : DescendantsOf(top))
        if (TitleMatches(DriveClassOf(child), className) && IsWindowVisible(child) &&
            (equals == std::string::npos || RemoteText(child) == inner.substr(equals + 1)))
            return child;
    return nullptr;
}

HWND FindConsole()
{
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, false))
        if (DriveClassOf(top) == DialogClassName && WindowTitle(top) == ConsoleTitle)
            return top;
    return nullptr;
}

// The console's output pane: its one item that is no edit, button or label.
HWND ConsolePane(HWND console)
{
    for (HWND child : DescendantsOf(console)) {
        const std::string name = DriveClassOf(child);
        if (name != "Edit" && name != "Button" && name != "Static")
            return child;
    }
    return nullptr;
}

// The text the pane shows once it has stopped growing (the same for 300 ms), at most the time given.
std::string SettledText(HWND pane, const std::string& before, DWORD milliseconds)
{
    std::string last = RemoteText(pane);
    DWORD steady = 0;
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        Sleep(50);
        const std::string now = RemoteText(pane);
        steady = now == last ? steady + 50 : 0;
        last = now;
        if (last != before && steady >= 300)
            break;
    }
    return last;
}

HWND NeedConsole(HWND& pane)
{
    HWND console = FindConsole();
    if (!console)
        FailRun("TWMAIN has no console");
    pane = ConsolePane(console);
    if (!pane || !GetDlgItem(console, ConsoleInputId))
        FailRun("the console has no output pane or input line");
    return console;
}

// What the console printed since it was last read, once it has stopped printing.
void ReadConsoleAnswer(HWND pane)
{
    const std::string after = SettledText(pane, Drive.consoleSeen, 20000);
    // The pane drops its oldest lines past its limit: then the whole text is the answer.
    const std::string& before = Drive.consoleSeen;
    Drive.lastAnswer = after.compare(0, before.size(), before) == 0 ? after.substr(before.size()) : after;
    Drive.consoleSeen = after;
    std::printf("  answer: %s\n", Drive.lastAnswer.c_str());
}

void EnterConsoleLine(const std::string& line)
{
    HWND pane = nullptr;
    HWND console = NeedConsole(pane);
    Drive.consoleSeen = RemoteText(pane);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(console, ConsoleInputId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()),
                        SMTO_NORMAL, 5000, &ignored);
    PressButton(console, IDOK);
    ReadConsoleAnswer(pane);
}

void StartProgram(const Words& arguments)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string commandLine = "\"" + Drive.program + "\"";
    for (const std::string& a : arguments)
        commandLine += a.find(' ') == std::string::npos ? " " + a : " \"" + a + "\"";
    if (!CreateProcessA(Drive.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        Drive.folder.c_str(), &si, &Drive.pi))
        FailRun("TWMAIN.exe does not start: " + Drive.program + " (error " + std::to_string(GetLastError()) + ")");
    Drive.running = true;
}

// The exit code once TWMAIN has ended within the time; fails the run on a hang.
long AwaitExit(DWORD milliseconds)
{
    if (WaitForSingleObject(Drive.pi.hProcess, milliseconds) != WAIT_OBJECT_0)
        FailRun("TWMAIN does not end");
    DWORD code = 0;
    GetExitCodeProcess(Drive.pi.hProcess, &code);
    CloseHandle(Drive.pi.hThread);
    CloseHandle(Drive.pi.hProcess);
    Drive.running = false;
    return static_cast<long>(code);
}

HWND FindButton(HWND window, const std::string& text)
{
    return ShownFirst(DescendantsOf(window), [&](HWND child) {
        return DriveClassOf(child) == "Button" && WithoutAmpersands(WindowTitle(child)) == text;
    });
}

void PressNamedButton(const std::string& title, const std::string& text)
{
    HWND window = WaitTopWindow(title, 60000);
    if (!window)
        FailRun("no window \"" + title + "\" to press \"" + text + "\" in");
    HWND button = FindButton(window, text);
    if (!button)
        FailRun("the window \"" + title + "\" has no button \"" + text + "\"");
    // The button's own dialog hears of it, which for a page is not the top-level window.
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// The shown dialog that has a file name field (explorer style or old style).
HWND FindFileDialog(HWND& field)
{
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true)) {
        if (DriveClassOf(top) != DialogClassName)
            continue;
        if ((field = GetDlgItem(top, FileNameCombo)) || (field = GetDlgItem(top, FileNameEdit)))
            return top;
    }
    return nullptr;
}

void TypeIntoFileDialog(const std::string& path)
{
    HWND field = nullptr;
    HWND dialog = nullptr;
    for (int i = 0; i < 1200 && !(dialog = FindFileDialog(field)); ++i) {
        if (Ended())
            break;
        Sleep(50);
    }
    if (!dialog)
        FailRun("no file dialog is shown");
    std::printf("  file dialog \"%s\"\n", WindowTitle(dialog).c_str());
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL, 5000, &ignored);
    PressButton(dialog, IDOK);
    for (int i = 0; i < 400 && IsWindow(dialog) && IsWindowVisible(dialog); ++i)
        Sleep(50);
    if (IsWindow(dialog) && IsWindowVisible(dialog))
        FailRun("the file dialog stays open after its OK");
}

// The labels a dialog shows, one a line: a question's text.
std::string DialogLabels(HWND dialog)
{
    std::string labels;
    for (HWND child : DescendantsOf(dialog))
        if (IsWindowVisible(child) && DriveClassOf(child) == "Static")
            labels += RemoteText(child) + "\n";
    return labels;
}

bool DialogShows(HWND dialog, const std::string& title, const std::string& text)
{
    return TitleMatches(WindowTitle(dialog), title) &&
           (text.empty() || text == "*" || DialogLabels(dialog).find(text) != std::string::npos);
}

void RunXdotool(const Words& arguments);

struct Answer {
    std::string title, text, button;
    int given = 0;
};

// The answer step: each question answered by its title and text, as often as it is asked, until the end
// comes. A dialog no answer names is left to the watchdog.
void AnswerQuestions(const std::string& until, DWORD limit, std::vector<Answer>& answers)
{
    const bool quiet = until == "quiet";
    const size_t equals = until.find('=');
    const std::string endTitle = until.substr(0, equals);
    const std::string endText = equals == std::string::npos ? std::string() : until.substr(equals + 1);
    const DWORD start = GetTickCount();
    DWORD quietFor = 0;
    for (bool done = false; !done;) {
        if (Ended())
            FailRun("TWMAIN ended while its questions were answered");
        HWND shown = nullptr;
        bool answered = false;
        for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true)) {
            if (DriveClassOf(top) != DialogClassName || WindowTitle(top) == ConsoleTitle)
                continue;
            if (!quiet && DialogShows(top, endTitle, endText)) {
                done = true;
                break;
            }
            shown = top;
            for (Answer& answer : answers) {
                if (!DialogShows(top, answer.title, answer.text))
                    continue;
                std::string asked = DialogLabels(top);
                std::replace(asked.begin(), asked.end(), '\n', ' ');
                std::printf("  \"%s\": %s-> %s\n", WindowTitle(top).c_str(), asked.c_str(), answer.button.c_str());
                ++answer.given;
                if (answer.button.rfind("key:", 0) == 0) {
                    // Real keys to the dialog, which has the focus; a key sent before it takes input is
                    // lost, so they go again while it stays.
                    Words keys{"key", "--delay", "50", answer.button.substr(4)};
                    for (DWORD waited = 0; waited < 20000 && IsWindow(top) && IsWindowVisible(top);) {
                        RunXdotool(keys);
                        for (DWORD round = 0; round < 3000 && IsWindow(top) && IsWindowVisible(top); round += 50)
                            Sleep(50);
                        waited += 3000;
                    }
                } else {
                    HWND button = FindButton(top, answer.button);
                    if (!button)
                        FailRun("the dialog \"" + WindowTitle(top) + "\" has no button \"" + answer.button + "\"");
                    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button));
                    for (DWORD waited = 0; waited < 20000 && IsWindow(top) && IsWindowVisible(top); waited += 50)
                        Sleep(50);
                }
                if (IsWindow(top) && IsWindowVisible(top))
                    FailRun("the dialog \"" + answer.title + "\" stays after its " + answer.button);
                answered = true;
                break;
            }
            if (answered)
                break;
        }
        if (done)
            break;
        // A window the main window owns other than a dialog (an "Importing" notice, a progress box) is
        // work still going on, which may ask again.
        HWND main = MainWindow();
        for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true))
            if (!shown && main && top != main && GetWindow(top, GW_OWNER) == main && WindowTitle(top) != ConsoleTitle)
                shown = top;
        quietFor = answered || shown ? 0 : quietFor + 50;
        // Quiet, and still so once TWMAIN is idle: a question may come from work it was still doing.
        if (quiet && quietFor >= 1500 && WaitIdle() && !ShownDialog())
            break;
        if (GetTickCount() - start > limit)
            FailRun(quiet ? std::string("the questions do not end") : "no dialog \"" + until + "\" comes");
        if (!answered)
            Sleep(50);
    }
    for (const Answer& answer : answers)
        std::printf("  answered \"%s\" (%s) %d time(s) with %s\n", answer.title.c_str(), answer.text.c_str(),
                    answer.given, answer.button.c_str());
}

// xdotool's words that move the pointer to a screen point, and click there when asked. --sync waits until
// the pointer has left where it was, which it never does when it is there already: xdotool then gives up
// only after some 15 s.
Words PointerTo(POINT at, bool click, int button = 1)
{
    POINT now{};
    const bool there = GetCursorPos(&now) && now.x == at.x && now.y == at.y;
    Words moves{"mousemove"};
    if (!there)
        moves.push_back("--sync");
    moves.insert(moves.end(), {std::to_string(at.x), std::to_string(at.y)});
    if (click)
        moves.insert(moves.end(), {"click", std::to_string(button)});
    return moves;
}

// The pointer moved to the window's client point, and there a real click when asked, through xdotool on the
// display. Without a window manager keys go to the window under the pointer.
void RealPointer(const std::string& where, int x, int y, bool click, int button = 1)
{
    HWND window = FindNamedWindow(where);
    if (!window)
        FailRun("no window " + where + " to point at");
    POINT at{x, y};
    if (click) {
        Drive.clicked = window;
        Drive.clickedAt = at;
        Drive.clickedButton = button;
    }
    ClientToScreen(window, &at);
    if (AskShell("xdotool", PointerTo(at, click, button)) != 0)
        FailRun("xdotool could not move the pointer or click");
}

void RunXdotool(const Words& arguments)
{
    if (AskShell("xdotool", arguments) != 0)
        FailRun("xdotool failed or did not answer");
}

// A buffer in TWMAIN's own memory: a tab or list control of another process writes its texts and places
// only there.
struct RemoteBuffer {
    HANDLE process = nullptr;
    char* remote = nullptr;
    explicit RemoteBuffer(SIZE_T size)
    {
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, Drive.pi.dwProcessId);
        if (process)
            remote = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteBuffer()
    {
        if (remote)
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        if (process)
            CloseHandle(process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
};

// tab WINDOW TEXT: the tab's text and place are read through a buffer in TWMAIN's own memory, as the
// control writes only there; the click lands in the middle of the tab.
void ClickTab(const std::string& where, const std::string& text)
{
    HWND tabs = FindNamedWindow(where);
    if (!tabs || DriveClassOf(tabs) != WC_TABCONTROLA)
        FailRun("no tab control " + where);
    constexpr SIZE_T TextSize = 256;
    RemoteBuffer buffer(sizeof(TCITEMA) + TextSize);
    if (!buffer.process)
        FailRun("the tabs of " + where + " cannot be read");
    HANDLE process = buffer.process;
    char* remote = buffer.remote;
    DWORD_PTR count = 0;
    SendMessageTimeoutA(tabs, TCM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &count);
    std::vector<std::string> shown;
    RECT place{};
    bool found = false;
    for (int i = 0; remote && i < int(count) && !found; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.cchTextMax = int(TextSize);
        item.pszText = remote + sizeof(TCITEMA);
        char name[TextSize] = {};
        DWORD_PTR answer = 0;
        SIZE_T moved = 0;
        if (!WriteProcessMemory(process, remote, &item, sizeof item, &moved) ||
            !SendMessageTimeoutA(tabs, TCM_GETITEMA, WPARAM(i), reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 5000,
                                 &answer) ||
            !ReadProcessMemory(process, remote + sizeof(TCITEMA), name, TextSize - 1, &moved))
            continue;
        shown.push_back(WithoutAmpersands(name));
        if (shown.back() == WithoutAmpersands(text) &&
            SendMessageTimeoutA(tabs, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 5000,
                                &answer) &&
            answer && ReadProcessMemory(process, remote, &place, sizeof place, &moved))
            found = true;
    }
    if (!found) {
        std::string names;
        for (const std::string& name : shown)
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        FailRun("no tab \"" + text + "\" in " + where + " (its tabs: " + names + ")");
    }
    std::printf("  tab \"%s\"\n", text.c_str());
    Drive.clicked = tabs;
    Drive.clickedAt = POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    Drive.clickedButton = 1;
    POINT at = Drive.clickedAt;
    ClientToScreen(tabs, &at);
    RunXdotool(PointerTo(at, true));
}


// ---- Menus chosen by real clicks. Another process's menus cannot be read, so an item is found where the
// display shows it: its text is drawn here in the menu font and looked for in a picture of the display, in
// the main window's menu bar or in the open popup menu, and clicked there.

struct DisplayPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // top row first
    COLORREF at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The display as the shell side photographs it (a 24-bit BMP in the requests folder).
bool GrabDisplay(DisplayPicture& picture)
{
    static std::atomic<int> grabs{0};
    const std::string name = "grab-" + std::to_string(++grabs);
    if (AskShell("grab", {name}) != 0)
        return false;
    const std::string path = Drive.requests + "\\" + name + ".bmp";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileA(path.c_str());
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    if (bytes.size() < sizeof file + sizeof info)
        return false;
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    const int depth = info.biBitCount / 8;
    if ((depth != 3 && depth != 4) || info.biWidth <= 0 || info.biHeight == 0 || info.biCompression != BI_RGB)
        return false;
    picture.width = info.biWidth;
    picture.height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    const size_t row = (size_t(picture.width) * size_t(depth) + 3) & ~size_t(3);
    if (file.bfOffBits + row * size_t(picture.height) > bytes.size())
        return false;
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const int source = info.biHeight > 0 ? picture.height - 1 - y : y;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + file.bfOffBits + row * size_t(source);
        for (int x = 0; x < picture.width; ++x, p += depth)
            picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] = RGB(p[2], p[1], p[0]);
    }
    return true;
}

int ColourDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The text as a menu draws it: which pixels of its box carry ink.
struct TextShape {
    int width = 0;
    int height = 0;
    std::vector<char> ink;
    int threshold = 0; // half the distance between the ink and its background
};

// aboveLine: the shape ends at the line the letters stand on, leaving out descenders and a mnemonic's
// underline below them.
TextShape MenuTextShape(const std::string& text, COLORREF ink, COLORREF back, bool aboveLine = false)
{
    TextShape shape;
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    constexpr int W = 1000, H = 64;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = W;
    info.bmiHeader.biHeight = -H;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT r{0, 0, W, H};
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    GdiFlush();
    shape.threshold = ColourDistance(ink, back) / 2;
    const auto* px = static_cast<const DWORD*>(bits);
    int left = W, right = -1, top = H, bottom = -1;
    auto pixel = [&](int x, int y) {
        const DWORD v = px[y * W + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (ColourDistance(pixel(x, y), back) > shape.threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (aboveLine && right >= left) {
        TEXTMETRICA metricsOfFont{};
        GetTextMetricsA(dc, &metricsOfFont);
        bottom = std::min(bottom, int(metricsOfFont.tmAscent) - 1);
    }
    if (right >= left && bottom >= top) {
        shape.width = right - left + 1;
        shape.height = bottom - top + 1;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                shape.ink.push_back(ColourDistance(pixel(x, y), back) > shape.threshold ? 1 : 0);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return shape;
}

// The most frequent colour of the area: what the menu is painted on.
COLORREF AreaBackground(const DisplayPicture& picture, const RECT& area)
{
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ++counts[picture.at(x, y)];
    COLORREF best = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            best = colour;
        }
    return best;
}

// The middle of the text's place in the area of the picture (screen coordinates); false when it is not there.
// The menu's own colour is the most frequent one of the area's lowest row (below the menu bar's texts, above
// a popup's frame).
bool FindText(const DisplayPicture& picture, RECT area, const TextShape& shape, POINT& found)
{
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, picture.width);
    area.bottom = std::min<LONG>(area.bottom, picture.height);
    if (shape.width == 0 || area.right - area.left < shape.width || area.bottom - area.top < shape.height)
        return false;
    const COLORREF back = AreaBackground(picture, RECT{area.left, area.bottom - 3, area.right, area.bottom - 2});
    const int allowed = int(shape.ink.size()) / 50 + 2;
    int bestMisses = allowed + 1;
    for (int y = area.top; y + shape.height <= area.bottom; ++y)
        for (int x = area.left; x + shape.width <= area.right; ++x) {
            int misses = 0;
            for (int j = 0; j < shape.height && misses <= allowed; ++j)
                for (int i = 0; i < shape.width && misses <= allowed; ++i) {
                    const bool inked = ColourDistance(picture.at(x + i, y + j), back) > shape.threshold;
                    if (inked != (shape.ink[size_t(j * shape.width + i)] != 0))
                        ++misses;
                }
            // The whole text of an item: no further letters close beside it ("Close" is not "Close Job").
            for (int j = 0; j < shape.height && misses <= allowed; ++j)
                for (int i = -4; i < shape.width + 8; ++i) {
                    if (i == 0)
                        i = shape.width;
                    if (x + i >= area.left && x + i < area.right &&
                        ColourDistance(picture.at(x + i, y + j), back) > shape.threshold) {
                        misses = allowed + 1;
                        break;
                    }
                }
            if (misses < bestMisses) {
                bestMisses = misses;
                found = POINT{x + shape.width / 2, y + shape.height / 2};
            }
        }
    return bestMisses <= allowed;
}

// TWMAIN's shown popup menus, the one opened last (on top) first.
std::vector<HWND> ShownPopupMenus()
{
    std::vector<HWND> menus;
    for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true))
        if (DriveClassOf(top) == "#32768")
            menus.push_back(top);
    return menus;
}

// The menu bar of the main window, between its top edge and its client area.
RECT MenuBarArea(HWND main)
{
    RECT window{};
    GetWindowRect(main, &window);
    POINT client{0, 0};
    ClientToScreen(main, &client);
    return RECT{window.left, window.top, window.right, client.y};
}

// Clicks the item with the text in the area: found in ordinary menu colours, else reported as shown
// disabled (grey) or missing.
void ClickMenuText(RECT area, const std::string& text, const std::string& where)
{
    // "A|B": the item is A, or B where the menu names it so.
    std::vector<std::string> names;
    for (size_t from = 0;;) {
        const size_t bar = text.find('|', from);
        const std::string name = text.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        names.push_back(name.substr(0, name.find('\t')));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        DisplayPicture picture;
        if (!GrabDisplay(picture))
            FailRun("no picture of the display to find the menu item \"" + text + "\" in");
        POINT at{};
        // With the keyboard cues shown a mnemonic is underlined, which a letter reaching below the line
        // (the p of "Help") brings inside the text's box: such an item is looked for above the line too.
        for (const std::string& name : names)
            for (bool aboveLine : {false, true})
                if (FindText(picture, area,
                             MenuTextShape(name, GetSysColor(COLOR_MENUTEXT), GetSysColor(COLOR_MENU), aboveLine), at)) {
                    std::printf("  menu item \"%s\" at %ld,%ld\n", name.c_str(), at.x, at.y);
                    RunXdotool(PointerTo(at, true));
                    return;
                }
        for (const std::string& name : names)
            if (FindText(picture, area, MenuTextShape(name, GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_MENU)), at))
                FailRun("the menu item \"" + name + "\" of " + where + " is disabled");
        Sleep(250); // the menu may still be painting
    }
    FailRun("no menu item \"" + text + "\" in " + where);
}

// menu TEXT [TEXT...]: the menu bar's item, then the items of the popups it opens, each clicked.
void ChooseMenu(const Words& texts)
{
    HWND main = MainWindow();
    if (!main)
        FailRun("TWMAIN shows no main window");
    Drive.knownChildren = DocumentWindows();
    size_t open = ShownPopupMenus().size();
    ClickMenuText(MenuBarArea(main), texts[0], "the menu bar");
    for (size_t i = 1; i < texts.size(); ++i) {
        std::vector<HWND> menus;
        for (DWORD waited = 0; waited < 10000 && (menus = ShownPopupMenus()).size() <= open; waited += 50)
            Sleep(50);
        if (menus.size() <= open)
            FailRun("the menu \"" + texts[i - 1] + "\" does not open");
        open = menus.size();
        RECT area{};
        GetWindowRect(menus.front(), &area);
        ClickMenuText(area, texts[i], "the menu \"" + texts[i - 1] + "\"");
    }
    // An item may end the program (Close): expect-exit says whether it should have.
    if (!IdleOrEnded())
        FailRun("TWMAIN does not become idle after the menu item \"" + texts.back() + "\"");
}

// popup TEXT: the item of the context menu shown last, clicked.
void ChoosePopupItem(const std::string& text)
{
    std::vector<HWND> menus;
    for (DWORD waited = 0; waited < 10000 && (menus = ShownPopupMenus()).empty(); waited += 50)
        Sleep(50);
    if (menus.empty())
        FailRun("no context menu is shown to choose \"" + text + "\" from");
    Drive.knownChildren = DocumentWindows();
    RECT area{};
    GetWindowRect(menus.front(), &area);
    ClickMenuText(area, text, "the context menu");
    if (!IdleOrEnded())
        FailRun("TWMAIN does not become idle after the context menu's item \"" + text + "\"");
}

// The window of TWMAIN's main thread that has the keyboard focus (its thread's, asked from outside).
HWND FocusedWindow()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(Drive.pi.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

// Real typing into the focused field until it holds the text: keys sent to the display are now and then
// lost. The old text is deleted from its start (End or Ctrl+A may be a window's own command, as End is the
// job item window's OK).
void TypeIntoField(const std::string& text)
{
    std::string now;
    for (int attempt = 0; attempt < 5; ++attempt) {
        HWND field = FocusedWindow();
        if (!field)
            FailRun("no window of TWMAIN has the keyboard focus");
        // The field the last click chose: when the focus is elsewhere now, it is said and the click repeated.
        HWND clicked = Drive.clicked;
        if (clicked && field != clicked && !IsChild(clicked, field) && IsWindow(clicked) && IsWindowVisible(clicked)) {
            std::printf("  the focus is in %s #%d, not in the clicked %s #%d: clicked again\n",
                        DriveClassOf(field).c_str(), GetDlgCtrlID(field), DriveClassOf(clicked).c_str(),
                        GetDlgCtrlID(clicked));
            POINT at = Drive.clickedAt;
            ClientToScreen(clicked, &at);
            RunXdotool(PointerTo(at, true));
            WaitIdle();
            field = FocusedWindow();
            if (!field)
                FailRun("no window of TWMAIN has the keyboard focus");
        }
        Words clear{"key", "--delay", "30", "Home"};
        for (size_t i = 0; i < RemoteText(field).size() + 2; ++i)
            clear.push_back("Delete");
        RunXdotool(clear);
        RunXdotool({"type", "--delay", "80", "--", text});
        for (int i = 0; i < 20; ++i) {
            Sleep(100);
            if ((now = RemoteText(FocusedWindow())) == text)
                return;
        }
    }
    HWND focused = FocusedWindow();
    FailRun("the focused field (" + DriveClassOf(focused) + " #" + std::to_string(GetDlgCtrlID(focused)) + ") holds \""
            + now + "\" after typing \"" + text + "\"");
}

// The text of a list view row's column, read through the buffer; false when the list does not answer.
constexpr SIZE_T ListTextSize = 1024;
bool ListItemText(RemoteBuffer& buffer, HWND list, int row, int column, std::string& text)
{
    LVITEMA item{};
    item.iSubItem = column;
    item.cchTextMax = int(ListTextSize);
    item.pszText = buffer.remote + sizeof(LVITEMA);
    char read[ListTextSize] = {};
    SIZE_T moved = 0;
    DWORD_PTR answer = 0;
    if (!buffer.remote || !WriteProcessMemory(buffer.process, buffer.remote, &item, sizeof item, &moved) ||
        !SendMessageTimeoutA(list, LVM_GETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(buffer.remote), SMTO_NORMAL,
                             5000, &answer) ||
        !ReadProcessMemory(buffer.process, buffer.remote + sizeof(LVITEMA), read, ListTextSize - 1, &moved))
        return false;
    text = read;
    return true;
}

// The rows of a list view (each row's first column) or a list box of TWMAIN's: a list view's texts are read
// through a buffer in TWMAIN's own memory, as the control writes only there.
std::vector<std::string> ListRows(HWND list)
{
    std::vector<std::string> rows;
    DWORD_PTR answer = 0;
    if (DriveClassOf(list) == "ListBox") {
        SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &answer);
        // Asked across processes, the list answers in the wide form.
        for (int i = 0; i < int(answer); ++i) {
            wchar_t text[1024] = {};
            DWORD_PTR length = 0;
            if (SendMessageTimeoutW(list, LB_GETTEXTLEN, WPARAM(i), 0, SMTO_NORMAL, 5000, &length) && length < 1024)
                SendMessageTimeoutW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &length);
            char narrow[1024] = {};
            WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
            rows.push_back(narrow);
        }
        return rows;
    }
    SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &answer);
    const int count = int(answer);
    RemoteBuffer buffer(sizeof(LVITEMA) + ListTextSize);
    // Every column's text, joined by " | ": a list's first column may be empty for most rows.
    DWORD_PTR header = 0;
    DWORD_PTR columns = 1;
    if (SendMessageTimeoutA(list, LVM_GETHEADER, 0, 0, SMTO_NORMAL, 5000, &header) && header)
        SendMessageTimeoutA(HWND(header), HDM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &columns);
    for (int i = 0; buffer.remote && i < count; ++i) {
        std::string row;
        bool read = false;
        for (int column = 0; column < std::max(1, int(columns)); ++column) {
            std::string text;
            if (ListItemText(buffer, list, i, column, text)) {
                row += column ? " | " + text : text;
                read = true;
            }
        }
        if (read)
            rows.push_back(row);
    }
    return rows;
}

// The list view row whose first column reads the text: brought into view, its label's middle in the list's
// client area, and whether it is selected. Answers false while the list has no such row.
bool ListRowPlace(HWND list, const std::string& text, POINT& at, bool& selected)
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &answer);
    const int count = int(answer);
    RemoteBuffer buffer(sizeof(LVITEMA) + ListTextSize);
    bool found = false;
    for (int i = 0; buffer.remote && i < count && !found; ++i) {
        std::string name;
        if (!ListItemText(buffer, list, i, 0, name) || name != text)
            continue;
        SendMessageTimeoutA(list, LVM_ENSUREVISIBLE, WPARAM(i), FALSE, SMTO_NORMAL, 5000, &answer);
        RECT place{};
        place.left = LVIR_LABEL;
        SIZE_T moved = 0;
        if (WriteProcessMemory(buffer.process, buffer.remote, &place, sizeof place, &moved) &&
            SendMessageTimeoutA(list, LVM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(buffer.remote), SMTO_NORMAL,
                                5000, &answer) &&
            answer && ReadProcessMemory(buffer.process, buffer.remote, &place, sizeof place, &moved)) {
            at = POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            DWORD_PTR state = 0;
            SendMessageTimeoutA(list, LVM_GETITEMSTATE, WPARAM(i), LVIS_SELECTED, SMTO_NORMAL, 5000, &state);
            selected = (state & LVIS_SELECTED) != 0;
            found = true;
        }
    }
    return found;
}

// click-row / right-click-row: a real click on the row that reads the text, wherever the list shows it (a
// list filled or sorted behind moves its rows), again until that row is the one selected.
void ClickListRow(const std::string& where, const std::string& text, int button)
{
    HWND list = FindNamedWindow(where);
    if (!list || DriveClassOf(list) != "SysListView32")
        FailRun("no list view " + where);
    const DWORD start = GetTickCount();
    for (int attempt = 0;; ++attempt) {
        POINT at{};
        bool selected = false;
        if (ListRowPlace(list, text, at, selected)) {
            // Brought into view: the place is read again once the list has scrolled there.
            WaitIdle();
            if (ListRowPlace(list, text, at, selected)) {
                Drive.clicked = list;
                Drive.clickedAt = at;
                Drive.clickedButton = button;
                ClientToScreen(list, &at);
                RunXdotool(PointerTo(at, true, button));
                // A right click's menu keeps TWMAIN from idling: the selection is looked at as it comes.
                if (button != 3)
                    WaitIdle();
                for (DWORD waited = 0; waited < 3000; waited += 50) {
                    if (ListRowPlace(list, text, at, selected) && selected) {
                        std::printf("  row \"%s\"\n", text.c_str());
                        return;
                    }
                    Sleep(50);
                }
                std::printf("  the click did not select the row \"%s\": again\n", text.c_str());
                if (button == 3)
                    RunXdotool({"key", "Escape"});
            }
        }
        if (GetTickCount() - start > 15000)
            FailRun("no row \"" + text + "\" in " + where + " to click");
        Sleep(250);
    }
}

// The position of a window's own scroll bar (SB_HORZ or SB_VERT) in TWMAIN. Wine answers GetScrollInfo
// only inside the window's process, so a few bytes of code there make the call on a thread of their own and
// leave the record for us to read. Answers false when any step fails.
bool RemoteScrollPosition(HWND window, int bar, int& position)
{
    HMODULE user = GetModuleHandleA("user32.dll");
    auto local = reinterpret_cast<uintptr_t>(user ? GetProcAddress(user, "GetScrollInfo") : nullptr);
    if (!local)
        return false;
    // user32 where TWMAIN has it: the function lies at the same offset from its base.
    uintptr_t remoteBase = 0;
    HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, Drive.pi.dwProcessId);
    if (modules != INVALID_HANDLE_VALUE) {
        MODULEENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Module32First(modules, &entry); more; more = Module32Next(modules, &entry))
            if (_stricmp(entry.szModule, "user32.dll") == 0)
                remoteBase = reinterpret_cast<uintptr_t>(entry.modBaseAddr);
        CloseHandle(modules);
    }
    if (!remoteBase)
        return false;
    const uintptr_t function = remoteBase + (local - reinterpret_cast<uintptr_t>(user));
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, Drive.pi.dwProcessId);
    if (!process)
        return false;
    constexpr size_t InfoOffset = 128;
    auto* remote = static_cast<unsigned char*>(
        VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    bool read = false;
    if (remote) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        // sub rsp,28h; mov rcx,window; mov edx,bar; mov r8,&info; mov rax,GetScrollInfo; call rax;
        // add rsp,28h; ret
        std::vector<unsigned char> code = {0x48, 0x83, 0xEC, 0x28, 0x48, 0xB9};
        auto put = [&code](uint64_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                code.push_back(static_cast<unsigned char>(value >> (8 * i)));
        };
        put(reinterpret_cast<uintptr_t>(window), 8);
        code.push_back(0xBA);
        put(static_cast<uint32_t>(bar), 4);
        code.insert(code.end(), {0x49, 0xB8});
        put(reinterpret_cast<uintptr_t>(remote + InfoOffset), 8);
        code.insert(code.end(), {0x48, 0xB8});
        put(function, 8);
        code.insert(code.end(), {0xFF, 0xD0, 0x48, 0x83, 0xC4, 0x28, 0xC3});
        SIZE_T moved = 0;
        if (WriteProcessMemory(process, remote, code.data(), code.size(), &moved) &&
            WriteProcessMemory(process, remote + InfoOffset, &info, sizeof info, &moved)) {
            HANDLE thread = CreateRemoteThread(process, nullptr, 0,
                                               reinterpret_cast<LPTHREAD_START_ROUTINE>(remote), nullptr, 0, nullptr);
            DWORD answered = 0;
            if (thread && WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0 && GetExitCodeThread(thread, &answered) &&
                answered && ReadProcessMemory(process, remote + InfoOffset, &info, sizeof info, &moved)) {
                position = info.nPos;
                read = true;
            }
            if (thread)
                CloseHandle(thread);
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return read;
}

int ScrollBarOf(const std::string& name)
{
    if (name == "h")
        return SB_HORZ;
    if (name == "v")
        return SB_VERT;
    FailRun("a bar is h or v, not \"" + name + "\"");
}

// Called with the watch held: an allowed title, or one that begins with an allowed "TEXT*".
bool Allowed(const std::string& title)
{
    for (const std::string& a : Drive.allowed) {
        if (a == title)
            return true;
        if (!a.empty() && a.back() == '*' && title.compare(0, a.size() - 1, a, 0, a.size() - 1) == 0)
            return true;
    }
    return false;
}

// Every 250 ms: a dialog of TWMAIN's (other than the main window, the console and the allowed titles)
// shown longer than the limit fails the run.
DWORD WINAPI Watchdog(void*)
{
    std::map<HWND, DWORD> firstSeen;
    for (;;) {
        Sleep(250);
        if (!Drive.running || Ended()) {
            firstSeen.clear();
            continue;
        }
        const DWORD now = GetTickCount();
        HWND main = MainWindow();
        std::map<HWND, DWORD> seen;
        for (HWND top : TopWindowsOf(Drive.pi.dwProcessId, true)) {
            if (top == main || DriveClassOf(top) != DialogClassName)
                continue;
            const std::string title = WindowTitle(top);
            std::lock_guard<std::mutex> hold(Drive.watch);
            if (title == ConsoleTitle || Allowed(title))
                continue;
            const DWORD since = firstSeen.count(top) ? firstSeen[top] : now;
            seen[top] = since;
            if (now - since > Drive.watchLimitMs)
                FailRun("watchdog: the dialog \"" + title + "\" stayed open " + std::to_string((now - since) / 1000) +
                        " s");
        }
        firstSeen.swap(seen);
    }
}

// ${NAME} becomes the environment's value (empty when unset): the scripts' paths come from their runner.
std::string ExpandEnvironment(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const size_t close = line.compare(i, 2, "${") == 0 ? line.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += line[i];
            continue;
        }
        char value[2048] = {};
        GetEnvironmentVariableA(line.substr(i + 2, close - i - 2).c_str(), value, sizeof value);
        out += value;
        i = close;
    }
    return out;
}

Words SplitWords(const std::string& line)
{
    Words words;
    std::string word;
    bool quoted = false, inWord = false, escaped = false;
    for (char c : line) {
        if (escaped) {
            word += c;
            escaped = false;
            continue;
        }
        if (c == '\\') {
            escaped = inWord = true;
            continue;
        }
        if (c == '#' && !quoted && !inWord)
            break; // a comment
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::string JoinWords(const Words& words, size_t from)
{
    std::string text;
    for (size_t i = from; i < words.size(); ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

void NeedRunning(const std::string& step)
{
    if (Ended())
        FailRun(step + ": TWMAIN is not running");
}

HWND NeedMainWindow()
{
    HWND main = MainWindow();
    if (!main)
        FailRun("TWMAIN shows no main window");
    return main;
}

DWORD SecondsArgument(const Words& w, size_t index, DWORD fallback)
{
    return w.size() > index ? static_cast<DWORD>(std::atoi(w[index].c_str())) * 1000 : fallback;
}

// One step; the run ends (skipped) on need-main-frame without a frame.
void RunStep(const Words& w)
{
    const std::string& step = w[0];
    auto need = [&](size_t count) {
        if (w.size() < count + 1)
            FailRun(step + " needs " + std::to_string(count) + " argument(s)");
    };
    if (step == "start") {
        StartProgram(Words(w.begin() + 1, w.end()));
        if (!WaitIdle())
            FailRun("TWMAIN does not become idle");
    } else if (step == "idle") {
        if (!WaitIdle())
            FailRun("TWMAIN does not become idle");
    } else if (step == "need-main-frame") {
        NeedRunning(step);
        if (!IsMdiFrame(NeedMainWindow())) {
            std::printf("SKIPPED: TWMAIN's main window \"%s\" (%s) is no MDI frame yet\n",
                        WindowTitle(MainWindow()).c_str(), DriveClassOf(MainWindow()).c_str());
            TerminateProcess(Drive.pi.hProcess, 0);
            std::fflush(stdout);
            ExitProcess(DriveSkipped);
        }
    } else if (step == "console") {
        NeedRunning(step);
        EnterConsoleLine(JoinWords(w, 1));
    } else if (step == "read-console") {
        NeedRunning(step);
        HWND pane = nullptr;
        NeedConsole(pane);
        ReadConsoleAnswer(pane);
    } else if (step == "expect-console") {
        need(1);
        const std::string text = JoinWords(w, 1);
        if (Drive.lastAnswer.find(text) == std::string::npos)
            FailRun("the console answered \"" + Drive.lastAnswer + "\", not \"" + text + "\"");
    } else if (step == "command") {
        need(1);
        NeedRunning(step);
        Drive.knownChildren = DocumentWindows();
        PostMessageA(NeedMainWindow(), WM_COMMAND, MAKEWPARAM(std::atoi(w[1].c_str()), 0), 0);
        if (!WaitIdle())
            FailRun("TWMAIN does not become idle after command " + w[1]);
    } else if (step == "menu") {
        need(1);
        NeedRunning(step);
        ChooseMenu(Words(w.begin() + 1, w.end()));
    } else if (step == "main-size") {
        need(2);
        HWND main = NeedMainWindow();
        // The X window behind the main window, which Wine names in a property: without a window manager a
        // maximised frame's X window keeps its first size, and a search of the display by title also finds
        // windows that go while it runs.
        const auto xWindow = reinterpret_cast<uintptr_t>(GetPropA(main, "__wine_x11_whole_window"));
        if (!xWindow)
            FailRun("the main window has no X window to size");
        RunXdotool({"windowsize", std::to_string(xWindow), w[1], w[2]});
        if (!IdleOrEnded())
            FailRun("TWMAIN does not become idle");
    } else if (step == "windows") {
        NeedRunning(step);
        std::printf("%s", DescribeWindows(Drive.pi.dwProcessId).c_str());
    } else if (step == "wait-window") {
        need(1);
        if (!WaitTopWindow(w[1], SecondsArgument(w, 2, 60000)))
            FailRun("no window \"" + w[1] + "\" comes");
    } else if (step == "wait-dialog") {
        need(1);
        if (!WaitDialog(w[1], SecondsArgument(w, 2, 60000)))
            FailRun("no dialog \"" + w[1] + "\" comes");
    } else if (step == "key-if") {
        need(3);
        if (WaitDialog(w[1], SecondsArgument(w, 2, 0))) {
            Words keys{"key", "--delay", "50"};
            keys.insert(keys.end(), w.begin() + 3, w.end());
            RunXdotool(keys);
            // The keys may end the program (No to the save question on the way out).
            if (!IdleOrEnded())
                FailRun("TWMAIN does not become idle");
        } else {
            std::printf("  no dialog \"%s\": no keys\n", w[1].c_str());
        }
    } else if (step == "wait-new-window") {
        WaitNewDocumentWindow(SecondsArgument(w, 1, 60000));
    } else if (step == "no-window") {
        need(1);
        if (FindTopWindow(w[1]))
            FailRun("the window \"" + w[1] + "\" is shown");
    } else if (step == "expect-caption") {
        need(1);
        HWND shown = FindTopWindow(w[1]);
        if (!shown)
            FailRun("no window \"" + w[1] + "\" is shown");
        if ((GetWindowLongA(shown, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
            FailRun("the window \"" + w[1] + "\" has no caption bar to show its title in");
    } else if (step == "no-dialog") {
        NeedRunning(step);
        if (HWND shown = ShownDialog())
            FailRun("a dialog is shown: \"" + WindowTitle(shown) + "\"");
    } else if (step == "wait-quiet") {
        NeedRunning(step);
        // Quiet for a while: one dialog often follows another (a save after NC output, the printing status
        // after the print dialog).
        const DWORD limit = SecondsArgument(w, 1, 60000);
        const DWORD spell = w.size() > 2 ? static_cast<DWORD>(std::atoi(w[2].c_str())) : 1500;
        HWND shown = nullptr;
        for (DWORD waited = 0, quiet = 0; quiet < spell && waited < limit && !Ended(); waited += 50) {
            shown = ShownDialog();
            quiet = shown ? 0 : quiet + 50;
            Sleep(50);
        }
        if (shown)
            FailRun("the dialog \"" + WindowTitle(shown) + "\" stays");
        if (!WaitIdle())
            FailRun("TWMAIN does not become idle");
    } else if (step == "press-if") {
        need(3);
        const DWORD limit = SecondsArgument(w, 3, 0);
        for (DWORD waited = 0; waited <= limit && !Ended(); waited += 50) {
            if (FindTopWindow(w[1])) {
                PressNamedButton(w[1], w[2]);
                break;
            }
            Sleep(50);
        }
    } else if (step == "answer") {
        need(5);
        if ((w.size() - 3) % 3 != 0)
            FailRun("answer takes its questions as TITLE TEXT BUTTON, three words each");
        std::vector<Answer> answers;
        for (size_t i = 3; i + 2 < w.size(); i += 3)
            answers.push_back({w[i], w[i + 1], w[i + 2]});
        NeedRunning(step);
        AnswerQuestions(w[1], SecondsArgument(w, 2, 60000), answers);
    } else if (step == "title-to") {
        need(1);
        std::ofstream out(w[1], std::ios::binary);
        out << WindowTitle(NeedMainWindow()) << "\n";
        if (!out)
            FailRun("cannot write " + w[1]);
    } else if (step == "wait-gone") {
        need(1);
        const DWORD limit = SecondsArgument(w, 2, 60000);
        DWORD waited = 0;
        for (; waited < limit && !Ended() && FindTopWindow(w[1]); waited += 50)
            Sleep(50);
        if (waited >= limit)
            FailRun("the window \"" + w[1] + "\" stays");
    } else if (step == "press") {
        need(2);
        PressNamedButton(w[1], w[2]);
    } else if (step == "set-text") {
        need(3);
        HWND window = WaitTopWindow(w[1], 60000);
        HWND item = window ? GetDlgItem(window, std::atoi(w[2].c_str())) : nullptr;
        if (!item)
            FailRun("no item " + w[2] + " in \"" + w[1] + "\"");
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w[3].c_str()), SMTO_NORMAL, 5000, &ignored);
    } else if (step == "not-shown") {
        need(2);
        HWND window = WaitTopWindow(w[1], 60000);
        if (!window)
            FailRun("no window \"" + w[1] + "\"");
        for (HWND child : window ? DescendantsOf(window) : std::vector<HWND>())
            if (GetDlgCtrlID(child) == std::atoi(w[2].c_str()) && IsWindowVisible(child))
                FailRun("the item " + w[2] + " of \"" + w[1] + "\" is shown");
    } else if (step == "expect-list") {
        need(3);
        HWND window = WaitTopWindow(w[1], 60000);
        HWND list = nullptr;
        for (HWND child : window ? DescendantsOf(window) : std::vector<HWND>())
            if (GetDlgCtrlID(child) == std::atoi(w[2].c_str()) && IsWindowVisible(child))
                list = child;
        if (!list)
            FailRun("no list " + w[2] + " in \"" + w[1] + "\"");
        const std::string wanted = JoinWords(w, 3);
        std::string shown;
        bool found = false;
        for (const std::string& row : ListRows(list)) {
            shown += "\n  " + row;
            found = found || row.find(wanted) != std::string::npos;
        }
        std::printf("  rows:%s\n", shown.c_str());
        if (!found)
            FailRun("the list " + w[2] + " of \"" + w[1] + "\" has no row \"" + wanted + "\"");
    } else if (step == "file-dialog") {
        need(1);
        TypeIntoFileDialog(w[1]);
    } else if (step == "scroll-to" || step == "wait-scroll") {
        const bool waiting = step == "wait-scroll";
        need(waiting ? 4 : 3);
        const std::string where = waiting ? w[1] : w[2];
        HWND window = FindNamedWindow(where);
        if (!window)
            FailRun("no window \"" + where + "\"");
        const int bar = ScrollBarOf(waiting ? w[2] : w[3]);
        int position = 0;
        if (!waiting) {
            if (!RemoteScrollPosition(window, bar, position))
                FailRun("the scroll bar of \"" + where + "\" could not be read");
            SetEnvironmentVariableA(w[1].c_str(), std::to_string(position).c_str());
            std::printf("  %s = %d\n", w[1].c_str(), position);
        } else {
            const std::string& op = w[3];
            const int value = std::atoi(w[4].c_str());
            if (op != "above" && op != "below" && op != "at")
                FailRun("wait-scroll compares with above, below or at, not \"" + op + "\"");
            const DWORD limit = w.size() > 5 ? DWORD(std::atoi(w[5].c_str())) * 1000 : 10000;
            bool held = false;
            for (DWORD waited = 0; !held && waited <= limit && !Ended(); waited += 50) {
                if (!RemoteScrollPosition(window, bar, position))
                    FailRun("the scroll bar of \"" + where + "\" could not be read");
                held = op == "above" ? position > value : op == "below" ? position < value : position == value;
                if (!held)
                    Sleep(50);
            }
            std::printf("  position %d\n", position);
            if (!held)
                FailRun("the bar's position stayed at " + std::to_string(position) + ", not " + op + " " + w[4]);
        }
    } else if (step == "click") {
        need(3);
        RealPointer(w[1], std::atoi(w[2].c_str()), std::atoi(w[3].c_str()), true);
    } else if (step == "tab") {
        need(2);
        NeedRunning(step);
        ClickTab(w[1], JoinWords(w, 2));
    } else if (step == "click-row" || step == "right-click-row") {
        need(2);
        NeedRunning(step);
        ClickListRow(w[1], JoinWords(w, 2), step == "click-row" ? 1 : 3);
    } else if (step == "right-click") {
        need(3);
        RealPointer(w[1], std::atoi(w[2].c_str()), std::atoi(w[3].c_str()), true, 3);
    } else if (step == "popup") {
        need(1);
        NeedRunning(step);
        ChoosePopupItem(JoinWords(w, 1));
    } else if (step == "point") {
        need(3);
        RealPointer(w[1], std::atoi(w[2].c_str()), std::atoi(w[3].c_str()), false);
    } else if (step == "set") {
        need(2);
        SetEnvironmentVariableA(w[1].c_str(), JoinWords(w, 2).c_str());
    } else if (step == "type") {
        need(1);
        RunXdotool({"type", "--delay", "80", "--", JoinWords(w, 1)});
    } else if (step == "type-field") {
        need(1);
        NeedRunning(step);
        TypeIntoField(JoinWords(w, 1));
    } else if (step == "key") {
        need(1);
        Words keys{"key", "--delay", "50"};
        keys.insert(keys.end(), w.begin() + 1, w.end());
        RunXdotool(keys);
    } else if (step == "key-until") {
        need(3);
        NeedRunning(step);
        Words keys{"key", "--delay", "50"};
        keys.insert(keys.end(), w.begin() + 3, w.end());
        const DWORD limit = SecondsArgument(w, 2, 10000);
        const DWORD start = GetTickCount();
        for (int attempt = 0;; ++attempt) {
            if (attempt > 0 && Drive.clicked && IsWindow(Drive.clicked)) {
                std::printf("  no window \"%s\" yet: clicked and sent the keys again\n", w[1].c_str());
                POINT at = Drive.clickedAt;
                ClientToScreen(Drive.clicked, &at);
                RunXdotool(PointerTo(at, true, Drive.clickedButton));
                WaitIdle();
            }
            RunXdotool(keys);
            const DWORD spent = GetTickCount() - start;
            if (WaitTopWindow(w[1], std::min<DWORD>(3000, limit > spent ? limit - spent : 0)))
                break;
            if (GetTickCount() - start >= limit)
                FailRun("no window \"" + w[1] + "\" comes");
        }
    } else if (step == "xdotool") {
        need(1);
        RunXdotool(Words(w.begin() + 1, w.end()));
    } else if (step == "screenshot") {
        need(1);
        Screenshot(w[1]);
    } else if (step == "allow") {
        need(1);
        std::lock_guard<std::mutex> hold(Drive.watch);
        Drive.allowed.insert(JoinWords(w, 1));
    } else if (step == "watchdog") {
        need(1);
        std::lock_guard<std::mutex> hold(Drive.watch);
        Drive.watchLimitMs = SecondsArgument(w, 1, 30000);
    } else if (step == "close") {
        NeedRunning(step);
        HWND main = NeedMainWindow();
        // The plain start window knows no menu commands: it is closed as its caption button does.
        if (IsMdiFrame(main))
            PostMessageA(main, WM_COMMAND, MAKEWPARAM(CloseCommand, 0), 0);
        else
            PostMessageA(main, WM_CLOSE, 0, 0);
        const long expected = w.size() > 1 ? std::atol(w[1].c_str()) : 0;
        // A question on the way out (the job's save question) is answered with the button given.
        if (w.size() > 3)
            for (DWORD waited = 0; waited < 60000 && !Ended(); waited += 50) {
                if (FindTopWindow(w[2])) {
                    PressNamedButton(w[2], w[3]);
                    break;
                }
                Sleep(50);
            }
        const long code = AwaitExit(60000);
        if (code != expected)
            FailRun("TWMAIN ended with exit code " + std::to_string(code) + ", not " + std::to_string(expected));
        std::printf("  exit code %ld\n", code);
    } else if (step == "expect-exit") {
        need(1);
        if (!Drive.running)
            FailRun("expect-exit: TWMAIN was not started");
        const long code = AwaitExit(SecondsArgument(w, 2, 60000));
        if (code != std::atol(w[1].c_str()))
            FailRun("TWMAIN ended with exit code " + std::to_string(code) + ", not " + w[1]);
    } else if (step == "kill") {
        NeedRunning(step);
        if (AskShell("kill", {Drive.program}) != 0)
            FailRun("the shell side found no TWMAIN of this run to kill");
        AwaitExit(30000);
        std::printf("  killed\n");
    } else if (step == "add-user") {
        need(2);
        const unsigned rights = w.size() > 3 ? static_cast<unsigned>(std::strtoul(w[3].c_str(), nullptr, 0)) : RightsAll;
        if (!WriteFirstUser(Drive.folder, w[1].c_str(), w[2].c_str(), rights))
            FailRun("the user file cannot be written");
    } else if (step == "wait-file") {
        need(1);
        const DWORD limit = SecondsArgument(w, 2, 60000);
        DWORD waited = 0;
        for (; waited < limit && GetFileAttributesA(w[1].c_str()) == INVALID_FILE_ATTRIBUTES; waited += 100)
            Sleep(100);
        if (waited >= limit)
            FailRun("no file " + w[1] + " came");
    } else if (step == "sleep") {
        need(1);
        Sleep(static_cast<DWORD>(std::atoi(w[1].c_str())));
    } else if (step == "echo") {
        std::printf("  %s\n", JoinWords(w, 1).c_str());
    } else {
        FailRun("unknown step \"" + step + "\"");
    }
}

int RunScript(std::istream& script)
{
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        const Words w = SplitWords(ExpandEnvironment(line));
        if (w.empty())
            continue;
        std::printf("%d: %s\n", number, line.c_str());
        std::fflush(stdout);
        const DWORD began = GetTickCount();
        RunStep(w);
        // Where a drive spends its time shows in its log: the steps that waited long.
        if (const DWORD took = GetTickCount() - began; took >= 2000)
            std::printf("  (%.1f s)\n", took / 1000.0);
    }
    if (Drive.running) {
        std::printf("the script ended with TWMAIN still running: ended\n");
        TerminateProcess(Drive.pi.hProcess, 99);
        return 1;
    }
    std::printf("all steps held\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    Drive.program = FolderOfThisProgram() + "TWMAIN.exe";
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folder" && i + 1 < argc)
            Drive.folder = argv[++i];
        else if (a == "--program" && i + 1 < argc)
            Drive.program = argv[++i];
        else if (a == "--requests" && i + 1 < argc)
            Drive.requests = argv[++i];
        else
            scriptPath = a;
    }
    const size_t slash = scriptPath.find_last_of("/\\");
    std::string scriptName = scriptPath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = scriptName.rfind('.'); dot != std::string::npos)
        scriptName.erase(dot);
    if (!scriptName.empty())
        Drive.failurePicture += "-" + scriptName;
    std::ifstream script(scriptPath);
    if (Drive.folder.empty() || !script) {
        std::fprintf(stderr, "usage: brxdrive --folder INSTALLATION [--program TWMAIN.exe] [--requests FOLDER] SCRIPT\n");
        return 2;
    }
    CloseHandle(CreateThread(nullptr, 0, &Watchdog, nullptr, 0, nullptr));
    return RunScript(script);
}
