#pragma once
// The passes before a raster strategy fills a sheet: pairs (one part fitted against another, kept when the
// two fill their box better than either alone) and fills (the holes and recesses of a part filled with
// smaller parts). Both add composite candidates to the group. A pair try's state is a sheet placement: the
// other part and its quad, the base in second and secondQuad, the position in the base's frame, values[0]
// the cost (both areas over the frame), values[1] the bound (both areas over their united box), box that box.

#include "foundation/String.h"
#include "nesting/NestRaster.h"
#include "nesting/NestStrategy.h"

#include <atomic>

class NestGroup;
class NestOptions;
class PartCandidate;
class WorkProgress;
class Sheet;
struct SheetPlacement;

// What the run hands to both passes besides the group, the options and the sheet.
struct NestPassContext {
    WorkProgress* progress = nullptr;       // not owned; none: no progress shown
    const NestStopFlag* stop = nullptr;
    NestKeySource* keys = nullptr;         // none: the keyboard
    String material;                       // the group's material description, for the view status
};

// The base of the pair tries: the candidate in one quad, its frame in cells (now and at the start) and the
// free space around its outline within the frame.
struct PairBase {
    PairBase(PartCandidate& candidate, int32_t quad);
    PartCandidate* candidate;
    int32_t quad;
    int32_t frame[2] = {0, 0};
    int32_t start[2] = {0, 0};
    NestRaster free;
};

// Every pair try of the process (shown in the debug status, counted by the benchmark).
std::atomic<int64_t>& PairTryCount();

// Pairs over the candidates first .. last - 1: (0, -1) the ordinary candidates, (-1, -1) those after them.
// New pairs are inserted at last, so a pass does not visit its own pairs. Answers 0.
int PairSearch(NestGroup& group, const NestOptions& options, const Sheet& sheet, int first, int last,
               const NestPassContext& context);
// 1 when the state was improved by the other candidate in its quad, in the frames the sheet suggests.
int PairTry(NestGroup& group, const NestOptions& options, SheetPlacement& state, PairBase& base, PartCandidate& other,
            int32_t otherQuad, const Sheet& sheet, const NestPassContext& context);
int PairFrameTry(NestGroup& group, const NestOptions& options, SheetPlacement& state, PairBase& base,
                 PartCandidate& other, int32_t otherQuad, int32_t frameWidth, int32_t frameHeight,
                 const NestPassContext& context);
// Fills for the ordinary candidates; answers 0.
int FillSearch(NestGroup& group, const NestOptions& options, const Sheet& sheet, const NestPassContext& context);
// The next member that fits the free raster, from the state's member on (or from first); it keeps the copy
// it took and is taken out of the free raster. An empty placement when none fits.
SheetPlacement FillNext(NestGroup& group, int first, int last, NestRaster& free, const SheetPlacement& state,
                        const NestOptions& options, const NestPassContext& context);
