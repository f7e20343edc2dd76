// The print dialog over three item report definitions: the preview with its palette driven by button
// messages (printout switching keeps each printout's page, typed pages, wrapping, zoom texts, printing the
// page shown), an empty job's message, and the print types that make no printout yet.

#include "ReportKit.h"

#include "controls/tests/ControlHost.h"
#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrintJob.h"
#include "layouts/ReportPanel.h"
#include "layouts/ReportTemplate.h"
#include "layouts/tests/TestPrinter.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Counts the documents and pages a print run sends.
class PreviewCountingSpooler : public PrintSpooler {
public:
    int startDoc(HDC dc, const DOCINFOA& info) override
    {
        // A null document name is kept as an empty text, since a std::string can't be built from
        // null. The call then goes on to the base class, so the run proceeds as with a plain
        // spooler.
        documents.push_back(info.lpszDocName ? info.lpszDocName : "");
        return PrintSpooler::startDoc(dc, info);
    }
    int endPage(HDC dc) override
    {
        // Counted before the base call, so a page is counted whatever result the base returns.
        ++pages;
        return PrintSpooler::endPage(dc);
    }
    // Grows over every run that uses this spooler; a test with several runs has to clear it
    // between them.
    std::vector<std::string> documents;
    int pages = 0;
};

// Holds what the print dialog works on: the job, the report settings and the host window. The
// tests pass pointers to these into a local PrintDialog, so they outlive it. Files written on the
// way are listed in paths and deleted in TearDown.
class PrintDialogOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        host = std::make_unique<ControlHost>(IntRect(0, 0, 900, 700));
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        // GetTempPathA returns the folder with a trailing backslash, so the tests append file
        // names directly.
        this->folder = folder;
    }
    void TearDown() override
    {
        // A listed file may never have been written, as after a cancelled print; DeleteFileA then
        // just fails and its result is not used.
        for (const std::string& path : paths)
            DeleteFileA(path.c_str());
        ReportFixture::TearDown();
    }
    void addItems(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* item = new JobItem();
            // Names and pattern numbers count from 1, so addItems(5) makes "Item 1" to "Item 5".
            item->itemName.format("Item %d", i + 1);
            item->patternNumber = i + 1;
            job.addItem(item, false, false);
        }
    }
    // An item report template listing names and numbers, marked for printing.
    ReportTemplateKind* addReport(const char* name, int type = ReportTypeItems)
    {
        const std::string path = folder + name + ".IRP";
        ListReport report(&job);
        auto* section = report.sections.insertAt(new ColumnSet());
        section->columns.insertAt(new FilterTerm(NameField, 50));
        section->columns.insertAt(new FilterTerm(NumberField, 50));
        // EXPECT and not ASSERT, because ASSERT needs a function returning void and this one
        // returns the kind.
        EXPECT_EQ(report.save(path.c_str(), false), 1);
        paths.push_back(path);
        auto* kind = new ReportTemplateKind(&settings, name, path.c_str());
        kind->typeCode = type;
        kind->active = 1;
        settings.kinds.insertAt(kind);
        // The caller can still change the kind through this pointer before the dialog runs, for
        // example its copies or its stored filter answers.
        return kind;
    }
    HWND palette(PrintDialog& dialog) const
    {
        // Null while the preview has no palette yet, which is why the scripts repeat this test in
        // their first step.
        return dialog.previewPalette() ? dialog.previewPalette()->handle() : nullptr;
    }
    // Sends the notification a clicked button gives its parent. SendMessageA returns only after it
    // is handled, so the caller can read the new state on its next line.
    static void click(HWND dialog, int item) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, item))); }
    // No success flag is asked for, so a text that is not a number reads as 0.
    static int typed(HWND dialog) { return static_cast<int>(GetDlgItemInt(dialog, PrintPreviewPalette::ItemPage, nullptr, FALSE)); }

    Job job;
    ReportSettings settings;
    std::unique_ptr<ControlHost> host;
    std::string folder;
    std::vector<std::string> paths;
};

