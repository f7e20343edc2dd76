// The records job items keep of what their items declare: written against golden bytes built by hand from
// their layouts, read back and written again; counts that claim more than the file holds; the class ids
// the registry answers; and the small rules of each record.

#include "tables/components/tests/SeamTableTestKit.h"

#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/Part.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/PartLabel.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"

#include <functional>
#include <memory>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

class ItemAttachmentTest : public seamtest::SeamFolderTest {
protected:
    void SetUp() override
    {
        SeamFolderTest::SetUp();
        static bool registered = [] {
            RegisterItemAttachments();
            return true;
        }();
        (void)registered;
    }
    std::vector<uint8_t> write(const char* name, Persistent* record)
    {
        String file = path(name);
        {
            Archive archive(file.c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(record), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        return archivetest::ReadFileBytes(file.c_str());
    }
    std::unique_ptr<Persistent> read(const char* name, const Bytes& bytes, bool& failed)
    {
        archivetest::WriteFileBytes(path(name).c_str(), bytes);
        String file = path(name);
        Archive archive(file.c_str(), ArchiveRead);
        std::unique_ptr<Persistent> record(archive.readObject());
        failed = archive.failed();
        return record;
    }
};

struct GoldenCase {
    const char* name;
    std::function<Persistent*()> make;
    Bytes golden;
};

std::vector<GoldenCase> GoldenCases()
{
    std::vector<GoldenCase> cases;
    cases.push_back({"connector reference",
                     [] {
                         auto* c = new ConnectorReference(3, "Top", 1, 2);
                         c->setEndSize(400, 300);
                         c->chosenByUser = 1;
                         c->overrideValue = 450;
                         c->multiplier = 2;
                         return c;
                     },
                     Header(0).add(Block(ConnectorReference::TypeId,
                                         {Bytes().str("Top").i32(3).i32(0).f64(400).f64(300).f64(0).f64(0).i32(1)
                                              .i32(1).i32(2).f64(450).i32(2)}))});
    cases.push_back({"seam reference",
                     [] {
                         auto* s = new SeamReference(2, 2, 3, "Side");
                         s->chosenByUser = 1;
                         s->cachedLength = 125.5;
                         s->lengthCached = 1;
                         return s;
                     },
                     Header(0).add(Block(SeamReference::TypeId,
                                         {Bytes().str("Side").i32(2).f64(0).f64(0).i32(2).i32(3).i32(1).f64(125.5)
                                              .i32(1)}))});
    cases.push_back(
        {"duct split with two girth pieces",
         [] {
             auto* split = new DuctSplit;
             split->sectionLength = 1500;
             split->fullSections = 3;
             split->remainder = 250;
             split->customStraight = 1;
             split->addPiece(600, {150, 450}, 1);
             split->pieces.at(0)->seam1 = 1;
             split->addPiece(400, {}, 2);
             return split;
         },
         Header(0).add(Block(
             DuctSplit::TypeId,
             {Bytes().f64(1500).i32(3).f64(250).i32(2)
                  .add(Block(GirthPiece::TypeId,
                             {Bytes().f64(600).i32(2).f64(150).f64(450).i32(1).i32(2).i32(-1).i32(2).i32(1)}))
                  .add(Block(GirthPiece::TypeId, {Bytes().f64(400).i32(0).i32(-1).i32(2).i32(-1).i32(2).i32(2)}))
                  .i32(1)}))});
    cases.push_back({"rolled shell",
                     [] {
                         auto* shell = new RolledShell(300, 200, 1200, 4, 2, "Shell", 25, ShellOval);
                         shell->seamIndex = 1;
                         return shell;
                     },
                     Header(0).add(Block(RolledShell::TypeId,
                                         {Bytes().f64(200).f64(1200).i32(4).i32(2).i32(1).str("Shell").f64(25).i32(3)
                                              .f64(300).i32(0)}))});
    cases.push_back({"part label",
                     [] {
                         auto* label = new PartLabel(150, 90, 0);
                         label->text = "L1";
                         label->number = 7;
                         label->mode = 5;
                         return label;
                     },
                     Header(0).add(Block(PartLabel::TypeId,
                                         {Bytes().f64(150).f64(90).i32(0).str("L1").i32(7).i32(5)}))});
    return cases;
}

TEST_F(ItemAttachmentTest, RecordsWriteTheGoldenBytesAndReadThemBackUnchanged)
{
    for (const GoldenCase& c : GoldenCases()) {
        std::unique_ptr<Persistent> record(c.make());
        EXPECT_EQ(write("record.bin", record.get()), c.golden.v) << c.name;
        bool failed = true;
        std::unique_ptr<Persistent> back = read("golden.bin", c.golden, failed);
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_FALSE(failed) << c.name;
        EXPECT_EQ(back->typeId(), record->typeId()) << c.name;
        EXPECT_EQ(write("again.bin", back.get()), c.golden.v) << c.name;
    }
}

// The reserved fields are written as 0 whatever a file held there, and skipped when read.
TEST_F(ItemAttachmentTest, ReservedFieldsAreSkippedAndWrittenAsZero)
{
    Bytes odd = Header(0).add(Block(ConnectorReference::TypeId,
                                    {Bytes().str("").i32(5).i32(77).f64(1).f64(2).f64(9).f64(9).i32(0).i32(2).i32(1)
                                         .f64(-1000000.0).i32(1)}));
    bool failed = true;
    std::unique_ptr<Persistent> back = read("odd.bin", odd, failed);
    auto* reference = dynamic_cast<ConnectorReference*>(back.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->connectorIndex, 5);
    EXPECT_EQ(reference->endDepth, 2);
    Bytes clean = Header(0).add(Block(ConnectorReference::TypeId,
                                      {Bytes().str("").i32(5).i32(0).f64(1).f64(2).f64(0).f64(0).i32(0).i32(2).i32(1)
                                           .f64(-1000000.0).i32(1)}));
    EXPECT_EQ(write("clean.bin", reference), clean.v);
}

// A count that promises more than the block holds is a damaged file: nothing half read comes back.
TEST_F(ItemAttachmentTest, CountsBeyondTheBytesLeftAreRefused)
{
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"girth piece bends", Header(0).add(Block(GirthPiece::TypeId, {Bytes().f64(600).i32(1000).f64(1)}))},
        {"negative bend count", Header(0).add(Block(GirthPiece::TypeId, {Bytes().f64(600).i32(-1)}))},
        {"duct split pieces",
         Header(0).add(Block(DuctSplit::TypeId, {Bytes().f64(1).i32(1).f64(0).i32(500000).i32(0)}))},
        {"a seam reference where a piece belongs",
         Header(0).add(Block(DuctSplit::TypeId,
                             {Bytes().f64(1).i32(1).f64(0).i32(1)
                                  .add(Block(SeamReference::TypeId,
                                             {Bytes().str("").i32(1).f64(0).f64(0).i32(0).i32(0).i32(0).f64(0).i32(0)}))
                                  .i32(0)}))},
    };
    for (const Case& c : cases) {
        bool failed = false;
        std::unique_ptr<Persistent> back = read("bad.bin", c.bytes, failed);
        EXPECT_EQ(back, nullptr) << c.name;
        EXPECT_TRUE(failed) << c.name;
    }
}

