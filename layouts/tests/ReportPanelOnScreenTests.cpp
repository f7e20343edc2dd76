// The body of a report printout on the A4 test printer, built from output lines written by hand: ranges
// of numbered columns, sums of summable ones, first rows only, repeats and separators, cell boxes, group
// headings with subtotals, grand totals; and the item report summaries over the same kind of lines.

#include "ReportKit.h"

#include "controls/tests/ControlHost.h"
#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "layouts/ListReport.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/ReportPanel.h"
#include "layouts/tests/TestPrinter.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "database/Units.h"
#include "jobs/Job.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

enum : int { BodyRangeField = 8, BodySumField = 9, BodyTextField = 10 };

// A cell of a hand-made row: its text and its number.
struct BodyCell {
    const char* text;
    double number;
};

class ReportBodyOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        TableRegistry& registry = GetTableRegistry();
        registry.add(new ItemField(BodyRangeField, "Number", FieldRangeListed));
        registry.add(new ItemField(BodySumField, "Length", FieldSummable | FieldNumeric | FieldKindPlainNumber));
        registry.add(new ItemField(BodyTextField, "Material", 0));
        host = std::make_unique<ControlHost>(IntRect(20, 20, 420, 320));
        panel = new ReportPanel(host.get(), "", &job, "Cut list", "", ReportKindItems);
    }

    // One section of columns (field ids); its heading row gets the captions.
    ColumnSet& section(std::initializer_list<int> fields)
    {
        ListReport& report = panel->query();
        auto* made = report.sections.insertAt(new ColumnSet());
        for (int id : fields)
            made->columns.insertAt(new FilterTerm(id));
        made->firstRow = report.rows.count();
        auto* heading = report.rows.insertAt(new ColumnSet(*made));
        for (FilterTerm* column : heading->columns)
            column->text = column->displayText();
        return *made;
    }
    // The section's heading row: the printout reads the column settings from it.
    FilterTerm& headingCell(int column) { return *panel->query().rows.at(0)->columns.at(column); }
    int row(std::initializer_list<BodyCell> cells)
    {
        ListReport& report = panel->query();
        auto* made = report.rows.insertAt(new ColumnSet(*report.sections.at(0)));
        int c = 0;
        for (const BodyCell& cell : cells) {
            made->columns.at(c)->text = cell.text;
            made->columns.at(c)->number = cell.number;
            ++c;
        }
        return report.rows.count() - 1;
    }
    void line(int kind, std::vector<int> list = {}) { panel->query().markers.push_back({kind, std::move(list), 0}); }

    std::vector<PrintTextBlock*> blocks() const
    {
        std::vector<PrintTextBlock*> found;
        for (int i = 0; i < panel->itemCount(); ++i)
            if (auto* block = dynamic_cast<PrintTextBlock*>(panel->item(i)))
                found.push_back(block);
        return found;
    }
    static std::string cell(PrintTextBlock* block, int column, int row)
    {
        PrintTextEntry* entry = block->column(column) ? block->column(column)->entry(row) : nullptr;
        return entry ? entry->text.c_str() : "<none>";
    }
    static int flagsOf(PrintTextBlock* block, int column, int row)
    {
        PrintTextEntry* entry = block->column(column) ? block->column(column)->entry(row) : nullptr;
        return entry ? entry->flags & 15 : -1;
    }
    std::string texts() const
    {
        std::string all;
        for (int i = 0; i < panel->itemCount(); ++i)
            if (auto* text = dynamic_cast<WrappedTextItem*>(panel->item(i)))
                for (const String& one : text->lines)
                    all += std::string(one.c_str()) + "|";
        return all;
    }
    std::string formatted(int fieldId, double value)
    {
        FilterTerm term(fieldId);
        return term.formatValue(value, false).c_str();
    }

    Job job;
    std::unique_ptr<ControlHost> host;
    ReportPanel* panel = nullptr; // the host's child
};

