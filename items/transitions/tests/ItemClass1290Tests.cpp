// The rectangular breeches with end depths and offsets: what the drawings cannot show (itemrun's
// check_middle_breeches.py measures the shapes): the upgrade to the current parameter set, the values
// read in place of special ones, the offsets shown and the tangent throat's radius.

#include "items/transitions/ItemClass1290.h"

#include "foundation/Trig.h"
#include "items/model/Parameter.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <memory>

namespace itemtest {
namespace {

using E = ItemClass1290;

class EndBreechesTest : public ItemTest {
protected:
    std::unique_ptr<E> make(int pattern, const BodyValues& values = {})
    {
        return MakeBodyItem<E>(pattern, owner, values);
    }
    TestOwner owner;
};

TEST_F(EndBreechesTest, ANewItemGainsTheSidewaysOffsetAndTheSecondHeelDevelopment)
{
    auto item = std::make_unique<E>(1);
    item->setOwner(&owner);
    ASSERT_EQ(item->parameters.count(), 22);
    ASSERT_EQ(item->options.count(), 8);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, E::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 24);
    ASSERT_EQ(item->options.count(), 13);
    EXPECT_DOUBLE_EQ(item->optionValue(E::HeelDevelopment2), item->optionValue(E::HeelDevelopment1));
    // An item stored without the middle outlet's depth takes the main end's.
    auto older = std::make_unique<E>(1);
    older->setOwner(&owner);
    older->hideParameter(E::MiddleDepth);
    older->readDimensions();
    EXPECT_DOUBLE_EQ(older->parameterValue(E::MiddleDepth), 1e6);
    EXPECT_DOUBLE_EQ(older->Dm, 300);
}

TEST_F(EndBreechesTest, SpecialValuesReadAsTheirDepths)
{
    auto item = make(1, {{E::Depth, 500}, {E::Depth1, 300}, {E::EndOffset1, 1e6 + 2}, {E::Depth2, 200},
                         {E::EndOffset2, 1e6 + 1}, {E::Straight1, 140}, {E::Straight2, 1e6}});
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->f1, 100);
    EXPECT_DOUBLE_EQ(item->g1, 100);
    EXPECT_DOUBLE_EQ(item->f2, 300);
    EXPECT_DOUBLE_EQ(item->g2, 0);
    EXPECT_DOUBLE_EQ(item->s2, 140);
    EXPECT_DOUBLE_EQ(item->parameter(E::EndOffset1)->fallback, 100);

    // Calculated offsets are shown with the leg's straight; given ones as they are.
    auto calculated = make(1, {{E::Offset1, 1e6}, {E::Offset2, 1e6}, {E::Straight1, 120}});
    calculated->readDimensions();
    EXPECT_NEAR(calculated->parameter(E::Offset1)->fallback,
                calculated->R1 * sind(calculated->sigma1) + 120, 1e-9);
    EXPECT_NEAR(calculated->parameter(E::Offset2)->fallback,
                calculated->R2 * sind(calculated->sigma2) + 100, 1e-9);
    auto given = make(1);
    given->readDimensions();
    EXPECT_DOUBLE_EQ(given->o1, 400);
}

TEST_F(EndBreechesTest, ATangentThroatIsGivenByItsTangentLength)
{
    auto item = make(1, {{E::Angle1, 60}});
    item->optionValue(E::Throat1) = 2;
    item->readDimensions();
    EXPECT_NEAR(item->r1, 200 / tand(30), 1e-9);
    EXPECT_EQ(item->parameter(E::Radius1)->label, 1694);
    item->optionValue(E::Throat1) = 0;
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->r1, 200);
    EXPECT_EQ(item->parameter(E::Radius1)->label, 215);
}

TEST_F(EndBreechesTest, RefusalsNameTheDimensionAtFault)
{
    struct Case {
        const char* what;
        BodyValues values;
        int answer;
    };
    const Case cases[] = {
        {"ends deeper than the main end are developed", {}, DimensionsValid},
        {"leg 1's angle not above its heel angle", {{E::Offset1, 1e6}, {E::Offset2, 1e6}, {E::Angle1, 45}}, E::Angle1},
        {"leg 2's angle not above its heel angle", {{E::Offset1, 1e6}, {E::Offset2, 1e6}, {E::Angle2, 45}}, E::Angle2},
        {"the middle outlet moved past the centre line", {{E::Sideways, 500}}, E::Sideways},
        {"a middle outlet offset in depth with unequal straights", {{E::MiddleOffset, 50}, {E::Straight2, 150}},
         E::Straight1},
    };
    for (const Case& c : cases) {
        auto item = make(1, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.what;
    }
}

TEST_F(EndBreechesTest, TheMiddleOutletsExtensionAndConnectorComeOffTheLengthFirst)
{
    // The length counts the extension; the extension takes the middle outlet's connector allowance.
    auto item = make(1, {{E::MiddleExtension, 100}});
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->L, 700);
    item->allowMid = 30;
    item->applyConnectorAllowances();
    EXPECT_DOUBLE_EQ(item->x, 70);
    item->allowMid = 120;
    item->x = 100;
    item->applyConnectorAllowances();
    EXPECT_DOUBLE_EQ(item->x, 0);
}

} // namespace
} // namespace itemtest
