#include "geometry/IslandUnion.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/BoxGrid.h"
#include "geometry/CircleElement.h"
#include "geometry/ContourOperations.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// How a piece of one island's contour lies against another island: off it, in its area, on its contour
// running the same way (both areas on one side), or on it running the other way (the areas side by side).
enum class Side { Outside, Inside, Along, Against };

double Gap(const Point3& p, const Point3& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// A place where another contour meets an element, by its measure along the element.
struct Cut {
    double along;
    Point3 point;
    bool exact;   // an end of the other element, kept over a crossing computed at the same place
};

// One contour element of an island that takes part. Places along it are measures: a line's fraction, an
// arc's or circle's sweep in degrees from its start.
struct Edge {
    PathElement* element = nullptr;      // the island's; not owned
    const IslandPath* path = nullptr;    // not owned
    int member = 0;
    Extent box;
    Point3 a, b;                         // start and end (a circle's start twice)
    Point3 centre;
    double r = 0;
    double angle0 = 0;                   // degrees
    bool clockwise = false;
    double full = 1;                     // the measure at the end
    std::vector<std::pair<PathElement*, const IslandPath*>> markers;   // not owned: what stands before it
    std::vector<Cut> cuts;
    int firstPiece = 0;
    int pieceCount = 0;
    bool markersPlaced = false;

    bool isLine() const { return element->kind == KindLine; }
    bool isCircle() const { return element->kind == KindCircle; }

    double measureOf(const Point3& p) const
    {
        if (isLine()) {
            double dx = b.x - a.x, dy = b.y - a.y;
            return std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        }
        double angle = RadToDeg(std::atan2(p.y - centre.y, p.x - centre.x));
        double m = NormaliseAngle(clockwise ? angle0 - angle : angle - angle0);
        if (!isCircle() && m > full)
            m = m - full < 360 - m ? full : 0;   // off the sweep: the nearer end
        return m;
    }
    Point3 pointAt(double m) const
    {
        if (isLine())
            return Point3(a.x + m * (b.x - a.x), a.y + m * (b.y - a.y));
        double angle = clockwise ? angle0 - m : angle0 + m;
        return Point3(centre.x + r * cosd(angle), centre.y + r * sind(angle));
    }
    // Of travel, in radians.
    double directionAt(double m) const
    {
        if (isLine())
            return std::atan2(b.y - a.y, b.x - a.x);
        double radial = DegToRad(clockwise ? angle0 - m : angle0 + m);
        return clockwise ? radial - Pi / 2 : radial + Pi / 2;
    }
    // Right of the travel; for a curve, of its whole circle: inside a clockwise one, outside the other.
    bool hasOnRight(const Point3& p) const
    {
        if (isLine())
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0;
        double d = std::hypot(p.x - centre.x, p.y - centre.y);
        return clockwise ? d < r : d > r;
    }
    double lengthOf(double from, double to) const
    {
        return isLine() ? (to - from) * Gap(a, b) : DegToRad(to - from) * r;
    }
};

struct Piece {
    int edge = 0;
    double from = 0, to = 0;   // measures; a circle's last piece runs past 360 to its first cut
    Point3 start, end, middle;
    double direction = 0;      // of travel at the middle, radians
    bool whole = false;        // the element as it stands (a circle at most touched once)
    std::vector<std::pair<int, Side>> sides;   // the members it does not lie outside of
    int startNode = -1, endNode = -1;
};

// An island that may merge.
struct Member {
    Island* island = nullptr;  // owned by the union until it goes back to the part or is deleted
    double area = 0;
    double hand = 1;           // +1: its area lies right of its travel (outlines); -1: left (holes)
    bool takesPart = false;
    Extent box;
    int firstEdge = 0, edgeCount = 0;
    std::vector<int> holders;  // the members it lies wholly inside
    int duplicateOf = -1;
    int depth = 0;
    int parent = 0;            // union-find
    bool merged = false;
};

struct Pair {
    int a = 0, b = 0;   // a < b
    bool contact = false;
};

// What the pieces of one member say against another.
struct Tally {
    int inside = 0, along = 0, against = 0, outside = 0;
    int total() const { return inside + along + against + outside; }
    bool touches() const { return inside + along + against > 0; }
};

// Joins piece ends within the join tolerance into nodes.
class NodeIndex {
public:
    explicit NodeIndex(double tolerance) : size(tolerance) {}
    int find(const Point3& p)
    {
        long long cx = std::llround(std::floor(p.x / size)), cy = std::llround(std::floor(p.y / size));
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = cells.find(key(cx + dx, cy + dy));
                if (it == cells.end())
                    continue;
                for (int id : it->second)
                    if (Gap(at[size_t(id)], p) <= size)
                        return id;
            }
        int id = int(at.size());
        at.push_back(p);
        cells[key(cx, cy)].push_back(id);
        return id;
    }
    int count() const { return int(at.size()); }

private:
    static long long key(long long x, long long y) { return x * 1000003 + y; }
    double size;
    std::vector<Point3> at;
    std::unordered_map<long long, std::vector<int>> cells;
};

