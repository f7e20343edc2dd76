// The stored job item: a whole record built by hand from the layouts (a round straight, a part and a
// section of a split part, connectors, seams, a damper, splitter, air turn, ancillary, silencer, support and
// stiffener reference, insulation, revisions, custom values, a rate history, a parts list) written by the
// same item made in code, read and written again byte for byte; every truncation and random damage of it
// refused whole; the conversions of older records; the catalogue's summary read.

#include "jobs/tests/JobRecordKit.h"

#include "database/FilterTerm.h"
#include "database/SelectionSet.h"
#include "foundation/Trig.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace jobtest {
namespace {

// Holds the hand-built layout as editable fields. Tests copy golden, change the fields they are
// about and read the result, so a failure points at those fields and golden itself stays as it was
// set up.
class JobItemRecordTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        // The embedded object's bytes come from writing a RoundStraight, the same object
        // GoldenJobItem() puts into its job; the two have to stay alike or the byte comparisons
        // fail.
        golden.itemObject = ObjectBlock(*RoundStraight());
    }
    // Puts the file header before the block, as a record is not readable without it. With summary
    // set the read takes the catalogue's shorter path.
    std::unique_ptr<JobItem> readItem(const JobItemBytes& bytes, bool& failed, bool summary = false)
    {
        return read<JobItem>(Header(0).add(bytes.block()), failed, summary);
    }
    JobItemBytes golden;
};

JobPart* MadePart(JobItem& owner, double w, double h, int32_t remaining, int32_t perItem)
{
    // Mind the order: this helper takes the remaining count before the per-item count, while the
    // constructor takes the per-item count first.
    auto* part = new JobPart(&owner, RectanglePart(w, h), 0, 0, perItem, remaining, 0);
    part->checkFlags = 1;
    part->number = 1;
    return part;
}

