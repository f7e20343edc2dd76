// The stiffener table: its file against the layout built by hand, the legacy kinds of older records, the
// older "stiff.inf", the older frame values that become ancillaries, and the table pattern's numbering.

#include "StiffeningTestKit.h"

using namespace stiffeningtest;

namespace {

// Checks how the stiffener table is written, read, converted from older data and numbered.
// Expected files are assembled from StiffenerBytes blocks, while the records under test are built
// or loaded through the fixture's table. Several tests place a file in the fixture's folder, load
// it, save it and load it again, because a conversion must happen once and then stay in the file.
// Record numbers are slots counted from 1, and removing a record must not renumber those behind
// it.
class StiffenerTableTest : public StiffeningFolderTest {
protected:
    // Lists the slots in order with an empty text for a hole, so a comparison checks each record's
    // number along with its name. It relies on count(true), which includes the holes.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int i = 1; i <= stiffeners().count(true); ++i) {
            const Stiffener* s = stiffeners().recordOrNull(i);
            out.push_back(s ? s->name.c_str() : "");
        }
        return out;
    }
};

} // namespace

TEST_F(StiffenerTableTest, FileMatchesItsLayoutAndKeepsTheHoleAtSlotFour)
{
    db->loaded = 1;
    auto* first = new Stiffener("Angle 30");
    first->frameLongAllowance = 50;
    first->frameShortAllowance = 40;
    first->coilValue = 7.5;
    first->minFrameSize = 400;
    first->barOffset = 12;
    first->endBarOffset = 6;
    first->barAllowance = 60;
    first->barAncillary = 3;
    first->nutAncillary = 4;
    first->nutsPerBar = 4;
    first->cornerAncillary = 5;
    first->costA = 2;
    first->costB = 1;
    first->frameAncillary = 6;
    first->lineOffset1 = 1.5;
    first->lineOffset2 = -1.5;
    first->lineType = "DASHED";
    first->colour1 = 3;
    first->colour2 = 4;
    first->stiffening = 3;
    first->endStiffening = 1;
    first->barHoleDiameter = 12.5;
    // The same limits and bar counts, in the same order, must appear in a.rows below, since the
    // rows are compared as bytes.
    for (auto [limit, bars] : {std::pair{400.0, 1.0}, std::pair{800.0, 2.0}}) {
        ParameterList* row = first->barsBySize->insertList(-1);
        row->value(Stiffener::SizeParameter) = limit;
        row->value(Stiffener::BarCountParameter) = bars;
    }
    auto* merged = new Stiffener("Bar only");
    merged->origin = "JOB1";
    stiffeners().add(first);
    stiffeners().add(merged);
    // Five records are added so that slot 4 is not the last when it is removed. Removing the last
    // one would shorten the table instead of leaving a hole.
    stiffeners().add(new Stiffener("Third"));
    stiffeners().add(new Stiffener("Gone"));
    stiffeners().add(new Stiffener("Fifth"));
    ASSERT_TRUE(stiffeners().remove(4));

    StiffenerBytes a;
    a.name = "Angle 30";
    a.longAllowance = 50;
    a.shortAllowance = 40;
    a.coilValue = 7.5;
    a.minFrameSize = 400;
    a.barOffset = 12;
    a.endBarOffset = 6;
    a.barAllowance = 60;
    a.barAncillary = 3;
    a.nutAncillary = 4;
    a.nutsPerBar = 4;
    a.cornerAncillary = 5;
    a.costA = 2;
    a.costB = 1;
    a.frameAncillary = 6;
    a.line1 = 1.5;
    a.line2 = -1.5;
    a.lineType = "DASHED";
    a.rows = {BarsRow(400, 1), BarsRow(800, 2)};
    a.colour1 = 3;
    a.colour2 = 4;
    a.stiffening = 3;
    a.endStiffening = 1;
    a.barHoleDiameter = 12.5;
    // Only the name and origin are set, so the other defaults of StiffenerBytes have to agree with
    // the Stiffener constructor.
    StiffenerBytes b;
    b.name = "Bar only";
    b.origin = "JOB1";
    StiffenerBytes c;
    c.name = "Third";
    StiffenerBytes e;
    e.name = "Fifth";
    Bytes ra = a.block(), rb = b.block(), rc = c.block(), re = e.block();
    // The null keeps slot 4 in the file; leaving it out would make "Fifth" record 4.
    Bytes golden = TableFile(1, StiffenerTable::TypeId, {&ra, &rb, &rc, nullptr, &re});

    ASSERT_TRUE(stiffeners().save());
    EXPECT_EQ(ReadBytes(path("STIFFNER.BRX").c_str()), AsString(golden));
    WriteBytes(GoldenPath("stiffeners", ".golden").c_str(), AsString(golden));

    StiffenerTable again;
    ASSERT_TRUE(again.load(1));
    // The count includes the empty slot.
    EXPECT_EQ(again.count(true), 5);
    EXPECT_EQ(again.recordOrNull(4), nullptr);
    EXPECT_STREQ(again.record(5).name.c_str(), "Fifth") << "record 5 stays 5";
    const Stiffener& read = again.record(1);
    EXPECT_TRUE(read.matches(first, 1));
    // The 400 row is too small for 700, so the 800 row with its 2 bars applies.
    EXPECT_EQ(read.barsForSize(700), 2);
    EXPECT_EQ(read.frameAncillary, 6);
    EXPECT_DOUBLE_EQ(read.coilValue, 7.5);
    EXPECT_DOUBLE_EQ(read.barHoleDiameter, 12.5);
    EXPECT_STREQ(again.record(2).description().c_str(), "Bar only {JOB1}");
    ASSERT_TRUE(again.save());
    std::string rewritten = ReadBytes(path("STIFFNER.BRX").c_str());
    WriteBytes(GoldenPath("stiffeners", ".rewritten").c_str(), rewritten);
    // The reloaded table has to write the hole and each field back exactly as read.
    EXPECT_EQ(rewritten, AsString(golden));
}