class UnionWork {
public:
    explicit UnionWork(std::vector<Island*>& islands);
    // The islands as the part should hold them afterwards; merged ones deleted.
    std::vector<Island*> result(int& unions, int& failed);

private:
    void takeEdges(Member& member, int index);
    void findPairs();
    void findContacts();
    bool touch(Edge& a, Edge& b);
    void addCut(Edge& edge, const Point3& p, bool exact);
    void cutEdges();
    void judgePairs();
    void judge(const Pair& pair, int i, int j, Tally& tally);
    Side sideOf(const Piece& piece, int j);
    bool onRightOfContour(int edge, const Point3& nearest, const Point3& p);
    int find(int i);
    void group();
    bool kept(const Piece& piece, int i, int root);
    bool assemble(const std::vector<int>& group, std::vector<Island*>& out);
    bool chain(std::vector<int>& kept, std::vector<std::vector<int>>& loops);
    Island* outline(const std::vector<int>& loop, int32_t kind, double hand);
    template <class Visit>
    void forPieces(int member, Visit visit);

    double tol;
    double join;
    std::vector<Member> members;
    std::vector<Edge> edges;
    std::vector<Piece> pieces;
    std::vector<Pair> pairs;
    std::unordered_map<long long, int> pairIndex;
    std::vector<std::pair<int, int>> meets;
    std::unique_ptr<BoxGrid> grid;
    std::vector<int> stamps;
    int stampNow = 0;
};

UnionWork::UnionWork(std::vector<Island*>& islands) : tol(UnitTolerance()), join(GeometryTolerance())
{
    members.resize(islands.size());
    for (size_t i = 0; i < islands.size(); ++i) {
        Member& m = members[i];
        m.island = islands[i];
        m.area = m.island->signedArea();
        m.hand = m.area < 0 ? -1 : 1;
        m.parent = int(i);
        takeEdges(m, int(i));
    }
    findPairs();
    if (pairs.empty())
        return;
    findContacts();
    cutEdges();
    judgePairs();
    group();
}

template <class Visit>
void UnionWork::forPieces(int member, Visit visit)
{
    const Member& m = members[size_t(member)];
    for (int e = m.firstEdge; e < m.firstEdge + m.edgeCount; ++e)
        for (int p = edges[size_t(e)].firstPiece; p < edges[size_t(e)].firstPiece + edges[size_t(e)].pieceCount; ++p)
            visit(p);
}

