/*
 * Reshapes a copy of the owner's first job part until the dimensions held by the item's parameters
 * have been applied to it. A rebuild binds the dimensions to the copy, applies those within one
 * island, then moves islands for those between two, and hands the copy over as the item's part.
 * The lists of ordered, between and applied parameters and the captured points are scratch state
 * of the last rebuild, so the helpers depend on the order in which rebuild calls them. Developing
 * and drawing both go through rebuild, so drawing replaces the item's parts too.
 */
#include "items/nonduct/ItemClass1998.h"

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

// One mask serves the island's box, the captured points and the drawing, so all three look at the
// same elements.
constexpr uint32_t DrivenElementMask = MaskContour;
constexpr int DrivenViewMask = 63;
constexpr int DrivenArcSegments = 25;
constexpr int DrivenStyle = 1;

} // namespace

int DimensionAttachment::io(Archive& archive)
{
    // The flag lets a parameter without a dimension be stored: only the zero is written, and
    // reading it back leaves the pointer null.
    int32_t present = dimension ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (dimension)
            archive.writeObject(dimension.get());
    } else {
        dimension.reset(present ? archive.readObjectAs<PartDimension>() : nullptr);
    }
    return archive.endBlock();
}

ParameterAttachment* DimensionAttachment::clone() const
{
    // The dimension is cloned as well, since two attachments holding one pointer would each delete
    // it.
    return new DimensionAttachment(dimension ? dimension->clone() : nullptr);
}

ItemClass1998::ItemClass1998(int32_t patternNumber)
{
    this->patternNumber = patternNumber;
}

ItemClass1998::~ItemClass1998()
{
    ordered.clear();
    between.clear();
    captured.clear();
    delete working;
}

Parameter* ItemClass1998::addDimensionParameter(int, PartDimension* dimension, const char* label, double value)
{
    auto* p = new Parameter(parameters.count(), value, 0, UnitKindLength, ParameterInput, 0);
    p->text.assign(label ? label : "");
    // The attachment takes ownership here, so the caller must not delete the dimension afterwards.
    p->attachment = new DimensionAttachment(dimension);
    addParameter(p, 0);
    return p;
}

Parameter* ItemClass1998::lastParameter() const
{
    return parameters.count() > 0 ? parameter(parameters.count() - 1) : nullptr;
}

PartDimension* ItemClass1998::dimensionOf(int n) const
{
    const Parameter* p = parameter(n);
    // Null for a missing parameter, for one without an attachment and for an attachment of another
    // type, so callers test the result before using it.
    auto* held = p ? dynamic_cast<DimensionAttachment*>(p->attachment) : nullptr;
    return held ? held->dimension.get() : nullptr;
}

int ItemClass1998::parameterIndex(const Parameter* p) const
{
    return parameters.indexOf(p);
}

double ItemClass1998::parameterValueForDimension(int n)
{
    const Parameter* p = parameter(n);
    if (!p)
        return 0;
    // Any other special index falls through to the stored value.
    if (p->hasSpecialValues) {
        const int special = parameterSpecialIndex(n);
        if (special == 0)
            return -1;
        if (special == 1)
            return 0.001;
    }
    return p->value;
}

void ItemClass1998::orderDimensions()
{
    // Only parameters with a dimension enter the list, which is why the comparison below can use
    // dimensionOf without a null test.
    ordered.clear();
    for (int n = 0; n < parameters.count(); ++n)
        if (PartDimension* d = dimensionOf(n); d && d->onOneIsland())
            ordered.push_back(parameter(n));
    if (ordered.size() < 2)
        return;
    // A stable sort keeps parameter order among equals, which the comparison leaves open.
    std::stable_sort(ordered.begin(), ordered.end(), [this](const Parameter* a, const Parameter* b) {
        const PartDimension* da = dimensionOf(parameterIndex(a));
        const PartDimension* db = dimensionOf(parameterIndex(b));
        // The higher kind goes first, then the smaller measure held by the dimension, not the
        // parameter's target value. Kind 2 measuring 50, kind 2 measuring 20 and kind 1 measuring
        // 10 come out as 2/20, 2/50, 1/10.
        if (da->kind != db->kind)
            return da->kind > db->kind;
        return da->value < db->value;
    });
}

void ItemClass1998::collectBetweenIslands()
{
    between.clear();
    for (int n = 0; n < parameters.count(); ++n)
        if (PartDimension* d = dimensionOf(n); d && d->onTwoIslands())
            between.push_back(parameter(n));
}

void ItemClass1998::captureIslandPoints(Island& island)
{
    captured.clear();
    Extent box;
    island.extents(box, DrivenElementMask);
    const double width = box.maxX() - box.minX(), height = box.maxY() - box.minY();
    auto share = [&](const Point3& p) {
        // In a box from x 100 to 300, a point at x 150 has the share 0.25. A box without width or
        // height gives 0 instead of dividing by zero.
        return Point3(width > 0 ? (p.x - box.minX()) / width : 0, height > 0 ? (p.y - box.minY()) / height : 0);
    };
    ElementIterator at(DrivenElementMask, &island);
    // An empty island has no first element, so the loop does not start; advance answers true once
    // the elements have run out.
    for (bool more = at.element() != nullptr; more; more = !at.advance()) {
        PathElement* element = at.element();
        if (!element)
            continue;
        CapturedPoints points;
        // The iterator is copied before it advances, so the entry keeps the place of its own
        // element.
        points.position = at;
        auto add = [&](const Point3& p, int32_t tag) {
            points.shares.push_back(share(p));
            points.pointKinds.push_back(tag);
        };
        if (element->kind == KindLine || element->kind == KindArc) {
            add(element->startPoint(), TagStart);
            add(element->endPoint(), TagEnd);
        }
        if (element->kind == KindArc || element->kind == KindCircle)
            add(element->centre(), TagCentre);
        if (!points.shares.empty())
            captured.push_back(std::move(points));
    }
}