// The golden job item made through the classes' own operations.
std::unique_ptr<JobItem> GoldenJobItem()
{
    auto job = std::make_unique<JobItem>();
    JobItem& j = *job;
    // release() hands the object over to the job, which becomes its owner.
    j.setItem(RoundStraight().release());

    // The split part's reference has the same 120 x 100 outline, fixed angle and rotation step as
    // the section made below.
    auto* ref = new PartRef;
    ref->owner = &j;
    ref->number = 2;
    ref->checkFlags = 1;
    ref->pieceCount = 1;
    ref->fixedAngle = 90;
    ref->rotationStep = 0;
    ref->geometry = RectanglePart(120, 100);
    j.partRefs.insertAt(ref);
    // With a quantity of 2 set further down, the remaining counts are whole sets: 2 per item gives
    // 4 here, and 1 per item gives 2 for the section.
    JobPart* plain = MadePart(j, 200, 100, 4, 2);
    JobPart* section = MadePart(j, 120, 100, 2, 1);
    section->fixedAngle = 90;
    section->rotationStep = 0;
    section->gaugeAddition = 0.5;
    section->placed = 1;
    // The record stores this pointer as an index into partRefs, so the reference must be in that
    // list when the job is written; here it is index 0.
    section->partRef = ref;
    section->partKind = PartKindNestedOnly;
    j.parts.insertAt(plain);
    j.parts.insertAt(section);
    // This is the second number in the part labels, "1/2" and "2/2".
    j.partCount = 2;

    // Both passes get the same seam and the same two ends. The last constructor argument of an end
    // is 1 for the inlet and 2 for the outlet, chosen by the label's first letter.
    for (int second : {0, 1}) {
        (second ? j.secondPassSeams : j.seams).insertAt(new SeamReference(3, 2, 1, "Long"));
        for (const char* label : {"Inlet", "Outlet"}) {
            auto* end = new ConnectorReference(5, label, 2, label[0] == 'I' ? 1 : 2);
            end->setEndSize(400, 0);
            (second ? j.secondPassConnectors : j.connectors).insertAt(end);
        }
    }
    auto* damper = new DamperReference(1, 0, "Inlet");
    damper->chosenByUser = 1;
    damper->size1 = 400;
    damper->recordValue = 12;
    j.dampers.insertAt(damper);

    j.folder = "C:/Jobs/";
    j.fileName = "Duct";
    j.itemNumber = "A1";
    j.itemName = "Round duct";
    j.orderNumber = "PO-7";
    j.extraText = "Riser";
    j.notes = "Check";
    j.itemReference = "RD";
    j.spareText = "x";
    j.pallet = "P1";
    j.costValueA = 3;
    j.costValueB = 4;
    j.costState = 1;
    j.fabricationTimeName = "FT";
    j.erectionTimeName = "ET";
    j.storedCostName = "Standard";
    j.groupNumber = 2;
    // setValue() moves the current entry back as the previous one, so the history ends as 5 with a
    // 4 behind it. The second time must be set after that call, or it would replace the time of
    // the entry being kept. Fixed times keep the bytes the same on every run.
    j.rateHistory->value = 4;
    j.rateHistory->time = HistoryTime(1);
    j.rateHistory->setValue(5);
    j.rateHistory->time = HistoryTime(2);
    j.serviceCode = 2;

    j.gauge = 0;
    j.extraErectionTime = 1.5;
    j.extraFabricationTime = 2.5;
    j.setBlankLength(1200);
    j.blankList->fullSections = 1;
    j.supportReference = new SupportReference;
    j.supportReference->supportIndex = 2;
    j.supportReference->supportFlag = 1;
    j.supportReference->sizeA = 400;
    // The support count is not set here. A run of 6000 at a spacing of 2000 has 3 gaps and
    // therefore 4 supports, which is what the read item is checked for.
    j.supportReference->runLength = 6000;
    j.supportReference->setSpacing(2000);
    // Removed in revision 3 and added in revision 1: the item is absent in 0, before the addition,
    // and present in 2, between the two. The entries are recorded in the opposite order to their
    // revisions.
    j.recordRemoval(3, -100, 0);
    j.recordAddition(1, 100, 0);
    j.silencer = new SilencerReference(0, 1, 2, 1);
    j.silencer->silencerIndex = 1;
    j.silencer->setSizes(600, 400, 900);
    j.silencer->standardWidth = 600;
    j.cadBlock = "BLK";

    j.optionValues = {1};
    j.parameterValues = {400, 1200};
    j.extraValues = {9};
    // One value is a text and the other a number, so the record holds both stored forms. The field
    // number is the key findByNumber() looks up.
    auto* colour = new CustomFieldValue;
    colour->setTextAs("Blue", CustomFieldText);
    colour->fieldNumber = 1;
    auto* width = new CustomFieldValue;
    width->setDoubleAs(3.5, CustomFieldNumber);
    width->fieldNumber = 2;
    j.customValues.values.insertAt(colour);
    j.customValues.values.insertAt(width);
    j.partsListRows = new PartsListImport;
    j.partsListRows->templateRow.dimensions = {0};
    j.partsListRows->templateRow.area = 0.25;
    j.partsListRows->hasArea = 1;
    j.partsListRows->revision = "B";
    auto* row = new PartsListRow;
    row->name = "P1";
    row->dimensions = {600};
    row->area = 0.25;
    j.partsListRows->rows.insertAt(row);
    j.partsListActive = 1;

    j.material = 0;
    j.itemType = 1;
    j.quantity = 2;
    j.mode = 1;
    j.patternNumber = 40;
    j.categoryBits = JobCategoryRound;
    auto* splitter = new SplitterReference(1);
    splitter->blades.push_back(Point3(600, 150));
    j.splitters.insertAt(splitter);
    auto* airturn = new AirturnReference(0);
    airturn->valueA = 300;
    airturn->valueB = 200;
    airturn->valueC = 50;
    airturn->valueD = 90;
    airturn->setFlag = 1;
    j.airturns.insertAt(airturn);
    j.markers.insertAt(new RolledShell(400, 60, 5, 1, "Collar", 0, ShellRound));
    j.insulation.side = InsulationInside;
    j.insulation.materialIndex = 0;
    j.insulation.gaugeIndex = 0;
    j.insulation.amount = 12.5;
    j.insulation.makeParts = 1;
    auto* stiffener = new StiffenerReference;
    stiffener->stiffenerIndex = 1;
    stiffener->setEnd(0, 400, 300, 1);
    stiffener->setEnd(1, 400, 300, 2);
    stiffener->spacing = 1000;
    stiffener->pitch = 1500;
    stiffener->placedCount = 1;
    // The position of kind 1 at 0 goes in before that of kind 0 at 750. Records keep list order,
    // so swapping the two would change the bytes.
    for (int kind : {1, 0}) {
        auto* p = new StiffenerPosition;
        p->kind = kind;
        p->position = kind ? 0 : 750;
        p->size = Point3(400, 300);
        p->barsW = 2;
        p->barOffset = kind ? 20 : 5;
        p->endNumber = 1;
        p->frame = 1;
        stiffener->positions.insertAt(p);
    }
    j.stiffeners.insertAt(stiffener);
    j.ancillary = new AncillaryReference;
    j.ancillary->indexLocked = 1;
    j.ancillary->length = 3.5;
    j.ancillary->lengthSet = 1;
    j.materialChosenByHand = 1;
    j.modeAtLoad = 1;
    j.materialB = 0;
    j.gaugeB = 1;
    j.attachmentParameters.slots[1].value = 0.5;
    j.attachmentParameters.slots[1].remaining = 0.5;
    j.attachmentParameters.slots[1].locked = 1;
    return job;
}

