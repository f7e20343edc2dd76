// Applying a specification to a job item: the order in which the item's setters are called, the other
// ends' connector (2003) and its fall-back on 2000, a connector the user chose, a step without a row, and
// the specification named by the job item through the table (the none record, the material choice).

#include "jobs/tests/JobDevelopmentKit.h"

#include "items/rectangular/ItemClass1217.h"
#include "jobs/SpecApplication.h"
#include "tables/components/Connector.h"
#include "tables/further/SpecTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace jobtest {
namespace {

// A job item that writes down every setter a specification calls, then does what the job item does.
class RecordingItem : public JobItem {
public:
    // The third argument goes on to the base class but is not written down, so the expected texts
    // show only the end and its record.
    void setConnectorRecord(int index, int record, int second) override
    {
        note("connector", index, record);
        JobItem::setConnectorRecord(index, record, second);
    }
    void setSeamRecord(int index, int record) override
    {
        note("seam", index, record);
        JobItem::setSeamRecord(index, record);
    }
    void setStiffenerRecord(int index, int record) override
    {
        note("stiffener", index, record);
        JobItem::setStiffenerRecord(index, record);
    }
    void setStiffenerValue(int index, double value) override
    {
        note("stiffener spacing", index, value);
        JobItem::setStiffenerValue(index, value);
    }
    void setStiffenerCount(int index, int count) override
    {
        note("stiffener count", index, count);
        JobItem::setStiffenerCount(index, count);
    }
    void setSupportRecord(int record) override
    {
        note("support", 0, record);
        JobItem::setSupportRecord(record);
    }
    void setSupportSpacing(double spacing) override
    {
        note("support spacing", 0, spacing);
        JobItem::setSupportSpacing(spacing);
    }
    void setSplitterRecord(int index, int record) override
    {
        note("splitter", index, record);
        JobItem::setSplitterRecord(index, record);
    }
    void setAirturnRecord(int index, int record) override
    {
        note("air turn", index, record);
        JobItem::setAirturnRecord(index, record);
    }
    void setSecondSeam(int index, int record) override
    {
        note("second seam", index, record);
        JobItem::setSecondSeam(index, record);
    }
    void refreshDamper(int index, int record) override
    {
        note("damper", index, record);
        JobItem::refreshDamper(index, record);
    }
    void takeDamperDefault(int index) override
    {
        note("damper default", index, 0);
        JobItem::takeDamperDefault(index);
    }
    void setAncillaryRecord(int record) override
    {
        note("ancillary", 0, record);
        JobItem::setAncillaryRecord(record);
    }
    // The length has no index, nor have the support and ancillary setters, so 0 stands in its
    // place: a length of 900 is written as "length 0 900".
    void setBlankLength(double length) override
    {
        note("length", 0, length);
        JobItem::setBlankLength(length);
    }

