// The service options record: Service.BRX against bytes built from its layout by a script of its own, the
// numbering and comparison of service records, the built-in names, the damaged file that is set aside, and
// the terminal lists' text files.

#include "costing/ServiceOptions.h"

#include "database/DatabaseCheckReport.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTableType.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <string>
#include <vector>

namespace {

using archivetest::Bytes;
using archivetest::Header;

// Gives each test a database folder and a database marked as loaded. Files written through
// writeFile land in the folder that load and save use, also for a second Database made inside a
// test; the merge tests rely on this to load a job from the file while the shop is filled in
// memory.
class ServiceOptionsTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        // A static local is initialised once per process, so the types are registered a single
        // time however many tests run, including those of the fixture derived from this one.
        static bool registered = [] {
            RegisterNumberedEntries();
            RegisterServiceOptions();
            return true;
        }();
        (void)registered;
        // save refuses to write while loaded is 0, so the tests that save depend on this line.
        db->loaded = 1;
    }
    // Looked up from db at each call, so it follows db when a test replaces the database; a
    // reference kept from an earlier call does not.
    ServiceOptions& options() { return *ServiceOptionsOf(*db); }
    static std::string Golden()
    {
        return dbtest::ReadBytes((std::string(BINARY_DIR) + "/costing/service/Service.golden").c_str());
    }
    void writeFile(const char* name, const std::string& bytes) { dbtest::WriteBytes(path(name).c_str(), bytes); }
    std::string fileBytes(const char* name) { return dbtest::ReadBytes(path(name).c_str()); }
};

TEST_F(ServiceOptionsTest, TheStoredFileReadsAndWritesBackByteForByte)
{
    const std::string golden = Golden();
    ASSERT_FALSE(golden.empty()) << "the script's file is missing";
    writeFile(ServiceOptions::FileName, golden);
    ServiceOptions& o = options();
    ASSERT_TRUE(o.load());

    EXPECT_EQ(o.lists[0].count(), 2);
    EXPECT_STREQ(o.lists[0].byNumber(3).linkedFile.c_str(), "pipes.txt");
    EXPECT_EQ(o.lists[0].setting, 5);
    EXPECT_STREQ(o.lists[1].byNumber(100).name.c_str(), "Louvres");
    EXPECT_EQ(o.lists[2].byNumber(10).value, 17);
    ASSERT_EQ(o.records.count(), 2);
    const ServiceRecord& supply = o.records.records[0];
    EXPECT_STREQ(supply.text.c_str(), "Level 1");
    ASSERT_EQ(supply.lines.size(), 2u);
    EXPECT_EQ(supply.lines[1].code, 100);
    EXPECT_EQ(supply.lines[0].value, 12);
    EXPECT_STREQ(o.records.recordByNumber(4)->origin.c_str(), "JOB7");
    EXPECT_EQ(o.order.kinds, (std::vector<int32_t>{3, 0, 5}));
    EXPECT_STREQ(o.order.text.c_str(), "By zone");

    // With the stored file gone, the bytes compared below can only come from this save.
    DeleteFileA(path(ServiceOptions::FileName).c_str());
    ASSERT_TRUE(o.save());
    EXPECT_EQ(fileBytes(ServiceOptions::FileName), golden);
}

TEST_F(ServiceOptionsTest, BuiltInEntriesFollowTheDictionaryWhateverTheFileSays)
{
    // clear does not leave the record empty: it puts the built-in entries back, 6 in the second
    // list and 11 in the third, while the first list has none.
    ServiceOptions& o = options();
    o.clear();
    EXPECT_EQ(o.lists[1].count(), 6);
    EXPECT_EQ(o.lists[2].count(), 11);
    EXPECT_EQ(o.lists[0].count(), 0);
    o.lists[1].entryPointer(o.lists[1].indexOfNumber(2))->name = "Renamed";
    ASSERT_TRUE(o.save());
    // Clearing the list itself, unlike clearing the whole record, drops the built-in entries too.
    // The name found after the load therefore comes from loading, and it is the dictionary's text,
    // not the "Renamed" that was saved.
    o.lists[1].clear();
    ASSERT_TRUE(o.load());
    EXPECT_STREQ(o.lists[1].byNumber(2).name.c_str(), TheDictionary().text(4777));
}

