/*
 * Checks the costing of a job item against amounts that can be worked out by hand. Each test puts
 * rates and records into the fixture's tables and parts, attachments or settings on a job item,
 * then runs computeCosts, asks an ItemCostRun for a single amount, or calls one of the item's own
 * costing methods. computeCosts leaves its results in the slots of attachmentParameters, where
 * locked values count as input to the next run, so the order of steps within a test matters. A
 * CostLine passed in collects the breakdown, whose lines are looked up by their dictionary titles,
 * and nullptr asks for the amounts alone.
 */
#include "costing/tests/ItemCostingKit.h"

#include "costing/ReferenceCosts.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

namespace {

using costtest::ItemCostingTest;

// 1000 x 500 of GALV 0.8 at 8000 kg/m³: 3.2 kg, at 2.0 a kilogram 6.40.
constexpr double PanelWeight = 3.2;
constexpr double PanelCost = 6.4;

class CostingRulesTest : public ItemCostingTest {
protected:
    // Puts a straight on the job, where holdPanel gives a fitting. The area rule, the costing by
    // measure and the cost class all depend on which of the two the job holds.
    ItemClass1010* holdStraight()
    {
        auto* straight = new ItemClass1010(40);
        straight->ensureCalculated();
        job.setItem(straight);
        return straight;
    }
    // Each test starts with an empty tree. Lines of an earlier run stay in it, so a test that
    // looks for the lines of a later run replaces it first.
    std::unique_ptr<CostLine> root{new CostLine("root")};
};

TEST_F(CostingRulesTest, CostedAreaFollowsTheAreaRulesAndTheRounding)
{
    struct Row {
        const char* what;
        int areaRule;
        int straightRule;
        bool straight;
        // The reduction is a percentage; the step and the minimum are in the unit of the area. A 0
        // switches the setting off.
        double reduction, step, minimum;
        double area, w, h;
        double expected;
    };
    // With the rule clear the paid area is the enclosing rectangle, 1000 x 500 = 500000 less 10 %
    // = 450000, and the true 400000 is ignored. The step rounds to the nearest multiple, 12 to 10
    // and 13 to 15, and the minimum lifts 3 to 10. The last two rows differ only in the item held:
    // switching off the straights' rule spares a straight from the rectangle but not a fitting.
    const Row rows[] = {
        {"rule clear: the rectangle less 10 %", 0, 1, false, 10, 0, 0, 400000, 1000, 500, 450000},
        {"step 5, minimum 10: 3", 1, 1, false, 0, 5, 10, 3, 0, 0, 10},
        {"step 5, minimum 10: 12", 1, 1, false, 0, 5, 10, 12, 0, 0, 10},
        {"step 5, minimum 10: 13", 1, 1, false, 0, 5, 10, 13, 0, 0, 15},
        {"a straight is paid by its true area", 0, 0, true, 10, 0, 0, 400000, 1000, 500, 400000},
        {"a fitting with the straights' rule off", 0, 0, false, 10, 0, 0, 400000, 1000, 500, 450000},
    };
    for (const Row& row : rows) {
        // Every row sets all five settings, because they stay in the cost table from one row to
        // the next.
        costs().areaRule = row.areaRule;
        costs().areaRuleForStraights = row.straightRule;
        costs().rectangleReductionPercent = row.reduction;
        costs().areaRoundingStep = row.step;
        costs().minimumArea = row.minimum;
        if (row.straight)
            holdStraight();
        else
            holdPanel();
        EXPECT_DOUBLE_EQ(ItemCostRun(job).costedArea(row.area, Size(row.w, row.h), 1), row.expected) << row.what;
    }
}

TEST_F(CostingRulesTest, BandPricesTheMaterialByAreaOrByWeight)
{
    addRectangle(1000, 500);
    const int extra = MaterialsOf(*db)->addFacing(new Facing("Lining"));
    MaterialsOf(*db)->facingSlot(extra)->costPerArea = 10;
    job.materialExtraRecord = extra;
    // One price serves both ways of pricing: 3 for a square metre under mode 1 and 3 for a
    // kilogram under mode 2.
    costs().defaultBandPrice1 = 3;

    // 0.5 m² at 3 is 1.50, and the lining's 5.00 makes it 6.50.
    costs().materialPricing = 1;
    job.computeCosts(nullptr);
    EXPECT_DOUBLE_EQ(amount(SlotArea), 0.5);
    EXPECT_DOUBLE_EQ(amount(SlotItemExtra), 5) << "0.5 m² at 10";
    EXPECT_NEAR(amount(SlotMaterial), 0.5 * 3 + 5, 1e-9) << "by area";

    // 3.2 kg at 3 is 9.60, and with the lining 14.60.
    costs().materialPricing = 2;
    job.computeCosts(nullptr);
    EXPECT_NEAR(amount(SlotMaterial), PanelWeight * 3 + 5, 1e-9) << "by the parts' weight, the extra beside it";

    costs().weightBandIncludesExtras = 1;
    // The tree is passed for the first time here, so a missing extra line says something about
    // this run and not about the two before.
    job.computeCosts(root.get());
    EXPECT_EQ(amount(SlotItemExtra), 0) << "the band including every weight leaves slot 11 at 0";
    EXPECT_NEAR(amount(SlotMaterial), PanelWeight * 3, 1e-9);
    EXPECT_EQ(FindLine(*root, DictionaryText(4169)), nullptr) << "no extra material line";
}

TEST_F(CostingRulesTest, PerMaterialPricingAndTheLockedAreaOnItsBasis)
{
    addRectangle(1000, 500);
    job.computeCosts(nullptr);
    // 1 m x 0.5 m x 0.0008 m is 0.0004 m³, which at 8000 kg/m³ weighs 3.2 kg.
    EXPECT_NEAR(amount(SlotPartsWeight), PanelWeight, 1e-9);
    EXPECT_NEAR(amount(SlotMaterial), PanelCost, 1e-9);
    EXPECT_NEAR(amount(SlotTotalWeight), PanelWeight, 1e-9);

    // Costed by measure over a 2 m run: a locked area is per metre already and is not divided again.
    job.attachmentParameters.byMeasure = 1;
    job.measures.itemMeasure = 2000;
    // The locked 0.5 counts as 0.5 m² for each metre of the run, so weight and cost come out as
    // for the whole panel. Unlocked, the panel's 6.40 is spread over the 2 m and gives 3.20.
    slot(SlotArea).value = slot(SlotArea).remaining = 0.5;
    slot(SlotArea).locked = 1;
    job.computeCosts(nullptr);
    EXPECT_NEAR(amount(SlotPartsWeight), PanelWeight, 1e-9);
    EXPECT_NEAR(amount(SlotMaterial), PanelCost, 1e-9);
    slot(SlotArea).locked = 0;
    job.computeCosts(nullptr);
    EXPECT_NEAR(amount(SlotMaterial), PanelCost / 2, 1e-9) << "the parts' cost per metre";
}

TEST_F(CostingRulesTest, TimeTablesLockedCostsAndZeroDivisors)
{
    costs().fabricationRate(0)->value = 30;
    costs().installationRate(0)->value = 60;
    addRectangle(1000, 500);

    // Weight per time: 100 kg at 4 kg a minute.
    TimeRecord* rate = OneCellRecord({4});
    // A mass unit turns the cell from minutes into weight per minute, so 4 means 4 kg a minute.
    // Without one a cell is the time itself, as in the layer test below.
    rate->rateMassUnit = UnitCode(0x10100);
    job.fabricationTimeIndex = FabricationTimesOf(*db)->add(rate);
    // The locked weight takes the place of the panel's 3.2 kg. The time is then 100 / 4 = 25
    // minutes.
    slot(SlotPartsWeight).value = 100;
    slot(SlotPartsWeight).locked = 1;
    job.computeCosts(root.get());
    EXPECT_DOUBLE_EQ(amount(SlotFabricationTime), 25);
    EXPECT_DOUBLE_EQ(amount(SlotFabricationCost), 12.5) << "25 minutes at 30 an hour";
    // Layers are titled with a dictionary text and a number that starts at 1.
    const CostLine* layer = FindLine(*root, (std::string(DictionaryText(3293)) + " 1").c_str());
    ASSERT_NE(layer, nullptr);
    EXPECT_DOUBLE_EQ(layer->value, 12.5);

    // A locked fabrication cost of 60 at 30 an hour is two hours, shown as one line.
    slot(SlotFabricationCost).value = 60;
    slot(SlotFabricationCost).locked = 1;
    // The old tree still holds the layer line of the first run, and the counts below must see this
    // run alone.
    root.reset(new CostLine("root"));
    job.computeCosts(root.get());
    EXPECT_DOUBLE_EQ(amount(SlotFabricationTime), 120);
    EXPECT_EQ(CountLines(*root, DictionaryText(3222)), 1);
    const CostLine* fabrication = FindLine(*root, DictionaryText(2714));
    ASSERT_NE(fabrication, nullptr);
    EXPECT_EQ(fabrication->childCount(), 1);

    // A rate of 0 makes the locked cost no time at all; speeds of 0 leave the cutting out.
    costs().fabricationRate(0)->value = 0;
    costs().cuttingCostEnabled = 1;
    costs().cuttingTimeFromLengths = 1;
    job.computeCosts(nullptr);
    EXPECT_EQ(amount(SlotFabricationTime), 0);
    EXPECT_EQ(ItemCostRun(job).cuttingTime(), 0);
    // A division by zero would leave an infinity or a NaN in some slot, which a check of single
    // amounts could miss.
    EXPECT_TRUE(AllFinite(job.attachmentParameters));

    // Zero measure on an item costed by measure: nothing is divided by it.
    slot(SlotFabricationCost).locked = 0;
    job.attachmentParameters.byMeasure = 1;
    job.measures.itemMeasure = 0;
    job.quantity = 0;
    job.computeCosts(nullptr);
    EXPECT_TRUE(AllFinite(job.attachmentParameters));
    // With nothing to divide by, the amount comes back unchanged.
    EXPECT_DOUBLE_EQ(job.unitCost(50), 50);
}

TEST_F(CostingRulesTest, LayersApplyByCodeAndTheDifficultyScalesInstallation)
{
    // 60 an hour is 1 a minute, so times and costs have the same number in this test.
    costs().installationRate(0)->value = 60;
    // Two layers with different times show which one was applied: 10 is the first, 5 the second,
    // and 15 would be both.
    TimeRecord* record = OneCellRecord({10, 5});
    record->appliesTo[0] = 1;   // made items
    record->appliesTo[1] = 2;   // bought-out items
    job.erectionTimeIndex = InstallationTimesOf(*db)->add(record);
    job.computeCosts(root.get());
    EXPECT_DOUBLE_EQ(amount(SlotInstallationTime), 10) << "made: layer 1 only";
    const CostLine* layer = FindLine(*root, (std::string(DictionaryText(3293)) + " 1").c_str());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(std::string(layer->note.c_str()).find('*'), std::string::npos) << "factor 1.0 adds no text";

    // The exclusion alone makes the item count as bought out for the layers; no supplier is set.
    job.setExcludedFromCutting(1);
    job.computeCosts(nullptr);
    EXPECT_DOUBLE_EQ(amount(SlotInstallationTime), 5) << "excluded: layer 2 only";

    job.setExcludedFromCutting(0);
    // The difficulty is a cost record of its own which the item selects through costIndex. Its
    // factor of 2 turns the 10 minutes into 20, and the layer's note then shows the
    // multiplication.
    const int hard = costs().addNew();
    costs().record(hard, true)->factor = 2;
    job.costIndex = hard;
    // A fresh tree is needed because FindLine returns the first match, which would be the layer
    // line of the run with factor 1.0.
    root.reset(new CostLine("root"));
    job.computeCosts(root.get());
    EXPECT_DOUBLE_EQ(amount(SlotInstallationTime), 20);
    EXPECT_DOUBLE_EQ(amount(SlotInstallationCost), 20);
    layer = FindLine(*root, (std::string(DictionaryText(3293)) + " 1").c_str());
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(std::string(layer->note.c_str()).find(" *"), std::string::npos);
}

TEST_F(CostingRulesTest, ScopeTypeAndFinalMarkupSelectTheParts)
{
    // Writes the amounts straight into the slots, so that only the adding up is tested. A call of
    // computeCosts replaces them, and they have to be set again after it.
    auto setSlots = [this] {
        slot(SlotMaterial).remaining = 10;
        slot(SlotFabricationCost).remaining = 20;
        slot(SlotInstallationCost).remaining = 40;
    };
    setSlots();
    struct Row {
        int scope;
        int type;
        double expected;
    };
    // Scope 0 adds everything, 10 + 20 + 40 = 70. Scope 1 takes the installation alone, 40, and
    // scope 2 the material and fabrication, 30. Type 7 gives 0 whatever the slots hold.
    for (const Row& row : {Row{0, 1, 70}, Row{1, 1, 40}, Row{2, 1, 30}, Row{0, 7, 0}}) {
        job.workScope = row.scope;
        job.itemType = row.type;
        EXPECT_DOUBLE_EQ(job.addCostLines(CostNetAll, nullptr), row.expected) << row.scope << " " << row.type;
    }
    // Type 7 costs nothing, yet the total line is there.
    job.computeCosts(nullptr);
    EXPECT_EQ(amount(SlotMaterial) + amount(SlotFabricationCost) + amount(SlotInstallationCost) + amount(SlotInsulationCost), 0);
    EXPECT_EQ(job.addCostLines(CostSellingAll, root.get()), 0);
    const CostLine* total = FindLine(*root, DictionaryText(2706));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->value, 0);

