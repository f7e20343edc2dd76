// The material pickers on a window, driven by messages: the pair list of one kind, the material list with
// its linked gauge list, the values they load and save, and the record form's material section making them
// through the hooks the material tables fill.

#include "MaterialTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/tests/BlankFormRecord.h"

#include "database/FormRecord.h"
#include "database/MaterialSection.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/ParameterSet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

using namespace materialtest;

namespace {

// The tests create their pickers with new and leave them to the host. A choice is made by
// messages, while the database's materials stand behind the lists.
struct PickerOnScreenTest : MaterialFolderTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        // The base set-up comes first because it provides the database that materials() reads.
        MaterialFolderTest::SetUp();
        ControlHostApp();
        host = new ControlHost(IntRect(40, 40, 440, 340));
    }
    void TearDown() override
    {
        // The window goes before the database folder does, and the messages still queued are
        // handled in between, while the materials the pickers point to exist.
        delete host;
        PumpMessages(5);
        MaterialFolderTest::TearDown();
    }
    // For a combo box the height covers the dropped-down list too, so at(10) and at(50) may
    // overlap as rectangles while the closed boxes do not.
    static LayoutRule* at(int top) { return LayoutRule::constructWithRect(IntRect(10, top, 330, top + 200)); }
    // As the user's choice arrives: the list's selection, then its notice to the parent.
    void choose(ComboBox& combo, int index)
    {
        // CB_SETCURSEL does not make Windows send CBN_SELCHANGE, so the notice has to follow by
        // hand. An index of -1 clears the selection.
        SendMessageA(combo.handle(), CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(host->handle(), WM_COMMAND, MAKEWPARAM(combo.controlId(), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo.handle()));
    }
    // The match is exact and the first one wins. A missing text gives -1, which choose() would
    // turn into an empty selection.
    static int indexOfText(ComboBox& combo, const char* text)
    {
        for (int i = 0; i < combo.count(); ++i)
            if (std::string(combo.itemText(i).c_str()) == text)
                return i;
        return -1;
    }
    // The caller gives the number of items to read, so the count is to be checked first or passed
    // in as n.
    static std::vector<std::pair<int, int>> pairs(const MaterialGaugeComboBox& combo, int n)
    {
        std::vector<std::pair<int, int>> list;
        for (int i = 0; i < n; ++i)
            list.emplace_back(combo.materialAt(i), combo.gaugeAt(i));
        return list;
    }
    // Item data holds indexes into the material table or into a material's gauge slots, not list
    // positions, so sorting and left-out entries show in it.
    static std::vector<intptr_t> data(ComboBox& combo)
    {
        std::vector<intptr_t> list;
        for (int i = 0; i < combo.count(); ++i)
            list.push_back(combo.itemData(i));
        return list;
    }
};

// Saves the material combo as soon as it hears of a change, and notes the gauge stored.
struct PairWatcher : MessageTarget {
    PairWatcher(MaterialComboBox* box, int* gauge) : box(box), gauge(gauge) {}
    int onChange(WindowMessage&)
    {
        // Saving the material combo also saves its linked gauge list, so the gauge variable read
        // next shows which list was in place during the notice.
        box->save();
        seen = *gauge;
        return 0;
    }
    MaterialComboBox* box;
    int* gauge;
    // A value no save stores, so a watcher that was not called cannot pass for one that saw gauge
    // 0 or -1.
    int seen = -9;
};

using Pairs = std::vector<std::pair<int, int>>;
using Data = std::vector<intptr_t>;

