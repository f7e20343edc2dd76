#pragma once
// The text mark (kind 12): a point with a text, a value and position flags that item developers place at
// the pen position or at the start or end of a path. Marks have no drawing of their own; the part drawings
// show them.

#include "geometry/PathElement.h"

// Bits of the mark's flags.
enum : int32_t {
    MarkFixed = 1,      // move, rotate and transformed copies leave the position alone
    MarkAtPen = 8,
    MarkAtStart = 256,
    MarkAtEnd = 512
};

class MarkElement : public PathElement {
public:
    static constexpr int32_t TypeId = 1010598;

    MarkElement();
    MarkElement(const Point3& position, const char* text, int32_t markFlags, double value);

    int32_t typeId() const override { return TypeId; }
    // Text, position, flags and value only: the record has no end-of-fixed-part mark and no base record.
    int io(Archive& archive) override;

    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    void move(const Point3& offset) override;
    void rotate(const Point3& about, double angle) override;
    // Moves even a fixed mark; a start mark becomes an end mark and back, as the mirrored path is reversed.
    int mirrorX(double x) override;

    // Keeps the derived values and the box with the position.
    void setPosition(const Point3& p);

    String text;
    Point3 position;
    double polarRadius = 0;   // derived: distance of the position from the world origin
    double polarAngle = 0;    // derived: its direction
    double value = 0;
    int32_t markFlags = 0;
};
