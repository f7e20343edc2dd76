// The job item as the owner of an item: its declarations in both pass sides' lists and the user's choices
// kept over a rebuild, the two passes of the thickness mode, the connector strip parts it collects, the
// sizes of its ends and the hand-over of the developed parts.

#include "jobs/JobItem.h"

#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Trig.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/ItemModelHooks.h"
#include "jobs/JobPart.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/PartLabel.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/MachineTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum : int { Width, Depth, Length };

// A duct piece W x D x L: one part, a rectangle L x W whose long sides are the seam's two sides and whose
// short sides are its two ends; end 2 may ask for a collar strip.
class DuctPiece : public Item {
public:
    static constexpr int32_t TypeId = 99301;

    explicit DuctPiece(int32_t patternNumber = 1)
    {
        if (patternNumber == 0)
            return;
        addParameter(new Parameter(Width, 400));
        addParameter(new Parameter(Depth, 300));
        addParameter(new Parameter(Length, 1000));
        this->patternNumber = patternNumber;
    }
    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    int wantsSecondPass() override { return 1; }
    void adjustDimensionsForThickness() override { addDoubleThickness(Width); }
    void declareConnectors() override
    {
        declareConnector(Width, Depth, 1, 0, "Inlet", 1);
        declareConnectorMode2(Width, Depth, 2, 0, "Outlet");
        declareSeam(2, 1, "Long");
    }
    void developFlatPattern() override
    {
        resetParts(1);
        double w = parameterValue(Width);
        double l = parameterValue(Length);
        setTitle(TextPiece);
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(0, 0, w, 90);   // seam side 0 up the left
        edge(2, 2, l, 0);    // end 2 along the top
        edge(0, 1, w, 270);  // seam side 1 down the right
        edge(1, 1, l, 180);  // end 1 back along the foot
        finishIsland(0, 0);
        finishPart(0, 0);
        if (collar > 0)
            addConnectorStrip(collar, 50, 2, "Collar", 5, 2);
    }

    static constexpr int TextPiece = 351;
    double collar = 0;

private:
    // A seam edge (end 0) or an end edge of the reference's own records.
    void edge(int end, int side, double length, double angle)
    {
        if (end == 0) {
            SeamReferenceFacts seam;
            seamReferenceNumber = seamReference(1, seam) ? 1 : -1;
            seamIndex = seam.seamIndex;
            seamSide = side;
            seamAllowanceFlag = 1;
            beginSeamPath(1, 0);
        } else {
            ConnectorReferenceFacts connector;
            connectorReferenceNumber = connectorReference(end, connector) ? end : -1;
            connectorIndex = connector.connectorIndex;
            connectorEnd = side;
            connectorAllowanceFlag = 1;
            beginConnectorPath(1, 0);
        }
        lineByPolar(length, angle);
        finishPath();
    }
};

bool FixtureThickness(int material, int gauge, double& thickness)
{
    if (material != 0 || gauge != 0)
        return false;
    thickness = 0.6;
    return true;
}

class JobItemTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        static bool registered = [] {
            dbtest::Prepare();
            RegisterGeometryClasses();
            RegisterParameterClasses();
            RegisterMachineTables();
            RegisterSeamTable();
            RegisterItemAttachments();
            return true;
        }();
        (void)registered;
        DatabaseFolderTest::SetUp();
        TheItemModelHooks().materialThickness = FixtureThickness;
        piece = new DuctPiece;
        job.setItem(piece);
        job.material = 0;
        job.gauge = 0;
    }
    void TearDown() override
    {
        TheItemModelHooks().materialThickness = nullptr;
        DatabaseFolderTest::TearDown();
    }
    TakeoffSettings& takeoff() { return GetDatabase().takeoff(); }

    JobItem job;
    DuctPiece* piece = nullptr;   // the job item's
};

// Each declaration makes two equal references, one per pass side, in declaration order.
TEST_F(JobItemTest, DeclarationsFillBothPassSides)
{
    takeoff().defaultConnectorA = 4;
    takeoff().defaultConnectorB = 6;
    job.redeclareAttachments();
    ASSERT_EQ(job.connectorCount(0), 2);
    ASSERT_EQ(job.connectorCount(1), 2);
    ASSERT_EQ(job.seams.count(), 1);
    ASSERT_EQ(job.secondPassSeams.count(), 1);
    struct Expected {
        int index, type, mode;
        const char* label;
    } expected[] = {{4, 1, 1, "Inlet"}, {6, 2, 2, "Outlet"}};
    for (int i = 0; i < 2; ++i)
        for (int side : {0, 1}) {
            ConnectorReference* c = job.connectorRef(i, side);
            EXPECT_EQ(c->connectorIndex, expected[i].index) << i << " side " << side;
            EXPECT_EQ(c->sectionType, expected[i].type);
            EXPECT_EQ(c->mode, expected[i].mode);
            EXPECT_STREQ(c->label.c_str(), expected[i].label);
        }
    EXPECT_NE(job.connectorRef(0, 0), job.connectorRef(0, 1));
    for (int side : {0, 1}) {
        SeamReference* seam = job.seamRef(0, side);
        EXPECT_EQ(seam->seamIndex, 1);
        EXPECT_EQ(seam->seamKind, 2);
        EXPECT_EQ(seam->seamNumber, 1);
        EXPECT_STREQ(seam->label.c_str(), "Long");
    }
    EXPECT_EQ(piece->connectorPairs.size(), 2u);
}

