// The tool defaults dialog and the colour page on the test display, driven through their modal loops: the
// tool table chooser's entries, a stem's lead sets refreshed and stored, the default stems written on OK,
// everything but the stem chooser read-only without the right to change the tables; the colour page's
// Cancel and OK. With SCREENSHOT_DIR set both are photographed.

#include "MachineScreenKit.h"
#include "MachineTestKit.h"

#include "controls/ColourListBox.h"
#include "controls/tests/ControlHost.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "framework/tests/ModalScript.h"
#include "tables/machines/ColourEditorPage.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolDefaults.h"
#include "tables/machines/ToolDefaultsDialog.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolTableComboBox.h"

#include <functional>
#include <string>
#include <vector>

using namespace machinetest;

namespace {

// At namespace scope so that the rights hook, a lambda without captures, can read it. A test may
// flip it at any time and the next question gets the new answer.
bool rightToChange = true;

// The caller takes the table over by inserting it into a machine.
ToolTable* NamedToolTable(const char* name, const char* stem)
{
    auto* table = new ToolTable(name);
    table->stem = stem;
    return table;
}

class ToolDefaultsOnScreen : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        // Loading comes first: the machines, lead sets and set-up values it brings are replaced
        // below, and a later load could undo that.
        ASSERT_EQ(db->loadAll(0), 1);
        ControlHostApp();
        OpenTestDictionary();
        rightToChange = true;
        // The hook ignores which right is asked for, so one switch grants or refuses them all.
        TheDatabaseHooks().hasRights = [](unsigned) { return rightToChange; };
        // One machine with two cutting tables and a second one repeating CT1 beside a bevel table.
        auto* first = new Machine;
        first->toolTables.insertAt(NamedToolTable("Plasma fine", "CT1"));
        first->toolTables.insertAt(NamedToolTable("Plasma thick", "CT2"));
        auto* second = new Machine;
        second->toolTables.insertAt(NamedToolTable("Plasma again", "CT1"));
        second->toolTables.insertAt(NamedToolTable("Bevel", "BT1"));
        MachinesOf(*db).machines.deleteAllObjects();
        MachinesOf(*db).machines.insertAt(first);
        MachinesOf(*db).machines.insertAt(second);

        leads = &LeadsOf(*db);
        leads->clearSets();
        // The order fixes the indices the tests rely on: Plasma 0, Fine 1, Thick 2.
        for (const char* name : {"Plasma", "Fine", "Thick"})
            leads->insertSet(new LeadSet(name), -1);
        defaults = &ToolDefaultsOf(*db);
        // The three names differ from each other, and so do the two choices, so a control showing
        // the wrong field is noticed.
        defaults->add("CT1", "Fine", "Thick", "Plasma", 1, 2);
        ::Setup& setup = db->setup();
        // These two values are what a new cutting stem receives: set 0 is Plasma, and side 2 is
        // shown as dictionary text 1522.
        setup.currentLead = 0;
        setup.defaultCompensation = 2;
        setup.defaultLayer = "CT1";
        setup.defaultLayerAlt = "";
        setup.defaultLayerKind1 = "";
        setup.defaultLayerKind2 = "";
    }
    void TearDown() override
    {
        // The hook is global and would outlast the fixture, so it is emptied before anything else
        // is torn down.
        TheDatabaseHooks().hasRights = nullptr;
        PumpMessages(5);
        MachineFolderTest::TearDown();
    }

    LeadTable* leads = nullptr;
    ToolDefaults* defaults = nullptr;
    ControlHost host{IntRect(20, 20, 200, 120)};
};

// A heading has no indent, while a table's entry starts with three spaces. Those spaces belong to
// the text and must be given when choosing an entry.
std::string TypeHeading(int type)
{
    return std::string(TheDictionary().text(1604)) + " " + Machine::toolTypeName(type).c_str();
}

