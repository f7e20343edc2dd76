// The job information form on the test display, driven by real clicks, drags and keys: the user options
// page's edit button opens the layout editor, a field dragged from the tree and then moved is saved into
// "jobinfo.brx" on OK, Cancel (after No, then Yes to the question) leaves the file as it was, and the job
// information dialog renames the job and runs the actions of a stage ticked on it.

#include "layouts/JobInfoDialogs.h"
#include "layouts/JobInfoLayout.h"
#include "layouts/JobInfoLayoutControl.h"
#include "layouts/DocumentClasses.h"

#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "controls/tests/SheetScript.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/UserOptions.h"
#include "database/tests/DatabaseTestKit.h"
#include "exchange/exports/UserOptionsPage.h"
#include "foundation/File.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "reports/ReportFieldCatalogue.h"
#include "tables/materials/AddressBook.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// A shown dialog of this thread by its caption.
HWND DialogTitled(const std::string& caption)
{
    // The callback is a plain function pointer and can capture nothing, so the caption goes in and
    // the window comes out through this struct, passed as the LPARAM.
    struct Search {
        std::string caption;
        HWND found = nullptr;
    } search{caption};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            char name[16] = {};
            GetClassNameA(h, name, sizeof(name));
            // "#32770" is the system's class for dialogs, which message boxes and property sheets
            // use too, so the same search finds the editor, its questions and the field's property
            // pages. A longer class name is cut to the buffer and simply does not match.
            if (strcmp(name, "#32770") == 0 && IsWindowVisible(h) && WindowText(h) == s->caption) {
                s->found = h;
                // FALSE ends the enumeration, so the first match is kept.
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

// The form: the editor's visible child of the static class without an id.
HWND FormOf(HWND dialog)
{
    // The loop does not stop at a match, so with several such children the last one in the window
    // order is answered, and null if there is none.
    HWND found = nullptr;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(h, name, sizeof(name));
        if (_stricmp(name, "Static") == 0 && GetDlgCtrlID(h) == 0 && IsWindowVisible(h))
            found = h;
    }
    return found;
}

// Looks at two levels, the groups and their items, and answers the first item with exactly this
// text, or null. Groups are expanded on the way and stay so, which lets a caller ask for the
// item's rectangle: the tree gives none for an item inside a closed group.
HTREEITEM TreeItemTitled(HWND tree, const char* text)
{
    for (HTREEITEM group = TreeView_GetRoot(tree); group; group = TreeView_GetNextSibling(tree, group)) {
        TreeView_Expand(tree, group, TVE_EXPAND);
        for (HTREEITEM item = TreeView_GetChild(tree, group); item; item = TreeView_GetNextSibling(tree, item)) {
            char shown[128] = {};
            TVITEMA data{};
            data.mask = TVIF_TEXT;
            data.hItem = item;
            data.pszText = shown;
            data.cchTextMax = sizeof(shown);
            TreeView_GetItem(tree, &data);
            if (strcmp(shown, text) == 0)
                return item;
        }
    }
    return nullptr;
}

// The pixel at the middle of a dialog unit of the form.
POINT UnitPoint(HWND form, int x, int y)
{
    // Converting a whole unit and taking its middle keeps the point inside that unit; a converted
    // corner could fall to the neighbouring unit through rounding.
    const IntRect r = JobInfoUnitsToPixels(form, IntRect(x, y, x + 1, y + 1));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The steps of a test run while a modal sheet is open, long after the test has listed them. What
// they find is therefore kept in members: runOptionsSheet sets optionsPage, openEditor uses it,
// waitForEditor sets editor, and the test's own steps use that.
class JobInfoOnScreenTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        RegisterAddressBook();
        DatabaseFolderTest::SetUp();
        RegisterReportFields(FieldGroupAll);
        RegisterDocumentClasses();
        RegisterJobInfoClasses();
        job.header.name = "TOWER";
        job.header.reference = "REF-7";
    }

    // The export settings sheet's options page, wired to the editor as the main frame wires it.
    void runOptionsSheet(const std::vector<std::function<bool()>>& steps)
    {
        // The sheet works on options of its own, with the job information option on, and not on
        // those of the database.
        UserOptions options;
        options.jobInfoOption = 1;
        PropertySheet sheet(nullptr, "Export Settings", PSH_NOAPPLYNOW, false);
        auto* page = new UserOptionsPage(&sheet, options);
        // The editor opens from inside the page's button handler and is modal, so this call
        // returns only after the editor has closed.
        page->editLayout = [this, page] { EditJobInfoLayout(page, &job); };
        sheet.addPage(page);
        // Set before the sheet runs, because the first step already reads it. The page belongs to
        // this one run, so the pointer is of use only to the steps.
        optionsPage = page;
        RunSheet(sheet, steps, PSBTN_OK);
    }

    std::function<bool()> openEditor()
    {
        // The lambda captures the fixture, not the page: when a test builds its list of steps,
        // optionsPage is still null.
        return Once([this] {
            HWND button = GetDlgItem(optionsPage->handle(), UserOptionsPage::ItemEditLayout);
            // Only noted here and checked by the test after the sheet has closed.
            editButtonShown = IsWindowVisible(button) && IsWindowEnabled(button);
            // The click is queued, not sent: a sent one would stay inside the modal editor, and
            // the steps that are to drive the editor would wait behind it.
            QueueClickOnItem(optionsPage->handle(), UserOptionsPage::ItemEditLayout);
        });
    }
    std::function<bool()> waitForEditor()
    {
        // A step that answers false is tried again, so this one waits until the editor is on the
        // screen. The steps listed after it can rely on the handle.
        return [this] {
            editor = DialogTitled(DictionaryText(9804));
            // In the display's corner, so that its buttons are on the screen for the clicks.
            if (editor)
                SetWindowPos(editor, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
            return editor != nullptr;
        };
    }

    Job job;
    UserOptionsPage* optionsPage = nullptr;
    HWND editor = nullptr;
    bool editButtonShown = false;
};

TEST_F(JobInfoOnScreenTest, EditButtonOpensTheEditorAndOkSavesTheDroppedAndMovedFieldOnScreen)
{
    const String path = folder / "jobinfo.brx";
    IntRect dropped, expected;
    runOptionsSheet({openEditor(), waitForEditor(), Once([&] {
                         // The handles are looked up inside the step, since the editor does not
                         // exist when the list of steps is built.
                         HWND tree = GetDlgItem(editor, JobInfoLayoutEditorDialog::ItemTree);
                         HWND form = FormOf(editor);
                         // An ASSERT in a step leaves only that step's lambda; the steps after it
                         // still run, and the test goes on behind runOptionsSheet.
                         ASSERT_NE(form, nullptr);
                         HTREEITEM item = TreeItemTitled(tree, GetTableRegistry().find(59)->captionText.c_str());
                         ASSERT_NE(item, nullptr);
                         RECT r{};
                         // TRUE asks for the rectangle of the text alone, so that the drag starts
                         // on the label and not on the empty part of the row.
                         TreeView_GetItemRect(tree, item, &r, TRUE);
                         const POINT from = ScreenPoint(tree, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                         // The field is 60 by 10 units. Centred on 50,30 it would lie at 20,25 to
                         // 80,35, and the grid of 4 takes the top down to 24.
                         const POINT at = UnitPoint(form, 50, 30);
                         // Screen points: the desktop's client area is the screen.
                         DragFromTo(GetDesktopWindow(), from, ScreenPoint(form, at.x, at.y));
                         // Dropped centred on the pointer, snapped to the grid of 4.
                         dropped = IntRect(20, 24, 80, 34);
                         // Taken by its middle and moved 16 units right and 8 down, then one step right
                         // by the arrow key and one step taller with Shift+Down.
                         DragFromTo(form, UnitPoint(form, 50, 29), UnitPoint(form, 66, 37));
                         // The drag took the item from 20,24 to 36,32. The arrow adds one grid
                         // step to both sides, giving 40 to 100, and Shift+Down adds one to the
                         // bottom only, from 42 to 46. These are the numbers of the expected
                         // rectangle.
                         TypeKey(form, VK_RIGHT);
                         HoldKey(VK_SHIFT, true);
                         TypeKey(form, VK_DOWN);
                         // The key has to be let go again, or it would stay down for all input
                         // that follows.
                         HoldKey(VK_SHIFT, false);
                         expected = IntRect(40, 32, 100, 46);
                         SaveScreenshot("jobinfo-editor-design");
                     }),
                     Once([&] {
                         // The form as it runs, with the job for preview.
                         SendMessageA(editor, WM_COMMAND, JobInfoLayoutEditorDialog::CmdRun, 0);
                         PumpFor(100);
                         SaveScreenshot("jobinfo-editor-run");
                         SendMessageA(editor, WM_COMMAND, JobInfoLayoutEditorDialog::CmdDesign, 0);
                         QueueClickOnItem(editor, IDOK);
                     }),
                     [&] { return !IsWindow(editor); }});
    EXPECT_TRUE(editButtonShown);
    (void)dropped;
    // Read from the file and not from the editor, so that the whole way through OK and saving is
    // checked.
    JobInfoLayout saved;
    ASSERT_TRUE(saved.load(path.c_str())) << "OK wrote the file";
    ASSERT_EQ(saved.items.count(), 1);
    EXPECT_EQ(saved.items.at(0)->fieldId(), 59);
    const IntRect got = saved.items.at(0)->rectDialogUnits();
    EXPECT_TRUE(got.equals(expected)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    // A layout without a file starts with a width and height of 0, as JobInfoLayoutTests shows, so
    // the size found here was put in by the editor.
    EXPECT_GT(saved.formWidth, 0);
    EXPECT_GT(saved.formHeight, 0);
}

TEST_F(JobInfoOnScreenTest, CancelAsksAndLeavesTheFileAsItWasOnScreen)
{
    const String path = folder / "jobinfo.brx";
    {
        JobInfoLayout layout;
        layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 18), 59), -1);
        ASSERT_TRUE(layout.save(path.c_str()));
    }
    // The bytes are kept, not the layout, so that even a rewrite with equal contents in another
    // form would be noticed.
    const std::vector<uint8_t> before = archivetest::ReadFileBytes(path.c_str());
    bool openAfterNo = false;
    HWND question = nullptr;
    runOptionsSheet({openEditor(), waitForEditor(), Once([&] {
                         HWND form = FormOf(editor);
                         ASSERT_NE(form, nullptr);
                         // The middle of the only item, which spans 8,8 to 68,18. The click
                         // selects it, so that the Delete key has something to act on and Cancel
                         // has a change to ask about.
                         const POINT middle = UnitPoint(form, 38, 13);
                         ClickAt(form, middle.x, middle.y);
                         TypeKey(form, VK_DELETE);
                         SaveScreenshot("jobinfo-editor-deleted");
                         QueueClickOnItem(editor, IDCANCEL);
                     }),
                     [&] {
                         question = DialogTitled(DictionaryText(9802));
                         return question != nullptr;
                     },
                     Once([&] {
                         SaveScreenshot("jobinfo-editor-discard");
                         QueueClickOnItem(question, IDNO);
                     }),
                     [&] { return !IsWindow(question); },
                     Once([&] {
                         // Looked at after the question has gone and before the second Cancel, the
                         // only moment that shows whether No kept the editor.
                         openAfterNo = IsWindowVisible(editor) != FALSE;
                         QueueClickOnItem(editor, IDCANCEL);
                     }),
                     [&] {
                         question = DialogTitled(DictionaryText(9802));
                         return question != nullptr;
                     },
                     Once([&] { QueueClickOnItem(question, IDYES); }), [&] { return !IsWindow(editor); }});
    EXPECT_TRUE(openAfterNo) << "No keeps the editor open";
    EXPECT_EQ(archivetest::ReadFileBytes(path.c_str()), before);
}