// The next number depends only on the records now in the list. With 0, 1 and 2, removing 1 leaves
// 2 as the greatest and gives 3; removing that 3 leaves 2 again and gives 3 once more.
TEST_F(ServiceOptionsTest, NewRecordNumbersGoAboveTheGreatest)
{
    ServiceRecordList list;
    EXPECT_EQ(list.addNew(), 0) << "an empty list starts at 0";
    EXPECT_EQ(list.addNew(), 1);
    EXPECT_EQ(list.addNew(), 2);
    EXPECT_STREQ(list.records[2].name.c_str(), TheDictionary().text(136));
    ASSERT_TRUE(list.removeNumber(1));
    EXPECT_EQ(list.addNew(), 3) << "a freed number below the greatest is not reused";
    ASSERT_TRUE(list.removeNumber(3));
    EXPECT_EQ(list.addNew(), 3) << "the freed greatest is";
    EXPECT_FALSE(list.removeNumber(42));
}

TEST_F(ServiceOptionsTest, RecordsAndLinesCompareByTheirMode)
{
    ServiceRecord a(1, "Supply"), b(2, "Supply");
    a.text = "one";
    b.text = "two";
    // Mode 0 compares the names alone and mode 1 adds the texts and the lines. The records'
    // numbers, 1 and 2 here, play no part in either.
    EXPECT_TRUE(a.equals(&b, 0));
    EXPECT_FALSE(a.equals(&b, 1));
    EXPECT_FALSE(a.equals(nullptr, 0));
    b.text = "one";
    EXPECT_TRUE(a.equals(&b, 1));

    ServiceLine x, y;
    x.code = 1;
    y.code = 100;
    EXPECT_TRUE(x.equals(y)) << "the code is not compared";
    // A new line has value 7, so 8 is enough to make the two lines differ, and with them the
    // records in mode 1.
    y.value = 8;
    EXPECT_FALSE(x.equals(y));
    a.lines = {x};
    b.lines = {y};
    EXPECT_FALSE(a.equals(&b, 1));
    EXPECT_TRUE(a.equals(&b, 0));

    ServiceRecordList list;
    list.records = {ServiceRecord(5, "Other"), b};
    // The answer is the number of the matching record, 2, not its index, 1. In mode 1 nothing
    // matches, because the lines still differ in value.
    EXPECT_EQ(list.findEqual(a, 0), 2);
    EXPECT_EQ(list.findEqual(a, 1), -1);
    EXPECT_EQ(a.addBlankLine(-1), 1) << "no line has code -1: a new default line";
    EXPECT_EQ(a.lines[1].value, 7);
    EXPECT_EQ(a.addBlankLine(1), 0);
}

TEST_F(ServiceOptionsTest, OriginsAreRemovedIgnoringCase)
{
    ServiceRecordList list;
    list.records = {ServiceRecord(0, "Here"), ServiceRecord(1, "Merged"), ServiceRecord(2, "Other")};
    list.records[1].origin = "Job7";
    list.records[2].origin = "JOB8";
    EXPECT_EQ(list.removeByOrigin("JOB7"), 1);
    // An empty origin matches nothing, unlike the empty path in the numbered list's
    // removeByLinkedFile, which takes the entries without a link. Otherwise one call with an empty
    // name would remove the shop's own records.
    EXPECT_EQ(list.removeByOrigin(""), 0) << "records made here have no origin to match";
    ASSERT_EQ(list.count(), 2);
    EXPECT_STREQ(list.records[1].name.c_str(), "Other");
}

