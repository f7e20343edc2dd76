// The angled rectangular branch: the split indexes of its surface by pieces and seam placement, the fold
// records each piece carries, the angle of pattern 760 from the overall length (and the overall length
// short of the branch refused), and a record of version 1 brought up to version 6.

#include "items/rectangular/ItemClass1248.h"
#include "items/rectangular/RectangularItemClasses.h"

#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "items/components/AngledRectangularStub.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {
namespace {

enum : int { BranchTestW, BranchTestD, BranchTestL, BranchTestA, BranchTestOverall = 8, BranchTestSecond = 9 };
enum : int { BranchTestPieces = 0, BranchTestPlate = 1, BranchTestFromZero = 2 };

class AngledBranchTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1248> make(int pattern = 1, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        return RectangularItemTest::make<ItemClass1248>(pattern, parameters, options);
    }
};

TEST_F(AngledBranchTest, SplitIndexesOfTheSurface)
{
    struct Case {
        int segments, pieces;
        bool fromZero;
        std::vector<int32_t> expected;
    } const cases[] = {
        {24, 4, false, {4, 12, 20, 28}},
        {24, 4, true, {0, 8, 16, 24}},
        {24, 2, false, {20, 28}},
        {24, 2, true, {0, 16}},
        {24, 1, false, {20}},
        {24, 1, true, {0}},
        {48, 4, false, {7, 21, 35, 49}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemClass1248::SplitIndexes(c.segments, c.pieces, c.fromZero), c.expected)
            << c.segments << " " << c.pieces << " " << c.fromZero;
}

// The four corners of the body shared out as fold records (-90 degrees) among its pieces; the plate after
// them carries none.
TEST_F(AngledBranchTest, PiecesCarryTheirFolds)
{
    struct Case {
        double pieces, fromZero;
        std::vector<int> folds;
    } const cases[] = {
        {1, 0, {3, 0}}, {1, 1, {4, 0}}, {2, 0, {0, 2, 0}}, {2, 1, {2, 2, 0}}, {3, 0, {0, 0, 0, 0, 0}},
        {3, 1, {1, 1, 1, 1, 0}}, {0, 0, {0}},
    };
    for (const Case& c : cases) {
        auto item = make(1, {}, {{BranchTestPieces, c.pieces}, {BranchTestFromZero, c.fromZero}});
        ASSERT_EQ(item->buildParts(0, nullptr), 1);
        ASSERT_EQ(item->parts.count(), int(c.folds.size())) << c.pieces << " " << c.fromZero;
        for (int i = 0; i < item->parts.count(); ++i) {
            int folds = 0;
            if (const PartBendList* bends = item->parts.at(i)->bends)
                for (const PartBend* bend : bends->bends)
                    folds += bend->angle == -90;
            EXPECT_EQ(folds, c.folds[size_t(i)]) << c.pieces << " " << c.fromZero << " piece " << i;
        }
    }
}

TEST_F(AngledBranchTest, OverallLengthGivesTheAngle)
{
    auto item = make(ItemClass1248::OverallLengthPattern, {{BranchTestOverall, 800}});
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    EXPECT_NEAR(item->parameterValue(BranchTestA), 45, 1e-12);
    EXPECT_NEAR(item->parameterValue(BranchTestSecond), 400 / std::cos(Pi / 4), 1e-9);
    EXPECT_NEAR(item->A, 45, 1e-12);
    EXPECT_NEAR(item->stub->longLength, 800, 1e-9);
    // Shorter than the branch: the angle would come back past 270 degrees.
    EXPECT_EQ(make(ItemClass1248::OverallLengthPattern, {{BranchTestOverall, 300}})->checkDimensions(0),
              BranchTestA);
}

// A record of version 1 (seven dimensions, three options) gains the margin, the clearance, the overall
// length and the second width, the shift and the extensions, each hidden or kept by the pattern's rules.
TEST_F(AngledBranchTest, RecordOfVersionOneUpgrades)
{
    ItemClass1248 old(1);
    ASSERT_LT(old.parameterSetVersion, 2);
    ASSERT_EQ(old.parameters.count(), 7);
    ASSERT_EQ(old.options.count(), 3);
    auto back = ReadBackAs<ItemClass1248>(old, "angled-branch-v1.bin");
    ASSERT_NE(back, nullptr);
    back->ensureCalculated();
    EXPECT_EQ(back->parameterSetVersion, ItemClass1248::CurrentVersion);
    EXPECT_EQ(back->parameters.count(), 13);
    EXPECT_EQ(back->options.count(), 4);
    for (int n : {7, 8, 9, 11, 12})
        EXPECT_FALSE(back->isParameterActive(n)) << n;
    EXPECT_TRUE(back->isParameterActive(10));
    EXPECT_EQ(back->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
