#pragma once
// The ancillary table: the shop's ancillaries by 1-based number, stored in "ANCILLRY.BRX" (file type 2;
// type 1 still read) in the database folder and as a section of job and item files. It follows the table
// pattern (RecordTable.h); what is its own: kinds, the look-ups by kind, the find-or-add that turns the
// rates of older connector and stiffener files into records, the supplier links bound after loading, and
// merging that only accepts a record of the kind the reference asks for.

#include "database/RecordTable.h"
#include "tables/components/Ancillary.h"

class AncillaryTable : public RecordTable<Ancillary> {
public:
    static constexpr int32_t TypeId = 20049802;
    static const RecordTableInfo Info;

    AncillaryTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }
    // The slot list; reading then drops the records of the obsolete kind 4, leaving their slots empty.
    int io(Archive& archive) override;

    // What components and report fields call to reach the ancillaries they name.
    const Ancillary& recordOrNone(int index) const { return record(index); }

    // Appends every record of the kind in slot order: copies (the list owns them) with copies, else the
    // records themselves (the list is then marked as not owning them). Answers the number appended.
    int collectKind(int kind, DynPtrArray<Ancillary>& list, bool copies) const;
    using RecordTable::findByName;
    // The first record of the kind whose name equals the text ignoring case; 0 when none.
    int findByName(const char* text, int kind) const;
    int firstOfKind(int kind) const;
    // The kind of the first record that has one; 0 when there is none.
    int firstKind() const;
    // The dictionary text of a kind (message 38 for one that is not selectable).
    static const char* kindName(int kind);
    static unsigned maskOfKind(int kind);
    // The first record of the kind with these rates (pair order, as Ancillary::matches), else a new one
    // named after the name with a number in parentheses above those already used ("Bolt(3)"). Answers its
    // 1-based number.
    int findOrAdd(const char* name, int kind, const double pairValues[RateCount]);
    // Binds every record's supplier texts to the numbers in the supplier table.
    void resolveSupplierLinks(const SupplierTable& suppliers);
    // Passes every record's number with its own kind through the merger (compaction); answers how many.
    int mergeAll(DatabaseMerger& merger);
    int addAllToMerger(DatabaseMerger& merger) override { return mergeAll(merger); }
    int removeByOrigin(const char* origin) { return deleteByOrigin(origin); }

    // Only a source record of the kind the reference asks for is accepted (-1 otherwise); it matches the
    // first target record of its kind and name ignoring case (in mode 1 with the same applied rates),
    // never in mode 2.
    int findMatch(const RecordTable& source, int index, const MergeRequest& request) const override;
};

// The database's ancillary table; null while it has none (the table is not registered).
AncillaryTable* AncillariesOf(Database& database);
// After a table of the database moved older inline costs into ancillaries (a member's afterRead): both
// tables are saved, when they are the shop's own (the current database, loaded, and the user may).
void SaveAfterCostConversion(Database& database, int member);

// Registers the ancillary classes with the type registry and the table with the database (binding its
// supplier links after every read). Part of the start-up.
void RegisterAncillaryTable();
