#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "reports/tests/FieldValueKit.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "costing/ReferenceCosts.h"
#include "reports/fields/AirturnField.h"
#include "reports/fields/AncillaryField.h"
#include "reports/fields/AncillaryRecordField.h"
#include "reports/fields/ConnectorField.h"
#include "reports/fields/DamperField.h"
#include "reports/fields/SeamConnectorField.h"
#include "reports/fields/SeamField.h"
#include "reports/JobItemField.h"
#include "tables/components/RolledShell.h"
#include "reports/fields/SplitterField.h"
#include "reports/fields/StiffenerField.h"
#include "reports/fields/SupportField.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DamperReference.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerPosition.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/SupportTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ConnectorFieldTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        job.quantity = 4;
        flange = ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
        spigot = ConnectorsOf(*db)->add(new CircularConnector("Spigot"));
        context.setRecord(&job);
    }
    ConnectorReference* addEnd(int list, int record, double width, double depth, int section)
    {
        auto* reference = new ConnectorReference(record, "", section);
        reference->setEndSize(width, depth);
        (list ? job.secondPassConnectors : job.connectors).insertAt(reference);
        return reference;
    }
    double number(int id, int index, int mode = 0, int flags = 0x111)
    {
        return fieldkit::NumberOf<ConnectorField>(context, id, index, mode, flags);
    }
    std::string text(int id, int index, int flags = 0x11)
    {
        return fieldkit::TextOf<ConnectorField>(context, id, index, flags);
    }
    int flange = 0, spigot = 0;
    Job document;
    RecordContext context{&document};
};

TEST_F(ConnectorFieldTest, SizesInStoredOrderAndLargerFirst)
{
    addEnd(0, flange, 300, 200, 1);
    addEnd(0, flange, 200, 300, 1);
    addEnd(0, spigot, 250, 0, 2);
    struct SizeCase {
        int index;
        double width, depth, larger;
        bool round;
    };
    for (const SizeCase& c : {SizeCase{0, 300, 200, 300, false}, SizeCase{1, 200, 300, 300, false},
                              SizeCase{2, 250, 0, 250, true}}) {
        const std::string w = text(34, c.index, 0x111), d = text(35, c.index, 0x111);
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(text(393, c.index), c.round ? w : w + " x " + d) << c.index;
        const std::string larger = c.width >= c.depth ? w + " x " + d : d + " x " + w;
        EXPECT_EQ(text(482, c.index), c.round ? w : larger) << c.index;
        EXPECT_EQ(number(393, c.index, 0, 0x11), c.larger) << c.index;
        EXPECT_EQ(number(482, c.index, 0, 0x11), c.larger) << c.index;
    }
}

TEST_F(ConnectorFieldTest, CountsRoundUpWithAStarAndTheTypeWithoutRecord)
{
    struct CountCase {
        int id;
        double value;
        const char* shown;
    };
    for (const CountCase& c : {CountCase{118, 2.5, "3*"}, CountCase{118, 3, "3"}, CountCase{117, 3, "3*"},
                               CountCase{117, 4, "4"}}) {
        ConnectorField field(c.id, "Count", "", 0x3112);
        String out;
        field.format(out, c.value, UnitCode(UnitCodeUnset));
        EXPECT_STREQ(out.c_str(), c.shown) << c.id << " " << c.value;
    }
    // A reference whose record is not in the table.
    addEnd(0, 9, 300, 200, 1);
    EXPECT_EQ(number(116, 0, 0, 0x10), 6);
    EXPECT_EQ(text(116, 0, 0x10), DictionaryText(38));
    // Four pieces, one joint per end: 4 for the quantity, 8 sides; one per piece and per connector.
    addEnd(0, flange, 300, 200, 1);
    EXPECT_EQ(number(118, 1, 0, 0x3112), 4);
    EXPECT_EQ(number(117, 1, 0, 0x3112), 8);
    EXPECT_EQ(number(118, 1, 0x2000, 0x3112), 1);
    EXPECT_EQ(number(118, 1, 0x1000, 0x3112), 1);
}

