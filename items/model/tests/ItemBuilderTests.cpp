// The flat-pattern builder with a test owner: the stroke threshold and the unit scale, the notch rule,
// islands and paths that come to nothing, finished parts and their pass tags, the connector lookups and
// sizes, and the connector path of the thickness mode's second pass.

#include "items/model/tests/ItemTestKit.h"

#include "database/Setup.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/NotchElement.h"

#include <functional>
#include <memory>

using namespace itemtest;

namespace {

// An item whose development and calculation the test gives.
class DrawnItem : public Item {
public:
    explicit DrawnItem(ItemOwner* owner = nullptr) : Item(owner) { patternNumber = 1; }
    int32_t classId() const override { return TestItemId; }
    int category() override { return CategoryRectangular; }
    void developFlatPattern() override
    {
        resetParts(1);
        if (draw)
            draw(*this);
    }
    void readDimensions() override
    {
        if (calculate)
            calculate(*this);
    }
    int wantsSecondPass() override { return 1; }

    std::function<void(DrawnItem&)> draw;
    std::function<void(DrawnItem&)> calculate;
};

// A closed square of side 10 on the cut layer, finished as a part.
void DrawSquare(Item& item)
{
    item.setTitleText("Square");
    item.beginPart();
    item.beginIsland(IslandOuter, 1);
    item.beginPath(1, 0);
    item.lineBy(0, 10);
    item.lineBy(10, 0);
    item.lineBy(0, -10);
    item.lineBy(-10, 0);
    item.finishPath();
    item.finishIsland(0, 0);
    item.finishPart(0, 0);
}

class ItemBuilderTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        item = std::make_unique<DrawnItem>(&owner);
    }
    void TearDown() override
    {
        item.reset();
        ItemTest::TearDown();
    }
    void setImperial(bool imperial) { GetDatabase().setup().unitSystem = imperial ? 1 : 0; }
    // A part, an island and a path to draw into.
    void beginDrawing()
    {
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->beginPath(1, 0);
    }

    TestOwner owner;
    std::unique_ptr<DrawnItem> item;
};

