// The oversize dialogs on the test display, driven by control id: one part's gauge lists its sheet sizes
// with the default marked and OK splits it; a part that cannot be split is told by its item's full name
// and its label and the dialog waits for the box's OK; the unattended run replaces five parts in the
// interface thread's handler and shows no box; the settings page writes the take-off settings; the seam
// list's new button and saving need the right to change tables.

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "jobs/tests/JobDevelopmentKit.h"

#include "controls/ProgressBox.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseTableType.h"
#include "database/DatabaseHooks.h"
#include "foundation/Hooks.h"
#include "framework/MessageBox.h"
#include "framework/User.h"
#include "framework/Application.h"
#include "jobs/Job.h"
#include "jobs/windows/JobWindows.h"
#include "jobs/windows/OversizeDialogs.h"
#include "tables/components/SeamTable.h"
#include "tables/further/ComponentEditors.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/PartPreviewView.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using jobtest::RectanglePart;

int OversizeBoxes = 0;

int CountOversizeBox(const char*, const char*, unsigned)
{
    ++OversizeBoxes;
    return 1;
}

struct OversizeDialogsOnScreenTest : jobtest::JobDevelopmentTest {
    ControlHost* host = nullptr;
    String capture;
    unsigned savedRights = 0;

    void SetUp() override
    {
        JobDevelopmentTest::SetUp();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        ColoursOf(*db).supplyDefaults();
        host = new ControlHost(IntRect(40, 40, 500, 300));
        savedRights = TheUser().rights;
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        job.categoryBits = 0x2;
        job.itemNumber = "D-12";
        job.itemName = "Supply duct";
        takeoff().valueFor(0x2) = 1;
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        TheDatabaseHooks().hasRights = nullptr;
        delete host;
        PumpMessages(5);
        JobDevelopmentTest::TearDown();
    }
    static HWND shownDialog(HWND except = nullptr)
    {
        HWND dialog = FindThreadWindow("#32770", except);
        return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
    }
    static std::string itemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }
    static bool itemShown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }
    // The texts of a message box: its static controls joined.
    static std::string boxText(HWND box)
    {
        std::string all;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassNameA(child, name, sizeof(name));
            if (lstrcmpiA(name, "Static") == 0)
                all += WindowText(child) + "\n";
        }
        return all;
    }
    // The job's parts as the dialogs take them (not owned).
    DynPtrArray<JobPart> listed() const
    {
        DynPtrArray<JobPart> list(false);
        for (JobPart* part : job.parts)
            list.insertAt(part);
        return list;
    }
    // Runs the dialog as an unattended program does: boxes are counted, answered messages captured.
    void runUnattended(OversizePartsDialog& dialog)
    {
        auto* previousHook = TheFoundationHooks().message;
        TheFoundationHooks().message = &CountOversizeBox;
        OversizeBoxes = 0;
        const bool wasUnattended = SetUnattended(true, &capture);
        dialog.run(1);
        SetUnattended(wasUnattended);
        TheFoundationHooks().message = previousHook;
    }
    double partAreas() const
    {
        double sum = 0;
        for (JobPart* part : job.parts)
            if (part && part->geometry)
                sum += std::fabs(part->geometry->area()) * part->perItem;
        return sum;
    }
};

// An unattended dialog whose test sees every update the worker sends, before the dialog's own handler.
class WatchedOversizeDialog : public OversizePartsDialog {
public:
    using OversizePartsDialog::OversizePartsDialog;

    int onInit(WindowMessage& m) override
    {
        const int answer = OversizePartsDialog::onInit(m);
        // Registered last, so asked first; it answers 0 and the dialog's own handler follows.
        addHandler(this, &WatchedOversizeDialog::onUpdate, MsgUpdateDisplay);
        return answer;
    }
    int onUpdate(WindowMessage& m)
    {
        seen(int(m.wParam), int(m.lParam));
        return 0;
    }
    virtual void seen(int index, int apply) = 0;
};

