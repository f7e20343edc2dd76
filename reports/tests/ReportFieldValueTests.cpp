/*
 * Checks the text and the number that job, free text and item fields give for records built in
 * memory. A test sets members of a Job or JobItem, reaches them through a RecordContext and asks a
 * field by way of FieldTextOf() and FieldNumberOf(); for items, ItemFieldFixture builds a new
 * field for the question. Tests that need table records first create an ItemFieldTablesDatabase,
 * which is the current database for as long as it lives. Dictionary, setup, service options and
 * the installed entry lists outlive a single test, so changes made to them are undone at its end.
 */
#include "costing/NumberedEntry.h"
#include "costing/ServiceOptions.h"
#include "database/Database.h"
#include "database/FieldElement.h"
#include "database/Setup.h"
#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/ValueHistory.h"
#include "reports/FreeTextField.h"
#include "reports/JobField.h"
#include "reports/JobItemField.h"
#include "reports/ReportFieldCatalogue.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/materials/Facing.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <memory>
#include <string>

namespace {
// With the default id of -1 the field answers for the id it was built with; another id makes the
// same object answer for that one. The unit is left unset, so the field uses its own.
std::string FieldTextOf(const ReportField& field, int id = -1, int mode = 0)
{
    String out;
    field.valueText(out, id, 0, UnitCode(UnitCodeUnset), mode);
    return out.c_str();
}

// The number beside FieldTextOf(), with the same defaults, so that both forms of a value can be
// compared for one field.
double FieldNumberOf(const ReportField& field, int id = -1, int mode = 0)
{
    return field.numericValue(id, 0, UnitCode(UnitCodeUnset), mode);
}
}

// One field object built for id 59 is asked about several ids, which shows that the id passed in
// decides and not the one in the object.
TEST(JobFields, ValuesOverAFixtureJob)
{
    Job job;
    job.header.projectAreaParts.insertAt(new String("North"));
    job.header.projectAreaParts.insertAt(new String("Hall 2"));
    job.header.name = "Tower";
    job.header.companyAddress.value = 2.5;
    RecordContext context(&job);
    JobField field(59, "Job", "", 0);
    field.setContext(&context);

    struct TextCase {
        int id;
        const char* text;
    };
    // Ids 335 to 338 stand for the first four entries of the area list. Two are filled, and the
    // missing ones read as empty text. 459 is also empty here, as no estimate number has been set
    // yet.
    for (const TextCase& c : {TextCase{335, "North"}, TextCase{336, "Hall 2"}, TextCase{337, ""},
                              TextCase{338, ""}, TextCase{59, "Tower"}, TextCase{459, ""}})
        EXPECT_EQ(FieldTextOf(field, c.id), c.text) << c.id;
    job.header.estimateNumber = 12;
    EXPECT_EQ(FieldTextOf(field, 459), "12");
    EXPECT_EQ(FieldNumberOf(field, 459), 12);

    struct RangeCase {
        int first, last, step;
        double groups;
    };
    // The groups are the distance divided by the step: (20 - 10) / 5 = 2 and (20 - 10) / 1 = 10. A
    // last number below the first gives 0 and not a negative count.
    for (const RangeCase& c : {RangeCase{10, 20, 5, 2}, RangeCase{10, 20, 1, 10}, RangeCase{10, 5, 5, 0}}) {
        job.header.ncFirst = c.first;
        job.header.ncLast = c.last;
        job.header.ncStep = c.step;
        EXPECT_EQ(FieldNumberOf(field, 388), c.groups) << c.step << " " << c.last;
    }

    JobAddressField number(1067, "Number", 0x111);
    number.setContext(&context);
    EXPECT_EQ(FieldTextOf(number), "2.5");
    // A whole number prints without a decimal point, where 2.5 above keeps its decimal.
    job.header.companyAddress.value = 3;
    EXPECT_EQ(FieldTextOf(number), "3");
    EXPECT_EQ(FieldNumberOf(number), 3);

    // Without a job every value is empty.
    RecordContext empty;
    field.setContext(&empty);
    EXPECT_EQ(FieldTextOf(field, 59), "");
}

