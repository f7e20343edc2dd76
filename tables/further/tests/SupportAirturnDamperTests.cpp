// The support, air turn and damper tables: their files against the layouts built by hand (read, written
// again, cmp), damaged files set aside, the slot rules, the support formulas by type and shape, the air
// turn's sections, vanes and fixings, and what a support or air turn bills.

#include "FurtherTablesTestKit.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AttachmentTableHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace furthertest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// The calls write the fields in the file's order, so neither their sequence nor their widths (i32
// or f64) may change. Behind the second allowance come eight constant numbers; the sixth, 8, is
// read back as countedAncillary and the last, 2, as rateIndex2.
Bytes SupportBlock(const char* name, int32_t type, const char* origin, int32_t first, double firstAllowance,
                   int32_t second, double secondAllowance)
{
    return Block(SupportRecord::TypeId, {Bytes()
                                             .str(name)
                                             .i32(type)
                                             .str(origin)
                                             .i32(first)
                                             .f64(firstAllowance)
                                             .i32(second)
                                             .f64(secondAllowance)
                                             .i32(5)
                                             .i32(4)
                                             .i32(6)
                                             .i32(2)
                                             .i32(7)
                                             .i32(8)
                                             .i32(1)
                                             .i32(2)});
}

// The leading part of an air turn's block, to which AirturnBlock adds the rest.
// HoleSizeFirstFeature is a named value written into an ordinary f64 field, not a measure.
Bytes AirturnFixedPart(const char* name)
{
    return Bytes()
        .str(name)
        .f64(1)     // runAllowance1
        .f64(2)     // runAllowance2
        .f64(3)     // sizeAllowance
        .f64(400)   // sectionWidth
        .f64(150)   // minimumSize
        .f64(45)    // minimumAngle
        .i32(0)
        .i32(1)     // extraPieces
        .f64(10)    // vanePitch
        .i32(1)     // layout
        .f64(HoleSizeFirstFeature)
        .f64(6.5)
        .f64(100)
        .f64(20);
}

// Ancillary 3 is stored before ancillary 2: behind the origin the numbers stand as 1, 3, 2, 4, and
// the checks for ancillary3 == 3 and ancillary2 == 2 would catch the two being exchanged.
Bytes AirturnBlock(const char* name, const char* origin)
{
    Bytes tail;
    tail.f64(0).f64(0).f64(0).f64(0).str(origin).i32(1).i32(3).i32(2).i32(4).f64(300).i32(5).f64(7.5).i32(2).i32(9);
    return Block(Airturn::TypeId, {AirturnFixedPart(name), tail});
}

// Ends with the initial value 5, where the shortest damper blocks stop; the caller appends origin
// and blade when a test wants them.
Bytes DamperFixedPart(const char* name, double firstHole)
{
    return Bytes().str(name).f64(25).f64(60).f64(firstHole).i32(1).f64(30).f64(HoleSizeNone).f64(5);
}

