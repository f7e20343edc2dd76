// The straight run wraps: the round blank and its ends, seams and lap shift; runs cut into sheet lengths;
// blanks cut round the girth; the oval girth laid out from its seam; openings wrapped onto the girth, once
// or, across the seam, twice; and the panels that make the openings.

#include "items/components/RectanglePanel.h"
#include "items/components/RunWrap.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/IslandPath.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace itemtest {
namespace {

class RunWrapTest : public ComponentTest {
protected:
    // Ends 1 and 2, seam 1.
    std::unique_ptr<Passer> endsAndSeam()
    {
        auto p = std::make_unique<Passer>();
        p->addInt1(1);
        p->addInt1(2);
        p->addInt2(1);
        return p;
    }
    std::unique_ptr<RoundRunWrap> round(double diameter, double length, double a = 25, double b = 25)
    {
        return std::make_unique<RoundRunWrap>(item.get(), diameter, length, a, b, endsAndSeam().get());
    }
    static Extent box(const Part& part)
    {
        Extent e;
        const_cast<Part&>(part).extents(e, MaskContour);
        return e;
    }
    static const Island* outline(const Part& part)
    {
        for (const Island* island : part.islands)
            if (island && island->kind == IslandOuter)
                return island;
        return nullptr;
    }
    static int countIslands(const Part& part, int kind)
    {
        int n = 0;
        for (const Island* island : part.islands)
            n += island && island->kind == kind ? 1 : 0;
        return n;
    }
};

TEST_F(RunWrapTest, RoundBlankIsGirthByLengthWithConnectorEndsAndBothSeamSides)
{
    auto run = round(400, 1000);
    run->setStretchPercent(3);
    run->develop(nullptr, 0);
    ASSERT_EQ(run->parts.count(), 1);
    const Part& blank = *run->parts.at(0);
    DumpOutlines("round_blank", blank, 400 * Pi * 1000);
    const Extent e = box(blank);
    EXPECT_NEAR(e.maxX() - e.minX(), 1000, 1e-9);
    EXPECT_NEAR(e.maxY() - e.minY(), 400 * Pi, 1e-9);
    const Island* island = outline(blank);
    ASSERT_NE(island, nullptr);
    ASSERT_EQ(island->pathCount(), 4);
    // End A up the left, the top seam (side 0, stretched), end B down, the bottom seam (side 1).
    EXPECT_EQ(island->path(0)->connectorReferenceNumber(), 1);
    EXPECT_NEAR(island->path(0)->pathValue, 25, 1e-9);
    EXPECT_EQ(island->path(1)->seamReferenceNumber(), 1);
    EXPECT_EQ(island->path(1)->tagSubIndex(), 0);
    EXPECT_NEAR(island->path(1)->pathValue, 400 * Pi * 0.03, 1e-9);
    EXPECT_EQ(island->path(2)->connectorReferenceNumber(), 2);
    EXPECT_EQ(island->path(3)->seamReferenceNumber(), 1);
    EXPECT_EQ(island->path(3)->tagSubIndex(), 1);
    EXPECT_NEAR(island->path(3)->pathValue, 0, 1e-9);
}

TEST_F(RunWrapTest, LapShiftShortensOneEndAndSlopesTheSeams)
{
    for (double shift : {20.0, -20.0}) {
        auto run = round(400, 1000);
        run->setLapShift(shift);
        run->develop(nullptr, 0);
        const Island* island = outline(*run->parts.at(0));
        const double f = std::fabs(shift) * Pi / 2, girth = 400 * Pi;
        const double endA = island->path(0)->length(), endB = island->path(2)->length();
        EXPECT_NEAR(shift > 0 ? endB : endA, girth - 2 * f, 1e-9) << shift;
        EXPECT_NEAR(shift > 0 ? endA : endB, girth, 1e-9) << shift;
        EXPECT_NEAR(island->path(1)->length(), std::hypot(1000, f), 1e-9) << shift;
        DumpOutlines(shift > 0 ? "lap_shift_plus" : "lap_shift_minus", *run->parts.at(0), (2 * girth - 2 * f) / 2 * 1000);
    }
}

// Only the straight duct's own pattern is cut into sheet lengths: a run of 2.5 usable lengths makes two full
// blanks and one of half a usable length. The allowances (25 each) and end 2's connector (30) come off the
// sheet.
TEST_F(RunWrapTest, RunsOfTheStraightPatternAreCutIntoSheetLengths)
{
    owner.hasBlankList = true;
    owner.sheetLength = 1080;
    for (int pattern : {40, 41}) {
        item->patternNumber = pattern;
        auto run = round(300, 2500);
        run->develop(nullptr, 0);
        std::vector<double> lengths;
        for (const Part* part : run->parts)
            lengths.push_back(box(*part).maxX() - box(*part).minX());
        if (pattern == 40)
            EXPECT_EQ(lengths, (std::vector<double>{1000, 1000, 500}));
        else
            EXPECT_EQ(lengths, (std::vector<double>{2500}));
    }
}

TEST_F(RunWrapTest, LengthFromTheSheetLeavesTheTwoAllowances)
{
    owner.hasBlankList = true;
    owner.sheetLength = 2530;
    EXPECT_NEAR(round(300, -1)->length, 2450, 1e-9) << "less 25, 25 and end 2's connector (30)";
    owner.hasBlankList = false;
    EXPECT_NEAR(round(300, -1)->length, -50, 1e-9) << "no sheet: nothing to cut from, which the item refuses";
}

TEST_F(RunWrapTest, BlankIsCutRoundTheGirthAtTheAnglesFromTheSeam)
{
    auto run = round(200, 500, 0, 0);
    run->cutAngles = {90, 270, 180};   // the seam at 90: cuts 90 and 180 degrees on from it
    run->develop(nullptr, 0);
    const std::string title = run->parts.at(0)->name.c_str();
    EXPECT_FALSE(title.empty());
    run->cutAlongGirth();
    ASSERT_EQ(run->parts.count(), 3);
    const double girth = 200 * Pi;
    const double heights[] = {girth / 4, girth / 4, girth / 2};
    for (int i = 0; i < 3; ++i) {
        const Extent e = box(*run->parts.at(i));
        EXPECT_NEAR(e.maxY() - e.minY(), heights[i], 1e-6) << i;
        EXPECT_NEAR(e.maxX() - e.minX(), 500, 1e-6) << i;
        // Every piece keeps the blank's title.
        EXPECT_EQ(std::string(run->parts.at(i)->name.c_str()), title) << i;
        DumpOutlines("girth_cut", *run->parts.at(i), heights[i] * 500);
    }
    // The new long edges carry the seam.
    int seamEdges = 0;
    for (const Part* part : run->parts)
        for (const IslandPath* path : outline(*part)->paths)
            seamEdges += path->seamReferenceNumber() == 1 ? 1 : 0;
    EXPECT_EQ(seamEdges, 6);
}

TEST_F(RunWrapTest, OvalGirthFromItsSeamCode)
{
    OvalRunWrap run(item.get(), 400, 200, 800, 0, 0, endsAndSeam().get());
    EXPECT_NEAR(run.smaller, 200, 1e-12);
    EXPECT_NEAR(run.radius, 100, 1e-12);
    EXPECT_NEAR(run.halfRound, 100 * Pi, 1e-12);
    EXPECT_NEAR(run.flat, 200, 1e-12);
    EXPECT_NEAR(run.girth, 400 + 200 * Pi, 1e-9);
    EXPECT_TRUE(run.isWide());
    EXPECT_FALSE(run.isTall());

    // Seam where a round end begins, four pieces: cut at the round ends' boundaries, no marks there.
    run.develop(nullptr, 1000, 4, 0);
    EXPECT_EQ(std::vector<int>(run.marks, run.marks + 4), (std::vector<int>{0, 0, 0, 1}));
    run.cutAlongGirth();
    ASSERT_EQ(run.parts.count(), 4);
    const double heights[] = {100 * Pi, 200, 100 * Pi, 200};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box(*run.parts.at(i)).maxY() - box(*run.parts.at(i)).minY(), heights[i], 1e-6) << i;

