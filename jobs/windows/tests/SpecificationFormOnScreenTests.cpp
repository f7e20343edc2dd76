// The record form of a job item with the tables' pickers on the test display: a specification chosen in
// the form's picker is applied to the item (its gauge and connectors change), and the silencer row follows
// the item the panel shows, a choice changing only the item shown.

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "jobs/tests/JobDevelopmentKit.h"

#include "database/FilterTerm.h"
#include "database/TableRegistry.h"
#include "database/tests/ReportFieldKit.h"
#include "database/MaterialSection.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionSet.h"
#include "items/rectangular/ItemClass1217.h"
#include "items/rectangular/ItemClass1223.h"
#include "jobs/windows/SilencerFormField.h"
#include "jobs/SpecApplication.h"
#include "tables/components/Connector.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SilencerTable.h"
#include "tables/further/SilencerEditors.h"
#include "tables/further/SpecPicker.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SpecificationPage.h"
#include "controls/PropertySheet.h"
#include "tables/materials/MaterialPickers.h"

#include <gtest/gtest.h>

namespace jobtest {
namespace {

// The fixture gives each test a host window, three connectors and a registry of three form
// columns. A test adds its specifications or silencers, builds a panel over a job item and works
// the panel's pickers by window messages, then compares the item's own fields.
class TableFormOnScreen : public JobDevelopmentTest {
protected:
    void SetUp() override
    {
        JobDevelopmentTest::SetUp();
        // Tables are registered once per process, while the hooks and the column registry are set
        // anew for each test.
        static bool registered = [] {
            RegisterSpecTable();
            RegisterSilencerTable();
            return true;
        }();
        (void)registered;
        ControlHostApp();
        host = new ControlHost(IntRect(40, 40, 600, 360));
        // Installed for each test, because TearDown puts the material picker hooks back to their
        // default state.
        InstallMaterialPickerHooks();
        InstallSpecificationPickerHooks();
        InstallSpecificationHooks();
        RegisterSilencerFormField();
        // The specifications made below refer to connectors by the numbers 1 to 3, so there have
        // to be three.
        for (const char* name : {"R1", "R2", "R3"})
            ConnectorsOf(*db)->add(new RectangularConnector(name));
        // The form's columns: the specification, the material and the silencer.
        GetTableRegistry().reset();
        // The numbers 19, 5 and 491 are those by which Columns asks for a column and PickerOf
        // finds its group again.
        GetTableRegistry().add(new reportkit::FixtureField(19, "Specification", 0));
        GetTableRegistry().add(new reportkit::FixtureField(5, "Material", 0));
        GetTableRegistry().add(new reportkit::FixtureField(491, "Silencer", 0));
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        delete host;
        PumpMessages(5);
        // The hooks are global to the process, so a default set is put back for whichever test
        // runs next.
        TheMaterialPickerHooks() = MaterialPickerHooks();
        JobDevelopmentTest::TearDown();
    }
    // A specification of one rectangular row for Galvanised: its gauge and its two connectors.
    int addSpecification(const char* name, int gauge, int connector, int otherEnds)
    {
        auto* spec = new ParameterSet(0, name);
        ParameterList* row = spec->insertList(-1);
        row->value(1000) = 2;
        row->value(3000) = Galv;
        row->value(1001) = 5000;
        row->value(1003) = 5000;
        row->value(3001) = gauge;
        row->value(2000) = connector;
        row->value(2003) = otherEnds;
        // The number returned is what the job item's specificationIndex and the picker's entry
        // data hold, so the tests compare with it and never with a row position.
        return SpecificationsOf(*db)->add(spec);
    }
    static void Columns(SelectionSet& columns, std::initializer_list<int> fields)
    {
        for (int field : fields)
            columns.columns.insertAt(new FilterTerm(field));
    }
    static ComboBox* PickerOf(RecordFormPanel& panel, int field)
    {
        // The result is null when the form lacks the field, when its group has no editor, or when
        // the first editor is no combo box. Callers ask again after the form has changed its
        // record or been built again, and do not keep the earlier pointer.
        const int group = panel.groupOfField(field);
        PanelGroup* g = group >= 0 ? panel.groupList().at(group) : nullptr;
        return g && g->editors.count() ? dynamic_cast<ComboBox*>(g->editors.at(0)) : nullptr;
    }
    // A choice as the user makes it: the entry selected and the change told to the panel.
    static void Choose(ComboBox& box, int data)
    {
        // CB_SETCURSEL selects without telling the parent, so the CBN_SELCHANGE a user's choice
        // would cause is sent by hand. findData turns the entry's data into its row.
        SendMessageA(box.handle(), CB_SETCURSEL, WPARAM(box.findData(data)), 0);
        SendMessageA(GetParent(box.handle()), WM_COMMAND, MAKEWPARAM(box.controlId(), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box.handle()));
    }

