#pragma once
// One row of an imported parts list: a named part with its dimensions, option values, area, weight and
// the names by which the import matches it.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/String.h"

#include <cstdint>

class PartsListEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 25020201;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    String name;                  // alone in the first part of the block
    CursorList<double> dimensions;
    CursorList<double> options;
    double area = 0.0;
    double weight = 0.0;
    String alias;
    String order;
    String blockName;
};
