// The offset taper of two cheeks and two wrappers: the wrappers' fold records, the side extensions and the
// refusals the drawings cannot show (itemrun's check_offset_tapers.py measures the shapes).

#include "items/rectangular/ItemClass1219.h"

#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "items/model/Def3DFace.h"
#include "items/model/Def3DLine.h"
#include "items/model/Pattern3d.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace itemtest {
namespace {

using Taper = ItemClass1219;

class OffsetTaperTest : public RectangularItemTest {
protected:
    std::unique_ptr<Taper> make(int pattern = 1, const IndexValues& parameters = {}, const IndexValues& options = {})
    {
        return RectangularItemTest::make<Taper>(pattern, parameters, options);
    }
};

TEST_F(OffsetTaperTest, EachWrapperFoldsByItsWallsShiftAndAngle)
{
    auto item = make();
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    ASSERT_EQ(item->parts.count(), 4);
    EXPECT_EQ(item->parts.at(0)->bends, nullptr) << "the cheeks carry no folds";
    // The defaults: wall a shifts 200 inward, wall b 400 outward over the body of 800.
    EXPECT_EQ(item->s1, 200);
    EXPECT_EQ(item->s2, 400);
    const double expected[2][2] = {{-200, -item->Aa}, {400, item->Ab}};
    for (int s = 0; s < 2; ++s) {
        const PartBendList* bends = item->parts.at(2 + s)->bends;
        ASSERT_NE(bends, nullptr);
        ASSERT_EQ(bends->bends.count(), 1);
        const PartBend* bend = bends->bends.at(0);
        EXPECT_EQ(bend->kind, 1);
        EXPECT_EQ(bend->number, 2);
        EXPECT_NEAR(bend->offset, expected[s][0], 1e-9) << s;
        EXPECT_NEAR(bend->angle, expected[s][1], 1e-9) << s;
    }
    // Wall a turns inward at end 1 and wall b at end 2: only those get a side extension, and each wall's
    // angle is that of its sloped run between them.
    EXPECT_GT(item->X1a, 0);
    EXPECT_EQ(item->X1b, 0);
    EXPECT_EQ(item->X2a, 0);
    EXPECT_GT(item->X2b, 0);
    EXPECT_NEAR(item->Aa, std::atan2(200, 800 - item->X1a) * 180 / std::numbers::pi, 0.01);
    EXPECT_NEAR(item->Ab, std::atan2(400, 800 - item->X2b) * 180 / std::numbers::pi, 0.01);
}

TEST_F(OffsetTaperTest, SideLengthsComputedNoneOrGivenAndWidth2NotGiven)
{
    // Not given, W2 is W1 and shows it; the walls run parallel.
    auto same = make(1, {{Taper::Width2, SpecialValueBase}});
    same->readDimensions();
    EXPECT_EQ(same->W2, 400);
    EXPECT_EQ(same->s2, same->s1);
    EXPECT_EQ(same->parameter(Taper::Width2)->fallback, 400);
    // Special value 1 at end 1: no extension on either wall there; end 2's stays computed.
    auto none = make(1, {{Taper::Side1, SpecialValueBase + Taper::SideNone}});
    none->readDimensions();
    EXPECT_EQ(none->X1a, 0);
    EXPECT_EQ(none->X1b, 0);
    EXPECT_GT(none->X2b, 0);
    // A given side length: E1 plus the extension of the wall that turns inward.
    auto given = make(1, {{Taper::Side1, 150}});
    given->readDimensions();
    EXPECT_EQ(given->X1a, 50);
    EXPECT_EQ(given->X1b, 0);
    EXPECT_EQ(given->parameter(Taper::Side1)->fallback, 1e6) << "a given value keeps no fallback";
    // Pattern 252 reads the offset the other way; the length from the angle on pattern 30.
    auto reversed = make(252);
    reversed->readDimensions();
    EXPECT_EQ(reversed->s1, -200);
    auto angled = make(30, {{Taper::Slope, 30}}, {{Taper::AngleGiven, 1}});
    angled->readDimensions();
    EXPECT_NEAR(angled->L, 200 / std::tan(std::numbers::pi / 6) + std::tan(std::numbers::pi / 12) * 400 + 200, 1e-9);
    EXPECT_FALSE(angled->isParameterInput(Taper::Length)) << "the length is listed, not typed";
}

TEST_F(OffsetTaperTest, ShapesThatAreNoTaperOrTurnBackwardsAreRefused)
{
    struct Case {
        IndexValues values;
        int expected;
    } cases[] = {
        {{}, DimensionsValid},
        {{{Taper::Width2, 400}, {Taper::Offset, 0}}, DimensionsRefused},            // no offset on either wall
        {{{Taper::End1, 500}, {Taper::End2, 600}}, DimensionsRefused},              // a body of negative length
        {{{Taper::Side1, 1000}}, DimensionsRefused},                                // an extension past the body
        {{{Taper::Length, 300}, {Taper::Offset, 300}}, DimensionsRefused},          // no heel fits a body this short
        {{{Taper::Width1, 0}}, Taper::Width1},
    };
    for (const Case& c : cases) {
        auto item = make(1, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.expected) << c.values.size();
    }
}

// The model's lines in every pattern: both cheeks' outlines and the edges between the faces, each from and
// to the corners the cheeks' faces name (Q0-Q7 on the first cheek, R0-R7 on the second) with its style,
// and the centre line from the middle of end 1 along the length, seen in the second view only.
TEST_F(OffsetTaperTest, ModelLinesRunBetweenTheCheeksCornersWithTheirStyles)
{
    struct Line {
        int from, to, style;   // corners: 0-7 the first cheek's Q, 8-15 the second's R
    };
    const Line table[] = {
        {0, 1, 19},   {1, 2, 5},    {2, 3, 5},    {3, 4, 5},    {4, 5, 19},  {5, 6, 33},  {6, 7, 33},  {7, 0, 33},
        {8, 9, 26},   {9, 10, 12},  {10, 11, 12}, {11, 12, 12}, {12, 13, 26}, {13, 14, 40}, {14, 15, 40},
        {15, 8, 40},  {1, 9, 22},   {2, 10, 4},   {3, 11, 4},   {4, 12, 22},  {5, 13, 50}, {6, 14, 32},
        {7, 15, 32},  {0, 8, 50}};
    for (int pattern : {1, 30, 252, 460, 461}) {
        auto item = make(pattern);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << pattern;
        Pattern3d model;
        item->fillModel(&model);
        ASSERT_GE(model.faces.count(), 6) << pattern;
        // The cheeks' faces: (Q0, Q1, Q2, Q7), (Q2, Q3, Q6, Q7), (Q3, Q4, Q5, Q6), then (R7, R2, R1, R0),
        // (R7, R6, R3, R2), (R6, R5, R4, R3).
        const int at[6][4] = {{0, 1, 2, 7}, {2, 3, 6, 7}, {3, 4, 5, 6}, {15, 10, 9, 8}, {15, 14, 11, 10}, {14, 13, 12, 11}};
        Point3D corner[16];
        for (int f = 0; f < 6; ++f)
            for (int k = 0; k < 4; ++k)
                corner[at[f][k]] = model.faces.at(f)->corners[k];
        std::vector<const Def3DLine*> lines, second;
        for (const Def3D* entity : model.entities)
            if (auto* line = dynamic_cast<const Def3DLine*>(entity))
                (line->viewMask == 1 ? lines : second).push_back(line);
        ASSERT_EQ(lines.size(), std::size(table)) << pattern;
        for (const Line& expected : table) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const Def3DLine* line) {
                return line->style == expected.style && line->from.distanceTo(corner[expected.from]) < 1e-9 &&
                       line->to.distanceTo(corner[expected.to]) < 1e-9;
            });
            EXPECT_NE(found, lines.end()) << pattern << ": no line of style " << expected.style << " from corner "
                                          << expected.from << " to " << expected.to;
        }
        // C1 lies halfway between Q1 and R0: the middle of end 1.
        const Point3D c1(corner[1].x, (corner[1].y + corner[8].y) / 2, (corner[1].z + corner[8].z) / 2);
        const auto centre = std::find_if(second.begin(), second.end(), [&](const Def3DLine* line) {
            return line->viewMask == 2 && line->style == 45 && line->from.distanceTo(c1) < 1e-9 &&
                   line->to.distanceTo(c1.plus(item->L, 0, 0)) < 1e-9;
        });
        EXPECT_NE(centre, second.end()) << pattern << ": no centre line";
    }
}

} // namespace
} // namespace itemtest
