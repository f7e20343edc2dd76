// The barcode settings page in a test property sheet on the test display (the set-up options sheet is
// to take it): the slider positions of stored values and what OK stores, the none line of a record of no
// barcode, the page without any library, and a read-only page.

#include "barcodes/BarcodeSettingsPage.h"
#include "barcodes/tests/BarcodeTestKit.h"
#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "database/tests/DatabaseTestKit.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using namespace barcodetest;

class BarcodePageOnScreen : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        host = new ControlHost(IntRect(40, 40, 680, 560));
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
        DatabaseFolderTest::TearDown();
    }
    static HWND Item(BarcodeSettingsPage* page, int id) { return GetDlgItem(page->handle(), id); }
    static std::vector<std::string> Lines(HWND combo)
    {
        std::vector<std::string> lines;
        const int n = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            lines.push_back(text);
        }
        return lines;
    }
    static std::string Selected(HWND combo)
    {
        const int i = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        char text[128] = {};
        if (i >= 0)
            SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        return text;
    }

    // Opens the page on settings, runs look (on the open page), then presses OK.
    void run(BarcodeSettings& settings, int typeMayBeChosen, int readOnly, const std::function<void(BarcodeSettingsPage*)>& look)
    {
        PropertySheet sheet(host, "Set-up", PSH_NOAPPLYNOW, false);
        auto* page = new BarcodeSettingsPage(&sheet, &settings, typeMayBeChosen, readOnly);
        sheet.addPage(page);
        ModalScript script;
        script.then([&] { return page->handle() && IsWindowVisible(page->handle()); })
            .then([&] {
                look(page);
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
    }

    ControlHost* host = nullptr;
};

TEST_F(BarcodePageOnScreen, StoredValuesShowAtTheirNearestPositionsAndOkStoresTheTables)
{
    CurrentFolder here(LibraryFolder());
    BarcodeSettings settings;
    settings.type = BarcodeCode128;
    settings.ratio = 2.54;
    settings.gain = -65;
    int ratio = -1, gain = -1;
    std::vector<std::string> lines;
    std::string selected;
    run(settings, 1, 0, [&](BarcodeSettingsPage* page) {
        ratio = int(SendMessageA(Item(page, BarcodeSettingsPage::ItemRatio), TBM_GETPOS, 0, 0));
        gain = int(SendMessageA(Item(page, BarcodeSettingsPage::ItemGain), TBM_GETPOS, 0, 0));
        lines = Lines(Item(page, BarcodeSettingsPage::ItemType));
        selected = Selected(Item(page, BarcodeSettingsPage::ItemType));
        SaveScreenshot("barcode-settings-page");
    });
    EXPECT_EQ(ratio, 5);
    EXPECT_EQ(gain, 0);
    const std::vector<std::string> all = {"None", "Code39Normal", "Code39Full", "UPC_A", "UPC_E", "EAN8",
                                          "EAN13", "BookLan", "Interleaved2of5", "CodaBar", "Code93",
                                          "Code128", "EAN_UCC128", "PostNet"};
    EXPECT_EQ(lines, all);
    EXPECT_EQ(selected, "Code128");
    EXPECT_EQ(settings.ratio, 2.5);
    EXPECT_EQ(settings.gain, -70);
    EXPECT_EQ(settings.type, BarcodeCode128);
}

TEST_F(BarcodePageOnScreen, ARecordOfNoBarcodeShowsTheNoneLineAndOkKeepsIt)
{
    CurrentFolder here(LibraryFolder());
    BarcodeSettings settings;
    std::string selected;
    run(settings, 1, 0, [&](BarcodeSettingsPage* page) { selected = Selected(Item(page, BarcodeSettingsPage::ItemType)); });
    EXPECT_EQ(selected, "None");
    EXPECT_EQ(settings.type, NoBarcode);
}

TEST_F(BarcodePageOnScreen, WithoutLibrariesThePageSaysSoAndKeepsTheType)
{
    testkit::ScratchFolder empty;
    CurrentFolder here(empty.path.c_str());
    BarcodeSettings settings;
    settings.type = BarcodeEan13;
    std::vector<std::string> lines;
    bool enabled = true;
    run(settings, 1, 0, [&](BarcodeSettingsPage* page) {
        lines = Lines(Item(page, BarcodeSettingsPage::ItemType));
        enabled = IsWindowEnabled(Item(page, BarcodeSettingsPage::ItemType)) != 0;
        SaveScreenshot("barcode-settings-page-no-libraries");
    });
    EXPECT_EQ(lines, std::vector<std::string>{"No BarCodes Available"});
    EXPECT_FALSE(enabled);
    EXPECT_EQ(settings.type, BarcodeEan13);
}

TEST_F(BarcodePageOnScreen, AReadOnlyPageChangesNothing)
{
    CurrentFolder here(LibraryFolder());
    BarcodeSettings settings;
    settings.type = BarcodeCode39;
    settings.ratio = 2.54;
    std::vector<int> enabled;
    run(settings, 1, 1, [&](BarcodeSettingsPage* page) {
        for (int id : {BarcodeSettingsPage::ItemType, BarcodeSettingsPage::ItemRatio, BarcodeSettingsPage::ItemGain,
                       BarcodeSettingsPage::ItemChecksum, BarcodeSettingsPage::ItemBearerBars})
            enabled.push_back(IsWindowEnabled(Item(page, id)) != 0);
        SendMessageA(Item(page, BarcodeSettingsPage::ItemChecksum), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(enabled, std::vector<int>(5, 0));
    EXPECT_EQ(settings.ratio, 2.54);
    EXPECT_EQ(settings.checksum, 0);
}

}  // namespace
