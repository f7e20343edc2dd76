// The decoiler window on the test display, asking recdecoiler: the processors of the configured one's
// folder listed by name, and two seams of different option values shown as left unchanged in the option
// dialog, where OK without a change keeps both. With SCREENSHOT_DIR set the pages and the dialog are
// photographed.

#include "nc/tests/DecoilerTestKit.h"
#include "nc/windows/DecoilerWindow.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/tests/MachineScreenKit.h"

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a seam table of two records: PITTS, with options 2 and 5, at record 1, and SNAP,
// added here with 3 and 0, at record 2. The two differ in both options, which the test of
// unchanged values depends on.
class DecoilerWindowOnScreen : public decoilertest::DecoilerTest {
protected:
    void SetUp() override
    {
        // The base comes first: the database and the settings used below and in the tests belong
        // to it.
        DecoilerTest::SetUp();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        auto* snap = new Seam("SNAP", 5, 5);
        // One past the three choices of option 1, which count from 0, so the page has to show the
        // number itself. Option 2 is not set and is expected as 0.
        snap->decoilerOption1 = 3;
        SeamsOf(*db)->add(snap);
    }
    void TearDown() override
    {
        // Messages still queued by the closed windows are handled while the database and the host
        // exist, before the base takes its part down.
        PumpMessages(5);
        DecoilerTest::TearDown();
    }
    ControlHost host{IntRect(20, 20, 200, 120)};
};

// Selects one row, or every row for -1.
void SelectRows(HWND list, int row)
{
    LVITEMA state{};
    // The mask limits the change to the selection; other state bits of the row, such as the focus,
    // stay as they are.
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&state));
}

std::string CellText(HWND list, int row, int column)
{
    // The list view writes at most cchTextMax characters, the closing zero included, so longer
    // texts come back cut to 255.
    char text[256] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Two steps: the page shown, then the action on it.
void ThenOnPage(ModalScript& script, CaptionedDialog* page, const std::function<void(HWND)>& action)
{
    // A page may have no window until it is first selected, so the handle is tested for null
    // before its visibility is asked.
    script.then([page] { return page->handle() != nullptr && IsWindowVisible(page->handle()); });
    // The page pointer and the action are copied, as the step runs after this function has
    // returned. What the action itself captures by reference must live until the window's run
    // ends.
    script.then([page, action] {
        action(page->handle());
        return true;
    });
}

// Presses the table page's Edit as a click does, without waiting for the dialog it opens.
void PressEdit(HWND page)
{
    // Posted and not sent: a sent message would return only when the modal dialog had closed, and
    // the step that pressed the button could not finish to let the next steps work on that dialog.
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(DecoilerTablePage::ItemEdit, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, DecoilerTablePage::ItemEdit)));
}

// Steps: the option dialog shown, the action on it (which closes it), the dialog gone, the sheet's OK.
void ThenOnOptionDialogAndOk(ModalScript& script, DecoilerWindow& window, const std::function<void(HWND)>& action)
{
    // The first step finds the handle and two later ones use it, all after this function has
    // returned. The shared pointer keeps one handle alive for the three.
    auto dialog = std::make_shared<HWND>(nullptr);
    script.then([&window, dialog] {
        *dialog = machinetest::NestedDialog(window.handle());
        return *dialog != nullptr && IsWindowVisible(*dialog);
    });
    script.then([dialog, action] {
        action(*dialog);
        return true;
    });
    // Covers a dialog that is destroyed as well as one only hidden. The sheet's OK waits for this,
    // so it is not pressed while the option dialog is still open above it.
    script.then([dialog] { return !IsWindow(*dialog) || !IsWindowVisible(*dialog); });
    script.then([&window] {
        window.pressButton(PSBTN_OK);
        return true;
    });
}

}  // namespace