// Instance i is the i-th reference that names a connector and has a size, over the main list and then
// the branch list, for the text and the number alike.
TEST_F(ConnectorFieldTest, InstancesRunOverQualifyingMainThenBranchReferences)
{
    addEnd(0, 0, 300, 200, 1);          // no connector: not an instance
    addEnd(0, flange, 400, 200, 1);
    addEnd(0, flange, 0, 0, 1);         // no size: not an instance
    addEnd(0, flange, 500, 200, 1);
    addEnd(1, spigot, 250, 0, 2);
    ConnectorField field(34, "Width", "", 0x111);
    field.setContext(&context);
    ASSERT_EQ(field.instanceCount(-1), 3);
    struct InstanceCase {
        int index;
        double width;
        const char* name;
    };
    for (const InstanceCase& c : {InstanceCase{0, 400, "Flange"}, InstanceCase{1, 500, "Flange"},
                                  InstanceCase{2, 250, "Spigot"}}) {
        EXPECT_EQ(number(34, c.index), c.width) << c.index;
        EXPECT_EQ(text(33, c.index, 0), c.name) << c.index;
    }
    // Past the end, or before it: nothing.
    for (int index : {3, 7, -1}) {
        EXPECT_EQ(number(34, index), 0.0) << index;
        EXPECT_EQ(text(33, index, 0), "") << index;
    }
}

// Seams: one instance per seam reference, the length kept with it in long lengths, costs through costing.
TEST_F(ConnectorFieldTest, SeamValuesPerPieceAndForTheQuantity)
{
    auto* seam = new SeamReference(1, 0, 1, "Long");
    seam->cachedLength = 2500;
    seam->lengthCached = 1;
    job.seams.insertAt(seam);
    auto seamNumber = [&](int id, int index, int mode) {
        SeamField field(id, "Seam", "", 0x1111);
        field.setContext(&context);
        return field.numericValue(-1, index, UnitCode(UnitCodeUnset), mode);
    };
    SeamField name(466, "Seam", "", 0);
    name.setContext(&context);
    EXPECT_EQ(name.instanceCount(-1), 1);
    String text;
    name.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_STREQ(text.c_str(), seam->seamName().c_str());
    EXPECT_FALSE(text.isEmpty());
    EXPECT_DOUBLE_EQ(seamNumber(467, 0, 0), 2.5);
    EXPECT_DOUBLE_EQ(seamNumber(467, 0, 0x3000), 10.0);
    EXPECT_DOUBLE_EQ(seamNumber(468, 0, 0), SeamCost(*seam, job, AttachmentMaterial, nullptr));
    EXPECT_DOUBLE_EQ(seamNumber(469, 0, 0), SeamCost(*seam, job, AttachmentWeight, nullptr));
    EXPECT_EQ(seamNumber(467, 1, 0), 0.0);
    name.valueText(text, -1, 1, UnitCode(UnitCodeUnset), 0);
    EXPECT_TRUE(text.isEmpty());
}

// The round and oval shells the build collected: one instance each, past the last nothing.
TEST_F(ConnectorFieldTest, RoundShellsOneValuePerShell)
{
    TheDictionary().clear();
    TheDictionary().storeText("Round", 142);
    TheDictionary().storeText("Oval", 385);
    TheDictionary().storeText("No", 65);
    TheDictionary().storeText("Yes", 66);
    auto* round = new RolledShell(250, 600, flange, 1, "S1", 20, ShellRound);
    auto* oval = new RolledShell(200, 300, 500, 0, 0, "S2", 0, ShellOval);
    job.markers.insertAt(round);
    job.markers.insertAt(oval);
    SeamConnectorField names(209, "Shell", "", 0);
    names.setContext(&context);
    EXPECT_EQ(names.instanceCount(-1), 2);
    EXPECT_EQ(fieldkit::NumberOf<JobItemField>(context, 241, 0, 0x1000, 0x1112), 2);

    struct ShellCase {
        int index;
        const RolledShell* shell;
        const char* name;
        const char* shape;
    };
    for (const ShellCase& c : {ShellCase{0, round, "S1", "Round"}, ShellCase{1, oval, "S2", "Oval"}}) {
        EXPECT_EQ(fieldkit::TextOf<SeamConnectorField>(context, 209, c.index, 0), c.name);
        EXPECT_EQ(fieldkit::TextOf<SeamConnectorField>(context, 210, c.index, 0), c.shape);
        EXPECT_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 213, c.index, 0, 0x111), c.shell->diameter);
        EXPECT_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 212, c.index, 0, 0x111), c.shell->secondAxis);
        EXPECT_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 240, c.index, 0, 0x111), c.shell->length);
        EXPECT_DOUBLE_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 239, c.index, 0, 0x111),
                         c.shell->equivalentDiameter() * 3.14159265358979323846);
        EXPECT_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 214, c.index, 0, 0x111), c.shell->blankLength(true));
        EXPECT_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 215, c.index, 0, 0x111), c.shell->girth(true));
    }
    EXPECT_EQ(fieldkit::TextOf<SeamConnectorField>(context, 217, 0, 0), "Flange");
    round->makeBlank = 0;
    EXPECT_EQ(fieldkit::TextOf<SeamConnectorField>(context, 211, 0, 0), "No");
    round->makeBlank = 1;
    EXPECT_EQ(fieldkit::TextOf<SeamConnectorField>(context, 211, 0, 0), "Yes");
    EXPECT_EQ(fieldkit::TextOf<SeamConnectorField>(context, 209, 2, 0), "");
    EXPECT_EQ(fieldkit::NumberOf<SeamConnectorField>(context, 213, 2, 0, 0x111), 0);
    TheDictionary().clear();
}