TEST_F(ToolDefaultsOnScreen, ChoosingAStemRefreshesItsLeadSetsAndOkStoresTheDefaults)
{
    ToolDefaultsDialog dialog(&host, *defaults, *leads);
    std::vector<std::string> chooser;
    // Slots 0 to 2 hold the first, second and third lead set, slots 3 and 4 the first and second
    // choice.
    std::string firstShown[5], newStem[5];
    // The lambda runs while the dialog is up and its return value is the button that ends it. It
    // only collects texts; they are compared afterwards, when the controls are no longer needed.
    RunModal(dialog, [&](HWND h) {
        chooser = ComboTexts(GetDlgItem(h, 2663));
        for (int i = 0; i < 3; ++i)
            firstShown[i] = Selected(h, std::vector<int>{3023, 3114, 3116}[std::size_t(i)]);
        firstShown[3] = Selected(h, 2974);
        firstShown[4] = Selected(h, 2976);
        // A stem the tool defaults do not hold yet: the current set and default side, the none set else.
        Choose(h, 2663, "   Plasma thick");
        // The same controls are read again without any further call, so they must have been
        // refreshed by the choice of the stem alone.
        for (int i = 0; i < 3; ++i)
            newStem[i] = Selected(h, std::vector<int>{3023, 3114, 3116}[std::size_t(i)]);
        newStem[3] = Selected(h, 2974);
        newStem[4] = Selected(h, 2976);
        // These two edits belong to CT2. The choices of default stems below switch the shown stem,
        // so the edits have to survive that switch to reach the table on OK.
        Choose(h, 3023, "Thick");
        Choose(h, 2976, TheDictionary().text(1521));
        // Combos 2666 and 2669 set two of the default stems. Combo 2667 is left alone, which is
        // why its stem is expected to stay empty.
        Choose(h, 2666, "   Bevel");
        Choose(h, 2669, "   Plasma thick");
        SaveScreenshot("tool_defaults");
        return IDOK;
    });

    // Seven headings and three tables. "Plasma again" is absent because its stem CT1 was already
    // listed from the first machine, whose name for it wins.
    const std::vector<std::string> expected = {
        TypeHeading(0), "   Plasma fine", "   Plasma thick", TypeHeading(1), TypeHeading(2), TypeHeading(3), "   Bevel",
        TypeHeading(4), TypeHeading(5), TypeHeading(6)};
    EXPECT_EQ(chooser, expected) << "each stem once, under its type, the bare types as headers";
    const char* none = NoneLeadSetName();
    EXPECT_EQ(firstShown[0], "Fine");
    EXPECT_EQ(firstShown[1], "Thick");
    EXPECT_EQ(firstShown[2], "Plasma");
    // Choice n appears as text 1520 + n: the stored 1 and 2 give 1521 and 1522, and the 0 of a new
    // stem gives 1520.
    EXPECT_EQ(firstShown[3], TheDictionary().text(1521));
    EXPECT_EQ(firstShown[4], TheDictionary().text(1522));
    EXPECT_EQ(newStem[0], "Plasma");
    EXPECT_EQ(newStem[1], none);
    EXPECT_EQ(newStem[2], none);
    EXPECT_EQ(newStem[3], TheDictionary().text(1522));
    EXPECT_EQ(newStem[4], TheDictionary().text(1520));

    // OK: the copy replaced the database's entries, the default stems went into the set-up.
    String first, second, third;
    int32_t firstChoice = -1, secondChoice = -1;
    // The first choice was never touched and keeps the 2 the new stem came with; the second is the
    // 1 picked as text 1521.
    defaults->get("CT2", first, second, third, firstChoice, secondChoice);
    EXPECT_STREQ(first.c_str(), "Thick");
    EXPECT_EQ(firstChoice, 2);
    EXPECT_EQ(secondChoice, 1);
    // The three entries are CT1 from the set-up, CT2 and BT1.
    EXPECT_EQ(defaults->count(), 3) << "choosing a default stem showed it, and showing a stem adds it";
    ::Setup& setup = db->setup();
    EXPECT_STREQ(setup.defaultLayer.c_str(), "CT1");
    EXPECT_STREQ(setup.defaultLayerAlt.c_str(), "BT1");
    EXPECT_STREQ(setup.defaultLayerKind1.c_str(), "") << "an empty stem is not written";
    EXPECT_STREQ(setup.defaultLayerKind2.c_str(), "CT2");

    // Cancel leaves the tool defaults as they were.
    ToolDefaultsDialog cancelled(&host, *defaults, *leads);
    // The edit reaches the dialog's own copy only, so CT1 must still name Fine afterwards.
    RunModal(cancelled, [&](HWND h) {
        Choose(h, 3023, "Plasma");
        return IDCANCEL;
    });
    defaults->get("CT1", first, second, third, firstChoice, secondChoice);
    EXPECT_STREQ(first.c_str(), "Fine");
}

