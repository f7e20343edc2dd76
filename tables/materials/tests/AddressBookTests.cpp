// The address book: its file against bytes built by hand (read, written again and compared by cmp), the
// older fields folded in on reading, a damaged file that leaves no half-read book, the id walks and the
// name search, and the save that asks only for the right to change tables.

#include "tables/materials/tests/MaterialTestKit.h"

#include "database/DatabaseHooks.h"
#include "tables/materials/AddressBook.h"

#include <string>
#include <vector>

namespace {

using archivetest::AsString;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using testkit::ReadBytes;
using testkit::WriteBytes;

// The fields that vary between cases; the rest get fixed texts in AddressBookBlock. The defaults
// leave the older fields empty or zero, which is the form the book writes, so an address built
// from an id and a name alone comes back byte for byte.
struct AddressBookFields {
    int32_t id;
    const char* name;
    const char* olderPrefix5 = "";
    const char* text5 = "";
    const char* olderPrefix6 = "";
    const char* text6 = "";
    int32_t olderNumber10 = 0;
    const char* text10 = "";
    double value = 0;
};

// The twenty items in their stored order, as one part.
Bytes AddressBookBlock(const AddressBookFields& f)
{
    // The filler texts differ from one another. A reader and writer that swapped two fields alike
    // would still give back the same bytes, but a check by field name, such as the one on text13,
    // would then see the wrong text.
    Bytes data;
    data.i32(f.id).str(f.name).str("Unit 4\r\nMill Lane").str("t1").str("t2").str("t3").str("t4");
    data.str(f.olderPrefix5).str(f.text5).str(f.olderPrefix6).str(f.text6).str("t7").str("t8").str("t9");
    data.i32(f.olderNumber10).str(f.text10).str("t11").f64(f.value).str("t12").str("t13");
    return Block(Address::TypeId, {data});
}

// The count is taken from the list and so agrees with the blocks that follow it. The next id is
// stored as given, without a look at the ids, so a caller has to pass a fitting one: 8 when the
// highest id is 7.
Bytes AddressBookFile(int32_t nextId, std::initializer_list<Bytes> addresses)
{
    Bytes data;
    data.i32(nextId).i32(int32_t(addresses.size()));
    for (const Bytes& address : addresses)
        data.add(address);
    return Header(AddressBook::FileType).add(Block(AddressBook::TypeId, {data}));
}

class AddressBookTest : public materialtest::RegisteredTableTest<RegisterAddressBook> {
protected:
    // Reads what is on the disk now. Where there is no file the text is "<missing>", which the
    // save test uses to show that nothing was written.
    std::string file() const { return ReadBytes(path(AddressBook::FileName).c_str()); }
    void put(const Bytes& bytes) { WriteBytes(path(AddressBook::FileName).c_str(), AsString(bytes)); }
    // Reads the bytes, writes the book again and leaves both in the golden folder for cmp.
    void readAndWriteAgain(const char* name, const Bytes& stored, const Bytes& expected, AddressBook& book)
    {
        // Load and save use the same path, so after the save the file holds the book's own output
        // and no longer the bytes put there. The two golden files are written before the
        // comparison, so they can be looked at when it fails.
        put(stored);
        EXPECT_TRUE(book.load(false)) << name;
        EXPECT_TRUE(book.save()) << name;
        WriteBytes(materialtest::GoldenPath(name, ".golden").c_str(), AsString(expected));
        WriteBytes(materialtest::GoldenPath(name, ".rewritten").c_str(), file());
        EXPECT_EQ(file(), AsString(expected)) << name;
    }
};

// Replaces the book's content with addresses of the given ids, in the given order, and answers the
// same book so that calls can be chained.
AddressBook& FillAddressBook(AddressBook& book, std::initializer_list<int> ids)
{
    book.clear();
    for (int id : ids) {
        Address* address = book.add();
        address->id = id;
    }
    // add() hands out ids of its own, which the loop overwrites, so the next id has to be worked
    // out again: 3, 7, 5 gives 8, and no addresses give 1.
    book.recomputeNextId();
    return book;
}

} // namespace

