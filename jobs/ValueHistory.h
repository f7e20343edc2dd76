#pragma once
// A value with the time it was set and the chain of the values it had before, newest first: the job item's
// choice of a rate record keeps every change with its time.

#include "foundation/Archive.h"
#include "foundation/DateTime.h"

#include <cstdint>

class ValueHistory : public Persistent {
public:
    static constexpr int32_t TypeId = 19070201;

    ValueHistory() = default;
    // deep: the whole chain is copied; otherwise only the value and its time.
    ValueHistory(const ValueHistory& other, bool deep);
    ValueHistory& operator=(const ValueHistory&) = delete;
    ~ValueHistory() override;

    int32_t typeId() const override { return TypeId; }
    // value, time (16 bytes); end of the fixed part; 1 and the previous node as a block, or 0.
    int io(Archive& archive) override;

    // Its own chain goes; value, time and a deep copy of the other's chain come in.
    void assign(const ValueHistory& other);
    // The current value and time move into a new previous node ahead of the old chain; the value becomes
    // the new one, set now.
    void setValue(int32_t newValue);
    // The number of nodes behind this one.
    int depth() const;
    bool equals(const ValueHistory& other) const;

    int32_t value = 0;
    DateTime time;
    ValueHistory* previous = nullptr;   // owned; none when there is no earlier value
};
