// Notches and corner elements on allowance edges: developed parts carry markers where the shop wants a notch
// at a fold or seam corner. The pass moves the edges by their allowances, turns each active marker into cut
// geometry (step lines, a notch profile, an edge set back or a relief) and closes the contour again.
// Resolved markers are switched off, so a second pass leaves them alone.
//
// A named notch's placement side is its side (0: laid along the edge that ends at it), its profile side its
// code (0 the record's M profile, else F) and its depth override its value. A corner element is the
// placeholder: its value and its flag as the active flag.

#include "geometry/ContourWork.h"
#include "geometry/NotchElement.h"
#include "geometry/NotchRecord.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Named notches and corner elements, with the contour; no plain notches or marks.
constexpr uint32_t MaskNotchWalk = MaskAllPaths & ~(SkipNamedNotches | SkipPlaceholders);
// A depth override of this value gives none.
constexpr double NoDepth = -2147483647.0;
// A plain notch element of the set-up is put with these two switches.
constexpr int32_t PlainNotchSwitch = 1;

bool IsNamedNotch(const PathElement* e)
{
    return e && e->kind == KindNamedNotch;
}

// A null element and an element of another kind both come back as null, so callers can pass an
// iterator's element straight in and test the result alone.
NamedNotchElement* AsNamedNotch(PathElement* e)
{
    return IsNamedNotch(e) ? static_cast<NamedNotchElement*>(e) : nullptr;
}

bool IsSideM(int profileSide)
{
    return profileSide == 0;
}

// Any nonzero code folds to 1, so the result can be handed to the record's per-side calls.
int SideOf(const NamedNotchElement& notch)
{
    return notch.code != 0 ? 1 : 0;
}

// The end of the record's profile of the side relative to its start.
Point3 ProfileEnd(const NotchRecord& record, int side)
{
    Point3 sum;
    // The record's points are steps, each relative to the one before, so their sum is the end:
    // steps (3, 0) and (0, 2) give (3, 2). x is depth across the edge, y the length along it.
    for (int i = 0; i < record.pointCount(side); ++i)
        sum.add(record.point(i, side));
    return sum;
}

double ConnectorSide0Allowance(const IslandPath* path)
{
    // A path that is no connector, or a hook that is not set, counts as no allowance, so callers
    // can take the result into a maximum without a check.
    auto lookUp = TheGeometryHooks().connectorAllowance;
    return path && path->isConnectorTag() && lookUp ? lookUp(path->tableIndex, 1) : 0;
}

// Works on the island held by the IslandOffset record and shares its set-up and pending flags. Its
// methods insert and empty slots, which shifts positions, so markers are passed as element
// pointers and found again through at() after a change instead of keeping old iterators.
class NotchPass {
public:
    NotchPass(IslandOffset& record) : record(record), t(UnitTolerance()), s(SmallDistance) {}

    void connectNotchEnds(Island& island);
    void prepareNotchPairs(ElementIterator start);
    void resolveCornerNotch(PathElement* notchElement);
    void resolveNotchPair(PathElement* firstNotch);
    void resolveCornerElement(PathElement* cornerElement);
    int placeNotchProfile(ElementIterator& at, const NotchRecord& notch, int placementSide, int profileSide,
                          bool pairPlacement, double depth, bool notchOnly);
    int notchStepLines(ElementIterator& at, double dA, double dB, PathElement* a, PathElement* b);
    void clearRoomForNotch(ElementIterator at, double length, bool backward);
    void cutRelief(ElementIterator aAt, ElementIterator bAt, const Point3& meeting, double width);

    // The line or arc before (after) the position, its zero-length neighbours marked on the way.
    ElementIterator findLineOrArc(const ElementIterator& at, bool forward, bool removeZeroArcs);
    // The element's place, searched from the last place found: the markers are met in their order.
    ElementIterator at(PathElement* element, uint32_t mask)
    {
        // A hint left from another island would search the wrong contour, so the search starts
        // afresh when the record's island has changed.
        if (hint.island != record.island)
            hint = ElementIterator(MaskAll, record.island);
        ElementIterator it(hint);
        it.locateElement(element);
        hint = it;
        // The caller's mask goes on after the hint is saved. The hint so keeps MaskAll, and later
        // searches still see the paths this caller's mask leaves out.
        it.mask = mask;
        return it;
    }
    PathElement* plainNotch() const
    {
        // The caller receives a new element and must hand it on; the callers here give it directly
        // to insert.
        return new NotchElement(record.notchSetup.plainNotchSize, record.notchSetup.plainNotchOpening,
                                PlainNotchSwitch, PlainNotchSwitch);
    }

    IslandOffset& record;
    // Unit tolerance: lengths at or below it count as zero, and the test for a 270 degree corner
    // uses it too.
    double t;
    // Tolerance for comparing directions, in degrees.
    double s;
    // Last place found by at(), kept so that markers met in contour order need a short search.
    ElementIterator hint;
};

