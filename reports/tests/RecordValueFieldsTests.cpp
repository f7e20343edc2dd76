// Fields that show one member of the record behind them: the connector's enlarged sizes and yes/no option,
// the splitter's make-part switch, the item's parts list revision, the marks' sheet positions on a sheet
// the machine takes turned, and the mark of a sheet's or a part's material.

#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "jobs/Job.h"
#include "jobs/PartsListImport.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/NestPartList.h"
#include "nesting/Sheet.h"
#include "reports/JobItemField.h"
#include "reports/fields/ConnectorField.h"
#include "reports/fields/PartMarkField.h"
#include "reports/fields/SheetField.h"
#include "reports/fields/SplitterField.h"
#include "reports/tests/FieldValueKit.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/SplitterTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Public: the case table's fixtures call the helpers through a reference to the fixture.
class RecordValueFields : public costtest::ItemCostingTest {
public:
    // The base fixture goes first because the helpers below build on what it provides: the item
    // called job, the database db and addRectangle(). The context then points at that item, so a
    // field asked through the context reads whatever a helper has just put there.
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        // The function-local static runs the registration once per process, at the first SetUp,
        // and not again for later tests. The comma expression only turns the void call into a
        // value that can initialise it.
        static const bool splitters = (RegisterSplitterTable(), true);
        (void)splitters;
        context.setRecord(&job);
    }
    // The nest options are installed for the whole process, so a turned sheet left switched on
    // would change the positions seen by later tests. The layout and sheet pointers are taken out
    // of the context while the objects they point at still exist.
    void TearDown() override
    {
        InstalledNestOptions().turnedSheets = 0;
        context.layout = nullptr;
        context.setSheet(nullptr);
        ItemCostingTest::TearDown();
    }
    // A 300 x 200 end of a rectangular connector with allowances 10 and 5, its option on or off.
    void rectangularEnd(bool optionOn)
    {
        // With the option on, this end reads 300 + 10 = 310 wide and 200 + 5 = 205 deep; with it
        // off, the fields answer 0 and not the plain size.
        auto* record = new RectangularConnector("Flange");
        record->allowanceW = 10;
        record->allowanceD = 5;
        record->showFlag1 = optionOn ? 1 : 0;
        // The table's add() returns the record's number, and that number is what the reference is
        // built with.
        end(ConnectorsOf(*db)->add(record), 300, 200, 1);
    }
    void roundEnd()
    {
        // A round end has one size, so the depth stays 0. The record has no option set, and the
        // yes/no field must answer "No" for it.
        end(ConnectorsOf(*db)->add(new CircularConnector("Spigot")), 300, 0, 2);
    }
    void end(int record, double width, double depth, int section)
    {
        auto* reference = new ConnectorReference(record, "", section);
        reference->setEndSize(width, depth);
        job.connectors.insertAt(reference);
    }
    void splitter(int makePart)
    {
        int index = 0;
        // A negative makePart adds no record and leaves the reference at index 0, which is the
        // case of a splitter without a record. 0 and 1 add a record with that switch.
        if (makePart >= 0) {
            auto* record = new Splitter("Vanes");
            record->makePart = makePart;
            index = SplittersOf(*db)->add(record);
        }
        job.splitters.insertAt(new SplitterReference(index));
    }
    void partsList(const char* revision)
    {
        // This overwrites the pointer without freeing what it held, so an earlier parts list must
        // be deleted first, as the case loop does before it calls a fixture.
        job.partsListRows = new PartsListImport;
        job.partsListRows->revision = revision;
    }
    // The mark case of the part fields: layout (100, 50) at 90 degrees, extents 40 x 20, a mark at (5, 5),
    // on a sheet 1000 wide and 500 high.
    void placedMark(bool turned)
    {
        // The expected position follows from turning about the middle of the part. The mark at (5,
        // 5) lies (-15, -5) from the middle (20, 10); a quarter turn makes that (5, -15), and
        // adding (100, 50) gives (105, 35). On the turned sheet x becomes 500 - 35 = 465 and y
        // becomes 105.
        part = addRectangle(40, 20);
        auto* marks = new PartMarkList;
        marks->add(new PartMark("DT5", 5, 5, 5, 40, 20));
        marks->distinctSizes = 1;
        // The part's earlier list is deleted before its pointer is replaced, since nothing else
        // here would free it.
        delete part->marks;
        part->marks = marks;
        entry = std::make_unique<NestPartEntry>(part, 1);
        // The context gets bare pointers to the entry, the layout and later the sheet. The fixture
        // therefore holds all three in members, which stay alive after this helper returns.
        context.part = reinterpret_cast<NestPart*>(entry.get());
        layout = std::make_unique<NestLayout>(part, Point3(100, 50), 90);
        context.layout = layout.get();
        sheet = std::make_unique<Sheet>(Galv, Gauge08, jobtest::RectanglePart(1000, 500), nullptr, nullptr);
        context.setSheet(sheet.get());
        InstalledNestOptions().turnedSheets = turned ? 1 : 0;
    }

    // Null until placedMark() has run, so a test that touches the part has to call that helper
    // first.
    JobPart* part = nullptr;
    std::unique_ptr<NestPartEntry> entry;
    std::unique_ptr<NestLayout> layout;
    std::unique_ptr<Sheet> sheet;
    Job document;
    // Declared after the document because it is constructed with its address, and so destroyed
    // before it.
    RecordContext context{&document};
};