TEST_F(PrintDialogOnScreen, PreviewSwitchesPrintoutsPagesZoomsAndPrintsThePageShown)
{
    // Enough rows for three pages or more, which the page steps below rely on.
    addItems(150);
    addReport("Alpha");
    addReport("Beta")->copies = 2;
    addReport("Gamma");
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePreview, "Job 7");
    PreviewCountingSpooler spooler;
    dialog.spooler = &spooler;
    dialog.outputFile = (folder + "preview-page.ps").c_str();
    paths.push_back(dialog.outputFile.c_str());
    std::vector<std::string> seen;
    int lastOfFirst = 0;
    double fitScale = 0, zoomedScale = 0;
    int pagesOfBeta = 0;
    ModalScript script;
    // A step that returns false is tried again later, and the next one starts once it returns
    // true. Nothing is clicked until the palette is on screen.
    script.then([&] { return palette(dialog) != nullptr && IsWindowVisible(palette(dialog)); })
        .then([&] {
            HWND p = palette(dialog);
            PagePanel* first = dialog.currentPrintout();
            lastOfFirst = first->lastPage;
            click(p, PrintPreviewPalette::ItemNext);
            seen.push_back("first at " + std::to_string(first->currentPage));
            // From printout 0 this wraps to 2, the last of the three, and the + click below wraps
            // back to 0. The page field must then read 2 again, the page left there before.
            click(p, PrintPreviewPalette::ItemPreviousPrintout);
            seen.push_back("after - " + std::to_string(dialog.current));
            click(p, PrintPreviewPalette::ItemNextPrintout);
            seen.push_back("after + " + std::to_string(dialog.current) + " page " + std::to_string(typed(p)));
            // 99 lies beyond the last page, so the printout has to stay on page 2.
            SetDlgItemTextA(p, PrintPreviewPalette::ItemPage, "99");
            seen.push_back("typed 99: " + std::to_string(dialog.currentPrintout()->currentPage));
            // Starts from the last page, so that the Next click shows the wrap to page 1.
            dialog.previewPalette()->goToPage(lastOfFirst, false);
            click(p, PrintPreviewPalette::ItemNext);
            seen.push_back(">> on last: " + std::to_string(dialog.currentPrintout()->currentPage));
            SetDlgItemTextA(p, PrintPreviewPalette::ItemZoom, "150%");
            // The notification is sent and handled here, before the next line reads the scale.
            SendMessageA(p, WM_COMMAND, MAKEWPARAM(PrintPreviewPalette::ItemZoom, CBN_EDITCHANGE), 0);
            zoomedScale = dialog.currentPrintout()->zoomScale();
            // The fit is asked for in capitals and must lead to a scale other than that of 150%.
            SetDlgItemTextA(p, PrintPreviewPalette::ItemZoom, "WHOLE PAGE");
            SendMessageA(p, WM_COMMAND, MAKEWPARAM(PrintPreviewPalette::ItemZoom, CBN_EDITCHANGE), 0);
            fitScale = dialog.currentPrintout()->zoomScale();
            // Goes on to Beta, printout 1, and then to its page 2, so the printed page is neither
            // of the first printout nor a first page.
            click(p, PrintPreviewPalette::ItemNextPrintout);
            click(p, PrintPreviewPalette::ItemNext);
            Screenshot("print-preview-palette");
            click(p, PrintPreviewPalette::ItemPrintPage);
            seen.push_back("after printing " + std::to_string(dialog.current) + " page " +
                           std::to_string(dialog.currentPrintout()->currentPage) + " palette " +
                           (IsWindowVisible(p) ? "shown" : "hidden"));
            // Read while the preview is still open, for the page count checked after the run.
            pagesOfBeta = dialog.currentPrintout()->lastPage;
            click(p, PrintPreviewPalette::ItemPrintAll);
            click(p, PrintPreviewPalette::ItemClose);
            return true;
        });
    // The script has to be started before run(), which doesn't return until the dialog has closed.
    script.start(40, 60000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    ASSERT_GE(lastOfFirst, 3) << "150 rows make several pages";
    EXPECT_EQ(seen, (std::vector<std::string>{"first at 2", "after - 2", "after + 0 page 2", "typed 99: 2",
                                              ">> on last: 1", "after printing 1 page 2 palette shown"}));
    EXPECT_GT(zoomedScale, 0);
    EXPECT_NE(zoomedScale, fitScale) << "150% is not the whole page";
    // Printing the page and printing all make one document apiece, both of the printout shown.
    // Beta's two copies show in the page count and not as further documents.
    EXPECT_EQ(spooler.documents, (std::vector<std::string>{"Beta", "Beta"}));
    // If Beta had 4 pages, the single page sent twice and the 4 pages sent twice would make 2 + 2
    // * 4 = 10.
    EXPECT_EQ(spooler.pages, 2 + 2 * pagesOfBeta) << "the page shown, then every page, once per copy";
}