// Takes the picture of the unattended run when the worker asks for the fourth part: three are replaced.
class PhotographedOversizeDialog : public WatchedOversizeDialog {
public:
    using WatchedOversizeDialog::WatchedOversizeDialog;

    void seen(int index, int apply) override
    {
        steps.push_back({index, apply, owner ? owner->parts.count() : -1, GetCurrentThreadId()});
        if (steps.size() == 1) {
            previewClosed = !previewOpen();
            okShown = IsWindowVisible(GetDlgItem(handle(), IDOK)) || IsWindowVisible(GetDlgItem(handle(), SplitAllId));
            cancelText = WindowText(GetDlgItem(handle(), IDCANCEL));
        }
        if (apply == 0 && index == 3 && !photographed) {
            photographed = true;
            UpdateWindow(handle());
            SaveScreenshot("oversize-unattended");
        }
    }

    struct Step {
        int index;
        int apply;
        int partsInJob;
        DWORD thread;
    };
    std::vector<Step> steps;
    JobItem* owner = nullptr;
    bool photographed = false;
    bool previewClosed = false;
    bool okShown = true;
    std::string cancelText;
};

// Presses Cancel when the worker asks for the second part, as the user would while the run goes on.
class CancelledOversizeDialog : public WatchedOversizeDialog {
public:
    using WatchedOversizeDialog::WatchedOversizeDialog;

    void seen(int index, int apply) override
    {
        if (apply == 0 && index == 1 && !pressed) {
            pressed = true;
            ClickItem(handle(), IDCANCEL);
        }
    }
    bool pressed = false;
};

} // namespace

