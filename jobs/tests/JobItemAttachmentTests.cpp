// The job item with its references and records: a damper record's holes and blade cut by the round
// straight, its insulation parts, its stiffener positions as the item reads them, its records carried into
// another database and back, their names found again, its categories, work and completeness, and the
// revision history.

#include "jobs/tests/JobRecordKit.h"

#include "geometry/ElementIterator.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"
#include "items/further/ItemClass1352.h"
#include "items/further/ItemClass1358.h"
#include "items/model/Option.h"
#include "items/rectangular/ItemClass1223.h"
#include "items/round/ItemClass1220.h"
#include "items/transitions/ItemClass1221.h"
#include "jobs/JobItemServices.h"
#include "tables/components/Connector.h"
#include "tables/components/SilencerReference.h"

namespace jobtest {
namespace {

class JobItemAttachmentTest : public JobRecordTest {
protected:
    void TearDown() override
    {
        TheItemModelHooks() = ItemModelHooks();
        TheJobItemServices() = JobItemServices();
        JobRecordTest::TearDown();
    }
    MaterialTable& materials(Database& database) { return *MaterialsOf(database); }
    SeamTable& seams(Database& database) { return *static_cast<SeamTable*>(database.member(MemberSeams)); }
    ConnectorTable& connectors(Database& database) { return *ConnectorsOf(database); }
    static Material* Sheet(const char* name, std::initializer_list<double> thicknesses, int kind = MaterialSheet)
    {
        auto* material = new Material(kind);
        material->name = name;
        for (double t : thicknesses)
            material->addGauge(new Gauge(t, 0));
        return material;
    }
};

// A damper record with spindle holes and a blade: the round straight of the job item cuts two holes half a
// girth apart and a blade disc of the gauge nearest the record's thickness.
TEST_F(JobItemAttachmentTest, ADampersRecordGivesTheRoundStraightItsHolesAndBlade)
{
    materials(*db).addMaterial(Sheet("Galv", {0.6, 0.8, 1.0}));
    TheItemModelHooks().materialThickness = [](int, int, double& thickness) {
        thickness = 0.6;
        return true;
    };
    TheAttachmentTableHooks().damperRecord = [](int index, DamperRecordFacts& out) {
        if (index != 1)
            return false;
        out.holeFlag = 1;
        out.bladeFlag = 1;
        out.holeSize = 10;
        out.secondHoleSize = 10;
        out.inset = 60;
        out.position = 45;
        out.bladeDiameter = 390;
        out.bladeThickness = 0.85;
        return true;
    };
    JobItem job;
    job.material = 0;
    job.gauge = 0;
    auto* item = new ItemClass1010(41);
    job.setItem(item);
    item->ensureCalculated();
    job.dampers.insertAt(new DamperReference(1, 0, "Inlet"));
    job.dampers.insertAt(new DamperReference(0, 1, "No record"));
    EXPECT_EQ(job.damperReferenceCount(), 2);
    DamperReferenceFacts facts;
    EXPECT_FALSE(job.damperReference(2, facts)) << "a reference without a record";
    ASSERT_TRUE(job.damperReference(1, facts));
    EXPECT_EQ(facts.bladeGauge, 1) << "0.8 is nearest 0.85";

    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 2);
    int holes = 0;
    for (Island* island : item->parts.at(0)->islands)
        holes += island && island->kind == IslandInner;
    EXPECT_EQ(holes, 2);
    const Part& blade = *item->parts.at(1);
    EXPECT_EQ(blade.jobValue1, 1);
    EXPECT_NEAR(blade.island(0)->path(0)->element(0)->radius(), 195, 1e-9);
}

int SilencerTestOption = 0;

// The silencer's pieces are parts of the straight after its own, named by the pieces with their counts:
// the closing pieces of the table's material and gauge, the infill of the silencer's material at the gauge
// nearest the piece's thickness, and the body pieces' scratch index 3 only when the table asks for it.
TEST_F(JobItemAttachmentTest, ASilencersPiecesBecomeThePartsTheirKindsMake)
{
    materials(*db).addMaterial(Sheet("Galv", {0.6, 0.8, 1.0}));
    materials(*db).addMaterial(Sheet("Wool", {50, 100}));
    TheItemModelHooks().silencerPieces = [](int index, double, double, double, int material, int,
                                            SilencerPiecesFacts& out) {
        if (index != 3 || material != 1)
            return false;
        out.partMaterial = 0;
        out.partGauge = 2;
        out.partOption = SilencerTestOption;
        out.pieces.push_back({5, 300, 200, 100, 2, String("Closing")});
        out.pieces.push_back({6, 400, 900, 90, 1, String("Infill")});
        return true;
    };
    JobItem job;
    job.material = 0;
    job.gauge = 0;
    auto* item = new ItemClass1223(1);
    job.setItem(item);
    item->declareConnectors();
    item->ensureCalculated();
    item->developFlatPattern();
    const int plain = item->parts.count();
    ASSERT_GT(plain, 0);
    ASSERT_TRUE(job.silencer) << "the straight declares its silencer";
    job.silencer->silencerIndex = 3;
    job.silencer->materialIndex = 1;
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        SilencerTestOption = option;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), plain + 2);
        const Part& closing = *item->parts.at(plain);
        Part& infill = *item->parts.at(plain + 1);
        EXPECT_STREQ(closing.name.c_str(), "Closing");
        EXPECT_EQ(closing.repeatCount, 2);
        EXPECT_EQ(closing.tagA, 1);
        EXPECT_EQ(closing.jobValue2, 0);
        EXPECT_EQ(closing.jobValue1, 2);
        EXPECT_EQ(closing.scratchIndex, 6);
        EXPECT_STREQ(infill.name.c_str(), "Infill");
        EXPECT_EQ(infill.repeatCount, 1);
        EXPECT_EQ(infill.jobValue2, 1);
        EXPECT_EQ(infill.jobValue1, 1) << "90 is nearest 100";
        EXPECT_EQ(infill.scratchIndex, option ? 3 : 6);
        Extent box;
        infill.extents(box, MaskContour);
        EXPECT_NEAR(box.width(), 900, 1e-6);
        EXPECT_NEAR(box.height(), 400, 1e-6);
    }
    job.silencer->silencerIndex = 0;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), plain) << "no silencer, no pieces";
}