    // The texts are in call order, and nothing here empties the list. A test clears it just before
    // it applies a specification, so that calls made while the item was being set up are not
    // compared.
    std::vector<std::string> calls;

private:
    // Records and counts come in as double too, which holds an int exactly. With %g a whole number
    // prints without decimals, so record 1 gives "seam 0 1" and a spacing of 300.0 gives
    // "stiffener spacing 0 300". Each override calls this before the base class, so a setter that
    // calls another one is written down first.
    void note(const char* what, int index, double value)
    {
        char text[80];
        std::snprintf(text, sizeof text, "%s %d %g", what, index, value);
        calls.push_back(text);
    }
};

using Row = std::map<int, double>;

// Each id of the map is written as one value of a new row. The map is sorted by id, so the order
// in which a test lists the pairs has no effect.
ParameterList* AddRow(ParameterSet& set, const Row& values)
{
    ParameterList* row = set.insertList(-1);
    for (const auto& [id, value] : values)
        row->value(id) = value;
    return row;
}

// The rectangular rows of the order test: every record 1-based as the parameter's own small number.
const Row RectangularRow = {{1000, 2}, {3000, 0}, {1001, 5000}, {3001, 1}, {2000, 1}, {2003, 2}, {2001, 1},
                            {3002, 1}, {3003, 300}, {3014, 1}, {3015, 1500}, {3007, 1}, {3005, 1},
                            {3006, 1}, {3016, 1}, {3004, 900}};

// The fixture puts the connectors and the extra seam into the database that the specification rows
// refer to by 1-based record, so the rows' 1, 2 and 3 are R1, R2 and R3. Each test then builds its
// own item with holdTaper or holdStraight and its own ParameterSet.
class SpecApplicationTest : public JobDevelopmentTest {
protected:
    void SetUp() override
    {
        JobDevelopmentTest::SetUp();
        // SetUp runs before each test, but the static initialiser runs once per process, so the
        // table type is registered a single time.
        static bool registered = (RegisterSpecTable(), true);
        (void)registered;
        for (const char* name : {"R1", "R2", "R3"})
            ConnectorsOf(*db)->add(new RectangularConnector(name));
        SeamsOf(*db)->add(new Seam("Second", 8, 8));
    }
    // The taper of the rectangular fittings, its attachments declared; with the attachments a taper has
    // none of (splitters, air turns, a shell, a damper, supports) added by hand.
    void holdTaper(JobItem& item, bool everyKind)
    {
        // The fitting is calculated before the job item gets it, because refreshFromItem below
        // reads the attachments it declares. The function returns void since ASSERT_EQ cannot be
        // used in one that returns a value.
        auto* taper = new ItemClass1217(1);
        taper->ensureCalculated();
        item.setItem(taper);
        item.material = Galv;
        item.gauge = Gauge08;
        item.itemType = 1;
        ASSERT_EQ(item.refreshFromItem(0, 0), 1);
        if (!everyKind)
            return;
        // These go in after the refresh, which has then already dealt with the attachments the
        // fitting itself declares. One of each kind is enough to make each step of a specification
        // call its setter once.
        item.splitters.insertAt(new SplitterReference);
        item.airturns.insertAt(new AirturnReference);
        item.markers.insertAt(new RolledShell(300, 1000, 0, 1, "Shell", 0, ShellRound));
        item.dampers.insertAt(new DamperReference(0, 0, "Blade"));
        item.supportReference = new SupportReference;
    }
    void holdStraight(JobItem& item)
    {
        // release() hands the fitting over to the job item. Its category is round, so only rows
        // with 4 in 1000 fit it.
        item.setItem(RoundStraight().release());
        item.material = Galv;
        item.gauge = Gauge08;
        item.itemType = 1;
        ASSERT_EQ(item.refreshFromItem(0, 0), 1);
    }
};

}  // namespace

