// Report columns: their stored form (also of older files), old filter texts, formulas over other
// columns, renumbering of references, filter modes and conditions.

#include "ReportFieldKit.h"

#include "database/FieldCondition.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/Window.h"

#include <memory>

using namespace reportkit;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

// Byte-level checks run in both directions over one scratch file: write() stores a column and
// hands back the raw bytes, read() stores hand-built bytes and loads a column from them.
class FilterTermTest : public ReportTest {
protected:
    std::string path = archivetest::ScratchPath("column.bin");

    std::vector<uint8_t> write(FilterTerm& column)
    {
        Archive out(path.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(&column), 1);
        EXPECT_EQ(out.close(), 1);
        return archivetest::ReadFileBytes(path);
    }
    FilterTerm* read(const Bytes& bytes)
    {
        archivetest::WriteFileBytes(path, bytes);
        Archive in(path.c_str(), ArchiveRead);
        return in.readObjectAs<FilterTerm>();
    }
};

// The column's fixed part; the legacy format values as given (a current file writes -2, 0, "", 0xF0000,
// -1, -1, 0, -1).
struct Legacy {
    // The older-file test finds these again as hAlign, unitShown, caption, unitCode, minDecimals,
    // maxDecimals, displayMode and instanceIndex of the format. It fills them by position, so
    // moving a member here shifts the values given there.
    int32_t alignment = -2, showUnit = 0;
    const char* caption = "";
    int32_t unit = 0xF0000, first = -1, second = -1, variant = 0, entry = -1;
};
Bytes FixedPart(int32_t fieldId, int32_t width, const char* filter, const char* formula, Legacy legacy = {})
{
    Bytes b;
    // Tag, field id, grouping and alignment come before the width. The width test reads the width
    // by its offset, so this order and that offset belong together.
    b.i32(5).i32(fieldId).i32(GroupMerge).i32(legacy.alignment).i32(width).i32(1).i32(FilterDropFailing);
    b.str(filter).str(formula).i32(legacy.showUnit).str(legacy.caption).i32(legacy.unit);
    b.i32(1).i32(legacy.first).i32(legacy.second).i32(1).i32(legacy.variant).i32(0).i32(0).i32(legacy.entry);
    b.i32(0).str("Len");
    return b;
}

Bytes StylePart(const TextStyle& style)
{
    Bytes b;
    b.i32(0).i32(0).i32(0).str("").f64(1.0).f64(1.0).u32(style.textColour.value).u32(style.backColour.value);
    b.i32(style.hAlign).i32(1).i32(0).i32(0).i32(0).i32(0);
    return b;
}

TEST_F(FilterTermTest, WrittenReadAndWrittenAgainAsTheGoldenBytes)
{
    // The alignment -1 given here is kept by the format object: the fixed part still stores its
    // -2, and the -1 is found on record() after reading.
    FilterTerm column(PlainField, 12.345, -1, GroupMerge, 1, 1);
    column.tag = 5;
    column.filterText = "#7 > 1";
    column.formula = "+#0";
    column.caption = "Len";
    column.record()->minDecimals = 2;
    Bytes format;
    format.str("").i32(1).u32(UnitCodeUnset).i32(2).i32(-1).i32(-1).i32(0).i32(0);
    // The 1 in the second part announces the nested format block. A column stored without a format
    // object has a 0 there and no block.
    Bytes golden = Header(0).add(Block(FilterTerm::TypeId,
        {FixedPart(PlainField, 1234, "#7 > 1", "+#0"),
         Bytes().i32(1).add(Block(FieldElement::TypeId, {format, StylePart(*column.record())}))}));
    EXPECT_EQ(write(column), golden.v);

    std::unique_ptr<FilterTerm> back(read(golden));
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->width, 12.34) << "hundredths, truncated";
    EXPECT_EQ(back->record()->hAlign, -1);
    EXPECT_EQ(back->record()->minDecimals, 2);
    // Writing the loaded column gives 1234 again, so truncation takes nothing more off on a second
    // pass.
    EXPECT_EQ(write(*back), golden.v);
}

