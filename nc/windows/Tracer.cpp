/*
 * Plays the cutting of islands as a timeline. Loading turns the paths into steps with a duration
 * in seconds: cuts, rapid moves and dwells. A playback loop then moves a playhead by elapsed time
 * and posts its position to the view, whose side repaints the stretch between two positions and
 * moves a marker. The command queue and the posted position are shared between both sides under
 * one lock. The steps are not locked, so they must be loaded before playback starts and freed
 * after it has stopped.
 */
#include "nc/windows/Tracer.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Units.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"
#include "nc/windows/TracerWindow.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

// A negative factor divides the speed, a positive one multiplies it, and 0 is real time. The table
// is symmetric: index 10 is real time, 9 is half speed and 11 double.
const int TraceSpeedFactors[TraceSpeedSteps] = {-1000, -500, -250, -100, -50, -25, -16, -8, -4, -2, 0,
                                                 2,     4,    8,    16,   25,  50,  100, 250, 500, 1000};

// Indexes outside the table are clamped to its slowest or fastest entry.
int TraceSpeedFactor(int index)
{
    if (index < 0)
        index = 0;
    if (index >= TraceSpeedSteps)
        index = TraceSpeedSteps - 1;
    return TraceSpeedFactors[index];
}

// Factor -4 gives "Tracer (/4)", 25 gives "Tracer (x25)". The sign is turned into the character,
// so the number itself is printed positive.
String TracerTitle(int factor)
{
    if (factor == 0)
        return String("Tracer (Real Time)");
    char text[48];
    std::snprintf(text, sizeof text, "Tracer (%c%i)", factor < 0 ? '/' : 'x', factor < 0 ? -factor : factor);
    return String(text);
}

// In length units per second. Feeds come per minute, so loadPaths() divides them by 60 before
// using them in the same place.
double DefaultTraceSpeed()
{
    return CurrentUnits().isMetric() ? 750.0 : 12.0;
}

namespace {

class SystemClock : public TraceClock {
public:
    uint32_t ticks() override { return GetTickCount(); }
    void sleep(int milliseconds) override { Sleep(DWORD(milliseconds)); }
};

// Gives each tracer its own number, starting at 1. sendEnd() posts it, so a late end message can
// be told from one of the present tracer.
std::atomic<intptr_t> tracerSerials{0};

// The origin corner in the shared codes: 0 bottom left, 1 top left, 2 bottom right, 3 top right.
Point3 TraceCornerPoint(int corner, double x, double y)
{
    switch (corner) {
    case CornerTopLeft: return Point3(0, y, 0);
    case CornerBottomRight: return Point3(x, 0, 0);
    case CornerTopRight: return Point3(x, y, 0);
    default: return Point3(0, 0, 0);
    }
}

// One missing point against a real one counts as different, two missing ones as equal. The axes
// are tested separately and z is ignored.
bool TracePointsDiffer(const Point3& a, const Point3& b, double tolerance)
{
    if (IsNoPoint(a) || IsNoPoint(b))
        return IsNoPoint(a) != IsNoPoint(b);
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance;
}

} // namespace

TraceClock& SystemTraceClock()
{
    static SystemClock clock;
    return clock;
}

// The step owns its element, which is why loadPaths() stores clones and lines of its own.
TraceStep::~TraceStep()
{
    delete element;
}

// The window handle is copied, so the playback loop can post without touching the view object.
Tracer::Tracer(DrawingView* view, TraceClock* clock)
    : view(view), viewHandle(view ? view->handle() : nullptr), clock(clock ? clock : &SystemTraceClock()),
      serial(++tracerSerials)
{
}

Tracer::~Tracer()
{
    // Playback has to stop first, because the loop reads the steps and commands released below.
    // The window goes next, as it was given a pointer to this tracer.
    stop(false);
    delete window;
    window = nullptr;
    removeCommand(0);
    clearSteps();
}