void UnionWork::takeEdges(Member& member, int index)
{
    Island& island = *member.island;
    member.firstEdge = int(edges.size());
    if (!island.isClosed(true) || !(std::fabs(member.area) > 0))
        return;
    std::vector<std::pair<PathElement*, const IslandPath*>> pending;
    bool fits = true;
    ElementIterator it(MaskNoLeads, &island);
    if (it.isValid()) {
        do {
            PathElement* element = it.element();
            switch (element->kind) {
            case KindLine:
            case KindArc:
            case KindCircle: {
                if (element->isDegenerate())
                    break;
                element->computeExtent();
                Edge e;
                e.element = element;
                e.path = it.path();
                e.member = index;
                e.box = element->extent;
                e.a = element->startPoint();
                e.b = element->endPoint();
                if (element->kind != KindLine) {
                    e.centre = element->centre();
                    e.r = element->radius();
                    e.angle0 = element->kind == KindArc ? static_cast<ArcElement*>(element)->angleStart
                                                        : static_cast<CircleElement*>(element)->angleStart;
                    e.clockwise = element->kind == KindArc ? static_cast<ArcElement*>(element)->clockwise != 0
                                                           : static_cast<CircleElement*>(element)->clockwise != 0;
                    e.full = element->kind == KindArc ? static_cast<ArcElement*>(element)->sweep() : 360;
                    fits = fits && e.r > 0 && e.full > 0;
                }
                e.markers.swap(pending);
                edges.push_back(std::move(e));
                break;
            }
            case KindPoint:
            case KindNotch:
            case KindNamedNotch:
            case KindPlaceholder:
            case KindMark:
                pending.emplace_back(element, it.path());
                break;
            default:
                fits = false;
            }
        } while (fits && !it.advance());
    }
    int count = int(edges.size()) - member.firstEdge;
    if (!fits || count == 0) {
        edges.resize(size_t(member.firstEdge));
        return;
    }
    // Markers after the last element stand before the first, round the closed contour.
    Edge& first = edges[size_t(member.firstEdge)];
    first.markers.insert(first.markers.end(), pending.begin(), pending.end());
    member.edgeCount = count;
    member.takesPart = true;
    member.box = first.box;
    for (int k = member.firstEdge + 1; k < member.firstEdge + count; ++k) {
        const Extent& box = edges[size_t(k)].box;
        member.box = Extent::fromBounds(std::min(member.box.minX(), box.minX()), std::min(member.box.minY(), box.minY()),
                                        std::max(member.box.maxX(), box.maxX()), std::max(member.box.maxY(), box.maxY()));
    }
}

// Islands whose boxes meet, of one kind: a sweep along x over the boxes.
void UnionWork::findPairs()
{
    std::vector<int> order;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].takesPart)
            order.push_back(int(i));
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return members[size_t(a)].box.minX() < members[size_t(b)].box.minX(); });
    std::vector<int> active;
    for (int i : order) {
        const Member& m = members[size_t(i)];
        Extent reach(m.box);
        reach.inflate(tol);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](int a) { return members[size_t(a)].box.maxX() < reach.minX(); }),
                     active.end());
        for (int a : active) {
            const Member& other = members[size_t(a)];
            if (other.island->kind != m.island->kind || !reach.intersects(other.box))
                continue;
            Pair pair{std::min(a, i), std::max(a, i), false};
            pairIndex[(long long)pair.a * (long long)members.size() + pair.b] = int(pairs.size());
            pairs.push_back(pair);
        }
        active.push_back(i);
    }
    if (pairs.empty())
        return;
    Extent field;
    bool first = true;
    for (int i : order) {
        const Extent& box = members[size_t(i)].box;
        field = first ? box
                      : Extent::fromBounds(std::min(field.minX(), box.minX()), std::min(field.minY(), box.minY()),
                                           std::max(field.maxX(), box.maxX()), std::max(field.maxY(), box.maxY()));
        first = false;
    }
    field.inflate(2 * tol);
    grid = std::make_unique<BoxGrid>(field, int(edges.size()));
    for (size_t e = 0; e < edges.size(); ++e) {
        Extent box(edges[e].box);
        box.inflate(tol);
        grid->insert(int(e), box);
    }
    stamps.assign(edges.size(), 0);
}

void UnionWork::findContacts()
{
    for (size_t ia = 0; ia < edges.size(); ++ia) {
        Edge& a = edges[ia];
        Extent reach(a.box);
        reach.inflate(tol);
        int stamp = ++stampNow;
        grid->visit(reach, [&](int ib) {
            Edge& b = edges[size_t(ib)];
            if (b.member <= a.member || stamps[size_t(ib)] == stamp)
                return;
            stamps[size_t(ib)] = stamp;
            if (!reach.intersects(b.box))
                return;
            auto pair = pairIndex.find((long long)a.member * (long long)members.size() + b.member);
            if (pair != pairIndex.end() && touch(a, b))
                pairs[size_t(pair->second)].contact = true;
        });
    }
}

