// The round main with a shaped branch: the limits of its dimensions, the mitre through the branch's sides on
// the main, the sloped heel's true lengths (every developed edge as long as in space) and the branch end's
// girth, the upper surface's splits by its pieces, and the main alone or left undeveloped.

#include "items/branches/ItemClass1331.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "items/model/ItemValues.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using S1331 = ItemClass1331;

class ShapedBranchTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1331> shaped(const std::vector<std::pair<int, double>>& values = {})
    {
        auto item = makeBranchItem<ItemClass1331>(1);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
};

const Island* Outline1331(const Part* part)
{
    for (int i = 0; i < part->islandCount(); ++i)
        if (part->island(i)->kind == IslandOuter)
            return part->island(i);
    return nullptr;
}

// The lengths of the outline's elements in order, notches left out.
std::vector<double> Edges1331(const Island& island)
{
    std::vector<double> out;
    for (int j = 0; j < island.pathCount(); ++j) {
        const IslandPath* path = island.path(j);
        for (int e = 0; e < path->count(); ++e)
            if (PathElement* element = path->element(e); element && element->kind != KindNotch)
                out.push_back(element->length());
    }
    return out;
}

TEST_F(ShapedBranchTest, DimensionLimits)
{
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{S1331::BranchAngle, 5}}, DimensionsValid},
        {{{S1331::BranchAngle, 85}}, DimensionsValid},
        {{{S1331::BranchAngle, 4.9}}, S1331::BranchAngle},
        {{{S1331::BranchAngle, 85.1}}, S1331::BranchAngle},
        {{{S1331::BranchDiameter, 320}}, S1331::BranchDiameter},
        {{{S1331::BranchPosition, 601}}, S1331::BranchPosition},
        // The heel runs back (B - x1) / tan A beyond the branch: 100 past its side from 200 reaches 0.
        {{{S1331::BranchLength, 150}}, DimensionsValid},
        {{{S1331::BranchLength, 150}, {S1331::BranchPosition, 199}}, S1331::BranchPosition},
        {{{S1331::StraightPart, 50.01}}, S1331::StraightPart},
        {{{S1331::StraightPart, 4.9}}, S1331::StraightPart},
        {{{S1331::MainExtension1, -1}}, S1331::MainExtension1},
    };
    for (const Case& c : cases) {
        auto item = shaped(c.values);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values[0].first << " " << c.values[0].second;
        if (c.answer != DimensionsValid) {
            item->developFlatPattern();
            EXPECT_EQ(item->parts.count(), 0);
            item->buildModel(0, 1);
            EXPECT_EQ(item->model ? item->model->faces.count() : 0, 0);
        }
    }
}

TEST_F(ShapedBranchTest, TheMitreMeetsTheMainAtTheBranchsSides)
{
    for (const auto& values : {std::vector<std::pair<int, double>>{},
                               {{S1331::BranchLength, 150}, {S1331::BranchAngle, 60}},
                               {{S1331::BranchDiameter, 290}, {S1331::BranchLength, 150}, {S1331::BranchPosition, 300}}}) {
        auto item = shaped(values);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        const int n = 48, half = (n + 8) / 2;
        auto sec = item->sections(n);
        const double R = item->R, r = item->r;
        for (int i : {0, half}) {
            EXPECT_NEAR(std::fabs(sec.K.pointAt(i).z), r, 1e-9);
            EXPECT_NEAR(std::hypot(sec.K.pointAt(i).y, sec.K.pointAt(i).z), R, 1e-9) << i;
        }
        // The heel wall x1 below the end; every heel point of the mitre above the main, its saddle on it.
        EXPECT_NEAR(sec.K.pointAt(half / 2).y, R + item->B - item->x1, 1e-9);
        for (int i = 0; i <= half; ++i) {
            const Point3D k = sec.K.pointAt(i), m = sec.M.pointAt(i);
            EXPECT_GE(k.y, std::sqrt(R * R - k.z * k.z) - 1e-9) << i;
            EXPECT_NEAR(std::hypot(m.y, m.z), R, 1e-9) << i;
            // Down the slope: the foot lies back along the main by the drop over tan A.
            EXPECT_NEAR(k.x - m.x, (k.y - m.y) * cosd(item->A) / sind(item->A), 1e-9) << i;
            // On the branch's cylinder.
            EXPECT_NEAR(std::hypot(k.x - item->P, k.z), r, 1e-9) << i;
        }
    }
}

