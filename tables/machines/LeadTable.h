#pragma once
// The shop's lead sets and custom leads, stored in LEADS.BRX in the database folder and as a section of the
// whole-database block. A lead set carries one lead per kind of island (outer contour, hole, neither);
// the tool defaults name, per tool table stem, which sets a path of that stem gets. The custom leads are
// the user-drawn shapes that lead kinds of 100 and up refer to by position.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "geometry/Lead.h"
#include "tables/machines/CustomLead.h"

#include <cstdint>
#include <vector>

class Database;
class Island;
class LeadTable;

// Which lead of a set serves an island kind (the geometry's island kinds: 0 neither, 1 hole, 2 outer).
enum : int { LeadSlotOther = 0, LeadSlotInner = 1, LeadSlotOuter = 2 };

class LeadSet : public Persistent {
public:
    static constexpr int32_t TypeId = 28059701;

    LeadSet() = default;
    explicit LeadSet(const char* name) : name(name) {}
    LeadSet(const LeadSet&) = delete;
    LeadSet& operator=(const LeadSet&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The outer lead, the inner lead, the name, the other lead: older readers expect the name between the
    // second and the third lead, so it stays there.
    int io(Archive& archive) override;

    // A new set with the name and copies of the three leads.
    LeadSet* clone() const;
    // The lead that serves the island kind: 0 the other lead, 2 the outer lead, anything else the inner.
    const Lead& leadOfKind(int islandKind) const;
    Lead& leadOfKind(int islandKind);
    // Lead::assign of that lead into out.
    void leadForIsland(int islandKind, Lead& out) const;
    // How well this set matches the candidate in the slot: 6 for the same non-empty name (case counts),
    // 2 for each equal kind, 1 for each length, overcut and loop value within a fifth of the candidate's
    // (two zeros score nothing). The other slot scores its two kinds and two lengths only.
    int matchScore(const LeadSet& candidate, int slot) const;
    // The position of the table's set that best matches the island's lead (the first of equal scores);
    // 0 when none scores. The island's lead goes into this set's slot for its kind.
    int closestInTable(const Island& island, const LeadTable& table);

    Lead outerLead;
    Lead innerLead;
    Lead otherLead;
    String name;
};

class LeadTable : public Persistent {
public:
    static constexpr int32_t TypeId = 30059701;
    static constexpr const char* FileName = "LEADS.BRX";
    static constexpr int32_t FileType = 2;

    LeadTable() = default;
    LeadTable(const LeadTable&) = delete;
    LeadTable& operator=(const LeadTable&) = delete;
    ~LeadTable() override;

    int32_t typeId() const override { return TypeId; }
    // The set count and the sets, the custom lead count and the custom leads, in one part. A count that
    // promises more sets than the block holds reads the sets that are there.
    int io(Archive& archive) override;

    // Reads LEADS.BRX (an older LEADS.INF takes the new name first). A missing file leaves the table empty
    // and is told only when asked. A damaged one, a file that ends early included (even inside its
    // header), is told about and set aside before the table writes its file again. Answers 1 when the file
    // was read.
    int load(int reportMissing);
    // Refused (0) before the database has loaded or without the right to change the tables.
    int save();

    int count() const { return sets.count(); }
    // The set at the 0-based position, or a constant empty set outside the table: never a writable shared
    // object, since workers read it too.
    const LeadSet& leadSlot(int position) const;
    // The set at the position; null outside the table.
    LeadSet* set(int position) const { return sets.at(position); }
    // The first set whose name equals the name (ignoring case when asked); -1 when none.
    int findSet(const char* name, bool ignoreCase) const;
    // The set becomes the table's; -1 (or past the end) appends. Answers its position.
    int insertSet(LeadSet* set, int position);
    // Deletes the set at the position; 0 when there is none there.
    int removeSet(int position);
    void clearSets();
    // This table's sets become copies of the other's; the custom leads stay.
    void assignSets(const LeadTable& other);
    // The custom leads as the leads resolve them (Lead::resolveCustomLeads).
    std::vector<CustomLeadShape> customLeadShapes() const;

    DynPtrArray<LeadSet> sets;          // owned
    DynPtrArray<CustomLead> customLeads;   // owned
};

// The database's lead table, once RegisterMachineTables has run.
LeadTable& LeadsOf(Database& database);
