/*
 * Checks what two report fields give for a job item: the silencer's components and own values, and
 * the duct sections along a support run. SetUp hangs the kit's silencer on the item and makes the
 * item the context's record; the helpers then read one field id at one instance index through that
 * context. The component checks compare the field with the list from SilencerField::components, so
 * they show that the field passes the list on, while the section lengths and positions are worked
 * out by hand. Tests change the item directly between reads, and the next read has to show the
 * change.
 */
#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "reports/fields/DuctSectionField.h"
#include "reports/fields/SilencerField.h"
#include "reports/tests/FieldValueKit.h"
#include "reports/tests/SilencerKit.h"
#include "tables/components/Silencer.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SilencerTable.h"
#include "tables/components/SupportReference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The job item with the silencer of SilencerKit.h.
class SilencerSectionFieldTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because AddRowSilencer below already uses the database
        // through db.
        ItemCostingTest::SetUp();
        TheDictionary().clear();
        TheDictionary().storeText("Outer element body", 4630);
        TheDictionary().storeText("Facing", 3273);
        AddRowSilencer(*db, job);
        context.setRecord(&job);
    }
    void TearDown() override
    {
        TheDictionary().clear();
        ItemCostingTest::TearDown();
    }
    template <class Field>
    std::string text(int id, int index, int flags = 0x111) { return fieldkit::TextOf<Field>(context, id, index, flags); }
    template <class Field>
    double number(int id, int index, int flags = 0x111) { return fieldkit::NumberOf<Field>(context, id, index, 0, flags); }
    // Takes a const reference so that a test can pass a temporary field. The cast is needed
    // because setContext changes the field, and the count depends on the record in that context.
    int instances(const ReportField& field)
    {
        const_cast<ReportField&>(field).setContext(&context);
        return field.instanceCount(-1);
    }

    Job document;
    RecordContext context{&document};
};

TEST_F(SilencerSectionFieldTest, SilencerComponentsOnePerLineAndTheSilencersOwnValues)
{
    SilencerField sizes(494, "Size", "", 0x111);
    SilencerComponentList expected;
    ASSERT_TRUE(SilencerField::components(*job.silencer, expected));
    ASSERT_EQ(instances(sizes), expected.count());
    // More than four components keep the indices 0, 3 and the last one distinct in the loop below.
    ASSERT_GT(expected.count(), 4);
    for (int i : {0, 3, expected.count() - 1}) {
        const SilencerComponent& component = expected.at(i);
        EXPECT_EQ(number<SilencerField>(494, i), component.size1) << i;
        EXPECT_EQ(number<SilencerField>(495, i), component.size2) << i;
        EXPECT_EQ(number<SilencerField>(5017, i), component.elementWidth) << i;
        EXPECT_EQ(number<SilencerField>(497, i, 0x112), component.quantity) << i;
        EXPECT_EQ(text<SilencerField>(498, i, 0), component.name.c_str()) << i;
        EXPECT_EQ(text<SilencerField>(496, i, 0), SilencerComponentTypeText(component.kind).c_str()) << i;
    }
    // These two fixed names pin the order of the list as well: an outer element body comes first
    // and a facing fourth.
    EXPECT_EQ(text<SilencerField>(496, 0, 0), "Outer element body");
    EXPECT_EQ(text<SilencerField>(496, 3, 0), "Facing");
    // Past the list: nothing, and the shared empty component stays empty.
    EXPECT_EQ(text<SilencerField>(494, expected.count(), 0x111), "");
    EXPECT_EQ(number<SilencerField>(497, expected.count()), 0);
    EXPECT_EQ(expected.at(-1).quantity, 0);
    EXPECT_TRUE(SilencerComponentTypeText(9).isEmpty());

    // A count with a fraction is rounded up and starred.
    struct CountCase {
        double count;
        const char* text;
    };
    SilencerField count(497, "Count", "", 0x112);
    // 2.5 goes up to 3 and 0.2 to 1, both with a star; a whole 3 stays plain, so the star appears
    // only where rounding changed the count.
    for (const CountCase& c : {CountCase{2.5, "3*"}, CountCase{3, "3"}, CountCase{0.2, "1*"}}) {
        String shown;
        count.format(shown, c.count, UnitCode(UnitCodeUnset));
        EXPECT_STREQ(shown.c_str(), c.text) << c.count;
    }

    // The silencer's own values are one each, whatever the instance.
    EXPECT_FALSE(SilencerField(499, "", "", 0).isMultiValue());
    EXPECT_FALSE(SilencerField(5000, "", "", 0x111).isMultiValue());
    const Silencer* record = job.silencer->record();
    ASSERT_NE(record, nullptr);
    // 330 is the width the kit gives the reference, so the record is asked for the same width the
    // field has to use.
    EXPECT_EQ(text<SilencerField>(499, 0, 0), record->sequenceText(330).c_str());
    EXPECT_EQ(number<SilencerField>(5000, 0), record->airwayFor(330, job.silencer->width(true), 0));
}

