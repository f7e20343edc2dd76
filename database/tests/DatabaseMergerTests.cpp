// The merger's rules by kind of reference, the table base's share in them, the rule for damaged data
// files and the counted texts of older files. The seam table's own merging is tested with the seam table.

#include "DatabaseTestKit.h"

#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "database/Setup.h"

using namespace dbtest;

namespace {

// A record with a name, a value that mode 1 compares, and a reference into the notch table.
class NamedRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 99100001;
    explicit NamedRecord(const char* name = "", double value = 0) : name(name), value(value) {}
    int32_t typeId() const override { return TypeId; }
    // One routine serves both reading and writing, so the order of these calls is the record's
    // layout in the file.
    int io(Archive& archive) override
    {
        archive.ioString(name);
        archive.ioString(origin);
        archive.ioDouble(value);
        archive.ioInt(notch);
        return archive.endBlock();
    }
    // The constructor takes just name and value; origin and notch have to be copied by hand. A
    // field added to the record must be added here and in io() too, or merged copies lose it.
    NamedRecord* clone() const
    {
        auto* copy = new NamedRecord(name.c_str(), value);
        copy->origin = origin;
        copy->notch = notch;
        return copy;
    }
    bool sameAs(const NamedRecord* other, int mode) const
    {
        // A missing record equals nothing. Names match without regard to case, so "Rivet" equals
        // "RIVET"; the value counts in mode 1 alone and is compared exactly.
        return other && name.equalsNoCase(other->name.c_str()) && (mode != 1 || value == other->value);
    }
    // A fresh copy still holds the source's notch number. resolveNotch rewrites it in place to the
    // number in the target, copying the notch there if needed.
    int addReferencesToMerger(DatabaseMerger& merger) { return merger.resolveNotch(notch); }

    String name;
    String origin;
    double value;
    int32_t notch = 0;
};

// The -1 ends the list; 1 is the older file type that a test below writes and reads back.
const int OlderTypes[] = {1, -1};

class NamedTable : public RecordTable<NamedRecord> {
public:
    static constexpr int32_t TypeId = 99100002;
    static const RecordTableInfo Info;
    NamedTable() : RecordTable(Info) {}
    int32_t typeId() const override { return TypeId; }
    using RecordTable::records;
};
// Shared by every table of this type, so whichever member a table stands for, it loads and saves
// Named.BRX.
const RecordTableInfo NamedTable::Info = {"Named.BRX", 3, OlderTypes, 187, &DatabaseMerger::resolveNotch};

// The members the kind rules need, all served by the same test table while a test runs.
constexpr DatabaseMember Members[] = {MemberNotches, MemberLayers, MemberCosts, MemberServiceOptions};

class Merging : public DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        // The types are registered once per process through the static's initialiser, while the
        // members below are registered anew for each test.
        static bool registered = [] {
            RegisterType<NamedRecord>(NamedRecord::TypeId);
            RegisterType<NamedTable>(NamedTable::TypeId);
            return true;
        }();
        (void)registered;
        for (DatabaseMember member : Members)
            RegisterDatabaseTable(member, &TableTypeFor<NamedTable>());
    }
    void TearDown() override
    {
        // Null takes the registration back, so that later tests do not find a NamedTable behind
        // these members.
        for (DatabaseMember member : Members)
            RegisterDatabaseTable(member, nullptr);
        DatabaseFolderTest::TearDown();
    }
    static NamedTable& table(Database& database, int member)
    {
        // The cast is unchecked: it holds only for the members listed in Members, which SetUp ties
        // to NamedTable.
        return *static_cast<NamedTable*>(database.member(member));
    }
    // Names in slot order; "" leaves the slot empty.
    static void fill(NamedTable& into, std::initializer_list<const char*> names, double value = 0)
    {
        // Cleared first, so a refill starts again at slot 1; position -1 then appends, with a null
        // pointer as the empty slot.
        into.clear();
        for (const char* name : names)
            into.records.insertAt(*name ? new NamedRecord(name, value) : nullptr, -1);
    }
    static std::vector<std::string> names(const NamedTable& of)
    {
        std::vector<std::string> list;
        // Slots are numbered from 1, and count(true) takes in the empty ones, so gaps show up as
        // "".
        for (int i = 1; i <= of.count(true); ++i)
            list.push_back(of.recordOrNull(i) ? of.recordOrNull(i)->name.c_str() : "");
        return list;
    }
    // The database merged from; the fixture's db is the one merged into.
    Database source;
};

} // namespace

