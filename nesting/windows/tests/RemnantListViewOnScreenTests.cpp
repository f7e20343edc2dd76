// The remnant library's list on the test display: the three filter modes, a missing folder, the rows
// following what a second Wine process adds, rewrites and deletes, deleting with a remnant locked
// elsewhere (for good and to the recycle bin), pasting a copy, and the thumbnails. With SCREENSHOT_DIR set
// the list is photographed.

#include "nesting/tests/RemnantTestKit.h"
#include "nesting/windows/RemnantListView.h"

#include "controls/InputDialog.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <memory>
#include <functional>
#include <algorithm>
#include <string>

namespace nesttest {
namespace {

// Runs the remnant list against a real folder of .rem files and .LOK locks, in a real window. The
// fixture writes the files, makes a list as the host's child and sets a filter; the tests then
// compare the names in the rows with the files on disk. Thumbnails, folder changes and dialogs
// need the message loop, so waiting is done by pumping. Message boxes are answered by a recorder
// and dialogs by a script, both set up before the call that would block. The variable named here
// hands the store folder to a second run of this same program.
constexpr const char* WriterFolderVariable = "REMNANT_WRITER_FOLDER";

// The second process: moves the staged NEW in, puts the staged CUT over the stored one, deletes FRESH.
TEST(RemnantFolderWriterProcess, ChangesTheFolder)
{
    // In an ordinary run the variable is unset and the test skips itself, so it does not touch a
    // folder by accident.
    const char* folder = std::getenv(WriterFolderVariable);
    if (!folder || !*folder)
        GTEST_SKIP() << "started by the list view's test only";
    const std::string store = folder;
    // The staging folder lies beside the store, where the list view's test put it; both tests have
    // to agree on this place.
    const std::string staged = store + "/../STAGED/";
    ASSERT_TRUE(MoveFileA((staged + "NEW.rem").c_str(), (store + "/NEW.rem").c_str()));
    // FALSE allows the existing CUT to be overwritten; with TRUE the copy would fail. Together the
    // three calls give one added, one rewritten and one deleted file.
    ASSERT_TRUE(CopyFileA((staged + "CUT.rem").c_str(), (store + "/CUT.rem").c_str(), FALSE));
    ASSERT_TRUE(DeleteFileA((store + "/FRESH.rem").c_str()));
}

class RemnantListViewOnScreen : public RemnantStoreTest {
protected:
    // The base comes first because it provides the store, and the host comes last, once the
    // application and the dictionary its windows use are ready.
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 620, 420));
    }
    // The host goes before the base fixture ends, and takes the child list with it. The pointer is
    // cleared first, as it owns nothing.
    void TearDown() override
    {
        list = nullptr;
        host.reset();
        RemnantStoreTest::TearDown();
    }
    // The list belongs to the host window, so tests do not delete it unless they want a second
    // one. The reference returned is the same object that rows() and select() work on.
    RemnantListView& makeList(const char* folder)
    {
        list = new RemnantListView(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)),
                                   WS_CHILD | WS_VISIBLE | LVS_REPORT, 101, folder);
        return *list;
    }
    // The names in the order shown, joined by blanks, as "CUT FRESH"; an empty list gives an empty
    // string.
    std::string rows()
    {
        std::string text;
        for (int row = 0; row < list->itemCount(); ++row)
            text += (text.empty() ? "" : " ") + std::string(list->itemAt(row)->text.c_str());
        return text;
    }
    void select(std::initializer_list<const char*> names)
    {
        // Row -1 clears the selection, so the names given are the whole selection afterwards and
        // not an addition to the last one.
        list->selectOnly(-1, false);
        for (const char* name : names)
            list->selectItems(list->itemIndex(list->findRow(name)), false);
    }
    // Pumps until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()>& condition, int ms = 8000)
    {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        const DWORD start = GetTickCount();
        while (!condition()) {
            if (GetTickCount() - start > DWORD(ms))
                return false;
            // Sleeping instead would hold up what is waited for, since the list's work reaches it
            // as messages on this thread.
            PumpMessages(20);
        }
        return true;
    }
    void storeFour()
    {
        // The fourth argument makes a remnant used when it is not 0, and the last is its count.
        // FRESH and CUT share a material and thickness, THICK has another thickness and ALU
        // another material: four files, three pairs.
        storeRemnant("FRESH", 1, 0, 0, 1);
        storeRemnant("CUT", 1, 0, 35, 2);
        storeRemnant("THICK", 1, 1, 0, 1);
        storeRemnant("ALU", 0, 0, 0, 0);
    }
    std::unique_ptr<ControlHost> host;
    RemnantListView* list = nullptr;   // the host's child
};

