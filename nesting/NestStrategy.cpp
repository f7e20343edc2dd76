/*
 * Holds what the nesting strategies share: the binding to a sheet run, the division of a sheet
 * into strips, the edge profile of a candidate and the list of strategies. bind has to come before
 * computeStrips, which settles for a single strip without a run and options. Only pointers are
 * kept, so the run, the options and the stop flag must outlive their use here.
 */
#include "nesting/NestStrategy.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "nesting/CornerStrategy.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/NestOptions.h"
#include "nesting/RipShearStrategy.h"
#include "nesting/SearchStrategy.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"
#include "nesting/StripStrategy.h"

#include <algorithm>
#include <cmath>

// The one set of switches is created at the first call, and a change made through the reference
// shows to later callers.
NestDebugSwitches& NestingSwitches()
{
    static NestDebugSwitches switches;
    return switches;
}

NestStrategy::~NestStrategy() = default;

void NestStrategy::bind(SheetRun& run, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    sheetRun = &run;
    options = &chosen;
    stopFlag = stop;
    isDefault = asDefault;
}

int NestStrategy::run(SheetRun& run, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(run, chosen, stop, asDefault);
    return 0;
}

String NestStrategy::displayName() const
{
    return String("Error");
}

NestGroup* NestStrategy::group() const
{
    return sheetRun ? sheetRun->groupInWork() : nullptr;
}

void NestStrategy::computeStrips()
{
    // The defaults come first so that an early exit leaves no numbers from a previous call.
    stripCount = 1;
    stripHeight = 0;
    if (!sheetRun || !options || !options->strips.isLayoutMode())
        return;
    const SheetStripOptions& strips = options->strips;
    NestGroup* g = group();
    // A stored count below 1 counts as one strip: 0 with a length of 0 would divide by zero below.
    int32_t count = std::max<int32_t>(1, strips.count);
    // Lowers the count until the group has something available for it. A count of 1 is accepted
    // untested, and without a group the stored count stands.
    while (count > 1 && g && g->countAvailable(false, count) == 0)
        --count;
    stripCount = count;
    if (count == 1)
        return;
    Sheet* sheet = sheetRun->sheetInWork();
    Extent whole, stripArea;
    if (sheet) {
        whole = sheet->extent(false);
        stripArea = sheet->stripBox(0);
    } else if (const Part* outline = sheetRun->outlinePart()) {
        const_cast<Part*>(outline)->extents(whole, OutlineMask);
        stripArea = whole;
    }
    double h = strips.length;
    if (h != 0) {
        // A given length limits the count: a height of 1500 holds 3 strips of 400, so a count of 5
        // becomes 3. A length above the height gives 0, raised to 1.
        const int32_t n = int32_t(std::trunc(whole.height() / h));
        if (n < stripCount)
            stripCount = std::max<int32_t>(1, n);
        if (stripCount == 1)
            return;
    } else {
        h = stripArea.height() / stripCount;
    }
    const double c = sheetRun->cellSize;
    if (c <= 0)
        return;
    int32_t cells = int32_t(std::trunc(h / c));
    // A strip that is not a whole number of cells gives up one more: 375 with cells of 2 truncates
    // to 187, covering 374, and ends at 186 if that difference of 1 exceeds the limit.
    if (cells != 0 && std::fabs(c * cells - h) > 10 * CurrentUnits().tolerance())
        --cells;
    stripHeight = cells;
}

// A candidate with neither the wanted quad nor the one two below it counts as a straight edge at
// 0; values already lower stay. An offset of -2 with length 5 writes rows 0 to 2 and answers 3.
int StrategyProfile(const PartCandidate& candidate, bool left, int32_t quad, ProfileArray& out, int rowOffset,
                    int32_t length)
{
    quad &= 3;
    if (candidate.quad(quad) || (quad >= 2 && candidate.quad(quad - 2)))
        return candidate.profile(left, quad, out, rowOffset, 0);
    int written = 0;
    for (int i = std::max(0, rowOffset); i < rowOffset + length && i < out.count(); ++i, ++written)
        out[i] = std::min(out[i], 0);
    return written;
}

// Each call makes new objects owned by the list. Their order sets the indices that
// NestStrategyIndexOfKind answers.
NestStrategyList MakeNestStrategyList()
{
    NestStrategyList list;
    list.push_back(std::make_unique<SearchStrategy>());
    list.push_back(std::make_unique<StripStrategy>());
    list.push_back(std::make_unique<CornerStrategy>());
    list.push_back(std::make_unique<EdgeStrategy>());
    list.push_back(std::make_unique<RipShearStrategy>());
    return list;
}

// Empty entries are skipped and the first match wins; check for -1 before indexing.
int NestStrategyIndexOfKind(const NestStrategyList& list, int32_t kind)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->kind == kind)
            return int(i);
    return -1;
}
