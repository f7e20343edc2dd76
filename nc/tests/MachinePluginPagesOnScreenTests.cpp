// A machine's post-processor page and features page on the test display, asking the built test plug-ins
// through the NC host: automatic loading offered by autopost and cleared by featurepost, the extension
// taken from the chosen plug-in and stored without its point, the features of the plug-in chosen on the
// other page checked by the stored keys (an unsupported key dropped on apply), the unsupported tool tables
// reported, a sheet without a plug-in refused until one is browsed for, and the machine list naming each
// machine's plug-in. With SCREENSHOT_DIR set each page is photographed.
#include "nc/ToolPluginHost.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/tests/MachineScreenKit.h"

#include "controls/CheckListBox.h"
#include "controls/PropertySheet.h"
#include "database/Setup.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineComboBox.h"
#include "tables/machines/MachineDefinitions.h"
#include "tables/machines/MachinePluginPages.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolTable.h"

#include <prsht.h>

#include <string>
#include <vector>

using namespace machinetest;

namespace {

constexpr const char* PagesToolBase = "[Tool Names]\n"
                                      "CT1 Plasma\n"
                                      "\n"
                                      "[Features]\n"
                                      "FT1=Bevel heads\n"
                                      "FT6=Sheet loader\n"
                                      "FT8=Part unloader\n"
                                      "\n"
                                      "FT9=Past the end of the section\n";

bool Checked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// The machine's post-processor page and the features page that follows it, in one sheet.
struct PluginSheet {
    PluginSheet(Window* host, Machine& machine) : sheet(host, "Machine", PSH_NOAPPLYNOW, false)
    {
        plugin = new MachinePostProcessorPage(&sheet, machine);
        features = new MachineFeaturesPage(&sheet, machine, plugin);
        sheet.addPage(plugin);
        sheet.addPage(features);
    }
    PropertySheet sheet;
    MachinePostProcessorPage* plugin;
    MachineFeaturesPage* features;
};

class MachinePluginPagesOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();
        InstallToolPluginHost();
        put("TOOLBASE.TXT", std::string(PagesToolBase));
        machine.name = "Laser";
        for (const char* stem : {"NT0", "CT1", "PT1"}) {
            auto* table = new ToolTable(std::string(stem) == "NT0" ? "NULL TOOL" : std::string(stem) == "CT1" ? "Plasma" : "Punch");
            table->stem = stem;
            machine.toolTables.insertAt(table);
        }
    }
    void TearDown() override
    {
        TheToolPluginHooks() = ToolPluginHooks();
        MachinePageTest::TearDown();
    }
    Machine machine;
};

