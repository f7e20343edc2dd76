// The lead set page in a system property sheet on the test display, driven by control id with real clicks
// and keys: deleting sets (and never the last), a new set from the current one, names typed and left
// empty, a custom lead that vanished from the custom leads page while another page was shown, the loop
// dialog, the read-only page without the right to change the tables, and LEADS.BRX after OK and Cancel.
// With SCREENSHOT_DIR set the page and the loop dialog are photographed.

#include "MachineScreenKit.h"
#include "MachineTestKit.h"

#include "controls/EditBox.h"
#include "database/Setup.h"
#include "tables/machines/LeadSetPage.h"

#include <string>
#include <vector>

using namespace machinetest;

namespace {

// Always looks on the first page, where run puts the lead set page, so it also works while the
// second page is in front.
HWND PageItem(PropertySheet& sheet, int id)
{
    return GetDlgItem(sheet.page(0)->handle(), id);
}

// Replaces the text of the set list's edit field by typing, as the user does; "" clears it.
void TypeSetName(PropertySheet& sheet, const char* name)
{
    HWND edit = FindEditChild(PageItem(sheet, LeadSetPage::ItemSetList));
    SetFocus(edit);
    // Selecting everything first lets the single backspace clear the field, and this is also what
    // makes an empty name work, as no character follows then.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    TypeKey(edit, VK_BACK, '\b');
    // The low byte of VkKeyScanA is the virtual key; the shift state in the high byte is dropped.
    // Capitals still arrive, because the character itself is passed along with the key.
    for (const char* c = name; *c; ++c)
        TypeKey(edit, VkKeyScanA(*c) & 0xFF, *c);
}

// An empty field gives -1, so it cannot be mistaken for a length of 0. Text that does not begin
// with a number makes stod throw.
double FieldNumber(PropertySheet& sheet, int id)
{
    const std::string text = WindowText(PageItem(sheet, id));
    return text.empty() ? -1 : std::stod(text);
}

class LeadSetOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();

        auto* hook = new CustomLead;
        hook->name = "Hook";
        hook->path = StraightLeadShape(4);
        auto* tail = new CustomLead;
        tail->name = "Tail";
        tail->path = StraightLeadShape(6);
        // The order decides the kinds: custom leads count from 100, so Hook is 100 and Tail 101
        // until the list changes.
        customs.insertAt(hook);
        customs.insertAt(tail);

        leads = &LeadsOf(*db);
        leads->clearSets();
        // Position -1 appends, which puts Plasma at 0, Fine at 1 and Thick at 2; the tests rely on
        // these positions.
        for (const char* name : {"Plasma", "Fine", "Thick"})
            leads->insertSet(new LeadSet(name), -1);
        // The outer and inner leads get different kinds and lengths, so a test can tell from the
        // numbers which lead a copy was taken from.
        Lead& outer = leads->set(0)->outerLead;
        outer.inKind = 1;
        outer.inLength = 5;
        outer.outKind = 2;
        outer.outLength = 3;
        outer.overcut = 1.5;
        leads->set(0)->innerLead.inKind = 4;
        leads->set(0)->innerLead.inLength = 8;
        db->setup().currentLead = 0;
        // Saving first gives LEADS.BRX known contents, and the bytes kept next are what the tests
        // compare with when nothing may be written.
        ASSERT_EQ(leads->save(), 1);
        storedBefore = bytesOf(LeadTable::FileName);
    }
    // The page alone, or followed by a page of no interest that it can be left for.
    void run(bool secondPage, const std::vector<std::function<bool()>>& steps, int button)
    {
        PropertySheet sheet(&host, "Cutting options", PSH_NOAPPLYNOW, false);
        sheet.addPage(new LeadSetPage(&sheet, &customs));
        if (secondPage)
            sheet.addPage(new CaptionedDialog(&sheet, ResourceRef(LeadSetPage::TemplateId), "Other"));
        // The steps are made before the sheet exists, so they reach it through this pointer. It is
        // valid only while RunSheet runs and is cleared afterwards, because the sheet is a local
        // object.
        shown = &sheet;
        RunSheet(sheet, steps, button);
        shown = nullptr;
    }
    // Only to be called from within a step, since shown is null outside run.
    LeadSetPage& page() const { return *static_cast<LeadSetPage*>(shown->page(0)); }

    DynPtrArray<CustomLead> customs{true, 8};
    LeadTable* leads = nullptr;
    PropertySheet* shown = nullptr;
    std::string storedBefore;
};

