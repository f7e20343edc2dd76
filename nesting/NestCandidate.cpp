/*
 * Turns job parts into candidates a nesting pass can place: outline geometry in the machine's
 * orientation, grown by the gap and rasterised into one quad for each quarter turn. A candidate is
 * constructed, then prepared; after that, profiles and quad boxes are read from the rasters, and a
 * chosen cell and turn go back through commitToSheet as a layout on the sheet in work. Composites
 * join several candidates into one raster but keep pointing at them, so copies are taken from and
 * returned to the members' own counts. The cursor walks a group's candidates and their turns,
 * passing over those with no copy left. Turns are numbered 0 to 3 throughout, and bit k of an
 * orientation mask stands for turn k.
 */
#include "nesting/NestCandidate.h"

#include "foundation/CursorList.h"
#include "foundation/Hooks.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"
#include "jobs/PartRotator.h"
#include "nesting/NestGroup.h"
#include "nesting/NestRasteriser.h"
#include "nesting/NestStrategy.h"
#include "nesting/NestViewSenders.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"
#include "tables/machines/RectangleParts.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The cast is needed because Part::extents is not const. Only outline elements count towards the
// box.
Extent CandidateBox(const Part& part)
{
    Extent box;
    const_cast<Part&>(part).extents(box, OutlineMask);
    return box;
}

constexpr const char* ProfileWithoutQuadsText = "Unable to get profile - not enough quads";

// The job part's checker bits that have it nested as its box: its outline could not be trusted.
constexpr int RectangleCheckBits = 46;

bool NestedAsRectangle(const JobPart* part)
{
    return part && part->checkBits(RectangleCheckBits) != 0;
}

// A turned box about its centre, its lower corner then put on the origin.
Extent TurnedBoxAtOrigin(const Extent& box, int orientation)
{
    const bool across = (orientation & 1) != 0;
    const double w = across ? box.height() : box.width();
    const double h = across ? box.width() : box.height();
    return Extent::fromBounds(0, 0, w, h);
}

// True when the outline has no line and all its arcs share one centre, to within 1e-6, and one
// sense. Several arcs making up a full circle therefore still count as round.
bool IslandIsRound(Island& island)
{
    ElementIterator it(OutlineMask, &island);
    if (!it.isValid())
        return false;
    bool haveCentre = false;
    Point3 centre;
    int32_t sense = 0;
    do {
        PathElement* element = it.element();
        // In a do-while, continue jumps to the condition, so the iterator still advances past a
        // skipped element. Elements of no length are ignored, so a degenerate line does not spoil
        // a circle.
        if (!element || element->length() == 0)
            continue;
        if (dynamic_cast<LineElement*>(element))
            return false;
        if (auto* arc = dynamic_cast<ArcElement*>(element)) {
            const Point3 c(arc->cx, arc->cy);
            if (haveCentre && (std::fabs(c.x - centre.x) > 1e-6 || std::fabs(c.y - centre.y) > 1e-6 ||
                               arc->clockwise != sense))
                return false;
            haveCentre = true;
            centre = c;
            sense = arc->clockwise;
        }
    } while (!it.advance());
    return true;
}

// Compares the contour's area with that of its box. An outline of 4750 in a 100 by 50 box gives
// 0.95 and passes, while a circle fills only about 0.785 of its box. An empty box gives false
// before the division.
bool IslandIsNearlyRectangular(Island& island)
{
    Extent box;
    island.extents(box, OutlineMask);
    const double boxArea = box.width() * box.height();
    return boxArea > 0 && std::fabs(island.signedArea()) / boxArea >= 0.94;
}

// A point on the island's contour, for containment of whole islands.
bool IslandStart(Island& island, Point3& point)
{
    ElementIterator it(OutlineMask, &island);
    if (!it.isValid() || !it.element())
        return false;
    point = it.element()->startPoint();
    return true;
}