TEST_F(StiffenerTableTest, StiffenerHoleSize)
{
    // A record written before the hole size ends at endStiffening: it reads no holes, keeps the rest, and
    // is written back with the field.
    StiffenerBytes older;
    older.name = "Old";
    older.barAllowance = 30;
    older.stiffening = 1;
    older.endStiffening = 1;
    // Makes block() leave out the trailing hole diameter, so the record is shorter, with no zero
    // in its place.
    older.olderWithoutHole = true;
    const Bytes block = older.block();
    WriteBytes(path("STIFFNER.BRX").c_str(), AsString(TableFile(1, StiffenerTable::TypeId, {&block})));
    ASSERT_TRUE(stiffeners().load(1));
    const Stiffener& read = stiffeners().record(1);
    // A missing field must read as 0 without failing the load or disturbing the fields before it.
    EXPECT_EQ(read.barHoleDiameter, 0);
    EXPECT_DOUBLE_EQ(read.barAllowance, 30);
    EXPECT_EQ(read.endStiffening, 1);

    db->loaded = 1;
    // recordOrNull gives access to the stored record itself, so the change goes into the file
    // saved below.
    stiffeners().recordOrNull(1)->barHoleDiameter = 14;
    std::unique_ptr<Stiffener> copy(stiffeners().record(1).clone());
    EXPECT_DOUBLE_EQ(copy->barHoleDiameter, 14) << "a copy keeps the hole";
    ASSERT_TRUE(stiffeners().save());
    // Starting from the older block shows that the rewritten record differs only by the added
    // field.
    StiffenerBytes newer = older;
    newer.olderWithoutHole = false;
    newer.barHoleDiameter = 14;
    const Bytes written = newer.block();
    EXPECT_EQ(ReadBytes(path("STIFFNER.BRX").c_str()), AsString(TableFile(1, StiffenerTable::TypeId, {&written})));
}

TEST_F(StiffenerTableTest, LegacyKindsBecomeTheTwoStiffeningFields)
{
    // Every record stores the fields 5 and 6 for both stiffenings; the legacy kind decides.
    struct Case {
        // Kind 0 keeps the stored pair, 1 to 6 each have a fixed pair, and numbers outside that
        // range, here 7 and -1, are treated like 2.
        int32_t kind;
        int32_t stiffening, endStiffening;
    } cases[] = {{0, 5, 6}, {1, 3, 0}, {2, 2, 0}, {3, 3, 1}, {4, 0, 1}, {5, 1, 1}, {6, 3, 3}, {7, 2, 0}, {-1, 2, 0}};
    std::vector<Bytes> blocks;
    for (const Case& c : cases) {
        StiffenerBytes r;
        r.legacyKind = c.kind;
        // 5 and 6 occur in none of the converted pairs, so a stored value that slipped through a
        // conversion would be noticed.
        r.stiffening = 5;
        r.endStiffening = 6;
        blocks.push_back(r.block());
    }
    // The addresses are taken only after all blocks are in place; growing the vector moves its
    // elements and would leave earlier pointers dangling.
    std::vector<const Bytes*> slots;
    for (const Bytes& b : blocks)
        slots.push_back(&b);
    WriteBytes(path("STIFFNER.BRX").c_str(), AsString(TableFile(1, StiffenerTable::TypeId, slots)));
    ASSERT_TRUE(stiffeners().load(1));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Stiffener& s = stiffeners().record(int(i) + 1);
        EXPECT_EQ(s.stiffening, cases[i].stiffening) << "kind " << cases[i].kind;
        EXPECT_EQ(s.endStiffening, cases[i].endStiffening) << "kind " << cases[i].kind;
    }
    // Written back, the kind is 0 and the converted pair is what stays.
    db->loaded = 1;
    ASSERT_TRUE(stiffeners().save());
    StiffenerTable again;
    ASSERT_TRUE(again.load(0));
    // Record 5 was kind 4, whose pair is 0 and 1.
    EXPECT_EQ(again.record(5).stiffening, 0);
    EXPECT_EQ(again.record(5).endStiffening, 1);

    // The values combine as bits: 1 for tie bars, 2 for the frame, 3 for both. Values outside 0 to
    // 3 give an empty text.
    const std::pair<int, const char*> texts[] = {{0, "None"}, {1, "Tie bars"}, {2, "Frame"}, {3, "Both"},
                                                 {4, ""}, {-1, ""}};
    for (auto [value, text] : texts)
        EXPECT_STREQ(Stiffener::stiffeningText(value).c_str(), text) << value;
}

