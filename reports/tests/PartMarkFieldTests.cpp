#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "reports/tests/FieldValueKit.h"
#include "jobs/Job.h"
#include "nesting/NestLayout.h"
#include "nesting/NestPartList.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "reports/fields/LayoutEntryField.h"
#include "reports/fields/PartGroupField.h"
#include "reports/fields/PartMarkField.h"
#include "jobs/PartGroup.h"
#include "nesting/LayoutRecords.h"
#include "reports/fields/RemnantField.h"
#include "reports/fields/SheetField.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "tables/components/StressLoadTable.h"

#include <gtest/gtest.h>

namespace {

class PartMarkFieldTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        part = addRectangle(40, 20);
        entry.reset(new NestPartEntry(part, 1));
        context.setRecord(&job);
        context.part = reinterpret_cast<NestPart*>(entry.get());
    }
    double number(int id, int index) { return fieldkit::NumberOf<PartMarkField>(context, id, index, 0, 0x111); }
    JobPart* part = nullptr;
    std::unique_ptr<NestPartEntry> entry;
    Job document;
    RecordContext context{&document};
};

TEST_F(PartMarkFieldTest, APartWithoutDrillMarksHasOneEmptyMark)
{
    PartMarkField field(421, "Mark", "", 0x112);
    field.setContext(&context);
    EXPECT_EQ(field.instanceCount(-1), 1);
    EXPECT_EQ(number(421, 0), 0);
    EXPECT_EQ(number(422, 0), -1);
    EXPECT_EQ(number(423, 0), 1);
    // The item part ids read the same marks.
    ItemPartMarkField same(950, "Mark", "", 0x112);
    same.setContext(&context);
    EXPECT_EQ(same.numericValue(951, 0, UnitCode(UnitCodeUnset), 0), -1);
    EXPECT_EQ(same.numericValue(952, 0, UnitCode(UnitCodeUnset), 0), 1);
    // Past the marks: nothing.
    String text("x");
    field.valueText(text, 422, 1, UnitCode(UnitCodeUnset), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(number(422, 1), 0);
}

TEST_F(PartMarkFieldTest, SheetPositionTurnsWithTheLayout)
{
    auto* marks = new PartMarkList;
    marks->add(new PartMark("DT5", 5, 5, 5, 40, 20));
    marks->distinctSizes = 1;
    delete part->marks;
    part->marks = marks;
    EXPECT_EQ(number(5009, 0), 0);   // no layout
    NestLayout layout(part, Point3(100, 50), 90);
    context.layout = &layout;
    // (100 - 20 + 5, 50 - 10 + 5) = (85, 45), turned 90 degrees about (100, 50).
    EXPECT_NEAR(number(5009, 0), 105, 1e-9);
    EXPECT_NEAR(number(5010, 0), 35, 1e-9);
    EXPECT_EQ(number(424, 0), 5);
    EXPECT_EQ(number(421, 0), 1);
    layout.angle = 0;
    EXPECT_NEAR(number(5009, 0), 85, 1e-9);
    EXPECT_NEAR(number(5010, 0), 45, 1e-9);
    context.layout = nullptr;
}

// The laid part's size shows as "w x h" and sorts by its perimeter; its sheet number needs a sheet.
TEST_F(PartMarkFieldTest, LayoutSizeTextAndNumbers)
{
    NestLayout layout(part, Point3(100, 50), 0);
    context.layout = &layout;
    context.layoutIndex = 2;
    const Size size = layout.size(false);
    ASSERT_GT(size.width(), 0.0);
    PartLayoutField perimeter(94, "Size", "", 0x11);
    perimeter.setContext(&context);
    EXPECT_DOUBLE_EQ(perimeter.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 2 * (size.width() + size.height()));
    String text, width, height;
    perimeter.valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
    perimeter.format(width, size.width(), UnitCode(BaseLength));
    perimeter.format(height, size.height(), UnitCode(BaseLength));
    EXPECT_EQ(std::string(text.c_str()), std::string(width.c_str()) + " x " + height.c_str());
    PartLayoutField number(63, "Number", "", 0x12);
    number.setContext(&context);
    EXPECT_EQ(number.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 0.0);   // no sheet
    EXPECT_EQ(number.numericValue(81, 0, UnitCode(UnitCodeUnset), 0), 3.0);
    EXPECT_EQ(number.numericValue(208, 0, UnitCode(UnitCodeUnset), 0), double(job.quantity));
    context.layout = nullptr;
}

// The stress loadings of the part's material and gauge for the width of its size, its density, the name of
// its geometry, and the yes/no fields that no record here sets.
TEST_F(PartMarkFieldTest, StressLoadingsDensityAndGeometryName)
{
    static const bool registered = (RegisterStressLoadTable(), true);
    (void)registered;
    NestLayout layout(part, Point3(100, 50), 0);
    context.layout = &layout;
    const double width = layout.size(false).width();
    const double thickness = MaterialsOf(*db)->gauge(part->material, part->gauge)->thickness;
    EXPECT_EQ(fieldkit::NumberOf<PartLayoutField>(context, 414, 0, 0, 0x111), 0) << "no loadings yet";
    auto* loadings = new StressLoad(MaterialsOf(*db)->materialSlot(part->material)->name.c_str());
    loadings->resize(2, 1, false);
    loadings->columnKey(0) = width - 10;
    loadings->columnKey(1) = width + 10;
    loadings->rowKey(0) = thickness;
    for (int layer : {0, 1}) {
        loadings->cell(0, 0, layer) = 1 + layer;
        loadings->cell(1, 0, layer) = 7 + layer;
    }
    StressLoadingOf(*db)->add(loadings);
    EXPECT_EQ(fieldkit::NumberOf<PartLayoutField>(context, 414, 0, 0, 0x111), 7);
    EXPECT_EQ(fieldkit::NumberOf<PartLayoutField>(context, 415, 0, 0, 0x111), 8);
    StressLoadingOf(*db)->clear();

    const Material* material = MaterialsOf(*db)->materialSlot(part->material);
    EXPECT_EQ(fieldkit::NumberOf<PartLayoutField>(context, 255, 0, 0, 0x111), material->density(part->gauge));
    part->geometry->name = "Cheek";
    EXPECT_EQ(fieldkit::TextOf<PartLayoutField>(context, 114, 0, 0), "Cheek");
    TheDictionary().clear();
    TheDictionary().storeText("No", 65);
    EXPECT_EQ(fieldkit::TextOf<PartLayoutField>(context, 186, 0, 0x10), "No");
    TheDictionary().clear();
    context.layout = nullptr;
}

// The layout's cut runs as NC output measured them: one instance per run, straight and circular ones named.
TEST_F(PartMarkFieldTest, LayoutCutRunsOnePerInstance)
{
    TheDictionary().clear();
    TheDictionary().storeText("Straight", 587);
    NestLayout layout(part, Point3(100, 50), 0);
    context.layout = &layout;
    LayoutEntryField kinds(800, "Type", "", 0x10);
    kinds.setContext(&context);
    EXPECT_EQ(kinds.instanceCount(-1), 0) << "no runs measured";
    EXPECT_EQ(fieldkit::TextOf<LayoutEntryField>(context, 801, 0, 0x111), "");

    layout.pathRuns = new PathRunList;
    layout.pathRuns->runs.insertAt(new PathRun(PathRun::Straight, 120, 0));
    layout.pathRuns->runs.insertAt(new PathRun(PathRun::Circular, 62.8, 20));
    layout.pathRuns->runs.insertAt(new PathRun(PathRun::Other, 7, 0));
    EXPECT_EQ(kinds.instanceCount(-1), 3);
    struct RunCase {
        int index;
        const char* kind;
        double length, radius;
    };
    for (const RunCase& c : {RunCase{0, "Straight", 120, 0}, RunCase{1, "Straight", 62.8, 20}, RunCase{2, "", 7, 0}}) {
        EXPECT_EQ(fieldkit::TextOf<LayoutEntryField>(context, 800, c.index, 0x10), c.kind) << c.index;
        EXPECT_EQ(fieldkit::NumberOf<LayoutEntryField>(context, 801, c.index, 0, 0x111), c.length) << c.index;
        EXPECT_EQ(fieldkit::NumberOf<LayoutEntryField>(context, 802, c.index, 0, 0x111), c.radius) << c.index;
    }
    EXPECT_EQ(fieldkit::NumberOf<LayoutEntryField>(context, 801, 3, 0, 0x111), 0) << "past the last run";
    EXPECT_EQ(fieldkit::TextOf<LayoutEntryField>(context, 800, 3, 0x10), "");
    context.layout = nullptr;
    EXPECT_EQ(kinds.instanceCount(-1), 0);
    TheDictionary().clear();
}

TEST_F(PartMarkFieldTest, RemnantRecordValues)
{
    EXPECT_EQ(fieldkit::TextOf<RemnantField>(context, 484, 0, 0), "");   // no remnant in the row
    RemnantRecord remnant;
    remnant.materialName = "GALV";
    remnant.size = Size(1200, 800);
    remnant.count = 2;
    remnant.usedPercent = 35;
    context.setRemnant(&remnant);
    EXPECT_EQ(fieldkit::TextOf<RemnantField>(context, 484, 0, 0), "GALV");
    EXPECT_EQ(fieldkit::NumberOf<RemnantField>(context, 487, 0, 0, 0x11), 960000);
    EXPECT_EQ(fieldkit::NumberOf<RemnantField>(context, 488, 0, 0, 0x1112), 2);
    EXPECT_EQ(fieldkit::NumberOf<RemnantField>(context, 486, 0, 0, 0x111), 35);
    const std::string size = fieldkit::TextOf<RemnantField>(context, 487, 0, 0x11);
    EXPECT_EQ(size.rfind("1200", 0), 0u) << size;
    EXPECT_NE(size.find(" x 800"), std::string::npos) << size;
    context.setRemnant(nullptr);
}

// A sheet without an outline has no extent or area, and no size text.
TEST_F(PartMarkFieldTest, SheetWithoutOutline)
{
    Sheet plate(Galv, Gauge08, nullptr, nullptr, nullptr);
    context.setSheet(&plate);
    for (int id : {56, 57, 69, 70})
        EXPECT_EQ(fieldkit::NumberOf<SheetField>(context, id, 0, 0, 0x111), 0) << id;
    EXPECT_EQ(fieldkit::TextOf<SheetField>(context, 55, 0, 0x11), "");
    EXPECT_EQ(fieldkit::TextOf<SheetField>(context, 50, 0, 0), MaterialsOf(*db)->describe(Galv, Gauge08, -1).c_str());
    EXPECT_EQ(fieldkit::NumberOf<SheetField>(context, 49, 0, 0, 0x111), 0.8);
    context.setSheet(nullptr);
    EXPECT_EQ(fieldkit::TextOf<SheetField>(context, 45, 0, 0), "");
}

// A part cut as several job parts: which member the row's part is out of the item's parts, and the name of
// the whole part.
TEST_F(PartMarkFieldTest, PartGroupMemberAndWholePart)
{
    auto text = [&](int id) { return fieldkit::TextOf<PartGroupField>(context, id, 0, 0); };
    auto value = [&](int id) { return fieldkit::NumberOf<PartGroupField>(context, id, 0, 0, 0); };
    EXPECT_EQ(text(111), "");   // no group in the row
    EXPECT_EQ(value(111), 0);

    Part whole;
    whole.name = "Cheek";
    PartGroup group;
    group.memberNumber = 2;
    group.sourcePart = &whole;
    group.members = {part, part, part};
    // A part split in three: the item's highest part number is still the one part's.
    job.partCount = 1;
    context.partGroup = &group;
    EXPECT_EQ(text(111), "2/3");
    EXPECT_EQ(value(111), 2);
    EXPECT_EQ(text(115), "Cheek");
    EXPECT_EQ(value(115), 0);

    // A group that lists no members counts against its own item's parts, not the row's.
    group.members.clear();
    JobItem other;
    other.partCount = 5;
    group.item = &other;
    EXPECT_EQ(text(111), "2/5");
    // Without members or any job item the member number stays but the text has nothing to count against.
    group.item = nullptr;
    context.setRecord(nullptr);
    EXPECT_EQ(text(111), "");
    EXPECT_EQ(value(111), 2);
    group.sourcePart = nullptr;
    EXPECT_EQ(text(115), "");
    context.partGroup = nullptr;
}

} // namespace