// The element holds caption and value in one text, divided at the equals sign: "Total=12" gives
// the caption "Total" and the value "12".
TEST(FreeTextFields, ElementTextBoundTextAndCount)
{
    FreeTextField free(109, nullptr, "Free text", "");
    FieldElement element;
    element.caption = "Total=12";
    free.prepare(&element);
    String caption;
    free.caption(caption, &element, false);
    EXPECT_STREQ(caption.c_str(), "Total");
    EXPECT_EQ(FieldTextOf(free), "12");

    // A bound text wins over the element's.
    const String bound("Bound");
    // Starts out non-null, so the null found afterwards must have been written by
    // setValueSource(): nothing was bound before.
    const String* previous = &bound;
    EXPECT_TRUE(free.setValueSource(&bound, &previous));
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(FieldTextOf(free), "Bound");

    // Without a bound count the text is empty while the number is 0, so a report does not print a
    // zero that nobody set.
    BoundCountField count(12, nullptr, "Count", "");
    EXPECT_EQ(FieldTextOf(count), "");
    EXPECT_EQ(FieldNumberOf(count), 0);
    // A count field never reads a text: the binding is refused and nothing changes.
    EXPECT_FALSE(count.setValueSource(&bound));
    EXPECT_EQ(FieldTextOf(count), "");
    const int five = 5;
    EXPECT_TRUE(count.setValueSource(&five));
    EXPECT_EQ(FieldTextOf(count), "5");
    EXPECT_EQ(FieldNumberOf(count), 5);
    // Nor does a text field take a count.
    EXPECT_FALSE(free.setValueSource(&five));
    EXPECT_EQ(FieldTextOf(free), "Bound");
}

namespace {
// An item in a job, with a context that has the item as its record. The context is declared last
// because it is built from the job, and the constructor then gives it the item.
struct ItemFieldFixture {
    Job job;
    JobItem item;
    RecordContext context{&job};
    ItemFieldFixture() { context.setRecord(&item); }
    // With the catalogue's flags for the id.
    static int flagsOf(int id)
    {
        // Taken from the catalogue so that a test formats a value as a report does. An id without
        // a row gets 0.
        int count = 0;
        const ReportFieldRow* rows = ReportFieldRows(count);
        for (int i = 0; i < count; i++)
            if (rows[i].id == id)
                return rows[i].typeFlags;
        return 0;
    }
    std::string text(int id, int mode = 0)
    {
        // A new field for each call, so no state of an earlier question can influence the answer.
        JobItemField field(id, "", "", flagsOf(id));
        field.setContext(&context);
        return FieldTextOf(field, id, mode);
    }
    // The caller states the flags here, which lets a test ask for a number without depending on
    // the catalogue.
    double number(int id, int flags, int mode = 0)
    {
        JobItemField field(id, "", "", flags);
        field.setContext(&context);
        return FieldNumberOf(field, -1, mode);
    }
};

// An item object whose two dimensions the test sets directly: code 6 returns the first, code 11
// the second, and other codes 0.
class OnormFixtureItem : public ItemClass1010 {
public:
    OnormFixtureItem(double v605, double v610) : ItemClass1010(40), v605(v605), v610(v610) {}
    double onormDimensionValue(int code) override { return code == 6 ? v605 : code == 11 ? v610 : 0; }
    double v605, v610;
};
}

TEST(JobItemFields, TextsOfFixtureItems)
{
    TheDictionary().clear();
    TheDictionary().storeText("Pattern", 12067);
    TheDictionary().storeText("Unknown", 251);
    TheDictionary().storeText("None", 162);
    TheDictionary().storeText("Part", 183);
    TheDictionary().storeText("Rect", 34);
    ItemFieldFixture f;
    f.item.setItem(new ItemClass1010(40));
    // The dictionary's word followed by the number: "Pattern" and 12 give "Pattern 12".
    f.item.item->patternNumber = 12;
    EXPECT_EQ(f.text(3), "Pattern 12");
    // No specification record stands behind the name in this fixture, and the item's own text
    // appears between stars.
    f.item.specificationName = "ABC";
    EXPECT_EQ(f.text(19), "*ABC*");
    EXPECT_EQ(f.text(41), "None");
    // 3 sets the two lowest bits, and their words are joined by a slash. With no bit set the field
    // says "None".
    f.item.categoryBits = 3;
    EXPECT_EQ(f.text(41), "Part/Rect");
    // The value is 32 characters long: a blank, a G and 30 blanks. The trailing blanks belong to
    // it, so trimming them would change the field.
    EXPECT_EQ(f.text(103), " G" + std::string(30, ' '));
    // An item without parts shows a dash in both piece fields, where one with parts shows placed
    // and required pieces.
    EXPECT_EQ(f.text(104), "-");
    EXPECT_EQ(f.text(5003), "-");
    f.item.itemType = 11;
    EXPECT_EQ(f.text(40), "Unknown");
    TheDictionary().clear();
}

