// The defaults sheet: its pages in their order for the menu's flags and without the second category, its
// title marked when the tables cannot be saved, and a page left for another and shown again still holding
// what was typed on it.

#include "frame/DefaultsSheet.h"

#include "foundation/Dictionary.h"
#include "frame/tests/FrameTestKit.h"
#include "framework/tests/ModalScript.h"
#include "frame/TakeoffDefaultsPage.h"
#include "frame/TakeoffOptionsPage.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/components/AncillaryPage.h"
#include "tables/components/NotchTableDialog.h"
#include "tables/further/ComponentEditors.h"
#include "tables/further/DiameterEditors.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/SilencerEditors.h"
#include "tables/further/SpecificationPage.h"
#include "tables/further/SplitterEditors.h"
#include "tables/further/StiffenerEditors.h"
#include "tables/materials/FacingEditors.h"
#include "tables/materials/MaterialDialog.h"
#include "tables/materials/MaterialTable.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <ostream>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Checks the defaults sheet, partly by constructing it and reading its pages, partly by running it
// modally. In the modal tests a script is started before run, because run returns only when the
// sheet has ended; the script waits for the window, drives the sheet and closes it, and the
// expectations follow. Results travel from the script to the test through captured locals. The
// fixture prepares the material table, the database and the application the sheets need.
class DefaultsSheetTest : public nesttest::NestingTest {
protected:
    // The material pages come with the material table, which another test of the program may have
    // registered first: register it here, so the test does not hang on the order.
    // The sheets need the application, whose message boxes the fixture's recorder must give back to it
    // afterwards (a recorder made before the application would leave the boxes of the tests after unhooked).
    void SetUp() override
    {
        // The initialiser of a function's static runs once per process, however many tests use the
        // fixture; the comma expression turns the call into a value to store.
        static bool registered = (RegisterMaterialTable(), true);
        (void)registered;
        NestingTest::SetUp();
        FrameTestApplication();
        messages.listen();
    }
    // Reads the pages of a sheet that is constructed but never run, so the order can be checked
    // without opening a window.
    std::vector<std::string> pageKinds(int flags)
    {
        DefaultsSheet sheet(nullptr, flags);
        std::vector<std::string> kinds;
        for (int i = 0; i < sheet.pageCount(); ++i) {
            const CaptionedDialog* page = sheet.page(i);
            // The first cast that succeeds names the page. A page of none of these classes gives
            // its type name, so an unexpected page shows up in the comparison instead of being
            // passed over.
            kinds.push_back(dynamic_cast<const SeamTablePage*>(page)          ? "seams"
                            : dynamic_cast<const ConnectorTablePage*>(page)   ? "connectors"
                            : dynamic_cast<const StiffenerTablePage*>(page)   ? "stiffeners"
                            : dynamic_cast<const SplitterTablePage*>(page)    ? "splitters"
                            : dynamic_cast<const AirturnTablePage*>(page)     ? "air turns"
                            : dynamic_cast<const SupportTablePage*>(page)     ? "supports"
                            : dynamic_cast<const NotchTableDialog*>(page)     ? "notches"
                            : dynamic_cast<const SpecificationPage*>(page)    ? "specifications"
                            : dynamic_cast<const AncillaryPage*>(page)        ? "ancillaries"
                            : dynamic_cast<const DiameterSizesPage*>(page)    ? "diameters"
                            : dynamic_cast<const MaterialDialog*>(page)       ? "materials"
                            : dynamic_cast<const MaterialTablePage*>(page)    ? "facings"
                            : dynamic_cast<const TakeoffDefaultsPage*>(page)  ? "takeoff defaults"
                            : dynamic_cast<const TakeoffOptionsPage*>(page)   ? "takeoff options"
                            : dynamic_cast<const DamperTablePage*>(page)      ? "dampers"
                            : dynamic_cast<const SilencerPage*>(page)         ? "silencers"
                                                                              : typeid(*page).name());
        }
        return kinds;
    }
};

TEST_F(DefaultsSheetTest, ThePagesInTheirOrderTheAncillariesOnlyWithTheSecondCategory)
{
    const std::vector<std::string> menu = {"seams",     "connectors",     "stiffeners",  "splitters",
                                           "air turns", "supports",       "notches",     "specifications",
                                           "ancillaries", "diameters",    "materials",   "facings",
                                           "takeoff defaults", "takeoff options", "dampers",  "silencers"};
    EXPECT_EQ(pageKinds(DefaultsSheet::MenuFlags), menu);
    std::vector<std::string> withoutSecond = menu;
    // Index 8 is "ancillaries", counted from "seams" at 0. The expected list depends on that
    // position, so a page added before it in the menu list moves the index too.
    withoutSecond.erase(withoutSecond.begin() + 8);
    EXPECT_EQ(pageKinds(DefaultsSheet::CategoryFirst), withoutSecond);
}

