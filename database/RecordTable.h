#pragma once
// The table pattern: how every data table of shop records (seams, notches, connectors, ancillaries,
// materials, suppliers ...) keeps, stores and merges its records. A table derives from RecordTable<Record>,
// describes itself in one RecordTableInfo and adds only what is its own: class id, record fields, defaults
// and older-file imports. It joins the database with
//     RegisterDatabaseTable(MemberSeams, &TableTypeFor<SeamTable>());
//
// What the base gives:
// - Records by 1-based index in an owning list. Empty slots are legal and keep the indices of the
//   records behind them: a deleted record leaves its slot empty, so nothing that names the others moves.
//   Index 0 names none.
// - record(index) never fails: the record, or one of two fixed none records that are never in the list
//   and never written: index 0 gives the one named by message 38 (or the table's own none message),
//   any other missing index the same name with "*" (a reference to a deleted record shows as such).
//   They are named at construction and again at start-up (nameNoneRecords), never while a look-up runs,
//   so nesting's worker threads may read them.
//   recordOrNull(index) answers the slot's record or null; there is no writable shared slot: records go
//   in through add (the first empty slot, else appended).
// - The stored form (io): int32 slot count, then per slot int32 1 for an empty slot or 0 followed by the
//   record's own object block (created through the type registry by its class id). Trailing empty slots
//   are never written. Reading checks the count against the bytes left, takes only the flags 0 and 1 and
//   only blocks of the record class; a damaged list leaves the table empty, never half-read.
// - load and save of the table's own file in the database folder with its current and accepted older
//   file-type ids (ReadTableFile, WriteTableFile): a file that is there but cannot be read is reported,
//   nothing is imported over it, and it is set aside as ".BAD" before the table writes its file again.
//   A table with an older file of its own layout overrides load and imports it only when the file is
//   missing (SeamTable::load shows how).
// - add, remove, findByName, findSame, firstIndex, assign, count, firstFreeSlot, indexOf, takeRecords,
//   deleteByOrigin, checkReport, addAllToMerger, and the merge operations findMatch and addCopy that
//   TableTypeFor hands the database for its DatabaseMerger.
//
// What the Record class must offer: a Persistent with its own class id (registered with the type
// registry) and io; default construction; members String name and String origin (the file it was merged
// in from; empty for the shop's own records); Record* clone() const (a deep copy, origin kept);
// bool sameAs(const Record* other, int mode) const (false for null; mode 1 compares names and values,
// any other mode the names; each table chooses the mode its compaction uses);
// int addReferencesToMerger(DatabaseMerger&), which rewrites the indices of other records it holds (answer 1; records without any do nothing).

#include "database/Database.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTableType.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <utility>

// Deletes the records whose origin (the field named) equals the origin, ignoring case, leaving their slots
// empty, then drops the empty slots at the end. An empty origin names the shop's own records and deletes
// nothing. Answers the number deleted.
template <class Record>
int DeleteRecordsOfOrigin(DynPtrArray<Record>& records, String Record::*originField, const char* origin)
{
    if (!origin || !*origin)
        return 0;
    int deleted = 0;
    for (Record*& r : records) {
        if (r && (r->*originField).equalsNoCase(origin)) {
            delete r;
            r = nullptr;
            ++deleted;
        }
    }
    records.trimTrailingNulls();
    return deleted;
}

// The origin report of a slot list: each merged record's origin (the field named) under the heading of the
// title message, then the record and empty-slot counts. Answers the number of entries added.
template <class Record>
int ReportRecordOrigins(DatabaseCheckReport& report, const DynPtrArray<Record>& records, String Record::*originField,
                        int titleMessage)
{
    const char* title = TheDictionary().text(titleMessage);
    int added = 0;
    int good = 0;
    int empty = 0;
    for (const Record* r : records) {
        if (!r) {
            ++empty;
            continue;
        }
        ++good;
        if (!(r->*originField).isEmpty())
            added += report.add((r->*originField).c_str(), 1, title);
    }
    report.addCounts(title, good, empty);
    return added;
}

