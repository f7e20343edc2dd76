// The sheet properties dialog: the size a sheet starts with, a stock size copied into both edits, a used
// sheet shown read only after its information box, a stored remnant's name refused with the characters
// listed, and a remnant of another material refused while the material is fixed.

#include "nesting/tests/RemnantTestKit.h"
#include "nesting/windows/SheetPropertiesSheet.h"

#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "geometry/Part.h"
#include "tables/materials/Gauge.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace nesttest {
namespace {

class SheetPropertiesTest : public RemnantStoreTest {
protected:
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        // STEEL 1.0 has two stock sizes, STEEL 1.5 none.
        MaterialsOf(*db)->gauge(1, 0)->sheetSizes = {Size(1000, 2000), Size(1250, 2500)};
    }
};

TEST_F(SheetPropertiesTest, StartSizeFromTheOutlineTheStockOrTheFallback)
{
    struct Case {
        int gauge;
        bool outline;
        double width, length;
    };
    for (const Case& c : {Case{0, false, 1000, 2000}, Case{1, false, 1500, 3000}, Case{0, true, 800, 400}}) {
        Sheet sheet(1, c.gauge, c.outline ? SheetOutline(800, 400, "S") : nullptr, nullptr, nullptr);
        const Size size = SheetPageStartSize(sheet, MaterialsOf(*db));
        EXPECT_EQ(size.width(), c.width) << c.gauge << c.outline;
        EXPECT_EQ(size.height(), c.length) << c.gauge << c.outline;
    }
}

class SheetPropertiesOnScreen : public SheetPropertiesTest {
protected:
    void SetUp() override
    {
        SheetPropertiesTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
    }
    static double number(Window* page, int id)
    {
        char text[64] = {};
        GetDlgItemTextA(page->handle(), id, text, sizeof text);
        return std::atof(text);
    }
    static bool enabled(Window* page, int id) { return IsWindowEnabled(GetDlgItem(page->handle(), id)) != 0; }
};

TEST_F(SheetPropertiesOnScreen, AStockSizeIsCopiedIntoWidthAndLength)
{
    Sheet sheet(1, 0, nullptr, nullptr, nullptr);
    SheetPropertiesSheet dialog(nullptr, sheet, true, nullptr);
    double startWidth = 0, startLength = 0, width = 0, length = 0;
    int stockItems = 0;
    RunSheet(dialog,
             {Once([&] {
                 Window* page = dialog.page(0);
                 startWidth = number(page, SheetPage::ItemWidth);
                 startLength = number(page, SheetPage::ItemLength);
                 HWND stock = GetDlgItem(page->handle(), SheetPage::ItemStockSizes);
                 stockItems = int(SendMessageA(stock, CB_GETCOUNT, 0, 0));
                 SendMessageA(stock, CB_SETCURSEL, 1, 0);
                 SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(SheetPage::ItemStockSizes, CBN_SELCHANGE),
                              LPARAM(stock));
                 width = number(page, SheetPage::ItemWidth);
                 length = number(page, SheetPage::ItemLength);
                 SaveScreenshot("sheet-properties");
             })},
             PSBTN_OK);
    EXPECT_EQ(startWidth, 1000);
    EXPECT_EQ(startLength, 2000);
    EXPECT_EQ(stockItems, 2);
    EXPECT_EQ(width, 1250);
    EXPECT_EQ(length, 2500);
    ASSERT_NE(sheet.outline, nullptr);
    const Extent box = sheet.extent(false);
    EXPECT_EQ(box.width(), 1250);
    EXPECT_EQ(box.height(), 2500);
}

TEST_F(SheetPropertiesOnScreen, AUsedSheetIsReadOnlyAfterItsBox)
{
    Sheet sheet(1, 0, SheetOutline(1000, 500, "U"), nullptr, nullptr);
    sheet.layouts.addLayout(addPart(1, 40), Point3(10, 10), 0, true, 1, 0, 1);
    ASSERT_TRUE(sheet.isUsed());
    SheetPropertiesSheet dialog(nullptr, sheet, true, nullptr);
    EXPECT_EQ(dialog.pageCount(), 1) << "no strip page for a used sheet";
    bool sizeLocked = false;
    ModalScript script;
    script.then([&] { return dialog.handle() && dialog.firstPage() && dialog.firstPage()->handle(); })
        .then([&] {
            Window* page = dialog.page(0);
            sizeLocked = !enabled(page, SheetPage::ItemWidth) && !enabled(page, SheetPage::ItemLength) &&
                         !enabled(page, SheetPage::ItemStockSizes);
            SaveScreenshot("sheet-properties-used");
            dialog.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    testkit::Messages shown;
    EXPECT_FALSE(dialog.confirm());
    EXPECT_FALSE(script.timedOut());
    ASSERT_GE(shown.count(), 1u);
    EXPECT_EQ(shown[0].text, DictionaryText(579));
    EXPECT_TRUE(sizeLocked);
}

// A stored remnant's record edited: forbidden characters are listed; another material is refused while fixed.
TEST_F(SheetPropertiesOnScreen, RemnantNamesAndMaterials)
{
    storeRemnant("ALU1", 0, 0, 0, 1);
    Sheet sheet(1, 0, SheetOutline(1000, 500, "R"), nullptr, nullptr);
    RemnantRecord record(sheet);
    PropertySheet dialog(nullptr, "Sheet", PSH_NOAPPLYNOW, false);
    auto* page = new SheetPage(&dialog, sheet, record, false);
    dialog.addPage(page);
    std::vector<std::string> refusals;
    int takenOther = -1;
    double widthAfter = 0;
    RunSheet(dialog,
             {Once([&] {
                 for (const char* name : {"a?b*", "sheet:"}) {
                     testkit::Messages shown;
                     SetDlgItemTextA(page->handle(), SheetPage::ItemName, name);
                     EXPECT_NE(page->validate(), 0) << name;
                     refusals.push_back(shown.count() == 1 ? shown[0].text : std::string("?"));
                 }
                 testkit::Messages shown;
                 takenOther = page->takeRemnant(remnantPath("ALU1").c_str());
                 EXPECT_EQ(shown.count(), 1u);
                 if (shown.count() == 1)
                     EXPECT_EQ(shown[0].text, DictionaryText(581));
                 widthAfter = number(page, SheetPage::ItemWidth);
                 SetDlgItemTextA(page->handle(), SheetPage::ItemName, "R2");
                 SetDlgItemTextA(page->handle(), SheetPage::ItemCount, "6");
             })},
             PSBTN_OK);
    const std::string prefix = std::string(DictionaryText(271)) + " \"";
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0], prefix + "?*\"");
    EXPECT_EQ(refusals[1], prefix + ":\"");
    EXPECT_EQ(takenOther, 0);
    EXPECT_EQ(widthAfter, 1000) << "nothing taken";
    EXPECT_EQ(record.count, 6);
    EXPECT_STREQ(sheet.name().c_str(), "R2");
    EXPECT_TRUE(FileExists(remnantPath("ALU1").c_str()));
}

} // namespace
} // namespace nesttest
