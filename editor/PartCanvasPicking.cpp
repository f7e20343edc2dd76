// Picking for commands: the picked items of the running command, added and removed one by one, by a
// frame, all at once or by the hovered element, kept in order and completed along their paths.

#include "editor/PartCanvas.h"

#include "database/Database.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/EditorShape.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "geometry/PartChecker.h"
#include "geometry/PathElement.h"
#include "foundation/Dictionary.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace {

// An erased shape stays in the part's list, hidden: nothing picks it again.
bool ShapeShown(const PartRecord* shape)
{
    // A record that is not an EditorShape has no visible flag here and counts as shown; a null
    // shape gives false.
    const auto* editorShape = dynamic_cast<const EditorShape*>(shape);
    return shape && (!editorShape || editorShape->visible);
}

// Both boxes are upright, so two opposite corners decide it. An invalid inner box is refused
// first, so an element or island without a real extent is never taken as enclosed.
bool PickBoxInside(const Extent& inner, const Extent& outer)
{
    return inner.isValid() && outer.contains(inner.min) && outer.contains(inner.max);
}

// Whether the element crosses or touches one of the frame's sides.
bool PickMeetsFrame(PathElement* e, LineElement* sides)
{
    // One intersection with one side is enough, so the loop stops at the first. The caller must
    // pass an array of four sides.
    for (int i = 0; i < 4; ++i) {
        Point3 first, second;
        if (e->intersect(sides[i], &first, &second, 1) > 0)
            return true;
    }
    return false;
}

// Decides by boxes first and leaves the costlier intersection with the four sides for a crossing
// frame whose box overlaps the element's. The overlap alone does not take the element: a long
// diagonal line can have a box that overlaps the frame while the line itself passes by.
bool PickElementTaken(PathElement* e, const Extent& frame, bool crossing, LineElement* sides)
{
    // The extent is recomputed before it is read, since both tests below depend on it.
    e->computeExtent();
    if (PickBoxInside(e->extent, frame))
        return true;
    return crossing && e->extent.intersects(frame) && PickMeetsFrame(e, sides);
}

}  // namespace

bool PartCanvas::isMouseMode() const
{
    return IsMouseMode(editor->mode);
}

// Unites the extents of the picked items. With nothing to measure it returns an inverted box,
// minimum 1,1 and maximum 0,0, instead of a box at the origin that would look like real geometry.
Extent PartCanvas::pickedItemsBox()
{
    Extent all;
    bool any = false;
    for (PickedItem* item : pickedItems) {
        if (!item)
            continue;
        Extent box;
        item->extents(box);
        // An empty box at exactly 0,0 is treated as unset, because uniting it would stretch the
        // result to the origin. An empty box anywhere else still counts.
        if (!box.isValid() || (box.isEmpty() && box.min.x == 0 && box.min.y == 0))
            continue;
        all = any ? all.united(box) : box;
        any = true;
    }
    return any ? all : Extent::fromBounds(1, 1, 0, 0);
}

// Repaints the screen rectangle that covers a box given in part coordinates. It does nothing for
// an invalid box or before the window exists.
void PartCanvas::invalidateWorldBox(const Extent& box)
{
    if (!box.isValid() || !handle())
        return;
    const IntPoint a = transform.worldToScreen(box.min), b = transform.worldToScreen(box.max);
    // The transform may swap the order of the corners, hence min and max on each axis. Two pixels
    // are added all round, and one more at the right and bottom because a RECT excludes those
    // edges: corners 10,40 and 30,20 give 8,18 to 33,43.
    RECT r{std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2, std::max(a.x, b.x) + 3, std::max(a.y, b.y) + 3};
    InvalidateRect(handle(), &r, FALSE);
}

// Finds the first pick that stands on the island, whether it holds the whole island or a single
// element of it, so one picked element is enough for pickHover to treat the island as picked.
int PartCanvas::findIslandPick(Island* island)
{
    for (int i = 0; i < pickedItems.count(); ++i) {
        PickedItem* item = pickedItems.at(i);
        if (item && item->island() == island && (item->kind == PickedIsland || item->kind == PickedElement))
            return i;
    }
    return -1;
}

