// A picked element, island or shape and what the editing commands do to it.

#include "editor/PickedItem.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/IntGeometry.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/EditorShape.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"
#include "tables/machines/ColourTable.h"

#include <cmath>
#include <cstdint>

namespace {

// Rotated into the mirror's frame, mirrored in x about the point, and rotated back.
void MirrorElementAbout(PathElement* element, const Point3& point, double axisAngle)
{
    // With a horizontal axis (0 degrees) the element turns by 90, is mirrored across the vertical
    // line through the point and turns back by 90, which in sum flips its y about point.y. With a
    // vertical axis (90) both turns are 0 and only the mirror acts.
    element->rotate(point, 90 - axisAngle);
    element->mirrorX(point.x);
    element->rotate(point, -(90 - axisAngle));
}

// An element's screen points onto the list's last polyline; a break (the clip box missing it) starts a
// fresh one, so the preview never joins across what it left out.
void AppendElementOutline(PathElement* element, ViewTransform& view, IntPolylineList& list, const Extent* clip)
{
    // An empty list has no last polyline, and the append below dereferences it, so one is started
    // first.
    if (!list.lastPolyline())
        list.startPolyline();
    if (element->appendScreenPoints(view, *list.lastPolyline(), clip) == 0)
        list.startPolyline();
}

// Every path, and no notches or gap markers: the mask of the canvas's own picture.
constexpr int PickedDrawMask = 1025;

// Lead-ins, lead-outs, extensions and joined leads: drawn only when every element is asked for.
bool PickedLeadPath(const IslandPath* path)
{
    if (!path)
        return false;
    const int32_t k = path->processKind;
    return k == ProcessLeadIn || k == ProcessLeadOut || k == ProcessExtension || k == ProcessJoinedLeads;
}

// Outer and inner islands have a colour of their own; every other kind shares the third key.
const char* CutSideColourKey(const Island* island)
{
    if (island->kind == IslandOuter)
        return "TC_CT_O";
    return island->kind == IslandInner ? "TC_CT_I" : "TC_CT_C";
}

}  // namespace

// Only an element is remembered, because iterator() later calls locate() for that kind alone. An
// island's iterator is used as it stands, and a null thing makes an empty item.
PickedItem::PickedItem(int kind, void* thing) : kind(kind), thing(thing)
{
    if (kind == PickedElement && thing)
        static_cast<ElementIterator*>(thing)->remember();
}

PickedItem::~PickedItem()
{
    release();
}

// Frees the iterator of an element or island, not the geometry it stands on; a shape belongs to
// the part and is just forgotten. Clearing the pointer lets the destructor run after erase()
// without a second delete.
void PickedItem::release()
{
    if (kind == PickedElement || kind == PickedIsland)
        delete static_cast<ElementIterator*>(thing);
    thing = nullptr;
}

// An element is located anew on each call, since an edit made through another item may have
// shifted its place in the path. Callers should therefore come through here instead of casting the
// pointer themselves when they need the current element.
ElementIterator* PickedItem::iterator()
{
    if ((kind != PickedElement && kind != PickedIsland) || !thing)
        return nullptr;
    auto* it = static_cast<ElementIterator*>(thing);
    if (kind == PickedElement)
        it->locate();
    return it;
}

PathElement* PickedItem::element()
{
    ElementIterator* it = iterator();
    return it ? it->element() : nullptr;
}

// Reads the island straight from the iterator without locating the element, which is what lets it
// be const. Shapes and empty items give null.
Island* PickedItem::island() const
{
    if ((kind != PickedElement && kind != PickedIsland) || !thing)
        return nullptr;
    return static_cast<ElementIterator*>(thing)->island;
}

// The reference layer is exempt: with layer 3 given, a locked island on layer 3 answers 0, while a
// locked or hidden one on layer 5 answers 1. A shape has no island, so it is never protected here.
int PickedItem::isProtected(int32_t layer)
{
    Island* owner = island();
    if (!owner || owner->layer == layer)
        return 0;
    return owner->layerLocked() || !owner->layerShown() ? 1 : 0;
}

// The answer is 0 whether or not anything moved, so it carries no result for the caller.
int PickedItem::move(const Point3& offset, int32_t layer)
{
    if (!thing || isProtected(layer))
        return 0;
    if (kind == PickedElement) {
        if (PathElement* e = element())
            e->move(offset);
    } else if (kind == PickedIsland) {
        island()->move(offset);
    } else if (kind == PickedShape) {
        shape()->move(offset);
    }
    return 0;
}

