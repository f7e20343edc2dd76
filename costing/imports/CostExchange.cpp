/*
 * Carries time, supplier and specification tables between installations as files, and copies
 * picked records from one table into another with name clashes settled by a callback. A
 * specification file also brings the database records its specifications refer to; reading keeps
 * these apart in PendingRecords until merge or mergeAll points the references into the database.
 * In between, HeldSpecEdit allows editing against a scratch copy of the database, which it makes
 * the current one for its lifetime.
 */
#include "costing/imports/CostExchange.h"

#include "costing/imports/ClashWarning.h"
#include "foundation/Archive.h"
#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTransfer.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <memory>
#include <type_traits>

#include <windows.h>

namespace {

enum : int { TextClashCaption = 290, TextClashThere = 4572, TextClashQuestion = 4573 };

// The table as the file's one object.
template <class Table> bool TableIo(Archive& archive, Table& table)
{
    return archive.ioObject(&table) && !archive.failed();
}

// The specification table followed by the records it names (written; reading keeps them apart).
bool SpecsIo(Archive& archive, SpecTable& table)
{
    return TransferWithRecords(
               archive, [&](Archive& a) { return a.ioObject(&table) ? 1 : 0; },
               [&](DatabaseMerger& merger) { table.remapAll(merger); }) != 0;
}

template <class Table> bool WriteTable(const char* path, Table& table, int fileType, bool (*io)(Archive&, Table&))
{
    Archive archive(path, ArchiveWrite, fileType);
    if (archive.failed())
        return false;
    const bool written = io(archive, table);
    // The archive is closed whether or not the writing worked, and a failing close makes the whole
    // write fail.
    return archive.close() != 0 && written;
}

template <class Table, class Io> bool ReadTable(const char* path, Table& table, int fileType, const Io& io)
{
    // Cleared before anything is checked, so every failure leaves the caller with an empty table
    // and not with its old records.
    table.clear();
    if (!path || !FileExists(path))
        return false;
    Archive archive(path, ArchiveRead, fileType);
    if (archive.failed())
        return false;
    // The file is read into a table of its own and handed over only when complete, so a file that
    // breaks off half way leaves no partial records behind.
    Table read;
    if (!io(archive, read) || archive.failed())
        return false;
    table.takeRecords(read);
    return true;
}

// What one clash comes to.
enum class Settle { Append, Rename, Replace, Skip, Stop };

Settle Decide(const ClashAsker& ask, const String& name, int& previous)
{
    const int answer = ask(name, previous);
    // Has to be tested first: ClashCancelled is 0x4001 and so contains the bit of the first
    // choice, and a cancel would otherwise pass for a skip.
    if (answer == ClashCancelled)
        return Settle::Stop;
    // Kept for the next clash, whose question then opens with the choice made here.
    previous = answer & (ClashChoice1 | ClashChoice2 | ClashChoice3);
    if (answer & ClashExtraUsed)
        return Settle::Skip;
    if (answer & ClashChoice2)
        return Settle::Rename;
    if (answer & ClashChoice3)
        return Settle::Replace;
    return Settle::Skip;
}

// A copy into its target under the name field: appended, renamed, put in the clashing one's place, or
// dropped, as the clash (if any) is answered. False when the answer stops the take-over.
template <class Copy, class Find, class Add, class Remove>
bool Place(std::unique_ptr<Copy> copy, String Copy::*name, const ClashAsker& ask, int& previous, Find find, Add add,
           Remove remove)
{
    String& copyName = (*copy).*name;
    // The finders return 0 for a name that is not there, so any other value is the position of the
    // clashing record.
    const int clash = find(copyName);
    const Settle settle = clash ? Decide(ask, copyName, previous) : Settle::Append;
    switch (settle) {
    case Settle::Stop: return false;
    case Settle::Rename:
        // The new name is written into the copy itself through the reference, and the case then
        // falls through to be added like a record without a clash.
        copyName = FreeExchangeName(copyName, [&](const String& n) { return find(n) != 0; });
        [[fallthrough]];
    case Settle::Append: add(copy.release()); break;
    case Settle::Replace:
        // The old record goes before the new one is added, so the two never stand in the target
        // under the same name.
        remove(clash);
        // The freed slot is the first empty one unless an earlier slot was empty already.
        add(copy.release());
        break;
    // A skipped copy is still owned by the unique_ptr, which deletes it on return.
    default: break;
    }
    return true;
}

// Copies of the named records of one table into another, the clashes of their names settled one by one.
template <class Table, class Prepare>
TakeOverResult TakeOverRecords(const Table& source, const std::vector<int>& indices, Table& target, const ClashAsker& ask,
                               const Prepare& prepare)
{
    using Record = std::remove_const_t<std::remove_pointer_t<decltype(source.recordOrNull(1))>>;
    TakeOverResult result;
    int previous = ClashChoice2;
    for (int index : indices) {
        const Record* record = source.recordOrNull(index);
        // An index without a record is passed over and not counted. Those counted include skipped
        // records and the one at which the user cancelled.
        if (!record)
            continue;
        ++result.checked;
        if (!Place(std::unique_ptr<Record>(record->clone()), &Record::name, ask, previous,
                   [&](const String& n) { return target.findByName(n.c_str()); },
                   [&](Record* copy) {
                       // Runs only once the clash is settled in favour of adding, so nothing is
                       // prepared for a skipped record. An empty function is allowed and means
                       // there is nothing to do.
                       if (prepare)
                           prepare(*copy);
                       target.add(copy);
                   },
                   [&](int at) { target.remove(at); })) {
            // Records placed before the cancel stay in the target; nothing is rolled back.
            result.cancelled = true;
            break;
        }
    }
    return result;
}

}  // namespace

