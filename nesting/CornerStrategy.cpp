/*
 * Places parts on an empty sheet as bounding boxes, one copy at a time. A run binds the sheet and
 * sets up the free area and edge settings, which the edge variant then shifts side by side, before
 * it walks the group's candidates. A candidate is tried in up to two orientations at a fixed
 * series of positions, and the result goes back through chosenPoint and chosenQuad to be recorded.
 * The list of placed boxes is emptied at the start of a walk and supplies both the obstacles and
 * the next positions to try.
 */
#include "nesting/CornerStrategy.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include <cmath>

namespace {

// The label texts count up like odometers over one alphabet: the run of characters at the end that lie in
// [low, high] is incremented, a carry past its first one putting `low + 1` ("1") or `low` ("A") in front.
String NextLabelOver(const String& text, char low, char high, char prepend)
{
    std::string s = text.c_str();
    size_t end = s.size();
    size_t start = end;
    while (start > 0 && s[start - 1] >= low && s[start - 1] <= high)
        --start;
    if (start == end)
        return String((s + prepend).c_str());
    // Works leftwards from the last character: one that is at high wraps to low and carries, the
    // first other one takes the carry and ends the work. AZ becomes BA; B99 wraps to B00 and, with
    // the carry left over, gets a 1 put in at start, giving B100.
    size_t i = end;
    while (i > start) {
        --i;
        if (s[i] != high) {
            ++s[i];
            return String(s.c_str());
        }
        s[i] = low;
    }
    s.insert(start, 1, prepend);
    return String(s.c_str());
}

Extent CornerPartBox(const PartCandidate& candidate)
{
    Extent box;
    if (const Part* part = candidate.partCopy())
        const_cast<Part*>(part)->extents(box, 2799);
    return box;
}

} // namespace

String NextNumberLabel(const String& text)
{
    return NextLabelOver(text, '0', '9', '1');
}

String NextLetterLabel(const String& text)
{
    return NextLabelOver(text, 'A', 'Z', 'A');
}

bool AddPlacedBox(std::vector<std::unique_ptr<PlacedBox>>& list, const Extent& box, void* above, void* right,
                  const String& text)
{
    auto placed = std::make_unique<PlacedBox>();
    placed->box = box;
    placed->above = above;
    placed->right = right;
    placed->text = text;
    placed->letterLabel = NextLetterLabel(text);
    placed->numberLabel = NextNumberLabel(text);
    list.push_back(std::move(placed));
    return true;
}

double CornerStrategy::tolerance() const
{
    return UnitsAreMetric() ? 0.1 : 0.05;
}

bool CornerStrategy::prepareSheet(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop,
                                  bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    placedCount = 0;
    // A sheet with obstacles is refused, since placedBoxes would know nothing of them; run then
    // answers 0.
    if (target.hasObstacles())
        return false;
    edgeSettings = chosen.edges;
    edgeSettings.applied = kind == StrategyKindCorner ? 0 : 1;
    if (Sheet* sheet = target.sheetInWork())
        sheet->edgeSettings = edgeSettings;
    // The gap must be kept before the edge strategy sets the run's own to 0, because placeAll and
    // the position searches go on using the kept value.
    gap = target.gap;
    if (kind == StrategyKindEdge)
        target.gap = 0;
    freeArea = Extent();
    if (const Part* outline = target.outlinePart())
        const_cast<Part*>(outline)->extents(freeArea, 2220);
    return true;
}

int CornerStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    if (!prepareSheet(target, chosen, stop, asDefault))
        return 0;
    placeAll();
    return placedCount;
}

String CornerStrategy::displayName() const
{
    return String(DictionaryText(4867));
}

int EdgeStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    if (!prepareSheet(target, chosen, stop, asDefault))
        return 0;
    // Sides in stored order left, right, top, bottom; outward is -x, +x, +y, -y.
    const double outward[4] = {-1, 1, 1, -1};
    // These point into freeArea, so the loop changes what placeAll works with. A left side at 0
    // with edgeLength3 of 2 moves to -2 and stays there if kept. Otherwise sideB with edgeLength2
    // of 5 brings it in to 3, or without sideB an edgeLength1 of 4 takes it out to -6.
    double* side[4] = {&freeArea.minX(), &freeArea.maxX(), &freeArea.maxY(), &freeArea.minY()};
    for (int s = 0; s < 4; ++s) {
        *side[s] += outward[s] * edgeSettings.edgeLength3;
        if (sideKept(s))
            continue;
        if (edgeSettings.sideB[s])
            *side[s] -= outward[s] * edgeSettings.edgeLength2;
        else
            *side[s] += outward[s] * edgeSettings.edgeLength1;
    }
    placeAll();
    return placedCount;
}

String EdgeStrategy::displayName() const
{
    return String(DictionaryText(4868));
}

