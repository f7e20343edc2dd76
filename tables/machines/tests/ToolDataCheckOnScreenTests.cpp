// The tool data check on the test display, from the set-up window's button and over several machines at
// once: the partial dialog fills only its checked lines, the missing dialog copies from the material chosen
// on its right (its Yes waits for that choice), OK writes the fills, and machines checked in one run each
// see only their own gaps. With SCREENSHOT_DIR set both dialogs are photographed.

#include "DetailPluginStub.h"
#include "MachineScreenKit.h"

#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MachineListWindow.h"
#include "tables/machines/ToolDataCheck.h"
#include "tables/machines/ToolTable.h"

#include <string>
#include <vector>

using namespace machinetest;

namespace {

std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> texts;
    const int n = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// A torch table with two items and a record per (material, thickness) given.
void AddTorch(Machine& machine, const std::vector<std::pair<const char*, double>>& records)
{
    auto* torch = new ToolTable("Torch");
    torch->stem = "CT1";
    torch->items.insertAt(new ToolItem("TI04", "Kerf", 0));
    torch->items.insertAt(new ToolItem("TI03", "Feed", 0));
    machine.toolTables.insertAt(torch);
    for (const auto& [material, thickness] : records) {
        auto* record = new ToolMaterialRecord(*torch, material, thickness);
        record->rows.at(0)->numbers = {thickness / 10.0, 1000.0 * thickness};
    }
}

class ToolDataCheckOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();
        // Laser: Steel complete, Alu and Zinc with one gauge each, Brass with none. Plasma: only Steel 1.0
        // open. Router: its plug-in asks for no material values.
        const std::vector<std::vector<std::pair<const char*, double>>> records = {
            {{"Steel", 1.0}, {"Steel", 2.0}, {"Alu", 1.5}, {"Zinc", 0.5}},
            {{"Steel", 2.0}, {"Alu", 1.5}, {"Alu", 3.0}, {"Zinc", 0.5}, {"Zinc", 0.8}, {"Brass", 1.0}, {"Brass", 2.5}},
            {}};
        const char* names[] = {"Laser", "Plasma", "Router"};
        for (int i = 0; i < 3; ++i) {
            Machine machine;
            machine.name = names[i];
            machine.ensureDefaultTools();
            AddTorch(machine, records[std::size_t(i)]);
            ASSERT_EQ(machine.saveToFolder(true), 1) << names[i];
        }
        LoadThreeMachinesInTwoGroups(*db);
        DetailPlugin::byMachine() = {{"Laser", {"CT1"}}, {"Plasma", {"CT1"}}, {"Router", {}}};
    }

    Machine* named(const char* name) { return db->machine(db->findMachine(name)); }
    static ToolTable* torchOf(Machine* machine) { return machine->toolTable(machine->findToolTable("CT1", false)); }

    TestMaterialTable materials{{{"Steel", {{1.0, 20}, {2.0, 14}}},
                                 {"Alu", {{1.5, 16}, {3.0, 11}}},
                                 {"Zinc", {{0.5, 26}, {0.8, 22}}},
                                 {"Brass", {{1.0, 20}, {2.5, 12}}}}};
    DetailPluginLoader loader;
};

}  // namespace