    // A taper in the job item with the given specification applied, shown in a form of the specification
    // picker (field 19) and one more column.
    RecordFormPanel* taperForm(int specification, MaterialSection& section, SelectionSet& columns)
    {
        auto* taper = new ItemClass1217(1);
        taper->ensureCalculated();
        job.setItem(taper);
        EXPECT_EQ(job.refreshFromItem(0, 0), 1);
        // Applied before the panel exists, so the item starts with this specification's gauge and
        // connectors and a later change can be put down to the picker.
        job.specificationIndex = specification;
        EXPECT_EQ(job.applySpecification(1), 1);
        Columns(columns, {19, 5});
        // The panel is given the addresses of the columns and the section, which is why both
        // belong to the caller and are not locals here. The caller also deletes the panel.
        auto* panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 560, 320)), &job, -1,
                                          &columns, &section, -1);
        panel->show(SW_SHOW);
        panel->load();
        PumpMessages(10);
        return panel;
    }

    ControlHost* host = nullptr;
};

// The two specifications differ in everything that is checked: Light has Gauge08 and connectors 1
// and 2, Heavy has Gauge10 and connector 3 at both ends.
TEST_F(TableFormOnScreen, ASpecificationChosenInTheFormIsAppliedToTheItem)
{
    const int light = addSpecification("Light", Gauge08, 1, 2);
    const int heavy = addSpecification("Heavy", Gauge10, 3, 3);
    MaterialSection section;
    SelectionSet columns;
    RecordFormPanel* panel = taperForm(light, section, columns);
    ASSERT_GE(job.connectors.count(), 2);
    // Connector 1 shows that Light was in force before the choice, so the 3 found later is
    // Heavy's.
    ASSERT_EQ(job.connectors.at(0)->connectorIndex, 1);
    auto* picker = dynamic_cast<SpecComboBox*>(PickerOf(*panel, 19));
    // FAIL returns from the test at once, so the panel has to be deleted before it.
    if (!picker) {
        delete panel;
        FAIL() << "field 19 is the specification picker";
    }
    EXPECT_EQ(picker->selectedIndex(), light);
    EXPECT_EQ(picker->count(), 3) << "the none entry and both specifications";
    // No save() follows: the change message alone has to apply the specification to the item.
    Choose(*picker, heavy);
    PumpMessages(10);
    SaveScreenshot("record-form-specification");
    EXPECT_EQ(job.specificationIndex, heavy);
    EXPECT_EQ(job.gauge, Gauge10) << "the heavy specification's gauge";
    EXPECT_EQ(job.connectors.at(0)->connectorIndex, 3);
    EXPECT_EQ(job.connectors.at(1)->connectorIndex, 3);
    delete panel;
}

// The specification page opened from the form's caption link: a specification made there, given rows for
// two materials and rows copied between them, then chosen in the form, which applies it to the item.
TEST_F(TableFormOnScreen, ASpecificationMadeFromTheFormIsChosenThereAndApplied)
{
    const int light = addSpecification("Light", Gauge08, 1, 2);
    ASSERT_TRUE(SpecificationsOf(*db)->save());
    MaterialSection section;
    SelectionSet columns;
    RecordFormPanel* panel = taperForm(light, section, columns);

    // The page of the sheet the caption link opens, found among this thread's windows.
    static SpecificationPage* found = nullptr;
    // The enumeration callbacks are plain function pointers and cannot capture, so the result goes
    // through a static. It outlives the test and is cleared for each run.
    found = nullptr;
    auto findPage = [] {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND top, LPARAM) {
                EnumChildWindows(
                    top,
                    [](HWND h, LPARAM) {
                        // A page whose rows() is still null is passed over, so the script goes on
                        // waiting until the page can be worked with. Returning FALSE stops the
                        // enumeration at the first match.
                        if (auto* page = dynamic_cast<SpecificationPage*>(WindowFromHandle(h)); page && page->rows()) {
                            found = page;
                            return FALSE;
                        }
                        return TRUE;
                    },
                    0);
                return found ? FALSE : TRUE;
            },
            0);
        return found;
    };
    int made = 0, copied = 0;
    ModalScript script;
    script.then([&] { return findPage() != nullptr; })
        .then([&] {
            // The new specification and its rows are made in the page's copy of the table. The
            // checks after the sheet has closed show that OK carried them over.
            made = found->newSpecification(String("Heavy"), 1, false);
            ParameterSet* heavy = found->copy().recordOrNull(made);
            // A new specification already has a first row, which is filled in here; only the row
            // for Alu has to be inserted.
            ParameterList* galv = heavy->list(0);
            galv->value(1001) = galv->value(1003) = 5000;
            galv->value(3001) = Gauge10;
            galv->value(2000) = galv->value(2003) = 3;
            ParameterList* alu = heavy->insertList(-1);
            alu->value(1000) = 2;
            alu->value(3000) = Alu;
            alu->value(1001) = alu->value(1003) = 6000;
            // One row is copied, so the specification ends with three: the first, the one for Alu
            // and the copy.
            copied = found->copyRowsFrom(made, Alu);
            SaveScreenshot("record-form-specification-page");
            HWND ancestor = found->handle();
            PropertySheet* sheet = nullptr;
            // The search climbs from the page through its parents until a window turns out to be
            // the sheet, and stops with null at the top.
            while (ancestor && !sheet) {
                sheet = dynamic_cast<PropertySheet*>(WindowFromHandle(ancestor));
                ancestor = GetParent(ancestor);
            }
            if (sheet)
                sheet->pressButton(PSBTN_OK);
            return true;
        });
    // Started first, because openFieldTable returns only when the sheet it opens has closed.
    script.start();
    const bool opened = panel->openFieldTable(19);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(opened) << "OK on the page: the form builds again";
    EXPECT_EQ(copied, 1);
    // The form has been built again, so its picker is looked up afresh.
    auto* picker = dynamic_cast<SpecComboBox*>(PickerOf(*panel, 19));
    if (!picker) {
        delete panel;
        FAIL() << "the picker after the page";
    }
    EXPECT_EQ(picker->count(), 3) << "the new specification is offered";
    Choose(*picker, made);
    PumpMessages(10);
    EXPECT_EQ(job.specificationIndex, made);
    EXPECT_EQ(job.gauge, Gauge10);
    EXPECT_EQ(job.connectors.at(0)->connectorIndex, 3);
    // A second table object loads from disk, so this check does not depend on the table the form
    // works with.
    SpecTable reread;
    ASSERT_TRUE(reread.load(1));
    ASSERT_NE(reread.recordOrNull(made), nullptr) << "OK saved the table";
    EXPECT_EQ(reread.record(made).listCount(), 3) << "Galvanised, Aluminium and the copy";
    delete panel;
}