// Gives the kit's number and text calls one parameter list for any field class. That lets the case
// table hold them as plain function pointers, with the unused arguments fixed at 0.
template <class Field> struct Ask {
    static double number(RecordContext& c, int id, int flags) { return fieldkit::NumberOf<Field>(c, id, 0, 0, flags); }
    static std::string text(RecordContext& c, int id, int flags) { return fieldkit::TextOf<Field>(c, id, 0, flags); }
};

// Runs one table over four field classes. Each round empties the item, lets the row's fixture fill
// it, then compares the number and the text where the row has a function for them.
TEST_F(RecordValueFields, EachFieldShowsItsRecordsMember)
{
    using Fixture = std::function<void(RecordValueFields&)>;
    using Number = double (*)(RecordContext&, int, int);
    using Text = std::string (*)(RecordContext&, int, int);
    struct Case {
        const char* what;
        int id;
        int flags;
        Fixture fixture;
        Number number;   // null: a text field
        Text text;       // null: a number field
        double expected;
        const char* shown;   // null: the formatted number
    };
    const Number connectorNumber = Ask<ConnectorField>::number, splitterNumber = Ask<SplitterField>::number,
                 markNumber = Ask<PartMarkField>::number;
    const Text connectorText = Ask<ConnectorField>::text, splitterText = Ask<SplitterField>::text,
               itemText = Ask<JobItemField>::text;
    // The rows come in groups that differ in one input, so a field that ignored the input would
    // fail one of them. The "no parts list" row directly follows the one with revision "B" and
    // also shows that the loop really resets the item.
    const Case cases[] = {
        {"option on: width", 36, 0x111, [](auto& t) { t.rectangularEnd(true); }, connectorNumber, connectorText, 310, nullptr},
        {"option on: depth", 37, 0x111, [](auto& t) { t.rectangularEnd(true); }, connectorNumber, connectorText, 205, nullptr},
        {"option off: width", 36, 0x111, [](auto& t) { t.rectangularEnd(false); }, connectorNumber, connectorText, 0, nullptr},
        {"option off: depth", 37, 0x111, [](auto& t) { t.rectangularEnd(false); }, connectorNumber, connectorText, 0, nullptr},
        {"round end", 36, 0x111, [](auto& t) { t.roundEnd(); }, connectorNumber, connectorText, 0, nullptr},
        {"option on", 298, 0x10, [](auto& t) { t.rectangularEnd(true); }, connectorNumber, connectorText, 1, "Yes"},
        {"option off", 298, 0x10, [](auto& t) { t.rectangularEnd(false); }, connectorNumber, connectorText, 0, "No"},
        {"round end", 298, 0x10, [](auto& t) { t.roundEnd(); }, connectorNumber, connectorText, 0, "No"},
        {"makes a part", 128, 0x10, [](auto& t) { t.splitter(1); }, splitterNumber, splitterText, 1, "Yes"},
        {"makes no part", 128, 0x10, [](auto& t) { t.splitter(0); }, splitterNumber, splitterText, 0, "No"},
        {"no splitter record", 128, 0x10, [](auto& t) { t.splitter(-1); }, splitterNumber, splitterText, 0, "No"},
        {"parts list", 5012, 0x0, [](auto& t) { t.partsList("B"); }, nullptr, itemText, 0, "B"},
        {"no parts list", 5012, 0x0, [](auto&) {}, nullptr, itemText, 0, ""},
        {"sheet as laid: x", 5009, 0x111, [](auto& t) { t.placedMark(false); }, markNumber, nullptr, 105, nullptr},
        {"sheet as laid: y", 5010, 0x111, [](auto& t) { t.placedMark(false); }, markNumber, nullptr, 35, nullptr},
        {"turned sheet: x", 5009, 0x111, [](auto& t) { t.placedMark(true); }, markNumber, nullptr, 500 - 35, nullptr},
        {"turned sheet: y", 5010, 0x111, [](auto& t) { t.placedMark(true); }, markNumber, nullptr, 105, nullptr},
    };
    // The yes/no rows compare with these two words, so they must be in the dictionary before the
    // first text is asked for.
    TheDictionary().storeText("No", 65);
    TheDictionary().storeText("Yes", 66);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", field " + std::to_string(c.id));
        // The fixtures add to these lists and do not replace their content. Without the reset, the
        // end of an earlier row would still come first in the list and the field could show that
        // one.
        job.connectors.deleteAllObjects();
        job.splitters.deleteAllObjects();
        delete job.partsListRows;
        job.partsListRows = nullptr;
        c.fixture(*this);
        // The mark positions come out of a rotation, so the numbers are compared with a tolerance
        // and not for equality.
        if (c.number)
            EXPECT_NEAR(c.number(context, c.id, c.flags), c.expected, 1e-9);
        if (c.text && c.shown) {
            EXPECT_EQ(c.text(context, c.id, c.flags), c.shown);
        } else if (c.text) {
            // A row without a fixed text expects the formatted number. A second field with the
            // same id and flags formats the expected value, which keeps the row free of
            // assumptions about units and decimals. The rows that get here are all connector rows,
            // so a ConnectorField serves for them.
            ConnectorField same(c.id, "Field", "", c.flags);
            String formatted;
            same.format(formatted, c.expected, same.unitCode(0));
            EXPECT_EQ(c.text(context, c.id, c.flags), formatted.c_str());
        }
        // Confirms the 500 that the turned row subtracts from. It holds with the option on and
        // off: the sheet's own extent stays as built, and the turn shows only in the reported
        // positions.
        if (c.id == 5009)
            ASSERT_NEAR(sheet->extent(false).height(), 500, 1e-9);
    }
    TheDictionary().clear();
}

