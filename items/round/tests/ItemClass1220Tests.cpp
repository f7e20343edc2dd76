// The rectangular-to-round transition: the offsets' special values and measures, where the pieces are cut
// and what they are called, the folds of the rectangle's sides on each piece, length or side angle given,
// the ONorm quantities, and the sizes that cannot be built.

#include "foundation/Archive.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PartBend.h"
#include "items/model/CrossSection.h"
#include "items/round/ItemClass1220.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace itemtest {
namespace {

class RectToRoundTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

TEST_F(RectToRoundTest, EmptyObjectAndCentredVariant)
{
    ItemClass1220 empty(0);
    EXPECT_EQ(empty.parameters.count(), 0);
    EXPECT_EQ(empty.options.count(), 0);

    // Pattern 29 centres the round end both ways: o1 = (S - C) / 2, o2 = (D - d) / 2.
    auto item = MakeRoundItem<ItemClass1220>(owner, 29);
    EXPECT_EQ(item->parameter(5)->value, 1000002);
    EXPECT_EQ(item->parameter(6)->value, 1000002);
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->o1, (600 - 250) / 2.0);
    EXPECT_DOUBLE_EQ(item->o2, (400 - 250) / 2.0);
    EXPECT_DOUBLE_EQ(item->o3, item->o1);
    EXPECT_DOUBLE_EQ(item->o4, item->o2);
    EXPECT_EQ(item->parameterSetVersion, 10);
    EXPECT_EQ(item->options.count(), 20);
    EXPECT_EQ(item->parameters.count(), 14);
}

TEST_F(RectToRoundTest, OffsetsBySpecialValueAndMeasure)
{
    // W 600, D 400, d 250: S - C = 350, D - d = 150.
    const struct {
        double value;
        int measure;
        double o1, o2;
    } cases[] = {{1000000, 0, 350, 150}, {1000001, 0, 0, 0},    {1000002, 0, 175, 75}, {80, 0, 80, 80},
                 {80, 1, -80, -80},      {80, 2, 270, 230},     {80, 3, 430, 70}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1220>(owner, 1);
        item->parameter(5)->value = item->parameter(6)->value = c.value;
        item->option(18)->value = item->option(19)->value = c.measure;
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->o1, c.o1) << c.value << " " << c.measure;
        EXPECT_DOUBLE_EQ(item->o2, c.o2) << c.value << " " << c.measure;
        EXPECT_NEAR(item->o1 + item->o3 + 250, 600, 1e-9);
        EXPECT_NEAR(item->o2 + item->o4 + 250, 400, 1e-9);
    }
}

// With n = 48 segments, N = 56 outline points.
TEST_F(RectToRoundTest, SeamsTitlesAndPieces)
{
    const struct {
        int q0, q14;
        double w, d;
        std::vector<int32_t> seams, titles;
    } cases[] = {
        {0, 0, 600, 400, {0, 28}, {1189, 1191}},
        {0, 1, 600, 400, {14, 42}, {1353, 1352}},
        {0, 4, 600, 400, {7, 35}, {1529, 1530}},
        {1, 0, 600, 400, {14, 28, 42, 0}, {1529, 1531, 1530, 1532}},
        {1, 4, 600, 400, {7, 21, 35, 49}, {1189, 1353, 1191, 1352}},
        {2, 2, 600, 400, {14}, {}},
        {2, 2, 300, 400, {0}, {}},
        {2, 3, 600, 400, {0}, {}},
        {2, 3, 300, 400, {14}, {}},
        {3, 0, 600, 400, {13, 15, 27, 29, 41, 43, 55, 1}, {}},
    };
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1220>(owner, 1);
        item->option(0)->value = c.q0;
        item->option(14)->value = c.q14;
        item->parameter(0)->value = c.w;
        item->readDimensions();
        const std::vector<int32_t> seams = item->seamIndexes(48);
        EXPECT_EQ(seams, c.seams) << c.q0 << " " << c.q14 << " " << c.w;
        EXPECT_EQ(item->pieceTitles(48, seams), c.titles) << c.q0 << " " << c.q14;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), int(c.seams.size())) << c.q0 << " " << c.q14;
    }
}