// Whether the point lies inside the island's contour (even-odd over its polyline), whatever its kind: the
// island's own point test answers for the material, which for a hole is outside it.
bool IslandEncloses(Island& island, const Point3& point)
{
    CursorList<Point3> ring;
    ElementIterator it(OutlineMask, &island);
    if (!it.isValid())
        return false;
    ring.insertAt(it.element()->startPoint(), -1);
    do
        it.element()->appendPoints(ring);
    while (!it.advance());
    bool inside = false;
    for (int i = 0, n = ring.count(); i + 1 < n; ++i) {
        const Point3& a = ring.at(i);
        const Point3& b = ring.at(i + 1);
        // The two y tests differ only when the edge crosses the point's height, so a horizontal
        // edge is skipped and the division below never meets a zero. Treating one end as open also
        // counts a vertex shared by two edges once.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// The lower corner of a box turned by k quarter turns about the origin.
Point3 TurnedLowerCorner(const Extent& box, int k)
{
    const double xs[2] = {box.minX(), box.maxX()};
    const double ys[2] = {box.minY(), box.maxY()};
    // Turning can make any of the four corners the lowest, so all are tried. A box from (0, 0) to
    // (10, 4) turned once, with (x, y) going to (-y, x), has its lower corner at (-4, 0).
    Point3 low(1e300, 1e300);
    for (double x : xs) {
        for (double y : ys) {
            double tx = x, ty = y;
            for (int i = 0; i < (k & 3); ++i) {
                const double nx = -ty;
                ty = tx;
                tx = nx;
            }
            low.x = std::min(low.x, tx);
            low.y = std::min(low.y, ty);
        }
    }
    return low;
}

// Placement arithmetic takes a cell as the place of a box's lower corner, so geometry is brought
// back here after each turn, mirror or growth that may have shifted it.
void PutLowerCornerOnOrigin(Part& part)
{
    const Extent box = CandidateBox(part);
    part.move(Point3(-box.minX(), -box.minY()));
}

} // namespace

// Rotates a four-bit orientation mask left, bit 3 wrapping round to bit 0. One step takes 5 (turns
// 0 and 2) to 10 (turns 1 and 3); a second step gives (20 & 14) | 1, which is 5 again. The mask
// must lie within 0 to 15.
int32_t TurnOrientationMask(int32_t mask, int steps)
{
    for (int i = 0; i < steps; ++i)
        mask = (mask & 8) ? ((mask * 2) & 14) | 1 : mask * 2;
    return mask;
}

// Classes the part by its outer islands alone; holes have no say. All round gives ShapeRound, all
// nearly rectangular gives ShapeRectangular, and a mixture gives ShapeOther. With no outer island
// the result stays ShapeNone.
int32_t ShapeClassOf(Part& part)
{
    int32_t shape = ShapeNone;
    for (int n = 0; n < part.islandCount(); ++n) {
        Island* island = part.island(n);
        if (!island || island->kind != IslandOuter)
            continue;
        if (shape == ShapeNone || shape == ShapeRound) {
            if (IslandIsRound(*island)) {
                shape = ShapeRound;
                continue;
            }
            // An earlier island was round and this one is not, so no single class fits. The
            // opposite order needs no test here: after a rectangle, a circle fails the area test
            // below.
            if (shape == ShapeRound)
                return ShapeOther;
        }
        if (IslandIsNearlyRectangular(*island))
            shape = ShapeRectangular;
        else
            return ShapeOther;
    }
    return shape;
}

// Gives the turns worth rasterising for a shape: 3 is turns 0 and 1 for a rectangle, which looks
// the same after half a turn, 15 is all four, and 1 is turn 0 alone. The low seven bits hold the
// plain shape, as composites add their own flag on top.
int32_t ShapeOrientationsFor(int32_t shapeClass)
{
    switch (shapeClass & 127) {
    case ShapeRectangular: return 3;
    case ShapeOther: return 15;
    default: return 1;
    }
}

// Brings the geometry into the orientation the run works in. For kind 1, turning, mirroring and
// turning back mirrors across the other axis than kind 2 does; kind 3 is half a turn.
// commitToSheet undoes the same three cases on positions and angles, so a change here needs its
// counterpart there.
void OrientForMachine(Part& part, int machineKind)
{
    const Point3 origin(0, 0);
    switch (machineKind) {
    case 1:
        part.rotate(origin, 90, false);
        part.mirror(origin, false);
        part.rotate(origin, -90, false);
        break;
    case 2:
        part.mirror(origin, false);
        break;
    case 3:
        part.rotate(origin, 180, false);
        break;
    default:
        break;
    }
}

void ApplyMachineOrientation(Part& part, int machineKind)
{
    OrientForMachine(part, machineKind);
    PutLowerCornerOnOrigin(part);
}

// The caller owns the returned part. With no distance, or when the offset yields nothing, it is
// the ungrown copy, so the result can be used without a null test. The source is left as it was.
Part* GrownPartCopy(const Part& source, double distance)
{
    std::unique_ptr<Part> copy(source.clone());
    if (distance == 0)
        return copy.release();
    for (int n = 0; n < copy->islandCount(); ++n)
        if (Island* island = copy->island(n))
            island->orient();
    copy->invalidate(false, true, true);
    Part* grown = copy->offsetOutline(distance, 0, 1);
    return grown ? grown : copy.release();
}

// Rounds up so that the cells cover the whole length: 10.1 at a cell size of 2 is 5.05 and takes 6
// cells, while exactly 10 takes 5.
int32_t CellsOfLength(double length, double cellSize)
{
    const double q = length / cellSize;
    return int32_t(std::ceil(q));
}

// ------------------------------------------------------------------------------------------ part candidate

PartCandidate::PartCandidate(JobPart* jobPart, const Point3& sheetSize, int machineKind)
    : sheetSizeAsked(sheetSize)
{
    parts.add(jobPart, 0);
    copiesLeft = jobPart ? jobPart->remaining : 0;
    quantityFlags = jobPart && jobPart->unlimited ? QuantityUnlimited : 0;
    rotationLimit = jobPart ? jobPart->rotationStep : 360;
    part.reset(jobPart ? jobPart->makeOutputPart(OutputCaches) : nullptr);
    if (!part)
        part = std::make_unique<Part>();
    // Rasters are made of outlines only: leads, extensions and joined leads go.
    for (int n = 0; n < part->islandCount(); ++n)
        if (Island* island = part->island(n)) {
            island->removeJoinedLeadPaths();
            island->removeLeadInPaths();
            island->removeLeadOutPaths();
            island->removeExtensionPaths();
        }
    // The replacement box gets the old part's origin because layoutPositionFor later derives the
    // layout's position from it. This comes before the machine orientation, so box and real
    // outline are treated alike.
    if (NestedAsRectangle(jobPart)) {
        std::unique_ptr<Part> box(MakeRectanglePart(CandidateBox(*part), IslandOuter, "CT", 0));
        box->origin = part->origin;
        part = std::move(box);
    }
    ApplyMachineOrientation(*part, machineKind);
}

// Makes a candidate from bare geometry with no job part behind it. The null entry keeps the parts
// list from being empty, and findBestRotation sees it and leaves such a candidate unturned.
PartCandidate::PartCandidate(const Part& geometry, int32_t copies, bool unlimited, double rotationLimit)
    : copiesLeft(copies), quantityFlags(unlimited ? QuantityUnlimited : 0), rotationLimit(rotationLimit),
      part(geometry.clone())
{
    parts.add(nullptr, 0);
    PutLowerCornerOnOrigin(*part);
}

PartCandidate::~PartCandidate() = default;

// Adds another job part's copies to the same candidate. The geometry stays that of the
// constructor, and commitToSheet hands the whole list of parts to the layouts.
void PartCandidate::addPart(JobPart* jobPart)
{
    if (!jobPart)
        return;
    copiesLeft += jobPart->remaining;
    parts.add(jobPart, 0);
}

// Reduces the part to the contours that matter for nesting: outlines, and holes that could take
// the smallest part. Both sizes are compared short side with short side and long with long, so a
// hole counts either way up. With a smallest part of 30 by 10, a 12 by 40 hole stays, but one of
// 25 by 25 goes because 25 is less than 30.
void PartCandidate::simplifyIslands(const Point3& smallest)
{
    const double s = std::min(smallest.x, smallest.y);
    const double l = std::max(smallest.x, smallest.y);
    const int n = part->islandCount();
    // Decided on the islands as they are, before any goes.
    std::vector<bool> drop(size_t(n), false);
    // Each island is represented by one point of its contour, which is enough to tell containment
    // as long as contours do not cross.
    std::vector<Point3> starts(static_cast<size_t>(n));
    std::vector<bool> hasStart(size_t(n), false);
    for (int i = 0; i < n; ++i)
        if (Island* island = part->island(i))
            hasStart[size_t(i)] = IslandStart(*island, starts[size_t(i)]);
    for (int i = 0; i < n; ++i) {
        Island* island = part->island(i);
        if (!island || (island->kind != IslandInner && island->kind != IslandOuter)) {
            drop[size_t(i)] = true;
            continue;
        }
        for (int j = 0; j < n && !drop[size_t(i)]; ++j) {
            Island* other = part->island(j);
            if (j == i || !other || (other->kind != IslandInner && other->kind != IslandOuter))
                continue;
            // A hole holding another island is filled; an outline inside another island goes.
            if (island->kind == IslandInner && hasStart[size_t(j)] && IslandEncloses(*island, starts[size_t(j)]))
                drop[size_t(i)] = true;
            if (island->kind == IslandOuter && hasStart[size_t(i)] && IslandEncloses(*other, starts[size_t(i)]))
                drop[size_t(i)] = true;
        }
    }
    for (int i = 0; i < n; ++i) {
        Island* island = part->island(i);
        if (drop[size_t(i)] || !island || island->kind != IslandInner)
            continue;
        Extent box;
        island->extents(box, OutlineMask);
        const double hs = std::min(box.width(), box.height());
        const double hl = std::max(box.width(), box.height());
        if (!(hs >= s && hl >= l))
            drop[size_t(i)] = true;
    }
    // Removal runs from the end so that the indexes still to be visited keep matching the drop
    // flags.
    for (int i = n - 1; i >= 0; --i)
        if (drop[size_t(i)])
            part->islands.removeAt(i, true);
    part->invalidate(false, true, true);
    if (part->islandCount() == 0) {
        const Extent box = CandidateBox(*part);
        std::unique_ptr<Part> rectangle(MakeRectanglePart(box, IslandOuter, "CT", 0));
        part->appendIsland(rectangle->islands.removeAt(0, false));
    }
}

// The rotation search runs only while no quad exists: turning the part afterwards would leave the
// rasters showing the old angle.
bool PartCandidate::prepare(double newGap, double newCellSize, bool rotationSearch, const Point3& smallest,
                            const int* stop)
{
    if (builtQuads == 0 && rotationSearch)
        findBestRotation();
    return prepare(newGap, newCellSize, smallest, stop);
}

// Searches on a clone and then turns the real part by the difference in angle, so a failed search
// leaves it untouched. The angle found is kept in baseAngle, which commitToSheet adds to the
// quarter turns. Returns false when the first job part is not free to rotate or the search changes
// nothing.
bool PartCandidate::findBestRotation()
{
    JobPart* first = parts.count() > 0 ? parts.at(0) : nullptr;
    if (!first || !first->isRotationFree() || !part)
        return false;
    std::unique_ptr<Part> probe(part->clone());
    PartRotator rotator(probe.get(), 0, 90);
    rotator.setJobPart(first);
    if (!rotator.optimiseGoal(PartRotator::GoalMinimumArea, 0) || probe->angle == part->angle)
        return false;
    Extent box;
    part->extents(box, OutlineMask);
    part->rotate(box.centre(), probe->angle - part->angle, true);
    PutLowerCornerOnOrigin(*part);
    baseAngle = part->angle;
    return true;
}

// Does nothing once quads exist, even for another gap or cell size; releaseQuads has to come
// first. A false return means the raster would be too high or the stop flag was set.
bool PartCandidate::prepare(double newGap, double newCellSize, const Point3& smallest, const int* stop)
{
    if (builtQuads != 0)
        return true;
    static const int NeverStopped = 0;
    if (!stop)
        stop = &NeverStopped;
    gap = newGap;
    const NestPartEntry* first = parts.count() > 0 ? parts.entries.at(0) : nullptr;
    if (!first || !NestedAsRectangle(first->part))
        simplifyIslands(smallest);

    // The grown outline is put on the origin and the part is centred within it. For a 100 by 50
    // part grown by 5 on each side, the outline is 110 by 60 and partOffset comes out as (5, 5).
    outline.reset(GrownPartCopy(*part, gap));
    PutLowerCornerOnOrigin(*outline);
    const Extent outlineBox = CandidateBox(*outline);
    const Extent partBox = CandidateBox(*part);
    part->move(Point3(outlineBox.centre().x - partBox.centre().x, outlineBox.centre().y - partBox.centre().y));
    const Extent placed = CandidateBox(*part);
    partOffset = Point3(placed.minX() - outlineBox.minX(), placed.minY() - outlineBox.minY());

    shapeClass = ShapeClassOf(*part);
    shapeOrientations = ShapeOrientationsFor(shapeClass);
    // Mask 5 keeps turns 0 and 2, dropping both quarter turns.
    if (rotationLimit < 90) {
        shapeOrientations &= 5;
        allowedOrientations &= 5;
    }
    // A caller that allows fewer turns still (a part that may not turn at all) gets no quad of a turn it
    // forbids: the passes that walk the shape orientations never place one.
    shapeOrientations &= allowedOrientations;
    // Without a usable cell size no raster is made, yet the geometry and offsets above are ready.
    // The cell size of 1 lets cell positions pass through as plain lengths.
    if (!(newCellSize > 0)) {
        cellSize = 1.0;
        return true;
    }
    cellSize = newCellSize;
    rasterFlag = 1;
    const int32_t w = CellsOfLength(outlineBox.width(), cellSize);
    const int32_t h = CellsOfLength(outlineBox.height(), cellSize);
    if (h > 99999) {
        shapeOrientations = 0;
        return false;
    }
    {
        // Quad 0 is scanned by rows and quad 1 by columns of the same outline, which makes quad 1
        // the quarter turn. Both are built whatever shapeOrientations says, since combining and
        // the half turns below draw on them.
        NestRasteriser rows(outline.get(), cellSize, w, h, true, stop);
        rows.setElementMask(OutlineMask);
        rows.run(&quads[0]);
        builtQuads |= 1;
    }
    if (*stop)
        return false;
    {
        NestRasteriser columns(outline.get(), cellSize, w, h, false, stop);
        columns.setElementMask(OutlineMask);
        columns.run(&quads[1]);
        builtQuads |= 2;
    }
    if (*stop)
        return false;
    if (const int combined = NestingSwitches().useCombinedStrips.load(); combined != 0) {
        // At 2 the view shows the cells as they join.
        NestProgressView* shown = combined == 2 ? CurrentNestView() : nullptr;
        NestKeySource* pauses = shown ? &KeyboardKeySource() : nullptr;
        quads[0].combineTransposed(quads[1], 0, shown, pauses);
        quads[1].combineTransposed(quads[0], 1, shown, pauses);
    }
    // The half turns are derived after combining, so they carry the joined cells as well, and no
    // second rasterising is needed.
    if (shapeOrientations & 4) {
        quads[2].setRotated180Of(quads[0]);
        builtQuads |= 4;
    }
    if (shapeOrientations & 8) {
        quads[3].setRotated180Of(quads[1]);
        builtQuads |= 8;
    }
    return *stop == 0;
}

// Besides clearing the rasters, this takes their turns out of shapeOrientations, so a cursor no
// longer steps to them. With builtQuads back at zero, prepare will build afresh and set the mask
// again.
void PartCandidate::releaseQuads()
{
    for (int k = 3; k >= 0; --k) {
        if (builtQuads & (1 << k)) {
            quads[k].clear();
            builtQuads &= ~(1 << k);
            shapeOrientations &= ~(1 << k);
        }
    }
}

// NoCell stands for an unlimited quantity here, and callers must test for it before calculating
// with the result.
int32_t PartCandidate::availableCopies() const
{
    return (quantityFlags & QuantityUnlimited) ? NoCell : copiesLeft;
}

// All or nothing: if fewer than n copies are left, the count is unchanged. Unlimited candidates
// accept any n without counting, and returnCopies skips them in the same way.
bool PartCandidate::takeCopies(int32_t n)
{
    if (quantityFlags & QuantityUnlimited)
        return true;
    if (copiesLeft < n)
        return false;
    copiesLeft -= n;
    return true;
}

void PartCandidate::returnCopies(int32_t n)
{
    if (!(quantityFlags & QuantityUnlimited))
        copiesLeft += n;
}

double PartCandidate::partArea() const
{
    return part ? std::fabs(part->area()) : 0;
}

double PartCandidate::boxArea() const
{
    if (!part)
        return 0;
    const Extent box = CandidateBox(*part);
    return box.width() * box.height();
}

Extent PartCandidate::extentFor(int orientation) const
{
    return part ? TurnedBoxAtOrigin(CandidateBox(*part), orientation) : Extent();
}

bool PartCandidate::isIn(const std::vector<PartCandidate*>& list) const
{
    return std::find(list.begin(), list.end(), this) != list.end();
}

int64_t PartCandidate::quadArea(int k) const
{
    const NestRaster* q = quad(k);
    return q ? q->area : 0;
}

IntRect PartCandidate::quadBox(int k, int32_t dx, int32_t dy) const
{
    const NestRaster* q = quad(k);
    return q ? q->usedBox(dx, dy) : IntRect();
}

int32_t PartCandidate::narrowestMargin(int k) const
{
    const NestRaster* q = quad((k & 1) ? 0 : 1);
    return q ? q->narrowestMargin() : 0;
}

// Fills a profile from the quad of the turn asked for. If turn 2 or 3 has no quad, the one half a
// turn away serves: its opposite side is read in reverse, so the left profile of turn 2 comes from
// the right side of turn 0.
int PartCandidate::profile(bool left, int orientation, ProfileArray& out, int rowOffset, int32_t xOffset) const
{
    const NestRaster* q = quad(orientation);
    bool reversed = false;
    if (!q && orientation >= 2) {
        q = quad(orientation - 2);
        reversed = true;
        left = !left;
    }
    if (!q) {
        // A strategy asked for a turn the candidate was never prepared for: say so rather than nest blind.
        FoundationMessage(ProfileWithoutQuadsText, "", HookOk | HookIconInformation);
        return 0;
    }
    return q->fillProfile(left, out, rowOffset, reversed, xOffset);
}

void PartCandidate::drawQuad(NestProgressView* view, int k, int32_t dx, int32_t dy, uint32_t colour, int direction) const
{
    if (const NestRaster* q = quad(k))
        q->draw(view, dx, dy, colour, direction);
}

// Part area as a percentage of its box: 4000 in a 100 by 50 box gives 80. An empty box gives 0.
double PartCandidate::fillRatio() const
{
    const Extent box = extentFor(0);
    const double area = box.width() * box.height();
    return area > 0 ? partArea() * 100 / area : 0;
}

// Counts the permitted turns whose box fits the sheet less three gaps in each direction. With a
// gap of 5, a sheet 1000 wide takes boxes narrower than 985. With no sheet given, it simply counts
// the permitted turns.
int PartCandidate::fittingOrientations(const Extent* sheet) const
{
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        if (!(allowedOrientations & (1 << k)))
            continue;
        if (sheet) {
            const Extent box = extentFor(k);
            if (!(box.width() < sheet->width() - 3 * gap && box.height() < sheet->height() - 3 * gap))
                continue;
        }
        ++count;
    }
    return count;
}

