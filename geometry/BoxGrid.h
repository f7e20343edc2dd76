#pragma once
// A uniform grid over a field, about one cell per box it holds, for the questions that would otherwise walk
// every element of a contour: which elements may meet this one, which element lies nearest a point. A box
// is listed in every cell it covers, so a long element stands in many cells and a visit may meet an id more
// than once.

#include "foundation/Point3.h"

#include <algorithm>
#include <functional>
#include <vector>

class BoxGrid {
public:
    // Lists the boxes 0 to count - 1 (the box function answers each) by their number. The field is the box
    // they lie in; a box reaching outside it is clamped to its border cells.
    BoxGrid(const Extent& field, int count, const std::function<Extent(int)>& boxOf);

    // Each id listed in the cells the box covers.
    template <class Visit>
    void visit(const Extent& box, Visit visit) const
    {
        int c0 = column(box.minX()), c1 = column(box.maxX());
        int r0 = row(box.minY()), r1 = row(box.maxY());
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                visitCell(r, c, visit);
    }

    // Each id listed in the cells k cells away (in rows or columns, whichever is more) from the point's
    // cell and inside the box's cells; k = 0 is the point's own cell. Every place outside the rings up to
    // k lies further than k cell sizes from the point.
    template <class Visit>
    void visitRing(const Point3& p, int k, const Extent& within, Visit visit) const
    {
        int pc = column(p.x), pr = row(p.y);
        int c0 = std::max(pc - k, column(within.minX())), c1 = std::min(pc + k, column(within.maxX()));
        int r0 = std::max(pr - k, row(within.minY())), r1 = std::min(pr + k, row(within.maxY()));
        for (int r = r0; r <= r1; ++r) {
            bool edgeRow = r == pr - k || r == pr + k;
            for (int c = c0; c <= c1; ++c) {
                if (edgeRow || c == pc - k || c == pc + k)
                    visitCell(r, c, visit);
            }
        }
    }

    // The largest ring that still reaches a cell of the box from the point.
    int ringsTo(const Point3& p, const Extent& box) const;
    double cellSize() const { return size; }

private:
    int column(double x) const;
    int row(double y) const;
    template <class Visit>
    void visitCell(int r, int c, Visit& visit) const
    {
        size_t cell = size_t(r) * size_t(columns) + size_t(c);
        for (int k = starts[cell]; k < starts[cell + 1]; ++k)
            visit(ids[size_t(k)]);
    }

    Extent field;
    double size = 1;
    int columns = 1;
    int rows = 1;
    std::vector<int> starts;   // per cell, where its ids begin in ids; one more at the end
    std::vector<int> ids;
};