TEST_F(DecoilerWindowOnScreen, TheProcessorsOfTheFolderAndTheSeamOptionsLeftUnchanged)
{
    // The steps are put in the script and started before run, which comes back only when the sheet
    // closes. The locals filled by the steps are therefore complete when the expectations read
    // them.
    DecoilerWindow window(&host, settings);
    std::vector<std::string> processors, cells, unchangedShown;
    std::string hint;
    bool editOn = false, dialogShown = false;
    ModalScript script;
    ThenOnPage(script, window.general, [&](HWND page) {
        processors = machinetest::ComboTexts(GetDlgItem(page, DecoilerGeneralPage::ItemPlugin));
        SaveScreenshot("decoiler_general_page");
        // Brings up the seam page, which the next step waits for; without it the script would time
        // out.
        window.selectPage(1, true);
    });
    ThenOnPage(script, window.seams, [&](HWND page) {
        HWND list = GetDlgItem(page, DecoilerTablePage::ItemList);
        // Read row by row, so the list holds name, option 1 and option 2 of PITTS, then the same
        // three of SNAP.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                cells.push_back(CellText(list, row, column));
        hint = WindowText(GetDlgItem(page, DecoilerTablePage::ItemHint));
        editOn = IsWindowEnabled(GetDlgItem(page, DecoilerTablePage::ItemEdit)) != FALSE;
        // Both rows have to be selected: one seam alone has a single value for each option, and
        // the dialog would show that instead of the unchanged text.
        SelectRows(list, -1);
        SaveScreenshot("decoiler_seams_page");
        PressEdit(page);
    });
    ThenOnOptionDialogAndOk(script, window, [&](HWND dialog) {
        dialogShown = true;
        unchangedShown.push_back(WindowText(GetDlgItem(dialog, DecoilerOptionDialog::ItemChoice)));
        // The controls of the options have consecutive ids, so option 2 is at ItemChoice + 1.
        unchangedShown.push_back(WindowText(GetDlgItem(dialog, DecoilerOptionDialog::ItemChoice + 1)));
        SaveScreenshot("decoiler_option_dialog");
        ClickItem(dialog, IDOK);
    });
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(window.confirmed());
    // The configured processor first, then the other .dpl of its folder; the bad set lies in a folder below.
    EXPECT_EQ(processors, (std::vector<std::string>{std::string("Recording decoiler") + TheDictionary().text(2458),
                                                    "Second decoiler"}));
    // Option 1 has three choices (2 is "Option 3", 3 lies outside: its number); option 2 takes any number.
    EXPECT_EQ(cells, (std::vector<std::string>{"PITTS", "Option 3", "5", "SNAP", "3", "0"}));
    EXPECT_EQ(hint, TheDictionary().text(2466));
    EXPECT_TRUE(editOn);
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(unchangedShown, (std::vector<std::string>{TheDictionary().text(2463), TheDictionary().text(2463)}));
    // Records count from 1 here, while the rows of the list count from 0: row 0 is record 1,
    // PITTS.
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(1)->decoilerOption1, 2);
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(2)->decoilerOption1, 3);
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(1)->decoilerOption2, 5);
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(2)->decoilerOption2, 0);
}

