// The round duct with a saddle end over a crossing pipe: the sector angles and counts of its outline, its
// pieces and their seams, the refusals that keep a development from dividing by zero, and its length.

#include "items/branches/ItemClass1318.h"
#include "items/branches/tests/BranchTestKit.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

using itemtest::BranchItemTest;

namespace {

constexpr double Pi1318 = 3.14159265358979323846;

class SaddleDuctTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1318> duct(std::initializer_list<std::pair<int, double>> values = {})
    {
        auto item = makeBranchItem<ItemClass1318>(1);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
};

// The tag of a part's seam path at the start (first path) or the far end (third path).
int SeamTag(Part* part, int path)
{
    return part->island(0)->path(path)->toolingMode;
}

} // namespace

TEST_F(SaddleDuctTest, TheDefaultsSectorAnglesGoRoundTheCircle)
{
    auto d = duct();
    d->readDimensions();
    EXPECT_NEAR(d->A, 97.18, 0.005);
    EXPECT_NEAR(d->e, 82.82, 0.005);
    EXPECT_NEAR(d->s3, 57.91, 0.005);
    EXPECT_NEAR(d->s4, 82.82, 0.005);
    EXPECT_NEAR(d->g, 12.45, 0.005);
    EXPECT_NEAR(d->c, 7.18, 0.005);
    EXPECT_NEAR(d->A + 2 * d->g + d->s3 + d->s4 + d->e + 2 * d->c, 360, 1e-9);
    EXPECT_EQ(d->checkDimensions(0), DimensionsValid);

    // Both rings close on the saddle's middle, the plain one flat at y = 0 on the duct's circle, the saddle
    // one on the pipe where it rides over it; the quarter points fall in order.
    const std::vector<Point3D> plain = d->outlineRing(Point3D(0, 0, 0), 0);
    const std::vector<Point3D> saddle = d->outlineRing(Point3D(0, 600, 0), 1);
    ASSERT_EQ(plain.size(), saddle.size());
    EXPECT_TRUE(plain.front().isNear(plain.back(), 1e-9));
    EXPECT_TRUE(saddle.front().isNear(Point3D(200, 750, 0), 1e-9));
    EXPECT_LT(0, d->quarter[1]);
    EXPECT_LT(d->quarter[1], d->quarter[2]);
    EXPECT_LT(d->quarter[2], d->quarter[3]);
    EXPECT_LT(d->quarter[3], d->ringLast);
    EXPECT_TRUE(plain[size_t(d->quarter[1])].isNear(Point3D(0, 0, -175), 1e-9));
    for (size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(plain[k].y, 0);
        const bool onFlat = int(k) == d->quarter[1] || (int(k) > d->flatStart && int(k) < d->flatEnd);
        if (!onFlat) {
            EXPECT_NEAR(std::hypot(plain[k].x, plain[k].z), 200, 1e-9) << k;
        }
        const Point3D& s = saddle[k];
        if (s.y > 600 + 1e-9) {
            EXPECT_NEAR(std::hypot(s.y - 600, s.z), 150, 1e-9) << k;
        }
    }
    // The second flat stands at x = -(R - h4) at both ends.
    for (int k = d->flatStart; k <= d->flatEnd; ++k) {
        EXPECT_NEAR(plain[size_t(k)].x, -150, 1e-9);
        EXPECT_NEAR(saddle[size_t(k)].x, -150, 1e-9);
    }
}

TEST_F(SaddleDuctTest, TheSaddleSectorStepsInWholeDegrees)
{
    // A = 51.9 degrees at 96 segments a turn: N1 = 14, and the step is 180 / 14 = 12 degrees, not 12.857.
    auto d = duct({{ItemClass1318::PipeDiameter, 175}, {ItemClass1318::SecondFlat, 10}});
    d->readDimensions();
    ASSERT_EQ(d->S, 96);
    EXPECT_EQ(d->N1, 14);
    const std::vector<Point3D> saddle = d->outlineRing(Point3D(0, 600, 0), 1);
    EXPECT_NEAR(saddle[1].y, 600 + 87.5 * std::cos(12 * Pi1318 / 180), 1e-9);
    EXPECT_NEAR(saddle[1].z, -87.5 * std::sin(12 * Pi1318 / 180), 1e-9);
    EXPECT_NEAR(std::hypot(saddle[1].x, saddle[1].z), 200, 1e-9);
    // Counts are even, rounded up.
    EXPECT_EQ(d->sectorCount(97.18), 26);
    EXPECT_EQ(d->sectorCount(3.75), 2);
    EXPECT_EQ(d->sectorCount(0), 0);
}