// Gives the translation that puts the outline, turned about the origin, into a cell. For a 10 by 4
// outline with cell size 1, turn 1 and cell (3, 2), the turned lower corner is (-4, 0), so the
// translation is (7, 2). The corner excess is added because the outline need not fill its last
// cells.
Point3 PartCandidate::worldPositionFor(const RasterPosition& cell, int orientation) const
{
    const int k = orientation & 3;
    Point3 t(cell.x * cellSize, cell.y * cellSize);
    if (!outline)
        return t;
    const Point3 low = TurnedLowerCorner(CandidateBox(*outline), k);
    const Point3 excess = quadCornerExcess(k);
    return Point3(t.x - low.x + excess.x, t.y - low.y + excess.y);
}

Point3 PartCandidate::quadCornerExcess(int orientation) const
{
    if (!outline || !rasterFlag)
        return Point3();
    // The raster box is whole cells: the turned outline sits that excess in from the quad's corner.
    const Extent box = CandidateBox(*outline);
    // Unturned, the spare part of the last cells lies at the right and top: 11 cells of size 1
    // around a width of 10.4 leave dx at 0.6. A quarter turn brings the top to the left, half a
    // turn moves both spares to the lower corner, and turn 3 brings the right side to the bottom.
    const double dx = quads[0].fullWidth * cellSize - box.width();
    const double dy = quads[0].fullHeight * cellSize - box.height();
    switch (orientation & 3) {
    case 1:
        return Point3(dy, 0);
    case 2:
        return Point3(dx, dy);
    case 3:
        return Point3(0, dx);
    default:
        return Point3();
    }
}

