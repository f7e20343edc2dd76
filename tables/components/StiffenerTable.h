#pragma once
// The stiffener table: the shop's stiffening rules by 1-based number, stored in "STIFFNER.BRX" (file type
// 1) in the database folder and as a section of job and item files. It follows the table pattern
// (RecordTable.h); what is its own: the older binary "stiff.inf", imported only when "STIFFNER.BRX" is
// missing, and the older frame values that become ancillaries after every read (with the connectors').

#include "database/RecordTable.h"
#include "tables/components/Stiffener.h"

class StiffenerTable : public RecordTable<Stiffener> {
public:
    static constexpr int32_t TypeId = 23049802;
    static const RecordTableInfo Info;
    static constexpr const char* LegacyFileName = "stiff.inf";
    static constexpr int LegacyFileSize = 3240;
    static constexpr int LegacyEntries = 40;

    StiffenerTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }

    // Reads "STIFFNER.BRX". Only when it is missing is "stiff.inf" imported; a damaged one is reported
    // and set aside before the table is written again, never replaced by the older records.
    bool load(int reportMissing) override;
    // Replaces the records by the named entries of "stiff.inf" in the database folder, each stored in the
    // first empty slot (an unnamed entry leaves one, which the next named entry fills), tells the user how
    // many came in and saves. Answers the number imported; 0, changing nothing, when the file is missing
    // or short.
    int importInf();
    // Every record's older frame values into ancillaries of the given table (the one of the table's own
    // database); true when any record changed.
    bool convertLegacyFrames(AncillaryTable* ancillaries);
};

// The database's stiffener table; null while it has none (the table is not registered).
StiffenerTable* StiffenersOf(Database& database);
// The current database's stiffener of a 1-based number; null for 0, an empty slot or no table (what a
// job item's stiffener reference reads).
const Stiffener* StiffenerRecordOrNull(int index);

// Registers the stiffener classes (and the stiffening position) with the type registry and the table with
// the database, converting older frame values after every read. Part of the start-up.
void RegisterStiffenerTable();
