// The collar the item classes draw round an opening.

#include "items/model/Item.h"

#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/Part.h"

#include <algorithm>
#include <memory>

// Draws a collar as one flat part: the opening's island plus an outer contour a margin away from
// it. With the rectangular word and both margins above 0 the contour is a rounded rectangle round
// the island's extents; otherwise a clone of the island is offset by one margin.
void Item::drawCollarPart(Island* island, double marginX, double marginY, double cornerRadius, int rectangular,
                          double extraAllowance)
{
    if (!island)
        return;
    const bool bothMargins = marginX > 0 && marginY > 0;
    if (rectangular && bothMargins) {
        Extent box;
        island->extents(box, MaskAllPaths);
        beginPart();
        // The pen goes to the upper left corner of the enlarged box: a 200 by 100 opening with
        // margins 20 and 30 gets a rectangle 240 wide and 160 high.
        setPenPosition(box.minX() - marginX, box.maxY() + marginY);
        drawRoundedRectangle(box.height() + 2 * marginY, box.width() + 2 * marginX, 1, cornerRadius, 0, 0, 0,
                             extraAllowance);
        addIslandCopy(island, 0, 0);
        finishPart(0, 0);
        return;
    }
    // One distance serves all round: marginY when both are given, else the larger. Without a
    // positive one no part is made.
    const double g = bothMargins ? marginY : std::max(marginX, marginY);
    if (g <= 0)
        return;
    // The opening's outline turned into an outer contour and grown by the margin, corners rounded.
    std::unique_ptr<Island> outline(island->clone());
    if (!outline)
        return;
    // Done on the clone, so the opening keeps its notches.
    outline->removeElementsOfKind(KindNotch);
    outline->setPathValue(0, true);
    outline->reverse(false);
    outline->kind = IslandOuter;
    IslandOffset offset;
    if (offset.offsetIsland(outline.get(), g, 0, 0, 0, 0)) {
        offset.roundCorners();
        offset.tidyOffsetIsland();
    }
    beginPart();
    addIslandCopy(island, 0, 0);
    if (offset.resultIsland())
        addIslandCopy(outline.get(), 0, 0);
    finishPart(0, 0);
}
