// The item dialogs on the test display. The item properties sheet on two items: the mixed quantity shows
// as not given, an order number typed on the keyboard replaces both items' and OK leaves the untouched
// values as they were. The item numbering dialog: an item renumbered through its button and the input
// dialog moves the others, a group that is taken makes room on Yes, and Cancel puts everything back. The
// job sheet: folders made, renamed and deleted under a scratch projects root, a refused name, the archive
// kind. The collection page: the collection's quantity multiplies every item's. The specifications dialog:
// differing specifications show none and stay unless chosen, categories without items are disabled.

#include "controls/tests/ControlHost.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/tests/JobRecordKit.h"

#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/TableRegistry.h"
#include "controls/InputDialog.h"
#include "jobs/windows/ItemCollectionPage.h"
#include "jobs/windows/ItemNumberingDialog.h"
#include "jobs/windows/ItemPages.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "jobs/JobPart.h"
#include "items/rectangular/ItemClass1223.h"
#include "tables/components/PartLabel.h"
#include "foundation/TypeRegistry.h"
#include "tables/components/ConnectorReference.h"
#include "tables/materials/CustomFields.h"
#include "jobs/windows/SpecificationsDialog.h"
#include "jobs/JobNameRules.h"
#include "jobs/windows/JobPropertySheet.h"
#include "jobs/windows/ProjectPropertySheet.h"
#include "tables/materials/AddressDialog.h"
#include "jobs/Job.h"

namespace {

// Gives the tests a host window, the dictionary and a table registry holding just three fixture
// fields: 29, 17 and 8. Tests that need another field add it themselves after SetUp.
struct ItemPropertiesOnScreenTest : jobtest::JobRecordTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        JobRecordTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost(IntRect(40, 40, 560, 400));
        // The registry outlives a single test, so it is emptied before the fixture's fields go in
        // and again in TearDown; otherwise a field from one test would show up in the forms of the
        // next.
        GetTableRegistry().reset();
        GetTableRegistry().add(new reportkit::FixtureField(29, "Quantity", 0x112));
        GetTableRegistry().add(new reportkit::FixtureField(17, "Order Number", 0));
        GetTableRegistry().add(new reportkit::FixtureField(8, "Notes", 0));
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        delete host;
        PumpMessages(5);
        JobRecordTest::TearDown();
    }
    static std::unique_ptr<JobItem> Item(int quantity, const char* order, const char* notes)
    {
        auto item = std::make_unique<JobItem>();
        item->mode = 1;
        item->quantity = quantity;
        item->orderNumber = order;
        item->notes = notes;
        return item;
    }
};

bool EndsWith(const String& text, const char* tail)
{
    const std::string a(text.c_str()), b(tail);
    // The length is compared first, since the unsigned difference would wrap for a tail longer
    // than the text. For "x/Site A" and "Site A" the comparison starts at 8 - 6 = 2.
    return a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

HWND EditorOf(RecordFormPanel& form, int fieldId)
{
    // Finds the first editor window of the field's group; null groups and groups without editors
    // are passed over, and null is the answer when nothing matches.
    for (PanelGroup* group : form.groupList())
        if (group && group->fieldId == fieldId && group->editors.count() > 0)
            return group->editors.at(0)->handle();
    return nullptr;
}

} // namespace