// The mark of a material is its kind: insulation is marked, sheet metal is not; no material, no mark.
using MarkedMaterials = RecordValueFields;

// The alias gives these tests a suite name of their own while SetUp, TearDown and the helpers stay
// the same. Alu is made an insulation and reads "Yes", Galv stays sheet metal and reads "No", and
// 7 is a number without a material and also reads "No".
TEST_F(MarkedMaterials, SheetAndPartFieldsShowTheMaterialsMark)
{
    MaterialsOf(*db)->materialSlot(Alu)->kind = MaterialInsulation;
    TheDictionary().storeText("No", 65);
    TheDictionary().storeText("Yes", 66);
    // Supplies the part, entry and layout that the part field reads. The sheet it makes is
    // replaced in the loop by one of the material under test.
    placedMark(false);
    struct Case {
        int material;
        double mark;
        const char* shown;
    };
    for (const Case& c : {Case{Alu, 1, "Yes"}, Case{Galv, 0, "No"}, Case{7, 0, "No"}}) {
        SCOPED_TRACE(c.material);
        Sheet plate(c.material, Gauge08, jobtest::RectanglePart(1000, 500), nullptr, nullptr);
        context.setSheet(&plate);
        // Field 185 is asked about the sheet and field 186 about the part, so both get the same
        // material and must agree.
        part->material = c.material;
        EXPECT_EQ(fieldkit::NumberOf<SheetField>(context, 185, 0, 0, 0x10), c.mark);
        EXPECT_EQ(fieldkit::TextOf<SheetField>(context, 185, 0, 0x10), c.shown);
        EXPECT_EQ(fieldkit::NumberOf<PartLayoutField>(context, 186, 0, 0, 0x10), c.mark);
        EXPECT_EQ(fieldkit::TextOf<PartLayoutField>(context, 186, 0, 0x10), c.shown);
        // The plate ends with this round of the loop, so the context must let go of it first.
        context.setSheet(nullptr);
    }
    TheDictionary().clear();
}

} // namespace