// A zero angle leaves early, which spares the coordinates a pointless pass through the arithmetic.
// Shapes have no branch here and keep their orientation.
int PickedItem::rotate(const Point3& centre, double angle, int32_t layer)
{
    if (!thing || angle == 0 || isProtected(layer))
        return 0;
    if (kind == PickedElement) {
        if (PathElement* e = element())
            e->rotate(centre, angle);
    } else if (kind == PickedIsland) {
        island()->rotate(centre, angle);
    }
    return 0;
}

void* PickedItem::mirror(const Point3& point, double axisAngle, bool copy, int32_t layer)
{
    if (!thing || isProtected(layer))
        return nullptr;
    if (kind == PickedElement) {
        PathElement* e = element();
        if (!e)
            return nullptr;
        // The clone is made before the mirroring, so the original stays where it is. The copy is
        // not put into any path here; that is left to the caller.
        if (copy)
            e = e->clone();
        MirrorElementAbout(e, point, axisAngle);
        return e;
    }
    if (kind == PickedIsland) {
        // The island's own mirror keeps its chain, its leads and its gaps; it mirrors about a vertical line,
        // so the axis is turned upright first and back after.
        Island* target = copy ? island()->clone() : island();
        target->rotate(point, 90 - axisAngle);
        target->mirror(point);
        target->rotate(point, -(90 - axisAngle));
        return target;
    }
    return nullptr;
}

void PickedItem::scaleElement(const ElementTransform& transform, int32_t layer)
{
    if (kind != PickedElement || !thing || isProtected(layer))
        return;
    ElementIterator* it = iterator();
    PathElement* e = it ? it->element() : nullptr;
    if (!e)
        return;
    // A line or mark can take different factors in x and y, but a circle or arc would become an
    // ellipse, so a curve needs both factors equal within the tolerance. If that were 0.001,
    // factors 2 and 2.0005 would scale an arc, while 2 and 2.1 would leave it untouched.
    const bool straight = e->kind == KindLine || e->kind == KindMark;
    const bool evenCurve =
        e->isCircular() && std::fabs(transform.scaleX - transform.scaleY) < CurrentUnits().tolerance();
    if (!straight && !evenCurve)
        return;
    // The scaled copy takes the old element's place in the path. remember() has to follow, or the
    // next iterator() call would look for the element that was just replaced.
    it->replaceCurrent(e->transformedCopy(transform), true);
    it->remember();
}

// Only circles and arcs are turned into segments; other elements are passed over, and the answer
// is 0 in either case.
int PickedItem::segmentArc(double tolerance, ElementIterator* target, int32_t layer)
{
    if (kind != PickedElement || !thing || isProtected(layer))
        return 0;
    ElementIterator* it = iterator();
    PathElement* e = it ? it->element() : nullptr;
    if (e && e->isCircular())
        it->polygonise(tolerance, target);
    return 0;
}

int PickedItem::erase(int32_t layer, Part* part)
{
    if (!thing || isProtected(layer))
        return 0;
    if (kind == PickedElement) {
        ElementIterator* it = iterator();
        if (it->isValid())
            it->remove(0);
    } else if (kind == PickedIsland) {
        Island* owner = island();
        // The island leaves the part's list before it is deleted, so the list keeps no pointer to
        // freed memory. Without a part there is no list to update here and the island is just
        // deleted.
        if (part) {
            const int at = part->islands.indexOf(owner);
            if (at >= 0)
                part->islands.removeAt(at, false);
        }
        delete owner;
    } else if (auto* shape = dynamic_cast<EditorShape*>(this->shape())) {
        // A shape hides rather than leaves the part: the undo snapshot and the stored part keep it, hidden.
        shape->erase();
    }
    // The item is empty from here on, and later operations stop at their null checks. A protected
    // item returned earlier and still holds its thing.
    release();
    return 0;
}

PickedItem* PickedItem::clone(int32_t layer)
{
    if (!thing || isProtected(layer))
        return new PickedItem(kind, nullptr);
    // Each item deletes its own iterator, so the copy needs a duplicate; sharing one would free it
    // twice. A shape is not owned, so below the plain pointer can be shared.
    if (kind == PickedElement || kind == PickedIsland)
        return new PickedItem(kind, iterator()->duplicate());
    return new PickedItem(kind, thing);
}

// The box is reset first, so an empty item, a shape, or an element that is not a line, circle or
// arc gives a default extent. Layer protection plays no part, as nothing is changed.
void PickedItem::extents(Extent& box)
{
    box = Extent();
    if (kind == PickedElement) {
        PathElement* e = element();
        if (e && (e->kind == KindLine || e->kind == KindCircle || e->kind == KindArc)) {
            // The extent is computed afresh before it is read, so it fits the element's present
            // position.
            e->computeExtent();
            box = e->extent;
        }
    } else if (kind == PickedIsland && thing) {
        island()->extents(box, MaskContour);
    }
}