Point3 PartCandidate::layoutPositionFor(const Point3& corner, int orientation) const
{
    const int k = orientation & 3;
    const Point3 t = worldPositionFor(RasterPosition{0, 0}, k);
    // worldPositionFor(0, 0) is the translation for a corner at the origin; the corner moves it along.
    Point3 origin = part ? part->origin : Point3();
    // The part's origin is turned with the geometry before the translation is added: (2, 1)
    // becomes (-1, 2) at turn 1.
    for (int i = 0; i < k; ++i)
        origin = Point3(-origin.y, origin.x);
    return Point3(origin.x + t.x + corner.x, origin.y + t.y + corner.y);
}

int PartCandidate::commitToSheet(SheetRun& run, const Point3& corner, int orientation, int copies, double pitch)
{
    Sheet* sheet = run.sheetInWork();
    if (!sheet)
        return 0;
    Point3 at = corner;
    // Kinds 1 and 3 flip y below, which makes the topmost copy of a stack the lowest. The position
    // is therefore moved to that copy first: three copies at a pitch of 20 shift it by 40.
    if (run.layoutMode && copies > 1 && (run.machineKind == 1 || run.machineKind == 3))
        at.y += (copies - 1) * pitch;
    Point3 position = layoutPositionFor(at, orientation);
    double angle = (orientation & 3) * 90.0 + baseAngle;
    // The run works in the machine's orientation, which turns the sheet about the origin: the same turn
    // brings the position back to the sheet, and a mirror runs the angle the other way.
    if (run.machineKind == 1 || run.machineKind == 3)
        position.y = -position.y;
    if (run.machineKind == 2 || run.machineKind == 3)
        position.x = -position.x;
    // Only a mirror reverses the sense of rotation. Kind 3 is half a turn, so its angle stays
    // although both coordinates change sign.
    if (run.machineKind == 1 || run.machineKind == 2)
        angle = -angle;
    // fmod keeps the sign, so a negative angle needs a full turn added: -90 becomes 270.
    angle = std::fmod(angle, 360.0);
    if (angle < 0)
        angle += 360;
    return sheet->layouts.addLayoutFromList(parts, position, angle, copies, pitch, 0);
}