// What the record form writes through its fields 8 and 20 the reports print under the same numbers: the notes
// and the item number, each its own text.
TEST(JobItemFields, TheRecordFormsNotesAndItemNumberPrintUnderTheirOwnFields)
{
    ItemFieldFixture f;
    String* notes = f.item.textField(8);
    String* number = f.item.textField(20);
    ASSERT_TRUE(notes && number);
    // If both ids led to the same text, the second assign below would overwrite the first.
    EXPECT_NE(notes, number);
    notes->assign("Seal all joints");
    number->assign("A-17");
    EXPECT_EQ(f.text(8), "Seal all joints");
    EXPECT_EQ(f.text(20), "A-17");
    EXPECT_STREQ(f.item.notes.c_str(), "Seal all joints");
    EXPECT_STREQ(f.item.itemNumber.c_str(), "A-17");
}

TEST(JobItemFields, NumbersOfFixtureItems)
{
    ItemFieldFixture f;
    EXPECT_EQ(f.number(134, 0x12), 99);
    f.item.quantity = 4;
    EXPECT_EQ(f.number(29, 0x112), 4);
    f.item.partCount = 7;
    EXPECT_EQ(f.number(152, 0x112), 7);

    struct OnormCase {
        double v605, v610, combined;
    };
    // The second dimension counts only while the first is 0: 0 and 150 give 150, but 150 and 200
    // give 0.
    for (const OnormCase& c : {OnormCase{0, 150, 150}, OnormCase{150, 200, 0}, OnormCase{0, 0, 0}}) {
        f.item.setItem(new OnormFixtureItem(c.v605, c.v610));
        EXPECT_EQ(f.number(698, 0x111), c.combined) << c.v605 << " " << c.v610;
    }
}

// moveMode() takes a value held in one mode to another: the third argument is the mode it is in,
// the fourth the mode wanted.
TEST(JobItemFields, DisplayModesOfAPerCostUnitField)
{
    // A 0x2000 field holds its value per cost unit: per piece here, as the item is not costed by measure.
    ItemFieldFixture f;
    f.item.quantity = 4;
    struct ModeCase {
        int mode;
        double factor;
    };
    // Mode 0 stands for the field's own mode and is replaced by 0x2000 before the call. Per piece
    // changes nothing here, while the total of 4 pieces is 2.5 * 4 = 10.
    for (const ModeCase& c : {ModeCase{0, 1}, ModeCase{0x1000, 1}, ModeCase{0x2000, 1}, ModeCase{0x3000, 4}})
        EXPECT_EQ(JobItemField::moveMode(f.item, 2.5, 0x2000, c.mode == 0 ? 0x2000 : c.mode), 2.5 * c.factor)
            << c.mode;
    // The way back from the total to one piece: 10 / 4 = 2.5.
    EXPECT_EQ(JobItemField::moveMode(f.item, 10, 0x3000, 0x1000), 2.5);
    // With a quantity of 0 there is nothing to divide by, and the value comes back unchanged.
    f.item.quantity = 0;
    EXPECT_EQ(JobItemField::moveMode(f.item, 10, 0x3000, 0x1000), 10);
}

// Goes through the catalogue's numeric item fields and requires that the printed text, read back
// as a number, equals toDisplayUnits(). The display value must therefore carry the same rounding
// as the text, or the two would drift apart by up to half of the last decimal.
TEST(JobItemFields, ShownMeasuresAgreeWithTheirDisplayValuesInBothUnitSystems)
{
    int rowCount = 0;
    const ReportFieldRow* rows = ReportFieldRows(rowCount);
    ::Setup& setup = GetDatabase().setup();
    // The setup belongs to the current database and is not the test's own, so the unit system is
    // remembered and put back after the loops.
    const int savedSystem = setup.unitSystem;
    int checked = 0;
    for (int system : {0, 1}) {
        setup.unitSystem = system;
        for (int r = 0; r < rowCount; r++) {
            const ReportFieldRow& row = rows[r];
            if (row.fieldClass != FieldClass::JobItemField || (row.typeFlags & 0xF) != 1)
                continue;
            JobItemField field(row.id, "", "", row.typeFlags);
            const UnitCode unit = field.unitCode(-1);
            // Times show as hours and minutes; their display value is the value itself.
            if (!unit.isSet() || unit.dimension() == UnitTime)
                continue;
            // Zero, a value with more decimals than are shown, a larger one and a negative one, so
            // that rounding is tried on both sides of zero.
            for (double value : {0.0, 1.23456, 1234.56789, -2.5}) {
                for (int decimals : {-1, 0, 2}) {
                    field.setNumberFormat(decimals, decimals, decimals < 0 ? 0 : 3);
                    String shown;
                    field.format(shown, value, UnitCode(UnitCodeUnset));
                    // strtod() stops at the first character that is not part of a number, so a
                    // unit printed after the value would not disturb the comparison.
                    EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), field.toDisplayUnits(value, UnitCode(UnitCodeUnset)),
                                1e-9)
                        << row.id << " " << shown.c_str() << " system " << system;
                    checked++;
                }
            }
        }
    }
    setup.unitSystem = savedSystem;
    // Guards against the filters above leaving nothing over, in which case the test would pass
    // without having compared a value.
    EXPECT_GT(checked, 100);
}