// The form's seam entries: the two transitions offer their second seam only when option 1 divides the
// pieces (its third choice); every other class offers every entry.
TEST_F(JobItemAttachmentTest, OnlyTheTransitionsDividedPiecesAskForTheirSecondSeam)
{
    struct Case {
        Item* item;
        double option1;
        bool second;
    };
    const Case cases[] = {
        {new ItemClass1220(1), 0, false}, {new ItemClass1220(1), 1, false}, {new ItemClass1220(1), 2, true},
        {new ItemClass1221(1), 0, false}, {new ItemClass1221(1), 2, true},  {new ItemClass1010(41), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->classId() << " option 1 = " << c.option1);
        JobItem job;
        job.setItem(c.item);
        c.item->ensureCalculated();
        if (Option* option = c.item->option(1))
            option->value = c.option1;
        EXPECT_TRUE(job.seamWanted(0));
        EXPECT_EQ(job.seamWanted(1), c.second);
        EXPECT_TRUE(job.seamWanted(2));
    }
}


// The vessel and the shell piece change their category with option 2: the job item records the new one as
// soon as the item reads its dimensions, for its model alone too.
TEST_F(JobItemAttachmentTest, AnItemWhoseOptionChangesItsCategoryHasTheJobItemRecordIt)
{
    struct Case {
        Item* item;
        int plain, alternative;
    };
    const Case cases[] = {{new ItemClass1358(1), 4, 0x100}, {new ItemClass1352(1), 14, 266}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->classId());
        JobItem job;
        job.setItem(c.item);
        c.item->ensureCalculated();
        for (int option : {1, 0}) {
            c.item->option(2)->value = option;
            c.item->buildModel(0, 1);
            EXPECT_EQ(job.categoryBits, option ? c.alternative : c.plain);
        }
    }
}


