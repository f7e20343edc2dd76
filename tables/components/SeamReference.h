#pragma once
// A job item's record of one seam of its fitting: the seam of the seam table that closes it (1-based
// index, 0 none), whether the user chose it, and the item's kind, number and label for it. The item
// declares its seams while it builds, two equal references per seam (one per pass side of the job item).
// The seam's length is measured over the job item's parts and kept until the parts change.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Seam;

class SeamReference : public Persistent {
public:
    static constexpr int32_t TypeId = 4180996;

    explicit SeamReference(int32_t seamIndex = 0, int32_t seamKind = 0, int32_t seamNumber = 0, const char* label = "");

    int32_t typeId() const override { return TypeId; }
    // label, seamIndex, two reserved doubles (written 0, skipped), seamKind, seamNumber, chosenByUser,
    // cachedLength, lengthCached.
    int io(Archive& archive) override;
    SeamReference* clone() const { return new SeamReference(*this); }

    // The seam table's record; its none record for an index without one. Null while there is no seam table.
    const Seam* record() const;
    // The record's name; empty without a seam table.
    String seamName() const;
    // "label S<n + 1>", or "S<n + 1>" without a label.
    String labelAt(int position) const;
    // Forgets the measured length (the job item's parts changed).
    void clearLength();

    int32_t seamIndex = 0;
    int32_t seamKind = 0;
    int32_t seamNumber = 0;
    int32_t chosenByUser = 0;
    String label;
    double cachedLength = 0;       // valid while lengthCached is set
    int32_t lengthCached = 0;
};
