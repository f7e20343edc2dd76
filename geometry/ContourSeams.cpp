// Seam allowances on island edges: an edge joined to another part by a seam needs the seam's allowance
// raised on it, tapered at its ends so the corners of the part stay clean. Edges made by slicing a part or
// drawn in the part editor carry a seam whose allowance is still pending; each is raised once.
//
// Two methods: the built-in notches 32000 and 32002 raise the edge with straight tapers (the simple method);
// any other notch places the notch record's profile at both ends of the raised edge (the general method).

#include "geometry/ArcElement.h"
#include "geometry/ContourWork.h"
#include "geometry/NotchRecord.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The built-in notches that choose the simple method.
constexpr int SimpleNotchA = 32000;
constexpr int SimpleNotchB = 32002;
// Profiles narrower than this are no profile.
constexpr double NoProfile = 0.0001;
// The share of the chord between a seam edge's ends that a taper may take.
constexpr double TaperShareOfChord = 5.0 / 11.0;
// The walk over the elements of a path's end gives up after this many.
constexpr int EndElements = 12;

struct SeamNotchSetting {
    int notch = 0;
    double angleSide1 = 90;
    double angleSide0 = 90;
    double angleFor(int side) const { return side == 1 ? angleSide1 : angleSide0; }
};

bool NotchSettingOf(const IslandPath& path, SeamNotchSetting& out)
{
    auto read = TheGeometryHooks().seamNotchSetting;
    const Seam* seam = path.isSeamTag() ? path.seamRecord() : nullptr;
    return seam && read && read(*seam, out.notch, out.angleSide1, out.angleSide0);
}

// Lengthens (or with a negative distance shortens) an end element as its chord would be: a line along
// itself, an arc trimmed to the point its chord's extension reaches.
void ExtendAlongChord(PathElement* e, double distance, int atEnd)
{
    if (!e || distance == 0)
        return;
    if (e->kind == KindLine) {
        ExtendLineElement(e, distance, atEnd);
        return;
    }
    const Point3 s = e->startPoint(), t = e->endPoint();
    const double chord = Distance(s, t, 0);
    if (!(chord > 0))
        return;
    const Point3 along((t.x - s.x) / chord, (t.y - s.y) / chord);
    if (atEnd)
        e->trimEnd(t.plus(along.times(distance)));
    else
        e->trimStart(s.minus(along.times(distance)));
}

// Directions within this many degrees at a joint are a curve's, not a corner's.
constexpr double TangentTurn = 5;

bool NearlyTangent(PathElement& before, PathElement& after)
{
    const double turn = std::min(DeltaAngle(before.endAngle(), after.startAngle(), true),
                                 DeltaAngle(before.endAngle(), after.startAngle(), false));
    return turn < TangentTurn;
}

// Raised apart, two neighbours of a seam edge that meet at a concave corner, or at a joint drawn a hair off
// tangent, cross each other: each is trimmed where they cross, nearest the joint, so the raised edge does
// not run back over itself. Neighbours the raise moved apart keep their gap for the gap closing.
void TrimCrossingNeighbours(IslandPath& path, int firstIndex, int lastIndex)
{
    PathElement* before = nullptr;
    for (int i = firstIndex; i <= lastIndex; ++i) {
        PathElement* e = path.elements.at(i);
        if (!HasLength(e) || e->kind == KindCircle)
            continue;
        const double gap = before ? Distance(before->endPoint(), e->startPoint(), 0) : 0;
        if (before && !SamePlace(before->endPoint(), e->startPoint())) {
            Point3 p1 = NoPoint(), p2 = NoPoint();
            const int found = before->intersect(*e, &p1, &p2, 1);
            if (found > 1 && !IsNoPoint(p2))
                NearerPointFirst(p1, p2, before->endPoint(), e->startPoint());
            if (found > 0 && !IsNoPoint(p1)) {
                const Point3 p = Point3::fromPoint2(p1);
                std::unique_ptr<PathElement> a(before->clone()), b(e->clone());
                if (a->trimEnd(p) && b->trimStart(p) && HasLength(a.get()) && HasLength(b.get())) {
                    before->trimEnd(p);
                    e->trimStart(p);
                }
            }
        } else if (before && gap > 0 && NearlyTangent(*before, *e)) {
            // The chords of a curve raised one by one open hair gaps between them, within the tolerance
            // here but not for a drawing read elsewhere: they meet again where their lines cross.
            Point3 p;
            double change1 = 0, change2 = 0;
            if (BestCornerIntersection(p, change1, change2, *before, *e) && change1 <= 2 * gap && change2 <= 2 * gap) {
                before->trimEnd(p);
                e->trimStart(p);
            }
        }
        before = e;
    }
}