PathElement* FirstLineOrArc(const IslandPath* path, int direction)
{
    if (!path)
        return nullptr;
    const int n = path->count();
    for (int k = 0; k < n; ++k) {
        // A negative direction reads from the back: with 5 elements, k = 0 gives index 4.
        PathElement* e = path->element(direction >= 0 ? k : n - 1 - k);
        if (IsLineOrArc(e))
            return e;
    }
    return nullptr;
}

// The caller starts count at 0 and it limits the search to one round, whose last step is the
// starting path itself. If no path has a line or arc, the last one tried is returned, so callers
// must still check with FirstLineOrArc.
IslandPath* NeighbourPathWithLine(const Island& island, int index, int direction, int& count)
{
    const int n = island.pathCount();
    IslandPath* path = nullptr;
    while (count < n) {
        // Adding n keeps the left side of the remainder from going negative: index 0 with
        // direction -1 and 4 paths gives 3.
        index = (index + (direction < 0 ? -1 : 1) + n) % n;
        ++count;
        path = island.path(index);
        if (FirstLineOrArc(path, 1))
            return path;
    }
    return path;
}

// Must run before offsetEdges: it works out where a neighbouring edge will end by moving a clone,
// while the edge itself still lies on the unmoved contour. The added line joins that moved end
// with the unmoved one, so that a plain notch at the border of its path is not left hanging.
void NotchPass::connectNotchEnds(Island& island)
{
    for (int p = 0; p < island.pathCount(); ++p) {
        IslandPath* path = island.path(p);
        if (!path)
            continue;
        const int first = path->firstPlainNotchIndex();
        if (first < 0)
            continue;
        if (first == 0) {
            int count = 0;
            IslandPath* previous = NeighbourPathWithLine(island, p, -1, count);
            if (PathElement* e = FirstLineOrArc(previous, -1)) {
                const double allowance = IslandOffset::pathAllowance(*previous);
                std::unique_ptr<PathElement> moved(e->clone());
                if (allowance > 0)
                    moved->offsetSideways(allowance);
                // The line runs from the moved end back to the unmoved end, in contour direction,
                // and so has to stand in front of the notch.
                path->elements.insertAt(LineElement::fromPoints(moved->endPoint(), e->endPoint()), 0);
            }
        }
        if (first == path->count() - 1) {
            int count = 0;
            IslandPath* next = NeighbourPathWithLine(island, p, 1, count);
            if (PathElement* e = FirstLineOrArc(next, 1)) {
                const double allowance = IslandOffset::pathAllowance(*next);
                std::unique_ptr<PathElement> moved(e->clone());
                if (allowance > 0)
                    moved->offsetSideways(allowance);
                path->append(LineElement::fromPoints(e->startPoint(), moved->startPoint()));
            }
        }
    }
}

ElementIterator NotchPass::findLineOrArc(const ElementIterator& from, bool forward, bool removeZeroArcs)
{
    ElementIterator it(from);
    PathElement* origin = it.element();
    // Leads are passed over, while notch and marker paths stay visible so that the walk can start
    // on a marker.
    it.setFilter(MaskNoLeads);
    // Round the island at most once: the search ends where it began.
    for (int wraps = 0; wraps < 2;) {
        // advance and retreat report passing the island's end. Counting these stops the loop at
        // the second pass even when the origin is never met again, for example because the filter
        // hides it.
        wraps += forward ? it.advance() : it.retreat();
        PathElement* e = it.element();
        if (!e || e == origin)
            break;
        if (!IsLineOrArc(e))
            continue;
        if (e->length() > t)
            return it;
        e->setFlag(ElementZeroLength);
        // Zero-length lines stay in place with their flag; arcs are emptied when the caller asks
        // for it. After such a call other iterators into the island must be looked up again.
        if (removeZeroArcs && e->kind == KindArc)
            EmptySlot(it);
    }
    // An empty iterator has no element, so callers test element() before they use the path.
    return ElementIterator();
}

