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

// The work lives in flat lists counted before they are filled: at shop sizes the union spends more time
// on fresh memory than on geometry, so nothing grows by doubling and no list is kept per piece.

namespace {

// How a piece of one island's contour lies against another island: off it, in its area, on its contour
// running the same way (both areas on one side), or on it running the other way (the areas side by side).
enum class Side : int8_t { Outside, Inside, Along, Against };

double Gap(const Point3& p, const Point3& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

void AddOnce(std::vector<int>& list, int value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// A place where other contours meet an element, by its measure along the element.
struct Cut {
    double along;
    Point3 point;
    bool exact;             // an end of the other element, kept over a crossing computed at the same place
    std::vector<int> with;  // the members whose contours meet here
};

// One contour element of an island that takes part. Places along it are measures: a line's fraction, an
// arc's or circle's sweep in degrees from its start.
struct Edge {
    PathElement* element = nullptr;      // the island's; not owned
    const IslandPath* path = nullptr;    // not owned
    int member = 0;
    Point3 a, b;                         // start and end (a circle's start twice)
    Point3 centre;
    double r = 0;
    double angle0 = 0;                   // degrees
    double full = 1;                     // the measure at the end
    bool clockwise = false;
    bool markersPlaced = false;
    int firstMarker = 0, markerCount = 0;   // the notches and marks that stand before it
    int firstPiece = 0, pieceCount = 0;
    std::vector<Cut> cuts;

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
    bool whole = false;        // the element as it stands (a circle at most touched once)
    double from = 0, to = 0;   // measures; a circle's last piece runs past 360 to its first cut
    Point3 start, end;
};

// That a piece does not lie outside another member, and how.
struct SideMark {
    int piece;
    int member;
    Side side;
};

// That an end of an element lies on another member's contour.
struct Touch {
    int edge;
    bool atEnd;
    int member;
};

// An island that may merge.
struct Member {
    Island* island = nullptr;  // owned by the union until it goes back to the part or is deleted
    double hand = 1;           // +1: its area lies right of its travel (outlines); -1: left (holes)
    bool fits = false;         // closed, of lines, arcs and circles
    bool takesPart = false;    // fits, and its box meets another's
    Extent box;
    int edgeCount = 0;         // counted before the edges are taken
    int firstEdge = 0;
    int firstPiece = 0, pieceCount = 0;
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

// Joins piece ends within the unit tolerance into nodes.
class NodeIndex {
public:
    NodeIndex(double tolerance, size_t expected) : size(tolerance)
    {
        cells.reserve(expected);
        at.reserve(expected);
    }
    int find(const Point3& p)
    {
        long long cx = std::llround(std::floor(p.x / size)), cy = std::llround(std::floor(p.y / size));
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = cells.equal_range(key(cx + dx, cy + dy));
                for (auto k = it.first; k != it.second; ++k)
                    if (Gap(at[size_t(k->second)], p) <= size)
                        return k->second;
            }
        int id = int(at.size());
        at.push_back(p);
        cells.emplace(key(cx, cy), id);
        return id;
    }
    int count() const { return int(at.size()); }

private:
    static long long key(long long x, long long y) { return x * 1000003 + y; }
    double size;
    std::vector<Point3> at;
    std::unordered_multimap<long long, int> cells;
};

class UnionWork {
public:
    explicit UnionWork(std::vector<Island*>& islands);
    // The islands as the part should hold them afterwards; merged ones deleted.
    std::vector<Island*> result(int& unions, int& failed);

private:
    void survey(Member& member);
    void findPairs();
    void takeEdges(int index);
    void findContacts();
    bool touch(Edge& a, Edge& b);
    void addCut(Edge& edge, const Point3& p, bool exact, int with);
    void cutEdges();
    void listContacts();
    void judgePairs();
    void judge(const Pair& pair, int i, int j, Tally& tally);
    Side sideOf(const Piece& piece, int j);
    bool onRightOfContour(int edge, const Point3& nearest, const Point3& p);
    int find(int i);
    void group();
    bool kept(int piece, int i, int root);
    bool assemble(const std::vector<int>& group, std::vector<Island*>& out);
    bool chain(const std::vector<int>& keep, std::vector<std::vector<int>>& loops);
    Island* outline(const std::vector<int>& loop, int32_t kind, double hand);
    Point3 middleOf(const Piece& piece) const;
    double directionOf(const Piece& piece) const;
    int nextEdge(int edge) const;
    int previousEdge(int edge) const;

    double tol;
    double join;
    std::vector<Member> members;
    std::vector<Edge> edges;
    std::vector<std::pair<PathElement*, const IslandPath*>> markers;   // not owned
    std::vector<Piece> pieces;
    std::vector<Touch> touches;
    std::vector<Pair> pairs;
    std::unordered_map<long long, int> pairIndex;
    std::vector<std::pair<int, int>> meets;
    // By member and other member: the member's pieces, in contour order, that start where the other's
    // contour meets it.
    std::unordered_map<long long, std::vector<int>> contacts;
    std::vector<SideMark> marks;      // by piece once judged
    std::vector<int> marksOf;         // per piece, where its marks begin; one more at the end
    std::unique_ptr<BoxGrid> grid;
    std::vector<int> stamps;
    int stampNow = 0;
};

UnionWork::UnionWork(std::vector<Island*>& islands) : tol(UnitTolerance()), join(GeometryTolerance())
{
    members.resize(islands.size());
    for (size_t i = 0; i < islands.size(); ++i) {
        members[i].island = islands[i];
        members[i].parent = int(i);
        survey(members[i]);
    }
    findPairs();
    if (pairs.empty())
        return;
    int count = 0;
    for (const Member& m : members)
        count += m.takesPart ? m.edgeCount : 0;
    edges.reserve(size_t(count));
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].takesPart)
            takeEdges(int(i));
    findContacts();
    cutEdges();
    listContacts();
    judgePairs();
    group();
}

// Whether the island can take part (closed, of lines, arcs and circles), how many elements it brings and
// its box, in one walk and without taking the elements yet: most islands of a part meet no other.
void UnionWork::survey(Member& member)
{
    Island& island = *member.island;
    double area = island.signedArea();
    member.hand = area < 0 ? -1 : 1;
    if (!(std::fabs(area) > 0))
        return;
    bool fits = true;
    bool first = true;
    Point3 start, end;   // of the contour so far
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
                if (element->kind != KindLine && !(element->radius() > 0))
                    fits = false;
                if (element->kind == KindArc && !(static_cast<ArcElement*>(element)->sweep() > 0))
                    fits = false;
                Point3 from = element->startPoint();
                if (!first && Gap(end, from) > join)
                    fits = false;
                element->computeExtent();
                const Extent& box = element->extent;
                member.box = first ? box
                                   : Extent::fromBounds(std::min(member.box.minX(), box.minX()),
                                                        std::min(member.box.minY(), box.minY()),
                                                        std::max(member.box.maxX(), box.maxX()),
                                                        std::max(member.box.maxY(), box.maxY()));
                if (first)
                    start = from;
                end = element->endPoint();
                first = false;
                ++member.edgeCount;
                break;
            }
            case KindPoint:
            case KindNotch:
            case KindNamedNotch:
            case KindPlaceholder:
            case KindMark:
                break;
            default:
                fits = false;
            }
        } while (fits && !it.advance());
    }
    member.fits = fits && member.edgeCount > 0 && Gap(end, start) <= join;
}

