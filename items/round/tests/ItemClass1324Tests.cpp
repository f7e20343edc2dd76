// Round straight sections on one sheet: the cross cuts between the sections with their division records,
// the outline they make, the count taken from the sections present (a damaged count is refused, never
// followed), and the sections the option command adds.

#include "foundation/Trig.h"
#include "geometry/GapSet.h"
#include "items/model/ItemModelHooks.h"
#include "items/round/ItemClass1324.h"
#include "items/round/tests/RoundTestKit.h"

#include <numeric>

namespace itemtest {
namespace {

enum : int { SectionsTestDivisionSize = 1, SectionsTestDivisionCount = 2 };

// The cutting tool's width the fixture machine cuts with.
constexpr double SectionsTestKerf = 4;

bool SectionsTestCutTool(int, int, double& value)
{
    value = SectionsTestKerf;
    return true;
}

class SectionsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
        TheItemModelHooks().cutToolDimension = SectionsTestCutTool;
    }
    std::unique_ptr<ItemClass1324> make(const std::vector<double>& sections)
    {
        auto item = MakeRoundItem<ItemClass1324>(owner, 1);
        for (double length : sections) {
            item->optionDialog();
            item->parameter(item->parameters.count() - 1)->value = length;
        }
        return item;
    }
    TestOwner owner;
};

// The cross cuts lie half a tool width past each section (a whole width between two); the outline runs the
// sections' lengths and the tool widths between them: 200, 0, 300 give one cut at 200 + t/2 held by a
// division record and an outline 500 + t long; one section no cut and its own length.
TEST_F(SectionsTest, CrossCutsBetweenTheSectionsAndTheOutline)
{
    const double t = SectionsTestKerf, girth = Pi * 400;
    struct Case {
        std::vector<double> sections;
        std::vector<double> cuts;
        double outline;
    } cases[] = {
        {{200, 0, 300}, {200 + t / 2}, 500 + t},
        {{300}, {}, 300},
        {{100, 200, 300}, {100 + t / 2, 300 + 3 * t / 2}, 600 + 2 * t},
        {{200, 300, 0}, {200 + t / 2}, 500 + t},
    };
    for (const Case& c : cases) {
        auto item = make(c.sections);
        item->option(SectionsTestDivisionSize)->value = 10;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        const Part& part = *item->parts.at(0);
        std::vector<Island*> cuts = RoundIslandsOfKind(part, IslandOpen);
        ASSERT_EQ(cuts.size(), c.cuts.size()) << c.sections.size();
        for (size_t i = 0; i < cuts.size(); ++i) {
            const Extent box = RoundIslandBox(*cuts[i]);
            EXPECT_NEAR(box.min.x, c.cuts[i], 1e-9);
            EXPECT_NEAR(box.max.x, c.cuts[i], 1e-9);
            EXPECT_NEAR(box.max.y - box.min.y, girth, 1e-9);
            ASSERT_NE(cuts[i]->gaps, nullptr);
            EXPECT_EQ(cuts[i]->gaps->width, 10);
            EXPECT_EQ(cuts[i]->gaps->count, 4);
        }
        std::vector<Island*> outline = RoundIslandsOfKind(part, IslandOuter);
        ASSERT_EQ(outline.size(), 1u);
        const Extent box = RoundIslandBox(*outline[0]);
        EXPECT_NEAR(box.max.x - box.min.x, c.outline, 1e-9);
        EXPECT_NEAR(box.max.y - box.min.y, girth, 1e-9);
        EXPECT_NEAR(item->length(), std::accumulate(c.sections.begin(), c.sections.end(), 0.0), 1e-9);
    }
}

// The count the record stores must agree with the sections present; a damaged or foreign one (here a
// billion) is refused and never steers a loop. A new item has no sections and is refused until one is
// added; imperial sections start at 8 inches.
TEST_F(SectionsTest, CountsComeFromTheSectionsPresent)
{
    auto fresh = make({});
    EXPECT_EQ(fresh->checkDimensions(0), DimensionsRefused);
    fresh->optionDialog();
    EXPECT_EQ(fresh->classInts, std::vector<int32_t>({1}));
    EXPECT_DOUBLE_EQ(fresh->parameterValue(1), 200);
    EXPECT_EQ(fresh->checkDimensions(0), DimensionsValid);

    auto damaged = make({300});
    damaged->classInts[0] = 1000000000;
    EXPECT_EQ(damaged->checkDimensions(0), DimensionsRefused);
    damaged->developFlatPattern();
    EXPECT_EQ(damaged->parts.count(), 1);
    EXPECT_DOUBLE_EQ(damaged->length(), 300);
    damaged->classInts.clear();
    EXPECT_EQ(damaged->checkDimensions(0), DimensionsRefused);

    auto negative = make({300, -1});
    EXPECT_EQ(negative->checkDimensions(0), 2);

    GetDatabase().setup().unitSystem = 1;
    auto imperial = make({});
    imperial->optionDialog();
    EXPECT_DOUBLE_EQ(imperial->parameterValue(1), 8);
}

} // namespace
} // namespace itemtest
