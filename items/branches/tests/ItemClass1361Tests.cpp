// The oval main with an oval branch: the limits of its dimensions, the centred branch (and the default item
// that is valid), the saddle on the main's surface point for point with the branch's end and never across
// the main, the opening's size, the branch end's developed girth, and refused sizes that build nothing.

#include "items/branches/ItemClass1361.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemValues.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using O1361 = ItemClass1361;

class OvalBranchTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1361> oval(const std::vector<std::pair<int, double>>& values = {})
    {
        auto item = makeBranchItem<ItemClass1361>(1);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
};

// The distance of a point from the surface of the lying oval main (y up, z across).
double OffOval1361(const Point3D& p, double R, double F)
{
    const double z = std::fabs(p.z);
    if (z <= F / 2)
        return std::fabs(std::fabs(p.y) - R);
    return std::fabs(std::hypot(z - F / 2, p.y) - R);
}

TEST_F(OvalBranchTest, DimensionLimits)
{
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{O1361::MainWidth, 160}}, O1361::MainWidth},
        {{{O1361::MainWidth, 150}}, O1361::MainWidth},
        {{{O1361::BranchDepth, 201}}, O1361::BranchWidth},
        {{{O1361::BranchDepth, 200}}, DimensionsValid},
        {{{O1361::AngleAlong, 89}, {O1361::MainLength, 8000}}, DimensionsValid},
        {{{O1361::AngleAlong, -89}, {O1361::BranchLength, 25}}, O1361::AngleAlong},   // walls cross
        {{{O1361::AngleAcross, 89}}, DimensionsValid},
        {{{O1361::AngleAcross, -89}, {O1361::BranchWidth, 150}}, O1361::AngleAcross},   // sides cross
        {{{O1361::AngleAlong, 90}}, O1361::AngleAlong},
        {{{O1361::AngleAcross, 90}}, O1361::AngleAcross},
        {{{O1361::AngleAlong, -90}}, O1361::AngleAlong},
        {{{O1361::BranchPosition, 200}}, O1361::BranchPosition},
        {{{O1361::BranchPosition, -1}}, O1361::BranchPosition},
        {{{O1361::BranchLength, 24}}, O1361::BranchLength},
        {{{O1361::MainExtension2, -1}}, O1361::MainExtension2},
    };
    for (const Case& c : cases) {
        auto item = oval(c.values);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size() << " " << c.values[0].first;
        EXPECT_TRUE(std::isfinite(item->phi) && std::isfinite(item->s) && std::isfinite(item->x));
        if (c.answer != DimensionsValid) {
            item->developFlatPattern();
            EXPECT_EQ(item->parts.count(), 0);
            item->buildModel(0, 1);
            EXPECT_EQ(item->model ? item->model->faces.count() : 0, 0);
        }
    }
}

TEST_F(OvalBranchTest, TheDefaultBranchIsCentredAndFits)
{
    auto item = oval();
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    const double s = 60 * tand(30);
    EXPECT_NEAR(item->x, (280 - 120 - 2 * s) / 2, 1e-9);
    EXPECT_NEAR(item->parameterValueOrFallback(O1361::BranchPosition), item->x, 1e-9);
    // Placed where the catalogue put it, the branch runs past the main's end.
    EXPECT_EQ(oval({{O1361::BranchPosition, 120}})->checkDimensions(0), O1361::BranchPosition);
    EXPECT_EQ(item->length(), 280);
    EXPECT_EQ(item->category(), CategoryOval);
}