// Quantity, order number and notes all differ between the two items, and the script types in the
// order number alone. The sheet must then change that one value on both items and leave the other
// two as they were on each.
TEST_F(ItemPropertiesOnScreenTest, TwoItemsKeepWhatWasNotTyped)
{
    auto a = Item(2, "A-1", "north");
    auto b = Item(3, "B-1", "south");
    std::vector<JobItem*> items{a.get(), b.get()};
    ItemPropertiesDialog sheet(host, items, EditEverything, {29, 17, 8});
    ASSERT_NE(sheet.recordPage(), nullptr);
    std::string quantityShown, caption;
    ModalScript script;
    // The step answers false until the page has a window and a form; the next step needs both to
    // find the editors.
    script.then([&] { return sheet.recordPage()->handle() != nullptr && sheet.recordPage()->form(); })
        .then([&] {
            RecordFormPanel& form = *sheet.recordPage()->form();
            quantityShown = WindowText(EditorOf(form, 29));
            caption = WindowText(sheet.handle());
            HWND order = EditorOf(form, 17);
            SetFocus(order);
            // The editor is neither cleared nor selected before the keys are posted, so the exact
            // PO-77 checked below also shows that no old order number was left in front of or
            // behind it.
            for (char c : std::string("PO-77"))
                PostKey(order, 0, c);
            return true;
        })
        .then([&] {
            SaveScreenshot("item-properties-two-items");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(sheet.allAccepted()) << "the opener applies only an accepted sheet";
    EXPECT_EQ(caption, DictionaryText(8383));
    EXPECT_NE(quantityShown, "2") << "the quantities differ";
    sheet.apply(nullptr);
    EXPECT_STREQ(a->orderNumber.c_str(), "PO-77");
    EXPECT_STREQ(b->orderNumber.c_str(), "PO-77");
    EXPECT_EQ(a->quantity, 2);
    EXPECT_EQ(b->quantity, 3);
    EXPECT_STREQ(a->notes.c_str(), "north") << "mixed and untouched";
    EXPECT_STREQ(b->notes.c_str(), "south");
}

// Runs the dialog twice on one job: the first round ends with OK and the second with Cancel. The
// second round starts from the numbers and groups the first one left, so the order of the rounds
// matters.
TEST_F(ItemPropertiesOnScreenTest, NumberingThroughTheButtons)
{
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    for (const char* name : {"Elbow", "Tee", "Cap", "Taper", "Boot"}) {
        auto* item = new JobItem;
        item->itemName = name;
        item->itemNumber = name;
        job.addItem(item, false, false);
    }
    auto numbers = [&] {
        std::vector<int> out;
        for (const JobItem* item : job.items)
            out.push_back(item->sequenceNumber);
        return out;
    };
    for (bool keep : {true, false}) {
        // A recorder for each round, so the count of questions starts at zero again.
        testkit::Messages answers(AnswerYes);
        ItemNumberingDialog dialog(host, job);
        HWND main = nullptr;
        bool numberEnabledAtStart = true;
        int rowsShown = 0;
        ModalScript script;
        script.then([&] { return (main = ShownThreadDialog(nullptr)) != nullptr && dialog.list(); })
            .then([&] {
                numberEnabledAtStart = IsWindowEnabled(GetDlgItem(main, ItemNumberingDialog::NumberId)) != 0;
                rowsShown = dialog.list()->rowCount();
                // The last row (the fifth item, sorted by number) is clicked, then its number button.
                dialog.list()->clickRow(dialog.list()->rowCount() - 1, false, false);
                // Posted and not sent: the button opens a modal input dialog, and a sent message
                // would not return before that dialog is closed, so this step would still be
                // running while the next has to fill it in.
                PostMessageA(main, WM_COMMAND, MAKEWPARAM(ItemNumberingDialog::NumberId, BN_CLICKED),
                             LPARAM(GetDlgItem(main, ItemNumberingDialog::NumberId)));
                return true;
            })
            .then([&] {
                HWND input = ShownThreadDialog(main);
                if (!input)
                    return false;
                // In the first round number 2 is taken by the Tee. The Boot moves from 5 to 2 and
                // those at 2, 3 and 4 go up by one, so 1, 2, 3, 4, 5 becomes 1, 3, 4, 5, 2.
                SetDlgItemTextA(input, InputDialog::ItemEdit, "2");
                PostMessageA(input, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(input, IDOK)));
                return true;
            })
            .then([&] {
                // Waits until the input dialog is gone, so that the group is not changed while it
                // is still open.
                if (ShownThreadDialog(main))
                    return false;
                // Group 1 is taken: the question makes room (the recorder answers Yes).
                dialog.groupSelected(1);
                SaveScreenshot(keep ? "item-numbering" : "item-numbering-cancel");
                ClickItem(main, keep ? IDOK : IDCANCEL);
                return true;
            });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(numberEnabledAtStart) << "nothing selected yet";
        // One group gives 1 + 5 = 6 rows. After the first OK the Boot is in group 1 and the others
        // in group 2, so the second round shows 2 + 5 = 7.
        EXPECT_EQ(rowsShown, keep ? 6 : 7) << "a heading per group and five items";
        if (keep) {
            EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4, 5, 2}));
            EXPECT_EQ(job.itemAt(4)->groupNumber, 1);
            EXPECT_EQ(job.itemAt(0)->groupNumber, 2) << "the others made room";
            EXPECT_EQ(job.currentRevisionRecord()->itemNumbers, (std::vector<int32_t>{1, 3, 4, 5, 2}));
            ASSERT_EQ(answers.shown().size(), 1u);
        } else {
            EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4, 5, 2})) << "Cancel keeps the last OK";
            EXPECT_EQ(job.itemAt(0)->groupNumber, 2);
        }
    }
}