// Cuts both elements where they meet: at their crossings, and where an end of one lies on the other (the
// end itself, so that a corner on a neighbour's edge stays the corner).
bool UnionWork::touch(Edge& a, Edge& b)
{
    bool touched = false;
    Point3 points[2];
    int n = a.element->intersect(*b.element, &points[0], &points[1], 1);
    for (int k = 0; k < n && k < 2; ++k) {
        addCut(a, points[k], false);
        addCut(b, points[k], false);
        touched = true;
    }
    auto endsOn = [&](const Edge& from, Edge& onto) {
        if (from.isCircle())
            return;
        for (const Point3& p : {from.a, from.b}) {
            if (Gap(onto.element->closestPoint(p), p) <= tol) {
                addCut(onto, p, true);
                touched = true;
            }
        }
    };
    endsOn(a, b);
    endsOn(b, a);
    return touched;
}

void UnionWork::addCut(Edge& edge, const Point3& p, bool exact)
{
    if (!edge.isCircle() && (Gap(p, edge.a) <= tol || Gap(p, edge.b) <= tol))
        return;
    double along = edge.measureOf(p);
    if (!edge.isCircle() && (along <= 0 || along >= edge.full))
        return;
    edge.cuts.push_back({along, Point3(p.x, p.y), exact});
}

// Each element into pieces between its cuts; cuts closer than the tolerance are one.
void UnionWork::cutEdges()
{
    for (Edge& e : edges) {
        std::sort(e.cuts.begin(), e.cuts.end(), [](const Cut& x, const Cut& y) { return x.along < y.along; });
        std::vector<Cut> cuts;
        for (const Cut& c : e.cuts) {
            if (!cuts.empty() && Gap(cuts.back().point, c.point) <= tol) {
                if (c.exact && !cuts.back().exact)
                    cuts.back() = c;
                continue;
            }
            cuts.push_back(c);
        }
        if (e.isCircle() && cuts.size() > 1 && Gap(cuts.front().point, cuts.back().point) <= tol) {
            if (cuts.back().exact && !cuts.front().exact)
                cuts.front() = cuts.back();
            cuts.pop_back();
        }
        e.cuts.swap(cuts);

        e.firstPiece = int(pieces.size());
        auto add = [&](double from, double to, const Point3& start, const Point3& end, bool whole) {
            Piece p;
            p.edge = int(&e - edges.data());
            p.from = from;
            p.to = to;
            p.start = start;
            p.end = end;
            p.whole = whole;
            p.middle = e.isLine() ? Point3((start.x + end.x) / 2, (start.y + end.y) / 2) : e.pointAt((from + to) / 2);
            p.direction = e.directionAt((from + to) / 2);
            pieces.push_back(std::move(p));
        };
        size_t n = e.cuts.size();
        if (e.isCircle()) {
            if (n <= 1) {
                add(0, 360, e.a, e.a, true);
            } else {
                for (size_t k = 0; k < n; ++k) {
                    const Cut& next = e.cuts[(k + 1) % n];
                    add(e.cuts[k].along, k + 1 < n ? next.along : next.along + 360, e.cuts[k].point, next.point, false);
                }
            }
        } else {
            double from = 0;
            Point3 start = e.a;
            for (const Cut& c : e.cuts) {
                add(from, c.along, start, c.point, false);
                from = c.along;
                start = c.point;
            }
            add(from, e.full, start, e.b, n == 0);
        }
        e.pieceCount = int(pieces.size()) - e.firstPiece;
    }
}