// Creates the window on the first call and returns the same one later; null without a view. It is
// shown without activation, so the focus stays where it was.
TracerWindow* Tracer::showWindow()
{
    if (window || !view)
        return window;
    window = new TracerWindow(view, this);
    window->run(0);
    window->show(SW_SHOWNOACTIVATE);
    return window;
}

// ------------------------------------------------------------------------------------------------
// Loading

void Tracer::clearSteps()
{
    steps.deleteAllObjects();
    groups.deleteAllObjects();
    // The playhead is reset with the steps, since its index would otherwise point into a list that
    // is gone.
    nextGroupStart = 0;
    currentStep = 0;
    currentTime = 0;
    currentDuration = 0;
}

// Takes ownership of the element. Its start point is kept as the step's position, which pointAt()
// returns for time 0.
void Tracer::addCutStep(double duration, PathElement* element, Colour done, Colour todo)
{
    auto* step = new TraceStep;
    step->element = element;
    step->position = element ? element->startPoint() : NoPoint();
    step->doneColour = done;
    step->todoColour = todo;
    step->duration = duration;
    steps.insertAt(step);
}

// A step without an element takes time but paints nothing; the marker rests at the point.
void Tracer::addDwellStep(double duration, const Point3& point)
{
    auto* step = new TraceStep;
    step->position = point;
    step->duration = duration;
    steps.insertAt(step);
}

// Puts the steps added since the last call into one group with a common box, by which redrawOn()
// skips what lies outside the clip. Steps with nothing to draw form no group, yet the start moves
// on past them.
void Tracer::closeGroup()
{
    Extent box;
    bool any = false;
    for (int i = nextGroupStart; i < steps.count(); ++i) {
        PathElement* element = steps.at(i)->element;
        if (!element)
            continue;
        // The extent has to be computed before it is read on the next line.
        element->computeExtent();
        box = any ? box.united(element->extent) : element->extent;
        any = true;
    }
    if (any) {
        auto* group = new TraceGroup;
        group->extent = box;
        group->firstStep = nextGroupStart;
        group->lastStep = steps.count() - 1;
        groups.insertAt(group);
    }
    nextGroupStart = steps.count();
}

