#pragma once
// The TrueType text tests' view of the islands a text became: the box of a run of them, and the file
// check_text_islands.py reads (each island's segments after a line "island").

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace texttest {

inline Extent IslandsBox(const DynPtrArray<Island>& islands, int from, int to)
{
    Extent box;
    bool any = false;
    for (int i = from; i < to; ++i)
        for (PathElement* e : islands.at(i)->path(0)->elements)
            for (Point3 p : {e->startPoint(), e->endPoint()}) {
                if (!any)
                    box = Extent::fromBounds(p.x, p.y, p.x, p.y);
                box.min.x = std::min(box.min.x, p.x), box.min.y = std::min(box.min.y, p.y);
                box.max.x = std::max(box.max.x, p.x), box.max.y = std::max(box.max.y, p.y);
                any = true;
            }
    return box;
}

inline bool WriteTextIslands(const std::string& name, const DynPtrArray<Island>& islands)
{
    FILE* out = std::fopen(name.c_str(), "w");
    if (!out)
        return false;
    for (const Island* island : islands) {
        std::fprintf(out, "island\n");
        for (PathElement* e : island->path(0)->elements)
            std::fprintf(out, "%.9f %.9f %.9f %.9f\n", e->startPoint().x, e->startPoint().y, e->endPoint().x,
                         e->endPoint().y);
    }
    return std::fclose(out) == 0;
}

}  // namespace texttest