TEST_F(JobInfoOnScreenTest, ADamagedFileIsReplacedOnlyAfterTheQuestionOnScreen)
{
    const String path = folder / "jobinfo.brx";
    {
        JobInfoLayout layout;
        layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 18), 59), -1);
        layout.items.insertAt(new JobInfoItem(IntRect(8, 24, 68, 34), 60), -1);
        ASSERT_TRUE(layout.save(path.c_str()));
    }
    // Cut in half: the archive reads as damaged.
    std::vector<uint8_t> bytes = archivetest::ReadFileBytes(path.c_str());
    bytes.resize(bytes.size() / 2);
    archivetest::WriteFileBytes(path.c_str(), archivetest::Bytes{bytes});
    // Makes sure that the cut file really fails to load; otherwise the questions below would be
    // tested on a good layout.
    JobInfoLayout probe;
    ASSERT_FALSE(probe.load(path.c_str()));

    bool openedSilently = false;
    bool openAfterNo = false;
    HWND question = nullptr;
    std::vector<uint8_t> afterNo;
    runOptionsSheet({openEditor(), waitForEditor(), Once([&] {
                         // Opened without a word (on an empty layout: what Yes writes below).
                         openedSilently = DialogTitled(DictionaryText(9802)) == nullptr;
                         SaveScreenshot("jobinfo-editor-damaged");
                         QueueClickOnItem(editor, IDOK);
                     }),
                     [&] {
                         question = DialogTitled(DictionaryText(9802));
                         return question != nullptr;
                     },
                     Once([&] {
                         SaveScreenshot("jobinfo-replace-question");
                         QueueClickOnItem(question, IDNO);
                     }),
                     [&] { return !IsWindow(question); },
                     Once([&] {
                         openAfterNo = IsWindowVisible(editor) != FALSE;
                         // Read between the two OKs, since the Yes that follows replaces the file.
                         afterNo = archivetest::ReadFileBytes(path.c_str());
                         QueueClickOnItem(editor, IDOK);
                     }),
                     [&] {
                         question = DialogTitled(DictionaryText(9802));
                         return question != nullptr;
                     },
                     Once([&] { QueueClickOnItem(question, IDYES); }), [&] { return !IsWindow(editor); }});
    EXPECT_TRUE(openedSilently);
    EXPECT_TRUE(openAfterNo) << "No keeps the editor open";
    EXPECT_EQ(afterNo, bytes) << "No leaves the file byte for byte";
    JobInfoLayout saved;
    EXPECT_TRUE(saved.load(path.c_str())) << "Yes wrote a layout that reads back";
    // The damaged file held two items. None are left, because the editor had started from the
    // empty layout that a failed load gives.
    EXPECT_EQ(saved.items.count(), 0);
}