// Looks at two active named notches that follow each other, before any marker is resolved. At a
// corner it either notes that their profiles are to be placed later or replaces them at once with
// lines to the unmoved corner; a straight run is left to resolveNotchPair.
void NotchPass::prepareNotchPairs(ElementIterator it)
{
    if (!it.isValid())
        return;
    for (int n = it.count(); n > 0; --n) {
        ElementIterator next = NextOf(it);
        NamedNotchElement* first = AsNamedNotch(it.element());
        NamedNotchElement* second = AsNamedNotch(next.element());
        const NotchRecord* firstRecord = first ? first->notchRecord(&it) : nullptr;
        const NotchRecord* secondRecord = second ? second->notchRecord(&next) : nullptr;
        // On an island with a single marker and nothing else in the walk, the next element is the
        // marker itself, which is why the two must differ.
        if (first && second && first != second && first->active && second->active && firstRecord && secondRecord) {
            ElementIterator before = findLineOrArc(it, false, false);
            ElementIterator after = findLineOrArc(next, true, false);
            PathElement* a = before.element();
            PathElement* b = after.element();
            if (a && b) {
                const double r = record.edgeDistance(*before.path());
                std::unique_ptr<PathElement> back(a->clone());
                // Moving a clone of the edge back by its distance gives the corner as it lay
                // before the edges were offset.
                back->offsetSideways(-r);
                const Point3 corner = back->endPoint();
                const double x = CornerAngle(a, b);
                ElementIterator firstAt = at(first, MaskAll), secondAt = at(second, MaskAll);
                // Angles within a tenth of s of 180 count as straight and enter neither branch.
                // From there upwards the moved edges stand apart at the corner; below 180 they run
                // across each other.
                if (std::fabs(x - 180) > 0.1 * s && x >= 180) {
                    bool bothOff = true;
                    const NotchRecord* records[2] = {firstRecord, secondRecord};
                    NamedNotchElement* notches[2] = {first, second};
                    for (int k = 0; k < 2; ++k) {
                        const int side = SideOf(*notches[k]);
                        // A notch with a shaped profile of real depth stays active, and its
                        // pending flag later makes placeNotchProfile shift the profile out to the
                        // allowance. The other notches are switched off and become a plain line
                        // between the edge end and the corner.
                        if (records[k]->shapesSide(IsSideM(side)) && ProfileEnd(*records[k], side).x > 0) {
                            (side == 0 ? record.pendingLeft : record.pendingRight) = 1;
                            bothOff = false;
                            continue;
                        }
                        notches[k]->active = 0;
                        if (k == 0)
                            firstAt.insert(LineElement::fromPoints(a->endPoint(), corner), 1);
                        else
                            secondAt.insert(LineElement::fromPoints(corner, b->startPoint()), 0);
                    }
                    // With r = 0 the corner equals the end of a, so the line just inserted before
                    // it has no length. The plain notch keeps the place marked.
                    if (bothOff && r == 0)
                        firstAt.insert(plainNotch(), 1);
                } else if (std::fabs(x - 180) > 0.1 * s && r != 0) {
                    Point3 p1 = NoPoint(), p2 = NoPoint();
                    const int met = a->intersect(*b, &p1, &p2, 1);
                    // Both edges are cut back to their crossing. Two hits can occur with an arc,
                    // and then the one nearer the end of a is the corner. Without a hit the ends
                    // stay as they are.
                    if (met > 0) {
                        if (met > 1)
                            NearerPointFirst(p1, p2, a->endPoint(), a->endPoint());
                        a->setEndPoint(p1);
                        b->setStartPoint(p1);
                    }
                    first->active = 0;
                    second->active = 0;
                    // With this setting the crossing is joined to the unmoved corner by one line
                    // in and one line out, which makes a slit. Other settings leave the trimmed
                    // corner bare here.
                    if (record.notchSetup.pairedNotches == 0) {
                        firstAt.insert(LineElement::fromPoints(a->endPoint(), corner), 1);
                        secondAt.insert(LineElement::fromPoints(corner, b->startPoint()), 0);
                    }
                }
                // One set of step lines serves the whole corner. If the second notch stayed
                // active, its own turn in applyNotches would add a second set.
                if (firstRecord->notchKind() == 1 && secondRecord->notchKind() == 1)
                    second->active = 0;
            }
            // The insertions above have shifted positions, so the walk is picked up again at the
            // second notch. The advance below then steps past it, and it is not paired with a
            // third one.
            it = at(second, MaskNotchWalk);
        }
        it.advance();
    }
}

// Leads the contour from the end of a over the unmoved corner q to the start of b. Returns 1 when
// at least one line was made, else -1, which tells resolveCornerNotch to build a square end
// instead.
int NotchPass::notchStepLines(ElementIterator& at, double dA, double dB, PathElement* a, PathElement* b)
{
    if (!IsLineOrArc(a) || !b)
        return -1;
    std::unique_ptr<PathElement> back(b->clone());
    back->offsetSideways(-dB);
    const Point3 q = back->startPoint();
    int made = 0;
    // With dA = 10 and dB = 5 both lines are made. With dA = 10 and dB = 0 the point q is the
    // start of b and the first line alone closes the gap. A negative distance on either side makes
    // none.
    if (dA > 0 && dB >= 0) {
        at.insert(LineElement::fromPoints(a->endPoint(), q), 1);
        // The position moves onto the new line so that the second line lands after it and not
        // before it.
        at.advance();
        ++made;
    }
    if (dB > 0 && dA >= 0) {
        at.insert(LineElement::fromPoints(q, b->startPoint()), 1);
        at.advance();
        ++made;
    }
    return made ? 1 : -1;
}