void UnionWork::judgePairs()
{
    for (const Pair& pair : pairs) {
        Tally a, b;
        judge(pair, pair.a, pair.b, a);
        judge(pair, pair.b, pair.a, b);
        bool same = a.along == a.total() && b.along == b.total();
        bool aInB = !same && a.outside == 0 && a.against == 0;
        bool bInA = !same && b.outside == 0 && b.against == 0;
        // Both inside the other: one shape, whatever rounding said of a stretch.
        if (aInB && bInA) {
            same = true;
            aInB = bInA = false;
        }
        if (same) {
            Member& copy = members[size_t(pair.b)];
            copy.duplicateOf = copy.duplicateOf < 0 ? pair.a : std::min(copy.duplicateOf, pair.a);
            meets.emplace_back(pair.a, pair.b);
        } else if (aInB) {
            members[size_t(pair.a)].holders.push_back(pair.b);
        } else if (bInA) {
            members[size_t(pair.b)].holders.push_back(pair.a);
        } else if (a.touches() || b.touches()) {
            meets.emplace_back(pair.a, pair.b);
        }
    }
}

// The pieces of member i against member j. Without a contact the contour lies wholly on one side, and only
// an island inside the other's box can lie inside it.
void UnionWork::judge(const Pair& pair, int i, int j, Tally& tally)
{
    Extent reach(members[size_t(j)].box);
    reach.inflate(tol);
    const Extent& mine = members[size_t(i)].box;
    bool within = reach.minX() <= mine.minX() && reach.minY() <= mine.minY() && mine.maxX() <= reach.maxX() &&
                  mine.maxY() <= reach.maxY();
    Side all = Side::Outside;
    bool judged = false;
    forPieces(i, [&](int p) {
        Piece& piece = pieces[size_t(p)];
        Side side = Side::Outside;
        if (pair.contact) {
            side = sideOf(piece, j);
        } else if (within) {
            if (!judged)
                all = sideOf(piece, j);
            judged = true;
            side = all;
        }
        switch (side) {
        case Side::Outside:
            ++tally.outside;
            return;
        case Side::Inside:
            ++tally.inside;
            break;
        case Side::Along:
            ++tally.along;
            break;
        case Side::Against:
            ++tally.against;
            break;
        }
        piece.sides.emplace_back(j, side);
    });
}

Side UnionWork::sideOf(const Piece& piece, int j)
{
    const Member& other = members[size_t(j)];
    Extent reach(other.box);
    reach.inflate(tol);
    if (!reach.contains(piece.middle))
        return Side::Outside;

    // The nearest element of the other contour, ring by ring of grid cells round the middle.
    int best = -1;
    double distance = std::numeric_limits<double>::infinity();
    Point3 nearest;
    int stamp = ++stampNow;
    int rings = grid->ringsTo(piece.middle, reach);
    for (int k = 0; k <= rings; ++k) {
        grid->visitRing(piece.middle, k, reach, [&](int id) {
            Edge& e = edges[size_t(id)];
            if (e.member != j || stamps[size_t(id)] == stamp)
                return;
            stamps[size_t(id)] = stamp;
            Point3 q = e.element->closestPoint(piece.middle);
            double d = Gap(q, piece.middle);
            if (d < distance) {
                distance = d;
                best = id;
                nearest = q;
            }
        });
        if (distance <= k * grid->cellSize())
            break;
    }
    if (best < 0)
        return Side::Outside;
    const Edge& e = edges[size_t(best)];
    if (distance <= tol) {
        double c = std::cos(piece.direction - e.directionAt(e.measureOf(nearest)));
        if (std::fabs(c) > 0.5)
            return c > 0 ? Side::Along : Side::Against;
    }
    return onRightOfContour(best, nearest, piece.middle) == (other.hand > 0) ? Side::Inside : Side::Outside;
}

// The point lies right of the contour whose nearest place to it is on the element: the element decides,
// unless that place is a corner; then both elements there do, the point lying right of a corner that turns
// right when it lies right of both, of one that turns left when it lies right of either.
bool UnionWork::onRightOfContour(int edge, const Point3& nearest, const Point3& p)
{
    const Edge& e = edges[size_t(edge)];
    if (e.isCircle())
        return e.hasOnRight(p);
    bool atStart = Gap(nearest, e.a) <= 1e-9, atEnd = Gap(nearest, e.b) <= 1e-9;
    if (!atStart && !atEnd)
        return e.hasOnRight(p);
    const Member& m = members[size_t(e.member)];
    int k = edge - m.firstEdge;
    const Edge& in = atEnd ? e : edges[size_t(m.firstEdge + (k + m.edgeCount - 1) % m.edgeCount)];
    const Edge& out = atEnd ? edges[size_t(m.firstEdge + (k + 1) % m.edgeCount)] : e;
    double turn = std::sin(out.directionAt(0) - in.directionAt(in.full));
    bool inRight = in.hasOnRight(p), outRight = out.hasOnRight(p);
    if (turn < -1e-12)
        return inRight && outRight;
    if (turn > 1e-12)
        return inRight || outRight;
    return outRight;
}

