#include "geometry/IslandUnion.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/BoxTree.h"
#include "geometry/CircleElement.h"
#include "geometry/ContourOperations.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// The work lives in flat lists, none kept per element or piece, and the largest are counted before they
// are filled: at shop sizes the union spends more time on fresh memory than on geometry.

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
    int withFirst = 0;      // the members whose contours meet here, in UnionWork::cutWith
    int withCount = 0;
};

// An element's geometry as the union reads it, taken from the element when asked. Places along it are
// measures: a line's fraction, an arc's or circle's sweep in degrees from its start.
struct Curve {
    int kind = KindLine;
    Point3 a, b;        // start and end (a circle's start twice)
    Point3 centre;
    double r = 0;
    double angle0 = 0;  // degrees
    double full = 1;    // the measure at the end
    bool clockwise = false;

    bool isLine() const { return kind == KindLine; }
    bool isCircle() const { return kind == KindCircle; }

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

// An element's geometry, read from the element.
Curve CurveOf(const PathElement* element)
{
    Curve c;
    c.kind = element->kind;
    if (element->kind == KindLine) {
        auto* line = static_cast<const LineElement*>(element);
        c.a = Point3(line->x1, line->y1);
        c.b = Point3(line->x2, line->y2);
    } else if (element->kind == KindArc) {
        auto* arc = static_cast<const ArcElement*>(element);
        c.a = arc->startPt;
        c.b = arc->endPt;
        c.centre = Point3(arc->cx, arc->cy);
        c.r = arc->r;
        c.angle0 = arc->angleStart;
        c.clockwise = arc->clockwise != 0;
        c.full = arc->sweep();
    } else {
        auto* circle = static_cast<const CircleElement*>(element);
        c.centre = Point3(circle->cx, circle->cy);
        c.r = circle->r;
        c.angle0 = circle->angleStart;
        c.clockwise = circle->clockwise != 0;
        c.full = 360;
        c.a = c.b = c.pointAt(0);
    }
    return c;
}

// The k-th stretch of an element between its cuts; where it begins and ends comes from the cut list.
struct Piece {
    int edge;
    int k;
};

// A cut found for an element, before the cuts are put in order.
struct FoundCut {
    int edge;
    int with;   // the member whose contour met it
    double along;
    Point3 point;
    bool exact;
};

// Where a piece lies along its element.
struct Stretch {
    double from, to;   // measures; a circle's last stretch runs past 360 to its first cut
    Point3 start, end;
    bool whole;        // the element as it stands (a circle at most touched once)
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
    int duplicateOf = -1;
    double area = 0;           // as the island answers it, oriented
    int depth = 0;             // how many members it lies wholly inside
    int parent = 0;            // union-find
    bool merged = false;
};

struct Pair {
    int a = 0, b = 0;   // a < b
    bool contact = false;
};

// What the pieces of one member say against another: how many lie each way.
struct Tally {
    int count[4] = {};
    int operator[](Side side) const { return count[int(side)]; }
    int total() const { return count[0] + count[1] + count[2] + count[3]; }
    bool touches() const { return total() > count[int(Side::Outside)]; }
};

// A place where pieces meet, asked for by a piece's start (slot 2k) or end (slot 2k + 1).
struct NodeRequest {
    double x, y;
    int slot;
};

// Numbers the places, those within the tolerance of each other as one; answers how many. In order of x, a
// place looks back over the places no further away in x.
int NumberNodes(std::vector<NodeRequest>& requests, double tolerance, std::vector<int>& nodeOfSlot)
{
    std::sort(requests.begin(), requests.end(),
              [](const NodeRequest& a, const NodeRequest& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<int> node(requests.size(), -1);
    int count = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        const NodeRequest& r = requests[i];
        for (size_t j = i; j-- > 0 && r.x - requests[j].x <= tolerance;)
            if (std::hypot(r.x - requests[j].x, r.y - requests[j].y) <= tolerance) {
                node[i] = node[j];
                break;
            }
        if (node[i] < 0)
            node[i] = count++;
        nodeOfSlot[size_t(r.slot)] = node[i];
    }
    return count;
}

// The element for the stretch of an element between two measures; a copy of the element when it is all of
// it.
PathElement* StretchElement(const PathElement* element, double from, double to, const Point3& start, const Point3& end)
{
    const Curve e = CurveOf(element);
    bool fromStart = from <= 0, toEnd = to >= e.full;
    if (e.isCircle() ? to - from >= 360 - 1e-9 : fromStart && toEnd)
        return element->clone();
    if (e.isLine()) {
        PathElement* line = element->clone();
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
        element->copyBaseTo(arc);
        return arc;
    }
    auto* arc = static_cast<ArcElement*>(element->clone());
    if (!fromStart)
        arc->angleStart = NormaliseAngle(a0);
    if (!toEnd)
        arc->angleEnd = NormaliseAngle(a1);
    arc->extentValid = 0;
    arc->update();
    return arc;
}

// Whether the island can take part (closed, of lines, arcs and circles), how many elements it brings and
// its box, in one walk and without taking the elements yet: most islands of a part meet no other.
void Survey(Member& member, double join)
{
    Island& island = *member.island;
    double area = island.signedArea();
    member.area = area;
    member.hand = area < 0 ? -1 : 1;
    if (!(std::fabs(area) > 0))
        return;
    bool fits = true;
    bool first = true;
    Point3 start, end;   // of the contour so far
    ElementIterator it(MaskNoLeads, &island);
    if (it.isValid()) {
        do {
            PathElement* e = it.element();
            switch (e->kind) {
            case KindLine:
            case KindArc:
            case KindCircle: {
                if (e->isDegenerate())
                    break;
                if (e->kind != KindLine && !(e->radius() > 0))
                    fits = false;
                if (e->kind == KindArc && !(static_cast<ArcElement*>(e)->sweep() > 0))
                    fits = false;
                e->computeExtent();
                Point3 from = e->startPoint();
                if (!first && Gap(end, from) > join)
                    fits = false;
                const Extent& box = e->extent;
                member.box = first ? box
                                   : Extent::fromBounds(std::min(member.box.minX(), box.minX()),
                                                        std::min(member.box.minY(), box.minY()),
                                                        std::max(member.box.maxX(), box.maxX()),
                                                        std::max(member.box.maxY(), box.maxY()));
                if (first)
                    start = from;
                end = e->endPoint();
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

class UnionWork {
public:
    // The closed islands, surveyed, largest first.
    explicit UnionWork(std::vector<Member> surveyed);
    // The islands as the part should hold them afterwards; merged ones deleted.
    std::vector<Island*> result(int& unions, int& failed);

private:
    // One element's stretch of a loop: the element itself when whole, else a new one made for it.
    struct Run {
        int edge;
        double from, to;
        Point3 start, end;
        bool whole;
        std::unique_ptr<PathElement> made;
    };

    void findPairs();
    void takeEdges(int index);
    void findContacts();
    bool touch(int a, int b);
    void addCut(int edge, const Curve& curve, const Point3& p, bool exact, int with);
    void cutEdges();
    void listTouches();
    void listContacts();
    void judgePairs();
    void judge(const Pair& pair, int i, int j, Tally& tally);
    Side sideOf(int piece, int j);
    bool onRightOfContour(int edge, const Point3& nearest, const Point3& p);
    int find(int i);
    void group();
    bool kept(int piece, int i, int root);
    bool assemble(const std::vector<int>& group, std::vector<Island*>& out);
    bool chain(const std::vector<int>& keep, std::vector<std::vector<int>>& loops);
    std::vector<Run> runsOf(const std::vector<int>& loop) const;
    double areaOf(std::vector<Run>& runs, double& length) const;
    Island* outline(std::vector<Run>& runs, int32_t kind);
    PathElement* take(Run& run);
    Stretch stretchOf(int piece) const;
    // The members whose contours meet the piece's contour where it starts; none inside an element's run.
    const int* metAtStart(int piece, int& count) const;
    bool metAtEnd(int piece) const;
    int nextPiece(int piece) const;
    int nextEdge(int edge) const;
    int previousEdge(int edge) const;
    bool isCircle(int edge) const { return element[size_t(edge)]->kind == KindCircle; }
    int pieceCount(int edge) const { return pieceStart[size_t(edge) + 1] - pieceStart[size_t(edge)]; }

    double tol;
    double join;
    std::vector<Member> members;
    // The contour elements of the islands that take part, by number, in parallel lists: a large part has
    // tens of thousands, and each list stays small.
    std::vector<PathElement*> element;      // the islands'; not owned
    std::vector<IslandPath*> pathOf;        // not owned
    std::vector<int> slotOf;                // the element's place in its path
    std::vector<int> memberOf;
    std::vector<int> markerFirst, markerCount;   // the notches and marks that stand before it
    std::vector<char> markersPlaced;
    std::vector<int> cutStart;              // where its cuts begin in cuts; one more at the end
    std::vector<int> pieceStart;            // where its pieces begin in pieces; one more at the end
    std::vector<std::pair<PathElement*, const IslandPath*>> markers;   // not owned
    std::vector<FoundCut> found;
    std::vector<Cut> cuts;
    std::vector<int> cutWith;
    std::vector<Piece> pieces;
    std::vector<Touch> touches;
    std::vector<int> touchStart;      // per element, where the members touching its start begin in touchMembers
    std::vector<int> touchMembers;
    std::vector<Pair> pairs;
    std::unordered_map<long long, int> pairIndex;
    std::vector<std::pair<int, int>> meets;
    std::vector<std::pair<int, int>> holds;   // a member, and a member it lies wholly inside
    // By member and other member: the member's pieces, in contour order, that start where the other's
    // contour meets it.
    std::unordered_map<long long, std::vector<int>> contacts;
    std::vector<SideMark> marks;      // by piece once judged
    std::vector<int> marksOf;         // per piece, where its marks begin; one more at the end
    std::vector<std::unique_ptr<BoxTree>> trees;   // per member taking part, of its elements' boxes
};

UnionWork::UnionWork(std::vector<Member> surveyed)
    : tol(UnitTolerance()), join(GeometryTolerance()), members(std::move(surveyed))
{
    for (size_t i = 0; i < members.size(); ++i)
        members[i].parent = int(i);
    findPairs();
    if (pairs.empty())
        return;
    size_t count = 0;
    for (const Member& m : members)
        count += m.takesPart ? size_t(m.edgeCount) : 0;
    for (auto* list : {&slotOf, &memberOf, &markerFirst, &markerCount})
        list->reserve(count);
    element.reserve(count);
    pathOf.reserve(count);
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].takesPart)
            takeEdges(int(i));
    markersPlaced.assign(element.size(), 0);
    findContacts();
    cutEdges();
    listTouches();
    listContacts();
    judgePairs();
    group();
}

// Islands whose boxes meet, of one kind, named by a tree of their boxes.
void UnionWork::findPairs()
{
    std::vector<int> fitting;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].fits)
            fitting.push_back(int(i));
    if (fitting.size() < 2)
        return;
    auto reach = [&](int k) {
        Extent box(members[size_t(fitting[size_t(k)])].box);
        return box.inflate(tol);
    };
    BoxTree(int(fitting.size()), reach).pairs([&](int x, int y) {
        Member& a = members[size_t(fitting[size_t(x)])];
        Member& b = members[size_t(fitting[size_t(y)])];
        if (a.island->kind != b.island->kind || !reach(x).intersects(b.box))
            return;
        Pair pair{std::min(fitting[size_t(x)], fitting[size_t(y)]), std::max(fitting[size_t(x)], fitting[size_t(y)]), false};
        pairIndex[(long long)pair.a * (long long)members.size() + pair.b] = int(pairs.size());
        pairs.push_back(pair);
        a.takesPart = b.takesPart = true;
    });
}

void UnionWork::takeEdges(int index)
{
    Member& member = members[size_t(index)];
    member.firstEdge = int(element.size());
    int firstMarker = int(markers.size());
    ElementIterator it(MaskNoLeads, member.island);
    if (it.isValid()) {
        do {
            PathElement* e = it.element();
            if (e->kind != KindLine && e->kind != KindArc && e->kind != KindCircle) {
                markers.emplace_back(e, it.path());
                continue;
            }
            if (e->isDegenerate())
                continue;
            element.push_back(e);
            pathOf.push_back(it.path());
            slotOf.push_back(it.elementIndex);
            memberOf.push_back(index);
            markerFirst.push_back(firstMarker);
            markerCount.push_back(int(markers.size()) - firstMarker);
            firstMarker = int(markers.size());
        } while (!it.advance());
    }
    // Markers after the last element stand before the first, round the closed contour: the first element's
    // own markers are listed again behind them, so that one run holds both in order.
    size_t first = size_t(member.firstEdge);
    if (int(markers.size()) > firstMarker) {
        for (int m = markerFirst[first]; m < markerFirst[first] + markerCount[first]; ++m) {
            auto again = markers[size_t(m)];
            markers.push_back(again);
        }
        markerFirst[first] = firstMarker;
        markerCount[first] = int(markers.size()) - firstMarker;
    }
    member.edgeCount = int(element.size()) - member.firstEdge;
}

int UnionWork::nextEdge(int edge) const
{
    const Member& m = members[size_t(memberOf[size_t(edge)])];
    return m.firstEdge + (edge - m.firstEdge + 1) % m.edgeCount;
}

int UnionWork::previousEdge(int edge) const
{
    const Member& m = members[size_t(memberOf[size_t(edge)])];
    return m.firstEdge + (edge - m.firstEdge + m.edgeCount - 1) % m.edgeCount;
}

// Each pair of islands whose boxes meet: their trees walked against each other name the elements that may
// meet.
void UnionWork::findContacts()
{
    trees.resize(members.size());
    for (const Member& m : members)
        if (m.takesPart)
            trees[size_t(&m - members.data())] = std::make_unique<BoxTree>(m.edgeCount, [&](int k) {
                Extent box(element[size_t(m.firstEdge + k)]->extent);
                return box.inflate(tol / 2);
            });
    for (Pair& pair : pairs) {
        const Member& a = members[size_t(pair.a)];
        const Member& b = members[size_t(pair.b)];
        BoxTree::pairs(*trees[size_t(pair.a)], *trees[size_t(pair.b)], [&](int x, int y) {
            int ea = a.firstEdge + x, eb = b.firstEdge + y;
            Extent reach(element[size_t(ea)]->extent);
            if (reach.inflate(tol).intersects(element[size_t(eb)]->extent) && touch(ea, eb))
                pair.contact = true;
        });
    }
}

// Cuts both elements where they meet: at their crossings, and where an end of one lies on the other (the
// end itself, so that a corner on a neighbour's edge stays the corner).
bool UnionWork::touch(int a, int b)
{
    Curve ca = CurveOf(element[size_t(a)]), cb = CurveOf(element[size_t(b)]);
    int ma = memberOf[size_t(a)], mb = memberOf[size_t(b)];
    bool touched = false;
    Point3 points[2];
    int n = element[size_t(a)]->intersect(*element[size_t(b)], &points[0], &points[1], 1);
    for (int k = 0; k < n && k < 2; ++k) {
        addCut(a, ca, points[k], false, mb);
        addCut(b, cb, points[k], false, ma);
        touched = true;
    }
    auto endsOn = [&](int from, const Curve& c, int member, int onto, const Curve& ontoCurve, int ontoMember) {
        if (c.isCircle())
            return;
        for (int end = 0; end < 2; ++end) {
            const Point3& p = end ? c.b : c.a;
            if (Gap(element[size_t(onto)]->closestPoint(p), p) <= tol) {
                addCut(onto, ontoCurve, p, true, member);
                touches.push_back({from, end == 1, ontoMember});
                touched = true;
            }
        }
    };
    endsOn(a, ca, ma, b, cb, mb);
    endsOn(b, cb, mb, a, ca, ma);
    return touched;
}

void UnionWork::addCut(int edge, const Curve& curve, const Point3& p, bool exact, int with)
{
    double along = curve.measureOf(p);
    if (!curve.isCircle()) {
        // At an end the element needs no cut, but the contact is kept there.
        bool atStart = Gap(p, curve.a) <= tol || along <= 0;
        if (atStart || Gap(p, curve.b) <= tol || along >= curve.full) {
            touches.push_back({edge, !atStart, with});
            return;
        }
    }
    found.push_back({edge, with, along, Point3(p.x, p.y), exact});
}

// Each element into pieces between its cuts; cuts closer than the tolerance are one.
void UnionWork::cutEdges()
{
    std::sort(found.begin(), found.end(), [](const FoundCut& x, const FoundCut& y) {
        return x.edge != y.edge ? x.edge < y.edge : x.along < y.along;
    });
    cutStart.assign(element.size() + 1, 0);
    pieceStart.assign(element.size() + 1, 0);
    cuts.reserve(found.size());
    cutWith.reserve(found.size());
    // The members of one cut stand together in cutWith: the cut being folded is always the last, except a
    // circle's first, which takes the cuts round its start only after all others.
    auto meets = [&](const Cut& cut, int member) {
        for (int k = cut.withFirst; k < cut.withFirst + cut.withCount; ++k)
            if (cutWith[size_t(k)] == member)
                return true;
        return false;
    };
    size_t next = 0;
    for (size_t e = 0; e < element.size(); ++e) {
        size_t first = cuts.size();
        size_t end = next;
        while (end < found.size() && found[end].edge == int(e))
            ++end;
        bool circle = isCircle(int(e));
        // A circle's cuts close to its start, found after its first cut, join the first one.
        size_t wrapFrom = end;
        if (circle)
            while (wrapFrom > next + 1 && Gap(found[wrapFrom - 1].point, found[next].point) <= tol)
                --wrapFrom;
        for (size_t k = next; k < wrapFrom; ++k) {
            const FoundCut& c = found[k];
            if (cuts.size() > first && Gap(cuts.back().point, c.point) <= tol) {
                Cut& into = cuts.back();
                if (c.exact && !into.exact) {
                    into.along = c.along;
                    into.point = c.point;
                    into.exact = true;
                }
                if (!meets(into, c.with)) {
                    cutWith.push_back(c.with);
                    ++into.withCount;
                }
                continue;
            }
            cuts.push_back({c.along, c.point, c.exact, int(cutWith.size()), 1});
            cutWith.push_back(c.with);
        }
        if (wrapFrom < end) {
            Cut& into = cuts[first];
            std::vector<int> with(cutWith.begin() + into.withFirst, cutWith.begin() + into.withFirst + into.withCount);
            for (size_t k = wrapFrom; k < end; ++k) {
                AddOnce(with, found[k].with);
                if (found[k].exact && !into.exact) {
                    into.along = found[k].along;
                    into.point = found[k].point;
                    into.exact = true;
                }
            }
            into.withFirst = int(cutWith.size());
            into.withCount = int(with.size());
            cutWith.insert(cutWith.end(), with.begin(), with.end());
        }
        next = end;
        size_t n = cuts.size() - first;
        cutStart[e + 1] = int(cuts.size());
        pieceStart[e + 1] = pieceStart[e] + int(circle ? std::max<size_t>(n, 1) : n + 1);
    }
    std::vector<FoundCut>().swap(found);
    pieces.reserve(size_t(pieceStart.back()));
    for (size_t e = 0; e < element.size(); ++e)
        for (int k = 0; k < pieceCount(int(e)); ++k)
            pieces.push_back({int(e), k});
}

Stretch UnionWork::stretchOf(int piece) const
{
    const Piece& p = pieces[size_t(piece)];
    const Cut* cut = cuts.data() + cutStart[size_t(p.edge)];
    size_t n = size_t(cutStart[size_t(p.edge) + 1] - cutStart[size_t(p.edge)]), k = size_t(p.k);
    Curve c = CurveOf(element[size_t(p.edge)]);
    if (c.isCircle()) {
        if (n <= 1)
            return {0, 360, c.a, c.a, true};
        const Cut& next = cut[(k + 1) % n];
        return {cut[k].along, k + 1 < n ? next.along : next.along + 360, cut[k].point, next.point, false};
    }
    return {k == 0 ? 0 : cut[k - 1].along, k < n ? cut[k].along : c.full, k == 0 ? c.a : cut[k - 1].point,
            k < n ? cut[k].point : c.b, n == 0};
}

const int* UnionWork::metAtStart(int piece, int& count) const
{
    const Piece& p = pieces[size_t(piece)];
    int n = cutStart[size_t(p.edge) + 1] - cutStart[size_t(p.edge)];
    count = 0;
    if (isCircle(p.edge)) {
        if (n <= 1)
            return nullptr;
    } else if (p.k == 0) {
        count = touchStart[size_t(p.edge) + 1] - touchStart[size_t(p.edge)];
        return touchMembers.data() + touchStart[size_t(p.edge)];
    }
    const Cut& cut = cuts[size_t(cutStart[size_t(p.edge)] + (isCircle(p.edge) ? p.k : p.k - 1))];
    count = cut.withCount;
    return cutWith.data() + cut.withFirst;
}

bool UnionWork::metAtEnd(int piece) const
{
    int count = 0;
    metAtStart(nextPiece(piece), count);
    return count > 0;
}

int UnionWork::nextPiece(int piece) const
{
    const Member& m = members[size_t(memberOf[size_t(pieces[size_t(piece)].edge)])];
    return m.firstPiece + (piece - m.firstPiece + 1) % m.pieceCount;
}

// The members each element's start lies on: its own start's touches and the end's of the one before, by
// element.
void UnionWork::listTouches()
{
    for (Member& m : members) {
        if (!m.takesPart)
            continue;
        m.firstPiece = pieceStart[size_t(m.firstEdge)];
        m.pieceCount = pieceStart[size_t(m.firstEdge + m.edgeCount)] - m.firstPiece;
    }
    for (Touch& t : touches)
        if (t.atEnd) {
            t.edge = nextEdge(t.edge);
            t.atEnd = false;
        }
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return x.edge != y.edge ? x.edge < y.edge : x.member < y.member; });
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const Touch& x, const Touch& y) { return x.edge == y.edge && x.member == y.member; }),
                  touches.end());
    touchStart.assign(element.size() + 1, 0);
    for (const Touch& t : touches)
        ++touchStart[size_t(t.edge) + 1];
    for (size_t e = 1; e < touchStart.size(); ++e)
        touchStart[e] += touchStart[e - 1];
    touchMembers.resize(touches.size());
    for (size_t k = 0; k < touches.size(); ++k)
        touchMembers[k] = touches[k].member;
    std::vector<Touch>().swap(touches);
}