TEST_F(TableFormOnScreen, TheSilencerRowFollowsTheItemShown)
{
    SilencerTable& silencers = *SilencersOf(*db);
    for (const char* name : {"A", "B"}) {
        auto* e = new SilencerElement(name);
        e->width = 100;
        silencers.addElement(e);
    }
    int numbers[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto* s = new Silencer(i ? "Silencer B" : "Silencer A");
        s->outerA = s->outerB = s->innerA = s->innerB = 1;
        s->airway = 10;
        s->maximumWidth = 1000;
        numbers[i] = silencers.addSilencer(s);
    }
    JobItem first, second;
    for (JobItem* item : {&first, &second}) {
        item->setItem(new ItemClass1223(1));
        item->refreshFromItem(0, 0);
        // A reference is created only where the refresh has not left one, so an existing one is
        // kept.
        if (!item->silencer)
            item->silencer = new SilencerReference;
        item->silencer->firstIsWidth = 1;
        item->silencer->setSizes(310, 200, 1000);
    }
    // Each item gets a silencer of its own, so the entry the picker shows tells which item the
    // panel is reading.
    first.silencer->silencerIndex = numbers[0];
    second.silencer->silencerIndex = numbers[1];

    SelectionSet columns;
    Columns(columns, {491});
    auto* panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 560, 320)), &first, -1,
                                      &columns, nullptr, -1);
    panel->show(SW_SHOW);
    panel->load();
    PumpMessages(10);
    ComboBox* picker = PickerOf(*panel, 491);
    if (!picker) {
        delete panel;
        FAIL() << "field 491 is the silencer picker";
    }
    // The entry's data is compared and not its row, as the none entry takes a row too; its data is
    // 0, which is used further down to clear the choice.
    EXPECT_EQ(int(picker->itemData(picker->getCurSel())), numbers[0]);
    EXPECT_EQ(picker->count(), 3) << "the none entry and both silencers of width 310";
    {
        PanelGroup* group = panel->groupList().at(panel->groupOfField(491));
        EXPECT_EQ(group->editors.count(), 3) << "silencer, infill material and facing";
    }

    panel->setRecord(&second, -1);
    PumpMessages(10);
    picker = PickerOf(*panel, 491);
    if (!picker) {
        delete panel;
        FAIL() << "field 491 again";
    }
    EXPECT_EQ(int(picker->itemData(picker->getCurSel())), numbers[1]) << "the item shown now: B";
    SaveScreenshot("record-form-silencer");
    Choose(*picker, numbers[0]);
    // Unlike the specification, this choice is checked after save() has been called on the panel.
    EXPECT_EQ(panel->save(), 1);
    EXPECT_EQ(second.silencer->silencerIndex, numbers[0]);
    EXPECT_EQ(first.silencer->silencerIndex, numbers[0]) << "unchanged: it held A";
    // Both items now hold A, which cannot tell them apart. Clearing the first leaves 0 there
    // beside A in the second, so a save that reached the wrong item would show.
    panel->setRecord(&first, -1);
    picker = PickerOf(*panel, 491);
    Choose(*picker, 0);
    EXPECT_EQ(panel->save(), 1);
    EXPECT_EQ(first.silencer->silencerIndex, 0);
    EXPECT_EQ(second.silencer->silencerIndex, numbers[0]) << "only the item shown changes";
    delete panel;
}

}  // namespace
}  // namespace jobtest