// Returns the index of the pick that covers the iterator's element, or -1. A negative count
// searches the whole list, otherwise just the first count items are compared. The optional box is
// the extent of those items: an element that neither lies in it nor overlaps it cannot be among
// them, and the search is skipped.
int PartCanvas::findElementPick(ElementIterator& it, int count, const Extent* box)
{
    if (!it.isValid())
        return -1;
    PathElement* e = it.element();
    if (box) {
        e->computeExtent();
        if (!box->isValid() || !box->contains(e->extent.min) || !box->contains(e->extent.max))
            if (!box->intersects(e->extent))
                return -1;
    }
    // The smaller of the two counts is used, so a count taken before items were removed cannot run
    // past the end.
    const int n = count < 0 ? pickedItems.count() : std::min(count, pickedItems.count());
    for (int i = 0; i < n; ++i) {
        PickedItem* item = pickedItems.at(i);
        if (!item || item->island() != it.island)
            continue;
        // A whole-island pick covers each element of its island, so the index returned may belong
        // to an island item. unpickElement relies on this and splits that item.
        if (item->kind == PickedIsland || item->element() == e)
            return i;
    }
    return -1;
}

int PartCanvas::findShapePick(PartRecord* shape)
{
    for (int i = 0; i < pickedItems.count(); ++i)
        if (pickedItems.at(i) && pickedItems.at(i)->shape() == shape)
            return i;
    return -1;
}

// Removes the island pick and any element picks of the island, and returns 1 if there was at least
// one. The walk runs backwards so that a removal does not shift items still to be visited.
int PartCanvas::unpickIsland(Island* island)
{
    bool removed = false;
    for (int i = pickedItems.count() - 1; i >= 0; --i) {
        PickedItem* item = pickedItems.at(i);
        if (item && item->island() == island) {
            pickedItems.removeAt(i, true);
            removed = true;
        }
    }
    return removed ? 1 : 0;
}

// Replaces whatever was picked of the island by one island item at the end of the list. Without
// the removal first, its elements would be covered twice. The answer is 1 even if the island was
// picked already, and 0 for null.
int PartCanvas::pickIsland(Island* island)
{
    if (!island)
        return 0;
    unpickIsland(island);
    pickedItems.insertAt(new PickedItem(PickedIsland, new ElementIterator(MaskContour, island)));
    invalidate();
    return 1;
}

// Adds the element unless a pick covers it already, either its own or one of its whole island. The
// count and box just narrow that search. The item gets its own copy of the iterator, so the caller
// can go on advancing the one passed in.
int PartCanvas::pickElement(ElementIterator& it, int count, const Extent* box)
{
    if (!it.isValid() || findElementPick(it, count, box) >= 0)
        return 0;
    pickedItems.insertAt(new PickedItem(PickedElement, new ElementIterator(it)));
    return 1;
}

// Adds the shape once and repaints just its box, unlike pickIsland, which repaints the whole
// canvas.
int PartCanvas::pickShape(PartRecord* shape)
{
    if (!shape || findShapePick(shape) >= 0)
        return 0;
    pickedItems.insertAt(new PickedItem(PickedShape, shape));
    invalidateWorldBox(shape->box());
    return 1;
}

int PartCanvas::unpickShape(PartRecord* shape)
{
    const int at = findShapePick(shape);
    if (at < 0)
        return 0;
    pickedItems.removeAt(at, true);
    invalidateWorldBox(shape->box());
    return 1;
}

// Takes one element out of the picks. If a whole-island item covers it, that item is replaced by
// element items for the elements the mask passes. With explode the element itself is kept too: an
// island of four elements leaves three picks without explode and four with it. With explode set
// and an element item found, nothing changes and the answer is 0.
int PartCanvas::unpickElement(ElementIterator& it, int explode, uint32_t mask)
{
    const int at = findElementPick(it, -1, nullptr);
    if (at < 0)
        return 0;
    PickedItem* item = pickedItems.at(at);
    if (item->kind == PickedIsland) {
        PathElement* left = it.element();
        ElementIterator walk(mask, item->island());
        if (walk.isValid()) {
            // advance returns nonzero once the walk has come round, so the body runs once for each
            // element the mask passes.
            do {
                if (explode || walk.element() != left)
                    pickedItems.insertAt(new PickedItem(PickedElement, new ElementIterator(walk)));
            } while (!walk.advance());
        }
        // The island item is looked up again instead of using the old index, so its removal does
        // not depend on where the new items were inserted.
        pickedItems.removeAt(pickedItems.indexOf(item), true);
        return 1;
    }
    if (!explode) {
        pickedItems.removeAt(at, true);
        return 1;
    }
    return 0;
}

