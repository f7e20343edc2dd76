#pragma once
// The NC tracer: the cutting paths of a sheet played back in a drawing view as a timed simulation of the
// machine. The steps and the playback passes need no window: the clock is injected (the tick count and
// Sleep, or a script in tests) and positions leave through overridable senders. On the thread, positions
// are posted to the view and the newest one wins, so stopping from the view never waits on a worker that
// is itself waiting on the view.

#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "geometry/windows/DrawingView.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

class ColourTable;
class Island;
class Machine;
class PathElement;
class TracerWindow;
class ViewTransform;

// A position of the run as the view gets it: point (none: no position), time within the step (value),
// step index (index).
using TraceState = TracerPosition;

// One timed piece of the run: a cut or rapid move (its own element), or a dwell (no element).
struct TraceStep {
    TraceStep() = default;
    TraceStep(const TraceStep&) = delete;
    TraceStep& operator=(const TraceStep&) = delete;
    ~TraceStep();

    PathElement* element = nullptr;   // owned
    Point3 position;                  // the element's start, or the dwell's place
    Colour doneColour;
    Colour todoColour;
    double duration = 0;              // seconds
};

// The steps of one island, so that painting skips what lies outside the clip.
struct TraceGroup {
    Extent extent;
    int32_t firstStep = 0;
    int32_t lastStep = 0;
};

// The tracer's time.
class TraceClock {
public:
    virtual ~TraceClock() = default;
    virtual uint32_t ticks() = 0;   // milliseconds, wrapping
    virtual void sleep(int milliseconds) = 0;
};
// GetTickCount and Sleep.
TraceClock& SystemTraceClock();

// Commands of the queue.
enum : int {
    TraceStop = 900,
    TraceStepBackward = 901,
    TraceStepForward = 902,
    TracePlayForward = 903,
    TracePlayBackward = 904,
    TracePause = 905,
    TraceGoToStart = 908,
    TraceGoToEnd = 909,
    TraceNextFollowMode = 910,
    TraceSpeedCommand = 500   // + speed index 0 to 20
};

constexpr int TraceSpeedSteps = 21;
constexpr int TraceRealTimeIndex = 10;
// Negative: that many times slower; positive: faster; 0 real time.
extern const int TraceSpeedFactors[TraceSpeedSteps];
// The speed factor of an index, clamped to 0 to 20.
int TraceSpeedFactor(int index);
// "Tracer (Real Time)", "Tracer (/1000)", "Tracer (x8)".
String TracerTitle(int factor);

// Length units per second when nothing better is known: 750 metric, 12 imperial.
double DefaultTraceSpeed();

// How long the tool waits where it switches on or off.
constexpr double TraceDwellSeconds = 0.5;

class Tracer : public Thread, public TracerPainter {
public:
    // The view may be null (no painting, nothing posted); the clock is the system's unless given (not
    // owned).
    explicit Tracer(DrawingView* view, TraceClock* clock = nullptr);
    // Stops the thread first: the run reads the steps.
    ~Tracer() override;
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    // --- loading
    // The islands in cutting order through the element filter. Without a machine every element is a cut
    // at DefaultTraceSpeed and there are no dwells. The record keeps no rapid feed, so the caller names it
    // (per minute; 0: DefaultTraceSpeed from (0, 0)). Colours from the table given, else the database's.
    void loadPaths(const DynPtrArray<Island>& islands, uint32_t mask, const Machine* machine, int material,
                   int gauge, double rapidFeedPerMinute = 0, const ColourTable* colours = nullptr);
    void addCutStep(double duration, PathElement* element, Colour done, Colour todo);
    void addDwellStep(double duration, const Point3& point);
    void closeGroup();
    void clearSteps();

    int stepCount() const { return steps.count(); }
    const TraceStep* step(int index) const { return steps.at(index); }
    int groupCount() const { return groups.count(); }
    const TraceGroup* group(int index) const { return groups.at(index); }
    Point3 startPoint() const { return home; }

    // --- position arithmetic (the worker's side while running)
    Point3 goToStart();
    Point3 goToEnd();
    Point3 advance(double seconds);
    TraceState position() const;
    // The point of a step at a time within it.
    Point3 pointAt(int stepIndex, double time) const;

    // --- the command queue, shared by both threads
    int queueCommand(int command);
    bool hasCommand(int command);
    // 0 removes every command.
    void removeCommand(int command);
    // 0 when empty.
    int takeCommand();

    // --- playback
    void run() override;
    // The run's first step and one pass of its loop, callable without the thread.
    void beginPlayback();
    void playbackPass();
    int speedFactor() const { return factor; }
    int direction() const { return heading; }
    bool isPaused() const { return paused; }
    int followMode() const { return follow.load(); }

    // --- painting, on the user-interface thread
    void drawMove(DrawingView& view, const TracerPosition& from, const TracerPosition& to) override;
    void eraseMarker(DrawingView& view, const TracerPosition& at) override;
    bool takePosted(TracerPosition& state) override;
    bool endsRun(intptr_t tag) const override { return tag == serial; }
    bool deleteAtEnd() const override { return true; }
    void paintMove(const TraceState& from, const TraceState& to, bool following);
    // Every group meeting the clip (none: all), split at the state the view last got.
    void redraw(const Extent* clip);
    // The same through any transform (a printer, a memory bitmap).
    void redrawOn(ViewTransform& transform, const Extent* clip);
    // What the view last got; redraw splits the current step there.
    void setShownState(const TraceState& state) { shown = state; }
    void drawMarker(const TraceState& state, ViewTransform& transform);
    // The control window, a modeless child of the view (none without a view); the tracer owns it.
    TracerWindow* showWindow();
    TracerWindow* controlWindow() const { return window; }
    // The tag of this tracer's end message.
    intptr_t endTag() const { return serial; }

protected:
    // Where positions go. On the thread: posted to the view, the newest waiting one replaced.
    virtual void sendPosition(const TraceState& state);
    virtual void sendEnd();
    // Command 900: 0 stops.
    virtual int askToContinue();

private:
    void paintStepPiece(ViewTransform& transform, int stepIndex, double from, double to, bool done,
                        Colour& penColour);

    DynPtrArray<TraceStep> steps{true};
    DynPtrArray<TraceGroup> groups{true};
    int32_t nextGroupStart = 0;
    Point3 home;               // where the run starts and ends
    double tolerance = 0.001;

    int32_t currentStep = 0;
    double currentTime = 0;
    double currentDuration = 0;

    std::mutex lock;              // the command queue and the posted state
    std::deque<int> commands;
    TraceState posted;
    bool postPending = false;

    DrawingView* view;            // not owned
    HWND viewHandle = nullptr;
    TraceClock* clock;            // not owned
    intptr_t serial;
    std::atomic<int> follow{0};

    // The loop's state (worker only).
    int factor = 0;
    int heading = 1;
    bool paused = false;
    bool stepping = false;
    int rememberedFactor = 0;
    int rememberedHeading = 1;
    uint32_t lastTick = 0;

    TraceState shown;             // user-interface thread: what the view last got
    TracerWindow* window = nullptr;   // owned
};

// Replaces the view's trace by a new one over the islands and starts it; the view owns the tracer, which
// it deletes when the trace ends.
Tracer* StartTrace(DrawingView& view, const DynPtrArray<Island>& islands, uint32_t mask, const Machine* machine,
                   int material, int gauge, TraceClock* clock = nullptr);
