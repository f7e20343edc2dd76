// The angled transition: plane walls without bend lines, warped walls along the chosen diagonal in the parts
// and the model alike, every wall keeping its four sides and its diagonal, walls laid along Q0Q2 mirrored,
// the mirrored pattern 525 and the angles it refuses.

#include "items/rectangular/ItemClass1281.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "items/components/tests/OutlinePieceKit.h"
#include "items/model/Def3DFace.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemTestKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

enum : int { TransW1, TransD1, TransW2, TransD2, TransLength, TransA, TransE1, TransE2, TransX, TransY, TransB };
constexpr int TransSwap = 0;
const int TransWallOrder[] = {1, 3, 2, 4};

class AngledTransitionTest : public ItemTest {
protected:
    using Values = std::vector<std::pair<int, double>>;
    std::unique_ptr<ItemClass1281> make(const Values& parameters, int swap = 0, int pattern = 1)
    {
        auto item = std::make_unique<ItemClass1281>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : parameters)
            item->parameter(n)->value = value;
        item->option(TransSwap)->value = swap;
        return item;
    }
    // The bend line of a part: the one line of its open island; 0 without one.
    static double bendLine(const Part& part)
    {
        for (const Island* island : part.islands)
            if (island && island->kind == IslandOpen)
                return island->path(0)->element(0)->length();
        return 0;
    }
    // A face of the turned model with corners at both points.
    static bool hasFaceThrough(const Pattern3d& model, const Point3D& a, const Point3D& b)
    {
        const Point3D& c = model.centre;
        auto turned = [&](const Point3D& p) { return Point3D(c.x - (p.y - c.y), c.y + (p.x - c.x), p.z); };
        const Point3D ta = turned(a), tb = turned(b);
        for (const Def3DFace* face : model.faces) {
            bool hasA = false, hasB = false;
            for (const Point3D& corner : face->corners) {
                hasA = hasA || corner.distanceTo(ta) < 1e-6;
                hasB = hasB || corner.distanceTo(tb) < 1e-6;
            }
            if (hasA && hasB)
                return true;
        }
        return false;
    }
    void SetUp() override
    {
        ItemTest::SetUp();
        owner.connectors[{1, 0}].connectorIndex = 0;
        owner.connectors[{2, 0}].connectorIndex = 0;
    }
    TestOwner owner;
};

TEST_F(AngledTransitionTest, SquareUntwistedEndsGivePlaneWallsWithoutBendLines)
{
    auto item = make({{TransA, 90}, {TransB, 0}});
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 4);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(item->wallChoice(n), 0) << n;
    for (const Part* part : item->parts)
        EXPECT_EQ(bendLine(*part), 0);
}

