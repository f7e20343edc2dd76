// The rotation step dialog, opened as the window's options command opens it (the move tool's showOptions):
// with the right to change shared settings OK writes NESTING.BRX, which a fresh reader reads back; without
// it the file keeps its bytes and the step holds for the run; a refused value keeps the dialog open.

#include "windows/sheets/tests/SheetTestKit.h"

#include "database/DatabaseHooks.h"
#include "foundation/tests/TestKit.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "nesting/NestOptions.h"
#include "windows/sheets/MoveRotateTool.h"
#include "windows/sheets/RotationStepDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RotationStepDialogOnScreen : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        db->loaded = 1;
        options().view.rotationStep = 15;
        ASSERT_EQ(options().save(1), 1);
        host = std::make_unique<sheettest::SheetViewHost>(Extent::fromBounds(0, 0, 600, 400));
        tool = new MoveRotateTool(&host->view());
        host->view().selectTool(host->view().appendTool(tool));
    }
    void TearDown() override
    {
        host.reset();
        SheetViewTest::TearDown();
    }
    std::string fileBytes() const { return testkit::ReadBytes(path(NestOptions::FileName).c_str()); }
    // Opens the options, types the step, presses OK (and Cancel when OK left the dialog open); answers
    // whether OK closed it.
    bool typeStep(const char* text)
    {
        bool stayedOpen = false, sawDialog = false;
        std::string caption, explanation;
        ModalScript script;
        script.then([&] { return ShownThreadDialog(host->frame().handle()) != nullptr; })
            .then([&] {
                HWND dialog = ShownThreadDialog(host->frame().handle());
                sawDialog = true;
                caption = WindowText(dialog);
                explanation = WindowText(GetDlgItem(dialog, RotationStepDialog::ItemExplanation));
                EXPECT_EQ(WindowText(GetDlgItem(dialog, RotationStepDialog::ItemStep)), "15");
                SetDlgItemTextA(dialog, RotationStepDialog::ItemStep, text);
                SaveScreenshot("rotation-step-dialog");
                ClickItem(dialog, IDOK);
                return true;
            })
            .then([&] {
                // Only a dialog that OK left open still runs its loop for this step.
                if (HWND dialog = ShownThreadDialog(host->frame().handle())) {
                    stayedOpen = true;
                    ClickItem(dialog, IDCANCEL);
                }
                return true;
            });
        script.start(40, 8000);
        EXPECT_TRUE(tool->hasOptions());
        EXPECT_EQ(tool->showOptions(), 1);
        EXPECT_TRUE(sawDialog);
        EXPECT_EQ(caption, DictionaryText(2089));
        EXPECT_NE(explanation.find(DictionaryText(583)), std::string::npos) << explanation;
        return !stayedOpen;
    }
    NestOptions stored() const
    {
        NestOptions fresh;
        fresh.view.rotationStep = -1;
        EXPECT_EQ(fresh.load(1), 1);
        return fresh;
    }

    std::unique_ptr<sheettest::SheetViewHost> host;
    MoveRotateTool* tool = nullptr;   // the view's
};

} // namespace

TEST_F(RotationStepDialogOnScreen, WithTheRightOkWritesTheStepToTheNestingOptions)
{
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeShared) == mask; };
    EXPECT_TRUE(typeStep("30"));
    EXPECT_EQ(InstalledNestOptions().view.rotationStep, 30);
    EXPECT_EQ(stored().view.rotationStep, 30);
    EXPECT_EQ(tool->snapAngle(44, 0), 30) << "the tool turns by the new step";
}

TEST_F(RotationStepDialogOnScreen, WithoutTheRightTheFileKeepsItsBytesAndTheStepHoldsForTheRun)
{
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeShared) == 0; };
    const std::string before = fileBytes();
    EXPECT_TRUE(typeStep("30"));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(stored().view.rotationStep, 15) << "the next start reads 15 again";
    EXPECT_EQ(InstalledNestOptions().view.rotationStep, 30);
    EXPECT_EQ(tool->snapAngle(44, 0), 30);
}

TEST_F(RotationStepDialogOnScreen, AStepBeyondAFullTurnIsRefusedAndTheDialogStaysOpen)
{
    TheDatabaseHooks().hasRights = [](unsigned) { return true; };
    const std::string before = fileBytes();
    EXPECT_FALSE(typeStep("400"));
    EXPECT_EQ(InstalledNestOptions().view.rotationStep, 15);
    EXPECT_EQ(fileBytes(), before);
}
