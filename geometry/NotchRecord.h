#pragma once
// What the geometry knows of a notch of the notch table: a stored record whose shape the contour work
// reads. Named notch elements name one by its table index; the notch table's records derive from this
// (tables/components/Notch.h) and answer for their own fields. Side 0 is M, side 1 is F; the base answers
// as a notch of no kind.

#include "foundation/Archive.h"
#include "foundation/Point3.h"

class NotchRecord : public Persistent {
public:
    // 0 none, 1 and 3 the straight built-in kinds, 2 a profile notch.
    virtual int notchKind() const { return 0; }
    // 0 none; 1 the profile is shifted to the allowance of its edge; 2 that and the notch's depth.
    virtual int sideOption(int) const { return 0; }
    // The side's taper angle in degrees.
    virtual double angle(int) const { return 0; }
    // The side's profile: relative steps, each from the point before.
    virtual int pointCount(int) const { return 0; }
    virtual Point3 point(int, int) const { return Point3(); }
    // The notch gives the side a profile of its own.
    virtual bool shapesSide(bool) const { return false; }
    // The side's notch is straight: step lines alone make it.
    virtual bool marksSide(bool) const { return false; }
};
