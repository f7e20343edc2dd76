#pragma once
// A fixed tree of boxes for the questions that would otherwise walk every element of a contour or every
// island of a part: which boxes may meet this one, which element lies nearest a point. The boxes are split
// in halves along the wider spread of their centres, down to a few per leaf, so the tree is balanced
// however the boxes lie (along a curve as well as over a field). Boxes are known by their numbers 0 to
// count - 1; the tree keeps only its nodes' boxes, and callers test their own boxes exactly.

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
        int mid = (lo + hi) / 2;
        visitNode(2 * node + 1, lo, mid, box, visit);
        visitNode(2 * node + 2, mid, hi, box, visit);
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
        int mid = (lo + hi) / 2;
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
};
