/*
 * Fills one sheet greedily with the bounding boxes of the parts, tallest first and special
 * candidates last, and turns the placements into cut lines on the sheet. run walks the candidates
 * with a cursor and asks placeOne for a spot, which tries the sheet corner, then the regions above
 * placed boxes, then those to their right. Each try ends in placeBox, which on success uses up the
 * free region, adds a RipRegion with two new ones and writes the annotations. It leaves the spot
 * in chosenPoint and chosenQuad, and run must record it before the next try overwrites them.
 */
#include "nesting/RipShearStrategy.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/ElementIterator.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures the part as it stands, without the quarter turn placeOne may give it. Without a
// candidate or part the result is the height of a default Extent.
double PartHeight(const PartCandidate* candidate)
{
    Extent box;
    if (const Part* part = candidate ? candidate->partCopy() : nullptr)
        const_cast<Part*>(part)->extents(box, MaskSelectableContour);
    return box.height();
}

// Slack placeBox allows round a free region, so that rounding in summed box sizes does not turn
// away a box that just fits. Rips shorter than this are flagged too.
double RipTolerance()
{
    return CurrentUnits().isMetric() ? 0.1 : 0.05;
}

} // namespace

void NestGroup::sortByHeight()
{
    std::stable_sort(list.begin(), list.end(), [](const PartCandidate* a, const PartCandidate* b) {
        if (a->isSpecial() != b->isSpecial())
            return !a->isSpecial();
        // Two special candidates compare equal both ways, so the stable sort keeps their order.
        return !a->isSpecial() && PartHeight(a) > PartHeight(b);
    });
}

String RipShearStrategy::displayName() const
{
    return String(DictionaryText(4121));
}

// Returns the number of boxes placed, 0 also when the sheet has obstacles or there is no group:
// the free regions are plain rectangles cut from the outline's box and know nothing of obstacles.
int RipShearStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    placedCount = 0;
    regions.clear();
    currentName = String();
    if (target.hasObstacles())
        return 0;
    // Boxes lie edge to edge along the cuts. The gap of the sheet run itself is changed too and is
    // not put back here.
    target.gap = 0;
    gap = 0;
    usable = Extent();
    if (const Part* outline = target.outlinePart())
        const_cast<Part*>(outline)->extents(usable, MaskSelectableAll);
    // The sheet corner is one free region like the others, and the first placement uses it up.
    usableRegion = usable;
    machineKind = chosen.autoNest.machineKindFor(target.orientationMode);
    NestGroup* g = group();
    if (!g)
        return 0;
    g->sortByHeight();
    CandidateCursor cursor(*g, false);
    if (cursor.first())
        return 0;
    bool placedThisPass = false;
    while (!stopped()) {
        PartCandidate* candidate = cursor.current();
        // Taking a copy and returning it only tests that one is left; the copy is really taken
        // below, once a spot is found.
        bool ok = candidate && candidate->takeCopies(1);
        if (ok) {
            candidate->returnCopies(1);
            ok = placeOne(cursor, placedThisPass);
        }
        if (ok) {
            SheetPlacement p;
            p.candidate = candidate;
            p.quad = chosenQuad;
            p.freeIndices.push_back(0);
            p.world = chosenPoint;
            // No raster is used, so the cell is the point cut to whole numbers: (812.7, 40.2)
            // gives 812 and 40.
            p.cell = RasterPosition{int32_t(std::trunc(chosenPoint.x)), int32_t(std::trunc(chosenPoint.y))};
            candidate->takeCopies(1);
            sheetRun->recordPlacement(p, false, 0);
            ++placedCount;
            placedThisPass = true;
            // The same candidate is tried again until its copies run out or it finds no room.
            continue;
        }
        // At the end of the list another pass follows if this one placed something, because the
        // new regions may suit candidates that failed before. A pass without a placement ends the
        // run.
        if (cursor.next()) {
            if (!placedThisPass)
                break;
            placedThisPass = false;
            if (cursor.first())
                break;
        }
    }
    return placedCount;
}

