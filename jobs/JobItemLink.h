#pragma once
// The short record that a compact job file writes in place of a job item equal to an earlier one: what
// may differ between the two (number, quantity, measure, cost index and the five texts). The group number
// is not among them: an item whose group number differs from the full item's is written in full.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class JobItem;
class RevisionHistory;

class JobItemLink : public Persistent {
public:
    static constexpr int32_t TypeId = 14020101;

    JobItemLink() = default;
    explicit JobItemLink(const JobItem& item);
    JobItemLink(const JobItemLink&) = delete;
    JobItemLink& operator=(const JobItemLink&) = delete;
    ~JobItemLink() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A new job item: a copy of the full item with the link's values.
    JobItem* expand(const JobItem& source) const;

    String itemNumberText;
    int32_t quantity = 0;
    double measure = 0;
    int32_t costIndex = 0;
    String costName;
    String notes;
    String extraText;
    String orderNumber;
    String pallet;
    RevisionHistory* revisionHistory = nullptr;   // owned, not stored
};
