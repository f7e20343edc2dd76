// The branches on a conical main: when they fit (a table of the rules), the centred branch shrunk to the
// round the cone holds, the stub's girth, and the saddle unrolled onto the cone's fan.

#include "items/components/ConeBranchTap.h"

#include "database/Database.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

constexpr double ConeTestNotSet = ConeBranchTap::NotSet;

class ConeTapTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        owner.connectors[{3, 0}].connectorIndex = 3;
    }
};

// The cone 400 to 200 over 600; branch 100 square on it unless a case says otherwise.
TEST_F(ConeTapTest, WhenABranchFits)
{
    Item* o = item.get();
    struct Case {
        const char* name;
        std::unique_ptr<ConeBranchTap> tap;
        double itemLength;
        bool valid;
    };
    Case cases[] = {
        {"plain", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 100, 150, 90, 200, 0, 90, 0, 0, 0), 600, true},
        {"leaning", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 100, 150, 60, 200, 0, 90, 0, 0, 0), 600, true},
        {"negative foot", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 100, 150, 90, -10, 0, 90, 0, 0, 0), 600, false},
        {"item shorter than F", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 100, 150, 90, 200, 0, 90, 0, 0, 0), 290, false},
        {"branch too short", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 100, 4, 90, 200, 0, 90, 0, 0, 0), 600, false},
        {"wider than the cone there", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 300, 150, 90, 450, 0, 90, 0, 0, 0), 900, false},
        {"square, length not set", std::make_unique<ConeStraightBranch>(o, 400, 200, 600, 100, ConeTestNotSet, 90, 200, 0, 90, 0, 0, 0), 600, false},
        {"shoe", std::make_unique<ConeShoeBranch>(o, 400, 200, 600, 100, 150, 90, 200, 30, 0, 90, 0, 0), 600, true},
        {"shoe angle 0", std::make_unique<ConeShoeBranch>(o, 400, 200, 600, 100, 150, 90, 200, 0, 0, 90, 0, 0), 600, false},
        {"shoe angle negative", std::make_unique<ConeShoeBranch>(o, 400, 200, 600, 100, 150, 90, 200, -5, 0, 90, 0, 0), 600, false},
        {"shoe heel into the cone", std::make_unique<ConeShoeBranch>(o, 400, 200, 600, 100, 150, 90, 200, 100, 0, 90, 0, 0), 600, false},
        {"offset above", std::make_unique<ConeOffsetBranch>(o, 400, 200, 600, 100, 400, 90, 200, 0, 90, 0, 0), 600, true},
        {"offset below the cone", std::make_unique<ConeOffsetBranch>(o, 400, 200, 600, 100, 150, 90, 200, 0, 90, 0, 0), 600, false},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.tap->isValid(c.itemLength), c.valid) << c.name;
}

// The footprint on the sloping side, the far foot, and the centred branch shrunk to what the cone holds
// below its axis crossing, its foot set back by half its footprint.
TEST_F(ConeTapTest, FootprintAndCentredForm)
{
    ConeStraightBranch plain(item.get(), 400, 200, 600, 100, 150, 90, ConeTestNotSet, 0, 90, 0, 0, 0);
    const double s = std::atan(100.0 / 600) * 180 / Pi;
    EXPECT_NEAR(plain.footprint, cosd(s) * 100 / sind(90 + s), 1e-9);
    EXPECT_NEAR(plain.foot, (600 - plain.footprint) / 2, 1e-9);
    EXPECT_NEAR(plain.F, plain.foot + plain.footprint, 1e-12);

    ConeStraightBranch centred(item.get(), 400, 200, 600, 500, 150, 90, ConeTestNotSet, 0, 90, 0, 0, 1);
    EXPECT_LT(centred.d, 2 * centred.radiusAt(300)) << "a branch wider than the cone is shrunk to fit";
    EXPECT_GT(centred.d, 0);
    EXPECT_NEAR(centred.foot, 300 - centred.footprint / 2, 1e-9);
    // Developed, it tells the job item the size it chose, with the branch end's record.
    owner.stripRecords.clear();
    Passer p;
    p.addInt1(3);
    p.addInt2(1);
    centred.develop(&p);
    ASSERT_EQ(owner.stripRecords.size(), 1u);
    EXPECT_DOUBLE_EQ(owner.stripRecords[0].diameter, centred.d);
    plain.develop(&p);
    EXPECT_EQ(owner.stripRecords.size(), 1u) << "a branch of a given size adds none";
}

// One piece a girth of pi d across; the saddle unrolled onto the fan closes.
TEST_F(ConeTapTest, StubAndSaddleIsland)
{
    const double d = 100;
    for (double b : {90.0, 70.0}) {
        ConeStraightBranch tap(item.get(), 400, 200, 600, d, 150, b, 200, 0, 90, 0, 0, 0);
        Passer p;
        p.addInt1(3);
        p.addInt2(1);
        tap.develop(&p);
        ASSERT_EQ(tap.parts.count(), 1) << b;
        Extent box;
        OutlineIsland(*tap.parts.at(0))->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, Pi * d, 1e-6 * d) << b;
        std::unique_ptr<Island> island(tap.saddleIsland());
        ASSERT_TRUE(island) << b;
        EXPECT_TRUE(island->isClosed()) << b;
        Extent hole;
        island->extents(hole, MaskContour);
        EXPECT_GT(std::max(hole.max.x - hole.min.x, hole.max.y - hole.min.y), d * 0.99) << b;
    }
}

