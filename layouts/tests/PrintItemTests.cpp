// The print items measured on the A4 test printer (300 dpi) in the printout font: text cut at newlines and
// wrapped to a width, gaps, column text blocks wrapping, spanning rows, splitting and keeping together, and the page
// header and footer rows.

#include "layouts/PrintFont.h"
#include "layouts/PrintItem.h"
#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "layouts/tests/TestPrinter.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The printout font stays pushed on the printer's context for the whole test, so the widths
// measured by the helpers and those measured by the layout code come from the same face.
class PrintItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer = OpenTestPrinter();
        ASSERT_NE(printer, nullptr);
        // The fixture owns the font that makeFont returns, while the printer is only handed the
        // raw pointer.
        font.reset(PrintFont().makeFont(printer.get(), true));
        printer->pushFont(font.get());
        // The expected heights below are written as multiples of this one measured height, so they
        // hold whatever pixel height the font gets.
        line = printer->textExtent("X").y;
        ASSERT_GT(line, 0);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, so the printer may be null.
        // The font must be popped here: members are destroyed in reverse order, which deletes the
        // font while the printer context still exists.
        if (printer)
            printer->popFont();
    }
    int widthOf(const std::string& text) { return printer->textExtent(text.c_str()).x; }
    // A column share of the printable width that leaves room for exactly the text.
    double percentFor(const std::string& text)
    {
        // The half pixel guards against rounding. With a text of 200 pixels on a page of 2400 the
        // share is 8.354 percent, which turns back into 200.5 pixels; cut to an integer that is
        // 200, where an exact share could come out as 199.
        return (widthOf(text) + 0.5) * 100.0 / printer->pageRect().width();
    }
    static std::vector<std::string> texts(const PrintTextLine& column)
    {
        std::vector<std::string> out;
        // A missing entry is given a text of its own, so that a comparison tells it from an entry
        // with empty text.
        for (const auto& e : column.entries)
            out.push_back(e ? e->text.c_str() : "<none>");
        return out;
    }

    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<Font> font;
    int line = 0;
};

