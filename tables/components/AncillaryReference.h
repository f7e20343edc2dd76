#pragma once
// A job item's record of the one ancillary attached to it directly (an ancillary of kind 32770): the
// ancillary table's record (1-based, 0 none) and the length it is charged by.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Ancillary;

class AncillaryReference : public Persistent {
public:
    static constexpr int32_t TypeId = 22020001;

    AncillaryReference() = default;

    int32_t typeId() const override { return TypeId; }
    // ancillaryIndex, indexLocked, length, lengthSet.
    int io(Archive& archive) override;
    AncillaryReference* clone() const { return new AncillaryReference(*this); }

    // The ancillary table's record when it is of the item kind (or of no kind); null otherwise.
    const Ancillary* record() const;
    // Its name, or empty.
    String ancillaryName() const;
    // Ignored while the index is locked.
    void setAncillaryIndex(int32_t index);

    int32_t ancillaryIndex = 0;
    int32_t lengthSet = 0;         // length holds a value; clear: computed on next use
    int32_t indexLocked = 0;
    double length = 0;
};
