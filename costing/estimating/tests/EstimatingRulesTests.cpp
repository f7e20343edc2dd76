// The rules of "estrules.cfg": the grammar line by line, its errors, and the angle conditions and size
// tests the survey applies with them.

#include "costing/estimating/EstimatingRules.h"

#include "database/tests/DatabaseTestKit.h"

#include <gtest/gtest.h>

namespace {

// One rules text and what must come back from it: the answer, the number of groups left in the
// list, and the line of the error, counted from 1.
struct ParseCase {
    const char* name;
    const char* text;
    int answer;
    size_t groups;
    int errorLine;   // 0: none
};

TEST(EstimatingRulesParseTest, GrammarTable)
{
    const ParseCase cases[] = {
        {"lower case keywords", "fromcid=12\ntocid=35\nend\n", 1, 1, 0},
        {"no equals sign", "FROMCID 12\nTOCID=35\nEND\n", 0, 0, 1},
        {"empty class id", "FROMCID=\nTOCID=35\nEND\n", 0, 0, 1},
        {"part number 0", "FROMCID=12\nTOCID=35\nFROMPART=BODY0\nEND\n", 0, 0, 3},
        {"part word in lower case", "FROMCID=12\nTOCID=35\nTOPART=body1\nEND\n", 0, 0, 3},
        {"type before TOCID", "FROMCID=12\nTYPE=STRAIGHT\nEND\n", 0, 0, 2},
        {"bad type", "FROMCID=12\nTOCID=35\nTYPE=ELBOW\nEND\n", 0, 0, 3},
        {"bad dims", "FROMCID=12\nTOCID=35\nDIMS=MAYBE\nEND\n", 0, 0, 3},
        {"bare angle number", "FROMCID=12\nTOCID=35\nANGLE=30,45\nEND\n", 0, 0, 3},
        {"the error keeps the groups before it", "FROMCID=1\nTOCID=2\nEND\nFROMCID=3\nTOCID=4\nANGLE 45\nEND\n", 1, 1, 6},
        {"lines outside blocks are skipped", "; comment\nFROMCID=1\nTOCID=2\nEND\nstray\n", 1, 1, 0},
        {"no END keeps the group", "FROMCID=1\r\nTOCID=2\r\nTYPE=STRAIGHT", 1, 1, 0},
        {"empty file", "", 0, 0, 0},
    };
    for (const ParseCase& c : cases) {
        EstimatingRuleGroups groups;
        // The list starts with a leftover group, so the counts also prove that parsing empties it:
        // the empty file must leave 0 groups, not 1.
        groups.push_back(EstimatingRuleGroup());
        EstimatingRulesError error;
        EXPECT_EQ(ParseEstimatingRulesText(groups, c.text, &error), c.answer) << c.name;
        EXPECT_EQ(groups.size(), c.groups) << c.name;
        EXPECT_EQ(error.line, c.errorLine) << c.name;
    }
}

// One block with two rules: each TOCID opens a rule, and the lines after it fill that rule until
// the next TOCID or END. The text mixes in a lower case keyword and value for the type, and a
// space before the branch number, all of which must be accepted.
TEST(EstimatingRulesParseTest, RuleFieldsAreFilled)
{
    EstimatingRuleGroups groups;
    const char* text =
        "FROMCID=12\n"
        "TOCID=35\n"
        "type=straight\n"
        "FROMPART=BRANCH 2\n"
        "TOPART=BODY1\n"
        "DIMS=TRUE\n"
        "LENGTH=2500\n"
        "ANGLE>=40=45,<40=30,=FALSE\n"
        "TYPE>FITTING\n"
        "TOCID=40\n"
        "ANGLE=TRUE\n"
        "LENGTH=FALSE\n"
        "END\n";
    ASSERT_EQ(ParseEstimatingRulesText(groups, text, nullptr), 1);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].fromCid, 12);
    ASSERT_EQ(groups[0].rules.size(), 2u);
    const EstimatingRule& first = groups[0].rules[0];
    EXPECT_EQ(first.toCid, 35);
    EXPECT_EQ(first.type, SurveyStraight) << "TYPE with '>' is ignored";
    // BRANCH gives part 1 and BODY part 0, the same numbering as SurveyPoint, so a rule's part and
    // number can look up a point directly.
    EXPECT_EQ(first.fromPart, 1);
    EXPECT_EQ(first.fromNumber, 2);
    EXPECT_EQ(first.toPart, 0);
    EXPECT_EQ(first.toNumber, 1);
    EXPECT_EQ(first.dims, 1);
    // A number after LENGTH switches the length on and is kept as its value; the second rule's
    // FALSE leaves it off.
    EXPECT_EQ(first.hasLength, 1);
    EXPECT_DOUBLE_EQ(first.lengthValue, 2500);
    EXPECT_EQ(first.hasAngle, 1);
    // Three entries are given but only two become conditions: "=FALSE" adds none. The first number
    // of an entry is the threshold and the second the value, so ">=40=45" turns angles from 40 up
    // into 45.
    ASSERT_EQ(first.angleConditions.size(), 2u);
    EXPECT_EQ(first.angleConditions[0].op, AngleCondition::AtLeast);
    EXPECT_DOUBLE_EQ(first.angleConditions[0].threshold, 40);
    EXPECT_DOUBLE_EQ(first.angleConditions[0].value, 45);
    EXPECT_EQ(first.angleConditions[1].op, AngleCondition::Below);
    EXPECT_DOUBLE_EQ(first.angleConditions[1].value, 30);
    const EstimatingRule& second = groups[0].rules[1];
    // The second rule names no type, so it is a fitting; STRAIGHT from the first rule must not
    // carry over.
    EXPECT_EQ(second.type, SurveyFitting);
    EXPECT_EQ(second.hasLength, 0);
    // ANGLE=TRUE is stored as a single condition with threshold and value both unset. It holds for
    // an angle such as 123, but has no value to put in its place, so apply answers false and
    // leaves 17 as it was.
    ASSERT_EQ(second.angleConditions.size(), 1u);
    EXPECT_EQ(second.angleConditions[0].threshold, EstimatingAny);
    EXPECT_EQ(second.angleConditions[0].value, EstimatingAny);
    EXPECT_TRUE(second.angleConditions[0].holds(123, 0.01));
    double angle = 17;
    EXPECT_FALSE(second.angleConditions[0].apply(angle, 0.01));
    EXPECT_DOUBLE_EQ(angle, 17);
}

