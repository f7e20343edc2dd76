#pragma once
// The data side of the custom leads page: a working list of copies of the lead table's custom leads, added
// to and deleted from freely, and written back on OK. Lead sets name a custom lead by its position (kind
// 100 + position), so OK also carries every such kind through the deletions: a lead behind a deleted one
// keeps its shape under its new number, and a kind that named a deleted lead falls back to the default.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/machines/CustomLead.h"

#include <vector>

class LeadTable;

class CustomLeadsEditing {
public:
    // Copies of the table's custom leads.
    explicit CustomLeadsEditing(const LeadTable& table);
    ~CustomLeadsEditing();
    CustomLeadsEditing(const CustomLeadsEditing&) = delete;
    CustomLeadsEditing& operator=(const CustomLeadsEditing&) = delete;

    int count() const { return working.count(); }
    CustomLead* lead(int index) const { return working.at(index); }
    // The working list as it stands, which the lead set page of the same sheet offers.
    const DynPtrArray<CustomLead>& leads() const { return working; }
    // Appends the lead (the page's from now on); answers its index.
    int add(CustomLead* lead);
    // Deletes the lead at the index; false when there is none.
    bool remove(int index);

    // One lead of a set that named a deleted custom lead.
    struct ResetLead {
        String setName;
        int32_t oldKind;
    };
    // OK: the table's custom leads replaced by copies of the working list, and every lead kind of its sets
    // that names a custom lead moved to that lead's new number; a kind whose lead was deleted becomes the
    // default kind. Answers the leads so reset, for the page to tell.
    std::vector<ResetLead> apply(LeadTable& table) const;

private:
    DynPtrArray<CustomLead> working;   // owned
    std::vector<int> loadedFrom;       // per working lead, its position in the table when loaded; -1 new
};
