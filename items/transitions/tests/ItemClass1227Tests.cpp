// The rectangular breeches with a middle outlet: what the drawings cannot show (itemrun's
// check_middle_breeches.py measures the shapes): the lengthening through setParameter, the calculated values
// shown as fallbacks, the crotch strips' forming records, the upgrade of a first-version item and the
// layouts that are refused rather than drawn open.

#include "items/transitions/ItemClass1227.h"

#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "items/model/Parameter.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

using B = ItemClass1227;

class MiddleBreechesTest : public ItemTest {
protected:
    std::unique_ptr<B> make(int pattern, const BodyValues& values = {})
    {
        return MakeBodyItem<B>(pattern, owner, values);
    }
    TestOwner owner;
};

TEST_F(MiddleBreechesTest, LengtheningMovesBothStraightsAndTheLengthNeverBelowTheShorterStraight)
{
    struct Case {
        double s2, x, expected;
    } cases[] = {{100, 30, 30}, {100, -150, -100}, {40, -60, -40}, {100, -100, -100}};
    for (const Case& c : cases) {
        auto item = make(1, {{B::Straight2, c.s2}});
        EXPECT_EQ(item->setParameter(-2, c.x), 1);
        EXPECT_NEAR(item->parameterValue(B::Straight1), 100 + c.expected, 1e-12) << c.s2 << " " << c.x;
        EXPECT_NEAR(item->parameterValue(B::Straight2), c.s2 + c.expected, 1e-12) << c.s2 << " " << c.x;
        EXPECT_NEAR(item->parameterValue(B::Length), 800 + c.expected, 1e-12) << c.s2 << " " << c.x;
    }
    auto item = make(1);
    item->setParameter(B::Straight1, 70);
    EXPECT_NEAR(item->parameterValue(B::Straight1), 70, 1e-12) << "index -1 and above set the parameter";
}

TEST_F(MiddleBreechesTest, CalculatedValuesAreShownAndGivenOffsetsKept)
{
    // Two legs, no middle outlet, no length: the heel circles (r + w about each throat centre) meet at
    // 445 across from leg 2's centre; the length shown is leg 1's heel radius with leg 2's heel angle.
    auto two = make(14);
    two->readDimensions();
    const double h = std::sqrt(500.0 * 500.0 - 445.0 * 445.0);
    EXPECT_NEAR(two->parameter(B::Length)->fallback, 600 * h / 500, 1e-9);
    EXPECT_NEAR(two->R2 * sind(two->sigma2), h, 1e-9);

    auto given = make(1);
    given->readDimensions();
    EXPECT_DOUBLE_EQ(given->o1, 400);

    // Not given, centred: the crotch 150 in from the side, leg 1's heel of radius 600 about (900, 100).
    auto calculated = make(1, {{B::Offset1, 1e6}});
    calculated->readDimensions();
    EXPECT_NEAR(calculated->parameter(B::Offset1)->fallback, std::sqrt(600.0 * 600.0 - 350.0 * 350.0), 1e-9);
}

TEST_F(MiddleBreechesTest, CrotchStripsRecordTheirRollsAndTheFoldBetweenTheHeels)
{
    for (int pieces : {0, 1}) {
        auto item = make(14);
        item->optionValue(B::CrotchPieces) = pieces;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        ASSERT_EQ(item->buildParts(0, nullptr), 1);
        ASSERT_EQ(item->parts.count(), 5 + pieces);
        const double s1 = item->sigma1, s2 = item->sigma2;
        struct Record {
            int part, kind;
            double offset, angle;
            int number;
        };
        std::vector<Record> expected;
        if (pieces == 0)
            expected = {{4, 2, 500, s2 - 90, 2}, {4, 1, 0, s1 + s2, 2}, {4, 2, 600, s1 - 90, 2}};
        else
            expected = {{4, 2, 500, s2 - 90, 3}, {5, 2, 600, s1 - 90, 2}};
        int seen[6] = {};
        for (const Record& r : expected) {
            const PartBendList* bends = item->parts.at(r.part)->bends;
            ASSERT_NE(bends, nullptr) << pieces;
            const PartBend* bend = bends->bends.at(seen[r.part]++);
            EXPECT_EQ(bend->kind, r.kind) << pieces;
            EXPECT_NEAR(bend->offset, r.offset, 1e-9) << pieces;
            EXPECT_NEAR(bend->angle, r.angle, 1e-9) << pieces;
            EXPECT_EQ(bend->number, r.number) << pieces;
        }
        for (int p = 4; p < item->parts.count(); ++p)
            EXPECT_EQ(item->parts.at(p)->bends->bends.count(), seen[p]) << pieces << " " << p;
    }
}

TEST_F(MiddleBreechesTest, AFirstVersionItemGainsTheCrotchOptions)
{
    auto item = std::make_unique<B>(1);
    item->setOwner(&owner);
    ASSERT_EQ(item->parameterSetVersion, 1);
    EXPECT_EQ(item->options.count(), 8);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, B::CurrentVersion);
    ASSERT_EQ(item->options.count(), 11);
    EXPECT_DOUBLE_EQ(item->optionValue(B::CrotchNotchValue), 20);
    EXPECT_DOUBLE_EQ(item->optionValue(B::CrotchPieces), 0);
}

TEST_F(MiddleBreechesTest, LayoutsWithoutAMiddleOutletAreSolvedOrRefusedByTheDimension)
{
    struct Case {
        const char* what;
        BodyValues values;
        int heel1, heel2, expected;
    } cases[] = {
        {"no middle outlet, one crotch", {{B::MiddleWidth, 0}, {B::Length, 1e6}}, 0, 0, DimensionsValid},
        {"no middle outlet, length given", {{B::MiddleWidth, 0}, {B::Length, 450}}, 0, 0, DimensionsValid},
        // Straight heels have no length where the heels meet: the cheek would stay open.
        {"straight heels, one crotch", {{B::MiddleWidth, 0}, {B::Length, 450}}, 1, 1, B::MiddleWidth},
        // Leg 2's share is half the main end, not its proportion: narrower leg 1 leaves width over.
        {"straight heels, narrow leg 1", {{B::MiddleWidth, 0}, {B::Length, 450}, {B::Width1, 200}}, 1, 1, B::Width},
        {"middle outlet, straight heels", {}, 1, 1, DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = make(1, c.values);
        item->optionValue(B::Heel1) = c.heel1;
        item->optionValue(B::Heel2) = c.heel2;
        EXPECT_EQ(item->checkDimensions(0), c.expected) << c.what;
    }
}

} // namespace
} // namespace itemtest