TEST_F(ReportBodyOnScreen, GroupedRowsListRangesSumLengthsAndKeepFirstRows)
{
    section({BodyRangeField, BodySumField, BodyTextField, BodySumField});
    headingCell(2).optionC = 1; // first row only
    headingCell(3).optionA = 0; // no zero sums
    const int r4 = row({{"4", 4}, {"2.5", 2.5}, {"Galv", 0}, {"0", 0}});
    const int r1 = row({{"1", 1}, {"2.5", 2.5}, {"Alu", 0}, {"0", 0}});
    const int r2 = row({{"2", 2}, {"2.5", 2.5}, {"Steel", 0}, {"0", 0}});
    const int r3 = row({{"3", 3}, {"0", 0}, {"x", 0}, {"0", 0}});
    const int r7 = row({{"7", 7}, {"0", 0}, {"y", 0}, {"0", 0}});
    line(MarkerColumnHeadings, {0, 1, 2, 3});
    line(MarkerDataRow, {r4, r1, r2, r3, r7});
    line(MarkerDataRow, {r4});
    line(MarkerDataRow, {r4, r1, r2});
    line(MarkerSectionEnd);
    panel->buildBody(nullptr, false);
    ASSERT_EQ(blocks().size(), 1u);
    PrintTextBlock* block = blocks()[0];
    EXPECT_EQ(cell(block, 0, 1), "1-4, 7");
    EXPECT_EQ(cell(block, 0, 2), "4") << "one row prints its own text";
    EXPECT_EQ(cell(block, 1, 3), formatted(BodySumField, 7.5));
    EXPECT_EQ(cell(block, 2, 3), "Galv") << "first row only";
    EXPECT_EQ(cell(block, 3, 3), "") << "a zero sum without keeping zero sums";
    EXPECT_EQ(cell(block, 0, 0), "Number");
}

TEST_F(ReportBodyOnScreen, RepeatsAreSuppressedAndAChangeSeparates)
{
    section({BodyTextField, BodyTextField});
    headingCell(0).optionB = FilterTerm::PrintSuppressRepeats;
    headingCell(1).optionB = FilterTerm::PrintSeparateOnChange;
    const int a = row({{"Galv", 0}, {"A", 0}});
    const int b = row({{"Galv", 0}, {"A", 0}});
    const int c = row({{"Galv", 0}, {"B", 0}});
    line(MarkerDataRow, {a});
    line(MarkerDataRow, {b});
    line(MarkerDataRow, {c});
    line(MarkerSectionEnd);
    panel->buildBody(nullptr, false);
    ASSERT_EQ(blocks().size(), 1u);
    PrintTextBlock* block = blocks()[0];
    ASSERT_EQ(block->rowCount(), 4);
    EXPECT_EQ(cell(block, 0, 0), "Galv");
    EXPECT_EQ(cell(block, 0, 1), "") << "a repeat is left out";
    EXPECT_EQ(cell(block, 0, 2), "");
    EXPECT_EQ(flagsOf(block, 0, 2), EntryTopBorder | EntryRule) << "the separator row";
    EXPECT_EQ(cell(block, 0, 3), "Galv") << "after a separator the text prints again";
    EXPECT_EQ(cell(block, 1, 3), "B");
}

TEST_F(ReportBodyOnScreen, BoxedAndUnboxedCellFlags)
{
    for (const bool boxed : {true, false}) {
        SCOPED_TRACE(boxed);
        panel->query().clear();
        panel->clear(false);
        panel->query().option1 = boxed ? 1 : 0;
        section({BodyTextField});
        const int a = row({{"Galv", 0}});
        line(MarkerColumnHeadings, {0});
        line(MarkerDataRow, {a});
        line(MarkerSectionEnd);
        panel->buildBody(nullptr, false);
        ASSERT_EQ(blocks().size(), 1u);
        EXPECT_EQ(flagsOf(blocks()[0], 0, 0), boxed ? 7 : 3);
        EXPECT_EQ(flagsOf(blocks()[0], 0, 1), boxed ? 7 | EntryBottomBorder : 1);
    }
}

