// The cost breakdown of a job item as the printout and the tree show it.

#include "costing/CostBreakdownDialog.h"
#include "costing/tests/ItemCostingKit.h"

#include "foundation/Dictionary.h"

namespace {

class CostBreakdownTest : public costtest::ItemCostingTest {
protected:
    // Joins the lines just as print hands them over. No separator is added because each line
    // brings its own leading newline, which is why the expected texts begin with one.
    static std::string Printed(const CostLine& root)
    {
        std::string text;
        root.print([&text](const String& line) { text += line.c_str(); }, 0, 0, 0);
        return text;
    }
};

TEST_F(CostBreakdownTest, APrintedTreeLinesUpEachGroupOfSiblings)
{
    CostLine root("Duct", UnitCode(0x50000), UnitCode(0x40000), 1234.5);
    CostLine* group = root.addChild(new CostLine("Connectors", UnitCode(0x50000), UnitCode(0x40000), 12.5));
    group->addChild(new CostLine(CostLine::describeAttachment("Flange", 400, 300, 2, UnitCode(0x50000)).c_str(),
                                 UnitCode(0x50000), UnitCode(0x40000), 10));
    group->addChild(new CostLine("Clip", UnitCode(0x50000), UnitCode(0x40000), 2.5));
    // This line prints its title without the 99, yet it still sets the title column: "Connectors"
    // has 10 characters and gets two blanks to match the 12 of "Heading only".
    root.addChild(new CostLine("Heading only", UnitCode(0xF0000), UnitCode(0x40000), 99));
    String perPiece;
    // The unit text and the money texts are built with the same unit functions the costing uses,
    // so the expected print does not depend on the installation's currency or language.
    CurrentUnits().formatRange(&perPiece, UnitCode(0xF0000), UnitCode(0x50000));
    auto money = [](const char* amount) {
        String text(amount);
        UnitCode(0x40000).formatWithUnit(&text, UnitCode(0xF0000));
        return std::string(text.c_str());
    };
    const std::string per = perPiece.c_str();
    // Sizes with the installation's display decimals (one at least): "@ 400.0x300.0 x 2".
    String format;
    CurrentUnits().numberFormat(&format, 0);
    String size;
    // Two copies of the number format joined by "x" make one format string that takes both sizes.
    size.format((std::string(format.c_str()) + "x" + format.c_str()).c_str(), 400.0, 300.0);
    const std::string flange = "Flange @ " + std::string(size.c_str()) + " x 2";
    // The value column of each group is as wide as its widest value.
    const size_t w = std::max(money("12.50").size(), money("99.00").size());
    // The min keeps the subtraction from wrapping: a text longer than the width would give a huge
    // unsigned count, and this way it gets no blanks.
    auto pad = [](std::string text, size_t width) { return text + std::string(width - std::min(width, text.size()), ' '); };
    // Depth shows as one leading blank per level. Columns are aligned among siblings only: "Clip"
    // is padded to the flange title and 2.50 to the width of 10.00, while the root, having no
    // siblings, is not padded.
    const std::string golden = "\nDuct = " + money("1234.50") + " " + per +
                               "\n Connectors   = " + pad(money("12.50"), w) + " " + per +
                               "\n  " + flange + " = " + pad(money("10.00"), money("10.00").size()) + " " + per +
                               "\n  " + pad("Clip", flange.size()) + " = " + pad(money("2.50"), money("10.00").size()) + " " + per +
                               "\n Heading only";
    EXPECT_EQ(Printed(root), golden);
}

TEST_F(CostBreakdownTest, AFixtureItemsBreakdownReadsLineByLine)
{
    costs().fabricationRate(0)->value = 30;
    addRectangle(1000, 500, 2);
    job.itemName = "Panel";
    job.extraFabricationTime = 20;
    // A run without a tree comes before the title is taken, because computeCosts can settle
    // whether the item is costed by measure, and the estimate text differs with that. The second
    // run then fills the tree.
    job.computeCosts(nullptr);
    CostLine root(job.estimateText().c_str());
    job.computeCosts(&root);
    const std::string text = Printed(root);
    // Money always with two decimals: two panels of 6.40 and 20 minutes at 30 an hour.
    EXPECT_NE(text.find("12.80"), std::string::npos) << text;
    // 20 minutes are a third of an hour, and a third of 30 is 10.00.
    EXPECT_NE(text.find("10.00"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(DictionaryText(2701))), std::string::npos);
    EXPECT_NE(text.find(std::string(DictionaryText(2714))), std::string::npos);
    EXPECT_NE(text.find(std::string(DictionaryText(3526))), std::string::npos);
    EXPECT_EQ(text.rfind("\n", 0), 0u);
    // The text is also left in the build folder for reading. A file that cannot be opened does not
    // fail the test, and binary mode keeps the newlines as they are.
    std::FILE* out = std::fopen((std::string(BINARY_DIR) + "/costing/breakdown.txt").c_str(), "wb");
    if (out) {
        std::fputs(text.c_str(), out);
        std::fclose(out);
    }
}

TEST_F(CostBreakdownTest, ThePrintoutHoldsEachRootAndABreakAfterIt)
{
    CostLine first("First", UnitCode(0x50000), UnitCode(0x40000), 1);
    first.addChild(new CostLine("Child", UnitCode(0x50000), UnitCode(0x40000), 2));
    // A root made from a title alone prints no equals sign and no amount.
    CostLine second("Second");
    const TablePrintout printout = CostBreakdownPrintout({&first, &second});
    EXPECT_STREQ(printout.title.c_str(), DictionaryText(2266));
    // Two roots give four pieces, a text and a page break each. The check has to stop the test,
    // since the pieces are indexed up to 3 below.
    ASSERT_EQ(printout.pieces.size(), 4u) << "the lines of a root join into one text";
    EXPECT_EQ(std::string(printout.pieces[0].text.c_str()), Printed(first));
    EXPECT_EQ(printout.pieces[1].kind, TablePrintPiece::PageBreak);
    EXPECT_EQ(std::string(printout.pieces[2].text.c_str()), "\nSecond");
    EXPECT_EQ(printout.pieces[3].kind, TablePrintPiece::PageBreak);
    EXPECT_TRUE(CostBreakdownPrintout({}).pieces.empty()) << "an empty list prints the title only";
}

} // namespace
