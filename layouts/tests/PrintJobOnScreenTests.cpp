// The print run of a six-page printout through a recording spooler that forwards to the test printer's
// file: page and copy order, the progress dialog's texts, the page range rule, Cancel, the document name,
// and a spooler that refuses the document or a page. Then the page navigator on the test display.

#include "layouts/PageNavigator.h"
#include "layouts/PrintJob.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintoutPanel.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records each call in order ("doc:<name>", "page<n>" at the end of page n with the dialog's texts, "end",
// "abort") and forwards it to the system's spooler unless told to refuse.
class RecordingSpooler : public PrintSpooler {
public:
    explicit RecordingSpooler(PrintoutPanel* panel) : panel(panel) {}

    // The name is recorded before the refusal is decided, so a refused document still shows up in
    // the calls. The refusal does not reach the system's spooler, which then has no document open
    // that would have to be aborted.
    int startDoc(HDC dc, const DOCINFOA& info) override
    {
        // A std::string cannot be built from a null pointer, so a missing name gets a visible text
        // instead.
        calls.push_back(std::string("doc:") + (info.lpszDocName ? info.lpszDocName : "<null>"));
        return refuseStart ? SP_ERROR : PrintSpooler::startDoc(dc, info);
    }
    int startPage(HDC dc) override { return PrintSpooler::startPage(dc); }
    int endPage(HDC dc) override
    {
        // Counting comes first, so cancelAfter and refuseEndOf count from 1, and their default of
        // 0 never matches.
        ++pagesEnded;
        calls.push_back("page" + std::to_string(panel->currentPage));
        // The texts are read while the page is ending, the moment when the dialog must show this
        // page and copy.
        if (StandInDialog* dialog = runningDialog()) {
            char page[64] = {}, copy[64] = {};
            GetDlgItemTextA(dialog->handle(), PrintProgressDialog::ItemPage, page, sizeof page);
            GetDlgItemTextA(dialog->handle(), PrintProgressDialog::ItemCopy, copy, sizeof copy);
            texts.push_back(std::string(page) + " / " + copy);
            // SendMessage returns only after the dialog has handled the button, so the cancel is
            // already known when this page end returns to the print run.
            if (pagesEnded == cancelAfter)
                SendMessageA(dialog->handle(), WM_COMMAND, IDCANCEL,
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog->handle(), IDCANCEL)));
        }
        // The page is really ended before a failure is reported, so the system's spooler is in a
        // regular state when the abort follows.
        const int result = PrintSpooler::endPage(dc);
        return pagesEnded == refuseEndOf ? SP_ERROR : result;
    }
    int endDoc(HDC dc) override
    {
        calls.push_back("end");
        return PrintSpooler::endDoc(dc);
    }
    int abortDoc(HDC dc) override
    {
        calls.push_back("abort");
        return PrintSpooler::abortDoc(dc);
    }

    // The dialog is found through the application's list of jobs, and only if exactly one job is
    // running; otherwise the answer is null and no texts are recorded.
    static StandInDialog* runningDialog()
    {
        Application* app = TheApp();
        PrintJob* job = app && app->printJobs.count() == 1 ? app->printJobs.at(0) : nullptr;
        return job ? job->dialog() : nullptr;
    }

    PrintoutPanel* panel;
    std::vector<std::string> calls;
    std::vector<std::string> texts;
    bool refuseStart = false;
    int refuseEndOf = 0; // the nth page end fails
    int cancelAfter = 0; // Cancel is pressed during the nth page end
    int pagesEnded = 0;
};

class PrintJobOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        printer = OpenTestPrinter();
        ASSERT_NE(printer, nullptr);
        host = std::make_unique<ControlHost>(IntRect(20, 20, 420, 320));
    }

    // Six pages, each starting with "sheet <n>".
    PrintoutPanel* makePanel(bool withNavigator)
    {
        auto* made = new PrintoutPanel(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 400, 300)),
                                       WS_CHILD | WS_VISIBLE, printer.get(), withNavigator);
        // Breaks stand only between pages: five breaks for six pages, with none after the last.
        for (int p = 1; p <= 6; ++p) {
            made->addTextF("sheet %d\n", p);
            if (p < 6)
                made->addItem(new PageBreakMark(0));
        }
        made->fitPage();
        // This is not an ASSERT because gtest's fatal assertions work only in functions that
        // return void.
        EXPECT_EQ(made->paginate(nullptr, false), 6);
        return made;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the host
    // window with its panels goes before the printer that the panels were given.
    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<ControlHost> host;
    testkit::ScratchFolder folder;
};

// The colon is part of the search, so the "%%Pages:" line with the total is not counted as a page.
int CountPostScriptPages(const std::string& postscript)
{
    int pages = 0;
    for (size_t at = postscript.find("%%Page:"); at != std::string::npos; at = postscript.find("%%Page:", at + 1))
        ++pages;
    return pages;
}