    // Seam in the middle of a flat: half flats at both ends of the girth, every junction marked.
    OvalRunWrap middle(item.get(), 400, 200, 800, 0, 0, endsAndSeam().get());
    middle.develop(nullptr, 1001, 1, 0);
    EXPECT_EQ(std::vector<double>(middle.segments, middle.segments + 5),
              (std::vector<double>{100, 100 * Pi, 200, 100 * Pi, 100}));
    EXPECT_EQ(std::vector<int>(middle.marks, middle.marks + 4), (std::vector<int>{1, 1, 1, 1}));
    ASSERT_EQ(middle.parts.count(), 1);
    DumpOutlines("oval_blank", *middle.parts.at(0), (400 + 200 * Pi) * 800);
}

// A round opening of 100 half-way along a 300 run: at 90 and 270 degrees a quarter and three quarters of the
// girth round; with the seam at 90 the first straddles the seam: only what lies on the blank is cut, a
// half-round notch in each long edge, and one hole is left.
TEST_F(RunWrapTest, OpeningsWrapOntoTheGirthAndStraddleTheSeam)
{
    const double girth = 400 * Pi;
    struct Case {
        double seam;
        std::vector<double> holes;
        std::vector<double> notches;
    } cases[] = {{0, {girth / 4, 3 * girth / 4}, {}}, {90, {girth / 2}, {0, girth}}};
    for (const Case& c : cases) {
        auto run = round(400, 300, 0, 0);
        run->cutAngles = {c.seam};
        run->develop(nullptr, 0);
        run->addRoundOpening(100, 100, 150, 90, 1);
        run->addRoundOpening(100, 100, 150, 270, 1);
        const Part& blank = *run->parts.at(0);
        std::vector<double> holes, notches;
        for (const Island* island : blank.islands) {
            if (!island)
                continue;
            for (const IslandPath* path : island->paths)
                for (PathElement* element : path->elements)
                    if (element->isCircular()) {
                        EXPECT_NEAR(element->centre().x, 150, 1e-9);
                        EXPECT_NEAR(element->radius(), 50, 1e-9);
                        std::vector<double>& found = island->kind == IslandInner ? holes : notches;
                        if (found.empty() || std::fabs(found.back() - element->centre().y) > 1e-9)
                            found.push_back(element->centre().y);
                    }
        }
        std::sort(notches.begin(), notches.end());
        ASSERT_EQ(holes.size(), c.holes.size()) << c.seam;
        for (size_t i = 0; i < holes.size(); ++i)
            EXPECT_NEAR(holes[i], c.holes[i], 1e-9) << c.seam << " " << i;
        ASSERT_EQ(notches.size(), c.notches.size()) << c.seam;
        for (size_t i = 0; i < notches.size(); ++i)
            EXPECT_NEAR(notches[i], c.notches[i], 1e-9) << c.seam << " " << i;
    }
}