TEST_F(RemnantListViewOnScreen, ModesPairsAndAMissingFolder)
{
    storeFour();
    RemnantListView& view = makeList(store.c_str());
    for (const auto& [mode, expected] : {std::pair{RemnantsUnused, "FRESH"}, std::pair{RemnantsUsed, "CUT"},
                                         std::pair{RemnantsAll, "CUT FRESH"}}) {
        view.setFilter("STEEL", 1.0, mode);
        // Sorted by the first column, so the expected text does not depend on the order in which
        // the folder is read.
        list->sortItems(0, false, true);
        EXPECT_EQ(rows(), expected) << mode;
    }
    ASSERT_EQ(view.library().pairCount(), 3);
    EXPECT_STREQ(view.library().pairName(0).c_str(), "STEEL");
    EXPECT_EQ(view.library().pairThickness(1), 1.5);
    EXPECT_STREQ(view.library().pairName(2).c_str(), "ALU");

    // An empty file is enough as a lock. It is created before the pair is chosen, so the list
    // finds it when it fills the rows.
    ASSERT_TRUE(CreateEmptyFile(store.plus("/ALU.LOK").c_str()));
    view.setFilterPair(2);
    // The loop above ended with RemnantsAll, and that mode still applies to the pair chosen by
    // index.
    EXPECT_EQ(rows(), "ALU");
    // The pictures are made in the background, so the image index is asked for after that has
    // finished.
    EXPECT_TRUE(waitFor([&] { return !view.thumbnailsRunning(); }));
    EXPECT_GE(view.itemImage(0), 0) << "a thumbnail was made";
    EXPECT_EQ(view.checkState(0), 0) << "the lock image beside a locked remnant";
    SaveScreenshot("remnant-list");

    // Removes the first list while the host stays; the reference to it is dead from here on and
    // makeList sets the pointer anew.
    delete list;
    testkit::Messages shown;
    RemnantListView& missing = makeList(store.plus("/NOWHERE").c_str());
    missing.setFilter("STEEL", 1.0, RemnantsAll);
    // Fatal, because the next lines read the first message.
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_EQ(shown[0].caption, DictionaryText(3885));
    EXPECT_NE(shown[0].text.find("NOWHERE"), std::string::npos);
    EXPECT_EQ(missing.itemCount(), 0);
}