void ItemClass1998::applyWithinIslands()
{
    // The island loop is the outer one, so the sorted order holds within each island and not
    // across the whole part.
    for (int i = 0; i < working->islandCount(); ++i) {
        Island* island = working->island(i);
        if (!island)
            continue;
        // Captured once per island, before its first dimension is applied, so the shares describe
        // the shape as it was copied.
        captureIslandPoints(*island);
        for (Parameter* p : ordered) {
            PartDimension* d = dimensionOf(parameterIndex(p));
            d->setPart(working);
            // A dimension whose first end has no position is passed over and does not appear in
            // the applied list.
            if (!d->first || !d->first->position() || d->first->position()->island != island)
                continue;
            applied.push_back(parameterIndex(p));
            d->applyValue(parameterValueForDimension(parameterIndex(p)), &captured);
        }
    }
}

int ItemClass1998::applyBetweenIslands()
{
    // Counts dimensions that moved something, not distinct islands; zero tells rebuild that the
    // part has settled.
    int moved = 0;
    for (Parameter* p : between) {
        PartDimension* d = dimensionOf(parameterIndex(p));
        d->setPart(working);
        // Recorded in every pass, moved or not: two such dimensions over three passes add six
        // entries.
        applied.push_back(parameterIndex(p));
        moved += d->applyValueByMovingIsland(parameterValueForDimension(parameterIndex(p))) ? 1 : 0;
    }
    return moved;
}

void ItemClass1998::rebuild(bool keepEmpty)
{
    passes = 0;
    applied.clear();
    const Part* source = owner ? owner->firstJobPartGeometry() : nullptr;
    // Without an owner the pass count and applied list are already cleared, but the item's parts
    // stay as they were.
    if (!owner)
        return;
    delete working;
    // The job part itself is never reshaped; an owner without one gives an empty part.
    working = source ? source->clone() : new Part();
    // Binding comes first because orderDimensions then asks the dimensions about their islands and
    // measures.
    for (int n = 0; n < parameters.count(); ++n)
        if (PartDimension* d = dimensionOf(n))
            d->setPart(working);
    orderDimensions();
    applyWithinIslands();
    collectBetweenIslands();
    while (passes < MostPasses) {
        // The pass that moves nothing counts too, so a part without between-island dimensions
        // reports one pass.
        ++passes;
        if (applyBetweenIslands() == 0)
            break;
    }
    resetParts(0);
    working->shapes.deleteAllObjects();
    parts.insertAt(working, -1);
    // The parts list holds the part now; a pointer kept here would be deleted by the next rebuild
    // or the destructor.
    working = nullptr;
    // The dimensions stay bound to the part the item now shows.
    if (!keepEmpty)
        purgeEmptyIslands(*parts.at(0));
}

void ItemClass1998::purgeEmptyIslands(Part& part)
{
    // Runs backwards so that a removal does not shift the islands still to be visited.
    for (int i = part.islandCount() - 1; i >= 0; --i) {
        Island* island = part.island(i);
        if (island) {
            island->purgeEmptyPaths(true);
            // purgeEmptyPaths drops only the paths it emptied; a path that came empty goes too.
            for (int p = island->pathCount() - 1; p >= 0; --p)
                if (!island->path(p) || island->path(p)->count() == 0)
                    island->paths.removeAt(p, true);
            island->invalidate(true);
        }
        if (!island || island->pathCount() == 0)
            part.islands.removeAt(i, true);
    }
}

void ItemClass1998::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    rebuild(false);
}

void ItemClass1998::fillModel(Pattern3d* target)
{
    if (!target)
        return;
    // Empty paths and islands are kept until the dimensions are drawn, and purged only before the
    // contour is.
    rebuild(true);
    Part* part = parts.count() > 0 ? parts.at(0) : nullptr;
    for (int n = 0; n < parameters.count(); ++n)
        if (PartDimension* d = dimensionOf(n))
            d->drawInto<Pattern3d, Point3D>(*target, n);
    if (!part)
        return;
    purgeEmptyIslands(*part);
    for (int i = 0; i < part->islandCount(); ++i) {
        Island* island = part->island(i);
        if (!island)
            continue;
        ElementIterator at(DrivenElementMask, island);
        for (bool more = at.element() != nullptr; more; more = !at.advance()) {
            PathElement* element = at.element();
            if (!element)
                continue;
            if (element->kind == KindLine) {
                const Point3 a = element->startPoint(), b = element->endPoint();
                target->addLine(Point3D(a.x, a.y, 0), Point3D(b.x, b.y, 0), DrivenViewMask, DrivenStyle);
            } else if (element->kind == KindCircle) {
                // The angles about the centre (startAngle answers the direction of travel there).
                auto* circle = static_cast<CircleElement*>(element);
                const double a = circle->angleStart;
                target->addArc(Point3D(circle->cx, circle->cy, 0), circle->r, a, a + 360, DrivenViewMask,
                               DrivenArcSegments, DrivenStyle);
            } else if (element->kind == KindArc) {
                auto* arc = static_cast<ArcElement*>(element);
                const Point3 c = arc->centre();
                double from = arc->angleStart, to = arc->angleEnd;
                // A clockwise arc from 90 to 0 is passed on as 0 to 90, so it is drawn over its
                // own quarter and not the other three.
                if (arc->clockwise)
                    std::swap(from, to);
                target->addArc(Point3D(c.x, c.y, 0), arc->radius(), from, to, DrivenViewMask, DrivenArcSegments,
                               DrivenStyle);
            }
        }
    }
}