// Builds the timeline as one unbroken chain: from home by a rapid move to each island, along its
// elements, and back home at the end. The variable current holds where the chain has got to.
// Existing steps are freed, so this must not run during playback.
void Tracer::loadPaths(const DynPtrArray<Island>& islands, uint32_t mask, const Machine* machine, int material,
                       int gauge, double rapidFeedPerMinute, const ColourTable* colours)
{
    clearSteps();
    tolerance = CurrentUnits().tolerance();
    double rapidSpeed = DefaultTraceSpeed();
    home = Point3(0, 0, 0);
    // Without a machine or a rapid feed, home is the origin and rapid moves run at the default
    // speed. A feed of 30000 per minute becomes 500 per second.
    if (machine && rapidFeedPerMinute > 0) {
        home = TraceCornerPoint(machine->homeCorner, machine->sizeX, machine->sizeY);
        rapidSpeed = rapidFeedPerMinute / 60.0;
    }

    // Declared outside the branch because colours may point to it until the end of the function.
    ColourTable defaults;
    if (!colours) {
        Database& db = GetDatabase();
        // A table not loaded yet has no entries: the shop's defaults then.
        if (db.member(MemberColours) && ColoursOf(db).count() > 0)
            colours = &ColoursOf(db);
        else {
            defaults.supplyDefaults();
            colours = &defaults;
        }
    }
    std::unique_ptr<ColourTable> tools(colours->subTable("TC"));
    const Colour rapidDone = tools->colourByName("MV");
    const Colour rapidTodo = colours->colourByName("NC_SH");
    const Colour cutTodo = colours->colourByName("NC_UR");

    Point3 current = home;
    // Adds a straight move from the present point and makes its end the new present point, so
    // callers need not update current.
    auto addRapid = [&](const Point3& to) {
        auto* line = LineElement::fromPoints(current, to);
        addCutStep(line->length() / rapidSpeed, line, rapidDone, rapidTodo);
        current = to;
    };

    for (Island* island : islands) {
        if (!island)
            continue;
        ElementIterator it(mask, island);
        if (!it.isValid())
            continue;
        // Speed and tool state start afresh with each island, so the tool counts as off when the
        // trace arrives there.
        double cutSpeed = DefaultTraceSpeed();
        String previousTool;
        bool toolKnown = false;
        bool toolOn = false;
        bool first = true;
        Colour cutDone;   // black without a machine: drawn in the view's pen
        do {
            // A continue in this do loop still evaluates it.advance(), so skipped elements do not
            // stall the walk.
            PathElement* element = it.element();
            if (!element)
                continue;
            // The island's first element is approached by a rapid move even if it is then skipped
            // for having no tool.
            if (first) {
                addRapid(element->startPoint());
                first = false;
            }
            if (machine) {
                IslandPath* path = it.path();
                const String toolName = path ? path->name : String("NT0");
                const bool noTool = toolName.isEmpty() || toolName.equals("NT0");
                // Elements without a tool are left out and current stays put. When the tool comes
                // on again, one straight rapid move bridges the whole gap.
                if (noTool) {
                    if (toolOn) {
                        addDwellStep(TraceDwellSeconds, current);
                        toolOn = false;
                    }
                    continue;
                }
                if (!toolOn) {
                    // From where the tool went off.
                    if (TracePointsDiffer(current, element->startPoint(), tolerance))
                        addRapid(element->startPoint());
                    addDwellStep(TraceDwellSeconds, element->startPoint());
                    toolOn = true;
                }
                if (!toolKnown || !toolName.equals(previousTool)) {
                    toolKnown = true;
                    previousTool = toolName;
                    // Set back to the default first, so that a tool with no table or no feed does
                    // not inherit the speed of the one before it.
                    cutSpeed = DefaultTraceSpeed();
                    const int index = machine->findToolTable(toolName.c_str(), false);
                    if (ToolTable* table = index >= 0 ? machine->toolTable(index) : nullptr) {
                        double feed = 0;
                        const ToolMaterialRecord* record = table->selectMaterial(material, gauge, 0);
                        if (table->findTool("TI03", feed, 0.0, record) && feed > 0)
                            cutSpeed = feed / 60.0;
                    }
                    // The key is the tool's type, the first two characters; a cutting torch by contour kind.
                    const char* name = toolName.c_str();
                    // The buffer holds the two characters and a suffix: a tool "CT1" on an outer
                    // contour gives "CT_O", on an inner one "CT_I" and on other kinds "CT_C".
                    char key[8] = {name[0], name[0] ? name[1] : '\0', '\0'};
                    if (_strnicmp(key, "CT", 2) == 0 && key[1])
                        std::strcat(key, island->kind == IslandOuter ? "_O" : island->kind == IslandInner ? "_I" : "_C");
                    cutDone = tools->colourByName(key);
                }
            }
            // A clone, so the trace does not depend on the islands after loading and may delete
            // its steps freely.
            PathElement* copy = element->clone();
            const double length = copy->length();
            addCutStep(length / cutSpeed, copy, cutDone, cutTodo);
            current = copy->endPoint();
        } while (it.advance() == 0);   // 1: wrapped to the first again
        // A tool still on at the island's end gets its closing dwell here.
        if (toolOn)
            addDwellStep(TraceDwellSeconds, current);
        closeGroup();
    }
    // The way home is a group of its own, so it does not enlarge the box of the last island. It is
    // left out when the trace already ends at home.
    if (TracePointsDiffer(current, home, tolerance)) {
        addRapid(home);
        closeGroup();
    }
    // Also loads the first step's duration, which clearSteps() had set to 0 and advance() relies
    // on.
    goToStart();
}

// ------------------------------------------------------------------------------------------------
// Position arithmetic

Point3 Tracer::pointAt(int stepIndex, double time) const
{
    const TraceStep* step = steps.at(stepIndex);
    if (!step)
        return NoPoint();
    if (!step->element || step->duration <= 0 || time <= 0)
        return step->position;
    if (time >= step->duration)
        return step->element->endPoint();
    const double distance = step->element->length() * time / step->duration;
    std::unique_ptr<PathElement> piece(step->element->pieceAtDistance(distance, 1));
    return piece ? piece->endPoint() : step->position;
}

