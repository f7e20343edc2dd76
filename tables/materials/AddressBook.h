#pragma once
// The shop's address book: a numbered list of addresses from which job addresses are taken and to which
// they are added. Addresses are known by their id within the book, not by their place, and the book keeps
// the next id it gives out.

#include "database/Address.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>

class Database;

class AddressBook : public Persistent {
public:
    static constexpr int32_t TypeId = 2210501;
    static constexpr const char* FileName = "address.brx";
    static constexpr int32_t FileType = 1;

    AddressBook() = default;
    ~AddressBook() override { addresses.deleteAllObjects(); }
    AddressBook(const AddressBook&) = delete;
    AddressBook& operator=(const AddressBook&) = delete;

    int32_t typeId() const override { return TypeId; }
    // nextId, the count, then each address as its own block. A read that fails leaves the book empty.
    int io(Archive& archive) override;

    int count() const { return addresses.count(); }
    Address* at(int index) const { return addresses.at(index); }
    // A new address with the next id, at the end.
    Address* add();
    Address* findById(int id) const;
    // The id of the first address of that name, ignoring case; an address of id 0 is passed over. 0: none.
    int findByName(const char* name) const;
    int lowestId() const;
    // The largest id below / the smallest above the given one; 0 when there is none.
    int previousId(int id) const;
    int nextIdAfter(int id) const;
    // The position of the address of that id, -1 when absent.
    int indexOfId(int id) const;
    // Removes (and deletes) the address at the position.
    void removeAt(int index);
    void recomputeNextId();
    void assign(const AddressBook& other);
    bool equals(const AddressBook& other) const;
    bool differs(const AddressBook& other) const { return !equals(other); }
    void clear();

    // address.brx in the database folder. Silent unless interactive; a damaged file leaves the book empty.
    bool load(bool interactive);
    // Refused without the right to change tables; otherwise written whether or not the database is loaded.
    bool save();

    int32_t nextId = 1;
    DynPtrArray<Address> addresses;   // owned, in the order of adding, without empty entries
};

// The database's address book; null until the book's table is registered.
AddressBook* AddressBookOf(Database& database);

// Registers the book's class and the book as a member of every database (the address record is the
// database core's). Part of the start-up.
void RegisterAddressBook();
