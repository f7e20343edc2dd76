/*
 * Keeps angle ranges about a centre in step with the part they belong to, and turns them into
 * radial lines for splitting it. The list hands each move, turn and mirror on through virtual
 * calls, which a plain attribute ignores because it has no geometry. The order of the calls in an
 * io method is the stored layout. addRays takes an attempt number, divides the sweep more finely
 * as that number grows, and answers 0 when the attempt is refused.
 */
#include "geometry/PartAttribute.h"

#include "foundation/ArchiveLists.h"
#include "foundation/Trig.h"
#include "foundation/TypeRegistry.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <cmath>

namespace {

// Radial steps narrower than this cut sections too thin to handle.
constexpr double SmallestRayStep = 5;
constexpr int MostRayAttempts = 100;
// An attempt whose step differs less than this from the previous attempt's cuts the same sections.
constexpr double SameRayStep = 0.1;

} // namespace

int PartAttribute::io(Archive& archive)
{
    archive.ioInt(value);
    return archive.endBlock();
}

int PartAngleRange::io(Archive& archive)
{
    archive.ioPoint3(centre);
    archive.ioDouble(startAngle);
    archive.ioDouble(endAngle);
    archive.endFixedPart();
    // The base goes last because it handles the value and then ends the block, so no field of this
    // class can follow it.
    return PartAttribute::io(archive);
}

void PartAngleRange::rotate(const Point3& about, double angle)
{
    RotatePoint(centre.x, centre.y, about, angle);
    startAngle += angle;
    endAngle += angle;
}

void PartAngleRange::move(const Point3& offset)
{
    // Only x and y shift; the angles are directions, which a move does not change.
    centre.x += offset.x;
    centre.y += offset.y;
}

void PartAngleRange::mirror(double axisX)
{
    centre.x = 2 * axisX - centre.x;
    // Mirroring reverses the sweep: the mirrored end is where the range now starts.
    const double start = MirrorAngle(endAngle);
    // The old start angle is read here, so the new one waits in a local until both old values have
    // been used.
    endAngle = MirrorAngle(startAngle);
    startAngle = start;
}

bool PartAngleRange::equals(const PartAttribute& other) const
{
    const auto* range = dynamic_cast<const PartAngleRange*>(&other);
    if (other.value != 1 || !range)
        return false;
    // One tolerance serves coordinates and angles alike. Angles are compared as stored, without
    // being brought into one turn first.
    const double tolerance = UnitTolerance();
    return std::fabs(centre.x - range->centre.x) <= tolerance && std::fabs(centre.y - range->centre.y) <= tolerance &&
           std::fabs(startAngle - range->startAngle) <= tolerance && std::fabs(endAngle - range->endAngle) <= tolerance;
}

int PartAngleRange::addRays(Part& part, DynPtrArray<LineElement>& out, int n)
{
    const double sweep = DeltaAngle(startAngle, endAngle, false);
    const double step = sweep / (n + 1);
    // This has to stand before the division by n below. With a valid n it also refuses a zero or
    // negative sweep, whose step is under the minimum.
    if (step < SmallestRayStep || n > MostRayAttempts || n < 1)
        return 0;
    // The gain over the previous attempt shrinks as n grows: for a sweep of 360, n = 59 still
    // differs by about 0.102, while n = 60 differs by about 0.098 and is refused, although its
    // step of 5.9 is wide enough.
    if (std::fabs(step - sweep / n) < SameRayStep)
        return 0;
    Extent box;
    part.extents(box, MaskContour);
    const double reach = std::hypot(box.max.x - box.min.x, box.max.y - box.min.y);
    int added = 0;
    // The end is met with the sweep, not the stored angle, so a range through 0 degrees rays alike.
    for (int k = 1; k * step < sweep - step / 2; ++k) {
        // For a sweep of 90 and n = 2 the step is 30: rays stand 30 and 60 degrees past the start,
        // and k = 3 stops the loop because 90 is not below 75. The half step of slack keeps
        // rounding from adding a ray on the end itself.
        const double angle = startAngle + k * step;
        out.insertAt(new LineElement(centre.x, centre.y, centre.x + reach * cosd(angle), centre.y + reach * sind(angle)));
        ++added;
    }
    return added;
}

PartAttributeList::~PartAttributeList()
{
    attributes.deleteAllObjects();
}

int PartAttributeList::io(Archive& archive)
{
    IoObjectList(archive, attributes);
    return archive.endBlock();
}

PartRecord* PartAttributeList::clone() const
{
    auto* copy = new PartAttributeList;
    // Empty slots are not copied, so the copy can have a lower count than its source.
    for (const PartAttribute* attribute : attributes)
        if (attribute)
            copy->attributes.insertAt(attribute->clone());
    return copy;
}

bool PartAttributeList::equals(const PartRecord& other) const
{
    const auto* list = dynamic_cast<const PartAttributeList*>(&other);
    if (!list || list->attributes.count() != attributes.count())
        return false;
    for (int i = 0; i < attributes.count(); ++i) {
        const PartAttribute* mine = attributes.at(i);
        const PartAttribute* theirs = list->attributes.at(i);
        // Two empty slots match; an empty slot against an attribute does not.
        if (!mine || !theirs ? mine != theirs : !mine->equals(*theirs))
            return false;
    }
    return true;
}

void PartAttributeList::rotateAll(const Point3& centre, double angle)
{
    for (PartAttribute* attribute : attributes)
        if (attribute)
            attribute->rotate(centre, angle);
}

int PartAttributeList::moveAll(const Point3& offset)
{
    for (PartAttribute* attribute : attributes)
        if (attribute)
            attribute->move(offset);
    return 1;
}

void PartAttributeList::mirrorAll(double axisX)
{
    for (PartAttribute* attribute : attributes)
        if (attribute)
            attribute->mirror(axisX);
}

int PartAttributeList::addAngleRangeCounted(const Point3& centre, double startAngle, double endAngle)
{
    attributes.insertAt(new PartAngleRange(centre, startAngle, endAngle));
    return attributes.count();
}

void RegisterPartAttributeClasses()
{
    RegisterType<PartAttribute>(PartAttribute::TypeId);
    RegisterType<PartAngleRange>(PartAngleRange::TypeId);
    RegisterType<PartAttributeList>(PartAttributeList::TypeId);
}