TEST_F(FilterTermTest, WidthsAreStoredInHundredthsTruncatedTowardZero)
{
    struct Case {
        double width;
        int32_t stored;
        double back;
    };
    // 12.345 gives 1234.5 and must not round up; -1.9 goes to -1, where rounding down would give
    // -2. 0.29 is the delicate one: as doubles 0.29 * 100 falls just below 29, and a bare cast
    // would store 28.
    for (const Case& c : {Case{12.345, 1234, 12.34}, Case{-0.019, -1, -0.01}, Case{0.29, 29, 0.29}, Case{10, 1000, 10}}) {
        SCOPED_TRACE(c.width);
        FilterTerm column(TextField, c.width);
        std::vector<uint8_t> bytes = write(column);
        int32_t stored = 0;
        std::memcpy(&stored, bytes.data() + 8 + 8 + 4 + 16, 4); // header, block head, part length, 4 ints
        EXPECT_EQ(stored, c.stored);
        std::unique_ptr<FilterTerm> back(read(Bytes().raw(bytes.data(), bytes.size())));
        ASSERT_TRUE(back);
        EXPECT_DOUBLE_EQ(back->width, c.back);
    }
}

TEST_F(FilterTermTest, AnOlderFileKeepsItsFormatInTheColumn)
{
    // No value here equals the default of a current file, so one that was skipped in reading would
    // show.
    Legacy legacy{1, 1, "Old", 0x20000000, 2, 3, 0x2000, 1};
    Bytes older = Header(0).add(Block(FilterTerm::TypeId, {FixedPart(MultiField, 500, "=10,<5", "", legacy), Bytes().i32(0)}));
    std::unique_ptr<FilterTerm> column(read(older));
    ASSERT_TRUE(column);
    FieldElement* format = column->record();
    EXPECT_EQ(format->hAlign, 1);
    EXPECT_EQ(format->unitShown, 1);
    EXPECT_STREQ(format->caption.c_str(), "Old");
    EXPECT_EQ(format->unitCode.word, 0x20000000u);
    EXPECT_EQ(format->minDecimals, 2);
    EXPECT_EQ(format->maxDecimals, 3);
    EXPECT_EQ(format->displayMode, 0x2000);
    EXPECT_EQ(format->instanceIndex, 1);
    EXPECT_EQ(column->entryIndex(), 1);
    EXPECT_STREQ(column->filterText.c_str(), "#9 = 10 & #9 < 5");

    // A current file without a format object gets a default format on first use.
    std::unique_ptr<FilterTerm> plain(read(Header(0).add(Block(FilterTerm::TypeId, {FixedPart(MultiField, 500, "", ""), Bytes().i32(0)}))));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->record()->instanceIndex, -1);
    EXPECT_STREQ(plain->record()->caption.c_str(), "");
}

TEST_F(FilterTermTest, OldFilterTextsBecomeConditions)
{
    struct Case {
        const char* old;
        const char* now;
    };
    // An old text names no field, so the column's id, 7 here, is put before each operator and the
    // commas become &. Blanks around a condition go, and a value with a blank inside gets quotes.
    // A text that has a reference already, or no operator, stays as it is.
    const Case cases[] = {
        {"=10,<5", "#7 = 10 & #7 < 5"},
        {" >2, !big box", "#7 > 2 & #7 ! \"big box\""},
        {"#3=4", "#3=4"},
        {"abc", "abc"},
    };
    for (const Case& c : cases) {
        FilterTerm column(PlainField);
        column.filterText = c.old;
        column.parseText();
        EXPECT_STREQ(column.filterText.c_str(), c.now) << c.old;
    }
}

// Three bound columns over one row: 0 and 2 show row.number, 1 shows the count. In a formula #n is
// a column position counted from 0, whereas in a filter text #n is a field id.
class FormulaTest : public FilterTermTest {
protected:
    FixtureRecord row;
    RecordContext context;
    DynPtrArray<FilterTerm> columns;

