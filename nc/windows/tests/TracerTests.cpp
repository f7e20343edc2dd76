// The tracer's steps, position arithmetic and playback passes on a scripted clock: no window, no thread,
// no sleeping.

#include "nc/tests/NcTestKit.h"
#include "nc/windows/Tracer.h"

#include "database/Setup.h"
#include "geometry/LineElement.h"
#include "tables/machines/ColourTable.h"

#include <memory>
#include <vector>

namespace {

bool SamePoint(Point3 a, Point3 b)
{
    return a.equals(b);
}

class TraceScriptClock : public TraceClock {
public:
    uint32_t ticks() override { return now; }
    void sleep(int) override {}
    uint32_t now = 1000;
};

// Keeps what the playback sends instead of posting it.
class LoggingTracer : public Tracer {
public:
    explicit LoggingTracer(TraceClock* clock) : Tracer(nullptr, clock) {}
    std::vector<TraceState> sent;
    int answer = 1;

protected:
    void sendPosition(const TraceState& state) override { sent.push_back(state); }
    int askToContinue() override { return answer; }
};

// A closed square of side 100 from (x, y), its paths named by the tool (empty: one path "CT").
Island* TraceSquare(double x, double y, const char* tool, int kind = IslandOuter)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath(tool);
    path->append(new LineElement(x, y, x + 100, y));
    path->append(new LineElement(x + 100, y, x + 100, y + 100));
    path->append(new LineElement(x + 100, y + 100, x, y + 100));
    path->append(new LineElement(x, y + 100, x, y));
    island->appendPath(path);
    return island;
}

class TracerTest : public nctest::NcTest {
protected:
    void SetUp() override
    {
        NcTest::SetUp();
        colours.supplyDefaults();
    }
    void TearDown() override
    {
        islands.deleteAllObjects();
        NcTest::TearDown();
    }
    // Loaded from the islands, without a machine unless given.
    void load(LoggingTracer& tracer, const Machine* machine = nullptr, double rapidFeed = 0)
    {
        tracer.loadPaths(islands, 0, machine, 0, 0, rapidFeed, &colours);
    }

    TraceScriptClock clock;
    ColourTable colours;
    DynPtrArray<Island> islands{true};
};

TEST_F(TracerTest, NoIslandsGiveNoStepsAndNoPosition)
{
    LoggingTracer tracer(&clock);
    load(tracer);
    EXPECT_EQ(tracer.stepCount(), 0);
    EXPECT_EQ(tracer.groupCount(), 0);
    EXPECT_TRUE(IsNoPoint(tracer.goToEnd()));
    EXPECT_TRUE(IsNoPoint(tracer.advance(5)));
    tracer.beginPlayback();
    for (int command : std::vector<int>{TracePlayForward, TraceGoToEnd, 0, TraceGoToStart}) {
        tracer.queueCommand(command);
        clock.now += 500;
        tracer.playbackPass();
    }
    // The start's state, and each jump's: all without a position.
    ASSERT_EQ(tracer.sent.size(), 3u);
    for (const TraceState& state : tracer.sent)
        EXPECT_TRUE(state.isNone());
}

