/*
 * Puts the converter's dialogs on the screen and turns their controls into checked values for the
 * callers. One window procedure, shared through the base class, finds the object behind a window
 * and passes commands, closing and other messages to its virtual handlers; a dialog fills its
 * controls from its members on init and takes typed text back once OK has passed the checks.
 * Message boxes and pickers go through one table of functions. The progress dialog runs the
 * conversion on a worker thread, which reports by messages sent to the window and opens the
 * conflict dialog on its own thread.
 */
#include "programs/transcoda/ConverterDialogs.h"

#include "framework/WideText.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace transcoda {

std::wstring Text(int id)
{
    const wchar_t* resource = nullptr;
    // Length 0 hands back a pointer into the resource itself, so no text is ever cut.
    const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                   reinterpret_cast<LPWSTR>(&resource), 0);
    // A string in the resource has no closing zero, so it must be copied by its length. An unknown
    // id gives an empty text.
    return length > 0 && resource ? std::wstring(resource, static_cast<std::size_t>(length)) : std::wstring();
}

namespace {

int SystemMessageBox(HWND owner, const std::wstring& text, UINT flags)
{
    return MessageBoxW(owner, text.c_str(), Text(IDS_CAPTION).c_str(), flags);
}

bool SystemBrowseFolder(HWND owner, const std::wstring& prompt, std::wstring& folder)
{
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = prompt.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen)
        return false;
    wchar_t path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(chosen, path) != FALSE;
    // The shell hands over ownership of the ID list, so it is freed whether or not it could be
    // turned into a path.
    CoTaskMemFree(chosen);
    if (ok)
        folder = path;
    return ok;
}

bool SystemChooseFiles(HWND owner, const std::wstring& filter, std::vector<std::wstring>& files)
{
    // The dialog wants its filter parts ended by zeros, with an empty part last. "Text|*.txt|"
    // becomes "Text", zero, "*.txt", zero, and the string's own closing zero ends the list.
    std::wstring pattern = filter;
    for (wchar_t& c : pattern)
        if (c == L'|')
            c = L'\0';
    std::vector<wchar_t> names(65535, L'\0');
    OPENFILENAMEW info{};
    info.lStructSize = sizeof info;
    info.hwndOwner = owner;
    info.lpstrFilter = pattern.c_str();
    info.lpstrFile = names.data();
    info.nMaxFile = static_cast<DWORD>(names.size());
    info.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&info))
        return false;
    // One file: its full path. Several: the folder, then each name, each ended by a zero.
    const std::wstring first = names.data();
    // With one file a second zero follows at once. With several, the buffer holds "C:\in",
    // "a.txt", "b.txt" and an empty entry, so the loop joins both names to the folder and stops
    // there.
    const wchar_t* next = names.data() + first.size() + 1;
    if (!*next) {
        files.push_back(first);
        return true;
    }
    for (; *next; next += wcslen(next) + 1)
        files.push_back(JoinPath(first, next));
    return true;
}

void SystemShellOpen(const std::wstring& path)
{
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

// The table is handed out by reference, so replacing an entry changes it for every later caller.
// The worker thread reads it too, in confirmCancel; exchange entries only while no run is going
// on.
ConverterPrompts& Prompts()
{
    static ConverterPrompts prompts{SystemMessageBox, SystemBrowseFolder, SystemChooseFiles, SystemShellOpen};
    return prompts;
}

// ---- ConverterDialog

ConverterDialog::~ConverterDialog()
{
    // A modal window is already gone when run returns, but end leaves its old handle in hwnd; the
    // modeless test keeps that handle from being used again.
    if (hwnd && modeless)
        DestroyWindow(hwnd);
}

INT_PTR ConverterDialog::run(HWND owner)
{
    modeless = false;
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, procedure,
                           reinterpret_cast<LPARAM>(this));
}

HWND ConverterDialog::open(HWND owner)
{
    modeless = true;
    CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, procedure,
                       reinterpret_cast<LPARAM>(this));
    // The procedure stored hwnd during WM_INITDIALOG, inside the create call. It is null here if
    // creation failed or if onInit already ended the dialog.
    if (hwnd)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