// Two rows are needed because the taper is rectangular (1000 is 2) while its added shell is round
// (1000 is 4). The values differ where the test must tell them apart: 900 in 3004 becomes the
// length, 300 in 3003 the stiffener spacing and 1500 in 3015 the support spacing.
TEST_F(SpecApplicationTest, TheStepsCallTheSettersInTheirOrder)
{
    RecordingItem item;
    holdTaper(item, true);
    ASSERT_EQ(item.connectors.count(), 2);
    ASSERT_EQ(item.stiffeners.count(), 1);
    ASSERT_NE(item.ancillary, nullptr);
    ParameterSet spec(0, "LP");
    AddRow(spec, RectangularRow);
    AddRow(spec, {{1000, 4}, {3000, 0}, {1001, 5000}, {2002, 2}});
    // The refresh in holdTaper may already have gone through the recording setters, and the
    // comparison below is of the whole list.
    item.calls.clear();

    EXPECT_TRUE(applyToJobItem(spec, item));
    ASSERT_NE(item.blankList, nullptr) << "pattern 1 is a measured run: it keeps its length record";
    // Each end is first called with -1 and then with its record: end 0 takes 1 from 2000, end 1
    // takes 2 from 2003.
    std::vector<std::string> expected = {"connector 0 -1", "connector 0 1", "connector 1 -1", "connector 1 2",
                                         "length 0 900"};
    // The number of seams is the fitting's own, so their calls are built from the item. They come
    // after the length and before the stiffeners.
    for (int i = 0; i < item.seams.count(); ++i)
        expected.push_back("seam " + std::to_string(i) + " 1");
    // All these come from the rectangular row except "second seam 0 2", whose record is the 2002
    // of the round row.
    for (const char* call : {"stiffener 0 1", "stiffener spacing 0 300", "support 0 1", "support spacing 0 1500",
                             "splitter 0 1", "air turn 0 1", "second seam 0 2", "damper 0 1", "damper default 0 0",
                             "ancillary 0 1"})
        expected.push_back(call);
    EXPECT_EQ(item.calls, expected);
    EXPECT_EQ(item.gauge, Gauge10) << "the row's gauge, between the connectors and the length";
    EXPECT_EQ(item.connectors.at(1)->connectorIndex, 2) << "an end other than the main one takes 2003";
    EXPECT_EQ(item.markers.at(0)->seamIndex, 2) << "the shell's second seam from the round row";
    EXPECT_EQ(item.supportReference->supportIndex, 1);
    EXPECT_EQ(item.supportReference->spacing, 1500);
    EXPECT_EQ(item.ancillary->ancillaryIndex, 1);
    EXPECT_EQ(item.connectors.at(0)->overrideValue, ConnectorReference::AutomaticSize);

    // In measure mode 3003 counts the stiffeners.
    spec.mode = 2;
    // Both rows get a 1004 of 1e9, as the second run must find a row for each step again, now in
    // mode 2.
    for (ParameterList* row : spec.lists)
        row->value(1004) = 1e9;
    item.calls.clear();
    EXPECT_TRUE(applyToJobItem(spec, item));
    // Only this call is looked for, not the whole order. The same 300 that went to
    // setStiffenerValue before now goes to setStiffenerCount.
    EXPECT_NE(std::find(item.calls.begin(), item.calls.end(), "stiffener count 0 300"), item.calls.end());
}

TEST_F(SpecApplicationTest, OtherEndsFallBackOnTheMainConnectorAndTheUsersChoiceStays)
{
    JobItem item;
    holdStraight(item);
    ASSERT_EQ(item.connectors.count(), 2);
    ParameterSet spec(0, "Round");
    spec.mode = 1;   // two sizes, yet a round duct reads only the first limit
    // The 1 in 1003 would shut out the duct if the second limit were read, so a successful result
    // shows that it is not. There is no 2003 in this row, which leaves end 1 to take the 3 of
    // 2000.
    AddRow(spec, {{1000, 4}, {3000, 0}, {1001, 5000}, {1003, 1}, {3001, 1}, {2000, 3}});
    EXPECT_TRUE(applyToJobItem(spec, item));
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, 3);
    EXPECT_EQ(item.connectors.at(1)->connectorIndex, 3) << "2003 not given: the connector of 2000";

    // Three different records show which rule decided end 1: 3 would be the fall-back on 2000, 2
    // the new 2003, and 1 the user's own choice, which is what must remain.
    spec.list(0)->value(2003) = 2;
    item.connectors.at(1)->connectorIndex = 1;
    item.connectors.at(1)->chosenByUser = 1;
    item.kind3001Fixed = 1;
    // The first run moved the gauge to the row's 1 (Gauge10), so it is put back here. Otherwise
    // the check below could not tell a kept gauge from one set again.
    item.gauge = Gauge08;
    EXPECT_TRUE(applyToJobItem(spec, item));
    EXPECT_EQ(item.connectors.at(1)->connectorIndex, 1) << "the user's connector stays";
    EXPECT_EQ(item.gauge, Gauge08) << "a fixed gauge stays";
}