// Passes every used 1-based index of a slot list, in order, through the merger (compaction); answers how
// many.
template <class Record>
int PassUsedIndices(const DynPtrArray<Record>& records, DatabaseMerger& merger, int (DatabaseMerger::*resolve)(int&))
{
    int passed = 0;
    for (int i = 1; i <= records.count(); ++i) {
        if (!records.at(i - 1))
            continue;
        int index = i;
        (merger.*resolve)(index);
        ++passed;
    }
    return passed;
}

// What a table says about itself once.
struct RecordTableInfo {
    const char* fileName;             // in the database folder
    int32_t fileType;                 // written, and accepted on reading
    const int* olderFileTypes;        // further ids accepted on reading, ended by -1; null: none
    int titleMessage;                 // the table's heading in the origin report
    int (DatabaseMerger::*resolve)(int& index);   // how a merger resolves an index into this table
    int noneMessage = 0;              // the name of the none records; 0: message 38
};

// Warns that a table could read nothing: the format filled with the title message's text and the text
// that the table is empty.
void WarnTableEmpty(const char* format, int titleMessage);
// The none record's name: the message (0: message 38), with "*" for a missing record rather than none.
String NoneRecordName(bool missing, int message = 0);
// "name {origin}" for a merged record, the name alone for the shop's own: what lists, pickers and
// messages show.
String RecordDisplayName(const String& name, const String& origin);

// Whether the first `count` characters of the name (all of a shorter one) equal the key, the letters a-z
// taken as A-Z: how the imports find a record by the short names of the older files.
bool NameHeadEquals(const String& name, const String& key, int count);

// --- older fixed-layout files
// Reads exactly size bytes of the database folder's file (a longer file only so far); false when it is
// missing or shorter.
bool ReadOlderFile(const char* fileName, unsigned char* bytes, int size);
// The little-endian 4-byte float at the offset of an older file's bytes.
float OlderFileFloat(const unsigned char* bytes, int offset);
// The counted texts of the older binary files: a length byte, then the characters, in a field of
// fieldWidth bytes (length byte included). A length that claims more than the field holds is cut to the
// field, so a damaged length never reads into the next field; an embedded zero ends the text. With trim,
// blanks and tabs go from both ends. Null gives an empty text.
String CountedStringToString(const unsigned char* counted, int fieldWidth, bool trim);

// Writes every slot of the list as IoSlotList stores them, trailing empty slots included (for tables whose
// files keep a list exactly as it was read).
template <class T>
void WriteSlotListAsIs(Archive& archive, DynPtrArray<T>& list)
{
    int slots = list.count();
    archive.ioCount(slots, 4);
    for (T* element : list) {
        int32_t empty = element ? 0 : 1;
        archive.ioInt(empty);
        if (element)
            archive.ioObject(element);
    }
}

// The stored form of an owning slot list (RecordTable's records, and the lists records keep of their own,
// such as a material's gauges): int32 slot count, then per slot int32 1 for an empty slot or 0 followed
// by the element's object block. Writing drops the trailing empty slots first. Reading replaces the list;
// it checks the count against the bytes left, takes only the flags 0 and 1 and only blocks of class T, and
// a damaged list leaves the list empty, never half-read. Answers 1 when it went through.
template <class T>
int IoSlotList(Archive& archive, DynPtrArray<T>& list)
{
    if (archive.isWriting()) {
        list.trimTrailingNulls();
        WriteSlotListAsIs(archive, list);
        return !archive.failed();
    }
    list.deleteAllObjects();
    int slots = 0;
    archive.ioCount(slots, 4);
    DynPtrArray<T> read;
    for (int i = 0; i < slots && !archive.failed(); ++i) {
        // A flag the part has no bytes for stays -1: the count promised more slots than it holds.
        int32_t empty = -1;
        archive.ioInt(empty);
        if (empty == 1) {
            read.insertAt(nullptr, -1);
        } else if (empty != 0) {
            archive.failDamaged();
        } else if (T* element = archive.readObjectAs<T>()) {
            read.insertAt(element, -1);
        } else {
            archive.failDamaged();
        }
    }
    if (archive.failed()) {
        read.deleteAllObjects();
        return 0;
    }
    list.copyPointers(read);
    read.setSize(0);
    return 1;
}

