// Strip and wrap parts: the seam a wrapper corner takes by itself, the notches of a strip at its zero
// segments, panel wraps with seams or connectors on their short sides, sloped strips and transition wraps
// measured by shapely, the throat wrapper and the passer check that stops it.

#include "items/model/tests/DrawingTestKit.h"

#include "geometry/ElementIterator.h"
#include "geometry/NotchElement.h"
#include "geometry/PartBend.h"
#include "items/model/Passer.h"

#include <cmath>
#include <numeric>

using namespace itemtest;

namespace {

// A notch no routine makes by itself, to tell the template apart.
constexpr double TemplateSize = 7.5;

// The kinds along one path: "l" line, "n" notch (T the template), "m" mark, "a" arc.
std::string Shape(const IslandPath& path)
{
    std::string text;
    for (const PathElement* element : path.elements) {
        if (!element)
            continue;
        switch (element->kind) {
        case KindLine:
            text += "l";
            break;
        case KindArc:
            text += "a";
            break;
        case KindMark:
            text += "m";
            break;
        case KindNotch:
            text += static_cast<const NotchElement*>(element)->size == TemplateSize ? "T" : "n";
            break;
        default:
            text += "?";
        }
    }
    return text;
}

} // namespace

class StripTest : public DrawingTest {
protected:
    // Two connectors, the seam, no sides, the notch template: the block the throat wrapper expects.
    std::unique_ptr<Passer> throatPasser()
    {
        auto passer = std::make_unique<Passer>();
        passer->addInt1(1);
        passer->addInt1(2);
        passer->addInt2(1);
        passer->addObject(&notchTemplate);
        return passer;
    }
    int bendCount(Part* part) { return part->bends ? part->bends->count() : 0; }

    NotchElement notchTemplate{TemplateSize, 90, 1, 1};
};

TEST_F(StripTest, WrapperCornersTakeTheSeamOnlyWhenShortAndSharp)
{
    takeoff().splitValueA = 1000;
    takeoff().splitValueC = 45;
    takeoff().splitModeA = 3;
    takeoff().splitValueB = 800;
    takeoff().splitValueD = 30;
    takeoff().splitModeB = 6;
    struct Case {
        double r, start, end, before, after;
        int chord;
        int seam;
    } cases[] = {
        {0, 0, 90, 200, 300, 0, 3},
        {0, 0, 90, 600, 500, 0, -1},     // too long for a seam of its own
        {0, 0, 40, 200, 300, 0, -1},     // not sharp enough
        {0, 300, 30, 200, 300, 0, 3},    // the sweep runs counter-clockwise through 0
        {100, 0, 90, 200, 300, 0, 6},    // arc 157.08: 657.08 below 800
        {200, 0, 90, 200, 300, 0, -1},   // arc 314.16: too long
        {250, 0, 90, 200, 300, 1, -1},   // chord 353.55: still too long
        {150, 0, 90, 200, 300, 1, 6},    // chord 212.13
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item->wrapperSeamChoice(c.r, c.start, c.end, c.before, c.after, c.chord), c.seam)
            << c.r << " " << c.start << "-" << c.end << " " << c.before << "+" << c.after << " chord " << c.chord;
        EXPECT_EQ(item->wrapperCornerHasSeam(c.before, c.r, c.after, c.start, c.end, c.chord), c.seam != -1);
    }
}