// Empties elements beside the notch until those passed, together with the one reached, cover the
// length. With length 5 and elements of 2, 2 and 4 the first two go and the third stays, since 2 +
// 2 + 4 covers it.
void NotchPass::clearRoomForNotch(ElementIterator it, double length, bool backward)
{
    it.setFilter(MaskContour);
    ElementIterator contour(it);
    if (backward)
        contour.retreat();
    else if (!IsLineOrArc(it.element()) || it.element()->kind >= KindNotch)
        contour = it;
    PathElement* current = contour.element();
    double covered = current ? current->length() : 0;
    // The clearing ends at the first path that is no seam, and after five slots at the latest, so
    // that a deep profile cannot eat up the contour.
    for (int k = 0; k < 5 && current && length > covered && contour.path() && contour.path()->isSeamTag(); ++k) {
        EmptySlot(contour);
        if (backward)
            contour.retreat();
        else
            contour.advance();
        current = contour.element();
        if (current && current->kind != KindNotch)
            covered += current->length();
    }
}

// Builds the record's profile from the reference edge towards the other edge. Returns -1 when
// nothing was placed, 0 when a seam's allowance reaches deeper than the profile, and 1 otherwise.
// resolveCornerNotch still adds a line on 0, while resolveNotchPair counts 0 as placed.
int NotchPass::placeNotchProfile(ElementIterator& notchAt, const NotchRecord& notch, int placementSide,
                                 int profileSide, bool pairPlacement, double depth, bool notchOnly)
{
    NamedNotchElement* element = AsNamedNotch(notchAt.element());
    if (!element)
        return -1;
    // r is the reference edge along which the profile's height is laid, q the edge on the other
    // side of the notch. With a nonzero placement side r follows the notch, else it precedes it.
    const bool after = placementSide != 0;
    ElementIterator rAt = findLineOrArc(notchAt, after, false);
    ElementIterator qAt = findLineOrArc(notchAt, !after, false);
    if (!rAt.element() || !qAt.element())
        return -1;
    const double allowance = IslandOffset::pathAllowance(*rAt.path());
    GeometryHooks& hooks = TheGeometryHooks();
    const Seam* seam = qAt.path()->isSeamTag() ? qAt.path()->seamRecord() : nullptr;
    double taperAngle = 90, taperLength = 0;
    if (seam) {
        // The clamp keeps the sine away from zero, so the division stays finite. A rise of 10
        // gives a taper of 10 at 90 degrees and of 20 at 30 degrees.
        taperAngle = std::clamp(notch.angle(profileSide), 1.0, 179.0);
        const double rise = hooks.seamAllowance ? hooks.seamAllowance(*seam, profileSide) : 0;
        taperLength = rise / sind(taperAngle);
    }
    const Point3 e = ProfileEnd(notch, profileSide);

    double ox = 0;
    // The shift that brings the profile's end level with the allowance: allowance 12 and profile
    // depth 8 give 4.
    const double base = allowance - e.x;
    if (pairPlacement) {
        // Both notches of a pair get the same depth, that of the deeper one: with depth 10 a
        // profile of 7 is shifted by 3 and one of 10 stays.
        if (depth > e.x)
            ox = depth - e.x;
    } else {
        if (!seam && allowance > e.x && qAt.path()->isConnectorTag() && element->value == 0)
            ox = base;
        // Must come after the connector rule, which applies to a value of exactly 0, and before
        // the sum below, where the marker value would throw the profile far off the part.
        if (element->value == NoDepth)
            element->value = 0;
        if (notch.sideOption(profileSide) == 2)
            ox = base + element->value;
        const bool pending = profileSide != 0 ? (record.pendingRight || notch.sideOption(1) == 1)
                                              : (record.pendingLeft || notch.sideOption(0) == 1);
        // The last rule that applies wins, so a pending side overrides the depth override. It is
        // held back when an edge at the corner has no positive distance.
        if (pending && !notchOnly)
            ox = base;
    }
    const Point3 o(ox, 0);

    std::vector<Point3> points;
    const int count = notch.pointCount(profileSide);
    for (int i = 0; i < count; ++i) {
        const Point3 p = notch.point(i, profileSide);
        if (i == 0) {
            // The shift must lead the profile. It merges with a first step that runs purely in
            // depth, so (5, 0) shifted by 3 becomes (8, 0); before (0, 4) it stays a step of its
            // own.
            if (p.y == 0) {
                points.push_back(o.plus(p));
            } else {
                points.push_back(o);
                points.push_back(p);
            }
            continue;
        }
        if (pairPlacement && !points.empty()) {
            Point3& last = points.back();
            // Steps in depth with the same sign are joined into one line. Steps of opposite sign
            // are kept, as the profile turns back there.
            if (std::fabs(p.y) < t && std::fabs(last.y) < t && p.x * last.x > 0) {
                last.add(p);
                continue;
            }
        }
        points.push_back(p);
    }
    const Point3 f = e.plus(o);
    // The shifted profile ends where it starts, so there is nothing to cut and the caller falls
    // back to its other means.
    if (std::fabs(f.x) < t && std::fabs(f.y) < t) {
        ElementIterator before = PreviousOf(notchAt);
        if (PathElement* b = before.element(); b && IsLineOrArc(b) && b->length() > t)
            b->clearFlag(ElementZeroLength);
        return -1;
    }
    const int result = seam && allowance > f.x ? 0 : 1;

    // Room is needed for what reaches beyond the allowance, plus the foot of a slanted taper.
    // Depth 15 with allowance 10 needs 5, and a taper of length 10 at 60 degrees adds 10 * cos 60
    // = 5, so 10 in all.
    double room = std::max(f.x - allowance, 0.0);
    const bool taperReal = seam && taperAngle < 90 && taperLength > t;
    if (f.x > allowance || taperReal) {
        if (taperAngle < 90)
            room += cosd(taperAngle) * taperLength;
        clearRoomForNotch(notchAt, room + 0.1, after);
        // Clearing may have removed the very edges found above, so both are looked up again before
        // their elements are used.
        qAt = findLineOrArc(at(element, MaskAll), !after, false);
        rAt = findLineOrArc(at(element, MaskAll), after, false);
        if (!qAt.element() || !rAt.element())
            return -1;
    }
    PathElement* q = qAt.element();
    PathElement* r = rAt.element();
    double tau;
    // The direction the closing taper is measured from: edge q when the profile reaches the
    // allowance or there is no seam, else the square to the reference edge.
    if (result == 1)
        tau = after ? q->endAngle() : q->startAngle();
    else
        tau = after ? r->startAngle() + 90 : r->endAngle() - 90;

    // Along the reference edge away from the notch until the profile's height is covered.
    ElementIterator walk(rAt);
    walk.setFilter(MaskContour);
    double sum = 0;
    PathElement* last = nullptr;
    // The guard limits the walk to one round of the contour in case the edges are shorter than the
    // profile is high.
    for (int guard = walk.count(); guard > 0 && walk.element(); --guard) {
        last = walk.element();
        const double before = sum;
        sum += last->length();
        if (sum >= f.y) {
            // The edge gives up the stretch the profile takes, at the end next to the notch: an
            // edge of 20 with a profile height of 7 keeps 13.
            if (sum > f.y)
                ExtendLineElement(last, -(f.y - before), after ? 0 : 1);
            break;
        }
        if (after)
            walk.advance();
        else
            walk.retreat();
    }
    if (!last)
        return -1;
    // The profile starts at the shortened edge's end and takes its heading from there, so this has
    // to be read after the edge was cut.
    Point3 current = after ? last->startPoint() : last->endPoint();
    const double phi = after ? last->startAngle() : last->endAngle();

    IslandPath* own = notchAt.path();
    auto place = [&](const Point3& next) {
        // Building goes away from the reference edge. If that edge follows the notch, the build
        // runs against the contour, so every line is turned round and put in front; otherwise the
        // lines are appended as they come.
        if (after)
            own->elements.insertAt(LineElement::fromPoints(next, current), 0);
        else
            own->append(LineElement::fromPoints(current, next));
        current = next;
    };
    double taken = 0;
    // The build starts at the profile's far end, so the steps are taken last to first and with
    // their depth negated.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        const Point3& p = *it;
        if (p.x == 0 && p.y == 0)
            continue;
        Point3 step(-p.x, after ? p.y : -p.y);
        // Without a seam a step that would lead past the profile's height loses its part along the
        // edge, and is dropped when no depth remains.
        if (!seam && (taken > f.y || taken + p.y > f.y)) {
            step.y = 0;
            if (std::fabs(p.x) <= t)
                continue;
        }
        taken += p.y;
        const double length = std::hypot(step.x, step.y);
        // Turns the step from the profile's own axes, depth and edge, into the drawing by the
        // heading of the reference edge.
        const double angle = VectorAngle(step.y, step.x, false, 0.01) + phi + 90;
        place(current.offsetPolar(length, angle));
    }
    if (seam) {
        // The two forms mirror each other about the square: at 90 degrees both give tau + 90.
        const double angle = after ? tau + 180 - taperAngle : tau + taperAngle;
        const Point3 end = current.offsetPolar(taperLength, angle);
        if (Distance(end, current, 0) > t)
            place(end);
    }
    return result;
}