// Without a machine: a rapid move to the island, every element a cut at 750 mm/s in the view's pen, no
// dwells, and a rapid move home.
TEST_F(TracerTest, WithoutAMachineEveryElementIsACutAtTheDefaultSpeed)
{
    islands.insertAt(TraceSquare(30, 40, "NT0"));
    LoggingTracer tracer(&clock);
    load(tracer);
    EXPECT_DOUBLE_EQ(DefaultTraceSpeed(), 750.0);
    ASSERT_EQ(tracer.stepCount(), 6);
    const Colour rapid = colours.colourByName("TC_MV");
    EXPECT_NEAR(tracer.step(0)->duration, 50.0 / 750.0, 1e-12);
    EXPECT_EQ(tracer.step(0)->doneColour.value, rapid.value);
    EXPECT_EQ(tracer.step(0)->todoColour.value, colours.colourByName("NC_SH").value);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(tracer.step(i)->element, nullptr) << i;
        EXPECT_NEAR(tracer.step(i)->duration, 100.0 / 750.0, 1e-12);
        EXPECT_EQ(tracer.step(i)->doneColour.value, 0u);
        EXPECT_EQ(tracer.step(i)->todoColour.value, colours.colourByName("NC_UR").value);
    }
    EXPECT_NEAR(tracer.step(5)->duration, 50.0 / 750.0, 1e-12);
    EXPECT_TRUE(SamePoint(tracer.step(5)->element->endPoint(), Point3(0, 0, 0)));
    ASSERT_EQ(tracer.groupCount(), 2);
    EXPECT_EQ(tracer.group(0)->firstStep, 0);
    EXPECT_EQ(tracer.group(0)->lastStep, 4);
    EXPECT_DOUBLE_EQ(tracer.group(0)->extent.maxX(), 130);

    // In inches: 12 per second.
    GetDatabase().setup().unitSystem = 1;
    load(tracer);
    GetDatabase().setup().unitSystem = 0;
    EXPECT_NEAR(tracer.step(1)->duration, 100.0 / 12.0, 1e-12);
}

// With a machine: the tool switches on and off with dwells of 0.5 s, a no-tool stretch is travelled fast,
// the colour follows the tool's type and a cutting torch the contour's kind (any case).
TEST_F(TracerTest, AMachinesToolsGiveDwellsAndTheirColours)
{
    auto* island = TraceSquare(0, 0, "ct");
    // A no-tool stretch between two cuts.
    auto* gap = new IslandPath("NT0");
    gap->append(new LineElement(0, 0, 0, -50));
    island->appendPath(gap);
    auto* mark = new IslandPath("MT1");
    mark->append(new LineElement(0, -50, 100, -50));
    island->appendPath(mark);
    islands.insertAt(island);
    Machine machine;
    machine.name = "Table";
    LoggingTracer tracer(&clock);
    load(tracer, &machine);

    std::vector<std::string> kinds;
    for (int i = 0; i < tracer.stepCount(); ++i)
        kinds.push_back(tracer.step(i)->element ? "move" : "dwell");
    // rapid (0,0)->(0,0), dwell, 4 cuts, dwell off, dwell on at (0,-50) after the traverse, the mark, dwell,
    // and nothing home: the mark ends at (100,-50), so a rapid leads back.
    EXPECT_EQ(kinds, (std::vector<std::string>{"move", "dwell", "move", "move", "move", "move", "dwell", "move",
                                               "dwell", "move", "dwell", "move"}));
    EXPECT_EQ(tracer.step(2)->doneColour.value, colours.colourByName("TC_CT_O").value);
    EXPECT_DOUBLE_EQ(tracer.step(1)->duration, TraceDwellSeconds);
    EXPECT_TRUE(SamePoint(tracer.step(8)->position, Point3(0, -50, 0)));
    EXPECT_EQ(tracer.step(9)->doneColour.value, colours.colourByName("TC_MT").value);

    // A hole and an open stroke of the same torch take their own keys.
    for (auto [kind, key] : {std::pair{IslandInner, "TC_CT_I"}, std::pair{IslandOpen, "TC_CT_C"}}) {
        islands.deleteAllObjects();
        islands.insertAt(TraceSquare(0, 0, "CT1", kind));
        load(tracer, &machine);
        EXPECT_EQ(tracer.step(2)->doneColour.value, colours.colourByName(key).value) << key;
    }
}

