#include "controls/ShellModeWindow.h"

#include "controls/EditBox.h"
#include "controls/TextOutputWindow.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int PollMs = 100;
constexpr int LogNameLimit = 32;
constexpr int PrintChunk = 16 * 1024;

String currentFolder()
{
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return String(folder);
}

String temporaryFolder()
{
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    return String(folder);
}

bool interrupted()
{
    return GetAsyncKeyState(VK_CONTROL) < 0 && GetAsyncKeyState('C') < 0;
}

// Deletes the file when it is there; false when it is there and cannot be deleted (still being written).
bool clearFile(const String& path)
{
    return !FileExists(path.c_str()) || DeleteFileA(path.c_str());
}

// Waits in 100 ms steps, dispatching nothing, until done answers true or Ctrl+C is held; false when
// interrupted.
template <class Done> bool waitUntil(Done done)
{
    while (!done()) {
        if (interrupted())
            return false;
        Sleep(PollMs);
    }
    return true;
}

// The first word of a line (up to the first blank) and, in rest, what follows it without leading blanks.
String firstWord(const char* line, String* rest = nullptr)
{
    const char* p = line ? line : "";
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* end = p;
    while (*end && *end != ' ' && *end != '\t')
        ++end;
    String word;
    for (const char* c = p; c < end; ++c)
        word.appendChar(*c);
    if (rest) {
        while (*end == ' ' || *end == '\t')
            ++end;
        *rest = end;
    }
    return word;
}

Font* consoleFont()
{
    HDC screen = GetDC(nullptr);
    const int height = MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return Font::constructFromFace("Courier New", IntPoint(0, -height), FW_NORMAL);
}

} // namespace

ShellModeWindow::ShellModeWindow(Window* owner) : FormDialog(owner, ResourceRef(TemplateId), 1, 1)
{
    setOwner(owner);
    setFlags(DialogCentre);
    run(0);
}

ShellModeWindow::~ShellModeWindow()
{
    closing = true;
    if (shellMode) {
        if (Application* app = TheApp())
            app->leaveShellMode();
    }
    if (Application* app = TheApp(); app && app->console == this)
        app->console = nullptr;
    history.deleteAllObjects();
}

int ShellModeWindow::onInit(WindowMessage&)
{
    HWND h = handle();
    const IntRect place = DialogItemRect(h, ItemOutputPlace);
    ShowWindow(GetDlgItem(h, ItemOutputPlace), SW_HIDE);
    output = new TextOutputWindow(this, LayoutRule::constructWithRect(place), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  OutputLines);
    output->setTextColour(Colour(255, 255, 255), false);
    output->setBackColour(Colour(0, 0, 0), false);
    output->setHighlightColour(Colour(255, 255, 0), false);
    output->setFrameWidth(2, false);
    if (Font* font = consoleFont())
        output->setFont(font);
    input = new EditBox(this, ItemInput, &inputText);
    input->addHandler(this, &ShellModeWindow::onInputKey, WM_KEYDOWN);
    layOut();
    return 0;
}

void ShellModeWindow::layOut()
{
    HWND h = handle();
    if (!h || !output || !input)
        return;
    RECT client{};
    GetClientRect(h, &client);
    const IntPair margin = IntPair(4, 4).inPixels();
    const IntRect line = DialogItemRect(h, ItemInput);
    const IntRect button = DialogItemRect(h, IDOK);
    const int lineHeight = line.height();
    const int top = client.bottom - margin.y - lineHeight;
    const int buttonLeft = client.right - margin.x - button.width();
    MoveWindow(GetDlgItem(h, IDOK), buttonLeft, top, button.width(), lineHeight, TRUE);
    MoveWindow(input->handle(), margin.x, top, std::max(0, buttonLeft - margin.x - margin.x / 2), lineHeight, TRUE);
    output->setRect(IntRect(margin.x, margin.y, client.right - margin.x, std::max(margin.y, top - margin.y)), true);
}

int ShellModeWindow::onSize(WindowMessage&)
{
    layOut();
    return 0;
}

int ShellModeWindow::onClose(WindowMessage&)
{
    if (closing)
        return 0;
    show(SW_HIDE);
    return 1;
}

int ShellModeWindow::validate()
{
    onEnter();
    return 1;
}

int ShellModeWindow::onCancel()
{
    return 1;
}

void ShellModeWindow::toggle()
{
    if (isVisible()) {
        show(SW_HIDE);
        return;
    }
    show(SW_SHOW);
    if (input)
        input->setFocus();
}

