#include "cutpaths/IslandLink.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/PathElement.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

enum : int {
    TextLinkSameIslandBridge = 1642,
    TextLinkBridgeOntoChain = 1643,
    TextLinkBridgeAtStart = 1644,
    TextLinkSameIslandChain = 1646,
};

constexpr double LinkNoDistance = 2147483647.0;

// Rebuilding from stored links shows nothing; a link the user makes says why it cannot be.
int RefuseLink(int showMessages, int message)
{
    if (showMessages)
        FoundationMessage(DictionaryText(message), DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
    return 0;
}

// The contour elements of an island in travel order (lead paths, notches and marks left out).
std::vector<PathElement*> ContourElements(Island& island)
{
    std::vector<PathElement*> elements;
    ElementIterator it(MaskContour, &island);
    if (!it.first())
        return elements;
    do {
        if (PathElement* element = it.element())
            elements.push_back(element);
    } while (!it.advance());
    return elements;
}

IslandPath* PathOf(Island& island, const PathElement* element)
{
    for (IslandPath* path : island.paths)
        if (path && path->elements.indexOf(element) >= 0)
            return path;
    return nullptr;
}

bool HoldsChainMove(Island& island)
{
    for (IslandPath* path : island.paths)
        if (path && path->processKind == ProcessChainLink)
            return true;
    return false;
}

// The contour element nearest to point; point becomes its closest point. Null when there is none.
PathElement* NearestContourElement(Island& island, Point3& point)
{
    double best = LinkNoDistance;
    PathElement* nearest = nullptr;
    Point3 found;
    for (PathElement* element : ContourElements(island)) {
        Point3 closest = element->closestPoint(point);
        double distance = closest.distanceTo(point);
        if (distance < best) {
            best = distance;
            nearest = element;
            found = closest;
        }
    }
    if (nearest)
        point = Point3(found.x, found.y);
    return nearest;
}

Point3 Towards(const Point3& from, double angle, double length)
{
    return Point3(from.x + length * cosd(angle), from.y + length * sind(angle));
}

// A straight leg; none when it would have no length.
LineElement* LinkLeg(const Point3& from, const Point3& to)
{
    if (from.distanceTo(to) <= UnitTolerance())
        return nullptr;
    return LineElement::fromPoints(from, to);
}

// Joins the end of the first leg to the start of the second: where the legs cross they are cut back to
// the crossing instead.
LineElement* LinkConnector(LineElement* first, LineElement* second)
{
    if (!first || !second)
        return nullptr;
    Point3 p = first->endPoint();
    Point3 q = second->startPoint();
    Point3 crossing;
    if (first->intersect(*second, &crossing, nullptr, 1) > 0) {
        first->setEndPoint(crossing);
        second->setStartPoint(crossing);
        p = q = crossing;
    }
    return LinkLeg(p, q);
}

// The angle between an element ending at a joint and the one starting there: 180 for a smooth joint; an
// island running against its kind's orientation turns it round.
double CornerAngle(const PathElement& before, const PathElement& after, bool reversed)
{
    double c = NormaliseAngle(before.endAngle() - after.startAngle() - 180.0);
    return reversed ? c - 360.0 : c;
}

// Removes a length of contour at the end (fromStart false) or the start of the given element, walking on
// into the neighbours. 1 when the cut ended inside an element.
int TrimContour(Island& island, PathElement* at, double length, bool fromStart)
{
    std::vector<PathElement*> elements = ContourElements(island);
    int index = -1;
    for (int i = 0; i < int(elements.size()); ++i)
        if (elements[size_t(i)] == at)
            index = i;
    if (index < 0)
        return 0;
    const int n = int(elements.size());
    int ended = 0;
    for (int step = 0; step < n; ++step) {
        PathElement* element = elements[size_t((index + (fromStart ? step : n - step)) % n)];
        IslandPath* path = PathOf(island, element);
        if (!path)
            break;
        double elementLength = element->length();
        if (length >= elementLength) {
            path->elements.eraseValue(element, true);
            length -= elementLength;
            continue;
        }
        if (length > UnitTolerance()) {
            PathElement* rest = fromStart ? element->pieceAtDistance(length, 0)
                                          : element->pieceAtDistance(elementLength - length, 1);
            if (rest) {
                path->elements.at(path->elements.indexOf(element)) = rest;
                delete element;
            }
        }
        ended = 1;
        break;
    }
    island.purgeEmptyPaths(true);
    island.invalidate(true);
    return ended;
}

IslandPath* NewLinkPath(const String& name, int32_t kerfSide, int32_t kind)
{
    auto* path = new IslandPath(name.c_str(), kerfSide);
    path->processKind = kind;
    return path;
}

void AppendAll(IslandPath& path, std::initializer_list<PathElement*> elements)
{
    for (PathElement* element : elements)
        if (element)
            path.append(element);
}

// The first g of an element, for an overcut; none for g = 0 or when the element cannot give it.
PathElement* Overcut(PathElement* element, double g)
{
    if (!element || g <= 0)
        return nullptr;
    if (g >= element->length())
        return element->clone();
    return element->pieceAtDistance(g, 1);
}

// Where a leaving leg starts and which way: after the overcut along next, else where from ends.
struct ExitPlace {
    Point3 point;
    double angle;
    PathElement* overcut;
};

ExitPlace ExitAfter(PathElement* from, PathElement* next, double g)
{
    PathElement* piece = Overcut(next, g);
    if (piece)
        return {piece->endPoint(), piece->endAngle(), piece};
    return {from->endPoint(), next ? next->startAngle() : from->endAngle(), nullptr};
}

// The working state of one link between two islands: copies, so that a failed link changes nothing.
struct LinkWork {
    Island* a;
    Island* b;
    double leadLength;
    double g;
    bool reversed;   // of the leaving island
};

// The leg that leaves from at the exit place, at a third of the corner to the contour.
LineElement* ExitLeg(const LinkWork& w, PathElement* from, const ExitPlace& exit)
{
    double c = NormaliseAngle(from->endAngle() - exit.angle - 180.0);
    if (w.reversed)
        c -= 360.0;
    return LinkLeg(exit.point, Towards(exit.point, exit.angle + c / 3.0, w.leadLength));
}

// The leg that arrives at the start of to, at two thirds of the corner.
LineElement* ApproachLeg(const LinkWork& w, PathElement* before, PathElement* to)
{
    double c = CornerAngle(*before, *to, w.reversed);
    Point3 s = to->startPoint();
    return LinkLeg(Towards(s, to->startAngle() + 2.0 * c / 3.0, w.leadLength), s);
}

double SideAngle(double angle, bool reversed)
{
    return angle + 90.0 + (reversed ? 180.0 : 0.0);
}

// The element of the island just after the last chain move path walking backwards from the end: the start
// of the island that was chained last. Null without a chain.
PathElement* FirstAfterLastChain(Island& island)
{
    for (int p = island.paths.count() - 1; p >= 0; --p) {
        IslandPath* path = island.paths.at(p);
        if (path && path->processKind == ProcessChainLink) {
            for (int q = p + 1; q < island.paths.count(); ++q) {
                IslandPath* next = island.paths.at(q);
                if (next && next->processKind == ProcessContour && next->count() > 0)
                    return next->elements.at(0);
            }
            return nullptr;
        }
    }
    return nullptr;
}

// Restarts a closed island at the element, which then comes first.
bool RestartAt(Island& island, PathElement* element)
{
    ElementIterator it(MaskContour, &island);
    if (!it.locateElement(element))
        return false;
    return island.rotateStart(it, false);
}

// Splits the element under the point so that a contour piece ends (forward false) or starts there.
PathElement* SplitAt(Island& island, PathElement* element, const Point3& point, bool forward)
{
    ElementIterator it(MaskContour, &island);
    if (!it.locateElement(element) || !island.splitAt(it, point, forward))
        return nullptr;
    return it.element();
}

// Takes the built island into the real one and empties the other: the islands' owners keep their pointers.
// The emptied island's stitches and leads go with its contour, so the joined program leaves its bridges.
void TakeResult(Island& target, Island& built, Island& emptied)
{
    if (emptied.gaps) {
        target.pinGaps();
        emptied.pinGaps();
    }
    target.paths.deleteAllObjects();
    while (built.paths.count() > 0)
        target.paths.insertAt(built.paths.removeAt(0, false));
    target.kind = built.kind;
    target.invalidate(true);
    target.mergeLeadRecords(emptied);
    emptied.paths.deleteAllObjects();
    emptied.invalidate(true);
}

}  // namespace

