// Worksheets on the test printer: the sequence of items, copies and parts a template gives, the pages of a
// label stock and which worksheet each position shows, and what a template that does not load or a
// template without a printer prints.

#include "ReportKit.h"

#include "controls/tests/ControlHost.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/MessageBox.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "layouts/LabelLayout.h"
#include "layouts/WorksheetPrintout.h"
#include "nesting/tests/NestingTestKit.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Holds what a WorksheetPrintout is built from: a host window, a worksheet kind, a template folder
// and a job. The printouts are locals of the tests, so they are destroyed before these members,
// which they are given as pointers.
class WorksheetOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        host = std::make_unique<ControlHost>(IntRect(0, 0, 700, 600));
        // The trailing backslash lets saveTemplate append file names directly. The folder may
        // remain from an earlier run, so the result of creating it is not checked.
        folder = archivetest::ScratchPath("worksheets\\");
        CreateDirectoryA(folder.c_str(), nullptr);
        kind = std::make_unique<WorksheetKind>(nullptr, ReportTypeItemWorksheet, "Job sheets", "");
    }

    // Appends an item with the given quantity and number of square parts to the job. Part numbers
    // start at 1, while the sequences expected below count items and parts from 0.
    JobItem* addItem(int quantity, int parts)
    {
        auto* item = new JobItem();
        item->quantity = quantity;
        for (int p = 0; p < parts; ++p) {
            auto* part = new JobPart(item, nesttest::SquarePart(50), 0, 0, 1, 1, 0);
            part->number = p + 1;
            item->parts.insertAt(part);
        }
        job.items.insertAt(item);
        return item;
    }

    // A template of one name field; with stock, on 2 x 5 labels of the test printer's page.
    std::string saveTemplate(const char* name, int templateKind, bool stock, int copiesByQuantity = 0,
                             int printerChoice = 1, const char* condition = "")
    {
        // The returned path is where the printout loads the template from, so all settings must be
        // in place before save. A failed save marks the test as failed but still returns the path.
        ReportTemplate sheet(templateKind, name);
        sheet.condition = condition;
        auto* cell = sheet.layout.cells.insertAt(new LayoutCell());
        cell->fieldId = NameField;
        cell->makeElement(nullptr);
        sheet.labelStockUsed = stock ? 1 : 0;
        sheet.labelStock.labelSize = Size(80, 65);
        sheet.labelStock.pitch = Size(85, 70);
        sheet.copiesByQuantity = copiesByQuantity;
        sheet.printerChoice = printerChoice;
        const std::string path = folder + name + ".WZN";
        EXPECT_TRUE(sheet.save(path.c_str()));
        return path;
    }

    // UpdateWindow paints at once instead of waiting for the message loop, so shownAt and the
    // screenshot can be used right after this call. Pages count from 1.
    static void show(WorksheetPrintout& printout, int page)
    {
        printout.currentPage = page;
        InvalidateRect(printout.handle(), nullptr, TRUE);
        UpdateWindow(printout.handle());
    }

    std::unique_ptr<ControlHost> host;
    std::unique_ptr<WorksheetKind> kind;
    std::string folder;
    Job job;
};