// An opening whose edge just reaches a long edge of the blank is placed once: a copy across the seam would
// lie wholly off the blank.
TEST_F(RunWrapTest, OpeningTouchingTheSeamIsPlacedOnce)
{
    const double girth = 400 * Pi;
    for (double centre : {girth - 50, 50.0}) {
        auto run = round(400, 300, 0, 0);
        run->cutAngles = {0};
        run->develop(nullptr, 0);
        run->addRoundOpening(100, 100, 150, centre / girth * 360, 1);
        int openings = 0;
        for (const Island* island : run->parts.at(0)->islands)
            openings += island && island->kind == IslandInner ? 1 : 0;
        EXPECT_EQ(openings, 1) << centre;
    }
}

// A square opening lying along a long edge or an end (its side on the edge) is a notch there: no hole, the
// outline round it, the blank less the opening.
TEST_F(RunWrapTest, OpeningAlongAnEdgeIsANotch)
{
    const double girth = 400 * Pi;
    const struct {
        const char* name;
        double along, centre;
    } cases[] = {{"notch_seam_top", 150, girth - 50}, {"notch_seam_bottom", 150, 50}, {"notch_end_a", 50, girth / 2}};
    for (const auto& c : cases) {
        auto run = round(400, 300, 0, 0);
        run->cutAngles = {0};
        run->develop(nullptr, 0);
        run->addRoundOpening(100, 100, c.along, c.centre / girth * 360, 0);
        const Part& blank = *run->parts.at(0);
        EXPECT_EQ(countIslands(blank, IslandInner), 0) << c.name;
        EXPECT_EQ(countIslands(blank, IslandOuter), 1) << c.name;
        DumpOutlines(c.name, blank, girth * 300 - 100 * 100);
    }
}