TEST(DefaultsSheet, TheTitleSaysWhenNothingCanBeSaved)
{
    const std::string plain = TheDictionary().text(1162);
    // Cuts the dots at the end of the menu text: for "Sizes..." the last other character is at 4,
    // so 5 characters stay. A text of dots alone gives npos, which wraps to 0 when 1 is added and
    // leaves an empty title.
    const std::string title = plain.substr(0, plain.find_last_not_of('.') + 1);
    EXPECT_EQ(DefaultsSheet::titleText(true, true).c_str(), title);
    EXPECT_EQ(DefaultsSheet::titleText(true, false).c_str(), title + " (" + TheDictionary().text(1407) + ")");
    // The first argument outranks the second: when it is false, text 2960 is added whatever the
    // other says, and text 1407 appears only for true with false.
    EXPECT_EQ(DefaultsSheet::titleText(false, true).c_str(), title + " (" + TheDictionary().text(2960) + ")");
    EXPECT_EQ(DefaultsSheet::titleText(false, false).c_str(), title + " (" + TheDictionary().text(2960) + ")")
        << "a database that is not loaded says so first";
}

// In the first case Cancel keeps the sheet open, so a second close is needed and asks again; No
// then ends it without accepting. In the second case a single Yes ends it accepted.
TEST_F(DefaultsSheetTest, TheCloseBoxAsksAsTheOptionsSheetsDo)
{
    const struct {
        std::vector<int> answers;
        bool accepted;
        size_t questions;
    } cases[] = {{{IDCANCEL, IDNO}, false, 2}, {{IDYES}, true, 1}};
    for (const auto& c : cases) {
        Answered<DefaultsSheet> sheet(nullptr, DefaultsSheet::MenuFlags);
        sheet.answers = c.answers;
        bool keptAfterCancel = true;
        ModalScript script;
        // Lets the script go on only when both the sheet and its first page have windows, as the
        // closes are sent to a real handle.
        script.then([&] { return sheet.handle() != nullptr && sheet.page(0)->handle() != nullptr; })
            .then([&] {
                // Sends one close for each expected question and stops early if the sheet has
                // already ended, so a wrong answer shows in the checks below and no message goes
                // to a sheet that is gone.
                for (size_t i = 0; i < c.questions && !sheet.hasEnded(); ++i) {
                    SendMessageA(sheet.handle(), WM_CLOSE, 0, 0);
                    // Only the closes before the last must leave the sheet open. With two
                    // questions this looks after the first; with one it never looks, and
                    // keptAfterCancel stays true.
                    if (i + 1 < c.questions)
                        keptAfterCancel = !sheet.hasEnded() && IsWindow(sheet.handle());
                }
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        // Compares number and wording together: two closes must have asked the same question
        // twice.
        EXPECT_EQ(sheet.asked, std::vector<std::string>(c.questions, "Save the changes?"));
        EXPECT_TRUE(keptAfterCancel);
        EXPECT_EQ(sheet.allAccepted() != 0, c.accepted);
    }
}

// Each table page's tabs and category under the sheet's flags: a name, its tab count and its category.
struct PageCategory {
    std::string page;
    // 0 means a tab control without tabs, -1 that the page has no tab control at all.
    int tabs;
    int category;
    bool operator==(const PageCategory&) const = default;
};

// Found by the test library through the argument's namespace, so a failed comparison prints
// "seams: 2 tabs, 0" in place of raw bytes.
void PrintTo(const PageCategory& p, std::ostream* out) { *out << p.page << ": " << p.tabs << " tabs, " << p.category; }

// The flags decide two things apart from each other: how many category tabs a page has and which
// category it opens on. With CategoryThird the connectors have one tab and open on 2, while the
// supports have none and still open on 2. The seams stay on 0 in every case.
TEST_F(DefaultsSheetTest, TheFlagsChooseTheCategoryTabsAndTheCategoryEachTablePageOpensOn)
{
    const struct {
        int flags;
        std::vector<PageCategory> pages;
    } cases[] = {
        {DefaultsSheet::MenuFlags,
         {{"seams", 2, 0}, {"connectors", 2, 0}, {"stiffeners", 2, 0}, {"splitters", 2, 0}, {"air turns", 2, 0},
          {"supports", 2, 0}, {"dampers", 1, 0}, {"silencers", 2, 0}}},
        {0x0001,
         {{"seams", 0, 0}, {"connectors", 0, 1}, {"stiffeners", 0, 1}, {"splitters", 0, 1}, {"air turns", 0, 1},
          {"supports", 0, 1}, {"dampers", 0, 1}, {"silencers", 0, 1}}},
        {DefaultsSheet::CategoryThird,
         {{"seams", 0, 0}, {"connectors", 1, 2}, {"stiffeners", 1, 2}, {"splitters", 1, 2}, {"air turns", 1, 2},
          {"supports", 0, 2}, {"dampers", 0, 2}, {"silencers", 0, 2}}},
        {~0,
         {{"seams", 2, 0}, {"connectors", 3, 0}, {"stiffeners", 3, 0}, {"splitters", 3, 0}, {"air turns", 3, 0},
          {"supports", 2, 0}, {"dampers", 1, 0}, {"silencers", 2, 0}}},
    };
    for (const auto& c : cases) {
        DefaultsSheet sheet(nullptr, c.flags);
        std::vector<PageCategory> seen;
        ModalScript script;
        script.then([&] { return sheet.handle() != nullptr; }).then([&] {
            for (int i = 0; i < sheet.pageCount(); ++i) {
                auto* page = dynamic_cast<TabbedTablePage*>(sheet.page(i));
                // Pages without category tabs, such as the notches, are passed over, so the
                // expected lists name only the tabbed ones, in the sheet's order.
                if (!page)
                    continue;
                // The page is shown before its tab control is looked up, because the search starts
                // from the page's window; with a null parent FindWindowExA would search the
                // desktop's children instead.
                sheet.selectPage(i, true);
                HWND tabs = FindWindowExA(page->handle(), nullptr, "SysTabControl32", nullptr);
                const char* name = dynamic_cast<SeamTablePage*>(page)         ? "seams"
                                   : dynamic_cast<ConnectorTablePage*>(page)  ? "connectors"
                                   : dynamic_cast<StiffenerTablePage*>(page)  ? "stiffeners"
                                   : dynamic_cast<SplitterTablePage*>(page)   ? "splitters"
                                   : dynamic_cast<AirturnTablePage*>(page)    ? "air turns"
                                   : dynamic_cast<SupportTablePage*>(page)    ? "supports"
                                   : dynamic_cast<DamperTablePage*>(page)     ? "dampers"
                                   : dynamic_cast<SilencerPage*>(page)        ? "silencers"
                                                                              : "other";
                seen.push_back({name, tabs ? int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)) : -1, page->category()});
            }
            // Ends the sheet so that run returns; without it the test would stay in the modal
            // loop.
            ClickItem(sheet.handle(), IDCANCEL);
            return true;
        });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(seen, c.pages) << "flags " << c.flags;
    }
}

