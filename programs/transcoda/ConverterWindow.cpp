/*
 * Shows the main window, a list of files framed by a tool bar, a type box and a status bar, and
 * runs the program's message loop and settings. The list control itself is the store of the rows:
 * source, target and converted paths are put together from its cells whenever they are needed.
 * Commands from menus, keys and tool bar meet in the frame, which passes most of them to the list.
 * A conversion collects the rows into a job, runs the progress dialog over it and writes the
 * results back by row number, so the row order must hold during the run. Settings are loaded
 * before the frame is created, because new rows take their storage folder from them.
 */
#include "programs/transcoda/ConverterWindow.h"

#include "framework/WideText.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

namespace transcoda {

namespace {

const wchar_t* const FrameClass = L"transcodaFrame";
// Child ids of the frame: the list, the rebar, and the bars under the ids of their View commands.
constexpr int ViewId = 59648;
constexpr int ReBarId = 59423;
constexpr int ToolBarId = 59392;
constexpr int StatusBarId = 59393;
// Pixels of this colour in the tool bar's bitmap become transparent when the image strip is
// loaded.
constexpr COLORREF ToolBarMask = RGB(198, 195, 198);

// The type box's entries and the types they stand for.
struct TypeEntry {
    const wchar_t* text;
    ConversionType type;
};
// createBars adds these to the box in this order and TypeOfEntry takes the box's selection as an
// index into them. The box must therefore keep the order of insertion, and a new entry also needs
// the limit in TypeOfEntry raised.
const std::array<TypeEntry, 4> TypeEntries{{
    {L"Big5 → GB2312", ConversionType::Big5ToGb2312},
    {L"GB2312 → Big5", ConversionType::Gb2312ToBig5},
    {L"繁体 → 简体 (GB)", ConversionType::TraditionalToSimplified},
    {L"简体 → 繁体 (GB)", ConversionType::SimplifiedToTraditional},
}};

// The tool bar's buttons in their order (0: a gap), each with its image in bitmap 146.
struct ToolButtonEntry {
    int command;
    int image;
};
const ToolButtonEntry ToolButtons[] = {
    {ID_ADD_FILES, 0},   {ID_ADD_FOLDER, 1},       {0, 0},           {ID_REMOVE_SELECTED, 2},
    {ID_REMOVE_ALL, 3},  {0, 0},                   {ID_START_CONVERSION, 4}, {ID_CHANGE_STORAGE_PATH, 5},
    {0, 0},              {ID_OPTIONS, 6},          {ID_APP_ABOUT, 7},
};

// A command's string holds its status-bar prompt and, after a line break, its tool tip.
std::wstring PromptPart(int command, bool tip)
{
    const std::wstring text = Text(command);
    // "Adds files\nAdd" gives the prompt "Adds files" and the tip "Add". A string without a line
    // break is all prompt and has an empty tip.
    const std::size_t lineBreak = text.find(L'\n');
    if (lineBreak == std::wstring::npos)
        return tip ? std::wstring() : text;
    return tip ? text.substr(lineBreak + 1) : text.substr(0, lineBreak);
}

int CompareWithoutCase(const std::wstring& a, const std::wstring& b)
{
    // CompareStringW answers 1, 2 or 3 with CSTR_EQUAL being 2, so the subtraction gives the -1, 0
    // or 1 that a sort callback returns.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) - CSTR_EQUAL;
}

} // namespace

// An index outside the table, such as the -1 a combo box reports without a selection, falls back
// to the first entry.
ConversionType TypeOfEntry(int entry)
{
    return TypeEntries[static_cast<std::size_t>(entry >= 0 && entry < 4 ? entry : 0)].type;
}

// ---- FileListView

FileListView::~FileListView()
{
    // The subclass carries a raw pointer to this object, so it has to be taken off before the
    // object goes; otherwise a window that lives longer would call into freed memory.
    if (hwnd)
        RemoveWindowSubclass(hwnd, subclassProcedure, 0);
}

bool FileListView::create(HWND frame, int id)
{
    RECT client{};
    GetClientRect(frame, &client);
    // WS_EX_ACCEPTFILES makes the list itself the drop target, so WM_DROPFILES arrives in
    // subclassProcedure and not in the frame. LVS_SHOWSELALWAYS keeps the selection visible while
    // the focus is elsewhere.
    hwnd = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, WC_LISTVIEWW, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                           client.right, client.bottom, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return false;
    SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The list is created without LVS_SHAREIMAGELISTS, so the control owns this image list and
    // destroys it along with itself.
    images = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 4);
    SendMessageW(hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    const int headings[] = {IDS_COLUMN_FILE, IDS_COLUMN_FOLDER, IDS_COLUMN_STORAGE, IDS_COLUMN_CONVERTED};
    // Columns 0 to 3 are file, folder, storage and converted; the Column constants used by the
    // cell functions must number them the same way. The four share the initial client width
    // equally.
    for (int column = 0; column < 4; ++column) {
        std::wstring heading = Text(headings[column]);
        LVCOLUMNW info{};
        info.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        info.fmt = LVCFMT_LEFT;
        info.cx = client.right / 4;
        info.pszText = heading.data();
        info.iSubItem = column;
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    }
    SetWindowSubclass(hwnd, subclassProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

LRESULT CALLBACK FileListView::subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR data)
{
    auto* self = reinterpret_cast<FileListView*>(data);
    if (message == WM_DROPFILES) {
        self->addDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    // wParam carries the address of the caller's vector. This works because the message is sent,
    // not posted, within one process: the vector is filled before the sender goes on.
    if (message == JobListMessage) {
        self->buildJobList(*reinterpret_cast<std::vector<std::wstring>*>(wParam));
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

int FileListView::rowCount() const
{
    return static_cast<int>(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0));
}

int FileListView::selectedCount() const
{
    return static_cast<int>(SendMessageW(hwnd, LVM_GETSELECTEDCOUNT, 0, 0));
}

std::vector<int> FileListView::selectedRows() const
{
    std::vector<int> rows;
    // The search starts after the given row, so -1 begins at the top, and a negative answer ends
    // the loop. The rows come out in ascending order, which onRemoveSelected depends on.
    for (int row = -1; (row = static_cast<int>(SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                             LVNI_SELECTED))) >= 0;)
        rows.push_back(row);
    return rows;
}

std::wstring FileListView::cellText(int row, int column) const
{
    std::array<wchar_t, 1024> buffer{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    // The size includes the terminator, so at most 1023 characters of a cell are returned.
    item.cchTextMax = static_cast<int>(buffer.size());
    SendMessageW(hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer.data();
}

void FileListView::setCellText(int row, int column, const std::wstring& text)
{
    // LVITEMW wants a pointer to writable text, so the constant argument is copied first.
    std::wstring copy = text;
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = copy.data();
    SendMessageW(hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::wstring FileListView::sourcePath(int row) const
{
    return JoinPath(cellText(row, ColumnFolder), cellText(row, ColumnFile));
}

std::wstring FileListView::targetPath(int row) const
{
    // Built with the source's file name, so this is the target as planned, before any conflict has
    // led to another name.
    return JoinPath(cellText(row, ColumnStorage), cellText(row, ColumnFile));
}

std::wstring FileListView::convertedPath(int row) const
{
    // Meaningful only while isConverted holds for the row; before that the converted column
    // contains a status text and not a file name.
    return JoinPath(cellText(row, ColumnStorage), cellText(row, ColumnConverted));
}

bool FileListView::isConverted(int row) const
{
    const std::wstring result = cellText(row, ColumnConverted);
    // Whatever differs from the two status texts is taken for the name of a converted file. Code
    // that marks a row must therefore write exactly these strings from the string table.
    return result != Text(IDS_NOT_CONVERTED) && result != Text(IDS_CONVERSION_FAILED);
}

bool FileListView::addFile(const std::wstring& path)
{
    SHFILEINFOW info{};
    // Without SHGFI_USEFILEATTRIBUTES the shell looks at the file itself, so a path it cannot find
    // yields no icon and no row is added.
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) || !info.hIcon)
        return false;
    std::wstring folder, name;
    if (!SplitPath(path, folder, name)) {
        DestroyIcon(info.hIcon);
        return false;
    }
    const int image = ImageList_AddIcon(images, info.hIcon);
    // The shell hands the icon over to the caller and the image list keeps a copy of its own, so
    // the icon is released here, as it is on the early return above.
    DestroyIcon(info.hIcon);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = rowCount();
    item.pszText = name.data();
    item.iImage = image;
    const int row = static_cast<int>(SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        return false;
    setCellText(row, ColumnFolder, folder);
    // The storage folder is copied into the row now. A later change of the default path in the
    // options affects only rows added after it.
    setCellText(row, ColumnStorage, app.settings.defaultPath);
    setCellText(row, ColumnConverted, Text(IDS_NOT_CONVERTED));
    // The new row is selected and the existing selection is left alone, so after several files are
    // added a change of storage path reaches them together.
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    return true;
}

void FileListView::buildJobList(std::vector<std::wstring>& list) const
{
    list.clear();
    // An entry reads like "C:\in\a.txt;D:\out\a.txt". Entry n belongs to row n, and
    // onStartConversion counts on that when it writes the results back.
    for (int row = 0, rows = rowCount(); row < rows; ++row)
        list.push_back(sourcePath(row) + L";" + targetPath(row));
}

void FileListView::onAddFiles()
{
    std::vector<std::wstring> files;
    if (!Prompts().chooseFiles(hwnd, app.settings.fileFilter(Text(IDS_ALL_SUPPORTED), Text(IDS_ALL_FILES)), files))
        return;
    for (const std::wstring& file : files)
        addFile(file);
}

void FileListView::onAddFolder()
{
    std::wstring folder;
    if (!Prompts().browseFolder(hwnd, Text(IDS_BROWSE_ADD_FOLDER), folder))
        return;
    WIN32_FIND_DATAW found{};
    // On Windows "*.*" also matches names without a dot; the type test below does the real
    // selection. Subfolders are passed over and not searched.
    HANDLE search = FindFirstFileW(JoinPath(folder, L"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        // The bare name is tested, so dots in the folder's path play no part. Files picked in the
        // dialog or dropped on the list do not go through this test.
        if (app.settings.isSupportedType(found.cFileName))
            addFile(JoinPath(folder, found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void FileListView::addDroppedFiles(HDROP drop)
{
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::array<wchar_t, 257> path{};
        if (!DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())))
            continue;
        const DWORD attributes = GetFileAttributesW(path.data());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        addFile(path.data());
    }
    // Releases the memory behind the drop handle, so it must follow the last DragQueryFileW. The
    // loop leaves out entries with continue and not return, so that this line is reached.
    DragFinish(drop);
}

void FileListView::onRemoveSelected()
{
    const std::vector<int> rows = selectedRows();
    // Deleting from the bottom up keeps the remaining row numbers valid. With rows 1 and 3
    // selected, removing 1 first would move the old row 3 to place 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        SendMessageW(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(*row), 0);
}

void FileListView::onRemoveAll()
{
    if (rowCount() == 0)
        return;
    if (Prompts().messageBox(GetParent(hwnd), Text(IDS_CONFIRM_REMOVE_ALL), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    SendMessageW(hwnd, LVM_DELETEALLITEMS, 0, 0);
    // The images go only after the rows, so no row is left with an index into an emptied image
    // list. Removing single rows leaves the images in place, since taking one out would shift the
    // indexes of those after it.
    ImageList_RemoveAll(images);
}

void FileListView::onChangeStoragePath()
{
    StoragePathDialog dialog;
    if (dialog.run(GetParent(hwnd)) != IDOK)
        return;
    const std::wstring notConverted = Text(IDS_NOT_CONVERTED);
    // A new storage folder also resets the converted column: the name found there belonged to a
    // file in the old folder, and convertedPath would join it to the new one.
    for (int row : selectedRows()) {
        setCellText(row, ColumnStorage, dialog.path);
        setCellText(row, ColumnConverted, notConverted);
    }
}

void FileListView::onStartConversion()
{
    ProgressDialog dialog;
    // Fills the job list through buildJobList before the call returns, so the test for an empty
    // list below sees the final contents.
    SendMessageW(hwnd, JobListMessage, reinterpret_cast<WPARAM>(&dialog.job.jobs), 0);
    if (dialog.job.jobs.empty()) {
        Prompts().messageBox(GetParent(hwnd), Text(IDS_NOTHING_TO_CONVERT), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int rows = rowCount();
    const std::wstring notConverted = Text(IDS_NOT_CONVERTED);
    // Results of an earlier run are wiped first, so a row this run does not reach reads as not
    // converted and does not keep its old file name.
    for (int row = 0; row < rows; ++row)
        setCellText(row, ColumnConverted, notConverted);
    // The job takes copies of type, policy and separator, and they have to be set before run(),
    // because the dialog starts the worker on its own thread.
    dialog.job.type = app.frame() ? app.frame()->conversionType() : TypeOfEntry(0);
    dialog.job.policy = app.settings.policy;
    dialog.job.separator = app.settings.separator;
    dialog.run(GetParent(hwnd));
    // The run may leave fewer results than there are rows. With 5 rows and 3 results, rows 0 to 2
    // are written and rows 3 and 4 stay marked as not converted.
    const int written = std::min(rows, static_cast<int>(dialog.job.results.size()));
    for (int row = 0; row < written; ++row)
        setCellText(row, ColumnConverted, dialog.job.results[static_cast<std::size_t>(row)]);
}

void FileListView::onViewSource()
{
    const std::vector<int> rows = selectedRows();
    // With several rows selected only the topmost is opened; with none, nothing happens.
    if (!rows.empty())
        Prompts().shellOpen(sourcePath(rows.front()));
}

void FileListView::onViewConverted()
{
    const std::vector<int> rows = selectedRows();
    if (!rows.empty())
        Prompts().shellOpen(convertedPath(rows.front()));
}

void FileListView::onSelectAll()
{
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    // Row -1 applies the state to every row at once.
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
}

void FileListView::onDoubleClick()
{
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    // Opens the converted file where there is one and the source otherwise. Unlike the view
    // commands, a double click does nothing unless exactly one row is selected.
    Prompts().shellOpen(isConverted(rows.front()) ? convertedPath(rows.front()) : sourcePath(rows.front()));
}

void FileListView::sortByColumn(int column)
{
    if (column < 0 || column > 3)
        return;
    // sorting holds column and direction in one number, odd for ascending and even for descending.
    // Column 2 gives 5 on the first click, 6 on the second and 5 again on the third; a click on
    // another column starts ascending.
    const int ascending = 2 * column + 1;
    sorting = sorting == ascending ? ascending + 1 : ascending;
    // Each row's lParam becomes its place before the sort, so that the comparison reads texts taken
    // beforehand rather than rows that move while the control sorts.
    struct Order {
        std::vector<std::wstring> texts;
        bool descending;
    } order{{}, sorting % 2 == 0};
    for (int row = 0, rows = rowCount(); row < rows; ++row) {
        order.texts.push_back(cellText(row, column));
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        item.lParam = row;
        SendMessageW(hwnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The lambda captures nothing, since only then does it convert to the plain function pointer
    // the control wants; the texts and the direction come in through data. a and b are the lParams
    // set above and so are indexes into texts.
    auto compare = [](LPARAM a, LPARAM b, LPARAM data) -> int {
        const Order& o = *reinterpret_cast<const Order*>(data);
        const int result = CompareWithoutCase(o.texts[static_cast<std::size_t>(a)], o.texts[static_cast<std::size_t>(b)]);
        return o.descending ? -result : result;
    };
    // order lives on the stack, which is enough because the control finishes sorting before the
    // call returns.
    SendMessageW(hwnd, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&order),
                 reinterpret_cast<LPARAM>(static_cast<PFNLVCOMPARE>(compare)));
}

void FileListView::showContextMenu(POINT screen)
{
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_CONTEXT_MENU));
    if (!menu)
        return;
    // The menu resource holds two popups: the first for a list with selected rows, the second for
    // one without.
    HMENU popup = GetSubMenu(menu, selectedRows().empty() ? 1 : 0);
    // The frame is the owner, so the chosen command reaches it as a WM_COMMAND with lParam 0, just
    // like one from the menu bar.
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, GetParent(hwnd), nullptr);
    DestroyMenu(menu);
}

// Menus ask this when they open and the tool bar asks it at idle time, so both show the same
// state. Ids not named here stay enabled, which is what a new command gets until it has a case.
bool FileListView::isCommandEnabled(int id) const
{
    switch (id) {
    case ID_REMOVE_SELECTED:
    case ID_CHANGE_STORAGE_PATH:
        return selectedCount() > 0;
    case ID_REMOVE_ALL:
    case ID_START_CONVERSION:
        return rowCount() > 0;
    case ID_VIEW_SOURCE:
        return selectedCount() == 1;
    case ID_VIEW_CONVERTED: {
        const std::vector<int> rows = selectedRows();
        return rows.size() == 1 && isConverted(rows.front());
    }
    default:
        return true;
    }
}

// ---- ConverterFrame

ConverterFrame::~ConverterFrame()
{
    // Destroying the window runs procedure up to WM_NCDESTROY, which still needs this object and
    // its view, so it has to happen in the destructor's body before the members go. The font
    // follows once the windows drawing with it are gone.
    if (hwnd)
        DestroyWindow(hwnd);
    if (font)
        DeleteObject(font);
}

bool ConverterFrame::create()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // The class is registered once per process; a second frame finds it here and goes straight to
    // creating its window.
    if (!GetClassInfoExW(instance, FrameClass, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TRANSCODA));
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        // A system colour stands in for a brush handle only when 1 is added to its index.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = FrameClass;
        if (!RegisterClassExW(&windowClass))
            return false;
    }
    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    keys = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    // The object's address travels as the creation parameter and is picked up in WM_NCCREATE. If
    // WM_CREATE answers -1, this call returns null and create() reports failure.
    hwnd = CreateWindowExW(0, FrameClass, Text(IDS_APP_TITLE).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CW_USEDEFAULT, CW_USEDEFAULT, 760, 480, nullptr, menu, instance, this);
    return hwnd != nullptr;
}

LRESULT CALLBACK ConverterFrame::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<ConverterFrame*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // The handle is stored here because WM_CREATE, which builds the bars with it, arrives
        // before CreateWindowExW has returned.
        self->hwnd = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ConverterFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE, when no object is
    // attached yet.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->onMessage(message, wParam, lParam);
    // This is the window's last message. Clearing the handle lets run(), onIdle() and the
    // destructor see that the window is gone, for instance after the user has closed it.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->hwnd = nullptr;
    }
    return result;
}

void ConverterFrame::createBars()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // A negative height asks for characters 12 pixels high, without the internal leading that a
    // positive value would include.
    font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"WenQuanYi Micro Hei");

    // The CCS styles stop the tool bar from placing and sizing itself, since the rebar does that.
    // The branch for a missing rebar takes two of them off again.
    tools = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                                CCS_NOPARENTALIGN | CCS_NODIVIDER,
                            0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ToolBarId)), instance,
                            nullptr);
    // The control must learn the structure's size before buttons are added, as it uses it to tell
    // which layout they have.
    SendMessageW(tools, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    HIMAGELIST strip = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(IDB_TOOLBAR), 16, 0, ToolBarMask,
                                            IMAGE_BITMAP, LR_CREATEDIBSECTION);
    SendMessageW(tools, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(strip));
    std::vector<TBBUTTON> buttons;
    for (const ToolButtonEntry& entry : ToolButtons) {
        TBBUTTON button{};
        // For a separator iBitmap is the width of the gap and not an image, and 0 asks for the
        // default width.
        button.iBitmap = entry.command ? entry.image : 0;
        button.idCommand = entry.command;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = entry.command ? BTNS_BUTTON : BTNS_SEP;
        buttons.push_back(button);
    }
    SendMessageW(tools, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    if (HWND tip = reinterpret_cast<HWND>(SendMessageW(tools, TB_GETTOOLTIPS, 0, 0)))
        SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // The bar's box needs nothing of its own: the frame reads its selection when a run starts.
    types = CreateDialogParamW(
        instance, MAKEINTRESOURCEW(IDD_TYPE_BAR), hwnd,
        [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG; }, 0);
    // If the dialog template could not be created, the tool bar stands alone in the rebar and
    // conversionType() falls back to the first entry.
    if (types) {
        HWND box = GetDlgItem(types, IDC_TYPE_BOX);
        for (const TypeEntry& entry : TypeEntries)
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text));
        SendMessageW(box, CB_SETCURSEL, 0, 0);
    }