// Turns one marker at a corner into step lines or a profile, depending on the record's kind, and
// falls back to a square end on the reference edge if that makes nothing.
void NotchPass::resolveCornerNotch(PathElement* notchElement)
{
    NamedNotchElement* notch = AsNamedNotch(notchElement);
    if (!notch)
        return;
    // Switched off first, so the marker counts as resolved even when one of the checks below ends
    // the method early.
    notch->active = 0;
    ElementIterator here = at(notch, MaskAll);
    ElementIterator bAt = findLineOrArc(here, true, true);
    ElementIterator aAt = findLineOrArc(at(notch, MaskAll), false, true);
    // The two searches may have emptied zero-length arcs, so the position is found again before it
    // is used for inserting.
    here = at(notch, MaskAll);
    const NotchRecord* notchRecord = notch->notchRecord(&here);
    PathElement* a = aAt.element();
    PathElement* b = bAt.element();
    if (!a || !b || !notchRecord)
        return;
    double dA = record.edgeDistance(*aAt.path()), dB = record.edgeDistance(*bAt.path());
    const int profileSide = SideOf(*notch);
    const double x = CornerAngle(a, b);
    const bool connectorCorner =
        aAt.path()->isConnectorTag() && bAt.path()->isConnectorTag() && std::fabs(x - 270) <= t;
    // At a 270 degree corner of two connectors whose record has no shape for this side, both edges
    // count with the allowance of the path before the notch.
    if (connectorCorner && !notchRecord->shapesSide(IsSideM(profileSide)))
        dA = dB = ConnectorSide0Allowance(aAt.path());

    int m = -1;
    const int kind = notchRecord->notchKind();
    // Kind 3 makes step lines for profile side 1 alone; with side 0 it makes nothing unless this
    // is a connector corner, so m stays -1.
    if (!connectorCorner && (kind == 1 || (kind == 3 && profileSide == 1)))
        m = notchStepLines(here, dA, dB, a, b);
    else if (kind == 2 || connectorCorner)
        m = placeNotchProfile(here, *notchRecord, notch->side, profileSide, false, 0, dA <= 0 || dB <= 0);

    // Nothing made: the reference edge gets its square end at the corner.
    aAt = findLineOrArc(at(notch, MaskAll), false, false);
    bAt = findLineOrArc(at(notch, MaskAll), true, false);
    a = aAt.element();
    b = bAt.element();
    if (!a || !b)
        return;
    const bool sideZero = notch->side == 0;
    ElementIterator& refAt = sideZero ? aAt : bAt;
    PathElement* reference = sideZero ? a : b;
    // dR is the distance of the reference edge and gives the length of the made line; dQ is that
    // of the other edge and says how far the line is carried along.
    const double dR = sideZero ? dA : dB, dQ = sideZero ? dB : dA;
    const Point3 refPoint = sideZero ? a->endPoint() : b->startPoint();
    const double refAngle = sideZero ? a->endAngle() : b->startAngle();
    const double ends = DeltaAngle(a->endAngle(), b->endAngle(), false);
    // The smaller of the two turns counts, so 350 degrees is a difference of 10. Edges that end in
    // the same direction need no closing line.
    const bool endsDiffer = std::min(ends, 360 - ends) >= s;
    // The path that takes the made line: the one after the notch for side 0, the one before for side 1.
    IslandPath* target = sideZero ? bAt.path() : aAt.path();
    (void)refAt;
    if (m < 0 && std::fabs(x - 270) > t && endsDiffer) {
        if (reference->kind == KindLine && dR > 0) {
            ExtendLineElement(reference, dQ, sideZero ? 1 : 0);
            std::unique_ptr<PathElement> square(reference->clone());
            const Point3 pivot = sideZero ? square->endPoint() : square->startPoint();
            // The clone is turned about the corner end so that its other end points square to the
            // edge, at the edge's angle less 90, the same direction the branch below uses.
            square->rotate(pivot, sideZero ? 90 : -90);
            const Point3 far = sideZero ? square->startPoint() : square->endPoint();
            const Point3 tip = pivot.pointTowards(far, dR);
            PathElement* line = sideZero ? LineElement::fromPoints(tip, pivot) : LineElement::fromPoints(pivot, tip);
            // After the reversal the line leaves the end of the edge for side 0 and arrives at its
            // start for side 1, which keeps the contour's direction.
            line->reverse();
            if (sideZero)
                target->elements.insertAt(line, 0);
            else
                target->append(line);
        }
    } else if (m <= 0 && (notch->value == 0 || notch->value == NoDepth) && endsDiffer) {
        std::unique_ptr<PathElement> line(LineElement::fromPoints(refPoint, refPoint.offsetPolar(dR, refAngle - 90)));
        if (!sideZero)
            line->reverse();
        line->offsetSideways(dQ);
        // The line is inserted on a seam path alone, with a real length, and when the path's first
        // plain notch is missing or stands right at its front. In the other cases the pointer
        // still owns the line and frees it.
        if (target->isSeamTag() && dR > 0 && target->firstPlainNotchIndex() <= 0) {
            if (sideZero)
                target->elements.insertAt(line.release(), 0);
            else
                target->append(line.release());
        }
    }
}

