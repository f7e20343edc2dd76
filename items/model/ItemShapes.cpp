// Outlines the item classes draw round other geometry: the rounded rectangle and the collar round an
// opening.

#include "items/model/Item.h"

#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/Part.h"

#include <algorithm>
#include <memory>

int Item::drawRoundedRectangle(double height, double width, int outer, double r, int loose, int centred, double shift,
                               double extraAllowance)
{
    const int kind = outer ? IslandOuter : IslandInner;
    if (loose)
        beginLooseIsland(kind);
    else
        beginIsland(kind, 1);
    beginPath(1, 0);
    if (centred)
        moveBy(-width / 2, height / 2);
    const double w = width - 2 * r, h = height - 2 * r;
    if (outer) {
        moveByPolar(r, 0);
        lineByPolar(w, 0);
        arcBy(r, 90, 0, 1);
        lineByPolar(h, 270);
        arcBy(r, 360, 270, 1);
        lineByPolar(w, 180);
        arcBy(r, 270, 180, 1);
        lineByPolar(h, 90);
        arcBy(r, 180, 90, 1);
    } else {
        moveByPolar(r, 270);
        moveByPolar(shift, 90);
        lineByPolar(h, 270);
        arcBy(r, 180, 270, 0);
        lineByPolar(w, 0);
        arcBy(r, 270, 360, 0);
        lineByPolar(h, 90);
        arcBy(r, 0, 90, 0);
        lineByPolar(w, 180);
        arcBy(r, 90, 180, 0);
    }
    setPathExtraAllowance(extraAllowance);
    finishPath();
    if (loose) {
        finishLooseIsland(1);
        return currentIsland != nullptr;
    }
    const bool drawn = currentIsland && currentIsland->pathCount() > 0;
    finishIsland(1, 0);
    return drawn;
}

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
        setPenPosition(box.minX() - marginX, box.maxY() + marginY);
        drawRoundedRectangle(box.height() + 2 * marginY, box.width() + 2 * marginX, 1, cornerRadius, 0, 0, 0,
                             extraAllowance);
        addIslandCopy(island, 0, 0);
        finishPart(0, 0);
        return;
    }
    const double g = bothMargins ? marginY : std::max(marginX, marginY);
    if (g <= 0)
        return;
    // The opening's outline turned into an outer contour and grown by the margin, corners rounded.
    std::unique_ptr<Island> outline(island->clone());
    if (!outline)
        return;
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