int UnionWork::find(int i)
{
    while (members[size_t(i)].parent != i) {
        int up = members[size_t(members[size_t(i)].parent)].parent;
        members[size_t(i)].parent = up;
        i = up;
    }
    return i;
}

// Islands merge with those they meet at their own depth of nesting; copies of one shape always do.
void UnionWork::group()
{
    for (Member& m : members) {
        m.depth = 0;
        for (int h : m.holders)
            if (members[size_t(h)].duplicateOf < 0)
                ++m.depth;
    }
    for (auto [a, b] : meets) {
        bool copies = members[size_t(b)].duplicateOf == a;
        if (!copies && members[size_t(a)].depth != members[size_t(b)].depth)
            continue;
        int ra = find(a), rb = find(b);
        if (ra != rb)
            members[size_t(std::max(ra, rb))].parent = std::min(ra, rb);
    }
}

// A piece belongs to the union's outline when no island of its group covers it; of a stretch that two run
// along the same way, the larger island's piece stays.
bool UnionWork::kept(const Piece& piece, int i, int root)
{
    for (auto [j, side] : piece.sides) {
        if (find(j) != root)
            continue;
        if (side == Side::Inside || side == Side::Against || (side == Side::Along && j < i))
            return false;
    }
    return true;
}

std::vector<Island*> UnionWork::result(int& unions, int& failed)
{
    std::vector<std::vector<int>> groups(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].takesPart)
            groups[size_t(find(int(i)))].push_back(int(i));
    std::vector<std::vector<Island*>> outlines(members.size());
    for (size_t root = 0; root < groups.size(); ++root) {
        if (groups[root].size() < 2)
            continue;
        if (!assemble(groups[root], outlines[root])) {
            ++failed;
            continue;
        }
        ++unions;
        for (int i : groups[root])
            members[size_t(i)].merged = true;
    }
    std::vector<Island*> out;
    for (size_t i = 0; i < members.size(); ++i) {
        Member& m = members[i];
        if (!m.merged) {
            out.push_back(m.island);
            continue;
        }
        for (Island* island : outlines[i])
            out.push_back(island);
        delete m.island;
        m.island = nullptr;
    }
    return out;
}

bool UnionWork::assemble(const std::vector<int>& group, std::vector<Island*>& out)
{
    int root = find(group.front());
    std::vector<int> keep;
    for (int i : group)
        forPieces(i, [&](int p) {
            if (kept(pieces[size_t(p)], i, root))
                keep.push_back(p);
        });
    std::vector<std::vector<int>> loops;
    if (keep.empty() || !chain(keep, loops))
        return false;
    const Member& first = members[size_t(group.front())];
    bool outer = false;
    for (const std::vector<int>& loop : loops) {
        Island* island = outline(loop, first.island->kind, first.hand);
        if (!island)
            continue;
        outer = outer || island->kind == first.island->kind;
        out.push_back(island);
    }
    // Without an outer boundary the pieces said nothing sound: the islands stay as they were.
    if (!outer) {
        for (Island* island : out)
            delete island;
        out.clear();
        return false;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Island* a, Island* b) { return std::fabs(a->signedArea()) > std::fabs(b->signedArea()); });
    return true;
}