    job.workScope = 0;
    job.itemType = 1;
    // The run for type 7 has cleared the amounts, so they are written again.
    setSlots();
    // Mode 1 takes the percentage as a margin on the selling price: 70 / 0.8 = 87.50 at 20 %. At
    // 100 % the divisor would be 0, and the sum stays as it is.
    costs().finalMarkupMode = 1;
    costs().finalMarkupPercent = 100;
    EXPECT_DOUBLE_EQ(job.addCostLines(CostSellingAll, nullptr), 70) << "margin of 100 % leaves the sum";
    costs().finalMarkupPercent = 20;
    EXPECT_DOUBLE_EQ(job.addCostLines(CostSellingAll, nullptr), 70 * 100.0 / 80);
    // Mode 0 adds the same 20 % to the cost instead: 70 x 1.2 = 84.
    costs().finalMarkupMode = 0;
    EXPECT_DOUBLE_EQ(job.addCostLines(CostSellingAll, nullptr), 84);
    EXPECT_DOUBLE_EQ(job.addCostLines(CostNetAll, nullptr), 70) << "net: no mark-up";
}

TEST_F(CostingRulesTest, CostBasisAndTheUndecidedFlag)
{
    // A piece-costed item of measure 0 keeps a per-metre amount as it is.
    job.attachmentParameters.byMeasure = 0;
    job.measures.itemMeasure = 0;
    // The second argument says whether the amount is per metre. Multiplying by a measure of 0
    // would lose the amount, so 5 stays 5.
    EXPECT_EQ(job.toCostBasis(5, true), 5);
    // 2000 mm are 2 m: 5 a metre becomes 10 for the piece, and further down 10 for the piece
    // becomes 5 a metre.
    job.measures.itemMeasure = 2000;
    EXPECT_EQ(job.toCostBasis(5, true), 10);
    job.attachmentParameters.byMeasure = 1;
    EXPECT_EQ(job.toCostBasis(10, false), 5);
    EXPECT_EQ(job.costUnit().value(), 0x100u);

    // A new fitting stores its measure and quantity on its first run, as every later run does.
    holdPanel();
    job.quantity = 3;
    // -1 means not decided yet. The run decides by the item held: 0 for a fitting, 1 for a
    // straight.
    job.attachmentParameters.byMeasure = -1;
    job.computeCosts(nullptr);
    EXPECT_EQ(job.attachmentParameters.byMeasure, 0);
    EXPECT_EQ(job.attachmentParameters.count, 3);
    EXPECT_EQ(job.costUnit().value(), 0x50000u);

    // A straight becomes costed by measure: quantity 1 and the whole run.
    holdStraight();
    // Set back to undecided, since the run before has already settled it as 0 for the fitting.
    job.attachmentParameters.byMeasure = -1;
    job.computeCosts(nullptr);
    EXPECT_EQ(job.attachmentParameters.byMeasure, 1);
    EXPECT_EQ(job.attachmentParameters.count, 1);
    // The quantity of 3 moves into the measure: one run of three lengths instead of three pieces.
    EXPECT_DOUBLE_EQ(job.attachmentParameters.measure, 3 * job.measureInLargeUnits());
    // Without this check a length of 0 would satisfy the line above with 0 = 0.
    EXPECT_GT(job.measureInLargeUnits(), 0);
}

