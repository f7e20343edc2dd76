// The table fields' flow and header band, their rows from a job item, and the summary, composite and header
// value fields that assemble their values from several sources. The drawn tables are kept as
// reports/table-fields.bmp in the build folder for a look.

#include "database/RecordContext.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/tests/DrawingTestKit.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "reports/LayoutElements.h"
#include "reports/fields/AttachmentSummaryField.h"
#include "reports/fields/CompositeField.h"
#include "reports/fields/HeaderValueField.h"
#include "reports/fields/TableField.h"
#include "reports/tests/FieldDrawFixture.h"
#include "reports/tests/SavedBitmap.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"
#include "tables/materials/CustomFields.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// One call of TableFlowFor with its expected result: the first five numbers are the input, and
// rowsPerBlock and blocks are what must come out.
struct FlowCase {
    const char* name;
    int rows, totalWidth, width, height, lineHeight;
    bool acrossFirst;
    int rowsPerBlock, blocks;
};

// Down first, the height decides: 40 / 10 gives 4 lines, so 10 rows need 3 blocks, and the width
// does not limit them (5 blocks of 100 in 300). Across first, the width decides: 500 / 120 gives 4
// blocks, so 10 rows need 3 lines, and the height does not limit them (6 rows in room for 4).
// Neither result drops below 1, even with no rows, and there are never more blocks than rows once
// there is a row.
const FlowCase FlowCases[] = {
    {"down first, 10 rows in room for 4 lines", 10, 100, 300, 40, 10, false, 4, 3},
    {"down first, everything fits", 3, 100, 300, 40, 10, false, 3, 1},
    {"down first, no rows", 0, 1, 300, 40, 10, false, 1, 1},
    {"down first, a rectangle under one line", 5, 100, 300, 4, 10, false, 1, 5},
    {"across first, 120 wide in 500", 4, 120, 500, 40, 10, true, 1, 4},
    {"across first, 120 wide in 500, 10 rows", 10, 120, 500, 40, 10, true, 3, 4},
    {"across first, fewer rows than blocks", 3, 120, 500, 40, 10, true, 1, 3},
    {"across first, wider than the element", 6, 600, 500, 40, 10, true, 6, 1},
    {"across first, no rows", 0, 120, 500, 40, 10, true, 1, 1},
};

// The boxes per block (by left edge) in drawing order.
std::vector<int> RowsPerLeft(const std::vector<IntRect>& boxes)
{
    std::vector<int> counts;
    int left = -1;
    for (const IntRect& box : boxes) {
        // A change of the left edge starts a new count, so this suits down-first boxes, where a
        // block's rows follow one another; across first, nearly every box would start its own. The
        // first box must not lie at -1, or back() would be called on an empty list.
        if (box.left != left)
            counts.push_back(0);
        left = box.left;
        counts.back()++;
    }
    return counts;
}

std::vector<std::string> Texts(const std::vector<String>& list)
{
    std::vector<std::string> out;
    for (const String& s : list)
        out.emplace_back(s.c_str());
    return out;
}

// Switches every column on, so that an empty cell in a test comes from the element's kind or the
// data and not from an option left off.
template <class Element> std::unique_ptr<Element> AllColumns()
{
    auto element = std::make_unique<Element>();
    for (int i = 0; i < Element::Count; i++)
        element->options[i] = 1;
    return element;
}
} // namespace

TEST(TableFlow, RowsPerBlockAndBlocksFollowTheFlow)
{
    for (const FlowCase& c : FlowCases) {
        const TableFlow flow = TableFlowFor(c.rows, c.totalWidth, c.width, c.height, c.lineHeight, c.acrossFirst);
        EXPECT_EQ(flow.rowsPerBlock, c.rowsPerBlock) << c.name;
        EXPECT_EQ(flow.blocks, c.blocks) << c.name;
    }
}

