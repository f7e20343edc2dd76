#pragma once
// The outline of a developed piece as its drawn lines and arcs in path order (notches, marks and other
// islands left out), for tests that measure developed edges against their 3D lengths.

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

#include <vector>

namespace itemtest {

struct OutlinePiece {
    int kind = 0;            // KindLine or KindArc
    Point3 start, end;
    double length = 0;
    double radius = 0;       // arcs only
};

inline std::vector<OutlinePiece> OutlinePieces(const Part& part)
{
    std::vector<OutlinePiece> pieces;
    for (const Island* island : part.islands) {
        if (!island || island->kind != IslandOuter)
            continue;
        for (int p = 0; p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e) {
                PathElement* element = island->path(p)->element(e);
                if (element->kind != KindLine && element->kind != KindArc)
                    continue;
                OutlinePiece piece;
                piece.kind = element->kind;
                piece.start = element->startPoint();
                piece.end = element->endPoint();
                piece.length = element->length();
                if (element->kind == KindArc)
                    piece.radius = element->radius();
                pieces.push_back(piece);
            }
    }
    return pieces;
}

inline int CountPieces(const std::vector<OutlinePiece>& pieces, int kind)
{
    int n = 0;
    for (const OutlinePiece& piece : pieces)
        n += piece.kind == kind ? 1 : 0;
    return n;
}

// The number of elements of a kind on the outline's paths (notches, marks ...).
inline int CountOutlineElements(const Part& part, int kind)
{
    int n = 0;
    for (const Island* island : part.islands)
        for (int p = 0; island && island->kind == IslandOuter && p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                n += island->path(p)->element(e)->kind == kind ? 1 : 0;
    return n;
}

} // namespace itemtest
