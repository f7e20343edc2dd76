// The notches page in its sheet on the test display: the copy question's two answers, the side options
// excluding each other under real clicks, a step typed into the grid moving both previews (which share one
// box, so one scale), deleting the only notch, a new notch cancelled leaving the file as it was, printing
// one notch without a question, and the page without the right to change tables.

#include "ComponentTestKit.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/MultiboxTestKit.h"
#include "framework/tests/ModalScript.h"

#include "controls/ComboBox.h"
#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"
#include "framework/User.h"
#include "tables/components/NotchPreview.h"
#include "tables/components/NotchTableDialog.h"
#include "tables/components/SeamPickers.h"

#include <functional>
#include <string>

using namespace componenttest;
using dbtest::ReadBytes;

namespace {

struct NotchPageOnScreen : ComponentFolderTest {
    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        ComponentFolderTest::SetUp();
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        host = new ControlHost(IntRect(40, 40, 760, 620));
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        db->loaded = 1;   // a database that may be saved
        seams().add(new Seam("Pittsburgh", 10, 5));
        auto* notch = new Notch("Step 10", NotchProfile, 1, 60, 45);
        notch->profileM = {Point3(5, 0, 0), Point3(0, 8, 0)};
        notch->profileF = {Point3(-4, 2, 0)};
        notch->optionM = 1;
        notch->origin = "JOB9";
        notches().add(notch);
        ASSERT_TRUE(notches().save());
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        PumpMessages(5);
        ComponentFolderTest::TearDown();
    }
    // The page in its sheet; the script's steps run once it is shown, then the sheet closes with the
    // button.
    void runPage(const std::function<void(NotchTableDialog&, PropertySheet&)>& steps, int closeWith = PSBTN_OK)
    {
        PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
        auto* page = new NotchTableDialog(&sheet);
        sheet.addPage(page);
        ModalScript script;
        script.then([&] { return page->handle() && page->grid() && IsWindowVisible(page->handle()); })
            .then([&] {
                steps(*page, sheet);
                sheet.pressButton(closeWith);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
    }
    static void ClickControl(HWND window)
    {
        const IntPoint at = ScreenRect(window).centre();
        SendMouse(0, at.x, at.y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, at.x, at.y);
        SendMouse(MOUSEEVENTF_LEFTUP, at.x, at.y);
        PumpMessages(30);
    }
};

TEST_F(NotchPageOnScreen, TheCopyQuestionsAnswersMakeACopyOrAnEmptyNotch)
{
    runPage([&](NotchTableDialog& page, PropertySheet&) {
        ASSERT_NE(page.currentNotch(), nullptr);
        const int copied = page.newNotch(true, true);
        const Notch* copy = page.copy().recordOrNull(copied);
        ASSERT_NE(copy, nullptr);
        String name;
        name.format("%s %s", DictionaryText(1136), "Step 10");
        EXPECT_STREQ(copy->name.c_str(), name.c_str());
        EXPECT_EQ(copy->kind, NotchProfile);
        EXPECT_EQ(copy->seam, 1);
        EXPECT_EQ(copy->angleM, 60);
        EXPECT_EQ(copy->angleF, 45);
        EXPECT_EQ(copy->optionM, 1);
        EXPECT_EQ(copy->profileM.size(), 2u);
        EXPECT_EQ(copy->profileF.size(), 1u);
        EXPECT_TRUE(copy->origin.isEmpty());
        EXPECT_EQ(page.currentNotch(), copy) << "the new notch is the one edited";

        const int fresh = page.newNotch(true, false);
        const Notch* empty = page.copy().recordOrNull(fresh);
        ASSERT_NE(empty, nullptr);
        EXPECT_STREQ(empty->name.c_str(), DictionaryText(136));
        EXPECT_EQ(empty->kind, NotchProfile);
        EXPECT_EQ(empty->seam, 0);
        EXPECT_TRUE(empty->profileM.empty() && empty->profileF.empty());
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page.handle(), NotchTableDialog::ItemAngleM)))
            << "without a seam the angles are not edited";
    }, PSBTN_CANCEL);
    NotchTable reread;
    reread.createBuiltIns();
    ASSERT_TRUE(reread.load(1));
    EXPECT_EQ(reread.count(false), 1) << "cancelled: the table kept its one notch";
}