// The machine's origin corner in the shared codes, with its rapid feed per minute.
TEST_F(TracerTest, TheStartIsTheMachinesOriginCorner)
{
    islands.insertAt(TraceSquare(100, 100, "NT0"));
    Machine machine;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    const struct {
        int corner;
        Point3 start;
    } cases[] = {{CornerBottomLeft, Point3(0, 0, 0)},
                 {CornerTopLeft, Point3(0, 1500, 0)},
                 {CornerBottomRight, Point3(3000, 0, 0)},
                 {CornerTopRight, Point3(3000, 1500, 0)}};
    for (const auto& c : cases) {
        machine.homeCorner = c.corner;
        LoggingTracer tracer(&clock);
        load(tracer, &machine, 6000);
        EXPECT_TRUE(SamePoint(tracer.startPoint(), c.start)) << c.corner;
        const double distance = Point3(100, 100, 0).distanceTo(c.start);
        EXPECT_NEAR(tracer.step(0)->duration, distance / 100.0, 1e-9) << c.corner;
    }
}

TEST_F(TracerTest, TheStartAndTheEndAreClamps)
{
    islands.insertAt(TraceSquare(0, 0, "NT0"));
    LoggingTracer tracer(&clock);
    load(tracer);
    const double cut = 100.0 / 750.0;
    // Step 0 is a move of no length from (0, 0).
    EXPECT_TRUE(SamePoint(tracer.advance(-3), Point3(0, 0, 0)));
    EXPECT_EQ(tracer.position().index, 0);
    EXPECT_EQ(tracer.position().value, 0);
    Point3 half = tracer.advance(cut * 1.5);
    EXPECT_EQ(tracer.position().index, 2);
    EXPECT_NEAR(half.x, 100, 1e-9);
    EXPECT_NEAR(half.y, 50, 1e-9);
    // Backwards across a step.
    Point3 back = tracer.advance(-cut);
    EXPECT_EQ(tracer.position().index, 1);
    EXPECT_NEAR(back.x, 50, 1e-9);
    EXPECT_TRUE(SamePoint(tracer.goToEnd(), Point3(0, 0, 0)));
    const int last = tracer.stepCount() - 1;
    tracer.advance(1000);
    EXPECT_EQ(tracer.position().index, last);
    EXPECT_DOUBLE_EQ(tracer.position().value, tracer.step(last)->duration);
    tracer.advance(-1e6);
    EXPECT_EQ(tracer.position().index, 0);
    EXPECT_EQ(tracer.position().value, 0);
}

// A long straight cut of 750,000 mm: 1000 s at 750 mm/s.
class LongCutTest : public TracerTest {
protected:
    void SetUp() override
    {
        TracerTest::SetUp();
        auto* island = new Island(IslandOpen);
        auto* path = new IslandPath("NT0");
        path->append(new LineElement(0, 0, 750000, 0));
        island->appendPath(path);
        islands.insertAt(island);
    }
    // The time into the cut after one pass of elapsed ms at the speed index.
    double playOnePass(LoggingTracer& tracer, int speedIndex, uint32_t elapsed)
    {
        tracer.beginPlayback();
        tracer.queueCommand(TraceSpeedCommand + speedIndex);
        clock.now += elapsed;
        tracer.playbackPass();
        return tracer.position().value;
    }
};

TEST_F(LongCutTest, SpeedStepsPlaySlowerAndFaster)
{
    LoggingTracer tracer(&clock);
    load(tracer);
    ASSERT_EQ(tracer.stepCount(), 3);   // a move of no length, the cut and the way home
    const struct {
        int index;
        uint32_t elapsed;
        double seconds;
        const char* title;
    } cases[] = {{0, 1000, 0.001, "Tracer (/1000)"},
                 {20, 500, 500, "Tracer (x1000)"},
                 {10, 250, 0.25, "Tracer (Real Time)"},
                 {7, 800, 0.1, "Tracer (/8)"},
                 {13, 100, 0.8, "Tracer (x8)"}};
    for (const auto& c : cases) {
        EXPECT_NEAR(playOnePass(tracer, c.index, c.elapsed), c.seconds, 1e-9) << c.index;
        EXPECT_STREQ(TracerTitle(TraceSpeedFactor(c.index)).c_str(), c.title);
    }
    // The clock wraps.
    clock.now = 0xFFFFFF00u;
    EXPECT_NEAR(playOnePass(tracer, 10, 0x200), 0.512, 1e-9);
}

