// Kerf compensation: for a machine whose programs carry the kerf, every cut contour moves by half the kerf
// of the tool that cuts it before NC output, so the controller follows the geometry without compensating.
// Half kerfs are signed so that the move lands on the waste side whichever side the paths name (the part
// preparation turns the islands whose kerf side runs against them afterwards).

#include "geometry/ContourWork.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// Corners sharper than this get relief.
constexpr double AcuteCorner = 45;
// The closing and the checks take these shares of the progress.
constexpr double ProgressShare = 0.05;

bool IsNamedNT0(const IslandPath* path)
{
    return path && IsNT0(path->name);
}

} // namespace

int IslandOffset::separateFacingLines(PathElement& a, PathElement& b, double d1, double d2, LineDirections* directions)
{
    if (a.kind != KindLine || b.kind != KindLine)
        return 0;
    const double t = 100 * UnitTolerance();
    const double turn = directions ? DeltaAngle(directions->start(a), directions->end(b), false)
                                   : DeltaAngle(a.startAngle(), b.endAngle(), false);
    if (!(turn > 180 - SmallDistance && turn < 180 + SmallDistance))
        return 0;
    const double gap = Distance(a.endPoint(), b.startPoint(), 0);
    if (!(gap > d1 + d2 - t && gap < d1 + d2 + t))
        return 0;
    const double lengthA = a.length(), lengthB = b.length();
    if (std::fabs(lengthA - lengthB) <= t) {
        a.offsetSideways(-1.5 * d1);
        b.offsetSideways(-1.5 * d2);
    } else if (lengthB <= lengthA) {
        b.offsetSideways(-2.5 * d2);
    } else {
        a.offsetSideways(-2.5 * d1);
    }
    return 1;
}

int IslandOffset::relieveAcuteCorners(Island* target, double h)
{
    auto relieves = TheGeometryHooks().machineRelievesAcuteCorners;
    if (!target || h == 0 || !machine || !relieves || !relieves(*machine))
        return 0;
    ElementIterator it(MaskContour, target);
    if (!it.isValid())
        return 0;
    const double t = UnitTolerance();
    int made = 0;
    for (int n = it.count(); n > 0; --n) {
        it.remember();
        ElementIterator next = NextOf(it);
        PathElement* a = it.element();
        PathElement* b = next.element();
        if (a && b && a != b && a->kind == KindLine && b->kind == KindLine &&
            !(a->hasFlag(ElementNotchPiece) && b->hasFlag(ElementNotchPiece)) &&
            Distance(a->endPoint(), b->startPoint(), 0) < 100 * t) {
            const double f = CornerAngle(a, b);
            const Point3 corner = a->endPoint();
            if (f > 1 && f < AcuteCorner && Distance(a->startPoint(), b->endPoint(), 0) > 4 * std::fabs(h)) {
                // A spike along the bisector: the kerf runs into the corner and back out.
                const Point3 p = TurnedAbout(a->startPoint(), corner, -f / 2);
                std::unique_ptr<PathElement> out(LineElement::fromPoints(p, corner));
                std::unique_ptr<PathElement> back(LineElement::fromPoints(corner, p));
                out->offsetSideways(-h);
                back->offsetSideways(-h);
                std::unique_ptr<PathElement> movedA(a->clone()), movedB(b->clone());
                movedA->offsetSideways(h);
                movedB->offsetSideways(h);
                Point3 x1, x2;
                if (movedA->intersect(*out, &x1, &x2, 1) > 0 && movedB->intersect(*back, &x1, &x2, 1) > 0) {
                    next.insert(LineElement::fromPoints(corner, p), 0);
                    next.insert(LineElement::fromPoints(p, corner), 0);
                    ++made;
                    // On with the junction after the spike.
                    it.anchor = nullptr;
                    it.locateElement(b);
                    continue;
                }
            } else if (f > 0 && f < AcuteCorner) {
                // Too short for a spike: the corner is opened to the bisector's sides.
                b->setEndPoint(TurnedAbout(b->endPoint(), corner, f / 2));
                a->setStartPoint(TurnedAbout(a->startPoint(), corner, -f / 2));
            }
        }
        it.locateAndForget();
        it.advance();
    }
    target->invalidate(true);
    return made;
}

int IslandOffset::restartOneEarlier()
{
    ElementIterator it(MaskContour, island);
    if (!island || !it.isValid())
        return 0;
    it.retreat();
    return island->rotateStart(it, false) ? 1 : 0;
}