TEST_F(Merging, EachKindFollowsItsOwnRule)
{
    using M = DatabaseMerger;
    // "becomes" is the reference after the call and "answer" the return value. They are
    // independent: a service start turns 2 into 1 and still answers 0, and a missing service end
    // becomes -1 where a missing start becomes 0.
    struct Case {
        const char* what;
        M::Kind kind;
        int reference;
        int becomes;
        int answer;
    } cases[] = {
        {"a record is copied", M::KindCostRecord, 2, 1, 1},
        {"a missing record", M::KindCostRecord, 5, 0, 0},
        {"none", M::KindCostRecord, 0, 0, 0},
        {"built-in notch", M::KindNotch, 32001, 32001, 1},
        {"notch 0 is built in too", M::KindNotch, 0, 0, 1},
        {"a custom notch is copied", M::KindNotch, 1, 1, 1},
        {"built-in layer", M::KindLayer, -2, -2, 1},
        {"a missing rate up to 3 is built in", M::KindCostListA, 3, 3, 1},
        {"a missing rate above 3", M::KindCostListB, 4, 0, 0},
        {"service lists answer 0 even when resolved", M::KindServiceStart, 2, 1, 0},
        {"a missing service record", M::KindServiceStart, 9, 0, 0},
        {"a missing record at the end", M::KindServiceEnd, 9, -1, 0},
        {"a negative end reference", M::KindServiceEnd, -5, -1, 0},
        {"built-in middle identifiers", M::KindServiceMiddle, 50, 50, 0},
        {"a table that is not there", M::KindConnector, 4, 4, 1},
    };
    for (const Case& c : cases) {
        for (DatabaseMember member : Members) {
            fill(table(source, member), {"A", "B"});
            // The target is emptied for each case, so a copied record lands in slot 1: reference
            // 2, "B", becomes 1.
            fill(table(*db, member), {});
        }
        DatabaseMerger merger(source, *db, "JOB", MatchNameAndValues);
        // A local copy, because resolve() writes the new number into its argument.
        int reference = c.reference;
        EXPECT_EQ(merger.resolve(c.kind, reference), c.answer) << c.what;
        EXPECT_EQ(reference, c.becomes) << c.what;
    }
}

TEST_F(Merging, CopiesGoToTheFirstEmptySlotOnceAndResolveTheirOwnReferences)
{
    fill(table(source, MemberCosts), {"Press brake", "Shear"});
    // Shear points at the source's notch 1, "V notch", which has to come along with it.
    table(source, MemberCosts).recordOrNull(2)->notch = 1;
    fill(table(source, MemberNotches), {"V notch"});
    // The gap in slot 2 is where Shear must go. Its number therefore stays 2, and only the names
    // checked below prove that a copy was made.
    fill(table(*db, MemberCosts), {"Own", "", "Other"});
    fill(table(*db, MemberNotches), {"Slot", "Round"});

    DatabaseMerger merger(source, *db, "JOB7", MatchNameAndValues);
    int first = 2;
    int second = 2;
    EXPECT_EQ(merger.resolveCostRecord(first), 1);
    EXPECT_EQ(merger.resolveCostRecord(second), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2) << "the second reference is answered from the pairs";
    EXPECT_EQ(names(table(*db, MemberCosts)), (std::vector<std::string>{"Own", "Shear", "Other"}));
    const NamedRecord& copy = table(*db, MemberCosts).record(2);
    EXPECT_STREQ(copy.origin.c_str(), "JOB7");
    // Slot and Round fill the notch table, so V notch is appended as number 3 and the copy's 1 is
    // rewritten to 3.
    EXPECT_EQ(copy.notch, 3) << "the copy's notch joined the target's notch table";
    EXPECT_EQ(names(table(*db, MemberNotches)), (std::vector<std::string>{"Slot", "Round", "V notch"}));
    // Two references were resolved but a single pair was noted, so the second call made no further
    // copy.
    EXPECT_EQ(merger.sourceIndices(DatabaseMerger::KindCostRecord), std::vector<int>{2});
    EXPECT_EQ(merger.targetIndices(DatabaseMerger::KindCostRecord), std::vector<int>{2});
}