// Takes no copy itself. The tries must stop at the first success, since each success already
// changes the regions and the sheet.
bool RipShearStrategy::placeOne(CandidateCursor& cursor, bool placedThisPass)
{
    PartCandidate* candidate = cursor.current();
    if (!candidate || !candidate->partCopy())
        return false;
    Extent p;
    const_cast<Part*>(candidate->partCopy())->extents(p, MaskSelectableContour);
    int32_t pQuad = 0, qQuad = 1;
    Extent q;
    bool hasQ = false;
    if (candidate->shapeOrientations & 2) {
        // Turned by 90 degrees about the lower corner: only the size of the box matters here.
        q = Extent::fromBounds(p.minX() - p.height(), p.minY(), p.minX(), p.minY() + p.width());
        hasQ = true;
        // The taller position goes first: a box 500 wide and 200 high is tried as 200 by 500 with
        // quad 1, and only then as it stands.
        if (p.height() < q.height()) {
            std::swap(p, q);
            std::swap(pQuad, qQuad);
        }
    }
    std::optional<CornerTry> found = tryAtSheetCorner(p, pQuad);
    if (!found && hasQ)
        found = tryAtSheetCorner(q, qQuad);
    if (!found)
        found = tryAboveRegions(p, pQuad);
    if (!found && hasQ)
        found = tryAboveRegions(q, qQuad);
    if (!found)
        found = tryRightRegions(p, pQuad, placedThisPass);
    if (!found && hasQ)
        found = tryRightRegions(q, qQuad, placedThisPass);
    return found.has_value();
}

std::optional<CornerTry> RipShearStrategy::tryAtSheetCorner(const Extent& box, int32_t quad)
{
    if (box.width() <= 0 && box.height() <= 0)
        return std::nullopt;
    // placeBox derives the names of the new region from currentName, so each try sets it
    // beforehand.
    currentName = String("1");
    return placeBox(box, quad, Point3(usable.minX(), usable.minY()), usableRegion, 1);
}

std::optional<CornerTry> RipShearStrategy::tryAboveRegions(const Extent& box, int32_t quad)
{
    for (size_t i = 0; i < regions.size(); ++i) {
        // placeBox appends to regions while it holds a reference into this one. That works because
        // the vector holds pointers: the RipRegion stays where it is when the vector grows.
        RipRegion& r = *regions[i];
        currentName = r.letterName;
        if (auto found = placeBox(box, quad, Point3(r.placed.minX(), r.placed.maxY()), r.above, 2))
            return found;
    }
    return std::nullopt;
}

std::optional<CornerTry> RipShearStrategy::tryRightRegions(const Extent& box, int32_t quad, bool lowOnesOut)
{
    const double partGap = options ? options->partGap : 0;
    for (size_t i = 0; i < regions.size(); ++i) {
        RipRegion& r = *regions[i];
        // placeOne passes on whether this pass has placed something, so a low corner is open only
        // until the first placement of a pass. With a partGap of 0 a box standing on y = 0 is
        // still tried.
        if (lowOnesOut && r.placed.minY() < partGap)
            continue;
        currentName = r.digitName;
        if (auto found = placeBox(box, quad, Point3(r.placed.maxX(), r.placed.minY()), r.right, 3))
            return found;
    }
    return std::nullopt;
}

// Used for the cut lines only; boxes and regions stay in layout coordinates. With usable y from 0
// to 1500, kind 1 turns y = 200 into 1300.
Point3 RipShearStrategy::toMachine(const Point3& point) const
{
    const double cx = (usable.minX() + usable.maxX()) / 2, cy = (usable.minY() + usable.maxY()) / 2;
    switch (machineKind) {
    case 1: return Point3(point.x, 2 * cy - point.y);
    case 2: return Point3(2 * cx - point.x, point.y);
    case 3: return Point3(2 * cx - point.x, 2 * cy - point.y);
    default: return point;
    }
}