void CornerStrategy::placeAll()
{
    placedBoxes.clear();
    NestGroup* g = group();
    if (!g)
        return;
    CandidateCursor cursor(*g, false);
    if (cursor.first())
        return;
    const double c = std::max(CurrentUnits().tolerance(), sheetRun->cellSize);
    while (!stopped()) {
        PartCandidate* candidate = cursor.current();
        // As the default strategy it takes candidates of any kind; otherwise the first part's kind
        // must match, and a candidate without parts is passed over.
        bool ok = isDefault;
        if (!ok) {
            const JobPart* first = candidate->parts.count() > 0 ? candidate->parts.at(0) : nullptr;
            ok = first && first->partKind == kind;
        }
        if (ok) {
            // Tests whether a copy is left and gives it straight back. The copy is taken for good
            // only after placeOne has found a spot, so a failed try leaves the count alone.
            ok = candidate->takeCopies(1);
            if (ok) {
                candidate->returnCopies(1);
                ok = placeOne(cursor);
            }
        }
        if (ok) {
            SheetPlacement p;
            p.candidate = candidate;
            p.quad = chosenQuad;
            p.freeIndices.push_back(0);
            // The world point is the part's corner less the gap on both axes, whereas the cell
            // comes from the corner itself, cut toward zero: x 7.9 with a cell of 2 gives cell 3.
            p.world = Point3(chosenPoint.x - gap, chosenPoint.y - gap);
            p.cell = RasterPosition{int32_t(std::trunc(chosenPoint.x / c)), int32_t(std::trunc(chosenPoint.y / c))};
            candidate->takeCopies(1);
            sheetRun->recordPlacement(p, false, 0);
            ++placedCount;
            // The cursor stays put after a success, so a candidate is repeated until its copies or
            // the places run out.
            continue;
        }
        if (cursor.next())
            break;
    }
}

bool CornerStrategy::placeOne(CandidateCursor& cursor)
{
    PartCandidate* candidate = cursor.current();
    if (!candidate)
        return false;
    const Extent box0 = CornerPartBox(*candidate);
    // The first position that fits wins, in this order. With the edge settings not applied the
    // first two searches answer nothing, so the corner strategy depends on the third.
    auto find = [&](const Extent& box, int32_t quad) {
        std::optional<CornerTry> r = tryFreeAreaCorners(box, quad);
        if (!r)
            r = tryAlongEdges(box, quad);
        if (!r)
            r = tryNextToPlaced(box, quad);
        return r;
    };
    std::optional<CornerTry> r0 = find(box0, 0);
    std::optional<CornerTry> r1;
    // A 30 by 10 box at the origin becomes one from x -10 to 0 and y 0 to 30.
    if (candidate->shapeOrientations & 2) {
        // Turned by 90 degrees about the lower-left corner: only the size of the box matters here.
        const Extent box1 = Extent::fromBounds(box0.minX() - box0.height(), box0.minY(), box0.minX(),
                                               box0.minY() + box0.width());
        r1 = find(box1, 1);
    }
    if (!r0 && !r1)
        return false;
    const CornerTry* winner = r0 ? &*r0 : &*r1;
    if (r0 && r1) {
        Extent all;
        bool any = false;
        for (const auto& placed : placedBoxes) {
            all = any ? all.united(placed->box) : placed->box;
            any = true;
        }
        auto unitedArea = [&](const Extent& box) { return any ? all.united(box).area() : box.area(); };
        // The smaller extent around everything placed wins, and a tie goes to the turned box. On a
        // 120 by 25 area with no gap and a 100 by 10 box at the origin, a 20 by 10 part lands
        // above it (100 x 20 = 2000) and its turned form to the right (110 x 20 = 2200), so it
        // stays unturned.
        winner = unitedArea(r0->box) < unitedArea(r1->box) ? &*r0 : &*r1;
    }
    AddPlacedBox(placedBoxes, winner->box, nullptr, nullptr, String());
    // Later tries measure their distance to this bare part box; without it they would fall back to
    // the grown box and the plain overlap test.
    placedBoxes.back()->part = winner->part;
    chosenPoint = winner->point;
    chosenQuad = winner->quad;
    return true;
}