int IslandOffset::halveLeads()
{
    if (!island)
        return 0;
    Lead settings(island->lead);
    island->removeLeads();
    settings.scale(0.5);
    return island->applyLeads(settings) ? 1 : 0;
}

int IslandOffset::leadsAreClear(Island* target)
{
    Island* subject = target ? target : island;
    if (!subject)
        return 0;
    // Without a lead there is nothing to cross, and the contour need not be walked.
    bool anyLead = false;
    for (int p = 0; p < subject->pathCount() && !anyLead; ++p) {
        const IslandPath* path = subject->path(p);
        anyLead = path && path->count() > 0 && IsOneOf(path->processKind, ProcessLeadIn, ProcessLeadOut, ProcessExtension);
    }
    if (!anyLead)
        return ElementIterator(MaskContour, subject).isValid() ? 1 : 0;
    std::vector<PathElement*> contour;
    for (ElementIterator it(MaskContour, subject); it.isValid();) {
        contour.push_back(it.element());
        if (it.advance())
            break;
    }
    if (contour.empty())
        return 0;
    Extent box;
    const bool inner = subject->kind == IslandInner;
    if (inner)
        subject->extents(box, MaskContour);
    for (int p = 0; p < subject->pathCount(); ++p) {
        IslandPath* path = subject->path(p);
        if (!path || !IsOneOf(path->processKind, ProcessLeadIn, ProcessLeadOut, ProcessExtension))
            continue;
        for (PathElement* lead : path->elements) {
            if (!HasLength(lead))
                continue;
            lead->computeExtent();
            if (inner && (lead->extent.width() > box.width() || lead->extent.height() > box.height()))
                return 0;
            const Point3 from = lead->startPoint(), to = lead->endPoint();
            for (PathElement* e : contour) {
                Point3 hits[2] = {NoPoint(), NoPoint()};
                const int n = lead->intersect(*e, &hits[0], &hits[1], 1);
                for (int k = 0; k < n && k < 2; ++k)
                    if (!SamePlace(hits[k], from) && !SamePlace(hits[k], to))
                        return 0;
            }
        }
    }
    return 1;
}

int IslandOffset::isFreeOfCrossings(ContourProgress* progress, double end, double start)
{
    std::vector<PathElement*> elements;
    for (ElementIterator it(MaskContour, island); island && it.isValid();) {
        elements.push_back(it.element());
        if (it.advance())
            break;
    }
    if (elements.empty()) {
        if (progress)
            progress->setPosition(end);
        return 0;
    }
    const size_t n = elements.size();
    std::vector<Extent> boxes(n);
    for (size_t i = 0; i < n; ++i) {
        elements[i]->computeExtent();
        boxes[i] = elements[i]->extent;
        boxes[i].inflate(UnitTolerance());
    }
    // Elements in the order of their boxes' left edges: only boxes that reach each other are intersected.
    // The edges sort beside their indices, so the sort and the sweep read one array in order.
    std::vector<std::pair<double, size_t>> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = {boxes[i].minX(), i};
    std::sort(order.begin(), order.end());
    const double step = n ? (end - start) / double(n) : 0;
    double position = start;
    int answer = 1;
    for (size_t k = 0; k < n && answer; ++k) {
        const size_t i = order[k].second;
        const double right = boxes[i].maxX();
        for (size_t m = k + 1; m < n && order[m].first <= right; ++m) {
            const size_t j = order[m].second;
            const size_t lo = std::min(i, j), hi = std::max(i, j);
            // Neighbours share their joint, the last element the first's.
            if (hi == lo + 1 || (lo == 0 && hi == n - 1) || !boxes[i].intersects(boxes[j]))
                continue;
            Point3 p1, p2;
            if (elements[lo]->intersect(*elements[hi], &p1, &p2, 1) > 0) {
                answer = 0;
                break;
            }
        }
        position += step;
        if (progress)
            progress->setPosition(std::min(position, end));
    }
    if (progress)
        progress->setPosition(end);
    return answer;
}