TEST_F(DecoilerWindowOnScreen, AProcessorWithoutSeamOptionsHidesTheColumnsAndTheEditButton)
{
    // Set before the window is made, so the processor already answers 0 for option 1 whenever the
    // window asks it.
    SetEnvironmentVariableA("RECDECOILER_SEAM_COUNT", "0");
    DecoilerWindow window(&host, settings);
    int columns = -1;
    bool editOn = true;
    ModalScript script;
    ThenOnPage(script, window.general, [&](HWND) { window.selectPage(1, true); });
    ThenOnPage(script, window.seams, [&](HWND page) {
        HWND list = GetDlgItem(page, DecoilerTablePage::ItemList);
        // The columns are counted at the list's header control. Two are expected: the name and
        // option 2.
        columns = int(SendMessageA(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
        editOn = IsWindowEnabled(GetDlgItem(page, DecoilerTablePage::ItemEdit)) != FALSE;
        window.pressButton(PSBTN_CANCEL);
    });
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    // Option 2 (count -1) still has its column; option 1 (count 0) has none.
    EXPECT_EQ(columns, 2);
    // Edit stays enabled, as one option column is left.
    EXPECT_TRUE(editOn);
}

TEST_F(DecoilerWindowOnScreen, TheOutputDialogGivesBackTheEditedPathAndTheSheetsChoice)
{
    // The same path is given to the dialog and later compared with the text in its edit field.
    String path = settings.outputPath("J100");
    DecoilerOutputDialog dialog(&host, path.c_str(), 0, settings);
    std::string shownPath, settingsLine, caption;
    bool ran = false;
    machinetest::RunModal(dialog, [&](HWND h) {
        // Tells a dialog that never opened from one with wrong texts: the assertion below ends the
        // test before the empty strings are compared.
        ran = true;
        caption = WindowText(h);
        shownPath = WindowText(GetDlgItem(h, DecoilerOutputDialog::ItemPath));
        settingsLine = WindowText(GetDlgItem(h, DecoilerOutputDialog::ItemSettings));
        SaveScreenshot("decoiler_output_dialog");
        SetDlgItemTextA(h, DecoilerOutputDialog::ItemPath, "C:\\out\\other.dat");
        CheckDlgButton(h, DecoilerOutputDialog::ItemSheets, BST_CHECKED);
        return IDOK;
    });
    ASSERT_TRUE(ran) << "the dialog did not open";
    EXPECT_EQ(caption, TheDictionary().text(2457)) << "the caption of its template";
    EXPECT_EQ(shownPath, path.c_str());
    EXPECT_EQ(settingsLine, std::string(TheDictionary().text(2471)) + " \"Default\"");
    EXPECT_TRUE(dialog.accepted);
    EXPECT_STREQ(dialog.path.c_str(), "C:\\out\\other.dat");
    EXPECT_EQ(dialog.includeSheets, 1);
}

TEST_F(DecoilerWindowOnScreen, TheOptionsAndTheExtraOptionsTheProcessorOffersAreKeptOnOk)
{
    // Changed before the window is made, so the pages start from these values.
    settings.optionsC = {2};
    settings.windowFlags[0] = 0;   // offset test off: its shapes are disabled
    DecoilerWindow window(&host, settings);
    std::vector<std::string> lines;
    std::vector<int> ticks;
    bool shapeOff = false, limitOn = true;
    std::string shapeLabel;
    ModalScript script;
    ThenOnPage(script, window.general, [&](HWND) { window.selectPage(5, true); });
    ThenOnPage(script, window.options, [&](HWND page) {
        // Read before the click, while the offset test is still off; the limit field is read after
        // it. The two together show that the click enables the fields at once.
        shapeOff = !IsWindowEnabled(GetDlgItem(page, DecoilerOptionsPage::ItemShapeTest));
        shapeLabel = WindowText(GetDlgItem(page, DecoilerOptionsPage::ItemShapeTest));
        // A sent click toggles the box and notifies the page before it returns. The flag goes from
        // 0 to 1 and is expected in the settings after OK.
        SendMessageA(GetDlgItem(page, DecoilerOptionsPage::ItemOffsetTest), BM_CLICK, 0, 0);
        limitOn = IsWindowEnabled(GetDlgItem(page, DecoilerOptionsPage::ItemShapeLimit)) != FALSE;
        SaveScreenshot("decoiler_options_page");
        window.selectPage(6, true);
    });
    ThenOnPage(script, window.extra, [&](HWND page) {
        lines = machinetest::ListLines(page, DecoilerExtraOptionsPage::ItemList);
        HWND list = GetDlgItem(page, DecoilerExtraOptionsPage::ItemList);
        for (int i = 0; i < int(lines.size()); ++i)
            ticks.push_back(int(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0)));
        SaveScreenshot("decoiler_extra_options_page");
        window.pressButton(PSBTN_OK);
    });
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(shapeOff);
    EXPECT_EQ(shapeLabel, std::string(TheDictionary().text(128)) + " 2");
    EXPECT_TRUE(limitOn) << "the test on, shape 2's own switch on: its limit is usable";
    EXPECT_EQ(lines, (std::vector<std::string>{TheDictionary().text(3857), TheDictionary().text(4310)}));
    EXPECT_EQ(ticks, (std::vector<int>{0, 1}));
    EXPECT_EQ(settings.optionsC, (std::vector<int32_t>{2}));
    EXPECT_EQ(settings.windowFlags[0], 1);
}

// The sort pages start from the run's defaults; a key added and turned round reaches the item keys on OK,
// the sheet keys moved stay moved; Cancel leaves both lists as they were.
TEST_F(DecoilerWindowOnScreen, TheSortPagesEditTheItemAndSheetKeys)
{
    // LB_SETCURSEL sends no notification to the parent, so the selection change is sent by hand;
    // otherwise the page would not hear of the new row.
    auto select = [](HWND page, int list, int index) {
        SendDlgItemMessageA(page, list, LB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), LPARAM(GetDlgItem(page, list)));
    };
    auto press = [](HWND page, int id) { SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0); };
    // The same edits are made in both rounds and only the closing button differs, so a difference
    // in the settings comes from that button.
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
        // Emptied in each round, since the window's constructor fills empty lists with the
        // defaults {5} and {48, 49}. The keys left by an earlier round would otherwise be taken
        // up.
        settings.optionsA.clear();
        settings.optionsB.clear();
        DecoilerWindow window(&host, settings);
        EXPECT_EQ(settings.optionsA, (std::vector<int32_t>{5}));
        EXPECT_EQ(settings.optionsB, (std::vector<int32_t>{48, 49}));
        std::vector<std::string> itemLines;
        ModalScript script;
        ThenOnPage(script, window.general, [&](HWND) { window.selectPage(3, true); });
        ThenOnPage(script, window.itemSort, [&](HWND page) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDOK))) << "the sheet's OK closes the page";
            select(page, SortOrderDialog::ItemAvailable, 6);   // quantity
            press(page, SortOrderDialog::ItemAdd);
            // No key is selected in between, so this relies on Add leaving the new key current.
            // The added key is 22 and turned round becomes -22, while 5 keeps its sign.
            press(page, SortOrderDialog::ItemReverse);
            itemLines = machinetest::ListLines(page, SortOrderDialog::ItemKeys);
            SaveScreenshot("decoiler_item_sort_page");
            window.selectPage(4, true);
        });
        ThenOnPage(script, window.sheetSort, [&](HWND page) {
            // Index 1 is key 49; moved up it changes places with 48, giving {49, 48}.
            select(page, SortOrderDialog::ItemKeys, 1);
            press(page, SortOrderDialog::ItemUp);
            window.pressButton(button);
        });
        script.start();
        window.run(1);
        EXPECT_FALSE(script.timedOut());
        // Two lines in both rounds: the page shows the added key even when Cancel later drops it.
        EXPECT_EQ(itemLines.size(), 2u);
        if (button == PSBTN_OK) {
            EXPECT_EQ(settings.optionsA, (std::vector<int32_t>{5, -22}));
            EXPECT_EQ(settings.optionsB, (std::vector<int32_t>{49, 48}));
        } else {
            EXPECT_EQ(settings.optionsA, (std::vector<int32_t>{5}));
            EXPECT_EQ(settings.optionsB, (std::vector<int32_t>{48, 49}));
        }
    }
}

