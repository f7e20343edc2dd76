// The print font dialog on the test display, driven through its modal loop: it shows a normalised copy,
// Default goes back to the standard font, and only OK hands the result to the caller.

#include "layouts/PrintFontDialog.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Runs the dialog twice on the same starting font, closing it once with OK and once with Cancel,
// and compares the caller's PrintFont afterwards. A script inside the modal loop reads the
// controls, presses Default, then Wide, then the closing button. What it reads goes into locals
// that are checked after run() returns.
TEST(PrintFontDialogOnScreen, ShowsANormalisedCopyAndOnlyOkChangesTheFont)
{
    ControlHostApp();
    OpenTestDictionary();
    using D = PrintFontDialog;
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        PrintFont font;
        font.face = "Arial";
        font.pointSize = 10;
        font.pitch = 0.8;
        D dialog(nullptr, &font);
        std::string shownFirst, shownAfterDefault;
        bool narrowFirst = false, normalAfterDefault = false;
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr; }).then([&] {
            HWND h = dialog.handle();
            shownFirst = WindowText(GetDlgItem(h, D::ItemFace));
            narrowFirst = IsDlgButtonChecked(h, D::ItemNarrow) == BST_CHECKED;
            SendMessageA(GetDlgItem(h, D::ItemDefault), BM_CLICK, 0, 0);
            shownAfterDefault = WindowText(GetDlgItem(h, D::ItemFace));
            normalAfterDefault = IsDlgButtonChecked(h, D::ItemNormal) == BST_CHECKED;
            // Pressed after Default, which sets the pitch to normal; the OK pass therefore ends
            // with the standard face and size but a pitch of 2.0.
            SendMessageA(GetDlgItem(h, D::ItemWide), BM_CLICK, 0, 0);
            if (button == IDOK)
                SaveScreenshot("print-font");
            // Comes last because it ends the dialog, and the controls can't be read after that.
            SendMessageA(GetDlgItem(h, button), BM_CLICK, 0, 0);
            return true;
        });
        script.start(40, 5000);
        dialog.run(1);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(shownFirst, "Arial x 10 (pt)");
        EXPECT_TRUE(narrowFirst) << "pitch 0.8 shows as narrow";
        EXPECT_EQ(shownAfterDefault, "Courier New x 12 (pt)");
        EXPECT_TRUE(normalAfterDefault);
        if (button == IDOK) {
            EXPECT_STREQ(font.face.c_str(), "Courier New");
            EXPECT_EQ(font.pointSize, 12);
            EXPECT_EQ(font.pitch, 2.0);
        } else {
            // After Cancel the font still has its starting values, 0.8 included, although Default
            // and Wide were pressed.
            EXPECT_STREQ(font.face.c_str(), "Arial");
            EXPECT_EQ(font.pointSize, 10);
            EXPECT_EQ(font.pitch, 0.8);
        }
    }
}

} // namespace
