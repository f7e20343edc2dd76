/*
 * Keeps an item's insulation choice and derives flat insulation parts and a material amount from
 * the item's part shapes. thickness feeds dimensionOffsets, whose two growths go to
 * InsulationOutline, and buildParts runs that chain over the distinct shapes it gets from the
 * owner. Material, facing and take-off settings are looked up in the current database at each
 * call, so results can change while the record's own fields stay the same.
 */
#include "tables/components/Insulation.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "tables/materials/MaterialTable.h"

#include <memory>

int Insulation::io(Archive& archive)
{
    archive.ioInt(side);
    archive.ioInt(materialIndex);
    archive.ioInt(gaugeIndex);
    archive.ioDouble(amount);
    archive.ioInt(makeParts);
    archive.ioInt(facingIndex);
    return archive.endBlock();
}

void Insulation::reset()
{
    // The material and gauge indexes are 0-based, so unset is -1, while the facing is 1-based and
    // uses 0.
    side = InsulationNone;
    materialIndex = -1;
    gaugeIndex = -1;
    amount = 0;
    makeParts = 0;
    facingIndex = 0;
}

void Insulation::assign(const Insulation& other)
{
    side = other.side;
    materialIndex = other.materialIndex;
    gaugeIndex = other.gaugeIndex;
    amount = other.amount;
    makeParts = other.makeParts;
    facingIndex = other.facingIndex;
}

bool Insulation::equals(const Insulation& other) const
{
    return side == other.side && materialIndex == other.materialIndex && gaugeIndex == other.gaugeIndex &&
           facingIndex == other.facingIndex;
}

const Facing* Insulation::facing() const
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    return table ? table->extraRecord(facingIndex, false) : nullptr;
}

double Insulation::thickness() const
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    const Material* material = table ? table->materialSlot(materialIndex) : nullptr;
    // The index may point at a material of another kind, whose gauge thickness must not count as
    // insulation.
    if (!material || material->kind != MaterialInsulation)
        return 0;
    const Gauge* gauge = material->gaugeSlot(gaugeIndex);
    return gauge ? gauge->thickness : 0;
}

void Insulation::dimensionOffsets(double& dx, double& dy) const
{
    dx = dy = 0;
    if (side != InsulationInside && side != InsulationOutside)
        return;
    const double t = thickness();
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    // Inside: the first pair of modes and offsets; outside: the second.
    const bool inside = side == InsulationInside;
    const int32_t modeA = inside ? takeoff.insulationSide1 : takeoff.insulationSide3;
    const int32_t modeB = inside ? takeoff.insulationSide2 : takeoff.insulationSide4;
    // Mode 1 adds the thickness, mode 2 takes it off, and any other mode leaves the dimension
    // alone. With a thickness of 25, mode 2 and an offset of 3, the result is -25 + 3 = -22.
    auto apply = [t](double& value, int32_t mode) {
        if (mode == 1)
            value += t;
        else if (mode == 2)
            value -= t;
    };
    apply(dx, modeA);
    apply(dy, modeB);
    // The fixed offsets apply whatever the mode, even when the thickness is 0.
    dx += inside ? takeoff.insulationOffset1 : takeoff.insulationOffset3;
    dy += inside ? takeoff.insulationOffset2 : takeoff.insulationOffset4;
}

void Insulation::buildParts(InsulationPartOwner& owner, bool makeInsulationParts)
{
    // Recorded before the early return below, so the choice is kept even when there is nothing to
    // build.
    makeParts = makeInsulationParts ? 1 : 0;
    // Runs from the last part down, so that a removal does not shift the parts still to be
    // checked.
    for (int i = owner.partCount() - 1; i >= 0; --i)
        if (owner.isInsulationPart(i))
            owner.removePart(i);
    amount = 0;
    // A facing alone is enough to go on: it needs the amount, though no parts are made for it.
    if (!isSet() && facingIndex == 0)
        return;

    // One entry per job part: its shape the first time the shape comes, else none.
    const int n = owner.partCount();
    // The count is taken after the old insulation parts are gone and stays fixed, so parts
    // appended below are not taken as sources themselves.
    std::vector<Part*> shapes(size_t(n), nullptr);
    for (int j = 0; j < n; ++j) {
        Part* shape = owner.partShape(j);
        if (!shape)
            continue;
        bool repeated = false;
        for (int k = 0; k < j && !repeated; ++k)
            repeated = shapes[size_t(k)] && shapes[size_t(k)]->sameAs(*shape);
        if (!repeated)
            shapes[size_t(j)] = shape;
    }

    double dx = 0, dy = 0;
    dimensionOffsets(dx, dy);
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    for (int j = 0; j < n; ++j) {
        if (!shapes[size_t(j)])
            continue;
        // The unique_ptr deletes the outline when no part is made of it; release hands it to the
        // owner otherwise.
        std::unique_ptr<Part> copy(InsulationOutline(*shapes[size_t(j)], dx, dy));
        Extent box;
        copy->extents(box, MaskContour);
        const double area = copy->area();
        const int quantity = owner.partQuantity(j);
        amount += owner.materialAmount(area, box, quantity);
        if (!isSet() || !makeInsulationParts)
            continue;
        if (takeoff.insulationBuildOption != takeoff.buildOption) {
            // Mirroring about the centre of its own box turns the outline over without moving it;
            // the flag is then cleared, so the part counts as unmirrored.
            copy->mirror(box.centre(), false);
            copy->mirrored = 0;
        }
        owner.addInsulationPart(copy.release(), j + 1, quantity);
    }
}

Part* InsulationOutline(const Part& shape, double dx, double dy)
{
    Part* copy = shape.clone(0);
    if (dx == 0 && dy == 0)
        return copy;
    Extent box;
    copy->extents(box, MaskContour);
    const double w = box.width(), h = box.height();
    // A width of 100 with dx -20 gives a factor of 0.8. A width of 10 with the same dx would end
    // at -10, so that axis keeps factor 1, as does an axis of no size, which also avoids a
    // division by zero.
    const double sx = w > 0 && w + dx > 0 ? (w + dx) / w : 1;
    const double sy = h > 0 && h + dy > 0 ? (h + dy) / h : 1;
    if (sx == 1 && sy == 1)
        return copy;
    ElementTransform stretch;
    stretch.setScaleAbout(Point3(sx, sy), box.centre());
    Part* stretched = copy->transformedCopy(stretch, false);
    // transformedCopy gives a second part, so the first copy has to be deleted here.
    delete copy;
    return stretched;
}
