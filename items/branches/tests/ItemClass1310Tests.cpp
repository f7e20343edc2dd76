// The oval main with a tapered branch: the main round when its depth is not given, the branch flush with
// either side, the calculated position, the second branch of 887 made round alone, no branch refused
// without a collar to take the seam from, the walls across the main leaning by the branch angle (closed
// forms of where they meet the round), the branch turned round its round and refused where its opening
// would reach onto the flat, and the model's branch end and its marks turned with it.

#include "items/branches/ItemClass1310.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/FlaredBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/ItemValues.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using T1310 = ItemClass1310;
const int Tap1310 = T1310::groupStart(0);

class OvalTaperedBranchTest : public BranchItemTest {};

TEST_F(OvalTaperedBranchTest, DepthNotGivenMakesTheMainRound)
{
    auto item = makeBranchItem<T1310>(1);
    item->readDimensions();
    EXPECT_FALSE(item->main->isRound());
    item->parameterValue(T1310::MainDepth) = SpecialValueBase;
    item->readDimensions();
    EXPECT_TRUE(item->main->isRound());
    EXPECT_DOUBLE_EQ(item->R, 125);
    EXPECT_EQ(item->parameter(T1310::MainWidth)->label, 76);
}

TEST_F(OvalTaperedBranchTest, OffsetsAndPosition)
{
    struct Case {
        double offset, expected;
    } cases[] = {{SpecialValueBase, (175 - 100) / 2.0}, {SpecialValueBase + 1, (100 - 175) / 2.0}, {12, 12}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1310>(T1310::TwoBranches);
        item->parameterValue(Tap1310 + T1310::BranchOffset) = c.offset;
        item->parameterValue(Tap1310 + T1310::BranchPosition) = SpecialValueBase;
        item->readDimensions();
        ASSERT_EQ(item->collars.count(), 2);
        EXPECT_DOUBLE_EQ(item->collars.at(0)->offset, c.expected);
        const double x = ((450 - 150) - 2 * 50 * std::tan(30 * 3.141592653589793 / 180)) / 2;
        EXPECT_NEAR(item->collars.at(0)->position, x, 1e-9);
        EXPECT_NEAR(item->parameterValueOrFallback(Tap1310 + T1310::BranchPosition), x, 1e-9);
    }
}

TEST_F(OvalTaperedBranchTest, SecondBranchMadeRoundAlone)
{
    auto item = makeBranchItem<T1310>(T1310::TwoBranches);
    item->declareConnectors();
    item->parameterValue(T1310::groupStart(1) + T1310::BranchDepth) = SpecialValueBase;
    item->readDimensions();
    ASSERT_EQ(item->connectorPairs.size(), 4u);
    const int b2 = T1310::groupStart(1);
    EXPECT_EQ(item->connectorPairs[3].first, b2);
    EXPECT_EQ(item->connectorPairs[3].second, b2);
    EXPECT_EQ(item->connectorPairs[2].first, Tap1310);
    EXPECT_EQ(item->connectorPairs[2].second, Tap1310 + 1);
    EXPECT_DOUBLE_EQ(item->collars.at(1)->depth, item->collars.at(1)->width);
}

TEST_F(OvalTaperedBranchTest, NoBranchIsRefusedAndTheSeamTakesNoCollar)
{
    for (double seam : {40.0, SpecialValueBase, SpecialValueBase + 1}) {
        auto item = makeBranchItem<T1310>(1);
        item->parameterValue(Tap1310) = 0;
        item->optionValue(T1310::MainSeam) = seam;
        EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
        EXPECT_EQ(item->mainSeamValue(), seam == 40 ? 40 : 0);
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 0);
    }
}

// Where a wall from the branch end's edge (edge across, height above the round's centre), leaning out by
// tilt from upright, first meets the round of radius r: the nearer root of the line's meeting with the
// circle; a line past it takes the tangent from the edge on the wall's side. Degrees from across the main.
double WallMeetAngle(double r, double edge, double height, double tilt)
{
    const double ux = std::sin(tilt * DegreesToRadians), uy = -std::cos(tilt * DegreesToRadians);
    const double along = edge * ux + height * uy;
    const double rest = along * along - (edge * edge + height * height - r * r);
    if (rest < 0)
        return (std::atan2(height, edge) - std::acos(r / std::hypot(edge, height))) * RadiansToDegrees;
    const double t = -along - std::sqrt(rest);
    return std::atan2(height + t * uy, edge + t * ux) * RadiansToDegrees;
}

TEST_F(OvalTaperedBranchTest, BranchAngleLeansTheWallsAcrossTheMain)
{
    // The default oval main: its rounds of radius 87.5; the branch 150 x 100, 50 long, tapering at 30.
    const double R = 87.5, edge = 50, height = R + 50;
    for (double tilt : {0.0, 10.0, 30.0}) {
        auto item = makeBranchItem<T1310>(T1310::TwoBranches);
        item->parameterValue(Tap1310 + T1310::BranchAngle) = tilt;
        item->readDimensions();
        ASSERT_EQ(item->collars.count(), 2);
        const FlaredBranchTap& tap = *item->collars.at(0);
        const double a1 = WallMeetAngle(R, edge, height, tilt);
        EXPECT_NEAR(tap.wallAngle1, a1, 1e-9) << tilt;
        EXPECT_NEAR(tap.wallAngle2, 180 - a1, 1e-9) << tilt;
        EXPECT_NEAR(tap.footprint, 150 + 2 * 50 * std::tan(30 * DegreesToRadians), 1e-9);
    }
    // Upright walls meet the round where the edge stands across it; 30 passes it: the tangent.
    EXPECT_NEAR(WallMeetAngle(R, edge, height, 0), std::acos(edge / R) * RadiansToDegrees, 1e-12);
    EXPECT_LT(WallMeetAngle(R, edge, height, 10), WallMeetAngle(R, edge, height, 0));
}

