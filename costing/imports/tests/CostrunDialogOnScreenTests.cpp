// The older estimating database's dialog on the test display: the estimate headers of the folder listed
// without their extension, and OK giving the chosen header's path with the folders saved.

#include "costing/imports/ImportDialogs.h"

#include "controls/tests/ControlHost.h"
#include "costing/imports/tests/LegacyImportTestKit.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Saves settings that point at the fixture folders, then runs the modal dialog while a script
// waits for its window, reads the list, selects a row and clicks OK. The accepted flag, the chosen
// path and the settings loaded back are checked once the dialog has closed. Setup registers the
// settings before the test saves them.
class CostrunDialogOnScreenTest : public legacytest::LegacyImportTest {
protected:
    void SetUp() override
    {
        LegacyImportTest::SetUp();
        RegisterCostrunSettings();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        messages.listen();
    }
};

TEST_F(CostrunDialogOnScreenTest, TheChosenHeaderIsGivenWithItsFolder)
{
    const std::string estimates = legacytest::Fixture("costrun");
    CostrunSettings settings;
    settings.estimatesFolder = estimates.c_str();
    settings.databaseFolder = legacytest::Fixture("estimate").c_str();
    ASSERT_TRUE(settings.save());

    CostrunEstimateImportDialog dialog(nullptr);
    ModalScript script;
    script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
        HWND shown = ShownThreadDialog(nullptr);
        SaveScreenshot("costrun-estimates");
        HWND list = GetDlgItem(shown, CostrunEstimateImportDialog::ItemList);
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
        char first[64] = {};
        SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        EXPECT_STREQ(first, "AB");
        // Row 1 is the second entry, so OK must give the path ending in "/SHORT.HDR", with the
        // extension that the list leaves out put back.
        SendMessageA(list, LB_SETCURSEL, 1, 0);
        ClickItem(shown, IDOK);
        return true;
    });
    // The script has to start before run, because its OK click is what ends the modal dialog.
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialog.accepted);
    EXPECT_STREQ(dialog.chosenPath.c_str(), (estimates + "/SHORT.HDR").c_str());
    CostrunSettings read;
    ASSERT_TRUE(read.load());
    EXPECT_STREQ(read.estimatesFolder.c_str(), estimates.c_str());
}

}  // namespace
