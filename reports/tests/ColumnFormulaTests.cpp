// The formula page's formula without its window: the readable form, keys typed and refused, columns added.

#include "reports/templates/ColumnFormula.h"
#include "reports/templates/FieldFormat.h"

#include <gtest/gtest.h>

namespace {
const std::vector<FormulaColumn> Group = {{"Width", true}, {"Length", true}, {"Qty", true}, {"", false}};
const FormulaColumn Own{"Area", true};
} // namespace

TEST(ColumnFormula, ReadableFormShowsCaptionsInBrackets)
{
    const struct {
        const char* formula;
        bool formulaField, valid;
        const char* readable;
    } cases[] = {
        {"+#1,*#2", true, true, "+[Length]*[Qty]"},
        {"+#1,*#2", false, true, "[Area]+[Length]*[Qty]"},
        {"*", false, true, "[Area]*..."},
        {"", false, true, "[Area]"},
        {"", true, true, ""},
        {"/2.5", false, true, "[Area]/2.5"},
        {"*#3", false, false, ""},   // a column without a field
        {"*#9", false, false, ""},   // no such column
        {"*2x", false, false, ""},   // a number with text after it
        {"#1", true, false, ""},     // no operator
        {"+#1,,*2", true, false, ""},
        {"+#1,*#2,", true, true, "+[Length]*[Qty]"},   // as renumbering stores it
        {",", true, false, ""},
    };
    for (const auto& c : cases) {
        String out("x");
        EXPECT_EQ(FormulaReadable(c.formula, Group, Own, c.formulaField, out), c.valid) << c.formula;
        EXPECT_STREQ(out.c_str(), c.readable) << c.formula;
    }
    String out;
    EXPECT_TRUE(FormulaReadable("", Group, FormulaColumn{"", false}, false, out));
    EXPECT_STREQ(out.c_str(), "[0]");
}

TEST(ColumnFormula, KeysAppendOrAreRefusedAndBackspaceClears)
{
    String formula;
    EXPECT_TRUE(FormulaTypeKey(formula, '*', Group, Own, false));
    EXPECT_STREQ(formula.c_str(), "*");
    String readable;
    FormulaReadable(formula.c_str(), Group, Own, false, readable);
    EXPECT_STREQ(readable.c_str(), "[Area]*...");
    EXPECT_TRUE(FormulaTypeKey(formula, '2', Group, Own, false));
    EXPECT_TRUE(FormulaTypeKey(formula, '.', Group, Own, false));
    EXPECT_TRUE(FormulaTypeKey(formula, '5', Group, Own, false));
    // A second point would make the number invalid.
    EXPECT_FALSE(FormulaTypeKey(formula, '.', Group, Own, false));
    EXPECT_FALSE(FormulaTypeKey(formula, 'x', Group, Own, false));
    EXPECT_STREQ(formula.c_str(), "*2.5");
    EXPECT_TRUE(FormulaTypeKey(formula, '+', Group, Own, false));
    EXPECT_TRUE(FormulaAddColumn(formula, 1, Group, Own, false));
    EXPECT_STREQ(formula.c_str(), "*2.5,+#1");
    // A column after an operand, or one without a field, is refused.
    EXPECT_FALSE(FormulaAddColumn(formula, 2, Group, Own, false));
    EXPECT_TRUE(FormulaTypeKey(formula, '-', Group, Own, false));
    EXPECT_FALSE(FormulaAddColumn(formula, 3, Group, Own, false));
    EXPECT_STREQ(formula.c_str(), "*2.5,+#1,-");
    EXPECT_TRUE(FormulaTypeKey(formula, '\b', Group, Own, false));
    EXPECT_TRUE(formula.isEmpty());
    // A stored formula ending in the comma renumbering writes takes the next operator without another one.
    formula = "+#1,";
    EXPECT_TRUE(FormulaTypeKey(formula, '*', Group, Own, false));
    EXPECT_STREQ(formula.c_str(), "+#1,*");
    // The formula field's sum gets its leading '+'.
    EXPECT_STREQ(FormulaToStore(String("#1"), true).c_str(), "+#1");
    EXPECT_STREQ(FormulaToStore(String("+#1"), true).c_str(), "+#1");
    EXPECT_STREQ(FormulaToStore(String("#1"), false).c_str(), "#1");
    EXPECT_EQ(FormatDecimalsLimit(false), 3);
    EXPECT_EQ(FormatDecimalsLimit(true), 5);
}