// One item goes through all the steps, so each expected list builds on the one before. A newline
// ends the current line but adds no new one by itself: "\n" after "bc" leaves the list as it was,
// and only the "d" that follows opens a third line. In "e\n\nf" the "e" joins that "d", the empty
// piece becomes a blank line and "f" starts the last one.
TEST_F(PrintItems, AddedTextIsCutAtNewlinesAndContinuesTheLastLine)
{
    // A null text is accepted and adds no line; the first step's list starts with "a".
    WrappedTextItem item(nullptr);
    const struct {
        const char* added;
        int pieces;
        std::vector<std::string> lines;
    } steps[] = {
        {"a\nb", 2, {"a", "b"}},
        {"c", 1, {"a", "bc"}},
        {"\n", 1, {"a", "bc"}},
        {"d", 1, {"a", "bc", "d"}},
        {"e\n\nf", 3, {"a", "bc", "de", "", "f"}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(item.addText(step.added), step.pieces) << step.added;
        std::vector<std::string> lines;
        for (const String& s : item.lines)
            lines.push_back(s.c_str());
        EXPECT_EQ(lines, step.lines) << "after " << step.added;
    }
}

// wrapLine shortens the text in place and puts what is left over into rest. Blanks at the break
// belong to neither part, even two in a row, and trailing blanks alone cause no further line. At
// the width of "XX", "aaa bbb" becomes "..." with PrintLineCut set and nothing left over, so a
// caller that loops on the rest comes to an end.
TEST_F(PrintItems, LinesWrapAtTheLastBlankThatFitsOrInsideALongWord)
{
    const std::string word30 = "abcdefghijklmnopqrstuvwxyz0123";
    const struct {
        std::string text;
        std::string fitting; // the width is that of this text
        std::string line, rest;
        int flags;
    } cases[] = {
        {"aaa bbb", "aaa b", "aaa", "bbb", 0},
        {word30, word30.substr(0, 10), word30.substr(0, 10), word30.substr(10), 0},
        {"one two  three", "one two  t", "one two", "three", 0},
        {"fitting   ", "fitting", "fitting", "", 0},
        {"short", "a much wider text", "short", "", 0},
        {"aaa bbb", "XX", "...", "", PrintLineCut},
        {"", "XX", "", "", 0},
    };
    for (const auto& c : cases) {
        String text(c.text.c_str()), rest;
        // The flag is reported through this variable, so it starts at 0 for each case and the
        // comparison below is exact.
        int flags = 0;
        const int answer = wrapLine(printer.get(), text, rest, widthOf(c.fitting), &flags);
        EXPECT_STREQ(text.c_str(), c.line.c_str()) << c.text;
        EXPECT_STREQ(rest.c_str(), c.rest.c_str()) << c.text;
        // The answer is 1 only while there is a rest to lay out; a line that was cut to "..." also
        // answers 0.
        EXPECT_EQ(answer, c.rest.empty() ? 0 : 1) << c.text;
        EXPECT_EQ(flags, c.flags) << c.text;
    }
}

// The text starts as two lines. At the width of "second line" the second one wraps into "second
// line", "second line" and "second", which makes four lines in the item, two more than before.
TEST_F(PrintItems, WrappedTextLaysOutToThePageAndSplitsAtAPageEnd)
{
    WrappedTextItem item("first\nsecond line second line second");
    IntRect page(0, 0, widthOf("second line"), 1000);
    int flags = 0;
    EXPECT_EQ(item.layout(printer.get(), &page, &flags), 2);
    ASSERT_EQ(item.lines.size(), 4u);
    EXPECT_STREQ(item.lines[2].c_str(), "second line");
    EXPECT_EQ(item.height(printer.get(), nullptr), 4 * line);
    // Three lines and one spare pixel hold three whole lines; the fourth is not counted in part.
    EXPECT_EQ(item.linesThatFit(printer.get(), 3 * line + 1, 1000), 3);
    // Without a printer nothing can be measured, and the answer is -1 rather than 0.
    EXPECT_EQ(item.linesThatFit(nullptr, 100, 1000), -1);

    // This constructor splits its source: lines from index 3 on go to the new item and are removed
    // from the old one, so the source must not be treated as unchanged afterwards.
    WrappedTextItem rest(&item, 3);
    ASSERT_EQ(item.lines.size(), 3u);
    ASSERT_EQ(rest.lines.size(), 1u);
    EXPECT_STREQ(rest.lines[0].c_str(), "second");
}

TEST_F(PrintItems, AGapIsItsMillimetresAtThePrintersResolution)
{
    // The 118 below holds only at this resolution: 10 mm * 300 / 25.4 = 118.1, cut to 118.
    ASSERT_EQ(printer->dpiY(), 300);
    EXPECT_EQ(VerticalGapItem(10).height(printer.get(), nullptr), 118);
    EXPECT_EQ(VerticalGapItem(10).height(nullptr, nullptr), 0);
}

// The long name needs three rows of ten letters, so the block grows from two rows to four. The
// short column is filled with empty entries, which keeps a row index meaning the same row in both
// columns.
TEST_F(PrintItems, ABlockWrapsALongEntryIntoContinuationRowsOfEveryColumn)
{
    // One letter throughout, so that every ten of them take the same width in any face.
    const std::string word30(30, 'm');
    PrintTextBlock block(0);
    block.addLine(new PrintTextLine(percentFor(word30.substr(0, 10)), -1, 0, 0));
    block.addLine(new PrintTextLine(20, 1, 0, 0));
    // Each call appends an entry to the column given first, so the order of the calls decides the
    // rows. The second argument marks a heading.
    block.setLineText(0, true, EntryBottomBorder, "Name");
    block.setLineText(1, true, EntryBottomBorder, "Size");
    block.setLineText(0, false, EntryBottomBorder, word30.c_str());
    block.setLineText(1, false, EntryBottomBorder, "12");
    IntRect page = printer->pageRect();
    int flags = 0;
    block.layout(printer.get(), &page, &flags);

    EXPECT_EQ(block.rowCount(), 4);
    EXPECT_EQ(texts(*block.column(0)),
              (std::vector<std::string>{"Name", word30.substr(0, 10), word30.substr(10, 10), word30.substr(20)}));
    EXPECT_EQ(texts(*block.column(1)), (std::vector<std::string>{"Size", "12", "", ""}));
    // The bottom border moves down to the last continuation in both columns.
    for (int c = 0; c < 2; ++c)
        for (int r = 1; r < 4; ++r)
            EXPECT_EQ(block.column(c)->entry(r)->flags & EntryBottomBorder, r == 3 ? EntryBottomBorder : 0)
                << c << "," << r;
    // This counts heading entries over both columns, "Name" and "Size", and not heading rows, of
    // which there is one.
    EXPECT_EQ(block.headingEntries, 2);
    EXPECT_EQ(block.height(printer.get(), nullptr), 4 * line);
    // The block has columns 0 and 1, so index 2 is refused with -1.
    EXPECT_EQ(block.setLineText(2, false, 0, "none"), -1);
}

// An entry as tall as three rows, as a barcode cell is.
class TallEntry : public PrintTextEntry {
public:
    TallEntry() : PrintTextEntry("tall", EntryBottomBorder, nullptr) {}
    // The fixed answer ignores the context and the sizes passed in, so the span expected below
    // does not depend on the font.
    int rowsNeeded(DrawContext*, int, int) override { return 3; }
};

// Row 0 is the heading, row 1 holds "a" and "1", and rows 2 to 4 belong to the tall entry. The
// text beside it fills only two of those three rows, so column 0 ends with an empty entry.
TEST_F(PrintItems, AnEntryThatSpansRowsGetsEmptyRowsUnderItAndIsNeverSplit)
{
    const std::string word20(20, 'm');
    PrintTextBlock block(0);
    block.addLine(new PrintTextLine(percentFor(word20.substr(0, 10)), -1, 0, 0));
    block.addLine(new PrintTextLine(20, 1, 0, 0));
    block.setLineText(0, true, EntryBottomBorder, "Name");
    block.setLineText(1, true, EntryBottomBorder, "Code");
    block.setLineText(0, false, EntryBottomBorder, "a");
    block.setLineText(1, false, EntryBottomBorder, "1");
    // Beside the tall entry a text that wraps once goes on into the rows under it.
    block.setLineText(0, false, EntryBottomBorder, word20.c_str());
    // The entry is added directly because setLineText takes only a text; the block's column takes
    // over ownership.
    block.column(1)->addEntry(std::make_unique<TallEntry>());
    IntRect page = printer->pageRect();
    int flags = 0;
    block.layout(printer.get(), &page, &flags);

    EXPECT_EQ(texts(*block.column(0)),
              (std::vector<std::string>{"Name", "a", word20.substr(0, 10), word20.substr(10), ""}));
    EXPECT_EQ(texts(*block.column(1)), (std::vector<std::string>{"Code", "1", "tall", "", ""}));
    // The span is kept on the first entry of the group, at row 2.
    EXPECT_EQ(block.column(1)->entry(2)->span, 3);
    for (int c = 0; c < 2; ++c)
        for (int r = 2; r < 5; ++r)
            EXPECT_EQ(block.column(c)->entry(r)->flags & EntryBottomBorder, r == 4 ? EntryBottomBorder : 0)
                << c << "," << r;

    // Room for one row would hold the heading alone, so nothing fits. Room for three or four rows
    // would end inside the group of rows 2 to 4, so the break moves back to 2, in front of it.
    // Five rows take the whole block.
    const struct {
        int rows, expected;
    } cases[] = {{1, -1}, {3, 2}, {4, 2}, {5, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(block.linesThatFit(printer.get(), c.rows * line + 1, 50 * line), c.expected) << c.rows;
    // Split in front of the group, the new block has the heading at row 0 and the tall entry at
    // row 1, still with its span.
    PrintTextBlock rest(&block, 2);
    EXPECT_EQ(texts(*rest.column(1)), (std::vector<std::string>{"Code", "tall", "", ""}));
    EXPECT_EQ(rest.column(1)->entry(1)->span, 3);
}

// The block has two heading rows and 18 more, with the rule on row 10, exactly where it is split.
TEST_F(PrintItems, ASplitBlockRepeatsItsHeadingsAndLeavesTheRuleBehind)
{
    PrintTextBlock block(0);
    block.frameFlags = 1;
    // The last argument is the column's tag, checked below to see that the split copies it.
    for (int c = 0; c < 2; ++c)
        block.addLine(new PrintTextLine(50, -1, 1, c));
    for (int h = 0; h < 2; ++h)
        for (int c = 0; c < 2; ++c)
            block.setLineText(c, true, 0, ("heading " + std::to_string(h)).c_str());
    // Counting goes on from the two headings, so the entry "row 11" stands at index 11.
    for (int r = 2; r < 20; ++r)
        for (int c = 0; c < 2; ++c)
            block.setLineText(c, false, r == 10 ? EntryRule : 0, ("row " + std::to_string(r)).c_str());

    // The old block keeps rows 0 to 9. The new one gets the two headings and rows 11 to 19, which
    // is 2 + 9 entries.
    PrintTextBlock rest(&block, 10);
    EXPECT_TRUE(block.continues);
    EXPECT_TRUE(rest.continued);
    EXPECT_FALSE(rest.continues);
    EXPECT_EQ(rest.frameFlags, 1);
    EXPECT_EQ(block.rowCount(), 10);
    const std::vector<std::string> restColumn = texts(*rest.column(1));
    ASSERT_EQ(restColumn.size(), 2u + 9u);
    EXPECT_EQ(restColumn[0], "heading 0");
    EXPECT_EQ(restColumn[1], "heading 1");
    EXPECT_EQ(restColumn[2], "row 11") << "the rule row stays behind";
    EXPECT_EQ(rest.column(1)->tag, 1);

    // The second split works on the block already shortened to ten rows. With repeatHeading off,
    // the new part begins directly with the row at the split.
    block.repeatHeading = 0;
    PrintTextBlock bare(&block, 5);
    EXPECT_EQ(texts(*bare.column(0)).front(), "row 5");
}

// An answer of -1 means that nothing should be placed in the space that is left.
TEST_F(PrintItems, RowsThatFitRespectHeadingsAndKeepingTogether)
{
    // A page of 50 rows lies between the two block sizes used: 20 rows fit on a fresh page, 60 do
    // not.
    const int page = 50 * line;
    const struct {
        int keepTogether, rows, headings, space, expected;
    } cases[] = {
        {0, 20, 1, 5 * line + 2, 5},
        {0, 20, 1, 1 * line, -1},  // the heading alone would be left behind
        {1, 20, 1, 5 * line, -1},  // the whole block fits on a fresh page
        {1, 60, 1, 5 * line, 5},   // it would not: split after all
        {0, 20, 0, 0, -1},
    };
    for (const auto& c : cases) {
        PrintTextBlock block(c.keepTogether);
        block.addLine(new PrintTextLine(100, -1, 1, 0));
        for (int r = 0; r < c.rows; ++r)
            block.setLineText(0, r < c.headings, 0, "x");
        EXPECT_EQ(block.linesThatFit(printer.get(), c.space, page), c.expected)
            << c.keepTogether << " " << c.rows << " " << c.space / line;
    }
    PrintTextBlock empty(0);
    // An empty block also answers -1, even with a full page free.
    EXPECT_EQ(empty.linesThatFit(printer.get(), page, page), -1);
}

// The cell's place follows from the flags: 4 gives the left third, 2 the middle and 9 the right.
// Flag 1 without a place gives no cell, and neither does 0.
TEST_F(PrintItems, HeaderAndFooterRowsCarryTheirPageNumberCell)
{
    const struct {
        int flags;
        double from, to; // the number cell's share of the width; from < 0: no cell
    } cases[] = {{9, 66.7, 100}, {1, -1, -1}, {2, 33.3, 66.7}, {4, 0, 33.3}, {0, -1, -1}};
    for (const auto& c : cases) {
        PrintTableRow row(PrintItem::KindFooter, 0, c.flags, "Page %i");
        row.setPageNumber(3);
        PrintTextCell* cell = row.cellById(PageNumberCellId);
        // A fatal check, because the cell is dereferenced below; rows rightly without a cell skip
        // the rest of the loop.
        ASSERT_EQ(cell != nullptr, c.from >= 0) << c.flags;
        if (!cell)
            continue;
        EXPECT_STREQ(cell->text.c_str(), "Page 3");
        EXPECT_DOUBLE_EQ(cell->rect.minX(), c.from);
        EXPECT_DOUBLE_EQ(cell->rect.maxX(), c.to);
    }
    PrintTableRow offset(PrintItem::KindHeader, 10, RowNumberCentre, "- %i -");
    // The second constructor argument is added to the page number, so page 2 with an offset of 10
    // prints as 12.
    std::unique_ptr<PrintItem> copy(offset.clone());
    static_cast<PrintTableRow*>(copy.get())->setPageNumber(2);
    EXPECT_EQ(copy->kind, PrintItem::KindHeader);
    EXPECT_STREQ(static_cast<PrintTableRow*>(copy.get())->cellById(PageNumberCellId)->text.c_str(), "- 12 -");
    EXPECT_STREQ(offset.cellById(PageNumberCellId)->text.c_str(), "- %i -") << "the copy is its own";
    // One and a half lines of the printout font.
    EXPECT_EQ(offset.height(printer.get(), nullptr), line * 3 / 2);
}

} // namespace