TEST_F(OvalTaperedBranchTest, TurnedBranchesStayOnTheirRound)
{
    const int b2 = T1310::groupStart(1);
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{{Tap1310 + T1310::BranchAngle, 0}, {Tap1310 + T1310::BranchRotation, 60}}, DimensionsValid},
        // Leaning out by 30 the opening takes the round nearly whole: turned by 30 it reaches the flat.
        {{{Tap1310 + T1310::BranchRotation, 60}}, Tap1310 + T1310::BranchRotation},
        {{{Tap1310 + T1310::BranchRotation, 170}}, Tap1310 + T1310::BranchRotation},
        {{{b2 + T1310::BranchAngle, 0}, {b2 + T1310::BranchRotation, 200}}, b2 + T1310::BranchRotation},
        {{{b2 + T1310::BranchAngle, 0}, {b2 + T1310::BranchRotation, 240}}, DimensionsValid},
        // Flush with the side, the leaning wall touches the round where the flat begins: it fits.
        {{{Tap1310 + T1310::BranchOffset, SpecialValueBase}, {b2 + T1310::BranchOffset, SpecialValueBase + 1}},
         DimensionsValid},
        // A round main has no flat to reach (the second branch further along: turned to 170 the first
        // opening would reach round into the second's at 270).
        {{{T1310::MainDepth, SpecialValueBase}, {T1310::MainLength, 700}, {b2 + T1310::BranchPosition, 400},
          {Tap1310 + T1310::BranchRotation, 170}},
         DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1310>(T1310::TwoBranches);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.back().first << " " << c.values.back().second;
    }
}

TEST_F(OvalTaperedBranchTest, TheModelsBranchEndAndItsMarksTurnWithIt)
{
    auto item = makeBranchItem<T1310>(T1310::TwoBranches);
    item->parameterValue(Tap1310 + T1310::BranchAngle) = 0;
    item->parameterValue(Tap1310 + T1310::BranchRotation) = 60;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->buildModel(0, 1);
    ASSERT_TRUE(item->model);
    // The branch end 50 above the upper round (its centre 75 / 2 up), turned to 60 round it.
    const double F = 75, rho = 87.5 + 50, x = 120 + (150 + 2 * 50 * std::tan(30 * DegreesToRadians)) / 2;
    const Point3D expected(x, F / 2 + rho * std::sin(60 * DegreesToRadians), rho * std::cos(60 * DegreesToRadians));
    int connectors = 0, found = 0;
    for (int i = 0; i < item->model->entities.count(); ++i) {
        const auto* note = dynamic_cast<const Def3DAnnotation*>(item->model->entities.at(i));
        if (!note)
            continue;
        const bool atEnd = std::hypot(note->x - expected.x, note->y - expected.y, note->z - expected.z) < 1e-9;
        if (note->kind == AnnotationConnector && ++connectors == 3)
            EXPECT_TRUE(atEnd) << note->x << " " << note->y << " " << note->z;
        if (note->reference == Tap1310 + T1310::BranchWidth && note->kind != AnnotationConnector)
            found += atEnd ? 1 : 0;
    }
    EXPECT_EQ(connectors, 3);
    EXPECT_EQ(found, 1) << "the branch width's mark at the turned end";
}

// Pattern 887's two openings must not cut into each other, as on the other mains with several branches:
// along the main their feet, round it their arcs as laid out on the main's developed girth (the oval's
// flats between its rounds). The second branch answers with its position.
TEST_F(OvalTaperedBranchTest, TwoBranchesWhoseOpeningsOverlapAreRefused)
{
    const int b2 = T1310::groupStart(1);
    struct Case {
        bool round;
        double rotation1, rotation2, position2;
        int answer;
    } cases[] = {
        {false, 90, 270, 120, DimensionsValid},          // one on each round
        {false, 90, 90, 120, b2 + T1310::BranchPosition},  // one through the other
        {false, 90, 90, 400, DimensionsValid},           // apart along the main
        {false, 90, 100, 120, b2 + T1310::BranchPosition},  // side by side on one round, overlapping
        {true, 90, 270, 120, DimensionsValid},
        {true, 90, 120, 120, b2 + T1310::BranchPosition},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1310>(T1310::TwoBranches);
        if (c.round)
            item->parameterValue(T1310::MainDepth) = SpecialValueBase;
        item->parameterValue(Tap1310 + T1310::BranchRotation) = c.rotation1;
        item->parameterValue(b2 + T1310::BranchRotation) = c.rotation2;
        item->parameterValue(b2 + T1310::BranchPosition) = c.position2;
        item->parameterValue(T1310::MainLength) = 700;
        EXPECT_EQ(item->checkDimensions(0), c.answer)
            << (c.round ? "round " : "oval ") << c.rotation1 << " " << c.rotation2 << " at " << c.position2;
    }
}

} // namespace
} // namespace itemtest