// The older stored form of a list, in the files of the first file types: a count and that many object
// blocks, without empty-slot flags. Reads such a list into an empty one. A count that promises more blocks
// than the part holds is damage, as is any damaged block; a damaged list leaves the list empty. Answers 1
// when the archive did not fail.
template <class T>
int ReadCountedList(Archive& archive, DynPtrArray<T>& list)
{
    list.deleteAllObjects();
    int count = 0;
    archive.ioCount(count);
    for (int i = 0; i < count && HoldsPromisedElement(archive, 0); ++i)
        list.insertAt(archive.readObjectAs<T>(), -1);
    if (archive.failed()) {
        list.deleteAllObjects();
        return 0;
    }
    return 1;
}

// The 1-based index of the list's first element; 0 when every slot is empty.
template <class T>
int FirstUsedSlot(const DynPtrArray<T>& list)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i))
            return i + 1;
    return 0;
}

// Deletes the element in the 0-based slot and empties the slot, then drops the empty slots at the end. False
// when the slot held none.
template <class T>
bool DeleteSlot(DynPtrArray<T>& list, int at)
{
    T* found = std::as_const(list).at(at);
    if (!found)
        return false;
    delete found;
    list.at(at) = nullptr;
    list.trimTrailingNulls();
    return true;
}

// The 1-based index of the first element whose text field equals the text ignoring case; 0 for an empty
// text or none.
template <class T>
int FindByText(const DynPtrArray<T>& list, String T::*field, const char* text)
{
    if (!text || !*text)
        return 0;
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i) && (list.at(i)->*field).equalsNoCase(text))
            return i + 1;
    return 0;
}

// Stores the element (the list owns it then) in the list's first empty slot, else in one appended; answers
// its 0-based index.
template <class T>
int StoreInFreeSlot(DynPtrArray<T>& list, T* element)
{
    const int at = list.indexOf(nullptr);
    if (at < 0) {
        list.insertAt(element, -1);
        return list.count() - 1;
    }
    list.at(at) = element;
    return at;
}

template <class Record>
class RecordTable : public Persistent {
public:
    explicit RecordTable(const RecordTableInfo& info) : info(info) { nameNoneRecords(); }
    ~RecordTable() override { records.deleteAllObjects(); }
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    const RecordTableInfo& tableInfo() const { return info; }

    // The slot list and the table's own trailing part; tables with more to store override.
    int io(Archive& archive) override
    {
        ioRecords(archive);
        return archive.endBlock();
    }

    // --- look-ups
    const Record& record(int index) const
    {
        if (const Record* found = recordOrNull(index))
            return *found;
        return index == 0 ? noneRecord : missingRecord;
    }
    Record* recordOrNull(int index) const { return index >= 1 ? records.at(index - 1) : nullptr; }
    // The record; without one, null with nullIfAbsent, else the none record that record(index) gives.
    const Record* record(int index, bool nullIfAbsent) const
    {
        if (const Record* found = recordOrNull(index))
            return found;
        return nullIfAbsent ? nullptr : &record(index);
    }
    // The index of the first record; 0 when there is none.
    int firstIndex() const { return FirstUsedSlot(records); }
    // all: the number of slots; otherwise the number of records.
    int count(bool all) const
    {
        if (all)
            return records.count();
        int n = 0;
        for (const Record* r : records)
            n += r ? 1 : 0;
        return n;
    }
    // The 1-based index of the record object; 0 when it is not in the table.
    int indexOf(const Record* record) const { return record ? records.indexOf(record) + 1 : 0; }
    // The first record whose name equals the text ignoring case; 0 for an empty text or none.
    int findByName(const char* text) const { return FindByText(records, &Record::name, text); }
    // The first record that is sameAs the given one in the mode; 0 when none.
    int findSame(const Record& wanted, int mode) const
    {
        for (int i = 0; i < records.count(); ++i)
            if (records.at(i) && records.at(i)->sameAs(&wanted, mode))
                return i + 1;
        return 0;
    }

