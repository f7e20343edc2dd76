// The flat-oval straight: its pieces round the girth and where they are cut, its variants (what the sold-
// by-length patterns hide and show), its length unit and its checks.

#include "database/Units.h"
#include "foundation/Trig.h"
#include "items/round/ItemClass1277.h"
#include "items/round/tests/RoundTestKit.h"

#include <algorithm>

namespace itemtest {
namespace {

enum : int { OvalTestWidth, OvalTestHeight, OvalTestLength, OvalTestAllowance1, OvalTestAllowance2 };
enum : int { OvalTestPieces, OvalTestSeam, OvalTestMeasure, OvalTestUnit, OvalTestExtra };

class OvalStraightTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// The girth 2 (max - min) + pi min of a 400 x 200 oval (and of the same oval standing), cut into the pieces
// option 0 chooses: with the seam where a round end begins (option 1 = 0) four pieces are cut where the
// round ends meet the flats (e, f, e, f along the strip), otherwise at the quarters.
TEST_F(OvalStraightTest, PiecesRoundTheGirth)
{
    const double e = Pi * 100, f = 200, girth = 2 * f + 2 * e;
    struct Case {
        double width, height;
        int pieces, seam;
        std::vector<double> girths;   // of the parts, in order
    } cases[] = {
        {400, 200, 0, 0, {girth}},
        {400, 200, 1, 2, {girth / 2, girth / 2}},
        {400, 200, 2, 0, {e, f, e, f}},
        {400, 200, 2, 1, {girth / 4, girth / 4, girth / 4, girth / 4}},
        {400, 200, 2, 2, {girth / 4, girth / 4, girth / 4, girth / 4}},
        {200, 400, 2, 0, {e, f, e, f}},
    };
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1277>(owner, 1);
        item->parameter(OvalTestWidth)->value = c.width;
        item->parameter(OvalTestHeight)->value = c.height;
        item->parameter(OvalTestAllowance1)->value = 0;
        item->parameter(OvalTestAllowance2)->value = 0;
        item->option(OvalTestPieces)->value = c.pieces;
        item->option(OvalTestSeam)->value = c.seam;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), int(c.girths.size())) << c.pieces << " " << c.seam;
        std::vector<double> found, expected = c.girths;
        for (Part* part : item->parts) {
            std::vector<Island*> outlines = RoundIslandsOfKind(*part, IslandOuter);
            ASSERT_EQ(outlines.size(), 1u);
            const Extent box = RoundIslandBox(*outlines[0]);
            EXPECT_NEAR(box.max.x - box.min.x, 1000, 1e-9);
            found.push_back(box.max.y - box.min.y);
        }
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], expected[i], 1e-6) << c.width << " " << c.pieces << " " << c.seam << " " << i;
    }
}

// Patterns 120 and 165 are sold by the length: kind 6, the extra width shown, the piece and seam choices
// hidden (one piece, the seam where a round end begins). The others show the choices and hide the width.
TEST_F(OvalStraightTest, SoldByLengthPatternsHideThePieceAndSeamChoices)
{
    for (int pattern : {120, 165, 1}) {
        auto item = MakeRoundItem<ItemClass1277>(owner, pattern);
        const bool byLength = pattern != 1;
        EXPECT_EQ(item->kind(), byLength ? 6 : 1) << pattern;
        EXPECT_EQ(item->isOptionActive(OvalTestPieces), !byLength) << pattern;
        EXPECT_EQ(item->isOptionActive(OvalTestSeam), !byLength) << pattern;
        EXPECT_EQ(item->isOptionActive(OvalTestExtra), byLength) << pattern;
        EXPECT_EQ(item->parameter(OvalTestWidth)->label, 2346);
        EXPECT_EQ(item->parameter(OvalTestHeight)->label, 2347);
    }
}

// Option 3 = 1 gives the length in the large unit (metres, feet): 2.5 is 2500 mm or 30 inches, and the
// shortest length becomes 0.002 unit scales.
TEST_F(OvalStraightTest, LengthInTheLargeUnitAndTheChecks)
{
    struct Case {
        bool imperial;
        int parameter;
        double value;
        int unit;
        int answer;
        double runLength;   // -1: not looked at
    } cases[] = {
        {false, OvalTestLength, 2.5, 1, DimensionsValid, 2500},
        {true, OvalTestLength, 2.5, 1, DimensionsValid, 30},
        {false, OvalTestLength, 0.04, 1, OvalTestLength, -1},
        {false, OvalTestLength, 0.06, 1, DimensionsValid, 60},
        {false, OvalTestLength, 4, 0, OvalTestLength, -1},
        {false, OvalTestWidth, 24, 0, OvalTestWidth, -1},
        {false, OvalTestHeight, 24, 0, OvalTestHeight, -1},
        {false, OvalTestAllowance2, -1, 0, OvalTestAllowance2, -1},
    };
    for (const Case& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial ? 1 : 0;
        auto item = MakeRoundItem<ItemClass1277>(owner, 1);
        item->parameter(c.parameter)->value = c.value;
        item->option(OvalTestUnit)->value = c.unit;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
        if (c.runLength < 0)
            continue;
        EXPECT_NEAR(item->length(), c.runLength, 1e-9) << c.value;
        item->setSize(c.runLength);
        EXPECT_NEAR(item->parameterValue(OvalTestLength), c.value, 1e-9);
    }
}

} // namespace
} // namespace itemtest