    void SetUp() override
    {
        FilterTermTest::SetUp();
        context.setRecord(&row);
        for (int id : {NumberField, CountField, NumberField})
            columns.insertAt(new FilterTerm(id));
        // All three share the context that points to row, so a test changes row and evaluates
        // again without binding anew.
        for (FilterTerm* column : columns)
            column->bind(&context);
    }
    void TearDown() override
    {
        columns.deleteAllObjects();
        FilterTermTest::TearDown();
    }
    // Evaluates the row left to right; answers the last column.
    FilterTerm& evaluateRow(FormulaNotices* notices = nullptr)
    {
        // A formula in column 2 reads columns 0 and 1, so these must have been evaluated for the
        // same row before it.
        for (FilterTerm* column : columns)
            column->evaluate(0, &columns, true, true, notices);
        return *columns.at(2);
    }
};

TEST_F(FormulaTest, StepsCombineTheColumnsValue)
{
    struct Case {
        const char* formula;
        double count;
        double number;
        const char* text;
        bool divideError;
    };
    // Steps run strictly from left to right on the column's own value, 6. (6 + 6) / 4 gives 3, and
    // (6 - 2) * 3 gives 12, where the usual precedence would give 0. An empty formula leaves the
    // 6.
    const Case cases[] = {
        {"+#0,/#1", 4, 3, "3", false},
        {"+#0,/#1", 0, 0, "0", true},  // a divide by an empty column says so
        {" - 2 , * 3", 0, 12, "12", false},
        {"%5", 0, 0, "0", false},      // an unknown operator gives 0
        {"", 0, 6, "6", false},
    };
    row.number = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        row.numbers[CountField] = c.count;
        columns.at(2)->formula = c.formula;
        FilterTerm& last = evaluateRow();
        EXPECT_DOUBLE_EQ(last.number, c.number);
        EXPECT_STREQ(last.text.c_str(), c.text);
        // The same column runs through all cases, so the flag set by the second one has to be
        // cleared by the next evaluation.
        EXPECT_EQ(last.divideError, c.divideError);
    }
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(FormulaTest, FaultsOverManyRowsAreShownOncePerRun)
{
    // Column 2 points to itself and to a column 9 that does not exist, so both faults come up on
    // each of the 50 rows.
    columns.at(2)->formula = "+#2,+#9";
    FormulaNotices notices;
    for (int i = 0; i < 50; ++i) {
        row.number = i;
        evaluateRow(&notices);
    }
    EXPECT_EQ(messages.count(), 0u) << "nothing while the run goes on";
    notices.show();
    ASSERT_EQ(messages.count(), 2u) << "one box for the self reference, one for the missing column";
    EXPECT_TRUE(messages.showed(530));
    EXPECT_STREQ(messages[1].text.c_str(), "+#2,+#9");
    notices.show();
    EXPECT_EQ(messages.count(), 2u);
}

TEST_F(FilterTermTest, ReferencesFollowInsertedDeletedAndMovedColumns)
{
    struct Case {
        const char* formula;
        int index, delta;
        bool swap;
        const char* now;
    };
    // A step that used the deleted column is dropped and higher numbers move down: #2 goes, #3
    // becomes #2. A swap exchanges index and index + delta. Plain numbers such as the /2 stay. A
    // rewritten formula ends in a comma, an unchanged one keeps its text.
    const Case cases[] = {
        {"+#1,*#2,-#3", 2, -1, false, "+#1,-#2,"},    // column 2 of four deleted
        {"+#0,*#1,/2", 1, 1, false, "+#0,*#2,/2,"},   // a column inserted at 1
        {"+#1,*#2", 2, -1, true, "+#2,*#1,"},         // column 2 moved up
        {"+#1,*#2", 1, 1, true, "+#2,*#1,"},          // column 1 moved down
        {"+#0,*4", 2, -1, false, "+#0,*4"},           // nothing changed: kept as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        FilterTerm column(NumberField);
        column.formula = c.formula;
        EXPECT_TRUE(column.renumber(c.index, c.delta, c.swap, nullptr));
        EXPECT_STREQ(column.formula.c_str(), c.now);
    }

    // With a window the user is asked first, and nothing changes yet.
    Window owner;
    FilterTerm column(NumberField);
    column.formula = "+#1,*#2";
    dbtest::Messages no(AnswerNo);
    EXPECT_FALSE(column.renumber(2, -1, false, &owner));
    EXPECT_EQ(no.count(), 1u);
    EXPECT_STREQ(column.formula.c_str(), "+#1,*#2");
}