TEST_F(CostingRulesTest, SupplierWithoutPriceMakesTheItemOnceAndNeverCostsTheFlag)
{
    addRectangle(1000, 500);
    auto* supplier = new Supplier("ACME");
    auto* entry = new SupplierItem;
    entry->code = "SP-1";
    entry->columnKind = 6;   // by the gauge's thickness, which the one key is above
    entry->table(0).resize(1, 1, false);
    entry->table(0).columnKey(0) = 1e9;
    entry->table(0).cell(0, 0) = NotAvailablePrice;
    supplier->addItem(entry);
    job.supplierIndex = SuppliersOf(*db)->add(supplier);
    job.supplierItemIndex = 1;
    // The item starts as bought out, so the costing asks the supplier for a price before it turns
    // to the parts.
    job.setExcludedFromCutting(1);

    job.computeCosts(root.get());
    EXPECT_FALSE(job.isExcludedFromCutting()) << "made for this costing";
    EXPECT_NEAR(amount(SlotMaterial), PanelCost, 1e-9) << "costed from its parts";
    // The breakdown carries a line that tells of the change to a made item. It must not show the
    // not-available mark as money.
    const CostLine* flip = FindLine(*root, DictionaryText(2710));
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->value, 0);
    EXPECT_TRUE(flip->valueText().isEmpty()) << "the flag shows as no amount";

    // The job enters this run as a made item, yet the supplier is asked again: restoreExclusion
    // remembers that the exclusion was lifted for one costing only.
    job.computeCosts(nullptr);
    EXPECT_FALSE(job.isExcludedFromCutting()) << "excluded again, asked again, made again";
    for (const AttachmentParameter& s : job.attachmentParameters.slots)
        EXPECT_GT(s.remaining, -1000) << "no slot holds the flag";

    // Once there is a price the exclusion comes back and stays, and the material is the supplier's
    // 25 and not the 6.40 of the parts.
    entry->table(0).cell(0, 0) = 25;
    job.computeCosts(nullptr);
    EXPECT_TRUE(job.isExcludedFromCutting());
    EXPECT_DOUBLE_EQ(amount(SlotMaterial), 25);
    EXPECT_EQ(job.attachmentParameters.supplierIndex, job.supplierIndex);
}