TEST_F(StiffenerTableTest, StiffInfFillsTheFirstEmptySlotAndTellsTheCount)
{
    db->loaded = 1;
    copyFixture("stiff.inf");
    // Messages are counted from here, so the checks do not depend on what the fixture has already
    // reported.
    size_t before = messages.count();
    // There is no STIFFNER.BRX in the folder, which is what makes the load turn to the older file.
    ASSERT_TRUE(stiffeners().load(1));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", std::string(20, 'S')}))
        << "A, empty, B give 1 and 2; a length byte of 200 reads only its 20 characters";
    // One message covers the whole import, not one for each stiffener.
    ASSERT_EQ(messages.count(), before + 1);
    EXPECT_EQ(messages[before].text, "3 stiffeners were imported from the older stiffener file.");
    EXPECT_EQ(messages[before].caption, "Stiffener table");
    const Stiffener& a = stiffeners().record(1);
    EXPECT_DOUBLE_EQ(a.frameLongAllowance, 50);
    EXPECT_DOUBLE_EQ(a.frameShortAllowance, 40);
    EXPECT_EQ(a.stiffening, StiffeningFrame);
    const Stiffener& b = stiffeners().record(2);
    EXPECT_DOUBLE_EQ(b.frameLongAllowance, 0) << "NaN reads as 0";
    EXPECT_DOUBLE_EQ(b.frameShortAllowance, 0) << "infinity reads as 0";
    EXPECT_DOUBLE_EQ(stiffeners().record(3).frameShortAllowance, -2.5);

    // Saved at once: no empty slot in the file, and the next load reads it, not the older file.
    StiffenerTable again;
    ASSERT_TRUE(again.load(0));
    // The count includes empty slots, so 3 proves that the blank entry of the older file was not
    // saved as a hole.
    EXPECT_EQ(again.count(true), 3);
    EXPECT_EQ(messages.count(), before + 1);
}

TEST_F(StiffenerTableTest, AShortStiffInfOrADamagedTableImportsNothing)
{
    db->loaded = 1;
    // The second argument picks the fixture from the "short/" folder, while the copy gets the
    // usual name.
    copyFixture("stiff.inf", "short/");
    size_t before = messages.count();
    EXPECT_FALSE(stiffeners().load(0));
    EXPECT_EQ(stiffeners().count(true), 0);
    EXPECT_EQ(messages.count(), before) << "nothing is said about the older file";
    // An existing table file takes precedence over stiff.inf. An empty one written here would keep
    // later loads from ever trying the older file.
    EXPECT_FALSE(exists("STIFFNER.BRX"));

    // A damaged STIFFNER.BRX beside a good stiff.inf: reported, nothing imported, set aside unchanged.
    copyFixture("stiff.inf");
    stiffeners().add(new Stiffener("Shop's own"));
    ASSERT_TRUE(stiffeners().save());
    std::string damaged = ReadBytes(path("STIFFNER.BRX").c_str());
    // Cutting the last five bytes makes the file end too early while its beginning stays intact.
    damaged.resize(damaged.size() - 5);
    WriteBytes(path("STIFFNER.BRX").c_str(), damaged);
    EXPECT_FALSE(stiffeners().load(1));
    EXPECT_EQ(stiffeners().count(true), 0) << "not the older file's stiffeners";
    // The damage itself is reported, so the number of messages may grow; only the import text must
    // not be among them.
    for (size_t i = before; i < messages.count(); ++i)
        EXPECT_EQ(messages[i].text.find("stiffeners were imported"), std::string::npos) << messages[i].text;
    ASSERT_TRUE(db->saveAll());
    // saveAll must leave the damaged bytes under the .BAD name, so that the shop's own stiffeners
    // are not lost when a new table is written.
    EXPECT_EQ(ReadBytes(path("STIFFNER.BAD").c_str()), damaged);
}