TEST_F(JobItemRecordTest, AWholeJobItemWritesReadsAndWritesAgainByteForByte)
{
    const Bytes bytes = Header(0).add(golden.block());
    std::unique_ptr<JobItem> made = GoldenJobItem();
    // Comparing with the hand-built bytes comes before the round trip, because a writer and a
    // reader that share one mistake would still agree with each other.
    EXPECT_EQ(write(*made).v, bytes.v) << "the item made in code writes the layout built by hand";

    // Preset to the opposite of what is expected, so that a read which never sets the flag is
    // noticed. The damage tests preset it to false for the same reason.
    bool failed = true;
    std::unique_ptr<JobItem> item = read<JobItem>(bytes, failed);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(failed);
    ASSERT_EQ(item->parts.count(), 2);
    ASSERT_EQ(item->partRefs.count(), 1);
    JobPart* section = item->parts.at(1);
    EXPECT_EQ(section->owner, item.get());
    EXPECT_EQ(section->partRef, item->partRefs.at(0)) << "the section finds its reference by index";
    EXPECT_EQ(section->placed, 1);
    EXPECT_STREQ(section->label().c_str(), "2/2");
    EXPECT_STREQ(item->parts.at(0)->label().c_str(), "1/2");
    ASSERT_NE(item->item, nullptr);
    EXPECT_EQ(item->item->owner, item.get());
    // The embedded object has to come back as its own class and bound to the job that was read,
    // not just as matching bytes.
    EXPECT_EQ(item->item->classId(), ItemClass1010::TypeId);
    EXPECT_EQ(item->dampers.at(0)->recordValue, 12);
    EXPECT_EQ(item->supportReference->supportCount, 4);
    EXPECT_EQ(item->stiffeners.at(0)->positionCount(), 2);
    EXPECT_EQ(item->rateHistory->depth(), 1);
    EXPECT_EQ(item->rateHistory->previous->value, 4);
    EXPECT_TRUE(item->isAbsentInRevision(0));
    EXPECT_TRUE(item->isPresentInRevision(2));
    EXPECT_STREQ(item->customValues.findByNumber(1)->asText().c_str(), "Blue");
    EXPECT_STREQ(item->partsListRows->rows.at(0)->name.c_str(), "P1");
    EXPECT_EQ(item->insulation.amount, 12.5);
    EXPECT_EQ(item->serviceCode, 2);

    const Bytes again = write(*item);
    EXPECT_EQ(again.v, bytes.v);
    KeepForCmp("jobitem", bytes, again);

    // A copy (a clone of everything) writes the same record, and so does one that took over the parts.
    JobItem copy;
    // With true everything is cloned: the parts are different objects, and the section's reference
    // must point into the copy's own list and not into the source's.
    copy.copyFrom(*item, true);
    EXPECT_EQ(write(copy).v, bytes.v);
    EXPECT_EQ(copy.parts.at(1)->partRef, copy.partRefs.at(0));
    EXPECT_NE(copy.parts.at(0), item->parts.at(0));
    JobItem sharing;
    // With false the parts are the same objects, and their owner is switched to the job that took
    // them over. The source still lists them until its lists are emptied below.
    sharing.copyFrom(*item, false);
    EXPECT_EQ(sharing.parts.at(0), item->parts.at(0));
    EXPECT_EQ(sharing.parts.at(0)->owner, &sharing);
    // setSize(0) drops the pointers without destroying the parts, since the next line still writes
    // them through the other job. Without it two jobs would hold the same parts.
    item->parts.setSize(0);
    item->partRefs.setSize(0);
    EXPECT_EQ(write(sharing).v, bytes.v);
}