TEST_F(Merging, TheModeDecidesWhatMatches)
{
    struct Case {
        int mode;
        double targetValue;
        int becomes;
    } cases[] = {
        {MatchName, 9.0, 1},            // same name is enough
        {MatchNameAndValues, 9.0, 2},   // the values differ: a copy
        {MatchNameAndValues, 1.0, 1},
        {MatchNever, 1.0, 2},           // even an equal record gets a copy
    };
    for (const Case& c : cases) {
        fill(table(source, MemberCosts), {"Rivet"}, 1.0);
        // The upper-case name shows that case is ignored. A match gives 1, the target's own
        // record; a copy goes behind it and gives 2.
        fill(table(*db, MemberCosts), {"RIVET"}, c.targetValue);
        DatabaseMerger merger(source, *db, "JOB", c.mode);
        int reference = 1;
        merger.resolveCostRecord(reference);
        EXPECT_EQ(reference, c.becomes) << "mode " << c.mode << ", value " << c.targetValue;
    }
}

TEST_F(Merging, ModeMinusOneIsTheSetUpsAndANullOriginKeepsTheCopysOwn)
{
    // The merger takes its mode from this setting when it is given CurrentMatchMode.
    db->setup().matchMode = MatchNever;
    DatabaseMerger asSetUp(source, *db, "", DatabaseMerger::CurrentMatchMode);
    EXPECT_EQ(asSetUp.mode(), MatchNever);

    fill(table(source, MemberCosts), {"Rivet"});
    table(source, MemberCosts).recordOrNull(1)->origin = "OLDJOB";
    struct Case {
        const char* origin;
        // Null keeps the origin that clone() brought along, while an empty text overwrites it with
        // nothing.
        const char* copyOrigin;
    } cases[] = {{nullptr, "OLDJOB"}, {"", ""}, {"NEW", "NEW"}};
    for (const Case& c : cases) {
        fill(table(*db, MemberCosts), {});
        // MatchNever forces a copy, and with the target emptied that copy is record 1.
        DatabaseMerger merger(source, *db, c.origin, MatchNever);
        int reference = 1;
        merger.resolveCostRecord(reference);
        EXPECT_STREQ(table(*db, MemberCosts).record(1).origin.c_str(), c.copyOrigin);
    }
}