int ChLink::buildGeometry(Island* islandA, Island* islandB, int showMessages)
{
    if (!islandA || !islandB)
        return 0;
    if (islandA == islandB)
        return RefuseLink(showMessages, TextLinkSameIslandChain);
    // Built on copies: a link that fails half-way leaves both islands as they were.
    std::unique_ptr<Island> a(islandA->clone());
    std::unique_ptr<Island> b(islandB->clone());
    if (!a || !b)
        return 0;
    const bool aLinked = a->kind == IslandOpen || HoldsChainMove(*a);
    const bool bLinked = b->kind == IslandOpen || HoldsChainMove(*b);
    Point3 pA = Point3(p1.x, p1.y), pB = Point3(p2.x, p2.y);
    PathElement* atA = NearestContourElement(*a, pA);
    PathElement* atB = NearestContourElement(*b, pB);
    if (!atA || !atB)
        return 0;

    std::vector<PathElement*> contour = ContourElements(*a);
    if (aLinked) {
        if (a->kind == IslandOpen && contour.front()->startPoint().distanceTo(pA) <
                                         contour.back()->endPoint().distanceTo(pA))
            a->reverse(false);
    } else {
        PathElement* ending = SplitAt(*a, atA, pA, false);
        if (!ending)
            return 0;
        contour = ContourElements(*a);
        size_t i = 0;
        while (i < contour.size() && contour[i] != ending)
            ++i;
        if (!RestartAt(*a, contour[(i + 1) % contour.size()]))
            return 0;
        a->removeLeadInPaths();
    }
    a->removeLeadOutPaths();
    a->removeExtensionPaths();

    contour = ContourElements(*b);
    if (bLinked) {
        if (b->kind == IslandOpen && contour.back()->endPoint().distanceTo(pB) <
                                         contour.front()->startPoint().distanceTo(pB))
            b->reverse(false);
        b->removeLeadInPaths();
    } else {
        PathElement* starting = SplitAt(*b, atB, pB, true);
        if (!starting || !RestartAt(*b, starting))
            return 0;
        b->removeLeadInPaths();
        b->removeLeadOutPaths();
        b->removeExtensionPaths();
    }

    std::vector<PathElement*> elementsA = ContourElements(*a);
    std::vector<PathElement*> elementsB = ContourElements(*b);
    if (elementsA.empty() || elementsB.empty())
        return 0;
    PathElement* fromA = elementsA.back();
    IslandPath* fromPath = PathOf(*a, fromA);
    const String name = fromPath ? fromPath->name : String("CT");
    const int32_t kerf = fromPath ? fromPath->directionCode : 0;
    LinkWork w{a.get(), b.get(), leadLength(), overlap(), a->needsReversal()};

    IslandPath* leadIn = nullptr;
    IslandPath* chain = NewLinkPath(name, kerf, ProcessChainLink);
    IslandPath* leadOut = nullptr;
    const double h = std::fabs(w.g) / 2.0;

    if (b->kind == IslandOpen) {
        PathElement* toB = elementsB.front();
        LineElement* leg1 = LinkLeg(fromA->endPoint(), Towards(fromA->endPoint(), fromA->endAngle(), w.leadLength));
        Point3 s = toB->startPoint();
        LineElement* leg2 = LinkLeg(Towards(s, toB->startAngle() + 180.0, w.leadLength), s);
        AppendAll(*chain, {leg1, LinkConnector(leg1, leg2), leg2});
    } else if (w.g < 0) {
        if (!aLinked) {
            leadIn = NewLinkPath(name, kerf, ProcessLeadIn);
            if (TrimContour(*a, elementsA.front(), h, true)) {
                elementsA = ContourElements(*a);
                Point3 s = elementsA.front()->startPoint();
                AppendAll(*leadIn, {LinkLeg(Towards(s, SideAngle(elementsA.front()->startAngle(), w.reversed),
                                                w.leadLength), s)});
            }
        }
        bool trimmed = (aLinked && HoldsChainMove(*a)) || TrimContour(*a, ContourElements(*a).back(), h, false);
        trimmed = trimmed && ((bLinked && HoldsChainMove(*b)) || TrimContour(*b, ContourElements(*b).front(), h, true));
        elementsA = ContourElements(*a);
        elementsB = ContourElements(*b);
        if (trimmed && !elementsA.empty() && !elementsB.empty()) {
            fromA = elementsA.back();
            Point3 e = fromA->endPoint();
            Point3 s = elementsB.front()->startPoint();
            LineElement* leg1 = LinkLeg(e, Towards(e, SideAngle(fromA->endAngle(), w.reversed), w.leadLength));
            LineElement* leg2 = LinkLeg(Towards(s, SideAngle(elementsB.front()->startAngle(), w.reversed), w.leadLength), s);
            AppendAll(*chain, {leg1, LinkConnector(leg1, leg2), leg2});
        }
        if (!bLinked && !elementsB.empty()) {
            leadOut = NewLinkPath(name, kerf, ProcessLeadOut);
            if (TrimContour(*b, elementsB.back(), h, false)) {
                elementsB = ContourElements(*b);
                Point3 e = elementsB.back()->endPoint();
                AppendAll(*leadOut, {LinkLeg(e, Towards(e, SideAngle(elementsB.back()->endAngle(), w.reversed), w.leadLength))});
            }
        }
    } else {
        if (!aLinked) {
            leadIn = NewLinkPath(name, kerf, ProcessLeadIn);
            double c = CornerAngle(*fromA, *elementsA.front(), w.reversed);
            Point3 e = fromA->endPoint();
            AppendAll(*leadIn, {LinkLeg(Towards(e, elementsA.front()->startAngle() + 2.0 * c / 3.0, w.leadLength), e)});
        }
        // An open stroke has no contour on past its end to overcut along.
        PathElement* next = FirstAfterLastChain(*a);
        if (!next && a->kind != IslandOpen)
            next = elementsA.front();
        ExitPlace exit = ExitAfter(fromA, next, w.g);
        LineElement* exitLeg = ExitLeg(w, fromA, exit);
        PathElement* before = elementsB.back();
        LineElement* approach = ApproachLeg(w, before, elementsB.front());
        AppendAll(*chain, {exit.overcut, exitLeg, LinkConnector(exitLeg, approach), approach});
        if (!bLinked) {
            leadOut = NewLinkPath(name, kerf, ProcessLeadOut);
            ExitPlace out = ExitAfter(elementsB.back(), elementsB.front(), w.g);
            AppendAll(*leadOut, {out.overcut, ExitLeg(w, elementsB.back(), out)});
        }
    }

    // A's paths: the lead-in first, the chain move after the path the link leaves from, B's paths after it,
    // the lead-out last.
    int at = a->paths.count() - 1;
    while (at > 0 && a->paths.at(at)->processKind != ProcessContour)
        --at;
    if (leadIn) {
        a->paths.insertAt(leadIn, 0);
        ++at;
    }
    a->paths.insertAt(chain, at + 1);
    int insertAt = at + 2;
    while (b->paths.count() > 0)
        a->paths.insertAt(b->paths.removeAt(0, false), insertAt++);
    if (leadOut)
        a->paths.insertAt(leadOut);
    a->kind = islandA->kind;
    TakeResult(*islandA, *a, *islandB);
    return 1;
}