TEST_F(ToolDataCheckOnScreen, TheSetupWindowsCheckFillsTheCheckedGapsAndOkWritesThem)
{
    const std::string type = Machine::toolTypeName(0).c_str();
    MachineListWindow window(&host);
    HWND h = nullptr, partial = nullptr, missing = nullptr;
    std::vector<std::string> partialLines, missingLines, sources;
    std::string partialMachine;
    bool yesWaited = false, yesAfterChoice = false, checkOn = false;
    ModalScript script;
    script.then([&] {
        h = window.handle();
        if (!h || !IsWindowVisible(h))
            return false;
        checkOn = IsWindowEnabled(GetDlgItem(h, MachineListWindow::ItemCheck)) != FALSE;
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(MachineListWindow::ItemCheck, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(h, MachineListWindow::ItemCheck)));
        return true;
    });
    script.then([&] {
        partial = NestedDialog(h);
        if (!partial || !GetDlgItem(partial, PartialToolDataDialog::ItemList))
            return false;
        HWND list = GetDlgItem(partial, PartialToolDataDialog::ItemList);
        partialLines = ListTexts(list);
        partialMachine = WindowText(GetDlgItem(partial, PartialToolDataDialog::ItemMachine));
        // Zinc unchecked: its gap stays open.
        SendMessageA(list, LB_SETCURSEL, 1, 0);
        SendMessageA(list, WM_CHAR, ' ', 1);
        SaveScreenshot("tool_data_partial");
        ClickItem(partial, IDOK);
        return true;
    });
    script.then([&] {
        missing = NestedDialog(h);
        if (!missing || missing == partial || !GetDlgItem(missing, MissingToolDataDialog::ItemSources))
            return false;
        missingLines = ListTexts(GetDlgItem(missing, MissingToolDataDialog::ItemList));
        HWND from = GetDlgItem(missing, MissingToolDataDialog::ItemSources);
        sources = ListTexts(from);
        yesWaited = IsWindowEnabled(GetDlgItem(missing, IDOK)) == FALSE;
        SendMessageA(from, LB_SETCURSEL, 0, 0);
        SendMessageA(missing, WM_COMMAND, MAKEWPARAM(MissingToolDataDialog::ItemSources, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(from));
        yesAfterChoice = IsWindowEnabled(GetDlgItem(missing, IDOK)) != FALSE;
        SaveScreenshot("tool_data_missing");
        ClickItem(missing, IDOK);
        return true;
    });
    script.then([&] {
        if (NestedDialog(h))
            return false;
        ClickItem(h, IDOK);
        return true;
    });
    Messages shown;
    script.start();
    window.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(checkOn);
    EXPECT_EQ(partialMachine, "Laser");
    EXPECT_EQ(partialLines, (std::vector<std::string>{"Alu, " + type + ": Torch", "Zinc, " + type + ": Torch"}));
    EXPECT_EQ(missingLines, (std::vector<std::string>{"Brass, " + type + ": Torch"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"Steel", "Alu", "Zinc"}));
    EXPECT_TRUE(yesWaited) << "Yes waits for a source material";
    EXPECT_TRUE(yesAfterChoice);
    EXPECT_EQ(shown.count(), 0u) << "gaps found: dialogs, no information box";

    // What OK wrote: Alu filled, Zinc left open, Brass copied from Steel.
    ASSERT_EQ(db->loadMachines(), 3);
    ToolTable* torch = torchOf(named("Laser"));
    ASSERT_NE(torch, nullptr);
    EXPECT_NE(torch->selectMaterialByName("Alu", 3.0, 0), nullptr);
    EXPECT_EQ(torch->selectMaterialByName("Zinc", 0.8, 0), nullptr) << "an unchecked line stays open";
    const ToolMaterialRecord* brass = torch->selectMaterialByName("Brass", 2.5, 0);
    ASSERT_NE(brass, nullptr);
    EXPECT_EQ(brass->rows.at(0)->numbers, (std::vector<double>{0.2, 2000.0})) << "from Steel 2.0";
}

TEST_F(ToolDataCheckOnScreen, MachinesCheckedInOneRunEachSeeTheirOwnGaps)
{
    std::vector<std::vector<std::string>> shownLines;
    std::vector<std::string> shownMachines;
    ModalScript script;
    // Laser's two dialogs, then Plasma's partial one, each read and answered No.
    for (int i = 0; i < 3; ++i)
        script.then([&] {
            HWND dialog = NestedDialog(nullptr);
            if (!dialog)
                return false;
            const int list = GetDlgItem(dialog, PartialToolDataDialog::ItemList) ? int(PartialToolDataDialog::ItemList)
                                                                                   : int(MissingToolDataDialog::ItemList);
            const int machineItem = list == PartialToolDataDialog::ItemList ? int(PartialToolDataDialog::ItemMachine)
                                                                            : int(MissingToolDataDialog::ItemMachine);
            shownLines.push_back(ListTexts(GetDlgItem(dialog, list)));
            shownMachines.push_back(WindowText(GetDlgItem(dialog, machineItem)));
            ClickItem(dialog, IDCANCEL);
            return true;
        });
    Messages shown;
    script.start();
    const int clean = ToolDataCheck({named("Laser"), named("Plasma"), named("Router")}, &host);
    PumpMessages(5);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(clean, 0);
    const std::string type = Machine::toolTypeName(0).c_str();
    EXPECT_EQ(shownMachines, (std::vector<std::string>{"Laser", "Laser", "Plasma"}));
    ASSERT_EQ(shownLines.size(), 3u);
    EXPECT_EQ(shownLines[2], (std::vector<std::string>{"Steel, " + type + ": Torch"}))
        << "Plasma's list holds none of Laser's gaps";
    EXPECT_EQ(torchOf(named("Plasma"))->materialRecords.count(), 7) << "No fills nothing";
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_EQ(shown[0].text, std::string(TheDictionary().text(37)) + ",Router All entries have tool data.");
    EXPECT_EQ(shown[0].caption, "Tool Data Check");
}
