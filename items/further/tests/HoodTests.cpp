// The chamfered hood: the special values of its second chamfer, overhang and second chamfer height, the
// parts of its two forms, the plate's gauge through the material's nearest gauge, the side panels at
// the outer depths without a job item, and the checks' answers. Areas and holes are checked through
// itemrun (hood_cases.cmake).

#include "items/model/tests/ItemTestKit.h"

#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/further/ItemClass1307.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Fixture whose tests each build a fresh hood, change a few inputs and compare what it reads,
// makes or refuses with values worked out here. The owner is a member, so it outlives the hoods
// that hold its address.
class HoodTest : public itemtest::ItemTest {
protected:
    std::unique_ptr<ItemClass1307> make(std::vector<std::pair<int, double>> values = {}, bool owned = true)
    {
        // The order matters: the owner is set before the first calculation, and the values go in
        // after it, over the defaults. Nothing is recalculated here, so a test sees them through
        // its own readDimensions, buildParts or checkDimensions call.
        auto item = std::make_unique<ItemClass1307>(1);
        if (owned)
            item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : values)
            item->parameter(n)->value = value;
        return item;
    }
    // The area of every part's outline, in order.
    static std::vector<double> outlineAreas(Item& item)
    {
        // Holes are left out, and the sign that comes from an outline's winding is dropped. With
        // one outer outline per part, an index here is also the part's index.
        std::vector<double> areas;
        for (Part* part : item.parts)
            for (int i = 0; i < part->islandCount(); ++i)
                if (part->island(i)->kind == IslandOuter)
                    areas.push_back(std::fabs(part->island(i)->signedArea()));
        return areas;
    }
    itemtest::TestOwner owner;
};

TEST_F(HoodTest, SpecialValuesFollowTheFirstChamferAndTheEdges)
{
    auto hood = make();
    hood->readDimensions();
    EXPECT_DOUBLE_EQ(hood->D6, 85);
    EXPECT_DOUBLE_EQ(hood->D7, 712.5);
    EXPECT_DOUBLE_EQ(hood->D9, 305);
    // The overhang's special value must resolve the same way through the single-value lookup as
    // through readDimensions.
    EXPECT_DOUBLE_EQ(hood->parameterValueOrFallback(ItemClass1307::Overhang), 712.5);
    EXPECT_EQ(hood->option(ItemClass1307::OnePart)->value, 0);
    EXPECT_EQ(hood->parameterSetVersion, ItemClass1307::CurrentVersion);
}

TEST_F(HoodTest, TheFormsMakeThePlateAndPanelsApartOrInOnePart)
{
    // The hook must be in place before buildParts. It knows only material 1 and gives gauge 4
    // above 1.4, so a 1.5 plate shows 4, while the panels keep -1.
    TheItemModelHooks().nearestGauge = [](int material, double thickness, int& gauge) {
        gauge = material == 1 && thickness > 1.4 ? 4 : 0;
        return material == 1;
    };
    auto apart = make({{ItemClass1307::PlateThickness, 1.5}, {ItemClass1307::HoleDiameter, 12}});
    apart->buildParts(1, nullptr);
    ASSERT_EQ(apart->parts.count(), 5);
    EXPECT_EQ(apart->parts.at(0)->jobValue1, 4);
    // One outer outline and four holes.
    EXPECT_EQ(apart->parts.at(0)->islandCount(), 5);
    for (int n = 1; n < 5; ++n)
        EXPECT_EQ(apart->parts.at(n)->jobValue1, -1) << n;
    const std::vector<double> separate = outlineAreas(*apart);
    EXPECT_NEAR(separate[0], 1885 * 1524, 1e-6);
    EXPECT_NEAR(separate[1], separate[2], 1e-6);

    auto one = make({{ItemClass1307::PlateThickness, 1.5}, {ItemClass1307::HoleDiameter, 12}});
    one->optionValue(ItemClass1307::OnePart) = 1;
    one->buildParts(1, nullptr);
    ASSERT_EQ(one->parts.count(), 3);
    EXPECT_EQ(one->parts.at(0)->islandCount(), 5);
    const std::vector<double> joined = outlineAreas(*one);
    // The one-part form takes in parts 1 and 2 with the plate, so the side panels move up from
    // indexes 3 and 4 to 1 and 2. The tolerance is relative because the area runs to millions.
    EXPECT_NEAR(joined[0], separate[0] + separate[1] + separate[2], 1e-6 * joined[0]);
    EXPECT_NEAR(joined[1], separate[3], 1e-6);
    EXPECT_NEAR(joined[2], separate[4], 1e-6);
}