TEST_F(CostingRulesTest, AttachmentsWithoutCostsLeaveOnlyTheEmptyGroups)
{
    // The run works on the job itself and not on a snapshot, so attachments added later count in
    // its next calls. The tests below rely on this as well.
    ItemCostRun run(job);
    EXPECT_EQ(run.attachmentsMaterialCost(root.get()), 0);
    EXPECT_EQ(run.attachmentsFabricationCost(root.get()), 0);
    EXPECT_EQ(run.attachmentsInstallationCost(root.get()), 0);
    EXPECT_EQ(run.attachmentsWeight(root.get()), 0);
    // Four calls leave three groups, one each for material, fabrication and installation in that
    // order. The weight adds no group.
    EXPECT_EQ(Titles(*root), std::string(DictionaryText(2273)) + "\n" + DictionaryText(3523) + "\n" + DictionaryText(3524) + "\n");
    for (int i = 0; i < root->childCount(); ++i) {
        EXPECT_EQ(root->child(i)->childCount(), 0);
        EXPECT_EQ(root->child(i)->value, 0);
    }

    // An end without a connector record costs nothing and leaves no group.
    auto* end = new ConnectorReference(0, "Inlet", 1, 1);
    end->setEndSize(400, 300);
    job.connectors.insertAt(end);
    root.reset(new CostLine("root"));
    EXPECT_EQ(run.attachmentsMaterialCost(root.get()), 0);
    EXPECT_EQ(root->child(0)->childCount(), 0);
    EXPECT_EQ(run.attachmentsWeight(root.get()), 0);
    // Only the material call added a group to the new tree; the weight again left none.
    EXPECT_EQ(root->childCount(), 1);
    AncillaryTotals totals;
    CollectAncillaries(job, totals);
    EXPECT_EQ(totals.count(), 0);
}