// The copies are run one after the other, 3 4 5 3 4 5, not page by page. The dialog counts within
// the range and not within the printout, so page 3 appears as "Page 1 of 3".
TEST_F(PrintJobOnScreen, PagesThreeToFiveTwiceRunInOrderWithTheDialogCountingPagesAndCopies)
{
    PrintoutPanel* panel = makePanel(false);
    RecordingSpooler spooler(panel);
    panel->spooler = &spooler;
    panel->outputFile = folder / "copies.ps";
    panel->firstPage = 3;
    panel->lastPage = 5;
    panel->copies = 2;
    // A page outside the printed range, so that a page left over from the run cannot pass for the
    // restored one.
    panel->currentPage = 2;

    EXPECT_EQ(panel->print("Duct schedule", true, nullptr), 1);
    const std::vector<std::string> order{"doc:Duct schedule", "page3", "page4", "page5", "page3", "page4", "page5", "end"};
    EXPECT_EQ(spooler.calls, order);
    const std::vector<std::string> texts{"Page 1 of 3 / Copy 1 of 2", "Page 2 of 3 / Copy 1 of 2",
                                         "Page 3 of 3 / Copy 1 of 2", "Page 1 of 3 / Copy 2 of 2",
                                         "Page 2 of 3 / Copy 2 of 2", "Page 3 of 3 / Copy 2 of 2"};
    EXPECT_EQ(spooler.texts, texts);
    EXPECT_EQ(panel->currentPage, 2) << "the preview shows the page it showed before";
    EXPECT_EQ(TheApp()->printJobs.count(), 0) << "the job left the application's list";
    EXPECT_TRUE(IsWindowVisible(panel->handle()));
    EXPECT_TRUE(IsWindowEnabled(panel->handle()));
    // Three pages times two copies: the second copy is really sent again and not left to a copies
    // setting of the printer.
    EXPECT_EQ(CountPostScriptPages(testkit::ReadBytes((folder / "copies.ps").c_str())), 6);
}

TEST_F(PrintJobOnScreen, RangeCancelNameAndRefusalsEachEndTheDocumentAsTheyMust)
{
    // A 0 in refuseEndOf or cancelAfter means that it does not happen.
    struct Case {
        const char* what;
        int first, last, copies;
        const char* name;
        bool refuseStart;
        int refuseEndOf, cancelAfter;
        std::vector<std::string> calls;
        int result;
    };
    // A run that fails or is cancelled closes with "abort" in place of "end" and returns 0. With
    // the second page end refused, neither page 3 nor the second copy is begun. With Cancel during
    // page 4, that page is still recorded, but page 5 is not. An empty name is replaced by
    // "Printing..." before it reaches the spooler.
    const std::vector<Case> cases{
        {"last below first prints the first alone", 4, 2, 1, "List", false, 0, 0, {"doc:List", "page4", "end"}, 1},
        {"an empty name", 1, 1, 1, "", false, 0, 0, {"doc:Printing...", "page1", "end"}, 1},
        {"a refused page end aborts", 1, 3, 2, "E", false, 2, 0, {"doc:E", "page1", "page2", "abort"}, 0},
        {"cancel during copy 1 starts nothing of copy 2", 3, 5, 2, "C", false, 0, 2, {"doc:C", "page3", "page4", "abort"}, 0},
        {"a refused start prints nothing", 1, 3, 1, "R", true, 0, 0, {"doc:R"}, 0},
    };
    // One printer context for all: each case after an aborted one shows that the next print still runs.
    for (const Case& c : cases) {
        PrintoutPanel* panel = makePanel(false);
        RecordingSpooler spooler(panel);
        spooler.refuseStart = c.refuseStart;
        spooler.refuseEndOf = c.refuseEndOf;
        spooler.cancelAfter = c.cancelAfter;
        panel->spooler = &spooler;
        // The name goes into the file name, so each case writes a file of its own, from
        // "Listcase.ps" to plain "case.ps" for the empty name.
        panel->outputFile = folder / (std::string(c.name) + "case.ps").c_str();
        panel->firstPage = c.first;
        panel->lastPage = c.last;
        panel->copies = c.copies;
        EXPECT_EQ(panel->print(c.name, true, nullptr), c.result) << c.what;
        EXPECT_EQ(spooler.calls, c.calls) << c.what;
        // Messages still waiting for the panel are handled while it exists.
        PumpMessages(10);
        // The panel goes before the spooler on the stack that it points to.
        delete panel;
    }
}