// Turns the island items into element items by passing an island's first element to unpickElement
// with explode set. An island without an element under the mask loses its pick altogether.
void PartCanvas::explodeIslandPicks(uint32_t mask)
{
    // The element items are appended behind the current position, so the backward walk does not
    // meet them.
    for (int i = pickedItems.count() - 1; i >= 0; --i) {
        PickedItem* item = pickedItems.at(i);
        if (!item || item->kind != PickedIsland)
            continue;
        ElementIterator first(mask, item->island());
        if (first.isValid())
            unpickElement(first, 1, mask);
        else
            pickedItems.removeAt(i, true);
    }
}

// Applies dragBox to islands or their elements and then to the shapes. With toggle, what is
// already picked is unpicked. The answer tells that a frame was evaluated, not that something was
// picked; it is 0 without a part or for a frame that is a single point.
int PartCanvas::pickInFrame(int elements, int toggle)
{
    if (!workingPart)
        return 0;
    // dragBox is read as dragged, its minimum being where the drag began, because the order of the
    // x values is what carries the direction.
    Extent frame = dragBox;
    // Dragged from right to left: a crossing frame.
    const bool crossing = frame.max.x < frame.min.x;
    // From here on the frame has ordered corners, which the containment tests need. A drag from
    // 50,10 to 20,40 becomes 20,10 to 50,40 and has already been marked as crossing.
    frame = Extent::fromBounds(std::min(dragBox.min.x, dragBox.max.x), std::min(dragBox.min.y, dragBox.max.y),
                               std::max(dragBox.min.x, dragBox.max.x), std::max(dragBox.min.y, dragBox.max.y));
    // A frame that is flat in one direction is still used; both sizes must be zero for it to be
    // refused.
    if (frame.width() <= 0 && frame.height() <= 0)
        return 0;
    beginWait();
    LineElement sides[4] = {LineElement(frame.minX(), frame.minY(), frame.maxX(), frame.minY()),
                            LineElement(frame.maxX(), frame.minY(), frame.maxX(), frame.maxY()),
                            LineElement(frame.maxX(), frame.maxY(), frame.minX(), frame.maxY()),
                            LineElement(frame.minX(), frame.maxY(), frame.minX(), frame.minY())};
    // Count and extent are taken before anything is added. pickElement then compares a new element
    // with the earlier picks alone, which suffices because the walk below meets each element once.
    const int before = pickedItems.count();
    const Extent beforeBox = pickedItemsBox();
    // Holds islands with any pick on them, whole or by element, so that the island branch can tell
    // without searching the list.
    std::unordered_set<Island*> islandsPicked;
    for (PickedItem* item : pickedItems)
        if (item && item->island())
            islandsPicked.insert(item->island());
    for (int n = 0; n < workingPart->islandCount(); ++n) {
        Island* island = workingPart->island(n);
        if (!island)
            continue;
        if (elements) {
            ElementIterator it(MaskContour, island);
            if (!it.isValid())
                continue;
            do {
                // continue in a do loop jumps to its condition, so the iterator still advances
                // past an element that is not taken.
                if (!PickElementTaken(it.element(), frame, crossing, sides))
                    continue;
                // This search covers the whole list. pickElement is therefore reached under toggle
                // just for elements that no item covers.
                if (toggle && findElementPick(it, -1, nullptr) >= 0)
                    unpickElement(it, 0, MaskContour);
                else
                    pickElement(it, before, &beforeBox);
            } while (!it.advance());
        } else {
            // The island's own box is tried first; its elements are walked just for a crossing
            // frame that overlaps the box.
            Extent box;
            island->extents(box, MaskContour);
            bool taken = PickBoxInside(box, frame);
            if (!taken && crossing && box.intersects(frame)) {
                ElementIterator it(MaskContour, island);
                if (it.isValid())
                    do {
                        // The first element that meets a side settles it for the whole island and
                        // ends the walk.
                        taken = PickMeetsFrame(it.element(), sides);
                    } while (!taken && !it.advance());
            }
            if (!taken)
                continue;
            // Only an island picked before can have items to replace: the others are appended at once,
            // which keeps a frame over thousands of islands linear.
            if (islandsPicked.count(island) == 0) {
                pickedItems.insertAt(new PickedItem(PickedIsland, new ElementIterator(MaskContour, island)));
                islandsPicked.insert(island);
            } else if (toggle) {
                // Under toggle an island goes with all its picks, even if just one of its elements
                // had been picked.
                unpickIsland(island);
                islandsPicked.erase(island);
            } else {
                pickIsland(island);
            }
        }
    }
    // Shapes are judged by the centre of their box, whichever way the frame was dragged and
    // whether elements or islands are picked.
    for (PartRecord* shape : workingPart->shapes) {
        if (!ShapeShown(shape) || !frame.contains(shape->box().centre()))
            continue;
        if (toggle && findShapePick(shape) >= 0)
            unpickShape(shape);
        else
            pickShape(shape);
    }
    invalidate();
    endWait();
    return 1;
}

