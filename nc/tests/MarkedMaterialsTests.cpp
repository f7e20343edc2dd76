// Marked (insulation) materials stay off the coil line: the decoiler run sends none of their sheets or
// items, even with the gauge's decoiler switch on, and counts only the others.

#include "nc/tests/DecoilerTestKit.h"

using namespace decoilertest;

namespace {

class MarkedMaterials : public DecoilerTest {
protected:
    enum : int { Foam = 2 };
    void SetUp() override
    {
        DecoilerTest::SetUp();
        Material* foam = materialtest::MakeMaterial("FOAM", {{25, 0}}, MaterialInsulation);
        ASSERT_EQ(MaterialsOf(*db)->addMaterial(foam), Foam);
        ASSERT_EQ(MaterialsOf(*db)->gauge(Foam, 0)->decoiler, 1);
    }
};

TEST_F(MarkedMaterials, TheDecoilerRunLeavesOutSheetsAndItemsOfAMarkedMaterial)
{
    addItem("A1", 1, Galv, 0, 1200, 1, 0, {{700, {300}}});
    addItem("I1", 1, Foam, 0, 1200, 1, 0, {{700, {300}}});
    addItem("I2", 2, Foam, 0, 1500, 1, 600, {{900, {100}}});
    addSheet("S1", Galv, 0, 2000, 1000);
    addSheet("S9", Foam, 0, 2000, 1000);
    DecoilerReport report;
    const String path = settings.outputPath("J100");
    ASSERT_EQ(run(path.c_str(), true, true, &report), 1);
    EXPECT_EQ(report.sheetsCounted, 1);
    EXPECT_EQ(report.itemsCounted, 1);

    const std::vector<LoggedCall> logged = calls();
    ASSERT_FALSE(logged.empty());
    std::vector<std::string> sent;
    for (const LoggedCall& call : logged) {
        for (const auto& text : call.texts)
            if (text) {
                EXPECT_EQ(text->find("FOAM"), std::string::npos) << "call " << call.code << ": " << *text;
                EXPECT_NE(*text, "I1");
                EXPECT_NE(*text, "I2");
                EXPECT_NE(*text, "S9");
            }
        if (call.call == 3 && call.code == DplPiece && !call.texts.empty() && call.texts[0])
            sent.push_back(*call.texts[0]);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"S1", "A1"}));
}

// With only marked work the run has nothing to do.
TEST_F(MarkedMaterials, AJobOfMarkedMaterialsAloneHasNoDecoilerWork)
{
    addItem("I1", 1, Foam, 0, 1200, 1, 0, {{700, {300}}});
    addSheet("S9", Foam, 0, 2000, 1000);
    EXPECT_FALSE(DecoilerHasWork(job));
    addItem("A1", 1, Galv, 0, 1200, 1, 0, {{700, {300}}});
    EXPECT_TRUE(DecoilerHasWork(job));
}

}  // namespace