int PartCandidate::commitAtCell(SheetRun& run, const RasterPosition& cell, int orientation, int copies, double pitch)
{
    return commitToSheet(run, Point3(cell.x * cellSize, cell.y * cellSize), orientation, copies, pitch);
}

// ------------------------------------------------------------------------------------------ composites

CompositeCandidate::CompositeCandidate(PartCandidate& base, int orientation, int32_t compositeKind)
    : kind(compositeKind)
{
    const int a = orientation & 3;
    cellSize = base.cellSize;
    quantityFlags = base.quantityFlags;
    gap = base.gap;
    orientationMode = base.orientationMode;
    sheetSizeAsked = base.sheetSizeAsked;
    rasterFlag = base.rasterFlag;
    members.push_back(CandidateMember{&base, 0, 0, a});
    shapeClass = ShapeComposite + (kind == KindPair ? ShapeRectangular : (base.shapeClass & 127));
    shapeOrientations = base.shapeOrientations & 3;
    allowedOrientations = TurnOrientationMask(base.allowedOrientations, a);
    partOffset = base.partOffset;
    // Each member adds its own base angle when it is committed, so the composite must not
    // contribute one.
    baseAngle = 0;
    // Turn k of the composite is turn k + a of the base, because the base lies in it already
    // turned by a.
    for (int k = 0; k < 4; ++k) {
        if (k >= 2 && !(shapeOrientations & (1 << k)))
            continue;
        const int from = (k + a) & 3;
        if (const NestRaster* q = base.quad(from))
            quads[k].setCopyOf(*q);
        else if (const NestRaster* half = base.quad(from - 2))
            quads[k].setRotated180Of(*half);
        builtQuads |= 1 << k;
    }
}

