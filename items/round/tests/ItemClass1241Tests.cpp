// The transition between two rounded-rectangle ends: the outline of its developed pieces keeps the true
// lengths of both sections, the offsets' special values, the pieces, and the checks that keep degenerate
// sections out.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/model/CrossSection.h"
#include "items/model/DimensionRecord.h"
#include "items/round/ItemClass1241.h"
#include "items/round/tests/RoundTestKit.h"

#include <algorithm>
#include <cmath>

namespace itemtest {
namespace {

class RoundedEndsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

double RoundedGirth(const CrossSection& s)
{
    double total = 0;
    for (int i = 0; i + 1 < s.points.count(); ++i)
        total += RoundDistance(*s.points.at(i), *s.points.at(i + 1));
    return total;
}

double RoundedOutlineLength(const Part& part)
{
    double total = 0;
    for (Island* island : RoundIslandsOfKind(part, IslandOuter))
        for (IslandPath* path : island->paths)
            for (PathElement* element : path->elements)
                total += element->length();
    return total;
}

// Sharp, rounded, flat-oval and round ends (a radius beyond half the smaller side rounds it whole): one
// piece's outline is both sections' girths (each within the chord error of 2 (W + D) - 8 r + 2 pi r) and the
// seam twice, every length the 3D one within the fitting of the finished part.
TEST_F(RoundedEndsTest, OnePieceKeepsBothGirths)
{
    const struct {
        double w1, d1, r1, w2, d2, r2;
    } cases[] = {{600, 400, 400, 400, 400, 400}, {600, 400, 0, 400, 300, 0}, {600, 400, 100, 400, 400, 200},
                 {500, 300, 150, 300, 300, 150}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1241>(owner, 1);
        const double values[] = {c.w1, c.d1, c.r1, c.w2, c.d2, c.r2};
        for (int i = 0; i < 6; ++i)
            item->parameter(i)->value = values[i];
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        const CrossSection a = item->firstSection(item->segments), b = item->secondSection(item->segments);
        const double girthA = RoundedGirth(a), girthB = RoundedGirth(b);
        const double seam = RoundDistance(*a.points.at(0), *b.points.at(0));
        const double found = RoundedOutlineLength(*item->parts.at(0));
        EXPECT_NEAR(found, girthA + girthB + 2 * seam, 1e-6 * found) << c.w1 << " " << c.r1;
        auto closedForm = [](double w, double d, double r) {
            r = std::min(r, std::min(w, d) / 2);
            return 2 * (w + d) - 8 * r + 2 * Pi * r;
        };
        EXPECT_NEAR(girthA, closedForm(c.w1, c.d1, c.r1), 2e-3 * girthA) << c.w1 << " " << c.r1;
        EXPECT_NEAR(girthB, closedForm(c.w2, c.d2, c.r2), 2e-3 * girthB) << c.w2 << " " << c.r2;
    }
}

// The offsets' special values: flush (W1 - W2), none, centred; and the pieces: option 0 at 1 and 2 gives two
// and four, any other value one.
TEST_F(RoundedEndsTest, OffsetsAndPieces)
{
    const struct {
        double value;
        double o1;
    } offsets[] = {{1000000, 200}, {1000001, 0}, {1000002, 100}, {75, 75}};
    for (const auto& o : offsets) {
        auto item = MakeRoundItem<ItemClass1241>(owner, 1);
        item->parameter(9)->value = o.value;
        item->parameter(10)->value = o.value;
        item->readDimensions();
        EXPECT_EQ(item->o1, o.o1) << o.value;
        EXPECT_EQ(item->o2, o.value == 75 ? 75 : 0) << o.value;
    }
    const struct {
        double option;
        int parts;
    } pieces[] = {{0, 1}, {1, 2}, {2, 4}, {5, 1}};
    for (const auto& p : pieces) {
        auto item = MakeRoundItem<ItemClass1241>(owner, 1);
        item->option(0)->value = p.option;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), p.parts) << p.option;
    }
}

// A dimension record fills the sizes, the length and the angles in its own order, and its first option value
// the pieces unless the pattern is 34; a new object that has no option yet takes none.
TEST_F(RoundedEndsTest, DimensionRecordFillsTheEnds)
{
    DimensionRecord record;
    std::fill(record.dimensions, record.dimensions + DimensionRecord::DimensionCount, SpecialValueBase);
    std::fill(record.options, record.options + DimensionRecord::OptionCount, SpecialValueBase);
    const struct {
        int dimension, parameter;
        double value;
    } rows[] = {{1, 0, 800}, {2, 1, 500}, {3, 2, 50}, {5, 3, 450}, {6, 7, 75}, {7, 4, 350}, {8, 5, 25},
                {9, 6, 900}, {17, 8, 80}};
    for (const auto& row : rows)
        record.dimensions[row.dimension - 1] = row.value;
    record.options[0] = 2;
    for (int pattern : {1, 34}) {
        auto item = MakeRoundItem<ItemClass1241>(owner, pattern);
        EXPECT_EQ(item->takeDimensionRecord(record), 1);
        for (const auto& row : rows)
            EXPECT_EQ(item->parameterValue(row.parameter), row.value) << pattern << " " << row.parameter;
        EXPECT_EQ(item->optionValue(0), pattern == 34 ? 0 : 2) << pattern;
    }
    ItemClass1241 fresh(1);
    fresh.setOwner(&owner);
    EXPECT_EQ(fresh.takeDimensionRecord(record), 1);
    ASSERT_NE(fresh.option(0), nullptr);
    EXPECT_EQ(fresh.optionValue(0), 0);
}

// Widths, depths and the length below the unit scale and negative corner radii are refused by their index.
TEST_F(RoundedEndsTest, DegenerateSectionsAreRefused)
{
    const struct {
        int index;
        double value;
        int answer;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 3}, {4, 0, 4}, {6, 0, 6}, {2, -1, 2}, {5, -1, 5}, {2, 0, DimensionsValid}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1241>(owner, 1);
        item->parameter(c.index)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.index << " " << c.value;
    }
}

} // namespace
} // namespace itemtest
