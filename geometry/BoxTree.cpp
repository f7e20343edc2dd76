/*
 * Builds the whole tree in the constructor. It takes each box's centre, then build splits the id
 * range recursively, reordering ids in place so that every node owns one contiguous run of it.
 * Nodes record their box and split position, which the queries in the header follow by the same 2n
 * + 1, 2n + 2 numbering.
 */
#include "geometry/BoxTree.h"

#include <limits>
#include <numeric>

namespace {

// Few enough numbers per leaf that testing them all costs less than a further level.
constexpr int PerLeaf = 4;

} // namespace

BoxTree::BoxTree(int count, const std::function<Extent(int)>& boxOf) : count(std::max(count, 0))
{
    // The parameter count may be negative; this->count is the clamped member. Ten boxes give 4
    // leaves and 7 nodes, of which 3 to 6 are the leaves.
    while (leaves * PerLeaf < this->count)
        leaves *= 2;
    ids.resize(size_t(this->count));
    std::iota(ids.begin(), ids.end(), 0);
    boxes.resize(size_t(2 * leaves - 1));
    splits.assign(size_t(2 * leaves - 1), 0);
    std::vector<double> cx(size_t(this->count)), cy(size_t(this->count));
    for (int id = 0; id < this->count; ++id) {
        Extent e = boxOf(id);
        cx[size_t(id)] = (e.minX() + e.maxX()) / 2;
        cy[size_t(id)] = (e.minY() + e.maxY()) / 2;
    }
    if (this->count > 0)
        build(0, 0, this->count, boxOf, cx, cy);
}

BoxTree::Box BoxTree::build(int node, int lo, int hi, const std::function<Extent(int)>& boxOf, std::vector<double>& cx,
                            std::vector<double>& cy)
{
    constexpr double Far = std::numeric_limits<double>::max();
    // Inverted bounds, so the first take sets all four sides.
    Box box{Far, Far, -Far, -Far};
    if (lo >= hi) {
        boxes[size_t(node)] = box;
        return box;
    }
    auto take = [&box](double minX, double minY, double maxX, double maxY) {
        box.minX = std::min(box.minX, minX);
        box.minY = std::min(box.minY, minY);
        box.maxX = std::max(box.maxX, maxX);
        box.maxY = std::max(box.maxY, maxY);
    };
    // Depth ends the recursion, not the number of ids, so after uneven splits a leaf may hold more
    // than PerLeaf.
    if (isLeaf(node)) {
        for (int k = lo; k < hi; ++k) {
            Extent e = boxOf(ids[size_t(k)]);
            take(e.minX(), e.minY(), e.maxX(), e.maxY());
        }
    } else {
        double x0 = Far, x1 = -Far, y0 = Far, y1 = -Far;
        for (int k = lo; k < hi; ++k) {
            int id = ids[size_t(k)];
            x0 = std::min(x0, cx[size_t(id)]);
            x1 = std::max(x1, cx[size_t(id)]);
            y0 = std::min(y0, cy[size_t(id)]);
            y1 = std::max(y1, cy[size_t(id)]);
        }
        const std::vector<double>& along = x1 - x0 >= y1 - y0 ? cx : cy;
        // The middle by count, moved to the nearer end of the run of centres equal to the middle one.
        int half = (lo + hi) / 2, mid = half;
        auto before = [&along](int a, int b) { return along[size_t(a)] < along[size_t(b)]; };
        std::nth_element(ids.begin() + lo, ids.begin() + half, ids.begin() + hi, before);
        double pivot = along[size_t(ids[size_t(half)])];
        int equalFrom = int(std::partition(ids.begin() + lo, ids.begin() + half,
                                           [&](int id) { return along[size_t(id)] < pivot; }) - ids.begin());
        // Both partitions gather the centres equal to the pivot around half. For sorted centres 1,
        // 2, 2, 2, 5, 6, half is 3, equalFrom 1 and equalTo 4, so mid becomes 4, the nearer end.
        // If all centres are equal, neither end is inside and mid stays at half.
        int equalTo = int(std::partition(ids.begin() + half, ids.begin() + hi,
                                         [&](int id) { return !(pivot < along[size_t(id)]); }) - ids.begin());
        bool fromInside = equalFrom > lo, toInside = equalTo < hi;
        if (fromInside && (!toInside || half - equalFrom <= equalTo - half))
            mid = equalFrom;
        else if (toInside)
            mid = equalTo;
        splits[size_t(node)] = mid;
        Box a = build(2 * node + 1, lo, mid, boxOf, cx, cy);
        Box b = build(2 * node + 2, mid, hi, boxOf, cx, cy);
        if (lo < mid)
            take(a.minX, a.minY, a.maxX, a.maxY);
        if (mid < hi)
            take(b.minX, b.minY, b.maxX, b.maxY);
    }
    boxes[size_t(node)] = box;
    return box;
}
