// Developing a job item: the parts a rebuild takes (seam allowances raised, equal parts merged, type 10 and
// category 0x80 taken their own way), the attachment lists it keeps, the part quantities as the item count
// and the nests change them, and the seam lengths that costing measures.

#include "jobs/tests/JobDevelopmentKit.h"

#include "foundation/Trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using jobtest::JobDevelopmentTest;
using jobtest::PanelItem;
using jobtest::RectanglePart;

Extent JobPartBox(const JobPart& part)
{
    // Measured through MaskContour, so the sizes expected in these tests are those of the part's
    // contour and not of anything else its geometry may carry.
    Extent box;
    part.geometry->extents(box, MaskContour);
    return box;
}

// D 400 with the fixture seam on its long edges: the blank is pi D wide plus both seam allowances.
TEST_F(JobDevelopmentTest, ARoundStraightDevelopsIntoOneBlankOfItsMaterial)
{
    // release() gives up the test's hold on the straight, so from here the job item is the one
    // that keeps the pointer.
    job.setItem(jobtest::RoundStraight().release());
    ASSERT_EQ(job.rebuild(), 1);
    EXPECT_EQ(job.mode, 1);
    ASSERT_EQ(job.parts.count(), 1);
    const JobPart& blank = *job.parts.at(0);
    EXPECT_EQ(blank.material, Galv);
    EXPECT_EQ(blank.gauge, Gauge08);
    EXPECT_EQ(blank.perItem, 1);
    // One blank per item times the job's quantity of 3.
    EXPECT_EQ(blank.remaining, 3);
    EXPECT_EQ(blank.checkFlags, 1);
    const Extent box = JobPartBox(blank);
    // The larger side is compared because the test does not depend on which axis the developed
    // width lies along. Pi times 400 is about 1256.64, and the two allowances come on top.
    EXPECT_NEAR(std::max(box.width(), box.height()), Pi * 400 + FixtureSeamM + FixtureSeamF, 0.01);
    EXPECT_NEAR(box.min.x, 0, 1e-9) << "laid at the origin";
    EXPECT_NEAR(box.min.y, 0, 1e-9);
    EXPECT_EQ(job.partCount, 1);
    EXPECT_TRUE(job.isMeasuredPattern()) << "pattern 40 is a measured run";
    EXPECT_NE(job.blankList, nullptr) << "a measured run keeps its length record";
    EXPECT_EQ(job.stiffeners.count(), 0) << "a round item is not stiffened";

    // The seam edges are measured, not the lead-outs: the two long edges of the blank.
    EXPECT_NEAR(job.seamLength(2147483647), 2 * std::min(box.width(), box.height()), 0.01);
    // Were the box empty, both sides of the comparison above would be zero and still agree; this
    // rules that case out.
    EXPECT_GT(job.seamLength(2147483647), 0);
}