TEST_F(JobInfoOnScreenTest, AMissingFileIsWrittenWithoutAQuestionOnScreen)
{
    const String path = folder / "jobinfo.brx";
    ASSERT_FALSE(FileExists(path.c_str()));
    bool asked = false;
    runOptionsSheet({openEditor(), waitForEditor(), Once([&] { QueueClickOnItem(editor, IDOK); }), [&] {
                         // This step is tried again until the editor has gone. Once set, the flag
                         // stays set, so a question that shows for a moment only is still counted.
                         asked = asked || DialogTitled(DictionaryText(9802)) != nullptr;
                         if (asked)
                             QueueClickOnItem(DialogTitled(DictionaryText(9802)), IDNO);
                         return !IsWindow(editor);
                     }});
    EXPECT_FALSE(asked);
    JobInfoLayout saved;
    EXPECT_TRUE(saved.load(path.c_str()));
}

// The export hook set in the test below captures nothing, so it leaves its call count and the
// export's name in these two variables. The test sets the count back to 0 before it starts.
int StageExportCalls = 0;
std::string StageExportName;

TEST_F(JobInfoOnScreenTest, JobInformationDialogRenamesAndRunsTheTickedStageOnScreen)
{
    // The job's file, locked as an open job is; the stage exports and copies the file when ticked.
    const String jobPath = folder / "TOWER.BXJ";
    // Four bytes are enough: the test asks only whether the file exists and under which name.
    archivetest::WriteFileBytes(jobPath.c_str(), archivetest::Bytes().i32(7));
    job.header.setName(jobPath.c_str());
    ASSERT_TRUE(job.lock(nullptr));
    const String done = folder / "done";
    CreateDirectoryA(done.c_str(), nullptr);
    // The stage that will be ticked has both actions on, the export and the copy of the job file.
    // It is inserted first, so it is record 0 and its check box is the one clicked.
    DatedRecord cut;
    cut.name = "Cut";
    cut.runExport = 1;
    cut.exportName = "CUT.IEX";
    cut.copyJob = 1;
    cut.copyFolder = done;
    job.header.datedRecords.insertAt(cut);
    // The second stage stays unticked, to show that OK marks only ticked stages as done.
    DatedRecord folded;
    folded.name = "Folded";
    job.header.datedRecords.insertAt(folded);
    StageExportCalls = 0;
    // The hook is shared by the whole program, so the old one is kept and put back after the
    // dialog has run.
    const Job::StageExport savedExport = Job::stageExport();
    Job::stageExport() = [](Job&, const String& name) {
        ++StageExportCalls;
        StageExportName = name.c_str();
        return 1;
    };
    {
        JobInfoLayout layout;
        layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 160, 20), 59), -1);
        layout.items.insertAt(new JobInfoItem(IntRect(8, 24, 160, 36), 13), -1);
        layout.items.insertAt(new JobInfoItem(IntRect(8, 40, 160, 64), 458), -1);
        ASSERT_TRUE(layout.save(JobInfoLayout::defaultPath().c_str()));
    }
    db->userOptions().jobInfoOption = 1;
    ASSERT_TRUE(JobInfoLayout::isAvailable());

    JobInfoDialog dialog(nullptr, job, false);
    HWND box = nullptr, nameEdit = nullptr;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            HWND form = dialog.formControl()->handle();
            box = GetDlgItem(form, 650);
            nameEdit = GetDlgItem(form, 101);
            // Without one of the controls the step ends here, and the ASSERTs after the run say
            // which one was not found.
            if (!box || !nameEdit)
                return true;
            RECT r;
            GetClientRect(box, &r);
            // Six pixels from the left and at half height, which is on the box itself and not on
            // its text.
            ClickAt(box, 6, r.bottom / 2);
            SetFocus(nameEdit);
            // Selects the whole text, so that the typed name replaces "TOWER" and is not put
            // before or after it.
            SendMessageA(nameEdit, EM_SETSEL, 0, -1);
            // VkKeyScanA answers the virtual key in the low byte and the shift state in the high
            // one. Only the key is wanted, as the character itself is passed along with it.
            for (char c : std::string("TOWER2"))
                TypeKey(nameEdit, VkKeyScanA(c) & 0xFF, c);
            PumpFor(100);
            SaveScreenshot("jobinfo-dialog");
            QueueClickOnItem(dialog.handle(), IDOK);
            return true;
        })
        .then([&] { return !IsWindowVisible(dialog.handle()); });
    // The script has to be started before run, which does not return until the dialog closes; the
    // steps do their work in the meantime.
    script.start(40, 15000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    // Put back before the ASSERTs: a failed one leaves the test at once, and later tests would
    // then run with this test's hook.
    Job::stageExport() = savedExport;
    ASSERT_NE(box, nullptr) << "the stage's check box";
    ASSERT_NE(nameEdit, nullptr) << "the name's edit box";
    EXPECT_TRUE(dialog.closedByOk);
    EXPECT_STREQ(job.header.name.c_str(), "TOWER2");
    EXPECT_TRUE(FileExists((folder / "TOWER2.BXJ").c_str())) << "renamed";
    EXPECT_FALSE(FileExists(jobPath.c_str()));
    EXPECT_EQ(StageExportCalls, 1);
    EXPECT_EQ(StageExportName, "CUT.IEX");
    // The copy carries the new name, so the job was renamed before the ticked stage ran. With the
    // order turned round, done/TOWER.BXJ would be found instead.
    EXPECT_TRUE(FileExists((folder / "done/TOWER2.BXJ").c_str())) << "the stage copied the job file";
    EXPECT_EQ(job.header.datedRecords.at(0).done, 1);
    EXPECT_EQ(job.header.datedRecords.at(1).done, 0) << "the stage left clear ran nothing";
    job.unlock();
}

} // namespace