// One ancillary use of the row: its kind by the table's kinds, its amounts for one piece or the quantity.
TEST_F(ConnectorFieldTest, AncillaryUseKindsChoicesAndAmounts)
{
    AncillaryRecordField kind(473, "Kind", "", 0x10);
    kind.setContext(&context);
    String text("x");
    kind.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_TRUE(text.isEmpty());   // no use in the row
    AncillaryUse use;
    use.kind = 4;
    use.quantity = 3;
    context.ancillaryUse = &use;
    kind.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    EXPECT_STREQ(text.c_str(), DictionaryText(38));
    EXPECT_EQ(kind.valueOfChoice(4), 32769);
    EXPECT_EQ(kind.choiceOfValue(4), -1);
    EXPECT_EQ(kind.choiceOfValue(32775), 10);
    EXPECT_EQ(kind.choiceCount(), 11);
    EXPECT_EQ(fieldkit::NumberOf<AncillaryRecordField>(context, 474, 0, 0, 0x1112), 3);
    EXPECT_EQ(fieldkit::NumberOf<AncillaryRecordField>(context, 474, 0, 0x3000, 0x1112), 3 * job.quantity);
    context.ancillaryUse = nullptr;
}

// Splitters: without a record or a gauge thickness the vanes are the blades as placed.
TEST_F(ConnectorFieldTest, SplitterVanesListedAndCounted)
{
    job.gauge = 7;   // no such gauge: no thickness
    auto* splitter = new SplitterReference(0);
    splitter->blades = {Point3(300, 200), Point3(250, 200)};
    job.splitters.insertAt(splitter);
    EXPECT_EQ(fieldkit::TextOf<SplitterField>(context, 126, 0, 0x11), "300.0 x 200.0, 250.0 x 200.0");
    EXPECT_EQ(fieldkit::NumberOf<SplitterField>(context, 126, 0, 0, 0x11), 2);
    EXPECT_EQ(fieldkit::NumberOf<SplitterField>(context, 125, 0, 0, 0x1111), 550);
    EXPECT_EQ(fieldkit::NumberOf<SplitterField>(context, 125, 0, 0x3000, 0x1111), 550 * job.quantity);
    EXPECT_EQ(fieldkit::NumberOf<SplitterField>(context, 127, 1, 0, 0x1112), 0);
    EXPECT_EQ(fieldkit::TextOf<SplitterField>(context, 123, 1, 0), "");
}