TEST_F(PickerOnScreenTest, ThePairListHoldsOneKindByNameThinnestFirst)
{
    // Names sort naturally ignoring case; the table keeps the gauges in no order and with a gap.
    Fill(materials(), {MakeMaterial("Steel 10", {{1.5}, {0.8}, {-1}, {1.0}}), MakeMaterial("steel 9", {{2.0}}),
                       MakeMaterial("Rockwool", {{25}, {50}}, MaterialInsulation), nullptr,
                       MakeMaterial("Alu", {{0.7}})});
    int material = 0, gauge = 3;
    auto* box = new MaterialGaugeComboBox(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &material, &gauge, &materials(),
                                          MaterialSheet, true);
    ASSERT_EQ(box->count(), 6);
    // By table index Alu is 4, steel 9 is 1 and Steel 10 is 0. Steel 10's slots 1, 3 and 0 hold
    // 0.8, 1.0 and 1.5, and its empty slot 2 gives no item.
    EXPECT_EQ(pairs(*box, 6), (Pairs{{-1, -1}, {4, 0}, {1, 0}, {0, 1}, {0, 3}, {0, 0}}));
    EXPECT_STREQ(box->itemText(0).c_str(), "None");
    // Item 1 is the pair {4, 0}, so asking by material and gauge must give the same text as asking
    // by position.
    EXPECT_STREQ(box->itemText(1).c_str(), box->itemText(4, 0).c_str());
    EXPECT_EQ(box->getCurSel(), 4) << "loaded: Steel 10 in its gauge 3";

    box->fill(MaterialInsulation);
    EXPECT_EQ(pairs(*box, box->count()), (Pairs{{-1, -1}, {2, 0}, {2, 1}}));

    struct Case {
        int pick;
        std::pair<int, int> saved;
    };
    // The sheets must be back before the picks below, which are positions in the six-item list
    // checked above.
    box->fill(MaterialSheet);
    for (const Case& c : {Case{2, {1, 0}}, Case{0, {-1, -1}}, Case{5, {0, 0}}}) {
        choose(*box, c.pick);
        EXPECT_EQ(box->save(), 1);
        EXPECT_EQ(std::make_pair(material, gauge), c.saved) << "item " << c.pick;
        box->load();
        EXPECT_EQ(box->getCurSel(), c.pick) << "the saved pair loads back";
    }
    // The last case left {0, 0} stored, and a save with no selection must leave both variables at
    // that.
    choose(*box, -1);
    EXPECT_EQ(box->save(), 0) << "nothing chosen, nothing stored";
    EXPECT_EQ(std::make_pair(material, gauge), std::make_pair(0, 0));

    // Without a gauge variable the pair reads as none.
    int onlyMaterial = 1;
    // Material 1 exists in the list, but with no gauge to complete the pair the none entry is
    // selected. Saving still writes the material alone: item 1 is Alu, index 4.
    auto* partial = new MaterialGaugeComboBox(host, at(40), WS_VISIBLE | WS_VSCROLL, 402, &onlyMaterial, nullptr,
                                              &materials(), MaterialSheet, true);
    EXPECT_EQ(partial->getCurSel(), 0);
    choose(*partial, 1);
    partial->save();
    EXPECT_EQ(onlyMaterial, 4);
}

TEST_F(PickerOnScreenTest, TwoMaterialsOfOneNameKeepTheirOwnPair)
{
    // Identical texts: an open and OK must not move the stored pair to the first material of the name.
    Fill(materials(), {MakeMaterial("Galv", {{1.0}}), MakeMaterial("Galv", {{1.0}})});
    int material = 1, gauge = 0;
    auto* box = new MaterialGaugeComboBox(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &material, &gauge, &materials(),
                                          MaterialSheet, false);
    ASSERT_EQ(box->count(), 2);
    // Nothing is chosen before this save, so it stores what loading selected. A lookup by text
    // would stop at the first "Galv" and turn material 1 into 0.
    box->save();
    EXPECT_EQ(std::make_pair(material, gauge), std::make_pair(1, 0));
}