TEST_F(ShapedBranchTest, TheSlopedHeelKeepsItsTrueLengths)
{
    // With B = x1 (the defaults) the heel's two halves touch at its wall and are drawn apart.
    const struct {
        std::vector<std::pair<int, double>> values;
        int heelParts;
    } cases[] = {{{}, 2}, {{{S1331::BranchLength, 150}}, 1}, {{{S1331::BranchLength, 150}, {S1331::BranchAngle, 20},
                                                                {S1331::BranchPosition, 500}}, 1}};
    for (const auto& c : cases) {
        auto item = shaped(c.values);
        item->optionValue(S1331::MainPieces) = 0;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1 + c.heelParts);
        const int n = 48, half = (n + 8) / 2;
        auto sec = item->sections(n);
        // The heel's rungs shrink to nothing at the branch's sides: its slivers there are laid out within a
        // hundred-thousandth of the main's size, the rest within a millionth.
        const double tol = 1e-5 * item->D;
        // Each heel piece drawn from the foot's first point: the rung up, along the mitre, the far rung down,
        // back along the foot. Every drawn edge as long as its edge in space (edges of no length, where the
        // sections repeat a point, draw nothing).
        const int pieces = c.heelParts, span = half / pieces;
        for (int p = 0; p < pieces; ++p) {
            const Island* outline = Outline1331(item->parts.at(1 + p));
            ASSERT_NE(outline, nullptr);
            EXPECT_EQ(outline->path(0)->toolingMode, ToolingSeam);
            const int from = p * span, to = (p + 1) * span;
            std::vector<double> space;
            auto edge = [&](const Point3D& u, const Point3D& v) {
                if (u.distanceTo(v) > 0.0004 * item->unitScale())
                    space.push_back(u.distanceTo(v));
            };
            edge(sec.M.pointAt(from), sec.K.pointAt(from));
            for (int i = from; i < to; ++i)
                edge(sec.K.pointAt(i), sec.K.pointAt(i + 1));
            edge(sec.K.pointAt(to), sec.M.pointAt(to));
            for (int i = to; i > from; --i)
                edge(sec.M.pointAt(i), sec.M.pointAt(i - 1));
            const std::vector<double> flat = Edges1331(*outline);
            ASSERT_EQ(flat.size(), space.size()) << c.heelParts << " piece " << p;
            for (size_t e = 0; e < flat.size(); ++e)
                EXPECT_NEAR(flat[e], space[e], tol) << c.heelParts << " piece " << p << " edge " << e;
        }
        // The branch end: its girth pi b less what the 48 chords save, on the upper surface's end edge.
        // Its outline: a seam, the branch end, the other seam, the foot on the main and the mitre.
        const Island* upper = Outline1331(item->parts.at(0));
        ASSERT_EQ(upper->path(1)->toolingMode, ToolingConnector);
        const double end = upper->path(1)->length();
        EXPECT_LE(end, Pi * item->b + 1e-6);
        EXPECT_GT(end, 48 * item->b * std::sin(Pi / 48) - 1e-6);
    }
}

TEST_F(ShapedBranchTest, PiecesAndTheMain)
{
    // Four branch pieces split the upper surface at option 8 - 90 and every quarter on.
    auto four = shaped();
    four->optionValue(S1331::BranchPieces) = 3;
    four->optionValue(S1331::MainPieces) = 0;
    four->developFlatPattern();
    EXPECT_EQ(four->parts.count(), 4 + 2);
    std::vector<int32_t> splits;
    four->pointsAtAngles(180 - 90, 4, splits, 48);
    EXPECT_EQ(splits.size(), 4u);
    // No main pieces: the branch alone; no branch pieces: the main alone, one blank with its opening.
    auto noMain = shaped();
    noMain->optionValue(S1331::MainPieces) = 0;
    noMain->developFlatPattern();
    EXPECT_EQ(noMain->parts.count(), 3);
    auto mainOnly = shaped();
    mainOnly->optionValue(S1331::BranchPieces) = 0;
    mainOnly->developFlatPattern();
    ASSERT_EQ(mainOnly->parts.count(), 1);
    EXPECT_EQ(mainOnly->parts.at(0)->islandCount(), 2);
    auto split = shaped();
    split->optionValue(S1331::MainPieces) = 4;
    split->optionValue(S1331::BranchPieces) = 0;
    split->developFlatPattern();
    EXPECT_GE(split->parts.count(), 4);
    EXPECT_EQ(split->length(), 700);
}

TEST_F(ShapedBranchTest, TheUpperSurfacesLowerEdgeTakesTheMitresAndTheFootsValues)
{
    auto item = shaped();
    item->optionValue(S1331::MainPieces) = 0;
    item->optionValue(S1331::SeamValue) = 8;
    item->developFlatPattern();
    ASSERT_GE(item->parts.count(), 1);
    const Island* upper = Outline1331(item->parts.at(0));
    ASSERT_NE(upper, nullptr);
    const double t = item->seamValue0(3);
    ASSERT_NE(t, 8);
    bool foot = false, mitre = false;
    for (int j = 3; j < upper->pathCount(); ++j) {
        foot = foot || upper->path(j)->pathValue == 8;
        mitre = mitre || upper->path(j)->pathValue == t;
    }
    EXPECT_TRUE(foot && mitre);
}

} // namespace
} // namespace itemtest