// Both points must already be in the machine's orientation, as the stored lines are. Without a
// sheet no line is known.
bool RipShearStrategy::ripLineKnown(const Point3& a, const Point3& b) const
{
    const Sheet* sheet = sheetRun ? sheetRun->sheetInWork() : nullptr;
    if (!sheet)
        return false;
    // A rip over part of a cut already made (same line, within its ends) is that cut.
    const double t = CurrentUnits().tolerance();
    auto within = [t](const Point3& p, const Point3& s, const Point3& e) {
        const double dx = e.x - s.x, dy = e.y - s.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // A cut of no length is compared as a point, which also avoids dividing by zero.
        if (length <= t)
            return p.distanceTo(s) <= t;
        // The cross product over the length is the distance from the line, the dot product the
        // position along it. For a cut from (400, 0) to (400, 1500), the point (400, 600) has off
        // 0 and along 600, so it lies on the cut.
        const double off = std::fabs((p.x - s.x) * dy - (p.y - s.y) * dx) / length;
        const double along = ((p.x - s.x) * dx + (p.y - s.y) * dy) / length;
        return off <= t && along >= -t && along <= length + t;
    };
    for (const NestAnnotation* annotation : sheet->annotations) {
        const auto* line = annotation ? dynamic_cast<const LineElement*>(annotation->line) : nullptr;
        if (!line)
            continue;
        const Point3 s = line->startPoint(), e = line->endPoint();
        if (within(a, s, e) && within(b, s, e))
            return true;
    }
    return false;
}

std::optional<CornerTry> RipShearStrategy::placeBox(const Extent& box, int32_t quad, const Point3& position,
                                                    std::optional<Extent>& freeRegion, int mode)
{
    if (!freeRegion)
        return std::nullopt;
    // Copied, because freeRegion is cleared at the end.
    const Extent f = *freeRegion;
    const double t = RipTolerance();
    const Extent b = Extent::fromBounds(position.x, position.y, position.x + box.width(), position.y + box.height());
    // In metric units a box 100.05 wide still goes into a region 100 wide.
    Extent wide = f;
    wide.inflate(t);
    if (!wide.contains(b.min) || !wide.contains(b.max))
        return std::nullopt;
    chosenQuad = quad;
    chosenPoint = position;
    const CornerTry found{b, position, quad, b};

    // The rip comes first, so the right region keeps the full height and the one above is only as
    // wide as the box. A box of 1000 by 600 in the corner of 3000 by 1500 leaves 1000 by 900 above
    // and 2000 by 1500 to the right.
    const Extent above = Extent::fromBounds(f.minX(), b.maxY(), b.maxX(), f.maxY());
    const Extent right = Extent::fromBounds(b.maxX(), f.minY(), f.maxX(), f.maxY());
    const Point3 ripStart = toMachine(Point3(b.maxX(), f.minY()));
    const Point3 ripEnd = toMachine(Point3(b.maxX(), f.maxY()));
    const Point3 shearStart = toMachine(Point3(b.minX(), b.maxY()));
    const Point3 shearEnd = toMachine(Point3(b.maxX(), b.maxY()));
    const Point3 at = toMachine(position);
    // Asked before the annotations are added, or the rip would find itself. A box above another of
    // the same width ends on the rip already made there and needs no new one.
    const bool newRip = !ripLineKnown(ripStart, ripEnd);
    // Without a new rip, a box above keeps the letter name of the box below it.
    if (mode == 2 && newRip)
        currentName = NextNumberLabel(NextLetterLabel(currentName));

    auto region = std::make_unique<RipRegion>();
    region->placed = b;
    region->above = above;
    region->right = right;
    region->name = currentName;
    region->letterName = NextLetterLabel(currentName);
    region->digitName = NextNumberLabel(currentName);
    regions.push_back(std::move(region));
    const RipRegion& last = *regions.back();

    if (Sheet* sheet = sheetRun ? sheetRun->sheetInWork() : nullptr) {
        if (newRip) {
            auto* line = LineElement::fromPoints(ripStart, ripEnd);
            // The cut carries its name, for whoever draws or exports the line alone.
            line->setLabel(last.name.c_str());
            auto* rip = new NestAnnotation(line, -1, &at, last.name.c_str(), line->length() < t ? 1 : 0);
            rip->ownsLine = true;
            sheet->annotations.insertAt(rip);
        }
        auto* shearLine = LineElement::fromPoints(shearStart, shearEnd);
        shearLine->setLabel(last.letterName.c_str());
        // run raises placedCount only after this returns, so the shear carries the zero-based
        // number of its placement, while the rip carries -1.
        auto* shear = new NestAnnotation(shearLine, placedCount, &at, last.letterName.c_str(), 0);
        shear->ownsLine = true;
        sheet->annotations.insertAt(shear);
    }
    // Marks the region as used, so later tries pass over it.
    freeRegion.reset();
    return found;
}