TEST_F(OvalBranchTest, TheSaddleFollowsTheMainPointForPointWithTheEnd)
{
    const std::vector<std::pair<int, double>> sets[] = {
        {},                                                              // sides on the round parts (tangent)
        {{O1361::AngleAcross, 0}, {O1361::BranchWidth, 150}},           // sides over the flat
        {{O1361::AngleAcross, -20}, {O1361::AngleAlong, -20}},          // leaning in
        {{O1361::BranchWidth, 320}},                                     // as wide as the main
        {{O1361::AngleAcross, 60}, {O1361::BranchLength, 200}, {O1361::MainLength, 900}},
    };
    for (const auto& values : sets) {
        auto item = oval(values);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << values.size();
        const int n = 48, q = n / 4;
        CrossSection end, saddle;
        item->branchSections(n, end, saddle);
        ASSERT_EQ(end.pointCount(), n + 9);
        ASSERT_EQ(saddle.pointCount(), n + 9);
        EXPECT_LT(saddle.pointAt(0).distanceTo(saddle.pointAt(n + 8)), 1e-9);
        const Point3D E(item->r + item->s + item->x, item->R + item->l, 0);
        for (int i = 0; i <= n + 8; ++i) {
            const Point3D p = saddle.pointAt(i), e = end.pointAt(i);
            EXPECT_LT(OffOval1361(p, item->R, item->F), 1e-9) << values.size() << " point " << i;
            // Within the opening, and never on the main's far side (a chord across the main would be).
            EXPECT_GE(p.x, item->x - 1e-9);
            EXPECT_LE(p.x, item->x + item->openingAlong() + 1e-9);
            EXPECT_GT(p.y, -1e-9) << values.size() << " point " << i;
            // The end's point and the saddle's lie on the same side of the branch's middle, both ways.
            if (std::fabs(e.z - E.z) > 1e-6)
                EXPECT_GT((e.z - E.z) * p.z, 0) << values.size() << " point " << i;
            if (std::fabs(e.x - E.x) > 1e-6 && i % (q + 2) != q + 1)
                EXPECT_GE((e.x - E.x) * (p.x - (item->x + item->openingAlong() / 2)), 0)
                    << values.size() << " point " << i;
        }
        // Round the saddle: twice the opening's length and twice its width across, as the main is cut.
        double girth = 0;
        for (int i = 0; i < n + 8; ++i)
            girth += saddle.pointAt(i).distanceTo(saddle.pointAt(i + 1));
        EXPECT_LE(girth, 2 * (item->openingAlong() + item->openingAcross()) + 1e-6) << values.size();
        EXPECT_GT(girth, 2 * (item->openingAlong() + item->openingAcross()) * 0.995) << values.size();
    }
}

TEST_F(OvalBranchTest, TheBranchEndDevelopsToItsGirth)
{
    const struct {
        std::vector<std::pair<int, double>> values;
        int pieces;
    } cases[] = {{{}, 1}, {{}, 2}, {{{O1361::AngleAcross, 0}, {O1361::BranchWidth, 150}}, 2}};
    for (const auto& c : cases) {
        auto item = oval(c.values);
        item->optionValue(O1361::BranchPieces) = c.pieces;
        item->optionValue(O1361::MainPieces) = 0;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), c.pieces);
        double girth = 0;
        for (int k = 0; k < item->parts.count(); ++k) {
            const Part* part = item->parts.at(k);
            // The outline: a seam, the branch's end, the other seam, the foot on the main.
            for (int i = 0; i < part->islandCount(); ++i)
                if (part->island(i)->kind == IslandOuter && part->island(i)->pathCount() == 4) {
                    EXPECT_EQ(part->island(i)->path(1)->toolingMode, ToolingConnector);
                    girth += part->island(i)->path(1)->length();
                }
        }
        // The end: two half rounds of d and two flats of w - d, less what its 48 chords save.
        const double exact = Pi * item->d + 2 * item->f;
        EXPECT_LE(girth, exact + 1e-6) << c.pieces;
        EXPECT_GT(girth, exact - Pi * item->d * (1 - std::sin(Pi / 48) / (Pi / 48)) - 1e-6) << c.pieces;
    }
}

TEST_F(OvalBranchTest, TheFootTakesTheTwoAllowancesByStretch)
{
    auto item = oval();
    item->optionValue(O1361::MainPieces) = 0;
    item->optionValue(O1361::BranchValue1) = 6;
    item->optionValue(O1361::BranchValue2) = 9;
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 1);
    const Part* part = item->parts.at(0);
    int ends = 0, sides = 0;
    for (int i = 0; i < part->islandCount(); ++i)
        for (int j = 0; j < part->island(i)->pathCount(); ++j) {
            ends += part->island(i)->path(j)->pathValue == 6;
            sides += part->island(i)->path(j)->pathValue == 9;
        }
    EXPECT_GE(ends, 2);
    EXPECT_EQ(sides, 2);
}

TEST_F(OvalBranchTest, TheOpeningIsTheSaddlesDevelopedSize)
{
    auto item = oval();
    item->readDimensions();
    EXPECT_NEAR(item->openingAlong(), 120 + 2 * 60 * tand(30), 1e-9);
    EXPECT_NEAR(item->openingAcross(), 160 + 2 * 80 * (90 - item->phi) * Pi / 180, 1e-9);
    auto flat = oval({{O1361::AngleAcross, 0}, {O1361::BranchWidth, 150}});
    flat->readDimensions();
    EXPECT_TRUE(flat->sideOnFlat);
    EXPECT_NEAR(flat->openingAcross(), 150, 1e-9);
}

} // namespace
} // namespace itemtest
