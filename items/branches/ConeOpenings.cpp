/*
 * Draws a circle as two half arcs into the scratch component's loose island and hands that island
 * to the caller.
 */
#include "items/branches/ConeOpenings.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/PatternComponent.h"
#include "items/model/ItemInternal.h"

Island* LooseRoundOpening(PatternComponent& scratch, double diameter, double startAngle)
{
    if (!(diameter > 0))
        return nullptr;
    const double r = diameter / 2;
    scratch.beginLooseIsland(IslandInner);
    // The arcs are given a radius and angles but no centre, so the pen's starting point is what
    // centres the circle on the origin.
    scratch.setPenPosition(r * cosd(startAngle), r * sind(startAngle));
    scratch.beginPath(LeftSide, CutLayer);
    // Counter-clockwise, as every hole.
    scratch.arcBy(r, startAngle, startAngle + 180, 0);
    scratch.arcBy(r, startAngle + 180, startAngle + 360, 0);
    scratch.finishPath();
    scratch.finishLooseIsland(0);
    return scratch.takeLooseIsland();
}