namespace {

// The editor run on a caller's layout (no file), driven by the steps, then closed by the button.
void RunEditor(JobInfoLayout& layout, Job* job,
               const std::vector<std::function<bool(JobInfoLayoutEditorDialog&)>>& steps, int button)
{
    // The dialog gets the caller's layout, while the steps look at its workingCopy(). The tests
    // read the caller's layout only after this function has returned.
    JobInfoLayoutEditorDialog editor(nullptr, &layout, job, true);
    ModalScript script;
    script.then([&] {
        if (!editor.handle() || !IsWindowVisible(editor.handle()))
            return false;
        SetWindowPos(editor.handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
        return true;
    });
    // Each step is captured by reference. That holds because the caller's list lives until this
    // function returns, and the script is finished by then. A step that answers false is tried
    // again, so a step can also be used to wait.
    for (const auto& step : steps)
        script.then([&editor, &step] { return step(editor); });
    script.then([&] {
        QueueClickOnItem(editor.handle(), button);
        return true;
    });
    script.then([&] {
        // Tried until the editor has gone. If closing brings up the question it is answered with
        // Yes, so a test need not know whether its changes cause one.
        if (HWND question = DialogTitled(DictionaryText(9802)))
            QueueClickOnItem(question, IDYES);
        return !IsWindowVisible(editor.handle());
    });
    script.start(40, 15000);
    editor.run(1);
    EXPECT_FALSE(script.timedOut());
}

TEST_F(JobInfoOnScreenTest, TabOrderClickedInReverseKeepsTextFieldsLastOnScreen)
{
    JobInfoLayout layout;
    for (int i = 0; i < 3; ++i)
        layout.items.insertAt(new JobInfoItem(IntRect(8, 8 + 16 * i, 68, 20 + 16 * i), 13), -1);
    // Put in at index 1, between the edit fields, so the order of the items is edit, text, edit,
    // edit. The fields that take part in the tab order are then 0, 2 and 3.
    layout.items.insertAt(new JobInfoItem(IntRect(80, 8, 140, 20), 83), 1);   // today's date: a text only
    std::vector<IntRect> before;
    for (const JobInfoItem* item : layout.items)
        before.push_back(item->rectDialogUnits());
    std::vector<int> order;
    int insertAfterClicks = 0;
    RunEditor(layout, &job, {[&](JobInfoLayoutEditorDialog& editor) {
        SendMessageA(editor.handle(), WM_COMMAND, JobInfoLayoutEditorDialog::CmdTabOrder, 0);
        HWND form = editor.formControl()->handle();
        // Read before the first click, while the order is still that of the items.
        order = editor.formControl()->tabOrder();
        // The fields that take the focus, last first: once the second-to-last place is given the last
        // field has its place and numbering starts over.
        for (int index : {3, 2}) {
            const IntRect r = editor.workingCopy().items.at(index)->rectPixels(form);
            ClickAt(form, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
        // Two clicks are enough for three fields: 3 gets the first place, 2 the second, and 0 is
        // the only one left for the third.
        insertAfterClicks = editor.formControl()->tabInsertPosition();
        SaveScreenshot("jobinfo-editor-taborder");
        return true;
    }}, IDOK);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3})) << "the text field takes no part";
    EXPECT_EQ(insertAfterClicks, -1) << "back to the start once the order is through";
    ASSERT_EQ(layout.items.count(), 4);
    // From edit 0, text 1, edit 2, edit 3 the list has become 3, 2, 0 and then the text. The three
    // edits hold the same field, so only their rectangles tell them apart.
    EXPECT_TRUE(layout.items.at(0)->rectDialogUnits().equals(before[3]));
    EXPECT_TRUE(layout.items.at(1)->rectDialogUnits().equals(before[2]));
    EXPECT_TRUE(layout.items.at(2)->rectDialogUnits().equals(before[0]));
    EXPECT_EQ(layout.items.at(3)->fieldId(), 83) << "the text field after them";
}

TEST_F(JobInfoOnScreenTest, AnItemDraggedOntoTheTreeLeavesTheFormOnScreen)
{
    JobInfoLayout layout;
    layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 20), 59), -1);
    layout.items.insertAt(new JobInfoItem(IntRect(8, 40, 68, 52), 13), -1);
    int boldBefore = -1, boldAfter = -1;
    RunEditor(layout, &job, {[&](JobInfoLayoutEditorDialog& editor) {
        HWND form = editor.formControl()->handle();
        HWND tree = GetDlgItem(editor.handle(), JobInfoLayoutEditorDialog::ItemTree);
        HTREEITEM entry = TreeItemTitled(tree, GetTableRegistry().find(59)->captionText.c_str());
        // The state is masked to the bold bit, so the value is 0 or not 0 whatever else is set on
        // the entry, such as selected or expanded.
        boldBefore = int(TreeView_GetItemState(tree, entry, TVIS_BOLD) & TVIS_BOLD);
        const POINT grab = UnitPoint(form, 38, 14);
        RECT r;
        GetClientRect(tree, &r);
        // The drag begins in one window and ends in another, so both ends are given as screen
        // points relative to the desktop. The drop is in the middle of the tree, ten pixels above
        // its lower edge.
        DragFromTo(GetDesktopWindow(), ScreenPoint(form, grab.x, grab.y), ScreenPoint(tree, r.right / 2, r.bottom - 10));
        boldAfter = int(TreeView_GetItemState(tree, entry, TVIS_BOLD) & TVIS_BOLD);
        SaveScreenshot("jobinfo-editor-removed");
        return true;
    }}, IDOK);
    EXPECT_NE(boldBefore, 0) << "the placed field is marked in the tree";
    EXPECT_EQ(boldAfter, 0) << "and unmarked once it left";
    ASSERT_EQ(layout.items.count(), 1);
    EXPECT_EQ(layout.items.at(0)->fieldId(), 13);
}