// Places both profiles of a straight pair to one common depth. At a real corner it resolves the
// first notch alone, and the second keeps its own turn in applyNotches.
void NotchPass::resolveNotchPair(PathElement* firstNotch)
{
    ElementIterator firstAt = at(firstNotch, MaskNotchWalk);
    ElementIterator secondAt = NextOf(firstAt);
    NamedNotchElement* first = AsNamedNotch(firstAt.element());
    NamedNotchElement* second = AsNamedNotch(secondAt.element());
    if (!first || !second)
        return;
    ElementIterator aAt = findLineOrArc(firstAt, false, false);
    ElementIterator bAt = findLineOrArc(secondAt, true, false);
    if (!aAt.element() || !bAt.element())
        return;
    const double x = CornerAngle(aAt.element(), bAt.element());
    if (std::fabs(x - 180) >= 1e-7) {
        // This setting asks for a plain notch at corners below 180, where prepareNotchPairs has
        // trimmed the edges without adding a slit.
        if (x < 180 && record.notchSetup.pairedNotches == 1)
            at(first, MaskAll).insert(plainNotch(), 0);
        else
            resolveCornerNotch(first);
        return;
    }
    const NotchRecord* firstRecord = first->notchRecord(&firstAt);
    const NotchRecord* secondRecord = second->notchRecord(&secondAt);
    // The common depth is the largest of the two connector allowances and both profile depths: 4,
    // 0, 6 and 9 give 9.
    double d = std::max(ConnectorSide0Allowance(aAt.path()), ConnectorSide0Allowance(bAt.path()));
    if (firstRecord)
        d = std::max(d, ProfileEnd(*firstRecord, SideOf(*first)).x);
    if (secondRecord)
        d = std::max(d, ProfileEnd(*secondRecord, SideOf(*second)).x);
    bool placed = false;
    const std::pair<NamedNotchElement*, const NotchRecord*> pair[2] = {{first, firstRecord}, {second, secondRecord}};
    for (const auto& [notch, notchRecord] : pair) {
        if (!notchRecord)
            continue;
        const int side = SideOf(*notch);
        if (d == 0 && notchRecord->marksSide(IsSideM(side)))
            continue;
        // Looked up for each notch anew, because placing the first profile has changed the paths
        // around the second.
        ElementIterator position = at(notch, MaskAll);
        if (placeNotchProfile(position, *notchRecord, notch->side, side, true, d, false) >= 0)
            placed = true;
    }
    first->active = 0;
    second->active = 0;
    // Neither profile could be placed, so one plain notch stands for the pair.
    if (!placed)
        at(first, MaskAll).insert(plainNotch(), 0);
}