    rebar = CreateWindowExW(WS_EX_TOOLWINDOW, REBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                RBS_BANDBORDERS | CCS_NODIVIDER,
                            0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ReBarId)), instance,
                            nullptr);
    if (rebar) {
        // The low word of the answer is the button's width and the high word its height, which
        // becomes the band's minimum height.
        const DWORD size = static_cast<DWORD>(SendMessageW(tools, TB_GETBUTTONSIZE, 0, 0));
        SIZE toolSize{};
        SendMessageW(tools, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&toolSize));
        REBARBANDINFOW band{};
        band.cbSize = sizeof band;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE | RBBIM_ID;
        band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
        band.hwndChild = tools;
        band.cxMinChild = toolSize.cx;
        band.cyMinChild = HIWORD(size);
        band.cx = toolSize.cx + 20;
        band.wID = ToolBarId;
        SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
        if (types) {
            RECT typeRect{};
            GetWindowRect(types, &typeRect);
            // The same structure is reused for the second band, so the fields that differ are set
            // anew while mask and style carry over.
            band.hwndChild = types;
            band.cxMinChild = typeRect.right - typeRect.left;
            band.cyMinChild = typeRect.bottom - typeRect.top;
            band.cx = band.cxMinChild + 20;
            band.wID = IDD_TYPE_BAR;
            SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
            ShowWindow(types, SW_SHOW);
        }
        // Notifications of the tool bar (tips, hot items) come to the frame, not to the rebar.
        SendMessageW(tools, TB_SETPARENT, reinterpret_cast<WPARAM>(hwnd), 0);
    } else {
        // Without a rebar the tool bar docks on its own at the top.
        SetWindowLongPtrW(tools, GWL_STYLE, GetWindowLongPtrW(tools, GWL_STYLE) & ~(CCS_NORESIZE | CCS_NOPARENTALIGN));
        SendMessageW(tools, TB_AUTOSIZE, 0, 0);
    }

    status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(StatusBarId)), instance, nullptr);
    SendMessageW(status, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Text(IDS_READY).c_str()));
}