const String& ShellModeWindow::historyEntry(int index) const
{
    static const String none;
    const String* entry = history.at(index);
    return entry ? *entry : none;
}

void ShellModeWindow::showHistory(int index)
{
    historyIndex = index;
    if (input)
        input->setText(historyEntry(index).c_str());
}

int ShellModeWindow::onInputKey(WindowMessage& m)
{
    const int count = history.count();
    switch (m.wParam) {
    case VK_UP:
        if (historyIndex > 0 && historyIndex <= count) {
            showHistory(historyIndex - 1);
            return 1;
        }
        return 0;
    case VK_DOWN:
        if (historyIndex >= 0 && historyIndex < count - 1) {
            showHistory(historyIndex + 1);
            return 1;
        }
        if (historyIndex == count - 1 && count > 0) {
            historyIndex = count;
            input->setText("");
            return 1;
        }
        return 0;
    case VK_PRIOR:
    case VK_NEXT:
        if (output)
            SendMessageA(output->handle(), WM_VSCROLL, m.wParam == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
        return 1;
    case VK_RETURN:
        onEnter();
        return 1;
    case VK_ESCAPE:
        input->setText("");
        historyIndex = count;
        return 1;
    default:
        return 0;
    }
}

void ShellModeWindow::onEnter()
{
    if (!input)
        return;
    input->save();
    String line(inputText);

    if (history.count() == 0 || !history.at(history.count() - 1)->equals(line)) {
        history.insertAt(new String(line));
        if (history.count() > HistoryLimit)
            history.removeAt(0, true);
    }
    historyIndex = history.count();

    const String word = firstWord(line.c_str());
    Application* app = TheApp();
    if (word.equalsNoCase("shell") && !shellMode) {
        shellMode = true;
        if (app)
            app->enterShellMode();
        runCommand(nullptr);
    } else if (word.equalsNoCase("exit")) {
        if (shellMode) {
            print("\nExiting Shell Mode...");
            shellMode = false;
            if (app)
                app->leaveShellMode();
        } else {
            print("\nNot in Shell Mode!");
        }
    } else if (shellMode) {
        runCommand(line.c_str());
    } else {
        ConsoleLine record;
        record.console = this;
        record.text = line;
        if (Window* target = owner(); target && target->handle())
            SendMessageA(target->handle(), MsgConsoleCommand, 0, reinterpret_cast<LPARAM>(&record));
        if (!record.handled)
            ConsolePrintf(this, "\nUnknown Command \"%s\"", line.c_str());
    }

    input->setText("");
    input->setFocus();
}

void ShellModeWindow::print(const char* text)
{
    if (output && text)
        output->append(text);
}

void ShellModeWindow::runCommand(const char* text)
{
    String folder = currentFolder();
    if (!text) {
        ConsolePrintf(this, "\nEntering Shell Mode (Use Ctrl+C to interrupt commands)\n%s>", folder.c_str());
        return;
    }
    print(text);
    String line(text);
    line.trim(0);
    String rest;
    if (firstWord(line.c_str(), &rest).equalsNoCase("cd")) {
        rest.trim(0);
        String target = changedFolder(folder.c_str(), rest.c_str());
        if (target.isEmpty() || !SetCurrentDirectoryA(target.c_str()))
            ConsolePrintf(this, "\nBad path [%s]", target.isEmpty() ? rest.c_str() : target.c_str());
    } else if (!line.isEmpty()) {
        runThroughInterpreter(line.c_str());
    }
    ConsolePrintf(this, "\n%s>", currentFolder().c_str());
}

void ShellModeWindow::runThroughInterpreter(const char* line)
{
    const String temp = temporaryFolder();
    // A log still held by an earlier command (of this or another instance) is left to it.
    String log = temp.plus("doslog.log");
    for (int n = 2; !clearFile(log); ++n) {
        if (n > LogNameLimit) {
            print("\nToo many commands running. Please close some first.");
            return;
        }
        log.format("%sdoslog%i.log", temp.c_str(), n);
    }
    const String flag = temp.plus("dosflag.log");
    const String batch = temp.plus("doscom.bat");
    clearFile(flag);

    String script = batchLine(line);
    script.append(" > \"");
    script.appendString(log);
    script.append("\"\r\necho finished > \"");
    script.appendString(flag);
    script.append("\"\r\n");
    bool started = false;
    {
        File file(batch.c_str());
        if (file.openReplacing(FileWrite) && file.writeText(script) && file.commit())
            started = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", batch.c_str(), nullptr,
                                                                currentFolder().c_str(), SW_SHOWMINNOACTIVE)) > 32;
    }

    bool finished = started && waitUntil([&] { return FileExists(flag.c_str()); }) &&
                    waitUntil([&] { return DeleteFileA(batch.c_str()) || !FileExists(batch.c_str()); });
    DeleteFileA(flag.c_str());

    File output(log.c_str());
    if (started && output.open(FileRead)) {
        // As text, never as a format, in chunks of many lines: the pane keeps only its newest lines, and a
        // command that wrote a great deal must not repaint it once per line.
        String text;
        String chunk;
        for (;;) {
            const int more = output.readLine(text);
            if (!more && text.isEmpty())
                break;
            chunk.appendChar('\n');
            chunk.appendString(text);
            if (chunk.length() >= PrintChunk) {
                print(chunk.c_str());
                chunk = "";
            }
            if (!more)
                break;
        }
        print(chunk.c_str());
        output.close();
    } else if (finished || !started) {
        print("\nBad command or file name");
    }
    DeleteFileA(log.c_str());
}

