// The estimating survey on small hand-made lists: lines merged, surveyed lines estimated through the
// rules (or as their own class), the straight a rate fitting brings, the catalogue's adjustable lines,
// and the debug log's report.

#include "costing/estimating/EstimatingSurvey.h"

#include "costing/estimating/tests/SurveyTestKit.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/File.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/tests/JobRecordKit.h"
#include "jobs/JobItem.h"

#include "database/Setup.h"

#include <gtest/gtest.h>

namespace {

using surveytest::Item;
using surveytest::Line;

// The job classes are registered by the initialiser of a function-local static, so this happens at
// the first SetUp of the process and not again, whichever test runs first or alone.
class EstimatingSurveyTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterJobClasses();
            return true;
        }();
        (void)registered;
    }
};

// Line sets qtyLength to the quantity, so both sums can be checked: the first two lines give 2 + 3
// = 5.
TEST_F(EstimatingSurveyTest, AlikeLinesMergeWithSummedQuantities)
{
    SurveyList list;
    AddSurveyItem(list, Line(12, 400, 300, 2), 0x31);
    // Width and height are swapped against the line before, and the two still count as alike.
    AddSurveyItem(list, Line(12, 300, 400, 3), 0x31);
    auto other = Line(12, 300, 400, 1);
    // Class and size now match the merged line; the difficulty record alone keeps this one apart,
    // which makes three lines with the class 10 one.
    other->difficultyRecord = 2;
    AddSurveyItem(list, std::move(other), 0x31);
    AddSurveyItem(list, Line(10, 200, 200, 1), 0x31);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->quantity, 5);
    EXPECT_DOUBLE_EQ(list[0]->qtyLength, 5);
    // Sorting reorders the list in place. Index 0 is the merged class 12 line before this call and
    // the class 10 line after it, so the checks on the sums have to come first.
    SortSurveyList(list);
    EXPECT_EQ(list[0]->classId, 10) << "the smaller size first";
}

TEST_F(EstimatingSurveyTest, AClassWithoutRulesIsEstimatedAsItself)
{
    SurveyList jobList, catalogue, estimate;
    jobList.push_back(Line(12, 400, 300, 1, Item("J1", 12)));
    // The one group is for class 99, so the surveyed class 12 finds no rule although the rules are
    // not empty.
    EstimatingRuleGroups rules(1);
    rules[0].fromCid = 99;
    const auto surveyed = Line(12, 400, 300, 4);
    // The result counts the lines this surveyed item comes to, not the lines added to the list:
    // the second call below also gives 1 while the list stays at one line.
    EXPECT_EQ(EstimateSurveyItem(estimate, *surveyed, rules, jobList, catalogue), 1);
    ASSERT_EQ(estimate.size(), 1u);
    EXPECT_EQ(estimate[0]->classId, 12);
    ASSERT_NE(estimate[0]->representative(), nullptr) << "taken from the open job";
    EXPECT_STREQ(estimate[0]->representative()->itemName.c_str(), "J1");
    EXPECT_DOUBLE_EQ(estimate[0]->qtyLength, 4);
    // The same again joins the line.
    EXPECT_EQ(EstimateSurveyItem(estimate, *surveyed, rules, jobList, catalogue), 1);
    ASSERT_EQ(estimate.size(), 1u);
    // The joined line holds 4 + 4.
    EXPECT_EQ(estimate[0]->quantity, 8);
}