// Islands whose boxes meet, of one kind, named by a grid of their boxes.
void UnionWork::findPairs()
{
    std::vector<int> fitting;
    Extent field;
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (!m.fits)
            continue;
        field = fitting.empty() ? m.box
                                : Extent::fromBounds(std::min(field.minX(), m.box.minX()), std::min(field.minY(), m.box.minY()),
                                                     std::max(field.maxX(), m.box.maxX()), std::max(field.maxY(), m.box.maxY()));
        fitting.push_back(int(i));
    }
    if (fitting.size() < 2)
        return;
    field.inflate(2 * tol);
    auto reach = [&](int k) {
        Extent box(members[size_t(fitting[size_t(k)])].box);
        return box.inflate(tol);
    };
    BoxGrid boxes(field, int(fitting.size()), reach);
    std::vector<int> seen(fitting.size(), -1);
    for (int k = 0; k < int(fitting.size()); ++k) {
        Extent mine = reach(k);
        boxes.visit(mine, [&](int other) {
            if (other <= k || seen[size_t(other)] == k)
                return;
            seen[size_t(other)] = k;
            Member& a = members[size_t(fitting[size_t(k)])];
            Member& b = members[size_t(fitting[size_t(other)])];
            if (a.island->kind != b.island->kind || !mine.intersects(b.box))
                return;
            Pair pair{fitting[size_t(k)], fitting[size_t(other)], false};
            pairIndex[(long long)pair.a * (long long)members.size() + pair.b] = int(pairs.size());
            pairs.push_back(pair);
            a.takesPart = b.takesPart = true;
        });
    }
}

