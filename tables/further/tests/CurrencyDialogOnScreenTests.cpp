// The currency page in its sheet on the test display: a known code typed into a row fills its name and
// symbol and keeps its rate; OK writes the copies into the set-up.

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Setup.h"
#include "tables/further/CurrencyDialog.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;

struct CurrencyDialogOnScreen : FurtherFolderTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        host = new ControlHost(IntRect(40, 40, 640, 520));
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
        FurtherFolderTest::TearDown();
    }
};

TEST_F(CurrencyDialogOnScreen, AKnownCodeFillsItsRowAndOkWritesTheList)
{
    ::Setup setup;
    PropertySheet sheet(host, "Set-up", PSH_NOAPPLYNOW, false);
    auto* page = new CurrencyDialog(&sheet, setup);
    sheet.addPage(page);
    std::string nameShown;
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            auto& row = *const_cast<CurrencyEditing&>(page->editing()).entries.at(2);
            row.code = "eur";
            row.rate = 1.25;
            page->grid()->load();
            PostMessageA(page->grid()->handle(), MsgCellChanged, CurrencyDialog::ColumnCode, 2);
            return true;
        })
        .then([&] {
            String text;
            if (MultiboxCell* cell = page->grid()->cell(CurrencyDialog::ColumnName, 2))
                cell->text(text);
            nameShown = text.c_str();
            if (nameShown.empty())
                return false;
            SaveScreenshot("currencies-code-typed");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(nameShown, "Euro");
    ASSERT_NE(setup.currencies.at(2), nullptr);
    EXPECT_STREQ(setup.currencies.at(2)->name.c_str(), "Euro");
    EXPECT_STREQ(setup.currencies.at(2)->prefix.c_str(), "\x80");
    EXPECT_DOUBLE_EQ(setup.currencies.at(2)->rate, 1.25);
}

}  // namespace
