// The round main with a shoe branch: the limits of its dimensions, the branch pieces' true lengths (every
// outline path as long as the ring or rung it was developed from, the pieces' shared edges of one length,
// the branch end's girth pi d), the cheek plates, the main's pieces and the main alone.

#include "items/branches/ItemClass1334.h"
#include "items/branches/tests/BranchTestKit.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/components/RunWrap.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

using itemtest::BranchItemTest;

namespace {

constexpr double Pi1334 = 3.14159265358979323846;

class ShoeBranchTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1334> shoe(std::initializer_list<std::pair<int, double>> values = {})
    {
        auto item = makeBranchItem<ItemClass1334>(1);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
};

const Island* Outline1334(const Part* part)
{
    for (int i = 0; i < part->islandCount(); ++i)
        if (part->island(i)->kind == IslandOuter)
            return part->island(i);
    return nullptr;
}

double RingLength1334(const CrossSection& s, int from, int to)
{
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += s.pointAt(i).distanceTo(s.pointAt(i + 1));
    return sum;
}

} // namespace

TEST_F(ShoeBranchTest, DimensionLimits)
{
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        // The heel's angle within 5 to 85 (a long main keeps a shallow heel's opening on it).
        {{{ItemClass1334::HeelAngle, 5}, {ItemClass1334::MainLength, 4000}, {ItemClass1334::BranchPosition, 3500}},
         DimensionsValid},
        {{{ItemClass1334::HeelAngle, 85}}, DimensionsValid},
        {{{ItemClass1334::HeelAngle, 4}, {ItemClass1334::MainLength, 4000}, {ItemClass1334::BranchPosition, 3500}},
         ItemClass1334::HeelAngle},
        {{{ItemClass1334::HeelAngle, 86}}, ItemClass1334::HeelAngle},
        // Wider than the main.
        {{{ItemClass1334::BranchDiameter, 700}}, ItemClass1334::BranchDiameter},
        // The opening off either end of the main.
        {{{ItemClass1334::BranchPosition, 1100}}, ItemClass1334::BranchPosition},
        {{{ItemClass1334::BranchPosition, 300}}, ItemClass1334::BranchPosition},
        {{{ItemClass1334::MainDiameter, 0}}, ItemClass1334::MainDiameter},
        {{{ItemClass1334::BranchExtension, -1}}, ItemClass1334::BranchExtension},
        // A heel that turns below the main's top has no mitre above it.
        {{{ItemClass1334::HeelLength, 400}}, ItemClass1334::HeelLength},
        {{{ItemClass1334::HeelLength, 480}}, ItemClass1334::HeelLength},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1334>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << (c.values.empty() ? -1 : c.values[0].first);
        if (c.answer != DimensionsValid) {
            item->developFlatPattern();
            EXPECT_EQ(item->parts.count(), 0);
        }
    }
}