void UnionWork::takeEdges(int index)
{
    Member& member = members[size_t(index)];
    member.firstEdge = int(edges.size());
    int firstMarker = int(markers.size());
    ElementIterator it(MaskNoLeads, member.island);
    if (it.isValid()) {
        do {
            PathElement* element = it.element();
            if (element->kind != KindLine && element->kind != KindArc && element->kind != KindCircle) {
                markers.emplace_back(element, it.path());
                continue;
            }
            if (element->isDegenerate())
                continue;
            Edge& e = edges.emplace_back();
            e.element = element;
            e.path = it.path();
            e.member = index;
            e.a = element->startPoint();
            e.b = element->endPoint();
            e.firstMarker = firstMarker;
            e.markerCount = int(markers.size()) - firstMarker;
            firstMarker = int(markers.size());
            if (element->kind == KindArc) {
                auto* arc = static_cast<ArcElement*>(element);
                e.angle0 = arc->angleStart;
                e.clockwise = arc->clockwise != 0;
                e.full = arc->sweep();
            } else if (element->kind == KindCircle) {
                auto* circle = static_cast<CircleElement*>(element);
                e.angle0 = circle->angleStart;
                e.clockwise = circle->clockwise != 0;
                e.full = 360;
            }
            if (element->kind != KindLine) {
                e.centre = element->centre();
                e.r = element->radius();
            }
        } while (!it.advance());
    }
    // Markers after the last element stand before the first, round the closed contour: the first element's
    // own markers are listed again behind them, so that one run holds both in order.
    Edge& first = edges[size_t(member.firstEdge)];
    if (int(markers.size()) > firstMarker) {
        for (int m = first.firstMarker; m < first.firstMarker + first.markerCount; ++m) {
            auto again = markers[size_t(m)];
            markers.push_back(again);
        }
        first.firstMarker = firstMarker;
        first.markerCount = int(markers.size()) - firstMarker;
    }
    member.edgeCount = int(edges.size()) - member.firstEdge;
}

int UnionWork::nextEdge(int edge) const
{
    const Member& m = members[size_t(edges[size_t(edge)].member)];
    return m.firstEdge + (edge - m.firstEdge + 1) % m.edgeCount;
}

int UnionWork::previousEdge(int edge) const
{
    const Member& m = members[size_t(edges[size_t(edge)].member)];
    return m.firstEdge + (edge - m.firstEdge + m.edgeCount - 1) % m.edgeCount;
}