TEST_F(JobInfoOnScreenTest, TheTipOverAnItemNamesItsFieldOnScreen)
{
    JobInfoLayout layout;
    layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 20), 59), -1);
    std::string tip;
    RunEditor(layout, &job, {[&](JobInfoLayoutEditorDialog& editor) {
        HWND form = editor.formControl()->handle();
        const POINT over = UnitPoint(form, 38, 14);
        // Two moves, two pixels apart, so that the form sees the pointer move over the item even
        // if it was already standing there.
        SendMouseAt(0, ScreenPoint(form, over.x - 2, over.y));
        PumpFor(50);
        SendMouseAt(0, ScreenPoint(form, over.x, over.y));
        // A tip appears only after a delay. The loop looks every 50 ms, at most 40 times (about
        // two seconds), and stops as soon as a text has been found.
        for (int i = 0; i < 40 && tip.empty(); ++i) {
            PumpFor(50);
            // A tip is a top-level window of its own and not a child of the form, so it is looked
            // for among the windows of the thread.
            EnumThreadWindows(
                GetCurrentThreadId(),
                [](HWND h, LPARAM l) -> BOOL {
                    char name[32] = {};
                    GetClassNameA(h, name, sizeof(name));
                    if (_stricmp(name, TOOLTIPS_CLASSA) == 0 && IsWindowVisible(h))
                        *reinterpret_cast<std::string*>(l) = WindowText(h);
                    return TRUE;
                },
                LPARAM(&tip));
        }
        SaveScreenshot("jobinfo-editor-tip");
        return true;
    }}, IDOK);
    EXPECT_EQ(tip, GetTableRegistry().find(59)->captionText.c_str());
}