TEST_F(ItemAttachmentTest, TheRegistryMakesTheAttachmentClasses)
{
    struct Case {
        int32_t id;
        std::function<bool(Persistent*)> isClass;
    } cases[] = {
        {4119801, [](Persistent* p) { return dynamic_cast<DuctSplit*>(p) != nullptr; }},
        {5119801, [](Persistent* p) { return dynamic_cast<GirthPiece*>(p) != nullptr; }},
        {8109801, [](Persistent* p) { return dynamic_cast<RolledShell*>(p) != nullptr; }},
        {100112701, [](Persistent* p) { return dynamic_cast<PartLabel*>(p) != nullptr; }},
        {5180996, [](Persistent* p) { return dynamic_cast<ConnectorReference*>(p) != nullptr; }},
        {4180996, [](Persistent* p) { return dynamic_cast<SeamReference*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(c.id));
        EXPECT_TRUE(made && c.isClass(made.get())) << c.id;
    }
    std::unique_ptr<Persistent> empty(GetTypeRegistry().create(ConnectorReference::TypeId));
    auto* reference = static_cast<ConnectorReference*>(empty.get());
    EXPECT_EQ(reference->connectorIndex, 0);
    EXPECT_TRUE(reference->label.isEmpty());
    EXPECT_EQ(reference->sectionType, 0);
    EXPECT_EQ(reference->mode, 0);
}

TEST_F(ItemAttachmentTest, ReferencesNameThemselvesByPosition)
{
    EXPECT_STREQ(ConnectorReference(0, "").labelAt(0).c_str(), "C1");
    EXPECT_STREQ(ConnectorReference(0, "Top").labelAt(2).c_str(), "Top C3");
    EXPECT_STREQ(SeamReference(1, 2, 1, "").labelAt(0).c_str(), "S1");
    EXPECT_STREQ(SeamReference(1, 2, 1, "Side").labelAt(1).c_str(), "Side S2");

    // The connector table is not there yet: every index answers its none record.
    EXPECT_STREQ(ConnectorReference(0).connectorName().c_str(), NoneRecordName(false).c_str());
    EXPECT_STREQ(ConnectorReference(4).connectorName().c_str(), NoneRecordName(true).c_str());
    seamtest::Fill(seams(), {seamtest::MakeSeam("Pittsburgh", 25, 8)});
    EXPECT_STREQ(SeamReference(1).seamName().c_str(), "Pittsburgh");
    EXPECT_STREQ(SeamReference(3).seamName().c_str(), NoneRecordName(true).c_str());

    struct Case {
        int32_t sectionType;
        double width, depth;
        bool manual;
    } cases[] = {{0, 400, 300, false}, {1, 0, 0, false}, {1, 400, 0, true}, {2, 0, 250, true}};
    for (const Case& c : cases) {
        ConnectorReference reference(1, "", c.sectionType);
        reference.setEndSize(c.width, c.depth);
        EXPECT_EQ(reference.hasManualOffsets(), c.manual) << c.sectionType << " " << c.width << " " << c.depth;
    }
}

TEST_F(ItemAttachmentTest, RolledShellsMeasureTheirBlanks)
{
    RolledShell round(200, 1000, 0, 1, "", 30, ShellRound);
    EXPECT_DOUBLE_EQ(round.girth(false), 628.3185307179587);
    RolledShell oval(300, 200, 1000, 0, 1, "", 0, ShellOval);
    EXPECT_DOUBLE_EQ(oval.equivalentDiameter(), (2 * 100 + Pi * 200) / Pi);
    RolledShell evenOval(200, 200, 1000, 0, 1, "", 0, ShellOval);
    EXPECT_DOUBLE_EQ(evenOval.equivalentDiameter(), 200);

    // With allowances: both allowances of the shell's seam; the length takes the connector (the none
    // record's 0 until the connector table) and the extra length.
    seamtest::Fill(seams(), {seamtest::MakeSeam("Pittsburgh", 25, 8)});
    round.seamIndex = 1;
    EXPECT_DOUBLE_EQ(round.girth(true), 628.3185307179587 + 33);
    EXPECT_DOUBLE_EQ(round.blankLength(false), 1000);
    EXPECT_DOUBLE_EQ(round.blankLength(true), 1030);

    // Each kind follows its own blank option only.
    TakeoffSettings& takeoff = db->takeoff();
    struct Case {
        int32_t kind;
        int32_t roundOption, ovalOption;
        bool blank;
    } cases[] = {{ShellRound, 1, 0, true}, {ShellRound, 0, 1, false}, {ShellOval, 1, 0, false},
                 {ShellOval, 0, 1, true}, {5, 1, 1, false}};
    for (const Case& c : cases) {
        takeoff.insulationModeA = c.roundOption;
        takeoff.insulationModeB = c.ovalOption;
        RolledShell shell(100, 500, 0, 1, "", 0, c.kind);
        EXPECT_EQ(shell.needsBlank(), c.blank) << c.kind << " " << c.roundOption << c.ovalOption;
        EXPECT_EQ(shell.makeBlank, c.blank ? 1 : 0);
    }
}

TEST_F(ItemAttachmentTest, PartLabelsTurnOverWithTheirPartAndLendTheirText)
{
    for (auto [angle, mirrored] : {std::pair{90.0, 270.0}, std::pair{0.0, 0.0}}) {
        PartLabel label(100, angle, 0);
        label.mirror(0);
        EXPECT_EQ(label.angle, mirrored) << angle;
    }
    PartLabel label(100, 0, 0);
    label.text = "Own";
    EXPECT_STREQ(label.exchangeText("NC").c_str(), "Own");
    EXPECT_STREQ(label.labelText().c_str(), "NC");
    EXPECT_EQ(label.setNumber(4), -1);
    EXPECT_EQ(label.setMode(5), 1);

    PartLabel same(100, 0, 0);
    same.text = "nc";
    EXPECT_TRUE(label.equals(same)) << "texts compare with a-z taken as A-Z";
    same.kind = 1;
    EXPECT_TRUE(label.notEquals(same));

    // A part mirrored with its label, and the part's attachment mode through the label.
    Part part;
    part.attachment = new PartLabel(100, 90, 0);
    part.mirror(Point3(0, 0), false);
    EXPECT_EQ(static_cast<PartLabel*>(part.attachment)->angle, 270);
    EXPECT_EQ(part.setAttachmentMode(true), 1);
    EXPECT_EQ(static_cast<PartLabel*>(part.attachment)->mode, 5);
    std::unique_ptr<Part> copy(part.clone());
    EXPECT_TRUE(copy->sameAs(part));
}

TEST_F(ItemAttachmentTest, ADuctSplitReplacesItsPieces)
{
    DuctSplit split;
    split.addPiece(1, {}, 1);
    DuctSplit other;
    other.addPiece(600, {150}, 1);
    other.addPiece(400, {}, 2);
    split.assign(other);
    ASSERT_EQ(split.pieces.count(), 2);
    EXPECT_NE(split.pieces.at(0), other.pieces.at(0));
    EXPECT_EQ(split.pieces.at(0)->bends, std::vector<double>{150});

    // Reading replaces the pieces by those of the file, in file order.
    String file = path("split.bin");
    {
        Archive archive(file.c_str(), ArchiveWrite);
        archive.writeObject(&other);
    }
    DuctSplit held;
    held.addPiece(9, {9}, 9);
    Archive archive(file.c_str(), ArchiveRead);
    ASSERT_EQ(archive.ioObject(&held), 1);
    ASSERT_EQ(held.pieces.count(), 2);
    EXPECT_EQ(held.pieces.at(0)->girth, 600);
    EXPECT_EQ(held.pieces.at(1)->pieceNumber, 2);
}

TEST_F(ItemAttachmentTest, TheItemModelGetsItsSeamsAndPartLabels)
{
    seamtest::Fill(seams(), {seamtest::MakeSeam("Pittsburgh", 25, 8)});
    seams().recordOrNull(1)->thicknessFactor = 2;
    seams().recordOrNull(1)->notchValueF = SeamNotchValueOfAllowance;
    SeamRecordFacts facts;
    ASSERT_TRUE(SeamRecord(1, facts));
    EXPECT_EQ(facts.allowance[0], 25);
    EXPECT_EQ(facts.allowance[1], 8);
    EXPECT_EQ(facts.secondValue[1], 8) << "the notch value that stands for the side's allowance";
    EXPECT_EQ(facts.thicknessFactor, 2);
    EXPECT_FALSE(SeamRecord(2, facts));
    EXPECT_EQ(facts.allowance[0], 0);

    std::unique_ptr<PartRecord> label(TheItemModelHooks().makePartLabel(5, 90, 0));
    ASSERT_NE(dynamic_cast<PartLabel*>(label.get()), nullptr);
    EXPECT_EQ(static_cast<PartLabel*>(label.get())->angle, 90);
}

} // namespace
