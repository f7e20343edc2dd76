#pragma once
// The seam table: the shop's seams by 1-based index, stored in "Seam.BRX" (file type 2) in the database
// folder and as a section of job and item files. It follows the table pattern (RecordTable.h); what is its
// own: the older binary "Seam.inf", imported only when "Seam.BRX" is missing, the find-or-create by name
// of the job imports, and the numbering of the older data files.
//
// Seams with a corner notch and seams without one share the table; pickers and lists show them apart.

#include "database/RecordTable.h"
#include "tables/components/Seam.h"

class SeamTable : public RecordTable<Seam> {
public:
    static constexpr int32_t TypeId = 10031297;
    static const RecordTableInfo Info;
    static constexpr const char* LegacyFileName = "Seam.inf";
    static constexpr int LegacyFileSize = 2460;

    SeamTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }

    // Reads "Seam.BRX". Only when it is missing is "Seam.inf" imported; a damaged one is reported and set
    // aside before the table is written again, never replaced by the older seams. When nothing could be
    // read and showErrors is set, the user is told that the table is empty.
    bool load(int showErrors) override;
    // Replaces the records by the 60 entries of "Seam.inf" in the database folder, each at its entry
    // number (an empty or repeated name leaves its slot empty), tells the user what came in and saves.
    // Answers the number imported; 0, changing nothing, when the file is missing or short.
    int importInf();
    // The first seam whose name agrees with the given one in its first 8 characters (ignoring case; with
    // the set-up's match mode not 0 also in both allowances, exactly). Without one and with ask, the user
    // may add it. Answers its index, 0 for none or an empty name.
    int findOrCreate(const char* name, double allowanceM, double allowanceF, int ask);
    // The older data files number their seams 1 to 20 within the shape groups 1 to 3, in the order of
    // "Seam.inf": number + 20 x (group - 1); in group 3 the index 20 lower when only that one holds a seam.
    // 0 for another group.
    int infNumberToIndex(int number, int group) const;
};

// The database's seam table; null while it has none (the table is not registered).
SeamTable* SeamsOf(Database& database);

// Registers the seam classes with the type registry and the seam table with the database, and gives the
// geometry and the item model their seam look-ups. Part of the start-up.
void RegisterSeamTable();