namespace {

// A member's quad in an orientation: its own, or the one half a turn off turned round (made here).
const NestRaster* MemberQuad(const PartCandidate& member, int k, NestRaster& scratch)
{
    // The result may point at the caller's scratch raster, so scratch has to outlive its use. Null
    // means that neither the quad nor its half-turn counterpart exists.
    k &= 3;
    if (const NestRaster* q = member.quad(k))
        return q;
    if (const NestRaster* half = member.quad((k + 2) & 3)) {
        scratch.setRotated180Of(*half);
        return &scratch;
    }
    return nullptr;
}

} // namespace

// Joins a member at cell (x, y) of the composite's unturned raster and keeps the quarter-turned
// raster in step. Both masks shrink to the turns the new member permits as well.
void CompositeCandidate::addMember(PartCandidate& member, int orientation, int32_t x, int32_t y, int32_t memberGap)
{
    const int a = orientation & 3;
    quantityFlags |= member.quantityFlags;
    const int32_t before = quads[0].fullHeight;
    NestRaster scratch;
    if (const NestRaster* q = MemberQuad(member, a, scratch))
        quads[0].unitePart(*q, x, y, memberGap);
    // Height in quad 0 is width in quad 1, measured from the opposite end, so growth must first
    // push the existing columns along. If the height goes from 40 to 60, they move by 20, and a
    // member 20 high at y = 40 lands at column 60 - 40 - 20 = 0.
    const int32_t grown = quads[0].fullHeight - before;
    if (grown > 0)
        quads[1].shiftColumns(grown, true);
    NestRaster scratchTurned;
    if (const NestRaster* q = MemberQuad(member, a + 1, scratchTurned))
        quads[1].unitePart(*q, quads[1].fullWidth - y - q->fullWidth, x, memberGap);
    members.push_back(CandidateMember{&member, x, y, a});
    allowedOrientations &= TurnOrientationMask(member.allowedOrientations, a);
    shapeOrientations &= allowedOrientations;
}

