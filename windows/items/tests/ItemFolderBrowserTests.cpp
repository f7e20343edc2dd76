// The catalogue's file dialog driven by keys on a scratch catalogue: typed names in quotes, a name that is
// not there, the save form on an existing item file, and a folder row that chooses nothing.

#include "windows/items/ItemFolderBrowser.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemFolderTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

HWND BrowserWindow()
{
    for (const char* className : {"#32770", Dialog::FrameClassName})
        if (HWND dialog = FindThreadWindow(className))
            if (GetDlgItem(dialog, ItemFolderBrowser::ItemName))
                return dialog;
    return nullptr;
}

void TypeInto(HWND edit, const std::string& text)
{
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The characters as the keyboard's translation delivers them.
    for (char c : text)
        PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
}

std::string NameBox(HWND dialog)
{
    return WindowText(GetDlgItem(dialog, ItemFolderBrowser::ItemName));
}

class ItemFolderBrowserOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        itemtests::WriteFixtureCatalogue(scratch.path);
        folder = settings.addFolder(nullptr, "Catalogue", scratch.path.c_str(), 1);
        wasUnattended = SetUnattended(true);
    }
    void TearDown() override { SetUnattended(wasUnattended); }

    // Runs the browser with the steps; each step sees the browser's window.
    void run(ItemFolderBrowser& browser, std::vector<std::function<bool(HWND)>> steps)
    {
        ModalScript script;
        for (auto& step : steps)
            script.then([step] {
                HWND dialog = BrowserWindow();
                return dialog && step(dialog);
            });
        // The script's own timer keeps the queue from resting, so each settling pump inside a step takes
        // its full two seconds: the tool bar's seven steps alone come near the default fifteen.
        script.start(40, 60000);
        browser.run(1);
        script.stop();
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(script.timedOut());
    }

    ScratchFolder scratch;
    ItemFolderSettings settings{(scratch / "FOLDERS.INI").c_str()};
    ItemFolder* folder = nullptr;
    ControlHost host{IntRect(20, 20, 200, 200)};
    bool wasUnattended = false;
};

// Quoted names of files in the folder shown are two paths; a name that is no file keeps the dialog open
// with the focus in the name box, and Escape then chooses nothing.
TEST_F(ItemFolderBrowserOnScreen, TypedNamesInQuotesChooseTheirFilesAndAMissingOneIsRefused)
{
    {
        ItemFolderBrowser browser(&host, "Open", nullptr, folder, &settings, true);
        run(browser, {[](HWND dialog) {
                          TypeInto(GetDlgItem(dialog, ItemFolderBrowser::ItemName),
                                   "\"Taper.ITM\" \"Round straight.ITM\"");
                          return true;
                      },
                      [](HWND dialog) {
                          PumpMessages(50);
                          PostKey(GetDlgItem(dialog, ItemFolderBrowser::ItemName), VK_RETURN);
                          return true;
                      }});
        ASSERT_TRUE(browser.accepted);
        ASSERT_EQ(browser.chosenCount(), 2);
        EXPECT_EQ(browser.chosenPath(0).comparePath((scratch / "Taper.ITM").c_str()), 0);
        EXPECT_EQ(browser.chosenPath(1).comparePath((scratch / "Round straight.ITM").c_str()), 0);
        EXPECT_TRUE(browser.chosenPath(2).isEmpty());
    }
    {
        ItemFolderBrowser browser(&host, "Open", nullptr, folder, &settings, false);
        bool stayed = false;
        run(browser, {[](HWND dialog) {
                          TypeInto(GetDlgItem(dialog, ItemFolderBrowser::ItemName), "Taper");
                          return true;
                      },
                      [](HWND dialog) {
                          PumpMessages(50);
                          PostKey(GetDlgItem(dialog, ItemFolderBrowser::ItemName), VK_RETURN);
                          return true;
                      },
                      [&stayed](HWND dialog) {
                          PumpMessages(100);
                          stayed = IsWindowVisible(dialog) &&
                                   GetFocus() == GetDlgItem(dialog, ItemFolderBrowser::ItemName);
                          PostKey(GetFocus(), VK_ESCAPE);
                          return true;
                      }});
        EXPECT_TRUE(stayed) << "a name without its extension is no file";
        EXPECT_FALSE(browser.accepted);
    }
}

// The save form opened on an existing item file shows that file's folder and name; OK chooses the folder
// and the name. Without its name box it chooses the folder alone.
TEST_F(ItemFolderBrowserOnScreen, TheSaveFormStartsAtTheFoldersOfAnExistingPath)
{
    const char* types[] = {"Item Files (*.ITM)", "*.ITM", nullptr};
    {
        ItemFolderBrowser browser(&host, "Save", (scratch / "Taper.ITM").c_str(), nullptr, &settings, types, false);
        std::string shown;
        ItemFolder* selected = nullptr;
        run(browser, {[&](HWND dialog) {
                          shown = NameBox(dialog);
                          selected = browser.folderTree()->selectedFolder();
                          PostKey(GetDlgItem(dialog, ItemFolderBrowser::ItemName), VK_RETURN);
                          return true;
                      }});
        EXPECT_EQ(shown, "Taper");
        EXPECT_EQ(selected, folder);
        ASSERT_TRUE(browser.accepted);
        EXPECT_EQ(browser.chosenPath(0).comparePath((scratch / "Taper").c_str()), 0);
    }
    {
        ItemFolderBrowser browser(&host, "Save", (scratch / "Taper.ITM").c_str(), nullptr, &settings, types, true);
        bool nameDisabled = false;
        run(browser, {[&](HWND dialog) {
                          nameDisabled = !IsWindowEnabled(GetDlgItem(dialog, ItemFolderBrowser::ItemName));
                          PostKey(GetFocus(), VK_RETURN);
                          return true;
                      }});
        EXPECT_TRUE(nameDisabled);
        ASSERT_TRUE(browser.accepted);
        EXPECT_EQ(browser.chosenPath(0).comparePath(scratch.path.c_str()), 0);
    }
}