// The tolerance of 0.01 widens the inclusive operators and narrows the strict ones. 45.005 still
// counts as 45, so Equal and AtMost hold and Above does not; 45.02 lies outside, and the answers
// turn round. The last row's operator 3 must not hold even though angle and threshold are equal.
TEST(AngleConditionTest, HoldsPerOperator)
{
    struct Case {
        int op;
        double threshold, angle;
        bool holds;
    } cases[] = {
        {AngleCondition::Equal, 45, 45.005, true},   {AngleCondition::Equal, 45, 45.02, false},
        {AngleCondition::AtMost, 45, 45.005, true},  {AngleCondition::AtMost, 45, 45.02, false},
        {AngleCondition::AtLeast, 45, 44.995, true}, {AngleCondition::AtLeast, 45, 44.98, false},
        {AngleCondition::Above, 45, 45.005, false},  {AngleCondition::Above, 45, 45.02, true},
        {AngleCondition::Below, 45, 44.995, false},  {AngleCondition::Below, 45, 44.98, true},
        {3, 45, 45, false},
    };
    for (const Case& c : cases) {
        AngleCondition condition;
        condition.op = c.op;
        condition.threshold = c.threshold;
        EXPECT_EQ(condition.holds(c.angle, 0.01), c.holds) << c.op << " " << c.angle;
    }
    // Where the condition holds, apply overwrites the angle passed in: 42 is at least 40 and
    // becomes 45. Where it fails, as with 30, the angle must come back unchanged.
    AngleCondition round;
    round.op = AngleCondition::AtLeast;
    round.threshold = 40;
    round.value = 45;
    double angle = 42;
    EXPECT_TRUE(round.apply(angle, 0.01));
    EXPECT_DOUBLE_EQ(angle, 45);
    angle = 30;
    EXPECT_FALSE(round.apply(angle, 0.01));
    EXPECT_DOUBLE_EQ(angle, 30);
}

class EstimatingRuleTest : public dbtest::DatabaseFolderTest {
protected:
    // Only the "from" reference is filled; "to" keeps shape 0, so the "from" size is the one the
    // point offers.
    static SurveyPoint Point(int part, int number, int shape, double w, double h, double angle, double length = 0)
    {
        SurveyPoint p;
        p.part = part;
        p.number = number;
        p.angle = angle;
        p.length = length;
        p.from.shape = shape;
        p.from.width = w;
        p.from.height = h;
        return p;
    }
};

