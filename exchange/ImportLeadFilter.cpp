#include "exchange/ImportLeadFilter.h"

#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/PathElement.h"

#include <cmath>
#include <vector>

namespace {

// The turn between two directions, folded into 0..180 degrees.
double FoldedTurn(double from, double to)
{
    double turn = std::fmod(std::fabs(to - from), 360.0);
    return turn > 180 ? 360 - turn : turn;
}

bool PassesAxis(double extent, const OutlineLeadTest& test, double tolerance)
{
    return (test.shortLeads && extent < test.length) ||
           (test.exactLeads && std::fabs(extent - test.length) < 10 * tolerance);
}

std::vector<PathElement*> ContourElements(Island& island)
{
    std::vector<PathElement*> elements;
    ElementIterator at(MaskContour, &island);
    // advance answers 1 once it wrapped round to the first element.
    if (at.first() && at.element()) {
        do {
            elements.push_back(at.element());
        } while (!at.advance() && at.element());
    }
    return elements;
}

// A copy of the island opened at the piece: it starts with the element after the piece, ends with the one
// before it, and the piece itself is gone. None when the copy cannot be opened there.
Island* OpenedAt(Island& island, int piece, int count)
{
    Island* copy = island.clone();
    ElementIterator start(MaskContour, copy);
    if (!start.seek((piece + 1) % count) || !copy->rotateStart(start, false)) {
        delete copy;
        return nullptr;
    }
    ElementIterator last(MaskContour, copy);
    PathElement* original = ContourElements(island)[static_cast<size_t>(piece)];
    if (!last.last() || !last.element() || last.element()->kind != KindLine ||
        last.element()->startPoint().distanceTo(original->startPoint()) > UnitTolerance() ||
        last.element()->endPoint().distanceTo(original->endPoint()) > UnitTolerance()) {
        delete copy;
        return nullptr;
    }
    last.replaceCurrent(nullptr, true);
    copy->purgeEmptyPaths(true);
    copy->invalidate(true);
    copy->isClosed(true);
    return copy;
}

// Tries every straight piece across a right-angled corner; the first one whose removal leaves a lead the
// checker recognises is left out, and the island in the part's slot is replaced by the one with that lead.
bool DetectInIsland(Part& part, int index, const OutlineLeadTest& test, double tolerance)
{
    Island* island = part.island(index);
    if (!island || !island->isClosed(true))
        return false;
    std::vector<PathElement*> elements = ContourElements(*island);
    const int count = static_cast<int>(elements.size());
    if (count < 3)
        return false;
    for (int i = 0; i < count; ++i) {
        PathElement* piece = elements[static_cast<size_t>(i)];
        PathElement* previous = elements[static_cast<size_t>((i + count - 1) % count)];
        PathElement* next = elements[static_cast<size_t>((i + 1) % count)];
        if (piece->kind != KindLine)
            continue;
        double turn = FoldedTurn(previous->endAngle(), next->startAngle());
        if (!(turn > 89 && turn < 91))
            continue;
        double dx = std::fabs(piece->endPoint().x - piece->startPoint().x);
        double dy = std::fabs(piece->endPoint().y - piece->startPoint().y);
        if (!PassesAxis(dx, test, tolerance) || !PassesAxis(dy, test, tolerance))
            continue;
        // The two neighbours must meet for their overhangs to be a lead-in and a lead-out; otherwise the
        // checker would look for some other crossing near the chain's new ends.
        Point3 first, second;
        if (previous->intersect(*next, &first, &second, 1) <= 0)
            continue;
        Island* opened = OpenedAt(*island, i, count);
        if (!opened)
            continue;
        PartChecker checker(&part);
        int32_t taken = 0;
        if (checker.detectIslandLead(*opened, taken, true) == 1) {
            part.islands.at(index) = opened;
            delete island;
            return true;
        }
        // The piece stays where it was: the copy that lacked it goes.
        delete opened;
    }
    return false;
}

}  // namespace

int DetectOutlineLeads(Part& part, const OutlineLeadTest& test)
{
    const double tolerance = UnitTolerance();
    if (!(test.shortLeads || test.exactLeads) || !(test.length >= 10 * tolerance))
        return 0;
    int found = 0;
    for (int i = 0; i < part.islandCount(); ++i) {
        Island* island = part.island(i);
        if (!island)
            continue;
        Lead kept(island->lead);
        island->removeLeads();
        if (DetectInIsland(part, i, test, tolerance)) {
            ++found;
        } else if (kept.inKind != 0 || kept.outKind != 0) {
            island->applyLeads(kept);
        }
    }
    if (found)
        part.invalidate(false, true, true);
    return found;
}