TEST_F(RemnantListViewOnScreen, RowsFollowASecondProcess)
{
    storeFour();
    // The staged files the second process brings in: a new remnant and a rewritten CUT.
    const String staged = path("STAGED");
    File(staged.plus("/")).createFolder();
    // The helper writes into the store, so both files are made there and moved out before the list
    // opens. CUTNEXT becomes the staged CUT, with a count of 9 against the stored 2.
    storeRemnant("NEW", 1, 0, 0, 3);
    storeRemnant("CUTNEXT", 1, 0, 60, 9);
    ASSERT_TRUE(MoveFileA(remnantPath("NEW").c_str(), staged.plus("/NEW.rem").c_str()));
    ASSERT_TRUE(MoveFileA(remnantPath("CUTNEXT").c_str(), staged.plus("/CUT.rem").c_str()));
    // The copied file keeps its write time: make it later than the stored one's.
    HANDLE later = CreateFileA(staged.plus("/CUT.rem").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER stamp{{now.dwLowDateTime, now.dwHighDateTime}};
    // A FILETIME counts steps of 100 ns, so 50000000 is five seconds. The sum is made in 64 bits
    // to carry from the low half into the high one.
    stamp.QuadPart += 50000000u;
    const FILETIME laterTime{stamp.LowPart, stamp.HighPart};
    SetFileTime(later, nullptr, nullptr, &laterTime);
    CloseHandle(later);

    RemnantListView& view = makeList(store.c_str());
    view.setFilter("STEEL", 1.0, RemnantsAll);
    list->sortItems(0, false, true);
    ASSERT_EQ(rows(), "CUT FRESH");
    // Gives the new list time to handle its pending messages before the folder changes under it.
    PumpMessages(300);

    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The child gets a copy of this process's environment, so the variable is set just before the
    // start and removed straight after it.
    SetEnvironmentVariableA(WriterFolderVariable, store.c_str());
    // The path is quoted because it may contain blanks, and the filter limits the child to the
    // writer's test.
    std::string command = std::string("\"") + exe + "\" --gtest_filter=RemnantFolderWriterProcess.*";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    SetEnvironmentVariableA(WriterFolderVariable, nullptr);
    // Polls with a timeout of 0 between pumps; one long blocking wait would keep this thread from
    // handling messages while the folder changes.
    EXPECT_TRUE(waitFor([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 60000));
    // Starts as a failure, so a code that could not be read does not pass. A child still running
    // gives a code other than 0 as well.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(code, 0u) << "the second process changed the folder";

    // "CUT FRESH" loses FRESH and gains NEW at its end; the list is not sorted again.
    EXPECT_TRUE(waitFor([&] { return rows() == "CUT NEW"; })) << rows();
    const int added = view.findRow("NEW");
    EXPECT_EQ(added, view.itemCount() - 1) << "added at the end";
    EXPECT_TRUE(view.isSelected(added));
    ASSERT_NE(view.library().findRecord("CUT"), nullptr);
    // Checks the record in the library, and below it the text in the count column, as either could
    // be left at the old 2.
    EXPECT_EQ(view.library().findRecord("CUT")->count, 9) << "rewritten and read again";
    char count[16] = {};
    ListView_GetItemText(view.handle(), view.findRow("CUT"), 2, count, sizeof count);
    EXPECT_STREQ(count, "9");
}

// Every message a recorder saw, for a failure that sees more than it expects.
static std::string ShownTexts(const testkit::Messages& shown)
{
    // One line for each message, as "[caption] text", and empty when nothing was shown.
    std::string texts;
    for (std::size_t i = 0; i < shown.count(); ++i)
        texts += "[" + shown[i].caption + "] " + shown[i].text + "\n";
    return texts;
}

TEST_F(RemnantListViewOnScreen, DeletingLeavesOutALockedRemnant)
{
    storeRemnant("D1", 1, 0, 0, 1);
    storeRemnant("D2", 1, 0, 0, 1);
    storeRemnant("D3", 1, 0, 0, 1);
    // The recycled one carries the process id: the user's recycle bin is shared with every other run.
    const std::string recycled = "D4-" + std::to_string(GetCurrentProcessId());
    storeRemnant(recycled.c_str(), 1, 0, 0, 1);
    // Stands for a lock held by another workstation.
    ASSERT_TRUE(CreateEmptyFile(store.plus("/D2.LOK").c_str()));
    RemnantListView& view = makeList(store.c_str());
    view.setFilter("STEEL", 1.0, RemnantsAll);
    {
        select({"D1", "D2", "D3"});
        testkit::Messages shown(AnswerYes);
        // Three are selected and one is locked, so two are deleted. The single message names the
        // one left out and asks about the other two.
        EXPECT_EQ(view.deleteSelected(true), 2);
        ASSERT_EQ(shown.count(), 1u) << ShownTexts(shown);
        EXPECT_EQ(shown[0].text, std::string("1 ") + DictionaryText(4471) +
                                     "\n\nAre you sure you want to delete these 2 items?");
    }
    EXPECT_FALSE(FileExists(remnantPath("D1").c_str()));
    EXPECT_TRUE(FileExists(remnantPath("D2").c_str()));
    EXPECT_FALSE(FileExists(remnantPath("D3").c_str()));
    EXPECT_TRUE(FileExists(store.plus("/D2.LOK").c_str())) << "the other holder's lock stays";
    // D2's is the one lock left: the deletion itself leaves none behind.
    EXPECT_EQ(filesInStore("*.LOK"), 1);
    {
        select({recycled.c_str()});
        testkit::Messages shown(AnswerYes);
        // With false the file goes to the recycle bin, and a single remnant is asked about by
        // name.
        EXPECT_EQ(view.deleteSelected(false), 1);
        ASSERT_EQ(shown.count(), 1u) << ShownTexts(shown);
        EXPECT_EQ(shown[0].text, "Are you sure you want to send \"" + recycled + "\" to the Recycle Bin?");
    }
    EXPECT_FALSE(FileExists(remnantPath(recycled.c_str()).c_str()));
    // Wine keeps the recycle bin in the Unix user's trash: in the data folder the environment names (a Unix
    // path; test.sh names the build's own), else under the home, which Wine names as "\\??\\Z:\\home".
    std::string bin;
    char data[MAX_PATH] = "";
    if (GetEnvironmentVariableA("XDG_DATA_HOME", data, MAX_PATH) > 0) {
        // The folder "/build/data" becomes "Z:\build\data\Trash\", with Z: as Wine's drive for the
        // Unix root.
        bin = std::string("Z:") + data + "\\Trash\\";
        std::replace(bin.begin(), bin.end(), '/', '\\');
    } else {
        char home[MAX_PATH] = "";
        ASSERT_GT(GetEnvironmentVariableA("WINEHOMEDIR", home, MAX_PATH), 0u);
        std::string homePath = home;
        if (homePath.rfind("\\??\\", 0) == 0)
            homePath = homePath.substr(4);
        bin = homePath + "\\.local\\share\\Trash\\";
    }
    const std::string trash = bin + "files\\" + recycled + ".rem";
    EXPECT_TRUE(FileExists(trash.c_str())) << "in the recycle bin: " << trash;
    // The trash keeps the file and a description of it in two folders; both are removed, so that
    // runs do not pile up there.
    DeleteFileA(trash.c_str());
    DeleteFileA((bin + "info\\" + recycled + ".rem.trashinfo").c_str());
    EXPECT_EQ(rows(), "D2");
}

TEST_F(RemnantListViewOnScreen, APictureOfAFileGoneMeanwhileIsLeftOutSilently)
{
    storeRemnant("G1", 1, 0, 0, 1);
    RemnantListView& view = makeList(store.c_str());
    view.setFilter("STEEL", 1.0, RemnantsAll);
    // The background work has to be over first, or it could ask for the picture by itself before
    // the file is gone.
    ASSERT_TRUE(waitFor([&] { return !view.thumbnailsRunning(); }));
    ASSERT_EQ(rows(), "G1");
    // Another workstation deletes the file before the row's picture is drawn.
    ASSERT_TRUE(DeleteFileA(remnantPath("G1").c_str()));
    testkit::Messages shown;
    // Sent without pumping after the deletion, so the row is still in the list when its file no
    // longer exists.
    SendMessageA(view.handle(), 0x8051, 0, 0);   // the picture worker's request for row 0
    EXPECT_EQ(shown.count(), 0u) << ShownTexts(shown);
}

TEST_F(RemnantListViewOnScreen, PastedCopyGoesToTheFilterPair)
{
    storeRemnant("R1", 1, 0, 10, 2);
    storeRemnant("A1", 0, 0, 0, 1);
    RemnantListView& view = makeList(store.c_str());
    view.setFilter("STEEL", 1.0, RemnantsAll);
    select({"R1"});
    // False remembers the selection as a copy: R1 is still in the store after the paste.
    view.rememberSelection(false);
    // The pair shown at the time of pasting decides the material, so the copy of a STEEL remnant
    // is stored as ALU.
    view.setFilter("ALU", 2.0, RemnantsAll);
    testkit::Messages shown;
    EXPECT_EQ(view.pasteRemembered(), 1);
    EXPECT_EQ(shown.count(), 0u);
    const String copy = CopiedRemnantName("R1");
    EXPECT_TRUE(FileExists(remnantPath("R1").c_str()));
    EXPECT_STREQ(stock(copy.c_str()).materialName.c_str(), "ALU");
    EXPECT_GE(view.findRow(copy), 0) << "the copy shows on the ALU pair";
}

// Renaming through the list's command: a name that leaves the folder is refused, a plain one renames file
// and row.
TEST_F(RemnantListViewOnScreen, RenameChecksTheTypedName)
{
    storeRemnant("R1", 1, 0, 0, 2);
    RemnantListView& view = makeList(store.c_str());
    view.setFilter("STEEL", 1.0, RemnantsAll);
    // Neither expected result is -1, so a round that did not run would show.
    int results[2] = {-1, -1};
    for (int round = 0; round < 2; ++round) {
        // The refused round comes first and has to leave R1 as it was, since the second round
        // selects it again.
        const char* typed = round == 0 ? "../up" : "R9";
        select({"R1"});
        HWND ask = nullptr;
        ModalScript script;
        // Runs again until the dialog is visible; the handle it finds is shared with the next
        // step.
        script.then([&] { return (ask = FindWindowA(nullptr, DictionaryText(4530))) && IsWindowVisible(ask); })
            .then([&] {
                SetDlgItemTextA(ask, InputDialog::ItemEdit, typed);
                // Posted, not sent, so that the step returns before the dialog closes.
                PostMessageA(ask, WM_COMMAND, IDOK, LPARAM(GetDlgItem(ask, IDOK)));
                return true;
            });
        // Started before the rename, which does not return until the dialog is closed.
        script.start();
        testkit::Messages shown;
        results[round] = view.renameSelected();
        EXPECT_FALSE(script.timedOut());
        if (round == 0) {
            ASSERT_EQ(shown.count(), 1u);
            // The refusal names the character that is not allowed.
            EXPECT_EQ(shown[0].text, std::string(DictionaryText(271)) + " \"/\"");
        }
    }
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 1);
    EXPECT_FALSE(FileExists(store.plus("/../up.rem").c_str()));
    EXPECT_FALSE(FileExists(remnantPath("R1").c_str()));
    EXPECT_EQ(stock("R9").count, 2);
    EXPECT_EQ(view.findRow("R9"), 0);
    EXPECT_EQ(filesInStore("*.LOK"), 0);
}

// A single-choice dialog with two rows selected previews nothing and accepts nothing; one row is taken.
TEST_F(RemnantListViewOnScreen, ChoosingOneRemnant)
{
    storeRemnant("C1", 1, 0, 0, 1);
    storeRemnant("C2", 1, 0, 0, 1);
    ChooseRemnantDialog dialog(host.get(), 1, 0, false);
    // Each starts as the opposite of what is expected, so the test fails if the step that sets
    // them does not run.
    bool previewedTwo = true, refusedTwo = false, previewedOne = false;
    std::string namesOne;
    ModalScript script;
    script.then([&] { return dialog.handle() && dialog.listView() && dialog.listView()->itemCount() == 2; })
        .then([&] {
            // Lets the fixture's select() work on the dialog's own list; the pointer is cleared
            // once the dialog has ended.
            list = dialog.listView();
            select({"C1", "C2"});
            previewedTwo = dialog.previewedSheet() != nullptr || dialog.previewView()->shownSheet() != nullptr;
            refusedTwo = dialog.validate() != 0;
            select({"C2"});
            previewedOne = dialog.previewedSheet() != nullptr &&
                           dialog.previewView()->shownSheet() == dialog.previewedSheet();
            // The names are read while the dialog is still open, as its controls are gone when
            // run() returns.
            char names[64] = {};
            GetDlgItemTextA(dialog.handle(), ChooseRemnantDialog::ItemNames, names, sizeof names);
            namesOne = names;
            SaveScreenshot("choose-remnant");
            PostMessageA(dialog.handle(), WM_COMMAND, IDOK, LPARAM(GetDlgItem(dialog.handle(), IDOK)));
            return true;
        });
    script.start();
    dialog.run(1);
    list = nullptr;
    EXPECT_FALSE(script.timedOut());
    EXPECT_FALSE(previewedTwo);
    EXPECT_TRUE(refusedTwo);
    EXPECT_TRUE(previewedOne);
    EXPECT_EQ(namesOne, "C2");
    ASSERT_EQ(dialog.chosenCount(), 1);
    EXPECT_STREQ(dialog.pathAt(0).c_str(), remnantPath("C2").c_str());
}

// Twenty selected remnants: one question, then a sheet of 16 pages and one of 4, each cancelled.
TEST_F(RemnantListViewOnScreen, TwentyRemnantsAreEditedInSheetsOfSixteen)
{
    for (int i = 0; i < 20; ++i)
        storeRemnant(("E" + std::to_string(i)).c_str(), 1, 0, 0, 1);
    RemnantListView& view = makeList(store.c_str());
    view.setFilter("STEEL", 1.0, RemnantsAll);
    // Row -1 stands for all rows here, whereas in selectOnly it clears the selection.
    view.selectItems(-1, false);
    ASSERT_EQ(view.selectedRemnants().size(), 20u);
    std::vector<int> pages;
    ModalScript script;
    for (int round = 0; round < 2; ++round) {
        // The steps run after this turn of the loop is over, so the handle is shared and not a
        // local taken by reference. Each round has its own.
        auto sheetWindow = std::make_shared<HWND>(nullptr);
        script.then([sheetWindow] {
            *sheetWindow = FindWindowA(nullptr, DictionaryText(3490));
            return *sheetWindow && IsWindowVisible(*sheetWindow);
        });
        script.then([&pages, sheetWindow, round] {
            HWND tabs = PropSheet_GetTabControl(*sheetWindow);
            pages.push_back(int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)));
            if (round == 0)
                SaveScreenshot("remnant-properties");
            PostMessageA(*sheetWindow, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        // Both sheets have the same title. Without waiting for the first to go, the second round
        // could find it again and count 16 pages twice.
        script.then([sheetWindow] { return !IsWindow(*sheetWindow); });
    }
    script.start();
    testkit::Messages shown(AnswerOk);
    // The result counts the remnants that were offered for editing, 16 + 4, although both sheets
    // were cancelled.
    EXPECT_EQ(EditSelectedRemnants(view), 20);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(pages, (std::vector<int>{16, 4}));
    ASSERT_EQ(shown.count(), 1u) << "one question";
    EXPECT_EQ(shown[0].text, DictionaryText(8328));
    EXPECT_EQ(filesInStore("*.LOK"), 0) << "every page let its lock go";
}

} // namespace
} // namespace nesttest