// The largest allowance still pending on a seam edge of the island; 0 when none raises an edge.
double LargestSeamAllowance(const Island& island)
{
    double largest = 0;
    for (IslandPath* path : island.paths)
        if (path && !IsLeadPath(path) && path->isSeamTag())
            largest = std::max(largest, IslandOffset::pathAllowance(*path));
    return largest;
}

// A raised strip that reaches over a short neighbouring edge (a tab beside a concave corner, the lap at a
// cone's apex, a corner notch narrower than the strip) crosses the contour a few elements on: what lies
// between the crossing elements is a loop inside the part, so it goes and the two meet where they cross.
// Only loops of a few elements and no longer than a few allowances count; anything larger is left alone.
void CutAwayStripLoops(Island& island, double allowance)
{
    constexpr int Reach = 8;
    const double limit = 8 * allowance;
    if (!(limit > 0))
        return;
    std::vector<PathElement*> walk;
    std::vector<IslandPath*> paths;
    ElementIterator it(MaskContour, &island);
    for (int n = it.isValid() ? it.count() : 0; n > 0; --n, it.advance())
        if (it.path() && HasLength(it.element()) && it.element()->kind != KindCircle &&
            !MarkedForRemoval(it.element())) {
            walk.push_back(it.element());
            paths.push_back(it.path());
        }
    const int n = int(walk.size());
    if (n < 4)
        return;
    std::vector<char> gone(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        PathElement* a = walk[size_t(i)];
        if (gone[size_t(i)])
            continue;
        for (int k = std::min(Reach, n - 2); k >= 2; --k) {
            const int j = (i + k) % n;
            PathElement* b = walk[size_t(j)];
            if (gone[size_t(j)])
                continue;
            // A notch's slit or V is cut on purpose; a loop away from every seam edge is none of this pass's.
            double between = 0;
            bool notched = false, seam = paths[size_t(i)]->isSeamTag() || paths[size_t(j)]->isSeamTag();
            for (int m = 1; m < k; ++m) {
                const size_t at = size_t((i + m) % n);
                between += gone[at] ? 0 : walk[at]->length();
                notched = notched || walk[at]->hasFlag(ElementNotchPiece);
                seam = seam || paths[at]->isSeamTag();
            }
            if (between > limit || notched || !seam)
                continue;
            Point3 p1 = NoPoint(), p2 = NoPoint();
            const int found = a->intersect(*b, &p1, &p2, 1);
            if (found > 1 && !IsNoPoint(p2))
                NearerPointFirst(p1, p2, a->endPoint(), b->startPoint());
            if (found <= 0 || IsNoPoint(p1))
                continue;
            const Point3 p = Point3::fromPoint2(p1);
            if (SamePlace(p, a->endPoint()) && SamePlace(p, b->startPoint()))
                continue;
            if (SamePlace(p, a->startPoint()))
                gone[size_t(i)] = 1;
            else
                a->trimEnd(p);
            if (SamePlace(p, b->endPoint()))
                gone[size_t(j)] = 1;
            else
                b->trimStart(p);
            for (int m = 1; m < k; ++m)
                gone[size_t((i + m) % n)] = 1;
            break;
        }
    }
    bool removed = false;
    for (int i = 0; i < n; ++i) {
        IslandPath* path = paths[size_t(i)];
        const int at = gone[size_t(i)] ? path->elements.indexOf(walk[size_t(i)]) : -1;
        if (at >= 0) {
            delete path->elements.at(at);
            path->elements.at(at) = nullptr;
            removed = true;
        }
    }
    if (removed) {
        island.purgeEmptyPaths(true);
        island.invalidate(true);
    }
}

