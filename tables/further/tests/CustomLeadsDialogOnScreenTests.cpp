// The custom leads page in its sheet on the test display: a line appended through the grid and set to 10
// at 90 degrees, the mirrored preview with the grid greyed, a lead chosen and deleted, and OK carrying the
// lead sets' kinds through the deletion with a word about the set that lost its lead.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "geometry/ArcElement.h"
#include "geometry/Lead.h"
#include "geometry/LineElement.h"
#include "tables/further/CustomLeadEditor.h"
#include "tables/further/CustomLeadPreview.h"
#include "tables/further/CustomLeadsDialog.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/MachineTables.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

using namespace furthertest;

// Builds a named lead on the heap from elements given in path order: `at` counts up from 0, so the
// order of the list becomes the numbering that element(0), element(1) and so on read back.
CustomLead* LeadOnScreen(const char* name, std::initializer_list<PathElement*> elements)
{
    auto* lead = new CustomLead;
    lead->name = name;
    int at = 0;
    for (PathElement* element : elements)
        lead->insertElement(element, at++);
    return lead;
}

// Three leads, Hook, Step and Tail at indexes 0, 1 and 2 (inserting at -1 appends), and one lead
// set that refers to two of them. A custom lead's kind is 100 plus its index, so Step is 101 and
// Tail 102; the deletion test depends on this order.
struct CustomLeadsOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        // SetUp runs before each test, but the static initialiser runs once in the process, so the
        // machine tables are registered a single time.
        static bool registered = [] {
            RegisterMachineTables();
            return true;
        }();
        (void)registered;
        messages.listen();
        LeadTable& leads = LeadsOf(*db);
        // The arc has its centre at (20, 5) and radius 5: it starts at 270 degrees in (20, 0),
        // where the line ends, and ends at 90 degrees in (20, 10).
        leads.customLeads.insertAt(
            LeadOnScreen("Hook", {new LineElement(0, 0, 20, 0), ArcElement::fromStartPoint(Point3(20, 0), 5, 270, 90, 0)}),
            -1);
        leads.customLeads.insertAt(LeadOnScreen("Step", {new LineElement(0, 0, 10, 0)}), -1);
        leads.customLeads.insertAt(LeadOnScreen("Tail", {new LineElement(0, 0, 5, 0)}), -1);
        auto* set = new LeadSet("Plasma");
        set->outerLead.inKind = 101;    // "Step", deleted below
        set->outerLead.outKind = 102;   // "Tail", which moves up
        leads.sets.insertAt(set, -1);
    }
};

