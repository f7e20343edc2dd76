// Field conditions against report columns and records: wildcards, number alternatives within the
// tolerance, bit fields, quoted values and the empty condition; the placeholders a report asks for and
// the answers put in their place.

#include "ReportFieldKit.h"

#include "database/FieldCondition.h"
#include "database/FilterTerm.h"
#include "database/ReportPrompt.h"

using namespace reportkit;

namespace {

// Field 41's named values are bits: value n is 1 << n.
class BitsField : public FixtureField {
public:
    BitsField() : FixtureField(BitField, "Bits", FieldKindPlainNumber | FieldNumeric) {}
    ReportField* clone() const override { return new BitsField(*this); }
    int choiceCount() const override { return 4; }
    int valueOfChoice(int index) const override { return 1 << index; }
    static constexpr int BitField = 41;
};

class ConditionMatchTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        GetTableRegistry().add(new BitsField());
    }
};

TEST_F(ConditionMatchTest, ConditionsMatchTheColumnsCurrentValue)
{
    struct Case {
        const char* condition;
        int field;
        double number;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"#5=abc*", TextField, 0, "ABCDEF", true},
        {"#5=abc*", TextField, 0, "abc", true},
        {"#5=abc*", TextField, 0, "xabc", false},
        {"#5!abc*", TextField, 0, "ABCDEF", false},
        {"#5!abc*", TextField, 0, "xabc", true},
        {"#5<x10", TextField, 0, "X9", true},             // natural order, case ignored
        {"#7<10,20", PlainField, 15, "", true},           // one alternative holds
        {"#7<10,20", PlainField, 25, "", false},
        {"#7!10,20", PlainField, 15, "", true},
        {"#7!10,20", PlainField, 10.0005, "", false},     // within the tolerance of 10
        {"#7!10,20", PlainField, 20.002, "", true},
        {"#7=10", PlainField, 9.9995, "", true},
        {"#41=4", BitsField::BitField, 6, "", true},      // a common bit
        {"#41=4", BitsField::BitField, 3, "", false},
        {"#41!4", BitsField::BitField, 3, "", true},
        {"#41=#2", BitsField::BitField, 12, "", true},    // the third named value, 4
        {"#5=\"A, B\"", TextField, 0, "B", true},         // quotes removed, then split at the comma
        {"#5=\"A, B\"", TextField, 0, "A, B", false},
        {"#5=[Z]", TextField, 0, "z", true},
        {"", TextField, 0, "anything", true},             // the root alone passes everything
        {"#5=a&#5=*b|#5=c", TextField, 0, "a", true},     // the '|' after the second makes three alternatives
        {"#5=a&#5=*b|#5=c", TextField, 0, "c", true},
        {"#5=a*|#5=*b&#5=*x*", TextField, 0, "axb", true}, // the '&' after the second chains all three
        {"#5=a*|#5=*b&#5=*x*", TextField, 0, "ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.condition << " on " << c.number << " " << c.text);
        FilterTerm column(c.field);
        column.number = c.number;
        column.text = c.text;
        EXPECT_EQ(FieldCondition(c.condition).matches(column), c.matches);
    }
}

TEST_F(ConditionMatchTest, ARecordIsTestedOnItsOwnValues)
{
    FixtureRecord record;
    record.number = 8;
    record.text = "Spiral";
    RecordContext context;
    context.setRecord(&record);
    EXPECT_TRUE(FieldCondition("#2>5&#5=sp*").matchesRecord(context));
    EXPECT_FALSE(FieldCondition("#2>5&#5=x*").matchesRecord(context));
    EXPECT_TRUE(FieldCondition("#2<5|#5=sp*").matchesRecord(context));
    EXPECT_FALSE(FieldCondition("#404=1").matchesRecord(context)) << "an unknown field fails";
}

TEST_F(ConditionMatchTest, PlaceholdersBecomePromptsAndTheAnswersTakeTheirPlace)
{
    DynPtrArray<FilterTerm> columns;
    auto* name = columns.insertAt(new FilterTerm(TextField));
    name->filterText = "#5=<Who>*&#2<<Max>|#5!<who>,<Other>,a<b";
    auto* number = columns.insertAt(new FilterTerm(NumberField));
    number->filterText = "#2<<Max>";

    DynPtrArray<ReportPrompt> prompts;
    EXPECT_EQ(CollectPrompts(columns, prompts), 5);
    ASSERT_EQ(prompts.count(), 4);
    const char* texts[] = {"<Who>", "<Max>", "<who>", "<Other>"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(prompts.at(i)->text.c_str(), texts[i]);
    ASSERT_EQ(prompts.at(1)->conditions.count(), 2) << "one entry per text, each condition that uses it";
    EXPECT_EQ(prompts.at(1)->conditions.at(0)->children.count(), 0) << "copies without their sub-conditions";
    EXPECT_EQ(prompts.at(1)->commonFieldId(), NumberField);
    EXPECT_EQ(prompts.at(0)->commonFieldId(), TextField);

    // Kept answers are offered again for the same texts. Each prompt in turn replaces every occurrence,
    // ignoring case, searching on after the value it put in (so an answer holding a placeholder ends).
    DynPtrArray<ReportPrompt> kept;
    kept.insertAt(new ReportPrompt("<Max>"))->value = "12";
    TakeKeptValues(prompts, kept);
    EXPECT_STREQ(prompts.at(1)->value.c_str(), "12");
    prompts.at(0)->value = "x<WHO>";
    prompts.at(2)->value = "y";
    prompts.at(3)->value = "";
    ApplyPrompts(columns, prompts);
    EXPECT_STREQ(name->filterText.c_str(), "#5=xy*&#2<12|#5!xy,,a<b");
    EXPECT_STREQ(number->filterText.c_str(), "#2<12");
    prompts.deleteAllObjects();
    kept.deleteAllObjects();
    columns.deleteAllObjects();
}

}
