// The splitter and air turn pieces of rectangular bends: where the air turn rail's holes stand, the
// splitter blade's course, pitch and blank, and how both are made from the job item's sets.

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "items/components/AirturnPiece.h"
#include "items/components/SplitterPiece.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <vector>

namespace itemtest {
namespace {

class VanePiecesTest : public ComponentTest {
protected:
    // The piece of set 0 with the record given, its double thickness 0 so that the stations are plain.
    std::unique_ptr<AirturnPiece> rail(double dx, double dy, const AirturnRecordFacts& record)
    {
        auto piece = std::make_unique<AirturnPiece>(item.get(), dx, dy, 0);
        piece->record = record;
        piece->doubleThickness = 0;
        return piece;
    }
    // The open islands of the part being built: each one's single line, as its end less its start.
    std::vector<Point3> openLines()
    {
        std::vector<Point3> lines;
        for (Island* island : item->currentPart->islands)
            if (island->kind == IslandOpen)
                for (int p = 0; p < island->pathCount(); ++p)
                    for (int e = 0; e < island->path(p)->count(); ++e) {
                        const PathElement* element = island->path(p)->element(e);
                        lines.push_back(Point3(element->endPoint().x - element->startPoint().x,
                                               element->endPoint().y - element->startPoint().y));
                    }
        return lines;
    }
};

TEST_F(VanePiecesTest, RailStationsAreAnOddCountWithTheRestSharedAtTheEnds)
{
    struct Case {
        double length, pitch;
        int stations;
        double rest;
    } cases[] = {
        {350, 100, 3, 150},   // 3.5 pitches: trunc(1.75) x 2 + 1, the rest 1.5 pitches
        {150, 100, 2, 50},    // shorter than two pitches: two stations, the rest R - g
        {200, 100, 2, 100},
        {500, 100, 5, 100},
        {300, 0, 0, 0},       // a pitch of 0 (an edited record) steps nowhere
        {300, -10, 0, 0},
    };
    for (const Case& c : cases) {
        double rest = -1;
        EXPECT_EQ(AirturnPiece::railStations(c.length, c.pitch, rest), c.stations) << c.length << " " << c.pitch;
        EXPECT_NEAR(rest, c.rest, 1e-9) << c.length << " " << c.pitch;
    }
}

TEST_F(VanePiecesTest, RailHolesStandAlongTheRailFromThePen)
{
    AirturnRecordFacts record;
    record.railHoleSize = 6;
    record.railHolePitch = 100;
    record.railLength = 350;
    record.vaneHoleSize = HoleCodeNothing;
    struct Case {
        double size, spread;
        std::vector<double> along;   // the stations' distances along the rail
        double across;               // the pair's half spread
    } cases[] = {
        {6, 0, {75, 175, 275}, 0},
        {80, 0, {175}, 0},             // the rest (150) below two holes leaves the end stations empty
        {6, 20, {75, 175, 275}, 10},   // a pair across the rail at each station
    };
    const double dx = 300, dy = 400, a = VectorAngle(dy, dx, true, 0.01);
    for (const Case& c : cases) {
        record.railHoleSize = c.size;
        record.holeSpread = c.spread;
        item->beginPart();
        item->setPenPosition(10, 20);
        rail(dx, dy, record)->drawPieces(0, 0);
        EXPECT_LT(Distance(pen(), Point3(10, 20), 0), 1e-9) << c.size;
        std::vector<Point3> expected;
        for (double t : c.along)
            for (double side : c.across > 0 ? std::vector<double>{-1, 1} : std::vector<double>{0})
                expected.push_back(Point3(10 + t * cosd(a) + side * c.across * cosd(a + 90),
                                          20 + t * sind(a) + side * c.across * sind(a + 90)));
        const std::vector<Point3> centres = holeCentres();
        ASSERT_EQ(centres.size(), expected.size()) << c.size;
        for (size_t i = 0; i < centres.size(); ++i)
            EXPECT_LT(Distance(centres[i], expected[i], 0), 1e-9) << c.size << " hole " << i;
        ASSERT_EQ(openLines().size(), 1u);
        EXPECT_LT(Distance(openLines()[0], Point3(dx, dy), 0), 1e-9);
    }
}

TEST_F(VanePiecesTest, VaneHolesFollowTheVanePitchAndNoHoleCodesLeaveTheCentreLine)
{
    AirturnRecordFacts record;
    record.railHoleSize = HoleCodeNothing;
    record.vaneHoleSize = 5;
    record.vanePitch = 50;
    record.vaneCount = 3;
    item->beginPart();
    rail(0, 400, record)->drawPieces(0, 0);
    const std::vector<Point3> centres = holeCentres();
    ASSERT_EQ(centres.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(Distance(centres[size_t(i)], Point3(0, 50.0 * (i + 1)), 0), 1e-9);

    record.vaneHoleSize = HoleCodeNothing;
    item->beginPart();
    rail(0, 400, record)->drawPieces(0, 0);
    EXPECT_TRUE(holeCentres().empty());
    EXPECT_EQ(item->currentPart->islandCount(), 1);
    EXPECT_EQ(openLines().size(), 1u);
}

TEST_F(VanePiecesTest, MirroringBothWaysTurnsTheRailRound)
{
    AirturnRecordFacts record;
    record.railHoleSize = 6;
    record.railHolePitch = 100;
    record.railLength = 500;
    const double a = VectorAngle(400, 300, true, 0.01);
    for (int mirror : {0, 1}) {
        item->beginPart();
        rail(300, 400, record)->drawPieces(mirror, mirror);
        const Point3 line = openLines().at(0);
        EXPECT_NEAR(NormaliseAngle(VectorAngle(line.y, line.x, true, 0.01) - a), mirror ? 180 : 0, 1e-9);
        // The first hole lies on the rail's own side of the pen.
        const Point3 first = holeCentres().at(0);
        EXPECT_GT((first.x * cosd(a) + first.y * sind(a)) * (mirror ? -1 : 1), 0);
    }
}

// The fixture's air turn table: record 1, its minimum size 300; the sizes it was asked for.
std::vector<double> AskedSizes;
bool FixtureAirturn(int index, double x, double y, double angle, double s, double t, AirturnRecordFacts& out)
{
    AskedSizes = {x, y, angle, s, t};
    if (index != 1)
        return false;
    out.minimumSize = 300;
    out.vanePitch = 50;
    out.vaneCount = 4;
    return true;
}

TEST_F(VanePiecesTest, AnAirturnPieceIsMadeOnlyForASetWithARecordThatTheSizeReaches)
{
    TheItemModelHooks().airturnRecord = FixtureAirturn;
    std::unique_ptr<AirturnPiece> slot = std::make_unique<AirturnPiece>(item.get(), 1, 1, 0);
    MakeAirturnPiece(*item, slot, 600, 500, 90, 400, 0);
    EXPECT_EQ(slot, nullptr) << "no set";

    owner.airturnRecords = {1};
    MakeAirturnPiece(*item, slot, 600, 500, 90, 400, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->record.vaneCount, 4);
    EXPECT_EQ(owner.airturnSizes[0], (std::vector<double>{600, 500, 90, 400}));
    EXPECT_EQ(AskedSizes, (std::vector<double>{600, 500, 90, 400, slot->doubleThickness}));

    // The minimum is a size across the vanes, never the angle.
    MakeAirturnPiece(*item, slot, 600, 500, 90, 250, 0);
    EXPECT_EQ(slot, nullptr);
    owner.airturnRecords = {2};
    MakeAirturnPiece(*item, slot, 600, 500, 90, 400, 0);
    EXPECT_EQ(slot, nullptr) << "no record";
}

TEST_F(VanePiecesTest, TheVanesOfTheModelStandAtTheVanePitch)
{
    AirturnRecordFacts record;
    record.vanePitch = 50;
    record.vaneCount = 3;
    Pattern3d model;
    rail(0, 400, record)->buildModel(model, Point3D(0, 0, 0), 0, 0, 100);
    EXPECT_EQ(model.entities.count(), 12);
}

TEST_F(VanePiecesTest, ThePitchIsEvenedOutOverTheBlade)
{
    struct Case {
        double run, endOffset, pitch, evened;
    } cases[] = {
        {150, 25, 100, 50},                 // A = 100, F = 2: two intervals
        {471.238898, 25, 100, 105.309725},   // A = 421.24, F = 5: four intervals
        {250, 25, 100, 100},                // A = 200, F = 3
        {300, 25, 0, 0},                    // no pitch: no holes
        {300, 25, -5, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SplitterPiece::evenPitch(c.run, c.endOffset, c.pitch), c.evened, 1e-6) << c.run;
}

// Splitter record 1: blades at 200 and 400 and one outside the size, which is left out.
SplitterRecordFacts FixtureSplitterFacts;
bool FixtureSplitter(int index, SplitterRecordFacts& out)
{
    if (index != 1)
        return false;
    out = FixtureSplitterFacts;
    return true;
}
int FixtureBlades(int index, double, std::vector<double>& positions)
{
    if (index != 1)
        return 0;
    positions.insert(positions.end(), {200, 400, 600});
    return 3;
}

class SplitterPieceTest : public VanePiecesTest {
protected:
    void SetUp() override
    {
        VanePiecesTest::SetUp();
        TheItemModelHooks().splitterRecord = FixtureSplitter;
        TheItemModelHooks().splitterBladePositions = FixtureBlades;
        FixtureSplitterFacts = SplitterRecordFacts();
        FixtureSplitterFacts.endFold1 = 20;
        FixtureSplitterFacts.endFold2 = 10;
        FixtureSplitterFacts.maxPitch = 100;
        FixtureSplitterFacts.fixingSize = 5;
        FixtureSplitterFacts.endDistance = 25;
        FixtureSplitterFacts.makePart = 1;
        owner.splitterRecords = {1};
    }
    SplitterPieces pieces(double w1 = 600, double w2 = 600)
    {
        SplitterPieces list;
        BuildSplitterPieces(*item, list, w1, w2, 100, 90, 400, 1528, 1, 2, 100, 100);
        return list;
    }
};

TEST_F(SplitterPieceTest, EachBladeKeepsItsShareOfTheWidthsRoundTheThroat)
{
    SplitterPieces list = pieces();
    ASSERT_EQ(list.size(), 2u);
    const double t = item->materialThickness();
    for (size_t i = 0; i < 2; ++i) {
        SplitterPiece& piece = *list[i];
        const double radius = 100 + 200.0 * (i + 1);
        EXPECT_NEAR(piece.radius, radius, 1e-9);
        EXPECT_NEAR(piece.straight1, 0, 1e-9);
        EXPECT_NEAR(piece.straight2, 0, 1e-9);
        EXPECT_NEAR(piece.length(), radius * Pi / 2, 1e-9);
        EXPECT_NEAR(piece.heightValue(), 400 - t, 1e-9);
        piece.developFlatPattern();
        ASSERT_EQ(piece.parts.count(), 1);
        Extent box;
        piece.parts.at(0)->extents(box, MaskContour);
        // The blank: the blade's length and both end tabs along, the blade's height and both shoulders across.
        EXPECT_NEAR(box.max.x - box.min.x, 400 - 2 * t + 10, 1e-6);
        EXPECT_NEAR(box.max.y - box.min.y, radius * Pi / 2 + 20, 1e-6);
    }

    // Outlet wider than the inlet: the positions are the wider end's (600 now lies inside it), and the
    // blade's place at the inlet is its share of the inlet.
    list = pieces(600, 800);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[0]->position, 150, 1e-9);
    EXPECT_NEAR(list[0]->radius, Item::mitreLength(200, 150, 100, 90), 1e-9);
    EXPECT_GT(list[0]->straight1, 0);
}

TEST_F(SplitterPieceTest, AClearanceBeyondTheStraightsShortensTheArc)
{
    FixtureSplitterFacts.endClearance = 30;
    SplitterPieces list = pieces();
    SplitterPiece& piece = *list.at(0);
    EXPECT_NEAR(piece.startAngle, arcsind(30, 300, true, 0.01), 1e-9);
    EXPECT_NEAR(piece.endAngle, 90 - arcsind(30, 300, true, 0.01), 1e-9);
    EXPECT_EQ(piece.straight1, 0);
    EXPECT_EQ(piece.straight2, 0);
}

TEST_F(SplitterPieceTest, ARecordWithoutABlankOrAPitchStillMarksTheCheek)
{
    FixtureSplitterFacts.makePart = 0;
    FixtureSplitterFacts.maxPitch = 0;
    SplitterPieces list = pieces();
    ASSERT_EQ(list.size(), 2u);
    list[0]->developFlatPattern();
    EXPECT_EQ(list[0]->parts.count(), 0);
    item->beginPart();
    list[0]->drawMarks(0);
    EXPECT_TRUE(holeCentres().empty());
    item->resetCurrentPoint();
    list[0]->drawVaneLine(0);
    // The straights of no length are left out: the blade's arc alone, from the throat's end at the inlet.
    ASSERT_EQ(openLines().size(), 1u);

    FixtureSplitterFacts.maxPitch = 100;
    list = pieces();
    item->beginPart();
    list[0]->drawMarks(0);
    // The blade's 471.24 less 25 at each end in four even intervals: five holes on the blade's arc.
    const std::vector<Point3> centres = holeCentres();
    ASSERT_EQ(centres.size(), 5u);
    for (const Point3& c : centres)
        EXPECT_NEAR(Distance(c, Point3(-100, 0), 0), 300, 1e-6);
}

TEST_F(SplitterPieceTest, NoSetOrNoRecordGivesNoPieces)
{
    owner.splitterRecords.clear();
    EXPECT_TRUE(pieces().empty());
    owner.splitterRecords = {7};
    EXPECT_TRUE(pieces().empty());
}

} // namespace
} // namespace itemtest
