// Property sheets in their three forms (the system sheet, the system wizard and the program's own tabbed
// dialog 1003) and the tab control that hosts pages inside another dialog, driven through their modal
// loops: captions, refusing pages, OK over an invalid field, wizard buttons, Ctrl+Tab, resizing.

#include "ControlHost.h"

#include "controls/CaptionedDialog.h"
#include "controls/EditBox.h"
#include "controls/FormDialog.h"
#include "controls/PropertySheet.h"
#include "controls/TabControl.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/TestMdiFrame.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The sound handlers are plain function pointers, so what they record has to live in globals.
std::vector<unsigned> alerts;
std::vector<unsigned> beeps;
void recordAlert(unsigned type) { alerts.push_back(type); }
void recordBeep(unsigned frequency, unsigned) { beeps.push_back(frequency); }

// The member initialisers install the recording handlers before the constructor body empties the
// lists, and the destructor puts the previous handlers back. As a member of the fixture it covers
// a whole test, so index 0 is the first sound of that test.
struct SoundRecorder {
    AlertSoundHandler previousAlert = SetAlertSoundHandler(&recordAlert);
    BeepHandler previousBeep = SetBeepHandler(&recordBeep);
    SoundRecorder()
    {
        alerts.clear();
        beeps.clear();
    }
    ~SoundRecorder()
    {
        SetAlertSoundHandler(previousAlert);
        SetBeepHandler(previousBeep);
    }
};

// Template 9010: segments 201 (1 to 10) and a name 202.
struct SectionPage : CaptionedDialog {
    SectionPage(PropertySheet* sheet, const char* caption, int value)
        : CaptionedDialog(sheet, ResourceRef(9010), caption), segments(value)
    {
    }
    // The form for a page inside another window, such as a tab control: the base class gets no
    // caption here, so it is set as the page's text.
    SectionPage(Window* parent, const char* caption, int value)
        : CaptionedDialog(parent, ResourceRef(9010)), segments(value)
    {
        setText(caption);
    }
    int onInit(WindowMessage&) override
    {
        // The field is tied to the page's own segments with a range of 1 to 10. The tests use
        // values outside it (0, 25, 40 and 50) as invalid ones, and an accepted page has the typed
        // number written back to segments.
        new IntEdit(this, 201, &segments, 1, 10);
        new EditBox(this, 202, &name);
        return 1;
    }
    // The direction is noted before the answer is given, so a refused attempt to leave counts in
    // leaves as well. A mayLeave of 0 keeps the page.
    int onKillActive(int direction) override
    {
        leaves.push_back(direction);
        return mayLeave;
    }
    // Null until the page has a window, so scripts wait for the page's handle before they type
    // into the field.
    HWND field() const { return GetDlgItem(handle(), 201); }

    int segments;
    String name{"Riser"};
    int mayLeave = 1;
    std::vector<int> leaves;
};

// Counts its initialisations and the wizard buttons it is told to show.
struct CountingSheet : PropertySheet {
    CountingSheet(Window* parent, const char* caption, unsigned flags, bool ownTabs)
        : PropertySheet(parent, caption, flags, ownTabs)
    {
        // PSM_SETWIZBUTTONS carries the PSWIZB_ flags in lParam. Recording each message gives the
        // order in which the buttons were switched, not just their last state.
        addHandler(this, &CountingSheet::onWizardButtons, PSM_SETWIZBUTTONS);
    }
    int onInit(WindowMessage&) override
    {
        ++inits;
        return 1;
    }
    int onWizardButtons(WindowMessage& m)
    {
        wizardButtons.push_back(static_cast<unsigned>(m.lParam));
        return 0;
    }
    int inits = 0;
    std::vector<unsigned> wizardButtons;
};

struct SheetFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
    }
    SoundRecorder sounds;
};

