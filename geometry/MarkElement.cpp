/*
 * Carries a text mark through storing, copying, moving and mirroring while its polar values and
 * box stay in step with its position. Every change of position made here ends in setPosition,
 * which derives the rest, so code that moves a mark must call it too and not write the position
 * alone.
 */
#include "geometry/MarkElement.h"

#include "foundation/Trig.h"

#include <cmath>

namespace {

// The box of a mark: its position and a hair beyond, so that the box is never empty.
constexpr double MarkBoxSize = 0.00001;

} // namespace

MarkElement::MarkElement()
{
    kind = KindMark;
    setPosition(Point3());
}

MarkElement::MarkElement(const Point3& position, const char* text, int32_t markFlags, double value)
    : text(text), value(value), markFlags(markFlags)
{
    kind = KindMark;
    setPosition(position);
}

void MarkElement::setPosition(const Point3& p)
{
    position = p;
    polarRadius = std::hypot(position.x, position.y);
    polarAngle = VectorAngle(position.y, position.x, true, 0.01);
    extent = Extent::fromBounds(position.x, position.y, position.x + MarkBoxSize, position.y + MarkBoxSize);
    extentValid = 1;
}

int MarkElement::io(Archive& archive)
{
    archive.ioString(text);
    archive.ioPoint3(position);
    archive.ioInt(markFlags);
    // The polar values and the box are not in the record, so reading rebuilds them from the
    // position just read.
    if (archive.isReading())
        setPosition(position);
    archive.ioDouble(value);
    return archive.endBlock();
}

PathElement* MarkElement::transformedCopy(const ElementTransform& transform) const
{
    auto* copy = static_cast<MarkElement*>(clone());
    // The clone already stands at the old position, so a fixed mark needs nothing more.
    if (!(markFlags & MarkFixed))
        copy->setPosition(transform.map(position));
    return copy;
}

PathElement* MarkElement::clone() const
{
    auto* copy = new MarkElement(position, text.c_str(), markFlags, value);
    copyBaseTo(copy);
    return copy;
}

void MarkElement::move(const Point3& offset)
{
    if (!(markFlags & MarkFixed))
        setPosition(position.plus(offset));
}

void MarkElement::rotate(const Point3& about, double angle)
{
    if (markFlags & MarkFixed)
        return;
    Point3 p = position;
    RotatePoint(p.x, p.y, about, angle);
    setPosition(p);
}

int MarkElement::mirrorX(double x)
{
    // Mirrored at x = 10, a mark at 3 goes to 17; y stays.
    setPosition(Point3(2 * x - position.x, position.y));
    // The else matters: a second separate test would turn a fresh end mark straight back into a
    // start mark.
    if (markFlags == MarkAtStart)
        markFlags = MarkAtEnd;
    else if (markFlags == MarkAtEnd)
        markFlags = MarkAtStart;
    return 0;
}