// Without steps the state stays as default-constructed.
TraceState Tracer::position() const
{
    TraceState state;
    if (steps.count() == 0)
        return state;
    state.index = currentStep;
    state.value = currentTime;
    state.point = pointAt(currentStep, currentTime);
    return state;
}

Point3 Tracer::goToStart()
{
    currentStep = 0;
    currentTime = 0;
    currentDuration = steps.count() ? steps.at(0)->duration : 0;
    return steps.count() ? pointAt(0, 0) : NoPoint();
}

Point3 Tracer::goToEnd()
{
    if (steps.count() == 0)
        return goToStart();
    currentStep = steps.count() - 1;
    currentDuration = steps.at(currentStep)->duration;
    currentTime = currentDuration;
    return pointAt(currentStep, currentTime);
}

// Moves the playhead by trace seconds, forwards or backwards, carrying the remainder into
// neighbouring steps. With steps of 2 and 3 seconds, 1.5 in the first plus 1 gives 2.5, which
// becomes 0.5 in the second; minus 1 from there gives -0.5 and then 1.5 in the first again.
Point3 Tracer::advance(double seconds)
{
    if (steps.count() == 0)
        return NoPoint();
    const int last = steps.count() - 1;
    currentTime += seconds;
    if (seconds >= 0) {
        while (currentTime > currentDuration && currentStep < last) {
            currentTime -= currentDuration;
            currentDuration = steps.at(++currentStep)->duration;
        }
        // At either end of the trace the time is held at the limit, so playback stands still there
        // and does not wrap.
        if (currentTime > currentDuration)
            currentTime = currentDuration;
    } else {
        while (currentTime < 0 && currentStep > 0) {
            currentDuration = steps.at(--currentStep)->duration;
            currentTime += currentDuration;
        }
        if (currentTime < 0)
            currentTime = 0;
    }
    return pointAt(currentStep, currentTime);
}

// ------------------------------------------------------------------------------------------------
// Commands

int Tracer::queueCommand(int command)
{
    // The lock is not recursive, so these command methods must not call one another while holding
    // it.
    std::lock_guard<std::mutex> guard(lock);
    commands.push_back(command);
    return int(commands.size());
}

bool Tracer::hasCommand(int command)
{
    std::lock_guard<std::mutex> guard(lock);
    for (int c : commands)
        if (c == command)
            return true;
    return false;
}

void Tracer::removeCommand(int command)
{
    std::lock_guard<std::mutex> guard(lock);
    // 0 empties the queue. takeCommand() returns 0 for an empty queue, so 0 cannot serve as a
    // command.
    if (command == 0) {
        commands.clear();
        return;
    }
    for (auto i = commands.begin(); i != commands.end();)
        i = *i == command ? commands.erase(i) : i + 1;
}

int Tracer::takeCommand()
{
    std::lock_guard<std::mutex> guard(lock);
    if (commands.empty())
        return 0;
    const int command = commands.front();
    commands.pop_front();
    return command;
}

// ------------------------------------------------------------------------------------------------
// Playback

void Tracer::beginPlayback()
{
    // The starting position is sent before the first pass, so the view has one even if nothing
    // moves.
    follow.store(0);
    goToStart();
    sendPosition(position());
    factor = 0;
    heading = 1;
    paused = false;
    stepping = false;
    // Taken last, so that the first pass counts just the time since playback began.
    lastTick = clock->ticks();
}

