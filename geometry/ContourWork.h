#pragma once
// What the contour work sources of the record share: tolerances, element tests and the steps one pass
// hands to another. For the sources of this folder; callers use IslandOffset.h.

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The directions of the lines a walk asks for again and again. A line's direction depends on its two
// differences alone, so a line whose differences are the same doubles as one of the last few asked for takes
// that answer instead of another arc tangent; a trimmed or moved line has other differences and is worked out
// afresh. Other kinds are always asked.
class LineDirections {
public:
    double start(const PathElement& e) { return IsPlainLine(e) ? of(static_cast<const LineElement&>(e)) : e.startAngle(); }
    double end(const PathElement& e) { return IsPlainLine(e) ? of(static_cast<const LineElement&>(e)) : e.endAngle(); }

private:
    static bool IsPlainLine(const PathElement& e) { return e.kind == KindLine && e.typeId() == LineElement::TypeId; }
    static uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }
    // As LineElement::startAngle works it out.
    double of(const LineElement& line)
    {
        const double dy = line.y2 - line.y1, dx = line.x2 - line.x1;
        const uint64_t by = Bits(dy), bx = Bits(dx);
        for (int k = 0; k < used; ++k)
            if (kept[k].dy == by && kept[k].dx == bx)
                return kept[k].angle;
        const double angle = VectorAngle(dy, dx, true, 0.01);
        kept[next] = {by, bx, angle};
        next = (next + 1) % Kept;
        used = used < Kept ? used + 1 : Kept;
        return angle;
    }
    static constexpr int Kept = 4;
    struct Entry {
        uint64_t dy, dx;
        double angle;
    };
    Entry kept[Kept] = {};
    int used = 0, next = 0;
};

// Gaps up to this size are no gaps to the gap closing, whatever the units.
constexpr double ClosedGap = 0.001;
// Directions this many degrees from 0 or 180 apart are parallel.
constexpr double ParallelAngle = 0.1;

inline bool IsLeadPath(const IslandPath* path)
{
    return path && (path->processKind == ProcessLeadIn || path->processKind == ProcessLeadOut ||
                    path->processKind == ProcessExtension || path->processKind == ProcessJoinedLeads);
}

// Two directions within the angle of each other or of the opposite direction.
inline bool Parallel(double a, double b, double within)
{
    double d = DeltaAngle(a, b, false);
    return d < within || std::fabs(d - 180) < within || 360 - d < within;
}

// The removal mark of the record's family; only elements with a length can carry it as a mark, the others
// carry bit 1 from their construction.
inline bool MarkedForRemoval(const PathElement* e)
{
    return e && HasLength(e) && e->hasFlag(ElementZeroLength);
}

// The next contour element after the iterator's, round the end; the iterator's own when it is the only one.
inline ElementIterator NextOf(const ElementIterator& at)
{
    ElementIterator next(at);
    next.advance();
    return next;
}

inline ElementIterator PreviousOf(const ElementIterator& at)
{
    ElementIterator previous(at);
    previous.retreat();
    return previous;
}

// Deletes the element and leaves its slot empty, so every other slot keeps its place until the purge.
inline void EmptySlot(ElementIterator& at)
{
    at.replaceCurrent(nullptr, true);
}

// The line from p to q, inserted before the iterator's element in its path.
inline PathElement* InsertLineBefore(ElementIterator& at, const Point3& p, const Point3& q)
{
    PathElement* line = LineElement::fromPoints(p, q);
    at.insert(line, 0);
    return line;
}

// The corner angle from a to b as the family measures it: from a's reversed end direction clockwise to b's
// start direction, so that a convex corner of an outline is above 180 and a concave one below.
inline double CornerAngle(const PathElement* a, const PathElement* b)
{
    return a->turnAngleTo(b, true);
}

// Puts the island's paths back from the copy, which gives them up.
inline void TakeBackPaths(Island& island, Island& copy)
{
    island.paths.deleteAllObjects();
    for (int p = 0; p < copy.pathCount(); ++p) {
        island.appendPath(copy.path(p));
        copy.paths.at(p) = nullptr;
    }
    island.invalidate(true);
}

// A path's raised allowance without the extra of its seam or connector; 0 where the path has none.
inline double AllowanceWithoutExtra(const IslandPath* path)
{
    return path && path->allowanceFlag ? path->allowance(false) : 0;
}