TEST_F(AddressBookTest, HandBuiltFileReadsAndWritesTheSameBytes)
{
    // The ids are out of order on purpose of the check below: position 2 must still hold id 5
    // after the load, so the stored order counts and nothing is sorted.
    Bytes golden = AddressBookFile(8, {AddressBookBlock({3, "Acme Ducts"}), AddressBookBlock({7, "Bolton HVAC"}),
                                       AddressBookBlock({5, "Carr & Sons", "", "01234 567", "", "", 0, "42", 2.5})});
    AddressBook book;
    readAndWriteAgain("address", golden, golden, book);
    ASSERT_EQ(book.count(), 3);
    EXPECT_EQ(book.nextId, 8);
    EXPECT_EQ(book.at(2)->id, 5);
    EXPECT_STREQ(book.at(1)->name.c_str(), "Bolton HVAC");
    EXPECT_STREQ(book.at(0)->postalAddress.c_str(), "Unit 4\r\nMill Lane");
    EXPECT_STREQ(book.at(2)->text13.c_str(), "t13");
    EXPECT_DOUBLE_EQ(book.at(2)->value, 2.5);

    // The older split fields are folded in and written back empty.
    Bytes older = AddressBookFile(8, {AddressBookBlock({3, "Acme Ducts", "01234", "567", "", "", 42, "", 0}),
                                      AddressBookBlock({7, "Bolton HVAC", "", "", "AB", "12", 42, "kept", 0})});
    // In the first address "01234" and "567" join with a space, and the number 42 becomes the text
    // "42" because text10 is empty. In the second "AB" and "12" become "AB 12", while text10 keeps
    // "kept" and the number is dropped. The older fields end up as "" and 0, so a second reading
    // has nothing left to fold.
    Bytes converted = AddressBookFile(8, {AddressBookBlock({3, "Acme Ducts", "", "01234 567", "", "", 0, "42", 0}),
                                          AddressBookBlock({7, "Bolton HVAC", "", "", "", "AB 12", 0, "kept", 0})});
    readAndWriteAgain("address-older", older, converted, book);
    EXPECT_STREQ(book.at(0)->text5.c_str(), "01234 567");
    EXPECT_STREQ(book.at(0)->text10.c_str(), "42");
    EXPECT_STREQ(book.at(1)->text6.c_str(), "AB 12");
    EXPECT_STREQ(book.at(1)->text10.c_str(), "kept") << "a text10 of its own wins over the older number";
}

TEST_F(AddressBookTest, DamagedOrMissingFileLeavesAnEmptyBook)
{
    AddressBook book;
    // The book starts with two addresses, so the count of 0 below shows that a failed load clears
    // what was there and does not just leave it alone.
    FillAddressBook(book, {1, 2});
    EXPECT_FALSE(book.load(false)) << "no file";
    EXPECT_EQ(book.count(), 0);
    EXPECT_EQ(book.nextId, 1);

    // A count beyond the bytes left, and a file cut inside its second address: never half a book.
    Bytes twoClaimed = Header(1).add(Block(AddressBook::TypeId, {Bytes().i32(9).i32(1000)}));
    Bytes whole = AddressBookFile(9, {AddressBookBlock({3, "A"}), AddressBookBlock({4, "B"})});
    Bytes cut;
    // The cut leaves the first address whole. A reader that kept what it had read so far would end
    // with a count of 1 here.
    cut.raw(whole.v.data(), whole.size() - 30);
    for (const Bytes* damaged : {&twoClaimed, &cut}) {
        put(*damaged);
        // Filled again for each damaged file; otherwise the second round could pass on the
        // emptiness left by the first.
        FillAddressBook(book, {1});
        EXPECT_FALSE(book.load(false));
        EXPECT_EQ(book.count(), 0);
        EXPECT_EQ(book.nextId, 1);
    }
    EXPECT_TRUE(messages.shown().empty()) << "a load that is not interactive is silent";
}