void ConverterFrame::layout()
{
    RECT client{};
    GetClientRect(hwnd, &client);
    int top = 0, bottom = client.bottom;
    // Works without a rebar too, in which case the tool bar is measured. A hidden bar takes no
    // space: a client height of 400 with a top bar of 30 and a status bar of 20 leaves the list
    // 350, and 370 once the status bar is hidden.
    HWND topBar = rebar ? rebar : tools;
    if (topBar && IsWindowVisible(topBar)) {
        // The bars fit themselves to the parent's width on this message, so they are sent it
        // before being measured.
        SendMessageW(topBar, rebar ? WM_SIZE : TB_AUTOSIZE, 0, 0);
        RECT r{};
        GetWindowRect(topBar, &r);
        top = r.bottom - r.top;
    }
    if (status && IsWindowVisible(status)) {
        SendMessageW(status, WM_SIZE, 0, 0);
        RECT r{};
        GetWindowRect(status, &r);
        bottom -= r.bottom - r.top;
    }
    // The frame can be laid out while its bars are still being built and the list does not exist
    // yet. The lower limit of 0 covers a window too small for its bars.
    if (view.handle())
        MoveWindow(view.handle(), 0, top, client.right, std::max(0, bottom - top), TRUE);
}

ConversionType ConverterFrame::conversionType() const
{
    const int entry = types ? static_cast<int>(SendDlgItemMessageW(types, IDC_TYPE_BOX, CB_GETCURSEL, 0, 0)) : 0;
    return TypeOfEntry(entry);
}

