/*
 * Runs the common-line builder on copies of a group's islands, so the source stays as it was, and
 * fills the target only on success.
 */
#include "nesting/SheetCommonLine.h"

#include "cutpaths/CutPath.h"
#include "geometry/Island.h"
#include "nesting/LayoutGroup.h"
#include "nesting/NestLayout.h"

int SheetCommonLine::buildCutPaths(const LayoutGroup& source, LayoutGroup& target, DynPtrArray<Island>& islands,
                                   WorkProgress* progress)
{
    // The target's cut paths point at islands this array owns, so they go before the islands are
    // deleted.
    target.clear(false);
    islands.deleteAllObjects();
    DynPtrArray<Island> clones(true);
    for (CutPath* path : source.cutPaths.paths)
        if (path && path->island)
            clones.insertAt(path->island->clone());
    if (clones.count() == 0)
        return 0;
    // On failure the target stays empty, not restored.
    if (!builder.buildFromIslands(clones, islands, progress))
        return 0;
    for (NestLayout* layout : source.layouts)
        if (layout)
            target.layouts.insertAt(layout->clone());
    for (Island* island : islands) {
        auto* path = new CutPath(ObjectRef(0), island);
        path->objects.clear();
        target.cutPaths.paths.insertAt(path);
    }
    return 1;
}