TEST(JobItemFields, RoundStraightQuantityDimensionsAndModesByMeasure)
{
    ItemFieldFixture f;
    f.item.setItem(new ItemClass1010(40));
    // The dimensions and the measure come from the item object's calculation, so it is run before
    // they are asked for.
    f.item.item->ensureCalculated();
    f.item.quantity = 4;
    EXPECT_EQ(f.number(29, 0x112), 4);
    EXPECT_EQ(f.text(29), "4");
    // Every dimension of the straight, in display order.
    EXPECT_EQ(f.text(385), "400.0 1000.0 25.0 25.0");

    // Costed by measure (a straight): per cost unit means per metre of the 1500 mm item.
    ASSERT_EQ(f.item.costByMeasure(), 1);
    f.item.measures.itemMeasure = 1500;
    // Per metre to total takes both the length and the quantity: 2.5 * 1.5 * 4 = 15. The next line
    // goes back by the same factor of 6, and the last one stops at a single piece with 2.5 * 1.5 =
    // 3.75.
    EXPECT_DOUBLE_EQ(JobItemField::moveMode(f.item, 2.5, 0x2000, 0x3000), 2.5 * 4 * 1.5);
    EXPECT_DOUBLE_EQ(JobItemField::moveMode(f.item, 15, 0x3000, 0x2000), 2.5);
    EXPECT_DOUBLE_EQ(JobItemField::moveMode(f.item, 2.5, 0x2000, 0x1000), 2.5 * 1.5);
}

TEST(JobItemFields, ConnectorSizes)
{
    ItemFieldFixture f;
    // No connector table is set up in this test. The sizes are stored in the reference, so these
    // fields work without a record behind the number 3 or 5.
    f.item.connectors.insertAt(new ConnectorReference(3, "A", 1));
    f.item.connectors.at(0)->endWidth = 600;
    f.item.connectors.at(0)->endDepth = 400;
    f.item.connectors.insertAt(new ConnectorReference(5, "B", 2));
    f.item.connectors.at(1)->endWidth = 315;
    struct SizeCase {
        int id;
        double number;
        const char* text;
    };
    // 520, 521 and 522 ask for the first, second and third connector. A rectangular end prints
    // both sizes and gives its width as the number, a round one prints its single size, and a
    // connector that is not there gives empty text and 0.
    for (const SizeCase& c : {SizeCase{520, 600, "600.0x400.0"}, SizeCase{521, 315, "315.0"}, SizeCase{522, 0, ""},
                              SizeCase{161, 400, "400.0"}, SizeCase{162, 600, "600.0"}, SizeCase{420, 600, "600.0"},
                              SizeCase{5027, 400, "400.0"}}) {
        EXPECT_EQ(f.number(c.id, ItemFieldFixture::flagsOf(c.id)), c.number) << c.id;
        EXPECT_EQ(f.text(c.id), c.text) << c.id;
    }
}