// Strokes not longer than 0.0004 x unit scale are left out: 0.01 in metric. A stroke of 0.0103 may look
// too short, but by the rule (0.0103 > 0.01) it is drawn.
TEST_F(ItemBuilderTest, ShortStrokesAreLeftOutUnlessForced)
{
    struct Case {
        bool imperial;
        int kind;
        double scale;
        double dx, dy;
        int force;
        int drawn;
    } cases[] = {
        {false, 1, 25, 0.006, 0.005, 0, 0},     // 0.0078
        {false, 1, 25, 0.006, 0.005, 1, 1},
        {false, 1, 25, 0.009, 0.005, 0, 1},     // 0.0103
        {false, 1, 25, 0.01, 0, 0, 0},          // exactly the threshold
        {false, 10, 2.5, 0.0009, 0.0005, 0, 1}, // kind 10: a tenth of the metric threshold
        {false, 10, 2.5, 0.0006, 0.0005, 0, 0},
        {true, 1, 1, 0.0003, 0.0002, 0, 0},
        {true, 1, 1, 0.0004, 0.0001, 0, 1},
        {true, 10, 0.1, 0.00004, 0.00001, 0, 1},
    };
    for (const Case& c : cases) {
        setImperial(c.imperial);
        owner.kind = c.kind;
        EXPECT_DOUBLE_EQ(item->unitScale(), c.scale) << c.imperial << " kind " << c.kind;
        beginDrawing();
        item->setPenPosition(1, 1);
        EXPECT_EQ(item->lineBy(c.dx, c.dy, c.force), c.drawn) << c.dx << ", " << c.dy << " force " << c.force;
        EXPECT_EQ(item->currentPath->count(), c.drawn);
        double x, y;
        item->penPosition(x, y);
        EXPECT_DOUBLE_EQ(x, c.drawn ? 1 + c.dx : 1);
        EXPECT_DOUBLE_EQ(y, c.drawn ? 1 + c.dy : 1);
    }
    // Polar strokes follow the same rule; a short one leaves the pen where it was.
    setImperial(false);
    owner.kind = 1;
    beginDrawing();
    item->lineByPolar(0.005, 30);
    double x, y;
    item->penPosition(x, y);
    EXPECT_EQ(item->currentPath->count(), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// Two notches never follow each other. The notch handed over after a notch used to be neither kept nor
// freed: it is deleted now.
TEST_F(ItemBuilderTest, NothingFollowsANotchAndARefusedElementIsNotLost)
{
    beginDrawing();
    item->lineBy(10, 0);
    item->addNotch(5, 90);
    ASSERT_TRUE(item->endsWithNotch());
    EXPECT_EQ(item->addElement(new CountedNotch, 0), 1);
    EXPECT_EQ(CountedNotch::live(), 0) << "the refused element is deleted";
    CountedNotch kept;
    EXPECT_EQ(item->addElement(&kept, 1), 1) << "a copy is refused without touching the original";
    EXPECT_EQ(CountedNotch::live(), 1);
    EXPECT_EQ(item->currentPath->count(), 2);
    EXPECT_EQ(item->addElement(nullptr, 0), 0);

    // After a line the notch is taken, and dropTrailingNotch takes only a notch back.
    item->dropTrailingNotch();
    EXPECT_EQ(item->currentPath->count(), 1);
    item->dropTrailingNotch();
    EXPECT_EQ(item->currentPath->count(), 1);
    EXPECT_EQ(item->addElement(new CountedNotch, 0), 1);
    EXPECT_EQ(item->currentPath->count(), 2);
    item.reset();
    EXPECT_EQ(CountedNotch::live(), 1) << "the one taken is the item's and went with it";
}

TEST_F(ItemBuilderTest, PathsAndIslandsWithoutElementsComeToNothing)
{
    item->beginPart();
    item->beginIsland(IslandOuter, 1);
    item->beginPath(1, 0);
    item->finishPath();
    EXPECT_EQ(item->currentPath, nullptr);
    item->finishIsland(0, 0);
    EXPECT_EQ(item->currentIsland, nullptr);
    EXPECT_EQ(item->currentPart->islandCount(), 0) << "the island without paths is deleted, the part does not grow";
    item->finishIsland(0, 0);   // safe twice
    item->finishPath();

    // A finished part is what partAt(-1) answers once none is being built.
    Part* building = item->currentPart;
    EXPECT_EQ(item->partAt(-1), building);
    item->finishPart(0, 0);
    EXPECT_EQ(item->currentPart, nullptr);
    EXPECT_EQ(item->partAt(-1), building);
    EXPECT_EQ(item->parts.count(), 1);
    EXPECT_EQ(item->partAt(1), nullptr);
}

TEST_F(ItemBuilderTest, FinishedPartsTakeTheirNameCountAndClosure)
{
    item->setPartRepeatCount(3);
    DrawSquare(*item);
    Part* part = item->partAt(-1);
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(part->name.c_str(), "Square");
    EXPECT_TRUE(item->partName.isEmpty());
    EXPECT_EQ(part->repeatCount, 3);
    ASSERT_EQ(part->islandCount(), 1);
    Island* island = part->island(0);
    EXPECT_EQ(island->closureState, 2);
    EXPECT_DOUBLE_EQ(island->signedArea(), 100) << "drawn clockwise: a positive area";

    // The part's preferred angle and the takeoff setting of the item's section.
    takeoff().rectValue = 7;
    item->setPartAngle(-90);
    EXPECT_EQ(part->auxValue, 270);
    EXPECT_EQ(part->auxFlag, 7);
}

TEST_F(ItemBuilderTest, ArcsLeaveThePenAtTheirEnd)
{
    beginDrawing();
    item->setPenPosition(0, 90);
    item->arcBy(10, 180, 90, 1);
    double x, y;
    item->penPosition(x, y);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 100, 1e-12);
    auto* arc = dynamic_cast<ArcElement*>(item->lastElement());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->centre().x, 10, 1e-12);
    EXPECT_NEAR(arc->centre().y, 90, 1e-12);
    item->arcBy(0, 0, 90, 0);
    EXPECT_EQ(item->currentPath->count(), 1) << "radius 0 draws nothing";
    item->penToLastEnd();
    item->penPosition(x, y);
    EXPECT_NEAR(y, 100, 1e-12);
}