// The kept pieces into closed loops: at a node where several meet, each arriving piece goes on with the
// first leaving piece counter-clockwise from where it came, so that loops touch there without crossing;
// a loop that passes a node twice is then split there, so a hole that touches the outline, or two shapes
// touching at a corner, come out as loops of their own.
bool UnionWork::chain(std::vector<int>& keep, std::vector<std::vector<int>>& loops)
{
    // Nodes join within the unit tolerance, so that no corner of the union is lost; an element's end meets
    // the next element's start wherever it stands, as the island's own closure allows.
    NodeIndex nodes(tol);
    std::vector<int> joined;
    for (int p : keep) {
        Piece& piece = pieces[size_t(p)];
        const Edge& e = edges[size_t(piece.edge)];
        piece.startNode = nodes.find(piece.start);
        if (!e.isCircle() && piece.to >= e.full) {
            const Member& m = members[size_t(e.member)];
            int k = piece.edge - m.firstEdge;
            piece.endNode = nodes.find(edges[size_t(m.firstEdge + (k + 1) % m.edgeCount)].a);
        } else {
            piece.endNode = nodes.find(piece.end);
        }
        if (piece.startNode != piece.endNode) {
            joined.push_back(p);
            continue;
        }
        // A piece that closes on itself is a loop alone, unless it is too short to be anything.
        if (piece.whole || e.lengthOf(piece.from, piece.to) > join)
            loops.push_back({p});
    }
    std::vector<std::vector<int>> outs(size_t(nodes.count())), ins(size_t(nodes.count()));
    for (int p : joined) {
        outs[size_t(pieces[size_t(p)].startNode)].push_back(p);
        ins[size_t(pieces[size_t(p)].endNode)].push_back(p);
    }
    std::unordered_map<int, int> next;
    for (size_t n = 0; n < outs.size(); ++n) {
        if (outs[n].size() != ins[n].size())
            return false;
        if (outs[n].size() == 1) {
            next[ins[n][0]] = outs[n][0];
            continue;
        }
        struct Choice {
            double turn;
            int in, out;
        };
        std::vector<Choice> choices;
        for (int in : ins[n]) {
            const Piece& a = pieces[size_t(in)];
            double back = edges[size_t(a.edge)].directionAt(a.to) + Pi;
            for (int o : outs[n]) {
                const Piece& b = pieces[size_t(o)];
                double turn = std::remainder(edges[size_t(b.edge)].directionAt(b.from) - back, 2 * Pi);
                if (turn <= 1e-12)
                    turn += 2 * Pi;
                choices.push_back({turn, in, o});
            }
        }
        std::stable_sort(choices.begin(), choices.end(), [](const Choice& x, const Choice& y) { return x.turn < y.turn; });
        std::unordered_map<int, bool> taken;
        for (const Choice& c : choices) {
            if (next.count(c.in) || taken[c.out])
                continue;
            next[c.in] = c.out;
            taken[c.out] = true;
        }
    }
    std::unordered_map<int, bool> visited;
    for (int p : joined) {
        if (visited[p])
            continue;
        std::vector<int> cycle;
        int q = p;
        do {
            if (visited[q] || !next.count(q))
                return false;
            visited[q] = true;
            cycle.push_back(q);
            q = next[q];
        } while (q != p);
        std::vector<int> loop;
        std::unordered_map<int, size_t> at;
        for (int c : cycle) {
            int node = pieces[size_t(c)].startNode;
            auto seen = at.find(node);
            if (seen != at.end()) {
                size_t from = seen->second;
                for (size_t k = from; k < loop.size(); ++k)
                    at.erase(pieces[size_t(loop[k])].startNode);
                loops.emplace_back(loop.begin() + std::ptrdiff_t(from), loop.end());
                loop.resize(from);
            }
            at[node] = loop.size();
            loop.push_back(c);
        }
        loops.push_back(loop);
    }
    return true;
}

