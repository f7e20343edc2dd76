/*
 * Turns loose contour pieces into closed outlines by following a line: positions measured along it
 * decide which piece comes next, and copies of its stretches fill the gaps. JoinAll drives this,
 * taking a piece and running join, close and FinishOutline on it until the list is empty. join
 * leaves the piece's start, end, layer name, direction code and end mark in the walk, where close
 * and bridge read them, so close must follow join for the same piece. join takes the first fitting
 * piece in list order, not the nearest, so the result depends on how the list is sorted.
 */
#include "geometry/ProfileWalk.h"

#include "geometry/ContourOperations.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/MarkElement.h"
#include "geometry/ProfileSplitter.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

bool SameLayerPrefix(const String& a, const String& b)
{
    // The first two characters decide, so "CT1" and "CT2" count as one layer, and so do two empty
    // names.
    return std::strncmp(a.c_str(), b.c_str(), 2) == 0;
}

IslandPath* FirstPath(Island& island)
{
    for (IslandPath* path : island.paths)
        if (path)
            return path;
    return nullptr;
}

String FirstPathName(Island& island)
{
    IslandPath* path = FirstPath(island);
    return path ? path->name : String("");
}

// A profile element with its place along the profile.
struct Stretchable {
    IslandPath* path;
    PathElement* element;
    double from;
    double to;
};

// The stretch of the line from one of its points to another in the line's direction, as a new open island
// whose paths take the settings of the line's paths; on a closed line it runs round the line's end when
// to comes first. Null when nothing lies between.
Island* Stretch(Island& line, const Point3& from, const Point3& to, bool closedLine)
{
    std::vector<Stretchable> items;
    double length = 0;
    ElementIterator it(MaskAllPaths, &line);
    if (it.isValid()) {
        do {
            double l = it.element()->length();
            // Elements without length take up no room on the line and are left out of the stretch.
            if (l > 0)
                items.push_back({it.path(), it.element(), length, length + l});
            length += l;
        } while (!it.advance());
    }
    double a = ContourPosition(line, from);
    double b = ContourPosition(line, to);
    double t = UnitTolerance();

    auto* out = new Island(IslandOpen);
    IslandPath* current = nullptr;
    IslandPath* currentSource = nullptr;
    // Appends copies of the elements between positions s0 and s1, trimming those that reach past a
    // cut point. With elements at 0..40 and 40..70 and a stretch from 10 to 50, the first is cut
    // to 10..40 and the second to 40..50. A null cut point leaves that end untrimmed.
    auto take = [&](double s0, double s1, const Point3* cutFrom, const Point3* cutTo) {
        for (Stretchable& item : items) {
            if (item.to <= s0 + t || item.from >= s1 - t)
                continue;
            PathElement* piece = item.element->clone();
            if (cutFrom && item.from < s0 - t) {
                PathElement* rest = piece->pieceTo(*cutFrom, 0);
                delete piece;
                piece = rest;
            }
            if (piece && cutTo && item.to > s1 + t) {
                PathElement* head = piece->pieceTo(*cutTo, 1);
                delete piece;
                piece = head;
            }
            if (!piece)
                continue;
            // A new path begins when the source path changes, so a stretch across several paths
            // keeps the settings of each. currentSource lives outside the lambda, so the two
            // halves of a wrapped stretch on a one-path line share one path.
            if (item.path != currentSource) {
                current = new IslandPath(*item.path);
                out->appendPath(current);
                currentSource = item.path;
            }
            piece->extentValid = 0;
            piece->computeExtent();
            current->append(piece);
        }
    };
    if (b > a + t)
        take(a, b, &from, &to);
    else if (closedLine && a > b + t) {
        // On a closed line of length 100, from 80 to 10 takes 80..100 first and then 0..10, so the
        // elements follow each other in travel order.
        take(a, length, &from, nullptr);
        take(0, b, nullptr, &to);
    }
    if (out->pathCount() == 0) {
        delete out;
        return nullptr;
    }
    out->invalidate(true);
    return out;
}

} // namespace

ProfileWalk::ProfileWalk(ProfileSplitter& splitter, Island& line, ProfileWalkRules rules)
    : splitter(splitter), line(line), rules(rules)
{
    closedLine = line.kind != IslandOpen && line.isClosed(true);
}

double ProfileWalk::at(const Point3& point)
{
    return ContourPosition(line, point);
}

