// The concentric taper with openings: its panels' fold records at the heights of the sections they join,
// the row of openings refused when it does not fit across W2, and the second stage that counts only with
// both its sizes.

#include "items/rectangular/ItemClass1308.h"

#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

using T1308 = ItemClass1308;

class OpeningsTaperTest : public RectangularItemTest {};

struct TaperFoldSeen {
    double offset;
    double angle;
};

std::vector<TaperFoldSeen> TaperFoldsOf(Part* part)
{
    std::vector<TaperFoldSeen> folds;
    if (part && part->bends)
        for (const PartBend* bend : part->bends->bends)
            folds.push_back({bend->offset, bend->angle});
    return folds;
}

// A width panel folds where its straight, flare, second stage and main slope meet: at the running height
// of each section, by the change of slope.
TEST_F(OpeningsTaperTest, FoldsSitAtTheSectionHeights)
{
    const double aD = std::atan2(500.0, 100) * RadiansToDegrees;   // the width panel's main slope
    const double h = std::hypot(500.0, 100);
    struct Case {
        int pattern;
        std::vector<TaperFoldSeen> folds;
    } cases[] = {
        // The straight 50, the slope h, the end-2 straight.
        {1, {{50, aD}, {50 + h, 180 - aD}}},
        // No end-1 straight; the flare (50 at 60 degrees), the upright second stage (100), the slope.
        {T1308::StagedPattern, {{50, 90 - 60}, {150, aD - 90}, {150 + h, 180 - aD}}},
    };
    for (const Case& c : cases) {
        auto item = make<T1308>(c.pattern);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 4) << c.pattern;
        EXPECT_TRUE(AllIslandsClosed(*item)) << c.pattern;
        std::vector<TaperFoldSeen> folds = TaperFoldsOf(item->parts.at(0));
        ASSERT_EQ(folds.size(), c.folds.size()) << c.pattern;
        for (size_t i = 0; i < folds.size(); ++i) {
            EXPECT_NEAR(folds[i].offset, c.folds[i].offset, 1e-9) << c.pattern << " fold " << i;
            EXPECT_NEAR(folds[i].angle, c.folds[i].angle, 1e-9) << c.pattern << " fold " << i;
        }
    }
}

// n = int(W2 / option 4 + 1) openings with the given gaps must fit across W2; more are refused and none are
// cut, rather than openings outside the panel or through each other.
TEST_F(OpeningsTaperTest, OpeningsThatDoNotFitAreRefusedAndNotCut)
{
    struct Case {
        const char* name;
        IndexValues options;
        int answer;
        int count;
        double margin;
    } cases[] = {
        {"one opening", {}, DimensionsValid, 1, 300},
        {"eight of 80 with gaps of 4", {{T1308::OpeningWidth, 80}, {T1308::WidthPerOpening, 100}, {T1308::HalfGap, 2}},
         DimensionsValid, 8, (700 - 640 - 28) / 2.0},
        {"eight of 300", {{T1308::OpeningWidth, 300}, {T1308::WidthPerOpening, 100}}, DimensionsRefused, 0, 0},
        {"gaps too wide", {{T1308::HalfGap, 400}, {T1308::WidthPerOpening, 300}}, DimensionsRefused, 0, 0},
        {"no width per opening", {{T1308::WidthPerOpening, 0}}, DimensionsRefused, 0, 0},
    };
    for (const Case& c : cases) {
        auto item = make<T1308>(1, {}, c.options);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
        item->developFlatPattern();
        int openings = 0;
        for (Part* part : item->parts)
            openings += part->islandCount() - 1;
        EXPECT_EQ(openings, c.count) << c.name;
        if (c.count > 0) {
            EXPECT_NEAR(item->margin, c.margin, 1e-9) << c.name;
        }
    }
}

// Without both of its sizes there is no second stage: its length is not divided by the sine of a slope of
// 0, and the bottom edge is the size the outline reaches. A flat step (L2 = 0) closes as well, and so does a
// panel without an end-2 straight, whose top edge then takes no flaps.
TEST_F(OpeningsTaperTest, SecondStageOnlyWithBothSizesAndEveryPanelCloses)
{
    struct Case {
        const char* name;
        int pattern;
        IndexValues parameters;
        bool staged;
    } cases[] = {
        {"no W3", T1308::StagedPattern, {{T1308::W3, 0}}, false},
        {"no D3 and no flare", T1308::StagedPattern, {{T1308::D3, 0}, {T1308::FlareLength, 0}}, false},
        {"a flat step", T1308::StagedPattern,
         {{T1308::StageLength, 0}, {T1308::FlareLength, 0}, {T1308::W3, 1100}, {T1308::D3, 900}}, true},
        {"a flat step under the flare", T1308::StagedPattern,
         {{T1308::StageLength, 0}, {T1308::W3, 1100}, {T1308::D3, 900}}, true},
        {"no end-2 straight on the width panels", 1, {{T1308::WidthStraight2, 0}}, false},
        {"no end-2 straight on the depth panels", 1, {{T1308::DepthStraight2, 0}}, false},
    };
    for (const Case& c : cases) {
        auto item = make<T1308>(c.pattern, c.parameters);
        TakeMathError();
        item->developFlatPattern();
        EXPECT_FALSE(TakeMathError()) << c.name;
        EXPECT_EQ(item->staged, c.staged) << c.name;
        EXPECT_TRUE(AllIslandsClosed(*item)) << c.name;
        for (Part* part : item->parts) {
            Extent box;
            part->extents(box, MaskContour);
            EXPECT_TRUE(std::isfinite(box.max.y) && box.max.y < 2000) << c.name;
        }
    }
}

} // namespace
} // namespace itemtest