struct Crossing {
    Point3 point;
    double direction;
    double allowance;
};

class SeamPass {
public:
    explicit SeamPass(IslandOffset& record) : record(record), t(UnitTolerance()) {}

    // The contour elements of the island in walk order with their paths.
    std::vector<PathElement*> pathElements(const IslandPath& path) const
    {
        std::vector<PathElement*> list;
        for (PathElement* e : path.elements)
            if (HasLength(e) && e->kind != KindCircle)
                list.push_back(e);
        return list;
    }
    IslandPath* neighbourPath(int index, int direction) const
    {
        const int n = record.island->pathCount();
        for (int k = 1; k < n; ++k) {
            IslandPath* path = record.island->path(((index + direction * k) % n + n) % n);
            if (path && !IsLeadPath(path) && !pathElements(*path).empty())
                return path;
        }
        return nullptr;
    }

    double cornerRunIn(IslandPath& seamPath, IslandPath* neighbour, double length, bool atStart);
    void offsetSeamPath(int pathIndex, double r1, double r2, double d);
    void splitAtDistance(IslandPath& path, int& index, double x, bool fromStart);
    int dropNotchRun(IslandPath& path, bool forward);
    bool seamTaperCrossings(int pathIndex, double c, Point3& d, double& alpha1, Point3& e, double& alpha2,
                            double& beta1, double& beta2, double u);

    IslandOffset& record;
    double t;
};

double SeamPass::cornerRunIn(IslandPath& seamPath, IslandPath* neighbour, double length, bool atStart)
{
    if (length < 0 || !neighbour)
        return 0;
    std::vector<PathElement*> own = pathElements(seamPath);
    std::vector<PathElement*> other = pathElements(*neighbour);
    if (own.empty() || other.empty())
        return length;
    PathElement* end = atStart ? own.front() : own.back();
    const Point3 endPoint = atStart ? end->startPoint() : end->endPoint();
    const double half = neighbour->length() / 2;
    std::vector<std::pair<Point3, PathElement*>> candidates;
    double walked = 0;
    for (int k = 0, lines = 0; k < int(other.size()) && lines < 5 && walked <= half; ++k) {
        PathElement* e = atStart ? other[other.size() - 1 - k] : other[k];
        walked += e->length();
        if (e->kind != KindLine)
            continue;
        ++lines;
        Point3 p1 = NoPoint(), p2 = NoPoint();
        const int n = end->intersect(*e, &p1, &p2, 0);
        for (const Point3& p : {p1, p2})
            if (n > 0 && !IsNoPoint(p))
                candidates.push_back({Point3::fromPoint2(p), e});
    }
    std::vector<std::pair<Point3, PathElement*>> kept;
    for (const auto& c : candidates) {
        const double away = Distance(c.first, endPoint, 0);
        std::unique_ptr<PathElement> trial(end->clone());
        const bool trims = atStart ? trial->trimStart(c.first) : trial->trimEnd(c.first);
        if (away >= 100 * t && away <= 4 * length && trims)
            kept.push_back(c);
    }
    if (kept.empty())
        return length;
    const double direction = atStart ? end->startAngle() : end->endAngle();
    const double one = DeltaAngle(direction, kept.front().second->startAngle(), true);
    const double two = DeltaAngle(direction, kept.front().second->startAngle(), false);
    const double v = std::min(one, two);
    const double sine = sind(180 - v);
    if (sine > 0.3)
        length /= sine;
    return std::max(length - Distance(endPoint, kept.front().first, 0), 0.0);
}