// The steps share one rule and one pair of items, and each changes a field or puts it back, so
// their order matters. In the mask, 0x10 brings in the comparison at the connection points and
// 0x20 the difficulty record.
TEST_F(EstimatingRuleTest, MatchesComparesPointSizeAndAngle)
{
    SurveyItem surveyed;
    surveyed.classId = 12;
    surveyed.kind = SurveyRectangular;
    surveyed.points.push_back(Point(0, 1, 1, 400, 300, 42, 1200));
    SurveyItem candidate;
    candidate.classId = 35;
    candidate.points.push_back(Point(0, 1, 1, 300, 400, 45));

    EstimatingRule rule;
    rule.toCid = 35;
    rule.fromNumber = 1;
    rule.toNumber = 1;
    EXPECT_TRUE(rule.matches(surveyed, candidate, 0x31));
    rule.dims = 1;
    EXPECT_TRUE(rule.matches(surveyed, candidate, 0x31)) << "turned sizes are equal";
    candidate.points[0].from.width = 350;
    EXPECT_FALSE(rule.matches(surveyed, candidate, 0x31));
    EXPECT_TRUE(rule.matches(surveyed, candidate, 0x21)) << "without 0x10 only class and record count";
    candidate.points[0].from.width = 300;
    // The sizes agree again, so only the record, 2 against 0, can cause the mismatch; 0x11 leaves
    // out 0x20 and matches.
    candidate.difficultyRecord = 2;
    EXPECT_FALSE(rule.matches(surveyed, candidate, 0x31));
    EXPECT_TRUE(rule.matches(surveyed, candidate, 0x11));
    candidate.difficultyRecord = 0;

    AngleCondition to45;
    to45.op = AngleCondition::AtLeast;
    to45.threshold = 40;
    to45.value = 45;
    rule.angleConditions.push_back(to45);
    rule.hasAngle = 1;
    EXPECT_TRUE(rule.matches(surveyed, candidate, 0x31)) << "42 becomes 45";
    // 30 is below the only threshold, 40, so passesAngle refuses the surveyed item without needing
    // a candidate.
    surveyed.points[0].angle = 30;
    EXPECT_FALSE(rule.matches(surveyed, candidate, 0x31)) << "no condition holds";
    EXPECT_FALSE(rule.passesAngle(surveyed));
    surveyed.points[0].angle = 42;
    EXPECT_TRUE(rule.passesAngle(surveyed));
    EXPECT_DOUBLE_EQ(rule.surveyAngle(surveyed), 45);
    EXPECT_DOUBLE_EQ(rule.surveyLength(surveyed), 1200);
    EXPECT_EQ(rule.surveyKind(surveyed), SurveyRectangular);
    double w = 0, h = 0;
    rule.surveySize(surveyed, w, h);
    EXPECT_DOUBLE_EQ(w, 400);
    EXPECT_DOUBLE_EQ(h, 300);

    // Without the point: no match with 0x10, the item's own values for the rest.
    rule.fromNumber = 2;
    // These differ from the point's 400 and 42, so the result shows which source was read. The
    // length has no such fallback and comes back as 0.
    surveyed.width = 250;
    surveyed.angle = 50;
    EXPECT_EQ(rule.surveyKind(surveyed), SurveyRectangular);
    rule.surveySize(surveyed, w, h);
    EXPECT_DOUBLE_EQ(w, 250);
    EXPECT_DOUBLE_EQ(rule.surveyLength(surveyed), 0);
    rule.toNumber = 3;
    EXPECT_FALSE(rule.matches(surveyed, candidate, 0x10));

    // Both groups are for class 12. The first group's rule looks for point 2, which is missing, so
    // it tests the item's own angle, and 30 fails the threshold of 40. The search must then go on
    // to the second group, whose rule sets no angle, instead of stopping at the first class match.
    EstimatingRuleGroups groups(2);
    groups[0].fromCid = 12;
    groups[0].rules.push_back(rule);
    groups[1].fromCid = 12;
    groups[1].rules.push_back(EstimatingRule());
    surveyed.angle = 30;
    EXPECT_EQ(FindEstimatingRuleGroup(groups, surveyed), &groups[1]) << "the first group fails its angle";
    surveyed.classId = 13;
    EXPECT_EQ(FindEstimatingRuleGroup(groups, surveyed), nullptr);
}

}  // namespace
