// Pairs and fills: what never pairs, a good pair ending its base's search, and which bases get fills.

#include "nesting/NestGroup.h"
#include "nesting/PairSearch.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Two right triangles turned half a turn against each other make a rectangle: the pair every search finds.
std::unique_ptr<Part> PairTriangle(double w, double h)
{
    return PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(0, h)})});
}

// The members of a composite share no cell (scan lines below and above both covered, as in the sheet check).
bool PairMembersApart(const CompositeCandidate& pair)
{
    std::set<std::pair<int32_t, int32_t>> taken;
    for (const CandidateMember& m : pair.memberList()) {
        const NestRaster* q = m.candidate->quad(m.orientation);
        if (!q)
            return false;
        for (int r = 0; r + 1 < q->rowCount(); ++r) {
            const SpanList* row = q->rowAt(r);
            const SpanList* above = q->rowAt(r + 1);
            if (!row || !above)
                continue;
            for (const CellSpan& s : row->all())
                for (int32_t x = s.start; x < s.end; ++x) {
                    bool covered = false;
                    for (const CellSpan& t : above->all())
                        covered = covered || (t.start <= x && x + 1 <= t.end);
                    if (covered && !taken.insert({m.x + q->originX + x, m.y + q->originY + r}).second)
                        return false;
                }
        }
    }
    return true;
}

class PairSearchTest : public nesttest::StrategyTest {
protected:
    PartCandidate* add(std::unique_ptr<Part> shape, int copies)
    {
        shapes.push_back(std::move(shape));
        PartCandidate* c = group->addCandidate(std::make_unique<PartCandidate>(*shapes.back(), copies, false, 360));
        c->prepare(0, 2.0, Point3(10, 10));
        return c;
    }
    int composites(int32_t kind) const
    {
        int n = 0;
        for (PartCandidate* c : group->candidateList())
            if (c->isComposite() && static_cast<CompositeCandidate*>(c)->kind == kind)
                ++n;
        return n;
    }
    Sheet sheet{0, 0, nesttest::SheetOutline(1000, 500, "S1"), nullptr, nullptr};
};

TEST_F(PairSearchTest, TwoIdenticalRectanglesNeverPair)
{
    add(std::unique_ptr<Part>(MakeRectanglePart(Extent::fromBounds(0, 0, 100, 60), IslandOuter, "CT", 0)), 4);
    PairSearch(*group, chosen(), sheet, 0, -1, NestPassContext());
    EXPECT_EQ(composites(CompositeCandidate::KindPair), 0);
}

// Single copies: never a pair with itself; as the other part only with pair singles on.
TEST_F(PairSearchTest, SingleCopiesPairOnlyWithOthersAndOnlyWithPairSingles)
{
    const struct {
        int copiesA, copiesB;
        int32_t singles;
        int pairs;
    } cases[] = {{1, 0, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 1}, {2, 0, 0, 1}};
    for (const auto& c : cases) {
        freshGroup();
        PartCandidate* a = add(PairTriangle(100, 60), c.copiesA);
        if (c.copiesB > 0)
            add(PairTriangle(100, 60), c.copiesB);
        NestOptions o = chosen();
        o.autoNest.pairSingles = c.singles;
        PairSearch(*group, o, sheet, 0, -1, NestPassContext());
        EXPECT_EQ(composites(CompositeCandidate::KindPair), c.pairs) << c.copiesA << c.copiesB << c.singles;
        EXPECT_EQ(a->availableCopies(), c.copiesA) << "pairs take copies only when placed";
        for (PartCandidate* p : group->candidateList())
            if (p->isComposite())
                EXPECT_TRUE(PairMembersApart(*static_cast<CompositeCandidate*>(p)));
    }
}

// A pair reaching the efficiency ends its base's search: fewer tries than when nothing is good enough.
TEST_F(PairSearchTest, APairReachingTheEfficiencyEndsItsBasesSearch)
{
    int64_t tries[2] = {0, 0};
    const double efficiency[2] = {60, 101};
    for (int k = 0; k < 2; ++k) {
        freshGroup();
        add(PairTriangle(100, 60), 4);
        add(PairTriangle(80, 60), 4);
        NestOptions o = chosen();
        o.autoNest.pairEfficiency = efficiency[k];
        const int64_t before = PairTryCount().load();
        PairSearch(*group, o, sheet, 0, -1, NestPassContext());
        tries[k] = PairTryCount().load() - before;
        EXPECT_GE(composites(CompositeCandidate::KindPair), 1) << k;
    }
    EXPECT_LT(tries[0], tries[1]);
}

// A frame with a hole: filled with a smaller square while its fill ratio is below the efficiency (64 %, not
// 91 %); at most three fills for one base, each starting one candidate further on.
TEST_F(PairSearchTest, BasesBelowTheEfficiencyGetAtMostThreeFills)
{
    const struct {
        double hole, member;
        int fills;
    } cases[] = {{30, 20, 0}, {60, 40, 3}};
    for (const auto& c : cases) {
        freshGroup();
        add(std::unique_ptr<Part>(nesttest::SquarePart(100, c.hole)), 10);
        for (int k = 0; k < 5; ++k)
            add(std::unique_ptr<Part>(nesttest::SquarePart(c.member)), 1);
        FillSearch(*group, chosen(), sheet, NestPassContext());
        EXPECT_EQ(composites(CompositeCandidate::KindFill), c.fills) << c.hole;
    }
}

// Under show-nesting-strips every pair try waits for END; each wait is handed the run's stop flag, so a
// stop asked meanwhile ends it (the waits themselves are checked in NestStrategyTests).
TEST_F(PairSearchTest, PairTryWaitsAreHandedTheStopFlag)
{
    struct StopRecorder : NestKeySource {
        bool endHeld() override { return true; }
        void waitForEnd(const NestStopFlag* stop) override
        {
            ++waits;
            allStopped = allStopped && stop == expected;
        }
        int waits = 0;
        bool allStopped = true;
        const NestStopFlag* expected = nullptr;
    } keys;
    NestStopFlag stop{0};
    keys.expected = &stop;
    add(PairTriangle(100, 60), 4);
    NestPassContext context;
    context.stop = &stop;
    context.keys = &keys;
    NestingSwitches().showStrips = 1;
    PairSearch(*group, chosen(), sheet, 0, -1, context);
    NestingSwitches().showStrips = 0;
    EXPECT_GT(keys.waits, 0);
    EXPECT_TRUE(keys.allStopped);
}

} // namespace
