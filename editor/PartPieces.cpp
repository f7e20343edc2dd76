#include "editor/PartPieces.h"

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>
#include <vector>

int SeparatePieces(Part& part, DynPtrArray<Part>& pieces)
{
    const int n = part.islandCount();
    std::vector<Island*> islands(static_cast<size_t>(n));
    std::vector<int> depth(static_cast<size_t>(n), 0);
    std::vector<char> closed(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        islands[size_t(i)] = part.island(i);
        closed[size_t(i)] = islands[size_t(i)] && islands[size_t(i)]->isClosed() ? 1 : 0;
    }
    auto encloses = [&](int outer, int inner) {
        return outer != inner && closed[size_t(outer)] && islands[size_t(inner)] &&
               islands[size_t(outer)]->encloses(*islands[size_t(inner)], true);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (encloses(j, i))
                ++depth[size_t(i)];
    // An outline at an even depth roots a piece; everything else goes with the deepest root holding it.
    std::vector<int> root(static_cast<size_t>(n), -1);
    std::vector<int> roots;
    for (int i = 0; i < n; ++i)
        if (closed[size_t(i)] && depth[size_t(i)] % 2 == 0) {
            root[size_t(i)] = i;
            roots.push_back(i);
        }
    for (int i = 0; i < n; ++i) {
        if (root[size_t(i)] >= 0 || !islands[size_t(i)])
            continue;
        for (int r : roots)
            if (encloses(r, i) && (root[size_t(i)] < 0 || depth[size_t(r)] > depth[size_t(root[size_t(i)])]))
                root[size_t(i)] = r;
    }
    if (roots.size() < 2)
        return 0;
    int made = 0;
    for (size_t k = 1; k < roots.size(); ++k) {
        auto* piece = new Part;
        for (int i = 0; i < n; ++i)
            if (root[size_t(i)] == roots[k])
                piece->appendIsland(islands[size_t(i)]);
        pieces.insertAt(piece, -1);
        ++made;
    }
    // The part keeps the first piece and what no outline holds, in their order.
    for (int i = n - 1; i >= 0; --i)
        if (root[size_t(i)] >= 0 && root[size_t(i)] != roots[0])
            part.islands.removeAt(i, false);
    part.invalidate(true, true, true);
    for (Part* piece : pieces)
        if (piece)
            piece->invalidate(true, true, true);
    return made;
}

bool PieceComesFirst(Part& a, Part& b)
{
    Extent boxA, boxB;
    a.extents(boxA, 2220);
    b.extents(boxB, 2220);
    if (!boxA.isValid() || !boxB.isValid())
        return false;
    const double w = std::max(boxA.width(), boxB.width());
    const double dx = std::fabs(boxA.minX() - boxB.minX());
    if (dx >= w / 10)
        return boxA.minX() < boxB.minX();
    return boxA.minY() < boxB.minY();
}

void SortPieces(DynPtrArray<Part>& parts)
{
    for (int i = 1; i < parts.count(); ++i) {
        Part* moving = parts.at(i);
        int j = i;
        while (j > 0 && PieceComesFirst(*moving, *parts.at(j - 1)))
            --j;
        if (j != i) {
            parts.removeAt(i, false);
            parts.insertAt(moving, j);
        }
    }
}