void SeamPass::splitAtDistance(IslandPath& path, int& index, double x, bool fromStart)
{
    if (std::fabs(x) < t)
        return;
    PathElement* e = path.elements.at(index);
    const double length = e->length();
    const double at = fromStart ? x : length - x;
    if (!(at > t && at < length - t))
        return;
    PathElement* piece = e->pieceAtDistance(at, 1);
    if (!piece)
        return;
    e->setStartPoint(piece->endPoint());
    path.elements.insertAt(piece, index);
    ++index;
}

void SeamPass::offsetSeamPath(int pathIndex, double r1, double r2, double d)
{
    IslandPath& path = *record.island->path(pathIndex);
    const double allowance = IslandOffset::pathAllowance(path);
    std::vector<PathElement*> elements = pathElements(path);
    if (elements.empty())
        return;
    bool splitStart = true;
    if (allowance > 0) {
        double length = 0;
        const int first = std::max(0, int(elements.size()) - EndElements);
        for (int k = first; k < int(elements.size()); ++k)
            length += elements[k]->length();
        if (length < 2 * d + r1 + r2) {
            if (d > length / 2) {
                d = length / 2;
                r2 = 0;
                splitStart = false;
            } else {
                r1 = r2 = (length - 2 * d) / 3;
            }
        }
    }
    // The run-ins at the ends stay where they are; the stretch between them is raised.
    int firstIndex = path.elements.indexOf(elements.front());
    int lastIndex = path.elements.indexOf(elements.back());
    if (splitStart && r1 != 0 && allowance > 0) {
        int at = firstIndex;
        splitAtDistance(path, at, r1, true);
        if (at != firstIndex) {
            firstIndex = at;
            lastIndex += 1;
        }
    }
    if (r2 != 0 && allowance > 0) {
        // The piece before the run-in takes the last element's place.
        int at = lastIndex;
        splitAtDistance(path, at, r2, false);
    }
    PathElement* first = path.elements.at(firstIndex);
    PathElement* last = path.elements.at(lastIndex);
    const Point3 startBefore = first->startPoint(), endBefore = last->endPoint();
    d = std::min(d, TaperShareOfChord * Distance(startBefore, endBefore, 0));
    if (d > t && first->kind == KindLine && last->kind == KindLine) {
        ExtendLineElement(first, -d, 0);
        ExtendLineElement(last, -d, 1);
    }
    for (int i = firstIndex; i <= lastIndex; ++i)
        if (HasLength(path.elements.at(i)))
            path.elements.at(i)->offsetSideways(allowance);
    TrimCrossingNeighbours(path, firstIndex, lastIndex);
    if (allowance > 0) {
        path.elements.insertAt(LineElement::fromPoints(last->endPoint(), endBefore), lastIndex + 1);
        path.elements.insertAt(LineElement::fromPoints(startBefore, first->startPoint()), firstIndex);
        return;
    }
    // Taking material away: the ends run on until they meet what is left of the neighbours.
    ExtendAlongChord(first, 10 * std::fabs(allowance), 0);
    ExtendAlongChord(last, 10 * std::fabs(allowance), 1);
    auto cutAway = [&](PathElement* end, int direction) -> PathElement* {
        IslandPath* neighbour = neighbourPath(pathIndex, direction);
        if (!neighbour || neighbour == &path)
            return nullptr;
        std::vector<PathElement*> list = pathElements(*neighbour);
        const double limit = neighbour->length();
        double marked = 0;
        for (int k = 0; k < int(list.size()); ++k) {
            PathElement* e = direction < 0 ? list[list.size() - 1 - k] : list[k];
            Point3 p1, p2;
            if (end->intersect(*e, &p1, &p2, 1) > 0 || marked + e->length() >= limit)
                return e;
            // Measured first: measuring a line settles its flag word again.
            marked += e->length();
            e->setFlag(ElementZeroLength);
        }
        return nullptr;
    };
    PathElement* before = cutAway(first, -1);
    PathElement* after = cutAway(last, 1);
    JoinElements(before, first);
    JoinElements(last, after);
}