std::wstring ConverterDialog::itemText(int id) const
{
    return WindowTextWide(item(id));
}

void ConverterDialog::setItemText(int id, const std::wstring& text)
{
    SetDlgItemTextW(hwnd, id, text.c_str());
}

bool ConverterDialog::isChecked(int id) const
{
    return IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
}

bool ConverterDialog::onCommand(int id, int)
{
    // A refused OK still counts as handled; the dialog simply stays open. Overrides pass on the
    // ids they don't handle, so OK and Cancel arrive here.
    if (id == IDOK) {
        if (onOk())
            end(IDOK);
        return true;
    }
    if (id == IDCANCEL) {
        onCancel();
        return true;
    }
    return false;
}

INT_PTR ConverterDialog::onMessage(UINT, WPARAM, LPARAM)
{
    return FALSE;
}

void ConverterDialog::end(INT_PTR value)
{
    endResult = value;
    if (!modeless) {
        EndDialog(hwnd, value);
        return;
    }
    // DestroyWindow sends messages before it returns. With hwnd cleared first, the procedure
    // ignores them and the destructor does not destroy the window a second time.
    HWND gone = hwnd;
    hwnd = nullptr;
    DestroyWindow(gone);
}

// The result is false in every case, so that a check can show its message, set the focus and
// refuse in one return statement.
bool ConverterDialog::refuse(const std::wstring& text, int focusItem)
{
    Prompts().messageBox(hwnd, text, MB_OK | MB_ICONSTOP);
    SetFocus(item(focusItem));
    return false;
}

bool ConverterDialog::checkSeparator(const std::wstring& typed, int itemId)
{
    if (typed.empty())
        return refuse(Text(IDS_SEPARATOR_EMPTY), itemId);
    if (HasForbiddenCharacter(typed))
        return refuse(Text(IDS_SEPARATOR_CHARACTERS), itemId);
    return true;
}

void ConverterDialog::browseInto(int itemId)
{
    std::wstring folder;
    if (Prompts().browseFolder(hwnd, Text(IDS_BROWSE_STORAGE), folder))
        setItemText(itemId, folder);
}

INT_PTR CALLBACK ConverterDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<ConverterDialog*>(lParam);
        // The object and its handle must be in place before onInit: filling the controls there can
        // send WM_COMMAND back through this procedure.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->hwnd = window;
        self->onInit();
        return TRUE;
    }
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, when no object is stored yet;
    // they get the default handling.
    auto* self = reinterpret_cast<ConverterDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self || self->hwnd != window)
        return FALSE;
    if (message == WM_COMMAND)
        return self->onCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    if (message == WM_CLOSE) {
        self->onCancel();
        return TRUE;
    }
    return self->onMessage(message, wParam, lParam);
}

// Overwrites path even when the check fails. Callers therefore pass a local string and copy it to
// their member only after true.
bool ValidatePathItem(ConverterDialog& dialog, int itemId, std::wstring& path)
{
    path = dialog.itemText(itemId);
    ConverterPrompts& prompts = Prompts();
    PathQuestions questions;
    questions.createMissing = [&](const std::wstring& missing) {
        return prompts.messageBox(dialog.handle(), missing + Text(IDS_CREATE_FOLDER), MB_YESNO | MB_ICONEXCLAMATION) ==
               IDYES;
    };
    const PathCheck check = CheckStoragePath(path, questions);
    int message = 0;
    switch (check) {
    case PathCheck::Accepted:
        return true;
    case PathCheck::Empty:
        message = IDS_PATH_EMPTY;
        break;
    case PathCheck::NotFullPath:
        message = IDS_NOT_FULL_PATH;
        break;
    case PathCheck::CreateFailed:
        prompts.messageBox(dialog.handle(), path + Text(IDS_FOLDER_FAILED), MB_OK | MB_ICONSTOP);
        break;
    // The user has just answered No to the question above, so no further message follows; only the
    // focus goes back to the field.
    case PathCheck::CreateDeclined:
        break;
    }
    if (message)
        prompts.messageBox(dialog.handle(), Text(message), MB_OK | MB_ICONSTOP);
    SetFocus(dialog.item(itemId));
    return false;
}

