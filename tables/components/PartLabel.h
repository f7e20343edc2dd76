#pragma once
// The label a part carries (at most one): a length given by the item, a direction, the item's kind code
// and a text, with a number and a mode that the NC output and the job parts set while they work.

#include "foundation/String.h"
#include "geometry/PartRecord.h"

#include <cstdint>

class PartLabel : public PartRecord {
public:
    static constexpr int32_t TypeId = 100112701;

    PartLabel() = default;
    PartLabel(double value, double angle, int32_t kind) : value(value), angle(angle), kind(kind) {}

    int32_t typeId() const override { return TypeId; }
    // value, angle, kind, text, number, mode.
    int io(Archive& archive) override;
    PartRecord* clone() const override { return new PartLabel(*this); }
    // Angle, value, kind and text (a-z taken as A-Z) agree.
    bool equals(const PartRecord& other) const override;
    bool notEquals(const PartRecord& other) const { return !equals(other); }
    // The part was mirrored: the direction turns over.
    void mirror(double axisX) override;
    // Answers the previous mode.
    int32_t setMode(int32_t newMode) override;
    int32_t setNumber(int32_t n);

    String labelText() const { return text; }
    // Puts a text in and answers the one it held (the NC output writes its own and restores the item's).
    String exchangeText(const char* newText);

    double value = 0;
    double angle = 0;      // degrees; the items give 0 or 90
    int32_t kind = 0;
    String text;
    int32_t number = -1;   // set by the NC output
    int32_t mode = 1;      // 1 the ordinary case
};