int IslandOffset::kerfIsland(Island* target, int loose, ContourProgress* progress, double end, double start)
{
    island = target;
    auto moveTo = [progress](double position) {
        if (progress)
            progress->setPosition(position);
    };
    if (!island || !kerfMode) {
        moveTo(end);
        return 0;
    }
    const double s = (end - start) * ProgressShare;
    double position = start;

    kerfSign = island->needsReversalForDirection() ? -1 : 1;
    double h = 0;
    for (int p = 0; p < island->pathCount() && h == 0; ++p)
        if (IslandPath* path = island->path(p); path && !IsLeadPath(path))
            h = halfKerf(*path);
    if (island->kind == IslandOpen || h == 0) {
        moveTo(end);
        return 1;
    }
    std::unique_ptr<Island> copy(island->clone());

    // Elements smaller than the closing can join vanish first.
    const double m = std::max(UnitTolerance(), GeometryTolerance());
    for (ElementIterator it(MaskContour, island); it.isValid();) {
        PathElement* e = it.element();
        e->computeExtent();
        const bool keep = e->extent.width() >= m && e->extent.height() >= m;
        if (!keep && HasLength(e) && e->length() < m)
            EmptySlot(it);
        if (it.advance())
            break;
    }
    island->purgeEmptyPaths(true);

    Lead leads(island->lead);
    island->removeLeads();
    relieveAcuteCorners(island, h);
    offsetEdges(island);
    moveTo(position += s);

    // Junctions: an untooled stretch follows its neighbour, a slit pushed apart is bridged.
    ElementIterator walk(MaskContour, island);
    LineDirections directions;
    if (island->hasElements(MaskAll) && walk.isValid()) {
        for (int n = walk.count(); n > 0; --n) {
            walk.remember();
            ElementIterator next = NextOf(walk);
            PathElement* a = walk.element();
            PathElement* b = next.element();
            if (a && b && a != b) {
                const bool nullA = IsNamedNT0(walk.path()), nullB = IsNamedNT0(next.path());
                if (nullA && !nullB)
                    a->setEndPoint(b->startPoint());
                else if (nullB && !nullA)
                    b->setStartPoint(a->endPoint());
                const double d1 = edgeDistance(*walk.path()), d2 = edgeDistance(*next.path());
                if (separateFacingLines(*a, *b, d1, d2, &directions) && (d1 > 0 || d2 > 0)) {
                    PathElement* bridge = LineElement::fromPoints(a->endPoint(), b->startPoint());
                    bridge->offsetSideways(d1);
                    next.insert(bridge, 0);
                }
            }
            walk.locateAndForget();
            walk.advance();
        }
    }

    int result;
    ElementIterator from(MaskContour, island);
    if (!loose) {
        result = closeGaps(from, 1, progress, position + 6 * s, position) ? 1 : 2;
        position += 6 * s;
    } else if (closeGaps(from, 0, progress, position + 6 * s, position)) {
        position += 8 * s;
        moveTo(position);
        result = 1;
    } else {
        position += 6 * s;
        result = removeLoops(progress, position + 2 * s, position) ? 3 : 2;
        position += 2 * s;
    }
    removeFlaggedElements();
    island->applyLeads(leads);
    moveTo(position += s);

    // Leads that now cross the contour: another start first, shorter leads only when none works. Each
    // check walks the contour for every lead element, so each state is checked once, and the elements are
    // counted only when the leads need another start.
    ElementIterator counter(MaskContour, island);
    if (!counter.isValid()) {
        island->removeLeads();
    } else if (bool clear = leadsAreClear(island); !clear) {
        int n = counter.count() - 1;
        while (!clear && n > 0) {
            restartOneEarlier();
            result |= KerfStartMoved;
            --n;
            clear = leadsAreClear(island);
        }
        for (int halving = 0; n == 0 && halving < 10 && !clear; ++halving) {
            halveLeads();
            result |= KerfLeadsShortened;
            clear = leadsAreClear(island);
        }
    }

    if (isFreeOfCrossings(progress, std::min(position + 10 * s, end), position))
        result |= KerfFreeOfCrossings;
    else
        result = (result & ~(KerfFreeOfCrossings | KerfCrossesItself)) + KerfCrossesItself;

    ElementIterator remaining(MaskContour, island);
    if (!remaining.isValid())
        TakeBackPaths(*island, *copy);
    // The copy is given back in the order it was made, which the heap takes back faster than the last path
    // first on a contour of thousands of paths.
    for (int p = 0; p < copy->pathCount(); ++p) {
        delete copy->paths.at(p);
        copy->paths.at(p) = nullptr;
    }
    return result;
}