TEST_F(AddressBookTest, IdWalksAndNameSearch)
{
    AddressBook book;
    EXPECT_EQ(book.lowestId(), 0);
    FillAddressBook(book, {3, 7, 5});
    struct Case {
        int got, expected;
        const char* what;
    };
    // The walks go by id and not by position: 5 stands last in the book, yet the id after it is 7,
    // which stands before it. An answer of 0 means there is no such address.
    const Case cases[] = {
        {book.lowestId(), 3, "lowest"},       {book.previousId(5), 3, "before 5"},
        {book.nextIdAfter(5), 7, "after 5"},  {book.nextIdAfter(7), 0, "after the last"},
        {book.previousId(3), 0, "before the first"}, {book.nextId, 8, "recomputed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    book.at(0)->name.assign("Acme Ducts");
    book.at(1)->name.assign("Bolton");
    book.at(2)->name.assign("bolton");
    EXPECT_EQ(book.findByName("ACME ducts"), 3);
    // Ids 7 and 5 both match here. The answer is 7 because its address stands first, although 5 is
    // the lower id.
    EXPECT_EQ(book.findByName("BOLTON"), 7) << "the first in book order";
    EXPECT_EQ(book.findByName("Carr"), 0);
    book.at(1)->id = 0;
    EXPECT_EQ(book.findByName("bolton"), 5) << "an address of id 0 is passed over";
    // The id is put back because the later recomputation counts on 7 being the highest; with 0
    // left here it would give 6 instead of 8.
    book.at(1)->id = 7;

    Address* added = book.add();
    EXPECT_EQ(added->id, 8);
    EXPECT_EQ(book.nextId, 9);
    book.removeAt(book.indexOfId(8));
    book.recomputeNextId();
    EXPECT_EQ(book.nextId, 8);
    FillAddressBook(book, {});
    EXPECT_EQ(book.nextId, 1);
}

// Each change to the copy is undone before the next one, so every comparison has a single cause.
// The two values tried put the tolerance somewhere between 0.0005 and 0.002.
TEST_F(AddressBookTest, CopiesCompareByEveryFieldAndValuesWithinATolerance)
{
    AddressBook book;
    FillAddressBook(book, {3, 7});
    book.at(0)->value = 1.0;
    AddressBook copy;
    copy.assign(book);
    EXPECT_EQ(copy.nextId, 8);
    EXPECT_TRUE(copy.equals(book));
    copy.at(0)->value = 1.0005;
    EXPECT_FALSE(copy.differs(book)) << "0.0005 apart";
    copy.at(0)->value = 1.002;
    EXPECT_TRUE(copy.differs(book)) << "0.002 apart";
    copy.at(0)->value = 1.0;
    copy.at(1)->text12.assign("x");
    EXPECT_TRUE(copy.differs(book));
    copy.at(1)->text12.assign("");
    copy.add();
    EXPECT_TRUE(copy.differs(book)) << "one address more";
}

TEST_F(AddressBookTest, SaveNeedsTheRightButNotALoadedDatabase)
{
    AddressBook* book = AddressBookOf(*db);
    ASSERT_NE(book, nullptr);
    FillAddressBook(*book, {1}).at(0)->name.assign("Acme");
    // Refuses a request whose mask includes the right to change tables and grants the others, so
    // the failed save can be put down to that one right.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_FALSE(book->save());
    EXPECT_EQ(file(), "<missing>");
    TheDatabaseHooks().hasRights = nullptr;
    db->loaded = 0;
    EXPECT_TRUE(book->save());
    // Emptied in memory after the save, so the address found after loadAll can only have come from
    // the file. The book is then fetched from the database again instead of through the earlier
    // pointer.
    book->clear();
    db->loadAll(0);
    ASSERT_EQ(AddressBookOf(*db)->count(), 1);
    EXPECT_STREQ(AddressBookOf(*db)->at(0)->name.c_str(), "Acme");
}
