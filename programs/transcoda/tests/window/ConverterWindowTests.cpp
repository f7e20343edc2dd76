// transcoda's windows on the test display: the frame and its bars, adding files by folder and by dropping,
// a conversion writing its results, the dialogs' checks, the first start, and the stored settings. The
// prompts around the windows (message boxes, folder browser, shell) are scripted.

#include "programs/transcoda/ConverterWindow.h"

#include "framework/WideText.h"
#include "framework/tests/Screenshot.h"
#include "programs/transcoda/tests/EngineTestKit.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace transcoda {
namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

// Runs the message loop of the test thread for at least the given time. The queue is emptied once
// even for 0 milliseconds, and messages sent by other threads are delivered while PeekMessageW
// runs. No idle step is part of it, so tests that need the idle updates call onIdle themselves.
void Pump(int milliseconds)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount() < end);
}

// What the windows asked of the user, and the scripted answers.
struct ScriptedPrompts {
    // Replaces the shared prompts for the lifetime of this object. The functions capture this
    // object, so it has to outlive the windows that may still ask something.
    ScriptedPrompts()
    {
        saved = Prompts();
        Prompts().messageBox = [this](HWND, const std::wstring& text, UINT) {
            messages.push_back(text);
            // Without a scripted answer a message box returns IDOK, so tests that expect plain
            // notices need not prepare any. Scripted answers are used up in order, one for each
            // box.
            if (answers.empty())
                return IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        Prompts().browseFolder = [this](HWND owner, const std::wstring& prompt, std::wstring& folder) {
            browsePrompts.push_back(prompt);
            browseOwners.push_back(owner);
            folder = browseAnswer;
            // An empty browseAnswer plays the user cancelling the folder browser.
            return !browseAnswer.empty();
        };
        // The path is recorded and nothing is started, so a test can open files without launching
        // a program.
        Prompts().shellOpen = [this](const std::wstring& path) { opened.push_back(path); };
    }
    // Puts back what was there before, so the next test does not call into a destroyed object.
    ~ScriptedPrompts() { Prompts() = saved; }

    ConverterPrompts saved;
    std::vector<std::wstring> messages;
    std::deque<int> answers;
    std::wstring browseAnswer;
    std::vector<std::wstring> browsePrompts;
    std::vector<HWND> browseOwners;
    std::vector<std::wstring> opened;
};

struct ConverterFixture : ::testing::Test {
    void SetUp() override
    {
        // The storage path points at a scratch folder before the frame exists, and settings are
        // set by hand here, without loadSettings, so results do not land in a folder of the user.
        app.settings.defaultPath = storage.path;
        // A pointer left over a tool button by an earlier click would show that button's prompt in the
        // status bar instead of the idle text.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        frameObject = std::make_unique<ConverterFrame>(app);
        ASSERT_TRUE(frameObject->create());
        ShowWindow(frameObject->handle(), SW_SHOWNORMAL);
        // Lets the messages from creating and showing the window be handled before the test body
        // starts.
        Pump(50);
    }
    void TearDown() override
    {
        // The window goes first, while the prompts, folders and app it works with still exist;
        // pumping then clears what its destruction left in the queue.
        frameObject.reset();
        Pump(20);
    }
    FileListView& list() { return frameObject->fileList(); }
    // Reads one column from the top row to the bottom, so a single comparison checks the texts,
    // the number of rows and their order.
    std::vector<std::wstring> column(int c)
    {
        std::vector<std::wstring> texts;
        for (int row = 0; row < list().rowCount(); ++row)
            texts.push_back(list().cellText(row, c));
        return texts;
    }