TEST_F(PickerOnScreenTest, TheGaugeListFollowsTheChosenMaterialNearestInThickness)
{
    Fill(materials(), {MakeMaterial("A", {{2.0}, {1.0}}), MakeMaterial("B", {{1.5}, {0.9}}),
                       MakeMaterial("C", {{1.5}, {0.5}}), MakeMaterial("D", {}), MakeMaterial("E", {{0.6}, {-1}, {3.0}}),
                       MakeMaterial("Felt", {{10}}, MaterialInsulation)});
    int material = 0, gauge = 1; // A at 1.0
    // The gauge list is made first because the material combo takes a pointer to it and fills and
    // loads it while being constructed, as the checks below show without a call to load().
    auto* gauges = new GaugeComboBox(host, at(50), WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 402, &gauge);
    auto* box = new MaterialComboBox(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &material, &materials(), gauges,
                                     MaterialSheet, true);
    // Felt, index 5, is missing because it is insulation.
    EXPECT_EQ(data(*box), (Data{-1, 0, 1, 2, 3, 4})) << "none first, then the sheets by name";
    EXPECT_STREQ(box->itemText(0).c_str(), "None");
    EXPECT_EQ(data(*gauges), (Data{1, 0})) << "A's gauges thinnest first";
    EXPECT_EQ(gauges->getCurSel(), 0) << "loaded: A's gauge 1";

    struct Case {
        const char* to;
        Data listed;
        int preselected;   // the gauge index within the new material
        bool gaugeEnabled;
    };
    const Case cases[] = {
        {"B", {1, 0}, 1, true},   // from 1.0: 0.9 rather than 1.5
        {"C", {1, 0}, 1, true},   // from 0.9: 0.5 rather than 1.5
        {"A", {1, 0}, 1, true},   // from 0.5: 1.0
        {"E", {0, 2}, 0, true},   // from 1.0: 0.6; the empty slot left out
        {"D", {}, -1, true},      // a material without gauges: nothing listed, nothing disabled
        {"None", {}, -1, false},  // the none entry disables the gauge list
    };
    // The cases depend on their order: each starts from the gauge the one before left selected.
    // For C that is B's 0.9, which is 0.4 from 0.5 and 0.6 from 1.5.
    for (const Case& c : cases) {
        choose(*box, indexOfText(*box, c.to));
        EXPECT_EQ(data(*gauges), c.listed) << c.to;
        const int sel = gauges->getCurSel();
        // The selection is a position in the sorted list, and its item data gives the gauge slot.
        // For B, position 0 stands for slot 1, the 0.9.
        EXPECT_EQ(sel >= 0 ? int(gauges->itemData(sel)) : -1, c.preselected) << c.to;
        EXPECT_EQ(gauges->isEnabled() != 0, c.gaugeEnabled) << c.to;
    }

    // Two equally near gauges: the thinner wins.
    Fill(materials(), {MakeMaterial("A", {{1.0}}), MakeMaterial("B", {{1.5}, {0.5}})});
    // The table was just refilled, so the combo's items still describe the old materials until it
    // is filled again. Here no specification narrows the list.
    box->fill(nullptr, MaterialSheet, -1);
    material = 0;
    gauge = 0;
    box->load();
    // The none entry chosen last had disabled the gauge list, and loading a real material must
    // enable it again.
    EXPECT_TRUE(gauges->isEnabled());
    choose(*box, indexOfText(*box, "B"));
    EXPECT_EQ(gauges->itemData(gauges->getCurSel()), 1) << "0.5 before 1.5";
}