TEST_F(JobInfoOnScreenTest, BackgroundDialogStoresThePictureChoiceOnOkOnScreen)
{
    JobInfoLayout layout;
    layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 20), 59), -1);
    bool pickerOnFirst = false, browseOffFirst = false, pickerOffAfter = false;
    HWND box = nullptr;
    RunEditor(layout, &job,
              {[&](JobInfoLayoutEditorDialog& editor) {
                   // Posted, because the command opens a modal dialog: SendMessage would not
                   // return before that had closed, and the next step is the one that has to drive
                   // it.
                   PostMessageA(editor.formControl()->handle(), WM_COMMAND, JobInfoCmdBackground, 0);
                   return true;
               },
               [&](JobInfoLayoutEditorDialog&) {
                   box = DialogTitled(DictionaryText(9805));
                   return box != nullptr;
               },
               [&](JobInfoLayoutEditorDialog&) {
                   SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
                   pickerOnFirst = IsWindowEnabled(GetDlgItem(box, JobInfoBackgroundDialog::ItemPicker)) != FALSE;
                   browseOffFirst = IsWindowEnabled(GetDlgItem(box, JobInfoBackgroundDialog::ItemBrowse)) == FALSE;
                   // BM_CLICK is sent and has been handled when the call returns, so the state of
                   // the picker can be read on the next line without waiting.
                   SendMessageA(GetDlgItem(box, JobInfoBackgroundDialog::ItemBitmap), BM_CLICK, 0, 0);
                   pickerOffAfter = IsWindowEnabled(GetDlgItem(box, JobInfoBackgroundDialog::ItemPicker)) == FALSE;
                   SaveScreenshot("jobinfo-background");
                   QueueClickOnItem(box, IDOK);
                   return true;
               },
               [&](JobInfoLayoutEditorDialog&) { return !IsWindow(box); }},
              IDOK);
    EXPECT_TRUE(pickerOnFirst);
    EXPECT_TRUE(browseOffFirst);
    EXPECT_TRUE(pickerOffAfter);
    // The choice went through two OKs, that of the background dialog and then that of the editor,
    // before it is looked for in the caller's layout.
    EXPECT_EQ(layout.useBitmap, 1) << "the picture chosen";
    EXPECT_EQ(layout.items.count(), 1);
}

