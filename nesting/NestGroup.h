#pragma once
// The material groups of an automatic nesting run: every part that goes on the same kind of sheet (material,
// gauge, group kind and, when the options batch by it, the item's cost record) is one group of placement
// candidates, ordinary candidates before the special ones (another gauge, unlimited quantity). One group
// at a time is current as a working copy, which also takes the candidates of thinner gauges of its
// material that its sheets may carry.

#include "foundation/Point3.h"
#include "foundation/String.h"
#include "nesting/NestRaster.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Job;
class JobItem;
class JobPart;
class NestOptions;
class NestProgressView;
class PartCandidate;
class WorkProgress;

// The order of a group's candidates for a sort mode (bit 128 reverses; code 0 the larger part first, code 1
// the simpler shape first) and, when given, a sheet (the candidate with fewer turns that fit it first).
// Ordinary candidates always come before special ones, limited before unlimited.
struct CompareCandidates {
    int mode = 0;
    const Extent* sheet = nullptr;
    bool operator()(const PartCandidate* a, const PartCandidate* b) const;
};

class NestGroup {
public:
    enum : int32_t { KindRipShear = 8 };

    NestGroup();
    ~NestGroup();
    NestGroup(const NestGroup&) = delete;
    NestGroup& operator=(const NestGroup&) = delete;

    // Takes the candidate: ordinary ones go before the first special one, special ones at the end.
    PartCandidate* addCandidate(std::unique_ptr<PartCandidate> candidate);
    // Takes the candidate at the index (clamped to the list) whatever its kind: the pair pass puts its pairs
    // after the candidates it walks.
    PartCandidate* insertCandidate(int index, std::unique_ptr<PartCandidate> candidate);
    PartCandidate* candidateAt(int index) const;
    const std::vector<PartCandidate*>& candidateList() const { return list; }

    // 255: all. Otherwise the ordinary candidates, and the special ones whose flags the mask admits (bit 2
    // unlimited, bit 1 another gauge).
    int countCandidates(int flags) const;
    // Ordinary candidates that can give n copies; with special too, every special one besides.
    int countAvailable(bool specialToo, int32_t n) const;
    // The smallest (shorter side, longer side) over the candidates that can give a copy, each grown by
    // the gap on every side; (NoCell, NoCell) when none can.
    std::pair<double, double> smallestExtent(double gap) const;

    bool isRipShear() const { return kind == KindRipShear; }
    // The nesting kind the first part with pieces left asks for (6 for a rip-shear item's); 5 only with
    // the options' switch for it; 0 when none asks.
    int requestedStrategyKind(const NestOptions& options) const;
    // Ordinary candidates that left the group or have no copy left give up their quads; answers how many.
    int retireExhausted();
    // The largest of the candidates' lowest heights (over their built quads), plus three gaps: the
    // shortest strip every candidate that can give n copies fits in. Pairs count only while reserved.
    double smallestPartHeight(double gap, int32_t n) const;
    // Pairs and fills give back the copies they reserved and leave the group.
    int dissolveDerived(NestProgressView* view);
    // The part joins the first candidate of the same part, or a new candidate for the sheet size; answers
    // the candidate's index. Unlimited parts, and parts in strips by layout without the strip switch, always
    // get a candidate of their own.
    int addPart(JobPart* part, const Point3& sheetSize, const NestOptions& options);
    // Rasters of every candidate for the gap and cell (with the rotation search, a freely turning part first
    // turned to its smallest box); answers how many were prepared before a stop.
    int prepareCandidates(double gap, double cellSize, bool rotationSearch, WorkProgress* bar,
                          const std::atomic<int>* stop, NestProgressView* view);
    // The sheet size stored with the first candidate that can give a copy; empty when none can.
    Point3 sheetSizeAsked() const;
    // Stable: equal candidates keep their order.
    void sortCandidates(int mode, const Extent* sheet);
    // The ordinary candidates by the height of their part's box, tallest first (stable); the special ones
    // stay after them.
    void sortByHeight();
    // The material and gauge as the user reads them.
    String describe() const;

    int32_t material = -1;
    int32_t gauge = -1;
    int32_t kind = 1;
    String label;
    // The groups own their candidates; a working copy shares them and owns only the pairs and fills made
    // for it.
    bool ownsCandidates = true;

private:
    friend class NestGroupList;
    std::vector<PartCandidate*> list;
};

class NestGroupList {
public:
    NestGroupList() = default;
    ~NestGroupList();
    NestGroupList(const NestGroupList&) = delete;
    NestGroupList& operator=(const NestGroupList&) = delete;

    // The working copy of group index becomes current (the previous one dismantled first); answers its
    // candidate count. An index outside the list only dismantles, and answers 0.
    int select(int index);
    NestGroup* current() const { return working.get(); }
    int count() const { return int(groups.size()); }
    NestGroup* at(int index) const;
    // Dismantles the working copy and deletes every group.
    void clear();
    NestGroup* findOrAdd(int32_t material, int32_t gauge, int32_t kind, const String& label);
    void removeAt(int index);
    // By kind, then material, the thickest gauge first.
    void sortGroups();

private:
    void dismantle();
    std::vector<std::unique_ptr<NestGroup>> groups;
    std::unique_ptr<NestGroup> working;
};

// What sorting the parts into groups found, for the caller to tell the user.
struct NestSortReport {
    int parts = 0;          // parts that joined a group
    int errors = 0;         // parts nested by their box (check flags 2, 4 or 8)
    int asked = 0;          // sheet size questions answered or cancelled
    String warning;         // the list of those parts
    std::vector<const JobPart*> cancelled;   // left out at the sheet size question
};

// Who answers the sheet size of a part while the parts are sorted: the window of an interactive run.
class NestSheetSizeQuestion {
public:
    virtual ~NestSheetSizeQuestion() = default;
    // title: what is asked about; size: offered on the way in, the answer on the way out. False: cancelled.
    virtual bool askSheetSize(JobPart& part, const char* title, Size& size) = 0;
};

// Sorts the job's parts (of the listed items, or of every item) into groups. Parts are checked when they
// have not been; a part the checker rejects outright (flag 32) is left out with its quantity untouched.
// Groups without a copy to place are removed. The caller shows the warning.
// With a question, and the database's ask-sheet-size switch or the options' result-5 switch set, the sheet
// size is asked once for each material and gauge and kept for the sort; a cancelled part is left out.
// Without one every part takes its gauge's stock size.
int SortNestMaterials(NestGroupList& groups, Job& job, const std::vector<JobItem*>* items,
                      const NestOptions& options, NestProgressView* view, NestSortReport* report,
                      NestSheetSizeQuestion* question = nullptr);

// The warning box for parts nested by their box; nothing without errors.
void ShowNestSortWarning(const NestSortReport& report);

// What a run left out of the job's items (the listed ones, or every item), and why: one line a part that
// still has pieces to nest, "\n  <item> - <part>: <reason>", by the rules of SortNestMaterials (excluded from
// cutting, an item type that is not cut from sheets, a part formed apart, no material and gauge of the
// table, a part the checker could not make, a cancelled sheet size question) or, for a part the run took,
// that not every piece found a place. Empty when nothing was left out.
String NestLeftOutLines(const Job& job, const std::vector<JobItem*>* items, const NestOptions& options,
                        const NestSortReport& report);