TEST_F(HoodTest, SidePanelsTakeTheThicknessOffOnlyWithAJobItem)
{
    // The first side panel runs from P0 to P2: its plan length and the depths at both ends.
    auto sidePanel = [](double t) {
        // A trapezium: sloping length times the mean of its end depths. The depth at 305 lies on
        // the line from D1 to D4 over D2: for t = 0, 1750 - 226 * 305 / 1014.4 is about 1682,
        // against 1524 at the other end. The 0.6 comes off D2 whatever t is; t = 0.8 takes 1.6 off
        // both depths.
        const double D2 = 1015 - 0.6, D1 = 1750 - 2 * t, D4 = 1524 - 2 * t, a = (D1 - D4) / 2;
        return std::hypot(712.5, D2 - 305) * (D4 + D1 - 2 * a * 305 / D2) / 2;
    };
    auto loose = make({}, false);
    loose->buildParts(1, nullptr);
    EXPECT_NEAR(outlineAreas(*loose)[3], sidePanel(0), 1e-6);
    EXPECT_EQ(loose->parts.at(0)->jobValue1, -1);
    auto owned = make();
    owned->buildParts(1, nullptr);
    EXPECT_NEAR(outlineAreas(*owned)[3], sidePanel(0.8), 1e-6);
}

TEST_F(HoodTest, HolesStayInsideThePlateOnBothAxes)
{
    // The plate's half sizes are 942.5 along and 762 across, so insets of 950 and 800 pass the
    // middle. At 755 a hole of radius 5 ends at 760, and all four still fit.
    const struct {
        std::vector<std::pair<int, double>> values;
        int holes;
    } cases[] = {
        {{}, 0},
        {{{ItemClass1307::HoleDiameter, 12}}, 4},
        {{{ItemClass1307::HoleDiameter, 40}}, 0},                                  // D11 / 2 reaches D12
        {{{ItemClass1307::HoleDiameter, 30}}, 0},                                  // D11 / 2 reaches D13
        {{{ItemClass1307::HoleDiameter, 10}, {ItemClass1307::HoleInsetAlong, 950}}, 0},   // past the middle
        {{{ItemClass1307::HoleDiameter, 10}, {ItemClass1307::HoleInsetAcross, 800}}, 0},  // the same across
        {{{ItemClass1307::HoleDiameter, 10}, {ItemClass1307::HoleInsetAcross, 755}}, 4},
    };
    for (const auto& c : cases) {
        auto hood = make(c.values);
        hood->buildParts(1, nullptr);
        // The outer outline is not a hole. A hole that does not fit is dropped without making the
        // part fail its check.
        EXPECT_EQ(hood->parts.at(0)->islandCount() - 1, c.holes) << (&c - cases);
        EXPECT_EQ(hood->checkPart(hood->parts.at(0), true), 1) << (&c - cases);
    }
}

TEST_F(HoodTest, ChecksAnswerTheDimensionThatRefuses)
{
    using H = ItemClass1307;
    // One value changes per row, so the answer names its parameter. A radius of 16 already breaks
    // the across inset, so 21 answering the along inset shows that along is checked first.
    const struct {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{H::NarrowEdge, 24}}, H::NarrowEdge},
        {{{H::Chamfer1, 1655}}, DimensionsValid},
        {{{H::Chamfer1, 1656}}, H::Chamfer1},
        {{{H::Chamfer2, 1700}}, H::Chamfer2},
        {{{H::Overhang, 1787}}, H::Overhang},
        {{{H::ChamferHeight1, 1016}}, H::ChamferHeight1},
        {{{H::ChamferHeight2, 1016}}, H::ChamferHeight2},
        {{{H::PlateThickness, 100.5}}, H::PlateThickness},
        {{{H::HoleDiameter, 726}}, H::HoleDiameter},
        {{{H::HoleDiameter, 42}}, H::HoleInsetAlong},
        {{{H::HoleDiameter, 32}}, H::HoleInsetAcross},
    };
    for (const auto& c : cases) {
        auto hood = make(c.values);
        // No readDimensions call comes first: the check has to pick up the changed values itself.
        EXPECT_EQ(hood->checkDimensions(0), c.answer) << (&c - cases);
    }
}

TEST_F(HoodTest, TheModelLeavesTheMouthOpen)
{
    // Declared before the model, which holds a pointer to it, so it is destroyed after it.
    auto hood = make();
    Pattern3d model(hood.get());
    hood->fillModel(&model);
    // The top, bottom, both sloping sides and the narrow edge; the two chamfer quads.
    EXPECT_EQ(model.faces.count(), 7);
}

} // namespace