    // --- changes
    // The first empty slot; when there is none, an empty slot is appended. Answers its index.
    int firstFreeSlot()
    {
        for (int i = 0; i < records.count(); ++i)
            if (!records.at(i))
                return i + 1;
        records.insertAt(nullptr, -1);
        return records.count();
    }
    // Stores the record (the table owns it then) in the first empty slot; answers its index.
    int add(Record* record) { return StoreInFreeSlot(records, record) + 1; }
    // Deletes the record and empties its slot, then drops the empty slots at the end. False when there was
    // no record there.
    bool remove(int index) { return index >= 1 && DeleteSlot(records, index - 1); }
    void clear() { records.deleteAllObjects(); }
    // Replaces every record by a copy of the other table's, slot for slot, empty slots kept.
    void assign(const RecordTable& other)
    {
        if (&other == this)
            return;
        clear();
        for (const Record* r : other.records)
            records.insertAt(r ? r->clone() : nullptr, -1);
    }
    // Deletes its own records and takes over the other table's slots (the records move, nothing is
    // copied); the other is left without slots. Answers the slot count before less the one taken.
    int takeRecords(RecordTable& other)
    {
        int before = records.count();
        records.copyPointers(other.records);
        other.records.setSize(0);
        return before - records.count();
    }
    // Deletes every record merged in from the origin (ignoring case), leaving its slot empty, then drops
    // the empty slots at the end. An empty origin names the shop's own records and deletes nothing.
    // Answers the number deleted.
    int deleteByOrigin(const char* origin) { return DeleteRecordsOfOrigin(records, &Record::origin, origin); }

    // --- origin report and merging
    // Each merged record's origin under the table's heading, then the record and empty-slot counts.
    // Answers the number of entries added.
    int checkReport(DatabaseCheckReport& report) const
    {
        return ReportRecordOrigins(report, records, &Record::origin, info.titleMessage);
    }
    // Passes every used index, in order, through the merger (compaction); answers how many.
    virtual int addAllToMerger(DatabaseMerger& merger) { return PassUsedIndices(records, merger, info.resolve); }
    // The first record matching the source table's record at index for the request's mode (never in
    // mode 2); -1 when the source has no record there.
    virtual int findMatch(const RecordTable& source, int index, const MergeRequest& request) const
    {
        const Record* wanted = source.recordOrNull(index);
        if (!wanted)
            return -1;
        return request.mode == MatchNever ? 0 : findSame(*wanted, request.mode);
    }
    // A copy of the source's record at index in the first empty slot, with the request's origin (a null
    // origin keeps the copy's own), its references then resolved through the merger. Answers its index.
    virtual int addCopy(const RecordTable& source, int index, const MergeRequest& request)
    {
        const Record* wanted = source.recordOrNull(index);
        if (!wanted)
            return 0;
        Record* copy = wanted->clone();
        if (request.origin)
            copy->origin.assign(request.origin);
        int at = add(copy);
        if (request.merger)
            copy->addReferencesToMerger(*request.merger);
        return at;
    }

    // --- the table's file
    // Reads the table's file; a missing file is reported only when asked. Tables with an older file of
    // their own override.
    virtual bool load(int reportMissing) { return loadFile(reportMissing) == TableFileRead; }
    // Writes the table's file under the save rules (WriteTableFile).
    virtual bool save() { return WriteTableFile(*this, filePath().c_str(), info.fileType) != 0; }
    String filePath() const { return path.isEmpty() ? DatabaseFilePath(info.fileName) : path; }

