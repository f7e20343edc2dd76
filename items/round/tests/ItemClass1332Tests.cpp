// The four-port body: a new item's cones and wheel, ports left out, ends taking end 1's sizes, the stepped
// stem, the actuator moving the hub, no wheel without a stem, and the in-line body of no length.

#include "items/round/ItemClass1332.h"

#include "items/model/Def3DFace.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

class FourPortTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    std::unique_ptr<ItemClass1332> make(const std::vector<std::pair<int, double>>& parameters = {},
                                        const std::vector<std::pair<int, double>>& options = {})
    {
        auto item = MakeRoundItem<ItemClass1332>(owner, 1);
        for (const auto& [n, v] : parameters)
            item->parameter(n)->value = v;
        for (const auto& [k, v] : options)
            item->option(k)->value = v;
        return item;
    }
    struct Reach {
        double farthest = 0;
        Point3D farMean;
        int farCount = 0;
        bool finite = true;
    };
    // How far the faces reach from the centre, and the mean of their corners beyond `beyond`.
    static Reach reach(const Pattern3d& model, double beyond)
    {
        Reach r;
        double x = 0, y = 0, z = 0;
        for (const Def3DFace* face : model.faces)
            for (const Point3D& p : face->corners) {
                r.finite = r.finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
                const double d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                r.farthest = std::max(r.farthest, d);
                if (d > beyond) {
                    x += p.x, y += p.y, z += p.z;
                    ++r.farCount;
                }
            }
        if (r.farCount)
            r.farMean = Point3D(x / r.farCount, y / r.farCount, z / r.farCount);
        return r;
    }
    TestOwner owner;
};

TEST_F(FourPortTest, ANewItemHasFourConesAndItsWheelTurnedAboutYAndZ)
{
    auto item = make();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1332::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 26);
    EXPECT_EQ(item->options.count(), 5);
    EXPECT_EQ(item->kind(), ItemKindModelOnly);
    EXPECT_EQ(item->category(), CategoryRoundAlternative);
    EXPECT_EQ(item->parameter(8)->label, 4862);
    EXPECT_EQ(item->parameter(24)->group, 2);
    ASSERT_EQ(item->buildModel(0, 0), 1);
    const Reach r = reach(*item->model, 400);
    // The hub on a stem of 500 stood up, then turned 90 about y and 45 about z: towards (1, 1, 0).
    EXPECT_NEAR(r.farMean.x, 500 * std::sqrt(0.5), 15);
    EXPECT_NEAR(r.farMean.y, 500 * std::sqrt(0.5), 15);
    EXPECT_NEAR(r.farMean.z, 0, 15);
    // The rim's tube stands out half its size along the stem and past the ring's mitred corners.
    EXPECT_GT(r.farthest, std::hypot(500, 125));
    EXPECT_LT(r.farthest, std::hypot(512.5, 125 / std::cos(15 * 3.14159265358979 / 180)));
    // No wheel without a stem: the cones reach only their mouths' rims.
    auto bare = make({{8, 0}});
    ASSERT_EQ(bare->buildModel(0, 0), 1);
    EXPECT_NEAR(reach(*bare->model, 400).farthest, std::hypot(300, 150), 1e-6);
    auto noWheel = make({{9, 0}});
    ASSERT_EQ(noWheel->buildModel(0, 0), 1);
    EXPECT_EQ(noWheel->model->faces.count(), bare->model->faces.count());
    item->buildParts(0, nullptr);
    EXPECT_EQ(item->parts.count(), 0);
}

TEST_F(FourPortTest, PortsTakeEndOnesSizesAndAShortPortIsLeftOut)
{
    auto item = make({{0, 200}, {1, SpecialValueBase}, {4, 400}, {6, SpecialValueBase}, {8, 0}});
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->diameters[1], 200);
    EXPECT_DOUBLE_EQ(item->parameter(1)->fallback, 200);
    EXPECT_DOUBLE_EQ(item->lengths[2], 400);
    ASSERT_EQ(item->buildModel(0, 0), 1);
    const int four = item->model->faces.count();
    // Port 3 no longer than its extension: left out.
    auto shorter = make({{0, 200}, {1, SpecialValueBase}, {4, 400}, {6, 50}, {16, 50}, {8, 0}});
    ASSERT_EQ(shorter->buildModel(0, 0), 1);
    EXPECT_EQ(shorter->model->faces.count(), four * 3 / 4);
}

TEST_F(FourPortTest, AnInLineBodyOfNoLengthBuildsWithoutClosingRings)
{
    auto item = make({{19, 0}, {20, 200}, {14, 50}, {15, 50}}, {{4, 1}});
    ASSERT_EQ(item->buildModel(0, 0), 1);
    const Reach r = reach(*item->model, 1e9);
    EXPECT_TRUE(r.finite);
    EXPECT_GT(item->model->faces.count(), 0);
    auto body = make({{19, 400}, {20, 200}, {14, 50}, {15, 50}, {8, 0}}, {{4, 1}});
    ASSERT_EQ(body->buildModel(0, 0), 1);
    EXPECT_TRUE(reach(*body->model, 1e9).finite);
    // The actuator block moves the hub onto +y and the wheel keeps its place.
    auto actuated = make({{21, 100}, {22, 100}, {23, 100}});
    ASSERT_EQ(actuated->buildModel(0, 0), 1);
    const Reach a = reach(*actuated->model, 400);
    EXPECT_NEAR(a.farMean.y, 500, 30);
    EXPECT_NEAR(a.farMean.x, 0, 15);
    // Its block's six faces come on top of the same wheel, stem and cones.
    auto one = make();
    ASSERT_EQ(one->buildModel(0, 0), 1);
    EXPECT_EQ(actuated->model->faces.count(), one->model->faces.count() + 6);
    // Three stem steps: two more pipes and caps than one.
    auto stepped = make({{24, 20}, {25, 15}});
    ASSERT_EQ(stepped->buildModel(0, 0), 1);
    EXPECT_GT(stepped->model->faces.count(), one->model->faces.count());
}

} // namespace
} // namespace itemtest