// In a mouse mode this fills selection with the islands, in part order. Otherwise it clears the
// picks and runs pickInFrame over the part's contour extent. Since that box has ordered corners it
// is not a crossing frame, so items must lie inside it, edges included as far as contains accepts
// them.
void PartCanvas::pickAll()
{
    if (!workingPart)
        return;
    if (isMouseMode()) {
        selection.deleteAllObjects();
        selection.setSize(0);
        for (int n = 0; n < workingPart->islandCount(); ++n)
            if (Island* island = workingPart->island(n))
                selection.insertAt(new ElementIterator(MaskContour, island));
        invalidate();
        return;
    }
    pickedItems.deleteAllObjects();
    pickedItems.setSize(0);
    Extent box;
    workingPart->extents(box, MaskContour);
    dragBox = box;
    pickInFrame(currentStepKind() == StepKind::PickOrSelection ? 1 : 0, 0);
}

// Works on the existing picks instead of clearing them: toggle is set, so what was picked is
// released and the rest is picked. With islands 1 and 2 of three picked, just island 3 is picked
// afterwards. In a mouse mode only dragBox changes.
void PartCanvas::pickAllInPart()
{
    if (!workingPart)
        return;
    Extent box;
    workingPart->extents(box, MaskContour);
    // The margin keeps items on the edge of the part well inside the frame.
    box.inflate(100);
    dragBox = box;
    if (!isMouseMode())
        pickInFrame(currentStepKind() == StepKind::PickOrSelection ? 1 : 0, 1);
}

// Finds the shown shape nearest to the pointer and picks or unpicks it. The answer is 1 whenever a
// shape is in reach, even if its state did not change; with pickNothing set the call is a pure
// test.
int PartCanvas::pickShapeNear(int pickNothing, int unpick)
{
    if (!workingPart)
        return 0;
    const double radius = pixelLength(snaps.pickRadius);
    PartRecord* best = nullptr;
    double bestDistance = 0;
    for (PartRecord* shape : workingPart->shapes) {
        if (!ShapeShown(shape))
            continue;
        const Extent box = shape->box();
        if (!box.isValid() || (box.isEmpty() && box.min.x == 0 && box.min.y == 0))
            continue;
        const Point3 c = box.centre();
        // The distance is measured to the centre of the box, not to the outline, so a large shape
        // is found from its middle.
        const double d = std::hypot(c.x - currentPoint.x, c.y - currentPoint.y);
        // A shape exactly at the radius still counts. Between equal distances the one earlier in
        // the list stays, as a later one must be strictly nearer.
        if (d <= radius && (!best || d < bestDistance)) {
            best = shape;
            bestDistance = d;
        }
    }
    if (!best)
        return 0;
    if (!pickNothing) {
        if (unpick)
            unpickShape(best);
        else
            pickShape(best);
    }
    return 1;
}