// Every outline path of the three branch pieces is as long as what it was developed from, and the pieces'
// shared edges agree: the rolled shoe closes.
TEST_F(ShoeBranchTest, BranchPiecesKeepTheirTrueLengths)
{
    struct Case {
        double d, l, a, k;
    } cases[] = {{400, 400, 45, 150}, {200, 600, 20, 50}, {580, 300, 80, 100}};
    for (const Case& c : cases) {
        auto item = shoe({{ItemClass1334::BranchDiameter, c.d},
                          {ItemClass1334::BranchLength, c.l},
                          {ItemClass1334::HeelAngle, c.a},
                          {ItemClass1334::HeelLength, c.k},
                          {ItemClass1334::MainLength, 3000},
                          {ItemClass1334::BranchPosition, 2000}});
        item->optionValue(ItemClass1334::MainPieces) = 0;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.a;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 5) << c.a;
        const int n = Item::roundUpToMultiple(1, item->diameterRowValue(item->d));
        const int h = (n + 8) / 2;
        const ItemClass1334::Sections s = item->sections(n);
        const double tol = 1e-6 * item->Dm;
        struct Piece {
            const CrossSection *a, *b;
            int from, to;
            int tags[4];
        } pieces[] = {{&s.J, &s.L, h, n + 8, {ToolingSeam, ToolingConnector, ToolingSeam, ToolingNone}},
                      {&s.J, &s.K, 0, h, {ToolingSeam, ToolingConnector, ToolingSeam, ToolingSeam}},
                      {&s.K, &s.M, 0, h, {ToolingSeam, ToolingSeam, ToolingSeam, ToolingNone}}};
        double rings[3][2] = {};
        for (int p = 0; p < 3; ++p) {
            const Piece& q = pieces[p];
            const Island* outline = Outline1334(item->parts.at(p));
            ASSERT_TRUE(outline);
            ASSERT_EQ(outline->pathCount(), 4);
            rings[p][0] = RingLength1334(*q.a, q.from, q.to);
            rings[p][1] = RingLength1334(*q.b, q.from, q.to);
            const double expected[4] = {q.a->pointAt(q.from).distanceTo(q.b->pointAt(q.from)), rings[p][0],
                                        q.a->pointAt(q.to).distanceTo(q.b->pointAt(q.to)), rings[p][1]};
            for (int e = 0; e < 4; ++e) {
                EXPECT_NEAR(outline->path(e)->length(), expected[e], tol) << c.a << " piece " << p << " path " << e;
                EXPECT_EQ(outline->path(e)->toolingMode, q.tags[e]) << c.a << " piece " << p << " path " << e;
            }
        }
        // The branch end: the front's and the upper heel's rings together are its girth.
        const double chord = n * item->d * std::sin(Pi1334 / n);
        EXPECT_NEAR(rings[0][0] + rings[1][0], chord, tol) << c.a;
        EXPECT_LT(Pi1334 * item->d - chord, 2e-3 * Pi1334 * item->d);
        // The mitre is one seam on both heel pieces.
        EXPECT_NEAR(rings[1][1], rings[2][0], tol);
        // The front's rung reaches the main; the upper heel's and the cheek's together make it up.
        const double front = Outline1334(item->parts.at(0))->path(0)->length();
        EXPECT_NEAR(front, item->h0, tol);
        const double upper = Outline1334(item->parts.at(1))->path(0)->length();
        const Island* cheek = Outline1334(item->parts.at(3));
        ASSERT_EQ(cheek->pathCount(), 3);
        EXPECT_NEAR(upper + cheek->path(0)->length(), item->h0, tol) << c.a;
        // The cheek's slope is the lower heel's rung, its foot on the main the heel's run across it.
        EXPECT_NEAR(cheek->path(2)->length(), Outline1334(item->parts.at(2))->path(0)->length(), tol) << c.a;
        EXPECT_NEAR(cheek->path(1)->length(), item->t * std::cos(c.a * Pi1334 / 180) / std::sin(c.a * Pi1334 / 180),
                    tol);
    }
}

TEST_F(ShoeBranchTest, MainPiecesAndTheMainAlone)
{
    struct Case {
        int mainPieces, branchPieces;
        double seams[4];
        int parts;
    } cases[] = {
        {1, 0, {0, 180, 270, 90}, 6},
        {0, 0, {0, 180, 270, 90}, 5},
        {3, 0, {0, 180, 270, 90}, 8},
        {4, 0, {0, 180, 270, 90}, 9},
        {4, 0, {0, 180, 180, 90}, 8},   // equal angles make one seam
        {2, 1, {0, 180, 270, 90}, 2},   // the branch not developed: the main only
        {0, 1, {0, 180, 270, 90}, 0},
    };
    for (const Case& c : cases) {
        auto item = shoe();
        item->optionValue(ItemClass1334::MainPieces) = c.mainPieces;
        item->optionValue(ItemClass1334::BranchPieces) = c.branchPieces;
        for (int i = 0; i < 4; ++i)
            item->optionValue(ItemClass1334::FirstSeam + i) = c.seams[i];
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), c.parts) << c.mainPieces << " " << c.branchPieces;
    }
    // The main's blank: its girth by its length, less the opening.
    auto item = shoe();
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 6);
    const Part* blank = item->parts.at(5);
    const Island* outline = Outline1334(blank);
    ASSERT_TRUE(outline);
    EXPECT_GE(blank->islandCount(), 2) << "the opening is cut in";
    EXPECT_EQ(item->length(), 1200);
}

TEST_F(ShoeBranchTest, TheModelClosesRoundTheBranch)
{
    auto item = shoe();
    item->buildModel(0, 1);
    ASSERT_TRUE(item->model);
    EXPECT_GT(item->model->faces.count(), 0);
    auto refused = shoe({{ItemClass1334::HeelAngle, 90}});
    refused->buildModel(0, 1);
    EXPECT_EQ(refused->model ? refused->model->faces.count() : 0, 0);
}