String ShellModeWindow::changedFolder(const char* folder, const char* argument)
{
    String path(folder ? folder : "");
    for (int i = 1; i <= path.length(); ++i)
        if (*path.at(i) == '\\')
            *path.at(i) = '/';
    if (path.isEmpty() || path.lastChar() != '/')
        path.appendChar('/');
    String rest(argument ? argument : "");
    rest.trim(0);
    for (int i = 1; i <= rest.length(); ++i)
        if (*rest.at(i) == '\\')
            *rest.at(i) = '/';

    if (rest.firstChar() == '.') {
        int dots = 0;
        while (dots < rest.length() && *rest.at(dots + 1) == '.')
            ++dots;
        rest = String(rest.c_str() + dots);
        // Each dot after the first is a folder up; the root stays the root.
        for (int up = 1; up < dots; ++up) {
            int cut = path.length() - 1;
            while (cut > 0 && *path.at(cut) != '/')
                --cut;
            if (cut <= 0)
                break;
            path.dropRight(path.length() - cut);
        }
        if (rest.firstChar() == '/')
            rest = String(rest.c_str() + 1);
    }
    const bool replaces = rest.firstChar() == '/' || (rest.length() >= 2 && *rest.at(2) == ':');
    if (replaces) {
        path = rest;
    } else if (!rest.isEmpty()) {
        path.appendString(rest);
        if (path.lastChar() != '/')
            path.appendChar('/');
    }
    for (int i = 1; i <= path.length(); ++i)
        if (*path.at(i) == '/')
            *path.at(i) = '\\';
    return path;
}

String ShellModeWindow::batchLine(const char* line)
{
    String out;
    for (const char* p = line ? line : ""; *p; ++p) {
        if (*p != '%') {
            out.appendChar(*p);
            continue;
        }
        // %NAME%: a variable the interpreter expands, as it does for a typed line.
        const char* close = p + 1;
        while (*close && *close != '%' && *close != ' ' && *close != '\t')
            ++close;
        const bool reference = *close == '%' && close > p + 1 && !(p[1] >= '0' && p[1] <= '9');
        if (reference) {
            for (; p < close; ++p)
                out.appendChar(*p);
            out.appendChar('%');
        } else {
            out.append("%%");
        }
    }
    return out;
}

void ConsolePrintf(Window* window, const char* format, ...)
{
    if (!window || !format)
        return;
    TextOutputWindow* pane = nullptr;
    if (auto* console = dynamic_cast<ShellModeWindow*>(window))
        pane = console->outputPane();
    else if (window->kind() == KindTextOutput)
        pane = static_cast<TextOutputWindow*>(window);
    if (!pane)
        return;
    va_list args;
    va_start(args, format);
    pane->printV(format, args);
    va_end(args);
}

void InstallConsoleHooks()
{
    ConsoleHooks& hooks = TheConsoleHooks();
    hooks.create = [](Window* owner) -> Window* { return new ShellModeWindow(owner); };
    hooks.toggle = [](Window* console) {
        if (auto* shell = dynamic_cast<ShellModeWindow*>(console))
            shell->toggle();
    };
    hooks.print = [](Window* console, const char* text) {
        if (auto* shell = dynamic_cast<ShellModeWindow*>(console))
            shell->print(text);
    };
}
