// The seam table: its records and look-ups, its file against bytes built from the layout, the older
// "Seam.inf", and the table pattern as the seam table carries it.

#include "SeamTableTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/GeometryHooks.h"
#include "geometry/IslandOffset.h"
#include "geometry/IslandPath.h"

#include <random>

using namespace seamtest;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// Two seams and an empty slot between them, as a table holds them and as "Seam.BRX" stores them.
void FillGolden(SeamTable& table)
{
    // Neighbouring fields get different values, so that two of them swapped in the file would
    // change its bytes.
    Seam* first = MakeSeam("Pittsburgh", 12.5, 6.25);
    first->decoilerOption1 = 1;
    first->decoilerOption2 = 2;
    // Stored as the marker -10001 itself, not as the 12.5 it stands for.
    first->notchValueM = SeamNotchValueOfAllowance;
    first->notchValueF = 3.5;
    first->thicknessFactor = 1.5;
    first->costA = 1;
    first->costB = 2;
    first->ancillary = 3;
    first->cornerValueF = 0.5;
    first->cornerValueM = 0.75;
    first->seamNotch = new SeamNotch;
    first->seamNotch->notch = 32000;
    first->seamNotch->angleF = 45;
    first->seamNotch->angleM = 60;
    Fill(table, {first, nullptr, MakeSeam("Snap lock", 8, 0, "JOB1")});
}

Bytes GoldenFile()
{
    // The notch stores F before M, and so do the corner values in the record's last part (0.5,
    // then 0.75), whereas the allowances and notch values go M before F. Keep this in mind when
    // changing either side of the comparison.
    Bytes notch = Block(SeamNotch::TypeId, {Bytes().f64(45).f64(60).i32(32000)});
    // A record has four parts: allowances and options; notch values and thickness factor; texts
    // and costs; corner values. The last ends in a flag that says whether a notch block follows, 1
    // here and 0 in the second seam.
    Bytes first = Block(Seam::TypeId, {
        Bytes().f64(12.5).f64(6.25).i32(1).i32(2),
        Bytes().f64(-10001).f64(3.5).f64(1.5),
        Bytes().str("Pittsburgh").str("").i32(1).i32(2).i32(3),
        Bytes().f64(0.5).f64(0.75).i32(1).add(notch),
    });
    Bytes second = Block(Seam::TypeId, {
        Bytes().f64(8).f64(0).i32(0).i32(0),
        Bytes().f64(0).f64(0).f64(0),
        Bytes().str("Snap lock").str("JOB1").i32(0).i32(0).i32(0),
        Bytes().f64(0).f64(0).i32(0),
    });
    Bytes slots;
    // First the number of slots, empty ones included, then a flag for each slot: 0 means a record
    // follows, 1 means the slot is empty and nothing follows. So 3, 0 with the first seam, 1, 0
    // with the second.
    slots.i32(3).i32(0).add(first).i32(1).i32(0).add(second);
    return Header(2).add(Block(SeamTable::TypeId, {slots}));
}

class SeamRecords : public SeamFolderTest {};

} // namespace