// Sets hover to the contour element nearest to the pointer and returns 1, or leaves it detached
// and returns 0 when none is in reach.
int PartCanvas::findHoverElement()
{
    hover.detach();
    if (!workingPart)
        return 0;
    const double radius = pixelLength(snaps.pickRadius);
    // Starting from the radius makes one comparison do both jobs: an island must be nearer than
    // the radius and nearer than the best so far.
    double best = radius;
    for (int n = 0; n < workingPart->islandCount(); ++n) {
        Island* island = workingPart->island(n);
        if (!island)
            continue;
        // Each island gets its own iterator, so an island that loses the comparison leaves hover
        // untouched.
        ElementIterator at(MaskContour, island);
        const double d = island->distanceTo(currentPoint, &at, false);
        if (d < best) {
            best = d;
            hover = at;
        }
    }
    return hover.island ? 1 : 0;
}

// Acts on the element or island that findHoverElement left in hover. An element click also becomes
// the anchor from which pickSpanToAnchor later extends.
void PartCanvas::pickHover(int elements, int toggle)
{
    if (!hover.island || !hover.isValid())
        return;
    if (elements) {
        // The state is read before the pick changes, because spanState has to record what this
        // click did: -1 for a release, 1 for a pick.
        const bool picked = findElementPick(hover, -1, nullptr) >= 0;
        if (toggle && picked)
            unpickElement(hover, 0, MaskContour);
        else
            pickElement(hover, -1, nullptr);
        spanAnchor = hover;
        spanState = toggle && picked ? -1 : 1;
    } else {
        if (toggle && findIslandPick(hover.island) >= 0)
            unpickIsland(hover.island);
        else
            pickIsland(hover.island);
    }
    invalidate();
}

// Tells which way round the contour is shorter from the anchor to the position. It walks from the
// position back to the anchor, so a long forward walk means that the anchor reaches the position
// sooner going forward. With five elements of length 10, anchor 0 and position 3, forward gives 20
// and backward 30: the answer is false. A tie, or no common island, gives true.
bool PartCanvas::spanIsForward(ElementIterator& position)
{
    if (!spanAnchor.island || position.island != spanAnchor.island)
        return true;
    double forward = 0, backward = 0;
    ElementIterator walk(position);
    // The guard ends the walk after one round if the filter never passes the anchor's element.
    int guard = walk.count() + 1;
    while (walk.element() != spanAnchor.element() && guard-- > 0) {
        forward += walk.element()->length();
        walk.advance();
    }
    walk = position;
    guard = walk.count() + 1;
    while (walk.element() != spanAnchor.element() && guard-- > 0) {
        backward += walk.element()->length();
        walk.retreat();
    }
    return forward >= backward;
}

// Picks the elements from spanAnchor to spanEnd, both included, in the direction held in
// spanForward. With toggle each element is switched by itself, so a partly picked span comes out
// reversed.
void PartCanvas::pickSpanToAnchor(int toggle)
{
    if (!spanAnchor.island || spanAnchor.island != spanEnd.island)
        return;
    ElementIterator walk(spanAnchor);
    int guard = walk.count() + 1;
    while (guard-- > 0) {
        if (toggle && findElementPick(walk, -1, nullptr) >= 0)
            unpickElement(walk, 0, MaskContour);
        else
            pickElement(walk, -1, nullptr);
        if (walk.element() == spanEnd.element())
            break;
        if (spanForward)
            walk.advance();
        else
            walk.retreat();
    }
    // The end becomes the next anchor, so a further span continues from here. It must be copied
    // before spanEnd is detached.
    spanAnchor = spanEnd;
    spanEnd.detach();
    invalidate();
}