// A rebuild declares afresh and hands the user's choices on, position by position: the choice, the
// record when chosen (or when the item is developed) and always the end's size given by hand.
TEST_F(JobItemTest, ARebuildKeepsTheUsersChoicesByPosition)
{
    job.redeclareAttachments();
    ConnectorReference* first = job.connectorRef(0, 0);
    first->connectorIndex = 9;
    first->chosenByUser = 1;
    job.connectorRef(1, 0)->connectorIndex = 8;   // not chosen: goes back to the default
    job.connectorRef(1, 0)->overrideValue = 640;
    job.connectorRef(0, 1)->connectorIndex = 7;
    job.connectorRef(0, 1)->chosenByUser = 1;
    job.seamRef(0, 0)->seamIndex = 3;
    job.seamRef(0, 0)->chosenByUser = 1;

    job.redeclareAttachments();
    EXPECT_EQ(job.connectorCount(0), 2) << "declared once more, not appended";
    EXPECT_EQ(job.connectorRef(0, 0)->connectorIndex, 9);
    EXPECT_EQ(job.connectorRef(0, 0)->chosenByUser, 1);
    EXPECT_EQ(job.connectorRef(1, 0)->connectorIndex, 0);
    EXPECT_EQ(job.connectorRef(1, 0)->overrideValue, 640);
    EXPECT_EQ(job.connectorRef(0, 1)->connectorIndex, 7) << "the second pass side keeps its own choices";
    EXPECT_EQ(job.seamRef(0, 0)->seamIndex, 3);
    EXPECT_EQ(job.seamRef(0, 1)->seamIndex, 1);
    EXPECT_EQ(piece->connectorPairs.size(), 2u);

    // A developed item keeps the records even where the user chose nothing.
    job.connectorRef(1, 0)->connectorIndex = 8;
    job.mode = 1;
    job.redeclareAttachments();
    EXPECT_EQ(job.connectorRef(1, 0)->connectorIndex, 8);
}

TEST_F(JobItemTest, ChangingAConnectorsTypeTakesItsDefault)
{
    takeoff().defaultConnectorB = 6;
    job.redeclareAttachments();
    job.connectorRef(0, 0)->chosenByUser = 1;
    EXPECT_EQ(job.changeConnectorType(0, 1, "New", 0), 0) << "the same type without force";
    EXPECT_STREQ(job.connectorRef(0, 0)->label.c_str(), "Inlet");
    EXPECT_EQ(job.changeConnectorType(0, 2, "", 0), 1);
    EXPECT_EQ(job.connectorRef(0, 0)->connectorIndex, 6);
    EXPECT_EQ(job.connectorRef(0, 0)->chosenByUser, 0);
    EXPECT_STREQ(job.connectorRef(0, 0)->label.c_str(), "Inlet") << "an empty label keeps the old one";
    EXPECT_EQ(job.changeConnectorType(5, 2, "", 1), 0) << "no such connector";
}