// A square opening turned 45 degrees with one corner on the seam edge would pinch the outline there: the
// corner moves over the edge by twice the shortest stroke, so the edge opens a notch round the opening, the
// blank less the opening and the sliver its moved corner takes.
TEST_F(RunWrapTest, OpeningCornerOnTheSeamIsANotch)
{
    const double girth = 400 * Pi, half = 50 * std::sqrt(2.0), depth = 0.0008 * item->unitScale();
    for (double centre : {half, girth - half}) {
        auto run = round(400, 300, 0, 0);
        run->cutAngles = {0};
        run->develop(nullptr, 0);
        RectanglePanel diamond(run.get(), 100, 100, 0, 45, 0, 0, 0);
        std::unique_ptr<Island> opening(diamond.drawPart());
        run->placeOpening(opening.get(), 150, 0, centre / girth * 360);
        const Part& blank = *run->parts.at(0);
        EXPECT_EQ(countIslands(blank, IslandInner), 0) << centre;
        EXPECT_EQ(countIslands(blank, IslandOuter), 1) << centre;
        DumpOutlines(centre < girth / 2 ? "corner_notch_bottom" : "corner_notch_top", blank,
                     girth * 300 - 100 * 100 - half * depth + depth * depth);
    }
}

TEST_F(RunWrapTest, DamperHolesHalfAGirthApartAtTheirInsetAndPosition)
{
    DamperReferenceFacts damper;
    damper.holeFlag = 1;
    damper.holeSize = 12;
    damper.secondHoleSize = 16;
    damper.inset = 40;
    damper.position = 270;   // the same pair as 90: a quarter of the girth, and three quarters
    owner.dampers = {damper};
    auto run = round(400, 1000, 0, 0);
    run->develop(nullptr, 0);
    const double girth = 400 * Pi;
    std::vector<Point3> centres;
    std::vector<double> radii;
    for (const Island* island : run->parts.at(0)->islands)
        if (island && island->kind == IslandInner) {
            centres.push_back(island->path(0)->element(0)->centre());
            radii.push_back(island->path(0)->element(0)->radius());
        }
    ASSERT_EQ(centres.size(), 2u) << "end 2 holds no damper";
    EXPECT_NEAR(centres[0].x, 40, 1e-9);
    EXPECT_NEAR(centres[0].y, girth / 4, 1e-9);
    EXPECT_NEAR(centres[1].x, 40, 1e-9);
    EXPECT_NEAR(centres[1].y, 3 * girth / 4, 1e-9);
    EXPECT_EQ(radii, (std::vector<double>{6, 8}));

    damper.holeFlag = 0;
    owner.dampers = {damper};
    auto plain = round(400, 1000, 0, 0);
    plain.get()->develop(nullptr, 0);
    EXPECT_EQ(plain->parts.at(0)->islandCount(), 1);
}

TEST_F(RunWrapTest, MakeRunWrapIsOvalOnlyForTwoSizes)
{
    std::unique_ptr<RunWrap> a(MakeRunWrap(item.get(), 300, 300, 500, 0, 0));
    std::unique_ptr<RunWrap> b(MakeRunWrap(item.get(), 300, 200, 500, 0, 0));
    EXPECT_TRUE(a->isRound());
    EXPECT_FALSE(b->isRound());
    EXPECT_TRUE(b->isWide());
}

// ------------------------------------------------------------------------------------------------
// Panels and slots

