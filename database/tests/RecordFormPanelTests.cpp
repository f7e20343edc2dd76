// The record form panel on a window: the groups a selection set yields for a fixture job item, their
// padlocks, edit bits, layout and scrolling, the tab order, the save steps, and the editors of the plain
// fields. Fields 33 and 5 get fixture pickers here, registered the way the tables register theirs.

#include "DatabaseTestKit.h"
#include "ReportFieldKit.h"
#include "controls/tests/ControlHost.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ScrollBar.h"
#include "controls/StaticText.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/FormRecord.h"
#include "database/MaterialSection.h"
#include "database/RecordFormPanel.h"
#include "database/TakeoffSettings.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"

#include <map>
#include <string>

using namespace dbtest;

namespace {

// A job item as the form sees it: members kept in maps by field id, lock words per (table, entry), and
// counts of the calls the panel makes after saving.
class FixtureItem : public FormRecord {
public:
    // An id that is missing from a map makes its accessor answer null. Map nodes stay in place
    // when other ids are added, so the pointers handed to editors stay good.
    std::map<int, String> texts;
    std::map<int, int> ints;
    std::map<int, double> doubles;
    double angles[2] = {0, 0};
    std::vector<double> stored;
    std::map<std::pair<int, int>, int> locks;
    std::vector<int> connectorIndex;   // one per connector reference
    bool itemObject = false;
    bool secondPass = false;
    std::vector<int> offered;
    std::vector<double> parameterValues;
    std::vector<bool> parameterLocked;
    int itemModeValue = 0;
    int toCentre = 0;
    int toThroat = 0;
    int costUpdates = 0;

