/*
 * Turns a request for a box into an answer by one of three routes: a system message box, the
 * four-button QueryBox for to-all questions, or an automatic answer written out as text. Calls
 * from other threads are first handed to the interface thread, then NobodyAnswers decides whether
 * a window may appear, and the outcome lands in the caller's MessageAnswer. The foundation's hooks
 * end in ShowMessageBox too, so they follow the same routes. The unattended state and its capture
 * text are shared by the whole program.
 */
#include "framework/MessageBox.h"

#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

// -1 until first asked: then console programs (nobody clicks there) count as unattended.
int unattendedState = -1;
String* unattendedCapture = nullptr; // not owned

// Reads the subsystem field from the headers of the running program, which are mapped at its
// module handle. A null module name means the process's executable, even when this code sits in a
// DLL.
bool isConsoleProgram()
{
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
    if (!base)
        return false;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

// An entry that is missing or empty falls back to the English text, so an incomplete dictionary
// does not leave a caption or button blank.
const char* dictionaryText(int number, const char* english)
{
    const char* text = TheDictionary().text(number);
    return text && *text ? text : english;
}

void writeAnswered(const char* caption, const char* text, int answer)
{
    WriteAnsweredMessage(caption, text, AutomaticAnswerLabel(answer));
}

void showInfoText(MessageAnswer& result, const char* text)
{
    if (!OnInterfaceThread()) {
        // The lambda refers to result and to this frame, so the call has to last until the
        // interface thread has run it. The second pass then takes the path below.
        RunOnInterfaceThread([&] { showInfoText(result, text); });
        return;
    }
    const char* caption = dictionaryText(1041, "Information");
    result.answer = IDYES;
    result.toAll = 0;
    if (NobodyAnswers()) {
        result.answer = IDOK;
        writeAnswered(caption, text, IDOK);
        return;
    }
    HWND ownerHandle = DialogOwnerHandle(static_cast<HWND>(nullptr));
    ModalScope scope(ownerHandle);
    result.answer = MessageBoxExA(ownerHandle, text, caption, MB_ICONINFORMATION, 0);
}

int hookMessage(const char* text, const char* caption, unsigned type)
{
    MessageAnswer result;
    ShowMessageBox(result, nullptr, text, caption, type, 0);
    return result.answer;
}

int hookMessageToAll(const char* text, const char* caption, unsigned type, int* toAll)
{
    MessageAnswer result;
    ShowMessageBox(result, nullptr, text, caption, type, 1);
    if (toAll)
        *toAll = result.toAll;
    return result.answer;
}

} // namespace

bool NobodyAnswers()
{
    Application* app = TheApp();
    return (app && app->inShellMode()) || IsUnattended();
}

void WriteAnsweredMessage(const char* caption, const char* text, const char* label)
{
    // Shell Mode is tested first, so its console gets the text even while a capture is set.
    if (Application* app = TheApp(); app && app->inShellMode()) {
        // The box's text, already formatted and bounded, goes out as it stands.
        app->consolePrintf("\n%s: ", caption);
        app->consolePrint(text);
        app->consolePrintf(" (%s)", label);
        return;
    }
    if (unattendedCapture) {
        unattendedCapture->appendFormat("\n%s: %s (%s)", caption, text, label);
        return;
    }
    std::fprintf(stderr, "%s: %s (%s)\n", caption, text, label);
}