int SeamPass::dropNotchRun(IslandPath& path, bool forward)
{
    ElementIterator at(MaskContour, record.island);
    std::vector<PathElement*> own = pathElements(path);
    if (own.empty() || !at.locateElement(own.front()))
        return 0;
    int dropped = 0;
    for (; dropped < 4; ++dropped) {
        ElementIterator next = forward ? NextOf(at) : PreviousOf(at);
        PathElement* e = next.element();
        if (!e || e == at.element() || !e->hasFlag(ElementNotchPiece))
            break;
        EmptySlot(next);
    }
    if (!dropped)
        return 0;
    ElementIterator neighbour = forward ? NextOf(at) : PreviousOf(at);
    PathElement* mine = at.element();
    PathElement* other = neighbour.element();
    if (!mine || !other || mine == other)
        return dropped;
    Point3 p1 = NoPoint(), p2 = NoPoint();
    const int n = mine->intersect(*other, &p1, &p2, 0);
    if (n <= 0)
        return dropped;
    const Point3 facingMine = forward ? mine->endPoint() : mine->startPoint();
    const Point3 facingOther = forward ? other->startPoint() : other->endPoint();
    if (n > 1)
        NearerPointFirst(p1, p2, facingMine, facingOther);
    if (forward) {
        mine->trimEnd(p1);
        other->trimStart(p1);
    } else {
        mine->trimStart(p1);
        other->trimEnd(p1);
    }
    return dropped;
}

bool SeamPass::seamTaperCrossings(int pathIndex, double c, Point3& d, double& alpha1, Point3& e, double& alpha2,
                                  double& beta1, double& beta2, double u)
{
    IslandPath& path = *record.island->path(pathIndex);
    std::unique_ptr<IslandPath> copy(path.clone());
    copy->offsetPath(-(std::fabs(c) + 0.1 * t), 1);
    std::vector<PathElement*> ends = pathElements(*copy);
    std::vector<PathElement*> own = pathElements(path);
    if (ends.empty() || own.empty())
        return false;
    PathElement* first = ends.front();
    PathElement* last = ends.back();
    const Point3 pathStart = own.front()->startPoint(), pathEnd = own.back()->endPoint();
    const Point3 copyStart = first->startPoint(), copyEnd = last->endPoint();

    std::vector<Crossing> crossings;
    auto record_ = [&](const Point3& p, PathElement* other, IslandPath* otherPath) {
        Point3 here(p.x, p.y, UnitTolerance());
        for (const Crossing& known : crossings)
            if (here.equals(known.point))
                return;
        crossings.push_back({Point3::fromPoint2(p), ElementDirectionAt(other, p), AllowanceWithoutExtra(otherPath)});
    };
    const double reach = u < c ? 0 : 1.5 * (u - c);
    for (int round = 0; round < 5 && crossings.size() < 2; ++round) {
        ExtendAlongChord(first, c, 0);
        ExtendAlongChord(last, c, 1);
        ElementIterator it(MaskContour, record.island);
        for (int n = it.isValid() ? it.count() : 0; n > 0 && crossings.size() < 2; --n, it.advance()) {
            PathElement* other = it.element();
            if (!other || it.path() == &path || other->hasFlag(ElementNotchPiece))
                continue;
            for (PathElement* end : {first, last}) {
                Point3 p1 = NoPoint(), p2 = NoPoint();
                int found = end->intersect(*other, &p1, &p2, 1);
                bool bounded = found > 0;
                if (!bounded)
                    found = end->intersect(*other, &p1, &p2, 0);
                for (int k = 0; k < found && k < 2; ++k) {
                    const Point3 p = k == 0 ? p1 : p2;
                    if (IsNoPoint(p))
                        continue;
                    if (!bounded) {
                        const bool onEnd = Distance(end->closestPoint(p), p, 0) <= 0.1 * t;
                        const bool near = Distance(p, other->startPoint(), 0) < reach ||
                                          Distance(p, other->endPoint(), 0) < reach;
                        if (!onEnd || !near)
                            continue;
                    }
                    record_(p, other, it.path());
                }
            }
        }
    }
    if (crossings.size() < 2)
        return false;
    Crossing start = crossings[0], finish = crossings[1];
    if (Distance(first->startPoint(), finish.point, 0) < Distance(first->startPoint(), start.point, 0))
        std::swap(start, finish);
    alpha1 = VectorAngle(pathStart.y - copyStart.y, pathStart.x - copyStart.x, false, 0.01);
    alpha2 = VectorAngle(pathEnd.y - copyEnd.y, pathEnd.x - copyEnd.x, false, 0.01);
    beta1 = start.direction;
    beta2 = finish.direction;
    auto sweep = [](double a, double b) { return std::min(SweepAngle(a, b, true), SweepAngle(a, b, false)); };
    const double s1 = start.allowance / std::max(std::fabs(cosd(sweep(alpha1, beta1))), 0.3);
    const double s2 = finish.allowance / std::max(std::fabs(cosd(sweep(alpha2, beta2))), 0.3);
    if (first->trimStart(start.point))
        ExtendAlongChord(first, -s1, 0);
    else
        ExtendAlongChord(first, s1, 0);
    if (last->trimEnd(finish.point))
        ExtendAlongChord(last, -s2, 1);
    else
        ExtendAlongChord(last, s2, 1);
    d = first->startPoint();
    e = last->endPoint();
    return true;
}

