// The text attribute page in its sheet on the test display: an entry added and typed, the switch that
// greys the grid and the add button, and OK writing the copy into the database's table and its file.

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "tables/further/TextAttributePage.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;

// Fixture with a host window, full rights and a table that already holds one entry. savedRights is
// read when the fixture is constructed, before SetUp raises the rights, so TearDown can put the
// user's own value back.
struct TextAttributePageOnScreen : FurtherFolderTest {
    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        // A static initialiser runs once per process, so further tests on this fixture would not
        // register the table type again.
        static bool registered = [] {
            RegisterTextAttributeTable();
            return ControlHostApp()->loadImageCache() >= 0;
        }();
        (void)registered;
        host = new ControlHost(IntRect(40, 40, 640, 520));
        // Questions about rights go through this hook, so the assignment to TheUser().rights below
        // decides what they answer.
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        auto* q = new TextAttribute;
        q->attribute = 2;
        q->text = "Q";
        TextAttributesOf(*db)->addEntry(q);
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        // The host window goes first and its remaining messages are pumped while the database
        // still exists; only then does the base class take its folder down.
        delete host;
        PumpMessages(5);
        FurtherFolderTest::TearDown();
    }
};

TEST_F(TextAttributePageOnScreen, AddTypeSwitchOffAndApply)
{
    PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
    auto* page = new TextAttributePage(&sheet);
    sheet.addPage(page);
    // Each start value is the opposite of what is expected below, so a script step that never ran
    // fails the test.
    int rowsAfterAdd = -1;
    bool addEnabledBefore = false, addEnabledAfter = true, gridEnabledAfter = true;
    ModalScript script;
    // The first step yields true only once the page, its grid and the grid's window exist; the
    // later steps use those handles without checking.
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            addEnabledBefore = IsWindowEnabled(GetDlgItem(page->handle(), TextAttributePage::ItemAddRow)) != 0;
            ClickItem(page->handle(), TextAttributePage::ItemAddRow);
            rowsAfterAdd = page->grid()->rowCount();
            // The seeded "Q" is entry 0, so the row just added is entry 1. working() is const,
            // hence the cast, and because the grid did not make this change itself it is loaded
            // again afterwards.
            const_cast<TextAttributeTable&>(page->working()).entry(1)->text = "MAT";
            const_cast<TextAttributeTable&>(page->working()).entry(1)->attribute = 0;
            page->grid()->load();
            page->grid()->refresh();
            SaveScreenshot("text-attributes-added");
            // BM_CLICK acts as a real click, so the check box changes state and notifies its
            // parent before SendMessage returns.
            SendMessageA(GetDlgItem(page->handle(), TextAttributePage::ItemEnabled), BM_CLICK, 0, 0);
            return true;
        })
        .then([&] {
            addEnabledAfter = IsWindowEnabled(GetDlgItem(page->handle(), TextAttributePage::ItemAddRow)) != 0;
            gridEnabledAfter = IsWindowEnabled(page->grid()->handle()) != 0;
            SaveScreenshot("text-attributes-switched-off");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    // The script has to be started before run, and its results are read only after run has
    // returned.
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(addEnabledBefore);
    EXPECT_EQ(rowsAfterAdd, 2);
    EXPECT_FALSE(addEnabledAfter);
    EXPECT_FALSE(gridEnabledAfter);

    TextAttributeTable& own = *TextAttributesOf(*db);
    EXPECT_EQ(own.enabled, 0);
    ASSERT_EQ(own.count(), 2);
    EXPECT_STREQ(own.entry(1)->text.c_str(), "MAT");
    // A fresh table filled from the file shows that OK reached the disk, not only the table in
    // memory.
    TextAttributeTable reread;
    ASSERT_TRUE(reread.load(1));
    EXPECT_EQ(reread.count(), 2);
    EXPECT_EQ(reread.enabled, 0);
}

}  // namespace