    String* textField(int id) override { return texts.count(id) ? &texts[id] : nullptr; }
    int* intField(int id) override { return ints.count(id) ? &ints[id] : nullptr; }
    double* doubleField(int id) override { return doubles.count(id) ? &doubles[id] : nullptr; }
    double* anglePair() override { return angles; }
    std::vector<double>& storedParameters() override { return stored; }
    // A null answer means no lock word for that entry, and the panel then gives the group no
    // padlock.
    int* lockFlag(int table, int entry) override
    {
        auto found = locks.find({table, entry});
        return found != locks.end() ? &found->second : nullptr;
    }
    // Connectors are the multi-entry field here; the other fields count as one entry.
    int entryCount(int id) override { return id == 33 ? static_cast<int>(connectorIndex.size()) : 1; }
    int itemMode() const override { return itemModeValue; }
    int itemCategoryBits() const override { return 0; }
    bool hasItemObject() const override { return itemObject; }
    // Both conditions are needed: a test that lists a field in offered must also set itemObject.
    bool offersField(int id) override
    {
        return itemObject && std::find(offered.begin(), offered.end(), id) != offered.end();
    }
    bool wantsSecondPass() override { return itemObject && secondPass; }
    bool seamWanted(int) override { return true; }
    int orderParameters(int) override { return itemObject ? static_cast<int>(parameterValues.size()) : 0; }
    bool orderedParameter(int index, FormParameter& out) override
    {
        // The value handed out points into parameterValues, so that vector must keep its size
        // while a panel shows it, and parameterLocked needs at least as many entries.
        if (index < 0 || index >= static_cast<int>(parameterValues.size()))
            return false;
        out.name.format("P%i", index + 1);
        out.value = &parameterValues[static_cast<size_t>(index)];
        out.locked = parameterLocked[static_cast<size_t>(index)];
        return true;
    }
    // Replaces the whole list, which lets a test compare stored with parameterValues after a save.
    void storeParameterValues() override { stored = parameterValues; }
    // Counts conversions by direction: true adds to toCentre, false to toThroat.
    void convertRadius(bool centre) override { ++(centre ? toCentre : toThroat); }
    double computedWeight() override { return 12.5; }
    double computedArea() override { return 3.0; }
    double partsLength() override { return 2500.0; }
    bool statusAllowed(int status) override { return status == 0 || status == 9; }
    String statusText(int status) override { return String(status == 0 ? "Open" : "Done"); }
    String choiceText(int, int value) override { return String(value == 0 ? "A" : value == 1 ? "B" : "C"); }
    void refreshConnectorPlacement() override {}
    void refreshStiffenerPlacement() override {}
    void clearAncillaryValues() override {}
    void copyMoneyValue(int) override {}
    void updateCost() override { ++costUpdates; }
    void updateInstallationCost() override {}
    void updateFabricationCost() override {}
    int extraFieldCount() override { return 0; }
    Control* makeExtraFieldEditor(int, Window*, LayoutRule*, int) override { return nullptr; }
};

constexpr int ConnectorField = 33;
constexpr int MaterialField = 5;
constexpr int SplitField = 9001;   // a fixture row with a chosen number of editors and column mode
constexpr int SecondMaterialField = 9;
// The split row's build reads both when a panel is made, so a test sets them before show().
int splitEditors = 2;
int splitMode = 0;
int tableOpens = 0;

// The connector picker of a reference and the material picker with its gauge picker, as the tables will
// register them: a drop-down list bound to the member, watched where a change locks the group.
void RegisterFixtureRows()
{
    FormFieldRow connector;
    connector.fieldId = ConnectorField;
    connector.build = [](FormFieldBuild& b) {
        auto& item = static_cast<FixtureItem&>(b.record);
        // Answering false yields no group, so an item without references shows none for this
        // field.
        if (b.entry >= static_cast<int>(item.connectorIndex.size()))
            return false;
        auto* box = new ComboBox(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, b.nextId++,
                                 &item.connectorIndex[static_cast<size_t>(b.entry)]);
        for (const char* name : {"S-Slip", "Drive", "Flange"})
            box->addText(name);
        // The true marks the editor as watched: a change in it closes the group's padlock.
        // lockTable then says which lock word belongs to the group.
        b.add(box, true);
        b.group.lockTable = LockConnector;
        return true;
    };
    // The table's editor added a reference to the item.
    connector.openTable = [](RecordFormPanel&, FormRecord& record) {
        ++tableOpens;
        static_cast<FixtureItem&>(record).connectorIndex.push_back(0);
        // Answering 1 reports a changed item, and the panel rebuilds to show the added reference.
        return 1;
    };
    RegisterFormField(connector);

    FormFieldRow material;
    material.fieldId = MaterialField;
    material.build = [](FormFieldBuild& b) {
        int* index = b.record.intField(MaterialField);
        int* gauge = b.record.intField(FormGaugeIndex);
        // Both numbers must exist. A test that shows this field has to give FormGaugeIndex too, or
        // no group appears.
        if (!index || !gauge)
            return false;
        const unsigned style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        auto* materials = new ComboBox(&b.panel, b.rule(), style, b.nextId++, index);
        auto* gauges = new ComboBox(&b.panel, b.rule(), style, b.nextId++, gauge);
        for (const char* name : {"Galvanised", "Stainless"})
            materials->addText(name);
        for (const char* name : {"0.6", "0.8", "1.0"})
            gauges->addText(name);
        // The order fixes editor 0 as the material and editor 1 as the gauge, and only the gauge
        // is watched: another material leaves the padlock open, another gauge closes it.
        b.add(materials);
        b.add(gauges, true);
        // An edit mask without this bit switches the group off.
        b.group.editBit = 0x2;
        b.group.lockTable = LockMaterial;
        // A section that is given a picker by the panel lets the material lead instead of making
        // its own.
        if (MaterialSection* section = b.panel.materialSection())
            section->useMaterialPicker(materials);
        return true;
    };
    RegisterFormField(material);

    FormFieldRow split;
    split.fieldId = SplitField;
    split.build = [](FormFieldBuild& b) {
        // No variable is bound, since the tests look only at where the editors stand.
        for (int i = 0; i < splitEditors; ++i)
            b.add(new EditBox(&b.panel, b.rule(), WS_CHILD | WS_BORDER, b.nextId++, nullptr));
        b.group.columnMode = splitMode;
        return true;
    };
    RegisterFormField(split);

    FormFieldRow secondMaterial;
    secondMaterial.fieldId = SecondMaterialField;
    secondMaterial.build = [](FormFieldBuild& b) {
        b.add(new ComboBox(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST, b.nextId++));
        return true;
    };
    RegisterFormField(secondMaterial);
}

// The owner window: counts the item-changed notices it receives.
class OwnerHost : public ControlHost {
public:
    OwnerHost() : ControlHost(IntRect(20, 20, 620, 470)) { addHandler(this, &OwnerHost::onChanged, MsgRecordChanged); }
    int onChanged(WindowMessage&) { return ++changes, 1; }
    int changes = 0;
};

struct FormPanelTest : ::testing::Test {
    Database db;
    OwnerHost* host = nullptr;
    RecordFormPanel* panel = nullptr;
    FixtureItem item;
    SelectionSet columns;