// Three supports, each with two brackets of 5.00 and 6 minutes: their groups show only with their record.
TEST_F(CostingRulesTest, SupportsCostOnlyWithTheirRecord)
{
    costs().fabricationRate(0)->value = 30;
    auto* bracket = new Ancillary(1, "Bracket");
    bracket->applyKind();
    bracket->values[RatePiecePrice] = 5;
    bracket->values[RatePieceTimeA] = 6;
    auto* record = new SupportRecord;
    record->name = "Hanger";
    record->fixedAncillary1 = AncillariesOf(*db)->add(bracket);
    record->fixedQuantity1 = 2;
    const int hanger = SupportsOf(*db)->add(record);
    job.supportReference = new SupportReference;
    job.supportReference->sizeA = 400;
    job.supportReference->sizeB = 300;
    job.supportReference->supportCount = 3;

    // The index points past the one support record, so the reference is there but its record
    // cannot be found. That must give neither an amount nor an empty support group.
    job.supportReference->supportIndex = hanger + 5;   // no such record
    ItemCostRun run(job);
    EXPECT_EQ(run.attachmentsFabricationCost(root.get()), 0);
    EXPECT_EQ(FindLine(*root, DictionaryText(3519)), nullptr);

    job.supportReference->supportIndex = hanger;
    // 3 supports x 2 brackets x 6 minutes = 36.
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationTime(), 36);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationCost(root.get()), 18) << "36 minutes at 30 an hour";
    const CostLine* group = FindLine(*root, DictionaryText(3519));
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->value, 18);
    // The same 6 brackets at 5.00 each.
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 30);
}

// The item's ancillary charged by a length of 2 m at 10.00 and 3 minutes a metre: material and fabrication.
TEST_F(CostingRulesTest, TheItemsAncillaryIsChargedByItsLength)
{
    costs().fabricationRate(0)->value = 30;
    auto* rail = new Ancillary(AncillaryKindItem, "Rail");
    rail->applyKind();
    rail->values[RateLengthPrice] = 10;
    rail->values[RateLengthTimeA] = 3;
    job.ancillary = new AncillaryReference;
    job.ancillary->ancillaryIndex = AncillariesOf(*db)->add(rail);
    job.ancillary->length = 2;
    // The flag decides whether the length counts. Once it is cleared below, the 2 still stands in
    // the field but is ignored.
    job.ancillary->lengthSet = 1;
    ItemCostRun run(job);
    // 2 m at 10.00 is 20.00, and 2 m at 3 minutes is 6 minutes, which cost 3.00 at 30 an hour.
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 20);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationTime(), 6);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationCost(root.get()), 3);
    EXPECT_DOUBLE_EQ(run.attachmentsInstallationTime(), 0) << "an ancillary has no installation";

    // Without a length of its own: half the item's path length, 2 x (1000 + 500) mm.
    job.ancillary->lengthSet = 0;
    // The path of 3000 mm halves to 1.5 m, at 10.00 a metre 15.00.
    addRectangle(1000, 500);
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 15);
}