TEST_F(PrintDialogOnScreen, ThePalettesKeysPageZoomAndClose)
{
    addItems(150);
    addReport("Alpha");
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePreview, "Job 7");
    std::vector<std::string> seen;
    double fitScale = 0, smallerScale = 0, refitScale = 0;
    // Through the modal loop, as the keyboard's messages come, to the window with the focus.
    auto press = [&](BYTE key) {
        // Falls back to the palette when no window of this thread has the focus.
        HWND to = GetFocus() ? GetFocus() : palette(dialog);
        // Posted messages are handled only after the step has returned to the loop, so the effect
        // of a key is read in the step after the one that presses it.
        PostMessageA(to, WM_KEYDOWN, key, 1);
        // The two top bits are those of a real key release: the key was down before and is now
        // going up. The low word is the repeat count of 1.
        PostMessageA(to, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    };
    PagePanel* shown = nullptr;
    ModalScript script;
    script.then([&] { return palette(dialog) != nullptr && IsWindowVisible(palette(dialog)); })
        .then([&] {
            shown = dialog.currentPrintout();
            fitScale = shown->zoomScale();
            press(VK_NEXT);
            return true;
        })
        .then([&] {
            seen.push_back("PageDown " + std::to_string(shown->currentPage));
            // Two presses from page 2: the first goes to page 1, the second wraps to the last
            // page.
            press(VK_PRIOR);
            press(VK_PRIOR);
            return true;
        })
        .then([&] {
            seen.push_back(shown->currentPage == shown->lastPage ? "PageUp twice: the last" : "PageUp twice: not the last");
            press(VK_F4);
            return true;
        })
        .then([&] {
            smallerScale = shown->zoomScale();
            // F4 has made the page smaller by now; F5 must bring back the scale the preview opened
            // with.
            press(VK_F5);
            return true;
        })
        .then([&] {
            refitScale = shown->zoomScale();
            press(VK_ESCAPE);
            return true;
        });
    script.start(60, 30000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut()) << "Escape closed the preview";
    EXPECT_EQ(seen, (std::vector<std::string>{"PageDown 2", "PageUp twice: the last"}));
    EXPECT_LT(smallerScale, fitScale);
    EXPECT_DOUBLE_EQ(refitScale, fitScale);
}

TEST_F(PrintDialogOnScreen, AnItemReportOfAnEmptyJobTellsSoAndCloses)
{
    // No items are added, so the report has nothing to list.
    addReport("Alpha");
    String capture;
    // While unattended, message texts go into capture instead of a box that would wait for a
    // click. The former setting is kept so it can be put back.
    const bool was = SetUnattended(true, &capture);
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePreview, "Job 7");
    // A script without steps serves only as a time limit, should the dialog stay open.
    ModalScript guard;
    guard.start(40, 20000);
    dialog.run(1);
    // Also detaches capture, a local that must not be written to after the test ends.
    SetUnattended(was, nullptr);
    EXPECT_FALSE(guard.timedOut()) << "the dialog closed by itself";
    // Searched as a part of the captured text, so other text around the message does no harm.
    EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(1628)), std::string::npos) << capture.c_str();
    EXPECT_FALSE(dialog.everySelectedPrinted());
}

TEST_F(PrintDialogOnScreen, TheReportsAndEveryLabelKindMakePrintouts)
{
    std::vector<int> without;
    // Goes through all the types before judging, so one run counts every type without a printout.
    for (int type = 1; type <= 14; ++type)
        if (!HasPrintout(type))
            without.push_back(type);
    EXPECT_TRUE(without.empty()) << without.size() << " print types make no printout";
}

} // namespace