// Three parts, the first and the third of one shape: two insulation parts, each as many per item as its
// shape's part; built again, still two.
TEST_F(JobItemAttachmentTest, InsulationPartsComeOncePerShape)
{
    const int lining = materials(*db).addMaterial(Sheet("Lining", {25}, MaterialInsulation));
    TheJobItemServices().materialAmount = [](const JobItem&, double area, const Extent&, int quantity) {
        return area * quantity;
    };
    JobItem job;
    job.quantity = 2;
    for (double w : {200.0, 300.0, 200.0}) {
        auto* part = new JobPart(&job, RectanglePart(w, 100), 0, 0, w == 300 ? 2 : 1, 2, 0);
        part->number = job.parts.count() + 1;
        job.parts.insertAt(part);
    }
    job.partCount = 3;
    job.insulation.side = InsulationOutside;
    job.insulation.materialIndex = lining;
    job.insulation.gaugeIndex = 0;
    for (int round = 0; round < 2; ++round) {
        job.buildInsulationParts(1);
        ASSERT_EQ(job.parts.count(), 5) << round;
        const JobPart& first = *job.parts.at(3);
        const JobPart& second = *job.parts.at(4);
        EXPECT_TRUE(first.isInsulation());
        EXPECT_EQ(first.insulationSide, InsulationOutside);
        EXPECT_EQ(first.material, lining);
        EXPECT_EQ(first.number, 1);
        EXPECT_EQ(second.number, 2);
        EXPECT_EQ(second.perItem, 2);
        EXPECT_EQ(second.remaining, 4);
        EXPECT_EQ(first.remaining, 2);
    }
    // The outside insulation's second mode (1 by default) adds the 25 of its gauge to the height.
    EXPECT_NEAR(job.insulation.amount, 200 * 125 * 1 + 300 * 125 * 2, 1e-6);
    Extent box;
    job.parts.at(3)->geometry->extents(box, MaskContour);
    EXPECT_NEAR(box.height(), 125, 1e-9);
    EXPECT_NEAR(box.width(), 200, 1e-9);

    // Not set but with a facing: the amount (no gauge, so no thickness), and no parts.
    job.insulation.gaugeIndex = -1;
    job.insulation.facingIndex = 1;
    job.buildInsulationParts(1);
    EXPECT_EQ(job.parts.count(), 3);
    EXPECT_NEAR(job.insulation.amount, 200 * 100 + 300 * 100 * 2, 1e-6);
}

TEST_F(JobItemAttachmentTest, TheStiffenersPositionsAreWhatTheItemReads)
{
    auto* stiffener = new Stiffener("Bars");
    ParameterList* row = stiffener->barsBySize->insertList(-1);
    row->value(Stiffener::SizeParameter) = 2000;
    row->value(Stiffener::BarCountParameter) = 2;
    stiffener->stiffening = StiffeningBars;
    stiffener->endStiffening = StiffeningBars;
    stiffener->barOffset = 5;
    stiffener->endBarOffset = 20;
    stiffener->barHoleDiameter = 12;
    StiffenersOf(*db)->add(stiffener);
    JobItem job;
    EXPECT_EQ(job.stiffenerPositionCount(), 0);
    auto* reference = new StiffenerReference;
    reference->stiffenerIndex = 1;
    reference->setEnd(0, 1000, 300, 1);
    reference->setEnd(1, 1000, 300, 2);
    reference->length = 3000;
    reference->spacing = 1000;
    reference->recompute();
    job.stiffeners.insertAt(reference);
    ASSERT_EQ(job.stiffenerPositionCount(), 4);
    StiffenerPositionFacts end, middle;
    ASSERT_TRUE(job.stiffenerPosition(1, end));
    EXPECT_EQ(end.kind, 1);
    EXPECT_EQ(end.end, 2);
    EXPECT_EQ(end.offset, 20);
    EXPECT_EQ(end.holeCounts[0], 2);
    EXPECT_EQ(end.holeCounts[1], 2);
    EXPECT_EQ(end.holeFlag, 1);
    EXPECT_EQ(end.holeDiameter, 12) << "the record's holes";
    ASSERT_TRUE(job.stiffenerPosition(3, middle));
    EXPECT_EQ(middle.kind, 0);
    EXPECT_EQ(middle.holeDiameter, 12);
    EXPECT_EQ(middle.offset, 2255);
    EXPECT_FALSE(job.stiffenerPosition(4, middle));
}