std::optional<CornerTry> CornerStrategy::tryAt(const Point3& point, const Extent& partBox, int32_t quad) const
{
    const double t = tolerance();
    const double w = partBox.width(), h = partBox.height();
    Point3 at = point;
    if (at.x < freeArea.minX() - t || at.y < freeArea.minY() - t || at.x + w > freeArea.maxX() + t ||
        at.y + h > freeArea.maxY() + t)
        return std::nullopt;
    // Accepted within the tolerance, but a copy never hangs over the usable area: pulled back inside.
    at.x = std::max(std::min(at.x, freeArea.maxX() - w), freeArea.minX());
    at.y = std::max(std::min(at.y, freeArea.maxY() - h), freeArea.minY());
    const Extent part = Extent::fromBounds(at.x, at.y, at.x + w, at.y + h);
    const double g = options ? options->partGap : 0;
    // Grown boxes carry the gap on one side only, so a box may meet another's bare side; the parts
    // themselves must stay a gap apart, less the tolerance, and never overlap.
    const double apart = std::max(g - t, 0.0) - 1e-7;
    for (const auto& placed : placedBoxes) {
        const bool bare = !placed->part.isEmpty();
        const Extent& other = bare ? placed->part : placed->box;
        const double ow = std::min(part.maxX(), other.maxX()) - std::max(part.minX(), other.minX());
        const double oh = std::min(part.maxY(), other.maxY()) - std::max(part.minY(), other.minY());
        if (bare ? (ow > -apart && oh > -apart) : (ow > t && oh > t))
            return std::nullopt;
    }
    Extent box = part;
    // The allowance goes to the far side, where a neighbour would start, unless the part already
    // ends at the area's edge. In an area from 0 to 100 with a gap of 5, a part at 40 to 70 gets
    // the box 40 to 75, and one at 70 to 100 gets 65 to 100.
    if (freeArea.maxX() - t > box.maxX())
        box.maxX() += g;
    else
        box.minX() = std::max(freeArea.minX(), box.minX() - g);
    if (freeArea.maxY() - t > box.maxY())
        box.maxY() += g;
    else
        box.minY() = std::max(freeArea.minY(), box.minY() - g);
    return CornerTry{box, at, quad, part};
}

std::optional<CornerTry> CornerStrategy::tryFreeAreaCorners(const Extent& partBox, int32_t quad)
{
    if (!edgeSettings.applied)
        return std::nullopt;
    const double w = partBox.width(), h = partBox.height();
    const double l = freeArea.minX(), r = freeArea.maxX(), b = freeArea.minY(), top = freeArea.maxY();
    // Sides: 0 left, 1 right, 2 top, 3 bottom.
    const struct {
        int sideA, sideB;
        Point3 at;
    } corners[4] = {{3, 0, Point3(l, b)}, {2, 0, Point3(l, top - h)}, {3, 1, Point3(r - w, b)},
                    {2, 1, Point3(r - w, top - h)}};
    for (const auto& corner : corners) {
        if (!sideKept(corner.sideA) || !sideKept(corner.sideB))
            continue;
        if (auto r0 = tryAt(corner.at, partBox, quad))
            return r0;
    }
    return std::nullopt;
}

std::optional<CornerTry> CornerStrategy::tryAlongEdges(const Extent& partBox, int32_t quad) const
{
    if (!edgeSettings.applied)
        return std::nullopt;
    const double w = partBox.width(), h = partBox.height();
    const double l = freeArea.minX(), r = freeArea.maxX(), b = freeArea.minY(), top = freeArea.maxY();
    std::optional<CornerTry> found;
    auto attempt = [&](const Point3& at) {
        if (!found)
            found = tryAt(at, partBox, quad);
        return found.has_value();
    };
    if (sideKept(0)) {
        if (attempt(Point3(l, b)))
            return found;
        // A box within a gap of the left side counts as standing on it, and the spot on top of it
        // is tried, oldest box first.
        for (const auto& placed : placedBoxes)
            if (std::fabs(placed->box.minX() - l) <= gap && attempt(Point3(l, placed->box.maxY())))
                return found;
    }
    if (sideKept(3)) {
        if (attempt(Point3(l, b)))
            return found;
        for (const auto& placed : placedBoxes)
            if (std::fabs(placed->box.minY() - b) <= gap && attempt(Point3(placed->box.maxX(), b)))
                return found;
    }
    if (sideKept(2)) {
        if (attempt(Point3(l, top - h)))
            return found;
        for (const auto& placed : placedBoxes)
            if (placed->box.maxY() >= top - h - gap && attempt(Point3(placed->box.maxX(), top - h)))
                return found;
    }
    if (sideKept(1)) {
        if (attempt(Point3(r - w, b)))
            return found;
        for (const auto& placed : placedBoxes)
            if (placed->box.maxX() >= r - w + gap && attempt(Point3(r - w, placed->box.maxY())))
                return found;
    }
    return found;
}

std::optional<CornerTry> CornerStrategy::tryNextToPlaced(const Extent& partBox, int32_t quad) const
{
    Point3 first(freeArea.minX(), freeArea.minY());
    if (!edgeSettings.applied)
        first = Point3(first.x + gap, first.y + gap);
    if (auto r = tryAt(first, partBox, quad))
        return r;
    // The positions come from the grown boxes, so a gap added on that side is already in them.
    // Above a box is tried before the right of it, and older boxes before newer ones.
    for (const auto& placed : placedBoxes) {
        if (auto r = tryAt(Point3(placed->box.minX(), placed->box.maxY()), partBox, quad))
            return r;
        if (auto r = tryAt(Point3(placed->box.maxX(), placed->box.minY()), partBox, quad))
            return r;
    }
    return std::nullopt;
}