int BrLink::buildGeometry(Island* islandA, Island* islandB, int showMessages)
{
    if (!islandA || !islandB)
        return 0;
    if (islandA == islandB)
        return RefuseLink(showMessages, TextLinkSameIslandBridge);
    if (HoldsChainMove(*islandB))
        return RefuseLink(showMessages, TextLinkBridgeOntoChain);
    std::vector<PathElement*> first = ContourElements(*islandA);
    if (!first.empty() && first.front()->startPoint().distanceTo(Point3(p1.x, p1.y)) <= UnitTolerance())
        return RefuseLink(showMessages, TextLinkBridgeAtStart);

    std::unique_ptr<Island> a(islandA->clone());
    std::unique_ptr<Island> b(islandB->clone());
    if (!a || !b)
        return 0;
    Point3 pA = Point3(p1.x, p1.y), pB = Point3(p2.x, p2.y);
    PathElement* atA = NearestContourElement(*a, pA);
    PathElement* atB = NearestContourElement(*b, pB);
    if (!atA || !atB)
        return 0;
    PathElement* endingA = SplitAt(*a, atA, pA, false);
    PathElement* startingB = SplitAt(*b, atB, pB, true);
    if (!endingA || !startingB || !RestartAt(*b, startingB))
        return 0;
    b->removeLeadInPaths();
    b->removeLeadOutPaths();
    b->removeExtensionPaths();

    IslandPath* fromPath = PathOf(*a, endingA);
    const String name = fromPath ? fromPath->name : String("CT");
    const int32_t kerf = fromPath ? fromPath->directionCode : 0;
    LinkWork w{a.get(), b.get(), leadLength(), overlap(), a->needsReversal()};
    const double h = std::fabs(w.g) / 2.0;

    auto afterInA = [&](PathElement* element) -> PathElement* {
        std::vector<PathElement*> list = ContourElements(*a);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == element)
                return list[(i + 1) % list.size()];
        return nullptr;
    };
    // One move from the end of from to the start of to, which lie on different islands.
    auto move = [&](PathElement* from, PathElement* fromNext, PathElement* toBefore, PathElement* to, int kind) {
        IslandPath* path = NewLinkPath(name, kerf, kind);
        if (!from || !to)
            return path;
        if (w.g < 0) {
            Point3 e = from->endPoint();
            Point3 s = to->startPoint();
            LineElement* leg1 = LinkLeg(e, Towards(e, SideAngle(from->endAngle(), w.reversed), w.leadLength));
            LineElement* leg2 = LinkLeg(Towards(s, SideAngle(to->startAngle(), w.reversed), w.leadLength), s);
            AppendAll(*path, {leg1, LinkConnector(leg1, leg2), leg2});
            return path;
        }
        ExitPlace exit = ExitAfter(from, fromNext, w.g);
        LineElement* exitLeg = ExitLeg(w, from, exit);
        LineElement* approach = ApproachLeg(w, toBefore ? toBefore : to, to);
        AppendAll(*path, {exit.overcut, exitLeg, LinkConnector(exitLeg, approach), approach});
        return path;
    };

    PathElement* startB = ContourElements(*b).front();
    if (w.g < 0) {
        // Both moves open both contours, so that they lie |g| apart.
        PathElement* nextA = afterInA(endingA);
        if (!TrimContour(*a, endingA, h, false) || !TrimContour(*b, startB, h, true))
            return 0;
        std::vector<PathElement*> listB = ContourElements(*b);
        if (!TrimContour(*b, listB.back(), h, false) || !nextA || !TrimContour(*a, nextA, h, true))
            return 0;
    }
    std::vector<PathElement*> listA = ContourElements(*a);
    std::vector<PathElement*> listB = ContourElements(*b);
    if (listA.empty() || listB.empty())
        return 0;
    // The element of A ending at the bridge is the one whose end is nearest to pA; after it comes the way on.
    size_t endIndex = 0;
    double best = LinkNoDistance;
    for (size_t i = 0; i < listA.size(); ++i) {
        double d = listA[i]->endPoint().distanceTo(pA);
        if (d < best) {
            best = d;
            endIndex = i;
        }
    }
    PathElement* outFrom = listA[endIndex];
    PathElement* backTo = listA[(endIndex + 1) % listA.size()];
    IslandPath* out = move(outFrom, backTo, listB.back(), listB.front(), ProcessBridgeFirst);
    IslandPath* back = move(listB.back(), listB.front(), outFrom, backTo, ProcessBridgeSecond);

    IslandPath* outPath = PathOf(*a, outFrom);
    int at = outPath ? a->paths.indexOf(outPath) : a->paths.count() - 1;
    a->paths.insertAt(out, at + 1);
    int insertAt = at + 2;
    while (b->paths.count() > 0)
        a->paths.insertAt(b->paths.removeAt(0, false), insertAt++);
    a->paths.insertAt(back, insertAt);
    a->kind = islandA->kind;
    TakeResult(*islandA, *a, *islandB);
    return 1;
}