TEST_F(SpecApplicationTest, AStepWithoutARowFailsAndTheOthersApply)
{
    RecordingItem item;
    holdTaper(item, true);
    ParameterSet spec(0, "No round rows");
    AddRow(spec, RectangularRow);
    // No row holds a 7, so finding it afterwards proves that the step did not write at all, not
    // even a zero.
    item.markers.at(0)->seamIndex = 7;
    // One step without a row makes the whole result false, yet it does not stop the run: the
    // caller gets false together with an item that has been changed.
    EXPECT_FALSE(applyToJobItem(spec, item)) << "the shell's second seam has no round row";
    EXPECT_EQ(item.markers.at(0)->seamIndex, 7) << "left as it was";
    EXPECT_EQ(item.gauge, Gauge10);
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, 1);
    EXPECT_EQ(item.ancillary->ancillaryIndex, 1) << "the steps after the failed one still run";

    // Here the only row is for Alu while the item is Galv, so no step finds a row. The gauge is
    // set back first because the run above left it at Gauge10.
    ParameterSet otherMaterial(0, "ALU only");
    Row aluminium = RectangularRow;
    aluminium[3000] = Alu;
    AddRow(otherMaterial, aluminium);
    item.gauge = Gauge08;
    EXPECT_FALSE(applyToJobItem(otherMaterial, item));
    EXPECT_EQ(item.gauge, Gauge08) << "no row for the item's material: nothing changes";
}

TEST_F(SpecApplicationTest, TheJobItemAppliesTheSpecificationItNames)
{
    auto* spec = new ParameterSet(0, "LP");
    Row aluminium = RectangularRow;
    aluminium[3000] = Alu;
    aluminium[3001] = 0;
    AddRow(*spec, aluminium);
    SpecTable& table = *SpecificationsOf(*db);
    // The table answers the 1-based place of the new record, and this 1 is the number the job item
    // stores in specificationIndex.
    ASSERT_EQ(table.add(spec), 1);

    JobItem item;
    holdTaper(item, false);
    item.specificationIndex = 1;
    // Kept before any apply, so that the check on applySpecification(0) compares with what the
    // fitting declared and not with a fixed number.
    const int declared = item.connectors.at(0)->connectorIndex;
    EXPECT_EQ(item.applySpecification(0), 0) << "not asked to: nothing applied";
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, declared);
    // The refresh chooses a material the specification covers, then the build applies the specification.
    ASSERT_EQ(item.recalculate(1, 1, 0), 1);
    EXPECT_EQ(item.material, Alu);
    EXPECT_EQ(item.gauge, 0);
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, 1);
    EXPECT_EQ(item.connectors.at(1)->connectorIndex, 2);
    EXPECT_EQ(item.applySpecification(1), 1);

    // The table holds one record, so 4 points past its end. specification() still answers a
    // record, named by the dictionary's text with "*" added, and callers need no check for null.
    item.specificationIndex = 4;
    EXPECT_STREQ(item.specification().name.c_str(), (std::string(TheDictionary().text(162)) + "*").c_str());
    // The row would give 1 and 2, so a 3 that survives shows that nothing was applied.
    item.connectors.at(0)->connectorIndex = 3;
    EXPECT_EQ(item.applySpecification(1), 0) << "a deleted specification: the none record, no rows";
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, 3);
    EXPECT_FALSE(chooseMaterial(item.specification(), item));
}

