#pragma once
// The search strategy: a depth-first search over placement sequences on the sheet's free rectangles. Each
// step puts every quad of the first candidate that fits at the lower-left corner of every free rectangle,
// nudged down or left against what is placed, and goes on with the best; a complete fill below the pair
// efficiency sends the search back to the nearest step that kept alternatives. END keeps the best fill
// found so far. All of it is in cells of the sheet run.

#include "foundation/IntGeometry.h"
#include "nesting/FreeRectSet.h"
#include "nesting/NestRaster.h"
#include "nesting/NestStrategy.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class PartCandidate;

struct SearchOption {
    PartCandidate* candidate = nullptr;   // not owned
    int32_t quad = 0;
    IntRect box;                          // the quad's used cells at the nudged position
    IntRect partBox;                      // the quad's full raster box; its lower-left is the cell position
    double usage = 0;
    int32_t waste = 0;
    int32_t copies = 1;                   // one per strip
    int32_t step = 0;                     // cells between the copies
};

struct SearchNode {
    SearchOption option;                  // all 0 for the root
    IntRect box;                          // the fill so far
    int64_t area = 0;
    size_t nextChild = 0;
    SearchNode* parent = nullptr;
    std::vector<std::unique_ptr<SearchNode>> children;
};

// Ranks two options of one search step: 1 when a is better than b, else 2. machineChoice: 0 narrower,
// 1 lower, 2 smaller union box wins when usage and waste do not decide.
int CompareSearchOptions(const SearchNode& node, const SearchOption& a, const SearchOption& b, int machineChoice);

// The machine choice the search works by on the working area: by area (2) on a strip at least three times
// as long as it is wide keeps the box short along it (1 long in y, 0 long in x); 0 and 1 stay as chosen.
int StripMachineChoice(int machineChoice, const IntRect& workingArea);

class SearchStrategy : public NestStrategy {
public:
    SearchStrategy() : NestStrategy(StrategyKindSearch) {}
    ~SearchStrategy() override;
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;

    bool search();
    int expand(SearchNode& node, int first);
    int optionsAt(const SearchNode& node, PartCandidate& candidate, const IntRect& rect,
                  std::vector<SearchOption>& list);
    double usage(const SearchNode& node, const PartCandidate& candidate, int32_t quad, const IntRect& box) const;
    bool scoreFill(const SearchNode& leaf);

    // Figures of the last run, for tests and the benchmark.
    int64_t nodesMade = 0;
    int32_t fillsScored = 0;
    bool endedByKey = false;

    std::vector<SearchOption> bestFill;   // from the last placed to the first
    FreeRectSet freeRects;
    IntRect workingArea;
    IntRect excludedArea;
    double bestUsage = 0;
    IntRect bestBox;
    bool bestBoxSet = false;
    bool accepted = false;
    bool specialOnly = false;
    ProfileArray downProfile;
    ProfileArray leftProfile;
    int32_t stripStart = 0;
    int32_t gapCells = 0;

private:
    int machineChoice() const;
    void resetFreeRects();
    void takeOutPath(const SearchNode* node);
    void applyOption(const SearchOption& option);
    void givePathBack(const SearchNode* node, const SearchNode* upTo);
    void recordBest(const SearchNode* leaf);
    int buildProfiles(const SearchNode& node, const IntRect& rect);
    // Show-nesting-nudges: the placements of the path from the node up to the root, drawn at once.
    void showPath(NestProgressView* view, const SearchNode* node) const;
    // Ends a strip level: the next level has one copy less per option. True when it was the last.
    bool closeStripLevel(SearchNode* node);
    // A quad's left or right profile from its own box, kept for the run: the search asks for the same
    // profiles at every step.
    const ProfileArray& profileOf(const PartCandidate& candidate, int32_t quad, bool left);

    std::unique_ptr<SearchNode> root;
    std::map<std::pair<const PartCandidate*, int>, ProfileArray> profiles;
};
