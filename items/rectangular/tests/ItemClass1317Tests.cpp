// The curved-sided hood: its corner arcs run from the large end's corners to the cap's whatever the
// cap's place (the second side's arcs bend the other way), the cap's place from its special values, and
// the checks on the cap's place and the spigot.

#include "items/rectangular/ItemClass1317.h"

#include "items/model/Def3DEllipse.h"
#include "items/rectangular/tests/RectangularTestKit.h"

namespace itemtest {
namespace {

using T1317 = ItemClass1317;

class SpigotHoodTest : public RectangularItemTest {};

TEST_F(SpigotHoodTest, CornerArcsJoinTheCornersTheyName)
{
    const IndexValues places[] = {
        {},
        {{T1317::CapAcrossWidth, 150}, {T1317::CapAcrossDepth, SpecialValueBase + 1}},
        {{T1317::CapAcrossWidth, 600}, {T1317::CapAcrossDepth, 100}, {T1317::ArcAngle, 90}},
        {{T1317::ArcAngle, 0}},
    };
    for (size_t i = 0; i < std::size(places); ++i) {
        auto item = make<T1317>(1, places[i]);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << i;
        item->buildArcs(true);
        Point3D large[4], cap[4];
        item->cornerPoints(large, cap);
        for (int a = T1317::ArcA; a <= T1317::ArcD; ++a) {
            const Def3DArc2& arc = *item->arcs[a];
            EXPECT_TRUE(arc.firstPoint().isNear(large[a], 1e-6)) << i << " arc " << a;
            EXPECT_TRUE(arc.lastPoint().isNear(cap[a], 1e-6)) << i << " arc " << a;
            EXPECT_EQ(arc.segments.count(), item->segmentSetting()) << i;
        }
        // Arcs of the two sides mirror each other when the cap is in the middle.
        if (places[i].empty())
            for (int k = 0; k < item->arcs[T1317::ArcA]->segments.count(); ++k) {
                const Point3D& a = item->arcs[T1317::ArcA]->segments.at(k)->to;
                const Point3D& c = item->arcs[T1317::ArcC]->segments.at(k)->to;
                EXPECT_NEAR(a.x + c.x, item->W1, 1e-6) << k;
                EXPECT_NEAR(a.y, c.y, 1e-6) << k;
            }
    }
}

TEST_F(SpigotHoodTest, CapPlaceAndItsChecks)
{
    struct Case {
        const char* name;
        IndexValues parameters;
        int answer;
        double nearW, nearD;
    } cases[] = {
        {"in the middle across the width", {{T1317::CapAcrossWidth, SpecialValueBase}}, DimensionsValid, 275, 165},
        {"flush with the first depth side", {{T1317::CapAcrossDepth, SpecialValueBase}}, DimensionsValid, 275, 0},
        {"flush with the second depth side", {{T1317::CapAcrossDepth, SpecialValueBase + 1}}, DimensionsValid, 275,
         330},
        {"in the middle across the depth", {{T1317::CapAcrossDepth, SpecialValueBase + 2}}, DimensionsValid, 275, 165},
        {"flush with the first width side", {{T1317::CapAcrossWidth, 90}}, T1317::CapAcrossWidth, 0, 165},
        {"past the second width side", {{T1317::CapAcrossWidth, 700}}, T1317::CapAcrossWidth, 610, 165},
        {"past the depth", {{T1317::CapAcrossDepth, 500}}, T1317::CapAcrossDepth, 275, 410},
        {"spigot wider than the cap", {{T1317::SpigotDiameter, 190}}, T1317::SpigotDiameter, 275, 165},
        {"included angle over 90", {{T1317::ArcAngle, 91}}, T1317::ArcAngle, 275, 165},
    };
    for (const Case& c : cases) {
        auto item = make<T1317>(1, c.parameters);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
        if (c.answer == T1317::ArcAngle)
            continue;
        EXPECT_NEAR(item->nearW, c.nearW, 1e-9) << c.name;
        EXPECT_NEAR(item->nearD, c.nearD, 1e-9) << c.name;
    }
}

} // namespace
} // namespace itemtest
