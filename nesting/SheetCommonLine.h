#pragma once
// The common-line builder as a nest sheet uses it: the islands of a layout group's cut paths go in, and
// on success the target group receives clones of the layouts and one cut path per island that came out.
// The geometry never reaches up to the sheet; the sheet calls this.

#include "foundation/DynPtrArray.h"
#include "geometry/CommonLineBuilder.h"

class Island;
class LayoutGroup;
class WorkProgress;

class SheetCommonLine {
public:
    SheetCommonLine() = default;
    // gap: the builder's offset, halfGap: its tolerance, flag: it ignores unenclosed islands. Answers the
    // previous offset.
    double setParameters(double gap, double halfGap, int flag) { return builder.setParameters(gap, halfGap, flag); }
    // Clears the target, then builds from clones of the source's cut path islands. The islands the target's
    // cut paths point at are owned by islands (its previous entries deleted first). Answers the builder's
    // result.
    int buildCutPaths(const LayoutGroup& source, LayoutGroup& target, DynPtrArray<Island>& islands,
                      WorkProgress* progress);

    CommonLineBuilder builder;
};