TEST_F(MachinePluginPagesOnScreen, AutomaticLoadingFollowsThePlugInAndTheFeaturesPageTheOneChosen)
{
    machine.pluginPath = nctest::PluginPath("autopost");
    machine.autoLoad = 1;
    machine.ncExtension = "AL";
    machine.enabledFeatures = "FT8,FT9";
    Messages answers(AnswerOk);
    PluginSheet pages(&host, machine);
    PropertySheet& sheet = pages.sheet;
    MachinePostProcessorPage* plugin = pages.plugin;
    MachineFeaturesPage* features = pages.features;
    bool autoOffered = false, autoChecked = false, autoOfferedAfter = true, autoCheckedAfter = true, originOff = false;
    int autoLoadAfter = -1;
    std::string shownPlugin, extensionAfter;
    std::vector<std::string> featureLabels;
    std::vector<int> featureStates;
    bool featuresShown = false;
    ModalScript script;
    script.then([&] { return plugin->handle() != nullptr && IsWindowVisible(plugin->handle()); });
    script.then([&] {
        HWND h = plugin->handle();
        shownPlugin = Selected(h, MachinePostProcessorPage::ItemPlugin);
        autoOffered = ItemOn(h, MachinePostProcessorPage::ItemAutoLoad);
        autoChecked = Checked(h, MachinePostProcessorPage::ItemAutoLoad);
        SaveScreenshot("machine_plugin_page");
        Choose(h, MachinePostProcessorPage::ItemPlugin, "Feature Test Post Processor");
        autoOfferedAfter = ItemOn(h, MachinePostProcessorPage::ItemAutoLoad);
        autoCheckedAfter = Checked(h, MachinePostProcessorPage::ItemAutoLoad);
        autoLoadAfter = machine.autoLoad;
        extensionAfter = WindowText(GetDlgItem(h, MachinePostProcessorPage::ItemExtension));
        SetDlgItemTextA(h, MachinePostProcessorPage::ItemExtension, " .B3 ");
        SetDlgItemTextA(h, MachinePostProcessorPage::ItemPrefix, " CUT ");
        SendMessageA(GetDlgItem(h, MachinePostProcessorPage::ItemRelative), BM_CLICK, 0, 0);
        originOff = !ItemOn(h, MachinePostProcessorPage::ItemOriginX) && !ItemOn(h, MachinePostProcessorPage::ItemOriginY);
        sheet.selectPage(1, true);
        return true;
    });
    script.then([&] { return features->handle() != nullptr && IsWindowVisible(features->handle()); });
    script.then([&] {
        HWND list = GetDlgItem(features->handle(), MachineFeaturesPage::ItemFeatures);
        featuresShown = IsWindowVisible(list) != FALSE;
        for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
            char text[256] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            featureLabels.push_back(text);
            featureStates.push_back(int(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0)));
        }
        SaveScreenshot("machine_features_page");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(shownPlugin, "Autoload Test Post Processor");
    EXPECT_TRUE(autoOffered) << "its tool support asks for automatic loading";
    EXPECT_TRUE(autoChecked);
    EXPECT_FALSE(autoOfferedAfter) << "featurepost does not";
    EXPECT_FALSE(autoCheckedAfter);
    EXPECT_EQ(autoLoadAfter, 0) << "field 39 cleared at once";
    EXPECT_EQ(extensionAfter, "FP") << "the chosen plug-in's extension";
    EXPECT_TRUE(originOff) << "relative coordinates have no origin";
    EXPECT_TRUE(featuresShown);
    EXPECT_EQ(featureLabels, (std::vector<std::string>{"Sheet loader", "Part unloader"}))
        << "featurepost's FT6 and FT8, in file order; FT1 unsupported";
    EXPECT_EQ(featureStates, (std::vector<int>{0, 1})) << "checked by the stored keys";
    EXPECT_STREQ(machine.pluginPath.c_str(), nctest::PluginPath("featurepost").c_str());
    EXPECT_STREQ(machine.ncExtension.c_str(), "B3") << "trimmed, without its point";
    EXPECT_STREQ(machine.ncPrefix.c_str(), "CUT");
    EXPECT_EQ(machine.coordinateMode, 1);
    EXPECT_EQ(machine.autoLoad, 0);
    EXPECT_STREQ(machine.enabledFeatures.c_str(), "FT8") << "FT9 is not featurepost's: dropped";
    for (const auto& shown : Messages::shown())
        ADD_FAILURE() << "featurepost supports CT and PT, nothing to report: " << shown.text;
}