TEST(TableFlow, DownFirstFillsBlocksOfFourAndTheThirdHoldsTwo)
{
    const IntRect area(0, 0, 300, 40);
    const std::vector<IntRect> boxes = TableRowBoxes(area, 10, 100, 10, 8, false);
    ASSERT_EQ(boxes.size(), 10u);
    // 40 / 10 gives four rows a block, so rows 0 to 3, 4 to 7 and 8 to 9 share the left edges 0,
    // 100 and 200.
    EXPECT_EQ(RowsPerLeft(boxes), (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(boxes[4].left, 100);
    EXPECT_EQ(boxes[4].top, 0);
    EXPECT_EQ(boxes[9].left, 200);
    // Row 9 is the second row of the third block, one line down. Its line ends at 20, but the box
    // reaches 4 further, so a row's box is taller than the step from one row to the next.
    EXPECT_EQ(boxes[9].bottom, 10 + 10 + 4);
}

TEST(TableFlow, AcrossFirstFillsALineOfBlocksAndStopsAtTheBottom)
{
    const IntRect area(0, 0, 500, 20);
    const std::vector<IntRect> boxes = TableRowBoxes(area, 10, 125, 10, 8, true);
    // Two lines of four; the flow leaves the area before the ninth row.
    ASSERT_EQ(boxes.size(), 8u);
    // 500 / 125 gives four blocks, the last starting at 3 * 125 = 375. Row 4 then returns to the
    // left edge one line lower, and a third line would start at 20, the bottom of the area.
    EXPECT_EQ(boxes[3].left, 375);
    EXPECT_EQ(boxes[4].left, 0);
    EXPECT_EQ(boxes[4].top, 10);
    // No room below a header that fills the rectangle: no row at all, either way.
    EXPECT_TRUE(TableRowBoxes(IntRect(0, 0, 500, 4), 3, 125, 10, 8, true).empty());
    // TableFlowFor grants at least one row a block even in a height of 4, so it is the making of
    // the boxes that has to leave the rows out.
    EXPECT_TRUE(TableRowBoxes(IntRect(0, 0, 500, 4), 3, 125, 10, 8, false).empty());
}

TEST(TableFlow, HeaderBandIsOneLineAndClippedToTheRectangle)
{
    const IntRect tall = TableHeaderBand(IntRect(10, 20, 200, 100), 12);
    // 20 + 12 gives a bottom of 32 where there is room; in the lower rectangle the band ends at
    // its bottom of 25 instead.
    EXPECT_TRUE(tall.equals(IntRect(10, 20, 200, 32)));
    const IntRect low = TableHeaderBand(IntRect(10, 20, 200, 25), 12);
    EXPECT_TRUE(low.equals(IntRect(10, 20, 200, 25)));
}

TEST(TableFields, ParameterTableWithoutItemObjectLettersPastTwentySix)
{
    FieldDrawFixture fixture;
    // Thirty values run past the 26 capital letters, so row 26 has to go on with a small "a". Its
    // value is 100 + 26.
    for (int i = 0; i < 30; i++)
        fixture.item.parameterValues.push_back(100.0 + i);
    ParameterTableField field(28, "Dimensions", "Dimension table", 0x11);
    field.setContext(&fixture.context);
    auto element = AllColumns<OptionFieldElement5>();
    // With the least and the most decimals both 1, the text is "126.0" and not "126".
    element->minDecimals = element->maxDecimals = 1;
    field.prepare(element.get());
    ASSERT_EQ(field.rowsHeld(), 30);
    EXPECT_STREQ(field.cell(0, 0).c_str(), "A");
    EXPECT_STREQ(field.cell(25, 0).c_str(), "Z");
    EXPECT_STREQ(field.cell(26, 0).c_str(), "a");
    // Column 1 is switched on but empty, since the item has no object to take a text from.
    EXPECT_TRUE(field.cell(26, 1).isEmpty());
    EXPECT_STREQ(field.cell(26, 2).c_str(), "126.0");
    // Past the end reads empty.
    EXPECT_TRUE(field.cell(30, 0).isEmpty());
    EXPECT_TRUE(field.cell(0, 3).isEmpty());
    EXPECT_EQ(field.instanceCount(-1), 30);
    EXPECT_DOUBLE_EQ(field.numericValue(-1, 3, UnitCode(UnitCodeUnset), 0), 103.0);
    EXPECT_EQ(field.numericValue(-1, 30, UnitCode(UnitCodeUnset), 0), 0.0);

    // A switched-off column stays empty; the others keep their texts.
    element->options[1] = 0;
    element->options[0] = 0;
    // cell takes no element, so changed options count only after another prepare.
    field.prepare(element.get());
    EXPECT_TRUE(field.cell(2, 0).isEmpty());
    EXPECT_FALSE(field.cell(2, 2).isEmpty());
}

TEST(TableFields, AnElementOfAnotherKindShowsNoColumn)
{
    FieldDrawFixture fixture;
    fixture.item.parameterValues = {10, 20, 30};
    ParameterTableField field(28, "Dimensions", "Dimension table", 0x11);
    field.setContext(&fixture.context);
    auto seams = AllColumns<OptionFieldElement8>();
    // The item has three values and every option of this element is on, but the parameter table
    // takes its columns only from an OptionFieldElement5.
    field.prepare(seams.get());
    for (int r = 0; r < field.rowsHeld(); r++)
        for (int c = 0; c < field.columnCount(); c++)
            EXPECT_TRUE(field.cell(r, c).isEmpty()) << r << "," << c;
    FieldElement plain;
    field.prepare(&plain);
    EXPECT_TRUE(field.cell(0, 0).isEmpty());
    // Without a job item there are no rows at all.
    RecordContext empty(&fixture.job);
    // This context has the job but no item, so the rows held from the earlier prepare have to go.
    field.setContext(&empty);
    field.prepare(AllColumns<OptionFieldElement5>().get());
    EXPECT_EQ(field.rowsHeld(), 0);
}

// Drawn into a memory bitmap: a down-first table with its header band, a table whose element is of
// another kind (header only), and a header band in a rectangle lower than a line.
TEST(TableFields, DrawingShowsTheHeaderBandAndTheRowsInBlocks)
{
    // The three areas start at 0, 100 and 170 and must not run into each other. That holds for a
    // text line of up to 17 pixels: 5 * 17 = 85 and 100 + 4 * 17 = 168. At 18 the second area
    // would end at 172, inside the third.
    constexpr int W = 480, H = 200;
    FieldDrawFixture fixture;
    for (int i = 0; i < 10; i++)
        fixture.item.parameterValues.push_back(250.0 + i);
    Surface surface(W, H);
    DrawContext& dc = surface.dc();
    // Every rectangle and every pixel check below is counted in this height, so the test does not
    // depend on one font size.
    const int line = dc.textExtent("X").y;

    ParameterTableField field(28, "Dimensions", "Dimension table", 0x11);
    field.setContext(&fixture.context);
    auto element = AllColumns<OptionFieldElement5>();
    element->fillDown = 1;
    element->extraFlag = 1;
    element->hAlign = 0;
    // The ink count looks for pixels that are not white, so the text colour has to differ from
    // white.
    element->textColour = Colour(0, 0, 160);
    const IntRect table(0, 0, 480, 5 * line);
    field.prepare(element.get());
    // The header takes one of the five lines and leaves four for rows. Ten rows then fill blocks
    // of 4, 4 and 2, and the checks below take each block as 480 / 3 = 160 wide.
    field.draw(dc, table, element.get());
    // Five lines: the header and four rows a block, so three blocks.
    EXPECT_EQ(field.blocks, 3);
    EXPECT_EQ(field.rowsPerBlock, 4);

    auto other = AllColumns<OptionFieldElement7>();
    other->extraFlag = 1;
    const IntRect headerOnly(0, 100, 480, 100 + 4 * line);
    ParameterTableField second(28, "Dimensions", "Dimension table", 0x11);
    second.setContext(&fixture.context);
    second.prepare(other.get());
    second.draw(dc, headerOnly, other.get());

    const IntRect low(0, 170, 480, 170 + line / 2);
    ParameterTableField third(28, "Dimensions", "Dimension table", 0x11);
    third.setContext(&fixture.context);
    third.prepare(element.get());
    third.draw(dc, low, element.get());
    // GDI may hold drawing calls back in a batch; without the flush, the saved file and the pixel
    // checks could read the bits before the drawing is complete.
    GdiFlush();
    // The negative height marks the rows as top down. No check reads the file, and when it cannot
    // be opened nothing is written and the test goes on.
    SaveDrawnBitmap(BINARY_DIR "/reports/table-fields.bmp", surface.bits, W, -H);

    const uint32_t* pixels = surface.bits;
    // Counts the pixels that are not white from x0, y0 up to but not including x1, y1. The mask
    // drops the top byte, which holds no colour in a 32-bit RGB bitmap.
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                count += (pixels[y * W + x] & 0xFFFFFF) != 0xFFFFFF;
        return count;
    };
    // The header band is filled with the text colour (the band's colours are swapped by default).
    EXPECT_GT(inked(0, 0, 480, line), 480 * line / 2);
    // Text in each of the three blocks, and none past the third block's two rows.
    EXPECT_GT(inked(0, line, 160, 5 * line), 0);
    EXPECT_GT(inked(160, line, 320, 5 * line), 0);
    EXPECT_GT(inked(320, line, 480, 3 * line), 0);
    // The third block holds only rows 8 and 9, on the second and third lines. The check starts 4
    // pixels lower because a row's box may reach a little below its own line.
    EXPECT_EQ(inked(320, 3 * line + 4, 480, 5 * line), 0);
    // Another kind: the band, and nothing below it.
    EXPECT_GT(inked(0, 100, 480, 100 + line), 0);
    EXPECT_EQ(inked(0, 100 + line + 1, 480, 100 + 4 * line), 0);
    // The low rectangle's band stops at its bottom.
    EXPECT_GT(inked(0, 170, 480, 170 + line / 2), 0);
    // Looks at everything from the band's bottom to the end of the bitmap, so a band a full line
    // high or a row drawn in spite of the lack of room would show.
    EXPECT_EQ(inked(0, 170 + line / 2, 480, H), 0);
}

TEST(CompositeFields, EntriesJoinWithSeparatorsAndPadToTheirWidths)
{
    FieldDrawFixture fixture;
    fixture.item.quantity = 42;
    CompositeField field(395, "Code", "Composite code", 0);
    field.setContext(&fixture.context);
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> entries;
        const char* expected;
    };
    // Each pair is a field id and a width. A number is filled up with zeros (42 at width 5 gives
    // 00042), a text with blanks in front ("Tower 7" has 7 characters, so width 9 adds two). A
    // null expected text marks the capped case, which is checked by length instead.
    const Case cases[] = {
        {"width 5 over 42", {{29, 5}}, "00042"},
        {"no width", {{29, 0}}, "42"},
        {"an unregistered id adds nothing, the next still has its separator", {{99999, 3}, {29, 0}}, "/42"},
        {"text padded with blanks", {{59, 9}, {29, 3}}, "  Tower 7/042"},
        {"a width past any cell is capped", {{29, 100000}}, nullptr},
    };
    for (const Case& c : cases) {
        CompositeCodeElement element;
        element.separator = "/";
        for (auto [id, width] : c.entries)
            element.parts.insertAt(new CompositeFieldPart(id, width));
        // valueText is not given the element, so prepare has to run for each case before the text
        // is read.
        field.prepare(&element);
        String text;
        field.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
        if (c.expected)
            EXPECT_STREQ(text.c_str(), c.expected) << c.name;
        else {
            EXPECT_EQ(text.length(), 255) << c.name;
            // In a text of 255 characters the "42" fills the last two places, 254 and 255. The
            // expected 254 therefore counts from one.
            EXPECT_EQ(text.find("42"), 254) << c.name;
        }
    }
    // Only the composite code element lists entries.
    CompositeFieldElement plain;
    // The entry is there on purpose: the empty result then comes from the kind of element and not
    // from an empty list. The field has also just served the cases above, so nothing of them may
    // be left in joined.
    plain.parts.insertAt(new CompositeFieldPart(29, 0));
    field.prepare(&plain);
    EXPECT_TRUE(field.joined.isEmpty());
}