// A length that leaves no pieces gives no components, while the silencer's own values still show.
TEST_F(SilencerSectionFieldTest, SilencerWithoutPiecesHasNoInstancesButItsOwnValues)
{
    SilencerComponentList list;
    // Only the length drops to 0; width and height stay, so the values taken from the silencer
    // record can still be worked out.
    job.silencer->setSizes(330, 300, 0);
    EXPECT_FALSE(SilencerField::components(*job.silencer, list));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(instances(SilencerField(494, "", "", 0x111)), 0);
    EXPECT_EQ(text<SilencerField>(494, 0), "");
    EXPECT_NE(text<SilencerField>(499, 0, 0), "");
    EXPECT_NE(text<SilencerField>(5000, 0), "");

    delete job.silencer;
    // The item must not keep the deleted pointer, since the reads below go through it again.
    job.silencer = nullptr;
    EXPECT_EQ(instances(SilencerField(494, "", "", 0x111)), 0);
    EXPECT_EQ(text<SilencerField>(5000, 0), "");
}

TEST_F(SilencerSectionFieldTest, DuctSectionsAlongTheRun)
{
    EXPECT_EQ(instances(DuctSectionField(155, "", "", 0x111)), 0) << "no sections without a record";
    EXPECT_EQ(text<DuctSectionField>(155, 0), "");

    auto* run = new SupportReference;
    run->supportIndex = 2;
    run->runLength = 2500;
    run->sizeA = 400;
    run->sizeB = 300;
    run->setSpacing(1000);
    job.supportReference = run;
    // A run of 2500 at a spacing of 1000 gives two full sections and a rest of 500, so three in
    // all.
    ASSERT_EQ(instances(DuctSectionField(155, "", "", 0x111)), 3);
    struct SectionCase {
        int index;
        double length, position;
    };
    // Each position is the sum of the lengths before it: 0, 1000, then 2000. The sizes and the
    // support index are the same for every section.
    for (const SectionCase& c : {SectionCase{0, 1000, 0}, SectionCase{1, 1000, 1000}, SectionCase{2, 500, 2000}}) {
        EXPECT_EQ(number<DuctSectionField>(155, c.index), c.length) << c.index;
        EXPECT_EQ(number<DuctSectionField>(156, c.index), c.position) << c.index;
        EXPECT_EQ(number<DuctSectionField>(157, c.index), 400) << c.index;
        EXPECT_EQ(number<DuctSectionField>(158, c.index), 300) << c.index;
        EXPECT_EQ(number<DuctSectionField>(159, c.index), 0) << c.index;
        EXPECT_EQ(number<DuctSectionField>(160, c.index, 0x112), 2) << c.index;
    }
    EXPECT_EQ(number<DuctSectionField>(155, 3), 0) << "past the last section";
    EXPECT_EQ(text<DuctSectionField>(160, 3, 0x112), "");
    EXPECT_EQ(text<DuctSectionField>(160, 1, 0x112), "2");
}

} // namespace