TEST_F(PickerOnScreenTest, TheMaterialAndGaugeValuesLoadAndSave)
{
    Fill(materials(), {MakeMaterial("Zinc", {{1.2}, {0.6}}), MakeMaterial("Brass", {{0.8}})});
    int material = 0, gauge = 0;
    auto* gauges = new GaugeComboBox(host, at(50), WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 402, &gauge);
    auto* box = new MaterialComboBox(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &material, &materials(), gauges,
                                     MaterialSheet, false);
    // The list runs Brass, Zinc, so the selected position is 1 while the material index is 0.
    EXPECT_EQ(box->itemData(box->getCurSel()), 0);
    EXPECT_EQ(gauges->itemData(gauges->getCurSel()), 0) << "Zinc's 1.2, listed second";

    choose(*box, indexOfText(*box, "Brass"));
    EXPECT_EQ(box->save(), 1);
    EXPECT_EQ(std::make_pair(material, gauge), std::make_pair(1, 0)) << "the gauge list saves with the material";

    choose(*gauges, -1);
    choose(*box, -1);
    box->save();
    // Distinct from the -1 that the none entry carries as its item data. The pair list differs
    // here: with no selection it leaves its variables alone.
    EXPECT_EQ(material, -2) << "no material chosen";
    EXPECT_EQ(gauge, 0) << "no gauge chosen: the variable keeps its value";

    material = 0;
    gauge = 1;
    box->load();
    // Index -1 reads the text of the current selection.
    EXPECT_STREQ(box->itemText(-1).c_str(), "Zinc");
    EXPECT_EQ(gauges->itemData(gauges->getCurSel()), 1);

    // A handler added later (as the record form's section adds one) that saves at once stores the new
    // material's gauge, not the old list's, even after the combo's own handling was set aside for a while.
    PairWatcher watcher{box, &gauge};
    box->addHandler(&watcher, &PairWatcher::onChange, WM_COMMAND, box->controlId(), CBN_SELCHANGE);
    // The callback is empty; what matters is that the combo's own handling returns ahead of the
    // watcher. Behind it, the save would still find Zinc's list and store gauge 1.
    box->withoutChangeHandler([] {});
    choose(*box, indexOfText(*box, "Brass"));
    EXPECT_EQ(std::make_pair(material, watcher.seen), std::make_pair(1, 0)) << "Brass's 0.8, not Zinc's 0.6";
    // The watcher is a local that ends with this test body, while the combo lives until the host
    // is deleted in TearDown.
    box->removeHandlersOf(&watcher);
    // The table has two materials, so index 7 matches no item. The failed selection also clears
    // the old one and disables the gauge list.
    EXPECT_FALSE(box->select(7)) << "no such material";
    EXPECT_EQ(box->getCurSel(), -1);
    EXPECT_FALSE(gauges->isEnabled());
}

TEST_F(PickerOnScreenTest, ASpecificationKeepsTheMaterialsItHasAListForAtTheShape)
{
    Fill(materials(), {MakeMaterial("Steel", {{1.0}}), MakeMaterial("Copper", {{1.0}}), MakeMaterial("Alu", {{1.0}})});
    ParameterSet specification;
    for (auto [material, shape] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
        ParameterList* list = specification.insertList(-1);
        // Each list is bound to one material and one shape together, so a material counts only
        // where both conditions hold.
        list->setCondition(SpecKeyMaterial, CompareEqual, -1, material);
        list->setCondition(SpecKeyCategory, CompareEqual, -1, shape);
    }
    int material = 0;
    auto* box = new MaterialComboBox(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &material, &materials(), nullptr,
                                     MaterialSheet, true);
    // At shape 1 there are lists for Steel, 0, and Alu, 2, which come out sorted by name after the
    // none entry.
    box->fill(&specification, MaterialSheet, 1);
    EXPECT_EQ(data(*box), (Data{-1, 2, 0})) << "Copper's list is for another shape";
    // No list exists for shape 3, so the none entry is all that remains.
    box->fill(&specification, MaterialSheet, 3);
    EXPECT_EQ(data(*box), (Data{-1}));
}

// A record with just the members the material section reaches.
class PickerRecord : public BlankFormRecord {
public:
    std::map<int, int> ints;
    // Ids not in the map give null instead of being added by the lookup. The pointers handed out
    // stay valid because a std::map does not move its values when others are inserted.
    int* intField(int id) override { return ints.count(id) ? &ints[id] : nullptr; }
};