// With the thickness mode and a liner, both passes come out: first-pass parts in front, each titled with
// its pass, the adjusted pass wider by twice the liner.
TEST_F(JobItemTest, TwoPassesTitleTheirPartsAndKeepTheirOrder)
{
    takeoff().thicknessMode = 1;
    job.insulation.side = 2;
    job.insulation.materialIndex = 0;
    job.insulation.gaugeIndex = 0;
    job.redeclareAttachments();
    ASSERT_EQ(piece->buildParts(0, nullptr), 1);
    ASSERT_EQ(piece->parts.count(), 2);
    std::string first = TheDictionary().text(DuctPiece::TextPiece);
    std::string second = first;
    first += std::string(" (") + TheDictionary().text(4869) + ")";
    second += std::string(" (") + TheDictionary().text(4870) + ")";
    EXPECT_STREQ(piece->parts.at(0)->name.c_str(), first.c_str());
    EXPECT_STREQ(piece->parts.at(1)->name.c_str(), second.c_str());
    Extent box;
    piece->parts.at(0)->extents(box, MaskContour);
    EXPECT_NEAR(box.max.y - box.min.y, 401.2, 1e-9) << "the adjusted pass is the first when the sides agree";
    piece->parts.at(1)->extents(box, MaskContour);
    EXPECT_NEAR(box.max.y - box.min.y, 400, 1e-9);

    // The other wall's ends carry no connector of their own.
    IslandPath* end = piece->parts.at(1)->island(0)->path(1);
    EXPECT_EQ(end->connectorReferenceNumber(), -1);
    EXPECT_EQ(piece->parts.at(0)->island(0)->path(1)->connectorReferenceNumber(), 2);

    // Outside the thickness mode there is one pass, plainly titled.
    takeoff().thicknessMode = 0;
    piece->buildParts(0, nullptr);
    ASSERT_EQ(piece->parts.count(), 1);
    EXPECT_STREQ(piece->parts.at(0)->name.c_str(), TheDictionary().text(DuctPiece::TextPiece));
}

// A mode-2 strip of diameter 200 and width 50 becomes a part of its own: a clockwise rectangle
// 628.319 x 50 of four paths, the two across it on the seam's sides, the one along its free edge with a
// connector tag of no record, the last on the strip's own connector with the strip's allowance.
TEST_F(JobItemTest, ConnectorStripsBecomeStripParts)
{
    takeoff().defaultConnectorB = 6;
    takeoff().groupingOptionC = 1;
    piece->collar = 200;
    job.redeclareAttachments();
    ASSERT_EQ(piece->buildParts(0, nullptr), 1);
    ASSERT_EQ(job.markers.count(), 1);
    const RolledShell* shell = job.markers.at(0);
    EXPECT_EQ(shell->diameter, 200);
    EXPECT_EQ(shell->length, 50);
    EXPECT_EQ(shell->endIndex, 2);
    EXPECT_EQ(shell->connectorIndex, 6);
    EXPECT_EQ(shell->extraLength, 5);
    EXPECT_EQ(shell->kind, ShellRound);

    ASSERT_EQ(piece->parts.count(), 2);
    Part* strip = piece->parts.at(1);
    ASSERT_EQ(strip->islandCount(), 1);
    Island* band = strip->island(0);
    EXPECT_NEAR(band->signedArea(), Pi * 200 * 50, 0.005);
    EXPECT_NEAR(band->signedArea(), 31415.93, 0.005);
    EXPECT_EQ(band->closureState, 2);
    Extent box;
    band->extents(box, MaskContour);
    EXPECT_NEAR(box.max.x, 628.319, 0.0005);
    EXPECT_NEAR(box.max.y, 50, 1e-9);
    ASSERT_EQ(band->pathCount(), 4);
    struct Tag {
        int seam;   // 1 a seam tag, 0 a connector tag
        int index, subIndex, allowance, reference;
        double value;
        int marks;
    } tags[] = {{1, 0, 0, 1, -1, 0, 0}, {0, 0, 0, 0, -1, 0, 0}, {1, 0, 1, 1, -1, 0, 1}, {0, 6, 1, 1, 2, 5, 1}};
    for (int p = 0; p < 4; ++p) {
        IslandPath* path = band->path(p);
        const Tag& t = tags[p];
        EXPECT_STREQ(path->name.c_str(), "CT") << p;
        EXPECT_EQ(path->directionCode, 1) << p;
        EXPECT_EQ(path->isSeamTag(), t.seam == 1) << p;
        EXPECT_EQ(path->isConnectorTag(), t.seam == 0) << p;
        EXPECT_EQ(path->tableIndex, t.index) << p;
        EXPECT_EQ(path->subIndex, t.subIndex) << p;
        EXPECT_EQ(path->allowanceFlag, t.allowance) << p;
        EXPECT_EQ(path->referenceNumber, t.reference) << p;
        EXPECT_EQ(path->pathValue, t.value) << p;
        int marks = 0;
        for (PathElement* element : path->elements)
            marks += element && element->kind == KindMark;
        EXPECT_EQ(marks, t.marks) << p << ": seam end marks after the two edges that end at a seam";
    }

    // Strips of a mode the settings do not enable are collected but not cut; the next build starts afresh.
    takeoff().insulationModeA = 0;
    piece->buildParts(0, nullptr);
    EXPECT_EQ(job.markers.count(), 1);
    EXPECT_EQ(piece->parts.count(), 1);
}

