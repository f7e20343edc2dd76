#pragma once
// A job item's imported parts list: the named variants of its item, each row giving values for the item's
// dimensions and options and, where the list has those columns, an area, a weight, an alias, an order
// number and a CAD block name. The rows are PartsListEntry records; the template row holds the defaults
// of new rows and the list's numbers of dimension and option columns.

#include "database/PartsListEntry.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class PartsListImport : public Persistent {
public:
    static constexpr int32_t TypeId = 25020202;

    PartsListImport() = default;
    PartsListImport(const PartsListImport& other);
    PartsListImport& operator=(const PartsListImport&) = delete;
    ~PartsListImport() override;

    int32_t typeId() const override { return TypeId; }
    // The template row as an embedded block; the switches (area, weight, order, alias, CAD block); the
    // revision; end of the fixed part; the row count and each row as its own block.
    int io(Archive& archive) override;
    PartsListImport* clone() const { return new PartsListImport(*this); }
    void assign(const PartsListImport& other);
    // Revision, switches, template row and every row in order.
    bool equals(const PartsListImport& other) const;
    bool notEquals(const PartsListImport& other) const { return !equals(other); }
    void clear();

    PartsListEntry templateRow;
    DynPtrArray<PartsListEntry> rows;   // owned, in file order
    int32_t hasArea = 0;
    int32_t hasWeight = 0;
    int32_t hasAlias = 0;
    int32_t hasOrder = 0;
    int32_t hasCadBlock = 0;
    String revision;
};
