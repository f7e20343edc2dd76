#include "geometry/ChainOffset.h"

#include "foundation/Trig.h"
#include "geometry/IslandOffset.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/PathElement.h"

#include <cmath>
#include <vector>

namespace {

// The turn from the travel at a's end to the travel at b's start, in (-180, 180]: positive to the left.
double ChainTurn(const PathElement& a, const PathElement& b)
{
    double turn = NormaliseAngle(b.startAngle() - a.endAngle());
    return turn > 180 ? turn - 360 : turn;
}

}  // namespace

ChainOffset::ChainOffset(IslandPath& path, int first, int last, double distance, double tolerance)
    : path(path), first(first), last(last), distance(distance), tolerance(tolerance > 0 ? tolerance : 0.001)
{
}

bool ChainOffset::close(const double ax, const double ay, const double bx, const double by) const
{
    return std::fabs(ax - bx) <= tolerance && std::fabs(ay - by) <= tolerance;
}

int ChainOffset::run()
{
    if (first < 0)
        first = 0;
    if (last >= path.count())
        last = path.count() - 1;
    // The chain in travel order, its empty slots left out.
    std::vector<PathElement*> chain;
    for (int i = first; i <= last; ++i)
        if (PathElement* e = path.elements.at(i))
            chain.push_back(e);
    if (chain.empty()) {
        path.elements.trimTrailingNulls();
        return 0;
    }
    const Point3 start = chain.front()->startPoint();
    const Point3 end = chain.back()->endPoint();
    const bool closed = chain.size() > 1 && close(start.x, start.y, end.x, end.y);

    if (distance != 0) {
        IslandOffset joiner;
        joiner.distance = distance;
        std::vector<Point3> corners;   // the original point of each junction, before the move
        std::vector<PathElement*> moved;
        for (PathElement* e : chain) {
            corners.push_back(e->endPoint());
            PathElement* copy = e->offsetCopy(distance);
            if (!copy) {
                copy = e->clone();
                copy->offsetSideways(distance);
            }
            moved.push_back(copy);
            delete e;
        }
        std::vector<PathElement*> joined;
        const size_t n = moved.size();
        const size_t junctions = closed ? n : n - 1;
        for (size_t k = 0; k < n; ++k) {
            joined.push_back(moved[k]);
            if (k >= junctions)
                continue;
            PathElement* a = moved[k];
            PathElement* b = moved[(k + 1) % n];
            const Point3 p = a->endPoint(), q = b->startPoint();
            if (close(p.x, p.y, q.x, q.y))
                continue;
            const double turn = ChainTurn(*a, *b);
            // Outside the turn the two moved pieces part: an arc about the corner joins them. Inside they
            // overlap: each is cut back to their crossing.
            if ((distance > 0) == (turn < 0)) {
                PathElement* arc = joiner.makeCornerArc(p, q, corners[k], std::fabs(distance));
                joined.push_back(arc ? arc : LineElement::fromPoints(p, q));
            } else {
                Point3 at;
                double change1 = 0, change2 = 0;
                if (BestCornerIntersection(at, change1, change2, *a, *b)) {
                    a->setEndPoint(at);
                    b->setStartPoint(at);
                } else {
                    joined.push_back(LineElement::fromPoints(p, q));
                }
            }
        }
        chain = joined;
    }

    // Neighbours meet exactly where they lie within the tolerance, the closing corner too.
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
        const Point3 p = chain[k]->endPoint(), q = chain[k + 1]->startPoint();
        if ((p.x != q.x || p.y != q.y) && close(p.x, p.y, q.x, q.y))
            chain[k + 1]->setStartPoint(p);
    }
    if (chain.size() > 1) {
        const Point3 p = chain.back()->endPoint(), q = chain.front()->startPoint();
        if ((p.x != q.x || p.y != q.y) && close(p.x, p.y, q.x, q.y))
            chain.back()->setEndPoint(q);
    }

    // The range's slots hold the chain now, and the empty slots of the range are gone. Only the range and
    // what follows it move: a polyline read at the end of a long path costs its own length.
    if (static_cast<int>(chain.size()) == last - first + 1) {
        for (size_t k = 0; k < chain.size(); ++k)
            path.elements.at(first + static_cast<int>(k)) = chain[k];
        return static_cast<int>(chain.size());
    }
    std::vector<PathElement*> after;
    for (int i = last + 1; i < path.count(); ++i)
        after.push_back(path.elements.at(i));
    path.elements.setOwns(false);
    path.elements.setSize(first);
    path.elements.setOwns(true);
    for (PathElement* e : chain)
        path.elements.insertAt(e, -1);
    for (PathElement* e : after)
        path.elements.insertAt(e, -1);
    return static_cast<int>(chain.size());
}
