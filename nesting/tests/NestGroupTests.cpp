/*
 * Sorts a job's checked parts into nest groups and follows their copies while a group is opened
 * for nesting and closed again. The fixture fills the material table and builds parts straight
 * into the shared job; SortNestMaterials then turns that job into the list held in groups. Calling
 * select with an index makes that group the working one and returns its number of candidates,
 * while select(-1) dismantles it, sends guests from other gauges home and gives reserved copies
 * back. Candidate pointers fetched from the working group are read again after that, so the
 * candidates must outlive it.
 */
#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/tests/NestingTestKit.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <string>
#include <vector>

using namespace nesttest;

namespace {

// ALU 2.0 is material 0; STEEL 1.2 and 1.0 are material 1, gauges 0 and 1; COPPER 0.8 is material 2.
class NestGroupSortTest : public StockTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the fill below dereferences db.
        StockTest::SetUp();
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("ALU", {{2.0}}),
                                               materialtest::MakeMaterial("STEEL", {{1.2}, {1.0}}),
                                               materialtest::MakeMaterial("COPPER", {{0.8}})});
    }

    // A checked part of its own item (flags besides "checked" as given).
    JobPart* groupPart(int material, int gauge, int remaining, int checkFlags = 0, int kind = PartKindPlain,
                       double side = 100, const char* name = "ITEM")
    {
        // Each call makes a new item, so parts from two calls never share one. A test that needs
        // several parts in one item has to add the others through the first part's owner.
        auto* item = new JobItem;
        item->itemType = 1;
        item->itemName = name;
        auto* part = new JobPart(item, SquarePart(side), material, gauge, 1, remaining, 0);
        part->number = 1;
        // Bit 1 marks the part as checked and stays set whatever the caller passes: 32 gives 33
        // and 2 gives 3.
        part->checkFlags = 1 | checkFlags;
        part->partKind = kind;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        return part;
    }

    static int copiesOf(const NestGroup& group)
    {
        // Counts copies still free, not copies ordered. A candidate that began with 3 and had 2
        // taken adds 1.
        int n = 0;
        for (PartCandidate* c : group.candidateList())
            n += c->copiesLeft;
        return n;
    }

    NestGroupList groups;
};

std::vector<std::string> GroupKeys(const NestGroupList& groups)
{
    // A key reads kind:material/gauge, so 8:1/0 is kind 8, material 1, gauge 0. Comparing the
    // whole vector checks number, content and order of the groups at once.
    std::vector<std::string> keys;
    for (int i = 0; i < groups.count(); ++i) {
        const NestGroup* g = groups.at(i);
        keys.push_back(std::to_string(g->kind) + ":" + std::to_string(g->material) + "/" + std::to_string(g->gauge));
    }
    return keys;
}

} // namespace

TEST_F(NestGroupSortTest, GroupsComeByKindMaterialAndThickestGaugeWithoutEmptyOrRejectedParts)
{
    // STEEL 1.0 is inserted first but expected third, after ALU and STEEL 1.2, so insertion order
    // does not decide. Kind outranks material, which puts the separate part last although its
    // material is 1.
    groupPart(1, 1, 3);                          // STEEL 1.0
    groupPart(2, 0, 0);                          // COPPER, nothing left: no group
    groupPart(1, 0, 2, 0, PartKindSeparate);     // rip-shear STEEL 1.2: kind 8
    groupPart(1, 0, 2);                          // STEEL 1.2
    groupPart(0, 0, 1);                          // ALU
    JobPart* rejected = groupPart(0, 0, 4, 32);  // the checker could make nothing of it
    JobPart* boxed = groupPart(1, 1, 1, 2, PartKindPlain, 50, "BOXED");

    NestSortReport report;
    ASSERT_EQ(SortNestMaterials(groups, job, nullptr, options(), nullptr, &report), 4);
    EXPECT_EQ(GroupKeys(groups), (std::vector<std::string>{"1:0/0", "1:1/0", "1:1/1", "8:1/0"}));
    EXPECT_EQ(copiesOf(*groups.at(0)), 1) << "the rejected part joins no candidate";
    EXPECT_EQ(rejected->remaining, 4);
    EXPECT_EQ(rejected->placed, 0);
    // The first part's 3 copies and the boxed part's 1 meet in this group, as both have material 1
    // and gauge 1.
    EXPECT_EQ(copiesOf(*groups.at(2)), 4) << "the boxed part is nested all the same";
    EXPECT_EQ(report.errors, 1);
    EXPECT_NE(std::string(report.warning.c_str()).find("BOXED"), std::string::npos);
    (void)boxed;

    // One warning box for the whole run.
    static int boxes;
    // The replacement hook captures nothing, so it can reach only variables with static storage.
    // These survive a repeated run in the same process, hence the reset of the counter.
    static std::string shown;
    boxes = 0;
    auto saved = TheFoundationHooks().message;
    TheFoundationHooks().message = [](const char* text, const char*, unsigned) {
        ++boxes;
        shown = text;
        return 1;
    };
    ShowNestSortWarning(report);
    ShowNestSortWarning(NestSortReport());
    // The hook is global, so it is put back before the checks. The empty report in the second call
    // raises no box, which leaves the count at 1.
    TheFoundationHooks().message = saved;
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(shown.find("BOXED"), std::string::npos);
}