TEST_F(FormulaTest, FilterModesDropOrBlankRows)
{
    struct Case {
        int field;
        int mode;
        const char* filter;
        double number;
        const char* text;
        bool kept;
        double shown;
    };
    // A dropped row keeps its value in the column, as the 3 against #2 > 5 shows; blanking clears
    // it. The comma in "#2 ! 5, 6" lists values, so 6 is excluded as well. Text compares without
    // regard to case and from the first character: ABCDEF fits abc*, xabc does not.
    const Case cases[] = {
        {NumberField, FilterDropEmpty, "", 0, "", false, 0},   // an empty value drops the row
        {NumberField, FilterDropEmpty, "", 3, "", true, 3},
        {NumberField, FilterDropFailing, "", 0, "", true, 0},
        {NumberField, FilterDropFailing, "#2 > 5", 3, "", false, 3},
        {NumberField, FilterBlankFailing, "#2 > 5", 3, "", true, 0},   // blanked, kept
        {NumberField, FilterBlankFailing, "#2 > 5", 8, "", true, 8},
        {NumberField, FilterDropFailing, "#2 ! 5, 6", 6, "", false, 6},
        {TextField, FilterDropFailing, "#5=abc*", 0, "ABCDEF", true, 0},
        {TextField, FilterDropFailing, "#5=abc*", 0, "xabc", false, 0},
        {TextField, FilterDropEmpty, "", 0, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filter << " mode " << c.mode << " value " << c.number << c.text);
        row.number = c.number;
        row.text = c.text;
        FilterTerm column(c.field);
        column.filterMode = c.mode;
        column.filterText = c.filter;
        column.bind(&context);
        DynPtrArray<FilterTerm> list(false);
        list.insertAt(&column);
        EXPECT_EQ(column.evaluate(0, &list, true, true), c.kept);
        EXPECT_DOUBLE_EQ(column.number, c.shown);
        // A number of 0 alone would not tell a blanked value from a real zero, which has the text
        // "0".
        if (c.mode == FilterBlankFailing && c.shown == 0) {
            EXPECT_STREQ(column.text.c_str(), "");
        }
    }
    FilterTerm unknown(404);
    EXPECT_FALSE(unknown.evaluate(0, nullptr, true, true));
    EXPECT_STREQ(unknown.listText().c_str(), "Unknown");
}

TEST(FieldConditionTest, SeparatorsBuildTheTree)
{
    // The separator that ends a segment decides where that segment goes; the last follows the one before.
    FieldCondition alternatives("#1=a&#2=b|#3=c");
    EXPECT_EQ(alternatives.children.count(), 3);
    FieldCondition chain("#1=a|#2=b&#3=c");
    // #1=a goes to the root, #2=b ends in & and hangs below it, and #3=c, being last, hangs below
    // #2=b: one child at each level.
    ASSERT_EQ(chain.children.count(), 1);
    ASSERT_EQ(chain.children.at(0)->children.count(), 1);
    ASSERT_EQ(chain.children.at(0)->children.at(0)->children.count(), 1);
    EXPECT_EQ(chain.children.at(0)->children.at(0)->children.at(0)->fieldId, 3);
    // Inside quotes the comma and the blank belong to the value, and the quotes themselves are
    // dropped.
    FieldCondition quoted("#3=\"A, B\"");
    EXPECT_STREQ(quoted.children.at(0)->value.c_str(), "A, B");
    EXPECT_EQ(FieldCondition("#4<2&#4>1").commonFieldId(), 4);
    EXPECT_EQ(FieldCondition("#4<2&#5>1").commonFieldId(), -1);
    FieldCondition bad;
    EXPECT_EQ(bad.parse("#4 7|#5=1"), 0) << "a segment without operator is not understood";
    EXPECT_EQ(bad.children.count(), 1) << "the rest still is";
}

}
