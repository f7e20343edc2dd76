#pragma once
// Item and job files carry, after their items, the records those items use as a database block of item
// records. This is the one place that orders the steps around the caller's own io:
//
// writing: every reference is resolved into an empty temporary database (exactly the used records, each
// its own copy, renumbered from 1), the items are written with those numbers, the temporary database follows them, and
// the references are resolved back so that the items in memory name the current database's records
// again;
// reading: the items are read, the file's records are read into an empty temporary database, and every
// reference is resolved into the current database (a matching record is reused, otherwise a copy tagged
// with the origin text is added).

#include <functional>

class Archive;
class Database;
class DatabaseMerger;

// itemIo: the items' own io in the archive's direction; answers 1 when done. resolveAll: the caller's
// step that passes every table reference its items hold through the merger (DatabaseMerger::resolve...).
// origin (reading): the text that added records carry; null takes the file's base name, "" none.
// Answers 1 when the items and their records went through without an archive error. A read that fails
// merges nothing: the caller discards what it read. fileRecords (reading): called with the file's records
// before they are merged, so that a caller may rename them first.
int TransferWithRecords(Archive& archive, const std::function<int(Archive&)>& itemIo,
                        const std::function<void(DatabaseMerger&)>& resolveAll, const char* origin = nullptr,
                        const std::function<void(Database&)>& fileRecords = nullptr);
