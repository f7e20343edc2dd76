// The remnant library window on the test display, a child of a test frame: its material and gauge choice follows
// the folder's pairs and keeps the chosen pair when its last remnant goes, and the chosen pair comes back
// from "rvdetail.brx" when the window opens again.

#include "windows/sheets/RemnantLibraryWindow.h"

#include "controls/ComboBox.h"
#include "controls/ToolBar.h"
#include "controls/tests/ControlHost.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/TestMdiFrame.h"
#include "nesting/tests/RemnantTestKit.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a real library window with window messages on a test MDI frame and reads the outcome back
// from its combo box and its list. SetUp removes the layout file and builds the frame, open()
// creates the window and closeWindow() closes it; both pump the message queue before they return.
// The reading helpers go through the shared window pointer, so they need an open window. A test
// that closes and opens again passes the layout file from one window to the next.
class RemnantLibraryWindowTest : public nesttest::RemnantStoreTest {
protected:
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        RegisterRemnantLibraryClasses();
        // A layout left by an earlier test would preselect a pair, and the test without a layout
        // relies on there being none.
        File(RemnantLibraryLayoutPath()).remove();
        TheApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(700, client);
        pump();
    }
    void TearDown() override
    {
        // Closing writes the layout file, so the window goes before that file is removed, and
        // before the frame that holds it.
        closeWindow();
        DestroyWindow(frame->handle());
        pump();
        File(RemnantLibraryLayoutPath()).remove();
        RemnantStoreTest::TearDown();
    }
    RemnantLibraryWindow& open()
    {
        window = new RemnantLibraryWindow(client, "Drawing");
        pump();
        return *window;
    }
    void closeWindow()
    {
        // Closed as the user closes it: after an earlier test's frame the client's wrapper may have lost its
        // handle, and the close must not depend on it.
        if (window && window->handle())
            SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        // The window object deletes itself, so the pointer is dropped at once; a second call, as
        // from TearDown, then merely pumps.
        window = nullptr;
        pump();
    }
    static void pump()
    {
        MSG msg;
        // PeekMessage returns 0 on an empty queue, so the loop ends where GetMessage would block.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> texts;
        HWND combo = window->pairChoice()->handle();
        const int n = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            texts.push_back(text);
        }
        return texts;
    }
    std::string chosenEntry() const
    {
        HWND combo = window->pairChoice()->handle();
        const int i = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        const std::vector<std::string> all = entries();
        // CB_GETCURSEL gives -1 when nothing is selected, which becomes "(none)".
        return i >= 0 && i < int(all.size()) ? all[size_t(i)] : "(none)";
    }
    std::string rows() const
    {
        std::string text;
        RemnantLibraryList& list = *window->list();
        for (int row = 0; row < list.itemCount(); ++row)
            text += (text.empty() ? "" : " ") + std::string(list.itemAt(row)->text.c_str());
        return text;
    }
    int entryOf(const char* material) const
    {
        const std::vector<std::string> all = entries();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(material) != std::string::npos)
                return int(i);
        return -1;
    }

    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    RemnantLibraryWindow* window = nullptr;   // deletes itself when its window goes
};

TEST_F(RemnantLibraryWindowTest, TheChoiceKeepsAPairWhoseLastRemnantWentAndComesBackOnOpening)
{
    // S1 and S2 share a pair, so three remnants give two entries.
    storeRemnant("S1", 1, 0, 0, 1);
    storeRemnant("S2", 1, 0, 0, 1);
    storeRemnant("A1", 0, 0, 0, 1);
    open();
    ASSERT_TRUE(window->pairChoice());
    ASSERT_EQ(entries().size(), 2u);
    const int alu = entryOf("ALU");
    ASSERT_GE(alu, 0);
    // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so choosePair() has to be called as well.
    SendMessageA(window->pairChoice()->handle(), CB_SETCURSEL, WPARAM(alu), 0);
    window->choosePair(alu);
    EXPECT_EQ(rows(), "A1");

    ASSERT_TRUE(File(remnantPath("A1")).remove());
    window->list()->refresh(true, true);
    pump();
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(entries().size(), 2u) << "the chosen pair stays offered beside the folder's one";
    EXPECT_NE(chosenEntry().find("ALU"), std::string::npos) << chosenEntry();

    closeWindow();
    ASSERT_TRUE(FileExists(RemnantLibraryLayoutPath().c_str()));
    // S1 and S2 are still in the folder, so a list of just A2 shows that the filter was restored
    // too.
    storeRemnant("A2", 0, 0, 0, 1);
    open();
    EXPECT_NE(chosenEntry().find("ALU"), std::string::npos) << chosenEntry();
    EXPECT_EQ(rows(), "A2") << "the filter comes back with the pair";
}

TEST_F(RemnantLibraryWindowTest, WithoutALayoutTheFirstPairIsShown)
{
    storeRemnant("S1", 1, 0, 0, 1);
    storeRemnant("A1", 0, 0, 0, 1);
    open();
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(window->pairChoice()->getCurSel(), 0);
    // A1 is in the folder but not listed: the first pair filters the rows without anyone choosing
    // it.
    EXPECT_EQ(rows(), "S1");
}

} // namespace