// Marks both ends of each element on the way from one iterator to the other. It follows
// spanForward just as pickSpanToAnchor does, so the marks lie on the elements a span would take.
void PartCanvas::drawSpanMarks(ElementIterator& from, ElementIterator& to)
{
    DrawContext* dc = drawContext();
    if (!dc || !from.island || from.island != to.island)
        return;
    const Colour colour = ColoursOf(GetDatabase()).colourByName("PC_DP");
    Brush brush(colour);
    dc->begin();
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    auto mark = [&](const Point3& p) {
        const IntPoint s = transform.worldToScreen(p);
        // Right and bottom are excluded from the fill, which makes a square of 5 by 5 pixels
        // centred on the point.
        RECT r{s.x - 2, s.y - 2, s.x + 3, s.y + 3};
        FillRect(dc->hdc(), &r, brush.hbrush());
    };
    ElementIterator walk(from);
    int guard = walk.count() + 1;
    while (guard-- > 0 && walk.element()) {
        mark(walk.element()->startPoint());
        mark(walk.element()->endPoint());
        if (walk.element() == to.element())
            break;
        if (spanForward)
            walk.advance();
        else
            walk.retreat();
    }
    dc->setRop2(oldRop);
    dc->end();
}

void PartCanvas::drawSpanPreview()
{
    const int kind = currentStepKind();
    if (kind != StepKind::PickOrSelection && kind != StepKind::TrimPoint)
        return;
    if (spanAnchor.island && spanPreviewHover.island)
        drawSpanMarks(spanAnchor, spanPreviewHover);
    if (spanAnchor.island && hover.island)
        drawSpanMarks(spanAnchor, hover);
    // Stored even when hover is detached, so the next call does not go back to an element the
    // pointer has left.
    spanPreviewHover = hover;
}

void PartCanvas::keepSimpleElementPicks()
{
    for (int i = pickedItems.count() - 1; i >= 0; --i) {
        PickedItem* item = pickedItems.at(i);
        if (!item || item->kind != PickedElement)
            return;
        PathElement* e = item->element();
        ElementIterator* it = item->iterator();
        IslandPath* path = it ? it->path() : nullptr;
        // Lines, circles and arcs may stay; an element of another kind is dropped.
        const bool simple = e && (e->kind == KindLine || e->kind == KindCircle || e->kind == KindArc);
        // On a path with a nonzero processKind even a plain line is dropped.
        const bool special = path && path->processKind != 0;
        if (!simple || special)
            pickedItems.removeAt(i, true);
    }
}

// Replaces circular element picks by picks of the segments that segmentArc puts in their place.
void PartCanvas::segmentArcPicks(double tolerance, ElementIterator* end)
{
    // The count is fixed beforehand, as the loop appends picks that need no second pass.
    const int n = pickedItems.count();
    for (int i = 0; i < n; ++i) {
        PickedItem* item = pickedItems.at(i);
        if (!item || item->kind != PickedElement)
            continue;
        PathElement* e = item->element();
        if (!e || !e->isCircular())
            continue;
        // The position is copied before segmentArc changes the path, since it marks where the new
        // segments begin.
        ElementIterator start(*item->iterator());
        ElementIterator after(start);
        item->segmentArc(tolerance, &after, currentLayer);
        // The new segments, from where the curve was to the position after them, become picks.
        ElementIterator walk(start.mask, start.island);
        walk.pathIndex = start.pathIndex;
        walk.elementIndex = start.elementIndex;
        int guard = walk.count() + 1;
        while (guard-- > 0 && walk.isValid() && !walk.equals(after)) {
            // pickElement refuses an element that a pick covers already, so a segment the item
            // itself still stands on is not listed twice.
            pickElement(walk, -1, nullptr);
            if (walk.advance())
                break;
        }
    }
    (void)end;
}

// Sorts a copy of the pointers and writes them back in place, so no item is created or freed. The
// sort is stable: items that compare equal stay in the order in which they were picked.
void PartCanvas::sortPicks()
{
    std::vector<PickedItem*> items;
    for (PickedItem* item : pickedItems)
        items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](PickedItem* a, PickedItem* b) { return ComparePickedItems(a, b) < 0; });
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        pickedItems.at(i) = items[static_cast<size_t>(i)];
}