// Goes through the whole job sheet in one run. The page indexes used are 0 totals, 1 header, 2
// information, 3 company address, 4 customer address and 5 revisions. A page gets its window when
// it is first selected, which several steps wait for.
TEST_F(ItemPropertiesOnScreenTest, JobSheetFoldersAndName)
{
    const String root = folder / "PROJECT";
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    job.header.baseFolder = root.plus("/");
    testkit::Messages answers(AnswerYes);
    JobPropertySheet sheet(host, job, true, true, true);
    JobHeaderPage& page = *sheet.headerPage();
    // Makes a step that fills in the input dialog and presses OK. The text is captured by value
    // because the parameter is gone when the step runs; sheet and page are locals of the test and
    // may be captured by reference.
    auto pressInInput = [&](const char* text) {
        return [&, text] {
            HWND input = ShownThreadDialog(sheet.handle());
            // The page is itself a dialog of this thread and can be the one found, so it does not
            // count as the input dialog.
            if (!input || input == page.handle())
                return false;
            SetDlgItemTextA(input, InputDialog::ItemEdit, text);
            PostMessageA(input, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(input, IDOK)));
            return true;
        };
    };
    // Makes a step that presses a button of the header page once no other dialog is in the way.
    // The press is posted, so that a button opening a modal dialog does not hold the step up.
    auto click = [&](int id) {
        return [&, id] {
            if (ShownThreadDialog(sheet.handle()) && ShownThreadDialog(sheet.handle()) != page.handle())
                return false;
            PostMessageA(page.handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(page.handle(), id)));
            return true;
        };
    };
    bool madeSeen = false, renamedSeen = false, goneAfterDelete = false;
    size_t boxesBeforeName = 0;
    size_t totalRows = 0;
    int revisionsBefore = 0;
    std::string summary;
    std::string firstTotal;
    ModalScript script;
    script.then([&] { return sheet.totalsPage()->handle() != nullptr; })
        .then([&] {
            totalRows = sheet.totalsPage()->lines().size();
            firstTotal = WindowText(GetDlgItem(sheet.totalsPage()->handle(), JobTotalsPage::FirstRowId + 1));
            SaveScreenshot("job-totals-page");
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] { return page.handle() != nullptr && page.tree(); })
        .then(click(JobHeaderPage::NewFolderId))
        .then(pressInInput("Site A"))
        .then([&] {
            // The disk is looked at when the input dialog is gone: either the page is the dialog
            // found or there is none.
            if (ShownThreadDialog(sheet.handle()) != page.handle() && ShownThreadDialog(sheet.handle()))
                return false;
            // The new folder must also be the selected one, because the rename and delete steps
            // that follow act on the selection.
            madeSeen = File(root.plus("/Site A").c_str()).isFolder() && EndsWith(page.selectedFolder(), "Site A");
            return true;
        })
        .then(click(JobHeaderPage::RenameFolderId))
        .then(pressInInput("Site B"))
        .then([&] {
            if (ShownThreadDialog(sheet.handle()) != page.handle() && ShownThreadDialog(sheet.handle()))
                return false;
            renamedSeen = File(root.plus("/Site B").c_str()).isFolder() && !File(root.plus("/Site A").c_str()).isFolder();
            SaveScreenshot("job-header-page");
            return true;
        })
        .then(click(JobHeaderPage::DeleteFolderId))
        .then([&] {
            goneAfterDelete = !File(root.plus("/Site B").c_str()).isFolder();
            return true;
        })
        .then(click(JobHeaderPage::NewFolderId))
        .then(pressInInput("Jobs"))
        .then([&] {
            if (ShownThreadDialog(sheet.handle()) != page.handle() && ShownThreadDialog(sheet.handle()))
                return false;
            // Remembers how many boxes were shown so far; the refusal of the name is then the
            // entry at this very index.
            boxesBeforeName = answers.shown().size();
            SetDlgItemTextA(page.handle(), JobHeaderPage::NameId, "A+B");
            sheet.pressButton(PSBTN_OK);
            return true;
        })
        .then([&] {
            // The sheet stays open after a refused OK, which the following steps rely on. This
            // step waits until the refusal is recorded before it enters a good name.
            if (answers.shown().size() == boxesBeforeName)
                return false;
            SetDlgItemTextA(page.handle(), JobHeaderPage::NameId, "Duct 1");
            // BM_SETCHECK changes the state without a click notification, so the archive kind has
            // to be read from the box itself when the sheet is accepted.
            SendMessageA(GetDlgItem(page.handle(), JobHeaderPage::ArchiveId), BM_SETCHECK, BST_CHECKED, 0);
            sheet.selectPage(2, true);
            return true;
        })
        .then([&] { return sheet.informationPage()->handle() != nullptr; })
        .then([&] {
            HWND information = sheet.informationPage()->handle();
            SetDlgItemTextA(information, ProjectSpecificationsPage::TextId, "Second floor first");
            SaveScreenshot("job-information-page");
            sheet.selectPage(3, true);
            return true;
        })
        .then([&] {
            SaveScreenshot("job-company-address");
            sheet.selectPage(4, true);
            return true;
        })
        .then([&] {
            SaveScreenshot("job-customer-address");
            sheet.selectPage(5, true);
            return true;
        })
        .then([&] {
            JobRevisionsPage* revisions = sheet.revisionsPage();
            if (!revisions->handle())
                return false;
            revisionsBefore = revisions->revisionCount();
            PostMessageA(revisions->handle(), WM_COMMAND, MAKEWPARAM(JobRevisionsPage::NewRevisionId, BN_CLICKED),
                         LPARAM(GetDlgItem(revisions->handle(), JobRevisionsPage::NewRevisionId)));
            return true;
        })
        .then([&] {
            JobRevisionsPage* revisions = sheet.revisionsPage();
            if (revisions->revisionCount() == revisionsBefore)
                return false;
            summary = WindowText(GetDlgItem(revisions->handle(), JobRevisionsPage::SummaryId));
            SaveScreenshot("job-revisions-page");
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] {
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(totalRows, 1u) << "of the default fields only the quantity is known here";
    EXPECT_EQ(firstTotal, "0");
    EXPECT_EQ(summary, DictionaryText(3931)) << "a new revision changed nothing yet";
    EXPECT_EQ(job.revisions.count(), revisionsBefore + 1);
    // Revision indexes count from 0, so the old count is the index of the added revision: with one
    // before, the count becomes 2 and the current revision 1.
    EXPECT_EQ(job.currentRevision, revisionsBefore) << "the recorder's Yes switched to the new revision";
    EXPECT_TRUE(madeSeen);
    EXPECT_TRUE(renamedSeen);
    EXPECT_TRUE(goneAfterDelete);
    ASSERT_GT(answers.shown().size(), boxesBeforeName);
    EXPECT_EQ(answers.shown()[boxesBeforeName].text, DictionaryText(TextJobNameInvalid)) << "\"+\" is refused";
    EXPECT_STREQ(job.header.name.c_str(), "Duct 1");
    EXPECT_EQ(job.header.archive, 1);
    // The folder made last, Jobs, was still selected, and the path is built from it, the corrected
    // name and the extension.
    EXPECT_TRUE(EndsWith(job.header.path, "Jobs/Duct 1.ESJ")) << job.header.path.c_str();
    EXPECT_STREQ(job.header.projectText.c_str(), "Second floor first") << "the job's own project settings";
}

// The two items agree in quantity and notes but differ in order number. The script fills in
// quantity and pallet alone, which shows three outcomes together: multiplied, set on both, and
// left as it was.
TEST_F(ItemPropertiesOnScreenTest, TheCollectionPageMultipliesTheQuantities)
{
    auto a = Item(2, "A-1", "same");
    auto b = Item(2, "B-1", "same");
    a->itemName = "Elbow";
    a->itemNumber = "1";
    b->itemName = "Cap";
    b->itemNumber = "2";
    std::vector<JobItem*> items{a.get(), b.get()};
    // Neither a row nor the usual -1 for no selection, so the 1 checked at the end must come from
    // the page.
    int selected = -2;
    PropertySheet sheet(host, "Collection", PSH_NOAPPLYNOW, false);
    auto* page = new ItemCollectionPage(&sheet, items, "RUN", &selected);
    sheet.addPage(page);
    std::string firstRow;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            HWND list = GetDlgItem(page->handle(), ItemCollectionPage::ListId);
            char text[256] = {};
            SendMessageA(list, LB_GETTEXT, 0, LPARAM(text));
            firstRow = text;
            // LB_SETCURSEL sends no selection notification, so the page has to ask the list for
            // its selection on OK.
            SendMessageA(list, LB_SETCURSEL, 1, 0);
            // A factor and not a new value: 2 x 3 = 6 for both items.
            SetDlgItemTextA(page->handle(), ItemCollectionPage::QuantityId, "3");
            SetDlgItemTextA(page->handle(), ItemCollectionPage::PalletId, "P9");
            SaveScreenshot("item-collection-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(firstRow, "2 x RUN-1 (Elbow)") << "quantity, prefix and full name";
    EXPECT_EQ(a->quantity, 6);
    EXPECT_EQ(b->quantity, 6);
    EXPECT_STREQ(a->orderNumber.c_str(), "A-1") << "differing and left empty";
    EXPECT_STREQ(a->notes.c_str(), "same");
    EXPECT_STREQ(b->pallet.c_str(), "P9");
    // The prefix RUN and a dash are put before the item's own number 2, and the item keeps the
    // result after OK.
    EXPECT_STREQ(b->itemNumber.c_str(), "RUN-2");
    EXPECT_EQ(selected, 1);
}

// Categories 0x2 and 0x4 belong to the first two boxes. The item with 0x80 is of another main
// category and is taken out, which leaves two rectangular items that disagree and one round item.
TEST_F(ItemPropertiesOnScreenTest, SpecificationsByCategory)
{
    struct Row {
        int category;
        int specification;
    };
    std::vector<std::unique_ptr<JobItem>> owned;
    std::vector<JobItem*> items;
    for (const Row& row : {Row{0x2, 3}, Row{0x2, 5}, Row{0x4, 2}, Row{0x80, 9}}) {
        owned.push_back(std::make_unique<JobItem>());
        owned.back()->categoryBits = row.category;
        owned.back()->specificationIndex = row.specification;
        items.push_back(owned.back().get());
    }
    // Has to exist before run, because the notice about the item taken out is shown from onInit.
    testkit::Messages answers;
    SpecificationsDialog dialog(host, items);
    bool enabled[SpecificationSlots::Count] = {};
    // Starts at 0, a real row, so that the -1 expected below comes from the box: CB_GETCURSEL
    // answers CB_ERR, which is -1, when nothing is selected.
    int rectangularShown = 0;
    ModalScript script;
    script.then([&] { return ShownThreadDialog(nullptr) != nullptr && dialog.handle(); })
        .then([&] {
            for (int slot = 0; slot < SpecificationSlots::Count; ++slot)
                enabled[slot] = IsWindowEnabled(GetDlgItem(dialog.handle(), SpecificationsDialog::BoxIds[slot])) != 0;
            rectangularShown = int(SendMessageA(GetDlgItem(dialog.handle(), SpecificationsDialog::BoxIds[0]),
                                                CB_GETCURSEL, 0, 0));
            SaveScreenshot("specifications-dialog");
            // OK without a choice: validate puts -1 in the slot showing nothing, and apply leaves
            // the specifications 3 and 5 alone.
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(dialog.takenOut(), 1);
    ASSERT_EQ(answers.shown().size(), 1u) << "the category-128 item is named as taken out";
    EXPECT_TRUE(enabled[0]);
    EXPECT_TRUE(enabled[1]);
    EXPECT_FALSE(enabled[2]) << "oval";
    EXPECT_FALSE(enabled[3]) << "non-duct";
    EXPECT_FALSE(enabled[4]) << "256";
    EXPECT_EQ(rectangularShown, -1) << "3 and 5: none shown";
    EXPECT_EQ(owned[0]->specificationIndex, 3);
    EXPECT_EQ(owned[1]->specificationIndex, 5);
    EXPECT_EQ(owned[3]->specificationIndex, 9);
}

// One item: every page on the display; the parts page browses round from the last part to the first, a
// quantity typed on the record page reaches the item and its parts only through apply, and the parts stay
// the item's own objects.
TEST_F(ItemPropertiesOnScreenTest, OneItemEveryPage)
{
    auto item = Item(2, "A-1", "north");
    item->itemNumber = "7";
    item->itemName = "Elbow";
    // Two parts are the smallest number with which Next can go to another part and round to the
    // first again.
    item->parts.insertAt(new JobPart(item.get(), jobtest::RectanglePart(400, 300), 1, 2, 1, 2, 0));
    item->parts.insertAt(new JobPart(item.get(), jobtest::RectanglePart(200, 100), 1, 2, 1, 2, 0));
    item->parts.at(0)->number = 1;
    item->parts.at(1)->number = 2;
    item->connectors.insertAt(new ConnectorReference(1, "Inlet", 1, 1));
    JobPart* first = item->parts.at(0);
    ItemPropertiesDialog sheet(host, item.get(), "", EditEverything, "", -1);
    ASSERT_NE(sheet.recordPage(), nullptr);
    ItemPartsPage* parts = nullptr;
    int indexAfterNext = -1;
    ModalScript script;
    script.then([&] { return sheet.recordPage()->handle() != nullptr && sheet.recordPage()->form(); })
        .then([&] {
            RecordFormPanel& form = *sheet.recordPage()->form();
            HWND quantity = EditorOf(form, 29);
            // A missing editor does not stall the script; the quantity check after apply fails
            // instead.
            if (!quantity)
                return true;
            SetFocus(quantity);
            // Selects the whole text, so that the 5 replaces the 2 and does not give 25 or 52.
            SendMessageA(quantity, EM_SETSEL, 0, -1);
            PostKey(quantity, 0, '5');
            return true;
        })
        .then([&] {
            SaveScreenshot("item-properties-record");
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] { return sheet.page(1)->handle() != nullptr; })
        .then([&] {
            SaveScreenshot("item-properties-general");
            sheet.selectPage(2, true);
            return true;
        })
        .then([&] { return sheet.page(2)->handle() != nullptr; })
        .then([&] {
            SaveScreenshot("item-properties-notes");
            sheet.selectPage(3, true);
            return true;
        })
        .then([&] { return sheet.page(3)->handle() != nullptr; })
        .then([&] {
            SaveScreenshot("item-properties-specification");
            sheet.selectPage(sheet.pageCount() - 1, true);
            return true;
        })
        .then([&] {
            parts = dynamic_cast<ItemPartsPage*>(sheet.page(sheet.pageCount() - 1));
            return parts && parts->handle() != nullptr;
        })
        .then([&] {
            HWND next = GetDlgItem(parts->handle(), ItemPartsPage::NextId);
            // The first Next goes from part 0 to 1. The second, in the following step, goes from 1
            // round to 0, so one lost press would leave 1 and fail the check.
            PostMessageA(parts->handle(), WM_COMMAND, MAKEWPARAM(ItemPartsPage::NextId, BN_CLICKED), LPARAM(next));
            return true;
        })
        .then([&] {
            SaveScreenshot("item-properties-parts");
            HWND next = GetDlgItem(parts->handle(), ItemPartsPage::NextId);
            // Sent, so the page has moved on when the index is read in the next line.
            SendMessageA(next, BM_CLICK, 0, 0);
            indexAfterNext = parts->currentIndex();
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    ASSERT_TRUE(sheet.allAccepted());
    EXPECT_EQ(indexAfterNext, 0) << "Next on the last part shows the first";
    EXPECT_EQ(item->quantity, 2) << "nothing reaches the item before apply";
    EXPECT_EQ(sheet.apply(nullptr), 1);
    EXPECT_EQ(item->quantity, 5);
    EXPECT_EQ(item->parts.at(0), first) << "the item keeps its own part objects";
    EXPECT_EQ(first->owner, item.get());
    EXPECT_EQ(first->remaining, 5) << "the quantity change reached the part's count";
    EXPECT_EQ(sheet.pageCount(), 6) << "item, general, notes, specification, parts list, parts";
}

// A null item shows its notice and leaves an empty sheet; apply then does nothing.
TEST_F(ItemPropertiesOnScreenTest, NoItemGivesTheNotice)
{
    testkit::Messages answers(AnswerYes);
    ItemPropertiesDialog sheet(host, nullptr, "", EditEverything, "", -1);
    // No script is started, so run has to return by itself once the notice has been answered; a
    // sheet that stayed open would hang the test here.
    sheet.run(1);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text, DictionaryText(857));
    EXPECT_EQ(sheet.pageCount(), 0);
    EXPECT_EQ(sheet.apply(nullptr), 0);
}

// The record form's three job-item combo boxes in a form dialog: the insulation side governs its
// material editor, the item types follow the allowed list, and OK writes the chosen rows' values.
namespace {
// Puts the combo boxes on the specifications dialog's template, 4159, and uses its box ids 5323 to
// 5326 for other purposes. The material box is made first, because the insulation side box gets
// its pointer; FormDialog's onInit comes last, when the controls exist.
class ComboHostDialog : public FormDialog {
public:
    ComboHostDialog(Window* parent, JobItem& item) : FormDialog(parent, ResourceRef(4159), 1, 1), item(item) {}
    int onInit(WindowMessage& m) override
    {
        materials = new ComboBox(this, 5324);
        materials->addText("(none)");
        materials->addText("Fibre");
        side = new InsulationSideComboBox(this, 5323, &item.insulation.side, materials);
        types = new ItemTypeComboBox(this, 5325, &item.itemType, &item, &allowed);
        setting = new ItemSettingComboBox(this, 5326, &item.workScope, &item);
        return FormDialog::onInit(m);
    }
    JobItem& item;
    // A member and not a local of onInit, since the item type box is given its address and may use
    // it as long as the dialog lives.
    std::vector<int> allowed{1, 3};
    ComboBox* materials = nullptr;
    InsulationSideComboBox* side = nullptr;
    ItemTypeComboBox* types = nullptr;
    ItemSettingComboBox* setting = nullptr;
};
} // namespace

TEST_F(ItemPropertiesOnScreenTest, TheRecordFormsItemComboBoxes)
{
    JobItem item;
    item.insulation.side = 0;
    item.itemType = 5; // not allowed here: type 0's row, or none when 0 is not listed either
    item.workScope = 2;
    ComboHostDialog dialog(host, item);
    bool materialOffAtStart = false, materialOnAfterInside = false;
    int typeRows = 0;
    ModalScript script;
    script.then([&] { return ShownThreadDialog(nullptr) != nullptr && dialog.handle() && dialog.side; })
        .then([&] {
            materialOffAtStart = !IsWindowEnabled(dialog.materials->handle());
            typeRows = int(SendMessageA(dialog.types->handle(), CB_GETCOUNT, 0, 0));
            HWND box = dialog.side->handle();
            SendMessageA(box, CB_SETCURSEL, 1, 0);
            // CB_SETCURSEL does not notify the parent as a user's choice would, so the
            // notification is sent by hand; without it the material box would stay disabled.
            SendMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(5323, CBN_SELCHANGE), LPARAM(box));
            materialOnAfterInside = IsWindowEnabled(dialog.materials->handle()) != 0;
            // Row 1 stands for the second allowed type: {1, 3} makes it 3, the value expected
            // after OK.
            SendMessageA(dialog.types->handle(), CB_SETCURSEL, 1, 0);
            SaveScreenshot("record-form-item-combos");
            PostMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog.handle(), IDOK)));
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(materialOffAtStart) << "no side: no insulation material";
    EXPECT_TRUE(materialOnAfterInside);
    EXPECT_EQ(typeRows, 2) << "only the allowed types";
    EXPECT_EQ(item.insulation.side, 1);
    EXPECT_EQ(item.itemType, 3);
    EXPECT_EQ(item.workScope, 2) << "untouched";
}

// The job's extra fields: the job record page is in the sheet only when the header has custom fields, and
// a value typed there is the header's after OK.
TEST_F(ItemPropertiesOnScreenTest, TheJobRecordPageEditsTheHeadersExtraFields)
{
    GetTableRegistry().add(new reportkit::FixtureField(439, "Job Extra", 0, true));
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    job.header.baseFolder = (folder / "PROJECT").plus("/");
    {
        // The sheet decides on the page when it is made, so no run is needed. The block destroys
        // this sheet before the header gets its custom field.
        JobPropertySheet without(host, job, false, true, false);
        EXPECT_EQ(without.recordPage(), nullptr) << "no custom fields, no page";
    }
    CustomFieldDefinition definition(CustomFieldText);
    definition.defaultValue.fieldNumber = 1;
    definition.defaultValue.assignText("North");
    job.header.customFields.values.insertAt(new CustomFieldValue(definition.defaultValue, 0));
    JobPropertySheet sheet(host, job, false, true, false);
    ASSERT_NE(sheet.recordPage(), nullptr);
    std::string shown;
    ModalScript script;
    script.then([&] { return sheet.headerPage()->handle() != nullptr; })
        .then([&] {
            SetDlgItemTextA(sheet.headerPage()->handle(), JobHeaderPage::NameId, "Extras");
            // The header page comes first in this sheet, so the record page is at 1; in the sheet
            // with a totals page the header page itself is at 1.
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] { return sheet.recordPage()->handle() && sheet.recordPage()->form(); })
        .then([&] {
            RecordFormPanel& form = *sheet.recordPage()->form();
            if (form.groupList().count() == 0 || form.groupList().at(0)->editors.count() == 0)
                return true;
            HWND editor = form.groupList().at(0)->editors.at(0)->handle();
            shown = WindowText(editor);
            SetWindowTextA(editor, "South yard");
            SaveScreenshot("job-record-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(shown, "North");
    EXPECT_STREQ(job.header.customFields.values.at(0)->asText().c_str(), "South yard");
}

// The general page's two switches: they show what the item holds, reach it only on apply, and the formed
// parts' records take the kind that goes with the mark then; an item object hides the part-edit switch.
TEST_F(ItemPropertiesOnScreenTest, ItemGeneralPageSwitches)
{
    auto item = Item(1, "", "");
    item->itemNumber = "1";
    Part* blank = jobtest::RectanglePart(400, 300);
    auto* label = new PartLabel(250, 90, 1);
    // The label hangs on the part as its attachment; the pointer is kept so that the checks can
    // read its mode, which goes from 1 to 5 and back to 1.
    blank->attachment = label;
    item->parts.insertAt(new JobPart(item.get(), blank, 1, 1, 1, 1, 0));
    struct Shown {
        // -1 means not read, so a script that did not reach the page cannot pass for a cleared
        // box.
        int formed = -1, partEdit = -1;
        bool partEditVisible = false;
    };
    // Opens the sheet on the general page, notes what it shows, clicks the given boxes and presses OK.
    auto run = [&](JobItem& onItem, std::vector<int> clicks) {
        Shown shown;
        const int modeBefore = label->mode;
        ItemPropertiesDialog sheet(host, &onItem, "", EditEverything, "", -1);
        ItemGeneralPage* general = nullptr;
        for (int i = 0; i < sheet.pageCount() && !general; ++i)
            general = dynamic_cast<ItemGeneralPage*>(sheet.page(i));
        if (!general)
            return shown;
        ModalScript script;
        script.then([&] { return sheet.recordPage()->handle() != nullptr; })
            .then([&] {
                for (int i = 0; i < sheet.pageCount(); ++i)
                    if (sheet.page(i) == general)
                        sheet.selectPage(i, true);
                return true;
            })
            .then([&] { return general->handle() != nullptr; })
            .then([&] {
                const HWND page = general->handle();
                shown.formed = int(IsDlgButtonChecked(page, ItemGeneralPage::FormedApartId));
                shown.partEdit = int(IsDlgButtonChecked(page, ItemGeneralPage::PartEditId));
                shown.partEditVisible = IsWindowVisible(GetDlgItem(page, ItemGeneralPage::PartEditId)) != 0;
                // BM_CLICK is sent, so the boxes have changed before OK is pressed. A click
                // toggles a box, which makes the same call set it in the first run and clear it in
                // the second.
                for (int id : clicks)
                    SendDlgItemMessageA(page, id, BM_CLICK, 0, 0);
                SaveScreenshot("item-general-switches-page");
                sheet.pressButton(PSBTN_OK);
                return true;
            });
        script.start(40, 20000);
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(sheet.allAccepted());
        EXPECT_EQ(label->mode, modeBefore) << "nothing reaches the parts before apply";
        EXPECT_EQ(sheet.apply(nullptr), 1);
        return shown;
    };
    // Both boxes start cleared, so one click each sets both. After apply the item holds 1 and 1,
    // and the label's mode has gone from 1 to 5.
    Shown first = run(*item, {ItemGeneralPage::FormedApartId, ItemGeneralPage::PartEditId});
    EXPECT_EQ(first.formed, 0);
    EXPECT_EQ(first.partEdit, 0);
    EXPECT_TRUE(first.partEditVisible) << "an item without item object";
    EXPECT_EQ(item->separateFormedParts, 1);
    EXPECT_EQ(item->extraIntC, 1);
    EXPECT_EQ(label->mode, 5) << "the blank is formed apart now";
    EXPECT_EQ(item->formedPieces(), 1);

    // Opened again the boxes show the item's; cleared, the blank is cut with the rest again.
    Shown second = run(*item, {ItemGeneralPage::FormedApartId});
    // Both were set by the first run. This time the formed-apart box alone was clicked, so it goes
    // back to 0 and the label to mode 1, while the part-edit value stays 1.
    EXPECT_EQ(second.formed, 1);
    EXPECT_EQ(second.partEdit, 1);
    EXPECT_EQ(item->separateFormedParts, 0);
    EXPECT_EQ(item->extraIntC, 1) << "left as it was";
    EXPECT_EQ(label->mode, 1);
    EXPECT_EQ(item->formedPieces(), 0);

    auto withObject = Item(1, "", "");
    withObject->itemNumber = "2";
    withObject->setItem(new ItemClass1223(1));
    // The sheet edits a copy, which clones the item object by its class.
    static const bool registered = [&] {
        // Registered once for the process, as a static initialiser runs a single time; the factory
        // makes a fresh object for the class id, which the sheet's copy needs.
        GetTypeRegistry().add([](int32_t) -> Persistent* { return new ItemClass1223(1); }, withObject->item->classId());
        return true;
    }();
    (void)registered;
    // Neither 0 nor 1, so a sheet that wrote the hidden switch back would be noticed.
    withObject->extraIntC = 7;
    Shown third = run(*withObject, {});
    EXPECT_FALSE(third.partEditVisible) << "an item object knows its own editor";
    EXPECT_EQ(withObject->extraIntC, 7) << "an item object's field is not the switch";
}

// A job open elsewhere: every page shows it and none takes an edit, so that OK, which writes nothing, drops
// nothing the user could type.
TEST_F(ItemPropertiesOnScreenTest, AJobOpenElsewhereShowsEveryPageReadOnly)
{
    GetTableRegistry().add(new reportkit::FixtureField(439, "Job Extra", 0, true));
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    job.header.baseFolder = (folder / "PROJECT").plus("/");
    job.header.name = "Kept";
    CustomFieldDefinition definition(CustomFieldText);
    definition.defaultValue.fieldNumber = 1;
    definition.defaultValue.assignText("North");
    job.header.customFields.values.insertAt(new CustomFieldValue(definition.defaultValue, 0));
    const int revisionsBefore = job.revisions.count();
    // The last argument makes the sheet read-only. Page 0 is the header here, 1 the record, 2 the
    // information, 3 an address and 5 the revisions, and the script selects them by these indexes.
    JobPropertySheet sheet(host, job, false, true, true, true);
    ASSERT_NE(sheet.recordPage(), nullptr);
    // Each flag starts at the opposite of what is expected, so a step that did not run fails its
    // check.
    bool nameReadOnly = false, folderTreeOff = false, recordEditable = true, addressTakes = true, informationOff = false;
    bool revisionsAdd = true;
    ModalScript script;
    script.then([&] { return sheet.headerPage()->handle() != nullptr; })
        .then([&] {
            HWND page = sheet.headerPage()->handle();
            // The edit control keeps its read-only state as a window style, whereas a disabled
            // control is asked through IsWindowEnabled.
            nameReadOnly = (GetWindowLongA(GetDlgItem(page, JobHeaderPage::NameId), GWL_STYLE) & ES_READONLY) != 0;
            folderTreeOff = !IsWindowEnabled(sheet.headerPage()->tree()->handle());
            SaveScreenshot("job-sheet-read-only");
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] { return sheet.recordPage()->handle() && sheet.recordPage()->form(); })
        .then([&] {
            RecordFormPanel& form = *sheet.recordPage()->form();
            // The panel as a whole is disabled, and a disabled parent window keeps mouse and
            // keyboard input from its editors.
            recordEditable = IsWindowEnabled(form.handle()) != 0;
            sheet.selectPage(2, true);
            return true;
        })
        .then([&] { return sheet.informationPage()->handle() != nullptr; })
        .then([&] {
            // enableControls leaves this check box alone, so finding it disabled points to the
            // read-only branch of onInit and not to a missing selection.
            informationOff =
                !IsWindowEnabled(GetDlgItem(sheet.informationPage()->handle(), ProjectSpecificationsPage::RestrictId));
            sheet.selectPage(3, true);
            return true;
        })
        .then([&] {
            // Waits for the page's window and its button. Without the check IsWindowEnabled could
            // get a null handle and answer 0, which would pass for a disabled button.
            HWND page = sheet.page(3) ? sheet.page(3)->handle() : nullptr;
            if (!page || !GetDlgItem(page, AddressDialog::TakeId))
                return false;
            addressTakes = IsWindowEnabled(GetDlgItem(page, AddressDialog::TakeId));
            sheet.selectPage(5, true);
            return true;
        })
        .then([&] { return sheet.revisionsPage()->handle() != nullptr; })
        .then([&] {
            revisionsAdd = IsWindowEnabled(GetDlgItem(sheet.revisionsPage()->handle(), JobRevisionsPage::NewRevisionId));
            // OK is pressed with nothing edited and ends the sheet normally; name, custom value
            // and revision count must come out as they went in.
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(nameReadOnly);
    EXPECT_TRUE(folderTreeOff);
    EXPECT_FALSE(recordEditable);
    EXPECT_TRUE(informationOff);
    EXPECT_FALSE(addressTakes);
    EXPECT_FALSE(revisionsAdd);
    EXPECT_STREQ(job.header.name.c_str(), "Kept");
    EXPECT_STREQ(job.header.customFields.values.at(0)->asText().c_str(), "North");
    EXPECT_EQ(job.revisions.count(), revisionsBefore);
}