// One turn of the loop: takes at most one command, works out how far to move and reports the new
// position if it changed.
void Tracer::playbackPass()
{
    const int command = takeCommand();
    bool stepCommand = false;
    switch (command) {
    case TraceStop:
        if (askToContinue() == 0)
            stopFlagAddress()->store(1);
        break;
    case TraceStepBackward:
    case TraceStepForward:
        // Speed and direction are remembered at the first step command of a row; a later one must
        // not overwrite them with stepping values.
        if (!stepping) {
            rememberedFactor = factor;
            rememberedHeading = heading;
            stepping = true;
        }
        heading = command == TraceStepBackward ? -1 : 1;
        stepCommand = true;
        break;
    case TracePlayForward:
    case TracePlayBackward:
        heading = command == TracePlayForward ? 1 : -1;
        if (paused) {
            paused = false;
            factor = rememberedFactor;
        }
        break;
    // The same command pauses and resumes. Pausing keeps the factor, so that resuming goes on at
    // the former speed.
    case TracePause:
        if (paused) {
            paused = false;
            factor = rememberedFactor;
        } else {
            rememberedFactor = factor;
            paused = true;
        }
        break;
    case TraceGoToStart:
    case TraceGoToEnd:
        if (command == TraceGoToStart)
            goToStart();
        else
            goToEnd();
        sendPosition(position());
        break;
    case TraceNextFollowMode:
        follow.store((follow.load() + 1) % 3);
        break;
    default:
        // Speed commands are a base code plus an index into the factor table, so the range test
        // also guards the table access.
        if (command >= TraceSpeedCommand && command < TraceSpeedCommand + TraceSpeedSteps) {
            factor = TraceSpeedFactors[command - TraceSpeedCommand];
            // A speed chosen while stepping is the one that returns, and so is one chosen while paused.
            if (stepping || paused)
                rememberedFactor = factor;
        }
        break;
    }
    // The first pass without a step command ends stepping, even if it brings no command at all.
    if (stepping && !stepCommand) {
        stepping = false;
        factor = rememberedFactor;
        heading = rememberedHeading;
    }

    const uint32_t now = clock->ticks();
    // Unsigned arithmetic keeps this right when the tick counter wraps: from 4294967290 to 4 gives
    // 10.
    const uint32_t elapsed = now - lastTick;
    // Updated during a pause too, so resuming does not jump ahead by the time spent waiting.
    lastTick = now;
    double x = 0;
    if (paused)
        x = 0;
    else if (stepping)
        x = factor >= 0 ? double(heading) * factor : double(heading) / -factor;
    else {
        // Milliseconds become seconds with the direction's sign. 20 ms give 1 second of trace at
        // factor 50 and 0.005 at factor -4.
        x = elapsed * 0.001 * heading;
        if (factor > 0)
            x *= factor;
        else if (factor < 0)
            x /= -factor;
    }
    // Taken after the command was handled, which is why the jumps to start and end send their
    // position themselves.
    const TraceState before = position();
    if (x != 0)
        advance(x);
    const TraceState after = position();
    // A paused trace, or one held at its end, compares equal and posts nothing.
    if (after.index != before.index || after.value != before.value ||
        TracePointsDiffer(after.point, before.point, tolerance))
        sendPosition(after);
}

void Tracer::run()
{
    beginPlayback();
    while (!stopRequested()) {
        playbackPass();
        clock->sleep(10);
    }
    // Sent however the loop ended, so the view learns of a stop as well.
    sendEnd();
}

void Tracer::sendPosition(const TraceState& state)
{
    if (!viewHandle)
        return;
    bool post = false;
    {
        // At most one position message is under way. While it waits, newer positions just replace
        // the stored one, so a slow view skips ahead and its queue does not fill up.
        std::lock_guard<std::mutex> guard(lock);
        posted = state;
        post = !postPending;
        postPending = true;
    }
    // Posted outside the lock. If posting fails the flag is cleared, or no later position would be
    // posted again.
    if (post && !PostMessageA(viewHandle, MsgTracerStep, 0, 0)) {
        std::lock_guard<std::mutex> guard(lock);
        postPending = false;
    }
}

void Tracer::sendEnd()
{
    // The first message parameter tells the two uses apart: 0 for a new position, 1 for the end.
    if (viewHandle)
        PostMessageA(viewHandle, MsgTracerStep, 1, LPARAM(serial));
}

int Tracer::askToContinue()
{
    return reportProgress();
}

