#pragma once
// One stored int in a block of its own. Every parameter and option keeps its locked flag in one, so the
// flag travels with its own block header in item files.

#include "foundation/Archive.h"

#include <cstdint>
#include <vector>

class PersistentInt : public Persistent {
public:
    static constexpr int32_t TypeId = 30049901;

    explicit PersistentInt(int32_t value = 0) : value(value) {}

    int32_t typeId() const override { return TypeId; }
    // value, then the block closes.
    int io(Archive& archive) override;

    int32_t value = 0;
};

// A count and that many int32 values, the form of every stored list of numbers of the item model; reading
// replaces the list, and a count that the block cannot hold is a damaged file.
void IoIntList(Archive& archive, std::vector<int32_t>& list);