// Two pieces fold three sides each, four pieces two; one and eight pieces none. Each fold stands at -o of its
// side with the side's angle atan(-o / H).
TEST_F(RectToRoundTest, FoldRecordsOfTheSides)
{
    const struct {
        int q0;
        std::vector<std::vector<int>> sides;
    } cases[] = {{0, {{4, 1, 2}, {2, 3, 4}}}, {1, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}}, {2, {{}}},
                 {3, {{}, {}, {}, {}, {}, {}, {}, {}}}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1220>(owner, 1);
        item->option(0)->value = c.q0;
        item->parameter(5)->value = 120;
        item->parameter(6)->value = 40;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), int(c.sides.size())) << c.q0;
        const double offsets[] = {item->o1, item->o2, item->o3, item->o4};
        for (int p = 0; p < item->parts.count(); ++p) {
            const PartBendList* bends = item->parts.at(p)->bends;
            const std::vector<int>& want = c.sides[p];
            ASSERT_EQ(bends ? bends->count() : 0, int(want.size())) << c.q0 << " part " << p;
            for (int k = 0; k < int(want.size()); ++k) {
                const PartBend* bend = bends->bends.at(k);
                const double o = offsets[want[k] - 1];
                EXPECT_DOUBLE_EQ(bend->offset, -o);
                EXPECT_NEAR(bend->angle, std::atan2(-o, item->H) * 180 / Pi, 1e-9);
                EXPECT_EQ(bend->number, 2);
            }
        }
    }
}

// Pattern 8 takes the length or the side angle: given the angle, L = w / tan a + E1 is listed; given the
// length, the steepest side's angle. A side angle of 0 or 90 gives no finite length and is refused.
TEST_F(RectToRoundTest, LengthOrSideAngle)
{
    auto item = MakeRoundItem<ItemClass1220>(owner, 8);
    item->parameter(5)->value = 120;
    item->parameter(6)->value = 40;
    item->option(17)->value = 1;
    item->parameter(13)->value = 30;
    item->readDimensions();
    // w = max(|120|, |600 - 120 - 250|, |40|, |400 - 40 - 250|) = 230.
    EXPECT_NEAR(item->L, 230 / std::tan(Pi / 6) + 50, 1e-9);
    EXPECT_EQ(item->parameter(3)->state, ParameterSecondary);
    EXPECT_NEAR(item->parameter(3)->value, item->L, 1e-9);
    for (double bad : {0.0, 90.0, -10.0}) {
        item->parameter(13)->value = bad;
        EXPECT_EQ(item->checkDimensions(0), 13) << bad;
    }
    item->option(17)->value = 0;
    item->parameter(3)->value = 480;
    item->readDimensions();
    EXPECT_EQ(item->parameter(13)->state, ParameterSecondary);
    EXPECT_NEAR(item->parameter(13)->value, std::atan2(230, 430) * 180 / Pi, 0.01);
}

// The surface counts the round perimeter when W + D < pi d / 2, else the rectangle's, over the slant of the
// larger offset; the second quantity never falls below 1e6.
TEST_F(RectToRoundTest, OnormQuantities)
{
    const struct {
        double w, d, l, perimeter;
    } cases[] = {{200, 100, 2000, Pi * 250}, {600, 400, 600, 2000}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1220>(owner, 450);
        EXPECT_EQ(item->onormCode, 50);
        EXPECT_EQ(item->parameter(5)->value, 1000002);
        item->parameter(0)->value = c.w;
        item->parameter(1)->value = c.d;
        item->parameter(3)->value = c.l;
        item->readDimensions();
        const double s = std::fabs(item->o1) >= std::fabs(item->o4) ? -item->o1 : -item->o4;
        EXPECT_NEAR(item->onormDerivedValue(), std::sqrt(c.l * c.l + s * s) * c.perimeter, 1e-6) << c.w;
        EXPECT_GE(item->onormSecondDerivedValue(), 1000000);
    }
    EXPECT_STREQ(MakeRoundItem<ItemClass1220>(owner, 254)->onormShortName(), "UR");
}

// A body of no length and a negative corner radius (other than -1, half the smaller side) are refused; a
// radius beyond half the smaller side is taken as half.
TEST_F(RectToRoundTest, SizesThatCannotBeBuilt)
{
    const struct {
        int index;
        double value;
        int answer;
    } cases[] = {{0, 0, 0},  {2, 0, 2}, {3, 50, 3}, {3, 40, 3}, {7, -1, 7},
                 {12, -5, 12}, {12, -1, DimensionsValid}, {12, 900, DimensionsValid}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1220>(owner, 1);
        item->parameter(c.index)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.index << " " << c.value;
    }
    auto item = MakeRoundItem<ItemClass1220>(owner, 1);
    item->parameter(12)->value = 900;
    item->readDimensions();
    EXPECT_EQ(item->cornerRadius, 200);
}