// The shoe's heel: from the end's near side, shoeAngle flatter than the branch, down to the cone upstream of
// the near foot; the front half stands on the plain stub's far foot. The worked values (heel foot along the
// axis, heel length) come from the heel line cut with the cone's top line in shapely; the inch cases are the
// mm ones a 25th the size, with the inch unit scale.
TEST_F(ConeTapTest, ShoeHeelWidensTheFootprint)
{
    struct Case {
        double D1, D2, L, d, length, b, foot, a;
        int imperial;
        double heelFoot, heel;
    };
    const Case cases[] = {
        {400, 200, 600, 100, 150, 90, 200, 30, 0, 129.777160034, 140.445679931},
        {400, 200, 600, 100, 150, 70, 200, 20, 0, 133.959160634, 192.452521480},
        {400, 400, 600, 100, 150, 90, 200, 30, 0, 113.397459622, 173.205080757},
        {16, 8, 24, 4, 6, 90, 8, 30, 1, 5.191086401, 5.617827197},
        {16, 8, 24, 4, 6, 70, 8, 20, 1, 5.358366425, 7.698100859},
    };
    for (const Case& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial;
        const std::string name = std::to_string(int(c.D2)) + (c.imperial ? " in" : " mm") + " b " +
                                 std::to_string(int(c.b));
        ConeShoeBranch shoe(item.get(), c.D1, c.D2, c.L, c.d, c.length, c.b, c.foot, c.a, 0, 90, 0, 0);
        EXPECT_TRUE(shoe.isValid(c.L)) << name;
        const double tol = 1e-8 * c.D1;
        EXPECT_NEAR(shoe.heelFoot(), c.heelFoot, tol) << name;
        EXPECT_LT(shoe.heelFoot(), shoe.foot) << name << ": the heel lands upstream of the near foot";

        // In the cone's own frame (axis along x from the D1 end): every saddle point on the cone, the
        // heel's the farthest upstream, the front's on the far foot.
        const int n = shoe.diameterRowValue(c.d);
        CrossSection end, saddle;
        shoe.buildSections(Point3D(shoe.F, shoe.radiusAt(shoe.F), 0), n, end, saddle);
        ASSERT_EQ(end.points.count(), saddle.points.count()) << name;
        double upstream = c.L;
        int heelAt = -1;
        bool onFarFoot = false;
        for (int i = 0; i < saddle.points.count(); ++i) {
            const Point3D& p = *saddle.points.at(i);
            EXPECT_NEAR(std::hypot(p.y, p.z), shoe.radiusAt(p.x), tol) << name << " point " << i;
            if (p.x < upstream) {
                upstream = p.x;
                heelAt = i;
            }
            onFarFoot = onFarFoot || (std::fabs(p.x - shoe.F) < tol && std::fabs(p.z) < tol);
        }
        EXPECT_TRUE(onFarFoot) << name;
        ASSERT_GE(heelAt, 0) << name;
        EXPECT_NEAR(upstream, c.heelFoot, tol) << name;
        const Point3D& top = *end.points.at(heelAt);
        const Point3D& low = *saddle.points.at(heelAt);
        EXPECT_NEAR(std::hypot(top.x - low.x, top.y - low.y, top.z - low.z), c.heel, tol) << name;

        // Developed in one piece and split into front and heel; the widened opening unrolls closed and
        // larger than the plain stub's.
        Passer p;
        p.addInt1(3);
        p.addInt2(1);
        shoe.develop(&p);
        ASSERT_EQ(shoe.parts.count(), 1) << name;
        EXPECT_TRUE(OutlineIsland(*shoe.parts.at(0))->isClosed()) << name;
        shoe.setSplitIndexes(90, 2);
        shoe.develop(&p);
        ASSERT_EQ(shoe.parts.count(), 2) << name;
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(OutlineIsland(*shoe.parts.at(i))->isClosed()) << name << " piece " << i;
        std::unique_ptr<Island> opening(shoe.saddleIsland());
        ConeStraightBranch plain(item.get(), c.D1, c.D2, c.L, c.d, c.length, c.b, c.foot, 0, 90, 0, 0, 0);
        std::unique_ptr<Island> plainOpening(plain.saddleIsland());
        ASSERT_TRUE(opening && plainOpening) << name;
        EXPECT_TRUE(opening->isClosed()) << name;
        EXPECT_GT(std::fabs(opening->signedArea()), std::fabs(plainOpening->signedArea()) * 1.2) << name;
    }
    GetDatabase().setup().unitSystem = 0;
}

} // namespace
} // namespace itemtest