// Sets the contour back around a crossing, over a stretch whose two ends lie about w apart.
// Nothing is changed until both ends are found, so the early returns leave the contour whole.
void NotchPass::cutRelief(ElementIterator aAt, ElementIterator bAt, const Point3& meeting, double w)
{
    aAt.setFilter(MaskContour);
    bAt.setFilter(MaskContour);
    const bool startedInOne = aAt.path() == bAt.path();
    Point3 forward = meeting, backward = meeting;
    // Both points walk away from the crossing until their chord is the relief width: doubling while short,
    // halving back whenever the chord passes the width.
    double step = w, previous = 0;
    // On a square corner with w = 10 the first step of 10 gives a chord of 14.1, so the step
    // becomes -5 (chord 7.1), then 2.5 (chord 10.6), and so on. The steps add up, as each walk
    // goes on from the last point. Nineteen moves bound the search.
    for (int move = 0; move < 19; ++move) {
        if (!bAt.walkDistance(step, forward) || !aAt.walkDistance(-step, backward))
            return;
        const double chord = Distance(forward, backward, 0);
        if (chord > w - 10 * t && chord < w + 10 * t)
            break;
        if (chord < w && previous > 0 && previous < w) {
            if (w - chord > step)
                step *= 2;
        } else if ((chord > w && w > previous) || (chord < w && w < previous)) {
            step = -step / 2;
        }
        previous = chord;
    }
    // If one of the walks crossed into another path, so that the two points no longer share a path
    // as they did at the start, or share one they did not, no relief is cut.
    if ((aAt.path() == bAt.path()) != startedInOne)
        return;
    PathElement* first = aAt.element();
    PathElement* last = bAt.element();
    // The stretch from the backward point to the forward one: first from that point, last up to the other.
    if (PathElement* before = first->pieceTo(backward, 1)) {
        first->setStartPoint(backward);
        aAt.insert(before, 0);
    }
    if (PathElement* head = last->pieceTo(forward, 1)) {
        last->setStartPoint(forward);
        bAt.insert(head, 0);
        // The part up to the forward point belongs to the stretch, while the rest of the element
        // stays on the contour, so the stretch now ends at the split-off piece.
        last = head;
    }
    ElementIterator walk = at(first, MaskNoLeads);
    // The stretch may run over the island's start once; a second pass means that its last element
    // was missed, and ends the loop.
    for (int wraps = 0; wraps < 2 && walk.element();) {
        PathElement* e = walk.element();
        if (HasLength(e))
            e->offsetSideways(-AllowanceWithoutExtra(walk.path()));
        if (e == last)
            break;
        wraps += walk.advance();
    }
    // Setting the stretch back has opened a gap at both ends. These two lines close them, from the
    // backward point in and out again to the forward point.
    at(first, MaskAll).insert(LineElement::fromPoints(backward, first->startPoint()), 0);
    at(last, MaskAll).insert(LineElement::fromPoints(last->endPoint(), forward), 1);
}

