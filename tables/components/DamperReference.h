#pragma once
// A job item's record of one damper fitted at an end of its fitting: the damper table's record (1-based,
// 0 none), the end it sits at, the end's two sizes and the record's reference value when it was made.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

struct DamperRecordFacts;

class DamperReference : public Persistent {
public:
    static constexpr int32_t TypeId = 27109800;

    // Takes the record's reference value (0 without a record).
    explicit DamperReference(int32_t damperIndex = 0, int32_t endIndex = 0, const char* label = "");

    int32_t typeId() const override { return TypeId; }
    // damperIndex, chosenByUser, size1, size2, endIndex, recordValue, label.
    int io(Archive& archive) override;
    DamperReference* clone() const { return new DamperReference(*this); }

    // The damper table's record: false without one.
    bool record(DamperRecordFacts& out) const;
    // Its name, or empty.
    String damperName() const;
    void setSize(double width, double depth);
    // size1 less the record's size deduction, when size1 is above 0 and a record is named; else 0.
    double sizeDifference() const;
    bool hasRecordOption() const;
    bool isUsable() const;

    int32_t damperIndex = 0;
    int32_t endIndex = 0;          // 0-based end of the item
    String label;
    double recordValue = 0;
    double size1 = 0;              // width and depth of the end
    double size2 = 0;
    int32_t chosenByUser = 0;
};