TEST_F(ReportBodyOnScreen, GroupsHeadTheirRowsResetSubtotalsAndGrandTotalsOnlyBothTotals)
{
    section({BodyTextField, BodyTextField, BodySumField, BodySumField});
    headingCell(2).total = 1;
    headingCell(2).optionB = FilterTerm::PrintGrandTotal;
    headingCell(3).total = 1;
    headingCell(0).text = "A";
    headingCell(1).text = "B";
    headingCell(2).totalSum = 10;
    headingCell(3).totalSum = 99;
    const int x1 = row({{"x", 0}, {"y", 0}, {"4", 4}, {"1", 1}});
    const int x2 = row({{"x", 0}, {"y", 0}, {"6", 6}, {"1", 1}});
    const int z1 = row({{"z", 0}, {"w", 0}, {"5", 5}, {"1", 1}});
    line(MarkerGroupStart, {x1});
    line(MarkerGroupHeading, {0, 1});
    line(MarkerColumnHeadings, {2, 3});
    line(MarkerDataRow, {x1});
    line(MarkerDataRow, {x2});
    line(MarkerGroupSubtotal);
    line(MarkerGroupStart, {z1});
    line(MarkerGroupHeading, {0, 1});
    line(MarkerColumnHeadings, {2, 3});
    line(MarkerDataRow, {z1});
    line(MarkerGroupSubtotal);
    line(MarkerSectionTotal);
    line(MarkerSectionEnd);
    panel->buildBody(nullptr, false);
    const std::string all = texts();
    EXPECT_NE(all.find("|A: x, B: y|"), std::string::npos) << all;
    EXPECT_NE(all.find("|A: z, B: w|"), std::string::npos) << all;
    const auto found = blocks();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(cell(found[0], 2, 3), formatted(BodySumField, 10)) << "the first group's subtotal";
    EXPECT_EQ(cell(found[1], 2, 2), formatted(BodySumField, 5)) << "the second group starts from 0";
    ASSERT_EQ(found[2]->columnCount(), 1) << "grand totals only where both totals are set";
    EXPECT_EQ(cell(found[2], 0, 1), formatted(BodySumField, 10));
}

TEST_F(ReportBodyOnScreen, ATemplateWithoutPageFrameAddsNoBands)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "bandless.IRP";
    {
        ListReport plain(&job);
        auto* only = plain.sections.insertAt(new ColumnSet());
        only->columns.insertAt(new FilterTerm(NameField));
        ASSERT_EQ(plain.save(path.c_str(), false), 1);
    }
    auto* item = new JobItem();
    item->itemName = "Elbow";
    job.addItem(item, false, false);
    ReportTemplateKind kind(nullptr, "Bandless", path.c_str());
    ReportPrintout printout(host.get(), &kind, "", &job, nullptr);
    EXPECT_EQ(printout.lastPage, 1);
    for (int i = 0; i < printout.itemCount(); ++i) {
        EXPECT_NE(printout.item(i)->kind, PrintItem::KindHeader);
        EXPECT_NE(printout.item(i)->kind, PrintItem::KindFooter);
    }
    DeleteFileA(path.c_str());
}

TEST_F(ReportBodyOnScreen, WhatDidNotFitIsToldInOneBox)
{
    section({BodyTextField, BodyTextField});
    headingCell(0).width = 0.5;
    headingCell(1).width = 99.5;
    const int a = row({{"Galvanised steel sheet", 0}, {"x", 0}});
    line(MarkerDataRow, {a});
    line(MarkerSectionEnd);
    panel->buildBody(nullptr, false);
    String capture;
    const bool was = SetUnattended(true, &capture);
    panel->finish(nullptr);
    SetUnattended(was, nullptr);
    EXPECT_EQ(panel->lastProblems() & PrintLineCut, PrintLineCut);
    const std::string said = capture.c_str();
    const std::string advice = TheDictionary().text(1657);
    EXPECT_NE(said.find(std::string(TheDictionary().text(1656)) + " \"Cut list\"."), std::string::npos) << said;
    ASSERT_NE(said.find(advice), std::string::npos) << said;
    EXPECT_EQ(said.find(advice, said.find(advice) + 1), std::string::npos) << "one box: " << said;
}

// ---------------------------------------------------------------------------------------------------------
// Summaries

class ReportSummaryOnScreen : public ReportBodyOnScreen {
protected:
    void SetUp() override
    {
        ReportBodyOnScreen::SetUp();
        for (int id : {100, 36, 37, 117, 116, 119, 120, 121, 122, 311, 312, 187, 196, 197, 203, 204})
            GetTableRegistry().add(new ItemField(id, "Size", FieldNumeric | FieldKindPlainNumber));
    }
    // The key and sum texts of a summary block's data rows (between heading and figure), per column pair.
    static std::vector<std::string> pairs(PrintTextBlock* block, int keyColumn)
    {
        std::vector<std::string> out;
        for (int r = 1; r + 1 < block->rowCount(); ++r)
            if (!cell(block, keyColumn, r).empty())
                out.push_back(cell(block, keyColumn, r) + "=" + cell(block, keyColumn + 1, r));
        return out;
    }
};