// The sign of the value chooses the work: above zero it is a length to set back on either side,
// below zero it asks for a relief whose width comes from the set-up. Every way out clears the
// flag, so the element is not resolved twice.
void NotchPass::resolveCornerElement(PathElement* cornerElement)
{
    auto* corner = static_cast<PlaceholderElement*>(cornerElement);
    const double v = corner->value;
    if (v == 0) {
        corner->flag = 0;
        return;
    }
    // Plain notches right beside the corner element give way to it.
    for (bool forward : {false, true}) {
        ElementIterator side = at(corner, MaskNoLeads);
        if (forward)
            side.advance();
        else
            side.retreat();
        if (side.element() && side.element()->kind == KindNotch)
            EmptySlot(side);
    }
    ElementIterator aAt = at(corner, MaskNoLeads);
    aAt.retreat();
    ElementIterator bAt = at(corner, MaskNoLeads);
    bAt.advance();
    PathElement* a = aAt.element();
    PathElement* b = bAt.element();
    if (!IsLineOrArc(a) || !IsLineOrArc(b) || a == b) {
        corner->flag = 0;
        return;
    }
    ElementIterator here = at(corner, MaskAll);
    if (v > 0) {
        // Over the length v either side of the corner the edge lies back by the allowance.
        const double r = AllowanceWithoutExtra(here.path());
        // An edge shorter than v is taken whole: with length 30 and v = 10 the piece starts at 20,
        // with length 6 it starts at 0.
        std::unique_ptr<PathElement> tail(a->pieceAtDistance(std::max(a->length() - v, 0.0), 0));
        std::unique_ptr<PathElement> head(b->pieceAtDistance(v, 1));
        // Both pieces are needed before an edge is cut, or one side would be shortened without its
        // set-back part.
        if (tail && head) {
            a->setEndPoint(tail->startPoint());
            b->setStartPoint(head->endPoint());
            tail->offsetSideways(-r);
            head->offsetSideways(-r);
            PathElement* into = LineElement::fromPoints(a->endPoint(), tail->startPoint());
            PathElement* outOf = LineElement::fromPoints(head->endPoint(), b->startPoint());
            // Each insert lands right beside the corner element, so the outer line goes in first.
            // The order becomes into, tail, corner element, head, outOf.
            here.insert(into, 0);
            here.insert(tail.release(), 0);
            here.insert(outOf, 1);
            here.insert(head.release(), 1);
        }
    } else {
        const double w = record.notchSetup.reliefWidth;
        Point3 p1 = NoPoint(), p2 = NoPoint();
        if (w > 0 && a->intersect(*b, &p1, &p2, 1) > 0)
            cutRelief(aAt, bAt, Point3::fromPoint2(p1), w);
    }
    corner->flag = 0;
}

} // namespace

// Moves the edges, resolves the markers and closes the contour; if closing fails, the island gets
// its earlier paths back. The return value is 0 in either case, so it says nothing about success.
int IslandOffset::applyNotches(Island* target, int withLoopRemoval)
{
    island = target;
    if (!allowanceMode || !island || island->kind == IslandOpen)
        return 0;
    // Taken before the leads are removed, so a failed pass can bring back the paths with their
    // leads.
    std::unique_ptr<Island> copy(island->clone());
    Lead leads(island->lead);
    island->removeLeads();
    NotchPass pass(*this);
    pass.connectNotchEnds(*island);
    offsetEdges(island);

    // prepareNotchPairs sets these flags and placeNotchProfile reads them, so marks from an
    // earlier island must be gone before the walk.
    pendingLeft = pendingRight = 0;
    ElementIterator walk(MaskNotchWalk, island);
    if (walk.isValid()) {
        pass.prepareNotchPairs(walk);
        // The markers in their order; each is found again after what the ones before it inserted.
        std::vector<PathElement*> markers;
        // The markers are gathered first because resolving one inserts and empties elements, which
        // would upset a walk still under way.
        for (ElementIterator it(MaskNotchWalk, island); it.isValid();) {
            if (it.element()->kind == KindNamedNotch || it.element()->kind == KindPlaceholder)
                markers.push_back(it.element());
            if (it.advance())
                break;
        }
        for (PathElement* marker : markers) {
            ElementIterator here = pass.at(marker, MaskNotchWalk);
            // A marker that can no longer be found under this mask is passed over.
            if (here.element() != marker)
                continue;
            if (marker->kind == KindNamedNotch) {
                if (IsNamedNotch(NextOf(here).element()) && NextOf(here).element() != marker)
                    pass.resolveNotchPair(marker);
                else if (static_cast<NamedNotchElement*>(marker)->active)
                    pass.resolveCornerNotch(marker);
            } else if (static_cast<PlaceholderElement*>(marker)->flag) {
                pass.resolveCornerElement(marker);
            }
        }
    }
    // Loops go before the contour is closed, while the leads are still off and cannot be taken for
    // part of it.
    if (withLoopRemoval)
        removeLoops(nullptr, 0, 0);
    ElementIterator start(MaskAllPaths, island);
    if (finishIsland(start))
        island->applyLeads(leads);
    else
        TakeBackPaths(*island, *copy);
    return 0;
}