// The candidate's costState of 1 is what makes it a rate here. With no rules at all, one surveyed
// line becomes two: the fitting as its own class and a class 35 straight that is counted by
// measure.
TEST_F(EstimatingSurveyTest, ARateFittingBringsAStraightOfItsMeasure)
{
    SurveyList jobList, catalogue, estimate;
    JobItem* rate = Item("R1", 12);
    rate->costState = 1;
    jobList.push_back(Line(12, 400, 300, 1, rate));
    auto surveyed = Line(12, 400, 300, 2);
    // This total, and not the quantity of 2, is what the straight's qtyLength has to show.
    surveyed->measureTotal = 3.5;
    EXPECT_EQ(EstimateSurveyItem(estimate, *surveyed, {}, jobList, catalogue), 2);
    ASSERT_EQ(estimate.size(), 2u);
    const SurveyItem* straight = nullptr;
    // The straight is looked up by class, so the test does not depend on the order of the two
    // lines.
    for (const auto& line : estimate)
        if (line->classId == 35)
            straight = line.get();
    ASSERT_NE(straight, nullptr);
    EXPECT_DOUBLE_EQ(straight->qtyLength, 3.5);
    EXPECT_EQ(straight->byMeasure, 1);
    EXPECT_EQ(straight->representative(), nullptr) << "no straight in the job or the catalogue";
}

// The same 1000 long catalogue straight is offered twice for a surveyed length of 2500, first with
// adjustable 0 and then with 8. Only the second may be taken, but a line is estimated both times,
// with its length of 2500 / 1000 = 2.5.
TEST_F(EstimatingSurveyTest, AStraightThatKeepsItsLengthIsNotChosenForAnotherLength)
{
    EstimatingRuleGroups rules;
    ASSERT_EQ(ParseEstimatingRulesText(rules, "FROMCID=12\nTOCID=35\nTYPE=STRAIGHT\nFROMPART=BODY1\nTOPART=BODY1\n"
                                              "LENGTH=TRUE\nEND\n", nullptr), 1);
    auto surveyed = Line(12, 400, 300, 1);
    surveyed->points[0].length = 2500;
    for (int adjustable : {0, 8}) {
        // The lists are made afresh in each pass; kept ones would hold the first pass's straight
        // as a second candidate and its line in the estimate.
        SurveyList jobList, catalogue, estimate;
        auto straight = Line(35, 400, 300, 1, Item("S1", 35));
        straight->measure = 1000;
        straight->adjustable = adjustable;
        catalogue.push_back(std::move(straight));
        EstimateSurveyItem(estimate, *surveyed, rules, jobList, catalogue);
        ASSERT_EQ(estimate.size(), 1u);
        // Compares two truths: an item is expected exactly when the straight is the adjustable
        // one.
        EXPECT_EQ(estimate[0]->representative() != nullptr, adjustable == 8) << adjustable;
        EXPECT_DOUBLE_EQ(estimate[0]->qtyLength, 2.5) << "the point's length in metres";
    }
}

// The two lines cover both shapes of the report. The first has no item, so the dictionary's text
// stands for its name and its brackets are empty; the second lists both item names and describes
// its point.
TEST_F(EstimatingSurveyTest, TheReportNamesEveryLine)
{
    SurveyList list;
    list.push_back(Line(35, 400, 300, 2));
    // A line counted by measure reports its qtyLength with the unit, so 2.5 (m) appears and the
    // quantity of 2 does not.
    list.back()->byMeasure = 1;
    list.back()->qtyLength = 2.5;
    list.push_back(Line(12, 400, 300, 3, Item("A1", 12)));
    list.back()->jobItems.push_back(Item("A2", 12));
    list.back()->points[0].angle = 45;
    list.back()->points[0].length = 120;
    // The connector's reference is printed in brackets and its name after the equals sign.
    list.back()->points[0].from.reference = "C1";
    list.back()->points[0].from.name = "SLIP";
    // The names that come from the dictionary and from the item are asked for here too, so the
    // test fixes the layout of the report and not those texts.
    const std::string expected =
        "\nItem CidNo 35, " + std::string(TheDictionary().text(333)) + " []\nQty/Length = 2.5 (m)"
        "\nMaterial=\nSpec=\nSection=\nNo Pattern Info\n"
        "\nItem CidNo 12, " + std::string(list[1]->representative()->fullName().c_str()) + " [A1, A2]"
        "\nQty/Length = 3\nMaterial=\nSpec=\nSection=" + std::string(list[1]->representative()->costName().c_str()) +
        "\n  Type Main Body\n    Length 120.00, Angle 45"
        "\n    From Connector  400x300 (r)  [C1]=SLIP\n    To Connector Not Used\n";
    EXPECT_EQ(SurveyReport(list), expected);
}

}  // namespace