TEST_F(JobInfoOnScreenTest, PropertiesOfTheSelectedFieldOpenTheFieldsPagesOnScreen)
{
    JobInfoLayout layout;
    layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 20), 59), -1);
    HWND sheet = nullptr;
    std::vector<int> selected;
    RunEditor(layout, &job,
              {[&](JobInfoLayoutEditorDialog& editor) {
                   HWND form = editor.formControl()->handle();
                   const IntRect r = editor.workingCopy().items.at(0)->rectPixels(form);
                   // The click selects the item, since the properties command posted below works
                   // on the selection.
                   ClickAt(form, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                   selected = editor.formControl()->selection();
                   PostMessageA(form, WM_COMMAND, JobInfoCmdProperties, 0);
                   return true;
               },
               [&](JobInfoLayoutEditorDialog&) {
                   sheet = DialogTitled(DictionaryText(384));
                   return sheet != nullptr;
               },
               [&](JobInfoLayoutEditorDialog&) {
                   SaveScreenshot("jobinfo-item-properties");
                   // The sheet is told to press its own OK button. Posted, so that this step ends
                   // first and the next one can wait for the window to go.
                   PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
                   return true;
               },
               [&](JobInfoLayoutEditorDialog&) { return !IsWindow(sheet); }},
              IDOK);
    EXPECT_EQ(selected, std::vector<int>{0});
    ASSERT_EQ(layout.items.count(), 1);
    EXPECT_EQ(layout.items.at(0)->fieldId(), 59);
}

TEST_F(JobInfoOnScreenTest, TheLogoFieldShowsTheWorkingFoldersPictureOnScreen)
{
    // A 4 x 2 picture of 24-bit pixels, rows padded to four bytes.
    archivetest::Bytes bmp;
    // Four pixels of three bytes make 12, already a multiple of four, so no padding bytes are
    // needed. Two rows give 24 bytes of pixels.
    const int rowBytes = 12, pixels = rowBytes * 2;
    // The file header: the mark, the file's size (54 + 24 = 78), a reserved 0 and the offset of
    // the pixels, which come after 14 bytes of this header and 40 of the next.
    bmp.byte('B').byte('M').i32(54 + pixels).i32(0).i32(54);
    // The information header: its size, width 4, height 2, then one plane and 24 bits per pixel as
    // two 16-bit numbers, low byte first. Their length is given because the string has zero bytes
    // in it. The 0 after them means no compression, and 2835 pixels per metre is about 72 per
    // inch.
    bmp.i32(40).i32(4).i32(2).raw("\x01\x00\x18\x00", 4).i32(0).i32(pixels).i32(2835).i32(2835).i32(0).i32(0);
    for (int i = 0; i < pixels; ++i)
        bmp.byte(uint8_t(i * 10));
    archivetest::WriteFileBytes((folder / "Logo.BMP").c_str(), bmp);
    {
        JobInfoLayout layout;
        layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 60, 40), 323), -1);
        layout.items.at(0)->style()->extraFlag = 0;
        ASSERT_TRUE(layout.save(JobInfoLayout::defaultPath().c_str()));
    }
    JobInfoDialog dialog(nullptr, job, false);
    bool pictureShown = false;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            HWND picture = GetDlgItem(dialog.formControl()->handle(), 100);
            // STM_GETIMAGE answers 0 while the control has no bitmap, so this tells a picture that
            // was loaded from an empty frame.
            pictureShown = picture && SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
            SaveScreenshot("jobinfo-logo");
            QueueClickOnItem(dialog.handle(), IDCANCEL);
            return true;
        })
        .then([&] { return !IsWindowVisible(dialog.handle()); });
    script.start(40, 10000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(pictureShown);
}