// Stiffening positions are numbered over the references in order; past the last one reads nothing.
TEST_F(ConnectorFieldTest, StiffenerInstancesWalkTheReferencesPositions)
{
    for (int positions : {3, 2}) {
        auto* stiffener = new StiffenerReference;
        stiffener->length = 1000.0 * positions;
        for (int i = 0; i < positions; i++) {
            auto* position = new StiffenerPosition;
            position->position = 100.0 * (i + 1);
            stiffener->positions.insertAt(position);
        }
        job.stiffeners.insertAt(stiffener);
    }
    StiffenerField field(189, "Length", "", 0x111);
    field.setContext(&context);
    EXPECT_EQ(field.instanceCount(-1), 5);
    const StiffenerReference* reference = nullptr;
    const StiffenerPosition* position = nullptr;
    ASSERT_TRUE(StiffenerField::positionOf(job, 3, reference, position));
    EXPECT_EQ(reference, job.stiffeners.at(1));
    EXPECT_EQ(position, job.stiffeners.at(1)->position(0));
    EXPECT_EQ(fieldkit::NumberOf<StiffenerField>(context, 189, 3, 0, 0x111), 2000);
    EXPECT_EQ(fieldkit::NumberOf<StiffenerField>(context, 189, 2, 0, 0x111), 3000);
    EXPECT_FALSE(StiffenerField::positionOf(job, 5, reference, position));
    EXPECT_EQ(fieldkit::NumberOf<StiffenerField>(context, 189, 5, 0, 0x111), 0);
    EXPECT_EQ(fieldkit::TextOf<StiffenerField>(context, 187, 5, 0), "");
}

// The item's own ancillary: one instance when it has one, its length charged as set.
TEST_F(ConnectorFieldTest, ItemAncillaryOneInstanceWhenThereIsOne)
{
    AncillaryField field(397, "Length", "", 0x1111);
    field.setContext(&context);
    EXPECT_EQ(field.instanceCount(-1), 0);
    EXPECT_EQ(fieldkit::NumberOf<AncillaryField>(context, 397, 0, 0, 0x1111), 0);
    job.ancillary = new AncillaryReference;
    job.ancillary->length = 2.5;
    job.ancillary->lengthSet = 1;
    EXPECT_EQ(field.instanceCount(-1), 1);
    EXPECT_EQ(fieldkit::NumberOf<AncillaryField>(context, 397, 0, 0, 0x1111), 2.5);
    EXPECT_EQ(fieldkit::NumberOf<AncillaryField>(context, 397, 0, 0x3000, 0x1111), 2.5 * job.quantity);
    EXPECT_EQ(fieldkit::NumberOf<AncillaryField>(context, 397, 1, 0, 0x1111), 0);
}

// An airturn's place in the item's list; the row may name one airturn for every index.
TEST_F(ConnectorFieldTest, AirturnPositionAmongTheItems)
{
    for (int i = 0; i < 3; i++)
        job.airturns.insertAt(new AirturnReference(0));
    EXPECT_EQ(fieldkit::TextOf<AirturnField>(context, 205, 1, 0x10), "2/3");
    EXPECT_EQ(fieldkit::NumberOf<AirturnField>(context, 205, 2, 0, 0x10), 3);
    EXPECT_EQ(fieldkit::TextOf<AirturnField>(context, 205, 3, 0x10), "");
    AirturnReference foreign(0);
    context.airturnReference = &foreign;
    EXPECT_EQ(fieldkit::NumberOf<AirturnField>(context, 205, 1, 0, 0x10), 0);
    context.airturnReference = job.airturns.at(2);
    EXPECT_EQ(fieldkit::TextOf<AirturnField>(context, 205, 0, 0x10), "3/3");
    context.airturnReference = nullptr;
}

// Support values move by the support count and the item's quantity.
TEST_F(ConnectorFieldTest, SupportModesBySupportCountAndQuantity)
{
    struct SupportModeCase {
        int from, to;
        double expected;
    };
    for (const SupportModeCase& c : {SupportModeCase{0x1000, 0x3000, 12}, SupportModeCase{0x1000, 0x2000, 3},
                                     SupportModeCase{0x3000, 0x2000, 0.25}, SupportModeCase{0x3000, 0x1000, 0.25 / 3},
                                     SupportModeCase{0x1000, 0x1000, 1}, SupportModeCase{0, 0x3000, 1}})
        EXPECT_DOUBLE_EQ(SupportField::moveSupportMode(1, 3, 4, c.from, c.to), c.expected) << c.from << " " << c.to;
    EXPECT_EQ(fieldkit::NumberOf<SupportField>(context, 244, 0, 0, 0x3112), 0);   // no support reference
}