// The fields after the item's last part: written only when one differs from its default, in the layout's
// order, so that a job without them keeps the bytes it always had (the golden record above has none).
class CostingFlagsStored : public JobItemRecordTest {};

TEST_F(CostingFlagsStored, TheLastPartIsWrittenOnlyForFieldsOffTheirDefaults)
{
    const Bytes bytes = Header(0).add(golden.block());
    bool failed = true;
    // The golden record ends before the last part, so these values are the defaults. The service
    // record's default is -1 because 0 is a usable index.
    std::unique_ptr<JobItem> older = read<JobItem>(bytes, failed);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->terminalButton, 0) << "a record without the part";
    EXPECT_EQ(older->serviceRecord, -1);
    EXPECT_EQ(older->restoreExclusion, 0);
    EXPECT_EQ(write(*GoldenJobItem()).v, bytes.v) << "none of them set: the bytes a job always had";

    struct Case {
        const char* name;
        int32_t button, product, record, restore, priced;
    };
    // The first four cases move one group of fields off its defaults, which must be enough to get
    // the part written. The last uses service record 0, which has to be kept apart from the
    // default -1.
    const Case cases[] = {
        {"terminals", 3, 7, -1, 0, 0},     {"service-record", 0, 0, 3, 0, 0}, {"restore", 0, 0, -1, 1, 0},
        {"supplier-priced", 0, 0, -1, 0, 1}, {"all", 12, 9, 0, 1, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<JobItem> made = GoldenJobItem();
        made->terminalButton = c.button;
        made->terminalProduct = c.product;
        made->serviceRecord = c.record;
        made->restoreExclusion = c.restore;
        made->supplierPriced = c.priced;
        const Bytes written = write(*made);
        // The expected part is read from a file and not produced by the writer under test.
        const std::vector<uint8_t> part =
            archivetest::ReadFileBytes(std::string(BINARY_DIR "/jobs/last-part/") + c.name + ".part");
        // Four bytes of length and five 32-bit fields: 4 + 5 * 4 = 24. The two size checks must
        // hold before the comparison below steps back from the end of the written bytes.
        ASSERT_EQ(part.size(), 24u) << c.name;
        ASSERT_EQ(written.v.size(), bytes.v.size() + part.size()) << c.name;
        // Only the tail is compared with the file. The front cannot equal the golden record,
        // because the block's total length grows with the added part.
        EXPECT_TRUE(std::equal(part.begin(), part.end(), written.v.end() - part.size())) << c.name;
        std::unique_ptr<JobItem> reread = read<JobItem>(written, failed);
        ASSERT_NE(reread, nullptr) << c.name;
        EXPECT_FALSE(failed);
        EXPECT_EQ(reread->terminalButton, c.button) << c.name;
        EXPECT_EQ(reread->terminalProduct, c.product) << c.name;
        EXPECT_EQ(reread->serviceRecord, c.record) << c.name;
        EXPECT_EQ(reread->restoreExclusion, c.restore) << c.name;
        EXPECT_EQ(reread->supplierPriced, c.priced) << c.name;
        EXPECT_EQ(write(*reread).v, written.v) << c.name;
        JobItem copy;
        copy.copyFrom(*reread, true);
        EXPECT_EQ(write(copy).v, written.v) << c.name << ": the copy keeps them";
        EXPECT_EQ(copy.equals(*reread, true), true);
    }

    // A record from before the last three fields: the part holds the terminal numbers only.
    std::unique_ptr<JobItem> terminals = GoldenJobItem();
    terminals->terminalButton = 3;
    terminals->terminalProduct = 7;
    const Bytes full = write(*terminals);
    Bytes cut;
    // The last 12 bytes are the service record, the restore exclusion and the supplier-priced
    // flag, at 4 bytes each.
    cut.raw(full.v.data(), full.v.size() - 12);
    // The block's total length and the part's own length, both 12 less.
    const size_t blockLengthAt = Header(0).size() + 4;
    uint32_t total = 0;
    std::memcpy(&total, cut.v.data() + blockLengthAt, 4);
    total -= 12;
    std::memcpy(cut.v.data() + blockLengthAt, &total, 4);
    // Of the 20 bytes of fields, button and product are left: 2 * 4 = 8. With the 4 bytes of the
    // length itself the part now takes the last 12 bytes, so its length stands 12 before the end.
    const uint32_t partLength = 8;
    std::memcpy(cut.v.data() + cut.v.size() - 12, &partLength, 4);
    std::unique_ptr<JobItem> fromShorter = read<JobItem>(cut, failed);
    ASSERT_NE(fromShorter, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(fromShorter->terminalProduct, 7);
    EXPECT_EQ(fromShorter->serviceRecord, -1) << "a shorter part reads the defaults";
    EXPECT_EQ(fromShorter->restoreExclusion, 0);
}

// The item's own choice of record fields: a part after the last, written (with the last) only when the
// item has one, so that every other record keeps its bytes.
class ItemOwnFields : public JobItemRecordTest {
protected:
    // Adds one term per id in the order given; that order is part of the choice and is checked
    // after reading.
    static void Choose(SelectionSet& set, std::initializer_list<int> ids)
    {
        for (int id : ids)
            set.columns.insertAt(new FilterTerm(id));
    }
    // An item without a choice and one with an empty choice both give an empty list, so tests that
    // care about the difference look at ownFields itself.
    static std::vector<int> Ids(const JobItem& item)
    {
        std::vector<int> ids;
        if (item.ownFields)
            item.ownFields->fieldIds(ids);
        return ids;
    }
    // The golden record with the last part at its defaults and the choice after it.
    JobItemBytes withChoice(const SelectionSet& set, const Bytes& lastPart) const
    {
        JobItemBytes bytes = golden;
        // The choice's part is the number 1, meaning that a set is present, followed by the set as
        // an object block. The cast is there only because ObjectBlock() takes a non-const
        // reference.
        bytes.laterParts = {lastPart, Bytes().i32(1).add(ObjectBlock(const_cast<SelectionSet&>(set)))};
        return bytes;
    }
    // Button, product, service record, restore exclusion and supplier-priced flag, each at its
    // default. Parts are told apart by their place, so this one has to be written even with
    // nothing to say once a choice follows it.
    const Bytes defaultsPart = Bytes().i32(0).i32(0).i32(-1).i32(0).i32(0);
};

TEST_F(ItemOwnFields, WrittenOnlyWhenChosenAndReadBack)
{
    const Bytes none = Header(0).add(golden.block());
    EXPECT_EQ(write(*GoldenJobItem()).v, none.v) << "no choice: the bytes a job always had";
    bool failed = true;
    std::unique_ptr<JobItem> older = read<JobItem>(none, failed);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->ownFields, nullptr) << "a record from before the choice reads none";

    SelectionSet fields;
    // The ids are out of numerical order on purpose of the check: a reader or writer that sorted
    // them would return 5, 17, 29 and fail.
    Choose(fields, {29, 5, 17});
    std::unique_ptr<JobItem> made = GoldenJobItem();
    made->setOwnFields(&fields);
    const Bytes written = write(*made);
    EXPECT_EQ(written.v, Header(0).add(withChoice(fields, defaultsPart).block()).v);
    std::unique_ptr<JobItem> reread = read<JobItem>(written, failed);
    ASSERT_NE(reread, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(Ids(*reread), (std::vector<int>{29, 5, 17}));
    EXPECT_NE(reread->ownFields->catalogue, nullptr) << "bound to the item's catalogue for editing";
    EXPECT_EQ(write(*reread).v, written.v);
    JobItem copy;
    copy.copyFrom(*reread, true);
    EXPECT_EQ(Ids(copy), Ids(*reread)) << "a copy keeps the choice";
    EXPECT_NE(copy.ownFields, reread->ownFields);
    // Passing null removes the choice. Both later parts then disappear, as the last part's fields
    // are at their defaults too.
    reread->setOwnFields(nullptr);
    EXPECT_EQ(write(*reread).v, none.v) << "given up: the bytes without it again";

    // With the last part's fields set as well, both parts hold theirs.
    made->terminalButton = 3;
    made->terminalProduct = 7;
    const Bytes both = write(*made);
    EXPECT_EQ(both.v, Header(0).add(withChoice(fields, Bytes().i32(3).i32(7).i32(-1).i32(0).i32(0)).block()).v);
    std::unique_ptr<JobItem> fromBoth = read<JobItem>(both, failed);
    ASSERT_NE(fromBoth, nullptr);
    EXPECT_EQ(fromBoth->terminalProduct, 7);
    EXPECT_EQ(Ids(*fromBoth), (std::vector<int>{29, 5, 17}));

    // A record that ends with the last part (written before the choice existed) reads none.
    JobItemBytes lastOnly = golden;
    // A single later part ends the record there, and the reader has to take that end as no choice
    // and not as damage.
    lastOnly.laterParts = {Bytes().i32(3).i32(7).i32(-1).i32(0).i32(0)};
    std::unique_ptr<JobItem> fromLast = readItem(lastOnly, failed);
    ASSERT_NE(fromLast, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(fromLast->terminalButton, 3);
    EXPECT_EQ(fromLast->ownFields, nullptr);
}

TEST_F(ItemOwnFields, DamagedChoicesAreRefusedWhole)
{
    SelectionSet fields;
    Choose(fields, {29, 5});
    const Bytes whole = ObjectBlock(fields);
    Bytes cut;
    // Six bytes are missing from the end of the set, while the number before it still says that a
    // set is present.
    cut.raw(whole.v.data(), whole.size() - 6);
    // A job part writes a well-formed object block, so this case can be refused only by checking
    // the object's class.
    JobPart stranger;
    struct Case {
        const char* name;
        Bytes choicePart;
    };
    const Case cases[] = {
        {"present, nothing after", Bytes().i32(1)},
        {"the set cut short", Bytes().i32(1).add(cut)},
        {"another class in its place", Bytes().i32(1).add(ObjectBlock(stranger))},
    };
    for (const Case& c : cases) {
        JobItemBytes bytes = golden;
        // The part before the choice is valid in each case, so a refusal comes from the choice
        // alone. The whole item is then given up, although everything ahead of it could be read.
        bytes.laterParts = {defaultsPart, c.choicePart};
        bool failed = false;
        std::unique_ptr<JobItem> item = readItem(bytes, failed);
        EXPECT_EQ(item, nullptr) << c.name;
        EXPECT_TRUE(failed) << c.name;
    }
}

// Issue 4's sweep over the golden record: no truncation reads, and no random damage hands back a job item
// from a file that failed.
TEST_F(JobItemRecordTest, DamagedRecordsNeverComeBackHalfRead)
{
    const Bytes bytes = Header(0).add(golden.block());
    // Every length from 0 to 63 is tried, then every 13th: 64, 77, 90 and so on. The loop stops
    // short of the full size, since the complete record does read.
    for (size_t cut = 0; cut < bytes.size(); cut += (cut < 64 ? 1 : 13)) {
        Bytes shorter;
        shorter.raw(bytes.v.data(), cut);
        bool failed = false;
        std::unique_ptr<JobItem> item = read<JobItem>(shorter, failed);
        EXPECT_EQ(item, nullptr) << "cut at " << cut;
        EXPECT_TRUE(failed) << "cut at " << cut;
    }
    // The fixed seed makes the same damage on each run, so a round number in a failure message can
    // be reproduced.
    std::mt19937 random(4711);
    int refused = 0;
    for (int round = 0; round < 250; ++round) {
        Bytes changed = bytes;
        // One to three bytes are changed per round; about a third of them become 0xff, which turns
        // counts and lengths into large or negative numbers.
        for (int i = 0, n = 1 + int(random() % 3); i < n; ++i)
            changed.v[random() % changed.size()] = random() % 3 == 0 ? uint8_t(0xff) : uint8_t(random());
        bool failed = false;
        std::unique_ptr<JobItem> item = read<JobItem>(changed, failed);
        // Exactly one of the two must hold: an item, or a failure. Damage inside a plain value can
        // still read well, so a returned item is no error in itself.
        EXPECT_NE(item != nullptr, failed) << "round " << round;
        refused += failed;
    }
    // Without this floor the sweep would also pass if hardly any of the 250 rounds were refused.
    EXPECT_GT(refused, 60);
}

// Older records, one field or part at a time.
TEST_F(JobItemRecordTest, OlderRecordsAreConvertedAfterReading)
{
    // Each case changes a copy of the golden layout into an older form and then checks the
    // converted item. Fields it leaves alone keep their golden values, which is why some checks
    // name those.
    struct Case {
        const char* name;
        std::function<void(JobItemBytes&)> older;
        std::function<void(const JobItem&)> check;
    } cases[] = {
        {"ends after part 3",
         [](JobItemBytes& b) { b.partsWritten = 3; },
         [](const JobItem& j) {
             // The part count and the damper lie within the first three parts and survive. What
             // comes later has to be at its constructed value, such as group 1 where the golden
             // record holds 2.
             EXPECT_EQ(j.partCount, 2);
             EXPECT_TRUE(j.itemName.isEmpty());
             EXPECT_EQ(j.groupNumber, 1);
             EXPECT_EQ(j.material, -1);
             EXPECT_EQ(j.quantity, 0);
             EXPECT_EQ(j.item, nullptr);
             EXPECT_EQ(j.dampers.count(), 1);
             EXPECT_EQ(j.insulation.side, 0);
             EXPECT_EQ(j.rateHistory->value, 0);
             EXPECT_EQ(j.extraFabricationTimeUnit.value(), 0x20100u);
         }},
        {"times without the marker",
         [](JobItemBytes& b) {
             // Without the marker the older times count, each only if its fixed flag is set.
             // Erection is flagged, so 7.5 replaces 1.5 and the name "ET" is cleared; fabrication
             // is not, so 2.5 and "FT" stay.
             b.marker = 0;
             b.olderFixedErection = 1;
             b.olderTimes[2] = 7.5;
         },
         [](const JobItem& j) {
             EXPECT_EQ(j.extraErectionTime, 7.5);
             EXPECT_TRUE(j.erectionTimeName.isEmpty());
             EXPECT_EQ(j.extraFabricationTime, 2.5) << "L15 not set";
             EXPECT_STREQ(j.fabricationTimeName.c_str(), "FT");
         }},
        {"item type 4",
         [](JobItemBytes& b) { b.itemType = 4; },
         [](const JobItem& j) {
             // Type 4 does not survive reading: the item's type is taken from the embedded object,
             // and what the 4 stood for is kept in excludedFromCutting.
             EXPECT_EQ(j.itemType, j.item->kind());
             EXPECT_EQ(j.excludedFromCutting, 1);
         }},
        {"part count 0",
         [](JobItemBytes& b) {
             // With a stored count of 0 the parts are counted and numbered anew. The added third
             // part makes the expected count 3, so it cannot be the golden record's 2 left
             // standing.
             b.partCount = 0;
             b.parts.push_back(JobPartBytes{});
             for (JobPartBytes& p : b.parts)
                 p.number = 0;
         },
         [](const JobItem& j) {
             ASSERT_EQ(j.parts.count(), 3);
             EXPECT_EQ(j.partCount, 3);
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(j.parts.at(i)->number, i + 1);
         }},
        {"older attachment values",
         [](JobItemBytes& b) {
             // The older fields are spread over the newer slots: value 0 goes to slot 0 and is
             // locked by its fixed flag, value 1 to slot 1 without a lock, and the fabrication
             // time 4 to slot 3, locked.
             b.newRecord = 0;
             b.olderValues[0] = 10;
             b.olderFixed[0] = 1;
             b.olderValues[1] = 0.75;
             b.olderFactors[0] = 1.1;
             b.olderFactors[1] = 1.2;
             b.olderFactors[2] = 1.3;
             b.olderOverall = 1.4;
             b.olderAllowance = 7;
             b.olderIntB = 3;
             b.olderTimes[1] = 4;
             b.olderFixedFabrication = 1;
         },
         [](const JobItem& j) {
             const AttachmentParameters& p = j.attachmentParameters;
             EXPECT_EQ(p.slots[0].value, 10);
             EXPECT_EQ(p.slots[0].locked, 1);
             EXPECT_EQ(p.slots[1].value, 0.75);
             EXPECT_EQ(p.slots[1].locked, 0);
             EXPECT_EQ(p.slots[3].value, 4);
             EXPECT_EQ(p.slots[3].locked, 1);
             EXPECT_EQ(p.factors[0], 1.1);
             // The older record has four factors for five places, so the first, 1.1, serves both
             // place 0 and place 3; the overall 1.4 goes to place 4.
             EXPECT_EQ(p.factors[3], 1.1);
             EXPECT_EQ(p.factors[1], 1.2);
             EXPECT_EQ(p.factors[2], 1.3);
             EXPECT_EQ(p.factors[4], 1.4);
             EXPECT_EQ(p.extraAmount, 7);
             EXPECT_EQ(j.priceAllowance(), 7);
             EXPECT_EQ(p.extraFlag, 3);
         }},
        {"a part's per-item count 0 and the older turned step",
         [](JobItemBytes& b) {
             // A per-item count of 0 becomes 1. A rotation step of 720 moves the fixed angle of 30
             // into setAngle and is itself reduced to 360.
             b.parts[0].perItem = 0;
             b.parts[0].rotationStep = 720;
             b.parts[0].fixedAngle = 30;
         },
         [](const JobItem& j) {
             EXPECT_EQ(j.parts.at(0)->perItem, 1);
             EXPECT_EQ(j.parts.at(0)->setAngle, 30);
             EXPECT_EQ(j.parts.at(0)->rotationStep, 360);
         }},
        {"the older insulation side",
         [](JobItemBytes& b) {
             b.olderInsulationSide = 2;
             b.olderInsulationMaterial = 0;
             b.olderInsulationGauge = 1;
         },
         [](const JobItem& j) {
             EXPECT_EQ(j.insulation.side, 2);
             EXPECT_EQ(j.insulation.materialIndex, 0);
             // The golden gauge index is 0, so the 1 shows that the older fields replaced the
             // newer ones.
             EXPECT_EQ(j.insulation.gaugeIndex, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's changes do not reach the next.
        JobItemBytes bytes = golden;
        c.older(bytes);
        bool failed = true;
        std::unique_ptr<JobItem> item = readItem(bytes, failed);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(failed);
        c.check(*item);
    }
}

// The catalogue's read of the golden bytes: texts and item object, no parts, attachments or value lists,
// and the later pairs of part 7 as constructed.
TEST_F(JobItemRecordTest, TheSummaryReadKeepsTextsAndTheItemObjectWithoutParts)
{
    JobItemBytes bytes = golden;
    // Type 4 is set here to show that the summary read converts it as well, which needs the
    // embedded object to be read.
    bytes.itemType = 4;
    bool failed = true;
    std::unique_ptr<JobItem> item = readItem(bytes, failed, true);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(item->parts.count(), 0);
    EXPECT_EQ(item->partRefs.count(), 0);
    EXPECT_EQ(item->seams.count(), 0);
    EXPECT_EQ(item->stiffeners.count(), 0);
    EXPECT_EQ(item->revisionHistory, nullptr);
    EXPECT_EQ(item->silencer, nullptr);
    EXPECT_TRUE(item->parameterValues.empty());
    EXPECT_STREQ(item->itemName.c_str(), "Round duct");
    EXPECT_STREQ(item->fullName().c_str(), "A1 (Round duct)");
    EXPECT_STREQ(item->cadBlock.c_str(), "BLK");
    // The stored count is kept although no part is loaded, so after a summary read partCount and
    // parts.count() differ: 2 against 0.
    EXPECT_EQ(item->partCount, 2);
    EXPECT_EQ(item->quantity, 2);
    ASSERT_NE(item->item, nullptr);
    EXPECT_EQ(item->itemType, item->item->kind()) << "type 4 converted";
    EXPECT_EQ(item->customValues.values.count(), 2);
    EXPECT_EQ(item->insulation.side, InsulationInside);
    ASSERT_NE(item->partsListRows, nullptr);
    EXPECT_EQ(item->attachmentParameters.slots[1].locked, 1);
    // The golden record stores 0 here; -1 shows that the value was passed over and not read.
    EXPECT_EQ(item->materialB, -1);
    EXPECT_EQ(item->rateHistory->value, 5);
}

} // namespace
} // namespace jobtest