void UnionWork::listContacts()
{
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (!m.takesPart)
            continue;
        for (int p = m.firstPiece; p < m.firstPiece + m.pieceCount; ++p) {
            int count = 0;
            const int* with = metAtStart(p, count);
            for (int k = 0; k < count; ++k) {
                std::vector<int>& list = contacts[(long long)i * (long long)members.size() + with[k]];
                if (list.empty() || list.back() != p)
                    list.push_back(p);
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
        bool same = a[Side::Along] == a.total() && b[Side::Along] == b.total();
        bool aInB = !same && a[Side::Outside] == 0 && a[Side::Against] == 0;
        bool bInA = !same && b[Side::Outside] == 0 && b[Side::Against] == 0;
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
            holds.emplace_back(pair.a, pair.b);
        } else if (bInA) {
            holds.emplace_back(pair.b, pair.a);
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
        tally.count[int(side)] += count;
        if (side == Side::Outside)
            return;
        for (int k = 0; k < count; ++k)
            marks.push_back({m.firstPiece + (from - m.firstPiece + k) % m.pieceCount, j, side});
    };
    auto listed = contacts.find((long long)i * (long long)members.size() + j);
    if (!pair.contact || listed == contacts.end()) {
        Extent reach(members[size_t(j)].box);
        reach.inflate(tol);
        bool within = reach.minX() <= m.box.minX() && reach.minY() <= m.box.minY() && m.box.maxX() <= reach.maxX() &&
                      m.box.maxY() <= reach.maxY();
        mark(m.firstPiece, m.pieceCount, within ? sideOf(m.firstPiece, j) : Side::Outside);
        return;
    }
    const std::vector<int>& starts = listed->second;
    for (size_t k = 0; k < starts.size(); ++k) {
        int end = k + 1 < starts.size() ? starts[k + 1] : starts[0] + m.pieceCount;
        mark(starts[k], end - starts[k], sideOf(starts[k], j));
    }
}

Side UnionWork::sideOf(int piece, int j)
{
    const Member& other = members[size_t(j)];
    Extent reach(other.box);
    reach.inflate(tol);
    Stretch s = stretchOf(piece);
    Curve c = CurveOf(element[size_t(pieces[size_t(piece)].edge)]);
    Point3 middle = c.isLine() ? Point3((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2) : c.pointAt((s.from + s.to) / 2);
    if (!reach.contains(middle))
        return Side::Outside;

    // The nearest element of the other contour.
    double distance = std::numeric_limits<double>::infinity();
    int k = trees[size_t(j)]->nearest(middle, [&](int id) {
        return Gap(element[size_t(other.firstEdge + id)]->closestPoint(middle), middle);
    }, distance);
    int best = k < 0 ? -1 : other.firstEdge + k;
    Point3 nearest = best < 0 ? Point3() : element[size_t(best)]->closestPoint(middle);
    if (best < 0)
        return Side::Outside;
    if (distance <= tol) {
        Curve near = CurveOf(element[size_t(best)]);
        double cosine = std::cos(c.directionAt((s.from + s.to) / 2) - near.directionAt(near.measureOf(nearest)));
        if (std::fabs(cosine) > 0.5)
            return cosine > 0 ? Side::Along : Side::Against;
    }
    return onRightOfContour(best, nearest, middle) == (other.hand > 0) ? Side::Inside : Side::Outside;
}

// The point lies right of the contour whose nearest place to it is on the element: the element decides,
// unless that place is a corner; then both elements there do, the point lying right of a corner that turns
// right when it lies right of both, of one that turns left when it lies right of either.
bool UnionWork::onRightOfContour(int edge, const Point3& nearest, const Point3& p)
{
    Curve e = CurveOf(element[size_t(edge)]);
    if (e.isCircle())
        return e.hasOnRight(p);
    bool atStart = Gap(nearest, e.a) <= 1e-9, atEnd = Gap(nearest, e.b) <= 1e-9;
    if (!atStart && !atEnd)
        return e.hasOnRight(p);
    Curve in = atEnd ? e : CurveOf(element[size_t(previousEdge(edge))]);
    Curve out = atEnd ? CurveOf(element[size_t(nextEdge(edge))]) : e;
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
    for (auto [inner, holder] : holds)
        if (members[size_t(holder)].duplicateOf < 0)
            ++members[size_t(inner)].depth;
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

// The group's outlines into out, or false with nothing made. Every loop is laid out and measured before
// any element is made: the elements a loop takes whole are moved out of the group's islands, which is
// sound only once the union is sure to replace them.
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
    std::sort(keep.begin(), keep.end());
    std::vector<std::vector<int>> loops;
    if (keep.empty() || !chain(keep, loops))
        return false;
    const Member& first = members[size_t(group.front())];
    int32_t kind = first.island->kind;
    struct Laid {
        std::vector<Run> runs;
        int32_t kind;
    };
    std::vector<Laid> laid;
    bool outer = false;
    for (const std::vector<int>& loop : loops) {
        std::vector<Run> runs = runsOf(loop);
        double length = 0;
        double area = areaOf(runs, length);
        // A loop thinner than the tolerance cannot be cut: what is left of a stretch two contours nearly share.
        if (!(std::fabs(area) > tol * length))
            continue;
        // The union's outer boundary runs as its islands ran; a loop round a hole it closes in runs the
        // other way.
        bool boundary = (area > 0) == (first.hand > 0);
        outer = outer || boundary;
        laid.push_back({std::move(runs), boundary ? kind : kind == IslandOuter ? IslandInner : IslandOuter});
    }
    // Without an outer boundary the pieces said nothing sound: the islands stay as they were.
    if (!outer)
        return false;
    for (Laid& loop : laid)
        out.push_back(outline(loop.runs, loop.kind));
    std::stable_sort(out.begin(), out.end(),
                     [](Island* a, Island* b) { return std::fabs(a->signedArea()) > std::fabs(b->signedArea()); });
    return true;
}

// The kept pieces (ascending) into closed loops. Along its own contour a piece goes on with the next
// piece; where contours meet, the pieces arriving and leaving there are joined at a node: each arriving
// piece goes on with the first leaving piece counter-clockwise from where it came, so that loops touch
// there without crossing, and a loop that passes a node twice is then split there, so a hole that touches
// the outline, or two shapes touching at a corner, come out as loops of their own. Pieces are numbered by
// their place in keep.
bool UnionWork::chain(const std::vector<int>& keep, std::vector<std::vector<int>>& loops)
{
    size_t n = keep.size();
    auto local = [&](int piece) {
        auto at = std::lower_bound(keep.begin(), keep.end(), piece);
        return at != keep.end() && *at == piece ? int(at - keep.begin()) : -1;
    };
    // Nodes join within the unit tolerance, so that no corner of the union is lost; an element's end meets
    // the next element's start wherever it stands, as the island's own closure allows.
    std::vector<int> next(n, -1);
    std::vector<NodeRequest> requests;
    for (size_t k = 0; k < n; ++k) {
        int p = keep[k];
        int met = 0;
        metAtStart(p, met);
        Stretch s = stretchOf(p);
        if (met > 0)
            requests.push_back({s.start.x, s.start.y, int(2 * k)});
        if (!metAtEnd(p)) {
            next[k] = local(nextPiece(p));
            if (next[k] < 0)
                return false;
            continue;
        }
        int edge = pieces[size_t(p)].edge;
        bool atEnd = !isCircle(edge) && s.to >= CurveOf(element[size_t(edge)]).full;
        Point3 end = atEnd ? CurveOf(element[size_t(nextEdge(edge))]).a : s.end;
        requests.push_back({end.x, end.y, int(2 * k + 1)});
    }
    std::vector<int> nodeOfSlot(2 * n, -1);
    size_t count = size_t(NumberNodes(requests, tol, nodeOfSlot));
    std::vector<NodeRequest>().swap(requests);
    auto startNode = [&](size_t k) { return nodeOfSlot[2 * k]; };
    auto endNode = [&](size_t k) { return nodeOfSlot[2 * k + 1]; };
    std::vector<bool> alone(n, false);
    for (size_t k = 0; k < n; ++k) {
        if (endNode(k) < 0 || startNode(k) != endNode(k))
            continue;
        // Closes on itself: a loop alone, unless it is too short to be anything.
        alone[k] = true;
        Stretch s = stretchOf(keep[k]);
        if (s.whole || CurveOf(element[size_t(pieces[size_t(keep[k])].edge)]).lengthOf(s.from, s.to) > join)
            loops.push_back({keep[k]});
    }
    // Leaving and arriving pieces by node, each list counted first.
    std::vector<int> outStart(count + 1, 0), inStart(count + 1, 0);
    for (size_t k = 0; k < n; ++k) {
        if (alone[k])
            continue;
        if (startNode(k) >= 0)
            ++outStart[size_t(startNode(k)) + 1];
        if (endNode(k) >= 0)
            ++inStart[size_t(endNode(k)) + 1];
    }
    for (size_t v = 1; v <= count; ++v) {
        outStart[v] += outStart[v - 1];
        inStart[v] += inStart[v - 1];
    }
    std::vector<int> outs(size_t(outStart[count])), ins(size_t(inStart[count]));
    {
        std::vector<int> outFill(outStart.begin(), outStart.end() - 1), inFill(inStart.begin(), inStart.end() - 1);
        for (size_t k = 0; k < n; ++k) {
            if (alone[k])
                continue;
            if (startNode(k) >= 0)
                outs[size_t(outFill[size_t(startNode(k))]++)] = int(k);
            if (endNode(k) >= 0)
                ins[size_t(inFill[size_t(endNode(k))]++)] = int(k);
        }
    }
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
            int arriving = keep[size_t(ins[size_t(a)])];
            Stretch in = stretchOf(arriving);
            double back = CurveOf(element[size_t(pieces[size_t(arriving)].edge)]).directionAt(in.to) + Pi;
            for (int b = o0; b < o1; ++b) {
                int leaving = keep[size_t(outs[size_t(b)])];
                Stretch out = stretchOf(leaving);
                double turn = std::remainder(
                    CurveOf(element[size_t(pieces[size_t(leaving)].edge)]).directionAt(out.from) - back, 2 * Pi);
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
        if (alone[k] || visited[k])
            continue;
        std::vector<int> loop;
        int q = int(k);
        do {
            if (visited[size_t(q)] || next[size_t(q)] < 0 || alone[size_t(q)])
                return false;
            visited[size_t(q)] = true;
            int node = startNode(size_t(q));
            if (node >= 0 && placeOf[size_t(node)] >= 0) {
                size_t from = size_t(placeOf[size_t(node)]);
                std::vector<int> inner;
                for (size_t m = from; m < loop.size(); ++m) {
                    if (startNode(size_t(loop[m])) >= 0)
                        placeOf[size_t(startNode(size_t(loop[m])))] = -1;
                    inner.push_back(keep[size_t(loop[m])]);
                }
                loops.push_back(std::move(inner));
                loop.resize(from);
            }
            if (node >= 0)
                placeOf[size_t(node)] = int(loop.size());
            loop.push_back(q);
            q = next[size_t(q)];
        } while (q != int(k));
        std::vector<int> last;
        for (int m : loop) {
            if (startNode(size_t(m)) >= 0)
                placeOf[size_t(startNode(size_t(m)))] = -1;
            last.push_back(keep[size_t(m)]);
        }
        loops.push_back(std::move(last));
    }
    return true;
}

// The loop's pieces as runs along their elements, starting where one element's stretch ends so that no
// stretch is split round the loop's start.
std::vector<UnionWork::Run> UnionWork::runsOf(const std::vector<int>& loop) const
{
    size_t n = loop.size();
    auto follows = [&](int p, int q) {
        const Piece& a = pieces[size_t(p)];
        const Piece& b = pieces[size_t(q)];
        if (a.edge != b.edge)
            return false;
        int count = pieceCount(a.edge);
        return b.k == a.k + 1 || (isCircle(a.edge) && count > 1 && a.k == count - 1 && b.k == 0);
    };
    size_t first = 0;
    for (size_t k = 0; k < n; ++k)
        if (!follows(loop[(k + n - 1) % n], loop[k])) {
            first = k;
            break;
        }
    std::vector<Run> runs;
    for (size_t k = 0; k < n;) {
        int head = loop[(first + k) % n];
        size_t last = k;
        while (last + 1 < n && follows(loop[(first + last) % n], loop[(first + last + 1) % n]))
            ++last;
        Stretch from = stretchOf(head), to = stretchOf(loop[(first + last) % n]);
        int edge = pieces[size_t(head)].edge;
        double end = to.to < from.from ? to.to + 360 : to.to;   // a circle's stretch round its start
        double full = CurveOf(element[size_t(edge)]).full;
        bool whole = isCircle(edge) ? end - from.from >= 360 - 1e-9 : from.from <= 0 && end >= full;
        runs.push_back({edge, from.from, end, from.start, to.end, whole, nullptr});
        k = last + 1;
    }
    return runs;
}

// The signed area the runs enclose (clockwise positive, as the island counts it) and their length; the
// elements of the runs that are not whole are made here.
double UnionWork::areaOf(std::vector<Run>& runs, double& length) const
{
    double area = 0;
    length = 0;
    for (Run& run : runs) {
        PathElement* e = element[size_t(run.edge)];
        if (!run.whole) {
            run.made.reset(StretchElement(e, run.from, run.to, run.start, run.end));
            e = run.made.get();
        }
        area += e->areaTerm();
        length += e->length();
    }
    return area;
}

PathElement* UnionWork::take(Run& run)
{
    if (!run.whole)
        return run.made.release();
    // Taken whole from its island, which the union deletes.
    pathOf[size_t(run.edge)]->elements.at(slotOf[size_t(run.edge)]) = nullptr;
    return element[size_t(run.edge)];
}

Island* UnionWork::outline(std::vector<Run>& runs, int32_t kind)
{
    auto* island = new Island(kind);
    ContourCopier copier;
    for (Run& run : runs) {
        size_t e = size_t(run.edge);
        if (!markersPlaced[e] && (run.from <= 0 || isCircle(run.edge))) {
            for (int m = markerFirst[e]; m < markerFirst[e] + markerCount[e]; ++m)
                copier.append(*island, *markers[size_t(m)].second, markers[size_t(m)].first->clone());
            markersPlaced[e] = 1;
        }
        copier.append(*island, *pathOf[e], take(run));
    }
    island->purgeEmptyPaths(true);
    island->invalidate(true);
    island->closureState = 0;
    island->orient();
    island->invalidate(true);
    island->signedArea();
    return island;
}

} // namespace

IslandUnion::IslandUnion(Part& part)
{
    DynPtrArray<Island> open(false);
    std::vector<Member> closed;
    closed.reserve(size_t(part.islandCount()));
    double join = GeometryTolerance();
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
        // Surveyed while its elements are at hand.
        Member& m = closed.emplace_back();
        m.island = island;
        Survey(m, join);
    }
    while (part.islandCount() > 0)
        part.islands.removeAt(-1, false);
    // Largest first, by the areas the survey kept: the members themselves are large to move about.
    std::vector<int> order(closed.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = int(k);
    std::stable_sort(order.begin(), order.end(), [&closed](int a, int b) {
        return std::fabs(closed[size_t(a)].area) > std::fabs(closed[size_t(b)].area);
    });
    // Into that order in place, cycle by cycle: slot k takes the member from order[k].
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] < 0)
            continue;
        size_t at = k;
        Member held = std::move(closed[k]);
        while (size_t(order[at]) != k) {
            size_t from = size_t(order[at]);
            closed[at] = std::move(closed[from]);
            order[at] = -1;
            at = from;
        }
        closed[at] = std::move(held);
        order[at] = -1;
    }

    UnionWork work(std::move(closed));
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
