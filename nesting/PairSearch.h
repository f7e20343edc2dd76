#pragma once
// The passes before a raster strategy fills a sheet: pairs (one part fitted against another, kept when the
// two fill their box better than either alone) and fills (the holes and recesses of a part filled with
// smaller parts). Both add composite candidates to the group.

#include "foundation/String.h"
#include "nesting/NestStrategy.h"

class NestGroup;
class NestOptions;
class ProgressBar;
class Sheet;

// What the run hands to both passes besides the group, the options and the sheet.
struct NestPassContext {
    ProgressBar* progress = nullptr;       // not owned; none: no progress shown
    const NestStopFlag* stop = nullptr;
    NestKeySource* keys = nullptr;         // none: the keyboard
    String material;                       // the group's material description, for the view status
};

// Pairs over the candidates first .. last - 1: (0, -1) the ordinary candidates, (-1, -1) those after them.
// New pairs are inserted at last, so a pass does not visit its own pairs. Answers 0.
int PairSearch(NestGroup& group, const NestOptions& options, const Sheet& sheet, int first, int last,
               const NestPassContext& context);
// Fills for the ordinary candidates; answers 0.
int FillSearch(NestGroup& group, const NestOptions& options, const Sheet& sheet, const NestPassContext& context);