TEST_F(NestGroupSortTest, ThinnerPartsRideOnThickerSheetsWithinTheirAllowanceAndGoHomeAfterwards)
{
    JobPart* thick = groupPart(1, 0, 2);
    JobPart* thin = groupPart(1, 1, 3, 0, PartKindPlain, 60);
    JobPart* tooThin = groupPart(1, 1, 5, 0, PartKindPlain, 70);
    // The sheet is 1.2 thick and both thin parts 1.0, a difference of 0.2. An allowance of 0.25
    // covers it and 0.1 does not, so only the first of them may ride along.
    thin->gaugeAddition = 0.25;
    tooThin->gaugeAddition = 0.1;
    ASSERT_EQ(SortNestMaterials(groups, job, nullptr, options(), nullptr, nullptr), 2);
    (void)thick;

    ASSERT_EQ(groups.select(0), 2);
    NestGroup* working = groups.current();
    ASSERT_NE(working, nullptr);
    // A guest from another gauge counts as special: argument 0 leaves it out and finds the thick
    // part alone, argument 1 lets it in.
    EXPECT_EQ(working->countCandidates(0), 1);
    EXPECT_EQ(working->countCandidates(1), 2);
    PartCandidate* rider = working->candidateAt(1);
    ASSERT_EQ(rider->parts.at(0), thin);
    EXPECT_TRUE(rider->quantityFlags & QuantityOtherGauge);

    // Two of the thin parts went on the thick sheet; the third goes home with its group.
    ASSERT_TRUE(rider->takeCopies(2));
    // Closing the working group moves the rider back to the 1.0 group and clears its special
    // state. The copies taken stay taken, so it returns with 1 of its 3, beside the 5 of the part
    // that stayed at home.
    EXPECT_EQ(groups.select(-1), 0);
    EXPECT_EQ(groups.current(), nullptr);
    EXPECT_FALSE(rider->isSpecial());
    EXPECT_EQ(groups.at(1)->countAvailable(false, 1), 2);
    EXPECT_EQ(copiesOf(*groups.at(1)), 1 + 5);
}

TEST_F(NestGroupSortTest, PairsGiveTheirReservedCopiesBackWhenTheGroupIsDismantled)
{
    groupPart(1, 0, 4);
    ASSERT_EQ(SortNestMaterials(groups, job, nullptr, options(), nullptr, nullptr), 1);
    ASSERT_EQ(groups.select(0), 1);
    NestGroup* working = groups.current();
    PartCandidate* base = working->candidateAt(0);
    // The pair is made of the same candidate twice, so one pair uses 2 copies. Reserving takes as
    // many pairs as the 4 copies allow, which is 2, and leaves base with none.
    auto pair = std::make_unique<CompositeCandidate>(*base, 0, CompositeCandidate::KindPair);
    pair->addMember(*base, 0, 12, 0, 0);
    ASSERT_TRUE(pair->reserve());
    // Ownership passes to the group and pair is null afterwards, so the checks that follow go
    // through base and working.
    working->addCandidate(std::move(pair));
    EXPECT_EQ(base->copiesLeft, 0);
    EXPECT_GT(working->smallestPartHeight(0, 1), 0) << "a reserved pair counts";

    // First of two ways to undo a pair: only the derived candidate goes, and the group stays the
    // working one. The reserved copies must return, or the second pair below would find nothing to
    // reserve.
    working->dissolveDerived(nullptr);
    EXPECT_EQ(working->countCandidates(255), 1);
    EXPECT_EQ(base->copiesLeft, 4);

    auto again = std::make_unique<CompositeCandidate>(*base, 0, CompositeCandidate::KindPair);
    again->addMember(*base, 0, 12, 0, 0);
    ASSERT_TRUE(again->reserve());
    working->addCandidate(std::move(again));
    // Second way: closing the group with the pair still in it must release the copies as well, and
    // bring the use count back to 0.
    groups.select(-1);
    EXPECT_EQ(base->copiesLeft, 4);
    EXPECT_EQ(base->useCount, 0);
}

