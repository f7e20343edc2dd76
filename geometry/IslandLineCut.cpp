#include "geometry/IslandLineCut.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Lead.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "geometry/GeometryHooks.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A closed piece should begin where cutting begins: on the first cut path after an uncut stretch.
void StartOnCutStretch(Island& piece)
{
    const int n = piece.pathCount();
    for (int i = 0; i < n; ++i) {
        IslandPath* path = piece.path(i);
        IslandPath* before = piece.path((i + n - 1) % n);
        if (!path || !before || path->name.equalsNoCase("NT0") || !before->name.equalsNoCase("NT0"))
            continue;
        for (int k = 0; k < i; ++k) {
            IslandPath* front = piece.paths.at(0);
            piece.paths.removeAt(0, false);
            piece.paths.insertAt(front, -1);
        }
        piece.invalidate(true);
        return;
    }
}

// Whether every element of the paths of the process kind lies in the box.
bool LeadsInBox(Island& piece, int processKind, const Extent& box, double tolerance)
{
    for (IslandPath* path : piece.paths) {
        if (!path || path->processKind != processKind)
            continue;
        for (PathElement* element : path->elements) {
            if (!element)
                continue;
            element->computeExtent();
            const Extent& e = element->extent;
            if (e.minX() < box.minX() - tolerance || e.maxX() > box.maxX() + tolerance ||
                e.minY() < box.minY() - tolerance || e.maxY() > box.maxY() + tolerance)
                return false;
        }
    }
    return true;
}

// A cut stretch of a trimmed piece starts and ends on the box's edge, where a lead built outward of the
// part reaches over it: the torch would pierce off the sheet. Such a lead is left off (the cut starts at
// the edge); the leads that stay on the sheet are kept.
void KeepLeadsInBox(Island& piece, const Extent& box, double tolerance)
{
    Lead settings(piece.lead);
    bool changed = false;
    if (!LeadsInBox(piece, ProcessLeadIn, box, tolerance)) {
        settings.inKind = 0;
        settings.inLength = 0;
        changed = true;
    }
    if (!LeadsInBox(piece, ProcessLeadOut, box, tolerance) || !LeadsInBox(piece, ProcessExtension, box, tolerance)) {
        settings.outKind = 0;
        settings.outLength = 0;
        settings.overcut = 0;
        changed = true;
    }
    if (!LeadsInBox(piece, ProcessJoinedLeads, box, tolerance)) {
        settings.loopKind = 0;
        changed = true;
    }
    if (!changed)
        return;
    piece.applyLeads(settings);
    // Built again without the one, the other may have changed its kind and with it its reach.
    for (int kind : {ProcessLeadIn, ProcessLeadOut, ProcessExtension, ProcessJoinedLeads})
        if (!LeadsInBox(piece, kind, box, tolerance)) {
            piece.removeLeads();
            return;
        }
}

} // namespace

bool CutIslandAlongLine(const Island& island, const Point3& from, const Point3& to, DynPtrArray<Island>& pieces)
{
    Part part;
    part.appendIsland(island.clone());
    IslandPath line("NT0");
    line.append(LineElement::fromPoints(from, to));
    ProfileSplitter grouping;
    if (!grouping.buildFromProfile(part, line, 0, 0))
        return false;
    grouping.removeOverlaps();
    grouping.splitIslands();
    if (grouping.firstPieces.count() + grouping.secondPieces.count() == 0)
        return false;
    // Left of the line is the grouping's first side.
    grouping.process(1);
    for (Island*& slot : grouping.firstIslands) {
        Island* piece = slot;
        if (!piece)
            continue;
        slot = nullptr;
        piece->removeLeads();
        piece->dropStrayGaps();
        if (piece->kind != IslandOpen) {
            // The grouping closes every piece as an outline; a hole's piece is still a hole.
            piece->kind = island.kind;
            piece->invalidate(true);
            piece->orient();
            StartOnCutStretch(*piece);
        }
        piece->applyLayerLeads();
        pieces.insertAt(piece, -1);
    }
    return true;
}