// The length record (the support reference in its place): its choice and refresh keep a fixed record and
// follow the clearing switch except on pattern 838; its reset; the specification leaves a fixed one alone.
TEST_F(SpecApplicationTest, LengthRecordOperations)
{
    // Each item starts with record 7 and spacing 900 and is offered 4 and 1500. With {0, 1, 1} the
    // switch clears it to 0 and 0; with {0, 1, 838} the pattern overrides the switch and it takes
    // 4 and 1500; with fixed 1 it keeps 7 and 900 whatever the switch and pattern are.
    struct Case {
        int fixed, clearing, pattern;
        int record;
        double spacing;
    } cases[] = {
        {0, 0, 1, 4, 1500},   {0, 1, 1, 0, 0},      {0, 1, 838, 4, 1500},
        {1, 0, 1, 7, 900},    {1, 1, 1, 7, 900},    {1, 1, 838, 7, 900},
    };
    for (const Case& c : cases) {
        JobItem item;
        holdTaper(item, true);
        item.item->patternNumber = c.pattern;
        item.connectors.at(0)->endWidth = 500;
        item.connectors.at(0)->endDepth = 300;
        item.connectors.at(0)->sectionType = 1;
        SupportReference& length = *item.supportReference;
        length.supportIndex = 7;
        length.spacing = 900;
        length.supportFlag = c.fixed;
        takeoff().clearSupportRecords = c.clearing;
        // The two calls work as a pair: the first offers the record, the second the spacing. Both
        // must respect the fixed flag and the switch, or record and spacing would no longer belong
        // together.
        item.setLengthRecordMode(4);
        item.refreshLengthRecord(1500);
        const std::string label = "fixed " + std::to_string(c.fixed) + ", switch " + std::to_string(c.clearing) +
                                  ", pattern " + std::to_string(c.pattern);
        EXPECT_EQ(length.supportIndex, c.record) << label;
        EXPECT_EQ(length.spacing, c.spacing) << label;
        // Fixed or not, the refresh takes the first end and the item's measure.
        EXPECT_EQ(length.sizeA, 500) << label;
        EXPECT_EQ(length.sizeB, 300) << label;
        EXPECT_EQ(length.sectionType, 1) << label;
        EXPECT_EQ(length.runLength, item.itemObjectMeasure()) << label;
        // The answer is a pointer to the flag itself and not a copy, so a caller can fix the
        // record through it, as the loop further down does. There is one support reference, so
        // index 1 has no flag.
        EXPECT_EQ(item.attachmentFixedFlag(3014, 0), &length.supportFlag);
        EXPECT_EQ(item.attachmentFixedFlag(3014, 1), nullptr);

        // Unlike the refresh, a reset empties a fixed record as well. Its argument only decides
        // whether the flag is then set: 0 leaves it, 1 makes it 1.
        item.resetLengthRecord(0);
        EXPECT_EQ(length.supportIndex, 0) << label;
        EXPECT_EQ(length.spacing, 0) << label;
        EXPECT_EQ(length.supportCount, 0) << label;
        EXPECT_EQ(length.supportFlag, c.fixed) << "a reset without fix leaves the flag: " << label;
        item.resetLengthRecord(1);
        EXPECT_EQ(length.supportFlag, 1) << label;
    }
    // takeoff() outlives the loop, and its last case left the switch at 1, which would carry over
    // into the items below.
    takeoff().clearSupportRecords = 0;

    // A specification's support row passes over a record the user fixed.
    ParameterSet specification(0, "LP");
    AddRow(specification, RectangularRow);
    for (int fixed : {0, 1}) {
        JobItem item;
        holdTaper(item, true);
        item.supportReference->supportIndex = 7;
        item.supportReference->spacing = 900;
        *item.attachmentFixedFlag(3014, 0) = fixed;
        // The result is not checked: the shell has no round row here, so it is false in both
        // passes, while the support step still runs.
        applyToJobItem(specification, item);
        EXPECT_EQ(item.supportReference->supportIndex, fixed ? 7 : 1) << fixed;
        EXPECT_EQ(item.supportReference->spacing, fixed ? 900 : 1500) << fixed;
    }
    // This taper is held without the added attachments, so it has no support reference. Reset and
    // refresh must return quietly, and the flag is null even for index 0.
    JobItem none;
    holdTaper(none, false);
    none.resetLengthRecord(1);
    none.refreshLengthRecord(100);
    EXPECT_EQ(none.attachmentFixedFlag(3014, 0), nullptr) << "no reference: nothing to act on";
}

}  // namespace jobtest