TEST(HeaderValueFields, ValuesOfTheItemTheJobAndTheSubJob)
{
    FieldDrawFixture fixture;
    auto add = [](CustomFieldValues& list, const char* text) {
        auto* value = new CustomFieldValue();
        value->type = CustomFieldText;
        value->text = text;
        list.values.insertAt(value);
    };
    add(fixture.item.customValues, "12.5");
    add(fixture.job.header.customFields, "North wing");
    // All three fields share one context and differ in where they look: the item's own values, the
    // job's header, and the header of the sub-job the item names.
    HeaderValueField item(438, "Header", "Item header", 0), job(439, "Header", "Job header", 0),
        subJob(440, "Header", "Sub-job header", 0);
    for (HeaderValueField* f : {&item, &job, &subJob})
        f->setContext(&fixture.context);
    String text;
    item.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_STREQ(text.c_str(), "12.5");
    // The value is stored as text, so the number has to be read from it.
    EXPECT_DOUBLE_EQ(item.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 12.5);
    job.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_STREQ(text.c_str(), "North wing");
    job.valueText(text, -1, 1, UnitCode(UnitCodeUnset), 0);
    // The job has one value, so index 1 is past the end. The String still holds "North wing" from
    // the call before, so valueText has to clear it.
    EXPECT_TRUE(text.isEmpty());
    // The item belongs to no sub-job.
    subJob.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(subJob.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 0.0);
    // With one, its header's values.
    auto* source = new JobHeader();
    add(source->customFields, "7");
    fixture.job.sourceHeaders.insertAt(source);
    // The index points into the job's sourceHeaders, so the field finds the header only once it is
    // in that list and the item names its place, here 0.
    fixture.item.sourceJobIndex = 0;
    EXPECT_EQ(subJob.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 7.0);
}

