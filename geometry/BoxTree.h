#pragma once
// A fixed tree of boxes for the questions that would otherwise walk every element of a contour or every
// island of a part: which boxes may meet this one, which pairs of boxes may meet, which element lies
// nearest a point. The boxes are split in halves along the wider spread of their centres, down to a few
// per leaf, so the tree is balanced however the boxes lie (along a curve as well as over a field); a split
// moves to the nearest gap between centres, so that boxes in a row (shapes on a grid) are not torn apart.
// Boxes are known by their numbers 0 to count - 1; the tree keeps only its nodes' boxes, and callers test
// their own boxes exactly.

#include "foundation/Point3.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

class BoxTree {
public:
    BoxTree(int count, const std::function<Extent(int)>& boxOf);

    // Each number whose leaf's box meets the box, once; the number's own box may still miss it.
    template <class Visit>
    void visit(const Extent& box, Visit visit) const
    {
        if (count > 0)
            visitNode(0, 0, count, box, visit);
    }

    // Each pair of numbers whose leaves' boxes meet, once; their own boxes may still miss each other. Walking the tree against itself or another costs about as much as the pairs
    // found when most boxes miss each other.
    template <class Visit>
    void pairs(Visit visit) const
    {
        if (count > 1)
            selfPairs(0, 0, count, visit);
    }
    template <class Visit>
    static void pairs(const BoxTree& a, const BoxTree& b, Visit visit)
    {
        if (a.count > 0 && b.count > 0)
            crossPairs(a, 0, 0, a.count, b, 0, 0, b.count, visit);
    }

    // The number nearest the point by the distance the caller measures (never less than the distance to
    // the number's box); -1 when no number is nearer than best, which then holds the distance found.
    template <class Distance>
    int nearest(const Point3& p, Distance distanceOf, double& best) const
    {
        int found = -1;
        if (count > 0)
            nearestNode(0, 0, count, p, distanceOf, best, found);
        return found;
    }

private:
    struct Box {
        double minX, minY, maxX, maxY;
        bool meets(const Extent& e) const
        {
            return minX <= e.maxX() && e.minX() <= maxX && minY <= e.maxY() && e.minY() <= maxY;
        }
        bool meets(const Box& b) const { return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY; }
        double distanceTo(const Point3& p) const
        {
            double dx = std::max({minX - p.x, 0.0, p.x - maxX});
            double dy = std::max({minY - p.y, 0.0, p.y - maxY});
            return std::hypot(dx, dy);
        }
    };

    bool isLeaf(int node) const { return node >= leaves - 1; }
    Box build(int node, int lo, int hi, const std::function<Extent(int)>& boxOf, std::vector<double>& cx,
              std::vector<double>& cy);

    template <class Visit>
    void visitNode(int node, int lo, int hi, const Extent& box, Visit& visit) const
    {
        if (lo >= hi || !boxes[size_t(node)].meets(box))
            return;
        if (isLeaf(node)) {
            for (int k = lo; k < hi; ++k)
                visit(ids[size_t(k)]);
            return;
        }
        int mid = splits[size_t(node)];
        visitNode(2 * node + 1, lo, mid, box, visit);
        visitNode(2 * node + 2, mid, hi, box, visit);
    }

    template <class Visit>
    void selfPairs(int node, int lo, int hi, Visit& visit) const
    {
        if (hi - lo < 2)
            return;
        if (isLeaf(node)) {
            for (int i = lo; i < hi; ++i)
                for (int j = i + 1; j < hi; ++j)
                    visit(ids[size_t(i)], ids[size_t(j)]);
            return;
        }
        int mid = splits[size_t(node)];
        selfPairs(2 * node + 1, lo, mid, visit);
        selfPairs(2 * node + 2, mid, hi, visit);
        crossPairs(*this, 2 * node + 1, lo, mid, *this, 2 * node + 2, mid, hi, visit);
    }

    template <class Visit>
    static void crossPairs(const BoxTree& a, int an, int alo, int ahi, const BoxTree& b, int bn, int blo, int bhi,
                           Visit& visit)
    {
        if (alo >= ahi || blo >= bhi || !a.boxes[size_t(an)].meets(b.boxes[size_t(bn)]))
            return;
        bool aLeaf = a.isLeaf(an), bLeaf = b.isLeaf(bn);
        if (aLeaf && bLeaf) {
            for (int i = alo; i < ahi; ++i)
                for (int j = blo; j < bhi; ++j)
                    visit(a.ids[size_t(i)], b.ids[size_t(j)]);
            return;
        }
        // The side with more numbers is split, unless it is a leaf already.
        if (!aLeaf && (bLeaf || ahi - alo >= bhi - blo)) {
            int mid = a.splits[size_t(an)];
            crossPairs(a, 2 * an + 1, alo, mid, b, bn, blo, bhi, visit);
            crossPairs(a, 2 * an + 2, mid, ahi, b, bn, blo, bhi, visit);
        } else {
            int mid = b.splits[size_t(bn)];
            crossPairs(a, an, alo, ahi, b, 2 * bn + 1, blo, mid, visit);
            crossPairs(a, an, alo, ahi, b, 2 * bn + 2, mid, bhi, visit);
        }
    }

    template <class Distance>
    void nearestNode(int node, int lo, int hi, const Point3& p, Distance& distanceOf, double& best, int& found) const
    {
        if (lo >= hi || boxes[size_t(node)].distanceTo(p) >= best)
            return;
        if (isLeaf(node)) {
            for (int k = lo; k < hi; ++k) {
                double d = distanceOf(ids[size_t(k)]);
                if (d < best) {
                    best = d;
                    found = ids[size_t(k)];
                }
            }
            return;
        }
        int mid = splits[size_t(node)];
        int first = 2 * node + 1, second = 2 * node + 2;
        int firstLo = lo, firstHi = mid, secondLo = mid, secondHi = hi;
        // The nearer half first: its answer prunes the other.
        if (mid < hi && (lo >= mid || boxes[size_t(second)].distanceTo(p) < boxes[size_t(first)].distanceTo(p))) {
            std::swap(first, second);
            std::swap(firstLo, secondLo);
            std::swap(firstHi, secondHi);
        }
        nearestNode(first, firstLo, firstHi, p, distanceOf, best, found);
        nearestNode(second, secondLo, secondHi, p, distanceOf, best, found);
    }

    int count = 0;
    int leaves = 1;
    std::vector<int> ids;      // in leaf order
    std::vector<Box> boxes;    // per node, children of node n at 2n + 1 and 2n + 2
    std::vector<int> splits;   // per node, where its second child's numbers begin in ids
};