bool WriteExchangeFile(const char* path, TimeTable& table)
{
    return WriteTable(path, table, ExchangeTimesFileType, TableIo<TimeTable>);
}

bool WriteExchangeFile(const char* path, SupplierTable& table)
{
    return WriteTable(path, table, ExchangeSuppliersFileType, TableIo<SupplierTable>);
}

bool WriteExchangeFile(const char* path, SpecTable& table)
{
    return WriteTable(path, table, ExchangeSpecsFileType, SpecsIo);
}

bool ReadExchangeFile(const char* path, TimeTable& table)
{
    return ReadTable(path, table, ExchangeTimesFileType, TableIo<TimeTable>);
}

bool ReadExchangeFile(const char* path, SupplierTable& table)
{
    return ReadTable(path, table, ExchangeSuppliersFileType, TableIo<SupplierTable>);
}

bool ReadExchangeFile(const char* path, SpecTable& table)
{
    // The held records live only for this call, so they are all merged into the database before it
    // returns.
    PendingRecords records;
    if (!ReadExchangeFile(path, table, records))
        return false;
    records.mergeAll(table);
    return true;
}

// Defined here, where Database and DatabaseMerger are complete types, as deleting them through
// unique_ptr requires.
PendingRecords::PendingRecords() = default;
PendingRecords::~PendingRecords() = default;

// Merges for a single specification. The signature fits the beforeAdd of TakeOverSpecifications,
// which calls it just for the specifications really added.
void PendingRecords::merge(ParameterSet& specification)
{
    if (!pending())
        return;
    specification.remapReferences(*merger);
    merger->targetDatabase().convertInlineCosts();
}

void PendingRecords::mergeAll(SpecTable& table)
{
    if (!pending())
        return;
    table.remapAll(*merger);
    merger->targetDatabase().convertInlineCosts();
    mergedAll = true;
}

bool ReadExchangeFile(const char* path, SpecTable& table, PendingRecords& records)
{
    // The merger was built on the held database, so it is dropped before it.
    records.merger.reset();
    records.records.reset();
    records.mergedAll = false;
    return ReadTable(path, table, ExchangeSpecsFileType, [&records](Archive& archive, SpecTable& read) {
        if (!archive.ioObject(&read) || archive.failed())
            return false;
        String origin = FileNamePart(archive.fileName().c_str(), false);
        CutExtension(origin);
        auto held = std::make_unique<Database>();
        // The target is the database that is current at the time of reading; the file's name
        // without its extension goes along as the origin.
        auto merger =
            std::make_unique<DatabaseMerger>(*held, GetDatabase(), origin.c_str(), DatabaseMerger::CurrentMatchMode);
        // A file written before it carried records names the database's own records already.
        const bool carried = merger->readSource(archive);
        if (archive.failed())
            return false;
        // The holder is filled only when the file carried records and was read without failure;
        // otherwise it stays as emptied above and the two local objects are deleted.
        if (carried) {
            records.origin = origin;
            records.records = std::move(held);
            records.merger = std::move(merger);
        }
        return true;
    });
}

namespace {

// The edited copy: whatever the editor saves of it stays in memory.
class HeldSpecTable : public SpecTable {
public:
    bool save() override { return true; }
};

}  // namespace