TEST_F(CustomLeadsOnScreen, ElementsViewChoiceDeleteAndApply)
{
    PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
    auto* page = new CustomLeadsDialog(&sheet);
    sheet.addPage(page);
    int rowsAtStart = -1, rowsAfterInsert = -1, rowsAfterDelete = -1;
    Point3 tailEndAfterLift;
    // The start values are the opposite of what is expected below, so a script step that is not
    // reached makes the checks fail.
    bool gridEnabledMirrored = true, gridEnabledStored = false, previewAsStored = true;
    int currentAfterDelete = -1;
    std::string chooserAfterDelete;
    // The steps run while sheet.run() blocks in the modal loop. A step is repeated until it
    // returns true, which makes the first one a plain wait for the grid's window.
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            rowsAtStart = page->grid()->rowCount();
            // The insert-line button of the last row appends a line where the arc ends.
            PostMessageA(page->grid()->handle(), MsgCellChanged, CustomLeadEditor::ColumnInsertLine, 2);
            // The message is posted, so the row appears after this step has returned; the count is
            // read in the next one.
            return true;
        })
        .then([&] {
            rowsAfterInsert = page->grid()->rowCount();
            // The first line typed as 10 long at 90 degrees: everything after it is lifted.
            CustomLead* lead = page->currentLead();
            lead->segments[0].first = 10;
            lead->segments[0].second = 90;
            page->grid()->load();
            PostMessageA(page->grid()->handle(), MsgCellChanged, CustomLeadEditor::ColumnSecond, 0);
            return true;
        })
        .then([&] {
            tailEndAfterLift = page->currentLead()->element(2)->endPoint();
            SaveScreenshot("custom-leads-stored");
            // BM_CLICK is sent, not posted, so the page has handled the click by the time the grid
            // and the preview are asked for their state.
            SendMessageA(GetDlgItem(page->handle(), CustomLeadsDialog::ItemViewMirrored), BM_CLICK, 0, 0);
            gridEnabledMirrored = IsWindowEnabled(page->grid()->handle()) != 0;
            previewAsStored = page->preview()->showsAsStored();
            SaveScreenshot("custom-leads-mirrored");
            SendMessageA(GetDlgItem(page->handle(), CustomLeadsDialog::ItemViewStored), BM_CLICK, 0, 0);
            gridEnabledStored = IsWindowEnabled(page->grid()->handle()) != 0;
            // The second lead chosen, as the drop-down list leaves it, then deleted (the question answered
            // yes).
            HWND chooser = GetDlgItem(page->handle(), CustomLeadsDialog::ItemChooser);
            SendMessageA(chooser, CB_SETCURSEL, 1, 0);
            // CB_SETCURSEL moves the selection without telling the parent, so the CBN_SELCHANGE
            // that a user's choice would cause is sent by hand; without it Hook would still be the
            // current lead when Delete is clicked.
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(CustomLeadsDialog::ItemChooser, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(chooser));
            {
                // The yes answers are confined to this block and gone before OK is pressed,
                // because the word about the set is looked for in the fixture's own `messages`.
                testkit::Messages yes(AnswerYes);
                ClickItem(page->handle(), CustomLeadsDialog::ItemDelete);
            }
            currentAfterDelete = page->currentIndex();
            rowsAfterDelete = page->grid()->rowCount();
            chooserAfterDelete = WindowText(chooser);
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rowsAtStart, 3) << "two elements and the appending row";
    EXPECT_EQ(rowsAfterInsert, 4);
    // The first line's end went from (20, 0) to (0, 10): the appended line, at the arc's end (20, 10), with it.
    EXPECT_NEAR(tailEndAfterLift.x, 0, 1e-9);
    // The path is shifted, not turned: the first line's end moves by (-20, +10), which takes the
    // appended line's end from (20, 10) to (0, 20).
    EXPECT_NEAR(tailEndAfterLift.y, 20, 1e-9);
    EXPECT_FALSE(gridEnabledMirrored);
    EXPECT_FALSE(previewAsStored);
    EXPECT_TRUE(gridEnabledStored);
    EXPECT_EQ(currentAfterDelete, 1) << "the next lead became current";
    EXPECT_EQ(rowsAfterDelete, 2);
    EXPECT_EQ(chooserAfterDelete, "Tail");

    LeadTable& leads = LeadsOf(*db);
    ASSERT_EQ(leads.customLeads.count(), 2);
    EXPECT_EQ(leads.customLeads.at(0)->elementCount(), 3);
    EXPECT_STREQ(leads.customLeads.at(1)->name.c_str(), "Tail");
    // Tail moved from index 2 to 1, hence from kind 102 to 101, the number Step had before.
    EXPECT_EQ(leads.sets.at(0)->outerLead.outKind, 101) << "Tail's sets follow it";
    EXPECT_EQ(leads.sets.at(0)->outerLead.inKind, 0) << "Step's sets fall back to the default";
    ASSERT_EQ(page->resetLeads().size(), 1u);
    bool told = false;
    for (const testkit::Messages::Shown& shown : messages.shown())
        told = told || shown.text.find("Plasma") != std::string::npos;
    EXPECT_TRUE(told) << "the set that lost its lead is named";
}