TEST_F(StripTest, StripNotchesStandBetweenSegmentsAndMarkZeroSegments)
{
    struct Case {
        std::vector<double> segments;
        int style;
        const char* top;
        const char* bottom;
    } cases[] = {
        {{100, 0, 50}, 2, "lTl", "lTl"},
        {{100, 30, 50}, 2, "lnlnl", "lnlnl"},
        {{100, 30, 50}, 1, "lnlnl", "lnlnl"},
        {{100, 30, 50}, 3, "lll", "lll"},
        {{100, 30, 50}, 0, "lTlTl", "lTlTl"},
        {{100, 50, 0}, 2, "lnlT", "Tlnl"},       // a trailing zero segment: one more notch
        {{0, 100, 50}, 2, "Tlnl", "lnlT"},   // a leading one: the corner at the start
    };
    for (const Case& c : cases) {
        auto passer = throatPasser();
        passer->addInt3(1);
        passer->addInt3(0);
        passer->addInt5(c.style);
        item->drawStripPart(80, c.segments, passer.get(), 0, 2, 0, 0);
        Part* part = lastPart();
        ASSERT_EQ(part->islandCount(), 1);
        Island& strip = *part->island(0);
        // Left connector edge, top seam edge, right connector edge, bottom seam edge; the notch paths of
        // the connector edges in between.
        std::vector<const IslandPath*> seams;
        for (const IslandPath* path : strip.paths)
            if (path->isSeamTag())
                seams.push_back(path);
        ASSERT_EQ(seams.size(), 2u);
        EXPECT_EQ(Shape(*seams[0]), c.top) << "style " << c.style;
        EXPECT_EQ(Shape(*seams[1]), c.bottom) << "style " << c.style;
        EXPECT_EQ(seams[0]->seamIndex(), 2) << "the strip's seam index";
        EXPECT_EQ(seams[0]->tagSubIndex(), 1) << "top side k0";
        EXPECT_EQ(seams[1]->tagSubIndex(), 0) << "bottom side k1";
        double sum = std::accumulate(c.segments.begin(), c.segments.end(), 0.0);
        EXPECT_NEAR(strip.signedArea(), sum * 80, 1e-6);
    }
    DumpOutlines("strip_100_0_50", *item->parts.at(0), 150 * 80);

    // Nothing to cut: no part.
    int before = item->parts.count();
    item->drawStripPart(80, {0, 0}, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(item->parts.count(), before);
}

TEST_F(StripTest, PanelWrapsFoldTheirPanelsAndCloseWithSeamsOrConnectors)
{
    struct Case {
        std::vector<double> panels;
        int closing, s1, s2;
        int bends;
        int seamSides;     // short sides drawn as seam lines
        int seamEdges;     // long edges drawn as one seam path
    } cases[] = {
        {{300}, 0, 0, 0, 0, 2, 0},
        {{300, 200, 300}, 0, 0, 0, 2, 2, 0},
        {{300, 200, 300}, 2, 0, 0, 2, 0, 0},
        {{300, 200, 300}, 2, 1, 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(1);
        passer.addInt1(c.closing);
        passer.addInt2(2);
        passer.addInt2(c.s1);
        passer.addInt2(c.s2);
        passer.addObject(&notchTemplate);
        item->drawPanelWrapPart(150, c.panels, &passer, 1, 0, 0);
        Part* part = lastPart();
        EXPECT_EQ(bendCount(part), c.bends);
        ASSERT_EQ(part->islandCount(), 1);
        Island& wrap = *part->island(0);
        int seamSides = 0, seamEdges = 0;
        for (const IslandPath* path : wrap.paths) {
            if (!path->isSeamTag())
                continue;
            if (path->seamIndex() == 2)
                ++seamSides;
            else
                ++seamEdges;
        }
        EXPECT_EQ(seamSides, c.seamSides) << c.panels.size() << " panels closing " << c.closing;
        EXPECT_EQ(seamEdges, c.seamEdges);
        double height = std::accumulate(c.panels.begin(), c.panels.end(), 0.0);
        EXPECT_NEAR(wrap.signedArea(), height * 150, 1e-6);
        if (c.closing == 2 && c.s1 == 0)
            DumpOutlines("panel_wrap_connectors", *part, height * 150);
    }
}

TEST_F(StripTest, FoldedConnectorsDrawFoldLinesBetweenPanels)
{
    Passer passer;
    passer.addInt1(2);   // connector record 4 folds its panels
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(2);
    item->drawPanelWrapPart(150, {300, 200, 300}, &passer, 1, 0, 0);
    Part* part = lastPart();
    int foldLines = 0;
    for (int i = 0; i < part->islandCount(); ++i)
        if (part->island(i)->kind == IslandOpen) {
            ++foldLines;
            // 20 out along the allowance, then 30 - 5 long.
            PathElement* line = part->island(i)->path(0)->element(0);
            EXPECT_NEAR(line->length(), 25, 1e-9);
            EXPECT_NEAR(line->startPoint().x, -20, 1e-9);
        }
    EXPECT_EQ(foldLines, 2);
}

TEST_F(StripTest, SlopedStripsAndTransitionWrapsClose)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addObject(&notchTemplate);
    // Heights 300 on the left, 200 on the right: 60 falls off the top and 40 off the bottom over 400.
    for (int plainEnds : {0, 1}) {
        item->drawSlopedStripPart(300, 200, {250, 150}, 60, 40, 30, 20, &passer, plainEnds, 0);
        EXPECT_NEAR(lastPart()->island(0)->signedArea(), 30 * 300 + 400 * (300 + 200) / 2 + 20 * 200, 1e-6);
        DumpOutlines(plainEnds ? "sloped_strip_plain_ends" : "sloped_strip", *lastPart(),
                     30 * 300 + 400 * 250 + 20 * 200);
    }

    Passer wrap;
    wrap.addInt1(1);
    wrap.addInt1(2);
    wrap.addInt2(1);
    wrap.addInt3(0);
    wrap.addInt3(1);
    wrap.addObject(&notchTemplate);
    wrap.addObject(&notchTemplate);
    wrap.addObject(&notchTemplate);
    // Panels 300, 200, 300 high on edge A and 270, 160, 270 on edge B: the top falls by 60 and the
    // bottom rises by 40 over the run of 500, between straights of 100 and 80.
    const std::vector<double> a = {300, 200, 300}, b = {270, 160, 270};
    item->drawTransitionWrapPart(a, b, 500, 60, 40, 100, 80, &wrap, 1, 0, 0, 0, 0, 0, 0, 0);
    Part* part = lastPart();
    EXPECT_EQ(bendCount(part), 2);
    const double left = 800, right = 700;
    const double expected = 100 * left + 500 * (left + right) / 2 + 80 * right;
    // Edge B's connector folds its panels: two fold lines beside the outline.
    ASSERT_EQ(part->islandCount(), 3);
    EXPECT_NEAR(part->island(2)->signedArea(), expected, 1e-6);
    DumpOutlines("transition_wrap", *part, expected);
}

TEST_F(StripTest, ThroatWrapperGrowsItsStraightsOrBendsItsMiddle)
{
    struct Case {
        double r, sweep;
        int chord;
        double middle;
        int bends;
    } cases[] = {
        {0, 90, 0, 0, 1},                        // a sharp corner: the gap shared by the straights
        // An arc: its length and the gap, less the seam's thickness allowance (5 x 0.8).
        {100, 90, 0, 100 * Pi / 2 + 6 - 4, 1},
        {100, 90, 1, 100 * std::sqrt(2.0) + 6 - 4, 0},
    };
    owner.seams[{1, 0}].seamIndex = 1;
    for (const Case& c : cases) {
        auto passer = throatPasser();
        item->partFlags = 3;
        item->ThroatWrapper(c.r, c.sweep, c.chord, 200, 300, 120, passer.get(), 6, -1);
        Part* part = lastPart();
        EXPECT_EQ(item->partFlags, 0);
        EXPECT_EQ(bendCount(part), c.bends) << c.r << " chord " << c.chord;
        const bool sharp = c.middle == 0;
        double total = 500 + (sharp ? 6 : c.middle);
        Extent box;
        part->island(0)->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, total, 1e-9);
        // The corner is an arc for the strip's notch style, and the sides take the strip's k0 and k1.
        EXPECT_EQ(passer->int5(0), c.r != 0 && !c.chord ? 1 : 0);
        EXPECT_EQ(passer->int3(0), 1);
        EXPECT_EQ(passer->int3(1), 1);
        std::string top;
        for (const IslandPath* path : part->island(0)->paths)
            if (path->isSeamTag() && top.empty())
                top = Shape(*path);
        // A sharp or chorded corner takes the template, an arc the section notches.
        EXPECT_EQ(top, sharp ? "lTl" : c.chord ? "lTlTl" : "lnlnl");
        if (sharp)
            DumpOutlines("throat_wrapper_sharp", *part, 506 * 120);
    }
}

