// The part naming page in its sheet on the test display: OK without a change writes PARTNAME.BRX back
// byte for byte; an element added with its separator chosen reaches the file; the switch greys the page.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "foundation/tests/TestKit.h"
#include "tables/further/PartNamingPage.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;

struct PartNamingPageOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterPartNaming();
            return true;
        }();
        (void)registered;
        PartNaming& own = *PartNamingOf(*db);
        own.enabled = 1;
        own.searchText = "BRX";
        own.separator = 2;
        own.keepText = 0;
        own.addElement(new PartNameElement(0, 1, 2));
        own.addElement(new PartNameElement(1, 0, -1));
        ASSERT_TRUE(own.save());
    }
    std::string file() { return testkit::ReadBytes(path(PartNaming::FileName).c_str()); }
};

TEST_F(PartNamingPageOnScreen, OkWritesTheFileBackAndTakesAnAddedElement)
{
    const std::string before = file();
    {
        PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
        auto* page = new PartNamingPage(&sheet);
        sheet.addPage(page);
        int rows = -1;
        ModalScript script;
        script.then([&] { return page->handle() && page->grid() && page->grid()->isLaidOut(); })
            .then([&] {
                rows = page->grid()->rowCount();
                SaveScreenshot("part-naming-page");
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(rows, 2);
    }
    EXPECT_EQ(file(), before) << "read into the page and written back unchanged";

    PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
    auto* page = new PartNamingPage(&sheet);
    sheet.addPage(page);
    bool searchOffAfterSwitch = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->isLaidOut(); })
        .then([&] {
            ClickItem(page->handle(), PartNamingPage::ItemAdd);
            HWND separator = GetDlgItem(page->handle(), PartNamingPage::ItemSeparator);
            // Sorted: Comma, Hyphen, Point, Space, Underscore.
            SendMessageA(separator, CB_SETCURSEL, 1, 0);
            SendMessageA(GetDlgItem(page->handle(), PartNamingPage::ItemEnabled), BM_CLICK, 0, 0);
            searchOffAfterSwitch = !IsWindowEnabled(GetDlgItem(page->handle(), PartNamingPage::ItemSearchText));
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(searchOffAfterSwitch);
    PartNaming reread;
    ASSERT_TRUE(reread.load(1));
    EXPECT_EQ(reread.elements.count(), 3);
    EXPECT_EQ(reread.element(2)->attribute, -1);
    EXPECT_EQ(reread.separator, 1) << "Hyphen";
    EXPECT_EQ(reread.enabled, 0);
    EXPECT_STREQ(reread.searchText.c_str(), "BRX");
}

}  // namespace