// A collection row chooses nothing: the name box empties, and OK stays refused until a file is chosen.
TEST_F(ItemFolderBrowserOnScreen, AFolderRowAloneEmptiesTheNameBox)
{
    ItemFolderBrowser browser(&host, "Open", nullptr, folder, &settings, false);
    std::string afterFile, afterFolder;
    int chosenAfterFolder = -1;
    run(browser, {[&](HWND dialog) {
                      ItemFileList* list = browser.fileList();
                      const int taper = list->findRowByFileName("Taper.ITM");
                      const int ducts = list->findRowByFileName("Ducts.COL");
                      if (taper < 0 || ducts < 0)
                          return false;
                      list->selectOnly(list->itemIndex(taper), false);
                      PumpMessages(50);
                      afterFile = NameBox(dialog);
                      list->selectOnly(list->itemIndex(ducts), false);
                      PumpMessages(50);
                      afterFolder = NameBox(dialog);
                      chosenAfterFolder = browser.chosenCount();
                      TakeScreenshot("item_folder_browser", [](int ms) { PumpMessages(ms); });
                      PostKey(GetFocus(), VK_ESCAPE);
                      return true;
                  }});
    EXPECT_EQ(afterFile, "Taper");
    EXPECT_EQ(afterFolder, "");
    EXPECT_EQ(chosenAfterFolder, 0);
}

// The tool bar's buttons as the list stands: what needs rows waits for a selection, paste for remembered
// files, back to the folder for an open collection; a button does what the list's menu entry does.
TEST_F(ItemFolderBrowserOnScreen, TheToolBarFollowsTheListAndCarriesOutItsCommands)
{
    ItemFolderBrowser browser(&host, "Open", nullptr, folder, &settings, false);
    struct Seen {
        bool top, cut, paste, properties, details;
    };
    std::vector<Seen> seen;
    auto look = [&browser, &seen] {
        ToolBar* bar = browser.toolBar();
        auto button = [bar](int id) { return static_cast<ImageToolButton*>(bar->item(bar->indexOf(id))); };
        seen.push_back({button(CmdItemFolderTop)->enabled != 0, button(CmdItemCut)->enabled != 0,
                        button(CmdItemPaste)->enabled != 0, button(CmdItemProperties)->enabled != 0,
                        button(CmdItemDetails)->checked != 0});
    };
    auto press = [&browser](HWND dialog, int id) {
        ToolBar* bar = browser.toolBar();
        bar->fire(bar->item(bar->indexOf(id)));
        PumpMessages(50);
        (void)dialog;
    };
    run(browser, {[&](HWND dialog) {
                      ItemFileList* list = browser.fileList();
                      ToolBar* bar = browser.toolBar();
                      const int taper = list->findRowByFileName("Taper.ITM");
                      if (!bar || taper < 0)
                          return false;
                      list->selectOnly(-1, false);
                      PumpMessages(50);
                      look();   // 0: nothing chosen
                      list->selectOnly(list->itemIndex(taper), false);
                      PumpMessages(50);
                      look();   // 1: a row
                      press(dialog, CmdItemCopy);
                      look();   // 2: a file remembered
                      press(dialog, CmdItemListView);
                      look();   // 3: the list view
                      press(dialog, CmdItemDetails);
                      look();   // 4: details again
                      const int ducts = list->findRowByFileName("Ducts.COL");
                      if (ducts >= 0)
                          list->openEntry(list->entryAt(ducts));
                      PumpMessages(50);
                      look();   // 5: inside the collection, its first row chosen (the open form's list chooses one)
                      TakeScreenshot("item_folder_browser_tools", [](int ms) { PumpMessages(ms); });
                      press(dialog, CmdItemFolderTop);
                      look();   // 6: back at the folder
                      PostKey(GetFocus(), VK_ESCAPE);
                      return true;
                  }});
    ASSERT_EQ(seen.size(), 7u);
    const Seen expected[] = {
        {false, false, false, false, true}, {false, true, false, true, true}, {false, true, true, true, true},
        {false, true, true, true, false},   {false, true, true, true, true},  {true, true, true, true, true},
        {false, true, true, true, true},
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].top, expected[i].top) << i;
        EXPECT_EQ(seen[i].cut, expected[i].cut) << i;
        EXPECT_EQ(seen[i].paste, expected[i].paste) << i;
        EXPECT_EQ(seen[i].properties, expected[i].properties) << i;
        EXPECT_EQ(seen[i].details, expected[i].details) << i;
    }
}

}  // namespace