TEST_F(JobDevelopmentTest, EqualPartsOfOneMaterialAndGaugeMerge)
{
    // The cases run in order against one growing list, so each expected index depends on the cases
    // before it. The third shares Gauge10 with the part at index 1 and therefore differs from it
    // by material alone. Reordering or inserting a case shifts the indexes that follow.
    struct Case {
        const char* name;
        int material, gauge, unlimited;
        double width;
        int expectedIndex;
    } cases[] = {
        {"the same part", Galv, Gauge08, 0, 600, 0},
        {"another gauge", Galv, Gauge10, 0, 600, 1},
        {"another material", Alu, Gauge10, 0, 600, 2},
        {"unlimited never merges with limited", Galv, Gauge08, 1, 600, 3},
        {"another shape", Galv, Gauge08, 0, 500, 4},
    };
    ASSERT_EQ(job.addPart(RectanglePart(600, 400), Galv, Gauge08, 1, 0, 1), 0);
    for (const Case& c : cases)
        EXPECT_EQ(job.addPart(RectanglePart(c.width, 400), c.material, c.gauge, 1, c.unlimited, 1), c.expectedIndex)
            << c.name;
    EXPECT_EQ(job.parts.count(), 5);
    // The part added before the loop and the first case both landed at index 0, giving 1 + 1 = 2
    // per item and 2 * 3 = 6 remaining.
    EXPECT_EQ(job.parts.at(0)->perItem, 2);
    EXPECT_EQ(job.parts.at(0)->remaining, 2 * job.quantity);
    EXPECT_EQ(job.parts.at(1)->perItem, 1);
    // Null geometry yields -1 instead of an index.
    EXPECT_EQ(job.addPart(nullptr, Galv, Gauge08, 1, 0, 1), -1);

    // A development merges the same way: two equal panels are one part of two per item.
    PanelItem* panel = holdPanel();
    panel->panels = 2;
    ASSERT_EQ(job.rebuild(), 1);
    // A count of one also shows that the five parts added by hand above have not survived into
    // this development.
    ASSERT_EQ(job.parts.count(), 1);
    EXPECT_EQ(job.parts.at(0)->perItem, 2);
    EXPECT_EQ(job.parts.at(0)->remaining, 6);

    // Item type 10 takes no parts.
    job.itemType = ItemTypeNoParts;
    // The rebuild still reports success; having no parts is a valid outcome for this type, and the
    // item's own list ends up empty as well.
    ASSERT_EQ(job.rebuild(), 1);
    EXPECT_EQ(job.parts.count(), 0);
    EXPECT_EQ(panel->parts.count(), 0);
}

// An item of category 0x80 keeps its parts: its first part is cut into the new parts as sections, again at
// every development, never stacking splits.
TEST_F(JobDevelopmentTest, ACategory80ItemResplitsItsFirstPart)
{
    PanelItem* panel = holdPanel();
    panel->categoryBits = 0x80 | 0x2;
    // The whole part has to be in the list before the first pass, since it is what gets cut. It is
    // Galv at Gauge08 while the job is set to Alu at Gauge10 just below, so the material found on
    // the sections shows that they take the job's and not that of the part they came from.
    job.addPart(RectanglePart(1200, 400, "Whole"), Galv, Gauge08, 1, 0, 1);
    job.material = Alu;
    job.gauge = Gauge10;
    for (int round = 0; round < 2; ++round) {
        panel->panels = 2;
        // Two panels of 600 in the first pass and of 500 in the second. The changed width proves
        // that the second pass really cuts anew instead of leaving the earlier sections in place.
        panel->setParameter(0, 600 - 100 * round);
        panel->buildParts(0, nullptr);
        job.takePartsFromItem(panel, 1, 6);
        // The sections stay two separate parts although they are equal in size and material; the
        // merging of equal parts does not apply to them. The uncut part moves to partRefs, where
        // exactly one must remain after each pass.
        ASSERT_EQ(job.parts.count(), 2) << round;
        ASSERT_EQ(job.partRefs.count(), 1) << round;
        for (JobPart* section : job.parts) {
            EXPECT_TRUE(section->isSection());
            EXPECT_EQ(section->material, Alu);
            EXPECT_EQ(section->remaining, 3);
            EXPECT_NEAR(JobPartBox(*section).width(), 600 - 100 * round, 1e-9);
        }
        EXPECT_STREQ(job.partRefs.at(0)->geometry->name.c_str(), "Whole");
    }
}

TEST_F(JobDevelopmentTest, ADevelopedItemOfCategory20IsNotRecalculated)
{
    PanelItem* panel = holdPanel();
    panel->categoryBits = 0x20;
    job.addPart(RectanglePart(100, 100), Galv, Gauge08, 1, 0, 1);
    // Mode 1 marks the item as developed; together with category 0x20 it makes both calls below
    // return 0 before they touch the parts.
    job.mode = 1;
    job.categoryBits = 0x20;
    EXPECT_EQ(job.recalculate(1, 1, 1), 0);
    EXPECT_EQ(job.refreshFromItem(1, 1), 0);
    ASSERT_EQ(job.parts.count(), 1) << "the parts stay";
    EXPECT_NEAR(JobPartBox(*job.parts.at(0)).width(), 100, 1e-9);

    // A failed validation leaves the parts as they were as well.
    job.mode = 0;
    // Mode and category are put back first, so the refusal below comes from the parameter that is
    // not a number and not from the category 0x20 rule tested above.
    job.categoryBits = 0x2;
    panel->parameter(0)->value = std::nan("");
    EXPECT_EQ(job.recalculate(1, 1, 1), 0);
    EXPECT_EQ(job.parts.count(), 1);
    EXPECT_EQ(job.mode, 0) << "still in catalogue state";
}

