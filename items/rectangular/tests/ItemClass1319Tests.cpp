// The arched hood: the flanks' angle from the top's radius and the base, the half disc at its limit, and a
// top too wide for the flanks to touch refused as the radius rather than left as a cheek that cannot close.

#include "items/rectangular/ItemClass1319.h"

#include "foundation/Trig.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

using T1319 = ItemClass1319;

class ArchedHoodTest : public RectangularItemTest {};

TEST_F(ArchedHoodTest, FlankAngleFromTheTopAndTheBase)
{
    struct Case {
        const char* name;
        IndexValues parameters;
        int answer;
        double angle;   // c, degrees
    } cases[] = {
        {"defaults: q 500", {}, DimensionsValid, (std::asin(0.4) + std::asin(0.8)) * RadiansToDegrees},
        {"the centre on the base", {{T1319::Radius, 600}, {T1319::Width, 1600}}, DimensionsValid,
         std::asin(0.75) * RadiansToDegrees},
        {"a half disc", {{T1319::Width, 400}, {T1319::Height, 200}}, DimensionsValid, 90},
        {"a top wider than q", {{T1319::Radius, 550}}, T1319::Radius, 0},
        {"negative radius", {{T1319::Radius, -1}}, T1319::Radius, 0},
    };
    for (const Case& c : cases) {
        auto item = make<T1319>(1, c.parameters);
        TakeMathError();
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
        EXPECT_FALSE(TakeMathError()) << c.name;
        if (c.answer != DimensionsValid)
            continue;
        EXPECT_NEAR(item->c, c.angle, 1e-9) << c.name;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 3) << c.name;
        EXPECT_TRUE(AllIslandsClosed(*item)) << c.name;
    }
}

} // namespace
} // namespace itemtest