TEST(AttachmentSummaryFields, GroupsGiveLinesOnlyWithCaptionsWhenTheItemHasNone)
{
    FieldDrawFixture fixture;
    TheDictionary().storeText("none", 184);
    TheDictionary().storeText("yes", 12069);
    AttachmentSummaryField field(207, "", "Attachments", 0);
    field.setContext(&fixture.context);
    SummaryTextElement element;
    field.build(&element);
    // A new element has no captions, and the item has no attachments, so no group has anything to
    // show.
    EXPECT_TRUE(field.lines.empty());

    const char* captions[] = {"Ins", "AT", "Spl", "Stf", "Dmp"};
    for (int i = 0; i < SummaryTextElement::SectionCount; i++)
        element.sections[i].label = captions[i];
    element.sections[2].shown = 0;
    element.sections[4].shown = 1; // off in a new element
    field.build(&element);
    // Of the five groups, the third is switched off and the fifth on, which leaves four lines in
    // the order of the sections. Each has its caption and the dictionary's text for "none".
    EXPECT_EQ(Texts(field.lines), (std::vector<std::string>{"Ins:none", "AT:none", "Stf:none", "Dmp:none"}));
    String text;
    field.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_STREQ(text.c_str(), "Ins:none AT:none Stf:none Dmp:none");
    // Without the summary element every group shows.
    field.build(nullptr);
    // The count goes from four to five because the switched-off group is back: the setting
    // belonged to the element, and the field must not keep it from the build before.
    EXPECT_EQ(field.lines.size(), 5u);
}