    void SetUp() override
    {
        Prepare();
        SetCurrentDatabase(&db);
        TableRegistry& registry = GetTableRegistry();
        // The registry is global, so fields left by another test go first. The captions below
        // become the headings the tests compare.
        registry.reset();
        const std::pair<int, const char*> fields[] = {
            {3, "Name"}, {MaterialField, "Material"}, {17, "Reference"}, {20, "Drawing"}, {26, "Width"},
            {28, "Dimension"}, {30, "Weight"}, {40, "Status"}, {80, "Length"}, {148, "Centre-line radius"},
            {386, "Angles"}, {411, "Vanes"}, {413, "Handed"}, {446, "Printed"}, {447, "Reinforced"},
            {480, "Hold"}, {5028, "Second pass"}, {SplitField, "Split"},
            {SecondMaterialField, "Second material"}};
        for (const auto& [id, caption] : fields)
            registry.add(new reportkit::FixtureField(id, caption, 0));
        // The last argument makes the field multi-entry, so its heading differs from entry to
        // entry.
        registry.add(new reportkit::FixtureField(ConnectorField, "Connector", 0, true));
        RegisterFixtureRows();
        InstallScrollBarHooks(); // as the program does at start-up: the panel's bar is an object
        host = new OwnerHost();
    }
    void TearDown() override
    {
        // The host and what stands on it go while the database, item and columns still exist,
        // since the panel works on them.
        delete host;
        // The database ends with the test, so the global pointer to it must not stay.
        SetCurrentDatabase(nullptr);
        GetTableRegistry().reset();
        PumpMessages(5);
    }
    // Columns by field id; a second number fixes the entry a multi-entry column shows.
    void show(std::initializer_list<std::pair<int, int>> ids, int mask = -1, MaterialSection* section = nullptr,
              const IntRect& area = IntRect(10, 10, 590, 440))
    {
        columns.columns.deleteAllObjects();
        for (auto [id, entry] : ids) {
            // With entry -1 the column fixes nothing, and a connector column yields a group per
            // reference.
            auto* term = new FilterTerm(id);
            if (entry >= 0)
                term->record()->instanceIndex = entry;
            columns.columns.insertAt(term);
        }
        // A test may call show() repeatedly; the former panel goes before the new one is made, so
        // the host holds one at a time.
        delete panel;
        panel = new RecordFormPanel(host, LayoutRule::constructWithRect(area), &item, mask, &columns, section, -1);
        panel->show(SW_SHOW); // as its owners show it
        PumpMessages(10);
    }
    // Short form for columns without a fixed entry, with no section and the usual area. Unlike the
    // other it does not call show() on the panel.
    void show(std::initializer_list<int> ids, int mask = -1)
    {
        columns.columns.deleteAllObjects();
        for (int id : ids)
            columns.columns.insertAt(new FilterTerm(id));
        delete panel;
        panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &item, mask,
                                    &columns, nullptr, -1);
        PumpMessages(10);
    }
    int groupCount() const { return panel->groupList().count(); }
    PanelGroup& group(int i) const { return *panel->groupList().at(i); }
    Control* editor(int g, int e = 0) const { return group(g).editors.at(e); }
    static std::string windowText(Control* c)
    {
        char text[256] = {};
        GetWindowTextA(c->handle(), text, sizeof(text));
        return text;
    }
    // Screen coordinates, good for comparing controls with one another.
    static RECT placed(Control* c)
    {
        RECT r;
        GetWindowRect(c->handle(), &r);
        return r;
    }
    std::string heading(int id, int entry = -1)
    {
        // The expected caption comes from a column of the same field and entry, so the tests check
        // that panel and column agree and need not spell the text.
        FilterTerm term(id);
        term.record()->instanceIndex = entry;
        return term.displayText().c_str();
    }
};

// ---- groups

// A lock button, the editors that count saves and fail one of them.
class CountingEdit : public EditBox {
public:
    CountingEdit(Window* parent, int id, int answer)
        : EditBox(parent, LayoutRule::constructWithRect(IntRect(0, 0, 50, 20)), WS_CHILD, id, nullptr), answer(answer)
    {
    }
    // The count goes up even when the answer is 0, so a failed save still shows as tried.
    int save() override { return ++saves, answer; }
    int answer;
    int saves = 0;
};

TEST_F(FormPanelTest, AGroupWithoutLockWordOnlySwitchesItsButtonAndSavesEveryEditor)
{
    PanelGroup group("Caption", SplitTwoThirds, 17);
    group.lockButton = new PushButton(host, LayoutRule::constructWithRect(IntRect(0, 0, 20, 20)), WS_CHILD, "L", 90);
    // Without a lock word the button's enabled state is the lock state itself: lock() turns it
    // off, and toggling flips it.
    group.lock();
    EXPECT_FALSE(IsWindowEnabled(group.lockButton->handle())) << "nothing to keep: the button goes off";
    group.toggleLock();
    EXPECT_TRUE(IsWindowEnabled(group.lockButton->handle()));
    group.toggleLock();
    EXPECT_FALSE(IsWindowEnabled(group.lockButton->handle()));

    auto* first = new CountingEdit(host, 91, 1);
    auto* failing = new CountingEdit(host, 92, 0);
    auto* last = new CountingEdit(host, 93, 1);
    for (CountingEdit* e : {first, failing, last})
        group.addEditor(e, false, true);
    EXPECT_FALSE(group.saveAll());
    EXPECT_EQ(first->saves + failing->saves + last->saves, 3) << "the editor after the failed one still saves";

    int word = 0;
    // With a word the state is written there, 1 for locked and 0 for open.
    group.lockWord = &word;
    group.lock();
    EXPECT_EQ(word, 1);
    group.toggleLock();
    EXPECT_EQ(word, 0);
}