TEST_F(RunWrapTest, PanelOutlinesByTheirRadius)
{
    struct Case {
        const char* name;
        double width, height, radius;
        bool valid;
        double flatW, flatH, area;
    } cases[] = {
        {"obround", 100, 60, -3, true, 40, 0, 40 * 60 + Pi * 900},   // -3: round corners
        {"circle", 80, 80, 40, true, 0, 0, Pi * 1600},
        {"square", 80, 80, 0, true, 80, 80, 6400},
        {"negative radius", 80, 40, -5, true, 80, 40, 3200},
        {"radius past half a side", 100, 60, 35, true, 30, 0, -1},
        {"no width", 0, 60, 0, false, 0, 60, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RectanglePanel> panel(c.radius == -3
                                                  ? new RectanglePanel(item.get(), c.width, c.height, 1)
                                                  : new RectanglePanel(item.get(), c.width, c.height, c.radius, 0, 0,
                                                                       0, -1));
        EXPECT_EQ(panel->isValid(), c.valid) << c.name;
        EXPECT_NEAR(panel->flatWidth, c.flatW, 1e-12) << c.name;
        EXPECT_NEAR(panel->flatHeight, c.flatH, 1e-12) << c.name;
        EXPECT_GE(panel->cornerRadius, 0) << c.name;
        std::unique_ptr<Island> island(panel->drawPart());
        EXPECT_EQ(island != nullptr, c.valid) << c.name;
        if (island && c.area > 0) {
            EXPECT_NEAR(std::fabs(island->signedArea()), c.area, 1e-6) << c.name;
        }
    }
    RectanglePanel circle(item.get(), 80, 80, 1);
    std::unique_ptr<Island> round(circle.drawPart());
    ASSERT_EQ(round->path(0)->count(), 1);
    EXPECT_EQ(round->path(0)->element(0)->kind, KindCircle);
}

TEST_F(RunWrapTest, PanelRowsGridsAndArcs)
{
    RectanglePanel panel(item.get(), 20, 10, 2, 15, 0, 0, 3);
    DynPtrArray<RectanglePanel> list;
    panel.addRow(0, 0, 50, 90, 0, list);
    EXPECT_EQ(list.count(), 0);
    panel.addRow(10, 5, 50, 90, 3, list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_NEAR(list.at(2)->x, 10, 1e-9);
    EXPECT_NEAR(list.at(2)->y, 105, 1e-9);
    EXPECT_EQ(list.at(2)->wall, 3);
    EXPECT_EQ(list.at(2)->angle, 15);
    list.deleteAllObjects();
    panel.addGrid(0, 0, 30, 40, 2, 3, list);
    ASSERT_EQ(list.count(), 6);
    EXPECT_NEAR(list.at(5)->x, 30, 1e-9);
    EXPECT_NEAR(list.at(5)->y, 80, 1e-9);
    list.deleteAllObjects();
    panel.addArc(100, 100, 50, 90, 90, 2, list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_NEAR(list.at(1)->x, 50, 1e-9);
    EXPECT_NEAR(list.at(1)->y, 100, 1e-9);
    EXPECT_EQ(list.at(1)->wall, -1);
    list.deleteAllObjects();
}

TEST_F(RunWrapTest, SlotOpeningIsAnObroundOrARound)
{
    SlotOpening slot(item.get(), 120, 40, -1, 10, 20, 2, 1, 2, 3);
    EXPECT_NEAR(slot.cornerRadius, 20, 1e-12);
    EXPECT_NEAR(slot.flatLength, 80, 1e-12);
    EXPECT_NEAR(slot.flatWidth, 0, 1e-12);
    std::unique_ptr<Island> island(slot.drawPart());
    ASSERT_NE(island, nullptr);
    EXPECT_NEAR(std::fabs(island->signedArea()), 80 * 40 + Pi * 400, 1e-6);
    SlotOpening hole(item.get(), 30, 0, 0, 0, 0, 0, 0);
    EXPECT_NEAR(hole.cornerRadius, 15, 1e-12);
    EXPECT_NEAR(hole.size, 30, 1e-12);
}

} // namespace
} // namespace itemtest