TEST_F(Merging, ReversingTranslatesBackAndTwiceRestoresEveryPairList)
{
    fill(table(source, MemberCosts), {"A", "B", "C"});
    fill(table(source, MemberNotches), {"N1", "N2"});
    fill(table(*db, MemberCosts), {"C"});
    fill(table(*db, MemberNotches), {});
    // "C" matches the target's record 1, so cost goes from 3 to 1. "B" has no match and is copied
    // to slot 2; "N2" is copied to slot 1 of the empty notch table.
    DatabaseMerger merger(source, *db, "", MatchName);
    int cost = 3;
    int other = 2;
    int notch = 2;
    merger.resolveCostRecord(cost);
    merger.resolveCostRecord(other);
    merger.resolveNotch(notch);
    EXPECT_EQ(cost, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(notch, 1);

    // Two lists per kind, source then target, so kind k is found at 2k and 2k + 1.
    std::vector<std::vector<int>> before;
    for (int k = 0; k < DatabaseMerger::KindCount; ++k) {
        before.push_back(merger.sourceIndices(DatabaseMerger::Kind(k)));
        before.push_back(merger.targetIndices(DatabaseMerger::Kind(k)));
    }
    // Now db is the source: cost goes back from 1 to 3 and notch from 1 to 2.
    merger.reverse();
    EXPECT_EQ(&merger.sourceDatabase(), db);
    merger.resolveCostRecord(cost);
    merger.resolveNotch(notch);
    EXPECT_EQ(cost, 3);
    EXPECT_EQ(notch, 2);
    merger.reverse();
    for (int k = 0; k < DatabaseMerger::KindCount; ++k) {
        EXPECT_EQ(merger.sourceIndices(DatabaseMerger::Kind(k)), before[size_t(2 * k)]) << "kind " << k;
        EXPECT_EQ(merger.targetIndices(DatabaseMerger::Kind(k)), before[size_t(2 * k + 1)]) << "kind " << k;
    }
    EXPECT_EQ(&merger.sourceDatabase(), &source);
}

TEST_F(Merging, AnOlderFileTypeIsReadAndAnEmptyOriginDeletesNothing)
{
    NamedTable& costs = table(*db, MemberCosts);
    fill(costs, {"Own", "", "Merged"});
    costs.recordOrNull(3)->origin = "JOB";
    // Written directly with type 1 in place of save(), to get a file of the older type.
    std::string written = WriteRecord(path("Named.BRX").c_str(), costs, 1);
    (void)written;
    NamedTable again;
    EXPECT_TRUE(again.load(1)) << "file type 1 is one of the older ids";
    EXPECT_EQ(names(again), (std::vector<std::string>{"Own", "", "Merged"}));

    EXPECT_EQ(costs.deleteByOrigin(""), 0) << "the shop's own records have no origin";
    // Origins match without regard to case. Removing slot 3 leaves slot 2 as an empty tail, so one
    // name remains.
    EXPECT_EQ(costs.deleteByOrigin("job"), 1);
    EXPECT_EQ(names(costs), std::vector<std::string>{"Own"}) << "the empty tail goes with it";
}

TEST_F(Merging, ADamagedTableFileIsSetAsideBeforeAnythingIsWrittenInItsPlace)
{
    db->loaded = 1;
    const std::string damaged = "not an archive at all";
    WriteBytes(path("Named.BRX").c_str(), damaged);
    // Takes the first set-aside name, so the damaged file has to go to Named1.BAD.
    WriteBytes(path("Named.BAD").c_str(), "an older set-aside file");

    NamedTable& costs = table(*db, MemberCosts);
    // A record already in memory, to show that a failed load empties the table.
    fill(costs, {"Left over"});
    EXPECT_FALSE(costs.load(0));
    EXPECT_EQ(costs.count(true), 0) << "nothing half-read is kept";
    ASSERT_EQ(messages.count(), 1u) << "told once, even without asking for missing files";
    EXPECT_NE(messages[0].text.find("Named1.BAD"), std::string::npos) << messages[0].text;
    EXPECT_EQ(ReadBytes(path("Named.BRX").c_str()), damaged) << "reading changes nothing";

    fill(costs, {"New"});
    // It is save() that moves the damaged file away, before the new one takes its name; load()
    // only announced it.
    EXPECT_TRUE(costs.save());
    EXPECT_EQ(ReadBytes(path("Named1.BAD").c_str()), damaged);
    EXPECT_EQ(ReadBytes(path("Named.BAD").c_str()), "an older set-aside file");
    NamedTable again;
    EXPECT_TRUE(again.load(0));
    EXPECT_EQ(names(again), std::vector<std::string>{"New"});
    // The file in place is now a good one, so a second save has nothing to set aside.
    EXPECT_TRUE(costs.save());
    EXPECT_FALSE(exists("Named2.BAD")) << "set aside once";
}

TEST(CountedStringToString, ReadsOnlyItsOwnField)
{
    // The first byte is the length and the width counts that byte too: a length of 255 in a field
    // of 21 gives 20 characters, and a width of 1 leaves no room for text. A zero byte ends the
    // text early.
    struct Case {
        std::string bytes;
        int width;
        bool trim;
        const char* text;
    } cases[] = {
        {std::string("\x09  Pitts\t ", 10), 21, true, "Pitts"},
        {std::string("\x09  Pitts\t ", 10), 21, false, "  Pitts\t "},
        {std::string("\xff") + std::string(40, 'x'), 21, true, "xxxxxxxxxxxxxxxxxxxx"},   // length cut to the field
        {std::string("\x05" "ab\0cd", 6), 21, true, "ab"},
        {std::string("\x00", 1), 21, true, ""},
        {std::string("\x03" "abc", 4), 1, true, ""},
    };
    for (const Case& c : cases) {
        std::string field = c.bytes;
        // Filled up to the full width with 'y', so that reading past the counted length would show
        // in the result.
        field.resize(size_t(std::max<int>(c.width, int(field.size()))), 'y');
        String text = CountedStringToString(reinterpret_cast<const unsigned char*>(field.data()), c.width, c.trim);
        EXPECT_STREQ(text.c_str(), c.text);
    }
    EXPECT_STREQ(CountedStringToString(nullptr, 21, true).c_str(), "");
}