// The receiving half of sendPosition(): clearing the flag allows the next message. False means
// that the position was already fetched.
bool Tracer::takePosted(TracerPosition& state)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!postPending)
        return false;
    state = posted;
    postPending = false;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Painting

void Tracer::drawMove(DrawingView&, const TracerPosition& from, const TracerPosition& to)
{
    paintMove(from, to, true);
}

void Tracer::eraseMarker(DrawingView& onView, const TracerPosition& at)
{
    // Drawing the marker a second time at the same place takes it away, so the state must be the
    // one it was last drawn with.
    drawMarker(at, onView.transform);
    shown = TraceState();
}

// Draws the part of a step between two times. penColour carries the pushed pen from call to call
// to save pen changes; whoever owns the variable must pop the pen when it ends up other than
// black.
void Tracer::paintStepPiece(ViewTransform& transform, int stepIndex, double from, double to, bool done,
                            Colour& penColour)
{
    const TraceStep* step = steps.at(stepIndex);
    if (!step || !step->element)
        return;
    DrawContext* dc = transform.drawContext;
    if (!dc)
        return;
    const Colour colour = done ? step->doneColour : step->todoColour;
    // Black pushes no pen: such steps take the view's current pen.
    // A pen colour of black means none of the tracer's is pushed yet.
    if (colour.value != 0 && colour.notEquals(penColour)) {
        // The tracer's previous pen is popped before the next is pushed, so at most one of its
        // pens is on the stack.
        if (penColour.value != 0)
            delete dc->popPen();
        dc->pushPen(new Pen(colour));
        penColour = colour;
    }
    PathElement* element = step->element;
    const double length = element->length();
    // Whole steps are drawn uncut, and so are those without length or duration, which would divide
    // by 0 below.
    if (step->duration <= 0 || length <= 0 || (from <= 0 && to >= step->duration)) {
        element->draw(transform, nullptr, nullptr);
        return;
    }
    // On an element 100 long that lasts 4 seconds, times 1 to 3 give 25 and 75. The tail from 25
    // onwards is cut first, then its first 50.
    const double a = std::max(0.0, from) / step->duration * length;
    const double b = std::min(step->duration, to) / step->duration * length;
    if (b <= a)
        return;
    std::unique_ptr<PathElement> tail(a > 0 ? element->pieceAtDistance(a, 0) : element->clone());
    if (!tail)
        return;
    std::unique_ptr<PathElement> piece(tail->pieceAtDistance(b - a, 1));
    if (piece)
        piece->draw(transform, nullptr, nullptr);
}

// Takes the marker off the old position, repaints the stretch between the two positions and sets
// the marker on the new one.
void Tracer::paintMove(const TraceState& from, const TraceState& to, bool following)
{
    if (!view)
        return;
    ViewTransform& transform = view->transform;
    const int mode = follow.load();
    bool fromErased = false;
    if (following && !to.isNone() && mode != 0) {
        const Extent box = view->visibleWorldBox();
        Point3 centre = box.centre();
        bool move = false;
        // Mode 1 pans by half a view when the point enters the outer tenth. In a box from 0 to
        // 200, x = 185 is beyond 180 and the centre moves from 100 to 200. The other mode centres
        // on the point at each move.
        if (mode == 1) {
            const double w = box.width();
            const double h = box.height();
            if (to.point.x < box.minX() + 0.1 * w)
                centre.x -= 0.5 * w, move = true;
            else if (to.point.x > box.maxX() - 0.1 * w)
                centre.x += 0.5 * w, move = true;
            if (to.point.y < box.minY() + 0.1 * h)
                centre.y -= 0.5 * h, move = true;
            else if (to.point.y > box.maxY() - 0.1 * h)
                centre.y += 0.5 * h, move = true;
        } else {
            centre = to.point;
            move = true;
        }
        if (move) {
            // The marker has to go before the pan, as it can be undone just where it was drawn.
            drawMarker(from, transform);
            fromErased = true;
            view->panTo(centre);
            view->update();
        }
    }
    ViewDrawingScope scope(transform);
    DrawContext* dc = transform.drawContext;
    if (!fromErased)
        drawMarker(from, transform);
    if (dc && !from.isNone() && !to.isNone()) {
        Colour penColour;
        // Within one step the times decide the direction. Forwards paints in the done colour,
        // backwards restores the colour of work still to do.
        const bool forwards = to.index > from.index || (to.index == from.index && to.value >= from.value);
        if (forwards) {
            // From step 2 at 1.5 to step 4 at 0.5 this paints the rest of step 2, the whole of 3
            // and the start of 4. The value 1e300 means to the step's end.
            for (int i = from.index; i <= to.index; ++i)
                paintStepPiece(transform, i, i == from.index ? from.value : 0, i == to.index ? to.value : 1e300, true,
                               penColour);
        } else {
            for (int i = from.index; i >= to.index; --i)
                paintStepPiece(transform, i, i == to.index ? to.value : 0, i == from.index ? from.value : 1e300, false,
                               penColour);
        }
        if (penColour.value != 0)
            delete dc->popPen();
    }
    // Drawn after the pieces, since painting over the marker would spoil its later removal.
    drawMarker(to, transform);
    shown = to;
}

