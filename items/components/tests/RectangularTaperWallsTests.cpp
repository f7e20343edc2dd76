// The taper walls: how flat walls group into pieces, the trapezoid of a sloping wall, the allowances taken
// off the collars, and the splitter plates.

#include "items/components/RectangularTaperWalls.h"

#include "geometry/ElementIterator.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

class TaperWallsTest : public ComponentTest {
protected:
    // End 1 500 x 400, end 2 w2 x d2 over 700 with collars of 100, offsets h and v, seam 1; the ends' connectors
    // by default references without a connector (no allowance).
    std::unique_ptr<RectangularTaperWalls> walls(double w2, double d2, double h, double v, int one, int two,
                                                 int endA = 5, int endB = 6)
    {
        Passer p;
        p.addInt1(endA);
        p.addInt1(endB);
        p.addInt2(1);
        return std::make_unique<RectangularTaperWalls>(item.get(), 500, 400, w2, d2, 700, 100, 100, h, v, &p, one, two,
                                                       4, 0);
    }
    static double run(const Part& part)
    {
        Extent e;
        const_cast<Part&>(part).extents(e, MaskContour);
        return e.maxX() - e.minX();
    }
};

TEST_F(TaperWallsTest, FlatWallsGroupIntoPieces)
{
    struct Case {
        const char* name;
        double w2, d2, h, v;
        int one, two;
        int pieces;
    } cases[] = {
        {"all sloping", 350, 300, 100, 200, 1, 1, 4},
        {"all flat, one piece allowed", 500, 400, 0, 0, 1, 1, 1},
        {"all flat, not allowed", 500, 400, 0, 0, 0, 0, 4},
        {"three flat, two pieces allowed", 500, 300, 0, 0, 0, 1, 2},
        {"two flat opposite", 500, 300, 0, 50, 1, 1, 4},
        {"two flat adjacent", 400, 300, 0, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        auto w = walls(c.w2, c.d2, c.h, c.v, c.one, c.two);
        EXPECT_EQ(w->pieceCount(), c.pieces) << c.name;
        w->developFlatPattern();
        const int parts[] = {0, 2, 3, 0, 4};
        EXPECT_EQ(w->parts.count(), parts[c.pieces]) << c.name;
        for (const Part* part : w->parts)
            DumpOutlines("wall_groups", *part);
    }
}

// All four walls flat with the one-piece permission: wall 0 is the last sloping one (none), the U piece takes
// walls 1, 2 and 3 round the bottom, and wall 0 is a piece of its own.
TEST_F(TaperWallsTest, AllFlatMakesTheUPieceAndWallZero)
{
    auto w = walls(500, 400, 0, 0, 1, 0);
    w->developFlatPattern();
    ASSERT_EQ(w->parts.count(), 2);
    Extent u;
    w->parts.at(0)->extents(u, MaskContour);
    EXPECT_NEAR(u.maxY() - u.minY(), 400 + 500 + 400, 1e-9);
    EXPECT_EQ(std::string(w->parts.at(0)->name.c_str()), TheDictionary().text(Item::sideNameMessage(1)));
    EXPECT_EQ(std::string(w->parts.at(1)->name.c_str()), TheDictionary().text(Item::sideNameMessage(0)));
}

TEST_F(TaperWallsTest, SlopingWallsAreTrapezoidsOfTheirSlant)
{
    auto w = walls(350, 300, 100, 200, 0, 0);
    w->developFlatPattern();
    ASSERT_EQ(w->parts.count(), 4);
    const double offsets[] = {-100, 100, 200, 50};
    const double widths[][2] = {{500, 350}, {400, 300}, {500, 350}, {400, 300}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(w->offset(i), offsets[i], 1e-12) << i;
        EXPECT_NEAR(run(*w->parts.at(i)), 200 + std::hypot(500, offsets[i]), 1e-9) << i;
        // Trapezoid of the end widths over the slant, with the collars as rectangles.
        const double area = 100 * (widths[i][0] + widths[i][1]) + std::hypot(500, offsets[i]) * (widths[i][0] + widths[i][1]) / 2;
        DumpOutlines("sloping_wall", *w->parts.at(i), area);
    }
}

TEST_F(TaperWallsTest, AllowancesComeOffTheCollarsAndACollarShorterThanItsAllowanceGoes)
{
    // Connector 1 stands out 12, connector 2 20 (the fixture records).
    auto w = walls(350, 300, 100, 200, 0, 0, 1, 2);
    w->collar1 = 10;
    w->collar2 = 100;
    w->applyAllowances(0);
    EXPECT_EQ(w->collar1, 0);
    EXPECT_EQ(w->collar2, 80);
    EXPECT_EQ(w->length, 700 - 32);
    EXPECT_EQ(w->slope, 700 - 32 - 80);
}

// Splitter plates step by a quarter of the size difference, however many there are.
TEST_F(TaperWallsTest, SplitterPlatesStepByAQuarterOfTheSizeDifference)
{
    auto w = walls(350, 300, 100, 200, 0, 0);
    w->setSplitters(3, 2, 5, 0, 0);
    w->developFlatPattern();
    ASSERT_EQ(w->parts.count(), 7);
    for (int i = 1; i <= 3; ++i) {
        const Part& plate = *w->parts.at(3 + i);
        // Width sides: step (350 - 500) / 4 from the width offset 100.
        EXPECT_NEAR(run(plate), std::hypot(i * -37.5 + 100, 500), 1e-9) << i;
        EXPECT_NE(std::string(plate.name.c_str()).find(std::to_string(i) + "/3"), std::string::npos);
        DumpOutlines("splitter", plate);
    }
}

} // namespace
} // namespace itemtest