TEST_F(LeadSetOnScreen, DeletingKeepsThePositionOrStepsBackAndNeverTakesTheLastSet)
{
    db->setup().currentLead = 1;
    Messages yes(IDYES);
    // The flags start at the opposite of what is expected, so a step that never ran cannot pass
    // the checks.
    bool enabledFirst = false, enabledAtEnd = true;
    std::string afterMiddle, afterLast;
    std::vector<std::string> listAtEnd;
    run(false,
        {Once([&] {
             enabledFirst = IsWindowEnabled(PageItem(*shown, LeadSetPage::ItemDelete)) != 0;
             // The current position is 1. Removing Fine moves Thick into it, so the position
             // stays; removing Thick leaves nothing at 1, and the page steps back to Plasma at 0.
             ClickDialogItem(page().handle(), LeadSetPage::ItemDelete);   // Fine, in the middle
             afterMiddle = Selected(page().handle(), LeadSetPage::ItemSetList);
             ClickDialogItem(page().handle(), LeadSetPage::ItemDelete);   // Thick, now the last
             afterLast = Selected(page().handle(), LeadSetPage::ItemSetList);
             enabledAtEnd = IsWindowEnabled(PageItem(*shown, LeadSetPage::ItemDelete)) != 0;
             ClickDialogItem(page().handle(), LeadSetPage::ItemDelete);   // disabled: nothing happens
             listAtEnd = ComboTexts(PageItem(*shown, LeadSetPage::ItemSetList));
         })},
        PSBTN_CANCEL);
    EXPECT_TRUE(enabledFirst);
    EXPECT_EQ(afterMiddle, "Thick") << "the position stays and shows the following set";
    EXPECT_EQ(afterLast, "Plasma") << "after the last set the one before it";
    EXPECT_FALSE(enabledAtEnd) << "one set left: delete is disabled";
    EXPECT_EQ(listAtEnd, std::vector<std::string>{"Plasma"});
    // Three clicks but two questions: the click on the disabled button asked nothing. The count is
    // asserted because both entries are read next.
    ASSERT_EQ(yes.count(), 2u) << "each deletion asked first";
    EXPECT_EQ(yes[0].text, std::string(TheDictionary().text(266)) + " \"Fine\"?");
    EXPECT_EQ(yes[1].caption, TheDictionary().text(268));
    // The page works on its own copy of the table, so the two deletions never reach the database's
    // sets.
    EXPECT_EQ(leads->count(), 3) << "Cancel: the database's sets stay";
    EXPECT_TRUE(bytesOf(LeadTable::FileName) == storedBefore) << "Cancel: LEADS.BRX byte for byte as before";
}

TEST_F(LeadSetOnScreen, ANewSetTakesTheCurrentLeadsAndOkWritesLeadsBrx)
{
    std::vector<std::string> list;
    std::string otherKind, shownAfterAdd;
    double otherLength = 0;
    bool newLengthShown = false, customLengthShown = true;
    run(false,
        {Once([&] {
             // The typed name belongs to the set shown, Plasma. Pressing Add must first store it
             // there, and only then make the new set, or the typing would be lost or go to the
             // wrong set.
             TypeSetName(*shown, "Coarse");
             ClickDialogItem(page().handle(), LeadSetPage::ItemAdd);
             list = ComboTexts(PageItem(*shown, LeadSetPage::ItemSetList));
             shownAfterAdd = Selected(page().handle(), LeadSetPage::ItemSetList);
             // The first index picks the lead (0 outer, 1 inner, 2 other), the second the side (0
             // in, 1 out). This is therefore the other lead's way in, which the new set takes from
             // Plasma's outer lead: kind 1, length 5.
             otherKind = Selected(page().handle(), LeadSetPage::KindItems[2][0]);
             otherLength = FieldNumber(*shown, LeadSetPage::LengthItems[2][0]);
             // Text 586 stands for kind 1 and text 589 for kind 4, so this choice is checked below
             // as an outKind of 4 on the inner lead.
             Choose(page().handle(), LeadSetPage::KindItems[1][1], TheDictionary().text(589));
             Choose(page().handle(), LeadSetPage::KindItems[2][0], "Hook");
             customLengthShown = IsWindowEnabled(PageItem(*shown, LeadSetPage::LengthItems[2][0])) != 0;
             // An empty name is no name: the new set keeps its own.
             TypeSetName(*shown, "");
             // This goes to the new set, which is the current one, and is found again as 7 in set
             // 3.
             SetWindowTextA(PageItem(*shown, LeadSetPage::LengthItems[0][0]), "7");
             newLengthShown = FieldNumber(*shown, LeadSetPage::LengthItems[0][0]) == 7;
             SaveScreenshot("lead_sets");
         })},
        PSBTN_OK);
    const std::string newName = TheDictionary().text(136);
    EXPECT_EQ(list, (std::vector<std::string>{"Coarse", "Fine", "Thick", newName})) << "typed before Add: renamed";
    EXPECT_EQ(shownAfterAdd, newName) << "the new set is shown";
    EXPECT_EQ(otherKind, TheDictionary().text(586)) << "the other lead is a copy of the outer lead";
    EXPECT_DOUBLE_EQ(otherLength, 5);
    EXPECT_TRUE(newLengthShown);
    EXPECT_FALSE(customLengthShown) << "a custom lead's length is its shape's";

    // OK: the database's table, the set-up and LEADS.BRX, which reads back through the lead table.
    EXPECT_EQ(db->setup().currentLead, 3);
    LeadTable back;
    ASSERT_EQ(back.load(1), 1);
    ASSERT_EQ(back.count(), 4);
    // The same checks run on the table in memory and on the one read from the file, so a value
    // that reached only one of them is noticed.
    for (const LeadTable* table : {static_cast<const LeadTable*>(leads), static_cast<const LeadTable*>(&back)}) {
        EXPECT_STREQ(table->set(0)->name.c_str(), "Coarse");
        const LeadSet& made = *table->set(3);
        EXPECT_STREQ(made.name.c_str(), newName.c_str());
        EXPECT_DOUBLE_EQ(made.outerLead.inLength, 7);
        EXPECT_EQ(made.otherLead.outKind, 2);
        EXPECT_DOUBLE_EQ(made.otherLead.overcut, 1.5);
        EXPECT_EQ(made.innerLead.inKind, 4);
        EXPECT_EQ(made.innerLead.outKind, 4) << "chosen in its kind list";
        // Hook is the first custom lead, hence kind 100. The name and shape are stored beside it,
        // as the number alone changes its meaning when the list changes.
        EXPECT_EQ(made.otherLead.inKind, 100);
        EXPECT_STREQ(made.otherLead.inName.c_str(), "Hook");
        ASSERT_NE(made.otherLead.inShape, nullptr) << "a custom lead's shape goes with the lead";
        EXPECT_DOUBLE_EQ(made.innerLead.inLength, 8);
    }
    ::Setup setup;
    // A fresh set-up is loaded, so this proves that the position was written to disk and not just
    // set in memory.
    ASSERT_EQ(setup.load(1), 1);
    EXPECT_EQ(setup.currentLead, 3);
}

