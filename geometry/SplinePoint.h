#pragma once
// One control point of a spline as drawings deliver it: a position and its rational weight. Also the
// sample a spline hands out when it is walked into a point list.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"

#include <cstdint>

class SplinePoint : public Persistent {
public:
    static constexpr int32_t TypeId = 20109902;

    SplinePoint() = default;
    SplinePoint(double x, double y, double z, double weight = 1.0) : x(x), y(y), z(z), weight(weight) {}

    int32_t typeId() const override { return TypeId; }
    // Four doubles and the end of the block: the record has no end-of-fixed-part mark.
    int io(Archive& archive) override;

    double x = 0;
    double y = 0;
    double z = 0;
    double weight = 1.0;
};