// The profile of the notch record's side as lines from the origin, its y negated when flipped; the box of
// its points. Without a record the lines stay empty and the box lies at the origin.
Extent MakeNotchProfile(int index, int side, bool flip, std::vector<std::unique_ptr<PathElement>>& lines,
                        double& taperAngle, bool& straight)
{
    lines.clear();
    Extent box{Point3(), Point3()};
    auto recordOf = TheGeometryHooks().notchRecord;
    const NotchRecord* notch = recordOf ? recordOf(index) : nullptr;
    if (!notch)
        return box;
    Point3 at;
    for (int i = 0; i < notch->pointCount(side); ++i) {
        Point3 step = notch->point(i, side);
        if (flip)
            step.y = -step.y;
        const Point3 next = at.plus(step);
        lines.emplace_back(LineElement::fromPoints(at, next));
        box.min.x = std::min(box.min.x, next.x);
        box.min.y = std::min(box.min.y, next.y);
        box.max.x = std::max(box.max.x, next.x);
        box.max.y = std::max(box.max.y, next.y);
        at = next;
    }
    taperAngle = notch->angle(side);
    straight = notch->marksSide(side == 0);
    return box;
}

// Trims the path's elements at one end to the point, from that end inwards: an element that refuses goes.
void TrimPathEnd(IslandPath& path, const Point3& point, bool atStart)
{
    for (int k = 0; k < path.count(); ++k) {
        const int i = atStart ? k : path.count() - 1 - k;
        PathElement* e = path.elements.at(i);
        if (!HasLength(e))
            continue;
        if (atStart ? e->trimStart(point) : e->trimEnd(point))
            return;
        delete e;
        path.elements.at(i) = nullptr;
    }
}