// Asks the system's sheet itself, so the tests compare its idea of the current page with the page
// object's own window.
HWND currentSystemPage(PropertySheet& sheet)
{
    return reinterpret_cast<HWND>(SendMessageA(sheet.handle(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

TEST(PageCaption, LongCaptionsOfNonWizardSheetsKeepHeadAndTail)
{
    ControlHostApp();
    // 40 characters. The long form keeps the first 16, adds three dots and keeps the 17 from index
    // 23 on, so 7 characters give way to 3 and 36 remain: "0123456789abcdef...nopqrstuvwxyzABCD".
    // At 32 characters the caption is left whole, and a wizard does not shorten even the 40.
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    const std::string thirtyTwo = forty.substr(0, 32);
    struct Case {
        unsigned flags;
        bool ownTabs;
        std::string caption;
        std::string shown;
    } cases[] = {
        {0, false, forty, forty.substr(0, 16) + "..." + forty.substr(23)},
        {0, true, forty, forty.substr(0, 16) + "..." + forty.substr(23)},
        {0, false, thirtyTwo, thirtyTwo},
        {PSH_WIZARD, false, forty, forty},
    };
    for (const Case& c : cases) {
        // The sheet is not run: the title must already have its final form once the page is added.
        PropertySheet sheet(nullptr, "Sheet", c.flags, c.ownTabs);
        auto* page = new SectionPage(&sheet, c.caption.c_str(), 1);
        sheet.addPage(page);
        EXPECT_EQ(std::string(page->title().c_str()), c.shown) << c.caption << " flags " << c.flags;
        EXPECT_EQ(page->title().length(), int(c.shown.size()));
    }
}

TEST_F(SheetFixture, OkOverAnInvalidFieldKeepsSheetAndPageAndSkipsUnopenedPages)
{
    ControlHost host;
    CountingSheet sheet(&host, "Sections", 0, false);
    auto* first = new SectionPage(&sheet, "First", 4);
    // 25 is outside the field's range on purpose: if OK checked this page too, the sheet could not
    // close. The value must also come out unchanged.
    auto* unopened = new SectionPage(&sheet, "Never shown", 25);
    sheet.addPage(first);
    sheet.addPage(unopened);

    bool openAfterOk = false, sameGroundPage = false, focused = false, active = false;
    size_t alertsAfterOk = 0;
    ModalScript script;
    // A page gets its window only when it is opened, so the script waits for the page as well as
    // the sheet.
    script.then([&] { return sheet.handle() && first->handle(); })
        .then([&] {
            SetWindowTextA(first->field(), "50");
            sheet.pressButton(PSBTN_OK);
            return true;
        })
        .then([&] {
            // Read in the step after the button press, when the sheet has had its chance to close
            // or to move to another page.
            openAfterOk = IsWindow(sheet.handle()) != 0;
            sameGroundPage = currentSystemPage(sheet) == first->handle();
            // Focus can only be judged while the test holds the activation. Another window on the
            // desktop may have it, so the focus check below is made only when this is true.
            active = HoldsActivation();
            focused = GetFocus() == first->field();
            alertsAfterOk = alerts.size();
            SaveScreenshot("sheet-system-invalid");
            return true;
        })
        .then([&] {
            SetWindowTextA(first->field(), "7");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(openAfterOk) << "the sheet stays open";
    EXPECT_TRUE(sameGroundPage) << "and on the page with the invalid field";
    if (active) {
        EXPECT_TRUE(focused) << "the field to blame has the focus";
    }
    // An ASSERT, because the next line reads the first element and an empty list must end the test
    // here.
    ASSERT_GE(alertsAfterOk, 1u);
    EXPECT_EQ(alerts[0], unsigned(MB_ICONHAND));
    EXPECT_EQ(first->accepted, 1);
    EXPECT_EQ(first->segments, 7);
    EXPECT_EQ(unopened->accepted, 0) << "a page never opened is neither checked nor applied";
    EXPECT_EQ(unopened->segments, 25);
    EXPECT_TRUE(sheet.isCreated(0));
    EXPECT_FALSE(sheet.isCreated(1));
    EXPECT_EQ(sheet.allAccepted(), 1);
    EXPECT_EQ(sheet.inits, 1) << "the sheet initialises once, through the system's callback";
}

TEST_F(SheetFixture, WizardPageRefusingNextStaysAndTheButtonsFollowThePage)
{
    ControlHost host;
    CountingSheet wizard(&host, "New duct run", PSH_WIZARD, false);
    auto* start = new SectionPage(&wizard, "Start", 2);
    // 39 characters, long enough to show that a wizard page keeps its whole title.
    auto* middle = new SectionPage(&wizard, "A rather long caption for a wizard page", 3);
    auto* end = new SectionPage(&wizard, "End", 4);
    wizard.addPage(start);
    wizard.addPage(middle);
    wizard.addPage(end);
    // Set before the wizard runs, so the first Next on this page is refused; the script allows
    // leaving afterwards and presses Next again.
    middle->mayLeave = 0;

    HWND afterRefusal = nullptr, middleWindow = nullptr, atEnd = nullptr;
    ModalScript script;
    script.then([&] { return wizard.handle() && start->handle(); })
        .then([&] {
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return middle->handle() != nullptr && currentSystemPage(wizard) == middle->handle(); })
        .then([&] {
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] {
            // Both handles are taken before the second Next, while the page that refused should
            // still be the current one.
            afterRefusal = currentSystemPage(wizard);
            middleWindow = middle->handle();
            middle->mayLeave = 1;
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return end->handle() != nullptr && currentSystemPage(wizard) == end->handle(); })
        .then([&] {
            atEnd = currentSystemPage(wizard);
            SaveScreenshot("sheet-wizard-last");
            wizard.pressButton(PSBTN_FINISH);
            return true;
        });
    script.start();
    wizard.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(afterRefusal, middleWindow) << "a page refusing Next stays";
    // Two entries for one page: the refused Next and the one that went through.
    EXPECT_EQ(middle->leaves, (std::vector<int>{LeaveForward, LeaveForward}));
    EXPECT_NE(middleWindow, nullptr);
    EXPECT_NE(atEnd, nullptr);
    EXPECT_EQ(std::string(middle->title().c_str()), "A rather long caption for a wizard page");
    // One entry for each page shown: the first offers no Back and the last offers Finish in place
    // of Next. The refused Next adds none, because the page did not change.
    EXPECT_EQ(wizard.wizardButtons,
              (std::vector<unsigned>{PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_FINISH}));
    // Finish asks the last page for leave too, with a direction of its own, so a page can tell it
    // from Next.
    EXPECT_EQ(end->leaves, (std::vector<int>{LeaveFinish}));
}

// The own-tab sheet's buttons in client coordinates.
RECT itemRect(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(SheetFixture, OwnTabsCycleWithCtrlTabResizeAroundCancelAndRefuseAnInvalidOk)
{
    ControlHost host;
    CountingSheet sheet(&host, "Own tabs", 0, true);
    SectionPage* pages[3] = {new SectionPage(&sheet, "Straight", 1), new SectionPage(&sheet, "Bend", 2),
                             new SectionPage(&sheet, "Taper", 3)};
    for (SectionPage* page : pages)
        sheet.addPage(page);
    sheet.setExtraButton("Extra");

    std::vector<int> cycle;
    // The margin starts as 4 x 4 dialog units. MapDialogRect later turns it into pixels for the
    // sheet's font, so the expected positions hold for any font size.
    RECT client{}, cancel{}, ok{}, extra{}, margin{0, 0, 4, 4};
    RECT tiny{};
    bool stayedOnInvalid = false;
    size_t beepsAfterOk = 0;
    ModalScript script;
    script.then([&] { return sheet.handle() && pages[0]->handle(); })
        .then([&] {
            // Ctrl held while Tab reaches a page's field: the next page, last to first.
            BYTE keys[256] = {};
            // The Tab key is sent, not typed, so no real Ctrl key is down. The high bit 0x80 marks
            // it as held in this thread's key table, which GetKeyState reads.
            GetKeyboardState(keys);
            keys[VK_CONTROL] = 0x80;
            SetKeyboardState(keys);
            for (int i = 0; i < 3; ++i) {
                // Looked up again in each round, because every Ctrl+Tab changes the current page.
                // Three rounds from page 0 give 1, 2 and 0, the last one being the wrap from the
                // last page to the first.
                HWND field = sheet.currentPageObject()->handle() ? GetDlgItem(sheet.currentPageObject()->handle(), 201)
                                                                 : nullptr;
                SendMessageA(field, WM_KEYDOWN, VK_TAB, 1);
                cycle.push_back(sheet.current());
            }
            // Ctrl has to be released in the table, or later keys in this thread would still count
            // as pressed with it.
            keys[VK_CONTROL] = 0;
            SetKeyboardState(keys);
            return true;
        })
        .then([&] {
            SetWindowPos(sheet.handle(), nullptr, 0, 0, 640, 420, SWP_NOMOVE | SWP_NOZORDER);
            // The client area is measured at the size just set, together with the buttons, so both
            // belong to the same layout. The sheet is made tiny only after that.
            GetClientRect(sheet.handle(), &client);
            MapDialogRect(sheet.handle(), &margin);
            cancel = itemRect(sheet.handle(), IDCANCEL);
            ok = itemRect(sheet.handle(), IDOK);
            extra = itemRect(sheet.handle(), 1225);
            SaveScreenshot("sheet-own-tabs");
            // 40 x 40 is below the smallest size, so the sheet must come out at 100 x 100.
            SetWindowPos(sheet.handle(), nullptr, 0, 0, 40, 40, SWP_NOMOVE | SWP_NOZORDER);
            GetWindowRect(sheet.handle(), &tiny);
            return true;
        })
        .then([&] {
            SetWindowPos(sheet.handle(), nullptr, 0, 0, 640, 420, SWP_NOMOVE | SWP_NOZORDER);
            // The cycle ended on page 0, so this is the page in front. 0 lies just below the
            // field's lowest value of 1.
            SetWindowTextA(GetDlgItem(pages[0]->handle(), 201), "0");
            ClickItem(sheet.handle(), IDOK);
            return true;
        })
        .then([&] {
            stayedOnInvalid = IsWindow(sheet.handle()) && sheet.current() == 0;
            // The own-tab sheet reports the invalid field through the beep handler, where the
            // system sheet above goes through the alert handler.
            beepsAfterOk = beeps.size();
            SetWindowTextA(GetDlgItem(pages[0]->handle(), 201), "9");
            ClickItem(sheet.handle(), IDOK);
            return true;
        });
    script.start();
    sheet.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(cycle, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(cancel.right, client.right - margin.right) << "Cancel keeps the bottom-right corner";
    EXPECT_EQ(cancel.bottom, client.bottom - margin.bottom);
    // The buttons are placed from the right: Cancel one margin from the corner, then OK one margin
    // to the left of Cancel.
    EXPECT_EQ(ok.right, cancel.left - margin.right);
    EXPECT_EQ(ok.bottom, cancel.bottom);
    EXPECT_EQ(extra.left, margin.right) << "the extra button at the left edge";
    EXPECT_EQ(tiny.right - tiny.left, 100) << "no smaller than 100 x 100 pixels";
    EXPECT_EQ(tiny.bottom - tiny.top, 100);
    EXPECT_TRUE(stayedOnInvalid);
    EXPECT_EQ(beepsAfterOk, 1u);
    EXPECT_EQ(pages[0]->segments, 9);
    // Page 1 was opened by the Ctrl+Tab cycle, which is why OK applies it although nothing was
    // typed there.
    EXPECT_EQ(pages[1]->accepted, 1) << "every page opened is applied";
    EXPECT_EQ(sheet.inits, 1);
}

// The own-tab sheet is not of the system's dialog class: a test script that never finds what it waits for
// still ends it when its time is up, and the test reports instead of waiting for ever.
TEST_F(SheetFixture, AScriptOutOfTimeEndsAnOwnTabSheet)
{
    ControlHost host;
    PropertySheet sheet(&host, "Own tabs", 0, true);
    sheet.addPage(new SectionPage(&sheet, "Straight", 1));
    HWND own = nullptr, found = nullptr, asSystemDialog = nullptr;
    ModalScript script;
    // Returns false at each call, so the script can only end by running out of its 1500 ms. The
    // handles keep what the last call found.
    script.then([&] {
        own = sheet.handle();
        found = ShownThreadSheet(nullptr);
        asSystemDialog = ShownThreadDialog(nullptr);
        return false;
    });
    script.start(40, 1500);
    sheet.run(1);
    EXPECT_TRUE(script.timedOut());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(found, own) << "the sheet is found by its own class";
    EXPECT_EQ(asSystemDialog, nullptr) << "and not as a system dialog";
}

// Template 9012 with its tab strip 301 holding two plain pages.
struct TabbedForm : FormDialog {
    explicit TabbedForm(Window* owner) : FormDialog(owner, ResourceRef(9012), 1, 1) {}
    // The tab control comes first because the pages take it as their parent, and a page can be
    // selected only after it was added. The fields are null until this has run, so scripts wait
    // for the form's handle.
    int onInit(WindowMessage&) override
    {
        tabs = new TabControl(this, 301);
        first = new SectionPage(tabs, "Straight", 5);
        second = new SectionPage(tabs, "Bend", 6);
        tabs->addPage(first);
        tabs->addPage(second);
        tabs->selectPage(0);
        return 1;
    }
    // Hands the form's OK check to the tab control, so that an invalid field on a page keeps the
    // whole form open.
    int validate() override { return tabs->validatePages(); }
    TabControl* tabs = nullptr;
    SectionPage* first = nullptr;
    SectionPage* second = nullptr;
};

// Clicks the middle of the tab with messages sent straight to the control. The item's rectangle is
// in the control's client coordinates, which mouse messages use as well. Sending waits for the
// handling, so callers can read the new tab on the next line.
void clickTab(TabControl* tabs, int index)
{
    RECT r{};
    SendMessageA(tabs->handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(tabs->handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs->handle(), WM_LBUTTONUP, 0, at);
}

TEST_F(SheetFixture, TabControlPageRefusingToBeLeftKeepsItsTab)
{
    ControlHost host;
    TabbedForm form(&host);
    int tabAfterRefusal = -1, pageAfterRefusal = -1, tabAfterSwitch = -1;
    bool firstHidden = false, secondShown = false;
    size_t alertsAfterRefusal = 0;
    ModalScript script;
    script.then([&] { return form.handle() != nullptr; })
        .then([&] {
            form.first->mayLeave = 0;
            clickTab(form.tabs, 1);
            // getCurSel() is the tab the control marks and current() the page shown. The system
            // control changes its mark by itself, so a refusal must bring both back to 0.
            tabAfterRefusal = form.tabs->getCurSel();
            pageAfterRefusal = form.tabs->current();
            alertsAfterRefusal = alerts.size();
            form.first->mayLeave = 1;
            clickTab(form.tabs, 1);
            tabAfterSwitch = form.tabs->getCurSel();
            firstHidden = !IsWindowVisible(form.first->handle());
            secondShown = IsWindowVisible(form.second->handle()) != 0;
            SaveScreenshot("tab-control-second");
            // OK over an invalid field on the hidden first page brings that page forward.
            SetWindowTextA(form.first->field(), "40");
            ClickItem(form.handle(), IDOK);
            return true;
        })
        .then([&] {
            // Checked while the form is still open. OK was refused over the 40, so Cancel has to
            // end the form.
            EXPECT_EQ(form.tabs->current(), 0);
            EXPECT_EQ(form.tabs->getCurSel(), 0);
            EXPECT_TRUE(IsWindowVisible(form.first->handle()));
            ClickItem(form.handle(), IDCANCEL);
            return true;
        });
    script.start();
    form.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(tabAfterRefusal, 0) << "the refused tab change is undone";
    EXPECT_EQ(pageAfterRefusal, 0);
    ASSERT_GE(alertsAfterRefusal, 1u);
    // The refusal came first, so it is entry 0; an alert for the invalid field would come after
    // it.
    EXPECT_EQ(alerts[0], unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(tabAfterSwitch, 1);
    EXPECT_TRUE(firstHidden);
    EXPECT_TRUE(secondShown);
}

// A sheet asked for by a document window inside the frame (the AutoNest run's sheet-size question) belongs
// to the frame: the frame is disabled while it runs, so a neighbouring document window (the catalogue's list,
// which takes the focus when the pointer rests on it) cannot take the keyboard and bring the frame up over
// the sheet; the sheet is in front with the keyboard, and afterwards the frame is enabled again.
TEST_F(SheetFixture, ASheetForADocumentWindowBelongsToTheFrameAndKeepsTheKeyboard)
{
    MdiClient* client = nullptr;
    std::unique_ptr<MdiFrame> frame(MakeTestMdiFrame(600, client));
    auto* neighbour = new MdiChild(client, "Item Catalogue", LayoutRule::constructWithRect(IntRect(0, 0, 500, 400)),
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    neighbour->create();
    // A bare edit control stands in for the catalogue's list: all the test needs is a child of the
    // neighbouring window that can be given the focus.
    HWND list = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24,
                                neighbour->handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    auto* document = new MdiChild(client, "AutoNest", LayoutRule::constructWithRect(IntRect(40, 40, 600, 440)),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    document->create();
    PumpMessages();

    // The sheet goes before the frame that holds its parent.
    auto sheetOwner = std::make_unique<CountingSheet>(document, "Sheet size for 2 (Rectangular taper) - 1/4", 0, false);
    // The sheet is held by a pointer so that it can be destroyed at a chosen moment, and this
    // reference keeps the code below readable.
    CountingSheet& sheet = *sheetOwner;
    auto* page = new SectionPage(&sheet, "Properties", 4);
    sheet.addPage(page);
    HWND owner = nullptr, activeAtStart = nullptr, focusAfterSteal = nullptr, shown = nullptr;
    // Each flag starts at the opposite of what is expected, so a script step that never ran makes
    // the checks fail.
    bool frameEnabled = true, documentEnabled = false, sheetOnTop = false, keyboardInSheet = false;
    ModalScript script;
    script.then([&] { return sheet.handle() && page->handle() && IsWindowVisible(sheet.handle()); })
        .then([&] {
            shown = sheet.handle();
            owner = GetWindow(shown, GW_OWNER);
            frameEnabled = IsWindowEnabled(frame->handle()) != 0;
            documentEnabled = IsWindowEnabled(document->handle()) != 0;
            // GetActiveWindow and GetFocus answer for the calling thread. The script runs in the
            // thread of the sheet and the frame, so their windows can be compared directly.
            activeAtStart = GetActiveWindow();
            // What the catalogue's list does when the pointer rests on it.
            SetFocus(list);
            focusAfterSteal = GetFocus();
            // The focus may be on the sheet itself or on a control anywhere inside it, and IsChild
            // covers every depth.
            keyboardInSheet = focusAfterSteal == shown || IsChild(shown, focusAfterSteal);
            sheetOnTop = GetActiveWindow() == shown;
            SaveScreenshot("sheet-over-document-window");
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(owner, frame->handle()) << "the sheet belongs to the frame, not to the document window";
    EXPECT_FALSE(frameEnabled) << "the frame is disabled while the sheet runs";
    EXPECT_TRUE(documentEnabled) << "the document window itself is left as it was";
    EXPECT_EQ(activeAtStart, shown) << "the sheet comes up in front";
    EXPECT_TRUE(keyboardInSheet) << "the keyboard stays in the sheet, not in " << focusAfterSteal;
    EXPECT_TRUE(sheetOnTop);
    // Checked after run() has returned, when the frame must take input again; left disabled, it
    // could no longer be used.
    EXPECT_TRUE(IsWindowEnabled(frame->handle())) << "the frame is enabled again afterwards";
    // Reset by hand instead of at the end of the scope, so that the last pump runs with both the
    // sheet and the frame gone.
    sheetOwner.reset();
    frame.reset();
    PumpMessages();
}

} // namespace
