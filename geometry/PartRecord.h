#pragma once
// The base of the records a part owns whose classes belong to later subsystems: the part attributes of
// the cut-path preparation, the dimensions and labels of the part editor, and the attachment record of
// the item that built the part. The part reaches them only through these operations; a class answers
// the ones that concern it and inherits "nothing to do" for the rest.

#include "foundation/Archive.h"
#include "foundation/Point3.h"

#include <cstdint>

class ViewTransform;

class PartRecord : public Persistent {
public:
    // A deep copy; every stored class gives one.
    virtual PartRecord* clone() const = 0;
    virtual bool equals(const PartRecord& other) const { return typeId() == other.typeId(); }
    virtual void move(const Point3&) {}
    virtual void rotate(const Point3& /*centre*/, double /*angle*/) {}
    // About the vertical line x = axisX.
    virtual void mirror(double /*axisX*/) {}

    // --- the attribute list: an angle range about a point
    virtual void addAngleRange(const Point3& /*point*/, double /*startAngle*/, double /*endAngle*/) {}

    // --- editor shapes: laid out once against the part before their boxes mean anything
    virtual bool isLaidOut() const { return false; }
    virtual void layout() {}
    virtual void computeBox() {}
    virtual Extent box() const { return Extent(); }
    // In the context's current pen.
    virtual void draw(ViewTransform& /*view*/) {}

    // --- the attachment record: answers the mode it had
    virtual int32_t setMode(int32_t /*mode*/) { return 0; }
};
