/*
 * Reads the fields of a job item's parts through a RecordContext and compares values and texts
 * with hand-made numbers. The fixture fills job with three rectangles and points context at it,
 * and number() and text() then read one field id for one part index. A test that changes a part in
 * job.parts therefore sees the change in its next reading.
 */
#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "reports/tests/FieldValueKit.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "reports/fields/ItemPartField.h"

#include <gtest/gtest.h>

namespace {

class ItemPartFieldTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        job.quantity = 5;
        addRectangle(1000, 500, 2);
        addRectangle(300, 200);
        addRectangle(400, 100);
        context.setRecord(&job);
    }
    double number(int id, int index, int mode = 0, int flags = 0)
    {
        return fieldkit::NumberOf<ItemPartField>(context, id, index, mode, flags);
    }
    std::string text(int id, int index, int flags = 0)
    {
        return fieldkit::TextOf<ItemPartField>(context, id, index, flags);
    }
    // Declared before context, whose initialiser takes its address, because members are built in
    // the order of declaration.
    Job document;
    RecordContext context{&document};
};

TEST_F(ItemPartFieldTest, OneInstancePerPartAndTheIndexPicksThePart)
{
    ItemPartField field(905, "Width", "", 0x111);
    field.setContext(&context);
    EXPECT_EQ(field.instanceCount(-1), 3);
    EXPECT_TRUE(field.isMultiValue());
    struct SizeCase {
        int index;
        double width, height;
        const char* widthText;
    };
    for (const SizeCase& c : {SizeCase{0, 1000, 500, "1000"}, SizeCase{1, 300, 200, "300"},
                              SizeCase{2, 400, 100, "400"}}) {
        EXPECT_NEAR(number(905, c.index), c.width, 1e-6) << c.index;
        EXPECT_NEAR(number(906, c.index), c.height, 1e-6) << c.index;
        // Id 900 has two faces: its number is the perimeter, 2 * (1000 + 500) = 3000 for the first
        // part, while its text joins width and height.
        EXPECT_NEAR(number(900, c.index), 2 * (c.width + c.height), 1e-6) << c.index;
        EXPECT_EQ(text(900, c.index, 0x11), text(905, c.index, 0x111) + " x " + text(906, c.index, 0x111));
        // rfind at position 0 tests for a beginning, so whatever follows the digits does not
        // matter.
        EXPECT_EQ(text(905, c.index, 0x111).rfind(c.widthText, 0), 0u) << c.index;
        EXPECT_EQ(number(901, c.index), c.index);
    }
    EXPECT_EQ(number(903, 0), 2);
    // Past the list: nothing.
    EXPECT_EQ(number(905, 3), 0.0);
    EXPECT_EQ(text(909, 3), "");
    EXPECT_EQ(text(909, 0), MaterialsOf(*db)->describe(Galv, Gauge08, -1).c_str());
}

TEST_F(ItemPartFieldTest, WeightAndAreaMoveBetweenOnePieceItemAndWholeQuantity)
{
    // 1000 x 500 of GALV 0.8 at 8000 kg/m³: 3.2 kg a piece, 0.5 m².
    const double piece = number(907, 0, 0, 0x1111);
    ASSERT_NEAR(piece, 3.2, 1e-9);
    struct ModeCase {
        int mode;
        double factor;
    };
    // The first part counts 2 to an item and job holds 5 items, so the weight runs 3.2, 6.4 and
    // 32.
    for (const ModeCase& c : {ModeCase{0x1000, 1}, ModeCase{0x2000, 2}, ModeCase{0x3000, 10}}) {
        EXPECT_NEAR(number(907, 0, c.mode, 0x1111), c.factor * piece, 1e-9) << c.mode;
        EXPECT_NEAR(number(902, 0, c.mode, 0x1111), c.factor * 0.5, 1e-9) << c.mode;
    }
    // A part counted 0 times keeps the whole-quantity value when one piece is asked for (a field set up
    // per item, so that the value goes through the whole quantity).
    job.parts.at(0)->perItem = 0;
    EXPECT_NEAR(number(907, 0, 0x3000, 0x2111), 5 * piece, 1e-9);
    EXPECT_NEAR(number(907, 0, 0x1000, 0x2111), 5 * piece, 1e-9);
}

TEST_F(ItemPartFieldTest, InsulationPartsSayYes)
{
    // Part 0 stays as it was and gives the opposite answer.
    job.parts.at(1)->insulationSide = 1;
    EXPECT_EQ(text(908, 1), DictionaryText(66));
    EXPECT_EQ(text(908, 0), DictionaryText(65));
    EXPECT_EQ(number(908, 1), 1);
}

} // namespace