// ---- OptionsDialog

namespace {
// The two arrays belong together by index and must be changed together. The order is not that of
// the enum's values: the first radio is Ask, which has the value 1.
const int PolicyRadios[] = {IDC_FIRST_RADIO, IDC_SECOND_RADIO, IDC_SKIP_RADIO, IDC_RENAME_RADIO};
const ConflictPolicy RadioPolicies[] = {ConflictPolicy::Ask, ConflictPolicy::Overwrite, ConflictPolicy::Skip,
                                        ConflictPolicy::AutoRename};
} // namespace

void OptionsDialog::onInit()
{
    // EM_LIMITTEXT restricts typing only. Text put in by setItemText, such as a stored value or a
    // chosen folder, is not cut.
    SendMessageW(item(IDC_FIRST_EDIT), EM_LIMITTEXT, 1, 0);
    SendMessageW(item(IDC_SECOND_EDIT), EM_LIMITTEXT, 256, 0);
    SendMessageW(item(IDC_TYPES_EDIT), EM_LIMITTEXT, 256, 0);
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(hwnd, PolicyRadios[i], RadioPolicies[i] == policy ? BST_CHECKED : BST_UNCHECKED);
    setItemText(IDC_FIRST_EDIT, separator);
    setItemText(IDC_SECOND_EDIT, defaultPath);
    setItemText(IDC_TYPES_EDIT, types);
    enableSeparator();
}

void OptionsDialog::enableSeparator()
{
    const bool rename = isChecked(IDC_RENAME_RADIO);
    EnableWindow(item(IDC_FIRST_EDIT), rename);
    EnableWindow(item(IDC_SEPARATOR_LABEL), rename);
}

bool OptionsDialog::onCommand(int id, int code)
{
    // This needs the radio ids to lie in one range, from IDC_FIRST_RADIO to IDC_RENAME_RADIO, with
    // no other control's id between them.
    if (id >= IDC_FIRST_RADIO && id <= IDC_RENAME_RADIO) {
        enableSeparator();
        return true;
    }
    if (id == IDC_BROWSE) {
        browseInto(IDC_SECOND_EDIT);
        return true;
    }
    return ConverterDialog::onCommand(id, code);
}

bool OptionsDialog::onOk()
{
    // With no radio checked the old policy stays. Counting down lets the first checked radio in
    // the array win.
    ConflictPolicy chosen = policy;
    for (int i = 3; i >= 0; --i)
        if (isChecked(PolicyRadios[i]))
            chosen = RadioPolicies[i];
    const std::wstring typedSeparator = itemText(IDC_FIRST_EDIT);
    // The separator is checked only where it will be used. Under another policy it is stored as
    // typed, even empty.
    if (chosen == ConflictPolicy::AutoRename && !checkSeparator(typedSeparator, IDC_FIRST_EDIT))
        return false;
    std::wstring path;
    if (!ValidatePathItem(*this, IDC_SECOND_EDIT, path))
        return false;
    const std::wstring typedTypes = TrimSpaces(itemText(IDC_TYPES_EDIT));
    if (HasForbiddenCharacter(typedTypes))
        return refuse(Text(IDS_TYPE_CHARACTERS), IDC_TYPES_EDIT);
    // Members change only after the last check, so a refused OK followed by Cancel leaves the old
    // settings whole.
    policy = chosen;
    separator = typedSeparator;
    defaultPath = path;
    types = typedTypes;
    setItemText(IDC_SECOND_EDIT, defaultPath);
    setItemText(IDC_TYPES_EDIT, types);
    return true;
}

// ---- StoragePathDialog

void StoragePathDialog::onInit()
{
    SendMessageW(item(IDC_STORAGE_EDIT), EM_LIMITTEXT, 256, 0);
    setItemText(IDC_STORAGE_EDIT, path);
}