// An air turn set whose record is missing, and a support reference naming no record of the support table:
// no lengths, counts or component names.
TEST_F(ConnectorFieldTest, AirturnVanesAndSupportComponentsReadTheNoneRecordOfTheirTables)
{
    job.airturns.insertAt(new AirturnReference(1));
    for (int id : {120, 121, 309, 310, 314, 122, 311, 312, 313, 315}) {
        EXPECT_EQ(fieldkit::NumberOf<AirturnField>(context, id, 0, 0, 0x1111), 0) << id;
        EXPECT_EQ(std::stod(fieldkit::TextOf<AirturnField>(context, id, 0, 0x1111)), 0) << id;
    }
    auto* support = new SupportReference;
    support->supportIndex = 1;
    support->runLength = 3000;
    support->setSpacing(1000);
    job.supportReference = support;
    for (int id : {245, 316, 248, 251, 253, 318})
        EXPECT_EQ(fieldkit::TextOf<SupportField>(context, id, 0, 0), "") << id;
    for (int id : {246, 247, 342, 317, 249, 250, 343, 252, 254, 319})
        EXPECT_EQ(fieldkit::NumberOf<SupportField>(context, id, 0, 0, 0x1111), 0) << id;
}

// A 90 degree bend of legs 300 and 400 across 200: a run of 500 with a vane every 100 gives 4 vanes in each
// of the two sections the record's section width of 150 asks for, each vane 100 long; side rails, the
// rails of the one joint, and fixings every 100 along the outer runs and the joint.
TEST_F(ConnectorFieldTest, AirturnLengthsAndCountsOfTheRecord)
{
    static const bool airturns = (RegisterAirturnTable(), true);
    (void)airturns;
    const int rail = AncillariesOf(*db)->add(new Ancillary(1, "Rail"));
    auto* record = new Airturn;
    record->name = "Vanes";
    record->vanePitch = 100;
    record->sectionWidth = 150;
    record->ancillary1 = rail;
    record->ancillary2 = rail;
    record->ancillary4 = rail;
    record->ancillary5 = rail;
    record->fixingPitch = 100;
    auto* set = new AirturnReference(AirturnsOf(*db)->add(record));
    set->valueA = 300;
    set->valueB = 400;
    set->valueC = 90;
    set->valueD = 200;
    job.airturns.insertAt(set);
    job.quantity = 4;
    struct AirturnCase {
        int id;
        int flags;
        double value;   // for one air turn
    };
    for (const AirturnCase& c : {AirturnCase{120, 0x111, 500}, AirturnCase{121, 0x111, 100},
                                 AirturnCase{122, 0x1112, 8}, AirturnCase{309, 0x1111, 800},
                                 AirturnCase{311, 0x1112, 2}, AirturnCase{310, 0x1111, 1000},
                                 AirturnCase{312, 0x1112, 2}, AirturnCase{314, 0x1111, 1000},
                                 AirturnCase{313, 0x1112, 12}, AirturnCase{315, 0x1112, 6}}) {
        EXPECT_DOUBLE_EQ(fieldkit::NumberOf<AirturnField>(context, c.id, 0, 0, c.flags), c.value) << c.id;
        if (c.flags != 0x111) {
            EXPECT_DOUBLE_EQ(fieldkit::NumberOf<AirturnField>(context, c.id, 0, 0x3000, c.flags), 4 * c.value) << c.id;
        }
    }
    EXPECT_EQ(fieldkit::TextOf<AirturnField>(context, 121, 0, 0x111), "100.0");

    // Without the side and joint rails' items, and below the record's least angle, nothing is counted.
    record->ancillary1 = 0;
    record->ancillary2 = 0;
    EXPECT_EQ(fieldkit::NumberOf<AirturnField>(context, 311, 0, 0, 0x1112), 0);
    EXPECT_EQ(fieldkit::NumberOf<AirturnField>(context, 314, 0, 0, 0x1111), 0);
    set->valueC = 40;
    for (int id : {120, 121, 122, 313, 315})
        EXPECT_EQ(fieldkit::NumberOf<AirturnField>(context, id, 0, 0, 0x1111), 0) << id;
}