TEST_F(FormPanelTest, ConnectorColumnsYieldOneGroupPerReferenceOrTheFixedOne)
{
    struct Case {
        int references;
        int fixedEntry;
        std::vector<int> entries;
    };
    // A free column gives a group for each reference, a fixed entry just its own, and no
    // references no group at all.
    const Case cases[] = {{3, -1, {0, 1, 2}}, {3, 1, {1}}, {0, -1, {}}};
    for (const Case& c : cases) {
        item.connectorIndex.assign(static_cast<size_t>(c.references), 0);
        item.locks.clear();
        item.locks[{LockConnector, 0}] = 0;
        // Entry 2 gets no lock word, so its group must come without a padlock.
        item.locks[{LockConnector, 1}] = 1;
        show({{ConnectorField, c.fixedEntry}});
        ASSERT_EQ(groupCount(), static_cast<int>(c.entries.size())) << c.references << " references, entry " << c.fixedEntry;
        for (int g = 0; g < groupCount(); ++g) {
            const int entry = c.entries[static_cast<size_t>(g)];
            EXPECT_EQ(windowText(group(g).captionControl), heading(ConnectorField, entry));
            EXPECT_EQ(group(g).lockButton != nullptr, entry < 2) << "entry " << entry << ": a padlock only with a lock word";
        }
    }
    // Guards the caption check above: with equal headings it would pass for the wrong entry too.
    EXPECT_NE(heading(ConnectorField, 0), heading(ConnectorField, 2));
}

TEST_F(FormPanelTest, TheEditMaskDisablesGroupsByTheirEditBits)
{
    item.ints = {{MaterialField, 0}, {FormGaugeIndex, 1}};
    item.texts = {{3, "Elbow"}, {17, "R1"}, {20, "D-7"}};
    struct Case {
        int mask;
        std::vector<bool> enabled; // 5 (bit 0x2), 17 (0x40), 20 (0x1), 3 (no bit)
    };
    // -1 has every bit set. 0x2 leaves the material group on and turns off 17 and 20, whose bits
    // are missing; 0 turns off all groups that have a bit. Field 3 has none and stays on.
    const Case cases[] = {{-1, {true, true, true, true}}, {0x2, {true, false, false, true}}, {0, {false, false, false, true}}};
    for (const Case& c : cases) {
        show({MaterialField, 17, 20, 3}, c.mask);
        ASSERT_EQ(groupCount(), 4);
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(IsWindowEnabled(editor(g)->handle()) != 0, c.enabled[static_cast<size_t>(g)])
                << "mask " << c.mask << ", group " << g;
    }
}

TEST_F(FormPanelTest, ControlIdsStartAt400EditorsFirstThenCaptionThenPadlock)
{
    item.ints = {{MaterialField, 0}, {FormGaugeIndex, 1}};
    // The word gives the material group a padlock, which uses up 403. Field 3 has no lock word, so
    // its ids are just 404 and 405.
    item.locks[{LockMaterial, 0}] = 0;
    item.texts = {{3, "Elbow"}};
    show({MaterialField, 3});
    ASSERT_EQ(groupCount(), 2);
    EXPECT_EQ(editor(0, 0)->controlId(), 400);
    EXPECT_EQ(editor(0, 1)->controlId(), 401);
    EXPECT_EQ(group(0).captionControl->controlId(), 402);
    EXPECT_EQ(group(0).lockButton->controlId(), 403);
    EXPECT_EQ(editor(1)->controlId(), 404);
    EXPECT_EQ(group(1).captionControl->controlId(), 405);
}

TEST_F(FormPanelTest, TheScrollBarAppearsOnlyWhenTheRowsDoNotFit)
{
    item.texts = {{3, "a"}, {17, "b"}, {20, "c"}};
    const int n = 3;
    // Three rows need only two gaps. At exactly this height they fit, and one pixel less brings
    // the bar.
    const int exact = RecordFormPanel::rowHeight() * n + RecordFormPanel::rowSpacing() * (n - 1);
    for (int height : {exact, exact - 1}) {
        show({{3, -1}, {17, -1}, {20, -1}}, -1, nullptr, IntRect(10, 10, 400, 10 + height));
        RECT client;
        GetClientRect(panel->handle(), &client);
        // The sum holds only if the client area is as high as the panel itself.
        ASSERT_EQ(client.bottom, height);
        const bool bar = (GetWindowLongA(panel->handle(), GWL_STYLE) & WS_VSCROLL) != 0;
        EXPECT_EQ(bar, height < exact) << "client height " << height << " for " << exact;
    }
}

