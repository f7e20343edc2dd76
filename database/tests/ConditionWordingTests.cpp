// Conditions in readable form: stored texts shown as words and stored again parse to the same tree and pass
// the same records (nested joins, named values, a field not offered, values that need quotes, the empty
// text); typed words, typed ids and typed operators stored as "#id" text; a beginning left at the end
// stays as typed; and the completion parts offered for the field a segment names.

#include "ReportFieldKit.h"

#include "database/ConditionWording.h"
#include "database/FieldCondition.h"

#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Field 12's named values, in this order: "#0" is Round.
class ShapeField : public FixtureField {
public:
    ShapeField() : FixtureField(Id, "Shape", FieldKindPlainNumber | FieldNumeric) {}
    ReportField* clone() const override { return new ShapeField(*this); }
    int choiceCount() const override { return 3; }
    void choiceText(String& out, int index) const override { out = names[index]; }
    static constexpr int Id = 12;
    static constexpr const char* names[] = {"Round", "Square", "Flat oval"};
};

// A registered field with no caption: never offered.
constexpr int NamelessField = 13;

std::string Dump(const FieldCondition& node)
{
    std::string out = "(" + std::to_string(node.fieldId) + " " + std::to_string(node.op) + " " +
                      node.value.c_str();
    for (const FieldCondition* child : node.children)
        out += " " + Dump(*child);
    return out + ")";
}

class ConditionWordingTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        GetTableRegistry().add(new ShapeField());
        GetTableRegistry().add(new FixtureField(NamelessField, "", 0));
        // Name is captioned by its column; 404 is not registered.
        const int ids[] = {NumberField, TextField, 404, PlainField, ShapeField::Id, NamelessField, 0};
        const std::vector<String> captions = {String(), String("Duct name"), String("Unknown")};
        wording.setFields(ids, &captions);
    }
    ConditionWording wording;
};

TEST_F(ConditionWordingTest, StoredConditionsReadAsWordsAndComeBackTheSame)
{
    struct Case {
        const char* stored;
        const char* readable;
    };
    const Case cases[] = {
        {"", ""},
        {"#2<5", "Number < 5"},
        {"#2<5&#5=AB*", "Number < 5 and Duct name = AB*"},
        {"#2>1|#5=x*&#7<10,20", "Number > 1 or Duct name = x* and Length < 10,20"},
        {"#5=a & #2=1 | #7!3", "Duct name = a and Number = 1 or Length not 3"},
        {"#12=#1|#12!#0", "Shape = Square or Shape not Round"},
        {"#12=#2", "Shape = Flat oval"},
        {"#12=1", "Shape = 1"},                                // a number stays a number
        {"#12=Round", "Shape = \"Round\""},                    // a text, not the named value
        {"#404=3&#13=4", "#404 = 3 and #13 = 4"},              // neither offered
        {"#5=spiral duct", "Duct name = \"spiral duct\""},     // a blank needs quotes
        {"#5=\"A, B\"", "Duct name = \"A, B\""},
        {"#5=[x\"y]", "Duct name = [x\"y]"},
        {"#5=<Who>*", "Duct name = <Who>*"},                   // a placeholder
        {"#5= ( abc)", "Duct name = \"abc)\""},
    };
    std::vector<FixtureRecord> records(4);
    records[0].number = 0;
    records[0].text = "ABC";
    records[1].number = 3;
    records[1].text = "x, y";
    records[2].number = 2;
    records[2].text = "spiral duct";
    records[3].number = 1;
    records[3].text = "abc)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const String readable = wording.describe(String(c.stored));
        EXPECT_STREQ(readable.c_str(), c.readable);
        const String stored = wording.encode(readable);
        FieldCondition before, after;
        const int understood = before.parse(c.stored);
        EXPECT_EQ(after.parse(stored.c_str()), understood) << stored.c_str();
        EXPECT_EQ(Dump(after), Dump(before)) << stored.c_str();
        for (FixtureRecord& record : records) {
            RecordContext context;
            context.setRecord(&record);
            EXPECT_EQ(after.matchesRecord(context), before.matchesRecord(context)) << record.text;
        }
    }
}

TEST_F(ConditionWordingTest, TypedWordsAreStoredAsIds)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"number < 5 AND duct name = sp*", "#2 < 5 & #5 = sp*"},   // letters without regard to case
        {"Shape = flat oval or Shape not square", "#12 = #2 | #12 ! #1"},
        {"#7>2 and Shape = 2", "#7>2 & #12 = 2"},                    // ids and operators typed as such
        {"(Number > 1) or Length = 3", "(#2 > 1) | #7 = 3"},
        {"Number ~ 5", "#2 ? 5"},                                     // not an operator
        {"Numb", "Numb"},                                             // a beginning stays as typed
        {"Number = 5 an", "#2 = 5 an"},
        {"Shape = Squ", "#12 = Squ"},
        {"Unknown = 3", "Unknown = 3"},                               // 404 is not offered
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_STREQ(wording.encode(String(c.typed)).c_str(), c.stored);
    }
    EXPECT_TRUE(ConditionWording::namesEveryField(String("#2 < 5 & (#5 = a)")));
    EXPECT_TRUE(ConditionWording::namesEveryField(String("")));
    EXPECT_FALSE(ConditionWording::namesEveryField(String("Numb")));
    EXPECT_FALSE(ConditionWording::namesEveryField(String("#2<5 & Widht < 4")));
}

TEST_F(ConditionWordingTest, ThePartsOfferTheFieldsOperatorsValuesAndJoins)
{
    std::vector<std::string> captions;
    for (const ConditionField& field : wording.fields())
        captions.push_back(field.caption.c_str());
    EXPECT_EQ(captions, (std::vector<std::string>{"Number", "Duct name", "Length", "Shape"}))
        << "list order; a column's caption before the field's own; no unknown or nameless field";

    std::vector<CompletionField> parts = wording.definitions();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].sorted, 1);
    EXPECT_EQ(parts[1].defaultIndex, 2) << "'=' first";
    ASSERT_EQ(parts[1].candidates.size(), 4u);
    EXPECT_STREQ(parts[1].candidates[3].c_str(), "not");
    EXPECT_STREQ(parts[3].candidates[0].c_str(), "and");
    EXPECT_STREQ(parts[3].candidates[1].c_str(), "or");

    // The value part offers the named values of the segment's field, and nothing for a field without.
    for (const char* text : {"Shape = ", "Number < 5 or Shape = ", "#12 = "}) {
        SCOPED_TRACE(text);
        const std::vector<CompletionToken> tokens = TokeniseCompletion(String(text), parts, true);
        ASSERT_EQ(tokens.size() % 4, 2u);
        parts[2].candidates.clear();
        EXPECT_EQ(parts[2].provider(parts[2], tokens, int(tokens.size())), 1);
        ASSERT_EQ(parts[2].candidates.size(), 3u);
        EXPECT_STREQ(parts[2].candidates[2].c_str(), "Flat oval");
        EXPECT_EQ(parts[2].sorted, 1);
    }
    const std::vector<CompletionToken> tokens = TokeniseCompletion(String("Number = "), parts, true);
    parts[2].provider(parts[2], tokens, int(tokens.size()));
    EXPECT_TRUE(parts[2].candidates.empty());
}

} // namespace