// One air turn set in a 90° bend of legs 300 and 400 across 200, vanes every 100 on one section: the run is
// the 500 diagonal, so 4 vanes of 0.2 m at 2.00 and 1 minute each. An inside lining adds twice its gauge's
// allowance to the size and the run.
TEST_F(CostingRulesTest, AirTurnsCostTheirVanesWithTheLiningsAllowance)
{
    // The static makes the registration happen once in a process, however often the test is
    // repeated. The comma expression only supplies a value for the initialiser.
    static const bool airturns = (RegisterAirturnTable(), true);
    (void)airturns;
    costs().fabricationRate(0)->value = 60;
    auto* vane = new Ancillary(AncillaryKindFixing, "Vane");
    vane->applyKind();
    vane->values[RatePiecePrice] = 2;
    vane->values[RatePieceTimeA] = 1;
    auto* record = new Airturn;
    record->name = "Turns";
    // A run of 500 divided by 100 has 5 spaces and so 4 vanes between them; no vane stands at the
    // ends.
    record->vanePitch = 100;
    record->ancillary3 = AncillariesOf(*db)->add(vane);
    auto* reference = new AirturnReference(AirturnsOf(*db)->add(record));
    reference->valueA = 300;
    reference->valueB = 400;
    reference->valueC = 90;
    reference->valueD = 200;
    job.airturns.insertAt(reference);

    ItemCostRun run(job);
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 8);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationTime(), 4);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationCost(root.get()), 4);
    EXPECT_DOUBLE_EQ(run.attachmentsInstallationTime(), 0) << "air turns are fitted in the shop";
    const CostLine* group = FindLine(*root, DictionaryText(3514));
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->value, 4);
    AncillaryTotals totals;
    CollectAncillaries(job, totals);
    ASSERT_EQ(totals.count(), 1);
    EXPECT_DOUBLE_EQ(totals.row(0).count, 4);
    // 4 vanes of 0.2 m each. The comparison has a tolerance because lengths in metres are not
    // exact in binary.
    EXPECT_NEAR(totals.row(0).length, 0.8, 1e-12);

    // Lined inside with an allowance of 50: run 600, 5 vanes.
    MaterialsOf(*db)->gauge(0, 0)->allowance = 50;
    job.insulation.side = InsulationInside;
    job.insulation.materialIndex = 0;
    job.insulation.gaugeIndex = 0;
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 10);

    // A bend below the record's least angle, and a record that is gone, cost nothing.
    reference->valueC = 40;
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 0);
    // The angle is put right again, so that the 0 in the next check comes from the missing record
    // alone.
    reference->valueC = 90;
    reference->airturnIndex += 5;
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 0);
    AncillaryTotals none;
    CollectAncillaries(job, none);
    EXPECT_EQ(none.count(), 0);
}

// Three framed positions, each with four corners at 0.50 and 1 minute: the sum over the positions, and
// the corners in the ancillary totals beside the splitter's fixings and the item's own ancillary.
TEST_F(CostingRulesTest, StiffenersSumTheirPositionsAndEveryAttachmentCollectsItsAncillaries)
{
    static const bool stiffeners = (RegisterStiffenerTable(), true);
    (void)stiffeners;
    costs().fabricationRate(0)->value = 60;
    auto* corner = new Ancillary(AncillaryKindCorner, "Corner");
    corner->applyKind();
    corner->values[RatePiecePrice] = 0.5;
    corner->values[RatePieceTimeA] = 1;
    auto* record = new Stiffener("Frames");
    record->cornerAncillary = AncillariesOf(*db)->add(corner);
    auto* reference = new StiffenerReference;
    reference->stiffenerIndex = StiffenersOf(*db)->add(record);
    // 3 positions with 4 corners are 12 corners: 6.00 of material, and 12 minutes that cost 12.00
    // at 60 an hour.
    for (int i = 0; i < 3; ++i) {
        auto* position = new StiffenerPosition;
        position->size = Point3(1000, 300, 0);
        position->frame = 1;
        reference->positions.insertAt(position);
    }
    job.stiffeners.insertAt(reference);

    ItemCostRun run(job);
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 6);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationTime(), 12);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationCost(root.get()), 12);

    // The splitter and the rail are added only after the amounts have been checked, so those
    // amounts belong to the stiffeners alone. Neither new ancillary is given a rate, as only
    // counts and lengths matter from here on.
    auto* clip = new Ancillary(AncillaryKindFixing, "Clip");
    clip->applyKind();
    auto* vanes = new Splitter("Vanes");
    vanes->fixingAncillary = AncillariesOf(*db)->add(clip);
    vanes->fixingSpacing = 0;
    auto* splitter = new SplitterReference(SplittersOf(*db)->add(vanes));
    splitter->blades = {Point3(600, 0, 0)};
    job.splitters.insertAt(splitter);
    auto* rail = new Ancillary(AncillaryKindItem, "Rail");
    rail->applyKind();
    job.ancillary = new AncillaryReference;
    job.ancillary->ancillaryIndex = AncillariesOf(*db)->add(rail);
    job.ancillary->length = 2;
    job.ancillary->lengthSet = 1;

    AncillaryTotals totals;
    CollectAncillaries(job, totals);
    // Looks a row up by its ancillary, so the test does not depend on the order in which
    // attachments are collected. It returns null for an ancillary that is not there, so each use
    // is preceded by a check that stops the test.
    auto rowOf = [&totals](int index) -> const AncillaryTotal* {
        for (const AncillaryTotal& row : totals.all())
            if (row.index == index)
                return &row;
        return nullptr;
    };
    ASSERT_EQ(totals.count(), 3);
    ASSERT_NE(rowOf(record->cornerAncillary), nullptr);
    EXPECT_DOUBLE_EQ(rowOf(record->cornerAncillary)->count, 12);
    ASSERT_NE(rowOf(vanes->fixingAncillary), nullptr);
    EXPECT_DOUBLE_EQ(rowOf(vanes->fixingAncillary)->count, 3) << "three fixings on a blade without a spacing";
    ASSERT_NE(rowOf(job.ancillary->ancillaryIndex), nullptr);
    EXPECT_DOUBLE_EQ(rowOf(job.ancillary->ancillaryIndex)->length, 2);
}

