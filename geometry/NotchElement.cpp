/*
 * Builds, stores and copies three kinds of contour marker and finds the record a named notch
 * stands for. Reading and writing share one io method per kind, so the order of its calls is the
 * stored layout: own fields, end of the fixed part, then the base record. A copy is made through
 * the constructor, then given fields that the constructor does not take, and last the base data.
 */
#include "geometry/NotchElement.h"

#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/IslandPath.h"

#include <cmath>

NotchElement::NotchElement(double size, double opening, int32_t ownDirection, int32_t flagB)
    : size(size), opening(opening < 0 ? 0 : opening), ownDirection(ownDirection), flagB(flagB)
{
    kind = KindNotch;
    // The member is meant, not the parameter of the same name, which may still be negative: an
    // opening of -5 is kept as 0 and makes plain 1.
    plain = this->opening == 0 ? 1 : 0;
    sizeIsSeam = size == NotchSizeOfSeam ? 1 : 0;
    sizeIsAllowance = size == NotchSizeOfAllowances ? 1 : 0;
    update();
}

int NotchElement::io(Archive& archive)
{
    archive.ioDouble(size);
    archive.ioDouble(opening);
    archive.ioInt(ownDirection);
    archive.ioInt(flagB);
    archive.ioInt(plain);
    archive.ioInt(reserved);
    archive.ioInt(sizeIsSeam);
    archive.ioInt(sizeIsAllowance);
    archive.ioInt(spare);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

void NotchElement::update()
{
    // cutInto leaves a degenerate notch uncut. The special sizes -1 and -2 are not 0, so they
    // still reach the cutting, which works out their depth.
    setDegenerate(size == 0);
}

double NotchElement::length()
{
    // The absolute value keeps the special sizes from giving a negative length: -2 answers 4.
    return std::fabs(2 * size);
}

PathElement* NotchElement::clone() const
{
    auto* copy = new NotchElement(size, opening, ownDirection, flagB);
    copyBaseTo(copy);
    return copy;
}

NamedNotchElement::NamedNotchElement(int32_t side, int32_t code, int32_t endSelector, double value)
    : side(side), endSelector(endSelector), code(code), value(value)
{
    kind = KindNamedNotch;
}

NamedNotchElement::NamedNotchElement(int32_t side, const NotchRecord* record, int32_t code)
    : side(side), code(code)
{
    kind = KindNamedNotch;
    auto indexOf = TheGeometryHooks().notchIndexOf;
    // Without a record or the hook the index becomes 0, not -1, so notchRecord still asks the
    // table and never the path.
    notchIndex = record && indexOf ? indexOf(record) : 0;
}

int NamedNotchElement::io(Archive& archive)
{
    archive.ioInt(code);
    archive.ioInt(side);
    archive.ioInt(endSelector);
    archive.ioInt(notchIndex);
    archive.ioInt(active);
    archive.ioDouble(value);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

PathElement* NamedNotchElement::clone() const
{
    auto* copy = new NamedNotchElement(side, code, endSelector, value);
    // A fresh element has active 1 and index -1; without these two lines the copy of a table notch
    // would look for its record in the path.
    copy->active = active;
    copy->notchIndex = notchIndex;
    copyBaseTo(copy);
    return copy;
}

int NamedNotchElement::mirrorX(double)
{
    // The mirror position plays no part, as only the facing changes: 0 becomes 1, any other value
    // 0.
    side = side ? 0 : 1;
    return side;
}

const NotchRecord* NamedNotchElement::notchRecord(ElementIterator* iterator) const
{
    // An index from 0 up does not fall back to the path: with no table hook the answer is null.
    // The iterator is needed for negative indexes only.
    if (notchIndex >= 0) {
        auto record = TheGeometryHooks().notchRecord;
        return record ? record(notchIndex) : nullptr;
    }
    IslandPath* path = iterator ? iterator->path() : nullptr;
    return path ? path->connectorNotchRecord(this) : nullptr;
}

PlaceholderElement::PlaceholderElement(double value) : value(value)
{
    kind = KindPlaceholder;
}

int PlaceholderElement::io(Archive& archive)
{
    archive.ioDouble(value);
    archive.ioInt(flag);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

PathElement* PlaceholderElement::clone() const
{
    auto* copy = new PlaceholderElement(value);
    copy->flag = flag;
    copyBaseTo(copy);
    return copy;
}
