// The field format page's form without its window: what each context kind allows, the instance choice of
// single- and multi-valued fields, decimals bounded by the unit system, modes named "*" left out, and the
// form written back.

#include "database/Database.h"
#include "database/FieldElement.h"
#include "database/ReportField.h"
#include "database/Setup.h"
#include "reports/templates/FieldFormat.h"

#include <gtest/gtest.h>

namespace {
enum : int { TextInstances = 3628, TextSingleValue = 4453 };

// A measure with one value per instance that has no name for its second display mode.
struct MultiField : ReportField {
    MultiField() : ReportField(7001, "Seam", "", 0x1111) {}
    bool isMultiValue() const override { return true; }
    void modeText(String& out, int mode) const override { out = mode == 0x2000 ? "*" : mode == 0x1000 ? "Plain" : "Full"; }
};

struct MetricUnits {
    MetricUnits() : saved(GetDatabase().setup().unitSystem) { GetDatabase().setup().unitSystem = 0; }
    ~MetricUnits() { GetDatabase().setup().unitSystem = saved; }
    int saved;
};
} // namespace

TEST(FieldFormat, ContextKindsAllowTheirParts)
{
    const struct {
        int kind;
        bool all, unit, mode, choice;
    } cases[] = {
        {4, true, true, true, true}, {0, true, false, false, false}, {1, false, true, true, true},
        {2, false, true, false, false}, {3, true, true, true, false}, {5, false, true, true, false},
        {6, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const FormatKindParts parts = FormatPartsOfKind(c.kind);
        EXPECT_EQ(parts.allInstances, c.all);
        EXPECT_EQ(parts.unit, c.unit);
        EXPECT_EQ(parts.displayMode, c.mode);
        EXPECT_EQ(parts.choice, c.choice);
    }
}

TEST(FieldFormat, InstanceChoiceFollowsTheFieldAndTheKind)
{
    MetricUnits metric;
    ReportField single(7000, "Width", "", 0x111);
    MultiField multi;
    FieldElement record;
    record.instanceIndex = -1;

    const FieldFormatForm one = ShowFieldFormat(&single, record, 4, false);
    EXPECT_FALSE(one.groupEnabled);
    EXPECT_EQ(one.groupCaption, TextSingleValue);

    const FieldFormatForm all = ShowFieldFormat(&multi, record, 4, false);
    EXPECT_TRUE(all.groupEnabled);
    EXPECT_TRUE(all.allEnabled);
    EXPECT_EQ(all.groupCaption, TextInstances);
    EXPECT_EQ(all.oneChosen, 0);
    EXPECT_EQ(all.instanceNumber, 1);

    // A kind without "all instances" takes the first instance and offers no "all".
    const FieldFormatForm first = ShowFieldFormat(&multi, record, 1, false);
    EXPECT_FALSE(first.allEnabled);
    EXPECT_EQ(first.oneChosen, 1);

    record.instanceIndex = 2;
    FieldFormatForm third = ShowFieldFormat(&multi, record, 4, false);
    EXPECT_EQ(third.oneChosen, 1);
    EXPECT_EQ(third.instanceNumber, 3);
    third.instanceNumber = 5;
    FieldElement written;
    ApplyFieldFormat(third, &multi, 4, written);
    EXPECT_EQ(written.instanceIndex, 4);
    third.oneChosen = 0;
    ApplyFieldFormat(third, &multi, 4, written);
    EXPECT_EQ(written.instanceIndex, -1);
}

TEST(FieldFormat, DecimalsStopAtThreeMetricAndFiveImperial)
{
    MetricUnits metric;
    ReportField width(7000, "Width", "", 0x111);
    FieldElement record;
    record.minDecimals = 1;
    record.maxDecimals = 6;
    for (bool imperial : {false, true}) {
        SCOPED_TRACE(imperial);
        const int limit = imperial ? 5 : 3;
        FieldFormatForm form = ShowFieldFormat(&width, record, 4, imperial);
        EXPECT_EQ(form.decimalsLimit, limit);
        EXPECT_TRUE(form.decimalsEnabled);
        EXPECT_EQ(form.minDecimals, 1);
        EXPECT_EQ(form.maxDecimals, limit);
        form.minDecimals = 9;
        FieldElement written;
        ApplyFieldFormat(form, &width, 4, written);
        EXPECT_EQ(written.minDecimals, limit);
        EXPECT_EQ(written.maxDecimals, limit);
    }
    // A text field has no decimals and no rounding; a time value no rounding.
    ReportField name(7002, "Name", "", 0);
    const FieldFormatForm text = ShowFieldFormat(&name, record, 4, false);
    EXPECT_FALSE(text.decimalsEnabled);
    EXPECT_FALSE(text.roundingEnabled);
    FieldElement hours;
    hours.unitCode = UnitCode(0x20100);
    const FieldFormatForm time = ShowFieldFormat(&width, hours, 4, false);
    EXPECT_TRUE(time.decimalsEnabled);
    EXPECT_FALSE(time.roundingEnabled);
}

TEST(FieldFormat, ModesNamedStarAreLeftOutAndChoicesMapToValues)
{
    MetricUnits metric;
    MultiField multi;
    FieldElement record;
    record.displayMode = 0x3000;
    record.hAlign = 0;
    FieldFormatForm form = ShowFieldFormat(&multi, record, 4, false);
    ASSERT_EQ(form.modes, (std::vector<int>{0x1000, 0x3000}));
    EXPECT_STREQ(form.modeNames[1].c_str(), "Full");
    EXPECT_EQ(form.modeChoice, 1);
    EXPECT_TRUE(form.modeEnabled);
    EXPECT_TRUE(form.choiceShown);
    EXPECT_EQ(form.choice, 1);

    form.modeChoice = 0;
    form.choice = 2;
    FieldElement written;
    ApplyFieldFormat(form, &multi, 4, written);
    EXPECT_EQ(written.displayMode, 0x1000);
    EXPECT_EQ(written.hAlign, 1);
    // A kind without modes or choice leaves both as they were.
    FieldElement kept;
    kept.displayMode = 0x3000;
    kept.hAlign = -1;
    ApplyFieldFormat(form, &multi, 2, kept);
    EXPECT_EQ(kept.displayMode, 0x3000);
    EXPECT_EQ(kept.hAlign, -1);

    // A mode the field does not name disables the list.
    record.displayMode = 0x2000;
    EXPECT_FALSE(ShowFieldFormat(&multi, record, 4, false).modeEnabled);
}

TEST(FieldFormat, CaptionFollowsTheInstanceUnlessTyped)
{
    MultiField multi;
    EXPECT_STREQ(CaptionAfterInstanceChange(multi, "", 1, 2).c_str(), "Seam #2");
    EXPECT_STREQ(CaptionAfterInstanceChange(multi, "Seam #2", 2, 3).c_str(), "Seam #3");
    EXPECT_STREQ(CaptionAfterInstanceChange(multi, "Left seam", 2, 3).c_str(), "Left seam");
    // The plain caption shown while every instance was chosen.
    EXPECT_STREQ(CaptionAfterInstanceChange(multi, "Seam", 1, 2).c_str(), "Seam #2");
}