TEST_F(ReportSummaryOnScreen, S1AddsBothSizesPerKeyAndMakesTheGrandFigure)
{
    section({100, 36, 37, 117, 116});
    panel->query().sections.at(0)->columns.at(4)->filterText = "#116=0";
    const int a = row({{"", 0}, {"", 300}, {"", 200}, {"", 2}, {"", 0}});
    const int b = row({{"", 0}, {"", 300}, {"", 300}, {"", 1}, {"", 0}});
    line(MarkerDataRow, {a});
    line(MarkerDataRow, {b});
    line(MarkerGroupStart, {a});
    line(MarkerDataRow, {a}); // after the end of the table: not read
    std::unique_ptr<PrintTextBlock> block(panel->summary(0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(pairs(block.get(), 0), (std::vector<std::string>{formatted(36, 300) + "=" + formatted(117, 4),
                                                               formatted(36, 200) + "=" + formatted(117, 2)}));
    const std::string figure = cell(block.get(), 0, block->rowCount() - 1);
    EXPECT_EQ(figure.rfind(formatted(36, CurrentUnits().convert(1600, FilterTerm(36).unitCode(), UnitCode(256))), 0), 0u)
        << figure;
}

TEST_F(ReportSummaryOnScreen, S4KeepsAKeyOfZeroAndTwoSectionsGetNone)
{
    section({36, 37, 117, 116});
    panel->query().sections.at(0)->columns.at(3)->filterText = "#116=2";
    const int a = row({{"", 0}, {"", 200}, {"", 3}, {"", 0}});
    line(MarkerDataRow, {a});
    std::unique_ptr<PrintTextBlock> block(panel->summary(0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->columnCount(), 4);
    EXPECT_EQ(pairs(block.get(), 0), (std::vector<std::string>{formatted(36, 0) + "=" + formatted(117, 3)}));
    panel->query().sections.insertAt(new ColumnSet(*panel->query().sections.at(0)));
    EXPECT_EQ(panel->summary(0), nullptr);
}

TEST_F(ReportSummaryOnScreen, S2AndS3PutTheirGroupsSideBySide)
{
    section({119, 121, 122, 120, 311, 312});
    const int a = row({{"", 0}, {"", 20}, {"", 4}, {"", 30}, {"", 2}, {"", 1}});
    const int b = row({{"", 0}, {"", 20}, {"", 6}, {"", 0}, {"", 5}, {"", 5}});
    const int c = row({{"", 0}, {"", 0}, {"", 9}, {"", 30}, {"", 0}, {"", 3}});
    line(MarkerDataRow, {a, b, c});
    std::unique_ptr<PrintTextBlock> s2(panel->summary(0));
    ASSERT_NE(s2, nullptr);
    ASSERT_EQ(s2->columnCount(), 5) << "flanges: key and sum; bars: key and both sums";
    EXPECT_EQ(pairs(s2.get(), 0), (std::vector<std::string>{formatted(121, 20) + "=" + formatted(122, 10)}))
        << "a key or amount of 0 adds nothing";
    EXPECT_EQ(cell(s2.get(), 2, 1), formatted(120, 30));
    EXPECT_EQ(cell(s2.get(), 3, 1), formatted(311, 2));
    EXPECT_EQ(cell(s2.get(), 4, 1), formatted(312, 4));
    EXPECT_EQ(cell(s2.get(), 2, 2), "") << "one bar key";

    panel->query().clear();
    section({187, 196, 203, 197, 204});
    const int d = row({{"", 0}, {"", 500}, {"", 2}, {"", 400}, {"", 1}});
    const int e = row({{"", 0}, {"", 400}, {"", 3}, {"", 0}, {"", 7}});
    line(MarkerDataRow, {d, e});
    std::unique_ptr<PrintTextBlock> s3(panel->summary(0));
    ASSERT_NE(s3, nullptr);
    EXPECT_EQ(s3->columnCount(), 2) << "frames only: the tie bar columns are missing";
    EXPECT_EQ(pairs(s3.get(), 0), (std::vector<std::string>{formatted(197, 400) + "=" + formatted(204, 4),
                                                            formatted(197, 500) + "=" + formatted(204, 2)}));
}

} // namespace
