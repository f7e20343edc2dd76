// The placement editing of the nest sheet view: the selection, moves and turns with their collision tests,
// the clipboard, step and repeat, adding a job part, and the job-part quantities after undo and redo.

#include "windows/sheets/NDetailSheetView.h"

#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/MessageBox.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "tables/machines/RectangleParts.h"
#include "windows/sheets/RepeatDialog.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace {

enum : int {
    TextPaste = 1169, TextDelete = 266, TextClearSheet = 1789, TextSlide = 1792, TextStepRepeat = 1797,
    TextMirror = 1799, TextRepeatSettings = 4252, TextSomePasted = 550, TextNonePasted = 551,
    TextTooFewParts = 549, TextPasteCaption = 552, TextUndoCaption = 290, TextRepeatRefused = 4253,
    TextItem = 239, TextPart = 766
};

// In degrees. Two angles this close count as the same turn when the test copies are compared with
// the fixed parts; the 1e-9 used elsewhere asks instead whether there is any turn to carry out at
// all.
constexpr double TurnTolerance = 0.01;

// The numbering matters to the callers: 0 and 1 run along y, so "direction < 2" picks the height,
// and each pair differs in its lowest bit, so "direction ^ 1" is the opposite way. Any other
// number gives a zero vector, which the callers take as nothing to do.
Point3 DirectionVector(int direction)
{
    switch (direction) {
    case 0: return Point3(0, 1);
    case 1: return Point3(0, -1);
    case 2: return Point3(1, 0);
    case 3: return Point3(-1, 0);
    default: return Point3(0, 0);
    }
}

// The list's reference point, measured first when it was not.
Point3 ReferenceOf(PartList& list)
{
    Extent box;
    list.extents(box, MaskSelectableContour);
    return list.pivot;
}

// Turns and moves one copy onto the other's place, reference point on reference point.
void BringOnto(PartList& moved, PartList& target)
{
    // The target is measured before anything changes, while the moved list's pivot is read again
    // after the turn. The final move therefore also takes up any shift of the pivot that the turn
    // caused.
    const Point3 at = ReferenceOf(target);
    ReferenceOf(moved);
    const double turn = target.angle - moved.angle;
    if (std::fabs(turn) > 1e-9)
        moved.rotate(turn);
    moved.move(at.minus(moved.pivot));
}

Extent BoxOf(PartList& list)
{
    Extent box;
    list.extents(box, MaskSelectableContour);
    return box;
}

