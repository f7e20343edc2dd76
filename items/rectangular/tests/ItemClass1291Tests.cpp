// The double rectangular transition: the heel rules of one radius for all heels, the offsets handed to the
// two transitions, the notches at the joint of the middle straight, the refusals that name a heel, and the
// four walls closed.

#include "geometry/NotchElement.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/rectangular/ItemClass1291.h"
#include "items/rectangular/tests/RectangularTestKit.h"

namespace itemtest {
namespace {

class DoubleTransitionTest : public RectangularItemTest {};

TEST_F(DoubleTransitionTest, OneRadiusForAllHeels)
{
    auto one = make<ItemClass1291>(1, {{15, 120}}, {{6, 1}});
    one->readDimensions();
    EXPECT_EQ(one->parameter(15)->label, 1385);
    for (int n = 16; n <= 18; ++n) {
        EXPECT_EQ(one->parameter(n)->state, ParameterCalculated) << n;
        EXPECT_EQ(one->parameterValue(n), 120) << n;
    }
    for (const RectangularRadiusOffset* t : {one->t1.get(), one->t2.get()}) {
        EXPECT_EQ(t->equalRadius, 1);
        EXPECT_EQ(t->givenRadius[0], 120);
        EXPECT_EQ(t->givenRadius[1], 120);
    }
    // One radius "not given" becomes 0; back to a radius each, the heels are inputs again and 15 computes.
    auto notGiven = make<ItemClass1291>(1, {{15, 1000000}}, {{6, 1}});
    notGiven->readDimensions();
    EXPECT_EQ(notGiven->parameterValue(15), 0);
    notGiven->option(6)->value = 0;
    notGiven->parameter(15)->value = 1000000;
    notGiven->readDimensions();
    EXPECT_EQ(notGiven->parameter(15)->label, 3400);
    EXPECT_EQ(notGiven->parameter(16)->state, 0);
    EXPECT_EQ(notGiven->t1->givenRadius[0], -1);
    EXPECT_EQ(notGiven->parameterValueOrFallback(15), notGiven->t1->walls[0].heel);
}

// D1 400, Dm 200, D2 200: T1's depth offset v measured four ways, T2's by its default (from the far side).
TEST_F(DoubleTransitionTest, OffsetsHandedToTheTransitions)
{
    const struct {
        int measure;
        double v, handed;
    } cases[] = {{3, 50, -50}, {0, 50, 250}, {1, 50, 150}, {2, 50, 450}};
    for (const auto& c : cases) {
        auto item = make<ItemClass1291>(1, {{12, c.v}}, {{4, c.measure}});
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->t1->depthOffset, c.handed) << c.measure;
        EXPECT_DOUBLE_EQ(item->t2->depthOffset, 100);
        EXPECT_DOUBLE_EQ(item->t1->walls[0].offset, 400 + 300 - 300);
        EXPECT_DOUBLE_EQ(item->t1->offsetB, 300);
        EXPECT_DOUBLE_EQ(item->t2->walls[0].offset, -300);
        EXPECT_DOUBLE_EQ(item->t2->offsetB, -300);
        // Each transition takes half the middle straight.
        EXPECT_DOUBLE_EQ(item->t1->length, 800 + 400);
        EXPECT_DOUBLE_EQ(item->t2->collar1, 400);
    }
}

int NotchesOf(Part* part)
{
    int n = 0;
    for (Island* island : part->islands)
        for (int p = 0; p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                if (island->path(p)->element(e)->kind == KindNotch)
                    ++n;
    return n;
}

// Without a middle straight the side walls lose the notch of its collars, the top and bottom walls keep
// both of theirs; every wall is closed and titled.
TEST_F(DoubleTransitionTest, NotchesAtTheJoint)
{
    int counts[2][4] = {};
    for (int k = 0; k < 2; ++k) {
        auto item = make<ItemClass1291>(1, {{8, k ? 0.0 : 800.0}}, {{0, 10}, {1, 10}});
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << k;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 4);
        EXPECT_TRUE(AllIslandsClosed(*item));
        for (int p = 0; p < 4; ++p)
            counts[k][p] = NotchesOf(item->parts.at(p));
    }
    EXPECT_EQ(counts[1][0], counts[0][0]);
    EXPECT_EQ(counts[1][1], counts[0][1]);
    EXPECT_GE(counts[0][0], 4);   // two at the joint, on both sides
    EXPECT_EQ(counts[1][2], counts[0][2] - 2);   // one on each long side
    EXPECT_EQ(counts[1][3], counts[0][3] - 2);
}

TEST_F(DoubleTransitionTest, RefusalsNameTheHeel)
{
    const struct {
        int index;
        double value;
        int oneRadius, answer;
    } cases[] = {{15, -5, 0, 15}, {16, -5, 0, 16}, {17, -5, 0, 17}, {18, -5, 0, 18},
                 {15, -5, 1, 15}, {0, 10, 0, 0},   {4, 0, 0, 4},    {15, 20, 0, DimensionsValid}};
    for (const auto& c : cases) {
        auto item = make<ItemClass1291>(1, {{c.index, c.value}}, {{6, c.oneRadius}});
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.index << " " << c.value << " " << c.oneRadius;
    }
}

} // namespace
} // namespace itemtest

namespace itemtest {
namespace {

// The first parameter set is the current one: a record reads back with its nineteen dimensions and seven
// options, the heels' special values and the notch sizes made optional.
TEST_F(DoubleTransitionTest, RecordReadsBackAsTheFirstSet)
{
    auto item = make<ItemClass1291>(1, {{16, 1000000}});
    auto read = ReadBackAs<ItemClass1291>(*item, "1291-version-1.bin");
    ASSERT_NE(read, nullptr);
    read->setOwner(&owner);
    read->ensureCalculated();
    EXPECT_EQ(read->parameterSetVersion, 1);
    EXPECT_EQ(read->parameters.count(), 19);
    EXPECT_EQ(read->options.count(), 7);
    EXPECT_EQ(read->parameterSpecialIndex(16), 0);
    EXPECT_EQ(read->optionValue(0), 1000000);
    EXPECT_EQ(read->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
