#pragma once
// One stiffening position of a rectangular job item: where along the duct a stiffener crosses it, the
// duct's size there, the tie bars counted on each side and whether it carries a frame. The job item's
// stiffener reference places the positions; the stiffener record turns each into quantities
// (Stiffener.h).

#include "foundation/Archive.h"
#include "foundation/Point3.h"

#include <cstdint>

class StiffenerPosition : public Persistent {
public:
    static constexpr int32_t TypeId = 1020300;
    enum : int32_t { Intermediate = 0, AtEnd = 1 };

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    StiffenerPosition* clone() const { return new StiffenerPosition(*this); }

    // The duct's first and second side at the position.
    double W() const { return size.x; }
    double D() const { return size.y; }
    bool hasBars() const { return barsW > 0 || barsD > 0; }
    // Where the position's tie bars are reported.
    double offsetPosition() const { return barOffset + position; }

    int32_t kind = Intermediate;
    int32_t endNumber = 0;     // an end position's end; an intermediate one's first end
    Point3 size;               // x = W, y = D
    double position = 0;       // from the first end along the duct (0 at the ends)
    int32_t barsW = 0;         // tie bars counted on the W side (they span D)
    int32_t barsD = 0;         // counted on the D side (they span W)
    int32_t frame = 0;
    double barOffset = 0;      // the stiffener's bar offset when it was placed
};