// standIn gives the dialog the window's place on the screen, and standDown gives the dialog's
// current place back to the window. Here 100, 120 with a width of 400 goes to the dialog, and
// after the move 150, 160 with a size of 300 by 200 comes back.
TEST_F(PrintJobOnScreen, AStandInTakesTheWindowsPlaceAndHandsBackTheOneItWasMovedTo)
{
    auto* window = new ControlHost(IntRect(100, 120, 500, 420));
    PumpMessages(20);
    PrintProgressDialog dialog(nullptr);
    dialog.run(0);
    ASSERT_NE(dialog.handle(), nullptr);
    dialog.standIn(window);
    RECT r{};
    GetWindowRect(dialog.handle(), &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 400);
    GetWindowRect(window->handle(), &r);
    EXPECT_EQ(r.left, -200) << "the window waits out of sight";
    EXPECT_EQ(r.right - r.left, 0);
    // savedShow remembers how the window was shown. It is 0 again after standDown, which marks the
    // dialog as not standing in.
    EXPECT_EQ(dialog.savedShow, SW_SHOW);

    MoveWindow(dialog.handle(), 150, 160, 300, 200, TRUE);
    dialog.standDown(window);
    GetWindowRect(window->handle(), &r);
    EXPECT_EQ(r.left, 150) << "the window comes back where the dialog was moved";
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_TRUE(IsWindowVisible(window->handle()));
    EXPECT_FALSE(IsWindowVisible(dialog.handle()));
    EXPECT_EQ(dialog.savedShow, 0);
    dialog.standDown(window); // not standing in: nothing

    // A maximised window, as the main window mostly is, comes back maximised, also where the preview in
    // its place was not maximised (a dialog that cannot be, or one the user restored).
    ShowWindow(window->handle(), SW_MAXIMIZE);
    PumpMessages(20);
    // Without a window that is really maximised the check at the end would prove nothing.
    ASSERT_TRUE(IsZoomed(window->handle()));
    dialog.standIn(window);
    PumpMessages(20);
    ShowWindow(dialog.handle(), SW_RESTORE);
    PumpMessages(20);
    // The dialog is no longer maximised here, so the window's state can only come back from what
    // standIn saved.
    ASSERT_FALSE(IsZoomed(dialog.handle()));
    dialog.standDown(window);
    PumpMessages(20);
    EXPECT_TRUE(IsZoomed(window->handle())) << "the window comes back maximised";
    EXPECT_TRUE(IsWindowVisible(window->handle()));
    delete window;
}

TEST_F(PrintJobOnScreen, TheNavigatorWrapsRoundRefusesPagesOutsideAndShowsThePage)
{
    PrintoutPanel* panel = makePanel(true);
    PageNavigator* navigator = panel->pageNavigator();
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(navigator->handle(), nullptr);
    // The limit is below the six pages that exist, so the texts and the wrapping show that the
    // navigator goes by lastPage and not by the number of pages.
    panel->lastPage = 4; // the printout's first four pages
    panel->currentPage = 1;
    // The fields were set directly, so the navigator has to be told to show them.
    navigator->refresh();
    HWND dialog = navigator->handle();
    auto shown = [&] {
        char text[64] = {};
        GetDlgItemTextA(dialog, PageNavigator::ItemPageText, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(shown(), "Page 1/4");

    // This is the message a click on the button sends: the id in the low word and 0, a click, in
    // the high word. From page 1 the step back lands on page 4.
    SendMessageA(dialog, WM_COMMAND, PageNavigator::ItemPrevious, reinterpret_cast<LPARAM>(GetDlgItem(dialog, PageNavigator::ItemPrevious)));
    EXPECT_EQ(panel->currentPage, 4) << "<< on the first page shows the last";
    EXPECT_EQ(shown(), "Page 4/4");
    SendMessageA(dialog, WM_COMMAND, PageNavigator::ItemNext, reinterpret_cast<LPARAM>(GetDlgItem(dialog, PageNavigator::ItemNext)));
    EXPECT_EQ(panel->currentPage, 1) << ">> on the last page shows the first";

    // Changing the text of the number field is enough to turn the page; no button is pressed.
    SetDlgItemTextA(dialog, PageNavigator::ItemPageNumber, "3");
    EXPECT_EQ(panel->currentPage, 3);
    SetDlgItemTextA(dialog, PageNavigator::ItemPageNumber, "9");
    EXPECT_EQ(panel->currentPage, 3) << "a page beyond the last changes nothing";
    EXPECT_EQ(shown(), "Page 3/4");

    ShowWindow(dialog, SW_SHOW);
    // The host window ends at 420, so the navigator stands beside it and both can be seen in the
    // picture.
    SetWindowPos(dialog, HWND_TOP, 440, 20, 0, 0, SWP_NOSIZE);
    PumpMessages(50);
    Screenshot("print-preview-navigator");

    // The handle is taken before the close, since the panel must not be asked for it afterwards.
    HWND panelWindow = panel->handle();
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    // Gives the close time to finish if part of it runs through posted messages.
    PumpMessages(20);
    EXPECT_FALSE(IsWindow(panelWindow)) << "close ends the preview";
}

} // namespace