void UnionWork::findContacts()
{
    Extent field;
    bool first = true;
    for (const Member& m : members) {
        if (!m.takesPart)
            continue;
        field = first ? m.box
                      : Extent::fromBounds(std::min(field.minX(), m.box.minX()), std::min(field.minY(), m.box.minY()),
                                           std::max(field.maxX(), m.box.maxX()), std::max(field.maxY(), m.box.maxY()));
        first = false;
    }
    field.inflate(2 * tol);
    grid = std::make_unique<BoxGrid>(field, int(edges.size()), [&](int e) {
        Extent box(edges[size_t(e)].element->extent);
        return box.inflate(tol);
    });
    stamps.assign(edges.size(), 0);
    for (size_t ia = 0; ia < edges.size(); ++ia) {
        Edge& a = edges[ia];
        Extent reach(a.element->extent);
        reach.inflate(tol);
        int stamp = ++stampNow;
        grid->visit(reach, [&](int ib) {
            Edge& b = edges[size_t(ib)];
            if (b.member <= a.member || stamps[size_t(ib)] == stamp)
                return;
            stamps[size_t(ib)] = stamp;
            if (!reach.intersects(b.element->extent))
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
        addCut(a, points[k], false, b.member);
        addCut(b, points[k], false, a.member);
        touched = true;
    }
    auto endsOn = [&](Edge& from, Edge& onto) {
        if (from.isCircle())
            return;
        for (int end = 0; end < 2; ++end) {
            const Point3& p = end ? from.b : from.a;
            if (Gap(onto.element->closestPoint(p), p) <= tol) {
                addCut(onto, p, true, from.member);
                touches.push_back({int(&from - edges.data()), end == 1, onto.member});
                touched = true;
            }
        }
    };
    endsOn(a, b);
    endsOn(b, a);
    return touched;
}

void UnionWork::addCut(Edge& edge, const Point3& p, bool exact, int with)
{
    double along = edge.measureOf(p);
    if (!edge.isCircle()) {
        // At an end the element needs no cut, but the contact is kept there.
        bool atStart = Gap(p, edge.a) <= tol || along <= 0;
        if (atStart || Gap(p, edge.b) <= tol || along >= edge.full) {
            touches.push_back({int(&edge - edges.data()), !atStart, with});
            return;
        }
    }
    edge.cuts.push_back({along, Point3(p.x, p.y), exact, {with}});
}

// Each element into pieces between its cuts; cuts closer than the tolerance are one.
void UnionWork::cutEdges()
{
    size_t count = 0;
    for (Edge& e : edges) {
        std::sort(e.cuts.begin(), e.cuts.end(), [](const Cut& x, const Cut& y) { return x.along < y.along; });
        auto fold = [](Cut& into, const Cut& c) {
            std::vector<int> with = into.with;
            for (int m : c.with)
                AddOnce(with, m);
            if (c.exact && !into.exact)
                into = c;
            into.with.swap(with);
        };
        size_t kept = 0;
        for (size_t k = 0; k < e.cuts.size(); ++k) {
            if (kept > 0 && Gap(e.cuts[kept - 1].point, e.cuts[k].point) <= tol)
                fold(e.cuts[kept - 1], e.cuts[k]);
            else if (kept++ != k)
                e.cuts[kept - 1] = std::move(e.cuts[k]);
        }
        e.cuts.resize(kept);
        if (e.isCircle() && kept > 1 && Gap(e.cuts.front().point, e.cuts.back().point) <= tol) {
            fold(e.cuts.front(), e.cuts.back());
            e.cuts.pop_back();
        }
        count += e.isCircle() ? std::max<size_t>(e.cuts.size(), 1) : e.cuts.size() + 1;
    }
    pieces.reserve(count);
    for (size_t index = 0; index < edges.size(); ++index) {
        Edge& e = edges[index];
        e.firstPiece = int(pieces.size());
        auto add = [&](double from, double to, const Point3& start, const Point3& end, bool whole) {
            pieces.push_back({int(index), whole, from, to, start, end});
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

Point3 UnionWork::middleOf(const Piece& piece) const
{
    const Edge& e = edges[size_t(piece.edge)];
    if (e.isLine())
        return Point3((piece.start.x + piece.end.x) / 2, (piece.start.y + piece.end.y) / 2);
    return e.pointAt((piece.from + piece.to) / 2);
}

double UnionWork::directionOf(const Piece& piece) const
{
    return edges[size_t(piece.edge)].directionAt((piece.from + piece.to) / 2);
}

void UnionWork::listContacts()
{
    // The members each element's start lies on: its own start's touches and the end's of the one before.
    std::vector<std::vector<int>> startsOn(edges.size());
    for (const Touch& t : touches)
        AddOnce(startsOn[size_t(t.atEnd ? nextEdge(t.edge) : t.edge)], t.member);
    for (size_t i = 0; i < members.size(); ++i) {
        Member& m = members[i];
        if (!m.takesPart)
            continue;
        m.firstPiece = edges[size_t(m.firstEdge)].firstPiece;
        const Edge& last = edges[size_t(m.firstEdge + m.edgeCount - 1)];
        m.pieceCount = last.firstPiece + last.pieceCount - m.firstPiece;
        for (int k = m.firstEdge; k < m.firstEdge + m.edgeCount; ++k) {
            const Edge& e = edges[size_t(k)];
            for (int q = 0; q < e.pieceCount; ++q) {
                const std::vector<int>* with = nullptr;
                if (e.isCircle())
                    with = pieces[size_t(e.firstPiece + q)].whole ? nullptr : &e.cuts[size_t(q)].with;
                else
                    with = q > 0 ? &e.cuts[size_t(q - 1)].with : &startsOn[size_t(k)];
                if (!with)
                    continue;
                for (int other : *with) {
                    std::vector<int>& list = contacts[(long long)i * (long long)members.size() + other];
                    if (list.empty() || list.back() != e.firstPiece + q)
                        list.push_back(e.firstPiece + q);
                }
            }
        }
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
    // The marks by piece.
    marksOf.assign(pieces.size() + 1, 0);
    for (const SideMark& mark : marks)
        ++marksOf[size_t(mark.piece) + 1];
    for (size_t p = 1; p < marksOf.size(); ++p)
        marksOf[p] += marksOf[p - 1];
    std::vector<SideMark> sorted(marks.size());
    std::vector<int> filled(marksOf.begin(), marksOf.end() - 1);
    for (const SideMark& mark : marks)
        sorted[size_t(filled[size_t(mark.piece)]++)] = mark;
    marks.swap(sorted);
}

// The pieces of member i against member j. A piece lies as the piece before it unless the other's contour
// meets the contour where it starts: only the first piece of each stretch between such places is judged.
// Without one the contour lies wholly on one side, and only an island inside the other's box can lie inside
// it.
void UnionWork::judge(const Pair& pair, int i, int j, Tally& tally)
{
    const Member& m = members[size_t(i)];
    auto mark = [&](int from, int count, Side side) {
        switch (side) {
        case Side::Outside:
            tally.outside += count;
            return;
        case Side::Inside:
            tally.inside += count;
            break;
        case Side::Along:
            tally.along += count;
            break;
        case Side::Against:
            tally.against += count;
            break;
        }
        for (int k = 0; k < count; ++k)
            marks.push_back({m.firstPiece + (from - m.firstPiece + k) % m.pieceCount, j, side});
    };
    auto listed = contacts.find((long long)i * (long long)members.size() + j);
    if (!pair.contact || listed == contacts.end()) {
        Extent reach(members[size_t(j)].box);
        reach.inflate(tol);
        bool within = reach.minX() <= m.box.minX() && reach.minY() <= m.box.minY() && m.box.maxX() <= reach.maxX() &&
                      m.box.maxY() <= reach.maxY();
        mark(m.firstPiece, m.pieceCount, within ? sideOf(pieces[size_t(m.firstPiece)], j) : Side::Outside);
        return;
    }
    const std::vector<int>& starts = listed->second;
    for (size_t k = 0; k < starts.size(); ++k) {
        int end = k + 1 < starts.size() ? starts[k + 1] : starts[0] + m.pieceCount;
        mark(starts[k], end - starts[k], sideOf(pieces[size_t(starts[k])], j));
    }
}

Side UnionWork::sideOf(const Piece& piece, int j)
{
    const Member& other = members[size_t(j)];
    Extent reach(other.box);
    reach.inflate(tol);
    Point3 middle = middleOf(piece);
    if (!reach.contains(middle))
        return Side::Outside;

    // The nearest element of the other contour, ring by ring of grid cells round the middle.
    int best = -1;
    double distance = std::numeric_limits<double>::infinity();
    Point3 nearest;
    int stamp = ++stampNow;
    int rings = grid->ringsTo(middle, reach);
    for (int k = 0; k <= rings; ++k) {
        grid->visitRing(middle, k, reach, [&](int id) {
            Edge& e = edges[size_t(id)];
            if (e.member != j || stamps[size_t(id)] == stamp)
                return;
            stamps[size_t(id)] = stamp;
            Point3 q = e.element->closestPoint(middle);
            double d = Gap(q, middle);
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
        double c = std::cos(directionOf(piece) - e.directionAt(e.measureOf(nearest)));
        if (std::fabs(c) > 0.5)
            return c > 0 ? Side::Along : Side::Against;
    }
    return onRightOfContour(best, nearest, middle) == (other.hand > 0) ? Side::Inside : Side::Outside;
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
    const Edge& in = atEnd ? e : edges[size_t(previousEdge(edge))];
    const Edge& out = atEnd ? edges[size_t(nextEdge(edge))] : e;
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
bool UnionWork::kept(int piece, int i, int root)
{
    for (int k = marksOf[size_t(piece)]; k < marksOf[size_t(piece) + 1]; ++k) {
        const SideMark& mark = marks[size_t(k)];
        if (find(mark.member) != root)
            continue;
        if (mark.side == Side::Inside || mark.side == Side::Against || (mark.side == Side::Along && mark.member < i))
            return false;
    }
    return true;
}

std::vector<Island*> UnionWork::result(int& unions, int& failed)
{
    std::unordered_map<int, std::vector<int>> groups;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].takesPart && find(int(i)) != int(i))
            groups[find(int(i))].push_back(int(i));
    std::unordered_map<int, std::vector<Island*>> outlines;
    for (auto& [root, group] : groups) {
        group.insert(group.begin(), root);
        if (!assemble(group, outlines[root])) {
            ++failed;
            continue;
        }
        ++unions;
        for (int i : group)
            members[size_t(i)].merged = true;
    }
    std::vector<Island*> out;
    for (size_t i = 0; i < members.size(); ++i) {
        Member& m = members[i];
        if (!m.merged) {
            out.push_back(m.island);
            continue;
        }
        auto made = outlines.find(int(i));
        if (made != outlines.end())
            out.insert(out.end(), made->second.begin(), made->second.end());
        delete m.island;
        m.island = nullptr;
    }
    return out;
}

bool UnionWork::assemble(const std::vector<int>& group, std::vector<Island*>& out)
{
    int root = find(group.front());
    std::vector<int> keep;
    for (int i : group) {
        const Member& m = members[size_t(i)];
        for (int p = m.firstPiece; p < m.firstPiece + m.pieceCount; ++p)
            if (kept(p, i, root))
                keep.push_back(p);
    }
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
// touching at a corner, come out as loops of their own. Pieces are numbered by their place in keep.
bool UnionWork::chain(const std::vector<int>& keep, std::vector<std::vector<int>>& loops)
{
    size_t n = keep.size();
    // Nodes join within the unit tolerance, so that no corner of the union is lost; an element's end meets
    // the next element's start wherever it stands, as the island's own closure allows.
    NodeIndex nodes(tol, 2 * n);
    std::vector<int> startNode(n), endNode(n);
    std::vector<bool> joined(n, false);
    for (size_t k = 0; k < n; ++k) {
        const Piece& piece = pieces[size_t(keep[k])];
        const Edge& e = edges[size_t(piece.edge)];
        startNode[k] = nodes.find(piece.start);
        bool atEnd = !e.isCircle() && piece.to >= e.full;
        endNode[k] = nodes.find(atEnd ? edges[size_t(nextEdge(piece.edge))].a : piece.end);
        if (startNode[k] != endNode[k])
            joined[k] = true;
        else if (piece.whole || e.lengthOf(piece.from, piece.to) > join)
            loops.push_back({keep[k]});   // closes on itself; a piece too short to be anything goes
    }
    // Leaving and arriving pieces by node, each list counted first.
    size_t count = size_t(nodes.count());
    std::vector<int> outStart(count + 1, 0), inStart(count + 1, 0);
    for (size_t k = 0; k < n; ++k)
        if (joined[k]) {
            ++outStart[size_t(startNode[k]) + 1];
            ++inStart[size_t(endNode[k]) + 1];
        }
    for (size_t v = 1; v <= count; ++v) {
        outStart[v] += outStart[v - 1];
        inStart[v] += inStart[v - 1];
    }
    std::vector<int> outs(size_t(outStart[count])), ins(size_t(inStart[count]));
    {
        std::vector<int> outFill(outStart.begin(), outStart.end() - 1), inFill(inStart.begin(), inStart.end() - 1);
        for (size_t k = 0; k < n; ++k)
            if (joined[k]) {
                outs[size_t(outFill[size_t(startNode[k])]++)] = int(k);
                ins[size_t(inFill[size_t(endNode[k])]++)] = int(k);
            }
    }
    std::vector<int> next(n, -1);
    std::vector<bool> taken(n, false);
    struct Choice {
        double turn;
        int in, out;
    };
    std::vector<Choice> choices;
    for (size_t v = 0; v < count; ++v) {
        int o0 = outStart[v], o1 = outStart[v + 1], i0 = inStart[v], i1 = inStart[v + 1];
        if (o1 - o0 != i1 - i0)
            return false;
        if (o1 - o0 == 1) {
            next[size_t(ins[size_t(i0)])] = outs[size_t(o0)];
            continue;
        }
        choices.clear();
        for (int a = i0; a < i1; ++a) {
            const Piece& arriving = pieces[size_t(keep[size_t(ins[size_t(a)])])];
            double back = edges[size_t(arriving.edge)].directionAt(arriving.to) + Pi;
            for (int b = o0; b < o1; ++b) {
                const Piece& leaving = pieces[size_t(keep[size_t(outs[size_t(b)])])];
                double turn = std::remainder(edges[size_t(leaving.edge)].directionAt(leaving.from) - back, 2 * Pi);
                if (turn <= 1e-12)
                    turn += 2 * Pi;
                choices.push_back({turn, ins[size_t(a)], outs[size_t(b)]});
            }
        }
        std::stable_sort(choices.begin(), choices.end(), [](const Choice& x, const Choice& y) { return x.turn < y.turn; });
        for (const Choice& c : choices) {
            if (next[size_t(c.in)] >= 0 || taken[size_t(c.out)])
                continue;
            next[size_t(c.in)] = c.out;
            taken[size_t(c.out)] = true;
        }
    }
    std::vector<bool> visited(n, false);
    std::vector<int> placeOf(count, -1);   // the node's place in the loop being split
    for (size_t k = 0; k < n; ++k) {
        if (!joined[k] || visited[k])
            continue;
        std::vector<int> loop;
        int q = int(k);
        do {
            if (visited[size_t(q)] || next[size_t(q)] < 0)
                return false;
            visited[size_t(q)] = true;
            int node = startNode[size_t(q)];
            if (placeOf[size_t(node)] >= 0) {
                size_t from = size_t(placeOf[size_t(node)]);
                std::vector<int> inner;
                for (size_t m = from; m < loop.size(); ++m) {
                    placeOf[size_t(startNode[size_t(loop[m])])] = -1;
                    inner.push_back(keep[size_t(loop[m])]);
                }
                loops.push_back(std::move(inner));
                loop.resize(from);
            }
            placeOf[size_t(node)] = int(loop.size());
            loop.push_back(q);
            q = next[size_t(q)];
        } while (q != int(k));
        std::vector<int> last;
        for (int m : loop) {
            placeOf[size_t(startNode[size_t(m)])] = -1;
            last.push_back(keep[size_t(m)]);
        }
        loops.push_back(std::move(last));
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
            for (int m = e.firstMarker; m < e.firstMarker + e.markerCount; ++m)
                copier.append(*island, *markers[size_t(m)].second, markers[size_t(m)].first->clone());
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
    closed.reserve(size_t(part.islandCount()));
    for (Island* island : part.islands) {
        if (!island)
            continue;
        island->removeLeads();
        if (island->kind == IslandOpen) {
            open.insertAt(island, -1);
            continue;
        }
        island->invalidate(true);
        island->orient();
        island->signedArea();
        closed.push_back(island);
    }
    while (part.islandCount() > 0)
        part.islands.removeAt(-1, false);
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