TEST_F(CustomLeadsOnScreen, TypedNameNewLeadAndDeletingTheLast)
{
    PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
    auto* page = new CustomLeadsDialog(&sheet);
    sheet.addPage(page);
    std::string firstName, newName;
    int countAfterNew = -1, currentAfterNew = -1, newElements = -1, rowsOfNew = -1;
    bool noneAfterLast = false, deleteEnabledAfterLast = true;
    LRESULT selectionAfterLast = 0;
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            HWND chooser = GetDlgItem(page->handle(), CustomLeadsDialog::ItemChooser);
            SetWindowTextA(chooser, "Hooked");
            // SetWindowTextA stands in for typing; the page learns of it through this
            // notification, sent by hand.
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(CustomLeadsDialog::ItemChooser, CBN_EDITCHANGE),
                         reinterpret_cast<LPARAM>(chooser));
            {
                testkit::Messages no(AnswerNo);
                ClickItem(page->handle(), CustomLeadsDialog::ItemNew);
            }
            // Read from the working list: the table itself still has Hook, which the last check
            // relies on.
            firstName = page->editing().lead(0)->name.c_str();
            countAfterNew = page->editing().count();
            currentAfterNew = page->currentIndex();
            newName = page->currentLead()->name.c_str();
            newElements = page->currentLead()->elementCount();
            rowsOfNew = page->grid()->rowCount();
            {
                testkit::Messages yes(AnswerYes);
                ClickItem(page->handle(), CustomLeadsDialog::ItemDelete);
            }
            // The new lead was the last of four, so no lead moves up into its place and none
            // becomes current, though three remain; in the test above Tail took the place of Step.
            noneAfterLast = page->currentLead() == nullptr;
            selectionAfterLast = SendMessageA(chooser, CB_GETCURSEL, 0, 0);
            deleteEnabledAfterLast = IsWindowEnabled(GetDlgItem(page->handle(), CustomLeadsDialog::ItemDelete)) != 0;
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(firstName, "Hooked") << "New stores the typed name first";
    EXPECT_EQ(countAfterNew, 4);
    EXPECT_EQ(currentAfterNew, 3);
    EXPECT_EQ(newName, TheDictionary().text(136)) << "No: an empty lead with the new record's name";
    EXPECT_EQ(newElements, 0);
    EXPECT_EQ(rowsOfNew, 1) << "only the appending row";
    EXPECT_TRUE(noneAfterLast);
    EXPECT_EQ(selectionAfterLast, CB_ERR);
    EXPECT_FALSE(deleteEnabledAfterLast);
    EXPECT_STREQ(LeadsOf(*db).customLeads.at(0)->name.c_str(), "Hook") << "Cancel keeps the table";
}

TEST_F(CustomLeadsOnScreen, WithoutTheRightTheLeadsAreReadOnly)
{
    TheUser().rights = 0;
    PropertySheet sheet(host, "Cutting options", PSH_NOAPPLYNOW, false);
    auto* page = new CustomLeadsDialog(&sheet);
    sheet.addPage(page);
    bool newEnabled = true;
    int shownState = -1, rows = -1;
    ModalScript script;
    script.then([&] { return page->handle() && page->grid() && page->grid()->handle(); })
        .then([&] {
            newEnabled = IsWindowEnabled(GetDlgItem(page->handle(), CustomLeadsDialog::ItemNew)) != 0;
            shownState = page->editor()->shownState();
            rows = page->grid()->rowCount();
            // Reports a change in the delete column of row 0 in spite of the read-only state: the
            // refusal has to come from the handling of the message.
            PostMessageA(page->grid()->handle(), MsgCellChanged, CustomLeadEditor::ColumnDelete, 0);
            return true;
        })
        .then([&] {
            // A step of its own, so the posted message is handled before the sheet closes. OK
            // rather than Cancel, since a deletion in the working list would then reach the table
            // and be seen.
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(newEnabled);
    EXPECT_EQ(shownState, GridEditor::ShownReadOnly);
    EXPECT_EQ(rows, 2) << "no appending row";
    EXPECT_EQ(LeadsOf(*db).customLeads.at(0)->elementCount(), 2) << "nothing deleted, nothing applied";
}

// The copy is mirrored in x and both elements are turned round in place. Element 0, (0, 0) to (10,
// 0), becomes (-10, 0) to (0, 0); element 1, (10, 0) to (10, 5), becomes (-10, 5) to (-10, 0). The
// path thus runs from element 1 to element 0 while the indexes stay as they were.
TEST(CustomLeadPreviewTest, TheMirroredCopyKeepsTheNumberingAndRunsTheOtherWay)
{
    CustomLead lead;
    lead.insertElement(new LineElement(0, 0, 10, 0), 0);
    lead.insertElement(new LineElement(10, 0, 10, 5), 1);
    std::unique_ptr<CustomLead> mirrored(MirroredLeadCopy(lead, 0));
    ASSERT_EQ(mirrored->elementCount(), 2);
    EXPECT_NEAR(mirrored->element(0)->startPoint().x, -10, 1e-9);
    EXPECT_NEAR(mirrored->element(0)->endPoint().x, 0, 1e-9);
    EXPECT_NEAR(mirrored->element(1)->startPoint().x, -10, 1e-9);
    EXPECT_NEAR(mirrored->element(1)->startPoint().y, 5, 1e-9);
    EXPECT_NEAR(mirrored->element(1)->endPoint().y, 0, 1e-9);
    EXPECT_NEAR(lead.element(0)->startPoint().x, 0, 1e-9) << "the lead itself is untouched";
}

}  // namespace