void ConverterFrame::showPrompt(int id)
{
    // While this is set, onIdle leaves the status bar alone; the end of a menu or the pointer
    // leaving the tool bar clears it.
    showingPrompt = true;
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(PromptPart(id, false).c_str()));
}

// Called by the message loop once its queue is empty. It brings the tool bar's buttons up to date,
// so code that changes the list or its selection need not do so.
void ConverterFrame::onIdle()
{
    if (!hwnd)
        return;
    EnableToolBarCommands(tools, [this](int id) { return view.isCommandEnabled(id); });
    if (!showingPrompt) {
        const std::wstring ready = Text(IDS_READY);
        // The text is compared first so that the status bar is not redrawn at every idle pass.
        if (WindowTextWide(status) != ready)
            SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(ready.c_str()));
    }
}

void ConverterFrame::toggleToolBar()
{
    const bool shown = IsWindowVisible(tools) != FALSE;
    if (rebar) {
        SendMessageW(rebar, RB_SHOWBAND, 0, !shown);
        // The rebar goes with its last band.
        ShowWindow(rebar, shown && !IsWindowVisible(types) ? SW_HIDE : SW_SHOW);
    } else {
        ShowWindow(tools, shown ? SW_HIDE : SW_SHOW);
    }
    layout();
}

void ConverterFrame::toggleStatusBar()
{
    ShowWindow(status, IsWindowVisible(status) ? SW_HIDE : SW_SHOW);
    layout();
}