// The ends take the sizes of the parameters their declarations name; the specification refresh (there is
// no specification table) forgets the sizes given by hand.
TEST_F(JobItemTest, EndsTakeTheSizesOfTheirDeclarations)
{
    job.redeclareAttachments();
    piece->setParameter(Width, 600);
    job.connectorRef(0, 0)->overrideValue = 650;
    job.connectorRef(0, 0)->chosenByUser = 1;
    EXPECT_EQ(job.applySpecification(1), 0);
    EXPECT_EQ(job.connectorRef(0, 0)->endWidth, 600);
    EXPECT_EQ(job.connectorRef(0, 0)->endDepth, 300);
    EXPECT_EQ(job.connectorRef(0, 0)->overrideValue, ConnectorReference::AutomaticSize);
    job.setConnectorRecord(0, 5, 0);
    EXPECT_EQ(job.connectorRef(0, 0)->connectorIndex, 0) << "the user's choice stays";
    job.setConnectorRecord(1, 5, 0);
    EXPECT_EQ(job.connectorRef(1, 0)->connectorIndex, 5);
    double width = -1, height = -1;
    job.connectorSize(7, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(JobItemTest, DevelopedPartsPassToTheJobItem)
{
    job.redeclareAttachments();
    piece->buildParts(0, nullptr);
    Part* part = piece->parts.at(0);
    job.seamRef(0, 0)->lengthCached = 1;
    job.seamRef(0, 0)->cachedLength = 80;
    job.takePartsFromItem(piece, 1, 6);
    EXPECT_EQ(piece->parts.count(), 0);
    ASSERT_EQ(job.parts.count(), 1);
    EXPECT_EQ(job.parts.at(0)->geometry, part);
    EXPECT_EQ(job.parts.at(0)->number, 1);
    EXPECT_EQ(job.partCount, 1);
    EXPECT_EQ(job.mode, 1);
    EXPECT_EQ(job.categoryBits, CategoryRectangular);
    EXPECT_EQ(job.parameterValues, (std::vector<double>{400, 300, 1000}));
    EXPECT_EQ(job.seamRef(0, 0)->lengthCached, 0) << "the seams measure again";

    // The label a part carries comes from the attachment records.
    piece->buildParts(0, nullptr);
    piece->setPartAttachment(150, 90, 0);
    piece->setPartAttachment(160, 0, 0);
    auto* label = dynamic_cast<PartLabel*>(piece->partAt(-1)->attachment);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->value, 160) << "the new label replaces the old";

    // Item type 10 takes no parts; a new development replaces the parts taken before.
    piece->buildParts(0, nullptr);
    job.itemType = 10;
    job.takePartsFromItem(piece, 1, 0);
    EXPECT_EQ(job.parts.count(), 0);
    EXPECT_EQ(piece->parts.count(), 0);
}

// The blank list: none until a blank length is set; then it takes the division of the last run.
TEST_F(JobItemTest, BlankListKeepsTheSheetLengthAndTheLastDivision)
{
    double usable = -1;
    EXPECT_FALSE(job.usableSheetLength(usable));
    job.setBlankDivision(2, 500);
    EXPECT_EQ(job.blankList, nullptr);

    job.setBlankLength(1200);
    ASSERT_TRUE(job.usableSheetLength(usable));
    EXPECT_EQ(usable, 1200);
    job.setBlankDivision(2, 500);
    EXPECT_EQ(job.blankList->fullSections, 2);
    EXPECT_EQ(job.blankList->remainder, 500);
    EXPECT_EQ(job.blankList->sectionLength, 1200);
}

} // namespace

// The record form's view of the job item: a closed padlock is the reference's own choice flag, which a
// rebuild keeps; the parameter editors write the item's own values, and saving stores them in order.
TEST_F(JobItemTest, TheRecordFormEditsTheItemItself)
{
    job.redeclareAttachments();
    FormRecord& form = job;
    ASSERT_EQ(form.entryCount(33), 2);
    int* padlock = form.lockFlag(LockConnector, 1);
    ASSERT_NE(padlock, nullptr);
    EXPECT_EQ(form.lockFlag(LockConnector, 2), nullptr) << "no third end, no padlock";
    job.connectorRef(1, 0)->connectorIndex = 8;
    *padlock = 1;
    job.redeclareAttachments();
    EXPECT_EQ(job.connectorRef(1, 0)->connectorIndex, 8) << "a locked connector survives the rebuild";

    ASSERT_EQ(form.orderParameters(0), 3);
    FormParameter depth;
    ASSERT_TRUE(form.orderedParameter(1, depth));
    *depth.value = 350;
    form.storeParameterValues();
    EXPECT_EQ(job.parameterValues, (std::vector<double>{400, 350, 1000}));
    EXPECT_EQ(piece->parameterValue(Depth), 350);
    EXPECT_FALSE(form.offersField(148)) << "an item that offers no radius choice";
}