TEST_F(FormPanelTest, TwoEditorsSplitByColumnModeAndThreeInThirds)
{
    struct Case {
        int editors;
        int mode;
        std::vector<double> splits; // where each boundary lies in the editor area
    };
    // Mode -1 gives the first editor a third, 1 two thirds, and 0 or an unknown mode such as 7
    // half. With three editors the mode has no say.
    const Case cases[] = {{2, -1, {1.0 / 3}}, {2, 0, {0.5}}, {2, 1, {2.0 / 3}}, {2, 7, {0.5}}, {3, -1, {1.0 / 3, 2.0 / 3}},
                          {3, 1, {1.0 / 3, 2.0 / 3}}};
    for (const Case& c : cases) {
        splitEditors = c.editors;
        splitMode = c.mode;
        show({SplitField});
        ASSERT_EQ(group(0).editors.count(), c.editors);
        const int spacing = IntPair(2, 0).inPixels().x;
        const double left = placed(editor(0, 0)).left - spacing / 2;
        const double right = placed(editor(0, c.editors - 1)).right;
        for (int k = 0; k + 1 < c.editors; ++k) {
            // The boundary is taken as the middle of the gap between two editors. The left edge is
            // moved out by half a gap to match, and the tolerance of 0.01 absorbs whole-pixel
            // rounding.
            const double boundary = (placed(editor(0, k)).right + placed(editor(0, k + 1)).left) / 2.0;
            EXPECT_NEAR((boundary - left) / (right - left), c.splits[static_cast<size_t>(k)], 0.01)
                << c.editors << " editors, mode " << c.mode;
        }
    }
}

// ---- locking, saving, keys and notices