void ConverterFrame::onCommand(int id)
{
    switch (id) {
    case ID_ADD_FILES:
        view.onAddFiles();
        break;
    case ID_ADD_FOLDER:
        view.onAddFolder();
        break;
    case ID_REMOVE_SELECTED:
        view.onRemoveSelected();
        break;
    case ID_REMOVE_ALL:
        view.onRemoveAll();
        break;
    case ID_CHANGE_STORAGE_PATH:
        view.onChangeStoragePath();
        break;
    case ID_START_CONVERSION:
        view.onStartConversion();
        break;
    case ID_VIEW_SOURCE:
        view.onViewSource();
        break;
    case ID_VIEW_CONVERTED:
        view.onViewConverted();
        break;
    case ID_SELECT_ALL:
        view.onSelectAll();
        break;
    case ID_OPTIONS:
        app.showOptions(hwnd);
        break;
    case ID_APP_ABOUT: {
        AboutDialog about;
        about.run(hwnd);
        break;
    }
    case ID_APP_EXIT:
        // Posted and not sent, so the command in progress returns before the window is destroyed.
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        break;
    case ID_VIEW_TOOLBAR:
        toggleToolBar();
        break;
    case ID_VIEW_STATUS_BAR:
        toggleStatusBar();
        break;
    default:
        break;
    }
}