int PickedItem::appendOutline(ViewTransform& view, IntPolylineList& list, const Extent* clip, int32_t layer)
{
    if (!thing || isProtected(layer))
        return 0;
    if (kind == PickedElement) {
        if (PathElement* e = element())
            AppendElementOutline(e, view, list, clip);
    } else if (kind == PickedIsland) {
        Island* owner = island();
        // An island whose box misses the clip box is skipped without walking its elements. One
        // that meets it still has each element clipped on its own.
        if (clip) {
            Extent box;
            owner->extents(box, MaskAllPaths);
            if (!box.intersects(*clip))
                return 0;
        }
        // The walk comes round to the first element again when it ends.
        ElementIterator walk(MaskAllPaths, owner);
        // The body runs before advance(), so the last element is appended before the walk ends:
        // with three elements the third advance() answers true and stops the loop.
        if (walk.isValid())
            do
                AppendElementOutline(walk.element(), view, list, clip);
            while (!walk.advance());
    }
    return 0;
}

// Shapes go their own way because they have no iterator or island. Protection is not tested, so
// locked items are drawn as long as their layer is shown.
int PickedItem::draw(ViewTransform& view, const DrawingColours* pens, int erase, int allElements)
{
    if (kind == PickedShape)
        return drawShape(view, erase);
    ElementIterator* it = iterator();
    if (!it || !it->isValid() || !it->island || !it->island->layerShown())
        return 0;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return 0;
    Island* owner = it->island;
    if (kind == PickedElement) {
        if (PickedLeadPath(it->path()) && !allElements)
            return 0;
        PathElement* e = it->element();
        // No pen is pushed when erasing, so the element is drawn again with whatever pen the
        // caller has selected in the context.
        if (erase) {
            view.drawObject(e);
            return 0;
        }
        // The pen must stay alive until popPen() has given the context its former pen back, so it
        // is declared outside the push and pop.
        Pen pen(ColoursOf(GetDatabase()).colourByName(CutSideColourKey(owner)), PS_SOLID, 1);
        dc->pushPen(&pen);
        view.drawObject(e);
        dc->popPen();
    } else if (kind == PickedIsland) {
        if (erase) {
            // As an island without a layer: no layer colour overrides the context's pen.
            const int32_t keep = owner->layer;
            owner->layer = 0;
            owner->draw(&view, nullptr, nullptr, 1, 1, PickedDrawMask);
            // The layer is changed for this one drawing only and must be put back, or the island
            // would stay off its layer.
            owner->layer = keep;
        } else {
            owner->draw(&view, nullptr, pens, 1, 1, PickedDrawMask);
        }
    }
    return 0;
}

// A shape that is not visible draws nothing in either mode, so erasing cannot leave strokes where
// there was no picture. A thing that is not an editor shape is passed over too.
int PickedItem::drawShape(ViewTransform& view, int erase)
{
    auto* shape = dynamic_cast<EditorShape*>(this->shape());
    if (!shape || !shape->visible)
        return 0;
    ViewDrawingScope scope(view);
    if (!scope.context())
        return 0;
    if (!erase) {
        shape->draw(view);
        return 0;
    }
    // The outline and the strokes the shape's own drawing left, in the context's pen: drawn over the
    // shape's picture in the inverting mode they take it away again.
    if (shape->textGeometry)
        shape->textGeometry->draw(&view, nullptr, nullptr, 1, 0, 0, PickedDrawMask);
    for (PathElement* element : shape->outline)
        if (element)
            view.drawObject(element);
    return 0;
}

// Answers -1, 0 or 1, as a sort needs. Two islands, two shapes, or elements of which one is empty
// compare equal.
int ComparePickedItems(PickedItem* a, PickedItem* b)
{
    if (a->kind != b->kind)
        return a->kind < b->kind ? -1 : 1;
    if (a->kind != PickedElement || !a->thing || !b->thing)
        return 0;
    auto* x = static_cast<ElementIterator*>(a->thing);
    auto* y = static_cast<ElementIterator*>(b->thing);
    // Addresses are compared as integers to bring the elements of one island together. The order
    // among islands is arbitrary and says nothing about their place in the part.
    const auto ix = reinterpret_cast<intptr_t>(x->island), iy = reinterpret_cast<intptr_t>(y->island);
    if (ix != iy)
        return ix < iy ? -1 : 1;
    // The indexes are read without locate(), so comparing does not move either iterator. Path 1
    // element 9 comes before path 2 element 0.
    if (x->pathIndex != y->pathIndex)
        return x->pathIndex < y->pathIndex ? -1 : 1;
    if (x->elementIndex != y->elementIndex)
        return x->elementIndex < y->elementIndex ? -1 : 1;
    return 0;
}