TEST(JobItemFields, PlacedAndRequiredPieces)
{
    TheDictionary().clear();
    TheDictionary().storeText("Counted once", 12068);
    ItemFieldFixture f;
    f.item.itemType = 1;
    // insertAt() returns the part it has put into the list, so its members can be set afterwards
    // and the caller can change it further.
    auto addPart = [&](int kind, int placed, int remaining) {
        JobPart* part = f.item.parts.insertAt(new JobPart(&f.item));
        part->partKind = kind;
        part->placed = placed;
        part->remaining = remaining;
        return part;
    };
    // The required count is placed plus remaining: 3 + 5 makes "3/8". Plain parts go into field
    // 104 and separate ones into 5003, which reads "4/4".
    addPart(PartKindPlain, 3, 5);
    addPart(PartKindSeparate, 4, 0);
    EXPECT_EQ(f.text(104), "3/8");
    // The number is not a percentage of the pieces: 3 of 8 gives 0, and 100 appears once nothing
    // is left to place.
    EXPECT_EQ(f.number(104, 0x112), 0);
    EXPECT_EQ(f.text(5003), "4/4");
    EXPECT_EQ(f.number(5003, 0x112), 100);
    // One unlimited part changes the answer for the whole field: the text becomes the dictionary's
    // phrase and the number 100, although 5 pieces of the first part still remain.
    addPart(PartKindPlain, 0, 0)->unlimited = 1;
    EXPECT_EQ(f.text(104), "Counted once");
    EXPECT_EQ(f.number(104, 0x112), 100);
    TheDictionary().clear();
}

namespace {
// A scratch database, current while it lives, with the material and connector tables registered.
struct ItemFieldTablesDatabase {
    Database database;
    // Remembered by the member initialiser, that is before the constructor body makes the new
    // database current.
    Database* previous = CurrentDatabaseOverride();
    ItemFieldTablesDatabase()
    {
        // The tables are registered once per process, however many tests create this object.
        static const bool registered = [] {
            RegisterMaterialTable();
            RegisterConnectorTable();
            RegisterSupplierTable();
            RegisterTimeTables();
            return true;
        }();
        (void)registered;
        SetCurrentDatabase(&database);
    }
    // Runs before the members are destroyed, so the database is no longer the current one when it
    // goes away.
    ~ItemFieldTablesDatabase() { SetCurrentDatabase(previous); }
    MaterialTable& materials() { return *MaterialsOf(database); }
    ConnectorTable& connectors() { return *ConnectorsOf(database); }
};

// Areas in mm² from the item object, and its three yes/no tests.
class AreaFixtureItem : public ItemClass1010 {
public:
    // The areas and tests are plain members that a test changes between questions, and the
    // overrides hand them on unchanged.
    AreaFixtureItem() : ItemClass1010(40) {}
    double onormDerivedValue() override { return firstArea; }
    int onormFlag() override { return firstTest; }
    double onormSecondDerivedValue() override { return secondArea; }
    int reportFlagA() override { return tests[0]; }
    int reportFlagB() override { return tests[1]; }
    int reportFlagC() override { return tests[2]; }
    double firstArea = 0, secondArea = 0;
    int firstTest = 0;
    int tests[3] = {0, 0, 0};
};
}

TEST(JobItemFields, OriginTextsInsulationCodeFacingsAndSilencer)
{
    // Declared before the item fixture and so destroyed after it: the tables are still there while
    // the item and its references go.
    ItemFieldTablesDatabase tables;
    ItemFieldFixture f;
    f.item.folder = "C:/items/";
    f.item.fileName = "ELBOW";
    f.item.extraText = "After the order";
    f.item.itemReference = "EL90";

    auto* wool = new Material(MaterialInsulation);
    wool->name = "Wool";
    wool->description = "MW25";
    f.item.insulation.materialIndex = tables.materials().addMaterial(wool);
    auto* foil = new Facing("Foil");
    // A facing with an origin shows it in brackets, "Foil (Branch)", and one without shows the
    // bare name, "Plain". The two records cover both forms.
    foil->origin = "Branch";
    const int foilIndex = tables.materials().addFacing(foil);
    const int plainIndex = tables.materials().addFacing(new Facing("Plain"));
    f.item.insulation.facingIndex = foilIndex;
    f.item.materialExtraRecord = plainIndex;

    struct TextCase {
        int id;
        const char* text;
    };
    // 176 reads the material's description and 178 its name. 5015 is still empty because the item
    // has no silencer yet.
    const TextCase cases[] = {{404, "C:/items/"}, {6, "ELBOW"}, {18, "After the order"}, {107, "EL90"},
                              {176, "MW25"},      {178, "Wool"}, {330, "Foil (Branch)"},  {433, "Plain"},
                              {491, ""},          {5015, ""}};
    for (const TextCase& c : cases)
        EXPECT_EQ(f.text(c.id), c.text) << c.id;

    // The silencer's infill is its second text; an item without facing or extra record shows nothing.
    f.item.silencer = new SilencerReference;
    // Uses the wool record again, so the infill shows the name already seen in field 178.
    f.item.silencer->materialIndex = f.item.insulation.materialIndex;
    EXPECT_EQ(f.text(5015), "Wool");
    // Index 0 and a number without a record both lead to empty text. These fields have no stored
    // name to fall back on.
    f.item.insulation.facingIndex = 0;
    f.item.materialExtraRecord = 7;
    EXPECT_EQ(f.text(330), "");
    EXPECT_EQ(f.text(433), "");
}

