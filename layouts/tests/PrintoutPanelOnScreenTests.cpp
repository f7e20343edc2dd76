// Pagination of a printout on the A4 test printer: an empty printout, repeated and single header rows,
// forced breaks, a text block split with its heading at the page end, and an item too tall for any page.

#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintoutPanel.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/tests/ControlHost.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

namespace {

class PrintoutOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        printer = OpenTestPrinter();
        ASSERT_NE(printer, nullptr);
        host = std::make_unique<ControlHost>(IntRect(20, 20, 420, 320));
        panel = new PrintoutPanel(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 400, 300)), WS_CHILD | WS_VISIBLE,
                                  printer.get());
        panel->fitPage();
        // Lines of the printout font on one page.
        std::unique_ptr<Font> font(panel->printFont.makeFont(printer.get(), true));
        printer->pushFont(font.get());
        line = printer->textExtent("X").y;
        printer->popFont();
        ASSERT_GT(line, 0);
        pageLines = printer->pageRect().height() / line;
    }

    void addLines(int n, const char* prefix = "line")
    {
        for (int i = 0; i < n; ++i)
            panel->addTextF("%s %d\n", prefix, i);
    }
    int kindAt(int index) const { return panel->item(index)->kind; }
    std::string pageNumberText(int index) const
    {
        auto* row = dynamic_cast<PrintTableRow*>(panel->item(index));
        PrintTextCell* cell = row ? row->cellById(PageNumberCellId) : nullptr;
        return cell ? cell->text.c_str() : "<none>";
    }

    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<ControlHost> host;
    PrintoutPanel* panel = nullptr; // the host's child
    int line = 0;
    int pageLines = 0;
};

TEST_F(PrintoutOnScreen, AnEmptyPrintoutHasNoPagesAndAllItemsThatFitMakeOne)
{
    panel->currentPage = 5;
    EXPECT_EQ(panel->paginate(nullptr, false), 0);
    EXPECT_EQ(panel->currentPage, 1);

    panel->addItem(new PageBreakMark(0)); // before anything: no empty page
    addLines(10);
    panel->addItem(new VerticalGapItem(5));
    EXPECT_EQ(panel->paginate(nullptr, false), 1);
    EXPECT_EQ(panel->page(0).first, 0);
    EXPECT_EQ(panel->page(0).last, panel->itemCount() - 1);
    EXPECT_EQ(panel->lastPage, 1);
}

TEST_F(PrintoutOnScreen, RepeatedHeadersAndFootersNumberEveryPageAndASingleHeaderOnlyTheFirst)
{
    for (int repeated : {1, 0}) {
        panel->clear(false);
        panel->addItem(new PrintTableRow(PrintItem::KindHeader, 0, repeated, "Page %i"));
        panel->addItem(new PrintTableRow(PrintItem::KindFooter, 0, repeated | RowNumberRight, "Page %i"));
        addLines(pageLines * 2);
        const int pages = panel->paginate(nullptr, false);
        ASSERT_EQ(pages, 3) << repeated;
        for (int p = 0; p < pages; ++p) {
            const PrintoutPanel::Page& page = panel->page(p);
            const bool rows = repeated || p == 0;
            EXPECT_EQ(kindAt(page.first) == PrintItem::KindHeader, rows) << repeated << " page " << p + 1;
            EXPECT_EQ(kindAt(page.last) == PrintItem::KindFooter, rows) << repeated << " page " << p + 1;
            if (rows) {
                EXPECT_EQ(pageNumberText(page.last), "Page " + std::to_string(p + 1));
            }
        }
        EXPECT_EQ(panel->lastProblems(), 0);
    }
}

TEST_F(PrintoutOnScreen, AForcedBreakEndsThePageAndPreferredBreaksWinOverSplitting)
{
    addLines(3, "a");
    panel->addItem(new PageBreakMark(0));
    addLines(3, "b");
    ASSERT_EQ(panel->paginate(nullptr, false), 2);
    EXPECT_EQ(kindAt(panel->page(0).last), PrintItem::KindPageBreak);

    panel->clear(false);
    addLines(pageLines / 2, "a");
    panel->addItem(new PageBreakMark(2));
    panel->addItem(new WrappedTextItem("b\n"));
    panel->addItem(new PageBreakMark(1));
    addLines(pageLines - 1, "c");
    ASSERT_EQ(panel->paginate(nullptr, false), 2);
    EXPECT_EQ(kindAt(panel->page(0).last), PrintItem::KindPageBreak);
    EXPECT_EQ(static_cast<PageBreakMark*>(panel->item(panel->page(0).last))->value, 1);
}

TEST_F(PrintoutOnScreen, ABlockOverflowingThePageIsSplitWithItsHeadingRepeated)
{
    auto* block = new PrintTextBlock(0);
    block->addLine(new PrintTextLine(50, -1, 1, 0));
    block->addLine(new PrintTextLine(50, 1, 1, 0));
    block->setLineText(0, true, EntryBottomBorder, "Name");
    block->setLineText(1, true, EntryBottomBorder, "Size");
    for (int r = 0; r < 20; ++r) {
        block->setLineText(0, false, 0, ("row " + std::to_string(r)).c_str());
        block->setLineText(1, false, 0, std::to_string(r).c_str());
    }
    // The wrapped text fills the page up to five lines.
    addLines(pageLines - 5);
    panel->addItem(block);
    ASSERT_EQ(panel->paginate(nullptr, false), 2);
    auto* first = dynamic_cast<PrintTextBlock*>(panel->item(panel->page(0).last));
    auto* second = dynamic_cast<PrintTextBlock*>(panel->item(panel->page(1).first));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rowCount(), 5);
    EXPECT_TRUE(first->continues);
    EXPECT_TRUE(second->continued);
    EXPECT_STREQ(second->column(0)->entry(0)->text.c_str(), "Name");
    EXPECT_STREQ(second->column(0)->entry(1)->text.c_str(), "row 4");
    EXPECT_EQ(second->rowCount(), 1 + 21 - 5);
}

TEST_F(PrintoutOnScreen, AnItemTallerThanAPageIsDroppedAndReported)
{
    addLines(2);
    panel->addItem(new PrintTable(100, 150));
    addLines(2, "after");
    // The page ends before the table; on the next it fits nowhere and goes.
    EXPECT_EQ(panel->paginate(nullptr, false), 2);
    EXPECT_EQ(panel->lastProblems() & PrintItemDropped, PrintItemDropped);
    for (int i = 0; i < panel->itemCount(); ++i)
        EXPECT_NE(kindAt(i), PrintItem::KindTable);

    panel->clear(false);
    auto* narrow = new PrintTextBlock(0);
    narrow->addLine(new PrintTextLine(0.1, -1, 0, 0));
    narrow->setLineText(0, false, 0, "too wide");
    panel->addItem(narrow);
    EXPECT_EQ(panel->paginate(nullptr, false), 1);
    EXPECT_EQ(panel->lastProblems(), PrintLineCut);
    EXPECT_STREQ(narrow->column(0)->entry(0)->text.c_str(), "...");
}

} // namespace
