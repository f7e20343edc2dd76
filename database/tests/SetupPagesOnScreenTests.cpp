// The set-up pages in a system property sheet on the test display, driven through the sheet's modal loop:
// which controls the user's rights, the opening mode and options leave enabled or shown, the fields that
// follow their check boxes, the tolerance raised on leaving the geometry page, and OK writing the record
// as a direct save of the same changes would. With SCREENSHOT_DIR set the pages are photographed.

#include "DatabaseTestKit.h"
#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "framework/tests/ModalScript.h"

#include "database/Setup.h"
#include "database/SetupPages.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace dbtest;

namespace {

// Shared ground for the page tests: a database in a folder of its own, a way to run a real sheet,
// and short helpers that work on controls by page and id. The page windows exist just while the
// sheet runs, so each test copies what it needs into locals during the steps and checks most of it
// afterwards.
class SetupPagesOnScreen : public DatabaseFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since loadAll works on the database in the folder it
        // prepares.
        DatabaseFolderTest::SetUp();
        ControlHostApp();
        db->loadAll(0);
    }

    // Runs a system sheet with the pages made by make; the steps run once every page's window exists
    // (each is shown in turn first), then the sheet is closed with the button.
    void runSheet(const std::function<void(PropertySheet&)>& make, const std::function<void(PropertySheet&)>& steps,
                  int button)
    {
        // Declared before the sheet, so the host window is destroyed after the sheet that belongs
        // to it.
        ControlHost host;
        // The sheet has no Apply button, so the closing button alone decides whether changes are
        // stored.
        PropertySheet sheet(&host, "Set-up", PSH_NOAPPLYNOW, false);
        make(sheet);
        // The lambdas capture by reference, which holds because RunSheet returns after the sheet
        // has closed, while the captured locals still exist.
        RunSheet(sheet, {Once([&] { steps(sheet); })}, button);
    }

    static HWND item(Window* page, int id) { return GetDlgItem(page->handle(), id); }
    // IsWindowEnabled gives 0 for a missing window as well, so an id that is not on the page reads
    // as disabled.
    static bool enabled(Window* page, int id) { return IsWindowEnabled(item(page, id)) != 0; }
    // Reads the control's own style bit. IsWindowVisible would also ask for visible parents and so
    // report false for every control of a page that is not in front.
    static bool visible(Window* page, int id) { return (GetWindowLongA(item(page, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    // BM_CLICK goes through the button's own press and release, so a check box toggles and its
    // page is notified. A disabled box does not react.
    static void click(Window* page, int id) { SendMessageA(item(page, id), BM_CLICK, 0, 0); }
    // Replaces the whole text; nothing is appended to what the field showed before.
    static void type(Window* page, int id, const char* text) { SetWindowTextA(item(page, id), text); }
    static void choose(Window* page, int id, int index)
    {
        // CB_SETCURSEL changes the selection without telling the parent, so the page would not
        // notice the choice. The notification a user's pick would cause is therefore sent by hand.
        // The index counts from 0.
        SendMessageA(item(page, id), CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item(page, id)));
    }

    // The existence of the file is the proof of a save, so this means something just when no
    // SETUP.BRX was there before the sheet ran.
    bool setupSaved() const { return exists("SETUP.BRX"); }
};

void DenyRights()
{
    // Refuses each request whose mask includes RightChangeTables and grants the others. The hook
    // is shared by the whole program and has to be in place before the pages are made; a test that
    // wants the right back assigns fresh hooks.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
}

TEST_F(SetupPagesOnScreen, GeneralPageFollowsRightsModeAndOptions)
{
    using P = SetupGeneralPage;
    // Each row gives the opening conditions and then the expected state of five groups of
    // controls. The combos, the checks and the interval need both the right and full edit mode,
    // the auto save box needs full edit mode alone, and the job options are shown by the option
    // flag, whatever the right.
    struct Case {
        const char* what;
        bool rights;
        int mode;
        unsigned options;
        bool combos, checks, autoSave, interval, optionsShown;
    } cases[] = {
        {"full edit with the job options", true, SetupFullEdit, SetupShowJobOptions, true, true, true, true, true},
        {"full edit", true, SetupFullEdit, 0, true, true, true, true, false},
        {"without the right", false, SetupFullEdit, SetupShowJobOptions, false, false, true, false, true},
        {"another mode", true, 0, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OK in the previous row may have written the file, which would make this row look saved.
        DeleteFileA(path("SETUP.BRX").c_str());
        // Drops the refusal that an earlier row may have installed, so each row starts with the
        // default hooks.
        TheDatabaseHooks() = DatabaseHooks();
        if (!c.rights)
            DenyRights();
        // Filled while the windows exist and checked after the sheet has closed. A name that was
        // never filled reads as false.
        std::map<std::string, bool> seen;
        runSheet([&](PropertySheet& sheet) { sheet.addPage(new P(&sheet, db->setup(), c.mode, c.options)); },
                 [&](PropertySheet& sheet) {
                     Window* page = sheet.page(0);
                     seen["combos"] = enabled(page, P::ItemUnitSystem) && enabled(page, P::ItemDisplayDecimals) &&
                                      enabled(page, P::ItemSecondaryDecimals);
                     seen["checks"] = enabled(page, P::ItemReportOption) && enabled(page, P::ItemOption2592) &&
                                      enabled(page, P::ItemMatchByName) && enabled(page, P::ItemJobOption);
                     // Kept as a separate entry, because the negation of "checks" would already
                     // hold with a single disabled box, while this one asks that all four boxes
                     // named here are disabled.
                     seen["no checks"] = !enabled(page, P::ItemReportOption) && !enabled(page, P::ItemOption2592) &&
                                         !enabled(page, P::ItemMatchByValue) && !enabled(page, P::ItemFolderOption);
                     seen["auto save"] = enabled(page, P::ItemAutoSave);
                     seen["interval"] = enabled(page, P::ItemAutoSaveInterval);
                     seen["job options"] = visible(page, P::ItemJobOption) && visible(page, P::ItemFolderOption);
                     if (c.rights && c.mode == SetupFullEdit) {
                         SaveScreenshot(c.options ? "setup-general" : "setup-general-plain");
                         // The record starts with auto save on, so the first click unticks the box
                         // and the second ticks it again. That shows the interval following in
                         // both directions and leaves the setting as it was before OK stores it.
                         click(page, P::ItemAutoSave);
                         seen["interval after unticking"] = enabled(page, P::ItemAutoSaveInterval);
                         click(page, P::ItemAutoSave);
                         seen["interval after ticking"] = enabled(page, P::ItemAutoSaveInterval);
                     }
                 },
                 PSBTN_OK);
        EXPECT_EQ(seen["combos"], c.combos);
        EXPECT_EQ(seen["checks"], c.checks);
        EXPECT_EQ(seen["no checks"], !c.checks);
        EXPECT_EQ(seen["auto save"], c.autoSave);
        EXPECT_EQ(seen["interval"], c.interval);
        EXPECT_EQ(seen["job options"], c.optionsShown);
        if (c.rights && c.mode == SetupFullEdit) {
            EXPECT_FALSE(seen["interval after unticking"]);
            EXPECT_TRUE(seen["interval after ticking"]);
        }
        // The right alone decides here: the row with another mode has every listed control
        // disabled, yet OK still writes the file.
        EXPECT_EQ(setupSaved(), c.rights) << "OK saves the record only for a user who may change it";
    }
}

TEST_F(SetupPagesOnScreen, LeavingTheGeometryPageRaisesTheCheckToleranceAndCancelKeepsTheRecord)
{
    using G = SetupGeometryPage;
    ::Setup& setup = db->setup();
    // With the gap check off, the three tolerance fields start disabled, and the click below must
    // enable them.
    setup.checkGaps = 0;
    const double checkBefore = setup.checkTolerance;
    // Each flag starts with the opposite of what is expected, so the test fails if the steps never
    // run.
    bool fieldsBefore = true, fieldsTicked = false;
    std::string shown;
    double raised = 0;
    runSheet(
        [&](PropertySheet& sheet) {
            sheet.addPage(new G(&sheet, setup));
            // The second page gives the sheet somewhere to go, since the tolerance is raised on
            // leaving the first.
            sheet.addPage(new SetupGeneralPage(&sheet, setup));
        },
        [&](PropertySheet& sheet) {
            // The cast relies on the order in which the pages were added: page 0 is the geometry
            // page, whose checkToleranceShown is needed below.
            auto* page = static_cast<G*>(sheet.page(0));
            // Joined with "or", so a single field that is enabled too early is enough to fail. The
            // test after the click uses "and", because all three must follow the box.
            fieldsBefore = enabled(page, G::ItemGeometryTolerance) || enabled(page, G::ItemCheckTolerance) ||
                           enabled(page, G::ItemOverlapDistance);
            click(page, G::ItemCheckGaps);
            fieldsTicked = enabled(page, G::ItemGeometryTolerance) && enabled(page, G::ItemCheckTolerance) &&
                           enabled(page, G::ItemOverlapDistance);
            // The check tolerance must not lie below the geometry tolerance. With 0.5 and 0.1
            // typed in, leaving the page lifts the second value to 0.5.
            type(page, G::ItemGeometryTolerance, "0.5");
            type(page, G::ItemCheckTolerance, "0.1");
            SaveScreenshot("setup-geometry");
            // Selecting the other page is the step that raises the value, so both readings below
            // must come after it.
            sheet.selectPage(1, true);
            raised = page->checkToleranceShown();
            // Read from the control as well as from the page, so that a raised number that was not
            // written back into the field would show.
            shown = WindowText(item(page, G::ItemCheckTolerance));
        },
        PSBTN_CANCEL);
    EXPECT_FALSE(fieldsBefore);
    EXPECT_TRUE(fieldsTicked);
    EXPECT_DOUBLE_EQ(raised, 0.5);
    // Compared as a number, so the way the page formats its decimals does not matter.
    EXPECT_EQ(std::stod(shown), 0.5);
    EXPECT_EQ(setup.checkGaps, 0) << "Cancel changes nothing";
    // The exact old value must be there: neither the typed 0.1 nor the raised 0.5 may have reached
    // the record.
    EXPECT_EQ(setup.checkTolerance, checkBefore);
    EXPECT_FALSE(setupSaved());
}

TEST_F(SetupPagesOnScreen, PrintPageListsTheInstalledFontsAndTheLabelPlaceFollowsItsBox)
{
    using P = SetupPrintPage;
    // A family the system reports, found without our enumerator.
    std::string family;
    HDC screen = GetDC(nullptr);
    LOGFONTA query{};
    // An empty face name together with DEFAULT_CHARSET asks the system for the fonts of every
    // character set.
    query.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(
        screen, &query,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM out) {
            // Names that start with @ are the variants for vertical text. Returning 1 goes on to
            // the next font, and returning 0 stops at the first ordinary family.
            if (font->lfFaceName[0] == '@')
                return 1;
            *reinterpret_cast<std::string*>(out) = font->lfFaceName;
            return 0;
        },
        reinterpret_cast<LPARAM>(&family), 0);
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(family.empty());

    // Cancel closes the sheet in both passes, so the second one starts from the same record as the
    // first.
    for (bool rights : {true, false}) {
        SCOPED_TRACE(rights ? "with the right" : "without the right");
        TheDatabaseHooks() = DatabaseHooks();
        if (!rights)
            DenyRights();
        LRESULT found = CB_ERR;
        // As in the geometry test, the starting values are the reverse of what a pass with the
        // right should find.
        bool fontEnabled = false, placeBefore = true, placeTicked = false, placeUnticked = true;
        runSheet([&](PropertySheet& sheet) { sheet.addPage(new P(&sheet, db->setup())); },
                 [&](PropertySheet& sheet) {
                     Window* page = sheet.page(0);
                     // The -1 makes the search cover the list from its first entry. It also works
                     // on a disabled combo, so the family must be found with and without the
                     // right.
                     found = SendMessageA(item(page, P::ItemPrintFont), CB_FINDSTRINGEXACT, WPARAM(-1),
                                          reinterpret_cast<LPARAM>(family.c_str()));
                     fontEnabled = enabled(page, P::ItemPrintFont);
                     placeBefore = enabled(page, P::ItemLabelCentre) || enabled(page, P::ItemLabelStart);
                     // A disabled box does not take a click; its state is set directly then.
                     CheckDlgButton(page->handle(), P::ItemPrintLabels, BST_CHECKED);
                     // CheckDlgButton sets the mark without notifying the page, so the click
                     // message is sent separately to make the page update the label place.
                     SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(P::ItemPrintLabels, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(item(page, P::ItemPrintLabels)));
                     // Without the right, both place controls must stay disabled even though the
                     // box is now ticked.
                     placeTicked = enabled(page, P::ItemLabelCentre) && enabled(page, P::ItemLabelStart);
                     if (rights)
                         SaveScreenshot("setup-print");
                     // With the right this unticks the box again. Without it the disabled box
                     // ignores the click, and the place was never enabled, so the expected result
                     // is the same in both passes.
                     click(page, P::ItemPrintLabels);
                     placeUnticked = enabled(page, P::ItemLabelCentre);
                 },
                 PSBTN_CANCEL);
        EXPECT_NE(found, CB_ERR) << family;
        EXPECT_EQ(fontEnabled, rights);
        EXPECT_FALSE(placeBefore);
        EXPECT_EQ(placeTicked, rights);
        EXPECT_FALSE(placeUnticked);
    }
}

TEST_F(SetupPagesOnScreen, OkWritesTheRecordAsADirectSaveOfTheSameChanges)
{
    ::Setup& setup = db->setup();
    ASSERT_EQ(setup.save(), 1);
    // These bytes are kept so that the direct way can later start from exactly the same file as
    // the pages did.
    const std::string original = ReadBytes(path("SETUP.BRX").c_str());
    // Both ways start from the record as read from that file.
    ASSERT_EQ(setup.load(1), 1);

    runSheet(
        [&](PropertySheet& sheet) {
            sheet.addPage(new SetupGeneralPage(&sheet, setup));
            sheet.addPage(new SetupGeometryPage(&sheet, setup));
            sheet.addPage(new SetupPrintPage(&sheet, setup));
        },
        [&](PropertySheet& sheet) {
            Window* general = sheet.page(0);
            // In this list the index equals the number of decimals, so choice 2 matches
            // secondaryDecimals = 2 below.
            choose(general, SetupGeneralPage::ItemSecondaryDecimals, 2);
            // A click reverses whatever the record held, which is why the direct way negates the
            // field instead of assigning a fixed value.
            click(general, SetupGeneralPage::ItemReportOption);
            click(general, SetupGeneralPage::ItemMatchByValue);
            type(general, SetupGeneralPage::ItemAutoSaveInterval, "15");
            Window* geometry = sheet.page(1);
            sheet.selectPage(1, true);
            click(geometry, SetupGeometryPage::ItemCheckGaps);
            type(geometry, SetupGeometryPage::ItemGeometryTolerance, "0.5");
            // Deliberately lower than the 0.5 typed above, so the stored value must come out as
            // 0.5.
            type(geometry, SetupGeometryPage::ItemCheckTolerance, "0.2");
            type(geometry, SetupGeometryPage::ItemOverlapDistance, "12.5");
            choose(geometry, SetupGeometryPage::ItemDxfOption2, 2);
            Window* print = sheet.page(2);
            // Moving on leaves the geometry page, and by then all of its fields have to be filled
            // in.
            sheet.selectPage(2, true);
            click(print, SetupPrintPage::ItemPrintOption2975);
            click(print, SetupPrintPage::ItemReportOption2976);
        },
        PSBTN_OK);
    const std::string throughPages = ReadBytes(path("SETUP.BRX").c_str());
    // Guards the final comparison: if the pages had changed nothing, matching bytes would prove
    // little.
    EXPECT_NE(throughPages, original);

    // Puts the starting file back, because OK has overwritten it.
    ASSERT_TRUE(WriteBytes(path("SETUP.BRX").c_str(), original));
    ::Setup& direct = setup;
    // The same object is used again, so it has to be reloaded to drop the changes that the pages
    // made in it.
    ASSERT_EQ(direct.load(1), 1);
    direct.secondaryDecimals = 2;
    direct.reportOption2590 = !direct.reportOption2590;
    // Stands for the click on the ItemMatchByValue control above.
    direct.matchMode = 1;
    direct.autoSaveInterval = 15;
    direct.checkGaps = 1;
    direct.geometryTolerance = 0.5;
    direct.checkTolerance = 0.5;   // never below the geometry tolerance
    direct.overlapDistance = 12.5;
    direct.dxfImportOption2 = 2;
    direct.printOption2975 = !direct.printOption2975;
    direct.reportOption2976 = !direct.reportOption2976;
    ASSERT_EQ(direct.save(), 1);
    // Comparing whole files also catches a field that the pages changed although it is not in the
    // list above.
    EXPECT_EQ(ReadBytes(path("SETUP.BRX").c_str()), throughPages);
}

// The check boxes of the items page and the printing page's label group, and the switch each stands for.
struct ItemsBox {
    int item;
    // A plain function pointer, which a lambda without captures converts to. The switches sit in
    // different inner structures of SetupSwitches, so a single pointer-to-member type would not
    // reach them all. The result points into the record passed in, for reading and for writing.
    int32_t* (*field)(SetupSwitches&);
};

// One row drives setting, showing, clicking and checking a switch. The page is not stored: the
// tests look for the control on the items page first and otherwise take the print page, so an id
// must not occur on both.
const ItemsBox ItemsBoxes[] = {
    {SetupItemsPage::ItemLockedOptions, [](SetupSwitches& s) { return &s.itemWindows.showLockedOptions; }},
    {SetupItemsPage::ItemKeepValueOptions, [](SetupSwitches& s) { return &s.itemWindows.showKeepValueOptions; }},
    {SetupItemsPage::ItemLockedParameters, [](SetupSwitches& s) { return &s.itemWindows.showLockedParameters; }},
    {SetupItemsPage::ItemAddItems, [](SetupSwitches& s) { return &s.itemWindows.addItemsSwitch; }},
    {SetupItemsPage::ItemSounds, [](SetupSwitches& s) { return &s.itemWindows.playItemSounds; }},
    {SetupItemsPage::ItemDxfExport, [](SetupSwitches& s) { return &s.itemWindows.automaticDxfExport; }},
    {SetupItemsPage::ItemPartCheck, [](SetupSwitches& s) { return &s.itemsView.automaticPartCheck; }},
    {SetupItemsPage::ItemNumberNames, [](SetupSwitches& s) { return &s.adding.autoNumberNames; }},
    {SetupItemsPage::ItemNumberReferences, [](SetupSwitches& s) { return &s.adding.numberReferences; }},
    {SetupItemsPage::ItemNumberReferencesToo, [](SetupSwitches& s) { return &s.adding.numberReferencesToo; }},
    {SetupItemsPage::ItemSaveAfter, [](SetupSwitches& s) { return &s.adding.saveAfterItems; }},
    {SetupItemsPage::ItemDefaultMaterials, [](SetupSwitches& s) { return &s.adding.defaultMaterials; }},
    {SetupPrintPage::ItemNestLabels, [](SetupSwitches& s) { return &s.labels.nestLabelsWithParts; }},
    {SetupPrintPage::ItemItemLabels, [](SetupSwitches& s) { return &s.labels.itemLabelsWithParts; }},
    {SetupPrintPage::ItemLabelPerJobItem, [](SetupSwitches& s) { return &s.labels.itemLabelPerJobItem; }},
    {SetupPrintPage::ItemSkipFillParts, [](SetupSwitches& s) { return &s.labels.skipFillPartLabels; }},
};

// Every field of both pages set away from its default, so that each control shows what it loaded.
void SetEveryField(::Setup& setup)
{
    // All switches become 1, so one click on each box must later store 0.
    for (const ItemsBox& box : ItemsBoxes)
        *box.field(setup.switches) = 1;
    setup.switches.itemWindows.dxfFolder.assign("C:\\Exports");
    setup.switches.itemWindows.digitizerSetting = 2;
    setup.switches.itemsView.duplicateNaming = 1;
    setup.switches.adding.saveAfterItemsCount = 5;
    // This field belongs to the set-up record itself and not to its switches, so it has no row in
    // the table and is handled separately wherever it is used.
    setup.printAfterNc = 1;
}

std::string TextOf(HWND control)
{
    // The zeroed buffer gives an empty string when there is no text; anything longer than MAX_PATH
    // - 1 characters is cut.
    char text[MAX_PATH] = {};
    GetWindowTextA(control, text, MAX_PATH);
    return text;
}

TEST_F(SetupPagesOnScreen, SetupItemsPageAndSetupPrintPageLoadAndStoreEachField)
{
    ::Setup& setup = db->setup();
    SetEveryField(setup);
    std::map<int, bool> shownChecked;
    std::string folderShown;
    LRESULT digitizerShown = -1, namingShown = -1;
    // Both start opposite to the expected result: the count is enabled while its switch is on and
    // disabled once the loop has clicked it off.
    bool countBefore = false, countAfter = true;
    runSheet(
        [&](PropertySheet& sheet) {
            sheet.addPage(new SetupItemsPage(&sheet, setup));
            sheet.addPage(new SetupPrintPage(&sheet, setup));
        },
        [&](PropertySheet& sheet) {
            Window* items = sheet.page(0);
            Window* print = sheet.page(1);
            for (const ItemsBox& box : ItemsBoxes) {
                // Finds out which of the two pages owns the control by asking the items page for
                // it.
                Window* page = GetDlgItem(items->handle(), box.item) ? items : print;
                shownChecked[box.item] = IsDlgButtonChecked(page->handle(), box.item) == BST_CHECKED;
            }
            shownChecked[SetupPrintPage::ItemPrintAfterNc] =
                IsDlgButtonChecked(print->handle(), SetupPrintPage::ItemPrintAfterNc) == BST_CHECKED;
            folderShown = TextOf(item(items, SetupItemsPage::ItemDxfFolder));
            digitizerShown = SendMessageA(item(items, SetupItemsPage::ItemDigitizer), CB_GETCURSEL, 0, 0);
            namingShown = SendMessageA(item(items, SetupItemsPage::ItemNaming), CB_GETCURSEL, 0, 0);
            countBefore = enabled(items, SetupItemsPage::ItemSaveAfterCount);
            SaveScreenshot("setup-items-page-unit");
            for (const ItemsBox& box : ItemsBoxes) {
                // The page that owns the box is brought to the front before the click, as a user
                // would have to do.
                sheet.selectPage(GetDlgItem(items->handle(), box.item) ? 0 : 1, true);
                click(GetDlgItem(items->handle(), box.item) ? items : print, box.item);
            }
            click(print, SetupPrintPage::ItemPrintAfterNc);
            // The table ends with rows of the print page, so the sheet has to return to the items
            // page before its fields are edited.
            sheet.selectPage(0, true);
            countAfter = enabled(items, SetupItemsPage::ItemSaveAfterCount);
            type(items, SetupItemsPage::ItemDxfFolder, "D:\\Dxf");
            // The index is not always the stored setting: setting 2 is shown at index 2, but
            // choosing index 1 stores -1, as checked below.
            choose(items, SetupItemsPage::ItemDigitizer, 1);
            choose(items, SetupItemsPage::ItemNaming, 2);
        },
        PSBTN_OK);
    for (const auto& [id, checked] : shownChecked)
        EXPECT_TRUE(checked) << "control " << id << " shows its field";
    EXPECT_EQ(folderShown, "C:\\Exports");
    EXPECT_EQ(digitizerShown, 2) << "setting 2 is the third choice";
    EXPECT_EQ(namingShown, 1);
    EXPECT_TRUE(countBefore);
    EXPECT_FALSE(countAfter) << "the count follows its switch";

    ::Setup read;
    // Loaded into a fresh object, so the values checked come from the file and not from the record
    // the pages worked on.
    ASSERT_EQ(read.load(1), 1);
    for (const ItemsBox& box : ItemsBoxes)
        EXPECT_EQ(*box.field(read.switches), 0) << "control " << box.item << " stores its field";
    EXPECT_EQ(read.printAfterNc, 0);
    EXPECT_STREQ(read.switches.itemWindows.dxfFolder.c_str(), "D:\\Dxf");
    EXPECT_EQ(read.switches.itemWindows.digitizerSetting, -1);
    EXPECT_EQ(read.switches.itemsView.duplicateNaming, 2);
    // The count was disabled when OK was pressed, yet its value is kept: switching the option off
    // does not reset the number.
    EXPECT_EQ(read.switches.adding.saveAfterItemsCount, 5);
}

TEST_F(SetupPagesOnScreen, SetupItemsPageAndSetupPrintPageWithoutTheRightChangeNothing)
{
    ::Setup& setup = db->setup();
    SetEveryField(setup);
    // Saved before the right is withdrawn, so there is a file with every field set to compare
    // against.
    ASSERT_EQ(setup.save(), 1);
    const std::string before = ReadBytes(path("SETUP.BRX").c_str());
    DenyRights();
    // Collects ids instead of a single flag, so that a failure names the controls that were left
    // enabled.
    std::vector<int> enabledControls;
    runSheet(
        [&](PropertySheet& sheet) {
            sheet.addPage(new SetupItemsPage(&sheet, setup));
            sheet.addPage(new SetupPrintPage(&sheet, setup));
        },
        [&](PropertySheet& sheet) {
            // Walks the child windows of both pages instead of a fixed list, so a control added
            // later is checked as well.
            for (int p = 0; p < 2; ++p)
                for (HWND child = GetWindow(sheet.page(p)->handle(), GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT)) {
                    const int id = GetDlgCtrlID(child);
                    char kind[32] = {};
                    GetClassNameA(child, kind, sizeof kind);
                    // Labels and group frames take no input and may stay enabled. A frame has the
                    // same window class as a button, so it is recognised by its style, with the
                    // other style bits masked off.
                    const bool groupOrLabel = std::string(kind) == "Static" ||
                                              (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
                    if (!groupOrLabel && IsWindowEnabled(child))
                        enabledControls.push_back(id);
                }
            // Set anyway, as no user can: OK must still leave the file alone.
            CheckDlgButton(sheet.page(0)->handle(), SetupItemsPage::ItemSounds, BST_UNCHECKED);
        },
        PSBTN_OK);
    EXPECT_EQ(enabledControls, std::vector<int>()) << "every control is disabled";
    // The box cleared above differs from the record, so unchanged bytes show that OK stored
    // nothing.
    EXPECT_EQ(ReadBytes(path("SETUP.BRX").c_str()), before);
}

} // namespace
