#pragma once
// The connector table: the shop's connectors by 1-based index, stored in "Connectr.BRX" (file type 4) in
// the database folder and as a section of job and item files. It follows the table pattern
// (RecordTable.h); what is its own: records of three classes, the search by kind, the find-or-ask of the
// item files and imports, and the older binary "Conn2.inf", imported only when "Connectr.BRX" is missing.
// An index, once given, never moves, so older specifications that name connector 40t + j + 1 keep it.

#include "database/RecordTable.h"
#include "tables/components/Connector.h"

class ConnectorTable : public RecordTable<Connector> {
public:
    static constexpr int32_t TypeId = 9031297;
    static const RecordTableInfo Info;
    static constexpr const char* LegacyFileName = "Conn2.inf";
    static constexpr int LegacyFileSize = 9720;
    // The older files number 40 connectors per type.
    static constexpr int LegacyEntriesPerType = 40;

    ConnectorTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }

    // The dictionary text of a connector type (0 rectangular, 1 circular, 2 oval; another type's text
    // otherwise); kindNameOfIndex takes the kind (type + 1).
    static String kindName(int type);
    static String kindNameOfIndex(int n) { return kindName(n - 1); }

    using RecordTable::findByName;
    // The first record of the kind (any kind for 0) whose name equals the text ignoring case; 0 for an
    // empty text or none.
    int findByName(const char* text, int kind) const;
    // The kind cursor: firstOfKind starts it again (and once more afterwards with resetAfter); nextOfKind
    // answers the next record of the kind from the cursor on and moves the cursor past it (0 at the end).
    int firstOfKind(int kind, bool resetAfter);
    int nextOfKind(int kind);
    // The first record of the kind at or after the 1-based index, without the cursor; 0 when none.
    int indexOfKindFrom(int kind, int from) const;

    // A new record of the type (0 rectangular, 1 circular, 2 oval) in the first empty slot, as the older
    // files describe it: sizes B and C (rectangular: notch numbers, the kind code and the two allowances
    // instead of C). With trace, a line of what was made is appended. Answers its index; 0 for another type.
    int create(int type, const char* name, double b, double c, int tn, int ntn, int kindCode, double allowanceW,
               double allowanceD, String* trace);
    // The first record of the type's kind whose name agrees with the given one in its first 8 characters
    // (ignoring the case of a-z; with the set-up's match mode not 0 also in both dimensions). Without one
    // the user may add it. Answers its index, 0 for none or an empty name.
    int findOrAsk(int type, const char* name, double b, double c, int kindCode, double allowanceW,
                  double allowanceD);
    // The older files number connectors 1 to 40 within the types 1 to 3: number + 40 x (type - 1); 0 for
    // another type.
    static int infNumberToIndex(int number, int type);

    // Reads "Connectr.BRX". Only when it is missing is "Conn2.inf" imported; a damaged one is reported and
    // set aside before the table is written again. When nothing could be read and report is set, the user
    // is told that the table is empty.
    bool load(int report) override;
    // Fills the emptied table with the 120 entries of "Conn2.inf", each at its own index 40t + j + 1 (an
    // unnamed one leaves its slot empty), tells the user what came in and saves. Answers the number
    // imported; 0, changing nothing, when the file is missing or short.
    int importInf();
    // Every record's older rates into ancillaries of the given table (the one of the table's own
    // database); true when any record converted.
    bool convertLegacyRates(AncillaryTable* ancillaries);

private:
    static Connector* make(int type, const char* name, double b, double c, int tn, int ntn, int kindCode,
                           double allowanceW, double allowanceD, String* trace);

    int kindCursor = 0;   // 0-based slot the next nextOfKind looks at first
};

// The database's connector table; null while it has none (the table is not registered).
ConnectorTable* ConnectorsOf(Database& database);

// Registers the connector classes with the type registry and the connector table with the database, and
// gives the geometry and the item model their connector look-ups. Part of the start-up.
void RegisterConnectorTable();