bool StoragePathDialog::onCommand(int id, int code)
{
    if (id == IDC_BROWSE) {
        browseInto(IDC_STORAGE_EDIT);
        return true;
    }
    return ConverterDialog::onCommand(id, code);
}

bool StoragePathDialog::onOk()
{
    std::wstring checked;
    if (!ValidatePathItem(*this, IDC_STORAGE_EDIT, checked))
        return false;
    path = checked;
    setItemText(IDC_STORAGE_EDIT, path);
    return true;
}

// ---- TargetNameDialog

void TargetNameDialog::onInit()
{
    SendMessageW(item(IDC_FIRST_EDIT), EM_LIMITTEXT, 256, 0);
    SendMessageW(item(IDC_SECOND_EDIT), EM_LIMITTEXT, 1, 0);
    setItemText(IDC_FIRST_EDIT, name);
    setItemText(IDC_SECOND_EDIT, separator);
    CheckRadioButton(hwnd, IDC_FIRST_RADIO, IDC_SECOND_RADIO, IDC_FIRST_RADIO);
    // CheckRadioButton sends no click command, so the fields have to be matched to the chosen
    // radio by hand.
    enableChoice(true);
}

void TargetNameDialog::enableChoice(bool rename)
{
    EnableWindow(item(IDC_FIRST_EDIT), rename);
    EnableWindow(item(IDC_SECOND_EDIT), !rename);
    EnableWindow(item(IDC_NAME_SEPARATOR_LABEL), !rename);
}

bool TargetNameDialog::onCommand(int id, int code)
{
    if (id == IDC_FIRST_RADIO || id == IDC_SECOND_RADIO) {
        enableChoice(id == IDC_FIRST_RADIO);
        return true;
    }
    return ConverterDialog::onCommand(id, code);
}

bool TargetNameDialog::onOk()
{
    // Tells the caller which member to read: separator when true, name when false. The member not
    // chosen keeps the value it had on opening.
    automatic = isChecked(IDC_SECOND_RADIO);
    if (automatic) {
        const std::wstring typed = itemText(IDC_SECOND_EDIT);
        if (!checkSeparator(typed, IDC_SECOND_EDIT))
            return false;
        separator = typed;
        return true;
    }
    const std::wstring typed = TrimSpaces(itemText(IDC_FIRST_EDIT));
    if (typed.empty())
        return refuse(Text(IDS_NAME_EMPTY), IDC_FIRST_EDIT);
    if (HasForbiddenCharacter(typed))
        return refuse(Text(IDS_NAME_CHARACTERS), IDC_FIRST_EDIT);
    name = typed;
    return true;
}

// ---- ConflictDialog

void ConflictDialog::onInit()
{
    setItemText(IDC_MESSAGE, question.message);
    CheckDlgButton(hwnd, IDC_SIMILAR_CASES, BST_UNCHECKED);
    const int show = question.showConflictButtons ? SW_SHOW : SW_HIDE;
    ShowWindow(item(IDC_OVERWRITE), show);
    ShowWindow(item(IDC_RENAME), show);
    answer.separator = question.separator;
    answer.targetPath = question.targetPath;
}

void ConflictDialog::choose(ConflictChoice choice)
{
    // The box is read for every button, but the run uses it only with Overwrite, AutoRename and
    // Ignore.
    answer.similarCases = isChecked(IDC_SIMILAR_CASES);
    answer.choice = choice;
    end(IDOK);
}