TEST_F(SeamRecords, EveryIndexAnswersARecord)
{
    // Index 2 is an empty slot, 7 lies past the end and -1 before the start. Index 0 means no seam
    // was chosen, which is why its name has no star.
    Fill(seams(), {MakeSeam("A", 1, 1), nullptr, MakeSeam("C", 1, 1)});
    struct Case {
        int index;
        const char* name;
    } cases[] = {{0, "None"}, {1, "A"}, {2, "None*"}, {3, "C"}, {7, "None*"}, {-1, "None*"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(seams().record(c.index).name.c_str(), c.name) << "index " << c.index;
        EXPECT_EQ(seams().recordOrNull(c.index) != nullptr, c.name[0] != 'N') << "index " << c.index;
    }
    EXPECT_EQ(&seams().record(7), &seams().record(2)) << "one fixed record for every missing index";
    // With true the empty slots count as well, with false only the records.
    EXPECT_EQ(seams().count(true), 3);
    EXPECT_EQ(seams().count(false), 2);
    EXPECT_STREQ(Seam("  ").name.c_str(), "New") << "an empty name becomes the new record's";
    EXPECT_STREQ(seams().record(3).displayName().c_str(), "C");
    seams().recordOrNull(3)->origin = "JOB1";
    EXPECT_STREQ(seams().record(3).displayName().c_str(), "C {JOB1}");
}

TEST_F(SeamRecords, ValuesAndComparison)
{
    Seam seam("S", 4, 2);
    struct NotchCase {
        double stored;
        int side;
        // Exactly -10001 means the allowance of that side, here 4; the nearby -10000.9 is an
        // ordinary value and comes back as it is. Side 2 is neither M (0) nor F (1) and gives 0.
        double value;
    } notchCases[] = {{-10001, 0, 4}, {-10000.9, 0, -10000.9}, {1.25, 0, 1.25}, {-10001, 2, 0}};
    for (const NotchCase& c : notchCases) {
        seam.notchValueM = c.stored;
        EXPECT_DOUBLE_EQ(seam.notchValue(c.side), c.value) << c.stored << " side " << c.side;
    }
    seam.notchValueF = SeamNotchValueOfAllowance;
    EXPECT_DOUBLE_EQ(seam.notchValue(1), 2);
    EXPECT_DOUBLE_EQ(seam.allowance(0), 4);
    EXPECT_DOUBLE_EQ(seam.allowance(1), 2);
    EXPECT_DOUBLE_EQ(seam.allowance(2), 0);

    // What each mode compares, as changes to a copy of the seam.
    struct SameCase {
        const char* change;
        void (*apply)(Seam&);
        // byValues is the answer for mode 1, which compares the allowances, the corner values and
        // the notch along with the name; byName is the answer for mode 0.
        bool byValues;
        bool byName;
    } sameCases[] = {
        {"nothing", [](Seam&) {}, true, true},
        {"thickness factor", [](Seam& s) { s.thicknessFactor = 9; }, true, true},
        {"origin, options, cost, ancillary", [](Seam& s) { s.origin = "X"; s.decoilerOption1 = 5; s.costA = 4; s.ancillary = 2; }, true, true},
        {"case of the name", [](Seam& s) { s.name = "s"; }, true, true},
        {"allowance F", [](Seam& s) { s.allowanceF = 2.5; }, false, true},
        {"corner value M", [](Seam& s) { s.cornerValueM = 1; }, false, true},
        {"a corner notch", [](Seam& s) { s.seamNotch = new SeamNotch; }, false, false},
        {"name", [](Seam& s) { s.name = "T"; }, false, false},
    };
    for (const SameCase& c : sameCases) {
        // Each change is made to a new copy, so the cases do not build on one another.
        Seam* copy = seam.clone();
        c.apply(*copy);
        EXPECT_EQ(seam.sameAs(copy, 1), c.byValues) << c.change;
        EXPECT_EQ(seam.sameAs(copy, 0), c.byName) << c.change;
        delete copy;
    }
    EXPECT_FALSE(seam.sameAs(nullptr, 0));

    Seam notched("N", 1, 1);
    notched.seamNotch = new SeamNotch;
    Seam* other = notched.clone();
    other->seamNotch->notch = 32001;
    EXPECT_TRUE(notched.sameAs(other, 1)) << "the notch index is not the seam's shape";
    // Unlike the notch index, the angle is compared.
    other->seamNotch->angleM = 80;
    EXPECT_FALSE(notched.sameAs(other, 1));
    delete other;
}

TEST_F(SeamRecords, FindOrCreateGoesByTheFirstEightCharacters)
{
    struct Case {
        const char* what;
        const char* name;
        int matchMode;
        double m;
        int found;
    } cases[] = {
        {"the first 8 characters count", "Pittsburgh-X", 0, 1, 1},
        {"the case of a-z does not", "PITTSBUR", 0, 1, 1},
        {"blanks around go first", "  Snaplock ", 0, 9, 2},
        {"a shorter name must match whole", "Pitts", 0, 1, 0},
        {"match mode 1 wants the allowances too", "Pittsburgh", 1, 2, 0},
        {"and finds them", "Pittsburgh", 1, 1, 1},
        {"an empty name", "   ", 0, 1, 0},
    };
    Fill(seams(), {MakeSeam("Pittsburgh lock", 1, 0.5), MakeSeam("Snaplock", 3, 0.5)});
    for (const Case& c : cases) {
        db->setup().matchMode = c.matchMode;
        // The last argument decides what happens when nothing matches: with 0 the answer is 0 and
        // nobody is asked, with 1 the user is asked whether to add the seam. F is 0.5 in every
        // case, as in both seams, so only M can differ.
        EXPECT_EQ(seams().findOrCreate(c.name, c.m, 0.5, 0), c.found) << c.what;
    }
    EXPECT_EQ(messages.count(), 0u);

    // Set again so that what follows does not depend on which case came last.
    db->setup().matchMode = 0;
    {
        // The block limits this answer to the first question; the next one needs a yes.
        dbtest::Messages no(AnswerNo);
        EXPECT_EQ(seams().findOrCreate("Button", 2, 1, 1), 0);
        ASSERT_EQ(no.count(), 1u);
        EXPECT_NE(no[0].text.find("\"Button\" M=2.000000, F=1.000000"), std::string::npos) << no[0].text;
    }
    // Empties slot 1 while slot 2 stays in use, so the new seam must fill the gap and not go to
    // the end.
    seams().remove(1);
    dbtest::Messages yes(AnswerYes);
    EXPECT_EQ(seams().findOrCreate("Button", 2, 1, 1), 1) << "added in the first empty slot";
    EXPECT_DOUBLE_EQ(seams().record(1).allowanceM, 2);
}

TEST_F(SeamRecords, OlderDataFilesNumberSeamsWithinThreeGroups)
{
    // Fills slots 1 to 41 without a gap, so that 42 is the first slot that holds nothing.
    Fill(seams(), {MakeSeam("A", 1, 1)});
    for (int i = 2; i <= 41; ++i)
        seams().add(MakeSeam("S", i, 1));
    struct Case {
        // Each group starts 20 slots after the one before: number 3 is slot 3 in group 1 and 23 in
        // group 2, and number 1 in group 3 is slot 41. Number 2 in group 3 would be slot 42, which
        // holds nothing, so the answer is 22. Groups 0 and 4 do not exist and give 0.
        int number, group, index;
    } cases[] = {{3, 1, 3}, {3, 2, 23}, {1, 3, 41}, {2, 3, 22}, {1, 0, 0}, {1, 4, 0}};
    // Group 3 falls back 20 when only the lower slot holds a seam.
    for (const Case& c : cases)
        EXPECT_EQ(seams().infNumberToIndex(c.number, c.group), c.index) << c.number << "/" << c.group;
}

// ------------------------------------------------------------------------------------------------
// The file

TEST_F(SeamRecords, SeamFileMatchesItsLayoutAndRoundTripsByteForByte)
{
    db->loaded = 1;
    FillGolden(seams());
    ASSERT_TRUE(seams().save());
    std::string golden = AsString(GoldenFile());
    EXPECT_EQ(ReadBytes(path("Seam.BRX").c_str()), golden);

    SeamTable again;
    ASSERT_TRUE(again.load(1));
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Pittsburgh", "", "Snap lock"}));
    ASSERT_TRUE(again.record(1).hasNotch());
    EXPECT_EQ(again.record(1).seamNotch->notch, 32000);
    EXPECT_STREQ(again.record(3).origin.c_str(), "JOB1");
    // Blanks the file first, so the bytes compared below can only come from the second save.
    WriteBytes(path("Seam.BRX").c_str(), "");
    ASSERT_TRUE(again.save());
    EXPECT_EQ(ReadBytes(path("Seam.BRX").c_str()), golden);
}

TEST_F(SeamRecords, AnOlderRecordWithoutItsFourthPartReadsWithDefaults)
{
    // The first three parts as in GoldenFile, without the one for corner values and notch.
    Bytes older = Block(Seam::TypeId, {
        Bytes().f64(5).f64(3).i32(0).i32(0),
        Bytes().f64(0).f64(0).f64(2),
        Bytes().str("Old").str("").i32(0).i32(0).i32(0),
    });
    WriteBytes(path("old.bin").c_str(), AsString(Header(1).add(older)));
    Seam seam("x", 0, 0);
    seam.cornerValueF = 7;
    // Reading into a seam that already has a notch: the missing part must clear it, or the record
    // would keep a notch from its earlier contents.
    seam.seamNotch = new SeamNotch;
    seam.cornerValueF = 0;
    ASSERT_EQ(dbtest::ReadRecord(path("old.bin").c_str(), seam), 1);
    EXPECT_STREQ(seam.name.c_str(), "Old");
    EXPECT_DOUBLE_EQ(seam.thicknessFactor, 2);
    EXPECT_DOUBLE_EQ(seam.cornerValueF, 0);
    EXPECT_DOUBLE_EQ(seam.cornerValueM, 0);
    EXPECT_FALSE(seam.hasNotch()) << "a corner notch held before the read is gone";
}

TEST_F(SeamRecords, DamagedSeamFilesNeverLoadHalfAndNeverCrash)
{
    // A good older file lies beside the damaged one all the time. If a failed load fell back on
    // it, the table would hold one seam, and the checks below would fail.
    WriteBytes(path("Seam.inf").c_str(), InfBytes({{"Older", 1, 1, 0, 0, 0}}));
    Bytes golden = GoldenFile();
    // Allows two outcomes: the load succeeds with all three slots, or it fails and leaves the
    // table empty.
    auto loadsWhole = [&](const Bytes& bytes) {
        WriteBytes(path("Seam.BRX").c_str(), AsString(bytes));
        SeamTable table;
        bool read = table.load(1);
        EXPECT_TRUE(read || table.count(true) == 0) << "nothing half-read is kept";
        if (read) {
            EXPECT_EQ(table.count(true), 3);
        }
        return read;
    };
    // Tries every length short of the whole, from 0 up. A file of no bytes still exists, so it
    // counts as damaged, not as missing.
    for (size_t n = 0; n < golden.size(); ++n) {
        Bytes cut;
        cut.raw(golden.v.data(), n);
        EXPECT_FALSE(loadsWhole(cut)) << "cut at " << n;
    }
    // Damage the counts and flags on purpose, then anywhere at random.
    struct Word {
        // Position in the file. The first two changes hit the number of slots, with a value far
        // too large and a negative one; the third hits the flag of the first slot, which is 0 or 1
        // in a good file.
        size_t at;
        int32_t value;
    } words[] = {{12 + 12, 1000000}, {12 + 12, -1}, {12 + 16, 7}};
    for (const Word& w : words) {
        Bytes changed = golden;
        std::memcpy(&changed.v[w.at], &w.value, 4);
        EXPECT_FALSE(loadsWhole(changed)) << "word at " << w.at;
    }
    // A fixed seed makes the same 400 changes in every run, so a failure can be repeated.
    std::mt19937 random(26);
    int failed = 0;
    for (int round = 0; round < 400; ++round) {
        Bytes changed = golden;
        size_t at = random() % changed.size();
        // About every third change writes 0xff, which turns counts and lengths very large or
        // negative more often than chance would.
        changed.v[at] = uint8_t(random() % 3 == 0 ? 0xff : random());
        failed += loadsWhole(changed) ? 0 : 1;
    }
    // Not every change can be noticed: one inside a number just gives another number, and the new
    // byte may equal the old one. So only a minimum of failures is asked for.
    EXPECT_GT(failed, 30);
    EXPECT_FALSE(exists("Seam.BAD")) << "loading sets nothing aside";
    SeamTable table;
    table.importInf();
    EXPECT_EQ(table.count(false), 1) << "the fixture of the older file was there all along";
}

// ------------------------------------------------------------------------------------------------
// The older file and loading

TEST_F(SeamRecords, SeamInfEntriesKeepTheirNumbersAndRepeatsLeaveTheirSlotEmpty)
{
    db->loaded = 1;
    // The position in the list is the slot number. The second entry has no name and leaves slot 2
    // empty. The fifth equals the third once the blanks around that name are gone, so slot 5 stays
    // empty and Standing keeps number 6.
    std::vector<InfEntry> entries = {
        {"Pittsburgh", 12, 6, 1, -10001, 2},
        {"", 0, 0, 0, 0, 0},
        {" Snap lock ", 8, 0, 0, 0, 0},
        {"Button", 5, 5, 0, 0, 0},
        {"Snap lock", 8, 0, 0, 0, 0},
        {"Standing", 10, 10, 0, 0, 0},
        {"Long", 1, 1, 0, 0, 0},
    };
    // Twenty characters fill the name field, which is 21 bytes with its length byte.
    entries[6].name = std::string(20, 'L');
    entries[6].lengthByte = 200;   // a damaged length reads no further than the field
    WriteBytes(path("Seam.inf").c_str(), InfBytes(entries));

    // Seven entries less the unnamed one and the repeat.
    EXPECT_EQ(seams().importInf(), 5);
    EXPECT_EQ(Names(seams()), (std::vector<std::string>{"Pittsburgh", "", "Snap lock", "Button", "", "Standing",
                                                         std::string(20, 'L')}));
    const Seam& first = seams().record(1);
    EXPECT_DOUBLE_EQ(first.allowanceM, 12);
    EXPECT_DOUBLE_EQ(first.allowanceF, 6);
    EXPECT_DOUBLE_EQ(first.thicknessFactor, 1);
    EXPECT_DOUBLE_EQ(first.notchValueM, -10001);
    EXPECT_DOUBLE_EQ(first.notchValueF, 2);
    ASSERT_EQ(messages.count(), 1u);
    // Finding the text at position 0 means the message begins with it.
    EXPECT_EQ(messages[0].text.rfind("5 seams were imported", 0), 0u) << messages[0].text;
    // The text has F= twice: the first is the F allowance, 6, and the last is the thickness
    // factor, 1.
    EXPECT_NE(messages[0].text.find("1) \"Pittsburgh\" M=12.000000, F=6.000000, MV=-10001.000000, FV=2.000000, F=1.000000"),
              std::string::npos);
    SeamTable saved;
    ASSERT_TRUE(saved.load(0)) << "the import is saved as Seam.BRX";
    EXPECT_EQ(saved.count(true), 7) << "the empty tail of the 60 entries is not stored";

    std::string shorter = InfBytes(entries).substr(0, SeamTable::LegacyFileSize - 1);
    // One byte short of the fixed size is enough for the whole file to be refused.
    WriteBytes(path("Seam.inf").c_str(), shorter);
    EXPECT_EQ(seams().importInf(), 0);
    EXPECT_EQ(seams().count(false), 5) << "a short file changes nothing";
}

TEST_F(SeamRecords, SeamInfIsImportedOnlyWhenSeamBrxIsMissing)
{
    db->loaded = 1;
    const std::string inf = InfBytes({{"Older", 1, 1, 0, 0, 0}});
    WriteBytes(path("Seam.inf").c_str(), inf);

    // Missing: imported.
    EXPECT_TRUE(seams().load(1));
    // This load answers true although the seams came from the older file.
    EXPECT_EQ(Names(seams()), std::vector<std::string>{"Older"});

    // Present and good: read, the older file left alone.
    Fill(seams(), {MakeSeam("Current", 2, 2)});
    ASSERT_TRUE(seams().save());
    EXPECT_TRUE(seams().load(1));
    EXPECT_EQ(Names(seams()), std::vector<std::string>{"Current"});

    // Present and damaged: reported, nothing imported, its bytes set aside unchanged at the next save.
    std::string good = ReadBytes(path("Seam.BRX").c_str());
    std::string damaged = good.substr(0, good.size() - 3);
    WriteBytes(path("Seam.BRX").c_str(), damaged);
    // The import above has already reported itself, so only messages after this point count.
    size_t before = messages.count();
    EXPECT_FALSE(seams().load(1));
    EXPECT_EQ(seams().count(true), 0) << "not the older file's seams";
    ASSERT_EQ(messages.count(), before + 1);
    EXPECT_NE(messages[before].text.find("Seam.BAD"), std::string::npos) << messages[before].text;
    // Loading leaves the damaged file where it is. The save below must set it aside before it
    // writes the new Seam.BRX, or the old bytes would be lost.
    EXPECT_FALSE(exists("Seam.BAD"));
    seams().add(MakeSeam("Typed in", 3, 3));
    ASSERT_TRUE(seams().save());
    EXPECT_EQ(ReadBytes(path("Seam.BAD").c_str()), damaged);
    SeamTable reread;
    EXPECT_TRUE(reread.load(1));
    EXPECT_EQ(Names(reread), std::vector<std::string>{"Typed in"});

    // Both missing: the table is empty and, when asked, the user is told.
    DeleteFileA(path("Seam.BRX").c_str());
    DeleteFileA(path("Seam.inf").c_str());
    before = messages.count();
    // The argument decides whether a failure is reported: 0 fails silently, 1 tells the user. The
    // result is false either way.
    EXPECT_FALSE(seams().load(0));
    EXPECT_EQ(messages.count(), before);
    EXPECT_FALSE(seams().load(1));
    ASSERT_EQ(messages.count(), before + 1);
    EXPECT_NE(messages[before].text.find(TheDictionary().text(1141)), std::string::npos) << messages[before].text;
}

TEST_F(SeamRecords, TheTablePatternOnTheSeamTable)
{
    db->loaded = 1;
    Fill(seams(), {MakeSeam("A", 1, 1), MakeSeam("B", 2, 2), MakeSeam("C", 3, 3), MakeSeam("D", 4, 4)});
    EXPECT_TRUE(seams().remove(2));
    EXPECT_FALSE(seams().remove(2)) << "already empty";
    EXPECT_STREQ(seams().record(3).name.c_str(), "C") << "the records behind keep their index";
    EXPECT_TRUE(seams().remove(4));
    // Slot 2 has been empty since B was removed. With C gone it lies at the end, so it is dropped
    // together with slot 3 and only A is left.
    EXPECT_TRUE(seams().remove(3));
    EXPECT_EQ(seams().count(true), 1) << "the empty slots before the last record go with it";

    Fill(seams(), {MakeSeam("A", 1, 1), nullptr, MakeSeam("C", 3, 3)});
    EXPECT_EQ(seams().add(MakeSeam("Gap filler", 2, 2)), 2) << "the first empty slot";
    EXPECT_EQ(seams().findByName("gap FILLER"), 2);
    // An empty name gives 0 and does not find an empty slot.
    EXPECT_EQ(seams().findByName(""), 0);
    // The gap is filled by now, so the record goes behind the last one.
    EXPECT_EQ(seams().add(MakeSeam("Last", 4, 4)), 4);

    Fill(seams(), {MakeSeam("A", 1, 1), nullptr, MakeSeam("C", 3, 3), MakeSeam("D", 4, 4)});
    // Leaves one gap in the middle and one at the end; after saving and loading, only the one in
    // the middle is still there.
    seams().remove(4);
    ASSERT_TRUE(seams().save());
    SeamTable loaded;
    ASSERT_TRUE(loaded.load(1));
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"A", "", "C"}));

    SeamTable copy;
    copy.add(MakeSeam("Old", 9, 9));
    copy.assign(loaded);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"A", "", "C"}));
    EXPECT_NE(copy.recordOrNull(1), loaded.recordOrNull(1)) << "copies, not shared records";
    // Records are found by address, not by content: the third record of the other table has the
    // same values and still gives 0.
    EXPECT_EQ(copy.indexOf(copy.recordOrNull(3)), 3);
    EXPECT_EQ(copy.indexOf(loaded.recordOrNull(3)), 0);

    SeamTable taker;
    // Four records against the three to come, so one left over would show in the names.
    taker.add(MakeSeam("X", 1, 1));
    taker.add(MakeSeam("Y", 1, 1));
    taker.add(MakeSeam("Z", 1, 1));
    taker.add(MakeSeam("W", 1, 1));
    // The records move instead of being copied, which leaves the giving table empty.
    EXPECT_EQ(taker.takeRecords(copy), 1);
    EXPECT_EQ(Names(taker), (std::vector<std::string>{"A", "", "C"}));
    EXPECT_EQ(copy.count(true), 0);
}