// Copies by writing the database to a temporary file and reading that into a new one. Returns null
// when any step fails, so the caller has to test for it.
std::unique_ptr<Database> CopyOfDatabase(Database& database)
{
    char folder[MAX_PATH + 1] = {}, path[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(sizeof folder, folder);
    // With 0 as its number, GetTempFileNameA also creates the file, which is why it is deleted
    // below on success and failure alike. A length above MAX_PATH means that the folder did not
    // fit the buffer.
    if (n == 0 || n > MAX_PATH || !GetTempFileNameA(folder, "brx", 0, path))
        return nullptr;
    bool written = false;
    {
        // The inner block ends the writing archive before the same file is opened for reading.
        Archive out(path, ArchiveWrite, 0);
        written = !out.failed() && out.ioObject(&database) && out.close() != 0;
    }
    std::unique_ptr<Database> copy;
    if (written) {
        Archive in(path, ArchiveRead, 0);
        auto read = std::make_unique<Database>();
        if (!in.failed() && in.ioObject(read.get()) && !in.failed())
            copy = std::move(read);
    }
    DeleteFileA(path);
    return copy;
}

HeldSpecEdit::HeldSpecEdit(SpecTable& table, PendingRecords& records)
    : table(table), records(records), scratch(CopyOfDatabase(GetDatabase()))
{
    // Without a scratch database there is no copy either, and both finish and the destructor then
    // do nothing.
    if (!scratch)
        return;
    copy = std::make_unique<HeldSpecTable>();
    copy->assign(table);
    if (records.pending()) {
        // A second merger, with the origin and mode of the pending one, brings the file's records
        // into the scratch database. The pending merger is not used up and the real database gets
        // nothing from the edit.
        merger = std::make_unique<DatabaseMerger>(*records.records, *scratch, records.origin.c_str(),
                                                  records.merger->mode());
        copy->remapAll(*merger);
        scratch->convertInlineCosts();
    }
    // The earlier override is remembered, and not just cleared at the end, so an edit begun under
    // another override gives that one back.
    previous = CurrentDatabaseOverride();
    SetCurrentDatabase(scratch.get());
}

HeldSpecEdit::~HeldSpecEdit()
{
    // This runs before the members are destroyed, so the current database never points to a
    // deleted scratch copy. Without a call to finish the edits are simply dropped.
    if (scratch)
        SetCurrentDatabase(previous);
}

void HeldSpecEdit::finish()
{
    if (!copy)
        return;
    // A record the editor chose that the file did not bring goes back with the file's, as a copy.
    if (merger) {
        // The copy's references point into the scratch database at this stage. Reversed, the
        // merger leads them back to the records held from the file, so the table can still be
        // merged later like one that was never edited.
        merger->reverse();
        copy->remapAll(*merger);
    }
    table.assign(*copy);
}

String FreeExchangeName(const String& name, const std::function<bool(const String&)>& taken)
{
    if (!taken(name))
        return name;
    String candidate;
    // Numbering starts at 2, the unnumbered name counting as the first: with "Duct" and "Duct #2"
    // taken the result is "Duct #3".
    for (int i = 2; i <= 999; ++i) {
        candidate.format("%s #%i", name.c_str(), i);
        if (!taken(candidate))
            return candidate;
    }
    return candidate;
}

ClashAsker ClashWarningAsker(Window* owner)
{
    // The owner is captured as a plain pointer, so the window must outlive the returned function.
    return [owner](const String& name, int preselected) {
        Dictionary& dictionary = TheDictionary();
        String text;
        text.format("\"%s\"\n\n%s. %s", name.c_str(), dictionary.text(TextClashThere), dictionary.text(TextClashQuestion));
        return ShowClashWarning(owner, text.c_str(), dictionary.text(TextClashCaption), preselected,
                                ClashChoice1 | ClashChoice2 | ClashChoice3 | ClashOfferCancel | ClashOfferExtra,
                                0x30);
    };
}

TakeOverResult TakeOverTimeRecords(const TimeTable& source, const std::vector<int>& indices, TimeTable& target,
                                   const ClashAsker& ask)
{
    // The empty function stands for no preparation; time records are added just as they were
    // cloned.
    return TakeOverRecords(source, indices, target, ask, std::function<void(TimeRecord&)>());
}

TakeOverResult TakeOverSpecifications(const SpecTable& source, const std::vector<int>& indices, SpecTable& target,
                                      const ClashAsker& ask, const std::function<void(ParameterSet&)>& beforeAdd)
{
    return TakeOverRecords(source, indices, target, ask, beforeAdd);
}

TakeOverResult TakeOverSupplierItems(const SupplierTable& source, const std::vector<std::pair<int, int>>& items,
                                     SupplierTable& target, const ClashAsker& ask)
{
    TakeOverResult result;
    int previous = ClashChoice2;
    // Each pair names a supplier and an item within it. Clashes are looked for by item code and
    // only within the target supplier of the same name, so equal codes at different suppliers do
    // not clash.
    for (const auto& [supplierIndex, itemIndex] : items) {
        const Supplier* supplier = source.recordOrNull(supplierIndex);
        const SupplierItem* item = supplier ? supplier->itemOrNull(itemIndex) : nullptr;
        if (!item)
            continue;
        ++result.checked;
        Supplier* into = nullptr;
        // Looked up again for every item, so the second item of a supplier created in this loop
        // finds that supplier and does not create another.
        if (const int found = target.findByName(supplier->name.c_str()))
            into = target.recordOrNull(found);
        if (!into) {
            // A supplier missing from the target is created with its name and percentage alone; of
            // its items, only the picked ones follow.
            into = new Supplier(supplier->name.c_str());
            into->percentage = supplier->percentage;
            target.add(into);
        }
        if (!Place(std::unique_ptr<SupplierItem>(item->clone()), &SupplierItem::code, ask, previous,
                   [&](const String& n) { return into->findItem(n.c_str()); },
                   [&](SupplierItem* copy) { into->addItem(copy); }, [&](int at) { into->removeItem(at); })) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}