TEST_F(OversizeDialogsOnScreenTest, OnePartListsItsGaugesSheetSizesAndOkSplitsIt)
{
    Gauge* gauge = MaterialsOf(*db)->gauge(Galv, Gauge08);
    gauge->sheetSizes = {Size(1250, 1800), Size(1250, 2500), Size(1500, 3000)};
    gauge->selectedSheet = 1;
    job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
    JobPart* part = job.parts.at(0);
    const std::string label = part->label().c_str();
    const std::string fullName = job.fullName().c_str();

    OversizePartsDialog dialog(host, part, 0, nullptr, nullptr, nullptr);
    std::vector<std::string> entries;
    std::string text;
    std::string title;
    bool allButtonsShown = true;
    int sectionsShown = 0;
    int sectionsOnSmallest = 0;
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; })
        .then([&] {
            HWND h = shownDialog();
            HWND box = GetDlgItem(h, OversizePartsDialog::SheetSizeId);
            const int count = int(SendMessageA(box, CB_GETCOUNT, 0, 0));
            for (int k = 0; k < count; ++k) {
                char entry[128] = {};
                SendMessageA(box, CB_GETLBTEXT, WPARAM(k), LPARAM(entry));
                entries.push_back(entry);
            }
            text = itemText(h, OversizePartsDialog::TextId);
            title = WindowText(h);
            allButtonsShown = itemShown(h, OversizePartsDialog::SplitAllId) || itemShown(h, OversizePartsDialog::CancelAllId);
            sectionsShown = dialog.preview()->part() ? dialog.preview()->part()->islandCount() : 0;
            SaveScreenshot("oversize-attended");
            // The smallest sheet, chosen as the user does: the preview follows.
            SendMessageA(box, CB_SETCURSEL, 0, 0);
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(OversizePartsDialog::SheetSizeId, CBN_SELCHANGE), LPARAM(box));
            sectionsOnSmallest = dialog.preview()->part() ? dialog.preview()->part()->islandCount() : 0;
            ClickItem(h, IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());

    ASSERT_EQ(entries.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(entries[k].size() > 2 && entries[k].compare(entries[k].size() - 2, 2, " *") == 0, k == 1)
            << entries[k];
    EXPECT_EQ(title, "Oversize Part");
    EXPECT_NE(text.find(fullName), std::string::npos) << text;
    EXPECT_NE(text.find(label), std::string::npos) << text;
    EXPECT_FALSE(allButtonsShown) << "one part without the caller's flags: OK and Cancel only";
    EXPECT_EQ(sectionsShown, 2) << "4000 long on a 2500 sheet: two sections";
    EXPECT_EQ(sectionsOnSmallest, 3) << "on a 1800 sheet: three";
    EXPECT_EQ(dialog.splitCount(), 1);
    EXPECT_EQ(job.parts.count(), 3) << "split on the sheet chosen last";
    EXPECT_EQ(job.partRefs.count(), 1);
    EXPECT_EQ(dialog.partAt(0), nullptr) << "the treated part's slot is emptied";
}

// One part with both of the caller's flags (as automatic nesting asks): Split All and Cancel All show, set
// their flag and close; the preselected sheet size is the one chosen.
TEST_F(OversizeDialogsOnScreenTest, SplitAllAndCancelAllSetTheCallersFlags)
{
    struct Case {
        int button;
        int splitAll;
        int cancelAll;
        int partsAfter;
    };
    for (const Case& c : {Case{OversizePartsDialog::SplitAllId, 1, 0, 2}, Case{OversizePartsDialog::CancelAllId, 0, 1, 1}}) {
        job.parts.deleteAllObjects();
        job.partRefs.deleteAllObjects();
        job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
        int splitAll = 0;
        int cancelAll = 0;
        const Size wanted(1500, 3000);
        OversizePartsDialog dialog(host, job.parts.at(0), 0, &wanted, &splitAll, &cancelAll);
        bool buttonsShown = false;
        int chosen = -1;
        ModalScript script;
        script.then([&] { return shownDialog() != nullptr; })
            .then([&] {
                HWND h = shownDialog();
                buttonsShown = itemShown(h, OversizePartsDialog::SplitAllId) &&
                               itemShown(h, OversizePartsDialog::CancelAllId);
                chosen = int(SendMessageA(GetDlgItem(h, OversizePartsDialog::SheetSizeId), CB_GETCURSEL, 0, 0));
                ClickItem(h, c.button);
                return true;
            });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(buttonsShown);
        EXPECT_EQ(chosen, 1) << "the preselected 1500 x 3000";
        EXPECT_EQ(splitAll, c.splitAll);
        EXPECT_EQ(cancelAll, c.cancelAll);
        EXPECT_EQ(job.parts.count(), c.partsAfter) << c.button;
    }
}

TEST_F(OversizeDialogsOnScreenTest, APartThatCannotBeSplitIsToldAndTheDialogWaitsForOk)
{
    // ALU stocks only a sheet too small for any section.
    MaterialsOf(*db)->gauge(Alu, 0)->sheetSizes = {Size(10, 10)};
    MaterialsOf(*db)->gauge(Alu, 0)->selectedSheet = 0;
    job.addPart(RectanglePart(4000, 1000), Alu, 0, 1, 0, 1);
    job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
    JobPart* refused = job.parts.at(0);
    const std::string label = refused->label().c_str();
    const std::string fullName = job.fullName().c_str();
    DynPtrArray<JobPart> list = listed();

    const bool wasUnattended = SetUnattended(false);
    OversizePartsDialog dialog(host, list, 0);
    HWND main = nullptr;
    std::string told;
    std::string boxCaption;
    int currentWhileTold = -1;
    int currentAfter = -1;
    std::string title;
    ModalScript script;
    script.then([&] { return (main = shownDialog()) != nullptr; })
        .then([&] {
            title = WindowText(main);
            // Posted: the box it opens runs its own loop, in which the next steps tick.
            PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(main, IDOK)));
            return true;
        })
        .then([&] {
            HWND box = shownDialog(main);
            if (!box)
                return false;
            told = boxText(box);
            boxCaption = WindowText(box);
            currentWhileTold = dialog.currentIndex();
            SaveScreenshot("oversize-not-split");
            ClickItem(box, IDOK);
            return true;
        })
        .then([&] {
            if (shownDialog(main))
                return false;
            currentAfter = dialog.currentIndex();
            ClickItem(main, IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    SetUnattended(wasUnattended);
    EXPECT_TRUE(script.finished());

    EXPECT_EQ(title, "2 oversize parts");
    EXPECT_NE(told.find("Oversize Part " + fullName + " - " + label), std::string::npos) << told;
    EXPECT_EQ(boxCaption, "The part cannot be split");
    EXPECT_EQ(currentWhileTold, 0) << "still on the refused part while the box is open";
    EXPECT_EQ(currentAfter, 1) << "moved on after OK";
    EXPECT_EQ(job.parts.indexOf(refused), 0) << "the refused part stays";
    EXPECT_EQ(job.parts.count(), 3);
}

TEST_F(OversizeDialogsOnScreenTest, TheUnattendedRunReplacesFivePartsInTheInterfaceThread)
{
    const double lengths[] = {4000, 4200, 4400, 4600, 3800};
    double allowances = 0;
    for (double length : lengths) {
        job.addPart(RectanglePart(length, 1000), Galv, Gauge08, 2, 0, 1);
        allowances += (FixtureSeamM + FixtureSeamF) * 1000 * 2;
    }
    const double before = partAreas();
    int quantityBefore = 0;
    for (JobPart* part : job.parts)
        quantityBefore += part->perItem;
    DynPtrArray<JobPart> list = listed();

    PhotographedOversizeDialog dialog(host, list, 1);
    dialog.owner = &job;
    runUnattended(dialog);

    EXPECT_EQ(dialog.splitCount(), 5);
    EXPECT_EQ(job.parts.count(), 10);
    EXPECT_EQ(OversizeBoxes, 0) << "no message box";
    EXPECT_STREQ(capture.c_str(), "") << "nothing answered for the user";
    EXPECT_TRUE(dialog.failures().empty());
    EXPECT_NEAR(partAreas(), before + allowances, 10) << "the sections add up to the parts and their allowances";
    int quantityAfter = 0;
    for (JobPart* part : job.parts)
        quantityAfter += part->perItem;
    EXPECT_EQ(quantityAfter, 2 * quantityBefore) << "two sections of each part, each with its part's quantity";

    // Every message came on the interface thread; each part was still in the job when its sections were
    // handed over and was replaced before the next part was asked for.
    const DWORD self = GetCurrentThreadId();
    ASSERT_EQ(dialog.steps.size(), 11u);
    for (size_t k = 0; k < 10; k += 2) {
        EXPECT_EQ(dialog.steps[k].thread, self);
        EXPECT_EQ(dialog.steps[k].apply, 0);
        EXPECT_EQ(dialog.steps[k + 1].apply, 1);
        const int replaced = int(k / 2);
        EXPECT_EQ(dialog.steps[k + 1].partsInJob, 5 + replaced) << "the worker replaced nothing";
        if (k + 2 < dialog.steps.size()) {
            EXPECT_EQ(dialog.steps[k + 2].partsInJob, 6 + replaced) << "replaced by the handler";
        }
    }
    EXPECT_EQ(dialog.steps.back().index, 5) << "the closing update";
    EXPECT_TRUE(dialog.previewClosed) << "the preview starts closed unattended";
    EXPECT_FALSE(dialog.okShown);
    EXPECT_EQ(dialog.cancelText, "Cancel");
    EXPECT_DOUBLE_EQ(dialog.progressBar()->percentage(), 100);
}

// Cancel stops the worker: the part in hand is still replaced, the rest stay, and the dialog closes once
// the worker has ended.
TEST_F(OversizeDialogsOnScreenTest, CancelStopsTheUnattendedRun)
{
    for (double length : {4000.0, 4200.0, 4400.0, 4600.0, 3800.0})
        job.addPart(RectanglePart(length, 1000), Galv, Gauge08, 1, 0, 1);
    DynPtrArray<JobPart> list = listed();
    JobPart* last = job.parts.at(4);
    CancelledOversizeDialog dialog(host, list, 1);
    runUnattended(dialog);
    EXPECT_TRUE(dialog.pressed);
    EXPECT_TRUE(dialog.accepted) << "closed by the worker's end, not by Cancel";
    EXPECT_EQ(dialog.splitCount(), 1) << "the stop flag is up before the worker takes the second part";
    EXPECT_GE(job.parts.indexOf(last), 0) << "the last part was never reached";
    EXPECT_EQ(job.parts.count(), 5 + dialog.splitCount());
}

TEST_F(OversizeDialogsOnScreenTest, TheUnattendedRunLogsAPartThatCannotBeSplit)
{
    MaterialsOf(*db)->gauge(Alu, 0)->sheetSizes = {Size(10, 10)};
    job.addPart(RectanglePart(4000, 1000), Alu, 0, 1, 0, 1);
    job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
    DynPtrArray<JobPart> list = listed();
    OversizePartsDialog dialog(host, list, 1);
    runUnattended(dialog);

    EXPECT_EQ(OversizeBoxes, 0);
    ASSERT_EQ(dialog.failures().size(), 1u);
    EXPECT_NE(std::string(capture.c_str()).find(dialog.failures()[0].c_str()), std::string::npos) << capture.c_str();
    EXPECT_EQ(dialog.splitCount(), 1);
    EXPECT_EQ(job.parts.count(), 3);
}

TEST_F(OversizeDialogsOnScreenTest, FindingUnfitPartsRunsTheDialogAndAnswersThoseLeft)
{
    MaterialsOf(*db)->gauge(Alu, 0)->sheetSizes = {Size(10, 10)};
    job.addPart(RectanglePart(4000, 1000), Alu, 0, 1, 0, 1);
    job.addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
    job.addPart(RectanglePart(500, 500), Galv, Gauge08, 1, 0, 1);
    // The job model reaches the dialog through the hook the start-up installs.
    InstallJobWindows();
    const bool wasUnattended = SetUnattended(true, &capture);
    std::vector<int32_t> unfit;
    EXPECT_EQ(job.findUnfitParts(unfit, 1, host, 1), 1);
    SetUnattended(wasUnattended);
    ASSERT_EQ(unfit.size(), 1u) << "the part that could not be split";
    EXPECT_EQ(job.parts.at(unfit[0])->material, Alu);
    EXPECT_EQ(job.parts.count(), 4);
}

// An item entering a job has its oversize parts looked for over the main window when the settings ask for
// it, and split without asking when they say so.
TEST_F(OversizeDialogsOnScreenTest, AnItemEnteringAJobHasItsOversizePartsSplit)
{
    Application* app = TheApp();
    Window* previousMain = app->mainWindow;
    app->mainWindow = host;
    takeoff().jobItemOptionC = 1;
    for (int check : {0, 1}) {
        takeoff().jobItemOptionB = check;
        Job document;
        auto* item = new JobItem;
        item->material = Galv;
        item->gauge = Gauge08;
        item->quantity = 1;
        item->itemType = 1;
        item->addPart(RectanglePart(4000, 1000), Galv, Gauge08, 1, 0, 1);
        const bool wasUnattended = SetUnattended(true, &capture);
        document.addItem(item, false, true);
        SetUnattended(wasUnattended);
        EXPECT_EQ(item->parts.count(), check ? 2 : 1) << check;
    }
    app->mainWindow = previousMain;
}

TEST_F(OversizeDialogsOnScreenTest, TheSettingsPageWritesTheTakeoffSettings)
{
    SeamsOf(*db)->add(new Seam("Pittsburgh", 10, 6));
    takeoff().rotationMode = 0;
    takeoff().rotationValue = 100;
    const String saved = DatabaseFilePath(TakeoffSettings::FileName);
    {
        PropertySheet sheet(host, "Options", PSH_NOAPPLYNOW, false);
        auto* page = new OversizeSettingsPage(&sheet, nullptr, nullptr);
        sheet.addPage(page);
        std::string tab;
        ModalScript script;
        script.then([&] { return page->handle() != nullptr; })
            .then([&] {
                HWND h = page->handle();
                SendMessageA(GetDlgItem(h, OversizeSettingsPage::EqualId), BM_SETCHECK, BST_CHECKED, 0);
                ClickItem(h, OversizeSettingsPage::EqualId);
                SetDlgItemTextA(h, OversizeSettingsPage::MinimumId, "250");
                HWND round = GetDlgItem(h, OversizeSettingsPage::RoundSeamId);
                const int count = int(SendMessageA(round, CB_GETCOUNT, 0, 0));
                SendMessageA(round, CB_SETCURSEL, WPARAM(count - 1), 0);
                SendMessageA(GetDlgItem(h, OversizeSettingsPage::SecondFlagId), BM_SETCHECK, BST_CHECKED, 0);
                HWND tabs = PropSheet_GetTabControl(sheet.handle());
                char text[64] = {};
                TCITEMA item{};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = sizeof(text);
                SendMessageA(tabs, TCM_GETITEMA, 0, LPARAM(&item));
                tab = text;
                SaveScreenshot("oversize-settings");
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(tab, "Oversize Parts");
    }
    EXPECT_EQ(takeoff().rotationMode, 1);
    EXPECT_DOUBLE_EQ(takeoff().rotationValue, 250);
    EXPECT_EQ(takeoff().valueFor(4), 2) << "the second seam for round items";
    EXPECT_EQ(takeoff().nestSortOption, 1);
    EXPECT_NE(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES) << "saved";

    // Without the right to change tables every control is read-only or disabled, and nothing is saved.
    DeleteFileA(saved.c_str());
    TheUser().rights = RightMenus;
    bool seamEnabled = true;
    bool flagEnabled = true;
    LONG editStyle = 0;
    {
        PropertySheet sheet(host, "Options", PSH_NOAPPLYNOW, false);
        auto* page = new OversizeSettingsPage(&sheet, nullptr, nullptr);
        sheet.addPage(page);
        ModalScript script;
        script.then([&] { return page->handle() != nullptr; })
            .then([&] {
                HWND h = page->handle();
                seamEnabled = IsWindowEnabled(GetDlgItem(h, OversizeSettingsPage::RectangularSeamId));
                flagEnabled = IsWindowEnabled(GetDlgItem(h, OversizeSettingsPage::FirstFlagId));
                editStyle = GetWindowLongA(GetDlgItem(h, OversizeSettingsPage::MinimumId), GWL_STYLE);
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_FALSE(seamEnabled);
    EXPECT_FALSE(flagEnabled);
    EXPECT_TRUE(editStyle & ES_READONLY);
    EXPECT_EQ(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(OversizeDialogsOnScreenTest, TheSeamListSavesOnlyWithTheRightToChangeTables)
{
    SeamTable& seams = *SeamsOf(*db);
    Seam* notched = MakeListedSeam(1);
    notched->name = "Corner";
    seams.add(notched);
    const std::string path = seams.filePath().c_str();
    struct Case {
        unsigned rights;
        bool newEnabled;
        int saved;
    };
    for (const Case& c : {Case{RightMenus, false, 0}, Case{RightsAll, true, 1}}) {
        TheUser().rights = c.rights;
        DeleteFileA(path.c_str());
        SeamListDialog dialog(host, nullptr);
        bool newEnabled = !c.newEnabled;
        int rows = -1;
        ModalScript script;
        script.then([&] { return shownDialog() != nullptr && dialog.list(); })
            .then([&] {
                HWND h = shownDialog();
                newEnabled = IsWindowEnabled(GetDlgItem(h, SeamListDialog::NewId)) != 0;
                rows = int(SendMessageA(dialog.list()->handle(), LVM_GETITEMCOUNT, 0, 0));
                if (c.newEnabled)
                    SaveScreenshot("seam-list");
                ClickItem(h, IDOK);
                return true;
            });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(newEnabled, c.newEnabled) << c.rights;
        EXPECT_EQ(rows, 1) << "the seams with a corner notch";
        EXPECT_EQ(dialog.saved(), c.saved) << c.rights;
        EXPECT_EQ(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, c.saved == 1) << c.rights;
    }
}