TEST_F(SeamRecords, ASeamTaggedPathReadsItsSidesNotchValue)
{
    Seam* seam = MakeSeam("N", 3, 2);
    // M has a value of its own, while F holds the marker, so the two sides take different ways to
    // their result.
    seam->notchValueM = 1.5;
    seam->notchValueF = SeamNotchValueOfAllowance;
    Fill(seams(), {seam});
    IslandPath path("CT");
    EXPECT_DOUBLE_EQ(path.seamNotchValue(), 0) << "untagged";
    path.setSeamTag(1, 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(path.seamNotchValue(), 1.5);
    path.setSeamTag(1, 1, 1, 0, 0);
    EXPECT_DOUBLE_EQ(path.seamNotchValue(), 2) << "the F allowance in place of -10001";
}

TEST_F(SeamRecords, SeamAllowancesReadTheEndValuesAndTheCornerNotch)
{
    Seam* seam = MakeSeam("S", 3, 2);
    // End values of 4 and 7 differ from the allowances 3 and 2, so reading the wrong field would
    // show.
    seam->cornerValueM = 4;
    seam->cornerValueF = 7;
    Fill(seams(), {seam, MakeSeam("Plain", 1, 1)});
    GeometryHooks& hooks = TheGeometryHooks();
    EXPECT_EQ(hooks.seamEndValue(*seam, 0), 4);
    EXPECT_EQ(hooks.seamEndValue(*seam, 1), 7);
    EXPECT_EQ(hooks.seamEndValue(*seam, 2), 0);
    int notch = 0;
    // The hook fills side 1 (F) before side 0 (M). Both are doubles, so the compiler would not
    // notice if they were swapped.
    double side1 = 0, side0 = 0;
    EXPECT_FALSE(hooks.seamNotchSetting(*seam, notch, side1, side0)) << "no corner notch";
    seam->seamNotch = new SeamNotch;
    seam->seamNotch->notch = 5;
    seam->seamNotch->angleF = 45;
    seam->seamNotch->angleM = 60;
    ASSERT_TRUE(hooks.seamNotchSetting(*seam, notch, side1, side0));
    EXPECT_EQ(notch, 5);
    EXPECT_EQ(side1, 45) << "F is side 1";
    EXPECT_EQ(side0, 60);
    // A seam edge's run-in beside a seam neighbour: that seam's end value of the neighbour's side.
    IslandPath path("CT");
    path.setSeamTag(1, 1, 1, 0, 0);
    // The path is tagged with seam 1, side 1, so the length is that seam's F end value.
    EXPECT_EQ(SeamLeadLength(path), 7);
}