TEST_F(StiffenerTableTest, OlderFrameValuesBecomeAnAncillaryAfterLoading)
{
    db->loaded = 1;
    StiffenerBytes older;
    older.name = "Framed";
    older.legacy[0] = 1;   // time A per piece
    older.legacy[1] = 2;   // time A per length
    older.legacy[4] = 7;   // price per length
    older.legacy[5] = 0.5; // weight per length
    StiffenerBytes plain;
    plain.name = "Plain";
    plain.frameAncillary = 0;
    // The first and third records are identical and the second has no older values, which covers
    // sharing and doing nothing in one file.
    Bytes r1 = older.block(), r2 = plain.block(), r3 = older.block();
    WriteBytes(path("STIFFNER.BRX").c_str(), AsString(TableFile(1, StiffenerTable::TypeId, {&r1, &r2, &r3})));

    // The whole database is loaded and not just this table, because the conversion adds records to
    // the ancillaries and needs both tables.
    ASSERT_EQ(db->loadAll(0), 1);
    const Stiffener& framed = stiffeners().record(1);
    ASSERT_NE(framed.frameAncillary, 0);
    // The older rates are cleared once they have moved; left in place they would be converted
    // again at the next load.
    for (double v : framed.legacyRates)
        EXPECT_EQ(v, 0);
    const Ancillary& made = ancillaries().record(framed.frameAncillary);
    EXPECT_EQ(made.kind, StiffenerFrameAncillaryKind);
    EXPECT_STREQ(made.name.c_str(), "Framed");
    EXPECT_DOUBLE_EQ(made.values[RateLengthPrice], 7);
    EXPECT_DOUBLE_EQ(made.values[RateLengthWeight], 0.5);
    EXPECT_DOUBLE_EQ(made.values[RatePieceTimeA], 1);
    EXPECT_DOUBLE_EQ(made.values[RateLengthTimeA], 2);
    EXPECT_EQ(stiffeners().record(3).frameAncillary, framed.frameAncillary) << "equal values share one ancillary";
    EXPECT_EQ(stiffeners().record(2).frameAncillary, 0);
    // Both tables were saved: the next load finds nothing left to convert.
    StiffenerTable reread;
    ASSERT_TRUE(reread.load(0));
    EXPECT_EQ(reread.record(1).frameAncillary, framed.frameAncillary);
    // The conversion returns whether it changed anything, and the reread table has no older rates
    // left.
    EXPECT_FALSE(reread.convertLegacyFrames(&ancillaries()));
}

TEST_F(StiffenerTableTest, NumbersStayAndTheNoneRecordIsNamed)
{
    for (const char* name : {"1", "2", "3", "4", "5"})
        stiffeners().add(new Stiffener(name));
    // Number 7 is past the end and gets a differently named none record than 0, so a broken
    // reference can be told from a deliberate "none".
    EXPECT_STREQ(stiffeners().record(7).name.c_str(), "None*");
    EXPECT_STREQ(stiffeners().record(0).name.c_str(), "None");
    // With the second argument true, a missing record gives null instead of the none record.
    EXPECT_EQ(stiffeners().record(7, true), nullptr);
    EXPECT_STREQ(Stiffener().name.c_str(), "New");

    ASSERT_TRUE(stiffeners().remove(3));
    EXPECT_EQ(stiffeners().count(true), 5);
    // The count without holes is 4, though the numbers still run to 5.
    EXPECT_EQ(stiffeners().count(false), 4);
    EXPECT_EQ(stiffeners().add(new Stiffener("again")), 3) << "the next add fills the middle hole";
    // Record 4 leaves a hole because 5 still follows it. Removing 5 then drops both slots, and the
    // count goes from 5 to 3.
    ASSERT_TRUE(stiffeners().remove(4));
    ASSERT_TRUE(stiffeners().remove(5));
    EXPECT_EQ(stiffeners().count(true), 3) << "deleting the last drops the empty slots before it";

    // Name and values: only the two allowances and the smallest frame size count besides the name.
    Stiffener one("Angle");
    // The clone is never added to a table, so the test owns it and deletes it at the end.
    Stiffener* other = one.clone();
    other->name = "ANGLE";
    // The bar allowance is not part of the comparison, and the name is compared without regard to
    // case, so both changes still match by values.
    other->barAllowance = 9;
    EXPECT_TRUE(one.matches(other, 1));
    other->minFrameSize = 1;
    EXPECT_FALSE(one.matches(other, 1));
    EXPECT_TRUE(one.matches(other, 0));
    EXPECT_FALSE(one.matches(nullptr, 0));
    delete other;
}
