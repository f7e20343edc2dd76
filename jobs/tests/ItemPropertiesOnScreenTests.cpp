// The item properties sheet on two items on the test display: the mixed quantity shows as not given, an
// order number typed on the keyboard replaces both items' and OK leaves the untouched values as they were.

#include "controls/tests/ControlHost.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/tests/JobRecordKit.h"

#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/TableRegistry.h"
#include "jobs/ItemPropertiesDialog.h"

namespace {

// Opens a host window on top of the record fixture and fills the global field registry with just
// the three fields the sheet is asked to show.
struct ItemPropertiesOnScreenTest : jobtest::JobRecordTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        JobRecordTest::SetUp();
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost(IntRect(40, 40, 560, 400));
        // The registry is shared by the whole program, so fields left by an earlier test are
        // cleared before these are added.
        GetTableRegistry().reset();
        GetTableRegistry().add(new reportkit::FixtureField(29, "Quantity", 0));
        GetTableRegistry().add(new reportkit::FixtureField(17, "Order Number", 0));
        GetTableRegistry().add(new reportkit::FixtureField(8, "Notes", 0));
    }
    // Undoes SetUp in reverse. The messages still queued after the window is deleted are pumped
    // before the base fixture takes its records down.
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

// Finds a field's group and returns the window of its first editor. A null group, or one without
// editors, is passed over, and null comes back if the form does not show the field.
HWND EditorOf(RecordFormPanel& form, int fieldId)
{
    for (PanelGroup* group : form.groupList())
        if (group && group->fieldId == fieldId && group->editors.count() > 0)
            return group->editors.at(0)->handle();
    return nullptr;
}

} // namespace

TEST_F(ItemPropertiesOnScreenTest, TwoItemsKeepWhatWasNotTyped)
{
    auto a = Item(2, "A-1", "north");
    auto b = Item(3, "B-1", "south");
    std::vector<JobItem*> items{a.get(), b.get()};
    ItemPropertiesDialog sheet(host, items, EditEverything, {29, 17, 8});
    ASSERT_NE(sheet.recordPage(), nullptr);
    std::string quantityShown, caption;
    bool accepted = false;
    ModalScript script;
    // This step answers true only once the page has a window and a form; the later steps
    // dereference both.
    script.then([&] { return sheet.recordPage()->handle() != nullptr && sheet.recordPage()->form(); })
        .then([&] {
            RecordFormPanel& form = *sheet.recordPage()->form();
            // The texts are read while the sheet is open and kept in locals, because the checks
            // run after it has closed.
            quantityShown = WindowText(EditorOf(form, 29));
            caption = WindowText(sheet.handle());
            HWND order = EditorOf(form, 17);
            // The editor gets the focus before the characters are posted to it, as a user's typing
            // would find it.
            SetFocus(order);
            for (char c : std::string("PO-77"))
                PostKey(order, 0, c);
            return true;
        })
        .then([&] {
            SaveScreenshot("item-properties-two-items");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    // The script starts before run, because run holds this thread until the sheet closes, and it
    // is the script's last step that presses OK.
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    accepted = sheet.allAccepted() != 0;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(caption, DictionaryText(8383));
    EXPECT_NE(quantityShown, "2") << "the quantities differ";
    // The checks on both items come after this call, which writes the typed order number into
    // them; quantity and notes differ between the items and were not typed, so they must come
    // through unchanged.
    sheet.apply(nullptr);
    EXPECT_STREQ(a->orderNumber.c_str(), "PO-77");
    EXPECT_STREQ(b->orderNumber.c_str(), "PO-77");
    EXPECT_EQ(a->quantity, 2);
    EXPECT_EQ(b->quantity, 3);
    EXPECT_STREQ(a->notes.c_str(), "north") << "mixed and untouched";
    EXPECT_STREQ(b->notes.c_str(), "south");
}