    // Names the two none records (the table's none message); the start-up step runs it again once the
    // dictionary is open in the user's language.
    void nameNoneRecords()
    {
        noneRecord.name = NoneRecordName(false, info.noneMessage);
        missingRecord.name = NoneRecordName(true, info.noneMessage);
    }

protected:
    // The load of a table with an older file of a layout of its own: the table's file when it is there;
    // only when it is missing, the older file's import (import answers the number imported). A damaged
    // file is reported and set aside by the read, never imported over. When nothing was read or imported
    // and showErrors is set, the user is warned with emptyFormat filled with the titleMessage text and
    // the "table is empty" text.
    template <class Import>
    bool loadOrImport(int showErrors, Import import, const char* emptyFormat, int titleMessage)
    {
        TableFileState state = loadFile(0);
        if (state == TableFileRead)
            return true;
        if (state != TableFileMissing)
            return false;
        if (import() > 0)
            return true;
        if (showErrors)
            WarnTableEmpty(emptyFormat, titleMessage);
        return false;
    }
    // The slot list, in the archive's direction; answers 1 when it went through.
    int ioRecords(Archive& archive) { return IoSlotList(archive, records); }
    // Reads the table's file into the table; anything but a whole read leaves it empty.
    TableFileState loadFile(int reportMissing)
    {
        clear();
        path = DatabaseFilePath(info.fileName);
        TableFileState state = ReadTableFile(*this, path.c_str(), info.fileType, info.olderFileTypes,
                                             reportMissing);
        if (state != TableFileRead)
            clear();
        return state;
    }

    const RecordTableInfo& info;
    String path;                     // the full path of the file once loaded
    DynPtrArray<Record> records;     // owned; empty slots keep the indices behind them
    Record noneRecord;               // index 0
    Record missingRecord;            // any index without a record: the name with "*"
};

// The database's member as the table the registration makes; null while the member is not registered with
// that registration (none, or another table in its place).
template <class Table>
Table* RegisteredTable(Database& database, int which, const DatabaseTableType& type)
{
    Persistent* member = database.member(which);
    return member && database.memberType(which) == &type ? static_cast<Table*>(member) : nullptr;
}

// The one registration of a RecordTable: every operation of the database and of its mergers goes to the
// table's own members above.
template <class Table>
const DatabaseTableType& TableTypeFor()
{
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new Table(); };
        t.fileName = Table::Info.fileName;
        t.fileType = Table::Info.fileType;
        t.load = [](Persistent& member, int reportMissing) { return int(static_cast<Table&>(member).load(reportMissing)); };
        t.save = [](Persistent& member) { return int(static_cast<Table&>(member).save()); };
        t.prepare = [](Persistent& member) { static_cast<Table&>(member).nameNoneRecords(); };
        t.reportOrigins = [](Persistent& member, DatabaseCheckReport& report) {
            return static_cast<Table&>(member).checkReport(report);
        };
        t.deleteOrigin = [](Persistent& member, const char* origin) {
            return static_cast<Table&>(member).deleteByOrigin(origin);
        };
        t.findMatch = [](const Persistent& member, const Persistent& source, int index, const MergeRequest& request) {
            return static_cast<const Table&>(member).findMatch(static_cast<const Table&>(source), index, request);
        };
        t.addCopy = [](Persistent& member, const Persistent& source, int index, const MergeRequest& request) {
            return static_cast<Table&>(member).addCopy(static_cast<const Table&>(source), index, request);
        };
        t.passAll = [](Persistent& member, DatabaseMerger& merger) {
            return static_cast<Table&>(member).addAllToMerger(merger);
        };
        t.takeRecords = [](Persistent& member, Persistent& temporary) {
            return static_cast<Table&>(member).takeRecords(static_cast<Table&>(temporary));
        };
        return t;
    }();
    return type;
}