TEST_F(NotchPageOnScreen, TheOptionsOfASideExcludeEachOtherAndAStepMovesThePreviews)
{
    const std::string before = ReadBytes(path("Notches.BRX").c_str());
    int optionM = -1, optionF = -1;
    bool slitChecked = true, sameBox = false, moved = false;
    double widthBefore = 0, widthAfter = 0;
    runPage([&](NotchTableDialog& page, PropertySheet&) {
        HWND dialog = page.handle();
        ClickControl(GetDlgItem(dialog, NotchTableDialog::ItemReliefM));
        slitChecked = IsDlgButtonChecked(dialog, NotchTableDialog::ItemSlitM) == BST_CHECKED;
        widthBefore = page.preview(0)->sharedBox().max.x - page.preview(0)->sharedBox().min.x;
        // x of side M's first step: a click, the value typed, Return.
        ClickCell(*page.grid(), NotchProfilePage::ColumnX, 0, [] { PumpMessages(30); });
        TypeKey(VK_HOME);
        TypeKey(VK_END, {VK_SHIFT});
        for (char c : std::string("40"))
            TypeKey(WORD(c));
        TypeKey(VK_RETURN);
        PumpMessages(50);
        const Extent& m = page.preview(0)->sharedBox();
        const Extent& f = page.preview(1)->sharedBox();
        widthAfter = m.max.x - m.min.x;
        sameBox = m.min.x == f.min.x && m.max.x == f.max.x && m.min.y == f.min.y && m.max.y == f.max.y;
        moved = page.currentNotch() && page.currentNotch()->profileM[0].x == 40;
        SaveScreenshot("notch-page");
        page.storeEditor();
        optionM = page.currentNotch()->optionM;
        optionF = page.currentNotch()->optionF;
    });
    EXPECT_FALSE(slitChecked) << "checking relief M unchecks slit M";
    EXPECT_EQ(optionM, 2);
    EXPECT_EQ(optionF, 0);
    EXPECT_TRUE(moved) << "the typed step reached the notch";
    EXPECT_GT(widthAfter, widthBefore) << "the previews follow the longer step";
    EXPECT_TRUE(sameBox) << "both sides at one scale";
    EXPECT_NE(ReadBytes(path("Notches.BRX").c_str()), before) << "OK saved the change";
}

TEST_F(NotchPageOnScreen, DeletingTheOnlyNotchLeavesTheListEmptyAndDisabled)
{
    bool listEnabled = true, gridShowsNotch = true;
    int items = -1;
    runPage([&](NotchTableDialog& page, PropertySheet&) {
        EXPECT_TRUE(page.deleteNotch(true));
        EXPECT_EQ(page.currentNotch(), nullptr);
        items = page.notchList()->count();
        listEnabled = IsWindowEnabled(page.notchList()->handle()) != 0;
        gridShowsNotch = page.profile()->isBound() != 0;
        SaveScreenshot("notch-page-empty");
    });
    EXPECT_EQ(items, 0);
    EXPECT_FALSE(listEnabled);
    EXPECT_FALSE(gridShowsNotch);
    NotchTable reread;
    reread.createBuiltIns();
    ASSERT_TRUE(reread.load(1));
    EXPECT_EQ(reread.count(false), 0);
}

TEST_F(NotchPageOnScreen, ANewNotchCancelledLeavesTheFileAsItWasAndOneNotchPrintsWithoutAQuestion)
{
    const std::string before = ReadBytes(path("Notches.BRX").c_str());
    TablePrintout printed("");
    static TablePrintout* caught = nullptr;
    caught = &printed;
    TheTablePrintHooks().show = [](Window*, const TablePrintout& out) {
        *caught = out;
        return true;
    };
    String answered;
    runPage([&](NotchTableDialog& page, PropertySheet&) {
        const bool was = SetUnattended(true, &answered);
        page.print(false, false);
        SetUnattended(was);
        ClickControl(GetDlgItem(page.handle(), NotchTableDialog::ItemNew));
    }, PSBTN_CANCEL);
    TheTablePrintHooks().show = nullptr;
    EXPECT_TRUE(answered.isEmpty()) << "one notch prints without a question: " << answered.c_str();
    int pageBreaks = 0;
    for (const TablePrintPiece& piece : printed.pieces)
        pageBreaks += piece.kind == TablePrintPiece::PageBreak ? 1 : 0;
    EXPECT_EQ(pageBreaks, 1) << "only the current notch";
    EXPECT_NE(printed.plainText().find("Step 10"), std::string::npos);
    // The sheet cancelled: the database's table is as it was, and saving it writes the same bytes.
    ASSERT_TRUE(notches().save());
    EXPECT_EQ(ReadBytes(path("Notches.BRX").c_str()), before);
}

TEST_F(NotchPageOnScreen, WithoutTheRightToChangeTablesNothingIsEditable)
{
    TheUser().rights = RightAdministrator;
    runPage([&](NotchTableDialog& page, PropertySheet&) {
        HWND dialog = page.handle();
        for (int id : {NotchTableDialog::ItemNew, NotchTableDialog::ItemDelete, NotchTableDialog::ItemSlitM,
                       NotchTableDialog::ItemReliefF, NotchTableDialog::ItemSeam, NotchTableDialog::ItemAngleM,
                       NotchTableDialog::ItemClearOrigin})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, NotchTableDialog::ItemPrint)));
        EXPECT_TRUE(page.grid()->isReadOnly());
        bool anyButton = false;
        for (int r = 0; r < page.grid()->rowCount(); ++r)
            for (int c = 0; c < page.grid()->columnCount(); ++c)
                if (const MultiboxCell* cell = page.grid()->cell(c, r))
                    anyButton = anyButton || cell->cellType() == CellButtonLike;
        EXPECT_FALSE(anyButton);
        EXPECT_EQ(page.newNotch(true, false), 0);
        EXPECT_FALSE(page.deleteNotch(true));
        SaveScreenshot("notch-page-read-only");
    });
}

}  // namespace