// A rectangular run of 400 x 300 on a type 1 support (two pieces of the first length item, one of the
// second): each component's ancillary name, pieces and length for one support, moved like every support
// value.
TEST_F(ConnectorFieldTest, SupportComponentsOfTheRecord)
{
    auto ancillary = [&](const char* name) { return AncillariesOf(*db)->add(new Ancillary(1, name)); };
    auto* record = new SupportRecord;
    record->name = "Trapeze";
    record->type = 1;
    record->firstAncillary = ancillary("Rod");
    record->firstAllowance = 50;
    record->secondAncillary = ancillary("Channel");
    record->secondAllowance = 25;
    record->fixedAncillary1 = ancillary("Anchor");
    record->fixedQuantity1 = 2;
    record->fixedAncillary2 = ancillary("Clip");
    record->fixedQuantity2 = 4;
    record->spanAncillary = ancillary("Strut");
    record->countedAncillary = ancillary("Nut");
    auto* support = new SupportReference;
    support->supportIndex = SupportsOf(*db)->add(record);
    support->sizeA = 300;   // the smaller first: the record takes the larger as a
    support->sizeB = 400;
    support->variant = SupportRectangular;
    support->runLength = 2000;
    support->setSpacing(1000);   // three supports
    job.supportReference = support;
    job.quantity = 4;

    struct NameCase {
        int id;
        const char* name;
    };
    for (const NameCase& c : {NameCase{245, "Channel"}, NameCase{248, "Rod"}, NameCase{253, "Anchor"},
                              NameCase{251, "Clip"}, NameCase{316, "Strut"}, NameCase{318, "Nut"}})
        EXPECT_EQ(fieldkit::TextOf<SupportField>(context, c.id, 0, 0), c.name) << c.id;
    struct ValueCase {
        int id;
        double value;   // for one support
    };
    // Lengths: second a + b/2 + 2 x 25, first b/2 + 50, span a.
    for (const ValueCase& c : {ValueCase{246, 1}, ValueCase{342, 600}, ValueCase{247, 600}, ValueCase{249, 2},
                               ValueCase{343, 200}, ValueCase{250, 400}, ValueCase{254, 2}, ValueCase{252, 4},
                               ValueCase{317, 400}, ValueCase{319, 2}}) {
        const int flags = c.id == 342 || c.id == 343 ? 0x111 : 0x1111;
        EXPECT_DOUBLE_EQ(fieldkit::NumberOf<SupportField>(context, c.id, 0, 0, flags), c.value) << c.id;
        if (flags == 0x1111) {
            EXPECT_DOUBLE_EQ(fieldkit::NumberOf<SupportField>(context, c.id, 0, 0x3000, flags), c.value * 3 * 4)
                << c.id;
        }
    }
    EXPECT_EQ(fieldkit::TextOf<SupportField>(context, 342, 0, 0x111), "600.0");

    // A component the record does not name: no text and no pieces; an ancillary gone from its table: no text.
    record->secondAncillary = 0;
    EXPECT_EQ(fieldkit::TextOf<SupportField>(context, 245, 0, 0), "");
    EXPECT_EQ(fieldkit::NumberOf<SupportField>(context, 246, 0, 0, 0x1112), 0);
    record->firstAncillary = 99;
    EXPECT_EQ(fieldkit::TextOf<SupportField>(context, 248, 0, 0), "");
}

// A damper's gauge is one of the item's material; one not found there shows 0 and no text.
TEST_F(ConnectorFieldTest, DamperGaugeInTheItemsMaterial)
{
    auto* damper = new DamperReference(0, 0, "D1");
    damper->recordValue = Gauge10;
    job.dampers.insertAt(damper);
    EXPECT_EQ(fieldkit::NumberOf<DamperField>(context, 383, 0, 0, 0x111), 1.0);
    EXPECT_EQ(fieldkit::TextOf<DamperField>(context, 380, 0, 0), "D1");
    EXPECT_EQ(fieldkit::NumberOf<DamperField>(context, 381, 0, 0, 0x10), 0);   // no record: none fitted
    damper->recordValue = 9;
    EXPECT_EQ(fieldkit::NumberOf<DamperField>(context, 383, 0, 0, 0x111), 0);
    EXPECT_EQ(fieldkit::TextOf<DamperField>(context, 383, 0, 0x111), "");
    EXPECT_EQ(fieldkit::TextOf<DamperField>(context, 379, 1, 0), "");
}

} // namespace