TEST_F(LongCutTest, SteppingMovesByTheFactorAndReleasingRestoresTheSpeed)
{
    LoggingTracer tracer(&clock);
    load(tracer);
    tracer.beginPlayback();
    // At factor 0 a step does not move, whatever the clock did.
    tracer.queueCommand(TraceStepForward);
    clock.now += 5000;
    tracer.playbackPass();
    EXPECT_EQ(tracer.position().value, 0);

    tracer.queueCommand(TraceSpeedCommand + 13);   // x8
    tracer.queueCommand(TracePlayBackward);
    tracer.playbackPass();
    tracer.playbackPass();
    ASSERT_EQ(tracer.speedFactor(), 8);
    ASSERT_EQ(tracer.direction(), -1);
    // A step forwards moves 8 s per pass, independent of the clock.
    tracer.queueCommand(TraceStepForward);
    clock.now += 1;
    tracer.playbackPass();
    EXPECT_NEAR(tracer.position().value, 8, 1e-9);
    EXPECT_EQ(tracer.direction(), 1);
    tracer.queueCommand(TraceStepForward);
    tracer.playbackPass();
    EXPECT_NEAR(tracer.position().value, 16, 1e-9);
    // Released: no step command in the pass, so speed and direction come back (backwards at x8).
    clock.now += 1000;
    tracer.playbackPass();
    EXPECT_EQ(tracer.speedFactor(), 8);
    EXPECT_EQ(tracer.direction(), -1);
    EXPECT_NEAR(tracer.position().value, 8, 1e-9);
    // Stepping backwards at a slow factor moves 1/|f| s.
    tracer.queueCommand(TraceSpeedCommand + 7);   // /8
    tracer.playbackPass();
    tracer.queueCommand(TraceStepBackward);
    tracer.playbackPass();
    EXPECT_NEAR(tracer.position().value, 8 - 0.125, 1e-9);
}

TEST_F(LongCutTest, CommandsOfTheQueue)
{
    LoggingTracer tracer(&clock);
    load(tracer);
    tracer.beginPlayback();
    // Insert three times returns follow mode 0.
    std::vector<int> modes;
    for (int i = 0; i < 3; ++i) {
        tracer.queueCommand(TraceNextFollowMode);
        tracer.playbackPass();
        modes.push_back(tracer.followMode());
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0}));

    tracer.queueCommand(TraceGoToEnd);
    tracer.playbackPass();
    EXPECT_EQ(tracer.position().index, 2);
    EXPECT_TRUE(SamePoint(tracer.sent.back().point, Point3(0, 0, 0)));
    tracer.queueCommand(TraceGoToStart);
    tracer.playbackPass();
    EXPECT_EQ(tracer.position().index, 0);

    // The queue: removal of one command or all; 900 asks, and only a 0 stops.
    EXPECT_EQ(tracer.queueCommand(TraceStepForward), 1);
    EXPECT_EQ(tracer.queueCommand(TracePause), 2);
    EXPECT_EQ(tracer.queueCommand(TraceStepForward), 3);
    EXPECT_TRUE(tracer.hasCommand(TraceStepForward));
    tracer.removeCommand(TraceStepForward);
    EXPECT_FALSE(tracer.hasCommand(TraceStepForward));
    EXPECT_EQ(tracer.takeCommand(), TracePause);
    EXPECT_EQ(tracer.takeCommand(), 0);
    tracer.queueCommand(TraceStop);
    tracer.playbackPass();
    EXPECT_FALSE(tracer.stopRequested());
    tracer.answer = 0;
    tracer.queueCommand(TraceStop);
    tracer.playbackPass();
    EXPECT_TRUE(tracer.stopRequested());
}

} // namespace