TEST_F(NestGroupSortTest, EqualPartsOfOneItemShareACandidateUnlessUnlimited)
{
    JobPart* a = groupPart(1, 0, 2);
    // Same item, outline, material and gauge as the first part, so both end up in one candidate
    // with 2 + 3 = 5 copies.
    auto* b = new JobPart(a->owner, SquarePart(100), 1, 0, 1, 3, 0);
    b->number = 2;
    b->checkFlags = 1;
    a->owner->parts.insertAt(b);
    // A remaining count of 0 would normally keep a part out; the 1 in the last argument makes it
    // unlimited, so it still gets a candidate, but one of its own.
    auto* endless = new JobPart(a->owner, SquarePart(100), 1, 0, 1, 0, 1);
    endless->number = 3;
    endless->checkFlags = 1;
    a->owner->parts.insertAt(endless);
    ASSERT_EQ(SortNestMaterials(groups, job, nullptr, options(), nullptr, nullptr), 1);
    const NestGroup& group = *groups.at(0);
    ASSERT_EQ(group.countCandidates(255), 2);
    EXPECT_EQ(group.candidateAt(0)->copiesLeft, 5);
    EXPECT_EQ(group.candidateAt(0)->parts.count(), 2);
    EXPECT_EQ(group.countCandidates(0), 1) << "the unlimited part is special";
    EXPECT_EQ(group.requestedStrategyKind(options()), 0);

    // The kind is changed after sorting and no second sort follows, so the group must look at its
    // parts when asked rather than remember an answer.
    a->partKind = 5;
    EXPECT_EQ(group.requestedStrategyKind(options()), 0) << "kind 5 only with its switch";
    options().autoNest.result5Switch = 1;
    EXPECT_EQ(group.requestedStrategyKind(options()), 5);
}

// The sheet size is asked once for each material and gauge and the answer rides with every part of the
// pair; a cancelled part stays out with its counts untouched. The database's ask-sheet-size switch or the
// result-5 switch asks; the sheet source alone (even 1, which asks for each sheet instead) does not.
TEST_F(NestGroupSortTest, TheSheetSizeIsAskedOncePerMaterialAndGaugeAndCancelLeavesThePartOut)
{
    class Answers : public NestSheetSizeQuestion {
    public:
        bool askSheetSize(JobPart& part, const char* title, Size& size) override
        {
            titles.push_back(title);
            // The size comes in as the offer and goes out as the answer through the same
            // reference, so the offer is recorded before it is overwritten.
            offered.push_back(size);
            if (part.material == 2)
                return false;
            // The width depends on the gauge, 700 for gauge 0 and 710 for gauge 1, so an answer
            // stored with the wrong group would show.
            size = Size(700 + 10 * part.gauge, 400);
            return true;
        }
        std::vector<std::string> titles;
        std::vector<Size> offered;
    };
    // A and C both use material 1, gauge 0. Four parts therefore lead to three questions, and this
    // stock size is the offer in the first of them.
    MaterialsOf(*db)->gauge(1, 0)->sheetSizes = {Size(1250, 2500)};
    groupPart(1, 0, 2, 0, PartKindPlain, 100, "A");
    groupPart(1, 1, 3, 0, PartKindPlain, 100, "B");
    groupPart(1, 0, 4, 0, PartKindPlain, 60, "C");
    JobPart* copper = groupPart(2, 0, 5, 0, PartKindPlain, 100, "D");

    struct Case {
        int ask, source, result5;
        bool asks;
    };
    for (const Case& c : {Case{1, 0, 0, true}, Case{0, 1, 0, false}, Case{0, 0, 0, false}, Case{0, 2, 0, false},
                          Case{0, 0, 1, true}}) {
        // All three settings are written in each round, so nothing carries over from the case
        // before.
        GetDatabase().takeoff().nestSortOption = c.ask;
        options().sheetSource = c.source;
        options().autoNest.result5Switch = c.result5;
        Answers answers;
        NestSortReport report;
        // The same list and job serve all five rounds. The count must come out as 3 or 2 each
        // time, so a sort replaces the earlier groups instead of adding to them.
        const int n = SortNestMaterials(groups, job, nullptr, options(), nullptr, &report, &answers);
        const std::string when = "ask " + std::to_string(c.ask) + " source " + std::to_string(c.source) +
                                 " result5 " + std::to_string(c.result5);
        if (!c.asks) {
            EXPECT_TRUE(answers.titles.empty()) << when;
            EXPECT_EQ(n, 3) << when;
            continue;
        }
        ASSERT_EQ(answers.titles.size(), 3u) << when << ": STEEL 1.2, STEEL 1.0, COPPER";
        EXPECT_EQ(report.asked, 3) << when;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // title begins with the dictionary text.
        EXPECT_EQ(answers.titles[0].rfind(DictionaryText(4298), 0), 0u) << answers.titles[0];
        EXPECT_NE(answers.titles[0].find("A"), std::string::npos) << answers.titles[0];
        EXPECT_EQ(answers.offered[0].width(), 1250) << "the gauge's stock size is offered";
        EXPECT_EQ(answers.offered[0].height(), 2500);
        ASSERT_EQ(n, 2) << when << ": the cancelled copper makes no group";
        for (int g = 0; g < n; ++g) {
            const NestGroup& group = *groups.at(g);
            EXPECT_EQ(group.material, 1);
            const Point3 size = group.sheetSizeAsked();
            EXPECT_EQ(size.x, 700 + 10 * group.gauge) << when;
            EXPECT_EQ(size.y, 400) << when;
            for (PartCandidate* candidate : group.candidateList())
                EXPECT_EQ(candidate->sheetSizeAsked.x, size.x) << "C takes A's answer";
        }
        EXPECT_EQ(copper->remaining, 5);
        EXPECT_EQ(copper->placed, 0);
    }
}