TEST_F(JobInfoOnScreenTest, UserFieldButtonsAddTheAddressToTheBookAndTakeItBackOnScreen)
{
    AddressBook* book = AddressBookOf(*db);
    ASSERT_NE(book, nullptr);
    // The name that makes the round trip: from the job into the form's edit box, from there into
    // the book, and back from the book.
    job.header.customerAddress.name = "Acme Ducts";
    {
        JobInfoLayout layout;
        layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 200, 20), 1024), -1);
        ASSERT_TRUE(layout.save(JobInfoLayout::defaultPath().c_str()));
    }
    JobInfoDialog dialog(nullptr, job, false);
    HWND form = nullptr, edit = nullptr, question = nullptr, picker = nullptr;
    int entriesAfterAdd = -1;
    std::string shownAfterTake;
    // Queued, so that the box the button opens runs in the script's next steps.
    auto clickButton = [&](int id) { QueueClickOnItem(form, id); };
    // Makes a step that waits for the dialog with this caption and keeps its window in the given
    // variable. The caption is captured by value, as the step runs after this call has returned.
    auto waitFor = [&](HWND& found, int caption) {
        return [&found, caption] {
            found = DialogTitled(DictionaryText(caption));
            return found != nullptr;
        };
    };
    ModalScript script;
    // The question a button asks, answered Yes.
    auto answerYes = [&] {
        // Adds three steps to the end of the script as it stands, so answerYes has to be called at
        // the place where the question is expected and not all at once at the end.
        script.then(waitFor(question, 1580))
            .then([&] {
                QueueClickOnItem(question, IDYES);
                return true;
            })
            .then([&] { return !IsWindow(question); });
    };
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            SetWindowPos(dialog.handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
            form = dialog.formControl()->handle();
            edit = GetDlgItem(form, 101);
            SaveScreenshot("jobinfo-user-field");
            // The two buttons have neighbouring ids: the one with + 1 adds the address to the
            // book, the one without takes an address from it.
            clickButton(JobInfoCmdTakeAddress + 1);
            return true;
        });
    answerYes();
    script
        .then([&] {
            // Counted once the question has closed, so the entry has been made by then.
            entriesAfterAdd = book->count();
            // Another text is put in the box, so that finding "Acme Ducts" there later proves it
            // came from the book and was not simply left over.
            SetWindowTextA(edit, "Someone Else");
            clickButton(JobInfoCmdTakeAddress);
            return true;
        })
        .then(waitFor(picker, 4139))
        .then([&] {
            // Selects the first entry, the only one in the book. Setting the selection by message
            // does not notify the picker, so OK has to find it in the list itself.
            SendDlgItemMessageA(picker, JobInfoAddressPicker::ItemList, LB_SETCURSEL, 0, 0);
            SaveScreenshot("jobinfo-address-picker");
            QueueClickOnItem(picker, IDOK);
            return true;
        });
    answerYes();
    script
        .then([&] {
            // Read while the dialog is still open, as the edit box goes away with it.
            shownAfterTake = WindowText(edit);
            QueueClickOnItem(dialog.handle(), IDCANCEL);
            return true;
        })
        .then([&] { return !IsWindowVisible(dialog.handle()); });
    script.start(40, 20000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(entriesAfterAdd, 1);
    // The dialog was closed with Cancel and the entry is still there: adding to the book takes
    // effect at once and does not wait for OK.
    ASSERT_EQ(book->count(), 1);
    EXPECT_STREQ(book->at(0)->name.c_str(), "Acme Ducts");
    EXPECT_EQ(shownAfterTake, "Acme Ducts") << "taken back from the book";
}

} // namespace