// Where a raised seam edge meets a plain cut at a slant (an opening notched into the edge), the allowance
// strip is notched straight out from where the cut meets the edge: the strip folds at the seam line, where
// the opening is that wide. The line out joins the cut's path, which keeps its tool. Cuts already running
// straight out are left to close the gap along themselves.
void NotchStripStraightOut(SeamPass& pass, int pathIndex, const Point3& startBefore, const Point3& endBefore)
{
    IslandPath& path = *pass.record.island->path(pathIndex);
    const std::vector<PathElement*> own = pass.pathElements(path);
    if (own.empty())
        return;
    const auto plainCut = [&](IslandPath* other) {
        return other && other != &path && !other->isSeamTag() && !other->isConnectorTag() &&
               !pass.pathElements(*other).empty();
    };
    const auto slanted = [](const Point3& from, const Point3& to, double direction) {
        const double out = VectorAngle(to.y - from.y, to.x - from.x, false, 0.01);
        return std::fabs(sind(out - direction)) > 1e-6;
    };
    IslandPath* previous = pass.neighbourPath(pathIndex, -1);
    const Point3 start = own.front()->startPoint();
    if (plainCut(previous) && !SamePlace(startBefore, start) &&
        slanted(startBefore, start, pass.pathElements(*previous).back()->endAngle()))
        previous->append(LineElement::fromPoints(startBefore, start));
    IslandPath* next = pass.neighbourPath(pathIndex, 1);
    const Point3 end = own.back()->endPoint();
    if (plainCut(next) && !SamePlace(end, endBefore) &&
        slanted(end, endBefore, pass.pathElements(*next).front()->startAngle()))
        next->elements.insertAt(LineElement::fromPoints(end, endBefore), 0);
}

} // namespace

int IslandOffset::applySeamAllowances(Island* target)
{
    island = target;
    if (!island || !island->isClosed(true))
        return 0;
    SeamNotchSetting setting;
    bool simple = false;
    for (IslandPath* path : island->paths)
        if (path && path->isSeamTag() && NotchSettingOf(*path, setting)) {
            simple = setting.notch == SimpleNotchA || setting.notch == SimpleNotchB;
            break;
        }
    if (!simple)
        return applySeamNotchProfiles(island);

    SeamPass pass(*this);
    Lead leads(island->lead);
    island->removeLeads();
    const double raised = LargestSeamAllowance(*island);
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path || IsLeadPath(path) || !path->isSeamTag() || pathAllowance(*path) == 0)
            continue;
        IslandPath* previous = pass.neighbourPath(p, -1);
        IslandPath* next = pass.neighbourPath(p, 1);
        double before = previous ? pathAllowance(*previous) : 0;
        double after = next ? pathAllowance(*next) : 0;
        before = pass.cornerRunIn(*path, previous, before, true);
        after = pass.cornerRunIn(*path, next, after, false);
        double taper = 0;
        if (NotchSettingOf(*path, setting)) {
            const double angle = setting.angleFor(path->tagSubIndex());
            if (angle != 90)
                taper = pathAllowance(*path) / tand(angle);
        }
        pass.offsetSeamPath(p, (previous ? SeamLeadLength(*previous) : 0) + before,
                            (next ? SeamLeadLength(*next) : 0) + after, taper);
    }
    CutAwayStripLoops(*island, raised);
    for (IslandPath* path : island->paths)
        if (path)
            path->allowanceFlag = 0;
    island->applyLeads(leads);
    removeFlaggedElements();
    return 0;
}