int AutomaticAnswer(unsigned type)
{
    // The mask drops the icon and default-button flags: MB_YESNO | MB_ICONQUESTION is 0x24, which
    // leaves 4 and answers IDYES.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

const char* AutomaticAnswerLabel(int answer)
{
    switch (answer) {
    case IDYES: return dictionaryText(66, "Yes");
    case IDNO: return dictionaryText(65, "No");
    case IDCANCEL: return dictionaryText(48, "Cancel");
    case IDABORT: return "Abort";
    default: return dictionaryText(47, "OK");
    }
}

bool SetUnattended(bool on, String* capture)
{
    // Asked before the new state is stored, since a first call still has to resolve -1 into 0 or
    // 1. Passing the result back later restores the state, but not an earlier capture, which is
    // replaced here.
    const bool previous = IsUnattended();
    unattendedState = on ? 1 : 0;
    // The text must outlive the unattended run, because later messages are appended through this
    // pointer. Switching off drops it.
    unattendedCapture = on ? capture : nullptr;
    return previous;
}

bool IsUnattended()
{
    if (unattendedState < 0)
        unattendedState = isConsoleProgram() ? 1 : 0;
    return unattendedState == 1;
}

void InstallMessageHooks()
{
    FoundationHooks& hooks = TheFoundationHooks();
    hooks.message = &hookMessage;
    hooks.messageToAll = &hookMessageToAll;
}

void RemoveMessageHooks()
{
    FoundationHooks& hooks = TheFoundationHooks();
    // Each hook is cleared only while it still points to this file's function, so one that has
    // been replaced since stays in place.
    if (hooks.message == &hookMessage)
        hooks.message = nullptr;
    if (hooks.messageToAll == &hookMessageToAll)
        hooks.messageToAll = nullptr;
}

void ShowMessageBox(MessageAnswer& result, Window* owner, const char* text, const char* caption, unsigned type,
                    int withToAll)
{
    // A worker's box is shown by the user-interface thread, over the window the user works in there.
    if (!OnInterfaceThread()) {
        RunOnInterfaceThread([&] { ShowMessageBox(result, owner, text, caption, type, withToAll); });
        return;
    }
    result.answer = IDYES;
    result.toAll = 0;
    if (!text)
        text = "";
    if (!caption)
        caption = "";

    if (NobodyAnswers()) {
        result.answer = AutomaticAnswer(type);
        writeAnswered(caption, text, result.answer);
        // An unattended to-all question is answered once for all the objects it is about.
        Application* app = TheApp();
        // In Shell Mode toAll stays 0, which leaves later questions to be answered one by one.
        if (withToAll && !(app && app->inShellMode()))
            result.toAll = 1;
        return;
    }

    Application* app = TheApp();
    Window* ownerObject = owner ? owner : (app ? app->mainWindow : nullptr);

    if (withToAll) {
        // The query box reports IDYES or IDNO whichever button set type names.
        QueryBox box(ownerObject, text, caption, type);
        box.run(1);
        result.answer = box.answer;
        result.toAll = box.toAll;
        return;
    }

    HWND ownerHandle = DialogOwnerHandle(ownerObject);
    // Lives until the function returns, so it spans the whole time the box is open.
    ModalScope scope(ownerHandle);
    result.answer = MessageBoxExA(ownerHandle, text, caption, type, 0);
}

void ShowInfoMessage(MessageAnswer& result, const char* format, ...)
{
    // Formatted on the calling thread, before any hand-over, while the argument list is still
    // valid. A null format gives an empty notice.
    char text[1024];
    text[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
    }
    showInfoText(result, text);
}

// ---- QueryBox

QueryBox::QueryBox(Window* owner, const char* message, const char* title, unsigned boxType)
    : Dialog(owner, ResourceRef(TemplateId), 1, 1), text(message), caption(title), type(boxType)
{
}

QueryBox::~QueryBox()
{
    delete textFont;
    delete icon;
}

void QueryBox::setButtonText(int itemId, int messageNumber, const char* english)
{
    SetDlgItemTextA(handle(), itemId, dictionaryText(messageNumber, english));
}

int QueryBox::onInit(WindowMessage&)
{
    HWND h = handle();
    setText(caption.c_str());

    LogFont messageFont;
    SystemLogFont(messageFont, SystemFontMessage);
    // With an empty face name the text keeps the template's font. WM_SETFONT passes the handle
    // without ownership, so textFont has to stay alive while the control uses it and is deleted in
    // the destructor.
    if (messageFont.lfFaceName[0]) {
        textFont = new Font(messageFont);
        SendDlgItemMessageA(h, ItemText, WM_SETFONT, reinterpret_cast<WPARAM>(textFont->hfont()), FALSE);
    }
    SetDlgItemTextA(h, ItemText, text.c_str());

    icon = Icon::constructSystem(static_cast<int>(type & MB_ICONMASK), true);
    if (icon->hicon())
        SendDlgItemMessageA(h, ItemIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon->hicon()), 0);

    yesToAllItem = new DialogItem(this, ItemYesToAll);
    noItem = new DialogItem(this, ItemNo);

    // The labels must agree with what the handlers record: IDCANCEL refuses for all objects
    // (onCancel), while ItemNo refuses for this one (onMessage).
    if (type & 1) {
        setButtonText(ItemYesToAll, 3910, "OK to All");
        setButtonText(IDOK, 47, "OK");
        setButtonText(IDCANCEL, 3911, "Cancel All");
        setButtonText(ItemNo, 48, "Cancel");
    } else if (type & 4) {
        setButtonText(ItemYesToAll, 3817, "Yes to All");
        setButtonText(IDOK, 66, "Yes");
        setButtonText(IDCANCEL, 3912, "No to All");
        setButtonText(ItemNo, 65, "No");
    }

    // One table serves all four buttons, so that no mnemonic is given twice. Buttons earlier in
    // the order choose first.
    bool used[36] = {};
    const int order[4] = {ItemYesToAll, IDOK, IDCANCEL, ItemNo};
    for (int itemId : order) {
        char buffer[256] = {};
        GetDlgItemTextA(h, itemId, buffer, sizeof(buffer));
        String label(buffer);
        if (!Dictionary::assignMnemonic(label, used))
            continue;
        SetDlgItemTextA(h, itemId, label.c_str());
        const int at = label.findChar('&');
        if (at > 0 && at < label.length())
            addCharKeyCommand(itemId, *label.at(at + 1), 0);
    }

    centre(true);
    return 1;
}

// The single Yes: toAll keeps its initial 0.
int QueryBox::validate()
{
    answer = IDYES;
    return 0;
}

int QueryBox::onCancel()
{
    answer = IDNO;
    toAll = 1;
    return 0;
}

int QueryBox::onMessage(WindowMessage& m)
{
    // The high word is 0 for a button click and 1 for an accelerator, so both reach the two extra
    // buttons. Other control notifications go on to Dialog.
    if (m.message == WM_COMMAND && HIWORD(m.wParam) <= 1) {
        const int id = LOWORD(m.wParam);
        if (id == ItemNo || id == ItemYesToAll) {
            answer = id == ItemNo ? IDNO : IDYES;
            toAll = id == ItemYesToAll ? 1 : 0;
            close();
            return 1;
        }
    }
    return Dialog::onMessage(m);
}
