#pragma once
// What every automatic nesting strategy shares: it is handed one sheet run (the sheet, its free space and
// the placements so far, with the material group whose candidates it places), the run's options, the
// worker's stop flag and whether it is the run's default strategy, and answers how many placements it
// made. The run keeps the five strategies in one fixed list and asks one of them per sheet.
//
// The END key (end the search with its best fill, end a debug wait) is read through a key source the
// caller may replace: the keyboard in the program, a script in tests and the benchmark.

#include "foundation/String.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class NestGroup;
class NestOptions;
class PartCandidate;
class ProfileArray;
class SheetRun;

enum : int32_t {
    StrategyKindSearch = 0,
    StrategyKindGapFill = 1,
    StrategyKindStrip = 2,
    StrategyKindCorner = 4,
    StrategyKindEdge = 5,
    StrategyKindRipShear = 6
};

// The run's stop flag: set by the user-interface thread, polled by the worker.
using NestStopFlag = std::atomic<int>;
inline bool NestStopRequested(const NestStopFlag* stop) { return stop && stop->load() != 0; }

class NestKeySource {
public:
    virtual ~NestKeySource() = default;
    // Whether END is held down now.
    virtual bool endHeld() = 0;
    // A step-by-step pause: until END is pressed (and let go), or at once once the stop flag is set.
    virtual void waitForEnd(const NestStopFlag* stop);
};

// The keyboard: END by its asynchronous key state.
NestKeySource& KeyboardKeySource();

// A key source for tests and the benchmark: END counts as held from the given poll on (never for -1), or
// once pressed; pauses return at once and are counted.
class ScriptedKeySource : public NestKeySource {
public:
    explicit ScriptedKeySource(int64_t pressAtPoll = -1) : pressAt(pressAtPoll) {}
    bool endHeld() override;
    void waitForEnd(const NestStopFlag* stop) override;
    void press() { pressed.store(1); }

    std::atomic<int64_t> polls{0};
    std::atomic<int> waits{0};
    int64_t pressAt = -1;
    std::atomic<int> pressed{0};
};

// The process-wide debug switches of automatic nesting (set from the Shell Mode commands, read by the run
// and the strategies on the worker).
struct NestDebugSwitches {
    std::atomic<int> showStrips{0};        // shownestingstrips
    std::atomic<int> showNudges{0};        // shownestingnudges
    std::atomic<int> showFilling{0};       // shownestfilling
    std::atomic<int> useCombinedStrips{1}; // usecombinedstrips; 2: enabled and visible
};
NestDebugSwitches& NestingSwitches();

class NestStrategy {
public:
    explicit NestStrategy(int32_t kind) : kind(kind) {}
    virtual ~NestStrategy();
    NestStrategy(const NestStrategy&) = delete;
    NestStrategy& operator=(const NestStrategy&) = delete;

    // Fills the sheet run with its group's candidates; answers the placements made (0: nothing placed). The
    // base binds the run and places nothing.
    virtual int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault);
    virtual String displayName() const;
    virtual bool needsRaster() const { return true; }

    // Not owned; none: the keyboard.
    void setKeySource(NestKeySource* source) { keys = source; }
    NestKeySource& keySource() const { return keys ? *keys : KeyboardKeySource(); }

    // The strip division of the bound sheet run (strips by layout only): count and height in cells.
    void computeStrips();
    NestGroup* group() const;

    const int32_t kind;
    int32_t stripCount = 1;
    int32_t stripHeight = 0;
    bool isDefault = false;
    SheetRun* sheetRun = nullptr;          // not owned, bound by run
    const NestOptions* options = nullptr;  // not owned, bound by run
    const NestStopFlag* stopFlag = nullptr;

protected:
    void bind(SheetRun& run, const NestOptions& options, const NestStopFlag* stop, bool isDefault);
    bool stopped() const { return NestStopRequested(stopFlag); }

private:
    NestKeySource* keys = nullptr;
};

// A quad's left or right profile written into out from rowOffset on, as PartCandidate::profile does; for a
// turn the candidate has no raster of, the edge of its box (zeros over length rows): the safe answer, and
// asked without a question on the screen.
int StrategyProfile(const PartCandidate& candidate, bool left, int32_t quad, ProfileArray& out, int rowOffset,
                    int32_t length);

using NestStrategyList = std::vector<std::unique_ptr<NestStrategy>>;

// The strategies of a run in list order: search, strip, corner, edge, rip-shear. The default strategy index
// of the options points into it; only the first NestDefaultStrategyChoices are offered as default.
NestStrategyList MakeNestStrategyList();
constexpr int NestDefaultStrategyChoices = 4;
// The first strategy of the kind; -1 when none.
int NestStrategyIndexOfKind(const NestStrategyList& list, int32_t kind);
