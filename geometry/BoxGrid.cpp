/*
 * Sorts numbered boxes into the cells of a uniform grid over a field. The constructor sizes the
 * cells for roughly one per box and lists each id in every cell its box touches. The ids of cell k
 * stand in ids from starts[k] up to starts[k + 1]. Coordinates outside the field are clamped to
 * the border cells.
 */
#include "geometry/BoxGrid.h"

#include <cmath>

namespace {

// Enough cells for a fine grid, few enough that an empty field costs little.
constexpr int MaxSide = 4096;

} // namespace

BoxGrid::BoxGrid(const Extent& field, int count, const std::function<Extent(int)>& boxOf) : field(field)
{
    double w = std::max(field.width(), 0.0), h = std::max(field.height(), 0.0);
    double n = std::max(count, 1);
    // A 100 by 50 field with 50 boxes gets side 10: 10 columns, 5 rows.
    double side = std::sqrt(w * h / n);
    // A field that is a thin strip takes its cells along its length.
    side = std::max({side, std::max(w, h) / std::min(n, double(MaxSide)), 1e-9});
    size = side;
    columns = std::clamp(int(std::ceil(w / side)), 1, MaxSide);
    rows = std::clamp(int(std::ceil(h / side)), 1, MaxSide);
    // Counted first, then filled: one list for all cells.
    starts.assign(size_t(columns) * size_t(rows) + 1, 0);
    auto eachCell = [&](const Extent& box, auto&& act) {
        int c0 = column(box.minX()), c1 = column(box.maxX());
        int r0 = row(box.minY()), r1 = row(box.maxY());
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                act(size_t(r) * size_t(columns) + size_t(c));
    };
    // boxOf is asked twice per id and must answer alike both times, or the second pass overruns
    // the counts.
    for (int id = 0; id < count; ++id)
        eachCell(boxOf(id), [&](size_t cell) { ++starts[cell + 1]; });
    // Counts 2, 0, 3 become starts 0, 2, 2, 5.
    for (size_t cell = 1; cell < starts.size(); ++cell)
        starts[cell] += starts[cell - 1];
    ids.resize(size_t(starts.back()));
    std::vector<int> filled(starts.begin(), starts.end() - 1);
    for (int id = 0; id < count; ++id)
        eachCell(boxOf(id), [&](size_t cell) { ids[size_t(filled[cell]++)] = id; });
}

int BoxGrid::column(double x) const
{
    double c = std::floor((x - field.minX()) / size);
    // Clamped before the conversion, so a far coordinate cannot overflow int.
    return c < 0 ? 0 : c >= columns ? columns - 1 : int(c);
}

int BoxGrid::row(double y) const
{
    double r = std::floor((y - field.minY()) / size);
    return r < 0 ? 0 : r >= rows ? rows - 1 : int(r);
}

// Rings of cells around the point's cell needed to cover the whole box: from column 2 to columns 4
// to 7 takes 5.
int BoxGrid::ringsTo(const Point3& p, const Extent& box) const
{
    int pc = column(p.x), pr = row(p.y);
    int dc = std::max(std::abs(pc - column(box.minX())), std::abs(pc - column(box.maxX())));
    int dr = std::max(std::abs(pr - row(box.minY())), std::abs(pr - row(box.maxY())));
    return std::max(dc, dr);
}