TEST_F(LeadSetOnScreen, ACustomLeadGoneFromTheListShowsItsOldNameWhenThePageIsShownAgain)
{
    Lead& outer = leads->set(0)->outerLead;
    // No shape is given for the way in, unlike the way out: the shape checked at the end can only
    // have come from the custom lead list.
    outer.inKind = 101;
    outer.inName = "Tail";
    outer.outKind = 100;
    outer.outName = "Hook";
    outer.outShape = StraightLeadShape(4);
    std::string before[2], after[2];
    std::vector<std::string> entries;
    bool lengthBefore = true, lengthAfter = true;
    run(true,
        {Once([&] {
             before[0] = Selected(page().handle(), LeadSetPage::KindItems[0][0]);
             before[1] = Selected(page().handle(), LeadSetPage::KindItems[0][1]);
             lengthBefore = IsWindowEnabled(PageItem(*shown, LeadSetPage::LengthItems[0][1])) != 0;
             shown->selectPage(1, true);
             // The custom leads page removes Hook meanwhile.
             customs.removeAt(0, true);
             // Coming back to the page is what makes it look up the custom leads again.
             shown->selectPage(0, true);
             after[0] = Selected(page().handle(), LeadSetPage::KindItems[0][0]);
             after[1] = Selected(page().handle(), LeadSetPage::KindItems[0][1]);
             entries = ComboTexts(PageItem(*shown, LeadSetPage::KindItems[0][1]));
             lengthAfter = IsWindowEnabled(PageItem(*shown, LeadSetPage::LengthItems[0][1])) != 0;
             SaveScreenshot("lead_sets_custom");
         })},
        PSBTN_OK);
    EXPECT_EQ(before[0], "Tail");
    EXPECT_EQ(before[1], "Hook");
    EXPECT_FALSE(lengthBefore) << "a custom lead's length is its shape's";
    EXPECT_EQ(after[0], "Tail") << "found again by its name";
    EXPECT_EQ(after[1], "*Hook*");
    // Six built-in entries, Tail and the extra entry make 8. The positions 6 and 7 correspond to
    // the kinds 100 and 101.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[6], "Tail");
    EXPECT_EQ(entries[7], "*Hook*");
    EXPECT_FALSE(lengthAfter);

    // The kinds follow the new list; the vanished lead keeps cutting with the shape it stored.
    LeadTable back;
    ASSERT_EQ(back.load(1), 1);
    for (const LeadTable* table : {static_cast<const LeadTable*>(leads), static_cast<const LeadTable*>(&back)}) {
        const Lead& saved = table->set(0)->outerLead;
        EXPECT_EQ(saved.inKind, 100);
        EXPECT_STREQ(saved.inName.c_str(), "Tail");
        ASSERT_NE(saved.inShape, nullptr);
        EXPECT_DOUBLE_EQ(saved.inShape->element(0)->endPoint().x, 6);
        // One custom lead is left, so 101 is the first kind past the list. The asterisks belong to
        // the display only: the name is saved as plain "Hook", and the stored shape of length 4
        // stays.
        EXPECT_EQ(saved.outKind, 101);
        EXPECT_STREQ(saved.outName.c_str(), "Hook");
        ASSERT_NE(saved.outShape, nullptr);
        EXPECT_DOUBLE_EQ(saved.outShape->element(0)->endPoint().x, 4);
    }
}

