// Cost lines: the attachment captions, the money and measure texts, and the one-line form with the
// widths that line siblings up.

#include "database/CostLine.h"
#include "database/tests/DatabaseTestKit.h"

namespace {

class CostLineTest : public dbtest::DatabaseFolderTest {};

} // namespace

TEST_F(CostLineTest, AttachmentCaptions)
{
    struct Case {
        double a, b, quantity;
        uint32_t unit;
        const char* expected;
    };
    // A zero a drops the whole size even with b at 300, while a zero b drops just the second
    // measure. A quantity of 1 is left out under unit 0x50000 but written, with its unit, under
    // 0x100.
    const Case cases[] = {
        {400, 300, 2, 0x50000, "Flange @ 400.0x300.0 x 2"},
        {0, 300, 1, 0x50000, "Flange"},
        {400, 0, 1.25, 0x50000, "Flange @ 400.0 x 1.25"},
        {0, 0, 1, 0x100, "Flange x 1.0 m"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CostLine::describeAttachment("Flange", c.a, c.b, c.quantity, UnitCode(c.unit)).c_str(), c.expected);
}

TEST_F(CostLineTest, TextsAndWidths)
{
    CostLine root("Material", UnitCode(0x50000), UnitCode(0x40000), 12.5);
    // rfind from position 0 is a "starts with" check, so the unit text after the amount is left
    // open.
    EXPECT_EQ(std::string(root.valueText().c_str()).rfind("12.50", 0), 0u) << root.valueText().c_str();

    CostLine titleOnly("Labour", UnitCodeUnset, UnitCode(0x40000), 7);
    int tw = 0, vw = 0;
    EXPECT_STREQ(titleOnly.text(tw, vw).c_str(), "Labour") << "no per-unit: the title alone";

    CostLine noValue("Area", UnitCode(0x50000), UnitCodeUnset, 3);
    // "Area" is padded to 6, then comes " = ", then four blanks stand in for the missing value.
    tw = 6;
    vw = 4;
    std::string text = noValue.text(tw, vw).c_str();
    EXPECT_EQ(text.rfind("Area   =      ", 0), 0u) << text;

    root.addChild(new CostLine("Sheet", UnitCode(0x50000), UnitCode(0x40000), 100));
    root.addChild(new CostLine("Longer title", UnitCode(0x50000), UnitCode(0x40000), 5))->note = "x";
    // The widths are passed by reference and come back grown: "Longer title" has 12 letters
    // against 5 for "Sheet", and 100 gives the longer value text.
    tw = 0;
    vw = 0;
    root.text(tw, vw);
    EXPECT_EQ(tw, 12) << "the children line up on the longest title";
    EXPECT_EQ(vw, root.child(0)->valueText().length());
    EXPECT_EQ(root.child(2), nullptr);

    std::string note = CostLine::labourNote(90, 45).c_str();
    EXPECT_EQ(note.find("90.00 "), 0u) << note;
    EXPECT_NE(note.find(" @ 45.00 "), std::string::npos) << note;
}
