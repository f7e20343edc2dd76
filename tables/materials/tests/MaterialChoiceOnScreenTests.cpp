// The material choice dialog on the test display, reached as a job file reaches it: the database asks for
// a material it lacks through its hook. Chosen with real clicks: another material, cancel, or create.

#include "MaterialTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "tables/materials/MaterialChoiceDialog.h"

#include <gtest/gtest.h>

#include <string>

using namespace materialtest;

namespace {

// The set-up fills the table and installs the hook, so a test need only call resolveMaterial for a
// name the table lacks. That call does not return until the dialog is closed, so the script which
// answers it has to be started first.
struct MaterialChoiceOnScreenTest : MaterialFolderTest {
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        // Felt, an insulation, stands between the two sheet materials, so Copper has table index 2
        // although it is only the second sheet. A picker row mistaken for a table index would show
        // up as a wrong material.
        Fill(materials(), {MakeMaterial("Steel", {{0.8}, {1.0}}), MakeMaterial("Felt", {{10}}, MaterialInsulation),
                           MakeMaterial("Copper", {{0.7}, {1.2}})});
        InstallMaterialChoiceHook();
    }
    static HWND shownDialog()
    {
        // "#32770" is the window class Windows gives its standard dialogs. One that exists but is
        // hidden counts as not shown.
        HWND dialog = FindThreadWindow("#32770");
        return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
    }
    // A real click in the middle of a dialog item.
    static void click(HWND dialog, int id)
    {
        IntRect r = ScreenRect(GetDlgItem(dialog, id));
        IntPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // A drag that starts and ends at one point is a press and a release on the spot.
        DragMouse(middle, middle);
    }
    static void chooseItem(HWND dialog, int id, int index)
    {
        HWND combo = GetDlgItem(dialog, id);
        SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
        // CB_SETCURSEL does not notify the parent, so the selection message is sent by hand;
        // without it the dialog would not hear of the choice.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
};

TEST_F(MaterialChoiceOnScreenTest, AnotherMaterialIsChosenOrTheQuestionCancelled)
{
    bool pickersOffFirst = false, pickersOnAfter = false;
    std::string text;
    ModalScript script;
    // One script serves both questions below: the first two steps answer the first call, the last
    // two the second.
    script.then([&] { return shownDialog() != nullptr; })
        .then([&] {
            HWND dialog = shownDialog();
            text = WindowText(GetDlgItem(dialog, MaterialChoiceDialog::ItemText));
            pickersOffFirst = !IsWindowEnabled(GetDlgItem(dialog, MaterialChoiceDialog::ItemMaterial));
            click(dialog, MaterialChoiceDialog::ItemUse);
            pickersOnAfter = IsWindowEnabled(GetDlgItem(dialog, MaterialChoiceDialog::ItemMaterial)) != 0;
            // Copper is the second sheet material by name; its thicker gauge.
            chooseItem(dialog, MaterialChoiceDialog::ItemMaterial, 0);
            // Set after the material, since the row counts among that material's gauges: row 1 of
            // Copper's 0.7 and 1.2 is 1.2.
            chooseItem(dialog, MaterialChoiceDialog::ItemGauge, 1);
            SaveScreenshot("material-choice");
            click(dialog, IDOK);
            return true;
        })
        .then([&] { return shownDialog() != nullptr; })
        .then([&] {
            click(shownDialog(), IDCANCEL);
            return true;
        });
    script.start();
    // Neither answer yields 9, so the checks show that the call wrote both indices.
    int m = 9, g = 9;
    EXPECT_EQ(db->resolveMaterial("Galv", 0.8, 0, &m, &g, 1), 1);
    EXPECT_EQ(m, 2) << "Copper";
    EXPECT_EQ(g, 1);
    // The thickness is shown with three decimals. The gauge number 0 adds nothing, while 24 would
    // add "(24)".
    EXPECT_NE(text.find("Galv x 0.800"), std::string::npos) << text;
    EXPECT_TRUE(pickersOffFirst) << "creating is offered first";
    EXPECT_TRUE(pickersOnAfter);

    EXPECT_EQ(db->resolveMaterial("Galv", 0.8, 0, &m, &g, 1), 0) << "Cancel";
    // A cancelled question sets both indices to -1 and does not leave the earlier choice of 2 and
    // 1 standing.
    EXPECT_EQ(m, -1);
    EXPECT_EQ(g, -1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(materials().findByName("Galv"), -1) << "nothing created";
}

TEST_F(MaterialChoiceOnScreenTest, CreatingAddsTheMaterialWithItsGauge)
{
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; }).then([&] {
        // OK without touching anything else: creating is the choice the dialog opens with.
        click(shownDialog(), IDOK);
        return true;
    });
    script.start();
    int m = 9, g = 9;
    EXPECT_EQ(db->resolveMaterial("Galv", 0.8, 24, &m, &g, 1), 1);
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(m, materials().findByName("Galv"));
    const Gauge* made = materials().gauge(m, g);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->thickness, 0.8);
    EXPECT_EQ(made->gaugeNumber, 24);

    // A material of that name gains the gauge at its end.
    EXPECT_TRUE(CreateMissingMaterial(materials(), "Copper", 1.5, 0, m, g));
    EXPECT_EQ(m, 2);
    EXPECT_EQ(g, 2);
    // An empty name is refused, so no nameless material can be made this way.
    EXPECT_FALSE(CreateMissingMaterial(materials(), "", 1.5, 0, m, g));
    EXPECT_STREQ(MissingMaterialDescription("Galv", 0.8, 24).c_str(), "Galv x 0.800 (24)");
}

}  // namespace
