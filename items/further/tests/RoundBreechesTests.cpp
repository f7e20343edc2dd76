// The round multi-leg breeches: what the harness cases cannot reach: the sector outline lined up with the
// leg circle index for index, the legs re-shared when some are 0, the upgrade of a first-version object,
// the split indexes of the pieces, the refusals by index.

#include "items/further/tests/FurtherItemTest.h"

#include "items/further/ItemClass1354.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

class RoundBreechesTest : public FurtherItemTest {
protected:
    std::unique_ptr<ItemClass1354> make() { return FurtherItemTest::make<ItemClass1354>(1); }
};

void ExpectNear(const Point3D& p, double x, double y, double z, int index)
{
    EXPECT_NEAR(p.x, x, 1e-9) << index;
    EXPECT_NEAR(p.y, y, 1e-9) << index;
    EXPECT_NEAR(p.z, z, 1e-9) << index;
}

// Both outlines in the developments' numbering: quadrant points at the same indexes, the sector's arc
// beside the circle's upper half, the main's centre under the circle's bottom.
TEST_F(RoundBreechesTest, SectorMatchesTheLegCircleIndexForIndex)
{
    const int n = 48, c = n + 8;
    const double r = 125, a = 72;
    const CrossSection sector = BreechesSectorOutline(Point3D(), r, a, n);
    auto item = make();
    item->readDimensions();
    const CrossSection circle = item->legCircle(1, n);
    ASSERT_EQ(sector.pointCount(), c + 1);
    ASSERT_EQ(circle.pointCount(), c + 1);
    const double h = a / 2 * Pi / 180;
    ExpectNear(sector.pointAt(0), r * std::sin(h), 0, r * std::cos(h), 0);
    ExpectNear(sector.pointAt(c / 4), 0, 0, r, c / 4);
    ExpectNear(sector.pointAt(c / 2), -r * std::sin(h), 0, r * std::cos(h), c / 2);
    ExpectNear(sector.pointAt(3 * c / 4), 0, 0, 0, 3 * c / 4);
    ExpectNear(sector.pointAt(c), r * std::sin(h), 0, r * std::cos(h), c);
    ExpectNear(circle.pointAt(0), 75, 200, 150, 0);
    ExpectNear(circle.pointAt(c / 4), 0, 200, 225, c / 4);
    ExpectNear(circle.pointAt(c / 2), -75, 200, 150, c / 2);
    ExpectNear(circle.pointAt(3 * c / 4), 0, 200, 75, 3 * c / 4);
    // Each quadrant point stands between its two copies in both.
    for (int q = 1; q < 4; ++q)
        for (const CrossSection* s : {&sector, &circle})
            for (int side : {-1, 1}) {
                const Point3D p = s->pointAt(q * c / 4), copy = s->pointAt(q * c / 4 + side);
                EXPECT_NEAR(p.minus(copy).length(), 0, 1e-9) << q << " " << side;
            }
}

// Legs of 0 drop out and the rest share the turn; no leg at all, or a negative one, is refused.
TEST_F(RoundBreechesTest, LegsSharedAndRefused)
{
    const struct {
        double legs[5];
        int count;
        double angle;
        int answer;
    } cases[] = {
        {{150, 150, 150, 150, 150}, 5, 72, DimensionsValid},
        {{150, 150, 0, 150, 150}, 4, 90, DimensionsValid},
        {{0, 150, 0, 200, 0}, 2, 180, DimensionsValid},
        {{0, 0, 0, 0, 0}, 0, 360, DimensionsRefused},
        {{150, 150, -10, 150, 150}, 4, 90, 3},
    };
    for (const auto& c : cases) {
        auto item = make();
        for (int k = 0; k < 5; ++k)
            item->parameter(k + 1)->value = c.legs[k];
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.count;
        item->readDimensions();
        EXPECT_EQ(item->legCount, c.count);
        EXPECT_DOUBLE_EQ(item->A, c.angle);
        if (c.answer != DimensionsValid)
            continue;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), c.count);
    }
}

// A leg taken away leaves its number out: the model's connector marks still name the main 1, the legs by
// their own ends and the main's second connector 7.
TEST_F(RoundBreechesTest, ConnectorLabelsKeptWithALegAway)
{
    auto item = make();
    item->parameter(3)->value = 0;
    item->buildModel(0, 1);
    ASSERT_NE(item->model, nullptr);
    std::vector<int> numbers;
    for (int i = 0; i < item->model->entities.count(); ++i)
        if (auto* a = dynamic_cast<Def3DAnnotation*>(item->model->entities.at(i)))
            if (a->kind == AnnotationConnector)
                numbers.push_back(a->reference);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 5, 6, 7}));
}

// Made from a first-version record: the four options and the four offsets come in, the offsets not given,
// so that leg 1's offset (and diameter) serve every leg.
TEST_F(RoundBreechesTest, FirstVersionGainsOptionsAndOffsetsNotGiven)
{
    auto item = make();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1354::CurrentVersion);
    EXPECT_EQ(item->options.count(), 4);
    ASSERT_EQ(item->parameters.count(), 14);
    for (int n = 10; n <= 13; ++n) {
        EXPECT_EQ(item->parameterValue(n), 1000000) << n;
        EXPECT_FALSE(item->isParameterPlain(n)) << n;
        EXPECT_EQ(item->parameter(n)->group, n - 8) << n;
    }
    EXPECT_EQ(item->parameter(7)->group, 1);
    item->parameter(7)->value = 120;
    item->parameter(3)->value = 1000000;
    item->readDimensions();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(item->offset[k], 120) << k;
        EXPECT_EQ(item->d[k], 150) << k;
    }
    EXPECT_EQ(item->parameterValueOrFallback(12), 120);
}

// The seam at the arc's middle, at the centre, at the sector's edge; two and four pieces a half and a quarter
// of the outline apart.
TEST_F(RoundBreechesTest, SeamAndPieces)
{
    const int n = 48, c = n + 8;
    const struct {
        double seam, pieces;
        std::vector<int32_t> split;
    } cases[] = {{0, 0, {c / 4}},
                 {1, 0, {3 * c / 4}},
                 {2, 0, {0}},
                 {2, 1, {0, c / 2}},
                 {0, 2, {c / 4, c / 2, 3 * c / 4, 0}}};
    for (const auto& k : cases) {
        auto item = make();
        item->option(2)->value = k.seam;
        item->option(3)->value = k.pieces;
        EXPECT_EQ(item->splitIndexes(n), k.split) << k.seam << " " << k.pieces;
    }
    auto item = make();
    item->option(3)->value = 2;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 20);
}

} // namespace