void Tracer::redraw(const Extent* clip)
{
    if (view)
        redrawOn(view->transform, clip);
}

void Tracer::redrawOn(ViewTransform& transform, const Extent* clip)
{
    if (steps.count() == 0)
        return;
    ViewDrawingScope scope(transform);
    DrawContext* dc = transform.drawContext;
    if (!dc)
        return;
    // Uses the position last painted, not the playhead, which the loop may have moved further. The
    // next paintMove() continues from exactly this state.
    const int current = shown.isNone() ? 0 : shown.index;
    const double time = shown.isNone() ? 0 : shown.value;
    Colour penColour;
    auto paintRange = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            if (i < current)
                paintStepPiece(transform, i, 0, 1e300, true, penColour);
            else if (i > current)
                paintStepPiece(transform, i, 0, 1e300, false, penColour);
            else {
                // The step under way is split at its time into a done and an open part.
                paintStepPiece(transform, i, 0, time, true, penColour);
                paintStepPiece(transform, i, time, 1e300, false, penColour);
            }
        }
    };
    // Without groups there are no boxes to test, so the whole list is painted.
    if (groups.count() == 0)
        paintRange(0, steps.count() - 1);
    for (const TraceGroup* group : groups)
        if (!clip || group->extent.intersects(*clip))
            paintRange(group->firstStep, group->lastStep);
    if (penColour.value != 0)
        delete dc->popPen();
}

void Tracer::drawMarker(const TraceState& state, ViewTransform& transform)
{
    DrawContext* dc = transform.drawContext;
    if (state.isNone() || !dc)
        return;
    ViewDrawingScope scope(transform);
    const IntPoint p = transform.worldToScreen(state.point);
    // With this mode a black pen and brush invert the pixels, so the same ellipse drawn twice
    // restores the picture. It measures 20 pixels across at any zoom.
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    dc->pushPen(new Pen(Colour(0, 0, 0)));
    dc->pushBrush(new Brush(Colour(0, 0, 0)));
    dc->ellipse(IntRect(p.x - 10, p.y - 10, p.x + 10, p.y + 10));
    delete dc->popBrush();
    delete dc->popPen();
    // The former mode must come back, or later drawing in this context would invert as well.
    dc->setRop2(oldRop);
}

Tracer* StartTrace(DrawingView& view, const DynPtrArray<Island>& islands, uint32_t mask, const Machine* machine,
                   int material, int gauge, TraceClock* clock)
{
    // The view lets go of its earlier tracer before the new one is built.
    view.setTracer(nullptr);
    auto* tracer = new Tracer(&view, clock);
    tracer->loadPaths(islands, mask, machine, material, gauge);
    view.setTracer(tracer);
    tracer->showWindow();
    view.invalidate();
    // Started last: the steps are loaded and the view knows the tracer before the first position
    // message can arrive.
    tracer->start();
    return tracer;
}
