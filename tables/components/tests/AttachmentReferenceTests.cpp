// The job item's insulation and attachment references on their own: the insulation's offsets by side and
// take-off settings, the stiffening positions placed along a duct (whole, in sections, narrow sizes), the
// older position list a stiffener reference drops, and the support count a file without one reads.

#include "tables/components/tests/StiffeningTestKit.h"

#include "database/TakeoffSettings.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/DamperReference.h"
#include "tables/components/Insulation.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/materials/MaterialTable.h"

#include <memory>
#include <vector>

namespace {

using stiffeningtest::Block;
using stiffeningtest::Bytes;
using stiffeningtest::Header;

// Adds the item attachment classes to the stiffening folder's set-up and clears the table hooks
// after each test. The tests build a reference in memory or feed hand-made bytes through read(),
// then check what the reference works out from its settings and records.
class AttachmentReferenceTest : public stiffeningtest::StiffeningFolderTest {
protected:
    void SetUp() override
    {
        StiffeningFolderTest::SetUp();
        static bool registered = [] {
            RegisterItemAttachments();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override
    {
        // The hooks are shared by the whole process. Without this the look-up installed by the
        // damper test would still answer in later tests, which expect no damper table.
        TheAttachmentTableHooks() = AttachmentTableHooks();
        StiffeningFolderTest::TearDown();
    }
    // Stiffener 1: bars by size (2 up to 2000), the stiffening at positions and ends as given.
    void addStiffener(int32_t stiffening, int32_t endStiffening, double minFrameSize = 0)
    {
        // The bar table gets a single row, so a side above 2000 finds no row and counts no bars.
        // The first stiffener added is the one references name with index 1.
        auto* s = new Stiffener("Frame");
        ParameterList* row = s->barsBySize->insertList(-1);
        row->value(Stiffener::SizeParameter) = 2000;
        row->value(Stiffener::BarCountParameter) = 2;
        s->stiffening = stiffening;
        s->endStiffening = endStiffening;
        s->minFrameSize = minFrameSize;
        s->barOffset = 5;
        s->endBarOffset = 20;
        stiffeners().add(s);
    }
    // Takes the bytes through a real file, as loading does, and hands the object to the caller. It
    // expects the archive to be intact, so a damaged file has to be read without it.
    std::unique_ptr<Persistent> read(const Bytes& bytes)
    {
        String file = folder / "reference.bin";
        stiffeningtest::WriteBytes(file.c_str(), stiffeningtest::AsString(bytes));
        Archive archive(file.c_str(), ArchiveRead);
        std::unique_ptr<Persistent> record(archive.readObject());
        EXPECT_FALSE(archive.failed());
        return record;
    }
};

std::vector<double> Intermediate(const StiffenerReference& reference)
{
    std::vector<double> at;
    // The list may hold empty entries, so each pointer is checked before its kind is read.
    for (const StiffenerPosition* p : reference.positions)
        if (p && p->kind == StiffenerPosition::Intermediate)
            at.push_back(p->position);
    return at;
}

int EndPositions(const StiffenerReference& reference)
{
    int n = 0;
    for (const StiffenerPosition* p : reference.positions)
        n += p && p->kind == StiffenerPosition::AtEnd;
    return n;
}

TEST_F(AttachmentReferenceTest, InsulationOffsetsFollowTheSidesSettings)
{
    auto* lining = new Material(MaterialInsulation);
    lining->name = "Lining";
    lining->addGauge(new Gauge(25, 0));
    MaterialTable& materials = *MaterialsOf(*db);
    const int material = materials.addMaterial(lining);
    TakeoffSettings& takeoff = db->takeoff();
    // Side value 1 adds the thickness, 2 subtracts it and 0 leaves it out; the fixed offset is
    // then added. Settings 1 and 2 serve the inside, 3 and 4 the outside. With a gauge of 25 the
    // inside gives 10 + 25 = 35 and 0 - 25 = -25, the outside 1 - 25 = -24 and 3.
    takeoff.insulationSide1 = 1;
    takeoff.insulationSide2 = 2;
    takeoff.insulationOffset1 = 10;
    takeoff.insulationOffset2 = 0;
    takeoff.insulationSide3 = 2;
    takeoff.insulationSide4 = 0;
    takeoff.insulationOffset3 = 1;
    takeoff.insulationOffset4 = 3;

    struct Case {
        int32_t side, material, gauge;
        double dx, dy;
        bool set;
    } cases[] = {
        {InsulationInside, material, 0, 35, -25, true},
        {InsulationOutside, material, 0, -24, 3, true},
        {InsulationNone, material, 0, 0, 0, false},
        {InsulationInside, material, -1, 10, 0, false},   // no gauge: thickness 0, the fixed offsets stay
        {InsulationOutside, -1, 0, 1, 3, false},
    };
    for (const Case& c : cases) {
        Insulation insulation;
        insulation.side = c.side;
        insulation.materialIndex = c.material;
        insulation.gaugeIndex = c.gauge;
        // Starting from -1 shows that the offsets are written as 0 when there is no insulation,
        // and not just left alone.
        double dx = -1, dy = -1;
        insulation.dimensionOffsets(dx, dy);
        EXPECT_DOUBLE_EQ(dx, c.dx) << c.side << " " << c.gauge;
        EXPECT_DOUBLE_EQ(dy, c.dy) << c.side << " " << c.gauge;
        EXPECT_EQ(insulation.isSet(), c.set) << c.side << " " << c.gauge;
        Insulation other(insulation);
        other.amount = 99;
        EXPECT_TRUE(other.equals(insulation)) << "the amount is not compared";
    }
}

// Positions along a duct 400 x 300 at both ends: whole, with a pitch that does not divide the length, and
// in sections, where every section after the first brings the end positions of both ends again.
TEST_F(AttachmentReferenceTest, StiffeningPositionsFollowSpacingAndSections)
{
    addStiffener(StiffeningFrame, StiffeningFrame);
    // Positions sit in the middle of equal pitches. 3000 at a spacing of 1000 takes two, with a
    // pitch of 1500 and the first at 750; 3050 needs a third, so the pitch falls to 3050 / 3. In
    // sections of 2000 each full section has one at its middle, 1000 and 3000, and the last 1000
    // gets none.
    struct Case {
        double length, section;
        std::vector<double> at;
        double pitch;
        int ends;
    } cases[] = {
        {3000, 0, {750, 2250}, 1500, 2},
        {3050, 0, {3050.0 / 6, 3050.0 / 2, 3050.0 * 5 / 6}, 3050.0 / 3, 2},
        {5000, 2000, {1000, 3000}, 2000, 4},
        {900, 0, {}, 0, 2},   // shorter than the spacing: the ends alone
    };
    for (const Case& c : cases) {
        StiffenerReference reference;
        reference.stiffenerIndex = 1;
        reference.setEnd(0, 400, 300, 1);
        reference.setEnd(1, 400, 300, 2);
        reference.length = c.length;
        reference.sectionLength = c.section;
        reference.spacing = 1000;
        // recompute() works from the stiffener, ends, length, section and spacing, so all of them
        // have to be set before it.
        reference.recompute();
        const std::vector<double> at = Intermediate(reference);
        // A wrong count must stop the test here, because the loop below indexes both lists.
        ASSERT_EQ(at.size(), c.at.size()) << c.length;
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.at[i], 1e-9) << c.length << " " << i;
        EXPECT_NEAR(reference.pitch, c.pitch, 1e-9) << c.length;
        EXPECT_EQ(EndPositions(reference), c.ends) << c.length;
        // The placed count covers the intermediate positions only; the end positions are not in
        // it.
        EXPECT_EQ(reference.placedCount, int(c.at.size())) << c.length;
    }

    // A fixed count is placed again over the whole length; without a record nothing is placed.
    StiffenerReference fixed;
    fixed.stiffenerIndex = 1;
    fixed.setEnd(1, 400, 300, 0);
    fixed.length = 4000;
    fixed.placedCount = 3;
    // replace() goes by the placed count and needs no spacing: three over 4000 give a pitch of
    // 4000 / 3, with the first at half of that.
    fixed.replace();
    const std::vector<double> replaced = Intermediate(fixed);
    const double expected[] = {4000.0 / 6, 2000, 4000.0 * 5 / 6};
    ASSERT_EQ(replaced.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(replaced[i], expected[i], 1e-9);
    // The length and spacing would give positions, so the 0 comes from the missing record alone.
    fixed.stiffenerIndex = 7;
    fixed.spacing = 1000;
    EXPECT_EQ(fixed.recompute(), 0);
    EXPECT_STREQ(fixed.stiffenerName().c_str(), NoneRecordName(true).c_str());
}

TEST_F(AttachmentReferenceTest, NarrowPositionsCountBarsOnTheLongerSideOnly)
{
    addStiffener(StiffeningBars, 0, 400);
    StiffenerReference reference;
    reference.stiffenerIndex = 1;
    struct Case {
        double w, d;
        int barsW, barsD;
    } cases[] = {{1000, 300, 2, 0}, {300, 1000, 0, 2}, {500, 500, 2, 2}, {300, 300, 2, 2}, {3000, 500, 0, 2}};
    // With the limit at 400, 300 is narrow: 1000 x 300 keeps bars on the 1000 side only. 300 x 300
    // is narrow too but has no longer side, so both keep theirs. 3000 x 500 is not narrow; its 0
    // comes from the bar table, which ends at 2000.
    for (const Case& c : cases) {
        const std::pair<int, int> bars = reference.barCountsFor(Point3(c.w, c.d));
        EXPECT_EQ(bars.first, c.barsW) << c.w << " x " << c.d;
        EXPECT_EQ(bars.second, c.barsD) << c.w << " x " << c.d;
    }
    // Between two ends of different sizes a position takes the size at its place.
    reference.setEnd(0, 400, 300, 1);
    reference.setEnd(1, 800, 100, 2);
    reference.length = 1000;
    // A quarter of the way along, the width has grown by a quarter of 400 and the depth has shrunk
    // by a quarter of 200.
    EXPECT_NEAR(reference.sizeAt(250).x, 500, 1e-9);
    EXPECT_NEAR(reference.sizeAt(250).y, 250, 1e-9);
}

// An older file's positions are dropped with the mark set; a third end is read with its number; written
// again the reference keeps its ends and positions and an empty older list.
TEST_F(AttachmentReferenceTest, AStiffenerReferenceDropsTheOlderPositionList)
{
    const Bytes position = Block(StiffenerPosition::TypeId, {Bytes().i32(0).f64(1500).f64(400).f64(300).f64(0).i32(2)
                                                                 .i32(1).f64(5).i32(1).i32(1)});
    // The same reference with a chosen number of older entries, three doubles each, so that one
    // builder gives both the older file and the form expected after writing. The 3 near the end is
    // the total number of ends: the first two stand at the front, and only the third follows with
    // its size and number.
    auto block = [&](int32_t legacyCount) {
        Bytes body;
        body.i32(1).f64(400).f64(300).f64(600).f64(300).f64(1000).f64(1500).i32(1).i32(0).i32(legacyCount);
        for (int i = 0; i < legacyCount; ++i)
            body.f64(i).f64(i).f64(0);
        body.f64(0).i32(1).add(position).i32(1).i32(2).i32(3).f64(500).f64(250).i32(7);
        return Header(0).add(Block(StiffenerReference::TypeId, {body}));
    };
    // The local variable hides the method of the same name, so the call needs this->.
    std::unique_ptr<Persistent> read = this->read(block(2));
    auto* reference = dynamic_cast<StiffenerReference*>(read.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->legacyPositionsRead, 1);
    ASSERT_EQ(reference->positionCount(), 1);
    EXPECT_EQ(reference->position(0)->barsD, 1);
    ASSERT_EQ(reference->endSizes.size(), 3u);
    EXPECT_EQ(reference->endSizes[1].x, 600);
    EXPECT_EQ(reference->endSizes[2].y, 250);
    EXPECT_EQ(reference->endNumbers, (std::vector<int32_t>{1, 2, 7}));
    EXPECT_EQ(reference->pitch, 1500);
    EXPECT_EQ(reference->placedCount, 1);

    std::unique_ptr<StiffenerReference> copy(reference->clone());
    EXPECT_EQ(copy->legacyPositionsRead, 0) << "the clone does not carry the mark";
    // Equal bytes although the marks differ: the mark is not part of the stored form.
    EXPECT_EQ(archivetest::ObjectBlock(*copy).v, archivetest::ObjectBlock(*reference).v);
    Bytes written = Header(0).add(archivetest::ObjectBlock(*reference));
    // Read with two older entries, written with none, and otherwise unchanged byte for byte.
    EXPECT_EQ(written.v, block(0).v);

    // A count of further ends past what the block holds is a damaged file.
    Bytes damaged;
    // The last number announces 5000 ends and nothing follows it. The reader has to fail and
    // return no object instead of trusting the count.
    damaged.i32(1).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).i32(0).i32(0).i32(0).f64(0).i32(0).i32(0).i32(0)
        .i32(5000);
    String file = folder / "damaged.bin";
    stiffeningtest::WriteBytes(file.c_str(),
                               stiffeningtest::AsString(Header(0).add(Block(StiffenerReference::TypeId, {damaged}))));
    Archive archive(file.c_str(), ArchiveRead);
    EXPECT_EQ(archive.readObject(), nullptr);
    EXPECT_TRUE(archive.failed());
}

TEST_F(AttachmentReferenceTest, AFileWithoutASupportCountReadsTheOneTheSpacingGives)
{
    struct Case {
        double spacing, run;
        int32_t stored, expected;
    } cases[] = {{2000, 6000, 0, 4}, {0, 6000, 0, 0}, {2000, 6000, 9, 9}, {2500, 6000, 0, 3}};
    for (const Case& c : cases) {
        std::unique_ptr<Persistent> read = this->read(Header(0).add(
            Block(SupportReference::TypeId,
                  {Bytes().i32(2).i32(0).f64(c.spacing).f64(300).f64(200).f64(c.run).i32(0).i32(c.stored)})));
        auto* support = dynamic_cast<SupportReference*>(read.get());
        ASSERT_NE(support, nullptr);
        EXPECT_EQ(support->supportCount, c.expected) << c.spacing << " " << c.stored;
        EXPECT_EQ(support->sectionType, 0) << "an older reference names no section type";
    }
    // The length record's section type follows the count.
    std::unique_ptr<Persistent> typed = read(Header(0).add(Block(
        SupportReference::TypeId, {Bytes().i32(2).i32(1).f64(2000).f64(300).f64(200).f64(6000).i32(0).i32(4).i32(3)})));
    auto* withType = dynamic_cast<SupportReference*>(typed.get());
    ASSERT_NE(withType, nullptr);
    EXPECT_EQ(withType->sectionType, 3);
    EXPECT_EQ(withType->supportFlag, 1);
    // Written again, the section type must stand in its place after the count.
    EXPECT_EQ(archivetest::ObjectBlock(*withType).v,
              Block(SupportReference::TypeId,
                    {Bytes().i32(2).i32(1).f64(2000).f64(300).f64(200).f64(6000).i32(0).i32(4).i32(3)}).v);
    SupportReference support;
    // setSpacing() works the count out at once from the run length, so the length has to be set
    // first.
    support.runLength = 6000;
    support.setSpacing(2000);
    EXPECT_EQ(support.supportCount, 4);
    support.setSpacing(0);
    EXPECT_EQ(support.supportCount, 0);
    EXPECT_STREQ(support.supportName().c_str(), NoneRecordName(false).c_str());
    // An index that finds no record gets a different none name from a reference that names
    // nothing.
    support.supportIndex = 3;
    EXPECT_STREQ(support.supportName().c_str(), NoneRecordName(true).c_str()) << "the support table is not there";
}

// The damper table lies above: a reference reads its record through the look-up the table installs.
TEST_F(AttachmentReferenceTest, ADamperReferenceReadsItsRecordThroughTheLookUp)
{
    // The record's value is fetched during construction. This one is made before the look-up is
    // installed and gets 0; the one made after it gets 12.
    DamperReference before(1, 0, "Inlet");
    EXPECT_EQ(before.recordValue, 0) << "no table: the none record's value";
    TheAttachmentTableHooks().damperRecord = [](int index, DamperRecordFacts& out) {
        // Only index 1 has a record; false is the answer for one that does not exist.
        if (index != 1)
            return false;
        out.name = "Butterfly";
        out.referenceValue = 12;
        out.sizeDeduction = 10;
        out.optionFlag = 1;
        return true;
    };
    DamperReference damper(1, 1, "Outlet");
    EXPECT_EQ(damper.recordValue, 12);
    EXPECT_STREQ(damper.damperName().c_str(), "Butterfly");
    EXPECT_FALSE(damper.isUsable()) << "no size yet";
    // The deduction comes off the first size: 10 - 10 leaves nothing, and 400 - 10 leaves the 390
    // that makes the damper usable.
    damper.setSize(10, 300);
    EXPECT_FALSE(damper.isUsable()) << "a size equal to the deduction";
    damper.setSize(400, 300);
    EXPECT_DOUBLE_EQ(damper.sizeDifference(), 390);
    EXPECT_TRUE(damper.isUsable());
    EXPECT_TRUE(damper.hasRecordOption());
    // The deduction is looked up again on each call, so the new index counts at once. With no
    // record behind it the difference is 0, not the full 400.
    damper.damperIndex = 2;
    EXPECT_EQ(damper.sizeDifference(), 0);
}

} // namespace