// A run of 6000 with supports every 2000 stands on four of them; the connectors' allowances come off the
// net length and onto the span; an edited spacing of 0 or less places none rather than dividing by it.
TEST_F(JobItemAttachmentTest, SupportsAlongTheRun)
{
    JobItem job;
    EXPECT_EQ(job.supportCount(), 0);
    EXPECT_FALSE(job.hasSupportLength());
    job.setSupportLength(6000);
    ASSERT_NE(job.supportReference, nullptr) << "made when missing";
    job.supportReference->setSpacing(2000);
    job.supportReference->supportIndex = 3;
    job.supportReference->sizeA = 400;
    ASSERT_EQ(job.supportCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(job.supportPosition(i), 2000.0 * i) << i;
        EXPECT_EQ(job.supportKindOf(i), 3) << i;
    }
    EXPECT_EQ(job.supportKindOf(4), 0);
    EXPECT_DOUBLE_EQ(job.supportValue(1, 0), 2000);
    EXPECT_DOUBLE_EQ(job.supportValue(1, 1), 400);

    auto* flange = new RectangularConnector("Flange");
    flange->allowanceW = 15;
    connectors(*db).add(flange);
    job.connectors.insertAt(new ConnectorReference(1));
    job.connectors.insertAt(new ConnectorReference(1));
    EXPECT_DOUBLE_EQ(job.supportLength(false), 6000);
    EXPECT_DOUBLE_EQ(job.supportLength(true), 5970);
    EXPECT_DOUBLE_EQ(job.supportSpan(true), 2000);
    EXPECT_DOUBLE_EQ(job.supportSpan(false), 2030);

    for (double spacing : {0.0, -500.0}) {
        job.supportReference->spacing = spacing;
        EXPECT_EQ(job.supportCount(), 0) << spacing;
        EXPECT_EQ(job.supportPosition(1), 0) << spacing;
    }
    job.supportReference->setSpacing(-500);
    EXPECT_EQ(job.supportReference->supportCount, 0);
}