// The job's database is the stored file of the fixtures; the shop's has a record of the same name and a
// user entry of its own at the first user number, where the job's "Louvres" stands.
TEST_F(ServiceOptionsTest, AMergedRecordIsFoundByItsModeOrCopiedWithOriginAndRemappedCodes)
{
    writeFile(ServiceOptions::FileName, Golden());
    Database job;
    ServiceOptions& from = *ServiceOptionsOf(job);
    ASSERT_TRUE(from.load());
    struct Case {
        int mode;
        int number;          // in the job
        int expected;        // in the shop, -1 none
        bool copied;
    } cases[] = {
        {MatchName, 0, 7, false},           // "Supply" is there by name
        {MatchNameAndValues, 0, 8, true},   // but with other texts and lines
        {MatchNever, 4, 8, true},           // "Extract", new
        {MatchName, 99, -1, false},         // the job has no such record
    };
    for (const Case& c : cases) {
        ServiceOptions& shop = options();
        // Each case starts again from the built-in entries and a single record numbered 7, so a
        // copied record gets 8 whatever the case before it added.
        shop.clear();
        shop.records.records = {ServiceRecord(7, "Supply")};
        shop.lists[1].setName(100, "Grilles");
        // The matching mode is fixed when the merger is made, so each case needs its own.
        DatabaseMerger merger(job, *db, "JOB9", c.mode);
        EXPECT_EQ(MergeServiceRecord(merger, c.number), c.expected) << c.mode << " " << c.number;
        ASSERT_EQ(shop.records.count(), c.copied ? 2 : 1) << c.mode;
        if (!c.copied)
            continue;
        const ServiceRecord& copy = *shop.records.recordByNumber(8);
        const ServiceRecord& original = *from.records.recordByNumber(c.number);
        EXPECT_STREQ(copy.name.c_str(), original.name.c_str());
        EXPECT_STREQ(copy.origin.c_str(), "JOB9") << "the merger's origin, not the job's own";
        ASSERT_EQ(copy.lines.size(), original.lines.size());
        // Only the job's record 0 has its line codes followed here. Codes are numbers in the
        // second list, so a copied line has to name the shop's entry: left at 100, it would mean
        // "Grilles" instead of "Louvres".
        if (c.number == 0) {
            EXPECT_EQ(copy.lines[0].code, 1) << "a built-in code stays";
            EXPECT_EQ(copy.lines[1].code, 101) << "the job's Louvres is copied above the shop's Grilles";
            EXPECT_STREQ(shop.lists[1].byNumber(101).name.c_str(), "Louvres");
            EXPECT_STREQ(copy.lines[1].text1.c_str(), "a");
        }
    }
    // Remapping the same code twice copies its entry once; a built-in code answers 1.
    ServiceOptions& shop = options();
    // This takes "Grilles" out again, so the second list holds just its 6 built-in entries.
    shop.clear();
    DatabaseMerger merger(job, *db, "JOB9", MatchNever);
    ServiceRecord twice(0, "Twice");
    twice.lines.resize(2);
    twice.lines[0].code = 100;
    twice.lines[1].code = 100;
    // MatchNever by itself would copy "Louvres" for each of the two lines. The second line gets
    // 101 as well because the merge remembers what became of 100, and the list grows from 6 to 7
    // entries.
    EXPECT_EQ(twice.remapLines(merger), 0);
    // 101 although 100 is now free: new user entries are numbered above a floor of 100, even when
    // no entry stands there.
    EXPECT_EQ(twice.lines[0].code, 101);
    EXPECT_EQ(twice.lines[1].code, 101);
    EXPECT_EQ(shop.lists[1].count(), 7);
    ServiceRecord builtIn(1, "Built in");
    builtIn.lines.resize(1);
    builtIn.lines[0].code = 2;
    EXPECT_EQ(builtIn.remapLines(merger), 1);
    EXPECT_EQ(builtIn.lines[0].code, 2);
}