// A record of the first parameter set (nine dimensions, fourteen options) upgrades to the current one: the
// side dimensions and options appended, the labels of the angle and the extensions changed, the options
// kept only for their place hidden.
TEST_F(RectToRoundTest, FirstSetRecordUpgrades)
{
    const std::string path = std::string(BINARY_DIR) + "/items/round/1220-version-1.bin";
    {
        ItemClass1220 first(1);
        ASSERT_EQ(first.parameterSetVersion, 1);
        ASSERT_EQ(first.parameters.count(), 9);
        ASSERT_EQ(first.options.count(), 14);
        first.parameter(3)->value = 750;
        Archive archive(path.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(&first), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    Archive archive(path.c_str(), ArchiveRead);
    std::unique_ptr<Item> item(archive.readObjectAs<Item>());
    ASSERT_FALSE(archive.failed());
    ASSERT_NE(dynamic_cast<ItemClass1220*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, 10);
    EXPECT_EQ(item->parameters.count(), 14);
    EXPECT_EQ(item->options.count(), 20);
    EXPECT_EQ(item->parameterValue(3), 750);
    EXPECT_EQ(item->parameter(4)->label, 3389);
    EXPECT_EQ(item->parameter(7)->label, 1047);
    EXPECT_EQ(item->parameter(8)->label, 1380);
    for (int k : {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13})
        EXPECT_FALSE(item->isOptionActive(k)) << k;
    item.reset();
    std::remove(path.c_str());
}

// One piece seamed at 0: its outline runs the rectangle's girth (2 (W + D) - 8 r + 2 pi r with corners of
// radius r, within the chord error of the segments), the round end's pi d (the arc length of its segments,
// not their chords) and the seam twice, its true length between the sections' first points.
TEST_F(RectToRoundTest, OnePieceKeepsBothEnds)
{
    const struct {
        double w, d, o1, o2, tilt, radius;
    } cases[] = {{600, 400, 200, 200, 0, 0}, {400, 400, 1000002, 1000002, 0, 0}, {300, 500, 0, 50, 15, 0},
                 {600, 400, 200, 200, 0, 100}, {600, 400, 200, 200, 0, -1}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1220>(owner, 1);
        item->option(0)->value = 2;
        item->parameter(0)->value = c.w;
        item->parameter(1)->value = c.d;
        item->parameter(5)->value = c.o1;
        item->parameter(6)->value = c.o2;
        item->parameter(9)->value = c.tilt;
        item->parameter(12)->value = c.radius;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        const CrossSection a = item->rectangularSection(item->segments), b = item->roundSection(item->segments);
        const double seam = RoundDistance(*a.points.at(0), *b.points.at(0));
        double found = 0;
        for (Island* island : RoundIslandsOfKind(*item->parts.at(0), IslandOuter))
            for (IslandPath* path : island->paths)
                for (PathElement* element : path->elements)
                    found += element->length();
        const double r = c.radius == -1 ? std::min(c.w, c.d) / 2 : c.radius;
        const double girth = 2 * (c.w + c.d) - 8 * r + 2 * Pi * r;
        const double tolerance = r > 0 ? 2e-3 * girth : 1e-6 * found;
        EXPECT_NEAR(found, girth + Pi * 250 + 2 * seam, tolerance) << c.w << " " << c.tilt << " " << c.radius;
    }
}

// The twisted variant's length follows from the tilt, the twist and the reference distance.
TEST_F(RectToRoundTest, TwistedVariantComputesItsLength)
{
    auto item = MakeRoundItem<ItemClass1220>(owner, 324);
    EXPECT_EQ(item->parameter(3)->state, ParameterHidden);
    item->parameter(9)->value = 20;
    item->parameter(10)->value = 15;
    item->parameter(11)->value = 1500;
    item->readDimensions();
    const double r = 125, a = 600 * cosd(15), e = 400 * sind(15) + a, g = r * cosd(20) + a + 200;
    EXPECT_NEAR(item->L, r * sind(20) + tand(20) * (e + 1500 - g), 1e-9);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    // The defaults (no tilt) leave no body: refused by the reference distance.
    EXPECT_EQ(MakeRoundItem<ItemClass1220>(owner, 324)->checkDimensions(0), 11);
}

// The reference distance starts at the width offset's own distance in either unit system, so that a tilt
// alone still leaves no body (as in millimetres, not a transition 110 inches long); past the offset a tilt
// gives one.
TEST_F(RectToRoundTest, TwistedDefaultsAgreeInBothUnitSystems)
{
    const struct {
        int imperial;
        double reference, offset, farther;
    } cases[] = {{0, 200, 200, 400}, {1, 8, 8, 16}};
    for (const auto& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial;
        auto item = MakeRoundItem<ItemClass1220>(owner, 324);
        EXPECT_DOUBLE_EQ(item->parameterValue(11), c.reference) << c.imperial;
        EXPECT_EQ(item->parameter(11)->unitKind, UnitKindPlain);
        EXPECT_DOUBLE_EQ(item->parameterValue(5), c.offset) << c.imperial;
        item->parameter(9)->value = 30;
        EXPECT_EQ(item->checkDimensions(0), 11) << c.imperial;
        item->parameter(11)->value = c.farther;
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid) << c.imperial;
        EXPECT_NEAR(item->L, tand(30) * (c.farther - c.offset), 1e-9) << c.imperial;
    }
    GetDatabase().setup().unitSystem = 0;
}

} // namespace
} // namespace itemtest