TEST_F(StripTest, ABadPasserStopsTheThroatWrapperAndClearsItsFlags)
{
    takeoff().splitValueA = 1000;
    takeoff().splitValueC = 45;
    // A seam of its own: the flags go to 5 while it draws.
    auto passer = throatPasser();
    passer->addInt2(9);
    int before = item->parts.count();
    item->ThroatWrapper(0, 90, 0, 200, 300, 120, passer.get(), 6, -1);
    EXPECT_EQ(item->parts.count(), before);
    EXPECT_EQ(item->partFlags, 0);
    item->ThroatWrapper(0, 90, 0, 200, 300, 120, nullptr, 6, -1);
    EXPECT_EQ(item->partFlags, 0);
    EXPECT_EQ(item->parts.count(), before);
}

TEST_F(StripTest, WrapperCornersNotchTheirTurnUnlessSuppressed)
{
    struct Case {
        double r;
        int chord, edgeSeamMode, flags;
        const char* shape;
        int flagsAfter;
        int shortEdge;
    } cases[] = {
        {0, 0, 0, 4, "lTl", 1, 0},
        {0, 0, 1, 4, "ll", 1, 0},       // the settings suppress the notches of a flagged corner
        {50, 1, 0, 0, "lTlTl", 0, 0},
        {50, 0, 0, 5, "lal", 5, 0},
    };
    for (const Case& c : cases) {
        takeoff().edgeSeamMode = c.edgeSeamMode;
        item->partFlags = c.flags;
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->useSeam(1, 0, 1, 0);
        item->drawWrapperCorner(200, c.r, 300, 0, 90, c.chord, &notchTemplate, 2);
        const IslandPath& path = *item->currentIsland->path(0);
        EXPECT_EQ(Shape(path), c.shape) << "r " << c.r << " chord " << c.chord;
        EXPECT_EQ(path.seamIndex(), 2);
        EXPECT_EQ(item->partFlags, c.flagsAfter);
    }
    // Straights shorter than the allowance of seam record 2 (25) make a short edge.
    item->partFlags = 0;
    item->beginPart();
    item->beginIsland(IslandOuter, 1);
    item->drawWrapperCorner(20, 0, 300, 0, 90, 0, &notchTemplate, 2);
    EXPECT_EQ(item->currentIsland->path(0)->shortEdge, 1);
}