TEST_F(DefaultsSheetTest, APageLeftForOthersAndShownAgainStillHoldsWhatWasTypedOnIt)
{
    // Differs from the 36 typed later, so the test can tell the typed text from the stored value,
    // both on the page and in the database after Cancel.
    db->takeoff().modelSegments = 48;
    DefaultsSheet sheet(nullptr, DefaultsSheet::MenuFlags);
    int takeoff = -1;
    for (int i = 0; i < sheet.pageCount(); ++i)
        if (dynamic_cast<TakeoffDefaultsPage*>(sheet.page(i)))
            takeoff = i;
    // Fails when the page was not found (-1) and also when it comes first, since page 0 serves
    // below as the other page to leave for.
    ASSERT_GT(takeoff, 0) << "the takeoff defaults page comes after the seams";
    std::string shown;
    bool leftForTheSeams = false;
    ModalScript script;
    script.then([&] { return sheet.handle() != nullptr; }).then([&] {
        sheet.selectPage(takeoff, true);
        HWND page = sheet.page(takeoff)->handle();
        SetDlgItemTextA(page, TakeoffDefaultsPage::ItemSegments, "36");
        sheet.selectPage(0, true);
        // The old window may be destroyed or merely hidden; either counts as having left the page.
        leftForTheSeams = !IsWindow(page) || !IsWindowVisible(page);
        // A second page is visited before the return, so the text has to outlast more than one
        // change of page.
        sheet.selectPage(takeoff + 1, true);
        sheet.selectPage(takeoff, true);
        char text[32] = {};
        // Asks the page for its handle again instead of using the one from before, which may no
        // longer be a window.
        GetDlgItemTextA(sheet.page(takeoff)->handle(), TakeoffDefaultsPage::ItemSegments, text, int(sizeof text));
        shown = text;
        ClickItem(sheet.handle(), IDCANCEL);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(leftForTheSeams);
    EXPECT_EQ(shown, "36") << "the segment count typed before the seams and the options were shown";
    EXPECT_EQ(db->takeoff().modelSegments, 48) << "Cancel keeps the settings";
}

} // namespace