TEST_F(LeadSetOnScreen, TheLoopDialogStoresIntoTheLeadAndWithoutTheRightNothingChanges)
{
    // The order matters: both rounds share one fixture, and the second expects the loop values and
    // the file that the first one left.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        mayChange() = right;
        std::vector<int> enabled;
        bool lengthReadOnly = false, loopKindEnabled = true, loopSizeReadOnly = false;
        HWND loop = nullptr;
        run(false,
            {Once([&] {
                 for (int id : {int(LeadSetPage::ItemAdd), int(LeadSetPage::ItemDelete), LeadSetPage::KindItems[0][0],
                                LeadSetPage::KindItems[2][1], int(LeadSetPage::ItemOuterLoop)})
                     if (IsWindowEnabled(PageItem(*shown, id)))
                         enabled.push_back(id);
                 // Number fields are locked by the read-only style and not by disabling, so the
                 // style is checked here instead of IsWindowEnabled.
                 lengthReadOnly =
                     (GetWindowLongA(PageItem(*shown, LeadSetPage::LengthItems[0][0]), GWL_STYLE) & ES_READONLY) != 0;
                 // The press and release go through the input queue: the dialog opens in the sheet's loop.
                 RECT r;
                 HWND button = PageItem(*shown, LeadSetPage::ItemOuterLoop);
                 GetClientRect(button, &r);
                 const POINT at = ScreenPoint(button, r.right / 2, r.bottom / 2);
                 SendMouseAt(0, at);
                 SendMouseAt(MOUSEEVENTF_LEFTDOWN, at);
                 SendMouseAt(MOUSEEVENTF_LEFTUP, at);
             }),
             [&] {
                 loop = NestedDialog(shown->handle());
                 // False means that the dialog has not opened yet, since the queued click may
                 // still be waiting, and the step has to be tried again.
                 if (!loop)
                     return false;
                 loopKindEnabled = IsWindowEnabled(GetDlgItem(loop, 3044)) != 0;
                 loopSizeReadOnly = (GetWindowLongA(GetDlgItem(loop, 3042), GWL_STYLE) & ES_READONLY) != 0;
                 if (right) {
                     // Text 2950 is the entry for loop kind 2; the fields 3042 and 3043 take the
                     // size and the angle.
                     Choose(loop, 3044, TheDictionary().text(2950));
                     SetDlgItemTextA(loop, 3042, "4.5");
                     SetDlgItemTextA(loop, 3043, "60");
                     SaveScreenshot("loop_dialog");
                 }
                 // OK is pressed in both rounds. Without the right even this must not change the
                 // lead. The next step then waits for the dialog to close before the sheet's own
                 // OK is pressed.
                 ClickItem(loop, IDOK);
                 return true;
             },
             [&] { return !IsWindow(loop) || !IsWindowVisible(loop); }},
            PSBTN_OK);
        const Lead& outer = leads->set(0)->outerLead;
        if (right) {
            EXPECT_EQ(enabled.size(), 5u);
            EXPECT_FALSE(lengthReadOnly);
            EXPECT_TRUE(loopKindEnabled);
            EXPECT_EQ(outer.loopKind, 2);
            EXPECT_DOUBLE_EQ(outer.loopSize, 4.5);
            EXPECT_DOUBLE_EQ(outer.loopAngle, 60);
            // The first round has written the file, so its new bytes become the state that the
            // round without the right is compared with.
            storedBefore = bytesOf(LeadTable::FileName);
        } else {
            EXPECT_EQ(enabled, std::vector<int>{LeadSetPage::ItemOuterLoop}) << "only the loop may be looked at";
            EXPECT_TRUE(lengthReadOnly);
            EXPECT_FALSE(loopKindEnabled);
            EXPECT_TRUE(loopSizeReadOnly);
            EXPECT_EQ(outer.loopKind, 2) << "the table as the first run left it";
            EXPECT_TRUE(bytesOf(LeadTable::FileName) == storedBefore) << "nothing written";
        }
    }
}

}  // namespace