// Prepares the picks for use along their paths: it drops unusable items, sorts the rest, and then
// inserts between neighbouring element picks what their filter passed over. With picks on elements
// 1 and 3 and a filter that skips 2, element 2 is inserted; if the filter does pass 2, the gap was
// left on purpose by the pick and remains.
void PartCanvas::completeSpans(int withMarks)
{
    // Empty or protected picks go, and a pick whose island left the part.
    for (int i = pickedItems.count() - 1; i >= 0; --i) {
        PickedItem* item = pickedItems.at(i);
        Island* owner = item ? item->island() : nullptr;
        // The island pointer is looked up in the part's list by its address, which needs no access
        // to the island itself.
        const bool gone = owner && workingPart && workingPart->islands.indexOf(owner) < 0;
        if (!item || item->isEmpty() || gone || item->isProtected(currentLayer)) {
            if (item && !gone) {
                Extent box;
                item->extents(box);
                invalidateWorldBox(box);
            }
            pickedItems.removeAt(i, true);
        }
    }
    // Sorting has to come first, because the loop below compares each item just with the next one
    // in the list.
    sortPicks();
    for (int i = 0; i < pickedItems.count(); ++i) {
        PickedItem* e = pickedItems.at(i);
        // The last item is paired with the first, so a run of picks can close round the end of a
        // contour.
        PickedItem* n = pickedItems.at(i + 1 < pickedItems.count() ? i + 1 : 0);
        if (e->kind != PickedElement || n->kind != PickedElement || e->island() != n->island() || e == n)
            continue;
        PathElement* nextElement = n->element();
        PathElement* own = e->element();
        // A circle is left out, having no following element to be joined to.
        if (!own || own->kind == KindCircle || !nextElement)
            continue;
        ElementIterator passes(*e->iterator());
        passes.anchor = nullptr;
        // The next element the pick's own filter passes.
        const bool wrapped = passes.advance() != 0;
        // A different element here means that an unpicked one lies between the two picks. After a
        // wrap the test is not applied, and the walk below runs to the end of the island's
        // elements.
        if (!wrapped && passes.element() != nextElement)
            continue;
        // Walk everything between, under no filter, and insert what the filter skipped.
        ElementIterator all(MaskAll, e->island());
        all.pathIndex = e->iterator()->pathIndex;
        all.elementIndex = e->iterator()->elementIndex;
        // New items go directly behind the current one, and the index grows with each, so they
        // stand in path order.
        int insertAt = i + 1;
        int guard = all.count() + 1;
        while (guard-- > 0) {
            if (all.advance())
                break;
            PathElement* between = all.element();
            if (!wrapped && between == nextElement)
                break;
            if (between->kind == KindMark && !withMarks)
                continue;
            pickedItems.insertAt(new PickedItem(PickedElement, new ElementIterator(all)), insertAt++);
        }
        // Continues behind the inserted items. With i at 2 and two items added at 3 and 4,
        // insertAt is 5 and i becomes 4, so the loop goes on with item 5.
        i = insertAt - 1;
    }
}

// Adds the contour lines shorter than the given length to the picks, on islands of layer 0 or the
// current layer. The picks already there are kept.
void PartCanvas::pickShortLines(double length)
{
    if (!workingPart)
        return;
    for (int n = 0; n < workingPart->islandCount(); ++n) {
        Island* island = workingPart->island(n);
        if (!island || (island->layer != 0 && island->layer != currentLayer))
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        do {
            PathElement* e = it.element();
            // The sign of the limit is ignored, so -0.5 works like 0.5, and a line of exactly that
            // length is not taken.
            if (e->kind == KindLine && e->length() < std::fabs(length))
                pickedItems.insertAt(new PickedItem(PickedElement, new ElementIterator(it)));
        } while (!it.advance());
    }
}

bool PartCanvas::isPickedShape(const PartRecord* shape) const
{
    for (PickedItem* item : pickedItems)
        if (item && item->shape() == shape)
            return true;
    return false;
}

void PartCanvas::drawPickedItems()
{
    DrawContext* dc = drawContext();
    if (!dc || pickedItems.count() == 0)
        return;
    // Highlighted: every pick in the pen pushed here, as the erase form draws it.
    Pen pen(highlightColour);
    // The pen is local to this method, so it has to be popped again before the method ends.
    dc->pushPen(&pen);
    for (PickedItem* item : pickedItems)
        if (item)
            item->draw(transform, nullptr, 1, 0);
    dc->popPen();
}