TEST(JobItemFields, ConnectorRecordSizeValues)
{
    ItemFieldTablesDatabase tables;
    ItemFieldFixture f;
    const int rectangular = tables.connectors().add(new RectangularConnector("Flange"));
    const int round = tables.connectors().add(new CircularConnector("Spigot"));
    f.item.connectors.insertAt(new ConnectorReference(rectangular, "A", 1));
    f.item.connectors.at(0)->setEndSize(600, 400);
    f.item.connectors.insertAt(new ConnectorReference(round, "B", 2));
    f.item.connectors.at(1)->setEndSize(300, 0);
    // The perimeter of the end, by the shape of its record: 2 * (600 + 400) = 2000 for the
    // rectangular one and 300 times pi, about 942.5, for the round one.
    EXPECT_DOUBLE_EQ(f.number(540, 0x111), 2000);
    EXPECT_NEAR(f.number(541, 0x111), 300 * 3.14159265358979, 1e-9);
    // A reference whose record is gone gives 0.
    f.item.connectors.at(0)->connectorIndex = 9;
    EXPECT_EQ(f.number(540, 0x111), 0);
}

TEST(JobItemFields, AreasTheItemObjectDerives)
{
    ItemFieldFixture f;
    // The test keeps this pointer to change the values between cases and does not use it after
    // setItem(nullptr).
    auto* object = new AreaFixtureItem;
    f.item.setItem(object);
    object->firstArea = 1.5e6; // mm²: the fields show m²
    struct AreaCase {
        int firstTest;
        double secondArea;
        int tests[3];
        double v137, v135, v136, v5005, v5006, v5007, v5008;
    };
    // 137 shows the first area in any case, while 135 shows it when the first test is 1 and 136
    // when it is 0. 5005 shows the second area, and 5006, 5007 and 5008 repeat it when test A, B
    // or C is set. In the first row 2e6 mm² gives 2 in 5005 and 5006, and 0 in the other two.
    const AreaCase cases[] = {
        {1, 2e6, {1, 0, 0}, 1.5, 1.5, 0, 2, 2, 0, 0},
        {0, 2e6, {0, 1, 1}, 1.5, 0, 1.5, 2, 0, 2, 2},
        // No second area from the object: the item's costed area stands in (0 until costed).
        {0, 0, {1, 1, 1}, 1.5, 0, 1.5, 0, 0, 0, 0},
    };
    for (const AreaCase& c : cases) {
        object->firstTest = c.firstTest;
        object->secondArea = c.secondArea;
        std::copy(std::begin(c.tests), std::end(c.tests), object->tests);
        const std::pair<int, double> expected[] = {{137, c.v137},   {135, c.v135},   {136, c.v136}, {5005, c.v5005},
                                                   {5006, c.v5006}, {5007, c.v5007}, {5008, c.v5008}};
        // Mode 0x1000 asks for the value of one piece, so the item's quantity does not enter into
        // the numbers.
        for (const auto& [id, value] : expected)
            EXPECT_NEAR(f.number(id, ItemFieldFixture::flagsOf(id), 0x1000), value, 1e-9)
                << id << " case " << (&c - cases);
    }
    // Without an item object every derived area is 0.
    f.item.setItem(nullptr);
    // The item object is gone, and the fields must answer 0 without calling into it.
    for (int id : {135, 136, 137, 5006})
        EXPECT_EQ(f.number(id, ItemFieldFixture::flagsOf(id)), 0) << id;
}

