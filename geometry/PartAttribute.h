#pragma once
// Attributes a flat part carries through every copy, move, turn and mirror: small records that describe
// something of the part's geometry and may add geometry of their own. The one concrete attribute is the
// angle range about a centre, inside which the oversize splitting cuts a round part into radial sections.
// The part owns its list (Part::attributes) and forwards its own moves, turns, mirrors and comparisons.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/PartRecord.h"

#include <cstdint>

class LineElement;
class Part;

class PartAttribute : public Persistent {
public:
    static constexpr int32_t TypeId = 6100001;

    PartAttribute() = default;
    explicit PartAttribute(int32_t value) : value(value) {}

    int32_t typeId() const override { return TypeId; }
    // value; end of block.
    int io(Archive& archive) override;

    virtual PartAttribute* clone() const { return new PartAttribute(value); }
    virtual void rotate(const Point3& /*centre*/, double /*angle*/) {}
    virtual void move(const Point3& /*offset*/) {}
    // About the vertical line x = axisX.
    virtual void mirror(double /*axisX*/) {}
    virtual bool equals(const PartAttribute& other) const { return value == other.value; }
    // The lines of attempt n (counted from 1) of a split; answers how many were added.
    virtual int addRays(Part& /*part*/, DynPtrArray<LineElement>& /*out*/, int /*n*/) { return 0; }

    int32_t value = 0;   // the kind: 1 an angle range
};

class PartAngleRange : public PartAttribute {
public:
    static constexpr int32_t TypeId = 6100002;

    PartAngleRange() : PartAttribute(1) {}
    PartAngleRange(const Point3& centre, double startAngle, double endAngle)
        : PartAttribute(1), centre(centre), startAngle(startAngle), endAngle(endAngle)
    {
    }

    int32_t typeId() const override { return TypeId; }
    // centre, start and end angle; end of the fixed part; then the base's value.
    int io(Archive& archive) override;

    PartAttribute* clone() const override { return new PartAngleRange(centre, startAngle, endAngle); }
    // The angles are not normalised: a range keeps the side it sweeps.
    void rotate(const Point3& about, double angle) override;
    void move(const Point3& offset) override;
    void mirror(double axisX) override;
    bool equals(const PartAttribute& other) const override;
    // Rays from the centre, as long as the part's diagonal, at the n equal steps inside the range. None when
    // a step is below 5 degrees, n passes 100, or the step is no different from attempt n - 1's.
    int addRays(Part& part, DynPtrArray<LineElement>& out, int n) override;

    Point3 centre;
    double startAngle = 0;
    double endAngle = 0;
};

class PartAttributeList : public PartRecord {
public:
    static constexpr int32_t TypeId = 6100003;

    PartAttributeList() = default;
    PartAttributeList(const PartAttributeList&) = delete;
    PartAttributeList& operator=(const PartAttributeList&) = delete;
    ~PartAttributeList() override;

    int32_t typeId() const override { return TypeId; }
    // count, then each attribute as an object block; end of block.
    int io(Archive& archive) override;

    PartRecord* clone() const override;
    // Same count and every pair equal, in order.
    bool equals(const PartRecord& other) const override;
    bool differs(const PartAttributeList& other) const { return !equals(other); }
    void move(const Point3& offset) override { moveAll(offset); }
    void rotate(const Point3& centre, double angle) override { rotateAll(centre, angle); }
    void mirror(double axisX) override { mirrorAll(axisX); }
    void addAngleRange(const Point3& point, double startAngle, double endAngle) override
    {
        addAngleRangeCounted(point, startAngle, endAngle);
    }

    void rotateAll(const Point3& centre, double angle);
    int moveAll(const Point3& offset);
    void mirrorAll(double axisX);
    // Answers the new count.
    int addAngleRangeCounted(const Point3& centre, double startAngle, double endAngle);
    int count() const { return attributes.count(); }
    PartAttribute* at(int i) const { return attributes.at(i); }

    DynPtrArray<PartAttribute> attributes;   // owned
};

// The three classes with the type registry (the geometry classes' registration calls it).
void RegisterPartAttributeClasses();