// An entry is a pair of item index and part index, with -1 for the part when the worksheet covers
// the whole item. The first item has quantity 4 and one part, the second quantity 1 and three
// parts. With copies by quantity the first therefore appears four times and the second once; by
// part there are 1 + 3 = 4 entries, and the quantity of 4 adds none.
TEST_F(WorksheetOnScreen, TheTemplateGivesAWorksheetPerItemCopyOrPart)
{
    addItem(4, 1);
    addItem(1, 3);
    using E = std::vector<WorksheetEntry>;
    struct Case {
        int templateKind, copiesByQuantity;
        E expected;
    } cases[] = {
        {ReportTypeItemWorksheet, 0, E{{0, -1}, {1, -1}}},
        {ReportTypeItemWorksheet, 1, E{{0, -1}, {0, -1}, {0, -1}, {0, -1}, {1, -1}}},
        {ReportTypePartWorksheet, 0, E{{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        ReportTemplate sheet(c.templateKind, "T");
        sheet.copiesByQuantity = c.copiesByQuantity;
        EXPECT_EQ(WorksheetSequence(job, sheet), c.expected) << c.templateKind << " copies " << c.copiesByQuantity;
    }
}

TEST_F(WorksheetOnScreen, ALabelStockPutsItsPositionsOnEachPageAndLeavesTheLastOnesEmpty)
{
    addItem(23, 1);
    // The last argument turns on copies by quantity, so the single item of quantity 23 gives 23
    // labels. At ten to a page that makes two full pages and a third with three labels.
    const std::string path = saveTemplate("stock", ReportTypeItemWorksheet, true, 1);
    WorksheetPrintout printout(host.get(), kind.get(), path.c_str(), &job, nullptr);
    ASSERT_EQ(printout.labelsPerPage(), 10) << "2 x 5 labels on the test printer's page";
    EXPECT_EQ(printout.labels(), 23);
    EXPECT_EQ(printout.lastPage, 3);
    // The window must be visible and have its size before show is called, since a hidden window
    // gets no paint message.
    ShowWindow(printout.handle(), SW_SHOW);
    MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
    show(printout, 3);
    Screenshot("worksheet-page-3");
    std::vector<int> shown;
    for (int k = 0; k < 10; ++k)
        shown.push_back(printout.shownAt(k));
    // Pages 1 and 2 take labels 0 to 19, so page 3 starts at 20. Positions after the last label
    // report -1.
    EXPECT_EQ(shown, (std::vector<int>{20, 21, 22, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(WorksheetOnScreen, NoItemsABadTemplateAndNoPrinterPrintNothing)
{
    String capture;
    // Unattended mode keeps a message about a bad template or missing printer from stopping the
    // test with a box. The checks below are all EXPECT, not ASSERT, so the test always goes on to
    // the line that restores the former mode before capture goes away.
    const bool was = SetUnattended(true, &capture);
    {
        // No items: no pages.
        WorksheetPrintout printout(host.get(), kind.get(), saveTemplate("plain", ReportTypeItemWorksheet, false).c_str(),
                                   &job, nullptr);
        EXPECT_TRUE(printout.hasPrinter());
        EXPECT_EQ(printout.lastPage, 0);
    }
    addItem(2, 1);
    {
        // Items, but none that the template's condition takes: no pages either.
        WorksheetPrintout printout(host.get(), kind.get(),
                                   saveTemplate("none-taken", ReportTypeItemWorksheet, false, 0, 1, "#1=zz*").c_str(),
                                   &job, nullptr);
        EXPECT_EQ(printout.labels(), 0);
        EXPECT_EQ(printout.lastPage, 0);
    }
    {
        // A template that does not load: a page per item with an empty layout.
        WorksheetPrintout printout(host.get(), kind.get(), (folder + "none.WZN").c_str(), &job, nullptr);
        // The job holds one item of quantity 2 here. It gives one page, not two, since the empty
        // template asks for no copies by quantity.
        EXPECT_EQ(printout.lastPage, 1);
        EXPECT_EQ(printout.layoutTemplate().layout.cells.count(), 0);
    }
    {
        // A printer choice of -1 stands for no printer. The template itself loads and the item
        // would give a page, so the zero pages come from the missing printer alone.
        WorksheetPrintout printout(host.get(), kind.get(),
                                   saveTemplate("no-printer", ReportTypeItemWorksheet, false, 0, -1).c_str(), &job, nullptr);
        EXPECT_FALSE(printout.hasPrinter());
        EXPECT_EQ(printout.lastPage, 0) << "nothing to print without a printer";
    }
    SetUnattended(was, nullptr);
}

} // namespace