// Finds the lower corner cell of a member once the whole composite is turned by k. In a composite
// of 100 by 60, a 30 by 20 member at (10, 0) moves to (40, 10) at turn 1, (60, 40) at turn 2 and
// (0, 60) at turn 3.
RasterPosition CompositeCandidate::memberPosition(const CandidateMember& member, int k) const
{
    const int32_t W = quads[0].fullWidth;
    const int32_t H = quads[0].fullHeight;
    NestRaster scratch;
    // Only the member's width and height are needed, and half a turn does not change them, so the
    // parity of the turn is enough.
    const NestRaster* q = MemberQuad(*member.candidate, (k + member.orientation) & 1, scratch);
    const int32_t w = q ? q->fullWidth : 0;
    const int32_t h = q ? q->fullHeight : 0;
    switch (k & 3) {
    case 1: return RasterPosition{H - member.y - w, member.x};
    case 2: return RasterPosition{W - w - member.x, H - h - member.y};
    case 3: return RasterPosition{member.y, W - h - member.x};
    default: return RasterPosition{member.x, member.y};
    }
}

// Takes as many copies as the members can jointly supply and sets them aside for this composite.
// If one member refuses, the copies and use counts of those before it are restored. A candidate
// that appears twice is charged and counted twice.
bool CompositeCandidate::reserve()
{
    const int32_t n = availableCopies();
    for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i].candidate->takeCopies(n)) {
            for (size_t j = 0; j < i; ++j) {
                members[j].candidate->returnCopies(n);
                --members[j].candidate->useCount;
            }
            return false;
        }
        ++members[i].candidate->useCount;
    }
    reserved = true;
    reservedCopies = n;
    return true;
}

// Returns only what is left of the reservation, as copies placed meanwhile were already deducted
// by takeCopies. Without a reservation it does nothing, so releaseQuads can call it
// unconditionally.
void CompositeCandidate::release()
{
    if (!reserved)
        return;
    for (CandidateMember& m : members) {
        if (reservedCopies > 0)
            m.candidate->returnCopies(reservedCopies);
        --m.candidate->useCount;
    }
    reservedCopies = 0;
    reserved = false;
}

void CompositeCandidate::releaseQuads()
{
    release();
    PartCandidate::releaseQuads();
}