TEST_F(ServiceOptionsTest, ADamagedFileIsReportedAndSetAsideNeverWrittenOver)
{
    // The golden file cut inside the record list: what was read before the cut must not be saved.
    const std::string golden = Golden();
    // substr would return the whole file if it were no longer than 900 bytes, and nothing would be
    // damaged.
    ASSERT_GT(golden.size(), 900u);
    const std::string damaged = golden.substr(0, 900);
    writeFile(ServiceOptions::FileName, damaged);
    ServiceOptions& o = options();
    EXPECT_FALSE(o.load());
    EXPECT_GE(messages.count(), 1u) << "the damage is reported";
    // The cut lies behind the three numbered lists, so the two entries of the first list had been
    // read by then. A failed load throws them away and goes back to the state that clear gives.
    EXPECT_EQ(o.lists[0].count(), 0) << "the defaults, not what was read before the damage";
    EXPECT_EQ(o.records.count(), 0);
    EXPECT_EQ(o.lists[1].count(), 6);
    // load leaves the damaged file in its place under its own name; it is the next save that moves
    // it to Service.BAD before writing.
    EXPECT_EQ(fileBytes(ServiceOptions::FileName), damaged);

    ASSERT_TRUE(o.save());
    EXPECT_EQ(fileBytes("Service.BAD"), damaged) << "set aside unchanged";

    // A missing file is no damage: the defaults, silently.
    DeleteFileA(path(ServiceOptions::FileName).c_str());
    // load answers false for a missing file as well as for a damaged one, so the messages are what
    // tells the two cases apart.
    const size_t before = messages.count();
    EXPECT_FALSE(o.load());
    EXPECT_EQ(messages.count(), before);
}

TEST_F(ServiceOptionsTest, NothingIsWrittenWithoutTheRightToChangeTables)
{
    ServiceOptions& o = options();
    o.clear();
    TheDatabaseHooks().hasRights = [](unsigned) { return false; };
    EXPECT_FALSE(o.save());
    EXPECT_FALSE(exists(ServiceOptions::FileName));
    // The hook is taken off before the second half, which is about loaded being 0. The checks
    // above are EXPECTs, so this line is reached even when one of them fails.
    TheDatabaseHooks().hasRights = nullptr;
    db->loaded = 0;
    EXPECT_FALSE(o.save());
    EXPECT_FALSE(exists(ServiceOptions::FileName));
}

TEST_F(ServiceOptionsTest, TheCurrentDatabasesListsAreTheOnesReportFieldsRead)
{
    ServiceOptions& o = options();
    // Loading the current database is what makes its lists the ones that ServiceEntryList hands
    // out.
    db->loadAll(0);
    EXPECT_EQ(ServiceEntryList(1), &o.lists[1]);
    EXPECT_EQ(ServiceEntryList(2)->byNumber(4).name.c_str(), std::string(TheDictionary().text(1217)));
    {
        // Loaded in the same way, but never made the current database; the check runs while it
        // still exists.
        Database other;
        other.loadAll(0);
        EXPECT_EQ(ServiceEntryList(0), &o.lists[0]) << "another database's record is not installed";
    }
    // The options held in o go with the database, so o must not be used from here on. The new
    // database gives the fixture a live db again, and as nothing has been loaded into it, there is
    // no list to hand out.
    delete db;
    db = new Database;
    SetCurrentDatabase(db);
    EXPECT_EQ(ServiceEntryList(0), nullptr) << "none after the record is gone";
}