// Every developed wall keeps the lengths of its four sides (besides the collars) and, as its bend line, of
// the diagonal it was laid along; turned by B the walls bend along Q1Q3, and the swap moves every bend to
// Q0Q2, in the parts and in the model's triangles.
TEST_F(AngledTransitionTest, WallsKeepTheirSidesAndTheChosenDiagonal)
{
    struct Case {
        const char* name;
        Values values;
        int swap;
        int diagonal;   // the choice of every wall, 0 when they differ
    } cases[] = {
        {"turned", {{TransB, 20}}, 0, 1},
        {"turned, swapped", {{TransB, 20}}, 1, 2},
        {"turned back", {{TransB, -15}}, 0, 2},
        {"offset in depth", {{TransB, 0}, {TransY, -60}}, 0, 0},
        {"square, plane", {{TransA, 90}, {TransB, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        auto item = make(c.values, c.swap);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 4) << c.name;
        ASSERT_EQ(item->buildModel(0, 1), 1);
        int faces = 0;
        for (int w = 0; w < 4; ++w) {
            const int n = TransWallOrder[w];
            if (c.diagonal != 0) {
                EXPECT_EQ(item->wallChoice(n), c.diagonal) << c.name << " wall " << n;
            }
            Point3D q[4];
            item->wallCorners(n, q);
            std::vector<double> expected = {q[0].distanceTo(q[1]), q[1].distanceTo(q[2]), q[2].distanceTo(q[3]),
                                            q[3].distanceTo(q[0]), item->E1, item->E1, item->E2, item->E2};
            std::vector<double> drawn;
            for (const OutlinePiece& piece : OutlinePieces(*item->parts.at(w)))
                drawn.push_back(piece.length);
            ASSERT_EQ(drawn.size(), expected.size()) << c.name << " wall " << n;
            std::sort(drawn.begin(), drawn.end());
            std::sort(expected.begin(), expected.end());
            for (size_t i = 0; i < drawn.size(); ++i)
                EXPECT_NEAR(drawn[i], expected[i], 1e-6 * 1000) << c.name << " wall " << n << " side " << i;
            const int choice = item->wallChoice(n);
            const double diagonal = choice == 1 ? q[1].distanceTo(q[3]) : choice == 2 ? q[0].distanceTo(q[2]) : 0;
            EXPECT_NEAR(bendLine(*item->parts.at(w)), diagonal, 1e-6 * 1000) << c.name << " wall " << n;
            // The model's two triangles meet along the same diagonal, and no face runs along the other one (the
            // model stands turned by 90 degrees about its centre).
            if (choice != 0) {
                EXPECT_TRUE(hasFaceThrough(*item->model, q[choice == 1 ? 1 : 0], q[choice == 1 ? 3 : 2]))
                    << c.name << " wall " << n;
                EXPECT_FALSE(hasFaceThrough(*item->model, q[choice == 1 ? 0 : 1], q[choice == 1 ? 2 : 3]))
                    << c.name << " wall " << n;
            }
            faces += choice != 0 ? 2 : 1;
        }
        EXPECT_GE(item->model->faces.count(), faces) << c.name;
    }
}

// A wall laid along Q0Q2 is drawn from its other face and mirrored back: all four parts show the same side.
TEST_F(AngledTransitionTest, WallsAlongTheOtherDiagonalComeOutMirrored)
{
    for (int swap : {0, 1}) {
        auto item = make({{TransB, 20}}, swap);
        item->developFlatPattern();
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(item->parts.at(w)->mirrored != 0, swap == 1) << "wall " << TransWallOrder[w];
    }
}

TEST_F(AngledTransitionTest, MirroredPatternExchangesTheEnds)
{
    auto item = make({{TransW1, 700}, {TransD1, 450}, {TransW2, 500}, {TransD2, 300}, {TransX, 40}}, 0,
                     ItemClass1281::MirroredPattern);
    EXPECT_EQ(item->parameter(TransY)->state, ParameterHidden);
    EXPECT_EQ(item->parameter(TransB)->state, ParameterHidden);
    item->readDimensions();
    EXPECT_EQ(item->w1, 500);
    EXPECT_EQ(item->d1, 300);
    EXPECT_EQ(item->w2, 700);
    EXPECT_EQ(item->d2, 450);
    EXPECT_EQ(item->X, -40);
    EXPECT_EQ(item->Y, (300 - 450) / 2.0);
    EXPECT_EQ(item->B, 0);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 4);
    // The edges of end 1 (500 x 300) carry connector 2, those of end 2 (700 x 450) connector 1.
    for (const Part* part : item->parts)
        for (const Island* island : part->islands)
            for (int p = 0; island && island->kind == IslandOuter && p < island->pathCount(); ++p) {
                const IslandPath* path = island->path(p);
                if (path->toolingMode != ToolingConnector)
                    continue;
                const double length = path->element(0)->length();
                const bool endOne = std::fabs(length - 500) < 1e-6 || std::fabs(length - 300) < 1e-6;
                EXPECT_EQ(path->referenceNumber, endOne ? 2 : 1) << length;
            }
}

TEST_F(AngledTransitionTest, AnglesOutOfRangeAreRefused)
{
    EXPECT_EQ(make({{TransB, 91}})->checkDimensions(0), TransB);
    EXPECT_EQ(make({{TransB, -91}})->checkDimensions(0), TransB);
    EXPECT_EQ(make({{TransA, 91}})->checkDimensions(0), TransA);
    EXPECT_EQ(make({{TransB, 90}})->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