TEST_F(DecoilerWindowOnScreen, AFreeOptionTakesATypedWholeNumberAndRefusesOtherText)
{
    DecoilerWindow window(&host, settings);
    bool refusedStaysOpen = false;
    ModalScript script;
    ThenOnPage(script, window.general, [&](HWND) { window.selectPage(1, true); });
    ThenOnPage(script, window.seams, [&](HWND page) {
        // Row 1 is SNAP alone, so PITTS must come out with its 5.
        SelectRows(GetDlgItem(page, DecoilerTablePage::ItemList), 1);
        PressEdit(page);
    });
    ThenOnOptionDialogAndOk(script, window, [&](HWND dialog) {
        // Option 2 takes any whole number (the processor answers -1): text is refused, 7 is taken.
        SetWindowTextA(GetDlgItem(dialog, DecoilerOptionDialog::ItemChoice + 1), "seven");
        ClickItem(dialog, IDOK);
        // Looked at between the two OKs: the dialog must outlast the refused text, and the second
        // OK must close it, because the following step waits for it to go.
        refusedStaysOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        SetWindowTextA(GetDlgItem(dialog, DecoilerOptionDialog::ItemChoice + 1), "7");
        ClickItem(dialog, IDOK);
    });
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(refusedStaysOpen);
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(2)->decoilerOption2, 7);
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(2)->decoilerOption1, 3) << "option 1 kept: the number outside the choices";
    EXPECT_EQ(SeamsOf(*db)->recordOrNull(1)->decoilerOption2, 5) << "PITTS was not selected";
}
