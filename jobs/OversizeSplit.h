#pragma once
// The window-free core of the oversize parts dialog: the sheet sizes a part's gauge offers, and one part's
// split in two halves. The unattended dialog computes the sections on its worker (compute: the job and
// its parts are only read, nothing is shown) and replaces the part in the interface thread's handler
// (apply), so no job part is deleted while job windows paint.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <vector>

class Gauge;
class JobPart;
class Part;
class Persistent;
class Window;

// The sheet sizes of a gauge as the dialog lists them: "%s x %s" in the display decimals, " *" after the
// gauge's default. chosen: the default, or the entry equal to the preselected size within the tolerance.
struct OversizeSheetList {
    std::vector<Size> sizes;
    std::vector<String> texts;
    int defaultIndex = -1;
    int chosen = -1;
};
OversizeSheetList OversizeSheetEntries(const Gauge* gauge, const Size* preselected);

class OversizeSplit {
public:
    explicit OversizeSplit(JobPart* jobPart) : jobPart(jobPart) {}
    OversizeSplit(const OversizeSplit&) = delete;
    OversizeSplit& operator=(const OversizeSplit&) = delete;

    // On the worker: the sections for the sheet; 1 when the part divides.
    int compute(const Size& sheet);
    // On the interface thread: the part gives way to the computed sections in its item. 1 when replaced;
    // the job part is gone then.
    int apply();

    JobPart* jobPart;               // not owned; null once replaced
    DynPtrArray<Part> sections;     // owned until applied
    DynPtrArray<Persistent> cuts;   // the cut lines, owned until applied (then the part reference's)
    int radial = 0;
    int turnKnown = 0;
    double turn = 360;
};