bool ConflictDialog::onCommand(int id, int code)
{
    switch (id) {
    case IDOK:
        choose(ConflictChoice::Retry);
        return true;
    case IDC_IGNORE:
        choose(ConflictChoice::Ignore);
        return true;
    case IDABORT:
        choose(ConflictChoice::Abort);
        return true;
    case IDC_OVERWRITE:
        choose(ConflictChoice::Overwrite);
        return true;
    case IDC_RENAME: {
        TargetNameDialog rename;
        rename.name = FileNameOf(question.targetPath);
        rename.separator = answer.separator;
        // Cancelling the rename dialog returns to the conflict dialog, which is still waiting for
        // an answer.
        if (rename.run(hwnd) != IDOK)
            return true;
        if (rename.automatic) {
            answer.separator = rename.separator;
            choose(ConflictChoice::AutoRename);
        } else {
            // The new name stays in the target's folder: "D:\out\a.txt" and "b.txt" give
            // "D:\out\b.txt". Without a backslash npos + 1 wraps to 0, and the name stands alone.
            answer.targetPath = question.targetPath.substr(0, question.targetPath.find_last_of(L'\\') + 1) + rename.name;
            choose(ConflictChoice::NewName);
        }
        return true;
    }
    default:
        return ConverterDialog::onCommand(id, code);
    }
}

void ConflictDialog::onCancel()
{
    // Esc and the close box ignore the file without reading the box for similar cases.
    answer.similarCases = false;
    answer.choice = ConflictChoice::Ignore;
    end(IDCANCEL);
}

// ---- ProgressDialog

ProgressDialog::~ProgressDialog()
{
    // The worker uses job and this object, so it has to finish before they go; destroying a
    // joinable std::thread would also end the program.
    if (worker.joinable())
        worker.join();
}

void ProgressDialog::onInit()
{
    // Cleared before the thread starts, so that a request left from an earlier run cannot stop
    // this one. The worker's first message needs hwnd, which is set before onInit.
    job.cancelRequested.store(false);
    worker = std::thread([this] { RunConversionJobs(job, *this); });
}

void ProgressDialog::onCancel()
{
    // This only asks. The worker looks at the flag before converting each file, so the current one
    // is finished first, and a request during the last file has no effect. The button stays
    // disabled until the user declines to cancel.
    job.cancelRequested.store(true);
    EnableWindow(item(IDCANCEL), FALSE);
}

INT_PTR ProgressDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != ProgressMessage)
        return FALSE;
    const auto value = static_cast<std::size_t>(lParam);
    switch (static_cast<ProgressCode>(wParam)) {
    case ProgressCode::RunStarted:
        SendMessageW(item(IDC_PROGRESS), PBM_SETRANGE32, 0, lParam);
        SendMessageW(item(IDC_PROGRESS), PBM_SETPOS, 0, 0);
        break;
    case ProgressCode::FileStarted:
        // The bar counts files started: with three files it goes to 1, 2, 3 and is full when the
        // last one begins.
        SendMessageW(item(IDC_PROGRESS), PBM_SETPOS, value + 1, 0);
        if (value < job.jobs.size()) {
            std::wstring source, target;
            SplitJobEntry(job.jobs[value], source, target);
            setItemText(IDC_MESSAGE, FillPlaces(Text(IDS_CONVERTING), source, target));
        }
        break;
    case ProgressCode::RunEnded:
        // A cancelled or aborted run also ends with IDOK; job.results may then hold fewer entries
        // than job.jobs.
        end(IDOK);
        break;
    case ProgressCode::CancelDeclined:
        EnableWindow(item(IDCANCEL), TRUE);
        break;
    }
    return TRUE;
}

void ProgressDialog::progress(ProgressCode code, std::size_t value)
{
    // Sending, unlike posting, holds the worker until the window thread has handled the message,
    // so the handler can read job.jobs without a lock.
    SendMessageW(hwnd, ProgressMessage, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
}

bool ProgressDialog::confirmCancel()
{
    return Prompts().messageBox(hwnd, Text(IDS_CONFIRM_CANCEL), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

ConflictAnswer ProgressDialog::runConflictDialog(const ConflictQuestion& question)
{
    ConflictDialog dialog(question);
    // Runs its own message loop on the worker thread, so the run waits here while the progress
    // window goes on handling its messages. The return value is not needed, as the closing
    // handlers put the choice in answer.
    dialog.run(nullptr);
    return dialog.answer;
}

} // namespace transcoda