// The element for the stretch of the edge between two measures; the element itself when it is all of it.
PathElement* Stretch(const Edge& e, double from, double to, const Point3& start, const Point3& end)
{
    bool fromStart = from <= 0, toEnd = to >= e.full;
    if (e.isCircle() ? to - from >= 360 - 1e-9 : fromStart && toEnd)
        return e.element->clone();
    if (e.isLine()) {
        PathElement* line = e.element->clone();
        if (!fromStart)
            line->setStartPoint(start);
        if (!toEnd)
            line->setEndPoint(end);
        return line;
    }
    double a0 = e.clockwise ? e.angle0 - from : e.angle0 + from;
    double a1 = e.clockwise ? e.angle0 - to : e.angle0 + to;
    if (e.isCircle()) {
        auto* arc = new ArcElement(e.centre.x, e.centre.y, e.r, NormaliseAngle(a0), NormaliseAngle(a1), e.clockwise);
        e.element->copyBaseTo(arc);
        return arc;
    }
    auto* arc = static_cast<ArcElement*>(e.element->clone());
    if (!fromStart)
        arc->angleStart = NormaliseAngle(a0);
    if (!toEnd)
        arc->angleEnd = NormaliseAngle(a1);
    arc->extentValid = 0;
    arc->update();
    return arc;
}

Island* UnionWork::outline(const std::vector<int>& loop, int32_t kind, double hand)
{
    size_t n = loop.size();
    auto follows = [&](int p, int q) {
        const Piece& a = pieces[size_t(p)];
        const Piece& b = pieces[size_t(q)];
        if (a.edge != b.edge)
            return false;
        double step = a.to - b.from;
        if (edges[size_t(a.edge)].isCircle())
            step = std::remainder(step, 360);
        return std::fabs(step) <= 1e-12;
    };
    // Start where one element's stretch ends, so that no stretch is split round the loop's start.
    size_t first = 0;
    for (size_t k = 0; k < n; ++k)
        if (!follows(loop[(k + n - 1) % n], loop[k])) {
            first = k;
            break;
        }
    auto* island = new Island(kind);
    ContourCopier copier;
    for (size_t k = 0; k < n;) {
        const Piece& head = pieces[size_t(loop[(first + k) % n])];
        size_t last = k;
        while (last + 1 < n && follows(loop[(first + last) % n], loop[(first + last + 1) % n]))
            ++last;
        const Piece& tail = pieces[size_t(loop[(first + last) % n])];
        Edge& e = edges[size_t(head.edge)];
        if (!e.markersPlaced && (head.from <= 0 || e.isCircle())) {
            for (auto [marker, path] : e.markers)
                copier.append(*island, *path, marker->clone());
            e.markersPlaced = true;
        }
        copier.append(*island, *e.path, Stretch(e, head.from, tail.to, head.start, tail.end));
        k = last + 1;
    }
    island->purgeEmptyPaths(true);
    island->invalidate(true);
    island->closureState = 0;
    double area = island->signedArea();
    // A loop thinner than the tolerance cannot be cut: what is left of a stretch two contours nearly share.
    if (!(std::fabs(area) > tol * island->length(MaskAllPaths))) {
        delete island;
        return nullptr;
    }
    // The union's outer boundary runs as its islands ran; a loop round a hole it closes in runs the other way.
    if ((area > 0) != (hand > 0))
        island->kind = kind == IslandOuter ? IslandInner : IslandOuter;
    island->orient();
    island->invalidate(true);
    island->signedArea();
    return island;
}

} // namespace

IslandUnion::IslandUnion(Part& part)
{
    DynPtrArray<Island> open(false);
    std::vector<Island*> closed;
    while (part.islandCount() > 0) {
        Island* island = part.islands.removeAt(0, false);
        if (!island)
            continue;
        island->removeLeads();
        if (island->kind == IslandOpen) {
            open.insertAt(island, -1);
            continue;
        }
        island->orient();
        island->invalidate(true);
        island->signedArea();
        closed.push_back(island);
    }
    std::stable_sort(closed.begin(), closed.end(), [](Island* a, Island* b) {
        return std::fabs(a->signedArea()) > std::fabs(b->signedArea());
    });

    UnionWork work(closed);
    std::vector<Island*> islands = work.result(unions, failed);
    std::stable_sort(islands.begin(), islands.end(), [](Island* a, Island* b) {
        return std::fabs(a->signedArea()) > std::fabs(b->signedArea());
    });
    open.moveRangeTo(0, open.count(), part.islands);
    for (Island* island : islands)
        part.islands.insertAt(island, -1);
    part.invalidate(true, true, false);
    part.orderByContainment(nullptr);
}