TEST_F(SaddleDuctTest, PiecesAndTheirSeamTags)
{
    const int tagged = ToolingSeam, plain = ToolingNone;
    struct Case {
        int pieces, alternate, seams;
        std::vector<std::pair<int, int>> tags;   // each part's start and far seam
    } cases[] = {
        {0, 0, 0, {{tagged, plain}}},
        {0, 1, 2, {{tagged, plain}}},   // one piece: nothing to alternate
        {1, 0, 0, {{tagged, plain}, {tagged, plain}}},
        {1, 1, 1, {{plain, plain}, {tagged, tagged}}},
        {2, 0, 0, {{tagged, plain}, {tagged, plain}, {tagged, plain}, {tagged, plain}}},
        {2, 1, 0, {{plain, plain}, {tagged, tagged}, {plain, plain}, {tagged, tagged}}},
    };
    for (const Case& c : cases) {
        auto d = duct();
        d->optionValue(ItemClass1318::Pieces) = c.pieces;
        d->optionValue(ItemClass1318::AlternateTags) = c.alternate;
        d->optionValue(ItemClass1318::SeamPlace) = c.seams;
        d->developFlatPattern();
        ASSERT_EQ(d->parts.count(), int(c.tags.size())) << c.pieces;
        for (int k = 0; k < d->parts.count(); ++k) {
            EXPECT_EQ(SeamTag(d->parts.at(k), 0), c.tags[size_t(k)].first) << c.pieces << c.alternate << k;
            EXPECT_EQ(SeamTag(d->parts.at(k), 2), c.tags[size_t(k)].second) << c.pieces << c.alternate << k;
        }
    }
    // The seams start at quarter points 1, 4, 3, 2 for the seam places 0 to 3.
    auto d = duct();
    d->readDimensions();
    d->outlineRing(Point3D(0, 0, 0), 0);
    const int order[] = {0, 3, 2, 1};
    for (int place = 0; place < 4; ++place) {
        d->optionValue(ItemClass1318::SeamPlace) = place;
        const auto list = d->pieces();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].from, d->quarter[order[place]]);
        EXPECT_EQ(list[0].to, list[0].from);
    }
    d->optionValue(ItemClass1318::Pieces) = 1;
    d->optionValue(ItemClass1318::SeamPlace) = 3;
    const auto two = d->pieces();
    EXPECT_EQ(two[0].from, d->quarter[3]);
    EXPECT_EQ(two[0].to, d->quarter[1]);
    EXPECT_EQ(two[1].to, d->quarter[3]);
}

// Sizes that leave a sector without segments or with a negative angle are refused by the dimension
// concerned; the development and the model then build nothing (no division by zero reaches a part).
TEST_F(SaddleDuctTest, SizesThatLeaveNoOutlineAreRefused)
{
    struct Case {
        double Db, Dm, h3, h4;
        int refused;
    } cases[] = {
        {400, 500, 25, 50, ItemClass1318::PipeDiameter},   // wider than the duct
        {400, 3, 0, 0, ItemClass1318::PipeDiameter},       // no saddle segments
        {400, 0, 25, 50, ItemClass1318::PipeDiameter},
        {0, 300, 25, 50, ItemClass1318::DuctDiameter},
        {400, 300, 120, 50, ItemClass1318::FirstFlat},     // its sector wider than the wall beside the pipe
        {400, 300, 25, 150, ItemClass1318::SecondFlat},    // wider than the pipe
        {400, 300, -5, 50, ItemClass1318::FirstFlat},
    };
    for (const Case& c : cases) {
        auto d = duct({{ItemClass1318::DuctDiameter, c.Db}, {ItemClass1318::PipeDiameter, c.Dm},
                       {ItemClass1318::FirstFlat, c.h3}, {ItemClass1318::SecondFlat, c.h4}});
        EXPECT_EQ(d->checkDimensions(0), c.refused) << c.Db << " " << c.Dm << " " << c.h3 << " " << c.h4;
        d->developFlatPattern();
        EXPECT_EQ(d->parts.count(), 0);
        d->buildModel(0, 1);
        EXPECT_EQ(d->model->faces.count(), 0);
    }
    // No flats at all: valid, and no notches.
    auto d = duct({{ItemClass1318::FirstFlat, 0}, {ItemClass1318::SecondFlat, 0}});
    EXPECT_EQ(d->checkDimensions(0), DimensionsValid);
    d->developFlatPattern();
    ASSERT_EQ(d->parts.count(), 1);
}

TEST_F(SaddleDuctTest, ItsLengthIsTheDuctsNotThePipes)
{
    auto d = duct({{ItemClass1318::DuctLength, 750}});
    EXPECT_EQ(d->length(), 750);
}