// Reads the golden bytes from the database folder, checks what was read, saves, and keeps both files for
// the cmp test.
template <class Table, class Check>
void ReadWriteGolden(const String& filePath, Table& table, const char* goldenName, const Bytes& golden, Check check)
{
    // Two copies are written, because save overwrites the one the table loads; the second stays as
    // it is for the cmp test.
    WriteBytes(filePath.c_str(), archivetest::AsString(golden));
    WriteBytes(FurtherGoldenPath(goldenName, ".golden").c_str(), archivetest::AsString(golden));
    // A fatal failure leaves this helper but not the calling test, which goes on with the next
    // table.
    ASSERT_TRUE(table.load(1));
    // The checks run between load and save, so they see the records as they were read.
    check(table);
    ASSERT_TRUE(table.save());
    const std::string rewritten = ReadBytes(filePath.c_str());
    WriteBytes(FurtherGoldenPath(goldenName, ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, archivetest::AsString(golden)) << goldenName;
}

class FurtherTablesTest : public FurtherFolderTest {};

TEST_F(FurtherTablesTest, FilesReadAndWriteTheirLayoutsByteForByte)
{
    // In the list of blocks below a null pointer makes an empty slot, so S3 keeps number 3. Its
    // empty origin and zero allowances have to come back unchanged as well.
    const Bytes s1 = SupportBlock("S1", 2, "J12", 3, 50, 4, 12.5);
    const Bytes s3 = SupportBlock("S3", 4, "", 0, 0, 0, 0);
    ReadWriteGolden(path("SUPPORT.BRX"), supports(), "SUPPORT", FurtherTableFile(SupportTable::TypeId, {&s1, nullptr, &s3}),
                    [](SupportTable& t) {
                        EXPECT_EQ(t.count(true), 3);
                        EXPECT_EQ(t.recordOrNull(2), nullptr) << "the empty slot stays empty";
                        EXPECT_STREQ(t.record(1).displayName().c_str(), "S1 {J12}");
                        EXPECT_STREQ(t.record(3).displayName().c_str(), "S3");
                        EXPECT_DOUBLE_EQ(t.record(1).secondAllowance, 12.5);
                        EXPECT_EQ(t.record(1).countedAncillary, 8);
                        EXPECT_EQ(t.record(1).rateIndex2, 2);
                    });

    const Bytes a1 = AirturnBlock("Vanes", "J7");
    ReadWriteGolden(path("Airturn.BRX"), airturns(), "Airturn", FurtherTableFile(AirturnTable::TypeId, {&a1}),
                    [](AirturnTable& t) {
                        const Airturn& a = t.record(1);
                        EXPECT_STREQ(a.displayName().c_str(), "Vanes {J7}");
                        EXPECT_DOUBLE_EQ(a.sectionWidth, 400);
                        EXPECT_EQ(a.layout, 1);
                        EXPECT_EQ(a.ancillary3, 3);
                        EXPECT_EQ(a.ancillary2, 2);
                        EXPECT_EQ(a.ancillary5, 5);
                        EXPECT_DOUBLE_EQ(a.fixingPitch, 300);
                        EXPECT_EQ(a.pageThreeValue, 9);
                    });

    // A damper whose block ends after its fixed part reads with an empty origin and is written whole.
    const Bytes d1 = Block(Damper::TypeId, {DamperFixedPart("D1", 8), Bytes().str("J3").i32(1).f64(180).f64(1.25)});
    // The blade is written out in full even though it is all zeros, which the byte comparison
    // after save requires.
    const Bytes d3 = Block(Damper::TypeId, {DamperFixedPart("D3", HoleSizeSecondFeature), Bytes().str("").i32(0).f64(0).f64(0)});
    ReadWriteGolden(path("DAMPER.BRX"), dampers(), "DAMPER", FurtherTableFile(DamperTable::TypeId, {&d1, nullptr, &d3}),
                    [](DamperTable& t) {
                        EXPECT_STREQ(t.record(1).displayName().c_str(), "D1 {J3}");
                        EXPECT_DOUBLE_EQ(t.record(1).offset, 60);
                        EXPECT_DOUBLE_EQ(t.record(1).angle, 30);
                        EXPECT_DOUBLE_EQ(t.record(3).firstHoleSize, HoleSizeSecondFeature);
                        EXPECT_DOUBLE_EQ(t.record(3).initialValue, 5);
                        EXPECT_EQ(t.record(1).bladeFlag, 1);
                        EXPECT_DOUBLE_EQ(t.record(1).bladeDiameter, 180);
                        EXPECT_DOUBLE_EQ(t.record(1).bladeThickness, 1.25);
                        EXPECT_EQ(t.record(3).bladeFlag, 0);
                    });
    const Bytes shortDamper = Block(Damper::TypeId, {DamperFixedPart("Old", 8)});
    WriteBytes(path("DAMPER.BRX").c_str(), archivetest::AsString(FurtherTableFile(DamperTable::TypeId, {&shortDamper})));
    ASSERT_TRUE(dampers().load(1));
    // Nothing follows the fixed part, so the origin is empty and the name shows no braces; the
    // last value of the fixed part still has to be read.
    EXPECT_STREQ(dampers().record(1).displayName().c_str(), "Old");
    EXPECT_DOUBLE_EQ(dampers().record(1).initialValue, 5);
}

TEST_F(FurtherTablesTest, DamperBlade)
{
    // Records written before the blade end at the origin, or at the fixed part: they read no blade.
    const Bytes withOrigin = Block(Damper::TypeId, {DamperFixedPart("Old", 8), Bytes().str("J1")});
    // Slot 1 ends after the origin and slot 2 before it, so the reader meets two different ends.
    const Bytes fixedOnly = Block(Damper::TypeId, {DamperFixedPart("Older", 8)});
    WriteBytes(path("DAMPER.BRX").c_str(),
               archivetest::AsString(FurtherTableFile(DamperTable::TypeId, {&withOrigin, &fixedOnly})));
    ASSERT_TRUE(dampers().load(1));
    for (int i : {1, 2}) {
        const Damper& old = dampers().record(i);
        EXPECT_EQ(old.bladeFlag, 0) << i;
        EXPECT_EQ(old.bladeDiameter, 0) << i;
        EXPECT_EQ(old.bladeThickness, 0) << i;
        DamperRecordFacts facts;
        // The look-up goes by record number and fills the facts; it answers false when there is no
        // such record.
        ASSERT_TRUE(DamperRecord(i, facts));
        EXPECT_EQ(facts.bladeFlag, 0) << "an older record makes no blade part";
    }

    // A new record keeps every field through a save and a load, and the look-up hands the blade on.
    auto* blade = new Damper;
    blade->name = "Butterfly";
    blade->origin = "J9";
    blade->lengthDeduction = 4;
    blade->offset = 55;
    blade->firstHoleSize = 10;
    blade->secondHoleSize = HoleSizeFirstFeature;
    blade->option = 1;
    blade->angle = 45;
    blade->initialValue = 2;
    blade->bladeFlag = 1;
    blade->bladeDiameter = 197.5;
    blade->bladeThickness = 0.8;
    // Two records are already loaded, so the number given by add is kept rather than assumed.
    const int number = dampers().add(blade);
    ASSERT_TRUE(dampers().save());
    // Emptied first, so the values checked below have to come from the file.
    dampers().clear();
    ASSERT_TRUE(dampers().load(1));
    const Damper& back = dampers().record(number);
    EXPECT_STREQ(back.displayName().c_str(), "Butterfly {J9}");
    EXPECT_DOUBLE_EQ(back.lengthDeduction, 4);
    EXPECT_DOUBLE_EQ(back.offset, 55);
    EXPECT_DOUBLE_EQ(back.firstHoleSize, 10);
    EXPECT_DOUBLE_EQ(back.secondHoleSize, HoleSizeFirstFeature);
    EXPECT_EQ(back.option, 1);
    EXPECT_DOUBLE_EQ(back.angle, 45);
    EXPECT_DOUBLE_EQ(back.initialValue, 2);
    EXPECT_EQ(back.bladeFlag, 1);
    EXPECT_DOUBLE_EQ(back.bladeDiameter, 197.5);
    EXPECT_DOUBLE_EQ(back.bladeThickness, 0.8);
    // The clone is a separate record that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<Damper> copy(back.clone());
    EXPECT_DOUBLE_EQ(copy->bladeDiameter, 197.5);
    DamperRecordFacts facts;
    ASSERT_TRUE(DamperRecord(number, facts));
    EXPECT_EQ(facts.bladeFlag, 1);
    EXPECT_DOUBLE_EQ(facts.bladeDiameter, 197.5);
    EXPECT_DOUBLE_EQ(facts.bladeThickness, 0.8);
}

TEST_F(FurtherTablesTest, ADamagedFileIsReportedAndSetAside)
{
    const std::pair<const char*, const char*> files[] = {
        {"SUPPORT.BRX", "SUPPORT.BAD"}, {"Airturn.BRX", "Airturn.BAD"}, {"DAMPER.BRX", "DAMPER.BAD"}};
    for (auto [file, bad] : files)
        WriteBytes(path(file).c_str(), "not a table file");
    EXPECT_FALSE(supports().load(0));
    EXPECT_FALSE(airturns().load(0));
    EXPECT_FALSE(dampers().load(0));
    EXPECT_FALSE(messages.shown().empty()) << "the damaged files are reported";
    // A record is added to each table and saved under the original name, so the damaged bytes have
    // to survive in the .BAD file, which is compared with them.
    supports().add(new SupportRecord);
    airturns().add(new Airturn);
    dampers().add(new Damper);
    ASSERT_TRUE(supports().save());
    ASSERT_TRUE(airturns().save());
    ASSERT_TRUE(dampers().save());
    for (auto [file, bad] : files)
        EXPECT_EQ(ReadBytes(path(bad).c_str()), "not a table file") << bad;

    // The three saves above worked with the database marked as loaded; with the mark at 0 the same
    // call has to refuse.
    db->loaded = 0;
    EXPECT_FALSE(supports().save()) << "nothing is saved before the database is loaded";
}

TEST_F(FurtherTablesTest, SlotsKeepTheirNumbers)
{
    SupportTable& t = supports();
    for (const char* name : {"A", "B", "C"}) {
        auto* r = new SupportRecord;
        r->name = name;
        t.add(r);
    }
    // Removing from the middle leaves an empty slot, so numbers held elsewhere still find their
    // record; count(true) includes that slot and stays 3.
    ASSERT_TRUE(t.remove(2));
    EXPECT_STREQ(t.record(3).name.c_str(), "C") << "deleting 2 of 3 keeps 3";
    EXPECT_EQ(t.count(true), 3);
    auto* d = new SupportRecord;
    d->name = "D";
    EXPECT_EQ(t.add(d), 2) << "a new record fills the gap";
    // With D in slot 2 there is no gap left, so removing the last slot shortens the table to 2; a
    // second removal of 3 finds nothing and answers false.
    ASSERT_TRUE(t.remove(3));
    EXPECT_EQ(t.count(true), 2) << "deleting the last shortens the table";
    EXPECT_FALSE(t.remove(3));

    const char* none = TheDictionary().text(38);
    // record answers a usable record even without a match: number 0 gives the none text and the
    // unfilled number 7 the same with a star, so the two can be told apart. Passing true asks for
    // null instead.
    EXPECT_STREQ(t.record(0).name.c_str(), none);
    EXPECT_EQ(std::string(t.record(7).name.c_str()), std::string(none) + "*");
    EXPECT_EQ(t.record(7, true), nullptr);
    EXPECT_STREQ(SupportRecordName(1).c_str(), "A") << "the job item's look-up answers the record";
    EXPECT_EQ(std::string(SupportRecordName(9).c_str()), std::string(none) + "*");
    EXPECT_STREQ(SupportRecord().name.c_str(), TheDictionary().text(136));
    // Type 4 still has a name, while 5 gives an empty string.
    EXPECT_STREQ(t.record(1).typeName(4).c_str(), TheDictionary().text(2686));
    EXPECT_TRUE(t.record(1).typeName(5).isEmpty());

    // The damper look-up hands the drawing its holes, offset and angle.
    auto* damper = new Damper;
    damper->name = "Blade";
    damper->firstHoleSize = 8;
    damper->offset = 60;
    damper->initialValue = 3;
    dampers().add(damper);
    // The look-up uses other names: offset 60 comes back as inset and initialValue 3 as
    // referenceValue. The position of 90 is the angle of a new record, which the test does not
    // set.
    DamperRecordFacts facts;
    ASSERT_TRUE(DamperRecord(1, facts));
    EXPECT_EQ(facts.holeFlag, 1);
    EXPECT_DOUBLE_EQ(facts.inset, 60);
    EXPECT_DOUBLE_EQ(facts.position, 90);
    EXPECT_DOUBLE_EQ(facts.referenceValue, 3);
    EXPECT_FALSE(DamperRecord(2, facts));
}

// Lengths of one piece and pieces per support for each type on the three shapes, a = 400, b = 200,
// allowances 50 and 10 (so 20 at the two ends of the second ancillary).
TEST_F(FurtherTablesTest, SupportFormulasByTypeAndShape)
{
    constexpr double pi = std::numbers::pi;
    // A case holds type, shape, pieces per support and the three lengths. In the table below the
    // span follows the shape and not the type: 400 for the rectangle, 400 x pi / 2 = 628.3 for the
    // round shape and 300 for the flat oval.
    struct Case {
        int type, shape;
        int firstPieces, secondPieces;
        double first, second, span;
    };
    // Type 2 goes right round, so the rectangle gives 2 x (400 + 200) + 50 = 1250. Type 3 leaves
    // one side out: 400 + 2 x 200 + 20 = 820. The first length of type 1 is half the height and
    // the allowance, 200 / 2 + 50 = 150. The flat oval is two half circles of 200 joined by
    // straights of 400 - 200 = 200, so a full turn is 400 + 200 x pi. Type 4's first length is the
    // allowance alone.
    const Case cases[] = {
        {0, SupportRectangular, 2, 1, 250, 420, 400},
        {0, SupportRound, 2, 1, 0, 0, 400 * pi / 2},
        {1, SupportRound, 2, 1, 250, 400 * pi / 2 + 20, 400 * pi / 2},
        {1, SupportFlatOval, 2, 1, 150, 200 + 200 * pi / 2 + 20, 300},
        {1, SupportRectangular, 2, 1, 150, 520, 400},
        {2, SupportRectangular, 1, 0, 1250, 0, 400},
        {2, SupportRound, 1, 0, 400 * pi + 50, 0, 400 * pi / 2},
        {2, SupportFlatOval, 1, 0, 400 + 200 * pi + 50, 0, 300},
        {3, SupportRectangular, 0, 1, 0, 820, 400},
        {3, SupportRound, 0, 1, 0, 400 * (1 + pi / 2) + 20, 400 * pi / 2},
        {3, SupportFlatOval, 0, 1, 0, 400 + 200 * pi / 2 + 20, 300},
        {4, SupportRectangular, 1, 2, 50, 0, 400},
        {4, SupportRound, 1, 2, 50, 400 * pi / 2 + 20, 400 * pi / 2},
        {5, SupportRectangular, 0, 0, 0, 0, 400},
    };
    for (const Case& c : cases) {
        SupportRecord r;
        r.type = c.type;
        // Pieces and lengths are 0 for an ancillary that is not set, so the three get numbers
        // first.
        r.firstAncillary = 1;
        r.secondAncillary = 2;
        r.spanAncillary = 3;
        r.firstAllowance = 50;
        r.secondAllowance = 10;
        EXPECT_EQ(r.firstPieces(), c.firstPieces) << c.type << "/" << c.shape;
        EXPECT_EQ(r.secondPieces(), c.secondPieces) << c.type << "/" << c.shape;
        EXPECT_NEAR(r.firstLength(400, 200, c.shape), c.first, 1e-9) << c.type << "/" << c.shape;
        EXPECT_NEAR(r.secondLength(400, 200, c.shape), c.second, 1e-9) << c.type << "/" << c.shape;
        EXPECT_NEAR(r.spanLength(400, 200, c.shape), c.span, 1e-9) << c.type << "/" << c.shape;
    }
    SupportRecord bare;
    bare.type = 2;
    // The same type gave one piece and 1250 above; with the ancillaries left unset both are 0, and
    // so is the span.
    EXPECT_EQ(bare.firstPieces(), 0) << "no pieces without the ancillary";
    EXPECT_EQ(bare.firstLength(400, 200, SupportRectangular), 0);
    EXPECT_EQ(bare.spanLength(400, 200, SupportRound), 0);
}

// A support of type 2 on 400 x 200: one first piece of 1.25 m, the counted ancillary as many, two fixed
// pieces, one span of 0.4 m; three supports bill three times as much.
TEST_F(FurtherTablesTest, ASupportBillsItsAncillaries)
{
    SupportRecord r;
    r.type = 2;
    r.firstAllowance = 50;
    // The last two arguments are the prices per piece and per metre: the rod at 1 and 2 costs 1 +
    // 2 x 1.25 = 3.5 on this support.
    r.firstAncillary = addAncillary(AncillaryKindSupport, "Rod", 1, 2);
    r.countedAncillary = addAncillary(AncillaryKindFixing, "Nut", 0.5, 0);
    r.fixedAncillary1 = addAncillary(AncillaryKindFixing, "Anchor", 3, 0);
    r.fixedQuantity1 = 2;
    r.spanAncillary = addAncillary(AncillaryKindSupport, "Angle", 0, 10);
    // The expected sums turn millimetres into metres, so they hold in metric units; otherwise the
    // test stops here.
    ASSERT_TRUE(CurrentUnits().isMetric());

    // 1 + 2 x 1.25, 0.5, 2 x 3, 10 x 0.4
    EXPECT_NEAR(r.price(400, 200, SupportRectangular, nullptr), 3.5 + 0.5 + 6 + 4, 1e-9);
    // the first ancillary by length alone: 10 x 1.25; the counted and fixed by pieces; the span 1 + 10 x 0.4
    EXPECT_NEAR(r.weight(400, 200, SupportRectangular, nullptr), 12.5 + 1 + 2 + 5, 1e-9);

    AncillaryTotals usage;
    r.addUsage(usage, 400, 200, SupportRectangular, 3);
    // The rows come in the order first, fixed, counted, span, not in the order the ancillaries
    // were set. The three supports multiply them: 3 x 1.25 = 3.75 m of rod and 3 x 0.4 = 1.2 m of
    // angle.
    ASSERT_EQ(usage.count(), 4);
    EXPECT_EQ(usage.row(0).index, r.firstAncillary);
    EXPECT_DOUBLE_EQ(usage.row(0).count, 3);
    EXPECT_NEAR(usage.row(0).length, 3.75, 1e-9);
    EXPECT_DOUBLE_EQ(usage.row(1).count, 6) << "two fixed pieces per support";
    EXPECT_DOUBLE_EQ(usage.row(2).count, 3) << "the counted ancillary follows the first's pieces";
    EXPECT_NEAR(usage.row(3).length, 1.2, 1e-9);

    // A counted ancillary without a first ancillary contributes nothing.
    SupportRecord counted;
    // It follows the pieces of the first ancillary, which are 0 here, so the nut's price of 0.5 is
    // not charged.
    counted.countedAncillary = r.countedAncillary;
    EXPECT_EQ(counted.price(400, 200, SupportRectangular, nullptr), 0);
}

// Sets the section width, the smallest size and the layout. The vane pitch of 10 and the minimum
// angle of 45 that the tests count on are a new record's own values.
Airturn SizedAirturn(int32_t layout)
{
    Airturn a;
    a.sectionWidth = 400;
    a.minimumSize = 150;
    a.layout = layout;
    return a;
}

TEST_F(FurtherTablesTest, AirturnSectionsVanesAndFixings)
{
    // 600 across: two sections of 300 side by side, or one of 600.
    const Airturn equal = SizedAirturn(Airturn::LayoutEqualSections);
    const Airturn one = SizedAirturn(Airturn::LayoutOneSection);
    // 600 does not fit the section width of 400, so it is divided into two; the one-section layout
    // keeps the full 600 although it is wider.
    EXPECT_EQ(equal.sectionCount(600, 0), 2);
    EXPECT_DOUBLE_EQ(equal.sectionLength(600, 0), 300);
    EXPECT_DOUBLE_EQ(one.sectionLength(600, 0), 600);
    EXPECT_EQ(equal.sectionCount(100, 0), 0) << "below the minimum size";
    EXPECT_FALSE(equal.isNeeded(100, 0, 90));
    EXPECT_DOUBLE_EQ(equal.sectionLength(100, 0), 0);
    // The comparison is strict: 45 is not enough, 45.5 is. At 45 the run length below is 0 as
    // well.
    EXPECT_FALSE(equal.isNeeded(600, 0, 45)) << "exactly the minimum angle needs none";
    EXPECT_TRUE(equal.isNeeded(600, 0, 45.5));
    EXPECT_EQ(equal.runLength(21, 28, 45, 0, 600), 0);

    // Legs 21 and 28 give a run of 35, legs 9 and 12 one of 15; the pitch is 10.
    Airturn a = SizedAirturn(Airturn::LayoutEqualSections);
    EXPECT_DOUBLE_EQ(a.runLength(21, 28, 90, 0, 600), 35);
    // The results are one less than the whole pitches in the run: 35 holds three pitches of 10 and
    // gives 2 vanes, 15 holds one and gives 0. The last argument chooses between one section
    // (true) and the sum over the sections (false).
    EXPECT_EQ(a.vaneCount(21, 28, 90, 0, 600, true), 2);
    EXPECT_EQ(a.vaneCount(21, 28, 90, 0, 600, false), 4) << "two sections";
    EXPECT_EQ(a.vaneCount(9, 12, 90, 0, 600, true), 0);
    a.extraPieces = 2;
    EXPECT_EQ(a.vaneCount(21, 28, 90, 0, 600, true), 4);

    // A run of 100 at a fixing pitch of 30: four fixings along each outer run.
    a.ancillary4 = 1;
    a.ancillary5 = 1;
    a.fixingPitch = 30;
    // A run of 100 at a pitch of 30 takes 4 fixings; the two outer runs make 8, while the inner
    // total for two sections is 4.
    EXPECT_EQ(a.outerFixings(60, 80, 90, 0, 600), 8);
    EXPECT_EQ(a.innerFixings(60, 80, 90, 0, 600), 4);

    // Pitches of 0 or less, as an edited record may hold, count nothing instead of dividing by them.
    for (double pitch : {0.0, -10.0}) {
        // Both pitches are set, as the vanes use one and the fixings the other.
        a.vanePitch = pitch;
        a.fixingPitch = pitch;
        EXPECT_EQ(a.vaneCount(21, 28, 90, 0, 600, false), 0) << pitch;
        EXPECT_EQ(a.outerFixings(60, 80, 90, 0, 600), 0) << pitch;
        EXPECT_EQ(a.innerFixings(60, 80, 90, 0, 600), 0) << pitch;
    }

    // The run allowance is taken off along the angle term: legs 60 and 80 at 90 degrees give tan(53.13).
    Airturn allowed = SizedAirturn(Airturn::LayoutEqualSections);
    allowed.runAllowance1 = 6;
    allowed.runAllowance2 = 5;
    // The second allowance and the 2 passed in are added to the run of 100, then half of 6 x 4/3
    // is taken off: 5 + 2 + 100 - 4 = 103.
    EXPECT_NEAR(allowed.runLength(60, 80, 90, 2, 600), 5 + 2 + 100 - 6 * (4.0 / 3.0) * 0.5, 1e-6);
}

TEST_F(FurtherTablesTest, AnAirturnBillsOnlyWhenNeeded)
{
    Airturn a = SizedAirturn(Airturn::LayoutEqualSections);
    // The prices per metre differ, 1, 2 and 4, so a length charged to the wrong ancillary changes
    // the sum. The parts expected below are 1.2 + 0.14 + 0.28 = 1.62.
    a.ancillary3 = addAncillary(AncillaryKindRail, "Vane", 0, 1);
    a.ancillary1 = addAncillary(AncillaryKindVane, "Rail", 0, 2);
    a.ancillary2 = addAncillary(AncillaryKindVane, "Joint", 0, 4);
    // Run 35: two vanes per section, four in all, each 0.3 m; two rails of 0.035 m; two joint rails.
    EXPECT_NEAR(a.price(21, 28, 90, 600, 0, nullptr), 4 * 0.3 + 2 * 2 * 0.035 + 4 * 2 * 0.035, 1e-9);
    // price takes the width of 600 before the 0, whereas runLength in the test above takes it
    // last; a call copied from one to the other needs the two exchanged.
    EXPECT_EQ(a.price(21, 28, 45, 600, 0, nullptr), 0) << "not needed at the minimum angle";
    EXPECT_EQ(a.labourTime2(21, 28, 90, 600, 0, nullptr), 0);
    AncillaryTotals usage;
    a.addUsage(usage, 21, 28, 90, 600, 0);
    // The vanes come first in the totals: four of 0.3 m make 1.2.
    ASSERT_EQ(usage.count(), 3);
    EXPECT_DOUBLE_EQ(usage.row(0).count, 4);
    EXPECT_NEAR(usage.row(0).length, 1.2, 1e-9);
    AncillaryTotals none;
    // 100 across is below the minimum size of 150, so nothing is added even at 90 degrees.
    a.addUsage(none, 21, 28, 90, 100, 0);
    EXPECT_EQ(none.count(), 0);
}

TEST_F(FurtherTablesTest, NamedValuesAndNames)
{
    Dictionary& d = TheDictionary();
    // A hole size is either a measure or one of the named values, which have texts of their own;
    // 12.5 goes through the usual number format.
    EXPECT_STREQ(HoleSizeText(HoleSizeNone).c_str(), d.text(38));
    EXPECT_STREQ(HoleSizeText(HoleSizeFirstFeature).c_str(), d.text(1594));
    EXPECT_STREQ(HoleSizeText(HoleSizeSecondFeature).c_str(), d.text(1595));
    EXPECT_STREQ(HoleSizeText(12.5).c_str(), PrintedNumber(12.5).c_str());
    Airturn a;
    // Without an argument the record's own layout is named. A number that is no layout, such as 7,
    // gets a separate text instead of an empty one.
    EXPECT_STREQ(a.layoutName().c_str(), d.text(3162));
    EXPECT_STREQ(a.layoutName(1).c_str(), d.text(3163));
    EXPECT_STREQ(a.layoutName(7).c_str(), d.text(251));

    SupportRecord s;
    s.name = "S1";
    SupportRecord t;
    t.name = "S1";
    t.type = 3;
    // The second argument decides how far the comparison goes: with false the equal names are
    // enough, with true the differing type counts too. A null record is unequal.
    EXPECT_TRUE(s.equals(&t, false));
    EXPECT_FALSE(s.equals(&t, true));
    EXPECT_FALSE(s.equals(nullptr, false));
    Damper d1;
    Damper d2;
    d2.offset = 4;
    // The damper's argument works likewise: with 0 the offset of 4 is overlooked, with 1 it
    // counts.
    EXPECT_TRUE(d1.equals(&d2, 0));
    EXPECT_FALSE(d1.equals(&d2, 1));
}

}  // namespace