namespace {

class SurveyRunTest : public jobtest::JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        // As a loaded installation's set-up is (its tolerance floors settled), since an archive job carries
        // the whole database and a read settles them.
        db->setup().settleValues();
    }
    // The name is appended as it is, so the folder's path has to end with its separator.
    std::string path(const char* name) const { return std::string(folder.path.c_str()) + name; }
};

// Goes the whole way through files: a surveyed job is saved, run against an open job and a rules
// file, and the estimate job is saved and read back twice.
TEST_F(SurveyRunTest, ASurveyFileBecomesAnEstimateJobThatSavesTheSameTwice)
{
    db->loaded = 1;
    // The surveyed job: two alike items of class 12 and one of class 20.
    Job surveyed;
    surveyed.opened = 1;
    for (const char* name : {"S1", "S2"}) {
        JobItem* item = Item(name, 12);
        // Two items of 2 each merge into one surveyed line of 4, the quantity the estimate's item
        // must have in the end.
        item->quantity = 2;
        ASSERT_TRUE(surveyed.addItem(item, false, true));
    }
    ASSERT_TRUE(surveyed.addItem(Item("S3", 20), false, true));
    ASSERT_TRUE(surveyed.save(nullptr, path("survey.BXJ").c_str(), false));

    // The open job has an item of class 12 to take; class 20 is mapped by a rule to a class nobody has.
    Job open;
    ASSERT_TRUE(open.addItem(Item("J1", 12), false, true));
    testkit::WriteBytes(path("estrules.cfg").c_str(), "FROMCID=20\r\nTOCID=77\r\nEND\r\n");

    SurveyRun run;
    ASSERT_TRUE(RunEstimatingSurvey(run, path("survey.BXJ").c_str(), open, path("estrules.cfg").c_str(), {}));
    // Three surveyed items make two lines: S1 with S2, and S3 alone.
    ASSERT_EQ(run.surveyList.size(), 2u);
    EXPECT_EQ(run.rules.size(), 1u);
    // The class 20 line stays in the estimate as class 77 without an item, so the estimate has two
    // lines while its job has one item.
    ASSERT_EQ(run.estimateList.size(), 2u);
    ASSERT_EQ(run.estimateJob->itemCount(), 1) << "only the line taken from the open job has an item";
    EXPECT_EQ(run.estimateJob->itemAt(0)->quantity, 4);

    ASSERT_TRUE(run.estimateJob->save(nullptr, path("estimate.ESJ").c_str(), false));
    // The lock is given up before another Job opens the same path, here and after each pass below.
    run.estimateJob->unlock();
    // The job made new writes what its read writes again, from the first save on.
    std::string saved[3];
    saved[0] = testkit::ReadBytes(path("estimate.ESJ").c_str());
    for (int i = 1; i < 3; ++i) {
        Job reloaded;
        ASSERT_TRUE(reloaded.load(nullptr, path("estimate.ESJ").c_str()));
        EXPECT_EQ(reloaded.itemCount(), 1);
        EXPECT_EQ(reloaded.header.archive, 1);
        ASSERT_TRUE(reloaded.save(nullptr, path("estimate.ESJ").c_str(), false));
        reloaded.unlock();
        saved[i] = testkit::ReadBytes(path("estimate.ESJ").c_str());
    }
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content of
    // both files.
    EXPECT_TRUE(saved[0] == saved[1]) << "the first save read and written again the same";
    EXPECT_TRUE(saved[1] == saved[2]);

    // The open job and the rules are those that worked above, so the failure can come only from
    // the absent survey file.
    SurveyRun missing;
    EXPECT_FALSE(RunEstimatingSurvey(missing, path("none.BXJ").c_str(), open, path("estrules.cfg").c_str(), {}));
}

}  // namespace