// One level: what is drawn meanwhile goes into the part, and the path being built comes back.
TEST_F(ItemBuilderTest, ASavedDrawingStateComesBack)
{
    beginDrawing();
    item->setPenPosition(3, 4);
    item->lineBy(5, 0);
    IslandPath* building = item->currentPath;
    item->saveDrawingState();
    EXPECT_EQ(item->currentPath, nullptr);
    item->beginIsland(IslandOpen, 1);
    item->beginPath(0, 1);
    item->lineBy(0, 20);
    item->finishPath();
    item->finishIsland(0, 0);
    item->restoreDrawingState();
    EXPECT_EQ(item->currentPath, building);
    double x, y;
    item->penPosition(x, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(item->currentPart->islandCount(), 1);
}

// A double-walled build tags the parts of its two walls against each other; the second wall's parts
// carry the job item's pass values.
TEST_F(ItemBuilderTest, DoubleWalledPassesTagTheirParts)
{
    struct Case {
        int firstSide;
        int firstTag, secondTag;
    } cases[] = {{1, 2, 1}, {2, 1, 2}};
    item->draw = [](DrawnItem& drawn) { DrawSquare(drawn); };
    owner.doubleWalled = true;
    owner.values[0] = 11;
    owner.values[1] = 12;
    for (const Case& c : cases) {
        owner.sides[0] = c.firstSide;
        owner.sides[1] = 3 - c.firstSide;
        item->buildParts(0, nullptr);
        ASSERT_EQ(item->parts.count(), 2);
        EXPECT_EQ(item->parts.at(0)->tagB, c.firstTag) << "side " << c.firstSide;
        EXPECT_EQ(item->parts.at(0)->jobValue1, -1);
        EXPECT_EQ(item->parts.at(1)->tagB, c.secondTag) << "side " << c.firstSide;
        EXPECT_EQ(item->parts.at(1)->jobValue1, 11);
        EXPECT_EQ(item->parts.at(1)->jobValue2, 12);
    }
    owner.doubleWalled = false;
    item->buildParts(0, nullptr);
    ASSERT_EQ(item->parts.count(), 1);
    EXPECT_EQ(item->parts.at(0)->tagB, 0);
}

// The connector table's records as the fixture gives them: index -> (allowance, value 0, size addition).
bool FixtureConnector(int index, ConnectorRecordFacts& out)
{
    switch (index) {
    case 3:
        out.allowance = 12;
        out.values[0] = 4;
        out.sizeAddition = 5;
        out.length = 30;
        return true;
    case 4:
        out.allowance = 0;
        out.furtherValue = 6;
        out.sizeAddition = 8;
        out.length = 35;
        return true;
    default:
        return false;
    }
}

class ConnectorLookupTest : public ItemBuilderTest {
protected:
    void SetUp() override
    {
        ItemBuilderTest::SetUp();
        TheItemModelHooks().connectorRecord = FixtureConnector;
        // Ends 1 and 2 on connectors 3 and 4, end 3 without a record, end 4 on 3 again; the second
        // pass side lists end 1 on connector 4.
        owner.connectors[{1, 0}].connectorIndex = 3;
        owner.connectors[{2, 0}].connectorIndex = 4;
        owner.connectors[{3, 0}].connectorIndex = 0;
        owner.connectors[{4, 0}].connectorIndex = 3;
        owner.connectors[{1, 1}].connectorIndex = 4;
    }
};

// Ends whose connectors grow by different amounts cannot share a development: validate refuses the item.
TEST_F(ConnectorLookupTest, DifferentConnectorAdditionsMakeTheItemInvalid)
{
    struct Case {
        std::function<int(Item&)> ask;
        int answer;
        bool valid;
    } cases[] = {
        {[](Item& i) { return i.sameConnectorKind(1, 4, 0); }, 1, true},
        {[](Item& i) { return i.sameConnectorKind(1, 2, 0); }, 0, false},
        {[](Item& i) { return i.sameConnectorKind(3, 5, 0); }, 3, true},   // no connector: both count 0
        {[](Item& i) { return i.sameConnectorKind(0); }, 0, true},
    };
    for (const Case& c : cases) {
        int answer = -1;
        item->calculate = [&](DrawnItem& drawn) { answer = c.ask(drawn); };
        int message = -1;
        EXPECT_EQ(item->validate(0, 0, &message), c.valid ? 1 : 0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(message, c.valid ? 0 : 361);
    }
}

TEST_F(ConnectorLookupTest, LookupsReadTheRunningPassesSide)
{
    EXPECT_EQ(item->connectorAllowance(1), 12);
    EXPECT_EQ(item->connectorValue0(1), 4);
    EXPECT_EQ(item->connectorValue(1, 2), 0);
    EXPECT_TRUE(item->hasConnectorAllowance(2)) << "the further value alone";
    EXPECT_FALSE(item->hasConnectorAllowance(3));
    EXPECT_EQ(item->connectorAllowance(9), 0) << "no such end";
    owner.connectorLengths[{1, 0}] = 30;
    owner.connectorLengths[{2, 0}] = -5;
    EXPECT_EQ(item->connectorLengthSum(1, 2), 30);
    EXPECT_EQ(item->connectorLengthSum(0, 1), 30);

    // The side-1 list in the second pass of a double-walled owner only.
    item->secondPass = 1;
    EXPECT_EQ(item->connectorAllowance(1), 12);
    owner.doubleWalled = true;
    EXPECT_EQ(item->connectorAllowance(1), 0);
    EXPECT_EQ(item->connectorFifthValue(1), 6);

    DrawnItem alone;
    EXPECT_EQ(alone.connectorAllowance(1), 0) << "without an owner";
}

TEST_F(ConnectorLookupTest, SizesGrowByTheirConnectors)
{
    ConnectorReferenceFacts& fifth = owner.connectors[{5, 0}];
    fifth.connectorIndex = 3;
    fifth.ownSize = 720;
    struct Case {
        const char* name;
        int thicknessInSizes;
        double size;
        int end;
        double expected;
    } cases[] = {
        {"addition", 0, 400, 1, 405},
        {"no record", 0, 400, 3, 400},
        {"not above 0", 0, -10, 1, -10},
        {"own size", 0, 400, 5, 720},
        {"less the thickness", 1, 400, 2, 400 - 0.8 + 8},
        {"with the thickness", 2, 400, 2, 400 + 0.8 + 8},
    };
    for (const Case& c : cases) {
        takeoff().connectorSizeMode = c.thicknessInSizes;
        EXPECT_NEAR(item->sizeWithConnectorAt(c.size, c.end), c.expected, 1e-9) << c.name;
    }
    takeoff().connectorSizeMode = 0;
    EXPECT_EQ(item->connectorSizeValue(5), 720);
    EXPECT_EQ(item->connectorSizeValue(1), 0);

    // The smaller of two sizes grows and the total with it; equal sizes both grow.
    double a = 300, b = 500;
    item->sizesWithConnector(a, b, 0, 99, 2);
    EXPECT_EQ(a, 308);
    EXPECT_EQ(b, 508);
    a = b = 300;
    item->sizesWithConnector(a, b, 0, 99, 1);
    EXPECT_EQ(a, 305);
    EXPECT_EQ(b, 305);
}

// In the thickness mode's second pass the other wall's edge carries no connector, only its allowance.
TEST_F(ConnectorLookupTest, TheSecondWallOfTheThicknessModeCarriesTheAllowance)
{
    item->connectorReferenceNumber = 1;
    item->connectorIndex = 3;
    item->connectorEnd = 2;
    item->connectorAllowanceFlag = 1;
    beginDrawing();
    item->beginConnectorPath(1, 0);
    EXPECT_EQ(item->currentPath->connectorIndex(), 3);
    EXPECT_EQ(item->currentPath->connectorReferenceNumber(), 1);
    EXPECT_EQ(item->currentPath->pathValue, 0);

    takeoff().thicknessMode = 1;
    item->secondPass = 1;
    item->beginConnectorPath(1, 0);
    EXPECT_TRUE(item->currentPath->isConnectorTag());
    EXPECT_EQ(item->currentPath->connectorIndex(), 0);
    EXPECT_EQ(item->currentPath->connectorReferenceNumber(), -1);
    EXPECT_EQ(item->currentPath->pathValue, 12);
    EXPECT_EQ(item->currentPath->allowanceFlag, 1);
}

TEST_F(ItemBuilderTest, NotchSizesFollowTheSectionAndTheOverride)
{
    takeoff().notchSizeRect = 3;
    takeoff().notchSizeRound = 4;
    takeoff().notchSizeOval = 5;
    takeoff().notchValueRound = 60;
    takeoff().sizeValueB = 45;
    EXPECT_EQ(item->notchSize(0), 3) << "the item's own rectangular section";
    EXPECT_EQ(item->notchSize(4), 4);
    EXPECT_EQ(item->notchSize(8), 5);
    EXPECT_EQ(item->notchSize(16), 3);
    EXPECT_EQ(item->notchValue(4), 60);
    EXPECT_EQ(item->edgeNotchValue(), 45);
    item->setNotchSizeOverride(9);
    item->setNotchValueOverride(30);
    EXPECT_EQ(item->notchSize(4), 9);
    EXPECT_EQ(item->notchValue(4), 60) << "the value has no item override";
    EXPECT_EQ(item->edgeNotchValue(), 30);
    item->clearNotchSizeOverride();
    EXPECT_EQ(item->notchSize(4), 4);

    // The tick across an edge ends where it started.
    beginDrawing();
    item->setPenPosition(2, 2);
    item->drawNotchTick();
    EXPECT_EQ(item->currentPath->count(), 3);
    double x, y;
    item->penPosition(x, y);
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
}

// A path of 100 split at steps of 30 becomes three pieces of 33.333 (a whole number of steps) with a notch
// between neighbours; a path closed on itself also ends with one.
TEST_F(ItemBuilderTest, SplitPathsCarryNotchesBetweenTheirPieces)
{
    struct Case {
        const char* name;
        bool closed;
        std::vector<int> notchesAfter;   // per piece: 1 when it ends with a notch
    } cases[] = {{"open", false, {1, 1, 0}}, {"closed", true, {1, 1, 1}}};
    for (const Case& c : cases) {
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->beginPath(1, 0);
        if (c.closed) {
            for (double angle : {90.0, 0.0, 270.0, 180.0})
                item->lineByPolar(25, angle);
        } else {
            item->lineBy(100, 0);
        }
        item->finishPath();
        Island* island = item->currentIsland;
        item->splitPaths(island, island->path(0), 30, 45, 5);
        ASSERT_EQ(island->pathCount(), 3) << c.name;
        for (int p = 0; p < 3; ++p) {
            IslandPath* piece = island->path(p);
            double length = 0;
            for (PathElement* element : piece->elements)
                if (element->kind != KindNotch)
                    length += element->length();
            EXPECT_NEAR(length, 100.0 / 3, 1e-9) << c.name << " piece " << p;
            EXPECT_EQ(piece->pathValue, 5) << "the allowance given becomes the pieces' extra allowance";
            bool notch = piece->count() > 0 && piece->element(piece->count() - 1)->kind == KindNotch;
            EXPECT_EQ(notch ? 1 : 0, c.notchesAfter[size_t(p)]) << c.name << " piece " << p;
            if (notch) {
                auto* n = static_cast<NotchElement*>(piece->element(piece->count() - 1));
                EXPECT_EQ(n->size, 5);
                EXPECT_EQ(n->opening, 45);
            }
        }
        EXPECT_NEAR(island->length(MaskContour), 100, 1e-9) << c.name;
    }

    // The path being drawn, with its own allowance (none here): notches of size 0 between the pieces.
    beginDrawing();
    item->lineBy(100, 0);
    item->splitCurrentPath(30, 45);
    EXPECT_EQ(item->currentPath, nullptr);
    ASSERT_EQ(item->currentIsland->pathCount(), 3);
    EXPECT_EQ(static_cast<NotchElement*>(item->currentIsland->path(0)->element(1))->size, 0);

    // Nothing without a step or an allowance.
    beginDrawing();
    item->lineBy(100, 0);
    item->finishPath();
    item->splitPaths(item->currentIsland, item->currentIsland->path(0), 0, 45, 5);
    item->splitPaths(item->currentIsland, item->currentIsland->path(0), 30, 45, 0);
    EXPECT_EQ(item->currentIsland->pathCount(), 1);
}

// The owner asks for split paths and the takeoff settings give the step and the allowance: the island's
// notches go and every path is split.
TEST_F(ItemBuilderTest, IslandsSplitTheirPathsWhenTheOwnerAsks)
{
    takeoff().stiffenerValue1 = 4;
    takeoff().stiffenerValue2 = 30;
    takeoff().stiffenerValue3 = 60;
    auto square = [&] {
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        for (double angle : {90.0, 0.0}) {
            item->beginPath(1, 0);
            item->lineByPolar(50, angle);
            item->addNotch(3, 90);
            item->finishPath();
        }
        item->beginPath(1, 0);
        item->lineByPolar(50, 270);
        item->lineByPolar(50, 180);
        item->finishPath();
        return item->currentIsland;
    };
    EXPECT_EQ(item->splitIslandPaths(square()), 0) << "the owner does not ask";
    owner.splitPaths = true;
    Island* island = square();
    EXPECT_EQ(item->splitIslandPaths(island), 1);
    // 50 in two pieces each, 100 in three.
    ASSERT_EQ(island->pathCount(), 7);
    int notches = 0;
    for (IslandPath* path : island->paths)
        for (PathElement* element : path->elements)
            if (element->kind == KindNotch) {
                ++notches;
                EXPECT_EQ(static_cast<NotchElement*>(element)->size, 4) << "the old notches are gone";
            }
    EXPECT_EQ(notches, 1 + 1 + 2);
}

// Finished with fitting, the chords of a corner become one arc and a run of short lines one line; with
// fitMode 0 only lines are joined (neighbouring chords among them). The outline keeps its area within the
// fitting's tolerance.
TEST_F(ItemBuilderTest, FittedPartsJoinTheirStrokes)
{
    struct Case {
        int fit, fitMode;
        int arcs;
        int maxElements;
    } cases[] = {{0, 0, 0, 53}, {1, 0, 0, 25}, {1, 1, 1, 5}};
    for (const Case& c : cases) {
        // A 100 x 100 outline whose top right corner is a quarter circle of radius 50 drawn as 40 chords,
        // its left side as ten short lines.
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->beginPath(1, 0);
        for (int i = 0; i < 10; ++i)
            item->lineBy(0, 10);
        item->lineBy(50, 0);
        for (int i = 1; i <= 40; ++i) {
            double a = 90 - 90.0 * i / 40;
            double x, y;
            item->penPosition(x, y);
            item->lineBy(50 + 50 * cosd(a) - x, 50 + 50 * sind(a) - y);
        }
        item->lineBy(0, -50);
        item->lineToOrigin();
        item->finishPath();
        item->finishIsland(0, 0);
        item->finishPart(c.fit, c.fitMode);
        Island* island = item->partAt(-1)->island(0);
        int arcs = 0, elements = 0;
        for (PathElement* element : island->path(0)->elements) {
            ++elements;
            arcs += element->kind == KindArc;
        }
        EXPECT_EQ(arcs, c.arcs) << c.fit << c.fitMode;
        EXPECT_LE(elements, c.maxElements) << c.fit << c.fitMode;
        // The chords themselves lose about 0.5; a fitted element may stray 0.1 (0.004 x 25) along the corner's
        // 78.5 of length.
        double allowed = 0.6 + (c.fit ? 0.1 * Pi * 25 : 0);
        EXPECT_NEAR(island->signedArea(), 7500 + Pi * 2500 / 4, allowed) << c.fit << c.fitMode;
    }
}

TEST_F(ItemBuilderTest, SegmentCountsRoundUpToMultiplesOfFour)
{
    struct Case {
        int step, start, expected;
    } cases[] = {{3, 1, 12}, {3, 13, 24}, {4, 5, 8}, {6, 6, 12}, {8, 2, 8}, {0, 5, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(Item::roundUpToMultiple(c.step, c.start), c.expected) << c.step << " " << c.start;
}

// Declarations go to the owner only while there is one; the item keeps its pairs and kinds.
TEST_F(ItemBuilderTest, DeclarationsReachTheOwner)
{
    item->declareConnector(0, 1, 2, 7, "Inlet", 1);
    item->declareConnectorMode3WithDamper(2, 3, 1, 8, "Outlet");
    item->declareSeam(2, 1, "Side");
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"addConnector 2 Inlet 1", "addConnector 1 Outlet 3",
                                                     "addDamper 1 Outlet", "addSeam 2 1 Side"}));
    EXPECT_EQ(item->connectorKind(1), 8);
    owner.changeAnswer = 0;
    item->changeConnector(1, 5, 6, 2, 9, "", 0);
    EXPECT_EQ(item->connectorPairFirst(0), 0) << "unchanged when the owner changed nothing";
    owner.changeAnswer = 1;
    item->changeConnector(1, 5, 6, 2, 9, "", 0);
    EXPECT_EQ(item->connectorPairFirst(0), 5);
    EXPECT_EQ(item->connectorKind(0), 9);

    DrawnItem alone;
    alone.declareConnector(0, 1, 2, 7, "Inlet", 1);
    EXPECT_EQ(alone.connectorKind(0), -1);
}

} // namespace