// An item of material 2, seam 3 and connector 5 from a file's database merged into one that holds equal
// records elsewhere points at those, and back again through the reversed merger; in the catalogue state the
// material goes and an unfixed seam with it.
TEST_F(JobItemAttachmentTest, ItsRecordsFollowAMergeAndComeBack)
{
    Database source;
    for (const char* name : {"Alu", "Steel", "Galv"})
        materials(source).addMaterial(Sheet(name, {0.8, 1.0}));
    for (const char* name : {"S1", "S2", "Pittsburgh"})
        seams(source).add(new Seam(name, 8, 12));
    for (const char* name : {"C1", "C2", "C3", "C4", "Flange"})
        connectors(source).add(new RectangularConnector(name));
    materials(*db).addMaterial(Sheet("Galv", {0.8, 1.0}));
    seams(*db).add(new Seam("Pittsburgh", 8, 12));
    connectors(*db).add(new RectangularConnector("Other"));
    connectors(*db).add(new RectangularConnector("Flange"));

    JobItem job;
    job.mode = 1;
    job.material = 2;
    job.gauge = 1;
    job.seams.insertAt(new SeamReference(3, 2, 1, "Long"));
    job.connectors.insertAt(new ConnectorReference(5, "Inlet", 1, 1));
    job.parts.insertAt(new JobPart(&job, RectanglePart(100, 50), 2, 1, 1, 1, 0));
    DatabaseMerger merger(source, *db, "JOB", MatchName);
    EXPECT_EQ(job.remapRecords(merger, false, true), 1);
    EXPECT_EQ(job.material, 0);
    EXPECT_EQ(job.gauge, 1);
    EXPECT_EQ(job.parts.at(0)->material, 0);
    EXPECT_EQ(job.seams.at(0)->seamIndex, 1);
    EXPECT_EQ(job.connectors.at(0)->connectorIndex, 2);
    merger.reverse();
    job.remapRecords(merger, false, true);
    EXPECT_EQ(job.material, 2);
    EXPECT_EQ(job.seams.at(0)->seamIndex, 3);
    EXPECT_EQ(job.connectors.at(0)->connectorIndex, 5);

    job.mode = 0;
    job.connectors.at(0)->chosenByUser = 1;
    DatabaseMerger again(source, *db, "JOB", MatchName);
    job.remapRecords(again, false, true);
    EXPECT_EQ(job.material, -1);
    EXPECT_EQ(job.gauge, -1);
    EXPECT_EQ(job.parts.at(0)->material, -1);
    EXPECT_EQ(job.seams.at(0)->seamIndex, 0) << "not fixed";
    EXPECT_EQ(job.connectors.at(0)->connectorIndex, 2) << "fixed: carried over";
}

TEST_F(JobItemAttachmentTest, RecordNamesAreFoundAgainAndAMissingOneShowsBetweenAsterisks)
{
    CostTable& costs = *CostsOf(*db);
    const int standard = costs.addNew();
    costs.record(standard, true)->name = "Standard";
    JobItem job;
    job.costIndex = standard;
    job.bindRecordNames(1, false, true);
    EXPECT_STREQ(job.storedCostName.c_str(), "Standard");
    EXPECT_STREQ(job.costName().c_str(), "Standard");

    job.storedCostName = "Premium";
    job.bindRecordNames(2, false, true);
    EXPECT_EQ(job.costIndex, -1);
    EXPECT_STREQ(job.costName().c_str(), "*Premium*");
    job.bindRecordNames(1, false, true);
    EXPECT_STREQ(job.storedCostName.c_str(), "Premium") << "a name not found stays for the next save";
    job.costIndex = 0;
    job.bindRecordNames(1, false, true);
    EXPECT_TRUE(job.storedCostName.isEmpty());
    EXPECT_STREQ(job.costName().c_str(), NoneRecordName(false).c_str());

    // Supplier and time names: none given is none; a name not found is -1.
    job.erectionTimeName = "Site";
    job.bindRecordNames(2, false, false);
    EXPECT_EQ(job.erectionTimeIndex, -1);
    EXPECT_EQ(job.fabricationTimeIndex, 0);
    EXPECT_EQ(job.supplierIndex, 0);
    job.supplierName = "Acme";
    job.bindRecordNames(2, false, false);
    EXPECT_EQ(job.supplierIndex, -1);
    EXPECT_EQ(job.supplierItemIndex, 0);
}