TEST_F(FormPanelTest, AWatchedChangeClosesThePadlockButLoadingNeverDoes)
{
    item.ints = {{MaterialField, 0}, {FormGaugeIndex, 1}};
    item.doubles = {{30, 8.0}};
    item.ints[FormWeightSetFlag] = 1;
    item.locks[{LockMaterial, 0}] = 0;
    item.locks[{LockWeight, 0}] = 0;
    show({MaterialField, 30});
    ASSERT_EQ(groupCount(), 2);
    // Both steps write values into watched editors, which must not count as a user's change.
    panel->load();
    panel->rebuild();
    EXPECT_EQ((item.locks[{LockMaterial, 0}]), 0) << "loading and rebuilding change editors without locking";
    EXPECT_EQ((item.locks[{LockWeight, 0}]), 0);

    // Sends the notification a drop-down gives on a choice, without changing the selection: the
    // notice alone decides about the lock.
    auto select = [&](Control* c) {
        SendMessageA(panel->handle(), WM_COMMAND, MAKEWPARAM(c->controlId(), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(c->handle()));
    };
    select(editor(0, 0));
    EXPECT_EQ((item.locks[{LockMaterial, 0}]), 0) << "another material does not lock";
    select(editor(0, 1));
    EXPECT_EQ((item.locks[{LockMaterial, 0}]), 1) << "another gauge does";

    // An edit box reports a text set by the program with the same change notification as typing,
    // which is why this stands for the user.
    SetWindowTextA(editor(1)->handle(), "9.5");
    EXPECT_EQ((item.locks[{LockWeight, 0}]), 1) << "a typed weight is kept";
    SendMessageA(group(1).lockButton->handle(), BM_CLICK, 0, 0);
    EXPECT_EQ((item.locks[{LockWeight, 0}]), 0) << "the padlock opens on a click";
}

TEST_F(FormPanelTest, SavingAfterTheRadiusFlagChangedConvertsOnce)
{
    item.itemObject = true;
    item.offered = {148};
    item.ints = {{148, 1}};
    show({148});
    ASSERT_EQ(groupCount(), 1);
    // BM_SETCHECK changes the mark without a click notification, so the new state is noticed by
    // save() alone.
    SendMessageA(editor(0)->handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(panel->save(), 1);
    EXPECT_EQ(item.ints[148], 0);
    // From 1 to 0 converts toward the throat.
    EXPECT_EQ(item.toThroat, 1);
    EXPECT_TRUE(panel->radiusChanged());
    // The second save finds the flag already stored as shown. radiusChanged() speaks for the last
    // save, not for the panel's whole life, whereas the cost is updated on each save.
    EXPECT_EQ(panel->save(), 1);
    EXPECT_EQ(item.toThroat + item.toCentre, 1) << "no change, no conversion";
    EXPECT_FALSE(panel->radiusChanged());
    EXPECT_EQ(item.costUpdates, 2);
}

TEST_F(FormPanelTest, TabWrapsWhenAskedAndNotWithCtrlHeld)
{
    item.texts = {{3, "a"}, {17, "b"}, {20, "c"}};
    show({3, 17, 20});
    const std::vector<Control*>& order = panel->tabOrderList();
    ASSERT_EQ(order.size(), 3u);
    // The arguments are the start, forward or back, and whether to wrap: from the last editor
    // forward the step gives the first one or null.
    EXPECT_EQ(panel->tabStep(order[0], true, false), order[1]);
    EXPECT_EQ(panel->tabStep(order[2], true, true), order[0]);
    EXPECT_EQ(panel->tabStep(order[2], true, false), nullptr);
    EXPECT_EQ(panel->tabStep(order[0], false, true), order[2]);

    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE withCtrl[256];
    std::memcpy(withCtrl, keys, sizeof(keys));
    // The high bit means the key is down. The state belongs to the thread, so the saved keys are
    // put back afterwards for the tests that follow.
    withCtrl[VK_CONTROL] = 0x80;
    SetKeyboardState(withCtrl);
    // Without Ctrl this step would give order[1].
    EXPECT_EQ(panel->tabStep(order[0], true, true), nullptr);
    SetKeyboardState(keys);
}

TEST_F(FormPanelTest, TheSecondPassSwitchTellsTheOwnerThatTheItemChanged)
{
    item.itemObject = true;
    item.secondPass = true;
    item.ints = {{5028, 0}};
    show({5028});
    ASSERT_EQ(groupCount(), 1);
    // A click is enough here: the value reaches the item without save().
    SendMessageA(editor(0)->handle(), BM_CLICK, 0, 0);
    PumpMessages(10);
    EXPECT_EQ(item.ints[5028], 1);
    EXPECT_EQ(host->changes, 1);
}

// The second material is chosen only without a second pass, both when the switch is clicked and on save.
TEST_F(FormPanelTest, TheSecondMaterialFollowsTheSecondPassSwitch)
{
    item.itemObject = true;
    item.secondPass = true;
    item.ints = {{5028, 0}};
    // Group 0 is the second material, group 1 the switch.
    show({SecondMaterialField, 5028});
    ASSERT_EQ(groupCount(), 2);
    EXPECT_TRUE(editor(0)->isEnabled());
    SendMessageA(editor(1)->handle(), BM_CLICK, 0, 0);
    PumpMessages(10);
    EXPECT_FALSE(editor(0)->isEnabled());
    // Sets the switch back without the panel noticing: load() gives no click, so it is save() that
    // has to bring the material picker on again.
    item.ints[5028] = 0;
    editor(1)->load();
    ASSERT_TRUE(panel->save());
    EXPECT_TRUE(editor(0)->isEnabled());
}

TEST_F(FormPanelTest, ACaptionLinkWithoutTablePageWarnsAndChangesNothing)
{
    String capture;
    // Unattended, the box's text goes to capture instead of waiting for an answer. The former
    // state is restored before the ASSERT further down, which could end the test early.
    const bool was = SetUnattended(true, &capture);
    item.texts = {{17, "R1"}};
    show({17});
    EXPECT_FALSE(panel->fieldHasTable(17));
    EXPECT_FALSE(panel->openFieldTable(17));
    SetUnattended(was);
    EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(333)), std::string::npos);
    EXPECT_EQ(std::string(item.texts[17].c_str()), "R1");

    // One reference to start with; the fixture's table adds a second, hence the two groups at the
    // end.
    item.connectorIndex = {1};
    show({ConnectorField});
    ASSERT_TRUE(panel->fieldHasTable(ConnectorField));
    SendMessageA(panel->handle(), WM_COMMAND, MAKEWPARAM(group(0).captionControl->controlId(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(group(0).captionControl->handle()));
    EXPECT_EQ(tableOpens, 1);
    EXPECT_EQ(groupCount(), 2) << "a table that changed the item rebuilds the panel";
}

// ---- field editors

TEST_F(FormPanelTest, StoredValueFieldsHideAbsentValuesAndNameTheNotGivenOne)
{
    // The largest 32-bit integer marks a value the item does not have, and the field then gives no
    // group. 1000000 is a value that exists but is not given, and shows dictionary text 2463
    // instead of a number.
    item.stored = {2147483647.0};
    show({26});
    EXPECT_EQ(groupCount(), 0);
    item.stored = {1000000.0};
    show({26});
    ASSERT_EQ(groupCount(), 1);
    EXPECT_EQ(windowText(editor(0)), TheDictionary().text(2463));
}

TEST_F(FormPanelTest, CheckBoxFieldsCarryTheCaptionThemselves)
{
    item.itemObject = true;
    item.secondPass = true;
    // The setup serves all ids of the loop at once: some are asked for through offersField(), and
    // 5028 needs the second pass.
    item.offered = {148, 411, 447};
    for (int id : {148, 411, 413, 446, 447, 480, 5028}) {
        item.ints = {{id, 0}};
        show({id});
        ASSERT_EQ(groupCount(), 1) << id;
        EXPECT_EQ(group(0).captionControl, nullptr) << id;
        EXPECT_EQ(windowText(editor(0)), heading(id)) << id;
    }
}

TEST_F(FormPanelTest, TheFirstAngleIsAComboOnlyWhenItIsNotGiven)
{
    struct Case {
        double first;
        const char* windowClass;
    };
    // -360 stands for an angle not given; it lies outside the 0 to 360 the edit box accepts, so no
    // typed value can be mistaken for it.
    for (const Case& c : {Case{-360.0, "ComboBox"}, Case{45.0, "Edit"}}) {
        item.angles[0] = c.first;
        item.angles[1] = 10.0;
        show({386});
        ASSERT_EQ(groupCount(), 1);
        char name[32] = {};
        GetClassNameA(editor(0)->handle(), name, sizeof(name));
        EXPECT_STRCASEEQ(name, c.windowClass) << c.first;
        if (c.first == -360.0) {
            EXPECT_EQ(windowText(editor(0)), TheDictionary().text(2463));
        } else {
            EXPECT_TRUE(editor(0)->rangeOn());
            EXPECT_EQ(editor(0)->rangeMinimum(), 0.0);
            EXPECT_EQ(editor(0)->rangeMaximum(), 360.0);
        }
    }
}

TEST_F(FormPanelTest, ConditionsOfTheFields)
{
    struct Case {
        int field;
        int itemMode;
        bool secondPass;
        int thicknessMode;
        int groups;
        bool enabled;
    };
    // Item mode 1 keeps field 446 on the form but switches it off. Field 5028 appears only with a
    // second pass and thickness mode 0; otherwise there is no group, and enabled is not looked at.
    const Case cases[] = {
        {446, 0, false, 0, 1, true}, {446, 1, false, 0, 1, false},
        {5028, 0, true, 0, 1, true}, {5028, 0, true, 1, 0, false}, {5028, 0, false, 0, 0, false},
        {5028, 0, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        item.itemObject = true;
        item.itemModeValue = c.itemMode;
        item.secondPass = c.secondPass;
        db.takeoff().thicknessMode = c.thicknessMode;
        item.ints = {{c.field, 0}};
        show({c.field});
        ASSERT_EQ(groupCount(), c.groups) << c.field << " mode " << c.itemMode << " thickness " << c.thicknessMode;
        if (c.groups) {
            EXPECT_EQ(IsWindowEnabled(editor(0)->handle()) != 0, c.enabled) << c.field;
        }
    }
}

TEST_F(FormPanelTest, ParametersEditTheStoredValuesWithoutItemObjectAndLockWithOne)
{
    // Without an item object the editors work on the stored list itself, one group for each value.
    item.stored = {500.0, 300.0};
    show({28});
    ASSERT_EQ(groupCount(), 2);
    SetWindowTextA(editor(1)->handle(), "350");
    panel->save();
    EXPECT_DOUBLE_EQ(item.stored[1], 350.0);

    // With an item object the names, values and locks come from orderedParameter(), and saving
    // copies the values back over stored, so the 350 of before is gone.
    item.itemObject = true;
    item.parameterValues = {400.0, 250.0};
    item.parameterLocked = {false, true};
    show({28});
    ASSERT_EQ(groupCount(), 2);
    EXPECT_EQ(windowText(group(0).captionControl), "P1");
    EXPECT_TRUE(IsWindowEnabled(editor(0)->handle()));
    EXPECT_FALSE(IsWindowEnabled(editor(1)->handle())) << "a locked parameter";
    panel->save();
    EXPECT_EQ(item.stored, item.parameterValues) << "the stored list is refilled from the item object";
}

TEST_F(FormPanelTest, AFullFormOnScreen)
{
    item.itemObject = true;
    item.offered = {148};
    item.texts = {{3, "Elbow 90"}, {17, "R-12"}, {20, "D-7"}};
    item.ints = {{MaterialField, 0}, {FormGaugeIndex, 1}, {40, 0}, {148, 1}};
    item.doubles = {{30, 8.25}};
    item.ints[FormWeightSetFlag] = 1;
    item.connectorIndex = {0, 2};
    item.locks = {{{LockConnector, 0}, 1}, {{LockConnector, 1}, 0}, {{LockMaterial, 0}, 1}, {{LockWeight, 0}, 0}};
    item.angles[0] = -360.0;
    item.angles[1] = 30.0;
    show({{3, -1}, {MaterialField, -1}, {ConnectorField, -1}, {30, -1}, {40, -1}, {386, -1}, {148, -1}, {17, -1},
          {20, -1}},
         -1, nullptr, IntRect(10, 10, 590, 440));
    // Nine columns, of which the connector gives two groups for its two references.
    EXPECT_EQ(groupCount(), 10);
    // The picture is for looking at; nothing is compared with it here.
    Screenshot("record-form-panel");
}

} // namespace

// ---- the material section

namespace {

struct SectionLog : MessageTarget {
    int changes = 0;
    int onChange(WindowMessage&) { return ++changes, 1; }
};

int pickerSpecification = 0;   // what the fixture specification picker selects after a refresh
int appliedSpecifications = 0;
int restrictedMaterials = 0;

void UseFixturePickerHooks()
{
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    // Starting from empty hooks drops whatever another test set, such as the picker makers.
    hooks = MaterialPickerHooks();
    hooks.setSpecificationValue = [](Control*, int, int) {};
    hooks.refreshSpecifications = [](Control*) {};
    hooks.selectedSpecification = [](Control*) { return pickerSpecification; };
    hooks.applySpecification = [](FormRecord&, int specification) {
        // A specification of 0 or less is not applied and counts nothing.
        return specification > 0 ? (++appliedSpecifications, true) : false;
    };
    hooks.restrictMaterials = [](Control*, int, int) { ++restrictedMaterials; };
}

} // namespace

TEST_F(FormPanelTest, TheMaterialSectionFollowsWhicheverPickerLeads)
{
    struct Case {
        bool materialFirst;
        bool materialChange;     // else the specification changes
        int selected;            // the specification the picker selects after a material change
        int specificationAfter;
        int changes;
        int applied;
    };
    // Field 19 starts at 2. When the leading material changes, the picker's selection is written
    // there, and a change is told only if it is above 0. When the leading specification changes,
    // 19 stays, its values go to the item and the materials are restricted. A change in the picker
    // that does not lead has no effect.
    const Case cases[] = {
        {true, true, 4, 4, 1, 0},   // the old specification does not fit: the picker's choice is taken
        {true, true, 0, 0, 0, 0},   // none fits: taken, but no change to recalculate
        {true, true, 2, 2, 1, 0},   // still fits
        {true, false, 4, 2, 0, 0},  // the material leads: a specification change does nothing
        {false, true, 4, 2, 0, 0},  // the specification leads: a material change does nothing
        {false, false, 4, 2, 1, 1}, // the specification's values go to the item
    };
    UseFixturePickerHooks();
    for (const Case& c : cases) {
        item.ints = {{MaterialField, 0}, {FormGaugeIndex, 0}, {19, 2}};
        pickerSpecification = c.selected;
        appliedSpecifications = restrictedMaterials = 0;
        MaterialSection section;
        SectionLog log;
        section.addChangeHandler(&log, &SectionLog::onChange);
        // Plain static controls will do as pickers, because the fixture hooks never look at them.
        auto* materials = new StaticText(host, LayoutRule::constructWithRect(IntRect()), WS_CHILD, "", 95);
        auto* specifications = new StaticText(host, LayoutRule::constructWithRect(IntRect()), WS_CHILD, "", 96);
        section.setItem(&item, true);
        section.useMaterialPicker(materials);
        section.useSpecificationPicker(specifications);
        // Set by hand, as no panel is there to do it.
        section.ready = true;
        section.materialFirst = c.materialFirst;
        if (c.materialChange)
            section.materialChanged(false);
        else
            section.specificationChanged(false);
        EXPECT_EQ(item.ints[19], c.specificationAfter) << c.materialFirst << c.materialChange << c.selected;
        EXPECT_EQ(log.changes, c.changes) << c.materialFirst << c.materialChange << c.selected;
        EXPECT_EQ(appliedSpecifications, c.applied);
        EXPECT_EQ(restrictedMaterials, c.applied) << "a chosen specification restricts the materials";
        section.setItem(nullptr, true); // as the panel does before its pickers go
        delete materials;
        delete specifications;
    }
    // The hooks are global and go back to empty for the tests that follow.
    TheMaterialPickerHooks() = MaterialPickerHooks();
}

TEST_F(FormPanelTest, TheSectionMakesThePickersThePanelLacksAndDropsThemOnRebuild)
{
    UseFixturePickerHooks();
    // A static can be counted up by the lambdas without a capture; it is set to 0 apart from its
    // declaration so that a repeated run starts afresh.
    static int made = 0;
    made = 0;
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    hooks.makeGaugePicker = [](Window* parent, int id, int* gauge) -> Control* {
        ++made;
        return new ComboBox(parent, LayoutRule::constructWithRect(IntRect()), WS_CHILD | CBS_DROPDOWNLIST, id, gauge);
    };
    hooks.makeMaterialPicker = [](Window* parent, int id, int* material, Control*) -> Control* {
        ++made;
        return new ComboBox(parent, LayoutRule::constructWithRect(IntRect()), WS_CHILD | CBS_DROPDOWNLIST, id, material);
    };
    hooks.makeSpecificationPicker = [](Window* parent, int id, int* specification) -> Control* {
        ++made;
        return new ComboBox(parent, LayoutRule::constructWithRect(IntRect()), WS_CHILD | CBS_DROPDOWNLIST, id,
                            specification);
    };
    item.ints = {{MaterialField, 0}, {FormGaugeIndex, 0}, {19, 2}};
    item.texts = {{3, "Elbow"}};
    MaterialSection section;
    show({{3, -1}}, -1, &section);
    // The panel shows neither material nor specification, so the section makes gauge, material and
    // specification pickers itself.
    EXPECT_EQ(made, 3);
    EXPECT_FALSE(section.materialFirst) << "pickers of its own: the specification leads";
    EXPECT_TRUE(section.ready);
    ASSERT_NE(section.materialPicker, nullptr);
    // 400 is the editor of field 3 and 401 its caption.
    EXPECT_EQ(section.gaugePicker->controlId(), 402) << "ids after the panel's own";

    show({{MaterialField, -1}, {3, -1}}, -1, &section);
    // 3 from before plus 1: material and gauge now come from the panel's own row.
    EXPECT_EQ(made, 4) << "the panel's material picker leads; only a specification picker is made";
    EXPECT_TRUE(section.materialFirst);
    EXPECT_EQ(section.materialPicker, editor(0, 0));
    // The section is a local object that ends before TearDown, so the panel that uses it has to go
    // first. Clearing the pointer keeps show() from deleting the panel twice.
    delete panel;
    panel = nullptr;
    EXPECT_EQ(section.materialPicker, nullptr) << "the panel gone, the section holds no picker";
    TheMaterialPickerHooks() = MaterialPickerHooks();
}