TEST(TableFields, SeamAndConnectorTablesNumberTheirReferences)
{
    FieldDrawFixture fixture;
    fixture.item.seams.insertAt(new SeamReference(1));
    fixture.item.seams.insertAt(new SeamReference(2));
    fixture.item.connectors.insertAt(new ConnectorReference(1));
    SeamTableField seams(7, "Seams", "Seam table", 0x11);
    ConnectorTableField connectors(16, "Connectors", "Connector table", 0x11);
    seams.setContext(&fixture.context);
    connectors.setContext(&fixture.context);
    // The temporary element is gone at the end of this statement, so the cells read below must
    // come from what prepare stored in the field.
    seams.prepare(AllColumns<OptionFieldElement8>().get());
    connectors.prepare(AllColumns<OptionFieldElement7>().get());
    ASSERT_EQ(seams.rowsHeld(), 2);
    // The number is the row counted from one, so row 1 reads S2.
    EXPECT_STREQ(seams.cell(1, 0).c_str(), "S2");
    ASSERT_EQ(connectors.rowsHeld(), 1);
    EXPECT_STREQ(connectors.cell(0, 0).c_str(), "C1");
    // Each member answers only its own element: the seam element shows no connector column.
    connectors.prepare(AllColumns<OptionFieldElement8>().get());
    EXPECT_TRUE(connectors.cell(0, 0).isEmpty());
}
