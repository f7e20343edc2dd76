#pragma once
// One row of an imported parts list: a named part with its dimensions, option values, area, weight and
// the names by which the import matches it.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class PartsListRow : public Persistent {
public:
    static constexpr int32_t TypeId = 25020201;

    int32_t typeId() const override { return TypeId; }
    // name; end of the fixed part; the dimension values, the option values (each a count and the
    // doubles); area, weight, alias, order, blockName.
    int io(Archive& archive) override;
    PartsListRow* clone() const { return new PartsListRow(*this); }
    // Every field, doubles exactly.
    bool equals(const PartsListRow& other) const;
    bool operator==(const PartsListRow& other) const { return equals(other); }
    bool operator!=(const PartsListRow& other) const { return !equals(other); }
    void clear();

    String name;                  // alone in the first part of the block
    std::vector<double> dimensions;
    std::vector<double> options;
    double area = 0.0;
    double weight = 0.0;
    String alias;
    String order;
    String blockName;
};