namespace {

class PrintPromptOnScreen : public PrintDialogOnScreen {
protected:
    ReportTemplateKind* addPromptedReport(const char* name)
    {
        ReportTemplateKind* kind = addReport(name);
        ListReport report(&job);
        // Loads the file that addReport has just written, adds a condition to the first column and
        // saves it under the same path. That path is already in paths, so TearDown deletes it as
        // well.
        report.load(kind->path.c_str());
        // The part in angle brackets is the question: an attended run asks for it in a prompt, and
        // an unattended one looks for a ReportFilterEntry with the same "<Name>".
        report.sections.at(0)->columns.at(0)->filterText = "#1=<Name>*";
        EXPECT_EQ(report.save(kind->path.c_str(), false), 1);
        return kind;
    }
    // Every dialog window of the thread but the print dialog, seen while the run lasts.
    void watchDialogs(ModalScript& script, PrintDialog& dialog, std::vector<std::string>& seen)
    {
        script.then([&] {
            if (HWND w = ShownThreadDialog(dialog.handle())) {
                char title[128] = {};
                GetWindowTextA(w, title, sizeof title);
                // The same window is met on many passes; a title is added only when it differs
                // from the last one.
                if (seen.empty() || seen.back() != title)
                    seen.push_back(title);
            }
            // Never finishes, so the watch goes on until the dialog closes. A step chained after
            // it would not be reached.
            return false;
        });
    }
    PreviewCountingSpooler spooler;
};

TEST_F(PrintPromptOnScreen, CancelInThePromptPrintsNothing)
{
    addItems(5);
    addPromptedReport("Prompted");
    // Attended, so the prompt and the message really appear as windows for the script to answer.
    const bool was = SetUnattended(false);
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePrint, "Job 7");
    dialog.spooler = &spooler;
    dialog.outputFile = (folder + "prompt-cancel.ps").c_str();
    paths.push_back(dialog.outputFile.c_str());
    int prompts = 0, boxes = 0;
    ModalScript script;
    script.then([&] {
              HWND prompt = ShownThreadDialog(dialog.handle());
              // Waits for a window that has a Cancel button; any other is left alone and looked at
              // again on the next try.
              if (!prompt || !GetDlgItem(prompt, IDCANCEL))
                  return false;
              ++prompts;
              SendMessageA(prompt, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(prompt, IDCANCEL)));
              return true;
          })
        .then([&] {
            // The message that nothing was printed.
            HWND box = ShownThreadDialog(dialog.handle());
            if (!box)
                return false;
            ++boxes;
            // Posted, so the step returns before the box handles the message and closes.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        });
    script.start(40, 30000);
    dialog.run(1);
    SetUnattended(was);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(spooler.documents.empty()) << "nothing printed after Cancel";
    EXPECT_FALSE(dialog.everySelectedPrinted());
}

TEST_F(PrintPromptOnScreen, UnattendedStoredAnswersPrintAndAMissingOneDropsItsReportWithoutADialog)
{
    addItems(5);
    ReportTemplateKind* answered = addPromptedReport("Answered");
    // Answers the "<Name>" of the filter with an existing item, so this report prints without
    // asking. The next one has the same filter and no answer.
    answered->filters.insertAt(new ReportFilterEntry{"<Name>", "Item 1"});
    addPromptedReport("Unanswered");
    String capture;
    const bool was = SetUnattended(true, &capture);
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePrint, "Job 7");
    dialog.spooler = &spooler;
    dialog.outputFile = (folder + "prompt-unattended.ps").c_str();
    paths.push_back(dialog.outputFile.c_str());
    std::vector<std::string> seen;
    ModalScript script;
    watchDialogs(script, dialog, seen);
    script.start(20, 60000);
    dialog.run(1);
    SetUnattended(was, nullptr);
    // The streamed text is evaluated only when the check fails, and then seen has a first entry.
    EXPECT_TRUE(seen.empty()) << seen.front();
    EXPECT_EQ(spooler.documents, std::vector<std::string>{"Answered"});
    const std::string said = capture.c_str();
    const std::string dropped = TheDictionary().text(1640);
    // Must stop the test on failure: the next line adds 1 to the found position, and npos + 1
    // wraps round to 0.
    ASSERT_NE(said.find(dropped), std::string::npos) << said;
    // Searches again from one character past the first hit, so it finds something only if the
    // message came twice.
    EXPECT_EQ(said.find(dropped, said.find(dropped) + 1), std::string::npos) << "one message: " << said;
    EXPECT_NE(said.find("Unanswered"), std::string::npos);
    EXPECT_FALSE(dialog.everySelectedPrinted()) << "a process learns that a report was left out";
}

TEST_F(PrintPromptOnScreen, AWorksheetWhoseTemplateHasNoPrinterIsNotPrintedAndTheDialogSaysSo)
{
    addItems(3);
    const std::string path = folder + "no printer.WZN";
    {
        ReportTemplate sheet(ReportTypeItemWorksheet, "No printer");
        auto* cell = sheet.layout.cells.insertAt(new LayoutCell());
        cell->fieldId = NameField;
        cell->makeElement(nullptr);
        // This setting is what the test turns on: the template is saved without a printer, and the
        // worksheet must be left out of the run.
        sheet.printerChoice = -1;
        ASSERT_TRUE(sheet.save(path.c_str()));
        paths.push_back(path);
    }
    auto* worksheets = new WorksheetKind(&settings, ReportTypeItemWorksheet, "No printer", path.c_str());
    worksheets->active = 1;
    settings.kinds.insertAt(worksheets);
    // Alone it prints nothing and says so; beside a report the report still prints.
    for (bool withReport : {false, true}) {
        if (withReport)
            addReport("Alpha");
        // The spooler belongs to the fixture and still holds the documents of the pass before.
        spooler.documents.clear();
        String capture;
        const bool was = SetUnattended(true, &capture);
        PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePrint, "Job 7");
        dialog.spooler = &spooler;
        dialog.outputFile = (folder + "no-printer.ps").c_str();
        paths.push_back(dialog.outputFile.c_str());
        ModalScript guard;
        guard.start(40, 30000);
        dialog.run(1);
        SetUnattended(was, nullptr);
        EXPECT_FALSE(guard.timedOut());
        // False in both passes: Alpha being printed doesn't make up for the worksheet left out.
        EXPECT_FALSE(dialog.everySelectedPrinted()) << "with a report: " << withReport;
        EXPECT_EQ(spooler.documents, withReport ? std::vector<std::string>{"Alpha"} : std::vector<std::string>{});
        if (!withReport) {
            EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(1628)), std::string::npos) << capture.c_str();
        }
    }
}

} // namespace