TEST_F(MachinePluginPagesOnScreen, AMissingPlugInRefusesTheSheetUntilOneIsChosenByBrowsing)
{
    // Stored where plug-ins may not come from: shown as missing, nothing chosen.
    machine.pluginPath = "Z:/nowhere/autopost.VPL";
    Messages answers(AnswerOk);
    PluginSheet pages(&host, machine);
    PropertySheet& sheet = pages.sheet;
    MachinePostProcessorPage* plugin = pages.plugin;
    MachineFeaturesPage* features = pages.features;
    EXPECT_EQ(plugin->pluginState(), PluginsMissing);
    bool missingShown = false, missingAfter = true, autoOffered = false, listShown = true, noteShown = false;
    std::string chosenAfterBrowse, extension;
    ModalScript script;
    script.then([&] { return plugin->handle() != nullptr && IsWindowVisible(plugin->handle()); });
    script.then([&] {
        missingShown = IsWindowVisible(GetDlgItem(plugin->handle(), MachinePostProcessorPage::ItemMissing)) != FALSE;
        SaveScreenshot("machine_plugin_page_missing");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.then([&] { return MessageWasShown("Choose the machine's post processor first."); });
    script.then([&] {
        PostMessageA(GetDlgItem(plugin->handle(), MachinePostProcessorPage::ItemBrowse), BM_CLICK, 0, 0);
        return true;
    });
    script.then([&] { return TypeIntoFileDialog("Choose a Plug-in", nctest::PluginPath("autopost").c_str()); });
    script.then([&] { return Selected(plugin->handle(), MachinePostProcessorPage::ItemPlugin) != ""; });
    script.then([&] {
        HWND h = plugin->handle();
        chosenAfterBrowse = Selected(h, MachinePostProcessorPage::ItemPlugin);
        extension = WindowText(GetDlgItem(h, MachinePostProcessorPage::ItemExtension));
        autoOffered = ItemOn(h, MachinePostProcessorPage::ItemAutoLoad);
        missingAfter = IsWindowVisible(GetDlgItem(h, MachinePostProcessorPage::ItemMissing)) != FALSE;
        sheet.selectPage(1, true);
        return true;
    });
    script.then([&] { return features->handle() != nullptr && IsWindowVisible(features->handle()); });
    script.then([&] {
        HWND h = features->handle();
        listShown = IsWindowVisible(GetDlgItem(h, MachineFeaturesPage::ItemFeatures)) != FALSE;
        noteShown = IsWindowVisible(GetDlgItem(h, MachineFeaturesPage::ItemNoFeatures)) != FALSE;
        SaveScreenshot("machine_features_page_none");
        Messages::shown().clear();
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(missingShown);
    EXPECT_EQ(chosenAfterBrowse, "Autoload Test Post Processor") << "the browsed plug-in joins the list, chosen";
    EXPECT_EQ(extension, "AL");
    EXPECT_TRUE(autoOffered);
    EXPECT_FALSE(missingAfter);
    EXPECT_FALSE(listShown) << "autopost offers no features";
    EXPECT_TRUE(noteShown);
    EXPECT_STREQ(machine.pluginPath.c_str(), nctest::PluginPath("autopost").c_str());
    EXPECT_TRUE(MessageWasShown("These tool tables are not supported by the post processor 'Autoload Test Post "
                                "Processor' -\n\n\"Punch\"\n\nNC programs leave them out."))
        << "PT1 is not autopost's; NT0 never counts";
}

TEST_F(MachinePluginPagesOnScreen, TheMachineListNamesEachMachinesPlugInAndMarksTheDefault)
{
    const struct {
        const char* name;
        String plugin;
    } machines[] = {{"Laser", nctest::PluginPath("autopost")}, {"Plasma", nctest::PluginPath("featurepost")},
                    {"Router", String("Z:/gone/routerpost.VPL")}};
    for (const auto& entry : machines) {
        Machine saved;
        saved.name = entry.name;
        saved.pluginPath = entry.plugin;
        ASSERT_EQ(saved.saveToFolder(true), 1) << entry.name;
    }
    db->setup().machineName = "Plasma";
    ASSERT_EQ(db->loadMachines(), 3);
    host.addItem("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 901, IntRect(10, 10, 260, 120));
    int chosen = 2;
    auto* combo = new MachineComboBox(&host, 901, &chosen);
    combo->load();
    const std::vector<std::string> items = ComboTexts(combo->handle());
    EXPECT_EQ(items, (std::vector<std::string>{"Laser (Autoload Test Post Processor)",
                                               "Plasma* (Feature Test Post Processor)", "Router (Unknown)"}));
    EXPECT_EQ(Selected(host.handle(), 901), "Router (Unknown)") << "the bound index chosen";
    SendMessageA(combo->handle(), CB_SETCURSEL, 1, 0);
    combo->save();
    EXPECT_EQ(chosen, 1);
}

}  // namespace