// Blades of 600 and 1200 with fixings every 250: 3 + 4 fixings; each blade 2 minutes and 5 a metre.
TEST_F(CostingRulesTest, SplittersCountTheirFixingsPerBlade)
{
    costs().fabricationRate(0)->value = 60;
    auto* clip = new Ancillary(AncillaryKindFixing, "Clip");
    clip->applyKind();
    clip->values[RatePiecePrice] = 0.5;
    clip->values[RatePieceTimeA] = 1;
    auto* vanes = new Splitter("Vanes");
    vanes->fixingAncillary = AncillariesOf(*db)->add(clip);
    vanes->fixingSpacing = 250;
    vanes->timeEach = 2;
    vanes->timePerLength = 5;
    auto* reference = new SplitterReference(SplittersOf(*db)->add(vanes));
    // The first coordinate is the blade's length. The 1.8 m charged below are 600 + 1200, and the
    // 100 in the second blade adds nothing.
    reference->blades = {Point3(600, 0, 0), Point3(1200, 100, 0)};
    job.splitters.insertAt(reference);

    // The count reads the splitter record through the reference each time, so a change of the
    // spacing takes effect at once. That is why 250 is restored before the costs are checked.
    EXPECT_EQ(SplitterCosting::fixingCount(*reference), 7);
    vanes->fixingSpacing = 0;
    EXPECT_EQ(SplitterCosting::fixingCount(*reference), 6) << "3 a blade without a spacing";
    vanes->fixingSpacing = 250;
    ItemCostRun run(job);
    // 7 fixings at 0.50.
    EXPECT_DOUBLE_EQ(run.attachmentsMaterialCost(nullptr), 3.5);
    // 7 fixings at 1 minute, 2 blades at 2 minutes, 1.8 m of blade at 5 minutes.
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationTime(), 7 + 4 + 9);
    EXPECT_DOUBLE_EQ(run.attachmentsFabricationCost(root.get()), 20);
    ASSERT_NE(FindLine(*root, DictionaryText(3516)), nullptr);
}

TEST_F(CostingRulesTest, StateClassesAndTheEstimateText)
{
    struct Transition {
        int from, to, answer, after;
    };
    // setState answers 1 when it accepts the change and 0 when it refuses and leaves the state
    // alone. State 0 goes to 1 or 2, and 1 goes back to 0. State 2 cannot be left, though setting
    // it again is accepted, while 0 to 0 is not. 3 is no valid state.
    for (const Transition& t : {Transition{0, 1, 1, 1}, Transition{1, 0, 1, 0}, Transition{0, 2, 1, 2},
                                Transition{2, 2, 1, 2}, Transition{1, 2, 0, 1}, Transition{2, 1, 0, 2},
                                Transition{2, 0, 0, 2}, Transition{0, 0, 0, 0}, Transition{0, 3, 0, 0}}) {
        job.costState = t.from;
        EXPECT_EQ(job.setState(t.to), t.answer) << t.from << " to " << t.to;
        EXPECT_EQ(job.costState, t.after) << t.from << " to " << t.to;
    }
    job.costState = 0;

    struct ClassRow {
        int bits;
        bool straight;
        int type;
        bool excluded;
        int expected;
    };
    // For the bits 0x2, 0x4 and 0x8 a straight takes the even class and a fitting the odd one
    // after it, for example 0x4 gives 2 or 3. The exclusion goes before the bits: 0x2 on a fitting
    // is class 1, but 7 once excluded.
    const ClassRow classes[] = {
        {0x2, true, 1, false, 0}, {0x2, false, 1, false, 1}, {0x4, true, 1, false, 2}, {0x4, false, 1, false, 3},
        {0x8, true, 1, false, 4}, {0x8, false, 1, false, 5}, {0x10, false, 1, false, 6}, {0x2, false, 1, true, 7},
        {0x20, false, 7, false, 8}, {0x100, false, 1, false, 9},
    };
    for (const ClassRow& row : classes) {
        if (row.straight)
            holdStraight();
        else
            holdPanel();
        job.categoryBits = row.bits;
        job.itemType = row.type;
        job.setExcludedFromCutting(row.excluded ? 1 : 0);
        EXPECT_EQ(job.costClass(), row.expected) << row.bits;
    }
    // Without a supplier record to look up, the class name falls back on the name stored with the
    // item, set between asterisks.
    job.supplierIndex = -1;
    job.supplierName = "ACME";
    EXPECT_STREQ(job.costClassName(7).c_str(), "*ACME*");

    job.itemName = "Bend";
    job.quantity = 3;
    job.attachmentParameters.byMeasure = 0;
    EXPECT_STREQ(job.estimateText().c_str(), (std::string(DictionaryText(239)) + " Bend [x 3]").c_str());
    job.attachmentParameters.byMeasure = 1;
    // 1500 mm show as 1.50 in metres, and three of them as 4.50. An item costed by the piece shows
    // just its quantity.
    job.measures.itemMeasure = 1500;
    const String metre = CurrentUnits().unitName(UnitCode(LargeLength));
    String expected;
    expected.format("%s Bend [1.50 %s x 3 = 4.50 %s]", DictionaryText(239), metre.c_str(), metre.c_str());
    EXPECT_STREQ(job.estimateText().c_str(), expected.c_str());
}

