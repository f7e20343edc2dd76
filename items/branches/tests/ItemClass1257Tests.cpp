// The reducing cone with a round branch in one piece: one part whose outline is eight tagged paths, each as
// long as the rings it was developed from (end 1's and end 2's circles, the branch end's two halves, the
// four rungs up the branch's sides), the outline closed; refusals; the dimension record and the length.

#include "items/branches/ItemClass1257.h"
#include "items/branches/tests/BranchTestKit.h"
#include "database/tests/DatabaseTestKit.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

using itemtest::BranchItemTest;

namespace {

class ConeBranchTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1257> cone(std::initializer_list<std::pair<int, double>> values = {})
    {
        auto item = makeBranchItem<ItemClass1257>(1);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
};

double Ring1257(const CrossSection& s, int from, int to)
{
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += s.pointAt(i).distanceTo(s.pointAt(i + 1));
    return sum;
}

// One part of one outline of eight tagged paths, each as long as the rings in 3D it was drawn from.
void ExpectEightTruePaths(ItemClass1257* item)
{
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 1);
    const Part* part = item->parts.at(0);
    Island* outline = nullptr;
    for (int i = 0; i < part->islandCount(); ++i)
        if (part->island(i)->kind == IslandOuter)
            outline = part->island(i);
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->pathCount(), 8);
    const int N = item->developmentSegments();
    const int k = N / 4, m = N / 2 + 4;
    const ItemClass1257::Rings r = item->rings(N);
    const double tol = 1e-6 * item->D1;
    // End 1's circle: the cone's arc and the foot's arc-1 points beside the strip's edges; end 2's alike.
    const double end1 = Ring1257(r.cone1, 0, N) + Ring1257(r.foot, 0, k + 1) + Ring1257(r.foot, m + k + 3, N + 8);
    const double end2 = Ring1257(r.cone2, 0, N) + Ring1257(r.foot, m, m + k + 1) + Ring1257(r.foot, k + 3, m);
    const double expected[8] = {end1,
                                r.foot.pointAt(N + 8).distanceTo(r.end.pointAt(N + 8)),
                                Ring1257(r.end, m, N + 8),
                                r.foot.pointAt(m).distanceTo(r.end.pointAt(m)),
                                end2,
                                r.foot.pointAt(m).distanceTo(r.end.pointAt(m)),
                                Ring1257(r.end, 0, m),
                                r.foot.pointAt(0).distanceTo(r.end.pointAt(0))};
    const int tags[8] = {ToolingConnector, ToolingSeam, ToolingConnector, ToolingSeam,
                         ToolingConnector, ToolingSeam, ToolingConnector, ToolingSeam};
    for (int p = 0; p < 8; ++p) {
        EXPECT_NEAR(outline->path(p)->length(), expected[p], tol) << "path " << p;
        EXPECT_EQ(outline->path(p)->toolingMode, tags[p]) << "path " << p;
    }
    // The branch end's girth: its two halves together, pi d less the chord error.
    const double girth = expected[2] + expected[6];
    EXPECT_NEAR(girth, N * item->d * std::sin(Pi / N), tol);
    EXPECT_TRUE(outline->isClosed());
}

} // namespace

TEST_F(ConeBranchTest, OnePartOfEightPathsOfTheirTrueLengths)
{
    using C = ItemClass1257;
    struct Case {
        std::vector<std::pair<int, double>> values;
    } cases[] = {
        {{}},
        // Concentric: side offsets of (D1 - D2) / 2.
        {{{C::SideOffset1, 100}, {C::SideOffset2, 100}}},
        // A branch off the middle, a steep cone, a tall branch.
        {{{C::BranchOffset, 60}, {C::BranchDiameter, 250}, {C::EndDiameter2, 200}, {C::BranchLength, 700}}},
        // A straight main.
        {{{C::EndDiameter2, 600}, {C::SideOffset1, 0}, {C::SideOffset2, 0}, {C::BranchDiameter, 300}}},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1257>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        ExpectEightTruePaths(item.get());
    }
    // A diameter table's count not divisible by 4 is raised to one that is: the foot's fixed places at its
    // quarters would overlap and drop points (end 2's circle came out short by a sixth).
    DatabaseTableType fifty;
    fifty.segmentsForDiameter = [](const Persistent&, double) { return 50; };
    dbtest::TestTableRegistration<MemberDiameters> registration("Diameter.BRX", fifty);
    Database withTable;
    SetCurrentDatabase(&withTable);
    struct Restore1257 {
        Database* previous;
        ~Restore1257() { SetCurrentDatabase(previous); }
    } restore{db};
    auto item = makeBranchItem<ItemClass1257>(1);
    ASSERT_EQ(item->diameterRowValue(600), 50);
    item->readDimensions();
    EXPECT_EQ(item->developmentSegments(), 52);
    ExpectEightTruePaths(item.get());
}

TEST_F(ConeBranchTest, RefusalsBuildNothing)
{
    using C = ItemClass1257;
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{{C::EndDiameter1, 0}}, C::EndDiameter1},
        {{{C::ConeLength, 0.5}}, C::ConeLength},
        {{{C::Extension1, -1}}, C::Extension1},
        {{{C::BranchLength, 250}}, C::BranchLength},   // its end inside the cone
        {{{C::BranchDiameter, 0}}, C::BranchDiameter},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1257>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.answer;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 0);
        item->buildModel(0, 1);
        EXPECT_EQ(item->model ? item->model->faces.count() : 0, 0);
    }
}

TEST_F(ConeBranchTest, TheRecordAndTheLength)
{
    auto item = cone({{ItemClass1257::ConeLength, 900}});
    EXPECT_EQ(item->length(), 900);
    // Record dimensions by place into the parameters, record options 1 to 3 into the allowance modes.
    DimensionRecord record;
    for (int i = 1; i <= DimensionRecord::DimensionCount; ++i)
        record.dimensions[i - 1] = 1000 + i;
    record.further[0] = 2;
    record.further[1] = 1;
    record.further[2] = 2;
    auto filled = cone();
    EXPECT_EQ(filled->takeDimensionRecord(record), 1);
    const int map[][2] = {{1, 0}, {2, 1}, {3, 7}, {5, 2}, {8, 8}, {9, 3}, {10, 4}, {11, 9}, {17, 5}, {18, 6}, {19, 10}};
    for (const auto& m : map)
        EXPECT_EQ(filled->parameterValue(m[1]), 1000 + m[0]) << m[1];
    EXPECT_EQ(filled->optionValue(ItemClass1257::Allowance1), 2);
    EXPECT_EQ(filled->optionValue(ItemClass1257::Allowance2), 1);
    EXPECT_EQ(filled->optionValue(ItemClass1257::BranchAllowance), 2);
    auto valid = cone();
    valid->buildModel(0, 1);
    ASSERT_TRUE(valid->model);
    EXPECT_GT(valid->model->faces.count(), 0);
}
