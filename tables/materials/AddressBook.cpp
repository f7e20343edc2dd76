/*
 * Keeps a list of addresses with numeric ids, stores it as one database file and offers it to the
 * database as a table type. New addresses take their id from a running counter, which is saved
 * with the list so that numbering goes on after a reload. Id 0 means "no address" in the results
 * of the searches. Loading and saving share one routine for both directions, and a failed load
 * leaves an empty book. The registration at the end has to run before the database can create or
 * find the book.
 */
#include "tables/materials/AddressBook.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "foundation/TypeRegistry.h"

#include <algorithm>
#include <climits>

// The order of the calls is the file layout: counter, count, addresses, end of block. Reading and
// writing both follow it, so a change here makes stored files unreadable.
int AddressBook::io(Archive& archive)
{
    archive.ioInt(nextId);
    int n = addresses.count();
    if (archive.isReading())
        addresses.deleteAllObjects();
    archive.ioCount(n);
    if (archive.isReading()) {
        // The failure check ends the loop early, so a huge count from a damaged file does not keep
        // it running.
        for (int i = 0; i < n && !archive.failed(); ++i) {
            Address* address = archive.readObjectAs<Address>();
            if (!address)
                break;
            addresses.insertAt(address, -1);
        }
        // Never half a book: what a damaged file gave is dropped.
        if (archive.failed() || addresses.count() != n)
            clear();
    } else {
        for (int i = 0; i < n; ++i)
            archive.writeObject(addresses.at(i));
    }
    return archive.endBlock();
}

// The book keeps ownership; the pointer is valid until the address is removed or the book is
// cleared, loaded or assigned.
Address* AddressBook::add()
{
    Address* address = new Address(nextId);
    ++nextId;
    addresses.insertAt(address, -1);
    return address;
}

Address* AddressBook::findById(int id) const
{
    int index = indexOfId(id);
    return index < 0 ? nullptr : addresses.at(index);
}

int AddressBook::indexOfId(int id) const
{
    for (int i = 0; i < addresses.count(); ++i)
        if (addresses.at(i)->id == id)
            return i;
    return -1;
}

// An address with id 0 is skipped, since returning its id could not be told from a miss.
int AddressBook::findByName(const char* name) const
{
    for (int i = 0; i < addresses.count(); ++i) {
        const Address* address = addresses.at(i);
        if (address->id != 0 && address->name.equalsNoCase(name))
            return address->id;
    }
    return 0;
}

int AddressBook::lowestId() const
{
    if (addresses.count() == 0)
        return 0;
    int lowest = INT_MAX;
    for (int i = 0; i < addresses.count(); ++i)
        lowest = std::min(lowest, int(addresses.at(i)->id));
    return lowest;
}

// Finds the largest id below the given one, whatever the order of the list. With ids 5, 2 and 9,
// previousId(9) gives 5 and previousId(2) gives 0 for none. The given id need not exist itself.
int AddressBook::previousId(int id) const
{
    int best = 0;
    for (int i = 0; i < addresses.count(); ++i) {
        int candidate = addresses.at(i)->id;
        if (candidate < id && (best == 0 || candidate > best))
            best = candidate;
    }
    return best;
}

// The mirror of previousId: with ids 5, 2 and 9, the id after 5 is 9, and after 9 comes 0.
int AddressBook::nextIdAfter(int id) const
{
    int best = 0;
    for (int i = 0; i < addresses.count(); ++i) {
        int candidate = addresses.at(i)->id;
        if (candidate > id && (best == 0 || candidate < best))
            best = candidate;
    }
    return best;
}

// The counter stays as it is, so the id of a removed address is not given out again unless
// recomputeNextId is called.
void AddressBook::removeAt(int index)
{
    if (index >= 0 && index < addresses.count())
        addresses.removeAt(index, true);
}

// Ids 3 and 7 give 8, and an empty book gives 1. The counter can also go down: once 7 is removed,
// the next one is 4.
void AddressBook::recomputeNextId()
{
    int highest = 0;
    for (int i = 0; i < addresses.count(); ++i)
        highest = std::max(highest, int(addresses.at(i)->id));
    nextId = highest + 1;
}

void AddressBook::assign(const AddressBook& other)
{
    // Without this check, assigning a book to itself would clear the source before it is copied.
    if (&other == this)
        return;
    clear();
    for (int i = 0; i < other.addresses.count(); ++i)
        addresses.insertAt(other.addresses.at(i)->clone(), -1);
    // Has to come after clear(), which sets the counter back to 1.
    nextId = other.nextId;
}

// Compares position by position, so the same addresses in another order count as different. The
// counter is not compared.
bool AddressBook::equals(const AddressBook& other) const
{
    if (addresses.count() != other.addresses.count())
        return false;
    for (int i = 0; i < addresses.count(); ++i)
        if (!addresses.at(i)->equals(*other.addresses.at(i)))
            return false;
    return true;
}

void AddressBook::clear()
{
    addresses.deleteAllObjects();
    nextId = 1;
}

bool AddressBook::load(bool interactive)
{
    String path = DatabaseFilePath(FileName);
    // Interactive: every error but a file that simply ends is told by the archive itself.
    Archive archive(path.c_str(), ArchiveRead, FileType, interactive ? ArchiveEndOfFile : ArchiveIgnoreAll);
    if (!archive.failed())
        archive.ioObject(this);
    // Catches a file that could not be opened as well as one that failed while being read.
    if (archive.failed()) {
        clear();
        return false;
    }
    return true;
}

bool AddressBook::save()
{
    // Checked before the archive is opened for writing, so a user without the right leaves the
    // stored file untouched.
    if (!UserHasRights(RightChangeTables))
        return false;
    String path = DatabaseFilePath(FileName);
    Archive archive(path.c_str(), ArchiveWrite, FileType, 0);
    if (archive.failed())
        return false;
    archive.ioObject(this);
    // The result comes from close(), because a write error may show only when the last data goes
    // out.
    return archive.close() == 1;
}

// ------------------------------------------------------------------------------------------------
// Registration

namespace {

// Built once, at the first call, and the same object from then on. Its address serves as the
// identity of the type, which AddressBookOf compares.
const DatabaseTableType& AddressBookType()
{
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new AddressBook(); };
        t.fileName = AddressBook::FileName;
        t.fileType = AddressBook::FileType;
        t.load = [](Persistent& member, int reportMissing) {
            return int(static_cast<AddressBook&>(member).load(reportMissing != 0));
        };
        t.save = [](Persistent& member) { return int(static_cast<AddressBook&>(member).save()); };
        return t;
    }();
    return type;
}

} // namespace

AddressBook* AddressBookOf(Database& database)
{
    Persistent* member = database.member(MemberAddressBook);
    // The cast is made only when the slot was registered with this very type; an empty slot or
    // another type gives null.
    return member && database.memberType(MemberAddressBook) == &AddressBookType() ? static_cast<AddressBook*>(member)
                                                                                  : nullptr;
}

void RegisterAddressBook()
{
    RegisterType<AddressBook>(AddressBook::TypeId);
    RegisterDatabaseTable(MemberAddressBook, &AddressBookType());
}