TEST_F(CostingRulesTest, SameCostingRules)
{
    JobItem other;
    // Puts both items back to the same costing before each rule. Both are needed, as one of the
    // changes is made to job and not to other.
    auto alike = [this, &other] {
        for (JobItem* j : {&job, &other}) {
            j->itemName = "Duct";
            j->attachmentParameters.byMeasure = 0;
            j->parameterValues = {400, 300};
            j->supplierIndex = 0;
            j->extraErectionTime = 0;
            j->costIndex = 0;
            j->costState = 0;
            j->attachmentParameters.slots[SlotFabricationCost].remaining = 12;
            j->attachmentParameters.factors[0] = 1;
        }
        other.material = job.material;
        other.gauge = job.gauge;
        other.itemType = job.itemType;
        other.quantity = 9;   // quantities do not count
    };
    // Needed for rule 5, as the comparison of the difficulty records is a setting of the cost
    // table.
    costs().sameCostingComparesDifficulty = 1;
    struct Rule {
        const char* what;
        std::function<void()> change;
        bool compareFactors;
    };
    // Each change breaks one rule and nothing else, so a 0 can be traced to that rule. The changes
    // are stored as functions because they must run after alike has reset the items.
    const Rule rules[] = {
        {"1 name", [&] { other.itemName = "Bend"; }, false},
        {"2 rate item against a plain one", [&] { job.costState = 1; }, false},
        {"3 supplier", [&] { other.supplierIndex = 2; }, false},
        {"4 extra installation time", [&] { other.extraErectionTime = 5; }, false},
        {"5 difficulty record", [&] { other.costIndex = 1; }, false},
        {"6 fabrication cost beyond 0.01",
         [&] { other.attachmentParameters.slots[SlotFabricationCost].remaining = 12.02; }, false},
        {"7 material factor", [&] { other.attachmentParameters.factors[0] = 1.1; }, true},
        {"8 parameter values", [&] { other.parameterValues[1] = 350; }, false},
    };
    alike();
    EXPECT_EQ(job.hasSameCosting(other, true), 1);
    // A difference of 0.005 still counts as equal; the 12.02 of rule 6 is 0.02 away and does not.
    other.attachmentParameters.slots[SlotFabricationCost].remaining = 12.005;
    EXPECT_EQ(job.hasSameCosting(other, true), 1) << "within 0.01";
    for (const Rule& rule : rules) {
        alike();
        rule.change();
        EXPECT_EQ(job.hasSameCosting(other, rule.compareFactors), 0) << rule.what;
    }
    alike();
    // The same factor makes the items differ in rule 7, where the comparison of factors is asked
    // for.
    other.attachmentParameters.factors[0] = 1.1;
    EXPECT_EQ(job.hasSameCosting(other, false), 1) << "factors only when asked";
}

TEST_F(CostingRulesTest, JobTotalsAreTheItemsQuantityCosts)
{
    Job wholeJob;
    double expected = 0;
    // The items differ in quantity, 1 to 3, and in length, 1000 to 1200, so a total that left out
    // the quantity or counted one item three times would not match.
    for (int i = 0; i < 3; ++i) {
        auto* item = new JobItem;
        auto* straight = new ItemClass1010(40);
        straight->ensureCalculated();
        item->setItem(straight);
        item->material = item->gauge = 0;
        item->quantity = 1 + i;
        item->itemType = 1;
        auto* part = new JobPart(item, jobtest::RectanglePart(1257, 1000 + 100 * i), 0, 0, 1, item->quantity, 0);
        part->number = ++item->partCount;
        // The part has to be checked before costing, since it has no area until then.
        part->check(false);
        item->parts.insertAt(part);
        ASSERT_EQ(wholeJob.addItem(item, false, false), 1);
    }
    // The items are costed first, because the sums below are taken from the amounts this leaves in
    // their slots.
    for (int i = 0; i < wholeJob.items.count(); ++i)
        wholeJob.costItem(i, nullptr, 0);
    for (JobItem* item : wholeJob.items) {
        EXPECT_EQ(item->costByMeasure(), 1);
        EXPECT_GT(item->materialCost(false), 0);
        // addCostLines gives the amount on the item's cost basis, here per metre, and quantityCost
        // extends it to the item's whole quantity. The job total has to be the sum of these.
        expected += item->quantityCost(item->addCostLines(CostSellingAll, nullptr));
    }
    // A job in which nothing was costed would also agree with its total, at 0.
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(wholeJob.totalCost(CostSellingAll), expected, 1e-9);
}

} // namespace
