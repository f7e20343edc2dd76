#pragma once
// Records moved between the database's cost tables and exchange files: the time tables as ".mtt" and the
// supplier table as ".mpl" (archive files holding the one table), the specification table as ".mst" (the
// table followed by the database records its specifications name), and the checked records of a source
// table taken over into a target table, each name clash settled by the clash warning (or, headless, by
// whoever answers in its place).

#include "foundation/String.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Database;
class DatabaseMerger;
class ParameterSet;
class SpecTable;
class SupplierTable;
class TimeTable;
class Window;

// File-type ids of the exchange files.
enum : int { ExchangeTimesFileType = 2, ExchangeSuppliersFileType = 3, ExchangeSpecsFileType = 3 };

// Writes the table as the file's one object; the file is replaced only when everything was written.
bool WriteExchangeFile(const char* path, TimeTable& table);
bool WriteExchangeFile(const char* path, SupplierTable& table);
// The records the specifications name go with them, each its own copy renumbered from 1; the table in
// memory names the current database's records again afterwards.
bool WriteExchangeFile(const char* path, SpecTable& table);
// Reads the file's table into the (empty) table; false, the table left empty, when the file is missing,
// of another kind or damaged.
bool ReadExchangeFile(const char* path, TimeTable& table);
bool ReadExchangeFile(const char* path, SupplierTable& table);
// The file's records are merged into the current database (a matching record reused, else a copy named
// after the file) and the specifications read name those; a damaged file merges nothing.
bool ReadExchangeFile(const char* path, SpecTable& table);

// The records a read ".mst" file brought, held apart from the current database until the specifications
// that name them are taken over, so that an import given up leaves the database as it was.
class PendingRecords {
public:
    PendingRecords();
    ~PendingRecords();
    PendingRecords(const PendingRecords&) = delete;
    PendingRecords& operator=(const PendingRecords&) = delete;

    // Points the specification (one read with these records) at the current database's records, merging
    // in those it names that the database lacks; a record named twice is merged once.
    void merge(ParameterSet& specification);
    // Every specification of the table at once; afterwards merge does nothing.
    void mergeAll(SpecTable& table);
    // Whether the table's specifications still name the file's records.
    bool pending() const { return merger != nullptr && !mergedAll; }

private:
    friend bool ReadExchangeFile(const char* path, SpecTable& table, PendingRecords& records);
    friend class HeldSpecEdit;
    std::unique_ptr<Database> records;
    std::unique_ptr<DatabaseMerger> merger;
    String origin;   // the file's name, which the records' copies carry
    bool mergedAll = false;
};

// The specifications of a read file edited apart from the current database: while it lives a copy of
// the current database is current, holding the file's records merged as a take-over merges them, and
// the copy of the table names that copy's records. Whatever the editor saves meanwhile is refused, since
// the copy was never loaded from the database folder. finish puts the edited specifications back into
// the table, naming the file's records again; without it the table stays as it was.
class HeldSpecEdit {
public:
    HeldSpecEdit(SpecTable& table, PendingRecords& records);
    ~HeldSpecEdit();
    HeldSpecEdit(const HeldSpecEdit&) = delete;
    HeldSpecEdit& operator=(const HeldSpecEdit&) = delete;

    // The table the editor edits; false when the current database could not be copied.
    SpecTable* edited() const { return copy.get(); }
    void finish();

private:
    SpecTable& table;
    PendingRecords& records;
    std::unique_ptr<Database> scratch;
    std::unique_ptr<DatabaseMerger> merger;   // the file's records into the scratch copy
    std::unique_ptr<SpecTable> copy;
    Database* previous = nullptr;
};

// A copy of the database's tables, made through a temporary file; null when it could not be written.
std::unique_ptr<Database> CopyOfDatabase(Database& database);

// As above, the file's records held in records, not merged: the specifications read name them until
// records merges them.
bool ReadExchangeFile(const char* path, SpecTable& table, PendingRecords& records);

// The name itself when free, else the name with " #%i" for 2 to 999, the first that is free (the last
// when none is).
String FreeExchangeName(const String& name, const std::function<bool(const String&)>& taken);

// Asked for each clash with the clashing name and the answer preselected; answers the clash warning's
// result flags (ClashWarning.h).
using ClashAsker = std::function<int(const String& name, int preselected)>;
// The clash warning itself, as the exchange asks it.
ClashAsker ClashWarningAsker(Window* owner);

struct TakeOverResult {
    int checked = 0;     // entries taken over or settled
    bool cancelled = false;
};

// Copies of the source records at the 1-based indices, in order, into the target.
TakeOverResult TakeOverTimeRecords(const TimeTable& source, const std::vector<int>& indices, TimeTable& target,
                                   const ClashAsker& ask);
// Copies of the (supplier, item) pairs' items, each to the target supplier of the same name (a copy of
// the source supplier without items when there is none).
TakeOverResult TakeOverSupplierItems(const SupplierTable& source, const std::vector<std::pair<int, int>>& items,
                                     SupplierTable& target, const ClashAsker& ask);
// beforeAdd: called on each copy as it goes into the target (not on one dropped by its clash).
TakeOverResult TakeOverSpecifications(const SpecTable& source, const std::vector<int>& indices, SpecTable& target,
                                      const ClashAsker& ask,
                                      const std::function<void(ParameterSet&)>& beforeAdd = nullptr);
