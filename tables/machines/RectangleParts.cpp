/*
 * Builds a closed rectangle from a box, either as a bare island or wrapped in a new part.
 */
#include "tables/machines/RectangleParts.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

Island* MakeRectangleIsland(const Extent& box, int32_t islandKind, const char* pathName, int32_t pathCode)
{
    // The first corner is repeated at the end so that line i runs from corner i to i + 1 and the
    // fourth closes the path: (0,0), (0,5), (10,5), (10,0), (0,0).
    const Point3 corners[] = {box.min, box.cornerMinXMaxY(), box.max, box.cornerMaxXMinY(), box.min};
    auto* path = new IslandPath(pathName, pathCode);
    for (int i = 0; i < 4; ++i)
        path->append(new LineElement(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y));
    auto* island = new Island(islandKind);
    island->appendPath(path);
    return island;
}

Part* MakeRectanglePart(const Extent& box, int32_t islandKind, const char* pathName, int32_t pathCode)
{
    auto* part = new Part();
    part->appendIsland(MakeRectangleIsland(box, islandKind, pathName, pathCode));
    return part;
}