TEST_F(ServiceOptionsTest, TerminalListLinesReadAsTheirTableSays)
{
    // Blanks and tabs around name and number are dropped, as is the carriage return. Lines that
    // begin with a semicolon, even after blanks, and lines without a name give no entry. A missing
    // or unreadable number counts as 0, repeated names and numbers are all kept, and the last line
    // needs no line end.
    struct Case {
        const char* text;
        std::vector<std::pair<int, std::string>> entries;
    } cases[] = {
        {"Cutting bench=12\n", {{12, "Cutting bench"}}},
        {"  \tSaw  =  7 \t\r\nPress=3\r\n", {{7, "Saw"}, {3, "Press"}}},
        {";Comment=5\n  ; also = 6\n", {}},
        {"=4\n   \n\n", {}},
        {"No number\nText after = abc\n", {{0, "No number"}, {0, "Text after"}}},
        {"A=1\nB=1\nA=2", {{1, "A"}, {1, "B"}, {2, "A"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::string>> got;
        for (const TerminalEntry& e : TerminalLists::parse(c.text))
            got.emplace_back(e.number, e.name.c_str());
        EXPECT_EQ(got, c.entries) << c.text;
    }

    TerminalLists lists;
    lists.products = TerminalLists::parse("Grille=9\nFirst=7\nSecond=7\n");
    EXPECT_STREQ(lists.productText(7).c_str(), "First") << "duplicates: the first";
    // An unknown number is shown with eight digits between asterisks, so the text is never empty:
    // 99 becomes *00000099*.
    EXPECT_STREQ(lists.productText(99).c_str(), "*00000099*");
    lists.products.clear();
    EXPECT_STREQ(lists.productText(7).c_str(), "*00000007*");
}

TEST_F(ServiceOptionsTest, TheTerminalFilesAreReadWithTheRecord)
{
    writeFile("buttons.dat", "Bench 1=1\nBench 2=2\n");
    writeFile("products.dat", "Straight=7\n");
    ServiceOptions& o = options();
    // There is no Service.BRX in the folder, so the result is not checked; the terminal files are
    // read all the same.
    o.load();
    EXPECT_EQ(o.terminals.buttons.size(), 2u);
    EXPECT_STREQ(o.terminals.productText(7).c_str(), "Straight");
    DeleteFileA(path("buttons.dat").c_str());
    DeleteFileA(path("products.dat").c_str());
    // With both files gone, the entries read earlier are dropped, not kept.
    EXPECT_FALSE(o.terminals.load());
    EXPECT_TRUE(o.terminals.buttons.empty() && o.terminals.products.empty());
}

// add takes an index into the offered kinds and the selected index of the chosen ones; each call
// answers the index to select afterwards, or -1 for none. A kind is in one of the two lists at a
// time, so adding and removing move it across.
TEST_F(ServiceOptionsTest, TheServiceOrderEditingMovesKindsAsThePageShowsThem)
{
    ServiceOrder order;
    order.kinds = {3, 0};
    order.text = "Zones first";
    ServiceOrderEditing edit(order);
    EXPECT_EQ(edit.offered, (std::vector<int32_t>{2, 4, 5})) << "the table's order, less the chosen";
    EXPECT_EQ(edit.add(0, 1), 2) << "with the last chosen selected it goes after it";
    EXPECT_EQ(edit.chosen, (std::vector<int32_t>{3, 0, 2}));
    EXPECT_EQ(edit.add(0, 0), 0) << "with another selected it goes before it";
    EXPECT_EQ(edit.chosen, (std::vector<int32_t>{4, 3, 0, 2}));
    // Kind 5, the last one offered, goes to index 4, which makes the chosen kinds 4, 3, 0, 2, 5.
    // The next add finds nothing to take and answers -1.
    EXPECT_EQ(edit.add(0, -1), 4) << "nothing selected: at the end";
    EXPECT_TRUE(edit.offered.empty());
    EXPECT_EQ(edit.add(0, 0), -1);
    EXPECT_EQ(edit.remove(4), 3) << "the last went: the one before";
    EXPECT_EQ(edit.offered, (std::vector<int32_t>{5}));
    // Kind 4 leaves the front and 3 moves up into its place, so index 0 stays selected.
    EXPECT_EQ(edit.remove(0), 0);
    EXPECT_EQ(edit.offered, (std::vector<int32_t>{5, 4})) << "back at the end of the offered list";
    // At either end a move changes nothing and answers the same index. From 3, 0, 2, moving the
    // first down gives 0, 3, 2, and moving the last up gives 0, 2, 3.
    EXPECT_EQ(edit.moveUp(0), 0);
    EXPECT_EQ(edit.moveDown(0), 1);
    EXPECT_EQ(edit.chosen, (std::vector<int32_t>{0, 3, 2}));
    EXPECT_EQ(edit.moveDown(2), 2);
    EXPECT_EQ(edit.moveUp(2), 1);
    // The editing works on its own lists, and the order takes over the kinds only here; its text
    // is left alone.
    edit.applyTo(order);
    EXPECT_EQ(order.kinds, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_STREQ(order.text.c_str(), "Zones first");
    ServiceOrderEditing last(order);
    EXPECT_EQ(last.remove(0), 0);
    EXPECT_EQ(last.remove(0), 0);
    EXPECT_EQ(last.remove(0), -1) << "none left";
    // Kind 1 has no message, and it is not among the kinds offered above either.
    EXPECT_EQ(ServiceOrderEditing::kindMessage(1), 0);
}

} // namespace

namespace {

// Entries of the numbered lists that a merge copied remember the job they came from, so that the database
// check lists them and the job's records can be removed again.
class NumberedEntryOrigin : public ServiceOptionsTest {};

TEST_F(NumberedEntryOrigin, MergedEntriesCarryTheirOriginWhichTheCheckCountsAndTheRemovalTakes)
{
    writeFile(ServiceOptions::FileName, Golden());
    Database job;
    ServiceOptions& from = *ServiceOptionsOf(job);
    ASSERT_TRUE(from.load());
    for (const NumberedEntryList& list : from.lists)
        for (int i = 0; i < list.count(); ++i)
            EXPECT_TRUE(list.entryAt(i).origin.isEmpty()) << "the older file has no origins";

    ServiceOptions& shop = options();
    shop.clear();
    shop.lists[0].setName(1, "Day");
    shop.lists[1].setName(100, "Grilles");
    // The origin is spelt in three ways below, "Job7", "JOB7" and "job7", to show that the check
    // and the removal treat them as one.
    DatabaseMerger merger(job, *db, "Job7", MatchNever);
    int code = 100;
    // The number is changed in place: the shop's "Grilles" holds 100, so the job's "Louvres" is
    // copied as 101.
    EXPECT_EQ(merger.remapEntryNumber(code), 0);
    ASSERT_EQ(code, 101);
    EXPECT_STREQ(shop.lists[1].byNumber(101).name.c_str(), "Louvres");
    EXPECT_STREQ(shop.lists[1].byNumber(101).origin.c_str(), "Job7");
    EXPECT_TRUE(shop.lists[1].byNumber(100).origin.isEmpty());
    // What a merge into the first list and the record list leaves, and an entry of the third list that
    // no check or removal looks at.
    shop.lists[0].entryPointer(shop.lists[0].indexOfNumber(1))->origin = "JOB7";
    shop.records.records = {ServiceRecord(0, "Supply"), ServiceRecord(1, "Merged")};
    shop.records.records[1].origin = "job7";
    shop.lists[2].entryPointer(0)->origin = "Job7";

    // Stored and read back with their origins; entries without one keep the older bytes.
    ASSERT_TRUE(shop.save());
    // A record that belongs to no database reads the file just saved, so what it holds cannot come
    // from the shop's memory.
    ServiceOptions again;
    ASSERT_TRUE(again.load());
    EXPECT_STREQ(again.lists[1].byNumber(101).origin.c_str(), "Job7");
    EXPECT_STREQ(again.lists[0].byNumber(1).origin.c_str(), "JOB7");
    EXPECT_TRUE(again.lists[1].byNumber(100).origin.isEmpty());

    DatabaseCheckReport report;
    // The three finds are the first list's entry 1, the second list's entry 101 and the record
    // "Merged". They share a single report entry whose titles name all three headings.
    EXPECT_EQ(shop.checkOrigins(report), 3) << "one origin (its case aside) under three headings";
    ASSERT_EQ(report.entries.count(), 1);
    const String& titles = report.entries.at(0)->titles;
    EXPECT_NE(std::string(titles.c_str()).find(TheDictionary().text(4723)), std::string::npos) << titles.c_str();
    EXPECT_NE(std::string(titles.c_str()).find(TheDictionary().text(4792)), std::string::npos) << titles.c_str();
    EXPECT_NE(std::string(titles.c_str()).find(TheDictionary().text(4752)), std::string::npos) << titles.c_str();

    // The same three that the check counted. "Supply" and "Grilles" have no origin and stay.
    EXPECT_EQ(shop.removeByOrigin("JOB7"), 3) << "ignoring case, from both lists and the records";
    EXPECT_EQ(shop.lists[0].indexOfNumber(1), -1);
    EXPECT_EQ(shop.lists[1].indexOfNumber(101), -1);
    EXPECT_GE(shop.lists[1].indexOfNumber(100), 0) << "the shop's own stays";
    EXPECT_EQ(shop.records.count(), 1);
    EXPECT_STREQ(shop.lists[2].entryAt(0).origin.c_str(), "Job7") << "the third list is not touched";
}

} // namespace