TEST_F(PickerOnScreenTest, TheMaterialSectionMakesTheTablesPickers)
{
    Fill(materials(), {MakeMaterial("Steel", {{0.8}, {1.0}}), MakeMaterial("Felt", {{10}}, MaterialInsulation),
                       MakeMaterial("Copper", {{0.7}, {1.2}})});
    InstallMaterialPickerHooks();
    PickerRecord record;
    // Field 5 holds the material index, here Copper, and the gauge index 1 is its 1.2.
    record.ints = {{5, 2}, {FormGaugeIndex, 1}, {19, 0}};
    {
        // The inner block ends the section before the hooks are reset and before the host window
        // is deleted.
        MaterialSection section;
        section.setItem(&record, true);
        int nextId = 400;
        ASSERT_TRUE(section.build(host, nextId, nullptr));
        // The casts check that the hooks made the material tables' own picker classes.
        auto* box = dynamic_cast<MaterialComboBox*>(section.materialPicker);
        auto* gauges = dynamic_cast<GaugeComboBox*>(section.gaugePicker);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(gauges, nullptr);
        EXPECT_EQ(box->gaugeCombo(), gauges);
        // The section took two control ids, 400 and 401, and moved the caller's counter past them.
        EXPECT_EQ(nextId, 402);
        EXPECT_EQ(data(*box), (Data{2, 0})) << "the database's sheet materials by name";
        EXPECT_STREQ(box->itemText(-1).c_str(), "Copper");
        EXPECT_EQ(gauges->itemData(gauges->getCurSel()), 1);

        // From Copper's 1.2, Steel's 1.0 is 0.2 away and its 0.8 is 0.4 away, so slot 1 is
        // preselected and saved.
        choose(*box, indexOfText(*box, "Steel"));
        EXPECT_TRUE(section.saveAll());
        EXPECT_EQ(record.ints[5], 0);
        EXPECT_EQ(record.ints[FormGaugeIndex], 1) << "Steel's 1.0, nearest to Copper's 1.2";

        // The record is changed behind the pickers, which still show Steel, so only loading can
        // bring Copper and its 0.7 back.
        record.ints[5] = 2;
        record.ints[FormGaugeIndex] = 0;
        section.loadAll();
        EXPECT_STREQ(box->itemText(-1).c_str(), "Copper");
        EXPECT_EQ(gauges->itemData(gauges->getCurSel()), 0);
    }
    // The hooks are global, so they go back to their default state for the tests that follow.
    TheMaterialPickerHooks() = MaterialPickerHooks();
}

TEST_F(PickerOnScreenTest, ThePickersAsTheUserSeesThem)
{
    Fill(materials(), {MakeMaterial("Galvanised", {{0.8, 22}, {0.6, 24}, {1.0, 20}}),
                       MakeMaterial("Aluminium", {{0.9}, {1.2}}), MakeMaterial("Stainless 316", {{1.5}})});
    int material = 0, gauge = 0, pairMaterial = 1, pairGauge = 1;
    auto* gauges = new GaugeComboBox(host, at(40), WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 402, &gauge);
    new MaterialComboBox(host, at(10), WS_VISIBLE | WS_VSCROLL, 401, &material, &materials(), gauges, MaterialSheet,
                         true);
    // This local hides the fixture's pairs() helper within the test. It starts on Aluminium's 1.2.
    auto* pairs = new MaterialGaugeComboBox(host, at(70), WS_VISIBLE | WS_VSCROLL, 403, &pairMaterial, &pairGauge,
                                            &materials(), MaterialSheet, true);
    PumpMessages(20);
    pairs->showDropDown();
    // The opened list needs its messages handled to be drawn before the screenshot is taken.
    PumpMessages(50);
    Screenshot("material_pickers");
    // Three, two and one gauges make six pairs, and the none entry makes seven.
    EXPECT_EQ(pairs->count(), 7);
}

} // namespace