int32_t CompositeCandidate::availableCopies() const
{
    // Reserved copies have already left the members' counts, so asking the members again would
    // give too low a number.
    if (reserved)
        return reservedCopies;
    if (members.empty())
        return 0;
    int32_t least = NoCell;
    std::set<PartCandidate*> seen;
    for (const CandidateMember& m : members) {
        if (!seen.insert(m.candidate).second)
            continue;
        // A candidate used several times must supply each place: 7 copies used twice make 3
        // composites. The minimum relies on NoCell comparing above any real count, and the
        // division is skipped for it so that unlimited stays recognisable.
        const auto uses = std::count_if(members.begin(), members.end(),
                                        [&](const CandidateMember& o) { return o.candidate == m.candidate; });
        const int32_t available = m.candidate->availableCopies();
        least = std::min(least, available == NoCell ? NoCell : int32_t(available / uses));
    }
    return least;
}

bool CompositeCandidate::takeCopies(int32_t n)
{
    if (reserved) {
        if (reservedCopies < n)
            return false;
        reservedCopies -= n;
        return true;
    }
    // Copies are taken place by place and put back on failure. For two copies of a composite using
    // one candidate twice with 3 left, the first place leaves 1, the second fails, and the 2 taken
    // are returned.
    for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i].candidate->takeCopies(n)) {
            for (size_t j = 0; j < i; ++j)
                members[j].candidate->returnCopies(n);
            return false;
        }
    }
    return true;
}

void CompositeCandidate::returnCopies(int32_t n)
{
    if (reserved) {
        reservedCopies += n;
        return;
    }
    for (CandidateMember& m : members)
        m.candidate->returnCopies(n);
}

double CompositeCandidate::partArea() const
{
    double sum = 0;
    for (const CandidateMember& m : members)
        sum += m.candidate->partArea();
    return sum;
}

double CompositeCandidate::boxArea() const
{
    const Extent box = extentFor(0);
    return box.width() * box.height();
}

// Unites the members' boxes at their turned positions. Each member box starts at the origin, so
// the cell position and the part's offset within its grown outline are added here. The result
// covers the parts without the outer gap.
Extent CompositeCandidate::extentFor(int orientation) const
{
    Extent all;
    bool first = true;
    for (const CandidateMember& m : members) {
        Extent box = m.candidate->extentFor((orientation + m.orientation) & 3);
        const RasterPosition at = memberPosition(m, orientation);
        const Point3 shift(at.x * cellSize + partOffset.x, at.y * cellSize + partOffset.y);
        box = Extent::fromBounds(box.minX() + shift.x, box.minY() + shift.y, box.maxX() + shift.x, box.maxY() + shift.y);
        all = first ? box : all.united(box);
        first = false;
    }
    return all;
}

// A composite leaves no layout of its own: each member is committed at its own corner and combined
// turn, and the sum of what they report is returned.
int CompositeCandidate::commitToSheet(SheetRun& run, const Point3& corner, int orientation, int copies, double pitch)
{
    int added = 0;
    for (const CandidateMember& m : members) {
        const RasterPosition at = memberPosition(m, orientation);
        added += m.candidate->commitToSheet(run, Point3(corner.x + at.x * cellSize, corner.y + at.y * cellSize),
                                           (orientation + m.orientation) & 3, copies, pitch);
    }
    return added;
}

// The composite itself need not be in the list; it counts as in when each of its members does.
bool CompositeCandidate::isIn(const std::vector<PartCandidate*>& list) const
{
    return std::all_of(members.begin(), members.end(),
                       [&](const CandidateMember& m) { return m.candidate->isIn(list); });
}

// ------------------------------------------------------------------------------------------ cursor

bool CandidateCursor::usable() const
{
    PartCandidate* c = current();
    if (!c || (c->isSpecial() && !includeSpecial))
        return false;
    if (!c->takeCopies(1))
        return false;
    c->returnCopies(1);
    return true;
}

// As with next, the return value is true when the walk has ended and false when a usable candidate
// stands under the cursor.
bool CandidateCursor::first()
{
    index = 0;
    orientation_ = 0;
    if (usable())
        return false;
    return next();
}

// Goes through the remaining turns of a candidate before moving to the next one, which starts at
// turn 0. Combinations that are not usable are passed over within the loop.
bool CandidateCursor::next()
{
    while (index >= 0 && index < group.countCandidates(255)) {
        PartCandidate* c = current();
        int k = orientation_ + 1;
        while (c && k <= 3 && !(c->shapeOrientations & (1 << k)))
            ++k;
        if (c && k <= 3) {
            orientation_ = k;
        } else {
            ++index;
            orientation_ = 0;
        }
        if (index < group.countCandidates(255) && usable())
            return false;
    }
    // An index of -1 marks the end: current and quad then give null, and a further next reports
    // the end again.
    index = -1;
    orientation_ = 0;
    return true;
}

PartCandidate* CandidateCursor::current() const
{
    return index >= 0 ? group.candidateAt(index) : nullptr;
}

const NestRaster* CandidateCursor::quad() const
{
    PartCandidate* c = current();
    return c ? c->quad(orientation_) : nullptr;
}
