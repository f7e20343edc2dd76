// The fitting on a curved seat: its rings, the developed rails that keep the rings' 3D steps, the corner at
// the seat's quarter point, zero-length runs that vanish, the turned-over fitting and the refusals.

#include "items/rectangular/ItemClass1327.h"

#include "foundation/Trig.h"
#include "items/components/tests/OutlinePieceKit.h"
#include "items/model/CrossSection.h"
#include "items/model/tests/DrawingTestKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

enum : int { SeatW, SeatLg, SeatT, SeatE, SeatF, SeatG, SeatH, SeatK };
enum : int { SeatRingA, SeatRingB, SeatRingC, SeatRingD };

class CurvedSeatTest : public ItemTest {
protected:
    using Values = std::vector<std::pair<int, double>>;
    std::unique_ptr<ItemClass1327> make(const Values& parameters = {}, int turned = 0)
    {
        auto item = std::make_unique<ItemClass1327>(1);
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : parameters)
            item->parameter(n)->value = value;
        item->option(0)->value = turned;
        return item;
    }
    static std::vector<Point3D> ring(const ItemClass1327& item, int n)
    {
        std::vector<Point3D> points;
        for (const Point3D* p : item.rings[n]->points)
            points.push_back(*p);
        return points;
    }
    TestOwner owner;
};

// The rails laid flat keep the 3D steps of the rings they come from: ring A's along the corner pieces'
// and the body's first developed edge, ring C's and ring B's along their second.
TEST_F(CurvedSeatTest, DevelopedEdgesKeepTheRingsStepLengths)
{
    for (int turned : {0, 1}) {
        auto item = make({}, turned);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 3);
        const int n = item->patternSegmentSetting();
        item->buildRings(n, Point3D(0, 0, 0));
        auto steps = [&](int r) {
            std::vector<double> lengths;
            const std::vector<Point3D> points = ring(*item, r);
            for (size_t i = 1; i + 1 < points.size(); ++i)
                lengths.push_back(points[i].distanceTo(points[i + 1]));
            return lengths;
        };
        // Every step of a ring is one line of its developed edge; the lines of the outline hold them all.
        auto holds = [&](const Part& part, const std::vector<double>& lengths, const char* what) {
            std::vector<double> drawn;
            for (const OutlinePiece& piece : OutlinePieces(part))
                if (piece.kind == KindLine)
                    drawn.push_back(piece.length);
            for (double length : lengths) {
                const bool found = std::any_of(drawn.begin(), drawn.end(),
                                               [&](double d) { return std::fabs(d - length) < 1e-6 * 500; });
                EXPECT_TRUE(found) << what << " turned " << turned << " step " << length;
            }
        };
        holds(*item->parts.at(0), steps(SeatRingA), "corner, ring A");
        holds(*item->parts.at(0), steps(SeatRingC), "corner, ring C");
        holds(*item->parts.at(2), steps(SeatRingB), "body, ring B");
        // The corner pieces' seat arcs: R1 along the first face, R2 along the second.
        std::vector<double> radii;
        for (const OutlinePiece& piece : OutlinePieces(*item->parts.at(0)))
            if (piece.kind == KindArc)
                radii.push_back(piece.radius);
        std::sort(radii.begin(), radii.end());
        EXPECT_EQ(radii, (std::vector<double>{85, 85 + 70})) << turned;
        for (const Part* part : item->parts)
            DumpOutlines("seat_pieces", *part);
        item->deleteRings();
    }
}

// With F = G the lower face's corner reaches the seat's quarter point; turned over, every sag changes sign.
TEST_F(CurvedSeatTest, RingsOnTheSeat)
{
    auto item = make({{SeatF, 85}, {SeatLg, 500}});
    item->readDimensions();
    item->buildRings(16, Point3D(0, 0, 0));
    EXPECT_NEAR(item->a2, 90, 1e-9);
    const Point3D last = ring(*item, SeatRingC).back();
    EXPECT_NEAR(last.y, 85, 1e-9);
    EXPECT_NEAR(last.z, -70 - 85, 1e-9);
    EXPECT_EQ(ring(*item, SeatRingA).size(), 18u);
    EXPECT_EQ(item->validate(0, 0), 1);
    EXPECT_EQ(item->buildParts(0, nullptr), 1);

    auto plain = make(), turned = make({}, 1);
    plain->readDimensions();
    turned->readDimensions();
    EXPECT_EQ(turned->R1, plain->R2);
    EXPECT_EQ(turned->R2, plain->R1);
    plain->buildRings(16, Point3D(0, 0, 0));
    turned->buildRings(16, Point3D(0, 0, 0));
    for (int r : {SeatRingA, SeatRingB}) {
        const std::vector<Point3D> a = ring(*plain, r), b = ring(*turned, r);
        for (size_t i = 2; i < a.size(); ++i) {
            EXPECT_LT(a[i].z, 0);
            EXPECT_GT(b[i].z, 0);
        }
    }
}

// Corners and the straight part filling the whole length: the pieces' runs of M are 0 and drop out.
TEST_F(CurvedSeatTest, NoRunBesideTheCornersLeavesNoEmptyLine)
{
    auto item = make({{SeatLg, 150 + 2 * 60}});
    item->readDimensions();
    EXPECT_EQ(item->M, 0);
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    ASSERT_EQ(item->parts.count(), 3);
    for (const Part* part : item->parts)
        for (const OutlinePiece& piece : OutlinePieces(*part))
            EXPECT_GT(piece.length, 0.0004 * 25);
}

TEST_F(CurvedSeatTest, Refusals)
{
    EXPECT_EQ(make({{SeatF, 90}})->checkDimensions(0), SeatF);
    EXPECT_EQ(make({{SeatLg, 200}})->checkDimensions(0), DimensionsRefused);
    EXPECT_EQ(make({{SeatE, 1}})->checkDimensions(0), SeatE);
    EXPECT_EQ(make()->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