// ------------------------------------------------------------------------------------------------
// Attachments

TEST_F(JobDevelopmentTest, TheCountedAttachmentsFollowTheItem)
{
    PanelItem* panel = holdPanel();
    panel->splitterSets = 2;
    // Numbered 1 to 5 so that the survivors can be told apart: when the item asks for two, the
    // list is cut from its end and 1 and 2 remain.
    for (int i = 0; i < 5; ++i)
        job.splitters.insertAt(new SplitterReference(i + 1));
    ASSERT_EQ(job.refreshFromItem(0, 0), 1);
    ASSERT_EQ(job.splitters.count(), 2);
    EXPECT_EQ(job.splitters.at(1)->splitterIndex, 2) << "the first two stay";
    EXPECT_EQ(job.stiffeners.count(), 1) << "a rectangular item with two ends is stiffened";
    EXPECT_NE(job.ancillary, nullptr);
    EXPECT_EQ(job.blankList, nullptr) << "a panel is no measured run";

    panel->splitterSets = 0;
    panel->airturnSets = 3;
    panel->categoryBits = 0x4;
    // The category is set on the job item as well as on the panel. With 0x4 in place of the
    // earlier category the stiffener goes, while the splitters drop to none and the air turns are
    // made up to three by the same refresh.
    job.categoryBits = 0x4;
    job.refreshFromItem(0, 0);
    EXPECT_EQ(job.splitters.count(), 0);
    EXPECT_EQ(job.airturns.count(), 3);
    EXPECT_EQ(job.stiffeners.count(), 0);
}