int IslandOffset::applySeamNotchProfiles(Island* target)
{
    setAllowanceMode(true);
    island = target;
    if (!island)
        return 0;
    SeamPass pass(*this);
    Lead leads(island->lead);
    island->removeLeads();
    const double raised = LargestSeamAllowance(*island);
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        const double u = path && !IsLeadPath(path) && path->isSeamTag() ? pathAllowance(*path) : 0;
        if (!(u > 0))
            continue;
        pass.dropNotchRun(*path, true);
        pass.dropNotchRun(*path, false);
        const std::vector<PathElement*> before = pass.pathElements(*path);
        const Point3 startBefore = before.empty() ? Point3() : before.front()->startPoint();
        const Point3 endBefore = before.empty() ? Point3() : before.back()->endPoint();
        path->offsetPath(u, 0);
        TrimCrossingNeighbours(*path, 0, path->count() - 1);
        path->allowanceFlag = 0;
        SeamNotchSetting setting;
        if (!NotchSettingOf(*path, setting)) {
            NotchStripStraightOut(pass, p, startBefore, endBefore);
            continue;
        }
        const int side = path->tagSubIndex();
        const double w = 90 - setting.angleFor(side);
        std::vector<std::unique_ptr<PathElement>> s1, s2;
        double gamma = 90;
        bool straight = false;
        const Extent box = MakeNotchProfile(setting.notch, side, true, s1, gamma, straight);
        MakeNotchProfile(setting.notch, side, false, s2, gamma, straight);
        const double c = box.width() + (straight ? u : 0);
        if (c == 0) {
            NotchStripStraightOut(pass, p, startBefore, endBefore);
            continue;
        }
        // Placed only where both crossings are known; otherwise the edge keeps its square raise.
        Point3 d, e;
        double alpha1 = 0, alpha2 = 0, beta1 = 0, beta2 = 0;
        if (!(std::fabs(c) > NoProfile) || !pass.seamTaperCrossings(p, c, d, alpha1, e, alpha2, beta1, beta2, u))
            continue;
        const double run = u / std::max(std::fabs(cosd(w)), 0.3);
        if (straight) {
            const Point3 end1 = s1.empty() ? Point3() : s1.back()->endPoint();
            const Point3 end2 = s2.empty() ? Point3() : s2.back()->endPoint();
            s1.emplace_back(LineElement::fromPoints(end1, end1.offsetPolar(run, -w)));
            s2.emplace_back(LineElement::fromPoints(end2, end2.offsetPolar(run, w)));
        }
        for (auto& line : s1) {
            line->rotate(Point3(), alpha1);
            line->move(d);
        }
        for (auto& line : s2) {
            line->rotate(Point3(), alpha2);
            line->move(e);
        }
        const Point3 startJoin = s1.back()->endPoint(), endJoin = s2.back()->endPoint();
        TrimPathEnd(*path, startJoin, true);
        TrimPathEnd(*path, endJoin, false);
        for (int k = int(s1.size()) - 1; k >= 0; --k)
            path->elements.insertAt(s1[size_t(k)].release(), 0);
        for (int k = int(s2.size()) - 1; k >= 0; --k) {
            s2[size_t(k)]->reverse();
            path->append(s2[size_t(k)].release());
        }
        // The neighbours' allowances taper up to the profiles.
        IslandPath* previous = pass.neighbourPath(p, -1);
        IslandPath* next = pass.neighbourPath(p, 1);
        const double sine = sind(gamma);
        const double a1 = AllowanceWithoutExtra(previous), a2 = AllowanceWithoutExtra(next);
        const Point3 t1 = sine != 0 ? d.offsetPolar(a1 / sine, NormaliseAngle(beta1 - 180 - gamma)) : d;
        const Point3 t2 = sine != 0 ? e.offsetPolar(a2 / sine, NormaliseAngle(beta2 + gamma)) : e;
        if (!SamePlace(t1, d))
            path->elements.insertAt(LineElement::fromPoints(t1, d), 0);
        if (!SamePlace(e, t2))
            path->append(LineElement::fromPoints(e, t2));
        if (previous)
            TrimPathEnd(*previous, t1, false);
        if (next)
            TrimPathEnd(*next, t2, true);
    }
    island->purgeEmptyPaths(true);
    for (IslandPath* path : island->paths)
        if (path)
            path->removeShortElements(nullptr);
    ElementIterator start(MaskContour, island);
    if (start.isValid())
        closeGaps(start, 1, nullptr, 0, 0);
    CutAwayStripLoops(*island, raised);
    island->invalidate(true);
    island->applyLeads(leads);
    return 0;
}

void Part::applySeamAllowances()
{
    IslandOffset work;
    for (Island* island : islands)
        if (island && island->isClosed(true))
            work.applySeamAllowances(island);
    work.clear();
}
