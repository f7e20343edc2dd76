#pragma once
// The notch table: four built-in notches and the shop's profile notches, stored in "Notches.BRX" (file
// type 3) in the database folder and as a section of job and item files. It follows the table pattern
// (RecordTable.h); what is its own: the built-in notches at the indices 0 and 32000 to 32002, a file that
// keeps its empty slots to the end, and the older pair "Notch2.inf" with "SNotch2.inf", imported only when
// "Notches.BRX" is missing.

#include "database/RecordTable.h"
#include "tables/components/Notch.h"

class NotchTable : public RecordTable<Notch> {
public:
    static constexpr int32_t TypeId = 11031297;
    static const RecordTableInfo Info;
    static constexpr const char* LegacyFileName = "Notch2.inf";
    static constexpr const char* LegacySeamFileName = "SNotch2.inf";
    static constexpr int LegacyFileSize = 14356;
    static constexpr int LegacySeamFileSize = 639;
    // The indices of the built-in notches besides 0.
    static constexpr int BuiltInFirst = 32000;
    static constexpr int BuiltInLast = 32002;

    NotchTable() : RecordTable(Info) {}
    ~NotchTable() override { deleteBuiltIns(); }

    int32_t typeId() const override { return TypeId; }
    // Unlike other tables, the file keeps the empty slots at the end as they are.
    int io(Archive& archive) override;

    // (Re)makes the built-in notches, named in the dictionary's current language.
    void createBuiltIns();
    // 0 and 32000 to 32002 give the built-in notches (the none record until createBuiltIns has run);
    // any other index is 1-based, as the table pattern has it.
    const Notch& record(int index) const;
    // The built-in notch or the slot's record; null for none.
    const Notch* recordOrNull(int index) const;
    // 0, 32000 to 32002 for the built-in notches, else the 1-based index; 0 when not in the table.
    int indexOf(const Notch* notch) const;
    // The index of the first record; 0 for a table without records.
    int firstUsedIndex() const;
    // Deletes the record and leaves its slot empty, trailing empty slots included. False when there was
    // no record.
    bool remove(int index);

    // Reads "Notches.BRX". Only when it is missing are the older files imported; a damaged one is reported
    // and set aside before the table is written again. When nothing could be read and showErrors is set,
    // the user is told that the table is empty.
    bool load(int showErrors) override;
    // Appends the notch numbers 11 to 70 of "Notch2.inf" with their seams and angles from "SNotch2.inf",
    // one slot each (number k lands in slot k - 10 of an empty table); an unnamed notch without steps
    // leaves its slot empty, and empty slots at the end go. Tells the user and saves. Answers the number
    // imported; 0, changing nothing, when either file is missing or short.
    int importInf();

private:
    void deleteBuiltIns();

    Notch* builtIns[4] = {};   // owned: indices 0, 32000, 32001, 32002
};

// The database's notch table; null while it has none (the table is not registered).
NotchTable* NotchesOf(Database& database);
// The current database's notch table's record of the index (as NotchTable::record); null while there is no
// notch table.
const Notch* NotchRecordOf(int index);

// Registers the notch classes with the type registry and the notch table with the database, and gives the
// geometry its notch look-ups. Part of the start-up.
void RegisterNotchTable();
