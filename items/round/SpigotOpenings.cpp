/*
 * Classifies a spigot as round, oval or rectangular, finds its place on a duct face and adds it to
 * the model as a straight run. ResolveSpigotShape rewrites a, b and r in place, so callers see the
 * resolved sizes.
 */
#include "items/round/SpigotOpenings.h"

#include "items/components/RectanglePanel.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr double SpigotSharp = 1000000, SpigotHalfSide = 1000001;
constexpr int SpigotLoft = 3;
// The spigot's connector mark stands at its far end.
constexpr int SpigotConnectorAtEnd = 2;

} // namespace

int ResolveSpigotShape(Item& item, double& a, double& b, double& r, int measureOption, int end)
{
    // Round means that b holds the sharp marker, or that a equals b and r is exactly a / 2; a =
    // 200 with the marker gives b = 200 and r = 100 if the connector leaves the size alone.
    if (b != SpigotSharp && (a != b || a / 2 != r)) {
        if (r != SpigotSharp && r != 0) {
            if (r == SpigotHalfSide || r == std::min(a, b) / 2) {
                item.sizesWithConnector(a, b, 0, measureOption, end);
                // The sizes may just have changed, so the radius is taken again from the smaller
                // one. Any other corner radius keeps its value and sizes.
                r = std::min(a, b) / 2;
            }
            return SpigotOval;
        }
        r = 0;
        return SpigotRectangle;
    }
    a = b = item.sizeWithConnectorParam(a, 0, measureOption, end);
    r = a / 2;
    return SpigotRound;
}

SpigotPlace PlaceSpigot(int face, double a, double b, double width, double depth, double length)
{
    const double W = width, D = depth;
    switch (face) {
    case 0:
        return {Point3D(a, W / 2 - b, D / 2), 180, 270};
    case 1:
        return {Point3D(a, W / 2, D / 2 - b), 0, 0};
    case 2:
        return {Point3D(a, W / 2 - b, -D / 2), 180, 90};
    case 3:
        return {Point3D(a, -W / 2, D / 2 - b), 180, 0};
    case 4:
        return {Point3D(length, W / 2 - b, D / 2 - a), 270, 0};
    // Any face number outside 0 to 4 lands on the end at x = 0. Offsets count from the edges:
    // width 400 and b = 100 give y = 100.
    default:
        return {Point3D(0, W / 2 - b, D / 2 - a), 90, 0};
    }
}

void AddOpeningSpigot(Item& item, Pattern3d& model, const SlotOpening& opening, const SpigotPlace& place,
                      int connector)
{
    // A zero or negative length still gives a run one unit scale long.
    model.addStraightRun(std::max(opening.value1, item.unitScale()), place.anchor, opening.length, opening.width,
                         opening.cornerRadius, place.angle1, item.segmentSetting(), SpigotLoft, 0, place.angle2,
                         connector, SpigotConnectorAtEnd, 0);
}
