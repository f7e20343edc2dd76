// The round main with up to twenty collar branches: the category by pattern number and the groups offered,
// the special values of a group (opening length, offset, side placement, centred position), no branch at
// all refused without touching a collar, and the measures brought to the surface and back.

#include "items/branches/ItemClass1343.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/ConicalBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using C1343 = ItemClass1343;

class CollarBranchesTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1343> tee(int pattern = 1, std::initializer_list<std::pair<int, double>> values = {})
    {
        auto item = makeBranchItem<ItemClass1343>(pattern);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
};

TEST_F(CollarBranchesTest, PatternAboveTwoThousandOffersTwoGroups)
{
    EXPECT_EQ(tee(2000)->category(), CategoryRound);
    auto alternative = tee(2001);
    EXPECT_EQ(alternative->category(), CategoryRoundAlternative);
    EXPECT_TRUE(alternative->isParameterActive(C1343::groupStart(1) + C1343::GroupDiameter));
    EXPECT_FALSE(alternative->isParameterActive(C1343::groupStart(2) + C1343::GroupDiameter));
    EXPECT_FALSE(alternative->isParameterActive(C1343::groupStart(19) + C1343::GroupPlacement));
    auto plain = tee(1);
    EXPECT_TRUE(plain->isParameterActive(C1343::groupStart(19) + C1343::GroupPlacement));
    // A new item has two branches: on top and below.
    plain->readDimensions();
    ASSERT_EQ(plain->collars.count(), 2);
    EXPECT_EQ(plain->collars.at(0)->rotation, 90);
    EXPECT_EQ(plain->collars.at(1)->rotation, 270);
    EXPECT_EQ(plain->parameters.count(), 204);
}

TEST_F(CollarBranchesTest, GroupSpecialValues)
{
    const int k = C1343::groupStart(0);
    const double S = SpecialValueBase;
    struct Case {
        std::vector<std::pair<int, double>> values;
        double m, o, p, P;   // opening length, offset, side placement, position as the collar gets them
    } cases[] = {
        {{}, 250, 0, 0, 200},
        {{{k + C1343::GroupOpeningLength, S}}, 150, 0, 0, 200},
        {{{k + C1343::GroupOpeningLength, S}, {k + C1343::GroupAngle, 30}}, 300, 0, 0, 200},
        // Flush with the main's side: o = R - r, and the placements that follow it.
        {{{k + C1343::GroupOffset, S}}, 250, 75, 0, 200},
        {{{k + C1343::GroupOffset, S + 1}}, 250, -75, 0, 200},
        {{{k + C1343::GroupOffset, S}, {k + C1343::GroupPlacement, S}}, 250, 75, 75 + 75 - 100, 200},
        {{{k + C1343::GroupOffset, 20}, {k + C1343::GroupPlacement, S + 1}}, 250, 20, 100 - 75 + 20, 200},
        {{{k + C1343::GroupOffset, 20}, {k + C1343::GroupPlacement, S + 2}}, 250, 20, 20, 200},
        {{{k + C1343::GroupPosition, S}}, 250, 0, 0, (500 - 250) / 2.0},
    };
    for (const Case& c : cases) {
        auto item = tee(1, {});
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        item->readDimensions();
        ASSERT_EQ(item->collars.count(), 2);
        const ConicalBranchTap& collar = *item->collars.at(0);
        EXPECT_NEAR(collar.footprint, c.m, 1e-9) << c.values.size();
        EXPECT_NEAR(collar.offset, -c.o, 1e-9) << c.values.size();
        EXPECT_NEAR(collar.baseOffset, c.p, 1e-9) << c.values.size();
        EXPECT_NEAR(collar.position, c.P, 1e-9) << c.values.size();
        EXPECT_NEAR(item->parameterValueOrFallback(k + C1343::GroupOpeningLength), c.m, 1e-9);
        EXPECT_NEAR(item->parameterValueOrFallback(k + C1343::GroupPosition), c.P, 1e-9);
    }
}

// No branch left: refused as a whole, no part and no model, and the first split at the (missing) first
// branch falls back to the option's plain angle.
TEST_F(CollarBranchesTest, NoBranchIsRefused)
{
    for (double seam : {0.0, SpecialValueBase, SpecialValueBase + 1}) {
        auto item = tee(1, {{C1343::groupStart(0), 0}, {C1343::groupStart(1), 0}});
        item->optionValue(C1343::MainSeam1) = seam;
        EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
        ASSERT_NE(item->main, nullptr);
        ASSERT_EQ(item->main->cutAngles.size(), 1u);
        EXPECT_EQ(item->main->cutAngles[0], 0);
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 0);
    }
    // The first split at the first branch and opposite it.
    auto at = tee(1, {{C1343::groupStart(0) + C1343::GroupRotation, 60}});
    at->optionValue(C1343::MainSeam1) = SpecialValueBase;
    at->readDimensions();
    EXPECT_EQ(at->main->cutAngles[0], 60);
    at->optionValue(C1343::MainSeam1) = SpecialValueBase + 1;
    at->readDimensions();
    EXPECT_EQ(at->main->cutAngles[0], 240);
}

TEST_F(CollarBranchesTest, RefusedByTheBranchConcerned)
{
    const int k = C1343::groupStart(1);
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{k + C1343::GroupPosition, 300}}, k + C1343::GroupDiameter},
        {{{k + C1343::GroupAngle, 0}}, k + C1343::GroupAngle},
        {{{k + C1343::GroupAngle, 180}}, k + C1343::GroupAngle},
        {{{k + C1343::GroupOpeningWidth, 400}}, k + C1343::GroupDiameter},
        {{{C1343::MainLength, 0}}, C1343::MainLength},
        {{{C1343::MainExtension2, -1}}, C1343::MainExtension2},
    };
    for (const Case& c : cases) {
        auto item = tee(1, {});
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
    }
}

TEST_F(CollarBranchesTest, SurfaceAndCentreLineRoundTrip)
{
    const int k = C1343::groupStart(0);
    for (double angle : {90.0, 60.0, 30.0})
        for (double opening : {250.0, SpecialValueBase}) {
            auto item = tee(1, {{k + C1343::GroupAngle, angle}, {k + C1343::GroupOpeningLength, opening}});
            item->radiusToCentre();
            const double R = 150, f = opening == 250 ? 125 : 75 / sind(angle);
            EXPECT_NEAR(item->parameterValue(k + C1343::GroupLength), 150 + R / sind(angle), 1e-9);
            EXPECT_NEAR(item->parameterValue(k + C1343::GroupPosition), 200 + f - R * cosd(angle) / sind(angle), 1e-9);
            item->radiusToThroat();
            EXPECT_NEAR(item->parameterValue(k + C1343::GroupLength), 150, 1e-9);
            EXPECT_NEAR(item->parameterValue(k + C1343::GroupPosition), 200, 1e-9);
        }
    // A centred position is left as it is.
    auto centred = tee(1, {{k + C1343::GroupPosition, SpecialValueBase}});
    centred->radiusToCentre();
    EXPECT_EQ(centred->parameterValue(k + C1343::GroupPosition), SpecialValueBase);
}

} // namespace
} // namespace itemtest