LRESULT ConverterFrame::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createBars();
        // -1 makes the window's creation fail. The list comes after the bars because its font is
        // created with them.
        if (!view.create(hwnd, ViewId))
            return -1;
        SendMessageW(view.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        layout();
        return 0;
    case WM_SIZE:
        layout();
        return 0;
    case WM_SETFOCUS:
        // The frame takes no typing itself, so it hands the focus on to the list, for example when
        // the window is activated again.
        SetFocus(view.handle());
        return 0;
    case WM_COMMAND:
        // Commands of the menus, keys and tool bar (the type bar's box sends none the frame needs).
        if (lParam == 0 || reinterpret_cast<HWND>(lParam) == tools)
            onCommand(LOWORD(wParam));
        return 0;
    case WM_INITMENUPOPUP: {
        HMENU popup = reinterpret_cast<HMENU>(wParam);
        EnableMenuCommands(popup, [this](int id) { return view.isCommandEnabled(id); });
        CheckMenuItem(popup, ID_VIEW_TOOLBAR, MF_BYCOMMAND | (IsWindowVisible(tools) ? MF_CHECKED : MF_UNCHECKED));
        CheckMenuItem(popup, ID_VIEW_STATUS_BAR,
                      MF_BYCOMMAND | (IsWindowVisible(status) ? MF_CHECKED : MF_UNCHECKED));
        return 0;
    }
    case WM_MENUSELECT: {
        const UINT flags = HIWORD(wParam);
        // Flags of 0xFFFF together with a null menu mean that the menu has closed, and the next
        // idle pass brings back the ready text. Popups and separators have no command id to look
        // up and leave the status text as it is.
        if (flags == 0xFFFF && !lParam)
            showingPrompt = false;
        else if (!(flags & (MF_POPUP | MF_SEPARATOR)))
            showPrompt(LOWORD(wParam));
        return 0;
    }
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == view.handle()) {
            // The casts to short keep the sign, as coordinates are negative on a monitor left of
            // or above the main one. The pair -1, -1 means the menu was asked for from the
            // keyboard, and the mouse position is used instead.
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (at.x == -1 && at.y == -1)
                GetCursorPos(&at);
            view.showContextMenu(at);
        }
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
            static std::wstring tip; // the tool tip reads the text after the notification returns
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            // For a tool bar button idFrom is the command id, which is also the id of its string.
            tip = PromptPart(static_cast<int>(header->idFrom), true);
            info->lpszText = tip.data();
            return 0;
        }
        if (header->hwndFrom == tools && header->code == TBN_HOTITEMCHANGE) {
            const auto* hot = reinterpret_cast<const NMTBHOTITEM*>(lParam);
            if (hot->dwFlags & HICF_LEAVING)
                showingPrompt = false;
            else
                showPrompt(hot->idNew);
            return 0;
        }
        // When the bands wrap or are dragged into another number of rows, the rebar's height
        // changes without a WM_SIZE to the frame, so the list is fitted again here.
        if (header->hwndFrom == rebar && header->code == RBN_HEIGHTCHANGE) {
            layout();
            return 0;
        }
        if (header->hwndFrom == view.handle()) {
            if (header->code == NM_DBLCLK)
                view.onDoubleClick();
            else if (header->code == LVN_COLUMNCLICK)
                view.sortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        }
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // initInstance sets this flag; a frame created without it can be closed without ending its
        // thread's message loop.
        if (endsProgram)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- ConverterApp