    // Members are destroyed in reverse order, so the frame at the end goes before the app, and the
    // app before the folders and the prompts. Keep the prompts first and the frame last.
    ScriptedPrompts prompts;
    ScratchFolder files;
    ScratchFolder storage;
    ConverterApp app;
    std::unique_ptr<ConverterFrame> frameObject;
};

// Copies a resource of the running program into a string. Each step runs only if the one before it
// worked, and a failure gives an empty string, so callers check the size before they read at fixed
// offsets. Memory from LockResource belongs to the module and is not freed.
std::string ResourceBytes(const wchar_t* type, int id)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

// Reads a number stored with its lowest byte first, starting from the highest byte. The bytes 02
// 01 give 1 after the first step and 1 * 256 + 2 = 258 after the second. The cast to unsigned char
// keeps bytes from 80 hex upwards from filling the upper bits with ones. The caller makes sure
// that the range lies inside the string.
size_t Little(const std::string& bytes, size_t at, int size)
{
    size_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

// These are the numbers behind RT_GROUP_ICON and RT_ICON, built with the wide macro so that they
// fit FindResourceW whether or not UNICODE is defined.
const wchar_t* const GroupIconType = MAKEINTRESOURCEW(14);
const wchar_t* const IconImageType = MAKEINTRESOURCEW(3);

// Resource scripts number their icon images from 1, and the linker keeps one image of a number: a second
// script's icon in the program would have taken the program icon's image or lost its own. Every icon group
// names images of its own, and the program icon shows the picture of its file.
TEST(ConverterResources, EveryIconKeepsItsOwnImage)
{
    std::vector<int> groups;
    // The callback has no captures, as a Windows callback must be a plain function, so the vector
    // travels through the LONG_PTR argument. Names that are texts are passed over, and returning
    // TRUE keeps the enumeration going.
    EnumResourceNamesW(
        GetModuleHandleW(nullptr), GroupIconType,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<int>*>(list)->push_back(int(reinterpret_cast<uintptr_t>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&groups));
    std::vector<size_t> images;
    for (int group : groups) {
        const std::string directory = ResourceBytes(GroupIconType, group);
        // A group is a header of 6 bytes and entries of 14 bytes, each with its image number in
        // the last two. A group of 34 bytes is read at 6 and 20; at 34 no full entry is left and
        // the loop ends. The test of the size in front also skips a group that could not be
        // loaded.
        for (size_t entry = 6; directory.size() >= 6 && entry + 14 <= directory.size(); entry += 14)
            images.push_back(Little(directory, entry + 12, 2));
    }
    // Sorting brings equal numbers side by side, which is what adjacent_find needs to see a shared
    // image.
    std::sort(images.begin(), images.end());
    EXPECT_EQ(std::adjacent_find(images.begin(), images.end()), images.end()) << groups.size() << " icon groups share an image";

    // Drive Z: is the host's root.
    const std::string file = ReadBytes(L"" SOURCE_DIR "/programs/transcoda/resources/transcoda.ico");
    const std::string group = ResourceBytes(GroupIconType, IDI_TRANSCODA);
    // Both must hold a header and at least one entry, 16 bytes in an icon file and 14 in a
    // resource, before the fixed offsets below are read.
    ASSERT_GE(file.size(), 6u + 16u);
    ASSERT_GE(group.size(), 6u + 14u);
    // Compares the first image of each. The file's entry gives the length at offset 8 and the
    // position at offset 12, four bytes each, while the resource's entry has a two-byte image
    // number at offset 12 instead of a position.
    EXPECT_EQ(ResourceBytes(IconImageType, int(Little(group, 6 + 12, 2))),
              file.substr(Little(file, 6 + 12, 4), Little(file, 6 + 8, 4)));

    // The About box shows it.
    AboutDialog about;
    ASSERT_NE(about.open(nullptr), nullptr);
    HWND shown = nullptr;
    // Walks the direct children of the dialog and stops at the first one with the icon style.
    for (HWND item = GetWindow(about.handle(), GW_CHILD); item && !shown; item = GetWindow(item, GW_HWNDNEXT))
        if ((GetWindowLongW(item, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            shown = item;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(SendMessageW(shown, STM_GETICON, 0, 0), 0);
    TakeScreenshot("transcoda-about", Pump);
    SendMessageW(about.handle(), WM_COMMAND, IDOK, 0);
}

// Checks the frame as it stands after creation, apart from the status text, which needs an idle
// step. Controls are asked through their own messages, so what is tested is what they really hold.
TEST_F(ConverterFixture, FrameShowsReBarToolBarTypeBoxAndReadyStatus)
{
    ConverterFrame& frame = *frameObject;
    EXPECT_EQ(WindowTextWide(frame.handle()), L"transcoda");
    ASSERT_NE(frame.reBar(), nullptr);
    EXPECT_EQ(SendMessageW(frame.reBar(), RB_GETBANDCOUNT, 0, 0), 2);

    std::vector<int> buttons;
    for (int i = 0, n = int(SendMessageW(frame.toolBar(), TB_BUTTONCOUNT, 0, 0)); i < n; ++i) {
        TBBUTTON button{};
        SendMessageW(frame.toolBar(), TB_GETBUTTON, WPARAM(i), LPARAM(&button));
        // A separator is noted as 0, so the list below shows the grouping of the buttons as well
        // as their order.
        buttons.push_back(button.fsStyle & BTNS_SEP ? 0 : button.idCommand);
    }
    EXPECT_EQ(buttons, (std::vector<int>{ID_ADD_FILES, ID_ADD_FOLDER, 0, ID_REMOVE_SELECTED, ID_REMOVE_ALL, 0,
                                         ID_START_CONVERSION, ID_CHANGE_STORAGE_PATH, 0, ID_OPTIONS, ID_APP_ABOUT}));

    HWND box = GetDlgItem(frame.typeBar(), IDC_TYPE_BOX);
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(WindowTextWide(box), L"Big5 → GB2312");
    const ConversionType byEntry[] = {ConversionType::Big5ToGb2312, ConversionType::Gb2312ToBig5,
                                      ConversionType::TraditionalToSimplified,
                                      ConversionType::SimplifiedToTraditional};
    // Runs from the last entry to the first. Entry 0 is already selected, so starting there would
    // prove nothing, and counting down changes the selection at each step. CB_SETCURSEL sends no
    // CBN_SELCHANGE, so conversionType has to get its answer from the box itself.
    for (int entry = 3; entry >= 0; --entry) {
        SendMessageW(box, CB_SETCURSEL, WPARAM(entry), 0);
        EXPECT_EQ(frame.conversionType(), byEntry[entry]) << entry;
    }

    std::array<wchar_t, 128> status{};
    // The ready text is expected after an idle step, which Pump does not provide.
    frame.onIdle();
    SendMessageW(frame.statusBar(), SB_GETTEXTW, 0, LPARAM(status.data()));
    EXPECT_EQ(std::wstring(status.data()), L"transcoda就绪");

    // Headings, a quarter of the width each.
    std::array<wchar_t, 64> heading{};
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    info.pszText = heading.data();
    info.cchTextMax = int(heading.size());
    SendMessageW(list().handle(), LVM_GETCOLUMNW, 3, LPARAM(&info));
    EXPECT_EQ(std::wstring(heading.data()), L"转换后的文件名");
    RECT client{};
    GetClientRect(frame.handle(), &client);
    // The division drops the remainder, so a client width of 803 gives 200, and one pixel of
    // difference either way is accepted.
    EXPECT_NEAR(info.cx, client.right / 4, 1);
    TakeScreenshot("transcoda-main", Pump);
}

TEST_F(ConverterFixture, CommandsFollowTheListOnTheMenuAndAtIdle)
{
    ConverterFrame& frame = *frameObject;
    // Reads the state that the last onIdle left on the tool bar.
    auto buttonEnabled = [&](int id) { return SendMessageW(frame.toolBar(), TB_ISBUTTONENABLED, WPARAM(id), 0) != 0; };
    // Menu items get their state when their popup is about to open. No menu opens here, so the
    // message is sent by hand for both popups, with the position of each, before the state is
    // read. For an id that is not in the menu GetMenuState returns a value with its bits set,
    // which counts as disabled.
    auto menuEnabled = [&](int id) {
        HMENU file = GetSubMenu(GetMenu(frame.handle()), 0);
        HMENU view = GetSubMenu(GetMenu(frame.handle()), 1);
        SendMessageW(frame.handle(), WM_INITMENUPOPUP, WPARAM(file), 0);
        SendMessageW(frame.handle(), WM_INITMENUPOPUP, WPARAM(view), 1);
        const UINT state = GetMenuState(GetMenu(frame.handle()), UINT(id), MF_BYCOMMAND);
        return !(state & (MF_GRAYED | MF_DISABLED));
    };
    // Removing and changing the path of selected rows need a selection of any size, while removing
    // all and starting need just a row. Viewing the source needs exactly one selected row, so it
    // goes off again with two. No row here has been converted, so viewing a converted file stays
    // off throughout.
    struct Step {
        const char* what;
        int rows;     // files in the list
        int selected; // the first rows selected
        bool removeSelected, removeAll, viewSource, viewConverted;
    } steps[] = {
        {"empty list", 0, 0, false, false, false, false},
        {"two rows, none selected", 2, 0, false, true, false, false},
        {"one selected, not converted", 2, 1, true, true, true, false},
        {"both selected", 2, 2, true, true, false, false},
    };
    ASSERT_TRUE(WriteBytes(files / L"a.txt", "a"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SendMessageW(list().handle(), LVM_DELETEALLITEMS, 0, 0);
        // The same file is added more than once on purpose: the list accepts duplicates, so one
        // file on disk is enough for the step with two rows.
        for (int r = 0; r < s.rows; ++r)
            ASSERT_TRUE(list().addFile(files / L"a.txt"));
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED;
        // Index -1 addresses all rows, and a state of 0 under the selection mask clears their
        // selection. Adding files can leave rows selected, as the folder test shows, so each step
        // starts from none.
        SendMessageW(list().handle(), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
        state.state = LVIS_SELECTED;
        for (int r = 0; r < s.selected; ++r)
            SendMessageW(list().handle(), LVM_SETITEMSTATE, WPARAM(r), LPARAM(&state));
        // Without this the buttons would still show the state of the step before.
        frame.onIdle();
        EXPECT_EQ(buttonEnabled(ID_REMOVE_SELECTED), s.removeSelected);
        EXPECT_EQ(buttonEnabled(ID_CHANGE_STORAGE_PATH), s.removeSelected);
        EXPECT_EQ(buttonEnabled(ID_REMOVE_ALL), s.removeAll);
        EXPECT_EQ(buttonEnabled(ID_START_CONVERSION), s.removeAll);
        EXPECT_TRUE(buttonEnabled(ID_ADD_FILES));
        EXPECT_EQ(menuEnabled(ID_REMOVE_SELECTED), s.removeSelected);
        EXPECT_EQ(menuEnabled(ID_VIEW_SOURCE), s.viewSource);
        EXPECT_EQ(menuEnabled(ID_VIEW_CONVERTED), s.viewConverted);
        EXPECT_TRUE(menuEnabled(ID_OPTIONS));
    }
}

TEST_F(ConverterFixture, AddingAFolderTakesTheSupportedTypesOnly)
{
    for (const wchar_t* name : {L"a.txt", L"b.TXT", L"c.htm", L"d.txt.bak", L"noextension", L"ends."})
        ASSERT_TRUE(WriteBytes(files / name, "x"));
    // A directory whose name has a supported type must not be taken for a file.
    CreateDirectoryW((files / L"e.txt").c_str(), nullptr);
    app.settings.defaultType = L"txt";
    prompts.browseAnswer = files.path;
    frameObject->onCommand(ID_ADD_FOLDER);

    EXPECT_EQ(prompts.browsePrompts, std::vector<std::wstring>{L"选定添加文件的文件夹:"});
    std::vector<std::wstring> names = column(ColumnFile);
    // Sorted because the order in which a folder yields its files is not part of this check.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.txt", L"b.TXT"}));
    EXPECT_EQ(column(ColumnFolder), std::vector<std::wstring>(2, files.path));
    EXPECT_EQ(column(ColumnStorage), std::vector<std::wstring>(2, storage.path));
    EXPECT_EQ(column(ColumnConverted), std::vector<std::wstring>(2, L"尚未转换"));
    // Both new rows are left selected, so a command on the selection would apply to what was just
    // added.
    EXPECT_EQ(list().selectedRows().size(), 2u);

    // Files the system cannot describe, and paths without a folder, are not added.
    EXPECT_FALSE(list().addFile(files / L"missing.txt"));
    EXPECT_FALSE(list().addFile(L"a.txt"));
    // The refused files must not leave a row behind either.
    EXPECT_EQ(list().rowCount(), 2);
}

// Builds the memory block that Explorer would hand over with WM_DROPFILES. It checks that the
// filter on types, which applies when a folder is added, does not apply to a drop, while a
// directory is still refused even with a supported ending.
TEST_F(ConverterFixture, DroppedFilesAreAddedWhateverTheirTypeButFoldersAreNot)
{
    ASSERT_TRUE(WriteBytes(files / L"picture.bin", "x"));
    ASSERT_TRUE(WriteBytes(files / L"noextension", "x"));
    CreateDirectoryW((files / L"folder.txt").c_str(), nullptr);
    std::wstring names;
    for (const wchar_t* name : {L"picture.bin", L"folder.txt", L"noextension"})
        names += (files / name) + L'\0';
    // Each name ends with a null, and one more null ends the list; without it a reader would run
    // on past the last name.
    names += L'\0';
    // GHND gives movable memory filled with zeros, so the header fields not set below are 0.
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    // The names start right behind the header, which is the offset given in pFiles.
    memcpy(header + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(drop);
    ASSERT_TRUE(PostMessageW(list().handle(), WM_DROPFILES, WPARAM(drop), 0));
    // The message was posted, not sent, so nothing is added until the queue is pumped.
    Pump(100);
    EXPECT_EQ(column(ColumnFile), (std::vector<std::wstring>{L"picture.bin", L"noextension"}));
}

// Follows three rows through one conversion: one that succeeds, one whose target exists by then,
// and one whose source has disappeared. Each result has to appear in its own row, and the bytes
// written are compared with the expected GB2312 text.
TEST_F(ConverterFixture, AConversionWritesItsResultsIntoColumnThreeByRow)
{
    // Big5 "guo" and "zhong wen" with CR LF, and what GB2312 makes of them.
    const std::string big5 = "\xB0\xEA\r\n\xA4\xA4\xA4\xE5";
    const std::string gb = "\xB9\xFA\r\n\xD6\xD0\xCE\xC4";
    ASSERT_TRUE(WriteBytes(files / L"说明.txt", big5));
    ASSERT_TRUE(WriteBytes(files / L"gone.txt", "x"));

    // With an empty list the command gives a notice and goes no further.
    frameObject->onCommand(ID_START_CONVERSION);
    EXPECT_EQ(prompts.messages, std::vector<std::wstring>{L"没有需要转换的文件！"});

    ASSERT_TRUE(list().addFile(files / L"说明.txt"));
    ASSERT_TRUE(list().addFile(files / L"说明.txt")); // the same target again: skipped under the policy
    ASSERT_TRUE(list().addFile(files / L"gone.txt"));
    // The file had to exist when it was added, since addFile refuses what the system cannot
    // describe. Deleting it afterwards makes its conversion fail.
    DeleteFileW((files / L"gone.txt").c_str());
    // Under Skip no conflict dialog opens, which would wait for an answer that nobody gives here.
    app.settings.policy = ConflictPolicy::Skip;
    frameObject->onCommand(ID_START_CONVERSION);

    // Read without pumping in between, so the command has to return with the conversion finished.
    // A skipped row shows the same text as a failed one.
    EXPECT_EQ(column(ColumnConverted), (std::vector<std::wstring>{L"说明.txt", L"转换失败", L"转换失败"}));
    EXPECT_EQ(ReadBytes(storage / L"说明.txt"), gb);

    // A double click opens the converted file of a converted row, else the source.
    for (int row : {0, 2}) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED;
        // Clears the selection first, so that the double click finds exactly the one row selected
        // below.
        SendMessageW(list().handle(), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
        state.state = LVIS_SELECTED;
        SendMessageW(list().handle(), LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
        list().onDoubleClick();
    }
    // The last row was not converted, so its source path is opened, although that file is gone;
    // the existence of the file is not checked on this way.
    EXPECT_EQ(prompts.opened, (std::vector<std::wstring>{storage / L"说明.txt", files / L"gone.txt"}));
    frameObject->onIdle();
    TakeScreenshot("transcoda-converted", Pump);
}

TEST_F(ConverterFixture, HeaderClicksSortAscendingThenReverse)
{
    for (const wchar_t* name : {L"c.txt", L"a.txt", L"B.txt"}) {
        ASSERT_TRUE(WriteBytes(files / name, "x"));
        ASSERT_TRUE(list().addFile(files / name));
    }
    // The list starts in the same state that it has after a descending sort by column 0, so the
    // first click on that column sorts ascending.
    EXPECT_EQ(list().sortState(), 2);
    list().sortByColumn(0);
    // Letter case does not count: by character codes "B.txt" would come before "a.txt".
    EXPECT_EQ(column(ColumnFile), (std::vector<std::wstring>{L"a.txt", L"B.txt", L"c.txt"}));
    list().sortByColumn(0);
    EXPECT_EQ(column(ColumnFile), (std::vector<std::wstring>{L"c.txt", L"B.txt", L"a.txt"}));
    EXPECT_EQ(list().sortState(), 2);
    list().sortByColumn(2);
    // The state tells the column as well as the direction: a first sort by another column gives a
    // value of its own.
    EXPECT_EQ(list().sortState(), 5);
}

TEST(ConverterDialogTests, OptionsDialogChecksInItsOrder)
{
    ScratchFolder scratch;
    const std::wstring missing = scratch / L"new";
    // The rows fix the order of the checks: separator, path, types. The first row breaks all three
    // rules and expects one message, so checking stops at the first failure, and the focus goes to
    // the field concerned. The row that declines to create the folder must stay before the one
    // that creates it, as no question comes up once the folder exists.
    struct Case {
        const char* what;
        int radio;
        std::wstring separator, path, types;
        int answer; // to the question whether to create a missing folder
        std::vector<std::wstring> messages;
        bool closed;
        int focus;
    } cases[] = {
        {"empty separator under auto-rename", IDC_RENAME_RADIO, L"", L"", L"t*", IDNO, {L"分隔符不能为空"}, false,
         IDC_FIRST_EDIT},
        {"forbidden separator", IDC_RENAME_RADIO, L"/", L"", L"", IDNO,
         {L"分隔符不能包括以下字符:\n \\ / :  * ? \" < > | "}, false, IDC_FIRST_EDIT},
        {"empty separator is fine when asking; the path is next", IDC_FIRST_RADIO, L"", L"  ", L"", IDNO,
         {L"默认存放路径不能为空!"}, false, IDC_SECOND_EDIT},
        {"not a full path", IDC_FIRST_RADIO, L"", L"docs\\out", L"", IDNO, {L"默认存放路径必须是一个完整的路径!"},
         false, IDC_SECOND_EDIT},
        {"missing folder, not created", IDC_SECOND_RADIO, L"", missing, L"", IDNO,
         {missing + L" 不存在,是否创建此目录?"}, false, IDC_SECOND_EDIT},
        {"forbidden type character", IDC_FIRST_RADIO, L"", L"C:", L"txt *", IDNO,
         {L"文件类型中不能包括以下字符:\n \\ / :  * ? \" < > | "}, false, IDC_TYPES_EDIT},
        {"missing folder created", IDC_SKIP_RADIO, L"", missing, L" txt  htm ", IDYES,
         {missing + L" 不存在,是否创建此目录?"}, true, 0},
        {"drive alone", IDC_RENAME_RADIO, L"-", L" C: ", L"txt", IDNO, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        // One answer is ready for each row; a row that raises no question leaves it unused.
        prompts.answers = {c.answer};
        OptionsDialog dialog;
        dialog.separator = L"_";
        dialog.defaultPath = L"C:\\";
        dialog.types = L"txt";
        ASSERT_NE(dialog.open(nullptr), nullptr);
        // The separator edit and its label follow the auto-rename button.
        EXPECT_FALSE(IsWindowEnabled(dialog.item(IDC_FIRST_EDIT)));
        // CheckRadioButton changes the buttons without telling the dialog, so the click is sent by
        // hand. Without it the separator edit would stay disabled in the auto-rename rows.
        CheckRadioButton(dialog.handle(), IDC_FIRST_RADIO, IDC_RENAME_RADIO, c.radio);
        SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(c.radio, BN_CLICKED), LPARAM(dialog.item(c.radio)));
        EXPECT_EQ(IsWindowEnabled(dialog.item(IDC_FIRST_EDIT)) != 0, c.radio == IDC_RENAME_RADIO);
        EXPECT_EQ(IsWindowEnabled(dialog.item(IDC_SEPARATOR_LABEL)) != 0, c.radio == IDC_RENAME_RADIO);
        dialog.setItemText(IDC_FIRST_EDIT, c.separator);
        dialog.setItemText(IDC_SECOND_EDIT, c.path);
        dialog.setItemText(IDC_TYPES_EDIT, c.types);
        SendMessageW(dialog.handle(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_EQ(!dialog.isOpen(), c.closed);
        // A closed dialog has no field left that could hold the focus.
        if (!c.closed) {
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
        }
    }
    // The last two cases' values.
    const DWORD attributes = GetFileAttributesW(missing.c_str());
    // Answering yes must have created the folder on disk, not just closed the dialog.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

TEST(ConverterDialogTests, OptionsKeepNormalisedValuesAndTheSeparatorOnlyWithAutoRename)
{
    // Both rows type "-" into the separator edit, but with overwriting chosen the earlier "_"
    // stays in the settings. The separator is taken over only together with auto-rename.
    struct Case {
        int radio;
        ConflictPolicy policy;
        const wchar_t* separator; // stored afterwards
    } cases[] = {
        {IDC_SECOND_RADIO, ConflictPolicy::Overwrite, L"_"},
        {IDC_RENAME_RADIO, ConflictPolicy::AutoRename, L"-"},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        ConverterApp app;
        OptionsDialog dialog;
        dialog.separator = L"_";
        ASSERT_NE(dialog.open(nullptr), nullptr);
        // More than one separator character cannot be typed.
        CheckRadioButton(dialog.handle(), IDC_FIRST_RADIO, IDC_RENAME_RADIO, IDC_RENAME_RADIO);
        // Sent to enable the separator edit before characters go into it.
        SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDC_RENAME_RADIO, BN_CLICKED), 0);
        dialog.setItemText(IDC_FIRST_EDIT, L"");
        // Characters arrive as WM_CHAR, as from the keyboard, because the length limit of an edit
        // holds for typing and not for text set by a program. "-" is accepted and "+" is refused.
        for (wchar_t typed : std::wstring(L"-+"))
            SendMessageW(dialog.item(IDC_FIRST_EDIT), WM_CHAR, typed, 0);
        EXPECT_EQ(dialog.itemText(IDC_FIRST_EDIT), L"-");
        // No click is sent this time, so the policy must be read from the buttons when OK is
        // pressed.
        CheckRadioButton(dialog.handle(), IDC_FIRST_RADIO, IDC_RENAME_RADIO, c.radio);
        dialog.setItemText(IDC_SECOND_EDIT, L"C:");
        dialog.setItemText(IDC_TYPES_EDIT, L"  txt ");
        SendMessageW(dialog.handle(), WM_COMMAND, IDOK, 0);
        // takeOptions copies the values of an accepted dialog; if it were still open, the
        // comparisons below would mean nothing.
        ASSERT_FALSE(dialog.isOpen());
        app.takeOptions(dialog);
        EXPECT_EQ(app.settings.policy, c.policy);
        EXPECT_EQ(app.settings.separator, c.separator);
        EXPECT_EQ(app.settings.defaultPath, L"C:\\");
        EXPECT_EQ(app.settings.defaultType, L"txt");
    }
}

TEST(ConverterDialogTests, ConflictButtonsChooseAndReadTheSimilarCasesBox)
{
    // Each row presses one button with the box ticked or not. The overwrite button and Esc are
    // both tried with the box ticked, and only the button passes the tick on; Esc gives the same
    // choice as ignoring, but for the one case at hand.
    struct Case {
        bool conflict; // overwrite and rename shown
        int button;
        bool box;
        ConflictChoice choice;
        bool similar;
    } cases[] = {
        {false, IDOK, true, ConflictChoice::Retry, true},
        {false, IDC_IGNORE, true, ConflictChoice::Ignore, true},
        {false, IDABORT, false, ConflictChoice::Abort, false},
        {true, IDC_OVERWRITE, true, ConflictChoice::Overwrite, true},
        {true, IDCANCEL, true, ConflictChoice::Ignore, false}, // Esc reads no box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ConflictQuestion question;
        question.message = L"新建文件 \"C:\\x.txt\" \n时发生错误: 文件已存在";
        question.showConflictButtons = c.conflict;
        ConflictDialog dialog(question);
        ASSERT_NE(dialog.open(nullptr), nullptr);
        // IsWindowVisible also requires the dialog itself to be visible, so the rows with conflict
        // buttons prove that it is on screen.
        EXPECT_EQ(IsWindowVisible(dialog.item(IDC_OVERWRITE)) != 0, c.conflict);
        EXPECT_EQ(IsWindowVisible(dialog.item(IDC_RENAME)) != 0, c.conflict);
        EXPECT_EQ(dialog.itemText(IDC_MESSAGE), question.message);
        if (c.conflict && c.button == IDC_OVERWRITE)
            TakeScreenshot("transcoda-conflict", Pump);
        // The box has to be set before the button, since pressing the button closes the dialog.
        CheckDlgButton(dialog.handle(), IDC_SIMILAR_CASES, c.box ? BST_CHECKED : BST_UNCHECKED);
        SendMessageW(dialog.handle(), WM_COMMAND, WPARAM(c.button), 0);
        EXPECT_FALSE(dialog.isOpen());
        // The answer stays in the dialog object after its window is gone, which is how the caller
        // gets it.
        EXPECT_EQ(dialog.answer.choice, c.choice);
        EXPECT_EQ(dialog.answer.similarCases, c.similar);
    }
}

TEST(ConverterDialogTests, RenameDialogChecksTheChosenField)
{
    // Only the field of the chosen button is checked. " new.txt " passes although the separator is
    // empty, and the separator "-" passes although the name is empty.
    struct Case {
        bool automatic;
        std::wstring name, separator;
        std::wstring message;
    } cases[] = {
        {false, L"   ", L"_", L"必须键入文件名"},
        {false, L"a|b.txt", L"_", L"文件名不能包括以下字符:\n \\ / :  * ? \" < > | "},
        {true, L"", L"", L"分隔符不能为空"},
        {true, L"", L"?", L"分隔符不能包括以下字符:\n \\ / :  * ? \" < > | "},
        {false, L" new.txt ", L"", L""},
        {true, L"", L"-", L""},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        TargetNameDialog dialog;
        dialog.name = L"old.txt";
        ASSERT_NE(dialog.open(nullptr), nullptr);
        EXPECT_TRUE(IsWindowEnabled(dialog.item(IDC_FIRST_EDIT)));
        EXPECT_FALSE(IsWindowEnabled(dialog.item(IDC_SECOND_EDIT)));
        if (c.automatic) {
            CheckRadioButton(dialog.handle(), IDC_FIRST_RADIO, IDC_SECOND_RADIO, IDC_SECOND_RADIO);
            // Moves the dialog to automatic naming, which disables the name edit; it opens with
            // the name edit in use.
            SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDC_SECOND_RADIO, BN_CLICKED), 0);
            EXPECT_FALSE(IsWindowEnabled(dialog.item(IDC_FIRST_EDIT)));
        }
        // Both edits are filled in each row, also the disabled one, so that a check on the unused
        // field would show up as an extra message.
        dialog.setItemText(IDC_FIRST_EDIT, c.name);
        dialog.setItemText(IDC_SECOND_EDIT, c.separator);
        SendMessageW(dialog.handle(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(prompts.messages, c.message.empty() ? std::vector<std::wstring>{}
                                                      : std::vector<std::wstring>{c.message});
        EXPECT_EQ(dialog.isOpen(), !c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(dialog.automatic, c.automatic);
            // The name comes back without its outer spaces: " new.txt " is kept as "new.txt".
            EXPECT_EQ(c.automatic ? dialog.separator : dialog.name, c.automatic ? L"-" : L"new.txt");
        }
    }
}

// The worker waits on its first sent message until the test pumps, so Cancel is pressed before it reads
// the flag: the button stays disabled until the question is answered.
TEST(ConverterDialogTests, ProgressCancelAsksBeforeTheNextFileAndADeclineGoesOn)
{
    ScratchFolder scratch;
    ASSERT_TRUE(WriteBytes(scratch / L"a.txt", "\xB0\xEA"));
    ASSERT_TRUE(WriteBytes(scratch / L"b.txt", "\xB0\xEA"));
    CreateDirectoryW((scratch / L"out").c_str(), nullptr);
    // IDCANCEL declines to stop, so both files are worked through and give two results. IDOK
    // confirms, and because the question comes before the first file, no result is recorded.
    struct Case {
        int answer;
        std::size_t results;
    } cases[] = {{IDCANCEL, 2}, {IDOK, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedPrompts prompts;
        prompts.answers = {c.answer};
        std::vector<std::wstring> jobs;
        // A job is the source and the target with a semicolon between them. The answer is part of
        // the target name, so with IDCANCEL as 2 the first target is "out\2a.txt", and the two
        // runs do not meet each other's files, which Skip would pass over.
        for (const wchar_t* name : {L"a.txt", L"b.txt"})
            jobs.push_back((scratch / name) + L";" + (scratch / (L"out\\" + std::to_wstring(c.answer) + name)));
        {
            ProgressDialog dialog;
            dialog.job.jobs = jobs;
            dialog.job.policy = ConflictPolicy::Skip;
            ASSERT_NE(dialog.open(nullptr), nullptr);
            // Sent right after opening, with no pumping between, to get ahead of the worker.
            SendMessageW(dialog.handle(), WM_COMMAND, IDCANCEL, 0);
            EXPECT_FALSE(IsWindowEnabled(dialog.item(IDCANCEL)));
            // Waits until the dialog closes by itself, with an upper limit of 200 rounds of at
            // least 10 milliseconds, so a stuck worker fails the test and does not hang it.
            for (int i = 0; i < 200 && dialog.isOpen(); ++i)
                Pump(10);
            EXPECT_FALSE(dialog.isOpen());
            // One question for the whole run: after a decline the second file does not ask again.
            EXPECT_EQ(prompts.messages, std::vector<std::wstring>{L"还有文件未转换完毕,\n您确认要取消转换操作!"});
            EXPECT_EQ(dialog.job.results.size(), c.results);
        }
    }
}

TEST(ConverterAppTests, TheFirstStartAsksForAFolderAndSavesTheSettings)
{
    ScratchFolder scratch;
    // A chosen folder is stored as it is; a cancelled question leads to the fallback path.
    struct Case {
        std::wstring chosen; // empty: the question is cancelled
        std::wstring stored;
    } cases[] = {
        {scratch.path, scratch.path},
        {L"", FallbackStoragePath},
    };
    for (const Case& c : cases) {
        // Done for each row, because the row before has saved settings and the start would no
        // longer count as the first.
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
        ScriptedPrompts prompts;
        prompts.browseAnswer = c.chosen;
        ConverterApp app;
        app.loadSettings();
        EXPECT_EQ(prompts.browsePrompts,
                  std::vector<std::wstring>{L"因为这是您第一次运行内码转换工具,请选择一个默认的文件转换后存放的路径:"});
        // No window exists yet at this point, so the question has no owner.
        EXPECT_EQ(prompts.browseOwners, std::vector<HWND>{nullptr});
        EXPECT_EQ(app.settings.defaultPath, c.stored);
        ConverterSettings stored;
        // Read into a new object, so the values must have come through the registry and not from
        // the app's memory.
        stored.load();
        EXPECT_EQ(stored.defaultPath, c.stored);
        EXPECT_EQ(stored.defaultType, L"txt htm html");
        // Not the first start any more.
        app.loadSettings();
        // Still one question in total: the second load finds stored settings and does not ask.
        EXPECT_EQ(prompts.browsePrompts.size(), 1u);
    }
    // RemoveDirectoryW removes the folder only if it is empty, so files that someone keeps there
    // stay.
    RemoveDirectoryW(FallbackStoragePath);
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
}

// Leaves its settings in the prefix: the CTest step after it reads them with reg.exe.
TEST(ConverterAppTests, StoredSettingsForRegQuery)
{
    // Starts without old values, so what is read afterwards comes from this test alone.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    ScriptedPrompts prompts;
    ConverterApp app;
    app.settings.defaultPath = L"C:\\";
    OptionsDialog dialog;
    // The fields are set before opening and no control is touched, so pressing OK also shows that
    // they reach the controls and come back: "C:" and " txt htm " pass the checks as they stand.
    dialog.policy = ConflictPolicy::AutoRename;
    dialog.separator = L"-";
    dialog.defaultPath = L"C:";
    dialog.types = L" txt htm ";
    ASSERT_NE(dialog.open(nullptr), nullptr);
    TakeScreenshot("transcoda-options", Pump);
    SendMessageW(dialog.handle(), WM_COMMAND, IDOK, 0);
    ASSERT_FALSE(dialog.isOpen());
    app.takeOptions(dialog);
    // No message may have appeared, as each check on the values passes and C: needs no new folder.
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
} // namespace transcoda