// The chooser by itself on the dialog's stem combo: one machine or all, with headers or without, and the
// entry of the bound stem selected.
class ChooserProbe : public FormDialog {
public:
    // Borrows the defaults dialog's template for its combo 2663, without the logic of that dialog.
    ChooserProbe(Window* parent, Machine* machine, bool headers, const char* stem)
        : FormDialog(parent, ResourceRef(ToolDefaultsDialog::TemplateId), 1, 1), machine(machine), headers(headers),
          stem(stem)
    {
    }
    // The combo is bound to the address of the probe's stem: loading selects the entry for its
    // value, and saving writes the selection back into it. The probe must therefore outlive the
    // combo's use.
    int onInit(WindowMessage&) override
    {
        chooser = new ToolTableComboBox(this, 2663, &stem, machine, headers);
        chooser->load();
        return 1;
    }

    Machine* machine;
    bool headers;
    String stem;
    ToolTableComboBox* chooser = nullptr;
};

TEST_F(ToolDefaultsOnScreen, TheToolTableChooserListsEachStemOnceUnderItsType)
{
    Machine* first = MachinesOf(*db).machine(0);
    Machine* second = MachinesOf(*db).machine(1);
    // An empty list of entries means that the entries are not compared, only the selection.
    struct Case {
        Machine* machine;
        bool headers;
        const char* stem;
        std::vector<std::string> entries;
        std::string selected;
    };
    // No machine means all of them, and then CT1 is listed once under the first machine's name.
    // With "ct1" nothing is selected, so saving empties the stem; "CT" selects a heading and is
    // saved as it was.
    const Case cases[] = {
        {first, true, "CT2",
         {TypeHeading(0), "   Plasma fine", "   Plasma thick", TypeHeading(1), TypeHeading(2), TypeHeading(3), TypeHeading(4), TypeHeading(5),
          TypeHeading(6)},
         "   Plasma thick"},
        {second, false, "BT1", {"   Plasma again", "   Bevel"}, "   Bevel"},
        {nullptr, false, "ct1", {"   Plasma fine", "   Plasma thick", "   Bevel"}, ""},   // stems match exactly
        {first, true, "CT", {}, TypeHeading(0)},   // the bare type code is the header's value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        ChooserProbe probe(&host, c.machine, c.headers, c.stem);
        std::vector<std::string> entries;
        std::string selected, saved = "unchanged";
        RunModal(probe, [&](HWND h) {
            entries = ComboTexts(GetDlgItem(h, 2663));
            selected = Selected(h, 2663);
            // Saved by hand while the combo still exists. The dialog then ends with Cancel, so the
            // value seen comes from this call and not from closing.
            probe.chooser->save();
            saved = probe.stem.c_str();
            return IDCANCEL;
        });
        if (!c.entries.empty()) {
            EXPECT_EQ(entries, c.entries);
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(saved, selected.empty() ? std::string() : std::string(c.stem)) << "nothing chosen saves empty";
    }
}

TEST_F(ToolDefaultsOnScreen, WithoutTheRightToChangeOnlyTheStemMayBeChosen)
{
    // Withdrawn before the dialog is made, so its controls are set up without the right.
    rightToChange = false;
    ToolDefaultsDialog dialog(&host, *defaults, *leads);
    std::vector<int> enabled;
    std::vector<std::string> sets, refilled;
    RunModal(dialog, [&](HWND h) {
        // The four default stem combos or buttons, the stem chooser, the three lead sets and the
        // two choices are asked in turn, so one left enabled by mistake shows up by its id.
        for (int id : {2672, 2666, 2667, 2669, 2663, 3023, 3114, 3116, 2974, 2976})
            if (IsWindowEnabled(GetDlgItem(h, id)))
                enabled.push_back(id);
        sets = ComboTexts(GetDlgItem(h, 3114));
        // Another page changed the lead table: the lists are filled again, sets without a name left out.
        leads->insertSet(new LeadSet("Added"), -1);
        leads->insertSet(new LeadSet(""), -1);
        // The combos do not follow the table by themselves. After this call "Added" stands before
        // the none name, which stays last.
        dialog.refillLeadSets();
        refilled = ComboTexts(GetDlgItem(h, 3114));
        return IDCANCEL;
    });
    EXPECT_EQ(enabled, std::vector<int>{2663});
    const std::string none = NoneLeadSetName();
    EXPECT_EQ(sets, (std::vector<std::string>{"Plasma", "Fine", "Thick", none})) << "the none name offered too";
    EXPECT_EQ(refilled, (std::vector<std::string>{"Plasma", "Fine", "Thick", "Added", none}));
}

TEST_F(ToolDefaultsOnScreen, TheColourPageEditsACopyAndSavesOnOkWithTheRightOnly)
{
    ColourTable& colours = ColoursOf(*db);
    ASSERT_EQ(colours.count(), 26);
    // Gives the file a known state before the cases run, as each compares its bytes with these.
    ASSERT_EQ(colours.save(), 1);
    const std::string stored = bytesOf(ColourTable::FileName);
    const Colour changed(1, 2, 3);

    struct Case {
        bool right;
        int button;
        bool tableChanged;
        bool fileChanged;
    };
    // Without the right, OK still takes the colour into the table in memory but leaves the file
    // alone. The case that writes comes last, so the stored bytes hold as a baseline for the
    // earlier two.
    const Case cases[] = {
        {true, IDCANCEL, false, false},
        {false, IDOK, true, false},
        {true, IDOK, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "with" : "without") << " the right, "
                                        << (c.button == IDOK ? "OK" : "Cancel"));
        rightToChange = c.right;
        ColourEditorPage page(&host, colours);
        int items = 0;
        bool inactive = false;
        // The margin starts as 4 by 4 dialog units and is turned into pixels below, so the layout
        // check does not depend on the font.
        RECT list{}, client{}, margin{4, 4, 0, 0};
        RunModal(page, [&](HWND h) {
            items = page.list()->count();
            inactive = page.list()->isInactive();
            GetWindowRect(page.list()->handle(), &list);
            // A RECT is passed as its two corner points, taken from screen coordinates to those of
            // the page so that they compare with the margin.
            MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&list), 2);
            GetClientRect(h, &client);
            MapDialogRect(h, &margin);
            // Set from code, this works on an inactive list too; the case without the right
            // depends on it.
            page.list()->setColour(0, changed);
            if (c.right && c.button == IDOK)
                SaveScreenshot("colour_page");
            return c.button;
        });
        EXPECT_EQ(items, 26);
        EXPECT_EQ(inactive, !c.right);
        EXPECT_EQ(list.left, margin.left);
        EXPECT_EQ(list.top, margin.top);
        EXPECT_EQ(client.right - list.right, margin.left);
        // Entry 0 of the list is the colour of this name.
        EXPECT_EQ(colours.colourByName("TC_CT_O").equals(changed), c.tableChanged);
        EXPECT_EQ(bytesOf(ColourTable::FileName) != stored, c.fileChanged);
        // Gives entry 0 a colour other than the chosen one, or the next case would start already
        // changed.
        colours.colours[0] = Colour(0, 0, 255);
    }
    // A fresh table can know the colour only from the file; the one in memory was just set back.
    ColourTable back;
    rightToChange = true;
    ASSERT_EQ(back.load(1), 1);
    EXPECT_TRUE(back.colourByName("TC_CT_O").equals(changed)) << "the saved file holds the chosen colour";
}

}  // namespace