bool TrimIslandToBox(const Island& island, const Extent& box, DynPtrArray<Island>& pieces)
{
    std::unique_ptr<Island> whole(island.clone());
    Extent reach;
    whole->extents(reach, MaskAllPaths);
    // An empty island, or one (or a box) with values that are no numbers, is left as it is.
    for (double v : {reach.minX(), reach.minY(), reach.maxX(), reach.maxY(), box.minX(), box.minY(), box.maxX(),
                     box.maxY()})
        if (!std::isfinite(v))
            return false;
    for (IslandPath* path : whole->paths)
        for (int i = 0; path && i < path->count(); ++i)
            if (PathElement* element = path->element(i)) {
                const Point3 a = element->startPoint(), b = element->endPoint();
                if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
                    return false;
            }
    if (reach.minX() > reach.maxX())
        return false;
    const double tolerance = GeometryTolerance();
    if (reach.maxX() <= box.minX() + tolerance || reach.minX() >= box.maxX() - tolerance ||
        reach.maxY() <= box.minY() + tolerance || reach.minY() >= box.maxY() - tolerance) {
        // Nothing of it lies on the sheet: nothing is cut.
        return true;
    }
    // Most islands lie well inside: no edge comes near them.
    if (reach.minX() > box.minX() + tolerance && reach.maxX() < box.maxX() - tolerance &&
        reach.minY() > box.minY() + tolerance && reach.maxY() < box.maxY() - tolerance)
        return false;
    // The edges run round the box anticlockwise, so that the inside lies left of each; they reach past
    // the island, so every crossing lies on them.
    const double far = std::max({reach.width(), reach.height(), box.width(), box.height()}) + 1.0;
    const Point3 corners[4] = {Point3(box.minX(), box.minY()), Point3(box.maxX(), box.minY()),
                               Point3(box.maxX(), box.maxY()), Point3(box.minX(), box.maxY())};
    DynPtrArray<Island> current(true);
    current.insertAt(whole.release(), -1);
    bool divided = false;
    for (int side = 0; side < 4; ++side) {
        const Point3& a = corners[side];
        const Point3& b = corners[(side + 1) % 4];
        const double length = a.distanceTo(b);
        if (!(length > 0))
            continue;
        const Point3 step((b.x - a.x) / length * far, (b.y - a.y) / length * far, 0);
        const Point3 from(a.x - step.x, a.y - step.y, 0);
        const Point3 to(b.x + step.x, b.y + step.y, 0);
        DynPtrArray<Island> next(true);
        for (int i = 0; i < current.count(); ++i) {
            Island* piece = current.at(i);
            if (!piece)
                continue;
            // Only a piece that reaches the edge's line can be cut by it.
            Extent near;
            piece->extents(near, MaskAllPaths);
            const bool reaches = side == 0   ? near.minY() <= box.minY() + tolerance
                                 : side == 1 ? near.maxX() >= box.maxX() - tolerance
                                 : side == 2 ? near.maxY() >= box.maxY() - tolerance
                                             : near.minX() <= box.minX() + tolerance;
            if (reaches && CutIslandAlongLine(*piece, from, to, next)) {
                divided = true;
                continue;
            }
            current.at(i) = nullptr;
            next.insertAt(piece, -1);
        }
        current.deleteAllObjects();
        while (next.count() > 0) {
            current.insertAt(next.at(0), -1);
            next.removeAt(0, false);
        }
    }
    if (!divided)
        return false;
    while (current.count() > 0) {
        Island* piece = current.at(0);
        current.removeAt(0, false);
        // A part round the whole box leaves only the box's edge, which is not cut.
        if (piece && piece->isUntooled()) {
            delete piece;
        } else if (piece) {
            KeepLeadsInBox(*piece, box, tolerance);
            pieces.insertAt(piece, -1);
        }
    }
    return true;
}