void ConverterApp::loadSettings()
{
    // Starting from the defaults matters because load() leaves a missing value untouched; without
    // this line the value from the previous load would remain.
    settings = ConverterSettings{};
    settings.load();
    if (!settings.isFirstRun())
        return;
    std::wstring folder;
    if (Prompts().browseFolder(nullptr, Text(IDS_FIRST_RUN), folder)) {
        settings.defaultPath = folder;
    } else {
        CreateDirectoryW(FallbackStoragePath, nullptr);
        settings.defaultPath = FallbackStoragePath;
    }
    // Saved whether a folder was chosen or the question cancelled: the stored path no longer
    // equals the first-run mark, so the next load does not ask again.
    settings.save();
}

void ConverterApp::takeOptions(const OptionsDialog& dialog)
{
    settings.policy = dialog.policy;
    // Under the other policies the separator in the dialog is ignored and the stored one stays for
    // when automatic renaming is chosen again.
    if (dialog.policy == ConflictPolicy::AutoRename)
        settings.separator = dialog.separator;
    settings.defaultPath = dialog.defaultPath;
    settings.defaultType = dialog.types;
    settings.save();
}

void ConverterApp::showOptions(HWND owner)
{
    // The registry is read afresh, so the dialog shows the stored values and replaces what was in
    // memory, even if it is then cancelled.
    loadSettings();
    OptionsDialog dialog;
    dialog.policy = settings.policy;
    dialog.separator = settings.separator;
    dialog.defaultPath = settings.defaultPath;
    dialog.types = settings.defaultType;
    if (dialog.run(owner) == IDOK)
        takeOptions(dialog);
}

bool ConverterApp::initInstance(int showCommand)
{
    loadSettings();
    mainFrame = std::make_unique<ConverterFrame>(*this);
    if (!mainFrame->create())
        return false;
    // Set only after creation has succeeded, so that a frame failing during create() posts no quit
    // message.
    mainFrame->endsProgram = true;
    ShowWindow(mainFrame->handle(), showCommand);
    UpdateWindow(mainFrame->handle());
    return true;
}

int ConverterApp::run()
{
    MSG message{};
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessageW returns WM_QUIT like any other message, unlike GetMessageW, which
            // signals it by its result, so it has to be tested for here.
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            ConverterFrame* frame = mainFrame.get();
            // Accelerators come first, and a key used as one is not dispatched as well. The handle
            // is checked because the window may already be destroyed while messages are still in
            // the queue.
            if (frame && frame->handle() &&
                TranslateAcceleratorW(frame->handle(), frame->accelerators(), &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (mainFrame)
            mainFrame->onIdle();
        // Blocks until new input arrives, so the idle work runs once after each batch of messages
        // and does not spin.
        WaitMessage();
    }
}

} // namespace transcoda