void ProfileWalk::join(Island& c, DynPtrArray<Island>& pieces)
{
    start = FirstStartPoint(c, MaskAllPaths);
    end = LastEndPoint(c, MaskAllPaths);
    name = FirstPathName(c);
    IslandPath* first = FirstPath(c);
    direction = first ? first->directionCode : 0;
    endMark = splitter.endMarkChoice(c, 1);
    double t = UnitTolerance();
    for (;;) {
        double atEnd = at(end);
        // A piece that runs against the line is left for close: with its start at 60 and its end
        // at 20 the loop stops at once, unless anyDirection is set. start stays where c began
        // while end moves on with each piece joined.
        if (!rules.anyDirection && !(at(start) < atEnd))
            return;
        int found = -1;
        for (int k = 0; k < pieces.count() && found < 0; ++k) {
            Island* candidate = pieces.at(k);
            if (!candidate || !SameLayerPrefix(FirstPathName(*candidate), name))
                continue;
            double atStart = at(FirstStartPoint(*candidate, MaskAllPaths));
            // For an end at 50, a piece starting at 50 is taken by default but refused under
            // strictlyAfter, which wants it beyond the tolerance.
            if (rules.strictlyAfter ? atStart > atEnd + t : atStart >= atEnd - t)
                found = k;
        }
        if (found < 0)
            return;
        Island* next = pieces.removeAt(found, false);
        Point3 nextStart = FirstStartPoint(*next, MaskAllPaths);
        if (!SamePlace(nextStart, end))
            bridge(c, end, nextStart, endMark, splitter.endMarkChoice(*next, 2));
        // Set after the bridge, which still needs the mark choice of the previous end, and before
        // next is deleted.
        endMark = splitter.endMarkChoice(*next, 1);
        // With collected bridges c is not extended, so the new end has to come from next itself.
        if (bridges) {
            end = LastEndPoint(*next, MaskAllPaths);
        } else {
            // The joined outline carries a single direction code, that of the first path of the
            // piece it began with.
            for (IslandPath* path : next->paths)
                if (path)
                    path->directionCode = direction;
            ContourCopier copier;
            copier.copyAll(c, *next);
            end = LastEndPoint(c, MaskAllPaths);
        }
        delete next;
    }
}

void ProfileWalk::close(Island& c)
{
    if (!SamePlace(end, start)) {
        bridge(c, end, start, endMark, splitter.endMarkChoice(c, 2));
        return;
    }
    if (!bridges)
        return;
    // A trimmed line's piece that closes on itself was crossed once: the line ends inside it.
    Point3 lineStart = FirstStartPoint(line, MaskAllPaths);
    Point3 lineEnd = LastEndPoint(line, MaskAllPaths);
    // If the line starts inside c, the stretch kept runs from that start to the crossing;
    // otherwise, if it ends inside, from the crossing to its end.
    if (c.containsPoint(lineStart, nullptr))
        bridge(c, lineStart, end, 0, 0);
    else if (c.containsPoint(lineEnd, nullptr))
        bridge(c, end, lineEnd, 0, 0);
}

// The added stretch runs from "from" to "to" even against the line. For a piece from 20 to 60 on
// an open line, close asks for 60 to 20: the stretch 20..60 is taken and reversed, so it begins
// where the piece ends.
void ProfileWalk::bridge(Island& c, const Point3& from, const Point3& to, int markFrom, int markTo)
{
    Island* stretch = nullptr;
    if (closedLine || at(from) <= at(to)) {
        stretch = Stretch(line, from, to, closedLine);
    } else {
        // Closing a piece that ran along the profile: back along it.
        stretch = Stretch(line, to, from, false);
        if (stretch)
            stretch->reverse(false);
    }
    // Nothing lies between the two points, so no edge is added and the marks are not placed
    // either.
    if (!stretch)
        return;
    if (!rules.keepProfileSettings) {
        for (IslandPath* path : stretch->paths) {
            if (!path)
                continue;
            // Names the line already has survive; an unnamed path takes the piece's layer, while
            // the direction code is replaced in both cases.
            if (path->name.length() == 0)
                path->name = name;
            path->directionCode = direction;
        }
    }
    if (markFrom)
        stretch->path(0)->elements.insertAt(new MarkElement(from, "", MarkAtPen, 0), 0);
    if (markTo)
        stretch->path(stretch->pathCount() - 1)->append(new MarkElement(to, "", MarkAtPen, 0));
    if (bridges) {
        stretch->kind = line.kind;
        bridges->insertAt(stretch, -1);
        return;
    }
    ContourCopier copier;
    copier.copyAll(c, *stretch);
    delete stretch;
}

void JoinAll(ProfileWalk& walk, DynPtrArray<Island>& pieces, DynPtrArray<Island>& outlines)
{
    while (Island* c = TakeFirst(pieces)) {
        walk.join(*c, pieces);
        walk.close(*c);
        FinishOutline(*c);
        outlines.insertAt(c, -1);
    }
}

void MoveOpenPieces(DynPtrArray<Island>& pieces, DynPtrArray<Island>& outlines)
{
    for (int k = 0; k < pieces.count(); ++k) {
        Island* piece = pieces.at(k);
        if (piece && piece->kind == IslandOpen) {
            // Stepping k back makes the loop look at the piece that moves into the freed slot.
            pieces.removeAt(k--, false);
            outlines.insertAt(piece, -1);
        }
    }
}

void SortAlongProfile(DynPtrArray<Island>& pieces, Island& line)
{
    std::vector<std::pair<double, Island*>> keyed;
    // The list is emptied before it is refilled in order, and empty slots are dropped on the way.
    // Pieces at equal positions keep their former order.
    while (pieces.count() > 0) {
        Island* piece = pieces.removeAt(0, false);
        if (piece)
            keyed.emplace_back(ContourPosition(line, FirstStartPoint(*piece, MaskAllPaths)), piece);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : keyed)
        pieces.insertAt(entry.second, -1);
}

Island* TakeFirst(DynPtrArray<Island>& pieces)
{
    while (pieces.count() > 0)
        if (Island* piece = pieces.removeAt(0, false))
            return piece;
    return nullptr;
}

void FinishOutline(Island& outline)
{
    outline.kind = IslandOuter;
    // The caches are dropped before the extents are asked for, since joining and closing have
    // changed the geometry.
    outline.invalidate(true);
    outline.closureState = 0;
    Extent box;
    outline.extents(box, MaskAllPaths);
}