TEST(JobItemFields, SupplierAndTimeRecordNamesOrTheItemsOwnTextInStars)
{
    ItemFieldTablesDatabase tables;
    ItemFieldFixture f;
    auto* supplier = new Supplier("Acme");
    auto* bought = new SupplierItem;
    bought->code = "GRILLE-300";
    // The index belongs to this supplier's own list, so the item needs both numbers to reach the
    // bought record.
    const int boughtIndex = supplier->addItem(bought);
    f.item.supplierIndex = SuppliersOf(tables.database)->add(supplier);
    f.item.supplierItemIndex = boughtIndex;
    auto* cutting = new TimeRecord;
    cutting->name = "Cutting";
    f.item.fabricationTimeIndex = FabricationTimesOf(tables.database)->add(cutting);
    // The stored names differ from those of the records, so the result tells which of the two was
    // used. Stars mark a name that comes from the item because its record was not found.
    f.item.supplierName = "Stored supplier";
    f.item.supplierItemName = "Stored item";
    f.item.fabricationTimeName = "Stored time";
    f.item.erectionTimeName = "Fitting";
    f.item.erectionTimeIndex = 3; // no such record

    struct TextCase {
        int id;
        const char* text;
    };
    for (const TextCase& c : {TextCase{284, "Acme"}, TextCase{238, "GRILLE-300"}, TextCase{282, "Cutting"},
                              TextCase{283, "*Fitting*"}})
        EXPECT_EQ(f.text(c.id), c.text) << c.id;
    // One past the only bought record: the supplier is found but its item is not, and the stored
    // item name takes over.
    f.item.supplierItemIndex = boughtIndex + 1;
    EXPECT_EQ(f.text(238), "*Stored item*");
    f.item.supplierIndex = 0;
    EXPECT_EQ(f.text(284), "*Stored supplier*");
}

// The two end connectors add 20 + 30 = 50 to a section.
TEST(JobItemFields, DuctSectionLengthsWithTheEndConnectorsAllowances)
{
    ItemFieldTablesDatabase tables;
    ItemFieldFixture f;
    for (double allowance : {20.0, 30.0}) {
        auto* flange = new RectangularConnector("Flange");
        flange->allowanceW = allowance;
        f.item.connectors.insertAt(new ConnectorReference(tables.connectors().add(flange), "", 1));
    }
    struct LengthCase {
        double run, spacing;
        double v142, v143, v163, v144, v164;
    };
    // In the first row 3000 / 1000 gives three sections and so four supports. The run is 3000, or
    // 3000 - 50 = 2950 without the allowances; the spacing is 1000, or 1000 + 50 = 1050 with them.
    const LengthCase cases[] = {
        {3000, 1000, 4, 3000, 2950, 1050, 1000},
        // No spacing: no supports, and the second length takes no allowances.
        {3000, 0, 0, 3000, 2950, 0, 0},
    };
    for (const LengthCase& c : cases) {
        // The item holds a bare pointer, so the reference of the previous round is deleted before
        // a new one takes its place. In a round that finds a null pointer the delete does nothing.
        delete f.item.supportReference;
        f.item.supportReference = new SupportReference;
        f.item.supportReference->runLength = c.run;
        f.item.supportReference->setSpacing(c.spacing);
        const std::pair<int, double> expected[] = {
            {142, c.v142}, {143, c.v143}, {163, c.v163}, {144, c.v144}, {164, c.v164}};
        for (const auto& [id, value] : expected)
            EXPECT_DOUBLE_EQ(f.number(id, ItemFieldFixture::flagsOf(id), 0x1000), value) << id << " " << c.spacing;
    }
    delete f.item.supportReference;
    // Set to null after the delete, so that neither the fields below nor the item's end meets a
    // freed object. Without a reference all five values are 0.
    f.item.supportReference = nullptr;
    for (int id : {142, 143, 144, 163, 164})
        EXPECT_EQ(f.number(id, ItemFieldFixture::flagsOf(id)), 0) << id;
}

// The item names entries of the shop's three numbered lists by number: the first through its value
// history, the second by its service code, the third by its report code.
TEST(JobItemFields, TheTerminalProductShowsByNameOrAsItsBarcodeText)
{
    // The number is looked up in the terminal product list. If it is not there, it prints with
    // eight digits between stars: 7 becomes "*00000007*".
    ItemFieldFixture f;
    f.item.terminalProduct = 7;
    // Without terminal lists: the barcode text of the number.
    EXPECT_EQ(f.text(5029), "*00000007*");
    RegisterServiceOptions();
    ServiceOptions* options = ServiceOptionsOf(GetDatabase());
    ASSERT_NE(options, nullptr);
    // The list is read from lines of a name, an equals sign and a number. 7 is the second line, so
    // the match goes by number and not by position.
    options->terminals.products = TerminalLists::parse("Grille=9\nStraight=7\n");
    EXPECT_EQ(f.text(5029), "Straight");
    f.item.terminalProduct = 99;
    EXPECT_EQ(f.text(5029), "*00000099*");
    // The options belong to the shared database, and a list left in them would change what other
    // tests see.
    options->terminals.clear();
}