// A rebuild after a size change keeps what the user fixed; the switches and fixed flags of the record
// choices; the sizes the specification reads.
TEST_F(JobDevelopmentTest, RecordChoicesRespectWhatTheUserFixed)
{
    PanelItem* panel = holdPanel();
    // The references must be declared before connectorRef can hand one out.
    job.redeclareAttachments();
    ConnectorReference* inlet = job.connectorRef(0, 0);
    inlet->connectorIndex = 5;
    inlet->chosenByUser = 1;
    inlet->overrideValue = 420;
    panel->setParameter(0, 800);
    job.redeclareAttachments();
    // Fetched again instead of read through inlet, so the check does not rely on redeclaring
    // leaving the same object in place.
    EXPECT_EQ(job.connectorRef(0, 0)->connectorIndex, 5);
    EXPECT_EQ(job.connectorRef(0, 0)->overrideValue, 420);

    takeoff().clearConnectorRecords = 1;
    // With the switch on, the record 7 passed in is not used: the end gets 0, even over a user's
    // choice.
    job.setConnectorRecord(0, 7, 0);
    EXPECT_EQ(job.connectorRef(0, 0)->connectorIndex, 0) << "cleared although fixed";
    job.connectorRef(0, 0)->connectorIndex = 5;
    panel->patternNumber = 837;
    job.setConnectorRecord(0, 7, 0);
    EXPECT_EQ(job.connectorRef(0, 0)->connectorIndex, 5) << "pattern 837 keeps its records";
    takeoff().clearConnectorRecords = 0;

    job.seamRef(0, 0)->chosenByUser = 1;
    // The same call is made twice with the fixed flag as the one difference: fixed, the seam keeps
    // record 1; free, it takes 4.
    job.setSeamRecord(0, 4);
    EXPECT_EQ(job.seamRef(0, 0)->seamIndex, 1);
    job.seamRef(0, 0)->chosenByUser = 0;
    job.setSeamRecord(0, 4);
    EXPECT_EQ(job.seamRef(0, 0)->seamIndex, 4);

    // Ends taller than wide: the air turn reads the size as it is, the item's own value turned.
    for (int i = 0; i < 2; ++i) {
        // The first end becomes 300 x 500 and the second 400 x 600. Both sizes read next come from
        // the second end.
        job.connectorRef(i, 0)->endWidth = 300 + 100 * i;
        job.connectorRef(i, 0)->endDepth = 500 + 100 * i;
    }
    const Size airturn = job.attachmentSize(3006, 0);
    EXPECT_EQ(airturn.width(), 400);
    EXPECT_EQ(airturn.height(), 600);
    const Size own = job.attachmentSize(3001, 0);
    EXPECT_EQ(own.width(), 600);
    EXPECT_EQ(own.height(), 400);
    // The 800 is parameter 0 as set earlier, not the 300 written into the end's width, so this
    // number reads the parameters and not the end sizes.
    EXPECT_EQ(job.attachmentSize(2000, 0).width(), 800) << "the declaration's parameters, turned";
    EXPECT_EQ(job.attachmentSize(4242, 0).width(), 0);
    // The result is the address of the live flag, so a caller can set it through the pointer. Null
    // means there is nothing to fix, as for index 9, which has no connector.
    EXPECT_EQ(job.attachmentFixedFlag(2000, 0), &job.connectorRef(0, 0)->chosenByUser);
    EXPECT_EQ(job.attachmentFixedFlag(2000, 9), nullptr);
    EXPECT_EQ(job.attachmentFixedFlag(3001, 0), &job.kind3001Fixed);
    EXPECT_EQ(job.attachmentFixedFlag(3014, 0), nullptr) << "no support reference: no length record to fix";

    // The stiffener lists the end of the larger diagonal first.
    job.categoryBits = 0x2;
    job.syncStiffeners();
    ASSERT_EQ(job.stiffeners.count(), 1);
    // The diagonals are about 583 for 300 x 500 and 721 for 400 x 600, so the second end leads.
    // End numbers count from 1, hence 2 before 1, and the sizes follow the same order.
    job.setStiffenerRecord(0, 2);
    const StiffenerReference* stiffener = job.stiffeners.at(0);
    EXPECT_EQ(stiffener->stiffenerIndex, 2);
    ASSERT_EQ(stiffener->endSizes.size(), 2u);
    EXPECT_EQ(stiffener->endNumbers, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(stiffener->endSizes[0].x, 400);
}

// ------------------------------------------------------------------------------------------------
// Quantities

TEST_F(JobDevelopmentTest, QuantitiesNeverGoNegative)
{
    job.addPart(RectanglePart(600, 400), Galv, Gauge08, 1, 0, 1);
    job.addPart(RectanglePart(300, 400), Galv, Gauge08, 1, 0, 1);
    // Uneven amounts make the refusal come late: 10 - 5 is allowed, then 3 - 5 would be negative,
    // so the first part has already been changed and must be restored.
    job.parts.at(0)->remaining = 10;
    ASSERT_EQ(job.parts.at(1)->remaining, 3);
    EXPECT_EQ(job.changeQuantity(-5, nullptr), 0);
    EXPECT_EQ(job.parts.at(0)->remaining, 10) << "the part changed before the refusal is put back";
    EXPECT_EQ(job.parts.at(1)->remaining, 3);
    EXPECT_EQ(job.quantity, 3);
    EXPECT_EQ(job.changeQuantity(2, nullptr), 1);
    EXPECT_EQ(job.quantity, 5);
    EXPECT_EQ(job.parts.at(1)->remaining, 5);

    ASSERT_EQ(job.parts.at(1)->takeQuantity(4, 0), 1);
    EXPECT_EQ(job.materialIsFree(0), 0) << "pieces of the current material are placed";
    EXPECT_EQ(job.partQuantity(1), 4);
    // Placed pieces count too: 12 remaining of the first part, and 1 remaining plus 4 placed of
    // the second.
    EXPECT_EQ(job.piecesToNest(), 10 + 2 + 5);
    // Recomputed from the item count of 5, so the surplus set by hand on the first part is lost:
    // 12 becomes 5.
    job.resetPartQuantities();
    EXPECT_EQ(job.parts.at(1)->placed, 0);
    EXPECT_EQ(job.parts.at(1)->remaining, 5);
    EXPECT_EQ(job.parts.at(0)->remaining, 5);
    EXPECT_EQ(job.materialIsFree(0), 1);
}

TEST_F(JobDevelopmentTest, AnItemOfOneUnlimitedPartCountsWhatTheNestsPlaced)
{
    job.addPart(RectanglePart(600, 400), Galv, Gauge08, 1, 1, 1);
    // Seven can be taken although the job's quantity is 3, because the part is unlimited. The
    // count then follows what was placed, and a second refresh finds nothing left to change.
    ASSERT_EQ(job.parts.at(0)->takeQuantity(7, 0), 1);
    EXPECT_EQ(job.refreshNestedState(), 1);
    EXPECT_EQ(job.quantity, 7);
    EXPECT_EQ(job.parts.at(0)->remaining, 0);
    EXPECT_EQ(job.refreshNestedState(), 0);

    job.addPart(RectanglePart(300, 400), Galv, Gauge08, 1, 0, 1);
    ASSERT_EQ(job.parts.at(1)->takeQuantity(1, 0), 1);
    EXPECT_EQ(job.refreshNestedState(), 0) << "two parts: the count is the user's";
    EXPECT_EQ(job.quantity, 7);
}

TEST_F(JobDevelopmentTest, ANewMaterialLeavesInsulationAndThirdMaterials)
{
    job.addPart(RectanglePart(600, 400), Galv, Gauge08, 1, 0, 1);
    job.addPart(RectanglePart(500, 400), Alu, Gauge10, 1, 0, 1);
    job.addPart(RectanglePart(400, 400), -1, -1, 1, 0, 1);
    // Made by hand so that it matches the first part in material and gauge; its insulation side is
    // then what keeps it out of the change.
    auto* lining = new JobPart(&job, true);
    lining->geometry = RectanglePart(600, 400);
    lining->material = Galv;
    lining->gauge = Gauge08;
    lining->insulationSide = 1;
    lining->checkFlags = 1;
    job.parts.insertAt(lining);
    EXPECT_EQ(job.changeMaterial(Galv, Gauge10), 1);
    EXPECT_EQ(job.gauge, Gauge10);
    EXPECT_EQ(job.parts.at(0)->gauge, Gauge10);
    EXPECT_EQ(job.parts.at(1)->material, Alu) << "a third material stays";
    EXPECT_EQ(job.parts.at(2)->gauge, Gauge10) << "a part of no material takes the new one";
    EXPECT_EQ(lining->gauge, Gauge08) << "insulation parts stay";

    // Starting from -1 shows that the call overwrites the value, since adding bits to it could
    // never give 0x4.
    int bits = -1;
    job.parts.at(1)->checkFlags = 1 | 0x4;
    EXPECT_EQ(job.partsCheckSummary(bits, 0), 1);
    EXPECT_EQ(bits, 0x4);
    // One part without flags is enough to turn the result to 0, yet the bits of the others are
    // still gathered: 1 | 0x4 is 0x5.
    job.parts.at(2)->checkFlags = 0;
    EXPECT_EQ(job.partsCheckSummary(bits, 1), 0);
    EXPECT_EQ(bits, 0x5);
}

} // namespace

// The record form's connector field (33) picks the connector of each end, limited to the end's kind.
TEST_F(JobDevelopmentTest, TheConnectorFieldBindsEachEndsConnector)
{
    holdPanel();
    job.redeclareAttachments();
    const int ends = job.entryCount(33);
    // Without this the loop could run over no ends and pass without checking anything.
    ASSERT_GE(ends, 2);
    for (int j = 0; j < ends; ++j) {
        // The field is bound by address, so a record picked in the form is written straight into
        // the end's reference.
        EXPECT_EQ(job.referenceIndex(33, j), &job.connectorRef(j, 0)->connectorIndex) << j;
        EXPECT_EQ(job.referenceKind(33, j), job.connectorRef(j, 0)->sectionType) << j;
    }
    EXPECT_EQ(job.referenceIndex(33, ends), nullptr);
    EXPECT_EQ(job.referenceKind(33, ends), 0);
    EXPECT_EQ(job.referenceKind(112, 0), 0) << "other fields offer every kind";
}