bool SamePoint(const Point3& a, const Point3& b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Whether the angle lies in the sweep from first through increasing angles to second, both bounds in.
bool InSweep(double angle, double first, double second)
{
    // Measuring both distances from the first bound makes the test work across zero: for 350 to 10
    // and angle 5, the angle lies 15 past the start and the end lies 20 past it, so it is inside.
    const double a = NormaliseAngle(angle), f = NormaliseAngle(first), s = NormaliseAngle(second);
    // Equal bounds mean a sweep of no width, not a full circle, so just that one direction passes,
    // with the turn tolerance on either side.
    if (std::fabs(f - s) < 1e-9) {
        const double d = NormaliseAngle(a - f);
        return d <= TurnTolerance || d >= 360 - TurnTolerance;
    }
    return NormaliseAngle(a - f) <= NormaliseAngle(s - f) + 1e-9;
}

CursorList<int32_t> IndexList(const std::vector<int>& indexes)
{
    CursorList<int32_t> list;
    for (int i : indexes)
        list.insertAt(i, -1);
    return list;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The selection

bool NDetailSheetView::testedAsBoxes(int entry) const
{
    const NestLayout* placement = layout ? layout->layout(entry) : nullptr;
    const JobPart* jobPart = placement ? placement->part() : nullptr;
    return jobPart && jobPart->checkBits(RectangleCheckBits) != 0;
}

// Gives the caller a part of its own, so the collision tests can move and simplify it while the
// real part keeps its outlines. A null part gives null.
Part* NDetailSheetView::makeTestCopy(Part* part, int entry)
{
    if (!part)
        return nullptr;
    std::unique_ptr<Part> copy(part->clone(0));
    if (testedAsBoxes(entry)) {
        // The checker found faults in the part's outlines: it is tested by the boxes of its islands.
        for (Island*& island : copy->islands) {
            if (!island)
                continue;
            Extent box;
            island->extents(box, MaskContour);
            IslandPath* first = island->paths.count() > 0 ? island->paths.at(0) : nullptr;
            Island* rectangle = MakeRectangleIsland(box, IslandOuter, first ? first->name.c_str() : "", 0);
            delete island;
            island = rectangle;
        }
        copy->invalidate(false, true, false);
    }
    return copy.release();
}

// Takes a part out of the placed list into the selection. The selection, fixed and test lists run
// in parallel: the same index in each belongs to one placement, and selection holds its layout
// entry. Returns the selection index, or -1 when the slot is empty, as it is for a part already
// selected. The caller erases the outlines beforehand and settles the selection afterwards.
int NDetailSheetView::pickUp(int placedIndex)
{
    Part* part = placed ? placed->part(placedIndex) : nullptr;
    if (!part)
        return -1;
    if (!fixed) {
        fixed = std::make_unique<PartList>();
        test = std::make_unique<PartList>();
    }
    selection.push_back(placedIndex);
    fixed->add(part);
    test->add(makeTestCopy(part, placedIndex));
    // The slot is emptied, not removed, so that placed indexes stay equal to layout entries. The
    // null also hands the part over to the fixed list and keeps it from being an obstacle to its
    // own test copy.
    placed->parts.at(placedIndex) = nullptr;
    return int(selection.size()) - 1;
}

// The reverse of pickUp: returns the part to its slot and gives the entry, or removes the
// placement from the layout and gives -1. A bad index or a refused removal also gives -1, so a
// caller that must tell these apart compares the layout's count before and after.
int NDetailSheetView::putDown(int selectionIndex, int putBack)
{
    if (!fixed || selectionIndex < 0 || selectionIndex >= int(selection.size()))
        return -1;
    const int entry = selection[size_t(selectionIndex)];
    int result = -1;
    // Asking for the part back is not enough. While the selection has no valid place, as after a
    // paste onto other parts, putting it down deletes the placement.
    if (putBack && placementValid) {
        Part* part = fixed->part(selectionIndex);
        fixed->removeAt(selectionIndex);
        test->deleteAt(selectionIndex);
        placed->parts.at(entry) = part;
        selection.erase(selection.begin() + selectionIndex);
        result = entry;
    } else {
        // The job parts are collected first because the entry that names them is gone after the
        // removal, and they are still needed for the notification.
        DynPtrArray<JobPart> parts(false);
        if (NestLayout* layoutEntry = layout->layout(entry))
            layoutEntry->parts.collectParts(parts);
        if (!layout->removeLayout(entry, true))
            return -1;
        fixed->deleteAt(selectionIndex);
        test->deleteAt(selectionIndex);
        selection.erase(selection.begin() + selectionIndex);
        placed->parts.removeAt(entry, true);
        // Removing an entry shifts the later ones down, in the layout and in the placed list
        // alike. With entry 3 removed, a selection of 1 and 5 becomes 1 and 4.
        for (int& other : selection)
            if (other > entry)
                --other;
        notifyJobPartsChanged(parts);
    }
    // The rest of the class takes a null fixed list to mean that nothing is selected, so empty
    // lists must not stay behind.
    if (selection.empty()) {
        fixed.reset();
        test.reset();
    }
    return result;
}

// Gives both lists one common reference point and angle without moving any geometry, so it may be
// called only while the copies lie on their parts. The test list is measured first; otherwise a
// later measurement would overwrite the pivot set here.
void NDetailSheetView::alignTestToFixed()
{
    ReferenceOf(*test);
    test->pivot = ReferenceOf(*fixed);
    test->angle = fixed->angle;
}

// The common last step after parts were picked up or put down. It declares the placement valid
// without a collision test, so it suits parts that stay where they lay; paste and mirrorSelection
// set that flag from a test of their own.
void NDetailSheetView::selectionSettled()
{
    if (fixed) {
        alignTestToFixed();
        redrawSelectionOutlines(true);
    }
    notifySelectionChanged();
    computeRotationRange();
    placementValid = 1;
}

// A negative index means the whole selection. With putBack 0 the placements are deleted from the
// layout. Returns 0 only when nothing was selected.
int NDetailSheetView::deselect(int selectionIndex, int putBack)
{
    if (!fixed)
        return 0;
    eraseSelectionOutlines(true);
    std::vector<int> back;
    bool removed = false;
    auto one = [&](int index) {
        const int entries = layout ? layout->count() : 0;
        const int r = putDown(index, putBack);
        if (r >= 0)
            back.push_back(r);
        else if (layout && layout->count() != entries)
            removed = true;
    };
    // Each put-down shortens the selection, so index 0 is taken again and again. If the layout
    // refuses a removal the size stays the same, and the break prevents an endless loop.
    if (selectionIndex < 0) {
        while (!selection.empty()) {
            const size_t before = selection.size();
            one(0);
            if (selection.size() == before)
                break;
        }
    } else {
        one(selectionIndex);
    }
    // A removed placement has no index left by which its area could be redrawn, so the whole view
    // is redrawn in that case.
    if (removed)
        invalidate();
    else
        for (int index : back)
            invalidatePlaced(index);
    selectionSettled();
    return 1;
}

// Adds to the present selection instead of replacing it; a negative index picks up every part
// still in the placed list.
int NDetailSheetView::select(int placedIndex)
{
    if (!placed || !mayEdit())
        return 0;
    eraseSelectionOutlines(true);
    std::vector<int> picked;
    if (placedIndex < 0) {
        for (int i = placed->count() - 1; i >= 0; --i)
            if (pickUp(i) >= 0)
                picked.push_back(i);
    } else if (pickUp(placedIndex) >= 0) {
        picked.push_back(placedIndex);
    }
    // The redraw needs positions in the selection, not placed indexes, so the newly picked entries
    // are looked up there.
    for (size_t s = 0; s < selection.size(); ++s)
        if (std::find(picked.begin(), picked.end(), selection[s]) != picked.end())
            invalidateSelected(int(s));
    selectionSettled();
    return 1;
}

// Picks up unselected parts that the box touches, puts down selected ones, or does both, by the
// two flags. With both set, each part touched changes sides, which is how invertSelection works
// with the sheet's own rectangle.
int NDetailSheetView::selectInBox(const Extent& box, int pick, int drop)
{
    if (!placed || !mayEdit())
        return 0;
    Extent normal = box;
    normal.normalise();
    std::unique_ptr<Part> boxPart(MakeRectanglePart(normal, IslandOuter, "", 0));
    drawRubberBox();
    eraseSelectionOutlines(true);
    // Counting down matters because putDown may delete an entry and shift the later ones; the
    // indexes still to be visited stay right. Each index is decided once, so a part picked up here
    // is not put down again in the same pass.
    for (int i = placed->count() - 1; i >= 0; --i) {
        if (Part* part = placed->part(i)) {
            if (pick && boxPart->overlaps(*part, 0, true, false, false, false)) {
                pickUp(i);
                invalidateSelected(int(selection.size()) - 1);
            }
        } else if (drop) {
            auto at = std::find(selection.begin(), selection.end(), i);
            if (at == selection.end())
                continue;
            const int s = int(at - selection.begin());
            if (boxPart->overlaps(*fixed->part(s), 0, true, false, false, false)) {
                const int back = putDown(s, 1);
                if (back >= 0)
                    invalidatePlaced(back);
            }
        }
    }
    drawRubberBox();
    selectionSettled();
    return 1;
}

int NDetailSheetView::clearSelection()
{
    if (!islandSelection.empty())
        clearIslandSelection();
    return deselect(-1, 1);
}

int NDetailSheetView::selectAll()
{
    return select(-1);
}

int NDetailSheetView::invertSelection()
{
    if (!sheet)
        return 0;
    return selectInBox(sheet->extent(false), 1, 1);
}

// Returns the first part in list order that contains the point, or -1. The common box is checked
// first to avoid the outline tests for points far from everything. On a miss the repeat number is
// left as it was.
int NDetailSheetView::partIndexAt(PartList* list, const Point3& point, int* repeatNumber)
{
    if (!list || list->count() == 0)
        return -1;
    Extent box;
    list->extents(box, MaskSelectableContour);
    if (!box.contains(point))
        return -1;
    for (int i = 0; i < list->count(); ++i) {
        Part* part = list->part(i);
        if (!part || !part->containsPoint(point, shapeMode()))
            continue;
        if (repeatNumber) {
            // Repeats are counted upwards from the part's lower edge. With the edge at 100, a
            // pitch of 50 and the point at 175, 75 / 50 is cut to 1 and the number is 2. A pitch
            // of zero gives 1.
            Extent own;
            part->extents(own, MaskSelectableContour);
            *repeatNumber = part->repeatPitch != 0 ? int((point.y - own.min.y) / part->repeatPitch) + 1 : 1;
        }
        return i;
    }
    return -1;
}

JobPart* NDetailSheetView::jobPartAt(const Point3& point)
{
    int repeat = 1;
    int entry = -1;
    // The test copies are searched first, since they show where the selection has been dragged to.
    // Their index is a selection index and must be translated into a layout entry; an index in the
    // placed list is the entry itself.
    const int s = partIndexAt(test.get(), point, &repeat);
    if (s >= 0) {
        entry = selection[size_t(s)];
    } else {
        entry = partIndexAt(placed.get(), point, &repeat);
    }
    NestLayout* layoutEntry = entry >= 0 && layout ? layout->layout(entry) : nullptr;
    return layoutEntry ? layoutEntry->parts.partOfCopy(repeat - 1) : nullptr;
}

String NDetailSheetView::hoverText(const Point3& point)
{
    String text;
    JobPart* part = jobPartAt(point);
    if (!part)
        return text;
    const String itemName = part->owner ? part->owner->fullName() : String();
    text.format("%s %s ", DictionaryText(TextItem), itemName.c_str());
    text.appendFormat("%s %s", DictionaryText(TextPart), part->label().c_str());
    return text;
}

// Counts pieces rather than placements: one entry repeated four times adds four.
int NDetailSheetView::selectedCount() const
{
    int sum = 0;
    for (int entry : selection)
        if (NestLayout* l = layout ? layout->layout(entry) : nullptr)
            sum += l->copies;
    return sum;
}

int NDetailSheetView::placedCount() const
{
    int sum = 0;
    if (layout)
        for (int i = 0; i < layout->count(); ++i)
            sum += layout->layout(i)->copies;
    return sum;
}

int NDetailSheetView::selectionExtent(Extent& box)
{
    if (!fixed)
        return 0;
    fixed->extents(box, MaskSelectableContour);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Collision tests

bool NDetailSheetView::partFree(Part& part, bool againstSelection)
{
    // Whether the part fits where it lies: inside the sheet outline, clear of the placed or the
    // selected parts, and clear of the sheet's occupied areas. The outline test uses the part as
    // it is, so the part gap counts between parts and not towards the sheet's edge.
    const bool shape = shapeMode();
    if (outline && !outline->liesInside(part, false, 8, shape))
        return false;
    // Other parts keep the part gap: the part grown by it must not touch them.
    const double gap = InstalledNestOptions().partGap;
    std::unique_ptr<Part> grown(gap > 0 ? part.offsetOutline(gap, 0, 1) : nullptr);
    // When no gap is set, or the offset gives no islands, the part's own outline is tested
    // instead.
    Part& tested = grown && grown->islandCount() > 0 ? *grown : part;
    PartList* others = againstSelection ? fixed.get() : placed.get();
    for (int i = 0; others && i < others->count(); ++i) {
        Part* other = others->part(i);
        // Null slots belong to picked-up parts. The address test keeps a part from colliding with
        // itself when it is a member of the list it is tested against.
        if (!other || other == &part)
            continue;
        // Against a part whose outlines have faults only crossings count: what it contains is unsure.
        const int entry = againstSelection ? (size_t(i) < selection.size() ? selection[size_t(i)] : -1) : i;
        if (tested.overlaps(*other, 0, !testedAsBoxes(entry), false, shape, false))
            return false;
    }
    // Occupied areas are looked at in the pass against the placed parts alone, so a caller that
    // runs both passes does not repeat the work. They are compared with the part as it is, without
    // the gap.
    if (!againstSelection && sheet && sheet->occupiedParts)
        for (Part* reserved : sheet->occupiedParts->parts)
            if (reserved && reserved->included && part.overlaps(*reserved, 0, true, false, false, false))
                return false;
    return true;
}

// Testing against the selection suits copies that are to lie beside it, as in step and repeat. The
// selection's own test copies must be tested without it, since they would collide with the fixed
// parts they stand for.
bool NDetailSheetView::listFree(PartList& list, bool alsoAgainstSelection)
{
    for (Part* part : list.parts)
        if (part && !partFree(*part, false))
            return false;
    if (alsoAgainstSelection)
        for (Part* part : list.parts)
            if (part && !partFree(*part, true))
                return false;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Moves

bool NDetailSheetView::moveTestCopies(const Point3& offset, bool snap, Point3* corrected)
{
    // The copies stay moved even when the answer is false; a caller that wants them back moves
    // them by the negative of the corrected offset, which includes the snap.
    test->move(offset);
    Point3 correction(0, 0);
    if (snap && outline) {
        const double t = tolerance(), within = 10000 * t;
        Extent mine = BoxOf(*test), sheetBox;
        outline->extents(sheetBox, MaskSelectableContour);
        // A list nearly as wide as the sheet is hard to place by hand, so it snaps to just inside
        // the lower edge, each axis for itself. With a tolerance of 0.0001, a sheet from 0 to 1000
        // and parts from 0.6 to 999.6, the correction is 0.002 - 0.6 = -0.598, which puts them at
        // 0.002 to 999.002.
        if (std::fabs(mine.min.x - sheetBox.min.x) <= within && std::fabs(mine.max.x - sheetBox.max.x) <= within)
            correction.x = sheetBox.min.x + 20 * t - mine.min.x;
        if (std::fabs(mine.min.y - sheetBox.min.y) <= within && std::fabs(mine.max.y - sheetBox.max.y) <= within)
            correction.y = sheetBox.min.y + 20 * t - mine.min.y;
        if (correction.x != 0 || correction.y != 0)
            test->move(correction);
    }
    if (corrected)
        *corrected = offset.plus(correction);
    return testCopiesFree();
}

void NDetailSheetView::bringTestToFixed()
{
    BringOnto(*test, *fixed);
}

void NDetailSheetView::bringFixedToTest()
{
    BringOnto(*fixed, *test);
}

// Repeats on the layout entries what was already done to the fixed parts, in the order move, turn,
// mirror.
void NDetailSheetView::applyToLayout(const Point3& offset, double angle, bool mirror)
{
    if (!layout || !fixed)
        return;
    // The centre is read from the fixed parts as they lie now, so they must have reached their
    // final place before this is called; otherwise the entries would turn about the old point.
    const Point3 centre = ReferenceOf(*fixed);
    for (int entry : selection) {
        NestLayout* l = layout->layout(entry);
        if (!l)
            continue;
        if (offset.x != 0 || offset.y != 0)
            l->move(&layout->cutPaths, offset);
        if (std::fabs(angle) > 1e-9)
            l->rotate(&layout->cutPaths, centre, angle);
        if (mirror)
            l->mirror(&layout->cutPaths, centre.x);
        l->resetMeasures();
    }
}

// The test copies follow the pointer and the fixed parts follow as far as the collisions allow.
// First the fixed parts try to jump to where the copies are; failing that, they try the step from
// their own place. Returns 1 when they moved, and the layout is changed only then.
int NDetailSheetView::moveSelection(const Point3& delta)
{
    if (!fixed)
        return 0;
    const double t = tolerance();
    Point3 moved(0, 0);
    double turned = 0;
    bool fixedMoved = false;
    bool draw = true;
    const Point3 fixedAt = ReferenceOf(*fixed);
    // True when the copies have run ahead of the fixed parts, or when the selection has no valid
    // place yet.
    const bool off = !placementValid || !SamePoint(ReferenceOf(*test), fixedAt, t) ||
                     std::fabs(test->angle - fixed->angle) > TurnTolerance;
    if (off) {
        Point3 corrected = delta;
        if (moveTestCopies(delta, true, &corrected)) {
            // Both differences must be taken before bringFixedToTest, which reduces them to
            // nothing.
            moved = ReferenceOf(*test).minus(fixedAt);
            turned = test->angle - fixed->angle;
            bringFixedToTest();
            fixedMoved = true;
        } else if (!placementValid) {
            draw = true;
        } else {
            // The second attempt below starts from the copies' former place, so the failed step is
            // undone. Without a valid place there is no second attempt, and the copies keep the
            // step.
            test->move(Point3(-corrected.x, -corrected.y));
        }
    }
    if (!fixedMoved && placementValid) {
        const Point3 rememberedAt = ReferenceOf(*test);
        const double rememberedAngle = test->angle;
        bringTestToFixed();
        Point3 corrected = delta;
        if (moveTestCopies(delta, true, &corrected)) {
            moved = corrected;
        } else {
            // When the full step is blocked each axis is tried alone, so parts glide along an
            // obstacle. For a step of (5, 3), taking back the 5 leaves (0, 3); adding 5 and taking
            // back 3 then leaves (5, 0), all from one starting place.
            test->move(Point3(-corrected.x, 0));
            if (testCopiesFree()) {
                moved = Point3(0, corrected.y);
            } else {
                test->move(Point3(corrected.x, -corrected.y));
                if (testCopiesFree())
                    moved = Point3(corrected.x, 0);
            }
        }
        if (moved.x != 0 || moved.y != 0) {
            fixed->move(moved);
            fixedMoved = true;
        }
        // The copies follow the pointer exactly, wherever the fixed parts had to stay.
        const double back = rememberedAngle - test->angle;
        if (std::fabs(back) > 1e-9)
            test->rotate(back);
        test->move(rememberedAt.plus(delta).minus(ReferenceOf(*test)));
    }
    if (fixedMoved) {
        if (!placementValid) {
            fixedOutline[0].reset();
            placementValid = 1;
        }
        applyToLayout(moved, turned, false);
    }
    if (draw) {
        collectOutlines(test.get(), moving[1], true);
        collectOutlines(fixed.get(), fixedOutline[1], true);
        drawXorOutlines(true, true, false);
        swapOutlines();
    }
    return fixedMoved ? 1 : 0;
}

// Turns the test copies in any case and the fixed parts only when the result is free. When it is
// blocked the copies stay turned, so a later move or turn can still find a place for them at that
// angle.
int NDetailSheetView::rotateSelection(double angle)
{
    if (!fixed)
        return 0;
    const double t = tolerance();
    Point3 moved(0, 0);
    double turned = 0;
    bool fixedMoved = false;
    const Point3 fixedAt = ReferenceOf(*fixed);
    const bool off = !placementValid || !SamePoint(ReferenceOf(*test), fixedAt, t) ||
                     std::fabs(test->angle - fixed->angle) > TurnTolerance;
    if (off) {
        test->rotate(angle);
        if (testCopiesFree()) {
            moved = ReferenceOf(*test).minus(fixedAt);
            turned = test->angle - fixed->angle;
            bringFixedToTest();
            fixedMoved = true;
        }
    } else {
        // Here copies and fixed parts lie together within the tolerance. The copies are set
        // exactly onto the parts for the test and afterwards given back their own place, so small
        // differences do not enter the layout.
        const Point3 rememberedAt = ReferenceOf(*test);
        const double rememberedAngle = test->angle;
        bringTestToFixed();
        test->rotate(angle);
        if (testCopiesFree()) {
            fixed->rotate(angle);
            turned = angle;
            fixedMoved = true;
        }
        const double more = angle + rememberedAngle - test->angle;
        if (std::fabs(more) > TurnTolerance)
            test->rotate(more);
        test->move(rememberedAt.minus(ReferenceOf(*test)));
    }
    if (fixedMoved) {
        if (!placementValid) {
            fixedOutline[0].reset();
            placementValid = 1;
        }
        // The fixed parts turned about their own reference point, then moved: the layout moves first
        // and turns about where that point now is.
        applyToLayout(moved, turned, false);
    }
    collectOutlines(test.get(), moving[1], true);
    collectOutlines(fixed.get(), fixedOutline[1], true);
    drawXorOutlines(true, true, false);
    swapOutlines();
    return fixedMoved ? 1 : 0;
}

// Mirrors at the copies' present place and angle even if the result collides; placementValid
// records whether it fits. Until a free place is found, putting the parts down would delete them.
int NDetailSheetView::mirrorSelection()
{
    if (!fixed)
        return 0;
    // When a change is already open, the mirroring becomes part of it and the opener commits it.
    const bool own = !pending;
    if (own)
        beginChange(DictionaryText(TextMirror));
    eraseSelectionOutlines(true);
    const Point3 before = ReferenceOf(*fixed);
    // Like the old reference point, the turn must be noted before the fixed parts are brought
    // over, because the layout still has to make the same move and turn.
    const double turn = test->angle - fixed->angle;
    bringFixedToTest();
    const Point3 at = ReferenceOf(*test);
    fixed->mirror();
    test->mirror();
    // Mirroring may shift the reference point, so both lists are moved back onto the noted one.
    // This agrees with the layout, which mirrors about the vertical line through that point.
    fixed->move(at.minus(ReferenceOf(*fixed)));
    test->move(at.minus(ReferenceOf(*test)));
    applyToLayout(at.minus(before), turn, true);
    placementValid = testCopiesFree() ? 1 : 0;
    redrawSelectionOutlines(true);
    if (own)
        commitChange(1);
    return 1;
}

// Finds how far the whole selection may turn either way. Each restricted part narrows the two
// spans, so the tightest one decides; without such a part the bounds stay at 360, which clampAngle
// reads as unlimited.
void NDetailSheetView::computeRotationRange()
{
    rotationAt = rotationMin = rotationMax = 360;
    if (!fixed || !layout)
        return;
    bool limited = false;
    double lowSpan = 360, highSpan = 360;
    for (int entry : selection) {
        NestLayout* l = layout->layout(entry);
        JobPart* part = l ? l->part() : nullptr;
        if (!part || !part->hasRestrictedRotation())
            continue;
        const double limit = std::min(part->rotationStep, 360.0);
        // A half turn counts as the same orientation, so the angle is folded to between -90 and
        // 90. An angle of 350 becomes 170 and then -10; with a limit of 30, that leaves 20
        // downwards and 40 upwards, which is -30 to 30 in the part's own angles.
        double a = NormaliseAngle(l->angle);
        if (a > 180)
            a -= 180;
        if (a > 90)
            a -= 180;
        lowSpan = std::min(lowSpan, limit + a);
        highSpan = std::min(highSpan, limit - a);
        limited = true;
    }
    if (!limited)
        return;
    // The spans are differences, so they are laid around the angle that the test copies have at
    // this moment. The range has to be computed again when the selection changes.
    rotationAt = test->angle;
    rotationMin = rotationAt - lowSpan;
    rotationMax = rotationAt + highSpan;
}

// Gives 0 when the rotation is unlimited, since both bounds then hold the same value.
double NDetailSheetView::rotationRange()
{
    return rotationMax - rotationMin;
}

// Brings an angle into the permitted range or its opposite half turn, and returns 1 when that
// changed it. Unlimited rotation, a null pointer and a value that is not finite leave it alone and
// return 0.
int NDetailSheetView::clampAngle(double* angle)
{
    if (!angle || rotationMin == 360 || !std::isfinite(*angle))
        return 0;
    const double before = *angle;
    double a = NormaliseAngle(*angle);
    const double c = rotationAt, lo = rotationMin, hi = rotationMax;
    // The quarter turns on either side of the centre divide the forbidden angles among the nearest
    // bounds. With centre 0 and bounds -20 and 40, 60 goes to 40, 100 to 160, 230 to 220 and 300
    // to 340.
    if (InSweep(a, c - 90, lo))
        a = lo;
    else if (InSweep(a, hi, c + 90))
        a = hi;
    else if (InSweep(a, c + 90, lo + 180))
        a = lo + 180;
    else if (InSweep(a, hi + 180, c - 90))
        a = hi + 180;
    a = NormaliseAngle(a);
    *angle = a;
    return std::fabs(NormaliseAngle(before) - a) > 1e-9 ? 1 : 0;
}

void NDetailSheetView::slideUntilContact(Point3& total, PartList* second, PartList& list, int direction,
                                         bool againstSelection)
{
    total = Point3(0, 0);
    const Point3 unit = DirectionVector(direction);
    if (unit.x == 0 && unit.y == 0)
        return;
    const double t = tolerance();
    Extent box;
    list.extents(box, 6895);
    // A quarter of the list's own size makes successive positions overlap, so the parts do not
    // leap clean over an obstacle in their way.
    double step = (direction < 2 ? box.height() : box.width()) / 4;
    const double backOff = 2 * t;
    const Extent savedRubber = rubberBox();
    auto showRubber = [&](const Extent& shown) {
        startRubberBox(shown.min);
        moveRubberBox(shown.max, false);
        drawRubberBox();
    };
    showRubber(box);
    // A free step is kept and repeated; a blocked one is undone and halved until it is down to 100
    // tolerances. With an obstacle 130 away and a step of 100, the list goes to 100, fails at 200
    // and 150, reaches 125, and closes in from there. The escape key ends the search at the last
    // free position.
    while (step > 100 * t && !escapeHeld()) {
        const Point3 s = unit.times(step);
        list.move(s);
        if (listFree(list, againstSelection)) {
            total = total.plus(s);
            drawRubberBox();
            box.offset(s);
            showRubber(box);
        } else {
            list.move(Point3(-s.x, -s.y));
            step /= 2;
        }
    }
    if (std::fabs(total.x) > backOff || std::fabs(total.y) > backOff) {
        // The last free position may lie almost in contact, so the list steps back by two
        // tolerances. The total includes this, and the second list follows in one move without
        // tests of its own.
        const Point3 back = unit.times(-backOff);
        list.move(back);
        total = total.plus(back);
        if (second)
            second->move(total);
    }
    drawRubberBox();
    // The rubber box was borrowed to show the progress, so the caller's own box is put back.
    startRubberBox(savedRubber.min);
    moveRubberBox(savedRubber.max, false);
}

int NDetailSheetView::slideSelection(int direction)
{
    if (!fixed || !placementValid)
        return 0;
    endCapture();
    beginChange(DictionaryText(TextSlide));
    eraseSelectionOutlines(true);
    Point3 offset(0, 0);
    double turn = 0;
    // The slide must start from a free position: the copies' place when it is free, with the fixed
    // parts brought there, and otherwise the fixed parts' place.
    if (testCopiesFree()) {
        offset = ReferenceOf(*test).minus(ReferenceOf(*fixed));
        turn = test->angle - fixed->angle;
        bringFixedToTest();
    } else {
        bringTestToFixed();
    }
    Point3 total;
    slideUntilContact(total, fixed.get(), *test, direction, false);
    // One update covers both the jump to the copies and the slide. The fixed parts have finished
    // both by now, so the turn is made about the right point.
    applyToLayout(offset.plus(total), turn, false);
    const double t = tolerance();
    const bool changed = std::fabs(total.x) > 2 * t || std::fabs(total.y) > 2 * t ||
                         std::fabs(offset.x) > t || std::fabs(offset.y) > t || std::fabs(turn) > TurnTolerance;
    commitChange(changed ? 1 : 0);
    redrawSelectionOutlines(true);
    return changed ? 1 : 0;
}

// Gives up where the copies were dragged to and sets them back on the fixed parts. If even that
// place is not free it warns, and after a move it also deselects, which deletes placements without
// a valid place. Returns 0 in that last case alone.
int NDetailSheetView::dropSelection(int moved)
{
    if (!fixed)
        return 1;
    eraseSelectionOutlines(true);
    bringTestToFixed();
    if (!testCopiesFree()) {
        MessageBeep(MB_ICONWARNING);
        if (moved) {
            deselect(-1, 1);
            return 0;
        }
    }
    redrawSelectionOutlines(true);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Delete, the clipboard, step and repeat

int NDetailSheetView::deleteSelection(int index)
{
    endCapture();
    beginChange(DictionaryText(TextDelete));
    const int result = deselect(index, 0);
    commitChange(result);
    return result;
}

// The clipboard is emptied before the checks, so a copy that fails leaves nothing of the earlier
// contents. A selection without a valid place is refused.
int NDetailSheetView::copySelection()
{
    clipboard.clear(false);
    if (!fixed)
        return 0;
    if (!placementValid) {
        MessageBeep(MB_ICONERROR);
        return 0;
    }
    layout->copyLayouts(clipboard, IndexList(selection), false, false, INT_MAX);
    return 1;
}

int NDetailSheetView::cutSelection()
{
    if (!copySelection())
        return 0;
    return deleteSelection(-1);
}

// Builds the shown parts for the layout entries from the given one onwards. The placed list must
// hold exactly that many slots beforehand, or its indexes would no longer match the entries.
void NDetailSheetView::appendPlacedEntries(int from)
{
    CursorList<int32_t> added;
    for (int i = from; i < layout->count(); ++i)
        added.insertAt(i, -1);
    std::unique_ptr<PartList> built(layout->buildParts(OutputCaches, &added, nullptr, true));
    for (int i = 0; i < built->count(); ++i) {
        placed->add(built->part(i));
        // The slot is emptied so that the temporary list does not delete the part it has just
        // handed over.
        built->parts.at(i) = nullptr;
    }
}

int NDetailSheetView::paste()
{
    if (!layout || clipboard.count() == 0 || !mayEdit())
        return 0;
    DynPtrArray<JobPart> parts(false);
    clipboard.collectParts(parts);
    // The old selection is put down first, because the pasted entries alone are to be dragged.
    // This comes before counting the layout, as it may delete entries.
    if (fixed)
        deselect(-1, 1);
    if (!currentTool() || currentTool()->type() != ToolMoveRotate)
        selectToolOfType(ToolMoveRotate);
    endCapture();
    beginChange(DictionaryText(TextPaste));
    const int before = layout->count();
    CursorList<int32_t> all;
    for (int i = 0; i < clipboard.count(); ++i)
        all.insertAt(i, -1);
    clipboard.copyLayouts(*layout, all, false, true, INT_MAX);
    const int added = layout->count() - before;
    // The layout takes fewer entries when job parts have too few pieces left. A partial paste goes
    // on after the message; with nothing added, the change is closed as empty.
    if (added < clipboard.count()) {
        String text;
        text.format("%s %s.", DictionaryText(added > 0 ? TextSomePasted : TextNonePasted),
                    DictionaryText(TextTooFewParts));
        MessageAnswer answer;
        ShowMessageBox(answer, this, text.c_str(), DictionaryText(TextPasteCaption), MB_OK | MB_ICONWARNING);
        if (added == 0) {
            commitChange(0);
            return 0;
        }
    }
    if (!placed)
        placed = std::make_unique<PartList>();
    appendPlacedEntries(before);
    for (int i = before; i < layout->count(); ++i)
        pickUp(i);
    if (!fixed) {
        commitChange(1);
        return 1;
    }
    Point3 at = cursorPosition();
    // Without a usable cursor position the parts go to the middle of the visible area.
    if (at.x == SnapResult::NoDistance)
        at = shownBox.centre();
    const Point3 offset = at.minus(ReferenceOf(*fixed));
    fixed->move(offset);
    test->move(offset);
    alignTestToFixed();
    applyToLayout(offset, 0, false);
    notifyJobPartsChanged(parts);
    computeRotationRange();
    // The parts may well land on others. They are then shown all the same, and the user drags them
    // to a free place; deselecting them before that removes them.
    placementValid = testCopiesFree() ? 1 : 0;
    redrawSelectionOutlines(true);
    notifySelectionChanged();
    // The change is deliberately left open here, so the paste and the drag that begins on the next
    // line can become one step.
    pendingKept = pending ? 1 : 0;
    beginCapture(ButtonLeft, at);
    return 1;
}

int NDetailSheetView::clearSheet()
{
    if (!layout || !mayEdit())
        return 0;
    endCapture();
    if (fixed)
        deselect(-1, 1);
    if (layout->count() == 0)
        return 1;
    beginChange(DictionaryText(TextClearSheet));
    SheetViewTool* tool = currentTool();
    // The tool is off while the entries and the shown parts are replaced, and the same tool is
    // switched on again afterwards.
    if (tool)
        tool->deactivate();
    DynPtrArray<JobPart> parts(false);
    layout->collectParts(parts);
    const int cleared = layout->clear(true);
    notifyJobPartsChanged(parts);
    refreshSheet();
    if (tool)
        tool->activate();
    invalidate();
    commitChange(cleared);
    return cleared;
}

void NDetailSheetView::collectSelectionJobParts(DynPtrArray<JobPart>& parts)
{
    for (int entry : selection)
        if (NestLayout* l = layout->layout(entry))
            l->parts.collectParts(parts);
}

// Lays copies of the selection in a row until no copy fits or the pieces run out, and adds them to
// the selection. Returns the number of placements made, not the number of rows.
int NDetailSheetView::stepAndRepeat(int direction, int slideFirst)
{
    const Point3 unit = DirectionVector(direction);
    if (!fixed || !placementValid || !outline || (unit.x == 0 && unit.y == 0))
        return 0;
    endCapture();
    beginChange(DictionaryText(TextStepRepeat));
    eraseSelectionOutlines(true);
    LayoutGroup group;
    layout->copyLayouts(group, IndexList(selection), false, false, INT_MAX);
    std::unique_ptr<PartList> fixedClone(fixed->clone()), testClone(test->clone());
    const Extent size = BoxOf(*fixedClone);
    const double gap = InstalledNestOptions().partGap, t = tolerance();
    // For a width of 100 and a gap of 5, the step is 105 and two tolerances. Those two keep the
    // grown outlines from touching because of rounding.
    Point3 step = unit.times((direction < 2 ? size.height() : size.width()) + gap + 2 * t);
    const Extent savedRubber = rubberBox();
    startRubberBox(BoxOf(*testClone).min);
    moveRubberBox(BoxOf(*testClone).max, false);
    drawRubberBox();
    int copies = 0;
    for (bool first = true;; first = false) {
        // Only a trial: it shows whether a further full set of pieces is to be had. They are given
        // back before the real copying, so that they are not counted twice.
        if (group.reserveAll(false, nullptr, nullptr) != group.count())
            break;
        fixedClone->move(step);
        testClone->move(step);
        group.moveAll(step);
        if (first && slideFirst) {
            Point3 slide;
            // The first copy slides back towards the original, which lets hollow or slanted shapes
            // nest into each other. The selection must count as an obstacle here. The shortened
            // step then serves every later copy: 105 with a slide of -30 becomes 75.
            slideUntilContact(slide, fixedClone.get(), *testClone, direction ^ 1, true);
            group.moveAll(slide);
            step = step.plus(slide);
        }
        // A set need not fit as a whole: near the edge or beside other parts, just the members
        // that are free are laid down.
        std::vector<int> freeOnes;
        for (int i = 0; i < testClone->count(); ++i)
            if (Part* part = testClone->part(i); part && partFree(*part, false) && partFree(*part, true))
                freeOnes.push_back(i);
        group.returnAll();
        if (freeOnes.empty())
            break;
        const int before = layout->count();
        group.copyLayouts(*layout, IndexList(freeOnes), false, true, INT_MAX);
        const int made = layout->count() - before;
        for (int k = 0; k < made; ++k) {
            const int i = freeOnes[size_t(k)];
            selection.push_back(before + k);
            // The new entries are selected from the start, so their slots in the placed list are
            // null. Without them, later entries would get the wrong index.
            placed->add(nullptr);
            fixed->add(fixedClone->part(i)->clone(0));
            test->add(testClone->part(i)->clone(0));
            ++copies;
        }
        // Fewer entries than asked for means that the pieces ran out during the copying.
        if (made != int(freeOnes.size()))
            break;
    }
    drawRubberBox();
    startRubberBox(savedRubber.min);
    moveRubberBox(savedRubber.max, false);
    alignTestToFixed();
    redrawSelectionOutlines(true);
    if (copies > 0) {
        DynPtrArray<JobPart> parts(false);
        collectSelectionJobParts(parts);
        notifyJobPartsChanged(parts);
        notifySelectionChanged();
    }
    commitChange(copies > 0 ? 1 : 0);
    return copies;
}

int NDetailSheetView::addJobPart(JobPart* jobPart, const NestPartList& partList)
{
    JobPart* first = jobPart ? jobPart : partList.at(0);
    if (!sheet || !first)
        return 0;
    LayoutGroup setAside;
    // The part travels through the clipboard so that paste can do the work; the user's own
    // contents are set aside and swapped back at the end, whether or not the paste succeeded.
    setAside.swap(clipboard);
    clipboard.addLayout(first, Point3(0, 0), 0, false, 1, 0, 0);
    if (partList.count() > 0 && clipboard.layout(0)) {
        clipboard.layout(0)->parts.assign(partList);
        clipboard.layout(0)->parts.clearCounts();
    }
    const int pasted = paste();
    if (pasted && fixed) {
        const Extent mine = BoxOf(*fixed), whole = sheet->extent(false);
        const double limit = std::min(first->rotationStep, 360.0);
        // Too tall for the sheet, but fitting when laid on its side: on a sheet 3000 wide and 1500
        // high, a part 800 by 2000 is turned by 90.
        const bool taller = mine.height() > whole.height() && mine.height() <= whole.width();
        const bool wider = mine.width() > whole.width() && mine.width() <= whole.height();
        if ((limit >= 90 && taller) || wider)
            rotateSelection(90);
        const Extent turned = BoxOf(*fixed);
        const double dw = turned.width() - shownBox.width(), dh = turned.height() - shownBox.height();
        // The view is enlarged when the part is bigger than what is shown, half on each side. A
        // part 1200 wide in a view of 1000 adds 100 to the left and 100 to the right.
        if (dw > 0 || dh > 0) {
            Extent grown = shownBox;
            grown.min = grown.min.minus(Point3(std::max(dw, 0.0) / 2, std::max(dh, 0.0) / 2));
            grown.max = grown.max.plus(Point3(std::max(dw, 0.0) / 2, std::max(dh, 0.0) / 2));
            showBox(grown);
        }
    }
    clipboard.clear(false);
    clipboard.swap(setAside);
    return pasted;
}

// A placed index passes through unchecked, while a selection index out of range gives -1; the
// callers reject negative entries.
int NDetailSheetView::entryOfItem(int index, int isSelectionIndex) const
{
    if (!isSelectionIndex)
        return index;
    return index >= 0 && index < int(selection.size()) ? selection[size_t(index)] : -1;
}

int NDetailSheetView::editItemProperties(int index, int isSelectionIndex)
{
    const int entry = entryOfItem(index, isSelectionIndex);
    NestLayout* placement = layout && entry >= 0 ? layout->layout(entry) : nullptr;
    JobPart* jobPart = placement ? placement->part() : nullptr;
    JobItem* item = jobPart ? jobPart->owner : nullptr;
    if (!item)
        return 0;
    ItemPropertiesDialog properties(this, item->parts.indexOf(jobPart), false, item);
    properties.run(1);
    if (!properties.allAccepted() || !properties.apply(this))
        return 0;
    // The dialog edits the item as a whole, so all of its parts are reported, not just the one
    // that was clicked.
    DynPtrArray<JobPart> parts(false);
    for (JobPart* part : item->parts)
        parts.insertAt(part, -1);
    notifyJobPartsChanged(parts);
    return 1;
}

int NDetailSheetView::editRepeat(int index, int isSelectionIndex)
{
    const int entry = entryOfItem(index, isSelectionIndex);
    NestLayout* l = layout && entry >= 0 ? layout->layout(entry) : nullptr;
    if (!l || !mayEdit())
        return 0;
    // The dialog works on copies of the values, so cancelling leaves the placement as it was.
    int count = l->copies;
    double pitch = l->pitch;
    int automatic = l->automaticPitch;
    RepeatDialog dialog(this, &count, &pitch, &automatic);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    beginChange(DictionaryText(TextRepeatSettings));
    bool changed = false;
    if (std::fabs(pitch - l->pitch) > 10 * tolerance()) {
        l->pitch = pitch;
        changed = true;
    }
    if (automatic != l->automaticPitch) {
        l->automaticPitch = automatic;
        changed = true;
    }
    // Collected before the number of copies changes, as the entry may no longer exist afterwards.
    // For the same reason it is fetched again below instead of using the old pointer.
    DynPtrArray<JobPart> parts(false);
    l->parts.collectParts(parts);
    if (count != l->copies) {
        layout->setLayoutCopies(entry, count, nullptr);
        NestLayout* now = layout->layout(entry);
        if (!now || now->copies != count) {
            MessageAnswer answer;
            ShowMessageBox(answer, this, DictionaryText(TextRepeatRefused), DictionaryText(TextWarningTitle),
                           MB_OK | MB_ICONWARNING);
        }
        changed = true;
    }
    if (changed) {
        // The entries behind the selection may have changed, so it is put down before the shown
        // parts are built anew.
        clearSelection();
        refreshSheet();
        invalidate();
        notifyJobPartsChanged(parts);
    }
    commitChange(changed ? 1 : 0);
    return changed ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// Quantities

void NDetailSheetView::reconcileQuantities(LayoutGroup& current, LayoutGroup& snapshot)
{
    // For each job part, the pieces held by the current layout come first and those wanted by the
    // snapshot second. The separate list keeps the parts in the order they were met, where the map
    // would sort them by address.
    std::map<JobPart*, std::pair<int, int>> counts;
    std::vector<JobPart*> order;
    auto count = [&](LayoutGroup& group, bool second) {
        for (int i = 0; i < group.count(); ++i)
            for (NestPartEntry* e : group.layout(i)->parts.entries) {
                if (!e || !e->part)
                    continue;
                auto [at, fresh] = counts.try_emplace(e->part, 0, 0);
                if (fresh)
                    order.push_back(e->part);
                (second ? at->second.second : at->second.first) += e->count;
            }
    };
    count(current, false);
    count(snapshot, true);
    bool failed = false;
    DynPtrArray<JobPart> changed(false);
    for (JobPart* part : order) {
        const auto [held, wanted] = counts[part];
        changed.insertAt(part);
        if (wanted > held) {
            // Only the difference is taken: with 3 held and 5 wanted, 2 more are needed. The
            // current layout is merely counted; where pieces are lacking it is the snapshot that
            // gets smaller.
            if (part->takeQuantity(wanted - held, 0))
                continue;
            // The pieces went elsewhere meanwhile: the snapshot drops placements of the part, which may
            // hold more than one piece each, and the part gives back what the snapshot no longer holds.
            snapshot.removeLayoutsOfPart(part, false, wanted - held);
            failed = true;
            int kept = 0;
            for (int i = 0; i < snapshot.count(); ++i)
                for (NestPartEntry* e : snapshot.layout(i)->parts.entries)
                    if (e && e->part == part)
                        kept += e->count;
            // With two pieces to a placement, 3 held and 4 wanted, dropping one placement leaves
            // 2, so 1 goes back to the part. If more than the held number is still kept, the rest
            // is requested once more, and on refusal the part leaves the snapshot altogether.
            if (kept < held)
                part->returnQuantity(held - kept, 0);
            else if (kept > held && !part->takeQuantity(kept - held, 0))
                snapshot.removeLayoutsOfPart(part, false, INT_MAX);
        } else if (held > wanted) {
            part->returnQuantity(held - wanted, 0);
        }
    }
    if (failed) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, DictionaryText(TextPasteCaption), DictionaryText(TextUndoCaption),
                       MB_OK | MB_ICONERROR);
    }
    if (changed.count() > 0)
        notifyJobPartsChanged(changed);
}

// The clipboard refers to job parts that it does not keep alive for the job. As soon as one of
// them is no longer found in any item of the shown job, the whole clipboard is emptied, including
// the entries whose parts still exist.
void NDetailSheetView::forgetJobParts(Job& shownJob)
{
    DynPtrArray<JobPart> held(false);
    clipboard.collectParts(held);
    for (JobPart* part : held) {
        bool found = false;
        for (JobItem* item : shownJob.items)
            if (item && item->parts.indexOf(part) >= 0)
                found = true;
        if (!found) {
            clipboard.clear(false);
            return;
        }
    }
}
