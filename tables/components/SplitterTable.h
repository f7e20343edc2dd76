#pragma once
// The splitter table: the shop's splitter rules by 1-based number, stored in "splitter.BRX" (file type 1)
// in the database folder and as a section of job and item files. It follows the table pattern
// (RecordTable.h) with nothing older to import.

#include "database/RecordTable.h"
#include "tables/components/Splitter.h"

class SplitterTable : public RecordTable<Splitter> {
public:
    static constexpr int32_t TypeId = 16069803;
    static const RecordTableInfo Info;

    SplitterTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }
};

// The database's splitter table; null while it has none (the table is not registered).
SplitterTable* SplittersOf(Database& database);
// The current database's splitter of a 1-based number; null for 0, an empty slot or no table (what a job
// item's splitter reference reads).
const Splitter* SplitterRecordOrNull(int index);

// Registers the splitter classes with the type registry and the table with the database, gives the item
// model its splitter look-ups and the record form its splitter picker. Part of the start-up.
void RegisterSplitterTable();