// The item's service record shows in a report column by the current database's name of it.
TEST(JobItemServiceRecord, ShownInAReportColumnByName)
{
    RegisterServiceOptions();
    ServiceOptions* options = ServiceOptionsOf(GetDatabase());
    ASSERT_NE(options, nullptr);
    options->records.records = {ServiceRecord(0, "Extract"), ServiceRecord(3, "Supply")};
    // The origin is set to show that it does not appear: the column prints "Supply" and nothing
    // more.
    options->records.records[1].origin = "JOB7";
    ItemFieldFixture f;
    const struct {
        int number;
        // 0 is a real record number and shows its name, while -1 means none. 8 has no record, so
        // its text is empty, but its number is still given.
        const char* shown;
    } cases[] = {{3, "Supply"}, {0, "Extract"}, {-1, ""}, {8, ""}};
    for (const auto& c : cases) {
        f.item.serviceRecord = c.number;
        EXPECT_EQ(f.text(FieldServiceRecord), c.shown) << c.number;
        EXPECT_EQ(f.number(FieldServiceRecord, 0), c.number) << "sorted by its number";
    }
    options->records.records.clear();
}

// 5019, 5025 and 5026 take their numbers from the rate history, the service code and the report
// code of the item, and their names from the three installed lists.
TEST(JobItemFields, NumberedEntryNamesFromTheShopsLists)
{
    TheDictionary().clear();
    TheDictionary().storeText("No entry", 38);
    ItemFieldFixture f;
    f.item.rateHistory->value = 4;
    f.item.serviceCode = 2;
    f.item.reportCode = 9;
    struct EntryCase {
        int id;
        double number;
    };
    const EntryCase cases[] = {{5019, 4}, {5025, 2}, {5026, 9}};
    // While no list is kept the texts are empty; the numbers are the item's own.
    for (const EntryCase& c : cases) {
        EXPECT_EQ(f.text(c.id), "") << c.id;
        EXPECT_EQ(f.number(c.id, ItemFieldFixture::flagsOf(c.id)), c.number) << c.id;
    }

    // The lists live on this test's stack and are installed by address, so they have to be
    // withdrawn before the test ends.
    NumberedEntryList first, second, third;
    first.setName(1, "Day");
    // The entry numbers leave gaps on purpose of the lookup: "Night shift" is the second entry but
    // has number 4, so a search by position would find the wrong one.
    first.setName(4, "Night shift");
    second.setName(0, "Heating");
    second.setName(2, "Ventilation");
    third.setName(3, "Roof");
    third.entryPointer(0)->linkedFile = "roof.dxf";
    InstallServiceEntryLists(&first, &second, &third);
    EXPECT_EQ(f.text(5019), "Night shift");
    EXPECT_EQ(f.text(5025), "Ventilation");
    EXPECT_EQ(f.text(5026), "No entry");   // the third list has no entry 9
    f.item.reportCode = 3;
    EXPECT_EQ(f.text(5026), "Roof");       // without number and linked file
    // A missing number in the second list gives empty text, unlike the third list, which answers
    // with the dictionary's "No entry".
    f.item.serviceCode = 7;
    EXPECT_EQ(f.text(5025), "");

    // The first two offer their entries as choices: index and entry number convert through the list.
    JobItemField service(5025, "", "", ItemFieldFixture::flagsOf(5025));
    // Checked with an assertion because the calls below use index 1.
    ASSERT_EQ(service.choiceCount(), 2);
    String choice;
    service.choiceText(choice, 1);
    EXPECT_STREQ(choice.c_str(), "Ventilation");
    // Position and number differ for this entry: index 1 holds number 2, and the two calls are
    // each other's reverse. A number without an entry gives -1.
    EXPECT_EQ(service.valueOfChoice(1), 2);
    EXPECT_EQ(service.choiceOfValue(2), 1);
    EXPECT_EQ(service.choiceOfValue(7), -1);
    // The text still holds "Ventilation" from above, so the empty result shows that an index past
    // the end clears it.
    service.choiceText(choice, 2);
    EXPECT_STREQ(choice.c_str(), "");
    EXPECT_EQ(JobItemField(5026, "", "", 0).choiceCount(), 0);

    // Withdraws the three lists while they still exist. The same field then has no choices, so it
    // reads the installed list when asked and keeps no copy.
    InstallServiceEntryLists(nullptr, nullptr, nullptr);
    EXPECT_EQ(service.choiceCount(), 0);
    TheDictionary().clear();
}