TEST_F(JobItemAttachmentTest, CategoriesWorkAndCompleteness)
{
    JobItem job;
    job.categoryBits = JobCategoryRectangular;
    EXPECT_EQ(job.hasCategory(0x6, true), 0);
    EXPECT_EQ(job.hasCategory(0x6, false), 1);
    EXPECT_EQ(job.mainCategory(), JobCategoryRectangular);
    EXPECT_EQ(job.sectionType(), 1);
    job.categoryBits = JobCategoryRound | JobCategoryRoundAlternative;
    EXPECT_EQ(job.mainCategory(), JobCategoryRoundAlternative);
    EXPECT_EQ(job.sectionType(), 2);
    EXPECT_EQ(job.categoryForAttachment(2000, 0), JobCategoryRoundAlternative);
    EXPECT_FALSE(job.categoryName().isEmpty());
    EXPECT_STREQ(JobItem::categoryText(0).c_str(), DictionaryText(162));

    struct Case {
        int32_t itemType, workScope;
        int supply, fabrication, erection;
    } cases[] = {{1, 0, 1, 1, 1}, {1, 1, 0, 0, 1}, {1, 2, 1, 1, 0}, {7, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        job.itemType = c.itemType;
        job.workScope = c.workScope;
        EXPECT_EQ(job.includesSupply(), c.supply) << c.itemType << " " << c.workScope;
        EXPECT_EQ(job.includesFabrication(), c.fabrication) << c.itemType << " " << c.workScope;
        EXPECT_EQ(job.includesErection(), c.erection) << c.itemType << " " << c.workScope;
    }
    EXPECT_EQ(job.isSelectedByCuttingFilter(1), 1);
    job.setExcludedFromCutting(1);
    EXPECT_EQ(job.isSelectedByCuttingFilter(1), 0);
    EXPECT_EQ(job.isSelectedByCuttingFilter(2), 1);

    job.itemType = 1;
    job.quantity = 1;
    job.partCount = 1;
    job.parts.insertAt(new JobPart(&job, RectanglePart(10, 10), 0, 0, 1, 1, 0));
    EXPECT_EQ(job.isComplete(0), 1);
    EXPECT_EQ(job.isComplete(1), 0) << "no material";
    job.material = job.gauge = 0;
    EXPECT_EQ(job.isComplete(1), 1);
    EXPECT_EQ(job.isComplete(2), 0) << "no item number";
    job.parts.at(0)->remaining = -1;
    EXPECT_EQ(job.isComplete(0), 0);

    // Costing is not there yet: the net cost is the allowance taken off nothing.
    job.attachmentParameters.extraAmount = 5;
    EXPECT_EQ(job.netCost(), -5);
    EXPECT_EQ(job.checkCostSetup(nullptr), 1) << "no costing record named";
}

TEST_F(JobItemAttachmentTest, RevisionsTellWhenAnItemIsPresent)
{
    struct Case {
        std::vector<std::pair<int, int>> entries;   // (revision, kind)
        std::vector<int> present;                   // of revisions 0 to 5
    } cases[] = {
        {{{2, RevisionAdded}}, {0, 0, 1, 1, 1, 1}},
        {{{3, RevisionRemoved}}, {1, 1, 1, 0, 0, 0}},
        {{{4, RevisionRemoved}, {1, RevisionAdded}}, {0, 1, 1, 1, 0, 0}},
        {{}, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        JobItem job;
        for (const auto& [revision, kind] : c.entries)
            kind == RevisionAdded ? job.recordAddition(revision, 10, 0) : job.recordRemoval(revision, -10, 0);
        for (int r = 0; r <= 5; ++r)
            EXPECT_EQ(job.isPresentInRevision(r), c.present[size_t(r)]) << c.entries.size() << " revision " << r;
    }
    RevisionHistory history;
    for (int revision : {5, 1, 2})
        history.add(new RevisionEntry(revision, RevisionAdded, 0, 0));
    EXPECT_EQ(history.revisionAt(0), 1) << "kept in order";
    EXPECT_EQ(history.countUpTo(2), 2);
    EXPECT_EQ(RevisionHistory().countUpTo(2), 0);
    EXPECT_EQ(history.replacedAt(3), 1);
    EXPECT_EQ(history.kindAt(3), 0);
    EXPECT_EQ(history.costChangeAt(3), 0);

    JobRevision first;
    first.initialise();
    EXPECT_STREQ(first.name.c_str(), DictionaryText(136));
    EXPECT_FALSE(first.date.isEmpty());
}

} // namespace
} // namespace jobtest
